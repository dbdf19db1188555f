// What the flue-path devices need from the parts of the program built on top
// of them: the plant structure with its basic data, the installation room,
// the plant document and the input pages.
//
// These are seams. The devices define the least they use; the plant module
// (CAufBauE, CAufRaum), the document (CZorvaneDoc) and the dialogs implement
// them. Without a registered document every question gets the answer the
// program gives when no plant is open.
//
// The devices write these pressures of the flue-gas state record
// (calc/plant/abgaszustand.h): Druck.PErforderlich the pressure required at
// the appliance side, Druck.PVerfuegbar the available draught, Druck.PLuft
// the combustion-air supply loss summed over the chains, Druck.PVerluste the
// sum of the losses for the reports; Abzweig.WZweig and Abzweig.RhoZweig are
// the velocity and density handed upward. Gas[1] is the second value set
// (pass element 1), Gas[0] the first.
#pragma once

#include <memory>
#include <string>

#include "calc/physics/components/anlage.h"
#include "calc/physics/components/modul.h"

class CAbgasZustand;

namespace zv::devices {

// Seam for the plant structure CAufBauE: what the devices read of it beyond
// what the pipe sections read (the pressure mode, the basic data of the
// current ambient case with S_E, R_L and p_L).
class Anlagenstruktur : public AnlagenStruktur {
 public:
  // Secondary-air place code (0 ... 6).
  virtual int NebenluftOrt() const { return 0; }
  // Place of the heat exchanger ("Einbauort"): 1 before the connecting
  // piece, so its loss counts on the appliance side.
  virtual int WaermetauscherOrt() const { return 0; }
};

// Seam for the installation room CAufRaum.
class Aufstellraum {
 public:
  virtual ~Aufstellraum() = default;
  // Supply kind; 3 = supply by duct.
  virtual int ZuluftArt() const = 0;
  // CAufRaum::GetDruckverlust: the supply-air pressure, Pa.
  virtual double GetDruckverlust(const CAbgasZustand& zustand, const Anlagenstruktur& aufbau) = 0;
};

// Seam for the answers and actions of the plant document that the devices
// ask for while they compute and while they take over an edited copy (the
// modified flag is the components' ModulDokument::SetzeGeaendert).
class GeraeteDokument {
 public:
  virtual ~GeraeteDokument() = default;
  // Document question 49: the section at the secondary-air place code, its
  // construction kind and cross-section area; false when there is none.
  virtual bool NebenluftAbschnitt(int ort, int& bauart, double& flaeche) const {
    (void)ort;
    (void)bauart;
    (void)flaeche;
    return false;
  }
  // A working copy of the structure takes the page's secondary-air
  // installation setting; when it differs from the document's structure the
  // document rebuilds the plant and its tree. True when it rebuilt.
  virtual bool UebernehmeNebenluftOrt(int ort) {
    (void)ort;
    return false;
  }
  // The same for the heat exchanger's "Einbauort" (not in multiple
  // occupancy). True when it rebuilt.
  virtual bool UebernehmeWaermetauscherOrt(int ort) {
    (void)ort;
    return false;
  }
  // Whether the first heat generator has a part-load state.
  virtual bool ErsterErzeugerMitTeillast() const { return false; }
};

// Registration; not owned. Null returns to the built-in answers.
void SetzeGeraeteDokument(GeraeteDokument* dokument);
GeraeteDokument& Geraetedokument();

// Creates the input pages of a device (the dialogs implement it). A page
// gets the working copy it edits (it owns it; null for a page without
// one); `partner` links a split page to the device's first page.
class SeitenFabrik {
 public:
  virtual ~SeitenFabrik() = default;
  virtual EingabeSeite* NeueSeite(int vorlage, std::unique_ptr<CModul> kopie, int modus,
                                  EingabeSeite* partner) = 0;
};

// "%.2f" of the value with the system's decimal separator (the first "."
// replaced by the separator's first character).
std::string ZahlMitTrenner(double wert);

// Registers the texts of the devices with the program's string table.
void RegistriereGeraeteTexte();

}  // namespace zv::devices
