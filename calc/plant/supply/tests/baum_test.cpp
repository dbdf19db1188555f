#include <gtest/gtest.h>

#include <map>

#include "calc/plant/supply/aufraum.h"
#include "supply_umfeld.h"

namespace {

// A tree control that records its items.
struct Baum : AnlagenBaum {
  struct Knoten {
    Eintrag eltern;
    std::string text;
    int bild, daten;
  };
  std::map<Eintrag, Knoten> knoten;
  Eintrag naechster = 1;
  Eintrag NeuesKind(Eintrag eltern, const std::string& text, int bild, int daten) override {
    knoten[naechster] = {eltern, text, bild, daten};
    return naechster++;
  }
  void SetzeBild(Eintrag e, int bild) override { knoten[e].bild = bild; }
  Eintrag ErstesKind(Eintrag e) const override { return NachAb(e, 0); }
  Eintrag NaechstesGeschwister(Eintrag e) const override { return NachAb(knoten.at(e).eltern, e); }
  int Daten(Eintrag e) const override { return knoten.at(e).daten; }
  Eintrag NachAb(Eintrag eltern, Eintrag nach) const {
    for (const auto& [id, k] : knoten)
      if (k.eltern == eltern && id > nach) return id;
    return 0;
  }
};

using BaumTest = supply_test::SupplyTest;

TEST_F(BaumTest, AufstellraumImAnlagenbaum) {
  CAufRaum raum;
  Baum baum;
  const auto item = baum.NeuesKind(0, "Aufstellraum", 0, 0);
  raum.FuelleBaumzweig(&baum, item);
  ASSERT_EQ(baum.knoten.size(), 2u);
  EXPECT_EQ(baum.knoten[2].text, "Verbrennungsluftleitung");
  EXPECT_EQ(baum.knoten[2].daten, 1);

  // Taking over a changed copy marks the document and sets the images.
  CAufRaum kopie(raum);
  kopie.Zuluftart.Wert = 2;
  kopie.Foerderdruck.Wert = 150.0;
  EXPECT_TRUE(raum.UebernehmeEingabe(kopie, nullptr, &baum, item));
  EXPECT_EQ(dokument.geaendert, 1);
  EXPECT_EQ(raum.EingabeStatus, 2);
  EXPECT_EQ(baum.knoten[item].bild, 2);
  kopie = raum;
  kopie.Foerderdruck.Wert = 20.0;
  EXPECT_TRUE(raum.UebernehmeEingabe(kopie, nullptr, &baum, item));
  EXPECT_EQ(baum.knoten[item].bild, 1);
  EXPECT_FALSE(raum.UebernehmeEingabe(CAufRaum(raum), nullptr, &baum, item));
  EXPECT_EQ(dokument.geaendert, 2);
}

TEST_F(BaumTest, AnzeigezeilenDerLeitung) {
  CVerbLuft l;
  l.Laenge.Wert = 2.0;
  l.Durchmesser.Wert = 0.1;
  std::string m;
  l.PruefeAlleGrenzen(m, nullptr);
  int pos = 0;
  std::string name, wert, einheit;
  std::vector<std::string> namen;
  while (l.GetAnzeigeZeile(pos, name, wert, einheit, 0, false)) namen.push_back(name);
  EXPECT_EQ(namen, (std::vector<std::string>{"L", "Dh", "", "r", "Tl", "Zeta"}));
  l.EingabeStatus = 2;
  pos = 0;
  EXPECT_EQ(l.GetAnzeigeZeile(pos, name, wert, einheit, 0, false), 0);
}

}  // namespace
