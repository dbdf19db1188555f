// CLVPrint: the report of a plant's combustion-air room compound, as the
// compound's dialog prints it: the letterhead and project, the balance of
// the occupancy the dialog shows (demand, supply, protection goals 1 and 2),
// the sketch of the room tree, the remark, then every occupancy with its
// appliance, its volume and balance verdicts and its rooms with volumes,
// windows, doors, supply and exhaust air and additional appliances.
//
// The form is "LuL"/"Formular1_LV" (default zvn_LV.LST). Modes:
//   5 preview               0 export without dialog (format, file, folder)
//   3 the default printer   any other (the dialog's print, -1): the
//                           print-options dialog first (printer, preview
//                           or a file)
//
// The report reads a copy of the compound: numbering the rooms and building
// the balance of every occupancy for the rows leaves the caller's compound
// (the dialog's working copy, its current occupancy) as it was.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/physics/components/ausgabezeile.h"
#include "platform/report/report_job.h"

class CZorvaneDoc;
class CLuftVerbund;

class CLVPrint {
 public:
  // `fenster`: the window the dialogs and the preview belong to (null:
  // headless). Not owned.
  explicit CLVPrint(void* fenster = nullptr);
  ~CLVPrint();
  CLVPrint(const CLVPrint&) = delete;
  CLVPrint& operator=(const CLVPrint&) = delete;

  // One report run for the document (letterhead, project, remark) and the
  // compound. Messages go to the document's dialog service; the last one is
  // also kept in Meldung().
  void DruckeBericht(int modus, CZorvaneDoc& doc, const CLuftVerbund& verbund, std::string exportFormat = {},
                     std::string exportDatei = {}, std::string exportOrdner = {});
  // Opens and prepares a job over `verbund` (the report's own copy): form
  // file chosen (written to `formular`), variables and fields defined.
  std::unique_ptr<zv::report::ReportJob> OeffneJob(std::string& formular, CZorvaneDoc& doc, CLuftVerbund& verbund);
  // The form of the compound's report: "LuL"/"Formular1_LV", without an
  // entry zvn_LV.LST of the program folder (else the shipped one).
  static std::string FormularDatei();
  // The variables of the balance of the compound's current occupancy.
  static void DefiniereBilanzVariablen(zv::report::ReportJob& job, CLuftVerbund& verbund);

  // ---- state of the last run ----
  CAusgabeListe Zeilen;
  const std::string& Meldung() const { return m_Meldung; }
  // True when the last run delivered its report (printer, file or preview).
  bool Gedruckt() const { return m_Gedruckt; }
  int Seiten() const { return m_Seiten; }
  const std::string& Formular() const { return m_Formular; }
  // The engine records the steps of every job into `protokoll` (see
  // ReportJob::setCallLog); null: off.
  void ProtokolliereAufrufe(std::vector<std::string>* protokoll) { m_Protokoll = protokoll; }

 private:
  void Melde(const std::string& text);
  void* m_Fenster;
  std::string m_Meldung;
  bool m_Gedruckt = false;
  int m_Seiten = 0;
  std::string m_Formular;
  std::vector<std::string>* m_Protokoll = nullptr;
};
