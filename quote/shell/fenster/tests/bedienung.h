// What a user does in QEB's dialogs, for the tests that drive the started
// program: answer the next modal dialog, type into a field, click a button.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/testbasis/benutzer.h"
#include "quote/ansichten/abschnittseite.h"

namespace qebtest {

// Runs a step on the next modal dialog of a class, as soon as it is open;
// one that does not come fails the test, which then ends.
using kwxui::test::Beim;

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
