/*
 * Keeps lists of size rows in an INI file and converts a row between its stored text, a tabbed
 * display text and its numbers. A letter, such as one from FormBuchstabe, selects the list, and
 * its rows lie under numbered keys like R1 and R2. Reading ends at the first empty key, so writing
 * blanks the old keys and numbers the new rows from 1 without a gap.
 */
#include "calc/dialogs/abgas/innentab.h"

#include "platform/profile/inifile.h"
#include "platform/text/cformat.h"

namespace zv::dlg {

namespace {
constexpr const char* kSektion = "INNENTAB";

// The leading number of a text: blanks skipped, a comma read as the point,
// digits until the first other character; 0 when there is none.
double FuehrendeZahl(const std::string& text) {
  std::string z;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) z += text[i++];
  bool punkt = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') z += c;
    else if ((c == '.' || c == ',') && !punkt) {
      // A second separator ends the number: "12,5,3" gives 12.5.
      z += '.';
      punkt = true;
    } else break;
  }
  if (z.empty() || z == "." || z == "-" || z == "+") return 0.0;
  return zv::text::parseDouble(z);
}
}  // namespace

char FormBuchstabe(int form) { return form == 0 ? 'R' : form == 1 ? 'Q' : 'O'; }

std::vector<std::string> LeseInnentabZeilen(const std::string& datei, char buchstabe) {
  const auto ini = zv::profile::IniFile::load(datei);
  std::vector<std::string> zeilen;
  for (int i = 1;; ++i) {
    std::string wert = ini.getString(kSektion, zv::text::format("%c%d", buchstabe, i));
    if (wert.empty()) break;
    if (wert.size() > 80) wert.resize(80);
    zeilen.push_back(wert);
  }
  return zeilen;
}

// "200x300" becomes "200", tab, "x", tab, "300"; InnentabWert takes one tab off each side of the
// "x" again.
std::string InnentabAnzeige(const std::string& wert) {
  const auto x = wert.find('x');
  if (x == std::string::npos) return wert;
  return wert.substr(0, x) + "\tx\t" + wert.substr(x + 1);
}

std::string InnentabWert(const std::string& zeile) {
  const auto x = zeile.find('x');
  if (x == std::string::npos) return zeile;
  std::string vor = zeile.substr(0, x), nach = zeile.substr(x + 1);
  if (!vor.empty() && vor.back() == '\t') vor.pop_back();
  if (!nach.empty() && nach.front() == '\t') nach.erase(0, 1);
  return vor + "x" + nach;
}

// alteAnzahl has to cover the rows stored before: with five old and three new rows, R4 and R5
// would otherwise still be read.
bool SchreibeInnentab(const std::string& datei, char buchstabe, int alteAnzahl,
                      const std::vector<std::string>& zeilen) {
  auto ini = zv::profile::IniFile::load(datei);
  for (int i = 1; i <= alteAnzahl; ++i) ini.setString(kSektion, zv::text::format("%c%d", buchstabe, i), "");
  for (std::size_t j = 0; j < zeilen.size(); ++j)
    ini.setString(kSektion, zv::text::format("%c%d", buchstabe, static_cast<int>(j) + 1), InnentabWert(zeilen[j]));
  return ini.save(datei);
}

// "12,5x30" gives 12.5 and 30. Without an "x" zweite is left untouched, so the caller must have
// set it.
void LeseZeilenmasse(const std::string& zeile, double& erste, double& zweite) {
  erste = FuehrendeZahl(zeile);
  const auto x = zeile.find('x');
  // Behind "x" and the tab (blanks and tabs are skipped, so " x " and a
  // stored "x" without tabs read the same).
  if (x != std::string::npos) zweite = FuehrendeZahl(zeile.substr(x + 1));
}

}  // namespace zv::dlg
