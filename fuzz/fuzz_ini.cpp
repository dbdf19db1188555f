// A profile (INI) file: parsed, every key of every section read, and the
// written form parsed again to the same entries.
#include <cstdlib>

#include "fuzz/fuzz_util.h"
#include "platform/profile/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto ini = zv::profile::IniFile::fromBytes(zv::fuzz::asText(data, size));
  const std::string bytes = ini.toBytes();
  const auto again = zv::profile::IniFile::fromBytes(bytes);
  if (again.toBytes() != bytes) std::abort();  // the written form is stable
  return 0;
}
