// What the drawers of the second style share inside the library.
#pragma once

#include <string>

#include "calc/shell/fenster/skizze2/stil2.h"

class CZorvaneDoc;
class CSchorn;

namespace zv::skizze::stil2 {

CZorvaneDoc* Dok();
// A string-table text of the sketch (registered by the dialogs library's
// texts or the sketch's own).
std::string T(int id);
std::string TitelNummer(int id, int nummer);
// A fill colour on screen and in a coloured print, the plain print's
// brush otherwise.
inline Pinsel F(int druck, Farbe farbe, const Pinsel& schlicht) { return CNavigate::Fuellung(druck, farbe, schlicht); }
// Fills a polygon with `pinsel`, then draws it again with `schraffur`.
void Zweifach(CSkizzenDC& dc, CSkizzenDC& attr, const std::vector<Punkt>& p, const Pinsel& pinsel,
              const Pinsel& schraffur);
void Fuelle(CSkizzenDC& dc, CSkizzenDC& attr, const std::vector<Punkt>& p, const Pinsel& pinsel);
std::vector<Punkt> Rechteckpunkte(int x1, int y1, int x2, int y2);
Rechteck Treffer(int x1, int y1, int x2, int y2);
// Values are written only into the printed sketch (rule of both styles'
// value bands) and only for a drawer with a component.
bool MitWerten(const CNavigate& d);
// Rule 5: a selected drawer is inverted on screen.
void Markiere(CSkizzenDC& dc, const CNavigate& d, int druck);
// The knee flag of the counted sections: fitting 1 on for the first
// section, fitting 0 on for the others; `ersterTreffer` stops at the first
// knee, otherwise the last section's answer counts.
bool Knick(const CZorvaneDoc& doc, int abschnitte, bool ersterTreffer);
int GezaehlteAbschnitte(const CZorvaneDoc& doc);

// The frame of a value box: titled box at the band cursor, the cursor
// moves one box on. Returns the box's left x.
int Kasten(CNavigate& d, CSkizzenDC& dc, int& bandX, int oben, const std::string& titel, int druck);
// The top of the first row of a value box whose frame starts at `oben`:
// below the title bar, whatever the font's line height.
int ErsteZeile(int oben);
// A value text as the printed sketch shows it: without the mark of a
// value the program set ("8*" reads "8").
std::string OhneMarke(const std::string& wert, int druck);
// One value row: name right-aligned in [x+a, x+b], "=" at x+b, the value
// right-aligned in [x+c, x+e], the unit at x+u. A name wider than its
// column starts at x+a and moves "=" to its end, a value wider than what
// is left moves the unit on: no text covers the frame or another.
struct Spalten {
  int a, b, c, e, u;
};
void WerteZeile(CSkizzenDC& dc, int x, int y, const AnzeigeZeile& z, const Spalten& s, int druck);
// A product's name in a value box from (x, y) down, in at most `zeilen`
// lines of `breite`: broken at blanks, hyphens and slashes, in the box's
// font or a smaller one down to three fifths; a last line that still does
// not fit is cut at the box's edge. Returns the lines used.
int Namenszeilen(CSkizzenDC& dc, int x, int y, int breite, const std::string& name, int zeilen);

}  // namespace zv::skizze::stil2
