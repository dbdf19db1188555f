// The result hand-over: rows to the portal, warnings and result lines of
// the batch mode, the ".JER" file and the start of QEB, and identifiers of
// outside origin that must not steer a path.
#include "calc/document/exchange/uebergabe.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "calc/document/exchange/anlagentext.h"
#include "calc/document/tests/dokument_umfeld.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"

using namespace doc_test;
using namespace zv::exchange;

namespace {

struct Aufruf {
  std::string id, nummer, titel, label, wert;
  int flag;
  bool operator==(const Aufruf&) const = default;
};

struct Portal {
  std::vector<Aufruf> aufrufe;
  int stoppNach = -1;  // answer 0 on this call (0-based)
  WebPortalBibliothek lib() {
    WebPortalBibliothek b;
    b.WriteErgebnis = [this](const std::string& id, const std::string& n, const std::string& t,
                             const std::string& l, const std::string& w, int f) {
      aufrufe.push_back({id, n, t, l, w, f});
      return static_cast<int>(aufrufe.size()) - 1 == stoppNach ? 0 : 1;
    };
    return b;
  }
};

ErgebnisZeilenQuelle Zeilen(std::vector<ErgebnisZeile> zeilen) {
  auto i = std::make_shared<std::size_t>(0);
  return [zeilen = std::move(zeilen), i](ErgebnisZeile& z) {
    if (*i >= zeilen.size()) return false;
    z = zeilen[(*i)++];
    return true;
  };
}

void Ausfuehrbar(const std::string& pfad, const std::string& inhalt) {
  std::ofstream(pfad) << inhalt;
  ::chmod(pfad.c_str(), 0700);
}

std::string Lies(const std::string& pfad) { return zv::sys::readFile(pfad).value_or("<fehlt>"); }

}  // namespace

TEST(ErgebnisZeilen, GruppenkoepfeTitelUndFlags) {
  Portal p;
  const WebPortalBibliothek lib = p.lib();
  Uebergabe u;
  u.ProjektId = "P-1";
  u.Portal = &lib;
  SchreibeErgebnisZeilen(u, Zeilen({{0, "Zug@VL", "12.5", "Pa"},
                                    {1, "- Reserve", "3", "Pa"},
                                    {2, "Temperatur", "60", "°C"},
                                    {3, "", "x", ""},  // counted, not sent
                                    {4, "Zug@TL", "7", "Pa"}}));
  const std::vector<Aufruf> erwartet = {
      {"P-1", "00", "Volllast", "", "", 0},
      {"P-1", "01", "Druckbedingung", "Zug", "12.5 Pa", 1},
      {"P-1", "02", "", "- Reserve", "3 Pa", 0},
      {"P-1", "03", "Temperaturbedingung", "Temperatur", "60 °C", 1},
      {"P-1", "10", "Teillast", "", "", 0},
      {"P-1", "05", "Druckbedingung", "Zug", "7 Pa", 1},
  };
  EXPECT_EQ(p.aufrufe, erwartet);
}

TEST(ErgebnisZeilen, NullBeendetUndOhneExportNichts) {
  Portal p;
  p.stoppNach = 1;
  const WebPortalBibliothek lib = p.lib();
  Uebergabe u;
  u.Portal = &lib;
  SchreibeErgebnisZeilen(u, Zeilen({{0, "A@", "1", "Pa"}, {1, "B", "2", "Pa"}}));
  EXPECT_EQ(p.aufrufe.size(), 2u);
  const WebPortalBibliothek ohne = LadeWebPortal("/nirgends");  // the stand-in: no exports
  EXPECT_FALSE(ohne.Geladen());
  u.Portal = &ohne;
  SchreibeErgebnisZeilen(u, Zeilen({{0, "A@", "1", "Pa"}}));  // skipped, no crash
  EXPECT_FALSE(MeldeWarnung(u, "Fehler"));
}

TEST(OnlineDienst, OhneBibliothekKeinePlantUndNichtsGesendet) {
  std::string block = "alt";
  EXPECT_FALSE(LeseBerechnung(OnlineDienst(), 42, block));
  EXPECT_TRUE(block.empty());
  long wert = 0, id = 42;
  EXPECT_FALSE(SchreibeBerechnung(OnlineDienst(), 1, wert, id, "daten", "", "", 1, 1));
}

class UebergabeTest : public DokumentTest {
 protected:
  Uebergabe Stapel() {
    Uebergabe u;
    u.Stapel = true;
    u.InDatei = Pfad("auftrag.in");
    u.OutDatei = Pfad("auftrag.out");
    u.ProgrammOrdner = ordner.string();
    u.Befehlszeile = {"<VEZIDEZ IN=\"" + u.InDatei + "\" OUT=\"" + u.OutDatei + "\">"};
    return u;
  }
  void Erfuellt(CZorvaneDoc& doc) {
    auto e = std::make_unique<CErgebnis>();
    e->Fallcode = 1;
    doc.SKopf.Ergebnisse.push_back(std::move(e));
    doc.ErgebnisGueltig = 1;
  }
};

TEST_F(UebergabeTest, WarnungImStapelbetrieb) {
  const Uebergabe u = Stapel();
  ASSERT_TRUE(MeldeWarnung(u, "Erste Zeile\r\n\r\nZweite\tZeile mit Ä\n"));
  EXPECT_EQ(Lies(u.OutDatei), zv::text::utf8ToCp1252("*\tWARNING\tErste Zeile\r\n*\tWARNING\tZweite Zeile mit Ä\r\n"
                                                     "i\tlieferbar\t0"));
  // A "%s" in a message is text, not a format.
  ASSERT_TRUE(MeldeWarnung(u, "100 %s %n"));
  EXPECT_EQ(Lies(u.OutDatei), "*\tWARNING\t100 %s %n\r\ni\tlieferbar\t0");
}

TEST_F(UebergabeTest, StapelergebnisOhneLoesung) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::OhneVerb);
  const Uebergabe u = Stapel();
  std::ofstream(u.InDatei) << "dabgas\t1\r\n";
  const UebergabeStatus st = SchreibeStapelErgebnis(doc, u, {});
  EXPECT_FALSE(st.QebGestartet);
  EXPECT_EQ(Lies(u.OutDatei), zv::text::utf8ToCp1252("*\tWARNING\tEs wurde keine rechnerische Lösung gefunden.\r\n"
                                                     "i\tlieferbar\t0"));
  EXPECT_EQ(Lies(u.InDatei), "dabgas\t1\r\n");
}

TEST_F(UebergabeTest, StapelergebnisAnDieEingabedatei) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::OhneVerb);
  Erfuellt(doc);
  CSchorn& s = *doc.SchornListe[0];
  s.Dh.Wert = 0.18;
  s.Wanddicke.Wert = 0.0125;
  s.DhAussen.Wert = 0.3;
  s.Laenge.Wert = 7.25;
  Uebergabe u = Stapel();
  std::ofstream(u.InDatei) << "dabgas\t1\r\n";
  StapelWerte w;
  w.Abgastemperaturen[0] = 120;
  w.Abgastemperaturen[3] = 180.5;
  const std::string zeilen =
      "R\tVERB_Temp\t180.500\r\nR\tdDhcalc\t0.180\r\nR\tdDicke\t0.013\r\nR\tsDha\t0.300\r\nR\tsH\t7.250\r\n";

  // QEB is not installed: the result is written and the start skipped.
  UebergabeStatus st = SchreibeStapelErgebnis(doc, u, w);
  EXPECT_FALSE(st.QebGestartet);
  EXPECT_NE(st.Hinweis.find("nicht installiert"), std::string::npos);
  EXPECT_EQ(Lies(u.InDatei), "dabgas\t1\r\n" + zeilen);
  EXPECT_FALSE(std::filesystem::exists(u.OutDatei));

  // An installed QEB gets the program's own arguments.
  std::ofstream(u.InDatei, std::ios::trunc) << "x\r\n";
  Ausfuehrbar(Pfad("QEB"), "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/argumente\"\n");
  st = SchreibeStapelErgebnis(doc, u, w);
  EXPECT_TRUE(st.QebGestartet);
  EXPECT_EQ(Lies(Pfad("argumente")), u.Befehlszeile[0]);
  EXPECT_EQ(Lies(u.InDatei), "x\r\n" + zeilen);

  // A vanished input file: no result lines, no start of QEB.
  std::filesystem::remove(u.InDatei);
  std::filesystem::remove(Pfad("argumente"));
  st = SchreibeStapelErgebnis(doc, u, w);
  EXPECT_FALSE(st.QebGestartet);
  EXPECT_FALSE(std::filesystem::exists(u.InDatei));
  EXPECT_FALSE(std::filesystem::exists(Pfad("argumente")));
}

// The result lines never go into the user's file in place, where a crash
// would leave it half written: a complete new file replaces it. A second
// name of the old file still shows the old content; an input file given
// through a link gets the lines in the file the link names.
TEST_F(UebergabeTest, StapelergebnisErsetztDieEingabedateiGanz) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::OhneVerb);
  Erfuellt(doc);
  Uebergabe u = Stapel();
  std::ofstream(u.InDatei) << "dabgas\t1\r\n";
  std::filesystem::create_hard_link(u.InDatei, Pfad("vorher.in"));
  SchreibeStapelErgebnis(doc, u, {});
  EXPECT_EQ(Lies(Pfad("vorher.in")), "dabgas\t1\r\n");
  const std::string neu = Lies(u.InDatei);
  EXPECT_EQ(neu.rfind("dabgas\t1\r\nR\tVERB_Temp\t", 0), 0u) << neu;

  std::filesystem::create_symlink(u.InDatei, Pfad("verweis.in"));
  u.InDatei = Pfad("verweis.in");
  SchreibeStapelErgebnis(doc, u, {});
  EXPECT_TRUE(std::filesystem::is_symlink(Pfad("verweis.in")));
  EXPECT_EQ(Lies(Pfad("auftrag.in")), neu + neu.substr(std::string("dabgas\t1\r\n").size()));
}

TEST_F(UebergabeTest, JerDateiUndStartVonQeb) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  Uebergabe u;
  u.ProjektId = "2026-0815";
  u.ProgrammOrdner = ordner.string();
  std::string text;
  SchreibeAnlagenText(doc, text);
  const std::string jer = Pfad("2026-0815.JER");

  // Without QEB the hand-over file stays for it.
  UebergabeStatus st = UebergebeAnQEB(doc, u);
  EXPECT_FALSE(st.QebGestartet);
  EXPECT_EQ(Lies(jer), zv::text::utf8ToCp1252(text));
  std::filesystem::remove(jer);

  // QEB sees the file while it runs and gets the tag as one argument.
  Ausfuehrbar(Pfad("QEB"),
              "#!/bin/sh\nd=\"$(dirname \"$0\")\"\nprintf '%s' \"$1\" > \"$d/argumente\"\n"
              "cp \"$d/2026-0815.JER\" \"$d/gesehen\"\n");
  st = UebergebeAnQEB(doc, u);
  EXPECT_TRUE(st.QebGestartet);
  EXPECT_EQ(Lies(Pfad("argumente")), "<VORUZIR FORMAT=1 PROJEKTID=\"2026-0815\"></VORUZIR>");
  EXPECT_EQ(Lies(Pfad("gesehen")), zv::text::utf8ToCp1252(text));
  EXPECT_FALSE(std::filesystem::exists(jer));
}

TEST_F(UebergabeTest, FeindlicheProjektkennungSchreibtNichts) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  Ausfuehrbar(Pfad("QEB"), "#!/bin/sh\ntouch \"$(dirname \"$0\")/gestartet\"\n");
  std::filesystem::create_directories(ordner / "prog");
  for (const char* id : {"../gestohlen", "a/b", ".versteckt", "a\"><X", "", "a b",
                         "0123456789012345678901234567890123456789012345678901234567890123456789"}) {
    Uebergabe u;
    u.ProjektId = id;
    u.ProgrammOrdner = (ordner / "prog").string();
    const UebergabeStatus st = UebergebeAnQEB(doc, u);
    EXPECT_FALSE(st.QebGestartet) << id;
    EXPECT_NE(st.Hinweis.find("Ungültige Projektkennung"), std::string::npos) << id;
  }
  EXPECT_TRUE(std::filesystem::is_empty(ordner / "prog"));
  EXPECT_FALSE(std::filesystem::exists(Pfad("gestohlen.JER")));
  EXPECT_FALSE(std::filesystem::exists(Pfad("gestartet")));
}

TEST(PlanDateiname, KundennummerBleibtImOrdner) {
  struct Fall {
    const char* nummer;
    bool mehrfach;
    const char* erwartet;
  } faelle[] = {
      {"K-4711", false, "/daten/K-4711.ZQ1"},
      {"K-4711", true, "/daten/K-4711.ZQ3"},
      {"../../etc/passwd", false, "/daten/etcpasswd.ZQ1"},
      {"..\\..\\win", false, "/daten/win.ZQ1"},
      {"", false, "/daten/Unbenann.ZQ1"},
      {"..", true, "/daten/Unbenann.ZQ3"},
      {"Kunde 12", false, "/daten/Kunde 12.ZQ1"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(PlanDateiname("/daten", f.nummer, f.mehrfach), f.erwartet) << f.nummer;
}

TEST_F(UebergabeTest, PortalUebergabeLoeschtDenGeaendertMerker) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  std::string gespeichert;
  Portal p;
  WebPortalBibliothek lib = p.lib();
  lib.WriteBerechnug = [&](const std::string& id, const std::string& block) { gespeichert = id + ":" + block; };
  Uebergabe u;
  u.ProjektId = "P9";
  u.ProgrammOrdner = ordner.string();
  u.Portal = &lib;
  doc.SetModifiedFlag(1);
  ErgebnisUebergeben(doc, u, Zeilen({{0, "Zug@", "1", "Pa"}}), {});
  EXPECT_EQ(gespeichert.rfind("P9:", 0), 0u);
  EXPECT_GT(gespeichert.size(), 100u);
  EXPECT_EQ(p.aufrufe.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(Pfad("P9.JER")));  // no QEB here
  EXPECT_FALSE(doc.IsModified());
}
