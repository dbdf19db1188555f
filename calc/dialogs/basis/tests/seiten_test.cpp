// The remedial-measure pages over a measures record, the property-page
// base's navigation commands, and the page with the navigation strip.
#include <QApplication>
#include <QGroupBox>
#include <QTest>

#include "basis_umfeld.h"
#include "calc/dialogs/basis/alternate.h"
#include "calc/dialogs/basis/massnahmen.h"
#include "calc/dialogs/basis/schema.h"
#include "calc/plant/aufbau.h"
#include "kwxlib/ui/buttons.h"
#include "kwxlib/ui/statics.h"

namespace basis_test {
namespace {

using zv::dlg::CShtMassnahme_MF;
using zv::run::COpti_M;

CKWXBitmapButton* Knopf(QWidget* in, int id) { return dynamic_cast<CKWXBitmapButton*>(kwxui::GetDlgItem(in, id)); }

class MassnahmenTest : public BasisTest {
 protected:
  void SetUp() override {
    BasisTest::SetUp();
    aufbau.m_AnzBelegungen.Wert = 2;
    aufbau.m_FstJeBelegung[0].Wert = 1;
    aufbau.m_FstJeBelegung[1].Wert = 1;
    satz.Flag[COpti_M::P1] = 0;  // offered
    satz.Flag[COpti_M::T1] = 0;
    for (auto* t : {&satz.I, &satz.Q, &satz.H, &satz.K}) *t = {{0}, {0}};
    satz.K[0][0] = -1;  // no damper for 1.1
  }
  CAufBauE aufbau;
  COpti_M satz;
};

TEST_F(MassnahmenTest, KnoepfeFolgenDemDatensatzUndDerGewaehltenFeuerstaette) {
  CShtMassnahme_MF sheet(satz, aufbau);
  ASSERT_NE(sheet.Druck, nullptr);
  ASSERT_NE(sheet.Temperatur, nullptr);
  EXPECT_EQ(sheet.Geschwindigkeit, nullptr);
  sheet.show();
  QApplication::processEvents();
  zv::dlg::CPgeMsn_P* p = sheet.Druck;
  // Not offered: released and disabled; offered: it toggles.
  EXPECT_FALSE(Knopf(p, 1483)->isEnabled());
  EXPECT_FALSE(Knopf(p, 1494)->isEnabled());  // 1.1 has no damper
  Knopf(p, 1482)->Druecken();
  QApplication::processEvents();
  EXPECT_EQ(sheet.Kopie.Flag[COpti_M::P1], 1);
  Bild(&sheet, "massnahmen_druck");
  // Heat generator 2.1: "Abgasklappe" chosen, then back to 1.1.
  const auto bereiche = zv::dlg::SchemaBereiche(p->Schema()->rect(), aufbau);
  ASSERT_EQ(bereiche.size(), 2u);
  p->WaehleFeuerstaette(bereiche[1].Rechteck.center());
  EXPECT_EQ(p->FeuerstaettenGruppe()->title().toStdString(), "feuerstättenpezifische Maßnahmen (2.1)");
  EXPECT_TRUE(Knopf(p, 1494)->isEnabled());
  Knopf(p, 1494)->Druecken();
  QApplication::processEvents();
  p->WaehleFeuerstaette(QPoint(-5, -5));  // outside: the choice stays
  EXPECT_EQ(p->Belegung, 2);
  p->WaehleFeuerstaette(bereiche[0].Rechteck.center());
  p->DialogSchliessen();
  EXPECT_EQ(sheet.Kopie.K[1][0], 1);
  EXPECT_EQ(sheet.Kopie.K[0][0], -1);
}

TEST_F(MassnahmenTest, NavigationsbefehlSchliesstMitMinusEins) {
  CShtMassnahme_MF sheet(satz, aufbau);
  sheet.show();
  QApplication::processEvents();
  sheet.SetActivePage(1);
  QApplication::processEvents();
  Knopf(sheet.Temperatur, 1486)->Druecken();
  QApplication::processEvents();
  EXPECT_EQ(sheet.Temperatur->OnBefehl(40001), 1);
  EXPECT_EQ(sheet.Temperatur->Ergebnis, -1);
  EXPECT_EQ(sheet.Befehl(), 40001);
  EXPECT_EQ(sheet.Kopie.Flag[COpti_M::T1], 1);
  Bild(&sheet, "massnahmen_temperatur");
}

TEST_F(BasisTest, NavigationsleisteNurImAlternativmodus) {
  CGrunddaten g;
  zv::dlg::CDLGZvnAlternate::Alternativmodus() = 0;
  {
    zv::dlg::CDLGZvnAlternate s(101, nullptr, &g, 0);
    s.KeineSkalierung = true;  // the offscreen screen is narrower than 1024
    s.resize(300, 200);
    s.show();
    EXPECT_EQ(s.Haupt().Anzahl(), 0);
    EXPECT_EQ(s.size(), QSize(300, 200));
  }
  zv::dlg::CDLGZvnAlternate::Alternativmodus() = 1;
  zv::dlg::CDLGZvnAlternate s(101, nullptr, &g, 0);
  s.Ziel = 40001;
  s.show();
  QApplication::processEvents();
  ASSERT_EQ(s.Haupt().Anzahl(), 7);
  ASSERT_EQ(s.Zahlen().Anzahl(), 6);
  EXPECT_EQ(s.Haupt().GetGedrueckt(), 0);
  EXPECT_EQ(s.Ziel, 40006);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(s.Zahlen().Knopf(i)->isEnabled()) << i;
  Bild(&s, "alternate");
  // The connecting-piece button: OK with code 5, number 0.
  s.OnNavigationsKnopf(false, 3);
  EXPECT_EQ(s.Ziel, 5);
  EXPECT_EQ(s.ZielNummer, 0);
  EXPECT_EQ(s.Ergebnis, 1);
  zv::dlg::CDLGZvnAlternate::Alternativmodus() = 0;
}

}  // namespace
}  // namespace basis_test
