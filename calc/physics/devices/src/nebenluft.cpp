/*
 * Mixes a stream of secondary air into an incoming flue gas state and works out the temperature,
 * composition, density, speed and draught that result. BerechneModul looks up one pair of rows per
 * case, lets BerechneMischung fill both from the same stored inflow, and returns a state built
 * from them. MNL, Zeta, H2OLuft and P0 are shared by the two runs, and Aufbau has to be set before
 * any mixing. The stored rows later feed the operating point, the printed list, the display lines
 * and the archive. Input pages work on a copy, which UebernehmeEingabe assigns back.
 */
#include "calc/physics/devices/nebenluft.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/physics/devices/src/faelle.h"
#include "calc/physics/devices/umfeld.h"
#include "calc/physics/umgebung.h"
#include "calc/physics/zeta.h"
#include "kwxlib/core/zahltext.h"
#include "platform/archive/archive.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

using zv::devices::detail::FallEintrag;

namespace {

// One set of limits for all objects; its content counts only while g_GrenzenGelesen is true.
CNebenLuft::Grenzen g_Grenzen;
bool g_GrenzenGelesen = false;

// Factors A1, A2 of the size groups 0 ... 5.
constexpr double kFaktoren[6][2] = {{400.0, 120000.0}, {200.0, 30000.0}, {140.0, 11400.0},
                                    {97.0, 5000.0},    {74.0, 2800.0},   {48.0, 1260.0}};

// Smallest bytes of one stored row: ten doubles, a text prefix, two doubles
// and the load-case code.
constexpr std::size_t kZeileBytes = 10 * 8 + 1 + 2 * 8 + 4;

std::unique_ptr<CNebWerte> NeueZeile() { return std::make_unique<CNebWerte>(); }

}  // namespace

// The order of the fields is the storage format and has to match the reading overload. A new field
// also changes kZeileBytes, which the size check on loading relies on.
void CNebWerte::Serialize(zv::archive::ArchiveWriter& ar) const {
  for (double v : {CpLuft, TempMisch, H2O, CO2, Gaskonstante, Dichte, Geschwindigkeit, ZugZuluft, Einstelldruck,
                   ZugGeraet})
    ar.f64(v);
  ar.string(Text);
  ar.f64(Massenstrom);
  ar.f64(Zeta);
  ar.i32(Lastfall);
}

void CNebWerte::Serialize(zv::archive::ArchiveReader& ar) {
  for (double* v : {&CpLuft, &TempMisch, &H2O, &CO2, &Gaskonstante, &Dichte, &Geschwindigkeit, &ZugZuluft,
                    &Einstelldruck, &ZugGeraet})
    *v = ar.f64();
  Text = ar.string();
  Massenstrom = ar.f64();
  Zeta = ar.f64();
  Lastfall = ar.i32();
}

// Reads the settings on the first call and hands out the stored set afterwards. The flag is set
// last, so a read that throws is repeated in full by the next call.
const CNebenLuft::Grenzen& CNebenLuft::LeseGrenzen() {
  if (!g_GrenzenGelesen) {
    using zv::physics::ProfilZahl;
    const std::string s = "Nebenluft";
    g_Grenzen.A0min = ProfilZahl(s, "A0_min", "0");
    g_Grenzen.A0max = ProfilZahl(s, "A0_max", "100");
    g_Grenzen.A0vor = ProfilZahl(s, "A0_vor", "10");
    g_Grenzen.A1min = ProfilZahl(s, "A1_min", "10");
    g_Grenzen.A1max = ProfilZahl(s, "A1_max", "1000");
    g_Grenzen.A2min = ProfilZahl(s, "A2_min", "1000");
    g_Grenzen.A2max = ProfilZahl(s, "A2_max", "900000");
    g_Grenzen.TLmin = ProfilZahl(s, "Tlein_min", "-30");
    g_Grenzen.TLmax = ProfilZahl(s, "Tlein_max", "30");
    g_Grenzen.TLvor = ProfilZahl(s, "Tlein_vor", "15");
    g_Grenzen.RFmin = ProfilZahl(s, "RelFeuchte_min", "0");
    g_Grenzen.RFmax = ProfilZahl(s, "RelFeuchte_max", "100");
    g_Grenzen.RFvor = ProfilZahl(s, "RelFeuchte_vor", "60");
    g_GrenzenGelesen = true;
  }
  return g_Grenzen;
}

// Clears only the flag: the old numbers stay in place until the next LeseGrenzen overwrites them,
// and values already held by existing objects do not change here.
void CNebenLuft::VergissGrenzen() { g_GrenzenGelesen = false; }

CNebenLuft::CNebenLuft() {
  const Grenzen& g = LeseGrenzen();
  Text1.SetBeschreibung(1216, 0, 266, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Text2.SetBeschreibung(1215, 0, 266, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Gruppe.SetBeschreibung(1100, 0, 104, 41, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  // -1 stands for no size found, as in GroesseNachQuerschnitt; SetzeFaktoren then leaves A1 and A2
  // alone.
  Gruppe.Wert = -1;
  A0.SetBeschreibung(1101, 0, 75, 13, KWX_TYP_DEZIMAL_POSITIV, LeseEinheit(1101, "768 # 0x0300"), 0x0300, 1106, 2,
                     124, g.A0min, g.A0max);
  A0.Wert = g.A0vor;
  A1.SetBeschreibung(1102, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 2, 125, g.A1min, g.A1max);
  A2.SetBeschreibung(1103, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 2, 125, g.A2min, g.A2max);
  TNL.SetBeschreibung(1104, 0, 75, 13, KWX_TYP_DEZIMAL_POSITIV, LeseEinheit(1104, "512 # 0x0200"), 0x0200, 1107, 2,
                      126, g.TLmin, g.TLmax);
  TNL.Wert = g.TLvor;
  Feuchte.SetBeschreibung(1105, 0, 85, 9, KWX_TYP_DEZIMAL_POSITIV, 0x0600, 0x0600, 0, 2, 127, g.RFmin, g.RFmax);
  Feuchte.Wert = g.RFvor;
  Exponent.SetBeschreibung(1108, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 0, 149, 1.0, 2.0);
  Exponent.Wert = 1.5;
}

CNebenLuft::~CNebenLuft() = default;

const ModulKlasse* CNebenLuft::GetRuntimeClass() const { return &modulklasse::CNebenLuft; }

std::string CNebenLuft::GetBezeichnung() { return zv::text::loadString(10039); }

const std::string& CNebenLuft::GetSektion() {
  static const std::string sektion = "Nebenluft";
  return sektion;
}

// Rows are owned through unique_ptr, so each is cloned, while Aufbau is taken over as it is and
// both objects then refer to the same plant. Of Exponent only the number is copied; its
// description stays that of the target.
CNebenLuft& CNebenLuft::operator=(const CNebenLuft& o) {
  // Without this test a self-assignment would clear the rows before copying them.
  if (this == &o) return *this;
  EingabeStatus = o.EingabeStatus;
  Text1 = o.Text1;
  Text2 = o.Text2;
  Gruppe = o.Gruppe;
  A0 = o.A0;
  A1 = o.A1;
  A2 = o.A2;
  TNL = o.TNL;
  Feuchte = o.Feuchte;
  Exponent.Wert = o.Exponent.Wert;
  Einbau1 = o.Einbau1;
  Einbau2 = o.Einbau2;
  Kettensumme = o.Kettensumme;
  Flaeche = o.Flaeche;
  Aufbau = o.Aufbau;
  Raum = o.Raum;
  Geraet = o.Geraet;
  LetzterFall = o.LetzterFall;
  Reihe1.clear();
  Reihe2.clear();
  for (const auto& z : o.Reihe1) Reihe1.push_back(std::make_unique<CNebWerte>(*z));
  for (const auto& z : o.Reihe2) Reihe2.push_back(std::make_unique<CNebWerte>(*z));
  return *this;
}

// Compares inputs and settings exactly but no result rows, so a mere recalculation does not make
// two objects differ. UebernehmeEingabe uses the comparison to decide whether the document has
// changed.
bool CNebenLuft::operator==(const CNebenLuft& o) const {
  return A0.Wert == o.A0.Wert && A1.Wert == o.A1.Wert && A2.Wert == o.A2.Wert && TNL.Wert == o.TNL.Wert &&
         Feuchte.Wert == o.Feuchte.Wert && Exponent.Wert == o.Exponent.Wert && Kettensumme == o.Kettensumme &&
         Flaeche == o.Flaeche && Text1.Text == o.Text1.Text && Text2.Text == o.Text2.Text && Geraet == o.Geraet &&
         Gruppe.Wert == o.Gruppe.Wert && Einbau1 == o.Einbau1 && Einbau2 == o.Einbau2 &&
         EingabeStatus == o.EingabeStatus;
}

// Always writes the newest layout, including the fields that the reader takes only from version 48
// or 58 on. The order has to stay in step with the reader.
void CNebenLuft::Serialize(zv::archive::ArchiveWriter& ar) const {
  Text1.Serialize(ar);
  Gruppe.Serialize(ar);
  A0.Serialize(ar);
  A1.Serialize(ar);
  A2.Serialize(ar);
  TNL.Serialize(ar);
  Feuchte.Serialize(ar);
  MNL.Serialize(ar);
  H2OLuft.Serialize(ar);
  Zeta.Serialize(ar);
  Exponent.Serialize(ar);
  ar.f64(Flaeche);
  ar.f64(Kettensumme);
  ar.i32(LetzterFall);
  ar.f64(P0);
  ar.i32(EingabeStatus);
  // The reader takes this number as the count of leading cases without stored rows, so 0 makes it
  // read a pair for each case.
  ar.i32(0);  // row count: the rows of every case follow
  const CNebWerte leer;
  // LetzterFall is an index, not a count: 2 writes three pairs, and a negative value writes none.
  for (std::int32_t k = 0; k <= LetzterFall; ++k) {
    // A missing row is written as an empty one, so that the number of pairs always agrees with
    // LetzterFall.
    const auto zeile = [&](const std::vector<std::unique_ptr<CNebWerte>>& r) -> const CNebWerte& {
      return k < static_cast<std::int32_t>(r.size()) && r[k] ? *r[k] : leer;
    };
    zeile(Reihe1).Serialize(ar);
    zeile(Reihe2).Serialize(ar);
  }
  Text2.Serialize(ar);
  ar.i32(Einbau1);
  ar.i32(Einbau2);
  ar.i32(Geraet);
}

// Reads the rows into local lists and moves them into place only when all have arrived, so a
// failure among the rows leaves the old ones standing. The single fields read before that point
// are already replaced by then.
void CNebenLuft::Serialize(zv::archive::ArchiveReader& ar, int version) {
  Text1.Serialize(ar);
  Gruppe.Serialize(ar);
  A0.Serialize(ar);
  A1.Serialize(ar);
  A2.Serialize(ar);
  TNL.Serialize(ar);
  Feuchte.Serialize(ar);
  MNL.Serialize(ar);
  H2OLuft.Serialize(ar);
  Zeta.Serialize(ar);
  Exponent.Serialize(ar);
  Flaeche = ar.f64();
  Kettensumme = ar.f64();
  // Held in a local variable until the checks and the rows have succeeded, so that LetzterFall
  // never disagrees with the lists.
  const std::int32_t letzter = ar.i32();
  P0 = ar.f64();
  EingabeStatus = ar.i32();
  // Number of leading cases that have no rows in the file. With letzter 4 and anzahl 1, case 0
  // gets a fresh pair and the pairs of cases 1 to 4 are read.
  const std::int32_t anzahl = ar.i32();
  // A damaged count must not drive the allocation: the newest case index
  // is a 16-bit case number, rows beyond it cannot exist, and every stored
  // row pair must fit in the file.
  if (!zv::devices::detail::GueltigerFallIndex(letzter) || anzahl < 0 || anzahl > letzter + 1)
    throw zv::archive::ArchiveError("Nebenluftvorrichtung: ungültige Fallanzahl");
  // The range check has to come first, because a negative difference would turn into a huge
  // unsigned count. For letzter 4 and anzahl 1 this asks for four pairs of 202 bytes, 808 in all.
  ar.requireCount(static_cast<std::uint64_t>(letzter + 1 - anzahl), 2 * kZeileBytes);
  std::vector<std::unique_ptr<CNebWerte>> r1, r2;
  for (std::int32_t k = 0; k < anzahl; ++k) {
    r1.push_back(NeueZeile());
    r2.push_back(NeueZeile());
  }
  for (std::int32_t k = anzahl; k <= letzter; ++k) {
    r1.push_back(NeueZeile());
    r1.back()->Serialize(ar);
    r2.push_back(NeueZeile());
    r2.back()->Serialize(ar);
  }
  Reihe1 = std::move(r1);
  Reihe2 = std::move(r2);
  LetzterFall = letzter;
  // The stored inflow belongs to the calculation before loading; the next case has to take its
  // own.
  Probe.reset();
  // Older files end before these fields, so the members then keep the values they had.
  if (version >= 48) {
    Text2.Serialize(ar);
    Einbau1 = ar.i32();
    Einbau2 = ar.i32();
  }
  if (version >= 58) Geraet = ar.i32();
}

// Returns the address of the member Zustand, so the next call overwrites what the caller holds.
// The rows of the case are fetched even when no air is mixed, which keeps both lists in step with
// the case numbers.
CAbgasZustand* CNebenLuft::BerechneModul(CAbgasZustand* zulauf, int lastfall, int fallindex, CAbgasZustand*, int) {
  Zustand = zulauf != nullptr ? *zulauf : CAbgasZustand();

  // Reduced to the 16-bit case number before the comparison with LetzterFall: 65538, for example,
  // becomes 2.
  const int k = static_cast<std::int16_t>(fallindex);
  // A restart or a new case drops the stored inflow, while further passes of the same case keep
  // it. The comparison needs LetzterFall as it was before FallEintrag gets hold of it.
  if (zv::devices::detail::IstNeustart(fallindex) || k > LetzterFall) Probe.reset();
  // Copied before the first lookup, so that both lists are extended from the same starting index.
  std::int32_t letzter2 = LetzterFall;
  CNebWerte& zeile1 = FallEintrag(Reihe1, LetzterFall, fallindex, NeueZeile);
  CNebWerte& zeile2 = FallEintrag(Reihe2, letzter2, fallindex, NeueZeile);

  // Without bit 8 or without an inflow the state passes through unmixed and the contents of the
  // rows are not updated.
  if ((lastfall & 8) == 0 || zulauf == nullptr) return &Zustand;

  // Only the first pass of a case sets the inflow, P0 and the starting air flow of one percent:
  // 0.02 kg/s of gas gives 0.0002 kg/s. Later passes keep MNL, so a value placed there in between
  // takes effect.
  if (!Probe) {
    Probe = std::make_unique<CAbgasZustand>(*zulauf);
    P0 = zulauf->Druck.PErforderlich;
    MNL.Wert = zulauf->MassenstromGesamt() * 0.01;
  }

  // Both runs start from Probe rather than from zulauf, so repeated passes of one case do not mix
  // onto an already changed gas.
  BerechneMischung(zeile1, *Probe, false);
  BerechneMischung(zeile2, *Probe, true);
  for (CNebWerte* z : {&zeile1, &zeile2}) {
    z->Massenstrom = MNL.Wert;
    z->Lastfall = lastfall;
    z->Zeta = Zeta.Wert;
  }

  Zustand = *Probe;
  auto setze = [](CGaswerte& w, const CNebWerte& z) {
    w.CO2 = z.CO2;
    w.H2O = z.H2O;
    w.R = z.Gaskonstante;
    w.t = z.TempMisch;
    w.cp = z.CpLuft;
  };
  // Mirrors the choice in BerechneMischung: zeile1 was mixed from Gas[1] and zeile2 from Gas[0],
  // so they have to go back to the same places.
  setze(Zustand.Gas[1], zeile1);
  setze(Zustand.Gas[0], zeile2);
  Zustand.NebenluftMassenstrom = MNL.Wert;
  Zustand.Druck.PVerluste = 0.0;
  // The required pressure comes from zeile1 alone and is the sum of the device part and the supply
  // air part, with the latter also given separately in PLuft.
  Zustand.Druck.PErforderlich = zeile1.ZugGeraet + zeile1.ZugZuluft;
  Zustand.Druck.PLuft = zeile1.ZugZuluft;
  Zustand.Druck.PVerfuegbar = 0.0;

  using zv::text::loadString;
  std::string text = " (";
  // Bit 1 wins over bit 2. With bit 8 set, a lastfall of 9 selects text 139, 10 selects 140 and a
  // plain 8 selects 141.
  text += loadString((lastfall & 1) ? 139 : (lastfall & 2) ? 140 : 141);
  if (zulauf->Koeffizientenspalte == 2) text += ", " + loadString(137);
  if (Geraet != 0) text += ", " + loadString(138);
  text += ")";
  zeile1.Text = zeile2.Text = text;
  return &Zustand;
}

// Fills one row from one gas set of s and the current MNL and TNL. The steps build on each other:
// vapour before CO2, then gas constant, density, speed and finally draught. Flaeche and the gas
// mass flow are divisors and must not be zero, and P0 must already be set.
void CNebenLuft::BerechneMischung(CNebWerte& r, const CAbgasZustand& s, bool ersterSatz) {
  if (Aufbau == nullptr) throw std::logic_error("Nebenluftvorrichtung ohne Anlagenstruktur");
  using zv::physics::Endlich;
  const CGaswerte& g = s.Gas[ersterSatz ? 0 : 1];
  const zv::physics::StoffGrunddaten& basis = *Aufbau->Grunddaten();
  const double pL = basis.Luftdruck(), rL = basis.GaskonstanteLuft(), sE = basis.SicherheitStroemung();
  const double mG = s.MassenstromGesamt(), mNL = MNL.Wert, tNL = TNL.Wert;

  // Specific heat of the air at its own temperature: 15 °C gives 1011 + 0.75 + 0.0675, about
  // 1011.8.
  r.CpLuft = 1011.0 + 0.05 * tNL + 0.0003 * tNL * tNL;
  // Heat balance in kelvin, weighted by heat capacity and mass flow. With equal heat capacities,
  // 0.02 kg/s at 100 °C and 0.005 kg/s at 15 °C give 356.15 K, that is 83 °C.
  const double tm = ((g.t + 273.15) * g.cp * mG + (tNL + 273.15) * r.CpLuft * mNL) / (g.cp * mG + r.CpLuft * mNL);
  r.TempMisch = Endlich(tm - 273.15, "Mischtemperatur");
  H2OLuft.Wert = 1.1;
  // Weights by gas constant times mass flow, which is proportional to volume, and counts the air
  // with 1.1 percent vapour. With equal gas constants, 10 percent in 0.02 kg/s of gas and 0.005
  // kg/s of air gives 8.22 percent.
  r.H2O = Endlich((1.1 * rL * mNL + g.H2O * g.R * mG) / (g.R * mG + rL * mNL),
                  "Wasserdampfgehalt der Mischung");
  // CO2 refers to the dry gas, so each stream is first reduced by its vapour. The line needs the
  // new r.H2O: in the same example, 10 percent CO2 falls to about 7.97.
  r.CO2 = Endlich(g.CO2 * (100.0 - g.H2O) * g.R * mG /
                      ((100.0 - g.H2O) * g.R * mG + (100.0 - r.H2O) * rL * mNL),
                  "CO2-Gehalt der Mischung");
  const zv::physics::BrennstoffKennwerte& b = zv::physics::Brennstoff(static_cast<int>(s.Brennstoffzeile));
  const double fw = s.Koeffizientenspalte == 2 ? b.FR_MK : b.FR_OK;
  // Without any CO2 this gives exactly the gas constant of air.
  r.Gaskonstante = (r.CO2 * fw + 1.0) * rL;
  r.Dichte = Endlich(pL / (r.Gaskonstante * (r.TempMisch + 273.15)), "Dichte der Mischung");
  r.Geschwindigkeit = Endlich((mG + mNL) / Flaeche / r.Dichte, "Geschwindigkeit der Mischung");

  // Without a device Zeta keeps its earlier value. Place 3 is treated as a straight passage from
  // s.Flaeche to Flaeche, any other place as a branch at 90 degrees.
  if (Geraet != 0) {
    CZeta& hilfe = CZeta::Hilfe();
    if (Aufbau->NebenluftOrt() == 3)
      Zeta.Wert = hilfe.BerechneDurchgangZeta(0, s.Flaeche, Flaeche, mG, mG + mNL, Winkel);
    else
      Zeta.Wert = hilfe.BerechneAbzweigZeta(0, Flaeche, Flaeche, mNL, mG + mNL, 90.0);
  }

  // Rows are reused between passes, so the old value has to go when there is no Raum.
  r.ZugZuluft = 0.0;
  if (Raum != nullptr) {
    // For kind 3 the room gets a copy of the state that already carries the air flow. For the
    // others the loss is found without it and then scaled: air at 0.9 times the gas flow and an
    // exponent of 1.5 give the factor 2 to the power 1.5, about 2.83.
    if (Raum->ZuluftArt() == 3) {
      CAbgasZustand kopie = s;
      kopie.NebenluftMassenstrom = mNL;
      r.ZugZuluft = Raum->GetDruckverlust(kopie, *Aufbau);
    } else {
      r.ZugZuluft = Raum->GetDruckverlust(s, *Aufbau) * std::pow(mNL / 0.9 / mG + 1.0, Exponent.Wert);
    }
  }

  if (Geraet != 0) {
    // The set pressure is never below the pressure the inflow needs. To it come the flow loss and
    // the device curve: factors 400 and 120000 at 0.005 kg/s add 2 + 3 = 5 Pa.
    r.Einstelldruck = std::max(A0.Wert, P0);
    r.ZugGeraet = (Zeta.Wert + 1.0) * sE * r.Dichte * 0.5 * r.Geschwindigkeit * r.Geschwindigkeit +
                  (A1.Wert * mNL + r.Einstelldruck) + A2.Wert * mNL * mNL;
  } else {
    // Without a device the needed pressure grows with the square of the total flow: 0.005 kg/s
    // added to 0.02 kg/s turns 10 Pa into 15.6 Pa.
    const double f = (mG + mNL) / mG;
    r.ZugGeraet = f * f * P0;
  }
  Endlich(r.ZugGeraet, "Förderdruck der Nebenluftvorrichtung");
}

// Reihe2 works on a copy of the index and only the call for Reihe1 gets LetzterFall itself, so
// both lists start from the same old value. UebernehmeAlsFall follows the same pattern.
void CNebenLuft::VerwerfeLetztenFall() {
  std::int32_t l2 = LetzterFall;
  zv::devices::detail::VerwerfeLetzten(Reihe2, l2);
  zv::devices::detail::VerwerfeLetzten(Reihe1, LetzterFall);
}

void CNebenLuft::UebernehmeAlsFall(int fall) {
  std::int32_t l2 = LetzterFall;
  zv::devices::detail::UebernehmeAls(Reihe2, l2, fall);
  zv::devices::detail::UebernehmeAls(Reihe1, LetzterFall, fall);
}

// Returns -1 when the document has no section for this place, otherwise the first group whose
// upper limit is not exceeded. A value of 0.025 gives group 2 for a bauart below 3 and group 1 for
// the rest.
int CNebenLuft::GroesseNachQuerschnitt(int ort) const {
  int bauart = 0;
  double a = 0.0;
  if (!zv::devices::Geraetedokument().NebenluftAbschnitt(ort, bauart, a)) return -1;
  // The limits are inclusive. The huge last limit of the second row keeps large sections in group
  // 4, where the first row would go on to 5.
  const double grenzen[2][5] = {{0.016, 0.022, 0.03, 0.04, 0.05}, {0.022, 0.03, 0.04, 0.05, 1e300}};
  const auto& g = grenzen[bauart < 3 ? 0 : 1];
  for (int i = 0; i < 5; ++i)
    if (a <= g[i]) return i;
  return 5;
}

// Groups 0 to 5 bring their table factors, so group 2 sets 140 and 11400. Group 6 keeps the
// present numbers and marks them as entered by hand, and -1 changes nothing.
void CNebenLuft::SetzeFaktoren() {
  const int g = Gruppe.Wert;
  if (g >= 0 && g <= 5) {
    A1.Wert = kFaktoren[g][0];
    A2.Wert = kFaktoren[g][1];
    A1.Status = A2.Status = 2;
  } else if (g == 6) {
    A1.Status = A2.Status = 0;
  }
}

void CNebenLuft::AktualisiereGroesse() {
  const int ort = Aufbau != nullptr ? Aufbau->NebenluftOrt() : 0;
  const int neu = GroesseNachQuerschnitt(ort);
  // An unchanged group returns early, so that factors edited since then are not overwritten by the
  // table.
  if (neu == Gruppe.Wert) return;
  Gruppe.Wert = neu;
  SetzeFaktoren();
}

// Takes the first case whose Lastfall carries the wanted bit, 1 for full load and 2 otherwise.
// When none matches, all four outputs stay zero.
void CNebenLuft::GetBetriebspunkt(bool vollast, double& pE, double& mNL, double& tm1, double& tm2) const {
  pE = mNL = tm1 = tm2 = 0.0;
  const int bit = vollast ? 1 : 2;
  for (std::size_t i = 0; i < Reihe1.size(); ++i) {
    if ((Reihe1[i]->Lastfall & bit) == 0) continue;
    pE = Reihe1[i]->Einstelldruck;
    mNL = Reihe1[i]->Massenstrom;
    tm1 = Reihe1[i]->TempMisch;
    tm2 = i < Reihe2.size() ? Reihe2[i]->TempMisch : 0.0;
    return;
  }
}

// The field is recognised by its address, so wert has to point into this very object; a field of a
// copy has no effect.
void CNebenLuft::Vorschlag(CWerte* wert) {
  const Grenzen& g = LeseGrenzen();
  if (wert == &Gruppe) {
    Gruppe.Wert = GroesseNachQuerschnitt(Aufbau != nullptr ? Aufbau->NebenluftOrt() : 0);
    SetzeFaktoren();
  } else if (wert == &A0) {
    A0.Wert = g.A0vor;
    A0.Status = 2;
  } else if (wert == &TNL) {
    TNL.Wert = g.TLvor;
    TNL.Status = 2;
  } else if (wert == &Feuchte) {
    Feuchte.Wert = g.RFvor;
    Feuchte.Status = 2;
  }
}

// Returns 1 only for Gruppe, the one change that can alter other fields as well, namely A1 and A2.
int CNebenLuft::WertGeaendert(CWerte* wert) {
  const Grenzen& g = LeseGrenzen();
  // Status follows from the number itself: typing the suggested value again brings back status 2,
  // anything else gives 0.
  auto folge = [](CWDouble& w, double vorschlag) {
    if (w.Wert != vorschlag) {
      w.Status = 0;
    } else {
      w.Wert = vorschlag;
      w.Status = 2;
    }
  };
  if (wert == &Gruppe) {
    SetzeFaktoren();
    return 1;
  }
  if (wert == &A0) folge(A0, g.A0vor);
  if (wert == &TNL) folge(TNL, g.TLvor);
  if (wert == &Feuchte) folge(Feuchte, g.RFvor);
  return 0;
}

// Checks all six fields even after an error, so the messages and the count are complete. The text
// m is reused, so each check has to set it anew or an earlier message would be repeated.
int CNebenLuft::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int fehler = 0;
  std::string m;
  for (CWerte* w : std::initializer_list<CWerte*>{&A0, &A1, &A2, &TNL, &Feuchte, &Exponent}) {
    w->PruefeGrenzen(m, fehlerIds, &fehler);
    meldungen += m;
  }
  return fehler;
}

void CNebenLuft::UebernehmeEingabe(EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) {
  if (seiten.empty() || seiten[0] == nullptr) throw std::invalid_argument("Keine Eingabeseite");
  auto* kopie = dynamic_cast<CNebenLuft*>(seiten[0]->Kopie());
  if (kopie == nullptr) throw std::invalid_argument("Eingabeseite ohne Nebenluftvorrichtung");
  zv::devices::GeraeteDokument& dok = zv::devices::Geraetedokument();
  // Has to compare before the assignment below, after which both would be equal.
  if (*kopie != *this) ::Dokument().SetzeGeaendert();
  *this = *kopie;
  const bool neuAufgebaut = dok.UebernehmeNebenluftOrt(seiten[0]->Auswahl());
  // The sections around the device are asked for anew: the place may have
  // rebuilt the plant.
  if (seiten[0]->UebernehmeAufteilung()) ::Dokument().SetzeGeaendert();
  std::string meldung;
  EingabeStatus = PruefeAlleGrenzen(meldung, nullptr) != 0 ? 2 : 1;
  // After a rebuild the tree entry may no longer belong to this device, so its picture is set only
  // if the plant stayed as it was.
  if (!neuAufgebaut && baum != nullptr && eintrag != 0) baum->SetzeBild(eintrag, EingabeStatus);
}

void CNebenLuft::OeffneEingabe(EingabeSeiten& seiten, zv::devices::SeitenFabrik& fabrik) {
  auto kopie = std::make_unique<CNebenLuft>();
  *kopie = *this;
  // The assignment does not carry over Position and Belegung, so the place in the plant is taken
  // separately.
  kopie->UebernehmePosition(*this);
  // This page has to come first in the list, because UebernehmeEingabe expects the edited copy at
  // index 0.
  EingabeSeite* erste = fabrik.NeueSeite(157, std::move(kopie), 0, nullptr);
  if (erste != nullptr) seiten.push_back(erste);
  EingabeSeite* abschnitt = fabrik.NeueSeite(450, nullptr, 0, erste);
  if (abschnitt != nullptr) seiten.push_back(abschnitt);
}

void CNebenLuft::StoffwertZeilen(CAusgabeListe& zeilen, int& abschnitt) {
  using zv::text::loadString;
  ++abschnitt;
  auto zeile = [&](const std::string& text, int art) {
    return NeueAusgabeZeile(zeilen, abschnitt, Belegung, Position, art, text);
  };
  auto wert = [&](const std::string& text, double v, const char* einheit) {
    CAusgabeZeile* z = zeile(text, 0);
    z->Wert[0] = WertDruckText(v);
    z->Einheit = einheit;
  };
  auto zwei = [&](const std::string& text, double v1, double v2, const char* einheit) {
    CAusgabeZeile* z = zeile(text, 0);
    z->Wert[0] = WertDruckText(v1);
    z->Wert[1] = WertDruckText(v2);
    z->Einheit = einheit;
  };
  CAusgabeZeile* kopf = zeile(loadString(Geraet != 0 ? 10039 : 10754), 1);
  // Without any case the heading itself carries the note, and the section ends there.
  if (Reihe1.empty()) {
    kopf->Bezeichnung += loadString(10054);
    return;
  }
  for (std::size_t k = 0; k < Reihe1.size() && k < Reihe2.size(); ++k) {
    const CNebWerte& r1 = *Reihe1[k];
    const CNebWerte& r2 = *Reihe2[k];
    // Written as a negation so that a flow that is not a number is skipped along with zero and
    // negative ones.
    if (!(r1.Massenstrom > 0.0)) continue;
    zeile(loadString(10040) + r2.Text, 2);
    wert(loadString(10041), r1.Massenstrom, "kg/s");
    wert(loadString(10042), r1.H2O, "%");
    wert(loadString(10043), r1.CO2, "%");
    wert(loadString(10044), r1.Gaskonstante, "J/(kg*K)");
    zeile(loadString(10045), 2);
    zeile("", 4);
    // The two-column lines show the row mixed from Gas[0] first and the one from Gas[1] second.
    zwei(loadString(10046), r2.TempMisch, r1.TempMisch, "°C");
    zwei(loadString(10047), r2.Dichte, r1.Dichte, "kg/m³");
    zwei(loadString(10048), r2.Geschwindigkeit, r1.Geschwindigkeit, "m/s");
    zeile(loadString(10049), 2);
    zeile("", 4);
    if (Geraet != 0) wert(loadString(10050), r1.Einstelldruck, "Pa");
    wert(loadString(10051), r1.ZugZuluft, "Pa");
    if (Geraet != 0) wert(loadString(10052), r1.Zeta, "");
    wert(loadString(Geraet != 0 ? 10053 : 10755), r1.ZugGeraet, "Pa");
  }
}

// Each call delivers one line and moves position on by one; 1 means a line was delivered, 0 the
// end. Numbers 0 to 5 are in use.
int CNebenLuft::GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit,
                                int index, bool ende) {
  name.clear();
  wert.clear();
  einheit.clear();
  if (ende) return 0;
  using zv::devices::ZahlMitTrenner;
  using zv::text::loadString;
  const bool hatZeile = index >= 0 && index < static_cast<int>(Reihe1.size()) &&
                        index < static_cast<int>(Reihe2.size());
  const int zeile = position++;
  if (zeile >= 3 && zeile <= 5 && !hatZeile) return 1;
  switch (zeile) {
    case 0:
      name = Text1.Text;
      return 1;
    case 1:
      name = loadString(10381);
      // Groups count from 0 but are shown from 1; group 6 has no number.
      wert = Gruppe.Wert == 6 ? std::string("--") : zv::text::format("%d", Gruppe.Wert + 1);
      return 1;
    case 2:
      name = loadString(10660);
      wert = ZahlMitTrenner(A0.Wert);
      einheit = "Pa";
      return 1;
    case 3:
      name = loadString(10661);
      wert = ZahlMitTrenner(Reihe1[index]->Massenstrom * 1000.0);
      einheit = "g/s";
      return 1;
    case 4:
      name = loadString(10662);
      wert = ZahlMitTrenner(Reihe2[index]->TempMisch);
      einheit = "°C";
      return 1;
    case 5:
      name = loadString(10663);
      wert = ZahlMitTrenner(Reihe1[index]->ZugGeraet);
      einheit = "Pa";
      return 1;
    default:
      return 0;
  }
}
