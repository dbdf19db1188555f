// CVerbLuft: a combustion-air duct of given straight length, cross-section
// and roughness, through which the appliances' combustion air (and the air
// a secondary-air device draws) flows. Per calculation case it computes the
// pressure loss of that flow (flow safety coefficient 1.2, Colebrook-White
// friction, the fittings' coefficients, a tee term) and keeps one result
// record per case.
//
// Owners: the installation room (air supply kind 3), the air side of an
// air-flue pipe section, and, as base of CVerbLuftTRGI, the room-air
// compound.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/physics/components/ausgabezeile.h"
#include "calc/physics/zeta.h"
#include "calc/plant/supply/zustand.h"
#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

class CAufBauE;
class CGrunddaten;

// The result of one case. The four value objects are scratch of the tee
// term: neither copied nor written.
class CVerbLuftWerte {
 public:
  CVerbLuftWerte() = default;
  CVerbLuftWerte(const CVerbLuftWerte& o) { *this = o; }
  // Copies the ten numbers only.
  CVerbLuftWerte& operator=(const CVerbLuftWerte& o);

  double Eta = 0.0;           // dynamic viscosity of the air, Pa s
  double Re = 0.0;
  double Lambda = 0.0;        // friction factor
  double Rho = 0.0;           // kg/m3
  double W = 0.0;             // m/s
  double Druckverlust = 0.0;  // Pa, to 0.01
  double Massenstrom = 0.0;   // kg/s
  double Volumenstrom = 0.0;  // m3/h, to 0.1
  double Temperatur = 0.0;    // degrees C
  double Zusatzdruck = 0.0;   // Pa
  CWDouble PDurchgang;        // loss at a tee passed straight through, Pa
  CWDouble PAbzweig;          // loss at a tee entered through the branch, Pa
  CWDouble ZetaDurchgang;
  CWDouble ZetaAbzweig;
};

class CVerbLuft : public CKWXBase {
 public:
  // The limits of every duct (profile "VerbLuft"), read by every constructor.
  struct Grenzen {
    double Lmin = 0.1, Lmax = 50.0, Dhmin = 0.05, Dhmax = 2.0, rmin = 0.0005, rmax = 0.005, Tlmin = 0.0,
           Tlmax = 30.0;
  };
  static const Grenzen& GetGrenzen();

  explicit CVerbLuft(CAufBauE* aufbau = nullptr);
  CVerbLuft(const CVerbLuft& other);
  CVerbLuft& operator=(const CVerbLuft&) = delete;
  ~CVerbLuft() override;

  // Plant file; `version` is the format version of the file being read.
  virtual void Serialize(zv::archive::ArchiveWriter& ar) const;
  virtual void Serialize(zv::archive::ArchiveReader& ar, int version);
  // Takes over every member of another duct (not LuftwertOben).
  virtual void KopiereVon(const CVerbLuft& other);
  // True exactly for the name "CVerbLuft": the test by which a duct is recognised.
  virtual bool IstKlasse(const std::string& name, int = 0, int = 0) const;

  bool operator==(const CVerbLuft& o) const;
  bool operator!=(const CVerbLuft& o) const { return !(*this == o); }

  // Links the plant structure and with it the basic data.
  void SetzeBezug(CAufBauE* aufbau);
  // Pressure loss of the air flow of the state record, Pa; `fall` -1
  // restarts the result list.
  double BerechneDruckverlust(const zv::supply::Zustand& zustand, std::int16_t fall);
  // The same into the record of a load: 0 full load, 1 part load;
  // `neu` starts the records anew.
  double BerechneDruckverlustJeLast(const zv::supply::Zustand& zustand, bool teillast, bool neu);
  // Colebrook-White friction factor; d = 0 takes the duct's Durchmesser.
  double BerechneReibungszahl(double re, double r, double d);
  void LoescheErgebnisse();
  // Area, circumference and hydraulic diameter from the dimensions.
  void BerechneQuerschnitt();
  // The duct's output rows, numbered "%02d.%d.%d" of (n, 0, 0). With
  // `lasten` 1 or 2 the records are those of full load and part load
  // (BerechneDruckverlustJeLast): the flows stand in one column per load
  // under its name; 0 shows the first record.
  void AusgabeZeilen(int n, CAusgabeListe& zeilen, int lasten = 0);
  void LeseGrenzen();

  // CKWXBase
  void Vorschlag(CWerte* wert) override;
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte* wert) override;
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;
  int GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int index,
                      bool ende) override;

  CWDouble Laenge;       // m
  CWDouble Durchmesser;  // m; hydraulic diameter for shapes other than round
  CWDouble Weite1;       // m
  CWDouble Weite2;       // m
  CWShort Form;          // 0 round, 1 square, 2 rectangular, 3 oval
  CWDouble Flaeche;      // m2
  CWDouble Umfang;       // m
  CWDouble Rauhigkeit;   // m
  CWDouble Temperatur;   // degrees C
  CWDouble Sicherheitszahl;
  CWDouble ZetaSumme;
  CZeta Widerstaende;
  CWDouble LuftwertOben;  // handed down by the pipe section above
  std::int32_t Bildnummer = 0;
  std::vector<std::unique_ptr<CVerbLuftWerte>> Ergebnisse;
  CAufBauE* Aufbau = nullptr;          // not owned
  CGrunddaten* Grunddaten = nullptr;   // the basic data inside Aufbau
  std::int32_t Fall = -1;

 protected:
  // More result records than this mark a damaged plant file.
  static constexpr std::int32_t kMaxFaelle = 10000;
};

// pi as the program uses it.
inline constexpr double kPi = 3.141592654;
