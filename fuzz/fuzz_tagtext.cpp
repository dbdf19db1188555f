// A tag text: every tag and attribute of it read, and the same text as the
// calculation program's command line.
#include <string>

#include "calc/shell/befehlszeile.h"
#include "fuzz/fuzz_util.h"
#include "kwxlib/core/xmlelement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(zv::fuzz::asText(data, size));
  CXmlElement e;
  int pos = 0;
  for (int guard = 0; guard < 100000; ++guard) {
    const int vorher = pos;
    if (!e.LeseTag(text, pos)) break;
    std::string wert;
    for (const auto& [name, w] : e.Attribute()) {
      (void)e.LeseAttribut(name, wert);
      (void)e.LeseAttributInt(name, 0);
      (void)e.LeseAttributDouble(name, 0.0);
    }
    if (pos <= vorher) break;
  }
  (void)zv::shell::LeseBefehlszeile(text);
  return 0;
}
