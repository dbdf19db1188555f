// Stand-ins for tests: a component with nothing of its own, so that a test
// overrides only the walk it watches, and a combustion-air duct that reports
// a fixed input status and computes nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/physics/components/modul.h"
#include "calc/physics/components/rohrteile.h"

namespace komponenten::test {

class StumpfModul : public CModul {
 public:
  void SetzeFolgeFlaeche(double) override {}
  double GetFlaeche() override { return 0.0; }
  void SetzeLuftwert(double) override {}
  double GetLuftwert() override { return 0.0; }
  int GetEingabeStatus() override { return 1; }
  void SetzeKettensumme(double) override {}
  void AddiereKettensumme(double) override {}
  double GetKettensumme() override { return 0.0; }
  void ResetKettensumme() override {}
  int HatAbzweigFormstueck() override { return 0; }
};

struct StumpfKanal : VerbLuftTeil {
  int status = 1;
  std::unique_ptr<VerbLuftTeil> Kopie() const override { return std::make_unique<StumpfKanal>(*this); }
  bool IstGleich(const VerbLuftTeil& a) const override {
    return status == static_cast<const StumpfKanal&>(a).status;
  }
  void Serialize(zv::archive::ArchiveWriter&) const override {}
  void Serialize(zv::archive::ArchiveReader&, int) override {}
  int GetEingabeStatus() const override { return status; }
  int PruefeAlleGrenzen(std::string&, std::vector<int>*) override { return 0; }
  void BerechneGeometrie() override {}
  void SetzeKanal(double, int, double, double, double, double) override {}
  void SetzeLaengeWennProgrammwert(double) override {}
  void SetzeLuftwert(double) override {}
  void SetzeSeitencode(int) override {}
  double FreieFlaeche() const override { return 0.0; }
  void LoescheErgebnisse() override {}
  double BerechneDruckverlust(const CAbgasZustand&, int, int) override { return 0.0; }
  void SetzeWiderstaende(const CZeta&) override {}
  double BerechneZetaSumme(const CAbgasZustand&, double) override { return 0.0; }
  double ZetaSumme() const override { return 0.0; }
  double Laenge() const override { return 0.0; }
  double HydraulischerDurchmesser() const override { return 0.0; }
  double Rauhigkeit() const override { return 0.0; }
  double Reibungszahl(double, double, double) override { return 0.0; }
  bool Fallwerte(int, double&, double&) const override { return false; }
};

}  // namespace komponenten::test
