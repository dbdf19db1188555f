// Every file of the fuzz corpus, fed to its entry function as the fuzzer
// does: the seeds and every case a fuzz run found and that was mended
// afterwards. A case that crashes or trips a check ends this program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using Entry = int (*)(const std::uint8_t*, std::size_t);

#define ZV_ENTRY(name) extern "C" int zv_fuzz_entry_##name(const std::uint8_t*, std::size_t);
ZV_ENTRY(plant)
ZV_ENTRY(dbf)
ZV_ENTRY(dbf_pack)
ZV_ENTRY(ini)
ZV_ENTRY(tagtext)
ZV_ENTRY(batch_in)
ZV_ENTRY(online_text)
ZV_ENTRY(form)
ZV_ENTRY(ipc_frame)
ZV_ENTRY(qeb)
ZV_ENTRY(plugin)
ZV_ENTRY(setadr)
ZV_ENTRY(fennivar)
ZV_ENTRY(qeb_laden)
ZV_ENTRY(qeb_import)
#ifdef ZV_FUZZ_ZADEDEZID
ZV_ENTRY(zadedezid)
#endif
#ifdef ZV_FUZZ_BITMAP
ZV_ENTRY(bitmap)
#endif

namespace {

// Feeds every corpus file of `name`; the number of files fed.
int Replay(const std::string& name, Entry entry) {
  const std::filesystem::path dir = std::filesystem::path(ZV_FUZZ_CORPUS) / name;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    SCOPED_TRACE(f.string());
    std::ifstream in(f, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
  }
  return static_cast<int>(files.size());
}

}  // namespace

#define ZV_REPLAY(test, name) \
  TEST(FuzzReplay, test) { EXPECT_GT(Replay(#name, zv_fuzz_entry_##name), 0) << "no corpus for " #name; }
ZV_REPLAY(PlantFile, plant)
ZV_REPLAY(TableWithMemo, dbf)
ZV_REPLAY(TableWritePathWithPack, dbf_pack)
ZV_REPLAY(Profile, ini)
ZV_REPLAY(TagText, tagtext)
ZV_REPLAY(BatchIn, batch_in)
ZV_REPLAY(OnlinePlanningText, online_text)
ZV_REPLAY(ReportForm, form)
ZV_REPLAY(IpcFrame, ipc_frame)
ZV_REPLAY(QuotationArchive, qeb)
ZV_REPLAY(PlantTextIntoQuotation, plugin)
ZV_REPLAY(CustomerExchangeFile, setadr)
ZV_REPLAY(DeliveredHeatGeneratorTables, fennivar)
ZV_REPLAY(LoadCommands, qeb_laden)
ZV_REPLAY(PlantImports, qeb_import)
#ifdef ZV_FUZZ_ZADEDEZID
ZV_REPLAY(OldAddressTable, zadedezid)
#endif
#ifdef ZV_FUZZ_BITMAP
ZV_REPLAY(Bitmap, bitmap)
#endif
