// The drawer classes of the first drawing style, one per component kind,
// and the building of a plant's drawer tree.
//
// The first style draws the plant plainly: the heat generators as boxes at
// the lower left, the connecting pieces as grey tubes to the right, the
// chimney as a shaft of one block per section and the chimney head on top
// (its symbol and summary table are CNavKopf's). The second drawing style
// derives from these classes and replaces their symbols; it registers its
// classes as a SkizzenStil.
#pragma once

#include <memory>
#include <string>

#include "calc/shell/fenster/skizze/navigate.h"

namespace zv::skizze {

class CNavWrz : public CNavigate {  // heat generator, kind 2
 public:
  CNavWrz(int nummer, CKWXBase* k);
  const char* Klasse() const override { return "CNavWrz"; }
  void ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) override;
};

class CNavRohr : public CNavigate {  // connecting piece, kind 5 (or 6)
 public:
  CNavRohr(int nummer, CKWXBase* k);
  CNavRohr(int art, int nummer, CKWXBase* k);
  const char* Klasse() const override { return "CNavRohr"; }
  void ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) override;
};

class CNavSchorn : public CNavigate {  // chimney section, kind 4
 public:
  CNavSchorn(int nummer, CKWXBase* k);
  const char* Klasse() const override { return "CNavSchorn"; }
  // Draws the section twice (the second copy 120 to the right) when the
  // plant has a breeches piece.
  void ZeichneBaum(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) override;
  void ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) override;
  int LinksVomPaar = 0, RechtsVomPaar = 0;
};

class CNavAbzweige : public CNavigate {  // junction, kind 1; draws nothing
 public:
  explicit CNavAbzweige(CKWXBase* k);
  const char* Klasse() const override { return "CNavAbzweige"; }
  void ZeichneSymbol(CSkizzenDC&, CSkizzenDC&, std::uint32_t, int) override {}
};

class CNavNeb : public CNavigate {  // secondary-air device, kind 3
 public:
  explicit CNavNeb(CKWXBase* k);
  const char* Klasse() const override { return "CNavNeb"; }
  void ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) override;
  int NebenSchacht = 0;  // beside the shaft
  int AmFuss = 0;        // at the foot
};

class CNavKopf : public CNavigate {  // chimney head, kind 7
 public:
  explicit CNavKopf(CKWXBase* k);
  const char* Klasse() const override { return "CNavKopf"; }
  void ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) override;
};

class CNavHose : public CNavigate {  // breeches piece, kind 0; draws nothing
 public:
  explicit CNavHose(CKWXBase* k);
  const char* Klasse() const override { return "CNavHose"; }
  void ZeichneSymbol(CSkizzenDC&, CSkizzenDC&, std::uint32_t, int) override {}
};

// The heat exchanger (kind 8) and the flue-gas/exhaust-air unit (kind 9)
// of the first style: plain boxes on the flue path.
class CNavGeraet : public CNavigate {
 public:
  CNavGeraet(int art, CKWXBase* k);
  const char* Klasse() const override { return Art == ART_WTAUSCHER ? "CNavGeraetWT" : "CNavGeraetABL"; }
  void ZeichneSymbol(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) override;
};

// The verdict mark of a row of the head's summary table: 1 passed (its
// number is 0 or more), 0 failed, -1 no number to test (no mark). The
// number is the value text, or the one after the label's last colon when
// the value is empty; a decimal comma counts as the point.
int KopfZeilenUrteil(const std::string& name, const std::string& wert);

// The classes of a drawing style. The second style registers its own; the
// first style is built when none is registered.
class SkizzenStil {
 public:
  virtual ~SkizzenStil() = default;
  // A drawer of kind `art` for component `k` (number 1-based in its list,
  // 0 for parts without a list); null: the first style's class is taken.
  virtual std::unique_ptr<CNavigate> Erzeuge(int art, int nummer, CKWXBase* k) = 0;
};
void SetzeSkizzenStil(SkizzenStil* stil);  // not owned; null: first style
SkizzenStil* AktuellerSkizzenStil();

// The first style's drawer of a kind.
std::unique_ptr<CNavigate> ErzeugeErsterStil(int art, int nummer, CKWXBase* k);

// The drawer tree of the plant: single occupancy one drawer per component
// of the component chain (next towards the heat generators, a junction's
// branch for its second chain); multiple occupancy the head drawer alone
// as the root (CNavKopf, or the second style's head with
// "Global"/"NavigateNeu"), marked as root with the occupancy table.
std::unique_ptr<CNavigate> BaueSkizzenBaum(CZorvaneDoc& doc);

}  // namespace zv::skizze
