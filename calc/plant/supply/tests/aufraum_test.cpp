#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "calc/plant/supply/zustand.h"
#include "calc/plant/supply/aufraum.h"
#include "calc/physics/components/modul.h"
#include "kwxlib/core/einheit.h"
#include "supply_umfeld.h"

namespace {

using AufRaumTest = supply_test::SupplyTest;

TEST_F(AufRaumTest, ImportDerVerbrennungsluftzufuhr) {
  {
    CAufRaum r;
    r.LeseVerbrennungsluftzufuhr(Datei("a.ini", "[Verbrennunsgluftzufuhr-1]\r\nElement=Öffnung ins Freie\r\n"));
    EXPECT_EQ(r.Zuluftart.Wert, 0);
    EXPECT_DOUBLE_EQ(r.Foerderdruck.Wert, 3.0);
    EXPECT_EQ(r.EingabeStatus, 1);
  }
  {
    CAufRaum r;
    r.LeseVerbrennungsluftzufuhr(Datei("b.ini", "[Verbrennunsgluftzufuhr-1]\r\nElement=Lüftungsverbund\r\n"));
    EXPECT_EQ(r.Zuluftart.Wert, 1);
    EXPECT_DOUBLE_EQ(r.Foerderdruck.Wert, 4.0);
  }
  {
    CAufRaum r;
    r.LeseVerbrennungsluftzufuhr(Datei("c.ini",
                                       "[Verbrennunsgluftzufuhr-1]\r\nElement=Verbrennungsluftzuleitung\r\n"
                                       "Länge=3.5\r\nQuerschnitt=150\r\nQuerschnittsform=Rechteckig\r\n"
                                       "AnzahlRichtungsänderungen=2\r\n"));
    EXPECT_EQ(r.Zuluftart.Wert, 3);
    EXPECT_EQ(r.Leitung.Form.Wert, 2);
    EXPECT_NEAR(r.Leitung.Weite1.Wert, 0.1, 1e-12);
    EXPECT_NEAR(r.Leitung.Weite2.Wert, 0.15, 1e-12);
    EXPECT_DOUBLE_EQ(r.Leitung.Laenge.Wert, 3.5);
    const CZetaEintrag* e = r.Leitung.Widerstaende.Eintrag;
    EXPECT_EQ(e[0].Art, 2);
    EXPECT_EQ(e[0].Anzahl.Wert, 2);
    EXPECT_EQ(e[1].Art, 28);
    EXPECT_EQ(e[2].Art, 26);
    EXPECT_EQ(r.Leitung.EingabeStatus, 1);
    EXPECT_NEAR(r.Leitung.Flaeche.Wert, 0.015, 1e-12);
  }
  {
    CAufRaum r;
    r.LeseVerbrennungsluftzufuhr(Datei("d.ini",
                                       "[Verbrennunsgluftzufuhr-1]\r\nElement=Verbrennungsluftzuleitung\r\n"
                                       "Länge=2\r\nQuerschnitt=100\r\nQuerschnittsform=Quadratisch\r\n"));
    EXPECT_NEAR(r.Leitung.Weite1.Wert, 0.1, 1e-12);
    EXPECT_NEAR(r.Leitung.Flaeche.Wert, 0.01, 1e-12);
    EXPECT_NEAR(r.Leitung.Durchmesser.Wert, 0.1, 1e-12);
    EXPECT_EQ(r.Leitung.Widerstaende.Eintrag[0].Art, 28);  // no bends
  }
}

TEST_F(AufRaumTest, VerbrennungsluftleitungNachMassenstrom) {
  zuluft.massenstrom = 0.02;
  CAufRaum r;
  r.SetzeVerbrennungsluftleitung();
  EXPECT_EQ(r.Zuluftart.Wert, 3);
  EXPECT_DOUBLE_EQ(r.Leitung.Durchmesser.Wert, 0.14);
  EXPECT_DOUBLE_EQ(r.Leitung.Laenge.Wert, 1.0);
  EXPECT_DOUBLE_EQ(r.Leitung.Rauhigkeit.Wert, 0.001);
  EXPECT_DOUBLE_EQ(r.Leitung.Temperatur.Wert, 15.0);
  EXPECT_NEAR(r.Leitung.Flaeche.Wert, 0.14 * 0.14 * 3.141592654 / 4, 1e-12);
  EXPECT_EQ(r.Leitung.Widerstaende.Eintrag[0].Art, 1);
  EXPECT_DOUBLE_EQ(r.Leitung.Widerstaende.Eintrag[0].Winkel.Wert, 90.0);
  EXPECT_EQ(r.Leitung.Widerstaende.Eintrag[1].Art, 24);

  // The room's pressure is then the duct's loss.
  zv::supply::Zustand z;
  z.Luftmassenstrom = 0.02;
  const double dp = r.GetDruckverlust(z, &aufbau);
  EXPECT_GT(dp, 0.0);
  EXPECT_DOUBLE_EQ(r.Foerderdruck.Wert, dp);
  EXPECT_EQ(r.Leitung.Ergebnisse.size(), 1u);
  r.Zuluftart.Wert = 1;
  r.Foerderdruck.Wert = 4.0;
  EXPECT_DOUBLE_EQ(r.GetDruckverlust(z, &aufbau), 4.0);
}

// The duct of a single-occupancy room keeps the flow of full load and of
// part load (a run's first case starts them anew) and lists each under
// its name, after a save and a load too; a file of before with only the
// last case's record lists no flow it cannot name.
TEST_F(AufRaumTest, LeitungZeigtDenStromJeLast) {
  zuluft.massenstrom = 0.02;
  CAufRaum r;
  r.SetzeVerbrennungsluftleitung();
  const double voll = 5.25, teil = 2.5;
  zuluft.voll = &voll;
  zuluft.teil = &teil;
  auto rechne = [&](std::uint16_t lastfall, std::uint16_t fallindex, double m) {
    g_Lastfall = lastfall;
    g_Fallindex = fallindex;
    zv::supply::Zustand z;
    z.Luftmassenstrom = m;
    r.GetDruckverlust(z, &aufbau);
  };
  // A stale record of an earlier run goes with the new run's first case.
  rechne(2, 3, 0.5);
  rechne(1, 0xFFFF, 0.018);
  rechne(2, 1, 0.004);
  rechne(130, 2, 0.004);  // the part load's companion: the same load
  g_Lastfall = 0;
  g_Fallindex = 0;
  ASSERT_EQ(r.Leitung.Ergebnisse.size(), 2u);
  // m / rho * 3600 with rho = pL / 288 / (15 °C + 273.15), to 0.1 m³/h.
  const double rho = aufbau.m_Grunddaten.m_pLAktuell / 288.0 / (15.0 + 273.15);
  const auto stunde = [&](double m) { return std::round(m / rho * 3600.0 * 10.0) / 10.0; };
  auto zeilen = [](CAufRaum& raum) {
    CAusgabeListe liste;
    int n = 0;
    raum.AusgabeZeilen(n, liste);
    std::map<std::string, std::vector<std::string>> werte;
    for (const auto& z : liste) werte[z->Bezeichnung] = {z->Wert[0], z->Wert[1], z->Einheit};
    return werte;
  };
  const auto pruefe = [&](CAufRaum& raum) {
    auto w = zeilen(raum);
    EXPECT_EQ(w[""][0], "Volllast");
    EXPECT_EQ(w[""][1], "Teillast");
    EXPECT_EQ(w["Zuluftmassenstrom"][0].substr(0, 5), "0.018");
    EXPECT_EQ(w["Zuluftmassenstrom"][1].substr(0, 5), "0.004");
    EXPECT_DOUBLE_EQ(std::stod(w["Zuluftvolumenstrom"][0]), stunde(0.018));
    EXPECT_DOUBLE_EQ(std::stod(w["Zuluftvolumenstrom"][1]), stunde(0.004));
    EXPECT_EQ(w["Zuluftvolumenstrom"][2], "m³/h");
  };
  pruefe(r);
  CAufRaum geladen;
  supply_test::RundReise(r, geladen, 118);
  pruefe(geladen);
  // Only the last case's record, as files of before hold it.
  r.Leitung.Ergebnisse.pop_back();
  r.Leitung.Fall = 0;
  auto alt = zeilen(r);
  EXPECT_EQ(alt.count("Zuluftmassenstrom"), 0u);
  EXPECT_EQ(alt.count("Zuluftvolumenstrom"), 0u);
  // A plant without part load: its one record is the full load's.
  zuluft.teil = nullptr;
  auto ohne = zeilen(r);
  EXPECT_EQ(ohne[""][0], "Volllast");
  EXPECT_EQ(ohne["Zuluftmassenstrom"][0].substr(0, 5), "0.018");
  // Multiple occupancy keeps one record, restarted at every call, and
  // names no load.
  dokument.mehrfach = true;
  zuluft.teil = &teil;
  rechne(2, 5, 0.03);
  EXPECT_EQ(r.Leitung.Ergebnisse.size(), 1u);
  auto mf = zeilen(r);
  EXPECT_EQ(mf.count(""), 0u);
  EXPECT_EQ(mf["Zuluftmassenstrom"][0].substr(0, 4), "0.03");
  g_Lastfall = 0;
  g_Fallindex = 0;
}

TEST_F(AufRaumTest, ZeilenUnterUeberdruck) {
  CAufRaum r;
  r.Foerderdruck.Wert = 3.0;
  CAusgabeListe zeilen;
  int n = 2;
  r.AusgabeZeilen(n, zeilen);
  ASSERT_EQ(zeilen.size(), 3u);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(zeilen[0]->Nummer, "03.0.0");
  EXPECT_EQ(zeilen[0]->Bezeichnung, "Aufstellraum");
  EXPECT_EQ(zeilen[1]->Bezeichnung, "AUFSTELLRAUM");
  EXPECT_EQ(zeilen[1]->Wert[0], "Heizraum");
  EXPECT_EQ(zeilen[1]->Art, 1);
  EXPECT_EQ(zeilen[2]->Bezeichnung, "notwendiger Förderdruck Zuluft");
  EXPECT_EQ(zeilen[2]->Wert[0].substr(0, 2), "3 ");
  EXPECT_EQ(zeilen[2]->Einheit, "Pa");

  // Under positive pressure a room with an opening prints nothing.
  aufbau.m_Ueberdruck.Wert = 1;
  zeilen.clear();
  r.AusgabeZeilen(n, zeilen);
  EXPECT_TRUE(zeilen.empty());
  EXPECT_EQ(n, 3);
  // With a duct it prints the room, the head's supply pressures and the duct.
  r.Zuluftart.Wert = 3;
  const double voll = 5.25, teil = 2.5;
  zuluft.voll = &voll;
  zuluft.teil = &teil;
  r.AusgabeZeilen(n, zeilen);
  ASSERT_GT(zeilen.size(), 4u);
  EXPECT_EQ(zeilen[1]->Wert[0], "Belüftung über Verbrennungsluftleitung");
  EXPECT_EQ(zeilen[2]->Wert[0].substr(0, 4), "5.25");
  EXPECT_EQ(zeilen[2]->Wert[1].substr(0, 3), "2.5");
  EXPECT_EQ(zeilen[3]->Bezeichnung, "Verbrennungsluftleitung");
  // The exponent row in multiple occupancy.
  dokument.mehrfach = true;
  const double exponent = 1.5;
  zuluft.exponent = &exponent;
  zeilen.clear();
  r.AusgabeZeilen(n, zeilen);
  EXPECT_EQ(zeilen[3]->Bezeichnung, "Exponent");
  EXPECT_EQ(zeilen[3]->Wert[0], "1.5");
}

TEST_F(AufRaumTest, DateiMitUndOhneLeitung) {
  CAufRaum q;
  q.Zuluftart.Wert = 3;
  q.Foerderdruck.Wert = 2.5;
  q.Leitung.Laenge.Wert = 7.0;
  q.EingabeStatus = 1;
  CAufRaum z;
  supply_test::RundReise(q, z, 118);
  EXPECT_TRUE(z == q);
  EXPECT_EQ(z.Leitung.Bildnummer, 62);
  CAufRaum spd;
  supply_test::RundReise(q, spd, 118, true);
  EXPECT_DOUBLE_EQ(spd.Foerderdruck.Wert, 2.5);
  EXPECT_DOUBLE_EQ(spd.Leitung.Laenge.Wert, 0.0);  // as constructed
  for (const auto& [name, ist] : {std::pair{"anlage.spd", true}, {"A.SpD", true}, {"anlage.zvn", false},
                                  {"spd", false}}) {
    EXPECT_EQ(CAufRaum::IstSpdDatei(name), ist) << name;
  }
}

TEST_F(AufRaumTest, EinheitDesEinzelraumsBleibtDieZuerstGelesene) {
  // The single room reads its display unit once per process with its
  // limits; the records of a multiple-occupancy plant read it every time.
  CAufRaum erster;
  Profil("[AufRaum]\n0x0464=769 # 0x0301\n");
  CAufRaum zweiter;
  CAufRaum_MF satz;
  EXPECT_EQ(zweiter.Foerderdruck.AnzeigeEinheit, erster.Foerderdruck.AnzeigeEinheit);
  EXPECT_EQ(satz.Foerderdruck.AnzeigeEinheit, EINHEIT_MBAR);
}

TEST_F(AufRaumTest, MehrfachbelegungsRaum) {
  CAufRaum_MF r;
  EXPECT_EQ(r.Art.Wert, 1);
  EXPECT_DOUBLE_EQ(r.Exponent.Wert, 1.5);
  EXPECT_DOUBLE_EQ(r.Foerderdruck.Wert, 4.0);
  r.Art.Wert = 0;
  r.Vorschlag(&r.Foerderdruck);
  EXPECT_DOUBLE_EQ(r.Foerderdruck.Wert, 3.0);
  r.Foerderdruck.Wert = 3.0;
  EXPECT_EQ(r.WertGeaendert(&r.Foerderdruck), 1);
  EXPECT_EQ(r.Foerderdruck.Status, 2);
  r.Foerderdruck.Wert = 3.5;
  r.WertGeaendert(&r.Foerderdruck);
  EXPECT_DOUBLE_EQ(r.Foerderdruck.Wert, 3.5);
  EXPECT_EQ(r.Foerderdruck.Status, 0);
  EXPECT_EQ(r.WertGeaendert(&r.Exponent), 0);

  r.Foerderdruck.Wert = 4.0;
  r.SummeEinstellwert = 0.02;
  r.SummeFall = 0.01;
  r.SkaliereWert();
  EXPECT_DOUBLE_EQ(r.FoerderdruckFall, 4.0 * std::pow(0.5, 1.5));
  EXPECT_DOUBLE_EQ(r.Daten().FoerderdruckFall(), r.FoerderdruckFall);
  // Without a setting-value flow the pressure is not scaled (no NaN).
  r.SummeEinstellwert = 0.0;
  r.SkaliereWert();
  EXPECT_DOUBLE_EQ(r.FoerderdruckFall, 4.0);

  r.Belegung = 2;
  r.Position = 1;
  r.RaumNummer = 7;
  r.GemeinsamerRaum = 1;
  CAufRaum_MF z;
  supply_test::RundReise(r, z, 118);
  EXPECT_EQ(z.Belegung, 2u);
  EXPECT_EQ(z.GemeinsamerRaum, 1u);
  EXPECT_EQ(z.RaumNummer, 0u);  // not stored
  EXPECT_DOUBLE_EQ(z.Foerderdruck.Wert, 4.0);

  std::string m;
  r.Foerderdruck.Wert = 120.0;
  EXPECT_EQ(r.PruefeAlleGrenzen(m, nullptr), 1);
  EXPECT_EQ(m, "notwendiger Förderdruck Zuluft: Wert von 0.0 bis 100.0 Pa\r\n");
}

TEST_F(AufRaumTest, RaumlisteAnpassen) {
  CAufRaumListe liste;
  PasseAufRaumListeAn(liste, 3, false, -1);
  ASSERT_EQ(liste.size(), 3u);
  for (std::uint32_t i = 0; i < 3; ++i) liste[i]->Belegung = i + 1;
  PasseAufRaumListeAn(liste, 2, true, -1);
  EXPECT_EQ(liste.size(), 3u);
  PasseAufRaumListeAn(liste, 2, false, 0);
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(liste[0]->Belegung, 2u);
  PasseAufRaumListeAn(liste, 4, false, -1);
  EXPECT_EQ(liste.size(), 4u);
  PasseAufRaumListeAn(liste, 1, false, -1);
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0]->Belegung, 2u);
}

TEST_F(AufRaumTest, GemeinsamerUndGetrennteRaeume) {
  CAufRaum raum;
  CAufRaumListe liste;
  PasseAufRaumListeAn(liste, 2, false, -1);
  liste[0]->RaumNummer = liste[1]->RaumNummer = 1;
  liste[0]->Art.Wert = 1;
  liste[0]->Foerderdruck.Wert = 4.5;
  GleicheAufRaeumeAb(raum, liste);
  EXPECT_EQ(liste[1]->GemeinsamerRaum, 1u);
  EXPECT_EQ(raum.Zuluftart.Wert, 1);
  EXPECT_DOUBLE_EQ(raum.Foerderdruck.Wert, 4.5);
  EXPECT_EQ(raum.EingabeStatus, 2);
  // Separate rooms: a duct becomes an opening, 3 Pa with exponent 2.
  raum.Zuluftart.Wert = 3;
  liste[1]->RaumNummer = 2;
  GleicheAufRaeumeAb(raum, liste);
  EXPECT_EQ(liste[0]->GemeinsamerRaum, 0u);
  EXPECT_EQ(raum.Zuluftart.Wert, 0);
  for (const auto& r : liste) {
    EXPECT_EQ(r->Art.Wert, 0);
    EXPECT_DOUBLE_EQ(r->Foerderdruck.Wert, 3.0);
    EXPECT_EQ(r->Foerderdruck.Status, 2);
    EXPECT_DOUBLE_EQ(r->Exponent.Wert, 2.0);
  }
  EXPECT_DOUBLE_EQ(raum.Foerderdruck.Wert, 3.0);

  // The page's copies come back; a faulty one makes the receiver faulty.
  CAufRaumListe kopien;
  for (const auto& r : liste) kopien.push_back(std::make_unique<CAufRaum_MF>(*r));
  kopien[1]->Foerderdruck.Wert = 500.0;
  CAufRaum_MF empfaenger;
  UebernehmeAufRaumListe(empfaenger, liste, kopien, nullptr, 0);
  EXPECT_EQ(dokument.geaendert, 1);
  EXPECT_EQ(liste[0]->EingabeStatus, 1);
  EXPECT_EQ(liste[1]->EingabeStatus, 2);
  EXPECT_EQ(empfaenger.EingabeStatus, 2);
}

}  // namespace
