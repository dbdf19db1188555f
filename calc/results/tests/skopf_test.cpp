// The chimney head: construction and limits, input take-over, copy and
// comparison, the head wall, the start of the walk against the flow and the
// operations on the result list.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "calc/results/skopf.h"
#include "calc/results/tests/testdokument.h"
#include "kwxlib/core/globals.h"

namespace {

using zv::results::test::TestDokument;

CErgebnis* Neu(CSKopf& k, int code, int gesamt = 1) {
  auto e = std::make_unique<CErgebnis>();
  e->Fallcode = code;
  e->GesamtErfuellt = gesamt;
  e->Pz = 10.0 * (k.AnzahlErgebnisse() + 1);
  e->Pze = e->Pz - 1.0;
  k.Ergebnisse.push_back(std::move(e));
  k.AktFall = k.AnzahlErgebnisse() - 1;
  return k.Ergebnisse.back().get();
}

std::vector<int> Codes(const CSKopf& k) {
  std::vector<int> v;
  for (const auto& e : k.Ergebnisse) v.push_back(e ? e->Pz : -1);
  return v;
}

struct KopfTest : ::testing::Test {
  TestDokument doc;
  CSKopf kopf;
};

TEST_F(KopfTest, Construction) {
  EXPECT_EQ(kopf.GetModulTyp(), MODUL_SKOPF);
  EXPECT_STREQ(kopf.KlassenName(), "CSKopf");
  EXPECT_EQ(kopf.GetBezeichnung(), "Mündung");
  EXPECT_EQ(kopf.GetSektion(), "SKOPF");
  EXPECT_EQ(kopf.Verkleidung.Wert, 0);
  EXPECT_EQ(kopf.Daemmwiderstand.Wert, 0.1);
  EXPECT_EQ(kopf.Daemmdicke.Wert, 0.05);
  EXPECT_EQ(kopf.Reserve, -1.0);
  EXPECT_EQ(kopf.Flaeche, 0.0);
  EXPECT_EQ(kopf.AktFall, -1);
  for (int z : kopf.Zustandsindex) EXPECT_EQ(z, -1);
  EXPECT_EQ(kopf.MFErfuellt, 0);
  EXPECT_FALSE(kopf.ErgebnisMF);
  EXPECT_EQ(kopf.Daemmwiderstand.ControlId, 1105);
  EXPECT_EQ(kopf.Daemmwiderstand.GrenzMeldungId, 67);
  EXPECT_EQ(kopf.Daemmwiderstand.Maximum, 10.0);
  EXPECT_EQ(kopf.Daemmdicke.ControlId, 1102);
  EXPECT_EQ(kopf.Daemmdicke.EinheitLabelId, 1106);
  EXPECT_EQ(kopf.Daemmdicke.Minimum, 0.001);
  EXPECT_EQ(kopf.Daemmdicke.Maximum, 0.5);
  EXPECT_EQ(kopf.Daemmdicke.AnzeigeEinheit, 1280);
  EXPECT_EQ(kopf.Daemmdicke.RechenEinheit, 0x0500);
  EXPECT_EQ(kopf.WdwAnrechenbar.ControlId, 1096);
  EXPECT_EQ(kopf.Verkleidung.ControlId, 4711);
  EXPECT_EQ(kopf.GetFlaeche(), 0.0);
  kopf.SetzeFolgeFlaeche(0.04);
  EXPECT_EQ(kopf.GetFlaeche(), 0.04);
  kopf.SetzeLuftwert(3.0);
  EXPECT_EQ(kopf.GetLuftwert(), 0.0);
  kopf.SetzeKettensumme(5.0);
  EXPECT_EQ(kopf.GetKettensumme(), 0.0);
  EXPECT_EQ(kopf.HatAbzweigFormstueck(), 0);
}

TEST(KopfGrenzenTest, LimitsComeFromTheProfileOnce) {
  const std::string pfad = ::testing::TempDir() + "/skopf_profil.ini";
  {
    std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
    f << "[SKOPF]\r\nWdw=5\r\nDicke_min=0.01\r\nDicke_max=0.4\r\n0x044E=1281 # 0x0501\r\n";
  }
  SetzeProgrammProfil(pfad);
  VergissKopfGrenzen();
  {
    CSKopf k;
    EXPECT_EQ(k.Daemmwiderstand.Maximum, 5.0);
    EXPECT_EQ(k.WdwAnrechenbar.Maximum, 5.0);
    EXPECT_EQ(k.Daemmdicke.Minimum, 0.01);
    EXPECT_EQ(k.Daemmdicke.Maximum, 0.4);
    EXPECT_EQ(k.Daemmdicke.AnzeigeEinheit, 1281);
  }
  SetzeProgrammProfil("");
  {
    CSKopf k;  // read once: the profile is not asked again
    EXPECT_EQ(k.Daemmwiderstand.Maximum, 5.0);
  }
  VergissKopfGrenzen();
  CSKopf k;
  EXPECT_EQ(k.Daemmwiderstand.Maximum, 10.0);
}

TEST_F(KopfTest, ProposalAndValueChange) {
  kopf.MitSchichten = 1;
  kopf.Daemmwiderstand.Wert = 2.0;
  kopf.Vorschlag(&kopf.Daemmwiderstand);
  EXPECT_EQ(kopf.Daemmwiderstand.Wert, 0.1);
  EXPECT_EQ(kopf.Daemmwiderstand.Status, KWX_STATUS_ERGEBNIS);
  EXPECT_EQ(kopf.MitSchichten, 0);
  kopf.Daemmwiderstand.Wert = 2.0;
  kopf.Vorschlag(&kopf.Daemmwiderstand);  // only while the state is 0
  EXPECT_EQ(kopf.Daemmwiderstand.Wert, 2.0);

  kopf.MitSchichten = 1;
  kopf.Daemmdicke.Status = 3;
  EXPECT_EQ(kopf.WertGeaendert(&kopf.Daemmwiderstand), 1);
  EXPECT_EQ(kopf.Daemmwiderstand.Status, 0);
  EXPECT_EQ(kopf.Daemmdicke.Status, 0);
  EXPECT_EQ(kopf.MitSchichten, 0);
  kopf.Schichten.Schicht[2].Waermeleitzahl.Status = 3;
  EXPECT_EQ(kopf.WertGeaendert(&kopf.Schichten.Schicht[2].Waermeleitzahl), 0);
  EXPECT_EQ(kopf.Schichten.Schicht[2].Waermeleitzahl.Status, 0);
  EXPECT_EQ(kopf.WertGeaendert(&kopf.Daemmdicke), 0);
}

TEST_F(KopfTest, RangeCheckJoinsBothMessages) {
  std::string m;
  std::vector<int> ids;
  EXPECT_EQ(kopf.PruefeAlleGrenzen(m, &ids), 0);
  EXPECT_EQ(m, "");
  kopf.Daemmwiderstand.Wert = 11.0;
  kopf.Daemmdicke.Wert = 0.6;
  EXPECT_NE(kopf.PruefeAlleGrenzen(m, &ids), 0);
  EXPECT_EQ(ids, (std::vector<int>{1105, 1102}));
  EXPECT_EQ(m.find("Wärmedurchlaßwiderstand:\t\t\t0.000 <= Wdw <= 10.000"), 0u);
  EXPECT_NE(m.find("Wangendicke:\t\t\t"), std::string::npos);
}

// ---- input pages ----

struct Baum : AnlagenBaum {
  std::map<Eintrag, int> bild;
  std::map<Eintrag, Eintrag> kind;
  std::vector<std::string> texte;
  Eintrag naechster = 100;
  Eintrag NeuesKind(Eintrag eltern, const std::string& text, int b, int daten) override {
    EXPECT_EQ(daten, 1);
    texte.push_back(text);
    kind[eltern] = ++naechster;
    bild[naechster] = b;
    return naechster;
  }
  void SetzeBild(Eintrag e, int b) override { bild[e] = b; }
  Eintrag ErstesKind(Eintrag e) const override { return kind.count(e) ? kind.at(e) : 0; }
  Eintrag NaechstesGeschwister(Eintrag) const override { return 0; }
  int Daten(Eintrag) const override { return 1; }
};

struct MSeite : zv::results::MuendungsSeite {
  CMuendung m;
  CMuendung& Arbeitskopie() override { return m; }
};
struct KSeite : EingabeSeite {
  std::unique_ptr<CSKopf> k;
  CModul* Kopie() const override { return k.get(); }
};

TEST_F(KopfTest, TreeBranchIsFilledOnce) {
  Baum baum;
  kopf.EingabeStatus = 2;
  kopf.FuelleBaumzweig(&baum, 7);
  kopf.FuelleBaumzweig(&baum, 7);
  EXPECT_EQ(baum.texte, (std::vector<std::string>{"Zusätzliche Wärmedämmung"}));
  EXPECT_EQ(baum.bild[baum.ErstesKind(7)], 2);
}

TEST_F(KopfTest, TakeOverOfThePages) {
  struct Fall {
    const char* name;
    int verkleidung;
    double dicke;
    bool muendungFalsch;
    int status;
  };
  for (const Fall& f : {Fall{"kind 0 ignores the thickness", 0, 0.6, false, 1},
                        Fall{"kind 3 ignores the thickness", 3, 0.6, false, 1},
                        Fall{"kind 1 checks it", 1, 0.6, false, 2}, Fall{"kind 2 checks it", 2, 0.6, false, 2},
                        Fall{"kind 2 in range", 2, 0.3, false, 1},
                        Fall{"outlet faulty", 0, 0.05, true, 2}}) {
    SCOPED_TRACE(f.name);
    CSKopf k;
    MSeite ms;
    if (f.muendungFalsch) ms.m.Dachneigung.Wert = 95.0;
    KSeite ks;
    ks.k = std::make_unique<CSKopf>();
    ks.k->KopiereVon(k);
    ks.k->Verkleidung.Wert = f.verkleidung;
    ks.k->Daemmdicke.Wert = f.dicke;
    EingabeSeiten seiten{&ms, &ks};
    Baum baum;
    baum.kind[5] = 6;
    k.UebernehmeEingabe(seiten, &baum, 5);
    EXPECT_EQ(k.Verkleidung.Wert, f.verkleidung);
    EXPECT_EQ(k.Daemmdicke.Wert, f.dicke);
    EXPECT_EQ(k.EingabeStatus, f.status);
    EXPECT_EQ(k.GetEingabeStatus(), f.status);
    EXPECT_EQ(k.Muendung.EingabeStatus, f.muendungFalsch ? 2 : 1);
    EXPECT_EQ(baum.bild[5], f.status);
    EXPECT_EQ(baum.bild[6], f.status);
  }
}

TEST_F(KopfTest, AnEqualCopyLeavesTheDocumentUnmodified) {
  MSeite ms;
  ms.m = kopf.Muendung;
  KSeite ks;
  ks.k = std::make_unique<CSKopf>();
  ks.k->KopiereVon(kopf);
  EingabeSeiten seiten{&ms, &ks};
  kopf.UebernehmeEingabe(seiten, nullptr, 0);
  EXPECT_EQ(doc.geaendert, 0);
  ks.k->Daemmwiderstand.Wert = 0.2;
  ms.m.AbstandA.Wert = 3.0;
  kopf.UebernehmeEingabe(seiten, nullptr, 0);
  EXPECT_EQ(doc.geaendert, 2);
  EXPECT_EQ(kopf.Daemmwiderstand.Wert, 0.2);
  EXPECT_EQ(kopf.Muendung.AbstandA.Wert, 3.0);
  EingabeSeiten leer;
  EXPECT_THROW(kopf.UebernehmeEingabe(leer, nullptr, 0), std::invalid_argument);
  EingabeSeiten nurMuendung{&ms};
  kopf.UebernehmeEingabe(nurMuendung, nullptr, 0);
  EXPECT_EQ(kopf.EingabeStatus, 1);
}

struct Fabrik : zv::results::KopfSeitenFabrik {
  std::vector<std::unique_ptr<EingabeSeite>> seiten;
  CModul* zulauf = nullptr;
  zv::results::MuendungsSeite* NeueMuendungsSeite(const CMuendung& kopie, CModul* z, void*) override {
    auto s = std::make_unique<MSeite>();
    s->m = kopie;
    zulauf = z;
    seiten.push_back(std::move(s));
    return static_cast<MSeite*>(seiten.back().get());
  }
  EingabeSeite* NeueKopfSeite(std::unique_ptr<CSKopf> kopie, void*) override {
    auto s = std::make_unique<KSeite>();
    s->k = std::move(kopie);
    seiten.push_back(std::move(s));
    return seiten.back().get();
  }
};

TEST_F(KopfTest, PagesOpenOutletFirst) {
  Fabrik fabrik;
  zv::results::SetzeKopfSeitenFabrik(&fabrik);
  CSKopf oben;
  kopf.Zulauf = &oben;
  kopf.Daemmdicke.Wert = 0.07;
  kopf.Muendung.AbstandA.Wert = 2.5;
  EingabeSeiten seiten;
  kopf.OeffneEingabe(seiten, nullptr);
  zv::results::SetzeKopfSeitenFabrik(nullptr);
  ASSERT_EQ(seiten.size(), 2u);
  EXPECT_EQ(static_cast<MSeite*>(seiten[0])->m.AbstandA.Wert, 2.5);
  EXPECT_EQ(fabrik.zulauf, &oben);
  EXPECT_TRUE(kopf.IstGleich(*static_cast<CSKopf*>(seiten[1]->Kopie())));
}

// ---- copy and comparison ----

TEST_F(KopfTest, CopyTakesInputAndResultsButNotTheRunState) {
  kopf.EingabeStatus = 2;
  kopf.Verkleidung.Wert = 3;
  kopf.Daemmwiderstand.Wert = 0.4;
  kopf.AlphaAussen.Wert = 23.0;
  kopf.Aussendurchmesser.Wert = 0.5;
  kopf.MitSchichten = 1;
  kopf.Flaeche = 0.04;
  kopf.Form = 2;
  kopf.Reserve = 7.0;
  kopf.ZweiterFall = 1;
  kopf.Muendung.AbstandH.Wert = 1.5;
  for (int& z : kopf.Zustandsindex) z = 3;
  kopf.MFErfuellt = 1;
  CErgebnis* e = Neu(kopf, 1);
  e->FallBezeichnung = " (TL)";
  Neu(kopf, 2);
  kopf.ErgebnisMF = std::make_unique<CErgebnis_MF>(2, 2);
  kopf.ErgebnisMF->Zustand[ZUSTAND_A].At(1, 1).Wert[2] = 4.0;

  CSKopf k;
  k.KopiereVon(kopf);
  EXPECT_TRUE(k.IstGleich(kopf));
  EXPECT_FALSE(k.IstVerschieden(kopf));
  EXPECT_EQ(k.AktFall, 1);
  ASSERT_EQ(k.AnzahlErgebnisse(), 2);
  EXPECT_NE(k.Ergebnisse[0].get(), kopf.Ergebnisse[0].get());
  EXPECT_EQ(k.Ergebnisse[1]->Pz, 20.0);
  EXPECT_EQ(k.Ergebnisse[0]->FallBezeichnung, "");
  ASSERT_TRUE(k.ErgebnisMF);
  EXPECT_EQ(k.ErgebnisMF->Zustand[ZUSTAND_A].At(1, 1).Wert[2], 4.0);
  EXPECT_EQ(k.Aussendurchmesser.Wert, 0.0);
  EXPECT_EQ(k.ZweiterFall, 0);
  for (int z : k.Zustandsindex) EXPECT_EQ(z, -1);
  EXPECT_EQ(k.MFErfuellt, 0);

  // Every compared field on its own makes the heads differ.
  auto verschieden = [&](auto aendere) {
    CSKopf c;
    c.KopiereVon(kopf);
    aendere(c);
    return c.IstVerschieden(kopf);
  };
  EXPECT_TRUE(verschieden([](CSKopf& c) { c.Daemmwiderstand.Wert = 0.5; }));
  EXPECT_TRUE(verschieden([](CSKopf& c) { c.Daemmdicke.Wert = 0.5; }));
  EXPECT_TRUE(verschieden([](CSKopf& c) { c.WdwAnrechenbar.Wert = 0.5; }));
  EXPECT_TRUE(verschieden([](CSKopf& c) { c.AlphaAussen.Wert = 8.0; }));
  EXPECT_TRUE(verschieden([](CSKopf& c) { c.Flaeche = 0.05; }));
  EXPECT_TRUE(verschieden([](CSKopf& c) { c.Reserve = -1.0; }));
  EXPECT_TRUE(verschieden([](CSKopf& c) { c.Muendung.AbstandH.Wert = 2.0; }));
  EXPECT_TRUE(verschieden([](CSKopf& c) { c.Schichten.Schicht[1].Dicke.Wert = 0.1; }));
  EXPECT_TRUE(verschieden([](CSKopf& c) { c.Form = 0; }));
  EXPECT_TRUE(verschieden([](CSKopf& c) { c.MitSchichten = 0; }));
  EXPECT_TRUE(verschieden([](CSKopf& c) { c.Verkleidung.Wert = 1; }));
  EXPECT_TRUE(verschieden([](CSKopf& c) { c.EingabeStatus = 1; }));
  EXPECT_FALSE(verschieden([](CSKopf& c) { c.Aussendurchmesser.Wert = 9.0; }));
}

// ---- the head wall ----

TEST_F(KopfTest, HeadWallWithoutLayersEndsAfterOneRound) {
  kopf.Daemmwiderstand.Wert = 3.0;
  EXPECT_EQ(kopf.BerechneKopfwand(0.2, 0.22, 150.0, 23.0, 0.1, 5.0), 1);
  EXPECT_EQ(kopf.Daemmwiderstand.Wert, 0.0);
  EXPECT_EQ(kopf.Daemmdicke.Wert, 0.0);
}

TEST_F(KopfTest, HeadWallFromALayer) {
  SCHICHT& s = kopf.Schichten.Schicht[0];
  s.Dicke.Wert = 0.05;
  s.Waermeleitzahl.Wert = 0.04;
  s.LambdaGegeben = 1;
  const int runden = kopf.BerechneKopfwand(0.2, 0.22, 150.0, 23.0, 0.1, 5.0);
  EXPECT_GE(runden, 1);
  EXPECT_LE(runden, 50);
  EXPECT_NEAR(kopf.Daemmdicke.Wert, 0.05, 1e-12);
  EXPECT_GT(kopf.Daemmwiderstand.Wert, 0.0);
  kopf.UebernehmeKopfwand();
  EXPECT_EQ(kopf.WdwAnrechenbar.Wert, kopf.Daemmwiderstand.Wert);
}

// ---- the walks ----

TEST_F(KopfTest, WalkAgainstTheFlowStartsAtTheOutlet) {
  CGrunddaten& g = doc.aufbau.m_Grunddaten;
  g.m_TlAktuell = 15.0;
  g.m_RhoAktuell = 1.2;
  g.m_Aussentemperatur[1].Wert = 0.0;
  g.m_Luftdichte[1].Wert = 1.3;
  kopf.Muendung.Winddruck.Wert = 25.0;
  kopf.Zustand.Druck.PErforderlich = 99.0;
  CAbgasZustand* z = kopf.BerechneSchritt(nullptr, 1, 0, 0);
  ASSERT_EQ(z, &kopf.Zustand);
  EXPECT_EQ(z->Druck.PVerfuegbar, -25.0);
  EXPECT_EQ(z->Druck.PErforderlich, 0.0);
  EXPECT_EQ(z->TLuft, 15.0);
  EXPECT_EQ(z->RhoLuft, 1.2);
  EXPECT_EQ(z->Erfuellt, 1u);
  EXPECT_EQ(z->Abzweig.Durchlauf, 0u);
  kopf.ZweiterFall = 1;
  z = kopf.BerechneSchritt(nullptr, 129, 0, 0);
  EXPECT_EQ(z->Druck.PVerfuegbar, 0.0);  // a companion goes without wind pressure
  EXPECT_EQ(z->TLuft, 0.0);
  EXPECT_EQ(z->RhoLuft, 1.3);
  EXPECT_EQ(z->Abzweig.Durchlauf, 1u);
}

TEST_F(KopfTest, MultipleOccupancyRunStartsANewResult) {
  doc.mehrfach = true;
  CAbgasZustand ein;
  ein.Massenstrom = 0.02;
  kopf.BerechneModul(&ein, 1, 0, nullptr, 0);
  EXPECT_FALSE(kopf.ErgebnisMF);
  CAbgasZustand* aus = kopf.BerechneModul(&ein, 1, -1, nullptr, 0);
  ASSERT_TRUE(kopf.ErgebnisMF);
  EXPECT_EQ(aus->Massenstrom, 0.02);
  kopf.ErgebnisMF->SWert = 5.0;
  kopf.BerechneModul(&ein, 1, 0xFFFF, nullptr, 0);  // -1 as a 16-bit index
  EXPECT_EQ(kopf.ErgebnisMF->SWert, 0.0);
}

CAbgasZustand* Schritt(CSKopf& k, const CAbgasZustand& z, int code, int index, int) {
  k.Zustand = z;
  k.Zustand.Luftwert = code * 100 + index;
  return &k.Zustand;
}

TEST_F(KopfTest, SingleOccupancyRunsTheHeadStep) {
  CAbgasZustand ein;
  ein.Massenstrom = 0.03;
  CAbgasZustand* aus = kopf.BerechneModul(&ein, 2, 1, nullptr, 0);
  EXPECT_EQ(aus, &kopf.Zustand);
  EXPECT_EQ(aus->Massenstrom, 0.03);
  zv::results::SetzeKopfSchritt(&Schritt);
  aus = kopf.BerechneModul(&ein, 2, 1, nullptr, 0);
  zv::results::SetzeKopfSchritt(nullptr);
  EXPECT_EQ(aus->Luftwert, 201.0);
}

// ---- the cases of a run ----

TEST_F(KopfTest, DroppingTheNewestCase) {
  kopf.VerwerfeLetztenFall();  // nothing while there is none
  EXPECT_EQ(kopf.AktFall, -1);
  Neu(kopf, 1);
  Neu(kopf, 2);
  kopf.VerwerfeLetztenFall();
  EXPECT_EQ(kopf.AktFall, 0);
  EXPECT_EQ(Codes(kopf), (std::vector<int>{10}));
}

TEST_F(KopfTest, TakingTheNewestAsCaseN) {
  for (int c : {1, 2, 9, 10}) Neu(kopf, c);  // Pz 10, 20, 30, 40
  kopf.UebernehmeAlsFall(1);
  EXPECT_EQ(kopf.AktFall, 2);
  EXPECT_EQ(Codes(kopf), (std::vector<int>{10, 40, 30}));
  // n equal to the newest keeps the newest as it is.
  kopf.UebernehmeAlsFall(2);
  EXPECT_EQ(kopf.AktFall, 2);
  EXPECT_EQ(Codes(kopf), (std::vector<int>{10, 40, 30}));
  kopf.UebernehmeAlsFall(5);  // above the newest: nothing
  EXPECT_EQ(Codes(kopf), (std::vector<int>{10, 40, 30}));
  EXPECT_THROW(kopf.UebernehmeAlsFall(-1), std::invalid_argument);
  kopf.UebernehmeAlsFall(0);
  EXPECT_EQ(Codes(kopf), (std::vector<int>{30, 40}));
  EXPECT_EQ(kopf.AktFall, 1);
}

// ---- the result operations ----

TEST_F(KopfTest, Searches) {
  EXPECT_EQ(kopf.SucheErgebnis(1), -1);
  EXPECT_EQ(kopf.SucheHauptErgebnis(), -1);
  for (int c : {1, 129, 1, 9, 137, 65, 1, 1, 1, 1, 1, 2, 130}) Neu(kopf, c);
  EXPECT_EQ(kopf.SucheErgebnis(1), 10);
  EXPECT_EQ(kopf.SucheErgebnis(129), 1);
  EXPECT_EQ(kopf.SucheErgebnis(3), -1);
  EXPECT_EQ(kopf.SucheHauptErgebnis(), 10);
  EXPECT_EQ(kopf.HauptfallIndex(), 10);
  doc.aufbau.m_Nebenluft.Wert = 1;
  EXPECT_EQ(kopf.SucheHauptErgebnis(), 3);
  // The part-load partner is found at any place, from the end; the
  // companion 130 behind it is no part-load case.
  EXPECT_EQ(kopf.SucheTeillastErgebnis(1), 11);
  EXPECT_EQ(kopf.SucheTeillastErgebnis(2), -1);
  EXPECT_EQ(kopf.SucheTeillastErgebnis(10), -1);
  EXPECT_EQ(kopf.SucheTeillastErgebnis(9), 11);
  kopf.Ergebnisse[11].reset();
  EXPECT_EQ(kopf.SucheTeillastErgebnis(1), -1);
  kopf.Ergebnisse[12].reset();
  EXPECT_EQ(kopf.SucheErgebnis(130), -1);
}

TEST_F(KopfTest, MergeOfCompanions) {
  CErgebnis* b1 = Neu(kopf, 1);
  CErgebnis* b2 = Neu(kopf, 2);
  CErgebnis* c1 = Neu(kopf, 129);
  CErgebnis* c2 = Neu(kopf, 130);
  CErgebnis* waise = Neu(kopf, 137);  // no base case 9
  c2->Erfuellt[BEDINGUNG_MAXZUG] = 0;
  waise->Erfuellt[BEDINGUNG_MAXZUG] = 0;
  kopf.FasseErgebnisseZusammen();
  EXPECT_EQ(b1->PzMaxZug, c1->Pz);
  EXPECT_EQ(b1->PzeMaxZug, c1->Pze);
  EXPECT_EQ(b1->GesamtErfuellt, 1);
  EXPECT_EQ(b2->PzMaxZug, c2->Pz);
  EXPECT_EQ(b2->Erfuellt[BEDINGUNG_MAXZUG], 0);
  EXPECT_EQ(b2->GesamtErfuellt, 0);
  // The printed pressure verdict of the base case follows the merge.
  EXPECT_EQ(b1->PruefText(0), "ja");
  EXPECT_EQ(b2->PruefText(0), "nein");
  for (const auto& e : kopf.Ergebnisse)
    if (e->Fallcode == 9) ADD_FAILURE();
}

TEST_F(KopfTest, VerdictOfASingleOccupancyPlant) {
  EXPECT_EQ(kopf.NachweisErfuellt(), 0);  // no results
  Neu(kopf, 1);
  Neu(kopf, 2);
  EXPECT_EQ(kopf.NachweisErfuellt(), 1);
  doc.gueltig = false;
  EXPECT_EQ(kopf.NachweisErfuellt(), 0);
  doc.gueltig = true;
  CErgebnis* c = Neu(kopf, 129);
  EXPECT_EQ(kopf.NachweisErfuellt(), 1);
  c->GesamtErfuellt = 0;  // a failing companion fails the plant
  EXPECT_EQ(kopf.NachweisErfuellt(), 0);
  c->GesamtErfuellt = 1;
  Neu(kopf, 130, 0);
  EXPECT_EQ(kopf.NachweisErfuellt(), 0);
  kopf.Ergebnisse.back()->GesamtErfuellt = 1;
  kopf.Ergebnisse[1]->GesamtErfuellt = 0;  // part load
  EXPECT_EQ(kopf.NachweisErfuellt(), 0);
  // With a secondary-air device the companions are 137 and 138.
  kopf.Ergebnisse[1]->GesamtErfuellt = 1;
  doc.aufbau.m_Nebenluft.Wert = 1;
  Neu(kopf, 137, 0);
  EXPECT_EQ(kopf.NachweisErfuellt(), 0);
  kopf.Ergebnisse.back()->GesamtErfuellt = 1;
  kopf.Ergebnisse[2]->GesamtErfuellt = 0;  // 129 no longer counts
  EXPECT_EQ(kopf.NachweisErfuellt(), 1);
}

TEST_F(KopfTest, VerdictWithoutAMainCaseUsesTheFirstResult) {
  Neu(kopf, 2, 0);
  EXPECT_EQ(kopf.NachweisErfuellt(), 0);
  kopf.Ergebnisse[0]->GesamtErfuellt = 1;
  EXPECT_EQ(kopf.NachweisErfuellt(), 1);
}

TEST_F(KopfTest, VerdictOfAMultipleOccupancyPlantComesFromItsResult) {
  doc.mehrfach = true;
  EXPECT_EQ(kopf.NachweisErfuellt(), 0);
  kopf.ErgebnisMF = std::make_unique<CErgebnis_MF>(5, 5);
  doc.aufbau.m_FstJeBelegung[0].Wert = 1;
  // Whatever a walk of the display rows left, the verdict follows the checks.
  kopf.MFErfuellt = 0;
  EXPECT_EQ(kopf.NachweisErfuellt(), 1);
  kopf.ErgebnisMF->Zustand[ZUSTAND_B].At(0, 0).Wert[0] = 0.01;  // m above mtat
  kopf.MFErfuellt = 1;
  EXPECT_EQ(kopf.NachweisErfuellt(), 0);
  kopf.ErgebnisMF->Zustand[ZUSTAND_B].At(0, 0).Wert[0] = 0.0;
  kopf.ErgebnisMF->SWert = 2.0;
  kopf.ErgebnisMF->SGrenze = 1.0;
  EXPECT_EQ(kopf.NachweisErfuellt(), 0);
  doc.gueltig = false;
  kopf.ErgebnisMF->SWert = 0.0;
  EXPECT_EQ(kopf.NachweisErfuellt(), 0);
}

TEST_F(KopfTest, ResetAndStatistics) {
  Neu(kopf, 1);
  Neu(kopf, 2);
  kopf.ErgebnisWerteZuruecksetzen();
  EXPECT_EQ(kopf.Ergebnisse[0]->Pz, 9.0);
  EXPECT_EQ(kopf.Ergebnisse[1]->Pz, 19.0);

  kopf.SetzeStatistik(1, 0, 5, 0.3);
  kopf.SetzeStatistik(1, 1, 2, 0.2);
  EXPECT_EQ(kopf.Ergebnisse[1]->StatistikFlag, 1);
  EXPECT_EQ(kopf.Ergebnisse[1]->StatistikWert, 0.2);
  EXPECT_EQ(kopf.Ergebnisse[1]->StatistikAnzahl, 7u);
  EXPECT_THROW(kopf.SetzeStatistik(2, 1, 1, 0.3), std::out_of_range);

  kopf.ErgebnisMF = std::make_unique<CErgebnis_MF>(2, 2);
  kopf.SetzeStatistik(0, 1, 4, 0.3);
  kopf.SetzeStatistik(0, 0, 3, 0.5);
  kopf.SetzeStatistik(1, 1, 9, 0.3);
  ASSERT_EQ(kopf.ErgebnisMF->Statistik.size(), 2u);
  EXPECT_EQ(kopf.ErgebnisMF->Statistik[0]->Flag, 0);
  EXPECT_EQ(kopf.ErgebnisMF->Statistik[0]->Wert, 0.5);
  EXPECT_EQ(kopf.ErgebnisMF->Statistik[0]->Anzahl, 7u);
  EXPECT_EQ(kopf.ErgebnisMF->Statistik[1]->Anzahl, 9u);
  EXPECT_THROW(kopf.SetzeStatistik(3, 1, 1, 0.3), std::out_of_range);
}

TEST_F(KopfTest, CaseTexts) {
  struct Fall {
    int code;
    bool einstellwert;
    const char* text;
  };
  for (const Fall& f : {Fall{1, false, "Volllast"}, Fall{1, true, "Einstellwert"}, Fall{2, false, "Teillast"},
                        Fall{9, false, "Volllast (NL aktiv)"}, Fall{10, false, "Teillast (NL aktiv)"},
                        Fall{65, false, ""}, Fall{3, false, ""}, Fall{129, false, "Größter zulässiger Unterdruck"},
                        Fall{138, false, "Größter zulässiger Unterdruck"}}) {
    doc.einstellwert = f.einstellwert;
    EXPECT_EQ(CSKopf::FallText(f.code), f.text) << f.code;
  }
}

TEST_F(KopfTest, PrintQuantities) {
  CErgebnis* h = Neu(kopf, 1);
  h->Pz = 12.345;
  h->Pze = 10.0;
  h->Tiob = 55.55;
  h->Tob = 120.04;
  h->Tg = 48.0;
  h->Wm = 3.456;
  h->Wo = 2.0;
  h->Erfuellt[BEDINGUNG_ZULUFT] = 0;
  h->Erfuellt[BEDINGUNG_TEMPERATUR] = 0;
  CErgebnis* t = Neu(kopf, 2);
  t->Pz = 5.0;
  t->Pze = 4.0;
  t->Tiob = 40.0;
  Neu(kopf, 129);
  Neu(kopf, 130)->Erfuellt[BEDINGUNG_TEMPERATUR] = 0;  // a companion gives no part-load values
  doc.aufbau.m_Ueberdruck.Wert = 1;
  std::vector<std::pair<std::string, std::string>> liste;
  int cursor = 0;
  std::string wert, name;
  while (kopf.ErgebnisGroesse(cursor, wert, name)) liste.emplace_back(name, wert);
  EXPECT_EQ(cursor, 22);
  const std::vector<std::pair<std::string, std::string>> erwartet = {
      {"Pz", "-12.35  "},     {"Pze", "-10     "},  {"Tiob", "55.6   "},   {"Tob", "120     "},
      {"Tg", "48     "},      {"Wm", "3.46  "},     {"Wo", "2     "},      {"Pzmin", "0     "},
      {"HzuD", "0     "},     {"HzuDmax", "0     "}, {"Pz_tl", "-5     "}, {"Pze_tl", "-4     "},
      {"Tiob_tl", "40     "}, {"Tob_tl", "0     "},  {"Tg_tl", "0     "},  {"Wm_tl", "0     "},
      {"Wo_tl", "0     "},    {"Fkt_p", "nein\t/ ja"}, {"Fkt_t", "nein\t/ ja"}, {"Fkt_pmin", "\t/ "},
      {"Fkt_hzud", "\t/ "},   {"Fkt_w", "\t/ "}};
  EXPECT_EQ(liste, erwartet);
  EXPECT_FALSE(kopf.ErgebnisGroesse(cursor, wert, name));
}

TEST_F(KopfTest, PrintQuantitiesWithoutPartLoad) {
  Neu(kopf, 1);
  int cursor = 0;  // cursor 0 selects the records
  std::string wert, name;
  for (int i = 0; i < 18; ++i) kopf.ErgebnisGroesse(cursor, wert, name);
  EXPECT_EQ(name, "Fkt_p");
  EXPECT_EQ(wert, "ja");
  kopf.ErgebnisGroesse(cursor, wert, name);
  EXPECT_EQ(wert, "ja");
  kopf.ErgebnisGroesse(cursor, wert, name);
  EXPECT_EQ(name, "Fkt_pmin");
  EXPECT_EQ(wert, "0");  // an empty text gives the value 0
}

}  // namespace
