// The preview window and the print-options dialog, in a widget program
// (offscreen). The dialogs are answered by timers, as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/report/report_job.h"
#include "platform/system/files.h"

namespace zr = zv::report;

namespace {

std::string fixture(const std::string& name) { return std::string(ZV_FIXTURES) + "/" + name; }

QDialog* openDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) return d;
  return nullptr;
}

// Runs `answer` on the dialog as soon as it is shown.
void whenDialogOpens(std::function<void(QDialog*)> answer) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (QDialog* d = openDialog()) {
      timer->stop();
      timer->deleteLater();
      answer(d);
    }
  });
  timer->start(10);
}

}  // namespace

TEST(ReportGui, PreviewShowsThePagesAndCloses) {
  zr::ReportJob job;
  job.setVariable("Projekt", "4711");
  ASSERT_TRUE(job.begin(fixture("liste.lst"), zr::Destination::Preview));
  job.printPage();
  job.printPage();
  ASSERT_TRUE(job.end());
  int labels = 0;
  whenDialogOpens([&](QDialog* d) {
    labels = static_cast<int>(d->findChildren<QLabel*>().size());
    d->accept();
  });
  EXPECT_TRUE(job.showPreview()) << job.lastError();
  EXPECT_EQ(labels, 2);  // one per page
}

TEST(ReportGui, OptionsDialogChoosesAnExportFileOrIsCancelled) {
  std::string dir = (std::filesystem::temp_directory_path() / "zvreport-gui-XXXXXX").string();
  ASSERT_TRUE(::mkdtemp(dir.data()));
  const std::string pdf = dir + "/aus.pdf";
  {
    zr::ReportJob job;
    ASSERT_TRUE(job.begin(fixture("liste.lst"), zr::Destination::Export));
    whenDialogOpens([](QDialog* d) { d->reject(); });
    EXPECT_FALSE(job.chooseOutput("Drucke Projekt: 4711"));
    EXPECT_TRUE(job.lastError().empty());  // cancelled: no message
  }
  zr::ReportJob job;
  ASSERT_TRUE(job.begin(fixture("liste.lst"), zr::Destination::Export));
  whenDialogOpens([&](QDialog* d) {
    auto* combo = d->findChild<QComboBox*>();
    combo->setCurrentIndex(combo->findText("PDF-Datei"));
    d->findChild<QLineEdit*>()->setText(QString::fromStdString(pdf));
    d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  ASSERT_TRUE(job.chooseOutput("Drucke Projekt: 4711"));
  EXPECT_EQ(job.destination(), zr::Destination::Export);
  EXPECT_EQ(job.exportFormat(), zr::ExportFormat::Pdf);
  job.setExportParameter("Export.Quiet", "1");
  job.printPage();
  ASSERT_TRUE(job.end()) << job.lastError();
  EXPECT_TRUE(zv::sys::fileExists(pdf));
  std::filesystem::remove_all(dir);
}

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
