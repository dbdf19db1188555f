// The modes of the report run against the engine: exports, the printer
// files of printers 1 and 2, the default printer, the named printer, the
// preview and the dialog without windows, and a missing form.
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
