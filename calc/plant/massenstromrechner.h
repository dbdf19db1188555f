// The flue-gas mass-flow calculator for steam boilers: from the steam
// output, steam and feed-water temperatures, efficiency and calorific value
// it derives fuel amount, nominal output and heat input, and from the
// stoichiometric air and the excess air the standard and the operating
// flue-gas volume flows. Every heat generator owns one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

// One row of the saturated water/steam table.
struct WasserdampfZeile {
  double T;          // saturation temperature, degrees C
  double p;          // pressure, bar
  double vWasser;    // specific volume of the water, dm3/kg
  double vDampf;     // specific volume of the steam, m3/kg
  double rhoDampf;   // density of the steam, kg/m3
  double hWasser;    // enthalpy of the water, kJ/kg
  double hDampf;     // enthalpy of the steam, kJ/kg
  double r;          // evaporation heat, kJ/kg
};
inline constexpr int kWasserdampfZeilen = 30;
extern const WasserdampfZeile g_Wasserdampftafel[kWasserdampfZeilen];

class CCalcMassenstrom : public CKWXBase {
 public:
  CCalcMassenstrom();
  CCalcMassenstrom(const CCalcMassenstrom&) = default;
  CCalcMassenstrom& operator=(const CCalcMassenstrom& o);
  bool operator==(const CCalcMassenstrom& o) const;
  bool operator!=(const CCalcMassenstrom& o) const { return !(*this == o); }

  bool DampfWerte();
  bool SpeisewasserWerte();
  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar);

  // CKWXBase
  void Vorschlag(CWerte*) override {}
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>*) override {
    meldungen.clear();
    return 0;
  }

  CWDouble m_Dampfmenge;
  CWDouble m_Wirkungsgrad;
  CWDouble m_Abgastemperatur;
  CWDouble m_Dampftemperatur;
  CWDouble m_Speisewassertemperatur;
  CWDouble m_LuftmengeStoech;
  CWDouble m_Luftueberschuss;
  CWDouble m_Heizwert;
  CWDouble m_Nennleistung;
  CWDouble m_Brennstoffmenge;
  CWDouble m_DampfDruck;
  CWDouble m_SpeisewasserDruck;
  CWDouble m_DampfWaermeinhalt;
  CWDouble m_SpeisewasserWaermeinhalt;
  std::uint32_t m_Modus = 0;
  CWDouble m_Normvolumenstrom;
  CWDouble m_Betriebsvolumenstrom;
  CWDouble m_Feuerungsleistung;
  CWDouble m_SpeisewasserVolumen;
  CWDouble m_DampfVolumen;
  CWDouble m_DampfDichte;
  CWDouble m_Verdampfungswaerme;

 private:
  CWDouble* Werte(int i);
  const CWDouble* Werte(int i) const { return const_cast<CCalcMassenstrom*>(this)->Werte(i); }
};
