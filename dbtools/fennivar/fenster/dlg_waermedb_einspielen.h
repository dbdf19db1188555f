// Dialog 102 "Neue Wärmeerzeugerdaten": the log, the folder of the
// installed tables, the run button with its progress bar, and "Beenden".
// The installation itself is CWaermeDBEinspielung; the dialog shows what
// it reports and, while it runs, takes in the next press of the run
// button (which cancels).
#pragma once

#include <QDialog>
#include <QFrame>
#include <memory>

#include "dbtools/fennivar/einspielung.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace zv::fennivar {

// Control 1008: the bar, filled dark blue from the left by count of total.
class CFortschrittsBalken : public QFrame {
 public:
  explicit CFortschrittsBalken(QWidget* eltern);
  void Setze(long anzahl, long gesamt);
  long Anzahl() const { return anzahl_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  long anzahl_ = 0, gesamt_ = 0;
};

class CDlgWaermeDBEinspielen : public QDialog, public Rueckmeldung {
 public:
  // Writes the ">I" mark at once.
  explicit CDlgWaermeDBEinspielen(const Auftrag& auftrag, QWidget* eltern = nullptr);
  ~CDlgWaermeDBEinspielen() override;

  // The checks before the dialog shows: false after the message for a
  // missing file (the program then ends without the dialog).
  bool Einrichten();

  void OnDurchfuehren();  // button 1003
  void OnBeenden();       // IDOK: while a run is going, a press of 1003

  CWaermeDBEinspielung& Einspielung() { return *einspielung_; }
  // How the last run ended (Erfolg when none ran).
  CWaermeDBEinspielung::Ausgang LetzterAusgang() const { return letzter_; }

  void Protokoll(const std::string& zeile) override;
  void Fortschritt(long anzahl, long gesamt) override;
  void Knopftext(const std::string& text) override;

  void reject() override;  // Escape and the close box; cancel while a step runs

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::unique_ptr<CWaermeDBEinspielung> einspielung_;
  QListWidget* protokoll_;
  QLabel* verzeichnis_;
  QPushButton* durchfuehren_;
  CFortschrittsBalken* balken_;
  QLabel* prozent_;
  QPushButton* beenden_;
  bool ersteAnzeige_ = true;
  int imLauf_ = 0;  // depth of OnDurchfuehren calls that run steps
  CWaermeDBEinspielung::Ausgang letzter_ = CWaermeDBEinspielung::Ausgang::Erfolg;
};

// The dialog for `auftrag`: set up (a missing file is reported and ends
// it), then run modally. The exit status: 0 after a successful run, else 1;
// `lieferungFehlt` tells whether the set-up missed a delivered table.
int LaufMitDialog(const Auftrag& auftrag, bool* lieferungFehlt = nullptr);

// Fennivar started from its menu entry, without a command line: the user
// chooses the folder of the delivery in the folder dialog, and it is
// installed into the calculation program's database folder through the
// dialog above. A folder without the delivery is chosen again after the
// message. The exit status: 0 after success or when nothing was chosen.
int LaufMitLieferungsWahl();

}  // namespace zv::fennivar
