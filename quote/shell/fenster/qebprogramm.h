// CQebProgramm: the application object of QEB. It owns the start sequence
// (profile, trade settings, command line, project database, user data,
// start picture, document and main frame, sweep-district library,
// catalogue and plug-in, DDE topics, print presets, automatic actions), the
// shutdown, the application commands (New, Open, user data, district,
// margins, About, plant import) and the state the rest of the program
// reaches through it. The plug-in's side of the application, the exported
// section and article interface, is CQEBApp (quote/document/export); this
// object holds the one CQEBApp over its document and hands it to the
// plug-in.
#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "quote/shell/befehlszeile.h"
#include "quote/shell/fenster/email.h"
#include "quote/shell/fenster/hostteile.h"
#include "quote/shell/startwerte.h"

class CDaBa;
class CDlgDbHinweis;
class CDLLDatabase;
class CMainFrame;
class CQEBApp;
class CQEBDoc;
class CTarvelinPlugin;
class CZorvaData;
class QSocketNotifier;
class QWidget;

// The process-wide settings the start fills (globals of the program).
struct QebGlobale {
  std::string DatenbankRoot;  // "VarnHANDEL.ini" [Datenbank] "Root"
  std::string Jahr;           // calendar year, then [Datenbank] "Jahr"
  std::string PrjPfad;        // [Datenbank] "Pfad"
  std::string Bezirk;         // [Datenbank] "Bezirk"
  int Modus = 0;              // [User] "Modus"
  std::string Dezimal = ".";  // decimal separator of the display texts
  std::string SprachKZ;       // "Global"/"SprachKZ"
  std::array<std::string, 2> Waehrung;  // [0] "Euro", [1] empty
  int Bedienung = 0;          // "Global"/"Bedienung": Enter as Tab
  std::string KatalogStand;   // the catalogue's stand text
  bool NaechstesQuartal = false;  // "QUARTALZUSCHLAG"/"PrintNextQuartal"
  qeb::AnwenderDaten Anwender;
  qeb::LulSchalter Lul;
};

class CQebProgramm : public QObject {
 public:
  CQebProgramm();
  ~CQebProgramm() override;

  // The one instance (null before it is created).
  static CQebProgramm* Instanz();

  // The start sequence; the command line is the program's arguments joined
  // by one blank. Never ends the program.
  bool InitInstance(const std::string& befehlszeile);
  int ExitInstance();

  // Application commands.
  void OnFileNew();
  void OnFileOpen();
  bool OpenDocumentFile(const std::string& datei);
  void OnBearbeitenAnwender();
  void OnBearbeitenBezirk();
  void OnAppAbout();
  void OnDdeZorvane();
  // A file named on the command line (the desktop's open): a plant text
  // (".kwq") is imported, anything else opened as a quotation archive.
  void OeffneStartdatei(const std::string& datei);
  void AnwenderInit(bool automatisch);
  void SetPrjPath();
  void vCheckLastDasi();

  CMainFrame* Rahmen() const { return m_pRahmen.get(); }
  CQEBDoc& Dokument() { return *m_pDoc; }
  CQEBApp& App() { return *m_pApp; }
  const QebBefehlszeile& Befehlszeile() const { return m_Befehl; }
  QebGlobale& Globale() { return m_Glob; }
  bool PluginGeladen() const;
  CTarvelinPlugin* Plugin() const { return m_pPlugin.get(); }
  // Serves the DDE server from the event loop.
  void ServiereDde();
  // What the start ran at its end (tests).
  QebStartAktion StartAktion() const { return m_Aktion; }
  bool StartbildGezeigt() const { return m_bStartbild; }
  // The file named on the command line that the start opens (a full path,
  // taken before the start moves to the database root); empty when none.
  const std::string& StartDatei() const { return m_strStartDatei; }

  // Mode flags of the command line and the imports.
  int m_nImportStatus = 0;
  int m_bNeuAufbau = 0;
  int m_bCAD = 0, m_bLoadPrj = 0, m_bLoadInterneNr = 0;
  int m_nGSA = 0;
  bool m_bTolv = false;
  int m_nTolvStatus = -1;
  std::string m_strTolv;
  bool m_bVoruZir = false;
  std::string m_strWebProjektID;
  static constexpr const char* szVarnCADSvr = "KWX_SERV";

  // The profile file; empty: QEB_tarvelin.INI where the program finds it
  // (tests set their own).
  std::string ProfilDatei;
  // Dialog hooks the tests replace: the file to open, the district entry.
  std::function<std::string(QWidget*, const std::string& anfang)> DateiOeffnenDialog;
  std::function<std::optional<std::string>()> KwqDateiDialog;
  // How "&E-Mail senden ..." hands its message over (tests write .eml
  // files of their own).
  QebMailOptionen MailOptionen;
  // The file the archive export writes (the proposal given; empty: none).
  std::function<std::string(QWidget*, const std::string& vorschlag)> DateiSpeichernDialog;

 private:
  void RichteRahmenEin();
  void StarteDde();
  void Automatik();
  bool FensterVerbergen() const;
  void WendeKundenrabatteAn();

  QebBefehlszeile m_Befehl;
  QebGlobale m_Glob;
  QebStartAktion m_Aktion = QebStartAktion::Keine;
  bool m_bStartbild = false;
  std::string m_strStartDatei;
  std::unique_ptr<CQEBDoc> m_pDoc;
  std::unique_ptr<CQEBApp> m_pApp;
  std::unique_ptr<CDaBa> m_pKatalog;
  std::unique_ptr<CDLLDatabase> m_pDLLDatabase;
  std::unique_ptr<CTarvelinPlugin> m_pPlugin;
  std::unique_ptr<CZorvaData> m_pZorvaData;
  std::unique_ptr<qeb::KehrBezirk> m_pKehr;
  std::unique_ptr<CMainFrame> m_pRahmen;
  QebHostTeilePtr m_pTeile;
  QSocketNotifier* m_pDdeMelder = nullptr;
  QPointer<QWidget> m_pStartbild;  // deletes itself
  std::unique_ptr<CDlgDbHinweis> m_pHinweis;  // the database job's notice
};
