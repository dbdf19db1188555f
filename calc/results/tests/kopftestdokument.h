// The plant document around the head step and the head's texts in the
// tests: the answers of the test document plus the parts the head step asks
// for, with an ambient temperature of 0 degrees C at the head.
#pragma once

#include <memory>

#include "calc/results/skopf.h"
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

// One occupancy of two appliances whose state E of the largest draught ran:
// 1.1 needs 12 g/s and carries 14 g/s, may get 25 Pa and gets 22.49 Pa (at
// positive pressure a smallest permitted overpressure of 10 Pa against
// 8 Pa, as draughts -10 and -8); 1.2 has no permitted value.
inline void GroessterZugZweierFeuerstaetten(KopfTestDokument& doc, CSKopf& kopf, bool ueber) {
  doc.mehrfach = true;
  doc.aufbau.m_Ueberdruck.Wert = ueber ? 1 : 0;
  doc.aufbau.m_AnzBelegungen.Wert = 1;
  doc.aufbau.m_FstJeBelegung[0].Wert = 2;
  kopf.ErgebnisMF = std::make_unique<CErgebnis_MF>(2, 2);
  CErgebnis_MF& mf = *kopf.ErgebnisMF;
  kopf.Zustandsindex[ZUSTAND_E] = 0;
  CFstErgebnis& a = mf.Zustand[ZUSTAND_E].At(0, 0);
  a.Wert[0] = 0.012;
  a.Wert[1] = 0.014;
  a.Wert[2] = ueber ? -10.0 : 25.0;
  a.Wert[3] = ueber ? -8.0 : 22.49;
  mf.Zustand[ZUSTAND_E].At(0, 1).Wert[0] = -1.0;
}

}  // namespace zv::results::test
