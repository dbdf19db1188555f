// The batch mode: planning values from the IN file, the plant built from
// them, the warnings in the OUT file and the result lines appended to IN.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calc/document/exchange/uebergabe.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/rechnen.h"
#include "calc/results/ergebnis.h"
#include "calc/shell/berechnungsdatei.h"
#include "calc/shell/onlinedienst.h"
#include "calc/shell/planungsdaten.h"
#include "calc/shell/start.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"

namespace {

namespace fs = std::filesystem;
using zv::shell::CPlanungsDaten;

std::string Lies(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}
void Schreibe(const std::string& pfad, const std::string& text) {
  std::ofstream f(pfad, std::ios::binary);
  f << text;
}

// The planning values of a gas condensing boiler of 10 kW with a 1 m
// connecting piece and an 8 m chimney (both appliances alike).
std::string Planung(const std::string& extra = {}) {
  std::string t =
      "S\tORT_HOEHE\t250\r\nS\tORT_TUMG_MAX\t-15\r\nS\tORT_TUMG_MIN\t0\r\n"
      "S\tBRST1_TYPNR\t0\r\nS\tBRST1_MassVL\t0.0045\r\nS\tBRST1_MassTL\t0.0012\r\n"
      "S\tBRST1_TWVL\t65\r\nS\tBRST1_TWTL\t40\r\nS\tBRST1_dPwVL\t50\r\nS\tBRST1_dPwTL\t10\r\n"
      "S\tBRST2_TYPNR\t0\r\nS\tBRST2_MassVL\t0.0045\r\nS\tBRST2_MassTL\t0.0012\r\n"
      "S\tBRST2_TWVL\t65\r\nS\tBRST2_TWTL\t40\r\nS\tBRST2_dPwVL\t50\r\nS\tBRST2_dPwTL\t10\r\n"
      "S\tdHges\t9.5\r\nS\tdHw\t8.0\r\nS\tVERB_Laenge\t1.0\r\nS\tVERB_Bogen\t1\r\nS\tDABGAS\t0.08\r\n";
  return t + extra;
}

// The part load like the full load: then the plant meets every condition
// (at the planning's own part load its outlet wall freezes, see
// BeispielPrueftDenSchornsteinaustrittUndVerfehltTeillast).
constexpr const char* kTeillastWieVolllast =
    "S\tBRST1_MassTL\t0.0045\r\nS\tBRST1_TWTL\t65\r\nS\tBRST2_MassTL\t0.0045\r\nS\tBRST2_TWTL\t65\r\n";

TEST(Planungsdaten, ZeilenUndSchluessel) {
  struct Fall {
    const char* name;
    const char* text;
    void (*pruefe)(const CPlanungsDaten&);
  };
  const Fall faelle[] = {
      {"a line of two fields sets nothing", "S\tdHw\r\nS\tVERB_Laenge\r\n",
       [](const CPlanungsDaten& d) {
         EXPECT_EQ(d.dHw, 0.0);
         EXPECT_EQ(d.VERB_Laenge, 0.0);
       }},
      {"DABGAS in lower case is accepted", "S\tdabgas\t0.113\n",
       [](const CPlanungsDaten& d) { EXPECT_DOUBLE_EQ(d.DABGAS, 0.113); }},
      {"other keys keep their case", "S\tDHGES\t12\nS\tdhw\t3\n",
       [](const CPlanungsDaten& d) {
         EXPECT_EQ(d.dHges, 0.0);
         EXPECT_EQ(d.dHw, 0.0);
       }},
      {"CR, LF and empty lines separate", "S\tdHges\t9.5\r\r\n\nS\tdHw\t8\rS\tVERB_Bogen\t2",
       [](const CPlanungsDaten& d) {
         EXPECT_DOUBLE_EQ(d.dHges, 9.5);
         EXPECT_DOUBLE_EQ(d.dHw, 8.0);
         EXPECT_EQ(d.VERB_Bogen, 2);
       }},
      {"the last of a key counts; further fields ignored", "S\tdHw\t3\tx\nS\tdHw\t4\ty\n",
       [](const CPlanungsDaten& d) { EXPECT_DOUBLE_EQ(d.dHw, 4.0); }},
      {"numbers with \".\", blanks around and exponents; an empty value is 0",
       "S\tORT_HOEHE\t 250 \nS\tBRST1_MassVL\t4.5e-3\nS\tdHw\t\nS\tVERB_Bogen\t2\nS\tBRE_LAND\tAT\n",
       [](const CPlanungsDaten& d) {
         EXPECT_DOUBLE_EQ(d.ORT_HOEHE, 250.0);
         EXPECT_DOUBLE_EQ(d.Brst1.MassVL, 0.0045);
         EXPECT_EQ(d.dHw, 0.0);
         EXPECT_EQ(d.VERB_Bogen, 2);
         EXPECT_EQ(d.BRE_LAND, "AT");
         EXPECT_TRUE(d.Zahlfehler.empty()) << d.ZahlfehlerText();
       }},
      {"a value that is no number as a whole is named with its key",
       "S\tBRST1_TWVL\tneun\nS\tBRST1_MassVL\t0,0045\nS\tBRST2_SG\t2.5%\nS\tVERB_Bogen\t1.5\n"
       "S\tDabgas\t0.08 m\nS\tBRE_LAND\tneun\n",
       [](const CPlanungsDaten& d) {
         EXPECT_EQ(d.ZahlfehlerText(),
                   "Der Wert „neun“ von BRST1_TWVL ist keine Zahl.\n"
                   "Der Wert „0,0045“ von BRST1_MassVL ist keine Zahl (Zahlen der Eingabedatei haben einen "
                   "Dezimalpunkt).\n"
                   "Der Wert „2.5%“ von BRST2_SG ist keine Zahl.\n"
                   "Der Wert „1.5“ von VERB_Bogen ist keine ganze Zahl.\n"
                   "Der Wert „0.08 m“ von Dabgas ist keine Zahl.");
       }},
      {"a count is read as the C library reads a number, whole and within an int",
       "S\tVERB_Bogen\t1e3\nS\tVERB_Bogen45\t-2147483648\nS\tBRST1_TYPNR\t2.0\n",
       [](const CPlanungsDaten& d) {
         EXPECT_EQ(d.VERB_Bogen, 1000);
         EXPECT_EQ(d.VERB_Bogen45, -2147483648);
         EXPECT_EQ(d.Brst1.TypNr, 2);
         EXPECT_TRUE(d.Zahlfehler.empty()) << d.ZahlfehlerText();
       }},
      {"a count beyond an int, and numbers no double holds, are refused by key and value",
       "S\tVERB_Bogen\t5000000000\nS\tVERB_Bogen45\t1e300\nS\tCONT_TRAN\t-2147483649\n"
       "S\tdHw\t1e400\nS\tDABGAS\t1e-400\n",
       [](const CPlanungsDaten& d) {
         EXPECT_EQ(d.ZahlfehlerText(),
                   "Der Wert „5000000000“ von VERB_Bogen ist keine ganze Zahl von -2147483648 bis 2147483647.\n"
                   "Der Wert „1e300“ von VERB_Bogen45 ist keine ganze Zahl von -2147483648 bis 2147483647.\n"
                   "Der Wert „-2147483649“ von CONT_TRAN ist keine ganze Zahl von -2147483648 bis 2147483647.\n"
                   "Der Wert „1e400“ von dHw ist zu groß.\n"
                   "Der Wert „1e-400“ von DABGAS liegt zu nahe an 0.");
         EXPECT_EQ(d.dHw, 0.0);  // nothing infinite reaches the plant
       }},
      {"a value in Windows-1252 is quoted readably", "S\tdHw\t8\xB0\n",
       [](const CPlanungsDaten& d) {
         ASSERT_EQ(d.Zahlfehler.size(), 1u);
         EXPECT_EQ(d.Zahlfehler[0], "Der Wert „8°“ von dHw ist keine Zahl.");
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CPlanungsDaten d;
    d.Lese(f.text);
    f.pruefe(d);
  }
}

TEST(Planungsdaten, BrennstoffZeilen) {
  struct Fall {
    int typ1, typ2;
    double sg;
    int zeile1, zeile2;
  };
  const Fall faelle[] = {
      {2, 4, 0.99, 2, 10}, {6, 4, 1.0, 4, 9},  {7, 4, 1.99, 4, 9}, {8, 4, 2.0, 4, 8},
      {1, 4, 3.99, 0, 8},  {0, 4, 4.0, 0, zv::shell::kBrennstoffUndefiniert}, {9, 3, 9.0, 0, 6},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << f.typ1 << "/" << f.typ2 << "/" << f.sg);
    CPlanungsDaten d;
    d.Brst1.TypNr = f.typ1;
    d.Brst2.TypNr = f.typ2;
    d.Brst2.SG = f.sg;
    EXPECT_EQ(d.BrennstoffZeile1(), f.zeile1);
    EXPECT_EQ(d.BrennstoffZeile2(), f.zeile2);
  }
}

class StapelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (std::filesystem::temp_directory_path() / "zv_shell_XXXXXX").string();
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    ordner = muster;
    SetzeProgrammProfil(ordner + "/Tarvelin13384.INI");
    kwx::setMessages(&meldungen);
    fs::create_directory(ordner + "/db");
    for (const auto& e : fs::directory_iterator(ZV_BINARY_ROOT "/data/db"))
      fs::copy_file(e.path(), ordner + "/db/" + e.path().filename().string());
    db = std::make_unique<CDatenbank>(ordner + "/db");
    ASSERT_TRUE(zv::run::RichteRechenumgebungEin(*db));
    umgebung.ProgrammOrdner = ordner;
    umgebung.DatenbankOrdner = ordner + "/db";
    umgebung.LadeWebPortal = zv::exchange::LadeWebPortal;
    p.Automatik = true;
    p.Vezidez = 1;
    p.EinDatei = ordner + "/planung.in";
    p.AusDatei = ordner + "/planung.out";
  }
  void TearDown() override {
    kwx::setMessages(nullptr);
    SetzeProgrammProfil("");
    std::error_code ec;
    fs::remove_all(ordner, ec);
  }
  CPlanungsDaten Daten(const std::string& extra) {
    CPlanungsDaten d;
    d.Lese(Planung(extra));
    return d;
  }

  std::string ordner;
  kwx::HeadlessMessages meldungen;
  std::unique_ptr<CDatenbank> db;
  zv::shell::Umgebung umgebung;
  zv::shell::StartParameter p;
};

TEST_F(StapelTest, AnlageAusPlanungswerten) {
  CZorvaneDoc doc;
  ASSERT_EQ(zv::shell::BaueStapelAnlage(doc, Daten("S\tVERB_Bogen45\t2\r\nS\tVERB_Daemmung\t1\r\n")), "");
  EXPECT_EQ(doc.Aufbau.GetEingabeStatus(), 1);
  EXPECT_DOUBLE_EQ(doc.Aufbau.m_Grunddaten.m_Se.Wert, 1.1);
  EXPECT_DOUBLE_EQ(doc.Aufbau.m_Grunddaten.m_GeoHoehe.Wert, 250.0);
  EXPECT_DOUBLE_EQ(doc.Aufbau.m_Grunddaten.m_Aussentemperatur[0].Wert, -15.0);
  EXPECT_EQ(static_cast<unsigned>(doc.Aufbau.m_Systemart.Wert), 0x10000000u);
  EXPECT_DOUBLE_EQ(doc.AufRaum.Foerderdruck.Wert, 3.0);
  ASSERT_EQ(doc.WaermeListe.size(), 1u);
  const CWaerme& w = *doc.WaermeListe[0];
  EXPECT_EQ(w.m_Status, 1u);
  EXPECT_DOUBLE_EQ(w.m_QnVL.Wert, 10.0);
  EXPECT_DOUBLE_EQ(w.m_PwVL.Wert, -50.0);
  EXPECT_DOUBLE_EQ(w.m_PwuVL.Wert, 50.0);
  EXPECT_EQ(w.m_PwuStattPw, 1u);
  EXPECT_EQ(w.m_Teillast.Wert, 1);
  EXPECT_DOUBLE_EQ(w.m_LuftVerhaeltnis.Wert, 0.9);
  ASSERT_EQ(doc.VerbListe.size(), 1u);
  const CVerb& v = *doc.VerbListe[0];
  EXPECT_DOUBLE_EQ(v.Laenge.Wert, 1.0);
  EXPECT_DOUBLE_EQ(v.Dh.Wert, 0.08);
  EXPECT_EQ(v.Bauweise.Wert, 6);
  ASSERT_EQ(doc.SchornListe.size(), 1u);
  const CSchorn& s = *doc.SchornListe[0];
  EXPECT_DOUBLE_EQ(s.Laenge.Wert, 8.0);
  EXPECT_DOUBLE_EQ(s.WirksameHoehe.Wert, 8.0);
  EXPECT_DOUBLE_EQ(s.Gesamthoehe.Wert, 9.5);
  EXPECT_EQ(s.WinkelUebernehmen, 1);  // takes the connecting piece's stream at its inlet
  // and meets it in a tee at 45°, from the shipped fitting catalogue.
  int tees = 0;
  for (const auto& e : s.Formstuecke.Eintrag)
    if (e.Art == 12 && e.Anzahl.Wert == 1 && e.Winkel.Wert == 45.0) ++tees;
  EXPECT_EQ(tees, 1);
  EXPECT_EQ(doc.SKopf.EingabeStatus, 1);
  EXPECT_EQ(doc.SKopf.Muendung.MuendungsText.Text, "Offene Mündung");
}

TEST_F(StapelTest, GrenzfaelleDerPlanung) {
  {
    SCOPED_TRACE("VERB_Laenge 0: no connecting piece, its keys without effect");
    CZorvaneDoc doc;
    ASSERT_EQ(zv::shell::BaueStapelAnlage(doc, Daten("S\tVERB_Laenge\t0\r\nS\tVERB_Bogen\t3\r\n")), "");
    EXPECT_LT(doc.Aufbau.AbsVerb(), 0);
    EXPECT_TRUE(doc.VerbListe.empty());
  }
  {
    SCOPED_TRACE("equal full-load mass flows select appliance 1");
    CZorvaneDoc doc;
    ASSERT_EQ(zv::shell::BaueStapelAnlage(doc, Daten("S\tBRST1_TWVL\t70\r\nS\tBRST2_TWVL\t60\r\n")), "");
    EXPECT_DOUBLE_EQ(doc.WaermeListe[0]->m_TwVL.Wert, 70.0);
  }
  {
    SCOPED_TRACE("a larger mass flow of appliance 2 selects it");
    CZorvaneDoc doc;
    ASSERT_EQ(zv::shell::BaueStapelAnlage(doc, Daten("S\tBRST2_MassVL\t0.005\r\nS\tBRST2_TWVL\t60\r\n")), "");
    EXPECT_DOUBLE_EQ(doc.WaermeListe[0]->m_TwVL.Wert, 60.0);
  }
  {
    SCOPED_TRACE("BRST1_MassTL 0: no part-load operation");
    CZorvaneDoc doc;
    ASSERT_EQ(zv::shell::BaueStapelAnlage(doc, Daten("S\tBRST1_MassTL\t0\r\n")), "");
    EXPECT_EQ(doc.WaermeListe[0]->m_Teillast.Wert, 0);
  }
}

TEST_F(StapelTest, SchwefelgehaltOhneBrennstoffGibtWarnungUndKeineRechnung) {
  const std::string eingabe = Planung("S\tBRST2_TYPNR\t4\r\nS\tBRST2_SG\t4.0\r\n");
  Schreibe(p.EinDatei, eingabe);
  const auto e = zv::shell::StapelLauf(p, umgebung);
  EXPECT_EQ(e.Status, zv::shell::kFehlerJob);
  EXPECT_EQ(Lies(p.AusDatei), "*\tWARNING\tBrennstoffart nicht definiert (Schwefelgehalt)\r\ni\tlieferbar\t0");
  EXPECT_EQ(Lies(p.EinDatei), eingabe);  // no result lines
}

// The caller learns which key held what, in OUT and in the status message
// (the program writes it to standard error); nothing is calculated.
TEST_F(StapelTest, WertOhneZahlMeldetSchluesselUndWertImOut) {
  const std::string eingabe = Planung("S\tBRST1_MassVL\t0,0045\r\nS\tBRST1_TWVL\tneun\r\n");
  Schreibe(p.EinDatei, eingabe);
  const auto e = zv::shell::StapelLauf(p, umgebung);
  EXPECT_EQ(e.Status, zv::shell::kFehlerJob);
  EXPECT_EQ(e.Meldung,
            "Der Wert „0,0045“ von BRST1_MassVL ist keine Zahl (Zahlen der Eingabedatei haben einen Dezimalpunkt).\n"
            "Der Wert „neun“ von BRST1_TWVL ist keine Zahl.");
  EXPECT_EQ(Lies(p.AusDatei),
            "*\tWARNING\tDer Wert \x84" "0,0045\x93 von BRST1_MassVL ist keine Zahl (Zahlen der Eingabedatei haben "
            "einen Dezimalpunkt).\r\n"
            "*\tWARNING\tDer Wert \x84neun\x93 von BRST1_TWVL ist keine Zahl.\r\ni\tlieferbar\t0");
  EXPECT_EQ(Lies(p.EinDatei), eingabe);  // no result lines
}

TEST_F(StapelTest, FehlendeOderLeereEingabeMeldetSichImOut) {
  {
    SCOPED_TRACE("missing IN file");
    const auto e = zv::shell::StapelLauf(p, umgebung);
    EXPECT_EQ(e.Status, zv::shell::kFehlerParameter);
    const std::string out = Lies(p.AusDatei);
    EXPECT_EQ(out.rfind("*\tWARNING\tDie Eingabedatei ", 0), 0u) << out;
    EXPECT_TRUE(out.ends_with("\r\ni\tlieferbar\t0")) << out;
  }
  {
    SCOPED_TRACE("empty IN file");
    Schreibe(p.EinDatei, "");
    const auto e = zv::shell::StapelLauf(p, umgebung);
    EXPECT_EQ(e.Status, zv::shell::kFehlerParameter);
    EXPECT_NE(Lies(p.AusDatei).find("ist leer."), std::string::npos);
  }
  {
    SCOPED_TRACE("OUT in a folder that does not exist");
    p.AusDatei = ordner + "/fehlt/aus.txt";
    EXPECT_EQ(zv::shell::StapelLauf(p, umgebung).Status, zv::shell::kFehlerParameter);
  }
}

// An IN file that exists but takes no result is a failure, not a success
// without results: the status says so and OUT carries the warning.
TEST_F(StapelTest, NichtBeschreibbareEingabeIstEinFehler) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes read-only files";
  Schreibe(p.EinDatei, Planung(kTeillastWieVolllast));
  fs::permissions(p.EinDatei, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto e = zv::shell::StapelLauf(p, umgebung);
  fs::permissions(p.EinDatei, fs::perms::owner_all);
  EXPECT_EQ(e.Status, zv::shell::kFehlerJob);
  EXPECT_NE(e.Meldung.find("konnte nicht in die Eingabedatei"), std::string::npos) << e.Meldung;
  const std::string out = Lies(p.AusDatei);
  EXPECT_EQ(out.rfind("*\tWARNING\tDas Ergebnis konnte nicht in die Eingabedatei ", 0), 0u) << out;
  EXPECT_TRUE(out.ends_with("\r\ni\tlieferbar\t0")) << out;
}

// The same hand-over where the IN name is taken by something that is no
// writable file (a folder: refused to every user).
TEST_F(StapelTest, ErgebnisInNichtBeschreibbareEingabeMeldetFehler) {
  CZorvaneDoc doc;
  ASSERT_TRUE(BaueStapelAnlage(doc, Daten(kTeillastWieVolllast)).empty());
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  zv::exchange::Uebergabe ue;
  ue.Stapel = true;
  ue.InDatei = ordner + "/ordner.in";
  ue.OutDatei = p.AusDatei;
  fs::create_directory(ue.InDatei);
  const auto st = zv::exchange::SchreibeStapelErgebnis(doc, ue, {});
  EXPECT_TRUE(st.Fehlgeschlagen);
  EXPECT_NE(Lies(p.AusDatei).find("WARNING\tDas Ergebnis konnte nicht in die Eingabedatei"), std::string::npos);
  // A vanished IN file stays a note (nothing to append to).
  ue.InDatei = ordner + "/weg.in";
  EXPECT_FALSE(zv::exchange::SchreibeStapelErgebnis(doc, ue, {}).Fehlgeschlagen);
}

// With a part load like its full load the plant meets every condition (at
// the planning's own part load its outlet wall freezes, see
// BeispielPrueftDenSchornsteinaustrittUndVerfehltTeillast).
TEST_F(StapelTest, BerechnungHaengtErgebniszeilenAn) {
  const std::string eingabe = Planung(kTeillastWieVolllast);
  Schreibe(p.EinDatei, eingabe);
  const auto e = zv::shell::StapelLauf(p, umgebung);
  ASSERT_EQ(e.Status, 0) << e.Meldung;
  EXPECT_FALSE(fs::exists(p.AusDatei));
  const std::string text = Lies(p.EinDatei);
  ASSERT_EQ(text.rfind(eingabe, 0), 0u);
  const std::string r = text.substr(eingabe.size());
  EXPECT_EQ(r.rfind("R\tVERB_Temp\t65.000\r\nR\tdDhcalc\t", 0), 0u) << r;
  EXPECT_NE(r.find("\r\nR\tsH\t8.000\r\n"), std::string::npos) << r;
}

// QEB follows the batch result only where the user's profile asks for it
// (QEB/"QEB"): a QEB installed beside the program is not reason enough,
// since it would open its window and the batch would wait until someone
// closed it.
TEST_F(StapelTest, QebFolgtDemErgebnisNurAufWunschDesProfils) {
  struct Fall {
    const char* name;
    const char* schluessel;  // QEB/"QEB" in the profile, nullptr: none
    bool installiert;
    bool gestartet;
    bool hinweis;  // the note that QEB is missing
  };
  // The cases without the key come first: the fixture's profile starts
  // without it.
  const Fall faelle[] = {
      {"installed, profile silent", nullptr, true, false, false},
      {"missing, profile silent", nullptr, false, false, false},
      {"installed, profile 0", "0", true, false, false},
      {"installed, profile 1", "1", true, true, false},
      {"missing, profile 1", "1", false, false, true},
  };
  const std::string qeb = ordner + "/QEB", marke = ordner + "/qeb_gestartet";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    fs::remove(qeb);
    fs::remove(marke);
    if (f.installiert) {
      Schreibe(qeb, "#!/bin/sh\ntouch \"$(dirname \"$0\")/qeb_gestartet\"\n");
      fs::permissions(qeb, fs::perms::owner_all);
    }
    if (f.schluessel) ProfilSchreibeString("QEB", "QEB", f.schluessel);
    Schreibe(p.EinDatei, Planung(kTeillastWieVolllast));
    const auto e = zv::shell::StapelLauf(p, umgebung);
    ASSERT_EQ(e.Status, 0) << e.Meldung;
    EXPECT_EQ(fs::exists(marke), f.gestartet);
    EXPECT_EQ(e.Hinweise.size(), f.hinweis ? 1u : 0u);
    if (f.hinweis && !e.Hinweise.empty()) {
      EXPECT_NE(e.Hinweise[0].find("nicht installiert"), std::string::npos);
    }
  }
}

// The jobs without a window end after their run: nothing of theirs is ever
// offered for recovery, so they leave no recovery file in the user's state
// folder (not even while they run, where a crash would leave it to the
// next start of the windows).
TEST_F(StapelTest, AutomatischeLaeufeSchreibenKeineWiederherstellungsdatei) {
  const char* vorher = std::getenv("XDG_STATE_HOME");
  const std::string altZustand = vorher ? vorher : "";
  const std::string zustand = ordner + "/zustand";
  setenv("XDG_STATE_HOME", zustand.c_str(), 1);
  // The suite's state folder, made before and dated back: a recovery file
  // written during the run and removed at its end still leaves the
  // folder's time changed.
  const fs::path suite = fs::path(zustand) / "zorvane";
  fs::create_directories(suite);
  const auto damals = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  auto unberuehrt = [&](const char* lauf) {
    std::vector<std::string> dateien;
    for (const auto& e : fs::recursive_directory_iterator(zustand)) dateien.push_back(e.path().string());
    EXPECT_EQ(dateien, std::vector<std::string>{suite.string()}) << lauf;
    EXPECT_EQ(fs::last_write_time(suite), damals) << lauf;
  };

  fs::last_write_time(suite, damals);
  Schreibe(p.EinDatei, Planung(kTeillastWieVolllast));
  ASSERT_EQ(zv::shell::StapelLauf(p, umgebung).Status, 0);
  unberuehrt("Stapellauf");

  zv::shell::StartParameter b;
  b.Automatik = true;
  b.Berechnung = true;
  b.Datei = ordner + "/haus.zq1";
  {
    CZorvaneDoc doc;
    ASSERT_EQ(zv::shell::BaueStapelAnlage(doc, Daten(kTeillastWieVolllast)), "");
    ASSERT_TRUE(doc.OnSaveDocument(b.Datei));
  }
  fs::last_write_time(suite, damals);
  ASSERT_EQ(zv::shell::FuehreAus(b, umgebung).Status, 0);
  unberuehrt("BERECHNUNG");

  if (vorher) setenv("XDG_STATE_HOME", altZustand.c_str(), 1);
  else unsetenv("XDG_STATE_HOME");
}

}  // namespace

namespace {

// "BERECHNUNG": the program reads the plant file, calculates it and stores
// it again with its results.
TEST_F(StapelTest, BerechnungsdateiWirdBerechnetUndGespeichert) {
  const std::string datei = ordner + "/haus.zq1";
  {
    CZorvaneDoc doc;
    ASSERT_EQ(zv::shell::BaueStapelAnlage(doc, Daten("")), "");
    std::string fehler;
    ASSERT_TRUE(doc.OnSaveDocument(datei, &fehler)) << fehler;
    ASSERT_EQ(doc.ErgebnisGueltig, 0);
  }
  setenv("XDG_CONFIG_HOME", (ordner + "/config").c_str(), 1);
  fs::create_directories(ordner + "/config/Tarvelin13384");
  Schreibe(ordner + "/config/Tarvelin13384/Tarvelin13384.INI", "[Global]\r\nDatPfad=" + ordner + "\r\n[LuL]\r\nFormular1=" ZV_SOURCE_ROOT "/data/forms/zvn1.LST\r\n");
  // "PRINT" of the plant before it is calculated: the old report stays and
  // the status says that nothing was printed.
  const std::string alt = ordner + "/alt.pdf";
  Schreibe(alt, "voriger Bericht");
  const auto ungueltig =
      zv::sys::runProgram(ZV_TARVELIN, {"\"<PRINT PROJEKT=\"haus\" DATEI=\"" + alt + "\"></PRINT>\""}, true);
  EXPECT_EQ(ungueltig.exitCode, 1);
  EXPECT_EQ(Lies(alt), "voriger Bericht");
  for (const auto& e : fs::directory_iterator(ordner))  // no temporary report left behind
    EXPECT_EQ(e.path().filename().string().rfind(".alt.pdf", 0), std::string::npos) << e.path();

  // The plant-file job needs no display: it runs as the batch does, with
  // neither a screen nor an offscreen platform to fall back on.
  struct OhneAnzeige {
    OhneAnzeige() {
      for (const char* n : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(n)) alt.emplace_back(n, v);
      for (const auto& [n, v] : alt) unsetenv(n.c_str());
    }
    ~OhneAnzeige() {
      for (const auto& [n, v] : alt) setenv(n.c_str(), v.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::string>> alt;
  };
  const auto r = [&] {
    const OhneAnzeige ohne;
    return zv::sys::runProgram(ZV_TARVELIN, {"\"<BERECHNUNG DATEI=\"" + datei + "\"></BERECHNUNG>\""}, true);
  }();
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0);
  CZorvaneDoc nachher;
  std::string fehler;
  ASSERT_TRUE(nachher.OnOpenDocument(datei, &fehler)) << fehler;
  EXPECT_EQ(nachher.ErgebnisGueltig, 1);
  EXPECT_GE(nachher.SKopf.AnzahlErgebnisse(), 1);

  // "PRINT" finds the calculated plant by its project name in the plant
  // folder of the profile and writes the report into the named file.
  const std::string bericht = ordner + "/bericht.html";
  const auto d = zv::sys::runProgram(
      ZV_TARVELIN, {"\"<PRINT PROJEKT=\"haus\" DATEI=\"" + bericht + "\" FORMAT=\"HTML\"></PRINT>\""}, true);
  EXPECT_EQ(d.exitCode, 0);
  EXPECT_NE(Lies(bericht).find("<html"), std::string::npos);
}

}  // namespace

namespace {

// "ULVARO" without a stored plant of the service: the plant of the planning
// text file, whose customer number cannot lead the file out of its folder.
TEST_F(StapelTest, OnlineDienstAusPlanungstext) {
  fs::create_directory(ordner + "/daten");
  fs::copy_file(ZV_FIXTURES "/Zorvane.txt", ordner + "/daten/Zorvane.txt");
  CZorvaneDoc doc;
  std::string fehler;
  ASSERT_TRUE(zv::shell::BaueAnlageAusPlanungstext(doc, ordner + "/daten", ordner, fehler)) << fehler;
  const CProjekt& pr = doc.Projekt;
  EXPECT_EQ(pr.Text(CProjekt::NUMMER), "../../K-1001");
  EXPECT_EQ(pr.Text(CProjekt::SSTR), "Lindenweg 4");
  EXPECT_EQ(pr.Text(CProjekt::SPLZ), "79100");
  EXPECT_EQ(pr.Text(CProjekt::SORT), "Freiburg");
  EXPECT_EQ(pr.Text(CProjekt::ENAME1), "Frau Erika Beispiel");
  EXPECT_EQ(pr.Text(CProjekt::ENAME2), "c/o Hausverwaltung");
  EXPECT_EQ(pr.Text(CProjekt::EPLZ), "");  // no blank: the whole text is the place
  EXPECT_EQ(pr.Text(CProjekt::EORT), "Freiburg");
  EXPECT_EQ(pr.GetEingabeStatus(), 1);
  EXPECT_EQ(doc.Aufbau.m_Ueberdruck.Wert, 1);
  EXPECT_EQ(static_cast<unsigned>(doc.Aufbau.m_Systemart.Wert), 0x10000120u);
  EXPECT_FALSE(fs::exists(ordner + "/daten/Zorvane.txt"));
  EXPECT_EQ(fs::path(doc.GetPathName()).parent_path(), fs::path(ordner));
  EXPECT_EQ(fs::path(doc.GetPathName()).filename(), "K-1001.ZQ1");
}

// The online-service start always ends in a plant, also where the planning
// text asks for nothing but the default structure: a negative-pressure
// plant without a ventilation kind, an empty text and none at all. The
// start stores it with its heat generator, connecting piece and chimney.
TEST_F(StapelTest, OnlineDienstEndetImmerInEinerAnlage) {
  std::string unterdruck = Lies(ZV_FIXTURES "/Zorvane.txt");
  for (const char* zeile : {"Betriebsart=\xDC" "berdruck", "Hinterl\xFC" "ftung=Gleichstrom"}) {
    const auto p = unterdruck.find(zeile);
    ASSERT_NE(p, std::string::npos) << zeile;
    unterdruck.erase(p, std::string(zeile).size());
  }
  struct Fall {
    const char* name;
    std::optional<std::string> text;
    const char* datei;
  };
  const Fall faelle[] = {
      {"negative pressure without ventilation kind", unterdruck, "K-1001.ZQ1"},
      {"empty planning text", std::string(), "Unbenann.ZQ1"},
      {"no planning text", std::nullopt, "Unbenann.ZQ1"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::string daten = ordner + "/daten", anlagen = ordner + "/anlagen";
    fs::remove_all(daten);
    fs::remove_all(anlagen);
    fs::create_directory(daten);
    fs::create_directory(anlagen);
    if (f.text) Schreibe(daten + "/Zorvane.txt", *f.text);
    ASSERT_TRUE(ProfilSchreibeString("Global", "DatPfad", anlagen));
    zv::shell::StartParameter q;
    q.Automatik = true;
    q.Ulvaro = true;
    q.DatenPfad = daten + "/";
    const zv::shell::StartErgebnis e = zv::shell::FuehreAus(q, umgebung);
    EXPECT_EQ(e.Meldung.find("keinen Wärmeerzeuger"), std::string::npos) << e.Meldung;
    CZorvaneDoc geladen;
    ASSERT_TRUE(geladen.OnOpenDocument(anlagen + "/" + f.datei)) << e.Meldung;
    EXPECT_EQ(geladen.WaermeListe.size(), 1u);
    EXPECT_EQ(geladen.VerbListe.size(), 1u);
    EXPECT_EQ(geladen.SchornListe.size(), 1u);
    EXPECT_EQ(static_cast<unsigned>(geladen.Aufbau.m_Systemart.Wert), 0x10000000u);
    EXPECT_EQ(geladen.Aufbau.m_Ueberdruck.Wert, 0);
    EXPECT_FALSE(fs::exists(daten + "/Zorvane.txt"));
  }
}

TEST(PlzOrt, TeilungAmErstenLeerzeichen) {
  std::string plz, ort;
  zv::shell::TeilePlzOrt("79100 Freiburg im Breisgau", plz, ort);
  EXPECT_EQ(plz, "79100");
  EXPECT_EQ(ort, "Freiburg im Breisgau");
  zv::shell::TeilePlzOrt("Freiburg", plz, ort);
  EXPECT_EQ(plz, "");
  EXPECT_EQ(ort, "Freiburg");
}

}  // namespace

namespace {

// The calculation exchange file of another program: written, read back in
// a new plant, refused when cut short or followed by stray bytes.
TEST_F(StapelTest, BerechnungsdateiDerAustauschform) {
  CZorvaneDoc quelle;
  ASSERT_EQ(zv::shell::BaueStapelAnlage(quelle, Daten("")), "");
  CWaerme& w = *quelle.WaermeListe[0];
  w.m_Hersteller.Text = "Orvalen Heiztechnik AG";
  w.m_Typ.Text = "Condora 20 K (Gas-Brennwertkessel)";
  w.m_Brennstoff.Wert = 0;
  w.m_QnVL.Wert = 20.0;
  quelle.Projekt.Text(CProjekt::NUMMER) = "A-17";
  quelle.SchornListe[0]->Wert7 = 1;
  const std::string datei = zv::shell::SchreibeBerechnungsdatei(quelle);

  CZorvaneDoc doc;
  std::string fehler;
  ASSERT_TRUE(zv::shell::ImportiereBerechnungsdatei(doc, datei, fehler)) << fehler;
  EXPECT_EQ(doc.Projekt.Text(CProjekt::NUMMER), "A-17");
  ASSERT_EQ(doc.WaermeListe.size(), 1u);
  EXPECT_EQ(doc.WaermeListe[0]->m_Typ.Text, "Condora 20 K (Gas-Brennwertkessel)");
  EXPECT_DOUBLE_EQ(doc.WaermeListe[0]->m_QnVL.Wert, 20.0);
  EXPECT_EQ(doc.VerbListe.size(), 1u);
  EXPECT_EQ(doc.SchornListe.size(), 1u);
  EXPECT_DOUBLE_EQ(doc.AufRaum.Foerderdruck.Wert, 3.0);

  for (const std::string& kaputt : {datei.substr(0, datei.size() / 2), datei + "x"}) {
    CZorvaneDoc leer;
    std::string f;
    EXPECT_FALSE(zv::shell::ImportiereBerechnungsdatei(leer, kaputt, f));
    EXPECT_EQ(f.rfind("Fehler beim Laden der Berechnung.", 0), 0u) << f;
    EXPECT_TRUE(leer.Projekt.Text(CProjekt::NUMMER).empty());
  }
}

}  // namespace

namespace {

// The shipped example (data/examples/einfamilienhaus.in): gas condensing
// boiler, 1 m connecting piece, 8 m chimney wholly in the open air, wet
// operation. The head checks the chimney's outlet, not the connecting
// piece's; at part load the wall at the outlet is below 0 °C, the limit
// of wet operation, so the temperature condition is not met. Hand
// calculation: fixtures/muendung_handrechnung.py "beispiel".
constexpr double kBeispielVollTob = 26.5979, kBeispielVollTiob = 15.5038;
constexpr double kBeispielTeilTob = -10.9402, kBeispielTeilTiob = -12.5367;

TEST_F(StapelTest, BeispielPrueftDenSchornsteinaustrittUndVerfehltTeillast) {
  CZorvaneDoc doc;
  CPlanungsDaten d;
  d.Lese(Lies(ZV_EXAMPLES "/einfamilienhaus.in"));
  ASSERT_EQ(zv::shell::BaueStapelAnlage(doc, d), "");
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  const int volllast = doc.SKopf.SucheErgebnis(1), teillast = doc.SKopf.SucheErgebnis(2);
  ASSERT_GE(volllast, 0);
  ASSERT_GE(teillast, 0);
  struct Erwartet {
    int fall;
    double tob, tiob;
    int erfuellt;
  } faelle[] = {{volllast, kBeispielVollTob, kBeispielVollTiob, 1}, {teillast, kBeispielTeilTob, kBeispielTeilTiob, 0}};
  for (const Erwartet& f : faelle) {
    SCOPED_TRACE(f.fall);
    const CErgebnis& e = *doc.SKopf.Ergebnisse.at(static_cast<std::size_t>(f.fall));
    const CRechnen& a = *doc.SchornListe[0]->ZustaendeA.at(static_cast<std::size_t>(f.fall));
    const CRechnen& v = *doc.VerbListe[0]->ZustaendeA.at(static_cast<std::size_t>(f.fall));
    EXPECT_DOUBLE_EQ(e.Tob, a.TempAustritt.Wert);
    EXPECT_LT(e.Tob, v.TempAustritt.Wert);
    EXPECT_NEAR(e.Tob, f.tob, 0.05);
    EXPECT_NEAR(e.Tiob, f.tiob, 0.05);
    EXPECT_DOUBLE_EQ(e.Tg, 0.0);  // wet operation
    EXPECT_EQ(e.Erfuellt[BEDINGUNG_TEMPERATUR], f.erfuellt);
  }
}

// The shipped examples carry the flue-gas values of their heat generators
// in the shipped database, part load included (the overpressure a
// condensing boiler's fan still delivers at part load).
TEST_F(StapelTest, BeispieleTragenDieWerteIhresWaermeerzeugers) {
  std::map<std::string, std::map<std::string, std::string>> zeilen;
  {
    std::istringstream csv(Lies(ZV_EXAMPLES "/../db/waermedb.csv"));
    std::vector<std::string> kopf;
    for (std::string z; std::getline(csv, z);) {
      if (!z.empty() && z.back() == '\r') z.pop_back();
      std::vector<std::string> felder;
      std::istringstream f(z);
      for (std::string w; std::getline(f, w, ';');) felder.push_back(w);
      if (kopf.empty()) {
        kopf = felder;
        continue;
      }
      std::map<std::string, std::string> zeile;
      for (std::size_t i = 0; i < std::min(kopf.size(), felder.size()); ++i) zeile[kopf[i]] = felder[i];
      zeilen[zeile["TYP"]] = zeile;
    }
  }
  const struct {
    const char* datei;
    const char* typ;
  } faelle[] = {{"einfamilienhaus.in", "Condora 11 K (Gas-Brennwertkessel)"},
                {"gaskessel.in", "Atmora 11 (Gas-Heizkessel, Strömungssicherung)"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.datei);
    ASSERT_EQ(zeilen.count(f.typ), 1u);
    auto& z = zeilen[f.typ];
    const auto zahl = [&](const char* feld) { return std::stod(z.at(feld)); };
    CPlanungsDaten d;
    d.Lese(Lies(std::string(ZV_EXAMPLES "/") + f.datei));
    for (const zv::shell::Geraetedaten* g : {&d.Brst1, &d.Brst2}) {
      EXPECT_DOUBLE_EQ(g->MassVL, zahl("M"));
      EXPECT_DOUBLE_EQ(g->TWVL, zahl("TW"));
      EXPECT_DOUBLE_EQ(g->dPwVL, zahl("PWU"));
      EXPECT_DOUBLE_EQ(g->MassTL, zahl("M_TL"));
      EXPECT_DOUBLE_EQ(g->TWTL, zahl("TW_TL"));
      EXPECT_DOUBLE_EQ(g->dPwTL, zahl("PWU_TL"));
    }
  }
}

// The batch proves each shipped example in the pressure mode its appliance
// asks for: the condensing boiler, whose fan delivers an overpressure
// (dPwVL 50 Pa), as a positive-pressure flue-gas line; the boiler with
// draught diverter, which needs 3 Pa of draught (dPwVL -3 Pa), as a
// chimney under negative pressure, with the pressure requirement
// Pz >= Pze of negative pressure.
TEST_F(StapelTest, BeispieleMitDerDruckartIhrerFeuerstaette) {
  const struct {
    const char* datei;
    int ueberdruck;
  } faelle[] = {{"einfamilienhaus.in", 1}, {"gaskessel.in", 0}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.datei);
    CZorvaneDoc doc;
    CPlanungsDaten d;
    d.Lese(Lies(std::string(ZV_EXAMPLES "/") + f.datei));
    ASSERT_EQ(zv::shell::BaueStapelAnlage(doc, d), "");
    EXPECT_EQ(doc.Aufbau.m_Ueberdruck.Wert, f.ueberdruck);
    EXPECT_EQ(doc.Aufbau.Ueberdruck(), f.ueberdruck);
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    const int volllast = doc.SKopf.SucheErgebnis(1);
    ASSERT_GE(volllast, 0);
    const CErgebnis& e = *doc.SKopf.Ergebnisse.at(static_cast<std::size_t>(volllast));
    // Under negative pressure the appliance's draught is part of what the
    // chimney must provide (Pze > 0); under positive pressure the fan's
    // overpressure makes the requirement negative.
    EXPECT_EQ(e.Pze > 0.0, f.ueberdruck == 0) << e.Pze;
    EXPECT_GE(e.Pz, e.Pze);
    EXPECT_EQ(e.Erfuellt[BEDINGUNG_DRUCK], 1);
  }
}

// A wet plant weights its zones with the ambient temperatures of wet
// operation: the chimney wholly in the open air takes the outlet
// temperature of wet operation, T_u = (100 T_uo,wet) / 100, not the dry one.
TEST_F(StapelTest, FeuchteAnlageRechnetMitDenFeuchtenUmgebungstemperaturen) {
  CZorvaneDoc doc;
  ASSERT_EQ(zv::shell::BaueStapelAnlage(doc, Daten("")), "");
  CGrunddaten& g = doc.Aufbau.m_Grunddaten;
  g.m_Tuo[0].Wert = 5.0;
  g.m_TuoF[0].Wert = -7.0;
  ASSERT_EQ(doc.Aufbau.Feucht(), 1);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  EXPECT_DOUBLE_EQ(doc.SchornListe[0]->Umgebungstemperatur.Wert, -7.0);
  // The head's outlet temperature is that of wet operation too.
  EXPECT_DOUBLE_EQ(doc.SKopf.Ergebnisse.at(0)->TUmgebung, -7.0);
  // A dry plant of the same build takes the dry one.
  CZorvaneDoc trocken;
  ASSERT_EQ(zv::shell::BaueStapelAnlage(trocken, Daten("")), "");
  trocken.Aufbau.m_Feucht.Wert = 0;
  trocken.Aufbau.m_Grunddaten.m_Tuo[0].Wert = 5.0;
  trocken.Aufbau.m_Grunddaten.m_TuoF[0].Wert = -7.0;
  zv::run::CRechenlauf lauf2(trocken);
  lauf2.OnBerechnen();
  ASSERT_EQ(trocken.ErgebnisGueltig, 1);
  EXPECT_DOUBLE_EQ(trocken.SchornListe[0]->Umgebungstemperatur.Wert, 5.0);
}

// The web mode over a scripted portal library: the project text it
// delivers becomes a plant, which is calculated and sent back (plant and
// proof rows); a heat generator the table lacks, or no project at all,
// ends the run with a failure.
struct Portal {
  std::string text;
  bool liefert = true;
  std::string block;
  std::vector<std::vector<std::string>> zeilen;
  int stopp = 0;
  zv::exchange::WebPortalBibliothek Bibliothek() {
    zv::exchange::WebPortalBibliothek lib;
    lib.StoppDAO = [this] { ++stopp; };
    lib.GetProjektDaten = [this](const std::string&, std::string& t) {
      t = text;
      return liefert;
    };
    lib.WriteBerechnug = [this](const std::string&, const std::string& b) { block = b; };
    lib.WriteErgebnis = [this](const std::string&, const std::string& nr, const std::string& titel,
                               const std::string& label, const std::string& wert, int) {
      zeilen.push_back({nr, titel, label, wert});
      return 1;
    };
    return lib;
  }
};

const char* const kProjekt =
    "<VORUZIR ANREDE=\"-\" VORNAME=\"Anna\" NAME=\"Berg\" FIRMA=\"Berg Bau\" ANSCHRIFT=\"Hauptstr. 1\" PLZ=\"12345\" "
    "ORT=\"Süderstadt\" EMAIL=\"a@b.de\" WRZNR=%d LAGE=0 ART=1 SYSVERB=51722 LV=1.0 HV=0.5 DHV=0 SYSSCHORN=51744 "
    "HOEHE=8.0 HGES=9.0 DH=0.15></VORUZIR>";

TEST_F(StapelTest, WebPortalProjektWirdBerechnetUndZurueckgegeben) {
  Portal portal;
  portal.text = zv::text::format(kProjekt, 2);  // Oleon 25 NT, 25 kW, outlet 0.130 m
  const auto lib = portal.Bibliothek();
  umgebung.WebPortal = &lib;
  p.Vezidez = 0;
  p.VoruZir = true;
  p.Projekt = "P-17";
  const auto e = zv::shell::FuehreAus(p, umgebung);
  ASSERT_EQ(e.Status, 0) << e.Meldung;
  ASSERT_FALSE(portal.block.empty());
  CZorvaneDoc doc;
  std::string fehler;
  ASSERT_TRUE(doc.LadeAusDaten(portal.block, "P-17.ZQ1", &fehler)) << fehler;
  EXPECT_EQ(doc.Projekt.Text(CProjekt::ENAME1), "Anna Berg ");  // "-" is no salutation
  EXPECT_EQ(doc.Projekt.Text(CProjekt::EORT), "Süderstadt");
  EXPECT_EQ(doc.Aufbau.m_Systemart.Wert, 0x10000000);
  // Below 30 kW: a ventilation compound with 4 Pa.
  EXPECT_EQ(doc.AufRaum.Zuluftart.Wert, 1);
  EXPECT_DOUBLE_EQ(doc.AufRaum.Foerderdruck.Wert, 4.0);
  ASSERT_FALSE(doc.VerbListe.empty());
  EXPECT_DOUBLE_EQ(doc.VerbListe[0]->Dh.Wert, 0.13);  // the outlet's width among the system's sizes
  EXPECT_DOUBLE_EQ(doc.SchornListe[0]->Dh.Wert, 0.13);  // the chimney takes the connecting piece's
  ASSERT_FALSE(portal.zeilen.empty());
  EXPECT_EQ(portal.zeilen[0][0], "00");
  EXPECT_EQ(portal.zeilen[0][1], "Volllast");
  EXPECT_EQ(portal.stopp, 1);  // the library heard of the document's end
}

TEST_F(StapelTest, WebPortalOhneErzeugerOderOhneProjekt) {
  {
    SCOPED_TRACE("heat generator not in the table");
    Portal portal;
    portal.text = zv::text::format(kProjekt, 999);
    const auto lib = portal.Bibliothek();
    umgebung.WebPortal = &lib;
    p.Vezidez = 0;
    p.VoruZir = true;
    p.Projekt = "P-18";
    const auto e = zv::shell::FuehreAus(p, umgebung);
    EXPECT_EQ(e.Status, zv::shell::kFehlerJob);
    EXPECT_EQ(e.Meldung, "WRZNR = 999 Finde DB nicht");
    ASSERT_FALSE(meldungen.requests().empty());
    EXPECT_EQ(meldungen.requests().back().text, "WRZNR = 999 Finde DB nicht");
    EXPECT_TRUE(portal.block.empty());
    ASSERT_EQ(portal.zeilen.size(), 1u);  // the message as row "00"
    EXPECT_EQ(portal.zeilen[0][0], "00");
  }
  {
    SCOPED_TRACE("\"AUTO\" alone, the portal delivers nothing");
    Portal portal;
    portal.liefert = false;
    const auto lib = portal.Bibliothek();
    umgebung.WebPortal = &lib;
    zv::shell::StartParameter autom;
    autom.Automatik = true;
    const auto e = zv::shell::FuehreAus(autom, umgebung);
    EXPECT_EQ(e.Status, zv::shell::kFehlerJob);
    EXPECT_TRUE(portal.block.empty());
    EXPECT_TRUE(portal.zeilen.empty());
  }
}

// The web mode with the portal's library "_VoruZIR.dll" of the program
// folder, as the start loads it: a stand-in that notes what it is asked and
// delivers the project of a file. Without the library the mode is not
// available; with it the project becomes the calculated plant, which goes
// back with its proof rows (texts in Windows-1252 both ways), and the
// library hears of the document's end last.
TEST_F(StapelTest, WebPortalAusDerBibliothekDesProgrammordners) {
  p.Vezidez = 0;
  p.VoruZir = true;
  p.Projekt = "P-19";
  EXPECT_EQ(zv::shell::FuehreAus(p, umgebung).Status, zv::shell::kNichtVerfuegbar);

  fs::copy_file(ZV_AUSSEN_STANDIN, ordner + "/_VoruZIR.dll");
  const std::string projekt = ordner + "/projekt.txt", protokoll = ordner + "/portal.txt";
  ASSERT_TRUE(zv::sys::writeFileAtomic(projekt, zv::text::utf8ToCp1252(zv::text::format(kProjekt, 2))));
  setenv("ZV_STANDIN_PROJEKT", projekt.c_str(), 1);
  setenv("ZV_STANDIN_PROTOKOLL", protokoll.c_str(), 1);
  const auto e = zv::shell::FuehreAus(p, umgebung);
  unsetenv("ZV_STANDIN_PROJEKT");
  unsetenv("ZV_STANDIN_PROTOKOLL");
  ASSERT_EQ(e.Status, 0) << e.Meldung;
  const auto text = zv::sys::readFile(protokoll);
  ASSERT_TRUE(text.has_value());
  std::vector<std::string> zeilen;
  std::istringstream in(zv::text::cp1252ToUtf8(*text));
  for (std::string z; std::getline(in, z);) zeilen.push_back(z);
  ASSERT_GE(zeilen.size(), 4u);
  EXPECT_EQ(zeilen.front(), "GetProjektDaten|P-19");
  EXPECT_EQ(zeilen.back(), "StoppDAO");
  const auto block = zv::sys::readFile(protokoll + ".block");
  ASSERT_TRUE(block.has_value());
  EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), "WriteBerechnug|P-19|" + std::to_string(block->size())),
            zeilen.end());
  CZorvaneDoc doc;
  std::string fehler;
  ASSERT_TRUE(doc.LadeAusDaten(*block, "P-19.ZQ1", &fehler)) << fehler;
  EXPECT_EQ(doc.Projekt.Text(CProjekt::EORT), "Süderstadt");
  EXPECT_EQ(doc.ErgebnisGueltig, 1);
  const auto erste = std::find_if(zeilen.begin(), zeilen.end(),
                                  [](const std::string& z) { return z.rfind("WriteErgebnis|P-19|00|", 0) == 0; });
  ASSERT_NE(erste, zeilen.end());
  EXPECT_EQ(erste->rfind("WriteErgebnis|P-19|00|Volllast|", 0), 0u) << *erste;
}

}  // namespace
