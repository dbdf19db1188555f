#include <gtest/gtest.h>

#include <cmath>

#include "calc/plant/supply/verblufttrgi.h"
#include "supply_umfeld.h"

namespace {

using TrgiTest = supply_test::SupplyTest;

CVerbLuftTRGI Kanal(CAufBauE* aufbau) {
  CVerbLuftTRGI l(aufbau);
  l.Laenge.Wert = 2.0;
  l.Durchmesser.Wert = 0.1;
  l.BerechneQuerschnitt();
  l.Foerderdruck.Wert = 4.0;
  return l;
}

TEST_F(TrgiTest, LuftvolumenstromErfuelltDieDruckbilanz) {
  CVerbLuftTRGI l = Kanal(&aufbau);
  EXPECT_TRUE(l.BerechneLuftvolumenstrom());
  EXPECT_DOUBLE_EQ(l.Luftvolumenstrom.Wert, 74.8);
  // At that flow the duct's loss with S = 1.2 uses up the 4 Pa.
  const double rho = 97000.0 / (288.15 * 288.0);
  const double w = l.Luftvolumenstrom.Wert / 3600.0 / l.Flaeche.Wert;
  const double eta = 1.5e-5 + 4.7e-8 * 15 - 2e-11 * 225;
  const double lambda = l.BerechneReibungszahl(w * 0.1 * rho / eta, 0.001, 0.0);
  EXPECT_NEAR((lambda * 2.0 / 0.1) * 1.2 * rho / 2.0 * w * w, 4.0, 0.02);

  // A duct that fails its range check keeps its old flow.
  l.Laenge.Wert = 100.0;
  l.Luftvolumenstrom.Wert = 1.0;
  EXPECT_FALSE(l.BerechneLuftvolumenstrom());
  EXPECT_DOUBLE_EQ(l.Luftvolumenstrom.Wert, 1.0);
}

// An iteration that ends at its round limit without meeting its tolerance
// has no result: with a negative pressure difference (an appliance that
// leaves none for the supply air) no round gives a number. The duct then
// delivers nothing it could prove and is faulty; the last flow is not kept.
TEST_F(TrgiTest, LuftvolumenstromOhneLoesungIstKeinErgebnis) {
  CVerbLuftTRGI l = Kanal(&aufbau);
  EXPECT_TRUE(l.BerechneLuftvolumenstrom());
  EXPECT_EQ(l.EingabeStatus, 1);
  l.Foerderdruck.Wert = -4.0;
  l.Luftvolumenstrom.Status = 2;
  EXPECT_FALSE(l.BerechneLuftvolumenstrom());
  EXPECT_EQ(l.Luftvolumenstrom.Wert, 0.0);
  EXPECT_EQ(l.Luftvolumenstrom.Status, 0);
  EXPECT_EQ(l.EingabeStatus, 2);
}

TEST_F(TrgiTest, KurzformelMitZetaSumme) {
  Profil("[Luftverbund]\r\nTrgiZvshk=1\r\n");
  CVerbLuftTRGI l = Kanal(&aufbau);
  l.NachTrgi = 0;
  l.Volumenstrom = 100.0;
  // Sum below 2.0 is raised to 2.0.
  l.BerechneErforderlicheFlaeche();
  EXPECT_DOUBLE_EQ(l.AequivalenteLaenge.Wert, 2.0);
  EXPECT_NEAR(l.MinQuerschnitt.Wert, 0.015215, 5e-7);
  // An entered sum stands.
  l.AequivalenteLaenge.Wert = 8.0;
  l.AequivalenteLaenge.Status = 0;
  l.BerechneErforderlicheFlaeche();
  EXPECT_NEAR(l.MinQuerschnitt.Wert, std::sqrt(2.0) * 100 * 2.1517 / 10000, 1e-12);
}

TEST_F(TrgiTest, AllgemeinesVerfahrenOhneSchalter) {
  CVerbLuftTRGI l = Kanal(&aufbau);
  l.Volumenstrom = 100.0;
  l.BerechneNachTrgi();  // hands over to the general method
  EXPECT_NEAR(l.MinQuerschnitt.Wert, 0.0183347, 1e-6);
  // Nothing to dimension without a pressure difference.
  l.Foerderdruck.Wert = 0.0;
  l.MinQuerschnitt.Wert = 0.5;
  l.BerechneErforderlicheFlaeche();
  EXPECT_DOUBLE_EQ(l.MinQuerschnitt.Wert, 0.5);
}

TEST_F(TrgiTest, TrgiFormelMitAequivalenterLaenge) {
  Profil("[Luftverbund]\r\nTrgiZvshk=1\r\n");
  CVerbLuftTRGI l = Kanal(&aufbau);
  // Without length and fittings the base area is the result.
  l.Laenge.Wert = 0.0;
  for (const auto& [leistung, flaeche] : {std::pair{60.0, 0.017}, {50.0, 0.015}, {20.0, 0.015}}) {
    l.Leistung = leistung;
    l.BerechneNachTrgi();
    EXPECT_DOUBLE_EQ(l.MinQuerschnitt.Wert, flaeche) << leistung;
  }
  // 30 degree bend 1.5 m, 90 degree bend 3.0 m, kind 26 0.5 m, count 0 and
  // entries 5 to 7 nothing.
  auto setze = [&](int i, int art, int anzahl, double winkel) {
    l.Widerstaende.Eintrag[i].Art = static_cast<std::int16_t>(art);
    l.Widerstaende.Eintrag[i].Anzahl.Wert = anzahl;
    l.Widerstaende.Eintrag[i].Winkel.Wert = winkel;
  };
  l.Laenge.Wert = 2.0;
  setze(0, 1, 1, 30.0);
  setze(1, 2, 2, 90.0);
  setze(2, 26, 1, 0.0);
  setze(3, 5, 0, 0.0);
  setze(5, 3, 1, 0.0);
  l.Leistung = 60.0;
  l.BerechneNachTrgi();
  EXPECT_DOUBLE_EQ(l.AequivalenteLaenge.Wert, 2.0 + 1.5 + 6.0 + 0.5);
  EXPECT_DOUBLE_EQ(l.MinQuerschnitt.Wert, 0.0329);
  // An entered equivalent length is used as it is.
  l.AequivalenteLaenge.Wert = 5.5;
  l.AequivalenteLaenge.Status = 0;
  l.BerechneNachTrgi();
  EXPECT_DOUBLE_EQ(l.MinQuerschnitt.Wert, 0.0279);
}

TEST_F(TrgiTest, AbmessungenDerVorgabe) {
  CVerbLuftTRGI l;
  l.MinQuerschnitt.Wert = 0.02;
  l.VorgabeForm = 2;
  l.Seitenverhaeltnis = 0;
  l.BerechneAbmessungen();
  EXPECT_DOUBLE_EQ(l.VorgabeDurchmesser.Wert, 0.135);
  EXPECT_DOUBLE_EQ(l.VorgabeWeite2.Wert, 0.148);
  for (const auto& [index, k] : {std::pair{6u, 1.7}, {9u, 2.0}}) {
    l.Seitenverhaeltnis = index;
    l.BerechneAbmessungen();
    const double a = std::sqrt(0.02 / k);
    EXPECT_DOUBLE_EQ(l.VorgabeDurchmesser.Wert, Runden(a, 1000)) << index;
    EXPECT_DOUBLE_EQ(l.VorgabeWeite2.Wert, Runden(k * a, 1000)) << index;
  }
  // An index outside the list (damaged file) proposes nothing.
  l.Seitenverhaeltnis = 12;
  l.VorgabeDurchmesser.Wert = 9.0;
  l.BerechneAbmessungen();
  EXPECT_DOUBLE_EQ(l.VorgabeDurchmesser.Wert, 9.0);
  l.VorgabeForm = 0;
  l.BerechneAbmessungen();
  EXPECT_DOUBLE_EQ(l.VorgabeDurchmesser.Wert, 0.16);
  l.VorgabeForm = 1;
  l.BerechneAbmessungen();
  EXPECT_DOUBLE_EQ(l.VorgabeDurchmesser.Wert, 0.141);
}

TEST_F(TrgiTest, WertAenderungDimensioniertNeu) {
  Profil("[Luftverbund]\r\nTrgiZvshk=1\r\n");
  CVerbLuftTRGI l = Kanal(&aufbau);
  l.Vorgabe = 1;
  l.Leistung = 60.0;
  l.Laenge.Wert = 0.0;
  EXPECT_EQ(l.WertGeaendert(&l.Laenge), 1);
  EXPECT_DOUBLE_EQ(l.MinQuerschnitt.Wert, 0.017);
  l.AequivalenteLaenge.Wert = 5.5;
  EXPECT_EQ(l.WertGeaendert(&l.AequivalenteLaenge), 1);
  EXPECT_EQ(l.AequivalenteLaenge.Status, 0);
  EXPECT_DOUBLE_EQ(l.MinQuerschnitt.Wert, 0.0279);
  EXPECT_DOUBLE_EQ(l.VorgabeDurchmesser.Wert, Runden(std::sqrt(4 * 0.0279 / 3.141592654), 1000));
  l.Vorschlag(&l.AequivalenteLaenge);
  EXPECT_EQ(l.AequivalenteLaenge.Status, 2);
  EXPECT_DOUBLE_EQ(l.AequivalenteLaenge.Wert, 0.0);
}

TEST_F(TrgiTest, DateiRundreiseUndVersionen) {
  CVerbLuftTRGI q = Kanal(&aufbau);
  q.BerechneLuftvolumenstrom();
  q.Vorgabe = 1;
  q.NachTrgi = 0;
  q.VorgabeForm = 2;
  q.Seitenverhaeltnis = 4;
  q.Volumenstrom = 33.0;
  q.Leistung = 12.5;
  q.MinQuerschnitt.Wert = 0.012;
  q.AequivalenteLaenge.Wert = 7.0;
  q.AequivalenteLaenge.Status = 0;
  CVerbLuftTRGI z;
  supply_test::RundReise(q, z, 118);
  EXPECT_TRUE(z == q);
  EXPECT_DOUBLE_EQ(z.Volumenstrom, 33.0);
  EXPECT_DOUBLE_EQ(z.Leistung, 12.5);
  EXPECT_EQ(z.AequivalenteLaenge.Status, 2);  // not stored: computed again

  // Version 27 has no side ratio, version 91 no required flow and output.
  for (int version : {27, 91}) {
    zv::archive::ArchiveWriter w;
    // The duct part as such a file holds it: before version 47 the fittings
    // end without the damper's maker and type (two empty texts, 18 bytes).
    zv::archive::ArchiveWriter duct;
    q.CVerbLuft::Serialize(duct);
    std::string teil = duct.data();
    const std::size_t zetaEnde = teil.size() - 4 - 4;  // status and case index follow
    if (version < 47) teil.erase(zetaEnde - 18, 18);
    w.bytes(teil);
    q.Luftvolumenstrom.Serialize(w);
    q.Foerderdruck.Serialize(w);
    q.MinQuerschnitt.Serialize(w);
    q.VorgabeDurchmesser.Serialize(w);
    q.VorgabeWeite2.Serialize(w);
    w.u32(1);
    w.u32(0);
    w.u32(2);
    if (version >= 28) w.u32(4);
    CVerbLuftTRGI alt;
    zv::archive::ArchiveReader r(w.data());
    alt.Serialize(r, version);
    EXPECT_TRUE(r.atEnd()) << version;
    EXPECT_EQ(alt.Seitenverhaeltnis, version >= 28 ? 4u : 0u);
    EXPECT_DOUBLE_EQ(alt.Volumenstrom, 0.0);
    EXPECT_DOUBLE_EQ(alt.Leistung, 0.0);
  }
}

}  // namespace
