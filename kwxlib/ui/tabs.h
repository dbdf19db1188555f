// The keyboard flow through tab pages: CKWXCtrlTab passes the focus into
// the current page, CSteuerTabControl is a guard field in a page's tab order
// that moves the focus on or asks for another page. CSpinFenster is the
// spin window beside an edit, and CDcMassstab scales drawing.
#pragma once

#include <QLineEdit>
#include <QRect>
#include <QTabWidget>
#include <QWidget>

class CParsedEdit;
class QPainter;

class CKWXCtrlTab : public QTabWidget {
  Q_OBJECT
 public:
  explicit CKWXCtrlTab(QWidget* parent = nullptr);
  // The first and last field of a page that the keyboard can reach.
  static QWidget* ErstesFeld(QWidget* seite);
  static QWidget* LetztesFeld(QWidget* seite);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fokusHinein(Qt::FocusReason grund);
  bool geklickt_ = false;
};

class CSteuerTabControl : public QLineEdit {
  Q_OBJECT
 public:
  explicit CSteuerTabControl(QWidget* seite);
  // 0: move within the outer dialog; 1: ask for another page.
  int Seitenwechsel = 0;

 signals:
  void NaechsteSeite(CSteuerTabControl* waechter);  // 0x41E (posted)
  void VorigeSeite(CSteuerTabControl* waechter);    // 0x41F (posted)

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

// Two arrows that step the bound edit (replaces the outside spin control).
class CSpinFenster : public QWidget {
  Q_OBJECT
 public:
  CSpinFenster(QWidget* parent, const QRect& rechteck, int controlId);
  void Verbinde(CParsedEdit* edit);
 signals:
  void Schritt(int richtung);  // 0 up, 1 down
};

class CDcMassstab {
 public:
  explicit CDcMassstab(QPainter& painter);   // saves the painter's state
  explicit CDcMassstab(CDcMassstab& andere);  // nothing saved
  ~CDcMassstab();
  CDcMassstab(const CDcMassstab&) = delete;
  CDcMassstab& operator=(const CDcMassstab&) = delete;

  void Verkleinern(int n, bool extraPixel = false);
  // Maps the logical rectangle onto the painter's viewport.
  void Abbilden(int x1, int y1, int x2, int y2);
  QRect Logisch;

 private:
  QPainter& painter_;
  bool gespeichert_;
};
