// Registration of the plant document and of the pipe-section parts factory.
#include "calc/physics/components/anlage.h"
#include "calc/physics/components/rohrteile.h"

namespace {
ModulDokument g_LeeresDokument;
ModulDokument* g_Dokument = nullptr;
RohrTeileFabrik* g_Fabrik = nullptr;
}  // namespace

ModulDokument& Dokument() { return g_Dokument != nullptr ? *g_Dokument : g_LeeresDokument; }
void SetzeDokument(ModulDokument* dokument) { g_Dokument = dokument; }

RohrTeileFabrik* TeileFabrik() { return g_Fabrik; }
void SetzeTeileFabrik(RohrTeileFabrik* fabrik) { g_Fabrik = fabrik; }
