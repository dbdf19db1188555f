// Printer files and printing on the system's printers.
#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/report/form.h"
#include "platform/report/report_job.h"
#include "platform/system/files.h"
#include "platform/text/cformat.h"
#include "qt_support.h"

namespace zv::report {

std::string formPrinterFile(const std::string& formFile) {
  const size_t slash = formFile.rfind('/');
  const size_t dot = formFile.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return formFile + ".prt";
  return formFile.substr(0, dot) + ".prt";
}

bool writePrinterFile(const std::string& path, const PrinterSettings& s, std::string* error) {
  auto clean = [](std::string v) {
    for (char& c : v)
      if (c == '\n' || c == '\r') c = ' ';
    return v;
  };
  std::string text = "[Drucker]\n";
  text += "Name=" + clean(s.printerName) + "\n";
  text += "Ausgabedatei=" + clean(s.outputFile) + "\n";
  text += "Papier=" + clean(s.paper) + "\n";
  text += "Ausrichtung=" + std::to_string(s.orientation) + "\n";
  text += "Kopien=" + std::to_string(s.copies) + "\n";
  text += "Duplex=" + std::to_string(s.duplex) + "\n";
  text += std::string("Farbe=") + (s.color ? "1" : "0") + "\n";
  return zv::sys::writeFileAtomic(path, text, error);
}

std::optional<PrinterSettings> readPrinterFile(const std::string& path, std::string* error) {
  auto text = zv::sys::readFile(path);
  if (!text) {
    if (error) *error = "Die Druckerdatei \"" + path + "\" kann nicht gelesen werden.";
    return std::nullopt;
  }
  if (text->size() > 64 * 1024 || text->rfind("[Drucker]", 0) != 0) {
    if (error) *error = "Die Datei \"" + path + "\" ist keine Druckerdatei.";
    return std::nullopt;
  }
  PrinterSettings s;
  size_t start = 0;
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    auto number = [&](int lo, int hi, int def) {
      const long v = zv::text::parseLong(value);
      return v < lo || v > hi ? def : static_cast<int>(v);
    };
    if (key == "Name") s.printerName = value;
    else if (key == "Ausgabedatei") s.outputFile = value;
    else if (key == "Papier") s.paper = value;
    else if (key == "Ausrichtung") s.orientation = number(0, 2, 0);
    else if (key == "Kopien") s.copies = number(1, 999, 1);
    else if (key == "Duplex") s.duplex = number(0, 2, 0);
    else if (key == "Farbe") s.color = value != "0";
  }
  return s;
}

bool printerExists(const std::string& name) {
  ensureGuiApplication();
  return !name.empty() && QPrinterInfo::availablePrinterNames().contains(QString::fromStdString(name));
}

bool printerAvailable(const PrinterSettings& s) {
  if (!s.outputFile.empty()) return true;
  ensureGuiApplication();
  return s.printerName.empty() ? !QPrinterInfo::defaultPrinterName().isEmpty() : printerExists(s.printerName);
}

bool widgetProgram() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

std::vector<std::string> printerNames() {
  ensureGuiApplication();
  std::vector<std::string> v;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) v.push_back(n.toStdString());
  return v;
}

bool ReportJob::setPrinterInFormPrinterFile(const std::string& formFile, const std::string& printerName) {
  if (!printerExists(printerName)) return false;
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printerName));
  PrinterSettings s;
  s.printerName = printerName;
  s.paper = info.defaultPageSize().key().toStdString();
  s.duplex = info.defaultDuplexMode() == QPrinter::DuplexLongSide    ? 1
             : info.defaultDuplexMode() == QPrinter::DuplexShortSide ? 2
                                                                     : 0;
  s.color = info.defaultColorMode() != QPrinter::GrayScale;
  setPrinter(s);
  return writePrinterFile(formPrinterFile(formFile), s);
}

bool printPages(const Form& form, const std::vector<Page>& pages, const PrinterSettings& s, int copies,
                const std::string& title, std::string* error) {
  ensureGuiApplication();
  QPrinter printer(QPrinter::HighResolution);
  if (!s.outputFile.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(s.outputFile));
  } else {
    QString name = QString::fromStdString(s.printerName);
    if (name.isEmpty()) name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty()) {
      if (error) *error = "Es ist kein Drucker eingerichtet.";
      return false;
    }
    if (!QPrinterInfo::availablePrinterNames().contains(name)) {
      if (error) *error = "Der Drucker \"" + name.toStdString() + "\" ist nicht vorhanden.";
      return false;
    }
    printer.setPrinterName(name);
  }
  printer.setDocName(QString::fromStdString(title));
  printer.setFullPage(true);
  printer.setPageSize(QPageSize(QSizeF(form.pageWidthMm, form.pageHeightMm), QPageSize::Millimeter));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  printer.setCopyCount(std::max(1, copies));
  printer.setDuplex(s.duplex == 1 ? QPrinter::DuplexLongSide : s.duplex == 2 ? QPrinter::DuplexShortSide
                                                                             : QPrinter::DuplexNone);
  printer.setColorMode(s.color ? QPrinter::Color : QPrinter::GrayScale);
  QPainter painter;
  if (!painter.begin(&printer)) {
    if (error) *error = "Der Druck kann nicht begonnen werden.";
    return false;
  }
  const double pxPerMm = printer.resolution() / 25.4;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0 && !printer.newPage()) {
      painter.end();
      if (error) *error = "Der Druck wurde abgebrochen.";
      return false;
    }
    paintPrims(painter, pages[i], 0, pages[i].prims.size(), pxPerMm, 0, 0, static_cast<int>(pages.size()));
  }
  if (!painter.end()) {
    if (error) *error = "Der Druck ist fehlgeschlagen.";
    return false;
  }
  return true;
}

}  // namespace zv::report
