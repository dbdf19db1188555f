// The e-mail of a calculation: the report exported in the format of profile
// "eMail"/"Format" (default "PDF") and, when the user wants it, a copy of
// the plant file, both written into a private attachment folder under the
// document's title; the recipient from the project data.
#pragma once

#include <functional>
#include <string>

#include "platform/mail/mail.h"

class CZorvaneDoc;

struct BerichtMailOptionen {
  // Asked with "Soll die Projektdatei ebenfalls versendet werden ?"; null: no.
  std::function<bool(const std::string& frage)> frage;
  zv::mail::SendOptions senden;
  // The title of the document (its file name); empty: from its path name.
  std::string titel;
};

struct BerichtMailErgebnis {
  bool ok = false;
  std::string meldung;             // German, on failure
  zv::mail::Message nachricht;     // what was handed over
  zv::mail::SendResult senden;
};

// The attachment names: the title up to its last "." (the whole title when
// it has none) with "." + format, and with ".ZQ1"/".ZQ3".
std::string MailTitel(const std::string& titel);

BerichtMailErgebnis SendeBerechnung(CZorvaneDoc& doc, const BerichtMailOptionen& optionen);
