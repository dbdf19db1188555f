// A dBASE table (.DBF, dBASE III+/IV layout) with its memo file (.DBT) and
// its index tags.
//
// Files. "NAME.DBF" holds the records, "NAME.DBT" the memo texts (dBASE III
// memo blocks for tables this engine creates; dBASE IV memo blocks are read
// and written in tables that have them). Names are found without regard to
// case, so "bauart.dbf" opens as "BAUART". Texts are Windows-1252 on disk
// (DOS 850 in tables whose header names it; other code pages are refused)
// and UTF-8 in memory. The reserved header bytes (12-31) are kept: the
// engine updates only the date and the record count, and setReservedBytes.
//
// Index. The tags live in memory; they are built from the tag list when the
// table is opened with it (openIndex) and kept up to date as records change.
// A small state file "NAME.ZVX" beside the table carries a change counter
// and the numbers of the records changed last, so that a process sees the
// changes of every other process on its next read and updates its tags.
//
// Sharing. Several processes may open a table at once (Access::Shared).
// Record and table locks are fcntl locks on the open file (Linux OFD locks),
// so they vanish with the process that holds them. Writes lock for
// themselves when the caller holds no lock: a changed record is written
// under its record lock, an append under the append lock, so appends from
// several processes at once lose nothing.
//
// Current record. Like the dBASE engines, the table has one current record
// with a record buffer. Field writes change the buffer; the buffer reaches
// the file with flush() or when the table moves to another record.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/schema.h"

namespace zv::xbase {

class Table;
struct TableImpl;

enum class Access {
  Shared,     // other processes may open the table too
  Exclusive,  // fails while any other process has the table open
  ReadOnly,   // shared, and this process never writes
};

enum class SeekResult {
  Found,  // on the first record whose key matches
  After,  // no match: on the first record with a greater key
  Eof,    // no match and no greater key: at end of file
};

// A field of an open table: a light handle (table and field number), valid
// while the table is open. Reads see the current record; writes change the
// record buffer and mark it changed.
class Field {
 public:
  Field() = default;
  bool valid() const { return table_ != nullptr; }

  int index() const { return index_; }
  const FieldDef& def() const;
  const std::string& name() const;
  char type() const;
  int length() const;
  int decimals() const;

  // Reading. text(): the contents in UTF-8 with trailing blanks removed
  // (numbers also without leading blanks; dates "YYYYMMDD"; logicals as
  // stored, "T", "F", "?" or empty; memo fields their memo text). raw(): the stored bytes as they are.
  std::string text() const;
  std::string raw() const;
  double number() const;  // numeric text by the C rule; 0 when empty
  long integer() const;   // number() rounded toward zero; ErrorCode::Field beyond long
  bool boolean() const;   // "T", "t", "Y", "y"
  bool isEmpty() const;   // blank field, empty memo

  // Memo contents: UTF-8 text, or the stored bytes unchanged.
  std::string memo() const;
  std::string memoBytes() const;

  // Writing. Texts are converted to Windows-1252 and padded or cut to the
  // field width; numbers are formatted right-aligned with the field's
  // decimals (a number too wide for the field throws ErrorCode::Field);
  // dates take "YYYYMMDD" or an empty text (anything else throws).
  // setText on a numeric, logical or date field converts the text as the
  // dBASE assignment does.
  void setText(std::string_view utf8);
  void setNumber(double value);
  void setInteger(long value);
  void setBoolean(bool value);
  void setMemo(std::string_view utf8);
  void setMemoBytes(std::string_view bytes);
  void clear();  // blanks (an empty memo)

  // Assigns another field's value (of any table) by its meaning: text to
  // text, number to number, text to number by parsing, number to text by
  // formatting, memo contents byte for byte.
  void assign(const Field& from);

 private:
  friend class Table;
  Field(Table* table, int index) : table_(table), index_(index) {}
  Table* table_ = nullptr;
  int index_ = -1;
};

// A tag of an open table: a light handle, valid until the index is rebuilt
// with another tag list or the table is closed.
class Tag {
 public:
  Tag() = default;
  bool valid() const { return table_ != nullptr; }
  int index() const { return index_; }
  const TagDef& def() const;
  const std::string& name() const;
  int keyLength() const;  // bytes of a key (8 for numeric keys)
  bool numericKey() const;

 private:
  friend class Table;
  Tag(const Table* table, int index) : table_(table), index_(index) {}
  const Table* table_ = nullptr;
  int index_ = -1;
};

// The records of a table in one order, read in one run (Table::rows): a
// list of many records that shows a few at a time keeps them and takes the
// fields of the rows it shows from them. The rows are the table as it was
// when they were read; they stay valid after the table moves or closes.
class Rows {
 public:
  Rows();
  ~Rows();
  Rows(Rows&&) noexcept;
  Rows& operator=(Rows&&) noexcept;
  size_t size() const;
  bool empty() const { return size() == 0; }
  long recno(size_t row) const;
  bool deleted(size_t row) const;
  // A field's bytes as stored (Windows-1252, padded to the width), and its
  // text as Field::text() gives it. A field the rows do not hold, and any
  // memo field, throws ErrorCode::Field.
  std::string_view bytes(size_t row, int field) const;
  std::string text(size_t row, int field) const;

 private:
  friend class Table;
  struct Data;
  std::unique_ptr<Data> d_;
};

class Table {
 public:
  // Opens "path" (folder and name, with or without ".DBF"). Throws Error
  // (Open, Format, Memo, Exclusive) when the table cannot be used.
  static std::unique_ptr<Table> open(const std::string& path, Access access = Access::Shared);

  // Creates a new empty table from a field list and opens it (shared), with
  // its index built from `tags`. An existing table is never
  // overwritten unless `overwrite` is set (then its .DBF, .DBT and .ZVX are
  // replaced). Another program never sees a half-written table: when it
  // created the table first, this one throws Create ("bereits vorhanden").
  // Throws Error (Create, Field, Index, Expression).
  static std::unique_ptr<Table> create(const std::string& path, const std::vector<FieldDef>& fields,
                                       const std::vector<TagDef>& tags = {},
                                       bool overwrite = false);

  // True when a table of that name exists (case-insensitive extension).
  static bool exists(const std::string& path);

  ~Table();  // flushes and closes; errors at that point are swallowed
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Flushes the current record and closes the files. Further calls throw
  // ErrorCode::NotOpen.
  void close();

  // --- identity and structure
  const std::string& path() const;   // folder and name, without extension
  const std::string& alias() const;  // the name upper case ("BAUART"), used as "BAUART->FIELD"
  Access access() const;
  int fieldCount() const;
  const std::vector<FieldDef>& fields() const;
  Field field(int index);                   // throws ErrorCode::Field when out of range
  std::optional<Field> field(std::string_view name);  // case-insensitive; none when missing
  Field fieldOrThrow(std::string_view name);          // ErrorCode::Field when missing
  int fieldIndex(std::string_view name) const;        // -1 when missing
  bool hasMemo() const;
  int recordLength() const;
  int headerLength() const;

  // --- index tags
  // Builds the tags of `tags` (replacing any earlier list) and returns true
  // when the index had to be built anew: no index state beside the table yet,
  // or one built from another tag list (the "missing or outdated index" of
  // the older engine). Throws Error (Index, Expression).
  bool openIndex(const std::vector<TagDef>& tags);
  // Builds every tag again from the records.
  void reindex();
  const std::vector<TagDef>& tagDefs() const;
  int tagCount() const;
  std::optional<Tag> tag(std::string_view name) const;  // case-insensitive
  // Selects the tag for navigation and seeks; none: record-number order.
  void select(std::optional<Tag> tag);
  void selectTag(std::string_view name);  // "" selects record order; unknown name throws Index
  std::optional<Tag> selectedTag() const;
  // The key of the current record in a tag (as stored: padded text, or
  // the 8-byte order-preserving form of a number).
  std::string currentKey(const Tag& tag);

  // --- navigation (each first writes a changed record and takes in the
  // changes other processes made)
  long recordCount();  // read from the file
  long deletedCount();  // records marked deleted, read from the file
  long recno() const;  // current record, 0 when none
  bool eof() const;
  bool bof() const;
  bool go(long recno);  // false when out of range (then eof)
  bool top();           // false when no record (then eof)
  bool bottom();
  bool skip(long count = 1);  // false at eof (moving on) or bof (moving back)

  // Walks every record in the selected tag's order (record order without
  // a tag), as top() and skip() would meet them, deleted ones too, making
  // each current in turn for `visit`; false from it ends the walk there
  // (on that record), else the walk ends at eof. The records are read from
  // the file in one run, not one read a record, so a list of every customer
  // costs a read of the table. `visit` reads fields only: it must not move
  // or write. The walk meets the table as it was when the walk began.
  void walk(const std::function<bool()>& visit);
  // The records walk() would meet, in its order, read in one run and
  // checked against their entries as it checks them; marked deleted ones
  // only with `withDeleted`. The rows hold the fields of `fields` (field
  // numbers; none: every field), so that a list of a few columns of many
  // records keeps only those.
  Rows rows(const std::vector<int>& fields = {}, bool withDeleted = true);

  // Seeks in the selected tag. A text key shorter than the tag's key is a
  // partial key: the first record whose key begins with it is found. With
  // `exact` the key is padded with blanks to the key length and must match
  // whole. Numeric tags take a number. Throws Index when no tag is selected.
  SeekResult seek(std::string_view utf8Key, bool exact = false);
  SeekResult seek(double key);
  // Moves to the next record with the same key when the current record
  // matches `utf8Key`, else seeks it; Found while there is one.
  SeekResult seekNext(std::string_view utf8Key);
  SeekResult seekNext(double key);

  // --- records
  // Appends a blank record at once and makes it current. A record appended
  // as deleted is never seen live by any reader, not even blank: a writer
  // that fills it first and reveals it later (setDeleted(false)) cannot
  // leave a half-written record behind.
  void appendBlank(bool deleted = false);
  void flush();        // writes the changed current record
  bool changed() const;
  void revert();       // drops the changes of the current record, reads it again
  bool deleted() const;
  void setDeleted(bool deleted = true);
  // Removes deleted records and the memo blocks no record refers to any
  // more; locks the table for the time. Then rebuilds the tags.
  // Pack and zap need the table to themselves: while another open of it
  // exists (in any process) they throw ErrorCode::Exclusive and change
  // nothing.
  void pack();
  // Removes every record and memo.
  void zap();
  // Pack, zap and setReservedBytes write the table (and its memo file) anew
  // and rename the new files into place, so that a crash at any moment
  // leaves the old table or the new one; an interrupted rename is finished
  // by the next open.
  //
  // Changes reserved bytes of the header (12-27, 30-31), such as the
  // version word a table keeps at 12. Needs the table to itself, like pack.
  void setReservedBytes(int offset, std::string_view bytes);
  // Date of the last update stored in the header (year, month, day).
  struct Date { int year, month, day; };
  Date lastUpdate();

  // --- locks (fcntl, released when the table closes or the process ends)
  void setLockTimeout(int milliseconds);  // how long a lock is retried; default 10000
  void lockRecord(long recno);            // ErrorCode::Lock after the timeout
  void unlockRecord(long recno);
  void lockTable();  // every record and the append lock
  // While the table is locked whole, record writes and appends may be held
  // in memory and written out together, in runs of neighbouring records
  // with one header update: this table's own reads see them, other
  // programs see them once they are written out. That is at writeHeld(),
  // unlockAll() or close(); a writer that must have them in the file before
  // some other step (a journal that names them) calls writeHeld() first.
  // False (and writes go on at once) when the table is not locked whole.
  bool holdWrites();
  void writeHeld();
  void unlockAll();  // writes out what is held first; ends a run of appends
  // A run of appends (an import of many addresses): the append lock is
  // taken once for the run instead of once a record, and the records
  // appended reach the file together, in runs of neighbouring records, each
  // run before the header count that shows it. Meanwhile other programs
  // read and change the records there were before (under record locks, as
  // ever) and see the appended records as a growing prefix of the run, each
  // one whole; their own appends wait for the end of the run. A program
  // killed in a run leaves the records of the runs it had written. A
  // record of this run changed after it reached the file is written at
  // once like any other. Ends with endAppends(), unlockAll() or close();
  // within lockTable the writes are held anyway and this does nothing.
  void beginAppends();
  void endAppends();
  bool recordLocked(long recno) const;  // by this table object

  // Engine internals for the expression evaluator and the relation.
  TableImpl& impl() { return *impl_; }
  const TableImpl& impl() const { return *impl_; }

 private:
  explicit Table(std::unique_ptr<TableImpl> impl);
  std::unique_ptr<TableImpl> impl_;
};

// Puts finished tables (a table file with its memo file, each made
// elsewhere, "folder/NAME" without extension) in place of tables of one
// folder, all as one step: a program that opens any of them, however the
// caller is cut off, finds them all as they were or all as replaced. The
// files with `dropExtensions` beside a target (an index that no longer
// fits, ".MDX", ".ZVX") go with the old tables. The tables replaced must
// be open nowhere but in the caller, exclusively (so no program reads a
// file as it is renamed away). The new files are copied beside the targets
// first, under names no reader acts on, all under the folder lock. Throws
// Error (Open, Write); then the old tables stand as they were.
struct TableSwap {
  std::string from, to;
};
void replaceTables(const std::vector<TableSwap>& swaps, const std::vector<std::string>& dropExtensions = {});

// Field names are compared without case; this is the spelling stored.
std::string normalizedFieldName(std::string_view name);

}  // namespace zv::xbase
