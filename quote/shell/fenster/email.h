// "&E-Mail senden ..." (57612): the open quotation as a file (RTF or PDF
// print, GAEB exchange file or quotation archive), with the calculation
// program's PDF of the plant when the quotation came from a calculation,
// handed to the user's mail program addressed to the customer. The mail
// program shows the message; nothing is sent without the user.
//
// The files are written into a private folder of the user's session (not
// the program folder, not the shared temporary folder), under the names the
// recipient sees: title + "_qeb." + extension and title + "_din.pdf".
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/mail/mail.h"

class CQEBDoc;
class QWidget;

// What the libraries beside the shell supply (the host registers them).
struct QebMailBausteine {
  // The active view takes its edits and recomputes.
  std::function<void()> AnsichtUebernehmen;
  // The format dialog: 0 RTF, 1 PDF, 2 GAEB, 3 QEB; none on "Abbruch".
  std::function<std::optional<int>(QWidget*)> FormatWaehlen;
  // The view's print options; true on OK.
  std::function<bool(CQEBDoc&, QWidget*)> DruckOptionen;
  // The quiet print into ordner/datei; medium "RTF" or "PDF".
  std::function<bool(CQEBDoc&, const std::string& medium, const std::string& datei, const std::string& ordner,
                     std::string* fehler)>
      Drucken;
  // The GAEB options (phase 0, 1, 2; character set) and the file.
  std::function<bool(QWidget*, int& phase, int& zeichensatz)> GaebOptionen;
  std::function<bool(CQEBDoc&, int phase, int zeichensatz, const std::string& pfad)> GaebSchreiben;
};

struct QebMailOptionen {
  zv::mail::SendOptions Senden;
  // The calculation program that prints the plant's PDF; empty: the one
  // beside QEB (QebBerechnungsprogramm).
  std::string Berechnungsprogramm;
};

// The title the names are built from: a trailing ".qeb" (any case) and then
// everything from the last "." removed ("A-123.qeb" → "A-123",
// "Projekt 1.2" → "Projekt 1").
std::string QebMailTitel(const std::string& titel);
// The calculation program's start argument that prints the plant of the
// project into ordner + name (a double quote around the tag); empty when
// the project number holds a character that would change the tag.
std::string QebBerechnungsBefehl(const std::string& ordner, const std::string& pdfName, const std::string& projekt);
// The calculation program beside QEB; empty when there is none.
std::string QebBerechnungsprogramm();

// The command. False when nothing was handed over (cancelled or failed;
// every failure has been shown).
bool QebEMailSenden(CQEBDoc& doc, QWidget* eltern, const QebMailBausteine& teile, const QebMailOptionen& optionen = {});
