// The first drawing style's symbols. Coordinates are sketch units, y
// upwards; each symbol reads the drawing cursor the symbol before it left
// (its outlet) and leaves its own outlet for the next.
#include "calc/shell/fenster/skizze/zeichner.h"

#include <algorithm>
#include <charconv>

#include "calc/document/zorvanedoc.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxbase.h"

namespace zv::skizze {

namespace {

// A selected drawer is inverted on screen, never on paper.
void Markierung(CNavigate& d, CSkizzenDC& dc, int druck) {
  if (d.Zustand != 0 && !druck) dc.Invertiere(d.Treffer);
}

const Stift kDuenn{kSchwarz, 1, false};

}  // namespace

// ---- heat generator ----

CNavWrz::CNavWrz(int nummer, CKWXBase* k) : CNavigate(k) {
  Art = ART_WAERME;
  Nummer = nummer;
  Nachricht = kNachrichtEingabe;
  Hinweis = 61216;
}

void CNavWrz::ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t, int druck) {
  attr.Speichere();
  // Several heat generators stand one above the other; the first lowest.
  const bool mitVerb = g_Skizze.AnzahlVerb != 0;
  const int x0 = mitVerb ? 20 : 935;
  const int y0 = 60 + std::max(0, Nummer - 1) * 250;
  Waehle(dc, attr, kDuenn);
  Waehle(dc, attr, Fuellung(druck, {255, 255, 128}, Pinsel::Fest(kWeiss)));
  Treffer = Rechteck{x0 + 40, y0, x0 + 190, y0 + 180};
  dc.Rechteck(Treffer);
  // Burner window and the flue box.
  Waehle(dc, attr, Fuellung(druck, {255, 0, 0}, Pinsel::Schraffiert(Schraffur::DiagKreuz)));
  dc.Rechteck(Rechteck{x0 + 70, y0 + 30, x0 + 110, y0 + 70});
  if (mitVerb) {
    Waehle(dc, attr, Fuellung(druck, {0, 0, 0}, Pinsel::Fest(kSchwarz)));
    dc.Rechteck(Rechteck{x0 + 190, y0 + 100, x0 + 210, y0 + 150});
  }
  // The number of the heat generator inside its box.
  attr.SetzeTextfarbe(kSchwarz);
  if (&attr != &dc) dc.SetzeTextfarbe(kSchwarz);
  attr.SetzeAusrichtung(kMitte);
  if (&attr != &dc) dc.SetzeAusrichtung(kMitte);
  dc.Text(x0 + 115, y0 + 170, "WE" + PositionText());
  attr.Stelle();
  if (mitVerb) {
    g_Skizze.SkizzeX = x0 + 210;
    g_Skizze.SkizzeY = y0 + 150;
  } else {
    g_Skizze.SkizzeX = x0 + 115;
    g_Skizze.SkizzeY = y0 + 180;
  }
  Markierung(*this, dc, druck);
}

// ---- connecting piece ----

CNavRohr::CNavRohr(int nummer, CKWXBase* k) : CNavRohr(ART_VERB, nummer, k) {}

CNavRohr::CNavRohr(int art, int nummer, CKWXBase* k) : CNavigate(k) {
  Art = art;
  Nummer = nummer;
  Nachricht = kNachrichtEingabe;
  Hinweis = 61217;
}

void CNavRohr::ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t, int druck) {
  const int sx = g_Skizze.SkizzeX, sy = g_Skizze.SkizzeY;
  const int l = g_Skizze.VerbLaenge;
  // The last piece of the trunk reaches into the chimney.
  const int e = Nummer == g_Skizze.AnzahlVerb ? 100 : 0;
  attr.Speichere();
  Waehle(dc, attr, kDuenn);
  Waehle(dc, attr, Fuellung(druck, {192, 192, 192}, Pinsel::Fest(kWeiss)));
  // A piece above the trunk (the own run of a further heat generator)
  // ends in a drop onto the trunk's height.
  int ende = sx + l + e;
  int ziel = sy;
  if (Nummer > g_Skizze.AnzahlVerb && sy > 210) {
    ende = std::max(sx + 40, 20 + 210 + l);
    ziel = 210;
  }
  dc.Polygon({{sx, sy - 50}, {ende, sy - 50}, {ende, sy}, {sx, sy}});
  if (ziel != sy) dc.Polygon({{ende - 50, ziel - 50}, {ende, ziel - 50}, {ende, sy - 50}, {ende - 50, sy - 50}});
  attr.Stelle();
  Treffer = Rechteck{sx, sy - 50, sx + l, sy};
  if (ziel != sy) Treffer.right = ende;
  Markierung(*this, dc, druck);
  g_Skizze.SkizzeX = ende;
  g_Skizze.SkizzeY = ziel;
  g_Skizze.SkizzeX2 = ende;
  g_Skizze.SkizzeY2 = ziel;
}

// ---- chimney section ----

CNavSchorn::CNavSchorn(int nummer, CKWXBase* k) : CNavigate(k) {
  Art = ART_SCHORN;
  Nummer = nummer;
  Nachricht = kNachrichtEingabe;
  Hinweis = 61218;
}

void CNavSchorn::ZeichneBaum(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) {
  ++s_Tiefe;
  if (Naechster) Naechster->ZeichneBaum(dc, attr, fall, druck);
  if (Zweig) Zweig->ZeichneBaum(dc, attr, fall, druck);
  --s_Tiefe;
  g_Skizze.SkizzeX2 = g_Skizze.SkizzeX;
  g_Skizze.SkizzeY2 = g_Skizze.SkizzeY;
  const bool paar = Abfrage(38, 0, 0) != 0;
  RechtsVomPaar = 0;
  LinksVomPaar = paar ? 1 : 0;
  ZeichneSymbol(dc, attr, fall, druck);
  if (paar) {
    const int nachErstem = g_Skizze.SkizzeX;
    g_Skizze.SkizzeY = g_Skizze.SkizzeY2;
    g_Skizze.SkizzeX = g_Skizze.SkizzeX2 + 120;
    RechtsVomPaar = 1;
    LinksVomPaar = 0;
    ZeichneSymbol(dc, attr, fall, druck);
    g_Skizze.SkizzeX = nachErstem;
  }
}

void CNavSchorn::ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t, int druck) {
  // The first section takes its place from the connecting piece (whose end
  // lies at the shaft's right wall) or the heat generator under it; every
  // further one stands on the one below. The cursor is the shaft's left
  // edge at its top.
  int links, unten;
  if (Nummer <= 1) {
    links = g_Skizze.AnzahlVerb ? g_Skizze.SkizzeX - 100 : g_Skizze.SkizzeX - 50;
    unten = g_Skizze.AnzahlVerb ? g_Skizze.SkizzeRand : g_Skizze.SkizzeY;
  } else {
    links = g_Skizze.SkizzeX;
    unten = g_Skizze.SkizzeY;
  }
  const bool aufsatz = Nummer > g_Skizze.AnzahlSchorn;
  const int hoehe = aufsatz ? 100 : g_Skizze.SchornHoehe;
  attr.Speichere();
  Waehle(dc, attr, kDuenn);
  if (aufsatz) {
    Waehle(dc, attr, Fuellung(druck, {160, 160, 160}, Pinsel::Fest(kWeiss)));
    Treffer = Rechteck{links + 25, unten, links + 75, unten + hoehe};
    dc.Rechteck(Treffer);
  } else {
    Waehle(dc, attr, Fuellung(druck, {200, 90, 50}, Pinsel::Schraffiert(Schraffur::Rueckwaerts)));
    Treffer = Rechteck{links, unten, links + 100, unten + hoehe};
    dc.Rechteck(Treffer);
    // The flue inside the shaft.
    Waehle(dc, attr, Fuellung(druck, {235, 235, 235}, Pinsel::Fest(kWeiss)));
    dc.Rechteck(Rechteck{links + 20, unten, links + 80, unten + hoehe});
    attr.SetzeTextfarbe(kSchwarz);
    if (&attr != &dc) dc.SetzeTextfarbe(kSchwarz);
    attr.SetzeAusrichtung(kMitte | kUnten);
    if (&attr != &dc) dc.SetzeAusrichtung(kMitte | kUnten);
    dc.Text(links + 50, unten + hoehe / 2, std::to_string(Nummer));
  }
  attr.Stelle();
  Markierung(*this, dc, druck);
  g_Skizze.SkizzeX = links;
  g_Skizze.SkizzeY = unten + hoehe;
}

// ---- junction, breeches piece ----

CNavAbzweige::CNavAbzweige(CKWXBase* k) : CNavigate(k) { Art = ART_ABZWEIGE; }

CNavHose::CNavHose(CKWXBase* k) : CNavigate(k) { Art = ART_HOSE; }

// ---- secondary-air device ----

CNavNeb::CNavNeb(CKWXBase* k) : CNavigate(k) {
  Art = ART_NEBENLUFT;
  Nachricht = kNachrichtEingabe;
  Hinweis = 132;
}

void CNavNeb::ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t, int druck) {
  const int sx = g_Skizze.SkizzeX, sy = g_Skizze.SkizzeY;
  attr.Speichere();
  Waehle(dc, attr, Stift{kSchwarz, 2, false});
  Waehle(dc, attr, Fuellung(druck, {255, 0, 255}, Pinsel::Schraffiert(Schraffur::DiagKreuz)));
  if (NebenSchacht) {
    // Beside the shaft, left of it: the cursor is the end of the last
    // connecting piece at the shaft's right wall (or the outlet of the heat
    // generator under the shaft).
    const int schacht = g_Skizze.AnzahlVerb ? sx - 100 : sx - 50;
    const int y1 = AmFuss ? 20 : sy + 40, y2 = AmFuss ? 100 : sy + 120;
    Treffer = Rechteck{schacht - 65, y1, schacht - 25, y2};
    dc.Rechteck(Treffer);
    const int m = (y1 + y2) / 2;
    dc.Linie(schacht - 25, m, schacht, m);
    dc.Linie(schacht - 65, m, schacht - 85, m - 30);
  } else {
    Treffer = Rechteck{sx, sy - 50, sx + 40, sy};
    dc.Rechteck(Treffer);
    dc.Linie(sx, sy - 50, sx + 40, sy);
    dc.Linie(sx, sy, sx + 40, sy - 50);
    g_Skizze.SkizzeX = sx + 40;
  }
  attr.Stelle();
  Markierung(*this, dc, druck);
}

// ---- heat exchanger and flue-gas/exhaust-air unit ----

CNavGeraet::CNavGeraet(int art, CKWXBase* k) : CNavigate(k) {
  Art = art;
  Nachricht = kNachrichtEingabe;
  Hinweis = art == ART_WTAUSCHER ? 10594 : 10610;
}

void CNavGeraet::ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t, int druck) {
  const int sx = g_Skizze.SkizzeX, sy = g_Skizze.SkizzeY;
  attr.Speichere();
  Waehle(dc, attr, Stift{kSchwarz, 2, false});
  CZorvaneDoc* doc = g_Skizze.AktuellesDokument;
  if (Art == ART_WTAUSCHER) {
    const bool imVerb = doc && doc->Aufbau.WaermetauscherOrt() == 1;
    Rechteck r = imVerb ? Rechteck{sx, sy - 100, sx + 80, sy + 50} : Rechteck{sx - 6, sy, sx + 106, sy + 70};
    Waehle(dc, attr, Fuellung(druck, {255, 0, 0}, Pinsel::Schraffiert(Schraffur::Senkrecht)));
    dc.Polygon({{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}});
    Waehle(dc, attr, Fuellung(druck, {0, 0, 255}, Pinsel::Schraffiert(Schraffur::Waagrecht)));
    dc.Polygon({{r.right, r.bottom}, {r.left, r.bottom}, {r.right, r.top}});
    Waehle(dc, attr, Pinsel::Ohne());
    dc.Rechteck(r);
    Treffer = r;
    if (imVerb) g_Skizze.SkizzeX = sx + 80;
    else g_Skizze.SkizzeY = sy + 70;
  } else {
    // The exhaust-air opening at the shaft's foot.
    const int y0 = std::max(40, g_Skizze.SkizzeRand + 20);
    Waehle(dc, attr, Fuellung(druck, {0, 160, 255}, Pinsel::Schraffiert(Schraffur::Kreuz)));
    Treffer = Rechteck{sx - 31, y0, sx + 1, y0 + 50};
    dc.Rechteck(Treffer);
  }
  attr.Stelle();
  Markierung(*this, dc, druck);
}

// ---- chimney head ----

CNavKopf::CNavKopf(CKWXBase* k) : CNavigate(k) {
  Art = ART_KOPF;
  Nachricht = kNachrichtEingabe;
  Hinweis = 133;
}

namespace {

// The number that a head row tests: its value text, or for rows that
// carry their margin inside the label ("B1.2 : 3.40 ") the number after
// the label's last colon. No number: nothing to test.
bool ZeilenZahl(const std::string& name, const std::string& wert, double& zahl) {
  std::string t = wert;
  if (t.empty()) {
    const auto p = name.rfind(':');
    if (p == std::string::npos) return false;
    t = name.substr(p + 1);
  }
  for (char& c : t)
    if (c == ',') c = '.';
  const auto a = t.find_first_not_of(' ');
  if (a == std::string::npos) return false;
  const char* anfang = t.data() + a;
  const char* ende = t.data() + t.size();
  const auto r = std::from_chars(anfang, ende, zahl);
  if (r.ec != std::errc()) return false;
  for (const char* q = r.ptr; q < ende; ++q)
    if (*q != ' ') return false;
  return true;
}

}  // namespace

int KopfZeilenUrteil(const std::string& name, const std::string& wert) {
  double z = 0;
  if (!ZeilenZahl(name, wert, z)) return -1;
  return z >= 0 ? 1 : 0;
}

void CNavKopf::ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) {
  const int x0 = g_Skizze.SkizzeX, y0 = g_Skizze.SkizzeY;
  attr.Speichere();
  // Screen: a brick pattern; print: black hatches (forward for the top,
  // diagonal cross for the sides).
  const Pinsel oben = druck ? Pinsel::Schraffiert(Schraffur::Vorwaerts)
                            : Pinsel::Schraffiert(Schraffur::Kreuz, Farbe{150, 40, 20});
  const Pinsel seite = druck ? Pinsel::Schraffiert(Schraffur::DiagKreuz)
                             : Pinsel::Schraffiert(Schraffur::Kreuz, Farbe{120, 30, 10});
  const Pinsel eigen = attr.AktPinsel();
  const bool verkleidet = Abfrage(14, 0, 0) != 0;
  if (verkleidet) {
    Waehle(dc, attr, oben);
    dc.Polygon({{x0 - 30, y0 + 100}, {x0 + 10, y0 + 140}, {x0 + 130, y0 + 140}, {x0 + 90, y0 + 100}});
    Waehle(dc, attr, seite);
    dc.Polygon({{x0 + 90, y0 + 100}, {x0 + 130, y0 + 140}, {x0 + 130, y0 + 40}, {x0 + 90, y0}});
    dc.Polygon({{x0 + 90, y0}, {x0 - 30, y0}, {x0 - 30, y0 + 100}, {x0 + 90, y0 + 100}});
    Waehle(dc, attr, eigen);
    dc.Ellipse(Rechteck{x0 + 20, y0 + 110, x0 + 80, y0 + 130});
  } else {
    dc.Ellipse(Rechteck{x0 + 20, y0 + 10, x0 + 80, y0 + 30});
  }
  Treffer = Rechteck{x0 - 30, y0, x0 + 130, y0 + 140};
  if (Zustand != 0 && !druck) dc.Invertiere(Treffer);

  if (g_Skizze.FuerBildschirm == 1 && Komponente) {
    const int cy = attr.FensterY();
    const int lh = attr.TextHoehe() + attr.ZeilenAbstand();
    const int yTop = cy - 2 * lh;
    // Clear of the legend band at the left edge.
    const int xL = (g_Skizze.AnzahlVerb != 0 ? 0 : 700) + 30;
    const Farbe textVorher = attr.Textfarbe();
    const unsigned ausVorher = attr.Ausrichtung();
    auto text = [&](Farbe f) {
      attr.SetzeTextfarbe(f);
      if (&attr != &dc) dc.SetzeTextfarbe(f);
    };
    auto ausrichtung = [&](unsigned a) {
      attr.SetzeAusrichtung(a);
      if (&attr != &dc) dc.SetzeAusrichtung(a);
    };
    const Schrift symbol{"Symbol", 40, 0, 400, 0};
    const Pinsel rot = druck ? Pinsel::Fest(kWeiss) : Pinsel::Fest({255, 0, 0});
    const Pinsel gruen = druck ? Pinsel::Fest(kWeiss) : Pinsel::Fest({0, 255, 0});
    // The rows up to marker 99: ten markers per case group (full load,
    // part load, ...). Each group is a result column with its margins
    // and their marks; the label column carries each row's label once.
    struct Zelle {
      int m;
      std::string name, wert, einheit;
    };
    std::vector<Zelle> zellen;
    int position = 0;
    std::string name, wert, einheit;
    for (int runde = 0; runde < 1000 &&
                        Komponente->GetAnzeigeZeile(position, name, wert, einheit, static_cast<int>(fall), false);
         ++runde) {
      const int m = position - 1000;
      if (m > 99) break;
      if (!(name.empty() && wert.empty() && einheit.empty())) zellen.push_back({m, name, wert, einheit});
      if (m == 99) break;
    }
    std::vector<int> zeilen;  // row indices within a group, in order
    int spalten = 0;
    for (const Zelle& z : zellen) {
      if (std::find(zeilen.begin(), zeilen.end(), z.m % 10) == zeilen.end()) zeilen.push_back(z.m % 10);
      spalten = std::max(spalten, z.m / 10 + 1);
    }
    auto zeileY = [&](int m) {
      const auto it = std::find(zeilen.begin(), zeilen.end(), m % 10);
      return yTop - 5 - static_cast<int>(it - zeilen.begin()) * lh;
    };
    const char* dez = DezimalTrenner.empty() ? "." : DezimalTrenner.c_str();
    std::vector<bool> ueberschrift(static_cast<std::size_t>(spalten), false);
    std::vector<bool> beschriftet(10, false);
    for (const Zelle& z : zellen) {
      const int y = zeileY(z.m);
      const int g = z.m / 10;
      // Column g between the grid lines xL+150+130g and xL+280+130g.
      const int x = xL + 150 + 130 * g;
      if (!beschriftet[static_cast<std::size_t>(z.m % 10)]) {
        beschriftet[static_cast<std::size_t>(z.m % 10)] = true;
        std::string label = z.name.substr(0, z.name.find('@'));
        if (dez[0] != '.') {
          const auto p = label.find('.');
          if (p != std::string::npos) label[p] = dez[0];
        }
        ausrichtung(kLinks);
        dc.Text(xL + 5, y, label);
      }
      if (!ueberschrift[static_cast<std::size_t>(g)]) {
        ueberschrift[static_cast<std::size_t>(g)] = true;
        ausrichtung(kMitte);
        dc.Text(x + 65, yTop - 5 + (3 * lh) / 2, z.einheit);
      }
      const int urteil = KopfZeilenUrteil(z.name, z.wert);
      const Schrift vorher = attr.AktSchrift();
      ausrichtung(kLinks);
      if (urteil == 1) {
        text(kSchwarz);
        if (!druck) {
          Waehle(dc, attr, gruen);
          dc.Rechteck(Rechteck{x + 10, y - lh, x + 30, y});
        }
        Waehle(dc, attr, symbol);
        dc.Text(x + 12, y, "\xE2\x88\x9A");  // the check mark (radical sign) in its box
      } else if (urteil == 0) {
        if (!druck) {
          text(kWeiss);
          Waehle(dc, attr, rot);
          dc.Rechteck(Rechteck{x + 10, y - lh, x + 30, y});
        }
        dc.Text(x + 15, y, "-");
      }
      Waehle(dc, attr, vorher);
      text(textVorher);
      ausrichtung(kRechts);
      dc.Text(x + 125, y, z.wert);
    }
    int y = yTop - 5 - static_cast<int>(zeilen.size()) * lh;
    ausrichtung(ausVorher);
    dc.Linie(xL + 5, yTop, xL + 150 + 130 * spalten, yTop);
    for (int k = 0; k <= spalten; ++k) dc.Linie(xL + 150 + 130 * k, cy - 5, xL + 150 + 130 * k, y);
    if (druck) {
      dc.Text(xL + 5, y - 2 * lh, SkizzenText(239));
      y -= 3 * lh;
    }
    if (Abfrage(40, 0, 0) != 0) dc.Text(xL + 5, y - lh, SkizzenText(10374));
    // The further rows (from 100 on) beside the head.
    position = 1000 + 99;
    if (!druck) text({0, 0, 255});
    y = 1200;
    while (Komponente->GetAnzeigeZeile(position, name, wert, einheit, static_cast<int>(fall), false)) {
      if (name.empty() && wert.empty() && einheit.empty()) continue;
      ausrichtung(kLinks);
      dc.Text(x0 + 140, y, name);
      ausrichtung(kRechts);
      dc.Text(x0 + 293, y, wert);
      ausrichtung(kLinks);
      dc.Text(x0 + 295, y, einheit);
      y -= lh;
    }
    text(textVorher);
    ausrichtung(ausVorher);
  }
  attr.Stelle();
}

// ---- style and tree ----

namespace {
SkizzenStil* g_Stil = nullptr;
}

void SetzeSkizzenStil(SkizzenStil* stil) { g_Stil = stil; }
SkizzenStil* AktuellerSkizzenStil() { return g_Stil; }

std::unique_ptr<CNavigate> ErzeugeErsterStil(int art, int nummer, CKWXBase* k) {
  switch (art) {
    case ART_HOSE: return std::make_unique<CNavHose>(k);
    case ART_ABZWEIGE: return std::make_unique<CNavAbzweige>(k);
    case ART_WAERME: return std::make_unique<CNavWrz>(nummer, k);
    case ART_NEBENLUFT: return std::make_unique<CNavNeb>(k);
    case ART_SCHORN: return std::make_unique<CNavSchorn>(nummer, k);
    case ART_VERB:
    case ART_VERB2: return std::make_unique<CNavRohr>(art, nummer, k);
    case ART_KOPF: return std::make_unique<CNavKopf>(k);
    case ART_WTAUSCHER:
    case ART_ABGASABLUFT: return std::make_unique<CNavGeraet>(art, k);
    default: return nullptr;
  }
}

namespace {

std::unique_ptr<CNavigate> Erzeuge(int art, int nummer, CKWXBase* k) {
  if (g_Stil)
    if (auto d = g_Stil->Erzeuge(art, nummer, k)) return d;
  return ErzeugeErsterStil(art, nummer, k);
}

template <class T>
int Nummer(const std::vector<std::unique_ptr<T>>& liste, const CModul* m) {
  for (std::size_t i = 0; i < liste.size(); ++i)
    if (liste[i].get() == m) return static_cast<int>(i) + 1;
  return 0;
}

// The drawer of one component and of everything upstream of it.
std::unique_ptr<CNavigate> Zweigbaum(CZorvaneDoc& doc, CModul* m, int tiefe) {
  if (!m || tiefe > 10000) return nullptr;
  int art = -1, nummer = 0;
  if (m->IsKindOf(modulklasse::CSKopf)) art = ART_KOPF;
  else if (m->IsKindOf(modulklasse::CSchorn)) art = ART_SCHORN, nummer = Nummer(doc.SchornListe, m);
  else if (m->IsKindOf(modulklasse::CVerb)) art = ART_VERB, nummer = Nummer(doc.VerbListe, m);
  else if (m->IsKindOf(modulklasse::CWaerme)) art = ART_WAERME, nummer = Nummer(doc.WaermeListe, m);
  else if (m->IsKindOf(modulklasse::CAbgasAbluft)) art = ART_ABGASABLUFT;
  else if (m->IsKindOf(modulklasse::CNebenLuft)) art = ART_NEBENLUFT;
  else if (m->IsKindOf(modulklasse::CWTauscher)) art = ART_WTAUSCHER;
  else if (m->IsKindOf(modulklasse::CHosenSt)) art = ART_HOSE;
  else if (m->IsKindOf(modulklasse::CAbzweige)) art = ART_ABZWEIGE;
  std::unique_ptr<CNavigate> d;
  if (art >= 0) d = Erzeuge(art, nummer, dynamic_cast<CKWXBase*>(m));
  if (!d) {
    // A component the sketch has no symbol for: its upstream chain joins
    // the sketch where it stood.
    return Zweigbaum(doc, m->Zulauf, tiefe + 1);
  }
  d->Modul = m;
  if (art == ART_NEBENLUFT) {
    const int ort = doc.Aufbau.NebenluftOrt();
    if (auto* n = dynamic_cast<CNavNeb*>(d.get())) {
      n->NebenSchacht = ort >= 3 && ort <= 6 ? 1 : 0;
      n->AmFuss = ort == 3 ? 1 : 0;
    }
  }
  if (art == ART_ABZWEIGE) {
    // A junction of the component chain holds the chain it was served by
    // (closed by a heat generator or a secondary-air device) upstream and
    // the chain that goes on in its second link: the sketch's branch and
    // next drawer.
    d->Zweig = Zweigbaum(doc, m->Zulauf, tiefe + 1);
    d->AbzweigZu = m->Bedient ? 1 : 0;
    d->Naechster = Zweigbaum(doc, m->Zweig, tiefe + 1);
    return d;
  }
  d->Zweig = Zweigbaum(doc, m->Zweig, tiefe + 1);
  d->Naechster = Zweigbaum(doc, m->Zulauf, tiefe + 1);
  return d;
}

}  // namespace

std::unique_ptr<CNavigate> BaueSkizzenBaum(CZorvaneDoc& doc) {
  CKWXBase* kopf = &doc.SKopf;
  if (doc.Mehrfachbelegung) {
    std::unique_ptr<CNavigate> wurzel;
    if (doc.KopfZeichenstil != 0 && g_Stil) wurzel = g_Stil->Erzeuge(ART_KOPF, 0, kopf);
    if (!wurzel) wurzel = std::make_unique<CNavKopf>(kopf);
    wurzel->Modul = &doc.SKopf;
    wurzel->MFWurzel = 1;
    wurzel->Belegungstabelle = &doc.Aufbau;
    return wurzel;
  }
  CModul* w = doc.GetWurzel();
  if (!w) return nullptr;
  return Zweigbaum(doc, w, 0);
}

}  // namespace zv::skizze
