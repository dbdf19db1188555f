// Heat generator: the plant-file record with its version gates, the
// exchange elements, copy and rows.
#include <gtest/gtest.h>

#include "plant_umfeld.h"
#include "platform/archive/archive.h"
#include "platform/text/string_table.h"

namespace {

using plant_test::PlantTest;

class WaermeDateiTest : public PlantTest {
 protected:
  void SetUp() override {
    PlantTest::SetUp();
    g_MaxBelegungen = g_MaxFstJeBelegung = 5;
    aufbau = std::make_unique<CAufBauE>();
    dokument.aufbau = aufbau.get();
    aufbau->m_Grunddaten.BerechneLuftdruck();
  }
  std::unique_ptr<CWaerme> Beispiel() {
    auto w = std::make_unique<CWaerme>(aufbau.get());
    w->m_Hersteller.Text = "Kessmar Feuerstätten GmbH";
    w->m_Typ.Text = "Flammo 8";
    w->m_Baujahr.Text = "2023";
    w->m_Beschreibung.Text = "Kaminofen";
    w->m_CeNr.Text = "CE-1";
    w->m_Brennstoff.Wert = 3;  // fuel number 10
    w->m_QnVL.Wert = 8.0;
    w->m_MassenstromVL.Wert = 0.00871;
    w->m_TwVL.Wert = 280.0;
    w->m_PwVL.Wert = 12.0;
    w->m_Teillast.Wert = 1;
    w->m_QnTL.Wert = 4.0;
    w->m_Einstellwert.Wert = 1;
    w->m_QnEW.Wert = 6.0;
    w->m_Querschnittsform.Wert = 2;
    w->m_Seite1.Wert = 0.12;
    w->m_Seite2.Wert = 0.15;
    w->m_DurchmesserLuft.Wert = 0.2;
    w->m_Luftanschluss.Wert = 2;
    w->m_LuftFlaeche.Wert = 0.0314;
    w->m_Geraeteart.Wert = 1;
    w->m_Kennlinie.m_Art = 2;
    w->m_Kennlinie.SetzeStandardKoeffizienten();
    w->m_WerteFest.Wert = 1;
    w->m_Schalter1218.Wert = 7;
    w->m_Text1 = "eins";
    w->m_Text2 = "zwei";
    w->m_Textmerker = 3;
    w->m_Kennwert = 1.25;
    w->m_Zusatzmerker = 9;
    w->m_UnterdruckGrenze.Wert = 1;
    w->m_UnterdruckMaxVL.Wert = -30.0;
    w->m_UnterdruckMaxTL.Wert = -20.0;
    w->m_LuftVerhaeltnis.Wert = 1.32;
    w->m_AllesNeu.Wert = 1;
    w->m_Massenstromrechner.m_Dampfmenge.Wert = 500.0;
    w->m_QnModus = 2;
    w->m_PwuStattPw = 1;
    w->m_Status = 1;
    w->m_Uebergang.Eintrag[0].Art = 3;
    w->m_Uebergang.Eintrag[0].Anzahl.Wert = 2;
    w->m_Uebergang.Eintrag[0].Winkel.Wert = 45.0;
    w->BerechneModul(nullptr, 1, -1, nullptr, 0);
    w->BerechneModul(nullptr, 2, 1, nullptr, 0);
    return w;
  }
  std::unique_ptr<CAufBauE> aufbau;
};

TEST_F(WaermeDateiTest, RoundTripAtTheCurrentVersion) {
  auto a = Beispiel();
  zv::archive::ArchiveWriter w;
  a->Serialize(w);
  EXPECT_EQ(a->m_AllesNeu.Wert, 0);
  CWaerme b(aufbau.get());
  zv::archive::ArchiveReader r(w.data());
  b.Serialize(r, 118);
  EXPECT_TRUE(r.atEnd());
  EXPECT_TRUE(b == *a);
  EXPECT_EQ(b.m_Brennstoff.Wert, 3);
  EXPECT_EQ(b.m_LetzterFall, 1);
  ASSERT_EQ(b.m_FaelleA.size(), 2u);
  ASSERT_EQ(b.m_FaelleB.size(), 2u);
  EXPECT_DOUBLE_EQ(b.m_FaelleA[1]->Massenstrom, a->m_FaelleA[1]->Massenstrom);
  EXPECT_EQ(b.m_FaelleA[0]->GetGrunddaten(), &aufbau->m_Grunddaten);
  EXPECT_DOUBLE_EQ(b.m_LuftFlaeche.Wert, 0.0314);  // stored, not derived
  EXPECT_EQ(b.m_Text2, "zwei");
  EXPECT_EQ(b.m_Zusatzmerker, 9u);
  EXPECT_DOUBLE_EQ(b.m_Kennwert, 1.25);
  // Stored again, the record is the same bytes.
  zv::archive::ArchiveWriter w2;
  b.Serialize(w2);
  EXPECT_EQ(w2.data(), w.data());
}

TEST_F(WaermeDateiTest, SpdFilesOmitTheCurvesAndTexts) {
  EXPECT_TRUE(CWaerme::IstSpdDatei("/daten/Anlage.spd"));
  EXPECT_TRUE(CWaerme::IstSpdDatei("X.SpD"));
  EXPECT_FALSE(CWaerme::IstSpdDatei("anlage.zvn"));
  EXPECT_FALSE(CWaerme::IstSpdDatei(""));
  auto a = Beispiel();
  zv::archive::ArchiveWriter voll, spd;
  a->Serialize(voll);
  a->Serialize(spd, true);
  EXPECT_LT(spd.size(), voll.size());
  CWaerme b(aufbau.get());
  zv::archive::ArchiveReader r(spd.data());
  b.Serialize(r, 118, true);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(b.m_Geraeteart.Wert, 0);
  EXPECT_EQ(b.m_Kennlinie.m_Art, -1);
  EXPECT_EQ(b.m_Text1, "");
  EXPECT_DOUBLE_EQ(b.m_QnEW.Wert, a->m_QnEW.Wert);
  EXPECT_EQ(b.m_CeNr.Text, "CE-1");
}

// An older record, written field by field as that version stored it.
class AlterSatz {
 public:
  explicit AlterSatz(int version) : v(version) {}
  void Zahl(double x) { CWDouble(x).Serialize(w); }
  void Ganz(int x) { CWShort(x).Serialize(w); }
  void Text(const char* t) { CWString(t).Serialize(w); }
  // Everything up to the six 32-bit fields, with the fuel integer given.
  void Kopf(int brennstoff, double durchmesserLuft) {
    Text("H");
    Text("T");
    Text("J");
    if (v >= 37) Text("B");
    for (int i = 0; i < 10; ++i) Zahl(i + 1.0);
    Ganz(brennstoff);
    for (int i = 0; i < 10; ++i) Zahl(20.0 + i);
    Ganz(0);
    for (double x : {0.1, 0.00785, 0.314, 0.0, 0.0, 0.0, 0.0, 0.0}) Zahl(x);
    if (v >= 33) Zahl(durchmesserLuft);
    ZetaAlt();
    for (int i = 0; i < 3; ++i) Zahl(0.0);
    Ganz(1);  // m_AllesNeu
    Ganz(0);
    Zahl(0.0);
    if (v >= 2) {
      Ganz(0);
      for (int i = 0; i < 10; ++i) Zahl(0.0);
    }
    if (v >= 4) {
      Ganz(2);
      CWRZKennlinie k;
      k.m_Art = 1;
      k.Serialize(w);
      if (v < 59) {  // the status word came with version 59
        std::string d = w.data();
        w = zv::archive::ArchiveWriter();
        w.bytes(d.substr(0, d.size() - 4));
      }
      if (v <= 9) {
        Ganz(5);
        Zahl(1.0);
        Zahl(2.0);
        Zahl(3.0);
      }
      Ganz(1);
    }
    if (v >= 8) Ganz(0);
    if (v >= 5) Zahl(0.0);
    for (int i = 0; i < 4; ++i) w.u32(0);
    w.i32(-1);
    w.u32(1);
  }
  // The fittings as that version stored them (empty entries).
  void ZetaAlt() {
    for (int e = 0; e < CZeta::kEintraege; ++e) {
      Ganz(0);
      Text("");
      Zahl(0.0);
      Zahl(0.0);
      w.i32(0);
      w.i32(0);
      w.f64(0.0);
      w.f64(0.0);
      w.i32(0);
      if (v >= 2) w.i32(0);
      if (v >= 16) w.i32(0);
    }
    Text("");
    Zahl(0.0);
    if (v >= 19) {
      Zahl(0.0);
      w.i32(1);
      Text("");
    }
    for (int i = 0; i < 2; ++i) {
      Ganz(0);
      Zahl(0.0);
      if (i == 0 || v >= 2) Zahl(0.0);
    }
    w.i32(0);
    if (v >= 4) {
      Ganz(0);
      Zahl(0.0);
      Zahl(0.0);
    }
    if (v >= 47) {
      Text("");
      Text("");
    }
  }
  void Rest() {
    if (v >= 32) w.string("t1");
    if (v >= 82) w.u32(0);
    if (v >= 102) w.string("t2");
    if (v >= 58) w.u32(0x4E4C);
    if (v >= 71) w.u32(1);
    if (v >= 88) {
      Zahl(1.1);
      Ganz(0);
      Text("");
      if (v >= 89) w.u32(0);
    }
  }
  int v;
  zv::archive::ArchiveWriter w;
};

struct Gate {
  int version;
  int gespeichert;  // the stored fuel integer
  int zeile;        // the row it loads as
};

TEST_F(WaermeDateiTest, FuelOfOlderFiles) {
  const Gate faelle[] = {
      {70, 3, 1},   // an older row index: lowered by 2
      {70, 1, 1},   // 0 and 1 stay
      {60, 10, 1},  // old code 10 is fuel number 11 (row 1)
      {80, 10, 3},  // a fuel number
      {80, 77, 0},  // unknown number: row 0
  };
  for (const Gate& g : faelle) {
    AlterSatz s(g.version);
    s.Kopf(g.gespeichert, 0.0);
    s.Rest();
    CWaerme b(aufbau.get());
    zv::archive::ArchiveReader r(s.w.data());
    b.Serialize(r, g.version);
    EXPECT_TRUE(r.atEnd()) << g.version;
    EXPECT_EQ(b.m_Brennstoff.Wert, g.zeile) << g.version << " " << g.gespeichert;
    EXPECT_EQ(b.m_AllesNeu.Wert, 0);
  }
}

TEST_F(WaermeDateiTest, DefaultsBelowTheGates) {
  for (double dl : {0.0, 0.15}) {
    AlterSatz s(87);
    s.Kopf(10, dl);
    s.Rest();
    CWaerme b(aufbau.get());
    b.m_Zusatzmerker = 5;
    zv::archive::ArchiveReader r(s.w.data());
    b.Serialize(r, 87);
    EXPECT_TRUE(r.atEnd());
    EXPECT_DOUBLE_EQ(b.m_LuftVerhaeltnis.Wert, 0.9);
    EXPECT_EQ(b.m_Luftanschluss.Wert, dl > 0.0 ? 1 : 0);
    EXPECT_EQ(b.m_Zusatzmerker, 0u);
    EXPECT_EQ(b.m_Text1, "t1");
    EXPECT_EQ(b.m_UnterdruckGrenze.Wert, 0);
    // The air area follows from the dimensions when the file has none.
    EXPECT_NEAR(b.m_LuftFlaeche.Wert, dl > 0 ? 3.141592654 / 4 * dl * dl - 3.141592654 / 4 * 0.102 * 0.102 : 0.0,
                1e-12);
  }
  for (int v : {9, 10, 5, 4, 1}) {  // scratch records only in 4 ... 9
    AlterSatz s(v);
    s.Kopf(0, 0.0);
    s.Rest();
    CWaerme b(aufbau.get());
    zv::archive::ArchiveReader r(s.w.data());
    b.Serialize(r, v);
    EXPECT_TRUE(r.atEnd()) << v;
    EXPECT_EQ(b.m_AusDatenbank, 0u);
    EXPECT_EQ(b.m_Geraeteart.Wert, v >= 4 ? 2 : 0) << v;
  }
}

TEST_F(WaermeDateiTest, CaseCountsOutOfRangeAreRefused) {
  for (std::int32_t n : {5, -2, 100000}) {
    AlterSatz s(118);
    s.Kopf(0, 0.0);
    // Replace the last fields: m_LetzterFall, then the status.
    std::string d = s.w.data();
    d.resize(d.size() - 8);
    zv::archive::ArchiveWriter w;
    w.bytes(d);
    w.i32(n);
    w.u32(1);
    CWaerme b(aufbau.get());
    zv::archive::ArchiveReader r(w.data());
    EXPECT_THROW(b.Serialize(r, 118), zv::archive::ArchiveError) << n;
  }
}

TEST_F(WaermeDateiTest, ExchangeElements) {
  auto a = Beispiel();
  a->Belegung = 1;
  a->Position = 2;
  a->m_Typ.Text = "Typ \"A\"";
  a->m_OeffnungFlaeche.Wert = 0.25;
  std::string t;
  a->SchreibeXml(t);
  EXPECT_EQ(t,
            "<WRZ BELEGUNG=1 POS=2 QFORM=\"RECHTECK\" DURCHM=0.120 DURCHM2=0.150 TYP=\"Typ 'A'\" "
            "HERSTELL=\"Kessmar Feuerstätten GmbH\" BRENNSTOFF=\"\" BAUJAHR=\"2023\" FEUERRAUM=0.2500 NENNWL=8.0 "
            "PWU=\"JA\" TW=280.0>");
  a->m_Querschnittsform.Wert = 0;
  a->m_Durchmesser.Wert = 0.13;
  t.clear();
  a->SchreibeXml(t);
  EXPECT_NE(t.find("QFORM=\"RUND\" DURCHM=0.130 DURCHM2=0.150"), std::string::npos);
  // A fuel name with a double quote must not end its attribute either.
  static const zv::text::StringEntry kName[] = {{64999, "Gas \"H\" >"}};
  zv::text::registerStrings(kName);
  g_Brennstoffe.Zeilen[a->m_Brennstoff.Wert].NameId = 64999;
  t.clear();
  a->SchreibeXml(t);
  EXPECT_NE(t.find(" BRENNSTOFF=\"Gas 'H' >\" BAUJAHR="), std::string::npos) << t;

  CZeta& z = a->m_Uebergang;
  z.Eintrag[1].Art = 13;
  z.Eintrag[1].Anzahl.Wert = 1;
  z.Eintrag[1].Bezeichnung.Text = "Klappe \"X\"";
  z.Eintrag[2].Art = 12;
  z.Eintrag[2].Anzahl.Wert = 0;  // count 0: not written
  t.clear();
  a->SchreibeWiderstandXml(t);
  EXPECT_EQ(t,
            "<WIDERSTAND ANZAHL=2 TYP=\"BOGEN\" BEZEICHNUNG=\"\" WINKEL=45.0 DURCHM=0>"
            "<WIDERSTAND ANZAHL=1 TYP=\"UNBEKANNT\" BEZEICHNUNG=\"Klappe 'X'\" WINKEL=0 DURCHM=0>");
}

TEST_F(WaermeDateiTest, CopyAndTakeOver) {
  auto a = Beispiel();
  CWaerme b(aufbau.get());
  b = *a;
  EXPECT_TRUE(b == *a);
  EXPECT_EQ(b.m_FaelleA.size(), 2u);
  EXPECT_NE(b.m_FaelleA[0].get(), a->m_FaelleA[0].get());
  b.m_Uebergang.Eintrag[0].Bezeichnung.Text = "anders";
  EXPECT_NE(a->m_Uebergang.Eintrag[0].Bezeichnung.Text, "anders");
  CWaerme kopie(aufbau.get());
  kopie = *a;
  EXPECT_FALSE(a->UebernehmeEingabe(kopie));
  EXPECT_FALSE(dokument.geaendert);
  kopie.m_QnVL.Wert = 9.0;
  EXPECT_TRUE(a->UebernehmeEingabe(kopie));
  EXPECT_TRUE(dokument.geaendert);
  EXPECT_DOUBLE_EQ(a->m_QnVL.Wert, 9.0);
}

TEST_F(WaermeDateiTest, StateRecordCopiesAreIndependent) {
  CAbgasZustand a;
  EXPECT_EQ(a.GueltigA, 1);
  EXPECT_EQ(a.GueltigB, 1);
  EXPECT_EQ(a.Erfuellt, 0u);
  EXPECT_EQ(a.Marke, 0);
  EXPECT_DOUBLE_EQ(a.Gas[0].CO2 + a.Druck.PVerfuegbar + a.Abzweig.LuftWerte[6], 0.0);
  a.Abzweig.Formstueck.Bezeichnung.Text = "T-Stück";
  CAbgasZustand b = a;
  b.Abzweig.Formstueck.Bezeichnung.Text = "anders";
  EXPECT_EQ(a.Abzweig.Formstueck.Bezeichnung.Text, "T-Stück");
  b.Abzweig.Durchlauf = 1;
  EXPECT_EQ(&b.GasDesDurchlaufs(), &b.Gas[0]);
}

TEST_F(WaermeDateiTest, DataRowsOfTheKinds) {
  auto a = Beispiel();
  a->m_QnModus = 0;
  CAusgabeListe zeilen;
  int nr = 0;
  a->DatenZeilen(nr, zeilen);
  EXPECT_EQ(nr, 1);
  ASSERT_FALSE(zeilen.empty());
  EXPECT_EQ(zeilen[0]->Bezeichnung, "Feuerstätte");
  EXPECT_EQ(zeilen[0]->Nummer, "01.0.0");
  auto hat = [&](const std::string& label) {
    for (const auto& z : zeilen)
      if (z->Bezeichnung == label) return true;
    return false;
  };
  EXPECT_TRUE(hat("Nennwärmeleistung"));
  EXPECT_TRUE(hat("Volumenkonzentration an CO2"));
  EXPECT_TRUE(hat("- lichte Weite 1"));
  EXPECT_TRUE(hat("EINZELWIDERSTANDSZAHLEN"));
  EXPECT_FALSE(hat("Kennlinie Abgastemperatur"));  // single occupancy: no curves

  aufbau->m_Sonderart.Wert = 2;
  zeilen.clear();
  a->DatenZeilen(nr, zeilen);
  EXPECT_EQ(zeilen[0]->Bezeichnung, "Abluftanlage");
  EXPECT_FALSE(hat("Brennstoff"));
  EXPECT_FALSE(hat("Volumenkonzentration an CO2"));

  aufbau->m_Sonderart.Wert = 1;
  a->m_QnModus = 2;
  zeilen.clear();
  a->DatenZeilen(nr, zeilen);
  EXPECT_TRUE(hat("Feuerraumöffnung - Breite"));
  EXPECT_FALSE(hat("Wirkungsgrad"));
  aufbau->m_Sonderart.Wert = 0;
  zeilen.clear();
  a->DatenZeilen(nr, zeilen);
  EXPECT_TRUE(hat("Betriebsvolumenstrom"));
  EXPECT_FALSE(hat("Wirkungsgrad"));

  // Result rows: three value columns for the cases 0 ... 4 of two records.
  CAusgabeListe erg;
  a->ErgebnisZeilen(0, 5, 3, erg);
  ASSERT_GT(erg.size(), 3u);
  EXPECT_EQ(erg[1]->Bezeichnung, "FEUERSTÄTTE (BELEGUNG 0, POSITION 0)");
  EXPECT_EQ(erg[2]->Bezeichnung, "Nennmassenstrom");
  EXPECT_FALSE(erg[3]->Wert[1].empty());
  EXPECT_TRUE(erg[3]->Wert[2].empty());
}

}  // namespace

namespace {

TEST_F(WaermeDateiTest, PrefillFromThePreviousAppliance) {
  int b = 0, p = 0;
  ASSERT_TRUE(CWaerme::VorgaengerPosition(1, 2, b, p));
  EXPECT_EQ(b, 1);
  EXPECT_EQ(p, 1);
  ASSERT_TRUE(CWaerme::VorgaengerPosition(2, 1, b, p));
  EXPECT_EQ(b, 1);
  EXPECT_EQ(p, 1);
  EXPECT_FALSE(CWaerme::VorgaengerPosition(1, 1, b, p));
  auto vorher = Beispiel();
  vorher->Belegung = 1;
  vorher->Position = 1;
  CWaerme neu(aufbau.get());
  neu.Belegung = 1;
  neu.Position = 2;
  neu.m_Text1 = "eigen";
  ASSERT_TRUE(neu.UebernimmVorgaenger(*vorher));
  EXPECT_EQ(neu.Position, 2);
  EXPECT_EQ(neu.m_Text1, "eigen");
  EXPECT_EQ(neu.m_Typ.Text, "Flammo 8");
  vorher->m_Status = 2;  // incomplete: nothing is taken
  CWaerme zweiter(aufbau.get());
  EXPECT_FALSE(zweiter.UebernimmVorgaenger(*vorher));
}

}  // namespace
