// What the plant tests share: the texts, the fuel table as the physics
// source, a scripted document, a stand-in for the secondary-air device, a
// private program profile and a private copy of the default database.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "calc/plant/abgaszustand.h"
#include "calc/plant/aufbau.h"
#include "calc/plant/umfeld.h"
#include "calc/plant/waerme.h"
#include "calc/tables/brennstoffe.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/archive/archive.h"

namespace plant_test {

struct Dokument : zv::plant::PlantAbfrage {
  bool mehrfach = false, brennerOhneGeblaese = false, ohneSauger = false;
  int durchlauf = 0, waermeerzeuger = 1;
  CAufBauE* aufbau = nullptr;
  bool geaendert = false;
  bool MehrfachBelegung() const override { return mehrfach; }
  bool HatBrennerOhneGeblaese() const override { return brennerOhneGeblaese; }
  bool OhneSauger() const override { return ohneSauger; }
  int Durchlauf() const override { return durchlauf; }
  int AnzahlWaermeerzeuger() const override { return waermeerzeuger; }
  CAufBauE* Aufbau() const override { return aufbau; }
  void SetzeGeaendert(int) override { geaendert = true; }
};

// Stores a fixed marker in place of the device's own record.
struct Nebenluft : zv::plant::WaermeNebenluft {
  void Serialize(zv::archive::ArchiveWriter& ar) const override { ar.u32(0x4E4C); }
  void Serialize(zv::archive::ArchiveReader& ar, int) override {
    if (ar.u32() != 0x4E4C) throw zv::archive::ArchiveError("Nebenluft");
  }
  void SetzeFlag(int) override {}
  CAbgasZustand* Berechne(CAbgasZustand* z, int, int, int, double, void*, CAufBauE*) override { return z; }
  void VerwerfeLetztenFall() override {}
  void UebernehmeAlsFall(int) override {}
  void StoffwertZeilen(CAusgabeListe&, int&) override {}
  double Fallwert(int) const override { return 0.0; }
};

inline std::unique_ptr<zv::plant::WaermeNebenluft> MacheNebenluft() { return std::make_unique<Nebenluft>(); }

// A fuel row of the given number and group with the coefficients of
// natural gas (EN 13384-1 Table B.1 as in the default database).
inline CBrennstoffSatz Gas(int brstnr, int gruppe) {
  CBrennstoffSatz s;
  s.CO2max = 11.93;
  s.FM1 = 3.69;
  s.FM2 = 0.056;
  s.FR_OK = 0.0037;
  s.FR_MK = 0.0003;
  s.FC0 = 21.6;
  s.FC1 = 0.014;
  s.FC2 = -0.000006;
  s.FC3 = 0.0124;
  s.FW = 52;
  s.GRUPPE = static_cast<std::uint16_t>(gruppe);
  s.FX1 = 7.7;
  s.FX2 = 0.095;
  s.FX3 = 9.5;
  s.BRSTNR = brstnr;
  s.HU = 13.08;
  return s;
}

// Per test: documents, fuel rows 0 (group 4), 1 (group 1), 2 (group 2),
// 3 (group 3) with fuel numbers 0, 11, 6 and 10.
class PlantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zv::plant::RegistrierePlantTexte();
    zv::plant::RegistriereBrennstoffquelle();
    zv::plant::SetzeAbfrage(&dokument);
    zv::plant::SetzeNebenluftFabrik(&MacheNebenluft);
    kwx::setMessages(&meldungen);
    zv::plant::g_Restriktiv = 0;
    g_Brennstoffe = CBrennstoffTabelle{};
    g_Brennstoffe.Zeilen[0] = Gas(0, 4);
    g_Brennstoffe.Zeilen[1] = Gas(11, 1);
    g_Brennstoffe.Zeilen[2] = Gas(6, 2);
    g_Brennstoffe.Zeilen[3] = Gas(10, 3);
    g_Brennstoffe.Letzte = 3;
  }
  void TearDown() override {
    zv::plant::SetzeAbfrage(nullptr);
    zv::plant::SetzeNebenluftFabrik(nullptr);
    zv::plant::SetzeDatenbank(nullptr);
    kwx::setMessages(nullptr);
    SetzeProgrammProfil("");
    VergissWaermeGrenzen();
    std::error_code ec;
    if (!ordner.empty()) std::filesystem::remove_all(ordner, ec);
  }
  // A private folder with a program profile of the given text.
  void Profil(const std::string& text) {
    Ordner();
    const std::string pfad = ordner + "/programm.ini";
    std::ofstream(pfad, std::ios::binary) << text;
    SetzeProgrammProfil(pfad);
  }
  const std::string& Ordner() {
    if (ordner.empty()) {
      std::string muster = (std::filesystem::temp_directory_path() / "zv_plant_XXXXXX").string();
      EXPECT_NE(mkdtemp(muster.data()), nullptr);
      ordner = muster;
    }
    return ordner;
  }
  Dokument dokument;
  kwx::HeadlessMessages meldungen;
  std::string ordner;
};

}  // namespace plant_test
