// CModifyDBStruk: brings a stored table to the layout the program expects.
//
// It compares the table's stored fields with the program's field list; when
// a listed field is missing or differs in type, length or decimals, it builds
// the table anew in a private temporary folder, copies every record field by
// field by name, keeps backups ("NAME.DBF.OLD", "NAME.MDX.OLD",
// "NAME.DBT.OLD"; an existing backup is never overwritten, so the oldest
// stays) and puts the new files in place of the old ones. A step that fails
// puts the old files back and the conversion is reported as failed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/xbase/schema.h"

namespace zv::xbase {
class Table;
}

// What the conversion needs of the program when another program holds the
// table: show the stop message and ask the application to quit (exit code
// 0). The batch modes and the tests leave them empty or record the calls.
struct DbStrukHooks {
  std::function<void(const std::string& text)> showStop;
  std::function<void()> requestQuit;
};

class CModifyDBStruk {
 public:
  explicit CModifyDBStruk(DbStrukHooks hooks = {});
  virtual ~CModifyDBStruk();
  CModifyDBStruk(const CModifyDBStruk&) = delete;
  CModifyDBStruk& operator=(const CModifyDBStruk&) = delete;

  // `tablePath`: folder and table name without extension. A field entry
  // without a name ends the list (as in the programs' static layouts).
  // Returns 1 when the table was converted, 0 when no conversion was needed
  // or it could not be done: then blocked() tells that another program holds
  // the table (errorText() is the stop message, also shown through the
  // hooks), failed() that a step went wrong (the old files are back in place
  // and errorText() says why).
  int Ausfuehren(const std::string& tablePath, const std::vector<zv::xbase::FieldDef>& fields,
                 const std::vector<zv::xbase::TagDef>& tags);

  // The table as the check opened it (shared) when it needed no
  // conversion, for the caller that opens it next: the file is then opened
  // once. Empty after a conversion, or when it could not be opened.
  std::unique_ptr<zv::xbase::Table> NimmGeprueft();

  bool blocked() const { return m_bBlocked; }
  bool failed() const { return m_bFailed; }
  const std::string& errorText() const { return m_sError; }

  // Whether the stored fields satisfy the list: every listed field present
  // with the same type, length and decimals (extra stored fields are fine).
  static bool Vergleiche(const std::vector<zv::xbase::FieldDef>& stored,
                         const std::vector<zv::xbase::FieldDef>& wanted);

 protected:
  // Copies every record of the old table into the new one, field by field by
  // name; memo contents byte for byte. Throws zv::xbase::Error on failure.
  virtual void KopiereSaetze();

  // Puts the finished file `from` in the place of `to` (atomically, by a
  // rename in the target folder). false with a reason on failure.
  virtual bool ErsetzeDatei(const std::string& from, const std::string& to, std::string* why);

  zv::xbase::Table* oldTable() { return m_pAlt.get(); }
  zv::xbase::Table* newTable() { return m_pNeu.get(); }
  const std::vector<zv::xbase::FieldDef>& newFields() const { return m_Felder; }

 private:
  bool PruefeExklusiv();
  bool Konvertiere();
  void Schliesse();

  DbStrukHooks m_Hooks;
  bool m_bBlocked = false;
  bool m_bFailed = false;
  std::string m_sError;
  std::string m_sPfad;      // table path without extension
  std::string m_sTempDir;   // private folder of this conversion
  std::string m_sTempPfad;  // the table's name in that folder
  std::unique_ptr<zv::xbase::Table> m_pAlt;
  std::unique_ptr<zv::xbase::Table> m_pNeu;
  std::unique_ptr<zv::xbase::Table> m_pGeprueft;  // opened by the check, layout as wanted
  std::vector<zv::xbase::FieldDef> m_Felder;
  std::vector<zv::xbase::TagDef> m_Tags;
};
