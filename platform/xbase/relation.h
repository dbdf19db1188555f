// A relation: a master table with slave tables, a query and a sort order.
//
// Each slave follows a parent (the master or another slave): when the parent
// moves, the slave seeks the value of the parent's key expression in the
// slave's tag; when there is no match the slave stands on no record and its
// fields read blank. The query is a logical expression over the master and
// its slaves ("ARTIKEL->ARTBEZ1", or plain field names of the master); the
// sort expression orders the matches (ties keep the master's tag order).
//
// The matches are collected when the walk starts (top or bottom) from the
// records as they are then; skip moves through them and positions master and
// slaves on each. Callers build queries with quote() from quote.h for every
// text that comes from outside.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zv::xbase {

class Table;
struct RelationImpl;

class Relation {
 public:
  explicit Relation(Table& master);
  ~Relation();
  Relation(const Relation&) = delete;
  Relation& operator=(const Relation&) = delete;

  Table& master();

  // Adds `slave`, positioned by seeking `parentExpression` (over `parent`,
  // the master when null) in the slave's tag `slaveTag`.
  void addSlave(Table& slave, std::string_view parentExpression, std::string_view slaveTag,
                Table* parent = nullptr);

  // Empty texts clear the query (every record) and the sort (the master's
  // selected tag order, else record order). Compiled at once: a faulty
  // expression throws Error(ErrorCode::Expression).
  void setQuery(std::string_view expression);
  void setSort(std::string_view expression);
  const std::string& query() const;
  const std::string& sort() const;

  // true when a record was found / is current.
  bool top();
  bool bottom();
  bool skip(long count = 1);
  bool eof() const;
  bool bof() const;
  long matchCount() const;  // matches of the current walk

 private:
  std::unique_ptr<RelationImpl> impl_;
};

}  // namespace zv::xbase
