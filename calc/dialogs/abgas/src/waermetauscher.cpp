/*
 * Builds and runs the input page of a heat exchanger, working on a copy that the page owns. The
 * constructor lays out the controls, OnInitDialog binds the copy's values to them, and
 * DatenAustausch moves the list choices both ways. The handlers for shape and transition store
 * first, rebind the shared edits to the values that now apply and load again, while a new place is
 * handed on to the split page. Closing stores both pages, sets the input status and computes the
 * nozzle geometry if that status is 1.
 */
#include "calc/dialogs/abgas/waermetauscher.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "calc/dialogs/basis/custcombo.h"
#include "calc/dialogs/basis/zvndialog.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/devices/umfeld.h"
#include "calc/physics/devices/wtauscher.h"
#include "kwxlib/ui/controls.h"

namespace zv::dlg {

namespace {

// Indexed by the place code; code 0 means no place and has an empty text.
const char* const kOrte[3] = {"", "Im Verbindungsstück", "Im senkr. Abschnitt Abgasablage"};
// The index is the value stored in a nozzle's Form, so the order must not change.
const char* const kFormen[4] = {"rund", "quadratisch", "rechteckig", "oval"};
// The transitions with their pictures.
const char* const kUebergaenge[4] = {"Übergang scharfkantig;@453", "Übergang konisch;@424", "manuelle Eingabe;@425",
                                     "nicht berücksichtigen;@409"};

// The exchanger's own plant goes before the current document; with neither the place is 0.
int GespeicherterOrt(const CWTauscher& w) {
  if (w.Aufbau) return w.Aufbau->WaermetauscherOrt();
  const CZorvaneDoc* doc = CZorvaneDoc::Aktuell();
  return doc ? doc->Aufbau.WaermetauscherOrt() : 0;
}

QString U(const char* t) { return QString::fromUtf8(t); }

}  // namespace

const char* CDlgWTauscher::OrtText(int code) { return code >= 1 && code <= 2 ? kOrte[code] : ""; }

// The base and tauscher_ take the bare pointer before ownership moves to the page in the body. It
// stays valid because the move does not relocate the object.
CDlgWTauscher::CDlgWTauscher(std::unique_ptr<CWTauscher> kopie)
    : CGeraeteSeite(428, kopie.get(), 57, 58, GespeicherterOrt(*kopie)), tauscher_(kopie.get()) {
  UebernimmKopie(std::move(kopie));
  HilfeId = 202;
  auto* haupt = new QVBoxLayout(this);

  auto* kenn = NeueGruppe(1310, "Kennwerte");
  auto* rk = new QGridLayout(kenn);
  rk->addWidget(NeuesLabel(0, "&Hersteller", kenn), 0, 0);
  rk->addWidget(NeuesEdit(1571, kenn), 0, 1, 1, 3);
  rk->addWidget(NeuesLabel(0, "T&yp", kenn), 1, 0);
  rk->addWidget(NeuesEdit(1109, kenn), 1, 1, 1, 3);
  rk->addWidget(NeuesLabel(0, "&Baujahr", kenn), 2, 0);
  rk->addWidget(NeuesEdit(1110, kenn), 2, 1);
  // These headings stand over columns 1 and 2 of the three rows below; column 3 holds the unit.
  rk->addWidget(NeuesLabel(0, "Volllast", kenn), 3, 1);
  rk->addWidget(NeuesLabel(0, "Teillast", kenn), 3, 2);
  rk->addWidget(NeuesLabel(0, "Austritts&temperatur", kenn), 4, 0);
  rk->addWidget(NeuesEdit(1572, kenn), 4, 1);
  rk->addWidget(NeuesEdit(1036, kenn), 4, 2);
  rk->addWidget(NeueEinheit(1573, kenn), 4, 3);
  rk->addWidget(NeuesLabel(0, "&Förderdruck", kenn), 5, 0);
  rk->addWidget(NeuesEdit(1038, kenn), 5, 1);
  rk->addWidget(NeuesEdit(1039, kenn), 5, 2);
  rk->addWidget(NeueEinheit(1042, kenn), 5, 3);
  rk->addWidget(NeuesLabel(0, "Volumenstrom", kenn), 6, 0);
  rk->addWidget(NeuesEdit(1043, kenn), 6, 1);
  rk->addWidget(NeuesEdit(1044, kenn), 6, 2);
  rk->addWidget(NeueEinheit(1046, kenn), 6, 3);
  haupt->addWidget(kenn);

  auto* stutzen = new QHBoxLayout;
  // Builds the group of one nozzle. The ids of the labels, edits and unit are passed in because
  // ZeigeForm later renames or hides them by shape.
  auto nocke = [&](int gruppe, const char* titel, int form, int l1, int e1, int l2, int e2, int einheit) {
    auto* g = NeueGruppe(gruppe, U(titel));
    auto* r = new QGridLayout(g);
    r->addWidget(NeuesLabel(0, "Form", g), 0, 0);
    r->addWidget(NeueCombo(form, g), 0, 1, 1, 2);
    r->addWidget(NeuesLabel(l1, "&Durchmesser", g), 1, 0);
    r->addWidget(NeuesEdit(e1, g), 1, 1);
    r->addWidget(NeuesLabel(0, "m", g), 1, 2);
    r->addWidget(NeuesLabel(l2, "lichte Weite &2", g), 2, 0);
    r->addWidget(NeuesEdit(e2, g), 2, 1);
    r->addWidget(NeuesLabel(einheit, "m", g), 2, 2);
    stutzen->addWidget(g);
  };
  nocke(1311, "Stutzen &Eintritt", 1574, 1575, 1047, 1577, 1048, 1050);
  nocke(1312, "Stutzen &Austritt", 122, 1576, 1051, 128, 1052, 1054);
  haupt->addLayout(stutzen);

  auto* unten = new QHBoxLayout;
  auto* ue = NeueGruppe(1454, "Über&gang am Abschnittseintritt");
  auto* ru = new QGridLayout(ue);
  auto* uebergang = new CCustComboBox(ue);
  kwxui::SetzeId(uebergang, 1157);
  uebergang->Zeilenhoehe = 20;
  uebergang->setMinimumWidth(220);
  ru->addWidget(uebergang, 0, 0, 1, 3);
  ru->addWidget(NeuesLabel(1578, "Winkel ", ue), 1, 0);
  ru->addWidget(NeuesEdit(1104, ue), 1, 1);
  ru->addWidget(NeuesLabel(1579, QString::fromUtf8("°"), ue), 1, 2);
  unten->addWidget(ue);
  auto* ort = NeueGruppe(1519, "Einbauort");
  auto* ro = new QHBoxLayout(ort);
  auto* orte = NeueCombo(1217, ort);
  orte->setMinimumWidth(260);
  ro->addWidget(orte);
  unten->addWidget(ort);
  haupt->addLayout(unten);
  haupt->addStretch();
  resize(720, 420);
  for (int id : {1310, 1311, 1312, 1454, 1519}) SetBlauerText(id);

  // The signal activated comes from a choice by the user and not from setCurrentIndex, so loading
  // the page does not set off these handlers.
  connect(Element<CMyComboBox>(this, 1574), qOverload<int>(&QComboBox::activated), this, [this] { OnForm(true); });
  connect(Element<CMyComboBox>(this, 122), qOverload<int>(&QComboBox::activated), this, [this] { OnForm(false); });
  connect(uebergang, qOverload<int>(&QComboBox::activated), this, [this] { OnUebergang(); });
  connect(orte, qOverload<int>(&QComboBox::activated), this, [this] { OnOrt(); });
}

// The order matters: bind the values, fill the lists, load, then let the handlers fit the controls
// to the stored choices. While init_ is set, OnUebergang leaves the stored zeta as it is.
void CDlgWTauscher::OnInitDialog() {
  init_ = true;
  CZvnDialog::OnInitDialog();
  CWTauscher& w = *tauscher_;
  for (CWerte* t : std::initializer_list<CWerte*>{&w.Hersteller, &w.Typ, &w.Baujahr}) {
    Element<CParsedEdit>(this, t->ControlId)->SubclassWert(t, this);
    WertAnmelden(t);
  }
  for (CWDouble* v : {&w.TVoll, &w.TTeil, &w.PVoll, &w.PTeil, &w.VVoll, &w.VTeil}) {
    Element<CParsedEdit>(this, v->ControlId)->SubclassWert(v, this);
    WertAnmelden(v);
  }
  // The two volume flows are shown but cannot be typed in.
  for (int id : {1043, 1044}) Element<CParsedEdit>(this, id)->SetzeNurLesen(true);
  // The nozzle edits: the diameter's value first, the shape rebinds them.
  Element<CParsedEdit>(this, 1047)->SubclassWert(&w.Eintritt.Durchmesser, this);
  Element<CParsedEdit>(this, 1048)->SubclassWert(&w.Eintritt.Weite2, this);
  Element<CParsedEdit>(this, 1051)->SubclassWert(&w.Austritt.Durchmesser, this);
  Element<CParsedEdit>(this, 1052)->SubclassWert(&w.Austritt.Weite2, this);
  // One edit serves the transition's angle and zeta: the zeta takes the
  // angle's control id while the page edits it.
  w.Zeta.EintrittZeta.ControlId = 1104;
  Element<CParsedEdit>(this, 1104)->SubclassWert(&w.Zeta.EintrittWinkel, this);
  for (int id : {1574, 122}) {
    auto* c = Element<CMyComboBox>(this, id);
    c->clear();
    // The list index is what gets stored, so translated texts must come in the order of kFormen.
    if (SprachKennzeichen().empty())
      for (const char* f : kFormen) c->addItem(f);
    else
      FuelleListeAusTexten(id, 196, 199);
  }
  auto* uebergang = Element<CCustComboBox>(this, 1157);
  uebergang->clear();
  for (const char* t : kUebergaenge) uebergang->NeuerEintrag(t);
  const CZorvaneDoc* doc = CZorvaneDoc::Aktuell();
  auto* orte = Element<CMyComboBox>(this, 1217);
  orte->clear();
  // The connecting piece is offered unless the document reports -1 for it. The code travels as
  // item data because the index shifts: without the first entry, index 0 stands for code 2.
  if (!doc || doc->Aufbau.AbsVerb() != -1) orte->addItem(U(kOrte[1]), 1);
  orte->addItem(U(kOrte[2]), 2);
  // Must precede the handlers below: they begin by storing, and a freshly filled list stands at
  // index 0, which would overwrite the copy's shapes and transition.
  Laden();
  if (w.MitTeillast == 0)
    for (int id : {1036, 1039, 1044}) Aktiviere(id, false);
  OnUebergang();
  OnForm(true);
  OnForm(false);
  init_ = false;
  Laden();
  // Put off until the event loop runs, so that the split page, which is attached separately
  // through SetzeAufteilung, can be in place by then.
  QTimer::singleShot(0, this, [this] { OnOrt(); });
}

// Carries just the four lists. A list without a selection has index -1 and leaves the stored value
// alone when saving.
bool CDlgWTauscher::DatenAustausch(bool speichern) {
  CWTauscher& w = *tauscher_;
  auto* ein = Element<CMyComboBox>(this, 1574);
  auto* aus = Element<CMyComboBox>(this, 122);
  auto* ueb = Element<CMyComboBox>(this, 1157);
  auto* orte = Element<CMyComboBox>(this, 1217);
  if (speichern) {
    if (ein->currentIndex() >= 0) w.Eintritt.Form.Wert = static_cast<std::int16_t>(ein->currentIndex());
    if (aus->currentIndex() >= 0) w.Austritt.Form.Wert = static_cast<std::int16_t>(aus->currentIndex());
    if (ueb->currentIndex() >= 0) w.Zeta.EintrittArt.Wert = static_cast<std::int16_t>(ueb->currentIndex());
    if (orte->currentIndex() >= 0) auswahl_ = orte->currentData().toInt();
  } else {
    // A stored value outside the list is shown as the nearest entry, for example 7 as 3.
    ein->setCurrentIndex(std::clamp<int>(w.Eintritt.Form.Wert, 0, 3));
    aus->setCurrentIndex(std::clamp<int>(w.Austritt.Form.Wert, 0, 3));
    ueb->setCurrentIndex(std::clamp<int>(w.Zeta.EintrittArt.Wert, 0, 3));
    // A place that is not on offer, such as 0, gives index -1 and leaves the list without a
    // selection.
    orte->setCurrentIndex(orte->findData(auswahl_));
    // The unit of the nozzle dimensions beside the second width.
    const QString m = QString::fromStdString(w.Eintritt.Durchmesser.GetEinheitName());
    for (int id : {1050, 1054}) SetzeText(id, m);
  }
  return true;
}

// The first edit is shared by the diameter and the first width. The values the shape does not use
// are taken off the dialog's registration, and SetWert points the edit at the one in use.
void CDlgWTauscher::ZeigeForm(CWTStutzen& s, int edit1, int edit2, int label1, int label2, int einheit2) {
  auto* e = Element<CParsedEdit>(this, edit1);
  const int form = s.Form.Wert;
  // Round and square keep their one dimension in the diameter's field,
  // which the exchanger's cross section reads for both.
  if (form <= 1) {
    SetzeText(label1, form == 0 ? "&Durchmesser" : "lichte We&ite");
    for (int id : {label2, edit2, einheit2}) Zeige(id, false);
    WertAbmelden(&s.Weite1);
    WertAbmelden(&s.Weite2);
    WertAnmelden(&s.Durchmesser);
    e->SetWert(&s.Durchmesser);
  } else {
    SetzeText(label1, "lichte Weite &1");
    SetzeText(label2, "lichte Weite &2");
    for (int id : {label2, edit2, einheit2}) Zeige(id, true);
    WertAbmelden(&s.Durchmesser);
    WertAnmelden(&s.Weite1);
    WertAnmelden(&s.Weite2);
    e->SetWert(&s.Weite1);
  }
}

// Storing first puts the typed number into the value bound so far and the new list index into
// Form, which ZeigeForm then reads. Changing from round to rectangular thus keeps the diameter and
// brings up Weite1.
void CDlgWTauscher::OnForm(bool eintritt) {
  Speichern();
  CWTauscher& w = *tauscher_;
  if (eintritt)
    ZeigeForm(w.Eintritt, 1047, 1048, 1575, 1577, 1050);
  else
    ZeigeForm(w.Austritt, 1051, 1052, 1576, 128, 1054);
  Laden();
}

void CDlgWTauscher::OnUebergang() {
  Speichern();
  CZeta& z = tauscher_->Zeta;
  // No selection counts as entry 0, the sharp-edged transition.
  const int i = std::max(0, Element<CMyComboBox>(this, 1157)->currentIndex());
  z.EintrittArt.Wert = static_cast<std::int16_t>(i);
  auto* e = Element<CParsedEdit>(this, 1104);
  // These kinds need no number, so the edit disappears and neither value stays registered.
  if (i == 0 || i == 3) {
    for (int id : {1578, 1579, 1104}) Zeige(id, false);
    WertAbmelden(&z.EintrittWinkel);
    WertAbmelden(&z.EintrittZeta);
  } else if (i == 1) {
    SetzeText(1578, "Winkel ");
    for (int id : {1578, 1579, 1104}) Zeige(id, true);
    WertAbmelden(&z.EintrittZeta);
    WertAnmelden(&z.EintrittWinkel);
    e->SetWert(&z.EintrittWinkel);
  } else {
    SetzeText(1578, "Zeta");
    Zeige(1578, true);
    Zeige(1104, true);
    // The degree sign belongs to the angle; zeta has no unit.
    Zeige(1579, false);
    WertAbmelden(&z.EintrittWinkel);
    WertAnmelden(&z.EintrittZeta);
    e->SetWert(&z.EintrittZeta);
  }
  // After a choice by the user, kinds other than manual entry discard a typed zeta. On opening the
  // page this is skipped, so a stored value and its status survive.
  if (!init_) {
    if (i == 2) {
      z.EintrittZeta.Status = 0;
    } else {
      z.EintrittZeta.Wert = 0.0;
      z.EintrittZeta.Status = 3;
    }
  }
  Laden();
}

void CDlgWTauscher::OnOrt() {
  Speichern();
  auto* orte = Element<CMyComboBox>(this, 1217);
  // With no place chosen the split page is not loaded and auswahl_ stays as it was.
  if (orte->currentIndex() < 0) return;
  auswahl_ = orte->currentData().toInt();
  LadeAufteilung();
}

// If the exchange of values fails, the page stays open. The split page takes over its entries
// before the values are checked.
void CDlgWTauscher::DialogSchliessen() {
  if (!WerteAustauschen(true)) return;
  if (CDlgSplittRohr* s = Aufteilung()) s->SeiteUebernehmen();
  CWTauscher& w = *tauscher_;
  int status = PruefeWerte();
  // A status of 2 in the zeta part overrides the result of PruefeWerte, and the nozzle geometry is
  // then not computed.
  if (w.Zeta.EingabeStatus == 2) status = 2;
  w.EingabeStatus = status;
  if (status == 1) {
    w.Eintritt.BerechneGeometrie();
    w.Austritt.BerechneGeometrie();
  }
  CZvnDialog::DialogSchliessen();
}

}  // namespace zv::dlg
