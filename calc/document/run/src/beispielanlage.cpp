/*
 * Fills a plant document with complete example plants: a house with one oil boiler per storey, and
 * an air-flue system of concentric ducts with gas boilers for one or several occupancies. Both
 * builders change a copy of the document's structure and let the document take it over before they
 * walk its lists of appliances, connecting pieces and chimney sections. Appliances get their
 * figures first and their characteristic curves last, because the curves are drawn through those
 * figures.
 */
#include "calc/document/run/beispielanlage.h"

#include <cstddef>
#include <cstdint>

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
  // A negative value keeps the Bauweise the pipe already has: the oil example passes -1 for its
  // connecting pieces and 1 for its chimney sections.
  if (m.bauweise >= 0) r.Bauweise.Wert = m.bauweise;
  r.BerechneGeometrie();
  r.EingabeStatus = 1;
}

// One occupancy per storey with one appliance each: geschosse = 4 gives four occupancies.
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
    // No temperatures or pressures are set here, so the curves use what the appliance holds after
    // the lookup; the lookup has to come first.
    SetzeOelkesselKennlinien(*w);
  }
  for (auto& v : doc.VerbListe) SetzeRundrohr(*v, {1.0, 0.5, 0.13, 0.001, 0.05, 0.001, -1});
  for (auto& s : doc.SchornListe) SetzeRundrohr(*s, {3.0, 3.0, 0.2, 0.115, 0.12, 0.005, 1});
  doc.SKopf.EingabeStatus = 1;
}

void BaueBeispielLuftAbgas(CZorvaneDoc& doc, const LuftAbgasAnlage& p) {
  using Wand = LuftAbgasAnlage::Wand;
  constexpr int kSystemKonzentrisch = 51900;
  doc.SetzeAktuell();
  CAufBauE neu = doc.Aufbau;
  neu.m_AbsSchorn.Wert = 0;
  neu.m_Zuluft.Wert = 1;
  neu.m_Feucht.Wert = 1;
  // In the shaft, concentric, with a concentric connecting piece.
  neu.m_Systemart.Wert = static_cast<std::int32_t>(0x20010130);
  // A count of 1 or less builds the single-occupancy plant, and only that branch sets
  // m_Ueberdruck.
  if (p.belegungen > 1) {
    neu.m_AnzBelegungen.Wert = static_cast<short>(p.belegungen);
    for (std::size_t i = 0; i < static_cast<std::size_t>(p.belegungen); ++i) neu.m_FstJeBelegung.at(i).Wert = 1;
    doc.Mehrfachbelegung = 1;
    doc.UebernimmAufbauMF(neu, 1);
    doc.GemeinsamerRaum = 1;
  } else {
    neu.m_AbsVerb.Wert = 0;
    neu.m_Ueberdruck.Wert = 1;
    doc.UebernimmAufbau(neu, 1, true);
  }
  doc.Aufbau.m_Status = 1;
  doc.Aufbau.m_Grunddaten.m_Status = 1;
  doc.AufRaum.EingabeStatus = 1;
  for (auto& waerme : doc.WaermeListe) {
    CWaerme& w = *waerme;
    w.m_Hersteller.Text = "Orvalen Heiztechnik AG";
    w.m_Typ.Text = "Condora 20 K (Gas-Brennwertkessel)";
    w.m_Baujahr.Text = "";
    w.m_Brennstoff.Wert = BrennstoffIndex(0u);
    w.m_QnVL.Wert = 20.0;
    w.SucheInDatenbank();
    // Set after the lookup, so that the caller's figures replace whatever it put into these
    // fields.
    w.m_MassenstromVL.Wert = p.m;
    w.m_TwVL.Wert = p.tw;
    w.m_PwVL.Wert = p.pw;
    w.m_CO2VL.Wert = p.co2;
    w.m_Teillast.Wert = 1;
    w.m_MassenstromTL.Wert = p.mTL;
    w.m_TwTL.Wert = p.twTL;
    w.m_PwTL.Wert = p.pwTL;
    w.m_CO2TL.Wert = p.co2TL;
    // Several boilers work at the operating points of their characteristic
    // curves, drawn through the figures above (flue-gas temperature and
    // fan pressure at full and part load).
    if (p.belegungen > 1) SetzeKennlinien(w, 1, 0u);
  }
  // Shared by connecting pieces and chimney sections, which differ only in length, effective
  // height and diameter.
  auto rohr = [&](CRohr& r, double l, double h, double dh) {
    r.QForm.Wert = 0;
    r.Dh.Wert = dh;
    r.Laenge.Wert = l;
    r.WirksameHoehe.Wert = h;
    if (p.wand != Wand::Produkt) {
      r.Wert8 = 1;  // the outer duct entered by hand
      r.QFormS.Wert = 0;
      r.DhS.Wert = p.dhS;
      r.WanddickeSchacht.Wert = 0.0006;
      r.BerechneSchachtGeometrie();
    }
    if (p.wand == Wand::Fest) {
      r.Bauweise.Wert = 5;
      r.Waermewiderstand.Wert = 0.009;
      r.WanddickeInnenrohr.Wert = 0.002;
      r.Rauhigkeit.Wert = r.RauhigkeitAussen.Wert = r.RauhigkeitSchacht.Wert = 0.001;
    } else {
      // Filled by the layer loading below with the three roughnesses, which are then copied to the
      // pipe.
      double r1 = 0, r2 = 0, r3 = 0;
      // The input page hands the section's air routing on as the
      // distribution flag; an import gives the product whole.
      r.Schichten.LadeSystemSchicht(kSystemKonzentrisch, 0, r1, r2, r3, p.wand == Wand::Produkt ? r.Luftfuehrung : 0);
      r.Rauhigkeit.Wert = r1;
      r.RauhigkeitAussen.Wert = r2;
      r.RauhigkeitSchacht.Wert = r3;
      r.Bauweise.Wert = 6;
      r.Wandaufbau.Wert = 1;
    }
    r.BerechneGeometrie();
    r.PruefeLuftspalt();
    r.EingabeStatus = 1;
  };
  // Connecting pieces count with no effective height. A dhVerb of 0 or less means the chimney's
  // diameter: dh = 0.1 and dhVerb = 0 give 0.1.
  for (auto& v : doc.VerbListe) rohr(*v, p.verb, 0.0, p.dhVerb > 0.0 ? p.dhVerb : p.dh);
  // The height applies per section, not to the whole chimney: hoehe = 3 over four sections adds up
  // to 12.
  for (auto& s : doc.SchornListe) rohr(*s, p.hoehe, p.hoehe, p.dh);
  doc.SKopf.EingabeStatus = 1;
}

void SetzeOelkesselKennlinien(CWaerme& w) { SetzeKennlinien(w, 1, 10u); }

// Starts from the standard coefficients of the given kind and fuel, then adapts curves 3, 5 and 4
// to the temperatures and 0, 1 and 2 to the pressures. The caller must have set these six figures
// before.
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
