// Printing the report of a stored plant into a file without a window (the
// program's "PRINT" start mode). The new report is written beside the
// target and renamed over it only when complete; a plant without valid
// results leaves the old file as it is and gives a failure with the message.
#pragma once

#include <string>

class CZorvaneDoc;

struct DruckStatus {
  int status = 0;       // 0 done; 1 results not valid; 2 report failed; 3 plant unreadable
  std::string meldung;  // German message, empty when done
};

// `format` "PDF", "RTF" or "HTML"; empty: by the target's extension, else PDF.
DruckStatus DruckeNachDatei(CZorvaneDoc& doc, const std::string& datei, const std::string& format);
// Reads the plant file first.
DruckStatus DruckeAnlageNachDatei(const std::string& anlage, const std::string& datei, const std::string& format);

// The report of a stored plant on a printer: `drucker` names it, empty the
// default printer. A plant without valid results prints nothing.
DruckStatus DruckeAnlageAufDrucker(const std::string& anlage, const std::string& drucker);
