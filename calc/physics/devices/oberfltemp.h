// COberflTemp: the surface-temperature check of one flue-path section: how
// warm the outside of its wall build-up gets when flue gas of a given inlet
// temperature flows through it. It holds a private copy of the section, the
// chosen case, the temperatures, heat-transfer coefficients, the five wall
// layers and the result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "calc/physics/components/ausgabezeile.h"
#include "calc/physics/wdw.h"

class CRechnen;
class CRohr;

namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

namespace zv::devices {

// Seam for the examined section (a chimney section CSchorn or a connecting
// piece CVerb): the check keeps its own copy and recomputes one case of it.
class PruefAbschnitt {
 public:
  virtual ~PruefAbschnitt() = default;
  // A new section of the same kind, assigned from this one.
  virtual std::unique_ptr<PruefAbschnitt> Kopie() const = 0;
  virtual bool IstVerbindungsstueck() const = 0;
  // CRohr::BerechneFall (te, without the wall-layer calculation) on entry
  // `fall` of state series A; the entry. Throws std::invalid_argument for
  // an index outside the series, before anything is computed.
  virtual CRechnen& BerechneFall(double te, int fall) = 0;
};

// The examined section as the program holds it: a private CSchorn or CVerb.
class RohrPruefAbschnitt : public PruefAbschnitt {
 public:
  // A copy of the section of the same kind (a CVerb when it is a
  // connecting piece, else a CSchorn), assigned with CRohr::operator=.
  explicit RohrPruefAbschnitt(const CRohr& abschnitt);
  ~RohrPruefAbschnitt() override;
  std::unique_ptr<PruefAbschnitt> Kopie() const override;
  bool IstVerbindungsstueck() const override;
  CRechnen& BerechneFall(double te, int fall) override;
  CRohr& Rohr() { return *rohr_; }

 private:
  std::unique_ptr<CRohr> rohr_;
};

}  // namespace zv::devices

class COberflTemp {
 public:
  COberflTemp();
  COberflTemp(const COberflTemp& other);
  COberflTemp& operator=(const COberflTemp& other);
  virtual ~COberflTemp();
  bool operator==(const COberflTemp& other) const;
  bool operator!=(const COberflTemp& other) const { return !(*this == other); }

  virtual void Serialize(zv::archive::ArchiveWriter& ar) const;
  virtual void Serialize(zv::archive::ArchiveReader& ar, int version);

  // Computes T_O and the values it rests on; nothing without a section copy.
  // Throws zv::physics::PhysikFehler (T_O left as it was) when the wall
  // layers' temperatures do not settle within the passes of the iteration.
  void Berechne();
  // Appends the check's rows.
  void AusgabeZeilen(int& abschnitt, CAusgabeListe& zeilen);

  double AlphaAussen = 0.0;      // alpha_a, W/(m2 K)
  double AlphaInnen = 0.0;       // alpha_i
  double R1 = 0.0;               // layer 1, m2 K/W
  double R23 = 0.0;              // layers 2 and 3
  double R45 = 0.0;              // layers 4 and 5
  double Tu = 0.0;               // ambient temperature, degrees C
  double Te = 0.0;               // flue-gas inlet temperature
  double TO = 0.0;               // result: surface temperature, whole degrees
  std::int32_t Schornstein = 0;  // 1 chimney section, 0 connecting piece
  std::int32_t Position = 0;
  std::int32_t Belegung = 0;
  double Dh = 0.0;
  double DhAussen = 0.0;
  std::int32_t QForm = 0;
  double K = 0.0;                // coefficient of heat transmission
  double TiwE = 0.0;             // inner wall temperature at the entry
  std::string Schichttext;       // label of layer 1
  std::string Bemerkung;
  CWdw Schichten;
  std::unique_ptr<zv::devices::PruefAbschnitt> Abschnitt;  // may be null
  std::int32_t Fall = 0;         // case index in series A of the copy
};
