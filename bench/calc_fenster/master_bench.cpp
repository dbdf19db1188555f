// The input master dialog of the calculation program opened on the example
// plant (data/examples/einfamilienhaus.in as the batch builds it, stored as
// a plant file): the program's own application and main frame over a
// private copy of the default database, the plant opened in a window of its
// own outside the timing, then "&Wärmeerzeuger..." (32771) through the
// menu until the master is shown. Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "calc/dialogs/basis/master.h"
#include "bench/calc_run/anlagen.h"
#include "calc/document/zorvanedoc.h"
#include "calc/shell/fenster/app.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/rahmen.h"
#include "calc/shell/planungsdaten.h"
#include "calc/shell/start.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/system/files.h"

namespace {

namespace fs = std::filesystem;

struct Programm {
  Programm() {
    static int argc = 1;
    static char name[] = "bench_calc_fenster";
    static char* argv[] = {name, nullptr};
    qt = std::make_unique<QApplication>(argc, argv);
    char muster[] = "/tmp/zv_bench_master_XXXXXX";
    if (mkdtemp(muster) == nullptr) std::abort();
    ordner = muster;
    SetzeProgrammProfil(ordner + "/Tarvelin13384.ini");
    // A user who has started the program before and accepted the terms of
    // the heat-generator database.
    ProfilSchreibeString("Global", "1stemal", "0");
    ProfilSchreibeString("WRZ", "Haftung", "1");
    ProfilSchreibeString("Datenbank", "Anzeige_W", "1");
    kwx::setMessages(&meldungen);
    for (const auto& e : fs::directory_iterator(ZV_BINARY_ROOT "/data/db"))
      fs::copy_file(e.path(), ordner + "/" + e.path().filename().string());
    zv::shell::Umgebung u;
    u.ProgrammOrdner = ordner;
    u.DatenbankOrdner = ordner;
    app = std::make_unique<zv::fenster::CZorvaneApp>(zv::shell::StartParameter{}, u);
    if (!app->InitInstance(false)) std::abort();
    app->HauptRahmen()->resize(1280, 800);
    QApplication::processEvents();
    // The example plant as a file.
    anlage = ordner + "/einfamilienhaus.zq1";
    CZorvaneDoc doc;
    doc.SetzeAktuell();
    zv::shell::CPlanungsDaten daten;
    daten.Lese(*zv::sys::readFile(ZV_EXAMPLES "/einfamilienhaus.in"));
    if (!zv::shell::BaueStapelAnlage(doc, daten).empty()) std::abort();
    std::string fehler;
    if (!doc.OnSaveDocument(anlage, &fehler)) std::abort();
    // The five oil boilers on one chimney of the calculation benchmarks
    // (every state has a solution).
    mehrfach = ordner + "/fuenf_kessel.zq3";
    CZorvaneDoc mf;
    zv_bench::BaueMehrfach(mf, 5, true);
    if (!mf.OnSaveDocument(mehrfach, &fehler)) std::abort();
  }
  std::unique_ptr<QApplication> qt;
  std::string ordner, anlage, mehrfach;
  kwx::HeadlessMessages meldungen;
  std::unique_ptr<zv::fenster::CZorvaneApp> app;
};

// A window closed outside the program's event loop is deleted only here
// (the loop of `exec` would do it as it goes on).
void Aufraeumen() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Kept for the whole process, windows and application alike: tearing the
// program down among the other process-wide objects at exit is no part of
// what is measured. Only its folder goes.
std::string g_Ordner;

Programm& P() {
  static Programm* p = [] {
    auto* n = new Programm;
    g_Ordner = n->ordner;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(g_Ordner, ec);
    });
    return n;
  }();
  return *p;
}

zv::dlg::CZvnMasterDLG* MasterVon(Programm& p, zv::fenster::CPlanDokument* d) {
  zv::fenster::CSplitterFrame* r = zv::fenster::RahmenVon(p.app->HauptRahmen()->FensterVon(d));
  return r ? r->Anlage()->m_Master : nullptr;
}

void MasterAufBeispielanlage(benchmark::State& state) {
  Programm& p = P();
  QAction* befehl = p.app->HauptRahmen()->Aktion(32771);
  if (!befehl) {
    state.SkipWithError("kein Befehl 32771");
    return;
  }
  for (auto _ : state) {
    zv::fenster::CPlanDokument* d = p.app->OeffneDokument(p.anlage);
    if (!d) {
      state.SkipWithError("die Anlage öffnet nicht");
      break;
    }
    QApplication::processEvents();
    p.app->AktualisiereBefehle();
    const auto t0 = std::chrono::steady_clock::now();
    befehl->trigger();
    QApplication::processEvents();
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    zv::dlg::CZvnMasterDLG* m = MasterVon(p, d);
    if (!m || !m->isVisible()) {
      state.SkipWithError("der Eingabedialog erschien nicht");
      break;
    }
    if (!p.app->SchliesseDokument(d)) {
      state.SkipWithError("die Anlage schließt nicht");
      break;
    }
    Aufraeumen();
  }
}
BENCHMARK(MasterAufBeispielanlage)->UseManualTime()->Unit(benchmark::kMillisecond);

// A dialog the run raises when it is done (the shut-off devices a failed
// pressure condition of the five boilers asks for) hands the program over
// to the user: the command's time ends when it appears, and it is closed
// as the user would close it. The progress window does not count.
class Abschluss : public QObject {
 public:
  Abschluss() { qApp->installEventFilter(this); }
  ~Abschluss() override { qApp->removeEventFilter(this); }
  std::optional<std::chrono::steady_clock::time_point> gezeigt;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
    auto* dlg = qobject_cast<QDialog*>(o);
    if (!dlg || dlg->objectName() == QLatin1String("CDlgBStatusMF")) return false;
    if (!gezeigt) gezeigt = std::chrono::steady_clock::now();
    QTimer::singleShot(0, dlg, &QDialog::reject);
    return false;
  }
};

// The calculation command (40005) through the menu on the five-boiler
// plant: the first one of a plant just opened in its window, and later ones
// of the same window after an input change (the first connecting pipe 5 cm
// longer or shorter again: other figures in the proof, results no longer
// valid).
void BerechnungImFenster(benchmark::State& state, bool erste) {
  Programm& p = P();
  QAction* befehl = p.app->HauptRahmen()->Aktion(40005);
  zv::fenster::CPlanDokument* d = nullptr;
  auto oeffne = [&] {
    d = p.app->OeffneDokument(p.mehrfach);
    // The window drawn whole, as the user sees it before the command.
    QApplication::processEvents();
    QApplication::processEvents();
    return d != nullptr;
  };
  if (!befehl || (!erste && !oeffne())) {
    state.SkipWithError("kein Befehl 40005 oder die Anlage öffnet nicht");
    return;
  }
  if (!erste) {
    p.app->AktualisiereBefehle();
    Abschluss abschluss;
    befehl->trigger();
    QApplication::processEvents();
  }
  int gueltig = 0;
  double befehl_ms = 0;
  for (auto _ : state) {
    if (erste && !oeffne()) {
      state.SkipWithError("die Anlage öffnet nicht");
      break;
    }
    if (!erste) {
      zv_bench::Rohr(*d->Doc().VerbListe.front(), state.iterations() % 2 ? 1.05 : 1.0, 0.13, 0.001, 0.05, 0.001, 5);
      d->Doc().ErgebnisGueltig = 0;
    }
    p.app->AktualisiereBefehle();
    Abschluss abschluss;
    const auto t0 = std::chrono::steady_clock::now();
    befehl->trigger();
    const auto zurueck = std::chrono::steady_clock::now();
    QApplication::processEvents();
    const auto t1 = abschluss.gezeigt.value_or(std::chrono::steady_clock::now());
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    befehl_ms += std::chrono::duration<double, std::milli>(zurueck - t0).count();
    // What the closed dialog left (its command's refresh and the drawing
    // of the windows) runs before the next command, not inside it.
    QApplication::processEvents();
    gueltig = d->Doc().ErgebnisGueltig;
    if (erste) {
      d->Doc().SetModifiedFlag(false);
      p.app->SchliesseDokument(d);
      Aufraeumen();
    }
  }
  if (!erste && d) {
    d->Doc().SetModifiedFlag(false);
    p.app->SchliesseDokument(d);
    Aufraeumen();
  }
  state.counters["gueltig"] = gueltig;
  state.counters["befehl_ms"] = benchmark::Counter(befehl_ms, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BerechnungImFenster, erste, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BerechnungImFenster, spaetere, false)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
