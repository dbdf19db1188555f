#include "calc/dialogs/abgas/geraeteseite.h"

#include "calc/dialogs/basis/zvndialog.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/components/rohr.h"

namespace zv::dlg {

CGeraeteSeite::CGeraeteSeite(int vorlage, CKWXBase* objekt, int abfrageVor, int abfrageNach, int ort)
    : CAbgasSeite(vorlage, nullptr, objekt), abfrageVor_(abfrageVor), abfrageNach_(abfrageNach) {
  auswahl_ = ort;
}

namespace {
// The document's answer to a section question: the section (a connecting
// piece or a chimney section, both a CRohr at the start of the object).
CRohr* Abschnitt(int frage, int ort) {
  CZorvaneDoc* doc = CZorvaneDoc::Aktuell();
  if (!doc) return nullptr;
  return reinterpret_cast<CRohr*>(doc->Abfrage(static_cast<unsigned>(frage), ort, 0));
}
}  // namespace

CRohr* CGeraeteSeite::AbschnittVor(int ort) const { return Abschnitt(abfrageVor_, ort); }
CRohr* CGeraeteSeite::AbschnittNach(int ort) const { return Abschnitt(abfrageNach_, ort); }

void CGeraeteSeite::BaumErgaenzen(AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) {
  if (baum && eintrag) baum->NeuesKind(eintrag, "Lage", 1, 1);
}

void CGeraeteSeite::OhneAufteilung() {
  aufgeteilt_ = false;
  if (Besitzer) SendeAnWirt(Besitzer, kSeitenzweigEntfernen, 1, 0);
}

void CGeraeteSeite::LadeAufteilung() {
  CDlgSplittRohr* s = aufteilung_;
  if (!s) return;
  const int ort = Ort();
  CRohr* vor = AbschnittVor(ort);
  CRohr* nach = AbschnittNach(ort);
  const CZeta leer;
  if (vor) {
    s->Schornstein = vor->IstSchornstein() != 0;
    s->L1.Wert = vor->Laenge.Wert;
    s->H1.Wert = vor->WirksameHoehe.Wert;
    s->Vorher = vor->Formstuecke;
  } else {
    s->L1.Wert = s->H1.Wert = 0.0;
    s->Vorher = leer;
  }
  if (nach) {
    if (nach->EingabeStatus == 0) return OhneAufteilung();
    s->L2.Wert = nach->Laenge.Wert;
    s->H2.Wert = nach->WirksameHoehe.Wert;
    s->Nachher = nach->Formstuecke;
  } else {
    s->L2.Wert = s->H2.Wert = 0.0;
    s->Nachher = leer;
  }
  s->GesamtLaenge = s->L1.Wert + s->L2.Wert;
  s->GesamtHoehe = s->H1.Wert + s->H2.Wert;
  s->AktualisiereListen();
  aufgeteilt_ = true;
  if (Besitzer) SendeAnWirt(Besitzer, kSeitenzweigZeigen, 0, 0);
}

bool CGeraeteSeite::UebernehmeAufteilung() {
  CDlgSplittRohr* s = aufteilung_;
  if (!s || !aufgeteilt_) return false;
  s->SeiteUebernehmen();
  const int ort = Ort();
  CRohr* vor = AbschnittVor(ort);
  CRohr* nach = AbschnittNach(ort);
  bool kopiert = false;
  // A section after the device that was never entered starts as a copy of
  // the section before it (the place has just split that section). One
  // that was entered keeps what the user entered, also when it is to be
  // checked (status 2 or 3): only lengths, heights and fittings change.
  if (vor && nach && vor->EingabeStatus == 1 && nach->EingabeStatus == 0) {
    const auto belegung = nach->Belegung;
    const auto position = nach->Position;
    *nach = *vor;
    nach->Belegung = belegung;
    nach->Position = position;
    kopiert = true;
  }
  const auto schreibe = [](CRohr& r, double l, double h, const CZeta& z, bool neu) {
    if (!neu && r.Laenge.Wert == l && r.WirksameHoehe.Wert == h && r.Formstuecke == z) return false;
    r.Laenge.Wert = l;
    r.WirksameHoehe.Wert = h;
    r.Formstuecke = z;
    r.WertGeaendert(&r.Laenge);
    r.WertGeaendert(&r.WirksameHoehe);
    std::string meldungen;
    r.EingabeStatus = r.PruefeAlleGrenzen(meldungen, nullptr) != 0 ? 2 : 1;
    return true;
  };
  bool geaendert = kopiert;
  if (vor && schreibe(*vor, s->L1.Wert, s->H1.Wert, s->Vorher, false)) geaendert = true;
  if (nach && schreibe(*nach, s->L2.Wert, s->H2.Wert, s->Nachher, kopiert)) geaendert = true;
  return geaendert;
}

}  // namespace zv::dlg
