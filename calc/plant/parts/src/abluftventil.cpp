// The exhaust-air valves: values, rows, stored form and range check. The
// rows are CNebWerte of the secondary-air device; the case calculation on
// the flue-gas state is in abluftventil_fall.cpp.
#include "calc/plant/parts/abluftventil.h"

#include "calc/physics/devices/nebenluft.h"
#include "calc/physics/umgebung.h"
#include "calc/plant/parts/teile_umfeld.h"
#include "platform/archive/archive.h"
#include "kwxlib/core/grenzpruefung.h"

namespace {

const std::string kSektion = "ABLVTL";

// Fewest bytes of one stored row: ten doubles, a text prefix, two doubles
// and the load-case code; a stored index holds four rows.
constexpr std::size_t kZeileBytes = 10 * 8 + 1 + 2 * 8 + 4;
// Case indexes are 16-bit words below the restart mark 65535.
constexpr std::int32_t kFallGrenze = 65535;

VentilZeile AusNebWerte(const CNebWerte& n) {
  VentilZeile z;
  z.Cp = n.CpLuft;
  z.Temperatur = n.TempMisch;
  z.H2O = n.H2O;
  z.CO2 = n.CO2;
  z.Gaskonstante = n.Gaskonstante;
  z.Dichte = n.Dichte;
  z.Geschwindigkeit = n.Geschwindigkeit;
  z.Druckverlust = n.Einstelldruck;
  z.Abzweigverlust = n.ZugGeraet;
  z.Luftmassenstrom = n.Massenstrom;
  z.AbzweigZeta = n.Zeta;
  return z;
}

}  // namespace

int AddNebWerte(std::vector<std::unique_ptr<CNebWerte>>& liste) {
  liste.push_back(std::make_unique<CNebWerte>());
  return static_cast<int>(liste.size()) - 1;
}

CAbluftVentil::CAbluftVentil() {
  zv::parts::RegistriereTeileTexte();
  const double vol = zv::physics::ProfilZahl(kSektion, "Vol", "40.0");
  const double tl = zv::physics::ProfilZahl(kSektion, "TL", "15.0");
  m_Volumenstrom.SetBeschreibung(1218, 0, 10523, 9, KWX_TYP_DEZIMAL_POSITIV, 0xC000, 0xC000, 0, 2, 10501, 1.0,
                                 1000.0);
  m_Temperatur.SetBeschreibung(1221, 0, 10523, 9, KWX_TYP_DEZIMAL, 0x0200, 0x0200, 1545, 2, 10502, -30.0, 30.0);
  m_Ventil1.SetBeschreibung(1215, 0, 10529, 56, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0.0, 0.0);
  m_Ventil2.SetBeschreibung(1216, 0, 10529, 56, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0.0, 0.0);
  m_Zeta1.SetBeschreibung(1219, 0, 85, 9, KWX_TYP_DEZIMAL, 0, 0, 0, 2, 92, 10.0, 1200.0);
  m_Zeta2.SetBeschreibung(1220, 0, 85, 9, KWX_TYP_DEZIMAL, 0, 0, 0, 2, 92, 10.0, 1200.0);
  m_Volumenstrom.Wert = vol;
  m_Temperatur.Wert = tl;
  m_Zeta1.Wert = m_Zeta1.Minimum;
  m_Zeta2.Wert = m_Zeta2.Minimum;
}

CAbluftVentil::~CAbluftVentil() = default;

CAbluftVentil& CAbluftVentil::operator=(const CAbluftVentil& o) {
  if (this == &o) return *this;
  m_Status = o.m_Status;
  m_Volumenstrom = o.m_Volumenstrom;
  m_Temperatur = o.m_Temperatur;
  m_Ventil1 = o.m_Ventil1;
  m_Ventil2 = o.m_Ventil2;
  m_Zeta1 = o.m_Zeta1;
  m_Zeta2 = o.m_Zeta2;
  m_Reserve1 = o.m_Reserve1;
  m_Reserve2 = o.m_Reserve2;
  m_Durchmesser1 = o.m_Durchmesser1;
  m_Durchmesser2 = o.m_Durchmesser2;
  m_AusListe1 = o.m_AusListe1;
  m_AusListe2 = o.m_AusListe2;
  m_ZweitesVentil = o.m_ZweitesVentil;
  m_Aufbau = o.m_Aufbau;
  return *this;  // the rows and the last case stay
}

bool CAbluftVentil::operator==(const CAbluftVentil& o) const {
  return m_Volumenstrom.Wert == o.m_Volumenstrom.Wert && m_Temperatur.Wert == o.m_Temperatur.Wert &&
         m_Zeta1.Wert == o.m_Zeta1.Wert && m_Zeta2.Wert == o.m_Zeta2.Wert && m_Ventil1.Text == o.m_Ventil1.Text &&
         m_Ventil2.Text == o.m_Ventil2.Text && m_AusListe1 == o.m_AusListe1 && m_AusListe2 == o.m_AusListe2 &&
         m_ZweitesVentil == o.m_ZweitesVentil;
}

void CAbluftVentil::BereiteFallVor(int fall) {
  if (fall == 65535 || fall < 0) {
    for (Zeilen& z : m_Zeilen) {
      z.clear();
      z.push_back(std::make_unique<CNebWerte>());
    }
    m_LetzterFall = 0;
  } else if (fall > m_LetzterFall) {
    m_LetzterFall = fall;
    for (Zeilen& z : m_Zeilen) {
      // A case index that jumps gets a row for every case up to it, so that
      // the row of the case exists; a row already there is replaced.
      if (z.size() < static_cast<std::size_t>(fall) + 1) {
        while (z.size() < static_cast<std::size_t>(fall) + 1) AddNebWerte(z);
      } else {
        z[fall] = std::make_unique<CNebWerte>();
      }
    }
  }
  // A loaded record may name a last case beyond its rows.
  for (Zeilen& z : m_Zeilen)
    while (z.size() < static_cast<std::size_t>(m_LetzterFall) + 1) z.push_back(std::make_unique<CNebWerte>());
}

void CAbluftVentil::SchreibeZeile(Liste liste, const VentilZeile& w) {
  CNebWerte& n = *m_Zeilen[liste][m_LetzterFall];
  n.CpLuft = w.Cp;
  n.TempMisch = w.Temperatur;
  n.H2O = w.H2O;
  n.CO2 = w.CO2;
  n.Gaskonstante = w.Gaskonstante;
  n.Dichte = w.Dichte;
  n.Geschwindigkeit = w.Geschwindigkeit;
  n.Einstelldruck = w.Druckverlust;
  n.ZugGeraet = w.Abzweigverlust;
  n.Massenstrom = w.Luftmassenstrom;
  n.Zeta = w.AbzweigZeta;
}

double CAbluftVentil::GetDruckverlust(bool zweitesVentil) const {
  if (m_Zeilen[V1_ELEMENT1].empty()) return 0.0;
  const Zeilen& z = m_Zeilen[zweitesVentil ? V2_ELEMENT1 : V1_ELEMENT1];
  if (z.empty()) return 0.0;
  return z.front()->Einstelldruck + z.front()->ZugGeraet;
}

int CAbluftVentil::AnzahlZeilen(Liste liste) const { return static_cast<int>(m_Zeilen[liste].size()); }

VentilZeile CAbluftVentil::Zeile(Liste liste, int index) const {
  const Zeilen& z = m_Zeilen[liste];
  if (index < 0 || index >= static_cast<int>(z.size())) return {};
  return AusNebWerte(*z[index]);
}

void CAbluftVentil::Serialize(zv::archive::ArchiveWriter& ar) const {
  m_Volumenstrom.Serialize(ar);
  m_Temperatur.Serialize(ar);
  m_Ventil1.Serialize(ar);
  m_Ventil2.Serialize(ar);
  m_Zeta1.Serialize(ar);
  m_Zeta2.Serialize(ar);
  const std::size_t n = m_Zeilen[0].size();
  ar.u32(static_cast<std::uint32_t>(n));
  ar.u32(m_AusListe1);
  ar.u32(m_AusListe2);
  ar.u32(m_ZweitesVentil);
  ar.i32(m_LetzterFall);
  ar.f64(m_Durchmesser1);
  ar.f64(m_Durchmesser2);
  const CNebWerte leer;
  for (std::size_t i = 0; i < n; ++i)
    for (const Zeilen& z : m_Zeilen) (i < z.size() ? *z[i] : leer).Serialize(ar);
  ar.u32(m_Status);
}

void CAbluftVentil::Serialize(zv::archive::ArchiveReader& ar, int version) {
  // Everything is read into a fresh object first, so that a damaged record
  // leaves this one as it was.
  CAbluftVentil neu;
  neu.m_Volumenstrom = m_Volumenstrom;
  neu.m_Temperatur = m_Temperatur;
  neu.m_Ventil1 = m_Ventil1;
  neu.m_Ventil2 = m_Ventil2;
  neu.m_Zeta1 = m_Zeta1;
  neu.m_Zeta2 = m_Zeta2;
  neu.m_Volumenstrom.Serialize(ar);
  neu.m_Temperatur.Serialize(ar);
  neu.m_Ventil1.Serialize(ar);
  neu.m_Ventil2.Serialize(ar);
  neu.m_Zeta1.Serialize(ar);
  neu.m_Zeta2.Serialize(ar);
  const std::uint32_t n = ar.u32();
  neu.m_AusListe1 = ar.u32();
  neu.m_AusListe2 = ar.u32();
  neu.m_ZweitesVentil = ar.u32();
  const std::int32_t letzter = ar.i32();
  neu.m_Durchmesser1 = ar.f64();
  neu.m_Durchmesser2 = ar.f64();
  if (n > static_cast<std::uint32_t>(kFallGrenze) || letzter < -1 || letzter >= kFallGrenze)
    throw zv::archive::ArchiveError("Abluftventile: ungültige Zeilenzahl");
  ar.requireCount(n, 4 * kZeileBytes);
  for (std::uint32_t i = 0; i < n; ++i) {
    for (Zeilen& z : neu.m_Zeilen) {
      z.push_back(std::make_unique<CNebWerte>());
      z.back()->Serialize(ar);
    }
  }
  neu.m_LetzterFall = letzter;
  neu.m_Status = version >= 59 ? ar.u32() : 0;

  m_Volumenstrom = neu.m_Volumenstrom;
  m_Temperatur = neu.m_Temperatur;
  m_Ventil1 = neu.m_Ventil1;
  m_Ventil2 = neu.m_Ventil2;
  m_Zeta1 = neu.m_Zeta1;
  m_Zeta2 = neu.m_Zeta2;
  m_AusListe1 = neu.m_AusListe1;
  m_AusListe2 = neu.m_AusListe2;
  m_ZweitesVentil = neu.m_ZweitesVentil;
  m_Durchmesser1 = neu.m_Durchmesser1;
  m_Durchmesser2 = neu.m_Durchmesser2;
  m_LetzterFall = neu.m_LetzterFall;
  m_Status = neu.m_Status;
  for (int i = 0; i < 4; ++i) m_Zeilen[i] = std::move(neu.m_Zeilen[i]);
}

void CAbluftVentil::Vorschlag(CWerte* wert) {
  if (wert == &m_Volumenstrom)
    m_Volumenstrom.Wert = zv::physics::ProfilZahl(kSektion, "Vol", "40.0");
  else if (wert == &m_Temperatur)
    m_Temperatur.Wert = zv::physics::ProfilZahl(kSektion, "TL", "15.0");
  else if (wert == &m_Zeta1)
    m_Zeta1.Wert = m_Zeta1.Minimum;
  else if (wert == &m_Zeta2)
    m_Zeta2.Wert = m_Zeta2.Minimum;
  else
    return;
  wert->Status = 2;
}

int CAbluftVentil::WertGeaendert(CWerte* wert) {
  if (wert != nullptr) wert->Status = 0;
  return 0;
}

const std::string& CAbluftVentil::GetSektion() { return kSektion; }

int CAbluftVentil::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int anzahl = 0;
  auto pruefe = [&](CWerte& w) { anzahl += PruefeUndSammle(w, meldungen, fehlerIds); };
  pruefe(m_Volumenstrom);
  pruefe(m_Temperatur);
  pruefe(m_Zeta1);
  if (m_ZweitesVentil != 0) pruefe(m_Zeta2);
  m_Status = anzahl > 0 ? 2 : 1;
  return anzahl;
}
