#include "start/programmeintrag.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "kwxlib/core/messages.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "platform/text/cformat.h"

namespace zv::start {
namespace {

// Message 102 of the start centre.
void MeldeStartfehler(const std::string& titel, int fehler) {
  const std::string text = zv::text::format(
      "Modul \"%s\" kann nicht gestartet werden (Fehler %0X).\n Installieren Sie die komplette Software neu.",
      titel.c_str(), static_cast<unsigned>(fehler));
  kwx::messages().messageBox(text, "VarnSTART", kwx::Buttons::Ok, kwx::Icon::None);
}

// 0 when `pfad` is a program file this user may run, else the errno.
int PruefeProgramm(const std::string& pfad) {
  struct stat st {};
  if (::stat(pfad.c_str(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return EACCES;
  if (::access(pfad.c_str(), X_OK) != 0) return errno;
  return 0;
}

// Folder and file joined; a "\" or "/" at the end of the folder is not doubled.
std::string Verbinde(std::string ordner, const std::string& datei) {
  while (!ordner.empty() && (ordner.back() == '/' || ordner.back() == '\\')) ordner.pop_back();
  return ordner + "/" + datei;
}

}  // namespace

void CProgrammEintrag::Laden(const zv::profile::IniFile& profil, int n) {
  const std::string sektion = zv::text::format("Button_%d", n);
  Titel = profil.getString(sektion, "Titel");
  Name = profil.getString(sektion, "Name");
  Exec = profil.getString(sektion, "Exec");
  PrgPfad = profil.getString(sektion, "PrgPfad");
  WorkPfad = profil.getString(sektion, "WorkPfad");
}

bool CProgrammEintrag::FensterVorhanden(CFensterDienst& fenster) {
  if (Fenster && fenster.Existiert(*Fenster)) return true;
  Fenster = fenster.Suche(Name);
  return Fenster.has_value();
}

bool CProgrammEintrag::Starten(const std::string& argument, CFensterDienst& fenster) {
  if (PrgPfad.empty() && WorkPfad.empty()) {
    // The desktop opens it: a program is run, any other file is handed to
    // its program. The argument is not passed on.
    const bool mitOrdner = Exec.find('/') != std::string::npos;
    const std::string programm = mitOrdner ? (PruefeProgramm(Exec) == 0 ? Exec : "") : zv::sys::findSuiteProgram(Exec);
    if (!programm.empty()) {
      const auto r = zv::sys::runProgram(programm, {}, false);
      if (!r.started) {
        MeldeStartfehler(Titel, EIO);
        return false;
      }
      Pid = r.pid;
    } else if (Exec.empty() || !zv::sys::fileExists(Exec) || !zv::sys::openDocument(Exec)) {
      MeldeStartfehler(Titel, ENOENT);
      return false;
    }
    Laeuft = true;
    return true;
  }

  if (FensterVorhanden(fenster)) {
    Laeuft = true;
    fenster.NachVorn(*Fenster);
    return true;
  }

  // The program file; a relative folder counts from the start centre's
  // own working folder, not from the new process's.
  std::error_code ec;
  std::string programm = Verbinde(PrgPfad, Exec);
  programm = std::filesystem::absolute(programm, ec).string();
  int fehler = PruefeProgramm(programm);
  std::string ordner = WorkPfad;
  if (fehler == 0 && !ordner.empty() && !std::filesystem::is_directory(ordner, ec)) fehler = ENOENT;
  if (fehler != 0) {
    MeldeStartfehler(Titel, fehler);
    return false;
  }
  // The command line is the argument text as one argument: a project
  // number with blanks or quotes stays what it is, and no shell reads it.
  std::vector<std::string> args;
  if (!argument.empty()) args.push_back(argument);
  // The new process starts in the working folder; a start that fails says
  // the system's reason.
  const zv::sys::RunResult r = zv::sys::runProgram(programm, args, false, ordner);
  if (!r.started) {
    MeldeStartfehler(Titel, r.errorCode != 0 ? r.errorCode : EIO);
    return false;
  }
  Pid = r.pid;
  Laeuft = true;
  return true;
}

void CProgrammEintrag::BitteSchliessen(CFensterDienst& fenster) {
  if (Temporaer) return;
  if (FensterVorhanden(fenster)) fenster.Schliessen(*Fenster);
}

}  // namespace zv::start
