#include "projects/model/qeb_aufruf.h"

#include <cstdio>

#include "kwxlib/core/messages.h"
#include "kwxlib/dde/ddedata.h"
#include "platform/system/process.h"
#include "projects/model/prj_einstellungen.h"

namespace varnprj {

class CQEBDDE : public CDDEData {
 public:
  void OnData(std::string&, bool) override {}
};

CDDEData& DdeObjekt() {
  static CQEBDDE dde;
  return dde;
}

std::string LadeAnfrage(const std::string& projektNr, int jahr) {
  if (projektNr.find('"') != std::string::npos) return {};
  return "LOADPRJ=\"" + projektNr + "\" JAHR=\"" + std::to_string(jahr) + "\"";
}

namespace {

void MeldeStartfehler(int code) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "Modul \"%s\" kann nicht gestartet werden (Fehler %0X).\n Installieren Sie die komplette Software neu.",
                "QEB", static_cast<unsigned>(code));
  kwx::messages().messageBox(buf, "", kwx::Buttons::Ok, kwx::Icon::Warning);
}

}  // namespace

std::string QebProgramm() {
  std::string prgPfad = ProfilLeseString("QEB", "PrgPfad");
  std::string exec = ProfilLeseString("QEB", "Exec");
  while (prgPfad.size() > 1 && (prgPfad.back() == '/' || prgPfad.back() == '\\')) prgPfad.pop_back();
  // No installation writes the keys: without them QEB is the one installed
  // beside this program, found as every program of the suite finds its
  // siblings.
  if (exec.empty()) exec = "QEB";
  if (prgPfad.empty()) {
    const std::string gefunden = zv::sys::findSuiteProgram(exec, ProgrammPfad());
    return gefunden.empty() ? exec : gefunden;
  }
  return prgPfad + "/" + exec;
}

bool StarteQEB(const std::string& anfrage) {
  const std::string work = ProfilLeseString("QEB", "WorkPfad");
  std::vector<std::string> args{"AUTO"};
  if (!anfrage.empty()) args.push_back(anfrage);
  // The started program's working folder is WorkPfad; the message carries
  // the system's reason why it did not start (the program missing, not
  // executable, the folder missing ...).
  const zv::sys::RunResult r = zv::sys::runProgram(QebProgramm(), args, false, work);
  if (!r.started) {
    MeldeStartfehler(r.errorCode);
    return false;
  }
  return true;
}

QebErgebnis OeffneProjektInQEB(CDDEData& dde, const std::string& projektNr, int jahr) {
  const std::string anfrage = LadeAnfrage(projektNr, jahr);
  if (anfrage.empty()) {
    kwx::messages().messageBox("Die Projektnummer \"" + projektNr +
                                   "\" enthält ein Anführungszeichen und kann nicht an QEB übergeben werden.",
                               "", kwx::Buttons::Ok, kwx::Icon::Error);
    return QebErgebnis::UngueltigeNummer;
  }
  const DDEAntwort aktiviert = dde.Ausfuehren(kTopic, "AKTIVATE");
  if (aktiviert == DDEAntwort::KeineAntwort) {
    kwx::messages().messageBox("QEB antwortet nicht; es wartet vielleicht auf eine Antwort.\nDas Projekt \"" +
                                   projektNr + "\" wurde nicht übergeben. Versuchen Sie es danach noch einmal.",
                               "", kwx::Buttons::Ok, kwx::Icon::Information);
    return QebErgebnis::KeineAntwort;
  }
  if (aktiviert != DDEAntwort::Angenommen)
    return StarteQEB(anfrage) ? QebErgebnis::Gestartet : QebErgebnis::NichtGestartet;
  switch (dde.Ausfuehren(kTopic, anfrage)) {
    case DDEAntwort::Angenommen:
      return QebErgebnis::PerDde;
    case DDEAntwort::KeineAntwort:
      kwx::messages().messageBox("QEB wartet auf eine Antwort, etwa ob das geänderte Angebot gespeichert werden "
                                 "soll.\nBeantworten Sie die Frage in QEB; danach lädt QEB das Projekt \"" +
                                     projektNr + "\".",
                                 "", kwx::Buttons::Ok, kwx::Icon::Information);
      return QebErgebnis::KeineAntwort;
    default:
      // QEB's own reason when it gave one (it is busy taking over a plant).
      kwx::messages().messageBox(dde.Ablehnungsgrund().empty()
                                     ? "QEB hat das Projekt \"" + projektNr + "\" nicht geladen."
                                     : dde.Ablehnungsgrund(),
                                 "", kwx::Buttons::Ok, kwx::Icon::Warning);
      return QebErgebnis::Abgelehnt;
  }
}

}  // namespace varnprj
