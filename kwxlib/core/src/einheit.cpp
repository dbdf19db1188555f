#include "kwxlib/core/einheit.h"

#include <iterator>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/strings.h"
#include "kwxlib/core/textformat.h"
#include "kwxlib/core/upnrechner.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace {

struct Zeile {
  std::uint16_t id;
  const char* name;
  const char* formel;
};

// Part k of a formula converts a value of the unit into the unit with index
// k of the same group; "%f" stands for the value.
const Zeile kEinheiten[] = {
    {0x0100, "kW", "%f,@%f,0.7355,/,@%f,1000,*,4.19,/,@%f,1000,*,1.16,/,@"},
    {0x0101, "Ps", "%f,.7355,*,@%f,@%f,735.5,*,4.19,/,@%f,735.5,*,1.16,/,@"},
    {0x0102, "cal/s", "%f,4.19,*,1000,/,@%f,4.19,*,735.5,/,@%f,@%f,4.19,*,1.16,/,@"},
    {0x0103, "kcal/h", "%f,1.16,*,1000,/,@%f,1.16,*,735.5,/,@%f,1.16,*,4.19,/,@%f,@"},
    {0x0200, "°C", "%f,@%f,273.15,+,@%f,17.78,+,0.5556,/,@%f,1.25,/,@"},
    {0x0201, "K", "%f,273.15,-,@%f,@%f,273.15,-,17.78,+,0.5556,/,@%f,273.15,-,1.25,/,@"},
    {0x0202, "°F", "%f,0.5556,*,17.78,-,@%f,0.5556,*,17.78,-,273.15,+,@%f,@%f,0.5556,*,17.78,-,1.25,/,@"},
    {0x0203, "°R", "%f,1.25,*,@%f,1.25,*,273.15,+,@%f,1.25,*,17.78,+,0.5556,/,@%f,@"},
    {0x0300, "Pa", "%f,@%f,100,/,@%f,1.0197,*,1e-5,*,@%f,0.10197,*,@%f,0.9869,*,1e-5,*,@%f,0.75006,*,1e-2,*,@"},
    {0x0301, "mbar", "%f,100,*,@%f,@%f,1.0197,*,1e-3,*,@%f,10.197,*,@%f,0.98692,*,1e-3,*,@%f,0.75006,*,@"},
    {0x0302, "at", "%f,98066.5,*,@%f,980.665,*,@%f,@%f,10000.3,*,@%f,0.96784,*,@%f,735.56,*,@"},
    {0x0303, "mm Ws", "%f,9.80645,*,@%f,0.098064,*,@%f,0.99997,*,1e-4,*,@%f,@%f,0.96781,*,1e-4,*,@%f,0.073554,*,@"},
    {0x0304, "atm", "%f,101325,*,@%f,1013.25,*,@%f,1.03323,*,@%f,10332.6,*,@%f,@%f,760,*,@"},
    // Torr to at: 133.322 Pa / 98066.5 Pa = 1.3595e-3.
    {0x0305, "Torr", "%f,133.32,*,@%f,1.3332,*,@%f,1.3595,*,1e-3,*,@%f,13.595,*,@%f,1.3158,*,1e-3,*,@%f,@"},
    {0x0400, "kg/s", "%f,@%f,3600,*,@%f,1000,*,@%f,3600000,*,@"},
    {0x0401, "kg/h", "%f,3600,/,@%f,@%f,3.6,/,@%f,1000,*,@"},
    {0x0402, "g/s", "%f,1000,/,@%f,3.6,*,@%f,@%f,3600,*,@"},
    {0x0403, "g/h", "%f,3600000,/,@%f,1000,/,@%f,3600,/,@%f,@"},
    {0x0500, "m", "%f,@%f,10,*,@%f,100,*,@%f,1000,*,@%f,100,*,2.54,/,@"},
    {0x0501, "dm", "%f,10,/,@%f,@%f,10,*,@%f,100,*,@%f,10,*,2.54,/,@"},
    {0x0502, "cm", "%f,100,/,@%f,10,/,@%f,@%f,10,*,@%f,2.54,/,@"},
    {0x0503, "mm", "%f,1000,/,@%f,100,/,@%f,10,/,@%f,@%f,25.4,/,@"},
    {0x0504, "Inch", "%f,2.54,*,100,/,@%f,2.54,*,10,/,@%f,2.54,*,@%f,25.4,*,@"},
    {0xA000, "m²", "%f,@%f,100,*,@%f,10000,*,@%f,1000000,*,@"},
    {0xA001, "dm²", "%f,100,/,@%f,@%f,100,*,@%f,10000,*,@"},
    {0xA002, "cm²", "%f,10000,/,@%f,100,/,@%f,@%f,100,*,@"},
    {0xA003, "mm²", "%f,1000000,/,@%f,10000,/,@%f,100,/,@"},
    {0x0600, "%", ""},
    {0x0700, "kg/m³", ""},
    {0x0800, "m²K/W", ""},
    {0x0900, "W/m*K", ""},
    {0xC000, "m³/h", ""},
};

}  // namespace

double CMEinheitElement::RechneUm(double wert, std::uint16_t nachEinheit) const {
  const unsigned k = nachEinheit & 0xFFu;
  if (Formel.empty()) return wert;
  // mm² and Inch hold no part for themselves (their last part would be
  // used), so a conversion into the own unit is answered here.
  if (nachEinheit == static_cast<std::uint16_t>(Id)) return wert;

  std::string_view rest(Formel);
  auto at = rest.find('@');
  if (at == std::string_view::npos || at == 0) {
    const std::string meldung = FormatiereText(zv::text::loadString(IDS_KWX_UMRECHENFEHLER),
                                               {static_cast<long long>(k), static_cast<long long>(Id)});
    kwx::messages().messageBox(meldung, {}, kwx::Buttons::Ok, kwx::Icon::None);
    return 0.0;
  }
  std::string_view teil = rest.substr(0, at);
  rest.remove_prefix(at + 1);
  for (unsigned i = 1; i <= k; ++i) {
    at = rest.find('@');
    if (at == std::string_view::npos || at == 0) break;
    teil = rest.substr(0, at);
    rest.remove_prefix(at + 1);
  }

  // The value enters the formula as "%f" prints it (six decimals).
  const std::string zahl = zv::text::format("%f", wert);
  std::string formel;
  for (std::size_t i = 0; i < teil.size(); ++i) {
    if (teil[i] == '%' && i + 1 < teil.size() && teil[i + 1] == 'f') {
      formel += zahl;
      ++i;
    } else {
      formel += teil[i];
    }
  }
  CUPNRechner rechner;
  rechner.SetFormel(formel);
  return rechner.GetErgebnis();
}

CMEinheitListe::CMEinheitListe() {
  elemente_.reserve(std::size(kEinheiten));
  for (const auto& z : kEinheiten) elemente_.emplace_back(z.id, z.name, z.formel);
}

const CMEinheitElement* CMEinheitListe::Suche(std::uint16_t einheit) const {
  for (const auto& e : elemente_)
    if (e.Id == einheit) return &e;
  return nullptr;
}

double CMEinheitListe::RechneUm(double wert, std::uint16_t vonEinheit, std::uint16_t nachEinheit) const {
  const CMEinheitElement* e = Suche(vonEinheit);
  return e ? e->RechneUm(wert, nachEinheit) : 0.0;
}

void CMEinheitListe::GetName(std::string& name, std::uint16_t einheit) const {
  const CMEinheitElement* e = Suche(einheit);
  name = e ? e->Name : std::string();
}

std::string CMEinheitListe::GetName(std::uint16_t einheit) const {
  std::string n;
  GetName(n, einheit);
  return n;
}

void CMEinheitListe::FuelleListe(std::uint16_t einheit, std::vector<std::string>& liste) const {
  for (const auto& e : elemente_)
    if (((e.Id >> 8) & 0xFFu) == ((einheit >> 8) & 0xFFu)) liste.push_back(e.Name);
}

bool WaehleEinheit(std::uint16_t& einheit) {
  std::vector<std::string> namen;
  EinheitListe().FuelleListe(einheit, namen);
  const auto wahl = kwx::messages().chooseUnit(namen, einheit & 0xFF);
  if (!wahl) return false;
  einheit = static_cast<std::uint16_t>((einheit & 0xFF00) | (*wahl & 0xFF));
  return true;
}
