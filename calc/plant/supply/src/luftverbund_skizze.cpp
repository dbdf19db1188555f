// The sketch of the room-air compound that the room-air page of the report
// shows: the room tree as boxes, each level indented, with small symbols for
// a room's door, additional appliance, supply air, exhaust air and window.
//
// Coordinates are the tree's own units (a box is 300 x 50, a row 75 high);
// the caller gives the size of one unit in millimetres.
#include <algorithm>

#include "calc/plant/supply/luftverbund.h"
#include "platform/report/canvas.h"

using zv::report::Canvas;
using zv::report::Color;
using zv::report::HAlign;
using zv::report::PointMm;
using zv::report::RectMm;
using zv::report::VAlign;

namespace {

const Color kSchwarz{0, 0, 0, 255};

struct Massstab {
  double mm;  // millimetres per unit
  PointMm P(double x, double y) const { return PointMm{x * mm, y * mm}; }
  RectMm R(double x, double y, double w, double h) const { return RectMm{x * mm, y * mm, w * mm, h * mm}; }
};

// One symbol in its 50 x 45 box. The program carries no bitmaps of its own,
// so each is a small line drawing of what it stands for.
enum class Symbol { Tuer, Feuerstaette, Zuluft, Abluft, Fenster };

void ZeichneSymbol(Canvas& c, const Massstab& m, Symbol s, double x, double y) {
  c.save();
  c.setPen(kSchwarz, 0.15);
  c.setNoBrush();
  switch (s) {
    case Symbol::Tuer:  // a door leaf with its handle
      c.drawRect(m.R(x + 14, y + 3, 22, 40));
      c.drawEllipse(m.R(x + 29, y + 22, 4, 4));
      break;
    case Symbol::Feuerstaette:  // a stove with its flame
      c.drawRect(m.R(x + 8, y + 18, 34, 25));
      c.drawPolygon({m.P(x + 25, y + 3), m.P(x + 33, y + 16), m.P(x + 17, y + 16)});
      break;
    case Symbol::Zuluft:  // an arrow into the room
      c.drawLine(m.P(x + 4, y + 22), m.P(x + 44, y + 22));
      c.drawPolyline({m.P(x + 34, y + 12), m.P(x + 44, y + 22), m.P(x + 34, y + 32)});
      break;
    case Symbol::Abluft:  // an arrow out of the room
      c.drawLine(m.P(x + 6, y + 22), m.P(x + 46, y + 22));
      c.drawPolyline({m.P(x + 16, y + 12), m.P(x + 6, y + 22), m.P(x + 16, y + 32)});
      break;
    case Symbol::Fenster:  // a window with its cross
      c.drawRect(m.R(x + 8, y + 5, 34, 35));
      c.drawLine(m.P(x + 25, y + 5), m.P(x + 25, y + 40));
      c.drawLine(m.P(x + 8, y + 22), m.P(x + 42, y + 22));
      break;
  }
  c.restore();
}

}  // namespace

void CLVRaum::ZeichneRaum(Canvas& c, double mmProEinheit, double x, double& y, bool erster) {
  const Massstab m{mmProEinheit};
  double vorherMitte = -1.0;
  for (CLVRaum* k = this; k != nullptr; k = k->Naechster.get()) {
    const bool raum = k->Art == AUFSTELLRAUM || k->Art == RAUM;
    const bool tuer = k->Art == RAUM;
    if (tuer) ZeichneSymbol(c, m, Symbol::Tuer, x - 50, y);
    if (raum) {
      double sx = x + 305;
      auto symbol = [&](bool da, Symbol s) {
        if (!da) return;
        ZeichneSymbol(c, m, s, sx, y);
        sx += 55;
      };
      symbol(k->Feuerstaette.Wert != 0, Symbol::Feuerstaette);
      symbol(k->ZuluftArt.Wert != 0, Symbol::Zuluft);
      symbol(k->AbluftArt.Wert != 0, Symbol::Abluft);
      symbol(k->Fenster.Wert != 0, Symbol::Fenster);
    }
    c.drawRect(m.R(x, y, 300, 50));
    c.drawText(m.P(x + 10, y + 10), raum ? k->Name + "(" + k->Kennung + ")" : k->Name, HAlign::Left, VAlign::Top);
    const double mitte = y + 25;
    if (!erster) {
      c.drawLine(m.P(x - 80, mitte), m.P(tuer ? x - 50 : x, mitte));
      c.drawLine(m.P(x - 80, mitte), m.P(x - 80, y - 25));
    }
    // A later node of the chain joins the line of the one before it, which
    // may lie several rows up when that one had sub-rooms.
    if (vorherMitte >= 0) c.drawLine(m.P(x - 80, vorherMitte), m.P(x - 80, mitte));
    vorherMitte = mitte;
    erster = false;
    y += 75;
    if (k->Unterraum) k->Unterraum->ZeichneRaum(c, mmProEinheit, x + 100, y, false);
  }
}

void CLuftVerbund::ZeichneSkizze(Canvas& c, double x, double y, double mmProEinheit) {
  if (!Wurzel) return;
  c.save();
  zv::report::FontSpec schrift;
  schrift.family = "Arial";
  // Text 30 units high, so that it sits inside the 50-unit box.
  schrift.sizePt = 30.0 * mmProEinheit / 0.3528;
  c.setFont(schrift);
  c.setPen(kSchwarz, 0.3);
  c.setNoBrush();
  int zaehler = 0;
  Wurzel->Nummeriere(zaehler);
  double zeile = y / mmProEinheit;
  Wurzel->ZeichneRaum(c, mmProEinheit, x / mmProEinheit, zeile, true);
  c.restore();
}

double CLuftVerbund::SkizzenMassstab(double breiteMm, double hoeheMm) const {
  if (!Wurzel) return 0.1;
  // Rows of 75 units; the widest row is its indentation plus the box and
  // up to four symbols.
  struct Mass {
    static void Miss(const CLVRaum* k, int tiefe, int& zeilen, int& tiefste) {
      for (; k != nullptr; k = k->Naechster.get()) {
        ++zeilen;
        tiefste = std::max(tiefste, tiefe);
        Miss(k->Unterraum.get(), tiefe + 1, zeilen, tiefste);
      }
    }
  };
  int zeilen = 0, tiefste = 0;
  Mass::Miss(Wurzel.get(), 0, zeilen, tiefste);
  const double breite = 80 + tiefste * 100 + 305 + 4 * 55;
  const double hoehe = zeilen * 75.0;
  return std::min({0.1, breiteMm / breite, hoeheMm / hoehe});
}
