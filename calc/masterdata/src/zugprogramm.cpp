/*
 * Starts an external calculation program and exchanges data with it through a file in an exchange
 * folder. A full run writes Austausch to the file, builds the parameter string, starts the program
 * in that folder and reads the file back into Austausch. Zustand tells the steps how the start
 * went: 1 for started, 2 for failed.
 */
#include "calc/masterdata/zugprogramm.h"

#include <QApplication>
#include <QCursor>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "platform/text/cformat.h"

namespace zv::masterdata {

std::string Auftragskennung(const std::tm& z) {
  // Eight digits for a valid time. tm_yday counts from 0, so 5 March 2024, 14:07 gives 4, 064, 14
  // and 07, joined to 40641407.
  return zv::text::format("%d%03d%02d%02d", (z.tm_year + 1900) % 10, z.tm_yday, z.tm_hour, z.tm_min);
}

std::string Zugaustauschordner() { return zv::sys::exchangeFolder("Tarvelin13384", ProgrammProfil()); }

CDlgTovik::CDlgTovik() : Ordner(Zugaustauschordner()), Programmordner(GetProgrammPfad()) {}

std::string CDlgTovik::Programm() const {
  const std::string p = ProfilLeseString("Zugberechnung", "Programm", "");
  return p.empty() ? zv::sys::joinPath(Programmordner, "movtan5.exe") : p;
}

std::string CDlgTovik::Austauschdatei() const { return zv::sys::joinPath(Ordner, "zorvane.qlt"); }

// An existing Parameter keeps its option digits and identifier, and only the third digit changes:
// with art 1, 12040641407 becomes 12140641407. OptionA and OptionB stand in where a digit is
// missing; the time is used only while Parameter is empty.
void CDlgTovik::BildeParameter(int art) {
  int a = OptionA, b = OptionB;
  Art = art;
  std::string kennung;
  if (!Parameter.empty()) {
    // "%01d%01d%01d%s": two option digits, the old kind, the identifier
    // (at most eight characters).
    auto ziffer = [&](std::size_t i, int& wert) {
      if (i < Parameter.size() && std::isdigit(static_cast<unsigned char>(Parameter[i]))) wert = Parameter[i] - '0';
    };
    ziffer(0, a);
    ziffer(1, b);
    if (Parameter.size() > 3) kennung = Parameter.substr(3, 8);
  } else {
    std::tm z = Zeit;
    if (!ZeitGesetzt) {
      const std::time_t jetzt = std::time(nullptr);
      localtime_r(&jetzt, &z);
    }
    kennung = Auftragskennung(z);
  }
  Parameter = zv::text::format("%01d%01d%01d%s", a, b, art, kennung.c_str());
}

void CDlgTovik::StarteZugberechnung() {
  const std::string programm = Programm();
  if (::access(programm.c_str(), X_OK) != 0) {
    kwx::messages().error("Das Zugberechnungsprogramm ist nicht eingerichtet:\n" + programm +
                          "\nist nicht vorhanden oder nicht ausführbar (Einstellung \"Zugberechnung\", \"Programm\").");
    Zustand = 2;
    return;
  }
  const bool mitCursor = QApplication::instance() != nullptr;
  if (mitCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
  const zv::sys::RunResult r = zv::sys::runProgram(programm, {"Zorvane", Parameter}, true, Ordner);
  if (mitCursor) QApplication::restoreOverrideCursor();
  if (!r.started) {
    kwx::messages().error("Fehler beim ausführen von ;\n" + programm + " Zorvane " + Parameter + "\n" + r.error);
    Zustand = 2;
    return;
  }
  Zustand = 1;
}

void CDlgTovik::SchreibeAustauschdatei() {
  const std::string pfad = Austauschdatei();
  // The inner block closes the file before the program starts. If Austausch is empty, a file
  // already there is left as it is.
  if (!Austausch.empty()) {
    std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
    if (f) f << Austausch;  // a file that cannot be written is left out
  }
  BildeParameter(1);
  StarteZugberechnung();
  // A failed start leaves Austausch unchanged, while a missing file after the run empties it.
  if (Zustand != 1) return;
  std::ifstream f(pfad, std::ios::binary);
  if (!f) {
    Austausch.clear();
    return;
  }
  std::stringstream s;
  s << f.rdbuf();
  Austausch = s.str();
  if (const auto null = Austausch.find('\0'); null != std::string::npos) Austausch.resize(null);
  f.close();
  // Removed so that a later run does not take this result for its own.
  std::filesystem::remove(pfad);
}

}  // namespace zv::masterdata
