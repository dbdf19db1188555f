// The printed sketches: the plant sketch of the drawer tree in print style
// and the occupancy sketch of a multiple-occupancy plant with its function
// verdict, both drawn into the rectangle the report hands over.
#include <algorithm>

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

}  // namespace

void CNavigate::DruckeFunktionsskizze(CSkizzenDC& dc, CSkizzenDC&, int l, int t, int r, int b, int) {
  const CAufBauE* tab = Belegungstabelle;
  if (!tab) return;
  const Schrift f1{"Arial", -25, 0, 400, 0}, f2{"Arial", -25, 0, 400, 900}, f3{"Arial", -50, 0, 900, 0},
      f4{"Arial", -30, 0, 400, 0};
  const Stift p8{kSchwarz, 8, false}, p2{kSchwarz, 2, false}, p16{kSchwarz, 16, false}, p1{kSchwarz, 1, false};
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
  int schritt, h, kl, kr;
  if (!breit) {
    schritt = (b - 600) / (std::max(n, 5) + 2);
    h = (r - l) / 2;
    kl = l + h - 50;
    kr = l + h + 50;
  } else {
    schritt = (b - 600) / 5;
    h = r - 350;
    kl = r - 400;
    kr = r - 300;
  }
  dc.Rechteck(Rechteck{kl, t, kr, b - 430});
  dc.Linie(l + 400, b - 430, r - 400, b - 430);
  int y = b - 500;
  int belegt = 0;
  auto text = [&](int x, int yy, const std::string& s, unsigned aus = kLinks | kOben) {
    dc.SetzeAusrichtung(aus);
    dc.Text(x, yy, s);
  };
  for (int i = 1; i <= n; ++i) {
    const int ci = c(i);
    if (ci == 0) continue;
    ++belegt;
    y -= schritt;
    const int k = static_cast<int>(Abfrage(39, i - 1, 0));
    const int yk = k == 2 ? y - 100 : y;
    int s, x;
    if (!breit && i % 2 == 1) s = -1, x = l + h - 50;
    else if (!breit) s = 1, x = l + h + 50;
    else s = -1, x = r - 400;
    const int tt = s < 0 ? 1 : -1;
    const unsigned seite = s > 0 ? kRechts | kOben : kLinks | kOben;
    int nn = 2 * ci - 1 + (k == 1 ? 1 : 0);
    for (int p = ci; p >= 1; --p) {
      if (p == ci) {
        Setze(dc, f2);
        text(x - 50 * s - lh, yk - 10, AbfrageText(30, i, 0));
        text(x - 50 * s, yk - 10, AbfrageText(31, i, 0));
        Setze(dc, f1);
        text(x - 50 * s, yk - schritt + 50, std::to_string(i));
        dc.SetzeStift(p1);
        dc.Linie(x - 10 * s, yk, x - 90 * s, yk);
      }
      dc.SetzeStift(p16);
      if (Abfrage(24, i, p) != 0) {
        dc.SetzeStift(p8);
        dc.Linie(x + 250 * s - 25, y + 25, x + 250 * s + 25, y + 50);
      }
      const Stift rohr = dc.AktStift();
      if (k != 2) {
        const bool letzter = p == 1;
        const int ende = letzter && k == 1 ? x + 290 * s : x + 250 * s;
        dc.Linie(x, y, ende, y);
        x += 250 * s;
        dc.Linie(x, y, x, y + 130);
        if (n < 6) {
          dc.SetzeStift(p1);
          dc.Linie(x, y - 10, x, y - 140);
          if (letzter && k != 1) {
            const Rechteck box = s < 0 ? Rechteck{x + 10, yk - 150 + lh, x + 220, yk - 150 + 4 * lh}
                                       : Rechteck{x - 220, yk - 150 + lh, x - 10, yk - 150 + 4 * lh};
            dc.TextImRechteck(box, AbfrageText(29, i, nn), (s > 0 ? kFRechts : kFLinks) | kFUmbruch);
            text(x + 10 * tt, y + 10, zv::text::format(" %d.%d", i, nn), seite);
            nn -= 1;
          } else {
            for (int z = 0; z < 2; ++z) {
              const int oben = z == 0 ? yk - 150 + lh : y + 10 + lh;
              const Rechteck box = s < 0 ? Rechteck{x + 10, oben, x + 220, oben + 3 * lh}
                                         : Rechteck{x - 220, oben, x - 10, oben + 3 * lh};
              dc.TextImRechteck(box, AbfrageText(29, i, nn - z), (s > 0 ? kFRechts : kFLinks) | kFUmbruch);
            }
            text(x + 110 * tt, y - 40, zv::text::format(" %d.%d", i, nn), seite);
            text(x + 10 * tt, y + 10, zv::text::format(" %d.%d", i, nn - 1), seite);
            nn -= 2;
          }
        }
      } else if (p > 1) {
        dc.Linie(x, yk, x + 375 * s, yk);
        x += 250 * s;
        dc.SetzeStift(p1);
        dc.Linie(x + 125 * s, yk - 10, x + 125 * s, yk - 140);
        const Rechteck box = s < 0 ? Rechteck{x - 115, yk - 150 + lh, x + 95, yk - 150 + 4 * lh}
                                   : Rechteck{x - 95, yk - 150 + lh, x + 115, yk - 150 + 4 * lh};
        dc.TextImRechteck(box, AbfrageText(29, i, nn), (s > 0 ? kFRechts : kFLinks) | kFUmbruch);
        text(x + 110 * tt + 125 * s, yk - 40, zv::text::format(" %d.%d", i, nn), seite);
        nn -= 1;
      } else {
        dc.Polylinie({{x + 125 * s, yk}, {x + 125 * s, yk + 75}, {x, yk + 75}, {x, yk + 225}});
        dc.Polylinie({{x + 125 * s, yk + 75}, {x + 250 * s, yk + 75}, {x + 250 * s, yk + 225}});
        dc.SetzeStift(p1);
        const Rechteck b1 = s < 0 ? Rechteck{x + 10, yk + 95 + lh, x + 220, yk + 95 + 4 * lh}
                                  : Rechteck{x - 220, yk + 95 + lh, x - 10, yk + 95 + 4 * lh};
        dc.TextImRechteck(b1, AbfrageText(29, i, nn), kFUmbruch);
        text(x + 20 * tt, yk + 85, zv::text::format(" %d.%d", i, nn), seite);
        const Rechteck b2 = s < 0 ? Rechteck{x - 240, yk + 95 + lh, x - 30, yk + 95 + 4 * lh}
                                  : Rechteck{x + 30, yk + 95 + lh, x + 240, yk + 95 + 4 * lh};
        dc.TextImRechteck(b2, AbfrageText(29, i, nn - 1), kFUmbruch);
        text(s < 0 ? x - 240 : x + 240, yk + 85, zv::text::format(" %d.%d", i, nn - 1), seite);
        nn -= 2;
        x += 250 * s;
      }
      (void)rohr;
      // The appliance.
      if (n < 6) {
        dc.SetzeStift(p2);
        dc.SetzePinsel(Pinsel::Fest(kWeiss));
        dc.Rechteck(Rechteck{x - 100, y + 130, x + 100, y + 360});
        text(x - 10, y + 135, zv::text::format("%d.%d", i, p));
        Rechteck zeile{x - 95, y + 135 + lh, x + 95, y + 135 + 2 * lh};
        for (unsigned q : {26u, 27u, 28u, 25u, 5u, 20u}) SchreibeAbfrageZeile(dc, q, i, p, lh, zeile);
      } else {
        dc.SetzeStift(p2);
        dc.SetzePinsel(Pinsel::Fest(kWeiss));
        dc.Rechteck(Rechteck{x - 50, y + 130, x + 50, y + 220});
      }
      dc.SetzePinsel(Pinsel::Ohne());
    }
  }
  // The sections above the occupancies.
  const int oben = static_cast<int>(Abfrage(32, 0, 0));
  const int hoehe = (b - (belegt + 1) * schritt - 600) / std::max(oben, 1);
  int yy = y - schritt;
  for (int k = 1; k <= oben; ++k) {
    const int nummer = n + k;
    std::string t30 = AbfrageText(30, nummer, 0);
    const auto blank = t30.find(' ');
    Setze(dc, f2);
    text(h - lh + 75, yy - 10, t30.substr(0, blank));
    if (blank != std::string::npos) text(h + 75, yy - 10, t30.substr(blank + 1));
    text(h + 75 + lh, yy - 10, AbfrageText(31, nummer, 0));
    Setze(dc, f1);
    text(h + 90, yy - hoehe, std::to_string(nummer));
    dc.SetzeStift(p1);
    dc.Linie(h + 50, yy, h + 130, yy);
    if (k == oben && Abfrage(33, 0, 0) != 0) text(h + 50, yy - hoehe / 2, SkizzenText(10269));
    yy -= hoehe;
  }
  // The chimney head's cladding.
  if (Abfrage(14, 0, 0) != 0) {
    const int yh = b - (belegt + 1) * schritt - 600;
    dc.SetzeStift(p1);
    dc.SetzePinsel(schraffur);
    if (!breit) {
      dc.Rechteck(Rechteck{l + h - 75, t, l + h - 54, yh});
      dc.Rechteck(Rechteck{l + h + 54, t, l + h + 75, yh});
    } else {
      dc.Rechteck(Rechteck{r - 420, t, r - 400, yh});
      dc.Rechteck(Rechteck{r - 300, t, r - 280, yh});
    }
    dc.SetzePinsel(Pinsel::Ohne());
  }
  // Titles and the evaluation.
  Setze(dc, f3);
  text(l, t, SkizzenText(10270));
  Setze(dc, f4);
  dc.TextImRechteck(Rechteck{l, t + 100, l + 750, t + 1100}, AbfrageText(34, 0, 0), kFUmbruch);
  Setze(dc, f3);
  dc.TextImRechteck(Rechteck{l, b - 400, r, b - 300}, SkizzenText(10271), kFMitte | kFVMitte | kFEinzeilig);
  Setze(dc, f4);
  const int lh4 = dc.TextHoehe() + dc.ZeilenAbstand();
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
  dc.TextImRechteck(Rechteck{l, b - 300 + 6 * lh4, r, b - 300 + 8 * lh4}, SkizzenText(urteil),
                    kFMitte | kFVMitte | kFEinzeilig);
  if (Abfrage(50, 0, 0) != 0)
    dc.TextImRechteck(Rechteck{l, b - 300 + 7 * lh4, r, b - 300 + 9 * lh4}, SkizzenText(10556),
                      kFMitte | kFVMitte | kFUmbruch);
  dc.Stelle();
}

}  // namespace zv::skizze
