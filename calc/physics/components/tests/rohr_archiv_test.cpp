// The pipe section's record in the plant file: written and read back, and
// hand-made records of older format versions read with the right defaults.
#include <gtest/gtest.h>

#include "calc/physics/components/schorn.h"
#include "calc/physics/components/verb.h"
#include "kwxlib/core/globals.h"
#include "platform/archive/archive.h"
#include "testumgebung.h"

using zv::archive::ArchiveError;
using zv::archive::ArchiveReader;
using zv::archive::ArchiveWriter;

namespace {

// A section with a distinct value in every filed member this test checks.
void Fuelle(CRohr& r) {
  r.Material.Text = "Schamotte";
  r.Laenge.Wert = 10.0;
  r.WirksameHoehe.Wert = 9.0;
  r.Gesamthoehe.Wert = 7.5;
  r.QForm.Wert = 0;
  r.Dh.Wert = 0.2;
  r.Wanddicke.Wert = 0.05;
  r.Waermewiderstand.Wert = 0.3;
  r.Prozent1.Wert = 10;
  r.Laenge1.Wert = 1;
  r.Prozent2.Wert = 20;
  r.Laenge2.Wert = 2;
  // Zones 1 and 2 leave 10 - 1 - 2 = 7 of the length and 100 - 10 - 20 = 70 of the percent. The
  // values 3 and 30 filed for zone 3 differ from that on purpose, so a test can tell a value read
  // from the record from one worked out as the remainder.
  r.Prozent3.Wert = 30;
  r.Laenge3.Wert = 3;
  r.Laenge4.Wert = 4;
  r.Prozent4.Wert = 40;
  r.Rauhigkeit.Wert = 0.002;
  r.Text3.Text = "drei";
  r.Text4.Text = "vier";
  r.Kettensumme = 11.5;
  r.Wert6 = 1;
  r.BauartIndex1 = 0;
  r.EingabeStatus = 1;
  r.WinkelUebernehmen = 1;
  r.Hersteller = 5;
  r.Wert7 = 14;
  r.Aufsatz = 1;
  r.VersatzWinkel.Wert = 30;
  r.VersatzSchalter[0] = 1;
  r.Kennzeichnung.Temperaturklasse = "T400";
  r.HerstellerS = 12;
  r.Wert8 = 1;
  r.Zusatztext.Text = "Zusatz";
  r.WertS1.Wert = 0.31;
  r.WertS2.Wert = 1.2;
  r.Formstuecke.Eintrag[1].Art = 2;
  r.Formstuecke.Eintrag[1].Winkel.Wert = 45;
  // The tab and the text behind it matter: the test of old versions expects the name to be cut to
  // "Schamotte" for records before version 53.
  r.Schichten.Schicht[0].Bezeichnung.Text = "Schamotte\tTyp A ";
  r.Schichten.Schicht[0].Dicke.Wert = 0.04;
  auto b = std::make_unique<CBauart>();
  b->Name = "Mauerwerk";
  b->Wert3 = 7;
  b->Flag = 1;
  r.Bauarten1.push_back(std::move(b));
}

// The name in g_ArchivDateiName takes part in what Serialize writes (the exhaust-air valves depend
// on it), so a caller sets it before calling this.
std::string Schreibe(const CRohr& r) {
  ArchiveWriter w;
  r.Serialize(w);
  return w.data();
}

// The fittings' record as a file of version v holds it.
void ZetaAlt(ArchiveWriter& w, const CZeta& z, int v) {
  // The entries are a fixed array, so no count goes ahead of them. Each version threshold has to
  // match the one the reader applies: a field too many or too few shifts everything read after it.
  for (const CZetaEintrag& e : z.Eintrag) {
    e.Anzahl.Serialize(w);
    e.Bezeichnung.Serialize(w);
    e.Winkel.Serialize(w);
    e.Zeta.Serialize(w);
    w.i32(e.Art);
    w.i32(e.WinkelAbhaengig);
    w.f64(e.Wert1);
    w.f64(e.Wert2);
    w.i32(e.Sichtbar);
    // Hinweise belongs to the whole fittings record and not to an entry, yet the format repeats
    // the same value inside each entry.
    if (v >= 2) w.i32(z.Hinweise);
    if (v >= 16) w.i32(e.Automatisch);
  }
  z.SchalldaempferTyp.Serialize(w);
  z.SchalldaempferDruck.Serialize(w);
  if (v >= 19) {
    z.SchalldaempferZeta.Serialize(w);
    w.i32(z.Schalldaempfermodus);
    z.SchalldaempferHersteller.Serialize(w);
  }
  z.EintrittArt.Serialize(w);
  z.EintrittZeta.Serialize(w);
  z.EintrittWinkel.Serialize(w);
  z.AustrittArt.Serialize(w);
  z.AustrittZeta.Serialize(w);
  if (v >= 2) z.AustrittWinkel.Serialize(w);
  w.i32(z.EingabeStatus);
  if (v >= 4) {
    z.KlappeAuswahl.Serialize(w);
    z.KlappeAuf.Serialize(w);
    z.KlappeZu.Serialize(w);
  }
  if (v >= 47) {
    z.KlappeHersteller.Serialize(w);
    z.KlappeTyp.Serialize(w);
  }
}

// The wall layers' record as a file of version v holds it.
void WdwAlt(ArchiveWriter& w, const CWdw& d, int v) {
  d.Widerstand.Serialize(w);
  d.Dicke.Serialize(w);
  for (const SCHICHT& s : d.Schicht) {
    s.Bezeichnung.Serialize(w);
    s.Dicke.Serialize(w);
    s.Waermeleitzahl.Serialize(w);
    s.Waermedurchlasswiderstand.Serialize(w);
    w.i32(s.MitTabelle);
    w.i32(s.Luftschicht);
    w.i32(s.TemperaturAbhaengig);
    w.i32(s.LambdaGegeben);
    // Up to version 56 a layer carries no mark of its own that it is present, so the reader has to
    // work it out from other data of the layer.
    if (v >= 57) w.i32(s.Benutzt);
    if (v >= 60) w.i32(s.Systemnummer);
    if (v >= 74) w.i32(s.Systemschicht);
    // The table goes out row after row with no sizes, so its dimensions are part of the format.
    for (const auto& z : s.Kennwerte)
      for (double x : z) w.f64(x);
  }
  w.i32(d.EingabeStatus);
  if (v >= 69) w.i32(d.LasVerteilung);
}

// One construction type as a file of version v holds it. Wert3 joins at version 14 and Flag at 35,
// both ahead of the layers: a version 13 record goes straight from Wert2 to the first layer. The
// layers have no count in front of them.
void BauartAlt(ArchiveWriter& w, const CBauart& b, int v) {
  w.string(b.Name);
  w.f64(b.Wanddicke);
  w.f64(b.Waermewiderstand);
  w.f64(b.RauhigkeitInnen);
  w.f64(b.RauhigkeitAussen);
  w.i32(b.Code1);
  w.i32(b.Code2);
  w.i32(b.Wert1);
  w.f64(b.Wert2);
  if (v >= 14) w.i32(b.Wert3);
  if (v >= 35) w.i32(b.Flag);
  for (const CBauart::Lage& l : b.Lagen) {
    w.i32(l.Material);
    w.f64(l.Dicke);
    w.i32(l.Flag);
  }
}

// A hand-made record of version v, field by field in the order of the
// format (no air duct, no states, no overflow opening).
std::string AlterSatz(const CRohr& r, int v) {
  ArchiveWriter w;
  r.Material.Serialize(w);
  r.Laenge.Serialize(w);
  r.WirksameHoehe.Serialize(w);
  if (v >= 11) r.Gesamthoehe.Serialize(w);
  // The sequence of this array is the sequence in the file. The values are told apart by position
  // alone, so a swapped pair would put each value into the other's member on reading.
  const CWerte* const werte[] = {&r.QForm, &r.Dh, &r.Flaeche, &r.Umfang, &r.SeiteA, &r.SeiteB, &r.Bauweise,
                                 &r.Wanddicke, &r.DhAussen, &r.Waermewiderstand, &r.Prozent1, &r.Laenge1,
                                 &r.Prozent2, &r.Laenge2, &r.Rauhigkeit, &r.ZetaSumme, &r.AlphaAussen,
                                 &r.Umgebungstemperatur, &r.RauhigkeitAussen, &r.LUES, &r.WanddickeInnenrohr,
                                 &r.Daemmdicke, &r.Text3, &r.Wandaufbau, &r.Eintrittswinkel, &r.Eintrittsart,
                                 &r.Text4, &r.BauweiseSchacht, &r.WaermewiderstandSchacht, &r.QFormS, &r.DhS,
                                 &r.FlaecheS, &r.UmfangS, &r.SeiteAS, &r.SeiteBS, &r.RauhigkeitSchacht,
                                 &r.WanddickeSchacht, &r.Wert5};
  for (const CWerte* x : werte) x->Serialize(w);
  // The wall layers stand between two fittings records of the same layout, the one of the air side
  // first and the section's own after the layers.
  ZetaAlt(w, r.Luftformstuecke, v);
  WdwAlt(w, r.Schichten, v);
  ZetaAlt(w, r.Formstuecke, v);
  r.FolgeFlaeche.Serialize(w);
  w.i32(0);  // no air duct
  w.f64(r.Kettensumme);
  for (std::int32_t x : {r.Wert6, r.BauartIndex1, r.BauartIndex2, r.BauartIndex3}) w.i32(x);
  // With -1 as the newest case no state records follow, which is how a section without results is
  // filed.
  w.i32(-1);  // newest case: none
  for (std::int32_t x : {r.EingabeStatus, r.WinkelUebernehmen, r.BauartAktiv1, r.BauartAktiv2, r.BauartAktiv3,
                         r.Hersteller, r.Wert7})
    w.i32(x);
  // All three list lengths come first and the entries only after the last length. Only the first
  // list is filled here, so only its entries follow. The damaged-record test relies on the first
  // length being the earliest difference between an empty list and a list of one.
  w.i32(static_cast<std::int32_t>(r.Bauarten1.size()));
  w.i32(0);
  w.i32(0);
  for (const auto& b : r.Bauarten1) BauartAlt(w, *b, v);
  if (v >= 87) w.i16(-1);
  if (v >= 9) w.i32(r.Aufsatz);
  if (v >= 53) {
    r.Prozent3.Serialize(w);
    r.Laenge3.Serialize(w);
  }
  if (v >= 56) {
    r.VersatzWinkel.Serialize(w);
    r.VersatzMass.Serialize(w);
    r.VersatzLaenge.Serialize(w);
    r.VersatzHoehe.Serialize(w);
    for (std::int32_t s : r.VersatzSchalter) w.i32(s);
  }
  if (v >= 65) r.Kennzeichnung.Serialize(w);
  if (v >= 66) w.i32(r.HerstellerS);
  // Zone 4 is filed length first, whereas zone 3 above is filed percent first.
  if (v >= 78) {
    r.Laenge4.Serialize(w);
    r.Prozent4.Serialize(w);
  }
  if (v >= 85) w.i32(0);
  if (v >= 90) w.i32(r.Wert8);
  if (v >= 109) r.Zusatztext.Serialize(w);
  // WertS2 precedes WertS1 in the file, against the order of their names.
  if (v >= 115) {
    r.WertS2.Serialize(w);
    r.WertS1.Serialize(w);
  }
  return w.data();
}

struct Ventile : AbluftVentilTeil {
  std::int32_t wert = 0;
  std::unique_ptr<AbluftVentilTeil> Kopie() const override { return std::make_unique<Ventile>(*this); }
  // The cast is unchecked and needs the other object to be a Ventile too; that holds here because
  // both the test and Fabrik make no other kind.
  bool IstGleich(const AbluftVentilTeil& a) const override { return wert == static_cast<const Ventile&>(a).wert; }
  void Serialize(ArchiveWriter& ar) const override { ar.i32(wert); }
  void Serialize(ArchiveReader& ar, int) override { wert = ar.i32(); }
  int GetEingabeStatus() const override { return 1; }
  int PruefeAlleGrenzen(std::string&, std::vector<int>*) override { return 0; }
  void BerechneFall(CAbgasZustand&, double, int, int) override {}
  double GetDruckverlust(bool) const override { return 0.0; }
};

// Makes the parts a section needs while it is being read. Only the valves are supplied; the air
// duct and the overflow opening come back as null, so a record read with this factory must not
// hold them.
struct Fabrik : RohrTeileFabrik {
  std::unique_ptr<VerbLuftTeil> NeueVerbLuft(const AnlagenStruktur*) override { return nullptr; }
  std::unique_ptr<UeberStroemTeil> NeuesUeberStroem() override { return nullptr; }
  std::unique_ptr<AbluftVentilTeil> NeueAbluftVentile() override { return std::make_unique<Ventile>(); }
};

}  // namespace

TEST(RohrArchiv, ChimneySectionWrittenAndReadBack) {
  komponenten::test::Umgebung u;
  g_ArchivDateiName = "anlage.zq1";
  CSchorn a;
  Fuelle(a);
  // LetzterFall is the index of the newest case, not a count: 1 goes with the two entries, 0 and
  // 1, that the loop puts into each series.
  a.LetzterFall = 1;
  for (int i = 0; i < 2; ++i) {
    a.ZustaendeA.push_back(std::make_unique<CRechnen>());
    a.ZustaendeB.push_back(std::make_unique<CRechnen>());
  }
  // The marked value sits in the last entry of the second series, so it comes back only if both
  // series are read completely and in the right order.
  a.ZustaendeB[1]->TempMittel.Wert = 123.4;
  const std::string daten = Schreibe(a);
  CSchorn b;
  ArchiveReader r(daten);
  b.Serialize(r, DATEI_VERSION_AKTUELL);
  // Nothing may be left over: a field that is written but not read would show up here even if the
  // members compared equal.
  EXPECT_TRUE(r.atEnd());
  EXPECT_TRUE(a == b);
  EXPECT_EQ(b.LetzterFall, 1);
  ASSERT_EQ(b.ZustaendeB.size(), 2u);
  EXPECT_DOUBLE_EQ(b.ZustaendeB[1]->TempMittel.Wert, 123.4);
  ASSERT_EQ(b.Bauarten1.size(), 1u);
  EXPECT_EQ(b.Bauarten1[0]->Name, "Mauerwerk");
  EXPECT_DOUBLE_EQ(b.Laenge4.Wert, 4);
  EXPECT_EQ(b.Kennzeichnung.Temperaturklasse, "T400");
  // Writing the copy again must give the same bytes. This also covers filed members that the
  // comparison leaves out, such as Laenge4.
  EXPECT_EQ(Schreibe(b), daten);
}

TEST(RohrArchiv, ConnectingPieceWithoutStatesReadsEmptySeries) {
  komponenten::test::Umgebung u;
  g_ArchivDateiName = "anlage.zq1";
  CVerb a;
  Fuelle(a);
  const std::string daten = Schreibe(a);
  CVerb b;
  // The target starts with a state of its own, to show that reading replaces the series and does
  // not append to it.
  b.ZustaendeA.push_back(std::make_unique<CRechnen>());
  ArchiveReader r(daten);
  b.Serialize(r, DATEI_VERSION_AKTUELL);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(b.LetzterFall, -1);
  EXPECT_TRUE(b.ZustaendeA.empty());
  EXPECT_TRUE(b.ZustaendeB.empty());
  EXPECT_EQ(b.IstVerbindungsstueck, 1);
}

TEST(RohrArchiv, OlderVersionsReadWithTheirDefaults) {
  komponenten::test::Umgebung u;
  g_ArchivDateiName = "alt.zq1";
  CSchorn quelle;
  Fuelle(quelle);
  // Apart from 65, which serves both ways, the versions mostly come as the last one without a
  // field and the first one with it, such as 10 and 11 for Gesamthoehe or 114 and 115 for WertS1.
  // A new threshold in the format needs its own pair here.
  for (int v : {8, 10, 11, 13, 34, 52, 53, 55, 56, 64, 65, 66, 77, 78, 84, 85, 86, 87, 89, 90, 108, 109, 114, 115}) {
    SCOPED_TRACE("Version " + std::to_string(v));
    const std::string daten = AlterSatz(quelle, v);
    CSchorn s;
    ArchiveReader r(daten);
    s.Serialize(r, v);
    EXPECT_TRUE(r.atEnd());
    EXPECT_DOUBLE_EQ(s.Laenge.Wert, 10.0);
    EXPECT_DOUBLE_EQ(s.Gesamthoehe.Wert, v >= 11 ? 7.5 : 0.0);
    EXPECT_EQ(s.Aufsatz, v >= 9 ? 1 : 0);
    EXPECT_EQ(s.Bauarten1.at(0)->Wert3, v >= 14 ? 7 : 0);
    EXPECT_EQ(s.Bauarten1.at(0)->Flag, v >= 35 ? 1 : 0);
    EXPECT_DOUBLE_EQ(s.VersatzWinkel.Wert, v >= 56 ? 30.0 : 0.0);
    EXPECT_EQ(s.VersatzSchalter[0], v >= 56 ? 1 : 0);
    // Fuelle leaves this switch alone, so the 1 is the default of a new section. Versions before
    // 56 hold no switches at all, and reading them must not clear it.
    EXPECT_EQ(s.VersatzSchalter[1], 1);
    EXPECT_EQ(s.Kennzeichnung.Temperaturklasse, v >= 65 ? "T400" : "");
    // Before version 66 the number comes from the program profile. The test asks the same entry
    // with the same fallback 0, so it holds whatever the profile contains.
    EXPECT_EQ(s.HerstellerS, v >= 66 ? 12 : ProfilLeseInt("Global", "HerstellerSysS_S", 0));
    EXPECT_EQ(s.Wert8, v >= 90 ? 1 : 0);
    EXPECT_EQ(s.Zusatztext.Text, v >= 109 ? "Zusatz" : "");
    EXPECT_DOUBLE_EQ(s.WertS1.Wert, v >= 115 ? 0.31 : 0.0);
    // The limit is 78, where zone 4 enters the format, and not 53, where zone 3 does. A version 53
    // to 77 record does hold 3 and 30 for zone 3, but the expected values are still the remainders
    // 7 and 70.
    if (v >= 78) {
      EXPECT_DOUBLE_EQ(s.Laenge3.Wert, 3);
      EXPECT_DOUBLE_EQ(s.Laenge4.Wert, 4);
      EXPECT_DOUBLE_EQ(s.Prozent4.Wert, 40);
    } else {
      // Zone 3 takes the rest of the length and of 100 %; the plant has no
      // fourth zone.
      EXPECT_DOUBLE_EQ(s.Laenge3.Wert, 10 - 1 - 2);
      EXPECT_DOUBLE_EQ(s.Prozent3.Wert, 100 - 10 - 20);
      EXPECT_DOUBLE_EQ(s.Laenge4.Wert, 0);
    }
    if (v < 53) {
      // Layered wall of an old file: names cut at the tab, layers with a
      // thickness marked as present.
      EXPECT_EQ(s.Schichten.Schicht[0].Bezeichnung.Text, "Schamotte");
      // Neither Fuelle nor a record this old sets the mark; it follows from the thickness of 0.04.
      EXPECT_EQ(s.Schichten.Schicht[0].Benutzt, 1);
    }
  }
}

TEST(RohrArchiv, OldSingleMaterialWallBecomesTheFirstLayer) {
  komponenten::test::Umgebung u;
  g_ArchivDateiName = "alt.zq1";
  CSchorn quelle;
  Fuelle(quelle);
  // With Wandaufbau 0 the wall is described by the section's own material, thickness and
  // resistance, which reading has to carry over into layer 0.
  quelle.Wandaufbau.Wert = 0;
  quelle.BauartAktiv1 = 1;  // not a material number
  // Gives a later layer a thickness, so that its reset to 0 can be seen after reading.
  quelle.Schichten.Schicht[2].Dicke.Wert = 0.02;
  const std::string daten = AlterSatz(quelle, 40);
  CSchorn s;
  ArchiveReader r(daten);
  s.Serialize(r, 40);
  const SCHICHT& l = s.Schichten.Schicht[0];
  EXPECT_EQ(l.Bezeichnung.Text, "Schamotte");
  // 0.05 and 0.3 are the section's Wanddicke and Waermewiderstand. The source's layer 0 has 0.04,
  // so this line shows which of the two was taken; the name would be "Schamotte" either way.
  EXPECT_DOUBLE_EQ(l.Dicke.Wert, 0.05);
  EXPECT_DOUBLE_EQ(l.Waermedurchlasswiderstand.Wert, 0.3);
  EXPECT_EQ(l.Benutzt, 1);
  EXPECT_DOUBLE_EQ(s.Schichten.Schicht[2].Dicke.Wert, 0.0);  // reset without an air duct
  // The layers keep what the input pages find them by: control ids and
  // limits (an empty layer of its own has none).
  for (int k = 0; k < CWdw::kSchichten; ++k) {
    // The ids run in blocks five apart: layer 2 has 1085 for its name, 1090 for its thickness and
    // 1095 for its conductivity. Replacing a layer by a newly made one would lose them.
    const SCHICHT& n = s.Schichten.Schicht[k];
    EXPECT_EQ(n.Bezeichnung.ControlId, 1083 + k) << k;
    EXPECT_EQ(n.Dicke.ControlId, 1088 + k) << k;
    EXPECT_EQ(n.Waermeleitzahl.ControlId, 1093 + k) << k;
    EXPECT_GT(n.Dicke.Maximum, 0.0) << k;
  }
}

TEST(RohrArchiv, ExhaustAirValvesOnlyInSpdFilesWhateverTheCase) {
  komponenten::test::Umgebung u;
  Fabrik fabrik;
  // Reading gets its valve object from the registered factory. The registration refers to a local
  // object, so it must not outlast this test.
  SetzeTeileFabrik(&fabrik);
  CSchorn a;
  Fuelle(a);
  auto v = std::make_unique<Ventile>();
  v->wert = 77;
  a.AbluftVentile = std::move(v);
  g_ArchivDateiName = "/daten/Anlage.spd";
  const std::string mit = Schreibe(a);
  g_ArchivDateiName = "/daten/Anlage.zq1";
  const std::string ohne = Schreibe(a);
  // The valves' single integer is the whole difference: the other file carries no marker that
  // valves were left out.
  EXPECT_EQ(mit.size(), ohne.size() + 4);

  // Only the ending counts, in either case: the record was written under a lower-case name in a
  // directory and is read under an upper-case one without.
  g_ArchivDateiName = "ANLAGE.SPD";
  CSchorn b;
  ArchiveReader r(mit);
  b.Serialize(r, DATEI_VERSION_AKTUELL);
  EXPECT_TRUE(r.atEnd());
  ASSERT_NE(b.AbluftVentile, nullptr);
  EXPECT_EQ(static_cast<Ventile&>(*b.AbluftVentile).wert, 77);
  SetzeTeileFabrik(nullptr);
}

TEST(RohrArchiv, DamagedRecordsAreRefused) {
  komponenten::test::Umgebung u;
  g_ArchivDateiName = "anlage.zq1";
  CSchorn a;
  Fuelle(a);
  const std::string daten = Schreibe(a);
  // Cut short.
  {
    CSchorn b;
    // The view does not copy, so daten has to stay alive while the reader uses it.
    ArchiveReader r(std::string_view(daten).substr(0, daten.size() / 2));
    EXPECT_THROW(b.Serialize(r, DATEI_VERSION_AKTUELL), ArchiveError);
  }
  // A list count far beyond what the file holds.
  {
    ArchiveWriter w;
    CSchorn leer;
    // Version 118 lies above every threshold in AlterSatz, so the record has all the fields that
    // function knows.
    std::string satz = AlterSatz(leer, 118);
    // The three list lengths follow 14 integers after the fittings; find
    // them by writing a record with a known marker count instead.
    CSchorn c;
    c.Bauarten1.push_back(std::make_unique<CBauart>());
    std::string eins = AlterSatz(c, 118);
    // The first difference between the two records is the first list length.
    std::size_t i = 0;
    while (i < satz.size() && satz[i] == eins[i]) ++i;
    // The records agree up to the low byte of the first list length, 0 in one and 1 in the other.
    // The check also keeps the four writes below inside the string.
    ASSERT_LT(i + 4, satz.size());
    // Low byte first, the four bytes make 0x0FFFFFFF, or 268435455. The top byte stays at 0x0f so
    // that the count is positive as a signed number and is refused for its size, not its sign.
    satz[i] = '\xff';
    satz[i + 1] = '\xff';
    satz[i + 2] = '\xff';
    satz[i + 3] = '\x0f';
    CSchorn b;
    ArchiveReader r(satz);
    EXPECT_THROW(b.Serialize(r, 118), ArchiveError);
  }
}

TEST(RohrKopie, ModesCopyTheirGroups) {
  komponenten::test::Umgebung u;
  CSchorn quelle;
  Fuelle(quelle);
  quelle.Dh.Wert = 0.3;
  quelle.UmfangAussen.Wert = 9.9;
  CSchorn ziel;
  ziel.Laenge.Wert = 2.0;
  // The target's own entry shows what a mode does to the lists: the cross-section mode keeps it,
  // the next mode removes it.
  ziel.Bauarten1.push_back(std::make_unique<CBauart>());

  // Assignment between sections obeys this global mode, which stays in force until it is set
  // again. Code that needs a full copy has to have ROHR_KOPIE_ALLES set.
  g_RohrKopiermodus = ROHR_KOPIE_Q;
  ziel = quelle;
  EXPECT_DOUBLE_EQ(ziel.Dh.Wert, 0.3);
  EXPECT_DOUBLE_EQ(ziel.Laenge.Wert, 2.0);
  EXPECT_EQ(ziel.Material.Text, "");
  // The outer perimeter is not part of the cross-section group: the source's 9.9 does not arrive.
  EXPECT_DOUBLE_EQ(ziel.UmfangAussen.Wert, 0.0);
  EXPECT_EQ(ziel.Bauarten1.size(), 1u);

  g_RohrKopiermodus = ROHR_KOPIE_B;
  ziel = quelle;
  EXPECT_EQ(ziel.Material.Text, "Schamotte");
  EXPECT_TRUE(ziel.Bauarten1.empty());  // the construction-type lists are emptied
  EXPECT_DOUBLE_EQ(ziel.Laenge.Wert, 2.0);

  g_RohrKopiermodus = ROHR_KOPIE_ALLES;
  ziel = quelle;
  EXPECT_TRUE(ziel == quelle);
  ziel.Laenge4.Wert = 99;  // not compared
  EXPECT_TRUE(ziel == quelle);
  // Unlike the fourth zone's length just above, the third zone's length does count in the
  // comparison.
  ziel.Laenge3.Wert = 99;
  EXPECT_TRUE(ziel != quelle);
}
