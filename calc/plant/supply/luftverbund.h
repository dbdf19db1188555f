// The room-air compound ("Verbrennungsluftverbund"): proves that appliances
// which take their combustion air from the room where they stand get
// enough of it, after the TRGI rules for a compound of connected rooms.
//
// Each occupancy has an installation room; further rooms connected to it
// through doors, openings or passages hang below it, each with windows,
// supply-air and exhaust-air devices, an additional appliance and, for the
// installation room, a combustion-air duct dimensioned after the TRGI.
// Per occupancy two proofs result: the volume proof ("Schutzziel 1", one
// cubic metre per kilowatt) and the combustion-air balance ("Schutzziel 2",
// supply against demand in m3/h).
//
// The tree: the project node is the root, its sub-room is occupancy 1,
// further occupancies hang at its next link; an occupancy's sub-room is its
// installation room; further rooms hang as sub-rooms of the room above.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/physics/components/ausgabezeile.h"
#include "calc/plant/supply/raum.h"
#include "calc/plant/supply/verblufttrgi.h"
#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

class CLuftVerbund;
namespace zv::report {
class Canvas;
}

// The first appliance of one occupancy, as the document hands it over,
// with the sums of the last balance.
class CLVFeuerstaette {
 public:
  CLVFeuerstaette();

  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar, int version);

  std::uint32_t Brennstoff = 0;  // fuel number of the appliance
  std::uint32_t Klasse = 0;      // 2 open fireplace, 1 fuel 1, 3 or 5, 0 other
  std::uint32_t Reserve = 0;
  CWDouble Nennleistung;         // kW
  CWDouble Feuerraumoeffnung;    // m2
  CWDouble Foerderdruck;         // Pa available for the supply air
  double LeistungVolumen = 0.0;  // kW the volume proof compares with
  double Bedarf = 0.0;           // m3/h
  double Angebot = 0.0;          // m3/h
  std::uint8_t Gesetzt = 0;      // 1 once the first appliance is recorded
  std::string Typtext;
};

// One node of the room tree.
class CLVRaum {
 public:
  enum Knotenart : std::uint32_t { PROJEKT = 0, BELEGUNG = 1, AUFSTELLRAUM = 2, RAUM = 3 };

  explicit CLVRaum(std::uint32_t art = PROJEKT);
  CLVRaum(const CLVRaum&) = delete;
  // Copies the values, name, reference, kind and number, the room-dimension
  // record and the duct; not the links.
  CLVRaum& operator=(const CLVRaum& o);
  ~CLVRaum();

  // `kennung`: the reference text written (the node's path code).
  void Serialize(zv::archive::ArchiveWriter& ar, const std::string& kennung) const;
  void Serialize(zv::archive::ArchiveReader& ar, int version);

  // ---- Tree (recursive over Naechster and Unterraum). ----
  static std::unique_ptr<CLVRaum> KopiereBaum(const CLVRaum& quelle);
  CLVRaum* FindeBelegung(std::uint32_t nummer);
  CLVRaum* FindeNummer(std::uint32_t nummer);
  bool HatNummer(std::uint32_t nummer) { return FindeNummer(nummer) != nullptr; }
  CLVRaum* FindeVorgaenger(const CLVRaum* knoten);
  void HaengeAn(std::unique_ptr<CLVRaum> knoten, bool alsUnterraum);
  void HaengeBelegungAn(std::unique_ptr<CLVRaum> knoten);
  int ZaehleKnoten() const;
  int ZaehleFeuerstaetten(std::uint32_t nummer) const;
  void SammleNamen(std::string& text) const;
  // The installation room of this occupancy node, or none.
  CLVRaum* Aufstellraum();
  // Path codes: "" for this node, a sub-room "R" after its parent's, a
  // next node "L" after its predecessor's.
  void SetzePfade(const std::string& pfad);
  // Running numbers "1", "2", ... in pre-order.
  void Nummeriere(int& zaehler);
  // Places a node read from a file by its path; false (node dropped) when
  // the path leads nowhere or the place is taken.
  static bool FuegeNachPfadEin(CLVRaum* aktuell, std::unique_ptr<CLVRaum>& knoten, const std::string& pfad);
  // Places a node by its level code (old files and the constructor).
  static bool FuegeNachEbeneEin(CLVRaum* aktuell, std::unique_ptr<CLVRaum>& knoten);

  // ---- Calculation. ----
  double Luftbedarf() const;
  double BerechneLuftzufuhr(bool ohneZuluft);
  void SummeLeistung(double& summe) const;
  void SummiereBilanz(double& bedarf, double& angebot, bool ohneZuluft);
  // The delivered flow of every duct of this chain and below; false when a
  // duct yields no new flow: no solution (it counts 0 then) or a failed
  // range check (its last flow stays).
  bool BerechneZuluftLeitungen();
  // Bitmap of the door (0), appliance (1), supply air (2), exhaust air (3)
  // or window (4); 0 for another choice or a value outside its list.
  int GetBildNr(int welche) const;

  // ---- Rows. ----
  void KetteZeilen(CLuftVerbund& verbund, int& n, CAusgabeListe& zeilen);
  void BelegungZeilen(CLuftVerbund& verbund, int& n, CAusgabeListe& zeilen);
  void RaumZeilen(int n, CAusgabeListe& zeilen);

  // ---- Sketch (luftverbund_skizze.cpp). ----
  // Draws this node and its next chain at (x, y) in units of `mmProEinheit`
  // millimetres, each chain's sub-rooms 100 units to the right; y advances
  // by 75 per node. `erster`: the node has no connector to a parent.
  void ZeichneRaum(zv::report::Canvas& c, double mmProEinheit, double x, double& y, bool erster);

  CWShort Feuerstaette;       // additional appliance 0 ... 10
  CWDouble Leistung;          // kW
  CWDouble Feuerraumoeffnung; // m2
  CWDouble Oberflaeche;       // m2
  CWShort ZuluftArt;          // 0 ... 3
  CWDouble Zuluft;            // m3/h; state 2 while it comes from the duct
  CWShort AbluftArt;          // 0 ... 3
  CWDouble Abluft;            // m3/h
  CWDouble Raumvolumen;       // m3
  CWShort Tuer;               // connection to the room above, 0 ... 9
  CWShort Fenster;            // 0 ... 2
  CWDouble Reservewert;
  CWDouble Bilanzwert;        // m3/h, written by the rows
  std::string Name;
  std::string Kennung;
  std::unique_ptr<CRaum> Volumenhilfe;
  std::unique_ptr<CVerbLuftTRGI> Leitung;
  std::unique_ptr<CLVRaum> Naechster;
  std::unique_ptr<CLVRaum> Unterraum;
  std::intptr_t Baumeintrag = 0;  // item of the tree control
  std::uint32_t Art = PROJEKT;
  std::uint32_t Nummer = 0;
};

class CLuftVerbund : public CKWXBase {
 public:
  // The nine result texts of BildeErgebnisTexte.
  using ErgebnisTexte = std::array<std::string, 9>;
  // More nodes than this mark a damaged plant file.
  static constexpr std::uint32_t kMaxKnoten = 10000;

  CLuftVerbund();
  CLuftVerbund(const CLuftVerbund& other);
  CLuftVerbund& operator=(const CLuftVerbund& other);
  ~CLuftVerbund() override;

  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar, int version);

  // ---- Tree. ----
  void LegeBelegungAn(std::uint32_t nummer);
  void EntferneRaum(std::uint32_t nummer);
  // The installation room of an occupancy, or none.
  CLVRaum* Aufstellraum(std::uint32_t belegung);

  // ---- Appliance data (the document, before the dialog opens). ----
  // `index`: occupancy number - 1; `typnummer` 0xFFFFFFFF: none.
  void SetzeFeuerstaette(int index, std::uint32_t brennstoff, bool offenerKamin, double foerderdruck,
                         double leistung, double oeffnung, const std::string& typtext, std::uint32_t typnummer,
                         const CVerbLuft* leitung);
  void SetzeZuluftLeitung(const CVerbLuft* leitung);
  double GetZuluftErgebnis();
  bool HoleZuluftLeitung(CVerbLuftTRGI& ziel);
  // The record of an occupancy (from 1), or none.
  CLVFeuerstaette* Feuerstaette(std::uint32_t belegung);

  // ---- Calculation and texts. ----
  double SummeVerbrennungsluft();
  // The balance of AktuelleBelegung and its texts; false when the
  // occupancy or its installation room does not exist (texts empty).
  bool BildeErgebnisTexte(ErgebnisTexte& texte);
  // Rows of the whole tree; n is the running number.
  void DruckZeilen(int& n, CAusgabeListe& zeilen);
  // The sketch of the room tree with its top left corner at (x, y) mm; the
  // reference texts are numbered first, as the printed rows show them.
  void ZeichneSkizze(zv::report::Canvas& c, double x, double y, double mmProEinheit);
  // The largest unit (at most 0.1 mm) at which the whole tree fits into a
  // rectangle of the given size.
  double SkizzenMassstab(double breiteMm, double hoeheMm) const;

  // CKWXBase
  void Vorschlag(CWerte*) override {}
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  // The compound has no values of its own to check: never faulty.
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;

  std::unique_ptr<CLVRaum> Wurzel;
  std::vector<CLVFeuerstaette> Feuerstaetten;  // one per occupancy 1 ... N
  std::string Bemerkung;
  std::int32_t TrgiZvshk = 0;
  std::int32_t CalcWithVll = 0;
  CLVRaum* AktuellerRaum = nullptr;  // not owned
  std::int32_t AktuelleBelegung = 1;

  // The volume available to the volume proof of the last balance, m3.
  double VerfuegbaresVolumen = 0.0;

 private:
  // Number of records of the file format: the maximum of occupancies in force.
  static std::size_t AnzahlSaetze();
};
