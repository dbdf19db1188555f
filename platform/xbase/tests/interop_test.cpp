// Tables exchanged with another dBASE reader: Debian's python3-dbf.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/system/process.h"
#include "platform/text/cformat.h"
#include "platform/xbase/xbase.h"
#include "test_util.h"

using namespace zv::xbase;
using xbtest::ScratchDir;

namespace {

// Debian's Python with its dbf package; another python3 earlier on the PATH
// may lack it.
constexpr const char* kPython = "/usr/bin/python3";

// The file check comes before the import, so no process is started where the interpreter is
// absent. The import itself decides: a Python without the package exits with a code other than 0,
// and the tests skip themselves instead of failing.
bool havePythonDbf() {
  struct stat st {};
  if (::stat(kPython, &st) != 0) return false;
  auto r = zv::sys::runProgram(kPython, {"-c", "import dbf"}, true);
  return r.started && r.exitCode == 0;
}

// A failed assert in the script raises an exception and Python exits with a nonzero code, so 0
// means that the script ran to its end. A process that did not start gives -1, which can't pass
// for success either.
int runPython(const std::string& script) {
  auto r = zv::sys::runProgram(kPython, {"-c", script}, true);
  return r.started ? r.exitCode : -1;
}

// The 60 lines make 2270 characters, one byte each in a single-byte code page. That is more than
// four 512-byte blocks of a dBASE III memo file, so a memo cut off at a block boundary would show.
const std::string kMemo = [] {
  std::string s;
  for (int i = 0; i < 60; ++i) s += "Abgasanlage Zeile " + std::to_string(i) + ": Größe äöü ÄÖÜ ß\n";
  return s;
}();

}  // namespace

TEST(Interop, PythonDbfReadsOurTable) {
  if (!havePythonDbf()) GTEST_SKIP() << "python3-dbf missing";
  ScratchDir dir;
  {
    // The inner block ends the life of the table object before Python opens the same files.
    auto t = Table::create(dir.file("UNSER"), {{"NAME", 'C', 20}, {"MENGE", 'N', 10, 2}, {"DATUM", 'D', 8},
                                               {"AKTIV", 'L', 1}, {"NOTIZ", 'M', 10}});
    t->appendBlank();
    t->fieldOrThrow("NAME").setText("Müller & Söhne");
    t->fieldOrThrow("MENGE").setNumber(-12.5);
    t->fieldOrThrow("DATUM").setText("20261216");
    t->fieldOrThrow("AKTIV").setBoolean(true);
    t->fieldOrThrow("NOTIZ").setMemo(kMemo);
    t->appendBlank();
    t->fieldOrThrow("NAME").setText("Zweiter");
    // This marks the record just appended. It still counts for the reader, which must see two
    // records with only the second one deleted.
    t->setDeleted();
  }
  std::string memoLiteral;
  // The memo holds line breaks, which a single-quoted Python literal can't contain, so each byte
  // is escaped: ö becomes \xc3\xb6. Going through unsigned char keeps bytes above 0x7f from
  // turning negative.
  for (unsigned char c : kMemo) memoLiteral += zv::text::format("\\x%02x", c);  // UTF-8 bytes
  // Python counts records from 0, while go() in this engine counts from 1. Character fields come
  // back padded to their width, hence the rstrip().
  const std::string script =
      "import dbf, sys, datetime\n"
      "t = dbf.Table('" + dir.file("UNSER.DBF") + "')\n"
      "t.open()\n"
      "assert len(t) == 2, len(t)\n"
      "r = t[0]\n"
      "assert r.name.rstrip() == 'Müller & Söhne', repr(r.name)\n"
      "assert abs(r.menge - -12.5) < 1e-9, r.menge\n"
      "assert r.datum == datetime.date(2026, 12, 16), r.datum\n"
      "assert r.aktiv is True, r.aktiv\n"
      "assert r.notiz == b'" + memoLiteral + "'.decode('utf-8'), repr(r.notiz[:40])\n"
      "assert dbf.is_deleted(t[1])\n"
      "assert not dbf.is_deleted(t[0])\n"
      "t.close()\n";
  EXPECT_EQ(runPython(script), 0);
}

TEST(Interop, WeReadAPythonDbfTableWithMemo) {
  if (!havePythonDbf()) GTEST_SKIP() << "python3-dbf missing";
  ScratchDir dir;
  std::string memoLiteral;
  for (unsigned char c : kMemo) memoLiteral += zv::text::format("\\x%02x", c);
  // The second record has no date and an empty memo, to cover blank fields when the engine reads
  // them back.
  const std::string script =
      "import dbf\n"
      "t = dbf.Table('" + dir.file("PY.DBF") + "', 'NAME C(20); MENGE N(10,2); DATUM D; AKTIV L; NOTIZ M',"
      " codepage='cp1252', dbf_type='db3')\n"
      "t.open(dbf.READ_WRITE)\n"
      "t.append(('Größe', 1234.56, dbf.Date(2020, 1, 2), True, b'" + memoLiteral + "'.decode('utf-8')))\n"
      "t.append(('leer', 0, None, False, ''))\n"
      "t.append(('kurz', -1, dbf.Date(1999, 12, 31), None, 'ein Satz'))\n"
      "t.close()\n";
  ASSERT_EQ(runPython(script), 0);
  auto t = Table::open(dir.file("PY"));
  ASSERT_EQ(t->recordCount(), 3);
  ASSERT_TRUE(t->go(1));
  EXPECT_EQ(t->fieldOrThrow("NAME").text(), "Größe");
  EXPECT_DOUBLE_EQ(t->fieldOrThrow("MENGE").number(), 1234.56);
  EXPECT_EQ(t->fieldOrThrow("DATUM").text(), "20200102");
  EXPECT_TRUE(t->fieldOrThrow("AKTIV").boolean());
  EXPECT_EQ(t->fieldOrThrow("NOTIZ").memo(), kMemo);
  ASSERT_TRUE(t->go(2));
  EXPECT_EQ(t->fieldOrThrow("NOTIZ").memo(), "");
  EXPECT_EQ(t->fieldOrThrow("DATUM").text(), "");
  EXPECT_FALSE(t->fieldOrThrow("AKTIV").boolean());
  ASSERT_TRUE(t->go(3));
  EXPECT_EQ(t->fieldOrThrow("NOTIZ").memo(), "ein Satz");
  EXPECT_DOUBLE_EQ(t->fieldOrThrow("MENGE").number(), -1);
  // And we can go on writing it, memo and all.
  t->appendBlank();
  t->fieldOrThrow("NAME").setText("von uns");
  t->fieldOrThrow("NOTIZ").setMemo("angehängt");
  // The table object lives until the end of the test, so it is closed explicitly before Python
  // opens the file again.
  t->close();
  // The doubled backslash hands Python the escape \xe4, which it reads as ä. Looking at the first
  // record too shows that adding a memo left the long one in place.
  EXPECT_EQ(runPython("import dbf\nt = dbf.Table('" + dir.file("PY.DBF") +
                      "')\nt.open()\nassert len(t) == 4\nassert t[3].notiz == 'angeh\\xe4ngt', repr(t[3].notiz)\n"
                      "assert t[0].notiz.startswith('Abgasanlage Zeile 0')\n"),
            0);
}

// A table another program wrote in DOS code page 850, with its memo file
// named in another case: read as 850, keyed and written back in 850;
// fields nobody changed keep even the characters Windows-1252 lacks.
TEST(Interop, APythonDbfTableInCodePage850) {
  if (!havePythonDbf()) GTEST_SKIP() << "python3-dbf missing";
  ScratchDir dir;
  ASSERT_EQ(runPython("import dbf\n"
                      "t = dbf.Table('" + dir.file("OEM.DBF") + "', 'NAME C(20); NR N(5,0); NOTIZ M',"
                      " codepage='cp850', dbf_type='db3')\n"
                      "t.open(dbf.READ_WRITE)\n"
                      "t.append(('Größe Ärger', 1, 'Schornstein für Öl und Gas'))\n"
                      "t.append(('Übel ß \\u2591', 2, 'kurz'))\n"
                      "t.append(('ohne', 3, ''))\n"
                      "t.close()\n"),
            0);
  // On a case-sensitive file system the memo file can now be found only by a search that ignores
  // case.
  std::filesystem::rename(dir.file("OEM.DBT"), dir.file("OEM.dbt"));
  {
    auto t = Table::open(dir.file("OEM"));
    t->openIndex({{"NAME", "UPPER(NAME)"}});
    ASSERT_TRUE(t->go(1));
    EXPECT_EQ(t->fieldOrThrow("NAME").text(), "Größe Ärger");
    EXPECT_EQ(t->fieldOrThrow("NOTIZ").memo(), "Schornstein für Öl und Gas");
    t->selectTag("NAME");
    // The search text is shorter than the key of "Übel ß" and its block character, so a match on
    // the beginning must count as found. It also needs the ü upper-cased in the index.
    ASSERT_EQ(t->seek("ÜBEL"), SeekResult::Found);
    EXPECT_EQ(t->recno(), 2);
    EXPECT_EQ(t->fieldOrThrow("NAME").text(), "Übel ß ?");  // the block has no place in 1252
    t->fieldOrThrow("NR").setInteger(20);
    ASSERT_TRUE(t->go(1));
    t->fieldOrThrow("NAME").setText("Öfen");
    t->appendBlank();
    t->fieldOrThrow("NAME").setText("neu");
    t->fieldOrThrow("NOTIZ").setMemo("angehängt");
    ASSERT_TRUE(t->go(3));
    t->setDeleted();
    // Record 3 goes and the appended record 4 moves up into its place, which Python later reads as
    // t[2]. The count is 3 + 1 - 1 = 3.
    t->pack();
    EXPECT_EQ(t->recordCount(), 3);
  }
  // Pack kept the memo file's name; this reader wants it as it wrote it.
  ASSERT_TRUE(std::filesystem::exists(dir.file("OEM.dbt")));
  std::filesystem::rename(dir.file("OEM.dbt"), dir.file("OEM.DBT"));
  EXPECT_EQ(runPython("import dbf\n"
                      "t = dbf.Table('" + dir.file("OEM.DBF") + "')\n"
                      "t.open()\n"
                      "assert len(t) == 3, len(t)\n"
                      "assert t[0].name.rstrip() == '\\xd6fen', repr(t[0].name)\n"
                      "assert t[0].notiz == 'Schornstein f\\xfcr \\xd6l und Gas', repr(t[0].notiz)\n"
                      "assert t[1].name.rstrip() == '\\xdcbel \\xdf \\u2591', repr(t[1].name)\n"
                      "assert t[1].nr == 20, t[1].nr\n"
                      "assert t[2].notiz == 'angeh\\xe4ngt', repr(t[2].notiz)\n"),
            0);
}

// Code pages the engine cannot convert are refused with a message that
// names them, rather than read as garbage.
TEST(Interop, TablesInOtherCodePagesAreRefused) {
  if (!havePythonDbf()) GTEST_SKIP() << "python3-dbf missing";
  ScratchDir dir;
  // The first entry spells out std::pair, and the braces of the others take their type from it.
  for (const auto& [codepage, named] : {std::pair{"cp437", "DOS 437"}, {"utf8", "UTF-8"}, {"cp1251", "Windows-1251"}}) {
    SCOPED_TRACE(codepage);
    const std::string name = std::string("CP") + codepage;
    ASSERT_EQ(runPython("import dbf\n"
                        "t = dbf.Table('" + dir.file(name + ".DBF") + "', 'NAME C(20)', codepage='" + codepage +
                        "', dbf_type='db3')\n"
                        "t.open(dbf.READ_WRITE)\nt.append(('abc',))\nt.close()\n"),
              0);
    try {
      Table::open(dir.file(name));
      // Reached only if open() returned without throwing.
      ADD_FAILURE() << "opened";
    } catch (const Error& e) {
      EXPECT_EQ(e.code(), ErrorCode::Format);
      // The message must use the readable name, such as "Windows-1251", and not Python's "cp1251".
      EXPECT_NE(e.message().find(named), std::string::npos) << e.message();
    }
  }
}
