// What a print run tells its user beyond the report itself, alike in every
// program: a run that found no printer offers its pages as a PDF file, and
// a run that wrote a file (an export chosen in the print options, or the
// PDF in place of the printer) says where it went and, when the desktop
// has no program to show it, that it cannot be shown.
#pragma once

#include <string>

namespace zv::report {
class ReportJob;
}

namespace kwxdruck {

enum class Ausgang {
  Erledigt,  // printed, or written into a file the user was told of
  Gesagt,    // nothing delivered, and the user has been told why (or said no)
  Fehler,    // nothing delivered: the caller reports job.lastError()
};

// After `ok = job.end()`. `vorschlag` is the path proposed for a PDF in
// place of a missing printer (a plain name lies in the home folder). Only a
// program with windows asks; a batch job's failure stays the caller's.
Ausgang NachDemDruck(zv::report::ReportJob& job, bool ok, const std::string& vorschlag);

// The file proposed for a PDF in place of a missing printer: beside the
// document's file and named as it is; a document not stored yet by its
// number ("/" made "-"), else by `ersatz`, in the home folder.
std::string PdfVorschlag(const std::string& dokumentDatei, std::string nummer, const std::string& ersatz);

// The texts, for the tests and the help.
inline constexpr const char* kPdfStattDrucker = "Soll der Bericht stattdessen als PDF-Datei gespeichert werden?";
inline constexpr const char* kPdfSpeichern = "Bericht als PDF-Datei speichern";
inline constexpr const char* kGespeichert = "Der Bericht wurde gespeichert:";
inline constexpr const char* kNichtAnzeigbar = "Die Datei kann nicht angezeigt werden: ";

}  // namespace kwxdruck
