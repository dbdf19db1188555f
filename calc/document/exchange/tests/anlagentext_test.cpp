// The plant tag text of test plants, byte for byte against the fixtures,
// and the KWQ file beside a saved plant.
#include "calc/document/exchange/anlagentext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "calc/document/tests/dokument_umfeld.h"
#include "calc/physics/devices/muendung.h"
#include "platform/system/files.h"
#include "kwxlib/core/xmlelement.h"
#include "platform/text/codepage.h"

using namespace doc_test;
using zv::exchange::SchreibeAnlagenText;

namespace {

std::string Fixture(const std::string& name) {
  auto daten = zv::sys::readFile(std::string(ZV_FIXTURES) + "/" + name);
  EXPECT_TRUE(daten.has_value()) << name;
  std::string t = daten.value_or("");
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();  // the file's own line end
  return t;
}

// A project record with texts of every kind: umlauts, a double quote in
// the editor's name, characters the tag notation uses.
void SetzeProjekt(CZorvaneDoc& doc) {
  CProjekt& p = doc.Projekt;
  p.Text(CProjekt::NUMMER) = "4711";
  p.Text(CProjekt::BEARBEITER) = "Karl \"Kalle\" Meier";
  p.Text(CProjekt::DATUM) = "16.12.2026";
  p.Text(CProjekt::KDNR) = "K-12";
  p.Text(CProjekt::ENAME1) = "Müller & Söhne";
  p.Text(CProjekt::EORT) = "Süderstadt";
  p.Text(CProjekt::EPLZ) = "12345";
  p.Text(CProjekt::EEMAIL) = "a@b.de";
  p.Text(CProjekt::SNAME1) = "Haus <Nord>";
}

}  // namespace

class AnlagenTextTest : public DokumentTest {};

TEST_F(AnlagenTextTest, EinfachbelegungMitVerbindungsstueck) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  SetzeProjekt(doc);
  CSchorn& s = *doc.SchornListe[0];
  s.Formstuecke.Eintrag[0].Art = 6;  // bend without angle: 90.0
  s.Formstuecke.Eintrag[0].Anzahl.Wert = 2;
  s.Formstuecke.Eintrag[1].Art = 13;  // unknown kind, with its designation
  s.Formstuecke.Eintrag[1].Anzahl.Wert = 1;
  s.Formstuecke.Eintrag[1].Bezeichnung.Text = "Regenhaube \"nah\"";
  s.Formstuecke.Eintrag[2].Art = 3;  // count 0: nothing
  s.Formstuecke.Eintrag[2].Winkel.Wert = 45;
  CVerb& v = *doc.VerbListe[0];
  v.Formstuecke.Eintrag[0].Art = 4;
  v.Formstuecke.Eintrag[0].Anzahl.Wert = 1;
  v.Formstuecke.Eintrag[0].Winkel.Wert = 30;
  v.Formstuecke.SchalldaempferTyp.Text = "SD 150";
  CWaerme& w = *doc.WaermeListe[0];
  w.m_Typ.Text = "Typ \"A\"";
  w.m_Uebergang.Eintrag[0].Art = 1;  // the heat generator's knee stands inside the connecting piece
  w.m_Uebergang.Eintrag[0].Anzahl.Wert = 1;
  w.m_Uebergang.Eintrag[0].Winkel.Wert = 45;
  std::string text;
  SchreibeAnlagenText(doc, text);
  EXPECT_EQ(zv::text::utf8ToCp1252(text), Fixture("einfach_mit_verb.kwq"));
}

// Two occupancies of one heat generator each: the junctions close the
// chimney sections between their chains.
TEST_F(AnlagenTextTest, Mehrfachbelegung) {
  CZorvaneDoc doc;
  CAufBauE neu = doc.Aufbau;
  neu.m_AbsSchorn.Wert = 0;
  neu.m_AnzBelegungen.Wert = 2;
  neu.m_FstJeBelegung[0].Wert = 1;
  neu.m_FstJeBelegung[1].Wert = 1;
  doc.Mehrfachbelegung = 1;
  doc.UebernimmAufbauMF(neu, 1);
  ASSERT_EQ(doc.WaermeListe.size(), 2u);
  doc.WaermeListe[0]->m_Hersteller.Text = "Hersteller A";
  doc.WaermeListe[1]->m_Hersteller.Text = "Hersteller B";
  doc.Aufbau.m_Ueberdruck.Wert = 1;  // a flue-gas line of an air-flue system
  doc.Aufbau.m_Systemart.Wert = 0x20010130;
  SetzeProjekt(doc);
  std::string text;
  SchreibeAnlagenText(doc, text);
  EXPECT_EQ(zv::text::utf8ToCp1252(text), Fixture("mehrfach.kwq"));
}

TEST_F(AnlagenTextTest, BelegungenBisZurErstenOhneFeuerstaette) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::Mehrfach);
  ASSERT_GE(doc.Aufbau.m_FstJeBelegung.size(), 3u);
  doc.Aufbau.m_AnzBelegungen.Wert = 3;
  doc.Aufbau.m_FstJeBelegung[0].Wert = 2;
  doc.Aufbau.m_FstJeBelegung[1].Wert = 3;
  doc.Aufbau.m_FstJeBelegung[2].Wert = 0;
  std::string text;
  SchreibeAnlagenText(doc, text);
  EXPECT_NE(text.find("LUFT=-1><BELEGUNG POS=1 ANZAHL=2><BELEGUNG POS=2 ANZAHL=3></AUFBAU>"), std::string::npos);
  EXPECT_EQ(text.find("<HOSE"), std::string::npos);
}

// The file loaded last may have set smaller occupancy maxima; the text
// still carries every occupancy of this plant.
TEST_F(AnlagenTextTest, BelegungenUnabhaengigVonDenProzessMaxima) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::Mehrfach);
  const int vorher = g_MaxBelegungen;
  g_MaxBelegungen = 1;
  std::string text;
  SchreibeAnlagenText(doc, text);
  g_MaxBelegungen = vorher;
  EXPECT_NE(text.find("<BELEGUNG POS=1 ANZAHL=2><BELEGUNG POS=2 ANZAHL=1></AUFBAU>"), std::string::npos);
}

TEST_F(AnlagenTextTest, BauartKennungen) {
  struct Fall {
    int ueberdruck, feucht, alt, systemart;
    const char* erwartet;
  } faelle[] = {
      {1, 0, 0, 0x20010130, "TYP=\"AL\" LAS=\"Ja\" AUSSEN=0 SCHACHT=\"NEIN\" SANIERUNG=\"NEIN\" HINTERLUFT=\"NEIN\""},
      {1, 0, 0, 0x10000000, "TYP=\"AL\" LAS=\"NEIN\""},
      {0, 0, 4, 0x10000000, "TYP=\"KONV\" LAS=\"NEIN\" AUSSEN=0 SCHACHT=\"NEIN\" SANIERUNG=\"NEIN\" HINTERLUFT=\"JA\""},
      // A moisture-sensitive chimney chosen "hinterlüftet" on the structure
      // pages, in the shaft or partly in it; and one not rear-ventilated.
      {0, 0, 0, 0x10000120, "TYP=\"KONV\" LAS=\"NEIN\" AUSSEN=0 SCHACHT=\"NEIN\" SANIERUNG=\"NEIN\" HINTERLUFT=\"JA\""},
      {0, 0, 0, 0x10000220, "TYP=\"KONV\" LAS=\"NEIN\" AUSSEN=0 SCHACHT=\"NEIN\" SANIERUNG=\"NEIN\" HINTERLUFT=\"JA\""},
      {0, 0, 0, 0x10000110, "TYP=\"KONV\" LAS=\"NEIN\" AUSSEN=0 SCHACHT=\"NEIN\" SANIERUNG=\"NEIN\" HINTERLUFT=\"NEIN\""},
      {0, 1, 0, 0x10000120, "TYP=\"FU\" LAS=\"NEIN\" AUSSEN=0 SCHACHT=\"NEIN\" SANIERUNG=\"NEIN\" HINTERLUFT=\"JA\""},
      {0, 1, 0, 0x10000110, "TYP=\"FU\" LAS=\"NEIN\" AUSSEN=0 SCHACHT=\"NEIN\" SANIERUNG=\"NEIN\" HINTERLUFT=\"NEIN\""},
  };
  for (const Fall& f : faelle) {
    CZorvaneDoc doc;
    BaueAnlage(doc, Art::OhneVerb);
    doc.Aufbau.m_Ueberdruck.Wert = f.ueberdruck;
    doc.Aufbau.m_Feucht.Wert = f.feucht;
    doc.Aufbau.m_AltAnordnung.Wert = f.alt;
    doc.Aufbau.m_Systemart.Wert = f.systemart;
    std::string text;
    SchreibeAnlagenText(doc, text);
    EXPECT_NE(text.find(f.erwartet), std::string::npos) << f.erwartet << "\n" << text;
    EXPECT_NE(text.find("DHZ=1"), std::string::npos);  // no connecting piece
  }
}

// The head has one attachment: even when every chimney section belongs to
// occupancy 1 it is written once, inside the top section, quotes replaced.
// Its kind is the one the outlet design line set on the outlet record.
TEST_F(AnlagenTextTest, AufsatzNurImOberstenAbschnitt) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::OhneVerb);
  ASSERT_EQ(doc.SchornListe.size(), 2u);
  for (auto& s : doc.SchornListe) s->Belegung = 1;
  doc.SKopf.Muendung.MuendungsText.Text = "Aufsatz \"rund\"";
  struct Fall {
    const char* zeile;
    const char* typ;  // null: no attachment element
  } faelle[] = {
      {"Aufsatz;32;33;-1;1.2;0", "AUFSATZ"},
      {"Regenhaube (weit);32;13;-1;1.5;0", "REGENHAUBE"},
      {"LAS-Aufsatz;32;34;0.8;1.0;1", "LASAUFSATZ"},
      {"Sonderform;32;40", "UNBEKANNT"},
      {"Offene Mündung;32;32;-1;1.0;0", nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    doc.SKopf.Muendung.UebernehmeGestaltung(f.zeile);
    std::string text;
    SchreibeAnlagenText(doc, text);
    if (!f.typ) {
      EXPECT_EQ(text.find("BEZEICHNUNG=\"Aufsatz 'rund'\""), std::string::npos) << text;
      continue;
    }
    const std::string tag = std::string("<WIDERSTAND ANZAHL=1 TYP=\"") + f.typ +
                            "\" BEZEICHNUNG=\"Aufsatz 'rund'\" WINKEL=0 DURCHM=0>";
    const auto erster = text.find(tag);
    ASSERT_NE(erster, std::string::npos) << text;
    EXPECT_EQ(text.find(tag, erster + 1), std::string::npos);
    EXPECT_LT(erster, text.find("</ABSCHNITT>"));
  }
  // A record whose design was never chosen has no attachment.
  EXPECT_EQ(CMuendung().GetAufsatzArt(), CMuendung::OHNE_AUFSATZ);
  // A plant of several occupancy numbers never writes it.
  doc.SKopf.Muendung.UebernehmeGestaltung("Regenhaube (weit);32;13");
  doc.SchornListe[0]->Belegung = 2;
  std::string mehrere;
  SchreibeAnlagenText(doc, mehrere);
  EXPECT_EQ(mehrere.find("REGENHAUBE"), std::string::npos);
}

// The design line's proposals replace the zetas the user did not enter;
// its flag switches the wind pressure off.
TEST(MuendungGestaltung, VorschlaegeUndSchalter) {
  CMuendung m;
  m.ZetaEintritt.Status = 0;  // entered
  m.ZetaEintritt.Wert = 0.3;
  m.UebernehmeGestaltung("LAS-Aufsatz;32;34;0.8;1.4;1");
  EXPECT_EQ(m.GetAufsatzArt(), CMuendung::LAS_AUFSATZ);
  EXPECT_DOUBLE_EQ(m.VorschlagEintritt, 0.8);
  EXPECT_DOUBLE_EQ(m.ZetaEintritt.Wert, 0.3);
  EXPECT_DOUBLE_EQ(m.ZetaAustritt.Wert, 1.4);
  EXPECT_EQ(m.WinddruckAus, 1);
  // A short line clears the flag and leaves the rest.
  m.UebernehmeGestaltung("Aufsatz;32");
  EXPECT_EQ(m.WinddruckAus, 0);
  EXPECT_EQ(m.GetAufsatzArt(), CMuendung::LAS_AUFSATZ);
}

TEST_F(AnlagenTextTest, OhneSchornsteinKeinText) {
  CZorvaneDoc doc;
  std::string text;
  EXPECT_THROW(SchreibeAnlagenText(doc, text), std::invalid_argument);
}

TEST(KwqDatei, NameErsetztDieEndung) {
  using zv::exchange::KwqDateiname;
  EXPECT_EQ(KwqDateiname("/p/Anlage.ZQ1"), "/p/Anlage.KWQ");
  EXPECT_EQ(KwqDateiname("/p/Anlage.ZQ3"), "/p/Anlage.KWQ");
  EXPECT_EQ(KwqDateiname("/p/Anlage.zq"), "/p/Anlage.KWQ");     // not three characters
  EXPECT_EQ(KwqDateiname("/p/Anlage.plant"), "/p/Anlage.KWQ");
  EXPECT_EQ(KwqDateiname("/p.d/Anlage"), "/p.d/Anlage.KWQ");   // no extension
}

TEST_F(AnlagenTextTest, KwqDateiNurNachDemSpeichern) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  const std::string pfad = Pfad("Anlage.ZQ3");
  doc.SetPathName(pfad);
  doc.KwqSchreiben = 0;  // opened, not stored
  EXPECT_FALSE(zv::exchange::SchreibeKwqDatei(doc));
  EXPECT_FALSE(std::filesystem::exists(Pfad("Anlage.KWQ")));
  doc.KwqSchreiben = 1;  // set by the storing pass
  EXPECT_TRUE(zv::exchange::SchreibeKwqDatei(doc));
  EXPECT_EQ(doc.KwqSchreiben, 0);
  std::string text;
  SchreibeAnlagenText(doc, text);
  EXPECT_EQ(zv::sys::readFile(Pfad("Anlage.KWQ")).value_or(""), zv::text::utf8ToCp1252(text));
}

// With the writer registered, saving a plant leaves its KWQ file beside it;
// opening the saved plant writes nothing.
TEST_F(AnlagenTextTest, GespeicherteAnlageHinterlaesstIhreKwqDatei) {
  zv::exchange::RegistriereKwqDatei();
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  ASSERT_TRUE(doc.OnSaveDocument(Pfad("Haus.ZQ1")));
  const auto kwq = zv::sys::readFile(Pfad("Haus.KWQ"));
  CZorvaneDoc::SetzeKwqSchreiber(nullptr);
  ASSERT_TRUE(kwq);
  std::string text;
  SchreibeAnlagenText(doc, text);
  EXPECT_EQ(*kwq, zv::text::utf8ToCp1252(text));
  std::filesystem::remove(Pfad("Haus.KWQ"));
  zv::exchange::RegistriereKwqDatei();
  CZorvaneDoc geoeffnet;
  ASSERT_TRUE(geoeffnet.OnOpenDocument(Pfad("Haus.ZQ1")));
  CZorvaneDoc::SetzeKwqSchreiber(nullptr);
  EXPECT_FALSE(std::filesystem::exists(Pfad("Haus.KWQ")));
}

TEST_F(AnlagenTextTest, QuerschnittsTextNachForm) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::OhneVerb);
  CSchorn& s = *doc.SchornListe[0];
  std::string wd, wa, wb;
  s.Dh.GetWertText(wd);
  s.SeiteA.GetWertText(wa);
  s.SeiteB.GetWertText(wb);
  const std::string e = s.Dh.GetEinheitName();
  std::string t;
  zv::exchange::QuerschnittsText(t, 0, s.Dh, s.SeiteA, s.SeiteB);
  EXPECT_EQ(t, "rund : " + wd + " " + e);
  zv::exchange::QuerschnittsText(t, 3, s.Dh, s.SeiteA, s.SeiteB);
  EXPECT_EQ(t, "oval : " + wa + " x " + wb + " " + e);
  zv::exchange::QuerschnittsText(t, 4, s.Dh, s.SeiteA, s.SeiteB);
  EXPECT_EQ(t, "");
}

// Read back as the quotation side reads it: a double quote in any text of
// the plant cannot end its attribute and smuggle in attributes of its own.
TEST_F(AnlagenTextTest, AnfuehrungszeichenBleibenImWert) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  const std::string feindlich = "X\" SYSTEM=99 DURCHM=\"9";
  doc.Projekt.Text(CProjekt::BEARBEITER) = feindlich;
  doc.WaermeListe[0]->m_Hersteller.Text = feindlich;
  CZetaEintrag& e = doc.SchornListe[1]->Formstuecke.Eintrag[0];
  e.Art = 13;
  e.Anzahl.Wert = 1;
  e.Bezeichnung.Text = feindlich;
  std::string text;
  SchreibeAnlagenText(doc, text);
  const std::string erwartet = "X' SYSTEM=99 DURCHM='9";
  CXmlElement tag;
  int pos = 0;
  int gelesen = 0;
  while (tag.LeseTag(text, pos)) {
    if (tag.IstEndeTag()) continue;
    const std::string name = tag.GetName();
    std::string wert;
    if (name == "PROJEKT" && tag.LeseAttribut("BEARBEITER", wert)) {
      EXPECT_EQ(wert, erwartet);
      ++gelesen;
    }
    if (name == "WRZ" && tag.LeseAttribut("HERSTELL", wert)) {
      EXPECT_EQ(wert, erwartet);
      ++gelesen;
    }
    if (name == "WIDERSTAND" && tag.LeseAttribut("BEZEICHNUNG", wert)) {
      EXPECT_EQ(wert, erwartet);
      EXPECT_EQ(tag.LeseAttributInt("DURCHM", -1), 0);
      ++gelesen;
    }
  }
  EXPECT_EQ(gelesen, 3);
}

// The other plants of the tests as they come from the structure take-over:
// no connecting piece, a secondary-air device, a heat exchanger.
TEST_F(AnlagenTextTest, WeitereTestanlagen) {
  const std::pair<Art, const char*> faelle[] = {
      {Art::OhneVerb, "ohne_verb.kwq"}, {Art::Nebenluft, "nebenluft.kwq"}, {Art::Waermetauscher, "waermetauscher.kwq"}};
  for (const auto& [art, datei] : faelle) {
    CZorvaneDoc doc;
    BaueAnlage(doc, art);
    SetzeProjekt(doc);
    std::string text;
    SchreibeAnlagenText(doc, text);
    EXPECT_EQ(zv::text::utf8ToCp1252(text), Fixture(datei)) << datei;
  }
}
