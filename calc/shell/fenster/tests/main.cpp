// The window tests run on the offscreen platform (one 1280×1024 screen)
// with a private runtime folder (message service, recovery file), so they
// need no display and never meet another run's program.
#include <QApplication>
#include <cstdlib>

#include <gtest/gtest.h>

#include "kwxlib/ui/testbasis/layout.h"

int main(int argc, char** argv) {
  kwxui::test::BildschirmEinrichten();
  kwxui::test::EigeneLaufzeit("zv_fenster_rt");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("calc_fenster_tests"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
