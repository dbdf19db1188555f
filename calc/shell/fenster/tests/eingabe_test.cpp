// The input side in the program's windows: a new plant entered from the
// structure pages through the basic data to the calculation, by control
// ids, equals the same plant built in code; the same for a plant of three
// occupancies; cancel stores nothing; the tree of the plant view opens the
// master; the document's requests before a calculation take the open pages
// over.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <map>

#include "calc/dialogs/anlage/aufbau_seiten.h"
#include "calc/dialogs/anlage/belegung_seiten.h"
#include "calc/dialogs/anlage/grunddaten_seite.h"
#include "calc/dialogs/abgas/luftleitung.h"
#include "calc/dialogs/basis/master.h"
#include "calc/dialogs/raum/aufraum.h"
#include "calc/dialogs/waerme/dlg_kennlinien.h"
#include "calc/dialogs/waerme/dlg_waerme.h"
#include "calc/masterdata/projekt_seite.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/results/ausgabezeile.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/eingabe.h"
#include "calc/shell/fenster/rahmen.h"
#include "fenster_umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/bedienung.h"

namespace fenster_test {
namespace {

using namespace zv::fenster;
using zv::dlg::CZvnMasterDLG;

class EingabeTest : public FensterTest {
 protected:
  CPlanDokument* NeuePlanung() {
    Starte();
    KlickeKnopf(57600);
    QApplication::processEvents();
    return app->AktivesDokument();
  }
  template <class T = QWidget>
  static T* Feld(QWidget* in, int id) {
    return qobject_cast<T*>(kwxui::GetDlgItem(in, id));
  }
  static void Waehle(QWidget* in, int id, int index) {
    auto* c = Feld<QComboBox>(in, id);
    ASSERT_NE(c, nullptr) << id;
    c->setCurrentIndex(index);
    QApplication::processEvents();
  }
  static void Tippe(QWidget* in, int id, const QString& text) {
    auto* e = Feld<QLineEdit>(in, id);
    ASSERT_NE(e, nullptr) << id;
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
  }
  static void Weiter(CZvnMasterDLG* m) {
    Feld<QPushButton>(m, 1)->click();
    QApplication::processEvents();
    QApplication::processEvents();
  }
  // "Weiter" through the remaining objects until the master hides and the
  // calculation starts, or until the calculation's input check has said
  // that an object is incomplete (it leads back to that object's page).
  void WeiterBisZurBerechnung(CZvnMasterDLG* m) {
    const std::size_t vorher = Fragen().size();
    for (int i = 0; i < 60 && m->isVisible() && Fragen().size() == vorher; ++i) Weiter(m);
  }
  // The plant of `vorlage` calculated away from the windows.
  static void Rechne(CZorvaneDoc& doc) {
    DokumentDialoge* fenster = &Dialoge();
    SetzeDokumentDialoge(nullptr);
    doc.SetzeAktuell();
    zv::run::CRechenlauf lauf(doc);
    lauf.Automatisch = true;
    lauf.OnBerechnen();
    SetzeDokumentDialoge(fenster);
  }
  static std::string Nachweis(CZorvaneDoc& doc) {
    std::string html;
    doc.SKopf.GetNachweisHtml(html);
    return html;
  }
};

TEST_F(EingabeTest, EinfachbelegungVonDenAufbauseitenBisZurBerechnung) {
  CPlanDokument* d = NeuePlanung();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(Aktiv(32777));
  ASSERT_TRUE(Aktiv(40001));
  Befehl(32777);  // "&Aufbau..."
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->isVisible());
  zv::dlg::CZvnDialog* seite = m->AktuelleSeite();
  ASSERT_NE(seite, nullptr);
  Waehle(seite, 1669, 1);  // "Lage": "am Gebäude"
  Waehle(seite, 1674, 1);  // "Abschnitte": 2
  Bild(m, "anlage/programm_aufbau");
  Weiter(m);  // "Belegungstabelle"
  EXPECT_EQ(m->AktuellerSeitenIndex(), 1);
  Weiter(m);  // "Komponenten"
  EXPECT_EQ(m->AktuellerSeitenIndex(), 4);
  Waehle(m->AktuelleSeite(), 1678, 1);  // "2 Abschnitte"
  // "Zurück" and "Weiter" again: the choice is kept.
  Feld<QPushButton>(m, 3)->click();
  QApplication::processEvents();
  EXPECT_EQ(m->AktuellerSeitenIndex(), 1);
  Weiter(m);
  EXPECT_EQ(Feld<QComboBox>(m->AktuelleSeite(), 1678)->currentIndex(), 1);
  // Past the structure: the plant is rebuilt and the walk goes on at the
  // basic data.
  Weiter(m);
  EXPECT_EQ(d->Doc().Aufbau.m_Lage.Wert, 1);
  EXPECT_EQ(d->Doc().Aufbau.m_AbsSchorn.Wert, 1);
  EXPECT_EQ(d->Doc().Aufbau.m_AbsVerb.Wert, 1);
  EXPECT_EQ(d->Doc().SchornListe.size(), 2u);
  ASSERT_NE(dynamic_cast<zv::dlg::CDlgGrunddaten*>(m->AktuelleSeite()), nullptr);
  Tippe(m->AktuelleSeite(), 1064, "480");
  Bild(m, "anlage/programm_grunddaten");
  WeiterBisZurBerechnung(m);  // past the objects (the flue and heat-generator pages), then the calculation
  QApplication::processEvents();
  // A new plant has no appliance values yet: the calculation's input check
  // says so, naming the values, and leads back to the heat generator's page.
  ASSERT_FALSE(Fragen().empty());
  EXPECT_EQ(Fragen().back().rfind("Eingabe fehlerhaft oder unvollständig.\n\nFeuerstätte:\nNennwärmeleistung: ", 0),
            0u)
      << Fragen().back();
  EXPECT_NE(Fragen().back().find("kW – Wert: 0 kW"), std::string::npos) << Fragen().back();
  EXPECT_NE(dynamic_cast<zv::dlg::waerme::CDlgWaerme*>(m->AktuelleSeite()), nullptr);
  EXPECT_DOUBLE_EQ(d->Doc().Aufbau.m_Grunddaten.m_GeoHoehe.Wert, 480.0);
  EXPECT_TRUE(d->Doc().IsModified());

  // The same plant in code.
  CZorvaneDoc code;
  code.SetzeAktuell();
  ASSERT_TRUE(code.OnNewDocument());
  CAufBauE a = code.Aufbau;
  a.VorbereitenZurEingabe();
  a.m_Lage.Wert = 1;
  a.m_AbsSchorn.Wert = 1;
  a.m_AbsVerb.Wert = 1;
  ASSERT_TRUE(code.Aufbau.UebernehmeEingabe(a));
  CGrunddaten g = code.Aufbau.m_Grunddaten;
  g.m_GeoHoehe.Wert = 480.0;
  g.m_GeoHoehe.Status = 0;
  bool geaendert = false;
  code.Aufbau.m_Grunddaten.UebernehmeEingabe(g, geaendert);
  EXPECT_TRUE(geaendert);
  Rechne(code);
  d->SetzeAktuell();
  EXPECT_TRUE(d->Doc().Aufbau == code.Aufbau);
  EXPECT_TRUE(d->Doc().Aufbau.m_Grunddaten == code.Aufbau.m_Grunddaten);
  EXPECT_EQ(d->Doc().ErgebnisGueltig, code.ErgebnisGueltig);
  EXPECT_EQ(Nachweis(d->Doc()), Nachweis(code));
}

TEST_F(EingabeTest, MehrfachbelegungMitDreiFeuerstaetten) {
  CPlanDokument* d = NeuePlanung();
  ASSERT_NE(d, nullptr);
  Befehl(32777);
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  Weiter(m);  // "Belegungstabelle"
  auto* b = dynamic_cast<zv::dlg::CPInitBeleg*>(m->AktuelleSeite());
  ASSERT_NE(b, nullptr);
  Waehle(b, 1215, 2);  // "Anzahl Belegungen": 3
  EXPECT_TRUE(d->IstMehrfach());
  Bild(m, "anlage/programm_belegung");
  Weiter(m);  // "Gruppierungen"
  Weiter(m);  // "Anzahl Verbindungsstücke"
  EXPECT_EQ(m->AktuelleSeite()->Vorlage(), zv::dlg::IDD_ANZVERB);
  Weiter(m);  // the structure is taken back, the basic data follow
  ASSERT_NE(dynamic_cast<zv::dlg::CDlgGrunddaten*>(m->AktuelleSeite()), nullptr);
  EXPECT_EQ(d->Doc().WaermeListe.size(), 3u);
  EXPECT_EQ(Feld<QLabel>(m->AktuelleSeite(), 1431)->text().toStdString(), "- für Druckbedingung");
  Tippe(m->AktuelleSeite(), 1064, "250");
  WeiterBisZurBerechnung(m);
  for (int i = 0; i < 20 && app->Rechnet(); ++i) QTest::qWait(50);
  EXPECT_DOUBLE_EQ(d->Doc().Aufbau.m_Grunddaten.m_GeoHoehe.Wert, 250.0);

  CZorvaneDoc code;
  code.SetzeAktuell();
  ASSERT_TRUE(code.OnNewDocument());
  CAufBauE a = code.Aufbau;
  a.VorbereitenZurEingabe();
  a.m_AnzBelegungen.Wert = 3;
  for (int o = 0; o < 3; ++o) a.m_FstJeBelegung[o].Wert = 1;
  code.Abfrage(85, 3, reinterpret_cast<std::intptr_t>(a.m_FstJeBelegung.data()));
  ASSERT_TRUE(code.Aufbau.UebernehmeEingabe(a));
  CGrunddaten g = code.Aufbau.m_Grunddaten;
  g.m_GeoHoehe.Wert = 250.0;
  g.m_GeoHoehe.Status = 0;
  bool geaendert = false;
  code.Aufbau.m_Grunddaten.UebernehmeEingabe(g, geaendert);
  Rechne(code);
  d->SetzeAktuell();
  EXPECT_EQ(code.WaermeListe.size(), 3u);
  EXPECT_TRUE(d->Doc().Aufbau == code.Aufbau);
  EXPECT_EQ(d->Doc().ErgebnisGueltig, code.ErgebnisGueltig);
  EXPECT_EQ(Nachweis(d->Doc()), Nachweis(code));
}

// The places of the project page: the site's height from the place table
// goes before the recipient's into the basic data; a site the table does
// not know leaves the recipient's height as the proposal, and the planner
// enters the site's height and design temperature on the basic-data page.
// The calculation and its listing take those values.
TEST_F(EingabeTest, OrtOhneTabelleMitHoeheUndTemperaturVonHand) {
  // The standard-values mode fixes the temperatures; without it the
  // planner may enter them.
  ProfilSchreibeString("Global", "Tuev", "0");
  auto projektSeite = [this](CZvnMasterDLG* m) {
    auto* p = dynamic_cast<zv::masterdata::CDlgProjektV2*>(m->AktuelleSeite());
    EXPECT_NE(p, nullptr);
    return p;
  };
  auto zuGrunddaten = [](CZvnMasterDLG* m) {
    for (int i = 0; i < 8 && !dynamic_cast<zv::dlg::CDlgGrunddaten*>(m->AktuelleSeite()); ++i) Weiter(m);
    return dynamic_cast<zv::dlg::CDlgGrunddaten*>(m->AktuelleSeite());
  };
  // Recipient in Kiel (5 m), site in Oberwiesenthal (914 m): the site's
  // height.
  CPlanDokument* d = NeuePlanung();
  ASSERT_NE(d, nullptr);
  Befehl(32783);
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  zv::masterdata::CDlgProjektV2* p = projektSeite(m);
  ASSERT_NE(p, nullptr);
  Tippe(p, 1544, "24103");
  EXPECT_EQ(Feld<QComboBox>(p, 1210)->currentText(), QStringLiteral("Kiel"));
  Tippe(p, 1545, "09484");
  EXPECT_EQ(Feld<QComboBox>(p, 1220)->currentText(), QStringLiteral("Oberwiesenthal"));
  ASSERT_NE(zuGrunddaten(m), nullptr);
  EXPECT_DOUBLE_EQ(d->Doc().Projekt.HoeheEmpfaenger, 5.0);
  EXPECT_DOUBLE_EQ(d->Doc().Projekt.HoeheStandort, 914.0);
  EXPECT_DOUBLE_EQ(d->Doc().Aufbau.m_Grunddaten.m_GeoHoehe.Wert, 914.0);
  // The page shows it as a proposal ("914*").
  EXPECT_EQ(Feld<QLineEdit>(m->AktuelleSeite(), 1064)->text(), QStringLiteral("914*"));

  // A plant to calculate, its site a hamlet the table does not hold.
  const std::string datei = EinfachDatei(false);
  Starte();
  d = app->OeffneDokument(datei);
  ASSERT_NE(d, nullptr);
  Befehl(32783);
  m = Master(d);
  ASSERT_NE(m, nullptr);
  p = projektSeite(m);
  ASSERT_NE(p, nullptr);
  Tippe(p, 1544, "24103");
  Tippe(p, 1545, "99991");
  auto* ort = Feld<QComboBox>(p, 1220);
  EXPECT_EQ(ort->count(), 0);
  ASSERT_NE(ort->lineEdit(), nullptr);
  ort->lineEdit()->setFocus();
  ort->lineEdit()->selectAll();
  QTest::keyClicks(ort->lineEdit(), QStringLiteral("Hinterwiesen"));
  QTest::keyClick(ort->lineEdit(), Qt::Key_Tab);
  auto* g = zuGrunddaten(m);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(d->Doc().Projekt.Text(CProjekt::SORT), "Hinterwiesen");
  EXPECT_DOUBLE_EQ(d->Doc().Projekt.HoeheStandort, -99.0);
  // The site's height and its design temperature, here for the outlet of
  // the wet-operated flue.
  Tippe(g, 1064, "1120");
  Tippe(g, 1092, "-18");
  Befehl(40005);
  for (int i = 0; i < 100 && app->Rechnet(); ++i) QTest::qWait(50);
  QApplication::processEvents();
  CZorvaneDoc& doc = d->Doc();
  ASSERT_EQ(doc.ErgebnisGueltig, 1) << (Fragen().empty() ? "" : Fragen().back());
  const CGrunddaten& gd = doc.Aufbau.m_Grunddaten;
  EXPECT_DOUBLE_EQ(gd.m_GeoHoehe.Wert, 1120.0);
  ASSERT_NE(doc.Aufbau.Strukturcode(2), 0);  // wet operation: the wet outlet temperature counts
  const int satz = doc.Aufbau.GetVorgabenSatz();  // the set the page shows for this plant
  EXPECT_DOUBLE_EQ(gd.m_TuoF[satz].Wert, -18.0);
  // The air pressure at the site's height, p_L = 97000 exp(-g z / (R_L T_L)).
  const double tl = gd.m_Aussentemperatur[0].Wert + 273.15;
  EXPECT_NEAR(gd.m_Luftdruck[0].Wert, 97000.0 * std::exp(-9.81 * 1120.0 / (gd.m_RL.Wert * tl)), 1e-6);
  // The listing names them.
  CAusgabeListe zeilen;
  int kapitel = 0;
  GrunddatenAusgabeZeilen(doc, kapitel, zeilen);
  std::map<std::string, std::string> wert;
  for (const auto& z : zeilen) wert[z->Bezeichnung] = z->Wert[0];
  EXPECT_EQ(std::stod(wert["geodätische Höhe"]), 1120.0);
  EXPECT_EQ(std::stod(wert[" - an der Mündung"]), -18.0);

  // The same plant with those values in code gives the same proof, and
  // the proof at the table's proposal differs.
  CZorvaneDoc code;
  ASSERT_TRUE(code.OnOpenDocument(datei));
  code.SetzeAktuell();
  code.Projekt = doc.Projekt;
  CGrunddaten k = code.Aufbau.m_Grunddaten;
  k.m_GeoHoehe.Wert = 1120.0;
  k.m_GeoHoehe.Status = 0;
  k.m_TuoF[satz].Wert = -18.0;
  k.m_TuoF[satz].Status = 0;
  bool geaendert = false;
  code.Aufbau.m_Grunddaten.UebernehmeEingabe(k, geaendert);
  Rechne(code);
  CZorvaneDoc tabelle;
  ASSERT_TRUE(tabelle.OnOpenDocument(datei));
  tabelle.SetzeAktuell();
  tabelle.Projekt = doc.Projekt;
  Rechne(tabelle);
  d->SetzeAktuell();
  ASSERT_EQ(code.ErgebnisGueltig, 1);
  EXPECT_EQ(Nachweis(doc), Nachweis(code));
  EXPECT_NE(Nachweis(doc), Nachweis(tabelle));
}

// "Gruppierungen" of a plant of three occupancies: the groups set for heat
// generators, chimney sections and installation rooms reach those
// components; an entry in one heat generator of a group reaches the other.
TEST_F(EingabeTest, GruppenErreichenFeuerstaettenAbschnitteUndRaeume) {
  CPlanDokument* d = NeuePlanung();
  ASSERT_NE(d, nullptr);
  Befehl(32777);
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  Weiter(m);  // "Belegungstabelle"
  auto* b = dynamic_cast<zv::dlg::CPInitBeleg*>(m->AktuelleSeite());
  ASSERT_NE(b, nullptr);
  Waehle(b, 1215, 2);  // three occupancies, one heat generator each
  Weiter(m);
  auto* g = dynamic_cast<zv::dlg::PInitGruppe*>(m->AktuelleSeite());
  ASSERT_NE(g, nullptr);
  // Rows "1.1", "2.1" (or "1", "2") into group `gruppe` for the kind.
  auto gruppiere = [&](int art, int gruppe) {
    Waehle(g, 1215, art);
    int gesetzt = 0;
    for (zv::dlg::CDlgGruppe* z : g->findChildren<zv::dlg::CDlgGruppe*>()) {
      const std::string label = Feld<QLineEdit>(z, 1218)->text().toStdString();
      if (label.rfind("1", 0) == 0 || label.rfind("2", 0) == 0) {
        Waehle(z, 1215, gruppe);
        ++gesetzt;
      }
    }
    EXPECT_EQ(gesetzt, 2) << art;
  };
  gruppiere(0, 1);  // heat generators
  gruppiere(2, 2);  // chimney sections
  gruppiere(3, 3);  // installation rooms
  Bild(m, "anlage/programm_gruppen");
  for (int i = 0; i < 4 && !dynamic_cast<zv::dlg::CDlgGrunddaten*>(m->AktuelleSeite()); ++i) Weiter(m);
  ASSERT_NE(dynamic_cast<zv::dlg::CDlgGrunddaten*>(m->AktuelleSeite()), nullptr);
  CZorvaneDoc& doc = d->Doc();
  ASSERT_EQ(doc.WaermeListe.size(), 3u);
  for (const auto& w : doc.WaermeListe) EXPECT_EQ(w->Gruppe, w->Belegung <= 2 ? 1 : 0) << w->Belegung;
  for (const auto& r : doc.RaumListeMF) EXPECT_EQ(r->Gruppe, r->Belegung <= 2 ? 3 : 0) << r->Belegung;
  for (const auto& sch : doc.SchornListe) EXPECT_EQ(sch->Gruppe, sch->Belegung <= 2 ? 2 : 0) << sch->Belegung;

  // The heat generator 1.1 entered: 2.1 of its group takes the figure, 3.1
  // keeps its own.
  Feld<QPushButton>(m, 2)->click();
  QApplication::processEvents();
  const double anders = doc.WaermeListe[2]->m_QnVL.Wert;
  std::size_t erster = 0;
  for (std::size_t i = 0; i < doc.WaermeListe.size(); ++i)
    if (doc.WaermeListe[i]->Belegung == 1) erster = i;
  doc.EditWaerme = static_cast<std::int32_t>(erster);
  Befehl(32771);
  ASSERT_NE(dynamic_cast<zv::dlg::waerme::CDlgWaerme*>(m->AktuelleSeite()), nullptr);
  Tippe(m->AktuelleSeite(), 1035, "37");
  Weiter(m);
  // On past the heat generator's curve page: its pages are taken over together.
  for (int i = 0; i < 4 && dynamic_cast<zv::dlg::waerme::CDlgWrzKennlinien*>(m->AktuelleSeite()); ++i) Weiter(m);
  for (const auto& w : doc.WaermeListe) {
    if (w->Belegung <= 2) EXPECT_DOUBLE_EQ(w->m_QnVL.Wert, 37.0) << w->Belegung;
    else EXPECT_DOUBLE_EQ(w->m_QnVL.Wert, anders);
  }
}

// The example plants, calculable: their structure and basic data changed on
// the pages and calculated from the walk give the proof of the same changes
// made in code.
TEST_F(EingabeTest, BeispielanlagenUeberDieSeitenGerechnet) {
  for (const bool mehrfach : {false, true}) {
    const std::string datei = mehrfach ? MehrfachDatei(false) : EinfachDatei(false);
    Starte();
    CPlanDokument* d = app->OeffneDokument(datei);
    ASSERT_NE(d, nullptr);
    Befehl(32777);
    CZvnMasterDLG* m = Master(d);
    ASSERT_NE(m, nullptr);
    Waehle(m->AktuelleSeite(), 1669, 1);  // "am Gebäude"
    // On through the structure's pages to the basic data.
    for (int i = 0; i < 6 && !dynamic_cast<zv::dlg::CDlgGrunddaten*>(m->AktuelleSeite()); ++i) Weiter(m);
    ASSERT_NE(dynamic_cast<zv::dlg::CDlgGrunddaten*>(m->AktuelleSeite()), nullptr) << mehrfach;
    Tippe(m->AktuelleSeite(), 1064, "480");
    if (!mehrfach) {
      WeiterBisZurBerechnung(m);
    } else {
      // The multiple-occupancy example's sections carry no wall layers, which
      // their own range check requires once a section is taken back: the
      // walk stops at the first section (cancel keeps it as it is) and the
      // plant is calculated from the menu.
      Weiter(m);
      Feld<QPushButton>(m, 2)->click();
      QApplication::processEvents();
      Befehl(40005);
    }
    for (int i = 0; i < 100 && app->Rechnet(); ++i) QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_EQ(d->Doc().ErgebnisGueltig, 1) << mehrfach;

    CZorvaneDoc code;
    ASSERT_TRUE(code.OnOpenDocument(datei));
    code.SetzeAktuell();
    CAufBauE a = code.Aufbau;
    a.VorbereitenZurEingabe();
    a.m_Lage.Wert = 1;
    code.Aufbau.UebernehmeEingabe(a);
    CGrunddaten g = code.Aufbau.m_Grunddaten;
    g.m_GeoHoehe.Wert = 480.0;
    g.m_GeoHoehe.Status = 0;
    bool geaendert = false;
    code.Aufbau.m_Grunddaten.UebernehmeEingabe(g, geaendert);
    Rechne(code);
    d->SetzeAktuell();
    EXPECT_EQ(code.ErgebnisGueltig, 1) << mehrfach;
    EXPECT_TRUE(d->Doc().Aufbau == code.Aufbau) << mehrfach;
    const std::string html = Nachweis(d->Doc());
    EXPECT_EQ(html, Nachweis(code)) << mehrfach;
    EXPECT_FALSE(html.empty()) << mehrfach;
  }
}

// A multiple-occupancy plant whose heat generators share one room:
// "Aufste&llraum..." opens the installation room (not the per-appliance
// list), its supply "Verbrennungsluftleitung" adds the duct page, and the
// plant entered so calculates as the same plant built in code, the duct's
// pressure loss for the summed flows in its proof.
TEST_F(EingabeTest, MehrfachbelegungImGemeinsamenRaumMitVerbrennungsluftleitung) {
  const std::string datei = MehrfachDatei(false);
  Starte();
  CPlanDokument* d = app->OeffneDokument(datei);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->Doc().GemeinsamerRaum);
  Befehl(40006);
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  auto* raum = dynamic_cast<zv::dlg::CDlgAufRaum*>(m->AktuelleSeite());
  ASSERT_NE(raum, nullptr);
  Feld<QAbstractButton>(raum, 1126)->click();
  QApplication::processEvents();
  Weiter(m);
  auto* leitung = dynamic_cast<zv::dlg::CDlgVLuftLeitung*>(m->AktuelleSeite());
  ASSERT_NE(leitung, nullptr);
  Bild(m, "anlage/programm_gemeinsamer_raum_leitung");
  const char sep = DezimalZeichen();
  // Length 4 m, diameter 0.12 m in the units the page shows.
  auto einheit = [leitung](int id) {
    QWidget* w = Feld<QWidget>(leitung, id);
    return w ? QString::fromStdString(kwxui::FensterText(w)).trimmed() : QString("m");
  };
  const QString einheitL = einheit(1262), einheitD = einheit(1252);
  auto inEinheit = [sep](double meter, const QString& einheit) {
    const double f = einheit == "mm" ? 1000.0 : einheit == "cm" ? 100.0 : 1.0;
    QString t = QString::number(meter * f, 'f', 3);
    return t.replace('.', QChar(sep));
  };
  Tippe(leitung, 1127, inEinheit(4.0, einheitL));
  Tippe(leitung, 1251, inEinheit(0.12, einheitD));
  Befehl(40005);  // the open pages are taken over first
  for (int i = 0; i < 100 && app->Rechnet(); ++i) QTest::qWait(50);
  QApplication::processEvents();
  const CAufRaum& r = d->Doc().AufRaum;
  EXPECT_EQ(r.Zuluftart.Wert, 3);
  EXPECT_NEAR(r.Leitung.Laenge.Wert, 4.0, 1e-9);
  EXPECT_NEAR(r.Leitung.Durchmesser.Wert, 0.12, 1e-9);
  ASSERT_EQ(d->Doc().ErgebnisGueltig, 1) << (Fragen().empty() ? "" : Fragen().back());

  CZorvaneDoc code;
  ASSERT_TRUE(code.OnOpenDocument(datei));
  code.SetzeAktuell();
  CAufRaum k = code.AufRaum;
  k.Zuluftart.Wert = 3;
  k.Foerderdruck.Wert = 0.0;
  k.Foerderdruck.Status = 3;
  k.Leitung.Laenge.Wert = 4.0;
  k.Leitung.Durchmesser.Wert = 0.12;
  code.AufRaum.UebernehmeEingabe(k, nullptr, nullptr, {});
  Rechne(code);
  d->SetzeAktuell();
  ASSERT_EQ(code.ErgebnisGueltig, 1);
  // The shared room's record carries the duct's loss for the summed flows.
  EXPECT_GT(code.RaumListeMF.at(0)->Foerderdruck.Wert, 0.0);
  EXPECT_DOUBLE_EQ(d->Doc().RaumListeMF.at(0)->Foerderdruck.Wert, code.RaumListeMF.at(0)->Foerderdruck.Wert);
  EXPECT_EQ(Nachweis(d->Doc()), Nachweis(code));
}

// A message the plant posts to its view arrives once the current command
// has returned: the close message takes over the open page then, not at
// once.
TEST_F(EingabeTest, GepostetesErreichtDieAnsichtDanach) {
  Starte();
  CPlanDokument* d = app->OeffneDokument(EinfachDatei(false));
  ASSERT_NE(d, nullptr);
  Befehl(40001);
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  ASSERT_NE(dynamic_cast<zv::dlg::CDlgGrunddaten*>(m->AktuelleSeite()), nullptr);
  Tippe(m->AktuelleSeite(), 1064, "480");
  CZorvaneDoc& doc = d->Doc();
  const double vorher = doc.Aufbau.m_Grunddaten.m_GeoHoehe.Wert;
  ASSERT_NE(vorher, 480.0);
  doc.PosteAnAnsicht(KWXDlgCloseMessage(), 1, -1);
  EXPECT_DOUBLE_EQ(doc.Aufbau.m_Grunddaten.m_GeoHoehe.Wert, vorher);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(doc.Aufbau.m_Grunddaten.m_GeoHoehe.Wert, 480.0);
}

// A value the program proposes is shown green on its page while the user
// may still change it: the correction factor of the basic data without the
// presets' binding values. A value the program sets and the user cannot
// change looks like the page around it: the installation room's pressure
// preset by "Heizraum mit Zuluftöffnung". The user's own figure ("manuelle
// Vorgabe") is neither.
TEST_F(EingabeTest, VomProgrammGesetzteWerteSindGruen) {
  ProfilSchreibeString("Global", "Tuev", "0");
  CPlanDokument* d = NeuePlanung();
  ASSERT_NE(d, nullptr);
  const QColor gruen(0, 255, 0);
  Befehl(40001);
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  auto* faktor = Feld<QLineEdit>(m->AktuelleSeite(), 1069);
  ASSERT_NE(faktor, nullptr);
  EXPECT_FALSE(faktor->isReadOnly());
  EXPECT_TRUE(faktor->text().endsWith('*'));
  EXPECT_EQ(faktor->palette().color(QPalette::Base), gruen);
  Feld<QPushButton>(m, 2)->click();  // "Abbruch"
  QApplication::processEvents();

  Befehl(40006);
  QWidget* seite = m->AktuelleSeite();
  ASSERT_NE(seite, nullptr);
  auto* druck = Feld<QLineEdit>(seite, 1124);
  ASSERT_NE(druck, nullptr);
  auto grund = [druck] { return druck->palette().color(QPalette::Base); };
  Feld<QAbstractButton>(seite, 1121)->click();
  QApplication::processEvents();
  EXPECT_EQ(druck->text().toStdString(), "3*");
  EXPECT_TRUE(druck->isReadOnly());
  EXPECT_EQ(grund(), seite->palette().color(QPalette::Window));
  Bild(m, "anlage/programm_wert_gruen");
  // "manuelle Vorgabe": the user's figure.
  Feld<QAbstractButton>(seite, 1123)->click();
  QApplication::processEvents();
  EXPECT_NE(grund(), gruen);
  EXPECT_FALSE(druck->isReadOnly());
  EXPECT_FALSE(druck->text().endsWith('*'));
}

TEST_F(EingabeTest, AbbruchSpeichertNichtsUndDerBaumOeffnetDenMaster) {
  CPlanDokument* d = NeuePlanung();
  ASSERT_NE(d, nullptr);
  const double hoehe = d->Doc().Aufbau.m_Grunddaten.m_GeoHoehe.Wert;
  // A double-click on "Grunddaten der Berechnung" in the plant view.
  CSplitterFrame* r = RahmenVon(app->HauptRahmen()->FensterVon(d));
  QTreeWidgetItem* item = r->Anlage()->Baum()->topLevelItem(2);
  ASSERT_EQ(item->text(0).toStdString(), "Grunddaten der Berechnung");
  r->Anlage()->OeffneEingabe(item);
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  ASSERT_NE(dynamic_cast<zv::dlg::CDlgGrunddaten*>(m->AktuelleSeite()), nullptr);
  Tippe(m->AktuelleSeite(), 1064, "999");
  Feld<QPushButton>(m, 2)->click();  // "Abbruch"
  QApplication::processEvents();
  EXPECT_FALSE(m->isVisible());
  EXPECT_DOUBLE_EQ(d->Doc().Aufbau.m_Grunddaten.m_GeoHoehe.Wert, hoehe);

  // Before another plant file is chosen (here the choice is cancelled) the
  // master closes its pages, as before a store.
  Befehl(40001);
  ASSERT_TRUE(m->isVisible());
  Tippe(m->AktuelleSeite(), 1064, "710");
  wahl.Antworten.push_back(std::nullopt);
  Befehl(57601);
  QApplication::processEvents();
  EXPECT_FALSE(m->isVisible());
  EXPECT_EQ(m->AktuelleSeite(), nullptr);
  EXPECT_DOUBLE_EQ(d->Doc().Aufbau.m_Grunddaten.m_GeoHoehe.Wert, hoehe);

  // Open pages are taken over before the calculation runs.
  Befehl(40001);
  Tippe(m->AktuelleSeite(), 1064, "640");
  Befehl(40005);
  // (The run of a plant without appliance data opens the faulty input
  // again, so the master may be shown anew.)
  EXPECT_DOUBLE_EQ(d->Doc().Aufbau.m_Grunddaten.m_GeoHoehe.Wert, 640.0);
  EXPECT_EQ(d->Doc().Aufbau.m_Grunddaten.m_GeoHoehe.Status, 0);
}


// Paging through a calculated plant's sections without typing anything
// changes nothing: "Weiter" through every page of the chimney section and
// of the connecting piece, on to the next part, then "Abbruch", keeps the
// results and the window title without "*"; the pages' checks still mark
// the fittings as entered. A length typed on the same pages is a change.
TEST_F(EingabeTest, UnveraenderteAbschnitteBehaltenDieErgebnisse) {
  for (const bool mehrfach : {false, true})
    for (const int befehl : {32785, 32780}) {
      SCOPED_TRACE(std::to_string(mehrfach) + " " + std::to_string(befehl));
      const std::string datei = mehrfach ? MehrfachDatei(true) : EinfachDatei(true);
      Starte();
      CPlanDokument* d = app->OeffneDokument(datei);
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->Doc().ErgebnisGueltig, 1);
      Befehl(befehl);
      CZvnMasterDLG* m = Master(d);
      ASSERT_NE(m, nullptr);
      const QTreeWidgetItem* teil = m->AktuellesObjekt();
      const CRohr* rohr = befehl == 32785 ? static_cast<const CRohr*>(d->Doc().SchornListe[0].get())
                                          : static_cast<const CRohr*>(d->Doc().VerbListe[0].get());
      for (int i = 0; i < 12 && m->isVisible() && m->AktuellesObjekt() == teil; ++i) Weiter(m);
      ASSERT_NE(m->AktuellesObjekt(), teil);
      if (m->isVisible()) Feld<QPushButton>(m, 2)->click();  // "Abbruch" on the next part
      QApplication::processEvents();
      EXPECT_EQ(d->Doc().ErgebnisGueltig, 1);
      EXPECT_FALSE(d->Doc().IsModified());
      const QString titel = app->HauptRahmen()->FensterVon(d)->windowTitle();
      EXPECT_FALSE(titel.endsWith('*')) << titel.toStdString();
      EXPECT_EQ(rohr->Formstuecke.EingabeStatus, 1);

      Befehl(befehl);
      teil = m->AktuellesObjekt();
      Weiter(m);  // the geometry page
      Tippe(m->AktuelleSeite(), 1036, befehl == 32785 ? "7,5" : "1,5");  // the length
      for (int i = 0; i < 12 && m->isVisible() && m->AktuellesObjekt() == teil; ++i) Weiter(m);
      if (m->isVisible()) Feld<QPushButton>(m, 2)->click();
      QApplication::processEvents();
      EXPECT_EQ(d->Doc().ErgebnisGueltig, 0);
      EXPECT_TRUE(d->Doc().IsModified());
    }
}


// The calculation stops at a faulty input: its message names the part, the
// field, the bound and the value, and the part's pages open at that field.
TEST_F(EingabeTest, FehlerhafteEingabeNenntFeldWertUndGrenze) {
  const std::string datei = EinfachDatei(false);
  Starte();
  CPlanDokument* d = app->OeffneDokument(datei);
  ASSERT_NE(d, nullptr);
  CSchorn& s = *d->Doc().SchornListe[0];
  s.Laenge.Wert = 300.0;  // longer than the 200 m a chimney section may be
  s.EingabeStatus = 2;
  Meldungen().clear();
  Befehl(40005);
  QApplication::processEvents();
  QApplication::processEvents();
  ASSERT_EQ(Fragen().size(), 1u);
  EXPECT_EQ(Fragen()[0].rfind("Eingabe fehlerhaft oder unvollständig.\n\nAbgasanlage senkrecht:\ngestreckte Länge: ", 0),
            0u)
      << Fragen()[0];
  EXPECT_NE(Fragen()[0].find("<= Lv <= 200"), std::string::npos) << Fragen()[0];
  EXPECT_NE(Fragen()[0].find("m – Wert: 300 m"), std::string::npos) << Fragen()[0];
  EXPECT_EQ(d->Doc().ErgebnisGueltig, 0);
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->isVisible());
  EXPECT_EQ(m->AktuellerSeitenIndex(), 1);  // the geometry page
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(kwxui::GetId(QApplication::focusWidget()), 1036);  // the length
  Bild(m, "anlage/fehlerhafte_laenge");
}

}  // namespace
}  // namespace fenster_test
