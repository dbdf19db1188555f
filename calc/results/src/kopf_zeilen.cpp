// The chimney head's rows of the listings: its additional insulation, the
// result block of every single-occupancy case and the proof table of a
// multiple-occupancy plant.
#include <algorithm>

#include "calc/plant/aufbau.h"
#include "calc/results/ausgabezeile.h"
#include "calc/results/kopfumfeld.h"
#include "calc/results/skopf.h"
#include "calc/results/src/kopf_intern.h"

using namespace zv::results::intern;

namespace {

// Units of the rows, so that a number is rounded as its quantity is
// shown everywhere else (mass flows in g/s and pressures to two decimals,
// temperatures to one).
constexpr std::uint16_t kOhneEinheit = 0, kGradCelsius = 0x0200, kPascal = 0x0300, kGrammProSekunde = 0x0402;

// The output text of a number through a scratch value in the row's unit:
// at most four decimals, and no more than the unit's display shows.
std::string Druck(double x, std::uint16_t einheit = kOhneEinheit) {
  CWDouble w;
  w.RechenEinheit = w.AnzeigeEinheit = einheit;
  w.Wert = x;
  std::string t;
  w.GetDruckText(t);
  return t;
}

std::string Druck(CWDouble& wert) {
  std::string t;
  wert.GetDruckText(t);
  return t;
}

struct Zeilen {
  CAusgabeListe& liste;
  int nummer, belegung, position;
  CAusgabeZeile* neu(int art, const std::string& bezeichnung = {}) {
    CAusgabeZeile* z = NeueAusgabeZeile(liste, nummer, belegung, position, art);
    z->Bezeichnung = bezeichnung;
    return z;
  }
};

int AnzahlFst(const CAufBauE* s, int o) {
  if (!s || o < 0 || o >= static_cast<int>(s->m_FstJeBelegung.size())) return 0;
  return std::max(0, static_cast<int>(s->m_FstJeBelegung[static_cast<std::size_t>(o)].Wert));
}

}  // namespace

void CSKopf::AlleAusgabeZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen) {
  if (Zweig) Zweig->AlleAusgabeZeilen(abschnitt, auswahl, zeilen);
  if (Zulauf) Zulauf->AlleAusgabeZeilen(abschnitt, auswahl, zeilen);
  const int art = Verkleidung.Wert;
  if (art == VERKLEIDUNG_KEINE) return;
  Zeilen z{zeilen, ++abschnitt, Belegung, Position};
  z.neu(AUSGABE_WERT, T(10842));
  if (art == VERKLEIDUNG_HINTERLUEFTET) {
    z.neu(AUSGABE_UEBERSCHRIFT, T(10843));
    return;
  }
  if (art != VERKLEIDUNG_FREI && art != VERKLEIDUNG_FREI_KALT) return;
  z.neu(AUSGABE_TEXT, T(10350))->Wert[0] = T(art == VERKLEIDUNG_FREI ? 10351 : 10352);
  CAusgabeZeile* d = z.neu(AUSGABE_WERT, T(10353));
  d->Wert[0] = Druck(Daemmdicke);
  d->Einheit = Daemmdicke.GetEinheitName();
  CAusgabeZeile* w = z.neu(AUSGABE_WERT, T(10354));
  w->Wert[0] = Druck(WdwAnrechenbar);
  w->Einheit = WdwAnrechenbar.GetEinheitName();
  if (!MitSchichten) return;
  CAusgabeZeile* kopf = z.neu(AUSGABE_WERT, T(10176));
  kopf->Wert[0] = T(10177);
  kopf->Wert[1] = T(10178);
  kopf->Wert[2] = T(10355) + " [" + Schichten.Schicht[0].Dicke.GetEinheitName() + "]";
  for (SCHICHT& s : Schichten.Schicht) {
    if (!(s.Dicke.Wert > 0.0)) continue;
    CAusgabeZeile* r = z.neu(AUSGABE_WERT, s.Bezeichnung.Text);
    if (s.LambdaGegeben) r->Wert[0] = Druck(s.Waermeleitzahl);
    else r->Wert[1] = Druck(s.Waermedurchlasswiderstand);
    r->Wert[2] = Druck(s.Dicke);
  }
}

void CSKopf::StoffwertZeilen(CAusgabeListe& zeilen, int& abschnitt) {
  Zeilen z{zeilen, ++abschnitt, Belegung, Position};
  z.neu(AUSGABE_TEXT, T(10274));
  const bool ueber = Ueberdruck(Struktur());
  auto wert = [&](const std::string& name, double x, const char* einheit) {
    CAusgabeZeile* r = z.neu(AUSGABE_WERT, name);
    const std::string e = einheit;
    r->Wert[0] = Druck(x, e == "°C" ? kGradCelsius : e == "Pa" ? kPascal : kOhneEinheit);
    r->Einheit = einheit;
  };
  for (const auto& p : Ergebnisse) {
    if (!p) continue;
    const CErgebnis& e = *p;
    z.neu(AUSGABE_UEBERSCHRIFT, T(10275) + " " + e.FallBezeichnung);
    z.neu(AUSGABE_LEER);
    wert(T(10276), AlphaAussen.Wert, "W/(m²*K)");
    wert(T(10277), e.KWert, "W/(m²*K)");
    wert("Umgebungslufttemperatur", e.TUmgebung, "°C");
    wert(T(10278), e.Tiob, "°C");
    wert(T(10279), e.Tg, "°C");
    z.neu(AUSGABE_UEBERSCHRIFT, T(10280));
    z.neu(AUSGABE_LEER);
    wert(T(ueber ? 10282 : 10281), ueber ? -e.Pz : e.Pz, "Pa");
    wert(T(ueber ? 10284 : 10283), ueber ? -e.Pze : e.Pze, "Pa");
    wert(T(10003), e.PZuluft, "Pa");
  }
}

namespace {

// One operating state of the proof table. `p` and `c` are the pressure and
// the computable verdicts.
void ZustandsZeilen(Zeilen& z, const CBetriebszustand& tab, const CAufBauE* s, const std::string& titel,
                    bool zweite, bool ef, bool ueber, int& p, int& c) {
  z.neu(AUSGABE_TEXT, " ")->Wert[0] = titel;
  const int anzahlBel = s ? static_cast<int>(s->m_FstJeBelegung.size()) : 0;
  for (int i = 0; i < tab.Zeilen() && i < anzahlBel; ++i) {
    const int n = std::min(AnzahlFst(s, i), tab.Spalten());
    if (n <= 0) break;
    for (int j = 0; j < n; ++j) {
      const CFstErgebnis& r = tab.At(i, j);
      if (ef && !(r.Wert[0] > -1.0)) {
        // No largest permitted draught: the row says that it was not checked.
        CAusgabeZeile* m = z.neu(AUSGABE_WERT, Fuelle(T(10216) + " %d.%d", {i + 1, j + 1}));
        m->Wert[0] = m->Wert[1] = m->Wert[2] = "-";
        m->Wert[3] = T(10301);
        z.neu(AUSGABE_WERT, T(ueber ? 10976 : 10975));
        continue;
      }
      if (r.Wert[0] < 0.0) continue;
      CAusgabeZeile* m = z.neu(AUSGABE_WERT, Fuelle(T(10216) + " %d.%d", {i + 1, j + 1}));
      m->Einheit = "g/s";
      if (r.Berechnet) {
        const double d = (r.Wert[1] - r.Wert[0]) * 1000.0;
        m->Wert[0] = Druck(r.Wert[1] * 1000.0, kGrammProSekunde);
        m->Wert[1] = Druck(r.Wert[0] * 1000.0, kGrammProSekunde);
        m->Wert[2] = Druck(d, kGrammProSekunde);
        m->Wert[3] = T(d < 0.0 ? 253 : 252);
        if (d < 0.0) p = 0;
      } else {
        m->Wert[0] = m->Wert[1] = m->Wert[2] = "-";
        m->Wert[3] = "*";
        p = c = 0;
      }
      if (!zweite) continue;
      CAusgabeZeile* q = z.neu(AUSGABE_WERT);
      q->Einheit = "Pa";
      // E and F: the largest permitted draught and the draught at the
      // outlet (on positive-pressure plants the calculated and the smallest
      // permitted overpressure); the margin is the first less the second.
      double a = r.Wert[2], b = r.Wert[4];
      if (ef) {
        a = ueber ? -r.Wert[3] : r.Wert[2];
        b = ueber ? -r.Wert[2] : r.Wert[3];
      }
      const double d = a - b;
      if (r.Berechnet) {
        q->Wert[0] = Druck(a, kPascal);
        q->Wert[1] = Druck(b, kPascal);
        q->Wert[2] = Druck(d, kPascal);
        q->Wert[3] = T(d < 0.0 ? 253 : 252);
        if (d < 0.0) p = 0;
      } else {
        q->Wert[0] = q->Wert[1] = q->Wert[2] = "-";
        q->Wert[3] = "*";
        p = c = 0;
      }
    }
  }
}

}  // namespace

void CSKopf::DatenZeilen(int& abschnitt, int, CAusgabeListe& zeilen) {
  // The chapter number is taken even when there is no table to show.
  Zeilen z{zeilen, ++abschnitt, Belegung, Position};
  zv::results::KopfDokument& doc = zv::results::Kopfdokument();
  if (!doc.MehrfachBelegung() || !ErgebnisMF) return;
  const CErgebnis_MF& mf = *ErgebnisMF;
  const CAufBauE* s = Struktur();
  const bool ueber = Ueberdruck(s);
  const bool u = !ueber;
  int p = 1, t = 1, c = 1;

  z.neu(AUSGABE_WERT, T(10021));
  CAusgabeZeile* kopf = z.neu(AUSGABE_WERT, T(10033));
  kopf->Wert[0] = T(10315);
  kopf->Wert[1] = T(10316);
  kopf->Wert[2] = T(10317);
  kopf->Wert[3] = T(10037);
  if (u) {
    CAusgabeZeile* r = z.neu(AUSGABE_WERT, T(10320));
    r->Wert[0] = T(10321);
    r->Wert[1] = T(10322);
    r->Wert[2] = T(10323);
  }
  static constexpr int kTitel[4] = {10077, 10078, 10318, 10319};
  for (int k = ZUSTAND_A; k <= ZUSTAND_D; ++k)
    if (Zustandsindex[k] != -1) ZustandsZeilen(z, mf.Zustand[k], s, T(kTitel[k]), u, false, ueber, p, c);
  for (int k = ZUSTAND_E; k <= ZUSTAND_F; ++k) {
    if (Zustandsindex[k] == -1) continue;
    CAusgabeZeile* r = z.neu(AUSGABE_WERT, T(ueber ? 10936 : 10935));
    r->Wert[0] = T(10315);
    r->Wert[1] = T(10316);
    r->Wert[2] = T(10317);
    CAusgabeZeile* g = z.neu(AUSGABE_WERT);
    g->Wert[0] = T(ueber ? 10938 : 10939);
    g->Wert[1] = T(ueber ? 10940 : 10937);
    ZustandsZeilen(z, mf.Zustand[k], s, T(k == ZUSTAND_E ? 10077 : 10078), true, true, ueber, p, c);
  }

  // Temperature table over the section records; never beyond the records held.
  const int aufsatz = s && s->Aufsatz() != 0 ? 1 : 0;
  const int belegungen = s ? s->m_AnzBelegungen.Wert : 0;
  const int n = std::clamp(belegungen + doc.WeitereAbschnitte() + aufsatz, 0, mf.AnzahlAbschnitte());
  for (int k = 0; k < std::min(mf.Belegungen(), mf.AnzahlAbschnitte()); ++k)
    if (mf.Abschnitte[static_cast<std::size_t>(k)].Wert[0] == kTiobEntfaellt) t = 2;
  if (t != 2) {
    CAusgabeZeile* r = z.neu(AUSGABE_WERT, T(10034));
    r->Wert[0] = T(10324);
    r->Wert[1] = T(10325);
    r->Wert[2] = T(10326);
    for (int k = 1; k <= n; ++k) {
      const CAbschnittsErgebnis& a = mf.Abschnitte[static_cast<std::size_t>(k - 1)];
      CAusgabeZeile* q = z.neu(AUSGABE_WERT, Fuelle(T(10327), {k}));
      q->Einheit = "°C";
      const double d = a.Wert[0] - a.Wert[1];
      q->Wert[0] = Druck(a.Wert[0], kGradCelsius);
      q->Wert[1] = Druck(a.Wert[1], kGradCelsius);
      q->Wert[2] = Druck(d, kGradCelsius);
      q->Wert[3] = T(d < 0.0 ? 253 : 252);
      if (d < 0.0) t = 0;
    }
  }

  z.neu(AUSGABE_LEER, " ");
  z.neu(AUSGABE_TEXT, " ")->Wert[0] = T(10271);
  CAusgabeZeile* pd = z.neu(AUSGABE_WERT, T(10033));
  pd->Wert[0] = T(p ? 252 : 253);
  pd->Einheit = T(10037);
  CAusgabeZeile* td = z.neu(AUSGABE_WERT, T(10034));
  td->Wert[0] = t == 2 ? T(10301) : T(t ? 252 : 253);
  td->Einheit = T(10037);
  z.neu(AUSGABE_LEER, " ");
  int bemerkung;
  if (s && !s->AlleSchalterAus()) bemerkung = 10970;
  else if (doc.WaermeerzeugerKlasseGeprueft()) bemerkung = p && t ? 10831 : 10832;
  else bemerkung = p && t ? 10272 : 10273;
  z.neu(AUSGABE_HINWEIS, T(bemerkung));
  if (doc.SaugerHinweis()) z.neu(AUSGABE_HINWEIS, T(10556));
  if (c == 0) {
    z.neu(AUSGABE_LEER, " ");
    z.neu(AUSGABE_UEBERSCHRIFT, T(10420));
  }
  z.neu(AUSGABE_LEER, " ");
}
