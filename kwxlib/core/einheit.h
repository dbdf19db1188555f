// The unit system. A unit id is 16 bits: the quantity group in the high
// byte, the unit's index within its group in the low byte; 0 means no unit.
// Each unit carries a conversion formula to every unit of its group, in
// postfix notation, evaluated by CUPNRechner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum KwxEinheit : std::uint16_t {
  EINHEIT_KEINE = 0x0000,
  EINHEIT_KW = 0x0100, EINHEIT_PS = 0x0101, EINHEIT_CAL_S = 0x0102, EINHEIT_KCAL_H = 0x0103,
  EINHEIT_GRAD_C = 0x0200, EINHEIT_K = 0x0201, EINHEIT_GRAD_F = 0x0202, EINHEIT_GRAD_R = 0x0203,
  EINHEIT_PA = 0x0300, EINHEIT_MBAR = 0x0301, EINHEIT_AT = 0x0302, EINHEIT_MMWS = 0x0303,
  EINHEIT_ATM = 0x0304, EINHEIT_TORR = 0x0305,
  EINHEIT_KG_S = 0x0400, EINHEIT_KG_H = 0x0401, EINHEIT_G_S = 0x0402, EINHEIT_G_H = 0x0403,
  EINHEIT_M = 0x0500, EINHEIT_DM = 0x0501, EINHEIT_CM = 0x0502, EINHEIT_MM = 0x0503, EINHEIT_INCH = 0x0504,
  EINHEIT_PROZENT = 0x0600,
  EINHEIT_KG_M3 = 0x0700,
  EINHEIT_M2K_W = 0x0800,
  EINHEIT_W_MK = 0x0900,
  EINHEIT_M2 = 0xA000, EINHEIT_DM2 = 0xA001, EINHEIT_CM2 = 0xA002, EINHEIT_MM2 = 0xA003,
  EINHEIT_B000 = 0xB000,  // not in the list; shown with "%.2f" keeping its zeros
  EINHEIT_M3_H = 0xC000,
  EINHEIT_M3 = 0xD000,    // not in the list (no name)
};

class CMEinheitElement {
 public:
  CMEinheitElement(std::uint32_t id, std::string name, std::string formel)
      : Id(id), Name(std::move(name)), Formel(std::move(formel)) {}

  // Converts a value of this unit into the unit of the same group whose
  // index is the low byte of `nachEinheit`.
  double RechneUm(double wert, std::uint16_t nachEinheit) const;

  std::uint32_t Id;    // holds the 16-bit unit id
  std::string Name;    // UTF-8, e.g. "°C"
  std::string Formel;  // one "@"-terminated part per unit of the group
};

class CMEinheitListe {
 public:
  // The list of the system's units.
  CMEinheitListe();

  // 0.0 when the from-unit is not in the list.
  double RechneUm(double wert, std::uint16_t vonEinheit, std::uint16_t nachEinheit) const;
  // Empty for an id that is not in the list.
  void GetName(std::string& name, std::uint16_t einheit) const;
  std::string GetName(std::uint16_t einheit) const;
  // Appends the names of all units of the id's group, in list order.
  void FuelleListe(std::uint16_t einheit, std::vector<std::string>& liste) const;

  const CMEinheitElement* Suche(std::uint16_t einheit) const;
  const std::vector<CMEinheitElement>& Elemente() const { return elemente_; }

 private:
  std::vector<CMEinheitElement> elemente_;
};

// Unit choice dialog "Auswahl Maßeinheit" (through kwx::messages()): lists
// the units of the group of `einheit` with the current one selected; on
// "&Weiter" `einheit` becomes the chosen unit and the result is true.
bool WaehleEinheit(std::uint16_t& einheit);
