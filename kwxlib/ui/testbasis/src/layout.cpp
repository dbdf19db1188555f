#include "kwxlib/ui/testbasis/layout.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/zellen.h"

namespace kwxui::test {

namespace {

std::vector<std::string>& Aufzuraeumen() {
  static std::vector<std::string> ordner;
  return ordner;
}

void Aufraeumen() {
  for (const std::string& o : Aufzuraeumen()) {
    std::error_code ec;
    std::filesystem::remove_all(o, ec);
  }
}

}  // namespace

std::string EigenerOrdner(const char* name) {
  std::error_code ec;
  const std::filesystem::path basis = std::filesystem::temp_directory_path(ec);
  std::string muster = ((ec ? std::filesystem::path("/tmp") : basis) / (std::string(name) + "_XXXXXX")).string();
  if (!::mkdtemp(muster.data())) return {};
  if (Aufzuraeumen().empty()) std::atexit(Aufraeumen);
  Aufzuraeumen().push_back(muster);
  return muster;
}

void EigeneLaufzeit(const char* name) {
  const std::string ordner = EigenerOrdner(name);
  if (ordner.empty()) return;
  ::setenv("XDG_RUNTIME_DIR", ordner.c_str(), 1);
  ::setenv("XDG_STATE_HOME", ordner.c_str(), 1);
}

void BildschirmEinrichten() {
  // The offscreen platform reads its screens from a small JSON file.
  const std::string ordner = EigenerOrdner("zv_bildschirm");
  std::string muster = ordner + "/bildschirm.json";
  const int fd = ordner.empty() ? -1 : ::open(muster.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return;
  }
  char json[256];
  const int n = std::snprintf(json, sizeof json,
                              "{\"screens\":[{\"name\":\"Test\",\"x\":0,\"y\":0,\"width\":%d,\"height\":%d,"
                              "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}\n",
                              kBildschirm.width(), kBildschirm.height());
  const bool ok = n > 0 && ::write(fd, json, static_cast<std::size_t>(n)) == n;
  ::close(fd);
  qputenv("QT_QPA_PLATFORM", ok ? QByteArray("offscreen:configfile=") + muster.c_str() : QByteArray("offscreen"));
}

namespace {

QString Groesse(QSize s) { return QStringLiteral("%1×%2").arg(s.width()).arg(s.height()); }

QString Fenstername(const QWidget* f) {
  QString n = f->windowTitle();
  if (n.isEmpty()) n = f->objectName();
  return QStringLiteral("Fenster \"%1\" (%2)").arg(n, QString::fromLatin1(f->metaObject()->className()));
}

QString Steuername(const QWidget* w) {
  QString text;
  if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
  else if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  else if (auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
  if (text.size() > 40) text = text.left(40) + QStringLiteral("...");
  QString n;
  if (const int id = kwxui::GetId(w)) n = QStringLiteral("Id %1").arg(id);
  else if (!w->objectName().isEmpty()) n = w->objectName();
  else n = QStringLiteral("ohne Id");
  n += QStringLiteral(" (%1").arg(QString::fromLatin1(w->metaObject()->className()));
  if (!text.isEmpty()) n += QStringLiteral(" \"%1\"").arg(text);
  return n + QLatin1Char(')');
}

// Parts of Qt's compound controls: the edit of a combo box, the buttons of
// a tab bar, the heads and editors of a list, the insides of a text field,
// the frames of scroll bars.
bool Innenteil(const QWidget* w, const QWidget* fenster) {
  if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
  for (const QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget()) {
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
        qobject_cast<const QScrollBar*>(p) || qobject_cast<const QMenuBar*>(p) ||
        qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p))
      return true;
    // A scroll area's own parts, not the viewport whose contents are controls.
    if (p->objectName().startsWith(QLatin1String("qt_")) &&
        p->objectName() != QLatin1String("qt_scrollarea_viewport"))
      return true;
  }
  return false;
}

bool IstViewport(const QWidget* p) {
  auto* sa = p ? qobject_cast<const QAbstractScrollArea*>(p->parentWidget()) : nullptr;
  return sa && sa->viewport() == p;
}

// Inside a scroll area's contents a control may lie beyond the window:
// where it is, is the scrolling's business.
bool ImRollbereich(const QWidget* w, const QWidget* fenster) {
  for (const QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
    if (IstViewport(p)) return true;
  return false;
}

// The width a push button needs for its caption and icon, without the
// minimum width the style gives every dialog button.
int KnopfTextBreite(const QPushButton* b) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  opt.features = b->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
  if (b->menu()) opt.features |= QStyleOptionButton::HasMenu;
  const QFontMetrics fm = b->fontMetrics();
  QSize inhalt(0, fm.height());
  if (!opt.icon.isNull()) inhalt.rwidth() += opt.iconSize.width() + 4;
  if (!opt.text.isEmpty()) {
    QString t = opt.text;
    t.remove(QLatin1Char('&'));  // the mnemonic mark is not drawn
    inhalt.rwidth() += fm.horizontalAdvance(t);
  }
  if (b->menu()) inhalt.rwidth() += b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b);
  // The style's own margins, but not the width it pads short captions to.
  return inhalt.width() + b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) +
         2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
}

// The width a closed combo box needs to show its current entry whole.
int ComboTextBreite(const QComboBox* c) {
  QStyleOptionComboBox opt;
  opt.initFrom(c);
  opt.editable = c->isEditable();
  opt.currentText = c->currentText();
  opt.currentIcon = c->itemIcon(c->currentIndex());
  opt.iconSize = c->iconSize();
  const QFontMetrics fm = c->fontMetrics();
  QSize inhalt(fm.horizontalAdvance(opt.currentText), fm.height());
  if (!opt.currentIcon.isNull()) inhalt.rwidth() += opt.iconSize.width() + 4;
  return c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, inhalt, c).width();
}

using Melde = std::function<void(const QWidget*, const QString&)>;

// The width a header section needs for its title (the header's own
// measure, without the least width it gives every section).
struct KopfZugang : QHeaderView {
  using QHeaderView::sectionSizeFromContents;
};
int KopfBreite(const QHeaderView* h, int spalte) {
  return (h->*(&KopfZugang::sectionSizeFromContents))(spalte).width();
}

// The cells of a list, column by column: for each column the widest cell
// and its text. Trees count the rows of open branches, indented as drawn;
// a long list is looked at in its first rows.
struct Breiteste {
  int breite = 0;
  QString text;
};
void SammleZellen(const QAbstractItemView* v, const QModelIndex& eltern, int tiefe, std::map<int, Breiteste>& spalten,
                  int& uebrig) {
  const QAbstractItemModel* m = v->model();
  auto* baum = qobject_cast<const QTreeView*>(v);
  auto* tabelle = qobject_cast<const QTableView*>(v);
  for (int z = 0; z < m->rowCount(eltern) && uebrig > 0; ++z, --uebrig) {
    if (baum && baum->isRowHidden(z, eltern)) continue;
    if (tabelle && tabelle->isRowHidden(z)) continue;
    for (int c = 0; c < m->columnCount(eltern); ++c) {
      const QModelIndex i = m->index(z, c, eltern);
      int b = v->sizeHintForIndex(i).width();
      if (baum && c == baum->header()->logicalIndex(0))
        b += baum->indentation() * (tiefe + (baum->rootIsDecorated() ? 1 : 0));
      if (tabelle && tabelle->showGrid()) b += 1;
      Breiteste& s = spalten[c];
      if (b > s.breite) s = {b, i.data(Qt::DisplayRole).toString()};
    }
    const QModelIndex kind = m->index(z, 0, eltern);
    if (baum && baum->isExpanded(kind)) SammleZellen(v, kind, tiefe + 1, spalten, uebrig);
  }
}

QString Kurz(QString t) {
  t.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return t.size() > 40 ? t.left(40) + QStringLiteral("...") : t;
}

// A list or table whose columns cut their titles or their cells, or that
// the user has to scroll sideways to read.
void PruefeListe(const QAbstractItemView* v, const Melde& melde) {
  if (!v->model()) return;
  const QHeaderView* kopf = nullptr;
  if (auto* b = qobject_cast<const QTreeView*>(v)) kopf = b->header();
  else if (auto* t = qobject_cast<const QTableView*>(v)) kopf = t->horizontalHeader();
  if (kopf) {
    std::map<int, Breiteste> zellen;
    int uebrig = 500;
    SammleZellen(v, v->rootIndex(), 0, zellen, uebrig);
    for (int s = 0; s < kopf->count(); ++s) {
      const int l = kopf->logicalIndex(s);
      if (kopf->isSectionHidden(l)) continue;
      const int breite = kopf->sectionSize(l);
      const QString titel = v->model()->headerData(l, Qt::Horizontal, Qt::DisplayRole).toString();
      const QString spalte = QStringLiteral("Spalte %1 \"%2\"").arg(l).arg(Kurz(titel));
      if (kopf->isVisible() && !titel.isEmpty() && KopfBreite(kopf, l) > breite)
        melde(v, QStringLiteral("%1 ist %2 breit, ihre Überschrift braucht %3")
                     .arg(spalte).arg(breite).arg(KopfBreite(kopf, l)));
      const Breiteste& z = zellen[l];
      if (z.breite > breite)
        melde(v, QStringLiteral("%1 ist %2 breit, ihre Zelle \"%3\" braucht %4")
                     .arg(spalte).arg(breite).arg(Kurz(z.text)).arg(z.breite));
    }
    if (kopf->length() > v->viewport()->width())
      melde(v, QStringLiteral("braucht waagrechtes Rollen: die Spalten sind %1 breit, zu sehen sind %2")
                   .arg(kopf->length()).arg(v->viewport()->width()));
  } else if (v->horizontalScrollBar()->maximum() > 0) {
    melde(v, QStringLiteral("braucht waagrechtes Rollen (%1 Pixel)").arg(v->horizontalScrollBar()->maximum()));
  }
}

// The cells a control of the program's own paints.
void PruefeGemalteZellen(const QWidget* w, const kwxui::GemalteZellen& g, const Melde& melde) {
  int zuSchmal = 0;
  QString erste;
  for (const kwxui::GemalteZelle& z : g.SichtbareZellen()) {
    const QFontMetrics fm(z.Schrift);
    int noetig = 0;
    for (const QString& zeile : z.Text.split(QLatin1Char('\n'))) noetig = std::max(noetig, fm.horizontalAdvance(zeile));
    if (noetig <= z.Rechteck.width()) continue;
    if (zuSchmal++ == 0)
      erste = QStringLiteral("Zelle bei %1,%2 ist %3 breit, ihr Text \"%4\" braucht %5")
                  .arg(z.Rechteck.x()).arg(z.Rechteck.y()).arg(z.Rechteck.width()).arg(Kurz(z.Text)).arg(noetig);
  }
  if (zuSchmal == 1) melde(w, erste);
  else if (zuSchmal > 1) melde(w, erste + QStringLiteral(" (und %1 weitere Zellen)").arg(zuSchmal - 1));
}

// The Alt keys of a window: the underlined letters of its buttons, labels,
// group titles, tabs and menu titles, and the commands on Alt plus one key.
// Two on one key make the key only move the focus between them (or do
// nothing), and the menu bar's letter no longer opens its menu.
void PruefeMenue(const QMenu* menue, const QString& fname, std::vector<QString>& fehler) {
  std::map<int, QStringList> tasten;
  for (const QAction* a : menue->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    const QKeySequence k = QKeySequence::mnemonic(a->text());
    if (!k.isEmpty()) tasten[k[0].toCombined()] << QStringLiteral("\"%1\"").arg(OhneKuerzelzeichen(a->text()));
    if (a->menu()) PruefeMenue(a->menu(), fname, fehler);
  }
  for (const auto& [taste, wer] : tasten)
    if (wer.size() > 1)
      fehler.push_back(fname + QStringLiteral(": Menü \"%1\": Buchstabe %2 doppelt: %3")
                                   .arg(OhneKuerzelzeichen(menue->title()),
                                        QKeySequence(taste & ~Qt::ALT).toString(), wer.join(QStringLiteral(", "))));
}

void PruefeKuerzel(const QWidget* fenster, const QString& fname, std::vector<QString>& fehler) {
  std::map<int, QStringList> tasten;
  auto nimm = [&](const QKeySequence& k, const QString& wer) {
    if (!k.isEmpty()) tasten[k[0].toCombined()] << wer;
  };
  QList<const QAction*> aktionen;
  auto aktion = [&](const QAction* a) {
    if (!aktionen.contains(a)) aktionen << a;
  };
  for (const QAction* a : fenster->findChildren<QAction*>()) aktion(a);
  for (const QAction* a : fenster->actions()) aktion(a);
  for (const QWidget* w : fenster->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->window() != fenster || Innenteil(w, fenster)) continue;
    for (const QAction* a : w->actions()) aktion(a);
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
      nimm(QKeySequence::mnemonic(b->text()), Steuername(w));
    } else if (auto* l = qobject_cast<const QLabel*>(w)) {
      if (l->buddy()) nimm(QKeySequence::mnemonic(l->text()), Steuername(w));
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
      nimm(QKeySequence::mnemonic(g->title()), Steuername(w));
    } else if (auto* r = qobject_cast<const QTabWidget*>(w); r || qobject_cast<const QTabBar*>(w)) {
      const QTabBar* t = r ? r->tabBar() : static_cast<const QTabBar*>(w);
      for (int i = 0; i < t->count(); ++i)
        if (t->isTabVisible(i))
          nimm(QKeySequence::mnemonic(t->tabText(i)), QStringLiteral("Reiter \"%1\"").arg(OhneKuerzelzeichen(t->tabText(i))));
    } else if (auto* m = qobject_cast<const QMenuBar*>(w)) {
      for (const QAction* a : m->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        nimm(QKeySequence::mnemonic(a->text()), QStringLiteral("Menü \"%1\"").arg(OhneKuerzelzeichen(a->text())));
        if (a->menu()) {
          PruefeMenue(a->menu(), fname, fehler);
          for (const QAction* e : a->menu()->findChildren<QAction*>()) aktion(e);
          for (const QAction* e : a->menu()->actions()) aktion(e);
        }
      }
    }
  }
  // Commands on Alt and one key, wherever the window reaches them.
  for (const QAction* a : aktionen) {
    if (!a->isVisible() || a->isSeparator() || a->shortcutContext() == Qt::WidgetShortcut) continue;
    for (const QKeySequence& k : a->shortcuts())
      if (k.count() == 1 && k[0].keyboardModifiers() == Qt::AltModifier)
        nimm(k, QStringLiteral("Befehl \"%1\" (%2)").arg(OhneKuerzelzeichen(a->text()), k.toString()));
  }
  for (const auto& [taste, wer] : tasten)
    if (wer.size() > 1)
      fehler.push_back(fname + QStringLiteral(": %1 doppelt: %2").arg(QKeySequence(taste).toString(),
                                                                       wer.join(QStringLiteral(", "))));
}

// A widget that only holds others and draws nothing of its own: one that
// lays out its children. A widget that places them by hand (a picture with
// a link on it) is taken as a whole.
bool Behaelter(const QWidget* w) {
  if (qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w)) return false;
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text().isEmpty() && l->pixmap().isNull();
  if (qobject_cast<const QStackedWidget*>(w) || qobject_cast<const QSplitter*>(w) ||
      qobject_cast<const QDialogButtonBox*>(w) || IstViewport(w))
    return true;
  auto* f = qobject_cast<const QFrame*>(w);
  if (f && f->frameShape() != QFrame::NoFrame) return false;
  if (qobject_cast<const QAbstractScrollArea*>(w) && !f) return false;
  if (!w->layout()) return false;
  for (const QObject* c : w->children())
    if (auto* k = qobject_cast<const QWidget*>(c); k && !k->isWindow() && k->isVisible()) return true;
  return false;
}

// A dialog that ends in a strip with nothing in it: the window is larger
// than its contents below or to their right.
void PruefeLeerenRand(const QWidget* fenster, const QString& fname, std::vector<QString>& fehler) {
  // A dialog as the program opens it; a page shown alone in a test lies in
  // a larger one in the program, a main window is as large as the screen.
  if (!fenster->isWindow() || !qobject_cast<const QDialog*>(fenster) || fenster->windowTitle().isEmpty()) return;
  QRect inhalt;
  for (const QWidget* w : fenster->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->window() != fenster || Innenteil(w, fenster) || Behaelter(w)) continue;
    if (w->maximumWidth() == 0 || w->maximumHeight() == 0) continue;
    inhalt |= QRect(w->mapTo(fenster, QPoint(0, 0)), w->size());
  }
  if (inhalt.isEmpty()) return;
  const QMargins rand = fenster->layout() ? fenster->layout()->contentsMargins() : QMargins(11, 11, 11, 11);
  // More than three lines of text left empty.
  const int gross = 3 * fenster->fontMetrics().height();
  const int unten = fenster->height() - inhalt.bottom() - 1 - rand.bottom();
  const int rechts = fenster->width() - inhalt.right() - 1 - rand.right();
  if (unten > gross) fehler.push_back(fname + QStringLiteral(": endet unten in einem leeren Streifen von %1 Pixeln").arg(unten));
  if (rechts > gross) fehler.push_back(fname + QStringLiteral(": endet rechts in einem leeren Streifen von %1 Pixeln").arg(rechts));
}

}  // namespace

QString OhneKuerzelzeichen(QString t) {
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  const int tab = t.indexOf(QLatin1Char('\t'));
  return tab >= 0 ? t.left(tab) : t;
}

std::vector<std::string> LayoutFehler(const QWidget* fenster) {
  std::vector<QString> fehler;
  if (!fenster) return {"kein Fenster"};
  const QString fname = Fenstername(fenster);
  auto melde = [&](const QWidget* w, const QString& was) {
    fehler.push_back(fname + QStringLiteral(": ") + (w ? Steuername(w) + QStringLiteral(": ") : QString()) + was);
  };

  // The window on the screen.
  if (fenster->isWindow()) {
    const QScreen* s = fenster->screen() ? fenster->screen() : QApplication::primaryScreen();
    const QRect frei = s ? s->availableGeometry() : QRect(QPoint(0, 0), kBildschirm);
    const QRect rahmen = fenster->frameGeometry();
    if (rahmen.width() > frei.width() || rahmen.height() > frei.height())
      melde(nullptr, QStringLiteral("%1 größer als der Bildschirm %2").arg(Groesse(rahmen.size()), Groesse(frei.size())));
    else if (!frei.contains(rahmen))
      melde(nullptr, QStringLiteral("liegt bei %1,%2 (%3) nicht ganz auf dem Bildschirm %4")
                         .arg(rahmen.x()).arg(rahmen.y()).arg(Groesse(rahmen.size()), Groesse(frei.size())));
  }

  const QRect innen = fenster->rect();
  for (const QWidget* w : fenster->findChildren<QWidget*>()) {
    // Windows of their own (a modeless dialog over the frame) are checked as such.
    if (!w->isVisible() || w->window() != fenster) continue;
    if (Innenteil(w, fenster)) continue;
    // A control made zero-sized on purpose (a focus guard) is no control to read.
    if (w->maximumWidth() == 0 || w->maximumHeight() == 0) continue;
    const QSize ist = w->size();

    {
      const QRect r(w->mapTo(fenster, QPoint(0, 0)), ist);
      const QWidget* p = w->parentWidget();
      const QRect imEltern = w->geometry();
      const bool gerollt = ImRollbereich(w, fenster);
      if (!gerollt && !innen.contains(r))
        melde(w, QStringLiteral("reicht bei %1,%2 (%3) aus dem Fenster %4")
                     .arg(r.x()).arg(r.y()).arg(Groesse(ist), Groesse(innen.size())));
      else if (p && p != fenster && !IstViewport(p) && !p->rect().contains(imEltern))
        melde(w, QStringLiteral("reicht bei %1,%2 (%3) aus %4 (%5)")
                     .arg(imEltern.x()).arg(imEltern.y()).arg(Groesse(ist), Steuername(p), Groesse(p->size())));
    }

    auto zuKlein = [&](QSize noetig, const QString& wofuer) {
      if (ist.width() < noetig.width() || ist.height() < noetig.height())
        melde(w, QStringLiteral("%1 kleiner als %2 %3").arg(Groesse(ist), wofuer, Groesse(noetig)));
    };

    if (auto* l = qobject_cast<const QLabel*>(w)) {
      if (l->text().isEmpty() || l->pixmap().isNull() == false) continue;
      if (l->wordWrap()) {
        const int h = l->heightForWidth(ist.width());
        if (h > ist.height()) melde(w, QStringLiteral("%1 niedriger als sein umbrochener Text (%2 hoch)").arg(Groesse(ist)).arg(h));
      } else {
        zuKlein(l->minimumSizeHint(), QStringLiteral("sein Text"));
      }
    } else if (auto* b = qobject_cast<const QPushButton*>(w)) {
      zuKlein(QSize(b->text().isEmpty() && b->icon().isNull() ? 0 : KnopfTextBreite(b), b->minimumSizeHint().height()),
              QStringLiteral("seine Beschriftung"));
    } else if (auto* t = qobject_cast<const QToolButton*>(w)) {
      if (t->toolButtonStyle() != Qt::ToolButtonIconOnly && !t->text().isEmpty())
        zuKlein(t->sizeHint(), QStringLiteral("seine Beschriftung"));
    } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
      zuKlein(w->sizeHint(), QStringLiteral("sein Text"));
    } else if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) {
      zuKlein(w->minimumSizeHint(), QStringLiteral("sein Mindestmaß"));
    } else if (auto* k = qobject_cast<const QAbstractButton*>(w)) {
      // A button of the program's own drawing: at least its caption, where
      // it draws one instead of its pictures.
      if (k->property("kwxBild").toBool()) continue;
      QString t = k->text();
      t.remove(QLatin1Char('&'));
      if (!t.isEmpty()) zuKlein(QSize(k->fontMetrics().horizontalAdvance(t) + 4, 0), QStringLiteral("seine Beschriftung"));
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
      zuKlein(g->minimumSizeHint(), QStringLiteral("das Mindestmaß seiner Überschrift und Zeilen"));
    } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
      zuKlein(w->minimumSizeHint(), QStringLiteral("sein Mindestmaß"));
      // The entry shown in a closed list is not cut either.
      if (!c->isEditable() && !c->currentText().isEmpty())
        zuKlein(QSize(ComboTextBreite(c), 0), QStringLiteral("sein gewählter Eintrag"));
    } else if (auto* leiste = qobject_cast<const QToolBar*>(w)) {
      // Buttons that do not fit go behind the bar's extension arrow.
      for (const QToolButton* e : leiste->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        if (e->isVisible()) melde(w, QStringLiteral("%1 zu schmal für alle Knöpfe").arg(Groesse(ist)));
    } else if (auto* v = qobject_cast<const QAbstractItemView*>(w)) {
      // Qt's own file dialog sizes its columns itself.
      if (!fenster->inherits("QFileDialog")) PruefeListe(v, melde);
    }
    if (auto* g = dynamic_cast<const kwxui::GemalteZellen*>(w)) PruefeGemalteZellen(w, *g, melde);
  }
  PruefeKuerzel(fenster, fname, fehler);
  PruefeLeerenRand(fenster, fname, fehler);
  std::vector<std::string> aus;
  aus.reserve(fehler.size());
  for (const QString& f : fehler) aus.push_back(f.toStdString());
  return aus;
}

::testing::AssertionResult LayoutLesbar(const QWidget* fenster) {
  const std::vector<std::string> f = LayoutFehler(fenster);
  if (f.empty()) return ::testing::AssertionSuccess();
  auto a = ::testing::AssertionFailure();
  for (const std::string& z : f) a << "\n  " << z;
  return a;
}

::testing::AssertionResult ZeigeUndPruefe(QWidget* fenster) {
  if (!fenster) return ::testing::AssertionFailure() << "kein Fenster";
  QWidget* w = fenster->window();
  if (!w->isVisible()) w->show();
  (void)QTest::qWaitForWindowExposed(w);
  // Layout requests are posted; two rounds let nested layouts settle.
  QApplication::processEvents();
  QApplication::processEvents();
  return LayoutLesbar(w);
}

bool Bildschirmfoto(QWidget* fenster, const std::string& datei) {
  const QString pfad = QString::fromStdString(datei);
  QDir().mkpath(QFileInfo(pfad).absolutePath());
  return fenster && fenster->grab().save(pfad);
}

}  // namespace kwxui::test
