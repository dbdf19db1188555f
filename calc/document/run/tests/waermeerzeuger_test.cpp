// The heat generators of the default database: every record's flue-gas
// values follow from its output, efficiency and CO2 content by the
// EN 13384-1 formulas of the heat generator, and every one calculates on a
// chimney of its kind to a proof.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "calc/physics/stoff.h"
#include "calc/results/ergebnis.h"
#include "calc/tables/waermedb_tabelle.h"
#include "kwxlib/core/kwxfunc.h"
#include "lauf_umfeld.h"

namespace {
using lauf_test::LaufTest;

// How a record's flue-gas values were made.
enum class Art {
  Bilanz,       // t_W from the heat balance; P_W the draught proposal by fuel group and output
  Brennwert,    // condensing: t_W above the return water, overpressure of the fan
  Stroemung,    // draught diverter: t_W from the heat balance, P_W 3 Pa
  Herstellerwert  // a maker's figures: mass flow and heat balance consistent, draught its own
};

// The chimney the appliance is calculated on: system, diameter and height
// of the chimney, the connecting piece's system and diameter.
struct Kamin {
  int system;
  double dh, hoehe;
  int verb;
  double dhVerb;
};

struct Fall {
  const char* typ;
  Art art;
  double qR;  // other losses at full load, % of the heat input (balance kinds)
  Kamin kamin;
  bool ueberdruck, feucht;
};

constexpr int kDw25 = 51744, kDw50 = 51745, kEw = 51722, kKera = 51800, kOfenrohr = 51730;

// Every record of the shipped table, with the chimney it is calculated on.
const Fall kFaelle[] = {
    {"Condora 20 K (Gas-Brennwertkessel)", Art::Herstellerwert, 0, {kDw25, 0.08, 8, kDw25, 0.08}, true, true},
    {"Oleon 25 NT (Öl-Niedertemperaturkessel)", Art::Herstellerwert, 0, {kKera, 0.16, 8, kDw25, 0.13}, false, false},
    {"Flammo 8 (Kaminofen)", Art::Herstellerwert, 0, {kDw25, 0.15, 6, kOfenrohr, 0.15}, false, false},
    {"Pellix 15 (Pelletkessel)", Art::Herstellerwert, 0, {kDw25, 0.13, 8, kDw25, 0.13}, false, true},
    {"Oleon 28 Duo (Öl-NT-Kessel, zweistufig)", Art::Herstellerwert, 0, {kKera, 0.16, 8, kDw25, 0.15}, false, false},
    {"Condora 11 K (Gas-Brennwertkessel)", Art::Brennwert, 0, {kDw25, 0.08, 8, kDw25, 0.08}, true, true},
    {"Condora 24 K (Gas-Brennwertkessel)", Art::Brennwert, 0, {kDw25, 0.08, 8, kDw25, 0.08}, true, true},
    {"Condora 35 K (Gas-Brennwertkessel)", Art::Brennwert, 0, {kDw25, 0.1, 10, kDw25, 0.1}, true, true},
    {"Condora 49 K (Gas-Brennwertkessel)", Art::Brennwert, 0, {kDw25, 0.113, 10, kDw25, 0.113}, true, true},
    {"Condora 65 K (Gas-Brennwertkessel)", Art::Brennwert, 0, {kDw25, 0.13, 12, kDw25, 0.13}, true, true},
    {"Condora 100 K (Gas-Brennwertkessel)", Art::Brennwert, 0, {kDw25, 0.15, 12, kDw25, 0.15}, true, true},
    {"Condora 15 KH (Gas-Brennwertkessel, Erdgas H)", Art::Brennwert, 0, {kDw25, 0.08, 8, kDw25, 0.08}, true, true},
    {"Condora 45 KH (Gas-Brennwertkessel, Erdgas H)", Art::Brennwert, 0, {kDw25, 0.113, 10, kDw25, 0.113}, true,
     true},
    {"Condora 11 KF (Gas-Brennwertkessel, Flüssiggas)", Art::Brennwert, 0, {kDw25, 0.08, 8, kDw25, 0.08}, true,
     true},
    {"Condora 24 KF (Gas-Brennwertkessel, Flüssiggas)", Art::Brennwert, 0, {kDw25, 0.08, 8, kDw25, 0.08}, true,
     true},
    {"Atmora 11 (Gas-Heizkessel, Strömungssicherung)", Art::Stroemung, 1.5, {kDw25, 0.113, 8, kEw, 0.113}, false,
     false},
    {"Atmora 18 (Gas-Heizkessel, Strömungssicherung)", Art::Stroemung, 1.5, {kDw25, 0.13, 8, kEw, 0.13}, false,
     false},
    {"Atmora 24 (Gas-Heizkessel, Strömungssicherung)", Art::Stroemung, 1.5, {kDw25, 0.13, 8, kEw, 0.13}, false,
     false},
    {"Atmora 35 (Gas-Heizkessel, Strömungssicherung)", Art::Stroemung, 1.5, {kDw25, 0.15, 10, kEw, 0.15}, false,
     false},
    {"Atmora 18 H (Gas-Heizkessel, Erdgas H)", Art::Stroemung, 1.5, {kDw25, 0.13, 8, kEw, 0.13}, false, false},
    {"Atmora 24 H (Gas-Heizkessel, Erdgas H)", Art::Stroemung, 1.5, {kDw25, 0.13, 8, kEw, 0.13}, false, false},
    {"Atmora 18 F (Gas-Heizkessel, Flüssiggas)", Art::Stroemung, 1.5, {kDw25, 0.13, 8, kEw, 0.13}, false, false},
    {"Oleon 18 NT (Öl-Niedertemperaturkessel)", Art::Bilanz, 1.5, {kKera, 0.14, 8, kDw25, 0.13}, false, false},
    {"Oleon 32 NT (Öl-Niedertemperaturkessel)", Art::Bilanz, 1.5, {kKera, 0.16, 10, kDw25, 0.15}, false, false},
    {"Oleon 50 Duo (Öl-NT-Kessel, zweistufig)", Art::Bilanz, 1.5, {kKera, 0.18, 12, kDw25, 0.15}, false, false},
    {"Oleon 70 Duo (Öl-NT-Kessel, zweistufig)", Art::Bilanz, 1.5, {kKera, 0.2, 12, kDw25, 0.18}, false, false},
    {"Oleon 15 NT-K (Öl-NT-Kessel, Kerosin)", Art::Bilanz, 1.5, {kKera, 0.14, 8, kDw25, 0.13}, false, false},
    {"Oleon 250 S (Öl-NT-Kessel, Heizöl S 2-4 %)", Art::Bilanz, 1.5, {kDw50, 0.3, 20, kDw50, 0.3}, false, false},
    {"Oleon 150 S (Öl-NT-Kessel, Heizöl S 1-2 %)", Art::Bilanz, 1.5, {kDw50, 0.25, 16, kDw50, 0.25}, false, false},
    {"Oleon 20 NT (Öl-Niedertemperaturkessel)", Art::Bilanz, 1.5, {kKera, 0.14, 9, kDw25, 0.13}, false, false},
    {"Oleon 20 BW (Öl-Brennwertkessel, zweistufig)", Art::Brennwert, 0, {kDw25, 0.08, 8, kDw25, 0.08}, true, true},
    {"Oleon 30 BW (Öl-Brennwertkessel, zweistufig)", Art::Brennwert, 0, {kDw25, 0.08, 10, kDw25, 0.08}, true, true},
    {"Flammo 6 (Kaminofen)", Art::Bilanz, 3.0, {kDw25, 0.15, 6, kOfenrohr, 0.15}, false, false},
    {"Flammo 10 (Kaminofen)", Art::Bilanz, 3.0, {kDw25, 0.15, 6, kOfenrohr, 0.15}, false, false},
    {"Flammo 6 RLU (Kaminofen, raumluftunabhängig)", Art::Bilanz, 3.0, {kDw25, 0.15, 6, kOfenrohr, 0.15}, false,
     false},
    {"Flammo 8 RLU (Kaminofen, raumluftunabhängig)", Art::Bilanz, 3.0, {kDw25, 0.15, 6, kOfenrohr, 0.15}, false,
     false},
    {"Pellix 10 (Pelletkessel)", Art::Bilanz, 1.5, {kDw25, 0.13, 10, kDw25, 0.13}, false, true},
    {"Pellix 25 (Pelletkessel)", Art::Bilanz, 1.5, {kDw25, 0.15, 11, kDw25, 0.15}, false, true},
    {"Pellix 45 (Pelletkessel)", Art::Bilanz, 1.5, {kDw25, 0.18, 13, kDw25, 0.18}, false, true},
    {"Lignum 20 (Holzvergaserkessel)", Art::Bilanz, 3.0, {kKera, 0.16, 10, kDw25, 0.15}, false, false},
    {"Lignum 30 (Holzvergaserkessel)", Art::Bilanz, 3.0, {kKera, 0.18, 10, kDw25, 0.15}, false, false},
    {"Lignum 40 (Holzvergaserkessel)", Art::Bilanz, 3.0, {kKera, 0.2, 10, kDw25, 0.18}, false, false},
    {"Lignum 25 N (Holzkessel, Naturzug)", Art::Bilanz, 4.0, {kKera, 0.2, 10, kDw25, 0.18}, false, false},
    {"Carbo 25 (Koks-Heizkessel)", Art::Bilanz, 4.0, {kKera, 0.18, 10, kDw25, 0.15}, false, false},
    {"Carbo 50 (Koks-Heizkessel)", Art::Bilanz, 4.0, {kKera, 0.25, 12, kDw25, 0.2}, false, false},
    {"Carbo 20 A (Heizkessel, Anthrazit)", Art::Bilanz, 4.0, {kKera, 0.16, 8, kDw25, 0.15}, false, false},
    {"Carbo 8 A (Dauerbrandofen, Anthrazit)", Art::Bilanz, 3.0, {kKera, 0.14, 6, kOfenrohr, 0.13}, false, false},
    {"Carbo 25 B (Heizkessel, Braunkohlenbriketts)", Art::Bilanz, 4.0, {kKera, 0.18, 10, kDw25, 0.15}, false,
     false},
    {"Carbo 7 B (Dauerbrandofen, Braunkohlenbriketts)", Art::Bilanz, 3.0, {kKera, 0.14, 6, kOfenrohr, 0.13}, false,
     false},
};

// A single-occupancy plant of the record of type `typ`: a connecting piece
// of 1 m with one 90° bend and one chimney section of `hoehe`, both of
// systems of the default database, with the basic data of a new plant.
// The structure of a new plant: one chimney section, one connecting piece
// (built anew, whatever the new plant proposed).
void BaueStruktur(CZorvaneDoc& doc, bool ueberdruck, bool feucht) {
  doc.SetzeAktuell();
  CAufBauE neu = doc.Aufbau;
  neu.m_AbsSchorn.Wert = 0;
  neu.m_AbsVerb.Wert = -1;
  doc.UebernimmAufbau(neu, 1, true);
  neu.m_AbsVerb.Wert = 0;
  neu.m_Ueberdruck.Wert = ueberdruck ? 1 : 0;
  neu.m_Feucht.Wert = feucht ? 1 : 0;
  neu.m_Systemart.Wert = static_cast<decltype(neu.m_Systemart.Wert)>(0x10000000);
  doc.UebernimmAufbau(neu, 1, true);
  doc.Aufbau.m_Status = 1;
  doc.Aufbau.m_Grunddaten.m_Status = 1;
  doc.AufRaum.EingabeStatus = 1;
}

void BaueMitProdukten(CZorvaneDoc& doc, CWaermeDBTabelle& t, const std::string& typ, const Kamin& k,
                      bool ueberdruck, bool feucht) {
  BaueStruktur(doc, ueberdruck, feucht);
  CWaerme& w = *doc.WaermeListe.at(0);
  for (long r = 1; r <= t.AnzahlSaetze(); ++r)
    if (t.GeheZu(r) && t.Spalte("TYP").Text() == typ) w.LadeAusDatenbank(t);
  std::string m;
  w.m_Status = w.PruefeAlleGrenzen(m, nullptr) ? 2 : 1;
  auto rohr = [](CRohr& r, int system, double dh, double laenge) {
    r.Wanddicke.Status = 2;
    r.Schichten.LadeSystemSchicht(system, 0, r.Rauhigkeit.Wert, r.RauhigkeitAussen.Wert, r.RauhigkeitSchacht.Wert,
                                  0);
    r.Rauhigkeit.Status = r.RauhigkeitAussen.Status = r.RauhigkeitSchacht.Status = 2;
    r.Bauweise.Wert = 6;
    r.Laenge.Wert = laenge;
    r.QForm.Wert = 0;
    r.Dh.Wert = dh;
  };
  CVerb& v = *doc.VerbListe.at(0);
  rohr(v, k.verb, k.dhVerb, 1.0);
  v.BerechneGeometrie();
  v.Formstuecke.FuegeWiderstandEin(23, 90.0, 0, 0xFFFF, 1, "");
  v.EingabeStatus = v.PruefeAlleGrenzen(m, nullptr) ? 2 : 1;
  CSchorn& s = *doc.SchornListe.at(0);
  rohr(s, k.system, k.dh, k.hoehe);
  s.WirksameHoehe.Wert = k.hoehe;
  s.Gesamthoehe.Wert = k.hoehe + 1.0;
  // Inside the building: 1 m above the roof, 1 m in the cold attic, the
  // rest in the heated rooms.
  s.Laenge1.Wert = s.Laenge2.Wert = 1.0;
  s.Laenge3.Wert = k.hoehe - 2.0;
  s.Prozent1.Wert = s.Prozent2.Wert = std::round(100.0 / k.hoehe);
  s.Prozent3.Wert = 100.0 - 2.0 * s.Prozent1.Wert;
  s.BerechneGeometrie();
  s.WinkelUebernehmen = 1;
  s.Formstuecke.FuegeWiderstandEin(12, 90.0, 0, 0xFFFF, 1, "");
  s.EingabeStatus = s.PruefeAlleGrenzen(m, nullptr) ? 2 : 1;
  EXPECT_EQ(s.EingabeStatus, 1) << m;
  doc.SKopf.Muendung.SetzeStandard();
  doc.SKopf.EingabeStatus = 1;
  doc.SetModifiedFlag(1);
}

const Fall* FallZu(const std::string& typ) {
  for (const Fall& f : kFaelle)
    if (typ == f.typ) return &f;
  return nullptr;
}

// The flue-gas temperature at which the sensible heat of the flue gas above
// the combustion air (20 °C) is q_A % of the heat input, with c_p of
// EN 13384-1 at the mean temperature:  q_A Q_F = m c_p (t_W - 20).
double BilanzTemperatur(const CBrennstoffSatz& b, double qf, double co2, double m, double qa) {
  double tw = 150.0;
  for (int i = 0; i < 100; ++i)
    tw = 20.0 + qa / 100.0 * qf * 1000.0 / (m * CStoff::Waermekapazitaet((tw + 20.0) / 2.0, co2, b.FC0, b.FC1,
                                                                         b.FC2, b.FC3));
  return tw;
}

// The sensible flue-gas heat as a share of the heat input, %.
double Abgasverlust(const CBrennstoffSatz& b, double qf, double co2, double m, double tw) {
  return 100.0 * m * CStoff::Waermekapazitaet((tw + 20.0) / 2.0, co2, b.FC0, b.FC1, b.FC2, b.FC3) * (tw - 20.0) /
         (qf * 1000.0);
}

// One load case of a heat generator against the formulas.
void PruefeLastfall(CWaerme& w, const Fall& f, bool voll) {
  SCOPED_TRACE(voll ? "Volllast" : "Teillast");
  const CBrennstoffSatz& b = w.Brennstoffsatz();
  const double qn = (voll ? w.m_QnVL : w.m_QnTL).Wert, eta = (voll ? w.m_EtaVL : w.m_EtaTL).Wert;
  const double qf = (voll ? w.m_QfVL : w.m_QfTL).Wert, co2 = (voll ? w.m_CO2VL : w.m_CO2TL).Wert;
  const double m = (voll ? w.m_MassenstromVL : w.m_MassenstromTL).Wert, tw = (voll ? w.m_TwVL : w.m_TwTL).Wert;
  const double pw = (voll ? w.m_PwVL : w.m_PwTL).Wert, pwu = (voll ? w.m_PwuVL : w.m_PwuTL).Wert;
  ASSERT_GT(qn, 0.0);
  ASSERT_GT(co2, 0.0);
  ASSERT_LE(co2, b.CO2max);
  // Heat input from output and efficiency, mass flow (B.1) from heat input
  // and CO2 with the fuel's coefficients.
  EXPECT_NEAR(qf, qn * 100.0 / eta, f.art == Art::Herstellerwert ? 0.06 : 0.006);
  const double mFormel = w.MassenstromAusLeistung(qf, co2);
  // A maker's record rounds its heat input to 0.1 kW.
  EXPECT_NEAR(m, mFormel, f.art == Art::Herstellerwert ? 0.005 * mFormel : 1.0e-9);
  EXPECT_DOUBLE_EQ(pwu, -pw);
  const double qR = voll || qn == 0.0 ? f.qR : f.qR * w.m_QnVL.Wert / qn;
  switch (f.art) {
    case Art::Bilanz:
    case Art::Stroemung:
      // 100 - eta = q_A + q_R; q_R a fixed loss, a larger share at part load.
      EXPECT_NEAR(tw, BilanzTemperatur(b, qf, co2, m, 100.0 - eta - std::round(qR * 10.0) / 10.0), 0.6);
      EXPECT_EQ(w.m_PwuStattPw, 0u);
      if (f.art == Art::Stroemung) {
        EXPECT_DOUBLE_EQ(pw, 3.0);
      } else {
        std::uint16_t st = 0;
        const double formel = w.FoerderdruckVorschlag(qn, st, voll ? 0 : 1);
        EXPECT_NEAR(pw, voll ? formel : std::min(formel, w.m_PwVL.Wert), 0.005);
      }
      break;
    case Art::Brennwert:
      // Return water + 5 K at 80/60 °C and 50/30 °C; the fan's overpressure
      // of 50 Pa, held at part load by the speed-controlled fan.
      EXPECT_DOUBLE_EQ(tw, voll ? 65.0 : 35.0);
      EXPECT_EQ(w.m_PwuStattPw, 1u);
      EXPECT_DOUBLE_EQ(pw, -50.0);
      break;
    case Art::Herstellerwert: {
      // The maker's temperature leaves a plausible rest of other losses.
      const double rest = 100.0 - eta - Abgasverlust(b, qf, co2, m, tw);
      if (w.m_PwuStattPw == 0) {
        EXPECT_GE(rest, 0.0);
        EXPECT_LE(rest, 5.0);
      }
      break;
    }
  }
}

// Every record: fuel, flue-gas values, air ratio and limits follow from its
// output, efficiency and CO2 by the formulas they were made with; every
// record has its case in the table above.
TEST_F(LaufTest, JederWaermeerzeugerFolgtDenFormeln) {
  CWaermeDBTabelle& t = *db->m_pWaermeDB;
  std::set<std::string> gesehen;
  for (long r = 1; r <= t.AnzahlSaetze(); ++r) {
    ASSERT_TRUE(t.GeheZu(r));
    const std::string typ = t.Spalte("TYP").Text();
    SCOPED_TRACE(typ);
    const Fall* f = FallZu(typ);
    ASSERT_NE(f, nullptr) << "ohne Fall in der Tabelle";
    gesehen.insert(typ);
    CZorvaneDoc doc;
    BaueStruktur(doc, false, false);
    CWaerme& w = *doc.WaermeListe.at(0);
    w.LadeAusDatenbank(t);
    std::string m;
    EXPECT_EQ(w.PruefeAlleGrenzen(m, nullptr), 0) << m;
    PruefeLastfall(w, *f, true);
    if (w.m_Teillast.Wert != 0) {
      PruefeLastfall(w, *f, false);
      EXPECT_LT(w.m_QnTL.Wert, w.m_QnVL.Wert);
      EXPECT_LE(w.m_MassenstromTL.Wert, w.m_MassenstromVL.Wert);
    }
    // The air ratio by the program's rule (wood and coal from the
    // calorific value, the others 0.9).
    const double beta = w.m_LuftVerhaeltnis.Wert;
    w.BerechneLuftVerhaeltnis();
    EXPECT_NEAR(beta, w.m_LuftVerhaeltnis.Wert, 0.005);
    // A largest permitted draught only where the kind has one: never for an
    // appliance with a fan's overpressure, which with it could meet no chimney.
    if (w.m_PwuStattPw != 0) {
      EXPECT_EQ(w.m_UnterdruckGrenze.Wert, 0);
    }
  }
  EXPECT_EQ(gesehen.size(), std::size(kFaelle));
}

// Every heat generator on a chimney of its kind: the calculation finds a
// result with both load cases where the appliance has a part load, and the
// proof holds.
TEST_F(LaufTest, JederWaermeerzeugerAufSeinemSchornstein) {
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.typ);
    CZorvaneDoc doc;
    BaueMitProdukten(doc, *db->m_pWaermeDB, f.typ, f.kamin, f.ueberdruck, f.feucht);
    const CWaerme& w = *doc.WaermeListe.at(0);
    ASSERT_EQ(w.m_Typ.Text, f.typ);
    ASSERT_EQ(w.m_Status, 1u);
    for (const auto& v : doc.VerbListe) ASSERT_EQ(v->EingabeStatus, 1);
    for (const auto& s : doc.SchornListe) ASSERT_EQ(s->EingabeStatus, 1);
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    // Full load, then part load where the appliance has one; each with its
    // largest-draught companion where the appliance permits a largest draught.
    std::vector<int> codes{1};
    if (w.m_UnterdruckGrenze.Wert != 0) codes.push_back(129);
    if (w.m_Teillast.Wert != 0) codes.push_back(2);
    if (w.m_Teillast.Wert != 0 && w.m_UnterdruckGrenze.Wert != 0) codes.push_back(130);
    ASSERT_EQ(doc.SKopf.AnzahlErgebnisse(), static_cast<int>(codes.size()));
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const CErgebnis& e = *doc.SKopf.Ergebnisse[i];
      SCOPED_TRACE(e.Fallcode);
      EXPECT_EQ(e.Fallcode, codes[i]);
      EXPECT_TRUE(std::isfinite(e.Pz) && std::isfinite(e.Tiob));
      EXPECT_EQ(e.GesamtErfuellt, 1) << "P_Z " << e.Pz << " P_Ze " << e.Pze << " T_iob " << e.Tiob << " T_g "
                                     << e.Tg;
    }
    EXPECT_EQ(doc.SKopf.NachweisErfuellt(), 1);
  }
}

// A usual plant of a condensing boiler: positive-pressure operation in an
// installation room with an opening to the outside, which costs the supply
// air its 3 Pa. The fan's part-load overpressure must carry that as its
// full-load overpressure does: every shipped condensing boiler proves both
// loads.
TEST_F(LaufTest, BrennwertkesselImHeizraumMitZuluftoeffnung) {
  int gerechnet = 0;
  for (const Fall& f : kFaelle) {
    if (f.art != Art::Brennwert && !(f.art == Art::Herstellerwert && f.ueberdruck)) continue;
    SCOPED_TRACE(f.typ);
    CZorvaneDoc doc;
    BaueMitProdukten(doc, *db->m_pWaermeDB, f.typ, f.kamin, f.ueberdruck, f.feucht);
    doc.AufRaum.Zuluftart.Wert = 0;
    doc.AufRaum.Foerderdruck.Wert = 3.0;
    const CWaerme& w = *doc.WaermeListe.at(0);
    ASSERT_EQ(w.m_PwuStattPw, 1u);
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    for (int i = 0; i < doc.SKopf.AnzahlErgebnisse(); ++i) {
      const CErgebnis& e = *doc.SKopf.Ergebnisse[static_cast<std::size_t>(i)];
      SCOPED_TRACE(e.Fallcode);
      EXPECT_EQ(e.GesamtErfuellt, 1) << "P_Z " << e.Pz << " P_Ze " << e.Pze;
    }
    EXPECT_EQ(doc.SKopf.AnzahlErgebnisse(), w.m_Teillast.Wert != 0 ? 2 : 1);
    ++gerechnet;
  }
  EXPECT_EQ(gerechnet, 13);
}

}  // namespace
