// The result records of a calculated plant, owned by the chimney head:
// CErgebnis is one case of a single-occupancy plant (full load, part load,
// secondary-air variants, maximum-draught companions), CErgebnis_MF the
// result of a multiple-occupancy plant (one small record per occupancy,
// appliance and operating state, one record per chimney section and the
// statistic rows of the correction loop), CErgebnisStat one statistic row.
//
// Each record writes and reads its block of the plant file itself; the
// blocks have no header, so writer and reader walk the same sequence and the
// file version decides which fields are present.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

// Bits of a case code (CErgebnis::Fallcode).
enum ErgebnisFall : int {
  FALL_VOLLLAST = 1,
  FALL_TEILLAST = 2,
  FALL_NEBENLUFT = 8,     // secondary-air device active
  FALL_SAUGER = 64,       // fan-assisted case
  FALL_MAXZUG = 128,      // maximum-draught companion, calculated without wind pressure
};

// Index of the fulfilled flags in CErgebnis::Erfuellt.
enum ErgebnisBedingung : int {
  BEDINGUNG_DRUCK = 0,
  BEDINGUNG_TEMPERATUR = 1,
  BEDINGUNG_ZULUFT = 2,
  BEDINGUNG_MAXZUG = 6,
};

// One statistic row of a correction pass or loop.
class CErgebnisStat {
 public:
  std::uint8_t Flag = 0;   // EN correction still on at the end ("DIN-Flag")
  double Wert = 0.0;       // section length used ("Abschnittslänge"), m
  std::uint32_t Anzahl = 0;  // iterations ("Iterationen")

  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar);
};

// The result of one case of a single-occupancy plant. Values are in the
// calculation units (Pa, degrees C, m/s, W/(m2 K), kg/m3).
class CErgebnis {
 public:
  CErgebnis();
  virtual ~CErgebnis() = default;
  CErgebnis(const CErgebnis&) = default;
  CErgebnis& operator=(const CErgebnis&) = default;

  // Copies the fulfilled flags, the values, the transfer fields, the case
  // code, the overall flag and the variant data; not the check texts, the
  // case label or the statistic fields.
  void KopiereVon(const CErgebnis& other);

  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar, int version);

  double Pz = 0.0;         // available draught at the flue-gas inlet
  double Pze = 0.0;        // required draught (companion: largest permitted draught)
  double PzMaxZug = 0.0;   // Pz of the maximum-draught companion (filled by the merge)
  double PzeMaxZug = 0.0;  // Pze of the maximum-draught companion
  double KWert = 0.0;      // heat-transmission coefficient of the chimney head
  double Tiob = 0.0;       // inner-wall temperature at the outlet
  double TiobAbschnitte = 0.0;  // smallest inner-wall temperature of the sections; 9999.0 none
  double Tob = 0.0;        // flue-gas temperature at the outlet
  double Pzmin = 0.0;
  double Wmin = 0.0;
  double Wm = 0.0;         // mean flue-gas velocity
  double Wo = 0.0;         // second velocity of the state
  double HzuDmax = 0.0;
  double HzuD = 0.0;
  double Tg = 0.0;         // limit temperature of the temperature condition
  double PZuluft = 0.0;    // required supply-air pressure
  double TUmgebung = 0.0;  // ambient air temperature at the chimney head
  double RhoLuft = 0.0;    // outside-air density when the head step began
  std::int32_t WiderstandsUebertragung = 0;  // 1 or 2 after a resistance transfer
  double UebertragungsWert = 0.0;
  double Reserve = 30.0;   // stored and copied only
  std::int32_t Fallcode = 0;
  std::int32_t GesamtErfuellt = 1;
  std::int32_t Erfuellt[7] = {1, 1, 1, 1, 1, 1, 1};
  // Check text k (0 to 4) of the print entries "Fkt_p", "Fkt_t",
  // "Fkt_pmin", "Fkt_w", "Fkt_hzud": "ja" or "nein" of the stored
  // fulfilled flags (text 0 the pressure conditions 0, 2 and 6, text 1 the
  // temperature condition); the other three check nothing and are empty.
  // The texts are not stored: made from the flags, they say after a load,
  // a copy or the merge of the companions what the flags say.
  std::string PruefText(int k) const;
  // Dimensions of the chimney section under which a copy was recorded in the
  // list of variants; not stored.
  std::uint16_t VarianteForm = 0;
  double VarianteWerte[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
  std::string FallBezeichnung;
  std::uint8_t StatistikFlag = 1;
  double StatistikWert = 0.0;
  std::uint32_t StatistikAnzahl = 0;
};

// The record of one appliance in one operating state of a
// multiple-occupancy result.
struct CFstErgebnis {
  // 0 m needed (negative: the appliance does not run; in E and F: it has no
  // largest permitted draught and is not checked), 1 m actually carried off
  // (kg/s), 2 Pz (E, F: Pwmax/Pwomin, the appliance's largest permitted
  // draught), 3 (E, F: Pwcmax/Pwocmin, the draught at its outlet at the
  // operating point), 4 PB, the installation-room pressure (Pa). The E and
  // F pressures are draughts: an overpressure counts negative.
  double Wert[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
  std::uint8_t Berechnet = 1;  // 0: EN 13384-2 gives no result for it
};

// One operating state: occupancies (rows) by appliances (columns).
class CBetriebszustand {
 public:
  CBetriebszustand() = default;
  CBetriebszustand(int zeilen, int spalten) { Allokiere(zeilen, spalten); }
  // Frees the records and allocates zeilen x spalten fresh ones.
  void Allokiere(int zeilen, int spalten);
  int Zeilen() const { return m_Zeilen; }
  int Spalten() const { return m_Spalten; }
  // Zero-based; throws std::out_of_range outside the table.
  CFstErgebnis& At(int zeile, int spalte);
  const CFstErgebnis& At(int zeile, int spalte) const;

 private:
  int m_Zeilen = 0;
  int m_Spalten = 0;
  std::vector<CFstErgebnis> m_Werte;
};

// The result of one chimney section of a multiple-occupancy plant.
struct CAbschnittsErgebnis {
  // 0 Tiob, 1 Tg (Tiob -999.0: the condition does not apply); 4 not below 5;
  // 2 and 3 only shown.
  double Wert[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  std::int32_t Marke = 0;  // stored and copied only
};

// Value of CAbschnittsErgebnis::Wert[0] for "entfällt".
inline constexpr double kTiobEntfaellt = -999.0;

// The operating states of a multiple-occupancy result.
enum Betriebsart : int {
  ZUSTAND_A = 0,  // all appliances at full load
  ZUSTAND_B = 1,  // all at part load
  ZUSTAND_C = 2,  // alone at full load
  ZUSTAND_D = 3,  // alone at part load
  ZUSTAND_E = 4,  // largest permitted draught, full load
  ZUSTAND_F = 5,  // the same at part load
};

class CErgebnis_MF {
 public:
  static constexpr int kZustaende = 6;

  // Sized by the process-wide maxima of occupancies and appliances.
  CErgebnis_MF();
  // Sized explicitly (tests, and files whose sizes are known).
  CErgebnis_MF(int belegungen, int feuerstaetten);
  CErgebnis_MF(const CErgebnis_MF& other);
  CErgebnis_MF& operator=(const CErgebnis_MF& other);
  virtual ~CErgebnis_MF() = default;

  // Allocates the six tables (every computed flag 1) and the B + 3 section
  // records, all values 0; the scalar fields 0.
  void Initialisiere();
  // Copies the tables, the section records, the scalars and the text, and
  // replaces the statistic rows by copies of the other's.
  void KopiereVon(const CErgebnis_MF& other);

  // Checks against the plant structure of the open document.
  bool PruefeBedingung(int code) const;
  // The appliance records that fail the appliance condition `code` (0, 2,
  // 4, 16 or 17 of PruefeBedingung) in a state the structure does not
  // exempt them from, by occupancy, appliance and state; none for any other
  // code.
  struct Verfehlt {
    int Zustand, Belegung, Feuerstaette;  // state, zero-based occupancy and appliance
    const CFstErgebnis* Satz;
  };
  std::vector<Verfehlt> VerfehlteFeuerstaetten(int code) const;
  bool PruefeGesamt(int code) const;
  bool AlleErfuellt() const;
  // The line of this cross-section variant in the progress window.
  std::string QuerschnittText() const;

  // The block in the plant file. It carries neither B nor F: the reader
  // takes them from this record's sizes and refuses a block whose computed
  // flags are not 0 or 1 (a file written with other maxima).
  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar, int version);

  int Belegungen() const { return m_B; }
  int Feuerstaetten() const { return m_F; }
  int AnzahlAbschnitte() const { return static_cast<int>(Abschnitte.size()); }

  CBetriebszustand Zustand[kZustaende];
  std::vector<CAbschnittsErgebnis> Abschnitte;  // B + 3
  std::vector<std::unique_ptr<CErgebnisStat>> Statistik;
  double SWert = 0.0;       // reached value of the row "S : %.1f "
  double SGrenze = 0.0;     // its limit
  double Reserve = 0.0;     // stored and copied only
  double DvgwDruck = 0.0;   // pressure reached
  double DvgwMaximum = 0.0; // permitted maximum
  std::int32_t DvgwBelegung = 0;
  std::int32_t DvgwFeuerstaette = 0;
  std::int32_t DvgwGilt = 0;
  std::int32_t Form = 0;    // 0 round, 1 square, 2 rectangular, 3 oval
  double Masse[3] = {0.0, 0.0, 0.0};  // d or side; side a, side b (m)
  std::string Text;

 private:
  bool DvgwErfuellt() const;
  int m_B = 0;
  int m_F = 0;
};
