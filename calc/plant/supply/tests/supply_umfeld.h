// The surroundings of the air-supply tests: texts, a document that answers
// with a plant structure whose basic data are computed, the supply queries,
// a small fitting catalogue, a fuel table and a private program profile.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "calc/physics/tabellen.h"
#include "calc/plant/aufbau.h"
#include "calc/plant/supply/umfeld.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/brennstoffe.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/globals.h"
#include "platform/archive/archive.h"
#include "platform/text/codepage.h"

namespace supply_test {

struct Dokument : zv::plant::PlantAbfrage {
  CAufBauE* aufbau = nullptr;
  bool mehrfach = false;
  int durchlauf = 0;
  int geaendert = 0;
  double luftTemperatur[2] = {15.0, 20.0};
  bool MehrfachBelegung() const override { return mehrfach; }
  int Durchlauf() const override { return durchlauf; }
  CAufBauE* Aufbau() const override { return aufbau; }
  void SetzeGeaendert(int) override { ++geaendert; }
  double Verbrennungslufttemperatur(int d) const override { return luftTemperatur[d == 1 ? 0 : 1]; }
};

struct Zuluft : zv::supply::ZuluftAbfrage {
  const double* exponent = nullptr;
  const double* voll = nullptr;
  const double* teil = nullptr;
  double massenstrom = 0.0;
  const double* ExponentZuluft() const override { return exponent; }
  const double* ZuluftdruckVolllast() const override { return voll; }
  const double* ZuluftdruckTeillast() const override { return teil; }
  double MassenstromErsterWaermeerzeuger() const override { return massenstrom; }
};

// Fitting catalogue rows: "mask;kind;angle dependent;value 1;value 2".
struct Katalog : zv::physics::PhysikTabellen {
  std::vector<zv::physics::KatalogZeile> ZetaKatalog() const override {
    return {{"Bogen", "255;1;1;10;90"},          {"Segmentbogen", "255;2;1;10;90"},
            {"Zuluftgitter", "255;24;0;1.0;0"},  {"Wetterschutzgitter", "255;26;0;1.5;0"},
            {"Eintrittsöffnung", "255;28;0;0.5;0"}};
  }
};

class SupplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zv::supply::RegistriereZuluftTexte();
    zv::physics::SetzePhysikTabellen(&katalog);
    aufbau.m_Grunddaten.m_GeoHoehe.Wert = 0.0;
    aufbau.m_Grunddaten.BerechneLuftdruck();
    dokument.aufbau = &aufbau;
    zv::plant::SetzeAbfrage(&dokument);
    zv::supply::SetzeZuluftAbfrage(&zuluft);
    g_Brennstoffe = CBrennstoffTabelle{};
    for (int i = 0; i < 4; ++i) {
      g_Brennstoffe.Zeilen[i].BRSTNR = 10 + i;        // fuel numbers 10 ... 13
      g_Brennstoffe.Zeilen[i].GRUPPE = static_cast<std::uint16_t>(i + 1);  // groups 1 ... 4
    }
    g_Brennstoffe.Letzte = 3;
  }
  void TearDown() override {
    zv::plant::SetzeAbfrage(nullptr);
    zv::supply::SetzeZuluftAbfrage(nullptr);
    zv::physics::SetzePhysikTabellen(nullptr);
    g_Brennstoffe = CBrennstoffTabelle{};
    SetzeProgrammProfil("");
    std::error_code ec;
    if (!ordner.empty()) std::filesystem::remove_all(ordner, ec);
  }
  const std::string& Ordner() {
    if (ordner.empty()) {
      std::string muster = (std::filesystem::temp_directory_path() / "zv_supply_XXXXXX").string();
      EXPECT_NE(mkdtemp(muster.data()), nullptr);
      ordner = muster;
    }
    return ordner;
  }
  // A program profile with the given text.
  void Profil(const std::string& text) {
    const std::string pfad = Ordner() + "/programm.ini";
    std::ofstream(pfad, std::ios::binary) << zv::text::utf8ToCp1252(text);
    SetzeProgrammProfil(pfad);
  }
  // A file in Windows-1252 with the given UTF-8 text; its path.
  std::string Datei(const std::string& name, const std::string& text) {
    const std::string pfad = Ordner() + "/" + name;
    std::ofstream(pfad, std::ios::binary) << zv::text::utf8ToCp1252(text);
    return pfad;
  }

  CAufBauE aufbau;
  Dokument dokument;
  Zuluft zuluft;
  Katalog katalog;
  std::string ordner;
};

// Writes an object and reads it into another one.
template <typename T, typename... Args>
void RundReise(const T& quelle, T& ziel, int version, Args... args) {
  zv::archive::ArchiveWriter w;
  quelle.Serialize(w, args...);
  zv::archive::ArchiveReader r(w.data());
  ziel.Serialize(r, version, args...);
  EXPECT_TRUE(r.atEnd());
}

}  // namespace supply_test
