// Where the programs' settings live on this system.
#pragma once

#include <string>
#include <string_view>

namespace zv::profile {

// The INI file that stands in for a registry key of a program, e.g.
// "Software\\Varn\\VarnKunde" → $XDG_CONFIG_HOME/registry/Software/Varn/VarnKunde.ini.
// Sub keys are the sections of that file. Components that could leave the
// folder ("..", empty) are dropped. The folders of the key are made (mode
// 0700) when missing, as the registry makes a key that is opened.
std::string registryFile(std::string_view keyPath);

// The file that stands in for "WIN.INI": $XDG_CONFIG_HOME/win.ini.
std::string winIniFile();

// The decimal separator the programs show numbers with. A "sDecimal" key in
// section "intl" of winIniFile() overrides it; otherwise it is the radix
// character of the user's LC_NUMERIC locale ("," under de_DE, "." under C).
// Where the C library cannot load that locale (a minimal system on which it
// was never generated) the separator follows the locale's name, as the
// desktop's language setting gives it (LC_ALL, else LC_NUMERIC, else LANG).
std::string decimalSeparator();

// The decimal separator of a locale by its name ("de_DE.UTF-8",
// "fr_CA@euro", "de"): "," where the C library's locale of that language
// and territory writes a comma, else "." (also for "C", "POSIX" and names
// it does not know). A name without a territory counts as the language's
// home territory ("de" as "de_DE").
std::string decimalSeparatorOfLocaleName(std::string_view name);

// The locale name the environment gives numbers: the first of LC_ALL,
// LC_NUMERIC and LANG that is set and not empty, else "C".
std::string numericLocaleName();

}  // namespace zv::profile
