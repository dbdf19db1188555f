#include "kwxlib/ui/dateidialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLayout>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

#include "kwxlib/ui/fenstergroesse.h"

namespace kwxui {

void OrdnerpfadGanz(QFileDialog* dialog) {
  auto* box = dialog ? dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo")) : nullptr;
  if (!box || box->currentText().isEmpty()) return;
  // The box's width at the dialog's opening size, and what its entry takes
  // as the style draws it (the box sizes itself from its list, not from
  // the path it shows).
  dialog->ensurePolished();
  if (QLayout* l = dialog->layout()) l->activate();
  QStyleOptionComboBox opt;
  opt.initFrom(box);
  opt.currentText = box->currentText();
  opt.currentIcon = box->itemIcon(box->currentIndex());
  opt.iconSize = box->iconSize();
  QSize inhalt(box->fontMetrics().horizontalAdvance(opt.currentText), box->fontMetrics().height());
  if (!opt.currentIcon.isNull()) inhalt.rwidth() += opt.iconSize.width() + 4;
  const int noetig = std::max(box->minimumSizeHint().width(),
                              box->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, inhalt, box).width());
  const int mehr = noetig - box->width();
  if (mehr <= 0) return;
  const int breite = std::min(dialog->width() + mehr, std::max(dialog->width(), FreierPlatz(dialog).width()));
  dialog->resize(breite, dialog->height());
}

}  // namespace kwxui
