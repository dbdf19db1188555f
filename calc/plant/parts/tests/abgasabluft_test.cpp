// The flue-gas/exhaust-air unit: a new unit, its range check, the mixing of
// the exhaust air, the display lines, the output rows and the stored form.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/physics/components/anlage.h"
#include "calc/physics/devices/umfeld.h"
#include "calc/physics/tabellen.h"
#include "calc/physics/umgebung.h"
#include "calc/plant/parts/abgasabluft.h"
#include "calc/plant/parts/teile_umfeld.h"
#include "kwxlib/core/globals.h"
#include "platform/archive/archive.h"

namespace {

struct TestGrunddaten : RohrGrunddaten {
  double GaskonstanteLuft() const override { return 288.0; }
  double Luftdruck() const override { return 97000.0; }
  double ReynoldsMin() const override { return 2300.0; }
  double SicherheitStroemung() const override { return 1.5; }
  double KorrekturSH() const override { return 1.0; }
  double UmgebungsTemperaturFall0() const override { return 15.0; }
  double GetUmgebungsTemperatur(int, bool, double) const override { return 15.0; }
  void GetUmgebungsTemperaturen(double, int, int, double& a, double& b, double& c, double& d) const override {
    a = b = c = d = 15.0;
  }
  double GetTemperaturFuerBereich(int, double, double, double, double, int) const override { return 15.0; }
};

struct Struktur : zv::devices::Anlagenstruktur {
  TestGrunddaten basis;
  bool PasstSystemArt(int) const override { return false; }
  const RohrGrunddaten* Grunddaten() const override { return &basis; }
};

struct Raum : zv::devices::Aufstellraum {
  int ZuluftArt() const override { return 0; }
  double GetDruckverlust(const CAbgasZustand&, const zv::devices::Anlagenstruktur&) override { return 4.0; }
};

struct Brennstoffe : zv::physics::BrennstoffQuelle {
  zv::physics::BrennstoffKennwerte gas;
  Brennstoffe() {
    gas.FR_OK = 0.0035;
    gas.FR_MK = 0.0045;
  }
  const zv::physics::BrennstoffKennwerte* Zeile(int r) const override { return r == 0 ? &gas : nullptr; }
};

// A fitting catalogue of two rows: a bend for mask 128 and a grille for 64.
struct Katalog : zv::physics::PhysikTabellen {
  std::vector<zv::physics::KatalogZeile> ZetaKatalog() const override {
    return {{"Bogen 90 Grad", "128;1;0;0.4;0"}, {"Abluftgitter", "64;24;0;1.5;0"}};
  }
};

struct Dokument : zv::parts::TeileDokument {
  double ZuluftExponent() const override { return 2.0; }
};

struct AbluftTest : ::testing::Test {
  Struktur aufbau;
  Raum raum;
  Brennstoffe brennstoffe;
  Dokument dok;
  Katalog katalog;
  void SetUp() override {
    zv::physics::SetzePhysikTabellen(&katalog);
    zv::physics::SetzeBrennstoffQuelle(&brennstoffe);
    zv::parts::SetzeTeileDokument(&dok);
    DezimalTrenner = ".";
  }
  void TearDown() override {
    zv::physics::SetzePhysikTabellen(nullptr);
    zv::physics::SetzeBrennstoffQuelle(nullptr);
    zv::parts::SetzeTeileDokument(nullptr);
    DezimalTrenner = ".";
  }
  // The flue gas arriving at the unit.
  static CAbgasZustand Abgas(double luftmassenstrom) {
    CAbgasZustand z;
    for (CGaswerte* w : {&z.Gas[0], &z.Gas[1]}) {
      w->CO2 = 9.0;
      w->H2O = 10.0;
      w->R = 300.0;
      w->t = 120.0;
      w->cp = 1100.0;
    }
    z.Massenstrom = 0.05;
    z.Luftmassenstrom = luftmassenstrom;
    z.Flaeche = 0.03;
    z.Koeffizientenspalte = 1;
    return z;
  }
  std::vector<std::string> Anzeige(CAbgasAbluft& e, int fall) {
    std::vector<std::string> zeilen;
    int pos = 0;
    std::string n, w, u;
    while (e.GetAnzeigeZeile(pos, n, w, u, fall, false) != 0) zeilen.push_back(n + "|" + w + "|" + u);
    return zeilen;
  }
};

TEST_F(AbluftTest, NeueEinheit) {
  CAbgasAbluft e;
  EXPECT_EQ(e.m_Form.Wert, CAbgasAbluft::RECHTECK);
  EXPECT_DOUBLE_EQ(e.m_Weite1.Wert, 0.1);
  EXPECT_DOUBLE_EQ(e.m_Weite2.Wert, 0.15);
  EXPECT_EQ(e.m_ZetaSumme.Status, KWX_STATUS_ERGEBNIS);
  EXPECT_EQ(e.m_Zeta.Eintrag[0].Art, 1);
  EXPECT_EQ(e.m_Zeta.Eintrag[1].Art, 24);
  EXPECT_DOUBLE_EQ(e.m_Zeta.Eintrag[0].Winkel.Wert, 90.0);
  EXPECT_EQ(e.m_Zeta.Eintrag[1].Bezeichnung.Text, "Abluftgitter");
  EXPECT_EQ(e.GetBezeichnung(), "Abluftöffnung");
  EXPECT_TRUE(e.IsKindOf(modulklasse::CNebenLuft));
  EXPECT_STREQ(e.KlassenName(), "CAbgasAbluft");
}

TEST_F(AbluftTest, Bereichspruefung) {
  CAbgasAbluft e;
  std::string m;
  EXPECT_EQ(e.PruefeAlleGrenzen(m, nullptr), 0) << m;
  e.m_Weite2.Wert = 0.01;
  EXPECT_EQ(e.PruefeAlleGrenzen(m, nullptr), 1);
  EXPECT_NE(m.find("lichte Weite:\t\t\tWert von 0.050 bis 2.000"), std::string::npos) << m;
  // A circle checks its diameter only.
  e.m_Form.Wert = CAbgasAbluft::RUND;
  e.m_Durchmesser.Wert = 0.2;
  EXPECT_EQ(e.PruefeAlleGrenzen(m, nullptr), 0) << m;
  e.m_Durchmesser.Wert = 3.0;
  EXPECT_EQ(e.PruefeAlleGrenzen(m, nullptr), 1);
  EXPECT_NE(m.find("Durchmesser:"), std::string::npos);
}

TEST_F(AbluftTest, MischungDerAbluft) {
  CAbgasAbluft e;
  e.Aufbau = &aufbau;
  e.Raum = &raum;
  e.Flaeche = 0.03;
  e.Winkel = 90.0;
  CAbgasZustand z = Abgas(0.045);
  e.BerechneModul(&z, 1 | 8, 65535, nullptr, 0);
  ASSERT_EQ(e.Reihe1.size(), 1u);
  const CNebWerte& r = *e.Reihe1[0];
  const double mL = e.MNL.Wert;
  ASSERT_GT(mL, 0.0);
  const double rhoL = 97000.0 / 288.0 / (e.TNL.Wert + 273.15);
  EXPECT_NEAR(r.Einstelldruck, mL / rhoL * 3600.0, 1e-9);  // volume flow
  EXPECT_NEAR(e.m_Flaeche.Wert, 0.015, 1e-12);
  EXPECT_NEAR(e.m_Durchmesser.Wert, 4.0 * 0.015 / 0.5, 1e-12);  // hydraulic diameter
  EXPECT_NEAR(r.ZugZuluft, 4.0 * std::pow(mL / 0.045 + 1.0, 2.0), 1e-9);
  EXPECT_NEAR(r.Gaskonstante, (r.CO2 * 0.0035 + 1.0) * 288.0, 1e-9);
  EXPECT_LT(r.TempMisch, 120.0);
  EXPECT_TRUE(std::isfinite(r.ZugGeraet));
  EXPECT_NEAR(e.m_ZetaSumme.Wert, e.m_Zeta.Eintrag[0].Zeta.Wert + e.m_Zeta.Eintrag[1].Zeta.Wert, 1e-9);
  EXPECT_DOUBLE_EQ(e.m_Zeta.Eintrag[1].Zeta.Wert, 1.5);
  EXPECT_DOUBLE_EQ(e.Exponent.Wert, 2.0);
}

TEST_F(AbluftTest, OhneVerbrennungsluftKeineDivisionDurchNull) {
  CAbgasAbluft e;
  e.Aufbau = &aufbau;
  e.Raum = &raum;
  e.Flaeche = 0.03;
  CAbgasZustand z = Abgas(0.0);
  e.BerechneModul(&z, 1 | 8, 65535, nullptr, 0);
  const CNebWerte& r = *e.Reihe1[0];
  EXPECT_DOUBLE_EQ(r.ZugZuluft, 4.0);  // the room's pressure without rise
  EXPECT_TRUE(std::isfinite(r.ZugGeraet));
}

TEST_F(AbluftTest, AnzeigezeilenEinerRundenOeffnung) {
  CAbgasAbluft e;
  e.m_Form.Wert = CAbgasAbluft::RUND;
  e.m_Durchmesser.Wert = 0.2;
  const std::vector<std::string> z = Anzeige(e, 0);
  ASSERT_EQ(z.size(), 6u);  // line 1 skipped, lines 3 to 6 empty without a row
  EXPECT_EQ(z[0].substr(0, 3), "Dh|");
  EXPECT_EQ(z[1].substr(0, 5), "Zeta|");
  EXPECT_EQ(z[2], "||");

  CAbgasAbluft r;
  const std::vector<std::string> zr = Anzeige(r, 0);
  ASSERT_EQ(zr.size(), 7u);
  EXPECT_EQ(zr[0].substr(0, 4), "lw1|");
  EXPECT_EQ(zr[1].substr(0, 4), "lw2|");
}

TEST_F(AbluftTest, Ausgabezeilen) {
  CAbgasAbluft e;
  CAusgabeListe zeilen;
  int abschnitt = 0;
  e.StoffwertZeilen(zeilen, abschnitt);
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(zeilen[0]->Bezeichnung, "Abluftöffnung (nicht aktiv !)");

  e.Aufbau = &aufbau;
  e.Raum = &raum;
  e.Flaeche = 0.03;
  CAbgasZustand z = Abgas(0.045);
  e.BerechneModul(&z, 1 | 8, 65535, nullptr, 0);
  zeilen.clear();
  e.StoffwertZeilen(zeilen, abschnitt);
  ASSERT_GT(zeilen.size(), 10u);
  EXPECT_EQ(zeilen[1]->Bezeichnung.rfind("Mischungsgrößen ", 0), 0u);
  EXPECT_EQ(zeilen.back()->Bezeichnung, "Förderdruck Abluftöffnung");

  zeilen.clear();
  e.DatenZeilen(abschnitt, 0, zeilen);
  ASSERT_GE(zeilen.size(), 8u);
  EXPECT_EQ(zeilen[0]->Bezeichnung, "Abluftöffnung");
  EXPECT_EQ(zeilen[1]->Bezeichnung, "Querschnittsform");
  EXPECT_EQ(zeilen[1]->Wert[0], "rechteckig");
  EXPECT_EQ(zeilen[2]->Bezeichnung, "- lichte Weite 1");
  EXPECT_EQ(zeilen[4]->Bezeichnung, "- hydraulischer Durchmesser");
  EXPECT_EQ(zeilen[zeilen.size() - 3]->Bezeichnung, "EINZELWIDERSTANDSZAHLEN");
  EXPECT_EQ(zeilen.back()->Bezeichnung, "Abluftgitter");
  EXPECT_EQ(zeilen.back()->Wert[0], "1");
}

TEST_F(AbluftTest, GespeichertUndGeladen) {
  CAbgasAbluft e;
  e.m_Form.Wert = CAbgasAbluft::OVAL;
  e.m_Weite1.Wert = 0.12;
  e.EingabeStatus = 1;
  zv::archive::ArchiveWriter w;
  e.Serialize(w);
  CAbgasAbluft l;
  zv::archive::ArchiveReader r(w.data());
  l.Serialize(r, 118);
  EXPECT_TRUE(r.atEnd());
  EXPECT_TRUE(l == e);
  EXPECT_EQ(l.EingabeStatus, 1);
  zv::archive::ArchiveWriter w2;
  l.Serialize(w2);
  EXPECT_EQ(w2.data(), w.data());
}

}  // namespace

namespace {

// A plant tree that records its items.
struct Baum : AnlagenBaum {
  struct Knoten {
    Eintrag eltern;
    std::string text;
    int bild, daten;
  };
  std::vector<Knoten> knoten{{0, "Wurzel", 0, 0}};
  Eintrag NeuesKind(Eintrag eltern, const std::string& text, int bild, int daten) override {
    knoten.push_back({eltern, text, bild, daten});
    return static_cast<Eintrag>(knoten.size() - 1);
  }
  void SetzeBild(Eintrag e, int bild) override { knoten[e].bild = bild; }
  Eintrag ErstesKind(Eintrag e) const override { return Naechstes(e, 0); }
  Eintrag NaechstesGeschwister(Eintrag e) const override { return Naechstes(knoten[e].eltern, e); }
  int Daten(Eintrag e) const override { return knoten[e].daten; }
  Eintrag Naechstes(Eintrag eltern, Eintrag nach) const {
    for (std::size_t i = nach + 1; i < knoten.size(); ++i)
      if (knoten[i].eltern == eltern) return static_cast<Eintrag>(i);
    return 0;
  }
};

struct Seite : EingabeSeite {
  std::unique_ptr<CModul> kopie;
  int vorlage = 0, modus = 0;
  EingabeSeite* partner = nullptr;
  CModul* Kopie() const override { return kopie.get(); }
};

struct Fabrik : zv::devices::SeitenFabrik {
  std::vector<std::unique_ptr<Seite>> seiten;
  EingabeSeite* NeueSeite(int vorlage, std::unique_ptr<CModul> kopie, int modus, EingabeSeite* partner) override {
    seiten.push_back(std::make_unique<Seite>());
    Seite& s = *seiten.back();
    s.kopie = std::move(kopie);
    s.vorlage = vorlage;
    s.modus = modus;
    s.partner = partner;
    return &s;
  }
};

struct Geaendert : ModulDokument {
  int mal = 0;
  void SetzeGeaendert() override { ++mal; }
};

TEST_F(AbluftTest, EingabeseitenUndUebernahme) {
  Geaendert dokument;
  SetzeDokument(&dokument);
  CAbgasAbluft e;
  Baum baum;
  const AnlagenBaum::Eintrag item = baum.NeuesKind(0, "Abluftöffnung", 0, 0);
  e.FuelleBaumzweig(&baum, item);
  baum.NeuesKind(item, "anderes", 0, 0);
  ASSERT_EQ(baum.knoten[2].text, "Einzelwiderstände Abluftöffnung");
  EXPECT_EQ(baum.knoten[2].daten, 1);

  Fabrik fabrik;
  EingabeSeiten seiten;
  e.OeffneEingabe(seiten, fabrik);
  ASSERT_EQ(seiten.size(), 2u);
  EXPECT_EQ(fabrik.seiten[0]->vorlage, 434);
  EXPECT_EQ(fabrik.seiten[1]->vorlage, 442);
  EXPECT_EQ(fabrik.seiten[1]->modus, 193);
  EXPECT_EQ(fabrik.seiten[1]->partner, seiten[0]);

  // The page's copy with an opening too narrow: modified, faulty.
  auto* kopie = dynamic_cast<CAbgasAbluft*>(seiten[0]->Kopie());
  ASSERT_NE(kopie, nullptr);
  kopie->m_Weite1.Wert = 0.01;
  e.UebernehmeEingabe(seiten, &baum, item);
  EXPECT_EQ(dokument.mal, 1);
  EXPECT_DOUBLE_EQ(e.m_Weite1.Wert, 0.01);
  EXPECT_EQ(e.EingabeStatus, 2);
  EXPECT_EQ(baum.knoten[item].bild, 2);
  EXPECT_EQ(baum.knoten[2].bild, e.m_ZetaStatus);
  EXPECT_EQ(baum.knoten[3].bild, 2);
  // A fresh copy taken back unchanged does not mark the document.
  kopie->m_Weite1.Wert = 0.1;
  e.UebernehmeEingabe(seiten, &baum, item);
  EXPECT_EQ(dokument.mal, 2);
  Fabrik fabrik2;
  EingabeSeiten seiten2;
  e.OeffneEingabe(seiten2, fabrik2);
  e.UebernehmeEingabe(seiten2, &baum, item);
  EXPECT_EQ(dokument.mal, 2);
  EXPECT_EQ(e.EingabeStatus, e.m_ZetaStatus == 2 ? 2 : 1);
  SetzeDokument(nullptr);
}

TEST_F(AbluftTest, MasseTeilenEineEinheit) {
  CAbgasAbluft e;
  e.m_Weite2.AnzeigeEinheit = 0x0501;
  e.EinheitGeaendert(&e.m_Weite2);
  EXPECT_EQ(e.m_Durchmesser.AnzeigeEinheit, 0x0501);
  EXPECT_EQ(e.m_Weite1.AnzeigeEinheit, 0x0501);
  e.m_Weite2.AnzeigeEinheit = 0x0500;
  e.EinheitGeaendert(&e.m_Weite2);
}

TEST_F(AbluftTest, AlteDateiBehaeltDenStatus) {
  CAbgasAbluft e;
  e.EingabeStatus = 2;
  zv::archive::ArchiveWriter w;
  e.Serialize(w);
  CAbgasAbluft l;
  l.EingabeStatus = 0;
  zv::archive::ArchiveReader r(std::string_view(w.data()).substr(0, w.size() - 4));
  l.Serialize(r, 58);
  EXPECT_TRUE(r.atEnd());
  // The secondary-air part stores its own status; the unit's own field
  // follows only from version 59 on.
  EXPECT_EQ(l.EingabeStatus, 2);
}

}  // namespace
