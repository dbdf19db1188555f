// CRaum: the room-dimension record from which the dialog "Ermitteln
// Raumvolumen" computes a room volume for the room-air compound. A room
// node keeps the record that produced its volume, so that the dimensions
// come back when the dialog opens again and are saved with the plant.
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

class CRaum : public CKWXBase {
 public:
  CRaum();
  CRaum(const CRaum& other) : CKWXBase(other) { *this = other; }
  // Copies the five values and Flaechenvorgabe.
  CRaum& operator=(const CRaum& other);

  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar);

  // CKWXBase
  void Vorschlag(CWerte*) override {}
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  // Any change: floor area and volume follow.
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;

  CWDouble Laenge;       // m
  CWDouble Breite;       // m
  CWDouble Grundflaeche; // m2
  CWDouble Hoehe;        // m
  CWDouble Volumen;      // m3
  std::uint32_t Flaechenvorgabe = 0;  // 1 the floor area is entered directly
};
