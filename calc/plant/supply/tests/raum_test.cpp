#include <gtest/gtest.h>

#include "calc/plant/supply/raum.h"
#include "supply_umfeld.h"

namespace {

using RaumTest = supply_test::SupplyTest;

TEST_F(RaumTest, VolumenAusAbmessungen) {
  CRaum r;
  r.Laenge.Wert = 5.0;
  r.Breite.Wert = 4.0;
  r.Hoehe.Wert = 2.5;
  EXPECT_EQ(r.WertGeaendert(&r.Hoehe), 1);
  EXPECT_DOUBLE_EQ(r.Grundflaeche.Wert, 20.0);
  EXPECT_DOUBLE_EQ(r.Volumen.Wert, 50.0);
  r.Flaechenvorgabe = 1;
  r.Grundflaeche.Wert = 30.0;
  r.WertGeaendert(&r.Grundflaeche);
  EXPECT_DOUBLE_EQ(r.Laenge.Wert, 0.0);
  EXPECT_DOUBLE_EQ(r.Breite.Wert, 0.0);
  EXPECT_DOUBLE_EQ(r.Volumen.Wert, 75.0);
}

TEST_F(RaumTest, GrenzenJeVorgabe) {
  CRaum r;
  r.Hoehe.Wert = 2.5;
  r.Volumen.Wert = 30.0;
  r.Flaechenvorgabe = 1;
  std::string m;
  EXPECT_EQ(r.PruefeAlleGrenzen(m, nullptr), 0);
  r.Flaechenvorgabe = 0;
  r.Breite.Wert = 3.0;
  EXPECT_EQ(r.PruefeAlleGrenzen(m, nullptr), 1);
  EXPECT_EQ(m, "Raum - Länge:\t\t\tzwischen 0.1 und 50.0 m. m\r\n");
  r.Laenge.Wert = 3.0;
  r.Volumen.Wert = 30000.0;
  std::vector<int> ids;
  EXPECT_EQ(r.PruefeAlleGrenzen(m, &ids), 1);
  EXPECT_EQ(m.rfind("Raumvolumen:\t\t\tzwischen 0.0 und 25000.0 m³.", 0), 0u);
  EXPECT_EQ(ids, std::vector<int>{1221});
}

TEST_F(RaumTest, DateiRundreise) {
  CRaum q;
  q.Laenge.Wert = 4.0;
  q.Volumen.Wert = 44.0;
  q.Flaechenvorgabe = 1;
  zv::archive::ArchiveWriter w;
  q.Serialize(w);
  zv::archive::ArchiveReader r(w.data());
  CRaum z;
  z.Serialize(r);
  EXPECT_TRUE(r.atEnd());
  EXPECT_DOUBLE_EQ(z.Laenge.Wert, 4.0);
  EXPECT_DOUBLE_EQ(z.Volumen.Wert, 44.0);
  EXPECT_EQ(z.Flaechenvorgabe, 1u);
}

}  // namespace
