// The product sizes of the pipe sections over QUERSCHN.
#include <algorithm>

#include "calc/tables/bindings/src/bindung_intern.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/querschn_tabelle.h"
#include "platform/text/cformat.h"
#include "platform/xbase/error.h"

namespace zv::bindings {
namespace {

SystemGroesse Groesse(const QuerschnittGroesse& q) {
  return {q.qform, q.sysnr, q.weite1, q.weite2, q.wa, q.qformS, q.w1S, q.w2S, q.waS};
}

CQuerschnTabelle* Offen(CDatenbank& db) {
  return db.m_pQuerschn && db.m_pQuerschn->IstOffen() ? db.m_pQuerschn.get() : nullptr;
}

}  // namespace

std::vector<SystemGroesse> DatenbankQuerschnitte::Groessen(int sysnr, int qform) const {
  std::vector<SystemGroesse> liste;
  CQuerschnTabelle* t = Offen(m_Db);
  if (!t) return liste;
  for (const QuerschnittGroesse& q : t->Groessen(sysnr, qform)) liste.push_back(Groesse(q));
  t->SetFilterQuerschnitt("", "");
  // The order of tag K_WEITE: the second dimension decides between sizes
  // of one first dimension.
  std::stable_sort(liste.begin(), liste.end(), [](const SystemGroesse& a, const SystemGroesse& b) {
    return a.Weite1 != b.Weite1 ? a.Weite1 < b.Weite1 : a.Weite2 < b.Weite2;
  });
  return liste;
}

std::vector<SystemGroesse> DatenbankQuerschnitte::SystemGroessen(int sysnr) const {
  std::vector<SystemGroesse> liste;
  CQuerschnTabelle* t = Offen(m_Db);
  if (!t) return liste;
  zv::xbase::Table& tab = *t->Tabelle();
  try {
    tab.selectTag("K_SYS");
    const std::string key = zv::text::format("%5d", sysnr);
    for (auto r = tab.seek(key, true); r == zv::xbase::SeekResult::Found; r = tab.seekNext(key))
      if (!tab.deleted()) liste.push_back(Groesse(t->Aktuell()));
  } catch (const zv::xbase::Error& e) {
    MeldeTabellenFehler(m_Db, e);
    liste.clear();
  }
  try {
    tab.selectTag("PRIMARY");
  } catch (const zv::xbase::Error& e) {
    MeldeTabellenFehler(m_Db, e);
  }
  return liste;
}

std::optional<SystemGroesse> DatenbankQuerschnitte::Suche(int sysnr, int qform, double weite1,
                                                          double weite2) const {
  CQuerschnTabelle* t = Offen(m_Db);
  if (!t || !t->SucheGroesse(sysnr, qform, weite1, weite2)) return std::nullopt;
  return Groesse(t->Aktuell());
}

}  // namespace zv::bindings
