// Fennivar's delivered tables: a delivered heat-generator table and
// manufacturer table installed over an installed pair, as the automatic run
// does. The input is three parts (see splitParts): "WAERMEDB.DBF",
// "herstell.DBF", "herstell.DBT" of the delivery; an empty part is a file
// that is not there. Whatever the delivery holds, the delivered files stay
// as they were and the installed tables still open and read whole; the
// generator entered by hand stays whole (maker, type, and marked as
// entered by hand); a run that fails leaves the installed manufacturers as
// they were, and one that succeeds keeps every installed manufacturer with
// its number.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "calc/tables/layouts.h"
#include "dbtools/fennivar/einspielung.h"
#include "fuzz/fuzz_util.h"
#include "platform/system/files.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"

namespace {

namespace fs = std::filesystem;
using zv::xbase::Table;

// A missing file reads as empty: the checks compare contents.
std::string Lies(const std::string& pfad) { return zv::sys::readFile(pfad).value_or(std::string()); }

struct Still : zv::fennivar::Rueckmeldung {
  void Protokoll(const std::string&) override {}
  void Fortschritt(long, long) override {}
  void Knopftext(const std::string&) override {}
};

// The installed pair, made once: a delivered and a hand-entered heat
// generator, two manufacturers (one with a note).
const std::string& Vorlage() {
  static const std::string ordner = [] {
    const std::string o = zv::fuzz::scratchDir() + "/vorlage";
    fs::create_directories(o);
    auto w = Table::create(o + "/WAERMEDB", GetWaermeDBFelder(), GetWaermeDBTags());
    const struct {
      const char* h;
      const char* typ;
      bool hand;
    } wrz[] = {{"Altwerk", "AW 20", false}, {"Eigenbau", "EB 1", true}};
    for (const auto& s : wrz) {
      w->appendBlank();
      w->fieldOrThrow("HERSTELLER").setText(s.h);
      w->fieldOrThrow("TYP").setText(s.typ);
      w->fieldOrThrow("QN").setNumber(20);
      w->fieldOrThrow("HAND").setBoolean(s.hand);
      w->flush();
    }
    w->close();
    auto h = Table::create(o + "/HERSTELL", GetHerstellFelder(), GetHerstellTags());
    const struct {
      const char* name;
      int vonwas, hnr;
      const char* info;
    } herst[] = {{"Altwerk", 1, 17, "Vertreter Herr Maier"}, {"Eigenbau", 1, 9, ""}};
    for (const auto& s : herst) {
      h->appendBlank();
      h->fieldOrThrow("HERSTELLER").setText(s.name);
      h->fieldOrThrow("VONWAS").setNumber(s.vonwas);
      h->fieldOrThrow("HNR").setNumber(s.hnr);
      if (*s.info) h->fieldOrThrow("INFO").setMemo(s.info);
      h->flush();
    }
    h->close();
    return o;
  }();
  return ordner;
}

void Schreibe(const std::string& pfad, std::string_view bytes) {
  if (bytes.empty()) return;
  std::ofstream out(pfad, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Opens the installed table and reads every field.
std::unique_ptr<Table> LiesGanz(const std::string& tabelle) {
  auto t = Table::open(tabelle, zv::xbase::Access::ReadOnly);
  zv::fuzz::readAll(*t);
  return t;
}

// The text of a field of the current record; empty when the table has no
// such field of type `typ`.
std::string Text(Table& t, const char* feld, char typ = 'C') {
  const auto f = t.field(feld);
  return f && f->type() == typ ? f->text() : std::string();
}

// Whether the installed heat generators hold the one entered by hand, whole.
bool HandErfassterDa(Table& t) {
  const auto hand = t.field("HAND");
  if (!hand || hand->type() != 'L') return false;
  for (bool ok = t.top(); ok; ok = t.skip(1))
    if (Text(t, "HERSTELLER") == "Eigenbau" && Text(t, "TYP") == "EB 1" && hand->boolean()) return true;
  return false;
}

// Whether the installed manufacturers hold `name` of product kind 1 with
// the number `hnr`.
bool HerstellerDa(Table& t, const char* name, double hnr) {
  const auto vonwas = t.field("VONWAS"), nr = t.field("HNR");
  if (!vonwas || !nr || vonwas->type() != 'N' || nr->type() != 'N') return false;
  for (bool ok = t.top(); ok; ok = t.skip(1))
    if (Text(t, "HERSTELLER") == name && vonwas->number() == 1 && nr->number() == hnr) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool eingerichtet = (zv::fuzz::quietMessages(), true);
  (void)eingerichtet;
  const std::string vorlage = Vorlage();
  const std::string quelle = zv::fuzz::scratchDir() + "/neu";
  const std::string ziel = zv::fuzz::scratchDir() + "/zv";
  std::error_code ec;
  fs::remove_all(quelle, ec);
  fs::remove_all(ziel, ec);
  fs::create_directories(quelle);
  fs::copy(vorlage, ziel, fs::copy_options::recursive);

  const std::vector<std::string_view> teile = zv::fuzz::splitParts(data, size, 3);
  Schreibe(quelle + "/WAERMEDB.DBF", teile[0]);
  Schreibe(quelle + "/herstell.DBF", teile[1]);
  Schreibe(quelle + "/herstell.DBT", teile[2]);
  const std::string herstVorher = Lies(ziel + "/HERSTELL.DBF") + Lies(ziel + "/HERSTELL.DBT");

  Still still;
  zv::fennivar::CWaermeDBEinspielung e(
      zv::fennivar::LeseBefehlszeile("AUTO >S\"" + quelle + "\" >T\"" + ziel + "\""), still);
  if (!e.FehlendeDatei().empty()) return 0;  // the start check stops a delivery without its tables
  const auto ausgang = e.Durchfuehren();

  // The delivery is only read.
  if (Lies(quelle + "/WAERMEDB.DBF") != std::string(teile[0]) || Lies(quelle + "/herstell.DBF") != std::string(teile[1]))
    std::abort();
  if (!teile[2].empty() && Lies(quelle + "/herstell.DBT") != std::string(teile[2])) std::abort();
  if (ausgang != zv::fennivar::CWaermeDBEinspielung::Ausgang::Erfolg &&
      Lies(ziel + "/HERSTELL.DBF") + Lies(ziel + "/HERSTELL.DBT") != herstVorher)
    std::abort();
  try {
    if (!HandErfassterDa(*LiesGanz(ziel + "/WAERMEDB"))) std::abort();  // the generator entered by hand is lost
    const auto hersteller = LiesGanz(ziel + "/HERSTELL");
    if (ausgang == zv::fennivar::CWaermeDBEinspielung::Ausgang::Erfolg &&
        (!HerstellerDa(*hersteller, "Altwerk", 17) || !HerstellerDa(*hersteller, "Eigenbau", 9)))
      std::abort();  // an installed manufacturer or its number is lost
  } catch (const zv::xbase::Error&) {
    std::abort();  // an installed table that no longer opens
  }
  return 0;
}
