/*
 * Builds and runs the geometry page of a flue gas section: length and height, shapes and
 * dimensions of inner pipe and shaft, the split of the outer surface into zones and, on the
 * chimney variant, an offset. Edit fields are bound to values of the CRohr, and one field can
 * change its value with the shape or unit in use. Most handlers therefore call Speichern, change
 * the section, then call Laden to show it. ZeigeForm itself stores first, so a shape set in code
 * must be loaded before it runs. The variant extends the base page's initialisation and exchange,
 * and gets its offset from ErmittleVersatz.
 */
#include "calc/dialogs/abgas/geometrie.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "calc/dialogs/abgas/bilder.h"
#include "calc/dialogs/abgas/querschnittdialoge.h"
#include "calc/dialogs/abgas/versatz.h"
#include "calc/physics/components/anlage.h"
#include "calc/physics/components/querschnitte.h"
#include "calc/physics/components/rohr.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/vorlesen.h"
#include "platform/text/cformat.h"

namespace zv::dlg {

namespace {
// The position is the shape code tested throughout: 0 needs a diameter, 1 a single side, 2 and 3
// two sides.
const char* const kFormen[] = {"rund", "quadratisch", "rechteckig", "oval"};

QGridLayout* Raster(QGroupBox* g) {
  auto* r = new QGridLayout(g);
  r->setHorizontalSpacing(6);
  r->setVerticalSpacing(3);
  return r;
}

// Fills one grid row from the left; a null widget leaves its column empty.
void Zeile(QGridLayout* r, int z, QWidget* a, QWidget* b, QWidget* c = nullptr, QWidget* d = nullptr) {
  if (a) r->addWidget(a, z, 0);
  if (b) r->addWidget(b, z, 1);
  if (c) r->addWidget(c, z, 2);
  if (d) r->addWidget(d, z, 3);
}
}  // namespace

// Without a separate copy the section itself is handed to the base class as its own copy. Template
// 506 is what marks the page as the chimney variant and selects its other pair of pictures.
CDlgGeomet::CDlgGeomet(QWidget* parent, CRohr* rohr, CModul* kopie, int vorlage)
    : CAbgasSeite(vorlage, parent, rohr, kopie ? kopie : rohr), rohr_(rohr), schornstein_(vorlage == 506) {
  HilfeId = 167;
  if (schornstein_) {
    bildOben_ = 52;
    bildUnten_ = 53;
  }
  auto* haupt = new QHBoxLayout(this);
  auto* links = new QVBoxLayout;
  auto* geo = NeueGruppe(1310, "Geometrie");
  auto* geoL = new QVBoxLayout(geo);
  auto* hl = NeueGruppe(1454, "Höhe/Länge", geo);
  auto* r = Raster(hl);
  Zeile(r, 0, NeuesLabel(0, "Gestreckte &Länge (L)", hl), NeuesEdit(1036, hl), NeueEinheit(1192, hl));
  Zeile(r, 1, NeuesLabel(0, "Wirksame &Höhe (H)", hl), NeuesEdit(1037, hl), NeueEinheit(1191, hl));
  Zeile(r, 2, NeuesLabel(1291, "- üb.&Schacht", hl), NeuesEdit(1047, hl), NeueEinheit(1203, hl));
  Zeile(r, 3, NeuesLabel(1085, "Aufbauhöhe", hl), NeuesEdit(1038, hl), NeueEinheit(1652, hl));
  Zeile(r, 4, NeuesLabel(1080, "Mantelfläche - &Freien (1)", hl), NeuesEdit(1045, hl), NeueEinheit(1193, hl));
  Zeile(r, 5, NeuesLabel(0, "- &Kaltbereich (2)", hl), NeuesEdit(1043, hl), NeueEinheit(1194, hl));
  Zeile(r, 6, NeuesLabel(0, "- Wa&rmbereich (3)", hl), NeuesEdit(4712, hl), NeueEinheit(1647, hl));
  Zeile(r, 7, NeuesLabel(1083, "- belüfteter Aufstellraum (4)", hl), NeuesEdit(1716, hl), NeueEinheit(1717, hl));
  geoL->addWidget(hl);

  auto* querschnitte = new QHBoxLayout;
  auto* schacht = NeueGruppe(1311, "Schacht", geo);
  auto* rs = Raster(schacht);
  rs->addWidget(NeuesLabel(1654, "Form", schacht), 0, 0);
  rs->addWidget(NeueCombo(1074, schacht), 0, 1, 1, 2);
  Zeile(rs, 1, NeuesLabel(1081, "&Durchmesser", schacht), NeuesEdit(1051, schacht), NeueEinheit(1184, schacht));
  Zeile(rs, 2, NeuesLabel(1082, "lichte Weite 2", schacht), NeuesEdit(1046, schacht), NeueEinheit(1253, schacht));
  auto* spinS = new QPushButton("▲▼", schacht);
  kwxui::SetzeId(spinS, 2202);
  spinS->setMaximumWidth(28);
  rs->addWidget(spinS, 1, 3);
  auto* rohrG = NeueGruppe(1312, "Einsatzrohr", geo);
  auto* re = Raster(rohrG);
  re->addWidget(NeuesLabel(1655, "Form", rohrG), 0, 0);
  re->addWidget(NeueCombo(1073, rohrG), 0, 1, 1, 2);
  Zeile(re, 1, NeuesLabel(1078, "&Durchmesser", rohrG), NeuesEdit(1039, rohrG), NeueEinheit(1189, rohrG));
  Zeile(re, 2, NeuesLabel(1079, "lichte Weite 2", rohrG), NeuesEdit(1186, rohrG), NeueEinheit(1190, rohrG));
  auto* spin = new QPushButton("▲▼", rohrG);
  kwxui::SetzeId(spin, 2201);
  spin->setMaximumWidth(28);
  re->addWidget(spin, 1, 3);
  // The arrows step the first dimension to the next size.
  kwxui::SetzeVorlesename(spinS, QString::fromUtf8("Schacht, nächste Größe"));
  kwxui::SetzeVorlesename(spin, QString::fromUtf8("Einsatzrohr, nächste Größe"));
  querschnitte->addWidget(schacht);
  querschnitte->addWidget(rohrG);
  geoL->addLayout(querschnitte);
  geoL->addWidget(NeueCheckbox(1743, "Schachteingabe aktivieren", geo));
  links->addWidget(geo);
  haupt->addLayout(links, 3);
  auto* bilder = new QVBoxLayout;
  // These labels stay empty and just reserve space in the layout; paintEvent draws the pictures
  // into their rectangles.
  auto* b1 = NeuesLabel(1641, QString());
  auto* b2 = NeuesLabel(1642, QString());
  b1->setMinimumSize(110, 110);
  b2->setMinimumSize(110, 110);
  bilder->addWidget(b1);
  bilder->addWidget(b2);
  bilder->addStretch();
  haupt->addLayout(bilder, 1);
  resize(640, 420);

  for (int id : {1310, 1311, 1312, 1454}) SetBlauerText(id);
  auto* formE = Element<CMyComboBox>(this, 1073);
  auto* formS = Element<CMyComboBox>(this, 1074);
  // Qt emits activated for a choice by the user and not for setCurrentIndex, so filling the lists
  // from the section does not run these handlers.
  connect(formE, qOverload<int>(&QComboBox::activated), this, [this] {
    ZeigeFormEinsatzrohr();
    PruefeFormSystem();
  });
  connect(formS, qOverload<int>(&QComboBox::activated), this, [this] { ZeigeFormSchacht(); });
  connect(Element<QCheckBox>(this, 1743), &QCheckBox::clicked, this, [this](bool an) {
    // Stored before any control is hidden or rebound, so that text already typed reaches the
    // section.
    Speichern();
    ZeigeSchacht(an);
    if (an) ZeigeFormSchacht();
  });
  // The spinner steps the bound first dimension: up on the upper half.
  connect(spin, &QPushButton::clicked, this, [this] {
    // The shape is read at the moment of the click, because the first field holds the diameter for
    // round and the first side for the other shapes.
    CWerte* w = rohr_->QForm.Wert == 0 ? static_cast<CWerte*>(&rohr_->Dh) : &rohr_->SeiteA;
    OnBlaettern(0, w);
  });
  connect(spinS, &QPushButton::clicked, this, [this] {
    CWerte* w = rohr_->QFormS.Wert == 0 ? static_cast<CWerte*>(&rohr_->DhS) : &rohr_->SeiteAS;
    OnBlaettern(0, w);
  });
}

// Binds the fields, fills the shape lists and settles which controls are visible. While init_ is
// set, PruefeFormSystem adapts the shape without asking and BindeMantelflaechen treats the fourth
// zone as present.
void CDlgGeomet::OnInitDialog() {
  init_ = true;
  CZvnDialog::OnInitDialog();
  CRohr& r = *rohr_;
  if (r.Luftfuehrung == 0) {
    // Without an air duct the flue group takes the shaft's place.
    for (int id : {1311, 1654, 1074, 1081, 1051, 2202, 1184, 1082, 1046, 1253}) Zeige(id, false);
    SetzeText(1312, QString());
  }
  // SeiteA and SeiteAS are missing here because they share the first field with Dh and DhS;
  // ZeigeForm switches that field over.
  for (CWerte* w : std::initializer_list<CWerte*>{&r.Laenge, &r.WirksameHoehe, &r.Dh, &r.SeiteB, &r.Prozent1,
                                                 &r.Prozent2, &r.Prozent3, &r.DhS, &r.SeiteBS, &r.LUES,
                                                 &r.Prozent4})
    if (auto* edit = Element<CParsedEdit>(this, w->ControlId)) edit->SubclassWert(w, this);
  // The last zone on display cannot be typed into: this field normally, or that of zone 3 once the
  // fourth zone is hidden further down.
  Element<CParsedEdit>(this, 1716)->SetzeNurLesen(true);
  auto* formE = Element<CMyComboBox>(this, 1073);
  auto* formS = Element<CMyComboBox>(this, 1074);
  formE->SubclassWert(&r.QForm, this);
  formS->SubclassWert(&r.QFormS, this);
  // The sides are not registered yet. ZeigeForm registers those that the current shape needs and
  // removes the diameter where it does not apply.
  for (CWerte* w : std::initializer_list<CWerte*>{&r.Laenge, &r.WirksameHoehe, &r.Dh, &r.Prozent1, &r.Prozent2,
                                                 &r.Prozent3, &r.Prozent4, &r.DhS, &r.LUES})
    WertAnmelden(w);
  const bool hatBau = schornstein_;
  Zeige(1085, hatBau);
  Zeige(1038, hatBau);
  Zeige(1652, hatBau);
  if (hatBau) {
    Element<CParsedEdit>(this, 1038)->SubclassWert(&r.Gesamthoehe, this);
    WertAnmelden(&r.Gesamthoehe);
  }
  for (int i = 0; i < 4; ++i) {
    formE->addItem(kFormen[i]);
    formS->addItem(kFormen[i]);
  }
  if (!ProfilLeseString("Global", "SprachKZ").empty()) {
    formE->clear();
    formS->clear();
    // The replacement texts must keep the order of kFormen, since the list position is stored as
    // the shape: shape 2 takes string 198.
    for (int id = 196; id <= 199; ++id) {
      formE->AddStringId(id);
      formS->AddStringId(id);
    }
  }
  for (int id : {1291, 1047, 1203}) Zeige(id, false);
  // The lists show the section's shapes before the first exchange stores
  // them back.
  FormenAustauschen(false);
  ZeigeFormEinsatzrohr();
  PruefeFormSystem();
  if (r.Luftfuehrung != 0) {
    ZeigeFormSchacht();
    // The field for the height above the shaft appears on the chimney page alone, and there just
    // for the section with the highest chimney position.
    if (schornstein_ && r.Belegung == Dokument().HoechsteSchornBelegung())
      for (int id : {1291, 1047, 1203}) Zeige(id, true);
  }
  // Any non-zero profile entry becomes 1. With 1 the zones are shown as lengths, with 0 as shares
  // of the surface.
  r.Wert6 = ProfilLeseInt("MantelFl", "Einheit", 0) != 0 ? 1 : 0;
  BindeMantelflaechen();
  if (!Dokument().HatVierteZone(r.Belegung)) {
    for (int id : {1716, 1083, 1717}) Zeige(id, false);
    // BindeMantelflaechen has just registered one of these two, as init_ makes it include the
    // fourth zone. Both are removed, so the unit in use does not matter.
    WertAbmelden(&r.Prozent4);
    WertAbmelden(&r.Laenge4);
    Element<CParsedEdit>(this, 4712)->SetzeNurLesen(true);
  }
  init_ = false;
  Laden();
}

bool CDlgGeomet::DatenAustausch(bool speichern) {
  FormenAustauschen(speichern);
  // The shaft entry switch of a product system has no value of its own:
  // it only shows or hides the shaft group.
  return true;
}

// The shape lists of the inner pipe and the shaft hold the shape as the
// entry's position ("rund", "quadratisch", "rechteckig", "oval"), which
// the generic text exchange of the values cannot map.
void CDlgGeomet::FormenAustauschen(bool speichern) {
  // An empty list is skipped in both directions. On loading, the shape is clamped to the entries
  // present, so 7 in a list of four selects entry 3; on storing, a list without a selection leaves
  // the shape as it was.
  CRohr& r = *rohr_;
  for (auto [id, form] : {std::pair{1073, &r.QForm}, std::pair{1074, &r.QFormS}}) {
    auto* c = Element<CMyComboBox>(this, id);
    if (!c || c->count() == 0) continue;
    if (!speichern) c->setCurrentIndex(std::clamp<int>(form->Wert, 0, c->count() - 1));
    else if (c->currentIndex() >= 0) form->Wert = static_cast<std::int16_t>(c->currentIndex());
  }
}

// Runs on each showing of the page, not once like OnInitDialog, so the proposed diameter and the
// visibility of the shaft follow changes made to the section in the meantime.
void CDlgGeomet::showEvent(QShowEvent* e) {
  CAbgasSeite::showEvent(e);
  CRohr& r = *rohr_;
  // The proposal becomes the nearest nominal width of the product system.
  const SystemQuerschnitte* q = GetSystemQuerschnitte();
  double zweiter = 0.0;
  if (q != nullptr && r.GetSystemNr() > 0) {
    std::vector<CRohr::Nennweite> liste;
    // Each size pairs the pipe's first width with a shaft width; the search returns the pipe width
    // and puts the matching second one into zweiter.
    for (const SystemGroesse& g : q->Groessen(r.GetSystemNr(), r.QForm.Wert)) liste.push_back({g.Weite1, g.W1S});
    if (!liste.empty() && r.DhVorschlag > 0) r.DhVorschlag = r.NaechsteNennweite(r.DhVorschlag, &zweiter, liste);
  }
  // The proposal is adopted for a round pipe whose EingabeStatus is still 0; otherwise the stored
  // dimensions stay.
  if (r.EingabeStatus == 0 && r.QForm.Wert == 0 && r.DhVorschlag > 0) {
    r.Dh.Wert = r.DhVorschlag;
    // zweiter is still 0 when no list was searched, and the shaft then keeps its own shape and
    // diameter.
    if (r.IstProduktSystem() && zweiter > 0) {
      r.QFormS.Wert = 0;
      r.DhS.Wert = zweiter;
    }
    r.WertGeaendert(&r.Dh);
    Laden();
  }
  Zeige(1743, false);
  if (r.IstProduktSystem() && r.Luftfuehrung != 0) {
    Zeige(1743, true);
    // With a product system the shaft stays hidden until its switch is ticked. The return keeps
    // the general case below from showing it again.
    if (!Element<QCheckBox>(this, 1743)->isChecked()) ZeigeSchacht(false);
    return;
  }
  if (r.Luftfuehrung == 0) return;
  ZeigeSchacht(true);
  ZeigeFormSchacht();
}

void CDlgGeomet::ZeigeSchacht(bool an) {
  for (int id : {1311, 1654, 1074, 1081, 1051, 2202, 1184, 1082, 1046, 1253}) Zeige(id, an);
  // The loop above also reveals the second width, so the shape has to be applied afterwards to
  // hide it again for round and square.
  if (an) ZeigeFormSchacht();
}

void CDlgGeomet::ZeigeFormEinsatzrohr() { ZeigeForm(false); }
void CDlgGeomet::ZeigeFormSchacht() { ZeigeForm(true); }

// Serves pipe and shaft alike through parallel sets of control ids and values. The first field is
// rebound to the diameter or the first side, and values the shape does not use are deregistered so
// that they take no part in the exchange.
void CDlgGeomet::ZeigeForm(bool schacht) {
  // Has to come before the shape is read, because the user's choice is still in the list at this
  // point. It also saves the fields while they are bound to their old values.
  Speichern();
  CRohr& r = *rohr_;
  const int form = schacht ? r.QFormS.Wert : r.QForm.Wert;
  const int l1 = schacht ? 1081 : 1078, e1 = schacht ? 1051 : 1039, sp = schacht ? 2202 : 2201;
  const int l2 = schacht ? 1082 : 1079, e2 = schacht ? 1046 : 1186, u2 = schacht ? 1253 : 1190;
  CWDouble& d = schacht ? r.DhS : r.Dh;
  CWDouble& a = schacht ? r.SeiteAS : r.SeiteA;
  CWDouble& b = schacht ? r.SeiteBS : r.SeiteB;
  if (schacht && !kwxui::GetDlgItem(this, 1311)->isVisible() && r.Luftfuehrung == 0) return;
  Zeige(l1, true);
  Zeige(e1, true);
  auto* edit = Element<CParsedEdit>(this, e1);
  // Round: one field with the diameter, and both sides deregistered.
  if (form == 0) {
    SetzeText(l1, "&Durchmesser");
    Zeige(sp, true);
    for (int id : {l2, e2, u2}) Zeige(id, false);
    WertAbmelden(&a);
    WertAbmelden(&b);
    WertAnmelden(&d);
    edit->SetWert(&d);
  } else if (form == 1) {
    SetzeText(l1, "lichte We&ite");
    for (int id : {l2, e2, u2}) Zeige(id, false);
    Zeige(sp, true);
    WertAbmelden(&b);
    WertAbmelden(&d);
    WertAnmelden(&a);
    edit->SetWert(&a);
  } else {
    SetzeText(l1, "lichte Weite &1");
    SetzeText(l2, "lichte Weite &2");
    for (int id : {l2, e2, u2, sp}) Zeige(id, true);
    WertAbmelden(&d);
    WertAnmelden(&b);
    WertAnmelden(&a);
    edit->SetWert(&a);
    Element<CParsedEdit>(this, e2)->SetWert(&b);
  }
  // The rebound fields still need the text of their new values.
  Laden();
}

// Compares the pipe's shape with those the product system offers. Without a system or its size
// tables there is nothing to check.
void CDlgGeomet::PruefeFormSystem() {
  CRohr& r = *rohr_;
  const int system = r.GetSystemNr();
  const SystemQuerschnitte* q = GetSystemQuerschnitte();
  if (system <= 0 || q == nullptr) return;
  int gefunden = -1;
  for (int form = 0; form < 4; ++form) {
    if (q->Groessen(system, form).empty()) continue;
    // Ends on the current shape if it has sizes, otherwise on the last one that does. With sizes
    // for 0 and 2 and current shape 1, it passes 0 and ends on 2.
    gefunden = form;
    if (form == r.QForm.Wert) break;
  }
  // Covers both a system without any sizes and a shape that already fits.
  if (gefunden < 0 || gefunden == r.QForm.Wert) return;
  if (!init_) {
    // Remembered because the message box and the rebuilding of the fields can move the focus; it
    // is restored if the widget still belongs to this page.
    QWidget* fokus = focusWidget();
    const auto antwort = kwx::messages().messageBox(
        "Die gewählte Querschnittsform paßt nicht zu dem gewählten Schornsteinsystem.\nSoll die "
        "Querschnittsform angepaßt werden ?",
        "", kwx::Buttons::YesNo, kwx::Icon::Question);
    if (antwort == kwx::Answer::Yes) {
      r.QForm.Wert = static_cast<std::int16_t>(gefunden);
      // The list must show the new shape before ZeigeFormEinsatzrohr stores the page, or the old
      // selection would overwrite it.
      Laden();
      ZeigeFormEinsatzrohr();
      // The repeated check ends at once, because the new shape has sizes and is now the current
      // one.
      PruefeFormSystem();
    }
    if (fokus && isAncestorOf(fokus)) fokus->setFocus();
  } else if (r.EingabeStatus == 0) {
    Speichern();
    r.QForm.Wert = static_cast<std::int16_t>(gefunden);
    Laden();
    ZeigeFormEinsatzrohr();
  }
}

// Switches the zone fields between surface shares and lengths according to Wert6. For each zone
// the value in the other unit is deregistered first, so one unit at a time is exchanged.
void CDlgGeomet::BindeMantelflaechen() {
  CRohr& r = *rohr_;
  CWDouble* laengen[] = {&r.Laenge1, &r.Laenge2, &r.Laenge3, &r.Laenge4};
  CWDouble* anteile[] = {&r.Prozent1, &r.Prozent2, &r.Prozent3, &r.Prozent4};
  const bool inLaengen = r.Wert6 != 0;
  SetzeText(1080, inLaengen ? "gestr.Länge - &Freien (1)" : "Mantelfläche - &Freien (1)");
  // isVisibleTo looks at the field's state relative to the page, so the answer is right even while
  // the page itself is not on screen.
  const bool vierte = kwxui::GetDlgItem(this, 1716)->isVisibleTo(this) || init_;
  for (int i = 0; i < 4; ++i) {
    CWDouble* an = inLaengen ? laengen[i] : anteile[i];
    CWDouble* ab = inLaengen ? anteile[i] : laengen[i];
    WertAbmelden(ab);
    if (i < 3 || vierte) WertAnmelden(an);
    if (auto* e = Element<CParsedEdit>(this, an->ControlId)) e->SetWert(an);
  }
}

// Toggles the unit when the change comes from one of the first three zones. For example, Prozent2
// sets Wert6 to 1 and all zones turn to lengths, while Laenge2 sets it back to 0. Any other value
// returns 0 as not handled.
int CDlgGeomet::OnEingabeGewechselt(int, CWerte* wert) {
  CRohr& r = *rohr_;
  Speichern();
  CWDouble* laengen[] = {&r.Laenge1, &r.Laenge2, &r.Laenge3};
  CWDouble* anteile[] = {&r.Prozent1, &r.Prozent2, &r.Prozent3};
  for (int i = 0; i < 3; ++i) {
    if (wert != anteile[i] && wert != laengen[i]) continue;
    const bool zuLaengen = wert == anteile[i];
    r.Wert6 = zuLaengen ? 1 : 0;
    // Kept in the profile so that OnInitDialog starts with the same unit next time.
    ProfilSchreibeString("MantelFl", "Einheit", std::to_string(r.Wert6));
    r.WertGeaendert(wert);
    BindeMantelflaechen();
    Laden();
    return 1;
  }
  return 0;
}

// Moves a pipe or shaft dimension to a neighbouring size, starting from what was typed, which is
// why the fields are stored first. Returns 1 if the value was one of the four first dimensions.
int CDlgGeomet::OnBlaettern(int richtung, CWerte* wert) {
  CRohr& r = *rohr_;
  Speichern();
  int erledigt = 0;
  if (wert == &r.Dh || wert == &r.SeiteA) {
    if (r.IstProduktSystem()) {
      r.NaechsterQuerschnitt(richtung);
    } else {
      double dh = r.Dh.Wert, a = r.SeiteA.Wert, b = r.SeiteB.Wert;
      // The second side is passed before the first, unlike the order of the assignments below. The
      // last argument is false for the pipe and true for the shaft.
      r.SucheQuerschnitt(richtung, r.QForm.Wert, &dh, &b, &a, false);
      r.Dh.Wert = dh;
      r.SeiteA.Wert = a;
      r.SeiteB.Wert = b;
    }
    r.WertGeaendert(wert);
    erledigt = 1;
  } else if (wert == &r.DhS || wert == &r.SeiteAS) {
    double dh = r.DhS.Wert, a = r.SeiteAS.Wert, b = r.SeiteBS.Wert;
    r.SucheQuerschnitt(richtung, r.QFormS.Wert, &dh, &b, &a, true);
    r.DhS.Wert = dh;
    r.SeiteAS.Wert = a;
    r.SeiteBS.Wert = b;
    erledigt = 1;
  }
  Laden();
  return erledigt;
}

// Only the first dimension of pipe or shaft opens the selection; for the second side the answer is
// 0, not handled.
int CDlgGeomet::OnAuswahl(CWerte* wert) {
  CRohr& r = *rohr_;
  const bool rohr = wert == &r.Dh || wert == &r.SeiteA;
  const bool schacht = wert == &r.DhS || wert == &r.SeiteAS;
  if (!rohr && !schacht) return 0;
  Speichern();
  WaehleInnenmass(schacht);
  return 1;
}

// Lets the user pick an inner dimension from a table and, with a product system, brings the other
// part into line. Cancelling changes nothing in the section.
void CDlgGeomet::WaehleInnenmass(bool schacht) {
  CRohr& r = *rohr_;
  CDlgInnenAus dlg(this);
  dlg.Form = schacht ? r.QFormS.Wert : r.QForm.Wert;
  dlg.Schacht = schacht;
  const int system = schacht ? r.GetSystemNrS() : r.GetSystemNr();
  dlg.System = system > 0 ? system : 0;
  if (dlg.exec() != QDialog::Accepted) return;
  CWDouble& d = schacht ? r.DhS : r.Dh;
  CWDouble& a = schacht ? r.SeiteAS : r.SeiteA;
  CWDouble& b = schacht ? r.SeiteBS : r.SeiteB;
  // Round fills the diameter, square the first side, and the other shapes both sides; dimensions
  // the shape does not use keep their numbers.
  if (dlg.Form == 0) d.Wert = dlg.Erste;
  else if (dlg.Form == 1) a.Wert = dlg.Erste;
  else {
    a.Wert = dlg.Erste;
    b.Wert = dlg.Zweite;
  }
  d.Status = a.Status = b.Status = 0;
  // The dialog reports that the tables themselves were changed, so they are loaded anew before the
  // section goes on working with them.
  if (dlg.Geaendert) CRohr::LadeInnentabellen();
  if (!schacht) r.WertGeaendert(dlg.Form == 0 ? static_cast<CWerte*>(&d) : &a);
  Laden();
  // Pipe and shaft depend on each other in a product system: choosing the pipe may change the
  // shaft, and choosing the shaft may change the pipe. Laden comes first each time because
  // ZeigeForm stores the page before it reads the shape.
  if (!schacht && r.IstProduktSystem() && r.LeseSystemQuerschnitt()) {
    Laden();
    ZeigeFormSchacht();
  } else if (schacht && r.IstProduktSystem() && r.LeseSystemDaten()) {
    Laden();
    ZeigeFormEinsatzrohr();
    PruefeFormSystem();
  }
}

int CDlgGeomet::OnVoreinstellung(CWerte* wert) {
  CRohr& r = *rohr_;
  Speichern();
  // The shape is saved as its number under the section's own profile heading. The base class is
  // called for every value, the shapes included.
  if (wert == &r.QForm) ProfilSchreibeString(r.GetSektion(), "QFORM", std::to_string(r.QForm.Wert));
  else if (wert == &r.QFormS) ProfilSchreibeString(r.GetSektion(), "QFORM_S", std::to_string(r.QFormS.Wert));
  return CAbgasSeite::OnVoreinstellung(wert);
}

void CDlgGeomet::paintEvent(QPaintEvent* e) {
  CAbgasSeite::paintEvent(e);
  QPainter p(this);
  ZeichneBild(p, this, 1641, bildOben_);
  ZeichneBild(p, this, 1642, bildUnten_);
}

// ---- Chimney page ----

CDlgGeomet_V::CDlgGeomet_V(QWidget* parent, CRohr* rohr, CModul* kopie) : CDlgGeomet(parent, rohr, kopie, 506) {
  auto* v = NeueGruppe(1480, "Versatz");
  auto* r = new QGridLayout(v);
  r->addWidget(NeuerRadio(1693, "kein Versatz", v), 0, 0, 1, 2);
  r->addWidget(NeuerRadio(1694, "Versatz, Höhe vorgegeben", v), 1, 0, 1, 2);
  r->addWidget(NeuerRadio(1695, "Versatz, Länge vorgegeben", v), 2, 0, 1, 2);
  const char* texte[] = {"Winkel (Alpha)", "v", "l", "h"};
  const int boxen[] = {1507, 1508, 1509, 1510};
  const int edits[] = {1218, 1219, 1220, 1221};
  for (int i = 0; i < 4; ++i) {
    r->addWidget(NeueCheckbox(boxen[i], texte[i], v), 3 + i, 0);
    r->addWidget(NeuesEdit(edits[i], v), 3 + i, 1);
    connect(Element<QCheckBox>(this, boxen[i]), &QCheckBox::clicked, this, [this, i] { OnSchalter(i); });
  }
  auto* ermitteln = new QPushButton("&Ermitteln", v);
  kwxui::SetzeId(ermitteln, 1614);
  r->addWidget(ermitteln, 7, 0);
  auto* hinweis = new QPushButton("?", v);
  kwxui::SetzeId(hinweis, 1744);
  hinweis->setMaximumWidth(28);
  r->addWidget(hinweis, 7, 1, Qt::AlignRight);
  // Takes the first entry of the page's layout, the left column, so that the offset group sits
  // below the geometry. This relies on the base constructor adding that column before the
  // pictures.
  qobject_cast<QBoxLayout*>(layout()->itemAt(0)->layout())->addWidget(v);
  SetBlauerText(1480);
  for (int id : {1693, 1694, 1695})
    connect(Element<QRadioButton>(this, id), &QRadioButton::clicked, this, [this] { OnVersatzArt(); });
  connect(ermitteln, &QPushButton::clicked, this, [this] { OnErmitteln(); });
  connect(hinweis, &QPushButton::clicked, this, [this] { OnHinweis(); });
  resize(640, 600);
}

// The base page has to be set up first, since the offset fields are bound and registered on top of
// it.
void CDlgGeomet_V::OnInitDialog() {
  CDlgGeomet::OnInitDialog();
  CRohr& r = *rohr_;
  CWerte* werte[] = {&r.VersatzWinkel, &r.VersatzMass, &r.VersatzLaenge, &r.VersatzHoehe};
  for (CWerte* w : werte) {
    Element<CParsedEdit>(this, w->ControlId)->SubclassWert(w, this);
    WertAnmelden(w);
  }
  Zeige(1744, r.Laenge.Wert != r.WirksameHoehe.Wert);
  // Set before OnVersatzArt runs, so that opening a page without an offset does not look like a
  // switch away from one and trigger EntferneVersatz.
  modus_ = r.VersatzSchalter[0];
  Laden();
  AktiviereVersatzfelder();
  OnVersatzArt();
}

// The offset mode and the four switches live in the section's switch row:
// [0] the mode, [1] alpha, [2] v, [3] l, [4] h.
bool CDlgGeomet_V::DatenAustausch(bool speichern) {
  CRohr& r = *rohr_;
  const int radios[] = {1693, 1694, 1695};
  const int boxen[] = {1507, 1508, 1509, 1510};
  if (speichern) {
    // The position of the radio button is the mode. If none is checked, the stored mode remains.
    for (int m = 0; m < 3; ++m)
      if (Element<QRadioButton>(this, radios[m])->isChecked()) r.VersatzSchalter[0] = m;
    for (int i = 0; i < 4; ++i) r.VersatzSchalter[1 + i] = Element<QCheckBox>(this, boxen[i])->isChecked() ? 1 : 0;
  } else {
    const int m = std::clamp(r.VersatzSchalter[0], 0, 2);
    Element<QRadioButton>(this, radios[m])->setChecked(true);
    for (int i = 0; i < 4; ++i) Element<QCheckBox>(this, boxen[i])->setChecked(r.VersatzSchalter[1 + i] != 0);
  }
  // The shape lists of the base page travel with the same exchange.
  return CDlgGeomet::DatenAustausch(speichern);
}

void CDlgGeomet_V::AktiviereVersatzfelder() {
  CRohr& r = *rohr_;
  // Without an offset the fields are left alone here; OnVersatzArt disables them itself.
  if (r.VersatzSchalter[0] == 0) return;
  const int boxen[] = {1507, 1508, 1509, 1510};
  const int edits[] = {1218, 1219, 1220, 1221};
  for (int i = 0; i < 4; ++i) Aktiviere(edits[i], Element<QCheckBox>(this, boxen[i])->isChecked());
}

// Toggling a switch in either direction clears its value. The page is stored before that, so that
// the other entries survive and the old text cannot overwrite the zero.
void CDlgGeomet_V::OnSchalter(int i) {
  CRohr& r = *rohr_;
  Speichern();
  AktiviereVersatzfelder();
  CWDouble* werte[] = {&r.VersatzWinkel, &r.VersatzMass, &r.VersatzLaenge, &r.VersatzHoehe};
  werte[i]->Wert = 0.0;
  Laden();
  const int boxen[] = {1507, 1508, 1509, 1510};
  if (Element<QCheckBox>(this, boxen[i])->isChecked()) kwxui::GetDlgItem(this, werte[i]->ControlId)->setFocus();
}

// Applies the selected mode to the controls and compares it with the previous one. Changing
// between modes 1 and 2 keeps the offset; going back to 0 removes it.
void CDlgGeomet_V::OnVersatzArt() {
  CRohr& r = *rohr_;
  const int alt = modus_;
  Speichern();
  const int m = r.VersatzSchalter[0];
  const bool an = m != 0;
  for (int id : {1614, 1507, 1508, 1509}) Aktiviere(id, an);
  if (an) AktiviereVersatzfelder();
  else
    for (int id : {1218, 1219, 1220, 1221}) Aktiviere(id, false);
  Aktiviere(1510, an);
  modus_ = m;
  if (m == 0 && alt != 0) EntferneVersatz(alt);
  // The given quantity stays editable and the one to be calculated is locked: the height in mode
  // 2, the length in mode 1.
  Element<CParsedEdit>(this, 1037)->SetzeNurLesen(m == 2);
  Element<CParsedEdit>(this, 1036)->SetzeNurLesen(m == 1);
}

// Returns the first of the four entries with Art 1 or 2, or -1 if there is none. With
// WinkelUebernehmen set, entry 0 is passed over.
int CDlgGeomet_V::SucheKnick(const CZeta& z) const {
  for (int i = rohr_->WinkelUebernehmen ? 1 : 0; i < 4; ++i)
    if (z.Eintrag[i].Art == 1 || z.Eintrag[i].Art == 2) return i;
  return -1;
}

void CDlgGeomet_V::EntferneVersatz(int alterModus) {
  CRohr& r = *rohr_;
  const int k = SucheKnick(r.Formstuecke);
  if (k > 0) r.Formstuecke.LoescheEintrag(k);
  if (r.Luftfuehrung == 3) {
    const int kl = SucheKnick(r.Luftformstuecke);
    if (kl > 0) r.Luftformstuecke.LoescheEintrag(kl);
  }
  // The quantity that was given wins, and both end up equal. In mode 1, a length of 10.4 with a
  // height of 10 becomes 10; in mode 2 the height would become 10.4.
  if (alterModus == 1) r.Laenge.Wert = r.WirksameHoehe.Wert;
  if (alterModus == 2) r.WirksameHoehe.Wert = r.Laenge.Wert;
  r.WirksameHoehe.Status = 2;
  Laden();
  if (QWidget* w = kwxui::GetDlgItem(this, r.Luftfuehrung != 0 ? 1074 : 1073)) w->setFocus();
}

// Solves the offset from the enabled fields and, on success, takes over the new totals and the
// bend. Returns true in that case alone.
bool CDlgGeomet_V::OnErmitteln() {
  CRohr& r = *rohr_;
  Speichern();
  Versatz v;
  v.Modus = r.VersatzSchalter[0];
  for (int i = 0; i < 4; ++i) v.An[i] = r.VersatzSchalter[1 + i] != 0;
  v.Alpha = r.VersatzWinkel.Wert;
  v.V = r.VersatzMass.Wert;
  v.L = r.VersatzLaenge.Wert;
  v.H = r.VersatzHoehe.Wert;
  v.LGes = r.Laenge.Wert;
  v.HGes = r.WirksameHoehe.Wert;
  // Works on v in place, so the section stays untouched until the result code has been examined.
  const VersatzErgebnis e = ErmittleVersatz(v);
  auto zurueck = [&] {
    r.VersatzWinkel.Wert = v.Alpha;
    r.VersatzMass.Wert = v.V;
    r.VersatzLaenge.Wert = v.L;
    r.VersatzHoehe.Wert = v.H;
  };
  // Nothing is written back here, so the entries stay as typed and the user can switch a field
  // off.
  if (e == VersatzZuVieleFelder) {
    kwx::messages().messageBox("Um die fehlenden Werte zu bestimmen, dürfen max. 2 Eingabefelder freigeschaltet sein.",
                               "", kwx::Buttons::Ok, kwx::Icon::Warning);
    return false;
  }
  if (e == VersatzUnschluessig) {
    zurueck();
    Laden();
    kwx::messages().messageBox(
        "Die von Ihnen eingegebenen Werte führen zu keinem schlüssigen Ergebnis. Überprüfen Sie bitte die Eingaben.",
        "", kwx::Buttons::Ok, kwx::Icon::Warning);
    return false;
  }
  zurueck();
  // Ends without a message: the four offset values are kept, but length, height and fittings do
  // not change.
  if (e == VersatzOhneMeldung) {
    Laden();
    return false;
  }
  r.Laenge.Wert = v.LGes;
  r.WirksameHoehe.Wert = v.HGes;
  r.WirksameHoehe.Status = 0;
  r.WertGeaendert(&r.Laenge);
  // Set a second time so that the calculated height and its status stand, whatever WertGeaendert
  // for the length did to them.
  r.WirksameHoehe.Wert = v.HGes;
  r.WirksameHoehe.Status = 0;
  SetzeVersatzKnick(SucheKnick(r.Formstuecke), r.Formstuecke, v.Alpha);
  // With Luftfuehrung 3 the air path gets the same bend as the flue, just as EntferneVersatz
  // treats both.
  if (r.Luftfuehrung == 3) SetzeVersatzKnick(SucheKnick(r.Luftformstuecke), r.Luftformstuecke, v.Alpha);
  Laden();
  PasseHinweisAn();
  if (QWidget* w = kwxui::GetDlgItem(this, r.Luftfuehrung != 0 ? 1074 : 1073)) w->setFocus();
  return true;
}

// Inserts the bend when no entry was found, otherwise updates the entry at the given index.
void CDlgGeomet_V::SetzeVersatzKnick(int eintrag, CZeta& z, double alpha) {
  CRohr& r = *rohr_;
  const AnlagenStruktur* a = r.GetAufbau();
  const int m1 = a ? a->Ueberdruck() : 0, m2 = a ? a->Feucht() : 0;
  const std::uint32_t maske = m1 != 0 ? 25 : 26;
  // The profile key carries both flags: Ueberdruck 1 and Feucht 0 read VersatzKnick10. Without a
  // structure both count as 0.
  const std::string name = ProfilLeseString(r.GetSektion(), zv::text::format("VersatzKnick%d%d", m1, m2));
  if (eintrag < 0) {
    z.FuegeWiderstandEin(2, alpha, 0, maske, 2, name);
    return;
  }
  // An angle of 0 sets the count to 0 and keeps the entry itself.
  if (alpha == 0) z.Eintrag[eintrag].Anzahl.Wert = 0;
  else z.Eintrag[eintrag].Winkel.Wert = alpha;
}

int CDlgGeomet_V::OnWertGeaendert(int id, CWerte* wert) {
  const int ergebnis = CDlgGeomet::OnWertGeaendert(id, wert);
  // Compared after the base class has run, because handling one value may have changed the other.
  if (wert == &rohr_->Laenge || wert == &rohr_->WirksameHoehe) PasseHinweisAn();
  return ergebnis;
}

void CDlgGeomet_V::PasseHinweisAn() { Zeige(1744, rohr_->Laenge.Wert != rohr_->WirksameHoehe.Wert); }

// Asking for a proposed height hides the hint button before the base class handles the request.
int CDlgGeomet_V::OnVorschlag(CWerte* wert) {
  if (wert == &rohr_->WirksameHoehe) Zeige(1744, false);
  return CDlgGeomet::OnVorschlag(wert);
}

void CDlgGeomet_V::OnHinweis() {
  kwx::messages().messageBox(
      "Wann sind die gestreckte Länge und die wirksame Höhe verschieden ?\n\n1. Im Verlauf der Abgasanlage "
      "befindet sich ein Versatz\n2. Die Abgasanlage verläuft schräg\n\nIst die Abgasanlage lotrecht gebaut gilt "
      "immer:\n>> gestreckte Länge = wirksame Höhe",
      "", kwx::Buttons::Ok, kwx::Icon::Information);
  // Leads the user back to the effective height, one of the two values the text explains.
  if (QWidget* w = kwxui::GetDlgItem(this, 1037)) w->setFocus();
}

}  // namespace zv::dlg
