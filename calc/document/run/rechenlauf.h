// The calculation run of a plant document: the calculate command (40005)
// with the recovery file, the input check, the undo snapshot and the
// automatic end; the load-case series of a single-occupancy plant with its
// secondary-air cases and the cross-section optimisation loop; the
// correction pass of one case and the secondary-air balance.
//
// A CRechenlauf works on one document and keeps what a run needs beyond the
// document's own members (the optimisation steps, the results-present mark,
// the progress service). Numbers that are not finite never reach a result:
// a walk that produces one counts as "no solution".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/document/run/opti.h"

class CZorvaneDoc;
class CModul;
class CAbgasZustand;
class CErgebnis;
class CErgebnis_MF;
class CDatenbank;
class CCalcExeption;

namespace zv::run {

// Progress and cancel of a run. The program's progress window implements
// it; without one nothing is shown and nothing cancels. Abbrechen is asked
// between the passes: true ends the run with its results invalid.
class RechenFortschritt {
 public:
  virtual ~RechenFortschritt() = default;
  virtual void Beginne(int schritte) { (void)schritte; }
  virtual void Schritt(int erreicht) { (void)erreicht; }
  // The operating state being computed ("Druckbedingung : ...").
  virtual void Text(const std::string& text) { (void)text; }
  virtual bool Abbrechen() { return false; }
  // A size of the multiple-occupancy optimisation has been calculated; the
  // window lists its variant text and may wait for the user here.
  virtual void Variante(const CErgebnis_MF& variante) { (void)variante; }
  virtual void Ende() {}
};

// One optimisation step of single occupancy: the result records of the
// step with the size tried.
struct OptiSchrittE {
  std::vector<std::unique_ptr<CErgebnis>> Ergebnisse;
  double Dh = 0.0, SeiteA = 0.0, SeiteB = 0.0, Flaeche = 0.0, Umfang = 0.0;
  int Form = 0;
};

// Thrown (as in the component walks) when no solution is found: 1.
inline constexpr int KEINE_LOESUNG = 1;
// The abort request of a cancel in the progress service (no message).
inline constexpr int ABBRUCH_BENUTZER = 2;

class CRechenlauf {
 public:
  explicit CRechenlauf(CZorvaneDoc& doc);
  ~CRechenlauf();
  CRechenlauf(const CRechenlauf&) = delete;
  CRechenlauf& operator=(const CRechenlauf&) = delete;

  // Command 40005.
  void OnBerechnen();
  // The run's commands as the windows route them: 40005 calculate, 40014
  // optimise the cross section; then the document's own (CZorvaneDoc::
  // OnBefehl). False for a command of neither.
  bool OnBefehl(int befehl);
  // 1: the plant may be calculated; 0: stop (message 186 shown and the
  // input command of the faulty item posted).
  int PruefeEingaben();

  void BerechneEinfachbelegung();
  void BerechneLastfaelle();
  bool KorrekturLauf();
  // The air balance of an air-flue system in one series (temperature
  // condition or pressure condition) of case `fall` (-1: each section's
  // newest): true when the air enters the terminal within 0.5 K of the
  // outside air and every gap took the air the gap above delivers. Else
  // `m_Luftbilanztext` names the series and the temperatures. `oben` is the
  // walk's top record (null: the top gap's own record).
  bool LuftbilanzGeschlossen(int fall, bool reiheA, const CAbgasZustand* oben);
  // Multiple occupancy: the air balance of the state in `slot` in the
  // series its walks computed.
  bool LuftbilanzDesZustands(int slot, bool zweig1) { return LuftbilanzGeschlossen(slot, zweig1, nullptr); }
  const std::string& Luftbilanztext() const { return m_Luftbilanztext; }
  // kind: 2 flue-gas/exhaust-air unit, 3 draught diverter, other non-zero
  // a secondary-air device. False when the case was skipped.
  bool NebenluftAbgleich(CModul& komponente, int art, int basisFall);
  bool KorrigiereStarttemperaturen(int* zaehler, CCalcExeption& e, bool* weiter1, bool* weiter2,
                                   double temperatur, double schritt, const CCalcExeption* vorige, bool zweig1);
  double MittelLufttemperatur(double a, double b) const;

  // Multiple occupancy: the passes over the operating states. Ends by an
  // integer: the abort request's value, or 1 when there is no solution.
  void BerechneMehrfachbelegung();
  // One case of a state: true when the operating points agreed within
  // "MaxIteration" outer rounds.
  bool KorrekturSchleife(int slot, bool einzel, bool zweig1);
  // The operating states; each returns whether its last loop converged.
  bool ZustandAlle(int code, bool einzel);
  bool ZustandEinzeln(int code, bool einzel);
  bool ZustandTemperatur(bool einzel, bool vorher);
  bool ZustandMaxUnterdruck(int code, bool einzel);
  // Gas-pressure check of the heat generator with the smallest PWU.
  void GasdruckGrenze(int slot, int& flag, double& druck, double& grenze, int& belegung, int& position);
  // The product designation of every connecting piece, then every chimney
  // section, from its states of the case (single occupancy: the first;
  // multiple occupancy: the temperature condition's) and its first state
  // against the flow.
  void BildeKennzeichnungen();
  // One pass over the operating states and the collection of its results.
  void Durchgang(bool einzel, bool saugerModus, double ta, double tb);
  // Cross-section optimisation of multiple occupancy: the first call asks
  // for the start size, later ones take the next larger size of the
  // product system. 1 when a new size stands in every chimney section.
  int OptimierungsSchritt();

  // The advice text of a calculated plant that fails its proof of
  // function: the failed conditions and solution hints from the numbered
  // info texts. Building it replaces the advisor of the plant's kind by a
  // new one and analyses the plant. The document library sits below the
  // run, so the advisors and this operation live here, beside the other
  // run state the document does not hold.
  void Massnahmen(std::string& text);
  void HinweisTextEinfach(std::string& text);
  void HinweisTextMF(std::string& text);
  // The measures advisors of the plant, one of each kind; none before the
  // first advice text. The user's choice of the fan measure (OptiE's
  // SAUGER, OptiM's P5 or W3) makes the next run a fan calculation.
  std::unique_ptr<COpti_E> OptiE;
  std::unique_ptr<COpti_M> OptiM;
  // The choice made in the measures catalogue (single occupancy) or the
  // measures sheet (multiple occupancy), taken back by the plant view. A
  // choice that differs from the advisor's becomes the advisor, changes
  // the plant and invalidates the results; the condensation-heat measure
  // is also kept in the profile. Then the cross-section optimisation 40014
  // (when chosen) or the calculation 40005 is posted. False when nothing
  // changed.
  bool UebernimmMassnahmen(const COpti_E& auswahl);
  bool UebernimmMassnahmen(const COpti_M& auswahl);

  void SetzeFortschritt(RechenFortschritt* f) { m_Fortschritt = f; }  // not owned
  // The web-portal and batch modes stop the optimisation at the first size
  // whose proof holds and end the program after the run.
  bool Automatisch = false;
  bool Debug = false;
  // The undo snapshot of the calculation. The modes without a window end
  // after their run, where no one can undo: they take none.
  bool Schnappschuss = true;
  // The recovery file written before the run. It lets the windows offer the
  // plant of a program that ended during its calculation; a mode without a
  // window has its plant in a file or in its caller's hands and is never
  // offered anything: it writes none.
  bool Wiederherstellung = true;

  // A restored undo step is calculated again as it was: as a fan
  // calculation when its run was one (the measures advisor that chose the
  // fan belongs to that run). SaugerModusGelaufen tells how the last run
  // ran.
  bool SaugerModusVorgabe = false;
  bool SaugerModusGelaufen = false;

  std::vector<std::unique_ptr<OptiSchrittE>> OptiSchritteE;
  // One multiple-occupancy result per size the optimisation calculated.
  std::vector<std::unique_ptr<CErgebnis_MF>> OptiSchritteMF;
  // Empties both collections the runs fill (the steps of the single-
  // occupancy optimisation with their results, the multiple-occupancy
  // variants); done before every run.
  void LoescheLaufListen();
  bool ErgebnisseVorhanden = false;  // the results-present mark
  int LetzterFehler = 0;             // 0, or the integer the run ended with
  // Multiple occupancy: the outer rounds of the correction loops the last
  // run walked, and the operating states of its last pass that failed, one
  // text each ("<state>: <reason>"). A state in Fehlzustaende has no
  // solution and leaves the results invalid. A state alone in Zugmaengel
  // failed because an appliance out of operation lacks draught even
  // without flow: the results stay valid, the state's cell shows no
  // solution and the proof fails.
  int AeussereRunden = 0;
  std::vector<std::string> Fehlzustaende;
  std::vector<std::string> Zugmaengel;
  // True when no heat generator's case record of `slot` in list A (`liste`
  // 0) or B carries the mark of a loop that did not meet its tolerance.
  bool AlleStufenFrei(int slot, int liste) const;
  // The installation rooms' sums of the appliances' flows of a case, which
  // their air supply's pressure follows: before every walk against the flow.
  void RaumSummen(int slot, int code);

 private:
  void KeineLoesung();
  bool SchalteErzeuger(int matrix);
  int NaechsterSlot();
  void MerkeSlot(int zustand, int slot);
  void ZeigeText(int id, int belegung = 0, int position = 0);
  void PruefeAbbruch();
  void SammleErgebnisse(bool einzel);
  // The kinds of operating state, in the order of their round rules.
  enum Zustandsart { ALLE_VOLL, ALLE_TEIL, EINZELN_VOLL, EINZELN_TEIL, TEMPERATUR, MAX_UNTERDRUCK };
  // The operating-point rounds of a state, at most "IterationMax".
  bool Runden(Zustandsart art, int slot, bool einzel);
  // A fan is in use and the plant's operating points may move with it; for
  // the states of all heat generators (`alle`) the structure's fixed
  // operating point rules the fan out.
  bool SaugerBedingung(bool alle) const;
  void PruefeGasdruck(int slot);
  // Notes the current state as failed: its air balance open, or its loop
  // at the bound or after the rounds of its last loop that made no
  // progress (m_RundenBisAbbruch).
  void NotiereFehlzustand();
  int m_RundenBisAbbruch = 0;
  // The air paths of every annular gap and appliance start anew: no gap
  // has handed air down yet.
  void StarteLuftpfad();
  std::string m_Luftbilanztext;
  // Multiple occupancy: an annular gap marked the walk's top record, its
  // air path not yet settled.
  static bool LuftpfadOffen(const CAbgasZustand& oben);
  // The current state with the heat generators out of operation whose
  // draught falls short, and their draughts.
  std::string ZugmangelText() const;
  // The flow of appliance `j` in the state of `slot` (where it was held
  // short of draught, its smallest flow): 0 when that state did not meet
  // its balances.
  double FlussImZustand(int slot, int j) const;
  // Whether the last correction loop of `slot` met its tolerance.
  bool SchleifeEingehalten(int slot) const;
  std::vector<char> m_SchleifeOk;  // per slot, set by each correction loop
  // The overflow opening of the last chimney section starts from the flow
  // the first section's area would carry beyond the plant's full-load flow.
  void StarteUeberstroemung();
  std::string m_Zustandstext;
  // The gas-pressure check of the full-load state, for the result.
  struct Gasdruck {
    bool Gelaufen = false;
    int Flag = 0, Belegung = 0, Position = 0;
    double Druck = 0.0, Grenze = 0.0;
  };
  Gasdruck m_Gasdruck;
  // Chimney-head slot of each state (A..F, temperature condition); -1 none.
  int m_Slot[7] = {-1, -1, -1, -1, -1, -1, -1};
  std::vector<int> m_EinzelSlots[2];  // per heat generator, full and part load alone
  int m_Schritte = 0;
  // The size the optimisation applied last (shape and three dimensions).
  bool m_OptiGemerkt = false;
  int m_OptiForm = 0;
  double m_OptiMass[3] = {0.0, 0.0, 0.0};
  CZorvaneDoc& D;
  RechenFortschritt* m_Fortschritt = nullptr;
};

// Sets up a headless calculation environment for a program or a test: the
// texts of every calculation module, the seams of the components, devices,
// plant parts, air supply and results, the head step, and the table
// bindings over `db` (opened here when it is not) with the fuel rows of
// variant 0. Returns false when the database cannot be opened or its fuel
// table cannot be read.
bool RichteRechenumgebungEin(CDatenbank& db);

// Registers the texts of the run (part of the environment above).
void RegistriereLaufTexte();

}  // namespace zv::run
