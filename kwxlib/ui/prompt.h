// The hint line at the bottom of a dialog (CPromptMessage) and the modal
// error list "Eingabefehler" (CZeigFehler).
#pragma once

#include <QDialog>
#include <QFrame>

#include <string>

class QPlainTextEdit;

class CPromptMessage : public QFrame {
  Q_OBJECT
 public:
  enum Art { Hinweis = 0, Warnung = 1, Information = 3 };

  // Creates the line as a child docked at the bottom of `parent`.
  explicit CPromptMessage(QWidget* parent);

  // Shows a message of a kind; a null text brings the previous text back.
  void ZeigeMeldung(int art, const std::string* text);
  void ZeigeMeldung(int art, const std::string& text) { ZeigeMeldung(art, &text); }

  const std::string& AktuellerText() const { return current_; }
  const std::string& VorherigerText() const { return previous_; }
  int LetzteArt() const { return art_; }
  // Background and text colour of a kind.
  static QColor Hintergrund(int art);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void andocken();

  int art_ = 0;
  std::string current_;
  std::string previous_;
};

class CZeigFehler : public QDialog {
  Q_OBJECT
 public:
  explicit CZeigFehler(QWidget* parent);
  // The messages shown, set by the caller before it runs the dialog.
  void SetzeText(const std::string& text);
  std::string Text() const;

 private:
  QPlainTextEdit* edit_;
};
