// The command line of Fennivar: the mode words and the three path switches.
//
//   AUTO         run by itself when the window opens; success closes it
//   HERST        merge the manufacturers only
//   BUILDINDEX   rebuild the heat-generator table's index only (with AUTO)
//   >S folder    the delivered tables (folder/WAERMEDB, folder/herstell)
//   >T folder    the installed tables of the calculation program
//   >I file      the settings file in which "Datenbank"/"WDBNeu" is set to 1
//
// The words are found anywhere in the line without regard to case. A path
// value runs to the end of the line, or, when it begins with a double quote,
// to its closing quote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zv::fennivar {

struct Auftrag {
  // Table paths without extension; relative ones from the current directory.
  std::string quelleWdb = "WNeu";
  std::string zielWdb = "WAERMEDB";
  std::string quelleHerst;
  std::string zielHerst;
  std::string iniDatei;  // empty: no settings file to mark

  bool automatik = false;      // "AUTO"
  bool quelleGegeben = false;  // ">S"
  bool nurHersteller = false;  // "HERST"
  bool nurIndex = false;       // "BUILDINDEX", and only together with "AUTO"
  // The delivery was chosen in the folder dialog (a start from the menu
  // entry, without a command line), not named by a setup.
  bool lieferungGewaehlt = false;
};

// Reads a command line. Mode words inside a path value do not count: a
// folder named "/daten/AUTOupdate" does not switch the automatic mode on.
// Path values keep the case they were given in.
Auftrag LeseBefehlszeile(std::string_view zeile);

// The program's arguments joined into one command line. An argument that is
// a path switch with its value ("'>S/media/Neue Daten'", as a shell hands
// it over without the quotes) keeps its value to itself: the value is put
// in double quotes, so blanks in it and the arguments after it stay apart.
// A switch given alone (">S" "/media/Neue Daten") takes the next argument.
std::string BefehlszeileAusArgumenten(const std::vector<std::string>& argumente);

}  // namespace zv::fennivar
