#include <gtest/gtest.h>

#include "calc/physics/tabellen.h"
#include "calc/physics/zeta.h"
#include "kwxlib/core/messages.h"
#include "platform/archive/archive.h"
#include "testumgebung.h"

using zv::physics::test::Umgebung;

namespace {

class ZetaTest : public ::testing::Test {
 protected:
  Umgebung u;
  CZeta z;
  double Eintrag(int art, double winkel, int anzahl = 1) {
    z.Eintrag[0].Art = static_cast<std::int16_t>(art);
    z.Eintrag[0].Winkel.Wert = winkel;
    z.Eintrag[0].Anzahl.Wert = anzahl;
    z.ZetaEinesEintrags(0);
    return z.Eintrag[0].Zeta.Wert;
  }
};

TEST_F(ZetaTest, Winkeltabellen) {
  struct Fall {
    int art;
    double winkel;
    int anzahl;
    double zeta;
  };
  const Fall faelle[] = {
      {1, 0, 1, 0.0},   {1, 5, 3, 0.1},   {1, 50, 1, 0.37}, {1, 95, 1, 0.1},  {1, 180, 1, 1.2},
      {1, 20, 2, 0.3},  {2, 45, 2, 0.8},  {2, 75, 1, 1.15}, {3, 30, 1, 0.6},  {3, 75, 1, 0.8},
      {3, 120, 1, 1.0}, {4, 75, 2, 2.2},  {6, 80, 1, 0.3},  {12, 90, 1, 1.2}, {19, 90, 2, 0.0},
      {14, 5, 3, 0.1},  {14, 45, 1, 0.7}, {14, 60, 1, 1.0},
      // Breeches piece above 60 degrees: from 1.0 at 60 to 1.4 at 90, with no
      // drop just above 60.
      {14, 61, 1, 1.01}, {14, 75, 1, 1.2}, {14, 90, 1, 1.4},
  };
  for (const Fall& f : faelle) EXPECT_DOUBLE_EQ(Eintrag(f.art, f.winkel, f.anzahl), f.zeta) << f.art << " " << f.winkel;
  EXPECT_EQ(z.Eintrag[0].Anzahl.Wert, 1);  // breeches piece: count 1

  z.Eintrag[0].Art = 24;  // catalogue item: count times Wert1; a count of 0 becomes 1
  z.Eintrag[0].Anzahl.Wert = 0;
  z.Eintrag[0].Wert1 = 0.45;
  z.ZetaEinesEintrags(0);
  EXPECT_EQ(z.Eintrag[0].Anzahl.Wert, 1);
  EXPECT_DOUBLE_EQ(z.Eintrag[0].Zeta.Wert, 0.45);
}

TEST_F(ZetaTest, Abzweigformeln) {
  EXPECT_NEAR(z.BerechneAbzweigZeta(0, 1, 1, 1, 1, 90), 1.2, 1e-9);
  EXPECT_NEAR(z.BerechneAbzweigZeta(1, 1, 2, 0.3, 1, 90), 0.1882, 1e-4);
  EXPECT_DOUBLE_EQ(z.Eintrag[1].Zeta.Wert, 0.19);
  EXPECT_EQ(z.Eintrag[1].Anzahl.Wert, 1);
  // b smaller than a counts as r = 1.
  EXPECT_DOUBLE_EQ(z.BerechneAbzweigZeta(-1, 2, 1, 0.3, 1, 90), z.BerechneAbzweigZeta(-1, 1, 1, 0.3, 1, 90));
  EXPECT_EQ(z.BerechneAbzweigZeta(2, 0, 1, 1, 1, 90), 0.0);
  EXPECT_EQ(z.Eintrag[2].Anzahl.Wert, 0);  // nothing stored
  EXPECT_DOUBLE_EQ(z.BerechneDurchgangZeta(3, 1, 1, 1, 1, 90), 0.62);
  EXPECT_NEAR(z.BerechneDurchgangZeta(-1, 1, 1, 1, 1, 90), 0.62, 1e-9);
}

TEST_F(ZetaTest, Querschnittsuebergaenge) {
  EXPECT_DOUBLE_EQ(z.ZetaVerengung(1.0, 0.3), 0.39);
  EXPECT_EQ(z.Hinweise & 0x40, 0x40);
  z.Hinweise = 0;
  EXPECT_DOUBLE_EQ(z.ZetaVerengung(1.0, 0.5), 0.29);
  EXPECT_EQ(z.Hinweise, 0);
  EXPECT_DOUBLE_EQ(z.ZetaVerengung(1.0, 1.0), 0.0);
  EXPECT_EQ(z.Eintrag[CZeta::kEintritt].Anzahl.Wert, 0);
  EXPECT_EQ(z.Eintrag[CZeta::kEintritt].Art, CZeta::VerengungPloetzlich);

  EXPECT_DOUBLE_EQ(z.ZetaErweiterung(0.3, 1.0), 0.55);
  EXPECT_DOUBLE_EQ(z.ZetaErweiterung(0.9, 1.0), 0.05);
  EXPECT_EQ(z.Eintrag[CZeta::kAustritt].Anzahl.Wert, 1);

  z.Eintrag[CZeta::kAustritt].Anzahl.Wert = 1;
  z.ZetaKonischErweiterung(5, 0.5, 1.0);
  EXPECT_EQ(z.Eintrag[CZeta::kAustritt].Anzahl.Wert, 0);
  z.Hinweise = 0;
  EXPECT_DOUBLE_EQ(z.ZetaKonischErweiterung(30, 0.5, 1.0), 0.21);
  EXPECT_EQ(z.Hinweise, 0x20);
  EXPECT_DOUBLE_EQ(z.ZetaKonischErweiterung(75, 0.3, 1.0), z.ZetaKonischErweiterung(60, 0.3, 1.0));
  EXPECT_DOUBLE_EQ(z.ZetaKonischErweiterung(12.5, 0.29, 1.0), 0.15);

  EXPECT_DOUBLE_EQ(z.ZetaKonischVerengung(45, 1.0, 0.45), 0.06);
  EXPECT_DOUBLE_EQ(z.ZetaKonischVerengung(75, 1.0, 0.25), 0.12);
  EXPECT_DOUBLE_EQ(z.ZetaKonischVerengung(60, 1.0, 0.2), 0.07);
  z.ZetaKonischVerengung(20, 1.0, 0.5);
  EXPECT_EQ(z.Eintrag[CZeta::kEintritt].Anzahl.Wert, 0);
}

TEST_F(ZetaTest, SummeDesAbschnitts) {
  z.Eintrag[0].Art = 1;
  z.Eintrag[0].Anzahl.Wert = 2;
  z.Eintrag[0].Winkel.Wert = 90;  // 2.4
  z.Eintrag[1].Art = 12;
  z.Eintrag[1].Anzahl.Wert = 1;
  z.Eintrag[1].Winkel.Wert = 90;
  // Inlet: a larger piece upstream (ratio 0.5: 0.29); outlet: larger piece
  // downstream (ratio 0.5: 0.3). Tee with a = 2, b = 1 (r = 1), c = d = 1: 1.2.
  const double summe = z.BerechneAlle(1.0, 2.0, 2.0, 1.0, 1.0, 0);
  EXPECT_DOUBLE_EQ(summe, 2.4 + 1.2 + 0.29 + 0.3);
  EXPECT_EQ(z.Eintrag[CZeta::kAustritt].Bezeichnung.Text, "Übergang klein -> groß");
  EXPECT_EQ(z.Eintrag[CZeta::kEintritt].Bezeichnung.Text, "Übergang groß -> klein");
  EXPECT_EQ(z.EintrittZeta.Status, 2);
  EXPECT_EQ(z.Hinweise, 0);

  // A tee mark: no outlet transition; no larger piece downstream: entry 5 empty.
  EXPECT_DOUBLE_EQ(z.BerechneAlle(1.0, 2.0, 2.0, 1.0, 1.0, 1), 2.4 + 1.2 + 0.29);
  EXPECT_EQ(z.Eintrag[CZeta::kAustritt].Art, 0);
  EXPECT_DOUBLE_EQ(z.BerechneAlle(1.0, 1.0, 1.0, 1.0, 1.0, 0), 2.4 + 1.2);

  // Multiple occupancy: the tee counts at the junction, not here.
  u.anlage.mehrfach = true;
  EXPECT_DOUBLE_EQ(z.BerechneAlle(1.0, 1.0, 1.0, 1.0, 1.0, 0), 2.4);
  EXPECT_EQ(z.Eintrag[1].Zeta.Wert, 0.0);
  u.anlage.mehrfach = false;

  // A silencer counts only in coefficient mode.
  z.SchalldaempferZeta.Wert = 0.5;
  EXPECT_DOUBLE_EQ(z.BerechneAlle(1.0, 1.0, 1.0, 1.0, 1.0, 0), 3.6);
  z.Schalldaempfermodus = 0;
  EXPECT_DOUBLE_EQ(z.BerechneAlle(1.0, 1.0, 1.0, 1.0, 1.0, 0), 4.1);

  // Manual outlet coefficient.
  z.AustrittArt.Wert = 2;
  z.AustrittZeta.Wert = 0.8;
  EXPECT_DOUBLE_EQ(z.BerechneAlle(1.0, 1.0, 2.0, 1.0, 1.0, 0), 4.9);
  EXPECT_EQ(z.Eintrag[CZeta::kAustritt].Bezeichnung.Text, "Übergang, Zeta manuell");
}

TEST_F(ZetaTest, KonischeUndManuelleUebergaengeImAbschnitt) {
  // Conical outlet (30 degrees, ratio 0.5: 0.21) and conical inlet (45
  // degrees, ratio 0.5: 0.05); the hints of the previous call are cleared.
  z.Hinweise = 0x40;
  z.AustrittArt.Wert = 1;
  z.AustrittWinkel.Wert = 30.0;
  z.EintrittArt.Wert = 1;
  z.EintrittWinkel.Wert = 45.0;
  EXPECT_DOUBLE_EQ(z.BerechneAlle(1.0, 2.0, 2.0, 1.0, 1.0, 0), 0.21 + 0.05);
  EXPECT_EQ(z.Hinweise, 0x20);
  for (int n : {CZeta::kAustritt, CZeta::kEintritt}) {
    const CZetaEintrag& e = z.Eintrag[n];
    EXPECT_EQ(e.Bezeichnung.Text, "Übergang konisch") << n;
    EXPECT_EQ(e.WinkelAbhaengig, 1) << n;
    EXPECT_EQ(e.Zeta.Status, 2) << n;
  }
  EXPECT_EQ(z.Eintrag[CZeta::kAustritt].Art, CZeta::ErweiterungKonisch);
  EXPECT_EQ(z.Eintrag[CZeta::kEintritt].Art, CZeta::VerengungKonisch);
  EXPECT_DOUBLE_EQ(z.Eintrag[CZeta::kEintritt].Winkel.Wert, 45.0);
  EXPECT_DOUBLE_EQ(z.AustrittZeta.Wert, 0.21);
  EXPECT_DOUBLE_EQ(z.EintrittZeta.Wert, 0.05);

  // Manual inlet coefficient: the user's value, kept as typed.
  z.EintrittArt.Wert = 2;
  z.EintrittZeta.Wert = 0.4;
  EXPECT_DOUBLE_EQ(z.BerechneAlle(1.0, 2.0, 2.0, 1.0, 1.0, 0), 0.21 + 0.4);
  const CZetaEintrag& ein = z.Eintrag[CZeta::kEintritt];
  EXPECT_EQ(ein.Art, CZeta::VerengungPloetzlich);
  EXPECT_EQ(ein.Anzahl.Wert, 1);
  EXPECT_EQ(ein.Bezeichnung.Text, "Übergang, Zeta manuell");
  EXPECT_EQ(ein.Zeta.Status, 0);

  // No larger piece upstream: no inlet transition, its coefficient 0.
  EXPECT_DOUBLE_EQ(z.BerechneAlle(1.0, 1.0, 2.0, 1.0, 1.0, 0), 0.21);
  EXPECT_EQ(z.Eintrag[CZeta::kEintritt].Art, 0);
  EXPECT_EQ(z.EintrittZeta.Wert, 0.0);
}

TEST_F(ZetaTest, Hosenstueck) {
  EXPECT_TRUE(z.FuegeHosenZetaEin());
  EXPECT_EQ(z.Eintrag[0].Art, CZeta::Hosenstueck);
  EXPECT_EQ(z.Eintrag[0].Bezeichnung.Text, "Hosenstück");
  EXPECT_DOUBLE_EQ(z.Eintrag[0].Zeta.Wert, 0.7);
  EXPECT_EQ(z.Eintrag[0].Automatisch, 1);
  // Inserted again: the same slot.
  EXPECT_TRUE(z.FuegeHosenZetaEin());
  EXPECT_EQ(z.Eintrag[1].Art, 0);

  // After the trade association's rule; a recomputation keeps its
  // coefficient (not Wert1 = 10 times the count).
  u.anlage.zvh = 2;
  EXPECT_TRUE(z.FuegeHosenZetaEin());
  EXPECT_EQ(z.Eintrag[0].Art, CZeta::HosenstueckZvhAbzweige);
  EXPECT_DOUBLE_EQ(z.Eintrag[0].Zeta.Wert, 2.6);
  z.ZetaEinesEintrags(0);
  EXPECT_DOUBLE_EQ(z.Eintrag[0].Zeta.Wert, 2.6);

  z.LoescheHosenstueck();
  EXPECT_EQ(z.Eintrag[0].Art, 0);
  for (int i = 0; i < 4; ++i) {
    z.Eintrag[i].Art = 1;
    z.Eintrag[i].Anzahl.Wert = 1;
  }
  kwx::HeadlessMessages meldungen;
  kwx::setMessages(&meldungen);
  EXPECT_FALSE(z.FuegeHosenZetaEin());
  kwx::setMessages(nullptr);
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_NE(meldungen.requests()[0].text.find("kein Platz mehr"), std::string::npos);
}

struct Katalog : zv::physics::PhysikTabellen {
  std::vector<zv::physics::KatalogZeile> ZetaKatalog() const override {
    return {{"Revisionsöffnung", "1;24;0;0.3;0"},
            {"Bogen 45", "2;1;1;15;90"},
            {"Bogen Kunststoff", "6;1;1;15;90"}};
  }
};

TEST_F(ZetaTest, KatalogEinfuegenUndZusammenfuehren) {
  Katalog katalog;
  zv::physics::SetzePhysikTabellen(&katalog);
  EXPECT_EQ(z.FuegeWiderstandEin(24, 0, 0, 1, 2, ""), 0);
  EXPECT_EQ(z.Eintrag[0].Bezeichnung.Text, "Revisionsöffnung");
  EXPECT_DOUBLE_EQ(z.Eintrag[0].Zeta.Wert, 0.6);
  // Matched by designation and mask: the first row whose mask fits.
  EXPECT_EQ(z.FuegeWiderstandEin(0, 60, 1, 4, 1, "Bogen Kunststoff"), 1);
  EXPECT_EQ(z.Eintrag[1].Art, 1);
  EXPECT_DOUBLE_EQ(z.Eintrag[1].Winkel.Wert, 60);
  EXPECT_EQ(z.Eintrag[1].Winkel.Status, 2);
  EXPECT_DOUBLE_EQ(z.Eintrag[1].Zeta.Wert, 0.5);
  EXPECT_EQ(z.Eintrag[1].Automatisch, 1);
  EXPECT_EQ(z.FuegeWiderstandEin(24, 0, 0, 8, 1, ""), -1);  // no row for that mask
  EXPECT_EQ(z.FuegeWiderstandEin(24, 0, 0, 1, 0, ""), -1);  // no count

  // The largest angle of a bend row follows the product system.
  EXPECT_EQ(z.UebernehmeKatalogzeile("Bogen 45;2;1;1;15;90", 2, 2, 45.0), 2);
  EXPECT_DOUBLE_EQ(z.Eintrag[2].Winkel.Minimum, 15);
  EXPECT_DOUBLE_EQ(z.Eintrag[2].Winkel.Maximum, 45);
  zv::physics::SetzePhysikTabellen(nullptr);

  CZeta andere;
  andere.Eintrag[0] = z.Eintrag[0];
  andere.Eintrag[1] = z.Eintrag[1];
  CZeta ziel;
  ziel.Eintrag[0].Art = 19;
  ziel.Eintrag[0].Anzahl.Wert = 1;
  EXPECT_TRUE(ziel.UebernehmeEintraege(andere));
  EXPECT_EQ(ziel.Eintrag[1].Bezeichnung.Text, "Revisionsöffnung");
  EXPECT_EQ(ziel.Eintrag[2].Art, 1);
  ziel.Eintrag[3].Anzahl.Wert = 1;
  kwx::HeadlessMessages meldungen;
  kwx::setMessages(&meldungen);
  EXPECT_FALSE(ziel.UebernehmeEintraege(andere));
  kwx::setMessages(nullptr);
  EXPECT_EQ(meldungen.requests().size(), 1u);
}

TEST_F(ZetaTest, AbfragenUndLoeschen) {
  double zeta = 0;
  EXPECT_FALSE(z.GetAbzweigZeta(zeta));
  z.Eintrag[2].Art = 12;
  z.Eintrag[2].Zeta.Wert = 0.9;
  EXPECT_TRUE(z.GetAbzweigZeta(zeta));
  EXPECT_EQ(zeta, 0.9);
  z.Eintrag[3].Art = 19;
  EXPECT_TRUE(z.HatKnickAb(1));
  EXPECT_FALSE(z.HatKnickAb(4));
  z.LoescheArt(19);
  EXPECT_FALSE(z.HatKnickAb(0));
  EXPECT_EQ(z.Eintrag[3].Sichtbar, 1);
}

TEST_F(ZetaTest, Bereichspruefung) {
  z.Eintrag[0].Art = 1;
  z.Eintrag[0].Anzahl.Wert = 11;  // above AnzZETAmax
  z.AustrittArt.Wert = 2;          // manual outlet coefficient out of range
  z.AustrittZeta.Wert = 150.0;
  std::string text;
  std::vector<int> ids;
  EXPECT_EQ(z.PruefeAlleGrenzen(text, &ids), 2);
  EXPECT_EQ(z.EingabeStatus, 2);
  EXPECT_NE(text.find("Anzahl"), std::string::npos);
  EXPECT_NE(text.find("ZETA"), std::string::npos);
  EXPECT_NE(std::find(ids.begin(), ids.end(), 1107), ids.end());
  z.Eintrag[0].Anzahl.Wert = 1;
  z.AustrittArt.Wert = 1;  // computed outlet: its coefficient is not the user's
  EXPECT_EQ(z.PruefeAlleGrenzen(text, &ids), 0);
  EXPECT_EQ(z.EingabeStatus, 1);
}

TEST_F(ZetaTest, WertGeaendertUndVorschlag) {
  z.Eintrag[0].Art = 1;
  z.Eintrag[0].Anzahl.Wert = 1;
  z.Eintrag[0].Winkel.Wert = 90;
  z.Eintrag[0].Zeta.Status = 2;
  z.Eintrag[0].Anzahl.Wert = 2;
  EXPECT_EQ(z.WertGeaendert(&z.Eintrag[0].Anzahl), 1);
  EXPECT_DOUBLE_EQ(z.Eintrag[0].Zeta.Wert, 2.4);
  z.Eintrag[0].Zeta.Wert = 3.0;  // typed
  z.WertGeaendert(&z.Eintrag[0].Zeta);
  EXPECT_DOUBLE_EQ(z.Eintrag[0].Zeta.Wert, 3.0);
  EXPECT_EQ(z.Eintrag[0].Zeta.Status, 0);
  z.Eintrag[0].Winkel.Wert = 45;  // a typed coefficient is kept
  z.WertGeaendert(&z.Eintrag[0].Winkel);
  EXPECT_DOUBLE_EQ(z.Eintrag[0].Zeta.Wert, 3.0);
  z.Vorschlag(&z.Eintrag[0].Zeta);
  EXPECT_DOUBLE_EQ(z.Eintrag[0].Zeta.Wert, 0.6);
  EXPECT_EQ(z.Eintrag[0].Zeta.Status, 2);
  z.Eintrag[0].Anzahl.Wert = 0;
  z.WertGeaendert(&z.Eintrag[0].Anzahl);
  EXPECT_EQ(z.Eintrag[0].Art, 0);
  z.KlappeZu.Wert = 70.0;
  z.WertGeaendert(&z.KlappeZu);
  EXPECT_EQ(z.KlappeZu.Wert, 70.0);
  EXPECT_EQ(z.KlappeZu.Status, 0);
  EXPECT_EQ(z.WertGeaendert(&z.SchalldaempferTyp), 0);
}

TEST_F(ZetaTest, DateiteilUndVersionen) {
  z.Eintrag[0].Art = 14;
  z.Eintrag[0].Anzahl.Wert = 1;
  z.Eintrag[0].Bezeichnung.Text = "Hosenstück";
  z.Eintrag[0].Automatisch = 1;
  z.Eintrag[3].Art = -3;  // sign-extended on writing
  z.Hinweise = 0x40;
  z.SchalldaempferHersteller.Text = "Hersteller";
  z.Schalldaempfermodus = 0;
  z.KlappeAuswahl.Wert = 2;
  z.KlappeHersteller.Text = "Klappe";
  z.EingabeStatus = 1;
  zv::archive::ArchiveWriter w;
  z.Serialize(w);
  {
    zv::archive::ArchiveReader r(w.data());
    CZeta y;
    y.Serialize(r, 118);
    EXPECT_TRUE(r.atEnd());
    EXPECT_TRUE(y == z);
    EXPECT_EQ(y.Eintrag[3].Art, -3);
  }
  // Version 1: no hints, no outlet cone angle; version 3: no damper;
  // version 15: no Automatisch; version 18: no silencer coefficient, mode 1,
  // no maker; version 46: no damper maker and type.
  auto alt = [&](int v) {
    zv::archive::ArchiveWriter a;
    for (const auto& e : z.Eintrag) {
      e.Anzahl.Serialize(a);
      e.Bezeichnung.Serialize(a);
      e.Winkel.Serialize(a);
      e.Zeta.Serialize(a);
      a.i32(e.Art);
      a.i32(e.WinkelAbhaengig);
      a.f64(e.Wert1);
      a.f64(e.Wert2);
      a.i32(e.Sichtbar);
      if (v >= 2) a.i32(z.Hinweise);
      if (v >= 16) a.i32(e.Automatisch);
    }
    z.SchalldaempferTyp.Serialize(a);
    z.SchalldaempferDruck.Serialize(a);
    if (v >= 19) {
      z.SchalldaempferZeta.Serialize(a);
      a.i32(z.Schalldaempfermodus);
      z.SchalldaempferHersteller.Serialize(a);
    }
    for (const CWerte* x : std::initializer_list<const CWerte*>{&z.EintrittArt, &z.EintrittZeta, &z.EintrittWinkel,
                                                                &z.AustrittArt, &z.AustrittZeta})
      x->Serialize(a);
    if (v >= 2) z.AustrittWinkel.Serialize(a);
    a.i32(z.EingabeStatus);
    if (v >= 4) {
      z.KlappeAuswahl.Serialize(a);
      z.KlappeAuf.Serialize(a);
      z.KlappeZu.Serialize(a);
    }
    if (v >= 47) {
      z.KlappeHersteller.Serialize(a);
      z.KlappeTyp.Serialize(a);
    }
    return a;
  };
  z.AustrittWinkel.Wert = 12.0;
  const CZeta neu;
  for (int v : {1, 2, 3, 4, 15, 16, 18, 19, 46, 47}) {
    const auto a = alt(v);
    zv::archive::ArchiveReader r(a.data());
    CZeta y;
    y.Serialize(r, v);
    EXPECT_TRUE(r.atEnd()) << v;
    EXPECT_EQ(y.Schalldaempfermodus, v >= 19 ? 0 : 1) << v;
    EXPECT_EQ(y.SchalldaempferHersteller.Text, v >= 19 ? "Hersteller" : "") << v;
    EXPECT_EQ(y.AustrittWinkel.Wert, v >= 2 ? 12.0 : neu.AustrittWinkel.Wert) << v;
    EXPECT_EQ(y.KlappeHersteller.Text, v >= 47 ? "Klappe" : neu.KlappeHersteller.Text) << v;
    EXPECT_EQ(y.Eintrag[0].Automatisch, v >= 16 ? 1 : 0) << v;
    EXPECT_EQ(y.KlappeAuswahl.Wert, v >= 4 ? 2 : 0) << v;
    EXPECT_DOUBLE_EQ(y.KlappeZu.Wert, 50.0) << v;  // constructor default from the profile
    EXPECT_EQ(y.Hinweise, v >= 2 ? 0x40 : neu.Hinweise) << v;
  }
}

}  // namespace
