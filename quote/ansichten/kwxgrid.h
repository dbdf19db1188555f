// CKWXGrid: the table control of QEB. It shows a list of row objects (the
// article lines of a section, catalogue articles, ...) as a vertically
// scrolling table and edits exactly one row at a time: it has no cell
// controls of its own but a row editor whose controls are the cells of one
// row. Every other row is painted as an image of that editor (one framed
// cell per visible control, filled with the row object's text for the
// control's id; the price cell of a row without a price light red); the
// live editor lies over the current row, which is edited in real controls.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kwxlib/ui/kwxdialog.h"
#include "kwxlib/ui/zellen.h"

class CKWXGrid;
class QLineEdit;

// CDlgListBox: the row editor of a grid, a child dialog that edits one row
// object. When the grid takes it, it gets a red "-->" marker strip at its
// left edge (the current row) and two invisible sentinel edits after its
// fields; Tab past the last field goes to the next row, Shift+Tab before
// the first field to the previous one (past the last row and before the
// first one they leave the grid for the controls around it), the arrow
// keys Down and Up do the same within the rows (unless a derived editor
// keeps them for its fields) and Page Down / Page Up move by a page. Its
// hints and warnings go to the main window's status bar.
class CDlgListBox : public CKWXDialog {
  Q_OBJECT
 public:
  enum { ID_NAECHSTE = 4711, ID_VORIGE = 4712, ID_MARKER = 4713 };
  CDlgListBox(int templateId, CKWXBase* objekt);
  // Makes the editor edit the given row (the row shown before keeps what
  // was typed into it).
  virtual void BindeZeile(void* zeile) = 0;
  // Binds the editor to no row.
  virtual void Leeren() = 0;
  // Whether the grid marks the row as one without a price.
  virtual bool OhnePreis(void* zeile) const;
  // Removes all bound values, forgets the row object and shows the values.
  void Abmelden();
  void DialogSchliessen() override {}  // a row never ends by itself
  void Zentrieren() override {}        // the grid places it over its row
  CKWXGrid* Grid() const { return grid_; }
  // Called by the grid that takes the editor: remembers it and, the first
  // time, widens the editor by the marker strip and adds the sentinels.
  void SetGrid(CKWXGrid* grid);
  // The first and last visible input field that Tab stops at.
  QWidget* ErstesFeld() const;
  QWidget* LetztesFeld() const;
  // Whether the editor was widened by the marker strip (1 at construction).
  int Marker = 1;
  int MarkerBreite() const { return markerBreite_; }
  // Scales the editor and every one of its cells by the factors (left and
  // width by fx, top and height by fy, each cut to whole pixels) and its
  // font by fy; the grid that holds it takes its new size.
  void Skalieren(double fx, double fy);

 protected:
  // Down and Up step through the rows (the editors whose fields keep their
  // arrow keys clear it).
  bool PfeileWechselnZeile = true;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void childEvent(QChildEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // Escape is not the row's: it goes on to the dialog or view around the
  // grid (an editor that closed itself would leave the grid without one).
  void keyPressEvent(QKeyEvent* event) override;
  // 1 next row (first field), 2 previous row (last field), 3 a page down,
  // 4 a page up; the grid's parent then hears that the current row changed.
  // Moves to another row; false (the row kept) while a field holds no number.
  bool ZeilenSchritt(int schritt);

 private:
  void Einrichtung();
  bool FeldSchritt(QWidget* von, bool vor);
  // Whether the current row is the last one (vor) or the first one.
  bool AmEnde(bool vor) const;
  // Takes the row's values and moves the focus out of the grid, forward or
  // backward; false (the focus kept) while a field holds no number.
  bool VerlasseGrid(bool vor);
  CKWXGrid* grid_ = nullptr;
  bool eingerichtet_ = false;
  int markerBreite_ = 0;
  QLineEdit* naechste_ = nullptr;
  QLineEdit* vorige_ = nullptr;
};

class CKWXGrid : public QAbstractScrollArea, public kwxui::GemalteZellen {
  Q_OBJECT
 public:
  // The user message the row dialog sends to the grid's parent.
  static constexpr int WM_ZEILE_GEAENDERT = 0x42D;

  explicit CKWXGrid(QWidget* parent = nullptr);
  ~CKWXGrid() override;

  // Takes the place (geometry, id) of the placeholder control of that id in
  // the parent and deletes the placeholder; null when there is none.
  static CKWXGrid* CreateAtControl(int controlId, QWidget* parent);

  // Attaches the row dialog (the grid owns it) and the visible row count
  // (10, or 11 on screens wider than 1024 pixels).
  void SetListDlg(CDlgListBox* dialog, int sichtbar);
  CDlgListBox* ListDlg() const { return dialog_.get(); }

  // A row object and how to read the text of one of its cells.
  template <class T>
  int AddZeile(T* zeile) {
    return AddZeileMit(zeile, [zeile](int id, std::string& text) { return zeile->GetValue(id, text); });
  }
  int AddZeileMit(void* zeile, std::function<int(int, std::string&)> wert);
  // Current row -1, all rows removed (not deleted), the row dialog emptied.
  void AllesLeeren();
  int GetAktZeile() const { return aktuell_; }
  int SetAktZeile(int index);
  int GetZeilenAnzahl() const { return int(zeilen_.size()); }
  void* Zeile(int index) const;
  bool WerteAustauschen(bool speichern);

  int NaechsteZeile();
  int VorigeZeile();
  int SeiteAb();
  int SeiteAuf();
  // Scrolls as a wheel turn of that angle does (the row editor passes its
  // wheel on).
  void Rad(int delta);

  // Geometry: row height (the row dialog's height), visible rows, scroll
  // position and range in pixels.
  int Zeilenhoehe() const;
  int SichtbareZeilen() const { return sichtbar_; }
  int Scrollposition() const;
  int Scrollmaximum() const;
  void BereichAnpassen();
  // The row editor changed its size: the rows take its height, the grid
  // at least its width beside the scroll bar.
  void DialogGroesseGeaendert();

  // Colours of the rows: even and odd rows the same light blue, the current
  // row white.
  QColor Hintergrund(int zeile) const;
  // Cells of these control ids hold numbers and are drawn flush right.
  static bool RechtsBuendig(int controlId);
  // Whether a click at that viewport height hits a row (below the last row
  // nothing is chosen).
  int ZeileBei(int y) const;

  // Notified with WM_ZEILE_GEAENDERT when the current row changed.
  std::function<void(int)> ZeileGeaendert;

  // The texts of the rows in view, current row included, where they are
  // drawn (in the grid's co-ordinates).
  std::vector<kwxui::GemalteZelle> SichtbareZellen() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Eintrag {
    void* objekt;
    std::function<int(int, std::string&)> wert;
  };
  // One cell of a painted row: its frame, the text and where it is drawn.
  struct Zelle {
    QRect rahmen, innen;
    QString text;
    int ausrichtung = 0;
    bool schalter = false;   // a switch's caption, drawn in red
    bool ohnePreis = false;  // the price cell of a row without a price
  };
  std::vector<Zelle> ZellenDerZeile(int zeile) const;
  QFont Zellenschrift() const;
  void HoeheAnpassen();
  int ZeileUntenZeigen();
  int ZeileObenZeigen();
  void SetzeScroll(int pos);
  void LegeDialogAuf();
  void MeldeZeile();

  std::unique_ptr<CDlgListBox> dialog_;
  bool ersteGroesse_ = true;
  bool letzterSchritt_ = false;  // false after a step down, true after a step up
  int aktuell_ = -1;
  std::vector<Eintrag> zeilen_;
  int sichtbar_ = 10;
  QColor gerade_{228, 240, 245}, ungerade_{228, 240, 245}, aktuelleFarbe_{255, 255, 255};
  QColor hervorhebung_{208, 220, 245}, fehler_{255, 0, 0}, ohnePreis_{255, 200, 200};
};
