#include "calc/plant/parts/abzweige.h"

#include "calc/plant/parts/teile_umfeld.h"
#include "calc/plant/umfeld.h"

namespace {
constexpr int kMaxIterationen = 250;

CGaswerte& Element(CAbgasZustand& z, const CAbgasZustand& waehler) {
  return z.Gas[waehler.Abzweig.Durchlauf != 0 ? 0 : 1];
}
}  // namespace

CAbzweige::CAbzweige() = default;
CAbzweige::~CAbzweige() = default;

const ModulKlasse* CAbzweige::GetRuntimeClass() const { return &modulklasse::CAbzweige; }

bool CAbzweige::IstAbzweigVerb() const { return Zulauf != nullptr && Zulauf->IsKindOf(modulklasse::CVerb); }

double CAbzweige::MischeKoeffizient(double co2Mix, double mA, double co2A, double kA, double fA, double mB,
                                    double co2B, double kB, double fB) {
  const double gA = mA / (1.0 + fA * co2A);
  const double gB = mB / (1.0 + fB * co2B);
  return (co2A * kA * gA + co2B * kB * gB) / (gA + gB) / co2Mix;
}

void CAbzweige::MischeGaswerte(CGaswerte* out, const CGaswerte* a, const CGaswerte* b, double mA, double mB) {
  if (out == nullptr || a == nullptr || b == nullptr) return;
  const CGaswerte ea = *a, eb = *b;  // out may be one of the inputs
  out->t = (ea.t * ea.cp * mA + eb.t * eb.cp * mB) / (ea.cp * mA + eb.cp * mB);
  const double wa = ea.R * mA * (100.0 - ea.H2O), wb = eb.R * mB * (100.0 - eb.H2O);
  out->CO2 = (ea.CO2 * wa + eb.CO2 * wb) / (wa + wb);
  out->H2O = (ea.H2O * ea.R * mA + eb.H2O * eb.R * mB) / (ea.R * mA + eb.R * mB);
  out->R = (ea.R * mA + eb.R * mB) / (mA + mB);
  if (out->CO2 != 0.0) {
    const double c = out->CO2;
    out->FC0 = MischeKoeffizient(c, mA, ea.CO2, ea.FC0, ea.FC3, mB, eb.CO2, eb.FC0, eb.FC3);
    out->FC1 = MischeKoeffizient(c, mA, ea.CO2, ea.FC1, ea.FC3, mB, eb.CO2, eb.FC1, eb.FC3);
    out->FC2 = MischeKoeffizient(c, mA, ea.CO2, ea.FC2, ea.FC3, mB, eb.CO2, eb.FC2, eb.FC3);
    out->FC3 = MischeKoeffizient(c, mA, ea.CO2, ea.FC3, ea.FC3, mB, eb.CO2, eb.FC3, eb.FC3);
  }
}

CAbgasZustand* CAbzweige::BerechneModul(CAbgasZustand* erster, int /*lastfall*/, int fallindex,
                                        CAbgasZustand* zweiter, int argument) {
  CAbgasZustand l;
  m_Zustand = CAbgasZustand();
  if (erster != nullptr) {
    m_Zustand = *erster;
    l = *erster;
  }
  if (erster == nullptr || zweiter == nullptr || !zv::plant::Abfrage().MehrfachBelegung()) return &m_Zustand;
  if (zweiter->Massenstrom == 0.0 || erster->Massenstrom == 0.0) {
    if (erster->Massenstrom == 0.0) m_Zustand = *zweiter;
    return &m_Zustand;
  }

  double t = 0.0;
  if (Zweig != nullptr) {
    if (Zulauf != nullptr && Zulauf->LuftVonObenGeloest()) {
      // A coupled annular gap below takes its air at its top end from the
      // gap above, as the second chain does: the air's temperature runs on
      // across the junction, and the correction walks again until both
      // chains took what the gap above delivers.
      t = Element(*zweiter, *erster).TVerbrennungsluft;
    } else if (Zulauf != nullptr && Zulauf->GetLuftfuehrung() == 3) {
      const double ziel = Element(*zweiter, *erster).TVerbrennungsluft;
      CAbgasZustand* r = GleicheLufttemperaturAn(ziel, erster->Abzweig.Durchlauf != 0, fallindex, argument);
      if (r != nullptr) l = *r;
      t = ziel;
    } else if (Zulauf != nullptr && Zulauf->IsKindOf(modulklasse::CWaerme)) {
      t = Element(*zweiter, *zweiter).TVerbrennungsluft;
    } else {
      t = Element(*erster, *erster).TVerbrennungsluft;
    }
  }

  // An air path not yet settled in either chain marks the merged record.
  m_Zustand.Marke = static_cast<std::uint8_t>(erster->Marke | zweiter->Marke);
  m_Zustand.Massenstrom = erster->Massenstrom + zweiter->Massenstrom;
  if (m_Zustand.Massenstrom == 0.0) return &m_Zustand;
  m_Zustand.Abzweig.MitVerbrennung = 1;
  m_Zustand.Luftmassenstrom = erster->Luftmassenstrom + zweiter->Luftmassenstrom;
  m_Zustand.Gas[0].TVerbrennungsluft = m_Zustand.Gas[1].TVerbrennungsluft = t;
  for (int e = 0; e < 2; ++e) {
    const double a = zweiter->Gas[e].MStrom > 0.0 ? zweiter->Gas[e].MStrom : zweiter->Massenstrom;
    const double b = erster->Gas[e].MStrom > 0.0 ? erster->Gas[e].MStrom : erster->Massenstrom;
    m_Zustand.Gas[e].MStrom = a + b;
  }
  const int e = m_Zustand.Abzweig.Durchlauf != 0 ? 0 : 1;
  MischeGaswerte(&m_Zustand.Gas[e], &zweiter->Gas[e], &l.Gas[e], zweiter->Massenstrom, l.Massenstrom);
  return &m_Zustand;
}

CAbgasZustand* CAbzweige::GleicheLufttemperaturAn(double ziel, bool ersterDurchlauf, int fallindex,
                                                  int argument) {
  m_Iterationen = 0;
  if (Zulauf == nullptr) return nullptr;
  zv::parts::TeileDokument& dok = zv::parts::Teiledokument();
  double tEin = 0.0, tAus = 0.0;
  Zulauf->GetLuftTemperaturen(fallindex, ersterDurchlauf ? 1 : 0, tEin, tAus);
  double x = tAus * 0.5;
  dok.SetzeVerbrennungslufttemperatur(ersterDurchlauf, x);
  double xp = 0.0, dp = 0.0;
  int n = 0;
  m_Schritt = 0.01;
  m_Grenze = 0.1;
  CAbgasZustand* s = nullptr;
  bool fertig = false;
  while (true) {
    ++m_Iterationen;
    s = Zulauf->BerechneKetteMitMeldungen(argument);
    if (s == nullptr) break;
    const double d = Element(*s, *s).TVerbrennungsluft - ziel;
    const bool gueltig = s->Abzweig.Durchlauf != 0 ? s->GueltigA != 0 : s->GueltigB != 0;
    const bool weiter = IterationsSchritt(fertig, d, x, xp, dp, gueltig, n, m_Schritt, m_Grenze, false);
    dok.SetzeVerbrennungslufttemperatur(s->Abzweig.Durchlauf != 0, x);
    if (!weiter || fertig || m_Iterationen >= kMaxIterationen) break;
  }
  return s;
}

CAbgasZustand* CAbzweige::BerechneSchritt(CAbgasZustand* zustand, int, int, int) {
  m_Zustand = zustand != nullptr ? *zustand : CAbgasZustand();
  m_PVerfuegbar = m_Zustand.Druck.PVerfuegbar;
  // Each chain sums its own connecting pieces and air-side losses.
  m_Zustand.Druck.PErforderlich = 0.0;
  m_Zustand.Druck.PLuftLauf = 0.0;
  return &m_Zustand;
}

CAbgasZustand* CAbzweige::Rechenlauf(CAbgasZustand* zustand, int argument) {
  zv::parts::Teiledokument().PumpeMeldung();
  double wZweig = 0.0, rhoZweig = 0.0;
  if (Zulauf != nullptr && zustand != nullptr) {
    wZweig = zustand->Abzweig.WZweig;
    rhoZweig = zustand->Abzweig.RhoZweig;
  }
  CAbgasZustand* s = BerechneSchritt(zustand, g_Lastfall, g_Fallindex, argument);
  auto kettenwerte = [&] {
    Zulauf->GetFallKennwerte(s->Abzweig.MassenstromZweig, s->Abzweig.FlaecheZweig, s->Abzweig.LuftWerte[4],
                             s->Abzweig.LuftWerte[6], static_cast<int>(s->Abzweig.Durchlauf));
  };
  CAbgasZustand* r1 = nullptr;
  if (Zulauf != nullptr) {
    kettenwerte();
    s->Abzweig.Durchgang = 2;
    r1 = Zulauf->Rechenlauf(s, argument);
    s->Erfuellt &= (r1 != nullptr ? r1 : s)->Erfuellt;
  }
  // The first chain's required draught, taken before the second chain runs.
  const double pErforderlich = r1 != nullptr ? r1->Druck.PErforderlich : 0.0;
  // The second chain starts with the draught that reached the junction.
  s->Druck.PVerfuegbar = m_PVerfuegbar;
  s->Abzweig.Durchgang = 0;
  if (Zweig != nullptr) {
    if (Zulauf != nullptr) {
      kettenwerte();
      s->Abzweig.WZweig = wZweig;
      s->Abzweig.RhoZweig = rhoZweig;
    }
    s->Abzweig.Durchgang = 1;
    CAbgasZustand* r2 = Zweig->Rechenlauf(s, argument);
    s->Erfuellt &= (r2 != nullptr ? r2 : s)->Erfuellt;
  }
  if (r1 != nullptr) s->Druck.PErforderlich = pErforderlich;
  return s;
}

void CAbzweige::SammleErzeugerWert(double& wert, int& modus, int fall) {
  const double wert0 = wert;
  const int modus0 = modus;
  if (Zulauf != nullptr) Zulauf->SammleErzeugerWert(wert, modus, fall);
  if (Zweig != nullptr && Zweig->IsKindOf(modulklasse::CVerb)) {
    double wert2 = wert0;
    int modus2 = modus0;
    Zweig->SammleErzeugerWert(wert2, modus2, fall);
    if (modus2 != modus) {
      modus = -1;
      wert += wert2;
    }
  }
}

void CAbzweige::SchreibeXml(std::string& text, int schliessen) {
  if (Zulauf != nullptr) Zulauf->SchreibeXml(text, 0);
  if (schliessen != 0 && zv::plant::Abfrage().MehrfachBelegung() &&
      !(Zweig != nullptr && Zweig->IsKindOf(modulklasse::CVerb)))
    text += "</ABSCHNITT>";
  if (Zweig != nullptr) Zweig->SchreibeXml(text, 0);
}
