// Installing a delivered heat-generator table WAERMEDB and manufacturer
// table into the calculation program's database folder.
//
// The installed table keeps what users entered: heat generators entered by
// hand (HAND true) are carried into the new table, and manufacturers the
// installed table knows pass their numbers (HNR) to the delivered records
// of the same name and product kind; manufacturers the delivery lacks are
// added. The new tables are put together in a working folder beside the
// installed ones and only then put in their place, so a run that fails or
// is cancelled leaves the installed table as it was and the delivered
// tables untouched (a second run finds them as delivered). A delivered
// table that cannot be read whole installs nothing.
//
// The window (or the automatic run without one) hears of the run through
// `Rueckmeldung`: log lines, progress, the text of the run button.
#pragma once

#include <string>
#include <vector>

#include "dbtools/fennivar/befehlszeile.h"
#include "platform/xbase/schema.h"

namespace zv::fennivar {

class Rueckmeldung {
 public:
  virtual ~Rueckmeldung() = default;
  // One line of the log.
  virtual void Protokoll(const std::string& zeile) = 0;
  // The progress display: `anzahl` of `gesamt`. The window also takes in
  // what waits for it here (repaints, a press of the run button, which
  // cancels).
  virtual void Fortschritt(long anzahl, long gesamt) = 0;
  // The run button's text ("Durchführen", "Abbrechen").
  virtual void Knopftext(const std::string& text) = 0;
};

// The heat-generator table as Fennivar creates it: the first 51 fields and
// the first 7 tags of the calculation program's layout.
std::vector<zv::xbase::FieldDef> WdbFelderFennivar();
std::vector<zv::xbase::TagDef> WdbTagsFennivar();

// The percentage text of the progress display ("%d %"): anzahl × 100 ÷
// gesamt (integer division; a total of 0 or less counts as 1).
std::string FortschrittText(long anzahl, long gesamt);
// The filled part of a bar `breite` wide.
int FortschrittBreite(int breite, long anzahl, long gesamt);

// "Installation kann nicht durchgeführt werden. ..." for the file, and what
// the user can do: where a delivery goes and how Fennivar is started with
// it, for the calculation program's database folder `datenbank`.
std::string FehlendeDateiMeldung(const std::string& datei, const std::string& datenbank);
// The same for the folder the calculation program works with
// (DatenbankOrdnerVorschlag).
std::string FehlendeDateiMeldung(const std::string& datei);

// The database folder the calculation program calculates with, found
// without making it: the user's copy of the shipped tables when there is
// one, else the shipped tables where the user may write them, else where
// the calculation program will make the user's copy at its first start.
std::string DatenbankOrdnerVorschlag();

// The installation of a delivery the user chose in the folder dialog
// (Fennivar started from its menu entry): the delivered tables in the
// folder `lieferung`, the installed ones in the calculation program's
// database folder (DatenbankOrdnerVorschlag).
Auftrag AuftragFuerLieferung(const std::string& lieferung);

// Writes "WDBNeu" = "1" in section "Datenbank" of the settings file the
// command line names (">I"); false when there is none or it cannot be
// written.
bool MarkiereNeueWdb(const Auftrag& auftrag);

class CWaermeDBEinspielung {
 public:
  CWaermeDBEinspielung(Auftrag auftrag, Rueckmeldung& rueck);

  const Auftrag& GetAuftrag() const { return a_; }

  // The check at start: the full path of the first table file missing
  // (source and target heat-generator tables, unless manufacturers only,
  // then source and target manufacturer tables); empty when all are there.
  std::string FehlendeDatei() const;
  // Whether that file is one of the delivered tables (not an installed one).
  bool FehltInDerLieferung() const;
  // The message for the missing file `datei`: for a delivery chosen in the
  // folder dialog what to choose instead, else how a delivery is installed
  // (FehlendeDateiMeldung).
  std::string FehlendeDateiText(const std::string& datei) const;

  // The text of the folder field: the target heat-generator table when the
  // source was given, else the current directory.
  std::string VerzeichnisText() const;

  enum class Ausgang {
    Abbruchwunsch,  // the press was a cancel of the running run
    Erfolg,
    Fehlschlag,     // a step failed or was cancelled
  };
  // One press of the run button. While a run is going this press cancels
  // it (the running step stops at its next record); otherwise it runs the
  // installation (or the index build in index-only mode) and returns how
  // it ended; `EndText()` then holds the final text.
  Ausgang Durchfuehren();
  bool Laeuft() const { return laeuft_; }
  const std::string& EndText() const { return endText_; }

  // Before the steps: every delivered table (the heat generators unless
  // manufacturers only, and the manufacturers) is read whole, each field
  // of each record, memo texts included. A table the engine cannot read
  // is shown in its error box and fails the run before anything changes.
  bool PruefeLieferung();
  // The steps, each true on success. A step that would carry a value of an
  // installed record into a delivered field too narrow for it (a number
  // too wide or with more decimals, a text too long) fails and names
  // table, field and value: nothing of it is installed.
  bool SichereAlteWDB();
  bool ErstelleNeueWDB();
  bool AktualisiereHersteller();
  bool BaueIndexWDB();

 private:
  void Log(const std::string& zeile);
  void Aktualisiere();
  // A reason the run stops: in the log and in the error box.
  void MeldeFehler(const std::string& text);
  bool Abgebrochen() const { return !laeuft_; }

  Auftrag a_;
  Rueckmeldung& rueck_;
  bool laeuft_ = false;
  long gesamt_ = 0, anzahl_ = 0;
  std::string endText_;
};

}  // namespace zv::fennivar
