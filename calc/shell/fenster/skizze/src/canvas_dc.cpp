/*
 * Draws sketch primitives on a report canvas, inside a rectangle placed on the page in
 * millimetres. Callers pass coordinates, pen widths and text heights in device units; each call
 * divides them by kProMm, and positions are also shifted by m_X and m_Y. Pen, brush and font are
 * state of the canvas, so each drawing call sets what it needs first.
 */
#include "calc/shell/fenster/skizze/canvas_dc.h"

#include <algorithm>

#include "platform/report/canvas.h"

namespace zv::skizze {

namespace {
constexpr double kProMm = 100.0;  // device units per millimetre
zv::report::Color C(Farbe f) { return {f.r, f.g, f.b, 255}; }
}  // namespace

// The origin stays in millimetres while the size is kept in whole device units, with fractions cut
// off: 12.345 mm becomes 1234.
CCanvasDC::CCanvasDC(zv::report::Canvas& c, double xMm, double yMm, double wMm, double hMm)
    : m_C(c), m_X(xMm), m_Y(yMm), m_B(static_cast<int>(wMm * kProMm)), m_H(static_cast<int>(hMm * kProMm)) {}

void CCanvasDC::GLinienzug(const std::vector<GPunkt>& p, const Stift& s, double breite) {
  std::vector<zv::report::PointMm> mm;
  for (const GPunkt& q : p) mm.push_back({m_X + q.x / kProMm, m_Y + q.y / kProMm});
  m_C.setPen(C(s.farbe), breite / kProMm);
  m_C.drawPolyline(mm);
}

void CCanvasDC::GVieleck(const std::vector<GPunkt>& p, const Pinsel& b, const Stift& s, double breite) {
  std::vector<zv::report::PointMm> mm;
  for (const GPunkt& q : p) mm.push_back({m_X + q.x / kProMm, m_Y + q.y / kProMm});
  if (b.art == Pinsel::Voll) m_C.setBrush(C(b.farbe));
  else m_C.setNoBrush();
  // Without a pen the fill gets no edge of its own; the outline is a separate pass.
  m_C.setNoPen();
  if (b.art == Pinsel::Voll) m_C.drawPolygon(mm);
  if (b.art == Pinsel::Muster) {
    // The hatch as lines 1.2 mm apart, clipped to the polygon.
    std::vector<std::pair<double, double>> v;
    // The points are already page millimetres, so the hatch lines come back in page coordinates
    // and need no further shift.
    for (const auto& q : mm) v.push_back({q.x, q.y});
    m_C.setPen(C(b.farbe), 0);
    for (const Strecke& l : SchraffurLinien(v, b.muster, 1.2)) m_C.drawLine({l.x1, l.y1}, {l.x2, l.y2});
  }
  if (!s.leer) {
    m_C.setPen(C(s.farbe), breite / kProMm);
    // The outline comes last to lie on top of the hatch, and without a brush, so that this second
    // polygon does not paint over it.
    m_C.setNoBrush();
    m_C.drawPolygon(mm);
  }
}

void CCanvasDC::GEllipse(double x, double y, double w, double h, const Pinsel& b, const Stift& s, double breite) {
  if (b.art == Pinsel::Voll) m_C.setBrush(C(b.farbe));
  else m_C.setNoBrush();
  if (s.leer) m_C.setNoPen();
  else m_C.setPen(C(s.farbe), breite / kProMm);
  m_C.drawEllipse({m_X + x / kProMm, m_Y + y / kProMm, w / kProMm, h / kProMm});
}

// A height of 353 units is 3.53 mm, about 10 pt; 30 units would give 0.85 pt and are raised to 1
// pt.
void CCanvasDC::Schrift(double hoehe, const zv::skizze::Schrift& f) {
  zv::report::FontSpec spec;
  // The page's fonts: "Courier" is "Courier New"; the check mark of
  // "Symbol" is written in "Arial", which has it.
  spec.family = f.name == "Courier" ? "Courier New" : (f.name == "Symbol" ? "Arial" : f.name);
  // Device units to points: 1 pt = 0.3528 mm.
  spec.sizePt = std::max(1.0, hoehe / kProMm / 0.3528);
  spec.bold = f.gewicht >= 700;
  m_C.setFont(spec);
}

void CCanvasDC::GText(double x, double y, const std::string& text, double hoehe, const zv::skizze::Schrift& f,
                      Farbe farbe) {
  Schrift(hoehe, f);
  m_C.setPen(C(farbe), 0);
  // The canvas writes level lines only: an upright text is written level
  // from its anchor.
  m_C.drawText({m_X + x / kProMm, m_Y + y / kProMm}, text, zv::report::HAlign::Left, zv::report::VAlign::Top);
}

double CCanvasDC::GTextBreite(const std::string& text, double hoehe, const zv::skizze::Schrift& f) {
  // Measuring needs the font selected first, and it stays selected on the canvas afterwards.
  Schrift(hoehe, f);
  return m_C.textWidth(text) * kProMm;
}

double CCanvasDC::GTextHoehe(double hoehe, const zv::skizze::Schrift& f) {
  Schrift(hoehe, f);
  return m_C.lineHeight() * kProMm;
}

void CCanvasDC::GRechteckFuellung(double x, double y, double w, double h, Farbe f) {
  m_C.setNoPen();
  m_C.setBrush(C(f));
  m_C.drawRect({m_X + x / kProMm, m_Y + y / kProMm, w / kProMm, h / kProMm});
}

}  // namespace zv::skizze
