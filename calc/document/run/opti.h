// The remedial-measure advisors: which measures apply to a plant that fails
// its proof of function, and the change of the plant for the measures the
// user chose. COpti_E works on the cases of a single-occupancy plant,
// COpti_M on the appliances and sections of a multiple-occupancy result.
// Also here: the optimise command (40014).
#pragma once

#include <vector>

class CErgebnis;
class CZorvaneDoc;

namespace zv::run {

class CRechenlauf;

class COpti {
 public:
  virtual ~COpti() = default;
  virtual void Analysiere(CZorvaneDoc* doc) = 0;
  virtual void Anwenden() = 0;

 protected:
  CZorvaneDoc* m_Doc = nullptr;
};

// Flags: -1 not offered, 0 offered, 1 chosen.
class COpti_E : public COpti {
 public:
  enum Massnahme {
    QUERSCHNITT = 0, EINTRITT, SANIERUNG_DRUCK, ZULUFT, SAUGER, FEUCHT, ISOLIERUNG_VERB, ISOLIERUNG_KALT,
    BAUART, NEBENLUFT, KONDENSATION, SANIERUNG_TEMPERATUR, ANZAHL
  };
  void Analysiere(CZorvaneDoc* doc) override;
  // Changes the plant for every chosen measure; the cross-section and fan
  // measures (0, 4) act through the next run instead.
  void Anwenden() override;
  bool operator==(const COpti_E& o) const;
  int Flag[ANZAHL] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

 private:
  void Druckregeln(int ergebnis);
  void Temperaturregeln(int ergebnis);
};

class COpti_M : public COpti {
 public:
  enum Skalar { P1 = 0, P2, P3, P4, P5, T1, T2, T3, T4, T5, W1, W2, W3, ANZAHL };
  void Analysiere(CZorvaneDoc* doc) override;
  void Anwenden() override;
  bool operator==(const COpti_M& o) const;
  int Flag[ANZAHL] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // Per appliance (occupancy - 1, position - 1): connecting-piece
  // insulation, cross-section adjustment, effective height, damper.
  std::vector<std::vector<int>> I, Q, H, K;
};

// Single occupancy proved for negative pressure, whose heat generator
// pushes its flue gas with a fan of its own (a negative draught, that is an
// overpressure, in the load of case `e`), and case `e` misses a pressure
// condition with a positive pressure at the chimney inlet (Pz below 0): the
// appliance drives the flue into overpressure. No supply air and no fan can
// mend that; the plant is one of positive pressure, or its flue too narrow.
bool DruecktAbgasEin(const CZorvaneDoc& doc, const CErgebnis& e);

// Command 40014: aligns the sections of the flue path (asking first when
// they differ), stores the start size and calculates with optimisation.
// False when the user declined.
bool OnQuerschnittOptimieren(CZorvaneDoc& doc, CRechenlauf& lauf);

}  // namespace zv::run
