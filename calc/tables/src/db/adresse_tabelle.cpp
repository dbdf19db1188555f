#include "calc/tables/adresse_tabelle.h"

#include "calc/tables/datenbank.h"
#include "calc/tables/soundex.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/relation.h"

using zv::xbase::Error;

std::string GetAdressePfad(const CDatenbank& db) { return zv::sys::joinPath(db.GlobalVerzeichnis("A"), "ADRESSE"); }
std::string GetBemerkungPfad(const CDatenbank& db) {
  return zv::sys::joinPath(db.GlobalVerzeichnis(""), "BEMERKUN");
}

CAdresseTabelle::CAdresseTabelle(CDatenbank& db) : CTabelle(db) {
  Oeffne(db);
  if (!m_bIndexNeuAufgebaut) Waehle("PRIMARY");
  ErzeugeRelation();
}

int CAdresseTabelle::Oeffne(CDatenbank& /*db*/) {
  const int r = OeffneOderErzeuge(GetAdressePfad(m_Db), GetAdresseFelder(), GetAdresseTags());
  m_bIndexNeuAufgebaut = IndexNeuGebaut() ? 1 : 0;
  return r;
}

CBemerkungTabelle::CBemerkungTabelle(CDatenbank& db) : CTabelle(db) {
  Oeffne(db);
  ErzeugeRelation();
}

int CBemerkungTabelle::Oeffne(CDatenbank& /*db*/) {
  return OeffneOderErzeuge(GetBemerkungPfad(m_Db), GetBemerkungFelder(), KeineTags());
}

std::string CBemerkungTabelle::LiesBemerkung(std::string_view match) {
  if (!m_pRelation) return {};
  SetFilter("MATCH=" + zv::xbase::quotePadded(match, 10), "");
  try {
    if (m_pRelation->top()) return Spalte("BEMERKUNG").Memo();
  } catch (const Error& e) {
    Melde(e);
  }
  return {};
}

void ErneuereAdressSoundex(CDatenbank& db) {
  CAdresseTabelle* a = db.m_pAdresse.get();
  if (!a || !a->Tabelle()) return;
  try {
    zv::xbase::Table& t = *a->Tabelle();
    t.select(std::nullopt);
    for (bool ok = t.top(); ok; ok = t.skip()) a->Spalte("NAME1_SOUN").SetzeText(BildeSoundex(a->Spalte("NAME1").Text()));
    t.flush();
    t.reindex();
    t.selectTag("PRIMARY");
  } catch (const Error& e) {
    db.MeldeFehler(e.message());
  }
}
