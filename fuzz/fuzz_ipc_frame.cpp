// Frames of the message service: a stream of bytes decoded frame by frame
// as the server and the client read it; each decoded frame encodes to the
// bytes it came from.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_util.h"
#include "platform/ipc/frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest = zv::fuzz::asText(data, size);
  for (;;) {
    zv::ipc::Frame f;
    std::size_t used = 0;
    if (zv::ipc::decodeFrame(rest, f, used) != zv::ipc::DecodeStatus::Ok) break;
    std::string again;
    zv::ipc::encodeFrame(f, again);
    if (again != rest.substr(0, used)) std::abort();
    rest.remove_prefix(used);
  }
  return 0;
}
