// The wall build-up of one flue section (up to five layers) and its thermal
// resistance referred to the inner surface of the flue (the term 1/Λ of
// EN 13384-1), with the temperatures at the layer boundaries; layers come
// from the material tables or from a product system.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

namespace zv::physics {
struct BauartSatz;
}

// One wall layer.
struct SCHICHT {
  SCHICHT();
  void KopiereVon(const SCHICHT& other) { *this = other; }

  CWString Bezeichnung;
  CWDouble Dicke;                      // s, m
  CWDouble Waermeleitzahl;             // λ, W/(m K)
  CWDouble Waermedurchlasswiderstand;  // R of the layer at its own inner diameter, m2 K/W
  std::int32_t MitTabelle = 0;         // values depend on temperature (and thickness)
  std::int32_t Luftschicht = 0;
  std::int32_t TemperaturAbhaengig = 1;
  std::int32_t LambdaGegeben = 1;      // 1: λ given, R follows; 0: R given
  std::int32_t Systemnummer = 0;
  std::int32_t Benutzt = 0;
  std::int32_t Systemschicht = 0;      // stands for the whole wall of the system
  std::int32_t Herkunft = -1;          // calculation list: index of the user layer
  // Characteristic values in the order read: SDICKE, WDW, WLZ, TEMP.
  double Kennwerte[20][4] = {};
};

class CWdw : public CKWXBase {
 public:
  static constexpr int kSchichten = 5;
  enum Kennwert { SDICKE = 0, WDW = 1, WLZ = 2, TEMP = 3 };

  CWdw();
  CWdw(const CWdw& other);
  CWdw& operator=(const CWdw& other);

  // Resistance of the cylindrical wall referred to dh; `di` the inner
  // diameter of the innermost layer (0: dh). With tg != 0 the layer
  // temperatures are iterated and written into `temperaturen` (one element
  // per layer of the calculation list with a thickness; surplus ones are
  // dropped). Returns 1 after a computation, else the temperature flag.
  int BerechneWiderstand(double dh, double di, int form, double tg, double k, double tu, double tw, double f,
                         int luftfuehrung, std::span<CWDouble> temperaturen = {});
  // Resistance of the layers as plane layers (surface-temperature check).
  // Returns 1 when the layer temperatures have settled, the temperature
  // flag when nothing could be computed, and -1 when the passes ran out
  // before the resistance settled (the layers' values are then no result).
  int BerechneWiderstandEben(double d, double ti, double ta, int luftfuehrung, double alphaI, double alphaA);

  static void SchichtwerteBeiTemperatur(SCHICHT& schicht, double t);
  static void LadeKennwerte(SCHICHT& schicht, int matnr);
  static int SetzeSchichtMaterial(SCHICHT& schicht, int matnr, double dicke);
  // A layer of the material, or false for material 0 or an unknown one.
  static bool NeueMaterialschicht(int matnr, double dicke, SCHICHT& schicht);
  static void SetzeLuftspalt(SCHICHT& schicht, int sysnr, double dh, double summeInnen);

  void LadeMaterialwerte(int n, int matnr);
  int SetzeMaterial(int n, int matnr, double dicke);
  int UebernehmeSystemSchicht(int n, long satz, double& r1, double& r2, double& r3, int f);
  bool LadeSystemSchichtNachName(const std::string& name, int n, double& r1, double& r2, double& r3, int f);
  bool LadeSystemSchicht(int sysnr, int n, double& r1, double& r2, double& r3, int f);

  bool IstGleich(const CWdw& other) const;
  bool IstVerschieden(const CWdw& other) const { return !IstGleich(other); }

  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar, int version);

  // CKWXBase
  void Vorschlag(CWerte* wert) override;
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte* wert) override;
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;

  struct Grenzen {
    double Wamin = -1.0, Wamax = 0.5, Wlzmin = 0.001, Wlzmax = 500, Wdwmin = 0, Wdwmax = 3;
    std::uint16_t DickenEinheit = 0x0500;
  };
  const Grenzen& LeseGrenzen();

  SCHICHT Schicht[kSchichten];
  std::vector<SCHICHT> Rechenliste;  // what the last computation used
  CWDouble Widerstand;               // total resistance, m2 K/W
  CWDouble Dicke;                    // total thickness, m
  std::int32_t LasVerteilung = 0;

 private:
  void VerteileSystemschichten(const zv::physics::BauartSatz& satz);
  void SetzeBeschreibungen();
};
