// CRohr: the pipe section of the flue path, one straight run of flue with
// its cross section, lengths and heights, wall build-up, fittings, optional
// combustion-air duct and the per-case calculation states (series A and B).
// Never used by itself: the chimney section CSchorn and the connecting
// piece CVerb derive from it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/plant/abgaszustand.h"
#include "calc/physics/gegenstrom.h"
#include "calc/physics/components/modul.h"
#include "calc/physics/components/rohrteile.h"
#include "calc/physics/kennzeichnung.h"
#include "calc/physics/rechnen.h"
#include "calc/physics/wdw.h"
#include "calc/physics/zeta.h"
#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

class AnlagenStruktur;
class RohrGrunddaten;
namespace zv::profile {
class IniFile;
}

// A construction type carried by the plant file.
class CBauart {
 public:
  struct Lage {
    std::int16_t Material = 0;
    double Dicke = 0.0;
    std::int32_t Flag = 0;
  };
  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar, int version);
  bool operator==(const CBauart&) const = default;

  std::string Name;
  double Wanddicke = 0.0;
  double Waermewiderstand = 0.0;
  double RauhigkeitInnen = 0.0;
  double RauhigkeitAussen = 0.0;
  std::int16_t Code1 = 0;
  std::int16_t Code2 = 0;
  Lage Lagen[5];
  std::int32_t Wert1 = 0;
  double Wert2 = -1.0;
  std::int32_t Wert3 = 0;  // filed from 14
  std::int32_t Flag = 0;   // filed from 35
};

// The current record of the construction-type table as the product test
// reads it (the table layer implements it).
class BauartDatensatz {
 public:
  virtual ~BauartDatensatz() = default;
  virtual bool HatFeld(const std::string& name) const = 0;
  // A logical field: true when its first character is "T".
  virtual bool Logisch(const std::string& name) const = 0;
};

// Bits of the process-wide copy mode of CRohr::operator=.
enum RohrKopie : unsigned {
  ROHR_KOPIE_A = 1,  // everything but cross section and construction
  ROHR_KOPIE_Q = 2,  // cross sections
  ROHR_KOPIE_B = 4,  // construction
  ROHR_KOPIE_ALLES = 7,
};
extern unsigned g_RohrKopiermodus;

// Name of the plant file being read or written: the exhaust-air valves are
// filed only in files named "*.SPD".
extern std::string g_ArchivDateiName;

// Number of a material by its name in the material table, 0 when unknown;
// the old-file wall conversion looks materials up by name. The table layer
// registers it.
using MaterialSuche = int (*)(const std::string& name);
void SetzeMaterialSuche(MaterialSuche suche);

// The construction type an exchange-file material code stands for ("AF -
// Aluminium, flexibel" ...); empty for codes without one and unknown codes.
std::string MaterialBauart(const std::string& code);

class CRohr : public CModul, public CKWXBase {
 public:
  CRohr();
  CRohr(const CRohr& other);
  ~CRohr() override;
  CRohr& operator=(const CRohr& other);
  bool operator==(const CRohr& other) const;
  bool operator!=(const CRohr& other) const { return !(*this == other); }
  // The marks the checks set: the input status of the section, of its wall
  // layers, of its fittings and of its parts. They are no input.
  void UebernimmPruefmarken(const CRohr& von);
  // Takes over from an edited copy that holds no other inputs
  // (EingabenGeaendert false) what its pages checked or restated: the
  // marks, and the layer switch of a wall computed from its layers (which
  // the take-over turns into the construction kind).
  void UebernimmGepruefteKopie(const CRohr& kopie) {
    UebernimmPruefmarken(kopie);
    Wandaufbau.Wert = kopie.Wandaufbau.Wert;
  }
  // The edited copy `neu` holds inputs other than the section `alt`: the
  // comparison without the check marks, so that a copy whose pages only
  // checked it (walked through, nothing typed) is no change of the plant.
  template <class T>
  static bool EingabenGeaendert(const T& alt, const T& neu) {
    T vergleich;
    vergleich.KopiereVon(neu, ROHR_KOPIE_ALLES);
    vergleich.UebernimmPruefmarken(alt);
    // A wall computed from its layers (construction kind 6) stays one when
    // the construction page sets its layer switch to say so.
    if (alt.Bauweise.Wert == 6 && neu.Bauweise.Wert == 6) vergleich.Wandaufbau.Wert = alt.Wandaufbau.Wert;
    return alt != vergleich;
  }

  // ---- CModul ----
  const ModulKlasse* GetRuntimeClass() const override;
  void Serialize(zv::archive::ArchiveWriter& ar) const override;
  void Serialize(zv::archive::ArchiveReader& ar, int version) override;
  void GetLuftTemperaturen(int argument, int reiheA, double& tEintritt, double& tAustritt) override;
  int GetLuftfuehrung() override { return Luftfuehrung; }
  bool SetzeQuerschnitt(double d, double a, double b, int form, double dS, double aS, double bS,
                        int formS) override;
  CAbgasZustand* BerechneModul(CAbgasZustand* zulauf, int lastfall, int fallindex, CAbgasZustand* zweig,
                               int extra) override;
  void SetzeFolgeFlaeche(double flaeche) override;
  double GetFlaeche() override { return Flaeche.Wert; }
  void SetzeLuftwert(double wert) override;
  double GetLuftwert() override;
  int GetEingabeStatus() override { return EingabeStatus; }
  double GetUmgebungsTemp(int flag) override;
  void UebergebeEintrittswinkel(double& winkel) override;
  void SetzeKettensumme(double wert) override { Kettensumme = wert; }
  void AddiereKettensumme(double wert) override;
  double GetKettensumme() override { return Kettensumme; }
  void ResetKettensumme() override { Kettensumme = LUES.Wert + Laenge.Wert; }
  int HatAbzweigFormstueck() override;
  void VerwerfeLetztenFall() override;
  void UebernehmeAlsFall(int fall) override;
  CAbgasZustand* BerechneSchritt(CAbgasZustand* zustand, int lastfall, int fallindex, int extra) override;
  void GetFallKennwerte(double& massenstrom, double& flaeche, double& luftwert, double& luftMassenstrom,
                        int reiheA) override;

  // ---- Added virtual operations, in this order. ----
  virtual void ReserviertD(int argument);
  virtual double GetPruefTemperatur();
  virtual bool GetQuerschnitt(double& dh, double& a, double& b, int, double& dhS, double& aS, double& bS, int);
  virtual void SetzeRingspaltVorgabe();
  virtual void ReserviertE();
  virtual bool IstProduktErlaubt(const BauartDatensatz& satz);
  virtual bool PasstProduktsatz(const BauartDatensatz& satz);
  virtual void GetAbschnittsTitel(std::string& text);
  virtual int IstSchornstein();
  virtual void GetProduktFilter(std::string& text, bool schacht, long hersteller, long hersteller2);

  // ---- CKWXBase ----
  void Vorschlag(CWerte* wert) override;
  int WertGeaendert(CWerte* wert) override;
  const std::string& GetSektion() override;
  void GetInfoText(std::string& text, int controlId) override;

  // ---- Direct operations. ----
  bool PruefeLuftspalt();
  bool IstProduktSystem() const;
  int GetSystemNr() const;
  int GetSystemNrS() const;
  // Look-ups in the systems and makers tables (rohr_tabellen.h): the
  // largest angle of the product system (-1 without one), the name of the
  // maker `Hersteller`, and for a section with a system and without air
  // duct the first system of its product filter with a larger thermal
  // resistance for the first wall layer.
  double GetSystemWert() const;
  void GetHerstellerName(std::string& text) const;
  void WaehleSystemNachWiderstand();
  void GleicheZonenAus();
  void FasseZone4Zusammen();
  bool HatLuftspaltVorgabe() const { return Luftfuehrung != 0 && Daemmdicke.Wert > 0; }
  void ErzeugeVerbLuft(const AnlagenStruktur* aufbau);
  int IstRingspaltLuft(const AnlagenStruktur* aufbau = nullptr);
  void GetDefBauArt(std::string& name, int n, bool schacht);
  void InitAufsatz();
  void SetzeZusatzwert(double v);
  void PruefeInnenrohr(std::string& text, std::vector<int>* fehlerIds, int* fehler);
  // The inner pipe's fit check as the range checks of all values call it:
  // while the range messages tell their values (GrenzmeldungMitWert), its
  // message tells the sizes that do not fit. Returns the error flag.
  int PruefeInnenrohrMitMassen(std::string& text, std::vector<int>* fehlerIds);
  double BerechneRingspalt() const;
  void PruefeMindestRingspalt();
  bool PruefeGrenzWDW() const;
  // The thickness from the flue's inner surface to the inner wall of the
  // annular gap: the inner pipe with its insulation. A layered wall counts
  // its layers inside the gap (an air-flue product standing for the whole
  // wall by its flue pipe's positions); any other wall the inner pipe's
  // wall and the insulation.
  double InnenrohrDicke() const;
  void SetzeRingspaltKanal();
  bool SetzeLasWand();
  void SetzeStandardEintritt();
  // The nearest nominal width of the system's sizes (rows in ascending
  // WEITE1 with their W1_S); d = -1 takes Dh.
  struct Nennweite {
    double Weite1;
    double W1S;
  };
  double NaechsteNennweite(double d, double* zweiter, const std::vector<Nennweite>& groessen) const;
  // Product sizes of the section's system (table QUERSCHN, see
  // querschnitte.h): the shaft of the inner size, the inner pipe of the
  // shaft size, stepping to the next size, the size test and the wall
  // thicknesses of the size.
  bool LeseSystemQuerschnitt();
  bool LeseSystemDaten();
  void NaechsterQuerschnitt(int richtung);
  bool IstSystemQuerschnitt() const;
  void UebernehmeWanddicken(double* schacht, double* erste);
  // Size proposal for a sizing value q: A = 0.24 q^0.7, the nearer of the
  // neighbouring sizes of d = sqrt(4A/pi), then the inner geometry.
  void QuerschnittNachSystem(int form, double q, double* d, double* a, double* b, double* flaeche,
                             double* umfang);

  // The standard inner sizes of "INNENTAB.INI" (lists "R" round, "Q"
  // square, "O" oval pairs), shared by all sections and read on first use.
  struct Innentabellen {
    std::vector<double> R, Q;
    std::vector<std::pair<double, double>> O;
    bool geladen = false;
  };
  static Innentabellen& GetInnentabellen();
  // The file: "INNENTAB.INI" in the program folder when the program keeps
  // its settings in a profile file, else the profile's "INNENTAB"/"DatName"
  // (default "INNENTAB") in the program folder.
  static std::string InnentabDatei();
  // Reads the three lists again (after the file may have changed).
  static void LadeInnentabellen();
  static void LadeInnentabellen(const std::string& datei);
  // The neighbouring size: direction 0 the next larger, otherwise the next
  // smaller; the passed dimensions stay when there is none. Without product
  // sizes of the section's system the standard inner sizes serve.
  void SucheQuerschnitt(int richtung, int form, double* dh, double* seite2, double* seite1, bool schacht);

  // Geometry of the flue and of the shaft from their dimensions.
  void BerechneGeometrie();
  void BerechneSchachtGeometrie();
  // Ambient temperature weighted over the zones, into Umgebungstemperatur.
  double BerechneUmgebungstemperatur();

  // Per-case calculation.
  bool BerechneAbschnitt(CRechnen& s, double tu, double sh, CAbgasZustand& z, bool reiheA);
  void BerechneFall(double t, bool ohneSchichten, CRechnen& s);
  // Pressure requirement P_B (Pa) of the section's combustion air in case
  // state r with the flue-gas mass flow `massenstrom`; 0 without an air duct.
  double BerechneLuftseitenDruck(const CAbgasZustand& zustand, int lastfall, int fallindex, double massenstrom,
                                 CRechnen& r);

  // Result accessors.
  int HatFall(int n, bool reiheA) const;
  double GetAustrittsWert(int n) const;
  bool GetErgebnisWert(bool reiheA, int n, int groesse, double& wert) const;
  CRechnen& Fall(bool reiheA, int n);  // throws std::invalid_argument outside the series
  void GetDruckWerte(int n, int& belegungsIndex, double& wandTemp, double& grenzTemp, double& frei1,
                     double& frei2) const;
  void GetGeschwWerte(int n, int& belegungsIndex, double& geschwindigkeit, double& mindest) const;

  // For the chimney head, on state B(n); S_E weights positive terms.
  void NimmWiderstand(int n, double& anteil, double& faktor, double& differenz);
  void AddiereWiderstand(int n, double p);
  void AddiereDruck(int n, double p);
  // The pressure of the extra tee resistance of case n (the first tee among
  // the section's fittings), dp = rho_m zeta w_m^2 / 2 of state B(n), taken
  // out of that state's sums: P_ges by S_E dp, the friction part by dp.
  // dp = 0 without a tee. Throws std::invalid_argument outside series B.
  void AbzugZusatzWiderstand(int n, double& dp);
  // The combustion-air duct's pressure loss for the case (Pa), 0 without a
  // duct.
  double LuftDruckverlust(const CAbgasZustand& zustand, int lastfall, int fallindex);

  const AnlagenStruktur* GetAufbau() const { return Aufbau; }
  const RohrGrunddaten* Grunddaten() const;

  // ---- Report listings (rohr_zeilen.cpp), shared by CSchorn and CVerb. ----
  // The calculated flue-gas, annular-gap and duct rows of the cases
  // [ersterFall, endFall), upstream components first.
  void ErgebnisZeilen(int ersterFall, int endFall, int abschnitt, CAusgabeListe& zeilen) override;
  // The flue-gas properties per case, steady state beside non-steady state.
  void StoffwertZeilen(CAusgabeListe& zeilen, int& abschnitt) override;
  // The input data of the section (rohr_datenzeilen.cpp): one chapter with
  // maker, construction type, classification, lengths, cross section, wall,
  // roughness, zones, layers and fittings; an air-flue section lists its
  // shaft and its liner as two blocks. Then the duct's chapter and the
  // overflow opening's rows.
  void DatenZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen) override;
  void SchachtZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen);
  void EinsatzrohrZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen);
  void SchichtenZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen);
  // The rows these blocks share: the cross-section shape with its
  // dimensions, the zones (shares of the outer surface or developed
  // lengths, by Wert6; the installation room only when the document says
  // the section's occupancy has one) and the single resistances with the
  // silencer and the flue-gas damper. The chapter is not changed.
  void QuerschnittZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen, int form, CWDouble& dh,
                         CWDouble& weite1, CWDouble& weite2);
  void BereichsZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen);
  void EinzelwiderstandZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen, CZeta& zeta);
  // What the listings read of the combustion-air duct and of the plant's
  // outside air. The module that supplies the duct registers a source;
  // without one the duct geometry is left empty and there are no duct rows.
  struct KanalZeilenwerte {
    CWDouble Flaeche, Umfang, Dh;  // free cross-section, perimeter, hydraulic diameter
    double Zulufttemperatur = 0.0;  // degrees C
    struct Fall {
      double Massenstrom = 0, Re = 0, Eta = 0, Lambda = 0, Rho = 0, W = 0;
      double Zeta13 = 0, P13 = 0, Zeta23 = 0, P23 = 0, Druckverlust = 0;
    };
    std::vector<Fall> Faelle;  // one per case index
  };
  class ZeilenQuelle {
   public:
    virtual ~ZeilenQuelle() = default;
    virtual bool KanalWerte(const VerbLuftTeil& kanal, KanalZeilenwerte& werte) const = 0;
    // The basic data's outside air temperature, the one for secondary air,
    // and the structure's switch "- im &Freien (1)"; false when unknown.
    virtual bool Aussenluft(const AnlagenStruktur* aufbau, double& tAussen, double& tNebenluft,
                            bool& imFreien) const = 0;
  };
  static void SetzeZeilenQuelle(const ZeilenQuelle* quelle);  // not owned; null: none

  // ---- Members. ----
  CWString Material;
  CWString Zusatztext;
  CWDouble Laenge;
  CWDouble WirksameHoehe;
  CWDouble Gesamthoehe;
  CWShort QForm;
  CWDouble Dh;
  CWDouble Flaeche;
  CWDouble Umfang;
  CWDouble UmfangAussen;
  CWDouble SeiteA;
  CWDouble SeiteB;
  CWShort Bauweise;
  CWDouble Wanddicke;
  CWDouble DhAussen;
  CWDouble Waermewiderstand;
  CWDouble Prozent1, Laenge1, Prozent2, Laenge2, Prozent3, Laenge3, Laenge4, Prozent4;
  CWDouble Rauhigkeit;
  CWDouble ZetaSumme;
  CWDouble AlphaAussen;
  CWDouble Umgebungstemperatur;
  CWDouble RauhigkeitAussen;
  CWDouble LUES;
  CWDouble WanddickeInnenrohr;
  CWDouble Daemmdicke;
  CWString Text3;
  double Kettensumme = 0.0;
  double Reserve1 = 0.0, Reserve2 = 0.0;
  CWDouble Eintrittswinkel;
  CWShort Eintrittsart;
  std::int32_t WinkelUebernehmen = 0;
  double Zusatzwert = 0.0;
  std::int32_t Luftfuehrung = 0;
  CWString Text4;
  CWShort QFormS;
  CWDouble DhS;
  CWDouble WertS1;
  CWDouble FlaecheS;
  CWDouble UmfangS;
  CWDouble WertS2;
  CWDouble SeiteAS;
  CWDouble SeiteBS;
  CWDouble RauhigkeitSchacht;
  CWDouble WanddickeSchacht;
  CWShort BauweiseSchacht;
  CWDouble WaermewiderstandSchacht;
  CWDouble Wert5;
  CZeta Luftformstuecke;
  double Reserve3 = 0.0, Reserve4 = 0.0;
  CWShort Wandaufbau;
  CWdw Schichten;
  CZeta Formstuecke;
  std::unique_ptr<AbluftVentilTeil> AbluftVentile;
  CKennzeichnung Kennzeichnung;
  CWDouble VersatzWinkel, VersatzMass, VersatzLaenge, VersatzHoehe;
  std::int32_t VersatzSchalter[5] = {0, 1, 0, 1, 0};
  CAbgasZustand Zustand;
  std::int32_t BauartAktiv1 = 1, BauartAktiv2 = 1, BauartAktiv3 = 1;
  std::int16_t Kennung = 0;
  std::int32_t Wert6 = 0;
  std::int32_t BauartIndex1 = -1, BauartIndex2 = -1, BauartIndex3 = -1;
  std::int32_t Hersteller = 0;
  std::int32_t HerstellerS = 0;
  std::int32_t Wert7 = 0;
  const AnlagenStruktur* Aufbau = nullptr;
  double DhVorschlag = 0.0;
  std::int32_t Aufsatz = 0;
  std::int32_t HatUeberstroem = 0;
  std::unique_ptr<UeberStroemTeil> Ueberstroem;
  std::int32_t Wert8 = 0;
  std::vector<std::unique_ptr<CRechnen>> ZustaendeA;
  std::vector<std::unique_ptr<CRechnen>> ZustaendeB;
  std::unique_ptr<VerbLuftTeil> VerbLuft;
  mutable bool GrenzWdwErreicht = false;  // refreshed after every load and store
  std::int32_t WinkelVorgabe = 0;
  std::int32_t Wert9 = 1;
  std::int32_t IstVerbindungsstueck = 0;
  std::int16_t LetzterFall = -1;
  std::vector<std::unique_ptr<CBauart>> Bauarten1, Bauarten2, Bauarten3;
  CWDouble FolgeFlaeche;

  // Process-wide annular-gap variant (profile "Global"/"RSVariante").
  static int s_RSVariante;

  // The air path of a coupled annular gap in the calculation, per series
  // (0 = A, 1 = B): the air at this section's top end as the section above
  // handed it down in its last walk. Without one the air enters here from
  // outside. Not filed, copied or compared.
  struct LuftVonOben {
    zv::physics::LuftRand Rand;
    bool Gesetzt = false;
  };
  LuftVonOben LuftOben[2];
  void LoescheLuftpfad() { LuftOben[0] = LuftOben[1] = LuftVonOben(); }
  // No case at all: the states and the air duct's results go.
  void VerwerfeFaelle();
  // The temperature of the air entering the gap at the terminal: the
  // outside air of the temperature condition (series A) or of the case
  // (series B, the record's outside air).
  double LuftAnMuendung(bool reiheA, const CAbgasZustand& z) const;
  bool LuftVonObenGeloest() const override { return Luftfuehrung == 3 && GrenzWdwErreicht; }
  // The air of a coupled annular gap is this close to the temperature the
  // part below it took in the same walk, K (a tenth of what the proof
  // allows the air at the terminal to miss the outside air by).
  static constexpr double kLuftToleranz = 0.05;
  // The mark of a state record whose air path has not settled with
  // several appliances (bits 1 and 2 are the series' marks of one
  // appliance).
  static constexpr std::uint8_t kLuftpfadOffen = 4;

 protected:
  std::unique_ptr<CRechnen> NeuerZustand() const;
  void LeereZustaende();
  // The copy operation by the groups of the mode (ROHR_KOPIE_*).
  void KopiereVon(const CRohr& other, unsigned modus);
  // Cross section and wall of a hand-over file section, shared by both
  // importers: shape, sizes in cm (`laenge` holds Dh or side A, "Breite"
  // side B) and the construction type of the material code. Returns the
  // shape text.
  std::string LeseUebergabeQuerschnitt(const zv::profile::IniFile& ini, const char* sektion, const char* laenge);
  // True for a section without air duct whose wall is described by one
  // material (`Wandaufbau` 0, not computed from layers, no layer present):
  // its thickness and thermal resistance are the section's own and the
  // empty layers stay unused, so the range check covers the thickness
  // instead of them.
  bool WandOhneSchichten() const {
    if (Wandaufbau.Wert != 0 || Bauweise.Wert == 6 || Luftfuehrung != 0) return false;
    for (const SCHICHT& s : Schichten.Schicht)
      if (s.Dicke.Wert != 0.0) return false;
    return true;
  }

 private:
  void KonvertiereWandVor53();
  // The pieces of BerechneAbschnitt: the iteration in flow direction of a
  // section whose air side is not coupled, and the entry and exit values.
  void BerechneAbschnittIteration(CRechnen& s, double tu, double sh, CAbgasZustand& z, bool reiheA);
  void AustrittsWerte(CRechnen& s, double tu, const CAbgasZustand& z, bool reiheA);
  // Hands the air this section's gap delivers at its bottom end down the
  // air path (the next coupled gap, or the appliance through the
  // document), and marks `aus` for one more walk while it differs from the
  // air the part below took.
  void ReicheLuftNachUnten(bool reiheA, const zv::physics::LuftRand& unten, double tgUnten,
                           const CAbgasZustand& ein, CAbgasZustand& aus);
  // Takes the head's wall into the outlet of the section below it and
  // returns the outer diameter the outlet's heat transmission uses.
  double KopfWandAnMuendung(const CRechnen& s);
  // The head's insulation counts at this section's outlet: it is not a
  // section below the top occupancy with a part of its length inside.
  bool KopfwandZaehlt() const;
};
