// The printed report of a calculated plant of multiple occupancy, as the
// program's print into a file makes it from the stored plant, and the
// detail rows of the report.
#include <filesystem>
#include <memory>
#include <string>

#include "calc/document/run/beispielanlage.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/results/ergebnis.h"
#include "calc/results/zvnprint/druck_nach_datei.h"
#include "calc/tables/bindings/tabellen_bindung.h"
#include "calc/tables/datenbank.h"
#include "druck_umfeld.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"

namespace {

namespace fs = std::filesystem;

using MehrfachDruckTest = druck_test::RechenDruckTest;

// The multiple-occupancy example (three oil boilers of 25 kW, one per
// storey). Its boilers from the default database have no largest permitted
// draught (the database gives 0), so its states of the largest draught are
// not calculated. This copy gives the two lower boilers 25 Pa; the top one
// keeps none. With every boiler at full load in the largest draught the
// lowest gets 31.52 Pa at its outlet, the middle one 18.15 Pa.
TEST_F(MehrfachDruckTest, GedruckterNachweisZeigtDenGroesstenZulaessigenZug) {
  if (!druck_test::HatPdfText()) GTEST_SKIP() << "pdftotext fehlt";
  const std::string anlage = Pfad("mehrfamilienhaus.zq3"), pdf = Pfad("mehrfamilienhaus.pdf");
  {
    CZorvaneDoc doc;
    zv::run::BaueBeispielMehrfamilienhaus(doc);
    for (auto& w : doc.WaermeListe) {
      ASSERT_EQ(w->m_UnterdruckGrenze.Wert, 0);
      if (w->Belegung == 3) continue;
      w->m_UnterdruckGrenze.Wert = 1;
      w->m_UnterdruckMaxVL.Wert = w->m_UnterdruckMaxTL.Wert = 25.0;
    }
    doc.SetModifiedFlag(1);
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    const CErgebnis_MF& e = *doc.SKopf.ErgebnisMF;
    EXPECT_NEAR(e.Zustand[ZUSTAND_E].At(0, 0).Wert[3], 31.52, 0.005);
    EXPECT_NEAR(e.Zustand[ZUSTAND_E].At(1, 0).Wert[3], 18.15, 0.005);
    std::string fehler;
    ASSERT_TRUE(doc.OnSaveDocument(anlage, &fehler)) << fehler;
  }
  const DruckStatus st = DruckeAnlageNachDatei(anlage, pdf, "PDF");
  ASSERT_EQ(st.status, 0) << st.meldung;
  const std::string text = druck_test::PdfText(pdf);
  if (const char* kopie = std::getenv("ZV_BERICHT_AUSGABE"))
    fs::copy_file(pdf, std::string(kopie) + "_mehrfamilienhaus.pdf", fs::copy_options::overwrite_existing);
  ASSERT_FALSE(text.empty());
  // The state with its columns, the permitted value under "Pwmax" beside
  // the draught the boiler gets under "Pwcmax", and the verdict.
  EXPECT_TRUE(druck_test::ZeileMit(text, "Größter zulässiger Unterdruck", "mtat"));
  EXPECT_TRUE(druck_test::ZeileMit(text, "Pwmax", "Pwcmax"));
  EXPECT_TRUE(druck_test::ZeileMit(text, "Feuerstätte 1.1", "ja"));
  EXPECT_TRUE(druck_test::ZeileMit(text, "25", "31.52"));
  EXPECT_TRUE(druck_test::ZeileMit(text, "31.52", "nein"));
  EXPECT_TRUE(druck_test::ZeileMit(text, "25", "18.15"));
  EXPECT_TRUE(druck_test::ZeileMit(text, "18.15", "ja"));
  // The top boiler has none: its row says it was not checked.
  EXPECT_TRUE(druck_test::ZeileMit(text, "Feuerstätte 3.1", "entfällt"));
  EXPECT_NE(text.find("nicht geprüft: kein Pwmax angegeben"), std::string::npos);
}

// The detail rows carry the desktop's separator on paper like every other
// figure: the internal values of every operating state of multiple
// occupancy ("160.0000 °C" would read as a thousands group on a German
// page) and the heat generator's flue-gas properties of the concentric
// single-occupancy plant (no "0.9276" beside the sections' "0,9305").
TEST_F(MehrfachDruckTest, DetailzeilenMitDemDezimaltrennerDesDesktops) {
  if (!druck_test::HatPdfText()) GTEST_SKIP() << "pdftotext fehlt";
  ProfilSchreibeString("LuL", "Detail", "1");
  DezimalTrennerSolange komma(",");
  struct Fall {
    void (*baue)(CZorvaneDoc&);
    const char* details;  // where the detail rows begin
  };
  const Fall faelle[] = {{[](CZorvaneDoc& d) { zv::run::BaueBeispielMehrfamilienhaus(d); }, "Interne Werte"},
                         {[](CZorvaneDoc& d) { zv::run::BaueBeispielLuftAbgas(d); }, "Abgasstutzen (VL"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.details);
    CZorvaneDoc doc;
    f.baue(doc);
    doc.SetModifiedFlag(1);
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    const std::string pdf = Pfad("detail.pdf");
    CZvnPrint druck;
    druck.DruckeBericht(0, doc, "PDF", pdf, "");
    ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
    const std::string text = druck_test::PdfText(pdf);
    const auto ab = text.find(f.details);
    ASSERT_NE(ab, std::string::npos) << text;
    druck_test::ErwarteKommazahlen(text.substr(ab));
  }
}

}  // namespace
