// The central query: every number from 0 to 95 answered on one plant, in
// number order (some cases change the plant; the later rows see that).
#include <cstdio>
#include <functional>
#include <set>

#include "dokument_umfeld.h"
#include "kwxlib/core/zahlen.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/string_table.h"

namespace doc_test {
namespace {

struct Zeile {
  unsigned nummer;
  std::intptr_t a, b;
  std::function<void(std::intptr_t antwort)> pruefe;
};

const double& Wert(std::intptr_t antwort) { return *reinterpret_cast<const double*>(antwort); }
std::intptr_t Z(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

TEST_F(DokumentTest, JedeAbfrageNummer) {
  static const zv::text::StringEntry texte[] = {{990001, "Erdgas E"}};
  zv::text::registerStrings(texte);
  g_Brennstoffe.Zeilen[1].NameId = 990001;

  CZorvaneDoc doc;
  BaueAnlage(doc, Art::Nebenluft);
  ASSERT_EQ(doc.VerbListe.size(), 2u);
  ASSERT_EQ(doc.SchornListe.size(), 2u);
  CWaerme& w = *doc.WaermeListe[0];
  w.m_Brennstoff.Wert = 1;
  w.m_TwVL.Wert = 0.0;
  w.m_TwEW.Wert = 80.0;
  w.m_PwVL.Wert = 5.0;
  w.m_Durchmesser.Wert = 0.13;
  w.m_Typ.Text = "Typ A";
  CVerb& v0 = *doc.VerbListe[0];
  CVerb& v1 = *doc.VerbListe[1];
  v0.Formstuecke.KlappeAuswahl.Wert = 2;
  v0.Formstuecke.KlappeZu.Wert = 1000.0;
  for (auto& s : doc.SchornListe) {
    s->Laenge1.Wert = 2.0;
    s->Laenge2.Wert = 0.0;
    s->LUES.Wert = 0.5;
  }
  CSchorn& s0 = *doc.SchornListe[0];
  CSchorn& s1 = *doc.SchornListe[1];
  doc.Aufbau.m_Lage.Wert = 1;
  doc.LaufWert = 3;
  doc.SKopf.Muendung.AbstandH.Wert = 1.5;
  doc.SKopf.Muendung.ZetaEintritt.Wert = 0.7;  // the air inlet's coefficient, not the ridge distance
  auto voll = std::make_unique<CErgebnis>();
  voll->Fallcode = 1;
  auto teil = std::make_unique<CErgebnis>();
  teil->Fallcode = 2;
  CErgebnis* vollP = voll.get();
  CErgebnis* teilP = teil.get();
  doc.SKopf.Ergebnisse.push_back(std::move(voll));
  doc.SKopf.Ergebnisse.push_back(std::move(teil));
  doc.ErgebnisGueltig = 1;
  CModul* hg = nullptr;
  for (CModul* m : doc.NavListe)
    if (m->GetModulTyp() == MODUL_WAERME) hg = m;
  ASSERT_NE(hg, nullptr);
  ASSERT_EQ(v0.Zulauf, hg);
  double zwanzig = 20.0, minus5 = -5.0;
  // The sketch's labels are display texts: a German desktop reads them
  // with its decimal comma.
  const DezimalTrennerSolange komma(",");
  // The project data for the draught program: beside the user's profile,
  // not beside the program.
  const std::string ini = Pfad("kwx_allgemein.ini");

  const auto zahl = [](std::intptr_t erwartet) {
    return [erwartet](std::intptr_t antwort) { EXPECT_EQ(antwort, erwartet); };
  };
  const auto text = [](std::string erwartet) {
    return [erwartet](std::intptr_t antwort) {
      ASSERT_EQ(antwort, Z(&g_AbfrageText));
      EXPECT_EQ(g_AbfrageText, erwartet);
    };
  };
  const auto beginnt = [](std::string anfang) {
    return [anfang](std::intptr_t) { EXPECT_EQ(g_AbfrageText.rfind(anfang, 0), 0u) << g_AbfrageText; };
  };
  const auto wert = [](double erwartet) {
    return [erwartet](std::intptr_t antwort) { EXPECT_DOUBLE_EQ(Wert(antwort), erwartet); };
  };

  const std::vector<Zeile> tabelle = {
      {0, 0, 0, zahl(1)},
      {1, 0, 0, zahl(1)},
      {2, 0, 0, zahl(0)},
      {3, 0, 0, zahl(Z(&doc.WaermeListe))},
      {4, 1, 1, zahl(2)},
      {4, 1, 9, zahl(3)},
      {5, 1, 1, text("Qn=10,0 kW")},
      {6, 1, 1, text("Tw=80,0 °C")},
      {7, 1, 1, text("Pw=5,0 Pa")},
      {8, 0, 0, zahl(3)},
      {9, 0, 0, zahl(Z(&doc.SKopf))},
      {10, 0, 0, wert(1.5)},
      {11, 0, 0, zahl(0)},
      {12, 0, 0, zahl(1)},
      {13, 0, 0, zahl(-1)},
      {14, 0, 0, zahl(doc.SKopf.MitSchichten)},
      {15, 0, 0, zahl(0)},
      {16, 0, 0, zahl(0)},
      {17, 0, 0, zahl(Z(vollP))},
      {18, 0, 0, [&](std::intptr_t a) { EXPECT_EQ(a, 0); EXPECT_EQ(doc.ErgebnisGueltig, 0); }},
      {19, 0, 0, zahl(0)},
      {20, 1, 1, text("Dhw=0,130 m")},
      {21, 0, 0, [&](std::intptr_t) { EXPECT_TRUE(doc.IsModified()); }},
      {22, 0, 0, zahl(5000)},
      {23, 0, 0, zahl(9000)},
      {24, 1, 1, zahl(2)},
      {25, 1, 1, text("Erdgas")},
      {26, 1, 1, text("Hersteller 1")},
      {27, 1, 1, text("Typ A")},
      {28, 1, 1, text(w.GetGeraeteArtText())},
      {29, 1, 1, beginnt(v0.GetBezeichnung() + "\r\nL=")},
      {30, 1, 1, beginnt("L=")},
      {31, 1, 1, beginnt("Dh=")},
      {32, 0, 0, zahl(1)},
      {33, 0, 0, zahl(0)},
      {34, 0, 0, [](std::intptr_t) { EXPECT_NE(g_AbfrageText.find("\r\nBauart :\t"), std::string::npos); }},
      {35, 0, 0, text("Druckbedingung :\t\tnicht erfüllt\r\nTemperaturbedingung :\t\tnicht erfüllt")},
      {36, 0, 0, zahl(0)},
      {37, 0, 0, zahl(Z(&doc))},
      {38, 0, 0, zahl(0)},
      {39, 1, 0, zahl(0)},
      {40, 0, 0, zahl(0)},
      {41, 1, 0, [&](std::intptr_t) { EXPECT_EQ(doc.Kondensat, 1); }},
      {42, 0, 0, zahl(Z(&w.m_MassenstromVL))},
      {43, 0, 0, zahl(doc.Aufbau.m_Anordnung.Wert == 1)},
      {44, 0, 0, zahl(Z(&s0.VersatzWinkel))},
      {45, 0, 0, zahl(1)},
      {46, 0, 0, zahl(0)},
      {47, 0, 0, zahl(0)},
      {48, 0, 0, zahl(2)},
      {49, 3, 0, zahl(Z(static_cast<CRohr*>(&s0)))},
      {50, 0, 0, zahl(doc.Sauger.m_Wert1 == 0)},
      {51, 0, 0, zahl(Z(&doc.Aufbau))},
      {52, 0, 0, zahl(0)},
      {53, 0, 0, zahl(0)},
      {54, 0, 0, [&](std::intptr_t) {
         EXPECT_EQ(g_AbfrageText, ini);
         EXPECT_FALSE(zv::sys::fileExists(zv::sys::joinPath(zv::sys::programDir(), "kwx_allgemein.ini")));
         const auto datei = zv::profile::IniFile::load(ini);
         EXPECT_EQ(datei.getString("Projekt", "PNr"), "4711");
         EXPECT_EQ(datei.getString("Bemerkung", "Zeile1"), "Erste Zeile");
         EXPECT_EQ(datei.getString("Bemerkung", "Zeile2"), "Zweite Zeile");
         EXPECT_FALSE(datei.value("Bemerkung", "Zeile3"));
         std::remove(ini.c_str());
       }},
      {55, 1, 0, zahl(Z(static_cast<CRohr*>(&v0)))},
      {56, 1, 0, zahl(Z(static_cast<CRohr*>(&v1)))},
      {57, 2, 0, zahl(Z(static_cast<CRohr*>(&s0)))},
      {58, 2, 0, zahl(Z(static_cast<CRohr*>(&s1)))},
      {59, 0, 0, zahl(0)},
      {60, 1, 0, [&](std::intptr_t) { EXPECT_EQ(doc.Gaskonstante, 1); }},
      {61, 0, 0, zahl(Z(teilP))},
      {62, 0, 0, zahl(1)},
      {63, Z(hg), 0, zahl(1)},
      {64, Z(static_cast<CModul*>(&s1)), 0, zahl(Z(&doc.SKopf.Muendung))},
      {65, Z(static_cast<CModul*>(&s1)), 0, wert(0.7)},
      {66, 0, 0, zahl(0)},
      {67, 0, 0, zahl(0)},
      {68, 0, 0, wert(4.0)},
      {69, 0, 0, zahl(Z(&doc.AufRaum))},
      {70, Z(hg), 0, zahl(Z(static_cast<CRohr*>(&v0)))},
      {71, Z(hg), 0, [&](std::intptr_t a) { EXPECT_EQ(a, 1); EXPECT_EQ(v0.Formstuecke.KlappeAuswahl.Wert, 4); }},
      {72, 0, 0, zahl(0)},
      {73, 1, 0, wert(13.5)},
      {74, 0, 0, wert(0.4)},
      {75, 1, Z(&zwanzig), [&](std::intptr_t) { EXPECT_EQ(doc.IterTemp1, 20.0); }},
      {76, 1, Z(&w), wert(20.0)},
      {77, 0, 0, [&](std::intptr_t) { EXPECT_EQ(doc.Schichten, 0); }},
      {78, 0, 0, zahl(0)},
      {79, 0, 0, zahl(1)},
      {80, 0, 0, wert(0.0)},
      {81, 1, 0, zahl(1)},
      {82, 55, 0, [&](std::intptr_t) { EXPECT_EQ(doc.OrtId, 55); }},
      {83, 0, 0, zahl(0)},
      {84, 0, 0, zahl(0)},
      {85, 1, 0, [&](std::intptr_t a) { EXPECT_EQ(a, 0); EXPECT_EQ(doc.Mehrfachbelegung, 1); }},
      {86, Z(&minus5), 0, [&](std::intptr_t) { EXPECT_EQ(doc.Aufbau.m_Grunddaten.m_Aussentemperatur[2].Wert, -5.0); }},
      {87, 0, 0, [&](std::intptr_t) { EXPECT_EQ(doc.Zusatzmerker, 0); }},
      {88, 1, 0, wert(w.GetKennwert())},
      {89, 1, 0, [](std::intptr_t) { EXPECT_TRUE(g_RSVarianteEN13384_2); }},
      {90, 0, 0, zahl(0)},
      {91, 0, 0, zahl(0)},
      {92, 0, 0, zahl(doc.Aufbau.AlleSchalterAus())},
      {93, 0, 0, zahl(0)},
      {94, 0, 0, zahl(1)},
      {95, 0, 0, zahl(500)},
      {96, 0, 0, zahl(0)},
      {1000, 0, 0, zahl(0)},
  };
  std::set<unsigned> beantwortet;
  for (const Zeile& z : tabelle) {
    SCOPED_TRACE("Abfrage " + std::to_string(z.nummer));
    z.pruefe(doc.Abfrage(z.nummer, z.a, z.b));
    beantwortet.insert(z.nummer);
  }
  for (unsigned n = 0; n <= 95; ++n) EXPECT_TRUE(beantwortet.count(n)) << n;
  g_RSVarianteEN13384_2 = false;
}

// A heat generator to be checked again is not found by the addressed
// questions, but by the document's own finder.
TEST_F(DokumentTest, AdressierteAbfragenFindenNurVollstaendigeKomponenten) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  doc.WaermeListe[0]->m_Status = 2;
  for (unsigned n : {5u, 6u, 7u, 20u, 25u, 26u, 27u, 28u}) {
    doc.Abfrage(n, 1, 1);
    EXPECT_EQ(g_AbfrageText, "") << n;
  }
  EXPECT_EQ(doc.Abfrage(4, 1, 1), 3);
  EXPECT_EQ(doc.FindeKomponente(MODUL_WAERME, 1, 1), doc.WaermeListe[0].get());
  // A section with neither height nor LUES counts 3 m.
  for (auto& s : doc.SchornListe) s->WirksameHoehe.Wert = s->LUES.Wert = 0.0;
  EXPECT_EQ(doc.Abfrage(23, 0, 0), 6000);
}

}  // namespace
}  // namespace doc_test

namespace doc_test {
namespace {

// Query 34 describes the whole chimney: the plant's kind in words (never
// its kind code), the product of the first occupancy's section, and the
// height and the developed length summed over every section, whatever
// occupancy a section belongs to.
TEST_F(DokumentTest, BeschreibungDesGanzenSchornsteins) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::Mehrfach);
  ASSERT_EQ(doc.SchornListe.size(), 2u);
  CSchorn& s1 = *doc.SchornListe[0];
  CSchorn& s2 = *doc.SchornListe[1];
  ASSERT_EQ(s1.Belegung, 1);
  s1.Material.Text.clear();
  s1.Schichten.Schicht[0].Bezeichnung.Text = "Edelstahl doppelwandig";
  s1.Laenge.Wert = 3.0;
  s1.WirksameHoehe.Wert = 3.0;
  s1.LUES.Wert = 0.0;
  s2.Laenge.Wert = 4.5;  // offset: longer than high
  s2.WirksameHoehe.Wert = 4.0;
  s2.LUES.Wert = 0.5;
  for (CSchorn* s : {&s1, &s2})
    for (CWDouble* w : {&s->Laenge, &s->WirksameHoehe, &s->LUES}) w->Status = KWX_STATUS_EINGABE;
  const std::string t = *reinterpret_cast<const std::string*>(doc.Abfrage(34, 0, 0));
  // Height 3 + 4 + 0.5 = 7.5 m; developed length 3 + 4.5 + 0.5 = 8 m.
  EXPECT_NE(t.find("ges.Höhe :\t7.5 m"), std::string::npos) << t;
  EXPECT_NE(t.find("ges.Länge :\t8 m"), std::string::npos) << t;
  EXPECT_NE(t.find("Bauart :\tEdelstahl doppelwandig\r\n"), std::string::npos) << t;
  EXPECT_EQ(t.rfind("Abgasanlage Unterdruck , ", 0), 0u) << t;
}

}  // namespace
}  // namespace doc_test
