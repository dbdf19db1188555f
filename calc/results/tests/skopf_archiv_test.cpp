// The chimney head's block of the plant file: round trips, the version
// gates with hand-made old blocks, the ".SPD" rule and damaged blocks.
#include <gtest/gtest.h>

#include "calc/results/skopf.h"
#include "calc/results/tests/testdokument.h"
#include "platform/archive/archive.h"

namespace {

using zv::archive::ArchiveError;
using zv::archive::ArchiveReader;
using zv::archive::ArchiveWriter;

std::string Schreibe(const CSKopf& k) {
  ArchiveWriter w;
  k.Serialize(w);
  return w.data();
}

void Lese(CSKopf& k, const std::string& daten, int version) {
  ArchiveReader r(daten);
  k.Serialize(r, version);
  EXPECT_TRUE(r.atEnd());
}

struct ArchivTest : ::testing::Test {
  zv::results::test::TestDokument doc;

  // A head with input, three results and a multiple-occupancy result.
  static void Fuelle(CSKopf& k) {
    k.Verkleidung.Wert = 2;
    k.Daemmwiderstand.Wert = 0.35;
    k.Daemmdicke.Wert = 0.06;
    k.WdwAnrechenbar.Wert = 0.3;
    k.AlphaAussen.Wert = 23.0;
    k.Aussendurchmesser.Wert = 0.41;
    k.Schichten.Schicht[1].Bezeichnung.Text = "Mineralwolle";
    k.Schichten.Schicht[1].Dicke.Wert = 0.06;
    k.Schichten.Schicht[1].Kennwerte[3][2] = 0.045;
    k.MitSchichten = 1;
    k.Flaeche = 0.0314;
    k.Form = 0;
    k.EingabeStatus = 1;
    k.Reserve = -1.0;
    k.Muendung.AbstandA.Wert = 2.5;
    k.Muendung.Winddruck.Wert = 25.0;
    for (int i = 0; i < 7; ++i) k.Zustandsindex[i] = i;
    for (int c : {1, 2, 129}) {
      auto e = std::make_unique<CErgebnis>();
      e->Fallcode = c;
      e->Pz = c * 0.5;
      e->Wo = 3.25;
      e->FallBezeichnung = " (VL/Einstellwert)";
      e->StatistikAnzahl = 4;
      k.Ergebnisse.push_back(std::move(e));
    }
    k.AktFall = 2;
    k.ErgebnisMF = std::make_unique<CErgebnis_MF>();
    CErgebnis_MF& mf = *k.ErgebnisMF;
    mf.Zustand[ZUSTAND_E].At(1, 2).Wert[4] = 7.5;
    mf.Zustand[ZUSTAND_C].At(4, 4).Berechnet = 0;
    mf.Abschnitte.back().Wert[5] = 1.25;
    mf.DvgwGilt = 1;
    mf.DvgwMaximum = 50.0;
    mf.Statistik.push_back(std::make_unique<CErgebnisStat>());
    mf.Statistik.back()->Anzahl = 6;
  }
};

TEST_F(ArchivTest, RoundTripIsByteIdentical) {
  CSKopf k;
  Fuelle(k);
  const std::string daten = Schreibe(k);
  CSKopf z;
  Lese(z, daten, 118);
  EXPECT_EQ(Schreibe(z), daten);
  EXPECT_TRUE(z.IstGleich(k));
  EXPECT_EQ(z.Aussendurchmesser.Wert, 0.41);
  EXPECT_EQ(z.Schichten.Schicht[1].Bezeichnung.Text, "Mineralwolle");
  EXPECT_EQ(z.Zustandsindex[6], 6);
  EXPECT_EQ(z.Zustandsindex[5], 5);
  ASSERT_EQ(z.AnzahlErgebnisse(), 3);
  EXPECT_EQ(z.Ergebnisse[2]->Fallcode, 129);
  EXPECT_EQ(z.Ergebnisse[2]->FallBezeichnung, " (VL/Einstellwert)");
  EXPECT_EQ(z.Ergebnisse[1]->StatistikAnzahl, 4u);
  ASSERT_TRUE(z.ErgebnisMF);
  EXPECT_EQ(z.ErgebnisMF->Zustand[ZUSTAND_E].At(1, 2).Wert[4], 7.5);
  EXPECT_EQ(z.ErgebnisMF->Zustand[ZUSTAND_C].At(4, 4).Berechnet, 0);
  EXPECT_EQ(z.ErgebnisMF->Statistik.at(0)->Anzahl, 6u);
  EXPECT_EQ(z.Muendung.AbstandA.Wert, 2.5);
}

TEST_F(ArchivTest, HeadWithoutResults) {
  CSKopf k;
  const std::string daten = Schreibe(k);
  CSKopf mit;
  Fuelle(mit);
  Lese(mit, daten, 118);  // reading replaces everything the block holds
  EXPECT_EQ(mit.AktFall, -1);
  EXPECT_EQ(mit.AnzahlErgebnisse(), 0);
  EXPECT_FALSE(mit.ErgebnisMF);
  for (int z : mit.Zustandsindex) EXPECT_EQ(z, -1);
  EXPECT_EQ(Schreibe(mit), daten);
  // Without results and without a multiple-occupancy part the block ends in
  // n = -1 ... the mark 0, six indices and the outlet record.
  ArchiveWriter muendung;
  k.Muendung.Serialize(muendung);
  const std::string ende = daten.substr(daten.size() - muendung.size() - 7 * 4 - 4 - 8 - 4 - 4);
  ArchiveReader r(ende);
  EXPECT_EQ(r.i32(), -1);  // n
  EXPECT_EQ(r.i32(), 0);   // input status
  EXPECT_EQ(r.f64(), -1.0);
  EXPECT_EQ(r.i32(), 0);   // no multiple-occupancy result
  for (int i = 0; i < 7; ++i) EXPECT_EQ(r.i32(), -1);
}

TEST_F(ArchivTest, SpdFilesLeaveTheMultipleOccupancyFieldsOut) {
  CSKopf k;
  Fuelle(k);
  const std::string voll = Schreibe(k);
  ArchiveWriter mf;
  k.ErgebnisMF->Serialize(mf);
  for (const char* name : {"/tmp/Anlage.SPD", "anlage.spd", "x.Spd"}) {
    SCOPED_TRACE(name);
    zv::results::SetzeArchivName(name);
    const std::string spd = Schreibe(k);
    EXPECT_EQ(spd.size(), voll.size() - 4 - 5 * 4 - mf.size() - 2 * 4);
    CSKopf z;
    z.ErgebnisMF = std::make_unique<CErgebnis_MF>(2, 2);
    z.Zustandsindex[0] = 9;
    Lese(z, spd, 118);
    // Fields 14 to 17 are neither read nor changed.
    ASSERT_TRUE(z.ErgebnisMF);
    EXPECT_EQ(z.ErgebnisMF->Belegungen(), 2);
    EXPECT_EQ(z.Zustandsindex[0], 9);
    EXPECT_EQ(z.AnzahlErgebnisse(), 3);
  }
  for (const char* name : {"Anlage.ZQ1", "Anlage.SPD.ZQ3", "SPD", ""}) EXPECT_FALSE(zv::results::IstSpdName(name));
}

// ---- hand-made blocks of old versions ----

// The wall-layer block of a file older than version 57.
void AlteSchichten(ArchiveWriter& w) {
  CWDouble().Serialize(w);
  CWDouble().Serialize(w);
  for (int i = 0; i < 5; ++i) {
    CWString(i == 0 ? "Stahl" : "").Serialize(w);
    for (int k = 0; k < 3; ++k) CWDouble().Serialize(w);
    for (int k = 0; k < 4; ++k) w.i32(k == 3 ? 1 : 0);
    for (int k = 0; k < 80; ++k) w.f64(0.0);
  }
  w.i32(0);
}

void AlterFall(ArchiveWriter& w, int version, int code) {
  for (int i = 0; i < 12; ++i) w.f64(code + i);
  w.i32(0);
  w.f64(0.0);
  w.f64(30.0);
  w.i32(code);
  w.string("");
  w.i32(1);
  if (version >= 2)
    for (int i = 0; i < 7; ++i) w.i32(1);
  if (version >= 5) w.f64(1.2);
  if (version >= 53) w.f64(60.0);
  if (version >= 77) w.f64(-15.0);
}

// The multiple-occupancy block of versions 22 to 97 (B = F = 5).
void AltesMF(ArchiveWriter& w) {
  for (int o = 0; o < 5; ++o)
    for (int f = 0; f < 5; ++f) {
      for (int k = 0; k < 20; ++k) w.f64(k == 1 ? 0.5 : 0.0);  // A value 1 = 0.5
      for (int k = 0; k < 4; ++k) w.i32(k == 1 ? 0 : 1);        // C not computed
    }
  for (int s = 0; s < 8; ++s) {
    for (int k = 0; k < 4; ++k) w.f64(s);
    w.i32(0);
  }
  w.f64(1.0);
  w.f64(2.0);
  w.f64(3.0);
}

// Head fields 1 to 13 of an old block.
void AlterKopf(ArchiveWriter& w, int n) {
  CWShort(1).Serialize(w);
  CWDouble(0.2).Serialize(w);
  CWDouble(0.04).Serialize(w);
  CWDouble(0.2).Serialize(w);
  CWDouble(8.0).Serialize(w);
  CWDouble(0.3).Serialize(w);
  AlteSchichten(w);
  w.i32(0);
  w.f64(0.05);
  w.i32(1);
  w.i32(n);
  w.i32(1);
  w.f64(-1.0);
}

TEST_F(ArchivTest, Version4HasNoMultipleOccupancyPartAndNoOutlet) {
  ArchiveWriter w;
  AlterKopf(w, 1);
  AlterFall(w, 4, 1);
  AlterFall(w, 4, 2);
  CSKopf z;
  z.Muendung.AbstandA.Wert = 4.0;
  Lese(z, w.data(), 4);
  for (int i : z.Zustandsindex) EXPECT_EQ(i, -1);
  EXPECT_FALSE(z.ErgebnisMF);
  EXPECT_EQ(z.Verkleidung.Wert, 1);
  EXPECT_EQ(z.Form, 1);
  EXPECT_EQ(z.Schichten.Schicht[0].Bezeichnung.Text, "Stahl");
  ASSERT_EQ(z.AnzahlErgebnisse(), 2);
  EXPECT_EQ(z.Ergebnisse[1]->Pz, 2.0);
  EXPECT_EQ(z.Ergebnisse[1]->RhoLuft, 0.0);  // from version 5
  EXPECT_EQ(z.Ergebnisse[1]->Erfuellt[6], 1);
  // Older than version 52: a fresh outlet record.
  EXPECT_TRUE(z.Muendung == CMuendung());
}

TEST_F(ArchivTest, Version51ReadsTheMultipleOccupancyPartWithoutStatesEAndF) {
  ArchiveWriter w;
  AlterKopf(w, 0);
  w.i32(1);
  for (int i = 0; i < 5; ++i) w.i32(i + 10);
  AltesMF(w);
  AlterFall(w, 51, 1);
  CSKopf z;
  Lese(z, w.data(), 51);
  EXPECT_EQ(z.Zustandsindex[0], 10);
  EXPECT_EQ(z.Zustandsindex[3], 13);
  EXPECT_EQ(z.Zustandsindex[6], 14);
  EXPECT_EQ(z.Zustandsindex[4], -1);
  EXPECT_EQ(z.Zustandsindex[5], -1);
  ASSERT_TRUE(z.ErgebnisMF);
  const CErgebnis_MF& mf = *z.ErgebnisMF;
  EXPECT_EQ(mf.Zustand[ZUSTAND_A].At(4, 4).Wert[1], 0.5);
  EXPECT_EQ(mf.Zustand[ZUSTAND_C].At(4, 4).Berechnet, 0);
  EXPECT_EQ(mf.Zustand[ZUSTAND_E].At(0, 0).Berechnet, 1);
  EXPECT_EQ(mf.Abschnitte[7].Wert[3], 7.0);
  EXPECT_EQ(mf.Abschnitte[7].Wert[4], 0.0);  // from version 107
  EXPECT_EQ(mf.SGrenze, 2.0);
  EXPECT_TRUE(mf.Statistik.empty());
  EXPECT_EQ(z.AnzahlErgebnisse(), 1);
  EXPECT_EQ(z.Ergebnisse[0]->TiobAbschnitte, 0.0);  // from version 53
}

TEST_F(ArchivTest, Version97KeepsTheIndicesOfStatesEAndF) {
  CSKopf q;
  q.Zustandsindex[0] = 3;
  ArchiveWriter w;
  // Fields 1 to 13 as the current writer has them for a head without
  // results, then the parts of version 97.
  const std::string kopf = Schreibe(q);
  ArchiveWriter schichten;
  q.Schichten.Serialize(schichten);  // the layer block of version 74 on is today's
  ArchiveWriter werte;
  q.Verkleidung.Serialize(werte);
  for (const CWDouble* v : {&q.Daemmwiderstand, &q.Daemmdicke, &q.WdwAnrechenbar, &q.AlphaAussen,
                            &q.Aussendurchmesser})
    v->Serialize(werte);
  const std::size_t bis13 = werte.size() + schichten.size() + 4 + 8 + 4 + 4 + 4 + 8;
  w.bytes(kopf.substr(0, bis13));
  w.i32(0);
  for (int i = 0; i < 5; ++i) w.i32(i);
  ArchiveWriter muendung;
  q.Muendung.Serialize(muendung);
  w.bytes(muendung.data());
  CSKopf z;
  Lese(z, w.data(), 97);
  EXPECT_EQ(z.Zustandsindex[3], 3);
  EXPECT_EQ(z.Zustandsindex[6], 4);
  EXPECT_EQ(z.Zustandsindex[4], -1);
  EXPECT_EQ(z.Zustandsindex[5], -1);
  EXPECT_FALSE(z.ErgebnisMF);
}

// ---- damaged blocks ----

TEST_F(ArchivTest, DamagedBlocksAreRefusedAndLeaveTheHead) {
  CSKopf k;
  Fuelle(k);
  const std::string daten = Schreibe(k);
  CSKopf ziel;
  Fuelle(ziel);
  ziel.Daemmdicke.Wert = 0.08;
  const std::string vorher = Schreibe(ziel);
  for (std::size_t n : {std::size_t{0}, std::size_t{10}, daten.size() / 3, daten.size() / 2, daten.size() - 1}) {
    ArchiveReader r(std::string_view(daten).substr(0, n));
    EXPECT_THROW(ziel.Serialize(r, 118), ArchiveError) << n;
    EXPECT_EQ(Schreibe(ziel), vorher) << n;
  }
  // n is field 11: after the value blocks, the layers, the flag, area and shape.
  CSKopf leer;
  const std::string leerDaten = Schreibe(leer);
  ArchiveWriter bis10;
  leer.Verkleidung.Serialize(bis10);
  for (const CWDouble* v : {&leer.Daemmwiderstand, &leer.Daemmdicke, &leer.WdwAnrechenbar, &leer.AlphaAussen,
                            &leer.Aussendurchmesser})
    v->Serialize(bis10);
  leer.Schichten.Serialize(bis10);
  const std::size_t posN = bis10.size() + 4 + 8 + 4;
  for (std::int32_t n : {-2, 5, 1000000}) {
    std::string kaputt = leerDaten;
    for (int b = 0; b < 4; ++b) kaputt[posN + b] = static_cast<char>((static_cast<std::uint32_t>(n) >> (8 * b)) & 0xFF);
    ArchiveReader r(kaputt);
    EXPECT_THROW(ziel.Serialize(r, 118), ArchiveError) << n;
    EXPECT_EQ(Schreibe(ziel), vorher) << n;
  }
  // A multiple-occupancy mark that is neither 0 nor 1.
  std::string kaputt = leerDaten;
  kaputt[posN + 4 + 4 + 8] = 2;
  ArchiveReader r(kaputt);
  EXPECT_THROW(ziel.Serialize(r, 118), ArchiveError);
}

TEST_F(ArchivTest, WritingACaseIndexBeyondTheResultsIsRefused) {
  CSKopf k;
  k.AktFall = 0;
  ArchiveWriter w;
  EXPECT_THROW(k.Serialize(w), std::invalid_argument);
  k.Ergebnisse.push_back(nullptr);
  EXPECT_THROW(k.Serialize(w), std::invalid_argument);
  k.Ergebnisse[0] = std::make_unique<CErgebnis>();
  EXPECT_NO_THROW(k.Serialize(w));
}

}  // namespace
