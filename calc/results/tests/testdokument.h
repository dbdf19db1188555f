// The plant document around the chimney head in the tests: a plant
// structure, the results-valid and multiple-occupancy answers, and the
// modified flag, registered for the lifetime of one object.
#pragma once

#include <string>

#include "calc/plant/aufbau.h"
#include "calc/results/kopfumfeld.h"

namespace zv::results::test {

struct TestDokument : KopfDokument {
  CAufBauE aufbau;
  bool mehrfach = false;
  bool gueltig = true;
  bool einstellwert = false;
  double hoehen = 10.0;
  int geaendert = 0;

  TestDokument() {
    RegistriereErgebnisTexte();
    SetzeKopfDokument(this);
    SetzeArchivName("Anlage.ZQ1");
  }
  ~TestDokument() override {
    SetzeKopfDokument(nullptr);
    SetzeArchivName("");
  }
  bool MehrfachBelegung() const override { return mehrfach; }
  bool ErgebnisseGueltig() const override { return gueltig; }
  const CAufBauE* Aufbau() const override { return &aufbau; }
  double SummeSchornHoehen() const override { return hoehen; }
  bool Einstellwert() const override { return einstellwert; }
  void SetzeGeaendert() override { ++geaendert; }
};

}  // namespace zv::results::test
