#include "kwxlib/ui/listdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "kwxlib/ui/controlid.h"

namespace {

// A row like the default row template: an edit and a drop-down list.
class Zeile : public CListDialog {
 public:
  explicit Zeile(std::string sortierung) : sortierung_(std::move(sortierung)) {
    edit = new QLineEdit(this);
    kwxui::SetzeId(edit, 1763);
    liste = new QComboBox(this);
    kwxui::SetzeId(liste, 1216);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(edit);
    l->addWidget(liste);
    setFixedSize(246, 24);
  }
  void GetSortierText(std::string& t) const override { t = sortierung_; }
  QLineEdit* edit;
  QComboBox* liste;

 private:
  std::string sortierung_;
};

class Aussen : public CKWXDialog {
 public:
  Aussen() : CKWXDialog(0, nullptr, nullptr, KeinPrompt) {
    vorher = new QLineEdit(this);
    liste = new CListDlg(this);
    danach = ErzeugeKnopf(QStringLiteral("&Weiter"), kwxui::IDOK);
    auto* abbruch = ErzeugeKnopf(QStringLiteral("Abbruch"), kwxui::IDCANCEL);
    auto* l = new QVBoxLayout(this);
    l->addWidget(vorher);
    l->addWidget(liste);
    l->addWidget(danach);
    l->addWidget(abbruch);
  }
  int OnBefehl(int befehl) override {
    befehle.push_back(befehl);
    return 1;
  }
  QLineEdit* vorher;
  CListDlg* liste;
  QPushButton* danach;
  std::vector<int> befehle;
};

TEST(UiListDlgTest, RowsAlternateSortAndSizeTheList) {
  Aussen d;
  const int scroll = d.liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  std::vector<Zeile*> zeilen;
  for (int i = 0; i < 10; ++i) {
    auto* z = new Zeile(std::string(1, char('j' - i)));  // added in reverse order
    d.liste->AddEintrag(z);
    zeilen.push_back(z);
  }
  EXPECT_EQ(d.liste->height(), 10 * 24 + 4);
  const int breite = d.liste->width();
  d.liste->AddEintrag(new Zeile("z"));
  EXPECT_EQ(d.liste->width(), breite + scroll);
  EXPECT_EQ(d.liste->height(), 10 * 24 + 4);
  std::string erster;
  d.liste->Zeile(0)->GetSortierText(erster);
  EXPECT_EQ(erster, "a");
  EXPECT_EQ(zeilen[0]->Hintergrund(), QColor(255, 255, 192));  // the first row made
  EXPECT_EQ(zeilen[1]->Hintergrund(), QColor(Qt::white));
}

// A row of the parameterless form is the default row: an edit and three
// drop-down lists in one line, the edit first in the tab order.
TEST(UiListDlgTest, StandardzeileHatEditUndDreiListen) {
  Aussen d;
  auto* z = new CListDialog();
  d.liste->AddEintrag(z);
  auto* edit = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(z, 1763));
  ASSERT_NE(edit, nullptr);
  int links = edit->geometry().right();
  for (int id : {1216, 1217, 1218}) {
    auto* c = qobject_cast<QComboBox*>(kwxui::GetDlgItem(z, id));
    ASSERT_NE(c, nullptr) << id;
    EXPECT_GT(c->geometry().left(), links) << id;  // side by side, left to right
    links = c->geometry().right();
  }
  EXPECT_LE(links, z->width());
  EXPECT_EQ(z->ErstesTabFeld(), edit);
}

TEST(UiListDlgTest, FocusLeavesTheListAndKeysReachTheOuterDialog) {
  Aussen d;
  auto* a = new Zeile("a");
  auto* b = new Zeile("b");
  d.liste->AddEintrag(a);
  d.liste->AddEintrag(b);
  d.show();
  QApplication::setActiveWindow(&d);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  // Tab after the last field of the first row goes into the second row.
  d.liste->MeldeAuswahl(0);
  a->liste->setFocus(Qt::TabFocusReason);
  QTest::keyClick(a->liste, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), b->edit);
  EXPECT_EQ(d.liste->currentRow(), 1);
  // Tab after the last field of the last row leaves the list.
  b->liste->setFocus(Qt::TabFocusReason);
  QTest::keyClick(b->liste, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), d.danach);
  // Shift+Tab before the first field of the first row leaves it backwards.
  d.liste->MeldeAuswahl(0);
  a->edit->setFocus(Qt::TabFocusReason);
  QTest::keyClick(a->edit, Qt::Key_Backtab, Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), d.vorher);

  a->edit->setFocus();
  QTest::keyClick(a->edit, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(d.befehle, std::vector<int>{CListDialog::ID_STRG_ENTER});
  QTest::keyClick(a->edit, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), kwxui::IDCANCEL);
}

}  // namespace
