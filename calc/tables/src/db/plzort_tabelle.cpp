#include "calc/tables/plzort_tabelle.h"

#include "calc/tables/datenbank.h"
#include "calc/tables/importe.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/relation.h"

using zv::xbase::Error;
using zv::xbase::SeekResult;

CPlzOrtTabelle::CPlzOrtTabelle(CDatenbank& db) : CTabelle(db) {
  Oeffne(db);
  Waehle("PLZ");
}

int CPlzOrtTabelle::Oeffne(CDatenbank& db) {
  TagListe tags = GetPlzOrtTags();
  // Older tables without the field ID get no tag ID.
  const std::string pfad = db.TabellenPfad("P", "PLZORT");
  if (zv::xbase::Table::exists(pfad)) {
    try {
      if (zv::xbase::Table::open(pfad, zv::xbase::Access::ReadOnly)->fieldIndex("ID") < 0)
        std::erase_if(tags, [](const zv::xbase::TagDef& t) { return t.name == "ID"; });
    } catch (const Error&) {
    }
  }
  return OeffneOderErzeuge(pfad, GetPlzOrtFelder(), tags);
}

namespace {
// The whole postcode field as a key: "3015" must not reach "30159" when
// the walk moves on to the next record of the same postcode.
std::string PlzSchluessel(std::string_view plz) { return zv::text::fitWidth(plz, 10); }
}  // namespace

int CPlzOrtTabelle::FuelleOrteZuPlz(std::string_view plz, std::string& ort, AuswahlListe& liste) {
  liste.Leere();
  if (m_pTabelle && !plz.empty()) {
    try {
      const std::string key = PlzSchluessel(plz);
      for (SeekResult r = m_pTabelle->seek(key, true); r == SeekResult::Found; r = m_pTabelle->seekNext(key))
        liste.Fuege(Spalte("ORT").Text());
    } catch (const Error& e) {
      Melde(e);
    }
  }
  if (!ort.empty() || liste.eintraege.empty() || plz.empty()) return 0;
  ort = liste.eintraege[0].text;
  liste.auswahl = 0;
  return 1;
}

bool CPlzOrtTabelle::SuchePlzOrt(std::string_view plz, std::string_view ort) {
  if (!m_pTabelle || plz.empty()) return false;
  try {
    const std::string key = PlzSchluessel(plz);
    for (SeekResult r = m_pTabelle->seek(key, true); r == SeekResult::Found; r = m_pTabelle->seekNext(key))
      if (Spalte("ORT").Text() == ort) return true;
  } catch (const Error& e) {
    Melde(e);
  }
  return false;
}

double CPlzOrtTabelle::GeoHoeheZuOrt(std::string_view plz, std::string_view ort, std::string* land, long* ortId) {
  if (plz.empty()) return kHoeheUnbekannt;
  if (land) land->clear();
  if (!SuchePlzOrt(plz, ort)) return kHoeheUnbekannt;
  const double h = Spalte("GEOH").Zahl();
  if (land) *land = Spalte("LAND").Text();
  if (ortId && HatFeld("JPG")) *ortId = Spalte("ID").Ganz();
  return h;
}

bool CPlzOrtTabelle::TrageGeoHoeheEin(std::string_view plz, std::string_view ort, double hoehe) {
  if (!SuchePlzOrt(plz, ort)) return false;
  if (Spalte("GEOH").Zahl() == kHoeheUnbekannt) {
    Spalte("GEOH").SetzeZahl(hoehe);
    Schreibe();
  }
  return true;
}

int CPlzOrtTabelle::TrageGeoHoeheNachOrtEin(std::string_view ort, double hoehe) {
  if (!m_pTabelle) return 0;
  int ergebnis = 0;
  try {
    Waehle("KEYORT");
    zv::xbase::Relation rel(*m_pTabelle);
    rel.setQuery(GleichText("ORT", ort));  // the name is quoted, never code
    for (bool ok = rel.top(); ok; ok = rel.skip()) {
      if (Spalte("GEOH").Zahl() == kHoeheUnbekannt) {
        Spalte("GEOH").SetzeZahl(hoehe);
        m_pTabelle->flush();
        ergebnis = 1;
        break;
      }
    }
  } catch (const Error& e) {
    Melde(e);
  }
  Waehle("PLZ");
  return ergebnis;
}

void CPlzOrtTabelle::LiesOrtJpgLiefer(long id, std::string& jpg, std::string& liefer) {
  jpg.clear();
  liefer.clear();
  if (!m_pTabelle || !m_pTabelle->tag("ID")) return;
  try {
    Waehle("ID");
    if (m_pTabelle->seek(static_cast<double>(id)) == SeekResult::Found) {
      jpg = Spalte("JPG").Text();
      liefer = Spalte("LIEFER").Text();
    }
  } catch (const Error& e) {
    Melde(e);
  }
  Waehle("PLZ");
}

int CPlzOrtTabelle::ImportierePhonexDaten() {
  if (!m_pTabelle) return 0;
  const auto text = zv::sys::readFile(zv::sys::joinPath(m_Db.Verzeichnis("P"), "phonex data.csv"));
  if (!text) return 0;
  int n = 0;
  try {
    for (const PhonexOrt& o : LiesPhonexDaten(*text)) {
      m_pTabelle->appendBlank();
      Spalte("PLZ").SetzeText(o.plz);
      Spalte("ORT").SetzeText(o.ort);
      Spalte("GEOH").SetzeZahl(static_cast<double>(o.geoh));
      Spalte("JPG").SetzeText(o.jpg);
      m_pTabelle->flush();
      ++n;
    }
  } catch (const Error& e) {
    Melde(e);
  }
  return n;
}
