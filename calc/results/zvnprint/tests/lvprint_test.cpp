// The report of the combustion-air room compound: the balance of the
// occupancy shown, every occupancy's proofs and rooms, the remark, and the
// compound the caller hands over left as it was.
#include <filesystem>

#include "calc/plant/supply/luftverbund.h"
#include "calc/plant/supply/umfeld.h"
#include "calc/results/zvnprint/lvprint.h"
#include "calc/results/zvnprint/tests/druck_umfeld.h"
#include "calc/tables/brennstoffe.h"

using druck_test::DruckTest;
using druck_test::PdfText;
using druck_test::ZeileMit;
using doc_test::Art;

namespace {

class LVDruckTest : public DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    ProfilSchreibeString("LuL", "Formular1_LV", druck_test::Formular("zvn_LV.LST"));
    zv::supply::RegistriereZuluftTexte();
    // Fuel numbers 10 ... 13 are the rows of fuel groups 1 ... 4.
    altBrennstoffe = g_Brennstoffe;
    g_Brennstoffe = CBrennstoffTabelle{};
    for (int i = 0; i < 4; ++i) {
      g_Brennstoffe.Zeilen[i].BRSTNR = 10 + i;
      g_Brennstoffe.Zeilen[i].GRUPPE = static_cast<std::uint16_t>(i + 1);
    }
    g_Brennstoffe.Letzte = 3;
  }
  void TearDown() override {
    g_Brennstoffe = altBrennstoffe;
    DruckTest::TearDown();
  }

  // The two-room, two-appliance compound of occupancy 1: a gas room heater
  // of 11 kW and an oil stove of 5 kW; the installation room of 20 m³ with a
  // window, the living room of 30 m³ behind an open passage with a window.
  // Volume 50 m³ against 11 kW: 39.0 m³ over; combustion air 17.6 + 8.0 =
  // 25.6 m³/h needed against the windows' 8.0 + 12.0 = 20.0 m³/h: -5.6.
  static void Verbund(CLuftVerbund& v) {
    v.SetzeFeuerstaette(0, 1, false, 4.0, 11.0, 0.0, "Gas-Raumheizer", 0xFFFFFFFFu, nullptr);
    v.SetzeFeuerstaette(0, 12, false, 4.0, 5.0, 0.0, "Ölofen", 0xFFFFFFFFu, nullptr);
    CLVRaum* aufstell = v.Aufstellraum(1);
    aufstell->Name = "Heizkeller";
    aufstell->Raumvolumen.Wert = 20.0;
    aufstell->Fenster.Wert = 1;
    auto wohn = std::make_unique<CLVRaum>(CLVRaum::RAUM);
    wohn->Name = "Wohnzimmer";
    wohn->Nummer = 1;
    wohn->Raumvolumen.Wert = 30.0;
    wohn->Tuer.Wert = 9;
    wohn->Fenster.Wert = 1;
    aufstell->HaengeAn(std::move(wohn), true);
    v.Bemerkung = "Lüftungsgitter der Kellertür vom Kunden zu prüfen.";
  }

  CBrennstoffTabelle altBrennstoffe;
};

// The PDF a planner hands out: the balance of the occupancy shown, with
// its verdicts, the sketch, the remark and the rows of rooms and proofs.
TEST_F(LVDruckTest, VerbundAlsPdf) {
  if (!druck_test::HatPdfText()) GTEST_SKIP() << "pdftotext fehlt";
  auto doc = Anlage(Art::OhneVerb);
  CLuftVerbund v;
  Verbund(v);
  doc->Bemerkung.Text = v.Bemerkung;
  CLVPrint druck;
  druck.DruckeBericht(0, *doc, v, "PDF", Pfad("verbund.pdf"), "");
  ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
  EXPECT_EQ(druck.Formular(), druck_test::Formular("zvn_LV.LST"));
  if (const char* kopie = std::getenv("ZV_BERICHT_AUSGABE"))
    std::filesystem::copy_file(Pfad("verbund.pdf"), std::string(kopie) + "_verbund.pdf",
                               std::filesystem::copy_options::overwrite_existing);
  const std::string text = PdfText(Pfad("verbund.pdf"));
  EXPECT_TRUE(ZeileMit(text, "Projekt:", "4711"));
  EXPECT_NE(text.find("Familie Brenner"), std::string::npos);
  EXPECT_NE(text.find("Verbrennungsluftbilanz Belegung 1"), std::string::npos);
  EXPECT_TRUE(ZeileMit(text, "Brennstoff :", "Gas-Raumheizer"));
  EXPECT_TRUE(ZeileMit(text, "Nennwärmeleistung :", "11.0 kW"));
  EXPECT_TRUE(ZeileMit(text, "benötigt 25.6 m³/h", "vorhanden 20.0 m³/h"));
  EXPECT_TRUE(ZeileMit(text, "Schutzziel 1 :", "39.0 m³ >> erfüllt"));
  EXPECT_TRUE(ZeileMit(text, "Schutzziel 2 :", "-5.6 m³/h >> nicht erfüllt"));
  EXPECT_TRUE(ZeileMit(text, "Bemerkung:", "Lüftungsgitter der Kellertür vom Kunden zu prüfen."));
  // The rows: the proofs of the occupancy (available, needed, balance,
  // verdict), then its rooms with the reference numbers of the sketch.
  EXPECT_NE(text.find("Nachweis Verbrennungsluft (Belegung 1)"), std::string::npos);
  EXPECT_TRUE(ZeileMit(text, "(Verdünnungsraum)", "ja"));
  EXPECT_TRUE(ZeileMit(text, "Verbrennungsluft", "nein"));
  const auto skizze = text.find("Wohnzimmer(4)");
  const auto zeile = text.find("Wohnzimmer (4)");
  ASSERT_NE(skizze, std::string::npos);
  ASSERT_NE(zeile, std::string::npos);
  EXPECT_LT(skizze, zeile);
  EXPECT_NE(text.find("Heizkeller (3)"), std::string::npos);
  EXPECT_TRUE(ZeileMit(text, "Tür/Öffnung", "Offener Durchgang"));
  EXPECT_NE(text.find("Ende der Aufstellung"), std::string::npos);
}

// The rows go through every occupancy's balance and number the rooms: the
// caller's compound (the dialog's working copy) keeps its current
// occupancy, so the dialog still shows the balance it showed, and the
// report's page 1 is the balance of that occupancy.
TEST_F(LVDruckTest, DerVerbundDesAufrufersBleibtUnveraendert) {
  if (!druck_test::HatPdfText()) GTEST_SKIP() << "pdftotext fehlt";
  auto doc = Anlage(Art::OhneVerb);
  CLuftVerbund v;
  Verbund(v);
  v.LegeBelegungAn(2);
  v.SetzeFeuerstaette(1, 1, false, 4.0, 8.0, 0.0, "Gas-Wasserheizer", 0xFFFFFFFFu, nullptr);
  v.Aufstellraum(2)->Name = "Bad";
  v.Aufstellraum(2)->Raumvolumen.Wert = 12.0;
  v.AktuelleBelegung = 2;
  const std::string kennung = v.Aufstellraum(1)->Kennung;
  CLVPrint druck;
  druck.DruckeBericht(0, *doc, v, "PDF", Pfad("zwei.pdf"), "");
  ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
  EXPECT_EQ(v.AktuelleBelegung, 2);
  EXPECT_EQ(v.Aufstellraum(1)->Kennung, kennung);
  const std::string text = PdfText(Pfad("zwei.pdf"));
  EXPECT_NE(text.find("Verbrennungsluftbilanz Belegung 2"), std::string::npos);
  // 12 m³ against 8 kW: 4.0 m³ over.
  EXPECT_TRUE(ZeileMit(text, "Schutzziel 1 :", "4.0 m³ >> erfüllt"));
  EXPECT_NE(text.find("Nachweis Verbrennungsluft (Belegung 1)"), std::string::npos);
  EXPECT_NE(text.find("Nachweis Verbrennungsluft (Belegung 2)"), std::string::npos);
}

// The dialog's two modes: the print (-1) asks for the output first, which a
// program without windows cannot, so nothing is printed; the preview (5)
// builds the pages from the default printer and shows them (without
// windows it says why).
TEST_F(LVDruckTest, DruckUndVorschauOhneFenster) {
  auto doc = Anlage(Art::OhneVerb);
  CLuftVerbund v;
  Verbund(v);
  std::vector<std::string> log;
  CLVPrint druck;
  druck.ProtokolliereAufrufe(&log);
  druck.DruckeBericht(-1, *doc, v);
  EXPECT_EQ(log, (std::vector<std::string>{"begin Export", "printer default", "dialog"}));
  EXPECT_FALSE(druck.Gedruckt());
  EXPECT_EQ(druck.Seiten(), 0);
  EXPECT_FALSE(druck.Meldung().empty());

  log.clear();
  CLVPrint vorschau;
  vorschau.ProtokolliereAufrufe(&log);
  vorschau.DruckeBericht(5, *doc, v);
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "begin Preview");
  EXPECT_EQ(log[1], "printer default");
  EXPECT_EQ(log[2], "page 1");
  EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
            (std::vector<std::string>{"end", "preview", "preview deleted"}));
  EXPECT_EQ(vorschau.Seiten(), 2);
  EXPECT_FALSE(vorschau.Gedruckt());
  EXPECT_NE(vorschau.Meldung().find("LlPreviewDisplay"), std::string::npos);
}

// A form that cannot be read: the print start's message names it, nothing
// is delivered.
TEST_F(LVDruckTest, FehlendesFormular) {
  ProfilSchreibeString("LuL", "Formular1_LV", Pfad("fehlt.LST"));
  auto doc = Anlage(Art::OhneVerb);
  CLuftVerbund v;
  Verbund(v);
  CLVPrint druck;
  druck.DruckeBericht(0, *doc, v, "PDF", Pfad("nichts.pdf"), "");
  EXPECT_FALSE(druck.Gedruckt());
  EXPECT_NE(druck.Meldung().find("LlPrintStart"), std::string::npos) << druck.Meldung();
  EXPECT_NE(druck.Meldung().find("fehlt.LST"), std::string::npos) << druck.Meldung();
  EXPECT_FALSE(std::filesystem::exists(Pfad("nichts.pdf")));
}

}  // namespace
