// CDatenbank: the customer tool's tables (kunde::CRecSet) with one record
// set over each, for the whole run. The program builds it once at start;
// the form, the pages and the dialogs reach every record set through it.
#pragma once

#include "customers/programm/modell/set_adr.h"
#include "customers/programm/modell/set_ap.h"
#include "customers/programm/modell/set_info.h"
#include "customers/programm/modell/set_klein.h"
#include "customers/programm/modell/set_rabatt.h"
#include "customers/tables/recset.h"

namespace kunde {

class CDatenbank {
 public:
  CDatenbank();
  // The start-up check of the tables (CRecSet::Pruefen), then the record
  // sets over what is open, after a save that was cut off was finished.
  bool Oeffnen();
  void Schliessen();

  // The customer's save: its address and its discounts as one change, the
  // next open sees both as they were or both as saved. `gekappt`: a
  // discount above 100 % was stored as 100. False when it was not saved
  // (the engine's error was shown).
  bool SpeichereKunde(const CKunde& k, bool& gekappt);

  CRecSet m_RecSet;
  CSetAdr m_Adr{nullptr};
  CSetAP m_Ap{nullptr};
  CSetInfo m_Info{nullptr};
  CSetRabatt m_Rabatt{nullptr};
  CSetWg m_Wg{nullptr};
  CSetKuKey m_KuKey{nullptr};
  CSetPool m_Pool{nullptr};
  CSetPro m_Pro{nullptr};
  CSetPlzOrt m_PlzOrt{nullptr};

 private:
  void Binde();
};

}  // namespace kunde
