// The product sizes of the construction systems (table QUERSCHN) as the
// pipe section reads them.
//
// Seam: the reference-table layer implements it over its cross-section
// table and registers it at start; without one no system has sizes.
#pragma once

#include <optional>
#include <vector>

struct SystemGroesse {
  int QForm = 0, SysNr = 0;
  double Weite1 = 0, Weite2 = 0, WA = 0;
  int QFormS = 0;
  double W1S = 0, W2S = 0, WAS = 0;
};

class SystemQuerschnitte {
 public:
  virtual ~SystemQuerschnitte() = default;
  // The sizes of a system and shape by ascending WEITE1 (tag K_WEITE).
  virtual std::vector<SystemGroesse> Groessen(int sysnr, int qform) const = 0;
  // All sizes of a system in the order of tag K_SYS.
  virtual std::vector<SystemGroesse> SystemGroessen(int sysnr) const = 0;
  // The size of key "%5d%2d%5.3f%5.3f" (tag FINDWA).
  virtual std::optional<SystemGroesse> Suche(int sysnr, int qform, double weite1, double weite2) const = 0;
};

// The registered table, or null (not owned).
const SystemQuerschnitte* GetSystemQuerschnitte();
void SetzeSystemQuerschnitte(const SystemQuerschnitte* quelle);
