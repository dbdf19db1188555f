#include "DLLs/qebtarvelin/dialogs/optionsblatt.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

#include "kwxlib/core/einheit.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/textformat.h"
#include "kwxlib/ui/controlid.h"
#include "platform/text/string_table.h"

namespace {

// Page captions (the templates' captions) and the range message.
enum : int {
  IDS_OPT_PRUEFOEF = 137,
  IDS_OPT_BRENNSTOFF = 135,
  IDS_OPT_MONTAGE = 169,
  IDS_OPT_WANDABSTAND = 175,
  IDS_OPT_DACH = 172,
  IDS_OPT_ABSTAND_BEREICH = 133,
};
// Caption ids of the pages live apart from the string ids the plug-in's
// messages use; the sheet keeps its own numbers.
constexpr int kBasis = 61300;

QRadioButton* Radio(QWidget* eltern, QButtonGroup* g, int id, int index, const char* text) {
  auto* r = new QRadioButton(QString::fromUtf8(text), eltern);
  kwxui::SetzeId(r, id);
  g->addButton(r, index);
  return r;
}

void Waehle(QButtonGroup* g, int wert) {
  if (auto* b = g->button(wert)) b->setChecked(true);
}

}  // namespace

void RegistriereOptionenTexte() {
  static constexpr std::array<zv::text::StringEntry, 6> texte{{
      {kBasis + IDS_OPT_PRUEFOEF, "Zweite Prüföffnung"},
      {kBasis + IDS_OPT_BRENNSTOFF, "Brennstoffart"},
      {kBasis + IDS_OPT_MONTAGE, "Montage"},
      {kBasis + IDS_OPT_WANDABSTAND, "Wandabstand"},
      {kBasis + IDS_OPT_DACH, "Dachdurchführung"},
      {kBasis + IDS_OPT_ABSTAND_BEREICH, "Abstand von %.0f bis %.0f mm"},
  }};
  static bool registriert = false;
  if (!registriert) zv::text::registerStrings(texte);
  registriert = true;
}

CPropPruefoef::CPropPruefoef(QWidget* parent) : CKWXPropPage(137, kBasis + IDS_OPT_PRUEFOEF, nullptr, parent) {
  knopf = new QCheckBox(this);
  knopf->setObjectName(QStringLiteral("PRUEFOEF_"));
  kwxui::SetzeId(knopf, 1006);
  auto* label = new QLabel(QStringLiteral("zweite Prüföffnung"), this);
  kwxui::SetzeId(label, 1011);
  auto* zeile = new QHBoxLayout(this);
  zeile->addWidget(knopf);
  zeile->addWidget(label, 1);
}
void CPropPruefoef::OnInitDialog() {
  CKWXPropPage::OnInitDialog();
  knopf->setEnabled(m_nWert >= 0);
  knopf->setChecked(m_nWert > 0);
}
bool CPropPruefoef::OnKillActive() {
  if (m_nWert >= 0) m_nWert = knopf->isChecked() ? 1 : 0;
  return CKWXPropPage::OnKillActive();
}

CPropBrennstoff::CPropBrennstoff(QWidget* parent)
    : CKWXPropPage(135, kBasis + IDS_OPT_BRENNSTOFF, nullptr, parent), gruppe(new QButtonGroup(this)) {
  auto* l = new QVBoxLayout(this);
  auto* a = Radio(this, gruppe, 1005, 0, "Öl oder Gas");
  a->setObjectName(QStringLiteral("OEL_GAS_"));
  auto* b = Radio(this, gruppe, 1052, 1, "sonstige");
  b->setObjectName(QStringLiteral("BR_SONST_"));
  l->addWidget(a);
  l->addWidget(b);
}
void CPropBrennstoff::OnInitDialog() {
  CKWXPropPage::OnInitDialog();
  Waehle(gruppe, m_nWert);
}
bool CPropBrennstoff::OnKillActive() {
  if (gruppe->checkedId() >= 0) m_nWert = gruppe->checkedId();
  return CKWXPropPage::OnKillActive();
}

CPropMontage::CPropMontage(QWidget* parent)
    : CKWXPropPage(169, kBasis + IDS_OPT_MONTAGE, nullptr, parent), gruppe(new QButtonGroup(this)) {
  auto* box = new QGroupBox(this);
  auto* l = new QVBoxLayout(box);
  l->addWidget(Radio(box, gruppe, 1002, 0, "&Bodenmontage"));
  l->addWidget(Radio(box, gruppe, 1003, 1, "auf &Teleskopstütze"));
  l->addWidget(Radio(box, gruppe, 1120, 2, "W&andmontage"));
  (new QVBoxLayout(this))->addWidget(box);
}
void CPropMontage::OnInitDialog() {
  CKWXPropPage::OnInitDialog();
  Waehle(gruppe, m_nWert);
}
bool CPropMontage::OnKillActive() {
  if (gruppe->checkedId() >= 0) m_nWert = gruppe->checkedId();
  return CKWXPropPage::OnKillActive();
}

CPropWandabstand::CPropWandabstand(QWidget* parent)
    : CKWXPropPage(175, kBasis + IDS_OPT_WANDABSTAND, this, parent) {
  m_Wandabstand.SetBeschreibung(1015, 0, 0, 0, KWX_TYP_GANZ_POSITIV, EINHEIT_MM, EINHEIT_MM, 0, 0,
                                kBasis + IDS_OPT_ABSTAND_BEREICH, 50, 600);
  m_Wandabstand.Wert = 50;
  m_FreiesEnde.SetBeschreibung(1020, 0, 0, 4, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M, EINHEIT_MM, 1021, 0, 0, 0, 0);
  m_FreiesEnde.Wert = 0;
  abstand = new CParsedEdit(this);
  freiesEnde = new CParsedEdit(this);
  auto* mm = new QLabel(QStringLiteral("mm"), this);
  kwxui::SetzeId(mm, 1016);
  auto* einheit = new QLabel(this);
  kwxui::SetzeId(einheit, 1021);
  auto* z1 = new QHBoxLayout;
  z1->addWidget(abstand);
  z1->addWidget(mm);
  auto* z2 = new QHBoxLayout;
  z2->addWidget(freiesEnde);
  z2->addWidget(einheit);
  auto* form = new QFormLayout(this);
  auto* l1 = new QLabel(QStringLiteral("&Wandabstand"), this);
  l1->setBuddy(abstand);
  auto* l2 = new QLabel(QStringLiteral("freies &Kragarmende"), this);
  l2->setBuddy(freiesEnde);
  form->addRow(l1, z1);
  form->addRow(l2, z2);
}
const std::string& CPropWandabstand::GetSektion() {
  static const std::string leer;
  return leer;
}
void CWAbstand::PruefeGrenzen(std::string& meldung, std::vector<int>* fehlerIds, int* fehler) {
  int falsch = 0;
  CWShort::PruefeGrenzen(meldung, fehlerIds, &falsch);
  if (fehler) *fehler = falsch;
  if (!falsch) return;
  meldung = FormatiereText(zv::text::loadString(GrenzMeldungId), {Minimum, Maximum});
}

int CPropWandabstand::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  std::string m;
  int fehler = 0;
  m_Wandabstand.PruefeGrenzen(m, fehlerIds, &fehler);
  meldungen += m;
  return fehler;
}

bool CPropWandabstand::OnKillActive() {
  if (!CKWXPropPage::OnKillActive()) return false;
  if (Meldungen.empty()) return true;
  kwx::messages().messageBox(Meldungen, "", kwx::Buttons::Ok, kwx::Icon::Information);
  abstand->setFocus();
  return false;
}

void CPropWandabstand::OnInitDialog() {
  CKWXPropPage::OnInitDialog();
  abstand->SubclassWert(&m_Wandabstand, this);
  freiesEnde->SubclassWert(&m_FreiesEnde, this);
  WertAnmelden(&m_Wandabstand);
  WertAnmelden(&m_FreiesEnde);
  WerteAustauschen(false);
}

CPropDachdurfuehrung::CPropDachdurfuehrung(QWidget* parent)
    : CKWXPropPage(172, kBasis + IDS_OPT_DACH, nullptr, parent), gruppe(new QButtonGroup(this)) {
  auto* box = new QGroupBox(this);
  kwxui::SetzeId(box, 1007);
  auto* l = new QVBoxLayout(box);
  l->addWidget(Radio(box, gruppe, 1011, 0, "keine"));
  l->addWidget(Radio(box, gruppe, 1008, 1, "0°"));
  l->addWidget(Radio(box, gruppe, 1009, 2, "3° bis 15°"));
  l->addWidget(Radio(box, gruppe, 1010, 3, "16° bis 25°"));
  l->addWidget(Radio(box, gruppe, 1012, 4, "26° bis 35°"));
  l->addWidget(Radio(box, gruppe, 1013, 5, "36° bis 45°"));
  (new QVBoxLayout(this))->addWidget(box);
}
void CPropDachdurfuehrung::OnInitDialog() {
  CKWXPropPage::OnInitDialog();
  Waehle(gruppe, m_nWert);
}
bool CPropDachdurfuehrung::OnKillActive() {
  if (gruppe->checkedId() >= 0) m_nWert = gruppe->checkedId();
  return CKWXPropPage::OnKillActive();
}

CDlgOptionen::CDlgOptionen(QWidget* eltern) : CKWXPropSheet(std::string("Optionen"), eltern) {
  RegistriereOptionenTexte();
}

void CDlgOptionen::SeitenHinzufuegen() {
  if (GetPageCount() > 0) return;
  m_Brennstoff.m_nWert = 0;
  AddPage(&m_Pruefoef);
  if (m_nFlags & kSeiteBrennstoff) AddPage(&m_Brennstoff);
  if (m_nFlags & kSeiteMontage) AddPage(&m_Montage);
  if (m_nFlags & kSeiteWandabstand) AddPage(&m_Wandabstand);
  if (m_nFlags & kSeiteDach) AddPage(&m_Dach);
  // Wide enough for every tab, so that the user sees all the pages the
  // plant needs without scrolling the tab row.
  setMinimumWidth(Tabs()->tabBar()->sizeHint().width() + 2 * layout()->contentsMargins().left() + 8);
}

int CDlgOptionen::DoModal() {
  SeitenHinzufuegen();
  return CKWXPropSheet::DoModal();
}

COptionenWerte CDlgOptionen::Werte() {
  // Radio groups and the check button hold what was chosen on every page
  // shown; pages not shown keep their initial values.
  m_Pruefoef.OnKillActive();
  for (CKWXPropPage* p : std::initializer_list<CKWXPropPage*>{&m_Brennstoff, &m_Montage, &m_Dach})
    if (p->Sheet()) p->OnKillActive();
  COptionenWerte w;
  w.Pruefoeffnung = m_Pruefoef.m_nWert;
  w.Brennstoff = m_Brennstoff.m_nWert;
  w.Montage = m_Montage.m_nWert;
  w.Wandabstand = m_Wandabstand.m_Wandabstand.Wert;
  w.FreiesEnde = m_Wandabstand.m_FreiesEnde.Wert;
  w.Dachdurchf = m_Dach.m_nWert;
  return w;
}

int CQtOptionenBlatt::Zeige(std::uint32_t flags, COptionenWerte& werte) {
  CDlgOptionen blatt(Eltern);
  blatt.m_nFlags = flags;
  const int e = blatt.DoModal();
  werte = blatt.Werte();
  return e == QDialog::Accepted || e == kIdOk ? kIdOk : kIdCancel;
}
