// A report form file in the report layer's own text format.
#include <string>

#include "fuzz/fuzz_util.h"
#include "platform/report/form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  (void)zv::report::parseForm(std::string(zv::fuzz::asText(data, size)), "fuzz.lst", &error);
  return 0;
}
