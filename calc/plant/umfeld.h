// What the plant parts ask of the plant document and of the program: the
// document's numbered queries, the heat-generator table, the variants
// table, the trace file of a calculation run, and the two parts of a heat
// generator that other modules build (its own secondary-air device and the
// installation-room record of multiple occupancy).
//
// These are seams. The document implements PlantAbfrage and registers it
// while a plant is open; without one every query gives the answer the
// program gives when no document is open (0, false or none).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/physics/components/ausgabezeile.h"
#include "calc/physics/components/modul.h"

class CAbgasZustand;
class CAufBauE;
class CDatenbank;
class CWaerme;

namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

namespace zv::plant {

// The installation-room record of an appliance in multiple occupancy as the
// heat generator reads it.
class AufstellraumDaten {
 public:
  virtual ~AufstellraumDaten() = default;
  virtual double FoerderdruckFall() const = 0;  // supply-air draught of the case, Pa
  virtual int RaumNummer() const = 0;
  virtual int RaumArt() const = 0;               // 0 ... 3 (strings 262 ... 265)
  virtual int LetztesFeld() const = 0;           // the last of the room's four integer fields
  virtual double NotwendigerFoerderdruck() const = 0;  // required supply draught, Pa
  virtual std::string EinheitFoerderdruck() const { return "Pa"; }
  virtual double Exponent() const = 0;
};

// The heat generator's own secondary-air device (a draught diverter of a
// gas appliance without fan).
class WaermeNebenluft {
 public:
  virtual ~WaermeNebenluft() = default;
  virtual void Serialize(zv::archive::ArchiveWriter& ar) const = 0;
  virtual void Serialize(zv::archive::ArchiveReader& ar, int version) = 0;
  virtual void SetzeFlag(int flag) = 0;  // the flag its constructor sets to 1
  // Calculates the device behind the appliance (area of the outlet,
  // installation room, structure) and returns its record.
  virtual CAbgasZustand* Berechne(CAbgasZustand* zustand, int lastfall, int fallindex, int modus,
                                  double flaeche, void* aufstellraum, CAufBauE* aufbau) = 0;
  virtual void VerwerfeLetztenFall() = 0;
  virtual void UebernehmeAlsFall(int fall) = 0;
  virtual void StoffwertZeilen(CAusgabeListe& zeilen, int& abschnitt) = 0;
  // Its draught of case i (0.0 when it has none).
  virtual double Fallwert(int fall) const = 0;
};
using NebenluftFabrik = std::unique_ptr<WaermeNebenluft> (*)();
// Registers the maker of the secondary-air device; every heat generator
// constructed afterwards owns one. Without a maker a heat generator has
// none and cannot be stored in or read from a plant file of version 58 on.
void SetzeNebenluftFabrik(NebenluftFabrik fabrik);
NebenluftFabrik GetNebenluftFabrik();

class PlantAbfrage {
 public:
  virtual ~PlantAbfrage() = default;
  virtual bool HatBrennerOhneGeblaese() const { return false; }  // 0
  virtual bool MehrfachBelegung() const { return false; }        // 2
  virtual int Durchlauf() const { return 0; }                    // 8
  virtual void* Ergebnisse() const { return nullptr; }           // 9
  virtual void SetzeGeaendert(int /*flag*/) {}                   // 21
  virtual bool OhneSauger() const { return false; }              // 50
  virtual CAufBauE* Aufbau() const { return nullptr; }           // 51
  virtual bool VerbindungsstueckZu(const CWaerme&) const { return false; }        // 63
  virtual void* Aufstellraum() const { return nullptr; }                           // 69
  virtual bool VerbindungsstueckDanach(const CWaerme&) const { return false; }    // 70
  virtual double Verbrennungslufttemperatur(int /*durchlauf*/) const { return 0.0; }  // 73
  virtual double TemperaturAmAbschnitt(int /*lastfall*/, int /*fall*/, const CWaerme&) const {
    return 0.0;
  }                                                                                 // 76
  virtual int AnzahlWaermeerzeuger() const { return 0; }                           // 79
  // The run's trace file: appends a line when one is open. Its lines are
  // formatted only while SpurAktiv.
  virtual bool SpurAktiv() const { return false; }
  virtual void Spur(const std::string& /*zeile*/) {}
  // The heat exchanger's part-load switch follows the appliance's.
  virtual void SetzeWaermetauscherTeillast(int /*teillast*/) {}
  // Queries 85 and 84: the plant becomes multiple occupancy, or single
  // occupancy with one occupancy.
  virtual void WirdMehrfachBelegung() {}
  virtual void WirdEinfachBelegung() {}
  // The document applies an edited structure to its own and rebuilds its
  // components; without a document the structure only takes the copy.
  virtual void UebernimmAufbau(CAufBauE& ziel, const CAufBauE& bearbeitet, bool mehrfach);
  // Refills the plant tree after the structure changed.
  virtual void FuelleAnlagenBaum() {}
  // Query 3: the plant's heat generators in plant order.
  virtual std::vector<CWaerme*> Waermeerzeuger() const { return {}; }
  // The heat generator whose pages are open becomes the document's current
  // one.
  virtual void SetzeAktWaerme(const CWaerme* /*waerme*/) {}
  // Multiple occupancy: an edited heat generator goes to every other heat
  // generator of its group, which keep their own numbers.
  virtual void WaermeAufGruppe(const CWaerme& /*bearbeitet*/) {}
};

void SetzeAbfrage(PlantAbfrage* abfrage);  // not owned; null: no document

// What the first input page of a heat generator adds for its take-over
// (a mix-in of the page beside EingabeSeite): the page's closing check,
// run before the heat generator takes the copy.
class WaermeSeite {
 public:
  virtual ~WaermeSeite() = default;
  virtual void VorUebernahme() {}
};

// Creates the input pages of a heat generator (the dialogs implement and
// register it): the heat-generator page on a working copy it owns (the page
// for several heat generators in multiple occupancy), and in multiple
// occupancy the curve page beside it. `eltern` is the window of the page
// area. Null when the page cannot be made.
class WaermeSeitenFabrik {
 public:
  virtual ~WaermeSeitenFabrik() = default;
  virtual EingabeSeite* NeueWaermeSeite(std::unique_ptr<CWaerme> kopie, bool mehrfach, void* eltern) = 0;
  virtual EingabeSeite* NeueKennlinienSeite(EingabeSeite* hauptseite, void* eltern) = 0;
};
void SetzeWaermeSeitenFabrik(WaermeSeitenFabrik* fabrik);  // not owned; null: none
WaermeSeitenFabrik* Waermeseitenfabrik();
PlantAbfrage& Abfrage();

// The database whose heat-generator and variants tables the plant parts
// read (not owned; null: none open).
void SetzeDatenbank(CDatenbank* db);
CDatenbank* Datenbank();
// The CONFIG text of the first VARIANTE record of that name; nothing when
// no database is open or no record matches. The name enters the query as a
// quoted literal.
std::optional<std::string> VarianteKonfiguration(const std::string& name);

// Registers the fuel table of the reference tables (g_Brennstoffe) as the
// fuel source of the section physics.
void RegistriereBrennstoffquelle();

// The program-wide calculation kind of the presettings: 1 restrictive
// (the start value), 0 without restrictions. The program and the plant file
// set it.
extern int g_Restriktiv;

// Registers the texts of the plant parts with the program's string table.
void RegistrierePlantTexte();

}  // namespace zv::plant
