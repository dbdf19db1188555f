// The batch plant: one heat generator (the larger of the two appliances of
// the planning values), an optional connecting piece and one chimney
// section of the systems table, calculated with the basic data of the site.
#include <string>
#include <utility>

#include "calc/document/zorvanedoc.h"
#include "calc/shell/planungsdaten.h"

namespace zv::shell {

namespace {

constexpr int kSystemVerbGedaemmt = 51744;
constexpr int kSystemVerbUngedaemmt = 51722;
constexpr int kSystemSchornstein = 51744;
constexpr int kBauweiseSystem = 6;
constexpr int kBogen90 = 23, kBogen45 = 19, kTStueck = 12;

void Anhaengen(std::string& fehler, const std::string& text) {
  if (text.empty()) return;
  if (!fehler.empty() && fehler.back() != '\n') fehler += '\n';
  fehler += text;
}

// Range check of a component: status 2 and its text on failure, else 1.
template <class T>
void Pruefe(T& k, std::uint32_t& status, std::string& fehler) {
  std::string meldungen;
  if (k.PruefeAlleGrenzen(meldungen, nullptr) != 0) {
    status = 2;
    Anhaengen(fehler, meldungen.empty() ? std::string("Eingabewerte außerhalb der Grenzen") : meldungen);
  } else {
    status = 1;
  }
}

std::string FuelleErzeuger(CWaerme& w, CAufBauE& aufbau, const Geraetedaten& g, int zeile, double dabgas,
                           bool zweites) {
  w.m_Aufbau = &aufbau;
  w.m_Brennstoff.Wert = static_cast<decltype(w.m_Brennstoff.Wert)>(zeile < 0 ? 0 : zeile);
  w.m_QnVL.Wert = 10.0;
  w.m_QfVL.Wert = 10.0;
  w.m_EtaVL.Wert = 100.0;
  w.m_CO2VL.Wert = 10.0;
  w.m_MassenstromVL.Wert = g.MassVL;
  w.m_TwVL.Wert = g.TWVL;
  w.m_PwVL.Wert = -g.dPwVL;
  w.m_PwuVL.Wert = g.dPwVL;
  w.m_PwuStattPw = g.dPwVL >= 0.0 ? 1 : 0;
  if (g.MassTL > 0.0) {
    w.m_Teillast.Wert = 1;
    w.m_QnTL.Wert = 10.0;
    w.m_QfTL.Wert = 10.0;
    w.m_EtaTL.Wert = 100.0;
    w.m_CO2TL.Wert = 10.0;
    w.m_MassenstromTL.Wert = g.MassTL;
    w.m_TwTL.Wert = g.TWTL;
    w.m_PwTL.Wert = -g.dPwTL;
    w.m_PwuTL.Wert = g.dPwTL;
  } else {
    w.m_Teillast.Wert = 0;
  }
  // The appliance is given by its flue-gas values; output, efficiency and
  // CO2 above only satisfy the range checks. They are marked as not
  // entered, so that the report does not show them as the appliance's data.
  for (CWDouble* platzhalter : {&w.m_QnVL, &w.m_QfVL, &w.m_EtaVL, &w.m_CO2VL, &w.m_QnTL, &w.m_QfTL, &w.m_EtaTL,
                                &w.m_CO2TL})
    platzhalter->Aktiv = 0;
  w.SetzeQuerschnitt(dabgas, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
  w.m_LuftVerhaeltnis.Wert = 0.9;
  std::string fehler;
  if (zweites && zeile == kBrennstoffUndefiniert) {
    w.m_Status = 2;
    return "Brennstoffart nicht definiert (Schwefelgehalt)";
  }
  Pruefe(w, w.m_Status, fehler);
  return fehler;
}

}  // namespace

std::string BaueStapelAnlage(CZorvaneDoc& doc, const CPlanungsDaten& d) {
  doc.SetzeAktuell();
  std::string fehler;

  // Structure and basic data.
  CAufBauE neu = doc.Aufbau;
  neu.m_Grunddaten.m_Se.Wert = 1.1;
  // The pressure mode follows the plant's appliance: one that delivers an
  // overpressure at its outlet (dPwVL not negative) is proved as a
  // positive-pressure flue-gas line, one that needs draught (a draught
  // diverter, natural draught) as a chimney under negative pressure.
  const Geraetedaten& gewaehlt = d.Erzeuger1Gewaehlt() ? d.Brst1 : d.Brst2;
  neu.m_Ueberdruck.Wert = gewaehlt.dPwVL >= 0.0 ? 1 : 0;
  neu.m_Feucht.Wert = 1;
  neu.m_Lage.Wert = 2;
  neu.m_AbsSchorn.Wert = 0;
  if (d.VERB_Laenge == 0.0) neu.m_AbsVerb.Wert = -1;
  neu.m_Systemart.Wert = static_cast<decltype(neu.m_Systemart.Wert)>(0x10000000);
  neu.m_Variante.Text.clear();
  CGrunddaten& gd = neu.m_Grunddaten;
  gd.m_GeoHoehe.Wert = d.ORT_HOEHE;
  gd.m_Aussentemperatur[0].Wert = d.ORT_TUMG_MAX;
  gd.m_Tuo[0].Wert = d.ORT_TUMG_MIN;
  gd.m_Se.Status = gd.m_GeoHoehe.Status = gd.m_Aussentemperatur[0].Status = gd.m_Tuo[0].Status = 0;
  doc.UebernimmAufbau(std::move(neu), 1, true);
  doc.Aufbau.m_Status = 1;
  doc.Aufbau.m_Grunddaten.m_Status = 1;

  // Installation room.
  doc.AufRaum.Foerderdruck.Wert = 3.0;
  doc.AufRaum.Zuluftart.Wert = 0;
  {
    std::string m;
    if (doc.AufRaum.PruefeAlleGrenzen(m, nullptr) != 0) {
      doc.AufRaum.EingabeStatus = 2;
      Anhaengen(fehler, m);
    } else {
      doc.AufRaum.EingabeStatus = 1;
    }
  }

  // The two appliances; the larger full-load mass flow becomes the plant's.
  CWaerme w1, w2;
  Anhaengen(fehler, FuelleErzeuger(w1, doc.Aufbau, d.Brst1, d.BrennstoffZeile1(), d.DABGAS, false));
  Anhaengen(fehler, FuelleErzeuger(w2, doc.Aufbau, d.Brst2, d.BrennstoffZeile2(), d.DABGAS, true));
  if (doc.WaermeListe.empty() || doc.SchornListe.empty()) {
    Anhaengen(fehler, "Die Anlage hat keinen Wärmeerzeuger oder keinen Schornstein.");
    return fehler;
  }
  CWaerme& w = *doc.WaermeListe.front();
  const int belegung = w.Belegung, position = w.Position;
  w = d.Erzeuger1Gewaehlt() ? w1 : w2;
  w.Belegung = belegung;
  w.Position = position;
  w.m_Aufbau = &doc.Aufbau;

  double dAbgas = 0, a = 0, b = 0, dl = 0, al = 0, bl = 0;
  w.GetQuerschnitt(dAbgas, a, b, 0, dl, al, bl, 0);

  // Connecting piece.
  if (doc.Aufbau.AbsVerb() >= 0 && !doc.VerbListe.empty()) {
    CVerb& v = *doc.VerbListe.front();
    v.Wanddicke.Status = 2;
    v.Schichten.LadeSystemSchicht(d.VERB_Daemmung != 0 ? kSystemVerbGedaemmt : kSystemVerbUngedaemmt, 0,
                                  v.Rauhigkeit.Wert, v.RauhigkeitAussen.Wert, v.RauhigkeitSchacht.Wert, 0);
    v.Rauhigkeit.Status = v.RauhigkeitAussen.Status = v.RauhigkeitSchacht.Status = 2;
    v.Bauweise.Wert = kBauweiseSystem;
    v.Laenge.Wert = d.VERB_Laenge;
    v.QForm.Wert = 0;
    v.Dh.Wert = dAbgas;
    v.BerechneGeometrie();
    if (d.VERB_Bogen != 0) v.Formstuecke.FuegeWiderstandEin(kBogen90, 90.0, 0, 0xFFFF, d.VERB_Bogen, "");
    if (d.VERB_Bogen45 != 0) v.Formstuecke.FuegeWiderstandEin(kBogen45, 45.0, 0, 0xFFFF, d.VERB_Bogen45, "");
    std::string m;
    if (v.PruefeAlleGrenzen(m, nullptr) != 0) {
      v.EingabeStatus = 2;
      Anhaengen(fehler, m);
    } else {
      v.EingabeStatus = 1;
    }
  }

  // Chimney section.
  CSchorn& s = *doc.SchornListe.front();
  s.Wanddicke.Status = 2;
  s.Schichten.LadeSystemSchicht(kSystemSchornstein, 0, s.Rauhigkeit.Wert, s.RauhigkeitAussen.Wert,
                                s.RauhigkeitSchacht.Wert, 0);
  s.Rauhigkeit.Status = s.RauhigkeitAussen.Status = s.RauhigkeitSchacht.Status = 2;
  s.Bauweise.Wert = kBauweiseSystem;
  s.Laenge.Wert = d.dHw;
  s.WirksameHoehe.Wert = d.dHw;
  s.Gesamthoehe.Wert = d.dHges;
  s.Prozent1.Wert = 100.0;
  s.Laenge1.Wert = d.dHw;
  s.QForm.Wert = 0;
  // A new chimney section has no diameter yet; it starts from the flue
  // outlet's, and the calculation sizes it from there.
  if (s.Dh.Wert <= 0.0) s.Dh.Wert = dAbgas;
  s.BerechneGeometrie();
  s.WinkelUebernehmen = 1;
  s.Formstuecke.FuegeWiderstandEin(kTStueck, 45.0, 0, 0xFFFF, 1, "");
  {
    std::string m;
    if (s.PruefeAlleGrenzen(m, nullptr) != 0) {
      s.EingabeStatus = 2;
      Anhaengen(fehler, m);
    } else {
      s.EingabeStatus = 1;
    }
  }

  // Chimney head with the default outlet.
  doc.SKopf.Muendung.SetzeStandard();
  doc.SKopf.EingabeStatus = 1;
  doc.SetModifiedFlag(1);
  return fehler;
}

}  // namespace zv::shell
