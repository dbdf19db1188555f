// The drawer tree: the append rule at junctions, counting, marks, hit
// tests, the two mappings and the drawing walk's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/shell/fenster/skizze/zeichner.h"

using namespace zv::skizze;

namespace {

// A drawer that records the order in which the walk draws it.
class Protokoll : public CNavigate {
 public:
  Protokoll(int art, int nummer, std::vector<std::string>& log) : m_Log(log) {
    Art = art;
    Nummer = nummer;
  }
  void ZeichneSymbol(CSkizzenDC&, CSkizzenDC&, std::uint32_t, int) override {
    m_Log.push_back(std::to_string(Art) + "." + std::to_string(Nummer));
  }
  void ZeichneGebaeude(CSkizzenDC&, CSkizzenDC&, std::uint32_t, int) override { m_Log.push_back("Gebaeude"); }

 private:
  std::vector<std::string>& m_Log;
};

// A context that draws nothing (the walk's order only).
class LeererDC : public CSkizzenDC {
 public:
  int GeraetBreite() const override { return 1250; }
  int GeraetHoehe() const override { return 1250; }

 protected:
  void GLinienzug(const std::vector<GPunkt>&, const Stift&, double) override {}
  void GVieleck(const std::vector<GPunkt>&, const Pinsel&, const Stift&, double) override {}
  void GEllipse(double, double, double, double, const Pinsel&, const Stift&, double) override {}
  void GText(double, double, const std::string&, double, const Schrift&, Farbe) override {}
  double GTextBreite(const std::string& t, double h, const Schrift&) override { return t.size() * h / 2; }
  double GTextHoehe(double h, const Schrift&) override { return h; }
  void GRechteckFuellung(double, double, double, double, Farbe) override {}
};

}  // namespace

TEST(SkizzenBaum, JunctionBranchTakesDrawersUntilAHeatGeneratorClosesIt) {
  std::vector<std::string> log;
  std::unique_ptr<CNavigate> wurzel;
  CNavigate::Einfuegen(&wurzel, std::make_unique<CNavKopf>(nullptr));
  CNavigate::Einfuegen(&wurzel, std::make_unique<CNavSchorn>(1, nullptr));
  CNavigate::Einfuegen(&wurzel, std::make_unique<CNavAbzweige>(nullptr));
  // A chimney section after an open junction goes into the branch and
  // leaves it open; the heat generator closes it.
  CNavigate::Einfuegen(&wurzel, std::make_unique<CNavSchorn>(2, nullptr));
  CNavAbzweige* abzweig = static_cast<CNavAbzweige*>(wurzel->Naechster->Naechster.get());
  EXPECT_EQ(abzweig->AbzweigZu, 0);
  CNavigate::Einfuegen(&wurzel, std::make_unique<CNavWrz>(1, nullptr));
  EXPECT_EQ(abzweig->AbzweigZu, 1);
  CNavigate::Einfuegen(&wurzel, std::make_unique<CNavRohr>(1, nullptr));
  ASSERT_TRUE(abzweig->Zweig);
  EXPECT_EQ(abzweig->Zweig->Art, ART_SCHORN);
  EXPECT_EQ(abzweig->Zweig->Naechster->Art, ART_WAERME);
  // The next drawer goes behind the junction on the main chain.
  ASSERT_TRUE(abzweig->Naechster);
  EXPECT_EQ(abzweig->Naechster->Art, ART_VERB);

  int w = 0, v = 0, s = 0;
  wurzel->ZaehleKomponenten(w, v, s);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(s, 2);
}

TEST(SkizzenBaum, MarksByKindAndNumber) {
  std::vector<std::string> log;
  std::unique_ptr<CNavigate> wurzel = std::make_unique<CNavKopf>(nullptr);
  for (int i = 4; i >= 1; --i) CNavigate::Einfuegen(&wurzel, std::make_unique<CNavSchorn>(i, nullptr));
  wurzel->SetzeZustand(ART_SCHORN, 3, 1);
  std::vector<int> zustand;
  for (CNavigate* d = wurzel->Naechster.get(); d; d = d->Naechster.get()) zustand.push_back(d->Zustand);
  EXPECT_EQ(zustand, (std::vector<int>{0, 1, 0, 0}));  // numbers 4, 3, 2, 1
  wurzel->SetzeZustand(ART_SCHORN, 0, 1);
  zustand.clear();
  for (CNavigate* d = wurzel->Naechster.get(); d; d = d->Naechster.get()) zustand.push_back(d->Zustand);
  EXPECT_EQ(zustand, (std::vector<int>{1, 1, 1, 1}));
  wurzel->LoescheZustand();
  for (CNavigate* d = wurzel.get(); d; d = d->Naechster.get()) EXPECT_EQ(d->Zustand, 0);
}

TEST(SkizzenBaum, HitTestExcludesTheRightAndTheUpperEdge) {
  std::unique_ptr<CNavigate> wurzel = std::make_unique<CNavKopf>(nullptr);
  wurzel->Treffer = {100, 200, 160, 340};
  EXPECT_EQ(wurzel->SucheKnoten(100, 200), wurzel.get());
  EXPECT_EQ(wurzel->SucheKnoten(159, 339), wurzel.get());
  EXPECT_EQ(wurzel->SucheKnoten(160, 300), nullptr);
  EXPECT_EQ(wurzel->SucheKnoten(120, 340), nullptr);
}

TEST(SkizzenBaum, HotSpotOffsetInTheWideLayout) {
  CNavKopf wurzel(nullptr);
  auto h = std::make_unique<CNavPosM>();
  h->Rect = {300, 100, 400, 200};
  h->Art = ART_WAERME;
  wurzel.Hotspots.push_back(std::move(h));
  struct Fall {
    int breit, versatzEin, x, versatzAus;
    bool treffer;
  };
  for (const Fall& f : {Fall{1, -200, 350, 0, true}, Fall{1, -1, 50, 300, true}, Fall{0, -200, 550, -200, true},
                        Fall{0, -1, 351, -1, true}, Fall{0, -200, 350, -200, false}}) {
    wurzel.Breit = f.breit;
    int versatz = f.versatzEin;
    EXPECT_EQ(wurzel.SucheHotspot(f.x, 150, versatz) != nullptr, f.treffer) << f.breit << " " << f.versatzEin;
    EXPECT_EQ(versatz, f.versatzAus);
  }
}

TEST(SkizzenBaum, Mappings) {
  int x = 400, y = 300;  // client 800 x 600
  SkizzeDPtoLP(800, 600, x, y);
  EXPECT_EQ(x, 625);
  EXPECT_EQ(y, 625);  // y upwards from the bottom edge
  EXPECT_EQ(SkizzenAusdehnungMF(5), 1250);
  EXPECT_EQ(SkizzenAusdehnungMF(7), 1750);
  x = 400, y = 300;
  SkizzeDPtoLPMF(800, 600, 7, x, y);
  EXPECT_EQ(x, 875);
  EXPECT_EQ(y, 875);
}

TEST(SkizzenBaum, WalkDrawsFarEndFirstAndTheBuildingOnce) {
  std::vector<std::string> log;
  std::unique_ptr<CNavigate> wurzel = std::make_unique<Protokoll>(ART_KOPF, 0, log);
  CNavigate::Einfuegen(&wurzel, std::make_unique<Protokoll>(ART_SCHORN, 1, log));
  CNavigate::Einfuegen(&wurzel, std::make_unique<Protokoll>(ART_ABZWEIGE, 0, log));
  CNavigate::Einfuegen(&wurzel, std::make_unique<Protokoll>(ART_WAERME, 1, log));
  CNavigate::Einfuegen(&wurzel, std::make_unique<Protokoll>(ART_VERB, 1, log));
  LeererDC dc;
  wurzel->ZeichneBaum(dc, dc, 0, 0);
  // Next before branch before the drawer itself: the chain from its far
  // end, the junction's branch after the chain behind it, the root last.
  EXPECT_EQ(log, (std::vector<std::string>{"Gebaeude", "5.1", "2.1", "1.0", "4.1", "7.0"}));
}

TEST(SkizzenBaum, PositionTextAndHeadRowVerdict) {
  CNavWrz w(3, nullptr);
  EXPECT_EQ(w.PositionText(), " 3");
  // The head's table tests the value text, not the label: a label such as
  // "Pz - Pze" is no number, and a row without a number gets no mark.
  EXPECT_EQ(KopfZeilenUrteil("Pz - Pze", "12.34"), 1);
  EXPECT_EQ(KopfZeilenUrteil("Pz - Pze", "-0,01"), 0);
  EXPECT_EQ(KopfZeilenUrteil("Pz - Pze", "0.00"), 1);
  EXPECT_EQ(KopfZeilenUrteil("B1.2 : -3.40 ", ""), 0);
  EXPECT_EQ(KopfZeilenUrteil("Tiob - Tg", "abc"), -1);
  EXPECT_EQ(KopfZeilenUrteil("Überschrift", ""), -1);
}
