// The option sheet driven by control ids on the offscreen platform: the
// pages the flag word asks for, in their order, and the values they give
// the option text; a picture of each page.
#include "kwxlib/ui/testbasis/layout.h"
#include "DLLs/qebtarvelin/dialogs/optionsblatt.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/prompt.h"
#include "kwxlib/ui/texte.h"

namespace {

QWidget* Id(QWidget* w, int id) {
  QWidget* c = kwxui::GetDlgItem(w, id);
  EXPECT_NE(c, nullptr) << id;
  return c;
}

TEST(Optionsblatt, SeitenNachFlags) {
  for (const auto& [flags, namen] :
       {std::pair<std::uint32_t, QStringList>{0, {"Zweite Prüföffnung"}},
        {0xF, {"Zweite Prüföffnung", "Brennstoffart", "Montage", "Wandabstand", "Dachdurchführung"}},
        {kSeiteMontage | kSeiteDach, {"Zweite Prüföffnung", "Montage", "Dachdurchführung"}}}) {
    CDlgOptionen blatt;
    blatt.m_nFlags = flags;
    blatt.SeitenHinzufuegen();
    QStringList ist;
    for (int i = 0; i < blatt.Tabs()->count(); ++i) ist << blatt.Tabs()->tabText(i);
    EXPECT_EQ(ist, namen) << flags;
    EXPECT_EQ(blatt.windowTitle(), QStringLiteral("Optionen"));
  }
}

TEST(Optionsblatt, WerteUndOptionstext) {
  CDlgOptionen blatt;
  blatt.m_nFlags = 0xF;
  blatt.SeitenHinzufuegen();
  blatt.show();
  QDir().mkpath(QStringLiteral(ZV_UI_SHOTS));
  for (int i = 0; i < blatt.Tabs()->count(); ++i) {
    blatt.SetActivePage(i);
    QApplication::processEvents();
    EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(&blatt)) << "Seite " << i;
    blatt.grab().save(QStringLiteral(ZV_UI_SHOTS "/optionen_%1.png").arg(i));
  }
  blatt.SetActivePage(0);
  QApplication::processEvents();
  static_cast<QAbstractButton*>(Id(&blatt, 1006))->setChecked(true);
  blatt.SetActivePage(1);
  QApplication::processEvents();
  static_cast<QAbstractButton*>(Id(&blatt, 1052))->setChecked(true);
  blatt.SetActivePage(2);
  QApplication::processEvents();
  static_cast<QAbstractButton*>(Id(&blatt, 1120))->setChecked(true);
  blatt.SetActivePage(3);
  QApplication::processEvents();
  auto* abstand = static_cast<QLineEdit*>(Id(&blatt, 1015));
  auto* ende = static_cast<QLineEdit*>(Id(&blatt, 1020));
  abstand->selectAll();
  QTest::keyClicks(abstand, "120");
  ende->selectAll();
  QTest::keyClicks(ende, "1.5");  // in m, the display unit
  blatt.SetActivePage(4);
  QApplication::processEvents();
  static_cast<QAbstractButton*>(Id(&blatt, 1013))->setChecked(true);
  const COptionenWerte w = blatt.Werte();
  EXPECT_EQ(w.Pruefoeffnung, 1);
  EXPECT_EQ(w.Brennstoff, 1);
  EXPECT_EQ(w.Montage, 2);
  EXPECT_EQ(w.Wandabstand, 120);
  EXPECT_DOUBLE_EQ(w.FreiesEnde, 1500);
  EXPECT_EQ(w.Dachdurchf, 5);
  EXPECT_EQ(OptionenText(0xF, w),
            "\n<ZWEITE_PRUEFOEFFNUNG ZWEITE_PRUEFOEFFNUNG=\"1\">\n<BRENNSTOFF ART=1>\n<MONTAGE MONTAGE=2>"
            "\n<WANDABSTAND ABSTAND=120>\n<KRAGARM FREIESENDE=1500.000000>\n<DAHCDURCHF ART=5>");
}

// A wall distance outside 50 to 600 mm keeps the page open with its range
// message.
TEST(Optionsblatt, WandabstandAusserhalbDesBereichs) {
  kwx::HeadlessMessages meldungen;
  kwx::setMessages(&meldungen);
  CDlgOptionen blatt;
  blatt.m_nFlags = kSeiteWandabstand;
  blatt.SeitenHinzufuegen();
  blatt.show();
  blatt.SetActivePage(1);
  QApplication::processEvents();
  auto* abstand = static_cast<QLineEdit*>(Id(&blatt, 1015));
  abstand->selectAll();
  QTest::keyClicks(abstand, "20");
  EXPECT_FALSE(blatt.m_Wandabstand.OnKillActive());
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(meldungen.requests()[0].text, "Abstand von 50 bis 600 mm");
  abstand->selectAll();
  QTest::keyClicks(abstand, "600");
  EXPECT_TRUE(blatt.m_Wandabstand.OnKillActive());
  EXPECT_EQ(blatt.Werte().Wandabstand, 600);
  // The field's own check as the user meets it, on leaving the field: the
  // range in the page's hint line, the unit named once.
  abstand->setFocus();
  abstand->selectAll();
  QTest::keyClicks(abstand, "700");
  QTest::keyClick(abstand, Qt::Key_Tab);
  QApplication::processEvents();
  const auto* hinweis = blatt.m_Wandabstand.PromptFenster;
  ASSERT_NE(hinweis, nullptr);
  EXPECT_EQ(hinweis->AktuellerText(), "Abstand von 50 bis 600 mm");
  kwx::setMessages(nullptr);
}

// The service the plug-in calls: OK and Cancel of the sheet.
TEST(Optionsblatt, DienstOkUndAbbruch) {
  CQtOptionenBlatt dienst;
  for (const bool ok : {true, false}) {
    QTimer::singleShot(0, [ok] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<CKWXPropSheet*>(w); s && s->isVisible()) {
          auto* dach = static_cast<QAbstractButton*>(kwxui::GetDlgItem(s, 1008));
          if (dach) {
            s->SetActivePage(s->GetPageCount() - 1);
            dach->setChecked(true);
          }
          ok ? s->OnOK() : s->reject();
        }
    });
    COptionenWerte w;
    EXPECT_EQ(dienst.Zeige(kSeiteDach, w), ok ? kIdOk : kIdCancel);
    EXPECT_EQ(w.Dachdurchf, 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  kwxui::test::BildschirmEinrichten();  // offscreen, one screen of 1280×1024
  QApplication app(argc, argv);
  kwxui::RegistriereTexte();
  RegistriereOptionenTexte();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
