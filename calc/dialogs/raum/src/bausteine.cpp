#include "calc/dialogs/raum/bausteine.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"

namespace zv::dlg {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// A label shows its text without the mnemonic mark of the template.
QLabel* Text(QWidget* eltern, const char* text, int id) {
  QString t = Q(text);
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
  auto* l = new QLabel(t, eltern);
  if (id) kwxui::SetzeId(l, id);
  return l;
}

CParsedEdit* WertEdit(QWidget* eltern, int id, bool nurLesen) {
  auto* e = new CParsedEdit(eltern);
  kwxui::SetzeId(e, id);
  e->setMinimumWidth(80);
  if (nurLesen) e->SetzeNurLesen(true);
  return e;
}

QLabel* EinheitText(QWidget* eltern, int id, const char* text) {
  auto* l = Text(eltern, text, id);
  l->setMinimumWidth(36);
  return l;
}

QPushButton* Knopf(QWidget* eltern, const char* text, int id) {
  auto* k = new QPushButton(Q(text), eltern);
  kwxui::SetzeId(k, id);
  k->setAutoDefault(false);
  return k;
}

QCheckBox* Schalter(QWidget* eltern, const char* text, int id) {
  auto* c = new QCheckBox(Q(text), eltern);
  kwxui::SetzeId(c, id);
  return c;
}

QRadioButton* Radio(QWidget* eltern, const char* text, int id) {
  auto* r = new QRadioButton(Q(text), eltern);
  kwxui::SetzeId(r, id);
  return r;
}

QGroupBox* Gruppe(QWidget* eltern, const char* text, int id) {
  auto* g = new QGroupBox(Q(text), eltern);
  if (id) kwxui::SetzeId(g, id);
  return g;
}

void Zeige(QWidget* dialog, int id, bool sichtbar) {
  if (QWidget* w = kwxui::GetDlgItem(dialog, id)) w->setVisible(sichtbar);
}

bool Sichtbar(const QWidget* dialog, int id) {
  const QWidget* w = kwxui::GetDlgItem(dialog, id);
  return w && !w->isHidden();
}

}  // namespace zv::dlg
