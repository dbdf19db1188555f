// The head drawer of the second style: the building around the plant, the
// top of the chimney (mouth piece, crown line, cladding), the fan picture,
// the head's "Ergebnis" box, the combustion-air duct's box and the proof
// table with green and red cells.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "calc/document/zorvanedoc.h"
#include "calc/shell/fenster/skizze2/src/intern.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/ui/dib.h"

// The library's pictures: a static library's resources are registered by
// hand (its static initialisers may be dropped).
static void InitBilder() { Q_INIT_RESOURCE(bilder); }

namespace zv::skizze {

using namespace stil2;

// ---- building ----

Gebaeude BerechneGebaeude(const CZorvaneDoc& doc) {
  Gebaeude g;
  g.Abschnitte = GezaehlteAbschnitte(doc);
  double summe = 0.0;
  for (int i = 0; i < g.Abschnitte && i < static_cast<int>(doc.SchornListe.size()); ++i) {
    const CSchorn& s = *doc.SchornListe[static_cast<std::size_t>(i)];
    if (s.EingabeStatus == 1) summe += s.Prozent1.Wert;
  }
  g.R = Runden(summe / 100.0, 10);
  const bool aussen = g.R >= 0.75;
  const int lage = doc.Aufbau.GetLage();
  const bool ueberdruck = doc.Aufbau.m_Ueberdruck.Wert != 0;
  if (!ueberdruck) {
    if (lage == 2) g.X = 900, g.W = 240;
    else if (aussen || lage == 1) g.X = 910, g.W = 250;
    else g.X = 1200, g.W = 550;
  } else if (!aussen && lage == 0) {
    g.X = 1200, g.W = 550;
  } else {
    const bool luft = !doc.SchornListe.empty() && doc.SchornListe[0]->GetLuftfuehrung() != 0;
    g.X = luft ? 910 : 900;
    g.W = luft ? 250 : 240;
  }
  g.Konsolen = ueberdruck && lage != 0;
  g.Knick = Knick(doc, g.Abschnitte, false);
  return g;
}

void CNavKopfNeu::ZeichneGebaeude(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t, int druck) {
  CZorvaneDoc* doc = Dok();
  if (!doc) return;
  const Gebaeude g = BerechneGebaeude(*doc);
  const int X = g.X, W = g.W;
  const Pinsel schraffur = Pinsel::Schraffiert(Schraffur::DiagKreuz);
  const Pinsel wand = F(druck, {128, 128, 0}, Pinsel::Fest(kWeiss));
  const Pinsel dach = F(druck, {128, 0, 0}, Pinsel::Fest(kWeiss));
  attr.Speichere();
  if (&attr != &dc) dc.Speichere();
  if (g.Konsolen) {
    const Stift vorher = attr.AktStift();
    Waehle(dc, attr, Stift{kSchwarz, 10, false});
    dc.Linie(X, 300, X + 83, 300);
    dc.Linie(X, 500, X + 83, 500);
    dc.Linie(X, 700, X + (g.Knick ? 90 : 83), 700);
    Waehle(dc, attr, vorher);
  }
  Zweifach(dc, attr, {{X, 10}, {X, 850}, {X - 10, 850}, {X - 10, 10}}, wand, schraffur);
  Zweifach(dc, attr, {{1200, 20}, {210, 20}, {210, 0}, {1200, 0}}, wand, schraffur);
  if (g_Skizze.AnzahlVerb != 0 && !doc->Aufbau.PasstSystemArt(0x00000200)) {
    for (int y : {750, 450})
      Zweifach(dc, attr, {{X - 10, y}, {X - W, y}, {X - W, y - 10}, {X - 10, y - 10}}, wand, schraffur);
  }
  Zweifach(dc, attr, {{X + 50, 830}, {X - 330, 1000}, {X - 340, 980}, {X + 40, 810}}, dach, schraffur);
  if (&attr != &dc) dc.Stelle();
  attr.Stelle();
}

// ---- head ----

void CNavKopfNeu::ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) {
  CZorvaneDoc* doc = Dok();
  if (!doc) return;
  const int sx = g_Skizze.SkizzeX, sy = g_Skizze.SkizzeY;
  const int hose = doc->Aufbau.Hosenstueck();
  ZeichneErgebnis(dc, attr, fall, druck);
  attr.Speichere();
  if (doc->Aufbau.PasstSystemArt(0x00000020) || doc->Aufbau.PasstSystemArt(0x00000030)) {
    if (doc->Aufbau.Aufsatz() == 0) {
      Waehle(dc, attr, F(druck, {192, 192, 192}, Pinsel::Fest(kWeiss)));
      dc.Rechteck(Rechteck{sx, sy, sx + 50, sy + 60});
      if (hose != 0) dc.Rechteck(Rechteck{sx + 120, sy, sx + 170, sy + 60});
    }
    const Stift vorher = attr.AktStift();
    Waehle(dc, attr, Stift{kSchwarz, 4, false});
    const int y = g_Skizze.AnzahlVerb == 0 ? sy + 30 : 1070;
    dc.Linie(sx - 31, y, sx + 81, y);
    if (hose != 0) dc.Linie(sx + 89, y, sx + 201, y);
    Waehle(dc, attr, vorher);
  }
  const int art = doc->SKopf.Verkleidung.Wert;
  if (art != 0) {
    const int hl = art == 2 ? 290 : 65, hr = art == 2 ? 290 : 120;
    for (int versatz : {0, 120}) {
      if (versatz != 0 && hose == 0) break;
      for (const auto& r : {Rechteck{sx - 39 + versatz, sy, sx - 31 + versatz, sy - hl},
                            Rechteck{sx + 81 + versatz, sy, sx + 89 + versatz, sy - hr}}) {
        Waehle(dc, attr, Pinsel::Fest({255, 255, 0}));
        dc.Rechteck(r);
        Waehle(dc, attr, Pinsel::Schraffiert(Schraffur::Kreuz, {0, 128, 0}));
        dc.Rechteck(r);
      }
    }
  }
  if (doc->AufRaum.Zuluftart.Wert == 3) ZeichneVerbrennungsluft(dc, attr, fall, druck);
  Treffer = stil2::Treffer(sx + 81, sy - 290, sx + 89, 1040);
  ZeichneNachweis(dc, attr, fall, druck);
  attr.Stelle();
  if (&attr != &dc) {
    dc.SetzePinsel(attr.AktPinsel());
    dc.SetzeStift(attr.AktStift());
  }
  if (doc->Sauger.m_Wert1 == 0) ZeichneSauger(dc, attr, fall, druck);
  // The head drawer is never inverted.
}

void CNavKopfNeu::ZeichneNachweis(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) {
  if (!MitWerten(*this)) return;
  CZorvaneDoc* doc = Dok();
  const int lh = attr.TextHoehe() + attr.ZeilenAbstand();
  const unsigned ausrichtung = dc.Ausrichtung();
  const bool din = doc && doc->Sauger.m_Wert1 == 0 && doc->Sauger.m_DIN18160.Wert != 0;
  // The boxes of a print take the context's brush: a plain one, not the
  // cladding's hatch left from above.
  Waehle(dc, attr, Pinsel::Fest(kWeiss));
  ZeichneKasten(dc, g_Skizze.WerteXNachweis, 1250, T(din ? 10775 : 10298), druck);
  int x = g_Skizze.WerteXNachweis + 4;
  const int yTop = ErsteZeile(1250);
  int y = yTop;
  bool erste = true;
  auto textfarbe = [&](Farbe f) {
    attr.SetzeTextfarbe(f);
    if (&attr != &dc) dc.SetzeTextfarbe(f);
  };
  const bool farbig = !druck || g_Skizze.FarbDruck;
  for (AnzeigeZeile z : Zeilen(Komponente, fall)) {
    if (z.Leer()) continue;
    const int m = z.nach - 1000;  // the row counter the head hands out
    std::string titel;
    if (const auto p = z.name.find('@'); p != std::string::npos) {
      titel = z.name.substr(p + 1);
      z.name = z.name.substr(0, p);
    }
    if (m % 10 == 0 && !erste) {
      textfarbe(kSchwarz);
      g_Skizze.WerteXNachweis += g_Skizze.WerteBreite - 1;
      x += g_Skizze.WerteBreite - 1;
      y = yTop;
      ZeichneKasten(dc, g_Skizze.WerteXNachweis, 1250, titel, druck);
    }
    erste = false;
    if (farbig) {
      // A value that is no number is no verdict: its cell stays unfilled.
      const int urteil = ZellenUrteil(z.wert);
      if (urteil >= 0) {
        textfarbe(urteil == 1 ? kSchwarz : kWeiss);
        dc.Fuelle(Rechteck{x, y, x + 216, y - lh}, Pinsel::Fest(urteil == 1 ? Farbe{0, 255, 0} : Farbe{255, 0, 0}));
      } else {
        textfarbe(kSchwarz);
      }
    }
    WerteZeile(dc, x - 4, y, z, {4, 89, 94, 184, 186}, druck);
    y -= lh;
    if (m == 99) break;
  }
  textfarbe(kSchwarz);
  dc.SetzeAusrichtung(ausrichtung);
}

namespace {

// The fan picture (a program resource of ours, 48 x 48 in 16 colours).
const QImage& SaugerBild() {
  static const QImage bild = [] {
    InitBilder();
    QFile f(QStringLiteral(":/skizze2/IDB_SAUGER.bmp"));
    if (!f.open(QIODevice::ReadOnly)) return QImage();
    const QByteArray daten = f.readAll();
    CDib dib;
    if (!dib.LeseBytes(std::string_view(daten.constData(), static_cast<std::size_t>(daten.size())))) return QImage();
    return dib.Bild();
  }();
  return bild;
}

// The picture drawn into a sketch rectangle as coloured cells, so that
// every output context (screen, image, report canvas) shows it.
void ZeichneBild(CSkizzenDC& dc, const QImage& bild, int x, int y, int w, int h) {
  if (bild.isNull()) return;
  const double sx = static_cast<double>(w) / bild.width(), sy = static_cast<double>(h) / bild.height();
  for (int j = 0; j < bild.height(); ++j) {
    for (int i = 0; i < bild.width();) {
      const QRgb c = bild.pixel(i, j);
      int k = i + 1;
      while (k < bild.width() && bild.pixel(k, j) == c) ++k;
      const int x1 = x + static_cast<int>(std::lround(i * sx)), x2 = x + static_cast<int>(std::lround(k * sx));
      const int y2 = y + h - static_cast<int>(std::lround(j * sy)), y1 = y + h - static_cast<int>(std::lround((j + 1) * sy));
      dc.Fuelle(Rechteck{x1, y1, x2, y2},
                Pinsel::Fest({static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                              static_cast<std::uint8_t>(qBlue(c))}));
      i = k;
    }
  }
}

}  // namespace

void CNavKopfNeu::ZeichneSauger(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) {
  CZorvaneDoc* doc = Dok();
  const int sx = g_Skizze.SkizzeX, sy = g_Skizze.SkizzeY;
  const QImage& bild = SaugerBild();
  dc.Speichere();
  dc.SetzeStift(Stift{kSchwarz, 2, false});
  Treffer = stil2::Treffer(sx, sy, sx + 50, sy + 100);
  const int hose = doc ? doc->Aufbau.Hosenstueck() : 0;
  if (hose == 0) {
    ZeichneBild(dc, bild, sx, sy, 50, 100);
  } else if (doc->Sauger.m_ZuegeZusammen != 0) {
    dc.Polylinie({{sx, sy}, {sx + 60, sy + 100}, {sx + 60, sy + 110}, {sx + 110, sy + 110}, {sx + 110, sy + 100},
                  {sx + 170, sy}});
    dc.Polylinie({{sx + 50, sy}, {sx + 86, sy + 60}, {sx + 120, sy}});
    ZeichneBild(dc, bild, sx + 60, sy + 108, 50, 100);
    Treffer = stil2::Treffer(sx + 60, sy + 108, sx + 110, sy + 208);
  } else {
    ZeichneBild(dc, bild, sx, sy, 50, 100);
    ZeichneBild(dc, bild, sx + 120, sy, 50, 100);
  }
  dc.Stelle();
  ZeichneSaugerWerte(dc, attr, fall, druck);
}

void CNavKopfNeu::ZeichneErgebnis(CSkizzenDC& dc, CSkizzenDC&, std::uint32_t fall, int druck) {
  if (!MitWerten(*this)) return;
  const int x = Kasten(*this, dc, g_Skizze.WerteXDiverse, g_Skizze.WerteHoehe + 310, T(10402), druck);
  int y = ErsteZeile(g_Skizze.WerteHoehe + 310);
  // The head's own rows, from 100 on.
  for (const AnzeigeZeile& z : Zeilen(Komponente, fall, 1000 + 99)) {
    if (z.Leer()) continue;
    if (z.nach - 1000 > 105) break;
    WerteZeile(dc, x, y, z, {4, 85, 90, 180, 185}, druck);
    y -= g_Skizze.Zeilenhoehe;
  }
}

void CNavKopfNeu::ZeichneVerbrennungsluft(CSkizzenDC& dc, CSkizzenDC&, std::uint32_t fall, int druck) {
  CZorvaneDoc* doc = Dok();
  if (!doc || g_Skizze.FuerBildschirm != 1) return;
  const int x = Kasten(*this, dc, g_Skizze.WerteXDiverse, g_Skizze.WerteHoehe + 310, T(10356), druck);
  int y = ErsteZeile(g_Skizze.WerteHoehe + 310);
  for (const AnzeigeZeile& z : Zeilen(&doc->AufRaum.Leitung, fall)) {
    if (z.Leer()) continue;
    WerteZeile(dc, x, y, z, {4, 85, 90, 180, 182}, druck);
    y -= g_Skizze.Zeilenhoehe;
  }
}

void CNavKopfNeu::ZeichneSaugerWerte(CSkizzenDC& dc, CSkizzenDC&, std::uint32_t fall, int druck) {
  CZorvaneDoc* doc = Dok();
  if (!doc || g_Skizze.FuerBildschirm != 1) return;
  dc.Speichere();
  const int x = Kasten(*this, dc, g_Skizze.WerteXDiverse, g_Skizze.WerteHoehe + 310, T(10544), druck);
  const int lh = g_Skizze.Zeilenhoehe;
  int y = ErsteZeile(g_Skizze.WerteHoehe + 310);
  for (const AnzeigeZeile& z : Zeilen(&doc->Sauger, fall)) {
    if (z.Leer()) continue;
    if (z.m == 0) {
      dc.TextImRechteck(Rechteck{x + 4, y, x + 218, y - 3 * lh}, z.name, kFLinks | kFUmbruch);
    } else if (z.wert.empty() && z.einheit.empty()) {
      dc.TextImRechteck(Rechteck{x + 4, y, x + 218, y - lh}, z.name, kFLinks | kFEinzeilig);
    } else {
      WerteZeile(dc, x, y, z, {4, 86, 91, 181, 183}, druck);
    }
    y -= lh;
  }
  dc.Stelle();
}

}  // namespace zv::skizze
