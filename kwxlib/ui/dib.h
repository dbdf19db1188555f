// CDib: a device-independent bitmap as Windows ".bmp" files hold it. It reads
// and writes the file layout (14-byte file header, information header with
// colour table, pixel rows), makes the colour palette and draws the picture
// stretched into a rectangle. Every length and offset of a file is checked
// before it is used: a damaged bitmap is refused and never read past its end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QPaintDevice;
class QImage;

class CDib {
 public:
  // Raster operations the drawing knows (SRCCOPY and SRCAND).
  enum class Rop { Kopieren, Und };

  CDib();
  // An owned header for a bitmap of that size with a zeroed colour table and
  // no bits yet.
  CDib(int width, int height, int bitsPerPixel);
  ~CDib();
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;

  // Reads a bitmap file; true on success. On failure the bitmap is empty and
  // the message ("read error 1", "Invalid bitmap file" ...) was shown.
  bool LeseDatei(const std::string& path);
  // The same from bytes in memory (the storing form of Serialize).
  bool LeseBytes(std::string_view file);

  // The file layout of the bitmap; empty without header.
  std::string Speichern() const;
  // Writes the file layout atomically; "write error" on failure.
  bool SchreibeDatei(const std::string& path) const;

  // Takes a packed block (information header, colour table, bits). The block
  // is checked like a file; the ownership flag is kept for the caller.
  bool UebernehmeSpeicher(std::string_view packed, bool owned);

  // Reads an existing bitmap file for drawing ("Empty bitmap file" when it
  // cannot be read). The file is read, not mapped: the bitmap never depends
  // on the file staying as it was.
  bool DateiAbbilden(const std::string& path);
  // Creates the file anew with the bitmap's layout and keeps the bitmap.
  bool InDateiAbbilden(const std::string& path);

  void Leeren();

  bool IstLeer() const { return header_.empty(); }
  int Breite() const;
  int Hoehe() const;  // rows; a top-down bitmap gives its height as positive
  void GetGroesse(int& width, int& height) const;
  int BitsProPixel() const;
  int Kompression() const;
  int Farbanzahl() const { return colourCount_; }
  std::size_t Bildgroesse() const { return bits_.size(); }
  // Colour table entries as 0x00RRGGBB.
  std::vector<std::uint32_t> Farbtabelle() const;
  // Sets colour table entry i (0x00RRGGBB); false for a bad index.
  bool SetzeFarbe(int index, std::uint32_t rgb);
  std::vector<std::uint8_t>& Bits() { return bits_; }

  // The palette as 0x00RRGGBB entries made from the colour table; nothing
  // without a colour table. An older palette is replaced.
  void PaletteAusTabelle();
  // Only for bitmaps without colour table: there is no system palette on
  // this system, so the palette stays empty; false when there is a table.
  bool PaletteErzeugen();
  // The same for a drawing device: the device's palette entries (2 to 256
  // for a device of 1 to 8 bits per pixel; none for a true-colour device,
  // which needs no palette). False when the bitmap has a colour table.
  bool PaletteErzeugen(const QPaintDevice& geraet);
  // Gives an indexed image the palette as its colour table (the palette is
  // then in use for drawing there); `hintergrund` keeps the image's own
  // entries where the palette has none. False without palette.
  bool PaletteSetzen(QImage& ziel, bool hintergrund) const;
  const std::vector<std::uint32_t>& Palette() const { return palette_; }

  // A bitmap with a header and no bits yet gets its bits (all 0), so that
  // it can be drawn into; the image of them. A null image when there is no
  // header or the bits exist already.
  QImage ErzeugeSection();
  // The picture in the drawing device's own format (32 bits, premultiplied
  // alpha), from the bits; a null image without bits.
  QImage ErzeugeBitmap() const;

  void SetRop(Rop rop) { rop_ = rop; }
  // Stretches the whole bitmap into the rectangle; false without header.
  bool Ausgeben(QPainter& painter, int x, int y, int width, int height) const;
  // Only for 4- and 8-bit bitmaps: run-length codes the rows (BI_RLE4,
  // BI_RLE8) or unpacks them again. "Unable to compress this DIB" when the
  // bitmap cannot be coded so (it is top-down, or its coding is damaged);
  // "Driver can't do compression" when it has no pixels, so that coding
  // gives no size.
  bool Komprimieren(bool komprimieren);

  // The picture as an image (null image without header or for a layout the
  // drawing does not know).
  QImage Bild() const;

  // Message of the last failure, empty after success.
  const std::string& Fehler() const { return fehler_; }

 private:
  bool uebernimm(std::string_view info, std::string_view bits);
  bool fehlschlag(const char* message);

  std::vector<std::uint8_t> header_;  // information header and colour table
  std::vector<std::uint8_t> bits_;
  int colourCount_ = 0;
  std::vector<std::uint32_t> palette_;
  Rop rop_ = Rop::Kopieren;
  bool owned_ = true;
  std::string fehler_;
};
