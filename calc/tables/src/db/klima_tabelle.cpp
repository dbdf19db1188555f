#include "calc/tables/klima_tabelle.h"

#include "calc/tables/datenbank.h"
#include "calc/tables/importe.h"
#include "platform/system/files.h"
#include "platform/xbase/error.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/relation.h"

using zv::xbase::Error;

CKlimaTabelle::CKlimaTabelle(CDatenbank& db) : CTabelle(db) {
  Oeffne(db);
  ErzeugeRelation();
}

int CKlimaTabelle::Oeffne(CDatenbank& db) {
  return OeffneOderErzeuge(db.TabellenPfad("", "KLIMA"), GetKlimaFelder(), KeineTags());
}

void CKlimaTabelle::FuelleLaender(AuswahlListe& liste, std::string_view land) {
  liste.Leere();
  const long n = AnzahlSaetze();
  for (long r = 1; r <= n; ++r) {
    if (!GeheZu(r)) break;
    const std::string l = Spalte("LAND").Text();
    if (!liste.Enthaelt(l)) liste.Fuege(l, r);
  }
  liste.WaehleOderErstes(land);
}

void CKlimaTabelle::FuelleRegionen(AuswahlListe& liste, std::string_view land, std::string_view region) {
  liste.Leere();
  if (m_pRelation) {
    // Country and region come from records and the user: quoted, never code.
    SetFilter(GleichText("Land", land), "");
    try {
      for (bool ok = m_pRelation->top(); ok; ok = m_pRelation->skip()) {
        const std::string r = Spalte("REGION").Text();
        if (!r.empty() && !liste.Enthaelt(r)) liste.Fuege(r, m_pTabelle->recno());
      }
    } catch (const Error& e) {
      Melde(e);
    }
  }
  liste.WaehleOderErstes(region);
}

void CKlimaTabelle::FuelleStaedte(AuswahlListe& liste, std::string_view land, std::string_view region,
                                  std::string_view stadt) {
  liste.Leere();
  if (m_pRelation) {
    SetFilter(GleichText("Land", land) + " .and. " + GleichText("Region", region), "");
    try {
      for (bool ok = m_pRelation->top(); ok; ok = m_pRelation->skip()) {
        const std::string s = Spalte("STADT").Text();
        if (!s.empty()) liste.Fuege(s, m_pTabelle->recno());
      }
    } catch (const Error& e) {
      Melde(e);
    }
  }
  liste.WaehleOderErstes(stadt);
}

bool CKlimaTabelle::LiesGewaehlteStadt(const AuswahlListe& liste, double& temperatur, std::string& stadt,
                                       long& recno) {
  recno = 0;
  const AuswahlEintrag* e = liste.Gewaehlt();
  if (!e || !GeheZu(e->daten)) return false;
  temperatur = Spalte("TEMPERATUR").Zahl();
  stadt = Spalte("STADT").Text();
  recno = e->daten;
  return Spalte("ERLAUBT").Logisch();
}

void CKlimaTabelle::LiesKlimaSatz(long recno, std::string& land, std::string& region, std::string& stadt) {
  if (recno < 1 || recno > AnzahlSaetze() || !GeheZu(recno)) return;
  land = Spalte("LAND").Text();
  region = Spalte("REGION").Text();
  stadt = Spalte("STADT").Text();
}

bool CKlimaTabelle::TemperaturZuStadt(std::string_view region, std::string_view stadt, double& temperatur) {
  const long n = AnzahlSaetze();
  for (long r = 1; r <= n; ++r) {
    if (!GeheZu(r)) break;
    if (Spalte("REGION").Text() == region && Spalte("STADT").Text() == stadt) {
      temperatur = Spalte("TEMPERATUR").Zahl();
      return true;
    }
  }
  return false;
}

int CKlimaTabelle::ImportiereKlimaGUS(const std::string& ordner) {
  if (!m_pTabelle) return -1;
  const auto text = zv::sys::readFile(zv::sys::joinPath(ordner, "klimaGUS.txt"));
  if (!text) return -1;
  int n = 0;
  try {
    m_pTabelle->zap();
    for (const KlimaZeile& k : LiesKlimaGUS(*text)) {
      m_pTabelle->appendBlank();
      Spalte("ID").SetzeZahl(static_cast<double>(k.id));
      Spalte("LAND").SetzeText(k.land);  // the country, not the region
      Spalte("REGION").SetzeText(k.region);
      Spalte("STADT").SetzeText(k.stadt);
      Spalte("TEMPERATUR").SetzeZahl(k.temperatur);
      Spalte("ERLAUBT").SetzeLogisch(k.erlaubt);
      m_pTabelle->flush();
      ++n;
    }
  } catch (const Error& e) {
    Melde(e);
  }
  return n;
}
