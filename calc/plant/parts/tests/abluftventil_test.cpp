// The exhaust-air valves: the mixing of one valve, the rows per case, the
// stored form and the range check.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/plant/abgaszustand.h"
#include "calc/plant/aufbau.h"
#include "calc/plant/parts/abluftventil.h"
#include "platform/archive/archive.h"

namespace {

struct Umfeld {
  CAufBauE aufbau;
  Umfeld() {
    aufbau.m_Grunddaten.m_pLAktuell = 97000.0;
    aufbau.m_Grunddaten.m_RL.Wert = 288.0;
    aufbau.m_Grunddaten.m_Se.Wert = 1.5;
  }
};

CAbgasZustand Abgas(double m = 0.05, double co2 = 9.0) {
  CAbgasZustand z;
  z.Abzweig.Durchlauf = 0;  // pass element 1
  CGaswerte& g = z.Gas[1];
  g.CO2 = co2;
  g.H2O = 10.0;
  g.R = 300.0;
  g.t = 120.0;
  g.cp = 1100.0;
  g.FC0 = 0.1;
  g.FC1 = 0.2;
  g.FC2 = 0.3;
  g.FC3 = 0.01;
  z.Massenstrom = m;
  return z;
}

TEST(AbluftVentil, NeuesObjekt) {
  CAbluftVentil v;
  EXPECT_DOUBLE_EQ(v.m_Volumenstrom.Wert, 40.0);
  EXPECT_DOUBLE_EQ(v.m_Temperatur.Wert, 15.0);
  EXPECT_DOUBLE_EQ(v.m_Zeta1.Wert, 10.0);
  EXPECT_EQ(v.m_Zeta1.Status, 2);
  EXPECT_EQ(v.m_AusListe1, 1u);
  EXPECT_EQ(v.m_AusListe2, 1u);
  EXPECT_EQ(v.m_ZweitesVentil, 0u);
  EXPECT_EQ(v.m_LetzterFall, -1);
  EXPECT_DOUBLE_EQ(v.GetDruckverlust(false), 0.0);
}

// 40.0 m3/h at 15.0 degrees C, p_L = 97000 Pa, R_L = 288.
TEST(AbluftVentil, DichteUndMassenstromDesBeispiels) {
  Umfeld u;
  CAbluftVentil v;
  v.SetzeAufbau(&u.aufbau);
  v.m_Durchmesser1 = 0.1;
  CAbgasZustand z = Abgas();
  v.BerechneFall(z, 0.02, 0, 65535);
  const VentilZeile r = v.Zeile(CAbluftVentil::V1_ELEMENT1, 0);
  const double rhoL = 97000.0 / 288.0 / 288.15;
  EXPECT_NEAR(rhoL, 1.1689, 5e-5);
  // 0.012988 is 1.1689 x 40 / 3600 with the density already rounded; the
  // unrounded density gives 0.0129873.
  EXPECT_NEAR(r.Luftmassenstrom, 0.012988, 1e-6);
  EXPECT_NEAR(r.Luftmassenstrom, rhoL * 40.0 / 3600.0, 1e-15);
  // Valve loss: zeta 10 with the velocity in the 0.1 m connection and S_E.
  const double wV = r.Luftmassenstrom / (3.141592654 / 4.0 * 0.01) / rhoL;
  EXPECT_NEAR(r.Druckverlust, 10.0 * 0.5 * rhoL * wV * wV * 1.5, 1e-9);
  EXPECT_NEAR(r.Cp, 1011.0 + 0.75 + 0.0675, 1e-12);
  // The state carries the mixture on.
  EXPECT_NEAR(z.Massenstrom, 0.05 + r.Luftmassenstrom, 1e-12);
  EXPECT_DOUBLE_EQ(z.Gas[1].t, r.Temperatur);
  EXPECT_LT(r.Temperatur, 120.0);
  EXPECT_GT(r.Temperatur, 15.0);
  EXPECT_LT(z.Gas[1].CO2, 9.0);
  EXPECT_DOUBLE_EQ(v.GetDruckverlust(false), r.Druckverlust + r.Abzweigverlust);
}

TEST(AbluftVentil, LuftOhneCO2BehaeltDieKoeffizienten) {
  Umfeld u;
  CAbluftVentil v;
  v.SetzeAufbau(&u.aufbau);
  v.m_Durchmesser1 = 0.1;
  CAbgasZustand z = Abgas(0.05, 0.0);
  v.BerechneFall(z, 0.02, 0, 65535);
  EXPECT_DOUBLE_EQ(z.Gas[1].CO2, 0.0);
  EXPECT_DOUBLE_EQ(z.Gas[1].FC0, 0.1);
  EXPECT_DOUBLE_EQ(z.Gas[1].FC3, 0.01);
  EXPECT_TRUE(std::isfinite(z.Gas[1].t));
}

TEST(AbluftVentil, ZeilenJeFall) {
  Umfeld u;
  CAbluftVentil v;
  v.SetzeAufbau(&u.aufbau);
  v.m_Durchmesser1 = 0.1;
  auto zeilen = [&] {
    return std::vector<int>{v.AnzahlZeilen(CAbluftVentil::V1_ELEMENT1), v.AnzahlZeilen(CAbluftVentil::V1_ELEMENT0),
                            v.AnzahlZeilen(CAbluftVentil::V2_ELEMENT1), v.AnzahlZeilen(CAbluftVentil::V2_ELEMENT0)};
  };
  CAbgasZustand z = Abgas();
  v.BerechneFall(z, 0.02, 0, 65535);
  EXPECT_EQ(zeilen(), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(v.m_LetzterFall, 0);
  // The same case again adds nothing.
  z = Abgas();
  v.BerechneFall(z, 0.02, 0, 0);
  EXPECT_EQ(zeilen(), (std::vector<int>{1, 1, 1, 1}));
  // A case index that jumps from 0 to 3 gets its own row (and rows for the
  // cases skipped), so that the row of case 3 exists.
  z = Abgas();
  v.BerechneFall(z, 0.02, 0, 3);
  EXPECT_EQ(zeilen(), (std::vector<int>{4, 4, 4, 4}));
  EXPECT_EQ(v.m_LetzterFall, 3);
  EXPECT_GT(v.Zeile(CAbluftVentil::V1_ELEMENT1, 3).Luftmassenstrom, 0.0);
  EXPECT_DOUBLE_EQ(v.Zeile(CAbluftVentil::V2_ELEMENT1, 3).Luftmassenstrom, 0.0);  // second valve off
  // Pass element 0 goes to its own list.
  z = Abgas();
  z.Abzweig.Durchlauf = 1;
  z.Gas[0] = z.Gas[1];
  v.BerechneFall(z, 0.02, 0, 4);
  EXPECT_GT(v.Zeile(CAbluftVentil::V1_ELEMENT0, 4).Luftmassenstrom, 0.0);
  EXPECT_DOUBLE_EQ(v.Zeile(CAbluftVentil::V1_ELEMENT1, 4).Luftmassenstrom, 0.0);
  // A restart leaves one row in each list.
  v.BerechneFall(z, 0.02, 0, 65535);
  EXPECT_EQ(zeilen(), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(v.m_LetzterFall, 0);
}

TEST(AbluftVentil, ZweitesVentilMischtNachDemErsten) {
  Umfeld u;
  CAbluftVentil v;
  v.SetzeAufbau(&u.aufbau);
  v.m_Durchmesser1 = v.m_Durchmesser2 = 0.1;
  v.m_ZweitesVentil = 1;
  CAbgasZustand z = Abgas();
  v.BerechneFall(z, 0.02, 0, 65535);
  const VentilZeile r1 = v.Zeile(CAbluftVentil::V1_ELEMENT1, 0);
  const VentilZeile r2 = v.Zeile(CAbluftVentil::V2_ELEMENT1, 0);
  EXPECT_GT(r2.Luftmassenstrom, 0.0);
  EXPECT_LT(r2.Temperatur, r1.Temperatur);
  EXPECT_NEAR(z.Massenstrom, 0.05 + 2.0 * r1.Luftmassenstrom, 1e-12);
  EXPECT_DOUBLE_EQ(v.GetDruckverlust(true), r2.Druckverlust + r2.Abzweigverlust);
}

TEST(AbluftVentil, GespeichertUndGeladen) {
  Umfeld u;
  CAbluftVentil v;
  v.SetzeAufbau(&u.aufbau);
  v.m_Ventil1 = std::string("Ventil Ä");
  v.m_Zeta2.Wert = 55.0;
  v.m_ZweitesVentil = 1;
  v.m_Durchmesser1 = 0.1;
  v.m_Durchmesser2 = 0.125;
  v.m_AusListe2 = 0;
  CAbgasZustand z = Abgas();
  v.BerechneFall(z, 0.02, 0, 65535);
  z = Abgas();
  v.BerechneFall(z, 0.02, 0, 1);
  std::string meldung;
  v.PruefeAlleGrenzen(meldung, nullptr);

  zv::archive::ArchiveWriter w;
  v.Serialize(w);
  CAbluftVentil l;
  zv::archive::ArchiveReader r(w.data());
  l.Serialize(r, 118);
  EXPECT_TRUE(r.atEnd());
  EXPECT_TRUE(l == v);
  EXPECT_EQ(l.m_Status, 1u);
  EXPECT_EQ(l.m_LetzterFall, 1);
  EXPECT_DOUBLE_EQ(l.m_Durchmesser2, 0.125);
  ASSERT_EQ(l.AnzahlZeilen(CAbluftVentil::V2_ELEMENT1), 2);
  EXPECT_DOUBLE_EQ(l.Zeile(CAbluftVentil::V2_ELEMENT1, 1).Temperatur,
                   v.Zeile(CAbluftVentil::V2_ELEMENT1, 1).Temperatur);
  EXPECT_DOUBLE_EQ(l.GetDruckverlust(true), v.GetDruckverlust(true));
  zv::archive::ArchiveWriter w2;
  l.Serialize(w2);
  EXPECT_EQ(w2.data(), w.data());

  // Before version 59 the record ends with the rows and the status is 0.
  zv::archive::ArchiveReader alt(std::string_view(w.data()).substr(0, w.size() - 4));
  CAbluftVentil a;
  a.m_Status = 1;
  a.Serialize(alt, 58);
  EXPECT_TRUE(alt.atEnd());
  EXPECT_EQ(a.m_Status, 0u);
}

// The record's layout by its size: six value records (16 bytes a number,
// text prefix + 8 bytes a designation), seven fields, four rows of 101
// bytes per case and the status.
TEST(AbluftVentil, GroesseDesSatzes) {
  Umfeld u;
  CAbluftVentil v;
  zv::archive::ArchiveWriter leer;
  v.Serialize(leer);
  EXPECT_EQ(leer.size(), 4u * 16 + 2 * 9 + 36 + 4);
  v.SetzeAufbau(&u.aufbau);
  CAbgasZustand z = Abgas();
  v.BerechneFall(z, 0.02, 0, 65535);
  zv::archive::ArchiveWriter eins;
  v.Serialize(eins);
  EXPECT_EQ(eins.size(), leer.size() + 4 * 101);
}

TEST(AbluftVentil, BeschaedigteZeilenzahlWirdAbgewiesen) {
  CAbluftVentil v;
  zv::archive::ArchiveWriter w;
  v.Serialize(w);
  // The row count follows the six value records.
  CAbluftVentil leer;
  zv::archive::ArchiveWriter werte;
  leer.m_Volumenstrom.Serialize(werte);
  leer.m_Temperatur.Serialize(werte);
  leer.m_Ventil1.Serialize(werte);
  leer.m_Ventil2.Serialize(werte);
  leer.m_Zeta1.Serialize(werte);
  leer.m_Zeta2.Serialize(werte);
  const std::size_t stelle = werte.size();
  for (std::uint32_t zahl : {0x7FFFFFFFu, 1000u}) {
    std::string daten = w.data();
    for (int i = 0; i < 4; ++i) daten[stelle + i] = static_cast<char>((zahl >> (8 * i)) & 0xFF);
    CAbluftVentil l;
    l.m_Volumenstrom.Wert = 12.0;
    zv::archive::ArchiveReader r(daten);
    EXPECT_THROW(l.Serialize(r, 118), zv::archive::ArchiveError) << zahl;
    EXPECT_DOUBLE_EQ(l.m_Volumenstrom.Wert, 12.0);  // nothing taken over
    EXPECT_EQ(l.AnzahlZeilen(CAbluftVentil::V1_ELEMENT1), 0);
  }
}

TEST(AbluftVentil, Bereichspruefung) {
  CAbluftVentil v;
  std::string m;
  EXPECT_EQ(v.PruefeAlleGrenzen(m, nullptr), 0);
  EXPECT_EQ(v.m_Status, 1u);
  v.m_Volumenstrom.Wert = 2000.0;
  v.m_Zeta2.Wert = 5.0;  // second valve off: not checked
  EXPECT_EQ(v.PruefeAlleGrenzen(m, nullptr), 1);
  EXPECT_NE(m.find("Volumenstrom:\t\t\tzwischen 1.0 und 1000.0 m³/h."), std::string::npos) << m;
  EXPECT_EQ(v.m_Status, 2u);
  v.m_ZweitesVentil = 1;
  EXPECT_EQ(v.PruefeAlleGrenzen(m, nullptr), 2);
  EXPECT_NE(m.find("ZETA"), std::string::npos);
}

TEST(AbluftVentil, KopieUndVergleich) {
  CAbluftVentil a, b;
  a.m_Durchmesser1 = 0.2;  // not compared
  a.m_Status = 2;
  EXPECT_TRUE(a == b);
  a.m_Ventil2 = std::string("X");
  EXPECT_TRUE(a != b);
  b = a;
  EXPECT_TRUE(a == b);
  EXPECT_DOUBLE_EQ(b.m_Durchmesser1, 0.2);
  EXPECT_EQ(b.m_Status, 2u);
}

}  // namespace
