// The fan's data-sheet rows, with and without the maker's address, throttle
// valve and out-of-operation resistance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/plant/parts/sauger.h"

namespace {

bool Hersteller(long nummer, CSauger::HerstellerAdresse& a) {
  if (nummer == 17) {
    a.Name = "Rauchabzug Nord";
    a.Strasse = "Am Kamin 3";
    a.Plz = 1234;
    a.Ort = "Wendhausen";
    a.Tel = "0123 456";
    a.Fax = "0123 457";
    return true;
  }
  if (nummer == 18) {  // NAME empty: the name from the maker text stays
    a.Strasse = "Weg 1";
    a.Plz = 99999;
    a.Ort = "Ort";
    return true;
  }
  return false;
}

std::vector<std::string> Zeilen(const CAusgabeListe& liste) {
  std::vector<std::string> t;
  for (const auto& z : liste) {
    std::string s = z->Nummer + "|" + std::to_string(z->Art) + "|" + z->Bezeichnung;
    for (const std::string& w : z->Wert) s += "|" + w;
    t.push_back(s + "|" + z->Einheit);
  }
  return t;
}

struct SaugerZeilen : ::testing::Test {
  CSauger s;
  SaugerZeilen() {
    CSauger::SetzeHerstellerSuche(&Hersteller);
    s.m_Hersteller = std::string("Nord-Sauger \t17");
    s.m_Typ = std::string("RS 100 \tmit Regler");
    s.m_Abgasmenge.Wert = 120.5;
    s.m_Kennwerte[0].Wert = 50.0;
    s.m_Kennwerte[1].Wert = 400.0;
    s.m_Abgastemperatur.Wert = 180.0;
    s.m_Dichte.Wert = 0.0;
    s.m_Zugbedarf.Wert = 35.25;
    s.m_Drosselklappe.Wert = 0;
    s.m_Zugverlust.Wert = 25.0;
    s.m_DIN18160.Wert = 0;
    s.m_Kennwerte[8].Wert = 12.0;
  }
  ~SaugerZeilen() override { CSauger::SetzeHerstellerSuche(nullptr); }
};

}  // namespace

TEST_F(SaugerZeilen, MakerFoundWithoutValveAndResistance) {
  CAusgabeListe liste;
  int abschnitt = 4;
  s.DatenblattZeilen(abschnitt, liste);
  EXPECT_EQ(abschnitt, 7);
  EXPECT_EQ(s.m_HerstellerNr, 17);
  const std::vector<std::string> soll = {
      "05.0.0|0|Rauchsauger||||||",
      "05.0.0|1|Hersteller|Rauchabzug Nord|||||",
      "05.0.0|1||Am Kamin 3|||||",
      "05.0.0|1||1234 Wendhausen|||||",
      "05.0.0|1||Tel.: 0123 456|||||",
      "05.0.0|1||FAX: 0123 457|||||",
      "05.0.0|1|Typ|RS 100|||||",
      "06.0.0|0|Kennwerte Rauchsauger||||||",
      "06.0.0|0|Abgasmenge|120.5   |||||m³/h",
      "06.0.0|0|Abgasmenge (min.)|50     |||||m³/h",
      "06.0.0|0|Abgasmenge (max.)|400     |||||m³/h",
      "06.0.0|0|Abgastemperatur|180     |||||°C",
      "06.0.0|0|Dichte Austritt |0     |||||kg/m³",
      "06.0.0|0|benötigter Druck|35.25  |||||Pa",
      "06.0.0|1|Drosselklappe|nicht vorhanden|||||",
      "07.0.0|0|Kennlinie Rauchsauger||||||",
      "07.0.0|0| ||||||",
  };
  EXPECT_EQ(Zeilen(liste), soll);
}

TEST_F(SaugerZeilen, ValveResistanceAndMakerNotFound) {
  s.m_Drosselklappe.Wert = 1;
  s.m_DIN18160.Wert = 1;
  CAusgabeListe liste;
  int abschnitt = 0;
  s.DatenblattZeilen(abschnitt, liste);
  ASSERT_EQ(liste.size(), 19u);

  s.m_Hersteller = std::string("Unbekannt \t42");
  liste.clear();
  s.DatenblattZeilen(abschnitt, liste);
  const std::vector<std::string> t = Zeilen(liste);
  ASSERT_EQ(t.size(), 15u);
  EXPECT_EQ(s.m_HerstellerNr, 42);
  EXPECT_EQ(t[1], "04.0.0|1|Hersteller|Unbekannt|||||");
  EXPECT_EQ(t[2], "04.0.0|1|Typ|RS 100|||||");
  EXPECT_EQ(t[10], "05.0.0|1|Drosselklappe|vorhanden|||||");
  EXPECT_EQ(t[11], "05.0.0|0|- Zugbedarf|25     |||||Pa");
  EXPECT_EQ(t[12], "05.0.0|0|Widerstandsdruck (RS auser Betrieb)|12     |||||Pa");
}

TEST_F(SaugerZeilen, MakerTextWithoutTabAndEmptyName) {
  s.m_Hersteller = std::string("Sauger ohne Nummer");
  s.m_HerstellerNr = 18;
  s.m_Typ = std::string("RS 7");
  CAusgabeListe liste;
  int abschnitt = 0;
  s.DatenblattZeilen(abschnitt, liste);
  const std::vector<std::string> t = Zeilen(liste);
  EXPECT_EQ(s.m_HerstellerNr, 18);  // unchanged without a tab
  EXPECT_EQ(t[1], "01.0.0|1|Hersteller|Sauger ohne Nummer|||||");
  EXPECT_EQ(t[2], "01.0.0|1||Weg 1|||||");
  EXPECT_EQ(t[3], "01.0.0|1||99999 Ort|||||");
  EXPECT_EQ(t[6], "01.0.0|1|Typ|RS 7|||||");
}
