// The program's windows as a user meets them on a 1280×1024 screen: the
// main frame with a plant, and every page of the input master dialog from
// the project data to the calculation, each readable and filled in without
// enlarging anything by hand. Pictures of each go to the build tree.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdio>
#include <set>

#include "calc/dialogs/basis/master.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/eingabe.h"
#include "calc/shell/fenster/rahmen.h"
#include "fenster_umfeld.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/testbasis/layout.h"

namespace fenster_test {
namespace {

using namespace zv::fenster;
using zv::dlg::CZvnMasterDLG;

class LayoutTest : public FensterTest {
 protected:
  CPlanDokument* Oeffne() {
    const std::string datei = EinfachDatei(false);
    Starte();
    app->HauptRahmen()->showMaximized();
    QApplication::processEvents();
    CPlanDokument* d = app->OeffneDokument(datei);
    QApplication::processEvents();
    return d;
  }
};

TEST_F(LayoutTest, HauptrahmenMitAnlageLesbar) {
  CPlanDokument* d = Oeffne();
  ASSERT_NE(d, nullptr);
  CMainFrame* rahmen = app->HauptRahmen();
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(rahmen));
  Bild(rahmen, "layout/tarvelin_hauptrahmen");
  // The plant window carries the program's own icon, not the toolkit's.
  QMdiSubWindow* f = rahmen->FensterVon(d);
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->windowIcon().isNull());
  EXPECT_EQ(f->windowIcon().cacheKey(), rahmen->windowIcon().cacheKey());
}

// From the project data through every object's pages: each page is shown
// whole at 1280×1024 (no group squeezed, no caption cut) and the master
// stays on the screen.
TEST_F(LayoutTest, JedeSeiteDesEingabemastersLesbar) {
  CPlanDokument* d = Oeffne();
  ASSERT_NE(d, nullptr);
  Befehl(32783);  // "Projektdaten"
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->isVisible());
  std::set<std::string> titel;
  for (int schritt = 0; schritt < 60 && m->isVisible(); ++schritt) {
    zv::dlg::CZvnDialog* s = m->AktuelleSeite();
    ASSERT_NE(s, nullptr) << schritt;
    std::string klasse = s->metaObject()->className();
    klasse = klasse.substr(klasse.rfind(':') + 1);  // without its namespace
    const std::string name = klasse + "_" + std::to_string(m->AktuellerSeitenIndex());
    SCOPED_TRACE(name);
    EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(m));
    // A page is named in the band, never left empty.
    EXPECT_FALSE(m->Titelband()->text().isEmpty());
    titel.insert(m->Titelband()->text().toStdString());
    // Alt+W is "Weiter" and Alt+Z "Zurück" on every page.
    for (QWidget* w : s->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      QString t;
      if (auto* l = qobject_cast<QLabel*>(w)) t = l->text();
      else if (auto* b = qobject_cast<QAbstractButton*>(w)) t = b->text();
      t.replace(QStringLiteral("&&"), QString());
      const int i = t.indexOf(QLatin1Char('&'));
      if (i >= 0 && i + 1 < t.size()) {
        const QChar c = t.at(i + 1).toLower();
        EXPECT_TRUE(c != QLatin1Char('w') && c != QLatin1Char('z')) << t.toStdString();
      }
    }
    char nr[8];
    std::snprintf(nr, sizeof nr, "%02d_", schritt);
    Bild(m, "layout/master/" + std::string(nr) + name);
    qobject_cast<QPushButton*>(kwxui::GetDlgItem(m, 1))->click();
    QApplication::processEvents();
    QApplication::processEvents();
  }
  EXPECT_FALSE(m->isVisible()) << "the walk ends with the calculation";
  for (const char* t : {"Projektdaten", "Grunddaten der Berechnung", "Feuerstätte"})
    EXPECT_EQ(titel.count(t), 1u) << t;
}

// The heat generator's page is headed as the heat generator, whichever way
// it is opened, also in a plant of several occupancies.
TEST_F(LayoutTest, FeuerstaetteHeisstFeuerstaette) {
  const std::string mehrfach = MehrfachDatei(false);
  Starte();
  CPlanDokument* d = app->OeffneDokument(mehrfach);
  ASSERT_NE(d, nullptr);
  QApplication::processEvents();
  Befehl(32771);
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->isVisible());
  EXPECT_EQ(m->Titelband()->text().left(11).toStdString(), "Feuerstätte");
  EXPECT_EQ(m->windowTitle(), m->Titelband()->text());
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(m));
  Bild(m, "layout/master_feuerstaette_mehrfach");
}

}  // namespace
}  // namespace fenster_test
