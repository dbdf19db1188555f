// The chimney head's rows of the listings: insulation rows, the result
// block per case and the EN 13384-2 proof table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/results/ausgabezeile.h"
#include "calc/results/skopf.h"
#include "calc/results/tests/kopftestdokument.h"

namespace {

// "number|kind|label|value 1|...|value 5|unit", trailing empty columns kept.
std::vector<std::string> Text(const CAusgabeListe& liste) {
  // Value texts are the value type's four-decimal output texts, whose
  // trailing zeros become blanks ("12.5   ").
  std::vector<std::string> aus;
  for (const auto& z : liste) {
    std::string t = z->Nummer + "|" + std::to_string(z->Art) + "|" + z->Bezeichnung;
    for (const std::string& w : z->Wert) t += "|" + w;
    aus.push_back(t + "|" + z->Einheit);
  }
  return aus;
}

struct KopfZeilenTest : ::testing::Test {
  zv::results::test::KopfTestDokument doc;
  CSKopf kopf;
  CAusgabeListe liste;
  int abschnitt = 4;

  CErgebnis& Ergebnis() {
    auto e = std::make_unique<CErgebnis>();
    e->FallBezeichnung = " (VL/Einstellwert)";
    e->KWert = 3.006536;
    e->TUmgebung = -2.5;
    e->Tiob = 41.9608;
    e->Tg = 38.1234;
    e->Pz = 18.1234;
    e->Pze = 16.4321;
    e->PZuluft = 4.0625;
    kopf.Ergebnisse.push_back(std::move(e));
    kopf.AktFall = kopf.AnzahlErgebnisse() - 1;
    return *kopf.Ergebnisse.back();
  }
};

TEST_F(KopfZeilenTest, ErgebnisblockEinesFalls) {
  kopf.AlphaAussen.Wert = 8.0625;
  Ergebnis();
  kopf.StoffwertZeilen(liste, abschnitt);
  EXPECT_EQ(abschnitt, 5);
  const std::vector<std::string> erwartet = {
      "05.0.0|1|Mündung||||||",
      "05.0.0|2|Temperatur  (VL/Einstellwert)||||||",
      "05.0.0|4|||||||",
      "05.0.0|0|Wärmeübergangskoeffizient, außen :|8.0625|||||W/(m²*K)",
      "05.0.0|0|Wärmedurchgangskoeffizient :|3.0066|||||W/(m²*K)",
      "05.0.0|0|Umgebungslufttemperatur|-2.5   |||||°C",
      "05.0.0|0|Innenwandtemperatur :|42     |||||°C",  // temperatures to 0.1 K
      "05.0.0|0|Grenztemperatur :|38.1   |||||°C",
      "05.0.0|2|Drücke||||||",
      "05.0.0|4|||||||",
      "05.0.0|0|Unterdruck Abgaseinführung :|18.12  |||||Pa",  // pressures to 0.01 Pa
      "05.0.0|0|notw. Unterdruck Abgaseinführung :|16.43  |||||Pa",
      "05.0.0|0|notwendiger Förderdruck Zuluft|4.06  |||||Pa",
  };
  EXPECT_EQ(Text(liste), erwartet);

  // Positive pressure: the labels of the plant kind and the negated pressures.
  doc.aufbau.m_Ueberdruck.Wert = 1;
  Ergebnis();
  liste.clear();
  kopf.StoffwertZeilen(liste, abschnitt);
  ASSERT_EQ(liste.size(), 1u + 2 * 12);
  EXPECT_EQ(Text(liste)[10], "06.0.0|0|Überdruck Abgaseinführung :|-18.12  |||||Pa");
  EXPECT_EQ(Text(liste)[11], "06.0.0|0|vorhand. Überdruck Abgaseinführung :|-16.43  |||||Pa");
}

TEST_F(KopfZeilenTest, ZeilenDerDaemmung) {
  kopf.AlleAusgabeZeilen(abschnitt, 0, liste);
  EXPECT_TRUE(liste.empty());  // kind 0: no rows, counter untouched
  EXPECT_EQ(abschnitt, 4);

  kopf.Verkleidung.Wert = VERKLEIDUNG_HINTERLUEFTET;
  kopf.AlleAusgabeZeilen(abschnitt, 0, liste);
  EXPECT_EQ(Text(liste), (std::vector<std::string>{
                             "05.0.0|0|Verkleidung im Freien||||||",
                             "05.0.0|2|Verkleidung im Freien, Verkleidung hinterlüftet, Luftschichtdicke 1 bis 5 "
                             "cm||||||",
                         }));

  liste.clear();
  kopf.Verkleidung.Wert = VERKLEIDUNG_FREI_KALT;
  kopf.Daemmdicke.Wert = 0.0625;
  kopf.WdwAnrechenbar.Wert = 1.2345;
  kopf.AlleAusgabeZeilen(abschnitt, 0, liste);
  const std::vector<std::string> t = Text(liste);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[1], "06.0.0|1|Zusätzliche Wärmedämmung|Im Freien und im Kaltbereich|||||");
  EXPECT_EQ(t[2], "06.0.0|0|Dicke Wärmedämmung|0.0625|||||" + kopf.Daemmdicke.GetEinheitName());
  EXPECT_EQ(t[3], "06.0.0|0|anrechenbarer Wärme.widerstand|1.2345|||||" + kopf.WdwAnrechenbar.GetEinheitName());
}

// Single occupancy has no proof table, yet its chapter number is used up.
TEST_F(KopfZeilenTest, NachweistabelleEinfachbelegungOhneZeilen) {
  kopf.ErgebnisMF = std::make_unique<CErgebnis_MF>(2, 2);
  kopf.DatenZeilen(abschnitt, 0, liste);
  EXPECT_TRUE(liste.empty());
  EXPECT_EQ(abschnitt, 5);
}

// A multiple-occupancy plant with one occupancy of two appliances, state A
// only; appliance 1.2 carries off too little.
TEST_F(KopfZeilenTest, NachweistabelleMehrfachbelegung) {
  doc.mehrfach = true;
  doc.aufbau.m_AnzBelegungen.Wert = 1;
  doc.aufbau.m_FstJeBelegung[0].Wert = 2;
  kopf.ErgebnisMF = std::make_unique<CErgebnis_MF>(2, 2);
  CErgebnis_MF& mf = *kopf.ErgebnisMF;
  kopf.Zustandsindex[ZUSTAND_A] = 0;
  CFstErgebnis& a = mf.Zustand[ZUSTAND_A].At(0, 0);
  a.Wert[0] = 0.0100;  // m
  a.Wert[1] = 0.0123456;  // mtat: 12.3456 g/s, printed to 0.01 g/s
  a.Wert[2] = 5.5;     // Pz
  a.Wert[4] = 2.25;    // PB
  CFstErgebnis& b = mf.Zustand[ZUSTAND_A].At(0, 1);
  b.Wert[0] = 0.0125;
  b.Wert[1] = 0.0100;
  b.Wert[2] = 1.5;
  b.Wert[4] = 2.25;
  for (auto& s : mf.Abschnitte) {
    s.Wert[0] = 45.5;
    s.Wert[1] = 40.26;
  }
  kopf.DatenZeilen(abschnitt, 0, liste);
  const std::vector<std::string> erwartet = {
      "05.0.0|0|Funktionsnachweis||||||",
      "05.0.0|0|Druckbedingung|mtat  |m    |mtat-m |erfüllt||",
      "05.0.0|0|Unterdruck gegenüber Aufstellraum|Pz    |PB    |Pz - PB |||",
      "05.0.0|1| |Alle Feuerstätten bei max. Leistung|||||",
      "05.0.0|0|Feuerstätte 1.1|12.35  |10     |2.35  |ja||g/s",
      "05.0.0|0||5.5   |2.25  |3.25  |ja||Pa",
      "05.0.0|0|Feuerstätte 1.2|10     |12.5   |-2.5   |nein||g/s",
      "05.0.0|0||1.5   |2.25  |-0.75  |nein||Pa",
      "05.0.0|0|Temperaturbedingung|Tiob   |Tg    |Tiob-Tg |||",
      "05.0.0|0|Abschnitt 1|45.5   |40.3   |5.2   |ja||°C",  // 45.5 - 40.26 = 5.24
      "05.0.0|4| ||||||",
      "05.0.0|1| |Funktionstechnische Bewertung|||||",
      "05.0.0|0|Druckbedingung|nein|||||erfüllt",
      "05.0.0|0|Temperaturbedingung|ja|||||erfüllt",
      "05.0.0|4| ||||||",
      "05.0.0|3|Die Bedingungen nach EN 13384 Teil 2 sind NICHT erfüllt !||||||",
      "05.0.0|4| ||||||",
  };
  const std::vector<std::string> t = Text(liste);
  ASSERT_EQ(t.size(), erwartet.size());
  for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i], erwartet[i]) << "row " << i;
}

// The states of the largest draught: the largest permitted draught, the
// draught at the outlet and the margin between them; on a positive-pressure
// plant the calculated and the smallest permitted overpressure. Appliance
// 1.2 has no permitted value: its row says it was not checked.
TEST_F(KopfZeilenTest, ZustaendeDesGroesstenZugs) {
  const struct {
    bool ueber;
    std::vector<std::string> erwartet;
  } faelle[] = {
      {false,
       {"05.0.0|0|Größter zulässiger Unterdruck|mtat  |m    |mtat-m |||",
        "05.0.0|0||Pwmax|Pwcmax||||",
        "05.0.0|1| |Alle Feuerstätten bei max. Leistung|||||",
        "05.0.0|0|Feuerstätte 1.1|14     |12     |2     |ja||g/s",
        "05.0.0|0||25     |22.49  |2.51  |ja||Pa",
        "05.0.0|0|Feuerstätte 1.2|-|-|-|entfällt||",
        "05.0.0|0|nicht geprüft: kein Pwmax angegeben||||||"}},
      {true,
       {"05.0.0|0|Kleinster zulässiger Überdruck|mtat  |m    |mtat-m |||",
        "05.0.0|0||Pwocmin|Pwomin||||",
        "05.0.0|1| |Alle Feuerstätten bei max. Leistung|||||",
        "05.0.0|0|Feuerstätte 1.1|14     |12     |2     |ja||g/s",
        "05.0.0|0||8     |10     |-2     |nein||Pa",
        "05.0.0|0|Feuerstätte 1.2|-|-|-|entfällt||",
        "05.0.0|0|nicht geprüft: kein Pwomin angegeben||||||"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.ueber ? "Überdruck" : "Unterdruck");
    GroessterZugZweierFeuerstaetten(doc, kopf, f.ueber);
    liste.clear();
    kopf.DatenZeilen(abschnitt, 0, liste);
    abschnitt = 4;
    const std::vector<std::string> t = Text(liste);
    const auto anfang = std::find(t.begin(), t.end(), f.erwartet.front());
    ASSERT_NE(anfang, t.end());
    ASSERT_GE(static_cast<std::size_t>(t.end() - anfang), f.erwartet.size());
    for (std::size_t i = 0; i < f.erwartet.size(); ++i)
      EXPECT_EQ(anfang[static_cast<std::ptrdiff_t>(i)], f.erwartet[i]) << "row " << i;
    // The failing margin fails the pressure verdict of the table.
    const bool druck = std::find(t.begin(), t.end(), "05.0.0|0|Druckbedingung|ja|||||erfüllt") != t.end();
    EXPECT_EQ(druck, !f.ueber);
  }
}

}  // namespace
