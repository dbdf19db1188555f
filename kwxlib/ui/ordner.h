// CFolderBrowse lets the user pick a folder; CComboSize is a combo box that
// moves up and grows while its list is open.
#pragma once

#include <QComboBox>
#include <QRect>

#include <string>

class QWidget;

class CFolderBrowse {
 public:
  // The path is emptied first; true with the chosen folder, false when the
  // user cancelled.
  bool Auswaehlen(QWidget* owner, const std::string& titel, int flags, std::string& pfad);
};

class CComboSize : public QComboBox {
  Q_OBJECT
 public:
  explicit CComboSize(QWidget* parent = nullptr) : QComboBox(parent) {}
  void Oeffnen();
  void Schliessen();
  QRect NormalRechteck;
  bool Offen = false;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};
