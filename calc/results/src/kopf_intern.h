// Helpers shared by the head step, the head's rows and the proof of
// function: texts by id, a template filler that never lets a stored text
// decide how many arguments are read, and the plant facts the three read.
#pragma once

#include <initializer_list>
#include <string>

class CAufBauE;
class CSKopf;

namespace zv::results::intern {

// String-table text; empty when the id is missing.
std::string T(int id);

// One argument of a text template.
struct Arg {
  enum Art { TEXT, GANZ, ZAHL } art;
  std::string text;
  long ganz = 0;
  double zahl = 0.0;
  Arg(const std::string& s) : art(TEXT), text(s) {}   // NOLINT: implicit on purpose
  Arg(const char* s) : art(TEXT), text(s) {}          // NOLINT
  Arg(int v) : art(GANZ), ganz(v) {}                  // NOLINT
  Arg(double v) : art(ZAHL), zahl(v) {}               // NOLINT
};

// Fills a template from the string table: %s, %d, %f and %.Nf take the
// next argument (converted to the wanted kind), %% gives "%". A specifier
// beyond the arguments gives nothing, any other one stays as written, so a
// changed or translated text cannot read what was not passed.
std::string Fuelle(const std::string& vorlage, std::initializer_list<Arg> args);

// Rounding to 1/100, 1/10 and 1/1000, half away from zero.
double R2(double x);
double R1(double x);
double R3(double x);

// The plant facts of the head's structure (none: a negative-pressure plant
// without secondary-air device).
bool Ueberdruck(const CAufBauE* s);
bool Nebenluft(const CAufBauE* s);
bool Feucht(const CAufBauE* s);
int FeuerstaettenArt(const CAufBauE* s);
const CAufBauE* Struktur(const CSKopf& kopf);

// A number as the value type shows it: six decimals, trailing zeros and
// separator dropped, the system's decimal separator.
std::string WertText(double x);

// HTML text escaping (& < > ").
std::string Html(const std::string& text);

}  // namespace zv::results::intern
