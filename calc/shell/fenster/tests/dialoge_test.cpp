// The result, presets, measures and print dialogs reached from the
// program's commands, and what they change in the plant and its next
// calculation.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "calc/document/run/beispielanlage.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/results/ergebnis.h"
#include "calc/shell/fenster/dialoge/druckverh.h"
#include "calc/shell/fenster/dialoge/ergebnisinfo.h"
#include "calc/shell/fenster/dialoge/massnahme.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/rahmen.h"
#include "calc/dialogs/basis/master.h"
#include <filesystem>
#include "calc/results/zvnprint/zvnprint.h"
#include "calc/shell/fenster/skizze/ansicht.h"
#include <QTextEdit>
#include "fenster_umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/ui/buttons.h"
#include "kwxlib/ui/controlid.h"

using namespace fenster_test;
using namespace zv::fenster;

namespace {

// As BeiDialog for the pressure-conditions dialog alone (the progress
// window of a multiple-occupancy run is modal too).
void BeiDruckverhaeltnissen(std::function<void(QWidget*)> schritt) {
  auto* timer = new QTimer;
  auto uhr = std::make_shared<QElapsedTimer>();
  uhr->start();
  QObject::connect(timer, &QTimer::timeout, [timer, schritt, uhr] {
    auto* d = dynamic_cast<zv::fensterdlg::CDlgDruckVerH*>(QApplication::activeModalWidget());
    if ((d && d->isVisible()) || uhr->elapsed() > 5000) {
      timer->stop();
      timer->deleteLater();
      if (d) schritt(d);
    }
  });
  timer->start(10);
}

template <class W = QWidget>
W* Id(QWidget* d, int id) {
  auto* w = qobject_cast<W*>(kwxui::GetDlgItem(d, id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

// The demo's three boilers, made to work with positive pressure.
// The example on a chimney for positive pressure. With `druecken` its
// boilers push their flue gas at full and part load and at their setting
// (draught values below 0) through a chimney too narrow for it (0.12 m:
// the mass flows fall short).
std::string UeberdruckDatei(const std::string& pfad, bool druecken = false) {
  CZorvaneDoc doc;
  zv::run::BaueBeispielMehrfamilienhaus(doc);
  for (auto& w : doc.WaermeListe) {
    // A boiler that pushes its flue gas is entered by its overpressure, as
    // its page takes it; the draught it needs is then the negative of it.
    if (druecken) {
      w->m_PwuStattPw = 1;
      for (CWDouble* p : {&w->m_PwuVL, &w->m_PwuTL, &w->m_PwuEW}) {
        p->Wert = 20.0;
        p->Status = 0;
      }
      for (CWDouble* p : {&w->m_PwVL, &w->m_PwTL, &w->m_PwEW}) {
        p->Wert = -20.0;
        p->Status = 0;
      }
    }
    zv::run::SetzeOelkesselKennlinien(*w);
  }
  if (druecken)
    for (auto& sch : doc.SchornListe) {
      sch->Dh.Wert = 0.10;
      sch->BerechneGeometrie();
    }
  doc.Aufbau.m_Ueberdruck.Wert = 1;
  std::string fehler;
  EXPECT_TRUE(doc.OnSaveDocument(pfad, &fehler)) << fehler;
  return pfad;
}

double PzErster(const CZorvaneDoc& d) { return d.SKopf.ErgebnisMF->Zustand[0].At(0, 0).Wert[2]; }

}  // namespace

TEST_F(FensterTest, PresetsReachTheProfileAndTheNextCalculation) {
  Starte();
  const std::string datei = UeberdruckDatei(Pfad("ueberdruck.zq3"));
  CPlanDokument* d = app->OeffneDokument(datei);
  ASSERT_NE(d, nullptr);
  Befehl(40005);
  ASSERT_TRUE(d->ErgebnisGueltig());
  const double ohne = PzErster(d->Doc());

  // "Berechnung Mehrfachbelegung mit Überdruck nach EN13384-2 A1".
  BeiDialog([](QWidget* dlg) {
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Allgemeine Voreinstellungen");
    Id<QCheckBox>(dlg, 1556)->setChecked(true);
    Id<QAbstractButton>(dlg, 1)->click();
  });
  Befehl(40015);
  EXPECT_EQ(ProfilLeseInt("WRZ", "PwuModus", -1), 1);
  EXPECT_EQ(ProfilLeseInt("Global", "Tuev", -1), 1);

  // OK reached the plant: its results went and the posted calculation runs
  // without another command.
  EXPECT_TRUE(d->Doc().IsModified());
  for (int i = 0; i < 200 && !d->ErgebnisGueltig(); ++i) QTest::qWait(20);
  ASSERT_TRUE(d->ErgebnisGueltig());
  const double mit = PzErster(d->Doc());
  // The heat generators' draught now follows their positive-pressure
  // curve (the run's own tests pin the numbers).
  EXPECT_GT(std::abs(mit - ohne), 1e-3) << ohne << " " << mit;
}

// Confirming the presets unchanged still recalculates, and the plant takes
// the dialog's layer build-up setting.
TEST_F(FensterTest, PresetsConfirmedUnchangedRecalculateTheOpenPlant) {
  const std::string efh = EinfachDatei(true);
  Starte();
  CPlanDokument* d = app->OeffneDokument(efh);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->ErgebnisGueltig());
  ASSERT_FALSE(d->Doc().IsModified());
  d->Doc().Schichten = 1;
  const int laeufe = d->Rechenlaeufe();
  bool gezeigt = false;
  BeiDialog([&gezeigt](QWidget* dlg) {
    gezeigt = true;
    // The plant's own setting, not the profile's.
    EXPECT_TRUE(Id<QCheckBox>(dlg, 1721)->isChecked());
    Id<QCheckBox>(dlg, 1721)->setChecked(false);
    Id<QAbstractButton>(dlg, 1)->click();
  });
  Befehl(40015);
  ASSERT_TRUE(gezeigt);
  EXPECT_EQ(d->Doc().Schichten, 0);
  EXPECT_TRUE(d->Doc().IsModified());
  for (int i = 0; i < 200 && d->Rechenlaeufe() == laeufe; ++i) QTest::qWait(20);
  EXPECT_EQ(d->Rechenlaeufe(), laeufe + 1);
  EXPECT_TRUE(d->ErgebnisGueltig());

  // Cancel leaves plant and results alone.
  d->Doc().SetModifiedFlag(0);
  BeiDialog([](QWidget* dlg) { Id<QAbstractButton>(dlg, 2)->click(); });
  Befehl(40015);
  QTest::qWait(50);
  EXPECT_EQ(d->Rechenlaeufe(), laeufe + 1);
  EXPECT_TRUE(d->ErgebnisGueltig());
  EXPECT_FALSE(d->Doc().IsModified());
}

TEST_F(FensterTest, AMeasureChosenInTheCatalogueChangesThePlantAndTheNextCalculationShowsIt) {
  const std::string efh = EinfachDatei(false);
  Starte();
  CPlanDokument* d = app->OeffneDokument(efh);
  ASSERT_NE(d, nullptr);
  Befehl(40005);
  ASSERT_TRUE(d->ErgebnisGueltig());
  // The example fails its temperature condition: the result information
  // opened by itself (the info automatic) with the advisor's text beside
  // the plant.
  ASSERT_TRUE(app->IstBefehlAktiv(40016));
  std::string hinweis;
  d->Lauf().Massnahmen(hinweis);
  ASSERT_FALSE(hinweis.empty()) << d->Doc().SKopf.Ergebnisse.at(0)->Erfuellt[0];
  CSplitterFrame* rahmen = RahmenVon(app->HauptRahmen()->FensterVon(d));
  auto* info = rahmen->findChild<zv::fensterdlg::CDlgInfo*>();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(info));
  EXPECT_FALSE(info->Text().empty());
  Bild(info, "dialoge_ergebnisinfo");
  Bild(app->HauptRahmen(), "dialoge_ergebnisinfo_fenster");
  const double rVorher = d->Doc().VerbListe.at(0)->Waermewiderstand.Wert;
  const double tVorher = d->Doc().SKopf.Ergebnisse.at(0)->Tiob;
  // The connecting piece's pages are open in the input master beside.
  Befehl(32780);
  zv::dlg::CZvnMasterDLG* master = rahmen->Anlage()->m_Master;
  ASSERT_NE(master, nullptr);
  ASSERT_NE(master->AktuellesObjekt(), nullptr);

  // "&Maßnahme..." of the information page opens the catalogue; the
  // insulation of the connecting piece is chosen.
  BeiDialog([](QWidget* dlg) {
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Maßnahmenkatalog");
    FensterTest::Bild(dlg, "dialoge_massnahmenkatalog");
    auto* knopf = Id<CKWXBitmapButton>(dlg, 1488);
    ASSERT_TRUE(knopf->isEnabled());
    EXPECT_FALSE(Id(dlg, 1482)->isEnabled());  // no cross-section measure for this plant
    QTest::mouseClick(knopf, Qt::LeftButton);
    QApplication::processEvents();
    Id<QAbstractButton>(dlg, 1)->click();
  });
  Id<QAbstractButton>(info, 1329)->click();
  // The choice changed the plant; the posted calculation has run.
  for (int i = 0; i < 50 && !d->ErgebnisGueltig(); ++i) QTest::qWait(20);
  ASSERT_TRUE(d->ErgebnisGueltig());
  // The connecting piece got a layered, insulated wall of its own, and
  // the pages that were open from before did not take it back.
  EXPECT_EQ(d->Doc().VerbListe.at(0)->Wandaufbau.Wert, 1);
  EXPECT_EQ(d->Doc().VerbListe.at(0)->Bauweise.Wert, 6);
  EXPECT_EQ(master->AktuellesObjekt(), nullptr);
  (void)rVorher;
  EXPECT_NE(d->Doc().SKopf.Ergebnisse.at(0)->Tiob, tVorher);
  EXPECT_TRUE(d->Doc().IsModified());

  // Cancelling the catalogue changes nothing.
  const int rNachher = d->Doc().VerbListe.at(0)->Bauweise.Wert;
  if (app->IstBefehlAktiv(41028)) {
    BeiDialog([](QWidget* dlg) { Id<QAbstractButton>(dlg, 2)->click(); });
    app->FuehreBefehlAus(41028);
    EXPECT_TRUE(d->ErgebnisGueltig());
    EXPECT_EQ(d->Doc().VerbListe.at(0)->Bauweise.Wert, rNachher);
  }
}

// The info automatic: off (41024, a checked menu item while on), a new
// calculation of a failing plant opens no result information; the setting
// is kept for the next start, and the menu entry opens it on request.
TEST_F(FensterTest, InfoAutomaticSwitchesTheResultInformation) {
  const std::string efh = EinfachDatei(false);
  Starte();
  CPlanDokument* d = app->OeffneDokument(efh);
  ASSERT_NE(d, nullptr);
  QAction* automatik = app->HauptRahmen()->Aktion(41024);
  ASSERT_NE(automatik, nullptr);
  app->AktualisiereBefehle();
  EXPECT_TRUE(automatik->isChecked());
  Befehl(41024);
  EXPECT_FALSE(automatik->isChecked());
  EXPECT_EQ(ProfilLeseInt("Global", "Info", -1), 0);
  Befehl(40005);
  ASSERT_TRUE(d->ErgebnisGueltig());
  CSplitterFrame* rahmen = RahmenVon(app->HauptRahmen()->FensterVon(d));
  EXPECT_EQ(rahmen->findChild<zv::fensterdlg::CDlgInfo*>(), nullptr);
  // "&Info zum Funktionsnachweis..." of the calculation menu.
  Befehl(40016);
  auto* info = rahmen->findChild<zv::fensterdlg::CDlgInfo*>();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isVisible());

  // A new window after a restart reads the setting.
  Starte();
  ASSERT_NE(app->OeffneDokument(efh), nullptr);
  app->AktualisiereBefehle();
  EXPECT_FALSE(app->HauptRahmen()->Aktion(41024)->isChecked());
}

// A multiple-occupancy plant that fails its proof: the result information
// opens by itself and its "&Maßnahme..." runs the sheet of the measures
// pages with "&Lösung"; cancelling it leaves the plant alone.
TEST_F(FensterTest, MultipleOccupancyMeasuresSheetFromTheResultInformation) {
  Starte();
  CPlanDokument* d = app->OeffneDokument(MehrfachDatei(false));
  ASSERT_NE(d, nullptr);
  Befehl(40005);
  ASSERT_TRUE(d->ErgebnisGueltig());
  std::string hinweis;
  d->Lauf().Massnahmen(hinweis);
  if (hinweis.empty()) GTEST_SKIP() << "the example passes its proof";
  CSplitterFrame* rahmen = RahmenVon(app->HauptRahmen()->FensterVon(d));
  auto* info = rahmen->findChild<zv::fensterdlg::CDlgInfo*>();
  ASSERT_NE(info, nullptr);
  bool gezeigt = false;
  BeiDialog([&gezeigt](QWidget* dlg) {
    gezeigt = true;
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Maßnahmenkatalog");
    EXPECT_EQ(Id<QAbstractButton>(dlg, 1)->text().toStdString(), "&Lösung");
    FensterTest::Bild(dlg, "dialoge_massnahmen_mf");
    Id<QAbstractButton>(dlg, 2)->click();
  });
  Id<QAbstractButton>(info, 1329)->click();
  EXPECT_TRUE(gezeigt);
  EXPECT_TRUE(d->ErgebnisGueltig());
}

// Boilers that push their flue gas, on a chimney that fails its pressure
// conditions: the calculation opens "Druckverhältnisse in der Abgasanlage"
// by itself. Boilers that all need draught (the shipped example) are judged
// by the pressure condition alone: no dialog after their calculation.
TEST_F(FensterTest, PressureConditionsOpenAfterTheCalculation) {
  druckWaechter.reset();
  Starte();
  {
    DruckverhaeltnisseAbbrechen waechter;
    CPlanDokument* mfh = app->OeffneDokument(MehrfachDatei(false));
    ASSERT_NE(mfh, nullptr);
    Befehl(40005);
    for (int i = 0; i < 300 && !mfh->ErgebnisGueltig(); ++i) QTest::qWait(20);
    ASSERT_TRUE(mfh->ErgebnisGueltig());
    EXPECT_EQ(mfh->Doc().Abfrage(72, 0, 0), 0);
    QTest::qWait(200);
    EXPECT_EQ(waechter.Gezeigt, 0);
  }
  std::string titel;

  CPlanDokument* d = app->OeffneDokument(UeberdruckDatei(Pfad("ueberdruck.zq3"), true));
  ASSERT_NE(d, nullptr);
  BeiDruckverhaeltnissen([&titel](QWidget* dlg) {
    titel = dlg->windowTitle().toStdString();
    Id<QAbstractButton>(dlg, kwxui::IDOK)->click();
  });
  Befehl(40005);
  for (int i = 0; i < 100 && titel.empty(); ++i) QTest::qWait(20);
  ASSERT_TRUE(d->ErgebnisGueltig());
  ASSERT_FALSE(d->Doc().SKopf.ErgebnisMF->PruefeGesamt(8));
  EXPECT_EQ(titel, "Druckverhältnisse in der Abgasanlage");
  // Closed without fitting anything, the plant stays calculated; other
  // commands do not bring the dialog back.
  titel.clear();
  Befehl(41024);
  Befehl(41024);
  QTest::qWait(50);
  EXPECT_TRUE(titel.empty());
  EXPECT_TRUE(d->ErgebnisGueltig());

  // The same plant whose boilers all need draught again (query 72): no
  // dialog.
  for (auto& w : d->Doc().WaermeListe) w->m_PwVL.Wert = w->m_PwTL.Wert = 5.0;
  d->Doc().PruefeDruckVerh();
  QTest::qWait(50);
  EXPECT_TRUE(titel.empty());
}

TEST_F(FensterTest, PressureConditionsListEveryStateAndFitShutOffDevices) {
  druckWaechter.reset();
  Starte();
  CPlanDokument* d = app->OeffneDokument(UeberdruckDatei(Pfad("ueberdruck.zq3"), true));
  ASSERT_NE(d, nullptr);
  const std::size_t n = d->Doc().WaermeListe.size();
  const CWaerme& letzter = *d->Doc().WaermeListe.back();
  const std::string letzterText = std::to_string(letzter.Belegung) + "." + std::to_string(letzter.Position);
  // The command the document posts after a calculation with positive
  // pressure (it has no menu item).
  bool gezeigt = false;
  BeiDruckverhaeltnissen([this, n, letzterText, &gezeigt](QWidget* dlg) {
    gezeigt = true;
    // The recalculation with the dampers may fail the conditions again and
    // open the dialog once more.
    druckWaechter = std::make_unique<DruckverhaeltnisseAbbrechen>();
    auto* zustaende = Id<QComboBox>(dlg, 1215);
    auto* liste = Id<QTreeWidget>(dlg, 1707);
    EXPECT_EQ(zustaende->itemText(0).toStdString(), "Alle Feuerstätten bei max. Leistung");
    ASSERT_EQ(static_cast<std::size_t>(liste->topLevelItemCount()), n);
    // The last heat generator of the list first; every one in operation
    // at full load.
    EXPECT_EQ(liste->topLevelItem(0)->text(0).toStdString(), letzterText);
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
      EXPECT_EQ(liste->topLevelItem(i)->text(2).toStdString(), "ja");
      EXPECT_EQ(liste->topLevelItem(i)->text(3).toStdString(), "nein");
    }
    // Each alone: only its own heat generator runs.
    for (int k = 0; k < zustaende->count(); ++k) {
      const std::string t = zustaende->itemText(k).toStdString();
      if (t != "Feuerstätte 1.1 bei max. Leistung") continue;
      zustaende->setCurrentIndex(k);
      int laufen = 0;
      for (int i = 0; i < liste->topLevelItemCount(); ++i)
        if (liste->topLevelItem(i)->text(2).toStdString() == "ja") {
          ++laufen;
          EXPECT_EQ(liste->topLevelItem(i)->text(0).toStdString(), "1.1");
        }
      EXPECT_EQ(laufen, 1);
    }
    FensterTest::Bild(dlg, "dialoge_druckverhaeltnisse");
    Id<QAbstractButton>(dlg, 1708)->click();
  });

  Befehl(40005);
  for (int i = 0; i < 100 && !gezeigt; ++i) QTest::qWait(20);
  ASSERT_TRUE(gezeigt);
  // Every connecting piece got a closing damper; the plant is recalculated.
  for (const auto& v : d->Doc().VerbListe) EXPECT_GE(v->Formstuecke.KlappeZu.Wert, 1000.0);
  for (int i = 0; i < 100 && !d->ErgebnisGueltig(); ++i) QTest::qWait(20);
  EXPECT_TRUE(d->ErgebnisGueltig());
}

TEST_F(FensterTest, LegendAndPrintSettingsFromTheMenus) {
  const std::string efh = EinfachDatei(false);
  Starte();
  ASSERT_NE(app->OeffneDokument(efh), nullptr);
  BeiDialog([](QWidget* dlg) {
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Legende Funktionsnachweis");
    Id<QAbstractButton>(dlg, 1)->click();
  });
  Befehl(41536);
  BeiDialog([](QWidget* dlg) {
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Ausdruck konfigurieren");
    Id<QCheckBox>(dlg, 1502)->setChecked(true);
    Id<QAbstractButton>(dlg, 1)->click();
  });
  Befehl(40011);
  EXPECT_EQ(ProfilLeseInt("LuL", "Farbe", 0), 1);
  BeiDialog([](QWidget* dlg) {
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Drucker definieren");
    Id<QAbstractButton>(dlg, 1)->click();
  });
  Befehl(41036);
}

TEST_F(FensterTest, RightButtonOverAComponentShowsTheInternalValues) {
  const std::string efh = EinfachDatei(true);
  Starte();
  CPlanDokument* d = app->OeffneDokument(efh);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->ErgebnisGueltig());
  CSplitterFrame* rahmen = RahmenVon(app->HauptRahmen()->FensterVon(d));
  zv::skizze::CSkizzenAnsicht* ansicht = rahmen->Anlage()->Skizze();
  ASSERT_NE(ansicht, nullptr);
  ansicht->repaint();
  QApplication::processEvents();
  // The heat generator's symbol, as the last drawing placed it.
  const zv::skizze::CNavigate* wrz = nullptr;
  for (const zv::skizze::CNavigate* n = ansicht->Wurzel(); n; n = n->Naechster.get())
    if (n->Art == zv::skizze::ART_WAERME) wrz = n;
  ASSERT_NE(wrz, nullptr);
  const int x = (wrz->Treffer.left + wrz->Treffer.right) / 2, y = (wrz->Treffer.top + wrz->Treffer.bottom) / 2;
  const QPoint p(x * ansicht->width() / 1250, ansicht->height() - y * ansicht->height() / 1250);
  // The table's template beside the program's report forms.
  std::filesystem::copy_file(ZV_SOURCE_ROOT "/data/forms/tabelle.rtf", Pfad("tabelle.rtf"));
  const std::string programm = CZvnPrint::Programmordner();
  CZvnPrint::Programmordner() = ordner;
  bool gezeigt = false;
  BeiDialog([&gezeigt](QWidget* dlg) {
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Interne Werte");
    auto* text = Id<QTextEdit>(dlg, 1429);
    EXPECT_FALSE(text->toPlainText().isEmpty());
    FensterTest::Bild(dlg, "dialoge_interne_werte");
    gezeigt = true;
    Id<QAbstractButton>(dlg, 1)->click();
  });
  QTest::mouseClick(ansicht, Qt::RightButton, {}, p);
  CZvnPrint::Programmordner() = programm;
  EXPECT_TRUE(gezeigt);
}
