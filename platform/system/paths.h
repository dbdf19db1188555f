// Program and data folders, private temporary files.
//
// What a program writes for its user (profiles, the user's copies of forms
// and tables) lives in the user's folders: $XDG_CONFIG_HOME/<program>/ and
// $XDG_DATA_HOME/zorvane/. An installation in one folder that its users
// share says so by shipping the program's profile beside the program: that
// profile, and what the program keeps beside it, is then read and written
// in the program folder. A program never makes a new file beside itself, so
// running it from its build folder leaves that folder as it was.
#pragma once

#include <string>
#include <string_view>

namespace zv::sys {

// Folder of the running executable (no trailing "/"), or the one a
// program handed over to names (setProgramDir).
std::string programDir();
// A program that another one hands its process to (the calculation
// program's dynamically linked twin in the suite's library folder) goes on
// in the folder of the one it came from: its profile, siblings and data are
// found there. Called first thing in main.
void setProgramDir(std::string folder);

// $XDG_CONFIG_HOME, else $HOME/.config.
std::string configHome();

// Makes the folder `path` and any missing folders above it, each with mode
// 0700 (less umask); true when it is a folder afterwards.
bool makeFolders(const std::string& path);

// $XDG_CONFIG_HOME/<program>, created with mode 0700 when missing.
std::string programConfigDir(std::string_view program);

// Where a program file is read from: the program folder when the file is
// there (the installation ships it), else the per-user folder (the path is
// returned even when the file does not exist yet).
std::string findProgramFile(std::string_view program, std::string_view name,
                            const std::string& programFolder = programDir());

// Where a program file is written to: the one in the program folder when
// the installation ships it there and it may be written, else the per-user
// folder. A file the program folder does not hold is never made there.
std::string writableProgramFile(std::string_view program, std::string_view name,
                                const std::string& programFolder = programDir());

// Whether the installation keeps what its users write in its own folder:
// the program's profile `profile` (a path) lies in the program folder, where
// only an installation puts it. The programs then read and write their forms
// and tables where the installation keeps them; otherwise every user works
// in copies of his own.
bool sharedInstallation(const std::string& profile, const std::string& programFolder = programDir());

// The folder where a program leaves files for an outside program it starts
// and finds what that program leaves: the folder of the program's profile
// `profile` (the user's folder of the program, or the program folder of a
// shared installation) when it may be written, else the user's folder of
// the program ($XDG_CONFIG_HOME/<program>). The outside program is started
// with this folder as its working folder, so it finds the files by their
// plain names.
std::string exchangeFolder(std::string_view program, const std::string& profile);

// Files that all programs of the suite share for one user ("Anwender.dat",
// "VarnHANDEL.ini"): the user's own copy in $XDG_CONFIG_HOME/zorvane/ when
// there is one, else the one beside the programs (an installation in one
// folder), else the user's copy (the path is returned even when the file
// does not exist yet).
std::string findSuiteFile(std::string_view name, const std::string& programFolder = programDir());

// Where such a file is written: the one beside the programs when it is
// there, writable and no user's copy exists; else the user's copy. A new
// file is never made beside the programs, so every program of the suite
// reads what one of them wrote.
std::string writableSuiteFile(std::string_view name, const std::string& programFolder = programDir());

// $XDG_DATA_HOME/zorvane (else $HOME/.local/share/zorvane): the user's own
// data of the suite. Not created here.
std::string suiteDataHome();

// $XDG_STATE_HOME/zorvane (else $HOME/.local/state/zorvane), created with
// mode 0700: what the programs keep across sessions and reboots but is no
// document of the user (the recovery file of an interrupted calculation).
// Empty when it cannot be made.
std::string suiteStateDir();

// A folder of this user's session that only the user can enter (mode
// 0700), named `name` (letters, digits, "_", "-", "."): $XDG_RUNTIME_DIR/<name>
// when XDG_RUNTIME_DIR is set. Without it the folder is made in /tmp under
// an unpredictable name (mkdtemp) and found again through a link
// "<cache>/zorvane/<name>@<host>" in the user's cache folder
// ($XDG_CACHE_HOME, else $HOME/.cache), which must itself belong to the user
// and be closed to others; so no other user can take the folder's name
// first. A folder that belongs to someone else, is open to others or is a
// link is refused (under $XDG_RUNTIME_DIR) or replaced (in /tmp). Empty
// when no private folder can be had.
std::string privateSessionDir(std::string_view name);

// The folder for temporary files that only this user can enter:
// privateSessionDir("zorvane").
std::string privateTempDir();

struct TempFile {
  std::string path;
  int fd = -1;  // open for reading and writing; the caller closes it
};

// Creates a new file of mode 0600 in privateTempDir() (mkstemp); `prefix`
// and `suffix` may hold letters, digits, "_", "-" and "." only (no "/", so
// the file stays in that folder). Returns fd -1 on failure.
TempFile makeTempFile(std::string_view prefix, std::string_view suffix = {});

}  // namespace zv::sys
