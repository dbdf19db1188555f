// The chimney-section drawer of the second style: shaft, walls, annular
// air gap and outer air duct, the first section's foot and inlet, the knee
// offset, the paired shafts of a branched plant and the top attachment.
#include <algorithm>

#include "calc/document/zorvanedoc.h"
#include "calc/shell/fenster/skizze2/src/intern.h"
#include "kwxlib/core/werte.h"
#include "kwxlib/core/zahlen.h"

namespace zv::skizze {

using namespace stil2;

namespace {

// Looks a section up by its number, counted from 1. A number past the end gives the last section:
// with two sections, number 3 returns the second. The parts of a knee need this, as their numbers
// can exceed the sections present. An empty list or a number below 1 gives nullptr; the document
// keeps ownership.
const CSchorn* Abschnitt(const CZorvaneDoc& doc, int nummer) {
  if (doc.SchornListe.empty() || nummer < 1) return nullptr;
  const std::size_t i = static_cast<std::size_t>(std::min<int>(nummer, static_cast<int>(doc.SchornListe.size())));
  return doc.SchornListe[i - 1].get();
}

std::string Trimme(std::string s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

}  // namespace

// Draws the piece with this number at the shared cursor and leaves the cursor at the upper end, so
// pieces have to be drawn from bottom to top. Numbers above the counted sections stand for the top
// attachment. What is saved on attr must be restored on both ways out below.
void CNavSchornNeu::ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) {
  CZorvaneDoc* doc = Dok();
  if (!doc) return;
  const int sx = g_Skizze.SkizzeX, sy = g_Skizze.SkizzeY;
  const int cnt = GezaehlteAbschnitte(*doc);
  attr.Speichere();
  // The top attachment.
  if (Nummer > cnt) {
    // k divides the height of 180: with m_Wert1 equal to 0 the block is 180 / 2 = 90 high,
    // otherwise 180. If m_ZuegeZusammen is set as well, no block is drawn, k stays 1 and the
    // cursor still rises by 180.
    int k = 1;
    const bool sauger = doc->Sauger.m_Wert1 == 0;
    if (!(sauger && doc->Sauger.m_ZuegeZusammen != 0)) {
      k = sauger ? 2 : 1;
      const Rechteck r{sx, sy, sx + 50, sy + 180 / k};
      Waehle(dc, attr, Pinsel::Fest({192, 192, 192}));
      dc.Rechteck(r);
      Waehle(dc, attr, Pinsel::Schraffiert(Schraffur::Kreuz, {0, 128, 0}));
      dc.Rechteck(r);
      if (!RechtsVomPaar) Treffer = r.Normiert();
    }
    ZeichneWerte(dc, attr, fall, druck);
    g_Skizze.SkizzeY += 180 / k;
    attr.Stelle();
    if (&attr != &dc) dc.SetzePinsel(attr.AktPinsel());
    Markiere(dc, *this, druck);
    return;
  }
  const bool knick = Knick(*doc, cnt, true);
  // The secondary-air device and the heat exchanger read this shared flag to choose their
  // position.
  g_Skizze.SchornKnick = knick ? 1 : 0;
  const int H = g_Skizze.SchornHoehe;
  int bezug = sy;
  if (!knick) {
    ZeichneAbschnitt(dc, attr, fall, druck, false);
  } else if (g_Skizze.AnzahlSchorn == 1 || (g_Skizze.AnzahlSchorn == 2 && Nummer == 1)) {
    // A kneed shaft is always made of three parts. With H = 300, a single section gives three
    // parts of 100; two sections give three parts of 200, which together fill the 600 of both.
    g_Skizze.SchornHoehe = g_Skizze.AnzahlSchorn == 1 ? H / 3 : 2 * H / 3;
    for (int teil = 1; teil <= 3; ++teil) {
      Nummer = teil;
      ZeichneAbschnitt(dc, attr, fall, druck, true);
    }
    // Nummer and SchornHoehe were borrowed for the parts. The hit area below and the following
    // pieces need the real values again.
    Nummer = 1;
    g_Skizze.SchornHoehe = H;
  } else if (g_Skizze.AnzahlSchorn == 2) {
    // Drawn with the first section's three parts: only the value box.
    ZeichneWerte(dc, attr, fall, druck);
    // The cursor already stands at the top of both sections, so the second one starts one section
    // height below it.
    bezug = sy - H;
  } else {
    ZeichneAbschnitt(dc, attr, fall, druck, true);
  }
  attr.Stelle();
  if (&attr != &dc) dc.SetzePinsel(attr.AktPinsel());
  if (!RechtsVomPaar) {
    const int x = g_Skizze.SkizzeX;
    // The limits -31 and +81 are the outer edges of the walls. A knee has moved the cursor 50 to
    // the right, hence the extra 50 on the left to take in the lower part as well.
    Treffer = stil2::Treffer(x - 31 - (knick ? 50 : 0), bezug, x + 81, std::min(bezug + H, 1040));
    Markiere(dc, *this, druck);
  }
}

void CNavSchornNeu::ZeichneAbschnitt(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck, bool knickTeil) {
  CZorvaneDoc* doc = Dok();
  const int sx = g_Skizze.SkizzeX, sy = g_Skizze.SkizzeY, H = g_Skizze.SchornHoehe, n = Nummer;
  const int hose = doc->Aufbau.Hosenstueck();
  const int w = (LinksVomPaar || RechtsVomPaar) && hose != 2 ? 25 : 50;
  const bool verb = g_Skizze.AnzahlVerb != 0;
  // Limiting the number to the counted sections keeps the attachment, the last list entry, from
  // being read as a section.
  const CSchorn* teil = Abschnitt(*doc, std::min(n, GezaehlteAbschnitte(*doc)));
  const CSchorn* erster = doc->SchornListe.empty() ? nullptr : doc->SchornListe[0].get();
  const int eintritt = erster ? erster->Eintrittsart.Wert : 0;
  attr.Speichere();
  // The upper parts of a knee write no box of their own, otherwise one section would get several.
  if (n <= g_Skizze.AnzahlSchorn && (n < 2 || !knickTeil)) ZeichneWerte(dc, attr, fall, druck);

  // The annular air gap.
  const bool spalt = teil && teil->HatLuftspaltVorgabe();
  if (spalt) {
    std::vector<Punkt> links, rechts;
    if (n == 2 && knickTeil) {
      links = {{sx, sy}, {sx + 50, sy + H}, {sx + 42, sy + H}, {sx - 8, sy}};
      rechts = {{sx, sy}, {sx + 100, sy + H}, {sx + 108, sy + H}, {sx + 58, sy}};
    } else if (n == 1 && verb) {
      const int unten = eintritt == 0 ? 50 : sy - 50;
      links = Rechteckpunkte(sx - 8, unten, sx, H + 50);
      rechts = Rechteckpunkte(sx + w, unten, sx + w + 8, H + 50);
    } else {
      // The right strip starts at sx, not at sx + 50: the shaft is filled later and covers the
      // first 50, which leaves a gap 8 wide.
      links = Rechteckpunkte(sx - 8, sy, sx, sy + H);
      rechts = Rechteckpunkte(sx, sy, sx + 58, sy + H);
    }
    for (const auto* p : {&links, &rechts})
      Zweifach(dc, attr, *p, F(druck, {0, 192, 0}, Pinsel::Fest(kWeiss)), Pinsel::Schraffiert(Schraffur::Rueckwaerts));
  }

  // The shaft and the new cursor.
  int y1 = g_Skizze.SkizzeY;
  // The cursor is at the upper branch's end, 46 above the pipe's line, while the lower branch ends
  // 50 below it. Taking off 46 + 50 = 96 puts the left shaft's inlet at the lower branch.
  if (LinksVomPaar && hose != 2) y1 -= 96;
  std::vector<Punkt> schacht;
  if (n == 1 && !verb) {
    schacht = Rechteckpunkte(sx, sy, sx + 50, sy + H);
    g_Skizze.SkizzeY = sy + H;
  } else if (n == 1 && eintritt == 0) {
    // The outline includes a notch 16 wide on the left, from y1 - w to y1, where the connecting
    // piece enters through the wall. Here the shaft reaches down to 50; in the next case it ends
    // at the inlet's lower edge.
    schacht = {{sx, 50}, {sx, y1 - w}, {sx - 16, y1 - w}, {sx - 16, y1}, {sx, y1}, {sx, H + 50}, {sx + 50, H + 50},
               {sx + 50, 50}};
    g_Skizze.SkizzeY = H + 50;
  } else if (n == 1) {
    schacht = {{sx, y1 - 50}, {sx - 16, y1 - 50}, {sx - 16, y1}, {sx, y1}, {sx, H + 50}, {sx + 50, H + 50},
               {sx + 50, y1 - 50}};
    g_Skizze.SkizzeY = H + 50;
  } else if (n == 2 && knickTeil) {
    schacht = {{sx, sy}, {sx + 50, sy + H}, {sx + 100, sy + H}, {sx + 50, sy}};
    // The knee leans 50 to the right over its height, so the next part has to start 50 further
    // right. The second cursor of a pair follows along.
    g_Skizze.SkizzeX = sx + 50;
    g_Skizze.SkizzeY = sy + H;
    if (RechtsVomPaar) {
      g_Skizze.SkizzeX2 += 50;
      g_Skizze.SkizzeY2 += H;
    }
  } else {
    schacht = Rechteckpunkte(sx, sy, sx + 50, sy + H);
    g_Skizze.SkizzeY = sy + H;
    if (RechtsVomPaar) g_Skizze.SkizzeY2 += H;
  }

  // The walls are drawn from the cursor the part started at.
  const int nachX = g_Skizze.SkizzeX, nachY = g_Skizze.SkizzeY;
  // ZeichneWaende takes its origin from the shared cursor, which has already moved on. Without
  // this step the walls would sit one part too high.
  g_Skizze.SkizzeX = sx;
  g_Skizze.SkizzeY = sy;
  ZeichneWaende(dc, attr, fall, druck, knickTeil, spalt);
  g_Skizze.SkizzeX = nachX;
  g_Skizze.SkizzeY = nachY;

  const bool grau = doc->Aufbau.PasstSystemArt(0x10000010) || doc->Aufbau.PasstSystemArt(0x10000020) ||
                    doc->Aufbau.PasstSystemArt(0x10000030);
  const Pinsel schachtFuellung = druck ? Pinsel::Fest(kWeiss) : Pinsel::Fest(grau ? Farbe{192, 192, 192} : kWeiss);
  // The shaft is filled after gap and walls so that it covers what reaches into it.
  Fuelle(dc, attr, schacht, schachtFuellung);

  // The join of a pair of shafts.
  if (RechtsVomPaar && n == 1) {
    const int y = g_Skizze.SkizzeY;
    const std::vector<Punkt> band = hose == 2
                                        ? std::vector<Punkt>{{sx - 120, y}, {sx + 50, y}, {sx + 50, 42}, {sx - 120, 42}}
                                        : std::vector<Punkt>{{sx - 151, y}, {sx - 16, y}, {sx - 16, y - w}, {sx - 151, y - w}};
    Fuelle(dc, attr, band, hose == 1 ? F(druck, {192, 192, 192}, Pinsel::Fest(kWeiss)) : schachtFuellung);
  }
  attr.Stelle();
  if (&attr != &dc) dc.SetzePinsel(attr.AktPinsel());
}

void CNavSchornNeu::ZeichneWaende(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t, int druck, bool knickTeil,
                                  bool spalt) {
  CZorvaneDoc* doc = Dok();
  const int sx = g_Skizze.SkizzeX, sy = g_Skizze.SkizzeY, H = g_Skizze.SchornHoehe, n = Nummer;
  const bool verb = g_Skizze.AnzahlVerb != 0;
  const CSchorn* teil = Abschnitt(*doc, n);
  const int a = teil ? const_cast<CSchorn*>(teil)->GetLuftfuehrung() : 0;
  // The space of 16 between wall and shaft is shared out: without an air duct the wall fills it (t
  // = 16, wall 31 thick); with a duct the wall is 15 thick and the duct takes 16, or 8 beside an
  // air gap of 8.
  const int t = a == 0 ? 16 : 0, g = spalt ? 8 : 16, u = spalt ? 8 : 0;
  // Leaving here is only possible because attr has not been saved yet.
  if (a == 0 && doc->Aufbau.PasstSystemArt(0x00000200)) return;
  attr.Speichere();
  const CSchorn* erster = doc->SchornListe.empty() ? nullptr : doc->SchornListe[0].get();
  if (n == 1 && verb && g_Skizze.FuerBildschirm == 1 && erster) {
    std::string w;
    CWDouble winkel = erster->VersatzWinkel;
    winkel.GetDruckText(w);
    w = Trimme(w);
    // An angle that is blank or reads as zero is labelled as 90 degrees.
    if (w.empty() || w == "0" || LeseZahlEingabe(w).Wert == 0.0) w = "90";
    const Schrift vorher = attr.AktSchrift();
    Waehle(dc, attr, Symbolschrift);
    const unsigned ausr = dc.Ausrichtung();
    dc.SetzeAusrichtung(kLinks | kOben);
    // Below the connecting piece, ending left of the building's wall
    // beside the shaft: the label covers neither.
    const std::string text = "g=" + w + "\xC2\xB0";
    dc.Text(sx - 70 - attr.TextBreite(text), sy - 70, text);
    dc.SetzeAusrichtung(ausr);
    Waehle(dc, attr, vorher);
  }
  const Pinsel wand = F(druck, {255, 0, 0}, Pinsel::Fest(kSchwarz));
  const Pinsel schraffur = Pinsel::Schraffiert(Schraffur::Rueckwaerts);
  // yI and yT are the lower and upper edge of the opening in the left wall. The 12 added on both
  // sides matches the thickness of the duct strips CNavRohrNeu draws along the pipe.
  int yI = doc->Aufbau.Hosenstueck() == 1 ? sy - 23 : sy - 50, yT = sy;
  if (doc->Aufbau.PasstSystemArt(0x00000020)) {
    yI -= 12;
    yT += 12;
  }
  std::vector<Punkt> p1, p2;
  if (n == 1 && verb) {
    // One outline runs from the left wall below the inlet through the floor, 15 to 40, and up the
    // whole right wall. p2 is the left wall above the inlet.
    p1 = {{sx - 31, 15}, {sx + 81, 15}, {sx + 81, H + 50}, {sx - t + 66, H + 50}, {sx - t + 66, 40},
          {sx + t - 16, 40}, {sx + t - 16, yI}, {sx - 31, yI}};
    p2 = {{sx + t - 16, yT}, {sx + t - 16, H + 50}, {sx - 31, H + 50}, {sx - 31, yT}};
  } else if (n == 2 && knickTeil) {
    p1 = {{sx + t - 16, sy}, {sx + t + 34, sy + H}, {sx + 19, sy + H}, {sx - 31, sy}};
    p2 = {{sx - t + 66, sy}, {sx - t + 116, sy + H}, {sx + 131, sy + H}, {sx + 81, sy}};
  } else {
    p1 = Rechteckpunkte(sx - 31, sy, sx + t - 16, sy + H);
    p2 = Rechteckpunkte(sx - t + 66, sy, sx + 81, sy + H);
  }
  Zweifach(dc, attr, p1, wand, schraffur);
  Zweifach(dc, attr, p2, wand, schraffur);

  // The outer air duct, without outline.
  if (a != 0) {
    const Pinsel kanal = druck ? Pinsel::Fest(kWeiss)
                               : Pinsel::Fest(doc->Aufbau.PasstSystemArt(0x00000030) ? Farbe{0, 0, 255} : kWeiss);
    const Stift stiftVorher = attr.AktStift();
    Waehle(dc, attr, Stift{kSchwarz, 0, true});
    const int eintritt = erster ? erster->Eintrittsart.Wert : 0;
    if (n == 1 && verb) {
      const int unten = eintritt == 0 ? 50 : sy - 50;
      Fuelle(dc, attr, Rechteckpunkte(sx - u - g, unten, sx - u, H + 50), kanal);
      Fuelle(dc, attr, Rechteckpunkte(sx + u + 50, unten, sx + u + 50 + g, H + 50), kanal);
      // This strip under the shaft joins the left and right ducts.
      Fuelle(dc, attr, Rechteckpunkte(sx - 16, 40, sx + 66, eintritt == 0 ? 50 : sy - 50), kanal);
    } else if (n == 2 && knickTeil) {
      Fuelle(dc, attr, {{sx - u, sy}, {sx - u + 50, sy + H}, {sx - u - g + 50, sy + H}, {sx - u - g, sy}}, kanal);
      Fuelle(dc, attr, {{sx + u + 50, sy}, {sx + u + 100, sy + H}, {sx + u + 100 + g, sy + H}, {sx + u + 50 + g, sy}},
             kanal);
    } else {
      Fuelle(dc, attr, Rechteckpunkte(sx - u - g, sy, sx - u, sy + H), kanal);
      Fuelle(dc, attr, Rechteckpunkte(sx + u + 50, sy, sx + u + 50 + g, sy + H), kanal);
    }
    Waehle(dc, attr, stiftVorher);
  }
  // The exhaust-air opening of a flue-gas/exhaust-air plant.
  if (doc->Aufbau.AbgasAbluftAnlage() != 0 && n == 1) {
    // For sy = 160 the result would be -10, so 40 is used; sy = 260 gives 90.
    // CNavAbgasABL::ZeichneSymbol repeats the formula for its hit area, so both must change
    // together.
    const int y0 = sy - 170 < 1 ? 40 : sy - 170;
    Fuelle(dc, attr, Rechteckpunkte(sx - 31, y0, sx + 1, y0 + 50), Pinsel::Fest(kWeiss));
  }
  attr.Stelle();
  if (&attr != &dc) {
    dc.SetzePinsel(attr.AktPinsel());
    dc.SetzeStift(attr.AktStift());
  }
}

void CNavSchornNeu::ZeichneWerte(CSkizzenDC& dc, CSkizzenDC&, std::uint32_t fall, int druck) {
  if (!MitWerten(*this) || RechtsVomPaar) return;
  const CZorvaneDoc* doc = Dok();
  const bool aufsatz = doc && Nummer > GezaehlteAbschnitte(*doc);
  const int x = Kasten(*this, dc, g_Skizze.WerteXSenkr, 2 * g_Skizze.WerteHoehe + 310,
                       aufsatz ? T(10269) : TitelNummer(10327, Nummer), druck);
  const int lh = g_Skizze.Zeilenhoehe;
  int y = ErsteZeile(2 * g_Skizze.WerteHoehe + 310);
  int c = 0;
  for (AnzeigeZeile z : Zeilen(Komponente, fall)) {
    if (z.Leer()) continue;
    // The box holds six lines. A name broken into two lines counts twice and leaves four for
    // values.
    if (++c > 6) break;
    if (z.m == 0) {
      const int n = Namenszeilen(dc, x + 4, y, 214, z.name, 2);
      c += n - 1;
      y -= (n - 1) * lh;
    } else {
      WerteZeile(dc, x, y, z, {4, 86, 91, 181, 183}, druck);
    }
    y -= lh;
  }
}

}  // namespace zv::skizze
