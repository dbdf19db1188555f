// The quotation archive (*.qeb). The fixture below is written field by
// field from the format's table — independently of the document's own
// serialisers — for any format version, with each field present only from
// the version that introduced it. The document must write exactly the
// version-84 bytes and read every version back.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/system/files.h"
#include "quote/document/qebdoc.h"
#include "umfeld.h"

namespace {

constexpr std::uint16_t GELD = 0xB000, METER = 0x0500;

// Little-endian bytes of the archive's types.
struct Bytes {
  std::string b;
  void i32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
  }
  void u16(std::uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
  }
  void u8(std::uint8_t v) { b += static_cast<char>(v); }
  void f64(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) b += static_cast<char>((u >> (8 * i)) & 0xFF);
  }
  // Counted text, Windows-1252 (the tests use texts below 255 bytes).
  void str(const std::string& cp1252) {
    u8(static_cast<std::uint8_t>(cp1252.size()));
    b += cp1252;
  }
  // Value objects: payload, state, display unit, active flag.
  void vtext(const std::string& t, std::uint16_t einheit = 0, std::uint16_t status = 0) {
    str(t);
    u16(status);
    u16(einheit);
    i32(1);
  }
  void vdouble(double w, std::uint16_t einheit = 0, std::uint16_t status = 0) {
    f64(w);
    u16(status);
    u16(einheit);
    i32(1);
  }
  void vint(std::int32_t w) {
    i32(w);
    u16(0);
    u16(0);
    i32(1);
  }
};

// What the fixture quotation holds: one section with one line.
struct Inhalt {
  double laenge = 1.5, preis = 10.0, anzahl = 3.0, preisNational = 19.56, preisEuro = 10.0, rabatt = 0.0;
  double euroFaktor = 1.0;
  // The net total the totals leave in the quotation that Fuellen makes and
  // its archive stores: the line 3 × 10.00 = 30.00 plus the TZ surcharge
  // r(2 % × 30.00) = 0.60.
  double nettobetrag = 30.60;
  std::string ort = "Musterstadt";
};

void Zeile(Bytes& o, int v, const Inhalt& in) {
  o.i32(0);                                  // Alternativ
  if (v < 4) o.f64(in.laenge);               // LaengeAlt, only below 4
  o.i32(1);                                  // ZeilenNr
  if (v >= 18) { o.i32(5); o.i32(2); }       // MaszNr, ZordNr
  if (v >= 32) o.f64(0.0);                   // Reserve3
  else if (v >= 30) o.i32(7);                //   an i32 in 30 and 31
  if (v >= 38) { o.u8(0); o.u8(0); }         // NettoBauteil, AusCad
  else if (v >= 35) o.i32(1);                //   an i32 in 35 to 37
  if (v >= 4) o.vdouble(in.laenge);          // Laenge
  o.vtext("Rohr 500");                       // Bezeich1
  o.vtext("");                               // Bezeich2
  o.vtext("12-345");                         // ArtNr
  o.vtext("");                               // Match
  o.vdouble(in.preis, GELD);                 // Preis
  o.vdouble(in.rabatt);                      // Rabatt
  o.vdouble(10.0, GELD);                     // Netto
  o.vdouble(30.0, GELD);                     // Summe
  o.vint(0);                                 // ArtGruppe
  if (v >= 54) { o.vint(0); o.vtext(""); o.vint(0); }  // SysNr, System, Durchm
  if (v >= 2) o.vdouble(in.anzahl);          // Anzahl
  else o.vint(static_cast<int>(in.anzahl));  //   Reserve2 in version 1
  o.vint(1);                                 // PosZahl
  if (v >= 40) o.vtext("1");                 // PosNr
  if (v >= 15) { o.vdouble(0.0); o.vdouble(10.0, GELD); }  // Zuschlag, EPreis
  if (v >= 45) o.vtext("");                  // IdentNr
  if (v >= 60) o.vtext("");                  // Reserve1
  if (v >= 5) { o.f64(in.preisNational); o.f64(in.preisEuro); }
  if (v >= 29) { o.f64(19.56); o.f64(10.0); }  // DemOrg, EuroOrg
  if (v >= 68) { o.i32(0); o.str(""); }      // PosArt, BezOrtf
  if (v >= 21) o.vtext("000001");            // Sort
  if (v >= 56) o.vdouble(0.0, GELD);         // Gewicht
  if (v >= 62) o.vint(0);                    // TzGr
  if (v >= 67) o.vint(0);                    // Reserve4
  if (v >= 76) o.vdouble(0.0);               // Folgerabatt
}

void Abschnitt(Bytes& o, int v, const Inhalt& in) {
  o.vint(1);                        // AbschnNr
  o.vint(-1);                       // SysNr
  o.vtext("");                      // System
  o.vint(0);                        // Durchm
  o.vdouble(30.0, GELD);            // Materialpreis: the sum of the line totals
  o.vdouble(30.0, GELD);            // SummeNetto
  o.vdouble(0.0);                   // Rabatt
  o.vtext("Schornstein");           // Bezeich
  o.vdouble(in.laenge * in.anzahl, METER, 2);  // Laenge, computed
  if (v >= 25) o.vtext("Bemerkung");  // Anmerk
  if (v >= 59) o.vtext("");         // Anmerk2
  o.str("Ausschreibung");           // AusschrText
  if (v >= 25) o.str("");           // AusschrText2
  o.i32(0);                         // Alternativ
  o.i32(1);                         // line count
  Zeile(o, v, in);
  if (v >= 6) o.i32(0);             // Kennung3
  if (v >= 10) o.vdouble(0.0);      // Zuschlag
  if (v >= 11) o.i32(0);            // MitText
  if (v >= 28) o.i32(-1);           // Art
  if (v >= 36) o.i32(-1);           // Kennung5
  if (v >= 37) { o.i32(0); o.i32(0); o.i32(0); o.i32(0); }  // Kennung9, 8, 10, 11
  if (v >= 41) o.i32(0);            // Kennung6
  if (v >= 45) o.str("");           // PosPrefix
  if (v >= 53) { o.i32(0); o.i32(1); }  // Kennung1, Kennung2
  if (v >= 83) o.i32(0);            // MitFarbZu
  if (v >= 24) { o.vdouble(0.0); o.vtext("Bemerkung"); }  // Folgerabatt1, Anmerk again
  if (v >= 59) o.vtext("");         // Anmerk2 again
  if (v >= 31) for (int i = 0; i < 4; ++i) o.vdouble(0.0);  // Folgerabatt2..5
  if (v >= 52) o.vdouble(0.0, GELD);  // LzProzent
}

std::string Archiv(int v, const Inhalt& in = {}) {
  Bytes o;
  o.i32(v);
  o.f64(in.nettobetrag);           // Nettobetrag
  o.f64(in.laenge * in.anzahl);    // GesLaenge
  if (v >= 3 && v <= 21) o.f64(99.0);  // obsolete amount
  o.i32(0); o.i32(0); o.i32(1); o.i32(1); o.i32(1);  // print selection, tender mode, section prices, total, VAT
  if (v >= 3) o.vdouble(0.0);      // GesRabattProz
  o.i32(1);                        // section count
  Abschnitt(o, v, in);
  if (v >= 2) o.vtext("Euro");     // Waehrung
  if (v >= 9) { o.i32(-1); for (int i = 0; i < 20; ++i) o.str(""); }
  if (v >= 12) { o.str(""); o.i32(0); }
  if (v >= 31) o.i32(0);           // sort mode
  if (v >= 39) o.f64(in.euroFaktor);
  if (v >= 40) { o.str("01.03.2026"); o.i32(2); o.f64(0.0); o.f64(0.0); }
  if (v >= 42) o.i32(0);           // MischkalkulationAktiv
  if (v >= 44) { o.i32(0); o.i32(0); o.i32(0); o.str(""); o.i32(0); o.i32(0); }
  if (v >= 45) o.str("");          // position prefix again
  if (v >= 47) o.str("Stand 2026");  // data state
  if (v >= 50) o.str("");
  if (v >= 65) o.str("");
  if (v >= 71) o.str("");
  if (v >= 78) o.str("");
  if (v >= 55) o.i32(0);           // surcharge kind
  if (v >= 71) o.i32(1);           // order with prices
  if (v >= 73) o.u8(0);            // no customer discounts
  if (v >= 74) o.str("30 Tage netto");
  if (v >= 84) o.u8(0);            // print only final amount
  // Project header: 0 number, 1 editor ("Müller" in Windows-1252), 2 date,
  // 4, 5, 6 recipient, 7 street, 8 town (postcode and town in one value
  // before version 8), 9, 10, 19 to 22 site, 32; …
  const std::string ort = v >= 8 ? in.ort : "12345 " + in.ort;
  o.vtext("P-17"); o.vtext("M\xFCller"); o.vtext("01.02.2026"); o.vtext("Kunde"); o.vtext("");
  if (v >= 69) o.vtext("");
  o.vtext("Weg 1"); o.vtext(ort); o.vtext(""); o.vtext("");
  for (int i = 0; i < 5; ++i) o.vtext("");          // 19, 20, 21, 22, 32
  if (v >= 6) { o.vtext("K100"); o.vtext(""); o.vtext(""); }  // 16, 17, 18
  if (v >= 8) { o.vtext("12345"); o.vtext(""); o.f64(-99.0); }  // 33, 34, height
  if (v >= 21) for (int i = 0; i < 3; ++i) o.vtext("");  // 35, 12, 13
  if (v >= 28) for (int i = 0; i < 4; ++i) o.vtext("");  // 11, 23, 24, 25
  if (v >= 34) o.vtext("");                              // 36
  if (v >= 51) o.vtext("Meier");                         // 15 contact
  if (v >= 63) { o.vtext("10.11.12"); for (int i = 0; i < 3; ++i) o.vtext(""); }  // 3, 37, 38, 39
  if (v >= 80) { o.vtext(""); o.vtext("Herr"); }         // 28, 14 salutation
  o.vtext("Bemerkungstext");       // remarks
  o.vtext("");                     // footer
  if (v >= 57) for (int i = 0; i < 7; ++i) o.vtext("");
  if (v >= 20) {                   // build-up
    for (int f : {1, 1, 1, 1, 0, 0, 0}) o.i32(f);
    if (v >= 33) { o.vdouble(0.0); o.vdouble(0.0); }
  }
  if (v >= 23) { o.vtext("Neubau"); o.vtext(""); }
  if (v == 25) {                   // five values of each address block
    o.vtext("Lieferung GmbH"); for (int i = 0; i < 4; ++i) o.vtext("");
    o.vtext("Adressat AG"); for (int i = 0; i < 4; ++i) o.vtext("");
  }
  if (v >= 26) {
    const int n = v >= 43 ? 16 : 14;
    o.vtext("Lieferung GmbH"); for (int i = 1; i < n; ++i) o.vtext("");
    o.vtext("Adressat AG"); for (int i = 1; i < n; ++i) o.vtext("");
  }
  if (v >= 27) o.vdouble(2.0);     // PRJZuschlag
  if (v >= 39) o.vtext("DM");      // Landeswaehrung
  if (v >= 55) o.vdouble(2.0);     // PRJZuschlag again
  if (v >= 56) o.vdouble(0.0);
  if (v >= 61) o.vtext("");
  if (v >= 64) o.vdouble(0.0);     // wage share
  if (v >= 70) { o.vdouble(0.0); o.vdouble(0.0); }
  if (v >= 79) o.vdouble(0.0);     // GesFolgeRabattProz
  if (v >= 81) o.vint(14);         // delivery time
  if (v >= 82) o.vdouble(0.0, GELD);  // freight
  if (v >= 83) o.vdouble(0.0, GELD);  // colour surcharge
  return o.b;
}

// The first place where two archives differ, for a readable failure.
::testing::AssertionResult GleicheBytes(const std::string& ist, const std::string& soll) {
  const std::size_t n = std::min(ist.size(), soll.size());
  for (std::size_t i = 0; i < n; ++i)
    if (ist[i] != soll[i])
      return ::testing::AssertionFailure() << "erster Unterschied bei Byte " << i << ": "
                                           << int(static_cast<unsigned char>(ist[i])) << " statt "
                                           << int(static_cast<unsigned char>(soll[i]));
  if (ist.size() != soll.size())
    return ::testing::AssertionFailure() << "Länge " << ist.size() << " statt " << soll.size();
  return ::testing::AssertionSuccess();
}

class Archivdatei : public qebtest::Umfeld {
 protected:
  void SetUp() override {
    Umfeld::SetUp();
    QebUmgebung().Profil.setString("Abschnitte", "Anzahl", "1");
    QebUmgebung().Profil.setString("Elemente", "Menge", "1");
    QebUmgebung().Datenstand = "Stand 2026";
  }
  // The quotation of the fixture, built through the document.
  void Fuellen(CQEBDoc& d) {
    d.OnNewDocument();
    CQebProjekt& p = d.Projekt;
    p.Text(0) = "P-17";
    p.Text(1) = "Müller";
    p.Text(2) = "01.02.2026";
    p.Text(3) = "10.11.12";
    p.Text(4) = "Kunde";
    p.Text(7) = "Weg 1";
    p.Text(8) = "Musterstadt";
    p.Text(16) = "K100";
    p.Text(33) = "12345";
    p.Text(15) = "Meier";
    p.Text(14) = "Herr";
    d.Bemerkung.Text = "Bemerkungstext";
    d.Bauvorhaben1.Text = "Neubau";
    d.Lieferung.Werte[0].Text = "Lieferung GmbH";
    d.Adressat.Werte[0].Text = "Adressat AG";
    d.PRJZuschlag.Wert = 2.0;
    d.Landeswaehrung.Text = "DM";
    d.Lieferzeit.Wert = 14;
    d.Wiedervorlage.Text = "01.03.2026";
    d.StatusIndex = 2;
    d.Zahlungsbedingung = "30 Tage netto";
    CQebAbschnitt& a = *d.Abschnitte[0];
    a.Bezeich.Text = "Schornstein";
    a.Anmerk.Text = "Bemerkung";
    a.AusschrText = "Ausschreibung";
    CQebArtikel& z = *a.ArtikelListe[0];
    z.Bezeich1.Text = "Rohr 500";
    z.ArtNr.Text = "12-345";
    z.Preis.Wert = 10.0;
    z.Anzahl.Wert = 3.0;
    z.Laenge.Wert = 1.5;
    z.MaszNr = 5;
    z.ZordNr = 2;
    z.PreisNational = z.DemOrg = 19.56;
    z.PreisEuro = z.EuroOrg = 10.0;
    d.AktAbschnitt = &a;
    d.Zeichnen(0);  // as the form view shows it: sections numbered 1 … N
  }
};

}  // namespace

TEST_F(Archivdatei, Version84ByteFuerByteUndZurueck) {
  CQEBDoc d;
  Fuellen(d);
  const std::string soll = Archiv(84);
  const std::string ist = d.ArchivBytes();
  EXPECT_TRUE(GleicheBytes(ist, soll));
  EXPECT_FALSE(d.IsModified());

  qebtest::Ordner o;
  ASSERT_TRUE(d.SpeichereDatei(o.datei("p17.qeb")));
  CQEBDoc g;
  g.OnNewDocument();
  g.SetModifiedFlag(true);
  ASSERT_TRUE(g.LadeDatei(o.datei("p17.qeb")));
  EXPECT_FALSE(g.IsModified());
  EXPECT_EQ(g.Projekt.Text(1), "Müller");
  EXPECT_EQ(g.Adressat.Werte[0].Text, "Adressat AG");
  EXPECT_EQ(g.GetPathName(), o.datei("p17.qeb"));
  EXPECT_TRUE(GleicheBytes(g.ArchivBytes(), soll));
  EXPECT_EQ(QebArchivVersion(), 84);
}

// Each gate read from both sides: the field is taken from the version
// that introduced it and otherwise gets its value for older files.
TEST_F(Archivdatei, VersionsgrenzenBeiderSeiten) {
  struct Fall {
    int version;
    double euroFaktor;   // 1.95583 below 39
    const char* anmerk;  // the remark from 24
    double reserve3;     // i32 in 30 and 31
    bool nettoBauteil;   // i32 in 35 to 37
    const char* plz;     // split from the town below 8
    const char* lieferung;  // ten single values in 25, records from 26
    const char* sort;    // the line's place below 21
  } faelle[] = {
      {1, 1.95583, "", 0, false, "12345", "", "0"},
      {2, 1.95583, "", 0, false, "12345", "", "0"},
      {3, 1.95583, "", 0, false, "12345", "", "0"},
      {4, 1.95583, "", 0, false, "12345", "", "0"},
      {7, 1.95583, "", 0, false, "12345", "", "0"},
      {8, 1.95583, "", 0, false, "12345", "", "0"},
      {17, 1.95583, "", 0, false, "12345", "", "0"},
      {18, 1.95583, "", 0, false, "12345", "", "0"},
      {20, 1.95583, "", 0, false, "12345", "", "0"},
      {21, 1.95583, "", 0, false, "12345", "", "000001"},
      {22, 1.95583, "", 0, false, "12345", "", "000001"},
      {24, 1.95583, "Bemerkung", 0, false, "12345", "", "000001"},
      {25, 1.95583, "Bemerkung", 0, false, "12345", "Lieferung GmbH", "000001"},
      {26, 1.95583, "Bemerkung", 0, false, "12345", "Lieferung GmbH", "000001"},
      {29, 1.95583, "Bemerkung", 0, false, "12345", "Lieferung GmbH", "000001"},
      {30, 1.95583, "Bemerkung", 7, false, "12345", "Lieferung GmbH", "000001"},
      {31, 1.95583, "Bemerkung", 7, false, "12345", "Lieferung GmbH", "000001"},
      {32, 1.95583, "Bemerkung", 0, false, "12345", "Lieferung GmbH", "000001"},
      {35, 1.95583, "Bemerkung", 0, true, "12345", "Lieferung GmbH", "000001"},
      {37, 1.95583, "Bemerkung", 0, true, "12345", "Lieferung GmbH", "000001"},
      {38, 1.95583, "Bemerkung", 0, false, "12345", "Lieferung GmbH", "000001"},
      {39, 1.23, "Bemerkung", 0, false, "12345", "Lieferung GmbH", "000001"},
      {42, 1.23, "Bemerkung", 0, false, "12345", "Lieferung GmbH", "000001"},
      {43, 1.23, "Bemerkung", 0, false, "12345", "Lieferung GmbH", "000001"},
      {59, 1.23, "Bemerkung", 0, false, "12345", "Lieferung GmbH", "000001"},
      {83, 1.23, "Bemerkung", 0, false, "12345", "Lieferung GmbH", "000001"},
      {84, 1.23, "Bemerkung", 0, false, "12345", "Lieferung GmbH", "000001"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.version);
    Inhalt in;
    in.euroFaktor = 1.23;
    if (f.version < 18) in.anzahl = 3.0;
    CQEBDoc d;
    d.OnNewDocument();
    ASSERT_TRUE(d.LadeBytes(Archiv(f.version, in), "alt.qeb")) << (Meldungen().empty() ? "" : Meldungen().back());
    ASSERT_EQ(d.Abschnitte.size(), 1u);
    const CQebAbschnitt& a = *d.Abschnitte[0];
    ASSERT_EQ(a.ArtikelListe.size(), 1u);
    const CQebArtikel& z = *a.ArtikelListe[0];
    EXPECT_DOUBLE_EQ(d.m_dEuroFaktor, f.euroFaktor);
    EXPECT_EQ(a.Anmerk.Text, f.anmerk);
    EXPECT_EQ(z.MaszNr, f.version >= 18 ? 5 : -1);
    EXPECT_EQ(z.ZordNr, f.version >= 18 ? 2 : -1);
    EXPECT_DOUBLE_EQ(z.Reserve3, f.reserve3);
    EXPECT_EQ(z.NettoBauteil, f.nettoBauteil);
    EXPECT_DOUBLE_EQ(z.Laenge.Wert, 1.5);
    EXPECT_DOUBLE_EQ(z.Anzahl.Wert, 3.0);
    EXPECT_EQ(z.Sort.Text, f.sort);
    EXPECT_EQ(d.Projekt.Text(CQebProjekt::EPLZ), f.plz);
    EXPECT_EQ(d.Projekt.Text(CQebProjekt::EORT), "Musterstadt");
    EXPECT_EQ(d.Lieferung.Werte[0].Text, f.lieferung);
    // Prices: stored from 5; before, national = P and euro = r(P / K):
    // 10.00 / 1.95583 = 5.1129 → 5.11.
    EXPECT_DOUBLE_EQ(z.PreisEuro, f.version >= 5 ? 10.0 : 5.11);
    EXPECT_EQ(d.Projekt.Text(CQebProjekt::EANSPRECH), f.version >= 51 ? "Meier" : "");
    EXPECT_EQ(d.Lieferzeit.Wert, f.version >= 81 ? 14 : 0);
    EXPECT_EQ(QebArchivVersion(), 84);
  }
}

TEST_F(Archivdatei, LeseregelnDerZeile) {
  Inhalt in;
  in.rabatt = 1500.0;               // read as 0
  in.preisNational = in.preisEuro = 0.0;  // both 0: taken from the unit price
  CQEBDoc d;
  d.OnNewDocument();
  ASSERT_TRUE(d.LadeBytes(Archiv(84, in), "x.qeb"));
  const CQebArtikel& z = *d.Abschnitte[0]->ArtikelListe[0];
  EXPECT_EQ(z.Rabatt.Wert, 0.0);
  EXPECT_DOUBLE_EQ(z.PreisNational, 10.0);
  EXPECT_DOUBLE_EQ(z.PreisEuro, 5.11);
  EXPECT_DOUBLE_EQ(z.GPreis.Wert, 30.0);
}

// A newer file is refused before anything changes, and the document does
// not take its name; a damaged or truncated file is refused as a whole.
TEST_F(Archivdatei, NeuereBeschaedigteUndGekuerzteDateienLadenNichts) {
  CQEBDoc d;
  Fuellen(d);
  d.SetPathNameIntern("/daten/alt.qeb");
  d.SetModifiedFlag(true);
  const std::string vorher = d.ArchivBytes();
  d.SetModifiedFlag(true);

  EXPECT_FALSE(d.LadeBytes(Archiv(85), "neu.qeb"));
  ASSERT_EQ(Meldungen().size(), 1u);
  EXPECT_EQ(Meldungen()[0],
            "Die zu ladende Datei wurde mit einer neueren Programmversion erstellt!\r\nDer Ladevorgang wird abgebrochen!");

  const std::string gut = Archiv(84);
  std::string falsch = gut;
  falsch[4 + 8 + 8 + 20 + 14 + 4] = '\x7F';  // the section count: far more than the file holds
  for (const std::string& kaputt :
       {gut.substr(0, 2), gut.substr(0, 40), gut.substr(0, gut.size() / 2), gut.substr(0, gut.size() - 1), falsch}) {
    EXPECT_FALSE(d.LadeBytes(kaputt, "kaputt.qeb"));
    EXPECT_EQ(Meldungen().back(), "Die Datei kaputt.qeb ist beschädigt oder unvollständig.\r\nSie wurde nicht geladen.");
  }
  EXPECT_EQ(Meldungen().size(), 6u);
  EXPECT_EQ(d.GetPathName(), "/daten/alt.qeb");
  EXPECT_TRUE(d.IsModified());
  EXPECT_EQ(QebArchivVersion(), 84);
  EXPECT_EQ(QebUmgebung().Datenstand, "Stand 2026");
  EXPECT_TRUE(GleicheBytes(d.ArchivBytes(), vorher));
}

// With the merge flag the leading sections with content stay and the
// file's sections follow them with their stored numbers.
TEST_F(Archivdatei, ZusammenfuehrenHaengtAn) {
  QebUmgebung().Profil.setString("Abschnitte", "Anzahl", "3");
  CQEBDoc d;
  d.OnNewDocument();
  d.Abschnitte[0]->Bezeich.Text = "Erster";
  d.Zusammenfuehren = 1;
  ASSERT_TRUE(d.LadeBytes(Archiv(84), "x.qeb"));
  ASSERT_EQ(d.Abschnitte.size(), 2u);
  EXPECT_EQ(d.Abschnitte[0]->Bezeich.Text, "Erster");
  EXPECT_EQ(d.Abschnitte[1]->Bezeich.Text, "Schornstein");
}

TEST_F(Archivdatei, GaebNachDemSchreiben) {
  std::vector<std::pair<int, int>> aufrufe;
  QebUmgebung().GaebExport = [&](CQEBDoc&, int phase, int zs) { aufrufe.emplace_back(phase, zs); };
  CQEBDoc d;
  Fuellen(d);
  for (const char* wert : {"11", "12", "21", "22", "13", "0"}) {
    QebUmgebung().Profil.setString("GAEB", "AutoSave", wert);
    d.ArchivBytes();
  }
  const std::vector<std::pair<int, int>> soll = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  EXPECT_EQ(aufrufe, soll);
  CQEBDoc g;
  g.LadeBytes(Archiv(84), "x.qeb");  // reading writes no exchange file
  EXPECT_EQ(aufrufe.size(), 4u);
  QebUmgebung().GaebExport = nullptr;
}
