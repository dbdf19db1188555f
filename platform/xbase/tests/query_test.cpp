// Query expressions, the quoting helper and relations.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/xbase/xbase.h"
#include "test_util.h"

using namespace zv::xbase;
using xbtest::ScratchDir;

namespace {

// Builds small tables in a scratch directory and checks which records the query expressions pick,
// and in what order. The helpers fill a five-record table and collect the record numbers for which
// a query holds, so the expected lists in the tests are positions in the row array, counted from
// 1. The quoting test sends difficult texts through the same path and expects them to stay plain
// data. The relation test links three tables and depends on its sequence: each query, sort or
// deletion builds on the state the steps before it left.
std::unique_ptr<Table> places(const ScratchDir& dir) {
  auto t = Table::create(dir.file("PLZORT"), {{"PLZ", 'C', 10}, {"ORT", 'C', 50}, {"LAND", 'C', 50},
                                              {"GEOH", 'N', 5}, {"HAND", 'L', 1}, {"DATUM", 'D', 8}});
  struct R {
    const char* plz;
    const char* ort;
    const char* land;
    int geoh;
    bool hand;
    const char* datum;
  };
  const R rows[] = {
      {"10115", "Berlin", "Deutschland", 34, true, "20200101"},
      {"52062", "Aachen", "Deutschland", -99, false, "20191231"},
      {"74613", "Öhringen", "Deutschland", 230, true, ""},
      {"1010", "Wien", "Österreich", 151, false, "20210101"},
      {"11111", "O'Brien \"City\"", "Irland", 5, true, "20200615"},
  };
  for (const R& r : rows) {
    t->appendBlank();
    t->fieldOrThrow("PLZ").setText(r.plz);
    t->fieldOrThrow("ORT").setText(r.ort);
    t->fieldOrThrow("LAND").setText(r.land);
    t->fieldOrThrow("GEOH").setInteger(r.geoh);
    t->fieldOrThrow("HAND").setBoolean(r.hand);
    t->fieldOrThrow("DATUM").setText(r.datum);
  }
  // One flush after the loop is enough: each new append keeps the changes of the record before it,
  // so only the last record is still pending here.
  t->flush();
  return t;
}

std::vector<long> matches(Table& t, const std::string& query) {
  // Compiled once and bound to the table; logical() then takes its values from whichever record is
  // current, so the walk must position the table before each call.
  Expression e(query, t);
  std::vector<long> out;
  for (bool on = t.top(); on; on = t.skip())
    if (e.logical()) out.push_back(t.recno());
  return out;
}

}  // namespace

TEST(Query, ComparisonsAndLogic) {
  struct Case {
    const char* query;
    std::vector<long> records;
  };
  // Record 1 shows the precedence in "GEOH * 2 - 8 / 4 = 66": 34 * 2 is 68, 8 / 4 is 2, and 68 - 2
  // gives 66, where strict left to right would give 15. CTOD reads month/day/year, so 12/31/2019
  // is one day before Berlin's date.
  const std::vector<Case> cases = {
      {"ORT='Berlin'", {1}},
      {"ORT = 'Ber'", {1}},          // "=" reaches as far as the right-hand text
      {"ORT == 'Ber'", {}},          // "==" compares whole texts
      {"ORT == 'Berlin'", {1}},
      {"TRIM(ORT) = 'Berlin '", {}},  // the left text ends first
      {"ORT = ''", {1, 2, 3, 4, 5}},
      {"LAND='%-4s'", {}},
      {"ORT <> 'Berlin' .and. LAND = \"Deutschland\"", {2, 3}},
      {"GEOH > 100", {3, 4}},
      {"GEOH = -99", {2}},
      {"GEOH >= 34 .AND. GEOH <= 151", {1, 4}},
      {"HAND", {1, 3, 5}},
      {"HAND=.T. .and. GEOH <> -99", {1, 3, 5}},
      {".NOT. HAND", {2, 4}},
      {"!HAND .OR. GEOH < 10", {2, 4, 5}},
      {"'hen' $ ORT", {2}},
      {"'ÖST' $ UPPER(LAND)", {4}},
      {"(GEOH > 100 .or. PLZ = '1') .and. .not. LAND = 'Ö'", {1, 3, 5}},
      {"DATUM > CTOD('12/31/2019')", {1, 4, 5}},
      {"DTOS(DATUM) = '2020'", {1, 5}},
      {"EMPTY(DATUM)", {3}},
      {"DELETED()=.F.", {1, 2, 3, 4, 5}},
      {"VAL(PLZ) < 20000", {1, 4, 5}},
      {"IIF(HAND, GEOH, 0) > 30", {1, 3}},
      {"STR(GEOH,5) = '  -99'", {2}},
      {"STR(-0.4,3) == '  0'", {1, 2, 3, 4, 5}},  // no negative zero
      {"LEFT(ORT,1)+RIGHT(TRIM(ORT),1) = 'Bn'", {1}},
      {"SUBSTR(PLZ,2,2) = '01'", {1, 4}},
      {"RECNO() > 3", {4, 5}},
      {"GEOH * 2 - 8 / 4 = 66", {1}},
      {"LEN(TRIM(ORT)) = 4", {4}},
      {"DATUM - CTOD('12/31/2019') = 1", {1}},
  };
  ScratchDir dir;
  auto t = places(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(matches(*t, c.query), c.records);
  }
}

TEST(Query, FaultyExpressionsAreRefusedWhenCompiled) {
  ScratchDir dir;
  auto t = places(dir);
  for (const char* bad : {"ORT = 5", "NOFIELD = 1", "ORT = 'open", "GEOH +", "FOO(ORT)", "HAND < .T.",
                          "ORT .and. HAND", "X->ORT = 'a'", "ORT = 'a' )", "'a' $ GEOH"}) {
    SCOPED_TRACE(bad);
    try {
      // The constructor alone must throw, with no record evaluated. The cases cover mixed types,
      // unknown fields, functions and aliases, an open quote, a missing operand and a stray
      // bracket.
      Expression e(bad, *t);
      ADD_FAILURE() << "compiled";
    } catch (const Error& e) {
      EXPECT_EQ(e.code(), ErrorCode::Expression);
      // The message has to carry the whole query text, so that the faulty expression can be found
      // from the error.
      EXPECT_NE(e.message().find(bad), std::string::npos);
    }
  }
}

TEST(Quote, NoTextCanChangeTheExpression) {
  EXPECT_EQ(quote("Berlin"), "'Berlin'");
  EXPECT_EQ(quote(""), "''");
  // An apostrophe cannot stand inside a single-quoted literal, so the text is split there and the
  // apostrophe joined back in as a double-quoted piece.
  EXPECT_EQ(quote("O'Brien"), "'O'+\"'\"+'Brien'");
  EXPECT_EQ(quotePadded("ab", 4), "'ab  '");
  EXPECT_EQ(equalsText("ORT", "x"), "ORT='x'");

  ScratchDir dir;
  auto t = places(dir);
  // Each hostile text must match only the record that holds it, if any.
  const std::vector<std::string> texts = {
      "O'Brien \"City\"", "' .OR. 'x'='x", "\" .OR. .T. .OR. \"", "'''", "\"\"", "]", "Berlin' .OR. ORT='Wien",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    // TRIM removes the field's padding and "==" compares whole texts; with "=" a record that
    // merely begins with the text would match as well.
    const auto got = matches(*t, "TRIM(ORT) == " + quote(text));
    const std::vector<long> want = text == "O'Brien \"City\"" ? std::vector<long>{5} : std::vector<long>{};
    EXPECT_EQ(got, want);
    // Round trip: evaluating the quoted form must give back exactly the text that went in, quotes
    // included.
    Expression e(quote(text), *t);
    EXPECT_EQ(e.text(), text);
  }
  // Padding to 50, the width of ORT, makes "=" cover the whole field: 14 characters of text and 36
  // blanks, so no TRIM is needed.
  EXPECT_EQ(matches(*t, "ORT = " + quotePadded("O'Brien \"City\"", 50)), (std::vector<long>{5}));
}

TEST(Relation, QuerySortAndSlaves) {
  ScratchDir dir;
  auto artikel = Table::create(dir.file("ARTIKEL"), {{"ARTNR", 'C', 16}, {"ARTBEZ1", 'C', 40}, {"SYSNR", 'N', 10}},
                               {{"PRIMKEY", "ARTNR"}});
  auto systems = Table::create(dir.file("SYSTEMS"), {{"SYSNR", 'N', 10}, {"NAME", 'C', 20}},
                               {{"PRIMKEY", "STR(SYSNR,10,0)"}});
  // STR right-aligns both numbers, so the joined text key sorts by system and then by diameter, as
  // the numbers would.
  auto sysarti = Table::create(dir.file("SYSARTI"), {{"SYSNR", 'N', 10}, {"DURCHM", 'N', 4}, {"ARTNR", 'C', 16},
                                                     {"SORT", 'C', 5}},
                               {{"SEARCH", "STR(SYSNR,10,0)+STR(DURCHM,4,0)"}});
  const struct { const char* nr; const char* bez; int sys; } arts[] = {
      {"A1", "Rohr 1 m", 7}, {"A2", "Bogen 45", 7}, {"A3", "Kappe", 8}, {"A4", "Rohr 0,5 m", 7}};
  for (auto& a : arts) {
    artikel->appendBlank();
    artikel->fieldOrThrow("ARTNR").setText(a.nr);
    artikel->fieldOrThrow("ARTBEZ1").setText(a.bez);
    artikel->fieldOrThrow("SYSNR").setInteger(a.sys);
  }
  artikel->flush();
  for (auto [nr, name] : {std::pair{7, "Edelstahl"}, std::pair{8, "Keramik"}}) {
    systems->appendBlank();
    systems->fieldOrThrow("SYSNR").setInteger(nr);
    systems->fieldOrThrow("NAME").setText(name);
  }
  systems->flush();
  // The order fixes the record numbers 1 to 6 used further down. Record 6 names an article that
  // does not exist, to show what a failed lookup leaves in the slaves.
  const struct { int sys; int d; const char* art; const char* sort; } links[] = {
      {7, 130, "A1", "20"}, {7, 130, "A2", "10"}, {7, 150, "A1", "30"}, {8, 130, "A3", "10"},
      {7, 130, "A4", "20"}, {7, 130, "XX", "05"}};
  for (auto& l : links) {
    sysarti->appendBlank();
    sysarti->fieldOrThrow("SYSNR").setInteger(l.sys);
    sysarti->fieldOrThrow("DURCHM").setInteger(l.d);
    sysarti->fieldOrThrow("ARTNR").setText(l.art);
    sysarti->fieldOrThrow("SORT").setText(l.sort);
  }
  sysarti->flush();
  sysarti->selectTag("SEARCH");

  Relation rel(*sysarti);
  rel.addSlave(*artikel, "ARTNR", "PRIMKEY");
  // The last argument makes ARTIKEL the parent, so SYSNR is read from the article and not from the
  // link. That is why the "XX" link shows no system name although its own SYSNR is 7. The
  // expression must yield the same text as the tag's key: 7 becomes nine blanks and "7".
  rel.addSlave(*systems, "STR (SYSNR, 10, 0)", "PRIMKEY", artikel.get());
  rel.setSort("SYSARTI->SORT+ARTIKEL->ARTBEZ1");
  // Drops record 3 (diameter 150) and record 4 (system 8), leaving 1, 2, 5 and 6.
  rel.setQuery("(SYSARTI->SYSNR=" + std::to_string(7) + ").AND.(SYSARTI->DURCHM=130)");
  std::vector<std::string> seen;
  for (bool on = rel.top(); on; on = rel.skip())
    seen.push_back(sysarti->fieldOrThrow("ARTNR").text() + "|" + artikel->fieldOrThrow("ARTBEZ1").text() + "|" +
                   systems->fieldOrThrow("NAME").text());
  // Sorted by SORT, then the article text; a link without article reads blank.
  EXPECT_EQ(seen, (std::vector<std::string>{"XX||", "A2|Bogen 45|Edelstahl", "A4|Rohr 0,5 m|Edelstahl",
                                            "A1|Rohr 1 m|Edelstahl"}));
  EXPECT_EQ(rel.matchCount(), 4);
  EXPECT_TRUE(rel.eof());
  // Walking backwards from the bottom gives the same rows reversed.
  std::vector<std::string> back;
  for (bool on = rel.bottom(); on; on = rel.skip(-1)) back.insert(back.begin(), sysarti->fieldOrThrow("ARTNR").text());
  EXPECT_EQ(back, (std::vector<std::string>{"XX", "A2", "A4", "A1"}));
  EXPECT_TRUE(rel.bof());

  // A query on a slave field; the query stays until it is replaced.
  rel.setSort("");
  // With the sort cleared, the master's selected tag gives the order: records 1 and 5 share the
  // key 7/130, and record 3 follows with 7/150.
  rel.setQuery("ARTIKEL->ARTBEZ1 = 'Rohr'");
  std::vector<long> recs;
  for (bool on = rel.top(); on; on = rel.skip()) recs.push_back(sysarti->recno());
  EXPECT_EQ(recs, (std::vector<long>{1, 5, 3}));  // in the SEARCH tag order
  // A query that fails to compile must leave the previous one in force.
  EXPECT_THROW(rel.setQuery("ARTIKEL->NOPE = 1"), Error);
  EXPECT_EQ(rel.query(), "ARTIKEL->ARTBEZ1 = 'Rohr'");
  rel.setQuery("SYSNR = 99");
  EXPECT_FALSE(rel.top());
  EXPECT_TRUE(rel.eof());

  // A query over the master alone sees each record's own number and
  // deletion mark, and the slaves follow the records it finds.
  sysarti->go(5);
  sysarti->setDeleted();
  sysarti->flush();
  // Record 1 falls to RECNO(), 5 to DELETED() and 4 to its system 8. Record 6 stays although it
  // has no article, because an unqualified SYSNR means the master's field.
  rel.setQuery(".NOT. DELETED() .AND. RECNO() > 1 .AND. SYSNR = 7");
  std::vector<std::string> found;
  for (bool on = rel.top(); on; on = rel.skip())
    found.push_back(std::to_string(sysarti->recno()) + "|" + artikel->fieldOrThrow("ARTBEZ1").text());
  EXPECT_EQ(found, (std::vector<std::string>{"2|Bogen 45", "6|", "3|Rohr 1 m"}));  // in the SEARCH tag order
}

TEST(Query, OwnAliasReadOnlyTablesAndLogicalResults) {
  ScratchDir dir;
  // The returned table is dropped at once; only the files it leaves are wanted, for the read-only
  // open that follows.
  places(dir);
  auto t = Table::open(dir.file("PLZORT"), Access::ReadOnly);
  // The table's file name serves as its alias, in either case.
  EXPECT_EQ(matches(*t, "PLZORT->GEOH > 200 .or. plzort->ORT = 'Wien'"), (std::vector<long>{3, 4}));
  t->go(1);
  // The refusal comes from setText itself, before any flush.
  EXPECT_THROW(t->fieldOrThrow("ORT").setText("x"), Error);
  EXPECT_THROW(t->appendBlank(), Error);
  Expression e("STR(GEOH,6,1)+' m'", *t);
  // Record 1 holds 34, which STR sets in six characters with one decimal: two blanks and "34.0".
  EXPECT_EQ(e.text(), "  34.0 m");
  EXPECT_EQ(Expression("STR(12.5)", *t).text(), "        13");  // half away from zero
  EXPECT_THROW((void)e.number(), Error);
  t->close();
  // A table the user may not write opens for reading.
  if (::geteuid() != 0) {
    ::chmod(dir.file("PLZORT.DBF").c_str(), 0444);
    // Opened without an access mode, the table falls back to reading when the file is
    // write-protected. Root is left out because permission bits do not stop it from writing.
    auto r = Table::open(dir.file("PLZORT"));
    EXPECT_EQ(r->access(), Access::ReadOnly);
    EXPECT_EQ(r->recordCount(), 5);
    r->go(1);
    EXPECT_THROW(r->fieldOrThrow("ORT").setText("x"), Error);
    ::chmod(dir.file("PLZORT.DBF").c_str(), 0644);
  }
}
