// A print run's word to its user, in a program with windows (offscreen):
// the PDF offered in place of a missing printer, the file an export wrote.
// The desktop's opener is a script on PATH that finds no viewer.
#include "kwxlib/druck/ausgabe.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kwxlib/core/messages.h"
#include "platform/report/report_job.h"
#include "platform/system/files.h"

namespace fs = std::filesystem;
namespace zr = zv::report;
using kwx::HeadlessMessages;

namespace {

const std::string kForm = std::string(ZV_SOURCE_ROOT) + "/platform/report/tests/fixtures/liste.lst";

class DruckAusgabe : public ::testing::Test {
 protected:
  void SetUp() override {
    ordner_ = fs::temp_directory_path() / ("zvdruck-" + std::to_string(::getpid()));
    fs::create_directories(ordner_ / "bin");
    {
      std::ofstream(ordner_ / "bin/xdg-open") << "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
    }
    fs::permissions(ordner_ / "bin/xdg-open", fs::perms::owner_all);
    pfad_ = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    ::setenv("PATH", ((ordner_ / "bin").string() + ":" + pfad_).c_str(), 1);
    kwx::setMessages(&meldungen_);
  }
  void TearDown() override {
    kwx::setMessages(nullptr);
    ::setenv("PATH", pfad_.c_str(), 1);
    fs::remove_all(ordner_);
  }
  // A run of two pages on a printer the system does not have.
  bool DruckeAufFehlendemDrucker(zr::ReportJob& job) {
    EXPECT_TRUE(job.begin(kForm, zr::Destination::Printer)) << job.lastError();
    zr::PrinterSettings s;
    s.printerName = "NichtDa";
    job.setPrinter(s);
    job.printPage();
    job.printPage();
    return job.end();
  }
  std::string Datei(const char* name) const { return (ordner_ / name).string(); }

  fs::path ordner_;
  std::string pfad_;
  HeadlessMessages meldungen_;
};

TEST_F(DruckAusgabe, OhneDruckerWirdDasPdfAngeboten) {
  // Refused: the question says why, and that is all.
  {
    zr::ReportJob job;
    ASSERT_FALSE(DruckeAufFehlendemDrucker(job));
    EXPECT_TRUE(job.printerMissing());
    meldungen_.scriptAnswer(kwx::Answer::No);
    EXPECT_EQ(kwxdruck::NachDemDruck(job, false, Datei("bericht.pdf")), kwxdruck::Ausgang::Gesagt);
    ASSERT_EQ(meldungen_.requests().size(), 1u);
    EXPECT_EQ(meldungen_.requests()[0].text,
              "Der Drucker \"NichtDa\" ist nicht vorhanden.\n\n" + std::string(kwxdruck::kPdfStattDrucker));
    EXPECT_EQ(meldungen_.requests()[0].buttons, kwx::Buttons::YesNo);
  }
  // Taken, the save dialog cancelled: no file.
  meldungen_.clear();
  {
    zr::ReportJob job;
    ASSERT_FALSE(DruckeAufFehlendemDrucker(job));
    EXPECT_EQ(kwxdruck::NachDemDruck(job, false, Datei("bericht.pdf")), kwxdruck::Ausgang::Gesagt);
    ASSERT_EQ(meldungen_.requests().size(), 2u);
    EXPECT_EQ(meldungen_.requests()[1].kind, HeadlessMessages::Kind::SaveFile);
    EXPECT_EQ(meldungen_.requests()[1].choices, std::vector<std::string>{Datei("bericht.pdf")});
    EXPECT_FALSE(fs::exists(Datei("bericht.pdf")));
  }
  // Taken with a name without its extension: the PDF of both pages, and
  // where it went; the desktop has no viewer, and that is said too.
  meldungen_.clear();
  zr::ReportJob job;
  ASSERT_FALSE(DruckeAufFehlendemDrucker(job));
  meldungen_.scriptFile(Datei("anderer Name"));
  EXPECT_EQ(kwxdruck::NachDemDruck(job, false, "bericht.pdf"), kwxdruck::Ausgang::Erledigt);
  const std::string pdf = Datei("anderer Name.pdf");
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(zv::sys::readFile(pdf).value_or("").rfind("%PDF", 0), 0u);
  ASSERT_EQ(meldungen_.requests().size(), 3u);
  // A plain proposed name lies in the home folder.
  EXPECT_EQ(meldungen_.requests()[1].choices[0], zv::sys::joinPath(std::getenv("HOME"), "bericht.pdf"));
  const auto& gesagt = meldungen_.requests()[2];
  EXPECT_EQ(gesagt.text.rfind(std::string(kwxdruck::kGespeichert) + "\n" + pdf + "\n\n" + kwxdruck::kNichtAnzeigbar, 0),
            0u)
      << gesagt.text;
  EXPECT_NE(gesagt.text.find("kein Programm eingerichtet"), std::string::npos) << gesagt.text;
  EXPECT_EQ(gesagt.icon, kwx::Icon::Warning);
}

TEST_F(DruckAusgabe, EinExportNenntSeineDatei) {
  // The export the user chose is shown and named; a quiet one (a mail's
  // attachment, the command line's print) is neither.
  for (const bool leise : {false, true}) {
    meldungen_.clear();
    zr::ReportJob job;
    job.setExportParameter("Export.File", Datei(leise ? "leise.pdf" : "gewaehlt.pdf"));
    if (leise) job.setExportParameter("Export.Quiet", "1");
    job.setExportFormat(zr::ExportFormat::Pdf);
    ASSERT_TRUE(job.begin(kForm, zr::Destination::Export));
    job.printPage();
    const bool ok = job.end();
    ASSERT_TRUE(ok) << job.lastError();
    EXPECT_EQ(kwxdruck::NachDemDruck(job, ok, {}), kwxdruck::Ausgang::Erledigt);
    if (leise) {
      EXPECT_TRUE(meldungen_.requests().empty());
    } else {
      ASSERT_EQ(meldungen_.requests().size(), 1u);
      EXPECT_EQ(meldungen_.requests()[0].text.rfind(std::string(kwxdruck::kGespeichert) + "\n" + Datei("gewaehlt.pdf"), 0),
                0u);
    }
  }
  // Another failure stays the caller's to report.
  meldungen_.clear();
  zr::ReportJob job;
  job.setExportFormat(zr::ExportFormat::Pdf);
  ASSERT_TRUE(job.begin(kForm, zr::Destination::Export));
  job.printPage();
  EXPECT_FALSE(job.end());
  EXPECT_EQ(kwxdruck::NachDemDruck(job, false, {}), kwxdruck::Ausgang::Fehler);
  EXPECT_TRUE(meldungen_.requests().empty());
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
