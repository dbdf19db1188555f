// The heat generator (firing appliance): the component at the upstream end
// of every chain of the plant tree, where the flue gas is produced. It holds
// what the user enters or takes from the heat-generator database (maker,
// type, fuel, operating values for full load, part load and a setting
// value, flue outlet, combustion-air connection, fireplace opening),
// derives what was not entered by the formulas of EN 13384-1, keeps the
// curves of EN 13384-2, a steam-boiler mass-flow calculator, its own
// secondary-air device and, per calculation case, its results.
//
// The case records are CRechnen records; the heat generator uses their
// free fields as follows: WrzWert1 reference mass flow, WrzWert2 CO2 of the
// column, WrzWert3 temperature of the column, WrzWert4 appliance draught,
// WrzWert5 nominal draught, DruckBedarfLuft air-side loss, Druck1 required
// total, Druck2 available draught, WrzInt1 in-operation copy, WrzInt2
// iteration count, WrzInt3 converged mark; Druck3 the rest of the pressure
// figure a draught surplus did not cover (ZugAnteil); ZetaVereinigung1 and
// DruckVereinigung1 the tee at the next junction.
//
// It is a component of the tree (base CModul): the walks reach it through
// the component base's slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/physics/components/ausgabezeile.h"
#include "calc/physics/components/modul.h"
#include "calc/physics/rechnen.h"
#include "calc/physics/zeta.h"
#include "calc/plant/abgaszustand.h"
#include "calc/plant/kennlinie.h"
#include "calc/plant/massenstromrechner.h"
#include "calc/plant/umfeld.h"
#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

class CAufBauE;
class CWaermeDBTabelle;
struct CBrennstoffSatz;

namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

// Process-wide limits of the heat generators (profile section "WRZ").
struct WaermeGrenzen {
  double Qnmin = -1.0, Qnmax = 0, Qfmin = 0, Qfmax = 0, Etamin = 0, Etamax = 0, Volmin = 0, Volmax = 0,
         CO2min = 0, CO2max = 0, O2min = 0, O2max = 0, Mmin = 0, Mmax = 0, Twmin = 0, Twmax = 0, Geomin = 0,
         Geomax = 0, Pwmin = 0, Pwmax = 0, Pwumin = 0, Pwumax = 0;
  // Display units: power, mass flow, temperature, pressure, outlet, opening, 1219.
  std::uint16_t eLeistung = 0x0100, eMassenstrom = 0x0400, eTemperatur = 0x0200, eDruck = 0x0300,
                eStutzen = 0x0500, eOeffnung = 0x0500, e1219 = 0x0300;
};
const WaermeGrenzen& GetWaermeGrenzen();
// Forgets the limits so that the next heat generator reads them again (tests).
void VergissWaermeGrenzen();

class CWaerme : public CModul, public CKWXBase {
 public:
  CWaerme();
  explicit CWaerme(CAufBauE* aufbau);
  CWaerme(const CWaerme&) = delete;
  CWaerme& operator=(const CWaerme& o);
  bool operator==(const CWaerme& o) const;
  bool operator!=(const CWaerme& o) const { return !(*this == o); }
  ~CWaerme() override;

  const ModulKlasse* GetRuntimeClass() const override;
  static const char* KlassenName() { return "CWaerme"; }
  // Creation by class name while a plant file is read.
  static std::unique_ptr<CWaerme> CreateObject() { return std::make_unique<CWaerme>(); }
  // The "Kennlinien" item under the appliance's tree item (multiple
  // occupancy, not restricted).
  void FuelleBaumzweig(AnlagenBaum& baum, AnlagenBaum::Eintrag eltern) const;
  void FuelleBaumzweig(AnlagenBaum* baum, AnlagenBaum::Eintrag eltern) override {
    if (baum != nullptr) FuelleBaumzweig(*baum, eltern);
  }
  void SetzeGrundwerte();
  void SetzeAufbau(CAufBauE* aufbau) { m_Aufbau = aufbau; }

  // ---- Component operations (the slots of the component base). ----
  int GetSkizzenTyp() override { return 5; }
  bool SetzeQuerschnitt(double d, double a, double b, int form, double dLuft, double aLuft, double bLuft,
                        int formLuft) override;
  bool GetQuerschnitt(double& d, double& a, double& b, int x, double& dLuft, double& aLuft, double& bLuft,
                      int y) const;
  CAbgasZustand* BerechneModul(CAbgasZustand* zulauf, int lastfall, int fallindex, CAbgasZustand* zweig,
                               int modus) override;
  void SetzeFolgeFlaeche(double flaeche) override { m_Folgeflaeche.Wert = flaeche; }
  double GetFlaeche() override { return m_Flaeche.Wert; }
  void SetzeLuftwert(double) override {}
  double GetLuftwert() override { return 0.0; }
  int GetEingabeStatus() override { return static_cast<int>(m_Status); }
  std::string GetBezeichnung() override;
  void SetzeMassenstrom(int fall, double massenstrom) override;
  void SammleErzeugerWert(double& wert, int& nummer, int fall) override;
  void SchreibeXml(std::string& text) const;
  void SchreibeXml(std::string& text, int) override { SchreibeXml(text); }
  void SchreibeWiderstandXml(std::string& text) override;
  void ErgebnisZeilen(int ersterFall, int endFall, int abschnitt, CAusgabeListe& zeilen) override;
  void StoffwertZeilen(CAusgabeListe& zeilen, int& abschnitt) override;
  void DatenZeilen(int& abschnitt, CAusgabeListe& zeilen);
  void DatenZeilen(int& abschnitt, int, CAusgabeListe& zeilen) override { DatenZeilen(abschnitt, zeilen); }
  // A heat generator keeps no chain sum and holds no tee.
  void SetzeKettensumme(double) override {}
  void AddiereKettensumme(double) override {}
  double GetKettensumme() override { return 0.0; }
  void ResetKettensumme() override {}
  int HatAbzweigFormstueck() override { return 0; }
  void VerwerfeLetztenFall() override;
  void UebernehmeAlsFall(int n) override;
  CAbgasZustand* BerechneSchritt(CAbgasZustand* ein, int lastfall, int fallindex, int final) override;
  void UebergebeKettenwerte(int& art, double& zeta, double& winkel) override;
  void GetFallKennwerte(double& m, double& a, double& aLuft, double& mLuft, int durchlauf) override;

  // ---- Model (air values, curve access, queries). ----
  void BerechneLuftVerhaeltnis();
  void BerechneLuftFlaeche();
  double FeuerraumMassenstrom();
  double KaminFoerderdruck(double m) const;
  double GetKennlinienWert(int z, int mitBeharrung, double x, double xRef) const;
  void GetBetriebswerte(int z, double& b0, double& b1, double& b2, double& b3, double& b4, double& mRef) const;
  double KurvenwertAusKennlinie(int art, double xRef, double x) const {
    return m_Kennlinie.GetKurvenwert(art, xRef, x);
  }
  double GetAbgasmassenstrom(int bits) const;
  int FehltLeistung() const;
  int BrauchtZuluftpruefung() const;
  bool IstBrennstoff0Oder10bis13() const;
  int GetGeraeteGruppe() const;
  double GetKennwert() const { return m_Kennwert; }

  // ---- Derived values. ----
  void BerechneKennwerte();
  void Teillastvorschlag();
  void EinstellwertInterpolieren();
  void LeistungIterieren(int spalte);
  double WirkungsgradVorschlag(double qn, std::uint16_t& status) const;
  double CO2Vorschlag(double qn, std::uint16_t& status) const;
  double FoerderdruckVorschlag(double qn, std::uint16_t& status, int teillast);
  double MassenstromAusLeistung(double qf, double co2) const;
  double LeistungAusMassenstrom(double m, double co2) const;
  double MassenstromAusVolumen(double v, double co2, double tw);
  double GetNennleistungAusMassenstrom() const;

  // ---- Calculation run. ----
  void BerechneStoffwerte(int lastfall, CRechnen& satz, CGaswerte& gas, int durchlauf, int nurLuft);
  void NaechsterIterationswert(int lastfall, int i);
  int BesterVersuch(int leeren);
  int IndexKleinsterVersuch() const;
  void LoescheFallWert(int i);
  void SetzeFallMarke(int marke, int i);
  double FoerderdruckKurve(int z, int nenn, double m) const;
  // The part of this heat generator's pressure figure P (part load for a
  // part-load case code, else full load or the set value) that a draught
  // surplus d at the flue-gas inlet covers: P when d >= P, d when
  // 0 <= d < P, 0 otherwise. The uncovered rest P - share goes into the
  // case record `fall` of the first series (Druck3) when it exists.
  double ZugAnteil(int fall, int fallcode, double d);
  bool MassenstromZuFoerderdruck(int z, double p, double& m) const;
  bool GetFallWert(int durchlauf, int i, int groesse, double& wert) const;
  // The case record i of the first series: the pressure at the heat
  // generator (static pressure less the pressure sum, Pa) and whether it
  // was in operation in that case. False when it holds no record i.
  bool GetFallBetrieb(int i, double& druck, bool& inBetrieb) const;
  double GetSchnappschussWert(int code) const;
  // The largest permitted draught at the appliance's outlet ("größter
  // zulässiger Unterdruck") at full load (voll) or part load, as a draught:
  // an appliance working at positive pressure gives its smallest permitted
  // overpressure, which counts negative.
  double GroessterZulaessigerZug(bool voll) const;
  // The appliance gives one for that load: its switch is on and the value
  // is not 0 (a blank input reads as 0). Without one it is not checked.
  bool HatGroesstenZulaessigenZug(bool voll) const;
  void GetFallDruecke(int i, int code, std::int16_t& belegung, std::int16_t& position, double& p1, double& p2,
                      double& mRef, double& m, double& x, std::int32_t& nichtKonvergiert, int maxIter) const;
  int NaechsterAktiverFall(int& i, int code, std::int16_t& belegung, std::int16_t& position, double& p1,
                           double& p2, double& mRef, double& m, double& x, std::int32_t& nichtKonvergiert,
                           int maxIter) const;
  void AddiereMassenstroeme(int i, double x, double& summeEW, double& summeM) const;
  double UeberdruckAusgleich(int i, int bits, double p);

  // ---- Persistence. `spd`: the archive's file name ends in ".SPD". ----
  void Serialize(zv::archive::ArchiveWriter& ar, bool spd) const;
  void Serialize(zv::archive::ArchiveReader& ar, int version, bool spd);
  void Serialize(zv::archive::ArchiveWriter& ar) const override { Serialize(ar, false); }
  void Serialize(zv::archive::ArchiveReader& ar, int version) override { Serialize(ar, version, false); }
  // True when the file name ends in ".SPD" in any case.
  static bool IstSpdDatei(const std::string& dateiname);

  // ---- Texts. ----
  std::string GetGeraeteArtText() const;
  std::string GetBrennstoffText() const;
  int GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int index,
                      bool ende) override;

  // ---- Database look-up and import. ----
  void LadeAusDatenbank();
  // The same from the current record of a given heat-generator table.
  void LadeAusDatenbank(CWaermeDBTabelle& tabelle);
  void SucheInDatenbank();
  void SucheNachVorlage(const CWaerme& vorlage);
  void ImportiereText(const std::string& pfad);
  // The year as it is searched: two-digit years get their century.
  static std::string SuchJahr(const std::string& baujahr);
  // The appliance a new one of multiple occupancy starts from when its
  // pages open: same occupancy and position - 1, or for position 1 the
  // first of the previous occupancy; false when there is none.
  static bool VorgaengerPosition(int belegung, int position, int& vBelegung, int& vPosition);
  // The prefill of the working copy: a copy that was never checked takes
  // the data of a complete predecessor and keeps its own numbers, m_Text1
  // and m_Textmerker. True when it took them.
  bool UebernimmVorgaenger(const CWaerme& vorgaenger);
  // Takes the edited copy back; true when it differed.
  bool UebernehmeEingabe(const CWaerme& kopie);
  // The edited copy holds inputs other than this heat generator's. The
  // curve page restates the curve set of the setting-value state from the
  // generator's values each time it opens; without a setting value that
  // set is used by nothing, so a copy whose pages were only walked through
  // is no change.
  bool EingabenGeaendert(const CWaerme& kopie) const;
  // The input pages of this heat generator through the registered page
  // maker (zv::plant::SetzeWaermeSeitenFabrik), appended to `seiten`: the
  // heat-generator page on a working copy and, in multiple occupancy, the
  // curve page. The document learns which heat generator is edited; a copy
  // never checked in multiple occupancy starts from its complete
  // predecessor. Nothing without a page maker.
  void OeffneEingabe(EingabeSeiten& seiten, void* eltern);
  // The take-over of the pages: the first page's closing check, then the
  // copy (the document marked modified when it differs), the tree item's
  // image by the check state and, in multiple occupancy, the copy to the
  // group and the curve item's image. An empty page list is an error.
  void UebernehmeEingabe(EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) override;

  // CKWXBase
  void Vorschlag(CWerte* wert) override;
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte* wert) override;
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override { SetzeGrenzen(); }
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;
  void SetzeGrenzen();
  static void LeseGrenzen(CWaerme& leser);

  // The fuel row of m_Brennstoff (a row of zeros for a row the table lacks).
  const CBrennstoffSatz& Brennstoffsatz() const;
  bool MehrfachBelegung() const;
  int Sonderart() const;

  // ---- Members, in declaration order (occupancy and position are the
  // component base's). ----
  std::int32_t Nummer = 0;  // component number

  std::uint32_t m_Status = 0;
  CWString m_Hersteller, m_Typ, m_Baujahr, m_Beschreibung, m_CeNr;
  std::uint32_t m_Zusatzmerker = 0;
  CWDouble m_MassenstromVL, m_Rechenmassenstrom, m_CO2VL, m_TwVL, m_PwVL, m_PwuVL;
  CWDouble m_MassenstromTL, m_CO2TL, m_TwTL, m_PwTL, m_PwuTL;
  CWShort m_Brennstoff;
  CWDouble m_QnVL, m_QfVL, m_EtaVL, m_VolVL, m_O2VL;
  CWDouble m_QnTL, m_QfTL, m_EtaTL, m_VolTL, m_O2TL;
  CWDouble m_LuftVerhaeltnis;
  CWDouble m_UnterdruckMaxVL, m_UnterdruckMaxTL;
  CWShort m_UnterdruckGrenze;
  CWShort m_Einstellwert;
  CWDouble m_QnEW, m_QfEW, m_EtaEW, m_VolEW, m_O2EW, m_MassenstromEW, m_CO2EW, m_TwEW, m_PwEW, m_PwuEW;
  CWShort m_Querschnittsform;
  CWDouble m_Durchmesser, m_Flaeche, m_Umfang, m_Seite1, m_Seite2, m_Laenge, m_Reservewert, m_ZetaUebergang;
  CWDouble m_DurchmesserLuft;
  CWShort m_Luftanschluss;
  CWDouble m_LuftFlaeche;
  CZeta m_Uebergang;
  CWDouble m_OeffnungBreite, m_OeffnungHoehe, m_OeffnungFlaeche;
  CWRZKennlinie m_Kennlinie;
  CWShort m_Geraeteart;
  CWShort m_WerteFest;
  std::string m_Text1, m_Text2;
  std::uint32_t m_Textmerker = 0;
  double m_Versuchswert = 0.0;
  double m_Kennwert = 0.0;
  CWShort m_Schalter1218;
  zv::plant::AufstellraumDaten* m_Aufstellraum = nullptr;
  CCalcMassenstrom m_Massenstromrechner;
  CAbgasZustand m_Zustand;
  std::uint16_t m_Flagwort = 0;
  CWShort m_Teillast;
  std::uint32_t m_QnModus = 0, m_QfStattEta = 0, m_O2StattCO2 = 0, m_PwuStattPw = 0;
  mutable CWShort m_AllesNeu;  // a stored heat generator never asks for a full recomputation
  std::uint32_t m_InBetrieb = 1;
  std::uint32_t m_Modusmerker = 0;
  std::uint32_t m_AusDatenbank = 1;
  CAufBauE* m_Aufbau = nullptr;
  std::unique_ptr<zv::plant::WaermeNebenluft> m_Nebenluft;
  std::uint32_t m_Uebergehen = 0;
  std::vector<double> m_Residuen;
  std::vector<double> m_Versuche;
  std::vector<std::unique_ptr<CRechnen>> m_FaelleA, m_FaelleB;
  std::uint32_t m_Saugzug = 0;
  // The transfer mark of the first heat generator: it lets the head step
  // transfer resistance between the first sections and add the heat
  // generator's draught share to the required draught. No page, profile
  // key or plant file sets it; it lives in memory, follows copies and is
  // off for an ordinary plant.
  std::uint8_t m_UebertragMarke = 0;
  std::int16_t m_LetzterFall = -1;
  CWDouble m_Folgeflaeche;
  double m_DruckAlt = 0.0, m_SummeAlt = 0.0, m_MassenstromAlt = 0.0;
  double m_Schrittmerker = 0.0;
  std::uint32_t m_Festgelegt = 0;
  double m_Schrittweite = 0.0;
  std::uint8_t m_Fallmerker = 0;
  // An appliance out of operation whose inlet draught is short of its own
  // needs even at the smallest flow: no balance with a flow into the
  // chimney exists (flue gas would flow back into its room). The step holds
  // it at that flow and ends its iteration; the run fails the state. Set
  // with the draught available and needed at that moment, cleared with the
  // first step of every case.
  std::uint8_t m_ZugFehlt = 0;
  double m_ZugFehltVerfuegbar = 0.0, m_ZugFehltBedarf = 0.0;
  // The smallest flow of an appliance out of operation (kg/s).
  static constexpr double kKleinsterStrom = 1e-9;
  // Several appliances on one air-flue chimney: the combustion air the
  // annular gap above hands down to this appliance's inlet in the last
  // walk, per series; it is the appliance's air temperature of the next
  // walk. Without one the appliance takes the state's start value. Not
  // filed, copied or compared; cleared at the start of every state.
  void NimmVerbrennungsluft(int reihe, double temperatur) override {
    m_LuftVomSpalt[reihe != 0 ? 1 : 0] = temperatur;
    m_LuftVomSpaltGesetzt[reihe != 0 ? 1 : 0] = true;
  }
  void LoescheLuftVomSpalt() { m_LuftVomSpaltGesetzt[0] = m_LuftVomSpaltGesetzt[1] = false; }
  double m_LuftVomSpalt[2] = {0.0, 0.0};
  bool m_LuftVomSpaltGesetzt[2] = {false, false};

  // The operating points of a multiple-occupancy case moved by the run for
  // all appliances together. While m_SchrittVonAussen is set, a walk
  // against the flow (not the final one) only evaluates this appliance's
  // pressure balance and leaves its step open: the run then gives every
  // appliance with an open step its next flow (NimmSchritt; the candidate
  // passes the same range tests as the appliance's own secant step), lets
  // it take its own secant step (NimmEigenenSchritt) or keeps its flow
  // (BehalteSchritt). An appliance held short of draught, fixed by its fan
  // or marked by its loop leaves no step open.
  bool m_SchrittVonAussen = false;
  bool SchrittOffen() const { return m_Bilanz.satz != nullptr; }
  // The residual of the open step (available draught less the required
  // total, Pa) and the flow it was evaluated at (kg/s).
  double OffenesResiduum() const { return m_Bilanz.residuum; }
  double OffenerMassenstrom() const { return m_Bilanz.satz ? m_Bilanz.satz->Massenstrom : 0.0; }
  // The record of the open step: its own losses (the outlet transition
  // and the tee at the junction it enters).
  const CRechnen* OffenerSatz() const { return m_Bilanz.satz; }
  // The slope of the appliance's draught curve at the open step's flow
  // (Pa per kg/s).
  double KennlinienSteigung() const;
  void NimmSchritt(double kandidat);
  void NimmEigenenSchritt();
  void BehalteSchritt();
  void VerwerfeSchritt() { m_Bilanz = Bilanz(); }
  // Whether a residual (Pa) meets the balance of a multiple-occupancy case.
  static bool BilanzErfuellt(double residuum);

 private:
  // One evaluated pressure balance of a walk against the flow: the case
  // record, the residual, the draught left after the losses (rest), the
  // draught available and the required total, and the curve's operating
  // state.
  struct Bilanz {
    CRechnen* satz = nullptr;
    double residuum = 0.0, rest = 0.0, verf = 0.0, p = 0.0;
    int z = 1;
  };
  Bilanz m_Bilanz;
  void Buche(CRechnen& satz, double verf, double p);
  // The appliance's own secant step from the balance just evaluated.
  void EigenerSchritt(const Bilanz& b);
  void NimmKandidat(const Bilanz& b, double kandidat);
  void SetzeBeschreibungen();
  void LeereFaelle();
  void NeuerFall();
  bool MitEigenerNebenluft() const;
  const zv::physics::StoffGrunddaten* Grunddaten() const;
  CRechnen* FallA(int i) const;
  CRechnen* FallB(int i) const;
  void KopiereFaelle(const CWaerme& o);
};
