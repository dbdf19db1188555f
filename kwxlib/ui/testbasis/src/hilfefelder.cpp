// Whether a window's help page explains each field the window shows.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>

#include <algorithm>

#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/testbasis/befehle.h"
#include "kwxlib/ui/vorlesen.h"

namespace kwxui::test {

namespace {

// The fields a user fills in: edits, spin boxes, combo boxes, check boxes.
bool IstEingabefeld(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QCheckBox*>(w);
}

// A part of another control: the edit of a combo or spin box, an editor
// inside a list.
bool TeilEinesAnderen(const QWidget* w, const QWidget* fenster) {
  for (const QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QLineEdit*>(p) ||
        qobject_cast<const QTabBar*>(p) || qobject_cast<const QScrollBar*>(p))
      return true;
  return false;
}

// A label's text as it reads, with its blanks and line breaks made one.
QString Text(const QString& roh) { return Vorlesetext(roh).simplified(); }

// Whether a label beside a field names a unit: a short symbol ("m", "Pa",
// "kW", "°C", "%", "kg/s", "m³/h", "W/(m²K)").
bool IstEinheit(const QString& t) {
  static const QRegularExpression einheit(QStringLiteral(
      "^(%|‰|°C|°|K|[kMm]?W|[hk]?Pa|m?bar|[mcdk]?m[²³]?|kg|g|t|s|h|min|l|mg|ppm|"
      "[^\\s/]{1,5}/[^\\s]{1,9})$"));
  return !t.isEmpty() && t.size() <= 14 && einheit.match(t).hasMatch();
}

// Where `w` sits in `l` or in a layout inside it: the chain of layouts with
// the index of the item that holds it, outermost first.
bool Pfad(QLayout* l, const QWidget* w, std::vector<std::pair<QLayout*, int>>& pfad) {
  for (int i = 0; i < l->count(); ++i) {
    QLayoutItem* it = l->itemAt(i);
    if (it->widget() == w) {
      pfad.emplace_back(l, i);
      return true;
    }
    if (QLayout* innen = it->layout()) {
      pfad.emplace_back(l, i);
      if (Pfad(innen, w, pfad)) return true;
      pfad.pop_back();
    }
  }
  return false;
}

// The visible label (or nothing) an item of a layout is, and whether it
// holds a field.
const QLabel* LabelVon(QLayoutItem* it) {
  auto* l = it ? qobject_cast<QLabel*>(it->widget()) : nullptr;
  return l && !l->isHidden() ? l : nullptr;
}
bool HaeltFeld(QLayoutItem* it) {
  if (!it) return false;
  if (QWidget* w = it->widget()) return !w->isHidden() && IstEingabefeld(w);
  if (QLayout* l = it->layout())
    for (int i = 0; i < l->count(); ++i)
      if (HaeltFeld(l->itemAt(i))) return true;
  return false;
}

// The unit the window shows beside `w`: the first unit label to its right
// in its row (past the fields of the same row that share it, as the
// columns of full and part load do), before any other label; a spin box's
// suffix.
QString EinheitVon(const QWidget* w) {
  if (auto* s = qobject_cast<const QDoubleSpinBox*>(w); s && IstEinheit(s->suffix().trimmed())) return s->suffix().trimmed();
  if (auto* s = qobject_cast<const QSpinBox*>(w); s && IstEinheit(s->suffix().trimmed())) return s->suffix().trimmed();
  QWidget* eltern = w->parentWidget();
  if (!eltern || !eltern->layout()) return {};
  std::vector<std::pair<QLayout*, int>> pfad;
  if (!Pfad(eltern->layout(), w, pfad)) return {};
  // From the innermost layout outwards, as long as the row goes on.
  for (auto stufe = pfad.rbegin(); stufe != pfad.rend(); ++stufe) {
    auto [l, index] = *stufe;
    std::vector<QLayoutItem*> rechts;
    if (auto* g = qobject_cast<QGridLayout*>(l)) {
      int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
      g->getItemPosition(index, &zeile, &spalte, &zeilen, &spalten);
      for (int s = spalte + spalten; s < g->columnCount(); ++s)
        if (QLayoutItem* it = g->itemAtPosition(zeile, s); it && (rechts.empty() || rechts.back() != it)) rechts.push_back(it);
    } else if (auto* b = qobject_cast<QBoxLayout*>(l);
               b && (b->direction() == QBoxLayout::LeftToRight || b->direction() == QBoxLayout::RightToLeft)) {
      for (int i = index + 1; i < b->count(); ++i) rechts.push_back(b->itemAt(i));
    } else {
      return {};  // a column of rows: the row has ended
    }
    for (QLayoutItem* it : rechts) {
      if (const QLabel* lab = LabelVon(it)) {
        const QString t = Text(lab->text());
        if (IstEinheit(t)) return t;
        return {};
      }
      if (it->widget() && !it->widget()->isHidden() && !HaeltFeld(it)) return {};  // a button ends the field's row
    }
  }
  return {};
}

// What the page may call the field: the label whose buddy it is, its own
// caption, the name it reads as and that name's first part (the row's
// label of a field in a column).
QStringList NamenVon(const QWidget* w, const QWidget* fenster) {
  QStringList namen;
  auto dazu = [&](const QString& n) {
    const QString t = Text(n);
    if (t.count(QRegularExpression(QStringLiteral("\\p{L}"))) >= 2 && !namen.contains(t)) namen << t;
  };
  for (const QLabel* l : fenster->findChildren<QLabel*>())
    if (l->buddy() == w && !l->isHidden()) dazu(l->text());
  if (auto* c = qobject_cast<const QCheckBox*>(w)) dazu(c->text());
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
  QString name = a ? a->text(QAccessible::Name) : QString();
  // A combo box without a name of its own reads out the entry it shows.
  if (auto* k = qobject_cast<const QComboBox*>(w); k && k->accessibleName().isEmpty() && name == k->currentText())
    name.clear();
  if (name.isEmpty()) name = NameAusBeschriftung(w);
  name = Text(name);
  dazu(name);
  if (const int komma = name.indexOf(QStringLiteral(", ")); komma > 0) dazu(name.left(komma));
  // A row of a table reads with its number ("Zeta (2)"): the column's
  // heading names it; so does a label of the window the name begins or
  // ends with (the row's label, the column's heading).
  static const QRegularExpression nummer(QStringLiteral(" \\(\\d+\\)$"));
  dazu(QString(name).remove(nummer));
  for (const QLabel* l : fenster->findChildren<QLabel*>()) {
    if (l->isHidden()) continue;
    const QString t = Text(l->text());
    if (t.size() < 3 || t == name) continue;
    if (name.startsWith(t + QLatin1Char(' ')) || name.startsWith(t + QLatin1Char(',')) ||
        name.endsWith(QLatin1Char(' ') + t))
      dazu(t);
  }
  return namen;
}

// The list items of a page: a line beginning with "-" or "*" and the
// indented lines that continue it, without the marks of emphasis.
QStringList Eintraege(const QString& seite) {
  QStringList eintraege;
  bool imEintrag = false;
  for (const QString& zeile : seite.split(QLatin1Char('\n'))) {
    const QString t = zeile.trimmed();
    if (t.startsWith(QLatin1String("- ")) || t.startsWith(QLatin1String("* "))) {
      eintraege << t.mid(2);
      imEintrag = true;
    } else if (imEintrag && !t.isEmpty() && zeile.front().isSpace()) {
      eintraege.back() += QLatin1Char(' ') + t;
    } else {
      imEintrag = false;
    }
  }
  for (QString& e : eintraege) {
    e.remove(QStringLiteral("**"));
    e.remove(QLatin1Char('`'));
    e = e.simplified();
  }
  return eintraege;
}

// Whether `text` holds `wort` as a whole (not inside a longer word).
bool HatWort(const QString& text, const QString& wort) {
  for (qsizetype i = text.indexOf(wort, 0, Qt::CaseInsensitive); i >= 0;
       i = text.indexOf(wort, i + 1, Qt::CaseInsensitive)) {
    const qsizetype ende = i + wort.size();
    const bool links = i == 0 || !text[i - 1].isLetterOrNumber();
    const bool rechts = ende >= text.size() || !text[ende].isLetterOrNumber();
    if (links && rechts) return true;
  }
  return false;
}

// Whether the head of an item names `name` as its subject: at its start
// (after "Feld", "Kästchen" or "Auswahl" and an opening quote), or in a row
// of names ("Breite / Höhe", "a, b und c"), not in passing in a sentence.
bool NenntAlsErstes(const QString& kopf, const QString& name) {
  static const QRegularExpression davor(
      QStringLiteral("(^|/|,|\\bund|\\boder|^Feld|^Felder|^Kästchen|^Auswahl|^Auswahlfeld)\\s*[„\"“']?\\s*$"));
  for (qsizetype i = kopf.indexOf(name, 0, Qt::CaseInsensitive); i >= 0;
       i = kopf.indexOf(name, i + 1, Qt::CaseInsensitive)) {
    const qsizetype ende = i + name.size();
    if (ende < kopf.size() && kopf[ende].isLetterOrNumber()) continue;
    if (davor.match(kopf.left(i)).hasMatch()) return true;
  }
  return false;
}

// The items explaining a field of one of those names: the head (before the
// first ": ") names it, and a sentence of at least three words follows.
std::vector<const QString*> Erklaerungen(const QStringList& eintraege, const QStringList& namen) {
  std::vector<const QString*> gefunden;
  static const QRegularExpression wort(QStringLiteral("\\p{L}{2,}"));
  for (const QString& e : eintraege) {
    // The colon that ends the head stands outside brackets: "(zur Wahl: a,
    // b)" after a bare label explains nothing.
    qsizetype doppelpunkt = -1;
    for (qsizetype i = 0, tiefe = 0; i + 1 < e.size() && doppelpunkt < 0; ++i) {
      if (e[i] == QLatin1Char('(')) ++tiefe;
      else if (e[i] == QLatin1Char(')') && tiefe > 0) --tiefe;
      else if (tiefe == 0 && e[i] == QLatin1Char(':') && e[i + 1] == QLatin1Char(' ')) doppelpunkt = i;
    }
    if (doppelpunkt < 0) continue;
    const QString kopf = e.left(doppelpunkt);
    const QString rest = e.mid(doppelpunkt + 2);
    if (int(rest.count(wort)) < 3) continue;
    if (std::any_of(namen.begin(), namen.end(), [&](const QString& n) { return NenntAlsErstes(kopf, n); }))
      gefunden.push_back(&e);
  }
  return gefunden;
}

// The page's text by its path.
QString Seitentext(const std::string& pfad) {
  QFile f(QString::fromStdString(pfad));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

std::vector<std::string> UnerklaerteFelder(const QWidget* fenster, const QString& seite) {
  std::vector<std::string> fehler;
  if (!fenster) return fehler;
  const QString fname = fenster->windowTitle().isEmpty() ? QString::fromLatin1(fenster->metaObject()->className())
                                                         : fenster->windowTitle();
  const QStringList eintraege = Eintraege(seite);
  for (const QWidget* w : fenster->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->width() == 0 || w->height() == 0 || w->window() != fenster->window()) continue;
    if (!IstEingabefeld(w) || TeilEinesAnderen(w, fenster)) continue;
    if (w->objectName().startsWith(QLatin1String("qt_"))) continue;
    const QStringList namen = NamenVon(w, fenster);
    if (namen.isEmpty()) continue;  // unnamed: the screen-reader check says so
    const QString wer = QStringLiteral("Fenster \"%1\": Feld \"%2\"").arg(fname, namen.join(QStringLiteral("\" / \"")));
    const std::vector<const QString*> erklaert = Erklaerungen(eintraege, namen);
    if (erklaert.empty()) {
      fehler.push_back((wer + QStringLiteral(": die Hilfe erklärt es nicht")).toStdString());
      continue;
    }
    // The row's item or the column's may carry the unit.
    const QString einheit = EinheitVon(w);
    if (!einheit.isEmpty() &&
        std::none_of(erklaert.begin(), erklaert.end(), [&](const QString* e) { return HatWort(*e, einheit); }))
      fehler.push_back((wer + QStringLiteral(": die Hilfe nennt seine Einheit \"%1\" nicht").arg(einheit)).toStdString());
  }
  return fehler;
}

std::vector<std::string> UnerklaerteFelder(const QWidget* fenster) {
  if (!fenster) return {};
  const std::string titel = (fenster->windowTitle().isEmpty() ? QString::fromLatin1(fenster->metaObject()->className())
                                                              : fenster->windowTitle())
                                .toStdString();
  for (const kwxui::HilfeThema& t : kwxui::AlleThemen())
    if (kwxui::BeschreibtFenster(t, titel)) return UnerklaerteFelder(fenster, Seitentext(t.Seite));
  return {};
}

}  // namespace kwxui::test
