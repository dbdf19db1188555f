// The customer tool on trade databases of N customers (the benchmarks'
// argument): opening the overview and changing its order (its list, and
// its window), the tables' start and end as the program's start and end run them, the whole
// program's start to its main window; and over 10,000 customers the search
// by the beginning of the name in the overview, and by sound (the phonetic
// code of a name sought on the SOUND tag, every hit read).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "customers/programm/auswahl/uebersicht.h"
#ifdef ZV_UEBERSICHT_FENSTER
#include <QApplication>
#include <QRadioButton>

#include "customers/programm/auswahl/fenster/auswahl_fenster.h"
#endif
#include "customers/programm/modell/set_adr.h"
#include "customers/tables/recset.h"
#include "kwxlib/core/messages.h"
#include "platform/profile/inidienste.h"
#include "platform/text/codepage.h"
#include "quote/projects/handel_ini.h"

extern char** environ;

namespace {

constexpr int kKunden = 10000;

const char* const kNamen[] = {"Meier", "Mayer", "Schmidt", "Schmitt", "Müller", "Möller", "Weiß", "Wagner",
                              "Becker", "Bäcker", "Hoffmann", "Koch", "Richter", "Klein", "Wolf", "Schröder",
                              "Neumann", "Schwarz", "Zimmermann", "Braun", "Krüger", "Hofmann", "Hartmann",
                              "Lange", "Schmitz", "Krause", "Lehmann", "Köhler", "Huber", "Kaiser"};
const char* const kOrte[] = {"München", "Garching", "Freising", "Erding", "Dachau", "Landshut", "Augsburg"};

// A trade database of `kunden` customers in a home folder of its own, named
// in "VarnHANDEL.ini" for this process and for a program started with that
// home.
struct Handelsdatenbank {
  explicit Handelsdatenbank(int kunden) : anzahl(kunden) {
    char muster[] = "/tmp/zv_bench_kunden_XXXXXX";
    if (mkdtemp(muster) == nullptr) std::abort();
    ordner = muster;
    const std::string root = ordner + "/db", jahr = root + "/2026";
    std::filesystem::create_directories(jahr);
    std::filesystem::create_directories(ordner + "/.config/zorvane");
    ini = ordner + "/.config/zorvane/VarnHANDEL.ini";
    std::ofstream(ini, std::ios::binary) << "[Datenbank]\r\nRoot=" << root << "\r\nPfad=" << jahr
                                         << "\r\nJahr=2026\r\nBezirk=1\r\n";
    Oeffne();
    auto& a = db->Adressen()->Tabelle();
    for (int i = 0; i < kunden; ++i) {
      const std::string name = std::string(kNamen[i % 30]) + " " + std::to_string(i / 30);
      char nr[16];
      std::snprintf(nr, sizeof nr, "%10d", 10000 + i);
      a.appendBlank();
      a.fieldOrThrow("KUNDENNR").setText(nr);
      a.fieldOrThrow("MATCH").setText(name.substr(0, name.find(' ')));
      a.fieldOrThrow("NAME1").setText(name);
      a.fieldOrThrow("NAME1_SOUN").setText(kunde::Lautcode(name));
      a.fieldOrThrow("STRASSE").setText("Lindenstraße " + std::to_string(i % 200));
      a.fieldOrThrow("PLZ").setText(std::to_string(80000 + i % 9000));
      a.fieldOrThrow("ORT").setText(kOrte[i % 7]);
      a.flush();
    }
  }
  ~Handelsdatenbank() {
    Schliesse();
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
  }
  // The tables opened as the program's start opens them.
  void Oeffne() {
    SetHandelIniPfad(ini);
    kwx::setMessages(&meldungen);
    db = std::make_unique<kunde::CRecSet>();
    if (!db->Pruefen()) std::abort();
  }
  void Schliesse() {
    db.reset();
    kwx::setMessages(nullptr);
    SetHandelIniPfad({});
  }
  int anzahl;
  std::string ordner, ini;
  kwx::HeadlessMessages meldungen;
  std::unique_ptr<kunde::CRecSet> db;
};

// One database per size; the one used last stays open.
Handelsdatenbank& H(int kunden = kKunden) {
  // What the databases set is made before them, so it is still there when
  // they go at the program's end.
  static const bool vorher = (SetHandelIniPfad({}), kwx::setMessages(nullptr), true);
  (void)vorher;
  static std::map<int, std::unique_ptr<Handelsdatenbank>> dbs;
  static Handelsdatenbank* offen = nullptr;
  auto& h = dbs[kunden];
  if (!h) {
    if (offen) offen->Schliesse();
    h = std::make_unique<Handelsdatenbank>(kunden);
  } else if (offen != h.get()) {
    if (offen) offen->Schliesse();
    h->Oeffne();
  }
  offen = h.get();
  return *h;
}

// The overview filled in one order: every customer read into the list,
// the search keys taken and the texts of the rows a list window shows made,
// as the overview does when it opens, changes its order or has deleted
// customers.
void Uebersicht(benchmark::State& state, kunde::auswahl::UebersichtOrdnung o) {
  const int kunden = static_cast<int>(state.range(0));
  auto& db = *H(kunden).db;
  const int ordnung = static_cast<int>(o);
  for (auto _ : state) {
    const kunde::auswahl::UebersichtListe liste(db, ordnung);
    if (liste.size() != static_cast<size_t>(kunden)) state.SkipWithError("Liste unvollständig");
    for (size_t i = 0; i < std::min<size_t>(liste.size(), 40); ++i)
      for (int s = 0; s < kunde::auswahl::UebersichtListe::kSpalten; ++s) benchmark::DoNotOptimize(liste.Text(i, s));
    benchmark::DoNotOptimize(liste);
  }
}

// Opened in the order of the first name line.
void KundenuebersichtOeffnen(benchmark::State& state) { Uebersicht(state, kunde::auswahl::UebersichtOrdnung::Name1); }
BENCHMARK(KundenuebersichtOeffnen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Sorted anew by the place.
void KundenuebersichtUmsortieren(benchmark::State& state) { Uebersicht(state, kunde::auswahl::UebersichtOrdnung::Ort); }
BENCHMARK(KundenuebersichtUmsortieren)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

#ifdef ZV_UEBERSICHT_FENSTER
// The overview window itself (offscreen): built and shown with every
// customer, as "Kunden&übersicht" opens it, and sorted anew by the place
// with its radio button. Its order is kept in a profile of the scratch
// folder.
QApplication& Anwendung() {
  static int argc = 1;
  static char name[] = "bench_customers";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

void UebersichtFenster(benchmark::State& state, bool umsortieren) {
  auto& h = H(static_cast<int>(state.range(0)));
  Anwendung();
  kunde::auswahl::SetzeProfilDatei(h.ordner + "/VarnKunde.ini");
  kunde::auswahl::SchreibeSortierung(static_cast<int>(kunde::auswahl::UebersichtOrdnung::Name1));
  for (auto _ : state) {
    std::optional<kunde::auswahl::CDlgKundenuebersicht> d;
    if (umsortieren) state.PauseTiming();
    d.emplace(*h.db);
    d->show();
    QApplication::processEvents();
    if (umsortieren) {
      state.ResumeTiming();
      for (auto* r : d->findChildren<QRadioButton*>())
        if (r->text() == "Ort") r->click();
      QApplication::processEvents();
    }
    // Closed and the order put back outside the time.
    state.PauseTiming();
    d.reset();
    kunde::auswahl::SchreibeSortierung(static_cast<int>(kunde::auswahl::UebersichtOrdnung::Name1));
    state.ResumeTiming();
  }
  kunde::auswahl::SetzeProfilDatei({});
}

void KundenuebersichtFensterOeffnen(benchmark::State& state) { UebersichtFenster(state, false); }
BENCHMARK(KundenuebersichtFensterOeffnen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
void KundenuebersichtFensterUmsortieren(benchmark::State& state) { UebersichtFenster(state, true); }
BENCHMARK(KundenuebersichtFensterUmsortieren)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
#endif

// The customer tables opened, checked and closed as the program's start
// and end do it, with the tables as the last run left them.
void KundenTabellenStart(benchmark::State& state) {
  auto& h = H(static_cast<int>(state.range(0)));
  h.Schliesse();
  for (auto _ : state) {
    h.Oeffne();
    benchmark::DoNotOptimize(h.db->Adressen());
    h.Schliesse();
  }
  h.Oeffne();
}
BENCHMARK(KundenTabellenStart)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

#ifdef ZV_VARNKUNDE
// The whole program from its start to its main window shown (offscreen),
// with the database of N customers: the library ZV_FENSTER_GEZEIGT, loaded
// into it, ends it once the window is up.
int StarteVarnKunde(const std::string& heim) {
  std::vector<std::string> umgebung;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    bool weg = false;
    for (const char* w : {"HOME=", "QT_QPA_PLATFORM=", "LD_PRELOAD=", "ZV_BENCH_FENSTER=", "XDG_"})
      weg = weg || v.rfind(w, 0) == 0;
    if (!weg) umgebung.push_back(v);
  }
  for (std::string v : {"HOME=" + heim, std::string("QT_QPA_PLATFORM=offscreen"), std::string("LANG=de_DE.UTF-8"),
                        std::string("LD_PRELOAD=") + ZV_FENSTER_GEZEIGT, std::string("ZV_BENCH_FENSTER=QMainWindow")})
    umgebung.push_back(v);
  std::vector<char*> env;
  for (auto& v : umgebung) env.push_back(v.data());
  env.push_back(nullptr);
  std::string programm = ZV_VARNKUNDE;
  char* argv[] = {programm.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, programm.c_str(), nullptr, nullptr, argv, env.data()) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void VarnKundeStart(benchmark::State& state) {
  auto& h = H(static_cast<int>(state.range(0)));
  h.Schliesse();  // as on a desktop where no other program has the tables
  StarteVarnKunde(h.ordner);  // the first start of the home, not counted
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const int status = StarteVarnKunde(h.ordner);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    if (status != 0) {
      state.SkipWithError("das Hauptfenster erschien nicht");
      break;
    }
  }
  h.Oeffne();
}
BENCHMARK(VarnKundeStart)->Arg(1000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif


// "Schröder 17" typed letter by letter into the open overview's search
// field, each prefix sought once, as every keystroke runs it; `name` gives
// the name of a row.
template <typename Suche, typename Name>
void TippeName(benchmark::State& state, const Suche& suche, Name name) {
  const std::string gesucht = "Schröder 17";
  for (auto _ : state) {
    int treffer = 0;
    for (size_t n = 1; n <= gesucht.size(); ++n) treffer = suche.Suchen(gesucht.substr(0, n));
    if (treffer <= 0 || name(treffer).rfind(gesucht, 0) != 0) state.SkipWithError("nicht gefunden");
    benchmark::DoNotOptimize(treffer);
  }
}

// The search for the beginning of a name in the open overview.
void KundensucheNachName(benchmark::State& state) {
  const kunde::auswahl::UebersichtListe liste(*H().db, static_cast<int>(kunde::auswahl::UebersichtOrdnung::Name1));
  TippeName(state, liste, [&](int i) { return liste.Text(static_cast<size_t>(i), 2); });
}
BENCHMARK(KundensucheNachName)->Unit(benchmark::kMicrosecond);

// The same search where the keys do not ascend in list order (a name
// written in lower case sorts after the capitals in the name tag), so the
// search walks the rows.
void KundensucheNachNameUngeordnet(benchmark::State& state) {
  const kunde::auswahl::UebersichtListe liste(*H().db, static_cast<int>(kunde::auswahl::UebersichtOrdnung::Name1));
  std::vector<std::string> namen;  // as stored
  for (size_t i = 0; i < liste.size(); ++i) namen.push_back(zv::text::utf8ToCp1252(liste.Text(i, 2)));
  namen.push_back("de Vries");
  const kunde::auswahl::UebersichtSuche suche(std::vector<std::string_view>(namen.begin(), namen.end()), true);
  TippeName(state, suche, [&](int i) { return zv::text::cp1252ToUtf8(namen[static_cast<size_t>(i)]); });
}
BENCHMARK(KundensucheNachNameUngeordnet)->Unit(benchmark::kMicrosecond);

// Every customer whose name sounds like the one typed ("Maier" finds the
// Meiers and the Mayers), read from its record.
void KundensucheNachKlang(benchmark::State& state) {
  auto& t = H().db->Adressen()->Tabelle();
  const std::string code = kunde::Lautcode("Maier");
  int treffer = 0;
  for (auto _ : state) {
    treffer = 0;
    t.selectTag("SOUND");
    for (auto r = t.seek(code); r == zv::xbase::SeekResult::Found; r = t.seekNext(code)) {
      if (t.deleted()) continue;
      benchmark::DoNotOptimize(t.fieldOrThrow("NAME1").text());
      ++treffer;
    }
    if (treffer == 0) state.SkipWithError("nicht gefunden");
  }
  state.counters["treffer"] = treffer;
}
BENCHMARK(KundensucheNachKlang)->Unit(benchmark::kMillisecond);

}  // namespace
