// CZvnPrint: the printed calculation report of the active plant. One object
// lives for one command: DruckeBericht builds the numbered listing into the
// rows it owns and drives one report run in one of eight modes:
//
//   0 export without dialog (format, file and folder from the caller)
//   1 / 2 printer 1 / printer 2 (printer files "<title>_PRT_1.prt" / "_PRT_2.prt")
//   3 the default printer          4 the print-options dialog first
//   5 preview                      6 the printer named by the first text
//   7 export without dialog (e-mail); any other value behaves as 4
//
// The form is "Formular1" (single occupancy, default zvn1.LST) or
// "Formular1_MF" (multiple occupancy, default zvn_MF2.LST) of profile
// section "LuL". Page order: the remark on the title page, the
// proof-of-function page, the listing (standard report, and always for
// multiple occupancy), then the room-air compound page and the fan page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/physics/components/ausgabezeile.h"
#include "platform/report/canvas.h"
#include "platform/report/report_job.h"

class CZorvaneDoc;
class CRohr;

// The printed sketches of a plant. The program's sketch module draws them
// (it registers itself at start); without one the report leaves the
// sketch objects empty.
class SkizzenDrucker {
 public:
  virtual ~SkizzenDrucker() = default;
  // Report object "FunktionSkizze": the plant sketch of the drawer tree in
  // print style, scaled into the rectangle; `index` the head's main result.
  virtual void DruckeSkizze(zv::report::Canvas& c, const zv::report::RectMm& r, CZorvaneDoc& doc, int index) = 0;
  // Report object "FunktionSkizzeMF": the occupancy sketch of a
  // multiple-occupancy plant with its function verdict.
  virtual void DruckeFunktionsskizze(zv::report::Canvas& c, const zv::report::RectMm& r, CZorvaneDoc& doc) = 0;
  // Variable "SkizzeMETA": the plant sketch as a picture file in the
  // user's private temporary folder, of the rectangle's proportions; its
  // path, empty when none could be made. The engine reads the file when it
  // writes the page: the printer deletes it at BerichtFertig.
  virtual std::string SkizzeAlsBild(const zv::report::RectMm& r, CZorvaneDoc& doc, int index) = 0;
  // Report object "Rauchsauger": the fan diagram of the plant's fan (its
  // curve, the maker's other fans that reach the operating point, the
  // plant characteristic); false when nothing was drawn.
  virtual bool DruckeSaugerDiagramm(zv::report::Canvas&, const zv::report::RectMm&, CZorvaneDoc&) { return false; }
  // Report object "OberflTemp": the surface-temperature curve of the
  // plant's check.
  virtual bool DruckeOberflTempDiagramm(zv::report::Canvas&, const zv::report::RectMm&, CZorvaneDoc&) { return false; }
  // The report run is over: the picture files the engine placed (it reads
  // them when it writes the pages) may go.
  virtual void BerichtFertig() {}
};
void SetzeSkizzenDrucker(SkizzenDrucker* drucker);  // not owned; null: none
SkizzenDrucker* AktuellerSkizzenDrucker();

// While a report runs, the process-wide results-valid flag that the value
// texts read is the printed plant's own: what goes on paper comes from the
// plant's stored results, whatever the input or the window of another
// plant last left in the flag.
class ErgebnisseDesBerichts {
 public:
  explicit ErgebnisseDesBerichts(const CZorvaneDoc& doc);
  ~ErgebnisseDesBerichts();
  ErgebnisseDesBerichts(const ErgebnisseDesBerichts&) = delete;
  ErgebnisseDesBerichts& operator=(const ErgebnisseDesBerichts&) = delete;

 private:
  int m_Vorher;
};

class CZvnPrint {
 public:
  // `fenster`: the window the dialogs and the preview belong to (null:
  // headless). Not owned.
  explicit CZvnPrint(void* fenster = nullptr);
  ~CZvnPrint();
  CZvnPrint(const CZvnPrint&) = delete;
  CZvnPrint& operator=(const CZvnPrint&) = delete;

  // One report run. Messages go to the document's dialog service; the last
  // one is also kept in Meldung().
  void DruckeBericht(int modus, CZorvaneDoc& doc, std::string exportFormat, std::string exportDatei,
                     std::string exportOrdner);
  // Opens and prepares a job: form file chosen (written to `formular`),
  // every variable, field and picture defined. Null when no job can start.
  std::unique_ptr<zv::report::ReportJob> OeffneJob(std::string& formular, CZorvaneDoc& doc);
  // Writes the named printer into the form's printer file; false when the
  // system does not know it.
  bool SetzeDruckerInDruckerdatei(zv::report::ReportJob& job, const std::string& formular,
                                  const std::string& drucker);

  // ---- variables ----
  static void DefiniereKopfVariablen(zv::report::ReportJob& job, CZorvaneDoc& doc);
  static void DefiniereHerstellerVariablen(zv::report::ReportJob& job, CZorvaneDoc& doc);
  static void DefiniereErgebnisVariablen(CZorvaneDoc& doc, zv::report::ReportJob& job);
  static void DefiniereNebenluftVariablen(CZorvaneDoc& doc, zv::report::ReportJob& job);
  static void DefiniereWaermeerzeugerVariablen(CZorvaneDoc& doc, zv::report::ReportJob& job);
  static void DefiniereFelder(zv::report::ReportJob& job);
  static void ErsetzeBriefPlatzhalter(std::string& text, const CZorvaneDoc& doc);
  // The file proposed for a PDF in place of a missing printer: beside the
  // plant's file and named as it is, else by the project number in the
  // home folder.
  static std::string PdfVorschlag(const CZorvaneDoc& doc);
  static std::string QuerschnittText(CRohr& rohr);
  static std::string FormText(int form);

  // ---- pages and pictures ----
  void DruckeRaumluftSeite(CZorvaneDoc& doc, zv::report::ReportJob& job);
  void DruckeSaugerSeite(CZorvaneDoc& doc, zv::report::ReportJob& job);
  // The page of the surface-temperature check: its rows and its curve.
  void DruckeOberflTempSeite(CZorvaneDoc& doc, zv::report::ReportJob& job);
  // Whether the plant has a check to print (one that was calculated).
  static bool MitOberflTemp(const CZorvaneDoc& doc);
  // The engine's object callback: sketches, the fan diagram and the footer.
  static zv::report::NoticeAnswer ObjektCallback(zv::report::ObjectNotice& notice, CZorvaneDoc& doc,
                                                 zv::report::ReportJob* job);
  // The footer texts of page `seite`.
  static std::string FussLinks(const CZorvaneDoc& doc);
  static std::string FussRechts(int seite);

  // The numbered listing into Zeilen.
  void BaueZeilen(CZorvaneDoc& doc, int detail);
  // Hands Zeilen to the job as the rows of the listing table and ends it.
  void DruckeListe(zv::report::ReportJob& job) { DruckeZeilen(job, Zeilen, Tabelle::Liste); }

  // The tables of output rows: the listing, the room-air page (also the
  // compound's own report) and the fan's data sheet. A chapter's first row
  // is its heading; the kinds of label lines differ by table.
  enum class Tabelle { Liste, Raumluft, Sauger };
  static void DruckeZeilen(zv::report::ReportJob& job, const CAusgabeListe& zeilen, Tabelle art);
  // Prints the job's current row, on the next page when it does not fit
  // (after `vorUmbruch`, when given).
  static zv::report::RowResult DruckeZeileMitUmbruch(zv::report::ReportJob& job,
                                                     const std::function<void()>& vorUmbruch);

  // ---- state of the last run ----
  CAusgabeListe Zeilen;
  std::string Vorschauordner;
  const std::string& Meldung() const { return m_Meldung; }
  // True when the last run delivered its report (printer, file or preview).
  bool Gedruckt() const { return m_Gedruckt; }
  int Seiten() const { return m_Seiten; }
  // The form file and the destination of the last run.
  const std::string& Formular() const { return m_Formular; }
  zv::report::Destination Ziel() const { return m_Ziel; }
  // The printer the last run printed on (after every configuration step).
  const zv::report::PrinterSettings& Drucker() const { return m_Drucker; }
  // The export parameters the last run set, "key=value" in order.
  const std::vector<std::string>& ExportParameter() const { return m_Parameter; }
  // The engine records the steps of every job this object opens into
  // `protokoll` (see ReportJob::setCallLog); null: off.
  void ProtokolliereAufrufe(std::vector<std::string>* protokoll) { m_Protokoll = protokoll; }

  // Profile section and defaults.
  static constexpr const char* kSektion = "LuL";
  // Folder of the forms and printer files when the profile names none
  // (default: the program folder; tests and the installation may set it).
  static std::string& Programmordner();
  // A form of the program folder, else the shipped one of the data folders
  // (an installed program keeps its forms under share/).
  static std::string FormularPfad(const std::string& name);
  // The user's own address block ("Anwender.dat", section "Anwender").
  static std::string& AnwenderDatei();
  // The two printer files of modes 1 and 2.
  static std::string DruckerDatei(int nummer);

 private:
  void Melde(const std::string& text);
  void* m_Fenster;
  std::string m_Meldung;
  bool m_Gedruckt = false;
  int m_Seiten = 0;
  std::string m_Formular;
  zv::report::Destination m_Ziel = zv::report::Destination::Export;
  zv::report::PrinterSettings m_Drucker;
  std::vector<std::string> m_Parameter;
  std::vector<std::string>* m_Protokoll = nullptr;
};

// The basic-data block of the listing: one chapter (the counter raised by
// one), rows of kind 0; a restrictive calculation kind gives the first
// three rows only.
void GrunddatenAusgabeZeilen(CZorvaneDoc& doc, int& kapitel, CAusgabeListe& zeilen);
