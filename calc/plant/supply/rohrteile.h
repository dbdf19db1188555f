// The air-supply parts of a pipe section, joined to the component tree: the
// combustion-air duct (CVerbLuft), the overflow opening (CUeberStroem) and
// the exhaust-air valves (CAbluftVentil) behind the pipe section's part
// interfaces, and the factory that creates them.
//
// The program calls RegistriereRohrTeile() once at start; from then on a
// pipe section creates its duct, opening and valves (on input and when
// reading a plant file) through this factory.
#pragma once

#include <memory>

#include "calc/physics/components/rohrteile.h"
#include "calc/plant/parts/abluftventil.h"
#include "calc/plant/supply/ueberstroem.h"
#include "calc/plant/supply/verbluft.h"

namespace zv::supply {

// A combustion-air duct as the pipe section's air duct.
class VerbLuftAdapter : public VerbLuftTeil {
 public:
  explicit VerbLuftAdapter(CAufBauE* aufbau = nullptr) : Leitung(aufbau) {}
  VerbLuftAdapter(const VerbLuftAdapter& o) : VerbLuftTeil(), Leitung(o.Leitung) {}

  std::unique_ptr<VerbLuftTeil> Kopie() const override;
  bool IstGleich(const VerbLuftTeil& andere) const override;
  void Serialize(zv::archive::ArchiveWriter& ar) const override { Leitung.Serialize(ar); }
  void Serialize(zv::archive::ArchiveReader& ar, int version) override { Leitung.Serialize(ar, version); }
  int GetEingabeStatus() const override { return Leitung.EingabeStatus; }
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override {
    return Leitung.PruefeAlleGrenzen(meldungen, fehlerIds);
  }
  void UebernimmPruefmarken(const VerbLuftTeil& von) override;
  void BerechneGeometrie() override { Leitung.BerechneQuerschnitt(); }
  void SetzeKanal(double laenge, int form, double rauhigkeit, double flaeche, double umfang, double dh) override;
  void SetzeLaengeWennProgrammwert(double laenge) override;
  void SetzeLuftwert(double wert) override { Leitung.LuftwertOben.Wert = wert; }
  void SetzeSeitencode(int code) override { Leitung.Bildnummer = code; }
  double FreieFlaeche() const override { return Leitung.Flaeche.Wert; }
  void LoescheErgebnisse() override { Leitung.LoescheErgebnisse(); }
  double BerechneDruckverlust(const CAbgasZustand& zustand, int lastfall, int fallindex) override;
  void SetzeWiderstaende(const CZeta& formstuecke) override { Leitung.Widerstaende = formstuecke; }
  double BerechneZetaSumme(const CAbgasZustand& zustand, double zusatz) override;
  double ZetaSumme() const override { return Leitung.ZetaSumme.Wert; }
  double Laenge() const override { return Leitung.Laenge.Wert; }
  double HydraulischerDurchmesser() const override { return Leitung.Durchmesser.Wert; }
  double Rauhigkeit() const override { return Leitung.Rauhigkeit.Wert; }
  bool Fallwerte(int fallindex, double& w, double& rho) const override;
  double Reibungszahl(double re, double rauhigkeit, double dh) override {
    return Leitung.BerechneReibungszahl(re, rauhigkeit, dh);
  }
  void AusgabeZeilen(int abschnitt, CAusgabeListe& zeilen) override { Leitung.AusgabeZeilen(abschnitt, zeilen); }

  CVerbLuft Leitung;
};

// The overflow opening as a component of the tree (run-time class
// "CUeberStroem"), held by its pipe section.
class UeberStroemModul : public UeberStroemTeil {
 public:
  const ModulKlasse* GetRuntimeClass() const override;
  void Serialize(zv::archive::ArchiveWriter& ar) const override { Oeffnung.Serialize(ar); }
  void Serialize(zv::archive::ArchiveReader& ar, int version) override { Oeffnung.Serialize(ar, version); }
  CAbgasZustand* BerechneModul(CAbgasZustand* zulauf, int lastfall, int fallindex, CAbgasZustand* zweig,
                               int extra) override {
    return Oeffnung.BerechneModul(zulauf, lastfall, fallindex, zweig, extra);
  }
  CAbgasZustand* BerechneSchritt(CAbgasZustand* zustand, int lastfall, int fallindex, int extra) override {
    return Oeffnung.BerechneSchritt(zustand, lastfall, fallindex, extra);
  }
  void ErgebnisZeilen(int ersterFall, int endFall, int abschnitt, CAusgabeListe& zeilen) override {
    Oeffnung.ErgebnisZeilen(ersterFall, endFall, abschnitt, zeilen);
  }
  void DatenZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen) override {
    Oeffnung.DatenZeilen(abschnitt, auswahl, zeilen);
  }
  void VerwerfeLetztenFall() override { Oeffnung.VerwerfeLetztenFall(); }
  void UebernehmeAlsFall(int fall) override { Oeffnung.UebernehmeAlsFall(fall); }
  // The opening has no flue-gas area, air value or chain of its own.
  void SetzeFolgeFlaeche(double) override {}
  double GetFlaeche() override { return Oeffnung.Flaeche.Wert; }
  void SetzeLuftwert(double) override {}
  double GetLuftwert() override { return 0.0; }
  int GetEingabeStatus() override { return Oeffnung.GetEingabeStatus(); }
  void SetzeKettensumme(double) override {}
  void AddiereKettensumme(double) override {}
  double GetKettensumme() override { return 0.0; }
  void ResetKettensumme() override {}
  int HatAbzweigFormstueck() override { return 0; }

  std::unique_ptr<UeberStroemTeil> Kopie() const override;
  bool IstGleich(const UeberStroemTeil& andere) const override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override {
    return Oeffnung.PruefeAlleGrenzen(meldungen, fehlerIds);
  }
  void UebernimmPruefmarken(const UeberStroemTeil& von) override;

  CUeberStroem Oeffnung;
};

// The exhaust-air valves of a chimney section.
class AbluftVentilAdapter : public AbluftVentilTeil {
 public:
  std::unique_ptr<AbluftVentilTeil> Kopie() const override;
  bool IstGleich(const AbluftVentilTeil& andere) const override;
  void Serialize(zv::archive::ArchiveWriter& ar) const override { Ventile.Serialize(ar); }
  void Serialize(zv::archive::ArchiveReader& ar, int version) override { Ventile.Serialize(ar, version); }
  int GetEingabeStatus() const override { return static_cast<int>(Ventile.m_Status); }
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override {
    return Ventile.PruefeAlleGrenzen(meldungen, fehlerIds);
  }
  void UebernimmPruefmarken(const AbluftVentilTeil& von) override;
  void BerechneFall(CAbgasZustand& zustand, double flaeche, int lastfall, int fallindex) override;
  double GetDruckverlust(bool zweitesVentil) const override { return Ventile.GetDruckverlust(zweitesVentil); }
  bool DatenAngaben(Angaben& angaben) override;

  CAbluftVentil Ventile;
};

// The factory of the three parts; the duct and the valves are linked to the
// document's plant structure.
class ZuluftTeileFabrik : public RohrTeileFabrik {
 public:
  std::unique_ptr<VerbLuftTeil> NeueVerbLuft(const AnlagenStruktur* aufbau) override;
  std::unique_ptr<UeberStroemTeil> NeuesUeberStroem() override;
  std::unique_ptr<AbluftVentilTeil> NeueAbluftVentile() override;
};

// Registers the process-wide factory of the pipe sections' parts.
void RegistriereRohrTeile();

}  // namespace zv::supply
