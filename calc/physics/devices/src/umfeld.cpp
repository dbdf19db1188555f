#include "calc/physics/devices/umfeld.h"

#include "kwxlib/core/globals.h"
#include "kwxlib/core/zahltext.h"
#include "platform/text/cformat.h"

namespace zv::devices {

namespace {
GeraeteDokument g_Vorgabe;
GeraeteDokument* g_Dokument = nullptr;
}  // namespace

void SetzeGeraeteDokument(GeraeteDokument* dokument) { g_Dokument = dokument; }

GeraeteDokument& Geraetedokument() { return g_Dokument != nullptr ? *g_Dokument : g_Vorgabe; }

std::string ZahlMitTrenner(double wert) { return MitDezimalTrenner(zv::text::format("%.2f", wert)); }

}  // namespace zv::devices
