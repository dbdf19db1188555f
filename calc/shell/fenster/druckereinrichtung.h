// The printer set-up of the program (57606 "Drucker&einrichtung"): the
// user picks the printer, and how it prints (both sides, colour), that
// every print without a printer of its own uses next: the print button's
// default print (40041), print/export (40009, its dialog starts there) and
// the preview (40010). Printers 1 and 2 of the print button's menu and the
// desktop's print-to keep their own printer.
//
// The choice is the program's default printer of the report layer
// (zv::report::setDefaultPrinter) and is kept as printer file 0 beside the
// files of printers 1 and 2 ("Tarvelin 13384_PRT_0.prt"), so the next
// start takes it up again. Paper and orientation are not offered: the
// report lays every page out on the paper and in the orientation of its
// form, so a choice here would change nothing.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "platform/report/report_job.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace zv::fenster {

class CDlgDruckereinrichtung : public QDialog {
 public:
  static constexpr int kIdDrucker = 1139;     // combo box "&Name:"
  static constexpr int kIdBeschreibung = 1093;  // the chosen printer's description
  static constexpr int kIdBeidseitig = 1140;  // combo box "&Beidseitig:"
  static constexpr int kIdFarbe = 1141;       // check box "&Farbe"

  // `drucker`: the printers to offer (the system's, zv::report::printerNames());
  // the first entry is always the system's default printer.
  CDlgDruckereinrichtung(QWidget* eltern, const zv::report::PrinterSettings& bisher,
                         std::vector<std::string> drucker);
  zv::report::PrinterSettings Auswahl() const;

 private:
  void ZeigeBeschreibung();
  std::vector<std::string> m_Drucker;
  QComboBox* m_Name;
  QLabel* m_Beschreibung;
  QComboBox* m_Beidseitig;
  QCheckBox* m_Farbe;
};

// Printer file 0 of the program's default printer.
std::string DruckereinrichtungsDatei();
// At start: the kept choice becomes the default printer. A printer that is
// not among `bekannt` (the system no longer has it) gives way to the
// system's default printer; how it printed is kept.
void LadeDruckereinrichtung(const std::vector<std::string>& bekannt);
// Command 57606: the dialog; OK makes the choice the default printer and
// keeps it. False when cancelled or when the choice could not be kept (the
// message was shown; the choice holds for this run all the same).
bool OnDruckereinrichtung(QWidget* eltern, const std::vector<std::string>& drucker);

}  // namespace zv::fenster
