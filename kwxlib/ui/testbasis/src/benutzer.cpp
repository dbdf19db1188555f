#include "kwxlib/ui/testbasis/benutzer.h"

#include <cxxabi.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace kwxui::test {

Benutzer::Benutzer() {
  QObject::connect(&m_Uhr, &QTimer::timeout, [this] { Schau(); });
  m_Uhr.start(20);
}

Benutzer& Benutzer::Bei(const QString& titel, std::function<void(QWidget*)> tun) {
  m_Schritte.push_back({titel, std::move(tun)});
  return *this;
}

std::string Benutzer::Offen() const {
  std::string s;
  for (const Schritt& x : m_Schritte) s += "\"" + x.titel.toStdString() + "\" ";
  return s;
}

void Benutzer::Schau() {
  if (m_bWartet || m_Schritte.empty()) return;
  QWidget* w = QApplication::activeModalWidget();
  if (!w || w->windowTitle() != m_Schritte.front().titel) return;
  auto tun = std::move(m_Schritte.front().tun);
  m_Schritte.pop_front();
  m_bWartet = true;
  // Run from the event loop, not from the timer: the step may open the
  // next modal window, and the timer must go on meanwhile.
  QTimer::singleShot(0, w, [this, w, tun] {
    m_bWartet = false;
    tun(w);
  });
}

bool Warte(const std::function<bool()>& bis, int sekunden) {
  const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(sekunden);
  while (!bis()) {
    if (std::chrono::steady_clock::now() > ende) return false;
    QTest::qWait(20);
  }
  return true;
}

std::string KlassenName(const std::type_info& typ) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typ.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(typ.name());
}

namespace {

// Counts the waits: a wait that gave up closes modal windows only until
// the next one begins.
int g_Wartende = 0;

std::string Beschreibe(QWidget* w) {
  return KlassenName(typeid(*w)) + " \"" + w->windowTitle().toStdString() + "\"";
}

void Schliesse(QWidget* w) {
  if (auto* d = qobject_cast<QDialog*>(w))
    d->reject();
  else
    w->close();
}

// After a failed wait: closes what comes up modal, for as long as no other
// wait has begun and the test that failed runs (and at most a minute).
void RaeumeAuf(int nummer) {
  auto* t = new QTimer;
  auto uhr = std::make_shared<QElapsedTimer>();
  uhr->start();
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  QObject::connect(t, &QTimer::timeout, [t, nummer, uhr, test] {
    if (nummer != g_Wartende || uhr->elapsed() > 60000 ||
        ::testing::UnitTest::GetInstance()->current_test_info() != test) {
      t->stop();
      t->deleteLater();
      return;
    }
    if (QWidget* w = QApplication::activeModalWidget()) Schliesse(w);
  });
  t->start(20);
}

}  // namespace

void BeimModalen(const std::string& erwartet, std::function<bool(QWidget*)> passt,
                 std::function<void(QWidget*)> schritt, int ms) {
  const int nummer = ++g_Wartende;
  auto* t = new QTimer;
  auto uhr = std::make_shared<QElapsedTimer>();
  uhr->start();
  QObject::connect(t, &QTimer::timeout, [t, erwartet, passt, schritt, ms, nummer, uhr] {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->isVisible() && passt(w)) {
      t->stop();
      t->deleteLater();
      // Focus moves (and what leaving a field does) need the active window,
      // as the widgets see it: the window system may say "active" before
      // the application has handled it, and on a loaded machine that takes
      // a while. Typed before it, the first key goes to a field that gets
      // the focus (and selects its text) only afterwards, and is lost.
      w->activateWindow();
      (void)QTest::qWaitFor([w] { return w->isActiveWindow(); }, 15000);
      schritt(w);
      return;
    }
    if (uhr->elapsed() <= ms) return;
    t->stop();
    t->deleteLater();
    ADD_FAILURE() << "Der Dialog " << erwartet << " kam nicht binnen " << ms << " ms"
                  << (w ? "; offen stand stattdessen " + Beschreibe(w) + ", er wird geschlossen" : std::string());
    RaeumeAuf(nummer);
  });
  t->start(20);
}

}  // namespace kwxui::test

