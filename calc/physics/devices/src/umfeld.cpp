#include "calc/physics/devices/umfeld.h"

#include "kwxlib/core/globals.h"
#include "platform/text/cformat.h"

namespace zv::devices {

namespace {
GeraeteDokument g_Vorgabe;
GeraeteDokument* g_Dokument = nullptr;
}  // namespace

void SetzeGeraeteDokument(GeraeteDokument* dokument) { g_Dokument = dokument; }

GeraeteDokument& Geraetedokument() { return g_Dokument != nullptr ? *g_Dokument : g_Vorgabe; }

std::string ZahlMitTrenner(double wert) {
  std::string text = zv::text::format("%.2f", wert);
  if (!text.empty() && !DezimalTrenner.empty() && DezimalTrenner[0] != '.') {
    const auto p = text.find('.');
    if (p != std::string::npos) text[p] = DezimalTrenner[0];
  }
  return text;
}

}  // namespace zv::devices
