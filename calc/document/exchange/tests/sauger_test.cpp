// The fan's case code and its available pressure surplus.
#include "calc/document/exchange/sauger_vorbereitung.h"

#include <gtest/gtest.h>

#include "calc/document/tests/dokument_umfeld.h"

using namespace doc_test;
using namespace zv::exchange;

class SaugerVorbereitungTest : public DokumentTest {
 protected:
  void Ergebnis(CZorvaneDoc& doc, int code, double pz, double pze) {
    auto e = std::make_unique<CErgebnis>();
    e->Fallcode = code;
    e->Pz = pz;
    e->Pze = pze;
    doc.SKopf.Ergebnisse.push_back(std::move(e));
  }
};

TEST_F(SaugerVorbereitungTest, Fallcode) {
  g_Brennstoffe.Zeilen[4] = Brennstoff(12, 5, 0);
  g_Brennstoffe.Zeilen[5] = Brennstoff(3, 1, 0);
  g_Brennstoffe.Letzte = 5;
  struct Fall {
    int zeile, sonderart, code;
  } faelle[] = {{4, 1, 9}, {5, 1, 4}, {4, 0, 1}, {5, 0, 2}};
  for (const Fall& f : faelle) {
    CZorvaneDoc doc;
    BaueAnlage(doc, Art::MitVerb);
    doc.WaermeListe[0]->m_Brennstoff.Wert = f.zeile;
    doc.Aufbau.m_Sonderart.Wert = f.sonderart;
    EXPECT_EQ(SaugerFallcode(doc), f.code) << f.zeile << " " << f.sonderart;
  }
}

TEST_F(SaugerVorbereitungTest, UeberdruckEinfachbelegung) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  EXPECT_FALSE(SaugerUeberdruck(doc, 0).has_value());  // not calculated yet
  Ergebnis(doc, 1, 20.0, 8.0);   // full load: 12.0
  Ergebnis(doc, 2, 10.0, 2.5);   // part load: 7.5
  EXPECT_DOUBLE_EQ(*SaugerUeberdruck(doc, 0), 7.5);
  EXPECT_DOUBLE_EQ(*SaugerUeberdruck(doc, 10.0), 7.5);   // stored value, still limited
  EXPECT_DOUBLE_EQ(*SaugerUeberdruck(doc, 5.004), 5.0);  // to 0.01
  doc.SKopf.Ergebnisse.pop_back();
  EXPECT_DOUBLE_EQ(*SaugerUeberdruck(doc, 0), 12.0);
}

// The smallest reserve of the heat generators' first case records; a
// stored surplus bounds it; a heat generator without a record does not count.
TEST_F(SaugerVorbereitungTest, UeberdruckMehrfachbelegung) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::Mehrfach);
  ASSERT_EQ(doc.WaermeListe.size(), 3u);
  EXPECT_DOUBLE_EQ(*SaugerUeberdruck(doc, 0), 0.0);  // no records yet
  EXPECT_DOUBLE_EQ(*SaugerUeberdruck(doc, 6.0), 6.0);
  auto satz = [&](std::size_t i, double zug, double bedarf) {
    auto r = std::make_unique<CRechnen>();
    r->Druck1 = bedarf;
    r->Druck2 = zug;
    doc.WaermeListe[i]->m_FaelleA.push_back(std::move(r));
  };
  satz(0, 10.0, 3.0);  // 7.0
  satz(2, 12.5, 8.0);  // 4.5; the second heat generator has none
  const struct {
    double gespeichert, erwartet;
  } faelle[] = {{0.0, 4.5}, {9.0, 4.5}, {2.0, 2.0}, {-1.0, -1.0}};
  for (const auto& f : faelle) EXPECT_DOUBLE_EQ(*SaugerUeberdruck(doc, f.gespeichert), f.erwartet) << f.gespeichert;
  // The first heat generator alone: its reserve, not 0.
  doc.WaermeListe[2]->m_FaelleA.clear();
  EXPECT_DOUBLE_EQ(*SaugerUeberdruck(doc, 0), 7.0);
  EXPECT_DOUBLE_EQ(*SaugerUeberdruck(doc, 9.0), 7.0);
}

namespace {

// Valves of a section with fixed losses of the first and the second valve.
struct FesteVentile : AbluftVentilTeil {
  double v1 = 0.0, v2 = 0.0;
  FesteVentile(double a, double b) : v1(a), v2(b) {}
  std::unique_ptr<AbluftVentilTeil> Kopie() const override { return std::make_unique<FesteVentile>(v1, v2); }
  bool IstGleich(const AbluftVentilTeil&) const override { return false; }
  void Serialize(zv::archive::ArchiveWriter&) const override {}
  void Serialize(zv::archive::ArchiveReader&, int) override {}
  int GetEingabeStatus() const override { return 1; }
  int PruefeAlleGrenzen(std::string&, std::vector<int>*) override { return 0; }
  void BerechneFall(CAbgasZustand&, double, int, int) override {}
  double GetDruckverlust(bool zweites) const override { return zweites ? v2 : v1; }
};

}  // namespace

// With exhaust-air valves the draught gathered over the valved sections up
// to each of them, less that section's larger valve loss, bounds the
// surplus as well; sections of occupancies whose exhaust-air switch is off
// do not count.
TEST_F(SaugerVorbereitungTest, UeberdruckMitAbluftventilen) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::Mehrfach);
  ASSERT_GE(doc.SchornListe.size(), 2u);
  auto r = std::make_unique<CRechnen>();
  r->Druck1 = 3.0;
  r->Druck2 = 23.0;  // reserve 20.0
  doc.WaermeListe[0]->m_FaelleA.push_back(std::move(r));
  const double zug[] = {6.0, 5.0};  // draught less resistance, case 0
  for (std::size_t i = 0; i < 2; ++i) {
    CSchorn& s = *doc.SchornListe[i];
    s.Belegung = static_cast<int>(i) + 1;
    s.ZustaendeA.clear();
    auto z = std::make_unique<CRechnen>();
    z->DruckRuhe.Wert = zug[i] + 1.0;
    z->DruckSumme.Wert = 1.0;
    s.ZustaendeA.push_back(std::move(z));
  }
  doc.SchornListe[0]->AbluftVentile = std::make_unique<FesteVentile>(2.0, 4.5);  // 6.0 - 4.5 = 1.5
  doc.SchornListe[1]->AbluftVentile = std::make_unique<FesteVentile>(9.0, 1.0);  // 11.0 - 9.0 = 2.0
  const struct {
    const char* name;
    int abgasAbluft, abluft1, abluft2;
    double erwartet;
  } faelle[] = {
      {"ohne Abluft", 0, 1, 1, 20.0},
      {"beide Belegungen", 1, 1, 1, 1.5},
      {"nur die zweite", 1, 0, 1, -4.0},  // only valved sections add their draught: 5.0 - 9.0
      {"keine", 1, 0, 0, 20.0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    doc.Aufbau.m_AbgasAbluft.Wert = f.abgasAbluft;
    doc.Aufbau.m_AbluftJeBelegung[0].Wert = f.abluft1;
    doc.Aufbau.m_AbluftJeBelegung[1].Wert = f.abluft2;
    EXPECT_DOUBLE_EQ(*SaugerUeberdruck(doc, 0), f.erwartet);
  }
}
