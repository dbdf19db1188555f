// The running numbers of the documents of a sale. An order (print
// selection 2), a delivery note (3) and an invoice (4) each carry a number
// of their own and the date they were first printed; the trade database
// gives the numbers, one sequence per kind and year ("Belegnummern.ini" in
// its root folder, counted under the lock of the project tables), and the
// project keeps them (PRJDRUCK), so that every later print of the document
// carries the same number and date. A quotation is numbered by its project.
#pragma once

#include <string>

class CQEBDoc;

namespace qdruck {

// The entry of CQEBDoc::Belege that the print selection uses; -1 for none.
int BelegFuerAuswahl(int auswahl);
// The German name of that document, as the messages name it.
std::string BelegName(int beleg);

// Before the document of the print selection is printed: an invoice needs
// the seller's tax number or VAT identification number and the customer's
// name; a document without its number gets the next one, written into the
// stored project at once (a quotation not yet stored is saved first, the
// user asked). False, after saying why, when the document is not to be
// printed now.
bool BelegVorbereiten(CQEBDoc& doc);

// The running number of the document kind (CQEBDoc::BelegArt) for the
// quotation stored as `doc.GespeichertAls`, under the project tables' lock:
// the number its stored row holds (printed before, perhaps by another
// program), else the next one of the counter, written into the row. The
// counter is written first, so that a number is never given twice (a save
// cut off between the two leaves a number unused). 0; kBelegGesperrt when
// the tables are locked by another program; else an error (`fehler`).
inline constexpr int kBelegGesperrt = -30379;
int VergibBelegnummer(CQEBDoc& doc, int beleg, std::string* fehler = nullptr);

// The counter file of the trade database in `root`; the next number of the
// kind for the year ("2026-0001"), or empty when the file cannot be written
// (`fehler` says why). The caller holds the project tables' lock.
std::string NaechsteBelegnummer(const std::string& root, int beleg, int jahr, std::string* fehler = nullptr);

}  // namespace qdruck
