// Report jobs: a form file filled with variables and with table rows that
// the program hands over one at a time.
//
// A run goes like this:
//
//   ReportJob job;
//   job.setObjectCallback(...);               // optional
//   job.setVariable("PrNr", "4711");          // variables: the page's texts
//   job.setField("Bezeichnung", "", ValueType::Text);   // declare the fields
//   if (!job.begin(formFile, Destination::Export)) { ... job.lastError() ... }
//   job.printPage();                          // starts page 1
//   for each row:
//     job.setField(...);
//     auto r = job.printRow();
//     while (r == RowResult::DidNotFit) { job.printPage(); r = job.printRow(); }
//   while (job.finishTable() == RowResult::DidNotFit) job.printPage();
//   job.end();                                // writes the export or prints
//   job.showPreview();                        // Destination::Preview only
//
// printPage() ends the current page (if any) and starts the next one; the
// objects of the new page show the variables as they are at that moment,
// objects marked "at=end" and the footer show them as they are when the
// page ends. A row that does not fit on the page answers DidNotFit and is
// not printed; the caller starts the next page and hands the same row again.
// A row taller than a whole empty table is split: as many of its text lines
// as fit are printed, DidNotFit is answered and the repeated call prints the
// rest, so no row is lost and none is printed twice.
//
// Rendering needs no display: when the process has no toolkit application
// yet, one is created for the offscreen platform.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/canvas.h"
#include "platform/system/process.h"

namespace zv::report {

enum class ValueType { Text, Number, Memo, Picture, Drawing, Boolean, Date };

enum class Destination { Printer, Preview, Export };

enum class ExportFormat { None, Pdf, Rtf, Html };

// "PDF", "RTF", "HTML"/"HTM" (any case); anything else is None.
ExportFormat exportFormatFromName(std::string_view name);

enum class RowResult { Printed, DidNotFit, Failed };

// Something the program draws itself into a picture or drawing variable.
using DrawFunction = std::function<void(Canvas& canvas, const RectMm& rect)>;

// Told before and after the engine draws a named object of the form. Before
// drawing, the callback may move the object (rect) and draw into it; the
// answer Handled keeps the engine from drawing the object's own content.
struct ObjectNotice {
  std::string_view object;
  bool beforeDrawing = true;
  Canvas& canvas;
  RectMm& rect;
  int page = 0;
};
enum class NoticeAnswer { Continue, Handled };
using ObjectCallback = std::function<NoticeAnswer(ObjectNotice& notice)>;

// The printer a job prints on. An empty name is the system's default
// printer; an output file makes it a print-to-file printer (PDF).
struct PrinterSettings {
  std::string printerName;
  std::string outputFile;
  std::string paper;          // "A4", "A3", "Letter" …; empty: the form's
  int orientation = 0;        // 0 the form's, 1 portrait, 2 landscape
  int copies = 1;
  int duplex = 0;             // 0 off, 1 long edge, 2 short edge
  bool color = true;
};

// Printer configuration files (our text format, see FORMAT.md).
bool writePrinterFile(const std::string& path, const PrinterSettings& settings, std::string* error = nullptr);
std::optional<PrinterSettings> readPrinterFile(const std::string& path, std::string* error = nullptr);
// The printer file that belongs to a form: the form's path with the
// extension ".prt" in place of its own.
std::string formPrinterFile(const std::string& formFile);
// Whether the system knows a printer of that name.
bool printerExists(const std::string& name);
// The printers the system knows.
std::vector<std::string> printerNames();
// The program's default printer, from which ReportJob::setPrinterToDefault
// starts a job. A program's printer set-up chooses it; empty settings (the
// start) stand for the system's default printer.
void setDefaultPrinter(const PrinterSettings& settings);
PrinterSettings defaultPrinter();

// Whether the process is a program with windows (a widget application),
// in which a report may ask its user and show its results; a batch job and
// the report's own offscreen application are not.
bool widgetProgram();

class ReportJob {
 public:
  ReportJob();
  ~ReportJob();
  ReportJob(const ReportJob&) = delete;
  ReportJob& operator=(const ReportJob&) = delete;

  // --- options -------------------------------------------------------------
  void setObjectCallback(ObjectCallback callback);
  void setTitle(std::string title);            // window and document title
  void setAuthor(std::string author);          // author of an exported document
  void setPreviewFolder(std::string folder);
  void setCopies(int copies);                  // 0 or less: leave as set up
  void setFirstPageNumber(int number);         // number of the first page; negative: unchanged
  // "Export.File", "Export.Path", "Export.Quiet" ("1": no question, no
  // viewer afterwards); other keys are kept and ignored.
  void setExportParameter(std::string_view key, std::string_view value);
  void setExportFormat(ExportFormat format);
  ExportFormat exportFormat() const;

  // --- variables and fields ------------------------------------------------
  // Names are compared exactly. Fields are the values of the current table
  // row; they keep their content until set again or cleared.
  void clearVariables();
  void setVariable(std::string_view name, std::string_view text, ValueType type = ValueType::Text);
  void setVariableDrawing(std::string_view name, DrawFunction draw);
  void clearFields();
  void setField(std::string_view name, std::string_view text, ValueType type = ValueType::Text);
  void setFieldDrawing(std::string_view name, DrawFunction draw);
  std::optional<std::string> variable(std::string_view name) const;
  std::optional<std::string> field(std::string_view name) const;

  // --- printer -------------------------------------------------------------
  // The printer for this job. begin() starts from the form's printer file
  // (when there is one) or the default printer.
  void setPrinter(const PrinterSettings& settings);
  const PrinterSettings& printer() const;
  // The program's default printer (defaultPrinter()).
  void setPrinterToDefault();
  bool storePrinterConfiguration(const std::string& file);    // writes the job's printer
  bool restorePrinterConfiguration(const std::string& file);  // false when unreadable
  // Writes the named printer with its current settings into the form's
  // printer file; false when the printer is not known.
  bool setPrinterInFormPrinterFile(const std::string& formFile, const std::string& printerName);

  // The print-options dialog (only in a program with widgets): the user
  // picks a printer, the preview or an export file, and the copies. It sets
  // the job's destination, printer, export format and file. False when the
  // user cancelled (lastError empty) or there are no windows (lastError).
  // Call it after begin() and before the first page.
  bool chooseOutput(const std::string& title);
  Destination destination() const;

  // --- design --------------------------------------------------------------
  // Opens the form in the desktop's text editor. A missing form is first
  // written as a small starting form that lists the defined variables and
  // fields. False (with lastError) when nothing could be opened.
  bool design(const std::string& formFile);

  // --- the run -------------------------------------------------------------
  // Reads the form; false with lastError when it is missing or damaged.
  bool begin(const std::string& formFile, Destination destination);
  int printPage();
  RowResult printRow();
  RowResult finishTable();
  // Ends the last page and delivers the report (printer or export file;
  // kept for the preview). False with lastError when that failed.
  bool end();
  int currentPage() const;  // number of the page being built (0 before)
  int pageCount() const;

  // Preview window (only in a program with widgets). False with lastError
  // when it cannot be shown.
  bool showPreview();
  void deletePreviewFiles();

  // Renders page `index` (0-based) of an ended run as a PNG file; for tests
  // and thumbnails.
  bool savePageImage(int index, const std::string& pngFile, double dotsPerInch = 96);

  // After end() failed on a printer for want of one: no printer is set
  // up, or the one the job names is not there. The pages are laid out all
  // the same and can go to a file (writeTo).
  bool printerMissing() const;
  // Writes the pages of an ended run into a file of that format (a PDF in
  // place of a printer). False with lastError.
  bool writeTo(ExportFormat format, const std::string& path);
  // An export without "Export.Quiet" is shown with the desktop's program
  // for its kind: the file end() wrote (empty before, and for a quiet
  // export), and what became of showing it.
  const std::string& shownFile() const;
  const zv::sys::ShowResult& shown() const;

  // German text of the last failure.
  const std::string& lastError() const;

  // Records the steps of the run in the order they reach the engine, one
  // short text each ("begin Export", "export Export.Quiet=1", "format PDF",
  // "printer default", "printer restore <file>", "printer named <name>",
  // "dialog", "page <n>", "row", "row did not fit", "table end",
  // "table end did not fit", "end", "preview", "preview deleted",
  // "design"), so a driver's call sequence can be checked. Null: off. The
  // vector must outlive the job's use of it.
  void setCallLog(std::vector<std::string>* log);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zv::report
