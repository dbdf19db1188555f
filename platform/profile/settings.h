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
std::string decimalSeparator();

}  // namespace zv::profile
