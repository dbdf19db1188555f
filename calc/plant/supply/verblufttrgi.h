// CVerbLuftTRGI: the combustion-air duct to the outside of an installation
// room in the room-air compound. Beside the pressure loss of CVerbLuft it
// computes the volume flow the duct delivers at a given pressure
// difference, and, with dimensioning switched on, the minimum free
// cross-section a required volume flow needs (general pressure balance,
// the TRGI formula with the equivalent length, or the short formula with
// the sum of coefficients) with proposed dimensions for it.
#pragma once

#include <cstdint>

#include "calc/plant/supply/verbluft.h"

class CVerbLuftTRGI : public CVerbLuft {
 public:
  // Side ratios of a rectangular proposal by Seitenverhaeltnis 0 ... 9.
  static constexpr double kSeitenverhaeltnis[10] = {1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0};

  explicit CVerbLuftTRGI(CAufBauE* aufbau = nullptr);
  CVerbLuftTRGI(const CVerbLuftTRGI& other);
  ~CVerbLuftTRGI() override = default;

  void Serialize(zv::archive::ArchiveWriter& ar) const override;
  void Serialize(zv::archive::ArchiveReader& ar, int version) override;
  using CVerbLuft::KopiereVon;
  // Takes over the duct part and every added member.
  virtual void KopiereVon(const CVerbLuftTRGI& other);

  bool operator==(const CVerbLuftTRGI& o) const;
  bool operator!=(const CVerbLuftTRGI& o) const { return !(*this == o); }

  // Luftvolumenstrom from Foerderdruck. False when there is no result:
  // the range check fails (the flow stays as it was), or the iteration
  // ends at its round limit without meeting its tolerance (a negative
  // pressure or resistance gives no finite flow): then the duct delivers
  // no proven air, Luftvolumenstrom is 0 without state and the duct is
  // faulty (EingabeStatus 2).
  bool BerechneLuftvolumenstrom();
  // MinQuerschnitt by the short formula or the general pressure balance.
  // False when nothing is computed (no pressure or required flow), or the
  // iteration misses its tolerance: then MinQuerschnitt is 0 without state
  // (no proposal).
  bool BerechneErforderlicheFlaeche();
  // MinQuerschnitt by the TRGI formula (the short formula while the
  // profile switch "TrgiZvshk" is 0); false as above.
  bool BerechneNachTrgi();
  // VorgabeDurchmesser and VorgabeWeite2 from MinQuerschnitt.
  void BerechneAbmessungen();

  // CKWXBase
  void Vorschlag(CWerte* wert) override;
  int WertGeaendert(CWerte* wert) override;
  const std::string& GetSektion() override;

  CWDouble Luftvolumenstrom;   // m3/h the duct delivers at Foerderdruck
  double Volumenstrom = 0.0;   // m3/h required
  double Leistung = 0.0;       // kW served
  CWDouble Foerderdruck;       // Pa available
  std::uint32_t Vorgabe = 0;   // 1 dimensioning on
  std::uint32_t NachTrgi = 1;  // 1 TRGI formula, 0 short formula
  CWDouble MinQuerschnitt;     // m2
  std::uint32_t VorgabeForm = 0;  // 0 round, 1 square, 2 rectangular
  CWDouble VorgabeDurchmesser;    // m
  CWDouble VorgabeWeite2;         // m
  std::uint32_t Seitenverhaeltnis = 0;
  CWDouble AequivalenteLaenge;    // m, or the sum of coefficients; state 2 computed

 private:
  // The plant structure for the air pressure (query 51 when none is linked).
  CGrunddaten* Basisdaten();
  bool Dimensioniere();
  // A dimensioning without solution: no proposal.
  bool KeinQuerschnitt();
};

// The profile switch "Luftverbund"/"TrgiZvshk", read at every calculation.
int TrgiZvshk();
