// The second drawing style of the schematic sketch: the plant as a side
// view inside a building, growing from the heat generator at the lower
// left along the connecting pieces to the right, up the chimney and out
// through the roof, with the component values in titled boxes of four
// bands ("Nachweis", "Waagr.", "Senkr.", "Diverse") and the head's proof
// table with green and red cells.
//
// Each class derives from its first-style twin (calc/shell/fenster/skizze)
// and draws its own symbol; the junction keeps the first style's drawer.
// RegistriereZweitenStil makes the drawer tree of every single-occupancy
// plant from these classes (and the multiple-occupancy root with the
// profile's "Global"/"NavigateNeu"); the program calls it at start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/shell/fenster/skizze/zeichner.h"

class CZorvaneDoc;

namespace zv::skizze {

void RegistriereZweitenStil();

// One display row of a component: the marker (the row's position before
// the call) and its three texts.
struct AnzeigeZeile {
  int m = 0;
  int nach = 0;  // the position the call left (the head's row counter + 1000)
  std::string name, wert, einheit;
  bool Leer() const { return name.empty() && wert.empty() && einheit.empty(); }
};
std::vector<AnzeigeZeile> Zeilen(CKWXBase* k, std::uint32_t fall, int start = 0);

// The drawing angle of the connecting pieces from the entry angle of the
// first chimney section (degrees): 90 below 45, 80 from 45 to 80, else the
// angle itself.
int Zeichenwinkel(double eintrittswinkel);

// The building's wall: the counted sections, the outdoor figure R, the
// wall's outer face X, the ceilings' inner width W, the brackets and the
// knee of the last counted section.
struct Gebaeude {
  int Abschnitte = 0;
  double R = 0.0;
  int X = 1200, W = 550;
  bool Konsolen = false, Knick = false;
};
Gebaeude BerechneGebaeude(const CZorvaneDoc& doc);

// A proof cell's verdict: 1 a number of 0 or more (green), 0 a negative
// one (red), -1 no number to test (the cell stays unfilled). A decimal
// comma counts as the point.
int ZellenUrteil(const std::string& wert);

class CNavWrzNeu : public CNavWrz {
 public:
  using CNavWrz::CNavWrz;
  void ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) override;
  void ZeichneKessel(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck, int x0, bool verb);
  void ZeichneBrennstoffgruppe(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck, int x0, bool verb);
  void ZeichneOffenerKamin(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck, int x0, bool verb);
  void ZeichneAbluftanlage(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck, int x0, bool verb);
  void ZeichneWerteZeilen(CSkizzenDC& dc, std::uint32_t fall, int x, int y, bool ueberschriften, int druck,
                          int breite, int unten);
};

class CNavRohrNeu : public CNavRohr {
 public:
  using CNavRohr::CNavRohr;
  void ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) override;
  void ZeichneWerte(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck, bool ueberschriften);
};

class CNavSchornNeu : public CNavSchorn {
 public:
  using CNavSchorn::CNavSchorn;
  void ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) override;
  void ZeichneAbschnitt(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck, bool knickTeil);
  void ZeichneWaende(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck, bool knickTeil, bool spalt);
  void ZeichneWerte(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck);
};

class CNavNebNeu : public CNavNeb {
 public:
  using CNavNeb::CNavNeb;
  void ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) override;
  void ZeichneWerte(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck);
};

class CNavHoseNeu : public CNavHose {
 public:
  using CNavHose::CNavHose;
  void ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) override;
  void ZeichneWerte(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck);
};

class CNavKopfNeu : public CNavKopf {
 public:
  using CNavKopf::CNavKopf;
  const char* Klasse() const override { return "CNavKopfNeu"; }
  void ZeichneGebaeude(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) override;
  void ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) override;
  void ZeichneSauger(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck);
  void ZeichneErgebnis(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck);
  void ZeichneVerbrennungsluft(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck);
  void ZeichneSaugerWerte(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck);
  void ZeichneNachweis(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck);
};

class CNavWTauscher : public CNavigate {  // kind 8
 public:
  explicit CNavWTauscher(CKWXBase* k) : CNavigate(k) {
    Art = ART_WTAUSCHER;
    Nachricht = kNachrichtEingabe;
  }
  const char* Klasse() const override { return "CNavWTauscher"; }
  void ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) override;
  void ZeichneWerte(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck);
};

class CNavAbgasABL : public CNavigate {  // kind 9
 public:
  explicit CNavAbgasABL(CKWXBase* k) : CNavigate(k) {
    Art = ART_ABGASABLUFT;
    Nachricht = kNachrichtEingabe;
  }
  const char* Klasse() const override { return "CNavAbgasABL"; }
  void ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) override;
  void ZeichneWerte(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck);
};

}  // namespace zv::skizze
