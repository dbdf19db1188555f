// Small builders the dialogs of this folder share: controls with their ids,
// group boxes with a blue caption, the button row.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "kwxlib/ui/controlid.h"

namespace zv::fensterdlg::detail {

inline QString U(const char* s) { return QString::fromUtf8(s); }
inline QString U(const std::string& s) { return QString::fromStdString(s); }

template <class W>
W* MitId(W* w, int id) {
  kwxui::SetzeId(w, id);
  return w;
}

// A group box whose caption is drawn blue, as the dialogs register their
// group captions for blue text.
inline QGroupBox* Gruppe(QWidget* eltern, int id, const char* text, bool blau) {
  auto* g = MitId(new QGroupBox(U(text), eltern), id);
  // Only the caption: a palette would colour the box's controls as well.
  if (blau) g->setStyleSheet(QStringLiteral("QGroupBox::title { color: rgb(0, 0, 255); }"));
  return g;
}

inline QCheckBox* Haken(QWidget* eltern, int id, const char* text) { return MitId(new QCheckBox(U(text), eltern), id); }
inline QRadioButton* Option(QWidget* eltern, int id, const char* text) {
  return MitId(new QRadioButton(U(text), eltern), id);
}

}  // namespace zv::fensterdlg::detail
