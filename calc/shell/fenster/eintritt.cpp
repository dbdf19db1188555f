// The entry of the windowed part: the whole program with the GUI libraries
// loaded. The automatic modes run as without them, with the report module
// for the print mode; without a start mode, and for the online service's
// start, the windows open.
#include <QApplication>
#include <iostream>

#include "calc/results/zvnprint/druck_nach_datei.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "calc/shell/befehlszeile.h"
#include "calc/shell/fenster_laden.h"
#include "calc/shell/fenster/app.h"
#include "calc/shell/fenster/skizze/druck.h"
#include "calc/shell/fenster/skizze2/stil2.h"
#include "calc/shell/start.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/ui/anzeige.h"
#include "platform/profile/settings.h"
#include "platform/system/paths.h"

extern "C" __attribute__((visibility("default"))) int Tarvelin13384_Fenster(int argc, char** argv) {
  // The program folder of the program that was started (a library keeps
  // folders of its own: the dynamically linked program's hand-over is told
  // again).
  zv::shell::UebernimmProgrammordner(argv[0]);
  // The report's sketches come from the sketch module, in every mode, and
  // in the style the windows draw: the print mode's paper shows the plant
  // as the window's print does.
  zv::skizze::RegistriereSkizzenDruck();
  zv::skizze::RegistriereZweitenStil();
  zv::shell::Umgebung u;
  u.ProgrammOrdner = zv::sys::programDir();
  u.LadeWebPortal = zv::exchange::LadeWebPortal;
  u.Drucke = [](const std::string& anlage, const std::string& datei, const std::string& format,
                std::string& meldung) {
    // The printed values use the desktop's decimal separator; files and
    // result lines keep "." (the separator is set for the report only).
    const DezimalTrennerSolange trenner(zv::profile::decimalSeparator());
    const DruckStatus st = DruckeAnlageNachDatei(anlage, datei, format);
    meldung = st.meldung;
    return st.status == 0;
  };
  u.DruckeAufDrucker = [](const std::string& anlage, const std::string& drucker, std::string& meldung) {
    const DezimalTrennerSolange trenner(zv::profile::decimalSeparator());
    const DruckStatus st = DruckeAnlageAufDrucker(anlage, drucker);
    meldung = st.meldung;
    return st.status == 0;
  };
  for (int i = 1; i < argc; ++i) u.Argumente.emplace_back(argv[i]);
  const auto p = zv::shell::LeseArgumente(argc, argv);
  // The desktop's print commands print the plant's report on a printer and
  // end like an automatic job; no window opens. The online service's start
  // is the one automatic mode with windows (while there is a display).
  const bool ohneFenster = (p.Automatik && !zv::shell::OnlineMitFenster(p)) || zv::shell::IstShellDruck(p);
  // Without a display Qt would end the process itself; the program says
  // why in its own words instead, before it has made anything for a start
  // that cannot happen (the user's copy of the database, his folders).
  if (!ohneFenster &&
      !kwxui::PruefeAnzeige("Tarvelin13384", zv::shell::kNichtVerfuegbar,
                            "Ohne Fenster laufen nur die Startaufträge (PRINT, BERECHNUNG, ULVARO, VEZIDEZ)."))
    return zv::shell::kNichtVerfuegbar;
  SetzeProgrammProfil(zv::shell::ProfilDatei());
  u.DatenbankOrdner = StandardDatenbankPfad();
  zv::shell::RichteOrdnerEin(p, u);
  CZvnPrint::AnwenderDatei() = zv::shell::AnwenderDatei(p);

  if (ohneFenster) {
    kwx::HeadlessMessages meldungen;
    meldungen.setEcho(&std::cerr);
    kwx::setMessages(&meldungen);
    const auto e = zv::shell::FuehreAus(p, u);
    for (const auto& h : e.Hinweise) std::cerr << h << '\n';
    if (e.Status != 0) std::cerr << "Tarvelin13384: " << e.Meldung << '\n';
    zv::shell::BeendeProgramm();
    kwx::setMessages(nullptr);
    return e.Status;
  }
  QApplication qapp(argc, argv);
  kwxui::AnzeigeGeoeffnet();
  QApplication::setApplicationName("Tarvelin13384");
  return zv::fenster::StarteFenster(p, u);
}
