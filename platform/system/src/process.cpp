#include "platform/system/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/system/fehlertext.h"
#include "platform/system/files.h"

extern char** environ;

namespace zv::sys {
namespace {

std::function<void()>& beepHandler() {
  static std::function<void()> handler;
  return handler;
}

// A child that is not waited for is reaped by a small thread of its own,
// so it never lingers as a zombie and no process-wide signal setting changes.
void reapInBackground(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

bool runnable(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string findSuiteProgram(std::string_view name, const std::string& programFolder) {
  if (name.empty()) return {};
  if (name.find('/') != std::string_view::npos) return runnable(std::string(name)) ? std::string(name) : std::string();
  if (!programFolder.empty()) {
    const std::string beside = joinPath(programFolder, name);
    if (runnable(beside)) return beside;
  }
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // An empty entry would be the current folder: never a program of the
    // suite.
    if (dir.empty() || dir.front() != '/') continue;
    const std::string p = joinPath(dir, name);
    if (runnable(p)) return p;
  }
  return {};
}

RunResult runProgram(const std::string& program, const std::vector<std::string>& args, bool wait,
                     const std::string& workDir) {
  RunResult result;
  std::vector<std::string> argvStore;
  argvStore.reserve(args.size() + 1);
  argvStore.push_back(program);
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  // The child changes its folder before the program runs; a folder it
  // cannot enter comes back as the start's error.
  if (!workDir.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    result.error = "Das Programm \"" + program + "\" kann nicht gestartet werden: " + zv::sys::fehlertext(rc);
    result.errorCode = rc;
    return result;
  }
  result.started = true;
  result.pid = pid;
  if (wait) {
    int status = 0;
    pid_t r;
    do {
      r = ::waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  } else {
    reapInBackground(pid);
  }
  return result;
}

bool openDocument(const std::string& path) {
  return runProgram("xdg-open", {path}, false).started;
}

ShowResult showDocument(const std::string& path, int waitMs) {
  ShowResult result;
  int rohr[2];
  if (::pipe2(rohr, O_CLOEXEC) != 0) {
    result.shown = openDocument(path);
    if (!result.shown) result.error = "Das Programm \"xdg-open\" kann nicht gestartet werden.";
    return result;
  }
  // The opener's standard error comes here; its output goes where ours goes.
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, rohr[1], STDERR_FILENO);
  std::string programm = "xdg-open", datei = path;
  char* argv[] = {programm.data(), datei.data(), nullptr};
  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, programm.c_str(), &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(rohr[1]);
  if (rc != 0) {
    ::close(rohr[0]);
    result.error = "Das Programm \"xdg-open\", das Dateien mit dem Programm des Desktops öffnet, kann nicht "
                   "gestartet werden: " + std::string(std::strerror(rc)) + ".";
    return result;
  }
  std::string fehlertext;
  const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  int status = 0;
  bool beendet = false;
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      beendet = true;
      break;
    }
    if (r < 0 && errno != EINTR) break;
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(ende - std::chrono::steady_clock::now());
    if (rest.count() <= 0) break;
    // Read what it says meanwhile, so that a talkative opener never blocks
    // on a full pipe; wake at least every 20 ms to look at its status.
    pollfd p{rohr[0], POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(std::min<long long>(rest.count(), 20))) > 0) {
      char puffer[512];
      const ssize_t n = ::read(rohr[0], puffer, sizeof puffer);
      if (n > 0 && fehlertext.size() < 4096) fehlertext.append(puffer, static_cast<std::size_t>(n));
    }
  }
  if (!beendet) {
    // Still running: the viewer shows the document in the opener's place.
    // What it says from now on goes on to our standard error (a closed pipe
    // would end it at its first warning), and it is reaped when it ends.
    const int lesen = rohr[0];
    std::thread([lesen, pid, fehlertext] {
      if (!fehlertext.empty()) [[maybe_unused]] const auto w = ::write(STDERR_FILENO, fehlertext.data(), fehlertext.size());
      char puffer[512];
      for (;;) {
        const ssize_t n = ::read(lesen, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        [[maybe_unused]] const auto w = ::write(STDERR_FILENO, puffer, static_cast<std::size_t>(n));
      }
      ::close(lesen);
      int st = 0;
      while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    result.shown = true;
    return result;
  }
  for (;;) {
    char puffer[512];
    const ssize_t n = ::read(rohr[0], puffer, sizeof puffer);
    if (n <= 0 || fehlertext.size() >= 4096) break;
    fehlertext.append(puffer, static_cast<std::size_t>(n));
  }
  ::close(rohr[0]);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.shown = result.exitCode == 0;
  if (result.shown) return result;
  // xdg-open's statuses: 2 a file it cannot find, 3 a tool it needs is
  // missing (no program for the kind of file), 4 the program failed.
  switch (result.exitCode) {
    case 2: result.error = "Die Datei wurde nicht gefunden."; break;
    case 3: result.error = "Auf diesem Rechner ist kein Programm eingerichtet, das diese Art von Datei anzeigt."; break;
    case 4: result.error = "Das Programm des Desktops für diese Art von Datei ist fehlgeschlagen."; break;
    default: result.error = "Das Programm des Desktops hat die Datei nicht geöffnet."; break;
  }
  while (!fehlertext.empty() && (fehlertext.back() == '\n' || fehlertext.back() == ' ')) fehlertext.pop_back();
  if (!fehlertext.empty()) {
    // Its last line says why; the lines before it name what it tried.
    const auto nl = fehlertext.rfind('\n');
    result.error += "\n(" + fehlertext.substr(nl == std::string::npos ? 0 : nl + 1) + ")";
  }
  return result;
}

void beep() {
  if (beepHandler()) {
    beepHandler()();
  } else if (::isatty(STDERR_FILENO)) {
    const char bel = '\a';
    [[maybe_unused]] const auto n = ::write(STDERR_FILENO, &bel, 1);
  }
}

void setBeepHandler(std::function<void()> handler) { beepHandler() = std::move(handler); }

}  // namespace zv::sys
