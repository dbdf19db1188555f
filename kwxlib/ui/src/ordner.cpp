#include "kwxlib/ui/ordner.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QFileDialog>
#include <QMouseEvent>

bool CFolderBrowse::Auswaehlen(QWidget* owner, const std::string& titel, int, std::string& pfad) {
  pfad.clear();
  QString ordner = QFileDialog::getExistingDirectory(owner, QString::fromStdString(titel));
  if (ordner.isEmpty()) return false;
  pfad = ordner.toStdString();
  return true;
}

void CComboSize::Oeffnen() {
  Offen = true;
  setGeometry(NormalRechteck.adjusted(0, -40, 0, 15));
  update();
}

void CComboSize::Schliessen() {
  Offen = false;
  setGeometry(NormalRechteck);
  if (QAbstractItemView* v = view())
    if (currentIndex() >= 0) v->scrollTo(model()->index(currentIndex(), 0), QAbstractItemView::PositionAtTop);
}

void CComboSize::mousePressEvent(QMouseEvent* event) {
  // The box moves up on opening; the pointer goes with it.
  if (!Offen && event->button() == Qt::LeftButton) QCursor::setPos(QCursor::pos() - QPoint(0, 40));
  QComboBox::mousePressEvent(event);
}
