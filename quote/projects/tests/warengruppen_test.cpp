// The product groups of the trade database follow the catalogue: a fresh
// database gets the goods groups of the sample catalogue, a catalogue with
// a new group adds it and leaves the rows a user changed, and two programs
// starting at once add each group once.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <tuple>

#include "quote/projects/prj_warengruppen.h"
#include "umfeld.h"

using zv::xbase::Access;
using zv::xbase::Table;

namespace {

using Zeile = std::tuple<std::string, std::string, long, long>;  // WG, BEZEICH, POS, ENABLE

std::vector<Zeile> Gruppen(const std::string& root) {
  std::vector<Zeile> v;
  auto t = Table::open(root + "/WG", Access::ReadOnly);
  for (bool da = t->top(); da; da = t->skip())
    if (!t->deleted())
      v.emplace_back(t->fieldOrThrow("WG").text(), t->fieldOrThrow("BEZEICH").text(),
                     t->fieldOrThrow("POS").integer(), t->fieldOrThrow("ENABLE").integer());
  return v;
}

// The groups of the sample catalogue (data/katalog/systems.csv): one per
// system, named after it within the 25 characters of the column.
const std::vector<Zeile> kBeispiel = {{"R01", "VOLDIRAN Edelstahl", 1, 1},
                                      {"R02", "DOVEN_TRAS Edelstahl", 2, 1},
                                      {"R03", "UWT Edelstahl", 3, 1},
                                      {"R04", "MURVELAN", 4, 1}};

const char* const katalog = ZV_BINARY_ROOT "/data/katalog";

class Warengruppen : public prjtest::Umfeld {};

TEST_F(Warengruppen, NeueDatenbankBeginntMitDenGruppenDesKatalogs) {
  ASSERT_FALSE(Table::exists(root + "/WG"));
  EXPECT_EQ(UebernimmWarengruppen(root, katalog), 4);
  EXPECT_EQ(Gruppen(root), kBeispiel);
  EXPECT_EQ(UebernimmWarengruppen(root, katalog), 0);  // every start: nothing twice
  EXPECT_EQ(Gruppen(root), kBeispiel);
  // Without a catalogue nothing is made.
  const std::string leer = tmp + "/ohne";
  std::filesystem::create_directories(leer);
  EXPECT_EQ(UebernimmWarengruppen(leer, tmp + "/kein_katalog"), 0);
  EXPECT_FALSE(Table::exists(leer + "/WG"));
}

// A catalogue update brings a system of a new group (offered in user mode
// 1 only) and one more of an existing group: the new group is added after
// the others, the rows the user changed stay as he left them.
TEST_F(Warengruppen, KatalogaktualisierungFuegtNeueGruppenHinzu) {
  ASSERT_EQ(UebernimmWarengruppen(root, katalog), 4);
  {
    auto wg = Table::open(root + "/WG");
    ASSERT_TRUE(wg->go(2));
    wg->fieldOrThrow("BEZEICH").setText("Einwandige Rohre");
    wg->fieldOrThrow("ENABLE").setInteger(0);
    wg->flush();
  }
  const std::string neu = tmp + "/katalog";
  std::filesystem::copy(std::filesystem::path(katalog), neu);
  {
    auto s = Table::open(neu + "/SYSTEMS");
    for (const auto& [nr, wg, name, pos] : {std::tuple{5, "R05", "Neues System für Zubehör und Sonderteile", 5},
                                             {6, "R01", "VOLDIRAN Zubehör", 6}}) {
      s->appendBlank();
      s->fieldOrThrow("SYSNR").setInteger(nr);
      s->fieldOrThrow("WG").setText(wg);
      s->fieldOrThrow("BEZEICH").setText(name);
      s->fieldOrThrow("ENABLE").setInteger(2);
      s->fieldOrThrow("POS").setInteger(pos);
      s->flush();
    }
  }
  EXPECT_EQ(UebernimmWarengruppen(root, neu), 1);
  std::vector<Zeile> soll = kBeispiel;
  soll[1] = {"R02", "Einwandige Rohre", 2, 0};
  soll.emplace_back("R05", "Neues System für Zubehör", 5, 2);
  EXPECT_EQ(Gruppen(root), soll);
}

// Two programs of the suite start at once on a fresh database: the table
// is made once and every group stands in it once.
TEST_F(Warengruppen, ZweiProgrammeZugleichTragenJedeGruppeEinmalEin) {
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  pid_t kinder[2];
  for (pid_t& k : kinder) {
    k = ::fork();
    ASSERT_GE(k, 0);
    if (k == 0) {
      char c;
      ::close(start[1]);
      const bool los = ::read(start[0], &c, 1) == 1;
      ::_exit(los && UebernimmWarengruppen(root, katalog) >= 0 ? 0 : 1);
    }
  }
  ::close(start[0]);
  ASSERT_EQ(::write(start[1], "xx", 2), 2);  // both at once
  ::close(start[1]);
  for (pid_t k : kinder) {
    int status = 0;
    ASSERT_EQ(::waitpid(k, &status, 0), k);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(Gruppen(root), kBeispiel);
  EXPECT_EQ(UebernimmWarengruppen(root, katalog), 0);
}

TEST(WarengruppenBezeichnung, NameImSpaltenmass) {
  const std::pair<const char*, const char*> faelle[] = {
      {"Kurz", "Kurz"},
      {"Abgasanlage Edelstahl XYZ", "Abgasanlage Edelstahl XYZ"},                 // exactly 25
      {"Abgasanlage Edelstahl XYZ weiter", "Abgasanlage Edelstahl XYZ"},          // a word ends at 25
      {"UWT Edelstahl doppelwandig, Dämmung 25 mm", "UWT Edelstahl"},             // cut after the last word
      {"Übergänge für Öfen, Kamine", "Übergänge für Öfen"},                       // characters, not bytes
      {"Donaudampfschifffahrtsgesellschaft", "Donaudampfschifffahrtsges"},        // one long word
  };
  for (auto [name, soll] : faelle) EXPECT_EQ(WarengruppenBezeichnung(name), soll) << name;
}

}  // namespace
