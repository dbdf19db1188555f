// The single resistances (fittings) of one flow section and their resistance
// coefficients: up to four entries of the user, a breeches piece the program
// inserts, the transitions at the inlet and the outlet, a silencer and a
// flue-gas damper. The main result is the section's sum of coefficients.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

// One fitting.
struct CZetaEintrag {
  std::int16_t Art = 0;  // kind code; 0 empty
  CWShort Anzahl;        // number of pieces
  CWString Bezeichnung;
  CWDouble Winkel;       // degrees
  CWDouble Zeta;         // coefficient of the entry (all its pieces); state 2 computed
  std::int32_t WinkelAbhaengig = 0;  // 1: coefficient follows from the angle range
  double Wert1 = 0.0;    // coefficient per piece, or smallest angle
  double Wert2 = 0.0;    // largest angle
  std::int32_t Sichtbar = 0;
  std::int32_t Automatisch = 0;

  // Kind 0, count 0, empty text, numbers 0; Sichtbar stays.
  void Leeren();
  bool operator==(const CZetaEintrag& o) const;
};

class CZeta : public CKWXBase {
 public:
  // Kind codes with a fixed meaning.
  enum Art : std::int16_t {
    Bogen1 = 1, Bogen2 = 2, Abzweig = 12, Hosenstueck = 14, VerengungPloetzlich = 15,
    VerengungKonisch = 16, ErweiterungPloetzlich = 17, ErweiterungKonisch = 18, Knick = 19,
    HosenstueckZvhEinfach = 29, HosenstueckZvhAbzweige = 30
  };
  static constexpr int kEintraege = 7;
  static constexpr int kAustritt = 5;
  static constexpr int kEintritt = 6;

  explicit CZeta(bool temporaer = false);
  // The scratch fittings object of the calculations: the transition, tee
  // and single-entry formulas work on it, so that no step builds a fittings
  // object of its own (which describes every value and reads a display
  // unit). Every use sets the entries it reads.
  static CZeta& Hilfe();
  CZeta(const CZeta& other);
  CZeta& operator=(const CZeta& other);
  bool operator==(const CZeta& other) const;
  bool operator!=(const CZeta& other) const { return !(*this == other); }

  // Sum of the coefficients for a section of area A between the pieces of
  // area aEin (upstream) and aAus (downstream).
  double BerechneAlle(double a, double aEin, double aAus, double c, double d, int abzweigMarke);
  void ZetaEinesEintrags(int n);
  double BerechneAbzweigZeta(int n, double a, double b, double c, double d, double winkel);
  double BerechneDurchgangZeta(int n, double a, double b, double c, double d, double winkel);
  double ZetaVerengung(double aGross, double aKlein);
  double ZetaErweiterung(double aKlein, double aGross);
  double ZetaKonischErweiterung(double winkel, double aKlein, double aGross);
  double ZetaKonischVerengung(double winkel, double aGross, double aKlein);

  int FuegeWiderstandEin(int art, double winkel, int automatisch, std::uint32_t maske, int anzahl,
                         const std::string& bezeichnung);
  bool FuegeHosenZetaEin();
  int UebernehmeKatalogzeile(const std::string& zeile, std::uint32_t maske, int n, double maxWinkel);
  bool UebernehmeEintraege(const CZeta& other);
  bool GetAbzweigZeta(double& zeta) const;
  bool HatKnickAb(int n) const;
  void LoescheEintrag(int n);
  void LoescheAlle();
  void LoescheArt(int art);
  void LoescheEintragArt(int art, int automatisch);
  void LoescheHosenstueck();

  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar, int version);

  // CKWXBase
  void Vorschlag(CWerte* wert) override;
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;

  // Class limits, read once per process from the profile.
  struct Grenzen {
    double AnzZETAmax = 10, ZETAmin = -100, ZETAmax = 100, PSchallmin = 0, PSchallmax = 1000,
           PZetachallmin = 0, PZetachallmax = 5, KlappeZu = 50.0, KlappeAuf = 1.2;
    bool gelesen = false;
  };
  static const Grenzen& LeseGrenzen();

  CZetaEintrag Eintrag[kEintraege];
  // Silencer.
  CWString SchalldaempferHersteller;  // control 1215
  CWString SchalldaempferTyp;         // control 1106
  CWDouble SchalldaempferDruck;       // control 1108, Pa
  CWDouble SchalldaempferZeta;        // control 1109
  std::int32_t Schalldaempfermodus = 1;  // 1 pressure loss, 0 coefficient added to the sum
  // Inlet transition.
  CWShort EintrittArt;                // control 1157
  CWDouble EintrittZeta;              // control 1105
  CWDouble EintrittWinkel;            // control 1104
  // Outlet transition.
  CWShort AustrittArt;                // control 1132
  CWDouble AustrittZeta;              // control 1107
  CWDouble AustrittWinkel;
  // Flue-gas damper.
  CWShort KlappeAuswahl;              // control 1216
  CWDouble KlappeAuf;                 // control 1218
  CWDouble KlappeZu;                  // control 1220
  CWString KlappeHersteller;          // control 1216
  CWString KlappeTyp;                 // control 1217
  std::int32_t Hinweise = 0;          // 0x20 conical expansion, 0x40 contraction ratio outside 0.4 ... 0.8
  std::uint8_t Temporaer = 0;

 private:
  int EintragVon(const CWerte* wert, const char*& feld) const;
};
