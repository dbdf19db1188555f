#include "calc/physics/umgebung.h"

#include <cmath>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "platform/text/cformat.h"

namespace zv::physics {

bool g_EN13384A3 = false;

namespace {
const BrennstoffQuelle* g_Brennstoffquelle = nullptr;
const Anlagenabfrage* g_Anlagenabfrage = nullptr;
const Anlagenabfrage g_KeineAnlage;
}  // namespace

void SetzeBrennstoffQuelle(const BrennstoffQuelle* quelle) { g_Brennstoffquelle = quelle; }
void SetzeAnlagenabfrage(const Anlagenabfrage* abfrage) { g_Anlagenabfrage = abfrage; }

const BrennstoffKennwerte& Brennstoff(int r) {
  const BrennstoffKennwerte* zeile = g_Brennstoffquelle ? g_Brennstoffquelle->Zeile(r) : nullptr;
  if (!zeile)
    throw PhysikFehler(zv::text::format("Brennstoff %d ist in der Brennstofftabelle nicht vorhanden", r));
  return *zeile;
}

const Anlagenabfrage& Anlage() { return g_Anlagenabfrage ? *g_Anlagenabfrage : g_KeineAnlage; }

double ProfilZahl(const std::string& abschnitt, const std::string& schluessel, const std::string& vorgabe) {
  return TextNachDouble(ProfilLeseString(abschnitt, schluessel, vorgabe));
}

void ZeigeMeldung(const std::string& text) { kwx::messages().messageBox(text, {}, kwx::Buttons::Ok, kwx::Icon::Warning); }

double Endlich(double wert, const char* groesse) {
  if (!std::isfinite(wert))
    throw PhysikFehler(std::string("Berechnung nicht möglich: ") + groesse + " ist keine endliche Zahl");
  return wert;
}

}  // namespace zv::physics

#include "calc/physics/tabellen.h"

namespace zv::physics {
namespace {
const PhysikTabellen* g_Tabellen = nullptr;
const PhysikTabellen g_LeereTabellen;
}  // namespace
void SetzePhysikTabellen(const PhysikTabellen* tabellen) { g_Tabellen = tabellen; }
const PhysikTabellen& Tabellen() { return g_Tabellen ? *g_Tabellen : g_LeereTabellen; }
}  // namespace zv::physics
