// Speed of the tag-text reader on a plant text of about 1 MB and of the
// display and print texts of values.
#include <benchmark/benchmark.h>

#include <string>

#include "kwxlib/core/einheit.h"
#include "kwxlib/core/werte.h"
#include "kwxlib/core/xmlelement.h"
#include "platform/text/cformat.h"

namespace {

// A plant text as the calculation program writes it: sections with their
// dimensions and fittings, repeated until the text holds about 1 MB.
std::string anlagenText(std::size_t groesse) {
  std::string t = "<ABGASANLAGE FORMAT=2 ERZEUGER=\"Zorvane 6.27\">\n";
  for (int pos = 1; t.size() < groesse; ++pos) {
    t += zv::text::format(
        "\t<ABSCHNITT POS=%d BELEGUNG=1 WA=%f HOEHE=%f LAENGE=%f QFORM=0 NAME=\"Schornstein %d\" "
        "MATERIAL=\"Edelstahl 1.4404\" BAUART=\"doppelwandig, 25 mm\">\n",
        pos, 0.25 + pos * 1e-4, 8.5, 9.25, pos);
    t += "\t\t<Masse DURCHM=200 WANDDICKE=25 AUSSEN=250>\n";
    t += "\t\t<WIDERSTAND ANZAHL=2 TYP=\"BOGEN\" BEZEICHNUNG=\"Bogen 90 Grad\" WINKEL=90 DURCHM=200>\n";
    t += "\t\t<WIDERSTAND ANZAHL=1 TYP=\"ABZWEIGE\" BEZEICHNUNG=\"T-Stueck 87 Grad\" WINKEL=87 DURCHM=200>\n";
    t += "\t</ABSCHNITT>\n";
  }
  return t + "</ABGASANLAGE>\n";
}

void BM_TagReader(benchmark::State& state) {
  const std::string text = anlagenText(1 << 20);
  std::size_t tags = 0;
  for (auto _ : state) {
    CXmlElement e;
    int pos = 0;
    double summe = 0;
    while (e.LeseTag(text, pos)) {
      ++tags;
      summe += e.LeseAttributDouble("WA", 0.0) + e.LeseAttributInt("DURCHM", 0);
    }
    benchmark::DoNotOptimize(summe);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["tags"] = benchmark::Counter(static_cast<double>(tags), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TagReader)->Unit(benchmark::kMillisecond);

CWDouble wert(std::uint16_t rechen, std::uint16_t anzeige) {
  CWDouble w;
  w.SetBeschreibung(1000, 0, 0, 0, KWX_TYP_DEZIMAL, anzeige, rechen, 0, 0, 0, 0, 0);
  w.Wert = 12.3456;
  return w;
}

void BM_WertTextSameUnit(benchmark::State& state) {
  CWDouble w = wert(EINHEIT_PA, EINHEIT_PA);
  std::string t;
  for (auto _ : state) {
    w.GetWertText(t);
    benchmark::DoNotOptimize(t.data());
  }
}
BENCHMARK(BM_WertTextSameUnit);

// With a display unit the value goes through the postfix formula.
void BM_WertTextConverted(benchmark::State& state) {
  CWDouble w = wert(EINHEIT_PA, EINHEIT_MBAR);
  std::string t;
  for (auto _ : state) {
    w.GetWertText(t);
    benchmark::DoNotOptimize(t.data());
  }
}
BENCHMARK(BM_WertTextConverted);

void BM_DruckText(benchmark::State& state) {
  CWDouble w = wert(EINHEIT_GRAD_C, EINHEIT_GRAD_C);
  std::string t;
  for (auto _ : state) {
    w.GetDruckText(t);
    benchmark::DoNotOptimize(t.data());
  }
}
BENCHMARK(BM_DruckText);

void BM_WertEingabe(benchmark::State& state) {
  CWDouble w = wert(EINHEIT_PA, EINHEIT_MBAR);
  for (auto _ : state) {
    w.SetWertText("1.25");
    benchmark::DoNotOptimize(w.Wert);
  }
}
BENCHMARK(BM_WertEingabe);

}  // namespace
