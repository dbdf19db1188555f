// Index tags: the key expressions of the table layouts, descending, unique
// and filtered tags, seeks on partial keys.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/xbase.h"
#include "test_util.h"

using namespace zv::xbase;
using xbtest::ScratchDir;

namespace {

// A heat-generator-like table with the field kinds the layouts index.
std::vector<FieldDef> layout() {
  return {{"HERSTELLER", 'C', 50, 0}, {"TYP", 'C', 50, 0},  {"BRST", 'N', 3, 0},   {"QN", 'N', 10, 1},
          {"BAUJAHR", 'C', 10, 0},    {"SYSNR", 'N', 5, 0}, {"QFORM", 'N', 2, 0},  {"WEITE1", 'N', 6, 3},
          {"WEITE2", 'N', 6, 3},      {"ORT", 'C', 50, 0},  {"DATUM", 'D', 8, 0},  {"HAND", 'L', 1, 0},
          {"ABSCHN_NR", 'N', 3, 0}};
}

struct Rec {
  const char* hersteller;
  const char* typ;
  int brst;
  double qn;
  int sysnr;
  int qform;
  double weite1;
  const char* ort;
  const char* datum;
  bool hand;
};

const Rec kRecords[] = {
    {"Zeta", "B1", 2, 24.0, 100, 0, 0.16, "berlin", "20200101", true},
    {"Alpha", "K2", 1, 11.5, 20, 1, 0.2, "Aachen", "20191231", false},
    {"Mü", "X", 3, 8.0, 100, 1, 0.13, "Öhringen", "20210615", true},
    {"Alpha", "A9", 1, 35.0, 7, 0, 0.113, "aalen", "", false},
    {"Beta", "C3", 12, 24.0, 20, 0, 0.3, "Bonn", "20200101", true},
};

void fill(Table& t) {
  for (const Rec& r : kRecords) {
    t.appendBlank();
    t.fieldOrThrow("HERSTELLER").setText(r.hersteller);
    t.fieldOrThrow("TYP").setText(r.typ);
    t.fieldOrThrow("BRST").setInteger(r.brst);
    t.fieldOrThrow("QN").setNumber(r.qn);
    t.fieldOrThrow("SYSNR").setInteger(r.sysnr);
    t.fieldOrThrow("QFORM").setInteger(r.qform);
    t.fieldOrThrow("WEITE1").setNumber(r.weite1);
    t.fieldOrThrow("ORT").setText(r.ort);
    t.fieldOrThrow("DATUM").setText(r.datum);
    t.fieldOrThrow("HAND").setBoolean(r.hand);
  }
  t.flush();
}

std::vector<long> order(Table& t, const std::string& tag) {
  t.selectTag(tag);
  std::vector<long> out;
  for (bool on = t.top(); on; on = t.skip()) out.push_back(t.recno());
  std::vector<long> back;
  for (bool on = t.bottom(); on; on = t.skip(-1)) back.insert(back.begin(), t.recno());
  EXPECT_EQ(out, back) << "backward walk of " << tag;
  std::vector<long> oneRead;
  t.walk([&] {
    oneRead.push_back(t.recno());
    return true;
  });
  EXPECT_EQ(out, oneRead) << "walk of one read of " << tag;
  EXPECT_TRUE(t.eof());
  return out;
}

}  // namespace

// Each key expression form of the table layouts, with the record order it
// gives over kRecords.
TEST(Index, KeyExpressionForms) {
  struct Case {
    const char* expression;
    std::vector<long> order;
    int keyLength;
  };
  const std::vector<Case> cases = {
      {"HERSTELLER", {2, 4, 5, 3, 1}, 50},
      {"QN", {3, 2, 1, 5, 4}, 8},
      {"STR(SYSNR,5)", {4, 2, 5, 1, 3}, 5},
      {"STR(SYSNR,5)+STR(QFORM,2)", {4, 5, 2, 1, 3}, 7},
      {"STR(WEITE1, 5, 3)+STR(WEITE2, 5, 3)", {4, 3, 1, 2, 5}, 10},
      {"HERSTELLER+STR(BRST)", {2, 4, 5, 3, 1}, 60},
      {"LEFT(HERSTELLER,15)+TYP+STR(BRST)+STR(QN,10,1)+LEFT(BAUJAHR,10)", {4, 2, 5, 3, 1}, 95},
      {"UPPER(LEFT(ORT,1))", {2, 4, 1, 5, 3}, 1},
      {"UPPER(ORT)", {2, 4, 1, 5, 3}, 50},
      {"DTOS(DATUM)+TYP", {4, 2, 1, 5, 3}, 58},
      {"DATUM", {4, 2, 1, 5, 3}, 8},
      {"SUBSTR(TYP,2,1)", {3, 1, 2, 5, 4}, 1},
      {"RIGHT(TRIM(TYP),1)+TYP", {1, 2, 5, 4, 3}, 50},
      {"STR (SYSNR, 10, 0)", {4, 2, 5, 1, 3}, 10},
      {"VAL(SUBSTR(TYP,2,1))", {3, 1, 2, 5, 4}, 8},
      {"IIF(HAND, 'J', 'N')+HERSTELLER", {5, 3, 1, 2, 4}, 51},
      {"STR(ABSCHN_NR,3,0)", {1, 2, 3, 4, 5}, 3},
  };
  ScratchDir dir;
  auto t = Table::create(dir.file("KEYS"), layout());
  fill(*t);
  std::vector<TagDef> tags;
  for (size_t i = 0; i < cases.size(); ++i) tags.push_back({"T" + std::to_string(i), cases[i].expression});
  t->openIndex(tags);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].expression);
    EXPECT_EQ(order(*t, "T" + std::to_string(i)), cases[i].order);
    EXPECT_EQ(t->tag("T" + std::to_string(i))->keyLength(), cases[i].keyLength);
  }
}

TEST(Index, DescendingUniqueAndFilteredTags) {
  ScratchDir dir;
  auto t = Table::create(dir.file("DUF"), layout(),
                         {{"PRIM_E", "HERSTELLER+STR(QN,10,1)", "", false, true},
                          {"UNI", "HERSTELLER", "", true, false},
                          {"HANDF", "HERSTELLER", "HAND", false, false},
                          {"UNIDESC", "STR(QN,10,1)", "", true, true}});
  fill(*t);
  EXPECT_EQ(order(*t, "PRIM_E"), (std::vector<long>{1, 3, 5, 4, 2}));
  EXPECT_EQ(order(*t, "UNI"), (std::vector<long>{2, 5, 3, 1}));  // first "Alpha" kept
  EXPECT_EQ(order(*t, "HANDF"), (std::vector<long>{5, 3, 1}));
  EXPECT_EQ(order(*t, "UNIDESC"), (std::vector<long>{4, 1, 2, 3}));
  // Skipping from a record the tag leaves out goes on from where its key stands.
  t->selectTag("UNI");
  t->go(4);  // the hidden second "Alpha"
  EXPECT_TRUE(t->skip());
  EXPECT_EQ(t->recno(), 5);
  t->selectTag("HANDF");
  t->go(2);  // filtered out, key "Alpha"
  EXPECT_TRUE(t->skip());
  EXPECT_EQ(t->recno(), 5);
  t->go(2);
  EXPECT_FALSE(t->skip(-1));
  EXPECT_TRUE(t->bof());

  // Changing a record moves it in every tag; the filter follows the change.
  t->go(2);
  t->fieldOrThrow("HAND").setBoolean(true);
  t->fieldOrThrow("HERSTELLER").setText("Omega");
  t->flush();
  EXPECT_EQ(order(*t, "HANDF"), (std::vector<long>{5, 3, 2, 1}));
  EXPECT_EQ(order(*t, "UNI"), (std::vector<long>{4, 5, 3, 2, 1}));
  // A seek on a descending tag finds the first match in its order.
  t->selectTag("PRIM_E");
  EXPECT_EQ(t->seek("Alpha"), SeekResult::Found);
  EXPECT_EQ(t->recno(), 4);
  // A deleted record stays in its tags until the table is packed.
  t->go(1);
  t->setDeleted();
  EXPECT_EQ(order(*t, "UNI").size(), 5u);
  t->pack();
  EXPECT_EQ(order(*t, "UNI"), (std::vector<long>{3, 4, 2, 1}));
  EXPECT_EQ(order(*t, ""), (std::vector<long>{1, 2, 3, 4}));
  // A walk ended early stands on its record, which can be changed as after
  // a skip.
  t->selectTag("UNI");
  t->walk([&] { return t->fieldOrThrow("HERSTELLER").text() != "Mü"; });
  ASSERT_EQ(t->recno(), 2);
  t->fieldOrThrow("HERSTELLER").setText("Nü");
  t->flush();
  EXPECT_EQ(order(*t, "UNI"), (std::vector<long>{3, 4, 2, 1}));
  auto again = Table::open(dir.file("DUF"));
  ASSERT_TRUE(again->go(2));
  EXPECT_EQ(again->fieldOrThrow("HERSTELLER").text(), "Nü");
}

// The rows of a list (Table::rows): the fields asked for, in the tag's
// order or in record order, deleted records left out or kept, and a field
// not held refused.
TEST(Index, RowsHoldTheFieldsAskedForInTheirOrder) {
  ScratchDir dir;
  auto t = Table::create(dir.file("ROWS"), layout(), {{"HER", "HERSTELLER"}});
  fill(*t);
  t->go(5);
  t->setDeleted();
  t->flush();
  const int her = t->fieldIndex("HERSTELLER"), ort = t->fieldIndex("ORT");
  const auto recnos = [](const Rows& r) {
    std::vector<long> v;
    for (size_t i = 0; i < r.size(); ++i) v.push_back(r.recno(i));
    return v;
  };
  t->selectTag("HER");
  const Rows live = t->rows({ort, her}, false);
  EXPECT_EQ(recnos(live), (std::vector<long>{2, 4, 3, 1}));
  EXPECT_EQ(live.text(2, ort), "Öhringen");
  EXPECT_EQ(live.text(2, her), "Mü");
  EXPECT_EQ(live.bytes(2, her), zv::text::utf8ToCp1252("Mü") + std::string(48, ' '));
  EXPECT_FALSE(live.deleted(0));
  const auto fails = [&](const std::function<void()>& f) {
    try {
      f();
    } catch (const Error& e) {
      return e.code() == ErrorCode::Field;
    }
    return false;
  };
  EXPECT_TRUE(fails([&] { (void)live.text(0, t->fieldIndex("QN")); }));
  EXPECT_TRUE(fails([&] { (void)t->rows({99}); }));
  EXPECT_THROW((void)live.text(4, her), std::out_of_range);
  const Rows all = t->rows({her});
  EXPECT_EQ(recnos(all), (std::vector<long>{2, 4, 5, 3, 1}));
  EXPECT_TRUE(all.deleted(2));
  t->selectTag("");
  const Rows inOrder = t->rows({}, false);
  EXPECT_EQ(recnos(inOrder), (std::vector<long>{1, 2, 3, 4}));
  EXPECT_EQ(inOrder.text(3, t->fieldIndex("QN")), "35.0");
  EXPECT_TRUE(Rows().empty());
}

TEST(Index, SeekPartialExactAndNumeric) {
  ScratchDir dir;
  auto t = Table::create(dir.file("SEEK"), layout(),
                         {{"KEY_H_B_E", "HERSTELLER+STR(BRST)"}, {"KEY_SYS", "SYSNR"}, {"KEYORT", "UPPER(LEFT(ORT,1))"}});
  fill(*t);
  t->selectTag("KEY_H_B_E");
  EXPECT_EQ(t->seek("Alpha"), SeekResult::Found);
  EXPECT_EQ(t->recno(), 2);
  EXPECT_EQ(t->seekNext("Alpha"), SeekResult::Found);
  EXPECT_EQ(t->recno(), 4);
  EXPECT_EQ(t->seekNext("Alpha"), SeekResult::After);
  EXPECT_EQ(t->recno(), 5);
  // The full key, as callers format it: "%-50s%10d".
  const std::string full = zv::text::fitWidth("Beta", 50) + "        12";
  EXPECT_EQ(t->seek(full), SeekResult::Found);
  EXPECT_EQ(t->recno(), 5);
  EXPECT_EQ(t->seek("Alp", true), SeekResult::After);  // padded: "Alp   ..." is no key
  EXPECT_EQ(t->seek("Alpha", true), SeekResult::After);
  EXPECT_EQ(t->seek("Mü"), SeekResult::Found);
  EXPECT_EQ(t->recno(), 3);
  EXPECT_EQ(t->seek("Zz"), SeekResult::Eof);
  EXPECT_TRUE(t->eof());

  t->selectTag("KEY_SYS");
  EXPECT_EQ(t->seek(100.0), SeekResult::Found);
  EXPECT_EQ(t->recno(), 1);
  EXPECT_EQ(t->seekNext(100.0), SeekResult::Found);
  EXPECT_EQ(t->recno(), 3);
  EXPECT_EQ(t->seek(21.0), SeekResult::After);
  EXPECT_EQ(t->fieldOrThrow("SYSNR").integer(), 100);
  EXPECT_EQ(t->seek("20"), SeekResult::Found);  // a text on a numeric tag is read as a number

  t->selectTag("KEYORT");
  EXPECT_EQ(t->seek("Ö"), SeekResult::Found);
  EXPECT_EQ(t->recno(), 3);
  t->selectTag("");
  EXPECT_THROW(t->seek("A"), Error);
  EXPECT_THROW(t->selectTag("NOPE"), Error);
}

TEST(Index, AppendedRecordsJoinTheTagsAndTheStateFileTellsARebuild) {
  ScratchDir dir;
  const std::vector<TagDef> tags = {{"KEY_SYS", "SYSNR"}};
  {
    auto t = Table::create(dir.file("STATE"), layout());
    EXPECT_TRUE(t->openIndex(tags));  // no index yet
    fill(*t);
  }
  auto t = Table::open(dir.file("STATE"));
  EXPECT_FALSE(t->openIndex(tags));  // same tag list: up to date
  t->selectTag("KEY_SYS");
  t->appendBlank();
  t->fieldOrThrow("SYSNR").setInteger(1);
  t->flush();
  ASSERT_TRUE(t->top());
  EXPECT_EQ(t->recno(), 6);
  EXPECT_TRUE(t->openIndex({{"KEY_SYS", "SYSNR"}, {"KEY_T", "TYP"}}));  // another list
  EXPECT_THROW(t->openIndex({{"BAD", "NOSUCHFIELD"}}), Error);
  EXPECT_THROW(t->openIndex({{"BAD", "HERSTELLER", "QN"}}), Error);  // filter not logical
}

// A state file left by an earlier table of the same name is reset in place,
// never removed: another program may already have opened the new table and
// work with that very file. A file that is no state file is replaced.
TEST(Index, AnEarlierTablesStateFileIsResetInPlace) {
  ScratchDir dir;
  const std::vector<TagDef> tags = {{"KEY_SYS", "SYSNR"}};
  Table::create(dir.file("ALT"), layout(), tags);
  std::remove(dir.file("ALT.DBF").c_str());
  struct stat before {};
  ASSERT_EQ(::stat(dir.file("ALT.ZVX").c_str(), &before), 0);
  std::FILE* holder = std::fopen(dir.file("ALT.ZVX").c_str(), "rb");  // keeps the inode from reuse
  auto t = Table::create(dir.file("ALT"), layout());
  struct stat after {};
  ASSERT_EQ(::stat(dir.file("ALT.ZVX").c_str(), &after), 0);
  if (holder) std::fclose(holder);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_TRUE(t->openIndex(tags));  // the earlier table's index does not count

  xbtest::spit(dir.file("NEU.ZVX"), "kein Zustand");
  Table::create(dir.file("NEU"), layout(), tags);
  EXPECT_EQ(xbtest::slurp(dir.file("NEU.ZVX")).substr(0, 4), "ZVXJ");
  EXPECT_THROW(Table::create(dir.file("NEU"), layout()), Error);  // exists: never replaced
}

// Tags of the simple kinds are built from byte copies of the record, not
// by the expression evaluator; their keys and order must be the
// evaluator's, also for numbers another program stored in other forms.
TEST(Index, ByteCopyKeysAndTheirOrderAgreeWithTheExpressions) {
  ScratchDir dir;
  {
    auto t = Table::create(dir.file("PLAN"), {{"NAME", 'C', 8, 0}, {"NR", 'N', 6, 2}, {"GANZ", 'N', 4, 0}});
    const char* names[] = {"müller", "Zeta", "", "abc", "Ärger", "zeta", "b", "müller"};
    for (int i = 0; i < 16; ++i) {
      t->appendBlank();
      t->fieldOrThrow("NAME").setText(names[i % 8]);
      t->fieldOrThrow("NR").setNumber((i % 5) * 12.345 - 20);
      t->fieldOrThrow("GANZ").setInteger(i % 3 - 1);
    }
  }
  // Numbers as other writers leave them: left-aligned, leading zeros, a
  // negative zero, blanks, an exponent, a sign, text.
  std::string dbf = xbtest::slurp(dir.file("PLAN.DBF"));
  const char* forms[] = {"12.5  ", "007.10", " -0.00", "      ", "  1e2 ", "+3.00 ", "abc   ", "123456"};
  const size_t first = 32 + 3 * 32 + 1, rl = 1 + 8 + 6 + 4;
  for (size_t i = 0; i < 8; ++i) std::memcpy(dbf.data() + first + (2 * i + 1) * rl + 9, forms[i], 6);
  xbtest::spit(dir.file("PLAN.DBF"), dbf);

  auto t = Table::open(dir.file("PLAN"));
  const std::vector<TagDef> tags = {
      {"A", "UPPER(NAME)+STR(NR,6,2)"},   {"B", "LEFT(NAME,3)+SUBSTR(NAME,2,4)+'x'+SUBSTR(NAME,9)"},
      {"C", "STR(NR)+STR(GANZ,3)"},       {"D", "STR(NR,5,1)+STR(NR,9,3)+STR(GANZ,2,1)"},
      {"E", "NR"},                        {"F", "UPPER(LEFT(NAME,2))+NAME", "", false, true},
      {"G", "GANZ", "", false, true},     {"H", "NAME", "NR > 0", true, false},
  };
  t->openIndex(tags);
  for (const TagDef& d : tags) {
    SCOPED_TRACE(d.expression);
    const Tag tag = *t->tag(d.name);
    Expression expr(d.expression, *t);
    Expression filter(d.filter.empty() ? ".T." : d.filter, *t);
    // (key, record) of every record in the tag by the evaluator, sorted
    std::vector<std::pair<std::string, long>> expected;
    for (long r = 1; r <= t->recordCount(); ++r) {
      t->go(r);
      if (!filter.logical()) continue;
      std::string k = expr.sortKey();
      k.resize(static_cast<size_t>(tag.keyLength()), ' ');
      EXPECT_EQ(t->currentKey(tag), k) << "record " << r;
      expected.emplace_back(k, r);
    }
    std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
      return d.descending ? a.first > b.first : a.first < b.first;
    });
    if (d.unique)
      expected.erase(std::unique(expected.begin(), expected.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }),
                     expected.end());
    std::vector<long> want;
    for (const auto& e : expected) want.push_back(e.second);
    EXPECT_EQ(order(*t, d.name), want);
  }
}

// The tags kept between opens: a table left as it was opens with them
// (the file is not written anew); after any change, by this engine or by
// another program without a word in the state file, after a pack, or with
// a damaged or foreign file, the tags are those built from the records.
TEST(Index, TagsKeptBetweenOpensAreUsedOnlyWhileTheyFitTheRecords) {
  const std::vector<FieldDef> fields = {{"NAME", 'C', 20, 0}, {"NR", 'N', 6, 0}};
  const std::vector<TagDef> tags = {{"NAME", "UPPER(NAME)"}, {"NR", "NR", "", false, true}, {"GROSS", "NAME", "NR > 700"}};
  constexpr int kCount = 1500;
  auto make = [&](const ScratchDir& d) {
    auto t = Table::create(d.file("K"), fields, tags);
    t->lockTable();
    for (int i = 1; i <= kCount; ++i) {
      t->appendBlank();
      t->fieldOrThrow("NAME").setText(zv::text::format("Name %d", (i * 7919) % kCount));
      t->fieldOrThrow("NR").setInteger(i);
    }
    t->unlockAll();
  };
  // Every tag's order of a table opened as the engine opens it, against
  // one built from the records (the kept tags moved away for it).
  auto orders = [&](const ScratchDir& d) {
    std::vector<std::vector<long>> out;
    auto t = Table::open(d.file("K"));
    t->openIndex(tags);
    for (const TagDef& tag : tags) out.push_back(order(*t, tag.name));
    return out;
  };
  auto built = [&](const ScratchDir& d) {
    std::filesystem::rename(d.file("K.ZVI"), d.file("weg"));
    auto o = orders(d);
    std::filesystem::rename(d.file("weg"), d.file("K.ZVI"));
    return o;
  };
  auto inode = [](const std::string& f) {
    struct stat st {};
    return ::stat(f.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  auto pokeRecord = [&](const ScratchDir& d, long n, const std::string& name) {
    // Another program's write that the state file never hears of.
    auto t = Table::open(d.file("K"));
    const std::string bytes = " " + name + std::string(20 - name.size(), ' ');
    std::string dbf = xbtest::slurp(d.file("K.DBF"));
    dbf.replace(static_cast<size_t>(t->headerLength() + (n - 1) * t->recordLength()), bytes.size(), bytes);
    t.reset();
    xbtest::spit(d.file("K.DBF"), dbf);
  };
  struct Case {
    const char* what;
    std::function<void(const ScratchDir&)> change;
    bool reorders = true;
  };
  const std::vector<Case> cases = {
      {"a change through the engine", [](const ScratchDir& d) {
         auto t = Table::open(d.file("K"));
         t->go(10);
         t->fieldOrThrow("NAME").setText("AAA zuerst");
         t->fieldOrThrow("NR").setInteger(9999);
       }},
      {"a write the state file never heard of", [&](const ScratchDir& d) { pokeRecord(d, 20, "aaa unbemerkt"); }},
      {"records appended since", [](const ScratchDir& d) {
         auto t = Table::open(d.file("K"));
         for (int i = 0; i < 3; ++i) {
           t->appendBlank();
           t->fieldOrThrow("NAME").setText(zv::text::format("A neu %d", i));
           t->fieldOrThrow("NR").setInteger(5000 + i);
         }
       }},
      {"a pack", [](const ScratchDir& d) {
         auto t = Table::open(d.file("K"));
         t->go(1);
         t->setDeleted();
         t->pack();
       }},
      {"a damaged file", [](const ScratchDir& d) {
         std::string zvi = xbtest::slurp(d.file("K.ZVI"));
         zvi[zvi.size() / 2] ^= 1;
         xbtest::spit(d.file("K.ZVI"), zvi);
       }, false},
      {"a cut-off file", [](const ScratchDir& d) {
         std::filesystem::resize_file(d.file("K.ZVI"), std::filesystem::file_size(d.file("K.ZVI")) / 3);
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir d;
    make(d);
    ASSERT_TRUE(std::filesystem::exists(d.file("K.ZVI")));
    // Opened and closed without a change: the kept tags are read, not
    // built and written again.
    const auto before = orders(d);
    const auto kept = inode(d.file("K.ZVI"));
    EXPECT_EQ(orders(d), before);
    EXPECT_EQ(inode(d.file("K.ZVI")), kept);
    c.change(d);
    const auto after = orders(d);
    EXPECT_EQ(after, built(d));
    if (c.reorders) {
      EXPECT_NE(after, before);
    }
    // The next open finds tags that fit again.
    EXPECT_EQ(orders(d), after);
  }
  // Another tag list does not take the kept tags of this one.
  ScratchDir d;
  make(d);
  auto t = Table::open(d.file("K"));
  t->openIndex({{"NAME", "NAME", "", false, true}});
  t->selectTag("NAME");
  std::vector<long> desc;
  for (bool on = t->top(); on; on = t->skip()) desc.push_back(t->recno());
  t->openIndex(tags);
  EXPECT_EQ(desc.front(), order(*t, "NAME").back());
}
