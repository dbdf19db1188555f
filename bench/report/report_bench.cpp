// Exporting a 20-page listing to PDF: layout of every row plus the PDF
// writer, as a calculation report of a large plant does it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/report/report_job.h"
#include "platform/system/files.h"

namespace {

const char kForm[] =
    "zvform 1\n"
    "form title=\"Bench\" paper=A4 margins=\"20 15 15 12\" font=Arial size=9\n"
    "header height=12\n  text x=0 y=0 w=175 h=6 size=12 bold=1 value=\"Bericht {Projekt}\"\nend\n"
    "footer height=8\n  drawing name=FUSS x=0 y=1 w=175 h=6\nend\n"
    "table x=0 y=0 w=175\n"
    "  head bold=1 border=bottom\n    cell w=20 value=\"Nr.\"\n    cell w=95 value=\"Bezeichnung\"\n"
    "    cell w=20 value=\"Einheit\"\n    cell w=40 align=right value=\"Wert\"\n  end\n"
    "  group by=\"{Header}\" bold=1\n    cell w=175 field=Header\n  end\n"
    "  row\n    cell w=20 field=LineNummer\n    cell w=95 field=Bezeichnung\n    cell w=20 field=Einheit\n"
    "    cell w=40 align=right field=Wert1\n  end\n"
    "end\n";

void BM_ExportTwentyPagesToPdf(benchmark::State& state) {
  char dir[] = "/tmp/zvbench-XXXXXX";
  if (!::mkdtemp(dir)) {
    state.SkipWithError("no temp dir");
    return;
  }
  const std::string form = std::string(dir) + "/bench.lst";
  const std::string pdf = std::string(dir) + "/bench.pdf";
  zv::sys::writeFileAtomic(form, kForm);
  int pages = 0;
  for (auto _ : state) {
    zv::report::ReportJob job;
    job.setObjectCallback([](zv::report::ObjectNotice& n) {
      if (n.object == "FUSS" && n.beforeDrawing) {
        n.canvas.drawLine({n.rect.x, n.rect.y}, {n.rect.right(), n.rect.y});
        n.canvas.drawText({n.rect.right(), n.rect.bottom()}, "Seite -" + std::to_string(n.page) + "-",
                          zv::report::HAlign::Right, zv::report::VAlign::Bottom);
      }
      return zv::report::NoticeAnswer::Continue;
    });
    job.setVariable("Projekt", "4711");
    job.setExportFormat(zv::report::ExportFormat::Pdf);
    job.setExportParameter("Export.File", pdf);
    job.setExportParameter("Export.Quiet", "1");
    job.begin(form, zv::report::Destination::Export);
    job.printPage();
    for (int i = 0; job.pageCount() <= 20; ++i) {
      job.setField("Header", "Kapitel " + std::to_string(i / 40 + 1));
      job.setField("LineNummer", std::to_string(i / 40 + 1) + "." + std::to_string(i % 40 + 1) + ".0");
      job.setField("Bezeichnung", "Wärmedurchlasswiderstand der Verbindungsstücke " + std::to_string(i));
      job.setField("Einheit", "m²K/W");
      job.setField("Wert1", std::to_string(i * 0.125));
      auto r = job.printRow();
      if (r == zv::report::RowResult::DidNotFit) {
        if (job.pageCount() == 20) break;
        job.printPage();
        job.printRow();
      }
    }
    job.finishTable();
    if (!job.end()) state.SkipWithError(job.lastError().c_str());
    pages = job.pageCount();
  }
  state.counters["pages"] = pages;
  std::remove(pdf.c_str());
  std::remove(form.c_str());
  ::rmdir(dir);
}
BENCHMARK(BM_ExportTwentyPagesToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
