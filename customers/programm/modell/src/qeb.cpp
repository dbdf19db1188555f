#include "customers/programm/modell/qeb.h"

#include "customers/programm/modell/einstellungen.h"
#include "customers/programm/modell/kunde.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/dde/ddesrv.h"
#include "platform/system/process.h"

namespace kunde {

void DdeStarten(CQEBDDE& dde) {
  DDEServerStarten();
  DDETopicAnmelden(kThema, &dde, &dde, &dde);
}

void DdeBeenden() {
  if (DDEServer()) DDEServerBeenden();
}

std::string KundenBefehl(const std::string& kundenNrFeld) { return "LOADKNR=\"" + kundenNrFeld + "\""; }

std::string ProjektBefehl(const std::string& projektNr, const std::string& jahr) {
  return "LOADPRJ=\"" + projektNr + "\" JAHR=\"" + jahr + "\"";
}

QebStart QebStartAus(const std::string& befehl, const std::string& programmOrdner) {
  const std::string programm = ProfilText("QEB", "Programm", "QEB");
  std::string pfad = ProfilText("QEB", "Pfad", "");
  while (!pfad.empty() && (pfad.back() == '/' || pfad.back() == '\\')) pfad.pop_back();
  if (!pfad.empty()) return {pfad + "/" + programm, {"AUTO", befehl}, pfad};
  // Without a folder QEB is the one installed beside this program (else
  // the one on the search path), as every program of the suite finds its
  // siblings.
  const std::string gefunden = zv::sys::findSuiteProgram(programm, programmOrdner);
  return {gefunden.empty() ? programm : gefunden, {"AUTO", befehl}, pfad};
}

bool StarteQeb(const std::string& befehl) {
  const QebStart s = QebStartAus(befehl);
  return zv::sys::runProgram(s.programm, s.argumente, false, s.ordner).started;
}

int StarteQebMitProjekt(const std::string& befehl) {
  QebStart s = QebStartAus(befehl);
  s.ordner = ProfilText("QEB", "WorkPfad", "");
  const zv::sys::RunResult r = zv::sys::runProgram(s.programm, s.argumente, false, s.ordner);
  return r.started ? 0 : r.errorCode;
}

bool FuerAnfrageGeeignet(const std::string& wert) { return wert.find('"') == std::string::npos; }

QebWeg KundeInQebOeffnen(CDDEData& dde, const std::string& kundenNrFeld) {
  if (!FuerAnfrageGeeignet(kundenNrFeld)) return QebWeg::Fehlgeschlagen;
  const std::string befehl = KundenBefehl(kundenNrFeld);
  DDEAntwort antwort = dde.Ausfuehren(kThema, "AKTIVATE");
  const bool aktiviert = antwort == DDEAntwort::Angenommen;
  if (aktiviert) antwort = dde.Ausfuehren(kThema, befehl);
  if (antwort == DDEAntwort::Angenommen) return QebWeg::Dde;
  if (antwort == DDEAntwort::KeineAntwort) {
    const std::string nr = Trim(kundenNrFeld);
    kwx::messages().messageBox(
        aktiviert ? "QEB wartet auf eine Antwort, etwa ob das geänderte Angebot gespeichert werden soll.\n"
                    "Beantworten Sie die Frage in QEB; danach übernimmt QEB den Kunden \"" + nr + "\"."
                  : "QEB antwortet nicht; es wartet vielleicht auf eine Antwort.\nDer Kunde \"" + nr +
                        "\" wurde nicht übergeben. Versuchen Sie es danach noch einmal.",
        "VarnKunde", kwx::Buttons::Ok, kwx::Icon::Information);
    return QebWeg::KeineAntwort;
  }
  if (aktiviert) {
    // QEB runs and refused the customer (busy taking over a plant, say): a
    // second QEB on the same tables would not help, so none is started.
    const std::string nr = Trim(kundenNrFeld);
    const std::string& grund = dde.Ablehnungsgrund();
    kwx::messages().messageBox(grund.empty() ? "QEB hat den Kunden \"" + nr + "\" nicht übernommen." : grund,
                               "VarnKunde", kwx::Buttons::Ok, kwx::Icon::Warning);
    return QebWeg::Abgelehnt;
  }
  return StarteQeb(befehl) ? QebWeg::Gestartet : QebWeg::Fehlgeschlagen;
}

}  // namespace kunde
