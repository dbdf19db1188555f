// QEB over several working days, as a trader uses it: a quotation is made
// and saved, the program is ended and started again through its own start,
// the project is loaded and printed through the print dialogs into a PDF
// file, and the PDF's text is read back (pdftotext). What is on paper must
// be what the screen showed.
#include <QProcess>
#include <QTest>

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/cformat.h"
#include "quote/ansichten/sonderbauteile.h"
#include "sitzung.h"

namespace {

using namespace qebtest;

// Section 1 and 2 of system 1 at DN 140: a quantity in rows 2, 5 and 8 of
// section 1 and in rows 1 and 4 of section 2, with the overview off (the
// grid lists every catalogue line of the section). The screen numbers the
// lines with a quantity 1, 2, 3 and 1, 2; the paper prints 1.1 … 1.3 and
// 2.1, 2.2 for them, after a restart with no tab opened before the print.
TEST(QebNeustart, PositionsnummernWieAufDemSchirm) {
  Umfeld u;
  struct Zeile {
    int abschnitt;
    std::string match, position;
  };
  std::vector<Zeile> zeilen;
  {
    Sitzung s(u);
    for (int abschnitt : {1, 2}) {
      s.Reiter(abschnitt);
      qebtest::WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
      ASSERT_GT(s.Grid().GetZeilenAnzahl(), 9);
      std::vector<CQebArtikel*> mit;
      for (int reihe : abschnitt == 1 ? std::vector<int>{2, 5, 8} : std::vector<int>{1, 4})
        mit.push_back(s.Menge(reihe, "2"));
      for (CQebArtikel* a : mit) {
        ASSERT_FALSE(a->Match.Text.empty());
        zeilen.push_back({abschnitt, a->Match.Text, s.PositionAufDemSchirm(a)});
      }
    }
    s.Projektnummer("POS-1");
    s.Speichern();
  }
  const std::vector<std::string> schirm = {"1", "2", "3", "1", "2"};
  for (std::size_t i = 0; i < zeilen.size(); ++i) EXPECT_EQ(zeilen[i].position, schirm[i]) << zeilen[i].match;

  Sitzung s(u);
  s.Laden("POS-1");
  const std::string pdf = s.Drucken("positionen.pdf", [](qdruck::CDlgDrkOptionen& d) { Klick(&d, 1058); });
  for (const Zeile& z : zeilen) {
    const std::string zeile = DruckzeileVon(pdf, z.match);
    EXPECT_EQ(ErstesWort(zeile), std::to_string(z.abschnitt) + "." + z.position) << zeile << "\n" << pdf;
  }
  // The screen after the load says the same.
  s.Reiter(1);
  for (const auto& a : s.Doc().Abschnitte[0]->ArtikelListe) {
    if (a->Match.Text == zeilen[1].match) {
      EXPECT_EQ(s.PositionAufDemSchirm(a.get()), zeilen[1].position);
    }
  }
}

// A plant of the calculation program (one chimney, DN 80), saved under its
// empty number as "OhneName". After a restart the project is loaded and
// "Ansicht > Skizze" prints its build-up: the drawing's headings and the
// parts of the chimney are on paper.
TEST(QebNeustart, SkizzeWirdGedruckt) {
  Umfeld u;
  {
    Sitzung s(u, Anlage("einfamilienhaus.kwq"));
    ASSERT_EQ(s.Doc().Berechnungsmarke, 1);
    ASSERT_TRUE(s.Doc().HatSkizzeninhalt());
    s.Speichern();
  }
  Sitzung s(u);
  s.Laden("OhneName");
  ASSERT_TRUE(s.Rahmen().Befehl(CMainFrame::ID_SKIZZE));
  const std::string pdf = s.Drucken("skizze.pdf");
  EXPECT_NE(pdf.find("Aufbauskizze"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find("Bauteile"), std::string::npos) << pdf;
  int teile = 0;
  for (const auto& z : s.Doc().Abschnitte[0]->ArtikelListe) {
    if (z->Anzahl.Wert == 0.0) continue;
    ++teile;
    EXPECT_NE(pdf.find(z->Bezeich1.Text), std::string::npos) << z->Bezeich1.Text << "\n" << pdf;
  }
  EXPECT_GT(teile, 0);
}

// Back from the sketch to the list, after a restart and a load: the form
// view shows the loaded quotation without asking the start question again,
// and its print is that quotation.
TEST(QebNeustart, ZurueckVonDerSkizzeOhneStartfrage) {
  Umfeld u;
  {
    Sitzung s(u, Anlage("einfamilienhaus.kwq"));
    s.Speichern();
  }
  Sitzung s(u);
  EXPECT_EQ(s.Geschlossen().size(), 1u);  // the start question of the program's start
  s.Laden("OhneName");
  ASSERT_TRUE(s.Rahmen().Befehl(CMainFrame::ID_SKIZZE));
  const std::vector<QString> modale = s.ModaleBei([&] { EXPECT_TRUE(s.Rahmen().Befehl(CMainFrame::ID_LISTE)); });
  EXPECT_TRUE(modale.empty()) << modale.front().toStdString();
  EXPECT_EQ(s.Rahmen().AktAnsicht(), CMainFrame::ID_LISTE);
  EXPECT_EQ(s.Doc().Projekt.Text(CQebProjekt::NUMMER), "OhneName");
  const std::string pdf = s.Drucken("liste.pdf", [](qdruck::CDlgDrkOptionen& d) { Klick(&d, 1058); });
  EXPECT_NE(pdf.find("Schornsteinabschnitt 1"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find("Verbindungsstück 1.1"), std::string::npos) << pdf;
}

// The form view as the screen adaptation made it: the place and font of its
// header fields, tabs and buttons, of the sections page's fields and grid,
// and of the row editor's cells.
std::vector<std::string> Formmasse(Sitzung& s) {
  std::vector<std::string> v;
  auto miss = [&](const char* was, QWidget* w) {
    ASSERT_NE(w, nullptr) << was;
    const QPoint p = w->mapTo(&s.Ansicht(), QPoint(0, 0));
    v.push_back(zv::text::format("%s %d %d %d %d %.1f", was, p.x(), p.y(), w->width(), w->height(),
                                 w->font().pointSizeF()));
  };
  for (int id : {1053, 1003, 1163, 1264, 1020, 1027, 1004}) miss(std::to_string(id).c_str(), s.Ansicht().GetDlgItem(id));
  for (int id : {1003, 1013, 1257}) miss(("Seite " + std::to_string(id)).c_str(), s.Seite().GetDlgItem(id));
  miss("Raster", &s.Grid());
  for (int id : {1024, 1008, 1011, 1010, 1021}) miss(("Zeile " + std::to_string(id)).c_str(), s.Zeile().GetDlgItem(id));
  return v;
}

// On the way back from the sketch the form view is the one the program
// showed first, adapted to the screen as it was: the same places, widths
// and fonts, and the row editor at its grid's width.
TEST(QebNeustart, NachDerSkizzeIstDieListeWieZuvor) {
  Umfeld u;
  Sitzung s(u, Anlage("einfamilienhaus.kwq"));
  const std::vector<std::string> erste = Formmasse(s);
  ASSERT_TRUE(s.Rahmen().Befehl(CMainFrame::ID_SKIZZE));
  ASSERT_TRUE(s.Rahmen().Befehl(CMainFrame::ID_LISTE));
  QApplication::processEvents();
  EXPECT_EQ(Formmasse(s), erste);
  EXPECT_LE(s.Zeile().width(), s.Grid().viewport()->width());
  EXPECT_GT(s.Zeile().width(), s.Grid().viewport()->width() - 40);
  Bild(&s.Rahmen(), "liste_nach_skizze");
}

// Two projects of different totals. Whichever way the next one is opened
// (the overview of QEB, the project tool, the start centre's resubmission
// list), the header shows its totals at once, before any tab is clicked,
// and the print carries them.
TEST(QebNeustart, KopfZeigtDieSummenDesGeoeffnetenProjekts) {
  Umfeld u;
  using Kopf = std::vector<std::string>;
  Kopf a, b;
  {
    Sitzung s(u);
    s.Reiter(1);
    qebtest::WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
    s.Menge(2, "2");
    s.Projektnummer("A-1");
    s.Speichern();
    a = {s.Kopffeld(1244), s.Kopffeld(1053), s.Kopffeld(1003)};
    s.Menge(2, "7");
    s.Menge(5, "3");
    s.Projektnummer("B-1");
    s.Speichern();
    b = {s.Kopffeld(1244), s.Kopffeld(1053), s.Kopffeld(1003)};
  }
  ASSERT_NE(a, b);
  ZweitesProgramm anderes;
  Sitzung s(u);
  auto kopf = [&] { return Kopf{s.Kopffeld(1244), s.Kopffeld(1053), s.Kopffeld(1003)}; };
  s.Laden("A-1");
  EXPECT_EQ(kopf(), a);
  s.Laden("B-1");
  EXPECT_EQ(kopf(), b) << "aus der Projektübersicht";
  ASSERT_TRUE(anderes.Sende("FROMVARNPROJEKT", "LOADPRJ=\"A-1\" JAHR=\"2026\""));
  EXPECT_EQ(s.Doc().Projekt.Text(CQebProjekt::NUMMER), "A-1");
  EXPECT_EQ(kopf(), a) << "aus VarnPROJEKT";
  // A tab clicked: the totals are computed again, they stay those of A.
  s.Reiter(2);
  s.Reiter(1);
  EXPECT_EQ(kopf(), a);
  ASSERT_TRUE(anderes.Sende("FROMSTART", "LOADPRJ=\"B-1\" JAHR=\"2026\""));
  EXPECT_EQ(s.Doc().Projekt.Text(CQebProjekt::NUMMER), "B-1");
  EXPECT_EQ(kopf(), b) << "aus VarnSTART";
  const std::string pdf = s.Drucken("b.pdf", [](qdruck::CDlgDrkOptionen& d) { Klick(&d, 1058); });
  std::string endbetrag;
  for (const std::string& z : Zeilen(pdf))
    if (z.find("Endbetrag") != std::string::npos) endbetrag = z;
  EXPECT_NE(endbetrag.find(b[2]), std::string::npos) << endbetrag << " / " << b[2];
}

// A tender "Ohne Preise drucken" of a quotation with freight costs and a
// project surcharge: the choice stays with the project, and after a restart
// the loaded tender prints no amount anywhere, neither without prices nor
// blank, while its lines are there.
TEST(QebNeustart, AusschreibungOhnePreiseDrucktKeinenBetrag) {
  Umfeld u;
  std::vector<std::string> bezeichnungen;
  {
    Sitzung s(u);
    s.Reiter(1);
    qebtest::WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
    for (int reihe : {2, 5}) bezeichnungen.push_back(s.Menge(reihe, "2")->Bezeich1.Text);
    Tippen(&s.Ansicht(), 1056, MitDezimalTrenner("25.00"));  // freight costs
    Tippen(&s.Ansicht(), 1320, "5");                           // project surcharge %
    QTest::keyClick(Feld(&s.Ansicht(), 1320), Qt::Key_Tab);
    s.Projektnummer("AUS-1");
    s.Drucken("erste_ausschreibung.pdf", [](qdruck::CDlgDrkOptionen& d) {
      Klick(&d, 1060);
      Klick(&d, 1063);
    });
    s.Speichern();
  }
  Sitzung s(u);
  s.Laden("AUS-1");
  for (int modus : {1063, 1064}) {
    SCOPED_TRACE(modus);
    const std::string pdf = s.Drucken("ausschreibung.pdf", [modus](qdruck::CDlgDrkOptionen& d) {
      if (modus == 1063) {  // as stored with the project
        EXPECT_TRUE(Feld<QRadioButton>(&d, 1060)->isChecked());
        EXPECT_TRUE(Feld<QRadioButton>(&d, 1063)->isChecked());
      }
      Klick(&d, modus);
    });
    for (const std::string& b : bezeichnungen) EXPECT_NE(pdf.find(b), std::string::npos) << b << "\n" << pdf;
    for (const std::string& z : Zeilen(pdf)) EXPECT_FALSE(HatBetrag(z)) << z;
  }
}

// The site typed into the project data is the construction project: the
// form shows it, after a restart the overview lists it, and the loaded
// quotation prints it in its address block and in the page footer.
TEST(QebNeustart, StandortIstDasBauvorhaben) {
  Umfeld u;
  {
    Sitzung s(u);
    s.Reiter(1);
    qebtest::WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
    s.Menge(2, "1");
    s.Projektdaten([](QWidget* d) {
      Tippen(d, 1203, "BV-1");
      Tippen(d, 1217, "Neubau Lindenweg");
      Tippen(d, 1218, "Haus 3");
    });
    EXPECT_EQ(s.Kopffeld(1264), "Neubau Lindenweg");
    EXPECT_EQ(s.Kopffeld(1218), "Haus 3");
    s.Speichern();
  }
  Sitzung s(u);
  s.Laden("BV-1", [](qgaeb::CDlgVProjekte& d, int zeile) {
    EXPECT_EQ(d.Liste()->item(zeile, 3)->text(), QStringLiteral("Neubau Lindenweg Haus 3"));
  });
  EXPECT_EQ(s.Kopffeld(1264), "Neubau Lindenweg");
  EXPECT_EQ(s.Kopffeld(1218), "Haus 3");
  const std::string pdf = s.Drucken("bauvorhaben.pdf", [](qdruck::CDlgDrkOptionen& d) { Klick(&d, 1058); });
  const std::regex bauvorhaben(R"(Bauvorhaben:\s+Neubau Lindenweg)");
  const auto n = std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), bauvorhaben), std::sregex_iterator());
  EXPECT_GE(n, 2) << pdf;  // the address block and the footer
}

// A special part put in last gets the highest sort key plus 10: behind a
// catalogue line sorted at 999998 (as in catalogues of many lines) that is
// 1000008, one digit longer. After save, restart and load it is still the
// last line of its section, on the screen and on paper, with the last
// position.
TEST(QebNeustart, SonderbauteilBleibtLetzteZeile) {
  Umfeld u;
  std::vector<std::string> reihenfolge;
  {
    Sitzung s(u);
    // The last catalogue line of system 1 at DN 140 sorts at 999998.
    CDaBa& katalog = s.EigenerKatalog();
    CSYSARTI& sa = *katalog.Sysarti();
    long letzte = 0;
    long hoechster = -1;
    for (bool da = sa.Top("PRIMKEY"); da; da = sa.Skip(1)) {
      const long sort = std::atol(sa.Text("SORT").c_str());
      if (sa.Zahl("SYSNR") == 1 && sa.Zahl("DURCHM") == 140 && sort > hoechster) {
        hoechster = sort;
        letzte = sa.Tabelle()->recno();
      }
    }
    ASSERT_GT(letzte, 0);
    {
      // Written as the price maintenance writes the maker's tables.
      const CKatalogPflege pflege(&katalog);
      ASSERT_TRUE(pflege.Ok());
      ASSERT_TRUE(sa.Tabelle()->go(letzte));
      sa.Setze("SORT", "999998");
      ASSERT_TRUE(sa.Schreibe());
    }
    s.Reiter(1);
    qebtest::WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
    ASSERT_EQ(s.Doc().Abschnitte[0]->GetHighestSort(), "999998");
    s.Menge(1, "1");
    s.Menge(s.Grid().GetZeilenAnzahl() - 1, "1");  // the line sorted at 999998
    Beim<CSonderbau>([](CSonderbau& d) {
      Tippen(&d, CSonderbau::IDC_ARTNR, "SB-9");
      Tippen(&d, CSonderbau::IDC_MATCH, "SB9");
      Tippen(&d, CSonderbau::IDC_BEZEICH1, "Wandhalter Sonderanfertigung");
      Tippen(&d, CSonderbau::IDC_PREIS, MitDezimalTrenner("48.50"));
      Tippen(&d, CSonderbau::IDC_ANZAHL, "2");
      Klick(&d, kwxui::IDOK);
    });
    s.Ansicht().Knopf(1027)->click();
    const auto& liste = s.Doc().Abschnitte[0]->ArtikelListe;
    ASSERT_EQ(liste.back()->ArtNr.Text, "SB-9");
    EXPECT_EQ(liste.back()->Sort.Text, "1000008");
    EXPECT_EQ(s.PositionAufDemSchirm(liste.back().get()), "3");
    for (const auto& z : liste)
      if (z->Anzahl.Wert != 0.0) reihenfolge.push_back(z->ArtNr.Text);
    s.Projektnummer("SB-1");
    s.Speichern();
  }
  Sitzung s(u);
  s.Laden("SB-1");
  std::vector<std::string> geladen;
  const CQebArtikel* sb = nullptr;
  for (const auto& z : s.Doc().Abschnitte[0]->ArtikelListe) {
    if (z->Anzahl.Wert != 0.0) geladen.push_back(z->ArtNr.Text);
    if (z->ArtNr.Text == "SB-9") sb = z.get();
  }
  EXPECT_EQ(geladen, reihenfolge);
  ASSERT_NE(sb, nullptr);
  EXPECT_EQ(s.PositionAufDemSchirm(sb), "3");
  const std::string pdf = s.Drucken("sonderbauteil.pdf", [](qdruck::CDlgDrkOptionen& d) { Klick(&d, 1058); });
  EXPECT_EQ(ErstesWort(DruckzeileVon(pdf, "SB9")), "1.3") << pdf;
}

// A project stored with another VAT rate than the one preset, opened over
// a quotation with lines in two sections that was being worked on: QEB
// asks about the rate while the old sections are already gone. The window
// behind the question shows the emptied quotation, none of the old lines
// and no old total; the project then shows as stored, with the rate the
// trader chose.
TEST(QebNeustart, ProjektMitAnderemMwstSatzUeberOffenemAngebot) {
  Umfeld u;
  // A project of one line stored under the preset rate; its total.
  auto speichere = [&u](const char* mwst, const char* bauvorhaben, int zeile, const char* menge, const char* nummer) {
    zv::profile::writeProfileString(u.Profil(), "QEB", "Mwst", mwst);
    Sitzung s(u);
    s.Reiter(1);
    qebtest::WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
    Tippen(&s.Seite(), 1003, bauvorhaben);
    s.Menge(zeile, menge);
    s.Projektnummer(nummer);
    s.Speichern();
    return s.Kopffeld(1053);
  };
  const std::string preis = speichere("16.00", "Neubau Süd", 2, "2", "M-16");
  speichere("19.00", "Anbau West", 4, "1", "M-19");

  // What the window shows while the rate is asked about.
  struct Frage : kwx::HeadlessMessages {
    std::function<void()> beiMwst;
    kwx::Answer messageBox(const std::string& text, const std::string& titel, kwx::Buttons b, kwx::Icon i) override {
      if (beiMwst && text.find("Mehrwertsteuersatz") != std::string::npos) beiMwst();
      return HeadlessMessages::messageBox(text, titel, b, i);
    }
  } frage;
  kwx::setMessages(&frage);
  {
    ZweitesProgramm varnProjekt;
    Sitzung s(u);
    s.Reiter(1);
    ASSERT_GE(s.Doc().Abschnitte.size(), 2u);
    s.Reiter(2);
    qebtest::WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
    s.Menge(3, "4");
    s.Reiter(1);
    qebtest::WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("200"));
    Tippen(&s.Seite(), 1003, "Altbau Nord");
    s.Menge(1, "5");
    ASSERT_EQ(Feld<QLineEdit>(&s.Seite(), 1003)->text().toStdString(), "Altbau Nord");
    std::vector<std::string> gesehen;
    frage.beiMwst = [&] {
      CDlgPageAbschnitte& seite = s.Seite();
      gesehen.push_back(Feld<QLineEdit>(&seite, 1003)->text().toStdString());
      int artikel = 0;
      for (int i = 0; i < seite.Grid()->GetZeilenAnzahl(); ++i)
        artikel += !static_cast<const CQebArtikel*>(seite.Grid()->Zeile(i))->ArtNr.Text.empty();
      gesehen.push_back(std::to_string(artikel));
      bool lebt = false;
      for (const auto& a : s.Doc().Abschnitte) lebt = lebt || a.get() == seite.Abschnitt();
      gesehen.push_back(lebt ? "lebt" : "weg");
      gesehen.push_back(s.Kopffeld(1053));
    };
    frage.scriptAnswer(kwx::Answer::No);  // the changes are not saved
    frage.scriptAnswer(kwx::Answer::No);  // the project keeps its rate
    s.Laden("M-16");
    EXPECT_EQ(gesehen, (std::vector<std::string>{"", "0", "lebt", MitDezimalTrenner("0.00")}));
    EXPECT_EQ(s.Doc().MwstProz.Wert, 16.0);
    ASSERT_FALSE(s.Doc().Abschnitte.empty());
    EXPECT_TRUE(s.Seite().isVisible());
    EXPECT_EQ(s.Seite().Abschnitt(), s.Doc().Abschnitte[0].get());
    EXPECT_EQ(Feld<QLineEdit>(&s.Seite(), 1003)->text().toStdString(), "Neubau Süd");
    EXPECT_EQ(s.Ansicht().Reiter()->count(), static_cast<int>(s.Doc().Abschnitte.size()));
    EXPECT_EQ(s.Kopffeld(1053), preis);
    // The loaded project goes on being worked on as any other; then the
    // project tool opens the other project over it, asking the same.
    s.Menge(2, "3");
    EXPECT_NE(s.Kopffeld(1053), preis);
    gesehen.clear();
    frage.scriptAnswer(kwx::Answer::No);
    frage.scriptAnswer(kwx::Answer::No);
    ASSERT_TRUE(varnProjekt.Sende("FROMVARNPROJEKT", "LOADPRJ=\"M-19\" JAHR=\"2026\""));
    EXPECT_EQ(s.Doc().Projekt.Text(CQebProjekt::NUMMER), "M-19");
    EXPECT_EQ(gesehen, (std::vector<std::string>{"", "0", "lebt", MitDezimalTrenner("0.00")}));
    EXPECT_EQ(s.Doc().MwstProz.Wert, 19.0);
    EXPECT_TRUE(s.Seite().isVisible());
    EXPECT_EQ(Feld<QLineEdit>(&s.Seite(), 1003)->text().toStdString(), "Anbau West");
  }
  kwx::setMessages(&u.meldungen);
}

// Two calculated plants, each without a project number (the project data
// keep it read-only). The first is saved as "OhneName"; the second, after a
// restart, would replace it: QEB asks for a number instead and proposes
// the next free one of the year and district. After the next start both
// projects are there, each with its own plant.
TEST(QebNeustart, ZweiteAnlageBekommtEineEigeneNummer) {
  Umfeld u;
  {
    Sitzung s(u, Anlage("einfamilienhaus.kwq"));
    s.Speichern();
    EXPECT_EQ(s.Doc().Projekt.Text(CQebProjekt::NUMMER), "OhneName");
  }
  {
    Sitzung s(u, Anlage("einfamilienhaus_ohne_verb.kwq"));
    ASSERT_EQ(s.Doc().Berechnungsmarke, 1);
    const std::size_t vorher = u.meldungen.requests().size();
    u.meldungen.scriptText("2026 007 1");  // the proposal taken
    s.Speichern();
    const auto& r = u.meldungen.requests();
    ASSERT_EQ(r.size(), vorher + 1);
    EXPECT_EQ(r.back().kind, kwx::HeadlessMessages::Kind::Text);
    EXPECT_NE(r.back().text.find("\"OhneName\""), std::string::npos) << r.back().text;
    ASSERT_EQ(r.back().choices.size(), 1u);
    EXPECT_EQ(r.back().choices[0], "2026 007 1");
    EXPECT_EQ(s.Doc().Projekt.Text(CQebProjekt::NUMMER), "2026 007 1");
  }
  Sitzung s(u);
  s.Laden("OhneName");
  // The first plant has a connecting piece, the second none.
  std::string pdf = s.Drucken("erste.pdf", [](qdruck::CDlgDrkOptionen& d) { Klick(&d, 1058); });
  EXPECT_NE(pdf.find("Schornsteinabschnitt 1"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find("Verbindungsstück 1.1"), std::string::npos) << pdf;
  s.Laden("2026 007 1");
  pdf = s.Drucken("zweite.pdf", [](qdruck::CDlgDrkOptionen& d) { Klick(&d, 1058); });
  EXPECT_NE(pdf.find("Schornsteinabschnitt 1"), std::string::npos) << pdf;
  EXPECT_EQ(pdf.find("Verbindungsstück 1.1"), std::string::npos) << pdf;
}

// Every value the stored project keeps, one "name=value" line each, as the
// project tool of the suite lists them in a process of its own.
std::string GespeicherteFelder(Umfeld& u, const std::string& nr) {
  QProcess zeigen;
  zeigen.start(QStringLiteral(ZV_BINARY_ROOT "/quote/projects/tools/zv_qebprojekt"),
               {QStringLiteral("zeigen"), QString::fromStdString((u.ordner / "VarnHANDEL.ini").string()),
                QString::fromStdString(nr)});
  EXPECT_TRUE(zeigen.waitForFinished(30000));
  EXPECT_EQ(zeigen.exitCode(), 0) << zeigen.readAllStandardError().toStdString();
  return "\n" + zeigen.readAllStandardOutput().toStdString();
}

// Two QEB on one trade database: this one saved project P-7, the other
// loads it, changes it and saves it (here the project tool of the suite,
// through the same save). This one's next save names what happened and
// asks; "Nein" keeps the other's project and this quotation's changes, "Ja"
// replaces it. After its own save the next save asks nothing.
TEST(QebNeustart, SpeichernBemerktDenStandEinesAnderenProgramms) {
  Umfeld u;
  const std::string ini = (u.ordner / "VarnHANDEL.ini").string();
  const std::string werkzeug = ZV_BINARY_ROOT "/quote/projects/tools/zv_qebprojekt";
  std::string art;
  auto menge = [&] {
    const std::string felder = GespeicherteFelder(u, "P-7");
    // The line's "Zahlen": PreisNational DemOrg PreisEuro EuroOrg Preis Anzahl …
    for (int i = 1; i < 60; ++i) {
      const std::string n = "\nAbschnitt1.Zeile" + std::to_string(i);
      const auto z = felder.find(n + "=");
      if (z == std::string::npos || felder.find("|" + art + "|", z) > felder.find('\n', z + 1)) continue;
      std::smatch m;
      const std::string rest = felder.substr(felder.find(n + ".Zahlen=") + n.size() + 8);
      if (std::regex_search(rest, m, std::regex(R"(^\S+ \S+ \S+ \S+ \S+ (\S+))"))) return m[1].str();
    }
    return std::string("(keine Zeile)");
  };
  Sitzung s(u);
  s.Reiter(1);
  qebtest::WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
  art = s.Menge(2, "2")->ArtNr.Text;
  s.Projektnummer("P-7");
  s.Speichern();
  {
    // The other program's day: load, a quantity changed, saved.
    const std::string archiv = (u.ordner / "anderes.qeb").string();
    ASSERT_EQ(zv::sys::runProgram(werkzeug, {"laden", ini, "P-7", archiv}, true).exitCode, 0);
    const pid_t kind = ::fork();
    if (kind == 0) {
      // The other program's quotation; it ends without tearing anything down.
      auto* anderes = new CQEBDoc;
      bool ok = anderes->LadeDatei(archiv);
      for (auto& z : anderes->Abschnitte[0]->ArtikelListe)
        if (z->ArtNr.Text == art) z->Anzahl.Wert = 4;
      ::_exit(ok && anderes->SpeichereDatei(archiv) ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(zv::sys::runProgram(werkzeug, {"speichern", ini, archiv}, true).exitCode, 0);
  }
  ASSERT_EQ(menge(), "4.0000");

  s.Menge(2, "3");
  for (kwx::Answer antwort : {kwx::Answer::No, kwx::Answer::Yes}) {
    const std::size_t vorher = u.meldungen.requests().size();
    u.meldungen.scriptAnswer(antwort);
    ASSERT_TRUE(s.Rahmen().Befehl(kSpeichern));
    const auto& r = u.meldungen.requests();
    ASSERT_GT(r.size(), vorher);
    EXPECT_NE(r[vorher].text.find("\"P-7\""), std::string::npos) << r[vorher].text;
    EXPECT_NE(r[vorher].text.find("seit"), std::string::npos) << r[vorher].text;
    EXPECT_EQ(s.Doc().IsModified(), antwort == kwx::Answer::No);
    EXPECT_EQ(menge(), antwort == kwx::Answer::No ? "4.0000" : "3.0000");
  }
  s.Menge(2, "5");
  const std::size_t vorher = u.meldungen.requests().size();
  s.Speichern();
  EXPECT_EQ(u.meldungen.requests().size(), vorher);
  EXPECT_EQ(menge(), "5.0000");
}

// A value typed into the form and saved at once with Strg+S, the cursor
// still in its field (the menu and the toolbar take no focus either): the
// save stores it, and the field still shows it afterwards. A value typed
// before "Neu" is a change that is asked about.
TEST(QebNeustart, SpeichernNimmtDenWertImFeldMit) {
  Umfeld u;
  Sitzung s(u);
  s.Reiter(1);
  qebtest::WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
  CQebArtikel* zeile = s.Menge(2, "2");
  s.Projektnummer("P-8");
  s.Speichern();
  struct Fall {
    QWidget* fenster;
    int id;
    std::string text, gespeichert;
  } faelle[] = {
      {&s.Ansicht(), 1056, MitDezimalTrenner("12.30"), "\nFracht=12.3000\n"},
      {&s.Ansicht(), 1163, MitDezimalTrenner("2.5"), "\nRabatt=2.5000\n"},
      {&s.Ansicht(), 1002, "14", "\nLieferzeit=14\n"},
      {&s.Ansicht(), 1264, "Umbau Mühlenweg", "\nBauvorhaben=Umbau Mühlenweg/"},
      {&s.Seite(), 1003, "Schornstein Küche", "|Schornstein Küche|"},
      {&s.Zeile(), CListDlgArtikel::IDC_ANZAHL, MitDezimalTrenner("3.5"), " 3.5000 "},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    if (f.id == CListDlgArtikel::IDC_ANZAHL) {
      s.Grid().SetAktZeile(2);
      ASSERT_EQ(s.Zeile().Artikel(), zeile);
    }
    Tippen(f.fenster, f.id, f.text);
    ASSERT_TRUE(s.Rahmen().Befehl(kSpeichern));
    EXPECT_EQ(Feld<QLineEdit>(f.fenster, f.id)->text().toStdString(), f.text);
    const std::string felder = GespeicherteFelder(u, "P-8");
    EXPECT_NE(felder.find(f.gespeichert), std::string::npos) << felder;
  }
  // A freight typed and "Neu" at once (Strg+N): the question comes, "Ja"
  // stores the freight.
  Tippen(&s.Ansicht(), 1056, "7");
  ASSERT_FALSE(s.Doc().IsModified());
  const std::size_t vorher = u.meldungen.requests().size();
  u.meldungen.scriptAnswer(kwx::Answer::Yes);
  ASSERT_TRUE(s.Rahmen().Befehl(57600));
  ASSERT_GT(u.meldungen.requests().size(), vorher);
  EXPECT_NE(u.meldungen.requests()[vorher].text.find("P-8"), std::string::npos);
  EXPECT_NE(GespeicherteFelder(u, "P-8").find("\nFracht=7.0000\n"), std::string::npos);
}

// A plant proven with DN 110 whose proof failed, opened in QEB as the
// calculation program leaves it (its KWQ file): the catalogue carries DN 100
// below it, asked about once. The section page shows the proven diameter,
// and after a save, a restart and a load the quotation's paper says what
// was proven and what is quoted, and that the proof failed.
TEST(QebNeustart, AbweichenderDurchmesserUndNachweisStehenAufDemPapier) {
  Umfeld u;
  std::string text = Lies(Anlage("einfamilienhaus.kwq"));
  for (std::size_t p = 0; (p = text.find("DURCHM=0.080", p)) != std::string::npos;) text.replace(p, 12, "DURCHM=0.110");
  text.replace(text.find("ERZEUGER=\"Tarvelin 13384\""), 25, "ERZEUGER=\"Tarvelin 13384\" NACHWEIS=\"NICHT ERFUELLT\"");
  const fs::path kwq = u.ordner / "dn110.kwq";
  std::ofstream(kwq, std::ios::binary) << text;
  const std::vector<std::string> saetze = {
      "Der Funktionsnachweis der berechneten Abgasanlage ist nicht erfüllt.",
      "Schornsteinabschnitt 1 ist mit dem Durchmesser 110 mm berechnet und mit dem Durchmesser 100 mm angeboten.",
      "Verbindungsstück 1.1 ist mit dem Durchmesser 110 mm berechnet und mit dem Durchmesser 100 mm angeboten."};
  {
    Sitzung s(u, kwq.string());
    int fragen = 0;
    for (const auto& r : u.meldungen.requests()) fragen += r.text.find("nicht im Lieferprogramm!") != std::string::npos;
    EXPECT_EQ(fragen, 1);
    for (int nr : {1, 2}) {
      s.Reiter(nr);
      auto* anmerkung = Feld<QLineEdit>(&s.Seite(), 1257);
      ASSERT_NE(anmerkung, nullptr);
      EXPECT_EQ(anmerkung->text().toStdString(), "berechnet mit dem Durchmesser 110 mm") << nr;
    }
    s.Speichern();  // as "OhneName", the plant naming no project
  }
  Sitzung s(u);
  s.Laden("OhneName");
  std::string pdf = s.Drucken("dn110.pdf", [](qdruck::CDlgDrkOptionen& d) { Klick(&d, 1058); });
  // The remark may wrap on paper: compared with single blanks.
  pdf = std::regex_replace(pdf, std::regex("\\s+"), " ");
  for (const std::string& satz : saetze) EXPECT_NE(pdf.find(satz), std::string::npos) << satz << "\n" << pdf;
}

}  // namespace
