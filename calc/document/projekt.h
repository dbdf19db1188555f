// CProjekt: the project record of a plant (project number, editor, date,
// recipient and site with their addresses, customer identifiers, place
// heights). The document holds one; it is stored inside the plant file.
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

class CProjekt : public CKWXBase {
 public:
  static constexpr int kTexte = 24;
  // Indices into Werte (0-based) of the 24 text values.
  enum Wert : int {
    NUMMER = 0, BEARBEITER, DATUM, ENAME1, ENAME2, ESTR, EORT, ETEL, EFAX, EEMAIL, EHANDY, EURL, EANSPRECH,
    KDNR, MATCHCODE, VERTNR, SNAME1, SNAME2, SSTR, SORT, ANREDE, EPLZ, SPLZ, RABATT
  };

  CProjekt();
  CProjekt(const CProjekt& other);
  CProjekt& operator=(const CProjekt& other);
  // Compares the 24 texts and the three reserved texts only.
  bool operator==(const CProjekt& other) const;
  bool operator!=(const CProjekt& other) const { return !(*this == other); }

  // The stored form; `version` is the plant file's format version.
  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar, int version);

  int GetEingabeStatus() const { return Status; }
  std::string& Text(Wert w) { return Werte[w].Text; }
  const std::string& Text(Wert w) const { return Werte[w].Text; }

  // CKWXBase: section "PROJEKT", never a range fault.
  void Vorschlag(CWerte*) override {}
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte*) override { return 0; }
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>*) override {
    meldungen.clear();
    return 0;
  }

  std::int32_t Status = 0;  // 0 new, 1 complete, 2 faulty
  CWString Werte[kTexte];
  std::string Schornsteinfeger;  // responsible district chimney sweep
  std::string Reserviert[3];
  std::int32_t ReserviertZahl = 0;
  double HoeheEmpfaenger = -99.0;  // m above sea level; -99.0 none
  double HoeheStandort = -99.0;    // held in memory only

  // The postcode split of files before version 20: the part before the first
  // blank becomes the postcode, the rest the place; without a blank the
  // postcode stays empty.
  static void TeilePostleitzahl(std::string& ort, std::string& plz);

 private:
  void Beschreibe();
};
