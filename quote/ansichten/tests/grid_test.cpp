// The editable grid: its height and scroll range, the keyboard steps, the
// click below the last row, cell alignment and row colours.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kwxlib/ui/controlid.h"
#include "quote/ansichten/kwxgrid.h"

namespace {

struct Reihe {
  std::string text;
  int GetValue(int, std::string& t) const {
    t = text;
    return 1;
  }
};

struct Zeilendialog : CDlgListBox {
  Zeilendialog() : CDlgListBox(1, nullptr) {
    auto* e = new QLineEdit(this);
    e->setGeometry(0, 0, 100, 20);
    kwxui::SetzeId(e, 1001);
    auto* f = new QLineEdit(this);
    f->setGeometry(100, 0, 100, 20);
    kwxui::SetzeId(f, 1002);
    setFixedSize(200, 20);
  }
  void BindeZeile(void* z) override { gezeigt = static_cast<Reihe*>(z); }
  void Leeren() override { gezeigt = nullptr; }
  Reihe* gezeigt = nullptr;
};

struct GridTest : ::testing::Test {
  void Fuellen(int n) {
    reihen.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) {
      reihen[std::size_t(i)].text = "Zeile " + std::to_string(i + 1);
      grid.AddZeile(&reihen[std::size_t(i)]);
    }
  }
  GridTest() {
    dlg = new Zeilendialog;
    grid.SetListDlg(dlg, 10);
    grid.show();
  }
  CKWXGrid grid;
  Zeilendialog* dlg;
  std::vector<Reihe> reihen;
};

TEST_F(GridTest, EineZeileIstGenauEineZeileHoch) {
  Fuellen(1);
  EXPECT_EQ(grid.height(), 20 + 2 * grid.frameWidth());
  EXPECT_EQ(grid.Scrollmaximum(), 0);
  grid.AllesLeeren();
  Fuellen(25);
  EXPECT_EQ(grid.height(), 10 * 20 + 2 * grid.frameWidth());
  EXPECT_EQ(grid.Scrollmaximum(), 25 * 20 - grid.viewport()->height());
}

TEST_F(GridTest, SchritteAnDenEnden) {
  Fuellen(8);
  grid.SetAktZeile(7);
  EXPECT_EQ(grid.NaechsteZeile(), 1);
  EXPECT_EQ(grid.GetAktZeile(), 7);
  grid.SetAktZeile(0);
  EXPECT_EQ(grid.VorigeZeile(), 1);
  EXPECT_EQ(grid.GetAktZeile(), 0);
  grid.SetAktZeile(3);
  grid.SeiteAb();
  EXPECT_EQ(grid.GetAktZeile(), 7);
  grid.SeiteAuf();
  EXPECT_EQ(grid.GetAktZeile(), 0);
  EXPECT_EQ(dlg->gezeigt, &reihen[0]);  // the live dialog edits the current row
}

TEST_F(GridTest, BlaetternHaeltDieAktuelleZeileSichtbar) {
  Fuellen(30);
  grid.SetAktZeile(0);
  for (int i = 0; i < 15; ++i) grid.NaechsteZeile();
  EXPECT_EQ(grid.GetAktZeile(), 15);
  // The current row ends at the bottom edge.
  EXPECT_EQ(grid.Scrollposition(), 16 * 20 - grid.viewport()->height());
  EXPECT_EQ(dlg->y(), 15 * 20 - grid.Scrollposition());
}

TEST_F(GridTest, KlickUnterDerLetztenZeileWaehltNichts) {
  Fuellen(3);
  grid.SetAktZeile(1);
  QMouseEvent unten(QEvent::MouseButtonPress, QPointF(50, 150), QPointF(50, 150), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(grid.viewport(), &unten);
  EXPECT_EQ(grid.GetAktZeile(), 1);
  QMouseEvent dritte(QEvent::MouseButtonPress, QPointF(50, 45), QPointF(50, 45), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
  QApplication::sendEvent(grid.viewport(), &dritte);
  EXPECT_EQ(grid.GetAktZeile(), 2);
}

TEST_F(GridTest, AusrichtungUndFarben) {
  EXPECT_TRUE(CKWXGrid::RechtsBuendig(1025));
  EXPECT_FALSE(CKWXGrid::RechtsBuendig(1001));
  Fuellen(4);
  grid.SetAktZeile(2);
  EXPECT_EQ(grid.Hintergrund(0), grid.Hintergrund(1));
  EXPECT_EQ(grid.Hintergrund(0), QColor(228, 240, 245));
  EXPECT_EQ(grid.Hintergrund(2), QColor(255, 255, 255));
}

}  // namespace

namespace {

TEST_F(GridTest, PfeiltastenDerZeileGehenZurNaechstenZeile) {
  Fuellen(5);
  grid.SetAktZeile(0);
  int gemeldet = -1;
  grid.ZeileGeaendert = [&](int z) { gemeldet = z; };
  QWidget* feld = kwxui::GetDlgItem(dlg, 1001);
  QKeyEvent runter(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(feld, &runter);
  EXPECT_EQ(grid.GetAktZeile(), 1);
  EXPECT_EQ(gemeldet, 1);
  EXPECT_EQ(dlg->gezeigt, &reihen[1]);
  QKeyEvent hoch(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(feld, &hoch);
  EXPECT_EQ(grid.GetAktZeile(), 0);
  QKeyEvent seite(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
  QApplication::sendEvent(feld, &seite);
  EXPECT_EQ(grid.GetAktZeile(), 4);
}

// Tab walks the row's fields and goes on to the next row past the last
// one, Shift+Tab to the previous row before the first; focus landing on a
// sentinel from within the row is a row move too. The red marker strip widens the editor and
// pushes its fields to the right.
TEST_F(GridTest, TabUndWaechterWechselnDieZeile) {
  Fuellen(3);
  grid.SetAktZeile(1);
  QWidget* erstes = kwxui::GetDlgItem(dlg, 1001);
  QWidget* zweites = kwxui::GetDlgItem(dlg, 1002);
  auto taste = [](QWidget* w, int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, key, mod);
    QApplication::sendEvent(w, &e);
  };
  taste(erstes, Qt::Key_Tab);
  EXPECT_EQ(grid.GetAktZeile(), 1);  // on to the second field of the row
  taste(zweites, Qt::Key_Tab);
  EXPECT_EQ(grid.GetAktZeile(), 2);
  EXPECT_EQ(dlg->gezeigt, &reihen[2]);
  taste(zweites, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(grid.GetAktZeile(), 2);
  taste(erstes, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(grid.GetAktZeile(), 1);
  taste(erstes, Qt::Key_Tab, Qt::ShiftModifier);  // Shift+Tab as some platforms send it
  EXPECT_EQ(grid.GetAktZeile(), 0);

  QWidget* naechste = kwxui::GetDlgItem(dlg, CDlgListBox::ID_NAECHSTE);
  QWidget* vorige = kwxui::GetDlgItem(dlg, CDlgListBox::ID_VORIGE);
  ASSERT_NE(naechste, nullptr);
  ASSERT_NE(vorige, nullptr);
  EXPECT_EQ(naechste->size(), QSize(0, 0));
  QFocusEvent hinein(QEvent::FocusIn, Qt::TabFocusReason);
  QFocusEvent heraus(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(zweites, &heraus);
  QApplication::sendEvent(naechste, &hinein);
  EXPECT_EQ(grid.GetAktZeile(), 1);
  QApplication::sendEvent(erstes, &heraus);
  QApplication::sendEvent(vorige, &hinein);
  EXPECT_EQ(grid.GetAktZeile(), 0);
  // Coming from a control around the grid, a sentinel enters the current
  // row and does not move it.
  QApplication::sendEvent(&grid, &heraus);
  QApplication::sendEvent(naechste, &hinein);
  EXPECT_EQ(grid.GetAktZeile(), 0);

  // The mark is shown, not pressed: no button, no stop of the Tab key, no
  // action for a screen reader.
  auto* marker = qobject_cast<QLabel*>(kwxui::GetDlgItem(dlg, CDlgListBox::ID_MARKER));
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->text(), QStringLiteral("-->"));
  EXPECT_EQ(marker->focusPolicy(), Qt::NoFocus);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(marker);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->role(), QAccessible::Button);
  EXPECT_TRUE(!a->actionInterface() || a->actionInterface()->actionNames().isEmpty());
  const int breite = QFontMetrics(dlg->font()).averageCharWidth() * 15 / 4;
  EXPECT_EQ(dlg->MarkerBreite(), breite);
  EXPECT_EQ(marker->width(), breite);
  EXPECT_EQ(erstes->x(), breite);
  EXPECT_EQ(dlg->width(), 200 + breite);
}

}  // namespace
