// Stand-ins for the plant the components belong to: basic data, plant
// structure, fuel row, document, and a heat generator that hands a fixed
// outlet state to the tree. Registered for the lifetime of one object.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "calc/plant/abgaszustand.h"
#include "calc/physics/components/anlage.h"
#include "calc/physics/components/modul.h"
#include "calc/physics/components/texte.h"
#include "calc/physics/rechnen.h"
#include "calc/physics/umgebung.h"

namespace komponenten::test {

struct Basisdaten : RohrGrunddaten {
  double rl = 288.0, pl = 97000.0, reMin = 2300.0, se = 1.5, sh = 0.5;
  double t1 = 20, t2 = 20, t3 = 20, t4 = 20;  // zone temperatures
  double GaskonstanteLuft() const override { return rl; }
  double Luftdruck() const override { return pl; }
  double ReynoldsMin() const override { return reMin; }
  double SicherheitStroemung() const override { return se; }
  double KorrekturSH() const override { return sh; }
  double UmgebungsTemperaturFall0() const override { return 15.0; }
  double GetUmgebungsTemperatur(int, bool, double) const override { return 0.0; }
  void GetUmgebungsTemperaturen(double, int, int, double& a, double& b, double& c, double& d) const override {
    a = t1;
    b = t2;
    c = t3;
    d = t4;
  }
  double GetTemperaturFuerBereich(int, double, double, double, double, int) const override { return 20.0; }
};

struct Struktur : AnlagenStruktur {
  Basisdaten grunddaten;
  int systemArt = 0, ueberdruck = 0, feucht = 0, hosen = 0, aufsatz = 0, absVerb = 0;
  int schalter1 = 0, schalter2 = 0;
  std::map<int, int> tabelle;  // (table * 1000 + row) * 100 + column -> value
  bool PasstSystemArt(int maske) const override {
    for (int stelle = 0; stelle < 8; ++stelle) {
      const int m = (maske >> (4 * stelle)) & 0xF;
      if (m != 0 && m != ((systemArt >> (4 * stelle)) & 0xF)) return false;
    }
    return true;
  }
  int Ueberdruck() const override { return ueberdruck; }
  int Feucht() const override { return feucht; }
  int Hosenstueck() const override { return hosen; }
  int Aufsatz() const override { return aufsatz; }
  int AbsVerb() const override { return absVerb; }
  int RingspaltSchalter1() const override { return schalter1; }
  int RingspaltSchalter2() const override { return schalter2; }
  int BelegungsTabelle(int t, int zeile, int spalte) const override {
    auto it = tabelle.find((t * 1000 + zeile) * 100 + spalte);
    return it == tabelle.end() ? 0 : it->second;
  }
  const RohrGrunddaten* Grunddaten() const override { return &grunddaten; }
};

struct Brennstoffe : zv::physics::BrennstoffQuelle {
  zv::physics::BrennstoffKennwerte gas;
  Brennstoffe() {
    gas.FR_OK = 0.0035;
    gas.FR_MK = 0.0045;
    gas.FW = 57.0;
    gas.GRUPPE = 3;
    gas.FS1 = 1.2;
    gas.FS2 = 2.0;
  }
  const zv::physics::BrennstoffKennwerte* Zeile(int r) const override { return r == 0 ? &gas : nullptr; }
};

struct Dokument : ModulDokument {
  bool mehrfach = false;
  int schornsteine = 1, verbindungsstuecke = 1;
  CModul* wurzel = nullptr;
  int geaendert = 0, querschnittAufAlle = 0, bauartAufAlle = 0;
  bool querschnittGeaendert = false, bauartGeaendert = false;
  bool MehrfachBelegung() const override { return mehrfach; }
  bool QuerschnittGeaendert(const CModul&, const CModul&) const override { return querschnittGeaendert; }
  bool BauartGeaendert(const CModul&, const CModul&) const override { return bauartGeaendert; }
  void QuerschnittAufAlle(CModul&) override { ++querschnittAufAlle; }
  void BauartAufAlle(CModul&) override { ++bauartAufAlle; }
  int AnzahlSchornsteine() const override { return schornsteine; }
  int AnzahlVerbindungsstuecke() const override { return verbindungsstuecke; }
  CModul* Wurzel() const override { return wurzel; }
  void SetzeGeaendert() override { ++geaendert; }
};

// The physics' own plant answers follow the document stand-in.
struct PhysikAnlage : zv::physics::Anlagenabfrage {
  const Dokument* dok = nullptr;
  bool MehrfachBelegung() const override { return dok->mehrfach; }
};

struct Umgebung {
  Struktur aufbau;
  Brennstoffe brennstoffe;
  Dokument dokument;
  PhysikAnlage physik;
  Umgebung() {
    physik.dok = &dokument;
    zv::physics::SetzeBrennstoffQuelle(&brennstoffe);
    zv::physics::SetzeAnlagenabfrage(&physik);
    zv::physics::RegistrierePhysikTexte();
    zv::components::RegistriereKomponentenTexte();
    SetzeDokument(&dokument);
    g_Lastfall = 0;
    g_Fallindex = 0;
  }
  ~Umgebung() {
    zv::physics::SetzeBrennstoffQuelle(nullptr);
    zv::physics::SetzeAnlagenabfrage(nullptr);
    SetzeDokument(nullptr);
  }
  Umgebung(const Umgebung&) = delete;
  Umgebung& operator=(const Umgebung&) = delete;
};

// A component of any class the tree tests, with a recorded call order; it
// hands its own state (its Massenstrom tags it) on in flow direction.
class Teil : public CModul {
 public:
  explicit Teil(const ModulKlasse& klasse, std::vector<std::string>* protokoll = nullptr, std::string name = {})
      : klasse_(klasse), protokoll_(protokoll), name_(std::move(name)) {}
  const ModulKlasse* GetRuntimeClass() const override { return &klasse_; }
  CAbgasZustand* BerechneModul(CAbgasZustand* zulauf, int, int, CAbgasZustand* zweig, int) override {
    if (protokoll_) protokoll_->push_back(name_);
    eingang = zulauf;
    zweigEingang = zweig;
    return &zustand;
  }
  CAbgasZustand* BerechneSchritt(CAbgasZustand* s, int, int, int) override {
    if (!schritt) return nullptr;
    zustand.Erfuellt = erfuellt;
    zustand.Druck.PErforderlich = (s ? s->Druck.PErforderlich : 0) + druck;
    zustand.Druck.PLuft = term;
    return &zustand;
  }
  void SetzeFolgeFlaeche(double f) override { folgeFlaeche = f; }
  double GetFlaeche() override { return flaeche; }
  void SetzeLuftwert(double) override {}
  double GetLuftwert() override { return 0.0; }
  int GetEingabeStatus() override { return 1; }
  void SetzeKettensumme(double w) override { summe = w; }
  void AddiereKettensumme(double w) override { summe += w; }
  double GetKettensumme() override { return summe; }
  void ResetKettensumme() override { summe = eigen; }
  int HatAbzweigFormstueck() override { return tee; }
  double GetAnschlussFlaeche() override { return anschluss; }

  CAbgasZustand zustand;
  CAbgasZustand* eingang = nullptr;
  CAbgasZustand* zweigEingang = nullptr;
  double flaeche = 0, folgeFlaeche = -2, summe = 0, eigen = 0, anschluss = 0;
  double druck = 0, term = 0;
  int erfuellt = 1, tee = 0;
  bool schritt = true;

 private:
  const ModulKlasse& klasse_;
  std::vector<std::string>* protokoll_;
  std::string name_;
};

}  // namespace komponenten::test
