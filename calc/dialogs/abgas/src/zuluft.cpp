/*
 * Provides the dialog that dimensions a supply air line, and two pages, one for an overflow
 * opening and one for exhaust air valves. DimensioniereZuluft copies the caller's line into the
 * dialog, calculates it, runs the dialog and copies the line back only if it was accepted. The
 * resistances tab edits a copy of its own and reports changes through a queued call, after which
 * the dialog takes the copy over and has the line recalculated. The two pages work directly on the
 * object they are given. Handlers that change data save the controls first and load them again
 * afterwards, since loading replaces what is on screen.
 */
#include "calc/dialogs/abgas/zuluft.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdlib>

#include "calc/dialogs/abgas/querschnittdialoge.h"
#include "calc/plant/parts/abluftventil.h"
#include "calc/plant/supply/ueberstroem.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/kleine_tabellen.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/ui/controls.h"
#include "platform/text/cformat.h"

namespace zv::dlg {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Grid rows of label, control and unit.
struct Raster {
  QGridLayout* g;
  // The next free row. It is also used from outside to place a widget that does not fit Zeile,
  // such as the proposal button or the checkbox for the second valve.
  int r = 0;
  void Zeile(QWidget* a, QWidget* b, QWidget* c = nullptr) {
    g->addWidget(a, r, 0);
    g->addWidget(b, r, 1);
    if (c) g->addWidget(c, r, 2);
    ++r;
  }
};

// The order is fixed because the index is stored as the shape: 0 round, 1 square, 2 rectangular.
// The translated texts follow the same order, so text 197 is the square one.
void FuelleFormen(CMyComboBox* c) {
  c->clear();
  // The translated texts when a language is set, else the list's own.
  const char* const formen[] = {"rund", "quadratisch", "rechteckig"};
  for (int i = 0; i < 3; ++i)
    c->addItem(SprachKennzeichen().empty() || Text(196 + i).isEmpty() ? QString::fromUtf8(formen[i]) : Text(196 + i));
}

// A number read from the start of a text (0 when none, `ok` false).
double Zahl(const std::string& t, bool& ok) {
  std::size_t gelesen = 0;  // a profile's text: "." whatever the desktop says
  const double v = zv::text::parseDouble(t, &gelesen);
  // The number of characters read tells a real 0 from a text without a number: "0" gives true,
  // "abc" gives false.
  ok = gelesen != 0;
  return ok ? v : 0.0;
}

}  // namespace

// ---- the resistances page of the tab ----

CDlgZetaZuluft::CDlgZetaZuluft(QWidget* parent, CDlgZuluftLeitung* dialog, const CZeta& zeta)
    : CDlgZeta(parent, &Eigene, nullptr, 508), dialog_(dialog) {
  // The base class was given the address of Eigene, so the page edits this copy. The line's own
  // resistances change only when UebernimmSeite copies them back.
  Eigene = zeta;
  // Has to be set before the lists are built. 193 is 128 + 64 + 1, so a catalogue entry with usage
  // mask 64 is offered, and one with mask 6 is not, as it shares no bit.
  Maske = 193;
  Variante = 233;
  // A designation chosen from the list changes the row after the page's
  // own handling; the dialog follows.
  for (int i = 0; i < 4; ++i)
    if (auto* c = Element<CMyComboBox>(this, 1145 + i))
      connect(c, qOverload<int>(&QComboBox::activated), this,
              [this] { QMetaObject::invokeMethod(dialog_, [d = dialog_, this] { d->SeitenMeldung(0, reinterpret_cast<std::intptr_t>(this)); }, Qt::QueuedConnection); });
}

// Passes each changed value on to the dialog, whose coefficient sum depends on the rows here. The
// call is queued with the dialog as its context, so it runs from the event loop and is dropped if
// the dialog is destroyed first.
int CDlgZetaZuluft::OnWertGeaendert(int id, CWerte* wert) {
  CDlgZeta::OnWertGeaendert(id, wert);
  // WM_USER+28 to the dialog, after the page has finished with the value.
  QMetaObject::invokeMethod(
      dialog_, [d = dialog_, this] { d->SeitenMeldung(0, reinterpret_cast<std::intptr_t>(this)); },
      Qt::QueuedConnection);
  return 1;
}

// ---- CDlgZuluftLeitung ----

CDlgZuluftLeitung::CDlgZuluftLeitung(QWidget* parent)
    : CZvnDialog(IDD, parent, nullptr, EigenerPrompt), Steuerelemente(this) {
  Objekt = &Leitung;
  HilfeId = 211;
  KeineSkalierung = true;  // laid out by Qt, fits any screen
  setWindowTitle(Q("Zuluft"));

  auto* linie = NeueGruppe(1273, "Zuluftleitung");
  Raster a{new QGridLayout(linie)};
  a.Zeile(NeuesLabel(0, "&gestrecke Länge", linie), NeuesEdit(1127, linie), NeueEinheit(1262, linie));
  a.Zeile(NeuesLabel(0, "&Querschnittsform", linie), NeueCombo(1249, linie));
  a.Zeile(NeuesLabel(1250, "&Durchmesser", linie), NeuesEdit(1251, linie), NeueEinheit(1252, linie));
  a.Zeile(NeuesLabel(1253, "lichte Weite &2", linie), NeuesEdit(1254, linie), NeueEinheit(1255, linie));
  a.Zeile(NeuesLabel(0, "&mittlere Rauhigkeit", linie), NeuesEdit(1256, linie), NeueEinheit(1257, linie));
  a.Zeile(NeuesLabel(0, "Zu&lufttemperatur", linie), NeuesEdit(1258, linie), NeueEinheit(1259, linie));
  a.Zeile(NeuesLabel(0, "Summe Zeta", linie), NeuesEdit(1260, linie));
  a.Zeile(NeuesLabel(0, "Luftvolumenstrom", linie), NeuesEdit(1282, linie), NeuesLabel(0, "m³/h", linie));

  auto* vorgabe = NeueGruppe(1272, "Vorgabe");
  Raster b{new QGridLayout(vorgabe)};
  b.Zeile(NeuesLabel(0, "Querschnittsform", vorgabe), NeueCombo(1263, vorgabe));
  b.Zeile(NeuesLabel(0, "Seitenverhältnis", vorgabe), NeueCombo(1264, vorgabe));
  b.Zeile(NeuesLabel(1558, "äquivalente Länge", vorgabe), NeuesEdit(1267, vorgabe), NeueEinheit(1268, vorgabe));
  b.Zeile(NeuesLabel(0, "min. Querschnitt", vorgabe), NeuesEdit(1265, vorgabe), NeueEinheit(1266, vorgabe));
  b.Zeile(NeuesLabel(1276, "Durchmesser", vorgabe), NeuesEdit(1277, vorgabe), NeueEinheit(1278, vorgabe));
  b.Zeile(NeuesLabel(1279, "lichte Weite 2", vorgabe), NeuesEdit(1280, vorgabe), NeueEinheit(1281, vorgabe));
  auto* knopf = new QPushButton(Q("&Vorgabe"), vorgabe);
  kwxui::SetzeId(knopf, 1555);
  b.g->addWidget(knopf, b.r, 1);
  auto* verhaeltnis = Element<CMyComboBox>(this, 1264);
  // Ten ratios from 1.1 to 2.0 in steps of 0.1. What gets stored is the index, so index 4 stands
  // for the entry 1.5.
  for (int i = 1; i <= 10; ++i) verhaeltnis->addItem(QString::fromStdString("1 : " + ZahlAnzeige(1.0 + i / 10.0, 1)));

  tabs_ = new QTabWidget(this);
  kwxui::SetzeId(tabs_, IDC_TAB);
  tabs_->setMinimumSize(560, 260);
  auto* nav = NeueGruppe(IDC_BLAUER_TEXT, "Navigieren");

  auto* oben = new QHBoxLayout;
  oben->addWidget(linie);
  oben->addWidget(vorgabe);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(nav, 1);
  knoepfe->addWidget(ErzeugeKnopf(Q("Übernahme"), kwxui::IDOK));
  knoepfe->addWidget(ErzeugeKnopf(Q("Abbrechen"), kwxui::IDCANCEL));
  knoepfe->addWidget(ErzeugeKnopf(Q("Hilfe"), IDC_HILFE));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(9, 9, 9, 30);  // room for the hint line
  l->addLayout(oben);
  l->addWidget(tabs_, 1);
  l->addLayout(knoepfe);
  SetBlauerText(1272);
  SetBlauerText(1273);
  resize(860, 640);

  connect(Element<CMyComboBox>(this, 1249), qOverload<int>(&QComboBox::activated), this, [this] { FormAnwenden(); });
  // VorgabeAnzeigen works with the shape and ratio held in Leitung, so the new choice has to be
  // saved first.
  connect(Element<CMyComboBox>(this, 1263), qOverload<int>(&QComboBox::activated), this, [this] {
    Speichern();
    VorgabeAnzeigen();
  });
  connect(verhaeltnis, qOverload<int>(&QComboBox::activated), this, [this] {
    Speichern();
    VorgabeAnzeigen();
  });
  connect(knopf, &QPushButton::clicked, this, [this] { OnVorgabe(); });
}

void CDlgZuluftLeitung::OnInitDialog() {
  init_ = true;
  Initialisierend = true;
  CZvnDialog::OnInitDialog();
  SetzeTabs(tabs_);
  CVerbLuftTRGI& l = Leitung;
  BindeLeitungswerte(l);
  BindeWert(1282, &l.Luftvolumenstrom);
  BindeWert(1265, &l.MinQuerschnitt);
  BindeWert(1277, &l.VorgabeDurchmesser);
  BindeWert(1280, &l.VorgabeWeite2);
  BindeWert(1267, &l.AequivalenteLaenge);
  // These fields show calculated values and take no typing. The equivalent length, 1267, is not
  // among them.
  for (int id : {1260, 1282, 1265, 1277, 1280})
    if (auto* e = Element<CParsedEdit>(this, id)) e->SetzeNurLesen(true);
  // The dialog computes the sum itself from the tab's rows: shown as a
  // value set by the program, not as a result waiting for a calculation.
  l.ZetaSumme.Status = 2;
  FuelleFormen(Element<CMyComboBox>(this, 1249));
  FuelleFormen(Element<CMyComboBox>(this, 1263));

  // The equivalent length: a length without range by the first rule, a sum
  // of coefficients from 2 to 100 by the second.
  const bool vorgabe = l.Vorgabe != 0;
  const bool trgi = l.NachTrgi != 0;
  l.AequivalenteLaenge.Minimum = vorgabe && !trgi ? 2.0 : 0.0;
  l.AequivalenteLaenge.Maximum = vorgabe && !trgi ? 100.0 : 0.0;
  const bool mitRegel = TrgiZvshk() != 0;
  // The chosen rule has to run before BerechneAbmessungen, which turns its result into the
  // proposed dimensions. By the second rule field 1267 holds a sum of coefficients, so its unit is
  // hidden and its label changed.
  if (vorgabe) {
    if (trgi) {
      l.BerechneNachTrgi();
      if (mitRegel) SetzeText(1272, Text(10570).isEmpty() ? Q("Vorgabe (nach TRGI)") : Text(10570));
    } else {
      l.BerechneErforderlicheFlaeche();
      Zeige(1268, false);
      SetzeText(1558, Text(10565).isEmpty() ? Q("Summe Zetawert") : Text(10565));
      if (mitRegel) SetzeText(1272, Text(10571).isEmpty() ? Q("Vorgabe (nach ZVSHKI)") : Text(10571));
    }
    l.BerechneAbmessungen();
  } else {
    // Without a proposal the group's choices and its button are locked.
    for (int id : {1263, 1264, 1555, 1272}) Aktiviere(id, false);
  }
  init_ = false;
  Initialisierend = false;
  // Needs the shape lists filled above, because DatenAustausch skips a combo without entries.
  Laden();
  FormAnwenden();
  if (vorgabe) VorgabeAnzeigen();

  // The tab: the line's resistances on a page of their own fittings.
  seite_ = new CDlgZetaZuluft(tabs_, this, l.Widerstaende);
  seite_->ErzeugeSeite(508, tabs_);
  tabs_->addTab(seite_, Text(10648).isEmpty() ? Q("Einzelwiderstände") : Text(10648));
  SetzeSeite(0, seite_);
  tabs_->setCurrentIndex(0);
  seite_->show();
}

bool CDlgZuluftLeitung::DatenAustausch(bool speichern) {
  auto* form = Element<CMyComboBox>(this, 1249);
  auto* vform = Element<CMyComboBox>(this, 1263);
  auto* verh = Element<CMyComboBox>(this, 1264);
  CVerbLuftTRGI& l = Leitung;
  if (speichern) {
    // An index of -1 means nothing is selected and must not be stored. Cast to the unsigned fields
    // below, it would become 4294967295.
    if (form->currentIndex() >= 0) l.Form.Wert = static_cast<std::int16_t>(form->currentIndex());
    if (vform->currentIndex() >= 0) l.VorgabeForm = static_cast<std::uint32_t>(vform->currentIndex());
    if (verh->currentIndex() >= 0) l.Seitenverhaeltnis = static_cast<std::uint32_t>(verh->currentIndex());
  } else {
    // Loading must not look like a change by the user, so the combos send no signals while it
    // runs. Stored indices are limited to the list: a ratio of 12 with ten entries selects entry
    // 9.
    const QSignalBlocker s1(form), s2(vform), s3(verh);
    if (form->count()) form->setCurrentIndex(std::clamp<int>(l.Form.Wert, 0, form->count() - 1));
    if (vform->count()) vform->setCurrentIndex(std::clamp<int>(static_cast<int>(l.VorgabeForm), 0, vform->count() - 1));
    if (verh->count())
      verh->setCurrentIndex(std::clamp<int>(static_cast<int>(l.Seitenverhaeltnis), 0, verh->count() - 1));
  }
  return true;
}

void CDlgZuluftLeitung::FormAnwenden() { WendeLeitungsformAn(Leitung); }

// Recalculates the proposal from the values in Leitung and adapts its fields to the chosen shape.
// Callers must have saved their input already, because it ends by loading the controls.
void CDlgZuluftLeitung::VorgabeAnzeigen() {
  CVerbLuftTRGI& l = Leitung;
  if (l.Vorgabe == 0) return;
  l.BerechneAbmessungen();
  const int form = static_cast<int>(l.VorgabeForm);
  // Only the rectangular shape has a side ratio and a second width.
  Aktiviere(1264, form == 2);
  for (int id : {1279, 1280, 1281}) Zeige(id, form == 2);
  // The proposal's labels keep no underlined letter: theirs belong to the
  // duct's own fields above.
  SetzeText(1276, form == 0 ? "Durchmesser" : form == 1 ? "lichte Weite" : "lichte Weite 1");
  Laden();
}

void CDlgZuluftLeitung::OnVorgabe() {
  // Typed values must be in Leitung before the proposal is copied, since the Laden below
  // overwrites the controls.
  Speichern();
  CVerbLuftTRGI& l = Leitung;
  // The proposal's first dimension is a diameter for the round shape and a width for the others.
  // It goes into both fields, so whichever one the shape uses is right.
  l.Durchmesser.Wert = l.VorgabeDurchmesser.Wert;
  l.Weite1.Wert = l.VorgabeDurchmesser.Wert;
  l.Weite2.Wert = l.VorgabeWeite2.Wert;
  l.Form.Wert = static_cast<std::int16_t>(l.VorgabeForm);
  l.WertGeaendert(&l.ZetaSumme);
  // The shape combo has to show the adopted shape before FormAnwenden adapts the fields to it.
  Laden();
  FormAnwenden();
  VorgabeAnzeigen();
  if (QWidget* f = kwxui::GetDlgItem(this, 1127)) f->setFocus();
}

int CDlgZuluftLeitung::OnWertGeaendert(int id, CWerte* wert) {
  const int e = CZvnDialog::OnWertGeaendert(id, wert);
  // The proposal is refreshed only if the base class reports the change with a nonzero result.
  if (e) VorgabeAnzeigen();
  return e;
}

// Opens the selection of a roughness; other values are left to the base class. Saving first
// matters even if the selection is cancelled, because Laden then restores the fields from Leitung.
int CDlgZuluftLeitung::OnAuswahl(CWerte* wert) {
  if (wert != &Leitung.Rauhigkeit) return CZvnDialog::OnAuswahl(wert);
  Speichern();
  CDlgRauhAus dlg(this);
  if (dlg.exec() == QDialog::Accepted) {
    Leitung.Rauhigkeit.Wert = dlg.Rauhigkeit;
    // Status 2 marks the value as set by the program and not typed.
    Leitung.Rauhigkeit.Status = 2;
    Leitung.WertGeaendert(&Leitung.Rauhigkeit);
  }
  Laden();
  VorgabeAnzeigen();
  return 1;
}

void CDlgZuluftLeitung::UebernimmSeite() {
  if (!seite_) return;
  // The page must write its controls into Eigene first; otherwise the copy below would miss the
  // latest input.
  seite_->SeiteUebernehmen();
  Leitung.Widerstaende = seite_->Eigene;
}

void CDlgZuluftLeitung::SeitenMeldung(std::intptr_t, std::intptr_t) {
  // The call arrives through the event queue and can come before the page is set or after the
  // dialog has been closed. In both cases there is nothing to update.
  if (!seite_ || !isVisible()) return;
  // The dialog's own input is saved first and then the page's rows are taken over, so the
  // recalculation sees both and Laden loses neither.
  WerteAustauschen(true);
  UebernimmSeite();
  Leitung.WertGeaendert(&Leitung.ZetaSumme);
  Laden();
  VorgabeAnzeigen();
}

void CDlgZuluftLeitung::DialogSchliessen() {
  if (!WerteAustauschen(true)) return;
  // The page is taken over once more here because a queued SeitenMeldung may still be waiting and
  // would be ignored once the dialog is hidden.
  UebernimmSeite();
  Leitung.WertGeaendert(&Leitung.ZetaSumme);
  Ergebnis = 1;
  // The value 1 is what DimensioniereZuluft tests to decide whether the line is copied back.
  CKWXDialog::done(1);
}

void CDlgZuluftLeitung::showEvent(QShowEvent* e) {
  CZvnDialog::showEvent(e);
  NachZeigen();
}

void CDlgZuluftLeitung::resizeEvent(QResizeEvent* e) {
  CZvnDialog::resizeEvent(e);
  LegeZwillingeAuf();
}

// Lets the user dimension a copy of the line and returns true if it was accepted. On any other
// result the caller's line is left unchanged.
bool DimensioniereZuluft(QWidget* parent, CVerbLuftTRGI& leitung, double druck, double leistung, double fehlmenge,
                         bool aufstellraum, bool nachTrgi) {
  CDlgZuluftLeitung dlg(parent);
  CVerbLuftTRGI& d = dlg.Leitung;
  d.KopiereVon(leitung);
  d.SetzeBezug(zv::plant::Abfrage().Aufbau());
  d.Foerderdruck.Wert = druck;
  d.Leistung = leistung;
  // A shortfall of 0 or less keeps the volume flow that came with the copied line.
  if (fehlmenge > 0.0) d.Volumenstrom = fehlmenge;
  // Only the installation room's duct is dimensioned; the rule follows the
  // appliance (the second rule for an open fireplace).
  d.Vorgabe = aufstellraum ? 1 : 0;
  // For another room the line keeps the rule it already had, since no proposal is made for it.
  if (aufstellraum) d.NachTrgi = nachTrgi ? 1 : 0;
  // Calculated before the dialog opens, so that its setup starts from current figures.
  d.BerechneQuerschnitt();
  d.BerechneLuftvolumenstrom();
  if (dlg.exec() != 1) return false;
  leitung.KopiereVon(d);
  return true;
}

// ---- CDlgUeberStroem ----

CDlgUeberStroem::CDlgUeberStroem(QWidget* parent, CUeberStroem* oeffnung, CModul* kopie)
    : CAbgasSeite(1539, parent, oeffnung, kopie), oeffnung_(oeffnung) {
  HilfeId = 257;
  auto* gruppe = NeueGruppe(1469, "Überströmöffnung");
  Raster r{new QGridLayout(gruppe)};
  r.Zeile(NeuesLabel(0, "&Querschnittsform", gruppe), NeueCombo(1724, gruppe));
  r.Zeile(NeuesLabel(1078, "&Durchmesser", gruppe), NeuesEdit(1726, gruppe), NeueEinheit(1727, gruppe));
  r.Zeile(NeuesLabel(1079, "lichte Weite &2", gruppe), NeuesEdit(1194, gruppe), NeueEinheit(1729, gruppe));
  r.Zeile(NeuesLabel(0, "Ze&ta-Wert", gruppe), NeuesEdit(1195, gruppe));
  // Column 3 holds no widget. It takes the spare width, so that label, control and unit stay
  // together on the left.
  r.g->setColumnStretch(3, 1);
  auto* l = new QVBoxLayout(this);
  l->addWidget(gruppe);
  l->addStretch();
  SetBlauerText(1469);
  resize(460, 220);
  connect(Element<CMyComboBox>(this, 1724), qOverload<int>(&QComboBox::activated), this, [this] { FormAnwenden(); });
}

void CDlgUeberStroem::OnInitDialog() {
  init_ = true;
  CZvnDialog::OnInitDialog();
  CUeberStroem& o = *oeffnung_;
  Element<CParsedEdit>(this, 1726)->SubclassWert(&o.Weite1, this);
  Element<CParsedEdit>(this, 1194)->SubclassWert(&o.Weite2, this);
  Element<CParsedEdit>(this, 1195)->SubclassWert(&o.Zeta, this);
  // The second width is not registered here, because FormAnwenden does so depending on the shape.
  WertAnmelden(&o.Weite1);
  WertAnmelden(&o.Zeta);
  FuelleFormen(Element<CMyComboBox>(this, 1724));
  init_ = false;
  // FormAnwenden begins by saving, so the controls have to be loaded first. Otherwise their empty
  // contents would be written into the opening.
  Laden();
  FormAnwenden();
}

bool CDlgUeberStroem::DatenAustausch(bool speichern) {
  auto* form = Element<CMyComboBox>(this, 1724);
  if (speichern) {
    if (form->currentIndex() >= 0) oeffnung_->Form.Wert = static_cast<std::int16_t>(form->currentIndex());
  } else if (form->count() > 0) {
    const QSignalBlocker s(form);
    form->setCurrentIndex(std::clamp<int>(oeffnung_->Form.Wert, 0, form->count() - 1));
  }
  return true;
}

void CDlgUeberStroem::FormAnwenden() {
  // The shape is read from the object below, so the choice in the combo has to be saved before.
  Speichern();
  CUeberStroem& o = *oeffnung_;
  const int form = o.Form.Wert;
  // An oval opening (a fourth index the list does not offer) keeps two
  // widths as the rectangular one.
  const bool zwei = form >= 2;
  SetzeText(1078, form == 0 ? "&Durchmesser" : form == 1 ? "lichte We&ite" : "lichte Weite &1");
  // The second width is registered only while its field is shown, so a hidden value does not count
  // as input of the page.
  if (zwei) {
    SetzeText(1079, "lichte Weite &2");
    WertAnmelden(&o.Weite2);
  } else {
    WertAbmelden(&o.Weite2);
  }
  for (int id : {1079, 1194, 1729}) Zeige(id, zwei);
  Laden();
}

// ---- CDlgAbluftventil ----

void LeseVentilzeile(const std::string& werte, double& unten, double& oben, double& durchmesser) {
  // Splits a catalogue line made of lower limit, semicolon, upper limit, hash sign and diameter.
  // "0.5;30#100" gives 0.5, 30 and 100; the upper limit is read from "30#100", where the number
  // ends at the hash sign. Parts that are absent or unreadable leave the caller's values as they
  // were.
  const auto semi = werte.find(';');
  if (semi != std::string::npos) {
    bool a = false, b = false;
    const double u = Zahl(werte.substr(0, semi), a);
    const double o = Zahl(werte.substr(semi + 1), b);
    // The limits are taken over only as a pair, so that a new lower limit is not combined with an
    // old upper one.
    if (a && b) {
      unten = u;
      oben = o;
    }
  }
  const auto raute = werte.find('#');
  if (raute != std::string::npos) {
    bool ok = false;
    const double d = Zahl(werte.substr(raute + 1), ok);
    if (ok) durchmesser = d;
  }
}

CDlgAbluftventil::CDlgAbluftventil(QWidget* parent, CAbluftVentil* ventile, CModul* kopie)
    : CAbgasSeite(400, parent, ventile, kopie), ventile_(ventile) {
  // The master heads this page with its section's name: a help id of its
  // own lets F1 open the valves' help rather than the section's.
  HilfeId = 200;
  auto* g = new QGridLayout;
  Raster r{g};
  r.Zeile(NeuesLabel(0, "Ab&luftvolumenstrom je Ventil"), NeuesEdit(1218), NeuesLabel(0, "m³/h"));
  r.Zeile(NeuesLabel(0, "Abluft&temperatur"), NeuesEdit(1221), NeueEinheit(1545));
  r.Zeile(NeuesLabel(0, "Abluftventil &1"), NeueCombo(1215));
  r.Zeile(NeuesLabel(0, "Zeta-Wert Ventil 1"), NeuesEdit(1219));
  g->addWidget(NeueCheckbox(1008, "zweites Abluft&ventil"), r.r++, 0, 1, 2);
  r.Zeile(NeuesLabel(0, "Abluftventil 2"), NeueCombo(1216));
  r.Zeile(NeuesLabel(0, "Zeta-Wert Ventil 2"), NeuesEdit(1220));
  Element<CMyComboBox>(this, 1215)->setMinimumWidth(260);
  Element<CMyComboBox>(this, 1216)->setMinimumWidth(260);
  g->setColumnStretch(3, 1);
  katalog_ = new QListWidget(this);
  kwxui::SetzeId(katalog_, 1546);
  katalog_->hide();
  auto* l = new QVBoxLayout(this);
  l->addLayout(g);
  l->addStretch();
  resize(560, 280);
  connect(Element<CMyComboBox>(this, 1215), qOverload<int>(&QComboBox::activated), this, [this] { OnVentil(0); });
  connect(Element<CMyComboBox>(this, 1216), qOverload<int>(&QComboBox::activated), this, [this] { OnVentil(1); });
  connect(Element<QCheckBox>(this, 1008), &QCheckBox::clicked, this, [this] { OnZweitesVentil(); });
}

// Binds the valve values, fills both valve lists from the catalogue and restores each valve either
// as a list entry or as free text. The catalogue figures are applied only after the selections are
// in place.
void CDlgAbluftventil::OnInitDialog() {
  init_ = true;
  CZvnDialog::OnInitDialog();
  // The page uses the prompt line of the window that hosts it.
  if (!PromptFenster && parentWidget())
    if (auto* d = dynamic_cast<CKWXDialogBasis*>(parentWidget()->window())) PromptFenster = d->PromptFenster;
  CAbluftVentil& v = *ventile_;
  Element<CParsedEdit>(this, 1218)->SubclassWert(&v.m_Volumenstrom, this);
  Element<CParsedEdit>(this, 1221)->SubclassWert(&v.m_Temperatur, this);
  Element<CParsedEdit>(this, 1219)->SubclassWert(&v.m_Zeta1, this);
  Element<CParsedEdit>(this, 1220)->SubclassWert(&v.m_Zeta2, this);
  Element<CMyComboBox>(this, 1215)->SubclassWert(&v.m_Ventil1, this, 2, static_cast<int>(v.m_AusListe1));
  Element<CMyComboBox>(this, 1216)->SubclassWert(&v.m_Ventil2, this, 2, static_cast<int>(v.m_AusListe2));
  for (CWerte* w : std::initializer_list<CWerte*>{&v.m_Volumenstrom, &v.m_Temperatur, &v.m_Ventil1, &v.m_Ventil2,
                                                  &v.m_Zeta1, &v.m_Zeta2})
    WertAnmelden(w);
  // The catalogue: the designations in both lists, the figures in the
  // hidden list beside them.
  katalog_->clear();
  for (int id : {1215, 1216}) Element<CMyComboBox>(this, id)->clear();
  if (CDatenbank* db = zv::plant::Datenbank(); db && db->m_pSonst)
    for (const auto& [bez, werte] : db->m_pSonst->Eintraege("ABLV")) {
      std::string b = bez;
      while (!b.empty() && b.back() == ' ') b.pop_back();
      // Both combos and the hidden list are filled in the same pass, so position k means the same
      // valve in all three. WendeKatalogAn depends on this.
      for (int id : {1215, 1216}) Element<CMyComboBox>(this, id)->addItem(Q(b));
      katalog_->addItem(Q(werte));
    }
  CWString* text[2] = {&v.m_Ventil1, &v.m_Ventil2};
  const std::uint32_t liste[2] = {v.m_AusListe1, v.m_AusListe2};
  for (int i = 0; i < 2; ++i) {
    auto* c = Element<CMyComboBox>(this, 1215 + i);
    if (!liste[i]) {
      c->ZeigeEingabe(false);
      continue;
    }
    int gefunden = -1;
    // The first entry that begins with the stored name is selected, so a name stored in shortened
    // form is still found. An empty name is excluded because it would match every entry.
    for (int k = 0; k < c->count() && gefunden < 0; ++k)
      if (!text[i]->Text.empty() && c->itemText(k).startsWith(Q(text[i]->Text))) gefunden = k;
    // A valve in list mode without a name gets the first catalogue entry, and its name is stored
    // as well, so that the next load keeps it.
    if (text[i]->Text.empty() && c->count() > 0) {
      gefunden = 0;
      text[i]->Text = c->itemText(0).toStdString();
    }
    // A stored name without a match leaves the index at -1, and WendeKatalogAn then changes
    // nothing.
    c->setCurrentIndex(gefunden);
  }
  init_ = false;
  Laden();
  for (int i = 0; i < 2; ++i)
    if (liste[i]) WendeKatalogAn(i);
  // Begins by saving the checkbox, so it has to follow Laden, which first brings the stored state
  // on screen.
  OnZweitesVentil();
  Laden();
}

bool CDlgAbluftventil::DatenAustausch(bool speichern) {
  auto* zweites = Element<QCheckBox>(this, 1008);
  if (speichern) ventile_->m_ZweitesVentil = zweites->isChecked() ? 1 : 0;
  else zweites->setChecked(ventile_->m_ZweitesVentil != 0);
  return true;
}

// Applies the catalogue figures of the selected valve. For "0.5;30#100" the range becomes 0.5 to
// 30 and the diameter 100; a proposed coefficient changes to 0.5, while a typed 4 with status 0
// stays.
void CDlgAbluftventil::WendeKatalogAn(int ventil) {
  CAbluftVentil& v = *ventile_;
  auto* c = Element<CMyComboBox>(this, 1215 + ventil);
  const int i = c->currentIndex();
  // Leaves when nothing is selected or the hidden list has no line for the entry.
  if (i < 0 || i >= katalog_->count()) return;
  CWDouble& zeta = ventil == 0 ? v.m_Zeta1 : v.m_Zeta2;
  double& d = ventil == 0 ? v.m_Durchmesser1 : v.m_Durchmesser2;
  LeseVentilzeile(katalog_->item(i)->text().toStdString(), zeta.Minimum, zeta.Maximum, d);
  // A proposal follows the valve; a typed coefficient stays.
  if (zeta.Status != 0) zeta.Wert = zeta.Minimum;
  Laden();
}

void CDlgAbluftventil::OnVentil(int ventil) {
  auto* c = Element<CMyComboBox>(this, 1215 + ventil);
  if (c->currentIndex() < 0) return;
  if (auto* e = c->FreieEingabe()) e->setText(c->currentText());
  // Saves the new name, then sets the status to 2. A coefficient typed for the previous valve
  // therefore counts as a proposal again, and WendeKatalogAn replaces it with the lower limit of
  // the new one.
  Speichern();
  (ventil == 0 ? ventile_->m_Zeta1 : ventile_->m_Zeta2).Status = 2;
  WendeKatalogAn(ventil);
}

// Switches a valve between catalogue and free text. It returns 1 if the value was one of the two
// valve names, otherwise 0.
int CDlgAbluftventil::OnEingabeGewechselt(int, CWerte* wert) {
  CAbluftVentil& v = *ventile_;
  int ventil = -1;
  if (wert == &v.m_Ventil1) ventil = 0;
  else if (wert == &v.m_Ventil2) ventil = 1;
  if (ventil < 0) return 0;
  // Saved while the combo is still in its old mode, so that input in the other fields survives the
  // Laden below.
  Speichern();
  std::uint32_t& liste = ventil == 0 ? v.m_AusListe1 : v.m_AusListe2;
  CWDouble& zeta = ventil == 0 ? v.m_Zeta1 : v.m_Zeta2;
  auto* c = Element<CMyComboBox>(this, 1215 + ventil);
  liste = liste ? 0 : 1;
  // Back in list mode the first valve is selected and its name stored before Laden, which would
  // otherwise bring back the free text. Its figures are applied afterwards.
  if (liste) {
    c->ZeigeListe(false);
    zeta.Status = 2;
    if (c->count() > 0) {
      c->setCurrentIndex(0);
      (ventil == 0 ? v.m_Ventil1 : v.m_Ventil2).Text = c->itemText(0).toStdString();
    }
    Laden();
    WendeKatalogAn(ventil);
  } else {
    c->ZeigeEingabe(false);
    // A valve of the user's own has no catalogue range, so 0.1 to 1000 applies. Status 0 marks the
    // coefficient as typed, which keeps WendeKatalogAn from replacing it.
    zeta.Minimum = 0.1;
    zeta.Maximum = 1000.0;
    zeta.Status = 0;
    Laden();
  }
  return 1;
}

// Enables the second valve's name and coefficient according to the checkbox. The values themselves
// are kept when it is switched off.
void CDlgAbluftventil::OnZweitesVentil() {
  Speichern();
  const bool an = ventile_->m_ZweitesVentil != 0;
  Aktiviere(1216, an);
  Aktiviere(1220, an);
  // The combo's free input field is a widget of its own and may be absent, so it is switched
  // separately.
  if (auto* c = Element<CMyComboBox>(this, 1216); c && c->FreieEingabe()) c->FreieEingabe()->setEnabled(an);
}

void CDlgAbluftventil::SeiteUebernehmen() {
  // The check runs only after a successful exchange; if that fails, the previous status remains.
  if (WerteAustauschen(true)) ventile_->m_Status = static_cast<std::uint32_t>(PruefeWerte());
}

void CDlgAbluftventil::DialogSchliessen() {
  // A failed exchange keeps the page open. Otherwise the result of the check is stored before the
  // base class closes it.
  if (!WerteAustauschen(true)) return;
  ventile_->m_Status = static_cast<std::uint32_t>(PruefeWerte());
  CZvnDialog::DialogSchliessen();
}

}  // namespace zv::dlg
