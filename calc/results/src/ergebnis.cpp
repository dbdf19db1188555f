#include "calc/results/ergebnis.h"

#include <algorithm>

#include "platform/archive/archive.h"
#include "platform/text/string_table.h"

namespace {
// "ja" and "nein" of the string table.
std::string JaNein(bool ja) {
  std::string t = zv::text::loadString(ja ? 252 : 253);
  return t.empty() ? std::string(ja ? "ja" : "nein") : t;
}
}  // namespace

// ---------------------------------------------------------------- CErgebnisStat

void CErgebnisStat::Serialize(zv::archive::ArchiveWriter& ar) const {
  ar.i32(Flag);
  ar.f64(Wert);
  ar.u32(Anzahl);
}

void CErgebnisStat::Serialize(zv::archive::ArchiveReader& ar) {
  const std::int32_t flag = ar.i32();
  if (flag < 0 || flag > 0xFF) throw zv::archive::ArchiveError("statistic flag out of range");
  Flag = static_cast<std::uint8_t>(flag);
  Wert = ar.f64();
  Anzahl = ar.u32();
}

// ---------------------------------------------------------------- CErgebnis

CErgebnis::CErgebnis() = default;

std::string CErgebnis::PruefText(int k) const {
  switch (k) {
    case 0:
      return JaNein(Erfuellt[BEDINGUNG_DRUCK] && Erfuellt[BEDINGUNG_ZULUFT] && Erfuellt[BEDINGUNG_MAXZUG]);
    case 1:
      return JaNein(Erfuellt[BEDINGUNG_TEMPERATUR] != 0);
    default:
      return {};
  }
}

void CErgebnis::KopiereVon(const CErgebnis& o) {
  std::copy(std::begin(o.Erfuellt), std::end(o.Erfuellt), std::begin(Erfuellt));
  Pz = o.Pz;
  Pze = o.Pze;
  PzMaxZug = o.PzMaxZug;
  PzeMaxZug = o.PzeMaxZug;
  KWert = o.KWert;
  Tiob = o.Tiob;
  TiobAbschnitte = o.TiobAbschnitte;
  Tob = o.Tob;
  Pzmin = o.Pzmin;
  Wmin = o.Wmin;
  Wm = o.Wm;
  Wo = o.Wo;
  HzuDmax = o.HzuDmax;
  HzuD = o.HzuD;
  Tg = o.Tg;
  PZuluft = o.PZuluft;
  TUmgebung = o.TUmgebung;
  RhoLuft = o.RhoLuft;
  WiderstandsUebertragung = o.WiderstandsUebertragung;
  UebertragungsWert = o.UebertragungsWert;
  Reserve = o.Reserve;
  Fallcode = o.Fallcode;
  GesamtErfuellt = o.GesamtErfuellt;
  VarianteForm = o.VarianteForm;
  std::copy(std::begin(o.VarianteWerte), std::end(o.VarianteWerte), std::begin(VarianteWerte));
}

// The block of one case. The version gates are those of the plant file:
// every field is read only from the version that introduced it, and older
// files leave the value of construction.
void CErgebnis::Serialize(zv::archive::ArchiveWriter& ar) const {
  for (double v : {Pz, Pze, KWert, Tiob, Tob, Pzmin, Wmin, Wm, HzuDmax, HzuD, Tg, PZuluft}) ar.f64(v);
  ar.i32(WiderstandsUebertragung);
  ar.f64(UebertragungsWert);
  ar.f64(Reserve);
  ar.i32(Fallcode);
  ar.string(FallBezeichnung);
  ar.i32(GesamtErfuellt);
  for (std::int32_t e : Erfuellt) ar.i32(e);  // 2
  ar.f64(RhoLuft);                             // 5
  ar.f64(TiobAbschnitte);                      // 53
  ar.f64(TUmgebung);                           // 77
  ar.f64(PzMaxZug);                            // 106
  ar.f64(PzeMaxZug);
  ar.f64(Wo);                                  // 112
  ar.i32(StatistikFlag);                       // 116
  ar.f64(StatistikWert);
  ar.u32(StatistikAnzahl);
}

void CErgebnis::Serialize(zv::archive::ArchiveReader& ar, int version) {
  for (double* v : {&Pz, &Pze, &KWert, &Tiob, &Tob, &Pzmin, &Wmin, &Wm, &HzuDmax, &HzuD, &Tg, &PZuluft})
    *v = ar.f64();
  WiderstandsUebertragung = ar.i32();
  UebertragungsWert = ar.f64();
  Reserve = ar.f64();
  Fallcode = ar.i32();
  FallBezeichnung = ar.string();
  GesamtErfuellt = ar.i32();
  if (version >= 2)
    for (std::int32_t& e : Erfuellt) e = ar.i32();
  if (version >= 5) RhoLuft = ar.f64();
  if (version >= 53) TiobAbschnitte = ar.f64();
  if (version >= 77) TUmgebung = ar.f64();
  if (version >= 106) {
    PzMaxZug = ar.f64();
    PzeMaxZug = ar.f64();
  }
  if (version >= 112) Wo = ar.f64();
  if (version >= 116) {
    const std::int32_t flag = ar.i32();
    if (flag < 0 || flag > 0xFF) throw zv::archive::ArchiveError("statistic flag out of range");
    StatistikFlag = static_cast<std::uint8_t>(flag);
    StatistikWert = ar.f64();
    StatistikAnzahl = ar.u32();
  }
}
