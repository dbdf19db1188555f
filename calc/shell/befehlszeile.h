// The command line of the calculation program: an optional leading word
// "AUTO" (automatic mode, the rest is ignored) or a tag text in double
// quotes with the start elements ZORVANE, PRINT, BERECHNUNG, ULVARO,
// VORUZIR and VEZIDEZ. VEZIDEZ takes, beside IN, OUT and DEBUG of its
// callers, the plant file ANLAGE, so that a batch run from the command line
// leaves a plant the print job (PRINT) can print. The parser only records what was asked; the start
// routine checks the paths and runs the job.
#pragma once

#include <string>

namespace zv::shell {

struct StartParameter {
  bool Automatik = false;  // "AUTO" or any start element
  bool Drucken = false;    // PRINT
  std::string Projekt;     // PRINT "PROJEKT", or VORUZIR "PROJEKTID"
  std::string Datei;       // PRINT or BERECHNUNG "DATEI"
  std::string Format;      // PRINT "FORMAT"
  bool Berechnung = false;  // BERECHNUNG
  std::string EinDatei, AusDatei;  // VEZIDEZ "IN", "OUT"
  std::string AnlageDatei;  // VEZIDEZ "ANLAGE": where the calculated plant is stored (empty: nowhere)
  std::string DatenPfad;   // ULVARO "DATENPFAD", always ending in a separator
  int AnlagenId = 0, BerechnungId = 0;  // ULVARO
  bool Ulvaro = false;
  bool VoruZir = false;
  int Vezidez = 0;         // 1 when VEZIDEZ was given
  int Debug = 0;           // VEZIDEZ "DEBUG"
  bool FensterVersteckt = false;  // PRINT, VEZIDEZ without DEBUG

  // The switch "/CDSTART" (or "-CDSTART", any case): the program runs from
  // its own folder, which then holds the tables and the user's address.
  bool CDStart = false;
  // What the desktop asks of a file named on the command line, when no
  // start element was given: open it, print it on the default printer
  // ("/p file") or on a named one ("/pt file printer [driver [port]]").
  enum class Shell { Keiner, Oeffnen, Drucken, DruckenAuf };
  Shell ShellBefehl = Shell::Keiner;
  std::string ShellDatei;
  std::string ShellDrucker;  // "/pt" only
};

// Reads the text after the program name. When it begins with "AUTO" the
// automatic mode is set and the text discarded; otherwise its first
// character (the opening quote) is dropped and the tags are read until the
// first closing tag. Later elements overwrite earlier values.
StartParameter LeseBefehlszeile(const std::string& text);

// Reads the program's arguments one by one as the desktop's file commands:
// the switch CDSTART is taken out wherever it stands; the first other
// parameter that is no switch names a file to open, "/p" and "/pt" make it
// a print. The file commands count only when no start element was given
// (a tag text in quotes is no file name).
void LeseShellParameter(int argc, const char* const* argv, StartParameter& p);

// Both readings of the program's arguments: the tag text, then the file
// commands and CDSTART.
StartParameter LeseArgumente(int argc, const char* const* argv);

// The command-line text from the program's arguments: joined by blanks, as
// the framework hands it over.
std::string BefehlszeileAusArgumenten(int argc, const char* const* argv);

}  // namespace zv::shell
