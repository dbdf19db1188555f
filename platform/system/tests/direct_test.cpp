// Straight writes: a new file is private, a longer old content is cut off,
// and a symbolic link in the file's place is not followed.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/system/files.h"

using namespace zv::sys;

TEST(Files, DirectWriteTruncatesStaysPrivateAndRefusesALink) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zvtestXXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const std::string dir = tmpl;
  const std::string f = joinPath(dir, "ZvnTempCalc.$$$");
  ASSERT_TRUE(writeFileDirect(f, "eine lange erste Fassung"));
  ASSERT_TRUE(writeFileDirect(f, std::string("kurz\0", 5)));
  EXPECT_EQ(readFile(f).value(), std::string("kurz\0", 5));
  struct stat st;
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const std::string ziel = joinPath(dir, "fremd.txt"), link = joinPath(dir, "link");
  ASSERT_TRUE(writeFileDirect(ziel, "bleibt"));
  ASSERT_EQ(::symlink(ziel.c_str(), link.c_str()), 0);
  std::string fehler;
  EXPECT_FALSE(writeFileDirect(link, "x", &fehler));
  EXPECT_NE(fehler.find(link), std::string::npos);
  EXPECT_EQ(readFile(ziel).value(), "bleibt");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
