#include "calc/results/kopfschritt.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "calc/plant/abgaszustand.h"
#include "calc/plant/aufbau.h"
#include "calc/results/kopfumfeld.h"
#include "calc/results/skopf.h"
#include "calc/results/src/kopf_intern.h"
#include "kwxlib/core/globals.h"

namespace zv::results {

using namespace intern;

namespace {

constexpr double kKeinAbschnitt = 9999.0;

// The result record of the case: -1 starts a new list, a higher index
// appends, otherwise the current record is calculated again.
CErgebnis& ErgebnisDesFalls(CSKopf& kopf, int fallindex) {
  if (fallindex == -1) {
    kopf.Ergebnisse.clear();
    kopf.AktFall = 0;
    kopf.Ergebnisse.push_back(std::make_unique<CErgebnis>());
  } else if (fallindex > kopf.AktFall) {
    kopf.AktFall = fallindex;
    kopf.Ergebnisse.push_back(std::make_unique<CErgebnis>());
  }
  if (kopf.AktFall < 0 || kopf.AktFall >= kopf.AnzahlErgebnisse())
    throw std::invalid_argument("Kopfschritt: Fallindex außerhalb der Ergebnisliste");
  auto& e = kopf.Ergebnisse[static_cast<std::size_t>(kopf.AktFall)];
  if (!e) e = std::make_unique<CErgebnis>();
  return *e;
}

std::string FallBezeichnung(int code, const CAbgasZustand& s, bool nebenluft) {
  std::string text = " (";
  text += (code & FALL_VOLLLAST) ? T(139) : (code & FALL_TEILLAST) ? T(140) : T(141);
  // Coefficient column 2 is the wet (condensing) range of the flue gas.
  if (s.Koeffizientenspalte == 2) text += ", " + T(137);
  if ((code & FALL_NEBENLUFT) && nebenluft) text += ", " + T(138);
  return text + ")";
}

}  // namespace

CAbgasZustand* EinfachKopfSchritt(CSKopf& kopf, const CAbgasZustand& zustand, int fallcode, int fallindex, int) {
  KopfDokument& doc = Kopfdokument();
  const CAufBauE* aufbau = Struktur(kopf);
  const int code = static_cast<std::int16_t>(fallcode);
  const int index = static_cast<std::int16_t>(fallindex);
  const bool begleiter = (code & FALL_MAXZUG) != 0;
  const bool ueberdruck = Ueberdruck(aufbau);
  const int art = FeuerstaettenArt(aufbau);
  const bool zuluftAusZustand = aufbau && aufbau->m_Zuluft.Wert != 0;

  // 1. Working copy and ambient temperature at the head.
  CAbgasZustand s = zustand;
  double tu = 0.0;
  if (aufbau) {
    const int lage = aufbau->Aufsatz() != 0 ? 0 : aufbau->GetSystemStufe();
    tu = aufbau->m_Grunddaten.GetUmgebungsTemperatur(lage, aufbau->Feucht() != 0, doc.SummeSchornHoehen());
  }
  kopf.EingabeStatus = 1;
  CErgebnis& e = ErgebnisDesFalls(kopf, index);
  const int fall = kopf.AktFall;
  e.RhoLuft = s.RhoLuft;

  // 5. Fan-assisted case.
  if (code & FALL_SAUGER) s.Druck.PVerfuegbar -= doc.SaugerDruck(s);

  // 6. Extra tee resistance moved from the chimney into the connecting piece.
  if (ProfilLeseInt("Abzweige", "ImVerb", 0) != 0) {
    const double x = doc.VerschiebeZusatzWiderstand(fall) * doc.AbzweigFaktor();
    s.Druck.PErforderlich += x;
    s.Druck.PVerfuegbar += x;
  }

  // 7. Resistance transfer between the first connecting pieces and the chimney.
  const int schalter = doc.UebertragungsSchalter();
  if (!ueberdruck && doc.UebertragMarke() && art != 2 && schalter >= 0 && !begleiter) {
    e.WiderstandsUebertragung = schalter == 0 ? 1 : 2;
    const double xy = doc.UebertrageWiderstand(schalter, fall, e.UebertragungsWert);
    if (schalter == 0) {
      s.Druck.PErforderlich += xy;
      s.Druck.PVerfuegbar += xy;
    }
  }

  // 8.-10. Draught available and required at the flue-gas inlet.
  const double pl = kopf.Muendung.Winddruck.Wert;
  e.Pz = s.Druck.PVerfuegbar - (begleiter ? 0.0 : pl);
  e.PZuluft = zuluftAusZustand ? s.Druck.PLuft : doc.ZuluftDruckverlust(s);
  if (!ueberdruck && !begleiter) {
    e.Pze = s.Druck.PErforderlich;
    if (zuluftAusZustand || !(code & FALL_NEBENLUFT))
      e.Pze = e.PZuluft + s.Druck.PErforderlich;
    else
      e.PZuluft = s.Druck.PLuft;
    if (doc.UebertragMarke() && art != 2) e.Pze += doc.ZugAnteil(fall, code, e.Pz - e.Pze);
  } else {
    e.Pze = e.PZuluft + s.Druck.PErforderlich;
  }

  // 11. Case code.
  e.Fallcode = doc.NebenluftBitFalten() ? (code & ~FALL_NEBENLUFT) : code;

  // 12.-15. Heat transmission through the head.
  const double t = s.Druck.TAustritt;
  const double alphaI = s.Druck.Alpha;
  const double rz = s.Druck.Waermedurchlasswiderstand;
  const double dh = s.Druck.Dh;
  const double wand = s.Druck.Wangendicke;
  const double alphaA = s.Druck.AlphaAussen > 8.0 && kopf.Verkleidung.Wert != VERKLEIDUNG_HINTERLUEFTET ? 23.0 : 8.0;
  kopf.AlphaAussen.Wert = alphaA;
  if (kopf.MitSchichten) kopf.BerechneKopfwand(dh, dh + 2.0 * wand, t, alphaA, rz, alphaI);
  const double r = kopf.Verkleidung.Wert != VERKLEIDUNG_KEINE ? kopf.Daemmwiderstand.Wert : 0.0;
  const double dha = kopf.AussendurchmesserMuendung(dh + 2.0 * wand);
  kopf.WdwAnrechenbar.Wert = r;
  kopf.Aussendurchmesser.Wert = dha;
  const double k = 1.0 / (1.0 / alphaI + rz + r + dh / dha / alphaA);
  const double tiob = t - k / alphaI * (t - tu);
  // A section below without wall data (alpha 0, diameter 0) would put
  // infinities into the result and pass or fail the verdict by chance.
  if (!std::isfinite(k) || !std::isfinite(tiob) || alphaI <= 0.0 || dha <= 0.0)
    throw std::invalid_argument("Kopfschritt: keine Wärmedurchgangswerte des obersten Abschnitts");

  // 16.-17. Temperatures, velocities, case label.
  e.KWert = k;
  // The record has no field of its own for the ambient temperature at the
  // outlet; the result keeps it (TLuft stays the case's ambient air).
  e.TUmgebung = tu;
  e.Tiob = tiob;
  e.Tob = t;
  e.Tg = Feucht(aufbau) ? 0.0 : s.Druck.Taupunkt + s.Druck.FsTerm;
  e.TiobAbschnitte = doc.KleinsterAbschnittWert(fall);
  e.Wm = s.Druck.W;
  e.Wo = s.Druck.W2;
  e.FallBezeichnung = FallBezeichnung(code, s, Nebenluft(aufbau));

  // A number that is not finite would pass every comparison below.
  for (double x : {e.Pz, e.Pze, e.PZuluft, e.Tg, e.TiobAbschnitte, e.Wm, e.Wo})
    if (!std::isfinite(x)) throw std::invalid_argument("Kopfschritt: ungültiger Wert im Abgaszustand");

  // 18.-21. Verdicts on rounded values.
  for (std::int32_t& f : e.Erfuellt) f = 1;
  e.GesamtErfuellt = 1;
  auto verfehlt = [&](int bedingung) {
    e.Erfuellt[bedingung] = 0;
    e.GesamtErfuellt = 0;
  };
  if ((code & FALL_NEBENLUFT) && std::fabs(R2(e.Pz - e.Pze)) <= 0.01) e.Pz = e.Pze;
  if (begleiter) {
    if (R2(e.Pz) > R2(e.Pze)) verfehlt(BEDINGUNG_MAXZUG);
  } else {
    if (R2(e.Pz) < R2(e.Pze)) verfehlt(BEDINGUNG_DRUCK);
    if (R1(e.Tiob) < R1(e.Tg)) verfehlt(BEDINGUNG_TEMPERATUR);
    if (e.TiobAbschnitte != kKeinAbschnitt && R1(e.TiobAbschnitte) < R1(e.Tg)) verfehlt(BEDINGUNG_TEMPERATUR);
    if (art != 2 && !ueberdruck && R2(e.Pz) < R2(e.PZuluft)) verfehlt(BEDINGUNG_ZULUFT);
  }

  kopf.Zustand = s;
  return &kopf.Zustand;
}

}  // namespace zv::results
