// The preview window and the print-options dialog, in a widget program
// (offscreen). The dialogs are answered by timers, as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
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

// Texts that follow one another are drawn together; each keeps its own
// colour and face. A black, a red and a black figure on one line, then a
// bold one: the page shows red ink under the red figure only.
TEST(ReportGui, NeighbouringTextsKeepTheirColours) {
  const std::string ordner = std::filesystem::temp_directory_path() / ("zvreport-farben-" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  const std::string form = ordner + "/f.lst";
  ASSERT_TRUE(zv::sys::writeFileAtomic(form,
                                       "zvform 1\n"
                                       "form title=Farben paper=A5 margins=\"10 10 10 10\" font=Arial size=20\n"
                                       "body\n"
                                       "  text x=0 y=0 w=30 h=10 value=\"111\"\n"
                                       "  text x=30 y=0 w=30 h=10 color=#ff0000 value=\"222\"\n"
                                       "  text x=60 y=0 w=30 h=10 value=\"333\"\n"
                                       "  text x=90 y=0 w=30 h=10 bold=1 value=\"444\"\n"
                                       "end\n"));
  zr::ReportJob job;
  ASSERT_TRUE(job.begin(form, zr::Destination::Preview));
  job.printPage();
  ASSERT_TRUE(job.end());
  // 254 dpi: ten pixels a millimetre.
  ASSERT_TRUE(job.savePageImage(0, ordner + "/s.png", 254));
  const QImage bild(QString::fromStdString(ordner + "/s.png"));
  ASSERT_FALSE(bild.isNull());
  // Per figure's box: inked pixels, and of those the red ones.
  auto tinte = [&](int box) {
    int dunkel = 0, rot = 0;
    for (int y = 100; y < 200; ++y)
      for (int x = 100 + box * 300; x < 100 + (box + 1) * 300; ++x) {
        const QColor c = bild.pixelColor(x, y);
        if (c.red() < 128 || c.green() < 128) ++dunkel;
        if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++rot;
      }
    return std::pair{dunkel, rot};
  };
  for (int box = 0; box < 4; ++box) {
    const auto [dunkel, rot] = tinte(box);
    EXPECT_GT(dunkel, 200) << box;
    if (box == 1) EXPECT_GT(rot, dunkel / 2);
    else EXPECT_EQ(rot, 0) << box;
  }
  std::filesystem::remove_all(ordner);
}
