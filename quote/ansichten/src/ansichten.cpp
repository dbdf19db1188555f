#include "quote/ansichten/ansichten.h"

#include "quote/ansichten/qebview.h"
#include "quote/ansichten/skizzeview.h"

namespace qansicht {

AnsichtUmgebung& Umgebung() {
  static AnsichtUmgebung umgebung;
  return umgebung;
}

void SetzeAnsichtUmgebung(const AnsichtUmgebung& umgebung) { Umgebung() = umgebung; }

bool AnsichtBefehl(QWidget* ansicht, int befehl) {
  static constexpr int befehle[] = {ID_DRUCKER1, ID_DRUCKER2, ID_DRUCKEN_EXPORT, ID_SEITENANSICHT,
                                    ID_DRUCKER_DEFINIEREN};
  static constexpr int artikelBefehle[] = {ID_PROJEKTDATEN,         ID_SONSTIGE_KOSTEN,   ID_MISCHKALKULATION_ZURUECK,
                                           ID_BEZEICHNUNG_AENDERN,  ID_PREIS_AENDERN,     ID_ARTIKELNUMMER_AENDERN,
                                           ID_ARTIKELERGAENZUNG,    ID_POSITION_VORGABE,  ID_POSITION_FREI,
                                           ID_ARTIKEL_LOESCHEN};
  bool bekannt = false, formular = false;
  for (int b : befehle) bekannt = bekannt || b == befehl;
  for (int b : artikelBefehle) formular = formular || b == befehl;
  if (auto* v = qobject_cast<CQEBView*>(ansicht)) return (bekannt || formular) && v->OnBefehl(befehl);
  if (auto* s = qobject_cast<CQEBSkizzeView*>(ansicht)) return bekannt && s->OnBefehl(befehl);
  return false;
}

bool AnsichtBefehlAktiv(QWidget* ansicht, int befehl) {
  if (auto* v = qobject_cast<CQEBView*>(ansicht)) return v->BefehlAktiv(befehl);
  if (auto* s = qobject_cast<CQEBSkizzeView*>(ansicht)) return s->BefehlAktiv(befehl);
  return true;
}

}  // namespace qansicht
