#include "kwxlib/druck/ausgabe.h"

#include <cstdlib>

#include "kwxlib/core/messages.h"
#include "platform/report/report_job.h"
#include "platform/system/files.h"
#include "platform/system/process.h"

namespace kwxdruck {
namespace {

bool EndetAufPdf(const std::string& pfad) {
  if (pfad.size() < 4) return false;
  std::string ende = pfad.substr(pfad.size() - 4);
  for (char& c : ende) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ende == ".pdf";
}

// Where the file went, and whether the desktop could show it.
void MeldeDatei(const std::string& pfad, const zv::sys::ShowResult& gezeigt) {
  std::string text = std::string(kGespeichert) + "\n" + pfad;
  if (!gezeigt.shown) text += "\n\n" + std::string(kNichtAnzeigbar) + gezeigt.error;
  kwx::messages().messageBox(text, {}, kwx::Buttons::Ok, gezeigt.shown ? kwx::Icon::Information : kwx::Icon::Warning);
}

}  // namespace

std::string PdfVorschlag(const std::string& dokumentDatei, std::string nummer, const std::string& ersatz) {
  if (!dokumentDatei.empty()) {
    std::string pfad = dokumentDatei;
    const auto slash = pfad.rfind('/');
    const auto punkt = pfad.rfind('.');
    if (punkt != std::string::npos && (slash == std::string::npos || punkt > slash)) pfad.resize(punkt);
    return pfad + ".pdf";
  }
  for (char& c : nummer)
    if (c == '/' || c == '\\') c = '-';
  return (nummer.empty() ? ersatz : nummer) + ".pdf";
}

Ausgang NachDemDruck(zv::report::ReportJob& job, bool ok, const std::string& vorschlag) {
  if (ok) {
    if (!job.shownFile().empty() && zv::report::widgetProgram()) MeldeDatei(job.shownFile(), job.shown());
    return Ausgang::Erledigt;
  }
  // Only a user at the program's windows is asked.
  if (!job.printerMissing() || !zv::report::widgetProgram() || kwx::messages().unattended())
    return Ausgang::Fehler;
  // The pages are laid out: they can go into a file instead.
  const std::string grund = job.lastError();
  if (kwx::messages().messageBox(grund + "\n\n" + kPdfStattDrucker, {}, kwx::Buttons::YesNo, kwx::Icon::Question) !=
      kwx::Answer::Yes)
    return Ausgang::Gesagt;
  std::string start = vorschlag;
  if (start.empty() || start.front() != '/') {
    const char* home = std::getenv("HOME");
    start = zv::sys::joinPath(home && *home ? home : ".", start.empty() ? "Bericht.pdf" : start);
  }
  auto datei = kwx::messages().chooseSaveFile(kPdfSpeichern, start, "PDF-Dateien (*.pdf)");
  if (!datei || datei->empty()) return Ausgang::Gesagt;
  if (!EndetAufPdf(*datei)) *datei += ".pdf";
  if (!job.writeTo(zv::report::ExportFormat::Pdf, *datei)) {
    kwx::messages().messageBox("Die PDF-Datei " + *datei + " kann nicht geschrieben werden.\n" + job.lastError(), {},
                               kwx::Buttons::Ok, kwx::Icon::Error);
    return Ausgang::Gesagt;
  }
  MeldeDatei(*datei, zv::sys::showDocument(*datei));
  return Ausgang::Erledigt;
}

}  // namespace kwxdruck
