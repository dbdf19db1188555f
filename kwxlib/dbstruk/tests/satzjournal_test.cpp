// The record journal: stored and read back whole or not at all, carried out
// by the next open unless the save that wrote it is still running.
#include "kwxlib/dbstruk/satzjournal.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/xbase/xbase.h"

using namespace zv::xbase;
namespace fs = std::filesystem;

namespace {

SatzJournal Beispiel() {
  SatzJournal j;
  JournalSchritt setzen;
  setzen.tabelle = "KUNDEN";
  setzen.satz = 3;
  setzen.wache = "NR";
  setzen.wachWerte = {"A-1", "A-2"};
  setzen.felder = {{"NAME", "Müller & Söhne\nzweite Zeile"}, {"NR", " "}};
  JournalSchritt einfuegen;
  einfuegen.art = JournalSchritt::Art::Einfuegen;
  einfuegen.tabelle = "KUNDEN";
  einfuegen.tag = "NR";
  einfuegen.schluessel = "A-2";
  einfuegen.aendern = false;
  einfuegen.felder = {{"NR", "A-2"}};
  einfuegen.neu = {{"DATUM", "20260115"}};
  JournalSchritt genau;
  genau.art = JournalSchritt::Art::Genau;
  genau.tabelle = "RABATT";
  genau.tag = "NR";
  genau.schluessel = "A-2";
  genau.saetze = {{{"NR", "A-2"}, {"PROZENT", "12.5"}}, {}};
  JournalSchritt packen;
  packen.art = JournalSchritt::Art::Packen;
  packen.tabelle = "RABATT";
  j.schritte = {setzen, einfuegen, genau, packen};
  j.bestand = {{"KUNDEN", 7}, {"RABATT", 0}};
  return j;
}

TEST(SatzJournal, WirdGanzOderGarNichtGelesen) {
  const std::string text = SatzJournalText(Beispiel());
  const auto j = LiesSatzJournal(text);
  ASSERT_TRUE(j);
  EXPECT_EQ(SatzJournalText(*j), text);
  ASSERT_EQ(j->schritte.size(), 4u);
  EXPECT_EQ(j->schritte[0].felder[0].wert, "Müller & Söhne\nzweite Zeile");
  EXPECT_EQ(j->schritte[0].wachWerte, (std::vector<std::string>{"A-1", "A-2"}));
  EXPECT_FALSE(j->schritte[1].aendern);
  EXPECT_EQ(j->schritte[2].saetze.size(), 2u);
  EXPECT_EQ(j->schritte[3].art, JournalSchritt::Art::Packen);
  ASSERT_EQ(j->bestand.size(), 2u);
  EXPECT_EQ(j->bestand[0].saetze, 7);

  const struct {
    const char* name;
    std::string text;
  } kaputt[] = {
      {"abgeschnitten", text.substr(0, text.size() - 5)},
      {"ohne Ende", text.substr(0, text.rfind("ENDE"))},
      {"etwas nach dem Ende", text + "SETZEN KUNDEN 1 - 0\n.\n"},
      {"fremder Kopf", "SATZJOURNAL 2" + text.substr(text.find('\n'))},
      {"Tabelle in einem anderen Ordner", "SATZJOURNAL 1\nSETZEN ../KUNDEN 3 - 0\n.\nENDE\n"},
      {"Feldname mit Punkt", "SATZJOURNAL 1\nSETZEN KUNDEN 3 - 0\nF NA.ME x41\n.\nENDE\n"},
      {"Wert nicht hexadezimal", "SATZJOURNAL 1\nSETZEN KUNDEN 3 - 0\nF NAME x4g\n.\nENDE\n"},
      {"Satz 0", "SATZJOURNAL 1\nSETZEN KUNDEN 0 - 0\n.\nENDE\n"},
      {"unbekannter Schritt", "SATZJOURNAL 1\nLOESCHEN KUNDEN 3\n.\nENDE\n"},
      {"Packen mit Feld", "SATZJOURNAL 1\nPACKEN KUNDEN\nF NAME x41\n.\nENDE\n"},
      {"Packen mit mehr", "SATZJOURNAL 1\nPACKEN KUNDEN 3\n.\nENDE\n"},
      {"Bestand nach einem Schritt", "SATZJOURNAL 1\nPACKEN KUNDEN\n.\nBESTAND KUNDEN 3\nENDE\n"},
      {"Bestand negativ", "SATZJOURNAL 1\nBESTAND KUNDEN -1\nPACKEN KUNDEN\n.\nENDE\n"},
  };
  for (const auto& k : kaputt) EXPECT_FALSE(LiesSatzJournal(k.text)) << k.name;
}

class JournalOrdner : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (fs::temp_directory_path() / "satzjnlXXXXXX").string();
    pfad = ::mkdtemp(t.data());
    tabelle = Table::create(pfad + "/KUNDEN", {{"NR", 'C', 10}, {"NAME", 'C', 30}}, {{"NR", "NR"}});
  }
  void TearDown() override {
    tabelle.reset();
    std::error_code ec;
    fs::remove_all(pfad, ec);
  }
  SatzTabellen Tabellen() {
    return [this](const std::string& n) { return n == "KUNDEN" ? tabelle.get() : nullptr; };
  }
  std::vector<std::string> Namen() {
    std::vector<std::string> v;
    tabelle->selectTag("NR");
    for (bool ok = tabelle->top(); ok; ok = tabelle->skip())
      if (!tabelle->deleted()) v.push_back(tabelle->fieldOrThrow("NR").text() + " " + tabelle->fieldOrThrow("NAME").text());
    return v;
  }
  std::string pfad;
  std::unique_ptr<Table> tabelle;
};

// A journal found by the next open is carried out once, whatever of it had
// been carried out already; one whose writer still holds it is left to
// that writer; what a writer cut off before its journal stood is removed.
TEST_F(JournalOrdner, DerNaechsteOeffnendeVollendetWasKeinerMehrHaelt) {
  SatzJournal j;
  JournalSchritt s;
  s.art = JournalSchritt::Art::Einfuegen;
  s.tabelle = "KUNDEN";
  s.tag = "NR";
  s.schluessel = "K1";
  s.felder = {{"NR", "K1"}, {"NAME", "Krämer"}};
  j.schritte = {s};
  const std::string datei = pfad + "/KUNDE-abc123.JNL";
  std::ofstream(datei) << SatzJournalText(j);
  std::ofstream(pfad + "/.KUNDE-def456.neu") << "SATZJ";
  // Its writer is still at work: its lock on the journal stands.
  const int fd = ::open(datei.c_str(), O_RDWR | O_CLOEXEC);
  struct flock l {};
  l.l_type = F_WRLCK;
  ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &l), 0);
  EXPECT_TRUE(VollendeSatzJournale(pfad, "KUNDE", Tabellen()));
  EXPECT_TRUE(Namen().empty());
  EXPECT_TRUE(HatSatzJournal(pfad, "KUNDE"));
  EXPECT_FALSE(fs::exists(pfad + "/.KUNDE-def456.neu"));
  ::close(fd);
  // Without its table open the journal waits whole.
  EXPECT_FALSE(VollendeSatzJournale(pfad, "KUNDE", [](const std::string&) { return nullptr; }));
  EXPECT_TRUE(HatSatzJournal(pfad, "KUNDE"));
  EXPECT_TRUE(VollendeSatzJournale(pfad, "KUNDE", Tabellen()));
  EXPECT_EQ(Namen(), (std::vector<std::string>{"K1 Krämer"}));
  EXPECT_FALSE(HatSatzJournal(pfad, "KUNDE"));
  // Carried out again (a kill right before the journal went): nothing more.
  ASSERT_TRUE(SchreibeSatzJournal(pfad, "KUNDE", j, Tabellen()));
  EXPECT_EQ(Namen(), (std::vector<std::string>{"K1 Krämer"}));
  EXPECT_EQ(tabelle->recordCount(), 1);
  EXPECT_FALSE(HatSatzJournal(pfad, "KUNDE"));

  // A reader that may wait does so for a save still at work: it reads
  // once that save has carried out and removed its own journal.
  int bereit[2];
  ASSERT_EQ(::pipe(bereit), 0);
  const std::string laeuft = pfad + "/KUNDE-ghi789.JNL";
  std::ofstream(laeuft) << SatzJournalText(j);
  const pid_t schreiber = ::fork();
  if (schreiber == 0) {
    const int f = ::open(laeuft.c_str(), O_RDWR | O_CLOEXEC);
    struct flock sperre {};
    sperre.l_type = F_WRLCK;
    if (f < 0 || ::fcntl(f, F_OFD_SETLK, &sperre) != 0) ::_exit(1);
    (void)!::write(bereit[1], "1", 1);
    ::usleep(300000);
    ::unlink(laeuft.c_str());
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(bereit[0], &c, 1), 1);
  EXPECT_TRUE(VollendeSatzJournale(pfad, "KUNDE", Tabellen(), 20000));
  EXPECT_FALSE(HatSatzJournal(pfad, "KUNDE"));
  int status = -1;
  ::waitpid(schreiber, &status, 0);
  EXPECT_EQ(status, 0);
  ::close(bereit[0]);
  ::close(bereit[1]);

  // A journal that has to wait can be carried out by another user's
  // program: it is made as open() makes a file.
  EXPECT_FALSE(SchreibeSatzJournal(pfad, "WARTET", j, [](const std::string&) { return nullptr; }));
  const mode_t maske = ::umask(0);
  ::umask(maske);
  int gefunden = 0;
  for (const auto& e : fs::directory_iterator(pfad))
    if (e.path().filename().string().rfind("WARTET-", 0) == 0) {
      ++gefunden;
      EXPECT_EQ(static_cast<mode_t>(e.status().permissions()), 0666 & ~maske);
    }
  EXPECT_EQ(gefunden, 1);
}

// A save killed while it filled a record it added leaves that record
// deleted, half filled. Carried out again by a program that holds the
// whole table (as the catalogue's maintenance does), the journal fills
// that record whole instead of adding another: nothing half made is left.
// Without the table held, another program might be filling it: it stays,
// and the record is added anew.
TEST_F(JournalOrdner, EinHalbAngefuegterSatzWirdGanzGefuellt) {
  const std::string basis = pfad;
  for (const bool gehalten : {true, false}) {
    const std::string ordner = basis + (gehalten ? "/gehalten" : "/frei");
    fs::create_directory(ordner);
    tabelle = Table::create(ordner + "/KUNDEN", {{"NR", 'C', 10}, {"NAME", 'C', 30}}, {{"NR", "NR"}});
    tabelle->appendBlank();
    tabelle->fieldOrThrow("NR").setText("K1");
    tabelle->flush();
    SatzJournal j;
    JournalSchritt s;
    s.art = JournalSchritt::Art::Einfuegen;
    s.tabelle = "KUNDEN";
    s.tag = "NR";
    s.schluessel = "K2";
    s.felder = {{"NR", "K2"}};
    j.schritte = {s};
    j.bestand = {{"KUNDEN", 1}};
    std::ofstream(ordner + "/KUNDE-abc123.JNL") << SatzJournalText(j);
    // What the killed run left: added, deleted, one field of another step.
    tabelle->appendBlank(true);
    tabelle->fieldOrThrow("NAME").setText("halb");
    tabelle->flush();

    if (gehalten) tabelle->lockTable();
    EXPECT_TRUE(VollendeSatzJournale(ordner, "KUNDE", Tabellen()));
    tabelle->unlockAll();
    EXPECT_EQ(Namen(), (std::vector<std::string>{"K1 ", "K2 "})) << gehalten;
    long geloescht = 0;
    for (long r = 1; r <= tabelle->recordCount(); ++r) geloescht += tabelle->go(r) && tabelle->deleted();
    EXPECT_EQ(geloescht, gehalten ? 0 : 1) << gehalten;
    EXPECT_EQ(tabelle->recordCount(), gehalten ? 2 : 3) << gehalten;
  }
}

// Deleted records leave the table by a pack in the journal; while another
// open of the table stands in the way of the pack, the journal waits, and
// the next program that has the table to itself finishes it.
TEST_F(JournalOrdner, EinPackenWartetAufDieTabelleFuerSichAllein) {
  for (const char* nr : {"K1", "K2"}) {
    tabelle->appendBlank();
    tabelle->fieldOrThrow("NR").setText(nr);
    tabelle->flush();
  }
  SatzJournal j;
  JournalSchritt weg;
  weg.art = JournalSchritt::Art::Genau;
  weg.tabelle = "KUNDEN";
  weg.tag = "NR";
  weg.schluessel = "K1";
  JournalSchritt packen;
  packen.art = JournalSchritt::Art::Packen;
  packen.tabelle = "KUNDEN";
  j.schritte = {weg, packen};

  auto anderer = Table::open(pfad + "/KUNDEN");
  std::string fehler;
  EXPECT_FALSE(SchreibeSatzJournal(pfad, "KUNDE", j, Tabellen(), &fehler));
  EXPECT_FALSE(fehler.empty());
  EXPECT_TRUE(HatSatzJournal(pfad, "KUNDE"));
  EXPECT_FALSE(VollendeSatzJournale(pfad, "KUNDE", Tabellen()));
  EXPECT_EQ(tabelle->recordCount(), 2);
  anderer.reset();
  EXPECT_TRUE(VollendeSatzJournale(pfad, "KUNDE", Tabellen()));
  EXPECT_FALSE(HatSatzJournal(pfad, "KUNDE"));
  EXPECT_EQ(tabelle->recordCount(), 1);
  EXPECT_EQ(Namen(), (std::vector<std::string>{"K2 "}));
}

}  // namespace
