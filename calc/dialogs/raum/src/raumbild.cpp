#include "calc/dialogs/raum/raumbild.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

#include "calc/plant/umfeld.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/kleine_tabellen.h"
#include "kwxlib/ui/controlid.h"

namespace zv::dlg {

namespace {

// The largest rectangle of the picture's proportions inside `ziel`, centred.
QRectF Einpassen(const QRectF& ziel, QSizeF groesse) {
  if (groesse.width() <= 0 || groesse.height() <= 0) return ziel;
  groesse.scale(ziel.size(), Qt::KeepAspectRatio);
  return QRectF(ziel.center().x() - groesse.width() / 2, ziel.center().y() - groesse.height() / 2, groesse.width(),
                groesse.height());
}

}  // namespace

int RaumBildNummer(int zuluftart) {
  switch (zuluftart) {
    case 0: return 60;
    case 1: return 61;
    case 3: return 62;
    default: return 0;
  }
}

bool ZeichneTabellenBild(QPainter& p, QWidget* seite, int controlId, int bild) {
  QWidget* platz = kwxui::GetDlgItem(seite, controlId);
  CDatenbank* db = zv::plant::Datenbank();
  if (bild <= 0 || platz == nullptr || db == nullptr || !db->m_pBild) return false;
  const auto daten = db->m_pBild->LadeBild(bild);
  if (!daten || daten->empty()) return false;
  const QByteArray bytes(daten->data(), static_cast<qsizetype>(daten->size()));
  const QRectF ziel(platz->mapTo(seite, QPoint(0, 0)), platz->size());
  // Vector pictures are drawn at the size of the frame, not scaled from a
  // raster.
  if (bytes.trimmed().startsWith("<")) {
    QSvgRenderer svg(bytes);
    if (!svg.isValid()) return false;
    svg.render(&p, Einpassen(ziel, svg.defaultSize()));
    return true;
  }
  QImage bildDaten;
  if (!bildDaten.loadFromData(bytes)) return false;
  p.drawImage(Einpassen(ziel, bildDaten.size()), bildDaten);
  return true;
}

}  // namespace zv::dlg
