// A Windows bitmap file read by CDib; a bitmap that reads is written and
// read again, and its pixels are converted for drawing.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_util.h"
#include "kwxlib/ui/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool fertig = false;
  if (!fertig) {
    fertig = true;
    zv::fuzz::quietMessages();
  }
  CDib dib;
  if (!dib.LeseBytes(zv::fuzz::asText(data, size))) return 0;
  (void)dib.Palette();
  CDib wieder;
  if (!wieder.LeseBytes(dib.Speichern())) std::abort();  // its own form must read
  return 0;
}
