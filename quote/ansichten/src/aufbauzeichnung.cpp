/*
 * Draws a sketch of a house wall with the chosen installation beside it, plus a list of the parts
 * in the quotation's first section. Zeichne holds the whole drawing and works in abstract units,
 * while two Zeichner classes turn these into painter pixels or millimetres on the report canvas.
 * BerechneLage first fixes where the pipe and its casing stand; Zeichne then builds upwards from
 * the foot, each piece starting where the last one ended. The public functions choose the output
 * and the target rectangle.
 */
#include "quote/ansichten/aufbauzeichnung.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdint>

#include "platform/report/canvas.h"
#include "platform/text/cformat.h"
#include "quote/ansichten/ansichttexte.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebkopfdaten.h"

namespace qansicht {

namespace {
// Drawing units, which both outputs scale to their target. The pen width also serves as a
// distance, so that parts beside a wall line start next to it and not on it.
constexpr int kStiftBreite = 4;
constexpr int kRohrBreite = 20;
constexpr int kSchachtBreite = 40;
constexpr int kWandX = 300;
constexpr int kVersatzY = 513;

// Drawing in the 1250-unit space with y up onto an output: the screen's
// painter or the canvas of the printed sketch. The drawing itself is the
// same for both, so the paper shows what the sketch view shows.
class Zeichner {
 public:
  virtual ~Zeichner() = default;
  virtual void Stift(const QColor& farbe) = 0;
  virtual void Linie(double x1, double y1, double x2, double y2) = 0;
  // A text that hangs below its point, `hoehe` units high; `breite` is the
  // width of one character the drawing was laid out for.
  virtual void Text(double x, double y, const std::string& text, int hoehe, int breite) = 0;
  // Joins the points in order and leaves the figure open; to close it, the first point is repeated
  // at the end. Fewer than two points draw nothing.
  void Zug(std::initializer_list<std::pair<double, double>> punkte) {
    const std::pair<double, double>* vorher = nullptr;
    for (const auto& q : punkte) {
      if (vorher) Linie(vorher->first, vorher->second, q.first, q.second);
      vorher = &q;
    }
  }
};

// Keeps a reference to the painter, which must outlive this object, and changes its pen and font
// without restoring them.
class MalerZeichner final : public Zeichner {
 public:
  MalerZeichner(QPainter& p, const QRectF& ziel) : p_(p), ziel_(ziel) {}
  // Turns y over, since the drawing counts upwards and the painter downwards. In a 500 by 500
  // target at the origin, (300, 350) lands at x 120 and y 500 - 140 = 360.
  QPointF Punkt(double x, double y) const {
    return {ziel_.left() + x * ziel_.width() / kAufbauRaum, ziel_.bottom() - y * ziel_.height() / kAufbauRaum};
  }
  void Stift(const QColor& farbe) override {
    QPen pen(farbe);
    // Never thinner than one pixel: a target 250 wide would give 4 * 250 / 1250 = 0.8 and gets
    // 1.0.
    pen.setWidthF(std::max(1.0, kStiftBreite * ziel_.width() / kAufbauRaum));
    p_.setPen(pen);
  }
  void Linie(double x1, double y1, double x2, double y2) override { p_.drawLine(Punkt(x1, y1), Punkt(x2, y2)); }
  void Text(double x, double y, const std::string& text, int hoehe, int breite) override {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, int(hoehe * ziel_.height() / kAufbauRaum)));
    // A character is taken to be half as wide as it is high at the normal stretch of 100. Height
    // 75 with width 12 gives 32, height 40 with width 10 gives 50. The clamp keeps to the range
    // QFont accepts.
    f.setStretch(std::clamp(int(100.0 * breite * 2.0 / hoehe), 1, 4000));
    p_.setFont(f);
    // Text leaves the pen black, so lines drawn after it in another colour need a new Stift call.
    p_.setPen(Qt::black);
    const QPointF o = Punkt(x, y);
    p_.drawText(QRectF(o.x(), o.y(), ziel_.width() * 2, f.pixelSize() * 1.5), Qt::AlignLeft | Qt::AlignTop,
                QString::fromStdString(text));
  }

 private:
  QPainter& p_;
  QRectF ziel_;
};

class PapierZeichner final : public Zeichner {
 public:
  PapierZeichner(zv::report::Canvas& c, const zv::report::RectMm& ziel) : c_(c), ziel_(ziel) {}
  // The same mapping as for the painter, but in millimetres.
  zv::report::PointMm Punkt(double x, double y) const {
    return {ziel_.x + x * ziel_.w / kAufbauRaum, ziel_.bottom() - y * ziel_.h / kAufbauRaum};
  }
  void Stift(const QColor& farbe) override {
    c_.setPen({std::uint8_t(farbe.red()), std::uint8_t(farbe.green()), std::uint8_t(farbe.blue()), 255},
              kStiftBreite * ziel_.w / kAufbauRaum);
  }
  void Linie(double x1, double y1, double x2, double y2) override { c_.drawLine(Punkt(x1, y1), Punkt(x2, y2)); }
  void Text(double x, double y, const std::string& text, int hoehe, int) override {
    // The canvas has no condensed fonts: a text that would run past the
    // drawing's right edge is set smaller instead.
    zv::report::FontSpec f;
    // Converts millimetres to points, one point being 25.4 / 72 = 0.3528 mm. In a target 125 mm
    // high, a text of 75 units is 7.5 mm, about 21 points.
    f.sizePt = hoehe * ziel_.h / kAufbauRaum / 0.3528;
    c_.setFont(f);
    const zv::report::PointMm o = Punkt(x, y);
    const double platz = ziel_.right() - o.x;
    const double breite = c_.textWidth(text);
    if (breite > platz && breite > 0) {
      // Shrinks in proportion: with 60 mm of room for a text 80 mm wide, the size is multiplied by
      // 0.75.
      f.sizePt *= platz / breite;
      c_.setFont(f);
    }
    c_.setPen({0, 0, 0, 255}, 0);
    c_.drawText(o, text, zv::report::HAlign::Left, zv::report::VAlign::Top);
  }

 private:
  zv::report::Canvas& c_;
  zv::report::RectMm ziel_;
};

const QColor kGrau(128, 128, 128);

// Element A (55 high, stub 10 wide) and B (stub 33 wide) from y upwards.
void ElementMitStutzen(Zeichner& z, int x, int y, int stutzen) {
  // The left side carries the stub, 15 high and starting 20 above the base; the right side is one
  // straight line. Top and bottom stay open, so elements can be stacked every 55 units.
  z.Zug({{double(x), double(y)}, {double(x), y + 20.0}, {double(x - stutzen), y + 20.0},
         {double(x - stutzen), y + 35.0}, {double(x), y + 35.0}, {double(x), y + 55.0}});
  z.Linie(x + kRohrBreite, y, x + kRohrBreite, y + 55);
}
}  // namespace

// The casing is placed so that the pipe stands in its middle: 10 - 20 - 2 puts SchachtX 12 left of
// StartX. Inside, the pipe spans 240 to 260 and the casing 228 to 272, leaving 12 on both sides.
// SchachtX is set only with a casing, and Zeichne uses it only then.
AufbauLage BerechneLage(const CAufbau& a) {
  AufbauLage l;
  l.StartY = a.Boden ? 10 : 30;
  if (a.Schacht) {
    l.StartX = a.Innen ? 240 : 325;
    l.SchachtX = kRohrBreite / 2 - kSchachtBreite / 2 - kStiftBreite / 2 + l.StartX;
  } else {
    l.StartX = a.Innen ? 240 : 315;
  }
  return l;
}

// Lists the first section only and leaves out articles with quantity zero. No sections give an
// empty list; that test must precede front().
std::vector<std::string> Bauteilzeilen(CQEBDoc& doc) {
  std::vector<std::string> zeilen;
  if (doc.Abschnitte.empty()) return zeilen;
  for (auto& z : doc.Abschnitte.front()->ArtikelListe) {
    if (z->Anzahl.Wert == 0.0) continue;
    std::string anzahl;
    z->Anzahl.GetWertText(anzahl);
    zeilen.push_back(zv::text::format("%sx  %s", anzahl.c_str(), z->Bezeich1.Text.c_str()));
  }
  return zeilen;
}

namespace {

// x is the pipe's left edge and y the height reached so far; both move on with each piece, so the
// order of the blocks matters. A colour set with Stift holds until the next one.
void Zeichne(Zeichner& z, const CAufbau& a, CQEBDoc& doc) {
  const AufbauLage l = BerechneLage(a);
  const int sx = l.SchachtX;
  int x = l.StartX, y = l.StartY;

  // The house: outer wall, floor, ground, roof.
  z.Stift(Qt::black);
  z.Zug({{kWandX, 0}, {kWandX, 700}, {100, 700}});
  z.Linie(kWandX, 350, 100, 350);
  z.Linie(100, 6, kWandX, 6);
  z.Stift(QColor(0, 255, 0));
  z.Linie(kWandX + kStiftBreite, 6, 400, 6);
  z.Stift(QColor(255, 0, 0));
  z.Linie(kWandX + 10, 690, 100, 950);

  // The outer casing.
  if (a.Schacht) {
    // With Verschleiss the casing is one outline that shifts 20 to the right between y 513 and
    // 598, following the pipe. Otherwise it consists of two straight sides, the second drawn
    // together with the top.
    if (a.Verschleiss)
      z.Zug({{double(sx), 10}, {double(sx), kVersatzY}, {sx + 20.0, 598}, {sx + 20.0, 1010}, {sx + 60.0, 1010},
             {sx + 60.0, 598}, {sx + 40.0, kVersatzY}, {sx + 40.0, double(l.StartY)}});
    else
      z.Zug({{double(sx), 10}, {double(sx), 1010}});
    if (!a.Verschleiss)
      z.Zug({{double(sx + kStiftBreite), 1010}, {sx + kStiftBreite + 40.0, 1010}, {sx + kStiftBreite + 40.0, 10}});
  }

  // The foot: a box, or a wall console.
  z.Stift(kGrau);
  if (a.Boden) {
    z.Zug({{x + 2.0, double(y)}, {x + 18.0, double(y)}, {x + 18.0, y + 15.0}, {x + 2.0, y + 15.0}, {x + 2.0, double(y)}});
  } else {
    // The edge the console is fixed to. Inside, it reaches 34 to the left of that edge, outside 34
    // to the right. Without a casing this gives 266 to 300 inside, below a pipe at 240 + 20 = 260
    // or less, and 304 to 338 outside, below a pipe from 315 to 335.
    const int kante = a.Schacht ? (a.Innen ? sx + kSchachtBreite : sx) : kWandX;
    if (a.Innen)
      z.Zug({{double(kante), y + 15.0}, {kante - 34.0, y + 15.0}, {double(kante), double(y)}});
    else
      z.Zug({{double(kante + kStiftBreite), y + 15.0}, {kante + kStiftBreite + 34.0, y + 15.0},
             {double(kante + kStiftBreite), double(y)}});
  }
  // Both kinds of foot are 15 high, so the pipe starts at 25 on the floor or 45 on a console.
  y += 15;

  // The bottom elements.
  if (a.Eintritt == 0) {
    ElementMitStutzen(z, x, y, 10);
    y += 55;
    ElementMitStutzen(z, x, y, 33);
    y += 55;
  } else if (a.Eintritt == 1) {
    z.Zug({{x - 33.0, double(y)}, {x - 33.0, y + 20.0}, {double(x), y + 20.0}, {double(x), y + 40.0}});
    z.Linie(x - 33, y, x + kRohrBreite, y);
    z.Linie(x + kRohrBreite, y, x + kRohrBreite, y + 40);
    y += 40;
    ElementMitStutzen(z, x, y, 10);
    y += 55;
  }

  // The run, offset at y 513 when asked, up to y 1025.
  z.Linie(x, y, x, kVersatzY);
  z.Linie(x + kRohrBreite, y, x + kRohrBreite, kVersatzY);
  y = kVersatzY;
  // The shift of 20 stays in x, so everything above follows it.
  if (a.Verschleiss) {
    z.Linie(x, kVersatzY, x + 20, 593);
    z.Linie(x + 20, kVersatzY, x + 40, 593);
    x += 20;
    y = 593;
  }
  // The extra element sits at a fixed 700 to 755, above the offset's end at 593. The last stretch
  // of pipe then starts at 755 instead of 513 or 593.
  if (a.Zweitpruefung) {
    z.Linie(x, y, x, 700);
    z.Linie(x + kRohrBreite, y, x + kRohrBreite, 700);
    ElementMitStutzen(z, x, 700, 10);
    y = 755;
  }
  z.Linie(x, y, x, 1025);
  z.Linie(x + kRohrBreite, y, x + kRohrBreite, 1025);
  z.Linie(x, 1025, x + kRohrBreite, 1025);
  y = 1025;

  // The mouth.
  z.Zug({{double(x), 1025}, {x + 5.0, 1035}, {x + 15.0, 1035}, {x + 20.0, 1025}, {double(x), 1025}});

  // Wall ties.
  z.Stift(Qt::black);
  // The ties must meet the pipe or casing where it stands at that height, so the upper one allows
  // for the 20 units of the offset. Outside without a casing, the lower tie runs from 304 to 335,
  // the pipe's right edge, and the upper one to 355 after an offset.
  if (a.Schacht) {
    z.Linie(sx + kStiftBreite, 185, sx + kStiftBreite + 36, 185);
    const int dx = a.Verschleiss ? 20 : 0;
    z.Linie(sx + kStiftBreite + dx, 600, sx + kStiftBreite + dx + 36, 600);
  } else if (a.Innen) {
    z.Linie(l.StartX, 185, kWandX, 185);
    z.Linie(l.StartX + (a.Verschleiss ? 20 : 0), 585, kWandX, 585);
  } else {
    z.Linie(kWandX + kStiftBreite, 185, kWandX + kStiftBreite + 31, 185);
    z.Linie(kWandX + kStiftBreite, 585, kWandX + kStiftBreite + 31 + (a.Verschleiss ? 20 : 0), 585);
  }

  // Headings and the parts of the first section.
  z.Text(500, 1200, Text(IDS_AUFBAUSKIZZE), 75, 12);
  z.Text(500, 1095, Text(IDS_BAUTEILE), 75, 12);
  // Rows are 41 apart for text 40 high, so they do not touch: 999, 958, 917.
  int ty = 999;
  for (const std::string& t : Bauteilzeilen(doc)) {
    z.Text(500, ty, t, 40, 10);
    ty -= 41;
  }
}

}  // namespace

// The layout is passed apart from the document, so one other than doc.Aufbau can be drawn; the
// parts list still comes from doc. The painter's pen and font stay changed afterwards.
void ZeichneAufbau(QPainter& p, const CAufbau& aufbau, CQEBDoc& doc, const QRectF& ziel) {
  MalerZeichner z(p, ziel);
  Zeichne(z, aufbau, doc);
}

// Draws the document's own layout and hands the canvas back in its former state.
void ZeichneAufbau(zv::report::Canvas& c, CQEBDoc& doc, const zv::report::RectMm& ziel) {
  c.save();
  PapierZeichner z(c, ziel);
  Zeichne(z, doc.Aufbau, doc);
  c.restore();
}

// Wraps the painter version in save and restore, so smoothing, pen and font do not carry over into
// the caller's further drawing.
void ZeichneInRechteck(QPainter& p, CQEBDoc& doc, const QRectF& ziel) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  ZeichneAufbau(p, doc.Aufbau, doc, ziel);
  p.restore();
}

}  // namespace qansicht
