// CUeberStroem: the overflow opening ("Überströmöffnung") of an air-flue
// system, through which combustion air from the annular gap flows, driven
// by the draught available there. Against the flow its step searches, case
// by case, the air mass flow at which the opening's loss plus the air-side
// losses of the annular gap equal the available draught (a probing step,
// then secant steps); in flow direction it hands that mass flow on as an
// air flow without combustion.
//
// The operations carry the names and arguments of the component walks
// (BerechneModul, BerechneSchritt, the row and case operations) over the
// plant's state record zv::supply::Zustand; the opening joins the
// component tree as the pipe section's UeberStroemTeil through
// zv::supply::UeberStroemModul (rohrteile.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/physics/components/ausgabezeile.h"
#include "calc/plant/supply/zustand.h"
#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

// The result of one case and pass.
class CWerteUeberStroem {
 public:
  // Copies the seven values, not Schritte.
  CWerteUeberStroem& operator=(const CWerteUeberStroem& o);

  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar);

  CWDouble DichteRingspalt;  // kg/m3
  CWDouble DichteOeffnung;   // kg/m3
  CWDouble Luftstrom;        // kg/s, the searched value
  CWDouble Unterdruck;       // Pa available at the opening
  CWDouble DruckOeffnung;    // Pa
  CWDouble DruckRingspalt;   // Pa
  CWDouble Lufttemperatur;   // degrees C
  std::uint32_t Schritte = 0;
};

class CUeberStroem : public CKWXBase {
 public:
  // More cases than this mark a damaged plant file.
  static constexpr std::int32_t kMaxFaelle = 10000;

  CUeberStroem();
  ~CUeberStroem() override;
  // Copies status, shape, widths, area, zeta, SE factor and the records.
  CUeberStroem& operator=(const CUeberStroem& o);
  bool operator==(const CUeberStroem& o) const;
  bool operator!=(const CUeberStroem& o) const { return !(*this == o); }

  std::unique_ptr<CUeberStroem> Kopie() const;
  // The class name of the plant file and of the component tree.
  static constexpr const char* kKlassenName = "CUeberStroem";

  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar, int version);
  // Flow direction; `fallindex` 0xFFFF starts a new calculation.
  zv::supply::Zustand* BerechneModul(zv::supply::Zustand* zulauf, int lastfall, int fallindex,
                                          zv::supply::Zustand* zweig, int extra);
  // One correction step of the search against the flow.
  zv::supply::Zustand* BerechneSchritt(zv::supply::Zustand* zustand, int lastfall, int fallindex,
                                            int extra);
  // First case, end case (exclusive), running number, rows.
  void ErgebnisZeilen(int ersterFall, int endFall, int abschnitt, CAusgabeListe& zeilen);
  void DatenZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen);
  void VerwerfeLetztenFall();
  void UebernehmeAlsFall(int fall);
  int GetEingabeStatus() const { return EingabeStatus; }

  // The search, driven by the document's multiple-occupancy iteration.
  void SetzeStartMassenstrom(int n, int fall);
  // Index of the trial with the smallest residual (Startwert becomes its
  // mass flow), -1 without trials; `leeren` empties the trials afterwards.
  int BesterVersuch(bool leeren);
  double GetMassenstrom();

  // CKWXBase
  void Vorschlag(CWerte* wert) override;
  void SpeichereVoreinstellung() override;
  void EinheitGeaendert(CWerte* wert) override;
  int WertGeaendert(CWerte*) override { return 0; }
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;

  CWShort Form;       // 0 round, 1 square, 2 rectangular, 3 oval
  CWDouble Weite1;    // m
  CWDouble Weite2;    // m
  CWDouble Flaeche;   // m2
  CWDouble Zeta;
  CWDouble SEFaktor;  // kept with the opening, not used by its calculation
  double Startwert = 0.0001;  // kg/s
  std::vector<std::unique_ptr<CWerteUeberStroem>> Voll;  // Durchlauf 0
  std::vector<std::unique_ptr<CWerteUeberStroem>> Teil;  // Durchlauf set
  zv::supply::Zustand Zustand;
  std::int32_t Belegung = 0;  // occupancy and position of the section holding it
  std::int32_t Position = 0;
  std::int16_t Fallindex = -1;
  std::uint8_t Schrittmerker = 0;
  double LetzterWert = 0.0;
  double LetztesResiduum = 0.0;
  double Schritt = 1e-5;
  std::vector<double> Versuchsresiduen;
  std::vector<double> Versuchswerte;

 private:
  void LeereFaelle();
  void NeuesPaar();
  CWerteUeberStroem& Satz(bool teil, int fall);
};
