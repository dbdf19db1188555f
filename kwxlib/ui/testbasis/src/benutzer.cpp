#include "kwxlib/ui/testbasis/benutzer.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <chrono>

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

}  // namespace kwxui::test
