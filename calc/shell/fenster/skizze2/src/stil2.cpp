/*
 * Supplies the second drawing style: a factory for its symbols, the shared text and box helpers,
 * and the drawing of everything except the chimney sections. Symbols are placed by a cursor in
 * g_Skizze: the heat generator sets it, and later pieces start there and move it on, so the
 * drawing order matters. Y grows upwards, which is why text rows count down. Value boxes are drawn
 * for the screen only; Kasten places them side by side by advancing a shared band position, and
 * Zeilen fetches their rows from the component. A symbol sets its hit area before Markiere inverts
 * it.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "calc/document/zorvanedoc.h"
#include "calc/shell/fenster/skizze2/src/intern.h"
#include "calc/shell/fenster/skizze2/stil2.h"
#include "kwxlib/core/globals.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace zv::skizze {

using namespace stil2;

// ---- the style ----

namespace {

class ZweiterStil : public SkizzenStil {
 public:
  // Creates the symbol for a kind of component and hands ownership to the caller. Both kinds of
  // connecting piece share one class, which is told the kind.
  std::unique_ptr<CNavigate> Erzeuge(int art, int nummer, CKWXBase* k) override {
    switch (art) {
      case ART_WAERME: return std::make_unique<CNavWrzNeu>(nummer, k);
      case ART_VERB:
      case ART_VERB2: return std::make_unique<CNavRohrNeu>(art, nummer, k);
      case ART_SCHORN: return std::make_unique<CNavSchornNeu>(nummer, k);
      case ART_NEBENLUFT: return std::make_unique<CNavNebNeu>(k);
      case ART_HOSE: return std::make_unique<CNavHoseNeu>(k);
      case ART_KOPF: return std::make_unique<CNavKopfNeu>(k);
      case ART_WTAUSCHER: return std::make_unique<CNavWTauscher>(k);
      case ART_ABGASABLUFT: return std::make_unique<CNavAbgasABL>(k);
      default: return nullptr;  // the junction: the first style's
    }
  }
};

}  // namespace

void RegistriereZweitenStil() {
  // The style object is static because only its address is handed over, so it has to outlive this
  // call. Calling the function again registers the same object.
  static ZweiterStil stil;
  SetzeSkizzenStil(&stil);
}

// Collects the display rows of a component. GetAnzeigeZeile moves `position` on itself, so m keeps
// the position a row was asked for and nach the one after it. Callers use m to recognise
// particular rows, such as the name at 0. A null component gives no rows.
std::vector<AnzeigeZeile> Zeilen(CKWXBase* k, std::uint32_t fall, int start) {
  std::vector<AnzeigeZeile> z;
  if (!k) return z;
  int position = start;
  // The limit ends the loop even if a component never reports its last row.
  for (int schutz = 0; schutz < 1000; ++schutz) {
    AnzeigeZeile zeile;
    zeile.m = position;
    if (!k->GetAnzeigeZeile(position, zeile.name, zeile.wert, zeile.einheit, static_cast<int>(fall), false)) break;
    zeile.nach = position;
    z.push_back(std::move(zeile));
  }
  std::string a, b, c;
  // This closing call is made however the loop ended, even after no rows at all; the texts it
  // returns are dropped.
  k->GetAnzeigeZeile(position, a, b, c, static_cast<int>(fall), true);
  return z;
}

// Turns the real angle into the one drawn: below 45 the piece is drawn level at 90, from 45 to 80
// at 80, and above that at the whole degrees, so 87.9 becomes 87.
int Zeichenwinkel(double g) {
  if (g < 45.0) return 90;
  if (g <= 80.0) return 80;
  return static_cast<int>(g);
}

// Judges a displayed value: 1 for zero or more, 0 for negative, -1 if no finite number can be
// read. The first comma becomes a decimal point, so "-0,50" is read as -0.5 and gives 0.
int ZellenUrteil(const std::string& wert) {
  std::string s = wert;
  if (const auto p = s.find(','); p != std::string::npos) s[p] = '.';
  const auto anfang = s.find_first_not_of(' ');
  if (anfang == std::string::npos) return -1;
  s = s.substr(anfang);
  // Read under the "C" rule whatever the process locale says, or "-0.50"
  // would read as -0 and pass.
  std::size_t gelesen = 0;
  const double v = zv::text::parseDouble(s, &gelesen);
  if (gelesen == 0 || !std::isfinite(v)) return -1;
  return v >= 0.0 ? 1 : 0;
}

namespace {

// A name in lines of `breite`: broken at blanks and after hyphens and
// slashes in the current font; none when a piece is wider.
std::optional<std::vector<std::string>> Umbruch(CSkizzenDC& dc, const std::string& text, int breite) {
  std::vector<std::string> zeilen;
  std::string zeile, fuge;
  for (std::size_t a = 0; a < text.size();) {
    std::size_t e = a;
    while (e < text.size() && text[e] != ' ' && text[e] != '-' && text[e] != '/') ++e;
    const bool strich = e < text.size() && (text[e] == '-' || text[e] == '/');
    const std::string stueck = text.substr(a, e - a + (strich ? 1 : 0));
    // Skips the separator. A hyphen or slash is already part of the piece, while a blank is
    // dropped and comes back through `fuge` if the line goes on. "Abgas-Rohr DN" yields "Abgas-",
    // "Rohr" and "DN", joined without a blank after the hyphen and with one before "DN".
    a = e + 1;
    if (stueck.empty()) continue;
    // Widths depend on the font selected in dc, so the caller has to set it first. Callers take
    // the missing result as a sign to try a smaller font.
    if (dc.TextBreite(stueck) > breite) return std::nullopt;
    const std::string mit = zeile.empty() ? stueck : zeile + fuge + stueck;
    if (!zeile.empty() && dc.TextBreite(mit) > breite) {
      zeilen.push_back(zeile);
      zeile = stueck;
    } else {
      zeile = mit;
    }
    fuge = strich ? "" : " ";
  }
  if (!zeile.empty()) zeilen.push_back(zeile);
  return zeilen;
}

}  // namespace

namespace stil2 {

CZorvaneDoc* Dok() { return g_Skizze.AktuellesDokument; }

// Takes the text from the string table and falls back to SkizzenText when the table has none; the
// result is empty if neither knows the id.
std::string T(int id) {
  std::string t = zv::text::loadString(id);
  if (t.empty())
    if (const char* s = SkizzenText(static_cast<unsigned>(id))) t = s;
  return t;
}

// The text behind `id` serves as the format, so it may contain no more than one placeholder, for
// an integer. A title longer than 95 characters is cut.
std::string TitelNummer(int id, int nummer) {
  char puffer[96];
  std::snprintf(puffer, sizeof puffer, T(id).c_str(), nummer);
  return puffer;
}

void Fuelle(CSkizzenDC& dc, CSkizzenDC& attr, const std::vector<Punkt>& p, const Pinsel& pinsel) {
  CNavigate::Waehle(dc, attr, pinsel);
  dc.Polygon(p);
}

// The solid fill has to come first, as it would otherwise cover the hatching.
void Zweifach(CSkizzenDC& dc, CSkizzenDC& attr, const std::vector<Punkt>& p, const Pinsel& pinsel,
              const Pinsel& schraffur) {
  Fuelle(dc, attr, p, pinsel);
  Fuelle(dc, attr, p, schraffur);
}

std::vector<Punkt> Rechteckpunkte(int x1, int y1, int x2, int y2) { return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}; }

// Normalising lets callers pass the corners in either order.
Rechteck Treffer(int x1, int y1, int x2, int y2) { return Rechteck{x1, y1, x2, y2}.Normiert(); }

bool MitWerten(const CNavigate& d) { return d.Komponente != nullptr && g_Skizze.FuerBildschirm == 1; }

// The marking is an inversion, so a second call on the same area would undo it. Treffer has to be
// set before.
void Markiere(CSkizzenDC& dc, const CNavigate& d, int druck) {
  if (d.Zustand != 0 && !druck) dc.Invertiere(d.Treffer);
}

// Counts the shaft sections without the top attachment, which takes up one list entry. With three
// entries including an attachment the result is 2, and number 3 is then drawn as the attachment.
int GezaehlteAbschnitte(const CZorvaneDoc& doc) {
  int n = static_cast<int>(doc.SchornListe.size());
  if (doc.Aufbau.Aufsatz() != 0) --n;
  return std::max(n, 0);
}

// With ersterTreffer the answer is whether any of the sections has a knee. Without it each pass
// overwrites the result, so the last section looked at decides. The first section is queried with
// 1, the others with 0. No sections means no knee.
bool Knick(const CZorvaneDoc& doc, int abschnitte, bool ersterTreffer) {
  bool k = false;
  for (int i = 0; i < abschnitte && i < static_cast<int>(doc.SchornListe.size()); ++i) {
    k = doc.SchornListe[static_cast<std::size_t>(i)]->Formstuecke.HatKnickAb(i == 0 ? 1 : 0);
    if (k && ersterTreffer) return true;
  }
  return k;
}

int Kasten(CNavigate& d, CSkizzenDC& dc, int& bandX, int oben, const std::string& titel, int druck) {
  const int x = bandX;
  // A printed box takes the context's brush: a plain one, not the fill of
  // the symbol being drawn.
  const Pinsel vorher = dc.AktPinsel();
  dc.SetzePinsel(Pinsel::Fest(kWeiss));
  d.ZeichneKasten(dc, x, oben, titel, druck);
  dc.SetzePinsel(vorher);
  // bandX belongs to the caller's band and is advanced here, so the next box in that band lands to
  // the right. The 1 taken off makes neighbouring boxes share their border.
  bandX += g_Skizze.WerteBreite - 1;
  return x;
}

// Gives the upper edge of the first row, just below the title bar; callers subtract the row height
// from there.
int ErsteZeile(int oben) { return oben - g_Skizze.WerteTitelHoehe - 2; }

// Removes one trailing asterisk for print, so "12,5*" becomes "12,5". On the screen the mark
// stays.
std::string OhneMarke(const std::string& wert, int druck) {
  if (druck && !wert.empty() && wert.back() == '*') return wert.substr(0, wert.size() - 1);
  return wert;
}

// Writes name, "=", value and unit into the columns of `s`, all relative to x: a and b bound the
// name, c and e the value, and u is where the unit starts. Text that is too wide moves what
// follows to the right.
void WerteZeile(CSkizzenDC& dc, int x, int y, const AnzeigeZeile& z, const Spalten& s, int druck) {
  const int lh = g_Skizze.Zeilenhoehe;
  const std::string wert = OhneMarke(z.wert, druck);
  const int breiteGleich = dc.TextBreite("="), breiteWert = dc.TextBreite(wert);
  // A row wider than its box ("Pzom - Pzoem" with a long value) writes its
  // name without blanks.
  std::string name = z.name;
  const int platz = g_Skizze.WerteBreite - 3 - s.a;
  auto breite = [&] { return dc.TextBreite(name) + breiteGleich + 3 + breiteWert + dc.TextBreite(z.einheit); };
  if (breite() > platz) name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  const int breiteName = dc.TextBreite(name);
  int gleich = x + s.b;
  // A name that fits is set flush right against the "="; a longer one starts at the left and
  // pushes the "=" along. With a = 4 and b = 86 there is room for 82, so a name 100 wide puts the
  // "=" at x + 104.
  if (breiteName > s.b - s.a) {
    gleich = x + s.a + breiteName;
    dc.TextImRechteck(Rechteck{x + s.a, y, gleich, y - lh}, name, kFLinks | kFEinzeilig);
  } else {
    dc.TextImRechteck(Rechteck{x + s.a, y, x + s.b, y - lh}, name, kFRechts | kFEinzeilig);
  }
  const unsigned vorher = dc.Ausrichtung();
  dc.SetzeAusrichtung(kLinks | kOben);
  dc.Text(gleich, y, "=");
  // A value wider than what the name leaves of its column pushes the unit
  // to the right instead of running into the "=".
  const int links = std::max(x + s.c, gleich + breiteGleich + 2);
  // Continuing that case with an "=" 5 wide and c = 91, the value starts at x + 111. If it is 80
  // wide it ends at x + 191, past e = 181, and the unit moves to x + 192.
  const int rechts = std::max(x + s.e, links + breiteWert);
  dc.TextImRechteck(Rechteck{links, y, rechts, y - lh}, wert, kFRechts | kFEinzeilig);
  dc.Text(rechts > x + s.e ? rechts + 1 : x + s.u, y, z.einheit);
  dc.SetzeAusrichtung(vorher);
}

// Writes a name in at most `zeilen` lines and returns how many it used, at least 1 even for an
// empty name, so that callers can move down. The font is reduced in steps to three fifths until
// the name fits, and the old font is set again at the end.
int Namenszeilen(CSkizzenDC& dc, int x, int y, int breite, const std::string& name, int zeilen) {
  const Schrift normal = dc.AktSchrift();
  const int lh = g_Skizze.Zeilenhoehe;
  std::vector<std::string> teile;
  double mass = 1.0;
  for (const double m : {1.0, 0.9, 0.8, 0.7, 0.6}) {
    Schrift f = normal;
    f.hoehe = static_cast<int>(std::lround(normal.hoehe * m));
    dc.SetzeSchrift(f);
    mass = m;
    if (auto z = Umbruch(dc, name, breite); z && static_cast<int>(z->size()) <= zeilen) {
      teile = std::move(*z);
      break;
    }
    teile.clear();
  }
  if (teile.empty()) {
    // Still too long at the smallest font: its first lines, the last cut.
    teile = Umbruch(dc, name, breite).value_or(std::vector<std::string>{name});
    if (static_cast<int>(teile.size()) > zeilen) {
      std::string rest;
      for (std::size_t i = static_cast<std::size_t>(zeilen) - 1; i < teile.size(); ++i) rest += teile[i];
      teile.resize(static_cast<std::size_t>(zeilen));
      teile.back() = rest;
    }
  }
  // Rows shrink with the font: a height of 20 at 0.8 gives 16. The lower limit of 1 keeps the
  // lines moving down.
  const int zh = std::max(1, static_cast<int>(std::lround(lh * mass)));
  for (const std::string& t : teile) {
    dc.TextImRechteck(Rechteck{x, y, x + breite, y - zh}, t, kFLinks | kFEinzeilig | kFAbschneiden);
    y -= zh;
  }
  dc.SetzeSchrift(normal);
  return std::max(1, static_cast<int>(teile.size()));
}

}  // namespace stil2

// ---- heat generator ----

void CNavWrzNeu::ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) {
  const CZorvaneDoc* doc = Dok();
  const bool verb = g_Skizze.AnzahlVerb != 0;
  const int art = doc ? doc->Aufbau.FeuerstaettenArt() : 0;
  bool gruppe135 = false;
  if (doc)
    for (std::size_t i = 0; i < doc->WaermeListe.size(); ++i) {
      // The whole list is searched, not just this symbol's own component: one match is enough for
      // the fuel group's drawing. The kinds 2 and 1 tested below take precedence over it.
      const auto k = Abfrage(0, static_cast<std::intptr_t>(i), 0);
      if (k == 1 || k == 3 || k == 5) gruppe135 = true;
    }
  // With a connecting piece the symbol stands at the left, at 200. Without one it moves far to the
  // right, as the shaft then starts directly on it.
  if (art == 2) ZeichneAbluftanlage(dc, attr, fall, druck, verb ? 200 : 900, verb);
  else if (art == 1) ZeichneOffenerKamin(dc, attr, fall, druck, verb ? 200 : 970, verb);
  else if (gruppe135) ZeichneBrennstoffgruppe(dc, attr, fall, druck, verb ? 200 : 935, verb);
  else ZeichneKessel(dc, attr, fall, druck, verb ? 200 : 935, verb);
}

void CNavWrzNeu::ZeichneKessel(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck, int x0, bool verb) {
  attr.Speichere();
  const Pinsel gruen = F(druck, {0, 255, 0}, Pinsel::Fest(kWeiss));
  const Pinsel blau = F(druck, {0, 0, 255}, Pinsel::Fest(kWeiss));
  const Pinsel schwarz = Pinsel::Fest(kSchwarz);
  dc.Rechteck(Rechteck{x0 + 40, 60, x0 + 190, 280});  // the context's current brush
  Waehle(dc, attr, blau);
  dc.Rechteck(Rechteck{x0 + 20, 80, x0 + 40, 160});
  Waehle(dc, attr, gruen);
  dc.Rechteck(Rechteck{x0 + 60, 280, x0 + 75, 295});
  Waehle(dc, attr, schwarz);
  if (verb) dc.Rechteck(Rechteck{x0 + 190, 100, x0 + 210, 170});
  dc.Rechteck(Rechteck{x0 + 60, 20, x0 + 80, 60});
  dc.Rechteck(Rechteck{x0 + 150, 20, x0 + 170, 60});
  attr.Stelle();
  if (&attr != &dc) dc.SetzePinsel(attr.AktPinsel());
  // The cursor is the upper left corner of the next pipe, which reaches 50 down: 160 to 110 lies
  // within the black stub from 170 to 100. 410 is the stub's right edge, 200 + 210, and has to
  // change if x0 does. Without a pipe the shaft starts on the boiler's top edge.
  g_Skizze.SkizzeX = verb ? 410 : x0 + 110;
  g_Skizze.SkizzeY = verb ? 160 : 280;
  Treffer = stil2::Treffer(x0 + 40, 60, x0 + 190, 280);
  ZeichneWerteZeilen(dc, fall, x0 + 40, 280, true, druck, 150, 60);
  Markiere(dc, *this, druck);
}

void CNavWrzNeu::ZeichneBrennstoffgruppe(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck, int x0,
                                         bool verb) {
  attr.Speichere();
  const Pinsel gruen = F(druck, {0, 255, 0}, Pinsel::Fest(kWeiss));
  const Pinsel gelb = F(druck, {255, 255, 0}, Pinsel::Fest(kSchwarz));
  dc.Polygon({{x0 + 10, 10}, {x0 + 225, 10}, {x0 + 225, 100}, {x0 + 160, 100}, {x0 + 160, 250}, {x0 + 10, 250}});
  Waehle(dc, attr, gruen);
  dc.Rechteck(Rechteck{x0, 185, x0 + 10, 205});
  Waehle(dc, attr, gelb);
  dc.Rechteck(Rechteck{x0 + 175, 100, x0 + 225, 140});
  dc.Polygon({{x0 + 165, 140}, {x0 + 175, 155}, {x0 + 175, 165}, {x0 + 225, 165}, {x0 + 225, 155}, {x0 + 235, 140}});
  dc.Rechteck(Rechteck{x0 + 175, 165, x0 + 225, 250});
  attr.Stelle();
  if (&attr != &dc) dc.SetzePinsel(attr.AktPinsel());
  g_Skizze.SkizzeY = 250;
  // With a pipe, 425 is the right edge of the yellow blocks, 200 + 225. Without one the shaft
  // stands on the upper block, which is 50 wide like the shaft itself.
  g_Skizze.SkizzeX = verb ? 425 : x0 + 175;
  Treffer = stil2::Treffer(x0, 10, x0 + 190, 300);
  ZeichneWerteZeilen(dc, fall, x0 + 10, 250, true, druck, 150, 10);
  Markiere(dc, *this, druck);
}

void CNavWrzNeu::ZeichneOffenerKamin(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck, int x0,
                                     bool verb) {
  attr.Speichere();
  Waehle(dc, attr, F(druck, {128, 64, 0}, Pinsel::Fest(kWeiss)));
  dc.Polygon({{x0 + 40, 10}, {x0 + 190, 10}, {x0 + 190, 280}, {x0 + 40, 200}, {x0 + 40, 185}, {x0 + 180, 185},
              {x0 + 180, 35}, {x0 + 40, 35}, {x0 + 40, 10}});
  Waehle(dc, attr, Pinsel::Fest(kSchwarz));
  if (verb) dc.Rechteck(Rechteck{x0 + 190, 200, x0 + 210, 270});
  attr.Stelle();
  if (&attr != &dc) dc.SetzePinsel(attr.AktPinsel());
  g_Skizze.SkizzeX = verb ? x0 + 210 : x0 + 140;
  g_Skizze.SkizzeY = 260;
  Treffer = stil2::Treffer(x0 + 40, 20, x0 + 190, 280);
  // The rows go into the opening of the fireplace, 140 wide with its floor at 35. There is less
  // room than in the boiler, so the row at position 2 is left out.
  ZeichneWerteZeilen(dc, fall, x0 + 40, 190, false, druck, 140, 35);
  Markiere(dc, *this, druck);
}

void CNavWrzNeu::ZeichneAbluftanlage(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck, int x0,
                                     bool verb) {
  attr.Speichere();
  // Without a connecting piece no shape is drawn at all; the cursor, the hit area and the rows
  // still follow.
  if (verb) {
    Waehle(dc, attr, Stift{kSchwarz, 5, false});
    Waehle(dc, attr, Pinsel::Fest(kSchwarz));
    dc.Rechteck(Rechteck{x0 + 190, 200, x0 + 210, 270});
    dc.Polylinie({{x0 + 190, 270}, {x0 + 100, 270}, {x0 + 100, 200}, {x0 + 30, 50}});
    dc.Polylinie({{x0 + 190, 200}, {x0 + 150, 200}, {x0 + 220, 50}});
  }
  attr.Stelle();
  // The pen was changed along with the brush, so both have to be carried back to dc.
  if (&attr != &dc) {
    dc.SetzePinsel(attr.AktPinsel());
    dc.SetzeStift(attr.AktStift());
  }
  g_Skizze.SkizzeX = verb ? x0 + 210 : x0 + 140;
  g_Skizze.SkizzeY = 260;
  Treffer = stil2::Treffer(x0 + 40, 20, x0 + 190, 280);
  ZeichneWerteZeilen(dc, fall, x0, 200, false, druck, 150, 0);
  Markiere(dc, *this, druck);
}


// The rows of the heat generator inside its symbol, from its top edge y
// down, in the symbol's width: maker, type and fuel broken into lines,
// then the values. No text leaves the symbol: the names take what the
// values leave above the bottom edge `unten`, in a smaller font (down to
// three fifths) where they would not fit, and a name that still does not
// fit is left out, the type first, then the maker (the complete names
// stand in the proof's heading and in the listing).
void CNavWrzNeu::ZeichneWerteZeilen(CSkizzenDC& dc, std::uint32_t fall, int x, int y, bool ueberschriften, int druck,
                                    int breite, int unten) {
  if (!MitWerten(*this)) return;
  const int lh = g_Skizze.Zeilenhoehe;
  const unsigned vorher = dc.Ausrichtung();
  const Schrift normal = dc.AktSchrift();
  const int links = x + 4, rechts = x + breite - 4;
  y -= 4;  // clear of the symbol's top edge
  std::vector<AnzeigeZeile> zeilen;
  int werte = 0;
  for (AnzeigeZeile& z : Zeilen(Komponente, fall)) {
    if (z.Leer()) continue;
    if (z.m > 5) break;
    if (z.m == 2 && !ueberschriften) continue;
    // Rows without a value are treated as names, which may wrap or be dropped; rows with a value
    // take one full line.
    if (!z.wert.empty()) ++werte;
    zeilen.push_back(std::move(z));
  }
  struct Block {
    std::vector<std::string> zeilen;
    bool da = false;
  };
  std::vector<Block> bloecke(zeilen.size());
  // The values get their space first. In the boiler y is 276 and the bottom edge 60, so with a row
  // height of 20 and four values 216 - 80 = 136 is left for the names.
  const int platz = (y - unten) - werte * lh;
  double mass = 1.0;
  auto schrift = [&](double m) {
    Schrift f = normal;
    f.hoehe = static_cast<int>(std::lround(normal.hoehe * m));
    return f;
  };
  auto zeilenhoehe = [&](double m) { return std::max(1, static_cast<int>(std::lround(lh * m))); };
  // Breaks all names at scale m and returns whether each could be broken and how high they are
  // together. The font has to be set before measuring, and every block is reset so that nothing
  // remains from a larger size.
  auto lege = [&](double m) {
    dc.SetzeSchrift(schrift(m));
    int hoehe = 0;
    bool alle = true;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
      bloecke[i] = {};
      if (!zeilen[i].wert.empty()) continue;
      if (auto z = Umbruch(dc, zeilen[i].name, rechts - links)) {
        bloecke[i] = {std::move(*z), true};
        hoehe += static_cast<int>(bloecke[i].zeilen.size()) * zeilenhoehe(m);
      } else {
        alle = false;
      }
    }
    dc.SetzeSchrift(normal);
    return std::pair{alle, hoehe};
  };
  bool gelegt = false;
  for (const double m : {1.0, 0.9, 0.8, 0.7, 0.6}) {
    const auto [alle, hoehe] = lege(m);
    mass = m;
    if (alle && hoehe <= platz) {
      gelegt = true;
      break;
    }
  }
  if (!gelegt) {
    // Still too much at the smallest font: the type, then the maker go.
    auto hoehe = [&] {
      int h = 0;
      for (const Block& b : bloecke)
        if (b.da) h += static_cast<int>(b.zeilen.size()) * zeilenhoehe(mass);
      return h;
    };
    // The height is checked again before every removal, so names stop being dropped as soon as the
    // rest fits. Names that could not be broken are already marked as absent.
    for (const int m : {1, 0, 2})
      for (std::size_t i = 0; i < zeilen.size() && hoehe() > platz; ++i)
        if (zeilen[i].m == m) bloecke[i].da = false;
  }
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const AnzeigeZeile& z = zeilen[i];
    if (z.wert.empty()) {
      if (!bloecke[i].da) continue;
      dc.SetzeSchrift(schrift(mass));
      const int zh = zeilenhoehe(mass);
      for (const std::string& t : bloecke[i].zeilen) {
        dc.TextImRechteck(Rechteck{links, y, rechts, y - zh}, t, kFLinks | kFEinzeilig);
        y -= zh;
      }
      dc.SetzeSchrift(normal);
      continue;
    }
    // A value row that would cross the bottom edge ends the output, including the rows after it.
    if (y - lh < unten) break;
    dc.TextImRechteck(Rechteck{links, y, x + 85, y - lh}, z.name + "=", kFLinks | kFEinzeilig);
    dc.TextImRechteck(Rechteck{x + 50, y, x + 110, y - lh}, OhneMarke(z.wert, druck), kFRechts | kFEinzeilig);
    dc.SetzeAusrichtung(kLinks | kOben);
    dc.Text(x + 112, y, z.einheit);
    y -= lh;
  }
  dc.SetzeAusrichtung(vorher);
}

// ---- connecting piece ----

void CNavRohrNeu::ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) {
  const CZorvaneDoc* doc = Dok();
  const int sx = g_Skizze.SkizzeX, sy = g_Skizze.SkizzeY, L = g_Skizze.VerbLaenge, n = Nummer;
  attr.Speichere();
  attr.SetzeTextfarbe(kSchwarz);
  if (&attr != &dc) dc.SetzeTextfarbe(kSchwarz);
  Waehle(dc, attr, F(druck, {192, 192, 192}, Pinsel::Fest(kWeiss)));
  int h = 50, o = 0;
  const bool hose1 = doc && doc->Aufbau.Hosenstueck() == 1;
  const bool zweig = hose1 && n > 1;
  if (zweig) {
    h = 23;
    o = 27;
    if (n == 3) {  // the second branch is drawn by piece 2
      // Leaving early must still undo the saved state. The cursor stays where piece 2 put it.
      attr.Stelle();
      return;
    }
  }
  (void)h;
  (void)o;
  // The last connecting piece is 100 longer than the others.
  const int e = n == g_Skizze.AnzahlVerb ? 100 : 0;
  double g = 90.0;
  // The angle stays at 90 if the query returns nothing.
  if (auto* w = reinterpret_cast<const CWDouble*>(Abfrage(44, 0, 0))) g = w->Wert;
  const double a = Zeichenwinkel(g) * M_PI / 180.0;
  // The angle is measured from the vertical: at 90 the piece runs level with dx = L and dy = 0. At
  // 80 and L = 200 it covers 196 across and rises 34, both cut to whole units.
  const int dx = static_cast<int>(L * std::sin(a));
  const int dy = static_cast<int>(L * std::cos(a));
  int x1 = 0;
  if (!zweig) {
    dc.Polygon({{sx, sy - 50}, {sx + e + dx, sy - 50 + dy}, {sx + e + dx, sy + dy}, {sx, sy}});
  } else {
    const int s = dx / 2;
    // 2 * s is used instead of dx because the halving may lose a unit: dx = 197 gives s = 98 and
    // an end at sx + 196.
    x1 = sx + 2 * s + e;
    dc.Polygon({{sx, sy - 50}, {sx + s, sy - 73}, {x1, sy - 73}, {x1, sy - 50}, {sx + s, sy - 50}, {sx, sy - 27}});
    dc.Polygon({{sx, sy - 23}, {sx + s, sy + 23}, {x1, sy + 23}, {x1, sy + 46}, {sx + s, sy + 46}, {sx, sy}});
    // The second cursor takes the end of the lower branch; the main cursor is set further down to
    // the upper one, at sy + 46. The paired shafts rely on this difference of 96.
    g_Skizze.SkizzeX2 = x1;
    g_Skizze.SkizzeY2 = sy - 50;
  }
  // The air duct of the first connecting piece, in every print too.
  const bool luft = doc && !doc->VerbListe.empty() && doc->VerbListe[0]->GetLuftfuehrung() != 0;
  if (luft && !zweig) {
    Waehle(dc, attr, Pinsel::Fest({0, 0, 255}));
    dc.Polygon({{sx, sy + 12}, {sx + e + dx, sy + dy + 12}, {sx + e + dx, sy + dy}, {sx, sy}});
    dc.Polygon({{sx, sy - 50}, {sx + e + dx, sy + dy - 50}, {sx + e + dx, sy + dy - 62}, {sx, sy - 62}});
  }
  ZeichneWerte(dc, attr, fall, druck, true);
  if (!zweig && doc && doc->Aufbau.PasstSystemArt(0x00001000)) {
    const int f = n == 1 ? 20 : 0;
    Waehle(dc, attr, Pinsel::Fest({0, 0, 255}));
    // This band stays level at a fixed height whatever the pipe's slope, so it uses L rather than
    // dx. The first piece starts it 20 further left.
    dc.Polygon({{sx - f, 70}, {sx + e + L, 70}, {sx + e + L, 90}, {sx - f, 90}});
  }
  attr.Stelle();
  if (&attr != &dc) dc.SetzePinsel(attr.AktPinsel());
  Treffer = stil2::Treffer(sx, sy - 50, sx + dx, sy + dy);
  Markiere(dc, *this, druck);
  if (!zweig) {
    // The next piece starts where this one ends. There is no branch here, so both cursors are kept
    // equal.
    g_Skizze.SkizzeX = g_Skizze.SkizzeX2 = sx + e + dx;
    g_Skizze.SkizzeY = g_Skizze.SkizzeY2 = sy + dy;
  } else {
    g_Skizze.SkizzeX = x1;
    g_Skizze.SkizzeY = sy + 46;
  }
}

void CNavRohrNeu::ZeichneWerte(CSkizzenDC& dc, CSkizzenDC&, std::uint32_t fall, int druck, bool ueberschriften) {
  if (!MitWerten(*this)) return;
  // This band is shared with the heat exchanger, so the boxes of both line up in drawing order.
  const int x = Kasten(*this, dc, g_Skizze.WerteXWaagr, 3 * g_Skizze.WerteHoehe + 310, TitelNummer(10327, Nummer),
                       druck);
  const int lh = g_Skizze.Zeilenhoehe;
  int y = ErsteZeile(3 * g_Skizze.WerteHoehe + 310);
  int c = 0;
  for (AnzeigeZeile z : Zeilen(Komponente, fall)) {
    if (z.Leer()) continue;
    if (++c > 6) break;
    if (z.m == 0 && ueberschriften) {
      const int n = Namenszeilen(dc, x + 4, y, 214, z.name, 2);
      // The name may take two of the six lines; the extra one is counted and skipped here, the
      // first by the common step at the end of the loop.
      c += n - 1;
      y -= (n - 1) * lh;
    } else {
      WerteZeile(dc, x, y, z, {4, 86, 91, 181, 183}, druck);
    }
    y -= lh;
  }
}

// ---- secondary-air device ----

void CNavNebNeu::ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) {
  const CZorvaneDoc* doc = Dok();
  const int x0 = g_Skizze.SkizzeX;
  const bool schieben = g_Skizze.SchornKnick == 1 && doc && doc->Aufbau.NebenluftOrt() >= 5 &&
                        doc->SchornListe.size() == 2;
  // The shift applies to this symbol and its hit area only; the cursor is set back at the end so
  // that the following pieces stay in line.
  if (schieben) g_Skizze.SkizzeX += 20;
  const int sx = g_Skizze.SkizzeX, sy = g_Skizze.SkizzeY;
  attr.Speichere();
  Waehle(dc, attr, Stift{kSchwarz, 2, false});
  Waehle(dc, attr, F(druck, {255, 0, 255}, Pinsel::Schraffiert(Schraffur::DiagKreuz)));
  ZeichneWerte(dc, attr, fall, druck);
  // Beside the shaft the device takes up no length, so the cursor does not move. At the foot it
  // has a fixed height, 20 to 100; otherwise it sits 40 above the cursor.
  if (NebenSchacht) {
    const int y1 = AmFuss ? 20 : sy + 40, y2 = AmFuss ? 100 : sy + 120;
    dc.Rechteck(Rechteck{sx - 65, y1, sx - 25, y2});
    const int m = (y1 + y2) / 2;
    dc.Linie(sx - 65, m, sx - 85, m - 30);
    Treffer = stil2::Treffer(sx - 65, y1, sx - 25, y2);
  } else {
    dc.Rechteck(Rechteck{sx, sy - 50, sx + 40, sy});
    dc.Linie(sx, sy - 50, sx + 40, sy);
    dc.Linie(sx, sy, sx + 40, sy - 50);
    // Within the pipe run the symbol is 40 long and as high as the pipe, so the next piece has to
    // start behind it.
    g_Skizze.SkizzeX += 40;
    Treffer = stil2::Treffer(sx, sy - 50, sx + 40, sy);
  }
  attr.Stelle();
  if (&attr != &dc) {
    dc.SetzePinsel(attr.AktPinsel());
    dc.SetzeStift(attr.AktStift());
  }
  Markiere(dc, *this, druck);
  if (schieben) g_Skizze.SkizzeX = x0;
}

void CNavNebNeu::ZeichneWerte(CSkizzenDC& dc, CSkizzenDC&, std::uint32_t fall, int druck) {
  if (!MitWerten(*this)) return;
  const Pinsel vorher = dc.AktPinsel();
  const int x = Kasten(*this, dc, g_Skizze.WerteXDiverse, g_Skizze.WerteHoehe + 310, T(10039), druck);
  int y = ErsteZeile(g_Skizze.WerteHoehe + 310);
  for (const AnzeigeZeile& z : Zeilen(Komponente, fall)) {
    if (z.Leer()) continue;
    WerteZeile(dc, x, y, z, {4, 85, 90, 180, 182}, druck);
    y -= g_Skizze.Zeilenhoehe;
  }
  dc.SetzePinsel(vorher);
}

// ---- breeches piece ----

void CNavHoseNeu::ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) {
  // The branches are drawn by the connecting pieces, the paired shafts by
  // the chimney sections.
  ZeichneWerte(dc, attr, fall, druck);
}

void CNavHoseNeu::ZeichneWerte(CSkizzenDC& dc, CSkizzenDC&, std::uint32_t fall, int druck) {
  if (!MitWerten(*this)) return;
  // Breeches piece, secondary-air device and exhaust-air unit share this band and its height.
  const int x = Kasten(*this, dc, g_Skizze.WerteXDiverse, g_Skizze.WerteHoehe + 310, T(10359), druck);
  int y = ErsteZeile(g_Skizze.WerteHoehe + 310);
  for (const AnzeigeZeile& z : Zeilen(Komponente, fall)) {
    if (z.Leer()) continue;
    WerteZeile(dc, x, y, z, {4, 86, 91, 181, 183}, druck);
    y -= g_Skizze.Zeilenhoehe;
  }
}

// ---- heat exchanger ----

void CNavWTauscher::ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) {
  const CZorvaneDoc* doc = Dok();
  const int sx = g_Skizze.SkizzeX, sy = g_Skizze.SkizzeY;
  attr.Speichere();
  ZeichneWerte(dc, attr, fall, druck);
  int l, u, r, o;
  if (doc && doc->Aufbau.WaermetauscherOrt() == 1) {
    // In the pipe run the exchanger is 80 long and moves the cursor on by that much. Placed on a
    // shaft without a knee it adds 70 in height; with a knee it has a fixed height and leaves the
    // cursor alone.
    l = sx, r = sx + 80, u = sy - 100, o = sy + 50;
    g_Skizze.SkizzeX += 80;
  } else if (g_Skizze.SchornKnick == 1) {
    l = sx - 80, r = sx + 32, u = 350, o = 420;
  } else {
    l = sx - 30, r = sx + 82, u = sy, o = sy + 70;
    g_Skizze.SkizzeY += 70;
  }
  Waehle(dc, attr, Stift{kSchwarz, 2, false});
  Waehle(dc, attr, Pinsel::Ohne());
  dc.Rechteck(Rechteck{l, u, r, o});
  Waehle(dc, attr, Stift{kSchwarz, 0, true});
  Waehle(dc, attr, F(druck, {255, 0, 0}, Pinsel::Schraffiert(Schraffur::Senkrecht)));
  // The two triangles meet along the diagonal from lower right to upper left and together fill the
  // frame. The pen was switched before, so they do not redraw its outline.
  dc.Polygon({{l, u}, {r, u}, {l, o}});
  Waehle(dc, attr, F(druck, {0, 0, 255}, Pinsel::Schraffiert(Schraffur::Waagrecht)));
  dc.Polygon({{r, o}, {l, o}, {r, u}});
  attr.Stelle();
  if (&attr != &dc) {
    dc.SetzePinsel(attr.AktPinsel());
    dc.SetzeStift(attr.AktStift());
  }
  Treffer = stil2::Treffer(l, u, r, o);
  Markiere(dc, *this, druck);
}

void CNavWTauscher::ZeichneWerte(CSkizzenDC& dc, CSkizzenDC&, std::uint32_t fall, int druck) {
  if (!MitWerten(*this)) return;
  const int x = Kasten(*this, dc, g_Skizze.WerteXWaagr, 3 * g_Skizze.WerteHoehe + 310, T(10590), druck);
  const int lh = g_Skizze.Zeilenhoehe;
  int y = ErsteZeile(3 * g_Skizze.WerteHoehe + 310);
  for (const AnzeigeZeile& z : Zeilen(Komponente, fall)) {
    if (z.Leer()) continue;
    if (z.m == 0) {
      // The name may wrap within a field three rows high, but the next row follows after two.
      dc.TextImRechteck(Rechteck{x + 4, y, x + 217, y - 3 * lh}, z.name, kFLinks | kFUmbruch);
      y -= 2 * lh;
      continue;
    }
    // A row with neither value nor unit is plain text and gets the full width, as WerteZeile would
    // put an "=" behind it.
    if (z.wert.empty() && z.einheit.empty())
      dc.TextImRechteck(Rechteck{x + 4, y, x + 217, y - lh}, z.name, kFLinks | kFEinzeilig);
    else
      WerteZeile(dc, x, y, z, {4, 85, 90, 180, 182}, druck);
    y -= lh;
  }
}

// ---- flue-gas/exhaust-air unit ----

void CNavAbgasABL::ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) {
  // The opening itself is drawn by the chimney section.
  const int sx = g_Skizze.SkizzeX, sy = g_Skizze.SkizzeY;
  // This has to agree with the opening drawn in CNavSchornNeu::ZeichneWaende, or a click would
  // miss it. A result below 1 is replaced by 40.
  const int y0 = sy - 170 < 1 ? 40 : sy - 170;
  Treffer = stil2::Treffer(sx - 31, y0, sx + 1, y0 + 50);
  ZeichneWerte(dc, attr, fall, druck);
  Markiere(dc, *this, druck);
}

void CNavAbgasABL::ZeichneWerte(CSkizzenDC& dc, CSkizzenDC&, std::uint32_t fall, int druck) {
  if (!MitWerten(*this)) return;
  const int x = Kasten(*this, dc, g_Skizze.WerteXDiverse, g_Skizze.WerteHoehe + 310, T(10612), druck);
  int y = ErsteZeile(g_Skizze.WerteHoehe + 310);
  int c = 0;
  for (const AnzeigeZeile& z : Zeilen(Komponente, fall)) {
    if (z.Leer()) continue;
    // Rows past the sixth are dropped, as they would run out of the box.
    if (++c > 6) break;
    if (z.wert.empty() && z.einheit.empty())
      dc.TextImRechteck(Rechteck{x + 4, y, x + 218, y - g_Skizze.Zeilenhoehe}, z.name, kFLinks | kFEinzeilig);
    else
      WerteZeile(dc, x, y, z, {4, 86, 91, 181, 183}, druck);
    y -= g_Skizze.Zeilenhoehe;
  }
}

}  // namespace zv::skizze
