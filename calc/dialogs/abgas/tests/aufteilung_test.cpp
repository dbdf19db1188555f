// The split page: the complement rule, the bounds and moving fittings
// between the two sections.
#include <QListWidget>
#include <QPushButton>

#include "calc/dialogs/abgas/aufteilung.h"
#include "calc/physics/tabellen.h"
#include "kwxlib/ui/controls.h"
#include "umfeld.h"

namespace {

using namespace abgas_test;
using namespace zv::dlg;

std::string Katalogzeile(const std::string& bez) {
  for (const auto& z : zv::physics::Tabellen().ZetaKatalog())
    if (z.BEZ == bez) return z.BEZ + ";" + z.WERTE;
  return {};
}

void Formstueck(CZeta& z, int zeile, const char* bez, int anzahl) {
  z.Eintrag[zeile].Anzahl.Wert = static_cast<std::int16_t>(anzahl);
  z.UebernehmeKatalogzeile(Katalogzeile(bez), 0xFFFF, zeile, -1.0);
}

class AufteilungTest : public SeitenTest {
 protected:
  void Oeffne(CDlgSplittRohr& s) {
    s.show();
    s.activateWindow();
    QApplication::setActiveWindow(&s);
    QApplication::processEvents();
  }
};

// Typing l1 = 1.2 in a section of 3.0 m sets l2 to 1.8; typing l2 then
// changes l1. A horizontal section (total height 0) takes no height.
TEST_F(AufteilungTest, TeileErgaenzenSichZumGanzen) {
  QWidget besitzer;
  CDlgSplittRohr s(&besitzer);
  s.GesamtLaenge = 3.0;
  s.GesamtHoehe = 0.0;
  s.L1.Wert = 1.5;
  s.L2.Wert = 1.5;
  Oeffne(s);
  EXPECT_FALSE(kwxui::GetDlgItem(&s, 1219)->isEnabled());
  EXPECT_FALSE(kwxui::GetDlgItem(&s, 1221)->isEnabled());
  EXPECT_FALSE(kwxui::GetDlgItem(&s, 1216)->isVisible());  // cross section only for a breeches piece
  Tippe(&s, 1218, "1.2", 1220);
  EXPECT_DOUBLE_EQ(s.L2.Wert, 1.8);
  Tippe(&s, 1220, "2.5", 1218);
  EXPECT_NEAR(s.L1.Wert, 0.5, 1e-12);
  EXPECT_EQ(s.Text(1469), "Bis Nebenluftvorrichtung");
  Foto(&s, "aufteilung");
}

// One of three bends moves: two stay in row 1 before, one is in row 1
// after; the last one moved clears the row. In the chimney the entry
// fitting (row 0) is not listed.
TEST_F(AufteilungTest, FormstueckeWandern) {
  QWidget besitzer;
  CDlgSplittRohr s(&besitzer);
  s.Schornstein = true;
  s.GesamtLaenge = 6.0;
  s.GesamtHoehe = 6.0;
  Formstueck(s.Vorher, 0, "T-Stück", 1);
  Formstueck(s.Vorher, 1, "Bogen 45°", 3);
  Oeffne(s);
  ASSERT_EQ(s.ListeVorher()->count(), 1);
  EXPECT_EQ(s.ListeVorher()->item(0)->text().toStdString(), " 3 x Bogen 45°" + std::string(10, '\t') + "1");
  s.ListeVorher()->setCurrentRow(0);
  qobject_cast<QPushButton*>(kwxui::GetDlgItem(&s, 1474))->click();
  EXPECT_EQ(s.Vorher.Eintrag[1].Anzahl.Wert, 2);
  EXPECT_EQ(s.Nachher.Eintrag[1].Anzahl.Wert, 1);
  EXPECT_EQ(s.Nachher.Eintrag[1].Bezeichnung.Text, "Bogen 45°");
  // Each piece takes its share of the row's coefficient (0.20 per bend).
  EXPECT_NEAR(s.Nachher.Eintrag[1].Zeta.Wert, 0.20, 1e-12);
  EXPECT_NEAR(s.Vorher.Eintrag[1].Zeta.Wert, 0.40, 1e-12);
  Foto(&s, "aufteilung_formstuecke");
  s.ListeVorher()->setCurrentRow(0);
  qobject_cast<QPushButton*>(kwxui::GetDlgItem(&s, 1474))->click();
  s.ListeVorher()->setCurrentRow(0);
  qobject_cast<QPushButton*>(kwxui::GetDlgItem(&s, 1474))->click();
  EXPECT_EQ(s.Vorher.Eintrag[1].Anzahl.Wert, 0);
  EXPECT_EQ(s.Vorher.Eintrag[1].Art, 0);
  EXPECT_EQ(s.Nachher.Eintrag[1].Anzahl.Wert, 3);
  EXPECT_EQ(s.Vorher.Eintrag[0].Anzahl.Wert, 1);  // the entry fitting stays
}

// A moved fitting never changes the kind of the fitting the other section
// holds in the same row: it takes a free row there.
TEST_F(AufteilungTest, FremdeZeileBleibtUnveraendert) {
  QWidget besitzer;
  CDlgSplittRohr s(&besitzer);
  s.GesamtLaenge = 4.0;
  Formstueck(s.Vorher, 1, "Bogen 45°", 1);
  Formstueck(s.Nachher, 1, "Reinigungsöffnung", 1);
  Oeffne(s);
  s.ListeVorher()->setCurrentRow(0);
  ASSERT_TRUE(s.Verschiebe(true));
  EXPECT_EQ(s.Nachher.Eintrag[1].Bezeichnung.Text, "Reinigungsöffnung");
  EXPECT_EQ(s.Nachher.Eintrag[1].Anzahl.Wert, 1);
  EXPECT_EQ(s.Nachher.Eintrag[0].Bezeichnung.Text, "Bogen 45°");
  EXPECT_EQ(s.Nachher.Eintrag[0].Anzahl.Wert, 1);
  EXPECT_EQ(s.ListeNachher()->count(), 2);
}

}  // namespace
