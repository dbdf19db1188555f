// The database list print (order form of the heat-generator database).
#include "calc/results/zvnprint/dblprint.h"

#include "calc/document/zorvanedoc.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/report/report_job.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/cformat.h"

using zv::report::Destination;
using zv::report::ReportJob;
using zv::report::RowResult;

DblPrintAuftrag DblPrintAnlegen(void* fenster, const std::string& formular, const std::string& titel) {
  DblPrintAuftrag a;
  a.fenster = fenster;
  a.formular = formular;
  a.titel = titel;
  return a;
}

void DblPrintDrucken(DblPrintAuftrag& a, int vorschau, const std::string& name1, const std::string& name2,
                     const std::string& str, const std::string& plzOrt, const std::string& tel,
                     const std::string& fax, const std::string& bestName, const std::string& bestStr,
                     const std::string& bestOrt, const std::string& bestFax, CDatenbank* db) {
  a.meldung.clear();
  a.gedruckt = false;
  a.seiten = 0;
  const std::string ordner = a.datenbankOrdner.empty() ? GetDatenbankPfad() : a.datenbankOrdner;
  // A form the database folder brings along, else the one installed beside
  // the program's other forms.
  std::string form = zv::sys::joinPath(ordner, a.formular);
  if (!zv::sys::fileExists(form)) form = CZvnPrint::FormularPfad(a.formular);
  const int design = ProfilLeseInt("LuL", "Designer", 0);
  auto melde = [&](const std::string& t) {
    a.meldung = t;
    Dialoge().Meldung(t);
  };

  ReportJob job;
  job.setTitle(a.titel);
  const std::string version = db ? zv::text::format("%d", db->LiesWaermeDBVersion()) : "0";
  std::string prog;
  {
    // The executable's name without extension.
    std::string exe;
    if (auto ziel = zv::sys::readFile("/proc/self/comm")) exe = *ziel;
    while (!exe.empty() && (exe.back() == '\n' || exe.back() == '\r')) exe.pop_back();
    prog = exe.substr(0, exe.rfind('.') == std::string::npos ? exe.size() : exe.rfind('.'));
  }
  auto variablen = [&] {
    job.setVariable("Name1", name1);
    job.setVariable("Name2", name2);
    job.setVariable("Str", str);
    job.setVariable("PLZOrt", plzOrt);
    job.setVariable("TEL", tel);
    job.setVariable("FAX", fax);
    job.setVariable("BestName1", bestName);
    job.setVariable("BestStr", bestStr);
    job.setVariable("BestOrt", bestOrt);
    job.setVariable("BestFax", bestFax);
    job.setVariable("Version", "6.27");
    job.setVariable("VersionDB", version);
    job.setVariable("Prog", prog);
  };
  for (const char* f : {"X", "Y", "Z"}) job.setField(f, f);
  variablen();
  if (design != 0 && !job.design(form)) melde("Error by calling LlDefineLayout");

  const bool export_ = !a.ausgabedatei.empty();
  const Destination ziel = export_ ? Destination::Export : vorschau ? Destination::Preview : Destination::Printer;
  if (!job.begin(form, ziel)) {
    melde(zv::text::format("Fehler bei %s: (nRet=%d, Zeile %d, Datei %s)", "LlPrintStart", -1, __LINE__, "dblprint") +
          "\n" + job.lastError());
    return;
  }
  if (export_) {
    job.setExportFormat(zv::report::ExportFormat::Pdf);
    job.setExportParameter("Export.File", a.ausgabedatei);
    job.setExportParameter("Export.Quiet", "1");
  } else if (!vorschau && !job.chooseOutput(a.titel)) {
    if (!job.lastError().empty()) melde(job.lastError());
    return;
  }
  variablen();
  job.printPage();
  for (int i = 0; i < 10; ++i) {
    const std::string n = zv::text::format("%d", i);
    for (const char* f : {"X", "Y", "Z"}) job.setField(f, n);
    RowResult r = job.printRow();
    for (int k = 0; r == RowResult::DidNotFit && k < 100; ++k) {
      job.printPage();
      r = job.printRow();
    }
  }
  for (int k = 0; job.finishTable() == RowResult::DidNotFit && k < 100; ++k) job.printPage();
  if (!job.end()) {
    melde(job.lastError());
    return;
  }
  a.seiten = job.pageCount();
  if (job.destination() == Destination::Preview) {
    if (!job.showPreview())
      melde(zv::text::format("Fehler %d bei %s in %d Datei %s", -1, "LlPreviewDisplay", __LINE__, "dblprint") +
            "\n" + job.lastError());
    else a.gedruckt = true;
    job.deletePreviewFiles();
    return;
  }
  a.gedruckt = true;
}
