// What the chimney head and its result records need from the parts of the
// program above them: the plant document, the input pages and the head step
// of the single-occupancy calculation.
//
// These are seams. The results module defines the least it uses; the plant
// document (CZorvaneDoc) registers a KopfDokument while a plant is open, the
// dialogs register a KopfSeitenFabrik, and the head step registers itself.
// Without a registered document every question gets the answer the program
// gives when no plant is open: 0, false or none.
#pragma once

#include <memory>
#include <string>

#include "calc/physics/components/modul.h"

class CAbgasZustand;
class CAufBauE;
class CMuendung;
class CSKopf;

namespace zv::results {

// The plant document as the head and the result records ask it.
class KopfDokument {
 public:
  virtual ~KopfDokument() = default;
  // Query 2: the plant has multiple occupancy.
  virtual bool MehrfachBelegung() const { return false; }
  // The document's results-valid flag.
  virtual bool ErgebnisseGueltig() const { return false; }
  // Query 51: the plant structure, or none.
  virtual const CAufBauE* Aufbau() const { return nullptr; }
  // Query 68: the summed heights of the chimney sections, m.
  virtual double SummeSchornHoehen() const { return 0.0; }
  // Query 83: the first heat generator's switch "Einstellwert" is set.
  virtual bool Einstellwert() const { return false; }
  // The framework's modified flag.
  virtual void SetzeGeaendert() {}
};

// Registration; not owned. Null returns to the built-in answers.
void SetzeKopfDokument(KopfDokument* dokument);
KopfDokument& Kopfdokument();

// The outlet page (dialog 488) as the head's take-over sees it: the working
// copy of the outlet record it edits.
class MuendungsSeite : public EingabeSeite {
 public:
  virtual CMuendung& Arbeitskopie() = 0;
};

// Creates the head's two input pages (the dialogs implement it). The pages
// belong to the caller's page list.
class KopfSeitenFabrik {
 public:
  virtual ~KopfSeitenFabrik() = default;
  // Outlet page (dialog 488) with a copy of the outlet record; `zulauf` is
  // the head's upstream link.
  virtual MuendungsSeite* NeueMuendungsSeite(const CMuendung& kopie, CModul* zulauf, void* eltern) = 0;
  // Head page (dialog 156) over a working copy of the whole head, which the
  // page owns and hands out as its Kopie().
  virtual EingabeSeite* NeueKopfSeite(std::unique_ptr<CSKopf> kopie, void* eltern) = 0;
};

void SetzeKopfSeitenFabrik(KopfSeitenFabrik* fabrik);  // not owned; null: none
KopfSeitenFabrik* Kopfseitenfabrik();

// The head step of a single-occupancy case: (head, incoming state, case
// code, case index, further argument) -> the head's state. Registered by the
// calculation; without one the head hands the incoming state on.
using KopfSchrittFunktion = CAbgasZustand* (*)(CSKopf& kopf, const CAbgasZustand& zustand, int fallcode,
                                               int fallindex, int extra);
void SetzeKopfSchritt(KopfSchrittFunktion schritt);
KopfSchrittFunktion GetKopfSchritt();

// The name of the plant file being read or written. The multiple-occupancy
// fields of the head's block are left out of files whose name ends in
// ".SPD"; the document sets the name around every load and store.
void SetzeArchivName(const std::string& name);
const std::string& ArchivName();
// True when the name ends in ".SPD", compared without regard to case.
bool IstSpdName(const std::string& name);

// Registers the texts of the results module with the program's string table.
void RegistriereErgebnisTexte();

}  // namespace zv::results
