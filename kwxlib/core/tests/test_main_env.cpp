// Test environment of the library: the locale of the environment and the
// library's string-table texts.
#include <gtest/gtest.h>

#include <clocale>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/strings.h"

namespace {

class KwxUmgebung : public ::testing::Environment {
 public:
  void SetUp() override {
    // Take the locale from the environment, as the Qt programs do, so that
    // a run under LC_ALL=de_DE.UTF-8 shows what a German desktop would.
    std::setlocale(LC_ALL, "");
    kwxRegisterStrings();
  }
};

const auto* const umgebung = ::testing::AddGlobalTestEnvironment(new KwxUmgebung);

}  // namespace
