// What the targets that build or load a plant share: a quiet message and
// dialog service, a private program profile, the plant's texts and four
// fuel rows, set up once per process.
#pragma once

#include <cstdint>

#include "calc/document/zorvanedoc.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/brennstoffe.h"
#include "fuzz/fuzz_util.h"
#include "kwxlib/core/globals.h"

namespace zv::fuzz {

inline void richteDokumentEin() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  quietMessages();
  SetzeProgrammProfil(scratchDir() + "/Tarvelin13384.ini");
  zv::plant::RegistrierePlantTexte();
  struct Still : DokumentDialoge {};
  static Still still;
  SetzeDokumentDialoge(&still);
  g_Brennstoffe = CBrennstoffTabelle{};
  for (int i = 0; i < 4; ++i) {
    CBrennstoffSatz s;
    s.CO2max = 11.93;
    s.GRUPPE = static_cast<std::uint16_t>(i == 0 ? 4 : i);
    s.BRSTNR = i * 3;
    g_Brennstoffe.Zeilen[i] = s;
  }
  g_Brennstoffe.Letzte = 3;
}

}  // namespace zv::fuzz
