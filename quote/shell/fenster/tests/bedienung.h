// What a user does in QEB's dialogs, for the tests that drive the started
// program: answer the next modal dialog, type into a field, click a button.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kwxlib/ui/controlid.h"
#include "quote/ansichten/abschnittseite.h"

namespace qebtest {

// Runs `schritt` on the next modal dialog of type T (for which `passt`
// holds, when given) as soon as it is open: the dialog runs inside the
// call that opens it.
template <class T>
void Beim(std::function<void(T&)> schritt, std::function<bool(T&)> passt = {}) {
  auto* t = new QTimer;
  auto uhr = std::make_shared<QElapsedTimer>();
  uhr->start();
  QObject::connect(t, &QTimer::timeout, [t, schritt, passt, uhr] {
    auto* d = dynamic_cast<T*>(QApplication::activeModalWidget());
    if (d && (!passt || passt(*d))) {
      t->stop();
      t->deleteLater();
      // Focus moves (and what leaving a field does) need the active window.
      d->activateWindow();
      (void)QTest::qWaitForWindowActive(d);
      schritt(*d);
    } else if (uhr->elapsed() > 10000) {
      t->stop();
      t->deleteLater();
      ADD_FAILURE() << "Der Dialog kam nicht.";
    }
  });
  t->start(20);
}

template <class W = QWidget>
W* Feld(QWidget* dialog, int id) {
  auto* w = qobject_cast<W*>(kwxui::GetDlgItem(dialog, id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

inline void Tippen(QWidget* dialog, int id, const std::string& text) {
  auto* e = Feld<QLineEdit>(dialog, id);
  if (!e) return;
  e->setFocus();
  e->selectAll();
  const QString t = QString::fromStdString(text);
  bool ascii = true;
  for (QChar c : t) ascii = ascii && c.unicode() < 128;
  if (ascii) {
    QTest::keyClicks(e, t);
  } else {
    // Key events exist only for ASCII; the rest arrives as input does.
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, t);
    QApplication::sendEvent(e, &taste);
  }
}

inline void Klick(QWidget* dialog, int id) {
  if (auto* b = Feld<QAbstractButton>(dialog, id)) b->click();
}

// The page's section becomes one of that system and diameter, as the user
// picks them in its two boxes ("1: VOLDIRAN", "140").
inline void WaehleSystem(CDlgPageAbschnitte& seite, const QString& system, const QString& durchm) {
  auto* s = Feld<QComboBox>(&seite, 1013);
  const int i = s ? s->findText(system, Qt::MatchContains) : -1;
  ASSERT_GE(i, 0) << system.toStdString();
  s->setCurrentIndex(i);
  emit s->activated(i);
  auto* d = Feld<QComboBox>(&seite, 1005);
  const int j = d ? d->findText(durchm) : -1;
  ASSERT_GE(j, 0) << durchm.toStdString();
  d->setCurrentIndex(j);
  emit d->activated(j);
}

}  // namespace qebtest
