// The report run: job opening, the eight modes, the listing and its tables.
#include "calc/results/zvnprint/zvnprint.h"

#include <regex>

#include "calc/document/exchange/texte.h"
#include "calc/document/zorvanedoc.h"
#include "calc/results/ausgabezeile.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/druck/ausgabe.h"
#include "platform/profile/inidienste.h"
#include "platform/system/datadirs.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/cformat.h"
#include "calc/physics/components/modul.h"
#include "platform/text/rtf.h"

using zv::report::Destination;
using zv::report::ReportJob;
using zv::report::RowResult;
using zv::report::ValueType;

namespace {

// Without a profile entry the standard report is printed: the proof with
// the numbered listing of every input and result, which is what a reviewer
// checks. (The short report, "Formular" 0, leaves the listing out.)
constexpr int kStandardFormular = 1;

// A row that does not fit is handed again after the next page; the engine
// splits rows taller than a page, so this ends. The bound only guards
// against an engine fault.
constexpr int kWiederholungen = 1000;

// The loop condition itself calls finishTable, so a table that fits at once ends without a new
// page. Each DidNotFit prints one page and the next test tries again, at most kWiederholungen
// times.
void BeendeTabelle(ReportJob& job) {
  for (int i = 0; job.finishTable() == RowResult::DidNotFit && i < kWiederholungen; ++i) job.printPage();
}

// Builds the one message form for failed engine calls. The callers here pass -1 as the code, so
// the useful part is grund, the job's lastError(), which goes on a second line and is left out
// when empty.
std::string Fehler195(int code, const char* wo, int zeile, const std::string& grund) {
  // %ld needs long arguments, hence the casts of both ints.
  std::string t = zv::text::format("Es ist ein Fehler %ld bei %s (%ld, %s) aufgetreten !", static_cast<long>(code),
                                   wo, static_cast<long>(zeile), "zvnprint");
  if (!grund.empty()) t += "\n" + grund;
  return t;
}


}  // namespace

std::string CZvnPrint::PdfVorschlag(const CZorvaneDoc& doc) {
  return kwxdruck::PdfVorschlag(doc.GetPathName(), doc.Projekt.Text(CProjekt::NUMMER), "Abgasanlage");
}

// The folder is fetched once, on the first call, and kept for the life of the process. The return
// is a reference: an assignment through it redirects all later form paths and printer files.
std::string& CZvnPrint::Programmordner() {
  static std::string ordner = zv::sys::programDir();
  return ordner;
}

// A form beside the program wins over the shipped one. If neither exists the path beside the
// program is returned, so a result is no proof that the file is there; DruckeBericht learns that
// from begin().
std::string CZvnPrint::FormularPfad(const std::string& name) {
  const std::string daneben = zv::sys::joinPath(Programmordner(), name);
  if (zv::sys::fileExists(daneben)) return daneben;
  const std::string mitgeliefert = zv::sys::findDataPath(name);
  return mitgeliefert.empty() ? daneben : mitgeliefert;
}

// DruckeBericht passes the mode as nummer, so modes 1 and 2 each keep a printer file of their own.
std::string CZvnPrint::DruckerDatei(int nummer) {
  // The application title (string 57344) names the printer files.
  return zv::sys::joinPath(Programmordner(), "Tarvelin 13384_PRT_" + std::to_string(nummer) + ".prt");
}

CZvnPrint::CZvnPrint(void* fenster) : m_Fenster(fenster) {}

CZvnPrint::~CZvnPrint() {
  zv::results::LoescheZeilen(Zeilen);
  if (SkizzenDrucker* d = AktuellerSkizzenDrucker()) d->BerichtFertig();
}

// Only the last message is kept: a second call in the same run overwrites m_Meldung, although each
// text has gone to the dialog.
void CZvnPrint::Melde(const std::string& text) {
  m_Meldung = text;
  Dialoge().Meldung(text);
}

// Creates the job and gives it every variable and field before begin() is called; formular returns
// the form's path. The object callback holds doc by reference, so the document must outlive the
// returned job.
std::unique_ptr<ReportJob> CZvnPrint::OeffneJob(std::string& formular, CZorvaneDoc& doc) {
  Vorschauordner = zv::sys::privateTempDir();
  if (doc.Mehrfachbelegung)
    formular = ProfilLeseString(kSektion, "Formular1_MF", CZvnPrint::FormularPfad("zvn_MF2.LST"));
  else
    formular = ProfilLeseString(kSektion, "Formular1", CZvnPrint::FormularPfad("zvn1.LST"));
  const int formArt = ProfilLeseInt(kSektion, "Formular", kStandardFormular);
  (void)ProfilLeseInt(kSektion, "Sprache", 0);  // one language: the forms are German

  auto job = std::make_unique<ReportJob>();
  // The callback is stored in the job it refers to. The raw pointer stays valid when the
  // unique_ptr is returned, since only the ownership moves, not the object.
  ReportJob* roh = job.get();
  job->setCallLog(m_Protokoll);
  job->setObjectCallback([&doc, roh](zv::report::ObjectNotice& n) { return ObjektCallback(n, doc, roh); });
  job->setPreviewFolder(Vorschauordner);
  // The exported document names the project and who made the calculation:
  // the editor, else the user's own firm.
  const std::string projekt = doc.Projekt.Text(CProjekt::NUMMER);
  job->setTitle(projekt.empty() ? "Abgasanlagenberechnung" : "Abgasanlagenberechnung Projekt " + projekt);
  std::string autor = doc.Projekt.Text(CProjekt::BEARBEITER);
  if (autor.empty()) zv::profile::IniLeseString("Anwender", "Name1", autor, AnwenderDatei(), "");
  job->setAuthor(autor);

  DefiniereKopfVariablen(*job, doc);
  DefiniereHerstellerVariablen(*job, doc);
  // The page switches start at "0". A page function sets its own to "1" before printPage(), and
  // whoever prints the next page must put it back.
  job->setVariable("RaumLuft", "0");
  job->setVariable("RaumLuftSeite1", "0");
  job->setVariable("Sauger", "0");
  job->setVariable("OberflTemp", "0");
  // For multiple occupancy these variables stay undefined, not empty, so its form must not rely on
  // them.
  if (!doc.Mehrfachbelegung) {
    DefiniereErgebnisVariablen(doc, *job);
    DefiniereNebenluftVariablen(doc, *job);
    DefiniereWaermeerzeugerVariablen(doc, *job);
  }
  DefiniereFelder(*job);
  job->setVariable("FormArt", zv::text::format("%d", formArt), ValueType::Number);
  // The starting state is the title page: remark on, proof of function off. DruckeBericht turns
  // both round before the second page.
  job->setVariable("FktNW", "0");
  job->setVariable("Bemerk", "1");
  return job;
}

// Returns false for an unknown printer before the form's printer file is touched.
bool CZvnPrint::SetzeDruckerInDruckerdatei(ReportJob& job, const std::string& formular, const std::string& drucker) {
  if (!zv::report::printerExists(drucker)) return false;
  return job.setPrinterInFormPrinterFile(formular, drucker);
}

// Refills Zeilen from the start. One chapter counter runs through all the calls, so their order
// fixes the chapter numbers on paper: moving or dropping a call renumbers what follows.
void CZvnPrint::BaueZeilen(CZorvaneDoc& doc, int detail) {
  zv::results::LoescheZeilen(Zeilen);
  int kapitel = 0;
  if (doc.Mehrfachbelegung) doc.SKopf.DatenZeilen(kapitel, 0, Zeilen);
  doc.SKopf.AlleAusgabeZeilen(kapitel, 0, Zeilen);
  doc.SKopf.Muendung.AusgabeZeilen(Zeilen, kapitel);
  // The room's rows are left out only for multiple occupancy with GemeinsamerRaum 0.
  if (!doc.Mehrfachbelegung || doc.GemeinsamerRaum != 0) doc.AufRaum.AusgabeZeilen(kapitel, Zeilen);
  GrunddatenAusgabeZeilen(doc, kapitel, Zeilen);
  // The detail rows: the internal values of every operating state for
  // multiple occupancy, the flue-gas properties of every component for
  // single occupancy.
  if (detail == 1) {
    if (doc.Mehrfachbelegung) {
      // Marks where the internal values begin, so that the conversion below leaves the rows
      // already in the list alone.
      const std::size_t ab = Zeilen.size();
      zv::exchange::InterneWerteZeilen(doc, Zeilen, kapitel);
      // The internal values come as plain "%.4f" texts with a point; on
      // paper they carry the desktop's separator like every other figure
      // ("160.0000 °C" would read as a thousands group on a German page).
      static const std::regex zahl(R"(-?[0-9]+\.[0-9]+)");
      // regex_match wants the whole text to be a number: "-12.3400" is converted, while "160"
      // without a point and "12.34 Pa" with a unit stay as they are.
      for (std::size_t i = ab; i < Zeilen.size(); ++i)
        for (std::string& w : Zeilen[i]->Wert)
          if (std::regex_match(w, zahl)) w = MitDezimalTrenner(std::move(w));
    } else {
      doc.SKopf.AlleStoffwerte(Zeilen, kapitel);
    }
  }
}

// Prints the row whose fields are set now. On DidNotFit it runs vorUmbruch, prints a page and
// hands over the same row again. An empty vorUmbruch is allowed, and the result can still be
// DidNotFit once the bound is reached.
RowResult CZvnPrint::DruckeZeileMitUmbruch(ReportJob& job, const std::function<void()>& vorUmbruch) {
  RowResult r = job.printRow();
  for (int i = 0; r == RowResult::DidNotFit && i < kWiederholungen; ++i) {
    // Must come before printPage(), so that the variables it changes already hold for the new
    // page.
    if (vorUmbruch) vorUmbruch();
    job.printPage();
    r = job.printRow();
  }
  return r;
}

// Prints the list as one table, grouped by the chapter key. The first row of each group is not
// printed as a row but fills the heading fields: the keys A, A, A, B, B give three printed rows
// under two headings. The table is closed even when the list is empty.
void CZvnPrint::DruckeZeilen(ReportJob& job, const CAusgabeListe& zeilen, Tabelle art) {
  std::string letztes;
  bool ersteZeile = true;
  for (const auto& z : zeilen) {
    if (!z) continue;
    const std::string kapitel = zv::results::KapitelKennung(*z);
    // ersteZeile is needed beside the comparison because letztes starts empty: a first row with an
    // empty key would otherwise not become a heading.
    if (ersteZeile || kapitel != letztes) {
      job.setField("Header", z->Bezeichnung);
      job.setField("LineNummer", z->Nummer);
      letztes = kapitel;
      ersteZeile = false;
      continue;
    }
    // Fills an info line. With both switches false Info2 is not set here at all, which differs
    // from setting it to an empty text.
    auto info = [&](const char* flag, bool mitWert, bool wertLeer) {
      job.setField("Info1", z->Bezeichnung);
      if (mitWert) job.setField("Info2", z->Wert[0]);
      if (wertLeer) job.setField("Info2", "");
      job.setField("InfoFlag", flag, ValueType::Number);
    };
    // InfoFlag tells the form which line layout to use. Kind 0 is the full row with unit and five
    // values; kinds 2 to 4 depend on the table, so kind 4 shows its value under flag 1 in the
    // listing but is a label alone under flag 4 elsewhere.
    switch (z->Art) {
      case 0:
        job.setField("InfoFlag", "0", ValueType::Number);
        job.setField("Bezeichnung", z->Bezeichnung);
        job.setField("Einheit", z->Einheit);
        // The array counts from 0, the form's fields from 1: Wert[0] goes to "Wert1", Wert[4] to
        // "Wert5".
        for (int k = 0; k < 5; ++k) job.setField("Wert" + std::to_string(k + 1), z->Wert[k]);
        break;
      case 2:
        if (art == Tabelle::Raumluft) info("2", false, false);
        else info("2", false, true);
        break;
      case 3:
        if (art == Tabelle::Liste) info("3", false, true);
        else info("3", false, false);
        break;
      case 4:
        if (art == Tabelle::Liste) info("1", true, false);
        else info("4", false, false);
        break;
      default:
        info("1", true, false);
        break;
    }
    std::function<void()> vorUmbruch;
    // On the extra pages a break sets RaumLuftSeite1 to "1", which lets the form tell a
    // continuation page from the first one. The listing leaves the switch alone.
    if (art != Tabelle::Liste) vorUmbruch = [&job] { job.setVariable("RaumLuftSeite1", "1"); };
    DruckeZeileMitUmbruch(job, vorUmbruch);
  }
  BeendeTabelle(job);
}

// Reuses Zeilen, so the listing must have been printed before. RaumLuft is still "1" on return;
// the caller or the next page function has to clear it.
void CZvnPrint::DruckeRaumluftSeite(CZorvaneDoc& doc, ReportJob& job) {
  job.setVariable("RaumLuft", "1");
  job.setVariable("RaumLuftSeite1", "0");
  job.printPage();
  zv::results::LoescheZeilen(Zeilen);
  int kapitel = 0;
  doc.LuftVerbund.DruckZeilen(kapitel, Zeilen);
  DruckeZeilen(job, Zeilen, Tabelle::Raumluft);
}

// Does not clear RaumLuft itself; DruckeBericht does so just before the call.
void CZvnPrint::DruckeSaugerSeite(CZorvaneDoc& doc, ReportJob& job) {
  job.setVariable("Sauger", "1");
  job.printPage();
  zv::results::LoescheZeilen(Zeilen);
  int kapitel = 0;
  doc.Sauger.DatenblattZeilen(kapitel, Zeilen);
  DruckeZeilen(job, Zeilen, Tabelle::Sauger);
}

bool CZvnPrint::MitOberflTemp(const CZorvaneDoc& doc) {
  // A check that was calculated has both heat transfers; a plant that never
  // had one keeps the zeros of construction.
  return doc.OberflTemp.AlphaInnen > 0.0 && doc.OberflTemp.AlphaAussen > 0.0;
}

// Sets all the page switches itself, so it can follow the listing, the room-air page or the fan
// page.
void CZvnPrint::DruckeOberflTempSeite(CZorvaneDoc& doc, ReportJob& job) {
  job.setVariable("RaumLuft", "0");
  job.setVariable("Sauger", "0");
  job.setVariable("RaumLuftSeite1", "0");
  job.setVariable("OberflTemp", "1");
  job.printPage();
  zv::results::LoescheZeilen(Zeilen);
  int kapitel = 0;
  doc.OberflTemp.AusgabeZeilen(kapitel, Zeilen);
  // The check's remark below its rows, a note line per paragraph.
  const std::string bemerkung = zv::text::rtf::KlarText(doc.OberflTemp.Bemerkung);
  std::size_t a = 0;
  // Cuts the remark at line feeds, drops a carriage return at the end and skips empty paragraphs:
  // "A\r\n\r\nB" gives the two lines A and B. Without a further line feed e is the text's size,
  // and a = e + 1 ends the loop.
  while (a < bemerkung.size()) {
    std::size_t e = bemerkung.find('\n', a);
    if (e == std::string::npos) e = bemerkung.size();
    std::string absatz = bemerkung.substr(a, e - a);
    if (!absatz.empty() && absatz.back() == '\r') absatz.pop_back();
    if (!absatz.empty()) NeueAusgabeZeile(Zeilen, kapitel, 0, 0, 3, absatz);
    a = e + 1;
  }
  DruckeZeilen(job, Zeilen, Tabelle::Sauger);
}

// Puts the document's validity flag into the global ErgebnisseGueltig for the life of this object.
// The old value is saved in the initializer, before the body overwrites it, and the destructor
// restores it.
ErgebnisseDesBerichts::ErgebnisseDesBerichts(const CZorvaneDoc& doc) : m_Vorher(ErgebnisseGueltig) {
  ErgebnisseGueltig = doc.ErgebnisGueltig;
}

ErgebnisseDesBerichts::~ErgebnisseDesBerichts() { ErgebnisseGueltig = m_Vorher; }

// Runs a whole report: open the job, build the rows, begin, choose the printer, print page after
// page, end. Modes 0, 4 and 7 export, 5 previews, and 1, 2, 3 and 6 go to a printer. m_Gedruckt
// turns true only at the very end, so every early return leaves it false.
void CZvnPrint::DruckeBericht(int modus, CZorvaneDoc& doc, std::string exportFormat, std::string exportDatei,
                              std::string exportOrdner) {
  // Lives until the function returns, so each of the early returns below restores the global flag
  // too.
  const ErgebnisseDesBerichts ergebnisse(doc);
  m_Meldung.clear();
  m_Gedruckt = false;
  m_Seiten = 0;
  m_Parameter.clear();
  const int designer = ProfilLeseInt(kSektion, "Designer", 0);
  const int detail = ProfilLeseInt(kSektion, "Detail", 0);
  const int formular = ProfilLeseInt(kSektion, "Formular", kStandardFormular);

  std::string form;
  std::unique_ptr<ReportJob> job = OeffneJob(form, doc);
  if (!job) {
    Melde("Kann Druckmodul nicht initialisieren !");
    return;
  }
  m_Formular = form;

  // An unknown mode becomes 4, the one that asks for the output.
  if (modus < 0 || modus > 7) modus = 4;
  Destination ziel = Destination::Printer;
  switch (modus) {
    case 0: case 4: case 7: ziel = Destination::Export; break;
    case 5: ziel = Destination::Preview; break;
    default: ziel = Destination::Printer; break;
  }
  if (modus == 6) {
    // In mode 6 exportFormat carries a printer name. It is taken out and the export arguments are
    // emptied before istPdf is worked out, so the name is never read as a format and no export
    // parameters are set.
    const std::string drucker = exportFormat;
    exportFormat.clear();
    exportDatei.clear();
    exportOrdner.clear();
    // A printer that cannot be opened leaves the form's printer file as it is.
    SetzeDruckerInDruckerdatei(*job, form, drucker);
  }
  auto parameter = [&](const char* k, const std::string& v) {
    job->setExportParameter(k, v);
    m_Parameter.push_back(std::string(k) + "=" + v);
  };
  const bool istPdf = zv::report::exportFormatFromName(exportFormat) == zv::report::ExportFormat::Pdf;
  if (!exportFormat.empty()) {
    parameter("Export.File", exportDatei);
    parameter("Export.Path", exportOrdner);
    parameter("Export.Quiet", "1");
    if (istPdf) parameter("PDF.FontMode", "1");
    else parameter("Picture.BitsPerPixel", "1");
  }

  BaueZeilen(doc, detail);

  // A failed design call is reported, but the run goes on with the form.
  if (designer != 0 && !job->design(form)) Melde("Error by calling LlDefineLayout");

  if (!job->begin(form, ziel)) {
    Melde(Fehler195(-1, "LlPrintStart", __LINE__, job->lastError()));
    return;
  }
  // A named format wins. Without one an export becomes a PDF, while printer and preview runs get
  // no format.
  if (!exportFormat.empty()) job->setExportFormat(zv::report::exportFormatFromName(exportFormat));
  else if (ziel == Destination::Export) job->setExportFormat(zv::report::ExportFormat::Pdf);

  // Modes 1 and 2 take their stored printer settings. Mode 6 is kept from the default because its
  // printer was chosen above, and a PDF named as the format needs none.
  if (modus == 1 || modus == 2) {
    job->restorePrinterConfiguration(DruckerDatei(modus));
  } else if (!istPdf && modus != 6) {
    job->setPrinterToDefault();
  }

  if (modus == 4) {
    const std::string titel = "Drucke Projekt: " + doc.Projekt.Text(CProjekt::NUMMER);
    if (!job->chooseOutput(titel)) {
      // Cancelled: nothing printed, no message. Without windows the engine
      // says why.
      if (!job->lastError().empty()) Melde(job->lastError());
      return;
    }
  }
  // Asked from the job, not taken from ziel, because the choice in mode 4 may have changed it.
  m_Ziel = job->destination();

  // The remark on the title page.
  std::string bemerkung = zv::text::rtf::KlarText(doc.Bemerkung.Text);
  // Replaced only after the RTF has become plain text, so project data put in here is not read as
  // RTF markup.
  ErsetzeBriefPlatzhalter(bemerkung, doc);
  job->printPage();
  job->setField("Bemerkung", bemerkung, ValueType::Memo);
  // A remark longer than the title page runs on over further pages; no switch has to change at the
  // break.
  DruckeZeileMitUmbruch(*job, nullptr);

  // The proof-of-function page.
  job->setVariable("Kopfdruck", "0");
  job->setVariable("Bemerk", "0");
  job->setVariable("FktNW", "1");
  job->printPage();

  // "Formular" 0 drops the listing for single occupancy only, which leaves title and proof page;
  // multiple occupancy gets it in any case.
  if (formular != 0 || doc.Mehrfachbelegung) {
    job->setVariable("FktNW", "0");
    job->printPage();
    DruckeZeilen(*job, Zeilen, Tabelle::Liste);
  }
  if (doc.LuftVerbund.EingabeStatus != 0) DruckeRaumluftSeite(doc, *job);
  // The sense is reversed: 0 in m_Wert1 means that a fan is in use.
  if (doc.Sauger.m_Wert1 == 0) {
    job->setVariable("RaumLuft", "0");
    DruckeSaugerSeite(doc, *job);
  }
  if (MitOberflTemp(doc)) DruckeOberflTempSeite(doc, *job);

  m_Drucker = job->printer();
  const bool ok = job->end();
  m_Seiten = job->pageCount();
  // Without a printer the user may take the report as a PDF; a file
  // written is named to him.
  switch (kwxdruck::NachDemDruck(*job, ok, PdfVorschlag(doc))) {
    case kwxdruck::Ausgang::Erledigt:
      break;
    // Ends without a further message from here, and m_Gedruckt stays false.
    case kwxdruck::Ausgang::Gesagt:
      return;
    case kwxdruck::Ausgang::Fehler:
      Melde(Fehler195(-1, "LlPrintEnd", __LINE__, job->lastError()));
      return;
  }
  // A preview counts as printed only if it could be shown; its files are deleted either way.
  if (m_Ziel == Destination::Preview) {
    if (!job->showPreview()) Melde(Fehler195(-1, "LlPreviewDisplay", __LINE__, job->lastError()));
    else m_Gedruckt = true;
    job->deletePreviewFiles();
  } else {
    m_Gedruckt = true;
  }
  (void)m_Fenster;
}
