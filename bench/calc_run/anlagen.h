// Plants of the calculation benchmarks, built in code: the appliance, pipe
// and input-status settings, and n oil boilers on one chimney.
#pragma once

#include <cstdlib>

#include "calc/document/run/beispielanlage.h"
#include "calc/document/zorvanedoc.h"
#include "calc/tables/brennstoffe.h"

namespace zv_bench {

inline void Waerme(CWaerme& w, const char* typ, int brstnr, double qn) {
  w.m_Hersteller.Text = "Orvalen Heiztechnik AG";
  w.m_Typ.Text = typ;
  w.m_Baujahr.Text = "";
  w.m_Brennstoff.Wert = BrennstoffIndex(static_cast<std::uint32_t>(brstnr));
  w.m_QnVL.Wert = qn;
  w.SucheInDatenbank();
}

inline void Rohr(CRohr& r, double hoehe, double dh, double wand, double wdw, double rauh, int bauweise) {
  r.QForm.Wert = 0;
  r.Dh.Wert = dh;
  r.Laenge.Wert = r.WirksameHoehe.Wert = hoehe;
  r.Wanddicke.Wert = wand;
  r.Waermewiderstand.Wert = wdw;
  r.Rauhigkeit.Wert = rauh;
  r.Bauweise.Wert = bauweise;
  r.BerechneGeometrie();
  r.EingabeStatus = 1;
}

inline void Vollstaendig(CZorvaneDoc& doc) {
  doc.Aufbau.m_Status = 1;
  doc.Aufbau.m_Grunddaten.m_Status = 1;
  doc.AufRaum.EingabeStatus = 1;
  doc.SKopf.EingabeStatus = 1;
}

// n oil boilers of 25 kW on one chimney, all in one room: one per
// occupancy (storey) up to five, beyond that two on each storey (ten: two
// on each of five; twenty: two on each of ten). More than five occupancies
// need the profile's "Global"/"Belegung" (the bench environment sets 10).
// Up to five boilers the chimney is 250 mm inside; ten and twenty need
// 400 mm (at 300 mm twenty boilers at full load find no common operating
// point, and the run says so).
inline void BaueMehrfach(CZorvaneDoc& doc, int n, bool kennlinien) {
  doc.SetzeAktuell();
  CAufBauE neu = doc.Aufbau;
  const int je = n > 5 ? 2 : 1;
  neu.m_AbsSchorn.Wert = 0;
  neu.m_AnzBelegungen.Wert = static_cast<short>(n / je);
  for (int i = 0; i < n / je; ++i) neu.m_FstJeBelegung.at(static_cast<std::size_t>(i)).Wert = static_cast<short>(je);
  doc.Mehrfachbelegung = 1;
  doc.UebernimmAufbauMF(neu, 1);
  Vollstaendig(doc);
  doc.GemeinsamerRaum = 1;
  if (static_cast<int>(doc.WaermeListe.size()) != n) std::abort();
  for (auto& w : doc.WaermeListe) {
    Waerme(*w, "Oleon 25 NT (Öl-Niedertemperaturkessel)", 10, 25.0);
    // The curves the boiler's dialog gives an oil boiler in multiple
    // occupancy; without them its flue gas would leave at 0 °C.
    if (kennlinien) zv::run::SetzeOelkesselKennlinien(*w);
  }
  for (auto& v : doc.VerbListe) Rohr(*v, 1.0, 0.13, 0.001, 0.05, 0.001, 5);
  const double dh = n > 5 ? 0.4 : 0.25;
  for (auto& s : doc.SchornListe) Rohr(*s, 3.0, dh, 0.115, 0.12, 0.005, 1);
  // With its curves the top boiler alone-idle needs the draught of a top
  // section rising 2 m more than the others; at 3 m its idle inlet would be
  // short of its room's air-side loss even at zero flow (at 4.5 m the five-
  // boiler plant's still is, by 0.1 Pa, and the state with the lowest boiler
  // alone has no solution).
  if (kennlinien) Rohr(*doc.SchornListe.back(), 5.0, dh, 0.115, 0.12, 0.005, 1);
}

}  // namespace zv_bench
