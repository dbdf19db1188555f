// The plant document around the head step and the head's texts in the
// tests: the answers of the test document plus the parts the head step asks
// for, with an ambient temperature of 0 degrees C at the head.
#pragma once

#include "calc/results/tests/testdokument.h"

namespace zv::results::test {

struct KopfTestDokument : TestDokument {
  double zuluft = 0.0;         // the installation room's pressure loss, Pa
  double abschnitt = 9999.0;   // smallest inner-wall temperature of the sections
  bool brennstoff135 = false;
  bool maxUnterdruck = false;
  bool imFreien = false;
  int weitere = 0;
  bool marke = false;      // the first heat generator's transfer mark
  double zugbedarf = 0.0;  // its pressure figure P for the draught share

  KopfTestDokument() {
    RegistriereKopfRechnung();
    for (CWDouble& t : aufbau.m_Grunddaten.m_Tuo) t.Wert = 0.0;
    for (CWDouble& t : aufbau.m_Grunddaten.m_TuoF) t.Wert = 0.0;
  }
  ~KopfTestDokument() override { SetzeKopfSchritt(nullptr); }
  double ZuluftDruckverlust(const CAbgasZustand&) override { return zuluft; }
  double KleinsterAbschnittWert(int) override { return abschnitt; }
  bool UebertragMarke() const override { return marke; }
  // P when the surplus covers it, the surplus when it lies between 0 and P, else 0.
  double ZugAnteil(int, int, double d) override { return d >= zugbedarf ? zugbedarf : d >= 0.0 ? d : 0.0; }
  bool BrennstoffGruppe135() const override { return brennstoff135; }
  bool MaxUnterdruckSchalter() const override { return maxUnterdruck; }
  bool AnlageImFreien() const override { return imFreien; }
  int WeitereAbschnitte() const override { return weitere; }
};

}  // namespace zv::results::test
