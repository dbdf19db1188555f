// The room-air compound and the fan page reached from the program's menu:
// "Verbrennungsluftverbund..." (41039) takes the entered compound into the
// plant, "Rauchsauger..." (41033) opens the fan page beside the plant view
// over the calculated plant's operating point.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

#include "calc/dialogs/raum/raumverbund.h"
#include "calc/dialogs/raum/sauger.h"
#include "calc/document/zorvanedoc.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/rahmen.h"
#include "fenster_umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/testbasis/benutzer.h"

namespace fenster_test {
namespace {

using namespace zv::fenster;

using kwxui::test::BeimNaechstenDialog;

using RaumFensterTest = FensterTest;

TEST_F(RaumFensterTest, VerbrennungsluftverbundAusDemMenue) {
  Starte();
  KlickeKnopf(57600);
  CPlanDokument* d = app->AktivesDokument();
  ASSERT_NE(d, nullptr);
  BeimNaechstenDialog<zv::dlg::CDlgRaumVerbund>([](zv::dlg::CDlgRaumVerbund* dlg) {
    auto* e = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(dlg, 1219));
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("35"));
    QTest::keyClick(e, Qt::Key_Tab);
    Bild(dlg, "raumverbund_programm");
    dlg->DialogSchliessen();
  });
  Befehl(41039);
  ASSERT_NE(d->Doc().LuftVerbund.Aufstellraum(1), nullptr);
  EXPECT_DOUBLE_EQ(d->Doc().LuftVerbund.Aufstellraum(1)->Raumvolumen.Wert, 35.0);
  EXPECT_EQ(d->Doc().LuftVerbund.EingabeStatus, 1u);
  EXPECT_TRUE(d->Doc().IsModified());
}

// With "Sauger"/"Aktiv" on and valid results the fan page opens over the
// calculated example house; cancelling the page of a fan never confirmed
// takes the fan out of use and calculates the plant again.
TEST_F(RaumFensterTest, RauchsaugerAusDemMenue) {
  Starte();
  ProfilSchreibeString("Sauger", "Aktiv", "1");
  ASSERT_NE(app->OeffneDokument(EinfachDatei(true)), nullptr);
  CPlanDokument* d = app->AktivesDokument();
  ASSERT_EQ(d->Doc().ErgebnisGueltig, 1);
  EXPECT_TRUE(Aktiv(41033));
  Befehl(41033);
  zv::dlg::CDlgSauger* seite = zv::dlg::OffeneSaugerSeite(d->Doc());
  ASSERT_NE(seite, nullptr);
  EXPECT_TRUE(seite->isVisible());
  EXPECT_GT(seite->Sauger.m_Dichte.Wert, 0.5);
  EXPECT_GT(seite->Sauger.m_Abgasmenge.Wert, 1.0);
  Bild(seite, "sauger_programm");
  seite->reject();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(zv::dlg::OffeneSaugerSeite(d->Doc()), nullptr);
  EXPECT_EQ(d->Doc().Sauger.m_Wert1, 1u);
  // The plant was calculated again without the fan.
  EXPECT_EQ(d->Doc().ErgebnisGueltig, 1);
}

}  // namespace
}  // namespace fenster_test
