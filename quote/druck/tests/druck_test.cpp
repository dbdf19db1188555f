// The quotation print: a real quotation exported as PDF and read back with
// pdftotext, page images to look at, and the fields of sections, lines and
// the summary checked against hand calculations (r2 = rounding to cents,
// half away from zero).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"
#include "platform/report/report_job.h"
#include "platform/system/process.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/document/tests/umfeld.h"
#include "quote/druck/druckzusatz.h"
#include "quote/druck/qebprint.h"
#include "quote/druck/tests/papier.h"

using namespace qdruck;
using zv::report::ReportJob;

namespace {

std::string Lies(const std::string& datei) {
  std::ifstream f(datei);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class Druck : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qdruckXXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
    RegistriereQebTexte();
    kwx::setMessages(&meldungen);
    CQebUmgebung& u = QebUmgebung();
    u = CQebUmgebung{};
    u.Profil.setString("Abschnitte", "Anzahl", "3");
    u.Profil.setString("Elemente", "Menge", "4");
    u.Profil.setString("LuL", "Formular1", ZV_FORMS "/qeb.LST");
    u.Anwender = {"Schornsteinbau Ölmann GmbH", "Niederlassung Süd", "Hauptstraße 1", "80331 München",
                  "089 123", "089 124", "info@example.org", "", ""};
    SetzeDruckZusatz({});
    kat = std::make_unique<qebtest::Katalog>();
    kat->System(51744, "Edelstahl doppelwandig", "R02", 1, 1);
    u.Katalog = &kat->db;
    doc = std::make_unique<CQEBDoc>();
    doc->OnNewDocument();
    doc->DruckAuswahlAktuell = -1;
    using W = CQebProjekt;
    doc->Projekt.Text(W::NUMMER) = "A-2026-17";
    doc->Projekt.Text(W::BEARBEITER) = "Frau Groß";
    doc->Projekt.Text(W::DATUM) = "17.12.2026";
    doc->Projekt.Text(W::ENAME1) = "Bauherr Müller";
    doc->Projekt.Text(W::ESTRASSE) = "Lindenweg 4";
    doc->Projekt.Text(W::EPLZ) = "80995";
    doc->Projekt.Text(W::EORT) = "München";
    doc->Bauvorhaben1.Text = "Einfamilienhaus";
    doc->Bauvorhaben2.Text = "Lindenweg 4";
    doc->Ueberschrift.Text = "Angebot";
    doc->Bemerkung.Text = "Wir bieten Ihnen an:";
    doc->Fusstext.Text = "Gültig vier Wochen.\r\nLieferung frei Baustelle.";
    doc->Waehrung.Text = "Euro";
    auto& a = doc->Abschnitte;
    for (std::size_t i = 0; i < a.size(); ++i) a[i]->AbschnNr.Wert = static_cast<int>(i) + 1;
    a[0]->Bezeich.Text = "Schornstein Haus";
    a[0]->System.Text = "Edelstahl doppelwandig";
    a[0]->Durchm.Wert = 150;
    a[1]->Bezeich.Text = "";  // printed as "Abschnitt 2"
    Zeile(0, 0, "Rohrelement 1000 mm", "EL1000", 2, 100.0);
    Zeile(0, 1, "Wandhalter", "WH150", 4, 12.5);
    Zeile(0, 2, "Mündungsabschluss", "MA150", 1, 80.0);
    a[0]->ArtikelListe[2]->Alternativ = 1;
    Zeile(1, 0, "Reinigungstür", "RT150", 1, 45.0);
    doc->BerechneGesamt();
  }
  void TearDown() override {
    doc.reset();
    QebUmgebung().Katalog = nullptr;
    kat.reset();
    kwx::setMessages(nullptr);
    SetzeDruckZusatz({});
    std::filesystem::remove_all(dir);
  }
  CQebArtikel& Zeile(int a, int z, const char* bez, const char* match, double anzahl, double preis) {
    CQebArtikel& l = *doc->Abschnitte[a]->ArtikelListe[z];
    l.Bezeich1.Text = bez;
    l.Match.Text = match;
    l.ArtNr.Text = std::string("0") + match;
    l.Preis.Wert = preis;
    l.PreisEuro = preis;
    l.Listenpreis.Wert = preis;
    l.Anzahl.Wert = anzahl;
    return l;
  }
  std::string PdfText(const std::string& pdf) {
    const std::string txt = dir + "/a.txt";
    EXPECT_EQ(zv::sys::runProgram("pdftotext", {"-layout", "-enc", "UTF-8", pdf, txt}, true).exitCode, 0);
    return Lies(txt);
  }
  std::string dir;
  kwx::HeadlessMessages meldungen;
  std::unique_ptr<qebtest::Katalog> kat;
  std::unique_ptr<CQEBDoc> doc;
  qebtest::Rabatte rabatte;
};

}  // namespace

// The whole run on a real quotation: the PDF holds the addresses, the
// introduction, every section with its lines and the totals.
TEST_F(Druck, AngebotAlsPdf) {
  CQEBPrint druck;
  std::vector<std::string> log;
  druck.Protokoll = &log;
  druck.Drucken(ART_EXPORT, *doc, "PDF", "angebot.pdf", dir);
  ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
  const std::string pdf = dir + "/angebot.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string t = PdfText(pdf);
  for (const char* s : {"Schornsteinbau Ölmann GmbH", "Bauherr Müller", "80995 München", "Projekt: A-2026-17",
                        "Wir bieten Ihnen an:", "Schornstein Haus", "Rohrelement 1000 mm", "EL1000", "Wandhalter",
                        "Abschnitt 2", "Reinigungstür", "(Alternative)", "///////", "Zusammenstellung",
                        "Endbetrag Euro", "Gültig vier Wochen.", "Lieferung frei Baustelle.",
                        "Projekt: A-2026-17 / Bauvorhaben: Einfamilienhaus"})
    EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
  // 2 × 100 + 4 × 12.50 + 45 = 295.00 net, 19 % VAT 56.05, 351.05 in all.
  EXPECT_NE(t.find("295.00"), std::string::npos) << t;
  EXPECT_NE(t.find("56.05"), std::string::npos) << t;
  EXPECT_NE(t.find("351.05"), std::string::npos) << t;
  // A quotation breaks the page after the introduction record.
  EXPECT_GE(druck.LetzterJob()->pageCount(), 2);
  std::filesystem::create_directories(ZV_SHOTS);
  for (int i = 0; i < druck.LetzterJob()->pageCount(); ++i)
    EXPECT_TRUE(druck.LetzterJob()->savePageImage(i, ZV_SHOTS "/angebot_" + std::to_string(i + 1) + ".png"));
  EXPECT_EQ(zv::sys::runProgram("pdftoppm", {"-png", "-r", "60", pdf, std::string(ZV_SHOTS) + "/angebot_pdf"}, true)
                .exitCode,
            0);
}

// Every print without prices: a tender without prices or blank on each
// tender form, and the forms of orders, delivery notes and material notes
// without article prices. The PDF names the lines and holds no amount,
// also with freight costs and a project surcharge in the quotation.
TEST_F(Druck, OhnePreiseKeinBetragImPdf) {
  doc->FRACHTKOSTEN.Wert = 25.0;
  doc->PRJZuschlag.Wert = 5.0;
  doc->BerechneGesamt();
  struct Fall {
    int auswahl, modus, artikel, preise, mwst;
    const char* kurz;
    const char* schluessel;
    const char* form;
  } faelle[] = {
      {1, 1, 1, 1, 0, nullptr, "FormularAus", "qebaus.lst"},
      {1, 2, 1, 1, 0, nullptr, "FormularAus", "qebaus.lst"},
      {1, 1, 1, 1, 1, nullptr, "FormularAusMwst", "qebausmw.LST"},
      {1, 2, 1, 1, 1, nullptr, "FormularAusMwst", "qebausmw.LST"},
      {1, 1, 0, 1, 0, nullptr, "FormularAusoArt", "qebausoa.lst"},
      {1, 2, 0, 1, 0, nullptr, "FormularAusoArt", "qebausoa.lst"},
      {1, 1, 1, 0, 0, nullptr, "FormularAus2", "qebaus2.lst"},
      {1, 2, 1, 0, 0, nullptr, "FormularAus2", "qebaus2.lst"},
      {2, 0, 1, 0, 0, nullptr, "FormularBestoAP", "qebbeoap.lst"},
      {2, 0, 1, 0, 0, "Kurzbestellung", "FormularBestoAPKurz", "qebbeoapkurz.LST"},
      {3, 0, 1, 0, 0, nullptr, "FormularLieferoAP", "qeblioap.lst"},
      {3, 0, 1, 0, 0, "Kurzliefrschein", "FormularLieferoAPKurz", "qeblioapkurz.lst"},
      {5, 0, 1, 0, 0, nullptr, "FormularMatScheinoAP", "matscheioap.lst"},
  };
  // An amount: digits with two decimals, not part of a date or longer number.
  const std::regex betrag(R"((^|[^\d.,])\d{1,3}(\.\d{3})*[.,]\d{2}($|[^\d.,]))");
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.form << " Auswahl " << f.auswahl << " Modus " << f.modus);
    QebUmgebung().Profil = {};
    if (f.kurz) QebUmgebung().Profil.setString("LUL", f.kurz, "1");
    const std::string form = std::string(ZV_FORMS) + "/" + f.form;
    QebUmgebung().Profil.setString("LuL", f.schluessel, form);
    doc->DruckAuswahl = f.auswahl;
    doc->AusschrDruckModus = f.modus;
    doc->Artikeldruck = f.artikel;
    doc->Artikelpreise = f.preise;
    doc->MwstEPDruck = f.mwst;
    ASSERT_EQ(CQEBPrint::GetFormularDatei(*doc), form);
    CQEBPrint druck;
    druck.Drucken(ART_EXPORT, *doc, "PDF", "ohne_preise.pdf", dir);
    ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
    const std::string t = PdfText(dir + "/ohne_preise.pdf");
    EXPECT_NE(t.find(f.artikel ? "Rohrelement 1000 mm" : "Schornstein Haus"), std::string::npos) << t;
    std::istringstream zeilen(t);
    for (std::string z; std::getline(zeilen, z);) EXPECT_FALSE(std::regex_search(z, betrag)) << z;
  }
}

// The title of the preview window and of the PDF: the quotation's heading,
// as the forms print it, else the form's own title; a sketch is always
// titled by its form.
TEST_F(Druck, TitelAusUeberschriftOderFormular) {
  const struct {
    int auswahl;
    const char* ueberschrift;
    const char* titel;
  } faelle[] = {{0, "Angebot Nord", "Angebot Nord"},
                {0, "", "Angebot"},
                {1, "", "Ausschreibung"},
                {3, "", "Lieferschein"},
                {20, "Angebot Nord", "Skizze"}};
  for (const char* k : {"Formular1=qeb.LST", "FormularAus=qebaus.lst", "FormularLiefer=qebliefer.lst",
                        "FormularSkiz=qebskizz.lst"}) {
    const std::string t = k;
    const std::size_t gleich = t.find('=');
    QebUmgebung().Profil.setString("LuL", t.substr(0, gleich), std::string(ZV_FORMS) + "/" + t.substr(gleich + 1));
  }
  doc->Artikelpreise = 1;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.titel);
    doc->DruckAuswahl = f.auswahl;
    doc->Ueberschrift.Text = f.ueberschrift;
    CQEBPrint druck;
    druck.Drucken(ART_EXPORT, *doc, "PDF", "titel.pdf", dir);
    ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
    const std::string info = dir + "/titel.txt";
    ASSERT_EQ(zv::sys::runProgram("sh", {"-c", "pdfinfo \"$0\" > \"$1\"", dir + "/titel.pdf", info}, true).exitCode, 0);
    const std::string t = Lies(info);
    const auto a = t.find("Title:");
    ASSERT_NE(a, std::string::npos) << t;
    const auto b = t.find_first_not_of(' ', a + 6);
    EXPECT_EQ(t.substr(b, t.find('\n', b) - b), f.titel);
  }
}

// The form of each print selection and switch combination, and the
// profile's own form names.
TEST_F(Druck, Formulartabelle) {
  QebUmgebung().Profil = {};
  struct Fall {
    int auswahl, artikel, preise, mwst;
    bool nurEnd;
    const char* kurz;
    const char* form;
  } faelle[] = {
      {0, 1, 1, 0, false, nullptr, "qeb.LST"},        {0, 0, 1, 0, false, nullptr, "qeboa.LST"},
      {0, 1, 1, 1, false, nullptr, "qebmw.LST"},      {0, 1, 1, 0, false, "Kurzangebot", "qebkurz.LST"},
      {0, 1, 1, 0, true, nullptr, "qeboap.LST"},      {0, 1, 0, 0, false, "Kurzangebot", "qebkurzo.LST"},
      {1, 0, 1, 0, false, nullptr, "qebausoa.lst"},   {1, 1, 1, 0, false, nullptr, "qebaus.lst"},
      {1, 1, 0, 0, false, nullptr, "qebaus2.lst"},    {2, 0, 1, 0, false, nullptr, "qebbemw.lst"},
      {2, 1, 1, 0, false, "Kurzbestellung", "qebbekurz.LST"}, {2, 1, 0, 0, false, nullptr, "qebbeoap.lst"},
      {3, 1, 1, 0, false, nullptr, "qebliefer.lst"},  {3, 1, 0, 0, false, "Kurzliefrschein", "qeblioapkurz.lst"},
      {4, 1, 1, 0, false, "Kurzrechnung", "qebrechkurz.LST"}, {4, 1, 0, 0, false, nullptr, "qebrechoap.LST"},
      {5, 1, 0, 0, false, nullptr, "matscheioap.lst"}, {20, 0, 0, 0, false, nullptr, "qebskizz.lst"},
      {9, 1, 1, 0, false, nullptr, "qeb.LST"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.form);
    QebUmgebung().Profil = {};
    if (f.kurz) QebUmgebung().Profil.setString("LUL", f.kurz, "1");
    doc->DruckAuswahl = f.auswahl;
    doc->Artikeldruck = f.artikel;
    doc->Artikelpreise = f.preise;
    doc->MwstEPDruck = f.mwst;
    doc->NurEndbetrag = f.nurEnd;
    EXPECT_EQ(CQEBPrint::GetFormularDatei(*doc), f.form);
  }
  // The profile names the form; "LuL" and "LUL" are the same section.
  QebUmgebung().Profil.setString("LUL", "FormularAus", "/srv/formulare/ausschreibung.lst");
  doc->DruckAuswahl = 1;
  doc->Artikelpreise = 1;
  doc->NurEndbetrag = false;
  doc->MwstEPDruck = 0;
  EXPECT_EQ(CQEBPrint::GetFormularDatei(*doc), "/srv/formulare/ausschreibung.lst");
}

// The common variables and the switches that follow the document.
TEST_F(Druck, VariablenDesJobs) {
  struct Fall {
    int auswahl, modus, artErg, liefProArt;
    const char *ohnePreise, *artZusatz, *jedemAbschnitt, *rechnung;
  } faelle[] = {
      {1, 0, 0, 1, "0", "0", "0", ""}, {1, 1, 0, 1, "1", "0", "0", ""}, {1, 2, 0, 0, "1", "0", "0", ""},
      {1, 0, 1, 1, "1", "1", "1", ""}, {0, 2, 1, 1, "0", "0", "0", ""}, {4, 0, 1, 1, "0", "0", "0", "R-99"},
  };
  doc->Belege[CQEBDoc::BELEG_RECHNUNG] = {"R-99", "02.03.2026"};
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.auswahl << "/" << f.modus << "/" << f.artErg);
    doc->DruckAuswahl = f.auswahl;
    doc->AusschrDruckModus = f.modus;
    doc->ArtikelErgaenzungDruck = f.artErg;
    doc->LieferungProArtikel = f.liefProArt;
    CQEBPrint druck;
    auto job = druck.OpenJob(*doc, "qeb.LST");
    EXPECT_EQ(job->field("OhnePreise").value_or("?"), f.ohnePreise);
    EXPECT_EQ(job->variable("ARTZUSATZ").value_or("?"), f.artZusatz);
    EXPECT_EQ(job->variable("LiefernBeiJedemAbschnitt").value_or("?"), f.jedemAbschnitt);
    EXPECT_EQ(job->variable("Rechnungsnummer").value_or("?"), f.rechnung);
  }
  CQEBPrint druck;
  doc->SetPathNameIntern("");
  auto job = druck.OpenJob(*doc, "qeb.LST");
  EXPECT_EQ(job->variable("DatPath"), "A-2026-17");
  EXPECT_EQ(job->variable("EmpPLZOrt"), "80995 München");
  EXPECT_EQ(job->variable("Kopfdruck"), "1");
  // Sample contents of the designer, with the misspellings of the forms.
  EXPECT_EQ(job->field("PosAnrmekung"), "PosAnrmekung");
  EXPECT_EQ(job->field("AbschnittPreisOhneRabatt"), "AbschnittPreiOhneRabatt");
  EXPECT_EQ(job->field("ListLaSysBezeichnung"), "ListLASysBezeichnung");
  EXPECT_EQ(job->variable("BermerkungtDruck"), "0");
  // Standard logos from the database folder; a user logo replaces both.
  QebUmgebung().Profil.setString("Datenbank", "Root", "/daten/handel");
  job = druck.OpenJob(*doc, "qeb.LST");
  EXPECT_EQ(job->variable("FirmenLogo"), "/daten/handel/Tarvelin_Logo.bmp");
  EXPECT_EQ(job->variable("HalvecLogo"), "/daten/handel/Halvec_Logo.bmp");
  QebUmgebung().Profil.setString("Logo", "Pfad", "/home/u/logo.png");
  job = druck.OpenJob(*doc, "qeb.LST");
  EXPECT_EQ(job->variable("FirmenLogo"), "/home/u/logo.png");
  EXPECT_EQ(job->variable("HalvecLogo"), "/home/u/logo.png");
}

// Line fields: position, prices of a priced print and of a tender without
// prices, the purchase price from the rate group's percentage.
TEST_F(Druck, ArtikelFelder) {
  doc->Artikeldruck = 0;  // define only
  CQebAbschnitt& a = *doc->Abschnitte[0];
  CQebArtikel& z = *a.ArtikelListe[0];
  // The grid's row of the line (7) is not its position: the position is the
  // number the document gave it among the lines with a quantity (3), as
  // the sections page shows it.
  z.ZeilenNr = 7;
  z.PosZahl.Wert = 3;
  z.TzGr.Wert = 3;
  z.Listenpreis.Wert = 33.33;
  z.Bezeich2.Text = "Edelstahl";
  QebUmgebung().Profil.setString("BM", "R3", "12.5");
  ReportJob job;
  CQEBPrint druck;
  druck.m_nArtikelZaehler = 2;
  druck.DefineArtikelFelder(job, *doc, a, z);
  EXPECT_EQ(job.field("Position"), " 1.3");
  EXPECT_EQ(job.field("ArtNr"), "EL1000");  // the forms get the match code
  EXPECT_EQ(job.field("Bezeichnung"), "Rohrelement 1000 mm\nEdelstahl");
  EXPECT_EQ(job.field("GPreis"), "200.00");
  // 33.33 × (1 − 12.5/100) = 29.16375 → 29.16; × 2 pieces = 58.32.
  EXPECT_EQ(job.field("ART_VHT_BEST_E_PREIS"), "29.160000");
  EXPECT_EQ(job.field("ART_VHT_BEST_G_PREIS"), "58.320000");
  EXPECT_FALSE(job.field("Artikelergaenzung"));

  // Blank tender: the article counter numbers the line, underscores for prices.
  doc->DruckAuswahl = 1;
  doc->AusschrDruckModus = 2;
  QebUmgebung().Profil.setString("LUL", "LiefernundMontieren", "1");
  QebUmgebung().Profil.setString("BM", "R3", "kein");  // unreadable: 0 %
  druck.DefineArtikelFelder(job, *doc, a, z);
  EXPECT_EQ(job.field("Position"), " 1.2");
  EXPECT_EQ(job.field("Anz"), "_____");
  EXPECT_EQ(job.field("EPreis"), "__________");
  EXPECT_EQ(job.field("Rabatt"), "0.00");
  EXPECT_EQ(job.field("Artikelergaenzung"), "liefern und montieren");
  EXPECT_EQ(job.field("ART_VHT_BEST_E_PREIS"), "33.330000");

  // An alternative line in a priced print: slashes as totals, its unit price.
  doc->DruckAuswahl = 0;
  CQebArtikel& alt = *a.ArtikelListe[2];
  druck.DefineArtikelFelder(job, *doc, a, alt);
  EXPECT_EQ(job.field("GPreis"), "///////");
  EXPECT_EQ(job.field("EPreis"), "80.00");
  EXPECT_EQ(job.field("ArtikelAlternativ"), "1");
  a.Art = 3;
  druck.DefineArtikelFelder(job, *doc, a, alt);
  EXPECT_EQ(job.field("NETTOBAUTEIL"), "1");
  // A text block without a quantity has no position, on the page as on paper.
  alt.PosArt = 1;
  alt.Anzahl.Wert = 0;
  alt.PosZahl.Wert = 0;
  druck.DefineArtikelFelder(job, *doc, a, alt);
  EXPECT_EQ(job.field("Position"), "");
}

// Section fields and which lines a section prints.
TEST_F(Druck, AbschnittFelderUndZeilenfilter) {
  CQebAbschnitt& a = *doc->Abschnitte[0];
  std::vector<std::string> log;
  ReportJob job;
  job.setCallLog(&log);
  CQEBPrint druck;
  auto zeilen = [&] { return std::count(log.begin(), log.end(), std::string("row")); };
  auto drucke = [&](CQebAbschnitt& ab) {
    log.clear();
    ASSERT_TRUE(job.begin(ZV_FORMS "/qeb.LST", zv::report::Destination::Export));
    job.printPage();
    druck.DruckeAbschnitt(job, *doc, ab);
  };
  drucke(a);
  EXPECT_EQ(zeilen(), 3);  // every line with quantity and text
  EXPECT_EQ(job.field("AbschnittDimension"), " ø");
  EXPECT_EQ(job.field("PosBez"), "Schornstein Haus");
  EXPECT_EQ(job.field("SummeAbs"), "250.00");
  doc->DruckAuswahl = 2;  // an order leaves the alternative line out
  drucke(a);
  EXPECT_EQ(zeilen(), 2);
  doc->DruckAuswahl = 1;  // blank tender: every line, also the empty one
  doc->AusschrDruckModus = 2;
  drucke(a);
  EXPECT_EQ(zeilen(), 4);
  EXPECT_EQ(job.field("SummeAbs"), "__________");
  EXPECT_EQ(job.field("RabattAbs"), "");
  doc->DruckAuswahl = 0;
  doc->Artikeldruck = 0;  // one record per section
  drucke(*doc->Abschnitte[2]);
  EXPECT_EQ(zeilen(), 1);
  EXPECT_EQ(job.field("PosBez"), "Abschnitt 3");
  // Without a diameter neither "0" nor the sign is printed.
  EXPECT_EQ(job.field("SysD"), "");
  EXPECT_EQ(job.field("AbschnittDimension"), "");
  doc->Abschnitte[2]->Kennung5 = 5;
  doc->Abschnitte[2]->Durchm.Wert = 200;
  drucke(*doc->Abschnitte[2]);
  EXPECT_EQ(job.field("AbschnittDimension"), " quadr.");
  EXPECT_EQ(job.field("SysD"), "200");
  EXPECT_EQ(druck.m_nAbschnittZaehler, 5);  // one per call
}

// Product-group discount lists of a section.
TEST_F(Druck, WarengruppenRabatte) {
  CQebAbschnitt& a = *doc->Abschnitte[0];
  a.SystemListe.clear();
  auto eintrag = [&](double summe, double proz, const char* bez, const char* wg, double wert) {
    auto e = std::make_unique<COntRabattSys>();
    e->Systemsumme.Wert = summe;
    e->RabattProzent.Wert = proz;
    e->Anzeigename.Text = bez;
    e->Warengruppe.Text = wg;
    e->Rabattbetrag.Wert = wert;
    a.SystemListe.push_back(std::move(e));
  };
  eintrag(200, 5.0, "Edelstahl", "R02", 10);
  eintrag(0, 7.0, "leer", "R09", 0);  // amount 0: no line
  eintrag(50, -3.0, "Zubehör", "R05", -1.5);
  doc->Artikeldruck = 0;
  ReportJob job;
  CQEBPrint druck;
  druck.DruckeAbschnitt(job, *doc, a);
  EXPECT_EQ(job.field("WGRabattProz"), "-  5.00\n+ -3.00");
  EXPECT_EQ(job.field("ListSysText"), "% auf\n% auf");
  EXPECT_EQ(job.field("ListSysBezeichnung"), "Edelstahl in Euro\nZubehör in Euro");
  EXPECT_EQ(job.field("Warengruppe"), "R02)\nR05)");
  // A document discount empties the lists.
  doc->GesRabattProz.Wert = 3;
  druck.DruckeAbschnitt(job, *doc, a);
  EXPECT_EQ(job.field("WGRabattProz"), "");
}

// The summary pass: lists and the material price, by hand:
// L = 250 + 45 = 295 (the alternative line is not in the sums);
// D = 4 %: a = r2(11.80) = 11.80, b = 283.20; F = 2 %: c = r2(5.664) = 5.66,
// P = 277.54; TZ 2.5 %: R = r2(6.9385) = 6.94, Q = 284.48.
TEST_F(Druck, SummenFelder) {
  doc->GesRabattProz.Wert = 4;
  doc->GesFolgeRabattProz.Wert = 2;
  doc->PRJZuschlag.Wert = 2.5;
  doc->BerechneGesamt();
  ReportJob job;
  CQEBPrint druck;
  druck.DefineSummenFelder(job, *doc);
  EXPECT_EQ(job.field("ListAbschnPos"), "1\n2");
  EXPECT_EQ(job.field("ListAbschnBez"), "Schornstein Haus\nAbschnitt 2");
  EXPECT_EQ(job.field("ListAbschnWaehrung"), "Euro\nEuro");
  EXPECT_EQ(job.field("ListAbschnPreis"), "250.00\n45.00\n");
  EXPECT_EQ(job.field("GesMaterialpreis"), "295.00");
  EXPECT_EQ(job.field("MatpreisOhneZuschlag"), "277.54");
  EXPECT_EQ(job.field("PRJZuschlagBetrag"), "6.94");
  EXPECT_EQ(job.field("MatpreisMitZuschlag"), "284.48");
  EXPECT_EQ(job.field("GesMaterialRabatt"), "11.80");
  // The document's net total 284.48 (the same chain plus freight 0);
  // Euro: the DM value is 284.48 × 1.95583 (single precision) = 556.3945, no euro value.
  EXPECT_EQ(job.field("NettoGesPreis"), "284.48");
  EXPECT_EQ(job.field("NettoGesPreisEuro"), "");
  EXPECT_EQ(job.field("NettoGesPreisDM"), "556.39");
  doc->Waehrung.Text = "CHF";
  doc->RabatteDruck = 0;
  druck.DefineSummenFelder(job, *doc);
  EXPECT_EQ(job.field("NettoGesPreisDM"), "");
  EXPECT_EQ(job.field("GesRabattProz"), "0.00");
  EXPECT_EQ(job.field("GesFolgeRabattProz"), "0.00");
  // A tender without prices: underscores in the totals.
  doc->DruckAuswahl = 1;
  doc->AusschrDruckModus = 1;
  druck.DefineSummenFelder(job, *doc);
  EXPECT_EQ(job.field("Endbetrag"), "__________");
  EXPECT_EQ(job.field("ListAbschnPreis"), "__________\n__________\n");
}

// The run: the surcharge taken out while printing and put back, orders
// without alternative sections, the short quotation on one page, the
// purchase sums of the printed lines, and a medium the engine cannot write.
TEST_F(Druck, Druckablauf) {
  struct Ansicht : CQebAnsicht {
    int n = 0;
    void SummenGeaendert() override { ++n; }
  } ansicht;
  QebUmgebung().Ansicht = &ansicht;
  doc->PRJZuschlag.Wert = 10;
  doc->ZuschlagDruck = 0;
  doc->BerechneGesamt();
  const double mitZuschlag = doc->Endbetrag.Wert;
  CQEBPrint druck;
  druck.Drucken(ART_EXPORT, *doc, "PDF", "ohne.pdf", dir);
  ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
  // 295.00 net without the surcharge, 351.05 with VAT; with it 324.50 and 386.16.
  EXPECT_EQ(druck.LetzterJob()->field("Endbetrag"), "351.05");
  EXPECT_EQ(doc->PRJZuschlag.Wert, 10);
  EXPECT_EQ(doc->Endbetrag.Wert, mitZuschlag);
  EXPECT_GE(ansicht.n, 2);
  QebUmgebung().Ansicht = nullptr;

  // Purchase sums: 2 × 100 + 4 × 12.50 + 1 × 80 (the alternative line is
  // printed) = 330.00 in section 1, 45.00 in section 2.
  EXPECT_EQ(druck.LetzterJob()->field("ListVHTAbschnPreis"), "330.00\n45.00\n");
  EXPECT_EQ(druck.LetzterJob()->field("VHT_END_PREIS"), "375.00");
  {
    // On a German desktop every amount of the print carries ",".
    const DezimalTrennerSolange komma(",");
    druck.Drucken(ART_EXPORT, *doc, "PDF", "komma.pdf", dir);
    ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
    EXPECT_EQ(druck.LetzterJob()->field("Endbetrag"), "351,05");
    EXPECT_EQ(druck.LetzterJob()->field("ListVHTAbschnPreis"), "330,00\n45,00\n");
    EXPECT_EQ(druck.LetzterJob()->field("VHT_END_PREIS"), "375,00");
    const std::string t = PdfText(dir + "/komma.pdf");
    EXPECT_NE(t.find("351,05"), std::string::npos) << t;
    EXPECT_EQ(t.find("351.05"), std::string::npos);
  }

  // An order: the alternative section is neither listed nor printed.
  doc->Abschnitte[1]->Alternativ = 1;
  doc->DruckAuswahl = 2;
  QebUmgebung().Profil.setString("LuL", "FormularBest", ZV_FORMS "/qebbe.lst");
  druck.Drucken(ART_EXPORT, *doc, "PDF", "bestellung.pdf", dir);
  ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
  std::string t = PdfText(dir + "/bestellung.pdf");
  EXPECT_EQ(t.find("Reinigungstür"), std::string::npos);
  EXPECT_EQ(druck.LetzterJob()->field("ListAbschnPos"), "1");

  // A short quotation goes on below the introduction on page 1.
  doc->Abschnitte[1]->Alternativ = 0;
  doc->DruckAuswahl = 0;
  QebUmgebung().Profil.setString("LUL", "Kurzangebot", "1");
  QebUmgebung().Profil.setString("LuL", "FormularKurzAng", ZV_FORMS "/qeb.LST");
  druck.Drucken(ART_EXPORT, *doc, "RTF", "kurz.rtf", dir);
  ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
  EXPECT_EQ(druck.LetzterJob()->pageCount(), 1);
  EXPECT_TRUE(std::filesystem::exists(dir + "/kurz.rtf"));

  // A medium the engine has no export for: the message, nothing written.
  druck.Drucken(ART_EXPORT, *doc, "D83", "x.d83", dir);
  EXPECT_FALSE(druck.Gedruckt());
  EXPECT_NE(druck.Meldung().find("Es ist ein Fehler -1 bei LlPrintStart (1016, QEBPrint) aufgetreten !"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir + "/x.d83"));
  // A missing form: the message of the print start, the document unchanged.
  QebUmgebung().Profil.setString("LuL", "FormularKurzAng", dir + "/fehlt.lst");
  druck.Drucken(ART_EXPORT, *doc, "PDF", "fehlt.pdf", dir);
  EXPECT_FALSE(druck.Gedruckt());
  EXPECT_NE(druck.Meldung().find("(1090, QEBPrint)"), std::string::npos);
  EXPECT_EQ(doc->PRJZuschlag.Wert, 10);
}

// The sketch: the program draws it into the object "Skizze" once per run
// (the form has it on its first page only, and a second run draws again).
TEST_F(Druck, SkizzeImDruck) {
  int gezeichnet = 0;
  zv::report::RectMm flaeche;
  SetzeSkizzenZeichner([&](CQEBDoc&, zv::report::Canvas& c, const zv::report::RectMm& r) {
    ++gezeichnet;
    flaeche = r;
    c.setPen({0, 0, 160, 255}, 0.5);
    c.drawLine({r.x, r.y}, {r.right(), r.bottom()});
    c.drawText({r.x + 5, r.y + 10}, "Schornsteinkopf");
  });
  QebUmgebung().Profil.setString("LuL", "FormularSkiz", ZV_FORMS "/qebskizz.lst");
  doc->DruckAuswahl = DA_SKIZZE;
  doc->Artikeldruck = 0;
  CQEBPrint druck;
  druck.Drucken(ART_EXPORT, *doc, "PDF", "skizze.pdf", dir);
  ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
  EXPECT_EQ(gezeichnet, 1);
  EXPECT_TRUE(SkizzeGezeichnet());
  EXPECT_EQ(druck.LetzterJob()->variable("SkizzDrawn"), "1");
  EXPECT_GT(flaeche.w, 100);
  const std::string t = PdfText(dir + "/skizze.pdf");
  EXPECT_NE(t.find("Schornsteinkopf"), std::string::npos) << t;
  EXPECT_NE(t.find("Schornstein Haus"), std::string::npos) << t;
  EXPECT_NE(t.find("Edelstahl doppelwandig 150"), std::string::npos) << t;
  druck.Drucken(ART_EXPORT, *doc, "PDF", "skizze2.pdf", dir);
  EXPECT_EQ(gezeichnet, 2);
  EXPECT_TRUE(druck.LetzterJob()->savePageImage(0, ZV_SHOTS "/skizze_1.png"));
  // Without a drawing the flag stays "0".
  SetzeSkizzenZeichner({});
  druck.Drucken(ART_EXPORT, *doc, "PDF", "skizze3.pdf", dir);
  EXPECT_EQ(druck.LetzterJob()->variable("SkizzDrawn"), "0");
}

// Every form of the form table as the program ships it: each print
// selection and switch combination finds its default form beside the
// program (the profile names none), prints it to PDF, and the PDF holds the
// form's own title (the document has no heading of its own) and the parts
// its kind shows. The quotation: 2 × 100.00 = 200.00 (with 19 % VAT 119.00
// and 238.00 a line), 4 × 12.50 (with VAT 14.875 -> 14.88 a piece), the
// alternative line 80.00 in section 1 (its sum 250.00, with VAT 238.00 +
// 4 × 14.88 = 297.52), 45.00 in section 2; net 295.00, final amount 351.05.
TEST_F(Druck, JedesStandardformular) {
  enum Art { Voll, Mwst, OhnePreiseMitSumme, OhnePreise, Abschnitte, AbschnitteMwst, Kurz, KurzMitSumme,
             KurzOhnePreise, Material, Skizze };
  struct Fall {
    int auswahl, artikel, preise, mwst;
    bool nurEnd;
    const char* kurz;
    const char* form;
    const char* titel;
    Art art;
  } faelle[] = {
      {0, 0, 1, 0, false, nullptr, "qeboa.LST", "Angebot (Abschnittsübersicht)", Abschnitte},
      {0, 1, 1, 1, false, nullptr, "qebmw.LST", "Angebot (Preise inkl. MwSt.)", Mwst},
      {0, 1, 1, 0, false, "Kurzangebot", "qebkurz.LST", "Kurzangebot", Kurz},
      {0, 1, 1, 0, false, nullptr, "qeb.LST", "Angebot", Voll},
      {0, 1, 0, 0, false, "Kurzangebot", "qebkurzo.LST", "Kurzangebot ohne Einzelpreise", KurzMitSumme},
      {0, 1, 1, 0, true, nullptr, "qeboap.LST", "Angebot ohne Einzelpreise", OhnePreiseMitSumme},
      {1, 0, 1, 0, false, nullptr, "qebausoa.lst", "Ausschreibung (Abschnittsübersicht)", Abschnitte},
      {1, 1, 1, 1, false, nullptr, "qebausmw.LST", "Ausschreibung (Preise inkl. MwSt.)", Mwst},
      {1, 1, 1, 0, false, nullptr, "qebaus.lst", "Ausschreibung", Voll},
      {1, 1, 0, 0, false, nullptr, "qebaus2.lst", "Ausschreibung ohne Preise", OhnePreiseMitSumme},
      {2, 0, 1, 0, false, nullptr, "qebbemw.lst", "Bestellung (Preise inkl. MwSt.)", AbschnitteMwst},
      {2, 1, 1, 1, false, nullptr, "qebbemw.lst", "Bestellung (Preise inkl. MwSt.)", Mwst},
      {2, 1, 1, 0, false, "Kurzbestellung", "qebbekurz.LST", "Kurzbestellung", Kurz},
      {2, 1, 1, 0, false, nullptr, "qebbe.lst", "Bestellung", Voll},
      {2, 1, 0, 0, false, "Kurzbestellung", "qebbeoapkurz.LST", "Kurzbestellung ohne Preise", KurzOhnePreise},
      {2, 1, 0, 0, false, nullptr, "qebbeoap.lst", "Bestellung ohne Preise", OhnePreise},
      {3, 1, 1, 0, false, "Kurzliefrschein", "qeblieferkurz.lst", "Kurzlieferschein", Kurz},
      {3, 1, 1, 0, false, nullptr, "qebliefer.lst", "Lieferschein", Voll},
      {3, 1, 0, 0, false, "Kurzliefrschein", "qeblioapkurz.lst", "Kurzlieferschein ohne Preise", KurzOhnePreise},
      {3, 1, 0, 0, false, nullptr, "qeblioap.lst", "Lieferschein ohne Preise", OhnePreise},
      {4, 0, 1, 0, false, nullptr, "qebrechoa.LST", "Rechnung (Abschnittsübersicht)", Abschnitte},
      {4, 1, 1, 1, false, nullptr, "qebrechmw.LST", "Rechnung (Preise inkl. MwSt.)", Mwst},
      {4, 1, 1, 0, false, "Kurzrechnung", "qebrechkurz.LST", "Kurzrechnung", Kurz},
      {4, 1, 1, 0, false, nullptr, "qebrech.LST", "Rechnung", Voll},
      {4, 1, 0, 0, false, "Kurzrechnung", "qebkurzrecho.LST", "Kurzrechnung ohne Einzelpreise", KurzMitSumme},
      {4, 1, 0, 0, false, nullptr, "qebrechoap.LST", "Rechnung ohne Einzelpreise", OhnePreiseMitSumme},
      {5, 1, 1, 0, false, nullptr, "matschei.lst", "Materialschein", Material},
      {5, 1, 0, 0, false, nullptr, "matscheioap.lst", "Materialschein ohne Preise", OhnePreise},
      {20, 1, 1, 0, false, nullptr, "qebskizz.lst", "Skizze", Skizze},
  };
  // The start-up makes the forms' folder the working folder, where a bare
  // form name is found.
  const auto vorher = std::filesystem::current_path();
  std::filesystem::current_path(ZV_FORMS);
  doc->Ueberschrift.Text.clear();
  std::set<std::string> formen;
  int n = 0;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.form);
    QebUmgebung().Profil = {};
    if (f.kurz) QebUmgebung().Profil.setString("LUL", f.kurz, "1");
    doc->DruckAuswahl = f.auswahl;
    doc->Artikeldruck = f.artikel;
    doc->Artikelpreise = f.preise;
    doc->MwstEPDruck = f.mwst;
    doc->NurEndbetrag = f.nurEnd;
    ASSERT_EQ(CQEBPrint::GetFormularDatei(*doc), f.form);
    formen.insert(f.form);
    CQEBPrint druck;
    const std::string pdf = "form" + std::to_string(++n) + ".pdf";
    druck.Drucken(ART_EXPORT, *doc, "PDF", pdf, dir);
    ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
    const std::string t = PdfText(dir + "/" + pdf);
    EXPECT_NE(t.find(f.titel), std::string::npos) << t;
    // The page with the lines, to look at.
    std::filesystem::create_directories(ZV_SHOTS "/formulare");
    ReportJob* job = druck.LetzterJob();
    EXPECT_TRUE(job->savePageImage(job->pageCount() - 1,
                                   std::string(ZV_SHOTS "/formulare/") + std::to_string(n) + "_" + f.form + ".png"));
    if (f.art == Skizze) continue;
    auto hat = [&t](const char* s) { return t.find(s) != std::string::npos; };
    const bool artikel = f.art != Abschnitte && f.art != AbschnitteMwst;
    EXPECT_EQ(hat("Rohrelement 1000 mm"), artikel) << t;
    EXPECT_TRUE(hat("Schornstein Haus")) << t;
    EXPECT_EQ(hat("100.00"), f.art == Voll || f.art == Material) << t;                // unit price
    EXPECT_EQ(hat("200.00"), f.art == Voll || f.art == Material || f.art == Kurz) << t;  // line total
    EXPECT_EQ(hat("238.00"), f.art == Mwst) << t;                                          // line total with VAT
    // The section with VAT: the overview forms, and the summary of sections
    // that the forms with VAT prices print after the lines.
    EXPECT_EQ(hat("297.52"), f.art == AbschnitteMwst || f.art == Mwst) << t;
    EXPECT_EQ(hat("351.05"), f.art != OhnePreise && f.art != KurzOhnePreise && f.art != Material) << t;
    if (f.art == Material) {
      EXPECT_TRUE(hat("Materialpreis Euro")) << t;
    }
    if (f.art != OhnePreise && f.art != KurzOhnePreise) {
      qdrucktest::Form form;
      form.abschnittssummen = f.art != Mwst && f.art != AbschnitteMwst;
      form.endbetrag = f.art != Material;
      form.abschnitte = {"Schornstein Haus", "Abschnitt 2"};
      const auto papier = qdrucktest::PruefePapier(t, form);
      EXPECT_TRUE(papier.Stimmt()) << papier.Bericht() << t;
    }
  }
  std::filesystem::current_path(vorher);
  // The 28 default forms of the table, all shipped.
  EXPECT_EQ(formen.size(), 28u);
}

// The paper adds up with every amount a quotation takes off and adds, on
// each kind of form that prints a total (the long and the short one, the
// invoice, the sections only, without article prices, with VAT prices).
// Section 1 (system 51744, goods group R02, the customer's discount 10 %,
// section surcharge 3 %), section 2 (general parts, section discount 5 %):
//   2 × (100.00 − r(10.00) = 90.00) = 180.00, surcharge r(5.40)  = 5.40
//   4 × (12.34 − r(1.234) = 11.11)  =  44.44, surcharge r(1.3332) = 1.33
//   (the alternative adds nothing)    section 1: 231.17
//   1 × 45.00, less r(5 % × 45.00) = 2.25 section 2: 42.75
//   material price 273.92, TZ 2 % r(5.4784) = 5.48, freight 45.00:
//   net 324.40, VAT r(61.636) = 61.64, final amount 386.04.
// With a material discount of 3 % and a follow-up discount of 2 % (the
// customer's and the sections' discounts give way to it): 249.36 + 45.00
// = 294.36, less r(8.8308) = 8.83 is 285.53, less r(5.7106) = 5.71 is
// 279.82, freight 45.00: net 324.82, VAT r(61.7158) = 61.72, final 386.54.
TEST_F(Druck, JedesFormularRechnetAufDenCent) {
  struct Fall {
    const char* name;
    bool kunde;
    double D, F, tz, material, netto, end;
  } faelle[] = {
      {"Kundenrabatt, Abschnittsrabatt und -zuschlag", true, 0, 0, 2, 273.92, 324.40, 386.04},
      {"Material- und Folgerabatt", false, 3, 2, 0, 294.36, 324.82, 386.54},
  };
  struct Form {
    int auswahl, artikel, preise, mwst;
    const char* kurz;
    bool abschnittssummen;
  } formen[] = {
      {0, 1, 1, 0, nullptr, true},         {0, 1, 1, 0, "Kurzangebot", true}, {4, 1, 1, 0, nullptr, true},
      {4, 1, 1, 0, "Kurzrechnung", true}, {0, 0, 1, 0, nullptr, true},         {0, 1, 0, 0, "Kurzangebot", true},
      {4, 1, 0, 0, nullptr, true},         {0, 1, 1, 1, nullptr, false},
  };
  QebUmgebung().Rabatte = &rabatte;
  rabatte.werte[{"K-1", "R02"}] = 10.0;
  doc->Projekt.Text(CQebProjekt::KUNDENNR) = "K-1";
  doc->AktualisiereSystemRabatte();
  for (auto& z : doc->Abschnitte[0]->ArtikelListe) z->SysNr.Wert = 51744;
  doc->Abschnitte[0]->ArtikelListe[1]->Preis.Wert = 12.34;
  doc->Abschnitte[0]->ArtikelListe[1]->PreisEuro = 12.34;
  doc->FRACHTKOSTEN.Wert = 45.0;
  const auto vorher = std::filesystem::current_path();
  std::filesystem::current_path(ZV_FORMS);
  int n = 0;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    doc->Abschnitte[0]->Zuschlag.Wert = f.kunde ? 3.0 : 0.0;
    doc->Abschnitte[1]->Rabatt.Wert = f.kunde ? 5.0 : 0.0;
    doc->GesRabattProz.Wert = f.D;
    doc->GesFolgeRabattProz.Wert = f.F;
    doc->PRJZuschlag.Wert = f.tz;
    doc->BerechneGesamt();
    ASSERT_NEAR(doc->Nettobetrag, f.netto, 1e-9);
    for (const auto& fm : formen) {
      QebUmgebung().Profil = {};
      if (fm.kurz) QebUmgebung().Profil.setString("LUL", fm.kurz, "1");
      doc->DruckAuswahl = fm.auswahl;
      doc->Artikeldruck = fm.artikel;
      doc->Artikelpreise = fm.preise;
      doc->MwstEPDruck = fm.mwst;
      SCOPED_TRACE(CQEBPrint::GetFormularDatei(*doc));
      CQEBPrint druck;
      const std::string pdf = "summe" + std::to_string(++n) + ".pdf";
      druck.Drucken(ART_EXPORT, *doc, "PDF", pdf, dir);
      ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
      const std::string t = PdfText(dir + "/" + pdf);
      qdrucktest::Form form;
      form.abschnittssummen = fm.abschnittssummen;
      form.abschnitte = {"Schornstein Haus", "Abschnitt 2"};
      const auto papier = qdrucktest::PruefePapier(t, form);
      EXPECT_TRUE(papier.Stimmt()) << papier.Bericht() << t;
      EXPECT_EQ(papier.materialpreis, std::llround(f.material * 100)) << t;
      EXPECT_EQ(papier.netto, std::llround(f.netto * 100)) << t;
      EXPECT_EQ(papier.endbetrag, std::llround(f.end * 100)) << t;
      // The follow-up discount is on paper where it is taken off.
      EXPECT_EQ(t.find("Folgerabatt 2 %") != std::string::npos, f.F != 0.0) << t;
    }
  }
  std::filesystem::current_path(vorher);
}

// The footer line stays within the page's right margin (12 mm of 210),
// however long the construction project: the words' boxes on the page
// (pdftotext -bbox) end before 198 mm.
TEST_F(Druck, FusszeileBleibtImRand) {
  doc->Bauvorhaben1.Text = "Neubau eines Mehrfamilienhauses mit Tiefgarage und Gewerbeeinheit";
  doc->Bauvorhaben2.Text = "Am langen Feldweg 117, Hinterhaus, drittes Obergeschoss links";
  CQEBPrint druck;
  druck.Drucken(ART_EXPORT, *doc, "PDF", "fuss.pdf", dir);
  ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
  const std::string html = dir + "/fuss.html";
  ASSERT_EQ(zv::sys::runProgram("pdftotext", {"-bbox", dir + "/fuss.pdf", html}, true).exitCode, 0);
  const std::string b = Lies(html);
  const std::regex wort(R"RE(<word xMin="[\d.]+" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)RE");
  int woerter = 0;
  bool fuss = false;
  for (auto it = std::sregex_iterator(b.begin(), b.end(), wort); it != std::sregex_iterator(); ++it) {
    ++woerter;
    const double mm = std::stod((*it)[1].str()) * 25.4 / 72.0;
    EXPECT_LE(mm, 198.0 + 0.2) << (*it)[2].str();
    fuss = fuss || (*it)[2].str() == "Bauvorhaben:";
  }
  EXPECT_GT(woerter, 20);
  EXPECT_TRUE(fuss);
}

// A long quotation: twelve sections of 25 lines, an alternative, a text
// block, descriptions that take several text lines and a discount on the
// whole, so that rows, section headings and sums meet page breaks. Its text, page by page, is pinned in a fixture (runs of blanks read as one, so
// the fixture does not hang on the exact column spacing): no row lost,
// doubled or moved to another page, every page number and total in place.
TEST_F(Druck, LangesAngebotSeiteFuerSeite) {
  doc->AbschnitteLoeschen();
  for (int s = 0; s < 12; ++s) {
    CQebAbschnitt* a = doc->NeuerAbschnitt();
    a->AbschnNr.Wert = s + 1;
    a->Bezeich.Text = s == 4 ? "" : "Schornstein Haus " + std::to_string(s + 1);
    a->System.Text = "Edelstahl doppelwandig";
    a->Durchm.Wert = 130 + 10 * (s % 3);
    for (int z = 0; z < 25; ++z) {
      CQebArtikel& l = *a->NeueZeile();
      l.Match.Text = "EL" + std::to_string(100 * (s + 1) + z);
      l.ArtNr.Text = "0" + l.Match.Text;
      l.Bezeich1.Text = z % 9 == 4 ? "Längenelement mit Prüföffnung, Kondensatablauf und Anschlussstutzen für die "
                                     "Abgasleitung des Brennwertkessels im Dachgeschoss"
                                   : "Längenelement " + std::to_string(z + 1);
      if (z % 3 == 0) l.Bezeich2.Text = "Ø " + std::to_string(static_cast<int>(a->Durchm.Wert)) + " mm";
      l.Preis.Wert = l.PreisEuro = l.Listenpreis.Wert = 10.0 + z + s / 4.0;
      l.Anzahl.Wert = 1 + z % 4;
      if (s == 2 && z == 10) l.Alternativ = 1;
      if (s == 6 && z == 12) {
        l.PosArt = 1;
        l.Anzahl.Wert = 0;
        l.Bezeich1.Text = "Hinweis: Die Montage der folgenden Teile erfolgt nach Fertigstellung des Daches.";
      }
    }
  }
  doc->GesRabattProz.Wert = 3;
  doc->BerechneGesamt();
  CQEBPrint druck;
  druck.Drucken(ART_EXPORT, *doc, "PDF", "lang.pdf", dir);
  ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
  auto gelesen = [](const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
      if (c == ' ') {
        blank = true;
        continue;
      }
      if (blank && c != '\n' && c != '\f' && !out.empty() && out.back() != '\n' && out.back() != '\f') out += ' ';
      blank = false;
      out += c;
    }
    return out;
  };
  const std::string t = gelesen(PdfText(dir + "/lang.pdf"));
  const std::string soll = Lies(ZV_FIXTURES "/langes_angebot.txt");
  EXPECT_EQ(t, soll);
  EXPECT_EQ(std::count(t.begin(), t.end(), '\f'), druck.LetzterJob()->pageCount());
}
