// What the air-supply classes ask of the plant document beyond the queries
// the plant parts share (zv::plant::PlantAbfrage): the supply-air exponent,
// the supply pressures the chimney head keeps in its last full-load and
// part-load results, and the flue-gas mass flow of the first heat
// generator.
//
// A seam: the document implements it and registers it while a plant is
// open; without one every answer is the one the program gives when no
// document is open (none or 0).
#pragma once

#include <string>

namespace zv::supply {

class ZuluftAbfrage {
 public:
  virtual ~ZuluftAbfrage() = default;
  // Query 10: the exponent of the supply-air pressure, or none.
  virtual const double* ExponentZuluft() const { return nullptr; }
  // Query 17: supply-air pressure of the last result whose case code has
  // bit 1 (full load), or none.
  virtual const double* ZuluftdruckVolllast() const { return nullptr; }
  // Query 61: the same for the last part-load result (bit 2).
  virtual const double* ZuluftdruckTeillast() const { return nullptr; }
  // Query 42: flue-gas mass flow of the first heat generator, kg/s.
  virtual double MassenstromErsterWaermeerzeuger() const { return 0.0; }
};

void SetzeZuluftAbfrage(const ZuluftAbfrage* abfrage);  // not owned; null: no document
const ZuluftAbfrage& Zuluft();

// Registers the texts of the air-supply classes with the string table.
void RegistriereZuluftTexte();

// The text of a string id cut at its first ";" (the list texts).
std::string ListenText(int id);

}  // namespace zv::supply
