// Every construction type of the default database chosen on the flue
// pages as a planner does (maker, type, shaft, cross section, fittings),
// taken over by its section and calculated: the plant gets a result.
#include <cmath>
#include <set>

#include "abschnitt_eingabe.h"
#include "calc/results/ergebnis.h"
#include "calc/tables/bauart_tabelle.h"

namespace {

using namespace abgas_test;
using namespace zv::dlg;

struct Fall {
  std::uint32_t systemart;
  bool ueberdruck, feucht;
  const char* geraet;  // type of the heat generator of the default database
  const char* hoehe;
  bool aussen;  // the chimney outside the building
  Wahl schorn, verb;
};

// Every construction type of the database at least once, as chimney,
// liner, shaft or connecting piece.
const Fall kFaelle[] = {
    {kHinterlueftet, false, true, "Oleon 20 NT (Öl-Niedertemperaturkessel)", "9", false,
     ImSchacht("Tarvelin EW-Edelstahl", 51722, Rund("0.13"), kBestand, "Mauerwerksschacht quadratisch", 51850,
               Quadrat("0.2"), "Bogen 45", kTarvelin),
     Rohr("Tarvelin EW-Edelstahl", 51722, Rund("0.13"), "Segmentbogen 90")},
    {kOhneSchacht, false, false, "Atmora 18 (Gas-Heizkessel, Strömungssicherung)", "8", false,
     Rohr("Tarvelin DW-Edelstahl 25", 51744, Rund("0.13"), "Bogen 45"),
     Rohr("Tarvelin DW-Edelstahl 25", 51744, Rund("0.13"), "Segmentbogen 90")},
    {kOhneSchacht, false, false, "Flammo 10 (Kaminofen)", "7", true,
     Rohr("Tarvelin DW-Edelstahl 50", 51745, Rund("0.16"), "Bogen 45"),
     Rohr("Ofenrohr", 51730, Rund("0.15"), "Knie (Ofenrohr)", kNeutral)},
    {kOhneSchacht, false, false, "Lignum 30 (Holzvergaserkessel)", "10", false,
     Rohr("Tarvelin KeraPlus 40", 51800, Rund("0.18"), "Bogen 45"),
     Rohr("Tarvelin DW-Edelstahl 50", 51745, Rund("0.16"), "Segmentbogen 90")},
    // The rear-ventilation gap of the three-shell chimney carries the
    // combustion air down to a room-sealed stove; the system brings its
    // shell.
    {kLasLuftleitung, false, false, "Flammo 8 RLU (Kaminofen, raumluftunabhängig)", "7", false,
     MitMantel("Keramik hinterlüftet", 51801, Rund("0.16"), Quadrat("0.3"), "0.003", "Bogen 45"),
     Rohr("Ofenrohr", 51730, Rund("0.15"), "Knie (Ofenrohr)", kNeutral)},
    // Under positive pressure the concentric system is chosen as the
    // shaft of a plastic pipe: it brings inner and outer pipe, and the
    // section becomes the system with its sizes.
    {kLasKonzentrisch, true, true, "Condora 24 K (Gas-Brennwertkessel)", "9", false,
     ImSchacht("PP starr", 51900, Rund("0.08"), kNeutral, "LAS konzentrisch", 51900, Rund("0.125"),
               "Bogen 15"),
     ImSchacht("PP starr", 51900, Rund("0.08"), kNeutral, "LAS konzentrisch", 51900, Rund("0.125"),
               "Bogen 87")},
    // The rigid plastic liner in an existing brick shaft whose gap carries
    // the combustion air.
    {kLasKonzentrisch, true, true, "Condora 35 K (Gas-Brennwertkessel)", "10", false,
     ImSchacht("PP starr", 51910, Rund("0.096"), kBestand, "Mauerwerksschacht quadratisch", 51850,
               Quadrat("0.2"), "Bogen 15"),
     ImSchacht("PP starr", 51900, Rund("0.08"), kNeutral, "LAS konzentrisch", 51900, Rund("0.125"),
               "Bogen 87")},
    {kHinterlueftet, true, true, "Condora 11 K (Gas-Brennwertkessel)", "9", false,
     ImSchacht("PP flexibel", 51911, Rund("0.074"), kBestand, "Mauerwerksschacht rechteckig", 51851,
               Rechteck("0.14", "0.2"), "Bogen 15"),
     Rohr("PP starr", 51910, Rund("0.076"), "Bogen 87", kNeutral)},
    {kOhneSchacht, false, false, "Carbo 8 A (Dauerbrandofen, Anthrazit)", "7", false,
     {kBestand, "Mauerwerksschacht quadratisch", 51850, Quadrat("0.14"), nullptr, nullptr, 0, {}, nullptr, "Bogen 45"},
     Rohr("Ofenrohr", 51730, Rund("0.13"), "Knie (Ofenrohr)", kNeutral)},
    {kOhneSchacht, false, false, "Oleon 32 NT (Öl-Niedertemperaturkessel)", "10", false,
     {kBestand, "Mauerwerksschacht rechteckig", 51851, Rechteck("0.2", "0.27"), nullptr, nullptr, 0, {}, nullptr,
      "Bogen 45"},
     Rohr("Tarvelin DW-Edelstahl 25", 51744, Rund("0.15"), "Segmentbogen 90")},
};

class BauartenTest : public SeitenTest {
 protected:
  void BaueAnlage(CZorvaneDoc& doc, const Fall& f) {
    abgas_test::BaueAnlage(doc, *db->m_pWaermeDB, f.systemart, f.ueberdruck, f.feucht, f.geraet);
  }

  // The section as chosen: valid, of the chosen systems and sizes.
  static void PruefeAbschnitt(CRohr& r, const Wahl& w) {
    std::string m;
    EXPECT_EQ(r.PruefeAlleGrenzen(m, nullptr), 0) << m;
    EXPECT_EQ(r.EingabeStatus, 1);
    EXPECT_EQ(r.GetSystemNr(), w.sysnr);
    if (w.schachtNr) {
      EXPECT_EQ(r.GetSystemNrS(), w.schachtNr);
    }
    EXPECT_DOUBLE_EQ(w.innen.form == 0 ? r.Dh.Wert : r.SeiteA.Wert, std::stod(w.innen.a));
  }
};

TEST_F(BauartenTest, JedeBauartErgibtEineBerechneteAnlage) {
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.schorn.bauart);
    SCOPED_TRACE(f.geraet);
    CZorvaneDoc doc;
    ASSERT_NO_FATAL_FAILURE(BaueAnlage(doc, f));
    doc.SetzeAktuell();
    CSchorn& s = *doc.SchornListe.at(0);
    ASSERT_NO_FATAL_FAILURE(Bearbeite(s, f.schorn, f.hoehe, f.aussen));
    PruefeAbschnitt(s, f.schorn);
    CVerb& v = *doc.VerbListe.at(0);
    ASSERT_NO_FATAL_FAILURE(Bearbeite(v, f.verb, "1", false));
    PruefeAbschnitt(v, f.verb);
    EXPECT_EQ(v.Formstuecke.Eintrag[1].Anzahl.Wert, 1);
    doc.SetModifiedFlag(1);
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    EXPECT_EQ(doc.ErgebnisGueltig, 1);
    ASSERT_GE(doc.SKopf.AnzahlErgebnisse(), 1);
    for (const auto& e : doc.SKopf.Ergebnisse) {
      SCOPED_TRACE(e->Fallcode);
      EXPECT_TRUE(std::isfinite(e->Pz) && std::isfinite(e->Pze) && std::isfinite(e->Tiob));
    }
  }
}

// No construction type of the database is left without a case above.
TEST_F(BauartenTest, JedeBauartHatIhrenFall) {
  std::set<int> gewaehlt;
  for (const Fall& f : kFaelle)
    for (const Wahl* w : {&f.schorn, &f.verb}) gewaehlt.insert({w->sysnr, w->schachtNr});
  CBauartTabelle& t = *db->m_pBauart;
  for (long r = 1; r <= t.AnzahlSaetze(); ++r) {
    ASSERT_TRUE(t.GeheZu(r));
    EXPECT_TRUE(gewaehlt.contains(static_cast<int>(t.Spalte("SYSNR").Ganz()))) << t.Spalte("BEZEICHNUN").Text();
  }
}

}  // namespace
