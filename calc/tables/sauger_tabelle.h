// SAUGER: flue-gas fans with their usable flow range and pressure curve.
#pragma once

#include <string>
#include <string_view>

#include "calc/tables/auswahlliste.h"
#include "calc/tables/tabelle.h"

struct SaugerDaten {
  double a = 0, b = 0, c = 0, d = 0, volmin = 0, volmax = 0, omega = 0;
  std::string bmp;
};

class CSaugerTabelle : public CTabelle {
 public:
  explicit CSaugerTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);
  void SetFilterSauger(std::string_view query, std::string_view sort) { SetFilter(query, sort); }
  // Pressure of the current record's curve at flow V.
  double SaugerKennlinie(double v);
  // Axis maxima of the current record's diagram.
  void SaugerDiagrammBereich(double& druckBereich, double& volumenBereich);
  bool LiesSaugerDaten(long recno, SaugerDaten& daten);
  // Lists the fans of a maker for the configured country and proposes the
  // one with the lowest sufficient pressure at V (see the fan dialog). 1, or
  // 0 when no fan can be proposed (the proposal then holds the message).
  int FuelleSaugerListe(AuswahlListe& liste, double v, double druck, std::string& vorschlag, int hersteller,
                        std::string& aktuell, int einsatzMaske, double dichte);

  // First name line of the user's own address block; the program sets it.
  std::string m_AnwenderFirma;
};
