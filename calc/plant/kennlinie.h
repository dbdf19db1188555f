// The characteristic curves of a heat generator for multiple occupancy:
// per operating state (0 out of operation, 1 full load, 2 part load,
// 3 setting value) the flue-gas temperature and the draught it needs as
// functions of the mass flow that actually passes it, computed from a curve
// kind and five parameters, or entered freely (kind -1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

class CWRZKennlinieFaktoren {
 public:
  CWRZKennlinieFaktoren();
  bool operator==(const CWRZKennlinieFaktoren& o) const;
  bool operator!=(const CWRZKennlinieFaktoren& o) const { return !(*this == o); }

  void SetzeArt(int art, int inBetrieb, bool uebernehmen);
  void SetzeParameter(int modus, double wert);
  void BerechneFaktoren();
  // Low 16 bits of the mode: 3, 4, 5, 7 temperature (high 16 bits non-zero:
  // the "MIT Beharrung" triple), any other the draught.
  double GetWert(int modus, double xRef, double x) const;
  double GetStandardwert(int modus);
  int PruefeGrenzen(std::string& meldungen, std::vector<int>* fehlerIds);
  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar);

  // k0..k2 temperature with steady state ("MIT Beharrung"), k3..k5 without,
  // k6..k10 b0..b4 of the draught.
  CWDouble m_Wert[11];
  std::uint32_t m_Reserve = 0;
  double m_Parameter[5] = {};
  double m_Standard[5] = {};
  std::int32_t m_Art = -1;
  std::uint32_t m_InBetrieb = 0;
};

class CWRZKennlinie : public CKWXBase {
 public:
  CWRZKennlinie();
  bool operator==(const CWRZKennlinie& o) const;
  bool operator!=(const CWRZKennlinie& o) const { return !(*this == o); }

  void SetzeStandardKoeffizienten();
  void BerechneKoeffizienten(int n, double wert);
  double GetKurvenwert(int modus, double xRef, double x) const;
  double GetStandardwert(int n);
  void SetzeStatusAlle(std::uint16_t status);
  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar, int version);

  // CKWXBase
  void Vorschlag(CWerte*) override {}
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;

  std::uint32_t m_Status = 0;
  CWRZKennlinieFaktoren m_Satz[4];
  std::uint32_t m_Herkunft = 0;
  std::int32_t m_Art = -1;

  // The value of the kind as the curve page hands it over.
  CWShort* ArtWert() { return &m_ArtWert; }

 private:
  CWShort m_ArtWert;  // stands for m_Art in WertGeaendert
};
