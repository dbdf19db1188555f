// The entry of Fennivar's windowed part: the dialog, run modally; the
// program ends when it closes. Started without a command line (from its
// menu entry) it first asks for the folder of the delivery.
#include <QApplication>
#include <iostream>

#include "dbtools/fennivar/befehlszeile.h"
#include "dbtools/fennivar/fenster/dlg_waermedb_einspielen.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/ui/anzeige.h"
#include "kwxlib/ui/auswahldialoge.h"
#include "kwxlib/ui/texte.h"
#include "kwxlib/ui/uebersetzung.h"

extern "C" __attribute__((visibility("default"))) int Fennivar_Fenster(int argc, char** argv) {
  if (!kwxui::PruefeAnzeige("Fennivar", 3, "Ohne Fenster läuft nur die automatische Installation (AUTO)."))
    return 3;
  const std::vector<std::string> argumente(argv + 1, argv + argc);
  const auto auftrag = zv::fennivar::LeseBefehlszeile(zv::fennivar::BefehlszeileAusArgumenten(argumente));
  QApplication app(argc, argv);
  kwxui::AnzeigeGeoeffnet();
  QApplication::setApplicationName("Fennivar");
  kwxui::LadeQtUebersetzungen();
  kwxui::RegistriereTexte();
  kwxui::RegistriereQtMeldungen();
  UebernimmDezimalTrenner();
  // From the menu entry (no command line) the user chooses the delivery.
  const int status =
      argumente.empty() ? zv::fennivar::LaufMitLieferungsWahl() : zv::fennivar::LaufMitDialog(auftrag);
  kwx::setMessages(nullptr);
  return status;
}
