// The installation room ("Aufstellraum") where the heat generators stand
// and from where they draw their combustion air. The calculation needs one
// number of it: the pressure difference that supplies the room with its
// combustion air ("notwendiger Förderdruck Zuluft", Pa), entered, or the
// loss of the room's combustion-air duct computed per case.
//
// CAufRaum is the room of a single-occupancy plant; a multiple-occupancy
// plant keeps one CAufRaum_MF per heat generator, whose pressure at the
// setting value the document scales to the flows of each case.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/physics/components/modul.h"
#include "calc/plant/supply/verbluft.h"
#include "calc/plant/umfeld.h"

class CAufRaum : public CKWXBase {
 public:
  CAufRaum();
  CAufRaum(const CAufRaum& other);
  // Copies input status, Foerderdruck, Zuluftart and the duct.
  CAufRaum& operator=(const CAufRaum& other);
  bool operator==(const CAufRaum& o) const;
  bool operator!=(const CAufRaum& o) const { return !(*this == o); }
  ~CAufRaum() override = default;

  // Plant file. `spd`: the archive's file name ends in ".SPD", whose
  // files hold the room without its duct.
  void Serialize(zv::archive::ArchiveWriter& ar, bool spd = false) const;
  void Serialize(zv::archive::ArchiveReader& ar, int version, bool spd = false);
  // True when the last four characters of the name read ".SPD" in capitals.
  static bool IstSpdDatei(const std::string& dateiname);

  // The supply-air pressure difference, Pa: for a duct its loss for the
  // state record (one result record, restarted at every call).
  double GetDruckverlust(const zv::supply::Zustand& zustand, CAufBauE* aufbau);
  // Rows of the room with running number n + 1 (n grows by one when the
  // room writes rows).
  void AusgabeZeilen(int& n, CAusgabeListe& zeilen);
  // Switches the room to a round duct with default dimensions.
  void SetzeVerbrennungsluftleitung();
  // Air supply from section "Verbrennunsgluftzufuhr-1" of a calculation
  // import file.
  void LeseVerbrennungsluftzufuhr(const std::string& datei);

  // Tree and take-over of the edited copy. The duct item is the last child
  // of the room's item with item data 1.
  void FuelleBaumzweig(AnlagenBaum* baum, AnlagenBaum::Eintrag eltern);
  int GetEingabeStatus() const { return EingabeStatus; }
  // `widerstaende`: the fittings of the duct's page, when that page exists.
  // True when the copy differed (the document was marked modified).
  bool UebernehmeEingabe(const CAufRaum& kopie, const CZeta* widerstaende, AnlagenBaum* baum,
                         AnlagenBaum::Eintrag eintrag);
  // The edited copy holds inputs other than this room's: the marks the
  // pages' checks set (the input status of the room, of its duct and of
  // the duct's fittings) are no input.
  bool EingabenGeaendert(const CAufRaum& kopie) const;

  // CKWXBase
  void Vorschlag(CWerte* wert) override { Leitung.Vorschlag(wert); }
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte* wert) override { Leitung.EinheitGeaendert(wert); }
  int WertGeaendert(CWerte* wert) override { return Leitung.WertGeaendert(wert); }
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;

  CWDouble Foerderdruck;  // Pa
  CWShort Zuluftart;      // 0 room with opening, 1 ventilation compound, 2 manual, 3 duct
  CVerbLuft Leitung;
};

class CAufRaum_MF : public CKWXBase {
 public:
  CAufRaum_MF();
  CAufRaum_MF(const CAufRaum_MF& other);
  // Copies input status, Art, Exponent, Foerderdruck, Belegung, Position,
  // RaumNummer, GemeinsamerRaum and the group.
  CAufRaum_MF& operator=(const CAufRaum_MF& other);
  bool operator==(const CAufRaum_MF& o) const;
  bool operator!=(const CAufRaum_MF& o) const { return !(*this == o); }
  ~CAufRaum_MF() override = default;

  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar, int version);

  // FoerderdruckFall = Foerderdruck x (SummeFall / SummeEinstellwert)^Exponent.
  void SkaliereWert();
  int GetEingabeStatus() const { return EingabeStatus; }
  // Takes the page's copy of record i; true when it differed.
  bool UebernehmeEingabe(const CAufRaum_MF& kopie);

  // CKWXBase
  void Vorschlag(CWerte* wert) override;
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte* wert) override;
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;

  // The record as the heat generator of the same index reads it.
  const zv::plant::AufstellraumDaten& Daten() const { return m_Daten; }

  CWShort Art;                 // 0 room with opening, 1 ventilation compound
  CWDouble Exponent;           // exponent of the flow scaling
  CWDouble Foerderdruck;       // Pa at the setting value
  std::uint32_t Belegung = 0;  // occupancy of the heat generator (from 1)
  std::uint32_t Position = 0;
  std::uint32_t RaumNummer = 0;  // installation room of the structure, 0 none
  double SummeEinstellwert = 0.0;  // kg/s
  double SummeFall = 0.0;          // kg/s
  double FoerderdruckFall = 0.0;   // Pa
  std::uint32_t GemeinsamerRaum = 0;
  // The room group of the structure's table (0 none): the records of one
  // group are one kind of room, an entry in one reaches the others. Set by
  // the document when it builds the lists; not stored.
  std::int32_t Gruppe = 0;

 private:
  class Sicht : public zv::plant::AufstellraumDaten {
   public:
    explicit Sicht(const CAufRaum_MF& r) : r_(r) {}
    double FoerderdruckFall() const override { return r_.FoerderdruckFall; }
    int RaumNummer() const override { return static_cast<int>(r_.RaumNummer); }
    int RaumArt() const override { return r_.Art.Wert; }
    int LetztesFeld() const override { return static_cast<int>(r_.GemeinsamerRaum); }
    double NotwendigerFoerderdruck() const override { return r_.Foerderdruck.Wert; }
    double Exponent() const override { return r_.Exponent.Wert; }

   private:
    const CAufRaum_MF& r_;
  };
  Sicht m_Daten{*this};
};

using CAufRaumListe = std::vector<std::unique_ptr<CAufRaum_MF>>;

// Takes the page's copies back into the document's list (same order):
// every record whose copy differs marks the document modified, and the
// other records of its group take its kind, pressure and exponent; the
// records' range checks give the status of `empfaenger` and of the tree item.
void UebernehmeAufRaumListe(CAufRaum_MF& empfaenger, CAufRaumListe& liste, const CAufRaumListe& kopien,
                            AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag);

// Sets GemeinsamerRaum of every record (1 when all share one RaumNummer)
// and, when that changed, keeps the single room and the records in step.
void GleicheAufRaeumeAb(CAufRaum& raum, CAufRaumListe& liste);

// Resizes the document's room list to n records: new records fill it up;
// a longer list loses count - n records from `start` on (from n when
// start is -1) unless `behalten` is set.
void PasseAufRaumListeAn(CAufRaumListe& liste, int n, bool behalten, int start);
