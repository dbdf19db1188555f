// The printed result list: a PDF export read back with pdftotext, page
// images to look at, and the mail with its RTF attachment handed to a
// stand-in mail program.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kwxlib/core/messages.h"
#include "platform/system/process.h"
#include "projects/druck/ergebnismail.h"
#include "projects/druck/ergebnisprint.h"
#include "projects/model/prj_einstellungen.h"
#include "projects/model/suchdokument.h"

using namespace varnprj;

namespace {

std::string Lies(const std::string& datei) {
  std::ifstream f(datei);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::size_t Anzahl(const std::string& text, const std::string& wort) {
  std::size_t n = 0;
  for (auto p = text.find(wort); p != std::string::npos; p = text.find(wort, p + 1)) ++n;
  return n;
}

class Druck : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zvprjdXXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
    ::setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    SetProgrammPfad(dir);
    ProfilSchreibeString("LuL", "Formular1", ZV_FORMS "/varnprj.lst");
    kwx::setMessages(&meldungen);
    Settings().Anwender = {"Schornsteinbau Ölmann GmbH", "Niederlassung Süd", "Hauptstraße 1", "80331 München",
                           "089 123", "089 124", "info@example.org", "www.example.org", ""};
    doc.PeriodeVon = "01.2002";
    doc.PeriodeBis = "12.2003";
    doc.StatusName = "alle";
    doc.Bemerkung = "Größere Projekte im Süden";
    auto zeile = [&](std::string nr, std::string kunde, std::string name, std::string bau, double preis) {
      auto z = std::make_unique<CPrjDaten>();
      z->ProjektNr = nr;
      z->KundenNr = kunde;
      z->KundenName = name;
      z->Bauvorhaben = bau;
      z->Projektpreis = preis;
      z->Angebotspreis = preis * 0.9;
      z->StatusText = "offen";
      z->Aenderung = "15.03.2003";
      doc.Ergebnis.push_back(std::move(z));
    };
    zeile("P-2003-1", "      1000", "Müller Bau", "Schulzentrum Nord", 1200);
    zeile("P-2003-2", "      2500", "Özdemir", "Ölmühle Süd Halle 3", 5000);
  }
  void TearDown() override {
    kwx::setMessages(nullptr);
    std::filesystem::remove_all(dir);
  }
  std::string PdfText(const std::string& pdf) {
    const std::string txt = dir + "/liste.txt";
    EXPECT_EQ(zv::sys::runProgram("pdftotext", {"-layout", "-enc", "UTF-8", pdf, txt}, true).exitCode, 0);
    return Lies(txt);
  }
  std::string dir;
  kwx::HeadlessMessages meldungen;
  CVarnPROJEKTDoc doc;
};

}  // namespace

TEST_F(Druck, PdfExportHoldsHeaderCriteriaAndEveryProject) {
  CErgebnisPrint druck;
  std::vector<std::string> schritte;
  druck.Protokoll = &schritte;
  druck.Drucke(0, doc, "PDF", "liste.pdf", dir);
  ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
  const std::string text = PdfText(dir + "/liste.pdf");
  for (const char* s : {"Schornsteinbau Ölmann GmbH", "Projektstatistik", "Zeitraum 01.2002 bis 12.2003",
                        "Größere Projekte im Süden", "Müller Bau", "Ölmühle Süd Halle 3", "P-2003-2", "5000.00",
                        "4500.00", "Euro", "Seite 1 von 1"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  EXPECT_EQ(std::count(schritte.begin(), schritte.end(), "row"), 2);
  std::filesystem::create_directories(ZV_SHOTS);
  EXPECT_TRUE(druck.SeiteAlsBild(0, ZV_SHOTS "/ergebnisliste.png"));
  // The PDF itself as a picture, to look at.
  EXPECT_EQ(zv::sys::runProgram("pdftoppm", {"-png", "-r", "70", "-f", "1", "-l", "1", "-singlefile",
                                             dir + "/liste.pdf", ZV_SHOTS "/ergebnisliste_pdf"},
                                true)
                .exitCode,
            0);

  // Without the letterhead flag the user's block is not printed.
  doc.Kopfdruck = 0;
  druck.Drucke(0, doc, "PDF", "ohne.pdf", dir);
  EXPECT_EQ(PdfText(dir + "/ohne.pdf").find("Ölmann"), std::string::npos);
}

TEST_F(Druck, LongListRunsOverPagesAndPrintsEachProjectOnce) {
  doc.Ergebnis.clear();
  for (int i = 0; i < 90; ++i) {
    auto z = std::make_unique<CPrjDaten>();
    z->ProjektNr = "LANG-" + std::to_string(1000 + i);
    z->Bauvorhaben = "Wohnanlage " + std::to_string(i);
    doc.Ergebnis.push_back(std::move(z));
  }
  CErgebnisPrint druck;
  druck.Drucke(0, doc, "PDF", "lang.pdf", dir);
  ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
  const std::string text = PdfText(dir + "/lang.pdf");
  EXPECT_EQ(Anzahl(text, "LANG-"), 90u);
  EXPECT_EQ(Anzahl(text, "LANG-1042"), 1u);
  EXPECT_NE(text.find("Seite 2 von"), std::string::npos);
}

TEST_F(Druck, EmptyListPrintsTheHeaderPage) {
  doc.Ergebnis.clear();
  CErgebnisPrint druck;
  druck.Drucke(0, doc, "PDF", "leer.pdf", dir);
  ASSERT_TRUE(druck.Gedruckt());
  EXPECT_NE(PdfText(dir + "/leer.pdf").find("Projektstatistik"), std::string::npos);
}

TEST_F(Druck, MissingFormIsReportedAndNothingMailed) {
  ProfilSchreibeString("LuL", "Formular1", dir + "/fehlt.lst");
  CErgebnisPrint druck;
  druck.Drucke(0, doc, "PDF", "x.pdf", dir);
  EXPECT_FALSE(druck.Gedruckt());
  ASSERT_FALSE(meldungen.requests().empty());
  EXPECT_EQ(meldungen.requests()[0].text.rfind("Es ist ein Fehler -1 bei LlPrintStart (449, ErgebnisPrint) aufgetreten !", 0),
            0u);
  zv::mail::SendOptions opt;
  opt.mailProgram = dir + "/nie";
  const ErgebnisMail m = SendeErgebnisliste(doc, opt);
  EXPECT_FALSE(m.ok);
  EXPECT_TRUE(m.nachricht.attachments.empty());
}

TEST_F(Druck, MailCarriesTheListAsRtfAttachment) {
  // The stand-in mail program keeps its arguments and a copy of the file.
  const std::string programm = dir + "/mailer";
  std::ofstream(programm) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << dir
                          << "/args\"\nwhile [ $# -gt 0 ]; do [ \"$1\" = --attach ] && cp \"$2\" \"" << dir
                          << "/anhang.rtf\"; shift; done\n";
  std::filesystem::permissions(programm, std::filesystem::perms::owner_all);
  zv::mail::SendOptions opt;
  opt.mailProgram = programm;
  const ErgebnisMail m = SendeErgebnisliste(doc, opt);
  ASSERT_TRUE(m.ok) << m.meldung;
  EXPECT_EQ(m.senden.kind, zv::mail::SendResult::Kind::HandedOver);
  EXPECT_TRUE(m.nachricht.subject.empty());
  EXPECT_TRUE(m.nachricht.recipients.empty());
  ASSERT_EQ(m.nachricht.attachments.size(), 1u);
  EXPECT_EQ(m.nachricht.attachments[0].fileName, "Statistik.RTF");
  const std::string args = Lies(dir + "/args");
  EXPECT_NE(args.find("--attach\n"), std::string::npos);
  EXPECT_NE(args.find("/Statistik.RTF\n"), std::string::npos);
  const std::string rtf = Lies(dir + "/anhang.rtf");
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(rtf.find("P-2003-1"), std::string::npos);
  EXPECT_NE(rtf.find("P-2003-2"), std::string::npos);

  // Without a mail program the message is written as an .eml file with
  // the attachment inside.
  opt.mailProgram.clear();
  opt.emlFolder = dir;
  const ErgebnisMail e = SendeErgebnisliste(doc, opt);
  ASSERT_TRUE(e.ok) << e.meldung;
  EXPECT_NE(Lies(e.senden.emlPath).find("filename=\"Statistik.RTF\""), std::string::npos);
}
