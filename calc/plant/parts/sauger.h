// CSauger: the flue-gas fan ("Rauchsauger") that draws the flue gas out of
// the chimney. It holds the fan's design data (throttle damper and its
// draught loss, design flue-gas temperature, volume and draught
// requirement), the maker and type chosen from the fan table SAUGER with
// their characteristic values, and derives the dependent values from the
// operating point the document gives it. It takes no part in the
// calculation walks; the chimney head scales its pressure figure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/physics/components/modul.h"
#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

class CSauger : public CModul, public CKWXBase {
 public:
  static constexpr int kKennwerte = 9;

  // The operating values the fan works with (the document fills the first
  // six before it opens the fan page).
  struct Betriebswerte {
    double R = 0.0;        // gas constant of the flue gas, J/(kg K)
    double pL = 0.0;       // air pressure, Pa
    double m = 0.0;        // flue-gas mass flow, kg/s
    double rho1 = 0.0;     // density and velocity that form the damper zeta
    double w1 = 0.0;
    double rho2 = 0.0;     // density for the requirement
    double w = 0.0;        // velocity (derived), m/s
    double SE = 0.0;       // flow safety coefficient
    double P0 = 0.0;       // pressure figure, Pa (two decimals)
    double A = 0.0;        // cross-section area, m2
    double ZetaHose = 0.7; // added when several flues are combined
  };

  CSauger();
  CSauger& operator=(const CSauger& o);
  bool operator==(const CSauger& o) const;
  bool operator!=(const CSauger& o) const { return !(*this == o); }
  ~CSauger() override;

  // Before the fan page opens (multiple occupancy gives `modus`).
  void SetzeArbeitspunkt(double se, double p0, bool drosselklappeVorschlagen, int modus, int schalter,
                         double flaeche);
  void BerechneBetriebswerte();
  // Ninth characteristic value := eighth x a^2 / b.
  double SkaliereDruck(double a, double b);

  // ---- Data sheet (sauger_zeilen.cpp). ----
  // Appends the fan's data-sheet rows for the main printout: maker and
  // type, the characteristic values, the heading of the fan diagram; each
  // block takes the next section number. Sets the maker number again from
  // the maker text when it carries one after a tab.
  void DatenblattZeilen(int& abschnitt, CAusgabeListe& zeilen);
  // A maker's record of the makers table.
  struct HerstellerAdresse {
    std::string Name, Strasse, Ort, Tel, Fax;
    long Plz = 0;
  };
  // Finds a maker by its number (exact match only); false when not found.
  using HerstellerSuche = bool (*)(long nummer, HerstellerAdresse& adresse);
  // The search the data sheet uses; null: the program's makers table.
  static void SetzeHerstellerSuche(HerstellerSuche suche);

  // ---- Component operations. ----
  const ModulKlasse* GetRuntimeClass() const override;
  void Serialize(zv::archive::ArchiveWriter& ar) const override;
  void Serialize(zv::archive::ArchiveReader& ar, int version) override;
  CAbgasZustand* BerechneModul(CAbgasZustand*, int, int, CAbgasZustand*, int) override { return nullptr; }
  void SetzeFolgeFlaeche(double) override {}
  double GetFlaeche() override { return 0.0; }
  void SetzeLuftwert(double) override {}
  double GetLuftwert() override { return 0.0; }
  int GetEingabeStatus() override { return EingabeStatus; }
  std::string GetBezeichnung() override;
  void SetzeKettensumme(double) override {}
  void AddiereKettensumme(double) override {}
  double GetKettensumme() override { return 0.0; }
  void ResetKettensumme() override {}
  int HatAbzweigFormstueck() override { return 0; }

  // ---- CKWXBase ----
  void Vorschlag(CWerte* wert) override;
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;
  int GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int index,
                      bool ende) override;

  CWShort m_Drosselklappe;     // 0 without, 1 with throttle damper; -1 new
  CWDouble m_Zugverlust;       // Pa
  CWDouble m_ZetaKlappe;
  CWDouble m_Abgastemperatur;  // degrees C
  CWDouble m_Abgasmenge;       // m3/h
  CWDouble m_Dichte;           // kg/m3
  CWDouble m_Zugbedarf;        // Pa
  CWShort m_DIN18160;
  CWString m_Hersteller;
  std::uint32_t m_HerstellerAusListe = 1;
  std::int32_t m_HerstellerNr = -1;
  CWString m_Typ;
  std::uint32_t m_TypAusListe = 1;
  CWDouble m_Kennwerte[kKennwerte];
  std::string m_Text;
  std::uint32_t m_Wert1 = 1;
  std::uint32_t m_Wert2 = 1;
  std::uint32_t m_ZuegeZusammen = 0;
  double m_TVorschlag = 0.0;
  Betriebswerte m_Betrieb;
  std::uint32_t m_Merker = 0;
};
