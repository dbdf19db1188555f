#include "calc/tables/querschn_tabelle.h"

#include "calc/tables/datenbank.h"
#include "platform/text/cformat.h"
#include "platform/xbase/error.h"
#include "platform/xbase/relation.h"

using zv::xbase::Error;

std::string QuerschnittSchluessel(int sysnr, int qform, double weite1, double weite2) {
  return zv::text::format("%5d%2d%5.3f%5.3f", sysnr, qform, weite1, weite2);
}

CQuerschnTabelle::CQuerschnTabelle(CDatenbank& db) : CTabelle(db) {
  Oeffne(db);
  Waehle("PRIMARY");
  ErzeugeRelation();
}

int CQuerschnTabelle::Oeffne(CDatenbank& db) {
  return OeffneOderErzeuge(db.TabellenPfad("B", "QUERSCHN"), GetQuerschnFelder(), GetQuerschnTags());
}

QuerschnittGroesse CQuerschnTabelle::Aktuell() {
  QuerschnittGroesse g;
  g.qform = static_cast<int>(Spalte("QFORM").Ganz());
  g.sysnr = static_cast<int>(Spalte("SYSNR").Ganz());
  g.weite1 = Spalte("WEITE1").Zahl();
  g.weite2 = Spalte("WEITE2").Zahl();
  g.wa = Spalte("WA").Zahl();
  g.qformS = static_cast<int>(Spalte("QFORM_S").Ganz());
  g.w1S = Spalte("W1_S").Zahl();
  g.w2S = Spalte("W2_S").Zahl();
  g.waS = Spalte("WA_S").Zahl();
  return g;
}

std::vector<QuerschnittGroesse> CQuerschnTabelle::Groessen(int sysnr, int qform) {
  std::vector<QuerschnittGroesse> liste;
  if (!m_pRelation) return liste;
  SetFilter(zv::text::format("SYSNR=%d .and. QFORM=%d", sysnr, qform), "WEITE1");
  try {
    for (bool ok = m_pRelation->top(); ok; ok = m_pRelation->skip()) liste.push_back(Aktuell());
  } catch (const Error& e) {
    Melde(e);
  }
  return liste;
}

bool CQuerschnTabelle::SucheGroesse(int sysnr, int qform, double weite1, double weite2) {
  if (!m_pTabelle) return false;
  bool gefunden = false;
  long recno = 0;
  try {
    m_pTabelle->selectTag("FINDWA");
    gefunden = m_pTabelle->seek(QuerschnittSchluessel(sysnr, qform, weite1, weite2)) ==
               zv::xbase::SeekResult::Found;
    recno = m_pTabelle->recno();
  } catch (const Error& e) {
    Melde(e);
  }
  Waehle("PRIMARY");
  if (gefunden) m_pTabelle->go(recno);
  return gefunden;
}
