// Small helpers used throughout the programs: rounding, signs, number text
// and the folders of the program and of its database tables.
#pragma once

#include <string>
#include <string_view>

// x rounded to the step 1/f (f = 10, 100, 1000 ...), halves away from zero.
double Runden(double x, double f);
// -1.0, 0.0 (also for NaN) or 1.0.
double VorzeichenVon(double x);
inline double CelsiusNachKelvin(double t) { return t + 273.15; }
// The number the C run time reads from the text ("." as separator; leading
// blanks skipped, longest valid prefix, 0.0 when there is none).
double TextNachDouble(std::string_view text);
// The value with only as many decimals as it needs (at most six, at most
// `maxDezimalen` when not 0), right-aligned in `breite` when not 0.
std::string ZahlText(double x, int breite = 0, int maxDezimalen = 0);

// Folder of the running program, without trailing "/".
std::string GetProgrammPfad();
// "/" when the path does not end with one, else an empty text.
std::string PfadTrenner(std::string_view pfad);
inline std::string PfadMitBackslash(std::string_view pfad) { return PfadTrenner(pfad); }
// Folder of the database tables: profile "Datenbank"/"Pfad_<key>", else
// "Datenbank"/"Pfad", else the current folder; the program folder while
// DatenbankImProgrammordner is set.
std::string GetDatenbankPfad(std::string_view schluessel = {});
// Full name of a table file (the name alone when "Global"/"WithDBPfad" is 0).
std::string GetTabellenPfad(std::string_view name, std::string_view schluessel = {});
// Forgets the cached folders (after the profile changed; tests).
void VergissPfadCache();

// A copy of the text with every double quote replaced by an apostrophe, as
// writers of quoted tag values need.
std::string ErsetzeAnfuehrungszeichen(std::string_view text);
