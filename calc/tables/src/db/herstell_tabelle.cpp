#include "calc/tables/herstell_tabelle.h"

#include "calc/tables/datenbank.h"
#include "calc/tables/waermedb_tabelle.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/relation.h"

using zv::xbase::Error;
using zv::xbase::SeekResult;

CHerstellTabelle::CHerstellTabelle(CDatenbank& db) : CTabelle(db) {
  Oeffne(db);
  Waehle("PRIMARY");
  ErzeugeRelation();
}

int CHerstellTabelle::Oeffne(CDatenbank& db) {
  return OeffneOderErzeuge(db.TabellenPfad("H", "HERSTELL"), GetHerstellFelder(), GetHerstellTags());
}

int CHerstellTabelle::HerstellerNr(std::string_view name) {
  if (!m_pRelation) return -1;
  SetFilter(GleichText("HERSTELLER", name), "");
  try {
    if (m_pRelation->top()) return static_cast<int>(Spalte("HNR").Ganz());
  } catch (const Error& e) {
    Melde(e);
  }
  return -1;
}

bool CHerstellTabelle::ErneuereHerstellerBrennstoffe() {
  CWaermeDBTabelle* wdb = m_Db.m_pWaermeDB.get();
  if (!m_pTabelle || !wdb || !wdb->Tabelle()) return false;
  zv::xbase::Table& h = *m_pTabelle;
  zv::xbase::Table& w = *wdb->Tabelle();
  try {
    h.selectTag("KEY_V");
    w.selectTag("KEY_H_B_E");
    for (SeekResult r = h.seek(1.0); r == SeekResult::Found; r = h.seekNext(1.0)) {
      const std::string name = Spalte("HERSTELLER").Text();
      std::string liste;
      for (int n = 0; n < 20; ++n) {  // BRST holds twenty entries of "NN;"
        const std::string key = zv::text::fitWidth(name, 50) + zv::text::format("%10d", n);
        if (w.seek(key, true) == SeekResult::Found) liste += zv::text::format("%02d;", n);
      }
      Spalte("BRST").SetzeText(liste);
      h.flush();
    }
    int nr = 5000;
    for (SeekResult r = h.seek(1.0); r == SeekResult::Found; r = h.seekNext(1.0)) {
      Spalte("HNR").SetzeZahl(nr++);
      h.flush();
    }
    h.reindex();
    h.selectTag("PRIMARY");
    w.selectTag("KEY_H");
  } catch (const Error& e) {
    Melde(e);
    return false;
  }
  return true;
}

bool CHerstellTabelle::ErgaenzeHerstellerAusWDB() {
  CWaermeDBTabelle* wdb = m_Db.m_pWaermeDB.get();
  if (!m_pTabelle || !wdb || !wdb->Tabelle()) return false;
  const long n = wdb->AnzahlSaetze();
  for (long r = 1; r <= n; ++r) {
    if (!wdb->GeheZu(r)) break;
    const std::string name = wdb->Spalte("HERSTELLER").Text();
    if (HerstellerNr(name) != -1) continue;
    try {
      m_pTabelle->appendBlank();
      Spalte("HERSTELLER").SetzeText(name);
      Spalte("NAME").SetzeText(name);
      Spalte("VONWAS").SetzeZahl(1);
      m_pTabelle->flush();
    } catch (const Error& e) {
      Melde(e);
      return false;
    }
  }
  return ErneuereHerstellerBrennstoffe();
}
