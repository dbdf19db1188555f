// The chimney head's display rows (label, value, unit) for the sketch and
// the value popup: the margins of the pressure and temperature conditions
// of up to four case groups, ten head rows of one selected result, and for
// multiple occupancy the margins of one operating state.
//
// The walk's counters live in the caller's position, not in the process:
// two walks (the sketch and the popup) cannot disturb each other. The rows
// only show the results; they change no verdict and no check text.
#include <algorithm>
#include <cmath>

#include "calc/plant/aufbau.h"
#include "calc/results/kopfumfeld.h"
#include "calc/results/skopf.h"
#include "calc/results/src/kopf_intern.h"
#include "kwxlib/core/globals.h"
#include "platform/text/cformat.h"

using namespace zv::results::intern;

namespace {

constexpr int kStartGruppen = 0;
constexpr int kStartKopf = -1;
constexpr int kKopfZeilen = 100;

// A value as the printed proof's table shows the same quantity: rounded
// once (pressures to 1/100, temperatures to 1/10), without trailing zeros.
std::string Tabellenwert(double gerundet) { return WertText(gerundet); }

// The group result and title of group g (0 to 3).
const CErgebnis* GruppenErgebnis(const CSKopf& kopf, int g, std::string& titel) {
  const zv::results::KopfDokument& doc = zv::results::Kopfdokument();
  const bool nl = Nebenluft(Struktur(kopf));
  auto letztes = [&](int code, int sonst) {
    int i = kopf.SucheErgebnis(code);
    if (i < 0 && sonst != 0) i = kopf.SucheErgebnis(sonst);
    return i < 0 ? nullptr : kopf.Ergebnisse[static_cast<std::size_t>(i)].get();
  };
  titel.clear();
  if (doc.BrennstoffGruppe135() && !nl) {
    switch (g) {
      case 0: return letztes(9, 1);
      case 1: titel = T(10299); return letztes(10, 2);
      default: return nullptr;
    }
  }
  switch (g) {
    case 0: return letztes(1, 65);
    case 1: titel = T(10299); return letztes(2, 0);
    case 2:
      titel = T(doc.SaugerNachDIN18160() ? 10775 : 10298) + T(10300);
      return letztes(9, 0);
    default: titel = T(10299) + T(10300); return letztes(10, 0);
  }
}

}  // namespace

int CSKopf::GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit,
                            int auswahl, bool ende) {
  zv::results::KopfDokument& doc = zv::results::Kopfdokument();
  if (ende) return 0;
  if (doc.MehrfachBelegung()) return GetAnzeigeZeileMF(position, name, wert, einheit, auswahl, ende);
  int zaehler;
  if (position == kStartKopf) zaehler = kKopfZeilen - 1;
  else if (position == kStartGruppen) zaehler = -1;
  else zaehler = position - kAnzeigeBasis;
  if (EingabeStatus != 1 || !doc.ErgebnisseGueltig()) return 0;
  const int index = auswahl & 0xFFFF;
  if (index >= AnzahlErgebnisse() || !Ergebnisse[static_cast<std::size_t>(index)]) return 0;
  name.clear();
  wert.clear();
  einheit.clear();
  ++zaehler;

  const CAufBauE* s = Struktur();
  const bool ueber = Ueberdruck(s);
  const CErgebnis* e = nullptr;
  std::string titel;
  if (zaehler >= 0 && zaehler < 40) {
    const int g = zaehler / 10;
    e = GruppenErgebnis(*this, g, titel);
    if (!e) zaehler = std::max(zaehler, g * 10 + 6);
  }
  position = kAnzeigeBasis + zaehler;
  const int zeile = zaehler % 10;
  if (zaehler >= 0 && zaehler < 40 && zeile <= 6 && zaehler != 36) {
    const std::string at = zaehler != 0 ? "@" + titel : std::string();
    switch (zeile) {
      case 0:
        name = T(ueber ? 10291 : 10290) + at;
        wert = Tabellenwert(R2(e->Pz) - R2(e->Pze));
        einheit = "Pa";
        break;
      case 1:
        if (!ueber && FeuerstaettenArt(s) != 2) {
          const bool art2 = e->WiderstandsUebertragung == 2;
          name = T(art2 ? 10297 : 10296);
          wert = Tabellenwert(art2 ? R2(e->Pz) - (R2(e->UebertragungsWert) + R2(e->PZuluft)) : R2(e->Pz) - R2(e->PZuluft));
          einheit = "Pa";
        }
        break;
      case 2:
        if (doc.MaxUnterdruckSchalter()) {
          name = T(ueber ? 10949 : 10948) + "@" + titel;
          wert = Tabellenwert(R2(e->PzeMaxZug) - R2(e->PzMaxZug));
          einheit = "Pa";
        }
        break;
      case 3:
        name = T(10292);
        wert = Tabellenwert(R1(e->Tiob) - R1(e->Tg));
        einheit = "°C";
        break;
      case 4:
        if (e->TiobAbschnitte != 9999.0) {
          name = T(10730);
          wert = Tabellenwert(R1(e->TiobAbschnitte) - R1(e->Tg));
          einheit = "°C";
        }
        break;
      case 5:
        break;
      default:  // 6: an empty row, then on to the next group
        position = kAnzeigeBasis + zaehler + 3;
        break;
    }
  } else if (zaehler >= kKopfZeilen && zaehler < kKopfZeilen + 10) {
    const CErgebnis& r = *Ergebnisse[static_cast<std::size_t>(index)];
    const CGrunddaten* g = s ? &s->m_Grunddaten : nullptr;
    switch (zaehler - kKopfZeilen) {
      case 0: name = T(10302); wert = Tabellenwert(R1(r.Tiob)); einheit = "°C"; break;
      case 1: name = T(10303); wert = Tabellenwert(R1(r.Tob)); einheit = "°C"; break;
      case 2: name = T(10304); wert = Tabellenwert(R1(r.Tg)); einheit = "°C"; break;
      case 3: name = T(ueber ? 10306 : 10305); wert = Tabellenwert(R2(ueber ? -r.Pz : r.Pz)); einheit = "Pa"; break;
      case 4: name = T(ueber ? 10308 : 10307); wert = Tabellenwert(R2(ueber ? -r.Pze : r.Pze)); einheit = "Pa"; break;
      case 5: name = T(10311); wert = Tabellenwert(R2(r.PZuluft)); einheit = "Pa"; break;
      case 6:
        if (!doc.NachEN13384() && !ueber) {
          name = T(10309);
          wert = Tabellenwert(R2(r.Pzmin));
          einheit = "Pa";
        }
        break;
      case 7:
        if (!doc.NachEN13384()) {
          name = T(10310);
          wert = Tabellenwert(R2(r.Wmin));
          einheit = "m/s";
        }
        break;
      case 8: name = T(10673); wert = Tabellenwert(R2(g ? g->m_pLAktuell : 0.0)); einheit = "Pa"; break;
      default: name = T(10674); wert = Tabellenwert(R2(g ? g->m_RhoAktuell : 0.0)); einheit = "kg/m³"; break;
    }
  } else {
    return 0;
  }
  if (!wert.empty() && !DezimalTrenner.empty() && DezimalTrenner[0] != '.') {
    const std::size_t p = wert.find('.');
    if (p != std::string::npos) wert[p] = DezimalTrenner[0];
  }
  return 1;
}

// ---------------------------------------------------------------- multiple occupancy

namespace {

// Position of a multiple-occupancy walk: occupancy and appliance counters.
constexpr int kMFSchritt = 1000;
constexpr int kMFEnde = 9999;

int AnzahlFstMF(const CAufBauE* s, int o, int spalten) {
  if (!s || o < 0 || o >= static_cast<int>(s->m_FstJeBelegung.size())) return 0;
  return std::clamp(static_cast<int>(s->m_FstJeBelegung[static_cast<std::size_t>(o)].Wert), 0, spalten);
}

bool Zaehlt(const CAbschnittsErgebnis& a) { return a.Wert[0] != kTiobEntfaellt && a.Wert[0] != 0.0; }

}  // namespace

int CSKopf::GetAnzeigeZeileMF(int& position, std::string& name, std::string& wert, std::string& einheit,
                              int auswahl, bool ende) {
  if (ende) return 0;
  int bel = 0, fst = 0;
  if (position != 0) {
    const int p = position - kAnzeigeBasis;
    bel = p / kMFSchritt;
    fst = p % kMFSchritt;
  }
  auto merke = [&] { position = kAnzeigeBasis + bel * kMFSchritt + fst; };
  if (!zv::results::Kopfdokument().ErgebnisseGueltig() || !ErgebnisMF) return 0;
  const CErgebnis_MF& mf = *ErgebnisMF;
  const CAufBauE* s = Struktur();
  name.clear();
  wert.clear();
  einheit.clear();

  int tabelle = -1;
  bool druck = false;  // Pz - PB instead of the mass flows
  switch (auswahl) {
    case 0: case 1: case 2: case 3: tabelle = auswahl; break;
    case 12: case 13: case 14: case 15: tabelle = auswahl - 12; druck = true; break;
    case 5: case 6: case 7: break;
    default: return 0;
  }

  if (tabelle >= 0) {
    const CBetriebszustand& tab = mf.Zustand[tabelle];
    if (bel >= mf.Belegungen() || bel >= tab.Zeilen()) return 0;
    const int n = AnzahlFstMF(s, bel, tab.Spalten());
    if (n <= 0 || fst >= n) return 0;
    if (tabelle != ZUSTAND_A && Zustandsindex[tabelle] == -1) return 0;
    const CFstErgebnis& r = tab.At(bel, fst);
    const bool leer = (druck && Ueberdruck(s)) || (tabelle == ZUSTAND_D && r.Wert[0] == -1.0);
    if (!leer) {
      const double rand = druck ? r.Wert[2] - r.Wert[4] : (r.Wert[1] - r.Wert[0]) * 1000.0;
      const std::string text = Fuelle(T(10312), {bel + 1, fst + 1, rand});
      if (!r.Berechnet) {
        name = text.substr(0, 6) + "   *  ";
        einheit = "-";
      } else {
        name = text;
        if (rand < 0.0) einheit = "-";
      }
    }
    if (++fst >= n) {
      fst = 0;
      ++bel;
    }
    merke();
    return 1;
  }

  const int abschnitte = mf.AnzahlAbschnitte();
  if (auswahl == 7) {
    if (bel == kMFEnde) return 0;
    const double rand = mf.SGrenze - mf.SWert;
    name = Fuelle(T(10314), {rand});
    if (rand < 0.0) einheit = "-";
    bel = kMFEnde;
    merke();
    return 1;
  }
  if (bel >= abschnitte) return 0;
  auto zeile = [&](int k, double rand) {
    name = Fuelle(T(10313), {k + 1, rand});
    if (rand < 0.0) einheit = "-";
  };
  if (auswahl == 6) {
    const CAbschnittsErgebnis& a = mf.Abschnitte[static_cast<std::size_t>(bel)];
    if (a.Wert[2] == 0.0) return 0;
    zeile(bel, a.Wert[2] - a.Wert[3]);
    ++bel;
    merke();
    return 1;
  }
  // Family 5: the temperature margins of the sections.
  if (Feucht(s) && !zv::results::Kopfdokument().AnlageImFreien()) {
    int letzter = -1;
    for (int k = 0; k < abschnitte && Zaehlt(mf.Abschnitte[static_cast<std::size_t>(k)]); ++k) letzter = k;
    if (letzter >= 0) {
      const CAbschnittsErgebnis& a = mf.Abschnitte[static_cast<std::size_t>(letzter)];
      zeile(letzter, a.Wert[0] - a.Wert[1]);
    }
    bel = abschnitte;
  } else {
    const CAbschnittsErgebnis& a = mf.Abschnitte[static_cast<std::size_t>(bel)];
    if (Zaehlt(a)) zeile(bel, a.Wert[0] - a.Wert[1]);
    ++bel;
  }
  merke();
  return 1;
}
