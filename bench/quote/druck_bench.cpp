// Printing a long quotation to PDF: `AngebotAlsPdf/N` is a quotation of N
// priced lines (sections of 30 lines, each line with two text lines and a
// discount) exported quietly as PDF through the whole print run of QEB
// with its shipped form "qeb.LST", as the print command does it.
//
// Counters: "Seiten", the pages of the PDF; "SpitzeMB", the peak resident
// size of a child process that builds the quotation and prints it once
// (the whole program's memory at its peak, document included), and
// "OhneDruckMB", that of a child that builds the quotation only.
//
//   build/bench/quote/bench_quote_druck --benchmark_filter=AngebotAlsPdf/30000
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "kwxlib/core/messages.h"
#include "platform/report/report_job.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/druck/druckzusatz.h"
#include "quote/druck/qebprint.h"

namespace {

struct Druckumfeld {
  Druckumfeld() {
    char muster[] = "/tmp/zv_bench_druck_XXXXXX";
    if (mkdtemp(muster) == nullptr) std::abort();
    ordner = muster;
    kwx::setMessages(&meldungen);
    RegistriereQebTexte();
    CQebUmgebung& u = QebUmgebung();
    u.Profil.setString("Abschnitte", "Anzahl", "0");
    u.Profil.setString("LuL", "Formular1", std::string(ZV_FORMS) + "/qeb.LST");
    u.Anwender = {"Schornsteinbau Ölmann GmbH", "Niederlassung Süd", "Hauptstraße 1", "80331 München",
                  "089 123", "089 124", "info@example.org", "", ""};
    qdruck::SetzeDruckZusatz({});
    katalog.SetOrdner(ZV_KATALOG);
    if (katalog.Open() != 0) std::abort();
    u.Katalog = &katalog;
  }
  ~Druckumfeld() {
    QebUmgebung().Katalog = nullptr;
    kwx::setMessages(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
  }
  std::string ordner;
  kwx::HeadlessMessages meldungen;
  CDaBa katalog;
};

Druckumfeld& U() {
  static Druckumfeld u;
  return u;
}

// A quotation of `zeilen` lines in sections of 30.
std::unique_ptr<CQEBDoc> Angebot(int zeilen) {
  auto d = std::make_unique<CQEBDoc>();
  d->OnNewDocument();
  d->AbschnitteLoeschen();
  d->DruckAuswahlAktuell = -1;
  using W = CQebProjekt;
  d->Projekt.Text(W::NUMMER) = "BENCH-" + std::to_string(zeilen);
  d->Projekt.Text(W::BEARBEITER) = "Frau Groß";
  d->Projekt.Text(W::DATUM) = "17.12.2026";
  d->Projekt.Text(W::ENAME1) = "Bauherr Müller";
  d->Projekt.Text(W::ESTRASSE) = "Lindenstraße 4";
  d->Projekt.Text(W::EPLZ) = "80331";
  d->Projekt.Text(W::EORT) = "München";
  d->Bauvorhaben1.Text = "Wohnanlage am Anger";
  d->Ueberschrift.Text = "Angebot";
  d->Bemerkung.Text = "Wir bieten Ihnen an:";
  d->Fusstext.Text = "Gültig vier Wochen.";
  d->Waehrung.Text = "Euro";
  for (int s = 0; s * 30 < zeilen; ++s) {
    CQebAbschnitt* a = d->NeuerAbschnitt();
    a->AbschnNr.Wert = s + 1;
    a->Bezeich.Text = "Schornstein Haus " + std::to_string(s + 1);
    a->System.Text = "Edelstahl doppelwandig";
    a->SysNr.Wert = 51744;
    a->Durchm.Wert = 130 + 10 * (s % 3);
    for (int z = 0; z < 30 && s * 30 + z < zeilen; ++z) {
      CQebArtikel* l = a->NeueZeile();
      l->ArtNr.Text = "44-" + std::to_string(100 + z) + "-" + std::to_string(a->Durchm.Wert);
      l->Match.Text = "EL" + std::to_string(100 + z);
      l->Bezeich1.Text = "Längenelement " + std::to_string(z + 1);
      l->Bezeich2.Text = "Ø " + std::to_string(a->Durchm.Wert) + " mm";
      l->PreisEuro = l->EuroOrg = l->Preis.Wert = l->Listenpreis.Wert = 10.0 + z;
      l->Anzahl.Wert = 1 + z % 4;
      l->Rabatt.Wert = z % 5 == 0 ? 10.0 : 0.0;
      char sort[8];
      std::snprintf(sort, sizeof sort, "%06d", 10 * (z + 1));
      l->Sort.Text = sort;
      l->SysNr.Wert = a->SysNr.Wert;
      l->System.Text = a->System.Text;
      l->Durchm.Wert = a->Durchm.Wert;
    }
  }
  d->BerechneGesamt();
  return d;
}

int Drucke(CQEBDoc& doc, const std::string& ordner) {
  qdruck::CQEBPrint druck;
  druck.Drucken(qdruck::ART_EXPORT, doc, "PDF", "angebot.pdf", ordner);
  return druck.Gedruckt() ? druck.LetzterJob()->pageCount() : -1;
}

// The peak resident size in MiB of a child that builds the quotation and,
// with `drucken`, prints it.
double SpitzeMB(int zeilen, bool drucken, const std::string& ordner) {
  ::malloc_trim(0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    auto doc = Angebot(zeilen);
    ::_exit(drucken && Drucke(*doc, ordner) <= 0 ? 1 : 0);
  }
  int status = 0;
  rusage ru{};
  ::wait4(pid, &status, 0, &ru);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(ru.ru_maxrss) / 1024.0;
}

void AngebotAlsPdf(benchmark::State& state) {
  Druckumfeld& u = U();
  const int zeilen = static_cast<int>(state.range(0));
  // Measured first, while this process holds no quotation of its own.
  state.counters["SpitzeMB"] = SpitzeMB(zeilen, true, u.ordner);
  state.counters["OhneDruckMB"] = SpitzeMB(zeilen, false, u.ordner);
  auto doc = Angebot(zeilen);
  int seiten = 0;
  for (auto _ : state) {
    seiten = Drucke(*doc, u.ordner);
    if (seiten <= 0) {
      state.SkipWithError("nicht gedruckt");
      break;
    }
  }
  state.counters["Seiten"] = seiten;
}
BENCHMARK(AngebotAlsPdf)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
