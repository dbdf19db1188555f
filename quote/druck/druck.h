// quote/druck: printing of the quotation program. What the shell calls:
//
// Commands (menu ids) handled here, each through BefehlAusfuehren:
//   32781 "&Drucken/Export...\tStrg+P"   print through the print-options dialog (kind 4)
//   32782 "Sei&tenansicht ..."           preview (kind 5)
//   40039 / 40040                        print on printer 1 / printer 2 (kinds 1 / 2);
//                                        enabled only while "LuL"/"Drucker1" / "Drucker2"
//                                        is not empty (BefehlAktiv)
//   41036 "D&rucker definieren..."       the printer definition dialog
//   32808 "Seitenrand..."                the page margin dialog
//   11766 "Logo ändern..."               the logo dialog
//   32786 "&Fußtext...\tStrg+F"          the footer text dialog
//   32780 "&Bemerkungen...\tStrg+B"      the remarks dialog (text and its copy taken on OK)
//   32810                                the print options dialog "Was soll gedruckt werden ?"
//                                        (also DruckOptionenZeigen, for the views' print entry)
//
// Functions for the other callers:
//   DruckeExport        the silent PDF/RTF export the e-mail command attaches (kind 0)
//   DruckOptionenZeigen the print options dialog over the document (true on OK)
//   EMailFormatWaehlen  the e-mail format dialog (0 RTF, 1 PDF, 2 GAEB, 3 QEB; none on cancel)
//
// Seams the shell registers at start:
//   SetzeSkizzenZeichner (qebprint.h)  the views' build-up drawing for the
//                                      form object "Skizze"
//   SetzeDruckZusatz (druckzusatz.h)   firm block, texts
// Otherwise the print needs nothing of the shell. The print works on the document it is
// given and on the program profile of QebUmgebung(); totals are refreshed
// through the document and the view registered in QebUmgebung().Ansicht.
// The firm block (SetzeDruckZusatz) is optional and empty until the program
// supplies it. An order, a delivery note and an invoice get their running
// numbers (belegnummern.h) before they are printed or exported.
#pragma once

#include <optional>
#include <string>

#include "quote/druck/druckzusatz.h"
#include "quote/druck/qebprint.h"

class CQEBDoc;
class QWidget;

namespace qdruck {

enum Befehl : int {
  ID_DRUCKEN_EXPORT = 32781,
  ID_SEITENANSICHT = 32782,
  ID_DRUCKER1 = 40039,
  ID_DRUCKER2 = 40040,
  ID_DRUCKER_DEFINIEREN = 41036,
  ID_SEITENRAND = 32808,
  ID_LOGO = 11766,
  ID_FUSSTEXT = 32786,
  ID_BEMERKUNGEN = 32780,
  ID_DRUCKOPTIONEN = 32810,
};

// True for every command id listed above.
bool BehandeltBefehl(int id);
// Whether the command is enabled now (printers 1 and 2 need their profile key).
bool BefehlAktiv(int id);
// Runs the command on the document, with `eltern` as the parent of dialogs.
// False when the id is not one of ours.
bool BefehlAusfuehren(int id, CQEBDoc& doc, QWidget* eltern);

// The quiet export (kind 0) of the document into `ordner`/`datei`; medium
// "PDF" or "RTF". False with the German message in `fehler` when nothing was
// written.
bool DruckeExport(CQEBDoc& doc, const std::string& medium, const std::string& datei, const std::string& ordner,
                  std::string* fehler = nullptr);

// The print options dialog; on OK the choices are in the document.
bool DruckOptionenZeigen(CQEBDoc& doc, QWidget* eltern);
// The e-mail format dialog; the chosen format, none when cancelled.
std::optional<int> EMailFormatWaehlen(QWidget* eltern);

// The firm block and the print texts and switches the quotation document
// does not hold: quote/druck/druckzusatz.h.


}  // namespace qdruck
