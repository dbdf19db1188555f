// Starting other programs and documents. Programs are always started with
// an argument list, never through a shell, so no argument can change what
// is run.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/paths.h"

namespace zv::sys {

struct RunResult {
  bool started = false;
  int pid = -1;
  int exitCode = -1;  // only when waited for; -1 when killed by a signal
  std::string error;  // German text when not started
  int errorCode = 0;  // the system's error number when not started
};

// Starts `program` (a path, or a name looked up on PATH) with `args`. With
// `wait` it waits for the program and reports its exit code; else the child
// is left running and reaped in the background. A non-empty `workDir` is
// the started program's working folder (this process keeps its own); a
// folder it cannot enter fails the start.
RunResult runProgram(const std::string& program, const std::vector<std::string>& args, bool wait,
                     const std::string& workDir = {});

// A program of the suite that another of its programs starts (QEB, the
// calculation program, the customer tool): `name` beside the running
// program, where the installation puts every program of the suite, else
// the first `name` on the search path (PATH). A name with a "/" is a path
// of its own. Only a regular file this user may run counts; empty when
// there is none. Every program finds its siblings this way.
std::string findSuiteProgram(std::string_view name, const std::string& programFolder = programDir());

// Opens a document or folder with the desktop's program for it (xdg-open).
bool openDocument(const std::string& path);

// What became of a document handed to the desktop's program for it.
struct ShowResult {
  bool shown = false;  // the opener runs on (the viewer shows it) or ended well
  int exitCode = -1;   // the opener's status when it ended within the wait
  std::string error;   // German text when not shown, the opener's own words after it
};

// Opens a document as openDocument does and watches the opener for at most
// `waitMs` milliseconds: an opener that ends with a failure in that time
// (no program for the kind of file, xdg-open missing) is reported, with
// what it wrote to its standard error; one that ends well, or still runs
// (a desktop without its own opener runs the viewer in the opener's place),
// counts as shown and is left running.
ShowResult showDocument(const std::string& path, int waitMs = 2000);

// The system beep. The GUI programs route it to their toolkit; by default a
// BEL goes to the terminal when standard error is one.
void beep();
void setBeepHandler(std::function<void()> handler);

}  // namespace zv::sys
