// The frames of the calculation program. CMainFrame: the multiple-document
// main window with the menu of resource 128 (no plant open) or 129 (a plant
// window active), the tool bar CStandardToolBar, the status bar with its
// four panes and the area of the plant windows. CSplitterFrame: one plant
// window, split into the proof-of-function view on the left (a quarter of
// the area's width) and the plant view on the right.
//
// Menu items and tool-bar buttons are QActions that carry their command id
// ("kwxId"); the same action serves the menu and the tool bar, and the
// tool-bar button widget carries the id as well.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QAction;
class QMenu;
class QSplitter;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QLabel;
class QToolBar;
class CModul;

namespace zv::skizze {
class CSkizzenAnsicht;
class CdlgSkizzeBar;
class CVariantenTabelle;
}  // namespace zv::skizze

namespace zv::dlg {
class CZvnMasterDLG;
}

namespace zv::fenster {

class CZorvaneApp;
class CPlanDokument;

// One entry of the tool bar: a command id with its caption, 0 a separator.
struct Knopf {
  int Id;
  const char* Text;
};
// The 25 entries; the last (the quotation program) only with QEB/"QEB".
const std::vector<Knopf>& Knopftabelle();
// The number of table entries and of buttons shown for that setting.
int AnzahlEintraege(bool mitAngebot);
// Button width on a screen of `breite` pixels: width / buttons + buttons -
// entries; the range is [min(that, 50), that].
int Knopfbreite(int breite, bool mitAngebot);

class CMainFrame : public QMainWindow {
 public:
  explicit CMainFrame(CZorvaneApp& app);
  ~CMainFrame() override;

  QMdiArea* Bereich() const { return m_Bereich; }
  // The action of a command id (menu item and tool-bar button), or null.
  QAction* Aktion(int id) const;
  // The tool-bar button of a command id, or null.
  QWidget* Knopf(int id) const;
  QToolBar* Werkzeugleiste() const { return m_Leiste; }
  // 128 without a plant window, 129 with one.
  int MenuRessource() const { return m_Menue; }
  void WaehleMenue(int ressource);
  // The sketch tool bar (id 202) the plant views fill.
  zv::skizze::CdlgSkizzeBar* Skizzenleiste() const { return m_Skizzenleiste; }
  // The status bar's panes: message, "UF", "NUM", "RF".
  std::vector<QLabel*> StatusFelder() const { return m_Felder; }
  void AktualisiereBefehle();
  // On the first activation of a plant window: with "GLOBAL"/"QEB" the
  // edit menu offers "Angebo&t erstellen" (40017), and the presets menu
  // loses 41025 and 41044.
  void PasseMenueAn();
  // The recent-file entries of the file menu.
  void AktualisiereZuletzt();

  // The plant window of a document; null when it has none.
  QMdiSubWindow* FensterVon(const CPlanDokument* doc) const;
  QMdiSubWindow* NeuesPlanfenster(CPlanDokument* doc);
  CPlanDokument* AktivesDokument() const;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QAction* NeueAktion(int id, const QString& text);
  // A menu item's or button's command, unless a modal dialog blocks the
  // window.
  void Ausloesen(int id);
  void BaueMenues();
  void BaueWerkzeugleiste();
  void BaueStatusleiste();
  QMenu* DruckerMenue();

  CZorvaneApp& m_App;
  QMdiArea* m_Bereich = nullptr;
  QToolBar* m_Leiste = nullptr;
  zv::skizze::CdlgSkizzeBar* m_Skizzenleiste = nullptr;
  std::map<int, QAction*> m_Aktionen;
  std::vector<QMenu*> m_Menue128, m_Menue129;
  QMenu* m_Zuletzt128 = nullptr;
  QMenu* m_Zuletzt129 = nullptr;
  std::vector<QLabel*> m_Felder;
  int m_Menue = 0;
  bool m_MenueAngepasst = false;
  QAction* m_AngebotImMenue = nullptr;
};

// The proof-of-function view: the proof as HTML while the results are
// valid; otherwise a note that the plant is not calculated.
//
// The page is a fixed template with the proof's style rules; every update
// replaces the tables of its body with the ones the chimney head writes.
// Moving the pointer over the pane while it has the focus hands the focus
// back to the sketch pane (`Rueckgabe`).
class CFunkView : public QWidget {
 public:
  CFunkView(CPlanDokument& doc, QWidget* eltern);
  void Aktualisiere();
  QTextBrowser* Browser() const { return m_Browser; }
  const std::string& Koerper() const { return m_Koerper; }
  void SetzeRueckgabe(QWidget* w) { m_Rueckgabe = w; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  CPlanDokument& m_Doc;
  QTextBrowser* m_Browser;
  std::string m_Koerper;
  std::string m_Seite;  // the page the browser shows
  bool m_OhneNachweis = false;  // the body holds the note of a plant not calculated
  QWidget* m_Rueckgabe = nullptr;
};

// The plant view: the verdict of the last calculation, the schematic
// sketch of the plant (zv::skizze::CSkizzenAnsicht: hover, value popup,
// click to the component, letter keys) and below it the plant tree
// (project data, structure, basic data, room, then the components of the
// navigation list with their input status). A click on a sketch element
// selects its component in the tree and posts its input command.
class CZorvaneView : public QWidget {
 public:
  CZorvaneView(CZorvaneApp& app, CPlanDokument& doc, QWidget* eltern);
  void Aktualisiere();
  CPlanDokument& Dokument() { return m_Doc; }
  // The input of a tree item (a part of the plant, or one of its pages) in
  // the master dialog.
  void OeffneEingabe(QTreeWidgetItem* item);
  // The input master dialog of this plant (eingabe.h makes it on first
  // use; a child window of the view).
  zv::dlg::CZvnMasterDLG* m_Master = nullptr;
  QTreeWidget* Baum() const { return m_Baum; }
  QLabel* Ergebnis() const { return m_Ergebnis; }
  zv::skizze::CSkizzenAnsicht* Skizze() const { return m_Skizze; }
  // The cross-section variant table of an optimised plant.
  zv::skizze::CVariantenTabelle& Varianten() const { return *m_Varianten; }
  QWidget* VariantenFenster() const;  // the open table window, or null
  // Selects the tree item of a component; false when it has none.
  bool WaehleImBaum(const CModul* komponente);
  ~CZorvaneView() override;
  // The info automatic: while it is on, new results of a plant that fails
  // its proof open the result information by themselves (Global/"Info",
  // read when the view is made; 41024 switches it).
  bool InfoAutomatik = true;

 private:
  CZorvaneApp& m_App;
  CPlanDokument& m_Doc;
  // The results the view last reacted to: valid, and of which run.
  bool m_ErgebnisGesehen = false;
  int m_LaufGesehen = -1;
  QTreeWidget* m_Baum;
  QLabel* m_Ergebnis;
  zv::skizze::CSkizzenAnsicht* m_Skizze;
  std::unique_ptr<zv::skizze::CVariantenTabelle> m_Varianten;
  const void* m_VariantenVon = nullptr;  // the run's first variant the table was filled from
  // What the tree's widths were last fitted to: its texts, its font, and
  // the column and minimum widths that gave.
  QString m_BaumGemessen;
  QString BaumStand() const;
};

class CSplitterFrame : public QWidget {
 public:
  CSplitterFrame(CZorvaneApp& app, CPlanDokument& doc, QWidget* eltern = nullptr);
  CPlanDokument& Dokument() { return m_Doc; }
  // The input of a tree item (a part of the plant, or one of its pages) in
  // the master dialog.
  void OeffneEingabe(QTreeWidgetItem* item);
  CFunkView* Funk() const { return m_Funk; }
  CZorvaneView* Anlage() const { return m_Anlage; }
  QSplitter* Teiler() const { return m_Teiler; }
  // After a calculation, undo, redo, open or save: title and views anew.
  void Aktualisiere();
  // Column widths: W/4 for the proof, the plant view takes the rest; a
  // proof column below 10 pixels is hidden.
  void Verteile(int breite);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  CZorvaneApp& m_App;
  CPlanDokument& m_Doc;
  QSplitter* m_Teiler;
  CFunkView* m_Funk;
  CZorvaneView* m_Anlage;
};

// The plant window of `doc` in the area, or null.
CSplitterFrame* RahmenVon(QMdiSubWindow* fenster);

}  // namespace zv::fenster
