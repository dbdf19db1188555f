#include "kwxlib/ui/controlid.h"

#include <QCoreApplication>

#include <QList>
#include <QVariant>
#include <QWidget>

#include "kwxlib/ui/vorlesen.h"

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

namespace {
// Every program whose windows carry control ids names their fields for a
// screen reader (vorlesen.h) from the moment its application object
// exists.
void Vorlesen() { RichteVorleserEin(); }
Q_COREAPP_STARTUP_FUNCTION(Vorlesen)
}  // namespace

}  // namespace kwxui
