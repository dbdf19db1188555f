// The user at a program's modal windows, for tests that drive a program
// through its own start: each step waits for its window (told by its
// title) and acts on it, in the order given; a step that opens the next
// modal window is left to run while the next step waits for that one.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <typeinfo>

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

// The class name as written in the code ("CDlgEinheit").
std::string KlassenName(const std::type_info& typ);

// Runs `schritt` on the next modal window for which `passt` holds, as soon
// as it shows (from the event loop: the window runs inside the call that
// opened it). When none has come after `ms`, the test fails naming
// `erwartet` (and the window that came instead), and every modal window
// that stands or comes up until the next such wait (within that test) is
// closed: the call that opened it returns, and a broken test ends instead
// of hanging.
void BeimModalen(const std::string& erwartet, std::function<bool(QWidget*)> passt,
                 std::function<void(QWidget*)> schritt, int ms = 10000);

// The same for the next modal dialog of class D (for which `passt` holds,
// when given).
template <class D>
void Beim(std::function<void(D&)> schritt, std::function<bool(D&)> passt = {}, int ms = 10000) {
  BeimModalen(
      KlassenName(typeid(D)),
      [passt](QWidget* w) {
        auto* d = dynamic_cast<D*>(w);
        return d && (!passt || passt(*d));
      },
      [schritt](QWidget* w) { schritt(*dynamic_cast<D*>(w)); }, ms);
}

// The same with the dialog as a pointer.
template <class D>
void BeimNaechstenDialog(std::function<void(D*)> schritt, int ms = 10000) {
  Beim<D>([schritt](D& d) { schritt(&d); }, {}, ms);
}

}  // namespace kwxui::test
