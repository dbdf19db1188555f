// The report of the combustion-air room compound.
#include "calc/results/zvnprint/lvprint.h"

#include "calc/document/zorvanedoc.h"
#include "calc/plant/supply/luftverbund.h"
#include "calc/results/ausgabezeile.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/druck/ausgabe.h"
#include "platform/system/datadirs.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/cformat.h"
#include "platform/text/rtf.h"

using zv::report::Canvas;
using zv::report::Destination;
using zv::report::NoticeAnswer;
using zv::report::ReportJob;
using zv::report::ValueType;

namespace {

constexpr const char* kSektion = "LuL";

std::string Fehler(const char* wo, const std::string& grund) {
  std::string t = zv::text::format("Es ist ein Fehler %ld bei %s (%ld, %s) aufgetreten !", -1L, wo, 0L, "lvprint");
  if (!grund.empty()) t += "\n" + grund;
  return t;
}

// A verdict text of the balance reads as met unless it carries a negative
// number, as the compound's dialog colours it.
const char* Erfuellt(const std::string& text) { return text.find('-') == std::string::npos ? "1" : "0"; }

}  // namespace

CLVPrint::CLVPrint(void* fenster) : m_Fenster(fenster) {}

CLVPrint::~CLVPrint() { zv::results::LoescheZeilen(Zeilen); }

void CLVPrint::Melde(const std::string& text) {
  m_Meldung = text;
  Dialoge().Meldung(text);
}

std::string CLVPrint::FormularDatei() {
  return ProfilLeseString(kSektion, "Formular1_LV", CZvnPrint::FormularPfad("zvn_LV.LST"));
}

void CLVPrint::DefiniereBilanzVariablen(ReportJob& job, CLuftVerbund& verbund) {
  CLuftVerbund::ErgebnisTexte t;
  const bool da = verbund.BildeErgebnisTexte(t);
  job.setVariable("LV_Belegung", zv::text::format("%d", static_cast<int>(verbund.AktuelleBelegung)));
  job.setVariable("LV_Bilanz", da ? "1" : "0");
  job.setVariable("LV_Bedarf", t[2]);
  job.setVariable("LV_Angebot", t[8]);
  job.setVariable("LV_Volumen", t[7]);
  job.setVariable("LV_Brennstoff", t[3]);
  job.setVariable("LV_Foerderdruck", t[4]);
  job.setVariable("LV_LeistungArt", t[5]);
  job.setVariable("LV_Leistung", t[6]);
  job.setVariable("LV_Schutzziel1", t[0]);
  job.setVariable("LV_Schutzziel2", t[1]);
  job.setVariable("LV_Schutzziel1OK", da ? Erfuellt(t[0]) : "0");
  job.setVariable("LV_Schutzziel2OK", da ? Erfuellt(t[1]) : "0");
}

std::unique_ptr<ReportJob> CLVPrint::OeffneJob(std::string& formular, CZorvaneDoc& doc, CLuftVerbund& verbund) {
  formular = FormularDatei();
  auto job = std::make_unique<ReportJob>();
  job->setCallLog(m_Protokoll);
  job->setObjectCallback([&doc, &verbund](zv::report::ObjectNotice& n) {
    if (!n.beforeDrawing) {
      // The room tree over what the form draws for the object.
      if (n.object == "VBLuft") {
        const double einheit = verbund.SkizzenMassstab(n.rect.w, n.rect.h);
        verbund.ZeichneSkizze(n.canvas, n.rect.x, n.rect.y, einheit);
      }
      return NoticeAnswer::Continue;
    }
    if (n.object == "FUSS") {
      Canvas& c = n.canvas;
      c.save();
      c.setPen(zv::report::Color{0, 0, 0, 255}, 0.2);
      c.drawLine(zv::report::PointMm{n.rect.x, n.rect.y}, zv::report::PointMm{n.rect.right(), n.rect.y});
      zv::report::FontSpec f;
      f.sizePt = 8;
      c.setFont(f);
      c.drawText(zv::report::PointMm{n.rect.x, n.rect.bottom()}, CZvnPrint::FussLinks(doc), zv::report::HAlign::Left,
                 zv::report::VAlign::Bottom);
      c.drawText(zv::report::PointMm{n.rect.right(), n.rect.bottom()}, CZvnPrint::FussRechts(n.page),
                 zv::report::HAlign::Right, zv::report::VAlign::Bottom);
      c.restore();
      return NoticeAnswer::Handled;
    }
    return NoticeAnswer::Continue;
  });
  job->setPreviewFolder(zv::sys::privateTempDir());
  const std::string projekt = doc.Projekt.Text(CProjekt::NUMMER);
  job->setTitle(projekt.empty() ? "Verbrennungsluftverbund" : "Verbrennungsluftverbund Projekt " + projekt);
  job->setAuthor(doc.Projekt.Text(CProjekt::BEARBEITER));

  CZvnPrint::DefiniereKopfVariablen(*job, doc);
  DefiniereBilanzVariablen(*job, verbund);
  for (const char* feld : {"Info1", "Info2", "LineNummer", "Bezeichnung", "Einheit", "Wert1", "Wert2", "Wert3",
                           "Wert4", "Wert5", "Bemerkung", "Header"})
    job->setField(feld, "");
  job->setField("InfoFlag", "1", ValueType::Number);
  job->setVariable("Bemerk", "1");
  job->setVariable("RaumLuftSeite1", "0");
  return job;
}

void CLVPrint::DruckeBericht(int modus, CZorvaneDoc& doc, const CLuftVerbund& verbund, std::string exportFormat,
                             std::string exportDatei, std::string exportOrdner) {
  const ErgebnisseDesBerichts ergebnisse(doc);
  m_Meldung.clear();
  m_Gedruckt = false;
  m_Seiten = 0;
  // The report's own copy: the rows build the balance of every occupancy
  // and number the rooms, which must not move the caller's compound.
  CLuftVerbund kopie(verbund);
  kopie.AktuelleBelegung = verbund.AktuelleBelegung;  // the balance of page 1 is the dialog's
  if (kopie.Wurzel) {
    int zaehler = 0;
    kopie.Wurzel->Nummeriere(zaehler);
  }

  std::string form;
  std::unique_ptr<ReportJob> job = OeffneJob(form, doc, kopie);
  m_Formular = form;

  Destination ziel = Destination::Export;
  if (modus == 5) ziel = Destination::Preview;
  else if (modus == 3) ziel = Destination::Printer;
  const bool mitDialog = modus != 0 && modus != 3 && modus != 5;
  const auto format = zv::report::exportFormatFromName(exportFormat);
  if (modus == 0) {
    job->setExportParameter("Export.File", exportDatei);
    job->setExportParameter("Export.Path", exportOrdner);
    job->setExportParameter("Export.Quiet", "1");
  }

  // The rows of the whole tree, numbered as the sketch shows the rooms.
  zv::results::LoescheZeilen(Zeilen);
  int kapitel = 0;
  const std::int32_t belegung = kopie.AktuelleBelegung;
  kopie.DruckZeilen(kapitel, Zeilen);
  kopie.AktuelleBelegung = belegung;

  if (!job->begin(form, ziel)) {
    Melde(Fehler("LlPrintStart", job->lastError()));
    return;
  }
  if (modus == 0) job->setExportFormat(format == zv::report::ExportFormat::None ? zv::report::ExportFormat::Pdf : format);
  // Printing starts from the default printer (the options dialog offers
  // it first); an export leaves the form's printer file alone.
  if (modus != 0) job->setPrinterToDefault();
  if (mitDialog) {
    const std::string titel = "Drucke Projekt: " + doc.Projekt.Text(CProjekt::NUMMER);
    if (!job->chooseOutput(titel)) {
      // Cancelled: nothing printed, no message. Without windows the engine
      // says why.
      if (!job->lastError().empty()) Melde(job->lastError());
      return;
    }
  }

  // Page 1: the balance of the occupancy shown, the sketch and the remark;
  // then the rows of every occupancy.
  job->printPage();
  std::string bemerkung = zv::text::rtf::KlarText(doc.Bemerkung.Text);
  CZvnPrint::ErsetzeBriefPlatzhalter(bemerkung, doc);
  if (!bemerkung.empty()) {
    job->setField("Bemerkung", bemerkung, ValueType::Memo);
    CZvnPrint::DruckeZeileMitUmbruch(*job, [&job] { job->setVariable("RaumLuftSeite1", "1"); });
  }
  job->setVariable("Bemerk", "0");
  // The rows as the calculation report's room-air page prints them.
  CZvnPrint::DruckeZeilen(*job, Zeilen, CZvnPrint::Tabelle::Raumluft);

  const bool ok = job->end();
  m_Seiten = job->pageCount();
  switch (kwxdruck::NachDemDruck(*job, ok, CZvnPrint::PdfVorschlag(doc))) {
    case kwxdruck::Ausgang::Erledigt:
      break;
    case kwxdruck::Ausgang::Gesagt:
      return;
    case kwxdruck::Ausgang::Fehler:
      Melde(Fehler("LlPrintEnd", job->lastError()));
      return;
  }
  if (job->destination() == Destination::Preview) {
    if (!job->showPreview()) Melde(Fehler("LlPreviewDisplay", job->lastError()));
    else m_Gedruckt = true;
    job->deletePreviewFiles();
  } else {
    m_Gedruckt = true;
  }
  (void)m_Fenster;
}
