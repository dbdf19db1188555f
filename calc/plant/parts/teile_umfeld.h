// What the plant parts of this module ask of the plant document beyond the
// questions of calc/plant/umfeld.h: the combustion-air temperature that the
// junction's iteration tries, the exponent of the supply-air rise, whether
// the results are valid, and the message pump of the calculation walks.
//
// Seam: the document implements TeileDokument and registers it while a plant
// is open; without one every question gets the answer the program gives
// when no document is open (0, false or nothing).
#pragma once

namespace zv::parts {

class TeileDokument {
 public:
  virtual ~TeileDokument() = default;
  // Document question 75: the combustion-air temperature of pass 1
  // (`ersterDurchlauf`) or pass 2 that the next walk uses, degrees C.
  virtual void SetzeVerbrennungslufttemperatur(bool ersterDurchlauf, double t) {
    (void)ersterDurchlauf;
    (void)t;
  }
  // Document question 10: exponent n of the supply-air pressure rise.
  virtual double ZuluftExponent() const { return 0.0; }
  // The results of the plant are valid (nothing changed since the run).
  virtual bool ErgebnisseGueltig() const { return false; }
  // Dispatches at most one pending user-interface message.
  virtual void PumpeMeldung() {}
};

// Registration; not owned. Null returns to the built-in answers.
void SetzeTeileDokument(TeileDokument* dokument);
TeileDokument& Teiledokument();

// Registers the texts of this module with the program's string table
// (idempotent).
void RegistriereTeileTexte();

}  // namespace zv::parts
