// CZorvaneApp: the application object of the calculation program with its
// windows. It starts the program (profile, DDE topic, splash, main frame,
// tables, user address block, recovery offer or start dialog), keeps the
// list of plant documents and forwards the model's queries to the active
// one (DocAbfrage), carries the commands that need no plant window and the
// tool launchers, and shuts the services down at exit.
//
// Commands are objects: an id, the action and an enabled check that asks
// the model. The main frame's menus and tool bar refer to them by id; a
// command of the active document takes precedence over the application's.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <initializer_list>
#include <string>
#include <vector>

#include "calc/document/exchange/onlineuebergabe.h"
#include "calc/shell/befehlszeile.h"
#include "calc/shell/start.h"
#include "platform/mail/mail.h"

class QWidget;

namespace zv::fenster {

class CMainFrame;
class CPlanDokument;
class CZorvaneView;
class CZorvaneDDE;
class CDlgEroeffnen;

// The file dialogs of open and save as. The program shows Qt's; tests
// script the answers.
class Dateiwahl {
 public:
  virtual ~Dateiwahl() = default;
  // `filter` in Qt's form ("Name (*.zq1 *.zq3);;...").
  virtual std::optional<std::string> Oeffnen(QWidget* eltern, const std::string& ordner, const std::string& filter);
  virtual std::optional<std::string> Speichern(QWidget* eltern, const std::string& vorschlag,
                                               const std::string& filter);
};

struct Befehl {
  int Id = 0;
  std::function<void()> Ausfuehren;
  std::function<bool()> Aktiv;  // empty: always enabled
};

// Start-dialog results.
inline constexpr int kStartNeu = 1015, kStartDiagnose = 1016, kStartZuletzt = 1011, kStartOeffnen = 1012;

class CZorvaneApp {
 public:
  CZorvaneApp(zv::shell::StartParameter p, zv::shell::Umgebung u);
  ~CZorvaneApp();
  CZorvaneApp(const CZorvaneApp&) = delete;
  CZorvaneApp& operator=(const CZorvaneApp&) = delete;
  static CZorvaneApp* Instanz();

  // The start routine; false ends the program. With `interaktiv` false the
  // start-up stops before the recovery offer and the start dialog (tests
  // call those steps themselves).
  bool InitInstance(bool interaktiv = true);
  int ExitInstance();

  // ---- Services ----
  void DocAnmelden(CPlanDokument* doc);
  void DocAbmelden(CPlanDokument* doc);
  const std::vector<CPlanDokument*>& Dokumente() const { return m_Dokumente; }
  // The document the queries go to: the one being loaded, else that of the
  // active plant window, else the last one; none: null.
  CPlanDokument* AktivesDokument() const;
  std::intptr_t DocAbfrage(unsigned nummer, std::intptr_t a, std::intptr_t b);
  CMainFrame* HauptRahmen() const { return m_Rahmen.get(); }
  CZorvaneDDE& DDE() { return *m_DDE; }
  Dateiwahl& Dateien() { return *m_Dateiwahl; }
  void SetzeDateiwahl(Dateiwahl* wahl);  // not owned; null: Qt's dialogs

  // ---- Commands ----
  // Runs the command of the active document, else the application's;
  // false when nobody handles it or it is disabled.
  bool FuehreBefehlAus(int id);
  bool IstBefehlAktiv(int id) const;
  bool HatBefehl(int id) const;

  // ---- Documents ----
  // The framework's new-file command: a new plant window.
  CPlanDokument* NeuesDokument();
  // Opens a plant file in a new window, or activates the window that shows
  // it already; null when it could not be read (the message was shown).
  CPlanDokument* OeffneDokument(const std::string& pfad);
  // How many messages the plant documents have shown themselves: a caller
  // that sees the count move reports the failure no second time.
  int DokumentMeldungen() const;
  void OnFileOpen();
  // Closes a plant window after its question; false when it stays open.
  bool SchliesseDokument(CPlanDokument* doc);
  // The recent-file list (profile "Recent File List", "File1" ...).
  std::vector<std::string> ZuletztGeoeffnet() const;
  void MerkeZuletzt(const std::string& pfad);
  // The folder the file dialogs start in: the data folder of the settings;
  // without one the folder of the plant used last, else the user's documents.
  std::string Dateiordner() const;

  // ---- Start-up steps ----
  static bool TempDateiVorhanden();
  bool FrageWiederherstellen();
  void ZeigeStartbild();
  CDlgEroeffnen* Startbild() const { return m_Startbild; }
  void StartbildGeschlossen(CDlgEroeffnen* bild);
  // Runs the start dialog and acts on its result; returns the result.
  int StartDialog();
  void BehandleStartErgebnis(int ergebnis);

  // ---- Application commands and tool launchers ----
  void OnAppAbout();
  // The user's address block (40008, 41536 without a plant; also at the
  // first start) and the places (41537).
  void OnAnwender();
  void OnOrte();
  void OnAngebot();
  bool KannAngebot() const;
  static bool AngebotEingerichtet();  // profile QEB/"QEB", default AngebotVorgabe()
  // 1 when QEB is installed beside the program (or in QEB/"Pfad"), else 0.
  static int AngebotVorgabe();
  void StarteDiagnose();
  // An outside program: the folder the profile names (else the program
  // folder), the first of the names that is a file there; empty when none.
  std::string FindeProgramm(const char* sektion, const char* schluessel,
                            std::initializer_list<const char*> namen) const;
  void OnDatenerfassung(bool mehrfach);
  // 40015: the general presets; on OK the open plant takes them and is
  // calculated again.
  void OnVoreinstellung();
  // 40016: the result information of the plant's window; 41028 (and its
  // request from there): the measures of the plant.
  void OnErgebnisInfo(CPlanDokument& d);
  // 41024: the info automatic of the active plant window (the profile's
  // without one).
  bool InfoAutomatikAn() const;
  CZorvaneView* AktiveAnsicht() const;
  void OnMassnahmen(CPlanDokument& d);
  // 57612: the calculation by e-mail (the mail program, else an .eml file).
  void OnMailSenden(CPlanDokument& d);
  zv::mail::SendOptions& MailOptionen() { return m_MailOptionen; }
  // Where the hand-over writes the plant text while QEB is missing.
  static std::string AngebotsDatei();

  // The help: a help context (0x10000 + command, 0x20000 + window or
  // dialog, 0x30000 + string, 0x50000 + control bar) becomes a topic of
  // the help file; nothing opens with Global/"Hilfe" 0.
  static int HilfeThema(unsigned kontext, bool mehrfach);
  void WinHelp(unsigned kontext);

  const zv::shell::StartParameter& Start() const { return m_Start; }
  // ---- The online service's start (ULVARO) ----
  // For the plant the start took from the service, save and save as hand
  // it back instead of writing a file, and closing it changed asks whether
  // to save it there. Other plants of the same run (new ones, opened
  // files) are files as always: they must not replace the service's plant.
  bool OnlineModus() const { return m_Start.Ulvaro; }
  bool IstOnlineAnlage(const CPlanDokument* doc) const { return OnlineModus() && doc && doc == m_OnlineDoc; }
  // The start's identifiers; what the service's library writes into them
  // is kept for the next hand-over of this run.
  zv::exchange::OnlineKennung& OnlineKennung() { return m_Online; }
  // The plant of the start in its window: the service's stored plant, or
  // the plant of its planning text, which is then calculated. Null, after
  // a message, when there is none.
  CPlanDokument* OeffneOnlineAnlage();
  const zv::shell::Umgebung& Umgebung() const { return m_Umgebung; }
  // Set while a calculation runs: commands wait for it.
  bool Rechnet() const { return m_Rechnet > 0; }
  void BeginneRechnung() { ++m_Rechnet; }
  void EndeRechnung() { --m_Rechnet; }
  // The other pane of the active plant window (F6, Shift+F6, Ctrl+Tab):
  // with two panes the next and the previous are the same.
  void WechslePane();
  // Copy (57634), cut (57635), paste (57637), undo (57643) in the focused field.
  static void Bearbeite(int id);
  // Refreshes the enabled state of every menu item and tool-bar button.
  void AktualisiereBefehle();
  // A new untitled plant's number ("Einfachbelegung1" ...).
  int NaechsteNummer() { return ++m_Unbenannt; }

 private:
  friend void RegistriereEingabeBefehle(CZorvaneApp& app);
  void RegistriereBefehle();
  void Registriere(int id, std::function<void()> aus, std::function<bool()> aktiv = {});
  CPlanDokument* ZeigeDokument(std::unique_ptr<CPlanDokument> doc);

  zv::shell::StartParameter m_Start;
  zv::shell::Umgebung m_Umgebung;
  zv::exchange::OnlineKennung m_Online;
  CPlanDokument* m_OnlineDoc = nullptr;
  std::vector<CPlanDokument*> m_Dokumente;
  std::vector<std::unique_ptr<CPlanDokument>> m_Besitz;
  CPlanDokument* m_AbfrageDoc = nullptr;
  std::unique_ptr<CMainFrame> m_Rahmen;
  std::unique_ptr<CZorvaneDDE> m_DDE;
  std::unique_ptr<Dateiwahl> m_QtDateiwahl;
  Dateiwahl* m_Dateiwahl = nullptr;
  CDlgEroeffnen* m_Startbild = nullptr;
  std::map<int, Befehl> m_Befehle;
  int m_Rechnet = 0;
  int m_Unbenannt = 0;
  zv::mail::SendOptions m_MailOptionen;
  struct Umfeld;
  std::unique_ptr<Umfeld> m_Umfeld;
};

// Runs the program with windows (no automatic mode) and returns its exit
// status. The QApplication must exist.
int StarteFenster(const zv::shell::StartParameter& p, const zv::shell::Umgebung& u);

}  // namespace zv::fenster
