// The GAEB 90 exchange file written from a real quotation, record by record
// against the record layouts, and the number and text rules of its fields.
#include "quote/gaeb/modell/gaeb_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/files.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "quote/document/qebdoc.h"
#include "quote/document/tests/umfeld.h"

namespace {

// The records of a file: each must be exactly 80 columns and end in CR LF.
std::vector<std::string> Saetze(const std::string& text) {
  std::vector<std::string> s;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t ende = text.find("\r\n", pos);
    if (ende == std::string::npos) {
      ADD_FAILURE() << "record without CR LF: " << text.substr(pos);
      break;
    }
    s.push_back(text.substr(pos, ende - pos));
    pos = ende + 2;
  }
  return s;
}

std::vector<std::string> Typen(const std::vector<std::string>& saetze) {
  std::vector<std::string> t;
  for (const auto& s : saetze) t.push_back(s.substr(0, 2));
  return t;
}

class Gaeb : public qebtest::Umfeld {
 protected:
  void SetUp() override {
    Umfeld::SetUp();
    RegistriereGaebTexte();
    QebUmgebung().Profil.setString("Abschnitte", "Anzahl", "0");
    doc = std::make_unique<CQEBDoc>();
    doc->OnNewDocument();
    doc->Waehrung.Text = "Euro";
  }
  void TearDown() override {
    SetGaebDateiwahl(nullptr);
    doc.reset();
    Umfeld::TearDown();
  }

  // The quotation of the worked example: section 1 "Schornstein" (TWIN,
  // 160) with four lines and a tender text, section 2 without content.
  void Beispiel() {
    doc->Projekt.Text(CQebProjekt::NUMMER) = "2026 07 Meier";
    doc->Projekt.Text(CQebProjekt::BEARBEITER) = "Brandt";
    doc->Projekt.Text(CQebProjekt::SNAME1) = "Müller";
    doc->Projekt.Text(CQebProjekt::KUNDENNR) = "K1";
    katalog.System(1, "TWIN", "WG1");
    QebUmgebung().Katalog = &katalog.db;
    rabatte.werte[{"K1", "WG1"}] = 5;  // the customer's discount on the system's goods group
    doc->Bemerkung.Text = "abc\r\ndef";
    CQebAbschnitt* a = doc->NeuerAbschnitt();
    a->Bezeich.Text = "Schornstein";
    a->System.Text = "TWIN";
    a->Durchm.Wert = 160;
    a->SysNr.Wert = 1;
    a->MitText = 1;
    a->AusschrText = "Edelstahl-Schornstein, doppelwandig";
    auto zeile = [&](const char* nr, const char* match, const char* bez, double anzahl, double preis,
                     int alternativ) {
      CQebArtikel* z = a->NeueZeile();
      z->ArtNr.Text = nr;
      z->Match.Text = match;
      z->Bezeich1.Text = bez;
      z->Anzahl.Wert = anzahl;
      z->Preis.Wert = preis;
      z->SysNr.Wert = 1;
      z->Alternativ = alternativ;
    };
    zeile("A100", "ROHR", "Rohr 1000 mm", 2, 0.29, 0);
    zeile("", "", "Montage", 0.5, 4.36, 0);
    zeile("B7", "", "Leerzeile", 0, 10, 0);    // quantity 0: no position
    zeile("C9", "", "Haube", 1, 100, 1);       // alternative position
    CQebAbschnitt* b = doc->NeuerAbschnitt();       // no content, but a tender text
    b->AusschrText = "nie exportiert";
    b->MitText = 1;
    doc->BerechneGesamt();
  }

  std::string Schreibe(int phase, bool oem = false) {
    CGaebExport ex(*doc);
    ex.Datum = "17.12.26";
    ex.m_bOem = oem;
    EXPECT_TRUE(ex.SchreibePhase(phase, ordner.datei("x.d8")));
    return ex.Text();
  }

  qebtest::Ordner ordner;
  qebtest::Katalog katalog;
  std::unique_ptr<CQEBDoc> doc;
};

}  // namespace

// The whole phase-83 file of the worked example, each record written out
// by hand from the layouts (columns 1-74, then the running number).
TEST_F(Gaeb, Phase83RecordForRecord) {
  Beispiel();
  // Hand calculation of the amounts. Every line carries the customer's
  // discount of 5 % (005.0000). Line 1: unit price 0.29 → 29 cents (0.29 ×
  // 100 lies just below 29: rounded, not truncated), line total before the
  // discount 2 × 0.29 = 0.58 → 58. Line 2: 4.36 → 436, 0.5 × 4.36 = 2.18 →
  // 218. Alternative line: 100 → 10000, 1 × 100 → 10000. Net total of the
  // quotation: the counted lines' totals, each with its discount: 2 × (0.29
  // − r(0.0145) = 0.28) = 0.56 and 0.5 × (4.36 − r(0.218) = 4.14) = 2.07
  // give 2.63 → 263.
  const std::vector<std::string> soll = {
      "00        83L                                                 11PPP000090 000001",
      "01Datenaustausch aus QEB-Programm         17.12.26                     X  000002",
      "022026 07 Meier                                                           000003",
      "03Müller                                                                  000004",
      "08Euro  Euro                                                              000005",
      "20                                                                        000006",
      "26   abc                                                                  000007",
      "26   def                                                                  000008",
      "1101       N    Abschnitt 1                                               000009",
      "12Schornstein                                                             000010",
      "12TWIN 160                                                                000011",
      "20                                                                        000012",
      "26   Edelstahl-Schornstein, doppelwandig                                  000013",
      "2101001    NNN         00000002000St                                      000014",
      "2301001     0000000029  000000000058            0050000                   000015",
      "25A100    ROHR                                                            000016",
      "25Rohr 1000 mm                                                            000017",
      "26   Rohr 1000 mm                                                         000018",
      "26   Artikel Nr.: A100                                                    000019",
      "2101002    NNN         00000000500St                                      000020",
      "2301002     0000000436  000000000218            0050000                   000021",
      "25                                                                        000022",
      "25Montage                                                                 000023",
      "26   Montage                                                              000024",
      "26                                                                        000025",
      "2101003    NMN         00000001000St                                      000026",
      "2301003     0000010000  000000010000            0050000                   000027",
      "25C9                                                                      000028",
      "25Haube                                                                   000029",
      "26   Haube                                                                000030",
      "26   Artikel Nr.: C9                                                      000031",
      "3101                                                                      000032",
      "99000000000263                                                       00003000033",
  };
  const std::string text = Schreibe(1);
  const std::vector<std::string> ist = Saetze(text);
  ASSERT_EQ(ist.size(), soll.size()) << text;
  for (std::size_t i = 0; i < soll.size(); ++i) {
    EXPECT_EQ(zv::text::charCount(ist[i]), 80u) << i;
    EXPECT_EQ(ist[i], soll[i]) << "record " << i + 1;
  }
  // On disk in the Windows character set: one byte per column.
  const auto datei = zv::sys::readFile(ordner.datei("x.d8"));
  ASSERT_TRUE(datei);
  EXPECT_EQ(*datei, zv::text::utf8ToCp1252(text));
  EXPECT_EQ(datei->size(), 33u * 82u);
}

// Which records each phase writes: 81 without prices ("07", "25", no "23"),
// 83 with both, 84 with the editor ("04") and without short texts.
TEST_F(Gaeb, RecordsOfEachPhase) {
  Beispiel();
  const std::vector<std::string> p81 = Typen(Saetze(Schreibe(0)));
  const std::vector<std::string> p84 = Typen(Saetze(Schreibe(2)));
  const std::vector<std::string> soll81 = {"00", "01", "02", "03", "07", "08", "20", "26", "26", "11", "12", "12",
                                           "20", "26", "21", "25", "25", "26", "26", "21", "25", "25", "26", "26",
                                           "21", "25", "25", "26", "26", "31", "99"};
  const std::vector<std::string> soll84 = {"00", "01", "02", "03", "04", "08", "20", "26", "26", "11", "12", "12",
                                           "20", "26", "21", "23", "26", "26", "21", "23", "26", "26", "21", "23",
                                           "26", "26", "31", "99"};
  EXPECT_EQ(p81, soll81);
  EXPECT_EQ(p84, soll84);
  const std::vector<std::string> s81 = Saetze(Schreibe(0));
  EXPECT_EQ(s81[0].substr(10, 2), "81");
  EXPECT_EQ(s81[1][71], ' ');  // no prices in the bill of quantities
  const std::vector<std::string> s84 = Saetze(Schreibe(2));
  EXPECT_EQ(s84[4], "04Brandt                                                                  000005");
}

// The section heading's second record names system and diameter; a
// section of neither (other costs) leaves it blank, and one of a system
// without a diameter names the system alone.
TEST_F(Gaeb, AbschnittOhneSystemUndDurchmesser) {
  struct Fall {
    const char* system;
    int durchm;
    const char* text;
  } faelle[] = {{"TWIN", 160, "TWIN 160"}, {"", 0, ""}, {"TWIN", 0, "TWIN"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    doc->AbschnitteLoeschen();
    CQebAbschnitt* a = doc->NeuerAbschnitt();
    a->Bezeich.Text = "Sonstige Kosten";
    a->System.Text = f.system;
    a->Durchm.Wert = f.durchm;
    CQebArtikel* z = a->NeueZeile();
    z->Bezeich1.Text = "Anfahrt";
    z->Anzahl.Wert = 1;
    z->Preis.Wert = 40;
    doc->BerechneGesamt();
    const std::vector<std::string> s = Saetze(Schreibe(0));
    std::vector<std::string> zwoelf;
    for (const std::string& r : s)
      if (r.substr(0, 2) == "12") zwoelf.push_back(r.substr(2, 40));
    ASSERT_EQ(zwoelf.size(), 2u);
    EXPECT_EQ(zwoelf[0], zv::text::fitWidth("Sonstige Kosten", 40));
    EXPECT_EQ(zwoelf[1], zv::text::fitWidth(f.text, 40));
  }
}

// An empty quotation: exactly the head records and "99", numbered from 1.
TEST_F(Gaeb, EmptyQuotation) {
  struct Fall {
    int phase;
    std::vector<std::string> typen;
  };
  for (const Fall& f : {Fall{0, {"00", "01", "02", "03", "07", "08", "99"}},
                        Fall{1, {"00", "01", "02", "03", "08", "99"}},
                        Fall{2, {"00", "01", "02", "03", "04", "08", "99"}}}) {
    const std::vector<std::string> s = Saetze(Schreibe(f.phase));
    EXPECT_EQ(Typen(s), f.typen) << f.phase;
    for (std::size_t i = 0; i < s.size(); ++i) EXPECT_EQ(s[i].substr(74), zv::text::format("%06zu", i + 1));
    EXPECT_EQ(s.back().substr(69, 5), "00000");
    EXPECT_EQ(s[3].substr(2, 13), "nicht bekannt");
  }
  CGaebExport ex(*doc);
  EXPECT_FALSE(ex.SchreibePhase(3, ordner.datei("y.d81")));
  EXPECT_FALSE(ex.SchreibePhase(-1, ordner.datei("y.d81")));
  EXPECT_TRUE(ex.Text().empty());
  EXPECT_FALSE(zv::sys::fileExists(ordner.datei("y.d81")));
}

TEST_F(Gaeb, NumberFields) {
  EXPECT_EQ(gaeb::Ordnungszahl(1, 7), "01007");
  EXPECT_EQ(gaeb::Ordnungszahl(12, 105), "12105");
  EXPECT_EQ(gaeb::Ordnungszahl(3, 1), "03001");
  struct Fall {
    double wert, faktor;
    std::size_t breite;
    const char* soll;
  };
  for (const Fall& f : {Fall{2, 1000, 11, "00000002000"}, Fall{2.5, 1000, 11, "00000002500"},
                        Fall{0.5, 1000, 11, "00000000500"},  // no blank inside the number
                        Fall{0.29, 100, 10, "0000000029"},   // 0.29 × 100 lies just below 29
                        Fall{4.35, 100, 12, "000000000435"}, Fall{-1.5, 100, 6, "00-150"}})
    EXPECT_EQ(gaeb::Betrag(f.wert, f.faktor, f.breite), f.soll) << f.wert;
  // Percent with three places before and four after the point: 1 %, 10 %
  // and 100 % stay apart.
  for (auto [p, soll] : std::vector<std::pair<double, const char*>>{
           {0, "0000000"}, {5, "0050000"}, {12.5, "0125000"}, {7.45, "0074500"}, {1, "0010000"},
           {10, "0100000"}, {100, "1000000"}})
    EXPECT_EQ(gaeb::Rabatt(p), soll) << p;
}

// Long descriptions in pieces of 70 ("25") and 55 ("26") characters; free
// texts at CR LF within 55 characters, else after 55.
TEST_F(Gaeb, TextPieces) {
  CQebAbschnitt* a = doc->NeuerAbschnitt();
  CQebArtikel* z = a->NeueZeile();
  z->Bezeich1.Text = std::string(138, 'x') + "äß";  // 140 characters
  z->ArtNr.Text = "N1";
  CGaebExport ex(*doc);
  std::vector<std::string> s25 = Saetze(ex.Satz25(*z));
  ASSERT_EQ(s25.size(), 3u);
  EXPECT_EQ(s25[0].substr(2, 70), zv::text::fitWidth("N1", 70));
  EXPECT_EQ(s25[2], "25" + std::string(68, 'x') + "äß" + "  000003");
  std::vector<std::string> s26 = Saetze(ex.Satz26(*z));
  ASSERT_EQ(s26.size(), 4u);
  EXPECT_EQ(s26[2], "26   " + zv::text::fitWidth(std::string(28, 'x') + "äß", 55) + std::string(14, ' ') + "000006");
  EXPECT_EQ(s26[3].substr(5, 17), "Artikel Nr.: N1  ");

  struct Fall {
    std::string text;
    std::vector<std::string> zeilen;
  };
  const std::string l60(60, 'a'), l55(55, 'b');
  for (const Fall& f : {Fall{"abc\r\ndef", {"abc", "def"}}, Fall{l60, {std::string(55, 'a'), "aaaaa"}},
                        Fall{l55 + "\r\nc", {l55, "c"}}, Fall{"eins\nzwei", {"eins", "zwei"}},
                        Fall{"", {""}}}) {
    std::vector<std::string> s = Saetze(ex.TextSaetze(f.text));
    ASSERT_EQ(s.size(), f.zeilen.size() + 1) << f.text;
    EXPECT_EQ(s[0].substr(0, 2), "20");
    for (std::size_t i = 0; i < f.zeilen.size(); ++i)
      EXPECT_EQ(s[i + 1].substr(0, 60), "26   " + zv::text::fitWidth(f.zeilen[i], 55)) << f.text;
  }
  a->AusschrText.clear();
  EXPECT_EQ(Typen(Saetze(ex.AbschnittText(*a))), std::vector<std::string>{"20"});
  a->Kennung2 = 0;  // the second tender text
  a->AusschrText2 = "{\\rtf1\\ansi Zweiter\\par Text}";
  EXPECT_EQ(Saetze(ex.AbschnittText(*a)).size(), 3u);
}

// Values longer than their columns are cut: every record stays 80 columns.
TEST_F(Gaeb, OverlongValuesKeepTheColumns) {
  doc->Projekt.Text(CQebProjekt::NUMMER) = std::string(70, '9');
  doc->Waehrung.Text = "Schweizer Franken";
  CQebAbschnitt* a = doc->NeuerAbschnitt();
  a->Bezeich.Text = std::string(50, 'S') + "\r\nzweite Zeile";
  CQebArtikel* z = a->NeueZeile();
  z->ArtNr.Text = std::string(40, 'A');
  z->Match.Text = std::string(40, 'M');
  z->Bezeich1.Text = "Rohr";
  z->Anzahl.Wert = 1;
  doc->BerechneGesamt();
  for (int phase : {0, 1, 2})
    for (const std::string& s : Saetze(Schreibe(phase))) EXPECT_EQ(zv::text::charCount(s), 80u) << s;
}

// The DOS character set changes only the bytes above 127.
TEST_F(Gaeb, OemCodePage) {
  Beispiel();
  const std::string text = Schreibe(0, true);
  const auto datei = zv::sys::readFile(ordner.datei("x.d8"));
  ASSERT_TRUE(datei);
  EXPECT_EQ(*datei, zv::text::utf8ToCp850(text));
  EXPECT_EQ(datei->size(), zv::text::utf8ToCp1252(text).size());
  EXPECT_NE(datei->find('\x81'), std::string::npos);  // "ü" in code page 850
  EXPECT_EQ(datei->find('\xFC'), std::string::npos);  // not as in Windows-1252
}

// An empty path asks for the file: the phase's filter and extension, the
// project number as name, the data folder; cancelling writes nothing. A
// file that cannot be written says so.
TEST_F(Gaeb, SaveDialogAndUnwritableFile) {
  doc->Projekt.Text(CQebProjekt::NUMMER) = "P1";
  QebUmgebung().Profil.setString("Global", "DatPfad", ordner.pfad());
  std::vector<std::string> gefragt;
  std::string antwort;
  SetGaebDateiwahl([&](const std::string& filter, const std::string& endung, const std::string& vorschlag,
                       const std::string& ordnerPfad) {
    gefragt = {filter, endung, vorschlag, ordnerPfad};
    return antwort;
  });
  CGaebExport abbruch(*doc);
  EXPECT_FALSE(abbruch.SchreibePhase(2, ""));
  EXPECT_EQ(gefragt, (std::vector<std::string>{"GAEB (*.d84) | *.d84||", "d84", "P1", ordner.pfad()}));
  EXPECT_TRUE(Meldungen().empty());

  antwort = ordner.datei("P1.d81");
  CGaebExport ok(*doc);
  EXPECT_TRUE(ok.SchreibePhase(0, ""));
  EXPECT_EQ(gefragt[1], "d81");
  EXPECT_TRUE(zv::sys::fileExists(antwort));

  CGaebExport fehler(*doc);
  EXPECT_FALSE(fehler.SchreibePhase(1, ordner.datei("fehlt/x.d83")));
  EXPECT_EQ(Meldungen(), std::vector<std::string>{"Datei kann nicht geöffnet werden."});
}
