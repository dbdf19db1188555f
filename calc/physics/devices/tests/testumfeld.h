// The plant around a device in the tests: basic data, plant structure,
// installation room, fuel row and document, registered for the lifetime of
// one object.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "calc/plant/abgaszustand.h"
#include "calc/physics/components/anlage.h"
#include "calc/physics/components/modul.h"
#include "calc/physics/devices/umfeld.h"
#include "calc/physics/rechnen.h"
#include "calc/physics/umgebung.h"
#include "kwxlib/core/globals.h"

namespace zv::devices::test {

struct TestGrunddaten : RohrGrunddaten {
  double rl = 288.0, pl = 100000.0, se = 1.5;
  double GaskonstanteLuft() const override { return rl; }
  double Luftdruck() const override { return pl; }
  double ReynoldsMin() const override { return 2300.0; }
  double SicherheitStroemung() const override { return se; }
  double KorrekturSH() const override { return 1.0; }
  double UmgebungsTemperaturFall0() const override { return 15.0; }
  double GetUmgebungsTemperatur(int, bool, double) const override { return 15.0; }
  void GetUmgebungsTemperaturen(double, int, int, double& t1, double& t2, double& t3, double& t4) const override {
    t1 = t2 = t3 = t4 = 15.0;
  }
  double GetTemperaturFuerBereich(int, double, double, double, double, int) const override { return 15.0; }
};

struct Struktur : Anlagenstruktur {
  TestGrunddaten basis;
  int ueberdruck = 0, nebenluftOrt = 0, wtOrt = 0;
  bool PasstSystemArt(int) const override { return false; }
  int Ueberdruck() const override { return ueberdruck; }
  int NebenluftOrt() const override { return nebenluftOrt; }
  int WaermetauscherOrt() const override { return wtOrt; }
  const RohrGrunddaten* Grunddaten() const override { return &basis; }
};

struct Raum : Aufstellraum {
  int art = 0;
  double druck = 0.0;
  std::vector<double> gefragtMitNebenluft;  // NebenluftMassenstrom of the states asked
  int ZuluftArt() const override { return art; }
  double GetDruckverlust(const CAbgasZustand& z, const Anlagenstruktur&) override {
    gefragtMitNebenluft.push_back(z.NebenluftMassenstrom);
    return druck;
  }
};

struct Brennstoffe : zv::physics::BrennstoffQuelle {
  zv::physics::BrennstoffKennwerte gas;
  Brennstoffe() {
    gas.FR_OK = 0.0035;
    gas.FR_MK = 0.0045;
  }
  const zv::physics::BrennstoffKennwerte* Zeile(int r) const override { return r == 0 ? &gas : nullptr; }
};

// The secondary-air section and the take-over answers of the document.
struct GDok : GeraeteDokument {
  bool hatAbschnitt = false;
  int bauart = 0;
  double flaeche = 0.0;
  int uebernommenerOrt = -1;
  bool neuAufbauen = false;
  bool NebenluftAbschnitt(int, int& b, double& a) const override {
    b = bauart;
    a = flaeche;
    return hatAbschnitt;
  }
  bool UebernehmeNebenluftOrt(int ort) override {
    uebernommenerOrt = ort;
    return neuAufbauen;
  }
  bool UebernehmeWaermetauscherOrt(int ort) override {
    uebernommenerOrt = ort;
    return neuAufbauen;
  }
};

struct MDok : ModulDokument {
  int geaendert = 0;
  void SetzeGeaendert() override { ++geaendert; }
};

struct Umfeld {
  Struktur aufbau;
  Raum raum;
  Brennstoffe brennstoffe;
  GDok gdok;
  MDok mdok;
  Umfeld() {
    zv::physics::SetzeBrennstoffQuelle(&brennstoffe);
    SetzeGeraeteDokument(&gdok);
    SetzeDokument(&mdok);
    zv::physics::RegistrierePhysikTexte();
    RegistriereGeraeteTexte();
    DezimalTrenner = ".";
  }
  ~Umfeld() {
    zv::physics::SetzeBrennstoffQuelle(nullptr);
    SetzeGeraeteDokument(nullptr);
    SetzeDokument(nullptr);
    DezimalTrenner = ".";
  }
  Umfeld(const Umfeld&) = delete;
  Umfeld& operator=(const Umfeld&) = delete;
};

// A page holding an edited copy and a choice.
struct Seite : EingabeSeite {
  CModul* kopie = nullptr;
  int auswahl = -1;
  CModul* Kopie() const override { return kopie; }
  int Auswahl() const override { return auswahl; }
};

// A plant tree that records the images it was given.
struct Baum : AnlagenBaum {
  std::map<Eintrag, int> bilder;
  Eintrag NeuesKind(Eintrag, const std::string&, int, int) override { return 0; }
  void SetzeBild(Eintrag e, int bild) override { bilder[e] = bild; }
  Eintrag ErstesKind(Eintrag) const override { return 0; }
  Eintrag NaechstesGeschwister(Eintrag) const override { return 0; }
  int Daten(Eintrag) const override { return 0; }
};

}  // namespace zv::devices::test
