#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "calc/plant/supply/zustand.h"
#include "calc/plant/supply/verbluft.h"
#include "calc/plant/supply/verblufttrgi.h"
#include "supply_umfeld.h"

namespace {

using supply_test::SupplyTest;

// A round duct of 0.1 m and 2 m with the default roughness and 15 degrees C.
CVerbLuft RunderKanal(CAufBauE* aufbau) {
  CVerbLuft l(aufbau);
  l.Laenge.Wert = 2.0;
  l.Durchmesser.Wert = 0.1;
  l.Form.Wert = 0;
  l.BerechneQuerschnitt();
  return l;
}

double Colebrook(double lambda, double re, double r, double d) {
  return 1.0 / std::sqrt(lambda) + 2.0 * std::log10(2.51 / (re * std::sqrt(lambda)) + r / 3.71 / d);
}

using VerbLuftTest = SupplyTest;

TEST_F(VerbLuftTest, ReibungszahlNachColebrookMitUntergrenzeUndStartwert) {
  CVerbLuft l;
  l.Durchmesser.Wert = 0.1;
  const double lambda = l.BerechneReibungszahl(50000.0, 0.001, 0.0);
  // Converged to five decimals: the Colebrook equation holds closely.
  EXPECT_NEAR(Colebrook(lambda, 50000.0, 0.001, 0.1), 0.0, 1e-3);
  // Below 2300 the Reynolds number is raised to 2300.
  EXPECT_DOUBLE_EQ(l.BerechneReibungszahl(1000.0, 0.001, 0.0), l.BerechneReibungszahl(2300.0, 0.001, 0.0));
  // A smooth duct starts at 0.3457 / D^0.4 and converges from there.
  const double glatt = l.BerechneReibungszahl(1e5, 0.0, 0.2);
  EXPECT_NEAR(Colebrook(glatt, 1e5, 0.0, 0.2), 0.0, 1e-3);
}

TEST_F(VerbLuftTest, ReibungszahlNachFuenfzigSchrittenIstDerStartwert) {
  // Slowly settling iterations (a negative roughness share near the
  // fixed point): an agreement found only after the 50th update no longer
  // counts, the start value is returned.
  CVerbLuft l;
  const double start = 0.3457 / std::pow(200.0, 0.4);
  struct Fall {
    double r;
    bool startwert;  // agreement after 47, 50, 52 updates
  };
  for (const Fall f : {Fall{-3.885, false}, Fall{-3.895, true}, Fall{-3.88, true}}) {
    const double lambda = l.BerechneReibungszahl(2300.0, f.r, 200.0);
    if (f.startwert)
      EXPECT_DOUBLE_EQ(lambda, start) << f.r;
    else
      EXPECT_NE(lambda, start) << f.r;
  }
}

TEST_F(VerbLuftTest, DruckverlustEinesRundenKanals) {
  CVerbLuft l = RunderKanal(&aufbau);
  zv::supply::Zustand z;
  z.Luftmassenstrom = 0.02;
  // rho = (97000 / 288) / 288.15, w = m / A / rho, Colebrook lambda,
  // dp = 0.5 (L lambda / D) 1.2 rho w^2.
  EXPECT_DOUBLE_EQ(l.BerechneDruckverlust(z, -1), 2.75);
  ASSERT_EQ(l.Ergebnisse.size(), 1u);
  const CVerbLuftWerte& e = *l.Ergebnisse[0];
  EXPECT_NEAR(e.Rho, 1.168855, 1e-6);
  EXPECT_NEAR(e.W, 2.178610, 1e-6);
  EXPECT_DOUBLE_EQ(e.Volumenstrom, 61.6);
  EXPECT_DOUBLE_EQ(e.Massenstrom, 0.02);
  EXPECT_DOUBLE_EQ(l.Sicherheitszahl.Wert, 1.2);

  // A breeches piece doubles the combustion air.
  aufbau.m_Hosenstueck.Wert = 1;
  EXPECT_GT(l.BerechneDruckverlust(z, -1), 2.75 * 3.5);
}

TEST_F(VerbLuftTest, ErgebnislisteJeFall) {
  CVerbLuft l = RunderKanal(&aufbau);
  zv::supply::Zustand z;
  z.Luftmassenstrom = 0.01;
  l.BerechneDruckverlust(z, 0);
  l.BerechneDruckverlust(z, 2);
  EXPECT_EQ(l.Ergebnisse.size(), 3u);
  EXPECT_EQ(l.Fall, 2);
  EXPECT_DOUBLE_EQ(l.Ergebnisse[1]->Druckverlust, 0.0);
  EXPECT_GT(l.Ergebnisse[2]->Druckverlust, 0.0);
  l.BerechneDruckverlust(z, -1);
  EXPECT_EQ(l.Ergebnisse.size(), 1u);
  EXPECT_EQ(l.Fall, 0);
  l.LoescheErgebnisse();
  EXPECT_TRUE(l.Ergebnisse.empty());
  EXPECT_EQ(l.Fall, -1);
}

TEST_F(VerbLuftTest, AbzweigTerme) {
  CVerbLuft l = RunderKanal(&aufbau);
  zv::supply::Zustand z;
  z.Luftmassenstrom = 0.02;
  const double ohne = l.BerechneDruckverlust(z, -1);
  // Straight passage without air in the section holding the tee: nothing.
  z.Abzweig.Durchgang = 1;
  z.Abzweig.LuftWerte[0] = 2.0;
  z.Abzweig.LuftWerte[1] = 1.2;
  EXPECT_DOUBLE_EQ(l.BerechneDruckverlust(z, -1), ohne);
  // Straight passage: zeta = 0.35 (L6/L5)^2, loss zeta L1 / 2 L0^2, times 1.2.
  z.Abzweig.LuftWerte[5] = 0.04;
  z.Abzweig.LuftWerte[6] = 0.02;
  l.BerechneDruckverlust(z, -1);
  EXPECT_DOUBLE_EQ(l.Ergebnisse[0]->ZetaDurchgang.Wert, 0.0875);
  EXPECT_NEAR(l.Ergebnisse[0]->PDurchgang.Wert, 0.0875 * 1.2 * 0.5 * 4.0, 1e-12);
  // A branch whose K is negative gives a negative loss, taken with 1.0.
  z.Abzweig.Durchgang = 2;
  z.Abzweig.Winkel = 90.0;
  z.Abzweig.LuftWerte[3] = 100.0;  // L3/L4 large: K = 1 - 0.3 * 100^0.27 < 0
  z.Abzweig.LuftWerte[4] = 1.0;
  z.Abzweig.LuftWerte[6] = 0.04;
  const double mit = l.BerechneDruckverlust(z, -1);
  const CVerbLuftWerte& e = *l.Ergebnisse[0];
  EXPECT_LT(e.PAbzweig.Wert, 0.0);
  EXPECT_DOUBLE_EQ(e.PDurchgang.Wert, 0.0);
  EXPECT_NEAR(mit, Runden(ohne + e.PAbzweig.Wert, 100), 0.011);
}

TEST_F(VerbLuftTest, GrenzenJeForm) {
  CVerbLuft l = RunderKanal(&aufbau);
  std::string m;
  EXPECT_EQ(l.PruefeAlleGrenzen(m, nullptr), 0);
  EXPECT_EQ(l.EingabeStatus, 1);
  l.Laenge.Wert = 60.0;
  std::vector<int> ids;
  EXPECT_EQ(l.PruefeAlleGrenzen(m, &ids), 1);
  EXPECT_EQ(m, "gestreckte Länge : Wert von 0.1 bis 50.0 m\r\n");
  EXPECT_EQ(ids, std::vector<int>{1127});
  EXPECT_EQ(l.EingabeStatus, 2);
  // An oval duct checks no dimension.
  l.Laenge.Wert = 2.0;
  l.Form.Wert = 3;
  l.Weite1.Wert = l.Weite2.Wert = 5.0;
  EXPECT_EQ(l.PruefeAlleGrenzen(m, nullptr), 0);
  l.Form.Wert = 2;
  EXPECT_EQ(l.PruefeAlleGrenzen(m, nullptr), 2);
}

TEST_F(VerbLuftTest, AusgabeZeilenOval) {
  CVerbLuft l(&aufbau);
  l.Laenge.Wert = 3.0;
  l.Form.Wert = 3;
  l.Weite1.Wert = 0.1;
  l.Weite2.Wert = 0.2;
  l.BerechneQuerschnitt();
  l.Widerstaende.FuegeWiderstandEin(1, 90.0, 0, 1, 2, "");
  CAusgabeListe zeilen;
  l.AusgabeZeilen(7, zeilen);
  std::vector<std::string> labels;
  for (const auto& z : zeilen) {
    EXPECT_EQ(z->Nummer, "07.0.0");
    labels.push_back(z->Bezeichnung);
  }
  const std::vector<std::string> erwartet = {"Verbrennungsluftleitung", "gestreckte Länge", "Querschnittsform",
                                            "- lichte Weite 1", "- lichte Weite 2", "- hydraulischer Durchmesser",
                                            "mittlere Rauhigkeit", "Zulufttemperatur",
                                            "Strömungstechn. Sicherheitszahl", "EINZELWIDERSTANDSZAHLEN", "Bogen"};
  EXPECT_EQ(labels, erwartet);
  EXPECT_EQ(zeilen[2]->Wert[0], "oval");
  EXPECT_EQ(zeilen[0]->Art, 1);
  EXPECT_EQ(zeilen[9]->Wert[0], "Anzahl ");
  EXPECT_EQ(zeilen.back()->Wert[0].find('2'), 0u);
}

TEST_F(VerbLuftTest, DateiRundreiseUndVersionen) {
  CVerbLuft quelle = RunderKanal(&aufbau);
  zv::supply::Zustand z;
  z.Luftmassenstrom = 0.02;
  quelle.BerechneDruckverlust(z, 1);
  quelle.EingabeStatus = 1;
  CVerbLuft ziel;
  supply_test::RundReise(quelle, ziel, 118);
  EXPECT_TRUE(ziel == quelle);
  ASSERT_EQ(ziel.Ergebnisse.size(), 2u);
  EXPECT_DOUBLE_EQ(ziel.Ergebnisse[1]->Volumenstrom, quelle.Ergebnisse[1]->Volumenstrom);
  EXPECT_DOUBLE_EQ(ziel.Ergebnisse[1]->Temperatur, 15.0);

  // A file of version 90 has neither flows nor temperature in its records,
  // one of version 17 no input status.
  zv::archive::ArchiveWriter alt;
  quelle.Laenge.Serialize(alt);
  quelle.Durchmesser.Serialize(alt);
  quelle.Weite1.Serialize(alt);
  quelle.Weite2.Serialize(alt);
  quelle.Form.Serialize(alt);
  quelle.Flaeche.Serialize(alt);
  quelle.Umfang.Serialize(alt);
  quelle.Rauhigkeit.Serialize(alt);
  quelle.Temperatur.Serialize(alt);
  quelle.Sicherheitszahl.Serialize(alt);
  quelle.ZetaSumme.Serialize(alt);
  quelle.Widerstaende.Serialize(alt);
  alt.u32(1);
  alt.i32(0);
  for (int i = 0; i < 6; ++i) alt.f64(1.0 + i);
  CVerbLuft v90;
  zv::archive::ArchiveReader r(alt.data());
  v90.Serialize(r, 90);
  EXPECT_TRUE(r.atEnd());
  ASSERT_EQ(v90.Ergebnisse.size(), 1u);
  EXPECT_DOUBLE_EQ(v90.Ergebnisse[0]->Druckverlust, 6.0);
  EXPECT_DOUBLE_EQ(v90.Ergebnisse[0]->Massenstrom, 0.0);
  EXPECT_DOUBLE_EQ(v90.Ergebnisse[0]->Zusatzdruck, 0.0);
  EXPECT_EQ(v90.EingabeStatus, 1);
}

TEST_F(VerbLuftTest, BeschaedigteFallzahlWirdAbgewiesen) {
  CVerbLuft quelle = RunderKanal(&aufbau);
  for (std::int32_t fall : {-2, 2000000, 5}) {
    zv::archive::ArchiveWriter w;
    quelle.Fall = -1;
    quelle.Serialize(w);
    std::string daten = w.data();
    // The case index is the last field: overwrite it.
    const std::int32_t f = fall;
    std::memcpy(daten.data() + daten.size() - 4, &f, 4);
    CVerbLuft ziel;
    zv::archive::ArchiveReader r(daten);
    EXPECT_THROW(ziel.Serialize(r, 118), zv::archive::ArchiveError) << fall;
    EXPECT_TRUE(ziel.Ergebnisse.empty());
  }
}

}  // namespace
