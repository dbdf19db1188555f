#include "calc/dialogs/raum/raumbaum.h"

#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <memory>

#include "calc/plant/supply/luftverbund.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"

namespace zv::dlg {

namespace {

constexpr int kKnotenRolle = Qt::UserRole + 1;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

const char* RaumName(int textId) {
  static const char* const kNamen[] = {"Wohnzimmer", "Badezimmer", "Kinderzimmer", "Küche", "Diele",
                                       "Schlafzimmer", "Esszimmer", "WC", "Abstellraum", "Sonstige"};
  const int i = textId - 10461;
  return i >= 0 && i < 10 ? kNamen[i] : "Sonstige";
}

CTreeLVerbund::CTreeLVerbund(QWidget* eltern) : QTreeWidget(eltern) {
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(true);
  setDragDropMode(QAbstractItemView::NoDragDrop);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setStyleSheet(QStringLiteral("QTreeWidget { background: white; }"));
  connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* e, int) {
    if (!m_Fuellen) NameGeaendert(e);
  });
}

CLVRaum* CTreeLVerbund::Knoten(const QTreeWidgetItem* eintrag) {
  return eintrag ? reinterpret_cast<CLVRaum*>(eintrag->data(0, kKnotenRolle).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* CTreeLVerbund::Eintrag(const CLVRaum* knoten) {
  return knoten ? reinterpret_cast<QTreeWidgetItem*>(knoten->Baumeintrag) : nullptr;
}

// A new item at its sorted place among the children of `eltern` (or the
// top level).
QTreeWidgetItem* CTreeLVerbund::NeuerEintrag(QTreeWidgetItem* eltern, CLVRaum* knoten) {
  m_Fuellen = true;
  auto* e = new QTreeWidgetItem;
  e->setText(0, Q(knoten->Name));
  e->setData(0, kKnotenRolle, QVariant::fromValue(reinterpret_cast<quintptr>(knoten)));
  e->setFlags(e->flags() | Qt::ItemIsEditable);
  const int n = eltern ? eltern->childCount() : topLevelItemCount();
  int i = 0;
  while (i < n && (eltern ? eltern->child(i) : topLevelItem(i))->text(0) <= e->text(0)) ++i;
  if (eltern) eltern->insertChild(i, e);
  else insertTopLevelItem(i, e);
  knoten->Baumeintrag = reinterpret_cast<std::intptr_t>(e);
  m_Fuellen = false;
  return e;
}

void CTreeLVerbund::FuelleKette(QTreeWidgetItem* eltern, CLVRaum* kette) {
  for (CLVRaum* k = kette; k; k = k->Naechster.get()) {
    QTreeWidgetItem* e = NeuerEintrag(eltern, k);
    if (k->Unterraum) FuelleKette(e, k->Unterraum.get());
  }
}

void CTreeLVerbund::FuelleBaum(CLuftVerbund& verbund) {
  clear();
  if (verbund.Wurzel) FuelleKette(nullptr, verbund.Wurzel.get());
}

void CTreeLVerbund::ZeigeBelegung(CLuftVerbund& verbund) {
  if (!verbund.Wurzel) return;
  CLVRaum* belegung = verbund.Wurzel->FindeBelegung(static_cast<std::uint32_t>(verbund.AktuelleBelegung));
  if (!belegung) return;
  if (QTreeWidgetItem* w = Eintrag(verbund.Wurzel.get())) w->setExpanded(true);
  bool aufKette = false;
  for (CLVRaum* k = belegung; k; k = k->Unterraum.get()) {
    if (!verbund.AktuellerRaum && k->Art == CLVRaum::AUFSTELLRAUM) verbund.AktuellerRaum = k;
    if (k == verbund.AktuellerRaum) aufKette = true;
    if (QTreeWidgetItem* e = Eintrag(k)) {
      e->setExpanded(true);
      scrollToItem(e);
    }
  }
  if (aufKette)
    if (QTreeWidgetItem* e = Eintrag(verbund.AktuellerRaum)) setCurrentItem(e);
}

void CTreeLVerbund::Befehl(int id) {
  if (id >= ID_RAUM_ERSTER && id <= ID_RAUM_SONSTIGE) FuegeRaumEin(id - 29566);
  else if (id == ID_RAUM_LOESCHEN) OnRaumLoeschen();
  else if (id == ID_RAUM_UMBENENNEN) OnRaumUmbenennen();
}

void CTreeLVerbund::FuegeRaumEin(int textId) {
  QTreeWidgetItem* oben = currentItem();
  CLVRaum* knoten = Knoten(oben);
  if (!knoten) return;
  if (knoten->Art == CLVRaum::PROJEKT || knoten->Art == CLVRaum::BELEGUNG) {
    kwx::messages().messageBox("An dieser Stelle kann kein Raum eingefügt werden.", "", kwx::Buttons::Ok,
                               kwx::Icon::None);
    return;
  }
  auto neu = std::make_unique<CLVRaum>(CLVRaum::RAUM);
  neu->Name = RaumName(textId);
  neu->Nummer = knoten->Nummer;
  CLVRaum* p = neu.get();
  knoten->HaengeAn(std::move(neu), true);
  QTreeWidgetItem* e = NeuerEintrag(oben, p);
  oben->setExpanded(true);
  setCurrentItem(e);
  scrollToItem(e);
}

void CTreeLVerbund::OnRaumLoeschen() {
  QTreeWidgetItem* eintrag = currentItem();
  CLVRaum* knoten = Knoten(eintrag);
  if (!knoten) return;
  if (knoten->Art != CLVRaum::RAUM) {
    kwx::messages().messageBox("An dieser Stelle kann kein Raum gelöscht werden.", "", kwx::Buttons::Ok,
                               kwx::Icon::None);
    return;
  }
  CLVRaum* eltern = Knoten(eintrag->parent());
  if (!eltern) return;
  CLVRaum* vor = eltern->FindeVorgaenger(knoten);
  if (!vor) return;
  // The predecessor becomes current first, so that the dialog lets go of
  // the room before it is deleted.
  if (QTreeWidgetItem* v = Eintrag(vor)) {
    setCurrentItem(v);
    scrollToItem(v);
  }
  std::unique_ptr<CLVRaum> weg;
  if (vor->Naechster.get() == knoten) {
    weg = std::move(vor->Naechster);
    vor->Naechster = std::move(weg->Naechster);
  } else if (vor->Unterraum.get() == knoten) {
    weg = std::move(vor->Unterraum);
    vor->Unterraum = std::move(weg->Naechster);
  } else {
    return;
  }
  delete eintrag;  // with the items of its sub-rooms
}

void CTreeLVerbund::OnRaumUmbenennen() {
  if (QTreeWidgetItem* e = currentItem()) editItem(e, 0);
}

void CTreeLVerbund::NameGeaendert(QTreeWidgetItem* eintrag) {
  CLVRaum* knoten = Knoten(eintrag);
  if (!knoten) return;
  knoten->Name = eintrag->text(0).toStdString();
  if (SpiegelId)
    if (QWidget* w = kwxui::GetDlgItem(window(), SpiegelId)) {
      if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(eintrag->text(0));
    }
}

QMenu* CTreeLVerbund::BaueKontextmenue(QWidget* eltern) {
  auto* menue = new QMenu(eltern);
  QMenu* einfuegen = menue->addMenu(QString::fromUtf8("Raum einfügen"));
  static const char* const kMenue[] = {"Wohzimmer", "Badezimmer", "Kinderzimmer", "Küche", "Diele",
                                       "Schlafzimmer", "Esszimmer", "WC", "Abstellraum", "Sonstige"};
  for (int i = 0; i < 10; ++i) einfuegen->addAction(QString::fromUtf8(kMenue[i]))->setData(ID_RAUM_ERSTER + i);
  menue->addAction(QString::fromUtf8("Raum löschen"))->setData(int(ID_RAUM_LOESCHEN));
  menue->addAction(QString::fromUtf8("Raum umbenennen"))->setData(int(ID_RAUM_UMBENENNEN));
  menue->addSeparator();
  menue->addAction(QString::fromUtf8("Abbrechen"))->setData(4003);
  menue->addSeparator();
  menue->addAction(QString::fromUtf8("Hilfe"))->setData(40026);
  return menue;
}

void CTreeLVerbund::contextMenuEvent(QContextMenuEvent* e) {
  QTreeWidgetItem* eintrag = itemAt(e->pos());
  if (!eintrag) return;
  setCurrentItem(eintrag);
  std::unique_ptr<QMenu> menue(BaueKontextmenue(this));
  // "Abbrechen" closes the menu; "Hilfe" has no topic of its own.
  if (QAction* a = menue->exec(e->globalPos())) Befehl(a->data().toInt());
}

void CTreeLVerbund::keyPressEvent(QKeyEvent* e) {
  if (state() == QAbstractItemView::EditingState) {
    QTreeWidget::keyPressEvent(e);
    return;
  }
  if (e->key() == Qt::Key_Insert) {
    QTimer::singleShot(0, this, [this] { Befehl(ID_RAUM_SONSTIGE); });
    return;
  }
  if (e->key() == Qt::Key_Delete) {
    QTimer::singleShot(0, this, [this] { Befehl(ID_RAUM_LOESCHEN); });
    return;
  }
  QTreeWidget::keyPressEvent(e);
}

}  // namespace zv::dlg
