#include "platform/system/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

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

}  // namespace

RunResult runProgram(const std::string& program, const std::vector<std::string>& args, bool wait) {
  RunResult result;
  std::vector<std::string> argvStore;
  argvStore.reserve(args.size() + 1);
  argvStore.push_back(program);
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    result.error = "Das Programm \"" + program + "\" kann nicht gestartet werden: " + std::strerror(rc);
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
