// The engine's journals: stored whole or not at all; a change killed at any
// moment is finished by whoever next reads or writes its tables, also by a
// program that had them open already, before that program's own change;
// a change still running is waited for; a journal that names tables of a
// folder without its copy writes nothing there.
#include "platform/xbase/journal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/xbase/src/journal_impl.h"
#include "platform/xbase/xbase.h"
#include "test_util.h"
#include "tools/absturz/absturz.h"

using namespace zv::xbase;
using xbtest::ScratchDir;
namespace fs = std::filesystem;

namespace {

StoredJournal Example() {
  StoredJournal j;
  j.tables = {{"KUNDEN", 7}, {"../RABATT", -1}, {"03/PRJABSCH", -1}};
  StoredJournal::Step set;
  set.table = 0;
  set.record = 3;
  set.guard = "NR";
  set.guardValues = {"A-1", "A-2"};
  set.fields = {{"NAME", "Müller & Söhne\nzweite Zeile"}, {"NR", " "}};
  StoredJournal::Step upsert;
  upsert.kind = JournalStep::Kind::Upsert;
  upsert.tag = TagDef("NR", "UPPER(NR)");
  upsert.key = "A-2";
  upsert.change = false;
  upsert.fields = {{"NR", "A-2"}};
  upsert.newFields = {{"DATUM", "20260115"}};
  StoredJournal::Step exact;
  exact.kind = JournalStep::Kind::Exact;
  exact.table = 1;
  exact.tag = TagDef("NR", "NR", "PROZENT > 0");
  exact.key = "A-2";
  exact.records = {{{"NR", "A-2"}, {"PROZENT", "12.5"}}, {}};
  StoredJournal::Step mark;
  mark.kind = JournalStep::Kind::Mark;
  mark.table = 2;
  mark.record = 12;
  mark.guard = "PROJEKTNR";
  mark.guardValues = {"P 1"};
  mark.deleted = true;
  mark.optional = true;
  StoredJournal::Step pack;
  pack.kind = JournalStep::Kind::Pack;
  pack.table = 1;
  j.steps = {set, upsert, exact, mark, pack};
  return j;
}

TEST(Journal, WirdGanzOderGarNichtGelesen) {
  const std::string text = storedJournalText(Example());
  const auto j = parseStoredJournal(text);
  ASSERT_TRUE(j);
  EXPECT_EQ(storedJournalText(*j), text);
  ASSERT_EQ(j->steps.size(), 5u);
  EXPECT_EQ(j->tables[1].path, "../RABATT");
  EXPECT_EQ(j->tables[0].count, 7);
  EXPECT_EQ(j->steps[0].fields[0].value, "Müller & Söhne\nzweite Zeile");
  EXPECT_FALSE(j->steps[1].change);
  EXPECT_EQ(j->steps[1].tag.expression, "UPPER(NR)");
  EXPECT_EQ(j->steps[2].tag.filter, "PROZENT > 0");
  EXPECT_EQ(j->steps[2].records.size(), 2u);
  EXPECT_TRUE(j->steps[3].deleted && j->steps[3].optional);
  EXPECT_EQ(j->steps[3].guardValues, std::vector<std::string>{"P 1"});

  const std::string head = "ZVJOURNAL 1\nBASIS x2e\nTABELLE x4b554e44454e -1\n";  // KUNDEN
  const struct {
    const char* name;
    std::string text;
  } damaged[] = {
      {"cut off", text.substr(0, text.size() - 5)},
      {"without its end", text.substr(0, text.rfind("ENDE"))},
      {"something after the end", text + "PACKEN 0\n.\n"},
      {"another head", "ZVJOURNAL 2" + text.substr(text.find('\n'))},
      {"no table", "ZVJOURNAL 1\nBASIS x2e\nENDE\n"},
      {"a table named by an absolute path", "ZVJOURNAL 1\nBASIS x2e\nTABELLE x2f4b554e44454e -1\nENDE\n"},
      {"a table name with a point", "ZVJOURNAL 1\nBASIS x2e\nTABELLE x4b2e4e -1\nENDE\n"},
      {"a step on a table not listed", head + "PACKEN 1\n.\nENDE\n"},
      {"a table after a step", head + "PACKEN 0\n.\nTABELLE x4b554e44454e -1\nENDE\n"},
      {"a field name with a point", head + "SETZEN 0 3 - 0\nF NA.ME x41\n.\nENDE\n"},
      {"a value not hexadecimal", head + "SETZEN 0 3 - 0\nF NAME x4g\n.\nENDE\n"},
      {"record 0", head + "SETZEN 0 0 - 0\n.\nENDE\n"},
      {"an unknown step", head + "LOESCHEN 0 3\n.\nENDE\n"},
      {"a pack with a field", head + "PACKEN 0\nF NAME x41\n.\nENDE\n"},
      {"a key without expression", head + "GENAU 0 NR x x x41\n.\nENDE\n"},
      {"a mark without guard value", head + "MARKE 0 4 NR 1 0\nENDE\n"},
  };
  for (const auto& d : damaged) EXPECT_FALSE(parseStoredJournal(d.text)) << d.name;
  EXPECT_TRUE(isJournalName("KUNDE-a1B2c3.JNL"));
  for (const char* n : {"KUNDE-a1B2c.JNL", "KUNDE_a1B2c3.JNL", "KUN.DE-a1B2c3.JNL", "-a1B2c3.JNL", "KUNDE-a1B2c3.jnl"})
    EXPECT_FALSE(isJournalName(n)) << n;
}

// Two tables in two folders, as a customer's address and its discounts: a
// customer record found by its number and its discounts as a whole set.
class JournalTabellen : public ::testing::Test {
 protected:
  void SetUp() override {
    root = dir.path();
    fs::create_directory(root + "/jahr");
    Neu();
  }
  void Neu() {
    for (const char* f : {"/KUNDEN", "/jahr/RABATT"})
      for (const char* e : {".DBF", ".ZVX"}) fs::remove(root + f + e);
    auto k = Table::create(root + "/KUNDEN", {{"NR", 'C', 10}, {"NAME", 'C', 30}, {"TEL", 'C', 20}}, {{"NR", "NR"}});
    for (auto [nr, name] : {std::pair{"K1", "Krämer"}, {"K2", "Nachbar"}}) {
      k->appendBlank();
      k->fieldOrThrow("NR").setText(nr);
      k->fieldOrThrow("NAME").setText(name);
      k->fieldOrThrow("TEL").setText("0711 1");
      k->flush();
    }
    auto r = Table::create(root + "/jahr/RABATT", {{"NR", 'C', 10}, {"WG", 'C', 3}, {"P", 'N', 6, 2}}, {{"NR", "NR"}});
    for (auto [nr, wg, p] : {std::tuple{"K1", "A1", 10.0}, {"K1", "B2", 20.0}, {"K2", "A1", 7.0}, {"K1", "C3", 5.0}}) {
      r->appendBlank();
      r->fieldOrThrow("NR").setText(nr);
      r->fieldOrThrow("WG").setText(wg);
      r->fieldOrThrow("P").setNumber(p);
      r->flush();
    }
  }
  // The change: K1's name, and its discounts become A1 12.5 and D4 100.
  Journal Aenderung() const {
    Journal j;
    j.name = "KUNDE";
    JournalStep a;
    a.kind = JournalStep::Kind::Upsert;
    a.table = root + "/KUNDEN";
    a.tag = "NR";
    a.key = "K1";
    a.fields = {{"NR", "K1"}, {"NAME", "Krämer & Söhne"}};
    JournalStep r;
    r.kind = JournalStep::Kind::Exact;
    r.table = root + "/jahr/RABATT";
    r.tag = "NR";
    r.key = "K1";
    r.records = {{{"NR", "K1"}, {"WG", "A1"}, {"P", "12.5"}}, {{"NR", "K1"}, {"WG", "D4"}, {"P", "100"}}};
    j.steps = {a, r};
    return j;
  }
  // Every live record of both tables as read through `k` and `r`, sorted.
  static std::string Stand(Table& k, Table& r) {
    std::vector<std::string> z;
    for (Table* t : {&k, &r}) {
      const long n = t->recordCount();
      for (long i = 1; i <= n; ++i) {
        if (!t->go(i) || t->deleted()) continue;
        std::string s = t->alias() + ":";
        for (int f = 0; f < t->fieldCount(); ++f) s += t->field(f).text() + "|";
        z.push_back(s);
      }
    }
    std::sort(z.begin(), z.end());
    std::string s;
    for (const auto& x : z) s += x + "\n";
    return s;
  }
  std::string StandFrisch() {
    auto k = Table::open(root + "/KUNDEN");
    auto r = Table::open(root + "/jahr/RABATT");
    return Stand(*k, *r);
  }
  bool Speichere() {
    auto k = Table::open(root + "/KUNDEN");
    k->openIndex({{"NR", "NR"}});
    auto r = Table::open(root + "/jahr/RABATT");
    r->openIndex({{"NR", "NR"}});
    std::string why;
    const bool ok = commitJournal(Aenderung(), {k.get(), r.get()}, &why);
    EXPECT_TRUE(ok) << why;
    return ok;
  }
  // A stored journal of one step: the customer record `satz` gets `name`.
  static StoredJournal NeuerName(long satz, const std::string& name) {
    StoredJournal j;
    j.tables = {{"KUNDEN", -1}};
    StoredJournal::Step schritt;
    schritt.table = 0;
    schritt.record = satz;
    schritt.fields = {{"NAME", name}};
    j.steps = {schritt};
    return j;
  }
  std::vector<std::string> Journale(const std::string& ordner) const {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(ordner))
      if (e.is_regular_file()) {
        const std::string n = e.path().filename().string();
        if (n.rfind("KUNDE-", 0) == 0 || n.rfind(".KUNDE-", 0) == 0) v.push_back(n);
      }
    return v;
  }
  ScratchDir dir;
  std::string root;
};

// The change killed before every one of its file changes. After each kill
// a program that had both tables open since before the change reads them
// as they were or as changed, whole, and then changes K1's telephone; the
// next program to open them finds that change kept (the journal was carried
// out before it, never over it) and the rest as it was or as changed.
TEST_F(JournalTabellen, GetoeteteAenderungVollendetDerNaechsteLeserVorSeinerEigenen) {
  const std::string alt = StandFrisch();
  ASSERT_TRUE(Speichere());
  const std::string neu = StandFrisch();
  ASSERT_NE(alt, neu);
  EXPECT_TRUE(Journale(root).empty());
  EXPECT_TRUE(Journale(root + "/jahr").empty());
  auto mitTelefon = [](std::string s) {
    const std::string von = "KUNDEN:K1|", bei = "|0711 1|";
    const std::size_t a = s.find(von);
    const std::size_t b = s.find(bei, a);
    return s.replace(b, bei.size(), "|0711 9|");
  };

  std::unique_ptr<absturz::Zweiter> leser;
  std::unique_ptr<Table> lk, lr;
  const auto e = absturz::JederPunkt(absturz::Lauf{
      .ordner = root,
      .vorbereiten =
          [&] {
            leser.reset();
            Neu();
            leser = std::make_unique<absturz::Zweiter>(
                [&] {
                  lk = Table::open(root + "/KUNDEN");
                  lk->openIndex({{"NR", "NR"}});
                  lr = Table::open(root + "/jahr/RABATT");
                  Stand(*lk, *lr);
                },
                [&](const std::string& befehl) -> std::string {
                  if (befehl == "lesen") return Stand(*lk, *lr);
                  lk->selectTag("NR");
                  if (lk->seek("K1", true) != SeekResult::Found) return "K1 fehlt";
                  lk->fieldOrThrow("TEL").setText("0711 9");
                  lk->flush();
                  return "ok";
                });
          },
      .kindStart = {},
      .speichern = [&] { Speichere(); },
      .pruefen =
          [&] {
            const std::string gelesen = leser->Sende("lesen");
            const bool war = gelesen == alt, wurde = gelesen == neu;
            const std::string geschrieben = leser->Sende("telefon");
            leser.reset();
            const std::string danach = StandFrisch();
            if (!war && !wurde) return absturz::Befund{absturz::Stand::Kaputt, "gelesen:\n" + gelesen};
            if (geschrieben != "ok" || danach != mitTelefon(war ? alt : neu))
              return absturz::Befund{absturz::Stand::Kaputt, geschrieben + ", danach:\n" + danach};
            if (!Journale(root).empty() || !Journale(root + "/jahr").empty())
              return absturz::Befund{absturz::Stand::Kaputt, "ein Journal blieb stehen"};
            return absturz::Befund{war ? absturz::Stand::Alt : absturz::Stand::Neu, {}};
          },
      .hoechstens = 500,
      .kindSekunden = 30});
  leser.reset();
  std::cout << "[          ] " << e.Zusammenfassung() << "\n";
  EXPECT_EQ(e.kaputt, 0) << e.Zusammenfassung();
  EXPECT_GT(e.alt, 0);
  EXPECT_GT(e.neu, 0);
}

// A reader that meets the journal of a change another program is still
// running waits for it and reads after it, and does not carry it out
// itself; a journal whose folder copy is missing (a writer cut off before
// it changed anything, or a file that names tables elsewhere) writes
// nothing and goes; a half-written journal file nobody holds goes too.
TEST_F(JournalTabellen, LaufendeAenderungWirdAbgewartetFremdeNichtAusgefuehrt) {
  const std::string alt = StandFrisch();
  const std::string datei = root + "/KUNDE-lauf12.JNL";
  xbtest::spit(datei, storedJournalText(NeuerName(1, "vom Schreiber")));
  int bereit[2];
  ASSERT_EQ(::pipe(bereit), 0);
  const pid_t schreiber = ::fork();
  if (schreiber == 0) {
    // The writer holds its journal, works for a while and removes it
    // without having changed the record (it is its own business).
    const int f = ::open(datei.c_str(), O_RDWR | O_CLOEXEC);
    struct flock l {};
    l.l_type = F_WRLCK;
    if (f < 0 || ::fcntl(f, F_OFD_SETLK, &l) != 0) ::_exit(1);
    (void)!::write(bereit[1], "1", 1);
    ::usleep(300000);
    ::unlink(datei.c_str());
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(bereit[0], &c, 1), 1);
  const auto vorher = std::chrono::steady_clock::now();
  EXPECT_EQ(StandFrisch(), alt);
  EXPECT_GE(std::chrono::steady_clock::now() - vorher, std::chrono::milliseconds(250));
  int status = -1;
  ::waitpid(schreiber, &status, 0);
  EXPECT_EQ(status, 0);
  ::close(bereit[0]);
  ::close(bereit[1]);

  // A journal in the root that names the discounts of the year folder,
  // where no copy of it stands: nothing is written, and it goes.
  StoredJournal fremd;
  fremd.tables = {{"jahr/RABATT", -1}};
  StoredJournal::Step weg;
  weg.kind = JournalStep::Kind::Exact;
  weg.tag = TagDef("NR", "NR");
  weg.key = "K2";
  fremd.steps = {weg};
  xbtest::spit(root + "/KUNDE-fremd1.JNL", storedJournalText(fremd));
  xbtest::spit(root + "/.KUNDE-halb12.neu", "ZVJOUR");
  EXPECT_EQ(StandFrisch(), alt);
  EXPECT_TRUE(Journale(root).empty());
}

// A program that runs for days opens its tables again and again: a folder
// it found without journals is not listed again while it stands as it was,
// but a journal a killed change of another program left there since is
// finished at the next open.
TEST_F(JournalTabellen, EinSpaeterHinterlassenesJournalVollendetDieNaechsteOeffnung) {
  // Folders that changed within the file system clock's last ticks are
  // looked over at every open; these are let age first.
  ::usleep(150000);
  const std::string alt = StandFrisch();
  EXPECT_EQ(StandFrisch(), alt);
  xbtest::spit(root + "/KUNDE-tot123.JNL", storedJournalText(NeuerName(2, "vom Getoeteten")));
  const std::string danach = StandFrisch();
  EXPECT_NE(danach.find("KUNDEN:K2|vom Getoeteten|"), std::string::npos) << danach;
  EXPECT_TRUE(Journale(root).empty());
}

// A change killed while it filled a record it added leaves that record
// deleted, half filled. Finished by the engine (which holds the table
// whole), the journal fills that record instead of adding another.
TEST_F(JournalTabellen, EinHalbAngefuegterSatzWirdGanzGefuellt) {
  StoredJournal j;
  j.tables = {{"KUNDEN", 2}};
  StoredJournal::Step s;
  s.kind = JournalStep::Kind::Upsert;
  s.tag = TagDef("NR", "NR");
  s.key = "K3";
  s.fields = {{"NR", "K3"}, {"NAME", "Neu"}};
  j.steps = {s};
  {
    auto k = Table::open(root + "/KUNDEN");
    k->appendBlank(true);
    k->fieldOrThrow("TEL").setText("halb");
    k->flush();
  }
  xbtest::spit(root + "/KUNDE-abc123.JNL", storedJournalText(j));
  auto k = Table::open(root + "/KUNDEN");
  EXPECT_EQ(k->recordCount(), 3);
  k->go(3);
  EXPECT_FALSE(k->deleted());
  EXPECT_EQ(k->fieldOrThrow("NR").text(), "K3");
  EXPECT_EQ(k->fieldOrThrow("TEL").text(), "");
  EXPECT_TRUE(Journale(root).empty());
}

// Deleted records leave the table by a pack in the journal. While another
// open of the table stands in the way of the pack, the journal keeps only
// its pack: a record changed meanwhile keeps that change when the next
// program that has the table to itself packs it.
TEST_F(JournalTabellen, EinPackenWartetOhneDieSaetzeNochmalZuSchreiben) {
  auto k = Table::open(root + "/KUNDEN");
  k->openIndex({{"NR", "NR"}});
  Journal j;
  j.name = "KUNDE";
  JournalStep setzen;
  setzen.table = root + "/KUNDEN";
  setzen.record = 2;
  setzen.fields = {{"TEL", "0711 2"}};
  JournalStep weg;
  weg.kind = JournalStep::Kind::Exact;
  weg.table = root + "/KUNDEN";
  weg.tag = "NR";
  weg.key = "K1";
  JournalStep packen;
  packen.kind = JournalStep::Kind::Pack;
  packen.table = root + "/KUNDEN";
  j.steps = {setzen, weg, packen};
  {
    auto anderer = Table::open(root + "/KUNDEN");
    std::string why;
    EXPECT_TRUE(commitJournal(j, {k.get()}, &why)) << why;
    EXPECT_EQ(Journale(root).size(), 1u);
    EXPECT_EQ(k->recordCount(), 2);
    // Changed meanwhile by another program.
    anderer->go(2);
    anderer->fieldOrThrow("TEL").setText("0711 3");
    anderer->flush();
  }
  k.reset();
  k = Table::open(root + "/KUNDEN");
  EXPECT_TRUE(Journale(root).empty());
  ASSERT_EQ(k->recordCount(), 1);
  k->go(1);
  EXPECT_EQ(k->fieldOrThrow("NR").text(), "K2");
  EXPECT_EQ(k->fieldOrThrow("TEL").text(), "0711 3");
}

}  // namespace
