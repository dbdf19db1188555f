// Pictures of the test dialog, a property sheet with two pages and a
// diagram with a logarithmic axis, written into the build tree so that they
// can be looked at.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

#include "kwxlib/core/globals.h"
#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/diagramm.h"
#include "kwxlib/ui/prompt.h"
#include "platform/system/process.h"
#include "testseiten.h"

using namespace testui;

namespace {

std::string bildpfad(const char* name) {
  QDir().mkpath(QStringLiteral(ZV_UI_SHOTS));
  return std::string(ZV_UI_SHOTS) + "/" + name;
}

// A curve drawn into the frame, as the result diagrams do.
class Kennlinie : public CKWXDiagramm {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    InitFlaeche();
    Zeichne(p);
    p.setPen(QPen(QColor(200, 0, 0), 2));
    QPoint vorher;
    for (int i = 0; i <= 100; ++i) {
      double q = std::pow(10.0, 3.0 * i / 100);  // 1 .. 1000 m³/h
      double dp = 5 + 80 * (1 - std::exp(-q / 150));
      QPoint pt(X().WertZuPixel(q), Y().WertZuPixel(dp));
      if (i) p.drawLine(vorher, pt);
      vorher = pt;
    }
  }
};

bool schreibe(QWidget& w, const char* name) {
  QPixmap bild = w.grab();
  return !bild.isNull() && bild.save(QString::fromStdString(bildpfad(name)));
}

TEST(UiScreenshotTest, TestDialogWithAFaultyField) {
  DezimalTrenner = ",";
  zv::sys::setBeepHandler([] {});
  QPixmap ecke(48, 32);
  ecke.fill(QColor(230, 230, 250));
  {
    QPainter p(&ecke);
    p.setPen(QPen(QColor(60, 60, 140), 3));
    p.drawLine(8, 26, 24, 6);
    p.drawLine(24, 6, 40, 26);
  }
  kwxui::RegistriereBitmap(7001, ecke);
  TestModell modell;
  modell.Temperatur.AnzeigeEinheit = EINHEIT_K;
  TestDialog dlg(&modell);
  dlg.EckBitmapId = 7001;
  dlg.resize(420, 230);
  dlg.show();
  QApplication::setActiveWindow(&dlg);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
  modell.Anzahl.Wert = 50;
  dlg.WerteAustauschen(false);
  EXPECT_EQ(dlg.PruefeWerte(), 2);
  dlg.name->setFocus();
  std::string warnung = "Die Anzahl muss zwischen 1 und 10 liegen";
  dlg.OnMeldung(CPromptMessage::Warnung, &warnung);
  QApplication::processEvents();
  EXPECT_TRUE(schreibe(dlg, "testdialog.png"));
  zv::sys::setBeepHandler(nullptr);
  DezimalTrenner = ".";
}

TEST(UiScreenshotTest, PropertySheetWithTwoPages) {
  DezimalTrenner = ",";
  TestModell modell;
  TestSheet sheet(&modell);
  sheet.show();
  QApplication::processEvents();
  EXPECT_TRUE(schreibe(sheet, "propsheet_seite1.png"));
  sheet.SetActivePage(1);
  QApplication::processEvents();
  EXPECT_TRUE(schreibe(sheet, "propsheet_seite2.png"));
  DezimalTrenner = ".";
}

TEST(UiScreenshotTest, DiagramWithALogarithmicAxis) {
  Kennlinie d;
  std::vector<double> mantissen{1, 2, 5};
  d.SetXAchse(true, 1, 1000, 1, &mantissen, "Volumenstrom in m³/h", true, true, 0, 0);
  d.SetYAchse(false, 0, 100, 10, nullptr, "Druck in Pa", true, true, 0, 0);
  d.resize(520, 420);
  d.show();
  QApplication::processEvents();
  EXPECT_TRUE(schreibe(d, "diagramm_log.png"));
}

}  // namespace
