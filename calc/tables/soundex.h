// Phonetic key of names: addresses and heat generators are found by how a
// name sounds (fields NAME1_SOUN of ADRESSE and TYPSOUND of WAERMEDB).
#pragma once

#include <string>
#include <string_view>

// The four-character key of a UTF-8 text ("Meier" gives "M600"); an empty
// text gives an empty key. The key is UTF-8 too: its first character is the
// text's first character in upper case, whatever it is.
std::string BildeSoundex(std::string_view text);
