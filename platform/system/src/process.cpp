#include "platform/system/process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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
