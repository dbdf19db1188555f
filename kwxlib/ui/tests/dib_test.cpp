#include "kwxlib/ui/dib.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "kwxlib/core/messages.h"

namespace {

void put16(std::string& s, std::size_t at, unsigned v) {
  s[at] = char(v & 0xFF);
  s[at + 1] = char((v >> 8) & 0xFF);
}
void put32(std::string& s, std::size_t at, unsigned v) {
  for (int i = 0; i < 4; ++i) s[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A 3 x 2 bitmap with 8 bits per pixel and a colour table of two entries:
// 14 + 40 + 8 bytes of headers, two rows of 4 bytes.
std::string smallBmp() {
  std::string s(14 + 40 + 8 + 8, '\0');
  s[0] = 'B';
  s[1] = 'M';
  put32(s, 2, unsigned(s.size()));
  put32(s, 10, 62);
  put32(s, 14, 40);
  put32(s, 18, 3);
  put32(s, 22, 2);
  put16(s, 26, 1);
  put16(s, 28, 8);
  put32(s, 46, 2);             // colours used
  put32(s, 54, 0x00FF0000);    // red
  put32(s, 58, 0x000000FF);    // blue
  s[62] = 0, s[63] = 1, s[64] = 0;  // bottom row: red blue red
  s[66] = 1, s[67] = 1, s[68] = 1;  // top row: blue
  return s;
}

class UiDibTest : public ::testing::Test {
 protected:
  void SetUp() override { kwx::setMessages(&messages); }
  void TearDown() override { kwx::setMessages(nullptr); }
  std::string lastMessage() const {
    return messages.requests().empty() ? std::string() : messages.requests().back().text;
  }
  kwx::HeadlessMessages messages;
};

TEST_F(UiDibTest, ReadsAndWritesTheFileLayout) {
  CDib dib;
  std::string file = smallBmp();
  ASSERT_TRUE(dib.LeseBytes(file));
  EXPECT_EQ(dib.Breite(), 3);
  EXPECT_EQ(dib.Hoehe(), 2);
  EXPECT_EQ(dib.Farbanzahl(), 2);
  EXPECT_EQ(dib.Bildgroesse(), 8u);  // computed: rows padded to 32 bits
  EXPECT_EQ(dib.Palette(), (std::vector<std::uint32_t>{0xFF0000, 0x0000FF}));
  QImage image = dib.Bild();
  EXPECT_EQ(image.pixel(0, 1), qRgb(255, 0, 0));  // rows are stored bottom up
  EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
  // Written back: the same bytes, except the image size the header now holds.
  std::string written = dib.Speichern();
  std::string expected = file;
  put32(expected, 34, 8);
  EXPECT_EQ(written, expected);
  EXPECT_TRUE(messages.requests().empty());
}

TEST_F(UiDibTest, DamagedFilesAreRefusedWithTheirMessage) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  std::string wrongType = smallBmp();
  wrongType[0] = 'X';
  std::string truncated = smallBmp();
  truncated.resize(truncated.size() - 3);  // the last row is cut
  std::string offsetPastEnd = smallBmp();
  put32(offsetPastEnd, 10, 5000);
  std::string offsetIntoHeader = smallBmp();
  put32(offsetIntoHeader, 10, 30);
  std::string offsetCutsTable = smallBmp();
  put32(offsetCutsTable, 10, 58);  // the colour table would run into the bits
  std::string headerTooLong = smallBmp();
  put32(headerTooLong, 14, 4000);
  std::string tooManyColours = smallBmp();
  put32(tooManyColours, 46, 70000);
  std::string hugeWidth = smallBmp();
  put32(hugeWidth, 18, 0x7FFFFFFF);
  std::string imageSizeTooBig = smallBmp();
  put32(imageSizeTooBig, 34, 100);
  const Case cases[] = {
      {"shorter than the file header", "BM12", "read error 1"},
      {"another type", wrongType, "Invalid bitmap file"},
      {"truncated pixel rows", truncated, "Invalid bitmap file"},
      {"offset past the end", offsetPastEnd, "Invalid bitmap file"},
      {"offset inside the headers", offsetIntoHeader, "Invalid bitmap file"},
      {"offset cutting the colour table", offsetCutsTable, "Invalid bitmap file"},
      {"header length past the offset", headerTooLong, "Invalid bitmap file"},
      {"colour count past the table", tooManyColours, "Invalid bitmap file"},
      {"rows far larger than the file", hugeWidth, "Invalid bitmap file"},
      {"image size larger than the file", imageSizeTooBig, "Invalid bitmap file"},
  };
  for (const Case& c : cases) {
    messages.clear();
    CDib dib;
    EXPECT_FALSE(dib.LeseBytes(c.bytes)) << c.name;
    EXPECT_TRUE(dib.IstLeer()) << c.name;
    EXPECT_EQ(lastMessage(), c.message) << c.name;
  }
}

TEST_F(UiDibTest, RunLengthCodingRoundTrips) {
  for (int bits : {4, 8}) {
    CDib dib(7, 3, bits);
    const std::size_t stride = bits == 8 ? 8 : 4;
    dib.Bits().assign(3 * stride, 0);
    auto& b = dib.Bits();
    if (bits == 8) {
      for (int x = 0; x < 7; ++x) {
        b[x] = std::uint8_t(x < 4 ? 3 : 9);
        b[stride + x] = std::uint8_t(x);
        b[2 * stride + x] = 5;
      }
    } else {
      b = {0x33, 0x39, 0x99, 0x90, 0x01, 0x23, 0x45, 0x60, 0x55, 0x55, 0x55, 0x50};
    }
    const std::vector<std::uint8_t> vorher = b;
    const QImage bild = dib.Bild();
    ASSERT_TRUE(dib.Komprimieren(true)) << bits;
    EXPECT_EQ(dib.Kompression(), bits == 8 ? 1 : 2);
    EXPECT_EQ(dib.Bild(), bild) << bits;  // drawn the same from the coded rows
    // Written and read back, the coded bitmap keeps its size.
    CDib back;
    ASSERT_TRUE(back.LeseBytes(dib.Speichern()));
    EXPECT_EQ(back.Bildgroesse(), dib.Bildgroesse());
    ASSERT_TRUE(dib.Komprimieren(false)) << bits;
    EXPECT_EQ(dib.Bits(), vorher) << bits;
  }
  CDib farbig(2, 2, 24);
  EXPECT_FALSE(farbig.Komprimieren(true));
  CDib ohneBits(4, 4, 8);
  EXPECT_FALSE(ohneBits.Komprimieren(true));
  EXPECT_EQ(lastMessage(), "Unable to compress this DIB");
}

TEST_F(UiDibTest, FilesRoundTripAndA24BitBitmapHasNoColourTable) {
  CDib dib(5, 3, 24);
  EXPECT_EQ(dib.Farbanzahl(), 0);
  EXPECT_TRUE(dib.PaletteErzeugen());
  dib.Bits().assign(3 * 16, 0x80);  // rows of 15 bytes padded to 16
  std::string path = testing::TempDir() + "/kwx_dib_test_" + std::to_string(::getpid()) + ".bmp";
  ASSERT_TRUE(dib.SchreibeDatei(path));
  CDib back;
  ASSERT_TRUE(back.LeseDatei(path));
  EXPECT_EQ(back.Breite(), 5);
  EXPECT_EQ(back.Bildgroesse(), 48u);
  EXPECT_EQ(back.Bild().pixel(4, 2), qRgb(0x80, 0x80, 0x80));
  EXPECT_FALSE(back.LeseDatei(path + ".missing"));
  EXPECT_EQ(lastMessage(), "read error 1");
  std::remove(path.c_str());
}

}  // namespace

namespace {

// A bitmap made by size gets its bits only when a section is made; the
// device bitmap is the picture in the 32-bit format; a palette comes from
// a device of up to 8 bits and goes into an indexed image; a bitmap
// without pixels cannot be coded.
TEST_F(UiDibTest, SectionBitmapPaletteUndLeereKompression) {
  CDib dib(4, 2, 8);
  EXPECT_TRUE(dib.ErzeugeBitmap().isNull());  // no bits yet
  const QImage section = dib.ErzeugeSection();
  ASSERT_FALSE(section.isNull());
  EXPECT_EQ(section.size(), QSize(4, 2));
  EXPECT_EQ(dib.Bildgroesse(), 8u);               // two rows of four bytes
  EXPECT_TRUE(dib.ErzeugeSection().isNull());     // only once
  EXPECT_EQ(dib.ErzeugeBitmap().format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_FALSE(dib.PaletteErzeugen(section));     // it has a colour table

  CDib farbig(2, 2, 24);
  QImage vier(2, 2, QImage::Format_Indexed8);
  vier.setColorCount(16);
  QImage geraet(1, 1, QImage::Format_Mono);       // a device of 1 bit
  ASSERT_TRUE(farbig.PaletteErzeugen(geraet));
  ASSERT_EQ(farbig.Palette().size(), 2u);
  EXPECT_EQ(farbig.Palette()[1], 0xFFFFFFu);
  EXPECT_TRUE(farbig.PaletteSetzen(vier, true));  // the image keeps its other entries
  EXPECT_EQ(vier.colorCount(), 16);
  EXPECT_EQ(vier.color(1), qRgb(255, 255, 255));
  CDib ohne(2, 2, 24);
  EXPECT_FALSE(ohne.PaletteSetzen(vier, false));  // no palette

  CDib leer(0, 3, 8);
  EXPECT_FALSE(leer.Komprimieren(true));
  EXPECT_EQ(lastMessage(), "Driver can't do compression");
}

}  // namespace
