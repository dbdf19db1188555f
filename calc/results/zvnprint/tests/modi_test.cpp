// The modes of the report run against the engine: exports, the printer
// files of printers 1 and 2, the default printer, the named printer, the
// preview and the dialog without windows, and a missing form.
#include <algorithm>
#include <filesystem>

#include "calc/results/zvnprint/tests/druck_umfeld.h"
#include "platform/report/report_job.h"

using druck_test::DruckTest;
using doc_test::Art;
namespace fs = std::filesystem;

namespace {

void SchreibeDrucker(const std::string& datei, const std::string& ausgabe, const std::string& name = {}) {
  zv::report::PrinterSettings s;
  s.printerName = name;
  s.outputFile = ausgabe;
  ASSERT_TRUE(zv::report::writePrinterFile(datei, s));
}

}  // namespace

class ModusTest : public DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    // A form of its own, so that its printer file is the test's.
    form = Pfad("zvn1.LST");
    fs::copy_file(druck_test::Formular("zvn1.LST"), form);
    ProfilSchreibeString("LuL", "Formular1", form);
    doc = Anlage(Art::MitVerb);
  }
  std::string form;
  std::unique_ptr<CZorvaneDoc> doc;
};

TEST_F(ModusTest, ExportParameterNachFormat) {
  struct Fall {
    int modus;
    const char* format;
    const char* datei;
    const char* letzter;
    const char* anfang;
  } faelle[] = {
      {7, "PDF", "bericht.pdf", "PDF.FontMode=1", "%PDF"},
      {7, "RTF", "bericht.RTF", "Picture.BitsPerPixel=1", "{\\rtf"},
      {0, "HTML", "bericht.html", "Picture.BitsPerPixel=1", "<"},
  };
  for (const Fall& f : faelle) {
    CZvnPrint druck;
    druck.DruckeBericht(f.modus, *doc, f.format, f.datei, ordner.string());
    ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
    EXPECT_EQ(druck.Ziel(), zv::report::Destination::Export);
    const std::vector<std::string> erwartet = {std::string("Export.File=") + f.datei, "Export.Path=" + ordner.string(),
                                               "Export.Quiet=1", f.letzter};
    EXPECT_EQ(druck.ExportParameter(), erwartet);
    auto inhalt = zv::sys::readFile(Pfad(f.datei));
    ASSERT_TRUE(inhalt) << f.datei;
    EXPECT_EQ(inhalt->rfind(f.anfang, 0), 0u) << f.datei;
  }
}

TEST_F(ModusTest, DruckerEinsUndZweiAusIhrenDateien) {
  SchreibeDrucker(CZvnPrint::DruckerDatei(1), Pfad("drucker1.pdf"));
  SchreibeDrucker(CZvnPrint::DruckerDatei(2), Pfad("drucker2.pdf"));
  // The form's own printer file must not win over the printer files.
  SchreibeDrucker(zv::report::formPrinterFile(form), Pfad("formular.pdf"));
  for (int modus : {1, 2}) {
    CZvnPrint druck;
    druck.DruckeBericht(modus, *doc, "", "", "");
    EXPECT_TRUE(druck.Gedruckt()) << druck.Meldung();
    EXPECT_EQ(druck.Ziel(), zv::report::Destination::Printer);
    EXPECT_TRUE(fs::exists(Pfad("drucker" + std::to_string(modus) + ".pdf")));
  }
  EXPECT_FALSE(fs::exists(Pfad("formular.pdf")));
}

TEST_F(ModusTest, StandarddruckerUndBenannterDrucker) {
  const std::string prt = zv::report::formPrinterFile(form);
  SchreibeDrucker(prt, Pfad("formular.pdf"));
  const auto vorher = zv::sys::readFile(prt);

  // Mode 3 always starts from the default printer.
  CZvnPrint standard;
  standard.DruckeBericht(3, *doc, "", "", "");
  EXPECT_TRUE(standard.Drucker().outputFile.empty());
  EXPECT_TRUE(standard.Drucker().printerName.empty());
  EXPECT_FALSE(fs::exists(Pfad("formular.pdf")));
  if (!standard.Gedruckt()) {
    EXPECT_NE(standard.Meldung().find("LlPrintEnd"), std::string::npos);
  }

  // Mode 6 with a printer that cannot be opened prints on the printer of
  // the form's printer file, which stays as it was.
  CZvnPrint benannt;
  benannt.DruckeBericht(6, *doc, "Drucker, den es nicht gibt", "", "");
  EXPECT_TRUE(benannt.Gedruckt()) << benannt.Meldung();
  EXPECT_TRUE(benannt.ExportParameter().empty());
  EXPECT_TRUE(fs::exists(Pfad("formular.pdf")));
  EXPECT_EQ(zv::sys::readFile(prt), vorher);

  // A PDF export leaves the form's printer file unchanged as well.
  CZvnPrint pdf;
  pdf.DruckeBericht(0, *doc, "PDF", Pfad("x.pdf"), "");
  EXPECT_EQ(zv::sys::readFile(prt), vorher);
}

TEST_F(ModusTest, VorschauUndDialogOhneFenster) {
  CZvnPrint vorschau;
  vorschau.DruckeBericht(5, *doc, "", "", "");
  EXPECT_EQ(vorschau.Ziel(), zv::report::Destination::Preview);
  EXPECT_FALSE(vorschau.Gedruckt());
  EXPECT_NE(vorschau.Meldung().find("LlPreviewDisplay"), std::string::npos);
  EXPECT_NE(vorschau.Meldung().find("zvnprint"), std::string::npos);

  // Mode 9 behaves as mode 4: the dialog comes first; without windows it
  // cannot, and nothing is printed.
  for (int modus : {4, 9}) {
    CZvnPrint dialog;
    dialog.DruckeBericht(modus, *doc, "", "", "");
    EXPECT_FALSE(dialog.Gedruckt()) << modus;
    EXPECT_EQ(dialog.Seiten(), 0);
    EXPECT_FALSE(dialog.Meldung().empty());
  }
}

TEST_F(ModusTest, FehlendesFormular) {
  ProfilSchreibeString("LuL", "Formular1", Pfad("fehlt.LST"));
  CZvnPrint druck;
  druck.DruckeBericht(0, *doc, "PDF", Pfad("nie.pdf"), "");
  EXPECT_FALSE(druck.Gedruckt());
  EXPECT_EQ(druck.Meldung().rfind("Es ist ein Fehler -1 bei LlPrintStart (", 0), 0u) << druck.Meldung();
  EXPECT_FALSE(fs::exists(Pfad("nie.pdf")));
  ASSERT_FALSE(dialoge.meldungen.empty());
  EXPECT_EQ(dialoge.meldungen.back(), druck.Meldung());
}

// The steps every mode hands to the engine, in order: export parameters,
// start with the destination, printer set-up, the remark on page 1, the
// proof page, the listing, the end and the preview. Runs of printed rows
// are shown as one "rows", page numbers left out; a row that did not fit
// must be followed by the next page and the same row again.
TEST_F(ModusTest, AufrufFolgeJeModus) {
  // A remark longer than the title page: it continues on the next page
  // before the proof page starts.
  for (int i = 0; i < 90; ++i) doc->Bemerkung.Text += "Zeile der Bemerkung\r\n";
  SchreibeDrucker(CZvnPrint::DruckerDatei(1), Pfad("drucker1.pdf"));
  SchreibeDrucker(CZvnPrint::DruckerDatei(2), Pfad("drucker2.pdf"));
  SchreibeDrucker(zv::report::formPrinterFile(form), Pfad("formular.pdf"));
  const std::string datei = "folge.pdf";
  const std::vector<std::string> pdf = {"export Export.File=" + datei, "export Export.Path=" + ordner.string(),
                                        "export Export.Quiet=1", "export PDF.FontMode=1", "begin Export",
                                        "format PDF"};
  const std::vector<std::string> rtf = {"export Export.File=folge.rtf", "export Export.Path=" + ordner.string(),
                                        "export Export.Quiet=1", "export Picture.BitsPerPixel=1", "begin Export",
                                        "format RTF", "printer default"};
  const std::vector<std::string> seiten = {"page", "row", "page", "page", "rows"};
  struct Fall {
    int modus;
    const char* format;
    const char* datei;
    std::vector<std::string> anfang;
    std::vector<std::string> ende;
  } faelle[] = {
      {0, "PDF", "folge.pdf", pdf, {"table end", "end"}},
      {7, "RTF", "folge.rtf", rtf, {"table end", "end"}},
      {1, "", "", {"begin Printer", "printer restore Tarvelin 13384_PRT_1.prt"}, {"table end", "end"}},
      {2, "", "", {"begin Printer", "printer restore Tarvelin 13384_PRT_2.prt"}, {"table end", "end"}},
      {3, "", "", {"begin Printer", "printer default"}, {"table end", "end"}},
      // A printer the system does not know: the form's printer stays.
      {6, "Drucker, den es nicht gibt", "", {"begin Printer"}, {"table end", "end"}},
      {5, "", "", {"begin Preview", "printer default"}, {"table end", "end", "preview", "preview deleted"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.modus);
    std::vector<std::string> log;
    CZvnPrint druck;
    druck.ProtokolliereAufrufe(&log);
    druck.DruckeBericht(f.modus, *doc, f.format, f.datei, f.modus == 6 ? "" : ordner.string());
    // Compress the rows and check every page break inside the listing.
    std::vector<std::string> folge;
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (log[i] == "row did not fit") {
        ASSERT_LT(i + 2, log.size());
        EXPECT_EQ(log[i + 1].rfind("page ", 0), 0u) << i;
        EXPECT_EQ(log[i + 2], "row") << i;
        i += 1;  // the new page; the row handed again is the next entry
        continue;
      }
      if (log[i] == "row" && !folge.empty() && (folge.back() == "row" || folge.back() == "rows")) {
        folge.back() = "rows";
        continue;
      }
      folge.push_back(log[i].rfind("page ", 0) == 0 ? "page" : log[i]);
    }
    EXPECT_GT(std::count(log.begin(), log.end(), "row did not fit"), 0);
    std::vector<std::string> erwartet = f.anfang;
    erwartet.insert(erwartet.end(), seiten.begin(), seiten.end());
    erwartet.insert(erwartet.end(), f.ende.begin(), f.ende.end());
    EXPECT_EQ(folge, erwartet);
  }
  EXPECT_TRUE(fs::exists(Pfad("drucker1.pdf")));
  EXPECT_TRUE(fs::exists(Pfad("formular.pdf")));
}

// The short report of a single-occupancy plant has no listing; the dialog
// mode (and every mode outside 0 to 7) stops after the dialog without
// windows.
TEST_F(ModusTest, AufrufFolgeKurzberichtUndDialog) {
  ProfilSchreibeString("LuL", "Formular", "0");
  std::vector<std::string> log;
  CZvnPrint kurz;
  kurz.ProtokolliereAufrufe(&log);
  kurz.DruckeBericht(0, *doc, "PDF", Pfad("kurz.pdf"), "");
  const std::vector<std::string> erwartet = {"export Export.File=" + Pfad("kurz.pdf"), "export Export.Path=",
                                             "export Export.Quiet=1", "export PDF.FontMode=1", "begin Export",
                                             "format PDF", "page 1", "row", "page 2", "end"};
  EXPECT_EQ(log, erwartet);
  for (int modus : {4, 9}) {
    log.clear();
    CZvnPrint dialog;
    dialog.ProtokolliereAufrufe(&log);
    dialog.DruckeBericht(modus, *doc, "", "", "");
    EXPECT_EQ(log, (std::vector<std::string>{"begin Export", "format PDF", "printer default", "dialog"})) << modus;
  }
}
