// The printed sketches: the plant sketch of the drawer tree in print style
// and the occupancy sketch of a multiple-occupancy plant with its function
// verdict, both drawn into the rectangle the report hands over.
#include <algorithm>
#include <string>
#include <vector>

#include "calc/document/zorvanedoc.h"
#include "calc/shell/fenster/skizze/navigate.h"
#include "platform/text/cformat.h"

namespace zv::skizze {

void CNavigate::DruckeSkizze(CSkizzenDC& dc, CSkizzenDC& ref, int left, int top, int right, int bottom,
                             int index) {
  g_Skizze.AktuellesDokument = reinterpret_cast<CZorvaneDoc*>(Abfrage(37, 0, 0));
  CZorvaneDoc* doc = g_Skizze.AktuellesDokument;
  const bool nl = doc && doc->Aufbau.m_Nebenluft.Wert != 0 && doc->Aufbau.NebenluftOrt() < 3;
  const int r = nl ? 40 : 0;
  int w = 0, v = 0, s = 0;
  ZaehleKomponenten(w, v, s);
  if (v == 3 && Abfrage(38, 0, 0) == 1) v = 2;
  if (Abfrage(33, 0, 0) != 0) --s;
  if (s <= 0) return;
  g_Skizze.SkizzeX = 20;
  g_Skizze.SkizzeY = 980;
  g_Skizze.VerbLaenge = (435 - r) / std::max(1, v);
  g_Skizze.SchornHoehe = 990 / s;
  g_Skizze.SkizzeRand = 60;
  g_Skizze.AnzahlWrz = w;
  g_Skizze.AnzahlVerb = v;
  g_Skizze.AnzahlSchorn = s;
  ref.Speichere();
  if (&dc != &ref) dc.Speichere();
  // y runs upwards from the rectangle's bottom edge.
  ref.SetzeAbbildung(1250, 1250, right - left, top - bottom, left, bottom);
  if (&dc != &ref) dc.SetzeAbbildung(1250, 1250, right - left, top - bottom, left, bottom);
  const Schrift schrift{"Arial", 27, 0, 400, 0};
  Waehle(dc, ref, schrift);
  ref.SetzeTransparent(true);
  dc.SetzeTransparent(true);
  g_Skizze.Zeilenhoehe = ref.TextHoehe() + ref.ZeilenAbstand();
  g_Skizze.FuerBildschirm = 1;
  Waehle(dc, ref, Stift{kSchwarz, 2, false});
  ZeichneBaum(dc, ref, static_cast<std::uint32_t>(index), 1);
  g_Skizze.FuerBildschirm = 0;
  if (&dc != &ref) dc.Stelle();
  ref.Stelle();
}

}  // namespace zv::skizze

// ---- the occupancy sketch of multiple occupancy with its verdict ----

namespace zv::skizze {

namespace {

void Setze(CSkizzenDC& dc, const Schrift& f) { dc.SetzeSchrift(f); }

// The lines of a text as a column of width `breite` prints them in the
// current font: broken at its line breaks, then at blanks; a word wider
// than the column is broken between its characters, so nothing is cut off.
std::vector<std::string> Umbrechen(CSkizzenDC& dc, const std::string& text, int breite) {
  std::vector<std::string> zeilen;
  std::string absatz;
  auto fertig = [&](std::string a) {
    std::string zeile, wort;
    auto wortDazu = [&]() {
      if (wort.empty()) return;
      const std::string probe = zeile.empty() ? wort : zeile + " " + wort;
      if (dc.TextBreite(probe) <= breite) {
        zeile = probe;
        wort.clear();
        return;
      }
      if (!zeile.empty()) zeilen.push_back(zeile);
      zeile.clear();
      while (wort.size() > 1 && dc.TextBreite(wort) > breite) {
        std::size_t n = 1;
        for (std::size_t i = 1; i <= wort.size(); ++i) {
          if (i < wort.size() && (static_cast<unsigned char>(wort[i]) & 0xC0) == 0x80) continue;
          if (dc.TextBreite(wort.substr(0, i)) > breite) break;
          n = i;
        }
        zeilen.push_back(wort.substr(0, n));
        wort.erase(0, n);
      }
      zeile = wort;
      wort.clear();
    };
    for (char c : a) {
      if (c == ' ') wortDazu();
      else wort += c;
    }
    wortDazu();
    zeilen.push_back(zeile);
  };
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      fertig(absatz);
      absatz.clear();
    } else {
      absatz += c == '\t' ? ' ' : c;
    }
  }
  fertig(absatz);
  return zeilen;
}

// Draws, or with `zeichnen` false only measures, the parts of the sketch:
// `huelle` collects the rectangle every part covers.
struct Blatt {
  CSkizzenDC& dc;
  bool zeichnen;
  Rechteck huelle{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};

  void Merke(int l, int t, int r, int b) {
    huelle.left = std::min({huelle.left, l, r});
    huelle.right = std::max({huelle.right, l, r});
    huelle.top = std::min({huelle.top, t, b});
    huelle.bottom = std::max({huelle.bottom, t, b});
  }
  void Linie(int x1, int y1, int x2, int y2) {
    if (zeichnen) dc.Linie(x1, y1, x2, y2);
    Merke(x1, y1, x2, y2);
  }
  void Polylinie(const std::vector<Punkt>& p) {
    if (zeichnen) dc.Polylinie(p);
    for (const Punkt& q : p) Merke(q.x, q.y, q.x, q.y);
  }
  void Kasten(const Rechteck& r) {
    if (zeichnen) dc.Rechteck(r);
    Merke(r.left, r.top, r.right, r.bottom);
  }
  // One line, left-aligned from x or right-aligned ending at x.
  void Zeile(int x, int y, const std::string& t, bool rechts) {
    if (t.empty()) return;
    const int w = dc.TextBreite(t);
    const int l = rechts ? x - w : x;
    if (zeichnen) {
      dc.SetzeAusrichtung(kLinks | kOben);
      dc.Text(l, y, t);
    }
    Merke(l, y, l + w, y + dc.TextHoehe());
  }
  // A block of wrapped lines in the column [x, x + breite], top at y.
  // Returns its height.
  int Block(int x, int y, int breite, const std::string& t, bool rechts, int lh) {
    int yy = y;
    for (const std::string& z : Umbrechen(dc, t, breite)) {
      Zeile(rechts ? x + breite : x, yy, z, rechts);
      yy += lh;
    }
    return yy - y;
  }
  int Hoehe(int breite, const std::string& t, int lh) { return static_cast<int>(Umbrechen(dc, t, breite).size()) * lh; }
};

// A text of the document's query as the printed sketch shows it: a value
// the program set carries its mark ("H=3*m") on screen, not on paper.
std::string DruckText(unsigned abfrage, int a, int b) {
  std::string t = AbfrageText(abfrage, a, b);
  for (std::size_t i = 1; i < t.size();)
    if (t[i] == '*' && t[i - 1] >= '0' && t[i - 1] <= '9') t.erase(i, 1);
    else ++i;
  return t;
}

// A chimney section's text (query 30: length and height, 31: diameter);
// the sections of an occupancy stand at position 0 or 1.
std::string AbschnittText(unsigned abfrage, int nummer) {
  const std::string t = DruckText(abfrage, nummer, 0);
  return t.empty() ? DruckText(abfrage, nummer, 1) : t;
}

bool Ueberschneiden(const Rechteck& a, const Rechteck& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The measures of one layout of the occupancy rows.
struct Masse {
  bool voll = true;  // appliance boxes with their data and the connecting pieces' texts
  int dx = 250;      // from one appliance's drop to the next
  int kasten = 200;  // width of an appliance box
  int text = 210;    // width of a connecting piece's text
  int lh = 0;
};

}  // namespace

// One occupancy's row: its connecting pieces from the chimney's edge `x0`
// towards side `s` (-1 left, 1 right), its appliances below them; pipe at y.
static void ZeichneBelegung(Blatt& b, int i, int ci, int k, int s, int x0, int y, const Masse& m,
                            const Schrift& f1) {
  CSkizzenDC& dc = b.dc;
  const Stift p8{kSchwarz, 8, false}, p2{kSchwarz, 2, false}, p16{kSchwarz, 16, false}, p1{kSchwarz, 1, false};
  const int lh = m.lh;
  const int yk = k == 2 ? y - 100 : y;
  const int tt = s < 0 ? 1 : -1;
  Setze(dc, f1);
  // The text of a connecting piece beside the marker line at x, its last
  // line `abstand` above the pipe at yy.
  auto verbText = [&](int x, int yy, const std::string& t, int abstand) {
    const int hoehe = b.Hoehe(m.text, t, lh);
    const int links = s < 0 ? x + 10 : x - 10 - m.text;
    b.Block(links, yy - abstand - hoehe, m.text, t, s > 0, lh);
    return hoehe;
  };
  int x = x0;
  int nn = 2 * ci - 1 + (k == 1 ? 1 : 0);
  for (int p = ci; p >= 1; --p) {
    dc.SetzeStift(p16);
    if (Abfrage(24, i, p) != 0) {
      dc.SetzeStift(p8);
      b.Linie(x + m.dx * s - 25, y + 25, x + m.dx * s + 25, y + 50);
      dc.SetzeStift(p16);
    }
    if (k != 2) {
      const bool letzter = p == 1;
      const int ende = letzter && k == 1 ? x + (m.dx + 40) * s : x + m.dx * s;
      b.Linie(x, y, ende, y);
      x += m.dx * s;
      b.Linie(x, y, x, y + 130);
      if (m.voll) {
        dc.SetzeStift(p1);
        if (letzter && k != 1) {
          const int hoehe = verbText(x, y, DruckText(29, i, nn), 10);
          b.Linie(x, y - 10, x, y - 10 - hoehe);
          b.Zeile(x + 10 * tt, y + 10, zv::text::format("%d.%d", i, nn), s > 0);
          nn -= 1;
        } else {
          // Two connecting pieces meet here: both texts above the pipe, the
          // nearer one lower; their numbers below the pipe on either side
          // of the drop.
          const int h1 = verbText(x, y, DruckText(29, i, nn), 10);
          const int h2 = verbText(x, y, DruckText(29, i, nn - 1), 20 + h1);
          b.Linie(x, y - 10, x, y - 20 - h1 - h2);
          b.Zeile(x + 10 * tt, y + 10, zv::text::format("%d.%d", i, nn), s > 0);
          b.Zeile(x - 10 * tt, y + 10, zv::text::format("%d.%d", i, nn - 1), s < 0);
          nn -= 2;
        }
      }
    } else if (p > 1) {
      b.Linie(x, yk, x + (m.dx * 3 / 2) * s, yk);
      x += m.dx * s;
      if (m.voll) {
        dc.SetzeStift(p1);
        const int xm = x + (m.dx / 2) * s;
        const int hoehe = verbText(xm, yk, DruckText(29, i, nn), 10);
        b.Linie(xm, yk - 10, xm, yk - 10 - hoehe);
        b.Zeile(xm + 10 * tt, yk + 10, zv::text::format("%d.%d", i, nn), s > 0);
      }
      nn -= 1;
    } else {
      const int halb = m.dx / 2;
      b.Polylinie({{x + halb * s, yk}, {x + halb * s, yk + 75}, {x, yk + 75}, {x, yk + 230}});
      b.Polylinie({{x + halb * s, yk + 75}, {x + m.dx * s, yk + 75}, {x + m.dx * s, yk + 230}});
      if (m.voll) {
        dc.SetzeStift(p1);
        b.Zeile(x + halb * s, yk + 85, zv::text::format("%d.%d / %d.%d", i, nn, i, nn - 1), s > 0);
      }
      nn -= 2;
      x += m.dx * s;
    }
    // The appliance, below its drop.
    const int yb = k == 2 ? yk + 230 : y + 130;
    dc.SetzeStift(p2);
    dc.SetzePinsel(Pinsel::Fest(kWeiss));
    if (m.voll) {
      std::string daten;
      for (unsigned q : {26u, 27u, 28u, 25u, 5u, 20u}) {
        const std::string t = DruckText(q, i, p);
        if (!t.empty()) daten += (daten.empty() ? "" : "\n") + t;
      }
      const int innen = m.kasten - 16;
      const int hoehe = lh + b.Hoehe(innen, daten, lh) + 12;
      b.Kasten(Rechteck{x - m.kasten / 2, yb, x + m.kasten / 2, yb + hoehe});
      const std::string name = zv::text::format("%d.%d", i, p);
      b.Zeile(x - dc.TextBreite(name) / 2, yb + 4, name, false);
      b.Block(x - m.kasten / 2 + 8, yb + 4 + lh, innen, daten, false, lh);
    } else {
      const std::string name = zv::text::format("%d.%d", i, p);
      const int w = std::max(m.kasten, dc.TextBreite(name) + 16);
      b.Kasten(Rechteck{x - w / 2, yb, x + w / 2, yb + lh + 12});
      b.Zeile(x - dc.TextBreite(name) / 2, yb + 6, name, false);
    }
    dc.SetzePinsel(Pinsel::Ohne());
  }
}

void CNavigate::DruckeFunktionsskizze(CSkizzenDC& dc, CSkizzenDC&, int l, int t, int r, int b, int) {
  const CAufBauE* tab = Belegungstabelle;
  if (!tab) return;
  const Schrift f1{"Arial", -25, 0, 400, 0}, f3{"Arial", -50, 0, 900, 0}, f4{"Arial", -30, 0, 400, 0};
  const Stift p8{kSchwarz, 8, false}, p1{kSchwarz, 1, false};
  const Pinsel schraffur = Pinsel::Schraffiert(Schraffur::DiagKreuz);
  dc.Speichere();
  dc.SetzeTransparent(true);
  Setze(dc, f1);
  const int lh = dc.TextHoehe() + dc.ZeilenAbstand();
  g_Skizze.Zeilenhoehe = lh;
  dc.SetzeStift(p8);
  dc.SetzePinsel(Pinsel::Ohne());
  const int n = tab->m_AnzBelegungen.Wert;
  auto c = [&](int i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    return k < tab->m_FstJeBelegung.size() ? std::max<int>(0, tab->m_FstJeBelegung[k].Wert) : 0;
  };
  bool breit = false;
  for (int i = 1; i <= std::min(n, 5); ++i)
    if (c(i) > 3) breit = true;
  Breit = breit ? 1 : 0;
  // The chimney: in the middle, or at the right when one occupancy has
  // more appliances than half the width holds.
  const int mitte = breit ? r - 350 : l + (r - l) / 2;
  const int kl = mitte - 50, kr = mitte + 50;
  const int boden = b - 430;  // the ground line; the evaluation below it

  // Title and description at the top left, in a column narrow enough to
  // leave the appliances of the left side free; below the description the
  // chimney's sections by their numbers in the sketch.
  const int oben = static_cast<int>(Abfrage(32, 0, 0));
  std::string beschreibungText = AbfrageText(34, 0, 0);
  for (int nummer = 1; nummer <= n + oben; ++nummer) {
    const std::string masse = AbschnittText(30, nummer), dh = AbschnittText(31, nummer);
    if (masse.empty() && dh.empty()) continue;
    beschreibungText += zv::text::format("\nAbschnitt %d :\t%s %s", nummer, masse.c_str(), dh.c_str());
  }
  Blatt kopf{dc, true};
  Setze(dc, f3);
  const int titelHoehe = dc.TextHoehe();
  kopf.Zeile(l, t, SkizzenText(10270), false);
  Setze(dc, f4);
  const int lh4 = dc.TextHoehe() + dc.ZeilenAbstand();
  const int beschreibungBreite = std::min(450, kl - l - 40);
  kopf.Block(l, t + titelHoehe + 20, beschreibungBreite, beschreibungText, false, lh4);
  const Rechteck beschreibung = kopf.huelle;

  // The occupancies in use, bottom up, with their side and chimney edge.
  struct Zeile {
    int i, ci, k, s, x0;
    Rechteck huelle;  // relative to the pipe's y
  };
  std::vector<Zeile> zeilen;
  int maxLinks = 0, maxRechts = 0;
  for (int i = 1; i <= n; ++i) {
    const int ci = c(i);
    if (ci == 0) continue;
    const int s = breit || i % 2 == 1 ? -1 : 1;
    zeilen.push_back({i, ci, static_cast<int>(Abfrage(39, i - 1, 0)), s, s < 0 ? kl : kr, {}});
    (s < 0 ? maxLinks : maxRechts) = std::max(s < 0 ? maxLinks : maxRechts, ci + (zeilen.back().k == 2 ? 1 : 0));
  }
  const int m = static_cast<int>(zeilen.size());

  // A section must hold its number.
  const int abschnittMin = lh + 40;

  // Measures the rows for a layout and finds the distance between the
  // occupancies: rows on the same side one above the other without
  // touching, the lowest above the ground, the highest below the top and
  // clear of the description, room for the sections above.
  auto plane = [&](Masse& ms, int& abstand, int& y0) {
    const int breiteL = kl - l - 10, breiteR = r - kr - 10;
    auto dxFuer = [](int breite, int anzahl) { return anzahl <= 0 ? 350 : (2 * breite + 50) / (2 * anzahl + 1); };
    ms.dx = std::min({350, dxFuer(breiteL, maxLinks), dxFuer(breiteR, maxRechts)});
    ms.kasten = std::min(ms.voll ? 300 : 120, ms.dx - 40);
    ms.text = std::min(260, ms.dx - 30);
    ms.lh = lh;
    for (Zeile& z : zeilen) {
      Blatt mess{dc, false};
      ZeichneBelegung(mess, z.i, z.ci, z.k, z.s, z.x0, 0, ms, f1);
      z.huelle = mess.huelle;
    }
    int unten = abschnittMin;
    for (int a = 0; a < m; ++a)
      for (int o = a + 1; o < m; ++o) {
        const Rechteck& ra = zeilen[static_cast<std::size_t>(a)].huelle;
        const Rechteck& ro = zeilen[static_cast<std::size_t>(o)].huelle;
        if (ra.left < ro.right && ro.left < ra.right)
          unten = std::max(unten, (ro.bottom - ra.top + 30 + (o - a) - 1) / (o - a));
      }
    for (abstand = std::max(unten, 420); abstand >= unten; abstand -= 5) {
      y0 = boden - 20;
      for (int a = 0; a < m; ++a)
        y0 = std::min(y0, boden - 20 - zeilen[static_cast<std::size_t>(a)].huelle.bottom + a * abstand);
      bool passt = true;
      for (int a = 0; a < m && passt; ++a) {
        const Zeile& z = zeilen[static_cast<std::size_t>(a)];
        const int y = y0 - a * abstand;
        const Rechteck lage{z.huelle.left, y + z.huelle.top, z.huelle.right, y + z.huelle.bottom};
        passt = lage.top >= t + 10 && !Ueberschneiden(lage, Rechteck{beschreibung.left, beschreibung.top,
                                                                       beschreibung.right + 20, beschreibung.bottom + 20});
      }
      const int yOben = y0 - (m - 1) * abstand;
      // Above the highest occupancy its own section's number and the
      // sections above it.
      if (passt && yOben - (oben + 1) * abschnittMin >= t) return true;
    }
    return false;
  };
  Masse ms;
  int abstand = 0, y0 = boden - 20;
  if (m > 0 && !plane(ms, abstand, y0)) {
    ms.voll = false;
    if (!plane(ms, abstand, y0)) {
      // More than the page holds: the rows at the least distance.
      abstand = std::max(abstand, abschnittMin);
    }
  }

  // The chimney, the ground and the rows.
  dc.SetzeStift(p8);
  dc.SetzePinsel(Pinsel::Ohne());
  dc.Rechteck(Rechteck{kl, t, kr, boden});
  dc.Linie(l + 400, boden, r - 400, boden);
  Blatt blatt{dc, true};
  // The highest occupancy's section: up to the sections above it, which
  // share the rest of the chimney, or up to the chimney's top.
  const int yOben = m > 0 ? y0 - (m - 1) * abstand : boden;
  const int hOben = oben > 0 ? std::min(abstand, (yOben - t) / (oben + 1)) : yOben - t;
  for (int a = 0; a < m; ++a) {
    const Zeile& z = zeilen[static_cast<std::size_t>(a)];
    const int y = y0 - a * abstand;
    // The section of this occupancy up to the next: its texts in the
    // chimney, its number below the next occupancy's pipe.
    Setze(dc, f1);
    const std::string nr = std::to_string(z.i);
    blatt.Zeile(mitte - dc.TextBreite(nr) / 2, y - (a + 1 < m ? abstand : hOben) + 15, nr, false);
    dc.SetzeStift(p1);
    blatt.Linie(kl + 10, y, kr - 10, y);
    ZeichneBelegung(blatt, z.i, z.ci, z.k, z.s, z.x0, y, ms, f1);
  }
  // The sections above the occupancies.
  int yy = yOben - (m > 0 ? hOben : 0);
  const int hoehe = oben > 0 ? std::max(abschnittMin, (yy - t) / oben) : 0;
  for (int k = 1; k <= oben; ++k) {
    const int nummer = n + k;
    Setze(dc, f1);
    const std::string nr = std::to_string(nummer);
    blatt.Zeile(mitte - dc.TextBreite(nr) / 2, yy - hoehe + 15, nr, false);
    dc.SetzeStift(p1);
    blatt.Linie(kl + 10, yy, kr - 10, yy);
    if (k == oben && Abfrage(33, 0, 0) != 0) blatt.Zeile(kr + 20, yy - hoehe / 2, SkizzenText(10269), false);
    yy -= hoehe;
  }
  // The chimney head's cladding, above the highest occupancy.
  if (Abfrage(14, 0, 0) != 0) {
    const int yh = std::max(t, yOben - hOben);
    dc.SetzeStift(p1);
    dc.SetzePinsel(schraffur);
    dc.Rechteck(Rechteck{kl - 25, t, kl - 4, yh});
    dc.Rechteck(Rechteck{kr + 4, t, kr + 25, yh});
    dc.SetzePinsel(Pinsel::Ohne());
  }
  // The evaluation below the ground line.
  Setze(dc, f3);
  dc.TextImRechteck(Rechteck{l, b - 400, r, b - 300}, SkizzenText(10271), kFMitte | kFVMitte | kFEinzeilig);
  Setze(dc, f4);
  const std::string bewertung = AbfrageText(35, 0, 0);
  dc.TextImRechteck(Rechteck{(r - l) / 2 - 250, b - 300, (r - l) / 2 + 700, b - 300 + 5 * lh4}, bewertung,
                    kFLinks);
  // The conclusion holds only when the operating-state checks hold and
  // neither condition of the evaluation block above is unfulfilled: the
  // checks of query 36 leave the overall pressure check out, and the
  // printed box must not call a plant with an unfulfilled pressure
  // condition fulfilled.
  const bool erfuellt = Abfrage(36, 0, 0) != 0 && bewertung.find("nicht erf") == std::string::npos;
  unsigned urteil;
  if (Abfrage(92, 0, 0) == 0) urteil = 10970;
  else if (Abfrage(72, 0, 0) == 0) urteil = erfuellt ? 10272 : 10273;
  else urteil = erfuellt ? 10831 : 10832;
  dc.TextImRechteck(Rechteck{l, b - 300 + 6 * lh4, r, b - 300 + 7 * lh4}, SkizzenText(urteil),
                    kFMitte | kFVMitte | kFEinzeilig);
  if (Abfrage(50, 0, 0) != 0)
    dc.TextImRechteck(Rechteck{l, b - 300 + 7 * lh4, r, b - 300 + 9 * lh4}, SkizzenText(10556),
                      kFMitte | kFVMitte | kFUmbruch);
  dc.Stelle();
}

}  // namespace zv::skizze
