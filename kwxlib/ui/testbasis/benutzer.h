// The user at a program's modal windows, for tests that drive a program
// through its own start: each step waits for its window (told by its
// title) and acts on it, in the order given; a step that opens the next
// modal window is left to run while the next step waits for that one.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

namespace kwxui::test {

class Benutzer {
 public:
  Benutzer();
  // The next step: `tun` on the modal window titled `titel` once it shows.
  Benutzer& Bei(const QString& titel, std::function<void(QWidget*)> tun);
  // The titles of the steps not taken yet (empty when all were taken).
  std::string Offen() const;

 private:
  struct Schritt {
    QString titel;
    std::function<void(QWidget*)> tun;
  };
  void Schau();
  QTimer m_Uhr;
  std::deque<Schritt> m_Schritte;
  bool m_bWartet = false;  // a step is taken and has not begun yet
};

// Handles events until `bis` holds; false when `sekunden` passed first.
bool Warte(const std::function<bool()>& bis, int sekunden);

}  // namespace kwxui::test
