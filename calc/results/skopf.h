// CSKopf: the chimney head, the top of the flue path (the outlet above the
// roof) and the root of the plant's component tree. Besides its own input
// (an additional insulation or a ventilated cladding of the head, the outlet
// record) it owns the results of every calculated case: one CErgebnis per
// single-occupancy case and, for multiple occupancy, one CErgebnis_MF.
// Component kind 7, display name "Mündung", profile section "SKOPF".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/physics/components/modul.h"
#include "calc/physics/devices/muendung.h"
#include "calc/physics/wdw.h"
#include "calc/plant/abgaszustand.h"
#include "calc/results/ergebnis.h"
#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

class CAufBauE;
class CAufRaum;
class CZorvaneDoc;

// Cladding kinds of the head (radio buttons of the head page).
enum KopfVerkleidung : int {
  VERKLEIDUNG_KEINE = 0,        // "keine zusätzliche Wärmedämmung"
  VERKLEIDUNG_FREI = 1,         // "zusätzliche Wärmedämmung im Freien (a)"
  VERKLEIDUNG_FREI_KALT = 2,    // "... im Freien und Kaltbereich (b)"
  VERKLEIDUNG_HINTERLUEFTET = 3,  // "Verkleidung im Freien, Verkleidung hinterlüftet, ..."
};

// Class-wide limits, read once from profile section "SKOPF".
struct KopfGrenzen {
  double Wdw = 10.0;         // "Wdw"
  double DickeMin = 0.001;   // "Dicke_min"
  double DickeMax = 0.5;     // "Dicke_max"
  std::uint16_t DickenEinheit = 0x0500;  // display unit of the thickness (control 1102)
};
const KopfGrenzen& GetKopfGrenzen();
// Forgets the limits so that the next head reads them again (tests).
void VergissKopfGrenzen();

class CSKopf : public CModul, public CKWXBase {
 public:
  CSKopf();
  ~CSKopf() override;

  // ---- CModul ----
  const ModulKlasse* GetRuntimeClass() const override;
  void Serialize(zv::archive::ArchiveWriter& ar) const override;
  void Serialize(zv::archive::ArchiveReader& ar, int version) override;
  CAbgasZustand* BerechneModul(CAbgasZustand* zulauf, int lastfall, int fallindex, CAbgasZustand* zweig,
                               int extra) override;
  void SetzeFolgeFlaeche(double flaeche) override { Flaeche = flaeche; }
  double GetFlaeche() override { return Flaeche; }
  void SetzeLuftwert(double) override {}
  double GetLuftwert() override { return 0.0; }
  int GetEingabeStatus() override { return EingabeStatus; }
  void UebernehmeEingabe(EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) override;
  void FuelleBaumzweig(AnlagenBaum* baum, AnlagenBaum::Eintrag eltern) override;
  std::string GetBezeichnung() override;
  void SetzeKettensumme(double) override {}
  void AddiereKettensumme(double) override {}
  double GetKettensumme() override { return 0.0; }
  void ResetKettensumme() override {}
  int HatAbzweigFormstueck() override { return 0; }
  // Drops the newest result (nothing while there is none).
  void VerwerfeLetztenFall() override;
  // The newest result becomes result n (n not above the newest; a negative
  // n throws std::invalid_argument).
  void UebernehmeAlsFall(int n) override;
  // Starts the walk against the flow with the ambient data and the draught
  // at the outlet.
  CAbgasZustand* BerechneSchritt(CAbgasZustand* zustand, int lastfall, int fallindex, int extra) override;
  // The proof of function as an HTML fragment (summary, then the detail
  // table); replaces `text`. A multiple-occupancy plant without its result
  // leaves `text` unchanged.
  void GetNachweisHtml(std::string& text) override;
  // Rows of the upstream links, then the rows of the head's insulation.
  void AlleAusgabeZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen) override;
  // The result block of every single-occupancy case.
  void StoffwertZeilen(CAusgabeListe& zeilen, int& abschnitt) override;
  // The EN 13384-2 proof table of a multiple-occupancy plant.
  void DatenZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen) override;
  // The head's own virtual operation: creates the outlet page and then the
  // head page through the registered page factory.
  virtual void OeffneEingabe(EingabeSeiten& seiten, void* eltern);

  // ---- CKWXBase ----
  void Vorschlag(CWerte* wert) override;
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;
  // Display rows of the sketch and the value popup (label, value, unit).
  // `position` 0 starts at the margins of the case groups, -1 at the head
  // rows of the result whose index is the low 16 bits of `auswahl`; after
  // the first row it holds kAnzeigeBasis + the row counter, so a caller may
  // jump to the head rows by setting it to kAnzeigeBasis + 99. Multiple
  // occupancy: GetAnzeigeZeileMF. 1 while a row (perhaps empty) came, 0
  // at the end; `ende` only ends the walk.
  int GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int auswahl,
                      bool ende) override;
  // The margins of one operating state per occupancy and appliance, of the
  // sections or of the S row; `auswahl` picks the row family.
  int GetAnzeigeZeileMF(int& position, std::string& name, std::string& wert, std::string& einheit, int auswahl,
                        bool ende);
  static constexpr int kAnzeigeBasis = 1000;

  // ---- Head wall ----
  // Derives the insulation resistance and thickness from the wall layers
  // (inner diameter, outer diameter of the inner pipe, flue-gas
  // temperature, alpha outside, further resistance, alpha inside). Returns
  // the number of rounds run (at most 50).
  int BerechneKopfwand(double dh, double da, double t, double alphaA, double rz, double alphaI);
  // The creditable resistance takes the insulation resistance.
  void UebernehmeKopfwand() { WdwAnrechenbar.Wert = Daemmwiderstand.Wert; }
  // The outer diameter at the outlet from the outer diameter of the pipe
  // below: with an insulation or cladding of the head, over it. The head's
  // own step and the outlet of the section below both take it.
  double AussendurchmesserMuendung(double da) const {
    return Verkleidung.Wert != VERKLEIDUNG_KEINE ? da + 2.0 * Daemmdicke.Wert : da;
  }

  // ---- Copy and comparison ----
  void KopiereVon(const CSKopf& other);
  bool IstGleich(const CSKopf& other) const;
  bool IstVerschieden(const CSKopf& other) const { return !IstGleich(other); }

  // ---- Results ----
  int AnzahlErgebnisse() const { return static_cast<int>(Ergebnisse.size()); }
  // Index of the last result with that case code, -1 when there is none.
  int SucheErgebnis(int code) const;
  // The main case: with a secondary-air device the last result of code 9,
  // else (and when there is none) the last of code 1; -1 when there is none.
  int SucheHauptErgebnis() const;
  int HauptfallIndex() const { return SucheHauptErgebnis(); }
  // The part-load partner of a case code: -1 when the code itself is a
  // part-load code; else the last part-load case (companions not counted).
  int SucheTeillastErgebnis(int code) const;
  // Folds every maximum-draught companion into its base case.
  void FasseErgebnisseZusammen();
  // Overall verdict of the stored results: 1 fulfilled, 0 not.
  int NachweisErfuellt() const;
  // Pz of every result back to its Pze.
  void ErgebnisWerteZuruecksetzen();
  // Records one statistic row: with a multiple-occupancy result its row
  // `index` (appended when index is one past the end), else the statistic
  // fields of single-occupancy result `index`.
  void SetzeStatistik(int index, int flag, int anzahl, double wert);
  // Case text of the proof of function.
  static std::string FallText(int code);
  // Enumerates the 22 print quantities of the report: cursor 0 on the first
  // call; false after the last one.
  bool ErgebnisGroesse(int& cursor, std::string& wert, std::string& name);

  // ---- Members ----
  CWShort Verkleidung;          // cladding kind, control 4711
  CWDouble Daemmwiderstand;     // insulation resistance, m2 K/W, control 1105
  CWDouble Daemmdicke;          // insulation thickness, m, control 1102
  CWDouble WdwAnrechenbar;      // creditable resistance ("WDW anrechenbar"), control 1096
  CWDouble AlphaAussen;         // outer heat-transfer coefficient, W/(m2 K)
  CWDouble Aussendurchmesser;   // hydraulic outer diameter of the head, m
  CWdw Schichten;               // layer build-up of the insulation
  std::int32_t MitSchichten = 0;  // 1: the resistance comes from the layers
  CMuendung Muendung;           // outlet record
  double Reserve = -1.0;        // stored, compared and copied only
  double Flaeche = 0.0;         // area of the top chimney section, m2
  std::int32_t Form = 0;        // its shape code
  std::int32_t ZweiterFall = 0; // 1 while the run uses the second ambient case
  CAufBauE* Aufbau = nullptr;   // not owned
  CAufRaum* Raum = nullptr;     // not owned
  CZorvaneDoc* Dokument = nullptr;  // not owned
  // Case index at which the run recorded states A to F, and the statistic
  // row of the temperature section (seventh); -1 none.
  std::int32_t Zustandsindex[7] = {-1, -1, -1, -1, -1, -1, -1};
  std::vector<std::unique_ptr<CErgebnis>> Ergebnisse;
  std::int32_t AktFall = -1;    // index of the current (newest) case
  std::unique_ptr<CErgebnis_MF> ErgebnisMF;
  std::int32_t MFErfuellt = 0;  // stored verdict; NachweisErfuellt forms its own from the result
  CAbgasZustand Zustand;        // the state the head hands on in the walk

 private:
  void Beschreibe();
  const CAufBauE* Struktur() const;
  int LetzterTeillastFall() const;
  void UebernimmGelesenes(CSKopf& gelesen, bool mitMF, bool mitEF);
  int m_GroesseHaupt = -1;
  int m_GroesseTeil = -1;
};
