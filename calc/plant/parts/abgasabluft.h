// CAbgasAbluft: the flue-gas/exhaust-air unit, an opening through which the
// exhaust air of a room (a ventilation system) enters the flue. It is a
// secondary-air device with its own opening (shape and dimensions) and
// fittings, and its own mixing step: per case it mixes the exhaust air into
// the flue gas and computes the pressure the opening needs and the
// supply-air pressure. The document holds at most one.
//
// The rows are the secondary-air device's CNebWerte: CpLuft, TempMisch,
// H2O, CO2, Gaskonstante, Dichte, Geschwindigkeit as the device fills them,
// ZugZuluft the supply-air pressure, ZugGeraet the pressure needed at the
// opening, Einstelldruck the exhaust-air volume flow (m3/h).
#pragma once

#include <string>
#include <vector>

#include "calc/physics/devices/nebenluft.h"
#include "calc/physics/zeta.h"

class CAbgasAbluft : public CNebenLuft {
 public:
  // Shapes of the opening.
  enum Form { RUND = 0, QUADRAT = 1, RECHTECK = 2, OVAL = 3 };

  CAbgasAbluft();
  CAbgasAbluft& operator=(const CAbgasAbluft& o);
  bool operator==(const CAbgasAbluft& o) const;
  bool operator!=(const CAbgasAbluft& o) const { return !(*this == o); }
  ~CAbgasAbluft() override;

  const ModulKlasse* GetRuntimeClass() const override;
  void Serialize(zv::archive::ArchiveWriter& ar) const override;
  void Serialize(zv::archive::ArchiveReader& ar, int version) override;
  void UebernehmeEingabe(EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) override;
  void FuelleBaumzweig(AnlagenBaum* baum, AnlagenBaum::Eintrag eltern) override;
  std::string GetBezeichnung() override;
  void StoffwertZeilen(CAusgabeListe& zeilen, int& abschnitt) override;
  void DatenZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen) override;
  void OeffneEingabe(EingabeSeiten& seiten, zv::devices::SeitenFabrik& fabrik) override;
  void BerechneMischung(CNebWerte& zeile, const CAbgasZustand& zustand, bool ersterSatz) override;

  // CKWXBase
  void EinheitGeaendert(CWerte* wert) override;
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;
  int GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int index,
                      bool ende) override;

  // Area, circumference and hydraulic diameter of the opening by shape.
  void BerechneGeometrie();

  // Class limits from the profile section "ABGASABL", read once.
  struct Grenzen {
    double DhMin = 0.05, DhMax = 2.0;
    std::uint16_t Einheit = 0x0500;
  };
  static const Grenzen& LeseGrenzen();
  static void VergissGrenzen();  // tests

  CWShort m_Form;
  CWDouble m_Durchmesser;  // m; the hydraulic diameter after BerechneGeometrie
  CWDouble m_Weite1;       // m
  CWDouble m_Weite2;       // m
  CWDouble m_Flaeche;      // m2
  CWDouble m_Umfang;       // m
  CWDouble m_ZetaSumme;
  CZeta m_Zeta;
  // Input status of the fittings (1 complete, 2 faulty).
  int m_ZetaStatus = 0;
  // The read-only volume-flow text of the input page (first row, one
  // decimal) while the results are valid.
  std::string m_VolumenstromText;
};
