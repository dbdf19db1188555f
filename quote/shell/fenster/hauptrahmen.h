// CMainFrame: the one main window of QEB. It carries the menu (resource
// 128), the toolbar with the printer drop-down of the print button, the
// status bar and the dockable component bar, restores and saves its
// placement in profile section "Window size", keeps itself hidden in the
// unattended start modes, and exchanges its one view between the main form
// view (command 40001 "Liste") and the sketch view (40002 "Skizze").
//
// Commands are routed by id: whoever handles a command registers it with
// SetzeBefehl; a menu or toolbar entry without a handler is shown disabled,
// as the framework does for commands nobody handles. A command with a
// handler is enabled while its enable rule (SetzeRegel) and the active
// view (AnsichtAktiv, the view's own BefehlAktiv) agree; a check rule
// (SetzeHaken) sets its check mark. Rules are kept apart from handlers, so
// a rule set at start holds for a handler that another library registers
// later. The states follow every command, every menu opening and a short
// timer (the framework's idle update of the toolbar); a disabled command
// does not run, also not by its shortcut or when posted.
#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

class CMainFrame : public QMainWindow {
 public:
  enum : int { ID_LISTE = 40001, ID_SKIZZE = 40002, ID_DRUCKEN = 32781, ID_DRUCKER1 = 40039, ID_DRUCKER2 = 40040,
               ID_REORGANISIEREN = 32846, ID_BAUTEILLEISTE = 212, ID_ZULETZT = 57616, ZULETZT_ANZAHL = 4 };

  explicit CMainFrame(QWidget* eltern = nullptr);
  ~CMainFrame() override;

  // A command handler by id (menu, toolbar, posted commands).
  void SetzeBefehl(int id, std::function<void()> handler);
  void EntferneBefehl(int id);
  bool HatBefehl(int id) const;
  // The enable rule and the check rule of a command (none: enabled while a
  // handler exists, not checked).
  void SetzeRegel(int id, std::function<bool()> aktiv);
  void SetzeHaken(int id, std::function<bool()> gesetzt);
  // What the active view says of a command (none: the view has no say).
  std::function<bool(QWidget* ansicht, int id)> AnsichtAktiv;
  // Handler, rule and view together: whether the entry is enabled now.
  bool BefehlAktiv(int id) const;
  // Runs the enable and check rules now.
  void Aktualisiere();
  // The ids of the menu entries (in menu order, each once).
  std::vector<int> MenueBefehle() const;
  // Runs the command now (false when nobody handles it).
  bool Befehl(int id);
  // Runs the command from the event loop, after the current one.
  void PostBefehl(int id);
  QAction* Aktion(int id) const;

  // The views: a factory per view command. The form view is created with
  // the frame's central area as parent.
  using AnsichtFabrik = std::function<QWidget*(QWidget* eltern)>;
  void SetzeAnsicht(int id, AnsichtFabrik fabrik);
  // Shown right after a view was exchanged (section 1, fitting, totals).
  std::function<void(int id, QWidget* ansicht)> NachAnsichtWechsel;
  void AnsichtWechseln(int id);
  int AktAnsicht() const { return m_nAktAnsicht; }
  QWidget* Ansicht() const { return m_pAnsicht; }
  // Creates the start view (40001) once.
  void ErsteAnsicht();

  // Stores the active view's modified inputs before a menu opens.
  std::function<void()> VorMenue;

  // First activation: placement from the profile; every activation: the
  // window stays hidden while `verborgen` says so.
  void ActivateFrame(bool verborgen);
  QToolBar* Werkzeugleiste() const { return m_pToolBar; }
  QDockWidget* Bauteilleiste() const { return m_pBauteilleiste; }
  QMenu* DruckerMenue();  // menu 436 with the texts of "LuL"/"Drucker1", "Drucker2"
  // Saves the placement (also when the window closes).
  void SpeichereLage();

  // The recently used files the "&Datei" menu lists under "Letzte Datei"
  // (commands ID_ZULETZT + n, newest first); the entries follow the list
  // each time the menu opens.
  std::function<std::vector<std::string>()> ZuletztListe;
  void ZuletztMenueNeu();

  // Called when the window is closed by the user (exit the program).
  std::function<bool()> DarfSchliessen;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* ziel, QEvent* e) override;

 private:
  QAction* NeueAktion(QMenu* menue, int id, const char* text);
  void BaueMenue();
  void BaueLeisten();

  std::map<int, QAction*> m_Aktionen;
  std::map<int, std::function<void()>> m_Befehle;
  std::map<int, std::function<bool()>> m_Regeln;
  std::map<int, std::function<bool()>> m_Haken;
  std::vector<int> m_MenueFolge;
  std::map<int, AnsichtFabrik> m_Fabriken;
  int m_nAktAnsicht = ID_LISTE;
  QWidget* m_pAnsicht = nullptr;
  QToolBar* m_pToolBar = nullptr;
  QDockWidget* m_pBauteilleiste = nullptr;
  QMenu* m_pDrucker = nullptr;
  QMenu* m_pDatei = nullptr;
  bool m_bErstesMal = true;
  bool m_bLageGespeichert = false;
};
