// The input cycle of the chimney section, model side: the prefilled working
// copy, the take-over with its questions, and the plant-tree branch.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "calc/physics/components/schorn.h"
#include "calc/physics/components/verb.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/text/string_table.h"
#include "stumpf_teile.h"
#include "testumgebung.h"

namespace {
struct Seite : EingabeSeite {
  CModul* kopie = nullptr;
  int auswahl = -1;
  CModul* Kopie() const override { return kopie; }
  int Auswahl() const override { return auswahl; }
};

struct Baum : AnlagenBaum {
  struct Knoten {
    Eintrag eltern;
    std::string text;
    int bild, daten;
  };
  std::map<Eintrag, Knoten> knoten;
  Eintrag naechster = 1;
  Eintrag NeuesKind(Eintrag eltern, const std::string& text, int bild, int daten) override {
    knoten[++naechster] = {eltern, text, bild, daten};
    return naechster;
  }
  void SetzeBild(Eintrag e, int bild) override { knoten[e].bild = bild; }
  Eintrag ErstesKind(Eintrag e) const override { return NaechstesAb(e, 0); }
  Eintrag NaechstesGeschwister(Eintrag e) const override { return NaechstesAb(knoten.at(e).eltern, e); }
  int Daten(Eintrag e) const override { return knoten.at(e).daten; }
  Eintrag NaechstesAb(Eintrag eltern, Eintrag nach) const {
    for (const auto& [id, k] : knoten)
      if (id > nach && k.eltern == eltern) return id;
    return 0;
  }
};

// A chimney section that passes its range check.
void Gueltig(CSchorn& s, const AnlagenStruktur* aufbau) {
  s.Aufbau = aufbau;
  s.Laenge.Wert = 6;
  s.WirksameHoehe.Wert = 6;
  s.Dh.Wert = 0.2;
  s.Schichten.Schicht[0].Dicke.Wert = 0.05;
  s.BerechneGeometrie();
}

struct Profil {
  std::string pfad;
  explicit Profil(const std::string& inhalt) {
    pfad = (std::filesystem::temp_directory_path() / "komponenten_eingabe_test.ini").string();
    std::ofstream(pfad) << inhalt;
    SetzeProgrammProfil(pfad);
  }
  ~Profil() {
    SetzeProgrammProfil("");
    std::remove(pfad.c_str());
  }
};
}  // namespace

TEST(SchornEingabe, NewSectionIsPrefilledFromTheCompleteSectionBelow) {
  komponenten::test::Umgebung u;
  CSchorn unten, neu;
  Gueltig(unten, &u.aufbau);
  unten.EingabeStatus = 1;
  unten.Belegung = 1;
  unten.Laenge.Wert = 7.5;
  unten.HatUeberstroem = 0;
  neu.Aufbau = &u.aufbau;
  neu.Belegung = 2;
  neu.Position = 4;
  neu.Gruppe = 9;
  neu.Zulauf = &unten;
  CSchorn::Eingabe e = neu.OeffneEingabe();
  ASSERT_NE(e.Kopie, nullptr);
  EXPECT_DOUBLE_EQ(e.Kopie->Laenge.Wert, 7.5);
  EXPECT_EQ(e.Kopie->Belegung, 2);
  EXPECT_EQ(e.Kopie->Position, 4);
  EXPECT_EQ(e.Kopie->Gruppe, 9);
  EXPECT_EQ(e.Vorlagen, (std::vector<int>{489, 506, 442}));

  // A faulty section below gives nothing.
  unten.EingabeStatus = 2;
  CSchorn::Eingabe f = neu.OeffneEingabe();
  EXPECT_DOUBLE_EQ(f.Kopie->Laenge.Wert, 0.0);
}

TEST(SchornEingabe, TakeOverAsksBeforeCopyingTheCrossSection) {
  komponenten::test::Umgebung u;
  Profil profil("[Global]\r\nTuev=0\r\n");
  kwx::HeadlessMessages meldungen;
  kwx::setMessages(&meldungen);
  CSchorn s;
  Gueltig(s, &u.aufbau);
  Baum baum;
  const AnlagenBaum::Eintrag item = baum.NeuesKind(0, "Abgasanlage senkrecht", 0, 0);
  s.FuelleBaumzweig(&baum, item);
  ASSERT_EQ(baum.knoten.size(), 3u);

  // An unchanged copy: nothing marked, nothing asked; geometry and status anew.
  CSchorn kopie;
  kopie = s;
  Seite p1, p2, p3;
  p1.kopie = &kopie;
  EingabeSeiten seiten{&p1, &p2, &p3};
  s.UebernehmeEingabe(seiten, &baum, item);
  EXPECT_EQ(u.dokument.geaendert, 0);
  EXPECT_TRUE(meldungen.requests().empty());
  EXPECT_EQ(s.EingabeStatus, 1);
  EXPECT_EQ(baum.knoten[item].bild, 1);

  // A changed cross section in a plant of two sections: asked, Yes copies it.
  u.dokument.schornsteine = 2;
  u.dokument.querschnittGeaendert = true;
  kopie = s;
  kopie.Dh.Wert = 0.25;
  meldungen.scriptAnswer(kwx::Answer::Yes);
  s.UebernehmeEingabe(seiten, &baum, item);
  EXPECT_EQ(u.dokument.geaendert, 1);
  EXPECT_DOUBLE_EQ(s.Dh.Wert, 0.25);
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(meldungen.requests()[0].text.rfind("Sie haben bei der Eingabe den Querschnitt verändert.", 0), 0u);
  EXPECT_EQ(u.dokument.querschnittAufAlle, 1);

  // A faulty copy: status 2, no question.
  kopie = s;
  kopie.Laenge.Wert = 500;
  s.UebernehmeEingabe(seiten, &baum, item);
  EXPECT_EQ(s.EingabeStatus, 2);
  EXPECT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(baum.knoten[item].bild, 2);

  EingabeSeiten zuWenig{&p1};
  EXPECT_THROW(s.UebernehmeEingabe(zuWenig, nullptr, 0), std::invalid_argument);
  kwx::setMessages(nullptr);
}


// The pages' checks mark a copy (its status, the fittings' and the wall's)
// without the planner typing anything: a copy that differs only in those
// marks, or in the layer switch of a wall that is already computed from
// its layers, is no change, and the marks are taken over all the same.
TEST(SchornEingabe, ThePagesChecksAreNoChange) {
  komponenten::test::Umgebung u;
  struct Fall {
    int bauweise, wandaufbauKopie;
    bool geaendert;
  } faelle[] = {{6, 1, false}, {5, 1, true}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.bauweise);
    u.dokument.geaendert = 0;
    CSchorn s;
    Gueltig(s, &u.aufbau);
    s.Bauweise.Wert = static_cast<std::int16_t>(f.bauweise);
    CSchorn kopie;
    kopie = s;
    kopie.EingabeStatus = 1;
    kopie.Formstuecke.EingabeStatus = 1;
    kopie.Schichten.EingabeStatus = 1;
    kopie.Wandaufbau.Wert = static_cast<std::int16_t>(f.wandaufbauKopie);
    Seite p1, p2, p3;
    p1.kopie = &kopie;
    EingabeSeiten seiten{&p1, &p2, &p3};
    s.UebernehmeEingabe(seiten, nullptr, 0);
    EXPECT_EQ(u.dokument.geaendert, f.geaendert ? 1 : 0);
    EXPECT_EQ(s.Formstuecke.EingabeStatus, 1);
    EXPECT_EQ(s.Schichten.EingabeStatus, 1);
    EXPECT_EQ(s.Bauweise.Wert, 6);

    u.dokument.geaendert = 0;
    CVerb v;
    v.Aufbau = &u.aufbau;
    v.Bauweise.Wert = static_cast<std::int16_t>(f.bauweise);
    CVerb vk;
    vk = v;
    vk.Formstuecke.EingabeStatus = 1;
    vk.Wandaufbau.Wert = static_cast<std::int16_t>(f.wandaufbauKopie);
    Seite q1;
    q1.kopie = &vk;
    EingabeSeiten vseiten{&q1};
    v.UebernehmeEingabe(vseiten, nullptr, 0);
    EXPECT_EQ(u.dokument.geaendert, f.geaendert ? 1 : 0);
    EXPECT_EQ(v.Formstuecke.EingabeStatus, 1);
  }
}

namespace {
// A combustion-air duct and an overflow opening that report a fixed input
// status; the tree shows each one's own status.
struct Kanal : komponenten::test::StumpfKanal {
  Kanal() { status = 2; }
};

struct Oeffnung : UeberStroemTeil {
  int status = 3;
  std::unique_ptr<UeberStroemTeil> Kopie() const override {
    auto k = std::make_unique<Oeffnung>();
    k->status = status;
    return k;
  }
  bool IstGleich(const UeberStroemTeil&) const override { return true; }
  int PruefeAlleGrenzen(std::string&, std::vector<int>*) override { return 0; }
  CAbgasZustand* BerechneModul(CAbgasZustand* zulauf, int, int, CAbgasZustand*, int) override { return zulauf; }
  void SetzeFolgeFlaeche(double) override {}
  double GetFlaeche() override { return 0.0; }
  void SetzeLuftwert(double) override {}
  double GetLuftwert() override { return 0.0; }
  int GetEingabeStatus() override { return status; }
  void SetzeKettensumme(double) override {}
  void AddiereKettensumme(double) override {}
  double GetKettensumme() override { return 0.0; }
  void ResetKettensumme() override {}
  int HatAbzweigFormstueck() override { return 0; }
};
}  // namespace

TEST(SchornEingabe, TreeShowsEachOptionalItemsOwnStatusAfterTheTakeOver) {
  // With both a combustion-air duct and an overflow opening, each child
  // item keeps the status of its own part after a take-over.
  komponenten::test::Umgebung u;
  u.aufbau.systemArt = 0x2000;  // air-flue system: the section has a duct page
  CSchorn s;
  Gueltig(s, &u.aufbau);
  s.VerbLuft = std::make_unique<Kanal>();
  s.HatUeberstroem = 1;
  s.Ueberstroem = std::make_unique<Oeffnung>();
  Baum baum;
  const AnlagenBaum::Eintrag item = baum.NeuesKind(0, "Abgasanlage senkrecht", 0, 0);
  s.FuelleBaumzweig(&baum, item);
  ASSERT_EQ(baum.knoten.size(), 5u);
  auto bildVon = [&](const std::string& text) {
    for (const auto& [id, k] : baum.knoten)
      if (k.eltern == item && k.text == text) return k.bild;
    return -1;
  };
  const std::string kanal = zv::text::loadString(10356), oeffnung = zv::text::loadString(10875);
  EXPECT_EQ(bildVon(kanal), 2);
  EXPECT_EQ(bildVon(oeffnung), 3);

  for (auto& [id, k] : baum.knoten) k.bild = -1;
  CSchorn kopie;
  kopie = s;
  static_cast<Kanal&>(*kopie.VerbLuft).status = 1;  // the duct was corrected on its page
  Seite p1, p2, p3;
  p1.kopie = &kopie;
  EingabeSeiten seiten{&p1, &p2, &p3};
  s.UebernehmeEingabe(seiten, &baum, item);
  EXPECT_EQ(bildVon(kanal), 1);
  EXPECT_EQ(bildVon(oeffnung), 3);
  EXPECT_EQ(baum.knoten[item].bild, s.EingabeStatus);
}

TEST(SchornEingabe, ConnectingPieceTakeOverSetsStatusAndTree) {
  komponenten::test::Umgebung u;
  CVerb v;
  v.Aufbau = &u.aufbau;
  CVerb kopie;
  kopie = v;
  kopie.Laenge.Wert = 1.5;
  kopie.WirksameHoehe.Wert = 0.5;
  kopie.Dh.Wert = 0.13;
  kopie.Wandaufbau.Wert = 1;
  kopie.Schichten.Schicht[0].Dicke.Wert = 0.001;
  Seite p1;
  p1.kopie = &kopie;
  EingabeSeiten seiten{&p1};
  Baum baum;
  const AnlagenBaum::Eintrag item = baum.NeuesKind(0, "Verbindungsstück", 0, 0);
  v.FuelleBaumzweig(&baum, item);
  EXPECT_EQ(baum.knoten.size(), 3u);  // no combustion-air line in this arrangement
  v.UebernehmeEingabe(seiten, &baum, item);
  EXPECT_EQ(u.dokument.geaendert, 1);
  EXPECT_EQ(v.EingabeStatus, 1);
  EXPECT_EQ(v.Bauweise.Wert, 6);
  EXPECT_NEAR(v.Flaeche.Wert, 3.141592654 * 0.13 * 0.13 / 4, 1e-12);
  EXPECT_EQ(baum.knoten[item].bild, 1);
}
