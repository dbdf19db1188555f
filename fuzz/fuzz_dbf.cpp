// A dBASE table with its memo file, opened from bytes: the input is a
// 32-bit little-endian length n, n bytes of the ".DBF" file and the rest as
// its ".DBT" file (none when the rest is empty). Every record is read.
#include <string>

#include "fuzz/fuzz_util.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = zv::fuzz::writeTable(data, size);
  if (path.empty()) return 0;
  try {
    auto t = zv::xbase::Table::open(path, zv::xbase::Access::Exclusive);
    zv::fuzz::readAll(*t);
    (void)t->lastUpdate();
  } catch (const zv::xbase::Error&) {
  }
  return 0;
}
