// The write path of a dBASE table opened from bytes (layout as the "dbf"
// target): every second record deleted, texts and memos changed, a record
// appended, then pack; the packed table must open and read again.
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_util.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"

namespace {

// A memo file whose next free block lies far beyond its end makes the next
// memo written land there, in a sparse file of any size; such files are
// left out of this target, which is about what pack does with the records.
bool FreierBlockWeitHinten(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return false;
  std::uint32_t n;
  std::memcpy(&n, data, 4);
  if (n > size - 4 || size - 4 - n < 4) return false;
  std::uint32_t frei;
  std::memcpy(&frei, data + 4 + n, 4);
  return frei > (size - 4 - n) / 512 + 2048;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (FreierBlockWeitHinten(data, size)) return 0;
  const std::string path = zv::fuzz::writeTable(data, size);
  if (path.empty()) return 0;
  try {
    auto t = zv::xbase::Table::open(path, zv::xbase::Access::Exclusive);
    if (t->recordCount() > 2000) return 0;
    long n = 0;
    for (bool ok = t->top(); ok; ok = t->skip(1)) {
      if (++n % 2 == 0) t->setDeleted(true);
      for (int i = 0; i < t->fieldCount(); ++i) {
        zv::xbase::Field f = t->field(i);
        if (f.type() == 'C') f.setText("geändert");
        if (f.type() == 'M' && n % 3 == 0) f.setMemo(std::string(static_cast<std::size_t>(n % 700), 'm'));
      }
    }
    t->appendBlank();
    for (int i = 0; i < t->fieldCount(); ++i) {
      zv::xbase::Field f = t->field(i);
      if (f.type() == 'M') f.setMemo("neu angehängt");
    }
    t->flush();
    t->pack();
    t->close();
  } catch (const zv::xbase::Error&) {
    return 0;
  }
  // What pack wrote is the engine's own: it must read.
  try {
    auto t = zv::xbase::Table::open(path, zv::xbase::Access::Exclusive);
    zv::fuzz::readAll(*t);
  } catch (const zv::xbase::Error&) {
    std::abort();
  }
  return 0;
}
