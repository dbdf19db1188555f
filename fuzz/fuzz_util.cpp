#include "fuzz/fuzz_util.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "kwxlib/core/messages.h"

namespace zv::fuzz {

namespace {

std::string g_dir;

void removeScratch() {
  std::error_code ec;
  if (!g_dir.empty()) std::filesystem::remove_all(g_dir, ec);
}

class Quiet : public kwx::Messages {
 public:
  kwx::Answer messageBox(const std::string&, const std::string&, kwx::Buttons buttons, kwx::Icon) override {
    return kwx::defaultAnswer(buttons);
  }
};

}  // namespace

const std::string& scratchDir() {
  if (g_dir.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zvfuzz-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
    g_dir = tmpl;
    std::atexit(removeScratch);
  }
  return g_dir;
}

void writeScratch(const std::string& name, std::string_view bytes) {
  std::ofstream out(scratchDir() + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string_view> splitParts(const std::uint8_t* data, std::size_t size, int n) {
  std::vector<std::string_view> parts;
  std::string_view rest = asText(data, size);
  for (int i = 0; i + 1 < n; ++i) {
    std::uint32_t len = 0;
    if (rest.size() >= 4) {
      std::memcpy(&len, rest.data(), 4);
      rest.remove_prefix(4);
    } else {
      rest = {};
    }
    if (len > rest.size()) len = static_cast<std::uint32_t>(rest.size());
    parts.push_back(rest.substr(0, len));
    rest.remove_prefix(len);
  }
  parts.push_back(rest);
  return parts;
}

void quietMessages() {
  static Quiet quiet;
  kwx::setMessages(&quiet);
}

}  // namespace zv::fuzz
