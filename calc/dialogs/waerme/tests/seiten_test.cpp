// The heat-generator pages over the shipped database: opened through the
// heat generator's own operation, driven by control id, taken back, and
// calculated.
#include <QApplication>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <stdexcept>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "calc/dialogs/basis/master.h"
#include "calc/dialogs/basis/seitenregister.h"
#include "calc/dialogs/waerme/dlg_kennlinien.h"
#include "calc/plant/waerme.h"
#include "calc/zeichnung/diagramme.h"
#include "calc/dialogs/waerme/dlg_waerme.h"
#include "calc/dialogs/waerme/dlg_wrzsuche.h"
#include "calc/dialogs/waerme/dlg_wrzwahl.h"
#include "calc/dialogs/waerme/wrztyp.h"
#include "calc/document/run/beispielanlage.h"
#include "calc/results/ergebnis.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/waermedb_tabelle.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/prompt.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/string_table.h"
#include "platform/xbase/table.h"
#include "waerme_umfeld.h"

namespace {

using namespace zv::dlg::waerme;

template <class T>
T* Id(QWidget* w, int id) {
  return dynamic_cast<T*>(kwxui::GetDlgItem(w, id));
}

void Waehle(QComboBox* c, const QString& text) {
  ASSERT_NE(c, nullptr);
  const int i = c->findText(text, Qt::MatchExactly);
  ASSERT_GE(i, 0) << text.toStdString();
  c->setCurrentIndex(i);
  emit c->activated(i);
}

// Types a value into an edit and leaves it, as the user does.
void Tippe(QWidget* seite, int id, const char* text) {
  auto* e = Id<CParsedEdit>(seite, id);
  ASSERT_NE(e, nullptr);
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, QString::fromUtf8(text));
  QTest::keyClick(e, Qt::Key_Tab);
  QApplication::processEvents();
}

class SeitenTest : public waerme_test::WaermeTest {
 protected:
  // The pages of a heat generator in a page area, shown.
  void Oeffne(CWaerme& w) {
    bereich = std::make_unique<QWidget>();
    bereich->resize(760, 720);
    w.OeffneEingabe(seiten, bereich.get());
    for (EingabeSeite* s : seiten) dynamic_cast<QWidget*>(s)->resize(740, 700);
    bereich->show();
    ASSERT_FALSE(seiten.empty());
    Zeige(0);
  }
  void Zeige(std::size_t i) {
    for (EingabeSeite* s : seiten) dynamic_cast<QWidget*>(s)->hide();
    dynamic_cast<QWidget*>(seiten.at(i))->show();
    QApplication::setActiveWindow(bereich.get());
    QApplication::processEvents();
  }
  void Schliesse() {
    for (EingabeSeite* s : seiten) delete s;
    seiten.clear();
    bereich.reset();
  }
  void TearDown() override {
    Schliesse();
    WaermeTest::TearDown();
  }
  EingabeSeiten seiten;
  std::unique_ptr<QWidget> bereich;
};

// The road of the issue: in a multiple-occupancy plant the boiler of
// occupancy 2 is picked from the shipped database by maker and type, its
// flue-gas temperature edited, stored as a new appliance (replacing the
// identical record), swapped with the boiler of occupancy 1, taken back,
// and the calculation then runs with the edited boiler at 1.1.
TEST_F(SeitenTest, PickEditStoreSwapAndCalculate) {
  CZorvaneDoc basis;
  zv::run::BaueBeispielMehrfamilienhaus(basis);
  basis.SetModifiedFlag(1);
  {
    zv::run::CRechenlauf lauf(basis);
    lauf.OnBerechnen();
  }
  ASSERT_TRUE(basis.SKopf.ErgebnisMF);
  const double pzVorher = basis.SKopf.ErgebnisMF->Zustand[ZUSTAND_A].At(0, 0).Wert[2];

  CZorvaneDoc doc;
  zv::run::BaueBeispielMehrfamilienhaus(doc);
  doc.SetModifiedFlag(1);
  ASSERT_EQ(doc.WaermeListe.size(), 3u);
  auto finde = [&doc](int belegung) -> CWaerme& {
    for (auto& w : doc.WaermeListe)
      if (w->Belegung == belegung) return *w;
    throw std::runtime_error("keine Feuerstätte");
  };
  CWaerme& zweiter = finde(2);
  CWaerme& erster = finde(1);
  Oeffne(zweiter);
  ASSERT_EQ(seiten.size(), 2u);
  auto* seite = dynamic_cast<CDlgWaermeM*>(seiten[0]);
  auto* kurven = dynamic_cast<CDlgWrzKennlinien*>(seiten[1]);
  ASSERT_NE(seite, nullptr);
  ASSERT_NE(kurven, nullptr);
  EXPECT_EQ(seite->KennlinienSeite(), kurven);
  EXPECT_EQ(seite->Seitentitel, "Feuerstätte (2.1) (Belegung 2, Position 1)");
  CWaerme& kopie = seite->Waerme();
  EXPECT_NE(&kopie, &zweiter);

  // Maker and type from the lists of the oil fuel.
  auto* brennstoff = Id<QComboBox>(seite, 123);
  ASSERT_NE(brennstoff, nullptr);
  Waehle(Id<QComboBox>(seite, 107), QStringLiteral("Orvalen Heiztechnik AG"));
  auto* typ = Id<CComboWrzTyp>(seite, 108);
  ASSERT_EQ(typ->count(), 3);
  const int oleon = typ->findText(QStringLiteral("Oleon 25 NT (Öl-Niedertemperaturkessel)"));
  ASSERT_GE(oleon, 0);
  EXPECT_EQ(typ->LeistungVon(oleon), QStringLiteral("25.0 kW"));
  EXPECT_EQ(typ->LeistungVon(typ->findText(QStringLiteral("Oleon 28 Duo (Öl-NT-Kessel, zweistufig)"))),
            QStringLiteral("17.5 - 28.0 kW"));
  typ->showPopup();
  QApplication::processEvents();
  ASSERT_NE(typ->Info(), nullptr);
  EXPECT_EQ(typ->Info()->Text(1018), "160");
  Bild(*typ->Info(), "typ_info.png");
  typ->hidePopup();
  Waehle(typ, QStringLiteral("Oleon 25 NT (Öl-Niedertemperaturkessel)"));
  EXPECT_EQ(kopie.m_Hersteller.Text, "Orvalen Heiztechnik AG");
  EXPECT_DOUBLE_EQ(kopie.m_TwVL.Wert, 160.0);
  EXPECT_EQ(seite->LetzteWahl(), 2);

  // The flue-gas values edited: the EN 13384-2 curve follows at once.
  Tippe(seite, 112, "185");
  Tippe(seite, 111, "0.0125");
  EXPECT_DOUBLE_EQ(kopie.m_TwVL.Wert, 185.0);
  EXPECT_DOUBLE_EQ(kopie.m_MassenstromVL.Wert, 0.0125);
  EXPECT_NEAR(kopie.KurvenwertAusKennlinie(3, 1.0, 1.0), 185.0, 1e-9);
  EXPECT_NEAR(kurven->Kurve().GetKurvenwert(3, 1.0, 1.0), 185.0, 1e-9);
  Bild(*seite, "waerme_mehrfach.png");
  Zeige(1);
  Bild(*kurven, "kennlinien.png");
  // The page's diagrams draw the page's curve: the full-load flue-gas
  // temperature 185 °C at every load, the full-load draught b2·x² = 10 Pa
  // at the nominal flow; the drawing leaves the in-operation flag as it was.
  ASSERT_NE(kurven->TemperaturDiagramm(), nullptr);
  EXPECT_EQ(kwxui::GetDlgItem(kurven, 1544), kurven->TemperaturDiagramm());
  EXPECT_EQ(kwxui::GetDlgItem(kurven, 1545), kurven->DruckDiagramm());
  const auto tw = kurven->TemperaturDiagramm()->Kurven();
  ASSERT_FALSE(tw[1].empty());
  EXPECT_NEAR(tw[1].front().second, 185.0, 1e-9);
  const auto pw = kurven->DruckDiagramm()->Kurven();
  ASSERT_EQ(pw[1].size(), 21u);
  EXPECT_NEAR(pw[1][10].second, 10.0, 1e-9);
  EXPECT_EQ(kurven->DruckDiagramm()->Waerme->m_InBetrieb, 1u);
  Zeige(0);

  // Stored as a new appliance: the question, then the identical record.
  const long saetze = db->m_pWaermeDB->AnzahlSaetze();
  meldungen.scriptAnswer(kwx::Answer::Yes);
  meldungen.scriptAnswer(kwx::Answer::Yes);
  Id<QPushButton>(seite, 1238)->click();
  ASSERT_GE(meldungen.requests().size(), 2u);
  EXPECT_EQ(Meldungen().at(Meldungen().size() - 2), "Soll die Feuerstätte tatsächlich gespeichert werden ?");
  EXPECT_EQ(Meldungen().back(), "Feuerstätte mit identischen Werten als Typ Oleon 25 NT (Öl-Niedertemperaturkessel) "
                                "schon in der Datenbank. Daten ändern ?");
  EXPECT_TRUE(seite->SatzErsetzt());
  EXPECT_EQ(seite->LetzterSatz(), saetze + 1);

  // Swapped with the boiler of occupancy 1 (the last line of the list).
  SetzeDialogLauf([&](QDialog& d) {
    auto* wahl = dynamic_cast<CDlgWrzWahl*>(&d);
    EXPECT_NE(wahl, nullptr);
    wahl->show();
    QApplication::processEvents();
    auto* liste = Id<QListWidget>(wahl, 1395);
    EXPECT_EQ(liste->count(), 2);
    EXPECT_EQ(liste->currentRow(), 1);
    int zeile = -1;
    for (int i = 0; i < liste->count(); ++i) {
      EXPECT_FALSE(liste->item(i)->text().startsWith(QStringLiteral("2.1\t")));
      if (liste->item(i)->text() ==
          QStringLiteral("1.1\tOrvalen Heiztechnik AG\tOleon 25 NT (Öl-Niedertemperaturkessel)\t25.0"))
        zeile = i;
    }
    EXPECT_GE(zeile, 0);
    liste->setCurrentRow(zeile);
    Bild(*wahl, "tauschen.png");
    Id<QPushButton>(wahl, 1437)->click();
    return d.result();
  });
  Id<QPushButton>(seite, 1240)->click();
  SetzeDialogLauf({});
  EXPECT_EQ(erster.Belegung, 1);
  EXPECT_EQ(erster.Position, 1);
  EXPECT_DOUBLE_EQ(erster.m_TwVL.Wert, 185.0);
  EXPECT_DOUBLE_EQ(erster.m_MassenstromVL.Wert, 0.0125);
  EXPECT_DOUBLE_EQ(kopie.m_TwVL.Wert, 160.0);  // the working copy now holds 1.1's former data
  EXPECT_EQ(kopie.Belegung, 2);

  // Taken back, then calculated: occupancy 1 runs with the edited boiler.
  zweiter.UebernehmeEingabe(seiten, nullptr, 0);
  Schliesse();
  EXPECT_EQ(zweiter.Belegung, 2);
  EXPECT_DOUBLE_EQ(zweiter.m_TwVL.Wert, 160.0);
  EXPECT_EQ(zweiter.m_Status, 1u);
  EXPECT_NEAR(erster.KurvenwertAusKennlinie(3, 1.0, 1.0), 185.0, 1e-9);
  {
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
  }
  ASSERT_TRUE(doc.SKopf.ErgebnisMF);
  const CFstErgebnis& a = doc.SKopf.ErgebnisMF->Zustand[ZUSTAND_A].At(0, 0);
  EXPECT_DOUBLE_EQ(a.Wert[0], 0.0125);  // the needed flow is the edited one
  EXPECT_NE(a.Wert[2], pzVorher);

  // The page packed the table when it went: one record of the pair is left.
  EXPECT_EQ(db->m_pWaermeDB->AnzahlSaetze(), saetze);
  ASSERT_TRUE(db->m_pWaermeDB->GeheZu(saetze));
  EXPECT_DOUBLE_EQ(db->m_pWaermeDB->Spalte("TW").Zahl(), 185.0);
  EXPECT_TRUE(db->m_pWaermeDB->Spalte("HAND").Logisch());
}

// From the program's entry: the master dialog shows the heat generator's
// page through the registered opener, "Weiter" takes the copy back into
// the plant.
TEST_F(SeitenTest, MasterOpensThePageAndTakesTheCopyBack) {
  CZorvaneDoc doc;
  doc.SetzeAktuell();
  doc.BaueListenEinfach();
  ASSERT_FALSE(doc.WaermeListe.empty());
  ASSERT_TRUE(zv::dlg::KannOeffnen(zv::dlg::Objektart::Waerme));
  auto* master = new zv::dlg::CZvnMasterDLG(doc, nullptr);
  std::vector<int> befehle;
  master->BefehlPosten = [&](int b) { befehle.push_back(b); };
  master->resize(1100, 760);
  ASSERT_TRUE(master->ZeigeBefehl(32771));
  QApplication::processEvents();
  auto* seite = dynamic_cast<CDlgWaerme*>(master->AktuelleSeite());
  ASSERT_NE(seite, nullptr);
  EXPECT_EQ(master->Titelband()->text().toStdString(), "Feuerstätte");
  Tippe(seite, 112, "145");
  Bild(*master, "master_waerme.png");
  EXPECT_NE(doc.WaermeListe[0]->m_TwVL.Wert, 145.0);  // the page edits its copy only
  kwxui::GetDlgItem(master, 1)->setFocus();
  dynamic_cast<QPushButton*>(kwxui::GetDlgItem(master, 1))->click();
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(doc.WaermeListe[0]->m_TwVL.Wert, 145.0);
  delete master;
}

// Multiple occupancy: a heat generator never checked opens with the data
// of its complete predecessor (keeping its own numbers), and the take-back
// copies the edited one to the others of its group.
TEST_F(SeitenTest, PrefillFromThePredecessorAndCopyToTheGroup) {
  CZorvaneDoc doc;
  zv::run::BaueBeispielMehrfamilienhaus(doc);
  CWaerme* w[4] = {};
  for (auto& x : doc.WaermeListe) w[x->Belegung] = x.get();
  ASSERT_TRUE(w[1] && w[2] && w[3]);
  w[1]->m_TwVL.Wert = 171.0;
  w[2]->m_Status = 0;
  w[2]->m_TwVL.Wert = 0.0;
  Oeffne(*w[2]);
  auto* seite = dynamic_cast<CDlgWaermeM*>(seiten.at(0));
  EXPECT_DOUBLE_EQ(seite->Waerme().m_TwVL.Wert, 171.0);
  EXPECT_EQ(seite->Waerme().Belegung, 2);
  EXPECT_EQ(doc.EditWaerme, static_cast<int>(std::find_if(doc.WaermeListe.begin(), doc.WaermeListe.end(),
                                                          [&](auto& x) { return x.get() == w[2]; }) -
                                             doc.WaermeListe.begin()));
  Schliesse();

  w[1]->Gruppe = w[3]->Gruppe = 1;
  Oeffne(*w[1]);
  Tippe(dynamic_cast<QWidget*>(seiten.at(0)), 112, "177");
  w[1]->UebernehmeEingabe(seiten, nullptr, 0);
  Schliesse();
  EXPECT_DOUBLE_EQ(w[1]->m_TwVL.Wert, 177.0);
  EXPECT_DOUBLE_EQ(w[3]->m_TwVL.Wert, 177.0);
  EXPECT_EQ(w[3]->Belegung, 3);
  EXPECT_NE(w[2]->m_TwVL.Wert, 177.0);
  EXPECT_TRUE(doc.IsModified());
}

// "unbekannt" frees the curve: the coefficients become editable, the
// main page's temperature and draught follow the curve; a known kind
// returns both to EN 13384-2.
TEST_F(SeitenTest, UnknownKindFreesTheCurveAndKnownKindReturnsToTheStandard) {
  CZorvaneDoc doc;
  zv::run::BaueBeispielMehrfamilienhaus(doc);
  Oeffne(*doc.WaermeListe[0]);
  auto* seite = dynamic_cast<CDlgWaermeM*>(seiten.at(0));
  auto* kurven = dynamic_cast<CDlgWrzKennlinien*>(seiten.at(1));
  auto* art = Id<QComboBox>(seite, 1215);
  // Oil: the kinds by their texts (an id missing from the string table
  // would leave an empty entry).
  ASSERT_EQ(art->count(), 3);
  EXPECT_EQ(art->itemText(0).toStdString(), "Ölofen");
  EXPECT_EQ(art->itemText(1).toStdString(), "Spezialkessel (m.Gebläse)");
  EXPECT_EQ(art->itemText(2).toStdString(), "unbekannt");
  EXPECT_TRUE(Id<CParsedEdit>(kurven, 1221)->isReadOnly());
  Waehle(art, art->itemText(2));
  EXPECT_EQ(kurven->Modus(), 1);
  EXPECT_EQ(seite->Waerme().m_WerteFest.Wert, 1);
  EXPECT_TRUE(Id<CParsedEdit>(seite, 112)->isReadOnly());
  EXPECT_FALSE(Id<CParsedEdit>(kurven, 1221)->isReadOnly());
  Zeige(1);
  const double vorher = seite->Waerme().m_TwVL.Wert;
  Tippe(kurven, 1221, "150");
  EXPECT_DOUBLE_EQ(kurven->Kurve().m_Satz[1].m_Wert[3].Wert, 150.0);
  EXPECT_NE(seite->Waerme().m_TwVL.Wert, vorher);
  EXPECT_NEAR(seite->Waerme().m_TwVL.Wert, seite->Waerme().KurvenwertAusKennlinie(3, 1.0, 1.0), 1e-9);
  EXPECT_NEAR(seite->Waerme().m_TwVL.Wert, kurven->Kurve().GetKurvenwert(3, 1.0, 1.0), 1e-9);
  Zeige(0);
  Waehle(art, art->itemText(0));
  EXPECT_EQ(kurven->Modus(), 0);
  EXPECT_EQ(seite->Waerme().m_WerteFest.Wert, 0);
  EXPECT_FALSE(Id<CParsedEdit>(seite, 112)->isReadOnly());
  EXPECT_TRUE(Id<CParsedEdit>(kurven, 1221)->isReadOnly());
}

// The appliance kind chosen on the page holds: taken back, the page
// opened again shows that kind, not the list's first entry.
TEST_F(SeitenTest, ChosenKindHoldsWhenThePageOpensAgain) {
  CZorvaneDoc doc;
  zv::run::BaueBeispielMehrfamilienhaus(doc);
  doc.SetzeAktuell();
  CWaerme& w = *doc.WaermeListe[0];
  Oeffne(w);
  auto* art = Id<QComboBox>(dynamic_cast<QWidget*>(seiten.at(0)), 1215);
  Waehle(art, QStringLiteral("Spezialkessel (m.Gebläse)"));
  w.UebernehmeEingabe(seiten, nullptr, 0);
  EXPECT_EQ(w.m_Geraeteart.Wert, 1);
  Schliesse();
  Oeffne(w);
  art = Id<QComboBox>(dynamic_cast<QWidget*>(seiten.at(0)), 1215);
  EXPECT_EQ(art->currentText().toStdString(), "Spezialkessel (m.Gebläse)");
  EXPECT_EQ(dynamic_cast<CDlgWaermeM*>(seiten.at(0))->Waerme().m_Geraeteart.Wert, 1);
}

// The page for several heat generators hands the plant to the
// cooperative's draught program: the project data file is written first,
// the program gets "Zorvane" and the parameter text, and the page keeps the
// program's answer and the job identifier for the next hand-over.
TEST_F(SeitenTest, DraughtProgramGetsTheProjectAndKeepsItsAnswer) {
  const std::string prog = ordner + "/zugprogramm";
  // Writes its arguments, whether the project file is there, and what it
  // got; it finds the files in the folder it is started in.
  std::ofstream(prog) << "#!/bin/sh\n"
                         "{ printf '%s|%s|' \"$1\" \"$2\"; grep -c '^PNr=MFH' kwx_allgemein.ini; "
                         "cat zorvane.qlt 2>/dev/null; } > zorvane.neu\n"
                         "mv zorvane.neu zorvane.qlt\n";
  ::chmod(prog.c_str(), 0755);
  ProfilSchreibeString("Zugberechnung", "Programm", prog);
  CDlgWaermeM::GespeicherteZugdaten() = {};

  CZorvaneDoc doc;
  zv::run::BaueBeispielMehrfamilienhaus(doc);
  doc.Projekt.Text(CProjekt::NUMMER) = "MFH-3";
  doc.SetzeAktuell();
  Oeffne(*doc.WaermeListe[0]);
  auto* knopf = Id<QPushButton>(dynamic_cast<QWidget*>(seiten.at(0)), 1587);
  ASSERT_NE(knopf, nullptr);
  EXPECT_TRUE(knopf->isVisible());
  Bild(*bereich, "waerme_m_zugberechnung.png");
  QTest::mouseClick(knopf, Qt::LeftButton);
  const auto& z = CDlgWaermeM::GespeicherteZugdaten();
  ASSERT_EQ(z.Parameter.size(), 11u);  // options 0 and 0, kind 1, eight digits of the job
  EXPECT_EQ(z.Parameter.substr(0, 3), "001");
  EXPECT_EQ(z.Austausch, "Zorvane|" + z.Parameter + "|1\n");
  EXPECT_EQ(z.Art, 1);

  // The next hand-over, from a page opened anew: same job, the program
  // gets its own answer back.
  const std::string erste = z.Austausch, auftrag = z.Parameter;
  Schliesse();
  Oeffne(*doc.WaermeListe[1]);
  QTest::mouseClick(Id<QPushButton>(dynamic_cast<QWidget*>(seiten.at(0)), 1587), Qt::LeftButton);
  EXPECT_EQ(z.Parameter, auftrag);
  EXPECT_EQ(z.Austausch, "Zorvane|" + auftrag + "|1\n" + erste);
  EXPECT_TRUE(Meldungen().empty());
  // The program folder of an installation is not the user's to write:
  // the hand-over's files lie in his own folder.
  for (const char* datei : {"kwx_allgemein.ini", "zorvane.qlt"})
    EXPECT_FALSE(zv::sys::fileExists(zv::sys::joinPath(zv::sys::programDir(), datei))) << datei;
  EXPECT_TRUE(zv::sys::fileExists(ordner + "/kwx_allgemein.ini"));
}

}  // namespace

// The hint line of the heat-generator page names the keys of the field
// with the focus: each value's text, and the page's prompt line showing it
// (CO2, or O2 in its place, and the mass flow).
TEST_F(SeitenTest, HinweiszeileNenntDieTastenDesFeldes) {
  CWaerme w;
  const struct {
    const CWerte* wert;
    const char* text;
  } faelle[] = {
      {&w.m_CO2VL, "F1 = Hilfe, F3 = Vorschlag, F5 = Maßeinheit, F6 = Volumenkonzentration O2"},
      {&w.m_CO2TL, "F1 = Hilfe, F3 = Vorschlag, F5 = Maßeinheit, F6 = Volumenkonzentration O2"},
      {&w.m_O2VL, "F1 = Hilfe, F6 = Volumenkonzentration CO2"},
      {&w.m_MassenstromVL, "F1 = Hilfe, F3 = Vorschlag, F5 = Maßeinheit"},
      {&w.m_TwTL, "F1 = Hilfe, F3 = Vorschlag, F5 = Maßeinheit"},
      {&w.m_OeffnungBreite, "F1 = Hilfe, F5 = Maßeinheit"},
      {&w.m_OeffnungFlaeche, "F1 = Hilfe, F5 = Maßeinheit"},
      {&w.m_Brennstoff, "F1 = Hilfe, F2 = als Vorschlag, F4 = Auswahlfenster"},
  };
  for (const auto& f : faelle) EXPECT_EQ(zv::text::loadString(f.wert->HinweisId), f.text) << f.wert->HinweisId;

  for (const bool o2 : {false, true}) {
    CZorvaneDoc doc;
    doc.SetzeAktuell();
    doc.BaueListenEinfach();
    ASSERT_FALSE(doc.WaermeListe.empty());
    doc.WaermeListe[0]->m_O2StattCO2 = o2 ? 1 : 0;
    auto* master = new zv::dlg::CZvnMasterDLG(doc, nullptr);
    master->BefehlPosten = [](int) {};
    master->resize(1100, 760);
    master->show();
    ASSERT_TRUE(master->ZeigeBefehl(32771));
    QApplication::processEvents();
    auto* seite = dynamic_cast<CDlgWaerme*>(master->AktuelleSeite());
    ASSERT_NE(seite, nullptr);
    ASSERT_NE(master->PromptFenster, nullptr);
    auto fokus = [&](int id) {
      QWidget* feld = kwxui::GetDlgItem(seite, id);
      EXPECT_NE(feld, nullptr) << id;
      if (!feld) return std::string();
      QApplication::setActiveWindow(master);
      feld->setFocus();
      QApplication::processEvents();
      return master->PromptFenster->AktuellerText();
    };
    // A value the program set adds its own note behind the keys.
    EXPECT_EQ(fokus(101).rfind(o2 ? "F1 = Hilfe, F6 = Volumenkonzentration CO2"
                                  : "F1 = Hilfe, F3 = Vorschlag, F5 = Maßeinheit, F6 = Volumenkonzentration O2",
                               0),
              0u)
        << o2;
    if (!o2) Bild(*master, "hinweis_co2.png");
    EXPECT_EQ(fokus(111).rfind("F1 = Hilfe, F3 = Vorschlag, F5 = Maßeinheit", 0), 0u);
    delete master;
  }
}
