// The plant tree of the input side: the project data, the plant structure,
// the basic data and the installation room, then one item per component of
// the navigation list, each with its input status as its picture (0 not
// entered, 1 complete, 2 to be checked, 3 changed by the structure) and its
// own branch. The tree control is the program's (AnlagenBaum).
#pragma once

#include "calc/physics/components/modul.h"

class CZorvaneDoc;

// Item data of the top-level items that are no component; a component's
// item carries its index in the navigation list.
inline constexpr int kBaumProjekt = -1, kBaumAufbau = -2, kBaumGrunddaten = -3, kBaumAufstellraum = -4,
                     kBaumRaumMF = -5;

// Empties the tree (Leere), refills the navigation list from the component
// tree and the tree from the document.
class AnlagenBaumLeeren : public AnlagenBaum {
 public:
  virtual void Leere() = 0;
};
void FuelleAnlagenBaum(CZorvaneDoc& doc, AnlagenBaumLeeren& baum);
