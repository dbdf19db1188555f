// Tables exchanged with another dBASE reader: Debian's python3-dbf.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

bool havePythonDbf() {
  struct stat st {};
  if (::stat(kPython, &st) != 0) return false;
  auto r = zv::sys::runProgram(kPython, {"-c", "import dbf"}, true);
  return r.started && r.exitCode == 0;
}

int runPython(const std::string& script) {
  auto r = zv::sys::runProgram(kPython, {"-c", script}, true);
  return r.started ? r.exitCode : -1;
}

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
    t->setDeleted();
  }
  std::string memoLiteral;
  for (unsigned char c : kMemo) memoLiteral += zv::text::format("\\x%02x", c);  // UTF-8 bytes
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
  t->close();
  EXPECT_EQ(runPython("import dbf\nt = dbf.Table('" + dir.file("PY.DBF") +
                      "')\nt.open()\nassert len(t) == 4\nassert t[3].notiz == 'angeh\\xe4ngt', repr(t[3].notiz)\n"
                      "assert t[0].notiz.startswith('Abgasanlage Zeile 0')\n"),
            0);
}
