// The input-data chapter of a pipe section: the rows a reviewer checks, in
// their order, for a single-wall section and for the shaft and liner of an
// air-flue section; the maker switch, the layer block, the duct's chapter
// and the exhaust-air valves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "calc/physics/components/rohr_tabellen.h"
#include "calc/physics/components/schorn.h"
#include "calc/physics/components/verb.h"
#include "kwxlib/core/globals.h"
#include "stumpf_teile.h"
#include "testumgebung.h"

namespace {

// "number|kind|label|value1|value2|value3" of each row; "*" stands for a
// value column that holds a number (its text follows the unit system).
std::vector<std::string> Zeilen(const CAusgabeListe& liste) {
  std::vector<std::string> t;
  for (const auto& z : liste) {
    std::string s = z->Nummer + "|" + std::to_string(z->Art) + "|" + z->Bezeichnung;
    for (int k = 0; k < 3; ++k) s += "|" + z->Wert[k];
    t.push_back(s);
  }
  return t;
}
std::vector<std::string> Bezeichnungen(const CAusgabeListe& liste) {
  std::vector<std::string> t;
  for (const auto& z : liste) t.push_back(z->Bezeichnung);
  return t;
}

struct Tabellen : RohrTabellen {
  bool las = false;
  double SystemMaxWinkel(int) const override { return -1.0; }
  std::string HerstellerName(long h) const override { return h == 7 ? "Tarvelin" : ""; }
  std::optional<long> SystemNachWiderstand(const std::string&, double) const override { return std::nullopt; }
  bool IstLasSystem(int sysnr) const override { return las && sysnr == 4711; }
};

// A duct that lists one row of its own and keeps the loads it was asked
// to name.
struct Kanal : komponenten::test::StumpfKanal {
  std::vector<std::string> lasten;
  std::unique_ptr<VerbLuftTeil> Kopie() const override { return std::make_unique<Kanal>(*this); }
  void AusgabeZeilen(int abschnitt, CAusgabeListe& zeilen, const std::vector<std::string>& l) override {
    NeueAusgabeZeile(zeilen, abschnitt, 0, 0, 1)->Bezeichnung = "Verbrennungsluftleitung";
    lasten = l;
  }
};

struct Ventile : AbluftVentilTeil {
  bool zweites = false;
  std::unique_ptr<AbluftVentilTeil> Kopie() const override { return std::make_unique<Ventile>(*this); }
  bool IstGleich(const AbluftVentilTeil&) const override { return true; }
  void Serialize(zv::archive::ArchiveWriter&) const override {}
  void Serialize(zv::archive::ArchiveReader&, int) override {}
  int GetEingabeStatus() const override { return 1; }
  int PruefeAlleGrenzen(std::string&, std::vector<int>*) override { return 0; }
  void BerechneFall(CAbgasZustand&, double, int, int) override {}
  double GetDruckverlust(bool) const override { return 0.0; }
  bool DatenAngaben(Angaben& a) override {
    a.Text[0] = "Ventil A";
    a.Zeta[0] = "12";
    a.Text[1] = "Ventil B";
    a.Zeta[1] = "15";
    a.ZweitesVentil = zweites;
    a.Volumenstrom = "40";
    return true;
  }
};

struct Struktur : komponenten::test::Struktur {
  bool ventile = false;
  int AbluftVentileAn() const override { return ventile ? 1 : 0; }
  bool AbluftVentilFuer(int belegung) const override { return ventile && belegung == 1; }
};

struct RohrDatenZeilen : ::testing::Test {
  komponenten::test::Umgebung u;
  Struktur aufbau;
  Tabellen tabellen;
  std::string profil;
  RohrDatenZeilen() {
    SetzeRohrTabellen(&tabellen);
    profil = (std::filesystem::temp_directory_path() /
              ("zv_datenzeilen_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".ini"))
                 .string();
    std::remove(profil.c_str());
    SetzeProgrammProfil(profil);
  }
  ~RohrDatenZeilen() override {
    SetzeRohrTabellen(nullptr);
    std::remove(profil.c_str());
  }
  // A round single-wall section of 0.15 m with one bend and a wall of two
  // layers, the second of no thickness.
  void Fuelle(CRohr& r) {
    r.Aufbau = &aufbau;
    r.Belegung = 1;
    r.Position = 0;
    r.Hersteller = 7;
    r.Schichten.Schicht[0].Bezeichnung.Text = "Edelstahl, einwandig";
    r.Schichten.Schicht[0].Dicke.Wert = 0.0006;
    r.Schichten.Schicht[0].Waermeleitzahl.Wert = 15.0;
    r.Schichten.Schicht[1].Bezeichnung.Text = "leer";
    r.Kennzeichnung.Bezeichnung.Text = "T200-P1-W-1-O";
    r.Laenge.Wert = 1.5;
    r.WirksameHoehe.Wert = 0.5;
    r.QForm.Wert = 0;
    r.Dh.Wert = 0.15;
    r.Bauweise.Wert = 6;
    r.Formstuecke.Eintrag[0].Bezeichnung.Text = "Bogen 90°";
    r.Formstuecke.Eintrag[0].Anzahl.Wert = 1;
    r.Formstuecke.Eintrag[0].Zeta.Wert = 0.4;
  }
};

}  // namespace

TEST_F(RohrDatenZeilen, EinwandigerAbschnittInDerReihenfolgeDerListe) {
  CVerb v;
  Fuelle(v);
  v.IstVerbindungsstueck = 1;
  std::string titel;
  v.GetAbschnittsTitel(titel);
  int kapitel = 4;
  CAusgabeListe liste;
  v.DatenZeilen(kapitel, 0, liste);
  EXPECT_EQ(kapitel, 5);
  const auto z = Zeilen(liste);
  ASSERT_GE(z.size(), 6u);
  EXPECT_EQ(z[0], "05.1.0|0|" + titel + "|||");
  EXPECT_EQ(z[1], "05.1.0|1|Hersteller|Tarvelin||");
  EXPECT_EQ(z[2], "05.1.0|1|Bauart|Edelstahl, einwandig||");
  EXPECT_EQ(z[3], "05.1.0|1|Klassifizierung|T200-P1-W-1-O||");
  EXPECT_EQ(Bezeichnungen(liste),
            (std::vector<std::string>{titel, "Hersteller", "Bauart", "Klassifizierung", "gestreckte Länge",
                                      "wirksame Höhe", "Querschnittsform", "- Durchmesser", "Wärmedurchlaßwiderstand",
                                      "Wangendicke", "mittlere Rauhigkeit", "Anteil Mantelfläche im Freien",
                                      "Anteil Mantelfläche im Kaltbereich", "Anteil Mantelfläche im Warmbereich",
                                      "SCHICHTENAUFBAU", "Edelstahl, einwandig", "EINZELWIDERSTANDSZAHLEN",
                                      "Bogen 90°", "Summe Einzelwiderstandszahlen"}));
  for (const auto& r : liste) EXPECT_EQ(r->Nummer, "05.1.0");
  // Values carry their print texts; the layer lists conductivity and
  // thickness, the sum has no unit.
  const CAusgabeZeile& schicht = *liste[15];
  EXPECT_EQ(schicht.Wert[0].rfind("15", 0), 0u);
  EXPECT_EQ(schicht.Wert[1], "");
  EXPECT_NE(schicht.Wert[2], "");
  EXPECT_EQ(liste.back()->Einheit, "");
  EXPECT_NE(liste[7]->Wert[0], "");  // the diameter
}

// The maker row needs a maker and the profile switch of its kind of
// section; all other rows stay.
TEST_F(RohrDatenZeilen, HerstellerzeileNachSchalterUndNummer) {
  struct Fall {
    const char* profil;
    int hersteller;
    bool zeile;
  } faelle[] = {
      {"", 7, true},
      {"[LuL]\r\nPrintHrstVerb=0\r\n", 7, false},
      {"[LuL]\r\nPrintHrstSchorn=0\r\n", 7, true},  // the chimney's switch
      {"", 0, false},
  };
  for (const Fall& f : faelle) {
    std::ofstream(profil, std::ios::trunc) << f.profil;
    SetzeProgrammProfil(profil);
    CVerb v;
    Fuelle(v);
    v.IstVerbindungsstueck = 1;
    v.Hersteller = f.hersteller;
    int kapitel = 0;
    CAusgabeListe liste;
    v.DatenZeilen(kapitel, 0, liste);
    ASSERT_GE(liste.size(), 3u);
    EXPECT_EQ(liste[1]->Bezeichnung == "Hersteller", f.zeile) << f.profil << f.hersteller;
    EXPECT_EQ(liste.size(), f.zeile ? 19u : 18u);
  }
}

// An air-flue section lists its shaft and its liner. With an air-flue
// product the maker and the construction type stand before "SCHACHT";
// otherwise the liner carries them.
TEST_F(RohrDatenZeilen, SchachtUndEinsatzrohrEinesLuftAbgasAbschnitts) {
  for (bool las : {true, false}) {
    tabellen.las = las;
    CSchorn s;
    Fuelle(s);
    s.Luftfuehrung = 3;
    s.Schichten.Schicht[0].Systemnummer = 4711;
    s.Schichten.Schicht[4].Bezeichnung.Text = "Schacht aus Leichtbeton";
    s.Bauweise.Wert = 0;
    s.Daemmdicke.Wert = 0.03;
    int kapitel = 0;
    CAusgabeListe liste;
    s.DatenZeilen(kapitel, 0, liste);
    auto b = Bezeichnungen(liste);
    b.erase(b.begin());  // the caption
    const std::vector<std::string> kopf =
        las ? std::vector<std::string>{"Hersteller", "Bauart", "SCHACHT", "Klassifizierung"}
            : std::vector<std::string>{"SCHACHT", "Bauart", "Klassifizierung"};
    ASSERT_GE(b.size(), kopf.size());
    EXPECT_EQ(std::vector<std::string>(b.begin(), b.begin() + static_cast<long>(kopf.size())), kopf) << las;
    EXPECT_EQ(liste[2]->Wert[0], "Schacht aus Leichtbeton");
    const auto liner = std::find(b.begin(), b.end(), "EINSATZROHR");
    ASSERT_NE(liner, b.end());
    const std::vector<std::string> einsatz =
        las ? std::vector<std::string>{"EINSATZROHR", " - Wangendicke", "Isolierung", " - Wangendicke"}
            : std::vector<std::string>{"EINSATZROHR", "Hersteller", "Bauart", " - Wangendicke", "Isolierung"};
    EXPECT_EQ(std::vector<std::string>(liner, liner + static_cast<long>(einsatz.size())), einsatz) << las;
    // The annular gap lists its outer roughness; no layer block for a wall
    // that is not built of layers.
    EXPECT_NE(std::find(b.begin(), b.end(), "mittlere Rauhigkeit außen"), b.end());
    EXPECT_EQ(std::find(b.begin(), b.end(), "SCHICHTENAUFBAU"), b.end());
    EXPECT_EQ(std::count(b.begin(), b.end(), "Summe Einzelwiderstandszahlen"), 2);
  }
}

// The duct's chapter takes the next chapter number; a section that lacks
// its duct object, or a top attachment of a single-wall plant, has none.
TEST_F(RohrDatenZeilen, KapitelDerVerbrennungsluftleitung) {
  aufbau.systemArt = 0x2000;
  struct Fall {
    bool kanal;
    int aufsatz;
    int kapitelDanach;
  } faelle[] = {{true, 0, 2}, {false, 0, 1}, {true, 1, 1}};
  for (const Fall& f : faelle) {
    CSchorn s;
    Fuelle(s);
    s.Aufsatz = f.aufsatz;
    if (f.kanal) s.VerbLuft = std::make_unique<Kanal>();
    int kapitel = 0;
    CAusgabeListe liste;
    s.DatenZeilen(kapitel, 0, liste);
    EXPECT_EQ(kapitel, f.kapitelDanach) << f.kanal << f.aufsatz;
    EXPECT_EQ(liste.back()->Bezeichnung == "Verbrennungsluftleitung", f.kapitelDanach == 2);
    if (f.kapitelDanach == 2) {
      EXPECT_EQ(liste.back()->Nummer, "02.0.0");
    }
  }
}

// The duct of an air-flue section keeps a record per case of the section:
// it lists them under the case's load, as the room's duct does.
TEST_F(RohrDatenZeilen, VerbrennungsluftleitungNenntDieLasten) {
  aufbau.systemArt = 0x2000;
  const struct {
    std::vector<int> faelle;
    std::vector<std::string> lasten;
  } faelle[] = {{{1, 2}, {"Volllast", "Teillast"}}, {{1}, {"Volllast"}}, {{1, 4}, {}}};
  for (const auto& f : faelle) {
    CSchorn s;
    Fuelle(s);
    s.VerbLuft = std::make_unique<Kanal>();
    for (int code : f.faelle) {
      s.ZustaendeA.push_back(std::make_unique<CRechnen>());
      s.ZustaendeA.back()->Fallcode = code;
    }
    int kapitel = 0;
    CAusgabeListe liste;
    s.DatenZeilen(kapitel, 0, liste);
    EXPECT_EQ(static_cast<const Kanal&>(*s.VerbLuft).lasten, f.lasten) << f.faelle.size();
  }
}

// The exhaust-air valves of a multiple-occupancy chimney; the second valve
// only when it is switched on, the volume flow always closing the block.
TEST_F(RohrDatenZeilen, AbluftventileBeiMehrfachbelegung) {
  struct Fall {
    bool mehrfach, ventile, zweites;
    std::vector<std::string> block;
  } faelle[] = {
      {true, true, false, {"ABLUFTVENTILE||", "Ventil A||12", "Volumenstrom|40|"}},
      {true, true, true, {"ABLUFTVENTILE||", "Ventil A||12", "Ventil B||15", "Volumenstrom|40|"}},
      {false, true, true, {}},
      {true, false, true, {}},
  };
  for (const Fall& f : faelle) {
    u.dokument.mehrfach = f.mehrfach;
    aufbau.ventile = f.ventile;
    CSchorn s;
    Fuelle(s);
    auto v = std::make_unique<Ventile>();
    v->zweites = f.zweites;
    s.AbluftVentile = std::move(v);
    int kapitel = 0;
    CAusgabeListe liste;
    s.DatenZeilen(kapitel, 0, liste);
    std::vector<std::string> block;
    bool drin = false;
    for (const auto& z : liste) {
      if (z->Bezeichnung == "ABLUFTVENTILE") drin = true;
      if (drin) block.push_back(z->Bezeichnung + "|" + z->Wert[0] + "|" + z->Wert[2]);
    }
    EXPECT_EQ(block, f.block) << f.mehrfach << f.ventile << f.zweites;
    if (!f.block.empty()) {
      EXPECT_EQ(liste.back()->Einheit, "m³/h");
    }
  }
}
