// The calculation report: variables, placeholders, the run of every mode
// and the PDF a planner gets.
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "calc/document/exchange/texte.h"
#include "calc/results/zvnprint/tests/druck_umfeld.h"
#include "platform/report/report_job.h"
#include "platform/text/cformat.h"

using druck_test::Anzahl;
using druck_test::DruckTest;
using druck_test::PdfText;
using doc_test::Art;
namespace fs = std::filesystem;

TEST_F(DruckTest, BriefPlatzhalter) {
  CZorvaneDoc doc;
  doc.Projekt.Text(CProjekt::NUMMER) = "4711";
  doc.Projekt.Text(CProjekt::BEARBEITER) = "Ruß";
  struct Fall {
    const char* anrede;
    const char* name;
    const char* text;
    const char* erwartet;
  } faelle[] = {
      // Only the first occurrence, found in any letter case.
      {"Herr", "Brenner", "Nr. @prjnr@ und @PRJNR@", "Nr. 4711 und @PRJNR@"},
      {"Herr", "Brenner", "@BEGRUESSUNG@,", "Sehr geehrter Herr Brenner,"},
      {"Frau", "Brenner", "@Begruessung@,", "Sehr geehrte Frau Brenner,"},
      {"herr", "Brenner", "[@BEGRUESSUNG@]", "[]"},
      {"-", "Brenner", "@BEGRUESSUNG@,", "Sehr geehrte Damen und Herren,"},
      {"Herr", "", "@BEGRUESSUNG@", "Sehr geehrte Damen und Herren"},
      {"-", "Brenner", "@ANREDE@|@ANREDENAME@|@BEARBEITER@", "|Brenner|Ruß"},
      {"Herr", "Brenner", "Größe\r\n@ANREDE@\r\n", "Größe \nHerr \n"},
  };
  for (const Fall& f : faelle) {
    doc.Projekt.Text(CProjekt::ANREDE) = f.anrede;
    doc.Projekt.Text(CProjekt::EANSPRECH) = f.name;
    std::string t = f.text;
    CZvnPrint::ErsetzeBriefPlatzhalter(t, doc);
    EXPECT_EQ(t, f.erwartet) << f.text;
  }
}

TEST_F(DruckTest, VariablenEinzelUndMehrfachbelegung) {
  auto ohne = Anlage(Art::OhneVerb);
  std::string form;
  CZvnPrint druck;
  auto job = druck.OeffneJob(form, *ohne);
  ASSERT_TRUE(job);
  EXPECT_EQ(form, druck_test::Formular("zvn1.LST"));
  EXPECT_EQ(job->variable("PrNr"), "4711");
  EXPECT_EQ(job->variable("QuerVerb"), "-");
  EXPECT_EQ(job->variable("V_Typ_1"), "-");
  EXPECT_EQ(job->variable("V_Herst_1"), "-");
  EXPECT_EQ(job->variable("EmpAnsprech"), "Herr Brenner");
  EXPECT_EQ(job->variable("EmpPLZOrt"), "12345 Süderstadt");
  EXPECT_EQ(job->variable("Bemerkung"), "Sehr geehrter Herr Brenner, \nanbei die Berechnung zu Projekt 4711.");
  EXPECT_EQ(job->variable("FunktionOK"), "1");
  EXPECT_EQ(job->variable("Fkt_p"), "ja");
  EXPECT_TRUE(job->variable("Pz"));
  EXPECT_EQ(job->variable("Teillast_1"), "0");
  EXPECT_EQ(job->variable("Hersteller_1"), "Hersteller 1");
  EXPECT_EQ(job->variable("Typ_1"), "-");
  EXPECT_EQ(job->variable("FktNW"), "0");
  EXPECT_EQ(job->variable("Bemerk"), "1");
  EXPECT_EQ(job->variable("FormArt"), "1");
  EXPECT_EQ(job->field("InfoFlag"), "1");
  EXPECT_EQ(job->field("Header"), "Header");

  // Invalid results: no result variables.
  ohne->ErgebnisGueltig = 0;
  auto ohneErgebnis = druck.OeffneJob(form, *ohne);
  EXPECT_FALSE(ohneErgebnis->variable("FunktionOK"));
  EXPECT_TRUE(ohneErgebnis->variable("NLV_vorhanden"));

  auto mf = Anlage(Art::Mehrfach);
  auto jobMf = druck.OeffneJob(form, *mf);
  EXPECT_EQ(form, druck_test::Formular("zvn_MF2.LST"));
  for (const char* name : {"FunktionOK", "Pz", "NLV_vorhanden", "NLV_Ort", "Teillast_1", "WrzBezArt"})
    EXPECT_FALSE(jobMf->variable(name)) << name;
  EXPECT_EQ(jobMf->variable("NormKonform"), "1");
  EXPECT_EQ(jobMf->variable("RaumLuft"), "0");
}

// The device's factor is its exponent (1.0 to 2.0), not a resistance factor.
TEST_F(DruckTest, NebenluftFaktor) {
  auto doc = Anlage(Art::OhneVerb);
  doc->Aufbau.m_Nebenluft.Wert = 1;
  doc->NebenLuft.Exponent.Wert = 1.7;
  doc->NebenLuft.A1.Wert = 50;
  std::string form;
  CZvnPrint druck;
  auto job = druck.OeffneJob(form, *doc);
  ASSERT_TRUE(job);
  EXPECT_EQ(job->variable("NLV_vorhanden"), "1");
  EXPECT_EQ(job->variable("NLV_PLEr"), "1.7   ");
}

// The plant's arrangement and course as the plant description gives them.
TEST_F(DruckTest, AnordnungUndVerlauf) {
  auto doc = Anlage(Art::MitVerb);
  std::string form;
  CZvnPrint druck;
  auto job = druck.OeffneJob(form, *doc);
  ASSERT_TRUE(job);
  ASSERT_TRUE(job->variable("Anordnung"));
  EXPECT_FALSE(job->variable("Anordnung")->empty());
  EXPECT_EQ(job->variable("Anordnung"), zv::exchange::AnlagenArtText(*doc, 1));
  EXPECT_EQ(job->variable("Verlauf"), zv::exchange::AnlagenArtText(*doc, 2));
}

TEST_F(DruckTest, QuerschnittUndFussTexte) {
  CSchorn s;
  s.QForm.Wert = 4;
  EXPECT_EQ(CZvnPrint::QuerschnittText(s), "");
  s.QForm.Wert = 0;
  EXPECT_NE(CZvnPrint::QuerschnittText(s).find("(rund)"), std::string::npos);
  s.QForm.Wert = 2;
  EXPECT_NE(CZvnPrint::QuerschnittText(s).find(" * "), std::string::npos);
  EXPECT_NE(CZvnPrint::QuerschnittText(s).find("(rechteckig)"), std::string::npos);
  EXPECT_EQ(CZvnPrint::FussRechts(3), "Seite - 3-");
  EXPECT_EQ(CZvnPrint::FussRechts(12), "Seite -12-");
}

TEST_F(DruckTest, GrunddatenKapitel) {
  auto doc = Anlage(Art::OhneVerb);
  CAusgabeListe zeilen;
  int kapitel = 4;
  const int vorher = zv::plant::g_Restriktiv;
  zv::plant::g_Restriktiv = 0;
  GrunddatenAusgabeZeilen(*doc, kapitel, zeilen);
  EXPECT_EQ(kapitel, 5);
  ASSERT_EQ(zeilen.size(), 15u);
  EXPECT_EQ(zeilen[0]->Bezeichnung, "Grunddaten der Berechnung");
  EXPECT_EQ(zeilen[14]->Nummer, "05.0.0");
  zeilen.clear();
  // The restrictive calculation kind lists the design temperatures too: a
  // proof without them cannot be checked.
  zv::plant::g_Restriktiv = 1;
  GrunddatenAusgabeZeilen(*doc, kapitel, zeilen);
  ASSERT_EQ(zeilen.size(), 15u);
  EXPECT_EQ(zeilen[4]->Bezeichnung, "Außenlufttemperatur");
  zv::plant::g_Restriktiv = vorher;
}

// The report of a single- and of a multiple-occupancy plant as PDF: title
// page, proof page with the verdicts, the listing with its chapter numbers.
TEST_F(DruckTest, PdfEinzelUndMehrfachbelegung) {
  if (!druck_test::HatPdfText()) GTEST_SKIP() << "pdftotext fehlt";
  ProfilSchreibeString("LuL", "Detail", "1");
  for (Art art : {Art::MitVerb, Art::Mehrfach}) {
    auto doc = Anlage(art);
    if (art == Art::Mehrfach) doc->SKopf.Zustandsindex[0] = 0;  // the all-full-load state was calculated
    const std::string pdf = Pfad(art == Art::Mehrfach ? "mf.pdf" : "ef.pdf");
    CZvnPrint druck;
    druck.DruckeBericht(0, *doc, "PDF", pdf, "");
    ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
    ASSERT_GE(druck.Seiten(), 3);
    const std::string text = PdfText(pdf);
    if (const char* kopie = std::getenv("ZV_BERICHT_AUSGABE")) fs::copy_file(pdf, std::string(kopie) + "_" + fs::path(pdf).filename().string(), fs::copy_options::overwrite_existing);
    EXPECT_NE(text.find("Familie Brenner"), std::string::npos);
    EXPECT_NE(text.find("Sehr geehrter Herr Brenner"), std::string::npos);
    EXPECT_NE(text.find("Projekt 4711"), std::string::npos);
    EXPECT_NE(text.find("Grunddaten der Berechnung"), std::string::npos);
    EXPECT_NE(text.find("Strömungstechn. Sicherheitszahl"), std::string::npos);
    EXPECT_EQ(Anzahl(text, "Ende der Aufstellung"), 1);
    // Footer on every page with its number.
    for (int s = 1; s <= druck.Seiten(); ++s) EXPECT_NE(text.find(CZvnPrint::FussRechts(s)), std::string::npos) << s;
    if (art == Art::MitVerb) {
      EXPECT_NE(text.find("Funktionsnachweis"), std::string::npos);
      EXPECT_NE(text.find("Pz = 12.34 Pa"), std::string::npos);
      EXPECT_TRUE(druck_test::ZeileMit(text, "Pze = 8.5", "ja"));
      EXPECT_NE(text.find("Die Funktion der Abgasanlage ist nachgewiesen."), std::string::npos);
    } else {
      EXPECT_NE(text.find("Funktionsnachweis (Mehrfachbelegung)"), std::string::npos);
    }
    // Chapter headings with their clause numbers; the basic data are the
    // last chapter but the detail rows.
    EXPECT_TRUE(druck_test::ZeileMit(text, ".0.0", "Grunddaten der Berechnung"));
    if (art == Art::Mehrfach) {
      // The EN 13384-2 proof table is the first chapter, with its verdicts.
      EXPECT_TRUE(druck_test::ZeileMit(text, "01.0.0", "Funktionsnachweis"));
      EXPECT_TRUE(druck_test::ZeileMit(text, "Druckbedingung", "erfüllt"));
      EXPECT_TRUE(druck_test::ZeileMit(text, "02.1.2", "Feuerstätte (Belegung 1, Position 2)"));
      // The detail rows of multiple occupancy: the internal values of the
      // operating states, not the flue-gas properties per section.
      EXPECT_NE(text.find("Interne Werte der Berechnung"), std::string::npos);
      EXPECT_EQ(text.find("Innenwandtemperatur :"), std::string::npos);
    } else {
      EXPECT_TRUE(druck_test::ZeileMit(text, "01.1.", "Feuerstätte"));
      // The outlet's property block of the flue-gas property rows.
      EXPECT_TRUE(druck_test::ZeileMit(text, "Innenwandtemperatur :", "61.2"));
      EXPECT_EQ(text.find("Interne Werte der Berechnung"), std::string::npos);
    }
    EXPECT_NE(text.find("Planungsbüro Esser"), std::string::npos);
  }
}

// The letterhead, the sender line and the footer print what the user
// entered, joined without stray separators; a user who entered nothing and
// a plant without a project number print none of their labels.
TEST_F(DruckTest, BriefkopfNurMitEingetragenemAnwender) {
  if (!druck_test::HatPdfText()) GTEST_SKIP() << "pdftotext fehlt";
  struct Fall {
    const char* anwender;  // section [Anwender] of Anwender.dat
    const char* projekt;
    std::vector<std::string> zeilen, nicht;
  };
  const std::vector<Fall> faelle = {
      {"", "", {"\nV-6.27 Seite"}, {",", "Tel.", "Fax", "\xC2\xB7", "Projekt :", " / "}},
      {"Name1=B\xFCro Esser\r\nPLZOrt=54321 Ru\xDFheim\r\nFAX=0123 4568\r\n",
       "4711",
       {"Büro Esser\n", "54321 Rußheim\n", "Fax 0123 4568\n", "Büro Esser · 54321 Rußheim\n",
        "Büro Esser / V-6.27 / Projekt :4711 Seite"},
       {", 54321", "Tel.", "· ·"}},
      {"Name1=B\xFCro Esser\r\nStrasse=Ofenstra\xDF" "e 7\r\nPLZOrt=54321 Ru\xDFheim\r\nTEL=0123\r\nFAX=0124\r\n"
       "eMail=info@esser.example\r\n",
       "4711",
       {"Ofenstraße 7, 54321 Rußheim\n", "Tel. 0123 Fax 0124 info@esser.example\n",
        "Büro Esser · Ofenstraße 7 · 54321 Rußheim\n"},
       {}}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.anwender);
    ASSERT_TRUE(zv::sys::writeFileAtomic(Pfad("Anwender.dat"), std::string("[Anwender]\r\n") + f.anwender));
    auto doc = Anlage(Art::MitVerb);
    doc->Projekt.Text(CProjekt::NUMMER) = f.projekt;
    CZvnPrint druck;
    druck.DruckeBericht(0, *doc, "PDF", Pfad("kopf.pdf"), "");
    ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
    // The first page: letterhead, sender line, title block, footer.
    const std::string alles = PdfText(Pfad("kopf.pdf"));
    const std::string seite = alles.substr(0, alles.find('\f'));
    // Each line as it stands, the layout's runs of blanks as one.
    std::string zeilen;
    std::istringstream text(seite);
    for (std::string z; std::getline(text, z);) {
      std::string t;
      for (char c : z)
        if (c != ' ' || (!t.empty() && t.back() != ' ')) t += c;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      if (!t.empty()) zeilen += t + "\n";
    }
    // (The footer's text stands beside the page number.)
    for (const std::string& z : f.zeilen) EXPECT_NE(zeilen.find(z), std::string::npos) << z << "\n" << zeilen;
    // Nothing of the address above the recipient, nothing of it in the
    // footer.
    const std::string kopf = seite.substr(0, seite.find("Familie Brenner")), fuss = seite.substr(seite.rfind("V-6.27"));
    for (const std::string& n : f.nicht) {
      EXPECT_EQ(kopf.find(n), std::string::npos) << n << "\n" << seite;
      EXPECT_EQ(fuss.find(n), std::string::npos) << n << "\n" << seite;
    }
  }
}

TEST_F(DruckTest, KurzberichtEinzelbelegungOhneAufstellung) {
  if (!druck_test::HatPdfText()) GTEST_SKIP() << "pdftotext fehlt";
  ProfilSchreibeString("LuL", "Formular", "0");
  auto doc = Anlage(Art::OhneVerb, false);
  CZvnPrint druck;
  druck.DruckeBericht(0, *doc, "PDF", Pfad("kurz.pdf"), "");
  ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
  EXPECT_EQ(druck.Seiten(), 2);
  const std::string text = PdfText(Pfad("kurz.pdf"));
  EXPECT_EQ(text.find("Grunddaten der Berechnung"), std::string::npos);
  EXPECT_NE(text.find("Die Funktion der Abgasanlage ist nicht nachgewiesen."), std::string::npos);
  EXPECT_TRUE(druck_test::ZeileMit(text, "Druckbedingung", "nein"));
}

// A listing longer than a page continues on the next one: the chapter
// heading is repeated and no row is lost or doubled.
TEST_F(DruckTest, AufstellungUeberSeitenumbruch) {
  if (!druck_test::HatPdfText()) GTEST_SKIP() << "pdftotext fehlt";
  auto doc = Anlage(Art::OhneVerb);
  std::string form;
  CZvnPrint druck;
  auto job = druck.OeffneJob(form, *doc);
  const int n = 140;
  for (int i = 0; i <= n; ++i) {
    auto z = std::make_unique<CAusgabeZeile>();
    z->Bezeichnung = i == 0 ? "Lange Aufstellung" : zv::text::format("Zeile %03d", i);
    z->Wert[0] = std::to_string(i * 10);
    z->Art = i % 20 == 0 ? 1 : 0;
    z->Nummer = "07.0.0";
    druck.Zeilen.push_back(std::move(z));
  }
  ASSERT_TRUE(job->begin(form, zv::report::Destination::Export));
  job->setExportFormat(zv::report::ExportFormat::Pdf);
  job->setExportParameter("Export.File", Pfad("lang.pdf"));
  job->setExportParameter("Export.Quiet", "1");
  job->setVariable("Bemerk", "0");
  job->setVariable("Kopfdruck", "0");
  job->printPage();
  druck.DruckeListe(*job);
  ASSERT_TRUE(job->end()) << job->lastError();
  ASSERT_GE(job->pageCount(), 3);
  const std::string text = PdfText(Pfad("lang.pdf"));
  for (int i = 1; i <= n; ++i)
    EXPECT_EQ(Anzahl(text, zv::text::format("Zeile %03d", i)), 1) << i;
  // The heading again at the top of every page, the table head as well.
  EXPECT_EQ(druck_test::ZeilenMit(text, "07.0.0", "Lange Aufstellung"), job->pageCount());
  EXPECT_EQ(Anzahl(text, "Bezeichnung"), job->pageCount());
  // Text rows (kind 1) show label and value in the info line.
  EXPECT_EQ(Anzahl(text, "Zeile 020"), 1);
  EXPECT_NE(text.find("200"), std::string::npos);
}

// The room-air compound page and the fan page follow the listing when the
// compound and a fan are in use.
TEST_F(DruckTest, RaumluftUndSaugerSeite) {
  if (!druck_test::HatPdfText()) GTEST_SKIP() << "pdftotext fehlt";
  auto doc = Anlage(Art::MitVerb);
  doc->LuftVerbund.EingabeStatus = 1;
  doc->LuftVerbund.Aufstellraum(1)->Name = "Heizkeller";
  doc->Sauger.m_Wert1 = 0;
  doc->Sauger.m_Hersteller.Text = "Zugwerk";
  doc->Sauger.m_Typ.Text = "ZV 200";
  CZvnPrint druck;
  druck.DruckeBericht(0, *doc, "PDF", Pfad("seiten.pdf"), "");
  if (const char* kopie = std::getenv("ZV_BERICHT_AUSGABE")) fs::copy_file(Pfad("seiten.pdf"), std::string(kopie) + "_seiten.pdf", fs::copy_options::overwrite_existing);
  ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
  const std::string text = PdfText(Pfad("seiten.pdf"));
  const auto liste = text.find("Ende der Aufstellung");
  const auto raum = text.find("Raumluftverbund");
  const auto sauger = text.find("Rauchsauger");
  ASSERT_NE(raum, std::string::npos);
  ASSERT_NE(sauger, std::string::npos);
  EXPECT_LT(liste, raum);
  EXPECT_LT(raum, sauger);
  // The compound's sketch on its page: the room tree's boxes, the room with
  // the reference number its rows carry.
  const auto skizze = text.find("Heizkeller(3)");
  ASSERT_NE(skizze, std::string::npos);
  EXPECT_LT(raum, skizze);
  EXPECT_LT(skizze, sauger);
  const auto zeile = text.find("Heizkeller (3)");
  EXPECT_LT(skizze, zeile);
  EXPECT_LT(zeile, sauger);
  // The fan's data sheet: maker and type, then its characteristic values.
  EXPECT_TRUE(druck_test::ZeileMit(text, "Hersteller", "Zugwerk"));
  EXPECT_TRUE(druck_test::ZeileMit(text, "Typ", "ZV 200"));
  EXPECT_NE(text.find("Kennwerte Rauchsauger"), std::string::npos);
  EXPECT_EQ(druck.Seiten(), 6);  // title, proof, two pages of listing, room air, fan
}

// The sketches of the proof page are the sketch module's (its tests print
// them); without it registered the report leaves the objects empty.
TEST_F(DruckTest, OhneSkizzenmodulBleibtDieSkizzeLeer) {
  if (!druck_test::HatPdfText()) GTEST_SKIP() << "pdftotext fehlt";
  ASSERT_EQ(AktuellerSkizzenDrucker(), nullptr);
  auto doc = Anlage(Art::Mehrfach);
  CZvnPrint druck;
  druck.DruckeBericht(0, *doc, "PDF", Pfad("skizze.pdf"), "");
  ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
  EXPECT_EQ(PdfText(Pfad("skizze.pdf")).find("Belegungsskizze"), std::string::npos);
}
