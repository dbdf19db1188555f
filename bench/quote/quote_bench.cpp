// The quotation side: a calculated plant's tag text (the example plants'
// KWQ files) through the system-rules plug-in into a priced quotation over
// the sample catalogue, and a quotation of 10 sections with 30 lines each
// stored as a project in a scratch trade database that holds 20 other
// projects of that size, and loaded back. Every save replaces the project;
// the replaced rows are packed away between the saves (outside the time),
// so that each save meets the same tables.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "platform/profile/inifile.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/import/anlagenimport.h"
#include "quote/document/katalog_records.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/projects/handel_ini.h"
#include "quote/projects/prj_ablage.h"
#include "quote/projects/prj_datenbank.h"
#include "quote/projects/prj_tabellen.h"
#include "quote/projects/prj_texte.h"

namespace {

// The catalogue and the plug-in, loaded once as QEB does at its start.
struct Angebotsumfeld {
  Angebotsumfeld() : wrapper(&katalog), app(doc) {
    kwx::setMessages(&meldungen);
    RegistriereQebTexte();
    QebUmgebung().Profil.setString("Abschnitte", "Anzahl", "0");
    katalog.SetOrdner(ZV_KATALOG);
    if (katalog.Open() != 0) std::abort();
    QebUmgebung().Katalog = &katalog;
    std::string meldung;
    if (!plugin.Lade("", &wrapper, &app, meldung)) std::abort();
  }
  kwx::HeadlessMessages meldungen;
  CDaBa katalog;
  CDLLDatabase wrapper;
  CQEBDoc doc;
  CQEBApp app;
  CTarvelinPlugin plugin;
};

Angebotsumfeld& A() {
  static Angebotsumfeld a;
  return a;
}

// The import command on the plant's KWQ file: a new quotation with the
// plant's sections and priced lines, and its totals.
void AnlageZuAngebot(benchmark::State& state, const char* datei) {
  Angebotsumfeld& a = A();
  const std::string pfad = std::string(ZV_PLUGIN_FIXTURES) + "/" + datei;
  std::size_t zeilen = 0;
  for (auto _ : state) {
    a.doc.SetModifiedFlag(false);
    if (ImportiereKwqDatei(a.doc, a.app, a.plugin, pfad) != ImportErgebnis::Uebernommen) {
      state.SkipWithError("kein Angebot");
      break;
    }
    a.doc.BerechneGesamt();
    if (a.doc.Endbetrag.Wert <= 0) state.SkipWithError("ohne Preis");
  }
  for (const auto& s : a.doc.Abschnitte) zeilen += s->ArtikelListe.size();
  state.counters["abschnitte"] = static_cast<double>(a.doc.Abschnitte.size());
  state.counters["zeilen"] = static_cast<double>(zeilen);
}
BENCHMARK_CAPTURE(AnlageZuAngebot, einfamilienhaus, "einfamilienhaus.kwq")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AnlageZuAngebot, mehrfamilienhaus, "mehrfamilienhaus.kwq")->Unit(benchmark::kMillisecond);

// A scratch trade database ("VarnHANDEL.ini", root and year folder) with
// its project tables open.
struct Projektumfeld {
  Projektumfeld() {
    char muster[] = "/tmp/zv_bench_projekt_XXXXXX";
    if (mkdtemp(muster) == nullptr) std::abort();
    ordner = muster;
    const std::string root = ordner + "/handel", jahr = HeuteAlsText().substr(0, 4);
    std::filesystem::create_directories(root);
    const std::string ini = ordner + "/VarnHANDEL.ini";
    zv::profile::writeProfileString(ini, "Datenbank", "Root", root);
    zv::profile::writeProfileString(ini, "Datenbank", "Pfad", root + "/" + jahr);
    zv::profile::writeProfileString(ini, "Datenbank", "Jahr", jahr);
    SetHandelIniPfad(ini);
    RegistriereQebTexte();
    RegistrierePrjTexte();
    kwx::setMessages(&meldungen);
    g_PrjDatenbank.Oeffnen();
    if (g_PrjDatenbank.m_bFehler) std::abort();
  }
  // The other projects of the database, stored once.
  void Nachbarn();
  ~Projektumfeld() {
    g_PrjDatenbank.SchliesseAlle();
    kwx::setMessages(nullptr);
    SetHandelIniPfad({});
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
  }
  std::string ordner;
  kwx::HeadlessMessages meldungen;
};

Projektumfeld& P() {
  static Projektumfeld p;
  return p;
}

// 10 chimney sections of 30 priced lines each, with addresses and texts.
void FuelleAngebot(CQEBDoc& d, const std::string& nummer = "BENCH-300") {
  d.OnNewDocument();
  d.AbschnitteLoeschen();
  using W = CQebProjekt;
  d.Projekt.Text(W::NUMMER) = nummer;
  d.Projekt.Text(W::KUNDENNR) = "4711";
  d.Projekt.Text(W::ENAME1) = "Bauherr Müller";
  d.Projekt.Text(W::ESTRASSE) = "Lindenstraße 4";
  d.Projekt.Text(W::EPLZ) = "80331";
  d.Projekt.Text(W::EORT) = "München";
  d.Bauvorhaben1.Text = "Wohnanlage am Anger";
  d.Bemerkung.Text = "Zufahrt über den Hof.";
  for (int s = 0; s < 10; ++s) {
    CQebAbschnitt* a = d.NeuerAbschnitt();
    a->Bezeich.Text = "Schornstein Haus " + std::to_string(s + 1);
    a->System.Text = "Edelstahl doppelwandig";
    a->SysNr.Wert = 51744;
    a->Durchm.Wert = 130 + 10 * (s % 3);
    a->AusschrText = "Lieferung und Montage eines Schornsteins.";
    for (int z = 0; z < 30; ++z) {
      CQebArtikel* l = a->NeueZeile();
      l->ArtNr.Text = "44-" + std::to_string(100 + z) + "-" + std::to_string(a->Durchm.Wert);
      l->Bezeich1.Text = "Längenelement " + std::to_string(z + 1);
      l->Bezeich2.Text = "Ø " + std::to_string(a->Durchm.Wert) + " mm";
      l->PreisEuro = l->EuroOrg = l->Preis.Wert = 10.0 + z;
      l->Anzahl.Wert = 1 + z % 4;
      char sort[8];
      std::snprintf(sort, sizeof sort, "%06d", 10 * (z + 1));
      l->Sort.Text = sort;
      l->SysNr.Wert = a->SysNr.Wert;
      l->System.Text = a->System.Text;
      l->Durchm.Wert = a->Durchm.Wert;
    }
  }
  d.Projektjahr = d.AktuellesJahr = Geschaeftsjahr();
  // The quotation is that project of the year: a save replaces it.
  d.GespeichertAls = nummer;
  d.GespeichertIn = GeschaeftsjahrOrdner();
  d.SetModifiedFlag(true);
}

void Projektumfeld::Nachbarn() {
  static bool gespeichert = false;
  if (gespeichert) return;
  gespeichert = true;
  CQEBDoc doc;
  VerbindeProjektAblage(doc);
  LeseHandelsEinstellungen(doc);
  for (int n = 1; n <= 20; ++n) {
    FuelleAngebot(doc, "NACHBAR-" + std::to_string(n));
    if (!SaveProjekt(doc)) std::abort();
  }
}

void ProjektSpeichern(benchmark::State& state) {
  P().Nachbarn();
  CQEBDoc doc;
  VerbindeProjektAblage(doc);
  LeseHandelsEinstellungen(doc);
  FuelleAngebot(doc);
  for (auto _ : state) {
    doc.SetModifiedFlag(true);
    if (!SaveProjekt(doc)) {
      state.SkipWithError("nicht gespeichert");
      break;
    }
    state.PauseTiming();
    OnProjektTabellenPacken(doc);
    state.ResumeTiming();
  }
}
BENCHMARK(ProjektSpeichern)->Unit(benchmark::kMillisecond);

void ProjektLaden(benchmark::State& state) {
  P().Nachbarn();
  {
    CQEBDoc doc;
    VerbindeProjektAblage(doc);
    LeseHandelsEinstellungen(doc);
    FuelleAngebot(doc);
    if (!SaveProjekt(doc)) std::abort();
  }
  CQEBDoc doc;
  VerbindeProjektAblage(doc);
  LeseHandelsEinstellungen(doc);
  std::size_t zeilen = 0;
  for (auto _ : state) {
    doc.OnNewDocument();
    if (!LoadProjekt(doc, "BENCH-300")) {
      state.SkipWithError("nicht geladen");
      break;
    }
  }
  for (const auto& s : doc.Abschnitte) zeilen += s->ArtikelListe.size();
  state.counters["zeilen"] = static_cast<double>(zeilen);
}
BENCHMARK(ProjektLaden)->Unit(benchmark::kMillisecond);

}  // namespace
