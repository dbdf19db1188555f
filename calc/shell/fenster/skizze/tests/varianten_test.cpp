// The variant table's window: its list is the green and red cross-section
// list 1286, which shows the rows in text order while the view names each
// row by its variant's index.
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include "calc/dialogs/abgas/querschnittdialoge.h"
#include "calc/shell/fenster/skizze/varianten.h"
#include "kwxlib/ui/controlid.h"

using namespace zv::skizze;

TEST(Varianten, ListeInTextfolgeZeilenNachVariante) {
  CDlgQTab t(nullptr);
  ASSERT_EQ(kwxui::GetDlgItem(&t, 1286), t.Liste());
  int gewaehlt = -1;
  t.ZeileGewaehlt = [&](int z) { gewaehlt = z; };
  // Variants in the order the optimisation tried them.
  t.FuegeZeileHinzu("Dh = 0.200 m\tVL +\tTL +");
  t.FuegeZeileHinzu("Dh = 0.130 m\tVL -\tTL -");
  t.FuegeZeileHinzu("Dh = 0.160 m\tVL +\tTL -");
  ASSERT_EQ(t.Zeilen(), 3);
  EXPECT_EQ(t.Liste()->Zeile(0), "Dh = 0.130 m\tVL -\tTL -");
  EXPECT_EQ(t.Zeile(0), "Dh = 0.200 m\tVL +\tTL +");
  // The view pre-selects variant 0: its row is the last one.
  t.WaehleZeile(0);
  EXPECT_EQ(t.Liste()->currentRow(), 2);
  EXPECT_EQ(gewaehlt, -1);  // a selection by the view reports nothing
  t.show();
  t.Liste()->setCurrentRow(1);
  QTest::qWait(20);
  EXPECT_EQ(gewaehlt, 2);  // the row of 0.160 m is variant 2
  QDir().mkpath(ZV_SHOTS "/skizze");
  t.resize(420, 260);
  t.grab().save(ZV_SHOTS "/skizze/variantentabelle_liste.png");
}
