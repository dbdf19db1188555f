// Picture buttons: CKWXBitmapButton works in a CKWXButtonGruppe as a set of
// picture radio buttons or as a picture check box, with arrow-key movement
// and a blinking focus frame; CKWXFlatButton lights up while the mouse is
// over it; CTibBitButton and CTibButton show a hint in the dialog's hint
// line while the mouse is over them.
#pragma once

#include <cstdint>

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include <array>
#include <string>
#include <vector>

class CKWXButtonGruppe;
class QLabel;

// The four pictures of a button: up, down, focus, disabled.
struct KwxKnopfBilder {
  std::array<QPixmap, 4> bild;
  // By the automatic naming from a caption: "<name>U", "D", "F", "X".
  static KwxKnopfBilder NachName(const std::string& name);
  static KwxKnopfBilder NachNamen(const std::string& u, const std::string& d, const std::string& f,
                                  const std::string& x);
  static KwxKnopfBilder NachIds(int u, int d, int f, int x);
};

// A button drawn with pictures. The mouse, Space and the arrow keys press
// it; so does every activation of a push button (the toolkit's click, an
// Alt key, a screen reader's press).
class CKWXBitmapButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit CKWXBitmapButton(QWidget* parent = nullptr);

  // A press by mouse, Space or arrow key.
  void Druecken();
  void SetzeGedrueckt(bool on);
  bool IstGedrueckt() const { return Gedrueckt; }
  void SetzeBilder(const KwxKnopfBilder& bilder);
  // Whether the blinking focus frame is drawn just now.
  bool RahmenSichtbar() const { return rahmen_; }

  bool Gedrueckt = false;
  CKWXButtonGruppe* Gruppe = nullptr;
  int Index = -1;
  bool KeineMeldung = false;
  bool Umschalter = false;
  bool LeertasteGehalten = false;

 signals:
  // The notice of every press (user message 0x415), delivered after the
  // press like a posted message.
  void Gedrueckt415(int index, CKWXBitmapButton* knopf);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  bool event(QEvent* event) override;
  QSize sizeHint() const override;

 private:
  KwxKnopfBilder bilder_;
  int timer_ = 0;
  bool rahmen_ = false;
};

class CKWXButtonGruppe {
 public:
  CKWXButtonGruppe() = default;
  ~CKWXButtonGruppe();  // deletes every button
  CKWXButtonGruppe(const CKWXButtonGruppe&) = delete;
  CKWXButtonGruppe& operator=(const CKWXButtonGruppe&) = delete;

  // A button in place of the dialog's control with that id (its caption
  // names the pictures). Returns false when the dialog has no such control.
  bool NeuerKnopf(QWidget* dialog, int controlId, bool toggle, int* auswahl);
  // A new button at the rectangle with the next id from 5000 on; its index.
  int ErzeugeKnopf(QWidget* dialog, const QRect& rechteck);
  int ErzeugeKnopf(QWidget* dialog, const QRect& rechteck, const KwxKnopfBilder& bilder);
  bool LadeBitmaps(int index, const KwxKnopfBilder& bilder);
  // Presses the button without a notice; -1 for a bad index.
  int Druecken(int index, bool mitFokus);
  // Posts a message to button `index` (delivered by the event loop): a
  // click (0x00F5), the pressed state (0x00F3, wParam 0 or 1), or enabling
  // (0x000A, wParam 0 or 1); other messages arrive and change nothing.
  // 0 for a bad index, else 1.
  int PostAnKnopf(int index, unsigned nachricht, std::intptr_t wParam, std::intptr_t lParam);
  void LoeseAndere(CKWXBitmapButton* knopf);
  int GetGedrueckt() const;
  bool Enthaelt(const CKWXBitmapButton* knopf) const;
  bool Zeigen(int index, bool zeigen);
  bool SetAktiv(int index, bool on);
  void SetAlleAktiv(bool on);
  void SyncErsterKnopf();

  CKWXBitmapButton* Knopf(int index) const;
  int Anzahl() const { return int(knoepfe_.size()); }
  // The static text shown and enabled with a button: the one set here, else
  // the label that follows the button among its parent's children. Its text
  // is the button's accessible name, its Alt key presses the button.
  void SetzeBeschriftung(int index, QLabel* label);
  QLabel* Beschriftung(int index) const;

  int* Auswahl = nullptr;
  bool TabstopFolgtAuswahl = false;

 private:
  int aufnehmen(CKWXBitmapButton* knopf, bool toggle, int* auswahl);
  std::vector<QPointer<CKWXBitmapButton>> knoepfe_;
  std::vector<QPointer<QLabel>> labels_;
};

class CKWXFlatButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit CKWXFlatButton(QWidget* parent = nullptr);
  void SetzeBilder(const KwxKnopfBilder& bilder) {
    bilder_ = bilder;
    update();
  }
  // The focus goes back to where it was when the hover began.
  void FokusZurueck();
  bool Schwebend() const { return schwebend_; }
  // The picture drawn in the current state (0 up, 1 down, 2 focus, 3 disabled).
  int BildIndex() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  KwxKnopfBilder bilder_;
  bool schwebend_ = false;
  QPointer<QWidget> fokusVorher_;
};

class CTibBitButton : public CKWXBitmapButton {
  Q_OBJECT
 public:
  explicit CTibBitButton(QWidget* parent = nullptr) : CKWXBitmapButton(parent) {}
  bool Verbinden(int controlId, int hinweisId, QWidget* dialog);
  int HinweisId = 0;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

class CTibButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CTibButton(const QString& text = {}, QWidget* parent = nullptr) : QPushButton(text, parent) {}
  bool Verbinden(int controlId, int hinweisId, QWidget* dialog);
  int HinweisId = 0;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};
