// Tarvelin13384 without a window: runs the automatic start modes of its
// command line and ends with status 0 when the job was done.
#include <iostream>

#include "calc/results/zvnprint/druck_nach_datei.h"
#include "calc/shell/befehlszeile.h"
#include "calc/shell/start.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/profile/settings.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

int main(int argc, char** argv) {
  kwx::HeadlessMessages meldungen;
  meldungen.setEcho(&std::cerr);
  kwx::setMessages(&meldungen);

  zv::shell::Umgebung u;
  u.ProgrammOrdner = zv::sys::programDir();
  u.DatenbankOrdner = StandardDatenbankPfad();
  u.Drucke = [](const std::string& anlage, const std::string& datei, const std::string& format,
                std::string& meldung) {
    // The printed values use the desktop's decimal separator; files and
    // result lines keep "." (the separator is set for the report only).
    const std::string vorher = DezimalTrenner;
    DezimalTrenner = zv::profile::decimalSeparator();
    const DruckStatus st = DruckeAnlageNachDatei(anlage, datei, format);
    DezimalTrenner = vorher;
    meldung = st.meldung;
    return st.status == 0;
  };
  for (int i = 1; i < argc; ++i) u.Argumente.emplace_back(argv[i]);
  SetzeProgrammProfil(zv::sys::findProgramFile("Tarvelin13384", "Tarvelin13384.INI"));

  const auto p = zv::shell::LeseBefehlszeile(zv::shell::BefehlszeileAusArgumenten(argc, argv));
  const auto e = zv::shell::FuehreAus(p, u);
  for (const auto& h : e.Hinweise) std::cerr << h << '\n';
  if (e.Status != 0) std::cerr << "Tarvelin13384: " << e.Meldung << '\n';
  kwx::setMessages(nullptr);
  return e.Status;
}
