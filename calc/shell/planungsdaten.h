// The planning values of the batch mode: an IN file of tab-separated lines
// (first field ignored, second the key, third the value) from which a
// single-occupancy plant is built and calculated without any dialog.
#pragma once

#include <string>
#include <vector>

class CZorvaneDoc;

namespace zv::shell {

struct Geraetedaten {
  int TypNr = 0;
  double SG = 0.0;  // sulphur content (appliance 2)
  double MassVL = 0, MassTL = 0, TWVL = 0, TWTL = 0, dPwVL = 0, dPwTL = 0, ddTv = 0;
};

// Fuel row of appliance 2 when its fuel is not defined (sulphur content
// 4.0 or more).
inline constexpr int kBrennstoffUndefiniert = -1;

struct CPlanungsDaten {
  std::string BRE_LAND;
  double ORT_HOEHE = 0, ORT_TUMG_MAX = 0, ORT_TUMG_MIN = 0, ORT_WIND = 0;
  int ORT_KUESTE = 0, CONT_TRAN = 0;
  Geraetedaten Brst1, Brst2;
  double dHges = 0, dHw = 0, s_IR = 0;
  double VERB_Laenge = 0;
  int VERB_Bogen = 0, VERB_Bogen45 = 0, VERB_Daemmung = 0;
  double DABGAS = 0;

  // Parses the IN text (Windows-1252 or UTF-8; the keys are ASCII). Lines
  // end in CR and/or LF; keys match exactly except DABGAS, which matches
  // without case. Numbers are written with "." whatever the desktop says
  // and read as the C library reads them ("1e3" is 1000); an empty value is
  // 0. A value of a number key that is not a number as a whole ("neun",
  // "0,0045", "2.5%"), that no double holds ("1e400", "1e-400"), or of a
  // count that is not a whole number from -2147483648 to 2147483647 ("3.5",
  // "5000000000", "1e300") goes into Zahlfehler with its key and value (the
  // key keeps the number the C library reads from its start, a count
  // clamped to an int, but the plant must not be built from it).
  void Lese(const std::string& text);

  // One German line per refused value, in the order of the file.
  std::vector<std::string> Zahlfehler;
  // The lines of Zahlfehler as one message (empty when all values are numbers).
  std::string ZahlfehlerText() const;

  // Fuel rows of the two appliances; appliance 2 gives
  // kBrennstoffUndefiniert for a sulphur content of 4.0 or more.
  int BrennstoffZeile1() const;
  int BrennstoffZeile2() const;
  // True when the plant's heat generator is appliance 1 (ties go to it).
  bool Erzeuger1Gewaehlt() const { return Brst1.MassVL >= Brst2.MassVL; }
};

// Builds the single-occupancy plant of the planning values into `doc` (which
// becomes the current document) and returns the collected error texts of
// every component whose range check failed; empty when the plant may be
// calculated.
std::string BaueStapelAnlage(CZorvaneDoc& doc, const CPlanungsDaten& daten);

}  // namespace zv::shell
