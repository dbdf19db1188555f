// The system's error numbers as German text, for the messages the programs
// show: "… kann nicht geschrieben werden: Auf dem Datenträger ist kein Platz
// mehr frei." The C library's own texts (strerror) are English on most
// systems whatever the desktop's language, and would stand as English words
// inside a German sentence.
#pragma once

#include <string>
#include <system_error>

namespace zv::sys {

// The German text of errno value `fehler`: the usual file, process and
// connection errors by name, any other as "Systemfehler <n>".
std::string fehlertext(int fehler);

// The same for an error code of the standard library's file functions
// (their system category is the errno value); an error of another
// category as "Systemfehler <n>".
std::string fehlertext(const std::error_code& ec);

}  // namespace zv::sys
