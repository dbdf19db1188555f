// What the components need of the plant they belong to: the plant structure
// with its basic data, and the answers of the plant document.
//
// Seams: the plant-structure and document modules implement these classes
// (the plant structure CAufBauE derives from AnlagenStruktur, the document
// registers a ModulDokument). Without a registered document every question
// gets the answer the program gives when no plant is open: 0, false or none.
#pragma once

#include <string>

#include "calc/physics/umgebung.h"

class CModul;

// The basic data of the plant as the pipe sections read them.
class RohrGrunddaten : public zv::physics::StoffGrunddaten {
 public:
  // Correction factor S_H of series B.
  virtual double KorrekturSH() const = 0;
  // Ambient temperature of the ambient case 0, degrees C.
  virtual double UmgebungsTemperaturFall0() const = 0;
  // Ambient temperature for the inner wall temperature at the exit.
  virtual double GetUmgebungsTemperatur(int luftfuehrung, bool feucht, double hoehe) const = 0;
  // The four zone temperatures of a section (warm zone, cold zone,
  // installation room, outside) for its length outside and in the cold
  // zone; wet operation takes the outside temperatures of wet operation.
  virtual void GetUmgebungsTemperaturen(double laengeAussen, int feucht, int luftfuehrung, double& t1,
                                        double& t2, double& t3, double& t4) const = 0;
  // Ambient temperature of a part length.
  virtual double GetTemperaturFuerBereich(int luftfuehrung, double l1, double l2, double l3, double rest,
                                          int modus) const = 0;
};

// The plant structure (CAufBauE) as the components read it.
class AnlagenStruktur {
 public:
  virtual ~AnlagenStruktur() = default;
  // True when every non-zero hexadecimal digit of the mask equals the
  // arrangement code's digit at that place.
  virtual bool PasstSystemArt(int maske) const = 0;
  virtual int Strukturcode(int n) const { (void)n; return 0; }  // first to sixth structure code
  virtual int Ueberdruck() const { return 0; }       // 0 "Unterdruck", 1 "Überdruck"
  virtual int Feucht() const { return 0; }           // 0 "trocken", 1 "feucht"
  virtual int FeuerstaettenArt() const { return 0; }
  virtual int Hosenstueck() const { return 0; }      // 2 = with breeches piece
  virtual int ErsterNachHosenstueck() const { return 0; }
  virtual int AbsSchorn() const { return 0; }        // "Abschnitte" switch
  virtual int AbsVerb() const { return 0; }          // -1 = not set
  virtual int Aufsatz() const { return 0; }          // "Aufsatz" switch (sixth structure code)
  virtual int AbgasAbluftAnlage() const { return 0; }
  virtual int AbluftVentileAn() const { return 0; }
  virtual bool AbluftVentilFuer(int belegung) const { (void)belegung; return false; }
  virtual int Belegungsgrenze() const { return 0; }
  // The two switches that double the pipe dimension in the annular gap.
  virtual int RingspaltSchalter1() const { return 0; }
  virtual int RingspaltSchalter2() const { return 0; }
  // Per-occupancy tables (rows of 22 integers): table 0, 1 or 2.
  virtual int BelegungsTabelle(int tabelle, int zeile, int spalte) const {
    (void)tabelle; (void)zeile; (void)spalte;
    return 0;
  }
  virtual const RohrGrunddaten* Grunddaten() const = 0;
};

// The chimney head's wall as the exit calculation of the sections below it
// reads it: an additional insulation or cladding of the head adds its
// creditable thermal resistance to the heat transmission at the outlet.
class KopfWand {
 public:
  virtual ~KopfWand() = default;
  // The head has an insulation or cladding of its own.
  virtual bool HatWanddaten() const = 0;
  // Its resistance is derived from its wall layers.
  virtual bool KopfwandRechnen() const = 0;
  // Derives the head wall for the section below (inner diameter, outer
  // diameter of the inner pipe, flue-gas temperature, alpha outside, the
  // section's wall resistance, alpha inside).
  virtual void BerechneKopfwand(double dh, double da, double t, double alphaA, double rz, double alphaI) = 0;
  // Takes the head-wall value into the resistance the sections add.
  virtual void UebernehmeKopfwand(double widerstand) = 0;
  // The resistance the head adds at the outlet, m2 K/W.
  virtual double Zusatzwiderstand() const = 0;
  // The outer diameter at the outlet over the head's insulation or
  // cladding, from the outer diameter of the section's pipe, m.
  virtual double AussendurchmesserMuendung(double da) const = 0;
};

// The answers of the plant document that the components ask for (the
// numbered document questions of the program).
class ModulDokument {
 public:
  virtual ~ModulDokument() = default;
  virtual bool MehrfachBelegung() const { return false; }               // question 2
  virtual int TeillaengenModus() const { return 0; }                    // question 14
  virtual bool NebenluftVorhanden() const { return false; }             // question 37
  virtual bool KondensationErlaubt() const { return false; }            // question 40
  virtual int HoechsteSchornBelegung() const { return 0; }              // question 48
  virtual bool FeuchtSpalte() const { return false; }                   // question 59
  virtual const double* ZusatzZeta(const CModul& abschnitt) const {     // question 64
    (void)abschnitt;
    return nullptr;
  }
  // Question 65: the further coefficient of the combustion-air side of the
  // topmost section, or null (every other section).
  virtual const double* LuftZusatzZeta(const CModul& abschnitt) const {
    (void)abschnitt;
    return nullptr;
  }
  virtual double Zonenlaengen() const { return 0.0; }                   // question 68 (L68), m
  // Question 74: the longest piece of the counter-current calculation, m.
  virtual double MaxStueckLaenge() const { return 0.4; }
  // Question 75: the combustion-air temperature at the exit end of an
  // annular gap (series 1 = A, 2 = B).
  virtual void MeldeLuftAustritt(int serie, double temperatur) { (void)serie; (void)temperatur; }
  // Question 94: the correction switch of the annular-gap air side.
  virtual bool DinKorrektur() const { return true; }
  virtual bool LasWandregelAus() const { return false; }                // question 78
  virtual bool HatVierteZone(int belegung) const { (void)belegung; return false; }  // question 81
  virtual bool PwuStattPw() const { return false; }                     // question 19
  // The document's chimney sections (their count) and connecting pieces.
  virtual int AnzahlSchornsteine() const { return 0; }
  virtual int AnzahlVerbindungsstuecke() const { return 0; }
  virtual bool GruppenKopie() const { return false; }
  // The root of the component tree (the chimney head), or null.
  virtual CModul* Wurzel() const { return nullptr; }
  // The chimney head's wall, or null without a head.
  virtual KopfWand* Kopfwand() const { return nullptr; }
  // The framework's modified flag.
  virtual void SetzeGeaendert() {}
  // Records the section whose pages are open.
  virtual void SetzeAktAbschnitt(CModul* abschnitt) { (void)abschnitt; }
  virtual bool QuerschnittGeaendert(const CModul& abschnitt, const CModul& kopie) const {
    (void)abschnitt; (void)kopie;
    return false;
  }
  virtual bool BauartGeaendert(const CModul& abschnitt, const CModul& kopie) const {
    (void)abschnitt; (void)kopie;
    return false;
  }
  virtual void QuerschnittAufAlle(CModul& abschnitt) { (void)abschnitt; }
  virtual void BauartAufAlle(CModul& abschnitt) { (void)abschnitt; }
  virtual void AufGruppe(CModul& abschnitt) { (void)abschnitt; }
  virtual void EintrittswinkelWeitergeben() {}                          // question 47
};

// The registered document; a process-wide one answering the defaults until
// a document registers itself. Not owned.
ModulDokument& Dokument();
void SetzeDokument(ModulDokument* dokument);
