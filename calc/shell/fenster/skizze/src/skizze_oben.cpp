// The top-level drawings: the single-occupancy sketch frame with its
// layout values, the multiple-occupancy sketch with its hot spots and
// selection mark, and the small routines the printed sketches share.
#include <algorithm>

#include "calc/document/zorvanedoc.h"
#include "calc/shell/fenster/skizze/navigate.h"
#include "kwxlib/core/globals.h"
#include "platform/text/cformat.h"

namespace zv::skizze {

namespace {

const Schrift kSkizzenSchrift{"Arial", -25, 0, 400, 0};

void Textfarbe(CSkizzenDC& dc, CSkizzenDC& attr, Farbe f) {
  attr.SetzeTextfarbe(f);
  if (&attr != &dc) dc.SetzeTextfarbe(f);
}

}  // namespace

// ---- single occupancy ----

void CNavigate::ZeichneEinfachbelegung(CSkizzenDC& dc, std::uint32_t fall) {
  g_Skizze.AktuellesDokument = reinterpret_cast<CZorvaneDoc*>(Abfrage(37, 0, 0));
  g_Skizze.FallKennung = fall;
  CZorvaneDoc* doc = g_Skizze.AktuellesDokument;
  const bool nl = doc && doc->Aufbau.m_Nebenluft.Wert != 0 && doc->Aufbau.NebenluftOrt() < 3;
  const int r = nl ? 40 : 0;
  dc.Speichere();
  int w = 0, v = 0, s = 0;
  ZaehleKomponenten(w, v, s);
  if (v == 3 && doc && doc->Aufbau.Hosenstueck() == 1) v = 2;
  if (doc && doc->Aufbau.Aufsatz() != 0) --s;
  if (s <= 0) {
    dc.Stelle();
    return;
  }
  const int h = v == 0 ? 710 : (doc && doc->Aufbau.WaermetauscherOrt() == 2 ? 920 : 990);
  g_Skizze.SkizzeX = 20;
  g_Skizze.SkizzeY = 980;
  g_Skizze.VerbLaenge = (435 - r) / std::max(v, 1);
  g_Skizze.SchornHoehe = h / s;
  g_Skizze.SkizzeRand = 60;
  g_Skizze.AnzahlVerb = v;
  g_Skizze.AnzahlSchorn = s;
  g_Skizze.AnzahlWrz = w;
  dc.SetzeAbbildung(1250, 1250, dc.GeraetBreite(), -dc.GeraetHoehe(), 0, dc.GeraetHoehe());
  dc.SetzeSchrift(kSkizzenSchrift);
  dc.SetzeTransparent(true);
  g_Skizze.Zeilenhoehe = dc.TextHoehe() + dc.ZeilenAbstand();
  if (g_Skizze.FuerBildschirm == 0) {
    // Another window than the plant view: the title in the upper left.
    const bool rus = ProfilLeseString("Global", "SprachKZ", "") == "RUS";
    (void)rus;  // the character set follows the font's own coverage here
    dc.SetzeSchrift(Schrift{"Arial", 200, 50, 400, 0});
    dc.SetzeAusrichtung(kLinks | kOben);
    dc.Text(0, 1250, SkizzenText(10268));
    dc.SetzeSchrift(kSkizzenSchrift);
  }
  g_Skizze.FuerBildschirm = 0;
  ZeichneBaum(dc, dc, fall, 0);
  VereinigeTrefferflaechen();
  dc.Stelle();
}

void CNavigate::VereinigeTrefferflaechen() {
  // Depth first, next before branch; the first drawer followed by the
  // second run of connecting piece 1.
  std::vector<CNavigate*> stapel{this};
  while (!stapel.empty()) {
    CNavigate* d = stapel.back();
    stapel.pop_back();
    if (d->Naechster && d->Naechster->Art == ART_VERB2 && d->Naechster->Nummer == 1) {
      Rechteck& a = d->Treffer;
      Rechteck& b = d->Naechster->Treffer;
      const Rechteck u{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                       std::max(a.bottom, b.bottom)};
      a = b = u;
      return;
    }
    if (d->Zweig) stapel.push_back(d->Zweig.get());
    if (d->Naechster) stapel.push_back(d->Naechster.get());
  }
}

// ---- multiple occupancy ----

void CNavigate::ZeichneMehrfachbelegung(CSkizzenDC& dc, const void* fenster, int versatz) {
  g_Skizze.AktuellesDokument = reinterpret_cast<CZorvaneDoc*>(Abfrage(37, 0, 0));
  if (Abfrage(2, 0, 0) == 0 || !Belegungstabelle) return;
  const int e = SkizzenAusdehnungMF(Belegungstabelle->m_AnzBelegungen.Wert);
  dc.Speichere();
  dc.SetzeAbbildung(e, e, dc.GeraetBreite(), dc.GeraetHoehe(), 0, 0);
  dc.SetzeSchrift(kSkizzenSchrift);
  dc.SetzeTransparent(false);
  dc.SetzePinsel(Pinsel::Fest({255, 255, 210}));
  dc.Rechteck(Rechteck{0, 0, e, e});
  dc.SetzeTransparent(true);
  g_Skizze.Zeilenhoehe = dc.TextHoehe() + dc.ZeilenAbstand();
  if (g_Skizze.FuerBildschirm == 0) {
    dc.SetzeSchrift(Schrift{"Arial", 200, 50, 400, 0});
    dc.SetzeAusrichtung(kLinks | kOben);
    dc.Text(0, 0, SkizzenText(10268));
    dc.SetzeSchrift(kSkizzenSchrift);
  }
  LoescheHotspots();
  ZeichneBelegungen(dc, dc, Rechteck{0, 0, e, e}, versatz);
  MarkiereAuswahl(dc, fenster);
  dc.Stelle();
}

void CNavigate::ZeichneBelegungen(CSkizzenDC& dc, CSkizzenDC& attr, const Rechteck& flaeche, int d) {
  const CAufBauE* tab = Belegungstabelle;
  if (!tab) return;
  const int n = tab->m_AnzBelegungen.Wert;
  const int e = flaeche.right - flaeche.left;
  auto c = [&](int i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    return k < tab->m_FstJeBelegung.size() ? std::max<int>(0, tab->m_FstJeBelegung[k].Wert) : 0;
  };
  attr.Speichere();
  const Stift schacht{{255, 128, 0}, 8, false};
  const Pinsel schachtPinsel = Pinsel::Fest({128, 0, 0});
  const Stift dach{{128, 0, 0}, 8, false}, wand{{0, 128, 0}, 8, false};
  const Stift rohrAussen{kSchwarz, 24, false}, rohrKern{{192, 192, 192}, 20, false};
  const Stift kopfStift{{128, 128, 128}, 20, false}, kasten{kSchwarz, 1, false};
  const Farbe zustandsPinsel[4] = {{255, 255, 128}, {128, 255, 255}, {128, 0, 0}, {255, 255, 255}};
  const Farbe zustandsText[4] = {kSchwarz, kSchwarz, kWeiss, kSchwarz};
  Waehle(dc, attr, schacht);
  Waehle(dc, attr, schachtPinsel);
  if (n < 8) {
    Schrift klein = attr.AktSchrift();
    klein.hoehe = -16;
    Waehle(dc, attr, klein);
  }
  const int lh = attr.TextHoehe() + attr.ZeilenAbstand();
  bool breit = tab->GetLage() != 0;
  for (int i = 1; i <= std::min(n, 5); ++i)
    if (c(i) > 3) breit = true;
  Breit = breit ? 1 : 0;

  // Building.
  if (!(n == 5 && breit)) {
    Waehle(dc, attr, dach);
    dc.Linie(e, 220, 420, 50);
    Waehle(dc, attr, wand);
    dc.Linie(e - 10, 220, 420, 220);
  }
  Waehle(dc, attr, wand);
  const int xr = tab->GetLage() ? e - 77 : e - 10;
  if (breit) {
    dc.Linie(xr, 220, xr, e - 55);
  } else {
    dc.Polylinie({{xr, 220}, {xr, e - 15}, {500, e - 15}});
  }
  // Chimney shaft.
  Waehle(dc, attr, schacht);
  Waehle(dc, attr, schachtPinsel);
  int t, x;
  if (!breit) {
    d = std::max(d, 0);
    dc.Rechteck(Rechteck{e / 2 + d - 25, 50, e / 2 + d + 25, e - 15});
    t = (e - 100) / (std::max(n, 5) + 1);
    x = e / 2;
  } else {
    d = d >= 0 ? 0 : -300;
    dc.Rechteck(Rechteck{e + d - 70, 50, e + d - 20, e - 55});
    t = (e - 100) / std::max(n, 5);
    x = e - 45;
  }
  auto vorne = [&](std::unique_ptr<CNavPosM> h) { Hotspots.insert(Hotspots.begin(), std::move(h)); };
  auto hinten = [&](std::unique_ptr<CNavPosM> h) { Hotspots.push_back(std::move(h)); };
  auto spot = [](int bel, int nr, int art, unsigned hinweis, Rechteck r) {
    auto h = std::make_unique<CNavPosM>();
    h->Belegung = bel;
    h->Nummer = nr;
    h->Art = art;
    h->Nachricht = kNachrichtEingabe;
    h->Hinweis = hinweis;
    h->Rect = r.Normiert();
    return h;
  };
  int yC = e - 25, yA = e + 25;
  CNavPosM* letzterSchorn = nullptr;
  for (int i = 1; i <= n; ++i) {
    const int ci = c(i);
    if (ci <= 0) continue;
    int s, x0;
    if (breit) {
      s = -1;
      x0 = e - 70;
    } else if (i % 2 == 0) {
      s = 1;
      x0 = e / 2 + 25;
    } else {
      s = -1;
      x0 = e / 2 - 25;
    }
    yC -= t;
    yA -= t;
    const int k = ci >= 2 ? static_cast<int>(Abfrage(39, i - 1, 0)) : 0;
    int nn = 2 * ci - 1 + (k == 1 ? 1 : 0);
    int m = nn, p = ci;
    const double f = breit ? 3.5 : 2.0;
    Waehle(dc, attr, wand);
    dc.Linie(x0 + 6 * s + (i == 1 ? 50 : 0) + d, yA + 150, x0 + d + static_cast<int>(190 * s * f), yA + 150);
    const int dx = 110 * s;
    for (int j = 0; j < ci; ++j) {
      std::vector<std::vector<Punkt>> pfade;
      if (k == 2 && nn == 3) {
        pfade.push_back({{x0 + d, yA - 100}, {x0 + 160 * s + d, yA - 100}, {x0 + 160 * s + d, yC},
                         {x0 + dx + d, yC}, {x0 + dx + d, yA}});
        hinten(spot(i, m, ART_VERB, 61217, {x0 + 20, yA - 150, x0 + 20 + 160 * s, yA - 70}));
        hinten(spot(i, m - 1, ART_VERB, 61217, {x0 + 160 * s, yA - 90, x0 + 160 * s + 50, yA}));
        m -= 2;
        nn = 1;
      } else if (k == 2) {
        pfade.push_back({{x0 + dx + d, yA}, {x0 + dx + d, yC}, {x0 - 45 + d, yC}});
        hinten(spot(i, m, ART_VERB, 61217, {x0 + dx, yA - 90, x0 + dx + 50, yA}));
        --m;
        --nn;
      } else {
        if (nn < 1 || (nn == 1 && k != 1)) {
          hinten(spot(i, m, ART_VERB, 61217, {x0, yC, x0 + dx, yA}));
          --m;
        } else {
          hinten(spot(i, m, ART_VERB, 61217, {x0 + 20, yA - 75, x0 + 20 + dx, yA - 25}));
          --nn;
          vorne(spot(i, m - 1, ART_VERB, 61217, {x0 + dx - 20, yC, x0 + dx + 20, yA}));
          m -= 2;
        }
        --nn;
        if (nn == 0 && k == 1) {
          pfade.push_back({{x0 + d, yC}, {x0 + 140 * s + d, yC}});
          pfade.push_back({{x0 + dx + d, yC}, {x0 + dx + d, yA}});
        } else {
          pfade.push_back({{x0 + d, yC}, {x0 + dx + d, yC}, {x0 + dx + d, yA}});
        }
      }
      for (const Stift& st : {rohrAussen, rohrKern}) {
        Waehle(dc, attr, st);
        for (const auto& pf : pfade) dc.Polylinie(pf);
      }
      x0 += dx;
      // Heat generator.
      const int zustand = std::clamp(static_cast<int>(Abfrage(4, i, p)), 0, 3);
      Waehle(dc, attr, kasten);
      Waehle(dc, attr, Pinsel::Fest(zustandsPinsel[zustand]));
      dc.Rechteck(Rechteck{x0 + d - 50, yA, x0 + d + 50, yA + 150});
      Waehle(dc, attr, schacht);
      vorne(spot(i, p, ART_WAERME, 61216, {x0 - 50, yA, x0 + 50, yA + 150}));
      if (g_Skizze.FuerBildschirm == 1) {
        Textfarbe(dc, attr, zustandsText[zustand]);
        attr.SetzeAusrichtung(kLinks | kOben);
        if (&attr != &dc) dc.SetzeAusrichtung(kLinks | kOben);
        dc.Text(x0 + d - 10, yA, zv::text::format("%d.%d", i, p));
        dc.Text(x0 + d - 50, yA + lh - 4, AbfrageText(5, i, p));
        dc.Text(x0 + d - 50, yC + 2 * lh + 42, AbfrageText(6, i, p));
        dc.Text(x0 + d - 50, yC + 3 * lh + 38, AbfrageText(7, i, p));
        dc.Text(x0 + d - 50, yC + 4 * lh + 34, AbfrageText(20, i, p));
        Textfarbe(dc, attr, kSchwarz);
      }
      --p;
    }
    auto sp = spot(i, 0, ART_SCHORN, 61218, {x - 25, yC - t, x + 25, yC});
    letzterSchorn = sp.get();
    vorne(std::move(sp));
  }
  // The chimney above the occupancies.
  const int oben = g_Skizze.AnzahlSchorn;
  if (letzterSchorn) {
    if (oben >= 1) {
      const int h = yC / (oben + 1);
      letzterSchorn->Rect.top = letzterSchorn->Rect.bottom - h;
      int nummer = letzterSchorn->Belegung;
      int unten = letzterSchorn->Rect.top;
      for (int k = 0; k < oben; ++k) {
        vorne(spot(++nummer, 0, ART_SCHORN, 61218, {x - 25, unten - h, x + 25, unten}));
        unten -= h;
      }
    } else {
      letzterSchorn->Rect.top = 60;
    }
  }
  // Chimney head.
  const int verkleidung = static_cast<int>(Abfrage(14, 0, 0));
  if (verkleidung != 0) {
    Waehle(dc, attr, kopfStift);
    dc.Polylinie({{x + d - 30, 50}, {x + d + 30, 50}, {x + d + 30, verkleidung == 1 ? 115 : 205}});
    dc.Linie(x + d - 30, 50, x + d - 30, verkleidung == 1 ? 105 : 205);
    vorne(spot(0, 0, ART_KOPF, 133, {x - 30, 0, x + 30, 70}));
  }
  attr.Stelle();
}

void CNavigate::MarkiereAuswahl(CSkizzenDC& dc, const void* fenster) {
  if (Zustand == 0 || fenster == Gastfenster) return;
  for (auto& h : Hotspots) {
    if (h->Belegung != AuswahlBelegung || h->Nummer != AuswahlNummer || h->Art != Art) continue;
    Rechteck r = h->Rect;
    if (Breit) r.left -= 300, r.right -= 300;
    dc.Speichere();
    dc.SetzePinsel(Pinsel::Fest({0, 255, 0}));
    dc.Rechteck(r);
    dc.SetzePinsel(Pinsel::Schraffiert(Schraffur::DiagKreuz));
    dc.Rechteck(r);
    dc.Stelle();
    return;
  }
}

// ---- routines of the printed sketches ----

void ZeichneTitelRahmen(CSkizzenDC& dc, Rechteck& r, const std::string& titel, bool schlicht, bool einfach) {
  const Farbe text = dc.Textfarbe(), grund = dc.Hintergrund();
  const Pinsel vorher = dc.AktPinsel();
  dc.SetzePinsel(Pinsel::Fest(schlicht ? kWeiss : Farbe{192, 192, 192}));
  dc.Rechteck(r);
  // The title bar: 45 units from the top edge (y up: below it).
  Rechteck balken = r;
  balken.bottom = einfach ? r.top - 45 : r.top + 45;
  if (!schlicht) {
    dc.Fuelle(balken, Pinsel::Fest({0, 84, 166}));
    dc.SetzeTextfarbe(kWeiss);
  } else {
    dc.SetzeTextfarbe(kSchwarz);
    if (einfach) {
      dc.SetzePinsel(Pinsel::Fest(kWeiss));
      dc.Rechteck(balken);
    } else {
      dc.Linie(balken.left, balken.bottom, balken.right, balken.bottom);
    }
  }
  r.bottom = balken.bottom;
  dc.TextImRechteck(balken, titel, kFMitte | kFVMitte | kFEinzeilig);
  dc.SetzePinsel(vorher);
  dc.SetzeTextfarbe(text);
  dc.SetzeHintergrund(grund);
}

void SchreibeAbfrageZeile(CSkizzenDC& dc, unsigned abfrage, int a, int b, int schritt, Rechteck& r) {
  dc.TextImRechteck(r, AbfrageText(abfrage, a, b), kFLinks | kFEinzeilig | kFAbschneiden);
  r.top += schritt;
  r.bottom += schritt;
}

void ZeichneNachweisMarke(CSkizzenDC& dc, int x, int& y, int h, int urteil) {
  const Farbe text = dc.Textfarbe();
  const unsigned aus = dc.Ausrichtung();
  dc.Speichere();
  dc.SetzeAusrichtung(kMitte | kOben);
  const Farbe f = urteil == 0 ? Farbe{255, 0, 0} : Farbe{0, 255, 0};
  dc.SetzeStift(Stift{f, 1, false});
  dc.SetzePinsel(Pinsel::Fest(f));
  dc.Rechteck(Rechteck{x, y, x + 150, y + h});
  dc.SetzeTextfarbe(urteil == 0 ? kWeiss : kSchwarz);
  dc.Text(x + 75, y, SkizzenText(urteil == 0 ? 10038 : (urteil == 2 ? 10301 : 10037)));
  y += h;
  dc.Stelle();
  dc.SetzeTextfarbe(text);
  dc.SetzeAusrichtung(aus);
}

}  // namespace zv::skizze
