// A probe for the checks of an installed suite: loaded into a program with
// LD_PRELOAD, it writes what the program's windows show, as a user would
// read it off the screen, into the file named by ZV_SONDE, every few
// tenths of a second while the program runs. The program itself knows
// nothing of it.
//
//   FENSTER <class> "<title>" [modal] <width>x<height>
//     KNOPF "<text>" [aus]          push buttons shown
//     AKTION "<text>" [aus]         tool-bar buttons shown
//     MENUE "<text>"                items of the menu bar's menus
//     TEXT "<text>"                 labels shown (first line)
//     ZENTRAL <class>               a main window's central widget
//     SYMBOL <Information|Warning|Critical|Question|NoIcon>  a message box's icon
//
// With ZV_SONDE_ABBRECHEN set, a modal dialog that stays open is cancelled
// after it was written, as a user would press Escape; each one is noted in
// "<ZV_SONDE>.abgebrochen". Every state written is kept, one after the
// other, in "<ZV_SONDE>.verlauf".
#include <cxxabi.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

std::string Klasse(const QObject* o) {
  const char* roh = typeid(*o).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> lesbar(abi::__cxa_demangle(roh, nullptr, nullptr, &status), std::free);
  return status == 0 && lesbar ? lesbar.get() : roh;
}

// A first line is kept up to 400 characters: a message naming a file in
// a deep home folder still shows the words after the path.
std::string Text(QString s) {
  s.replace(QLatin1Char('&'), QString());
  s = s.section(QLatin1Char('\n'), 0, 0).left(400);
  return "\"" + s.toStdString() + "\"";
}

void Schreibe(std::string& aus, const QWidget* fenster) {
  const bool modal = fenster->isModal() || fenster->windowModality() != Qt::NonModal;
  aus += "FENSTER " + Klasse(fenster) + " " + Text(fenster->windowTitle()) + (modal ? " modal " : " ") +
         std::to_string(fenster->width()) + "x" + std::to_string(fenster->height()) + "\n";
  if (const auto* m = qobject_cast<const QMainWindow*>(fenster); m && m->centralWidget())
    aus += "  ZENTRAL " + Klasse(m->centralWidget()) + "\n";
  if (const auto* m = qobject_cast<const QMessageBox*>(fenster)) {
    static const char* const kSymbole[] = {"NoIcon", "Information", "Warning", "Critical", "Question"};
    const int i = static_cast<int>(m->icon());
    aus += std::string("  SYMBOL ") + (i >= 0 && i <= 4 ? kSymbole[i] : "?") + "\n";
    aus += "  TEXT " + Text(m->text()) + "\n";
  }
  for (const QWidget* w : fenster->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(fenster) || w->window() != fenster) continue;
    if (const auto* b = qobject_cast<const QPushButton*>(w))
      aus += "  KNOPF " + Text(b->text()) + (b->isEnabled() ? "" : " aus") + "\n";
    else if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty())
      aus += "  TEXT " + Text(l->text()) + "\n";
    else if (const auto* t = qobject_cast<const QToolBar*>(w)) {
      for (const QAction* a : t->actions())
        if (a->isVisible() && !a->isSeparator())
          aus += "  AKTION " + Text(a->text()) + (a->isEnabled() ? "" : " aus") + "\n";
    } else if (const auto* m = qobject_cast<const QMenuBar*>(w)) {
      for (const QAction* a : m->actions()) {
        if (!a->menu()) continue;
        for (const QAction* e : a->menu()->actions())
          if (e->isVisible() && !e->isSeparator())
            aus += "  MENUE " + Text(a->text() + " > " + e->text()) + (e->isEnabled() ? "" : " aus") + "\n";
      }
    }
  }
}

void Schnappschuss() {
  static int runde = 0;
  static const QWidget* offen = nullptr;
  static int offenSeit = 0;
  ++runde;
  const char* ziel = std::getenv("ZV_SONDE");
  if (!ziel || !*ziel) return;
  std::string aus;
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) Schreibe(aus, w);
  const std::string neu = std::string(ziel) + ".neu";
  if (std::FILE* f = std::fopen(neu.c_str(), "wb")) {
    std::fwrite(aus.data(), 1, aus.size(), f);
    std::fclose(f);
    std::rename(neu.c_str(), ziel);
  }
  // Every state that differs from the one before also goes to
  // "<ZV_SONDE>.verlauf": a dialog cancelled below may be gone before a
  // slow reader of the state file looked, but it was shown.
  static std::string vorher;
  if (runde == 1 || aus != vorher) {
    if (std::FILE* f = std::fopen((std::string(ziel) + ".verlauf").c_str(), runde == 1 ? "wb" : "ab")) {
      const std::string eintrag = aus + "--\n";
      std::fwrite(eintrag.data(), 1, eintrag.size(), f);
      std::fclose(f);
    }
    vorher = aus;
  }
  if (!std::getenv("ZV_SONDE_ABBRECHEN")) return;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != offen) {
    offen = modal;
    offenSeit = runde;
    return;
  }
  // Open through three rounds: written at least twice, then cancelled.
  if (auto* d = qobject_cast<QDialog*>(modal); d && runde - offenSeit >= 3) {
    if (std::FILE* f = std::fopen((std::string(ziel) + ".abgebrochen").c_str(), "ab")) {
      std::string zeile = Klasse(d) + " " + Text(d->windowTitle());
      if (const auto* m = qobject_cast<const QMessageBox*>(d)) {
        static const char* const kSymbole[] = {"NoIcon", "Information", "Warning", "Critical", "Question"};
        const int i = static_cast<int>(m->icon());
        zeile += std::string(" ") + (i >= 0 && i <= 4 ? kSymbole[i] : "?") + " " + Text(m->text());
      }
      zeile += "\n";
      std::fwrite(zeile.data(), 1, zeile.size(), f);
      std::fclose(f);
    }
    d->done(QDialog::Rejected);
    offen = nullptr;
  }
}

void Anmelden() {
  // Runs when the program makes its application object.
  auto* uhr = new QTimer(QCoreApplication::instance());
  QObject::connect(uhr, &QTimer::timeout, &Schnappschuss);
  uhr->start(300);
}

__attribute__((constructor)) void Laden() { qAddPreRoutine(&Anmelden); }

}  // namespace
