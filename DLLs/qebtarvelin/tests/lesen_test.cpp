// The readers of the plant text and the option text, and the option flags.
#include "DLLs/qebtarvelin/optionen.h"

#include "kwxlib/core/messages.h"
#include "platform/text/cformat.h"
#include "umgebung.h"

namespace {

using plugintest::Menge;
class Lesen : public plugintest::Umgebung {};

// A plant text with the given structure attributes and sections.
std::string Anlage(const std::string& aufbau, const std::string& abschnitte) {
  return "<ABGASANLAGE FORMAT=1 ERZEUGER=\"Tarvelin 13384\"><PROJEKT NUMMER=\"P-1\" EEMIAL=\"a@b.de\">"
         "<AUFBAU " + aufbau + "><HOSE EINBAU=0><BELEGUNG POS=1 ANZAHL=1></AUFBAU>" + abschnitte + "</ABGASANLAGE>";
}
std::string AbschnittTag(int pos, int system, double durchm, double laenge, const std::string& inhalt = "") {
  return zv::text::format("<ABSCHNITT POS=%d SYSTEM=%d SYSTEM_S=-1 GESTRECKT=%.2f WIRKSAM=%.2f LUES=0.00 "
                          "QFORM=\"RUND\" DURCHM=%.3f DURCHM2=0.000 ISOLIERUNG=\"NEIN\" WA=0.0>",
                          pos, system, laenge, laenge, durchm) +
         inhalt + "</ABSCHNITT>";
}
std::string Verb(int pos, int system, double durchm, double laenge, const std::string& inhalt = "") {
  return zv::text::format("<VERBSTUECK BELEGUNG=1 POS=%d SYSTEM=%d GESTRECKT=%.2f WIRKSAM=0 QFORM=\"RUND\" "
                          "DURCHM=%.3f DURCHM2=0.000 WA=0.0>",
                          pos, system, laenge, durchm) +
         inhalt + "</VERBSTUECK>";
}
const char* kBogen90 = "<WIDERSTAND ANZAHL=1 TYP=\"BOGEN\" BEZEICHNUNG=\"\" WINKEL=90.0 DURCHM=0>";

class Blatt : public COptionenBlatt {
 public:
  int Zeige(std::uint32_t f, COptionenWerte& w) override {
    flags = f;
    w = werte;
    return antwort;
  }
  std::uint32_t flags = 99;
  COptionenWerte werte;
  int antwort = kIdOk;
};

TEST_F(Lesen, OptionsseitenUndOptionstext) {
  Blatt blatt;
  SetOptionenBlatt(&blatt);
  std::string optionen;
  int e = kIdOk;
  const struct {
    int modus;
    std::string daten;
    std::uint32_t flags;
  } faelle[] = {
      {0, Anlage("ABSCHNITTE=2", AbschnittTag(2, 72109, 0.18, 3) + AbschnittTag(1, 72101, 0.18, 3)), 0},
      {0, Anlage("ABSCHNITTE=2", AbschnittTag(2, 72101, 0.18, 3) + AbschnittTag(1, 72109, 0.18, 3)), 14},
      {0, Anlage("ABSCHNITTE=1", AbschnittTag(0x1, 51744, 0.18, 3)), 14},
      {2, "<SCHORNTEMPLATE><SCHORN SYSTEM=1></SCHORNTEMPLATE>", 15},
      {2, "<SCHORNTEMPLATE><SCHORN SYSTEM=3></SCHORNTEMPLATE>", 14},
      {2, "<SCHORNTEMPLATE><SCHORN SYSTEM=4></SCHORNTEMPLATE>", 1},
      {2, "<SCHORNTEMPLATE><SCHORN SYSTEM=2></SCHORNTEMPLATE>", 0},
      {2, "<SCHORNTEMPLATE></SCHORNTEMPLATE>", 0},
      {1, "", 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.daten);
    GetOptionen(0, 0, f.modus, f.daten, optionen, e);
    EXPECT_EQ(blatt.flags, f.flags);
    EXPECT_EQ(g_nOptionFlags, f.flags);
  }
  GetOptionen(0, 0, 0, faelle[0].daten, optionen, e);
  EXPECT_EQ(optionen, "\n<ZWEITE_PRUEFOEFFNUNG ZWEITE_PRUEFOEFFNUNG=\"0\">");
  // Cancelled: the text is written all the same.
  blatt.antwort = kIdCancel;
  blatt.werte.Pruefoeffnung = 1;
  blatt.werte.FreiesEnde = 1500;
  blatt.werte.Dachdurchf = 5;
  GetOptionen(0, 0, 0, faelle[1].daten, optionen, e);
  EXPECT_EQ(e, kIdCancel);
  EXPECT_EQ(optionen,
            "\n<ZWEITE_PRUEFOEFFNUNG ZWEITE_PRUEFOEFFNUNG=\"1\">\n<MONTAGE MONTAGE=0>\n<WANDABSTAND ABSTAND=50>"
            "\n<KRAGARM FREIESENDE=1500.000000>\n<DAHCDURCHF ART=5>");
  SetOptionenBlatt(nullptr);
}

TEST_F(Lesen, OptionstextEndetAmErstenFremdenTag) {
  // Not a plant text: the quotation is emptied and only the converter's own
  // values go to the build-up data.
  doc->Aufbau.Schacht = true;
  k.vGetZorvaString("<ANDERES>", "\n<BRENNSTOFF ART=1>\n<WANDABSTAND ABSTAND=200>\n<MONTAGE MONTAGE=2>");
  EXPECT_DOUBLE_EQ(k.m_nWandabstand, 50);
  EXPECT_DOUBLE_EQ(k.m_nMontage, 0);
  EXPECT_FALSE(k.m_bFestbrennstoff);
  EXPECT_TRUE(doc->Abschnitte.empty() || doc->Abschnitte.size() == 1u);  // the redraw's empty section
  EXPECT_FALSE(doc->Aufbau.Schacht);
  EXPECT_TRUE(doc->Aufbau.Weiterer);

  CVP_Zorva2QEB k2;
  k2.vGetZorvaString("<ANDERES>", "\n<ZWEITE_PRUEFOEFFNUNG ZWEITE_PRUEFOEFFNUNG=\"1\">\n<WANDABSTAND>"
                                  "\n<KRAGARM FREIESENDE=2000.000000>\n<DAHCDURCHF ART=3>");
  EXPECT_TRUE(k2.m_bPruefoeffnung2);
  EXPECT_DOUBLE_EQ(k2.m_nWandabstand, 0);
  EXPECT_DOUBLE_EQ(k2.m_nFreiesEnde, 2000);
  EXPECT_DOUBLE_EQ(k2.m_nDachdurchfArt, 2);  // "16° bis 25°": the passage up to 25°
}

TEST_F(Lesen, AufbauUndKlassifizierung) {
  const struct {
    std::string aufbau;
    double schacht, al, fu;
    bool einfach;
  } faelle[] = {{"BELEGUNGEN=1 TYP=\"AL\"", 1, 1, 0, true},
                {"BELEGUNGEN=2 TYP=\"FU\" SCHACHT=\"NEIN\"", 0, 0, 1, false},
                {"TYP=\"KONV\" SCHACHT=\"JA\"", 1, 0, 0, true}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.aufbau);
    CVP_Zorva2QEB c;
    const std::string t = "<AUFBAU " + f.aufbau + "><HOSE EINBAU=2></AUFBAU><ABSCHNITT>";
    double pos = 0;
    c.nReadAufbau(t, pos);
    EXPECT_EQ(c.m_nSchacht, f.schacht);
    EXPECT_EQ(c.m_nTypAL, f.al);
    EXPECT_EQ(c.m_nTypFU, f.fu);
    EXPECT_EQ(c.m_bEinfachBelegung, f.einfach);
    EXPECT_EQ(c.m_nHoseEinbau, 2);
    EXPECT_EQ(pos, static_cast<double>(t.find("<ABSCHNITT>")));
  }
  const std::string t = "<UNBEKANNT A=1></ABSCHNITT>";
  double pos = 0;
  EXPECT_EQ(k.nWiVeWrz(t, pos), 0);
  EXPECT_EQ(pos, 15);
  EXPECT_EQ(k.nWiVeWrz(t, pos), 1);
  EXPECT_EQ(pos, 15);
  EXPECT_EQ(k.nWiVeWrz(t, pos = 27), -1);
  for (const auto& [nr, art] : {std::pair{72109, 1}, {72116, 2}, {72112, 3}, {72108, 4}, {0, -1}, {51722, 2},
                                {51744, 3}, {51745, 1}, {51800, 4}, {51801, -1}, {51900, -1}, {51730, -1}})
    EXPECT_EQ(k.nTranslateSysNr(nr), art) << nr;
}

TEST_F(Lesen, Abschnittsfolge) {
  // Two sections of the same kind and diameter: named by position, no
  // reducer. Then a top section of another diameter (system 2): a reducer,
  // unless "AUFSATZ" is 1.
  k.vGetZorvaString(Anlage("ABSCHNITTE=2", AbschnittTag(1, 72101, 0.18, 2) + AbschnittTag(2, 72101, 0.18, 2)), "");
  ASSERT_EQ(doc->Abschnitte.size(), 2u);
  EXPECT_EQ(doc->Abschnitte[0]->Bezeich.Text, "Schornsteinabschnitt 1");
  EXPECT_EQ(doc->Abschnitte[1]->Bezeich.Text, "Schornsteinabschnitt 2");
  EXPECT_EQ(Inhalt(2).count("DE-1818"), 0u);
  EXPECT_EQ(doc->Projekt.Text(CQebProjekt::NUMMER), "P-1");
  EXPECT_EQ(doc->Projekt.Text(CQebProjekt::EEMAIL), "a@b.de");
  for (const auto& [aufsatz, reduzierung] : {std::pair{0, 1.0}, std::pair{1, 0.0}}) {
    CVP_Zorva2QEB c;
    c.vGetZorvaString(Anlage(zv::text::format("ABSCHNITTE=2 AUFSATZ=%d", aufsatz),
                             AbschnittTag(1, 72101, 0.20, 2) + AbschnittTag(2, 72101, 0.15, 2)),
                      "");
    const Menge m = Inhalt(2);
    EXPECT_EQ(m.count("DE-1520") ? m.at("DE-1520") : 0.0, reduzierung) << aufsatz;
  }
  // The calculation program writes the sections from the head down: the
  // quotation lists them from the bottom all the same, and the reducer
  // belongs to the top section.
  CVP_Zorva2QEB c;
  c.vGetZorvaString(Anlage("ABSCHNITTE=2", AbschnittTag(2, 72101, 0.15, 2) + AbschnittTag(1, 72101, 0.20, 2)), "");
  ASSERT_EQ(doc->Abschnitte.size(), 2u);
  EXPECT_EQ(doc->Abschnitte[0]->Bezeich.Text, "Schornsteinabschnitt 1");
  EXPECT_EQ(doc->Abschnitte[1]->Bezeich.Text, "Schornsteinabschnitt 2");
  EXPECT_EQ(Inhalt(2).count("DE-1520"), 1u);
  EXPECT_EQ(Inhalt(1).count("DE-1520"), 0u);
}

TEST_F(Lesen, MehrfachbelegungAbzweigJeVerbindungsstueck) {
  // Multiple occupancy: each section's connecting piece enters through a
  // 90° branch, unless the section lists a branch of its own.
  const std::string abzweig45 = "<WIDERSTAND ANZAHL=1 TYP=\"ABZWEIGE\" BEZEICHNUNG=\"\" WINKEL=45 DURCHM=0>";
  std::string zweite = Verb(1, 72101, 0.18, 1);  // the second occupancy's piece
  zweite.replace(zweite.find("BELEGUNG=1"), 10, "BELEGUNG=2");
  k.vGetZorvaString(Anlage("BELEGUNGEN=2 ABSCHNITTE=2",
                           AbschnittTag(2, 72101, 0.18, 3, zweite) +
                               AbschnittTag(1, 72101, 0.18, 3, Verb(1, 72101, 0.18, 1) + abzweig45)),
                    "");
  ASSERT_EQ(doc->Abschnitte.size(), 4u);
  const char* namen[] = {"Schornsteinabschnitt 1", "Verbindungsstück 1.1", "Schornsteinabschnitt 2",
                         "Verbindungsstück 2.1"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(doc->Abschnitte[i]->Bezeich.Text, namen[i]);
  EXPECT_EQ(Inhalt(1)["DA045-18"], 1);
  EXPECT_EQ(Inhalt(1).count("DA090-18"), 0u);
  EXPECT_EQ(Inhalt(3)["DA090-18"], 1);
  EXPECT_EQ(Inhalt(2).count("DA090-18") + Inhalt(4).count("DA090-18"), 0u);  // not in the pieces
  // Single occupancy: the plant's own resistances only.
  CVP_Zorva2QEB c;
  c.vGetZorvaString(Anlage("BELEGUNGEN=1 ABSCHNITTE=1", AbschnittTag(1, 72101, 0.18, 3, Verb(1, 72101, 0.18, 1))),
                    "");
  ASSERT_EQ(doc->Abschnitte.size(), 2u);
  EXPECT_EQ(Inhalt(1).count("DA090-18"), 0u);
}

TEST_F(Lesen, VerbindungsstueckeUndErzeuger) {
  // A branch first, then a connecting piece: its diameter is looked ahead.
  CVP_Zorva2QEB c;
  const std::string abzweig = "<WIDERSTAND ANZAHL=1 TYP=\"ABZWEIGE\" BEZEICHNUNG=\"\" WINKEL=90 DURCHM=0>";
  const std::string wrz = "<WRZ DURCHM=0.130 BRENNSTOFF=\"Scheitholz (HOLZ)\" PWU=\"NEIN\" TW=0>";
  c.vGetZorvaString(Anlage("ABSCHNITTE=1", AbschnittTag(1, 72101, 0.18, 3, abzweig + Verb(1, 72101, 0.15, 1) + wrz)),
                    "");
  EXPECT_DOUBLE_EQ(c.m_nVerbDurchm, 150);
  EXPECT_TRUE(c.m_bFestbrennstoff);
  EXPECT_DOUBLE_EQ(c.m_nWrzDurchm, 130);
  ASSERT_EQ(doc->Abschnitte.size(), 2u);
  EXPECT_EQ(doc->Abschnitte[1]->Bezeich.Text, "Verbindungsstück 1.1");
  // The piece of position 1 gets the reducer from the boiler's outlet.
  EXPECT_EQ(Inhalt(2).count("DE-1315"), 1u);
  EXPECT_EQ(Inhalt(1).count("DA090-18"), 1u);

  CVP_Zorva2QEB gas;
  gas.vGetZorvaString(Anlage("ABSCHNITTE=1", AbschnittTag(1, 72101, 0.18, 3, "<WRZ BRENNSTOFF=\"Erdgas\">")), "");
  EXPECT_FALSE(gas.m_bFestbrennstoff);
}

TEST_F(Lesen, FremdesVerbindungsstueckUndAbgelehnterDurchmesser) {
  // A connecting piece of another maker (kind -1) adds one transition to
  // the chimney section and skips all it holds, nested pieces too.
  const std::string fremd = Verb(1, 99, 0.15, 1, kBogen90 + Verb(2, 72101, 0.15, 1));
  k.vGetZorvaString(Anlage("ABSCHNITTE=1", AbschnittTag(1, 72112, 0.20, 3, fremd + kBogen90)), "");
  ASSERT_EQ(doc->Abschnitte.size(), 1u);
  EXPECT_EQ(Inhalt(1).count("UB90-20"), 1u);  // the sibling after the piece reaches its section

  // A refused diameter creates nothing for the piece; the bend after it
  // still belongs to the chimney section.
  doc->OnNewDocument();
  meldungen.scriptAnswer(kwx::Answer::No);
  CVP_Zorva2QEB c;
  c.vGetZorvaString(
      Anlage("ABSCHNITTE=1", AbschnittTag(1, 72112, 0.20, 3, Verb(1, 72101, 0.185, 1, kBogen90) + kBogen90)), "");
  ASSERT_EQ(doc->Abschnitte.size(), 1u);
  EXPECT_EQ(Inhalt(1)["UB90-20"], 1);
  EXPECT_TRUE(c.m_bAbschnittAnlegen);
}

TEST_F(Lesen, HosenstueckUndRegenhaube) {
  // Breeches piece code 2: two flues from the second section on; code 1 in
  // every section and for connecting pieces above position 1.
  for (const auto& [code, unten, oben] : {std::tuple{2, 1.0, 2.0}, std::tuple{1, 2.0, 2.0}}) {
    doc->OnNewDocument();
    CVP_Zorva2QEB c;
    const std::string t = Anlage("ABSCHNITTE=2", AbschnittTag(1, 72101, 0.18, 0.95) + AbschnittTag(2, 72101, 0.18, 0.95));
    std::string text = t;
    text.replace(text.find("EINBAU=0"), 8, zv::text::format("EINBAU=%d", code));
    c.vGetZorvaString(text, "");
    EXPECT_EQ(Inhalt(1)["DF0-18"], unten) << code;
    EXPECT_EQ(Inhalt(2)["DP-4"], oben) << code;
  }
  doc->OnNewDocument();
  CVP_Zorva2QEB c;
  c.vGetZorvaString(
      Anlage("ABSCHNITTE=1",
             AbschnittTag(1, 72112, 0.20, 3,
                       "<WIDERSTAND ANZAHL=1 TYP=\"UNBEKANNT\" BEZEICHNUNG=\"Regenhaube (weit)\" WINKEL=0>"
                       "<WIDERSTAND ANZAHL=1 TYP=\"UNBEKANNT\" BEZEICHNUNG=\"Haube\" WINKEL=0>"
                       "<WIDERSTAND ANZAHL=2 TYP=\"REGENHAUBE\" BEZEICHNUNG=\"\" WINKEL=0>")),
      "");
  EXPECT_EQ(Inhalt(1)["XH2-20"], 3);
}

}  // namespace
