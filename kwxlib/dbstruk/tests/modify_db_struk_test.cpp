// Table structure upgrade: compare, convert, back up, restore on failure.
#include "kwxlib/dbstruk/modify_db_struk.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/xbase/xbase.h"

using namespace zv::xbase;
namespace fs = std::filesystem;

namespace {

class Dir {
 public:
  Dir() {
    std::string tmpl = (fs::temp_directory_path() / "dbstrukXXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~Dir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string file(const std::string& n) const { return path_ + "/" + n; }

 private:
  std::string path_;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool exists(const std::string& p) { return fs::exists(p); }

const std::vector<FieldDef> kOld = {
    {"MATCH", 'C', 10}, {"NAME", 'C', 20}, {"ALT", 'C', 5}, {"MENGE", 'N', 6, 1}, {"BEMERKUNG", 'M', 10}};
// Widens NAME, drops ALT, turns MENGE into text, adds ORT.
const std::vector<FieldDef> kNew = {{"MATCH", 'C', 10}, {"NAME", 'C', 40}, {"MENGE", 'C', 8}, {"ORT", 'C', 30},
                                    {"BEMERKUNG", 'M', 10}, {"", 'C', 0}};
const std::vector<TagDef> kTags = {{"PRIMARY", "MATCH"}};

void makeOld(const Dir& dir) {
  auto t = Table::create(dir.file("ADRESSE"), kOld);
  const struct { const char* match; const char* name; double menge; const char* memo; } rows[] = {
      {"M1", "Müller Söhne GmbH & Co. KG", 12.5, "Memo über\nmehrere Zeilen"},
      {"M2", "Zweiter", -3, ""},
      {"M3", "Gelöscht", 1, "weg"},
  };
  for (auto& r : rows) {
    t->appendBlank();
    t->fieldOrThrow("MATCH").setText(r.match);
    t->fieldOrThrow("NAME").setText(r.name);
    t->fieldOrThrow("ALT").setText("alt");
    t->fieldOrThrow("MENGE").setNumber(r.menge);
    t->fieldOrThrow("BEMERKUNG").setMemo(r.memo);
  }
  t->setDeleted();  // the third
}

}  // namespace

TEST(ModifyDBStruk, EqualFieldsNeedNoConversionEvenWithExtraOldFields) {
  Dir dir;
  makeOld(dir);
  const std::string before = slurp(dir.file("ADRESSE.DBF"));
  CModifyDBStruk m;
  const std::vector<FieldDef> subset = {{"NAME", 'C', 20}, {"BEMERKUNG", 'M', 0}, {"MATCH", 'c', 10}};
  EXPECT_EQ(m.Ausfuehren(dir.file("ADRESSE"), subset, kTags), 0);
  EXPECT_FALSE(m.blocked());
  EXPECT_FALSE(m.failed());
  EXPECT_EQ(slurp(dir.file("ADRESSE.DBF")), before);
  EXPECT_FALSE(exists(dir.file("ADRESSE.DBF.OLD")));
  // A missing table is no failure and creates nothing.
  EXPECT_EQ(m.Ausfuehren(dir.file("FEHLT"), kNew, kTags), 0);
  EXPECT_FALSE(m.failed());
  EXPECT_FALSE(exists(dir.file("FEHLT.DBF")));
}

TEST(ModifyDBStruk, AddsDropsWidensAndConvertsByName) {
  Dir dir;
  makeOld(dir);
  const std::string oldDbf = slurp(dir.file("ADRESSE.DBF"));
  const std::string oldDbt = slurp(dir.file("ADRESSE.DBT"));
  {
    CModifyDBStruk m;
    ASSERT_EQ(m.Ausfuehren(dir.file("ADRESSE"), kNew, kTags), 1) << m.errorText();
  }
  EXPECT_EQ(slurp(dir.file("ADRESSE.DBF.OLD")), oldDbf);
  EXPECT_EQ(slurp(dir.file("ADRESSE.DBT.OLD")), oldDbt);
  EXPECT_FALSE(exists(dir.file("ADRESSE.MDX.OLD")));  // there was no index file of the older engine

  auto t = Table::open(dir.file("ADRESSE"));
  ASSERT_EQ(t->fields().size(), 5u);
  EXPECT_EQ(t->fields()[1].length, 40);
  EXPECT_EQ(t->fieldIndex("ALT"), -1);
  ASSERT_EQ(t->recordCount(), 3);
  t->go(1);
  EXPECT_EQ(t->fieldOrThrow("NAME").text(), "Müller Söhne GmbH &");  // cut at 20 in the old table
  EXPECT_EQ(t->fieldOrThrow("MENGE").text(), "12.5");
  EXPECT_EQ(t->fieldOrThrow("ORT").text(), "");
  EXPECT_EQ(t->fieldOrThrow("BEMERKUNG").memo(), "Memo über\nmehrere Zeilen");
  EXPECT_FALSE(t->deleted());
  t->go(2);
  EXPECT_EQ(t->fieldOrThrow("MENGE").text(), "-3.0");
  EXPECT_TRUE(t->fieldOrThrow("BEMERKUNG").isEmpty());
  t->go(3);
  EXPECT_TRUE(t->deleted());  // stays deleted
  EXPECT_EQ(t->fieldOrThrow("BEMERKUNG").memo(), "weg");
  EXPECT_TRUE(t->openIndex(kTags));  // the old index state is gone
  t->close();

  // A second conversion keeps the first backup.
  std::vector<FieldDef> again = kNew;
  again[3].length = 50;
  CModifyDBStruk m2;
  ASSERT_EQ(m2.Ausfuehren(dir.file("ADRESSE"), again, kTags), 1);
  EXPECT_EQ(slurp(dir.file("ADRESSE.DBF.OLD")), oldDbf);
  EXPECT_EQ(Table::open(dir.file("ADRESSE"))->fields()[3].length, 50);
}

TEST(ModifyDBStruk, ANumberThatNoLongerFitsFailsAndChangesNothing) {
  Dir dir;
  makeOld(dir);
  const std::string before = slurp(dir.file("ADRESSE.DBF"));
  std::vector<FieldDef> narrow = kOld;
  narrow[3] = {"MENGE", 'N', 1, 0};  // 12.5 and -3 no longer fit
  CModifyDBStruk m;
  EXPECT_EQ(m.Ausfuehren(dir.file("ADRESSE"), narrow, kTags), 0);
  EXPECT_TRUE(m.failed());
  EXPECT_NE(m.errorText().find("MENGE"), std::string::npos);
  EXPECT_EQ(slurp(dir.file("ADRESSE.DBF")), before);
}

namespace {
// Fails when the new table file is to take the old one's place, after the
// memo file has already been replaced.
class FailingCopyBack : public CModifyDBStruk {
 protected:
  bool ErsetzeDatei(const std::string& from, const std::string& to, std::string* why) override {
    if (to.size() >= 4 && to.compare(to.size() - 4, 4, ".DBF") == 0 && !restoring_) {
      restoring_ = true;  // the next calls put the old files back
      *why = "Datenträger voll";
      return false;
    }
    return CModifyDBStruk::ErsetzeDatei(from, to, why);
  }
  bool restoring_ = false;
};
}  // namespace

TEST(ModifyDBStruk, AFailureHalfWayPutsTheOldFilesBack) {
  Dir dir;
  makeOld(dir);
  const std::string oldDbf = slurp(dir.file("ADRESSE.DBF"));
  const std::string oldDbt = slurp(dir.file("ADRESSE.DBT"));
  FailingCopyBack m;
  EXPECT_EQ(m.Ausfuehren(dir.file("ADRESSE"), kNew, kTags), 0);
  EXPECT_TRUE(m.failed());
  EXPECT_NE(m.errorText().find("Datenträger voll"), std::string::npos);
  EXPECT_EQ(slurp(dir.file("ADRESSE.DBF")), oldDbf);
  EXPECT_EQ(slurp(dir.file("ADRESSE.DBT")), oldDbt);  // the memo file that was already replaced is back
  auto t = Table::open(dir.file("ADRESSE"));
  t->go(1);
  EXPECT_EQ(t->fieldOrThrow("BEMERKUNG").memo(), "Memo über\nmehrere Zeilen");
}

TEST(ModifyDBStruk, AnotherProgramHoldingTheTableBlocksTheConversion) {
  Dir dir;
  makeOld(dir);
  auto holder = Table::open(dir.file("ADRESSE"));
  std::string shown;
  bool quit = false;
  CModifyDBStruk m({[&](const std::string& t) { shown = t; }, [&] { quit = true; }});
  EXPECT_EQ(m.Ausfuehren(dir.file("ADRESSE"), kNew, kTags), 0);
  EXPECT_TRUE(m.blocked());
  EXPECT_TRUE(quit);
  const std::string p = dir.file("ADRESSE");
  EXPECT_EQ(shown, "Die Datenbank " + p + " muss konvertiert werden.\nDazu müssen alle Programme, die auf " + p +
                       " zugreifen beendet werden.\nStarten Sie danach die Software nochmals.");
  EXPECT_EQ(m.errorText(), shown);
  EXPECT_EQ(holder->fields().size(), kOld.size());
  EXPECT_FALSE(exists(dir.file("ADRESSE.DBF.OLD")));
}

TEST(ModifyDBStruk, TextBecomesNumberAndAMemoFieldIsAdded) {
  Dir dir;
  {
    auto t = Table::create(dir.file("SONST"), {{"KEY", 'C', 5}, {"WERT", 'C', 10}});
    for (const char* w : {"12.75", "abc", ""}) {
      t->appendBlank();
      t->fieldOrThrow("KEY").setText("K");
      t->fieldOrThrow("WERT").setText(w);
    }
  }
  CModifyDBStruk m;
  ASSERT_EQ(m.Ausfuehren(dir.file("SONST"), {{"KEY", 'C', 5}, {"WERT", 'N', 8, 2}, {"WERTE", 'M', 0}}, {}), 1)
      << m.errorText();
  EXPECT_FALSE(exists(dir.file("SONST.DBT.OLD")));  // the old table had no memo file
  auto t = Table::open(dir.file("SONST"));
  t->go(1);
  EXPECT_DOUBLE_EQ(t->fieldOrThrow("WERT").number(), 12.75);
  EXPECT_TRUE(t->fieldOrThrow("WERTE").isEmpty());
  t->fieldOrThrow("WERTE").setMemo("neu");
  t->go(2);
  EXPECT_EQ(t->fieldOrThrow("WERT").text(), "0.00");
  t->go(3);
  EXPECT_TRUE(t->fieldOrThrow("WERT").isEmpty());
  t->go(1);
  EXPECT_EQ(t->fieldOrThrow("WERTE").memo(), "neu");
}
