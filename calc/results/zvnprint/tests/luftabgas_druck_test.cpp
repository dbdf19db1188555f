// The printed report of a concentric air-flue plant, as the program's print
// into a file makes it from the stored plant.
#include <string>
#include <vector>

#include "calc/document/run/beispielanlage.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/results/ergebnis.h"
#include "calc/results/zvnprint/druck_nach_datei.h"
#include "druck_umfeld.h"
#include "platform/text/cformat.h"

namespace {

using LuftAbgasDruckTest = druck_test::RechenDruckTest;

// The concentric plant of the run's tests (80/125, 8 m, a 20 kW condensing
// boiler with fan, positive pressure), calculated, saved and printed from
// its file: the proof on paper gives each case's overpressure at the flue
// outlet P_ZO = -P_Z against the permitted P_ZOe = -P_Ze, in which the air
// path's pressure counts, and the outlet's inner wall temperature, as the
// calculation stored them. An open reads the plant twice (into a copy, then
// into the document): the heat generator keeps one record per case, and
// the detail rows list each of its two cases once.
TEST_F(LuftAbgasDruckTest, GedruckterNachweisZeigtDenLuftwegImErlaubtenUeberdruck) {
  if (!druck_test::HatPdfText()) GTEST_SKIP() << "pdftotext fehlt";
  ProfilSchreibeString("LuL", "Detail", "1");
  const std::string anlage = Pfad("konzentrisch.zq1"), pdf = Pfad("konzentrisch.pdf");
  struct Werte {
    double pz, pze, pzuluft, tiob;
  };
  std::vector<Werte> faelle;
  {
    CZorvaneDoc doc;
    zv::run::BaueBeispielLuftAbgas(doc);
    doc.SetModifiedFlag(1);
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    for (const auto& e : doc.SKopf.Ergebnisse) faelle.push_back({e->Pz, e->Pze, e->PZuluft, e->Tiob});
    std::string fehler;
    ASSERT_TRUE(doc.OnSaveDocument(anlage, &fehler)) << fehler;
  }
  ASSERT_EQ(faelle.size(), 2u);
  const DruckStatus st = DruckeAnlageNachDatei(anlage, pdf, "PDF");
  ASSERT_EQ(st.status, 0) << st.meldung;
  const std::string text = druck_test::PdfText(pdf);
  ASSERT_FALSE(text.empty());
  for (const Werte& w : faelle) {
    EXPECT_GT(w.pzuluft, 1.0);
    const std::string druck = zv::text::format("PZO = %.2f Pa PZOe = %.2f Pa", -w.pz, -w.pze);
    EXPECT_NE(text.find(druck), std::string::npos) << druck;
    const std::string tiob = zv::text::format("Tiob = %.1f ", w.tiob);
    EXPECT_NE(text.find(tiob), std::string::npos) << tiob;
  }
  EXPECT_EQ(druck_test::Anzahl(text, "Abgasstutzen (VL"), 1) << text;
  EXPECT_EQ(druck_test::Anzahl(text, "Abgasstutzen (TL"), 1) << text;
  CZorvaneDoc geladen;
  std::string fehler;
  ASSERT_TRUE(geladen.OnOpenDocument(anlage, &fehler)) << fehler;
  EXPECT_EQ(geladen.WaermeListe.at(0)->m_FaelleA.size(), faelle.size());
  EXPECT_EQ(geladen.WaermeListe.at(0)->m_FaelleB.size(), faelle.size());
}

}  // namespace
