#include "calc/physics/kennzeichnung.h"

#include <cmath>

#include "calc/physics/rechnen.h"
#include "calc/physics/umgebung.h"
#include "platform/archive/archive.h"
#include "platform/text/cformat.h"

CKennzeichnung::CKennzeichnung() { Bezeichnung.SetBeschreibung(1046, 0, 40, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0); }

void CKennzeichnung::BildeKennzeichnung(const CRechnen& a, const CRechnen& b, double zusatzdruck,
                                        int brennstoffZeile, bool verbindungsstueck) {
  Verbindungsstueck = verbindungsstueck;
  const int brennstoffGruppe = zv::physics::Brennstoff(brennstoffZeile).GRUPPE;
  const bool fest = brennstoffGruppe == 1 || brennstoffGruppe == 2;

  const double te = a.TempEintritt.Wert;
  struct Stufe {
    double bis;
    const char* klasse;
    bool nurFluessigGas;
  };
  static constexpr Stufe kStufen[] = {{80, "080", true},   {100, "100", true},  {120, "120", true},
                                      {140, "140", true},  {160, "160", true},  {200, "200", true},
                                      {250, "250", true},  {300, "300", true},  {400, "400", false},
                                      {450, "450", false}, {600, "600", false}};
  const char* klasse = "???";
  for (const auto& s : kStufen)
    if (te <= s.bis && !(s.nurFluessigGas && fest)) {
      klasse = s.klasse;
      break;
    }
  Temperaturklasse = std::string("T") + klasse;

  double v = b.DruckRuhe.Wert - b.DruckSumme.Wert;
  if (verbindungsstueck) v += zusatzdruck;
  Druckklasse = v >= 0.0 ? "N1/N2" : (v >= -200.0 ? "P1/P2" : "H1/H2");

  const double r = a.WiderstandWand.Wert;
  long n = std::isfinite(r) ? static_cast<long>(std::floor(100.0 * r)) : 0;
  if (n > 99) n = 99;
  if (n < 0) n = 0;
  Waermeklasse = zv::text::format("TR%02ld", n);

  if (!verbindungsstueck && zv::physics::Anlage().Feuchtbetrieb())
    Kondensatklasse = "W";
  else
    Kondensatklasse =
        a.TempInnenwandMuendung.Wert - (a.Get(CStoff::Taupunkt) + a.Get(CStoff::TaupunktZuschlag)) >= 0.0 ? "D" : "W";

  Russbrandklasse = fest ? "G" : "O";

  switch (brennstoffGruppe) {
    case 2:
      Korrosionsklasse = "3";
      break;
    case 1:
      Korrosionsklasse = zv::physics::Anlage().FeuerstaettenArt() == 1 ? "2" : "3";
      break;
    case 3:
      Korrosionsklasse = "2";
      break;
    default:
      Korrosionsklasse = "1";
      break;
  }

  Bezeichnung.Text = Text();
}

std::string CKennzeichnung::Text() const {
  if (Temperaturklasse.empty()) return {};
  return "DIN V 18160-1 - " + Temperaturklasse + "-" + Druckklasse + "-" + Kondensatklasse + "-" + Korrosionsklasse +
         "-" + Russbrandklasse + "-" + Waermeklasse;
}

void CKennzeichnung::Serialize(zv::archive::ArchiveWriter& ar) const {
  for (const std::string* s : {&Temperaturklasse, &Druckklasse, &Korrosionsklasse, &Russbrandklasse,
                               &Kondensatklasse, &Waermeklasse})
    ar.string(*s);
}

void CKennzeichnung::Serialize(zv::archive::ArchiveReader& ar) {
  for (std::string* s : {&Temperaturklasse, &Druckklasse, &Korrosionsklasse, &Russbrandklasse, &Kondensatklasse,
                         &Waermeklasse})
    *s = ar.string();
}
