// The proof of function's failing rows as plain lines, for the advice that
// names the condition a plant misses and by how much.
#include <string>
#include <vector>

#include "calc/plant/aufbau.h"
#include "calc/results/ergebnis.h"
#include "calc/results/nachweis.h"
#include "calc/results/skopf.h"
#include "calc/results/src/kopf_intern.h"

namespace zv::results {

using namespace intern;

namespace {

// A symbol of the proof without its markup: "P<sub>Z</sub> - P<sub>Ze</sub>"
// reads "PZ - PZe".
std::string Schlicht(const std::string& html) {
  std::string t;
  for (std::size_t i = 0; i < html.size();) {
    if (html[i] == '<') {
      const auto ende = html.find('>', i);
      if (ende == std::string::npos) break;
      i = ende + 1;
    } else if (html.compare(i, 7, "&omega;") == 0) {
      t += "ω";
      i += 7;
    } else {
      t += html[i++];
    }
  }
  return t;
}

std::string Zeile(const std::string& wer, const std::string& bedingung, int symbol, double wert,
                  const std::string& einheit) {
  return wer + " (" + bedingung + "): " + Schlicht(T(symbol)) + " = " + WertText(wert) + einheit;
}

const CErgebnis* Begleiter(const CSKopf& kopf, const CErgebnis& e) {
  for (const auto& r : kopf.Ergebnisse)
    if (r && r->Fallcode == (e.Fallcode | FALL_MAXZUG)) return r.get();
  return nullptr;
}

int ZustandsTitel(int zustand) {
  switch (zustand) {
    case ZUSTAND_A: return 10067;
    case ZUSTAND_B: return 10069;
    case ZUSTAND_C: return 10913;
    default: return 10930;
  }
}

}  // namespace

std::vector<std::string> VerfehlteZeilen(const CSKopf& kopf, const CErgebnis& e, int bedingung) {
  std::vector<std::string> zeilen;
  if (bedingung < 0 || bedingung >= 7 || e.Erfuellt[bedingung]) return zeilen;
  const bool ueber = Ueberdruck(Struktur(kopf));
  const std::string fall = CSKopf::FallText(e.Fallcode);
  constexpr const char* kPa = " Pa";
  constexpr const char* kGrad = " °C";
  switch (bedingung) {
    case BEDINGUNG_DRUCK:
      zeilen.push_back(Zeile(fall, T(10033), ueber ? 13016 : 13004, R2(e.Pz) - R2(e.Pze), kPa));
      break;
    case BEDINGUNG_ZULUFT:
      zeilen.push_back(Zeile(fall, T(10033), 13005, R2(e.Pz) - R2(e.PZuluft), kPa));
      break;
    case BEDINGUNG_MAXZUG: {
      // The companion holds the draught without wind; the merge left its
      // two pressures in the case as well.
      const CErgebnis* b = Begleiter(kopf, e);
      const double pze = b ? b->Pze : e.PzeMaxZug, pz = b ? b->Pz : e.PzMaxZug;
      zeilen.push_back(Zeile(fall, ueber ? T(10936) : CSKopf::FallText(FALL_MAXZUG), ueber ? 13025 : 13024,
                             R2(pze) - R2(pz), kPa));
      break;
    }
    case BEDINGUNG_TEMPERATUR: {
      // The outlet's row, and the sections' row where the proof has one;
      // at least the outlet's.
      const double muendung = R1(e.Tiob) - R1(e.Tg);
      const bool abschnitte = e.TiobAbschnitte != 9999.0 && R1(e.TiobAbschnitte) - R1(e.Tg) < 0.0;
      if (muendung < 0.0 || !abschnitte) zeilen.push_back(Zeile(fall, T(10034), 13006, muendung, kGrad));
      if (abschnitte) zeilen.push_back(Zeile(fall, T(10034), 13007, R1(e.TiobAbschnitte) - R1(e.Tg), kGrad));
      break;
    }
    default:
      break;
  }
  return zeilen;
}

std::vector<std::string> VerfehlteZeilenMF(const CSKopf& kopf, int code) {
  std::vector<std::string> zeilen;
  if (!kopf.ErgebnisMF) return zeilen;
  const CErgebnis_MF& mf = *kopf.ErgebnisMF;
  if (code == 9) {
    for (int k = 0; k < mf.AnzahlAbschnitte(); ++k) {
      const CAbschnittsErgebnis& a = mf.Abschnitte[static_cast<std::size_t>(k)];
      const double d = a.Wert[0] - a.Wert[1];
      if (d < 0.0) zeilen.push_back(Zeile(Fuelle(T(10327), {k + 1}), T(10034), 13006, R1(d), " °C"));
    }
    return zeilen;
  }
  if (code != 0 && code != 2 && code != 4 && code != 16 && code != 17) return zeilen;
  const bool groessterZug = code == 16 || code == 17;
  const bool ueber = Ueberdruck(Struktur(kopf));
  for (const CErgebnis_MF::Verfehlt& v : mf.VerfehlteFeuerstaetten(code)) {
    const std::string wer = Fuelle(T(10912), {v.Belegung + 1, v.Feuerstaette + 1});
    const std::string zustand = T(ZustandsTitel(v.Zustand));
    const CFstErgebnis& r = *v.Satz;
    if (!r.Berechnet) {
      zeilen.push_back(wer + " (" + zustand + "): " + T(10914));
    } else if (code == 4) {
      zeilen.push_back(Zeile(wer, zustand, 13005, R2(r.Wert[2] - r.Wert[4]), " Pa"));
    } else if (groessterZug && !(r.Wert[2] - r.Wert[3] < 0.0)) {
      // In the largest-draught states an appliance misses by its flow
      // (below) or by the draught it gets over what it permits.
      zeilen.push_back(Zeile(wer, zustand, 13019, R2((r.Wert[1] - r.Wert[0]) * 1000.0), " g/s"));
    } else if (groessterZug) {
      zeilen.push_back(Zeile(wer, zustand, ueber ? 13022 : 13021, R2(r.Wert[2] - r.Wert[3]), " Pa"));
    } else {
      zeilen.push_back(Zeile(wer, zustand, 13019, R2((r.Wert[1] - r.Wert[0]) * 1000.0), " g/s"));
    }
  }
  return zeilen;
}

}  // namespace zv::results
