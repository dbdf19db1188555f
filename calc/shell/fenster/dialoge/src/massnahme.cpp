/*
 * Lets the user pick from twelve measures shown as toggle buttons with pictures, split into a
 * pressure and a temperature group. Each table entry leads to one value in Opti.Flag: negative
 * means not offered, 0 offered and 1 chosen. The constructor registers the drawn pictures and lays
 * out placeholders; OnInitDialog then puts the picture buttons in their place according to the
 * flags, so Opti has to be filled before it runs. Choices are written back at each press and once
 * more in DialogSchliessen.
 */
#include "calc/shell/fenster/dialoge/massnahme.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "calc/shell/fenster/dialoge/src/bausteine.h"
#include "calc/shell/fenster/dialoge/texte.h"
#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/buttons.h"
#include "kwxlib/ui/vorlesen.h"

namespace zv::fensterdlg {

using namespace detail;
using E = zv::run::COpti_E;

// The order counts: the first five entries go to the pressure group, the other seven to the
// temperature group, and the loops rely on that split at 5. Each Id must be unique, also with 5000
// added, since the caption of button 1482 has the id 6482. The two entries with the stem SANA_
// share their pictures but set different flags.
const CDlgMassnahmeE::Knopf CDlgMassnahmeE::kKnoepfe[12] = {
    {1482, "OPTIM_", "Querschnitt optimieren", E::QUERSCHNITT},
    {1483, "SANA_", "Sanierung durchführen", E::SANIERUNG_DRUCK},
    {1484, "EINTRITT_", "Gestaltung Eintritt", E::EINTRITT},
    {1485, "ZULUFT_", "Zuluft", E::ZULUFT},
    {1496, "SAUGER_", "Rauchsauger", E::SAUGER},
    {1486, "SCHORNFUA_", "Feuchte Betriebsweise", E::FEUCHT},
    {1487, "KALTFREI_", "Isolierung Kaltbereich und Freien", E::ISOLIERUNG_KALT},
    {1488, "VERBISO_", "Isolierung Verbindungsstück", E::ISOLIERUNG_VERB},
    {1489, "BAUWECH_", "Andere Bauart Schornstein / Isolierung Einsatzrohr", E::BAUART},
    {1490, "NEBVOR_", "Einbau Nebenluftvorrichtung", E::NEBENLUFT},
    {1491, "KOND_", "Berücksichtigung der Kondensationswärme", E::KONDENSATION},
    {1494, "SANA_", "Sanierung durchführen", E::SANIERUNG_TEMPERATUR},
};

namespace {

// Sets the size of pictures and placeholders. The pictograms in Bild use fixed coordinates meant
// for 40 pixels and do not scale with it.
constexpr int kSeite = 40;

// One picture of a measure button: a pictogram of the measure on a raised
// face (released), a sunken face with a green frame (pressed), or grey
// (not offered).
QPixmap Bild(const char* stamm, char zustand) {
  QPixmap bild(kSeite, kSeite);
  // X is not offered and D is pressed; any other letter draws the released face. A stem that
  // matches no branch below gives a face without a pictogram.
  const bool aus = zustand == 'X', gedrueckt = zustand == 'D';
  bild.fill(aus ? QColor(212, 208, 200) : gedrueckt ? QColor(200, 230, 200) : QColor(236, 233, 216));
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor strich = aus ? QColor(150, 150, 150) : QColor(0, 0, 0);
  // Already grey when the measure is not offered. Branches that use another signal colour, such as
  // blue or yellow, have to test aus themselves.
  const QColor farbe = aus ? QColor(170, 170, 170) : QColor(200, 0, 0);
  p.setPen(QPen(strich, 1));
  // Made a std::string so that the comparisons below compare the text and not the pointers.
  const std::string s = stamm;
  // The chimney most pictograms start from.
  auto schorn = [&](QColor fuellung) {
    // The brush stays set after the call, so a branch that fills further shapes chooses its own
    // first.
    p.setBrush(fuellung);
    p.drawRect(22, 6, 10, 28);
  };
  if (s == "OPTIM_") {
    schorn(Qt::white);
    p.setPen(QPen(farbe, 2));
    p.drawLine(16, 20, 21, 20);
    p.drawLine(33, 20, 38, 20);
  } else if (s == "SANA_") {
    schorn(QColor(192, 192, 192));
    p.setBrush(Qt::white);
    p.drawRect(25, 4, 4, 30);
    p.setPen(QPen(farbe, 2));
    p.drawLine(27, 2, 27, 6);
  } else if (s == "EINTRITT_") {
    schorn(Qt::white);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(6, 24, 16, 6);
    p.setPen(QPen(farbe, 2));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this is
    // the quarter from the top to the left.
    p.drawArc(16, 18, 10, 12, 90 * 16, 90 * 16);
  } else if (s == "ZULUFT_") {
    p.setPen(QPen(aus ? strich : QColor(0, 0, 255), 2));
    p.drawLine(6, 20, 30, 20);
    p.drawLine(30, 20, 24, 14);
    p.drawLine(30, 20, 24, 26);
  } else if (s == "SAUGER_") {
    schorn(Qt::white);
    p.setBrush(farbe);
    p.drawEllipse(QPointF(27, 8), 7, 5);
  } else if (s == "SCHORNFUA_") {
    schorn(Qt::white);
    p.setBrush(aus ? strich : QColor(0, 0, 255));
    for (int y : {12, 20, 28}) p.drawEllipse(QPointF(27, y), 2, 3);
  } else if (s == "KALTFREI_") {
    schorn(Qt::white);
    p.setBrush(aus ? strich : QColor(255, 255, 0));
    p.drawRect(18, 6, 4, 14);
    p.drawRect(32, 6, 4, 14);
  } else if (s == "VERBISO_") {
    p.setBrush(Qt::white);
    p.drawRect(6, 16, 28, 8);
    p.setBrush(aus ? strich : QColor(255, 255, 0));
    p.drawRect(6, 12, 28, 4);
    p.drawRect(6, 24, 28, 4);
  } else if (s == "BAUWECH_") {
    schorn(aus ? strich : QColor(255, 0, 0));
    p.setBrush(Qt::white);
    p.drawRect(25, 6, 4, 28);
  } else if (s == "NEBVOR_") {
    schorn(Qt::white);
    p.setBrush(aus ? strich : QColor(255, 0, 255));
    p.drawRect(12, 22, 8, 8);
    p.drawLine(12, 22, 20, 30);
    p.drawLine(20, 22, 12, 30);
  } else if (s == "KOND_") {
    schorn(Qt::white);
    p.setPen(QPen(farbe, 2));
    p.drawLine(27, 30, 27, 12);
    p.drawLine(27, 12, 23, 17);
    p.drawLine(27, 12, 31, 17);
  }
  // The face: raised, or sunken with a green frame.
  p.setBrush(Qt::NoBrush);
  // Drawn after the pictogram, so the edge lies on top, and without antialiasing, so the lines of
  // one pixel stay sharp.
  p.setRenderHint(QPainter::Antialiasing, false);
  // Light at the top left and dark at the bottom right looks raised; swapping the two makes the
  // face look sunken.
  p.setPen(gedrueckt ? QColor(64, 64, 64) : QColor(255, 255, 255));
  p.drawLine(0, 0, kSeite - 1, 0);
  p.drawLine(0, 0, 0, kSeite - 1);
  p.setPen(gedrueckt ? QColor(255, 255, 255) : QColor(64, 64, 64));
  p.drawLine(kSeite - 1, 0, kSeite - 1, kSeite - 1);
  p.drawLine(0, kSeite - 1, kSeite - 1, kSeite - 1);
  if (gedrueckt) {
    p.setPen(QPen(QColor(0, 160, 0), 2));
    // With a side of 40 the rectangle runs from 3 to 36, which keeps the same distance to both
    // edges of the 0 to 39 range.
    p.drawRect(3, 3, kSeite - 7, kSeite - 7);
  }
  return bild;
}

}  // namespace

// Does its work at the first call only and registers each stem with its state letter, for example
// OPTIM_U. QPixmap needs a running QGuiApplication, so this must not be called during static
// initialisation.
void RegistriereMassnahmenBilder() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  for (const auto& k : CDlgMassnahmeE::kKnoepfe)
    for (char z : {'U', 'D', 'X'}) kwxui::RegistriereBitmap(std::string(k.Stamm) + z, Bild(k.Stamm, z));
}

CDlgMassnahmeE::CDlgMassnahmeE(QWidget* eltern) : CKWXDialog(IDD, eltern, nullptr, KeinPrompt) {
  RegistriereTexte();
  RegistriereMassnahmenBilder();
  setWindowTitle(U("Maßnahmenkatalog"));
  Titel = "Maßnahmenkatalog";
  HilfeId = 238;
  auto* druck = Gruppe(this, 1310, "Druckbedingung nicht erfüllt", true);
  auto* temp = Gruppe(this, 1311, "Temperaturbedingung nicht erfüllt", true);
  auto* dl = new QGridLayout(druck);
  auto* tl = new QGridLayout(temp);
  for (int i = 0; i < 12; ++i) {
    const Knopf& k = kKnoepfe[i];
    QGroupBox* g = i < 5 ? druck : temp;
    QGridLayout* l = i < 5 ? dl : tl;
    // The placeholder the picture button takes the place of; its caption
    // names the pictures.
    auto* platz = new QWidget(g);
    platz->setFixedSize(kSeite, kSeite);
    auto* halter = MitId(new QPushButton(U(k.Stamm), platz), k.Id);
    halter->setGeometry(0, 0, kSeite, kSeite);
    // OnInitDialog finds the caption again through this id, so both places must use the same
    // offset.
    auto* label = MitId(new QLabel(U(k.Text), g), 5000 + k.Id);
    label->setWordWrap(true);
    // Rows start again at 0 in the second group: entry 5 lands in row 0 and entry 11 in row 6.
    const int zeile = i < 5 ? i : i - 5;
    l->addWidget(platz, zeile, 0);
    l->addWidget(label, zeile, 1);
  }
  // The pressure group fills rows 0 to 4 only; the empty row 7 takes spare height, so the measures
  // stay together at the top.
  dl->setRowStretch(7, 1);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(ErzeugeKnopf(U("&Lösung"), kwxui::IDOK));
  knoepfe->addWidget(ErzeugeKnopf(U("Abbruch"), kwxui::IDCANCEL));
  knoepfe->addWidget(ErzeugeKnopf(U("Hilfe"), kwxui::ID_HILFE));
  auto* oben = new QHBoxLayout;
  oben->addWidget(druck, 1, Qt::AlignTop);
  oben->addWidget(temp, 1);
  auto* l = new QVBoxLayout(this);
  l->addLayout(oben);
  l->addLayout(knoepfe);
  resize(804, 482);  // 402 x 241 dialog units
}

CDlgMassnahmeE::~CDlgMassnahmeE() {
  // Takes the groups down in reverse order while the dialog's child widgets still exist, since Qt
  // deletes those only in the base class destructor.
  for (int i = 11; i >= 0; --i) m_Gruppen[i].reset();
}

void CDlgMassnahmeE::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  // A catalogue that offers no measure has no solution to apply: the
  // result information says what fails instead.
  bool angeboten = false;
  // One flag of 0 or more in either group is enough to enable the solution button.
  for (const auto& k : kKnoepfe) angeboten = angeboten || Opti.Flag[k.Massnahme] >= 0;
  if (QWidget* loesung = GetDlgItem(kwxui::IDOK)) loesung->setEnabled(angeboten);
  for (int i = 0; i < 12; ++i) {
    const Knopf& k = kKnoepfe[i];
    m_Gruppen[i] = std::make_unique<CKWXButtonGruppe>();
    // This address is handed to the button group and kept by the lambda below, so Opti.Flag must
    // stay in place as long as the buttons can be pressed.
    int* flag = &Opti.Flag[k.Massnahme];
    m_Gruppen[i]->NeuerKnopf(this, k.Id, true, flag);
    auto* label = qobject_cast<QLabel*>(GetDlgItem(5000 + k.Id));
    m_Gruppen[i]->SetzeBeschriftung(0, label);
    if (label) label->setEnabled(*flag >= 0);
    if (CKWXBitmapButton* b = m_Gruppen[i]->Knopf(0)) {
      // The measure both conditions offer reads with the one it mends.
      if (k.Massnahme == E::SANIERUNG_DRUCK || k.Massnahme == E::SANIERUNG_TEMPERATUR)
        kwxui::SetzeVorlesename(b, U(k.Text) + (i < 5 ? U(", Druckbedingung") : U(", Temperaturbedingung")));
      // A press toggles the measure between offered (0) and chosen (1).
      connect(b, &CKWXBitmapButton::Gedrueckt415, this, [b, flag](int, CKWXBitmapButton*) {
        // A negative flag stays as it is, so a press can never turn a measure that is not offered
        // into a chosen one.
        if (*flag >= 0) *flag = b->Gedrueckt ? 1 : 0;
      });
    }
  }
}

void CDlgMassnahmeE::DialogSchliessen() {
  for (int i = 0; i < 12; ++i) {
    int& flag = Opti.Flag[kKnoepfe[i].Massnahme];
    // m_Gruppen[i] is empty until OnInitDialog has run, hence the check before Knopf(0). Flags
    // without a button, and negative ones, keep their value.
    if (const CKWXBitmapButton* b = m_Gruppen[i] ? m_Gruppen[i]->Knopf(0) : nullptr; b && flag >= 0)
      flag = b->Gedrueckt ? 1 : 0;
  }
  done(kwxui::IDOK);
}

}  // namespace zv::fensterdlg
