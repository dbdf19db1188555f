// The parts a pipe section owns that belong to the air-supply module: its
// combustion-air duct, its overflow opening and its exhaust-air valves.
//
// Seams: the air-supply module derives its CVerbLuft, CUeberStroem and
// CAbluftVentil from these bases and registers a factory; the pipe section
// creates, copies, compares and files the parts only through them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/physics/components/modul.h"

class AnlagenStruktur;

class VerbLuftTeil {
 public:
  virtual ~VerbLuftTeil() = default;
  virtual std::unique_ptr<VerbLuftTeil> Kopie() const = 0;
  virtual bool IstGleich(const VerbLuftTeil& andere) const = 0;
  virtual void Serialize(zv::archive::ArchiveWriter& ar) const = 0;
  virtual void Serialize(zv::archive::ArchiveReader& ar, int version) = 0;
  virtual int GetEingabeStatus() const = 0;
  virtual int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) = 0;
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
};

class UeberStroemTeil : public CModul {
 public:
  virtual std::unique_ptr<UeberStroemTeil> Kopie() const = 0;
  virtual bool IstGleich(const UeberStroemTeil& andere) const = 0;
  virtual int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) = 0;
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
  virtual void BerechneFall(CAbgasZustand& zustand, double flaeche, int lastfall, int fallindex) = 0;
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
