// CZorvaneDoc: the plant document. One object holds one flue-gas
// installation: its structure with the basic data, every component (heat
// generators, connecting pieces, chimney sections, rooms, the chimney head
// with all results, the devices), the project data and the calculation
// options. It builds the component lists and the component tree from the
// structure, stores and reads the plant file, keeps undo and redo
// snapshots, answers the numbered central query and offers the edit
// operations the components and dialogs call.
//
// The document owns every component; the tree only links them. While it is
// the current document it answers the seams the component modules declared
// (ModulDokument, GeraeteDokument, PlantAbfrage, KopfDokument,
// TeileDokument, ZuluftAbfrage) through one registered adapter.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/document/projekt.h"
#include "calc/physics/components/schorn.h"
#include "calc/physics/components/verb.h"
#include "calc/physics/devices/hosenst.h"
#include "calc/physics/devices/nebenluft.h"
#include "calc/physics/devices/oberfltemp.h"
#include "calc/physics/devices/wtauscher.h"
#include "calc/plant/aufbau.h"
#include "calc/plant/parts/abgasabluft.h"
#include "calc/plant/parts/abzweige.h"
#include "calc/plant/parts/sauger.h"
#include "calc/plant/supply/aufraum.h"
#include "calc/plant/supply/luftverbund.h"
#include "calc/plant/waerme.h"
#include "calc/results/skopf.h"

class CZorvaneDoc;

// What the document asks of the user interface: the program's windows
// register one; without one (batch modes, tests) every question is answered
// "no" and messages are recorded only.
class DokumentDialoge {
 public:
  virtual ~DokumentDialoge() = default;
  // A message box text (German).
  virtual void Meldung(const std::string& text) { (void)text; }
  // The join dialog 371 "Anschnitte zusammenführen": removed part (0
  // secondary-air device, 1 breeches piece, 2 heat exchanger), place (0
  // connecting pieces, 1 chimney); true for yes.
  virtual bool FrageZusammenfuehren(int teil, int ort) {
    (void)teil;
    (void)ort;
    return false;
  }
  // The split page 366 on the two pieces: true for OK with the new lengths,
  // heights and fitting sets written back.
  struct Teilung {
    int Art = 0;
    bool ImSchornstein = false;
    CZeta ZetaA, ZetaB;
    double LaengeA = 0, LaengeB = 0, HoeheA = 0, HoeheB = 0;
    int FormB = 0;
    double DhB = 0, SeiteAB = 0, SeiteBB = 0;
  };
  virtual bool ZeigeTeilung(Teilung& teilung) {
    (void)teilung;
    return false;
  }
  // The start cross-section dialog 377 of the multiple-occupancy
  // optimisation, given the proposed area (m²) and the last chimney
  // section (whose shape the optimisation keeps); true for OK with the
  // three dimensions (hydraulic diameter, sides a and b) written back.
  virtual bool FrageStartquerschnitt(double flaeche, const CSchorn& letzter, double& dh, double& a, double& b) {
    (void)flaeche;
    (void)letzter;
    (void)dh;
    (void)a;
    (void)b;
    return false;
  }
  // The pressure-conditions dialog (command 41043) on the document: true
  // for OK, with `geraeteEingebaut` telling whether devices were fitted.
  virtual bool ZeigeDruckverhaeltnisse(CZorvaneDoc& doc, bool& geraeteEingebaut) {
    (void)doc;
    geraeteEingebaut = false;
    return false;
  }
  // A command the document posts to its view or main window (40005,
  // 40001, 32780, 32785, 32783, 41043 ...).
  virtual void PosteBefehl(int befehl) { (void)befehl; }
  // Messages to the document's plant view (the first view of the
  // document): posted, or sent with the view's answer. The program's windows
  // deliver them; without a view nothing arrives and a send answers 0, but
  // the close message still reaches SchliesseEingabe.
  virtual void PosteAnAnsicht(unsigned nachricht, std::intptr_t wParam, std::intptr_t lParam) {
    (void)nachricht;
    (void)wParam;
    (void)lParam;
  }
  virtual std::intptr_t SendeAnAnsicht(unsigned nachricht, std::intptr_t wParam, std::intptr_t lParam);
  // The view's answer to "KWXDlgCloseMessage" (an open input page was
  // closed and taken over).
  virtual int SchliesseEingabe(int wParam, int lParam) {
    (void)wParam;
    (void)lParam;
    return 0;
  }
};
void SetzeDokumentDialoge(DokumentDialoge* dialoge);  // not owned; null: headless

// The message "KWXDlgCloseMessage" with which the document has its view
// close an open input page and take it over before it changes the plant
// (wParam 1; lParam -1 calculation, -3 undo and redo, -4 loading with
// wParam 0). Its number is the one the program's message service gives
// the name, the same in every part of the program.
unsigned KWXDlgCloseMessage();
DokumentDialoge& Dialoge();

// One step of the undo history. A calculation keeps the plant's inputs as
// they stood when it started (the plant archive without results: a plant
// to be calculated has dropped its stale results first) and whether it
// produced valid results; restoring the step calculates them again from
// the same inputs, which gives the same figures. So the history holds what
// the user changed, not the results of every case. A step taken of the
// plant as it stands (on undo and redo, of a plant just loaded, after a
// cross-section optimisation, which changes the sizes as it goes) keeps
// the whole archive with its results and restores it as it was.
struct CUndoSchritt {
  std::string Archiv;
  bool MitErgebnissen = false;  // the archive holds the results
  bool Nachrechnen = false;     // without them: the results were valid
  bool Saugermodus = false;     // ... as a fan calculation
};

// Undo and redo store, depth "Global"/"UndoBuffer".
class CUndoListe {
 public:
  CUndoListe();
  ~CUndoListe();
  // Onto the undo list; the oldest step goes when the depth is reached.
  void Merken(CUndoSchritt schritt);
  // Undo: `jetzt`, the plant as it stands, goes onto the redo list and the
  // newest undo step is handed back; nothing when there is none (redo the
  // same with the lists exchanged).
  std::optional<CUndoSchritt> Rueckgaengig(CUndoSchritt jetzt);
  std::optional<CUndoSchritt> WiederholeSchritt(CUndoSchritt jetzt);
  void AllesLoeschen();
  int AnzahlUndo() const { return static_cast<int>(m_Undo.size()); }
  int AnzahlRedo() const { return static_cast<int>(m_Redo.size()); }
  int Tiefe = 10;

 private:
  static void Anhaengen(std::deque<CUndoSchritt>& liste, CUndoSchritt schritt, int tiefe);
  static std::optional<CUndoSchritt> Schritt(std::deque<CUndoSchritt>& von, std::deque<CUndoSchritt>& nach,
                                             CUndoSchritt jetzt, int tiefe);
  std::deque<CUndoSchritt> m_Undo, m_Redo;
};

// Registers the heat generators' own secondary-air device with the plant
// module (once; a maker registered before stays).
void RegistriereWaermeNebenluft();

// Empties the five wall layers of a build-up.
void LeereSchichten(CWdw& wdw);

// The start-mode values of the program that the new-document step reads
// (the application sets them from the command line and the start dialog).
struct StartModus {
  bool ErstesNeu = true;        // the first new plant after start is marked modified
  bool Wiederoeffnen = false;   // open the plant of "Global"/"LstPrj"
  bool Wiederherstellen = false;  // load the recovery file into the new plant
};
extern StartModus g_StartModus;

// Process-wide values of the plant document.
extern int g_LetztesLadenVollstaendig;  // last-load-complete flag, 1 at start
extern std::string g_AbfrageText;       // text answers of the query
extern double g_AbfrageWert;            // value answers of the query
extern int g_Kopiermodus;               // copy mode of chimney sections: -1 none, 1 construction, 2 cross section
extern bool g_Druckmodus;               // print start mode: no undo copy, no recalculation posted
extern bool g_RSVarianteEN13384_2;      // query 89 switch

class CZorvaneDoc {
 public:
  CZorvaneDoc();
  CZorvaneDoc(const CZorvaneDoc&) = delete;
  CZorvaneDoc& operator=(const CZorvaneDoc&) = delete;
  virtual ~CZorvaneDoc();

  virtual std::unique_ptr<CZorvaneDoc> NeuesObjekt() const;
  virtual void KopiereVon(const CZorvaneDoc& quelle);

  // ---- Modified and results-valid flags ----
  bool IsModified() const { return m_Geaendert; }
  void SetModifiedFlag(int geaendert);
  // A change the calculation never reads (the remarks, the project's texts):
  // the plant is modified, its results stay valid.
  void SetzeGeaendertOhneRechnung();

  // ---- Plant file ----
  void Serialize(zv::archive::ArchiveWriter& ar);
  void Serialize(zv::archive::ArchiveReader& ar);
  // Reads a plant file. A file newer than 118, shorter than its records or
  // otherwise damaged leaves the document as it was; `fehler` gets the
  // German message. True when the plant was read.
  bool OnOpenDocument(const std::string& pfad, std::string* fehler = nullptr);
  // Reads a plant from memory (recovery file content, imports) with the
  // same checks; `name` is the file name the records see.
  bool LadeAusDaten(const std::string& daten, const std::string& name, std::string* fehler = nullptr);
  // Writes the plant atomically; a failed save keeps the old file and is
  // reported. True on success (modified flag cleared, path name set).
  bool OnSaveDocument(const std::string& pfad, std::string* fehler = nullptr);
  std::string SpeichereInDaten(const std::string& name = {});
  // The recovery file of an interrupted calculation: one per running
  // program, "ZvnTempCalc.<instance>.$$$" in the user's state folder
  // (zv::sys::suiteStateDir), which survives a logout and a reboot. The
  // program holds a lock on "ZvnTempCalc.<instance>.lock" beside it while
  // it runs, so a file whose lock is free was left by a program that did
  // not end normally. Empty when the folder cannot be had.
  static std::string WiederherstellungsPfad();
  // At start: a recovery file left behind by a program that is gone
  // becomes this program's own (renamed; the newest when there are
  // several), so it is offered once and goes at this program's exit. The
  // files of programs still running are never touched. True when one was
  // taken over.
  static bool UebernimmVerwaisteWiederherstellung();
  // At exit: this program's own recovery file and lock go.
  static void LoescheWiederherstellung();
  // The recovery file of the plant as it stands, or of an archive already
  // made (the calculation stores the inputs once for it and the undo step).
  bool SchreibeWiederherstellung();
  static bool SchreibeWiederherstellung(const std::string& archiv);
  // The plant archive of the recovery file and of the undo steps.
  std::string SpeichereFuerWiederherstellung() { return SpeichereInDaten(kWiederherstellungsName); }
  static constexpr const char* kWiederherstellungsName = "ZvnTempCalc.$$$";
  bool LadeWiederherstellung();
  // New plant (interactive start): the reopen and recovery requests, then
  // the lists of the structure; posts the project-data input 32783.
  bool OnNewDocument();
  // What every new plant starts with: EN 13384, the fuel rows of ordinary
  // appliances, the restrictive calculation kind and the standard input
  // limits. The start modes that import a plant begin with it too.
  void SetzeNeuVorgaben();
  // Save and save as keep the file kind of the occupancy (query 13) while
  // they run; `Dateiart` is back to its value afterwards.
  bool OnDateiSpeichern(const std::string& pfad, std::string* fehler = nullptr);
  // Takes an edited project record back: marks the plant modified when it
  // differs, status 1, the basic data take the place height, and an
  // unnamed plant gets the name its first save proposes: the project
  // number ("Unbenann" without one). A name the program made up is no
  // path: the plant has none until the planner saved it somewhere.
  void UebernimmProjekt(const CProjekt& kopie);
  // The file name a first save proposes, with the extension of the plant
  // as it is now (".ZQ3" multiple occupancy, else ".ZQ1"); empty while
  // the project data were never taken over.
  std::string VorgeschlagenerDateiname() const;
  const std::string& GetPathName() const { return m_Pfad; }
  // Whether `pfad` is the file this plant was read from or last written
  // to, and the file still holds what it held then: a save may replace it
  // without asking. A file another window or program wrote meanwhile, or
  // any other file, is not the plant's own.
  bool IstEigeneDatei(const std::string& pfad) const;
  // Sets the plant file's path. After a storing pass the registered plant
  // text writer puts the KWQ file beside it (SetzeKwqSchreiber).
  void SetPathName(const std::string& pfad);
  // Loads the fuel rows of an appliance kind (the structure's fuel variant:
  // 0 ordinary appliances, 1 open fireplace ...) from the registered
  // database; nothing without one.
  static void LadeBrennstoffe(int feuerstaettenArt);
  using KwqSchreiber = bool (*)(CZorvaneDoc& doc);
  static void SetzeKwqSchreiber(KwqSchreiber schreiber);  // null: no KWQ file

  // ---- Structure take-over and lists ----
  void UebernimmAufbau(const CAufBauE& neu, int modus, bool still);
  // The same with a structure the caller gives away: it is applied as it
  // is, without a copy of its tables.
  void UebernimmAufbau(CAufBauE&& neu, int modus, bool still);
  void UebernimmAufbauMF(const CAufBauE& neu, int modus);
  void BaueListenEinfach();
  void BaueListenMF();
  void SetzeLuftfuehrung(bool& offen, int index);
  // The take-over of a rebuilt list's entry from the old list: the heat
  // generator and the connecting piece of the same occupancy and position,
  // the chimney section of the same occupancy number; a room record gets
  // the kind and the two values of the first old record of the same room
  // (room identifier), wherever that room stood before.
  void UebernimmWaerme(std::size_t index, const std::vector<std::unique_ptr<CWaerme>>& alte);
  void UebernimmVerb(std::size_t index, const std::vector<std::unique_ptr<CVerb>>& alte);
  void UebernimmSchorn(std::size_t index, const std::vector<std::unique_ptr<CSchorn>>& alte);
  void UebernimmRaum(std::size_t index, const CAufRaumListe& alte);
  // A chimney section of the rebuilt list: linked to the structure, not
  // yet the top attachment.
  void SetzeSchornZustand(std::size_t index);
  // The duct of a connecting piece: an annular gap (mode 3 with its
  // combustion-air duct), else a mode 3 back to 0 (input status 3), and a
  // duct for the kinds whose fourth digit is 1 or 3.
  void SetzeVerbLuftZustand(std::size_t index, bool ringspalt);
  // Connecting piece `index` of multiple occupancy (the list grows to it):
  // structure, junction mark (a junction piece loses its damper), occupancy
  // belegung + 1, the position (then counted down) and the group of the
  // occupancy's table at column `spalte`.
  void SetzeVerbMF(std::size_t index, bool abzweig, int belegung, int& position, int spalte);
  template <class T>
  static void SetzeAnzahl(std::vector<std::unique_ptr<T>>& liste, int n, bool behalten, int ab);

  // ---- Central query ----
  std::intptr_t Abfrage(unsigned nummer, std::intptr_t a, std::intptr_t b);
  // Whether `m` is the topmost counted chimney section, the one the outlet
  // belongs to: the number of chimney sections, less one for the head
  // section, less one more for an attachment when `ohneAufsatz`.
  bool IstObersterSchorn(const CModul* m, bool ohneAufsatz) const;

  // ---- Edit operations ----
  static int FindeWaerme(const std::vector<std::unique_ptr<CWaerme>>& liste, int position, int belegung);
  static int FindeVerb(const std::vector<std::unique_ptr<CVerb>>& liste, int position, int belegung);
  static int FindeSchorn(const std::vector<std::unique_ptr<CSchorn>>& liste, int position, int belegung);
  CKWXBase* FindeKomponente(int art, int belegung, int position);
  CRohr* GetAbschnitt(int auswahl);  // throws std::invalid_argument for a short list
  void SetAktWaerme(const CWaerme* w);
  void SetAktVerb(const CVerb* v);
  void SetAktSchorn(const CSchorn* s);
  void SetzePwuAlle(bool pwu);
  void QuerschnittAufAlle(const CSchorn& bearbeitet);
  void BauartAufAlle(const CSchorn& bearbeitet);
  void WaermeAufGruppe(const CWaerme& bearbeitet);
  void VerbAufGruppe(const CVerb& bearbeitet);
  void SchornAufGruppe(const CSchorn& bearbeitet);
  void VerknuepfeRaeume();
  void EntferneBelegungen(const CAufBauE& neu);
  void EntferneGeraete(const CAufBauE& neu);
  double KleinsterAbschnittWert(int fall);
  // The head step's resistance moves for case `fall` (index of the
  // sections' case records; outside them, or without the sections named,
  // std::invalid_argument).
  // "Abzweige"/"ImVerb": the extra tee resistance taken out of the first
  // chimney section and added to the last connecting piece; returns it.
  double VerschiebeZusatzWiderstand(int fall);
  // The resistance transfer: switch 0 from the first chimney section to the
  // first connecting piece when that is narrower (returns x * weight, the
  // growth of both pressure sums); a positive switch from the second to the
  // first connecting piece when that is narrower (returns 0). `wert` gets
  // the transfer value.
  double UebertrageWiderstand(int schalter, int fall, double& wert);
  bool QuerschnittGeaendert(const CSchorn& neu, const CSchorn& alt) const;
  bool BauartGeaendert(const CSchorn& neu, const CSchorn& alt) const;
  bool VereinigeRohre(int teil, int ort, CRohr& zweiter, CRohr& erster, CWShort& anzahl, std::int32_t& editIndex);
  void TeileRohr(int art, bool imSchornstein, bool nurNeu);
  void SchachtUmschalten(int richtung, int ab);
  // Renovation: every chimney section keeps its present pipe as the shaft
  // of a new liner. The liner takes the first heat generator's outlet size
  // (multiple occupancy: the product size for the sum of all flue-gas mass
  // flows), the construction type "SCHORN"/"DefBauArt16" and steps down
  // through the product sizes until an annular gap is left.
  void SaniereSchornstein();
  // Command 41027 "Lage Hosenstück": the split at the breeches piece is
  // offered again; when it changed the plant, the results become invalid
  // and the calculation 40005 is posted. True when the plant changed.
  bool OnLageHosenstueck();
  void SetAbbruch(int wert) { Abbruch = wert; }
  bool KannRueckgaengig() const { return Undo.AnzahlUndo() >= 1; }
  bool KannWiederherstellen() const { return Undo.AnzahlRedo() >= 1; }
  void OnRueckgaengig();
  void OnWiederherstellen();
  // After a calculation: its step becomes the last calculation's, and the
  // previous calculation's step goes onto the undo list.
  void MerkeBerechnung(CUndoSchritt schritt);
  // The plant as it stands, with its results, as an undo step.
  CUndoSchritt SchrittJetzt();
  // Makes the plant the step's (the copy of a plant: project data, remarks
  // and the working members stay); a step of inputs whose results were
  // valid is calculated again (without a window, a message or a recovery
  // file).
  void StelleHer(const CUndoSchritt& schritt);
  // The case records of the plant's pipe sections and heat generators drop
  // out (a plant about to be calculated: they belong to inputs that have
  // changed since, and its run builds them anew); its archive then holds
  // its inputs and no more than the head's results.
  void VerwerfeErgebnisse();
  // The calculation a restored step of valid results runs again: the run
  // registers it (a document without it restores such a step with its
  // results invalid).
  using Nachrechner = void (*)(CZorvaneDoc& doc, bool saugermodus);
  static void SetzeNachrechner(Nachrechner nachrechner);

  // The remarks (command 40007): a changed text marks the plant modified
  // but never invalidates its results.
  void SetzeBemerkung(const std::string& text);
  // The numbered info text of the table INFODB followed by a line of 50
  // "="; empty when the table lacks it. A "%s" in it becomes the program
  // name (the text is never used as a format).
  static std::string LiesInfoText(int nummer);
  // Command states of the document's menu items.
  bool KannVerbindungsstueck() const { return Aufbau.AbsVerb() >= 0; }            // 32780
  bool KannHosenstueckLage() const;                                                // 41027
  bool KannDruckverhaeltnisse() const { return ErgebnisGueltig && Mehrfachbelegung; }  // 41043
  // Command 41043: the pressure-conditions dialog on this plant; when the
  // user fitted devices there, the plant is marked modified and 40005 is
  // posted. True then.
  bool OnDruckverhaeltnisse();
  bool KannEmail() const { return ErgebnisGueltig != 0; }                          // 57612
  // 41033 "Eingabedialog Rauchsauger": closed while no fan is in use (its
  // use mark set) unless the profile's "Sauger"/"Aktiv" is on and the
  // results are valid.
  bool KannSauger() const;
  // The document's command table as the program's windows route to it:
  // runs a command the document handles itself (40018 undo, 40019 redo,
  // 41027 breeches-piece position, 41043 pressure conditions); false for a
  // command that is not the document's.
  bool OnBefehl(int befehl);
  // The state of a document command's menu item: 1 enabled, 0 disabled,
  // -1 not a command the document decides (32780, 40018, 40019, 41027,
  // 41033, 41043, 57612 are).
  int Befehlszustand(int befehl) const;
  // The document's messages to its plant view (through the registered
  // dialog service).
  void PosteAnAnsicht(unsigned nachricht, std::intptr_t wParam, std::intptr_t lParam);
  std::intptr_t SendeAnAnsicht(unsigned nachricht, std::intptr_t wParam, std::intptr_t lParam);
  // Multiple occupancy with valid results: a heat generator pushes its
  // flue gas in all its loads (query 72) and the overall pressure check
  // fails -> posts 41043 (the pressure conditions).
  void PruefeDruckVerh();
  // The model side of the separate pages: the room-air compound prepared
  // from the heat generators for its dialog, and the take-back of a page's
  // working copy by its dialog id (101 fan, 392 room-air compound, 453
  // surface temperature); true when the plant changed.
  CLuftVerbund BereiteRaumVerbundVor() const;
  bool UebernimmDialog(int dialogId, const void* kopie);
  // Named sizes of the three lists.
  void SetzeAnzahlWaerme(int n, bool behalten, int ab) { SetzeAnzahl(WaermeListe, n, behalten, ab); }
  void SetzeAnzahlVerb(int n, bool behalten, int ab) { SetzeAnzahl(VerbListe, n, behalten, ab); }
  void SetzeAnzahlSchorn(int n, bool behalten, int ab) { SetzeAnzahl(SchornListe, n, behalten, ab); }

  // Makes this the document the components ask (registers the seams).
  void SetzeAktuell();
  static CZorvaneDoc* Aktuell();
  CModul* GetWurzel() const { return Wurzel; }

  // ---- Members ----
  CAufBauE Aufbau;
  CAufRaum AufRaum;
  std::vector<std::unique_ptr<CWaerme>> WaermeListe;
  std::vector<std::unique_ptr<CVerb>> VerbListe;
  std::vector<std::unique_ptr<CSchorn>> SchornListe;
  CAufRaumListe RaumListeMF;
  CProjekt Projekt;
  CSKopf SKopf;
  CNebenLuft NebenLuft;
  CAbgasAbluft AbgasAbluft;
  CLuftVerbund LuftVerbund;
  COberflTemp OberflTemp;
  CSauger Sauger;
  CWTauscher WTauscher;
  std::vector<std::unique_ptr<CAbzweige>> AbzweigListe;
  CHosenSt HosenSt;
  CWString Bemerkung;
  std::int32_t OrtId = 0;
  std::int32_t Auswahl = -1;
  std::int32_t EditWaerme = 0, EditVerb = 0, EditSchorn = 0;
  std::int32_t StartIndex = 0;
  std::int32_t ErgebnisGueltig = 0;
  std::int32_t Optimieren = 0;
  std::int32_t UndoAktiv = 1;
  std::vector<CModul*> NavListe;
  std::int32_t OptiQuerschnittForm = 0;
  double OptiQuerschnitt[3] = {0.0, 0.0, 0.0};
  std::int32_t Mehrfachbelegung = 0;
  std::int32_t LaufWert = 0;
  std::int32_t Dateiart = -1;
  std::int32_t OptiStopp = 0;
  std::int32_t GemeinsamerRaum = 0;
  std::int32_t MaxIteration = 500;
  bool DinKorrektur = true;
  std::int32_t IterationMax = 5;
  std::int32_t Abbruch = 0;
  double IterTemp1 = 13.5, IterTemp2 = 24.0;
  double MaxDistance = 0.3;
  CModul* Wurzel = nullptr;
  std::int32_t KwqSchreiben = 0;
  std::int32_t Teilungen[3] = {0, 0, 0};  // split changed, follow-up command, navigate
  std::int32_t Kondensat = 0;
  std::int32_t Wmin = 0;
  std::int32_t Gaskonstante = 0;
  std::int32_t Schichten = 1;
  std::int32_t EN13384 = 1;
  std::uint8_t Rechenfehler = 0;
  std::int32_t Zusatzmerker = 1;
  CUndoListe Undo;
  // The step of the last calculation (the plant as it stood then); none
  // before the first calculation of the document.
  std::optional<CUndoSchritt> LetzteBerechnung;
  std::int32_t Serialisiert = 0;
  std::uint8_t SauberLauf = 0;
  std::int32_t Laufzustand = 0;  // run state of the calculation passes (query 46)
  // The web-portal library this plant came through stays with the document:
  // its "StoppDAO" (when it has that export) runs when the document ends.
  std::function<void()> WebBibliothekStopp;
  // Drawing style of the chimney head in the multiple-occupancy sketch
  // ("Global"/"NavigateNeu": 0 first style, 1 second), set by the rebuild.
  std::int32_t KopfZeichenstil = 0;

 private:
  void LoeseBaum();
  void VerbindeKomponenten();
  bool PlatziereNebenluft(int index, CModul::Einfueger& einfuegen, CModul* ort);
  void SetzeAufsatzVorgaben();
  void SammleNavigation();
  void UebernimmGeladenes(CZorvaneDoc& geladen, const std::string& daten, const std::string& name);
  std::intptr_t Text(const std::string& t);
  std::intptr_t Wert(double w);
  CWaerme* WaermeBei(std::intptr_t belegung, std::intptr_t position);
  CVerb* VerbBei(std::intptr_t belegung, std::intptr_t position);
  CSchorn* SchornBei(std::intptr_t belegung, std::intptr_t position);
  void SchreibeAllgemeinIni();
  std::string AnlagenBeschreibung();

  // Remembers the file the plant was read from or written to and a
  // checksum of what it held then.
  void MerkeDatei(const std::string& pfad, const std::string& inhalt);

  bool m_Geaendert = true;
  std::string m_Pfad;
  std::string m_Vorschlag;  // the name stem a first save proposes
  std::string m_EigeneDatei;  // the file read or written last (absolute)
  std::uint64_t m_EigenePruefsumme = 0;
  bool m_AltesFormat = false;
  bool m_ErgebnisseGespeichert = false;
};

// Sizes a component list to n: surplus entries from index `ab` (n when -1)
// are deleted unless `behalten`; missing ones are appended as new defaults.
template <class T>
void CZorvaneDoc::SetzeAnzahl(std::vector<std::unique_ptr<T>>& liste, int n, bool behalten, int ab) {
  if (n < 0) n = 0;
  if (static_cast<int>(liste.size()) > n && !behalten) {
    const int weg = static_cast<int>(liste.size()) - n;
    int start = ab < 0 ? n : ab;
    if (start > static_cast<int>(liste.size()) - weg) start = static_cast<int>(liste.size()) - weg;
    liste.erase(liste.begin() + start, liste.begin() + start + weg);
  }
  while (static_cast<int>(liste.size()) < n) liste.push_back(std::make_unique<T>());
}
