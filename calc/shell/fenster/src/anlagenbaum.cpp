/*
 * Keeps a tree of entries, each with a text, a mark number and an integer, either directly in a
 * QTreeWidget or in plain memory nodes. Both forms hand out entries as integers that hold the
 * item's or node's address, with 0 for no entry. A caller fills the memory tree first, then
 * Uebertrage compares it with the widget and rebuilds the widget through QtAnlagenBaum only when
 * they differ.
 */
#include "calc/shell/fenster/anlagenbaum.h"

#include <QTreeWidget>

namespace zv::fenster {

namespace {

QTreeWidgetItem* Item(AnlagenBaum::Eintrag e) { return reinterpret_cast<QTreeWidgetItem*>(e); }

// A mark outside 0 to 3 is painted like 0, but the number itself is stored: 7 shows a grey "nicht
// erfasst" and still reads back as 7. Uebertrage relies on this, since it compares the stored
// number and not the painted text.
void Male(QTreeWidgetItem* item, int bild) {
  static const char* texte[] = {"nicht erfasst", "vollständig", "prüfen", "geändert"};
  static const QColor farben[] = {QColor(128, 128, 128), QColor(0, 128, 0), QColor(200, 0, 0), QColor(200, 120, 0)};
  const int k = bild >= 0 && bild <= 3 ? bild : 0;
  item->setText(1, QString::fromUtf8(texte[k]));
  item->setForeground(1, farben[k]);
  item->setData(1, Qt::UserRole, bild);
}

}  // namespace

// Deletes the items, so entries handed out earlier dangle and must not be used again.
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
  // Entry 0 stands for the invisible root, so a walk of the tree starts with ErstesKind(0).
  if (!eintrag) return m_Baum.topLevelItemCount() ? reinterpret_cast<Eintrag>(m_Baum.topLevelItem(0)) : 0;
  QTreeWidgetItem* i = Item(eintrag);
  return i->childCount() ? reinterpret_cast<Eintrag>(i->child(0)) : 0;
}

AnlagenBaum::Eintrag QtAnlagenBaum::NaechstesGeschwister(Eintrag eintrag) const {
  if (!eintrag) return 0;
  QTreeWidgetItem* i = Item(eintrag);
  QTreeWidgetItem* eltern = i->parent();
  const int n = eltern ? eltern->indexOfChild(i) : m_Baum.indexOfTopLevelItem(i);
  // topLevelItem gives null past the end, so the last top-level item also ends in 0.
  QTreeWidgetItem* next = eltern ? (n + 1 < eltern->childCount() ? eltern->child(n + 1) : nullptr)
                                 : m_Baum.topLevelItem(n + 1);
  return reinterpret_cast<Eintrag>(next);
}

int QtAnlagenBaum::Daten(Eintrag eintrag) const {
  return eintrag ? Item(eintrag)->data(0, Qt::UserRole).toInt() : 0;
}

// ---- SpeicherAnlagenBaum ----

namespace {
template <class K>
K* KnotenVon(AnlagenBaum::Eintrag e) {
  return reinterpret_cast<K*>(e);
}
}  // namespace

AnlagenBaum::Eintrag SpeicherAnlagenBaum::NeuesKind(Eintrag eltern, const std::string& text, int bild, int daten) {
  Knoten* e = eltern ? KnotenVon<Knoten>(eltern) : &m_Wurzel;
  auto k = std::make_unique<Knoten>();
  k->text = text;
  k->bild = bild;
  k->daten = daten;
  k->eltern = e;
  // The vector owns nodes through pointers, so their addresses, and with them the entries handed
  // out, survive its growth.
  e->kinder.push_back(std::move(k));
  return reinterpret_cast<Eintrag>(e->kinder.back().get());
}

void SpeicherAnlagenBaum::SetzeBild(Eintrag eintrag, int bild) {
  if (eintrag) KnotenVon<Knoten>(eintrag)->bild = bild;
}

AnlagenBaum::Eintrag SpeicherAnlagenBaum::ErstesKind(Eintrag eintrag) const {
  const Knoten* e = eintrag ? KnotenVon<const Knoten>(eintrag) : &m_Wurzel;
  return e->kinder.empty() ? 0 : reinterpret_cast<Eintrag>(e->kinder.front().get());
}

AnlagenBaum::Eintrag SpeicherAnlagenBaum::NaechstesGeschwister(Eintrag eintrag) const {
  if (!eintrag) return 0;
  const Knoten* k = KnotenVon<const Knoten>(eintrag);
  // Top-level nodes have m_Wurzel as parent, so this pointer is set for every node NeuesKind made.
  const auto& g = k->eltern->kinder;
  for (std::size_t i = 0; i + 1 < g.size(); ++i)
    if (g[i].get() == k) return reinterpret_cast<Eintrag>(g[i + 1].get());
  return 0;
}

int SpeicherAnlagenBaum::Daten(Eintrag eintrag) const {
  return eintrag ? KnotenVon<const Knoten>(eintrag)->daten : 0;
}

// Returns true only if the widget was rebuilt; a matching widget keeps its items, and entries
// pointing to them stay valid.
bool SpeicherAnlagenBaum::Uebertrage(QTreeWidget& baum) const {
  // The widget reads as this tree when every item has its text, mark and
  // data and as many children.
  const auto gleich = [](const auto& selbst, const Knoten& k, QTreeWidgetItem* i) -> bool {
    // The child counts are compared before the descent, which keeps the index into kinder in
    // range.
    if (i->text(0) != QString::fromStdString(k.text) || i->data(1, Qt::UserRole).toInt() != k.bild ||
        i->data(0, Qt::UserRole).toInt() != k.daten || i->childCount() != static_cast<int>(k.kinder.size()))
      return false;
    for (int n = 0; n < i->childCount(); ++n)
      if (!selbst(selbst, *k.kinder[static_cast<std::size_t>(n)], i->child(n))) return false;
    return true;
  };
  bool gleichAlles = baum.topLevelItemCount() == static_cast<int>(m_Wurzel.kinder.size());
  for (int n = 0; gleichAlles && n < baum.topLevelItemCount(); ++n)
    gleichAlles = gleich(gleich, *m_Wurzel.kinder[static_cast<std::size_t>(n)], baum.topLevelItem(n));
  if (gleichAlles) return false;
  QtAnlagenBaum ziel(baum);
  ziel.Leere();
  // The lambda gets itself as an argument in order to recurse. A parent is created before its
  // children because they need its new entry.
  const auto baue = [&ziel](const auto& selbst, const Knoten& k, Eintrag eltern) -> void {
    const Eintrag e = ziel.NeuesKind(eltern, k.text, k.bild, k.daten);
    for (const auto& kind : k.kinder) selbst(selbst, *kind, e);
  };
  for (const auto& k : m_Wurzel.kinder) baue(baue, *k, 0);
  return true;
}

}  // namespace zv::fenster
