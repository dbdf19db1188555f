// Where the suite's shipped data is found: the default database, the report
// forms and the examples.
//
// A program looks beside itself first, so a program folder that carries its
// data (a build, or an installation in one folder) needs nothing else; then
// in the prefix it is installed into (<prefix>/bin/program finds
// <prefix>/share/zorvane), then under $XDG_DATA_HOME/zorvane and each
// $XDG_DATA_DIRS entry's zorvane folder (freedesktop.org base directories).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zv::sys {

// The folders searched, in order (they need not exist).
std::vector<std::string> dataDirs();

// The first existing file or folder `name` in dataDirs(); empty when none
// holds it.
std::string findDataPath(std::string_view name);

// A folder of shipped data that the user works in and writes to, such as
// the database: the user's own copy in $XDG_DATA_HOME/zorvane/<name>, made
// from the shipped folder (findDataPath) on first use; files the copy
// already holds are kept, so the user's changes survive, and tables shipped
// later join it. In a shared installation (sharedInstallation) the shipped
// folder itself when it may be written. Empty when the data is nowhere or
// the copy fails. The last complete look is recorded beside the copy
// (".<name>.abgleich", with the identity and times of change of every
// folder of both); a start whose folders all still stand as recorded lists
// none of them.
std::string userDataFolder(std::string_view name, bool shared = false);

// A file that the suite ships and the user may change, such as a report
// form whose margins the user sets: the user's own copy in
// $XDG_CONFIG_HOME/<program>/, else `folder`/`name` (the program folder),
// else the shipped one (findDataPath). In a shared installation
// `folder`/`name` comes first. Empty when none exists.
std::string findEditableFile(const std::string& folder, std::string_view program, std::string_view name,
                             bool shared = false);

// Where such a file is changed: the user's copy, made from the file
// findEditableFile finds once (so that it finds the changed copy from then
// on); in a shared installation the file found when it may be written.
// Empty when the file is nowhere or the copy fails.
std::string editableFileForWriting(const std::string& folder, std::string_view program, std::string_view name,
                                   bool shared = false);

}  // namespace zv::sys
