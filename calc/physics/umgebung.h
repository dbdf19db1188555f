// What the section physics needs from the parts of the program that are built
// on top of it: the plant's basic data, the fuel table and the plant
// document's answers.
//
// These are seams. The physics library defines the least it uses; the plant
// (basic data), the reference tables (fuel rows) and the document (queries)
// fill them. Without a registered source every query gives the answer the
// program gives when no plant is open: 0 or false.
#pragma once

#include <stdexcept>
#include <string>

namespace zv::physics {

// A result of the section physics that is no finite number, or inputs for
// which a formula has no defined result. The section drivers turn it into
// their own calculation error; it never reaches a result silently.
class PhysikFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The basic data of the plant as the formulas read it (the plant's basic-data
// object implements it).
class StoffGrunddaten {
 public:
  virtual ~StoffGrunddaten() = default;
  // Gas constant of air R_L, J/(kg K).
  virtual double GaskonstanteLuft() const = 0;
  // External air pressure p_L of the current ambient case, Pa.
  virtual double Luftdruck() const = 0;
  // Reynolds floor Re_min (profile "ReynoldsZahl", default 2300.0).
  virtual double ReynoldsMin() const = 0;
  // Flow safety coefficient S_E.
  virtual double SicherheitStroemung() const = 0;
};

// The columns of one fuel row that the property formulas read.
struct BrennstoffKennwerte {
  double FR_OK = 0.0;  // gas-constant factor, flue gas without condensation
  double FR_MK = 0.0;  // gas-constant factor, with condensation
  double FW = 0.0;     // water vapour
  short GRUPPE = 0;    // fuel group 1 ... 4
  double FS1 = 0.0;    // dew-point increment
  double FS2 = 0.0;
};

// The fuel table: row r as returned by BrennstoffIndex, or null when the
// table has no such row.
class BrennstoffQuelle {
 public:
  virtual ~BrennstoffQuelle() = default;
  virtual const BrennstoffKennwerte* Zeile(int r) const = 0;
};

// The answers of the plant document that the physics asks for.
class Anlagenabfrage {
 public:
  virtual ~Anlagenabfrage() = default;
  // Document question 2: the plant has multiple occupancy.
  virtual bool MehrfachBelegung() const { return false; }
  // Document question 37: the plant has a secondary-air device.
  virtual bool HatNebenluftgeraet() const { return false; }
  // The plant structure's breeches piece after the trade association's rule:
  // 0 not so, 1 simple, 2 with branches.
  virtual int HosenstueckNachZvh() const { return 0; }
  // The plant structure's appliance kind (1 open fireplace).
  virtual int FeuerstaettenArt() const { return 0; }
  // The plant structure's wet-operation switch ("feucht").
  virtual bool Feuchtbetrieb() const { return false; }
};

// Registration; the objects stay owned by the caller and must outlive every
// use. Passing null returns to the defaults.
void SetzeBrennstoffQuelle(const BrennstoffQuelle* quelle);
void SetzeAnlagenabfrage(const Anlagenabfrage* abfrage);

// Access for the physics classes.
const BrennstoffKennwerte& Brennstoff(int r);  // throws PhysikFehler for an unknown row
const Anlagenabfrage& Anlage();

// A number from the program profile: the key's text, or the default text,
// converted as a decimal number with a point (0.0 for a text that is none).
double ProfilZahl(const std::string& abschnitt, const std::string& schluessel,
                  const std::string& vorgabe);
// A message box with the text (through the library's message service).
void ZeigeMeldung(const std::string& text);

// Process-wide switch of the 2012 revision of the standard (profile "Global",
// key "EN13384A3", default 0; the shell and the plant file set it).
extern bool g_EN13384A3;

// Checks a result of a formula: a value that is no finite number throws
// PhysikFehler naming the quantity.
double Endlich(double wert, const char* groesse);

}  // namespace zv::physics
