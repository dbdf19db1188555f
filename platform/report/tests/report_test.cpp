/*
 * Runs report jobs against form files and checks what comes out, mostly by exporting a PDF and
 * reading it back as text through pdftotext. A job is driven in a fixed order: begin with a form,
 * printPage, then set fields and printRow, finishTable where a table is closed, and end, which
 * produces the output. A refused row or closing line is the caller's cue to open a page and ask
 * again, and many of the tests turn on that handshake. The remaining tests cover the form reader,
 * its conditions and the rewriting of offsets, largely without a job. Each test that writes files
 * keeps them in its own temporary directory, which is removed when the test returns.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/report/form.h"
#include "platform/report/report_job.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/text/cformat.h"
#include "../src/condition.h"

namespace zr = zv::report;
namespace fs = std::filesystem;

namespace {

// ZV_FIXTURES has to be a string literal supplied by the build; it is wrapped in std::string first
// so that the + operators join strings instead of adding pointers.
std::string fixture(const std::string& name) { return std::string(ZV_FIXTURES) + "/" + name; }

// Owns one fresh directory for the length of a test. The tests declare it before their jobs, and
// locals are destroyed in reverse order, so a job is gone before its directory is removed. Do not
// copy it: both copies would delete the same path.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X characters inside the buffer it is given, so the template must be
    // a writable string and not a literal. The returned pointer refers to that same buffer, hence
    // the copy into path_ before tmpl goes out of scope.
    std::string tmpl = (fs::temp_directory_path() / "zvreport-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempDir() { fs::remove_all(path_); }
  // Joins a path and creates nothing, so it also serves for files that must be missing. With an
  // empty name it yields the directory with a trailing slash, which the listing test passes as
  // Export.Path.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The text of each page of a PDF (pdftotext, layout kept).
std::vector<std::string> pdfPages(const std::string& pdf) {
  // The text file lies beside the PDF, so it disappears with the test's directory.
  const std::string txt = pdf + ".txt";
  const auto r = zv::sys::runProgram("pdftotext", {"-layout", "-enc", "UTF-8", pdf, txt}, true);
  // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
  // that returns one. If the conversion fails, the test is marked as failed here and goes on with
  // whatever pages could be read, possibly none.
  EXPECT_EQ(r.exitCode, 0) << r.error;
  const std::string all = zv::sys::readFile(txt).value_or("");
  std::vector<std::string> pages;
  size_t start = 0;
  // pdftotext ends a page with a form feed. For "A\fB\f" the start moves from 0 to 2 to 4, which
  // is the size, so two pages result and no empty third one. Text without a final form feed still
  // becomes a last page.
  while (start < all.size()) {
    size_t ff = all.find('\f', start);
    if (ff == std::string::npos) ff = all.size();
    pages.push_back(all.substr(start, ff - start));
    start = ff + 1;
  }
  return pages;
}

// Padding to three digits keeps one row's text from being the beginning of another's: "Zeile 1"
// would also be found in "Zeile 10", while "Zeile 001" is found only for row 1 as long as there
// are fewer than 1000 rows.
std::string rowText(int i) { return zv::text::format("Zeile %03d", i); }

// Prints the 200 rows of the listing the way the programs do it: a chapter
// title row sets the group field only; the other rows are printed and
// repeated after a new page when they did not fit.
struct ListingRun {
  // Counts refusals by printRow only; a page opened because the closing line found no room is not
  // included.
  int notFits = 0;
  // Row i is at index i - 1, and the value is the page number counted from 1, as currentPage gives
  // it.
  std::vector<int> pageOfRow;
};

// Needs a job that has begun, and leaves it to the caller to end it. The retry loops have no
// limit: they rely on a new page making room sooner or later, so a form whose row can never be
// placed would have to answer Failed to get out.
ListingRun printListing(zr::ReportJob& job, int rows) {
  ListingRun run;
  job.printPage();
  for (int i = 1; i <= rows; ++i) {
    // Integer division puts 50 rows in a chapter: row 50 gives 49 / 50 + 1 = 1, row 51 gives 2,
    // and row 200 gives 4.
    job.setField("Kapitel", std::to_string((i - 1) / 50 + 1));
    job.setField("LineNummer", zv::text::format("%d.%d", (i - 1) / 50 + 1, i));
    // Every 25th row is an information row, so 200 rows contain eight of them. The checks on the
    // exported text repeat this same rule and must change together with it.
    const bool info = i % 25 == 0;
    job.setField("InfoFlag", info ? "1" : "0", zr::ValueType::Number);
    job.setField("Info1", "Hinweis zu " + rowText(i));
    job.setField("Bezeichnung", rowText(i));
    job.setField("Wert1", zv::text::format("%.2f", i * 1.5));
    auto r = job.printRow();
    // The fields keep their values across the page change, so the refused row is repeated without
    // setting them again.
    while (r == zr::RowResult::DidNotFit) {
      ++run.notFits;
      job.printPage();
      r = job.printRow();
    }
    EXPECT_EQ(r, zr::RowResult::Printed) << job.lastError();
    // Recorded after the retries, so a row that was refused counts for the page it finally landed
    // on.
    run.pageOfRow.push_back(job.currentPage());
  }
  // Set only now because the closing line prints this variable; finishTable would otherwise show
  // it without the number of rows.
  job.setVariable("Zeilen", std::to_string(rows));
  while (job.finishTable() == zr::RowResult::DidNotFit) job.printPage();
  return run;
}

// The callers run this before begin. The umlauts, the sharp s and the ampersand are there on
// purpose: the export tests look for them again, in RTF and HTML in their escaped form.
void defineHeader(zr::ReportJob& job) {
  job.setVariable("Projekt", "P-4711");
  job.setVariable("Bearbeiter", "Jürgen Weiß");
  job.setVariable("EmpName1", "Firma Müller & Söhne");
  job.setVariable("EmpStr", "Hauptstraße 5");
  job.setVariable("EmpPLZOrt", "12345 Neustadt");
  job.setVariable("Anlage", "Testanlage");
  job.setVariable("Hoehe", "12.50", zr::ValueType::Number);
}

}  // namespace

TEST(ReportJob, ListingOverManyPagesExportsToPdf) {
  TempDir dir;
  zr::ReportJob job;
  std::map<std::string, int> notices;
  // The callback is told of an object before and after it is drawn. The map counts both under
  // separate keys, "FUSS+" for before and "FUSS-" for after, and is captured by reference, so it
  // has to outlive the printing.
  job.setObjectCallback([&](zr::ObjectNotice& n) {
    notices[std::string(n.object) + (n.beforeDrawing ? "+" : "-")]++;
    if (n.object == "FUSS" && n.beforeDrawing) {
      n.canvas.setPen({0, 0, 0, 255}, 0.5);
      n.canvas.drawLine({n.rect.x, n.rect.y}, {n.rect.right(), n.rect.y});
      n.canvas.setFont({"Arial", 8, false, false, false});
      n.canvas.drawText({n.rect.x, n.rect.bottom()}, "Projekt P-4711", zr::HAlign::Left, zr::VAlign::Bottom);
      // The width of two pads small page numbers with a blank: page 3 reads "Seite - 3-" and page
      // 10 "Seite -10-". The search in the PDF text below uses the same format for that reason.
      n.canvas.drawText({n.rect.right(), n.rect.bottom()}, zv::text::format("Seite -%2d-", n.page),
                        zr::HAlign::Right, zr::VAlign::Bottom);
      // Handled tells the job that the program has drawn the object itself. The notice after
      // drawing still arrives, as the equal counts for "FUSS+" and "FUSS-" show.
      return zr::NoticeAnswer::Handled;
    }
    if (n.object == "Skizze" && n.beforeDrawing) {
      n.canvas.setPen({0, 0, 0, 255}, 0.3);
      n.canvas.drawRect(n.rect);
      n.canvas.drawEllipse({n.rect.x + 5, n.rect.y + 5, 20, 20});
      n.canvas.drawText({n.rect.x + 2, n.rect.bottom() - 2}, "Skizze", zr::HAlign::Left, zr::VAlign::Bottom);
    }
    // The sketch is drawn in addition to what the form does with the object, so it ends here with
    // Continue, as do the notices for other objects.
    return zr::NoticeAnswer::Continue;
  });
  defineHeader(job);
  job.setExportFormat(zr::ExportFormat::Pdf);
  // File name and directory are given separately here and have to be put together by the job; most
  // other tests hand over the full path in Export.File alone.
  job.setExportParameter("Export.File", "bericht.pdf");
  job.setExportParameter("Export.Path", dir.file(""));
  job.setExportParameter("Export.Quiet", "1");
  ASSERT_TRUE(job.begin(fixture("liste.lst"), zr::Destination::Export)) << job.lastError();
  const ListingRun run = printListing(job, 200);
  ASSERT_TRUE(job.end()) << job.lastError();

  const int pageCount = job.pageCount();
  ASSERT_GE(pageCount, 4);
  // The first page is opened without a refusal, and each further one must come from exactly one.
  // This holds only while the closing line still fits on the last page, since a page opened for it
  // would not be counted in notFits.
  EXPECT_EQ(run.notFits, pageCount - 1);  // one "did not fit" per page break
  EXPECT_EQ(notices["FUSS+"], pageCount);
  EXPECT_EQ(notices["FUSS-"], pageCount);
  // The count comes from the notices, so an object whose condition is false on a page must not be
  // announced there at all.
  EXPECT_EQ(notices["Skizze+"], 1);  // only on page 1 by its condition

  const std::vector<std::string> pages = pdfPages(dir.file("bericht.pdf"));
  // An ASSERT, since the loops below index pages up to pageCount.
  ASSERT_EQ(static_cast<int>(pages.size()), pageCount);
  // Variables on the title page, header on every page, page numbers.
  EXPECT_NE(pages[0].find("Firma Müller & Söhne"), std::string::npos);
  EXPECT_NE(pages[0].find("Anlage Testanlage (Höhe 12.50 m)"), std::string::npos);
  EXPECT_NE(pages[0].find("Skizze"), std::string::npos);
  // The total in "Seite 1 von N" is not known until the last page exists, so finding it on the
  // first page too shows that it is filled in late.
  for (int p = 0; p < pageCount; ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    EXPECT_NE(pages[p].find("Bericht P-4711"), std::string::npos);
    EXPECT_NE(pages[p].find("Bearbeiter: Jürgen Weiß"), std::string::npos);
    EXPECT_NE(pages[p].find(zv::text::format("Seite %d von %d", p + 1, pageCount)), std::string::npos);
    EXPECT_NE(pages[p].find(zv::text::format("Seite -%2d-", p + 1)), std::string::npos);
    EXPECT_NE(pages[p].find("Bezeichnung"), std::string::npos);  // table head on every page
    // Compares two truth values: the recipient must be present on the first page and absent on all
    // the others, in one check.
    EXPECT_EQ(pages[p].find("Firma Müller") != std::string::npos, p == 0);  // title page only
  }
  // Every row exactly once, in order, on the page the job reported, and each
  // page's rows continue the previous page's.
  int lastPos = -1, lastPage = 0;
  // An information row is looked up by its whole text "Hinweis zu Zeile 025" and any other row by
  // "Zeile 026" alone, over all pages, so that a row lost or printed twice at a page break is
  // noticed.
  for (int i = 1; i <= 200; ++i) {
    SCOPED_TRACE(rowText(i));
    const bool info = i % 25 == 0;
    const std::string text = info ? "Hinweis zu " + rowText(i) : rowText(i);
    int foundPage = -1;
    size_t foundPos = 0;
    int count = 0;
    for (int p = 0; p < pageCount; ++p) {
      // Searching on from one character behind each hit finds repetitions on the same page as
      // well.
      for (size_t at = pages[p].find(text); at != std::string::npos; at = pages[p].find(text, at + 1)) {
        // Leaves out a row text that is only the tail of an information text. The prefix "Hinweis
        // zu " is 11 bytes long, and testing at >= 11 first keeps the unsigned subtraction from
        // wrapping round near the start of a page.
        const bool isInfoText = !info && at >= 11 && pages[p].compare(at - 11, 11, "Hinweis zu ") == 0;
        if (isInfoText) continue;
        ++count;
        foundPage = p;
        foundPos = at;
      }
    }
    ASSERT_EQ(count, 1);
    // foundPage counts from 0 and pageOfRow from 1. The text must be on the page the job named
    // when it accepted the row.
    EXPECT_EQ(foundPage + 1, run.pageOfRow[i - 1]);
    EXPECT_GE(foundPage, lastPage);
    // Offsets start again with each page, so positions can be compared only while the page stays
    // the same.
    if (foundPage == lastPage) {
      EXPECT_GT(static_cast<int>(foundPos), lastPos);
    }
    lastPage = foundPage;
    lastPos = static_cast<int>(foundPos);
    // Checks the amount of ordinary rows, for row 3 the text "4.50"; information rows are left out
    // of this check.
    if (!info) {
      EXPECT_NE(pages[foundPage].find(zv::text::format("%.2f", i * 1.5)), std::string::npos);
    }
  }
  // Chapter titles: each once where it starts, and repeated at the top of a
  // page that continues the chapter.
  for (int p = 1; p < pageCount; ++p) {
    // Finds the first row recorded for page p + 1 and returns its number counted from 1. Zero
    // means that the page carries no row, which the ASSERT below turns into a failure before the
    // number is used.
    const int firstRow = [&] {
      for (int i = 0; i < 200; ++i)
        if (run.pageOfRow[i] == p + 1) return i + 1;
      return 0;
    }();
    ASSERT_GT(firstRow, 0);
    // A page that begins with row 61 must show "Kapitel 2", since 60 / 50 + 1 = 2, whether the
    // chapter starts there or continues.
    EXPECT_NE(pages[p].find("Kapitel " + std::to_string((firstRow - 1) / 50 + 1)), std::string::npos);
  }
  EXPECT_NE(pages.back().find("Ende der Liste (200 Zeilen)"), std::string::npos);

  // A page image to look at.
  const char* keep = std::getenv("ZV_REPORT_KEEP_PNG");
  // Only with ZV_REPORT_KEEP_PNG set to an existing directory are two page images and the PDF
  // kept; the PDF has to be copied here because its directory vanishes with the test. Pages are
  // counted from 0, and images can still be made after end.
  if (keep) {
    EXPECT_TRUE(job.savePageImage(0, std::string(keep) + "/seite1.png", 110));
    EXPECT_TRUE(job.savePageImage(1, std::string(keep) + "/seite2.png", 110));
    fs::copy_file(dir.file("bericht.pdf"), std::string(keep) + "/bericht.pdf", fs::copy_options::overwrite_existing);
  }
}

TEST(ReportJob, RowThatDidNotFitIsNotPrintedUntilANewPage) {
  TempDir dir;
  zr::ReportJob job;
  job.setExportFormat(zr::ExportFormat::Pdf);
  job.setExportParameter("Export.File", dir.file("a.pdf"));
  job.setExportParameter("Export.Quiet", "1");
  ASSERT_TRUE(job.begin(fixture("liste.lst"), zr::Destination::Export));
  // begin loads the form but opens no page; the count goes to 1 with the first printPage, which
  // also returns the new number.
  EXPECT_EQ(job.currentPage(), 0);
  EXPECT_EQ(job.printPage(), 1);
  job.setField("InfoFlag", "0");
  job.setField("Kapitel", "1");
  int printed = 0;
  zr::RowResult r;
  // The text for the following row is set after each success, so the first row goes out without
  // one. When the loop stops, the field holds rowText(printed), which is exactly the row that was
  // refused; the checks at the end look for this text.
  while ((r = job.printRow()) == zr::RowResult::Printed) {
    job.setField("Bezeichnung", rowText(++printed));
  }
  ASSERT_EQ(r, zr::RowResult::DidNotFit);
  // Asking again without a new page changes nothing.
  EXPECT_EQ(job.printRow(), zr::RowResult::DidNotFit);
  // A refusal must not open a page by itself; that decision stays with the caller.
  EXPECT_EQ(job.currentPage(), 1);
  EXPECT_EQ(job.printPage(), 2);
  // No field was touched since the refusal, so this prints the pending row, now at the top of page
  // 2.
  EXPECT_EQ(job.printRow(), zr::RowResult::Printed);
  // Fill page 2 as well: then the closing line does not fit either.
  int printed2 = 0;
  // Here the text is set before each attempt, so on leaving the loop printed2 is the number of the
  // row that did not fit. It is set again with the prefix "Seite 3 " once the next page is open.
  do job.setField("Bezeichnung", "Seite 2 " + rowText(++printed2));
  while (job.printRow() == zr::RowResult::Printed);
  job.printPage();
  job.setField("Bezeichnung", "Seite 3 " + rowText(printed2));
  ASSERT_EQ(job.printRow(), zr::RowResult::Printed);
  int more = 0;
  // The sum printed2 + ++more continues the numbering behind the row already printed on page 3,
  // until that page is full too.
  do job.setField("Bezeichnung", "Seite 3 " + rowText(printed2 + ++more));
  while (job.printRow() == zr::RowResult::Printed);
  // The last row answered "did not fit": room for the closing line comes
  // only with a new page.
  job.setVariable("Zeilen", "alle");
  ASSERT_EQ(job.finishTable(), zr::RowResult::DidNotFit);
  job.printPage();
  // The closing line needs only one new page, and the variable set before the refusal is still in
  // force when it is printed there.
  EXPECT_EQ(job.finishTable(), zr::RowResult::Printed);
  ASSERT_TRUE(job.end()) << job.lastError();
  const auto pages = pdfPages(dir.file("a.pdf"));
  // Four calls of printPage, four pages: neither refused rows nor the refused closing line may add
  // one.
  ASSERT_EQ(pages.size(), 4u);
  const std::string last = rowText(printed);
  // The refused row must not have left its text on page 1, not even partly drawn; it has to appear
  // on page 2 instead.
  EXPECT_EQ(pages[0].find(last + "\n"), std::string::npos);
  EXPECT_NE(pages[1].find(last), std::string::npos);
  // The same for the closing line: nothing of it on page 3, where it was refused, and all of it on
  // page 4.
  EXPECT_EQ(pages[2].find("Ende der Liste"), std::string::npos);
  EXPECT_NE(pages[3].find("Ende der Liste (alle Zeilen)"), std::string::npos);
}

TEST(ReportJob, RowTallerThanAPageIsSplitAndNothingIsLost) {
  TempDir dir;
  std::string memo;
  for (int i = 1; i <= 120; ++i) memo += "Bemerkungszeile " + std::to_string(i) + "\n";
  // Drops the last line break, so that the memo ends with its 120th line and not with an empty
  // one.
  memo.pop_back();
  zr::ReportJob job;
  job.setExportFormat(zr::ExportFormat::Pdf);
  job.setExportParameter("Export.File", dir.file("m.pdf"));
  job.setExportParameter("Export.Quiet", "1");
  ASSERT_TRUE(job.begin(fixture("memo.lst"), zr::Destination::Export));
  job.printPage();
  job.setField("Bemerkung", memo, zr::ValueType::Memo);
  int notFits = 0;
  auto r = job.printRow();
  // For a row taller than a page, "did not fit" means that a part is printed and the rest is
  // waiting. The caller does the same as for an ordinary refusal: new page, same fields, ask
  // again.
  while (r == zr::RowResult::DidNotFit) {
    // The limit ends the test if the row never makes progress; without it such an error would loop
    // for ever and keep adding pages.
    ASSERT_LT(++notFits, 20);
    job.printPage();
    r = job.printRow();
  }
  ASSERT_EQ(r, zr::RowResult::Printed);
  // A short row after the long one shows that nothing of the split is left over: it must print its
  // own text and not another piece of the memo.
  job.setField("Bemerkung", "Danach");
  ASSERT_EQ(job.printRow(), zr::RowResult::Printed);
  ASSERT_TRUE(job.end());
  // Two refusals mean at least three pages, so the memo was really divided and did not merely move
  // to a fresh page as a whole.
  EXPECT_GE(notFits, 2);
  const auto pages = pdfPages(dir.file("m.pdf"));
  std::string all;
  for (const auto& p : pages) all += p;
  for (int i = 1; i <= 120; ++i) {
    const std::string line = "Bemerkungszeile " + std::to_string(i) + "\n";
    size_t n = 0;
    for (size_t at = all.find(line); at != std::string::npos; at = all.find(line, at + 1)) ++n;
    EXPECT_EQ(n, 1u) << line;
  }
  EXPECT_NE(pages.back().find("Danach"), std::string::npos);
}

// A table whose condition is false can never take a row, so a caller that repeats after every "did
// not fit" would open pages without end. The first refusal looks like a full page; the second, on
// a fresh page, is Failed and breaks such a loop.
TEST(ReportJob, HiddenTableAnswersDidNotFitOnceThenFails) {
  TempDir dir;
  const std::string form = dir.file("f.lst");
  ASSERT_TRUE(zv::sys::writeFileAtomic(form,
                                       "zvform 1\ntable x=0 y=0 w=100 if=\"FktNW = 0\"\n  row\n    cell w=100 "
                                       "field=Bezeichnung\n  end\nend\n"));
  zr::ReportJob job;
  job.setVariable("FktNW", "1");
  ASSERT_TRUE(job.begin(form, zr::Destination::Preview));
  job.printPage();
  EXPECT_EQ(job.printRow(), zr::RowResult::DidNotFit);
  job.printPage();
  EXPECT_EQ(job.printRow(), zr::RowResult::Failed);
  EXPECT_NE(job.lastError().find("ausgeblendet"), std::string::npos);
  // The condition is looked at again for the new page, so changing the variable and opening a page
  // is enough to bring the table back, even after a failure.
  job.setVariable("FktNW", "0");
  job.printPage();
  EXPECT_EQ(job.printRow(), zr::RowResult::Printed);
  EXPECT_TRUE(job.end());
  // Pages are counted as they are opened; the two without a printed row count as well.
  EXPECT_EQ(job.pageCount(), 3);
}

TEST(Form, DamagedFilesGiveAClearMessage) {
  // The expected text is only a part of the message. Where it names a line, that number counts
  // from 1, so a fixture must keep its lines in place.
  struct Case {
    const char* file;
    const char* expected;
  } cases[] = {
      {"kaputt_bedingung.lst", "Zeile 7: Bedingung \"InfoFlag = \""},
      {"kaputt_raender.lst", "Zeile 2: margins braucht vier Zahlen"},
      {"kaputt_end.lst", "Zeile 2: \"end\" zum Block fehlt"},
      {"kein_formular.lst", "ist kein Formular"},
      {"kaputt_angabe.lst", "Zeile 3: unbekannte Angabe \"colour\""},
      {"fehlt.lst", "kann nicht gelesen werden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    EXPECT_FALSE(zr::loadForm(fixture(c.file), &error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // Messages name the file as well as the place, since several forms can be in use at once.
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    zr::ReportJob job;
    EXPECT_FALSE(job.begin(fixture(c.file), zr::Destination::Export));
    // begin must pass the reader's message on unchanged, so that both ways of opening a damaged
    // form tell the user the same thing.
    EXPECT_EQ(job.lastError(), error);
  }
  std::string error;
  const auto form = zr::loadForm(fixture("liste.lst"), &error);
  ASSERT_TRUE(form) << error;
  EXPECT_EQ(form->title, "Testbericht");
  EXPECT_EQ(form->table.rows.size(), 2u);
  EXPECT_EQ(form->table.rows[0].cells[0].value, "{LineNummer}");
  EXPECT_DOUBLE_EQ(form->bodyBox().y, 15 + 14);
}

TEST(Condition, Evaluates) {
  const std::map<std::string, std::string> values = {{"FktNW", "1"}, {"Bemerk", "0"}, {"InfoFlag", "2"},
                                                     {"Name", "Müller"}, {"Leer", ""}};
  // Distinguishes a name that does not exist (nullopt) from one with an empty value. The cases
  // below expect both to behave alike in a condition: "Leer" alone is false, and "Unbekannt"
  // equals the empty text.
  const zr::NameLookup lookup = [&](std::string_view n) -> std::optional<std::string> {
    auto it = values.find(std::string(n));
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
  // Several cases separate comparison by number from comparison by text: with InfoFlag at 2,
  // "InfoFlag >= 10" must be false, although the text "2" sorts behind "10". A bare name is false
  // for "0" and for an empty value.
  struct Case {
    const char* expr;
    bool expected;
  } cases[] = {
      {"FktNW = 1", true},          {"FktNW = \"1\"", true},        {"FktNW <> 1", false},
      {"Bemerk", false},            {"not Bemerk", true},           {"FktNW and Bemerk", false},
      {"FktNW or Bemerk", true},    {"InfoFlag > 1.5", true},       {"InfoFlag >= 10", false},
      {"Name = \"Müller\"", true},  {"Leer", false},                {"Unbekannt = \"\"", true},
      {"(FktNW = 0 or InfoFlag = 2) and not Leer", true},           {"InfoFlag == 2 && FktNW != 0", true},
  };
  for (const Case& c : cases) {
    std::string error;
    auto cond = zr::Condition::parse(c.expr, &error);
    ASSERT_TRUE(cond) << c.expr << ": " << error;
    EXPECT_EQ(cond->evaluate(lookup), c.expected) << c.expr;
  }
  // One case for each way to be wrong: a missing right side, an open bracket, something left over
  // behind a complete condition, an open quote and an unknown character.
  for (const char* bad : {"FktNW =", "(FktNW = 1", "FktNW = 1 1", "\"offen", "a # b"}) {
    std::string error;
    EXPECT_FALSE(zr::Condition::parse(bad, &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

// Forms are edited by hand: an expression nested beyond reason is refused
// with the reader's message instead of exhausting the stack, and a deep but
// sensible one still reads.
TEST(Condition, NestingBeyondReasonIsRefusedByTheFormReader) {
  const auto repeat = [](const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  // Five ways to get deep: plain brackets, the two spellings of negation, a long chain of "and",
  // and brackets combined with "or". The chain has no brackets at all and is refused like the
  // others.
  const std::string tief[] = {
      repeat("(", 100000) + "a" + repeat(")", 100000),
      repeat("!", 100000) + "a",
      repeat("not ", 50000) + "a",
      "a" + repeat(" and a", 100000),
      repeat("(a or ", 100000) + "a" + repeat(")", 100000),
  };
  for (const std::string& expr : tief) {
    SCOPED_TRACE(expr.substr(0, 12));
    std::string error;
    // The condition sits on the fourth line of this text, which is why the message must begin with
    // "Zeile 4: Bedingung".
    const auto form = zr::parseForm("zvform 1\nform title=\"T\"\nbody\n  text x=0 y=0 w=10 h=5 value=\"x\" if=\"" +
                                        expr + "\"\nend\n",
                                    "tief.lst", &error);
    EXPECT_FALSE(form);
    EXPECT_NE(error.find("Zeile 4: Bedingung"), std::string::npos) << error.substr(0, 200);
    EXPECT_NE(error.find("zu tief geschachtelt"), std::string::npos) << error.substr(0, 200);
    // The expression is up to several hundred thousand characters long; the message has to shorten
    // it instead of quoting it in full.
    EXPECT_LT(error.size(), 400u);
  }
  std::string error;
  auto cond = zr::Condition::parse(repeat("(", 60) + "not b" + repeat(")", 60) + repeat(" and a", 60), &error);
  ASSERT_TRUE(cond) << error;
  // The lookup gives "1" for a and an empty text for every other name, so "not b" is true inside
  // its 60 brackets, and so are the 60 terms joined by "and" behind it.
  EXPECT_TRUE(cond->evaluate([](std::string_view n) { return std::optional<std::string>(n == "a" ? "1" : ""); }));
}

TEST(ReportJob, RtfAndHtmlExportsCarryTextsAndPictures) {
  TempDir dir;
  for (auto format : {zr::ExportFormat::Rtf, zr::ExportFormat::Html}) {
    const std::string file = dir.file(format == zr::ExportFormat::Rtf ? "b.rtf" : "b.html");
    zr::ReportJob job;
    defineHeader(job);
    // The callback draws a rectangle on the canvas, and neither format is expected to keep it as
    // lines: the checks look for an embedded PNG, in RTF as \pngblip and in HTML as a data
    // address.
    job.setObjectCallback([](zr::ObjectNotice& n) {
      if (n.object == "Skizze" && n.beforeDrawing) n.canvas.drawRect(n.rect);
      return zr::NoticeAnswer::Continue;
    });
    job.setExportFormat(format);
    job.setExportParameter("Export.File", file);
    job.setExportParameter("Export.Quiet", "1");
    ASSERT_TRUE(job.begin(fixture("liste.lst"), zr::Destination::Export));
    printListing(job, 60);
    ASSERT_TRUE(job.end()) << job.lastError();
    const std::string text = zv::sys::readFile(file).value_or("");
    if (format == zr::ExportFormat::Rtf) {
      // rfind with position 0 can match only at the very beginning, so this tests what the file
      // starts with without searching the rest.
      EXPECT_EQ(text.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
      // RTF writes a character outside ASCII as its decimal code, 252 for ü and 246 for ö. The
      // question mark behind it is the substitute for readers that do not know the notation.
      EXPECT_NE(text.find("Firma M\\u252?ller & S\\u246?hne"), std::string::npos);
      EXPECT_NE(text.find("\\pngblip"), std::string::npos);
      EXPECT_NE(text.find("\\page"), std::string::npos);
      EXPECT_LT(text.find("Zeile 001\\cell"), text.find("Zeile 060\\cell"));
    } else {
      EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos);
      // HTML is written as UTF-8, so the umlauts stay as they are and only the ampersand has to be
      // escaped.
      EXPECT_NE(text.find("Firma Müller &amp; Söhne"), std::string::npos);
      EXPECT_NE(text.find("data:image/png;base64,"), std::string::npos);
      EXPECT_LT(text.find("<td style=\"width:105.0mm;text-align:left\">Zeile 001</td>"),
                text.find("Zeile 060</td>"));
    }
    EXPECT_NE(text.find("Seite 1 von " + std::to_string(job.pageCount())), std::string::npos);
  }
}

TEST(ReportJob, PictureVariablesAndHandledObjects) {
  TempDir dir;
  const std::string form = dir.file("p.lst");
  // Three objects for three ways of stepping in: a picture filled from a variable, a text the
  // program draws itself, and a text the program only moves.
  ASSERT_TRUE(zv::sys::writeFileAtomic(
      form,
      "zvform 1\nbody\n  picture name=SkizzeMETA source=SkizzeMETA x=0 y=0 w=80 h=40\n"
      "  text name=Ersetzt x=0 y=50 w=80 h=6 value=\"vom Formular\"\n"
      "  text name=Verschoben x=0 y=60 w=80 h=6 value=\"verschoben\"\nend\n"));
  zr::ReportJob job;
  int drawn = 0;
  job.setObjectCallback([&](zr::ObjectNotice& n) {
    if (!n.beforeDrawing) return zr::NoticeAnswer::Continue;
    if (n.object == "SkizzeMETA") {
      // The callback may define the picture just before it is drawn.
      // (the job is reachable from the callback's owner)
    }
    if (n.object == "Ersetzt") {
      n.canvas.drawText({n.rect.x, n.rect.y}, "vom Programm", zr::HAlign::Left, zr::VAlign::Top);
      return zr::NoticeAnswer::Handled;
    }
    // The notice hands out the rectangle for changing: with Continue the form still draws the
    // text, but at y = 160 instead of 60.
    if (n.object == "Verschoben") n.rect.y += 100;
    return zr::NoticeAnswer::Continue;
  });
  // The variable holds a drawing routine instead of a value; it is called with the picture's
  // rectangle when the picture is drawn. It captures the counter by reference, so the counter must
  // live until the job has ended.
  job.setVariableDrawing("SkizzeMETA", [&](zr::Canvas& c, const zr::RectMm& r) {
    ++drawn;
    c.drawText({r.x, r.y}, "gezeichnete Skizze", zr::HAlign::Left, zr::VAlign::Top);
  });
  job.setExportFormat(zr::ExportFormat::Pdf);
  job.setExportParameter("Export.File", dir.file("p.pdf"));
  job.setExportParameter("Export.Quiet", "1");
  ASSERT_TRUE(job.begin(form, zr::Destination::Export));
  job.printPage();
  ASSERT_TRUE(job.end());
  // Once for one picture on one page: the routine must not be run a second time, for example to
  // measure it.
  EXPECT_EQ(drawn, 1);
  const auto pages = pdfPages(dir.file("p.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("gezeichnete Skizze"), std::string::npos);
  EXPECT_NE(pages[0].find("vom Programm"), std::string::npos);
  // The form's own text must be gone, not just covered: text hidden beneath other drawing would
  // still be found by pdftotext.
  EXPECT_EQ(pages[0].find("vom Formular"), std::string::npos);
  // Moved 100 mm down: below the other texts.
  EXPECT_GT(pages[0].find("verschoben"), pages[0].find("vom Programm"));
}

TEST(ReportJob, PrinterFilesAndPrintToFilePrinter) {
  TempDir dir;
  zr::PrinterSettings s;
  s.printerName = "Büro";
  // With an output file set, printing ends in this PDF, so the test needs no real printer and can
  // read the result back.
  s.outputFile = dir.file("gedruckt.pdf");
  s.paper = "A4";
  s.copies = 2;
  s.duplex = 1;
  s.color = false;
  ASSERT_TRUE(zr::writePrinterFile(dir.file("x_PRT_1.prt"), s));
  const auto back = zr::readPrinterFile(dir.file("x_PRT_1.prt"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->printerName, "Büro");
  EXPECT_EQ(back->outputFile, s.outputFile);
  EXPECT_EQ(back->copies, 2);
  EXPECT_EQ(back->duplex, 1);
  EXPECT_FALSE(back->color);
  std::string error;
  // A readable file with a line in the style of a setting is still refused if it is not a printer
  // file, and the message says so.
  ASSERT_TRUE(zv::sys::writeFileAtomic(dir.file("kaputt.prt"), "Name=x\n"));
  EXPECT_FALSE(zr::readPrinterFile(dir.file("kaputt.prt"), &error));
  EXPECT_NE(error.find("keine Druckerdatei"), std::string::npos);
  // The form's ending is replaced, in capitals too, and a name without an ending gets one. The dot
  // in the directory "b.c" must not be taken for the start of an ending, which the second case
  // would show.
  EXPECT_EQ(zr::formPrinterFile("/a/b.c/zvn1.LST"), "/a/b.c/zvn1.prt");
  EXPECT_EQ(zr::formPrinterFile("/a/b.c/zvn1"), "/a/b.c/zvn1.prt");

  // The printer of the stored configuration is a print-to-file printer.
  zr::ReportJob job;
  defineHeader(job);
  ASSERT_TRUE(job.begin(fixture("liste.lst"), zr::Destination::Printer));
  // Restored after begin, so the stored printer takes effect for a job that is already running.
  ASSERT_TRUE(job.restorePrinterConfiguration(dir.file("x_PRT_1.prt")));
  EXPECT_FALSE(job.restorePrinterConfiguration(dir.file("fehlt.prt")));
  EXPECT_EQ(job.printer().printerName, "Büro");  // a failed restore keeps the printer
  printListing(job, 30);
  ASSERT_TRUE(job.end()) << job.lastError();
  const auto pages = pdfPages(s.outputFile);
  ASSERT_FALSE(pages.empty());
  EXPECT_NE(pages[0].find("Zeile 030"), std::string::npos);

  // A printer the system does not know: an error, not a silent success.
  zr::ReportJob job2;
  ASSERT_TRUE(job2.begin(fixture("liste.lst"), zr::Destination::Printer));
  // The settings are filled by position, so a member inserted into PrinterSettings anywhere but at
  // its end shifts these values.
  job2.setPrinter(zr::PrinterSettings{"Gibt es nicht", "", "", 0, 1, 0, true});
  job2.printPage();
  // The unknown name is accepted while pages are laid out and is reported only by end, so callers
  // have to check what end returns.
  EXPECT_FALSE(job2.end());
  EXPECT_NE(job2.lastError().find("Gibt es nicht"), std::string::npos);
  // Here the name is checked at once, and on refusal no file may be written; f.prt is the name
  // that formPrinterFile derives from f.lst.
  EXPECT_FALSE(job2.setPrinterInFormPrinterFile(dir.file("f.lst"), "Gibt es nicht"));
  EXPECT_FALSE(zv::sys::fileExists(dir.file("f.prt")));
}

TEST(ReportJob, ExportFailuresAreReported) {
  TempDir dir;
  zr::ReportJob job;
  ASSERT_TRUE(job.begin(fixture("liste.lst"), zr::Destination::Export));
  job.setExportFormat(zr::ExportFormat::Pdf);
  // An export without a file name fails at the end and not at begin, because format and parameters
  // may still be set in between.
  EXPECT_FALSE(job.end());
  EXPECT_NE(job.lastError().find("kein Dateiname"), std::string::npos);

  // A failed export leaves an existing file as it was.
  const std::string target = dir.file("nichtda/x.pdf");
  zr::ReportJob job2;
  ASSERT_TRUE(job2.begin(fixture("liste.lst"), zr::Destination::Export));
  job2.setExportFormat(zr::ExportFormat::Pdf);
  job2.setExportParameter("Export.File", target);
  EXPECT_FALSE(job2.end());
  EXPECT_FALSE(job2.lastError().empty());
  // The names are accepted in small and in capital letters; one that is not an export format gives
  // None instead of an error.
  EXPECT_EQ(zr::exportFormatFromName("pdf"), zr::ExportFormat::Pdf);
  EXPECT_EQ(zr::exportFormatFromName("RTF"), zr::ExportFormat::Rtf);
  EXPECT_EQ(zr::exportFormatFromName("PRV"), zr::ExportFormat::None);
}

TEST(ReportJob, PreviewNeedsAWidgetProgram) {
  zr::ReportJob job;
  ASSERT_TRUE(job.begin(fixture("liste.lst"), zr::Destination::Preview));
  job.printPage();
  ASSERT_TRUE(job.end());
  EXPECT_EQ(job.pageCount(), 1);
  // Laying out the pages works without a window; only showing them fails, and it has to do so with
  // a message instead of bringing the program down.
  EXPECT_FALSE(job.showPreview());
  EXPECT_NE(job.lastError().find("Vorschau"), std::string::npos);
  job.deletePreviewFiles();
  // Deleting the preview drops the pages themselves, so the count falls back to 0.
  EXPECT_EQ(job.pageCount(), 0);
}

TEST(ReportJob, DesignWritesAStartingFormWithTheDefinedNames) {
  TempDir dir;
  const std::string form = dir.file("neu.lst");
  zr::ReportJob job;
  // The job is never begun: title, variables and fields alone are enough for design to write a
  // form.
  job.setTitle("Bestellformular drucken");
  job.setVariable("Name1", "x");
  job.setVariable("VersionDB", "3");
  job.setField("X", "X");
  job.setField("Y", "Y");
  // No desktop here: keep xdg-open from being found.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", dir.file("leer").c_str(), 1);
  const bool opened = job.design(form);
  ::setenv("PATH", oldPath.c_str(), 1);
  // Opening the editor fails, but the form has been written before that, so the user can still
  // edit it by other means.
  EXPECT_FALSE(opened);
  EXPECT_NE(job.lastError().find("Editor"), std::string::npos);
  std::string error;
  const auto parsed = zr::loadForm(form, &error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->title, "Bestellformular drucken");
  const std::string text = zv::sys::readFile(form).value_or("");
  // Variables and fields both have to appear in the new form, each in braces as a form refers to
  // them.
  for (const char* name : {"{Name1}", "{VersionDB}", "{X}", "{Y}"}) EXPECT_NE(text.find(name), std::string::npos);
  // An existing form is never rewritten.
  ASSERT_TRUE(zv::sys::writeFileAtomic(form, "zvform 1\n# eigenes\n"));
  ::setenv("PATH", dir.file("leer").c_str(), 1);
  // The result is of no interest here, since no editor can be found; only the contents of the file
  // count.
  job.design(form);
  ::setenv("PATH", oldPath.c_str(), 1);
  EXPECT_EQ(zv::sys::readFile(form).value_or(""), "zvform 1\n# eigenes\n");
}

TEST(ReportJob, OptionsDialogNeedsAWidgetProgram) {
  zr::ReportJob job;
  ASSERT_TRUE(job.begin(fixture("liste.lst"), zr::Destination::Export));
  EXPECT_FALSE(job.chooseOutput("Drucke Projekt: 4711"));
  // Unlike a dialog the user cancels, which leaves lastError empty, a dialog that cannot be shown
  // has to give a message.
  EXPECT_NE(job.lastError().find("Druckoptionen"), std::string::npos);
  EXPECT_EQ(job.destination(), zr::Destination::Export);
}

TEST(ReportJob, TableStartsAndNamedLines) {
  TempDir dir;
  const std::string form = dir.file("s.lst");
  // The table starts 120 mm down on pages where Tief is 1 and at the top on others. Its closing
  // line has a name, which is what makes the callback hear of it.
  ASSERT_TRUE(zv::sys::writeFileAtomic(
      form,
      "zvform 1\nform paper=A5 margins=\"10 10 10 10\"\n"
      "table x=0 y=0 w=100\n"
      "  start y=120 if=\"Tief = 1\"\n"
      "  row\n    cell w=100 field=Bezeichnung\n  end\n"
      "  close name=Summe\n    cell w=100 value=\"vom Formular\"\n  end\n"
      "end\n"));
  zr::ReportJob job;
  std::vector<std::pair<std::string, double>> seen;
  job.setObjectCallback([&](zr::ObjectNotice& n) {
    seen.emplace_back(std::string(n.object) + (n.beforeDrawing ? "+" : "-"), n.rect.y);
    if (n.object == "Summe" && n.beforeDrawing) {
      n.canvas.drawText({n.rect.right(), n.rect.y}, "Summe : 12,50", zr::HAlign::Right, zr::VAlign::Top);
      // The callback sets the height its own drawing takes up, since the form's text, which would
      // otherwise decide it, is not used.
      n.rect.h = 6;
      return zr::NoticeAnswer::Handled;
    }
    return zr::NoticeAnswer::Continue;
  });
  job.setExportFormat(zr::ExportFormat::Pdf);
  job.setExportParameter("Export.File", dir.file("s.pdf"));
  job.setExportParameter("Export.Quiet", "1");
  ASSERT_TRUE(job.begin(form, zr::Destination::Export));
  // Has to be set before printPage: the start of the table is chosen for the page that is being
  // opened.
  job.setVariable("Tief", "1");
  job.printPage();
  int rows = 0;
  // On leaving the loop, rows is the number of rows printed, and the field still holds the text of
  // row rows + 1, which was refused.
  for (;; ++rows) {
    job.setField("Bezeichnung", rowText(rows + 1));
    if (job.printRow() != zr::RowResult::Printed) break;
  }
  job.setVariable("Tief", "0");
  job.printPage();
  int rows2 = 0;
  // The first call prints that pending row. Each success then sets the text of the next one: after
  // the first it is row rows + 2, so the numbering has no gap across the page break.
  for (auto r = job.printRow(); r == zr::RowResult::Printed; r = job.printRow()) {
    ++rows2;
    job.setField("Bezeichnung", rowText(rows + 1 + rows2));
  }
  // The page that started low holds far fewer rows than the next one.
  EXPECT_LT(rows * 2, rows2);
  // Page 2 is full, so a page is opened first and the closing line must fit at the first attempt.
  job.printPage();
  EXPECT_EQ(job.finishTable(), zr::RowResult::Printed);
  ASSERT_TRUE(job.end());
  // Two notices in all, though many rows were printed: rows and table have no name here and
  // therefore cause none.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, "Summe+");
  EXPECT_EQ(seen[1].first, "Summe-");
  const auto pages = pdfPages(dir.file("s.pdf"));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_NE(pages[2].find("Summe : 12,50"), std::string::npos);
  EXPECT_EQ(pages[2].find("vom Formular"), std::string::npos);
}

// A head for the table's lines only: the introduction row printed first
// without it, the head stands above the first line on the same page, once.
TEST(ReportJob, HeadComesWithTheFirstRowThatMeetsIt) {
  TempDir dir;
  const std::string form = dir.file("k.lst");
  ASSERT_TRUE(zv::sys::writeFileAtomic(
      form,
      "zvform 1\nform paper=A5 margins=\"10 10 10 10\"\n"
      "table x=0 y=0 w=100\n"
      "  head if=\"Tab = 1\"\n    cell w=100 value=\"Kopfzeile\"\n  end\n"
      "  row\n    cell w=100 field=Bezeichnung\n  end\n"
      "end\n"));
  zr::ReportJob job;
  job.setExportFormat(zr::ExportFormat::Pdf);
  job.setExportParameter("Export.File", dir.file("k.pdf"));
  job.setExportParameter("Export.Quiet", "1");
  ASSERT_TRUE(job.begin(form, zr::Destination::Export));
  job.printPage();
  job.setField("Bezeichnung", "Einleitung");
  // Tab is not defined yet, so the condition of the head is false and the row is printed without
  // it.
  ASSERT_EQ(job.printRow(), zr::RowResult::Printed);
  // Changed in the middle of the page and without opening a new one: the condition has to be tried
  // again with each row until the head is out.
  job.setVariable("Tab", "1");
  for (int i = 1; i <= 3; ++i) {
    job.setField("Bezeichnung", rowText(i));
    ASSERT_EQ(job.printRow(), zr::RowResult::Printed);
  }
  EXPECT_EQ(job.finishTable(), zr::RowResult::Printed);
  ASSERT_TRUE(job.end());
  const auto pages = pdfPages(dir.file("k.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  const std::string& t = pages[0];
  const auto kopf = t.find("Kopfzeile");
  ASSERT_NE(kopf, std::string::npos) << t;
  EXPECT_LT(t.find("Einleitung"), kopf);
  EXPECT_LT(kopf, t.find(rowText(1)));
  // The condition stays true for rows 2 and 3, so the head must be remembered as printed on this
  // page.
  EXPECT_EQ(t.find("Kopfzeile", kopf + 1), std::string::npos) << t;
}

TEST(Form, SettingOffsetsRewritesOnlyTheFormLine) {
  TempDir dir;
  const std::string path = dir.file("o.lst");
  // Full of traps for a plain search and replace: Windows line ends, the names of the offsets in a
  // comment and inside a quoted text, a very long line, and an offset-x that already exists and
  // has to be replaced.
  const std::string before =
      "zvform 1\r\n# Kommentar mit xOffset und yOffset\r\nform title=\"Alt\" paper=A4 offset-x=3\r\n"
      "body\r\n  text x=0 y=0 w=50 h=5 value=\"xOffset=1 bleibt ein Text, auch wenn die Zeile sehr lang ist "
      "und weit über zweihundertdreiundfünfzig Zeichen hinausgeht: "
      "................................................................................................"
      "................................................................................................\"\r\n"
      "end\r\n";
  ASSERT_TRUE(zv::sys::writeFileAtomic(path, before));
  std::string error;
  ASSERT_TRUE(zr::setFormOffsets(path, 1.5, 0.25, &error)) << error;
  const std::string after = zv::sys::readFile(path).value_or("");
  const auto form = zr::parseForm(after, path, &error);
  ASSERT_TRUE(form) << error;
  EXPECT_DOUBLE_EQ(form->offsetX, 1.5);
  EXPECT_DOUBLE_EQ(form->offsetY, 0.25);
  EXPECT_EQ(form->title, "Alt");
  // The offset is added to the left edge of the body: 20 mm becomes 21.5 mm.
  EXPECT_DOUBLE_EQ(form->bodyBox().x, 20 + 1.5);
  std::string expected = before;
  // The rewritten line has its entries in alphabetical order, and "Alt" loses its quotes. The old
  // offset of 3 is gone, and everything outside this line, line ends included, must be the same
  // byte for byte.
  expected.replace(expected.find("form title"), std::string("form title=\"Alt\" paper=A4 offset-x=3").size(),
                   "form offset-x=1.5 offset-y=0.25 paper=A4 title=Alt");
  EXPECT_EQ(after, expected);

  // A form without a form line gets one after the first line; a damaged
  // form is left alone.
  ASSERT_TRUE(zv::sys::writeFileAtomic(path, "zvform 1\nbody\nend\n"));
  // Whole numbers are written without decimals, "2" and not "2.0", and an offset of zero is
  // written out too.
  ASSERT_TRUE(zr::setFormOffsets(path, 2, 0));
  EXPECT_EQ(zv::sys::readFile(path).value_or(""), "zvform 1\nform offset-x=2 offset-y=0\nbody\nend\n");
  // The block has no "end", so the form cannot be read. It is refused before anything is written.
  ASSERT_TRUE(zv::sys::writeFileAtomic(path, "zvform 1\nbody\n"));
  EXPECT_FALSE(zr::setFormOffsets(path, 2, 0, &error));
  EXPECT_EQ(zv::sys::readFile(path).value_or(""), "zvform 1\nbody\n");
}

TEST(ReportJob, PageControlVariablesOfACalculationReport) {
  TempDir dir;
  zr::ReportJob job;
  std::vector<int> sketchPages;
  job.setObjectCallback([&](zr::ObjectNotice& n) {
    // Collects pages instead of counting, so the check below covers both how often the sketch was
    // drawn and where.
    if (n.object == "FunktionSkizze" && n.beforeDrawing) sketchPages.push_back(n.page);
    if (n.object == "FUSS" && n.beforeDrawing) {
      // Asks the job and not the notice for the page, so currentPage must already be right while a
      // callback is running.
      n.canvas.drawText({n.rect.right(), n.rect.bottom()}, zv::text::format("Seite -%2d-", job.currentPage()),
                        zr::HAlign::Right, zr::VAlign::Bottom);
      return zr::NoticeAnswer::Handled;
    }
    return zr::NoticeAnswer::Continue;
  });
  job.setVariable("EmpName1", "Bauherr Schmidt");
  // Kopfdruck, Bemerk and FktNW act as switches: one form describes all the pages, and its
  // conditions decide which objects a page shows.
  job.setVariable("Kopfdruck", "1");
  job.setVariable("Bemerk", "1");
  job.setVariable("FktNW", "0");
  job.setField("InfoFlag", "0", zr::ValueType::Number);
  job.setExportFormat(zr::ExportFormat::Pdf);
  job.setExportParameter("Export.File", dir.file("b.pdf"));
  job.setExportParameter("Export.Quiet", "1");
  ASSERT_TRUE(job.begin(fixture("bericht.lst"), zr::Destination::Export));
  // Remark.
  job.printPage();
  job.setField("Bemerkung", "Sehr geehrte Damen und Herren,\nanbei die Berechnung.", zr::ValueType::Memo);
  while (job.printRow() == zr::RowResult::DidNotFit) job.printPage();
  // Proof page.
  job.setVariable("Kopfdruck", "0");
  // Switches are set before printPage, because the new page is drawn according to them. Setting
  // them afterwards would put the letterhead of page 1 on the proof page.
  job.setVariable("Bemerk", "0");
  job.setVariable("FktNW", "1");
  // This page gets no rows; what it shows comes from the form's own objects and the footer.
  job.printPage();
  // Listing.
  job.setVariable("FktNW", "0");
  job.printPage();
  for (int chapter = 1; chapter <= 2; ++chapter) {
    // The chapter is given as a field with each row, and the form makes the title of it. It must
    // appear above the first row of the chapter, which the order of the texts on page 3 confirms.
    job.setField("Header", "Kapitel " + std::to_string(chapter));
    job.setField("LineNummer", std::to_string(chapter) + ".0.0");
    for (int i = 1; i <= 3; ++i) {
      job.setField("Bezeichnung", zv::text::format("Wert %d.%d", chapter, i));
      job.setField("Wert1", std::to_string(i));
      while (job.printRow() == zr::RowResult::DidNotFit) job.printPage();
    }
  }
  while (job.finishTable() == zr::RowResult::DidNotFit) job.printPage();
  ASSERT_TRUE(job.end()) << job.lastError();
  // Exactly one entry, page 2: the sketch may appear neither on the remark page nor in the
  // listing.
  EXPECT_EQ(sketchPages, std::vector<int>{2});
  const auto pages = pdfPages(dir.file("b.pdf"));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_NE(pages[0].find("Briefkopf"), std::string::npos);
  EXPECT_NE(pages[0].find("Bauherr Schmidt"), std::string::npos);
  EXPECT_NE(pages[0].find("anbei die Berechnung."), std::string::npos);
  EXPECT_EQ(pages[1].find("Briefkopf"), std::string::npos);
  EXPECT_NE(pages[1].find("Funktionsnachweis"), std::string::npos);
  EXPECT_EQ(pages[1].find("Wert"), std::string::npos);
  EXPECT_EQ(pages[2].find("Funktionsnachweis"), std::string::npos);
  EXPECT_LT(pages[2].find("1.0.0 Kapitel 1"), pages[2].find("Wert 1.1"));
  EXPECT_LT(pages[2].find("Wert 1.3"), pages[2].find("2.0.0 Kapitel 2"));
  for (int p = 0; p < 3; ++p) EXPECT_NE(pages[p].find(zv::text::format("Seite -%2d-", p + 1)), std::string::npos);
}

// A joined text prints the parts that have a text of their own: a part
// whose names are all empty or blank goes with its words and separator;
// a part without names always prints.
TEST(ReportJob, JoinedTextLeavesOutEmptyParts) {
  TempDir dir;
  const std::string form = dir.file("join.lst");
  ASSERT_TRUE(zv::sys::writeFileAtomic(form,
                                       "zvform 1\n"
                                       "form title=Join paper=A5 margins=\"10 10 10 10\" font=Arial size=10\n"
                                       "body\n"
                                       "  text x=0 y=0 w=120 h=6 value=\"{A}|{B} {C}|Tel. {T}\" join=\" · \"\n"
                                       "  text x=0 y=10 w=120 h=6 value=\"{A}|und|{B}\" join=\", \"\n"
                                       "end\n"));
  // The values of the four names, followed by the two lines expected from them. An empty erste
  // means that the first text leaves no line at all.
  struct Fall {
    const char *a, *b, *c, *t;
    const char *erste, *zweite;
  };
  // In the second case only C has a value: "{B} {C}" shrinks to "12345" without a leading blank,
  // and "Tel. " goes because T is empty. In the third, B is a single blank and counts as empty.
  // The part "und" has no name in it and stays in every case.
  for (const Fall& f : {Fall{"Name", "Weg 1", "12345", "0123", "Name · Weg 1 12345 · Tel. 0123", "Name, und, Weg 1"},
                        Fall{"", "", "12345", "", "12345", "und"}, Fall{"Name", " ", "", "", "Name", "Name, und"},
                        Fall{"", "", "", "", "", "und"}}) {
    SCOPED_TRACE(f.erste);
    zr::ReportJob job;
    job.setVariable("A", f.a);
    job.setVariable("B", f.b);
    job.setVariable("C", f.c);
    job.setVariable("T", f.t);
    ASSERT_TRUE(job.begin(form, zr::Destination::Export)) << job.lastError();
    job.printPage();
    // The export format is set after the page was printed, so it only matters at end and does not
    // influence the layout.
    job.setExportFormat(zr::ExportFormat::Pdf);
    job.setExportParameter("Export.File", dir.file("join.pdf"));
    job.setExportParameter("Export.Quiet", "1");
    ASSERT_TRUE(job.end()) << job.lastError();
    const auto seiten = pdfPages(dir.file("join.pdf"));
    ASSERT_EQ(seiten.size(), 1u);
    std::vector<std::string> zeilen;
    std::istringstream text(seiten[0]);
    for (std::string z; std::getline(text, z);) {
      const auto anfang = z.find_first_not_of(' ');
      // Blanks at both ends are cut off, because pdftotext adds them to imitate the position on
      // the page; lines of nothing but blanks are dropped.
      if (anfang != std::string::npos) zeilen.push_back(z.substr(anfang, z.find_last_not_of(' ') + 1 - anfang));
    }
    std::vector<std::string> erwartet;
    if (*f.erste) erwartet.push_back(f.erste);
    erwartet.push_back(f.zweite);
    EXPECT_EQ(zeilen, erwartet);
  }
}

// A right-aligned text with a tab ends inside its box: the tab is measured
// as it is drawn.
TEST(ReportJob, RightAlignedTextWithATabStaysInItsBox) {
  TempDir dir;
  const std::string form = dir.file("tab.lst");
  ASSERT_TRUE(zv::sys::writeFileAtomic(form,
                                       "zvform 1\n"
                                       "form title=Tab paper=A5 margins=\"10 10 10 10\" font=Arial size=12\n"
                                       "body\n"
                                       "  text x=0 y=0 w=60 h=8 align=right value={Fkt}\n"
                                       "end\n"));
  zr::ReportJob job;
  // Three tabs in a row widen the text visibly, so a width measured without them would push its
  // end past the box.
  job.setVariable("Fkt", "ja\t\t\t/ ja");
  ASSERT_TRUE(job.begin(form, zr::Destination::Export)) << job.lastError();
  job.printPage();
  job.setExportFormat(zr::ExportFormat::Pdf);
  job.setExportParameter("Export.File", dir.file("tab.pdf"));
  job.setExportParameter("Export.Quiet", "1");
  ASSERT_TRUE(job.end()) << job.lastError();
  // Word boxes in points: the last word ends at the box's right edge
  // (10 mm margin + 60 mm), not beyond.
  const auto r = zv::sys::runProgram("pdftotext", {"-bbox", dir.file("tab.pdf"), dir.file("tab.html")}, true);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  const std::string boxes = zv::sys::readFile(dir.file("tab.html")).value_or("");
  double rechts = 0;
  int woerter = 0;
  // Goes through all right edges and keeps the largest one. A hit is skipped if the nearest tag
  // before it is a page and not a word.
  for (size_t p = boxes.find("xMax=\""); p != std::string::npos; p = boxes.find("xMax=\"", p + 1)) {
    if (boxes.rfind("<word", p) < boxes.rfind("<page", p) && boxes.rfind("<page", p) != std::string::npos) continue;
    // stod stops at the closing quote, so the rest of the text needs no cutting.
    rechts = std::max(rechts, std::stod(boxes.substr(p + 6)));
    ++woerter;
  }
  // The tabs must separate the text into "ja", "/" and "ja"; joined words would change this
  // number.
  EXPECT_EQ(woerter, 3) << boxes;
  // 70 mm are 70 / 25.4 * 72 = 198.4 points, and half a point is allowed for rounding. The lower
  // limit of 60 mm, or 170.1 points, shows that the text does reach the right side and was not
  // simply drawn at the left.
  EXPECT_LE(rechts, 70 / 25.4 * 72 + 0.5) << boxes;
  EXPECT_GT(rechts, 60 / 25.4 * 72);
}

// A page margin (the form's offset) moves the content and narrows it: with
// 20 mm to the left and top, a header that fills the width, a table and a
// footer all stay on the page within the right and bottom margins, and
// start no further left or up than the margin. Word boxes in points.
TEST(ReportJob, PageMarginMovesAndNarrowsTheContent) {
  TempDir dir;
  const std::string form = dir.file("rand.lst");
  ASSERT_TRUE(zv::sys::writeFileAtomic(form,
                                       "zvform 1\n"
                                       "form title=Rand paper=A5 margins=\"10 10 10 10\" font=Arial size=10 "
                                       "offset-x=20 offset-y=20\n"
                                       "header height=10\n"
                                       "  text x=0 y=0 w=128 h=6 value=\"Links\"\n"
                                       "  text x=0 y=0 w=128 h=6 align=right value=\"Rechts\"\n"
                                       "end\n"
                                       "footer height=8\n"
                                       "  text x=0 y=2 w=128 h=5 align=right value=\"Fuss\"\n"
                                       "end\n"
                                       "table name=Liste x=0 y=0 w=128\n"
                                       "  row\n"
                                       "    cell w=100 field=A\n"
                                       "    cell w=28 align=right field=B\n"
                                       "  end\n"
                                       "end\n"));
  zr::ReportJob job;
  // Both fields are made known with empty values before the form is opened; the real values follow
  // row by row.
  job.setField("A", "");
  job.setField("B", "");
  ASSERT_TRUE(job.begin(form, zr::Destination::Export)) << job.lastError();
  job.setExportFormat(zr::ExportFormat::Pdf);
  job.setExportParameter("Export.File", dir.file("rand.pdf"));
  job.setExportParameter("Export.Quiet", "1");
  job.printPage();
  for (int i = 0; i < 60; ++i) {
    job.setField("A", "Posten" + std::to_string(i));
    job.setField("B", "Ende" + std::to_string(i));
    while (job.printRow() == zr::RowResult::DidNotFit) job.printPage();
  }
  while (job.finishTable() == zr::RowResult::DidNotFit) job.printPage();
  ASSERT_TRUE(job.end()) << job.lastError();
  const auto r = zv::sys::runProgram("pdftotext", {"-bbox", dir.file("rand.pdf"), dir.file("rand.html")}, true);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  const std::string boxes = zv::sys::readFile(dir.file("rand.html")).value_or("");
  const double pt = 72 / 25.4;
  // Reads the number behind the first occurrence of an attribute at or after p. With p at the
  // start of a word's tag, that is the word's own value.
  auto zahl = [&](const std::string& attr, size_t p) {
    return std::stod(boxes.substr(boxes.find(attr, p) + attr.size()));
  };
  int woerter = 0;
  std::set<std::string> gesehen;
  for (size_t p = boxes.find("<word"); p != std::string::npos; p = boxes.find("<word", p + 1)) {
    // The word is what stands between the end of its opening tag and the next tag.
    const size_t t = boxes.find('>', p) + 1;
    const std::string wort = boxes.substr(t, boxes.find('<', t) - t);
    gesehen.insert(wort);
    ++woerter;
    // 10 mm margin and 20 mm offset make 30 mm, about 85 points. The boxes in the form are 128 mm
    // wide, the full width without an offset; only moved, they would end at 158 mm, beyond the
    // paper, so the limit of 138 mm requires narrowing.
    EXPECT_GE(zahl("xMin=\"", p), 30 * pt - 0.5) << wort;
    EXPECT_LE(zahl("xMax=\"", p), 138 * pt + 0.5) << wort;  // A5: 148 mm less the 10 mm margin
    EXPECT_GE(zahl("yMin=\"", p), 30 * pt - 0.5) << wort;
    EXPECT_LE(zahl("yMax=\"", p), 200 * pt + 0.5) << wort;  // 210 mm less the 10 mm margin
  }
  // Without a word the loop would check nothing and the test would pass on an empty page.
  EXPECT_GT(woerter, 0);
  // Staying within the margins must not be achieved by leaving something out: header, footer and
  // both cells of the last row have to be there.
  for (const char* w : {"Links", "Rechts", "Fuss", "Posten59", "Ende59"}) EXPECT_TRUE(gesehen.count(w)) << w;
}

// An exported PDF is PDF/A-1b: its XMP packet says so and carries title and
// author (escaped); the forms' "Arial" and "Courier New" are the embedded
// Liberation faces, whatever fonts the machine has besides.
TEST(ReportJob, PdfIsArchivableWithMappedFonts) {
  TempDir dir;
  zv::sys::writeFileAtomic(dir.file("f.lst"),
                           "zvform 1\nform title=\"Formtitel\" paper=A4 font=Arial size=9\nbody\n"
                           "  text x=0 y=0 w=100 h=6 value=\"Normal\"\n"
                           "  text x=0 y=10 w=100 h=6 font=\"Courier New\" value=\"Fest\"\n"
                           "end\n");
  zr::ReportJob job;
  // Contains the characters that XML reserves, so that a missing escape would show. The form has a
  // title of its own, and the one set on the job must win.
  job.setTitle("Bericht <1> & 2");
  job.setAuthor("Müller & Söhne");
  job.setExportFormat(zr::ExportFormat::Pdf);
  job.setExportParameter("Export.File", dir.file("a.pdf"));
  job.setExportParameter("Export.Quiet", "1");
  ASSERT_TRUE(job.begin(dir.file("f.lst"), zr::Destination::Export)) << job.lastError();
  job.printPage();
  ASSERT_TRUE(job.end()) << job.lastError();
  const std::string pdf = zv::sys::readFile(dir.file("a.pdf")).value_or("");
  ASSERT_EQ(pdf.rfind("%PDF-1.4", 0), 0u);
  // Searched in the raw bytes of the file, so the XMP packet has to be stored uncompressed, where
  // other programs can find it too.
  for (const char* teil : {"<pdfaid:part>1</pdfaid:part>", "<pdfaid:conformance>B</pdfaid:conformance>",
                           "<rdf:li xml:lang=\"x-default\">Bericht &lt;1&gt; &amp; 2</rdf:li>",
                           "<dc:creator><rdf:Seq><rdf:li>Müller &amp; Söhne</rdf:li>", "/OutputIntents"})
    EXPECT_NE(pdf.find(teil), std::string::npos) << teil;
  EXPECT_NE(pdf.find("LiberationSans"), std::string::npos);
  EXPECT_NE(pdf.find("LiberationMono"), std::string::npos);
  EXPECT_EQ(pdf.find("/BaseFont /Arial"), std::string::npos);
  // The text must also be readable through the embedded face, not just drawn. at(0) throws if no
  // page was read, where [0] would be undefined.
  EXPECT_NE(pdfPages(dir.file("a.pdf")).at(0).find("Fest"), std::string::npos);
}

// Figures, amounts and positions are placed from a table of the face's
// glyphs rather than shaped. Each is printed twice, once alone and once
// followed by a word (which makes the line a text that is shaped): the
// PDF's words of the figures must read and stand the same in both lines,
// in the proportional, the fixed and the bold face, and a right-aligned
// figure must end at its box's edge. Word boxes in points.
TEST(ReportJob, FiguresStandWhereShapingPutsThem) {
  struct Wort {
    std::string text;
    double xMin, xMax;
  };
  // The words of each line, top to bottom.
  auto zeilen = [](const std::string& boxes) {
    // Words are grouped into lines by their upper edge in tenths of a point, so tiny differences
    // between words of one line do not matter. The map sorts by this key, which gives the lines
    // from top to bottom.
    std::map<long, std::vector<Wort>> z;
    for (size_t p = boxes.find("<word "); p != std::string::npos; p = boxes.find("<word ", p + 1)) {
      auto zahl = [&](const char* name) { return std::stod(boxes.substr(boxes.find(name, p) + std::strlen(name))); };
      const size_t a = boxes.find('>', p) + 1;
      z[std::lround(zahl("yMin=\"") * 10)].push_back(
          {boxes.substr(a, boxes.find("</word>", a) - a), zahl("xMin=\""), zahl("xMax=\"")});
    }
    std::vector<std::vector<Wort>> out;
    for (auto& [y, woerter] : z) out.push_back(std::move(woerter));
    return out;
  };
  // Chosen to cover a leading blank, both decimal signs, thousands, hyphens, brackets, fractions
  // and a minus. Several contain blanks and yield more than one word in the PDF.
  const std::vector<std::string> figuren = {" 1.1", "12.30", "1.234,56", "44-100-130", "(12) 3/4 + 5% : 6", "-0,50"};
  const char* const schriften[] = {"font=Arial", "font=\"Courier New\"", "font=Arial bold=1"};
  TempDir dir;
  std::string form = "zvform 1\nform title=Zahlen paper=A4 margins=\"10 10 10 10\" font=Arial size=9\nbody\n";
  double y = 0;
  // Each face gets every figure as a pair: alone at y and with the word behind it at y + 5, with
  // the next pair 12 mm further down. The 18 pairs end at 209 mm, well above the last line at 240
  // mm.
  for (const char* schrift : schriften)
    for (size_t i = 0; i < figuren.size(); ++i, y += 12) {
      const std::string n = std::to_string(i);
      form += zv::text::format("  text x=0 y=%g w=150 h=5 %s value=\"{F%s}\"\n", y, schrift, n.c_str());
      form += zv::text::format("  text x=0 y=%g w=150 h=5 %s value=\"{F%s} Text\"\n", y + 5, schrift, n.c_str());
    }
  // The single right-aligned line prints "1.234,56" in a box that ends 110 mm from the left edge
  // of the paper, 10 mm of it margin.
  form += "  text x=0 y=240 w=100 h=5 align=right value=\"{F2}\"\nend\n";
  ASSERT_TRUE(zv::sys::writeFileAtomic(dir.file("z.lst"), form));
  zr::ReportJob job;
  for (size_t i = 0; i < figuren.size(); ++i) job.setVariable("F" + std::to_string(i), figuren[i]);
  job.setExportFormat(zr::ExportFormat::Pdf);
  job.setExportParameter("Export.File", dir.file("z.pdf"));
  job.setExportParameter("Export.Quiet", "1");
  ASSERT_TRUE(job.begin(dir.file("z.lst"), zr::Destination::Export)) << job.lastError();
  job.printPage();
  ASSERT_TRUE(job.end()) << job.lastError();
  const auto r = zv::sys::runProgram("pdftotext", {"-bbox", dir.file("z.pdf"), dir.file("z.html")}, true);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  const auto z = zeilen(zv::sys::readFile(dir.file("z.html")).value_or(""));
  // Six figures in three faces, two lines each, and the right-aligned one make 37. The pairing
  // below depends on this number being exact.
  ASSERT_EQ(z.size(), 2 * figuren.size() * std::size(schriften) + 1);
  // Steps from pair to pair; the condition i + 1 < size leaves out the last line, which has no
  // partner.
  for (size_t i = 0; i + 1 < z.size(); i += 2) {
    const std::vector<Wort>& allein = z[i];
    const std::vector<Wort>& geformt = z[i + 1];
    ASSERT_EQ(geformt.size(), allein.size() + 1) << figuren[i / 2 % figuren.size()];
    EXPECT_EQ(geformt.back().text, "Text");
    for (size_t w = 0; w < allein.size(); ++w) {
      EXPECT_EQ(allein[w].text, geformt[w].text);
      // A hundredth of a point is far below anything visible, so the table must give the same
      // widths as shaping and not just similar ones.
      EXPECT_NEAR(allein[w].xMin, geformt[w].xMin, 0.01) << allein[w].text;
      EXPECT_NEAR(allein[w].xMax, geformt[w].xMax, 0.01) << allein[w].text;
    }
  }
  ASSERT_EQ(z.back().size(), 1u);
  EXPECT_EQ(z.back()[0].text, "1.234,56");
  // 110 mm are 311.8 points; the figure's width from the table has to be right for its end to meet
  // the edge.
  EXPECT_NEAR(z.back()[0].xMax, 110 / 25.4 * 72, 0.05);
}
