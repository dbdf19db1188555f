#include "calc/dialogs/anlage/anlage.h"

#include "calc/dialogs/basis/seitenregister.h"

namespace zv::dlg {

void RegistriereAnlagenSeiten() { RegistriereBasisSeiten(); }

}  // namespace zv::dlg
