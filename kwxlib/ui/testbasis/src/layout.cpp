#include "kwxlib/ui/testbasis/layout.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "kwxlib/ui/controlid.h"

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

}  // namespace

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
    }
  }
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
