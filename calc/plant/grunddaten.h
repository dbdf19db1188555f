// The basic data of one plant: site height, the two safety factors, the gas
// constant of air, the outside temperature of three ambient cases with the
// air pressure and density derived from them, the Reynolds floor, and three
// sets of ambient temperatures around the flue path (one per kind of rear
// ventilation of a section). The plant structure holds exactly one; the
// calculation selects one ambient case at a time and every component reads
// the current values from here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/physics/components/anlage.h"
#include "calc/physics/umgebung.h"
#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

// It is the basic data that the sections and the property formulas read.
class CGrunddaten : public CKWXBase, public RohrGrunddaten {
 public:
  static constexpr int kSaetze = 3;
  static constexpr int kVorgaben = 10;

  CGrunddaten();
  CGrunddaten(const CGrunddaten& other);
  CGrunddaten& operator=(const CGrunddaten& other);
  bool operator==(const CGrunddaten& other) const;
  bool operator!=(const CGrunddaten& other) const { return !(*this == other); }
  ~CGrunddaten() override = default;

  // Calculation interface.
  void BerechneLuftdruck();
  int SetzeBerechnungsfall(int fall);
  // Ambient temperature at the outlet for a ventilation kind.
  double GetUmgebungsTemperatur(int art, bool feucht, double h) const override;
  // Warm zone, cold zone, installation room and outdoors/outlet; the second
  // argument is the wet-operation switch.
  void GetUmgebungsTemperaturen(double h, int feucht, int art, double& warm, double& kalt, double& raum,
                                double& aussen) const override;
  double GetTemperaturFuerBereich(int art, double a, double b, double c, double d, int modus) const override;

  // Defaults and take-over.
  void SetzeVorgabenSatz(int n);
  void UebernimmKlimawerte();
  // The project's first and second site height (-99.0 when unknown).
  void UebernimmOrtshoehe(double hoehe1, double hoehe2);

  // Set of a ventilation kind: 0 and 1 -> 0, 2 -> 1, 3 -> 2, other -> 0.
  static int SatzDerArt(int art);

  // Plant file (version = the file's format version; writing uses the newest).
  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar, int version);

  int GetEingabeStatus() const { return static_cast<int>(m_Status); }
  static bool IstKlasse(const std::string& name) { return name == "CGrunddaten"; }

  // Takes the edited copy of the page back: marks `geaendert` when it
  // differs, assigns it and sets the status from the range check.
  void UebernehmeEingabe(const CGrunddaten& kopie, bool& geaendert);

  // CKWXBase
  void Vorschlag(CWerte* wert) override;
  void SpeichereVoreinstellung() override;
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;

  // StoffGrunddaten
  double GaskonstanteLuft() const override { return m_RL.Wert; }
  double Luftdruck() const override { return m_pLAktuell; }
  double ReynoldsMin() const override { return m_ReynoldsZahl.Wert; }
  double SicherheitStroemung() const override { return m_Se.Wert; }
  // RohrGrunddaten
  double KorrekturSH() const override { return m_Sh.Wert; }
  double UmgebungsTemperaturFall0() const override { return m_Aussentemperatur[0].Wert; }

  std::uint32_t m_Status = 0;
  CWDouble m_Luftdruck[kSaetze];
  CWDouble m_Aussentemperatur[kSaetze];
  CWDouble m_Tuo[kSaetze];
  CWDouble m_TuoF[kSaetze];
  CWDouble m_Se;
  CWDouble m_Sh;
  CWDouble m_RL;
  CWDouble m_GeoHoehe;
  CWDouble m_Tul[kSaetze];
  CWDouble m_TulF[kSaetze];
  CWDouble m_Tuu[kSaetze];
  CWDouble m_TuuF[kSaetze];
  CWDouble m_Tuh[kSaetze];
  CWDouble m_Tub[kSaetze];
  CWDouble m_Luftdichte[kSaetze];
  CWDouble m_ReynoldsZahl;
  double m_TlAktuell = 0.0;
  double m_RhoAktuell = 0.0;
  double m_pLAktuell = 0.0;
  double m_GeoHoeheVorschlag = 0.0;
  double m_Vorschlag[13] = {};
  double m_Vorgabesatz[kSaetze][kVorgaben] = {};

 private:
  void LeseVorgabesaetze();
  void LeseGrenzen();
  void SetzeBeschreibungen();
  void WendeAlleSaetzeAn();
  // The per-set member of row k (2 ... 9) of the default sets.
  CWDouble* SatzWert(int k, int s);
  // Key row and set of a per-set value of this object; false for others.
  bool FindeSatzWert(const CWerte* wert, int& k, int& s) const;
};
