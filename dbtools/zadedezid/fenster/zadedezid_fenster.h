// The window of Zadedezid: the form (CZadedezidView, form 101) with the
// message text, the two progress bars and the record counter, in a
// single-document frame (CMainFrame) whose menu "&?" opens the about box
// (dialog 100).
//
// When the form is first shown it runs the structure check; a table in the
// old layout is converted at once (the hidden button "&Weiter >>>", 1001,
// is the command that does it), and the program ends by itself afterwards.
// With nothing to convert it says so in a message (and what it is for),
// then ends.
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QWidget>

#include "dbtools/zadedezid/zad_konvertierung.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace zadedezid {

// Control ids of form 101.
inline constexpr int IDC_WEITER = 1001;
inline constexpr int IDC_EINZEL = 1002;
inline constexpr int IDC_GESAMT = 1003;
inline constexpr int IDC_ZAEHLER = 1004;
inline constexpr int IDC_MELDUNG = 1006;
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_ZADEDEZID_FORM = 101;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;

class CZadedezidView : public QWidget {
  Q_OBJECT
 public:
  explicit CZadedezidView(Pfade pfade, QWidget* parent = nullptr);

  // The first showing: structure check, then the conversion or the end.
  void OnInitialUpdate();
  // Command of button 1001: the conversion.
  void OnWeiter();

  bool KonvertierungNoetig() const { return m_bKonvertierungNoetig; }
  bool Laeuft() const { return m_bLaeuft; }
  // The outcome of the conversion command (NichtDa before it ran).
  Ergebnis LetztesErgebnis() const { return m_Ergebnis; }

 signals:
  // The application's exit command (57665), posted: 0 after a conversion
  // or when there was nothing to do, 1 when the conversion failed or the
  // table cannot be read.
  void Beenden(int code);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ZeigeTexte();

  Pfade m_Pfade;
  bool m_bKonvertierungNoetig = true;
  bool m_bGezeigt = false;
  bool m_bLaeuft = false;
  Ergebnis m_Ergebnis = Ergebnis::NichtDa;
  QString m_strZaehler;
  QString m_strMeldung;
  QLabel* m_pMeldung = nullptr;
  QLabel* m_pZaehler = nullptr;
  QProgressBar* m_pEinzel = nullptr;
  QProgressBar* m_pGesamt = nullptr;
  QPushButton* m_pWeiter = nullptr;
  std::unique_ptr<CRecSet> m_pRecSet;
};

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(Pfade pfade, QWidget* parent = nullptr);
  CZadedezidView* View() const { return m_pView; }
  void OnAppAbout();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  CZadedezidView* m_pView = nullptr;
};

// The program: Qt in German, the message service on Qt, the frame; returns
// the exit code.
int ZadedezidMain(int argc, char** argv);

}  // namespace zadedezid
