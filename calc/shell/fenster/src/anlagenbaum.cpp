#include "calc/shell/fenster/anlagenbaum.h"

#include <QTreeWidget>

namespace zv::fenster {

namespace {

QTreeWidgetItem* Item(AnlagenBaum::Eintrag e) { return reinterpret_cast<QTreeWidgetItem*>(e); }

void Male(QTreeWidgetItem* item, int bild) {
  static const char* texte[] = {"nicht erfasst", "vollständig", "prüfen", "geändert"};
  static const QColor farben[] = {QColor(128, 128, 128), QColor(0, 128, 0), QColor(200, 0, 0), QColor(200, 120, 0)};
  const int k = bild >= 0 && bild <= 3 ? bild : 0;
  item->setText(1, QString::fromUtf8(texte[k]));
  item->setForeground(1, farben[k]);
  item->setData(1, Qt::UserRole, bild);
}

}  // namespace

void QtAnlagenBaum::Leere() {
  m_Baum.setUpdatesEnabled(false);
  m_Baum.clear();
  m_Baum.setUpdatesEnabled(true);
}

AnlagenBaum::Eintrag QtAnlagenBaum::NeuesKind(Eintrag eltern, const std::string& text, int bild, int daten) {
  auto* item = eltern ? new QTreeWidgetItem(Item(eltern)) : new QTreeWidgetItem(&m_Baum);
  item->setText(0, QString::fromStdString(text));
  item->setData(0, Qt::UserRole, daten);
  Male(item, bild);
  return reinterpret_cast<Eintrag>(item);
}

void QtAnlagenBaum::SetzeBild(Eintrag eintrag, int bild) {
  if (eintrag) Male(Item(eintrag), bild);
}

AnlagenBaum::Eintrag QtAnlagenBaum::ErstesKind(Eintrag eintrag) const {
  if (!eintrag) return m_Baum.topLevelItemCount() ? reinterpret_cast<Eintrag>(m_Baum.topLevelItem(0)) : 0;
  QTreeWidgetItem* i = Item(eintrag);
  return i->childCount() ? reinterpret_cast<Eintrag>(i->child(0)) : 0;
}

AnlagenBaum::Eintrag QtAnlagenBaum::NaechstesGeschwister(Eintrag eintrag) const {
  if (!eintrag) return 0;
  QTreeWidgetItem* i = Item(eintrag);
  QTreeWidgetItem* eltern = i->parent();
  const int n = eltern ? eltern->indexOfChild(i) : m_Baum.indexOfTopLevelItem(i);
  QTreeWidgetItem* next = eltern ? (n + 1 < eltern->childCount() ? eltern->child(n + 1) : nullptr)
                                 : m_Baum.topLevelItem(n + 1);
  return reinterpret_cast<Eintrag>(next);
}

int QtAnlagenBaum::Daten(Eintrag eintrag) const {
  return eintrag ? Item(eintrag)->data(0, Qt::UserRole).toInt() : 0;
}

}  // namespace zv::fenster
