// A private database folder per test: empty, or a copy of the default
// database the build wrote from data/. Engine error boxes are recorded.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "calc/tables/datenbank.h"
#include "kwxlib/core/messages.h"

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (std::filesystem::temp_directory_path() / "zv_tables_XXXXXX").string();
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    ordner = muster;
    kwx::setMessages(&meldungen);
  }
  void TearDown() override {
    kwx::setMessages(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
  }
  void KopiereStandardDatenbank() {
    for (const auto& e : std::filesystem::directory_iterator(ZV_BINARY_ROOT "/data/db"))
      std::filesystem::copy_file(e.path(), ordner + "/" + e.path().filename().string());
  }
  // Name -> size of every file of the folder.
  std::map<std::string, std::uintmax_t> Dateien() const {
    std::map<std::string, std::uintmax_t> d;
    for (const auto& e : std::filesystem::directory_iterator(ordner))
      d[e.path().filename().string()] = e.file_size();
    return d;
  }
  std::string ordner;
  kwx::HeadlessMessages meldungen;
};
