// A drawing surface in millimetres, for the objects that the program draws
// itself (sketches, diagrams, footers). The report engine hands one to the
// object callback and to drawing variables; what is drawn on it goes into
// the page like the form's own objects and reaches every output (printer,
// preview, PDF, RTF and HTML pictures). The interface has no toolkit types,
// so model code can draw without linking the toolkit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv::report {

// Page coordinates: millimetres from the top left corner of the page.
struct PointMm {
  double x = 0;
  double y = 0;
};

struct RectMm {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
};

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Color&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom, Baseline };

struct FontSpec {
  std::string family = "Arial";  // missing families fall back to a similar sans font
  double sizePt = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Pen width 0 draws the thinnest line the output can show.
  virtual void setPen(Color color, double widthMm) = 0;
  virtual void setNoPen() = 0;
  virtual void setBrush(Color color) = 0;
  virtual void setNoBrush() = 0;
  virtual void setFont(const FontSpec& font) = 0;

  virtual void drawLine(PointMm from, PointMm to) = 0;
  virtual void drawRect(const RectMm& rect) = 0;
  virtual void drawEllipse(const RectMm& rect) = 0;
  virtual void drawPolyline(const std::vector<PointMm>& points) = 0;
  virtual void drawPolygon(const std::vector<PointMm>& points) = 0;
  // One line of text (UTF-8) placed by its anchor point and alignment.
  virtual void drawText(PointMm anchor, std::string_view text, HAlign h = HAlign::Left,
                        VAlign v = VAlign::Baseline) = 0;
  // A picture file (PNG, JPEG, BMP) scaled into the rectangle, aspect kept.
  virtual void drawImageFile(const RectMm& rect, const std::string& path) = 0;

  // Measures with the current font, in millimetres.
  virtual double textWidth(std::string_view text) = 0;
  virtual double lineHeight() = 0;

  // Pen, brush and font are kept and restored in pairs.
  virtual void save() = 0;
  virtual void restore() = 0;
};

}  // namespace zv::report
