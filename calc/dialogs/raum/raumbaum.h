// CTreeLVerbund: the room tree of the dialog "Verbrennungsluftverbund". It
// shows the rooms of a room-air compound (project, occupancies, each with
// its installation room and the further rooms below), lets the user insert
// further rooms from a menu of room names, delete and rename them, and
// mirrors an edited room name into a label of its dialog. Every item keeps
// its node as item data and every node the handle of its item; the tree
// changes the compound it shows at once.
#pragma once

#include <QTreeWidget>

class CLuftVerbund;
class CLVRaum;
class QMenu;

namespace zv::dlg {

class CTreeLVerbund : public QTreeWidget {
 public:
  enum {
    ID_RAUM_LOESCHEN = 40025,
    ID_RAUM_ERSTER = 40027,  // 40027 ... 40036: the room names 10461 ... 10470
    ID_RAUM_SONSTIGE = 40036,
    ID_RAUM_UMBENENNEN = 40038,
  };
  explicit CTreeLVerbund(QWidget* eltern = nullptr);

  // Inserts every node of the compound (the project's chain at the top,
  // sub-rooms below their room, sorted by name).
  void FuelleBaum(CLuftVerbund& verbund);
  // Expands the chain of first sub-rooms from the current occupancy down;
  // without a current room the first installation room met becomes it; its
  // item is selected when it lies on that chain.
  void ZeigeBelegung(CLuftVerbund& verbund);

  static CLVRaum* Knoten(const QTreeWidgetItem* eintrag);
  static QTreeWidgetItem* Eintrag(const CLVRaum* knoten);
  CLVRaum* AktuellerKnoten() const { return Knoten(currentItem()); }

  // The commands of the context menu and of the Insert and Delete keys.
  void Befehl(int id);
  void FuegeRaumEin(int textId);
  void OnRaumLoeschen();
  void OnRaumUmbenennen();
  // The context menu 395 (its actions carry the command in their data).
  QMenu* BaueKontextmenue(QWidget* eltern);

  // The dialog control that shows a renamed room's name (0 = none).
  int SpiegelId = 0;

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QTreeWidgetItem* NeuerEintrag(QTreeWidgetItem* eltern, CLVRaum* knoten);
  void FuelleKette(QTreeWidgetItem* eltern, CLVRaum* kette);
  void NameGeaendert(QTreeWidgetItem* eintrag);
  bool m_Fuellen = false;
};

// The names of the rooms the menu inserts, strings 10461 ... 10470.
const char* RaumName(int textId);

}  // namespace zv::dlg
