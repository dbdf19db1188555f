/*
 * Runs two input pages for the top of a flue system, one for the outlet with its wind pressure and
 * one for the insulation of the head, plus a notice about the wind pressure. Each page edits a
 * copy that it holds itself. A choice mostly takes the same path: Speichern brings the controls
 * into the copy, the copy is changed, and Laden shows the result, after which fields may be
 * enabled or locked. That order matters, because a Laden without a Speichern before it would drop
 * what was just typed. KopfSeiten creates both pages for callers that know just their interfaces.
 */
#include "calc/dialogs/abgas/muendung.h"

#include <QButtonGroup>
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
#include "calc/physics/components/rohr.h"
#include "calc/physics/components/schorn.h"
#include "calc/physics/tabellen.h"
#include "calc/plant/aufbau.h"
#include "calc/plant/umfeld.h"
#include "calc/results/skopf.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/material_tabelle.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/vorlesen.h"
#include "platform/text/cformat.h"

namespace zv::dlg {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }


// Field i of a split table line as a number. sonst comes back when the line is too short or when
// nothing in the field can be read, so an empty field gives the default while "0" gives 0.
double Zahl(const std::vector<std::string>& f, std::size_t i, double sonst) {
  if (i >= f.size()) return sonst;
  std::size_t gelesen = 0;  // a table's text: "." whatever the desktop says
  const double v = zv::text::parseDouble(f[i], &gelesen);
  return gelesen ? v : sonst;
}

// An editable list has a text field besides its index, and both are set here so that they cannot
// disagree. With i = -1 the selection and the text are both emptied.
void Waehle(CMyComboBox* c, int i) {
  c->setCurrentIndex(i);
  if (c->FreieEingabe()) c->FreieEingabe()->setText(i >= 0 ? c->itemText(i) : QString());
}
}  // namespace

// ---- outlet page ----

CDlgMuendung::CDlgMuendung(QWidget* parent, const CMuendung& kopie, CModul* zulauf)
    : CAbgasSeite(488, parent, nullptr), muendung_(kopie), zulauf_(zulauf) {
  // The base class is constructed before muendung_ and was given nullptr as its object; the
  // pointer can be set here, where the page's own copy exists. Changes go to that copy and leave
  // the caller's record alone.
  Objekt = &muendung_;
  HilfeId = 259;
  Titel = "Mündung";
  auto* haupt = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  auto* m = NeueGruppe(1310, "Mündung");
  auto* rm = new QGridLayout(m);
  rm->addWidget(NeuesLabel(0, "&Gestaltung", m), 0, 0);
  auto* gestaltung = NeueCombo(1654, m);
  gestaltung->setMinimumWidth(240);
  rm->addWidget(gestaltung, 0, 1, 1, 2);
  rm->addWidget(NeuesLabel(1661, QString::fromUtf8("ζ-Austritt"), m), 1, 0);
  rm->addWidget(NeuesEdit(1225, m), 1, 1);
  auto* ein = NeueGruppe(1313, "Eintritt Verbrennungsluft", m);
  auto* re = new QGridLayout(ein);
  re->addWidget(NeueCombo(1667, ein), 0, 0, 1, 2);
  re->addWidget(NeuesLabel(1662, QString::fromUtf8("ζ"), ein), 1, 0);
  auto* zh = new QHBoxLayout;
  zh->addWidget(NeuesLabel(1663, "-Eintritt", ein));
  zh->addWidget(NeuesEdit(1226, ein));
  re->addLayout(zh, 1, 1);
  re->addWidget(NeueCheckbox(1722, "Eintritt vergittert", ein), 2, 0, 1, 2);
  // The caption of edit 1226 is split over the labels 1662 and 1663, and list 1667 has no label at
  // all, so both get a complete name for reading aloud.
  kwxui::SetzeVorlesenamen(this, {{1667, "Eintritt Verbrennungsluft, Gestaltung"}, {1226, "ζ-Eintritt"}});
  rm->addWidget(ein, 2, 0, 1, 3);
  oben->addWidget(m);
  auto* bilder = new QVBoxLayout;
  auto* b1 = NeuesLabel(1641, QString());
  auto* b2 = NeuesLabel(1642, QString());
  b1->setMinimumSize(100, 80);
  b2->setMinimumSize(100, 80);
  bilder->addWidget(b1);
  bilder->addWidget(b2);
  oben->addLayout(bilder);
  haupt->addLayout(oben);

  auto* lage = NeueGruppe(1311, "Winddruck - Lage am Gebäude");
  auto* rl = new QGridLayout(lage);
  rl->addWidget(NeuesLabel(0, "Abstand First - &vertikal (+/-h)", lage), 0, 0);
  rl->addWidget(NeuesEdit(1219, lage), 0, 1);
  rl->addWidget(NeueEinheit(1656, lage), 0, 2);
  rl->addWidget(NeuesLabel(0, "&Abstand Dachhaut - horizontal (a)", lage), 1, 0);
  rl->addWidget(NeuesEdit(1218, lage), 1, 1);
  rl->addWidget(NeueEinheit(1655, lage), 1, 2);
  rl->addWidget(NeuesLabel(1652, QString::fromUtf8("&Dachneigung (α)"), lage), 2, 0);
  rl->addWidget(NeuesEdit(1220, lage), 2, 1);
  rl->addWidget(NeuesLabel(0, "&Lage Verbrennungsluftzufuhr", lage), 3, 0);
  rl->addWidget(NeueCombo(1657, lage), 3, 1, 1, 2);
  rl->addWidget(NeuesLabel(0, "&Region", lage), 4, 0);
  rl->addWidget(NeueCombo(1658, lage), 4, 1, 1, 2);
  auto* umg = NeueGruppe(1312, "Winddruck - Umgebung/Hindernisse");
  auto* ru = new QGridLayout(umg);
  ru->addWidget(NeuesLabel(0, "Hindernisse", umg), 0, 0);
  ru->addWidget(NeueCombo(1659, umg), 0, 1, 1, 2);
  const struct {
    const char* text;
    int edit, einheit;
  } zeilen[] = {{"A&bstand (L)", 1221, 1660}, {"Länge s1", 1227, 1664}, {"Länge s2", 1228, 1665},
                {"Länge h", 1229, 1666}};
  // Row 0 holds the obstacle list. The z++ in the last call for each row moves on, so the four
  // lengths take rows 1 to 4 and the two angles rows 5 and 6.
  int z = 1;
  for (const auto& zeile : zeilen) {
    ru->addWidget(NeuesLabel(0, QString::fromUtf8(zeile.text), umg), z, 0);
    ru->addWidget(NeuesEdit(zeile.edit, umg), z, 1);
    ru->addWidget(NeueEinheit(zeile.einheit, umg), z++, 2);
  }
  ru->addWidget(NeuesLabel(1651, QString::fromUtf8("Win&kel (α)"), umg), z, 0);
  ru->addWidget(NeuesEdit(1222, umg), z++, 1);
  ru->addWidget(NeuesLabel(1650, QString::fromUtf8("&Höhenwinkel (β)"), umg), z, 0);
  ru->addWidget(NeuesEdit(1223, umg), z++, 1);
  auto* mitte = new QHBoxLayout;
  mitte->addWidget(lage);
  mitte->addWidget(umg);
  haupt->addLayout(mitte);
  auto* wd = NeueGruppe(1454, QString());
  auto* rw = new QGridLayout(wd);
  rw->addWidget(NeuesLabel(0, "Winddruck", wd), 0, 0);
  rw->addWidget(NeuesEdit(1224, wd), 0, 1);
  rw->addWidget(NeuesLabel(0, "Pa", wd), 0, 2);
  auto* hinweis = NeuesLabel(1600, QString(), wd);
  hinweis->setStyleSheet("color: rgb(0, 127, 0);");
  hinweis->setWordWrap(true);
  rw->addWidget(hinweis, 1, 0, 1, 3);
  auto* info = new QPushButton("Info", wd);
  kwxui::SetzeId(info, 1645);
  rw->addWidget(info, 0, 3);
  haupt->addWidget(wd);
  resize(720, 560);
  for (int id : {1310, 1311, 1312, 1454}) SetBlauerText(id);

  // Qt emits activated for a choice by the user and not for setCurrentIndex, so filling the lists
  // or a Laden does not start these handlers again.
  connect(gestaltung, qOverload<int>(&QComboBox::activated), this, [this] { UebernehmeAustritt(); });
  connect(Element<CMyComboBox>(this, 1667), qOverload<int>(&QComboBox::activated), this,
          [this] { UebernehmeEintritt(); });
  for (int id : {1657, 1658, 1659})
    connect(Element<CMyComboBox>(this, id), qOverload<int>(&QComboBox::activated), this, [this, id] {
      // The indexes must be stored first, since BerechneWinddruck works on the record and not on
      // the controls. Only the obstacle list changes which fields are open, hence the extra step
      // for 1659.
      Speichern();
      if (id == 1659) SetzeFreigaben();
      muendung_.BerechneWinddruck();
      Laden();
    });
  connect(info, &QPushButton::clicked, this, [this] {
    DlgInfoMuendung d(this);
    d.exec();
  });
}

// Binds the record's values to the controls, then fills the lists and at last applies the designs
// shown. init_ stays true until the lists are complete.
void CDlgMuendung::OnInitDialog() {
  init_ = true;
  CZvnDialog::OnInitDialog();
  // With Info at 0 the button is hidden and no notice appears. Otherwise the notice opens by
  // itself as long as InfoMuendung is 0. The click is queued, so it runs from the event loop after
  // this method has finished and not in the middle of the set-up.
  if (ProfilLeseInt("MUENDUNG", "Info", 0) == 0) Zeige(1645, false);
  else if (ProfilLeseInt("MUENDUNG", "InfoMuendung", 0) == 0)
    QMetaObject::invokeMethod(kwxui::GetDlgItem(this, 1645), "click", Qt::QueuedConnection);
  CMuendung& m = muendung_;
  Element<CMyComboBox>(this, 1654)->SubclassWert(&m.MuendungsText, this);
  Element<CMyComboBox>(this, 1667)->SubclassWert(&m.LasMuendungsText, this);
  WertAnmelden(&m.MuendungsText);
  WertAnmelden(&m.LasMuendungsText);
  // Each value names its own edit through ControlId, so a value added here needs an edit with that
  // number from the constructor. Both angles and the wind pressure are for display and cannot be
  // typed.
  for (CWerte* w : std::initializer_list<CWerte*>{&m.AbstandA, &m.AbstandH, &m.Dachneigung, &m.AbstandL,
                                                 &m.WinkelHorizontal, &m.WinkelHoehe, &m.ZetaAustritt,
                                                 &m.ZetaEintritt, &m.LaengeS1, &m.LaengeS2, &m.LaengeH,
                                                 &m.Winddruck}) {
    auto* e = Element<CParsedEdit>(this, w->ControlId);
    e->SubclassWert(w, this);
    if (w == &m.WinkelHorizontal || w == &m.WinkelHoehe || w == &m.Winddruck) e->SetzeNurLesen(true);
    WertAnmelden(w);
  }
  // The position of a text is the number that DatenAustausch stores. SetzeFreigaben relies on
  // "keine" being entry 0 of the obstacle list, so the order must not change.
  const char* listen[][2] = {{"gleiche Seite (1)", "gegenüber liegende Seite (2)"},
                             {"Inland-Region (>20km von Küste)", "Küsten-Region"},
                             {"keine", "Gebäude, Gebirge, Bäume"}};
  CWShort* indexwerte[] = {&m.LageVerbrennungsluft, &m.Region, &m.Hindernisse};
  for (int i = 0; i < 3; ++i) {
    auto* c = Element<CMyComboBox>(this, 1657 + i);
    c->addItem(QString::fromUtf8(listen[i][0]));
    c->addItem(QString::fromUtf8(listen[i][1]));
    (void)indexwerte;
  }
  // The designs have to be in the lists before Laden can show a stored one. The two calls after it
  // start from the current index and return at once when nothing from the catalogue is selected.
  FuelleGestaltungen();
  init_ = false;
  Laden();
  UebernehmeAustritt();
  UebernehmeEintritt();
}

// The three lists store their index; the grille box its flag; the hint
// static the wind-pressure advice.
bool CDlgMuendung::DatenAustausch(bool speichern) {
  CMuendung& m = muendung_;
  CWShort* werte[] = {&m.LageVerbrennungsluft, &m.Region, &m.Hindernisse};
  for (int i = 0; i < 3; ++i) {
    auto* c = Element<CMyComboBox>(this, 1657 + i);
    // No selection (-1) is stored as 0. On the way back the index is limited to the entries there
    // are: a stored 5 in a list of two selects entry 1.
    if (speichern) werte[i]->Wert = static_cast<std::int16_t>(std::max(0, c->currentIndex()));
    else c->setCurrentIndex(std::clamp<int>(werte[i]->Wert, 0, c->count() - 1));
  }
  auto* gitter = Element<QCheckBox>(this, 1722);
  if (speichern) Vergittert = gitter->isChecked() ? 1 : 0;
  else gitter->setChecked(Vergittert != 0);
  if (!speichern) SetzeText(1600, Q(m.Hinweis));
  return true;
}

// The item is added only while the entry has no child, so a repeated call does not produce a
// second one.
void CDlgMuendung::BaumErgaenzen(AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) {
  if (baum && eintrag && baum->ErstesKind(eintrag) == 0)
    baum->NeuesKind(eintrag, "Zusätzliche Wärmedämmung", muendung_.EingabeStatus, 1);
}

// Sorts the catalogue into the outlet and the inlet list. The position in austritt_ or eintritt_
// equals the index in its list, and the Uebernehme methods use that to find the whole line behind
// a choice.
void CDlgMuendung::FuelleGestaltungen() {
  auto* aus = Element<CMyComboBox>(this, 1654);
  auto* ein = Element<CMyComboBox>(this, 1667);
  aus->clear();
  ein->clear();
  austritt_.clear();
  eintritt_.clear();
  for (const auto& z : zv::physics::Tabellen().ZetaKatalog()) {
    std::string bez = z.BEZ;
    while (!bez.empty() && bez.back() == ' ') bez.pop_back();
    // The designation goes in front as field 0, which makes the mask field 1. Bit 32 is tested
    // first: a mask of 256 goes to the inlet list, but 288 (256 + 32) goes to the outlet list
    // alone.
    const std::string zeile = bez + ";" + z.WERTE;
    const auto f = Felder(zeile);
    const long maske = static_cast<long>(Zahl(f, 1, 0));
    if (maske & 32) {
      austritt_.push_back(zeile);
      aus->addItem(Q(f[0]));
    } else if (maske & 256) {
      eintritt_.push_back(zeile);
      ein->addItem(Q(f[0]));
    }
  }
  // A stored design that the catalogue no longer lists stays as it is: it
  // is shown as an entry of its own that changes nothing when chosen.
  for (auto [c, text] : {std::pair{aus, &muendung_.MuendungsText.Text}, std::pair{ein, &muendung_.LasMuendungsText.Text}})
    if (!text->empty() && c->findText(Q(*text)) < 0) c->addItem(Q(*text));
  // Qt selects the first entry added to an empty list by itself. Resetting to -1 keeps that entry
  // from passing for the user's design.
  aus->setCurrentIndex(-1);
  ein->setCurrentIndex(-1);
}

// Applies the selected outlet design. The range test turns away both -1 and the extra entry for a
// design outside the catalogue, whose index lies behind the last line of austritt_.
void CDlgMuendung::UebernehmeAustritt() {
  auto* c = Element<CMyComboBox>(this, 1654);
  const int i = c->currentIndex();
  if (i < 0 || i >= static_cast<int>(austritt_.size())) return;
  Speichern();
  muendung_.MuendungsText.Text = c->itemText(i).toStdString();
  // The record reads the design line: kind code, both proposals (a zeta the
  // user typed stays), and the switch that turns the wind pressure off.
  muendung_.UebernehmeGestaltung(austritt_[static_cast<std::size_t>(i)]);
  Laden();
  // Has to follow UebernehmeGestaltung, because the new design can change WinddruckAus and the
  // inlet proposal, and both decide which fields are open.
  SetzeFreigaben();
}

// Applies the selected inlet design by the same range rule as the outlet. The text is taken over
// in any case, the proposal only from a line with at least five fields.
void CDlgMuendung::UebernehmeEintritt() {
  auto* c = Element<CMyComboBox>(this, 1667);
  const int i = c->currentIndex();
  if (i < 0 || i >= static_cast<int>(eintritt_.size())) return;
  Speichern();
  muendung_.LasMuendungsText.Text = c->itemText(i).toStdString();
  const auto f = Felder(eintritt_[static_cast<std::size_t>(i)]);
  if (f.size() > 4) {
    // A field that cannot be read keeps the old proposal. The value -1 means that there is no
    // proposal, and a zeta with Status 0 is the user's own: a proposal of 1.2 replaces a zeta of
    // Status 2 but not one of Status 0.
    muendung_.VorschlagEintritt = Zahl(f, 4, muendung_.VorschlagEintritt);
    if (muendung_.VorschlagEintritt != -1.0 && muendung_.ZetaEintritt.Status != 0)
      muendung_.ZetaEintritt.Wert = muendung_.VorschlagEintritt;
  }
  Laden();
}

// Works in steps: WinddruckAus locks all position and obstacle inputs, and the distances to an
// obstacle also need an obstacle to be chosen. The controls for the air inlet are hidden or shown
// independently of that.
void CDlgMuendung::SetzeFreigaben() {
  const bool offen = muendung_.WinddruckAus == 0;
  for (int id : {1218, 1219, 1220, 1657, 1658, 1659}) Aktiviere(id, offen);
  const bool hindernis = offen && muendung_.Hindernisse.Wert != 0;
  for (int id : {1221, 1227, 1228, 1229}) Aktiviere(id, hindernis);
  // The inlet controls appear only when the component below is a CRohr whose structure is a
  // CAufBauE with an air supply. A null zulauf_ or another type makes the casts give null, and the
  // controls stay hidden.
  const CAufBauE* a = nullptr;
  if (auto* s = dynamic_cast<CRohr*>(zulauf_)) a = dynamic_cast<const CAufBauE*>(s->GetAufbau());
  const bool luft = a != nullptr && a->IstZuluftSystem();
  for (int id : {1226, 1667, 1662, 1663, 1722}) Zeige(id, luft);
  if (luft) {
    // The exact comparison works because -1 is a fixed mark and not a computed result. With a
    // proposal present, the inlet list is emptied and locked; without one the user may choose.
    const bool frei = muendung_.VorschlagEintritt == -1.0;
    auto* c = Element<CMyComboBox>(this, 1667);
    if (!frei) Waehle(c, -1);
    c->setEnabled(frei);
  }
}

void CDlgMuendung::showEvent(QShowEvent* e) {
  CAbgasSeite::showEvent(e);
  // A component that is no CSchorn, or none at all, gives null here and leads to the item being
  // removed. The test runs at every show, so a section changed while the page was hidden counts
  // the next time.
  auto* s = dynamic_cast<CSchorn*>(zulauf_);
  // The insulation page (index 1) is offered only when the section below
  // the head has a share in the open; the master dialog shows or drops its
  // item "Zusätzliche Wärmedämmung".
  const bool passend = s != nullptr && !s->Aufsatz && s->Prozent1.Wert != 0;
  if (Besitzer) SendeAnWirt(Besitzer, passend ? kSeitenzweigZeigen : kSeitenzweigEntfernen, passend ? 0 : 1, 0);
}

void CDlgMuendung::paintEvent(QPaintEvent* e) {
  CAbgasSeite::paintEvent(e);
  QPainter p(this);
  ZeichneBild(p, this, 1641, 30);
  ZeichneBild(p, this, 1642, 31);
}

// ---- head insulation ----

CDlgSKopf::CDlgSKopf(QWidget* parent, std::unique_ptr<CSKopf> kopie)
    : CAbgasSeite(156, parent, kopie.get(), kopie.get()), kopf_(std::move(kopie)) {
  // The base class got the bare pointer before the copy was moved into kopf_. It stays valid,
  // since moving a unique_ptr hands over the same object. The copy must not be null: OnInitDialog
  // and paintEvent use it without a test.
  HilfeId = 184;
  auto* haupt = new QVBoxLayout(this);
  auto* art = NeueGruppe(1282, "Art Wärmedämmung/Kopfverkleidung");
  auto* ra = new QVBoxLayout(art);
  const struct {
    int id;
    const char* text;
  } radios[] = {{4711, "keine zusätzliche Wärmedämmung"},
                {1091, "zusätzliche Wärmedämmung im Freien (a)"},
                {1092, "zusätzliche Wärmedämmung im Freien und Kaltbereich (b)"},
                {1097, "Verkleidung im Freien, Verkleidung hinterlüftet, Luftschichtdicke 1 bis 5 cm"}};
  auto* gruppe = new QButtonGroup(this);
  // The index i is at once the place in radios_, the number in the button group and the value kept
  // in Verkleidung, so the order of the texts is part of the stored data.
  for (int i = 0; i < 4; ++i) {
    auto* r = NeuerRadio(radios[i].id, QString::fromUtf8(radios[i].text), art);
    radios_[i] = r;
    gruppe->addButton(r, i);
    ra->addWidget(r);
    connect(r, &QRadioButton::clicked, this, [this, i] { OnArt(i); });
  }
  haupt->addWidget(art);
  auto* wd = NeueGruppe(1280, "Wärmedämmung");
  auto* rw = new QGridLayout(wd);
  rw->addWidget(NeueCheckbox(1664, "Wärmedurchlaßwiderstand über &Schichtenabufbau ermitteln", wd), 0, 0, 1, 3);
  rw->addWidget(NeuesLabel(0, "W&ärmedurchlaßwiderstand", wd), 1, 0);
  rw->addWidget(NeuesEdit(1105, wd), 1, 1);
  rw->addWidget(NeuesLabel(0, "m²K/W", wd), 1, 2);
  rw->addWidget(NeuesLabel(0, "&Dicke Dämmschicht", wd), 2, 0);
  rw->addWidget(NeuesEdit(1102, wd), 2, 1);
  rw->addWidget(NeueEinheit(1106, wd), 2, 2);
  rw->addWidget(NeuesLabel(1098, "WDW anrechenbar", wd), 3, 0);
  rw->addWidget(NeuesEdit(1096, wd), 3, 1);
  // Both controls are hidden, yet the edit must exist, because OnInitDialog binds WdwAnrechenbar
  // to it.
  Zeige(1096, false);
  Zeige(1098, false);
  haupt->addWidget(wd);
  auto* sa = NeueGruppe(1281, "Schichtenaufbau");
  auto* rs = new QGridLayout(sa);
  rs->addWidget(new QLabel("Typ/Bezeichnung", sa), 0, 1);
  auto* k1 = NeuesLabel(1248, "Wärmeduchlasswiderstand [m²K/W]", sa);
  auto* k2 = NeuesLabel(1649, "Wärmeleitzahl [W/(m·K)]", sa);
  QFont klein = font();
  klein.setPointSizeF(klein.pointSizeF() * 0.85);
  k1->setFont(klein);
  k2->setFont(klein);
  auto* kv = new QVBoxLayout;
  kv->addWidget(k1);
  kv->addWidget(k2);
  rs->addLayout(kv, 0, 2);
  auto* dk = new QHBoxLayout;
  dk->addWidget(new QLabel("Dicke", sa));
  dk->addWidget(NeuesLabel(1103, "m", sa));
  rs->addLayout(dk, 0, 3);
  // A layer's controls are found by number throughout this class: 1083 + j is the material, 1088 +
  // j the thickness, 1093 + j the value and 1243 + j its label. Layer j = 1 thus has 1084, 1089,
  // 1094 and 1244.
  for (int j = 0; j < 3; ++j) {
    rs->addWidget(new QLabel(QString("&%1").arg(j + 1), sa), 1 + j, 0);
    auto* c = NeueCombo(1083 + j, sa);
    c->setMinimumWidth(220);
    rs->addWidget(c, 1 + j, 1);
    auto* lh = new QHBoxLayout;
    lh->addWidget(NeuesLabel(1243 + j, QString::fromUtf8("λ"), sa));
    lh->addWidget(NeuesEdit(1093 + j, sa));
    rs->addLayout(lh, 1 + j, 2);
    rs->addWidget(NeuesEdit(1088 + j, sa), 1 + j, 3);
    connect(c, qOverload<int>(&QComboBox::activated), this, [this, j] { MaterialGewaehlt(j); });
  }
  haupt->addWidget(sa);
  auto* bild = NeuesLabel(1641, QString());
  bild->setMinimumHeight(60);
  haupt->addWidget(bild);
  resize(640, 520);
  for (int id : {1280, 1281, 1282}) SetBlauerText(id);
  connect(Element<QCheckBox>(this, 1664), &QCheckBox::clicked, this, [this] { OnSchichtenaufbau(); });
}

CDlgSKopf::~CDlgSKopf() = default;

// Ownership stays with the page; the pointer is good for as long as the page lives.
CModul* CDlgSKopf::Kopie() const { return kopf_.get(); }

bool CDlgSKopf::DatenAustausch(bool speichern) {
  CSKopf& k = *kopf_;
  auto* box = Element<QCheckBox>(this, 1664);
  if (speichern) {
    for (int i = 0; i < 4; ++i)
      if (radios_[i]->isChecked()) k.Verkleidung.Wert = static_cast<std::int16_t>(i);
    k.MitSchichten = box->isChecked() ? 1 : 0;
  } else {
    // The limit protects the access to the four buttons: a stored 7 selects button 3. Since
    // setChecked emits no clicked, loading does not run OnArt.
    radios_[std::clamp<int>(k.Verkleidung.Wert, 0, 3)]->setChecked(true);
    box->setChecked(k.MitSchichten != 0);
  }
  return true;
}

// Binds the values, fills the three material lists and sets up each layer. init_ is true
// meanwhile, which keeps MaterialGewaehlt, reached through SetzeZeile, from reporting a changed
// thickness for every layer.
void CDlgSKopf::OnInitDialog() {
  init_ = true;
  CZvnDialog::OnInitDialog();
  CSKopf& k = *kopf_;
  for (CWerte* w : std::initializer_list<CWerte*>{&k.Daemmwiderstand, &k.Daemmdicke, &k.WdwAnrechenbar}) {
    Element<CParsedEdit>(this, w->ControlId)->SubclassWert(w, this);
    WertAnmelden(w);
  }
  // Without a material table the list still gets "-", the entry that MaterialGewaehlt falls back
  // to when nothing is selected.
  AuswahlListe materialien;
  CDatenbank* db = zv::plant::Datenbank();
  if (db && db->m_pMaterial) db->m_pMaterial->FuelleMaterialCombo(materialien, 65535, false, true);
  else materialien.Fuege("-", 0);
  for (int j = 0; j < 3; ++j) {
    SCHICHT& s = k.Schichten.Schicht[j];
    auto* c = Element<CMyComboBox>(this, 1083 + j);
    c->SubclassWert(&s.Bezeichnung, this, 2, ListenModus[j]);
    c->clear();
    for (const auto& e : materialien.eintraege) c->addItem(Q(e.text), static_cast<qlonglong>(e.daten));
    WertAnmelden(&s.Bezeichnung);
    // An unnamed layer is shown as "-", so that SetzeZeile can look it up like a material.
    if (s.Bezeichnung.Text.empty()) s.Bezeichnung.Text = "-";
    Element<CParsedEdit>(this, 1088 + j)->SubclassWert(&s.Dicke, this);
    Element<CParsedEdit>(this, 1093 + j)->SubclassWert(&s.Waermeleitzahl, this);
    WertAnmelden(&s.Dicke);
    SetzeWertArt(j);
    SetzeZeile(j);
  }
  SetzeFreigaben(k.Verkleidung.Wert == 1 || k.Verkleidung.Wert == 2);
  init_ = false;
  Laden();
}

// Kinds 1 and 2 open the insulation fields, and kind 0 locks them without clearing anything. For
// kind 3 the three values become 0 after Speichern; in the reverse order the old contents of the
// fields would overwrite the zeros.
void CDlgSKopf::OnArt(int art) {
  CSKopf& k = *kopf_;
  if (art == 3) {
    Speichern();
    SetzeFreigaben(false);
    k.Daemmwiderstand.Wert = k.Daemmdicke.Wert = k.WdwAnrechenbar.Wert = 0;
    Laden();
    return;
  }
  Speichern();
  SetzeFreigaben(art == 1 || art == 2);
}

// When the fields are opened, OnSchichtenaufbau decides about the layers, as they also depend on
// its check box. Otherwise all nine layer controls are locked here.
void CDlgSKopf::SetzeFreigaben(bool an) {
  for (int id : {1105, 1102, 1096, 1664}) Aktiviere(id, an);
  if (an) OnSchichtenaufbau();
  else
    for (int j = 0; j < 3; ++j)
      for (int id : {1083 + j, 1088 + j, 1093 + j}) Aktiviere(id, false);
  // paintEvent chooses the picture by Verkleidung, so a change of kind needs a repaint.
  update();
}

void CDlgSKopf::OnSchichtenaufbau() {
  Speichern();
  CSKopf& k = *kopf_;
  for (int j = 0; j < 3; ++j) SetzeZeile(j);
  const bool aufbau = Element<QCheckBox>(this, 1664)->isChecked();
  // Must come after SetzeZeile, which enables fields of its layer without looking at the check
  // box. Run earlier, this loop would leave layers open although the box is off.
  for (int j = 0; j < 3; ++j)
    for (int id : {1083 + j, 1088 + j, 1093 + j}) Aktiviere(id, aufbau);
  // With the box on, resistance and thickness are to come from the layers, so they can be read but
  // not typed.
  Element<CParsedEdit>(this, 1105)->SetzeNurLesen(aufbau);
  Element<CParsedEdit>(this, 1102)->SetzeNurLesen(aufbau);
  (void)k;
  Laden();
}

// Brings one layer in line with its input mode. In free entry (ListenModus 0) the user types the
// value, and the data left by a table material are cleared; in list mode the material supplies it
// and the field is read-only.
void CDlgSKopf::SetzeZeile(int j) {
  SCHICHT& s = kopf_->Schichten.Schicht[j];
  auto* wert = Element<CParsedEdit>(this, 1093 + j);
  if (ListenModus[j] == 0) {
    wert->SetzeNurLesen(false);
    Aktiviere(1093 + j, true);
    Aktiviere(1088 + j, true);
    s.Waermeleitzahl.Status = s.Waermedurchlasswiderstand.Status = 0;
    s.MitTabelle = s.TemperaturAbhaengig = 0;
    // Treats the two-dimensional table as one run of 80 numbers, so the count must be changed
    // together with the size of Kennwerte.
    std::fill(&s.Kennwerte[0][0], &s.Kennwerte[0][0] + 80, 0.0);
    return;
  }
  // List mode works with the conductivity. A layer that was given by its resistance is switched
  // over first, so that the edit is bound to the right value before the material is applied.
  if (!s.LambdaGegeben) {
    s.LambdaGegeben = 1;
    SetzeWertArt(j);
  }
  wert->SetzeNurLesen(true);
  s.Waermeleitzahl.Status = s.Waermedurchlasswiderstand.Status = 2;
  auto* c = Element<CMyComboBox>(this, 1083 + j);
  const int i = c->findText(Q(s.Bezeichnung.Text), Qt::MatchExactly);
  // A name that is not in the list selects entry 0. MaterialGewaehlt then treats the layer as if
  // the user had chosen that entry.
  Waehle(c, i >= 0 ? i : 0);
  MaterialGewaehlt(j);
}

// Takes the selected material into layer j. Without a selection "-" is used, and if the list lacks
// that too, the layer stays as it is.
void CDlgSKopf::MaterialGewaehlt(int j) {
  auto* c = Element<CMyComboBox>(this, 1083 + j);
  int i = c->currentIndex();
  if (i < 0) i = c->findText("-", Qt::MatchExactly);
  if (i < 0) return;
  // An entry beginning with "@" is not accepted as a material; the selection moves on by one,
  // unless it is the last entry.
  if (c->itemText(i).startsWith('@') && i + 1 < c->count()) ++i;
  Waehle(c, i);
  Speichern();
  SCHICHT& s = kopf_->Schichten.Schicht[j];
  // "-" counts as no material only at the top of the list. The layer is then emptied and its two
  // number fields are locked.
  if (i < 1 && c->itemText(i) == "-") {
    Aktiviere(1088 + j, false);
    Aktiviere(1093 + j, false);
    s.Dicke.Wert = s.Waermeleitzahl.Wert = s.Waermedurchlasswiderstand.Wert = 0;
    s.Bezeichnung.Text.clear();
    s.Waermeleitzahl.Status = s.Waermedurchlasswiderstand.Status = 0;
  } else {
    Aktiviere(1088 + j, true);
    Aktiviere(1093 + j, true);
    // The list carries the material number with the opposite sign: an entry with data -17 passes
    // 17. The thickness handed over is the one that Speichern has just stored.
    kopf_->Schichten.SetzeMaterial(j, static_cast<int>(-c->itemData(i).toLongLong()), s.Dicke.Wert);
  }
  SetzeWertArt(j);
  Laden();
  // A new material is reported like a typed thickness, so that whatever depends on the layer can
  // follow. During set-up this is left out.
  if (!init_) OnWertGeaendert(0, &s.Dicke);
}

// One edit serves two values. The value not in use is signed off, and the other is signed on and
// bound to the edit; the label changes with it. For layer 0 with LambdaGegeben set, edit 1093
// holds Waermeleitzahl under "λ", otherwise the resistance under "(1/D)".
void CDlgSKopf::SetzeWertArt(int j) {
  SCHICHT& s = kopf_->Schichten.Schicht[j];
  CWDouble* an = s.LambdaGegeben ? &s.Waermeleitzahl : &s.Waermedurchlasswiderstand;
  CWDouble* ab = s.LambdaGegeben ? &s.Waermedurchlasswiderstand : &s.Waermeleitzahl;
  WertAbmelden(ab);
  WertAnmelden(an);
  Element<CParsedEdit>(this, 1093 + j)->SetWert(an);
  SetzeText(1243 + j, s.LambdaGegeben ? QString::fromUtf8("λ") : QString("(1/D)"));
}

// Handles two switches of a layer: between list and free entry for the material, and between
// conductivity and resistance for the value. Other values change nothing, and the result is 1 in
// every case.
int CDlgSKopf::OnEingabeGewechselt(int id, CWerte* wert) {
  for (int j = 0; j < 3; ++j) {
    SCHICHT& s = kopf_->Schichten.Schicht[j];
    if (wert == &s.Bezeichnung || id == 1083 + j) {
      // The input is stored before the mode changes, and SetzeZeile then sets up the row for the
      // new mode.
      Speichern();
      ListenModus[j] = ListenModus[j] ? 0 : 1;
      auto* c = Element<CMyComboBox>(this, 1083 + j);
      if (ListenModus[j]) c->ZeigeListe(false);
      else c->ZeigeEingabe(false);
      SetzeZeile(j);
      Laden();
      return 1;
    }
    if (wert == &s.Waermeleitzahl || wert == &s.Waermedurchlasswiderstand) {
      // wert is the value shown so far, so the other one is chosen. Speichern still has to run
      // before SetzeWertArt: the edit is bound to the old value until then, and a typed
      // conductivity would otherwise end up as a resistance.
      s.LambdaGegeben = wert == &s.Waermeleitzahl ? 0 : 1;
      Speichern();
      SetzeWertArt(j);
      Laden();
      return 1;
    }
  }
  return 1;
}

void CDlgSKopf::paintEvent(QPaintEvent* e) {
  CAbgasSeite::paintEvent(e);
  QPainter p(this);
  // Kinds 0 and 3 have no picture.
  if (kopf_->Verkleidung.Wert == 1) ZeichneBild(p, this, 1641, 70);
  if (kopf_->Verkleidung.Wert == 2) ZeichneBild(p, this, 1641, 71);
}

// ---- notice ----

DlgInfoMuendung::DlgInfoMuendung(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Information Mündung");
  auto* v = new QVBoxLayout(this);
  auto* text = new QLabel(QString::fromUtf8(
                              "Sehr geehrter Anwender,\n\nneu in der EN13384 ist die Berücksichtigung des Winddrucks an "
                              "der Mündung der Abgasanlage. Damit der Winddruck ermittelt werden kann, müssen die "
                              "Eingaben in der entsprechenden Eingabemaske vorgenommen werden."),
                          this);
  // The numbers 1600 and 1705 are how showEvent finds the text and the check box again.
  kwxui::SetzeId(text, 1600);
  text->setWordWrap(true);
  text->setStyleSheet("color: rgb(0, 0, 255);");
  v->addWidget(text);
  auto* box = new QCheckBox("Information zukünftig nicht mehr automatisch anzeigen.", this);
  kwxui::SetzeId(box, 1705);
  v->addWidget(box);
  auto* ok = new QPushButton("OK", this);
  kwxui::SetzeId(ok, kwxui::IDOK);
  v->addWidget(ok, 0, Qt::AlignRight);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // The check box is written at once: the notice stays off even when the
  // dialog is then cancelled.
  connect(box, &QCheckBox::clicked, this,
          [this](bool an) { ProfilSchreibeString(Sektion, Schluessel, an ? "1" : "0"); });
  resize(420, 220);
}

// Titel and Text are read here and not in the constructor, so a caller can set them on the
// finished dialog before showing it; left empty, the built-in wording stays. Setting the check box
// emits no clicked, so nothing is written back to the profile.
void DlgInfoMuendung::showEvent(QShowEvent* e) {
  Element<QCheckBox>(this, 1705)->setChecked(ProfilLeseInt(Sektion, Schluessel, 0) != 0);
  if (!Titel.empty()) setWindowTitle(Q(Titel));
  if (!Text.empty()) Element<QLabel>(this, 1600)->setText(Q(Text));
  QDialog::showEvent(e);
}

// ---- page maker ----

zv::results::MuendungsSeite* KopfSeiten::NeueMuendungsSeite(const CMuendung& kopie, CModul* zulauf, void* eltern) {
  // The page starts without a parent widget and is built into one only when eltern is given.
  // eltern must really point to a QWidget, because a cast from void* checks nothing.
  auto* s = new CDlgMuendung(nullptr, kopie, zulauf);
  if (eltern) s->ErzeugeSeite(488, static_cast<QWidget*>(eltern));
  return s;
}

EingabeSeite* KopfSeiten::NeueKopfSeite(std::unique_ptr<CSKopf> kopie, void* eltern) {
  // Ownership of the copy passes to the page, which deletes it with itself; later access goes
  // through Kopie.
  auto* s = new CDlgSKopf(nullptr, std::move(kopie));
  if (eltern) s->ErzeugeSeite(156, static_cast<QWidget*>(eltern));
  return s;
}

}  // namespace zv::dlg
