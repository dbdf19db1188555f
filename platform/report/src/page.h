// The laid-out pages of a run: what is drawn (prims) and, for the flowing
// exports (RTF, HTML), the texts, table rows and pictures in reading order.
#pragma once

#include <string>
#include <vector>

#include "platform/report/canvas.h"

namespace zv::report {

// Stands in a text for the page count, which is known only at the end.
inline constexpr char kPageCountMark[] = "\x1F#\x1F";

struct Prim {
  enum class Kind { Text, Line, Rect, Ellipse, Polyline, Polygon, Image };
  Kind kind = Kind::Text;
  std::vector<PointMm> points;
  RectMm rect;
  std::string text;  // text, or the image file
  FontSpec font;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Baseline;
  Color pen;
  double penMm = 0.2;
  bool hasPen = true;
  Color brush;
  bool hasBrush = false;
};

struct FlowCell {
  std::string text;
  double widthMm = 0;
  bool bold = false;
  HAlign align = HAlign::Left;
};

struct FlowItem {
  enum class Kind { Paragraph, Row, Picture };
  Kind kind = Kind::Paragraph;
  double x = 0, y = 0;
  std::string text;
  FontSpec font;
  HAlign align = HAlign::Left;
  std::vector<FlowCell> cells;
  RectMm rect;                   // pictures: the area to cut from the page
  size_t primBegin = 0, primEnd = 0;
};

struct Page {
  int number = 0;
  std::vector<Prim> prims;
  std::vector<FlowItem> flow;
};

}  // namespace zv::report
