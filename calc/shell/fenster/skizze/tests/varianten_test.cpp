// The window of the cross-section variant table on its own: the line of
// the old cross section, the rows, the view's mark, the two ways to close.
// The view's side (fill, take over, write back) is driven from the plant
// window in calc/shell/fenster/tests/skizze_test.cpp.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "calc/dialogs/abgas/querschnittdialoge.h"
#include "calc/shell/fenster/skizze/varianten.h"
#include "kwxlib/ui/controlid.h"

namespace {

using zv::skizze::CDlgQTab;

template <class W = QWidget>
W* Id(QWidget* dlg, int id) {
  auto* w = qobject_cast<W*>(kwxui::GetDlgItem(dlg, id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

TEST(VariantenFenster, TheOldCrossSectionByItsShape) {
  const struct {
    int form;
    double dh, a, b;
    const char* text;
  } faelle[] = {{0, 0.18, 0, 0, "Alter Querschnitt : rund 0.180 m"},
                {1, 0.2, 0.2, 0.2, "Alter Querschnitt : quadratisch 0.200 m"},
                {2, 0.22, 0.2, 0.25, "Alter Querschnitt : rechteckig 0.200 x 0.250 m"},
                {3, 0.22, 0.2, 0.25, "Alter Querschnitt : oval 0.200 x 0.250 m"},
                {0, 0, 0, 0, ""}};
  for (const auto& f : faelle) {
    CDlgQTab tab(nullptr);
    tab.SetzeAlterQuerschnitt(f.form, f.dh, f.a, f.b);
    EXPECT_EQ(tab.AlterQuerschnitt()->text().toStdString(), f.text);
    EXPECT_EQ(Id<QLabel>(&tab, CDlgQTab::IDC_ALT), tab.AlterQuerschnitt());
  }
}

TEST(VariantenFenster, RowsTheViewsMarkAndClosing) {
  for (const bool abbruch : {false, true}) {
    CDlgQTab tab(nullptr);
    EXPECT_EQ(kwxui::GetId(&tab), 200);
    // Until the view explains otherwise, 2040 holds the legend of the marks.
    EXPECT_EQ(tab.Erklaerung().rfind("'+' : Funktionsnachweis erfüllt", 0), 0u);
    tab.FuegeZeileHinzu("Dh = 0.160 m\tVL -\tTL -");
    tab.FuegeZeileHinzu("Dh = 0.180 m\tVL +\tTL +");
    ASSERT_EQ(Id<QListWidget>(&tab, CDlgQTab::IDC_LISTE), tab.Liste());
    // The list draws the tabs as tab stops.
    EXPECT_EQ(tab.Zeile(1), "Dh = 0.180 m\tVL +\tTL +");
    std::vector<int> gewaehlt;
    int geschlossen = 0;
    tab.ZeileGewaehlt = [&gewaehlt](int z) { gewaehlt.push_back(z); };
    tab.Geschlossen = [&geschlossen] { ++geschlossen; };
    tab.show();
    tab.WaehleZeile(1);  // the view's mark: no request back
    QApplication::processEvents();
    EXPECT_TRUE(gewaehlt.empty());
    tab.Liste()->setCurrentRow(0);
    QApplication::processEvents();
    EXPECT_EQ(gewaehlt, std::vector<int>{0});
    if (abbruch) {
      QDir().mkpath(ZV_SHOTS "/skizze");
      tab.grab().save(ZV_SHOTS "/skizze/querschnittstabelle.png");
    }
    Id<QAbstractButton>(&tab, abbruch ? kwxui::IDCANCEL : kwxui::IDOK)->click();
    QApplication::processEvents();
    EXPECT_FALSE(tab.isVisible());
    EXPECT_EQ(tab.Abgebrochen(), abbruch);  // only "Abbruch" sets the cancel flag
    EXPECT_EQ(geschlossen, 1);
    tab.LoescheZeilen();
    EXPECT_EQ(tab.Zeilen(), 0);
  }
}

// The list is the green and red cross-section list 1286, which shows the
// rows in text order while the view names each row by its variant's index.
TEST(VariantenFenster, ListeInTextfolgeZeilenNachVariante) {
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
  t.resize(560, 300);
  t.grab().save(ZV_SHOTS "/skizze/variantentabelle_liste.png");
}

}  // namespace
