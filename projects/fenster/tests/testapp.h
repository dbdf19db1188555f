// The one QApplication of the window tests, on the offscreen screen of
// 1280×1024 the layout checks assume.
#pragma once

#include <QApplication>

#include "kwxlib/ui/testbasis/layout.h"

inline void SorgeFuerApp() {
  static int argc = 1;
  static char name[] = "projects_fenster_tests";
  static char* argv[] = {name, nullptr};
  if (!qApp) {
    kwxui::test::BildschirmEinrichten();
    new QApplication(argc, argv);
  }
}
