// The take-over of the calculation program's example plants, loaded through
// the shared library qebtarvelin as QEB loads it: every line of the new
// quotation is a catalogue article, the quantities are those of the hand
// count beside each case, the totals carry the VAT, and the quotation reads
// back from its archive with the same lines.
//
// The counts follow the construction rules for the options the headless
// sheet confirms (floor mounting, wall distance 50 mm, no cantilever end, no
// roof passage, no second inspection opening); lengths in mm, effective
// lengths ("NL") from the sample catalogue (data/katalog/erzeuge_katalog.py).
#include "quote/document/import/anlagenimport.h"

#include "platform/system/files.h"
#include "platform/text/codepage.h"
#include "quote/document/import/tests/import_umfeld.h"

namespace {

using importtest::Abschnitt;
using importtest::Import;
using importtest::Menge;

// Chimney of the double-wall system (kind 3), DN 80, stretched 9.5 m,
// build-up "AL"; a 45° branch; connecting piece of the single-wall system
// (kind 2), DN 80, 1 m.
//   Chimney: branch UA45 445, floor UF1 250, inspection UI (AL: not UI-A)
//   445, top UP 205: 9500 - 1345 = 8155 left; 8155/995 = 8.2 -> 8 (rest
//   195); 195/445 = 0.44 none; 195/205 = 0.95 -> 1 UR3. Wall brackets
//   floor(2 + (9500 - 4000)/4000) = 3 UW-130 (outer 80 + 50); wall
//   distance 50 < 55: no distance piece; no console interval below 15 m.
//   Connecting piece: its 90° bend of the fitting catalogue ("Segmentbogen
//   90°", no angle) one DB090; 1000/950 = 1.05 -> 1 DR01; outlet of the
//   boiler 80 = the piece's 80: no reducer.
const Menge kEfhSchornstein = {{"UA45-08", 1}, {"UF1-08", 1}, {"UF3-08", 1}, {"UI-08", 1},
                               {"UP-08", 1},   {"UR1-08", 8}, {"UR3-08", 1}, {"UW-130", 3}};

TEST_F(Import, EinfachbelegungMitVerbindungsstueck) {
  ASSERT_EQ(ImportiereKwqDatei(*doc, *app, plugin, Fixture("einfamilienhaus.kwq")), ImportErgebnis::Uebernommen);
  const std::vector<Abschnitt> soll = {{"Schornsteinabschnitt 1", 3, 80, kEfhSchornstein},
                                       {"Verbindungsstück 1.1", 2, 80, {{"DB090-08", 1}, {"DR01-08", 1}}}};
  const auto ist = Inhalt(*doc);
  ASSERT_EQ(ist.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(ist[i].name, soll[i].name);
    EXPECT_EQ(ist[i].sysNr, soll[i].sysNr);
    EXPECT_EQ(ist[i].durchm, soll[i].durchm);
    EXPECT_EQ(ist[i].artikel, soll[i].artikel) << ist[i].name;
  }
  EXPECT_TRUE(doc->Aufbau.Boden);
  EXPECT_FALSE(doc->Aufbau.Innen);  // AUSSEN=1
  EXPECT_TRUE(doc->Aufbau.Weiterer);  // single occupancy
  EXPECT_EQ(doc->Berechnungsmarke, 1);
  EXPECT_TRUE(doc->IsModified());
  PruefeKatalogUndSummen(*doc);
  PruefeArchiv(soll);
}

TEST_F(Import, EinfachbelegungOhneVerbindungsstueck) {
  ASSERT_EQ(ImportiereKwqDatei(*doc, *app, plugin, Fixture("einfamilienhaus_ohne_verb.kwq")),
            ImportErgebnis::Uebernommen);
  const std::vector<Abschnitt> soll = {{"Schornsteinabschnitt 1", 3, 80, kEfhSchornstein}};
  const auto ist = Inhalt(*doc);
  ASSERT_EQ(ist.size(), 1u);
  EXPECT_EQ(ist[0].artikel, soll[0].artikel);
  PruefeKatalogUndSummen(*doc);
  PruefeArchiv(soll);
}

// Three storeys, each an oil boiler on a 1 m connecting piece (kind 2,
// DN 130) into one chimney of kind 3, DN 250, build-up "KONV"; the text
// lists the sections from the top (POS 3: 6 m, POS 2 and 1: 3 m), the
// quotation from the bottom. No section lists a branch of its own: each
// connecting piece enters through a 90° branch UA90 (445).
//   POS 1 (bottom): floor UF1 250, inspection UI-A (130..300, not AL) 445,
//   branch 445, base plate UF3: 3000 - 1140 = 1860; 1860/995 = 1.87 -> 2
//   UR1 (rest -130). Brackets floor(2 - 0.25) = 1 UW-300.
//   POS 2: branch 445: 3000 - 445 = 2555; 2555/995 = 2.57 -> 3 UR1 (rest
//   -430). Brackets 1.
//   POS 3 (top): top UP 205, branch 445: 6000 - 650 = 5350; 5350/995 = 5.38
//   -> 5 UR1 (rest 375); 375/445 = 0.84 -> 1 UR2. Brackets floor(2 +
//   2000/4000) = 2.
//   Each connecting piece: 1000/950 -> 1 DR01-13; boiler outlet 130 = 130:
//   no reducer; the "UEBERG" resistance is not a rule's.
TEST_F(Import, Mehrfachbelegung) {
  ASSERT_EQ(ImportiereKwqDatei(*doc, *app, plugin, Fixture("mehrfamilienhaus.kwq")), ImportErgebnis::Uebernommen);
  const Menge verb = {{"DR01-13", 1}};
  const std::vector<Abschnitt> soll = {
      {"Schornsteinabschnitt 1", 3, 250,
       {{"UA90-25", 1}, {"UF1-25", 1}, {"UI-A-25", 1}, {"UF3-25", 1}, {"UR1-25", 2}, {"UW-300", 1}}},
      {"Verbindungsstück 1.1", 2, 130, verb},
      {"Schornsteinabschnitt 2", 3, 250, {{"UA90-25", 1}, {"UR1-25", 3}, {"UW-300", 1}}},
      {"Verbindungsstück 2.1", 2, 130, verb},
      {"Schornsteinabschnitt 3", 3, 250, {{"UA90-25", 1}, {"UP-25", 1}, {"UR1-25", 5}, {"UR2-25", 1}, {"UW-300", 2}}},
      {"Verbindungsstück 3.1", 2, 130, verb}};
  const auto ist = Inhalt(*doc);
  ASSERT_EQ(ist.size(), soll.size());
  for (std::size_t i = 0; i < ist.size(); ++i) {
    EXPECT_EQ(ist[i].name, soll[i].name);
    EXPECT_EQ(ist[i].sysNr, soll[i].sysNr);
    EXPECT_EQ(ist[i].artikel, soll[i].artikel) << ist[i].name;
  }
  EXPECT_FALSE(doc->Aufbau.Weiterer);  // three occupancies
  EXPECT_EQ(doc->Projekt.Text(CQebProjekt::NUMMER), "MFH-3");
  EXPECT_EQ(doc->Projekt.Text(CQebProjekt::ENAME1), "Wohnungseigentümergemeinschaft");
  PruefeKatalogUndSummen(*doc);
  PruefeArchiv(soll);
}

// The template of the quotation program: chimney VOLDIRAN (kind 1) DN 180,
// 6.5 m, connector of the same system and diameter, 1 m.
//   Chimney: branch VA90 330, floor VF 250, inspection VI 330, top VP 150:
//   6500 - 1060 = 5440; 5440/666 = 8.2 -> 8 (rest 112); 112/331 = 0.34
//   none; 112/166 = 0.67 -> 1 VR3. Brackets floor(1 + 4500/4000) = 2 VW;
//   silicone 6.5 × 75 / 310 = 1.57 -> 2 XL-1.
//   Connector: its whole 1000 mm: 1000/666 = 1.5 -> 2 VR1; same system and
//   diameter: no transition, no reducer.
TEST_F(Import, Schornsteinvorlage) {
  const std::string vorlage =
      "<SCHORNTEMPLATE><VERBIND  SYSTEM=1 DURCHM=180 LAENGE=1.000000><SCHORN SYSTEM=1 DURCHM=180 "
      "LAENGE=6.500000></SCHORNTEMPLATE>";
  std::string optionen;
  int ergebnis = 1;
  plugin.GetOptionen(2, vorlage, optionen, ergebnis);
  ASSERT_EQ(ergebnis, 1);
  EXPECT_EQ(optionen,
            "\n<ZWEITE_PRUEFOEFFNUNG ZWEITE_PRUEFOEFFNUNG=\"0\">\n<BRENNSTOFF ART=0>\n<MONTAGE MONTAGE=0>"
            "\n<WANDABSTAND ABSTAND=50>\n<KRAGARM FREIESENDE=0.000000>\n<DAHCDURCHF ART=0>");
  plugin.vGetTemplateString(vorlage, optionen);
  const std::vector<Abschnitt> soll = {
      {"Schornsteinabschnitt1", 1, 180,
       {{"VA90-18", 1}, {"VF-18", 1}, {"VI-18", 1}, {"VP-18", 1}, {"VR1-18", 8}, {"VR3-18", 1}, {"VW-18", 2},
        {"XL-1", 2}}},
      {"Verbindungsstück", 1, 180, {{"VR1-18", 2}}}};
  const auto ist = Inhalt(*doc);
  ASSERT_EQ(ist.size(), soll.size());
  for (std::size_t i = 0; i < ist.size(); ++i) {
    EXPECT_EQ(ist[i].name, soll[i].name);
    EXPECT_EQ(ist[i].artikel, soll[i].artikel) << ist[i].name;
  }
  PruefeKatalogUndSummen(*doc);
  PruefeArchiv(soll);
}

// Damaged or hostile texts: a clear message, and the quotation keeps what
// it had (here: nothing).
TEST_F(Import, BeschaedigteTexteLegenNichtsAn) {
  const auto roh = zv::sys::readFile(Fixture("einfamilienhaus.kwq"));
  ASSERT_TRUE(roh);
  const std::string gut = zv::text::cp1252ToUtf8(*roh);
  auto ersetze = [&](const std::string& alt, const std::string& neu) {
    std::string t = gut;
    const auto p = t.find(alt);
    EXPECT_NE(p, std::string::npos) << alt;
    return t.replace(p, alt.size(), neu);
  };
  const struct {
    const char* fall;
    std::string text;
    const char* meldung;  // part of the message
  } faelle[] = {
      {"riesige Anzahl", ersetze("ANZAHL=1 TYP=\"ABZWEIGE\"", "ANZAHL=2000000000 TYP=\"ABZWEIGE\""), "ANZAHL"},
      {"Anzahl keine Zahl", ersetze("ANZAHL=1 TYP=\"ABZWEIGE\"", "ANZAHL=1e999 TYP=\"ABZWEIGE\""), "ANZAHL"},
      {"riesige Länge", ersetze("GESTRECKT=9.50", "GESTRECKT=9e9"), "GESTRECKT"},
      {"Position außerhalb", ersetze("<ABSCHNITT POS=1", "<ABSCHNITT POS=7"), "POS"},
      {"Abschnittszahl riesig", ersetze("ABSCHNITTE=1", "ABSCHNITTE=100000"), "ABSCHNITTE"},
      {"Abschnitt fehlt", ersetze("ABSCHNITTE=1", "ABSCHNITTE=2"), "Abschnitte"},
      {"Aufbau fehlt", ersetze("</AUFBAU>", "").replace(gut.find("<AUFBAU"), 6, "<XAUFB"), "Aufbau"},
      {"Ende fehlt", ersetze("</ABGASANLAGE>", ""), "Ende"},
      {"Abschnitt offen", ersetze("</ABSCHNITT>", ""), "geschlossen"},
      {"Anführungszeichen im Wert", ersetze("HERSTELL=\"\"", "HERSTELL=\"a\"b\""), "lesbar"},
      {"offenes Anführungszeichen", ersetze("Gebläse\"", "Gebläse"), "lesbar"},
      {"Text zwischen Elementen", ersetze("</VERBSTUECK>", "</VERBSTUECK>Müll"), "Text"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    meldungen.clear();
    plugin.vGetZorvaString(f.text, "");
    EXPECT_TRUE(doc->Abschnitte.empty());
    ASSERT_EQ(Meldungen().size(), 1u);
    EXPECT_NE(Meldungen()[0].find("fehlerhaft"), std::string::npos) << Meldungen()[0];
    EXPECT_NE(Meldungen()[0].find(f.meldung), std::string::npos) << Meldungen()[0];
  }
}

// A text that arrived from the calculation program: without a generator
// key (no plant open there) message 57672 and nothing else; with one, the
// plant becomes the quotation and the document is marked as calculated.
TEST_F(Import, TextVomBerechnungsprogramm) {
  const auto roh = zv::sys::readFile(Fixture("einfamilienhaus.kwq"));
  ASSERT_TRUE(roh);
  std::string text = zv::text::cp1252ToUtf8(*roh);
  std::string leer = text;
  leer.replace(leer.find("Tarvelin 13384"), 14, "");
  EXPECT_EQ(KonvertiereAnlagenText(*doc, plugin, leer), ImportErgebnis::KeinProjekt);
  EXPECT_EQ(Meldungen(), std::vector<std::string>{kTextUebertragungsfehler});
  EXPECT_TRUE(doc->Abschnitte.empty());
  EXPECT_EQ(doc->Berechnungsmarke, 0);
  EXPECT_EQ(KonvertiereAnlagenText(*doc, plugin, text), ImportErgebnis::Uebernommen);
  EXPECT_EQ(Inhalt(*doc).at(0).artikel, kEfhSchornstein);
  EXPECT_EQ(doc->Berechnungsmarke, 1);
  EXPECT_TRUE(doc->IsModified());
}

// The file side of the import command.
TEST_F(Import, DateiPruefungen) {
  auto schreibe = [&](const std::string& name, const std::string& inhalt) {
    const std::string p = ordner.datei(name);
    EXPECT_TRUE(zv::sys::writeFileAtomic(p, inhalt, nullptr));
    return p;
  };
  const auto roh = zv::sys::readFile(Fixture("einfamilienhaus.kwq"));
  ASSERT_TRUE(roh);
  // Extension in upper case, and none at all, are accepted.
  EXPECT_EQ(ImportiereKwqDatei(*doc, *app, plugin, schreibe("A.KWQ", *roh)), ImportErgebnis::Uebernommen);
  doc->SetModifiedFlag(false);
  EXPECT_EQ(ImportiereKwqDatei(*doc, *app, plugin, schreibe("ohne", *roh)), ImportErgebnis::Uebernommen);
  doc->SetModifiedFlag(false);
  meldungen.clear();
  EXPECT_EQ(ImportiereKwqDatei(*doc, *app, plugin, schreibe("a.txt", *roh)), ImportErgebnis::FalscherDateityp);
  EXPECT_EQ(ImportiereKwqDatei(*doc, *app, plugin, schreibe("b.kwq", "<?xml version=\"1.0\"?>" + *roh)),
            ImportErgebnis::FalscherDateityp);
  EXPECT_EQ(ImportiereKwqDatei(*doc, *app, plugin, schreibe("c.kwq", "\xEF\xBB\xBF" + *roh)),
            ImportErgebnis::FalscherDateityp);
  EXPECT_EQ(Meldungen(), std::vector<std::string>(3, kTextFalscherDateityp));
  EXPECT_EQ(ImportiereKwqDatei(*doc, *app, plugin, ordner.datei("fehlt.kwq")), ImportErgebnis::NichtLesbar);
  std::string fremd = *roh;
  fremd.replace(fremd.find("Tarvelin 13384"), 14, "Fremdprogramm");
  meldungen.clear();
  EXPECT_EQ(ImportiereKwqDatei(*doc, *app, plugin, schreibe("d.kwq", fremd)), ImportErgebnis::FremdeDaten);
  EXPECT_TRUE(Meldungen().empty());
  EXPECT_TRUE(doc->Abschnitte.empty());
  // A changed quotation is asked about first; Cancel keeps it.
  app->AbschnittAnleg(-1);
  doc->SetModifiedFlag(true);
  meldungen.scriptAnswer(kwx::Answer::Cancel);
  EXPECT_EQ(ImportiereKwqDatei(*doc, *app, plugin, schreibe("e.kwq", *roh)), ImportErgebnis::Abgebrochen);
  EXPECT_EQ(doc->Abschnitte.size(), 1u);
  EXPECT_TRUE(doc->IsModified());
}

}  // namespace
