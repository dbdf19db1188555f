// CMuendung: the design of the chimney outlet and its position on the
// building and among obstacles, and from them the wind velocity pressure
// that acts on the outlet in an unfavourable position. The chimney head owns
// one and edits a copy of it in the outlet page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/physics/components/ausgabezeile.h"
#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

class CMuendung : public CKWXBase {
 public:
  CMuendung();
  CMuendung(const CMuendung& other);
  CMuendung& operator=(const CMuendung& other);
  bool operator==(const CMuendung& other) const;
  bool operator!=(const CMuendung& other) const { return !(*this == other); }

  // The record inside the chimney head's record; `version` is the plant
  // file's format version.
  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar, int version);

  // A fresh record with the outlet text "Offene Mündung".
  void SetzeStandard();
  // -1 without an air-flue outlet text, else the number of its first two
  // characters.
  int GetLasKennziffer() const;
  // Outlet kinds: what sits on the outlet.
  enum Aufsatzart { REGENHAUBE = 13, OHNE_AUFSATZ = 32, AUFSATZ = 33, LAS_AUFSATZ = 34 };
  // The outlet's kind, held in `WeitererWert`; a record whose design was
  // never chosen (0, also every file before version 83) has none.
  int GetAufsatzArt() const { return WeitererWert.Wert == 0 ? OHNE_AUFSATZ : WeitererWert.Wert; }
  // Takes over an outlet design line of the table SONST (fields split at
  // ";": 0 name, 1 mask, 2 outlet kind, 3 inlet-zeta proposal, 4
  // outlet-zeta proposal, 5 flag: wind pressure off). The flag is cleared
  // first; a proposal other than -1 replaces a zeta not entered by the
  // user; fields the line lacks leave their values. The wind pressure is
  // computed again.
  void UebernehmeGestaltung(const std::string& zeile);
  // The wind pressure in Pa (also stored in Winddruck); sets Hinweis.
  double BerechneWinddruck();
  // Derives both angles from L, s1, s2 and length h.
  void BerechneWinkel();
  // Appends the outlet's rows; the section counter is increased first.
  void AusgabeZeilen(CAusgabeListe& zeilen, int& abschnitt);

  // CKWXBase
  void Vorschlag(CWerte* wert) override;
  void SpeichereVoreinstellung() override;
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;

  std::int32_t Gesetzt = 0;         // SetzeStandard left a non-empty outlet text
  CWString MuendungsText;           // control 1654
  CWShort WeitererWert;             // outlet kind (Aufsatzart); stored from file version 83
  CWString LasMuendungsText;        // control 1667
  std::int32_t DialogFlag = 0;      // set by the outlet page; stored from version 86
  std::int32_t WinddruckAus = 0;    // non-zero: no wind pressure, no range test
  CWDouble ZetaAustritt;            // control 1225, outlet loss coefficient
  CWDouble ZetaEintritt;            // control 1226, inlet loss coefficient
  CWDouble AbstandA;                // control 1218, horizontal distance a, m
  CWDouble AbstandH;                // control 1219, vertical ridge distance h, m
  CWDouble Dachneigung;             // control 1220, degrees
  CWShort LageVerbrennungsluft;     // control 1657: 0 same side, 1 opposite side
  CWShort Region;                   // control 1658: 0 inland, 1 coast
  CWShort Hindernisse;              // control 1659: 0 none
  CWDouble AbstandL;                // control 1221, obstacle distance L, m
  CWDouble WinkelHorizontal;        // control 1222, degrees; derived
  CWDouble WinkelHoehe;             // control 1223, elevation angle; derived
  CWDouble Winddruck;               // control 1224, Pa; result
  CWDouble LaengeS1;                // control 1227, m
  CWDouble LaengeS2;                // control 1228, m
  CWDouble LaengeH;                 // control 1229, m
  double VorschlagEintritt = 0.0;   // proposal for the inlet loss coefficient
  double VorschlagAustritt = 0.0;   // proposal for the outlet loss coefficient
  std::string Hinweis;              // advice of BerechneWinddruck

 private:
  void Beschreibe();
};
