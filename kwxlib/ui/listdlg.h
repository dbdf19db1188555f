// A list whose entries are small row dialogs with value-bound controls
// (CListDlg), and the base of those rows (CListDialog). The list sizes
// itself to its rows, sorts them by a text and moves the focus between
// rows with Tab and Shift+Tab.
#pragma once

#include <QListWidget>

#include <string>

#include "kwxlib/ui/kwxdialog.h"

class CListDlg;
class QLineEdit;

class CListDialog : public CKWXDialog {
  Q_OBJECT
 public:
  enum { IDD_ZEILE = 543, ID_WAECHTER_NACH = 4711, ID_WAECHTER_VOR = 4712 };
  enum { ID_STRG_TAB = 1054, ID_STRG_UMSCHALT_TAB = 1055, ID_STRG_ENTER = 1060 };

  explicit CListDialog(int templateId = IDD_ZEILE, int aufrufer = 0);

  // Makes the row a child of the list.
  void ErzeugeIn(CListDlg* liste);
  // The outermost dialog around the row.
  QWidget* GetAeussererDialog() const;
  virtual void GetSortierText(std::string& text) const { text.clear(); }

  void OnInitDialog() override;
  void DialogSchliessen() override {}  // a row never ends by itself
  int OnWertGeaendert(int controlId, CWerte* wert) override;

  int Aufrufer() const { return aufrufer_; }
  QColor Hintergrund() const { return hintergrund_; }
  CListDlg* Liste() const { return liste_; }
  // The row's last field the keyboard reaches (searched backwards).
  QWidget* LetztesTabFeld() const;
  QWidget* ErstesTabFeld() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void waechterFokus(int id);
  void BaueStandardzeile();
  int aufrufer_;
  QColor hintergrund_ = Qt::white;
  CListDlg* liste_ = nullptr;
  QLineEdit* nach_ = nullptr;
  QLineEdit* vor_ = nullptr;
  bool eingerichtet_ = false;
};

class CListDlg : public QListWidget {
  Q_OBJECT
 public:
  explicit CListDlg(QWidget* parent = nullptr);

  // Creates the row in the list and adds it at its sorted place.
  int AddEintrag(CListDialog* zeile);
  void MeldeAuswahl(int index);
  CListDialog* Zeile(int index) const;
  int ZeilenIndex(const CListDialog* zeile) const;
  // Moves the focus out of the list, forward or backward.
  void VerlasseListe(bool vorwaerts);

  int SichtbareZeilen = 10;
  bool FesteHoehe = false;

 signals:
  void Auswahl(int listId);  // the selection-change notice

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  void groesseAnpassen();
};
