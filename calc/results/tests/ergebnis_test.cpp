// The result record of one single-occupancy case: its initial values, its
// copy and its block in the plant file with every version gate.
#include <gtest/gtest.h>

#include "calc/results/ergebnis.h"
#include "calc/results/kopfumfeld.h"
#include "platform/archive/archive.h"

namespace {

using zv::archive::ArchiveError;
using zv::archive::ArchiveReader;
using zv::archive::ArchiveWriter;

CErgebnis Beispiel() {
  CErgebnis e;
  double v = 1.5;
  for (double* f : {&e.Pz, &e.Pze, &e.PzMaxZug, &e.PzeMaxZug, &e.KWert, &e.Tiob, &e.TiobAbschnitte, &e.Tob,
                    &e.Pzmin, &e.Wmin, &e.Wm, &e.Wo, &e.HzuDmax, &e.HzuD, &e.Tg, &e.PZuluft, &e.TUmgebung,
                    &e.RhoLuft, &e.UebertragungsWert, &e.Reserve})
    *f = (v += 1.25);
  e.WiderstandsUebertragung = 2;
  e.Fallcode = 137;
  e.GesamtErfuellt = 0;
  for (int i = 0; i < 7; ++i) e.Erfuellt[i] = i % 2;
  e.FallBezeichnung = " (VL/Einstellwert, NL aktiv)";
  e.StatistikFlag = 0;
  e.StatistikWert = 0.3;
  e.StatistikAnzahl = 17;
  return e;
}

TEST(Ergebnis, InitialValues) {
  zv::results::RegistriereErgebnisTexte();
  CErgebnis e;
  EXPECT_EQ(e.Pz, 0.0);
  EXPECT_EQ(e.Reserve, 30.0);
  EXPECT_EQ(e.GesamtErfuellt, 1);
  for (int f : e.Erfuellt) EXPECT_EQ(f, 1);
  EXPECT_EQ(e.PruefText(0), "ja");
  EXPECT_EQ(e.PruefText(1), "ja");
  EXPECT_EQ(e.PruefText(2), "");
  EXPECT_EQ(e.StatistikFlag, 1);
  EXPECT_EQ(e.StatistikAnzahl, 0u);
}

// The check texts of the print ("Fkt_p", "Fkt_t") say what the stored
// flags say, in the record calculated, in the record read back from the
// plant file and in a copy: a failed condition never reads "ja".
TEST(Ergebnis, CheckTextsFollowTheStoredFlags) {
  zv::results::RegistriereErgebnisTexte();
  struct Fall {
    int druck, temperatur, zuluft, maxZug;
    const char* fktP;
    const char* fktT;
  };
  for (const Fall& f : {Fall{1, 1, 1, 1, "ja", "ja"}, Fall{1, 0, 1, 1, "ja", "nein"}, Fall{0, 1, 1, 1, "nein", "ja"},
                        Fall{1, 1, 0, 1, "nein", "ja"}, Fall{1, 1, 1, 0, "nein", "ja"}}) {
    SCOPED_TRACE(std::string(f.fktP) + "/" + f.fktT);
    CErgebnis e;
    e.Erfuellt[BEDINGUNG_DRUCK] = f.druck;
    e.Erfuellt[BEDINGUNG_TEMPERATUR] = f.temperatur;
    e.Erfuellt[BEDINGUNG_ZULUFT] = f.zuluft;
    e.Erfuellt[BEDINGUNG_MAXZUG] = f.maxZug;
    ArchiveWriter w;
    e.Serialize(w);
    ArchiveReader r(w.data());
    CErgebnis geladen;
    geladen.Serialize(r, 118);
    CErgebnis kopie;
    kopie.KopiereVon(geladen);
    for (const CErgebnis* x : {&e, &geladen, &kopie}) {
      EXPECT_EQ(x->PruefText(0), f.fktP);
      EXPECT_EQ(x->PruefText(1), f.fktT);
      for (int k = 2; k < 5; ++k) EXPECT_EQ(x->PruefText(k), "");
    }
  }
}

TEST(Ergebnis, CopyLeavesLabelAndStatistics) {
  CErgebnis q = Beispiel();
  q.VarianteForm = 2;
  q.VarianteWerte[4] = 0.3;
  CErgebnis z;
  z.KopiereVon(q);
  EXPECT_EQ(z.Pz, q.Pz);
  EXPECT_EQ(z.PzeMaxZug, q.PzeMaxZug);
  EXPECT_EQ(z.RhoLuft, q.RhoLuft);
  EXPECT_EQ(z.Reserve, q.Reserve);
  EXPECT_EQ(z.Fallcode, 137);
  EXPECT_EQ(z.GesamtErfuellt, 0);
  EXPECT_EQ(z.Erfuellt[1], 1);
  EXPECT_EQ(z.Erfuellt[0], 0);
  EXPECT_EQ(z.VarianteForm, 2);
  EXPECT_EQ(z.VarianteWerte[4], 0.3);
  EXPECT_EQ(z.FallBezeichnung, "");
  EXPECT_EQ(z.StatistikFlag, 1);
  EXPECT_EQ(z.StatistikAnzahl, 0u);
}

TEST(Ergebnis, RoundTripIsByteIdentical) {
  const CErgebnis q = Beispiel();
  ArchiveWriter w;
  q.Serialize(w);
  // The block of version 118, field by field.
  EXPECT_EQ(w.size(), 12 * 8 + 4 + 8 + 8 + 4 + (1 + q.FallBezeichnung.size()) + 4 + 7 * 4 + 8 + 8 + 8 + 16 + 8 +
                          4 + 8 + 4);
  ArchiveReader r(w.data());
  CErgebnis z;
  z.Serialize(r, 118);
  EXPECT_TRUE(r.atEnd());
  ArchiveWriter w2;
  z.Serialize(w2);
  EXPECT_EQ(w2.data(), w.data());
  EXPECT_EQ(z.FallBezeichnung, q.FallBezeichnung);
  EXPECT_EQ(z.StatistikAnzahl, 17u);
}

// A hand-made block of an old version: the fields before the first gate,
// then those of every gate the version meets.
std::string AlterBlock(int version) {
  ArchiveWriter w;
  for (int i = 0; i < 12; ++i) w.f64(100.0 + i);  // Pz ... PZuluft
  w.i32(1);
  w.f64(4.5);
  w.f64(31.0);
  w.i32(2);
  w.string("TL");
  w.i32(0);
  if (version >= 2)
    for (int i = 0; i < 7; ++i) w.i32(0);
  if (version >= 5) w.f64(1.2);
  if (version >= 53) w.f64(55.0);
  if (version >= 77) w.f64(-15.0);
  if (version >= 106) {
    w.f64(9.0);
    w.f64(8.0);
  }
  if (version >= 112) w.f64(3.3);
  if (version >= 116) {
    w.i32(0);
    w.f64(0.3);
    w.u32(4);
  }
  return w.data();
}

TEST(Ergebnis, OldVersionsKeepTheInitialValues) {
  struct Fall {
    int version;
    int erfuellt;  // Erfuellt[3]
    double rho, tiobAbschnitte, tUmgebung, pzMaxZug, wo;
    std::uint32_t anzahl;
  };
  for (const Fall& f : {Fall{1, 1, 0.0, 0.0, 0.0, 0.0, 0.0, 0}, Fall{2, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0},
                        Fall{4, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0}, Fall{52, 0, 1.2, 0.0, 0.0, 0.0, 0.0, 0},
                        Fall{76, 0, 1.2, 55.0, 0.0, 0.0, 0.0, 0}, Fall{105, 0, 1.2, 55.0, -15.0, 0.0, 0.0, 0},
                        Fall{111, 0, 1.2, 55.0, -15.0, 9.0, 0.0, 0}, Fall{115, 0, 1.2, 55.0, -15.0, 9.0, 3.3, 0},
                        Fall{118, 0, 1.2, 55.0, -15.0, 9.0, 3.3, 4}}) {
    SCOPED_TRACE(f.version);
    const std::string daten = AlterBlock(f.version);
    ArchiveReader r(daten);
    CErgebnis e;
    e.Serialize(r, f.version);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(e.Pz, 100.0);
    EXPECT_EQ(e.PZuluft, 111.0);
    EXPECT_EQ(e.Fallcode, 2);
    EXPECT_EQ(e.FallBezeichnung, "TL");
    EXPECT_EQ(e.GesamtErfuellt, 0);
    EXPECT_EQ(e.Erfuellt[3], f.erfuellt);
    EXPECT_EQ(e.RhoLuft, f.rho);
    EXPECT_EQ(e.TiobAbschnitte, f.tiobAbschnitte);
    EXPECT_EQ(e.TUmgebung, f.tUmgebung);
    EXPECT_EQ(e.PzMaxZug, f.pzMaxZug);
    EXPECT_EQ(e.Wo, f.wo);
    EXPECT_EQ(e.StatistikAnzahl, f.anzahl);
    EXPECT_EQ(e.StatistikFlag, f.version >= 116 ? 0 : 1);
  }
}

TEST(Ergebnis, DamagedBlocksAreRefused) {
  const std::string daten = AlterBlock(118);
  for (std::size_t n : {std::size_t{0}, std::size_t{7}, daten.size() / 2, daten.size() - 1}) {
    ArchiveReader r(std::string_view(daten).substr(0, n));
    CErgebnis e;
    EXPECT_THROW(e.Serialize(r, 118), ArchiveError) << n;
  }
  // A statistic flag that no byte can hold.
  std::string kaputt = daten;
  const std::size_t flag = kaputt.size() - 16;
  kaputt[flag + 1] = 0x01;
  ArchiveReader r(kaputt);
  CErgebnis e;
  EXPECT_THROW(e.Serialize(r, 118), ArchiveError);
}

TEST(ErgebnisStat, RoundTrip) {
  CErgebnisStat s;
  EXPECT_EQ(s.Flag, 0);
  EXPECT_EQ(s.Wert, 0.0);
  EXPECT_EQ(s.Anzahl, 0u);
  s.Flag = 1;
  s.Wert = 0.3;
  s.Anzahl = 12;
  ArchiveWriter w;
  s.Serialize(w);
  EXPECT_EQ(w.data(), std::string("\x01\0\0\0", 4) + w.data().substr(4, 8) + std::string("\x0c\0\0\0", 4));
  ArchiveReader r(w.data());
  CErgebnisStat z;
  z.Serialize(r);
  EXPECT_EQ(z.Flag, 1);
  EXPECT_EQ(z.Wert, 0.3);
  EXPECT_EQ(z.Anzahl, 12u);
}

}  // namespace
