#include "customers/programm/modell/datenbank.h"

#include "customers/programm/modell/set_basis.h"
#include "platform/system/paths.h"
#include "quote/document/katalog_tabellen.h"

namespace kunde {

CDatenbank::CDatenbank() = default;

bool CDatenbank::Oeffnen() {
  if (m_RecSet.m_sKatalog.empty()) m_RecSet.m_sKatalog = GelieferterKatalogOrdner(zv::sys::programDir());
  const bool weiter = m_RecSet.Pruefen();
  VollendeGemeinsam({m_RecSet.Adressen(), m_RecSet.Rabatte()});
  Binde();
  return weiter;
}

void CDatenbank::Binde() {
  m_Adr = CSetAdr(m_RecSet.Adressen());
  m_Ap = CSetAP(m_RecSet.Ansprechpartner());
  m_Info = CSetInfo(m_RecSet.Infos());
  m_Rabatt = CSetRabatt(m_RecSet.Rabatte());
  m_Wg = CSetWg(m_RecSet.Warengruppen());
  m_KuKey = CSetKuKey(m_RecSet.KundenKeys());
  m_Pool = CSetPool(m_RecSet.Pool());
  m_Pro = CSetPro(&m_RecSet);
  m_PlzOrt = CSetPlzOrt(m_RecSet.PlzOrt());
}

bool CDatenbank::SpeichereKunde(const CKunde& k, bool& gekappt) {
  SatzJournal j;
  m_Adr.Speichern(k, j);
  gekappt = m_Rabatt.Speichern(k, j);
  if (!SpeichereGemeinsam({m_RecSet.Adressen(), m_RecSet.Rabatte()}, j)) return false;
  // The discounts the save deleted leave the file when no other program
  // has the table open.
  if (CKundenTabelle* r = m_RecSet.Rabatte(); r && r->IstOffen()) PackeWennMoeglich(r->Tabelle());
  return true;
}

void CDatenbank::Schliessen() {
  m_RecSet.SchliesseAlle();
  Binde();
}

}  // namespace kunde
