// The conversion of an old address table as Zadedezid runs it: its window
// shown (offscreen), the conversion started by the window's first showing,
// its bars and record counter following the records, until the window
// says it is done. A trade database of 2,000 and of 70,000 old addresses,
// each with a contact person and a customer number; every run converts a
// fresh copy of the old table.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QEventLoop>
#include <filesystem>
#include <map>
#include <string>

#include "dbtools/zadedezid/fenster/zadedezid_fenster.h"
#include "dbtools/zadedezid/zad_layouts.h"
#include "kwxlib/core/messages.h"
#include "platform/xbase/xbase.h"

namespace {

namespace fs = std::filesystem;

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_zadedezid";
  static char* argv[] = {name, nullptr};
  if (!qApp) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(argc, argv);
  }
  return *static_cast<QApplication*>(qApp);
}

// Folders with an old ADRESSE of so many records, made once per size and
// removed at the end.
struct Vorlagen {
  std::map<long, std::string> ordner;
  ~Vorlagen() {
    for (const auto& [n, o] : ordner) fs::remove_all(o);
  }
};

const std::string& Vorlage(long anzahl) {
  static Vorlagen vorlagen;
  auto& ordner = vorlagen.ordner[anzahl];
  if (!ordner.empty()) return ordner;
  char muster[] = "/tmp/zv_bench_zadedezid_XXXXXX";
  if (!::mkdtemp(muster)) std::abort();
  ordner = muster;
  auto t = zv::xbase::Table::create(ordner + "/ADRESSE", zadedezid::AlteFelder(), zadedezid::AlteTags());
  for (long i = 0; i < anzahl; ++i) {
    const std::string n = std::to_string(i);
    t->appendBlank();
    t->fieldOrThrow("MATCH").setText("kunde" + n);
    t->fieldOrThrow("NAME1").setText("Müller Heizungsbau " + n);
    t->fieldOrThrow("NAME2").setText("Öfen & Kamine");
    t->fieldOrThrow("NAME1_SOUN").setText("M460");
    t->fieldOrThrow("STRASSE").setText("Hauptstraße " + std::to_string(i % 300));
    t->fieldOrThrow("PLZ").setText(std::to_string(10000 + i % 89999));
    t->fieldOrThrow("ORT").setText("Freiburg im Breisgau");
    t->fieldOrThrow("LAND").setText("D");
    t->fieldOrThrow("TELEFON").setText("0761 " + n);
    t->fieldOrThrow("ANSPRECH").setText("Herr Weiß " + n);
    t->fieldOrThrow("ANREDE").setText("Herr");
    t->fieldOrThrow("EMAIL").setText("info" + n + "@beispiel.invalid");
    if (i % 2 == 0) t->fieldOrThrow("DUMMY").setMemo(std::to_string(100000 + i));
    t->flush();
  }
  t->close();
  return ordner;
}

void Konvertierung(benchmark::State& state) {
  App();
  kwx::HeadlessMessages meldungen;
  kwx::setMessages(&meldungen);
  const long anzahl = state.range(0);
  const std::string& vorlage = Vorlage(anzahl);
  for (auto _ : state) {
    state.PauseTiming();
    char muster[] = "/tmp/zv_bench_zadedezid_lauf_XXXXXX";
    if (!::mkdtemp(muster)) std::abort();
    const std::string root = muster;
    for (const auto& e : fs::directory_iterator(vorlage)) fs::copy_file(e.path(), root / e.path().filename());
    state.ResumeTiming();
    {
      zadedezid::CMainFrame rahmen(zadedezid::Pfade{root});
      QEventLoop schleife;
      QObject::connect(rahmen.View(), &zadedezid::CZadedezidView::Beenden, &schleife, [&schleife] { schleife.quit(); });
      rahmen.show();
      schleife.exec();
      if (rahmen.View()->LetztesErgebnis() != zadedezid::Ergebnis::Konvertiert)
        state.SkipWithError("nicht konvertiert");
    }
    state.PauseTiming();
    fs::remove_all(root);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * anzahl);
  kwx::setMessages(nullptr);
}
BENCHMARK(Konvertierung)->Arg(2000)->Arg(70000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
