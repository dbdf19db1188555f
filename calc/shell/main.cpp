// Tarvelin13384: the calculation program. The automatic modes without a
// report (batch, plant-file calculation, online-service import) run here
// without any GUI library; the windows and the print mode are in the
// windowed part, which is loaded only for them (fenster_laden.h). Built
// with ZV_STATISCH, this is the statically linked program, which hands
// those modes and the web portal (an outside library) to the dynamically
// linked one beside it.
#include <sys/prctl.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "calc/shell/befehlszeile.h"
#include "calc/shell/fenster_laden.h"
#include "calc/shell/start.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/system/paths.h"

int main(int argc, char** argv) {
#ifdef ZV_VOLL
  // Handed over by the static program: the process keeps the program's
  // name (ps, top, killall; the reports' program name) and its folder.
  ::prctl(PR_SET_NAME, "Tarvelin13384");
  zv::shell::UebernimmProgrammordner(argv[0]);
#endif
  const auto p = zv::shell::LeseArgumente(argc, argv);
#ifdef ZV_STATISCH
  if (zv::shell::BrauchtVollesProgramm(p)) {
    std::string meldung;
    zv::shell::UebergibAnVollesProgramm(zv::sys::programDir(), argv, meldung);
    std::cerr << "Tarvelin13384: " << meldung << '\n';
    return zv::shell::kNichtVerfuegbar;
  }
#else
  if (zv::shell::BrauchtFenster(p)) {
    std::string meldung;
    const int status = zv::shell::StarteFensterteil(zv::sys::programDir(), argc, argv, meldung);
    if (status >= 0) return status;
    std::cerr << "Tarvelin13384: " << meldung << '\n';
    return zv::shell::kNichtVerfuegbar;
  }
#endif

  kwx::HeadlessMessages meldungen;
  meldungen.setEcho(&std::cerr);
  kwx::setMessages(&meldungen);
  zv::shell::Umgebung u;
  u.ProgrammOrdner = zv::sys::programDir();
#ifndef ZV_STATISCH
  u.LadeWebPortal = zv::exchange::LadeWebPortal;
#endif
  for (int i = 1; i < argc; ++i) u.Argumente.emplace_back(argv[i]);
  SetzeProgrammProfil(zv::shell::ProfilDatei());
  u.DatenbankOrdner = StandardDatenbankPfad();
  zv::shell::RichteOrdnerEin(p, u);

  const auto e = zv::shell::FuehreAus(p, u);
  for (const auto& h : e.Hinweise) std::cerr << h << '\n';
  if (e.Status != 0) std::cerr << "Tarvelin13384: " << e.Meldung << '\n';
  zv::shell::BeendeProgramm();
  kwx::setMessages(nullptr);
  // The job's files are written and closed; what is left are the
  // process-wide tables and texts, which the system takes back with the
  // process. Their destructors would only touch every page once more.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(e.Status);
}
