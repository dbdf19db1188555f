// The page tests run on the offscreen platform with a private runtime
// folder, so they need no display.
#include <QApplication>
#include <cstdlib>

#include <gtest/gtest.h>

#include "kwxlib/ui/testbasis/layout.h"

int main(int argc, char** argv) {
  kwxui::test::BildschirmEinrichten();  // offscreen, 1280×1024
  kwxui::test::EigeneLaufzeit("zv_dlg_rt");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
