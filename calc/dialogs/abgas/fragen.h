// The questions the plant document asks the windows that this library
// answers: merge two sections (371), place a breeches piece (the split
// page 366), the start size of the cross-section optimisation (377). The
// windows' answer to the document's dialogs hands them on here.
#pragma once

#include "calc/document/zorvanedoc.h"

class CSchorn;

namespace zv::dlg {

bool FrageZusammenfuehren(int teil, int ort);
bool ZeigeTeilung(DokumentDialoge::Teilung& teilung);
bool FrageStartquerschnitt(double flaeche, const CSchorn& letzter, double& dh, double& a, double& b);

}  // namespace zv::dlg
