// The inner cross-section table file: one INI section "INNENTAB" with a
// list per shape letter ("R" round, "Q" square, "O" rectangular and oval),
// keys letter + running number from 1, the list ending at the first key
// without a value. Round and square rows hold one dimension, "O" rows two
// joined by "x". The selection dialog shows a pair as first number, tab,
// "x", tab, second number, and writes it back without the tabs.
#pragma once

#include <string>
#include <vector>

namespace zv::dlg {

// "R" for shape 0, "Q" for 1, "O" for 2 and 3.
char FormBuchstabe(int form);

// The stored values of one list in key order (each cut to 80 characters).
std::vector<std::string> LeseInnentabZeilen(const std::string& datei, char buchstabe);

// "0,20x0,30" -> "0,20\tx\t0,30"; a text without "x" stays as it is.
std::string InnentabAnzeige(const std::string& wert);
// The reverse: the tabs around the first "x" are removed.
std::string InnentabWert(const std::string& zeile);

// Rewrites one list: the keys letter+1 .. letter+alteAnzahl are emptied,
// then row j is written as letter+(j+1). The file is written as a whole
// into a temporary file and renamed, so a failed write leaves the old file
// and every row in it as they were. False on failure.
bool SchreibeInnentab(const std::string& datei, char buchstabe, int alteAnzahl,
                      const std::vector<std::string>& zeilen);

// The two numbers of a row as the dialogs read them: the leading number
// (decimal point or comma) and, when the row holds an "x", the number that
// starts two characters behind it. `zweite` keeps its value without "x".
void LeseZeilenmasse(const std::string& zeile, double& erste, double& zweite);

}  // namespace zv::dlg
