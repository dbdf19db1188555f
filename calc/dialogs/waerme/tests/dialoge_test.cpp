// The page of one heat generator (single occupancy), the database search,
// the terms of use, the update reminder with its order form, and the
// missing-generator report as a message a mail program opens.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <set>
#include <QTreeWidget>

#include <cstdio>
#include <fstream>
#include <set>

#include "calc/dialogs/anlage/massenstrom_dialog.h"
#include "calc/dialogs/waerme/dlg_waerme.h"
#include "calc/dialogs/waerme/dlg_wrzdbinfo.h"
#include "calc/dialogs/waerme/dlg_wrzsuche.h"
#include "calc/dialogs/waerme/waerme_brief.h"
#include "calc/dialogs/waerme/waerme_datenbank.h"
#include "calc/dialogs/waerme/wrztyp.h"
#include "calc/masterdata/hrstinfo.h"
#include "calc/plant/aufbau.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/waermedb_tabelle.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/testbasis/namen.h"
#include "platform/text/codepage.h"
#include "waerme_umfeld.h"

namespace {

using namespace zv::dlg::waerme;

template <class T>
T* Id(QWidget* w, int id) {
  return dynamic_cast<T*>(kwxui::GetDlgItem(w, id));
}

std::string Ausgabe(const std::string& befehl) {
  std::string text;
  if (FILE* p = popen(befehl.c_str(), "r")) {
    char puffer[4096];
    while (std::size_t n = fread(puffer, 1, sizeof puffer, p)) text.append(puffer, n);
    pclose(p);
  }
  return text;
}

class DialogeTest : public waerme_test::WaermeTest {
 protected:
  void SetUp() override {
    WaermeTest::SetUp();
    doc = std::make_unique<CZorvaneDoc>();
    doc->SetzeAktuell();
    CAufBauE neu = doc->Aufbau;
    neu.m_AbsSchorn.Wert = 0;
    neu.m_AbsVerb.Wert = -1;
    doc->UebernimmAufbau(neu, 1, true);
    ASSERT_EQ(doc->WaermeListe.size(), 1u);
  }
  void TearDown() override {
    Schliesse();
    doc.reset();
    WaermeTest::TearDown();
  }
  CDlgWaerme* Oeffne() {
    bereich = std::make_unique<QWidget>();
    bereich->resize(640, 720);
    doc->WaermeListe.at(0)->OeffneEingabe(seiten, bereich.get());
    EXPECT_EQ(seiten.size(), 1u);
    auto* s = dynamic_cast<CDlgWaerme*>(seiten.at(0));
    s->resize(630, 710);
    bereich->show();
    s->show();
    QApplication::setActiveWindow(bereich.get());
    QApplication::processEvents();
    return s;
  }
  void Schliesse() {
    for (EingabeSeite* s : seiten) delete s;
    seiten.clear();
    bereich.reset();
  }
  static int Index(int brstnr) { return BrennstoffIndex(static_cast<std::uint32_t>(brstnr)); }
  std::unique_ptr<CZorvaneDoc> doc;
  EingabeSeiten seiten;
  std::unique_ptr<QWidget> bereich;
};

TEST_F(DialogeTest, NewHeatGeneratorStartsFromTheProfileAndSwitchesItsRows) {
  ProfilSchreibeString("WRZ", "Default", "Kessmar Feuerstätten GmbH");
  ProfilSchreibeString("WRZ", "Brst", std::to_string(Index(13)));
  CDlgWaerme* s = Oeffne();
  CWaerme& w = s->Waerme();
  EXPECT_EQ(s->Seitentitel, "Feuerstätte");
  EXPECT_EQ(w.m_Hersteller.Text, "Kessmar Feuerstätten GmbH");
  EXPECT_EQ(w.m_Brennstoff.Wert, Index(13));
  EXPECT_EQ(Id<QComboBox>(s, 107)->currentText(), QStringLiteral("Kessmar Feuerstätten GmbH"));
  // The maker's types of that fuel are offered: the pellet boilers only.
  auto* typ = Id<CComboWrzTyp>(s, 108);
  ASSERT_EQ(typ->count(), 4);
  EXPECT_EQ(typ->itemText(0), QStringLiteral("Pellix 15 (Pelletkessel)"));
  EXPECT_EQ(typ->LeistungVon(0), QStringLiteral("4.5 - 15.0 kW"));
  Bild(*s, "waerme_einfach.png");

  // F6 on the heat output: the volume-flow cycle 0, 1, 2, 0.
  auto* label = Id<QLabel>(s, 1036);
  s->OnEingabeGewechselt(1035, &w.m_QnVL);
  EXPECT_EQ(w.m_QnModus, 1u);
  EXPECT_EQ(label->text(), QStringLiteral("Normvolume&nstrom"));
  s->OnEingabeGewechselt(1035, &w.m_VolVL);
  EXPECT_EQ(w.m_QnModus, 2u);
  s->OnEingabeGewechselt(1035, &w.m_VolVL);
  EXPECT_EQ(w.m_QnModus, 0u);
  EXPECT_EQ(label->text(), QStringLiteral("&Nennwärmeleistung"));
  // Draught of 5 Pa becomes an overpressure of -5 Pa, and back.
  w.m_PwVL.Wert = 5.0;
  s->OnEingabeGewechselt(113, &w.m_PwVL);
  EXPECT_EQ(w.m_PwuStattPw, 1u);
  EXPECT_DOUBLE_EQ(w.m_PwuVL.Wert, -5.0);
  EXPECT_EQ(Id<QLabel>(s, 1046)->text(), QStringLiteral("&Überdruck"));
  EXPECT_EQ(Id<QCheckBox>(s, 1772)->text(), QStringLiteral("min. zulässiger Überdruck"));
  s->OnEingabeGewechselt(113, &w.m_PwuVL);
  EXPECT_EQ(w.m_PwuStattPw, 0u);
  EXPECT_DOUBLE_EQ(w.m_PwVL.Wert, 5.0);
  // A standard boiler keeps its fields and says so.
  w.m_Flagwort |= 1;
  s->OnEingabeGewechselt(1035, &w.m_QnVL);
  EXPECT_EQ(w.m_QnModus, 0u);
  EXPECT_EQ(Meldungen().back(), "Bei Auswahl \"Normkessel\" umschalten der Eingabefelder nicht möglich!");
  // Part load on: the part-load fields become active, the set point may be chosen.
  Id<QCheckBox>(s, 128)->click();
  EXPECT_EQ(w.m_Teillast.Wert, 1);
  EXPECT_TRUE(Id<CParsedEdit>(s, 124)->isEnabled());
  Id<QComboBox>(s, 121)->setCurrentIndex(2);
  emit Id<QComboBox>(s, 121)->activated(2);
  EXPECT_FALSE(Id<QWidget>(s, 122)->isHidden());
  EXPECT_EQ(Id<QLabel>(s, 125)->text(), QStringLiteral("lichte Weite &1"));
}

// What the planner picks on the page holds: the spigot shape stays as
// chosen (and in the copy) when the page shows its values again, and the
// fuel list names every fuel apart.
TEST_F(DialogeTest, ChosenShapeHoldsAndEveryFuelHasItsName) {
  CDlgWaerme* s = Oeffne();
  CWaerme& w = s->Waerme();
  auto* form = Id<QComboBox>(s, 121);
  const struct {
    int index;
    const char* label;
    bool zweiteSeite;
  } faelle[] = {{1, "lichte We&ite", false}, {2, "lichte Weite &1", true}, {0, "&Durchmesser (1)", false}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.index);
    form->setCurrentIndex(f.index);
    emit form->activated(f.index);
    QApplication::processEvents();
    EXPECT_EQ(form->currentIndex(), f.index);
    EXPECT_EQ(w.m_Querschnittsform.Wert, f.index);
    EXPECT_EQ(Id<QLabel>(s, 125)->text(), QString::fromUtf8(f.label));
    EXPECT_EQ(!Id<QWidget>(s, 122)->isHidden(), f.zweiteSeite);
    s->WerteAustauschen(false);
    EXPECT_EQ(form->currentIndex(), f.index);
  }
  // Tab goes down the rows: shape, diameter, combustion-air connection
  // (round, without a connection: the rows between and below are hidden).
  auto naechstes = [](QWidget* w) {
    do w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(w->window()) || !w->isEnabled());
    return w;
  };
  QWidget* feld = naechstes(form);
  for (int id : {120, 1216}) {
    EXPECT_EQ(kwxui::GetId(feld), id);
    feld = naechstes(feld);
  }
  auto* brennstoffe = Id<QComboBox>(s, 123);
  ASSERT_GT(brennstoffe->count(), 10);
  std::set<QString> namen;
  for (int i = 0; i < brennstoffe->count(); ++i) namen.insert(brennstoffe->itemText(i));
  EXPECT_EQ(static_cast<int>(namen.size()), brennstoffe->count());
}

TEST_F(DialogeTest, SearchFindsOnlyWhatTheEntryNamesAndDeletesHandRecords) {
  CAufBauE aufbau;
  CWaerme hand(&aufbau);
  hand.m_Hersteller.Text = "Kessmar Feuerstätten GmbH";
  hand.m_Baujahr.Text = "2026";
  hand.m_QnVL.Wert = 12.0;
  hand.m_Brennstoff.Wert = Index(13);
  for (const char* typ : {"Pellix 12 Hand", "Pellix 13 Hand"}) {
    hand.m_Typ.Text = typ;
    ASSERT_EQ(SpeichereInDatenbank(*db, hand, 13, {}).ergebnis, Speichern::Ergebnis::Gespeichert);
  }
  const long erster = db->m_pWaermeDB->AnzahlSaetze() - 1;  // "Pellix 12 Hand"

  CdlgWrzSuche suche;
  suche.VorgabeBrennstoff = 13;
  suche.VorgabeHersteller = "Kessmar Feuerstätten GmbH";
  suche.show();
  QApplication::processEvents();
  EXPECT_EQ(Id<QComboBox>(&suche, 1647)->currentText(), QStringLiteral("Kessmar Feuerstätten GmbH"));
  EXPECT_EQ(Id<QComboBox>(&suche, 1647)->itemText(0), QStringLiteral("----- alle"));
  QTreeWidget* liste = suche.Liste();
  Id<QPushButton>(&suche, 1239)->click();
  ASSERT_EQ(liste->topLevelItemCount(), 6);  // four pellet boilers and the two hand records
  EXPECT_EQ(Id<QLineEdit>(&suche, 1041)->text(), QStringLiteral("6"));
  EXPECT_EQ(suche.LetzterAusdruck(),
            "DELETED()=.F. .and. Hersteller = 'Kessmar Feuerstätten GmbH' .and. Brst = 13 .and. Qn > 0");

  // A type text with a quote and ".OR." finds nothing instead of everything.
  auto* typ = Id<CParsedEdit>(&suche, 1220);
  typ->setText(QStringLiteral("Pellix' .OR. 'a'='a"));
  typ->setModified(true);
  Id<QPushButton>(&suche, 1239)->click();
  EXPECT_EQ(liste->topLevelItemCount(), 0);
  EXPECT_EQ(Meldungen().back(), "Es wurden keine passenden Feuerstättendaten gefunden.");
  // Part of the designation, lower case, finds the records in any case.
  typ->setText(QStringLiteral("hand"));
  typ->setModified(true);
  Id<QRadioButton>(&suche, 1746)->setChecked(true);
  Id<QPushButton>(&suche, 1239)->click();
  ASSERT_EQ(liste->topLevelItemCount(), 2);

  // The first hand record deleted, the second taken over: packing moved it
  // up by one, and the number handed back is the new one.
  QTreeWidgetItem* weg = liste->findItems(QStringLiteral("Pellix 12 Hand"), Qt::MatchExactly, 1).value(0);
  ASSERT_NE(weg, nullptr);
  liste->setCurrentItem(weg);
  EXPECT_FALSE(Id<QPushButton>(&suche, 3)->isHidden());
  EXPECT_TRUE(suche.Info()->HandErfasst());
  Bild(suche, "suche.png");
  meldungen.scriptAnswer(kwx::Answer::Yes);
  Id<QPushButton>(&suche, 3)->click();
  EXPECT_EQ(weg->text(1), QStringLiteral("*"));
  QTreeWidgetItem* bleibt = liste->findItems(QStringLiteral("Pellix 13 Hand"), Qt::MatchExactly, 1).value(0);
  ASSERT_NE(bleibt, nullptr);
  liste->setCurrentItem(bleibt);
  EXPECT_EQ(bleibt->data(0, Qt::UserRole).toLongLong(), erster + 1);
  Id<QPushButton>(&suche, kwxui::IDOK)->click();
  EXPECT_EQ(suche.result(), 1);
  EXPECT_EQ(suche.GewaehlterSatz, erster);
  ASSERT_TRUE(db->m_pWaermeDB->GeheZu(suche.GewaehlterSatz));
  EXPECT_EQ(db->m_pWaermeDB->Spalte("TYP").Text(), "Pellix 13 Hand");
  EXPECT_EQ(db->m_pWaermeDB->AnzahlSaetze(), erster);
}

TEST_F(DialogeTest, DeclinedTermsCloseTheDatabaseForGood) {
  ProfilSchreibeString("WRZ", "Haftung", "0");
  CDlgWrzDbInfo::Datei() = ZV_FORMS "/waermedb.dat";
  int gefragt = 0;
  SetzeDialogLauf([&](QDialog& d) {
    auto* info = dynamic_cast<CDlgWrzDbInfo*>(&d);
    EXPECT_NE(info, nullptr);
    ++gefragt;
    d.show();
    QApplication::processEvents();
    const QString text = info->Text()->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Nutzungsbedingungen der Wärmeerzeugerdatenbank\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("keine Gewähr übernommen")));
    Bild(d, "nutzungsbedingungen.png");
    d.reject();  // Escape does nothing
    EXPECT_TRUE(d.isVisible());
    // The keyboard: Tab from the text to the buttons, Enter on the focused
    // one (the declining one here).
    EXPECT_TRUE(info->Text()->hasFocus());
    EXPECT_TRUE(Id<QPushButton>(&d, 1776)->isDefault());
    QTest::keyClick(info->Text(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Id<QPushButton>(&d, 1777));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    return d.result();
  });
  CDlgWaerme* s = Oeffne();
  EXPECT_EQ(gefragt, 1);
  EXPECT_EQ(ProfilLeseInt("WRZ", "Haftung", 0), 2);
  EXPECT_EQ(db->m_pWaermeDB, nullptr);
  for (int id : {1645, 1238, 1239, 1757}) EXPECT_TRUE(Id<QWidget>(s, id)->isHidden()) << id;
  EXPECT_FALSE(s->DatenbankModus());
  Schliesse();
  Oeffne();
  EXPECT_EQ(gefragt, 1);  // asked once per installation
}

TEST_F(DialogeTest, EnterInTheTermsTextAccepts) {
  ProfilSchreibeString("WRZ", "Haftung", "0");
  CDlgWrzDbInfo::Datei() = ZV_FORMS "/waermedb.dat";
  SetzeDialogLauf([&](QDialog& d) {
    d.show();
    QApplication::processEvents();
    auto* info = dynamic_cast<CDlgWrzDbInfo*>(&d);
    EXPECT_TRUE(info && info->Text()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    return d.result();
  });
  CDlgWaerme* s = Oeffne();
  EXPECT_EQ(ProfilLeseInt("WRZ", "Haftung", 0), 1);
  EXPECT_NE(db->m_pWaermeDB, nullptr);
  EXPECT_TRUE(s->DatenbankModus() || !Id<QWidget>(s, 1645)->isHidden());
}

TEST_F(DialogeTest, OldDatabaseRemindsAndPrintsTheOrderForm) {
  ProfilSchreibeString("Datenbank", "Anzeige_W", "0");
  ProfilSchreibeString("Datenbank", "Stand_W", "2005/03");
  // The database folder has no form of its own: the one installed beside
  // the other forms prints.
  ASSERT_FALSE(std::filesystem::exists(ordner + "/bestwdb.lst"));
  CZvnPrint::Programmordner() = ZV_FORMS;
  CDlgWdbBestell::Ausgabedatei() = ordner + "/bestellung.pdf";
  CDlgWaerme::ErinnerungGezeigt() = false;
  int gezeigt = 0;
  SetzeDialogLauf([&](QDialog& d) {
    EXPECT_NE(dynamic_cast<CDlgWdbBestell*>(&d), nullptr);
    ++gezeigt;
    d.show();
    QApplication::processEvents();
    // The state reads month first, as the reader writes it.
    EXPECT_TRUE(Id<QLabel>(&d, 1565)->text().endsWith(QStringLiteral("hat den Stand 03/2005."))) << Id<QLabel>(&d, 1565)->text().toStdString();
    Bild(d, "datenbankstand.png");
    Id<QPushButton>(&d, 1564)->click();
    EXPECT_EQ(static_cast<CDlgWdbBestell&>(d).LetzteMeldung, "");
    // Enter is OK, not another order.
    EXPECT_TRUE(Id<QPushButton>(&d, kwxui::IDOK)->isDefault());
    EXPECT_FALSE(Id<QPushButton>(&d, 1564)->isDefault());
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    return d.result();
  });
  Oeffne();
  EXPECT_EQ(gezeigt, 1);
  EXPECT_GT(std::filesystem::file_size(ordner + "/bestellung.pdf"), 1000u);
  // The pages come and go; the reminder came once in this run.
  Schliesse();
  Oeffne();
  EXPECT_EQ(gezeigt, 1);
  Schliesse();
  // "Nicht mehr anzeigen" holds for the next runs.
  CDlgWaerme::ErinnerungGezeigt() = false;
  SetzeDialogLauf([&](QDialog& d) {
    ++gezeigt;
    Id<QCheckBox>(&d, 1008)->click();
    Id<QPushButton>(&d, kwxui::IDOK)->click();
    return d.result();
  });
  Oeffne();
  EXPECT_EQ(gezeigt, 2);
  EXPECT_EQ(ProfilLeseInt("Datenbank", "Anzeige_W", 0), 1);
  Schliesse();
  CDlgWaerme::ErinnerungGezeigt() = false;
  Oeffne();
  EXPECT_EQ(gezeigt, 2);
}

TEST_F(DialogeTest, MissingGeneratorReportIsAMessageAMailProgramOpens) {
  CZvnPrint::AnwenderDatei() = ordner + "/Anwender.dat";
  {
    std::ofstream f(CZvnPrint::AnwenderDatei(), std::ios::binary);
    f << zv::text::utf8ToCp1252("[Anwender]\r\nName1=Heizungsbau Mühlberg\r\nName2=Inh. K. Mühlberg\r\n"
                                "Strasse=Ofengasse 4\r\nPLZOrt=12345 Musterstadt\r\nTEL=0123 4567\r\n");
  }
  ProfilSchreibeString("WRZ", "Email", "datenbank@example.org");
  CDlgWaerme* s = Oeffne();
  CWaerme& w = s->Waerme();
  w.m_Hersteller.Text = "Brennwald Kessel KG";
  w.m_Typ.Text = "BK 24";
  w.m_Baujahr.Text = "2025";
  w.m_Brennstoff.Wert = Index(10);
  w.m_TwVL.Wert = 185.0;
  w.m_PwVL.Wert = 10.0;
  w.m_Teillast.Wert = 0;
  s->WerteAustauschen(false);
  Id<QPushButton>(s, 1757)->click();
  ASSERT_EQ(LetzteMail().kind, zv::mail::SendResult::Kind::WrittenAsEml) << LetzteMail().error;
  // The user is told where the letter went.
  ASSERT_FALSE(meldungen.requests().empty());
  EXPECT_EQ(meldungen.requests().back().text, zv::mail::emlNotice(LetzteMail().emlPath));
  // Python's mail parser reads it as a mail program does.
  const std::string gelesen = Ausgabe(
      "python3 -c \"import email,sys; from email import policy; "
      "m=email.message_from_binary_file(open(sys.argv[1],'rb'),policy=policy.default); "
      "print(m['Subject']); print(m['To']); print(m.get_body(('plain',)).get_content())\" '" +
      LetzteMail().emlPath + "'");
  EXPECT_NE(gelesen.find("Feuerstätte nicht in Datenbank\n"), std::string::npos) << gelesen;
  EXPECT_NE(gelesen.find("datenbank@example.org"), std::string::npos);
  EXPECT_NE(gelesen.find("leider vermissen wir folgende Feuerstätte in der Datenbank:\n\nHersteller : Brennwald Kessel KG\n"
                         "Typ : BK 24\nBau-/Erfassungsjahr : 2025\n"),
            std::string::npos)
      << gelesen;
  // "%.4f" with its trailing zeros and point as blanks, the unit right after
  // it; the draught row with one blank before its unit.
  EXPECT_NE(gelesen.find("Abgastemperatur : 185     °C\n"), std::string::npos) << gelesen;
  EXPECT_NE(gelesen.find("notwendiger Förderdruck : 10      Pa\n"), std::string::npos) << gelesen;
  EXPECT_NE(gelesen.find("Verbrennungsluftanschluss : -\n"), std::string::npos);
  EXPECT_EQ(gelesen.find("hydraulischer Durchmesser"), std::string::npos);
  EXPECT_EQ(gelesen.find("Art :"), std::string::npos);  // single occupancy
  EXPECT_NE(gelesen.find("Mit freundlichen Grüßen\nHeizungsbau Mühlberg\n\nPS: Wir setzen folgende Version ein: "
                         "Tarvelin13384 (1.0.0/"),
            std::string::npos)
      << gelesen;
  EXPECT_NE(gelesen.find(std::string(80, '-') + "\nHeizungsbau Mühlberg\nInh. K. Mühlberg\nOfengasse 4\n"
                                                "12345 Musterstadt\nTel.: 0123 4567"),
            std::string::npos)
      << gelesen;
  // Part load: the part-load value after " / ", before the unit.
  w.m_Teillast.Wert = 1;
  w.m_TwTL.Wert = 120.5;
  s->WerteAustauschen(false);
  EXPECT_NE(Datenblock(w, false, false).find("Abgastemperatur : 185      / 120.5   °C\n"), std::string::npos)
      << Datenblock(w, false, false);
  // An open fireplace lists its opening, no output rows.
  const std::string kamin = Datenblock(w, true, true);
  EXPECT_NE(kamin.find("Feuerraumöffnung - Breite : "), std::string::npos);
  EXPECT_EQ(kamin.find("Nennwärmeleistung"), std::string::npos);
  EXPECT_NE(kamin.find("Art : "), std::string::npos);
}

TEST_F(DialogeTest, MassFlowHelpFillsTheFiringRowsFromTheSteamBoiler) {
  ProfilSchreibeString("WRZ", "CalcM", "1");
  CDlgWaerme* s = Oeffne();
  auto* knopf = Id<QPushButton>(s, 1750);
  ASSERT_FALSE(knopf->isHidden());
  SetzeDialogLauf([](QDialog& d) {
    auto* m = dynamic_cast<zv::dlg::CDlgCalcMassenstrom*>(&d);
    EXPECT_NE(m, nullptr);
    m->Rechner.m_Nennleistung.Wert = 310.0;
    m->Rechner.m_Feuerungsleistung.Wert = 340.0;
    m->Rechner.m_Wirkungsgrad.Wert = 91.2;
    m->Rechner.m_Normvolumenstrom.Wert = 420.0;
    m->Rechner.m_Abgastemperatur.Wert = 190.0;
    return 1;
  });
  knopf->click();
  const CWaerme& w = s->Waerme();
  EXPECT_EQ(w.m_QnModus, 1u);
  EXPECT_DOUBLE_EQ(w.m_VolVL.Wert, 420.0);
  EXPECT_DOUBLE_EQ(w.m_TwVL.Wert, 190.0);
  EXPECT_DOUBLE_EQ(w.m_LuftVerhaeltnis.Wert, 0.9);
  EXPECT_EQ(Id<QLabel>(s, 1036)->text(), QStringLiteral("Normvolume&nstrom"));
}

TEST_F(DialogeTest, MakerInfoOpensForTheChosenMaker) {
  ProfilSchreibeString("WRZ", "Default", "Orvalen Heiztechnik AG");
  ProfilSchreibeString("WRZ", "Brst", std::to_string(Index(10)));
  CDlgWaerme* s = Oeffne();
  ASSERT_FALSE(Id<QPushButton>(s, 1645)->isHidden());
  std::string adresse;
  SetzeDialogLauf([&](QDialog& d) {
    auto* info = dynamic_cast<zv::masterdata::CDlgHrstInfo*>(&d);
    EXPECT_NE(info, nullptr);
    if (info) adresse = info->Adresse()->text().toStdString();
    return 0;
  });
  Id<QPushButton>(s, 1645)->click();
  EXPECT_NE(adresse.find("Orvalen Heiztechnik AG"), std::string::npos) << adresse;
  EXPECT_NE(adresse.find("Kesselweg 12"), std::string::npos) << adresse;
}

// The search leaves no accessible interface behind when it closes (its
// delete button has id 3 without being an abort): a new button at a dead
// one's address would be handed it, and a screen reader's question about
// that button would crash the program.
TEST_F(DialogeTest, SearchLeavesNoAccessibleInterfaceBehind) {
  CDlgWaerme* s = Oeffne();
  std::vector<QAccessible::Id> ids;
  SetzeDialogLauf([&](QDialog& d) {
    EXPECT_NE(dynamic_cast<CdlgWrzSuche*>(&d), nullptr);
    d.show();
    QApplication::processEvents();
    ids = kwxui::test::Zugaenge(&d);
    return int(QDialog::Rejected);
  });
  Id<QPushButton>(s, 1239)->click();
  EXPECT_FALSE(ids.empty());
  EXPECT_EQ(kwxui::test::Verwaiste(ids), std::vector<QAccessible::Id>{});
}

TEST_F(DialogeTest, SearchTakesTheChosenRecordIntoThePage) {
  CDlgWaerme* s = Oeffne();
  SetzeDialogLauf([&](QDialog& d) {
    auto* suche = dynamic_cast<CdlgWrzSuche*>(&d);
    EXPECT_NE(suche, nullptr);
    d.show();
    QApplication::processEvents();
    // The fuel "alle" lists every maker; a fuel keeps a maker it still offers.
    auto* fuel = Id<QComboBox>(&d, 1140);
    auto* maker = Id<QComboBox>(&d, 1647);
    fuel->setCurrentIndex(0);
    emit fuel->activated(0);
    EXPECT_EQ(maker->count(), 4);
    maker->setCurrentIndex(maker->findText(QStringLiteral("Kessmar Feuerstätten GmbH")));
    const int holz = fuel->findData(11);
    fuel->setCurrentIndex(holz);
    emit fuel->activated(holz);
    EXPECT_EQ(maker->currentText(), QStringLiteral("Kessmar Feuerstätten GmbH"));
    const int oel = fuel->findData(10);
    fuel->setCurrentIndex(oel);
    emit fuel->activated(oel);
    EXPECT_EQ(maker->currentIndex(), -1);
    fuel->setCurrentIndex(holz);
    emit fuel->activated(holz);
    Id<QPushButton>(&d, 1239)->click();
    EXPECT_EQ(suche->Liste()->topLevelItemCount(), 8);  // the wood appliances of both makers
    QTreeWidgetItem* ofen =
        suche->Liste()->findItems(QStringLiteral("Flammo 8 (Kaminofen)"), Qt::MatchExactly, 1).value(0);
    EXPECT_NE(ofen, nullptr);
    suche->Liste()->setCurrentItem(ofen);
    EXPECT_TRUE(Id<QPushButton>(&d, 3)->isHidden());  // a record of the database, not entered by hand
    Id<QPushButton>(&d, kwxui::IDOK)->click();
    return d.result();
  });
  Id<QPushButton>(s, 1239)->click();
  const CWaerme& w = s->Waerme();
  EXPECT_EQ(w.m_Hersteller.Text, "Kessmar Feuerstätten GmbH");
  EXPECT_EQ(w.m_Typ.Text, "Flammo 8 (Kaminofen)");
  EXPECT_EQ(w.m_Brennstoff.Wert, Index(11));
  EXPECT_DOUBLE_EQ(w.m_TwVL.Wert, 280.0);
  EXPECT_EQ(Id<QComboBox>(s, 108)->currentText(), QStringLiteral("Flammo 8 (Kaminofen)"));
  EXPECT_EQ(s->LetzterSatz(), 3);
}

}  // namespace
