// Opening a project in the quotation program: "AKTIVATE" and then the load
// request are executed on QEB's topic "FROMVARNPROJEKT" over the message
// service; when QEB cannot be reached it is started with "AUTO" and the
// request on its command line, from the profile keys [QEB] "PrgPfad",
// "Exec" and "WorkPfad", else the QEB installed beside the program.
#pragma once

#include <string>

class CDDEData;

namespace varnprj {

inline constexpr const char* kTopic = "FROMVARNPROJEKT";

// The project tool's data handler: it answers pokes and requests on its
// own topic with nothing, executes with the library's default, and is the
// client through which the result dialog talks to QEB.
class CQEBDDE;
CDDEData& DdeObjekt();

// "LOADPRJ=\"<number>\" JAHR=\"<year>\"". Empty when the number holds a
// double quote, which would end its value early and change the request.
std::string LadeAnfrage(const std::string& projektNr, int jahr);

enum class QebErgebnis { PerDde, Gestartet, NichtGestartet, Abgelehnt, KeineAntwort, UngueltigeNummer };

// The program file of QEB: PrgPfad + "/" + Exec; without PrgPfad, Exec
// (default "QEB") as the suite's programs find each other: beside this
// program, else on the search path.
std::string QebProgramm();

// Starts QEB (QebProgramm) with the arguments "AUTO" and the request
// (joined by a blank they are the command line QEB reads), in the folder
// WorkPfad. Nothing waits for it. When it cannot be started the user is
// told "Modul "QEB" kann nicht gestartet werden (Fehler …)".
bool StarteQEB(const std::string& anfrage);

// The whole hand-over for one project, as the button "&Bearbeiten" runs it.
// When QEB took "AKTIVATE" but refused the load request, no second QEB is
// started; the user is told that QEB did not load the project, in QEB's
// words when it said why. A QEB that
// does not answer in time is running and busy, mostly with a question to
// its user (whether its changed quotation is to be saved): that is no
// refusal, no second QEB is started, and the user is told to answer it.
QebErgebnis OeffneProjektInQEB(CDDEData& dde, const std::string& projektNr, int jahr);

}  // namespace varnprj
