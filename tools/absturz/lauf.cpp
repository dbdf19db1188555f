/*
 * Runs a save in a fresh child process for each crash point k and sorts what the test finds
 * afterwards into old, new or damaged. Both JederPunkt overloads supply only the way a child is
 * started; Schleife does the counting, and Warte turns the wait status into an Ende. For k the
 * order is fixed: prepare, flush, fork, wait, check. Zweiter is separate from that loop: it keeps
 * one forked child alive behind two pipes and trades length-prefixed texts with it, and shares
 * only Warte.
 */
#include "tools/absturz/absturz.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace absturz {
namespace {

// Limits the texts kept, not the count: with 40 damaged points `kaputt` is 40 and `befunde` holds
// the first five.
constexpr std::size_t kBefundeHoechstens = 5;

// How a child ended: killed at its crash point, ended by itself (with its
// status), or failed otherwise (with a text).
struct Ende {
  bool getoetet = false;
  bool fertig = false;
  int status = 0;
  std::string fehler;
};

// Reaps the child, so each pid may be passed in only once. A non-empty `fehler` means neither
// `getoetet` nor `fertig` is set.
Ende Warte(pid_t kind) {
  int st = 0;
  while (::waitpid(kind, &st, 0) < 0)
    if (errno != EINTR) return {false, false, 0, std::string("waitpid: ") + std::strerror(errno)};
  if (WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL) return {true, false, 0, {}};
  // The alarm set in the child right after the fork ends it this way; a pending alarm also
  // survives execve, so a started program is bounded too.
  if (WIFSIGNALED(st) && WTERMSIG(st) == SIGALRM) return {false, false, 0, "der Lauf hing und wurde beendet"};
  if (WIFSIGNALED(st)) return {false, false, 0, std::string("Signal ") + strsignal(WTERMSIG(st))};
  return {false, true, WEXITSTATUS(st), {}};
}

// The loop both ways share: `starte(k)` starts the child for crash point k.
template <class Starte, class Pruefe>
Ergebnis Schleife(long hoechstens, const std::function<void()>& vorbereiten, Starte starte, Pruefe pruefe) {
  Ergebnis e;
  auto notiere = [&](long k, const std::string& text) {
    ++e.kaputt;
    if (e.befunde.size() < kBefundeHoechstens) e.befunde.push_back("Punkt " + std::to_string(k) + ": " + text);
  };
  for (long k = 1;; ++k) {
    // One run more than `hoechstens` is allowed, because the run that ends by itself needs it:
    // with a limit of 4, kills happen at k = 1 to 4, k = 5 may still finish, and k = 6 is refused.
    if (k > hoechstens + 1) {
      notiere(k, "mehr als " + std::to_string(hoechstens) + " Absturzpunkte");
      break;
    }
    if (vorbereiten) vorbereiten();
    // Text still buffered in stdio would be copied into the child by the fork and could be written
    // twice.
    std::fflush(nullptr);
    const pid_t kind = starte(k);
    if (kind < 0) {
      notiere(k, std::string("fork: ") + std::strerror(errno));
      break;
    }
    const Ende ende = Warte(kind);
    if (!ende.fehler.empty()) {
      notiere(k, ende.fehler);
      break;
    }
    const Befund b = pruefe(ende.getoetet ? -1 : ende.status);
    // A save with 4 changes is killed at k = 1 to 4 and runs through at k = 5, giving `punkte` =
    // 4. This last state is not added to `alt` or `neu`.
    if (ende.fertig) {
      // No kill came: the save ran through with k - 1 changes.
      e.punkte = k - 1;
      e.vollendet = b.stand == Stand::Neu;
      if (!e.vollendet) notiere(k, "nach dem ganzen Lauf: " + (b.text.empty() ? "nicht der neue Stand" : b.text));
      break;
    }
    if (b.stand == Stand::Alt)
      ++e.alt;
    else if (b.stand == Stand::Neu)
      ++e.neu;
    else
      notiere(k, b.text);
  }
  return e;
}

}  // namespace

std::string Ergebnis::Zusammenfassung() const {
  std::string s = std::to_string(punkte) + " Absturzpunkte: " + std::to_string(alt) + "× alter Stand, " +
                  std::to_string(neu) + "× neuer Stand, " + std::to_string(kaputt) + "× beschädigt";
  for (const auto& b : befunde) s += "\n  " + b;
  return s;
}

std::string Bibliothek() { return ZV_ABSTURZ_BIBLIOTHEK; }

namespace {

// Texts over the pipes: a length, a newline and the bytes.
bool SchreibeText(int fd, const std::string& t) {
  // "bereit" travels as "6\nbereit"; since the length comes first, the text itself may contain
  // newlines.
  const std::string s = std::to_string(t.size()) + "\n" + t;
  std::size_t fertig = 0;
  while (fertig < s.size()) {
    const ssize_t w = ::write(fd, s.data() + fertig, s.size() - fertig);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    fertig += static_cast<std::size_t>(w);
  }
  return true;
}

bool LiesText(int fd, std::string& t) {
  std::string laenge;
  char c = 0;
  for (;;) {
    // Read byte by byte, so that nothing after the newline is taken from the pipe before the
    // length is known.
    const ssize_t r = ::read(fd, &c, 1);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    if (c == '\n') break;
    laenge += c;
  }
  std::size_t n = std::strtoul(laenge.c_str(), nullptr, 10);
  t.assign(n, '\0');
  std::size_t fertig = 0;
  while (fertig < n) {
    // A pipe may deliver fewer bytes than asked for, hence the loop until all n have arrived.
    const ssize_t r = ::read(fd, t.data() + fertig, n - fertig);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    fertig += static_cast<std::size_t>(r);
  }
  return true;
}

}  // namespace

Zweiter::Zweiter(std::function<void()> start, std::function<std::string(const std::string&)> tun, int sekunden) {
  int hin[2], her[2];
  // If a pipe cannot be made, the members stay at -1: Sende then answers "!" and Ende returns -1.
  if (::pipe2(hin, O_CLOEXEC) != 0) return;
  if (::pipe2(her, O_CLOEXEC) != 0) {
    ::close(hin[0]);
    ::close(hin[1]);
    return;
  }
  std::fflush(nullptr);
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::alarm(static_cast<unsigned>(sekunden));
    ::close(hin[1]);
    ::close(her[0]);
    if (start) start();
    // Ready: the test goes on only once everything is open.
    if (!SchreibeText(her[1], "bereit")) ::_exit(2);
    std::string befehl;
    // Ends when the parent closes its write end, which Ende does: the read then returns 0.
    while (LiesText(hin[0], befehl)) {
      if (!SchreibeText(her[1], tun(befehl))) break;
    }
    std::fflush(nullptr);
    ::_exit(0);
  }
  ::close(hin[0]);
  ::close(her[1]);
  hin_ = hin[1];
  her_ = her[0];
  kind_ = kind;
  std::string bereit;
  // Blocks until the child has finished `start`. If the child dies before that, its pipe end
  // closes, the read fails and Ende reaps it.
  if (kind < 0 || !LiesText(her_, bereit)) Ende();
}

Zweiter::~Zweiter() { Ende(); }

std::string Zweiter::Sende(const std::string& befehl) {
  std::string antwort;
  if (hin_ < 0 || !SchreibeText(hin_, befehl) || !LiesText(her_, antwort)) return "!";
  return antwort;
}

int Zweiter::Ende() {
  // Closing comes before waiting, since the closed pipe is what tells the child to stop; the other
  // way round, the wait would last until its alarm.
  if (hin_ >= 0) ::close(hin_);
  if (her_ >= 0) ::close(her_);
  hin_ = her_ = -1;
  if (kind_ <= 0) return -1;
  const auto e = Warte(static_cast<pid_t>(kind_));
  // Makes a second call harmless, such as the destructor's after an explicit Ende: it returns -1
  // without waiting again.
  kind_ = -1;
  return e.fertig ? e.status : -1;
}

Ergebnis JederPunkt(const Lauf& lauf) {
  return Schleife(
      lauf.hoechstens, lauf.vorbereiten,
      [&](long k) {
        const pid_t kind = ::fork();
        if (kind != 0) return kind;
        ::alarm(static_cast<unsigned>(lauf.kindSekunden));
        if (lauf.kindStart) lauf.kindStart();
        // Armed only after `kindStart`, so files changed while opening do not shift the numbering
        // of the save's own changes.
        zv_absturz_scharf(k, lauf.ordner.c_str());
        lauf.speichern();
        zv_absturz_scharf(0, nullptr);
        std::fflush(nullptr);
        ::_exit(0);
      },
      [&](int) { return lauf.pruefen(); });
}

Ergebnis JederPunkt(const ProgrammLauf& lauf) {
  return Schleife(
      lauf.hoechstens, lauf.vorbereiten,
      [&](long k) {
        // Everything the child needs is made before the fork: after it, the
        // child only execs.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
          const std::string s = *e;
          // Inherited entries are dropped, or the new environment would hold the same name twice
          // and a lookup could find the old value.
          if (s.rfind("LD_PRELOAD=", 0) == 0 || s.rfind("ZV_ABSTURZ_", 0) == 0) continue;
          env.push_back(s);
        }
        for (const auto& s : lauf.umgebung) env.push_back(s);
        env.push_back("LD_PRELOAD=" + Bibliothek());
        env.push_back("ZV_ABSTURZ_NACH=" + std::to_string(k));
        env.push_back("ZV_ABSTURZ_ORDNER=" + lauf.ordner);
        std::vector<char*> envp, argv;
        // Pointers are taken only once `env` is complete, because a later push_back could move the
        // strings and leave them dangling.
        for (auto& s : env) envp.push_back(s.data());
        envp.push_back(nullptr);
        std::vector<std::string> args = lauf.argv;
        for (auto& s : args) argv.push_back(s.data());
        argv.push_back(nullptr);
        const pid_t kind = ::fork();
        if (kind != 0) return kind;
        ::alarm(static_cast<unsigned>(lauf.kindSekunden));
        // The check sees 126 here, or 127 when the program cannot be started, as an ordinary exit
        // status, and the loop ends with that run.
        if (!lauf.arbeitsordner.empty() && ::chdir(lauf.arbeitsordner.c_str()) != 0) ::_exit(126);
        if (!lauf.ausgabe.empty()) {
          // Appending keeps the output of the runs for all k in one file instead of each run
          // overwriting the last.
          const int aus = ::open(lauf.ausgabe.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
          if (aus >= 0) {
            ::dup2(aus, 1);
            ::dup2(aus, 2);
          }
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
      },
      lauf.pruefen);
}

}  // namespace absturz
