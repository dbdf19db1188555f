// The heat generator during a calculation run: the step in flow direction
// that starts the flue-gas state record of a case, the pressure balance
// against the flow, the multiple-occupancy iteration of the working mass
// flow, and the per-case results.
#include <cmath>
#include <stdexcept>

#include "calc/plant/aufbau.h"
#include "calc/plant/src/plant_intern.h"
#include "calc/plant/waerme.h"
#include "calc/tables/brennstoffe.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/text/cformat.h"

namespace {

// More cases than any run makes; a larger index is a caller's fault.
constexpr int kMaxFaelle = 4096;
// The residual (Pa) within which an appliance's pressure balance of a
// multiple-occupancy case counts as met.
constexpr double kBilanzToleranz = 0.02;

// Moves a part-load request onto full load when the appliance has no part-load data. Bit 2 is
// cleared and bit 1 set, and the other bits stay: 0x42 becomes 0x41, 3 becomes 1. Methods that
// take a code repeat this for themselves, which is harmless because a second pass changes nothing.
int OhneTeillast(int code, bool teillast) {
  if ((code & 2) && !teillast) code = (code & ~2) | 1;
  return code;
}

// r is a flow divided by the reference flow, so at the reference flow (r = 1) the result is simply
// the sum of the coefficients.
double Poly(double b0, double b1, double b2, double b3, double b4, double r) {
  return b0 + b1 * r + b2 * r * r + b3 * r * r * r + b4 * r * r * r * r;
}

// Column 2 needs both the m_Feucht setting and a dew point tp above the temperature t; without a
// plant it is column 1.
int KoeffizientenSpalte(const CAufBauE* aufbau, double t, double tp) {
  return (aufbau && aufbau->m_Feucht.Wert != 0 && tp > t) ? 2 : 1;
}

}  // namespace

// The lists own the records through unique_ptr, so a returned pointer survives growth of the list
// but not the removal of its case. An index outside the list gives nullptr, which callers test.
CRechnen* CWaerme::FallA(int i) const {
  return (i >= 0 && i < static_cast<int>(m_FaelleA.size())) ? m_FaelleA[i].get() : nullptr;
}
CRechnen* CWaerme::FallB(int i) const {
  return (i >= 0 && i < static_cast<int>(m_FaelleB.size())) ? m_FaelleB[i].get() : nullptr;
}

// Both lists grow together, so that one index addresses the pair of records belonging to a case.
void CWaerme::NeuerFall() {
  m_FaelleA.push_back(std::make_unique<CRechnen>(Grunddaten()));
  m_FaelleB.push_back(std::make_unique<CRechnen>(Grunddaten()));
}

// A true result also guarantees that m_Nebenluft and m_Aufbau are set; callers dereference them on
// the strength of it.
bool CWaerme::MitEigenerNebenluft() const {
  const zv::plant::PlantAbfrage& q = zv::plant::Abfrage();
  return m_Nebenluft && q.HatBrennerOhneGeblaese() && !q.MehrfachBelegung() && m_Aufbau &&
         m_Aufbau->m_AbgasAbluft.Wert == 0 && m_Aufbau->m_Nebenluft.Wert == 0;
}

// Starts the state record of case i and returns it. Neither incoming state is read. The result
// normally points to the member m_Zustand, so the next calculation of this appliance overwrites
// it. The outlet transition comes first because its zeta enters the pressure loss further down.
CAbgasZustand* CWaerme::BerechneModul(CAbgasZustand*, int code, int i, CAbgasZustand*, int modus) {
  zv::plant::PlantAbfrage& q = zv::plant::Abfrage();
  code = OhneTeillast(code, m_Teillast.Wert != 0);
  const bool mehrfach = q.MehrfachBelegung();

  // Outlet transition to the downstream component.
  m_ZetaUebergang.Wert = 0.0;
  CZetaEintrag& aus = m_Uebergang.Eintrag[CZeta::kAustritt];
  aus.Anzahl.Wert = 0;
  aus.Zeta.Wert = 0.0;
  m_Uebergang.Hinweise = 0;
  int art = m_Uebergang.AustrittArt.Wert;
  const double f = m_Flaeche.Wert, folge = m_Folgeflaeche.Wert;
  // Without a connecting piece behind it, a change of area takes none of the three transition
  // kinds: art 3 falls to the default branch and the zeta stays 0.
  if (folge != f && art < 3 && !q.VerbindungsstueckDanach(*this)) art = 3;
  // The zeta formulas are used with two positive areas; otherwise the transition counts as 0.
  const bool flaechen = f > 0.0 && folge > 0.0;
  switch (art) {
    case 0:
      m_ZetaUebergang.Wert = flaechen ? m_Uebergang.ZetaErweiterung(f, folge) : 0.0;
      aus.Zeta.Wert = m_ZetaUebergang.Wert;
      aus.Zeta.Status = 2;
      m_Uebergang.AustrittZeta.Wert = aus.Zeta.Wert;
      m_Uebergang.AustrittZeta.Status = 2;
      aus.Bezeichnung.Text = zv::plant::intern::Text(134);
      break;
    case 1:
      m_ZetaUebergang.Wert =
          flaechen ? m_Uebergang.ZetaKonischErweiterung(m_Uebergang.AustrittWinkel.Wert, f, folge) : 0.0;
      aus.Zeta.Wert = m_ZetaUebergang.Wert;
      aus.Zeta.Status = 2;
      m_Uebergang.AustrittZeta.Wert = aus.Zeta.Wert;
      m_Uebergang.AustrittZeta.Status = 2;
      aus.Bezeichnung.Text = zv::plant::intern::Text(136);
      aus.Winkel.Wert = m_Uebergang.AustrittWinkel.Wert;
      aus.WinkelAbhaengig = 1;
      break;
    case 2:
      // Here the zeta is an input and is taken over as it stands, whereas the two kinds above
      // calculate it and write it back to AustrittZeta.
      m_ZetaUebergang.Wert = m_Uebergang.AustrittZeta.Wert;
      aus.Zeta.Wert = m_ZetaUebergang.Wert;
      aus.Zeta.Status = 0;
      aus.Anzahl.Wert = 1;
      aus.Bezeichnung.Text = zv::plant::intern::Text(1070);
      aus.Art = 17;
      break;
    default:
      break;
  }

  // Case lists.
  if (i < 0 || i == 0xFFFF) {
    // A negative index or 0xFFFF starts a new run: all cases are dropped and case 0 is created.
    // The zero in m_MassenstromAlt is the sign by which BerechneStoffwerte recognises the start of
    // a flow iteration.
    m_Rechenmassenstrom.Wert = 0.0;
    m_DruckAlt = m_SummeAlt = m_MassenstromAlt = 0.0;
    LeereFaelle();
    m_LetzterFall = 0;
    NeuerFall();
    m_Residuen.clear();
    m_Versuche.clear();
    i = 0;
  } else if (i > m_LetzterFall) {
    // Checked before the lists grow and before the index is narrowed to 16 bits.
    if (i >= kMaxFaelle) throw std::out_of_range("CWaerme: Fallindex");
    m_LetzterFall = static_cast<std::int16_t>(i);
    m_Rechenmassenstrom.Wert = 0.0;
    m_DruckAlt = m_SummeAlt = m_MassenstromAlt = 0.0;
    m_Fallmerker = 0;
    while (static_cast<int>(m_FaelleA.size()) <= i || static_cast<int>(m_FaelleB.size()) <= i) NeuerFall();
    // Residuals and trial flows belong to one case; left over from the previous one, they could be
    // picked as its best trial.
    m_Residuen.clear();
    m_Versuche.clear();
  }
  // An index up to m_LetzterFall arrives here with its records and m_Rechenmassenstrom untouched,
  // so a repeated call continues the iteration of that case.
  CRechnen* a = FallA(i);
  CRechnen* b = FallB(i);
  if (!a || !b) throw std::out_of_range("CWaerme: Fallindex");

  // The indices cross over: Gas[0] belongs to the record in list B and Gas[1] to the one in list
  // A, as the calls of BerechneStoffwerte below show.
  m_Zustand.Gas[0].TVerbrennungsluft = q.Verbrennungslufttemperatur(1);
  m_Zustand.Gas[1].TVerbrennungsluft = q.Verbrennungslufttemperatur(2);
  // Several appliances on one air-flue chimney: each takes in the air that
  // reaches its own inlet.
  for (int e = 0; e < 2; ++e)
    if (mehrfach && m_LuftVomSpaltGesetzt[e]) m_Zustand.Gas[e].TVerbrennungsluft = m_LuftVomSpalt[e];

  if (mehrfach) {
    m_Zustand.Abzweig.Durchlauf = static_cast<std::uint32_t>(q.Durchlauf());
    // A skipped appliance marks its newest case.
    CRechnen* neuester = FallA(m_LetzterFall);
    // An idle appliance left out of the walk returns early. Apart from the inlet air temperatures
    // and the branch marks, m_Zustand then still holds what was written to it before.
    if (!m_InBetrieb && (q.VerbindungsstueckZu(*this) || m_Fallmerker)) {
      if (neuester) neuester->WrzInt1 = static_cast<std::int32_t>(m_InBetrieb);
      m_Zustand.Abzweig.MitVerbrennung = m_InBetrieb;
      return &m_Zustand;
    }
    if (m_Uebergehen) {
      if (neuester) neuester->WrzInt1 = static_cast<std::int32_t>(m_InBetrieb);
      m_Zustand.Abzweig.MitVerbrennung = m_InBetrieb;
      m_Zustand.Abzweig.Zustandsmerker = 1;
      return &m_Zustand;
    }
    m_Zustand.Abzweig.Zustandsmerker = 0;
    // With several appliances one walk calculates one record: list B in a walk with Durchlauf set,
    // list A otherwise. BerechneSchritt picks its record by the same mark.
    if (m_Zustand.Abzweig.Durchlauf) {
      BerechneStoffwerte(code, *b, m_Zustand.Gas[0], 1, modus);
      m_Zustand.Abzweig.Ergebnisse = q.Ergebnisse();
    } else {
      BerechneStoffwerte(code, *a, m_Zustand.Gas[1], 0, modus);
    }
  } else {
    // Both calls also write the common fields of m_Zustand, such as mass flow and required
    // pressure. The second call wins, so these fields describe record b, and swapping the calls
    // would change them.
    BerechneStoffwerte(code, *a, m_Zustand.Gas[1], 0, 0);
    BerechneStoffwerte(code, *b, m_Zustand.Gas[0], 1, 0);
  }

  // Loss of the outlet into a larger downstream area.
  if (folge > f && !mehrfach) {
    // Has to follow BerechneStoffwerte, which sets PErforderlich afresh; the outlet loss is added
    // on top of the appliance's own requirement.
    a->BerechneReibungsdruck(m_Laenge.Wert, m_Durchmesser.Wert, m_ZetaUebergang.Wert);
    a->SummeDruckverluste();
    m_Zustand.Druck.PErforderlich += a->DruckSumme.Wert;
  } else {
    // With several appliances the outlet loss is left to BerechneSchritt, so the sum starts from
    // zero here.
    a->DruckReibung.Wert = 0.0;
    a->DruckSumme.Wert = 0.0;
  }

  m_Zustand.Flaeche = f;
  m_Zustand.Luftwert = 0.0;
  if (m_Aufbau) {
    const CGrunddaten& g = m_Aufbau->m_Grunddaten;
    // For multiple occupancy the walk decides on the outside air, and bits 0x80 and 8 of the code
    // play no part.
    if (mehrfach) {
      const bool fall1 = m_Zustand.Abzweig.Durchlauf != 0;
      m_Zustand.RhoLuft = fall1 ? g.m_Luftdichte[1].Wert : g.m_RhoAktuell;
      m_Zustand.TLuft = fall1 ? g.m_Aussentemperatur[1].Wert : g.m_TlAktuell;
    } else if (code & 0x80) {
      m_Zustand.RhoLuft = g.m_Luftdichte[2].Wert;
      m_Zustand.TLuft = g.m_Aussentemperatur[2].Wert;
    } else {
      m_Zustand.RhoLuft = (code & 8) ? g.m_Luftdichte[1].Wert : g.m_RhoAktuell;
      m_Zustand.TLuft = g.m_TlAktuell;
    }
  }
  a->SetzeLastfall(code);
  const CBrennstoffSatz& bs = Brennstoffsatz();
  // Runs after the property calculation on purpose: for an appliance out of operation it replaces
  // the water vapour value written there by 1.1 and clears the fuel coefficients, since no flue
  // gas is produced.
  for (CGaswerte& gas : m_Zustand.Gas) {
    if (m_InBetrieb) {
      gas.FC0 = bs.FC0;
      gas.FC1 = bs.FC1;
      gas.FC2 = bs.FC2;
      gas.FC3 = bs.FC3;
    } else {
      gas.FC0 = gas.FC1 = gas.FC2 = gas.FC3 = 0.0;
      gas.H2O = 1.1;
    }
  }
  m_Zustand.Abzweig.MitVerbrennung = m_InBetrieb;

  // The finished state goes through the appliance's own m_Nebenluft, and the caller receives that
  // object's result instead of &m_Zustand. The profile entry "StroemSicherung" set to 0 turns this
  // off.
  if (MitEigenerNebenluft() && ProfilLeseInt("Wrz", "StroemSicherung", 1) != 0 &&
      m_Aufbau->m_Hosenstueck.Wert == 0)
    return m_Nebenluft->Berechne(&m_Zustand, code, i, modus, f, q.Aufstellraum(), m_Aufbau);
  return &m_Zustand;
}

// Fills one record and the gas entry that goes with it. The code selects flow, temperature, CO2
// and pressure, the properties follow from these, and the common fields of m_Zustand are written
// last. With neither bit 1 nor bit 2 set, temperature and pressure stay 0.
void CWaerme::BerechneStoffwerte(int code, CRechnen& satz, CGaswerte& gas, int durchlauf, int nurLuft) {
  zv::plant::PlantAbfrage& q = zv::plant::Abfrage();
  code = OhneTeillast(code, m_Teillast.Wert != 0);
  const bool mehrfach = q.MehrfachBelegung();
  const CBrennstoffSatz& bs = Brennstoffsatz();
  const int brst = bs.BRSTNR;
  const int r = m_Brennstoff.Wert;
  const bool zuluft = m_Aufbau && m_Aufbau->m_Zuluft.Wert != 0;
  double t = 0.0;

  // CO2 of a working flow that differs from the reference flow.
  auto co2Arbeit = [&](double co2, double mRef) {
    if (!m_InBetrieb) return 0.0;
    // The CO2 content depends on the flow for fuels 1 to 9 or for an m_Geraeteart above 1; in
    // other cases the reference value is kept.
    const bool umrechnen = (r >= 1 && r <= 9) || m_Geraeteart.Wert > 1;
    if (!umrechnen || mRef == 0.0 || co2 == 0.0 || bs.FM1 == 0.0) return co2;
    // v is the working flow over the reference flow. At v = 1 the second term vanishes and co2
    // comes back unchanged. With co2 = 10, v = 2 and a ratio FM2/FM1 of 0.1 for illustration, n =
    // 0.2 + 0.1 = 0.3 and the result is about 3.33: more flow dilutes the gas.
    const double v = m_Rechenmassenstrom.Wert / mRef;
    const double n = v / co2 + (v - 1.0) * bs.FM2 / bs.FM1;
    return n != 0.0 ? 1.0 / n : co2;
  };
  // One step of the multiple-occupancy iteration. It replaces flow, temperature and CO2 of the
  // record by those of the working flow; WrzWert1 to WrzWert3 keep the reference values.
  auto mehrfachSchritt = [&](double mRef, double startwert, int z, double co2Spalte, bool co2Fest) {
    // First walk of a case: the marks are reset and a starting flow chosen. In later walks
    // m_Rechenmassenstrom already holds the flow that the previous balance decided on, and it must
    // not be touched.
    if (m_MassenstromAlt == 0.0) {
      m_Festgelegt = 0;
      m_ZugFehlt = 0;
      m_Schrittmerker = 0.0;
      m_Schrittweite = 1e-7;
      m_Rechenmassenstrom.Wert = m_InBetrieb ? startwert : m_Versuchswert;
    }
    satz.Massenstrom = m_Rechenmassenstrom.Wert;
    // An idle appliance with supply air takes the temperature of the air at its section, because
    // its own curve describes operation with combustion.
    if (!m_InBetrieb && zuluft)
      t = q.TemperaturAmAbschnitt(code, m_LetzterFall, *this);
    else
      t = GetKennlinienWert(z, durchlauf, m_Rechenmassenstrom.Wert, mRef);
    satz.CO2 = !m_InBetrieb ? 0.0 : co2Fest ? co2Spalte : co2Arbeit(co2Spalte, mRef);
  };

  double druck = 0.0;
  // Full load, and also part load when a set value is given, since the set value then defines the
  // load by itself.
  if ((code & 1) || ((code & 2) && m_Einstellwert.Wert)) {
    if (!m_Einstellwert.Wert) {
      // Without a set value the full-load data are copied into the EW fields. The code below,
      // GetFallDruecke and AddiereMassenstroeme can then read the EW flow in either case.
      m_QnEW = m_QnVL;
      m_QfEW = m_QfVL;
      m_EtaEW = m_EtaVL;
      m_VolEW = m_VolVL;
      m_O2EW = m_O2VL;
      m_MassenstromEW = m_MassenstromVL;
      m_CO2EW = m_CO2VL;
      m_TwEW = m_TwVL;
      m_PwEW = m_PwVL;
      m_PwuEW = m_PwuVL;
      // WrzWert1, 2 and 3 keep the reference flow, CO2 and temperature; Massenstrom and CO2 of the
      // record may still be moved by the iteration.
      satz.WrzWert1 = m_MassenstromEW.Wert;
      satz.Massenstrom = m_MassenstromVL.Wert;
      t = m_TwVL.Wert;
      satz.WrzWert3 = m_TwVL.Wert;
      satz.CO2 = satz.WrzWert2 = m_CO2VL.Wert;
    } else {
      EinstellwertInterpolieren();
      satz.WrzWert1 = satz.Massenstrom = m_MassenstromEW.Wert;
      t = satz.WrzWert3 = m_TwEW.Wert;
      satz.CO2 = satz.WrzWert2 = m_CO2EW.Wert;
    }
    if (mehrfach) {
      // Without a set value the iteration starts from m_Versuchswert, which
      // NaechsterIterationswert and BesterVersuch prepare.
      const double start = m_Einstellwert.Wert ? m_MassenstromEW.Wert : m_Versuchswert;
      mehrfachSchritt(m_MassenstromEW.Wert, start, 1, satz.WrzWert2, false);
    }
    // Bit 0x40 asks for a reduced load at 20 percent of full load. It applies to BRSTNR 0 and 10
    // to 13, and a set value overrides it.
    const bool kleinlast = (code & 0x40) && !m_Einstellwert.Wert && (brst == 0 || (brst >= 10 && brst <= 13));
    if (kleinlast) {
      if (Sonderart() == 1) {
        // Here just the flow is reduced; the matching pressure comes from KaminFoerderdruck below.
        satz.Massenstrom = m_MassenstromVL.Wert * 0.2;
      } else {
        m_QnEW.Wert = m_QnVL.Wert * 0.2;
        satz.Massenstrom = m_MassenstromVL.Wert * 0.2;
        // The temperature is scaled too but does not drop below 80: 500 gives 100, while 300 would
        // give 60 and is raised to 80. CO2 stays at its full-load value.
        t = std::max(m_TwVL.Wert * 0.2, 80.0);
        satz.CO2 = m_CO2VL.Wert;
        m_PwEW.Wert = m_PwVL.Wert * 0.2;
        m_PwuEW.Wert = m_PwuVL.Wert * 0.2;
      }
    }
    // The order of the tests matters: the special appliance at reduced load comes before the limit
    // draught of bit 0x80. KaminFoerderdruck needs the flow already reduced above, and m_PwEW may
    // by now hold the 20 percent value.
    if (Sonderart() == 1 && (code & 0x40) && (brst == 0 || (brst >= 10 && brst <= 13)))
      druck = KaminFoerderdruck(satz.Massenstrom);
    else if (code & 0x80)
      druck = GroessterZulaessigerZug(true);
    else
      druck = m_PwEW.Wert;
  } else if ((code & 2) && m_Teillast.Wert && !m_Einstellwert.Wert) {
    // Part load follows the same pattern as full load: reference values into the Wrz fields, and
    // then either these values directly or a step of the iteration.
    satz.WrzWert1 = m_MassenstromTL.Wert;
    satz.WrzWert3 = m_TwTL.Wert;
    satz.WrzWert2 = m_CO2TL.Wert;
    if (!mehrfach) {
      t = m_TwTL.Wert;
      satz.CO2 = m_CO2TL.Wert;
      satz.Massenstrom = m_MassenstromTL.Wert;
    } else {
      const bool fest = (r == 0 || r >= 10) && m_Geraeteart.Wert < 2;
      mehrfachSchritt(m_MassenstromTL.Wert, m_MassenstromTL.Wert, 2, m_CO2TL.Wert, fest);
    }
    if (code & 0x80)
      druck = GroessterZulaessigerZug(false);
    else
      druck = m_PwTL.Wert;
  }
  // BerechneSchritt later replaces this value by the one from the curve at the working flow.
  satz.WrzWert4 = druck;
  m_Zustand.Druck.PErforderlich = druck;
  m_Zustand.Druck.PVerluste = druck;

  // Properties of the case.
  satz.TempEintritt.Wert = satz.TempMittel.Wert = satz.TempAustritt.Wert = t;
  satz.BerechneWasserdampf(r, satz.CO2);
  satz.BerechneTaupunkt();
  satz.BerechneFsTerm(r);
  // Needs the dew point, so it stands after BerechneTaupunkt. With several appliances 0.0 is
  // passed as temperature, so with m_Feucht set any dew point above 0 selects column 2.
  satz.GasModus = KoeffizientenSpalte(m_Aufbau, mehrfach ? 0.0 : t, satz.Get(CStoff::Taupunkt));
  satz.BerechneGaskonstante(r, satz.CO2);
  satz.BerechneDichte(t);
  if (m_Flaeche.Wert > 0.0)
    satz.BerechneGeschwindigkeit(satz.Massenstrom, m_Flaeche.Wert);
  else
    satz.Set(CStoff::W, 0.0);
  if (m_InBetrieb)
    satz.BerechneWaermekapazitaet(t, satz.CO2, bs.FC0, bs.FC1, bs.FC2, bs.FC3);
  else
    satz.BerechneWaermekapazitaet(t, satz.CO2, 0.0, 0.0, 0.0, 0.0);
  if (zuluft) {
    satz.BerechneLuftdichte(gas.TVerbrennungsluft);
    const double rhoL = satz.Get(CStoff::RhoL);
    const double aL = m_LuftFlaeche.Wert;
    // Velocity is air flow over area over density; zero area or density gives 0. A ratio of 0.9, a
    // flow of 0.02, an area of 0.015 and a density of 1.2 give 0.018 / 0.015 / 1.2 = 1.0.
    satz.Set(CStoff::WL, (aL > 0.0 && rhoL > 0.0) ? m_LuftVerhaeltnis.Wert * satz.Massenstrom / aL / rhoL : 0.0);
  }
  // The full-load pressure is renewed after druck has been taken, so the change cannot affect the
  // pressure of this call.
  if (Sonderart() == 1 && m_PwVL.Status != 0) m_PwVL.Wert = KaminFoerderdruck(0.0);

  // Mass flows of the record.
  const double verh = m_LuftVerhaeltnis.Wert;
  m_Zustand.Luftmassenstrom = satz.WrzWert1 * verh;
  // Out of operation the whole flow is air. In operation a flow below the reference needs air in
  // proportion, and a flow above it counts the excess as pure air. With reference 10 and ratio
  // 0.9, a flow of 8 takes 7.2 and a flow of 12 takes 9 + 2 = 11; both rules meet at 9.
  if (nurLuft == 0 || m_InBetrieb) {
    m_Zustand.Massenstrom = satz.Massenstrom;
    m_Zustand.Gas[0].MStrom = m_Zustand.Gas[1].MStrom = satz.Massenstrom;
    if (!m_InBetrieb)
      m_Zustand.Luftmassenstrom = satz.Massenstrom;
    else if (satz.WrzWert1 > satz.Massenstrom)
      m_Zustand.Luftmassenstrom = satz.Massenstrom * verh;
    else
      m_Zustand.Luftmassenstrom = satz.WrzWert1 * verh + (satz.Massenstrom - satz.WrzWert1);
  } else {
    // An idle appliance in a walk with nurLuft set contributes no flow, and its record is cleared
    // as well so that the two agree.
    m_Zustand.Massenstrom = 0.0;
    m_Zustand.Gas[0].MStrom = m_Zustand.Gas[1].MStrom = 0.0;
    m_Zustand.Luftmassenstrom = 0.0;
    satz.Massenstrom = 0.0;
  }

  gas.CO2 = satz.CO2;
  gas.t = t;
  gas.R = satz.Get(CStoff::R);
  gas.H2O = satz.Get(CStoff::H2O);
  gas.cp = satz.Get(CStoff::Cp);
  m_Zustand.Druck.TAustritt = t;
  m_Zustand.Koeffizientenspalte = static_cast<std::uint32_t>(satz.GasModus);
  // A negative fuel number is raised to 0 first; converted to unsigned it would become a huge row
  // index.
  m_Zustand.Brennstoffzeile = static_cast<std::uint32_t>(std::max(0, r));
  m_Zustand.Druck.FsTerm = satz.Get(CStoff::TaupunktZuschlag);
  m_Zustand.GueltigA = m_Zustand.GueltigB = 1;
  m_Zustand.Marke = 0;
  // GetFallBetrieb and NaechsterAktiverFall read this mark to tell whether the case was calculated
  // in operation.
  satz.WrzInt1 = static_cast<std::int32_t>(m_InBetrieb);
}

// Closes the pressure balance against the flow. It compares the available pressure in ein with
// losses, downstream requirement, air supply and the appliance's own pressure. If they differ, a
// new flow is set or offered to the run and Erfuellt is cleared; it is never set here, a positive
// mark comes in with ein.
CAbgasZustand* CWaerme::BerechneSchritt(CAbgasZustand* ein, int code, int i, int final) {
  zv::plant::PlantAbfrage& q = zv::plant::Abfrage();
  static ProfilMerker pwuMerker;
  const bool pwuModus = ProfilLeseInt("WRZ", "PwuModus", 0, pwuMerker) != 0;
  bool annehmen = true;
  code = OhneTeillast(code, m_Teillast.Wert != 0);
  // z selects the curve; the reduced load of bit 0x40 uses that of full load.
  const int z = (code & 0x40) ? 1 : code;

  CRechnen* satz = (ein && ein->Abzweig.Durchlauf) ? FallB(i) : FallA(i);
  if (!satz || !ein) throw std::out_of_range("CWaerme: Fallindex");
  // A step count of 0 marks a fresh case, also after LoescheFallWert, so trials of an earlier
  // iteration are discarded.
  if (satz->WrzInt2 == 0) {
    m_Residuen.clear();
    m_Versuche.clear();
  }
  satz->WrzInt2 += 1;
  // The failure mark is cleared in every step, so after the iteration it tells about the last one.
  satz->WrzInt3 = 0;
  m_Zustand = *ein;

  if (!m_InBetrieb && q.VerbindungsstueckZu(*this)) return &m_Zustand;

  double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, mRef = 1.0;
  GetBetriebswerte(z, b0, b1, b2, b3, b4, mRef);
  // The curve is evaluated at the working flow; a missing reference flow gives ratio 0 instead of
  // a division by zero.
  const double rv = mRef != 0.0 ? m_Rechenmassenstrom.Wert / mRef : 0.0;
  const double pwKurve = Poly(b0, b1, b2, b3, b4, rv);
  double pw = pwKurve;
  satz->WrzWert4 = pw;
  const double nenn = FoerderdruckKurve(z, 1, 0.0);
  satz->WrzWert5 = nenn;
  // An appliance with negative rated pressure asks for no draught, unless the profile setting
  // PwuModus is on. pwKurve keeps the curve value because the balance of positive pressure below
  // goes back to it.
  if (!pwuModus && m_InBetrieb && nenn < 0.0) pw = 0.0;

  // The pressure for the air supply comes from the installation room, or from the state in ein
  // when the plant has its own supply air.
  double luft = m_Aufstellraum ? m_Aufstellraum->FoerderdruckFall() : 0.0;
  if (m_Aufbau && m_Aufbau->m_Zuluft.Wert) luft = ein->Druck.PLuft;
  satz->DruckBedarfLuft = luft;

  if (m_Saugzug) {
    const int brst = Brennstoffsatz().BRSTNR;
    const bool ohne = brst == 0 || brst == 2 || brst == 4 || (brst >= 6 && brst <= 10 && m_Geraeteart.Wert == 1);
    if (!ohne) {
      // The induced-draught appliance needs 20 Pa more, except for the fuels excluded above.
      pw += 20.0;
      satz->WrzWert4 = pw;
    }
    // m_Festgelegt makes the balance below count as met, so the flow of this appliance is no
    // longer iterated.
    m_Festgelegt = 1;
  }

  // At a junction the loss of this appliance's branch is added as zeta times dynamic pressure:
  // zeta 0.5, density 1.0 and velocity 4 give 0.5 * 1.0 * 0.5 * 16 = 4 Pa. CZeta::Hilfe() is a
  // shared work object whose entry 0 is overwritten here.
  if (ein->Abzweig.Durchgang == 2) {
    satz->ZetaVereinigung1.Wert = 0.0;
    satz->DruckVereinigung1.Wert = 0.0;
    const CAbgasZustandTeil& t = ein->Abzweig;
    double zeta = 0.0;
    CZeta& temp = CZeta::Hilfe();
    if (t.Formstueck.Art == CZeta::Abzweig) {
      zeta = temp.BerechneAbzweigZeta(0, t.FlaecheZweig, t.FlaecheEigen, satz->Massenstrom, t.MassenstromEigen,
                                      t.Winkel);
    } else {
      temp.Eintrag[0] = t.Formstueck;
      temp.ZetaEinesEintrags(0);
      zeta = temp.Eintrag[0].Zeta.Wert;
    }
    satz->ZetaVereinigung1.Wert = zeta;
    satz->DruckVereinigung1.Wert = zeta * t.RhoZweig * 0.5 * t.WZweig * t.WZweig;
  }
  if (m_Flaeche.Wert < m_Folgeflaeche.Wert) {
    satz->BerechneReibungsdruck(m_Laenge.Wert, m_Durchmesser.Wert, m_ZetaUebergang.Wert);
    satz->BerechneGeschwindigkeitsdruck(ein->Abzweig.RhoZweig, ein->Abzweig.WZweig);
  }
  // Must follow the junction and friction terms, because the balance reads their sum from
  // DruckSumme.
  satz->SummeDruckverluste();

  const double verf = ein->Druck.PVerfuegbar;
  // s is everything except the appliance's own pressure, rest what remains for the appliance, and
  // residuum the surplus. With 20 available, s = 6 and pw = 10: p = 16, rest = 14, residuum = 4. A
  // negative residuum means too little draught.
  double s = satz->DruckSumme.Wert + ein->Druck.PErforderlich + luft;
  double p = pw + s;
  double rest = verf - s;
  double residuum = verf - p;
  // Repeats the balance with another appliance pressure and keeps Druck1 in step, since the trial
  // list below is fed from it.
  auto bilanz = [&](double druck) {
    s = satz->DruckSumme.Wert + ein->Druck.PErforderlich + luft;
    p = druck + s;
    rest = verf - s;
    residuum = verf - p;
    satz->Druck1 = p;
  };
  m_Zustand.Druck.PErforderlich = p;
  m_Zustand.Druck.PLuft = luft;
  satz->Druck1 = p;
  satz->Druck2 = verf;

  // An appliance at positive pressure that takes whatever the chimney
  // leaves at its outlet has no balance of its flow to close.
  bool ohneBilanz = false;
  if (m_InBetrieb && m_PwuStattPw) {
    if (m_Aufbau && m_Aufbau->m_Ueberstroem.Wert) {
      // If the counter-pressure is more than the rated pressure can overcome, the flow has to
      // follow the curve. Otherwise the flow is accepted and the record notes the pressure that is
      // actually used.
      if (-(ein->Druck.PLuftLauf + ein->Druck.PErforderlich) - nenn < 0.0 || pwuModus) {
        bilanz(pwKurve);
      } else {
        residuum = 0.0;
        ohneBilanz = true;
        satz->WrzWert4 = verf - (luft + ein->Druck.PErforderlich);
        satz->Druck1 = satz->Druck2;
        luft -= ein->Druck.PLuftLauf;
        satz->DruckBedarfLuft = luft;
      }
    } else if (residuum - nenn >= 0.0 && !pwuModus) {
      // The surplus covers the rated pressure, so the appliance takes what is left. With nenn =
      // -50, available -30, s = 10 and pw = 0, residuum is -40; -40 + 50 is not negative, and
      // Druck1 becomes -40 + 10 = -30, equal to the available pressure.
      satz->WrzWert4 = residuum;
      satz->Druck1 = residuum + p;
      residuum = 0.0;
      ohneBilanz = true;
    } else if (residuum - nenn < 0.0) {
      // The rated positive pressure does not suffice: the balance goes on along the curve, and a
      // final call will set the flow to 0.
      annehmen = false;
      bilanz(pwKurve);
    }
    m_Zustand.Druck.PErforderlich = p;
  }

  if (q.SpurAktiv()) q.Spur(zv::text::format("%d, %d, %.2f\r\n", Belegung, satz->WrzInt2, residuum));
  // The two lists are filled in pairs; BesterVersuch finds an index in the first and uses it in
  // the second.
  m_Residuen.push_back(verf - satz->Druck1);
  m_Versuche.push_back(satz->Massenstrom);

  // The balance is met within kBilanzToleranz: where the draught barely
  // answers the flow (a stove alone on its chimney) 0.1 Pa still left the
  // flow a per cent off the balanced flow.
  const bool konvergiert = BilanzErfuellt(residuum) || m_Festgelegt;
  if (!konvergiert && !final && !m_Fallmerker) {
    // Out of operation, at its smallest flow and still short of draught:
    // less flow cannot help, so the appliance is held there and its
    // iteration ends; the run reports the state as failed.
    // Never at the case's first balance (m_MassenstromAlt is still 0 from
    // the start): the others' flows are then those the case started from,
    // and an appliance that starts at its smallest flow (held in the state
    // before, or behind a closing device) would be held before they moved.
    if (!m_InBetrieb && residuum < 0.0 && satz->Massenstrom <= kKleinsterStrom && m_MassenstromAlt != 0.0) {
      m_ZugFehlt = 1;
      m_ZugFehltVerfuegbar = verf;
      m_ZugFehltBedarf = satz->Druck1;
      // From the next step on the balance counts as met for this appliance. Erfuellt is not
      // cleared on this path, so it does not ask for another walk by itself.
      m_Festgelegt = 1;
      satz->WrzInt3 = 1;
      m_MassenstromAlt = satz->Massenstrom;
      m_Rechenmassenstrom.Wert = satz->Massenstrom;
      m_DruckAlt = verf;
      m_SummeAlt = p;
      m_Schrittmerker = 0.0;
      return &m_Zustand;
    }
    const Bilanz bilanz{satz, residuum, rest, verf, p, z};
    // The run moves the operating points of all appliances together: this
    // walk only evaluates the balance, and the run decides on the step.
    if (m_SchrittVonAussen) {
      // The balance waits here, with a pointer to the case record, until NimmSchritt,
      // NimmEigenenSchritt or BehalteSchritt takes it up. This has to happen before the case is
      // removed.
      m_Bilanz = bilanz;
      m_Zustand.Erfuellt = 0;
      return &m_Zustand;
    }
    EigenerSchritt(bilanz);
    return &m_Zustand;
  }
  // The run that moves all appliances together asks every balance, also
  // one already met: its step may move this flow with the others.
  if (m_SchrittVonAussen && !final && !m_Fallmerker && !m_Festgelegt && !ohneBilanz)
    m_Bilanz = {satz, residuum, rest, verf, p, z};

  // A held appliance keeps the mark of a balance not found in every step;
  // the draughts it reports are those of the last one.
  if (m_ZugFehlt && !m_InBetrieb) {
    satz->WrzInt3 = 1;
    m_ZugFehltVerfuegbar = verf;
    m_ZugFehltBedarf = satz->Druck1;
  }
  if (final && Runden(verf - satz->Druck1, 100.0) < 0.0) annehmen = false;
  // The accepted point becomes the secant's previous one, and a zero m_Schrittmerker lets a later
  // own step begin with a small trial displacement again.
  m_MassenstromAlt = satz->Massenstrom;
  m_DruckAlt = verf;
  m_SummeAlt = p;
  m_Schrittmerker = 0.0;
  // In the final call a flow the draught cannot carry is reported as 0.
  if (final && !annehmen) satz->Massenstrom = 0.0;
  return &m_Zustand;
}

bool CWaerme::BilanzErfuellt(double residuum) { return std::fabs(Runden(residuum, 100.0)) <= kBilanzToleranz; }

// The bookkeeping of a step that moves the flow: the next walk starts from
// the record's new flow, the secant from the point just evaluated.
void CWaerme::Buche(CRechnen& satz, double verf, double p) {
  m_Zustand.Erfuellt = 0;
  // m_Rechenmassenstrom still holds the flow just evaluated. If it were overwritten first, both
  // secant points would share one flow.
  m_MassenstromAlt = m_Rechenmassenstrom.Wert;
  m_Rechenmassenstrom.Wert = satz.Massenstrom;
  m_DruckAlt = verf;
  m_SummeAlt = p;
}

// Secant method on the surplus as a function of the flow. The first call has just one point and
// therefore shifts the flow slightly to get a second; later calls draw the line through the last
// two.
void CWaerme::EigenerSchritt(const Bilanz& b) {
  CRechnen& satz = *b.satz;
  if (m_Schrittmerker == 0.0) {
    double m = satz.Massenstrom + m_Schrittweite;
    if (m < 0.0) m = satz.Massenstrom - m_Schrittweite;
    satz.Massenstrom = m;
    m_Schrittmerker = 1.0;
    Buche(satz, b.verf, b.p);
    return;
  }
  const int n = zv::plant::Abfrage().AnzahlWaermeerzeuger();
  // The correction is divided by the number of appliances, as each of them moves its flow in the
  // same walk. With its own kind of curve an appliance takes the full step; with overflow and
  // m_Modusmerker one appliance is left out of the count.
  double teiler = n;
  if (m_Kennlinie.m_Art != 0)
    teiler = 1.0;
  else if (m_Aufbau && m_Aufbau->m_Ueberstroem.Wert && m_Modusmerker)
    teiler = n - 1;
  // A single appliance with one left out would give a divisor of 0.
  if (teiler == 0.0) teiler = 1.0;
  const double mjetzt = satz.Massenstrom;
  const double dm = mjetzt - m_MassenstromAlt;
  double kandidat = 0.0;
  const double fAlt = m_DruckAlt - m_SummeAlt, fNeu = b.verf - b.p;
  // Equal flows or equal surpluses define no slope, so the flow is displaced once more instead.
  if (dm == 0.0 || fNeu == fAlt) {
    kandidat = mjetzt + m_Schrittweite;
    if (kandidat < 0.0) kandidat = mjetzt - m_Schrittweite;
  } else {
    // The step starts from the older point. Flow 10 with surplus 4 and flow 12 with surplus 2 give
    // slope -1: a divisor of 1 leads to 14, where the line reaches zero, and a divisor of 2 to 12.
    kandidat = m_MassenstromAlt - fAlt / ((fNeu - fAlt) / dm) / teiler;
  }
  NimmKandidat(b, kandidat);
}

// A candidate flow for the next walk, from the appliance's own secant or
// from the run's step of all appliances together: a candidate outside the
// plausible range [|candidate - reference| / 10, 10 x reference] (in
// operation; out of operation from 0) gives way to the flow the curve
// gives for the draught left, or to the best trial.
void CWaerme::NimmKandidat(const Bilanz& b, double kandidat) {
  CRechnen& satz = *b.satz;
  // Short of draught and asking for a flow below the smallest one: the
  // next step tries the smallest flow.
  if (!m_InBetrieb && b.residuum < 0.0 && kandidat < kKleinsterStrom) {
    satz.Massenstrom = kKleinsterStrom;
    Buche(satz, b.verf, b.p);
    return;
  }
  const double mRefZ = GetAbgasmassenstrom(b.z);
  // In operation this bounds the flow from below at about 0.91 of the reference. With reference
  // 10, a candidate of 0.5 has the bound 0.95 and is refused, while 1 has 0.9 and passes.
  const double d = m_InBetrieb ? std::fabs(kandidat - mRefZ) / 10.0 : 0.0;
  double wert = kandidat;
  const bool ok = kandidat >= 0.0 && kandidat >= d && kandidat <= 10.0 * mRefZ;
  if (!ok) {
    if (!m_InBetrieb) {
      double m = kandidat;
      const bool gefunden = MassenstromZuFoerderdruck(b.z, b.rest, m);
      // Without an exact solution the flow found is still taken when no more than 5 Pa are left
      // over; m can then be the unchanged candidate, hence the test for a negative flow.
      if ((gefunden || std::fabs(b.rest) <= 5.0) && m >= 0.0) {
        wert = m;
      } else {
        // Nothing usable was found: return to the trial with the smallest residual, or to 2e-9
        // without trials, and mark the step as failed. m_Schrittmerker is cleared so that the
        // secant starts anew from there.
        const int k = BesterVersuch(0);
        satz.Massenstrom = k >= 0 ? m_Versuche[static_cast<std::size_t>(k)] : 2e-9;
        m_Schrittweite = 1e-7;
        satz.WrzInt3 = 1;
        Buche(satz, b.verf, b.p);
        m_Schrittmerker = 0.0;
        return;
      }
    } else {
      double m = satz.Massenstrom;
      if (!MassenstromZuFoerderdruck(b.z, b.rest, m)) {
        // If the curve gives no flow for the remaining draught, the flow is raised by 10 percent;
        // beyond 100 times the reference it falls back to 1.1 times the reference.
        m = satz.Massenstrom * 1.1;
        if (m > 100.0 * mRefZ) m = 1.1 * mRefZ;
      }
      wert = m;
    }
  }
  // With induced draught the flow is not allowed below the reference; it is held there and its
  // iteration ends.
  if (m_Saugzug && m_InBetrieb && wert < mRefZ) {
    wert = mRefZ;
    m_Festgelegt = 1;
  }
  satz.Massenstrom = wert;
  Buche(satz, b.verf, b.p);
}

void CWaerme::NimmSchritt(double kandidat) {
  if (!m_Bilanz.satz) return;
  const Bilanz b = m_Bilanz;
  // Cleared before use, so each evaluated balance yields at most one step and a second call has no
  // effect.
  m_Bilanz = Bilanz();
  // The point just evaluated is the secant's previous point should the
  // appliance take its own step later.
  m_Schrittmerker = 1.0;
  NimmKandidat(b, kandidat);
}

void CWaerme::NimmEigenenSchritt() {
  if (!m_Bilanz.satz) return;
  const Bilanz b = m_Bilanz;
  m_Bilanz = Bilanz();
  EigenerSchritt(b);
}

// The run leaves this flow as it is: the same bookkeeping as for a met balance, without clearing
// Erfuellt.
void CWaerme::BehalteSchritt() {
  if (!m_Bilanz.satz) return;
  m_MassenstromAlt = m_Bilanz.satz->Massenstrom;
  m_Rechenmassenstrom.Wert = m_Bilanz.satz->Massenstrom;
  m_DruckAlt = m_Bilanz.verf;
  m_SummeAlt = m_Bilanz.p;
  m_Schrittmerker = 0.0;
  m_Bilanz = Bilanz();
}

double CWaerme::KennlinienSteigung() const {
  if (!m_Bilanz.satz) return 0.0;
  double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, mRef = 1.0;
  GetBetriebswerte(m_Bilanz.z, b0, b1, b2, b3, b4, mRef);
  if (mRef == 0.0) return 0.0;
  const double r = m_Bilanz.satz->Massenstrom / mRef;
  // Derivative of the curve with respect to the flow, hence the division by mRef as inner
  // derivative. With b2 = 10 alone, mRef = 2 and a flow of 2: r = 1 and the slope is 20 / 2 = 10.
  return (b1 + 2.0 * b2 * r + 3.0 * b3 * r * r + 4.0 * b4 * r * r * r) / mRef;
}

double CWaerme::ZugAnteil(int fall, int fallcode, double d) {
  const bool teillast = (fallcode & 2) != 0 && (fallcode & 1) == 0 && m_Teillast.Wert != 0;
  const double p = teillast ? m_PwTL.Wert : m_Einstellwert.Wert ? m_PwEW.Wert : m_PwVL.Wert;
  // For a positive requirement p the share is d limited to 0 and p, and Druck3 keeps what is
  // missing. With p = 12: d = 15 gives 12 and 0 missing, d = 5 gives 5 and 7, d = -3 gives 0 and
  // 12.
  const double anteil = d >= p ? p : d >= 0.0 ? d : 0.0;
  if (fall >= 0 && fall < static_cast<int>(m_FaelleA.size()) && m_FaelleA[fall]) m_FaelleA[fall]->Druck3 = p - anteil;
  return anteil;
}

// With nenn set the result is the rated pressure, taken from the data under m_PwuStattPw and
// otherwise from the curve at r = 1. Without it, an m of 0 or less stands for the current working
// flow.
double CWaerme::FoerderdruckKurve(int z, int nenn, double m) const {
  if (nenn && m_PwuStattPw) {
    if (z == 1) return m_Einstellwert.Wert ? m_PwEW.Wert : m_PwVL.Wert;
    if (z == 2) return m_PwTL.Wert;
  }
  double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, mRef = 1.0;
  GetBetriebswerte(z, b0, b1, b2, b3, b4, mRef);
  double r = 1.0;
  if (!nenn) {
    if (m <= 0.0) m = m_Rechenmassenstrom.Wert;
    r = mRef != 0.0 ? m / mRef : 0.0;
  }
  return Poly(b0, b1, b2, b3, b4, r);
}

// Inverse of the curve. m is both the starting value and the result. The early exits leave it
// unchanged, but a failed search overwrites it, so callers must look at the return value.
bool CWaerme::MassenstromZuFoerderdruck(int z, double p, double& m) const {
  double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, mRef = 0.0;
  GetBetriebswerte(z, b0, b1, b2, b3, b4, mRef);
  if (b0 == 0 && b1 == 0 && b2 == 0 && b3 == 0 && b4 == 0) return false;
  if (mRef == 0.0) return false;
  if (b0 == 0 && b1 == 0 && b3 == 0 && b4 == 0 && b2 != 0 && p > 0.0) {
    // A purely quadratic curve is solved directly: p = 5, b2 = 20 and mRef = 10 give sqrt(0.25) *
    // 10 = 5.
    m = std::sqrt(p / b2) * mRef;
    return true;
  }
  auto fx = [&](double x) { return Poly(b0, b1, b2, b3, b4, x / mRef) - p; };
  // Otherwise a secant search from m and m + 0.1, ended by a deviation below 0.01 Pa, a level
  // secant or the step limit.
  double m0 = m, m1 = m + 0.1;
  double f0 = fx(m0), f1 = fx(m1);
  int schritte = 0;
  while (std::fabs(f1) >= 0.01 && schritte < 101) {
    if (f1 == f0) break;
    const double m2 = m0 - f0 * (m1 - m0) / (f1 - f0);
    m0 = m1;
    f0 = f1;
    m1 = m2;
    f1 = fx(m1);
    ++schritte;
  }
  m = m1;
  // The secant can also end on a negative or infinite flow, which is no solution.
  return std::fabs(f1) < 0.01 && schritte <= 100 && m > 0.0 && std::isfinite(m);
}

void CWaerme::NaechsterIterationswert(int code, int i) {
  CRechnen* satz = FallA(i);
  // Falls back to list B when the record in list A has no reference flow.
  if (satz && satz->WrzWert1 == 0.0) satz = FallB(i);
  if (!satz) return;
  code = OhneTeillast(code, m_Teillast.Wert != 0);
  const double verf = satz->Druck2, erf = satz->Druck1;
  // Within 2 Pa the present trial value is good enough and stays.
  if (std::fabs(verf - erf) < 2.0) return;
  double m0 = satz->Massenstrom;
  if (m0 <= 0.0) m0 = m_Versuchswert;
  if (m0 <= 0.0) return;
  double m = m0;
  // Druck1 less the appliance's own pressure is the sum of the other losses. With 20 available, 16
  // required and 10 of that its own, 20 - 6 = 14 remains as the pressure whose flow is sought.
  if (MassenstromZuFoerderdruck(code, verf - (erf - satz->WrzWert4), m))
    m_Versuchswert = m;
  else
    m_Versuchswert = m_InBetrieb ? m0 * 0.5 : 1e-9;
}

// Pure query: index of the smallest residual, the first among equals, and -1 for an empty list.
// Unlike BesterVersuch it leaves m_Versuchswert alone.
int CWaerme::IndexKleinsterVersuch() const {
  int k = -1;
  double best = 99999999.0;
  for (std::size_t j = 0; j < m_Residuen.size(); ++j)
    if (std::fabs(m_Residuen[j]) < best) {
      best = std::fabs(m_Residuen[j]);
      k = static_cast<int>(j);
    }
  return k;
}

// Also stores the best trial flow in m_Versuchswert, where the next iteration starts. With leeren
// set the lists are empty afterwards, so the returned index no longer leads to an entry.
int CWaerme::BesterVersuch(int leeren) {
  if (m_Residuen.empty()) return -1;
  int k = 0;
  for (std::size_t j = 1; j < m_Residuen.size(); ++j)
    if (std::fabs(m_Residuen[j]) < std::fabs(m_Residuen[k])) k = static_cast<int>(j);
  if (k < static_cast<int>(m_Versuche.size())) m_Versuchswert = m_Versuche[k];
  if (leeren) {
    m_Residuen.clear();
    m_Versuche.clear();
  }
  return k;
}

// Lets the iteration of an existing case start again: the zero step count makes BerechneSchritt
// empty the trial lists, and the zero m_MassenstromAlt makes BerechneStoffwerte choose a new
// starting flow.
void CWaerme::LoescheFallWert(int i) {
  if (i > m_LetzterFall) return;
  if (CRechnen* a = FallA(i)) a->WrzInt2 = 0;
  if (CRechnen* b = FallB(i)) b->WrzInt2 = 0;
  m_Schrittmerker = 0.0;
  m_MassenstromAlt = 0.0;
}

void CWaerme::SetzeFallMarke(int marke, int i) {
  if (i > m_LetzterFall) return;
  if (CRechnen* a = FallA(i)) a->WrzInt3 = marke;
  if (CRechnen* b = FallB(i)) b->WrzInt3 = marke;
}

void CWaerme::SetzeMassenstrom(int i, double m) {
  if (i < 0 || i >= static_cast<int>(m_FaelleA.size())) return;
  m_FaelleA[i]->Massenstrom = m;
  if (CRechnen* b = FallB(i)) b->Massenstrom = m;
}

void CWaerme::SammleErzeugerWert(double& wert, int& nummer, int) {
  if (!m_Aufstellraum) return;
  wert = m_Aufstellraum->FoerderdruckFall();
  nummer = m_Aufstellraum->RaumNummer();
}

void CWaerme::UebergebeKettenwerte(int& art, double& zeta, double& winkel) {
  // The arguments serve both ways: the neighbour's values become this outlet, then the own inlet
  // values go back for the next link of the chain. They must be read before they are overwritten.
  m_Uebergang.AustrittArt.Wert = art;
  m_Uebergang.AustrittZeta.Wert = zeta;
  m_Uebergang.AustrittWinkel.Wert = winkel;
  art = m_Uebergang.EintrittArt.Wert;
  zeta = m_Uebergang.EintrittZeta.Wert;
  winkel = m_Uebergang.EintrittWinkel.Wert;
}

void CWaerme::GetFallKennwerte(double& m, double& a, double& aLuft, double& mLuft, int durchlauf) {
  const CRechnen* satz = durchlauf ? FallB(m_LetzterFall) : FallA(m_LetzterFall);
  m = satz ? satz->Massenstrom : 0.0;
  a = m_Flaeche.Wert;
  // Brings the air area up to date before it is read below.
  BerechneLuftFlaeche();
  if (m_Luftanschluss.Wert == 0) {
    aLuft = 0.0;
    mLuft = 0.0;
  } else {
    aLuft = m_LuftFlaeche.Wert;
    mLuft = m_LuftVerhaeltnis.Wert * m;
  }
}

// After the only case is removed m_LetzterFall is -1; the next BerechneModul with index 0 then
// creates a fresh pair. The own m_Nebenluft follows so that its cases stay aligned.
void CWaerme::VerwerfeLetztenFall() {
  if (m_LetzterFall >= 0) {
    if (m_LetzterFall < static_cast<int>(m_FaelleA.size())) m_FaelleA.erase(m_FaelleA.begin() + m_LetzterFall);
    if (m_LetzterFall < static_cast<int>(m_FaelleB.size())) m_FaelleB.erase(m_FaelleB.begin() + m_LetzterFall);
    m_LetzterFall -= 1;
  }
  if (MitEigenerNebenluft()) m_Nebenluft->VerwerfeLetztenFall();
}

void CWaerme::UebernehmeAlsFall(int n) {
  // Keeping the newest case as itself changes nothing: moving it onto its
  // own slot and then dropping the last slot would lose it.
  if (n >= 0 && n < m_LetzterFall) {
    // The newest case replaces case n and its old slot goes. With cases 0 to 3 and n = 1, case 3
    // moves to 1 and m_LetzterFall becomes 2.
    for (auto* liste : {&m_FaelleA, &m_FaelleB}) {
      if (m_LetzterFall >= static_cast<int>(liste->size())) continue;
      (*liste)[n] = std::move((*liste)[m_LetzterFall]);
      liste->erase(liste->begin() + m_LetzterFall);
    }
    m_LetzterFall -= 1;
  }
  if (MitEigenerNebenluft()) m_Nebenluft->UebernehmeAlsFall(n);
}

// False means there is no such record. An unknown groesse still returns true, with v = 0.
bool CWaerme::GetFallWert(int durchlauf, int i, int groesse, double& v) const {
  v = 0.0;
  if (i < 0 || i >= static_cast<int>(m_FaelleB.size())) return false;
  const CRechnen* s = durchlauf ? FallB(i) : FallA(i);
  if (!s) return false;
  switch (groesse) {
    case 1: v = s->TempAustritt.Wert; break;
    case 2: v = s->Get(CStoff::W2); break;
    case 3: v = s->Get(CStoff::Rho2); break;
    case 4: v = s->Massenstrom; break;
    case 5: v = s->Get(CStoff::R); break;
    case 6: v = s->Get(CStoff::W); break;
    case 7: v = s->Get(CStoff::Rho); break;
    case 8: v = s->DruckRuhe.Wert - s->DruckSumme.Wert; break;
    case 9: v = s->Get(CStoff::Cp); break;
    default: break;
  }
  return true;
}

bool CWaerme::GetFallBetrieb(int i, double& druck, bool& inBetrieb) const {
  druck = 0.0;
  inBetrieb = false;
  const CRechnen* s = FallA(i);
  if (!s) return false;
  druck = s->DruckRuhe.Wert - s->DruckSumme.Wert;
  inBetrieb = s->WrzInt1 != 0;
  return true;
}

// Takes the first record sharing a code bit with the request; bit 0x80 does not count as a match.
double CWaerme::GetSchnappschussWert(int code) const {
  // No matching record: 0.0 (the search does not run past the list).
  for (const auto& s : m_FaelleA)
    if (s->Fallcode & code & ~0x80) return s->WrzWert4;
  return 0.0;
}

double CWaerme::GroessterZulaessigerZug(bool voll) const {
  const double p = voll ? m_UnterdruckMaxVL.Wert : m_UnterdruckMaxTL.Wert;
  // For appliances given by positive pressure the limit changes sign, matching the sign of their
  // pressures in the balance.
  return m_PwuStattPw ? -p : p;
}

bool CWaerme::HatGroesstenZulaessigenZug(bool voll) const {
  // A limit of 0 counts as not given, even with the limit switched on.
  return m_UnterdruckGrenze.Wert != 0 && (voll ? m_UnterdruckMaxVL.Wert : m_UnterdruckMaxTL.Wert) != 0.0;
}

void CWaerme::GetFallDruecke(int i, int code, std::int16_t& belegung, std::int16_t& position, double& p1,
                             double& p2, double& mRef, double& m, double& x, std::int32_t& nichtKonvergiert,
                             int maxIter) const {
  belegung = position = 0;
  p1 = p2 = mRef = m = x = 0.0;
  nichtKonvergiert = 0;
  const int c = OhneTeillast(code & ~0x80, m_Teillast.Wert != 0);
  const CRechnen* s = FallA(i);
  if (!s) return;
  belegung = static_cast<std::int16_t>(Belegung - 1);
  position = static_cast<std::int16_t>(Position - 1);
  // Plants with positive pressure report their pressures with the sign reversed.
  const double vz = (m_Aufbau && m_Aufbau->m_Ueberdruck.Wert) ? -1.0 : 1.0;
  const bool voll = (c & 1) != 0;
  // Bit 0x80 asks for the comparison with the largest permitted draught; otherwise available and
  // required pressure of the last balance are returned.
  if (code & 0x80) {
    p1 = s->WrzWert4;
    p2 = (voll ? m_UnterdruckMaxVL.Wert : m_UnterdruckMaxTL.Wert) * vz;
  } else {
    p1 = s->Druck2 * vz;
    p2 = s->Druck1 * vz;
  }
  x = s->DruckBedarfLuft;
  mRef = voll ? m_MassenstromEW.Wert : m_MassenstromTL.Wert;
  m = s->Massenstrom;
  // Gives 1 for a case that stayed below maxIter steps and carries no failure mark, and 0
  // otherwise.
  nichtKonvergiert = (s->WrzInt2 < maxIter && s->WrzInt3 == 0) ? 1 : 0;
  if (zv::plant::Abfrage().OhneSauger()) p1 = p2;
}

// Searches from i for a case in operation and moves i to it. 0 means the load does not exist for
// this appliance or there is no record at i. If no case is in operation the result is 1, with i
// and the pressures unchanged.
int CWaerme::NaechsterAktiverFall(int& i, int code, std::int16_t& belegung, std::int16_t& position, double& p1,
                                  double& p2, double& mRef, double& m, double& x, std::int32_t& nichtKonvergiert,
                                  int maxIter) const {
  nichtKonvergiert = 1;
  if ((code & 2) && (!m_Teillast.Wert || m_Einstellwert.Wert)) return 0;
  if (!FallA(i)) return 0;
  for (int j = i; j < static_cast<int>(m_FaelleA.size()); ++j)
    if (m_FaelleA[j]->WrzInt1) {
      GetFallDruecke(j, code, belegung, position, p1, p2, mRef, m, x, nichtKonvergiert, maxIter);
      i = j;
      return 1;
    }
  return 1;
}

void CWaerme::AddiereMassenstroeme(int i, double, double& summeEW, double& summeM) const {
  const CRechnen* a = FallA(i);
  if (!a) return;
  // A case whose flow stands in list B has none in list A, so B is the fallback. The reference
  // flow is added in either case.
  double m = a->Massenstrom;
  if (m <= 0.0)
    if (const CRechnen* b = FallB(i)) m = b->Massenstrom;
  summeM += m;
  summeEW += m_MassenstromEW.Wert;
}

// Returns the part of the positive pressure that p uses up and stores the unused part in WrzWert4.
// With pwu = 50: p = 60 gives 50 and 0, p = 30 gives 30 and 20, p = -5 gives 0 and 50. Bit 1 takes
// precedence over bit 2.
double CWaerme::UeberdruckAusgleich(int i, int bits, double p) {
  double pwu = 0.0;
  if (bits & 1)
    pwu = m_PwuEW.Wert;
  else if (bits & 2)
    pwu = m_PwuTL.Wert;
  else
    return 0.0;
  CRechnen* s = FallA(i);
  const double d = p - pwu;
  if (d >= 0.0) {
    if (s) s->WrzWert4 = 0.0;
    return pwu;
  }
  if (pwu > 0.0 && d >= -pwu) {
    if (s) s->WrzWert4 = -d;
    return d + pwu;
  }
  if (s) s->WrzWert4 = pwu;
  return 0.0;
}
