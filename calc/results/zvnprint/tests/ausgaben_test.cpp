// Printing into a file without a window, the RTF result table, the e-mail
// of a calculation and the order form of the heat-generator database.
#include <filesystem>

#include "calc/results/nachweis.h"
#include "calc/results/zvnprint/bericht_mail.h"
#include "calc/results/zvnprint/dblprint.h"
#include "calc/results/zvnprint/druck_nach_datei.h"
#include "calc/results/zvnprint/rtf_tabelle.h"
#include "calc/results/zvnprint/tests/druck_umfeld.h"

using druck_test::DruckTest;
using doc_test::Art;
namespace fs = std::filesystem;

namespace {

bool NurZielImOrdner(const fs::path& ordner, const std::string& name) {
  for (const auto& e : fs::directory_iterator(ordner))
    if (e.path().filename().string().rfind("." + name, 0) == 0) return false;  // a temporary file left
  return true;
}

}  // namespace

TEST_F(DruckTest, DruckNachDateiErsetztNurFertigeBerichte) {
  const std::string ziel = Pfad("bericht.pdf");
  zv::sys::writeFileAtomic(ziel, "alter Bericht");

  auto ungueltig = Anlage(Art::MitVerb);
  ungueltig->ErgebnisGueltig = 0;
  DruckStatus st = DruckeNachDatei(*ungueltig, ziel, "");
  EXPECT_EQ(st.status, 1);
  EXPECT_NE(st.meldung.find("keine gültigen Ergebnisse"), std::string::npos);
  EXPECT_EQ(zv::sys::readFile(ziel), "alter Bericht");

  // A form that cannot be read: the old file stays as well.
  ProfilSchreibeString("LuL", "Formular1", Pfad("fehlt.LST"));
  auto doc = Anlage(Art::MitVerb);
  st = DruckeNachDatei(*doc, ziel, "PDF");
  EXPECT_EQ(st.status, 2);
  EXPECT_NE(st.meldung.find("LlPrintStart"), std::string::npos);
  EXPECT_EQ(zv::sys::readFile(ziel), "alter Bericht");
  EXPECT_TRUE(NurZielImOrdner(ordner, "bericht.pdf"));

  ProfilSchreibeString("LuL", "Formular1", druck_test::Formular("zvn1.LST"));
  st = DruckeNachDatei(*doc, ziel, "");
  EXPECT_EQ(st.status, 0) << st.meldung;
  EXPECT_EQ(zv::sys::readFile(ziel)->rfind("%PDF", 0), 0u);
  EXPECT_TRUE(NurZielImOrdner(ordner, "bericht.pdf"));

  // The format follows the extension when none is given.
  st = DruckeNachDatei(*doc, Pfad("bericht.rtf"), "");
  EXPECT_EQ(st.status, 0) << st.meldung;
  EXPECT_EQ(zv::sys::readFile(Pfad("bericht.rtf"))->rfind("{\\rtf", 0), 0u);
  EXPECT_EQ(DruckeNachDatei(*doc, Pfad("b.xyz"), "DOC").status, 2);

  // A stored plant read from its file.
  ASSERT_TRUE(doc->OnSaveDocument(Pfad("anlage.ZQ1")));
  EXPECT_EQ(DruckeAnlageNachDatei(Pfad("fehlt.ZQ1"), ziel, "").status, 3);
}

// The desktop's print commands: a stored plant on the default printer or
// on a named one. This machine has no printer: both end with the reason,
// and a plant without valid results is refused before a printer is asked.
TEST_F(DruckTest, DruckAufDruckerNenntDenGrund) {
  ProfilSchreibeString("LuL", "Formular1", druck_test::Formular("zvn1.LST"));
  auto doc = Anlage(Art::MitVerb);
  ASSERT_TRUE(doc->OnSaveDocument(Pfad("anlage.ZQ1")));
  DruckStatus st = DruckeAnlageAufDrucker(Pfad("anlage.ZQ1"), "NichtDa");
  EXPECT_EQ(st.status, 2);
  EXPECT_EQ(st.meldung, "Der Drucker \"NichtDa\" ist nicht vorhanden.");
  if (zv::report::printerNames().empty()) {
    st = DruckeAnlageAufDrucker(Pfad("anlage.ZQ1"), "");
    EXPECT_EQ(st.status, 2);
    EXPECT_NE(st.meldung.find("Es ist kein Drucker eingerichtet."), std::string::npos) << st.meldung;
  }
  doc->ErgebnisGueltig = 0;
  ASSERT_TRUE(doc->OnSaveDocument(Pfad("offen.ZQ1")));
  EXPECT_EQ(DruckeAnlageAufDrucker(Pfad("offen.ZQ1"), "").status, 1);
  EXPECT_EQ(DruckeAnlageAufDrucker(Pfad("fehlt.ZQ1"), "").status, 3);
}

TEST_F(DruckTest, RtfTabelleAusVorlage) {
  const std::string vorlage =
      "{\\rtf1 PROLOG\n<BEGIN<HEADER[H:@HEADER@]/HEADER><ZEILE[Z:@BEZEICHNUNG@|@EINH@|@W1@|@W3@|@W5@|@W1@]/ZEILE>"
      "<ZEILE2[T:@ZEILE2_1@=@ZEILE2_2@ @W1@@W5@]/ZEILE2><INFO[I:@INFO@@EINH@]/INFO>END>EPILOG}";
  CAusgabeListe zeilen;
  auto zeile = [&](const char* nummer, int art, const char* text, const char* w1 = "", const char* w3 = "") {
    auto z = std::make_unique<CAusgabeZeile>();
    z->Nummer = nummer;
    z->Art = art;
    z->Bezeichnung = text;
    z->Wert[0] = w1;
    z->Wert[2] = w3;
    z->Einheit = "Pa";
    zeilen.push_back(std::move(z));
  };
  zeile("01.0.0", 0, "Kopf {1}");
  zeile("01.0.0", 0, "Zug", "12", "");
  zeile("01.0.0", 1, "Text", "wert");
  zeile("01.0.0", 2, "Unter");
  zeile("01.0.0", 3, "Hinweis");
  zeile("02.0.0", 0, "Kopf 2");
  zeile("02.0.0", 0, "Wärme", "1", "3");
  EXPECT_EQ(RtfTabelleAusVorlage(vorlage, zeilen),
            "{\\rtf1 PROLOG"
            "[H:Kopf \\{1\\}][Z:Zug|Pa|12|||][T:Text=wert @W5@][I:Unter][I:Hinweis]"
            "[H:Kopf 2][Z:W\\u228?rme|Pa|1|3||]EPILOG}");

  auto doc = Anlage(Art::MitVerb);
  zv::sys::writeFileAtomic(Pfad("tabelle.rtf"), vorlage);
  auto tabelle = RtfTabelle(*doc, Pfad("tabelle.rtf"));
  ASSERT_TRUE(tabelle);
  EXPECT_EQ(tabelle->rfind("{\\rtf1 PROLOG[H:", 0), 0u);
  // Multiple occupancy: the internal values of the operating states.
  auto mf = Anlage(Art::Mehrfach);
  mf->SKopf.Zustandsindex[0] = 0;  // the all-full-load state was calculated
  auto mfTabelle = RtfTabelle(*mf, Pfad("tabelle.rtf"));
  ASSERT_TRUE(mfTabelle);
  EXPECT_EQ(mfTabelle->rfind("{\\rtf1 PROLOG[H:Interne Werte der Berechnung]", 0), 0u) << *mfTabelle;
  EXPECT_FALSE(RtfTabelle(*doc, Pfad("fehlt.rtf")));
  doc->ErgebnisGueltig = 0;
  EXPECT_FALSE(RtfTabelle(*doc, Pfad("tabelle.rtf")));
  // The shipped template is complete.
  auto standard = zv::sys::readFile(druck_test::Formular("tabelle.rtf"));
  ASSERT_TRUE(standard);
  for (const char* m : {"<BEGIN", "END>", "<HEADER", "/HEADER>", "<ZEILE", "/ZEILE>", "<ZEILE2", "/ZEILE2>", "<INFO", "/INFO>"})
    EXPECT_NE(standard->find(m), std::string::npos) << m;
}

TEST_F(DruckTest, BerechnungAlsEmail) {
  EXPECT_EQ(MailTitel("Anlage.ZQ1"), "Anlage");
  EXPECT_EQ(MailTitel("a.b.ZQ1"), "a.b");
  EXPECT_EQ(MailTitel("ohne"), "ohne");

  auto doc = Anlage(Art::MitVerb);
  doc->Projekt.Text(CProjekt::EEMAIL) = "brenner@example.org";
  BerichtMailOptionen opt;
  opt.titel = "Haus.Brenner.ZQ1";
  opt.senden.mailProgram.clear();  // always an .eml file
  opt.senden.emlFolder = ordner.string();
  std::string gefragt;
  opt.frage = [&](const std::string& f) {
    gefragt = f;
    return true;
  };
  BerichtMailErgebnis e = SendeBerechnung(*doc, opt);
  ASSERT_TRUE(e.ok) << e.meldung;
  EXPECT_EQ(gefragt, "Soll die Projektdatei ebenfalls versendet werden ?");
  ASSERT_EQ(e.nachricht.attachments.size(), 2u);
  EXPECT_EQ(e.nachricht.attachments[0].fileName, "Haus.Brenner.PDF");
  EXPECT_EQ(e.nachricht.attachments[1].fileName, "Haus.Brenner.ZQ1");
  ASSERT_EQ(e.nachricht.recipients.size(), 1u);
  EXPECT_EQ(e.nachricht.recipients[0].address, "brenner@example.org");
  EXPECT_TRUE(e.nachricht.receiptRequested);
  EXPECT_EQ(e.senden.kind, zv::mail::SendResult::Kind::WrittenAsEml);
  auto eml = zv::sys::readFile(e.senden.emlPath);
  ASSERT_TRUE(eml);
  EXPECT_NE(eml->find("Haus.Brenner.ZQ1"), std::string::npos);
  // The attachments were private temporary files and are gone.
  EXPECT_FALSE(fs::exists(e.nachricht.attachments[0].path));
  EXPECT_FALSE(fs::exists(fs::path(e.nachricht.attachments[0].path).parent_path()));

  // No to the question, no address, RTF from the profile.
  ProfilSchreibeString("eMail", "Format", "RTF");
  doc->Projekt.Text(CProjekt::EEMAIL) = "";
  opt.frage = [](const std::string&) { return false; };
  e = SendeBerechnung(*doc, opt);
  ASSERT_TRUE(e.ok) << e.meldung;
  ASSERT_EQ(e.nachricht.attachments.size(), 1u);
  EXPECT_EQ(e.nachricht.attachments[0].fileName, "Haus.Brenner.RTF");
  EXPECT_TRUE(e.nachricht.recipients.empty());
  EXPECT_FALSE(e.nachricht.receiptRequested);
  // An address that could pass for an option of the mail program is left out.
  doc->Projekt.Text(CProjekt::EEMAIL) = "-x@example.org";
  e = SendeBerechnung(*doc, opt);
  EXPECT_TRUE(e.nachricht.recipients.empty());
}

TEST_F(DruckTest, BestellformularDerDatenbank) {
  if (!druck_test::HatPdfText()) GTEST_SKIP() << "pdftotext fehlt";
  DblPrintAuftrag a = DblPrintAnlegen(nullptr, "bestwdb.lst", "Bestellformular drucken");
  a.datenbankOrdner = std::string(ZV_SOURCE_ROOT) + "/data/forms";
  a.ausgabedatei = Pfad("bestellung.pdf");
  DblPrintDrucken(a, 0, "Planungsbüro Esser", "Abgastechnik", "Ofenstraße 7", "54321 Rußheim", "0123", "0124",
                  "Datenservice", "Postfach 1", "99999 Tabellenstadt", "0999");
  ASSERT_TRUE(a.gedruckt) << a.meldung;
  const std::string text = druck_test::PdfText(a.ausgabedatei);
  for (const char* t : {"Planungsbüro Esser", "Datenservice", "99999 Tabellenstadt", "Fax 0999", "Datenbankversion 0"})
    EXPECT_NE(text.find(t), std::string::npos) << t;
  for (int i = 0; i < 10; ++i)
    EXPECT_TRUE(druck_test::ZeileMit(text, std::to_string(i) + " ", std::to_string(i))) << i;

  // Preview without windows: reported, nothing shown.
  DblPrintAuftrag v = DblPrintAnlegen(nullptr, "bestwdb.lst", "Bestellformular drucken");
  v.datenbankOrdner = a.datenbankOrdner;
  DblPrintDrucken(v, 1, "", "", "", "", "", "", "", "", "", "");
  EXPECT_FALSE(v.gedruckt);
  EXPECT_NE(v.meldung.find("LlPreviewDisplay"), std::string::npos);
  DblPrintAuftrag f = DblPrintAnlegen(nullptr, "fehlt.lst", "x");
  f.datenbankOrdner = a.datenbankOrdner;
  DblPrintDrucken(f, 1, "", "", "", "", "", "", "", "", "", "");
  EXPECT_NE(f.meldung.find("LlPrintStart"), std::string::npos);
}

// The proof of function a planner gets as a page of its own beside the
// report parses as XML (xmllint), for a single- and a multiple-occupancy
// plant, with the symbols of the rows as characters.
TEST_F(DruckTest, NachweisSeiteIstWohlgeformt) {
  if (std::system("xmllint --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint fehlt";
  for (Art art : {Art::MitVerb, Art::Mehrfach}) {
    auto doc = Anlage(art);
    if (art == Art::Mehrfach) doc->SKopf.Zustandsindex[0] = 0;  // the all-full-load state was calculated
    const std::string seite = zv::results::NachweisDokument(doc->SKopf, "Nachweis <Test> & \"Anlage\"");
    const std::string datei = Pfad(art == Art::Mehrfach ? "mf.html" : "ef.html");
    ASSERT_TRUE(zv::sys::writeFileAtomic(datei, seite));
    EXPECT_EQ(std::system(("xmllint --noout --nonet '" + datei + "' 2>/dev/null").c_str()), 0) << seite;
    if (art == Art::MitVerb) EXPECT_NE(seite.find("&#969;"), std::string::npos);
    else EXPECT_NE(seite.find("Feuerstätte 1.1"), std::string::npos) << seite;
  }
}
