// The section physics' tables over the database's table objects.
#include <algorithm>

#include "calc/tables/bauart_tabelle.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/kleine_tabellen.h"
#include "calc/tables/material_tabelle.h"
#include "calc/tables/querschn_tabelle.h"
#include "calc/tables/bindings/src/bindung_intern.h"
#include "platform/xbase/error.h"

namespace zv::bindings {

using zv::physics::BauartSatz;
using zv::physics::KatalogZeile;
using zv::physics::MaterialKennwert;
using zv::physics::MaterialSatz;

namespace {
template <class T>
T* Offen(const CTabellenPlatz<T>& tabelle) {
  return tabelle && tabelle->IstOffen() ? tabelle.get() : nullptr;
}
}  // namespace

void MeldeTabellenFehler(CDatenbank& db, const zv::xbase::Error& fehler) { db.MeldeFehler(fehler.message()); }

// Every fitting a plant is built with looks the catalogue up (a batch plant
// four times, each time through every record and its memo): a job reads it
// once.
std::vector<KatalogZeile> DatenbankPhysikTabellen::ZetaKatalog() const {
  if (m_Db.m_bKatalogHalten && m_Katalog) return *m_Katalog;
  std::vector<KatalogZeile> zeilen;
  CSonstTabelle* t = Offen(m_Db.m_pSonst);
  if (!t) return zeilen;
  for (auto& [bez, werte] : t->Eintraege("ZETA")) zeilen.push_back({std::move(bez), std::move(werte)});
  if (m_Db.m_bKatalogHalten) m_Katalog = zeilen;
  return zeilen;
}

std::optional<MaterialSatz> DatenbankPhysikTabellen::Material(int matnr) const {
  CMaterialTabelle* t = Offen(m_Db.m_pMaterial);
  if (!t || !t->GeheZuMaterial(matnr)) return std::nullopt;
  return MaterialSatz{t->Spalte("BEZ").Text(), t->Spalte("LUFT").Logisch()};
}

std::vector<MaterialKennwert> DatenbankPhysikTabellen::Kennwerte(int matnr) const {
  std::vector<MaterialKennwert> zeilen;
  CMatKennwTabelle* t = Offen(m_Db.m_pMatKennw);
  if (!t) return zeilen;
  zv::xbase::Table& tab = *t->Tabelle();
  try {
    tab.selectTag("PRIMARY");
    const double key = matnr;
    for (auto r = tab.seek(key); r == zv::xbase::SeekResult::Found; r = tab.seekNext(key)) {
      if (tab.deleted()) continue;
      zeilen.push_back({t->Spalte("SDICKE").Zahl(), t->Spalte("WDW").Zahl(), t->Spalte("WLZ").Zahl(),
                        t->Spalte("TEMP").Zahl()});
    }
  } catch (const zv::xbase::Error& e) {
    MeldeTabellenFehler(m_Db, e);
    return {};
  }
  // Ascending temperature, then thickness, as numbers: the interpolation
  // over the rows relies on it (a text key of STR() without decimals would
  // put every thickness below 0.5 m at one place and a negative temperature
  // behind the positive ones).
  std::stable_sort(zeilen.begin(), zeilen.end(), [](const MaterialKennwert& a, const MaterialKennwert& b) {
    return a.TEMP != b.TEMP ? a.TEMP < b.TEMP : a.SDICKE < b.SDICKE;
  });
  return zeilen;
}

std::optional<BauartSatz> DatenbankPhysikTabellen::Bauart(long satz) const {
  CBauartTabelle* t = Offen(m_Db.m_pBauart);
  if (!t || satz < 1 || !t->GeheZu(satz)) return std::nullopt;
  BauartSatz b;
  b.BEZEICHNUN = t->Spalte("BEZEICHNUN").Text();
  b.WA = t->Spalte("WA").Zahl();
  b.WDW = t->Spalte("WDW").Zahl();
  b.RAUHIGKEIT = t->Spalte("RAUHIGKEIT").Zahl();
  b.RAUSEN = t->Spalte("RAUSEN").Zahl();
  if (t->HatFeld("RSCHACHT")) b.RSCHACHT = t->Spalte("RSCHACHT").Zahl();
  static const char* const kS[5] = {"S1", "S2", "S3", "S4", "S5"};
  static const char* const kW[5] = {"W1", "W2", "W3", "W4", "W5"};
  for (int i = 0; i < 5; ++i) {
    // A position without material is stored as -1 or 0; both mean none.
    const long s = t->Spalte(kS[i]).Ganz();
    b.S[i] = s > 0 ? static_cast<int>(s) : 0;
    b.W[i] = t->Spalte(kW[i]).Zahl();
  }
  b.SYSNR = static_cast<int>(t->Spalte("SYSNR").Ganz());
  b.LAS_HL = t->Spalte("LAS_HL").Logisch();
  if (t->HatFeld("WDWCALC")) b.WDWCALC = t->Spalte("WDWCALC").Logisch();
  return b;
}

std::optional<long> DatenbankPhysikTabellen::SucheSystem(int sysnr) const {
  CBauartTabelle* t = Offen(m_Db.m_pBauart);
  if (!t || !t->GeheZuSystem(sysnr)) return std::nullopt;
  return t->Tabelle()->recno();
}

std::optional<long> DatenbankPhysikTabellen::SucheBauartName(const std::string& name) const {
  CBauartTabelle* t = Offen(m_Db.m_pBauart);
  long recno = 0;
  if (!t || !t->SucheBauartName(name, &recno)) return std::nullopt;
  return recno;
}

std::optional<double> DatenbankPhysikTabellen::QuerschnittW1S(int sysnr, double dh) const {
  CQuerschnTabelle* t = Offen(m_Db.m_pQuerschn);
  if (!t || !t->SucheGroesse(sysnr, 0, dh, 0.0)) return std::nullopt;
  return t->Aktuell().w1S;
}

}  // namespace zv::bindings
