// The parts a pipe section owns that belong to the air-supply module: its
// combustion-air duct, its overflow opening and its exhaust-air valves.
//
// Seams: the air-supply module puts its CVerbLuft, CUeberStroem and
// CAbluftVentil behind these bases (calc/plant/supply/rohrteile.h) and
// registers a factory; the pipe section creates, copies, compares, files
// and calculates the parts only through them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/physics/components/modul.h"

class AnlagenStruktur;
class CZeta;

class VerbLuftTeil {
 public:
  virtual ~VerbLuftTeil() = default;
  virtual std::unique_ptr<VerbLuftTeil> Kopie() const = 0;
  virtual bool IstGleich(const VerbLuftTeil& andere) const = 0;
  virtual void Serialize(zv::archive::ArchiveWriter& ar) const = 0;
  virtual void Serialize(zv::archive::ArchiveReader& ar, int version) = 0;
  virtual int GetEingabeStatus() const = 0;
  virtual int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) = 0;
  // Takes over the marks the checks set (the input statuses of the part
  // and of its fittings) from `von`; they are no input of the planner.
  virtual void UebernimmPruefmarken(const VerbLuftTeil& von) { (void)von; }
  // Fields the pipe section sets.
  // Free area, circumference and hydraulic diameter from its own dimensions.
  virtual void BerechneGeometrie() = 0;
  virtual void SetzeKanal(double laenge, int form, double rauhigkeit, double flaeche, double umfang,
                          double dh) = 0;
  virtual void SetzeLaengeWennProgrammwert(double laenge) = 0;
  virtual void SetzeLuftwert(double wert) = 0;
  virtual void SetzeSeitencode(int code) = 0;
  virtual double FreieFlaeche() const = 0;
  virtual void LoescheErgebnisse() = 0;
  virtual double BerechneDruckverlust(const CAbgasZustand& zustand, int lastfall, int fallindex) = 0;
  // The annular gap coupled to the flue: the section hands the duct its
  // combustion-air fittings and computes the gap's losses from the duct's
  // dimensions and coefficient sum.
  virtual void SetzeWiderstaende(const CZeta& formstuecke) = 0;
  // Sum of the fittings' coefficients for the record (with the transitions
  // to the areas around the duct) plus `zusatz`; stored as the duct's sum.
  virtual double BerechneZetaSumme(const CAbgasZustand& zustand, double zusatz) = 0;
  virtual double ZetaSumme() const = 0;
  virtual double Laenge() const = 0;
  virtual double HydraulischerDurchmesser() const = 0;
  virtual double Rauhigkeit() const = 0;
  // Velocity and density the duct computed for a case; false when it holds
  // no record of that case.
  virtual bool Fallwerte(int fallindex, double& w, double& rho) const = 0;
  // Friction factor of the duct (Colebrook-White) for a Reynolds number,
  // roughness and hydraulic diameter.
  virtual double Reibungszahl(double re, double rauhigkeit, double dh) = 0;
  // The duct's own chapter of the data listing (its dimensions, fittings
  // and wall), numbered with `abschnitt`; a part without data lists none.
  virtual void AusgabeZeilen(int abschnitt, CAusgabeListe& zeilen) {
    (void)abschnitt;
    (void)zeilen;
  }
};

class UeberStroemTeil : public CModul {
 public:
  virtual std::unique_ptr<UeberStroemTeil> Kopie() const = 0;
  virtual bool IstGleich(const UeberStroemTeil& andere) const = 0;
  virtual int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) = 0;
  // Takes over the marks the checks set (the input statuses of the part
  // and of its fittings) from `von`; they are no input of the planner.
  virtual void UebernimmPruefmarken(const UeberStroemTeil& von) { (void)von; }
};

class AbluftVentilTeil {
 public:
  virtual ~AbluftVentilTeil() = default;
  virtual std::unique_ptr<AbluftVentilTeil> Kopie() const = 0;
  virtual bool IstGleich(const AbluftVentilTeil& andere) const = 0;
  virtual void Serialize(zv::archive::ArchiveWriter& ar) const = 0;
  virtual void Serialize(zv::archive::ArchiveReader& ar, int version) = 0;
  virtual int GetEingabeStatus() const = 0;
  virtual int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) = 0;
  // Takes over the marks the checks set (the input statuses of the part
  // and of its fittings) from `von`; they are no input of the planner.
  virtual void UebernimmPruefmarken(const AbluftVentilTeil& von) { (void)von; }
  virtual void BerechneFall(CAbgasZustand& zustand, double flaeche, int lastfall, int fallindex) = 0;
  // Pressure loss (valve and tee) of the first row of the first or the
  // second valve; 0 while the first valve has no rows.
  virtual double GetDruckverlust(bool zweitesVentil) const = 0;
  // The input values the section's data rows list, as print texts: each
  // valve's text and resistance coefficient, whether the second valve is
  // switched on, and the volume flow of each valve (m3/h). False (and no
  // rows) for parts that hold no such values.
  struct Angaben {
    std::string Text[2], Zeta[2], Volumenstrom;
    bool ZweitesVentil = false;
  };
  virtual bool DatenAngaben(Angaben& angaben) {
    (void)angaben;
    return false;
  }
};

class RohrTeileFabrik {
 public:
  virtual ~RohrTeileFabrik() = default;
  virtual std::unique_ptr<VerbLuftTeil> NeueVerbLuft(const AnlagenStruktur* aufbau) = 0;
  virtual std::unique_ptr<UeberStroemTeil> NeuesUeberStroem() = 0;
  virtual std::unique_ptr<AbluftVentilTeil> NeueAbluftVentile() = 0;
};

// The registered factory, or null (not owned).
RohrTeileFabrik* TeileFabrik();
void SetzeTeileFabrik(RohrTeileFabrik* fabrik);
