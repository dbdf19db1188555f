// The look-ups the physics and the dialogs use, on the default database.
#include <gtest/gtest.h>

#include "calc/tables/bauart_tabelle.h"
#include "calc/tables/herstell_tabelle.h"
#include "calc/tables/klima_tabelle.h"
#include "calc/tables/kleine_tabellen.h"
#include "calc/tables/material_tabelle.h"
#include "calc/tables/plzort_tabelle.h"
#include "calc/tables/querschn_tabelle.h"
#include "calc/tables/sauger_tabelle.h"
#include "db_fixture.h"
#include "platform/xbase/relation.h"

namespace {

// Runs the look-ups against an opened copy of the default database. Tests may append or change
// records freely, since the copy belongs to the one test and the next starts from a new copy.
class NachschlagenTest : public DbTest {
 protected:
  // The order matters: the base makes the folder, the copy fills it, and only then is it opened.
  // Opening the folder while empty would create blank tables in it.
  void SetUp() override {
    DbTest::SetUp();
    KopiereStandardDatenbank();
    db = std::make_unique<CDatenbank>(ordner);
    db->OeffneDatenbanken();
    ASSERT_EQ(db->m_bFehler, 0);
  }
  // Closes the tables while their folder and the message recorder still stand; the base then
  // detaches the recorder and removes the folder.
  void TearDown() override {
    db.reset();
    DbTest::TearDown();
  }
  std::unique_ptr<CDatenbank> db;
};

TEST_F(NachschlagenTest, ConstructionTypeBySystemNumber) {
  CBauartTabelle& b = *db->m_pBauart;
  EXPECT_NE(b.BauartBezeichnung(51722).find("einwandig"), std::string::npos);
  EXPECT_NE(b.BauartBezeichnung(51744).find("gedämmt"), std::string::npos);
  EXPECT_DOUBLE_EQ(b.BauartWA(51744), 0.0262);
  EXPECT_TRUE(b.IstLasSystem(51900));
  EXPECT_FALSE(b.IstLasSystem(51744));
  // An unknown system number is no error: it answers 0.0 here and an empty text below.
  EXPECT_EQ(b.BauartWA(12345), 0.0);
  EXPECT_EQ(b.BauartBezeichnung(12345), "");
  // Moves the table to the system's record, from which Spalte then reads.
  ASSERT_TRUE(b.GeheZuSystem(51744));
  EXPECT_EQ(b.Spalte("S2").Ganz(), 5);  // insulation layer: mineral wool
  EXPECT_TRUE(b.Spalte("VERB").Logisch());
}

// The maker's designation of a product is its standard and its
// classification ("EN 1856-1 - T600-N1-..."): the classification itself
// starts with the temperature class, so the standard stands once.
TEST_F(NachschlagenTest, EveryShippedClassificationNamesItsStandardOnce) {
  CBauartTabelle& b = *db->m_pBauart;
  ASSERT_TRUE(b.HatFeld("KLASSI"));
  int mitKlasse = 0;
  // Record numbers start at 1, so the upper bound is included.
  for (long r = 1; r <= b.AnzahlSaetze(); ++r) {
    ASSERT_TRUE(b.GeheZu(r));
    const std::string klasse = b.Spalte("KLASSI").Text(), norm = b.Spalte("KLNORM").Text();
    // Products without a classification are passed over; the count at the end proves that the loop
    // did check some.
    if (klasse.empty()) continue;
    ++mitKlasse;
    SCOPED_TRACE(b.Spalte("BEZEICHNUN").Text());
    EXPECT_EQ(klasse.front(), 'T') << klasse;
    const std::string bezeichnung = norm + " - " + klasse;
    // The search starts behind the leading standard, at position 9 for "EN 1856-1", so a hit is a
    // second mention. An empty standard fails too, since an empty text is found at once.
    EXPECT_EQ(bezeichnung.find(norm, norm.size()), std::string::npos) << bezeichnung;
  }
  EXPECT_GT(mitKlasse, 0);
}

TEST_F(NachschlagenTest, DesignationSearchLeavesItsQueryForTheWalk) {
  CBauartTabelle& b = *db->m_pBauart;
  long recno = 0;
  // The search stands on its first match and leaves the matches in the relation. The count below
  // therefore starts at 1, and a skip that fails at once means there was a single match.
  ASSERT_TRUE(b.SucheBauartName("Tarvelin KeraPlus 40 (Keramik, gedämmt, Mantelstein)", &recno));
  EXPECT_EQ(b.Spalte("SYSNR").Ganz(), 51800);
  EXPECT_EQ(recno, 3);
  long n = 1;
  while (b.Relation()->skip()) ++n;
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(b.SucheBauartName("Tarvelin' .or. 'x"));  // searched as text, matches nothing
}

TEST_F(NachschlagenTest, OlderUsageCodesBecomeLogicalFields) {
  CBauartTabelle& b = *db->m_pBauart;
  ASSERT_TRUE(b.GeheZu(1));
  b.Spalte("VERWENDUNG").SetzeZahl(5);
  b.Spalte("KATINDEX").SetzeZahl(8);
  ASSERT_TRUE(b.Schreibe());
  b.WandleVerwendung();
  // The table is positioned again, so that the checks do not depend on where the conversion left
  // it.
  ASSERT_TRUE(b.GeheZu(1));
  // The codes 5 and 8 together must set VERB, SCHACHT and AUFSATZ. The other four are checked as
  // well, because a field left set would be as wrong as one not set.
  const struct {
    const char* feld;
    bool wert;
  } erwartet[] = {{"VERB", true}, {"SCHORN", false}, {"SCHACHT", true}, {"PUE", false},
                  {"EROHR", false}, {"FU", false},   {"AUFSATZ", true}};
  for (const auto& e : erwartet) EXPECT_EQ(b.Spalte(e.feld).Logisch(), e.wert) << e.feld;
  // The old codes are zeroed once the logical fields carry their meaning.
  EXPECT_EQ(b.Spalte("VERWENDUNG").Ganz(), 0);
  EXPECT_EQ(b.Spalte("KATINDEX").Ganz(), 0);
}

TEST_F(NachschlagenTest, CrossSectionsBySystemAndShapeAscending) {
  CQuerschnTabelle& q = *db->m_pQuerschn;
  const auto g = q.Groessen(51744, 0);
  ASSERT_EQ(g.size(), 8u);  // 80 to 300 mm, the sizes of the catalogue system it is quoted as
  // Strictly less, so a size listed twice fails as well as a wrong order.
  for (std::size_t i = 1; i < g.size(); ++i) EXPECT_LT(g[i - 1].weite1, g[i].weite1);
  EXPECT_DOUBLE_EQ(g[0].weite1, 0.08);
  EXPECT_DOUBLE_EQ(g[0].w1S, 0.132);  // N 6.3
  EXPECT_TRUE(q.Groessen(51744, 1).empty());
  // The key reads as 51744, a blank, shape 0, then 0.150 and 0.000: widths in metres with three
  // decimals and nothing between them. A change of the decimals would change the keys.
  EXPECT_EQ(QuerschnittSchluessel(51744, 0, 0.15, 0.0), "51744 00.1500.000");
  ASSERT_TRUE(q.SucheGroesse(51800, 0, 0.16, 0.0));
  EXPECT_DOUBLE_EQ(q.Aktuell().w1S, 0.40);
  // Sizes must match exactly; 0.17 does not fall back to the 0.16 found above.
  EXPECT_FALSE(q.SucheGroesse(51800, 0, 0.17, 0.0));
}

TEST_F(NachschlagenTest, MaterialsByNumberNameAndUsage) {
  CMaterialTabelle& m = *db->m_pMaterial;
  ASSERT_TRUE(m.GeheZuMaterial(5));
  EXPECT_EQ(m.Spalte("BEZ").Text(), "Mineralwolle (Rohrschale)");
  EXPECT_TRUE(m.SucheMaterialName("Normalbeton"));
  EXPECT_EQ(m.Spalte("MATNR").Ganz(), 10);
  EXPECT_FALSE(m.SucheMaterialName("Holz"));

  AuswahlListe liste;
  // The list starts with "-" carrying 0, and the four materials after it carry negative numbers,
  // so a reader of the selection has to mind the sign.
  m.FuelleMaterialCombo(liste, 4, false, true);  // shaft materials
  ASSERT_EQ(liste.eintraege.size(), 5u);
  EXPECT_EQ(liste.eintraege[0].text, "-");
  EXPECT_EQ(liste.eintraege[0].daten, 0);
  const long nummern[] = {-6, -7, -9, -10};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(liste.eintraege[i + 1].daten, nummern[i]);
  // This call adds to the list instead of clearing it: the 5 entries stay and 11 join them. That
  // is the record count of the table before the addition below makes it 12.
  m.FuelleMaterialCombo(liste, 65535, true, false);
  EXPECT_EQ(liste.eintraege.size(), 5u + 11u);

  EXPECT_TRUE(m.ErgaenzeFibersilikat());
  EXPECT_FALSE(m.ErgaenzeFibersilikat());  // not a second time
  EXPECT_EQ(m.AnzahlSaetze(), 12);
}

TEST_F(NachschlagenTest, MaterialValuesFilteredByNumberInTemperatureOrder) {
  CMatKennwTabelle& k = *db->m_pMatKennw;
  // The order compares text. STR pads numbers with blanks on the left, so 20 sorts before 100,
  // which plain digits would not give.
  k.SetFilterMatKennw("MATNR=5", "STR(TEMP)+STR(SDICKE)");
  std::vector<double> temp;
  // An empty result makes top() fail, and the loop then never runs.
  for (bool ok = k.Relation()->top(); ok; ok = k.Relation()->skip()) temp.push_back(k.Spalte("TEMP").Zahl());
  EXPECT_EQ(temp, (std::vector<double>{20, 100, 200, 300, 400}));
}

TEST_F(NachschlagenTest, PlaceHeightByPostcode) {
  CPlzOrtTabelle& p = *db->m_pPlzOrt;
  std::string land;
  EXPECT_EQ(p.GeoHoeheZuOrt("80331", "München", &land), 519.0);
  EXPECT_EQ(land, "Deutschland");
  EXPECT_EQ(p.GeoHoeheZuOrt("09484", "Oberwiesenthal"), 914.0);
  // The whole name has to match; a beginning of it counts as unknown.
  EXPECT_EQ(p.GeoHoeheZuOrt("80331", "Münche"), kHoeheUnbekannt);
  EXPECT_EQ(p.GeoHoeheZuOrt("", "München"), kHoeheUnbekannt);

  AuswahlListe liste;
  std::string ort;
  // With no name given, the single place of the postcode is written back into the argument.
  EXPECT_EQ(p.FuelleOrteZuPlz("20095", ort, liste), 1);
  EXPECT_EQ(ort, "Hamburg");
  std::string gegeben = "Altona";
  // A name that does not belong to the postcode is left as typed and nothing is selected, yet the
  // list still offers Hamburg. Its size of 1 also shows that the list is rebuilt by the call, not
  // extended.
  EXPECT_EQ(p.FuelleOrteZuPlz("20095", gegeben, liste), 0);
  EXPECT_EQ(gegeben, "Altona");
  EXPECT_EQ(liste.auswahl, -1);
  EXPECT_EQ(liste.eintraege.size(), 1u);

  // A shorter postcode of another country is no prefix of a longer one:
  // "3015" (Bern) finds nothing of "30159" (Hannover).
  zv::xbase::Table& t = *p.Tabelle();
  // The record is added through the table itself: append a blank one, set its fields, then flush
  // before the look-ups search for it.
  t.appendBlank();
  p.Spalte("PLZ").SetzeText("3015");
  p.Spalte("ORT").SetzeText("Bern");
  p.Spalte("GEOH").SetzeZahl(540);
  t.flush();
  std::string keiner;
  EXPECT_EQ(p.FuelleOrteZuPlz("3015", keiner, liste), 1);
  ASSERT_EQ(liste.eintraege.size(), 1u);
  EXPECT_EQ(liste.eintraege[0].text, "Bern");
  EXPECT_EQ(p.GeoHoeheZuOrt("3015", "Hannover"), kHoeheUnbekannt);
  // False means that no such pair of postcode and place exists.
  EXPECT_FALSE(p.TrageGeoHoeheEin("3015", "Hannover", 1));
}

TEST_F(NachschlagenTest, HeightsAreEnteredOnlyWhereUnknownAndNamesWithQuotesStayText) {
  CPlzOrtTabelle& p = *db->m_pPlzOrt;
  zv::xbase::Table& t = *p.Tabelle();
  // The two names differ by the apostrophe and a capital, so a search that dropped the quote could
  // hit the wrong record.
  for (const char* ort : {"L'Aquila", "Laquila"}) {
    t.appendBlank();
    p.Spalte("PLZ").SetzeText("99999");
    p.Spalte("ORT").SetzeText(ort);
    // The stored -99 counts as unknown, which is why 714 may replace it below.
    p.Spalte("GEOH").SetzeZahl(-99);
    t.flush();
  }
  EXPECT_EQ(p.TrageGeoHoeheNachOrtEin("L'Aquila", 714), 1);
  EXPECT_EQ(p.GeoHoeheZuOrt("99999", "L'Aquila"), 714.0);
  EXPECT_EQ(p.GeoHoeheZuOrt("99999", "Laquila"), -99.0);
  EXPECT_EQ(p.TrageGeoHoeheNachOrtEin("L' .or. 'x", 1), 0);
  // The result tells that the place was found, not that the height was written.
  EXPECT_TRUE(p.TrageGeoHoeheEin("80331", "München", 1));
  EXPECT_EQ(p.GeoHoeheZuOrt("80331", "München"), 519.0);  // a known height stays
}

TEST_F(NachschlagenTest, ClimateByRegionAndCascadingLists) {
  // The climate table is constructed here over the open database instead of being taken from one
  // of its members.
  CKlimaTabelle k(*db);
  double t = 0;
  ASSERT_TRUE(k.TemperaturZuStadt("Bayern", "München", t));
  EXPECT_EQ(t, -16.0);
  AuswahlListe laender, regionen, staedte;
  k.FuelleLaender(laender, "Deutschland");
  // The country stands once, although the 34 records name it many times.
  ASSERT_EQ(laender.eintraege.size(), 1u);
  EXPECT_EQ(laender.auswahl, 0);
  k.FuelleRegionen(regionen, "Deutschland", "Sachsen");
  EXPECT_EQ(regionen.eintraege.size(), 16u);
  EXPECT_EQ(regionen.Gewaehlt()->text, "Sachsen");
  k.FuelleStaedte(staedte, "Deutschland", "Sachsen", "Leipzig");
  ASSERT_EQ(staedte.eintraege.size(), 3u);
  std::string stadt;
  long recno = 0;
  // Follows the selection made while filling the list and also returns the record number, with
  // which LiesKlimaSatz then reads the full record.
  EXPECT_TRUE(k.LiesGewaehlteStadt(staedte, t, stadt, recno));
  EXPECT_EQ(stadt, "Leipzig");
  EXPECT_EQ(t, -14.0);
  std::string l, r, s;
  k.LiesKlimaSatz(recno, l, r, s);
  EXPECT_EQ(r, "Sachsen");
  // The quote is searched as text and matches no region; the three cities listed before are gone.
  k.FuelleStaedte(staedte, "Deutschland", "Sachsen' .or. 'x", "");
  EXPECT_TRUE(staedte.eintraege.empty());
}

TEST_F(NachschlagenTest, ClimateImportKeepsCountryAndEmptyFields) {
  CKlimaTabelle k(*db);
  EXPECT_EQ(k.ImportiereKlimaGUS(ordner + "/fehlt"), -1);
  EXPECT_EQ(k.AnzahlSaetze(), 34);  // unchanged without a file
  // The import replaces the former records: number 2 is now an imported one.
  ASSERT_EQ(k.ImportiereKlimaGUS(ZV_FIXTURES), 3);
  std::string l, r, s;
  k.LiesKlimaSatz(2, l, r, s);
  EXPECT_EQ(l, "Kasachstan");
  // The empty region stays empty, and the city keeps its own column instead of moving up.
  EXPECT_EQ(r, "");
  EXPECT_EQ(s, "Almaty");
}

TEST_F(NachschlagenTest, FanCurveRangeAndProposal) {
  CSaugerTabelle& s = *db->m_pSauger;
  ASSERT_TRUE(s.GeheZu(1));
  // Worked out: 250 - 20 - 10 = 220.
  EXPECT_DOUBLE_EQ(s.SaugerKennlinie(200), 250 - 0.0005 * 40000 - 0.05 * 200);
  double druck = 0, vol = 0;
  s.SaugerDiagrammBereich(druck, vol);
  EXPECT_EQ(vol, 1000.0);
  // The axis ends above the 250 that the curve gives at zero flow.
  EXPECT_EQ(druck, 300.0);
  AuswahlListe liste;
  std::string vorschlag, aktuell;
  EXPECT_EQ(s.FuelleSaugerListe(liste, 200, 100, vorschlag, 1, aktuell, 1, 1.2), 1);
  ASSERT_EQ(liste.eintraege.size(), 1u);
  EXPECT_EQ(aktuell, "Tarvelin Rauchsauger RS 200 (RS 200 EC)");
  EXPECT_EQ(liste.auswahl, 0);
  // The call above filled in the fan's name, so it is emptied before the next one.
  aktuell.clear();
  // At 600 the curve still gives 250 - 180 - 30 = 40, more than the 10 asked for. The fan is
  // refused by its flow limit, which is itself excluded.
  EXPECT_EQ(s.FuelleSaugerListe(liste, 600, 10, vorschlag, 1, aktuell, 1, 1.2), 0);  // VOLMAX = V
  EXPECT_EQ(vorschlag, "Keinen passenden Rauchsauger gefunden.");
  EXPECT_EQ(s.FuelleSaugerListe(liste, 100, 10, vorschlag, 2, aktuell, 1, 1.2), 0);  // other maker
  EXPECT_TRUE(liste.eintraege.empty());
}

TEST_F(NachschlagenTest, MakersByNameAndTheFittingCatalogue) {
  EXPECT_EQ(db->m_pHerstell->HerstellerNr("Orvalen Heiztechnik AG"), 5000);
  EXPECT_EQ(db->m_pHerstell->HerstellerNr("Niemand"), -1);
  const auto zeta = db->m_pSonst->Eintraege("ZETA");
  ASSERT_EQ(zeta.size(), 12u);  // the RAUH and ABLV rows are other keys
  EXPECT_EQ(zeta[0].first, "Segmentbogen 90°");
  EXPECT_EQ(zeta[0].second, "223;23;0;0.40;90.0");
}

}  // namespace

namespace {

TEST_F(NachschlagenTest, AccessoriesGiveZetaOrPressureAndTheirLists) {
  CZetaZubTabelle& z = *db->m_pZetaZub;
  zv::xbase::Table& t = *z.Tabelle();
  // The look-ups address these by record number: 1 is "Klappe K1", 2 is "Klappe K2".
  const struct {
    const char* hersteller;
    const char* bez;
    double zoffen, poffen;
    int typ;
  } saetze[] = {{"Klappenbau", "Klappe K1", 2.5, 0, 2}, {"Klappenbau", "Klappe K2", 1.0, 12, 2},
                {"nicht vorhanden", "Doppelt", 0, 0, 2}, {"Luftwerk", "NLG 1", 0.5, 0, 3}};
  for (const auto& s : saetze) {
    t.appendBlank();
    z.Spalte("HERSTELLER").SetzeText(s.hersteller);
    z.Spalte("BEZ").SetzeText(s.bez);
    z.Spalte("ZOFFEN").SetzeZahl(s.zoffen);
    z.Spalte("POFFEN").SetzeZahl(s.poffen);
    z.Spalte("TYP").SetzeZahl(s.typ);
    t.flush();
  }
  double druck = -1, zeta = -1;
  int art = -1;
  z.ZubehoerDruckOderZeta(druck, zeta, art, 1);
  EXPECT_EQ(zeta, 2.5);
  EXPECT_EQ(art, 0);
  // Record 2 holds both a zeta of 1.0 and a pressure of 12. The pressure wins, and art turns from
  // 0 to 1 to say which of the two applies.
  z.ZubehoerDruckOderZeta(druck, zeta, art, 2);
  EXPECT_EQ(druck, 12.0);
  EXPECT_EQ(art, 1);
  // A number without a record answers as a pressure of 0, not as an error.
  z.ZubehoerDruckOderZeta(druck, zeta, art, 99);
  EXPECT_EQ(art, 1);
  EXPECT_EQ(druck, 0.0);
  int a = 0, b = 0;
  z.ZubehoerZetaGanz(a, b, 99);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 6);

  AuswahlListe liste;
  // Klappenbau has two records but appears once, "nicht vorhanden" is already among the fixed
  // entries, and Luftwerk is left out because its type is 3.
  z.FuelleZubehoerHersteller(liste, "", 2);
  ASSERT_EQ(liste.eintraege.size(), 6u);  // five fixed entries, then the maker once
  EXPECT_EQ(liste.eintraege[0].text, "nicht vorhanden");
  EXPECT_EQ(liste.eintraege[5].text, "Klappenbau");
  EXPECT_EQ(liste.auswahl, 0);
  z.FuelleZubehoerTypen(liste, "Klappenbau", "Klappe K2", 2);
  ASSERT_EQ(liste.eintraege.size(), 2u);
  EXPECT_EQ(liste.auswahl, 1);
  EXPECT_EQ(liste.eintraege[1].daten, 2);
  // Luftwerk has no accessory of type 2, so the former entries and the selection are both cleared.
  z.FuelleZubehoerTypen(liste, "Luftwerk", "", 2);
  EXPECT_TRUE(liste.eintraege.empty());
  EXPECT_EQ(liste.auswahl, -1);
}

}  // namespace
