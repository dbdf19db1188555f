#include "customers/programm/auswahl/pendraxo_import.h"

#include <cstdio>
#include <ctime>
#include <fstream>

#include "customers/programm/auswahl/auswahl.h"
#include "customers/programm/modell/set_adr.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"

namespace kunde::auswahl {

namespace {

bool IstUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (n < 0 || i + n >= s.size() + (n == 0 ? 1 : 0)) return false;
    for (int k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

std::string Feld(const ImportZeile& z, int n) { return n < static_cast<int>(z.size()) ? z[n] : std::string(); }

std::string Heute() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[48];
  std::snprintf(b, sizeof b, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return b;
}

}  // namespace

std::optional<ImportZeile> ImportZeileLesen(const std::string& zeile) {
  if (zeile.find(';') == std::string::npos) return std::nullopt;
  ImportZeile z;
  size_t a = 0;
  for (;;) {
    size_t b = zeile.find(';', a);
    if (b == std::string::npos) {
      if (a < zeile.size()) z.push_back(zeile.substr(a));
      break;
    }
    z.push_back(zeile.substr(a, b - a));
    a = b + 1;
  }
  if (z.size() > kImportSpalten) z.resize(kImportSpalten);
  return z;
}

std::optional<std::vector<ImportZeile>> ImportLesen(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<ImportZeile> v;
  std::string zeile;
  while (std::getline(in, zeile)) {
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    if (!IstUtf8(zeile)) zeile = zv::text::cp1252ToUtf8(zeile);
    if (auto z = ImportZeileLesen(zeile)) v.push_back(std::move(*z));
  }
  return v;
}

ImportErgebnis Einmischen(CRecSet& db, const std::vector<ImportZeile>& zeilen) {
  ImportErgebnis e;
  try {
    auto& a = db.Adressen()->Tabelle();
    // The new customers and persons as runs of appends: one lock for the
    // import instead of one a record; other programs see them come in as
    // they are written, each whole.
    struct Lauf {
      zv::xbase::Table* t;
      explicit Lauf(zv::xbase::Table* tab) : t(tab) {
        if (t) t->beginAppends();
      }
      ~Lauf() {
        try {
          if (t) t->endAppends();
        } catch (const zv::xbase::Error& err) {
          ZeigeTabellenFehler(err.message());
        }
      }
    };
    const Lauf adressen(&a);
    const Lauf personen(db.Ansprechpartner() && db.Ansprechpartner()->IstOffen() ? &db.Ansprechpartner()->Tabelle()
                                                                                 : nullptr);
    for (const auto& z : zeilen) {
      const std::string knr = Kundennummer10(Feld(z, 0));
      a.selectTag("KUNDENNR");
      if (a.seek(knr, true) == zv::xbase::SeekResult::Found) {
        ++e.geaendert;
      } else {
        a.appendBlank();
        a.fieldOrThrow("KUNDENNR").setText(knr);
        a.fieldOrThrow("ANLEGDAT").setText(Heute());
        ++e.neu;
      }
      struct M { int spalte; const char* feld; };
      static const M abb[] = {{1, "NAME1"}, {2, "NAME2"},   {3, "STRASSE"}, {4, "PLZ"},  {5, "ORT"},
                              {7, "TELEFON"}, {8, "TELEFAX"}, {9, "HANDY"}, {10, "EMAIL"}};
      for (const auto& m : abb) a.fieldOrThrow(m.feld).setText(Feld(z, m.spalte));
      // The sound code of the first name line, as every save of a customer
      // writes it: the searches by sound find imported customers too.
      a.fieldOrThrow("NAME1_SOUN").setText(Lautcode(Trim(Feld(z, 1))));
      a.fieldOrThrow("AENDERDAT").setText(Heute());
      a.flush();

      const std::string name = Trim(Feld(z, 6));
      if (name.empty() || !db.Ansprechpartner() || !db.Ansprechpartner()->IstOffen()) continue;
      auto& ap = db.Ansprechpartner()->Tabelle();
      ap.selectTag("KUNDENNR");
      bool da = false, aktiv = false;
      long maxId = 0;
      for (auto r = ap.seek(knr, true); r == zv::xbase::SeekResult::Found; r = ap.seekNext(knr)) {
        if (ap.deleted()) continue;
        if (ap.fieldOrThrow("NAME").text() == name) da = true;
        if (ap.fieldOrThrow("AKTIV").integer() == 1) aktiv = true;
        maxId = std::max(maxId, std::strtol(ap.fieldOrThrow("ID").text().c_str(), nullptr, 10));
      }
      // The same file read twice adds no second person, and a customer
      // keeps one active person.
      if (da) continue;
      ap.appendBlank();
      ap.fieldOrThrow("KUNDENNR").setText(knr);
      ap.fieldOrThrow("ID").setText(std::to_string(maxId + 1));
      ap.fieldOrThrow("NAME").setText(name);
      ap.fieldOrThrow("AKTIV").setInteger(aktiv ? 0 : 1);
      ap.flush();
      ++e.ansprechpartner;
    }
  } catch (const zv::xbase::Error& err) {
    ZeigeTabellenFehler(err.message());
  }
  return e;
}

}  // namespace kunde::auswahl
