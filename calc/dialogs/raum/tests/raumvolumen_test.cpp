// The dialogs "Ermitteln Raumvolumen" and "Ermitteln Feuerraumöffnung".
#include <QCheckBox>

#include "calc/dialogs/raum/raumvolumen.h"
#include "calc/plant/supply/umfeld.h"
#include "seiten_umfeld.h"

namespace {

using namespace seiten_test;
using zv::dlg::CDlgErmFraum;
using zv::dlg::CDlgErmRVolumen;

class RaumvolumenTest : public SeitenTest {
 protected:
  void SetUp() override {
    SeitenTest::SetUp();
    zv::supply::RegistriereZuluftTexte();
  }
};

// 4 m x 5 m x 2.5 m gives 20 m² and 50 m³; with the floor area entered
// directly the next change clears length and width and the volume follows
// the area; leaving the length and width edits greyed also takes them out
// of the range check.
TEST_F(RaumvolumenTest, VolumenAusMassenUndAusGrundflaeche) {
  CDlgErmRVolumen d;
  d.show();
  Tippe(&d, 1218, "4");
  Tippe(&d, 1219, "5");
  Tippe(&d, 1222, "2.5");
  EXPECT_DOUBLE_EQ(d.Raum.Grundflaeche.Wert, 20.0);
  EXPECT_DOUBLE_EQ(d.Raum.Volumen.Wert, 50.0);
  EXPECT_EQ(Id<QLineEdit>(&d, 1221)->text(), "50");
  EXPECT_TRUE(Id<QLineEdit>(&d, 1221)->isReadOnly());
  EXPECT_FALSE(Id(&d, 1220)->isEnabled());
  Bild(&d, "raumvolumen");

  Id<QCheckBox>(&d, 1008)->click();
  EXPECT_EQ(d.Raum.Flaechenvorgabe, 1u);
  EXPECT_FALSE(Id(&d, 1218)->isEnabled());
  EXPECT_FALSE(Id(&d, 1219)->isEnabled());
  EXPECT_TRUE(Id(&d, 1220)->isEnabled());
  EXPECT_EQ(d.Raum.Laenge.Aktiv, 0u);
  Tippe(&d, 1220, "12");
  EXPECT_DOUBLE_EQ(d.Raum.Laenge.Wert, 0.0);
  EXPECT_DOUBLE_EQ(d.Raum.Breite.Wert, 0.0);
  EXPECT_DOUBLE_EQ(d.Raum.Volumen.Wert, 30.0);
  d.DialogSchliessen();
  EXPECT_EQ(d.result(), 1);
  EXPECT_EQ(d.Raum.EingabeStatus, 1u);
  EXPECT_TRUE(Meldungen().empty());
}

// A height of 12 m keeps the dialog open with message 10563; a corrected
// height lets it close with OK.
TEST_F(RaumvolumenTest, HoeheAusserhalbHaeltDenDialogOffen) {
  CDlgErmRVolumen d;
  d.Raum.Laenge.Wert = 4.0;
  d.Raum.Breite.Wert = 5.0;
  d.show();
  Tippe(&d, 1222, "12");
  d.DialogSchliessen();
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.Raum.EingabeStatus, 2u);
  ASSERT_FALSE(Meldungen().empty());
  EXPECT_EQ(Meldungen().back(), "Überprüfen Sie bitte die eingegebenen Werte.");
  EXPECT_EQ(QApplication::focusWidget(), Id(&d, 1222));
  Tippe(&d, 1222, "2.5");
  d.DialogSchliessen();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), 1);
}

// 0.6 m x 0.5 m give 0.3 m²; the dialog closes even with a value out of
// range, and cancel ends it with 2.
TEST_F(RaumvolumenTest, Feuerraumoeffnung) {
  CDlgErmFraum d;
  d.show();
  Tippe(&d, 1218, "0.6");
  Tippe(&d, 1219, "0.5");
  EXPECT_NEAR(d.Flaeche.Wert, 0.3, 1e-12);
  EXPECT_EQ(Id<QLineEdit>(&d, 1220)->text(), "0.3");
  Bild(&d, "feuerraumoeffnung");
  Tippe(&d, 1218, "4");
  d.DialogSchliessen();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), 1);

  CDlgErmFraum abbruch;
  abbruch.show();
  QTest::keyClick(&abbruch, Qt::Key_Escape);
  EXPECT_EQ(abbruch.result(), 2);
}

}  // namespace
