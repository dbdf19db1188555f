// CQEBPrint: one print run of the open quotation through the report engine
// (platform/report). It chooses the form of the document's print selection,
// defines the variables every form may use, prints the introduction record,
// the summary fields, one record group per section and the article lines,
// and delivers the printout, the preview or the quiet export of the e-mail.
//
// Model code: no toolkit types here. The engine's dialogs (print options,
// preview) are shown by the engine itself when the program has windows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/canvas.h"

class CQEBDoc;
class CQebAbschnitt;
class CQebArtikel;

namespace zv::report {
class ReportJob;
struct ObjectNotice;
enum class NoticeAnswer;
}  // namespace zv::report

namespace qdruck {

// The print selections of the document.
enum DruckAuswahl : int {
  DA_ANGEBOT = 0, DA_AUSSCHREIBUNG = 1, DA_BESTELLUNG = 2, DA_LIEFERSCHEIN = 3, DA_RECHNUNG = 4,
  DA_MATERIALSCHEIN = 5, DA_SKIZZE = 20
};

// The print kinds of CQEBPrint::Drucken.
enum DruckArt : int {
  ART_EXPORT = 0, ART_DRUCKER1 = 1, ART_DRUCKER2 = 2, ART_DRUCKER_FORMULAR = 3, ART_DIALOG = 4, ART_VORSCHAU = 5
};

// Draws the quotation's build-up sketch into the rectangle (the views
// library's drawing; the program registers it). None: no sketch is drawn.
using SkizzenZeichner = std::function<void(CQEBDoc&, zv::report::Canvas&, const zv::report::RectMm&)>;
void SetzeSkizzenZeichner(SkizzenZeichner zeichner);

// The print selection the run works with: the current one the print
// commands set (ResetDruckAuswahl), else the stored one.
int Auswahl(const CQEBDoc& doc);
// A tender printed without prices or blank.
bool OhnePreise(const CQEBDoc& doc);

class CQEBPrint {
 public:
  CQEBPrint();
  ~CQEBPrint();
  CQEBPrint(const CQEBPrint&) = delete;
  CQEBPrint& operator=(const CQEBPrint&) = delete;

  // The whole run. Kind 0 exports quietly (medium "PDF" or "RTF") to
  // `datei` in `ordner`; 1 and 2 print on printer 1 or 2, 3 on the form's
  // printer, 4 through the print-options dialog, 5 to the preview.
  void Drucken(int art, CQEBDoc& doc, std::string medium = {}, std::string datei = {}, std::string ordner = {});
  // Whether the last run delivered its output, and its German message.
  bool Gedruckt() const { return m_bGedruckt; }
  const std::string& Meldung() const { return m_sMeldung; }

  // The form file of the document's print selection (profile "LuL").
  static std::string GetFormularDatei(const CQEBDoc& doc);
  // A bare form name is looked for in the working directory (the database
  // root), in the user's own forms, beside the program, then in the shipped
  // data (beside the program first in a shared installation).
  static std::string FormularPfad(const std::string& name);
  // The form that a setting of the user changes (margins, printer): one of
  // the database root where it lies there, else the user's own copy, made
  // from the shipped form once; the shipped one itself only in a shared
  // installation. Empty when the form is nowhere or cannot be copied.
  static std::string FormularZumAendern(const std::string& name);

  // Opens a job for the document: engine options, callback, variables and
  // every field with its sample content; in design mode ("LuL"/"Designer")
  // the form is opened for editing first. The job belongs to the caller.
  std::unique_ptr<zv::report::ReportJob> OpenJob(CQEBDoc& doc, const std::string& formular);
  void DefineVariablen(zv::report::ReportJob& job, CQEBDoc& doc);
  // The fields of one article line; printed as a row when articles are printed.
  void DefineArtikelFelder(zv::report::ReportJob& job, CQEBDoc& doc, CQebAbschnitt& abschnitt, CQebArtikel& zeile);
  // The fields of one section and its printed lines.
  void DruckeAbschnitt(zv::report::ReportJob& job, CQEBDoc& doc, CQebAbschnitt& abschnitt);
  // The first pass over the sections: the section lists, material price and totals.
  void DefineSummenFelder(zv::report::ReportJob& job, CQEBDoc& doc);

  static std::string ReplaceCR(std::string text);
  // Whether the print shows the line: one with a quantity and a text, a
  // text block, every line of a blank tender; no alternative of an order.
  static bool ZeileWirdGedruckt(const CQEBDoc& doc, const CQebArtikel& zeile);
  // Whether the print shows the section: one with a name or a content; no
  // alternative of an order.
  static bool AbschnittWirdGedruckt(const CQEBDoc& doc, const CQebAbschnitt& abschnitt);

  // The steps of the run as the engine saw them (tests); null: off.
  std::vector<std::string>* Protokoll = nullptr;
  // The job of the last run, kept until the next (tests look at its pages).
  zv::report::ReportJob* LetzterJob() const { return m_pJob.get(); }

  // Run state.
  int m_nAbschnittZaehler = 0;
  int m_nArtikelZaehler = 0;
  double m_dEPreisVHT = 0, m_dGPreisVHT = 0;     // purchase prices of the last printed line
  double m_dAbschnittVHT = 0, m_dGesamtVHT = 0;  // purchase sums of the section and of the run
  double m_dAbschnittsrabattGesehen = 0;

 private:
  zv::report::NoticeAnswer Benachrichtigung(CQEBDoc& doc, zv::report::ObjectNotice& n);
  void Fehler(const char* schritt, int ort, long ergebnis);
  void ZeileDrucken(zv::report::ReportJob& job);

  bool m_bGedruckt = false;
  std::string m_sMeldung;
  std::unique_ptr<zv::report::ReportJob> m_pJob;
};

// The sketch-drawn flag of the running print (process-wide, one run at a time).
bool SkizzeGezeichnet();

}  // namespace qdruck
