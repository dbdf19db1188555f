#include "calc/physics/devices/hosenst.h"

#include <cmath>
#include <stdexcept>

#include "calc/physics/devices/src/faelle.h"
#include "calc/physics/devices/umfeld.h"
#include "calc/physics/umgebung.h"
#include "calc/physics/zeta.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/archive/archive.h"
#include "platform/text/string_table.h"

using zv::devices::detail::FallEintrag;

namespace {
constexpr double kPi = 3.141592654;
constexpr std::size_t kZeileBytes = 7 * 8;

std::unique_ptr<CHosenErgebnis> NeueZeile() { return std::make_unique<CHosenErgebnis>(); }
}  // namespace

CHosenSt::CHosenSt() = default;
CHosenSt::~CHosenSt() = default;

CHosenSt& CHosenSt::operator=(const CHosenSt& other) {
  if (this == &other) return *this;
  EintrittFlaeche = other.EintrittFlaeche;
  AustrittFlaeche = other.AustrittFlaeche;
  AustrittDh = other.AustrittDh;
  UebergangZeta = other.UebergangZeta;
  Aufbau = other.Aufbau;
  LetzterFall = other.LetzterFall;
  Ergebnisse.clear();
  for (const auto& z : other.Ergebnisse) Ergebnisse.push_back(std::make_unique<CHosenErgebnis>(*z));
  return *this;
}

const ModulKlasse* CHosenSt::GetRuntimeClass() const { return &modulklasse::CHosenSt; }

const std::string& CHosenSt::GetSektion() {
  static const std::string leer;
  return leer;
}

void CHosenSt::Serialize(zv::archive::ArchiveWriter& ar) const {
  EintrittFlaeche.Serialize(ar);
  AustrittFlaeche.Serialize(ar);
  AustrittDh.Serialize(ar);
  UebergangZeta.Serialize(ar);
  ar.i32(LetzterFall);
  for (std::int32_t i = 0; i <= LetzterFall; ++i) {
    const CHosenErgebnis* z = i < static_cast<std::int32_t>(Ergebnisse.size()) ? Ergebnisse[i].get() : nullptr;
    const CHosenErgebnis leer;
    const CHosenErgebnis& e = z != nullptr ? *z : leer;
    ar.f64(e.Massenstrom);
    ar.f64(e.Temperatur);
    ar.f64(e.Temperatur2);
    ar.f64(e.Druck);
    ar.f64(e.Dichte);
    ar.f64(e.Geschwindigkeit);
    ar.f64(e.Verlust);
  }
}

void CHosenSt::Serialize(zv::archive::ArchiveReader& ar, int) {
  EintrittFlaeche.Serialize(ar);
  AustrittFlaeche.Serialize(ar);
  AustrittDh.Serialize(ar);
  UebergangZeta.Serialize(ar);
  const std::int32_t letzter = ar.i32();
  if (!zv::devices::detail::GueltigerFallIndex(letzter))
    throw zv::archive::ArchiveError("Hosenstück: ungültiger Fallindex");
  ar.requireCount(static_cast<std::uint64_t>(letzter + 1), kZeileBytes);
  std::vector<std::unique_ptr<CHosenErgebnis>> zeilen;
  for (std::int32_t i = 0; i <= letzter; ++i) {
    auto z = NeueZeile();
    z->Massenstrom = ar.f64();
    z->Temperatur = ar.f64();
    z->Temperatur2 = ar.f64();
    z->Druck = ar.f64();
    z->Dichte = ar.f64();
    z->Geschwindigkeit = ar.f64();
    z->Verlust = ar.f64();
    zeilen.push_back(std::move(z));
  }
  Ergebnisse = std::move(zeilen);
  LetzterFall = letzter;
}

CAbgasZustand* CHosenSt::BerechneModul(CAbgasZustand* zulauf, int, int fallindex, CAbgasZustand*, int) {
  Zustand = CAbgasZustand();
  CHosenErgebnis& z = FallEintrag(Ergebnisse, LetzterFall, fallindex, NeueZeile);
  const CAbgasZustand s = zulauf != nullptr ? *zulauf : CAbgasZustand();

  z.Massenstrom = s.MassenstromGesamt() * 0.5;
  z.Temperatur = s.Gas[1].t;
  z.Temperatur2 = s.Gas[0].t;
  z.Druck = s.Druck.PErforderlich;

  EintrittFlaeche.Wert = s.Flaeche;
  AustrittDh.Wert = Runden(std::sqrt(AustrittFlaeche.Wert * 4.0 / kPi), 1000);

  // Without an incoming area there is no velocity, and so no loss.
  if (0.5 * EintrittFlaeche.Wert < AustrittFlaeche.Wert && EintrittFlaeche.Wert > 0.0) {
    if (Aufbau == nullptr) throw std::logic_error("Hosenstück ohne Anlagenstruktur");
    const zv::physics::StoffGrunddaten& g = *Aufbau->Grunddaten();
    const double rho = g.Luftdruck() / (s.Gas[1].R * (s.Gas[1].t + 273.15));
    const double w = s.MassenstromGesamt() / EintrittFlaeche.Wert / rho;
    CZeta& hilfe = CZeta::Hilfe();
    UebergangZeta.Wert = hilfe.ZetaErweiterung(0.5 * EintrittFlaeche.Wert, AustrittFlaeche.Wert);
    z.Verlust = zv::physics::Endlich(UebergangZeta.Wert * g.SicherheitStroemung() * rho * w * w * 0.5,
                                     "Druckverlust des Hosenstücks");
    z.Druck += z.Verlust;
    z.Dichte = rho;
    z.Geschwindigkeit = w;
  }

  Zustand = s;
  Zustand.Massenstrom = z.Massenstrom;
  Zustand.NebenluftMassenstrom = 0.0;
  Zustand.Flaeche = AustrittFlaeche.Wert;
  Zustand.Druck.PErforderlich = z.Druck;
  Zustand.Druck.Dh = AustrittDh.Wert;
  Zustand.Druck.PVerluste = 0.0;
  z.Druck -= Zustand.Druck.PLuft;
  return &Zustand;
}

void CHosenSt::VerwerfeLetztenFall() { zv::devices::detail::VerwerfeLetzten(Ergebnisse, LetzterFall); }

void CHosenSt::UebernehmeAlsFall(int fall) { zv::devices::detail::UebernehmeAls(Ergebnisse, LetzterFall, fall); }

int CHosenSt::GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int index,
                              bool ende) {
  name.clear();
  wert.clear();
  einheit.clear();
  if (ende || index < 0 || index >= static_cast<int>(Ergebnisse.size()) || Ergebnisse[index] == nullptr) return 0;
  const CHosenErgebnis& z = *Ergebnisse[index];
  using zv::devices::ZahlMitTrenner;
  using zv::text::loadString;
  switch (position++) {
    case 0:
      return 1;
    case 1:
      name = loadString(10013);
      wert = ZahlMitTrenner(z.Massenstrom * 1000.0);
      einheit = "g/s";
      return 1;
    case 2:
      name = loadString(10014);
      wert = ZahlMitTrenner(z.Temperatur);
      einheit = "°C";
      return 1;
    case 3:
      name = loadString(10015);
      wert = ZahlMitTrenner(z.Temperatur2);
      einheit = "°C";
      return 1;
    case 4:
      if (Aufbau != nullptr && Aufbau->Ueberdruck()) {
        name = loadString(10016);
        wert = ZahlMitTrenner(-z.Druck);
      } else {
        name = loadString(10017);
        wert = ZahlMitTrenner(z.Druck);
      }
      einheit = "Pa";
      return 1;
    case 5:
      name = loadString(10018);
      wert = ZahlMitTrenner(AustrittDh.Wert);
      einheit = "m";
      return 1;
    case 6:
      name = loadString(10019);
      wert = ZahlMitTrenner(z.Verlust);
      einheit = "Pa";
      return 1;
    default:
      return 0;
  }
}
