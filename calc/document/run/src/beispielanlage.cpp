#include "calc/document/run/beispielanlage.h"

#include <cstddef>

#include "calc/document/zorvanedoc.h"
#include "calc/tables/brennstoffe.h"

namespace zv::run {

void SetzeRundrohr(CRohr& r, const Rundrohr& m) {
  r.QForm.Wert = 0;
  r.Dh.Wert = m.dh;
  r.Laenge.Wert = m.laenge;
  r.WirksameHoehe.Wert = m.hoehe;
  r.Wanddicke.Wert = m.wand;
  r.Waermewiderstand.Wert = m.wdw;
  r.Rauhigkeit.Wert = m.rauh;
  if (m.bauweise >= 0) r.Bauweise.Wert = m.bauweise;
  r.BerechneGeometrie();
  r.EingabeStatus = 1;
}

void BaueBeispielMehrfamilienhaus(CZorvaneDoc& doc, int geschosse) {
  doc.SetzeAktuell();
  CAufBauE neu = doc.Aufbau;
  neu.m_AbsSchorn.Wert = 0;
  neu.m_AnzBelegungen.Wert = static_cast<short>(geschosse);
  for (std::size_t i = 0; i < static_cast<std::size_t>(geschosse); ++i) neu.m_FstJeBelegung.at(i).Wert = 1;
  doc.Mehrfachbelegung = 1;
  doc.UebernimmAufbauMF(neu, 1);
  doc.Aufbau.m_Status = 1;
  doc.Aufbau.m_Grunddaten.m_Status = 1;
  doc.AufRaum.EingabeStatus = 1;
  doc.GemeinsamerRaum = 1;
  for (auto& w : doc.WaermeListe) {
    w->m_Hersteller.Text = "Orvalen Heiztechnik AG";
    w->m_Typ.Text = "Oleon 25 NT (Öl-Niedertemperaturkessel)";
    w->m_Baujahr.Text = "";
    w->m_Brennstoff.Wert = BrennstoffIndex(10u);
    w->m_QnVL.Wert = 25.0;
    w->SucheInDatenbank();
    SetzeOelkesselKennlinien(*w);
  }
  for (auto& v : doc.VerbListe) SetzeRundrohr(*v, {1.0, 0.5, 0.13, 0.001, 0.05, 0.001, -1});
  for (auto& s : doc.SchornListe) SetzeRundrohr(*s, {3.0, 3.0, 0.2, 0.115, 0.12, 0.005, 1});
  doc.SKopf.EingabeStatus = 1;
}

void SetzeOelkesselKennlinien(CWaerme& w) { SetzeKennlinien(w, 1, 10u); }

void SetzeKennlinien(CWaerme& w, int art, unsigned brennstoff) {
  w.m_Kennlinie.m_Art = art;
  w.m_Kennlinie.m_Herkunft = brennstoff;
  w.m_Kennlinie.SetzeStandardKoeffizienten();
  w.m_Kennlinie.BerechneKoeffizienten(3, w.m_TwVL.Wert);
  w.m_Kennlinie.BerechneKoeffizienten(5, w.m_TwEW.Wert);
  w.m_Kennlinie.BerechneKoeffizienten(4, w.m_TwTL.Wert);
  w.m_Kennlinie.BerechneKoeffizienten(0, w.m_PwVL.Wert);
  w.m_Kennlinie.BerechneKoeffizienten(1, w.m_PwTL.Wert);
  w.m_Kennlinie.BerechneKoeffizienten(2, w.m_PwEW.Wert);
}

}  // namespace zv::run
