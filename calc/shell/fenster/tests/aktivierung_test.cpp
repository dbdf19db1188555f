// What the activation of a plant window does besides showing it: the
// process-wide fuel rows become those of the active plant's appliance kind,
// and on the first activation the menus are adjusted once ("Angebo&t
// erstellen" with "GLOBAL"/"QEB", no chimney database in the presets).
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include <vector>

#include "calc/document/zorvanedoc.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/rahmen.h"
#include "calc/tables/brennstoffe.h"
#include "fenster_umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/ui/controlid.h"

namespace fenster_test {
namespace {

using namespace zv::fenster;

std::vector<int> Brennstoffzeilen() {
  std::vector<int> v;
  for (int i = 0; i <= g_Brennstoffe.Letzte; ++i) v.push_back(g_Brennstoffe.Zeilen[i].BRSTNR * 100000 + g_Brennstoffe.Zeilen[i].NameId);
  return v;
}

std::vector<int> Ids(QMenu* m) {
  std::vector<int> ids;
  for (QAction* a : m->actions()) ids.push_back(a->property(kwxui::kIdProperty).toInt());
  return ids;
}

QMenu* Menue(CMainFrame* r, const char* titel) {
  for (QAction* a : r->menuBar()->actions())
    if (a->text() == QString::fromUtf8(titel)) return a->menu();
  return nullptr;
}

using AktivierungTest = FensterTest;

TEST_F(AktivierungTest, ActivationLoadsThePlantsFuelsAndAdjustsTheMenusOnce) {
  Starte();
  ProfilSchreibeString("GLOBAL", "QEB", "1");
  CZorvaneDoc::LadeBrennstoffe(1);
  const std::vector<int> kamin = Brennstoffzeilen();
  CZorvaneDoc::LadeBrennstoffe(0);
  const std::vector<int> normal = Brennstoffzeilen();
  ASSERT_FALSE(normal.empty());
  ASSERT_NE(kamin, normal) << "the fuel variants of the database do not differ";

  const std::string datei = EinfachDatei(false);
  CPlanDokument* a = app->OeffneDokument(datei);
  ASSERT_NE(a, nullptr);
  // An open fireplace: the fuel rows of the fireplaces.
  a->Doc().Aufbau.m_Sonderart.Wert = 1;
  KlickeKnopf(57600);
  CPlanDokument* b = app->AktivesDokument();
  ASSERT_NE(b, a);
  CMainFrame* r = app->HauptRahmen();
  EXPECT_EQ(Brennstoffzeilen(), normal);
  r->Bereich()->setActiveSubWindow(r->FensterVon(a));
  QApplication::processEvents();
  EXPECT_EQ(Brennstoffzeilen(), kamin);
  r->Bereich()->setActiveSubWindow(r->FensterVon(b));
  QApplication::processEvents();
  EXPECT_EQ(Brennstoffzeilen(), normal);

  // The menus, once: the hand-over at the end of the edit menu, the
  // chimney database gone from the presets.
  QMenu* bearbeiten = Menue(r, "&Bearbeiten");
  QMenu* voreinstellung = Menue(r, "&Voreinstellung");
  ASSERT_NE(bearbeiten, nullptr);
  ASSERT_NE(voreinstellung, nullptr);
  ASSERT_GE(bearbeiten->actions().size(), 2);
  EXPECT_TRUE(bearbeiten->actions().at(bearbeiten->actions().size() - 2)->isSeparator());
  EXPECT_EQ(bearbeiten->actions().back()->text().toStdString(), "Angebo&t erstellen");
  EXPECT_EQ(Ids(bearbeiten).back(), 40017);
  EXPECT_EQ(Ids(voreinstellung), (std::vector<int>{40015}));
  const auto anzahl = bearbeiten->actions().size();
  r->Bereich()->setActiveSubWindow(r->FensterVon(a));
  QApplication::processEvents();
  EXPECT_EQ(bearbeiten->actions().size(), anzahl);
}

TEST_F(AktivierungTest, WithoutTheHandOverSwitchTheEditMenuStaysAsItIs) {
  Starte();
  CMainFrame* r = app->HauptRahmen();
  QMenu* bearbeiten = Menue(r, "&Bearbeiten");
  ASSERT_NE(bearbeiten, nullptr);
  KlickeKnopf(57600);
  bearbeiten = Menue(r, "&Bearbeiten");
  ASSERT_NE(bearbeiten, nullptr);
  EXPECT_EQ(Ids(bearbeiten).back(), 40019);
  EXPECT_EQ(Ids(Menue(r, "&Voreinstellung")), (std::vector<int>{40015}));
}

}  // namespace
}  // namespace fenster_test
