// The fan: construction, operating point and dependent values, the stored
// form with its version gates and the display lines.
#include <gtest/gtest.h>

#include "calc/plant/parts/sauger.h"
#include "kwxlib/core/globals.h"
#include "platform/archive/archive.h"

namespace {

// A fan record of an older plant file, written field by field in the order
// of that version.
std::string AlterSatz(int version, const std::string& hersteller) {
  CSauger s;
  s.m_Hersteller = hersteller;
  s.m_Typ = std::string("RS 100");
  s.m_Zugverlust.Wert = 30.0;
  zv::archive::ArchiveWriter w;
  s.m_Drosselklappe.Serialize(w);
  s.m_Zugverlust.Serialize(w);
  s.m_ZetaKlappe.Serialize(w);
  s.m_Abgastemperatur.Serialize(w);
  s.m_Abgasmenge.Serialize(w);
  s.m_Dichte.Serialize(w);
  s.m_Zugbedarf.Serialize(w);
  s.m_Hersteller.Serialize(w);
  s.m_Typ.Serialize(w);
  for (int i = 0; i < 7; ++i) s.m_Kennwerte[i].Serialize(w);
  if (version >= 67) {
    s.m_Kennwerte[7].Serialize(w);
    s.m_Kennwerte[8].Serialize(w);
    s.m_DIN18160.Serialize(w);
  }
  w.string("Text");
  w.u32(1);
  w.u32(0);
  w.u32(1);
  w.u32(0);
  if (version >= 25) {
    w.f64(0.04);
    w.f64(0.9);
    w.u32(1);
  }
  if (version >= 44) w.u32(1);
  if (version >= 63) w.f64(12.5);
  return w.data();
}

TEST(Sauger, NeuerSauger) {
  CSauger s;
  EXPECT_EQ(s.m_Drosselklappe.Wert, -1);
  EXPECT_EQ(s.m_HerstellerNr, -1);
  EXPECT_EQ(s.m_HerstellerAusListe, 1u);
  EXPECT_EQ(s.m_TypAusListe, 1u);
  EXPECT_DOUBLE_EQ(s.m_Betrieb.ZetaHose, 0.7);
  EXPECT_EQ(s.m_Wert1, 1u);
  EXPECT_EQ(s.m_Wert2, 1u);
  EXPECT_EQ(s.m_Zugverlust.Status, 2);
  EXPECT_EQ(s.GetBezeichnung(), "Rauchsauger");
  EXPECT_EQ(s.GetModulTyp(), MODUL_SAUGER);
  EXPECT_EQ(s.BerechneModul(nullptr, 0, 0, nullptr, 0), nullptr);
}

TEST(Sauger, Arbeitspunkt) {
  CSauger s;
  s.SetzeArbeitspunkt(1.5, 20.456, true, 0, 0, 0.03);
  EXPECT_EQ(s.m_Drosselklappe.Wert, 0);  // -1 becomes "without damper"
  EXPECT_DOUBLE_EQ(s.m_Betrieb.P0, 20.46);
  EXPECT_DOUBLE_EQ(s.m_Betrieb.SE, 1.5);
  EXPECT_DOUBLE_EQ(s.m_Betrieb.A, 0.03);
  EXPECT_DOUBLE_EQ(s.m_Zugverlust.Wert, 25.0);  // proposed while the fan is new
  EXPECT_EQ(s.m_Wert2, 0u);
  CSauger m;
  m.EingabeStatus = 1;
  m.SetzeArbeitspunkt(1.5, 20.0, true, 1, 1, 0.03);
  EXPECT_EQ(m.m_Drosselklappe.Wert, -1);
  EXPECT_EQ(m.m_Merker, 1u);
  EXPECT_DOUBLE_EQ(m.m_Zugverlust.Wert, 0.0);
}

TEST(Sauger, AbhaengigeWerte) {
  CSauger s;
  s.m_Betrieb.R = 300.0;
  s.m_Betrieb.pL = 97000.0;
  s.m_Betrieb.m = 0.1;
  s.m_Betrieb.rho1 = 0.8;
  s.m_Betrieb.w1 = 5.0;
  s.m_Betrieb.rho2 = 0.85;
  s.SetzeArbeitspunkt(1.5, 20.0, false, 0, 1, 0.04);
  s.m_Drosselklappe.Wert = 1;
  s.m_Zugverlust.Wert = 25.0;
  s.m_Abgastemperatur.Wert = 150.04;
  s.BerechneBetriebswerte();
  EXPECT_DOUBLE_EQ(s.m_Abgastemperatur.Wert, 150.0);
  const double rho = 97000.0 / 300.0 / 423.15;
  EXPECT_NEAR(s.m_Dichte.Wert, rho, 1e-12);
  const double w = 0.1 / 0.04 / rho;
  EXPECT_NEAR(s.m_Betrieb.w, w, 1e-12);
  EXPECT_NEAR(s.m_Abgasmenge.Wert, 0.1 / rho * 3600.0, 0.05);
  const double zeta = 2.0 * 25.0 / 0.8 / 25.0 / 1.5;
  EXPECT_NEAR(s.m_ZetaKlappe.Wert, zeta, 1e-12);
  EXPECT_NEAR(s.m_Zugbedarf.Wert, -(20.0 - zeta * 0.5 * 0.85 * w * w * 1.5), 0.005);

  // Several flues combined add the breeches-piece zeta.
  s.m_ZuegeZusammen = 1;
  s.BerechneBetriebswerte();
  EXPECT_NEAR(s.m_Zugbedarf.Wert, -(20.0 - (zeta + 0.7) * 0.5 * 0.85 * w * w * 1.5), 0.005);

  // A typed-in volume flow stays.
  s.m_Abgasmenge.Wert = 123.4;
  s.WertGeaendert(&s.m_Abgasmenge);
  s.BerechneBetriebswerte();
  EXPECT_DOUBLE_EQ(s.m_Abgasmenge.Wert, 123.4);

  // In multiple occupancy the requirement is P0 minus the damper loss.
  s.m_Merker = 1;
  s.m_Betrieb.w1 = 99.0;
  s.BerechneBetriebswerte();
  EXPECT_DOUBLE_EQ(s.m_ZetaKlappe.Wert, 0.0);
  EXPECT_DOUBLE_EQ(s.m_Zugbedarf.Wert, 5.0);
}

TEST(Sauger, VorschlagUndSkalierung) {
  CSauger s;
  s.m_TVorschlag = 180.0;
  s.m_Abgastemperatur.Status = 0;
  s.Vorschlag(&s.m_Abgastemperatur);
  EXPECT_DOUBLE_EQ(s.m_Abgastemperatur.Wert, 180.0);
  EXPECT_EQ(s.m_Abgastemperatur.Status, 2);
  s.m_Kennwerte[7].Wert = 40.0;
  EXPECT_DOUBLE_EQ(s.SkaliereDruck(2.0, 4.0), 40.0);
  EXPECT_DOUBLE_EQ(s.m_Kennwerte[8].Wert, 40.0);
}

TEST(Sauger, GespeichertUndGeladen) {
  CSauger s;
  s.m_Hersteller = std::string("Lüfterbau");
  s.m_HerstellerNr = 7;
  s.m_Typ = std::string("RS 100");
  s.m_DIN18160.Wert = 1;
  for (int i = 0; i < CSauger::kKennwerte; ++i) s.m_Kennwerte[i].Wert = i + 0.5;
  s.m_Text = "frei";
  s.m_ZuegeZusammen = 1;
  s.m_Betrieb.A = 0.05;
  s.m_Betrieb.P0 = 14.25;
  s.EingabeStatus = 1;
  zv::archive::ArchiveWriter w;
  s.Serialize(w);
  CSauger l;
  zv::archive::ArchiveReader r(w.data());
  l.Serialize(r, 118);
  EXPECT_TRUE(r.atEnd());
  EXPECT_TRUE(l == s);
  EXPECT_EQ(l.m_HerstellerNr, 7);
  EXPECT_DOUBLE_EQ(l.m_Betrieb.P0, 14.25);
  zv::archive::ArchiveWriter w2;
  l.Serialize(w2);
  EXPECT_EQ(w2.data(), w.data());
}

TEST(Sauger, AlteVersionen) {
  // Version 72: the maker number stands after a tab in the maker text.
  {
    const std::string d = AlterSatz(72, "Lüfterbau \t12");
    CSauger l;
    zv::archive::ArchiveReader r(d);
    l.Serialize(r, 72);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(l.m_HerstellerNr, 12);
    EXPECT_EQ(l.m_Hersteller.Text, "Lüfterbau");
    EXPECT_DOUBLE_EQ(l.m_Betrieb.P0, 12.5);
    EXPECT_EQ(l.EingabeStatus, 1);
  }
  // Version 24: no area, no breeches-piece zeta, no status, no P0; without
  // a maker table the number stays unknown.
  {
    const std::string d = AlterSatz(24, "Lüfterbau");
    CSauger l;
    zv::archive::ArchiveReader r(d);
    l.Serialize(r, 24);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(l.m_HerstellerNr, -1);
    EXPECT_DOUBLE_EQ(l.m_Betrieb.ZetaHose, 0.7);
    EXPECT_DOUBLE_EQ(l.m_Betrieb.A, 0.0);
    EXPECT_EQ(l.EingabeStatus, 0);
    EXPECT_DOUBLE_EQ(l.m_Zugverlust.Wert, 30.0);
    EXPECT_EQ(l.m_Typ.Text, "RS 100");
  }
  // A record cut short loads nothing.
  {
    const std::string d = AlterSatz(72, "X");
    CSauger l;
    zv::archive::ArchiveReader r(std::string_view(d).substr(0, d.size() - 3));
    EXPECT_THROW(l.Serialize(r, 72), zv::archive::ArchiveError);
    EXPECT_EQ(l.m_Hersteller.Text, "");
  }
}

TEST(Sauger, Anzeigezeilen) {
  DezimalTrenner = ",";
  CSauger s;
  s.m_Hersteller = std::string("Lüfterbau \t12");
  s.m_Abgasmenge.Wert = 150.0;
  s.m_Zugbedarf.Wert = 12.345;
  s.m_Abgastemperatur.Wert = 180.0;
  std::vector<std::string> zeilen;
  int pos = 0;
  std::string n, w, e;
  while (s.GetAnzeigeZeile(pos, n, w, e, 0, false) != 0) zeilen.push_back(n + "|" + w + "|" + e);
  EXPECT_EQ(zeilen, (std::vector<std::string>{"Lüfterbau||", " ||", "V|150,00|m³/h", "P|12,35|Pa",
                                               "T|180,00|°C"}));
  s.m_DIN18160.Wert = 1;
  s.m_Kennwerte[8].Wert = 3.0;
  pos = 5;
  ASSERT_EQ(s.GetAnzeigeZeile(pos, n, w, e, 0, false), 1);
  EXPECT_EQ(n + "|" + w + "|" + e, "Pr|3,00|Pa");
  EXPECT_EQ(s.GetAnzeigeZeile(pos, n, w, e, 0, false), 0);
  DezimalTrenner = ".";
}

TEST(Sauger, Bereichspruefung) {
  CSauger s;
  s.m_Abgasmenge.Wert = 100.0;
  std::string m;
  EXPECT_EQ(s.PruefeAlleGrenzen(m, nullptr), 0);
  s.m_Zugverlust.Wert = 6000.0;
  s.m_Abgastemperatur.Wert = 500.0;
  EXPECT_EQ(s.PruefeAlleGrenzen(m, nullptr), 2);
  EXPECT_NE(m.find("Zugverlust Drosselklappe"), std::string::npos);
  EXPECT_NE(m.find("Abgastemperatur"), std::string::npos);
}

}  // namespace
