// The input side in the windows: the page libraries registered at start,
// the show commands of the input pages (32771 heat generator ... 41035
// flue-gas/exhaust-air unit) that open the input master dialog of the
// active plant window, a double-click on an item of the plant tree, and the
// document's requests (the close message with -1 to -4) answered by the
// master of the document's view.
#pragma once

class CZorvaneDoc;

namespace zv::dlg {
class CZvnMasterDLG;
}

namespace zv::fenster {

class CPlanDokument;
class CZorvaneApp;
class CZorvaneView;

// Registers every page library with the page register (once).
void RegistriereEingabeseiten();
// The show commands, each enabled while a plant window is active, no
// calculation runs and the pages of its kind can be made.
void RegistriereEingabeBefehle(CZorvaneApp& app);
// The document's request to the view of the current plant; 1 when the
// master had pages to take back or drop.
int SchliesseEingabe(CZorvaneApp& app, int wParam, int lParam);
// The master of the view's plant; made on first use.
zv::dlg::CZvnMasterDLG& MasterVon(CZorvaneApp& app, CZorvaneView& ansicht);
// True while the plant window holds an input page that is not taken over
// yet (the master's pages of a component, the fan or surface-temperature
// page).
bool HatOffeneEingabe(CZorvaneApp& app, CPlanDokument& d);
// The input master of a plant whose components the measures catalogue just
// changed: its tree is built anew, and pages open from before are dropped
// (their copy of a component predates the measures, and the calculation's
// take-over would write it back over them).
void BaueEingabeNeu(CZorvaneApp& app, CPlanDokument& d);
// The input master of a plant that is being closed: hidden, and its sketch
// strip gone, before the plant itself goes (its window is deleted later,
// and a strip shown meanwhile would draw the plant no longer there).
void EingabeVorDemSchliessen(CZorvaneApp& app, CPlanDokument& d);
// Whether the plant has the component a show command opens: the rooms
// without the supply-air switch, the secondary-air device and the
// flue-gas/exhaust-air unit in single occupancy, the heat exchanger with a
// place; every other show command has its component.
bool PlanHatKomponente(const CZorvaneDoc& doc, int befehl);

}  // namespace zv::fenster
