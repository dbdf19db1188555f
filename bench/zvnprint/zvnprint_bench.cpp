// Exporting a calculation report of 20 pages to PDF: the listing of a
// single-occupancy plant padded with rows until the run has 20 pages.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "calc/document/zorvanedoc.h"
#include "calc/results/ausgabezeile.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "platform/report/report_job.h"
#include "platform/text/cformat.h"

namespace {

void Bericht20Seiten(benchmark::State& state) {
  const std::string form = std::string(ZV_SOURCE_ROOT) + "/data/forms/zvn1.LST";
  const auto ziel = std::filesystem::temp_directory_path() / "zv_bench_bericht.pdf";
  CZorvaneDoc doc;
  doc.SetzeAktuell();
  doc.Projekt.Text(CProjekt::NUMMER) = "4711";
  doc.Bemerkung.Text = "Sehr geehrte Damen und Herren,\r\nanbei die Berechnung.";
  int seiten = 0;
  for (auto _ : state) {
    CZvnPrint druck;
    std::string f;
    auto job = druck.OeffneJob(f, doc);
    // About 48 rows fit on a listing page: 17 listing pages after the
    // title page and the proof page.
    for (int i = 0; i < 17 * 48; ++i) {
      auto z = std::make_unique<CAusgabeZeile>();
      z->Bezeichnung = i % 60 == 0 ? "Kapitel" : zv::text::format("Zeile %d der Aufstellung", i);
      z->Einheit = "Pa";
      for (int k = 0; k < 5; ++k) z->Wert[k] = zv::text::format("%.2f", i * 0.37 + k);
      z->Nummer = zv::text::format("%02d.0.0", i / 60 + 1);
      druck.Zeilen.push_back(std::move(z));
    }
    job->begin(form, zv::report::Destination::Export);
    job->setExportFormat(zv::report::ExportFormat::Pdf);
    job->setExportParameter("Export.File", ziel.string());
    job->setExportParameter("Export.Quiet", "1");
    job->printPage();
    job->setVariable("Bemerk", "0");
    job->setVariable("Kopfdruck", "0");
    job->setVariable("FktNW", "1");
    job->printPage();
    job->setVariable("FktNW", "0");
    job->printPage();
    druck.DruckeListe(*job);
    if (!job->end()) state.SkipWithError(job->lastError().c_str());
    seiten = job->pageCount();
  }
  state.counters["Seiten"] = seiten;
  std::filesystem::remove(ziel);
}
BENCHMARK(Bericht20Seiten)->Unit(benchmark::kMillisecond);

}  // namespace
