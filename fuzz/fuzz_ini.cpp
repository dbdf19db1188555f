// A profile (INI) file: parsed, every entry of every section read, and the
// written form read again to the same sections and entries.
#include <cstdlib>

#include "fuzz/fuzz_util.h"
#include "platform/profile/inifile.h"

namespace {

// What a program can read from a profile: the sections and their entries
// (line ends and comments are the writer's business).
std::vector<std::pair<std::string, std::vector<zv::profile::Entry>>> Inhalt(const zv::profile::IniFile& ini) {
  std::vector<std::pair<std::string, std::vector<zv::profile::Entry>>> out;
  for (const std::string& name : ini.sectionNames()) {
    out.emplace_back(name, ini.section(name));
    for (const std::string& key : ini.keyNames(name)) {
      (void)ini.getString(name, key);
      (void)ini.getInt(name, key, -1);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto ini = zv::profile::IniFile::fromBytes(zv::fuzz::asText(data, size));
  const auto again = zv::profile::IniFile::fromBytes(ini.toBytes());
  if (Inhalt(again) != Inhalt(ini)) std::abort();  // what was written reads back the same
  return 0;
}
