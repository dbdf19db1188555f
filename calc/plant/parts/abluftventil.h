// CAbluftVentil: the one or two exhaust-air valves through which a chimney
// section of a multiple-occupancy plant takes in the exhaust air of a
// ventilation system. It holds the valves' input values and computes per
// calculation case what the valve air does to the flue gas: the valve's own
// pressure loss, the loss of the tee through which it enters, and the mixed
// gas state. Every chimney section owns one and stores it with itself.
//
// The per-case rows are the secondary-air rows CNebWerte; they are kept
// behind this class so that callers see them as VentilZeile.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

class CAbgasZustand;
class CAufBauE;
class CNebWerte;

namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

// What one valve did in one case and pass.
struct VentilZeile {
  double Cp = 0.0;              // specific heat of the valve air, J/(kg K)
  double Temperatur = 0.0;      // mixed temperature, degrees C
  double H2O = 0.0;             // mixed water-vapour content, %
  double CO2 = 0.0;             // mixed CO2 content, %
  double Gaskonstante = 0.0;    // mixed gas constant, J/(kg K)
  double Dichte = 0.0;          // kg/m3: of the valve air, finally of the mixture
  double Geschwindigkeit = 0.0; // m/s: in the valve, finally in the section
  double Druckverlust = 0.0;    // loss of the valve, Pa
  double Abzweigverlust = 0.0;  // loss of the tee, Pa
  double Luftmassenstrom = 0.0; // kg/s
  double AbzweigZeta = 0.0;
};

// Appends a fresh row to a list of secondary-air rows; its index.
int AddNebWerte(std::vector<std::unique_ptr<CNebWerte>>& liste);

class CAbluftVentil : public CKWXBase {
 public:
  // The four row lists: valve 1 for pass element 1 and 0, valve 2 likewise.
  enum Liste { V1_ELEMENT1 = 0, V1_ELEMENT0 = 1, V2_ELEMENT1 = 2, V2_ELEMENT0 = 3 };

  CAbluftVentil();
  CAbluftVentil(const CAbluftVentil&) = delete;
  CAbluftVentil& operator=(const CAbluftVentil& o);
  bool operator==(const CAbluftVentil& o) const;
  bool operator!=(const CAbluftVentil& o) const { return !(*this == o); }
  ~CAbluftVentil() override;

  // The structure whose basic data (p_L, R_L, S_E of the current case) the
  // calculation reads; not owned.
  void SetzeAufbau(CAufBauE* aufbau) { m_Aufbau = aufbau; }

  // Mixes the valve air of case `fall` (65535 restarts) into the state,
  // whose section has the area `flaeche` (m2); `wort` is not used.
  void BerechneFall(CAbgasZustand& zustand, double flaeche, int wort, int fall);
  // Valve loss + tee loss of the first pass-element-1 row of valve 2
  // (`zweitesVentil`) or valve 1; 0.0 when valve 1 has no rows.
  double GetDruckverlust(bool zweitesVentil) const;

  void Serialize(zv::archive::ArchiveWriter& ar) const;
  // Throws zv::archive::ArchiveError for a damaged record; the object is
  // then left as it was.
  void Serialize(zv::archive::ArchiveReader& ar, int version);

  int AnzahlZeilen(Liste liste) const;
  VentilZeile Zeile(Liste liste, int index) const;

  // CKWXBase
  void Vorschlag(CWerte* wert) override;
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;

  std::uint32_t m_Status = 0;
  CWDouble m_Volumenstrom;  // each valve, m3/h
  CWDouble m_Temperatur;    // exhaust-air temperature, degrees C
  CWString m_Ventil1;
  CWString m_Ventil2;
  CWDouble m_Zeta1;
  CWDouble m_Zeta2;
  double m_Reserve1 = 0.0;
  double m_Reserve2 = 0.0;
  double m_Durchmesser1 = 0.0;  // connection diameters, m
  double m_Durchmesser2 = 0.0;
  std::uint32_t m_AusListe1 = 1;
  std::uint32_t m_AusListe2 = 1;
  std::uint32_t m_ZweitesVentil = 0;
  CAufBauE* m_Aufbau = nullptr;
  std::int32_t m_LetzterFall = -1;

 private:
  using Zeilen = std::vector<std::unique_ptr<CNebWerte>>;
  // Steps 1 and 2 of a case: the row lists reach the case.
  void BereiteFallVor(int fall);
  void SchreibeZeile(Liste liste, const VentilZeile& werte);
  void MischeVentil(VentilZeile& zeile, CAbgasZustand& zustand, double d, double zeta, double flaeche) const;
  Zeilen m_Zeilen[4];
};
