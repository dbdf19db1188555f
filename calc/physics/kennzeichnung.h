// The product designation that a section's product must carry after
// DIN V 18160-1, built from the classes of EN 1443 and a thermal-resistance
// class, e.g. "DIN V 18160-1 - T400-N1/N2-W-3-G-TR22".
#pragma once

#include <string>

#include "kwxlib/core/werte.h"

namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

class CRechnen;

class CKennzeichnung {
 public:
  CKennzeichnung();

  // Builds every class and the designation from the section's calculators
  // of series A and B, the additional pressure Pz of series B, the row of the
  // section's fuel in the fuel table and whether it is a connecting piece.
  void BildeKennzeichnung(const CRechnen& a, const CRechnen& b, double zusatzdruck, int brennstoffZeile,
                          bool verbindungsstueck);

  // The designation text the six classes make ("DIN V 18160-1 - T080-..."),
  // empty while the classes are; a plant read from its file holds the
  // classes, not the text.
  std::string Text() const;

  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar);

  std::string Temperaturklasse;   // "T080" ... "T600", "T???"
  std::string Druckklasse;        // "N1/N2", "P1/P2", "H1/H2"
  std::string Korrosionsklasse;   // "1", "2", "3"
  std::string Russbrandklasse;    // "G", "O"
  std::string Kondensatklasse;    // "W", "D"
  std::string Waermeklasse;       // "TR" and two digits
  bool Verbindungsstueck = false;
  CWString Bezeichnung;
};
