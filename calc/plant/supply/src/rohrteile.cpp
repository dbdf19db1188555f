// The air-supply parts behind the pipe section's part interfaces.
#include "calc/plant/supply/rohrteile.h"

#include "calc/plant/umfeld.h"

namespace zv::supply {

namespace {
// The plant structure of the registered document, or null.
CAufBauE* DokumentAufbau() { return zv::plant::Abfrage().Aufbau(); }
}  // namespace

// ---- Combustion-air duct ----

std::unique_ptr<VerbLuftTeil> VerbLuftAdapter::Kopie() const { return std::make_unique<VerbLuftAdapter>(*this); }

bool VerbLuftAdapter::IstGleich(const VerbLuftTeil& andere) const {
  const auto* o = dynamic_cast<const VerbLuftAdapter*>(&andere);
  return o != nullptr && Leitung == o->Leitung;
}

void VerbLuftAdapter::UebernimmPruefmarken(const VerbLuftTeil& von) {
  if (const auto* o = dynamic_cast<const VerbLuftAdapter*>(&von)) {
    Leitung.EingabeStatus = o->Leitung.EingabeStatus;
    Leitung.Widerstaende.EingabeStatus = o->Leitung.Widerstaende.EingabeStatus;
  }
}

void VerbLuftAdapter::SetzeKanal(double laenge, int form, double rauhigkeit, double flaeche, double umfang,
                                 double dh) {
  Leitung.Laenge.Wert = laenge;
  Leitung.Form.Wert = static_cast<std::int16_t>(form);
  Leitung.Rauhigkeit.Wert = rauhigkeit;
  Leitung.Flaeche.Wert = flaeche;
  Leitung.Umfang.Wert = umfang;
  Leitung.Durchmesser.Wert = dh;
}

void VerbLuftAdapter::SetzeLaengeWennProgrammwert(double laenge) {
  // State 2: the program's value, which follows the section until the user
  // enters a length of the duct's own.
  if (Leitung.Laenge.Status == 2) Leitung.Laenge.Wert = laenge;
}

double VerbLuftAdapter::BerechneDruckverlust(const CAbgasZustand& zustand, int, int fallindex) {
  // A duct built without a structure (read from a plant file before the
  // document linked it) takes the document's.
  if (Leitung.Aufbau == nullptr) Leitung.SetzeBezug(DokumentAufbau());
  return Leitung.BerechneDruckverlust(zustand, static_cast<std::int16_t>(fallindex));
}

double VerbLuftAdapter::BerechneZetaSumme(const CAbgasZustand& zustand, double zusatz) {
  Leitung.ZetaSumme.Wert =
      Leitung.Widerstaende.BerechneAlle(Leitung.Flaeche.Wert, Leitung.LuftwertOben.Wert, zustand.Luftwert, 1.0,
                                        1.0, 0) +
      zusatz;
  return Leitung.ZetaSumme.Wert;
}

bool VerbLuftAdapter::Fallwerte(int fallindex, double& w, double& rho) const {
  if (fallindex < 0 || fallindex >= static_cast<int>(Leitung.Ergebnisse.size()) ||
      !Leitung.Ergebnisse[static_cast<std::size_t>(fallindex)])
    return false;
  const CVerbLuftWerte& e = *Leitung.Ergebnisse[static_cast<std::size_t>(fallindex)];
  w = e.W;
  rho = e.Rho;
  return true;
}

// ---- Overflow opening ----

const ModulKlasse* UeberStroemModul::GetRuntimeClass() const { return &modulklasse::CUeberStroem; }

std::unique_ptr<UeberStroemTeil> UeberStroemModul::Kopie() const {
  auto neu = std::make_unique<UeberStroemModul>();
  neu->Oeffnung = Oeffnung;
  neu->Belegung = Belegung;
  neu->Position = Position;
  return neu;
}

bool UeberStroemModul::IstGleich(const UeberStroemTeil& andere) const {
  const auto* o = dynamic_cast<const UeberStroemModul*>(&andere);
  return o != nullptr && Oeffnung == o->Oeffnung;
}

void UeberStroemModul::UebernimmPruefmarken(const UeberStroemTeil& von) {
  if (const auto* o = dynamic_cast<const UeberStroemModul*>(&von)) Oeffnung.EingabeStatus = o->Oeffnung.EingabeStatus;
}

// ---- Exhaust-air valves ----

std::unique_ptr<AbluftVentilTeil> AbluftVentilAdapter::Kopie() const {
  auto neu = std::make_unique<AbluftVentilAdapter>();
  neu->Ventile = Ventile;
  return neu;
}

bool AbluftVentilAdapter::IstGleich(const AbluftVentilTeil& andere) const {
  const auto* o = dynamic_cast<const AbluftVentilAdapter*>(&andere);
  return o != nullptr && Ventile == o->Ventile;
}

void AbluftVentilAdapter::UebernimmPruefmarken(const AbluftVentilTeil& von) {
  if (const auto* o = dynamic_cast<const AbluftVentilAdapter*>(&von)) Ventile.m_Status = o->Ventile.m_Status;
}

void AbluftVentilAdapter::BerechneFall(CAbgasZustand& zustand, double flaeche, int lastfall, int fallindex) {
  if (Ventile.m_Aufbau == nullptr) Ventile.SetzeAufbau(DokumentAufbau());
  Ventile.BerechneFall(zustand, flaeche, lastfall, fallindex);
}

// ---- Factory ----

std::unique_ptr<VerbLuftTeil> ZuluftTeileFabrik::NeueVerbLuft(const AnlagenStruktur*) {
  return std::make_unique<VerbLuftAdapter>(DokumentAufbau());
}

std::unique_ptr<UeberStroemTeil> ZuluftTeileFabrik::NeuesUeberStroem() { return std::make_unique<UeberStroemModul>(); }

std::unique_ptr<AbluftVentilTeil> ZuluftTeileFabrik::NeueAbluftVentile() {
  auto neu = std::make_unique<AbluftVentilAdapter>();
  neu->Ventile.SetzeAufbau(DokumentAufbau());
  return neu;
}

void RegistriereRohrTeile() {
  static ZuluftTeileFabrik fabrik;
  SetzeTeileFabrik(&fabrik);
}

bool AbluftVentilAdapter::DatenAngaben(Angaben& a) {
  a.Text[0] = Ventile.m_Ventil1.Text;
  a.Text[1] = Ventile.m_Ventil2.Text;
  Ventile.m_Zeta1.GetDruckText(a.Zeta[0], false);
  Ventile.m_Zeta2.GetDruckText(a.Zeta[1], false);
  Ventile.m_Volumenstrom.GetDruckText(a.Volumenstrom, false);
  a.ZweitesVentil = Ventile.m_ZweitesVentil != 0;
  return true;
}

}  // namespace zv::supply
