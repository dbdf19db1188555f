// What the windows library calls at start, and the page maker of the pipe
// sections: the pages of a chimney section's or connecting piece's working
// copy for the templates its OeffneEingabe lists, in that order.
#pragma once

#include <memory>
#include <vector>

#include "calc/dialogs/abgas/seite.h"

class CRohr;
class QWidget;

namespace zv::dlg {

// Registers the chimney head's page maker and the page makers of the
// section templates with the page register. Call once at start.
void RegistriereAbgasSeiten();
// The pages of the secondary-air device (157) and the heat exchanger (428)
// with their split page (450), and the devices' opening and take-over in
// the input master dialog. Part of RegistriereAbgasSeiten.
void RegistriereGeraeteSeiten();

// The page of one template over the section copy `kopie` (construction
// type 484/489, geometry 485/506, resistances 442/445); null for a
// template this library does not make. The page belongs to the caller.
std::unique_ptr<CAbgasSeite> ErzeugeRohrSeite(int vorlage, CRohr& kopie, QWidget* bereich);
// The page of an air-side template over the part of the working copy its
// partner page holds: the combustion-air line (507) of a section or of the
// installation room, the overflow opening (1539) and the exhaust-air
// valves (400) of a chimney section; null when the copy has no such part.
struct VorlagenAuftrag;
CZvnDialog* ErzeugeLuftseite(VorlagenAuftrag& auftrag);

// All pages of the list that this library makes, in list order.
std::vector<std::unique_ptr<CAbgasSeite>> ErzeugeRohrSeiten(const std::vector<int>& vorlagen, CRohr& kopie,
                                                            QWidget* bereich);

}  // namespace zv::dlg
