// Prices of an article line, the totals of a section and of the quotation,
// checked against hand calculations. r(x) is the rounding to cents, half
// away from zero; K = 1.95583 DEM per euro.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text/cformat.h"
#include "quote/document/qebdoc.h"
#include "umfeld.h"

using qebtest::Katalog;

namespace {

constexpr double kCent = 1e-9;  // sums of cents, compared exactly up to binary noise

class Preise : public qebtest::Umfeld {
 protected:
  void SetUp() override {
    Umfeld::SetUp();
    kat = std::make_unique<Katalog>();
    kat->System(51722, "Edelstahl einwandig", "R01", 1, 1);
    kat->System(51744, "Edelstahl doppelwandig", "R02", 1, 2);
    QebUmgebung().Katalog = &kat->db;
    doc = std::make_unique<CQEBDoc>();
    doc->OnNewDocument();
  }
  void TearDown() override {
    doc.reset();
    Umfeld::TearDown();
  }
  CQebArtikel& Zeile(int a, int z, int sys, double preis, double anzahl) {
    CQebArtikel& l = *doc->Abschnitte[a]->ArtikelListe[z];
    l.Bezeich1.Text = "Artikel";
    l.SysNr.Wert = sys;
    l.Preis.Wert = preis;
    l.PreisEuro = preis;
    l.Anzahl.Wert = anzahl;
    return l;
  }
  std::unique_ptr<Katalog> kat;
  std::unique_ptr<CQEBDoc> doc;
};

}  // namespace

TEST_F(Preise, NeuesDokumentNachProfil) {
  ASSERT_EQ(doc->Abschnitte.size(), 2u);
  const auto& a = *doc->Abschnitte[1];
  ASSERT_EQ(a.ArtikelListe.size(), 3u);
  EXPECT_EQ(a.ArtikelListe[0]->Sort.Text, "000001");
  EXPECT_EQ(a.ArtikelListe[2]->Sort.Text, "000003");
  EXPECT_EQ(a.ArtikelListe[2]->ZeilenNr, 3);
  EXPECT_EQ(a.Kennung7, 1);
  EXPECT_EQ(a.SysNr.Wert, -1);
  EXPECT_EQ(a.Art, -1);
  EXPECT_EQ(a.TzModus, 2);
  EXPECT_EQ(a.Laenge.Status, 2);
  EXPECT_EQ(a.SystemListe.size(), 2u);  // one entry per catalogue system
  EXPECT_DOUBLE_EQ(doc->MwstProz.Wert, 19.0);
  EXPECT_EQ(doc->Waehrung.Text, "Euro");
  EXPECT_DOUBLE_EQ(doc->m_dEuroFaktor, 1.0);
  EXPECT_EQ(doc->GetPathName().substr(doc->GetPathName().rfind('/')), "/unbenann.qeb");
  const CQebArtikel neu;
  EXPECT_EQ(neu.PosNr.Text, "0");
  EXPECT_EQ(neu.PosSchluessel, std::string(20, '0'));
  EXPECT_EQ(neu.MaszNr, -1);
  EXPECT_EQ(neu.ZeilenNr, -1);

  QebUmgebung().Laenderkennung = "PL";
  QebUmgebung().Profil.setString("Abschnitte", "Anzahl", "0");
  doc->OnNewDocument();
  EXPECT_DOUBLE_EQ(doc->MwstProz.Wert, 23.0);
  EXPECT_TRUE(doc->Abschnitte.empty());
}

// P 10.00, VAT 19 %, surcharge Z 10 %, discount R 5 %, Q 3:
//   G  = r(1.19 × 10)            = 11.90
//   N  = 10 + r(10 × 0.10)       = 11.00 (EPreis), then 11 − r(0.55)     = 10.45
//   NG = 11.90 + r(1.19)         = 13.09,          then 13.09 − r(0.6545) = 12.44
//   T  = 3 × 10.45 = 31.35; TG = 3 × 12.44 = 37.32; GPreis = (10 + 1) × 3 = 33.00
// A net part takes neither surcharge nor discount: N = P, T = Q × P.
// An alternative line has T = 0 and keeps GPreis.
TEST_F(Preise, ZeilenpreiseVonHand) {
  struct Fall {
    const char* name;
    bool netto;
    int alternativ;
    double N, NG, EP, T, GP;
  } faelle[] = {
      {"normal", false, 0, 10.45, 12.44, 11.00, 31.35, 33.00},
      {"Nettobauteil", true, 0, 10.00, 11.90, 10.00, 30.00, 30.00},
      {"Alternative", false, 1, 10.45, 12.44, 11.00, 0.00, 33.00},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    CQebArtikel z;
    z.Preis.Wert = 10.0;
    z.Zuschlag.Wert = 10.0;
    z.Rabatt.Wert = 5.0;
    z.Anzahl.Wert = 3.0;
    z.NettoBauteil = f.netto;
    z.Alternativ = f.alternativ;
    z.BerechnePreise();
    EXPECT_NEAR(z.PreisMwst.Wert, 11.90, kCent);
    EXPECT_NEAR(z.Netto.Wert, f.N, kCent);
    EXPECT_NEAR(z.NettoMwst.Wert, f.NG, kCent);
    EXPECT_NEAR(z.EPreis.Wert, f.EP, kCent);
    EXPECT_NEAR(z.Summe.Wert, f.T, kCent);
    EXPECT_NEAR(z.GPreis.Wert, f.GP, kCent);
    if (!f.netto && !f.alternativ) {
      EXPECT_NEAR(z.SummeMwst.Wert, 37.32, kCent);
    }
    std::string t;
    z.GetValue(1021, t);
    EXPECT_EQ(t, f.alternativ ? std::string("///////") : zv::text::format("%.2f", f.GP));
  }
}

// Half cents round up as the amounts read in decimals, though the binary
// product lies just below them (16.33 × 2.5 = 40.824999… in double):
//   16.33 × 2.5 = 40.825 → 40.83;  12.35 × 1.5 = 18.525 → 18.53;
//   10.00 × 0.125 = 1.25 (exact);  a net unit price 16.33 − r(16.33 × 0.05
//   = 0.8165) = 15.51, × 1.5 = 23.265 → 23.27.
TEST_F(Preise, HalbeCentRundenAuf) {
  struct Fall {
    double P, Q, R, T;
  } faelle[] = {{16.33, 2.5, 0, 40.83}, {12.35, 1.5, 0, 18.53}, {10.00, 0.125, 0, 1.25}, {16.33, 1.5, 5, 23.27}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.T);
    CQebArtikel z;
    z.Preis.Wert = f.P;
    z.Anzahl.Wert = f.Q;
    z.Rabatt.Wert = f.R;
    z.BerechnePreise();
    EXPECT_NEAR(z.Summe.Wert, f.T, kCent);
  }
  EXPECT_EQ(RundeCent(-40.824999999999996), -40.83);
  EXPECT_EQ(RundeCent(40.8249), 40.82);
}

// The price with VAT follows a new unit price (and a new VAT rate) instead
// of keeping the value of the first pass.
TEST_F(Preise, PreisMitMwstFolgtNeuemPreis) {
  CQebArtikel z;
  z.Preis.Wert = 10.0;
  z.BerechnePreise();
  EXPECT_NEAR(z.PreisMwst.Wert, 11.90, kCent);
  z.Preis.Wert = 20.0;
  z.BerechnePreise();
  EXPECT_NEAR(z.PreisMwst.Wert, 23.80, kCent);
  doc->MwstProz.Wert = 7.0;
  z.BerechnePreise();
  EXPECT_NEAR(z.PreisMwst.Wert, 21.40, kCent);
}

TEST_F(Preise, Positionsnummern) {
  struct Fall {
    int modus;
    const char* erwartet[4];
  } faelle[] = {
      {0, {"1", "0", "2", "0"}},
      {1, {"A10", "0", "A20", "A20"}},  // quantity without text repeats the number
      {2, {"frei", "frei", "frei", "frei"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.modus);
    doc->Positionsmodus = f.modus;
    doc->PosPrefix = "A";
    doc->PosSchritt = 10;
    std::vector<CQebArtikel> z(4);
    const double anzahl[] = {1, 0, 2, 5};
    const char* text[] = {"a", "b", "c", ""};
    int zaehler = 0;
    for (int i = 0; i < 4; ++i) {
      z[i].Anzahl.Wert = anzahl[i];
      z[i].Bezeich1.Text = text[i];
      z[i].PosNr.Text = "frei";
      z[i].SetzePosNr(zaehler);
      EXPECT_EQ(z[i].PosNr.Text, f.erwartet[i]) << i;
      EXPECT_EQ(z[i].PosSchluessel.size(), 20u);
    }
    EXPECT_EQ(z[2].PosZahl.Wert, 2);
    EXPECT_EQ(z[3].PosZahl.Wert, 0);
  }
}

// Customer discount 10 % for the goods group of system 51722 (R01), two
// lines of that system, no surcharge. Each line takes the discount off its
// unit price, the total is quantity × net unit price, and the section is
// the sum of the line totals, so that the printed lines add up to it:
//   81.20 − r(8.12)  = 73.08, × 1 = 73.08
//   12.34 − r(1.234) = 11.11, × 3 = 33.33
//   M = 106.41 (a discount taken once off the system's sum, r(0.10 × 118.22)
//   = 11.82, would give 106.40); the system entry: gross 118.22, discount
//   11.81, net 106.41.
// Euro quotation, factor 1.95583: EuroEnd = M, EndSumme = r(106.41 × K) = 208.12.
// With a section discount of 5 % the lines lose the customer discount and
// the section takes its own off its sum once: 118.22 − r(5.911) = 112.31.
TEST_F(Preise, KundenrabattJeZeileUndAbschnittsrabatt) {
  doc->m_dEuroFaktor = 1.95583;
  doc->Projekt.Text(CQebProjekt::KUNDENNR) = "4711";
  rabatte.werte[{"4711", "R01"}] = 10.0;
  doc->AktualisiereSystemRabatte();
  CQebAbschnitt& a = *doc->Abschnitte[0];
  const CQebArtikel& z1 = Zeile(0, 0, 51722, 81.20, 1);
  const CQebArtikel& z2 = Zeile(0, 1, 51722, 12.34, 3);
  doc->BerechneGesamt();
  EXPECT_DOUBLE_EQ(z1.Rabatt.Wert, 10.0);
  EXPECT_NEAR(z1.EPreis.Wert, 81.20, kCent);
  EXPECT_NEAR(z1.Netto.Wert, 73.08, kCent);
  EXPECT_NEAR(z1.Summe.Wert, 73.08, kCent);
  EXPECT_NEAR(z2.Netto.Wert, 11.11, kCent);
  EXPECT_NEAR(z2.Summe.Wert, 33.33, kCent);
  EXPECT_NEAR(a.Materialpreis.Wert, 106.41, kCent);
  EXPECT_NEAR(a.SystemListe[0]->Systemsumme.Wert, 118.22, kCent);
  EXPECT_NEAR(a.SystemListe[0]->Rabattbetrag.Wert, 11.81, kCent);
  EXPECT_NEAR(a.SystemListe[0]->Nettobetrag.Wert, 106.41, kCent);
  EXPECT_NEAR(a.EuroEnd, 106.41, kCent);
  EXPECT_NEAR(a.EndSumme, 208.12, kCent);
  EXPECT_NEAR(doc->Nettobetrag, 106.41, kCent);
  a.Rabatt.Wert = 5.0;
  doc->BerechneGesamt();
  EXPECT_EQ(z1.Rabatt.Wert, 0.0);
  EXPECT_NEAR(a.RabattWert, 5.91, kCent);
  EXPECT_NEAR(a.Materialpreis.Wert, 112.31, kCent);
  EXPECT_EQ(a.SystemListe[0]->Rabattbetrag.Wert, 0.0);
  EXPECT_TRUE(a.HatRabatt);
}

// Section discount −10: every counted line gets the surcharge 10, which its
// total carries, so that M = 100 + r(10) = 110.00 and the section takes
// nothing off (RabattWert 0); the VAT-side discounts stay 0. With the
// material discount −5 as well the surcharge is 10 − (10/100 + 1) × (−5) =
// 15.5: M = 100 + r(15.5) = 115.50.
TEST_F(Preise, NegativerRabattIstZuschlag) {
  CQebAbschnitt& a = *doc->Abschnitte[0];
  Zeile(0, 0, 51722, 100.0, 1);
  a.Rabatt.Wert = 5.0;
  a.GetSumme();
  a.Rabatt.Wert = -10.0;
  a.GetSumme();
  EXPECT_NEAR(a.ArtikelListe[0]->AbschnZuschlag, 10.0, kCent);
  EXPECT_EQ(a.RabattWert, 0.0);
  EXPECT_NEAR(a.Materialpreis.Wert, 110.0, kCent);
  EXPECT_EQ(a.RabattWertMwst, 0.0);
  EXPECT_EQ(a.ZwRabatt, 0.0);
  EXPECT_EQ(a.EuroZwRabatt, 0.0);
  doc->GesRabattProz.Wert = -5.0;
  a.GetSumme();
  EXPECT_NEAR(a.ArtikelListe[0]->AbschnZuschlag, 15.5, kCent);
  EXPECT_NEAR(a.Materialpreis.Wert, 115.50, kCent);
  a.Rabatt.Wert = 0.0;
  a.GetSumme();
  EXPECT_NEAR(a.ArtikelListe[0]->AbschnZuschlag, 5.0, kCent);
  // A typed material price goes back to the net sum through the discount
  // (a section on its own, so that no recalculation follows):
  // 95 / (−5 + 100) × 100 = 100; at −100 % there is nothing to go back to.
  QebUmgebung().Dokument = nullptr;
  CQebAbschnitt allein;
  allein.Rabatt.Wert = -5.0;
  allein.Materialpreis.Wert = 95.0;
  allein.WertGeaendert(&allein.Materialpreis);
  EXPECT_NEAR(allein.SummeNetto.Wert, 100.0, kCent);
  allein.Rabatt.Wert = -100.0;
  allein.Materialpreis.Wert = 50.0;
  allein.WertGeaendert(&allein.Materialpreis);
  EXPECT_NEAR(allein.SummeNetto.Wert, 100.0, kCent);
  QebUmgebung().Dokument = doc.get();
}

TEST_F(Preise, LaengeAusDenZeilen) {
  CQebAbschnitt& a = *doc->Abschnitte[0];
  Zeile(0, 0, 51722, 10.0, 3).Laenge.Wert = 1.0;
  Zeile(0, 1, 51722, 10.0, 2).Laenge.Wert = 1.0;
  a.GetSumme();
  EXPECT_NEAR(a.Laenge.Wert, 5.0, kCent);
  a.WertGeaendert(&a.Laenge);  // typed
  a.Laenge.Wert = 7.0;
  a.GetSumme();
  EXPECT_DOUBLE_EQ(a.Laenge.Wert, 7.0);
  a.Vorschlag(&a.Laenge);
  EXPECT_EQ(a.Laenge.Status, 2);
  EXPECT_NEAR(a.Laenge.Wert, 5.0, kCent);
}

// Price increase on qualifying articles (third character "-"), Z = 3 %:
//   EuroOrg 10.00 → r1(10 × 1.03 − 0.1) = r1(10.2) = 10; 100.00 → r1(102.9) = 103.
// A national quotation starts from its own catalogue price DemOrg.
TEST_F(Preise, PreiserhoehungAufKatalogpreis) {
  doc->PRJZuschlag.Wert = 3.0;
  CQebAbschnitt& a = *doc->Abschnitte[0];
  a.Art = 0;
  CQebArtikel& z1 = Zeile(0, 0, 51722, 0, 1);
  z1.ArtNr.Text = "12-345";
  z1.EuroOrg = 10.0;
  CQebArtikel& z2 = Zeile(0, 1, 51722, 0, 1);
  z2.ArtNr.Text = "12-346";
  z2.EuroOrg = 100.0;
  z2.DemOrg = 195.58;
  CQebArtikel& z3 = Zeile(0, 2, 51722, 5.0, 1);
  z3.ArtNr.Text = "123456";  // no "-" in place 3: left alone
  a.CalcTZ_EP(1);
  EXPECT_DOUBLE_EQ(z1.Preis.Wert, 10.0);
  EXPECT_DOUBLE_EQ(z2.Preis.Wert, 103.0);
  EXPECT_DOUBLE_EQ(z2.PreisEuro, 103.0);
  EXPECT_DOUBLE_EQ(z3.Preis.Wert, 5.0);
  a.CalcTZ_EP(0);
  EXPECT_DOUBLE_EQ(z2.Preis.Wert, 100.0);
  doc->Waehrung.Text = "DEM";
  a.CalcTZ_EP(1);  // r1(195.58 × 1.03 − 0.1) = r1(201.3474) = 201
  EXPECT_DOUBLE_EQ(z2.Preis.Wert, 201.0);
  EXPECT_DOUBLE_EQ(z2.PreisNational, 201.0);
}

// Quotation totals. Section 1: line of system 51722 (P 100.00, Q 2) and a
// general line (system 0, P 45.00, Q 1): M = 200 + 45 = 245.00.
//
// Euro, material discount 4 %, follow-up 2 %, TZ 2 %, freight 25.00, VAT 19:
//   national sum      r(245 × K) = 479.18
//   net               245 − r(9.80) = 235.20; discount value 9.80
//   national net      479.18 − r(19.1672) = 460.01; euro net 235.20
//   VAT-side          TG 238.00 + 53.55 = 291.55 − r(11.662) = 279.89
//   follow-up         r(0.02 × 235.20) = 4.70: 230.50; 274.29; 450.81; 230.50
//   TZ and freight    230.50 + r(4.61) + 25.00 = 260.11
//   VAT               r(260.11 × 0.19) = r(49.4209) = 49.42; final 309.53
//   gross national    0.19 × 450.81 + 450.81 = 536.4639; euro r(536.4639/K) = 274.29
//
// National (DEM), no material discount, customer discount 10 % on R01:
//   lines get discount 10, M = 200 − r(20.00) + 45 = 225.00 = national sum;
//   euro r(225/K) = 115.04; VAT 42.75; final 267.75;
//   gross national 267.75, euro r(267.75/K) = 136.90.
TEST_F(Preise, AngebotssummenVonHand) {
  struct Fall {
    const char* name;
    const char* waehrung;
    double D, F, TZ, fracht, kundenrabatt;
    double netto, nettoMwst, nat, euro, gesNat, gesEuro, rabWert, folgeWert, mwst, end, bruttoNat, bruttoEuro;
  } faelle[] = {
      {"Euro mit Rabatten", "Euro", 4, 2, 2, 25, 0, 260.11, 274.29, 479.18, 245.00, 450.81, 230.50, 9.80, 4.70, 49.42,
       309.53, 536.4639, 274.29},
      {"DEM mit Kundenrabatt", "DEM", 0, 2, 0, 0, 10, 225.00, 0, 225.00, 115.04, 225.00, 115.04, 0, 0, 42.75, 267.75,
       267.75, 136.90},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    doc->OnNewDocument();
    doc->Waehrung.Text = f.waehrung;
    doc->m_dEuroFaktor = 1.95583;
    doc->Projekt.Text(CQebProjekt::KUNDENNR) = "4711";
    rabatte.werte[{"4711", "R01"}] = f.kundenrabatt;
    doc->AktualisiereSystemRabatte();
    doc->GesRabattProz.Wert = f.D;
    doc->GesFolgeRabattProz.Wert = f.F;
    doc->PRJZuschlag.Wert = f.TZ;
    doc->FRACHTKOSTEN.Wert = f.fracht;
    Zeile(0, 0, 51722, 100.0, 2);
    Zeile(0, 1, 0, 45.0, 1);
    doc->BerechneGesamt();
    EXPECT_NEAR(doc->Nettobetrag, f.netto, kCent);
    if (f.nettoMwst) {
      EXPECT_NEAR(doc->NettobetragMwst, 274.29, kCent);
    }
    EXPECT_NEAR(doc->SummeNational, f.nat, kCent);
    EXPECT_NEAR(doc->SummeEuro, f.euro, kCent);
    EXPECT_NEAR(doc->GesNettoNational.Wert, f.gesNat, kCent);
    EXPECT_NEAR(doc->GesNettoEuro.Wert, f.gesEuro, kCent);
    EXPECT_NEAR(doc->GesRabattWert.Wert, f.rabWert, kCent);
    EXPECT_NEAR(doc->GesFolgeRabattWert.Wert, f.folgeWert, kCent);
    EXPECT_NEAR(doc->MwstBetrag, f.mwst, kCent);
    EXPECT_NEAR(doc->Endbetrag.Wert, f.end, kCent);
    EXPECT_NEAR(doc->ZWSUMME_MIT_FRACHTKOSTEN.Wert, f.netto, kCent);
    EXPECT_NEAR(doc->GesBruttoNational, f.bruttoNat, kCent);
    EXPECT_NEAR(doc->GesBruttoEuro, f.bruttoEuro, kCent);
    EXPECT_DOUBLE_EQ(doc->Abschnitte[0]->ArtikelListe[0]->Rabatt.Wert, f.kundenrabatt);
    // The same totals again without a change.
    const double end = doc->Endbetrag.Wert;
    doc->BerechneGesamt();
    EXPECT_EQ(doc->Endbetrag.Wert, end);
  }
}

// No section: only the freight and its VAT (10.00 + 1.90); a euro sum of
// 44.94 is r(44.94 × K) = r(87.8950002) = 87.90 national; an alternative
// section adds nothing.
TEST_F(Preise, GrenzfaelleDerSummen) {
  QebUmgebung().Profil.setString("Abschnitte", "Anzahl", "0");
  doc->OnNewDocument();
  doc->FRACHTKOSTEN.Wert = 10.0;
  doc->BerechneGesamt();
  EXPECT_NEAR(doc->Endbetrag.Wert, 11.90, kCent);

  QebUmgebung().Profil.setString("Abschnitte", "Anzahl", "2");
  doc->OnNewDocument();
  Zeile(0, 0, 0, 44.94, 1);
  Zeile(1, 0, 0, 1000.0, 1);
  doc->Abschnitte[1]->Alternativ = 1;
  doc->BerechneGesamt();
  EXPECT_NEAR(doc->SummeEuro, 44.94, kCent);
  EXPECT_NEAR(doc->SummeNational, 87.90, kCent);
}

// The mixed calculation scales the net prices towards a target; a net total
// of 0 leaves nothing to scale and is refused with a message.
TEST_F(Preise, MischkalkulationOhneNettobetragAbgelehnt) {
  doc->BerechneGesamt();
  EXPECT_FALSE(doc->Mischkalkulation(100.0));
  ASSERT_EQ(Meldungen().size(), 1u);
  Zeile(0, 0, 0, 100.0, 1);
  doc->BerechneGesamt();
  EXPECT_NEAR(doc->Nettobetrag, 100.0, kCent);
  // p = (110 − 100) × 100 / 100 = 10 %: N 100 → 110, P = r(110 / 100 × 100)
  EXPECT_TRUE(doc->Mischkalkulation(110.0));
  EXPECT_NEAR(doc->Abschnitte[0]->ArtikelListe[0]->Preis.Wert, 110.0, kCent);
  EXPECT_NEAR(doc->Nettobetrag, 110.0, kCent);
}

TEST_F(Preise, KeineKundenrabatte) {
  doc->Projekt.Text(CQebProjekt::KUNDENNR) = "4711";
  rabatte.werte[{"4711", "R01"}] = 10.0;
  doc->AktualisiereSystemRabatte();
  doc->KeineKundenrabatte = true;
  Zeile(0, 0, 51722, 100.0, 1);
  doc->BerechneGesamt();
  EXPECT_EQ(doc->Abschnitte[0]->ArtikelListe[0]->Rabatt.Wert, 0.0);
  EXPECT_NEAR(doc->Abschnitte[0]->Materialpreis.Wert, 100.0, kCent);
  EXPECT_DOUBLE_EQ(doc->Abschnitte[0]->SystemListe[0]->RabattProzent.Wert, 10.0);
}

namespace {

struct Ansicht : CQebAnsicht {
  bool dialog = false;
  int summen = 0;
  void SummenGeaendert() override { ++summen; }
  bool DialogAktiv() override { return dialog; }
};

}  // namespace

// A changed quantity recomputes the line and the totals at once, unless a
// modal dialog has the input; a currency switch takes the catalogue price
// of the new currency.
TEST_F(Preise, EingabenUndWaehrungswechsel) {
  Ansicht ansicht;
  QebUmgebung().Ansicht = &ansicht;
  CQebArtikel& z = Zeile(0, 0, 0, 10.0, 1);
  z.PreisNational = 19.56;
  doc->AktAbschnitt = doc->Abschnitte[0].get();
  ansicht.dialog = true;
  z.Anzahl.Wert = 4;
  EXPECT_EQ(z.WertGeaendert(&z.Anzahl), 1);
  EXPECT_EQ(ansicht.summen, 0);
  EXPECT_FALSE(doc->IsModified());
  ansicht.dialog = false;
  EXPECT_EQ(z.WertGeaendert(&z.Anzahl), 1);
  EXPECT_EQ(ansicht.summen, 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_NEAR(z.Summe.Wert, 40.0, kCent);
  EXPECT_TRUE(doc->AktAbschnitt->HatInhalt);

  doc->Waehrung.Text = "DEM";
  doc->WaehrungUmstellen("Euro");
  EXPECT_DOUBLE_EQ(z.Preis.Wert, 19.56);
  doc->Waehrung.Text = "Euro";
  doc->WaehrungUmstellen("DEM");
  EXPECT_DOUBLE_EQ(z.Preis.Wert, 10.0);

  EXPECT_FALSE(doc->HatSkizzeninhalt());
  doc->Abschnitte[0]->Bezeich.Text = "Schornstein";
  doc->Abschnitte[0]->SysNr.Wert = 1;
  EXPECT_TRUE(doc->HatSkizzeninhalt());
  // Empty sections at the end go; the first with content stops the walk.
  doc->Abschnitte[1]->HatInhalt = false;
  doc->LeereAbschnitteEntfernen();
  EXPECT_EQ(doc->Abschnitte.size(), 1u);
  QebUmgebung().Ansicht = nullptr;
}
