/*
 * Paints a numbered picture from the database into the rectangle of a placeholder control. A
 * missing control, database or picture, or data that cannot be decoded, ends the call without
 * drawing.
 */
#include "calc/dialogs/abgas/bilder.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "calc/plant/umfeld.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/kleine_tabellen.h"
#include "kwxlib/ui/controlid.h"

namespace zv::dlg {

void ZeichneBild(QPainter& p, QWidget* seite, int controlId, int bild) {
  QWidget* platz = kwxui::GetDlgItem(seite, controlId);
  CDatenbank* db = zv::plant::Datenbank();
  if (platz == nullptr || db == nullptr || !db->m_pBild) return;
  const auto daten = db->m_pBild->LadeBild(bild);
  if (!daten) return;
  QImage bildDaten;
  if (!bildDaten.loadFromData(reinterpret_cast<const uchar*>(daten->data()), static_cast<int>(daten->size())))
    return;
  // The origin is mapped through all parents, so a placeholder nested in a group still gets page
  // coordinates; the picture is stretched to its size.
  const QRect ziel(platz->mapTo(seite, QPoint(0, 0)), platz->size());
  p.drawImage(ziel, bildDaten);
}

}  // namespace zv::dlg
