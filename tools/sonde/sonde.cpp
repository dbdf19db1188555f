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
//
// ZV_SONDE_DRUECKE names buttons and commands to press, one after the
// other, separated by "|", each by its text as written above (without
// "&"): each is pressed once it is shown and enabled, in the modal dialog
// when one is open, else in any window; a dialog is not cancelled in the
// round of a press. A program the probed program starts carries the probe
// too: it writes to "<ZV_SONDE>-<program>" (and presses nothing), and each
// probed process notes its process id in "<file>.pid".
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
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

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

// The presses still to come, in order.
std::vector<QString>& Drueckliste() {
  static std::vector<QString> liste;
  return liste;
}

QString Ohne(QString s) { return s.remove(QLatin1Char('&')).section(QLatin1Char('\n'), 0, 0); }

// Presses the next entry of the list where it is shown and enabled: a
// button or a command of the modal dialog when one is open, else of any
// window. The press is posted, so a dialog it opens runs outside the
// probe's round.
bool Druecke() {
  auto& liste = Drueckliste();
  if (liste.empty()) return false;
  const QString text = liste.front();
  QList<QWidget*> fenster;
  if (QWidget* modal = QApplication::activeModalWidget())
    fenster << modal;
  else
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) fenster << w;
  for (QWidget* f : fenster) {
    for (QAbstractButton* b : f->findChildren<QAbstractButton*>()) {
      if (!b->isVisibleTo(f) || !b->isEnabled() || b->window() != f || Ohne(b->text()) != text) continue;
      liste.erase(liste.begin());
      QTimer::singleShot(0, b, &QAbstractButton::click);
      return true;
    }
    for (QAction* a : f->findChildren<QAction*>()) {
      if (!a->isVisible() || !a->isEnabled() || a->isSeparator() || Ohne(a->text()) != text) continue;
      liste.erase(liste.begin());
      QTimer::singleShot(0, a, &QAction::trigger);
      return true;
    }
  }
  return false;
}

void Schnappschuss() {
  static int runde = 0;
  static const QWidget* offen = nullptr;
  static int offenSeit = 0;
  ++runde;
  const char* ziel = std::getenv("ZV_SONDE");
  if (!ziel || !*ziel) return;
  const bool gedrueckt = Druecke();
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
  if (modal != offen || gedrueckt) {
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

// The program's file name, without its folder.
std::string Programmname() {
  char pfad[4096];
  const ssize_t n = ::readlink("/proc/self/exe", pfad, sizeof pfad - 1);
  if (n <= 0) return "programm";
  const std::string p(pfad, static_cast<std::size_t>(n));
  return p.substr(p.rfind('/') + 1);
}

void Anmelden() {
  // Runs when the program makes its application object.
  const char* ziel = std::getenv("ZV_SONDE");
  if (!ziel || !*ziel) return;
  // The first probed process is the one the check started; a program it
  // starts writes a file of its own and presses nothing.
  const std::string eigen = std::to_string(::getpid());
  const char* erster = std::getenv("ZV_SONDE_ERSTER");
  if (!erster || eigen == erster) {
    // (The same process after an exec of another program file.)
    ::setenv("ZV_SONDE_ERSTER", eigen.c_str(), 1);
    const QString druecke = QString::fromLocal8Bit(std::getenv("ZV_SONDE_DRUECKE"));
    for (const QString& t : druecke.split(QLatin1Char('|'), Qt::SkipEmptyParts)) Drueckliste().push_back(t);
  } else {
    ::setenv("ZV_SONDE", (std::string(ziel) + "-" + Programmname()).c_str(), 1);
    ::setenv("ZV_SONDE_ERSTER", eigen.c_str(), 1);
  }
  if (std::FILE* f = std::fopen((std::string(std::getenv("ZV_SONDE")) + ".pid").c_str(), "wb")) {
    std::fprintf(f, "%s\n", eigen.c_str());
    std::fclose(f);
  }
  auto* uhr = new QTimer(QCoreApplication::instance());
  QObject::connect(uhr, &QTimer::timeout, &Schnappschuss);
  uhr->start(300);
}

__attribute__((constructor)) void Laden() { qAddPreRoutine(&Anmelden); }

}  // namespace
