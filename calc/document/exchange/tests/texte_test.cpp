// The plant description, the placeholder substitution, the internal-values
// listing and the listing rows of a pipe section.
#include "calc/document/exchange/texte.h"

#include <gtest/gtest.h>

#include "calc/document/tests/dokument_umfeld.h"

using namespace doc_test;
using namespace zv::exchange;

namespace {

// "number|kind|label|value1|value2|value3|unit" of each row.
std::vector<std::string> Zeilen(const CAusgabeListe& liste, std::size_t ab = 0) {
  std::vector<std::string> r;
  for (std::size_t i = ab; i < liste.size(); ++i) {
    const CAusgabeZeile& z = *liste[i];
    r.push_back(z.Nummer + "|" + std::to_string(z.Art) + "|" + z.Bezeichnung + "|" + z.Wert[0] + "|" + z.Wert[1] +
                "|" + z.Wert[2] + "|" + z.Einheit);
  }
  return r;
}

}  // namespace

class ListenTexteTest : public DokumentTest {};

TEST_F(ListenTexteTest, Anlagenbeschreibung) {
  struct Fall {
    int druck, feucht, raumluft, lage, flags;
    const char* erwartet;
  } faelle[] = {
      {1, 0, 0, 0, 0, ""},
      {1, 1, 1, 1, 1, "Abgasanlage Überdruck"},
      {-1, 0, 0, 0, 1, "Abgasanlage Überdruck"},  // the test is "not 0"
      {0, 1, 1, 2, 3, "Abgasanlage Unterdruck , freistehend, feuchte Betriebsweise, raumluftunabhängig"},
      {0, 0, 0, 1, 2, "am Gebäude, trockene Betriebsweise, raumluftabhängig"},
      {0, 0, 0, 7, 2, ", trockene Betriebsweise, raumluftabhängig"},
      {1, 1, 0, 0, 3, "Abgasanlage Überdruck , im Gebäude, feuchte Betriebsweise, raumluftabhängig"},
  };
  for (const Fall& f : faelle) {
    CZorvaneDoc doc;
    doc.Aufbau.m_Ueberdruck.Wert = f.druck;
    doc.Aufbau.m_Feucht.Wert = f.feucht;
    doc.Aufbau.m_Zuluft.Wert = f.raumluft;
    doc.Aufbau.m_Lage.Wert = f.lage;
    EXPECT_EQ(AnlagenArtText(doc, f.flags), f.erwartet);
  }
}

TEST(Platzhalter, NurDerErsteWirdErsetzt) {
  EXPECT_EQ(ErsetzePlatzhalter("NAME", "Meier", "Herr @NAME@ und @NAME@"), "Herr Meier und @NAME@");
  EXPECT_EQ(ErsetzePlatzhalter("NAME", "Meier", "ohne Platzhalter"), "ohne Platzhalter");
  EXPECT_EQ(ErsetzePlatzhalter("name", "x", "@NAME@"), "@NAME@");  // case-sensitive
  EXPECT_EQ(ErsetzePlatzhalter("", "-", "a@@b@@"), "a-b@@");
  EXPECT_EQ(ErsetzePlatzhalter("W", "100 %s", "@W@ %"), "100 %s %");  // the value is no format
}

TEST_F(ListenTexteTest, InterneWerteMitSiebenSpalten) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::Mehrfach);  // three heat generators
  ASSERT_EQ(doc.WaermeListe.size(), 3u);
  for (auto& w : doc.WaermeListe) w->m_Teillast.Wert = 0;
  doc.WaermeListe[1]->m_Teillast.Wert = 1;     // only this one at minimum output
  doc.WaermeListe[1]->m_PwuStattPw = 1;        // the first with the pressure flag
  doc.WaermeListe[2]->m_PwuStattPw = 1;
  doc.Aufbau.m_Ueberdruck.Wert = -1;           // not above 0: "max. Unterdruck"
  for (int i = 0; i < 7; ++i) doc.SKopf.Zustandsindex[i] = i == 1 ? -1 : i;
  doc.Sauger.m_Wert1 = 1;
  CAusgabeListe liste;
  int kapitel = 4;
  InterneWerteZeilen(doc, liste, kapitel);
  EXPECT_EQ(kapitel, 5);
  auto w = [&](int i) { return doc.WaermeListe[static_cast<std::size_t>(i)].get(); };
  auto fst = [&](int i) {
    return "Feuerstätte " + std::to_string(w(i)->Belegung) + "." + std::to_string(w(i)->Position) +
           " bei max. Leistung";
  };
  const std::string minText = "Feuerstätte " + std::to_string(w(1)->Belegung) + "." +
                              std::to_string(w(1)->Position) + " bei min. Leistung";
  const std::vector<std::string> kopf = {
      "05.0.0|0|Interne Werte der Berechnung||||",
      "05.0.0|1|Spalte 1|Alle Feuerstätten bei max. Leistung|||",
      "05.0.0|1|Spalte 2|" + fst(0) + "|||",
      "05.0.0|1|Spalte 3|" + fst(1) + "|||",
      "05.0.0|1|Spalte 4|" + fst(2) + "|||",
      "05.0.0|1|Spalte 5|" + minText + "|||",
      "05.0.0|1|Spalte 6|Druckbedingung : max. Unterdruck, Volllast|||",
      "05.0.0|1|Spalte 7|Druckbedingung : max. Unterdruck, Teillast|||",
      "05.0.0|1|Spalte 8|Betrieb für Temperaturbedingung|||",
      "05.0.0|0||Spalte 1|Spalte 2|Spalte 3|",
  };
  const auto alle = Zeilen(liste);
  ASSERT_GE(alle.size(), kopf.size());
  EXPECT_EQ(std::vector<std::string>(alle.begin(), alle.begin() + kopf.size()), kopf);
  EXPECT_EQ(liste[9]->Wert[4], "Spalte 5");
  // The second block: columns 6 to 8.
  int bloecke = 0;
  for (const auto& z : liste)
    if (z->Art == 0 && z->Bezeichnung.empty() && z->Wert[0].rfind("Spalte ", 0) == 0) {
      ++bloecke;
      if (bloecke == 2) {
        EXPECT_EQ(z->Wert[0], "Spalte 6");
        EXPECT_EQ(z->Wert[2], "Spalte 8");
        EXPECT_EQ(z->Wert[3], "");
      }
    }
  EXPECT_EQ(bloecke, 2);

  // With the fan's first switch off: one block of one column.
  doc.Sauger.m_Wert1 = 0;
  CAusgabeListe eine;
  InterneWerteZeilen(doc, eine, kapitel);
  int koepfe = 0;
  for (const auto& z : eine)
    if (z->Art == 0 && z->Bezeichnung.empty() && z->Wert[0] == "Spalte 1") {
      ++koepfe;
      EXPECT_EQ(z->Wert[1], "");
    }
  EXPECT_EQ(koepfe, 1);
}

TEST_F(ListenTexteTest, QuerschnittUndBereiche) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::OhneVerb);
  CSchorn& s = *doc.SchornListe[0];
  s.Belegung = 1;
  s.Position = 2;
  s.Dh.Wert = 0.2;
  s.SeiteA.Wert = 0.25;
  s.SeiteB.Wert = 0.16;
  int kapitel = 7;
  CAusgabeListe liste;
  s.QuerschnittZeilen(kapitel, 0, liste, 2, s.Dh, s.SeiteA, s.SeiteB);
  const std::string e = s.Dh.GetEinheitName();
  auto text = [](CWDouble v) {
    std::string t;
    v.GetDruckText(t);
    return t;
  };
  EXPECT_EQ(Zeilen(liste), (std::vector<std::string>{
                               "07.1.2|1|Querschnittsform|rechteckig|||",
                               "07.1.2|0|- lichte Weite 1|" + text(s.SeiteA) + "|||" + s.SeiteA.GetEinheitName(),
                               "07.1.2|0|- lichte Weite 2|" + text(s.SeiteB) + "|||" + s.SeiteB.GetEinheitName(),
                               "07.1.2|0|- hydraulischer Durchmesser|" + text(s.Dh) + "|||" + e,
                           }));
  EXPECT_NE(text(s.Dh), "");
  liste.clear();
  s.QuerschnittZeilen(kapitel, 0, liste, 0, s.Dh, s.SeiteA, s.SeiteB);
  EXPECT_EQ(liste.size(), 2u);
  EXPECT_EQ(liste[1]->Bezeichnung, "- Durchmesser");
  liste.clear();
  s.QuerschnittZeilen(kapitel, 0, liste, 9, s.Dh, s.SeiteA, s.SeiteB);
  EXPECT_EQ(Zeilen(liste), std::vector<std::string>{"07.1.2|1|Querschnittsform||||"});

  // Shares of the outer surface; the installation room only where the
  // document says the occupancy has one (central query 81).
  doc.SetzeAktuell();
  doc.Aufbau.m_Zuluft.Wert = 1;
  s.Wert6 = 0;
  liste.clear();
  s.BereichsZeilen(kapitel, 0, liste);
  ASSERT_EQ(liste.size(), 3u);
  EXPECT_EQ(liste[2]->Bezeichnung, "Anteil Mantelfläche im Warmbereich");
  doc.Aufbau.m_Zuluft.Wert = 0;
  doc.AufRaum.Zuluftart.Wert = 0;
  ASSERT_NE(doc.Abfrage(81, 1, 0), 0);
  s.Wert6 = 1;
  liste.clear();
  s.BereichsZeilen(kapitel, 0, liste);
  ASSERT_EQ(liste.size(), 4u);
  EXPECT_EQ(liste[0]->Bezeichnung, "gestreckte Länge im Freien");
  EXPECT_EQ(liste[3]->Bezeichnung, "gestreckte Länge im Aufstellraum");
  EXPECT_EQ(kapitel, 7);
}

TEST_F(ListenTexteTest, Einzelwiderstaende) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::OhneVerb);
  CSchorn& s = *doc.SchornListe[0];
  s.Belegung = 1;
  s.Position = 0;
  CZeta& z = s.Formstuecke;
  for (auto& e : z.Eintrag) e.Anzahl.Wert = 0;
  z.Eintrag[0].Zeta.Wert = 0.8;  // count 0: skipped although it has a zeta
  z.Eintrag[1].Anzahl.Wert = 2;
  z.Eintrag[1].Bezeichnung.Text = "Bogen 45°";
  z.Eintrag[1].Winkel.Wert = 45;
  z.Eintrag[1].WinkelAbhaengig = 1;
  z.Eintrag[1].Zeta.Wert = 0.5;
  z.Eintrag[2].Anzahl.Wert = 1;
  z.Eintrag[2].Bezeichnung.Text = "Reinigung";
  z.Eintrag[2].Zeta.Wert = 0;
  z.SchalldaempferDruck.Wert = 0;
  z.SchalldaempferZeta.Wert = 0;
  z.SchalldaempferHersteller.Text = "Firma";  // listed only with a pressure figure or zeta
  z.KlappeAuswahl.Wert = 0;
  int kapitel = 3;
  CAusgabeListe liste;
  s.EinzelwiderstandZeilen(kapitel, 0, liste, z);
  auto t = [](CWerte& v, bool leer = false) {
    std::string x;
    if (auto* d = dynamic_cast<CWDouble*>(&v)) d->GetDruckText(x, leer);
    if (auto* k = dynamic_cast<CWShort*>(&v)) k->GetDruckText(x, leer);
    return x;
  };
  EXPECT_EQ(Zeilen(liste), (std::vector<std::string>{
                               "03.1.0|0|EINZELWIDERSTANDSZAHLEN|Anzahl |Winkel |Zeta|",
                               "03.1.0|0|Bogen 45°|" + t(z.Eintrag[1].Anzahl) + "|" + t(z.Eintrag[1].Winkel) + "|" + t(z.Eintrag[1].Zeta) + "|",
                               "03.1.0|0|Reinigung|" + t(z.Eintrag[2].Anzahl) + "|||",
                           }));

  z.SchalldaempferZeta.Wert = 1.2;
  z.SchalldaempferHersteller.Text = "freie Eingabe";
  z.SchalldaempferTyp.Text = "SD 1";
  z.Schalldaempfermodus = 0;
  z.KlappeAuswahl.Wert = 2;
  z.KlappeAuf.Wert = 0.3;
  z.KlappeZu.Wert = 0;
  for (auto& e : z.Eintrag) e.Anzahl.Wert = 0;
  liste.clear();
  s.EinzelwiderstandZeilen(kapitel, 0, liste, z);
  EXPECT_EQ(Zeilen(liste), (std::vector<std::string>{
                               "03.1.0|1|Schalldämpfer|SD 1|||",
                               "03.1.0|0| - Zeta-Wert|" + t(z.SchalldaempferZeta) + "|||",
                               "03.1.0|1|Abgasklappe|vorhanden, nach DIN3388-2/mechanisch|||",
                               "03.1.0|0| - Zeta-Wert offen, zu|" + t(z.KlappeAuf) + "|" + t(z.KlappeZu) + "||",
                           }));
  z.SchalldaempferHersteller.Text = "Firma";
  z.KlappeAuswahl.Wert = 5;
  z.KlappeHersteller.Text = "K";
  z.KlappeTyp.Text = "T";
  liste.clear();
  s.EinzelwiderstandZeilen(kapitel, 0, liste, z);
  ASSERT_EQ(liste.size(), 4u);
  EXPECT_EQ(liste[0]->Wert[0], "Firma - SD 1");
  EXPECT_EQ(liste[2]->Wert[0], "K, T");
}
