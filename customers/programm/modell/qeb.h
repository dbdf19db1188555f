// Opening a customer or a project in the quotation program QEB.
//
// The tool serves its own topic "FROMKUNDE" on the service "KWX_SERV"
// (requests and executes get the library's defaults). Since a process
// never connects to itself, an execute on "FROMKUNDE" reaches QEB, which
// serves the same topic name. When an execute fails, QEB is started from
// the profile section "QEB" ("Pfad": its folder, "Programm": its file;
// without a folder the QEB installed beside the tool) with
// the arguments "AUTO" and the request; the program is started with an
// argument list, never through a shell.
#pragma once

#include <string>
#include <vector>

#include "customers/programm/modell/einstellungen.h"
#include "kwxlib/dde/ddedata.h"

namespace kunde {

inline constexpr const char* kThema = "FROMKUNDE";

// The tool's DDE handler: client and server side of its topic.
class CQEBDDE : public CDDEData {};

// Starts the process-wide DDE server and registers "FROMKUNDE"; and the
// reverse.
void DdeStarten(CQEBDDE& dde);
void DdeBeenden();

// "LOADKNR=\"%s\"" of the stored 10-character number.
std::string KundenBefehl(const std::string& kundenNrFeld);
// "LOADPRJ=\"%s\" JAHR=\"%s\"".
std::string ProjektBefehl(const std::string& projektNr, const std::string& jahr);

// The program file, arguments and working folder that start QEB with a
// request: the profile section "QEB", "Pfad" (its folder, also the working
// folder) and "Programm" (its file, default "QEB"). Without "Pfad" QEB is
// found as the suite's programs find each other: beside this program (its
// folder `programmOrdner`), else on the search path.
struct QebStart {
  std::string programm;
  std::vector<std::string> argumente;
  std::string ordner;  // working folder; empty: this program's
};
QebStart QebStartAus(const std::string& befehl, const std::string& programmOrdner = ProgrammOrdner());
// Starts QEB with the request; false when it could not be started.
bool StarteQeb(const std::string& befehl);
// The start of the projects page: a new QEB with the project, in the
// working folder "WorkPfad" of the section "QEB". The system's error number
// when it could not be started, else 0.
int StarteQebMitProjekt(const std::string& befehl);

// Whether a value may go into a request: a double quote would end the
// quoted value early and change what QEB is asked to do.
bool FuerAnfrageGeeignet(const std::string& wert);

enum class QebWeg { Dde, Gestartet, Fehlgeschlagen, KeineAntwort, Abgelehnt };
// "AKTIVATE", then the request on QEB's topic; when QEB cannot be reached,
// it is started with the request. A QEB that does not answer in time runs
// and is busy, mostly with a question to its user: no second QEB is
// started, and the user is told (KeineAntwort). A QEB that took
// "AKTIVATE" but refused the request runs too: the user is shown the
// reason QEB gave (Abgelehnt), and no second QEB is started. A number
// with a double quote is not sent.
QebWeg KundeInQebOeffnen(CDDEData& dde, const std::string& kundenNrFeld);

}  // namespace kunde
