#include "calc/results/nachweis.h"

#include <algorithm>

#include "calc/plant/aufbau.h"
#include "calc/results/ergebnis.h"
#include "calc/results/kopfumfeld.h"
#include "calc/results/skopf.h"
#include "calc/results/src/kopf_intern.h"
#include "kwxlib/core/globals.h"

namespace zv::results {

using namespace intern;

namespace {

constexpr const char* kZeileOhneLoesung = R"(<tr><td>%s</td><td colspan="2" class="NOKINFO">%s</td></tr>)";
constexpr const char* kZeileNichtGeprueft = R"(<tr><td>%s</td><td colspan="2" class="std">%s</td></tr>)";
constexpr const char* kPa = " Pa";
constexpr const char* kGrad = " °C";
constexpr const char* kMs = " m/s";
constexpr const char* kGs = " g/s";
constexpr const char* kM = " m";

bool Statistik() { return ProfilLeseInt("Global", "Statistik", 0) != 0; }

std::string Ueberschrift(const std::string& titel) { return Fuelle(T(13002), {Html(titel)}); }

// The summary table of both conditions; `gueltig` false leaves the verdicts
// empty and uncoloured: a plant not calculated has met no condition yet.
std::string Zusammenfassung(bool gueltig, bool druck, bool temperatur) {
  auto klasse = [gueltig](bool ok) { return std::string(!gueltig ? "std" : ok ? "erfuellt" : "nichterfuellt"); };
  auto text = [&](bool ok) { return gueltig ? Html(T(ok ? 10037 : 10038)) : std::string(); };
  return Fuelle(T(13001), {Html(T(10021)), Html(T(10033)), klasse(druck), text(druck), Html(T(10034)),
                           klasse(temperatur), text(temperatur)});
}

int Zustand(bool ok) { return ok ? 1 : 0; }

// The structure's switch of a state for (occupancy, appliance); 0 when the
// table has no such cell.
int Schalter(const CAufBauE* s, int zustand, int o, int a) {
  if (!s) return 0;
  const CWShortTabelle* t = nullptr;
  switch (zustand) {
    case ZUSTAND_A: t = &s->m_FstAlleVolllast; break;
    case ZUSTAND_B: t = &s->m_FstAlleTeillast; break;
    case ZUSTAND_C: t = &s->m_FstEinzelVolllast; break;
    case ZUSTAND_D: t = &s->m_FstEinzelTeillast; break;
    default: t = &s->m_FstUnterdruck; break;  // E and F share one table
  }
  if (o < 0 || a < 0 || o >= t->Zeilen() || a >= t->Spalten()) return 0;
  return t->At(o, a).Wert;
}

int AnzahlFst(const CAufBauE* s, int o) {
  if (!s || o < 0 || o >= static_cast<int>(s->m_FstJeBelegung.size())) return 0;
  return std::max(0, static_cast<int>(s->m_FstJeBelegung[static_cast<std::size_t>(o)].Wert));
}

}  // namespace

std::string FormatiereNachweisZeile(const std::string& beschreibung, int symbol, double wert, int zustand,
                                    const std::string& einheit) {
  const char* klasse = zustand == -1 ? "std" : zustand == 0 ? "NOK" : "OK";
  return Fuelle(T(13003), {Html(beschreibung), T(symbol), klasse, Html(WertText(wert) + einheit)});
}

std::string NachweisZeile(int beschreibung, int symbol, double wert, int zustand, const std::string& einheit) {
  std::string text = beschreibung != 0 ? T(beschreibung) : std::string();
  if (!text.empty() && text.back() == ':') text.pop_back();
  return FormatiereNachweisZeile(text, symbol, wert, zustand, einheit);
}

// ---------------------------------------------------------------- single occupancy

void FunktionsnachweisUrteile(const CSKopf& kopf, bool& druck, bool& temperatur) {
  druck = temperatur = true;
  const CErgebnis* haupt = nullptr;
  const CErgebnis* teil = nullptr;
  for (auto it = kopf.Ergebnisse.rbegin(); it != kopf.Ergebnisse.rend(); ++it) {
    const CErgebnis* e = it->get();
    if (!e) continue;
    if (!haupt && (e->Fallcode == 1 || e->Fallcode == 9)) haupt = e;
    if (!teil && (e->Fallcode == 2 || e->Fallcode == 10)) teil = e;
  }
  for (const CErgebnis* e : {haupt, teil}) {
    if (!e) continue;
    druck = druck && e->Erfuellt[BEDINGUNG_DRUCK] && e->Erfuellt[BEDINGUNG_ZULUFT] && e->Erfuellt[BEDINGUNG_MAXZUG];
    temperatur = temperatur && e->Erfuellt[BEDINGUNG_TEMPERATUR];
  }
}

void SchreibeFunktionsnachweisEinfach(const CSKopf& kopf, std::string& text) {
  const bool gueltig = Kopfdokument().ErgebnisseGueltig();
  bool druck = true, temperatur = true;
  if (gueltig) FunktionsnachweisUrteile(kopf, druck, temperatur);
  text = Zusammenfassung(gueltig, druck, temperatur);
  if (!gueltig) return;
  text += T(13020);
  std::vector<const CErgebnis*> faelle;
  for (const auto& e : kopf.Ergebnisse)
    if (e && !(e->Fallcode & FALL_MAXZUG)) faelle.push_back(e.get());
  if (Nebenluft(Struktur(kopf))) std::reverse(faelle.begin(), faelle.end());
  for (const CErgebnis* e : faelle) SchreibeFallNachweis(kopf, *e, text);
  text += "</table>";
}

void SchreibeFallNachweis(const CSKopf& kopf, const CErgebnis& e, std::string& text) {
  const CAufBauE* s = Struktur(kopf);
  const bool ueber = Ueberdruck(s);
  const bool abschnitte = e.TiobAbschnitte != 9999.0;
  const CErgebnis* begleiter = nullptr;
  for (const auto& r : kopf.Ergebnisse)
    if (r && r->Fallcode == (e.Fallcode | FALL_MAXZUG)) {
      begleiter = r.get();
      break;
    }

  text += Ueberschrift(CSKopf::FallText(e.Fallcode));
  text += NachweisZeile(10033, ueber ? 13016 : 13004, R2(e.Pz) - R2(e.Pze), e.Erfuellt[BEDINGUNG_DRUCK], kPa);
  if (!ueber && FeuerstaettenArt(s) != 2)
    text += NachweisZeile(0, 13005, R2(e.Pz) - R2(e.PZuluft), e.Erfuellt[BEDINGUNG_ZULUFT], kPa);
  if (begleiter)
    text += NachweisZeile(0, ueber ? 13025 : 13024, R2(begleiter->Pze) - R2(begleiter->Pz),
                          begleiter->Erfuellt[BEDINGUNG_MAXZUG], kPa);
  text += NachweisZeile(10034, 13006, R1(e.Tiob) - R1(e.Tg), e.Erfuellt[BEDINGUNG_TEMPERATUR], kGrad);
  if (abschnitte)
    text += NachweisZeile(0, 13007, R1(e.TiobAbschnitte) - R1(e.Tg), e.Erfuellt[BEDINGUNG_TEMPERATUR], kGrad);

  text += Ueberschrift(T(10402));
  if (ueber) {
    text += NachweisZeile(10284, 13017, -R2(e.Pz), -1, kPa);
    text += NachweisZeile(10282, 13018, -R2(e.Pze), -1, kPa);
  } else {
    text += NachweisZeile(10255, 13008, R2(e.Pz), -1, kPa);
    text += NachweisZeile(10254, 13009, R2(e.Pze), -1, kPa);
  }
  text += NachweisZeile(10140, 13011, R2(e.PZuluft), -1, kPa);
  text += NachweisZeile(10125, 13010, R1(e.Tob), -1, kGrad);
  text += NachweisZeile(10606, 13014, R1(e.Tiob), -1, kGrad);
  if (abschnitte) text += NachweisZeile(0, 13015, R1(e.TiobAbschnitte), -1, kGrad);
  text += NachweisZeile(10279, 13012, R1(e.Tg), -1, kGrad);
  text += NachweisZeile(10048, 13013, R3(e.Wm), -1, kMs);
  text += NachweisZeile(10127, 13027, R3(e.Wo), -1, kMs);
  if (Statistik()) {
    text += FormatiereNachweisZeile(T(10971), 10972, e.StatistikAnzahl, -1, "");
    text += FormatiereNachweisZeile("", 10973, e.StatistikFlag, -1, "");
    text += FormatiereNachweisZeile("", 10974, e.StatistikWert, -1, kM);
  }
}

// ---------------------------------------------------------------- multiple occupancy

void SchreibeFunktionsnachweis(const CSKopf& kopf, std::string& text) {
  if (!kopf.ErgebnisMF) return;
  const CErgebnis_MF& mf = *kopf.ErgebnisMF;
  if (!Kopfdokument().ErgebnisseGueltig()) {
    text = Zusammenfassung(false, true, true);
    return;
  }
  const CAufBauE* s = Struktur(kopf);
  const bool ueber = Ueberdruck(s);

  struct Block {
    int zustand, titel;
    bool nurLaufende, grenzZeilen, jeFeuerstaette;
  };
  const Block bloecke[] = {
      {ZUSTAND_A, 10067, false, false, false},
      {ZUSTAND_B, 10069, false, false, false},
      {ZUSTAND_C, 10913, false, false, true},
      {ZUSTAND_D, 10930, true, false, true},
      {ZUSTAND_E, ueber ? 10943 : 10931, true, true, false},
      {ZUSTAND_F, ueber ? 10944 : 10932, true, true, false},
  };
  // The detail first: an appliance shown without a solution cannot count
  // as fulfilling the pressure condition in the summary above it.
  std::string detail = T(13020);
  bool ohneLoesung = false;
  const int belegungen = s ? std::min<int>(s->m_AnzBelegungen.Wert, static_cast<int>(s->m_FstJeBelegung.size())) : 0;
  for (const Block& b : bloecke) {
    const int index = kopf.Zustandsindex[b.zustand];
    if (index == -1) continue;
    const CBetriebszustand& tab = mf.Zustand[b.zustand];
    detail += Ueberschrift(T(b.titel));
    int info = index;
    for (int o = 0; o < belegungen && o < tab.Zeilen(); ++o) {
      for (int f = 0; f < AnzahlFst(s, o) && f < tab.Spalten(); ++f) {
        if (Schalter(s, b.zustand, o, f) != 0) continue;
        const CFstErgebnis& r = tab.At(o, f);
        if (b.grenzZeilen && !(r.Wert[0] > -1.0)) {
          // Without a largest permitted draught the appliance is not
          // checked; its row says so.
          detail += Fuelle(kZeileNichtGeprueft,
                           {Html(Fuelle(T(10912), {o + 1, f + 1})), Html(T(ueber ? 10976 : 10975))});
          continue;
        }
        if (b.nurLaufende && !(r.Wert[0] > -1.0)) continue;
        if (!r.Berechnet) ohneLoesung = true;
        SchreibeFeuerstaettenZeilen(kopf, detail, r, o, f, b.grenzZeilen);
        if (b.jeFeuerstaette) SchreibeRechenInfo(kopf, info--, detail);
      }
    }
    if (!b.jeFeuerstaette) SchreibeRechenInfo(kopf, index, detail);
  }
  if (mf.DvgwGilt) {
    detail += Ueberschrift(T(10947));
    const double d = mf.DvgwMaximum - mf.DvgwDruck;
    detail += FormatiereNachweisZeile(T(10216) + Fuelle(" (%d.%d)", {mf.DvgwBelegung, mf.DvgwFeuerstaette}), 13023,
                                      R2(d), Zustand(!(d < 0.0)), kPa);
  }
  SchreibeTemperaturbedingung(kopf, detail);
  detail += "</table>";

  bool druck = !ohneLoesung;
  for (int code : {0, 2, 4, 16, 17, 18}) druck = druck && mf.PruefeBedingung(code);
  text = Zusammenfassung(true, druck, mf.PruefeBedingung(9));
  text += detail;
}

void SchreibeFeuerstaettenZeilen(const CSKopf& kopf, std::string& text, const CFstErgebnis& r, int belegung,
                                 int feuerstaette, bool grenzZeilen) {
  const std::string beschreibung = Fuelle(T(10912), {belegung + 1, feuerstaette + 1});
  if (!r.Berechnet) {
    text += Fuelle(kZeileOhneLoesung, {Html(beschreibung), Html(T(10914))});
    return;
  }
  const double dm = r.Wert[1] - r.Wert[0];
  text += FormatiereNachweisZeile(beschreibung, 13019, R2(dm * 1000.0), Zustand(!(dm < 0.0)), kGs);
  const bool ueber = Ueberdruck(Struktur(kopf));
  if (grenzZeilen) {
    // The largest permitted draught (value 2) less the draught at the outlet
    // (value 3), then both values; on positive-pressure plants as the
    // calculated and the smallest permitted overpressure.
    const double d = r.Wert[2] - r.Wert[3];
    text += NachweisZeile(0, ueber ? 13022 : 13021, R2(d), Zustand(!(d < 0.0)), kPa);
    if (ueber) {
      text += NachweisZeile(0, 13030, -R2(r.Wert[3]), -1, kPa);
      text += NachweisZeile(0, 13031, -R2(r.Wert[2]), -1, kPa);
    } else {
      text += NachweisZeile(0, 13028, R2(r.Wert[2]), -1, kPa);
      text += NachweisZeile(0, 13029, R2(r.Wert[3]), -1, kPa);
    }
  } else if (!ueber) {
    const double d = r.Wert[2] - r.Wert[4];
    text += NachweisZeile(0, 13005, R2(d), Zustand(!(d < 0.0)), kPa);
  }
}

void SchreibeTemperaturbedingung(const CSKopf& kopf, std::string& text) {
  if (!kopf.ErgebnisMF) return;
  const CErgebnis_MF& mf = *kopf.ErgebnisMF;
  const CAufBauE* s = Struktur(kopf);
  text += Ueberschrift(T(10034));
  auto zaehlt = [&](int k) {
    const double t = mf.Abschnitte[static_cast<std::size_t>(k)].Wert[0];
    return t != kTiobEntfaellt && t != 0.0;
  };
  auto zeile = [&](int k) {
    const CAbschnittsErgebnis& a = mf.Abschnitte[static_cast<std::size_t>(k)];
    const double d = a.Wert[0] - a.Wert[1];
    text += FormatiereNachweisZeile(Fuelle(T(10503), {k + 1}), 13006, R1(d), Zustand(!(d < 0.0)), kGrad);
  };
  const int n = mf.AnzahlAbschnitte();
  if (Feucht(s) && !Kopfdokument().AnlageImFreien()) {
    int letzter = -1;
    for (int k = n - 1; k >= 0; --k) {
      if (!zaehlt(k)) continue;
      if (letzter == -1 && s && s->Aufsatz() != 0) zeile(k);
      letzter = k;
    }
    if (letzter >= 0) zeile(letzter);
  } else {
    for (int k = 0; k < n; ++k)
      if (zaehlt(k)) zeile(k);
  }
  SchreibeRechenInfo(kopf, kopf.Zustandsindex[6], text);
}

void SchreibeRechenInfo(const CSKopf& kopf, int index, std::string& text) {
  if (!Statistik() || !kopf.ErgebnisMF) return;
  const auto& zeilen = kopf.ErgebnisMF->Statistik;
  if (index < 0 || index >= static_cast<int>(zeilen.size()) || !zeilen[static_cast<std::size_t>(index)]) return;
  const CErgebnisStat& z = *zeilen[static_cast<std::size_t>(index)];
  text += FormatiereNachweisZeile(T(10971), 10972, z.Anzahl, -1, "");
  text += FormatiereNachweisZeile("", 10973, z.Flag, -1, "");
  text += FormatiereNachweisZeile("", 10974, z.Wert, -1, kM);
}

// ---------------------------------------------------------------- page

namespace {

// The symbols of the string table use HTML's named characters; a page of
// its own is XHTML, where only the five XML names exist, so the others
// become numeric references.
std::string NumerischeZeichen(const std::string& html) {
  static const std::pair<const char*, const char*> kNamen[] = {
      {"&omega;", "&#969;"}, {"&Delta;", "&#916;"}, {"&deg;", "&#176;"},   {"&nbsp;", "&#160;"},
      {"&sup2;", "&#178;"},  {"&sup3;", "&#179;"},  {"&middot;", "&#183;"}, {"&lambda;", "&#955;"},
      {"&rho;", "&#961;"},   {"&zeta;", "&#950;"},  {"&eta;", "&#951;"}};
  std::string out = html;
  for (const auto& [name, zahl] : kNamen) {
    const std::string n = name;
    for (auto p = out.find(n); p != std::string::npos; p = out.find(n, p + 1)) out.replace(p, n.size(), zahl);
  }
  return out;
}

}  // namespace

std::string NachweisDokument(CSKopf& kopf, const std::string& titel) {
  std::string fragment;
  kopf.GetNachweisHtml(fragment);
  fragment = NumerischeZeichen(fragment);
  return "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"de\">\n<head>\n"
         "<meta charset=\"utf-8\" />\n<title>" +
         Html(titel) +
         "</title>\n<style type=\"text/css\">\n"
         "body { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; }\n"
         "td { padding: 1px 4px; }\n"
         ".kopfzeile { font-weight: bold; background-color: #d8d8d8; }\n"
         ".erfuellt, .OK { color: #006000; font-weight: bold; }\n"
         ".nichterfuellt, .NOK, .NOKINFO { color: #c00000; font-weight: bold; }\n"
         ".std { color: #000000; }\n"
         "</style>\n</head>\n<body>\n" +
         fragment + "\n</body>\n</html>\n";
}

}  // namespace zv::results

void CSKopf::GetNachweisHtml(std::string& text) {
  if (zv::results::Kopfdokument().MehrfachBelegung()) zv::results::SchreibeFunktionsnachweis(*this, text);
  else zv::results::SchreibeFunktionsnachweisEinfach(*this, text);
}
