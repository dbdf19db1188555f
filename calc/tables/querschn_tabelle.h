// QUERSCHN: the cross sections (sizes) of every construction system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/tables/tabelle.h"

// One size of a system as the pipe section reads it.
struct QuerschnittGroesse {
  int qform = 0, sysnr = 0;
  double weite1 = 0, weite2 = 0, wa = 0;
  int qformS = 0;
  double w1S = 0, w2S = 0, waS = 0;
};

class CQuerschnTabelle : public CTabelle {
 public:
  explicit CQuerschnTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);
  void SetFilterQuerschnitt(std::string_view query, std::string_view sort) { SetFilter(query, sort); }
  // The sizes of one system and shape in ascending first dimension (a walk
  // over the relation with "SYSNR=%d .and. QFORM=%d" sorted by WEITE1).
  std::vector<QuerschnittGroesse> Groessen(int sysnr, int qform);
  // Seeks an exact size on tag FINDWA (key "%5d%2d%5.3f%5.3f").
  bool SucheGroesse(int sysnr, int qform, double weite1, double weite2);
  QuerschnittGroesse Aktuell();
};

// The seek key of tag FINDWA.
std::string QuerschnittSchluessel(int sysnr, int qform, double weite1, double weite2);
