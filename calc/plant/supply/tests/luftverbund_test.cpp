#include <gtest/gtest.h>

#include <cstring>

#include "calc/plant/supply/luftverbund.h"
#include "supply_umfeld.h"

namespace {

using LuftVerbundTest = supply_test::SupplyTest;

// A further room appended below `oben`.
CLVRaum* NeuerRaum(CLVRaum* oben, const std::string& name, double volumen, int tuer, int fenster) {
  auto r = std::make_unique<CLVRaum>(CLVRaum::RAUM);
  r->Name = name;
  r->Nummer = oben->Nummer;
  r->Raumvolumen.Wert = volumen;
  r->Tuer.Wert = tuer;
  r->Fenster.Wert = fenster;
  CLVRaum* p = r.get();
  oben->HaengeAn(std::move(r), true);
  return p;
}

std::vector<std::string> Namen(const CLuftVerbund& v) {
  std::string t;
  v.Wurzel->SammleNamen(t);
  std::vector<std::string> n;
  for (std::size_t a = 0, e; (e = t.find('\n', a)) != std::string::npos; a = e + 1) n.push_back(t.substr(a, e - a));
  return n;
}

TEST_F(LuftVerbundTest, FrischerVerbundUndBelegungen) {
  CLuftVerbund v;
  EXPECT_EQ(v.Wurzel->ZaehleKnoten(), 3);
  EXPECT_EQ(Namen(v), (std::vector<std::string>{"Projekt", "Belegung 1", "Aufstellraum"}));
  EXPECT_EQ(v.Wurzel->Nummer, 0u);
  EXPECT_EQ(v.Wurzel->Unterraum->Nummer, 1u);
  EXPECT_EQ(v.Wurzel->Unterraum->Unterraum->Art, CLVRaum::AUFSTELLRAUM);
  EXPECT_GE(v.Feuerstaetten.size(), 5u);

  v.LegeBelegungAn(2);
  v.LegeBelegungAn(2);
  v.LegeBelegungAn(3);
  EXPECT_EQ(v.Wurzel->ZaehleKnoten(), 7);
  v.EntferneRaum(2);
  EXPECT_EQ(Namen(v), (std::vector<std::string>{"Projekt", "Belegung 1", "Aufstellraum", "Belegung 3",
                                               "Aufstellraum"}));
  EXPECT_NE(v.Aufstellraum(3), nullptr);
  EXPECT_EQ(v.Aufstellraum(2), nullptr);
}

TEST_F(LuftVerbundTest, LuftzufuhrDerRaeume) {
  CLVRaum aufstell(CLVRaum::AUFSTELLRAUM);
  aufstell.Raumvolumen.Wert = 20.0;
  EXPECT_DOUBLE_EQ(aufstell.BerechneLuftzufuhr(false), 0.0);
  aufstell.Fenster.Wert = 1;
  EXPECT_DOUBLE_EQ(aufstell.BerechneLuftzufuhr(false), 8.0);

  // A further room: no window, nothing whatever its door; with a window and
  // no door only its supply air.
  CLVRaum raum(CLVRaum::RAUM);
  raum.Raumvolumen.Wert = 50.0;
  raum.ZuluftArt.Wert = 1;
  raum.Zuluft.Wert = 10.0;
  raum.Tuer.Wert = 9;
  EXPECT_DOUBLE_EQ(raum.BerechneLuftzufuhr(false), 10.0);
  raum.Fenster.Wert = 2;
  raum.Tuer.Wert = 0;
  EXPECT_DOUBLE_EQ(raum.BerechneLuftzufuhr(false), 10.0);
  EXPECT_DOUBLE_EQ(raum.BerechneLuftzufuhr(true), 0.0);
  raum.ZuluftArt.Wert = 0;
  // The door curve of "Innentür mit Dichtung" runs through 5.1, 5.3, 5.5 and
  // 5.6 kW at 60, 80, 100 and 120 m3 and stays at 5.6 above.
  raum.Tuer.Wert = 3;
  for (const auto& [v, f] : {std::pair{60.0, 5.1}, {70.0, 5.2}, {80.0, 5.3}, {100.0, 5.5}, {120.0, 5.6},
                             {500.0, 5.6}}) {
    raum.Raumvolumen.Wert = v;
    EXPECT_DOUBLE_EQ(raum.BerechneLuftzufuhr(false), Runden(f * 1.6, 10)) << v;
  }
  raum.Raumvolumen.Wert = 59.999;
  EXPECT_NEAR(raum.BerechneLuftzufuhr(false), 8.2, 0.1);
  raum.Raumvolumen.Wert = 40.0;
  for (const auto& [tuer, wert] : {std::pair{1, 13.5}, {4, 13.5}, {2, 14.8}, {5, 14.8}, {6, 16.0}, {8, 16.0}}) {
    raum.Tuer.Wert = tuer;
    EXPECT_NEAR(raum.BerechneLuftzufuhr(false), wert, 0.05) << tuer;
  }
}

TEST_F(LuftVerbundTest, BedarfUndLeistung) {
  CLVRaum r(CLVRaum::RAUM);
  r.AbluftArt.Wert = 1;
  r.Abluft.Wert = 16.0;
  EXPECT_DOUBLE_EQ(r.Luftbedarf(), 16.0);
  r.Feuerstaette.Wert = 4;
  r.Leistung.Wert = 10.0;
  EXPECT_DOUBLE_EQ(r.Luftbedarf(), 32.0);
  r.Feuerstaette.Wert = 10;
  r.Feuerraumoeffnung.Wert = 0.5;
  EXPECT_DOUBLE_EQ(r.Luftbedarf(), 270.0 + 16.0);
  double summe = 0.0;
  r.SummeLeistung(summe);
  EXPECT_DOUBLE_EQ(summe, 170.0 + 10.0);
}

TEST_F(LuftVerbundTest, FensterloserRaumHinterTuerZaehltNicht) {
  CLuftVerbund v;
  CLVRaum* aufstell = v.Aufstellraum(1);
  CLVRaum* keller = NeuerRaum(aufstell, "Keller", 100.0, 3, 0);
  keller->Abluft.Wert = 50.0;
  keller->AbluftArt.Wert = 1;
  CLVRaum* darunter = NeuerRaum(keller, "Lager", 100.0, 9, 1);
  double bedarf = 0.0, angebot = 0.0;
  aufstell->SummiereBilanz(bedarf, angebot, false);
  EXPECT_DOUBLE_EQ(bedarf, 0.0);
  EXPECT_DOUBLE_EQ(angebot, 0.0);
  // With an opening of kind 6 ... 9 it is counted, and so are the rooms below.
  keller->Tuer.Wert = 6;
  aufstell->SummiereBilanz(bedarf, angebot, false);
  EXPECT_DOUBLE_EQ(bedarf, 50.0);
  EXPECT_DOUBLE_EQ(angebot, 40.0);
  (void)darunter;
  // With a sibling too.
  keller->Tuer.Wert = 3;
  NeuerRaum(aufstell, "Flur", 10.0, 3, 0);
  bedarf = angebot = 0.0;
  aufstell->SummiereBilanz(bedarf, angebot, false);
  EXPECT_DOUBLE_EQ(bedarf, 50.0);
  EXPECT_DOUBLE_EQ(angebot, 40.0);
}

TEST_F(LuftVerbundTest, OffenerKaminUndVolumennachweis) {
  CLuftVerbund v;
  v.SetzeFeuerstaette(0, 11, true, 4.0, 0.0, 0.5, "Kamin", 0xFFFFFFFFu, nullptr);
  CLuftVerbund::ErgebnisTexte t;
  ASSERT_TRUE(v.BildeErgebnisTexte(t));
  EXPECT_DOUBLE_EQ(v.Feuerstaetten[0].Bedarf, 180.0);
  EXPECT_EQ(t[0], "entfällt");
  EXPECT_EQ(t[5], "Feuerraumöffnung :");
  EXPECT_EQ(t[6], "0.5000 m²");
  EXPECT_EQ(t[7], "");
  // An additional appliance in a room of the occupancy raises the factor to
  // 540; the rooms' own demand is added.
  v.Aufstellraum(1)->Feuerstaette.Wert = 1;
  v.Aufstellraum(1)->Leistung.Wert = 5.0;
  ASSERT_TRUE(v.BildeErgebnisTexte(t));
  EXPECT_DOUBLE_EQ(v.Feuerstaetten[0].Bedarf, 270.0 + 8.0);

  // Volume proof: 30 m3 plus 20 m3 behind "Offener Durchgang" against 45 kW.
  CLuftVerbund w;
  w.SetzeFeuerstaette(0, 1, false, 4.0, 45.0, 0.0, "Therme", 0xFFFFFFFFu, nullptr);
  w.Aufstellraum(1)->Raumvolumen.Wert = 30.0;
  CLVRaum* neben = NeuerRaum(w.Aufstellraum(1), "Nebenraum", 20.0, 9, 0);
  ASSERT_TRUE(w.BildeErgebnisTexte(t));
  EXPECT_EQ(t[0], "5.0 m³ >> erfüllt");
  EXPECT_EQ(t[7], "50.0");
  neben->Tuer.Wert = 8;
  ASSERT_TRUE(w.BildeErgebnisTexte(t));
  EXPECT_EQ(t[0], "-15.0 m³ >> nicht erfüllt");
}

TEST_F(LuftVerbundTest, WeitereFeuerstaetteImAufstellraum) {
  // Fuel numbers 10 ... 13 are the rows of groups 1 ... 4; fuel 99 has no
  // group.
  g_Brennstoffe.Zeilen[4].BRSTNR = 99;
  g_Brennstoffe.Letzte = 4;
  struct Fall {
    std::uint32_t brennstoff;
    bool offen;
    std::uint32_t typ;
    int erwartet;
  };
  for (const Fall& f : {Fall{12, false, 0, 7}, Fall{13, false, 0, 7}, Fall{10, false, 0, 8}, Fall{11, true, 0, 10},
                        Fall{99, false, 3, 4}, Fall{99, false, 0xFFFFFFFFu, 1}}) {
    CLuftVerbund v;
    v.SetzeFeuerstaette(0, 2, false, 4.0, 20.0, 0.0, "Erste", 0xFFFFFFFFu, nullptr);
    v.SetzeFeuerstaette(0, f.brennstoff, f.offen, 9.0, 8.0, 0.2, "Zweite", f.typ, nullptr);
    EXPECT_EQ(v.Aufstellraum(1)->Feuerstaette.Wert, f.erwartet) << f.brennstoff;
    EXPECT_DOUBLE_EQ(v.Aufstellraum(1)->Leistung.Wert, 8.0);
    EXPECT_EQ(v.Feuerstaetten[0].Typtext, "Erste");
    EXPECT_DOUBLE_EQ(v.Feuerstaetten[0].Foerderdruck.Wert, 4.0);
  }
  // A first appliance of fuel 1, 3 or 5 keeps the class 1: a further one of
  // an unknown group becomes a gas boiler.
  CLuftVerbund v;
  v.SetzeFeuerstaette(0, 3, false, 4.0, 20.0, 0.0, "Erste", 0, nullptr);
  v.SetzeFeuerstaette(0, 99, false, 4.0, 8.0, 0.0, "Zweite", 7, nullptr);
  EXPECT_EQ(v.Feuerstaetten[0].Klasse, 1u);
  EXPECT_EQ(v.Aufstellraum(1)->Feuerstaette.Wert, 5);
}

// Two rooms, two appliances: the installation room of 20 m3 with a window
// holds the second appliance (an oil stove of 5 kW), the living room of
// 30 m3 behind an open passage has a window; the first appliance gives
// 11 kW.
TEST_F(LuftVerbundTest, ZweiRaeumeZweiFeuerstaettenBilanz) {
  CLuftVerbund v;
  CLVRaum* aufstell = v.Aufstellraum(1);
  aufstell->Raumvolumen.Wert = 20.0;
  aufstell->Fenster.Wert = 1;
  NeuerRaum(aufstell, "Wohnzimmer", 30.0, 9, 1);
  v.SetzeFeuerstaette(0, 1, false, 4.0, 11.0, 0.0, "Gas-Raumheizer", 0xFFFFFFFFu, nullptr);
  v.SetzeFeuerstaette(0, 12, false, 4.0, 5.0, 0.0, "Ölofen", 0xFFFFFFFFu, nullptr);
  CLuftVerbund::ErgebnisTexte t;
  ASSERT_TRUE(v.BildeErgebnisTexte(t));
  // Volume: 20 + 30 m3 against 11 kW; demand 17.6 + 8.0 m3/h against the
  // windows' 8.0 + 12.0 m3/h.
  const CLuftVerbund::ErgebnisTexte erwartet = {"39.0 m³ >> erfüllt",   "-5.6 m³/h >> nicht erfüllt",
                                                "25.6",                 "Gas-Raumheizer",
                                                "4.0 Pa",               "Nennwärmeleistung :",
                                                "11.0 kW",              "50.0",
                                                "20.0"};
  EXPECT_EQ(t, erwartet);
  EXPECT_DOUBLE_EQ(v.SummeVerbrennungsluft(), 16.0);

  CAusgabeListe zeilen;
  int n = 4;
  v.DruckZeilen(n, zeilen);
  EXPECT_EQ(n, 5);
  std::vector<std::string> labels;
  for (const auto& z : zeilen) {
    EXPECT_EQ(z->Nummer, "05.0.0");
    labels.push_back(z->Bezeichnung);
  }
  const std::vector<std::string> erwarteteLabels = {
      "Nachweis Verbrennungsluft (Belegung 1)", "Schutzziel 1", "(Verdünnungsraum)", "Schutzziel 2",
      "Verbrennungsluft", "Feuerstätte", "Brennstoff", "Nennwärmeleistung", "notwendiger Förderdruck Zuluft",
      "Aufstellraum (1.3)", "Raumvolumen", "Fenster", "Zuluft", "Abluft", "zusätzliche Feuerstätte",
      " - Nennwärmeleistung", "anrechenbarer Volumenstrom", "Wohnzimmer ()", "Raumvolumen", "Fenster",
      "Tür/Öffnung", "Zuluft", "Abluft", "zusätzliche Feuerstätte", "anrechenbarer Volumenstrom"};
  EXPECT_EQ(labels, erwarteteLabels);
  EXPECT_EQ(zeilen[2]->Wert[3], "ja");
  EXPECT_EQ(zeilen[4]->Wert[3], "nein");
  EXPECT_EQ(zeilen[14]->Wert[0], "Ölofen");
  EXPECT_EQ(zeilen[20]->Wert[0], "Offener Durchgang");
  EXPECT_DOUBLE_EQ(aufstell->Bilanzwert.Wert, 0.0);
  EXPECT_DOUBLE_EQ(aufstell->Unterraum->Bilanzwert.Wert, 12.0);
}

TEST_F(LuftVerbundTest, KlasseNullUndZweiBelegungenInDenZeilen) {
  CLuftVerbund v;
  v.LegeBelegungAn(2);
  v.SetzeFeuerstaette(0, 7, false, 4.0, 11.0, 0.0, "A", 0, nullptr);
  v.SetzeFeuerstaette(1, 7, false, 4.0, 11.0, 0.0, "B", 0, nullptr);
  CAusgabeListe zeilen;
  int n = 0;
  v.DruckZeilen(n, zeilen);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(zeilen.front()->Nummer, "01.0.0");
  EXPECT_EQ(zeilen.back()->Nummer, "02.0.0");
  EXPECT_EQ(zeilen[2]->Wert[0], "");
  EXPECT_EQ(zeilen[2]->Wert[3], "entfällt");
}

TEST_F(LuftVerbundTest, WertAenderungLoeschtHilfen) {
  CLuftVerbund v;
  CLVRaum* r = v.Aufstellraum(1);
  r->Volumenhilfe = std::make_unique<CRaum>();
  r->Leitung = std::make_unique<CVerbLuftTRGI>();
  r->Zuluft.Status = 2;
  v.AktuellerRaum = r;
  EXPECT_EQ(v.WertGeaendert(&r->Raumvolumen), 1);
  EXPECT_EQ(r->Volumenhilfe, nullptr);
  EXPECT_EQ(v.WertGeaendert(&r->Zuluft), 1);
  EXPECT_EQ(r->Leitung, nullptr);
  EXPECT_EQ(r->Zuluft.Status, 0);
  EXPECT_EQ(v.WertGeaendert(&r->Abluft), 0);
  std::string m;
  EXPECT_EQ(v.PruefeAlleGrenzen(m, nullptr), 0);
}

TEST_F(LuftVerbundTest, ZuluftleitungWirdNurGueltigUndGewolltUebernommen) {
  CVerbLuft leitung(&aufbau);
  leitung.Laenge.Wert = 2.0;
  leitung.Durchmesser.Wert = 0.1;
  leitung.BerechneQuerschnitt();
  std::string m;
  leitung.PruefeAlleGrenzen(m, nullptr);
  ASSERT_EQ(leitung.EingabeStatus, 1);
  CLuftVerbund v;
  v.CalcWithVll = 0;
  v.SetzeFeuerstaette(0, 2, false, 4.0, 20.0, 0.0, "G", 0, &leitung);
  EXPECT_EQ(v.Aufstellraum(1)->Leitung, nullptr);
  v.CalcWithVll = 1;
  v.SetzeZuluftLeitung(&leitung);
  CLVRaum* r = v.Aufstellraum(1);
  ASSERT_NE(r->Leitung, nullptr);
  EXPECT_EQ(r->ZuluftArt.Wert, 3);
  EXPECT_DOUBLE_EQ(r->Zuluft.Wert, 74.8);
  EXPECT_EQ(r->Zuluft.Status, 2);
  EXPECT_DOUBLE_EQ(v.GetZuluftErgebnis(), 74.8);
  CVerbLuftTRGI ziel;
  EXPECT_TRUE(v.HoleZuluftLeitung(ziel));
  EXPECT_DOUBLE_EQ(ziel.Laenge.Wert, 2.0);

  // The room's rows carry the duct's rows between two blank rows.
  CAusgabeListe zeilen;
  r->RaumZeilen(3, zeilen);
  ASSERT_GT(zeilen.size(), 6u);
  EXPECT_EQ(zeilen[3]->Wert[0], "Kanal ins Freie");
  EXPECT_EQ(zeilen[4]->Bezeichnung, " - Volumenstrom");
  EXPECT_EQ(zeilen[4]->Wert[0].substr(0, 4), "74.8");
  EXPECT_EQ(zeilen[5]->Bezeichnung, " ");
  EXPECT_EQ(zeilen[6]->Bezeichnung, "Verbrennungsluftleitung");
}

// A supply duct whose flow has no solution (the appliance leaves a negative
// pressure difference) counts no supply air in the balance, and the
// compound's duct calculation says so; with a positive pressure the same
// duct delivers its flow.
TEST_F(LuftVerbundTest, ZuluftleitungOhneLoesungZaehltNichts) {
  CVerbLuft leitung(&aufbau);
  leitung.Laenge.Wert = 2.0;
  leitung.Durchmesser.Wert = 0.1;
  leitung.BerechneQuerschnitt();
  std::string m;
  leitung.PruefeAlleGrenzen(m, nullptr);
  ASSERT_EQ(leitung.EingabeStatus, 1);
  for (const auto& [druck, zuluft] : {std::pair{-4.0, 0.0}, {4.0, 74.8}}) {
    CLuftVerbund v;
    v.CalcWithVll = 1;
    v.SetzeFeuerstaette(0, 2, false, druck, 20.0, 0.0, "G", 0, &leitung);
    CLVRaum* r = v.Aufstellraum(1);
    ASSERT_NE(r->Leitung, nullptr) << druck;
    EXPECT_EQ(r->Zuluft.Wert, zuluft) << druck;
    EXPECT_EQ(v.Wurzel->BerechneZuluftLeitungen(), druck > 0) << druck;
    EXPECT_EQ(r->Zuluft.Wert, zuluft) << druck;
    EXPECT_EQ(v.GetZuluftErgebnis(), zuluft) << druck;
  }
}

TEST_F(LuftVerbundTest, DateiRundreiseMitPfaden) {
  CLuftVerbund q;
  q.LegeBelegungAn(2);
  CLVRaum* a = q.Aufstellraum(1);
  a->Raumvolumen.Wert = 25.0;
  a->Volumenhilfe = std::make_unique<CRaum>();
  a->Volumenhilfe->Hoehe.Wert = 2.5;
  a->Leitung = std::make_unique<CVerbLuftTRGI>();
  a->Leitung->Laenge.Wert = 3.5;
  CLVRaum* k = NeuerRaum(a, "Küche", 15.0, 1, 2);
  NeuerRaum(k, "Speisekammer", 3.0, 4, 0);
  NeuerRaum(a, "Flur", 8.0, 9, 0);
  q.Bemerkung = "Altbau";
  q.TrgiZvshk = 1;
  q.CalcWithVll = 1;
  q.Feuerstaetten[1].Typtext = "Kessel";
  q.Feuerstaetten[1].Angebot = 12.5;

  CLuftVerbund z;
  supply_test::RundReise(q, z, 118);
  EXPECT_EQ(Namen(z), Namen(q));
  EXPECT_EQ(z.Wurzel->ZaehleKnoten(), 8);
  CLVRaum* za = z.Aufstellraum(1);
  ASSERT_NE(za, nullptr);
  EXPECT_DOUBLE_EQ(za->Raumvolumen.Wert, 25.0);
  ASSERT_NE(za->Volumenhilfe, nullptr);
  EXPECT_DOUBLE_EQ(za->Volumenhilfe->Hoehe.Wert, 2.5);
  ASSERT_NE(za->Leitung, nullptr);
  EXPECT_DOUBLE_EQ(za->Leitung->Laenge.Wert, 3.5);
  EXPECT_EQ(za->Unterraum->Kennung, "RRR");  // path codes as stored
  EXPECT_EQ(za->Unterraum->Naechster->Kennung, "RRRL");
  EXPECT_EQ(za->Unterraum->Unterraum->Name, "Speisekammer");
  EXPECT_EQ(z.Bemerkung, "Altbau");
  EXPECT_EQ(z.TrgiZvshk, 1);
  EXPECT_EQ(z.Feuerstaetten[1].Typtext, "Kessel");
  EXPECT_DOUBLE_EQ(z.Feuerstaetten[1].Angebot, 12.5);

  // A copy is deep.
  CLuftVerbund c(q);
  c.Aufstellraum(1)->Unterraum->Name = "anders";
  EXPECT_EQ(q.Aufstellraum(1)->Unterraum->Name, "Küche");
}

// A compound is written with the records of its own plant, even when a
// plant file opened since has raised the process-wide maximum: reading it
// back after its own plant structure (which resets the maximum) must find
// the tree behind the records.
TEST_F(LuftVerbundTest, DateiMitDenSaetzenDerEigenenAnlage) {
  const int vorher = g_MaxBelegungen;
  g_MaxBelegungen = 5;
  CLuftVerbund q;
  q.Bemerkung = "eigene Anlage";
  q.Feuerstaetten[4].Typtext = "Fünfte";
  g_MaxBelegungen = 8;  // another plant file of eight occupancies
  zv::archive::ArchiveWriter w;
  q.Serialize(w);
  g_MaxBelegungen = 5;  // this plant's structure is read first
  CLuftVerbund z;
  zv::archive::ArchiveReader r(w.data());
  z.Serialize(r, 118);
  g_MaxBelegungen = vorher;
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(z.Feuerstaetten.size(), 5u);
  EXPECT_EQ(z.Feuerstaetten[4].Typtext, "Fünfte");
  EXPECT_EQ(z.Bemerkung, "eigene Anlage");
  EXPECT_EQ(Namen(z), Namen(q));
}

// The compound's bytes of an older file: five records, the tree and no
// remark and switches.
std::string AlteDatei(const CLuftVerbund& v, int version) {
  zv::archive::ArchiveWriter w;
  w.u32(1);
  for (int i = 0; i < 5; ++i) {
    const CLVFeuerstaette& f = v.Feuerstaetten[static_cast<std::size_t>(i)];
    f.Nennleistung.Serialize(w);
    f.Feuerraumoeffnung.Serialize(w);
    f.Foerderdruck.Serialize(w);
    w.u32(f.Brennstoff);
    w.u32(f.Klasse);
    w.u32(0);
    w.f64(f.LeistungVolumen);
    w.f64(f.Bedarf);
    w.string(f.Typtext);
    w.f64(f.Angebot);
  }
  w.u32(static_cast<std::uint32_t>(v.Wurzel->ZaehleKnoten()));
  std::vector<std::pair<const CLVRaum*, std::string>> knoten;
  struct {
    void operator()(const CLVRaum* k, std::string p, std::vector<std::pair<const CLVRaum*, std::string>>& l) {
      for (; k; k = k->Naechster.get()) {
        l.push_back({k, p});
        if (k->Unterraum) (*this)(k->Unterraum.get(), p + "R", l);
        p += "L";
      }
    }
  } sammle;
  sammle(v.Wurzel.get(), "", knoten);
  for (const auto& [k, p] : knoten) k->Serialize(w, version < 39 ? k->Kennung : p);
  if (version >= 46) w.string(v.Bemerkung);
  return w.data();
}

TEST_F(LuftVerbundTest, AeltereDateien) {
  CLuftVerbund q;
  q.Feuerstaetten[0].Typtext = "Therme";
  q.Bemerkung = "Notiz";
  // Version 96: five records, remark, no switches.
  const std::string d96 = AlteDatei(q, 96);
  CLuftVerbund z;
  z.TrgiZvshk = z.CalcWithVll = 7;
  zv::archive::ArchiveReader r(d96);
  z.Serialize(r, 90);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(z.TrgiZvshk, 0);
  EXPECT_EQ(z.CalcWithVll, 0);
  EXPECT_EQ(z.Bemerkung, "Notiz");
  EXPECT_EQ(z.Feuerstaetten[0].Typtext, "Therme");
  EXPECT_GE(z.Feuerstaetten.size(), 5u);
  EXPECT_EQ(z.Wurzel->ZaehleKnoten(), 3);

  // Version 38 places the nodes by their level codes.
  const std::string d38 = AlteDatei(q, 38);
  CLuftVerbund alt;
  zv::archive::ArchiveReader r38(d38);
  alt.Serialize(r38, 38);
  EXPECT_TRUE(r38.atEnd());
  EXPECT_EQ(Namen(alt), (std::vector<std::string>{"Projekt", "Belegung 1", "Aufstellraum"}));
  EXPECT_TRUE(alt.Bemerkung.empty());
}

TEST_F(LuftVerbundTest, BeschaedigteDateiWirdAbgewiesen) {
  CLuftVerbund q;
  zv::archive::ArchiveWriter w;
  q.Serialize(w);
  const std::string gut = w.data();
  // The node count follows the records: find it as the first u32 of 3
  // after them.
  zv::archive::ArchiveWriter saetze;
  saetze.u32(0);
  for (const auto& f : q.Feuerstaetten) f.Serialize(saetze);
  const std::size_t stelle = saetze.size();
  for (std::uint32_t anzahl : {0u, 200000u, 5000u}) {
    std::string d = gut;
    std::memcpy(d.data() + stelle, &anzahl, 4);
    CLuftVerbund z;
    z.Bemerkung = "bleibt";
    zv::archive::ArchiveReader r(d);
    EXPECT_THROW(z.Serialize(r, 118), zv::archive::ArchiveError) << anzahl;
    EXPECT_EQ(z.Bemerkung, "bleibt");
    EXPECT_EQ(z.Wurzel->ZaehleKnoten(), 3);
  }
  // A node whose path leads nowhere is dropped.
  CLuftVerbund p;
  p.Aufstellraum(1)->Kennung = "x";
  CLVRaum* w2 = NeuerRaum(p.Aufstellraum(1), "Weg", 1.0, 0, 0);
  (void)w2;
  std::unique_ptr<CLVRaum> frei = std::make_unique<CLVRaum>(CLVRaum::RAUM);
  EXPECT_FALSE(CLVRaum::FuegeNachPfadEin(p.Wurzel.get(), frei, "RLLR"));
  EXPECT_FALSE(CLVRaum::FuegeNachPfadEin(p.Wurzel.get(), frei, "RX"));
  EXPECT_FALSE(CLVRaum::FuegeNachPfadEin(p.Wurzel.get(), frei, "R"));  // taken
  EXPECT_TRUE(CLVRaum::FuegeNachPfadEin(p.Wurzel.get(), frei, "RL"));
}

}  // namespace
