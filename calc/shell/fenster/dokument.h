// CPlanDokument: one plant as a window of the program holds it. It owns the
// plant document and the calculation run over it and carries the document
// commands: save (57603), save as (57604), close (57602) with its question,
// calculate (40005), undo (40018) and redo (40019). Plain C++ over the
// model; the windows ask it and show what it holds.
#pragma once

#include <memory>
#include <string>

class CZorvaneDoc;
namespace zv::run {
class CRechenlauf;
class RechenFortschritt;
}  // namespace zv::run

namespace zv::fenster {

class CZorvaneApp;

class CPlanDokument {
 public:
  CPlanDokument(CZorvaneApp& app, std::unique_ptr<CZorvaneDoc> doc, std::string titel);
  ~CPlanDokument();
  CPlanDokument(const CPlanDokument&) = delete;
  CPlanDokument& operator=(const CPlanDokument&) = delete;

  CZorvaneDoc& Doc() { return *m_Doc; }
  const CZorvaneDoc& Doc() const { return *m_Doc; }
  zv::run::CRechenlauf& Lauf() { return *m_Lauf; }
  // The document the components ask: this one, while it is worked on.
  void SetzeAktuell();

  // The window title: the file name, else "Einfachbelegung<n>" (for a
  // plant of multiple occupancy "Mehrfachbelegung<n>").
  std::string Titel() const;
  bool IstMehrfach() const;

  // 57603: with a path the plant is stored there, else as 57604; so is a
  // plant whose file kind no longer fits its occupancy. A file that changed
  // since the plant read or wrote it is replaced only after a question
  // that names it (no: as 57604). For the plant of the online service's
  // start both hand it back to the service instead; false (after a
  // message) when nothing went out.
  bool Speichern();
  // 57604: the file dialog proposes the file kind of the occupancy and,
  // for a plant without a file, the name of its project number in the
  // folder of the plant used last; the chosen name gets the extension of
  // the occupancy. An existing file that is not the plant's own is
  // replaced only after a question that names it (no: the dialog again).
  bool SpeichernUnter();
  // The question before the window closes: "Änderungen in %1 speichern?"
  // with yes (save; a failed or cancelled save keeps it open), no and
  // cancel; for the plant of the online service's start whether to save
  // the plant of its project number in the service. True lets the window
  // close.
  bool SaveModified();

  // 40005. Multiple occupancy runs with the progress window.
  void Berechnen();
  // Command 40014: the cross section is optimised (the sizes tried listed
  // in window 376 for multiple occupancy).
  void Optimieren();
  // The printed report of the plant with its sketches: 40009 (mode 4, the
  // print and export dialog), 40010 (mode 5, preview), 40041 (mode 3, the
  // default printer), 40039 and 40040 (modes 1 and 2, printers 1 and 2).
  // `fenster`: the window the report's dialogs belong to.
  void Drucke(int modus, void* fenster);
  bool KannBerechnen() const;
  void Rueckgaengig();
  void Wiederherstellen();
  bool KannRueckgaengig() const;
  bool KannWiederherstellen() const;
  bool ErgebnisGueltig() const;
  // How many calculations (40005, 40014) have run on this plant.
  int Rechenlaeufe() const { return m_Laeufe; }

 private:
  void Rechne(int befehl);  // 40005 or 40014
  bool UebergibOnline(bool speichernUnter);
  // Writes the plant to `pfad` (the error is shown); true when written.
  bool Schreibe(const std::string& pfad);
  // The extension of the occupancy: ".zq3" or ".zq1".
  std::string Endung() const;
  CZorvaneApp& m_App;
  std::unique_ptr<CZorvaneDoc> m_Doc;
  std::unique_ptr<zv::run::CRechenlauf> m_Lauf;
  std::string m_NeuTitel;
  int m_Laeufe = 0;
};

}  // namespace zv::fenster
