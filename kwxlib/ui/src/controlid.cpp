#include "kwxlib/ui/controlid.h"

#include <QList>
#include <QVariant>
#include <QWidget>

namespace kwxui {

void SetzeId(QWidget* widget, int id) {
  if (widget) widget->setProperty(kIdProperty, id);
}

int GetId(const QWidget* widget) {
  if (!widget) return 0;
  QVariant v = widget->property(kIdProperty);
  return v.isValid() ? v.toInt() : 0;
}

QWidget* GetDlgItem(const QWidget* dialog, int id) {
  if (!dialog || id == 0) return nullptr;
  QList<const QWidget*> queue{dialog};
  while (!queue.isEmpty()) {
    const QWidget* w = queue.takeFirst();
    for (QObject* child : w->children()) {
      auto* cw = qobject_cast<QWidget*>(child);
      if (!cw || cw->isWindow()) continue;
      if (GetId(cw) == id) return cw;
      queue.append(cw);
    }
  }
  return nullptr;
}

}  // namespace kwxui
