// The address-table conversion of Zadedezid, below its window.
//
// CDBStrukt decides whether the stored ADRESSE of the trade database root
// still has the old layout: it does when one of its field names is not in
// the current field list (types and lengths do not matter), unless it
// already holds every field of the current list (then the extra field is
// another program's column, and the table is left alone).
//
// CRecSet::Konvertiere moves the old table into the current layout: each
// address gets a customer number (the old DUMMY memo, else a generated
// one; never one that is taken), the old contact person becomes a row of
// APADR, and the old table's files are kept as ".OLD" copies (an existing
// copy is never overwritten). The work is done on copies in a private
// temporary folder while the stored ADRESSE and APADR are held exclusively;
// only when every record is converted, and the backups stand, are the new
// tables put in place, both in one step of the table engine
// (zv::xbase::replaceTables): a conversion cut off at any moment leaves
// both tables as they were or both converted, and one that fails on the
// way says why.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace zv::xbase {
class Table;
}

namespace zadedezid {

// Where the tables are: the trade database root of "VarnHANDEL.ini"
// ([Datenbank] "Root", used as it stands).
struct Pfade {
  std::string root;
  std::string Adresse() const { return root + "/ADRESSE"; }
  std::string ApAdr() const { return root + "/APADR"; }
  static Pfade AusEinstellungen();
};

class CDBStrukt {
 public:
  explicit CDBStrukt(Pfade pfade) : m_Pfade(std::move(pfade)) {}
  // What the stored table is: in the old layout (a field the current list
  // lacks), in the current one, not there, or there but not readable.
  enum class Befund { Alt, Aktuell, Fehlt, Unlesbar };
  Befund Pruefe() const;
  // True for a table in the old layout; otherwise there is nothing to do.
  bool KonvertierungNoetig() const { return Pruefe() == Befund::Alt; }
  // What the user is told when there is nothing to convert (empty for a
  // table in the old layout).
  std::string NichtsZuTunText(Befund befund) const;

 private:
  Pfade m_Pfade;
};

// What the window shows while the records are copied.
struct Fortschritt {
  // The record bar (0 … 30) within one record.
  std::function<void(int)> Einzel;
  // Records done of all; called with (0, N) before the first record.
  std::function<void(long fertig, long gesamt)> Gesamt;
};

enum class Ergebnis {
  Konvertiert,  // the new table is in place
  NichtDa,      // no old table to convert
  Gesperrt,     // another program holds ADRESSE or APADR; nothing changed
  Fehler,       // failed on the way; both tables as they were
};

class CRecSet {
 public:
  explicit CRecSet(Pfade pfade);
  ~CRecSet();
  CRecSet(const CRecSet&) = delete;
  CRecSet& operator=(const CRecSet&) = delete;

  // Converts; the message of a failure is shown (and kept in FehlerText()).
  Ergebnis Konvertiere(const Fortschritt& fortschritt = {});
  const std::string& FehlerText() const { return m_sFehler; }
  bool AlteTabelleDa() const { return m_bAltDa; }

 private:
  void KopiereSaetze(const Fortschritt& f);
  bool SetzeEin(std::string* warum);
  Ergebnis Fehlschlag(const std::string& text, bool engineFehler);
  void Schliesse();

  Pfade m_Pfade;
  bool m_bAltDa = true;
  std::string m_sFehler;
  std::string m_sArbeit;  // private work folder
  std::unique_ptr<zv::xbase::Table> m_pAlt;   // old ADRESSE, exclusive
  std::unique_ptr<zv::xbase::Table> m_pApSperre;  // live APADR, exclusive, untouched
  std::unique_ptr<zv::xbase::Table> m_pNeu;   // work ADRESSE
  std::unique_ptr<zv::xbase::Table> m_pAp;    // work APADR (a copy of the live one)
};

}  // namespace zadedezid
