#include "platform/profile/settings.h"

#include <langinfo.h>
#include <locale.h>

#include "platform/profile/inidienste.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace zv::profile {

std::string registryFile(std::string_view keyPath) {
  std::string path = sys::joinPath(sys::configHome(), "registry");
  std::size_t pos = 0;
  std::string rel;
  while (pos <= keyPath.size()) {
    auto end = keyPath.find_first_of("\\/", pos);
    if (end == std::string_view::npos) end = keyPath.size();
    const std::string_view part = keyPath.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == "." || part == "..") continue;
    rel = sys::joinPath(rel, part);
  }
  if (rel.empty()) rel = "default";
  const std::string file = sys::joinPath(path, rel) + ".ini";
  // The registry makes a key when a program opens it: the folders that
  // stand in for the keys above are made here, so that a program's first
  // save of its settings (and what it keeps beside them) finds its folder,
  // whichever program of the suite comes first.
  sys::makeFolders(file.substr(0, file.rfind('/')));
  return file;
}

std::string winIniFile() { return sys::joinPath(sys::configHome(), "win.ini"); }

std::string decimalSeparator() {
  std::string fromSetting;
  IniLeseString("intl", "sDecimal", fromSetting, winIniFile(), "");
  if (!fromSetting.empty()) return fromSetting;
  std::string sep = ".";
  // The user's locale without touching the process locale.
  if (locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0))) {
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    if (radix && *radix) sep = radix;
    freelocale(loc);
  }
  return sep;
}

}  // namespace zv::profile
