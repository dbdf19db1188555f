#include "kwxlib/ui/testbasis/namen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <set>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/testbasis/layout.h"
#include "kwxlib/ui/vorlesen.h"

namespace kwxui::test {

namespace {

// A part of another control: the edit of a combo or spin box, the buttons
// of a tab bar, a scroll bar's arrows, an editor inside a list.
bool TeilEinesAnderen(const QWidget* w, const QWidget* fenster) {
  for (const QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QTabBar*>(p) || qobject_cast<const QScrollBar*>(p) ||
        qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QLineEdit*>(p) ||
        p->inherits("QCalendarWidget"))
      return true;
  return false;
}

enum class Art { Keine, Knopf, Feld };

// What a screen reader meets: buttons, and the fields a user fills in or
// reads (edits, lists, check boxes, the program's own focusable controls).
Art ArtVon(const QWidget* w) {
  if (qobject_cast<const QScrollBar*>(w)) return Art::Keine;
  if (w->objectName().startsWith(QLatin1String("qt_"))) return Art::Keine;  // the toolkit's own parts
  if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w)) return Art::Knopf;
  if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
      qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
      qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
      qobject_cast<const QAbstractItemView*>(w))
    return Art::Feld;
  // A control of the program's own that takes the focus (the grid).
  const char* klasse = w->metaObject()->className();
  if (klasse[0] != 'Q' && (w->focusPolicy() & Qt::TabFocus)) return Art::Feld;
  return Art::Keine;
}

QString Beschreibung(const QWidget* w) {
  QString n = QString::fromLatin1(w->metaObject()->className());
  if (const int id = GetId(w)) n += QStringLiteral(" %1").arg(id);
  if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
    n += QStringLiteral(" \"%1\"").arg(OhneKuerzelzeichen(b->text()));
  return n;
}

int Buchstaben(const QString& s) {
  return int(std::count_if(s.begin(), s.end(), [](QChar c) { return c.isLetter(); }));
}

// The noncharacters the toolkit keeps in a document for its frames (the
// start and end of a table).
bool HatRahmenzeichen(const QString& s) {
  return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0xFDD0 && c.unicode() <= 0xFDEF; });
}

// The label of each field as a sighted user pairs them: the label whose
// buddy the field is, else the control just right of the label on its line
// when that control is a field (a label followed by another label heads a
// row: "Kundennummer von").
std::map<QString, std::set<const QWidget*>> BeschriftungenDerFelder(const QWidget* fenster) {
  struct Teil {
    const QWidget* w;
    QRect g;
    bool beschriftung;
  };
  std::vector<Teil> teile;
  for (const QWidget* w : fenster->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->window() != fenster->window() || TeilEinesAnderen(w, fenster)) continue;
    auto* l = qobject_cast<const QLabel*>(w);
    if (!l && ArtVon(w) == Art::Keine) continue;
    teile.push_back({w, QRect(w->mapTo(fenster, QPoint(0, 0)), w->size()), l != nullptr});
  }
  std::map<QString, std::set<const QWidget*>> felder;
  for (const Teil& t : teile) {
    if (!t.beschriftung) continue;
    auto* l = static_cast<const QLabel*>(t.w);
    const QString text = kwxui::Vorlesetext(l->text());
    if (Buchstaben(text) < 2) continue;
    if (l->buddy()) {
      felder[text].insert(l->buddy());
      continue;
    }
    const Teil* rechts = nullptr;
    for (const Teil& n : teile) {
      const int mitte = n.g.center().y();
      if (&n == &t || n.g.left() < t.g.right() - 4 || mitte < t.g.top() - 2 || mitte > t.g.bottom() + 2) continue;
      if (!rechts || n.g.left() < rechts->g.left()) rechts = &n;
    }
    if (rechts && !rechts->beschriftung && ArtVon(rechts->w) == Art::Feld) felder[text].insert(rechts->w);
  }
  return felder;
}

}  // namespace

std::vector<std::string> NamensFehler(const QWidget* fenster) {
  std::vector<std::string> fehler;
  if (!fenster) return fehler;
  const QString fname = fenster->windowTitle().isEmpty() ? QString::fromLatin1(fenster->metaObject()->className())
                                                         : fenster->windowTitle();
  auto melde = [&](const char* art, const QWidget* w, const QString& was) {
    fehler.push_back(QStringLiteral("[%1] Fenster \"%2\": %3: %4")
                         .arg(QString::fromUtf8(art), fname, Beschreibung(w), was)
                         .toStdString());
  };
  // The fields of each group, to tell a group's title on a field of its own
  // from one the group's fields share.
  std::map<const QGroupBox*, int> felderDerGruppe;
  std::vector<std::pair<const QWidget*, QString>> felder;
  for (const QWidget* w : fenster->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->width() == 0 || w->height() == 0 || TeilEinesAnderen(w, fenster)) continue;
    if (w->window() != fenster->window()) continue;
    const Art art = ArtVon(w);
    if (art == Art::Keine) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    QString name = a ? a->text(QAccessible::Name) : QString();
    // A combo box without a name of its own reads out the entry it shows.
    if (auto* k = qobject_cast<const QComboBox*>(w); k && k->accessibleName().isEmpty() && name == k->currentText())
      name.clear();
    if (art == Art::Feld)
      for (const QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
        if (auto* g = qobject_cast<const QGroupBox*>(p)) {
          ++felderDerGruppe[g];
          break;
        }
    if (a)
      if (QAccessibleTextInterface* t = a->textInterface())
        if (HatRahmenzeichen(t->text(0, t->characterCount())))
          melde("Rahmenzeichen", w, QStringLiteral("sein Text trägt die Rahmenzeichen des Dokuments"));
    if (name.trimmed().isEmpty()) {
      melde("kein Name", w, QStringLiteral("hat keinen Namen"));
      continue;
    }
    if (name != name.trimmed()) melde("Leerzeichen", w, QStringLiteral("Name \"%1\" mit Leerzeichen am Rand").arg(name));
    if (Buchstaben(name) < 2) {
      melde("Symbol", w, QStringLiteral("heißt nur \"%1\"").arg(name));
      continue;
    }
    if (art == Art::Feld && !qobject_cast<const QRadioButton*>(w)) felder.emplace_back(w, name.trimmed());
  }
  // A field that reads as the title of its group although the group holds
  // other fields; two fields of the window with one name.
  // Each document window of a frame reads as a window of its own, with its
  // own title: its fields may be named as the other document's.
  auto dokumentfenster = [&](const QWidget* w) -> const QWidget* {
    for (const QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
      if (qobject_cast<const QMdiSubWindow*>(p)) return p;
    return nullptr;
  };
  // A name that joins the label of another field to a label of its own
  // ("Name 1 Name 2", "von bis") reads the neighbour's label.
  const auto beschriftet = BeschriftungenDerFelder(fenster);
  std::map<std::pair<const QWidget*, QString>, std::vector<const QWidget*>> nachName;
  for (const auto& [w, name] : felder) {
    nachName[{dokumentfenster(w), name}].push_back(w);
    for (const auto& [text, ihre] : beschriftet) {
      if (ihre.count(w) || !name.startsWith(text + QLatin1Char(' '))) continue;
      const QString rest = name.mid(text.size() + 1).section(QStringLiteral(", "), 0, 0);
      if (beschriftet.count(rest) || std::any_of(beschriftet.begin(), beschriftet.end(), [&](const auto& b) {
            return rest.startsWith(b.first + QLatin1Char(' '));
          }))
        melde("verbunden", w,
              QStringLiteral("\"%1\" verbindet die Beschriftung eines anderen Feldes \"%2\" mit \"%3\"")
                  .arg(name, text, rest));
    }
    for (const QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
      if (auto* g = qobject_cast<const QGroupBox*>(p)) {
        // A label of the group that reads the same is the field's own.
        const bool eigeneBeschriftung = std::any_of(g->children().begin(), g->children().end(), [&](QObject* o) {
          auto* l = qobject_cast<QLabel*>(o);
          return l && l->isVisible() && kwxui::Vorlesetext(l->text()) == name;
        });
        if (felderDerGruppe[g] > 1 && OhneKuerzelzeichen(g->title()).trimmed() == name && !eigeneBeschriftung)
          melde("Gruppentitel", w, QStringLiteral("heißt wie seine Gruppe \"%1\"").arg(name));
        break;
      }
  }
  for (const auto& [wo, ws] : nachName)
    if (ws.size() > 1) {
      const QString& name = wo.second;
      QStringList wer;
      for (const QWidget* w : ws) wer << Beschreibung(w);
      melde("doppelt", ws.front(), QStringLiteral("\"%1\" heißen %2 Felder: %3").arg(name).arg(ws.size()).arg(wer.join(QStringLiteral(", "))));
    }
  return fehler;
}

std::map<std::string, int> ZaehleNamensFehler(const std::vector<std::string>& fehler) {
  std::map<std::string, int> z;
  for (const std::string& f : fehler)
    if (f.size() > 1 && f[0] == '[') ++z[f.substr(1, f.find(']') - 1)];
  return z;
}

::testing::AssertionResult Vorlesbar(const QWidget* fenster) {
  const std::vector<std::string> f = NamensFehler(fenster);
  if (f.empty()) return ::testing::AssertionSuccess();
  auto a = ::testing::AssertionFailure();
  for (const std::string& z : f) a << "\n  " << z;
  return a;
}

std::vector<QAccessible::Id> Zugaenge(const QWidget* fenster) {
  std::vector<QAccessible::Id> ids;
  if (!fenster) return ids;
  for (QWidget* w : fenster->findChildren<QWidget*>())
    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w)) ids.push_back(QAccessible::uniqueId(a));
  return ids;
}

std::vector<QAccessible::Id> Verwaiste(const std::vector<QAccessible::Id>& ids) {
  std::vector<QAccessible::Id> aus;
  // An id freed with its control may have gone to a new interface since;
  // one left over has lost its object.
  for (QAccessible::Id id : ids)
    if (QAccessibleInterface* a = QAccessible::accessibleInterface(id); a && !a->object()) aus.push_back(id);
  return aus;
}

}  // namespace kwxui::test
