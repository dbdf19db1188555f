// The records the quotation document holds besides its sections: the
// project header as the quotation program builds it, the address block of
// the addressee and of the delivery, and the build-up data of the sketch.
// Each stores itself in the quotation archive with its own version gates,
// read against the process-wide archive version.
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

// Project header: 40 text values and two doubles (only the first stored).
class CQebProjekt {
 public:
  enum Wert : int {
    NUMMER = 0, BEARBEITER = 1, DATUM = 2, ZEIT = 3, ENAME1 = 4, ENAME2 = 5, ENAME3 = 6, ESTRASSE = 7,
    EORT = 8, ETEL = 9, EFAX = 10, EHANDY = 11, EEMAIL = 12, EWEB = 13, EANREDE = 14, EANSPRECH = 15,
    KUNDENNR = 16, MATCHCODE = 17, SNAME1 = 19, SNAME2 = 20, SSTRASSE = 21, SORT = 22, STEL = 23,
    SFAX = 24, SHANDY = 25, SEMAIL = 26, SWEB = 27, SANREDE = 28, SANSPRECH = 29, SKUNDENNR = 30,
    SMATCHCODE = 31, EPLZ = 33, SPLZ = 34
  };
  static constexpr int kWerte = 40;

  void Leeren();
  std::string& Text(int i) { return Werte[i].Text; }
  const std::string& Text(int i) const { return Werte[i].Text; }

  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar);

  CWString Werte[kWerte];
  double Hoehe1 = -99.0;  // stored
  double Hoehe2 = -99.0;  // held in memory only
};

// Address block of the addressee or of the delivery: 16 text values (name
// lines 1 and 2, street, postcode, town, customer number, match code,
// salutation, telephone, fax, mobile, e-mail, web address, contact person,
// country, spare). The first fourteen are the L and A columns of a
// project's address row.
class CQEBKunde : public CKWXBase {
 public:
  static constexpr int kWerte = 16;
  enum Wert : int { NAME1 = 0, ANREDE = 7, ANSPRECH = 13 };
  CQEBKunde();
  void Leeren();

  // CKWXBase: nothing to propose, preset or react to; always valid.
  void Vorschlag(CWerte*) override {}
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte*) override { return 0; }
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>*) override {
    meldungen.clear();
    return 1;
  }

  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar);
  CWString Werte[kWerte];
};

// Build-up data of the sketch (stored as seven integers and two values).
class CAufbau {
 public:
  CAufbau();
  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar);

  bool Boden = true, Innen = true, Schacht = true, Aufsatz = true, Verschleiss = false;
  std::int32_t Eintritt = 0;
  bool Zweitpruefung = false;
  bool Weiterer = false;  // a further switch the plug-in hands over
  CWDouble Wert1, Wert2;
};
