// The kill loop itself: a save that writes two files one after the other
// is caught half done; one atomic save never is; files outside the folder
// are not counted; a program of its own is cut at every point too.
#include <stdlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/system/files.h"
#include "tools/absturz/absturz.h"

namespace {

class Absturz : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (std::filesystem::temp_directory_path() / "absturzXXXXXX").string();
    tmp = ::mkdtemp(t.data());
    ordner = tmp + "/daten";
    std::filesystem::create_directories(ordner);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(tmp, ec);
  }
  std::string Lies(const std::string& name) const { return zv::sys::readFile(ordner + "/" + name).value_or("-"); }
  // The old state: both files "alt".
  void Alt() {
    ASSERT_TRUE(zv::sys::writeFileAtomic(ordner + "/a", "alt"));
    ASSERT_TRUE(zv::sys::writeFileAtomic(ordner + "/b", "alt"));
  }
  absturz::Befund Paar() const {
    const std::string a = Lies("a"), b = Lies("b");
    if (a == "alt" && b == "alt") return {absturz::Stand::Alt, {}};
    if (a == "neu" && b == "neu") return {absturz::Stand::Neu, {}};
    return {absturz::Stand::Kaputt, "a=" + a + " b=" + b};
  }
  std::string tmp, ordner;
};

// Written straight into each file: open (truncates), write, for both.
void SchreibeDirekt(const std::string& pfad, const std::string& text) {
  const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fd);
}

TEST_F(Absturz, ZweiDateienNacheinanderWerdenHalbErwischt) {
  const auto e = absturz::JederPunkt(absturz::Lauf{
      .ordner = ordner,
      .vorbereiten = [&] { Alt(); },
      .kindStart = {},
      .speichern =
          [&] {
            SchreibeDirekt(ordner + "/a", "neu");
            SchreibeDirekt(ordner + "/b", "neu");
          },
      .pruefen = [&] { return Paar(); }});
  // open a, write a, open b, write b: after the first three the pair is mixed.
  EXPECT_EQ(e.punkte, 4) << e.Zusammenfassung();
  EXPECT_EQ(e.alt, 1);
  EXPECT_EQ(e.kaputt, 3);
  EXPECT_TRUE(e.vollendet);
}

TEST_F(Absturz, EinAtomaresSpeichernNie) {
  // Both values in one file, saved atomically; a file outside the folder is
  // written on the way and counts for nothing.
  auto paar = [&] {
    const std::string s = Lies("paar");
    if (s == "alt alt") return absturz::Befund{absturz::Stand::Alt, {}};
    if (s == "neu neu") return absturz::Befund{absturz::Stand::Neu, {}};
    return absturz::Befund{absturz::Stand::Kaputt, s};
  };
  const auto e = absturz::JederPunkt(absturz::Lauf{
      .ordner = ordner,
      .vorbereiten = [&] { ASSERT_TRUE(zv::sys::writeFileAtomic(ordner + "/paar", "alt alt")); },
      .kindStart = {},
      .speichern =
          [&] {
            SchreibeDirekt(tmp + "/draussen", "egal");
            if (zv_absturz_zaehler() != 0) ::_exit(3);
            zv::sys::writeFileAtomic(ordner + "/paar", "neu neu");
          },
      .pruefen = paar});
  EXPECT_EQ(e.kaputt, 0) << e.Zusammenfassung();
  EXPECT_GT(e.punkte, 2);
  EXPECT_EQ(e.alt + e.neu, e.punkte);
  EXPECT_TRUE(e.vollendet);
}

TEST_F(Absturz, EinProgrammMitVorgeladenerBibliothek) {
  int letzterStatus = -2;
  const auto e = absturz::JederPunkt(absturz::ProgrammLauf{
      .argv = {"/bin/sh", "-c", "echo neu > a; echo neu > b"},
      .umgebung = {},
      .ordner = ordner,
      .arbeitsordner = ordner,
      .vorbereiten = [&] { Alt(); },
      .pruefen =
          [&](int status) {
            letzterStatus = status;
            // The shell adds a line end.
            const std::string a = Lies("a"), b = Lies("b");
            const bool an = a == "neu\n", bn = b == "neu\n";
            if (a == "alt" && b == "alt") return absturz::Befund{absturz::Stand::Alt, {}};
            if (an && bn) return absturz::Befund{absturz::Stand::Neu, {}};
            return absturz::Befund{absturz::Stand::Kaputt, "a=" + a + " b=" + b};
          },
      .hoechstens = 50,
      .kindSekunden = 20});
  // Relative names in the program's working folder count as well.
  EXPECT_EQ(e.punkte, 4) << e.Zusammenfassung();
  EXPECT_EQ(e.kaputt, 3);
  EXPECT_EQ(letzterStatus, 0);
}

}  // namespace
