// The chimney section's two importers: the hand-over exchange file and the
// pipe section of a quick-calculation file.
#include <cmath>

#include "calc/physics/components/schorn.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/profile/inifile.h"
#include "platform/text/cformat.h"

namespace {
// Material code texts of the exchange file and the construction type each
// stands for (empty: the default construction type).
const char* const kMaterialCodes[][2] = {
    {"AF - Aluminium, flexibel", "FLEX-Rohr"},
    {"AS - Aluminium, starr", "ALU"},
    {"AU - Aluminium", "ALU"},
    {"AZ - Asbestzement", ""},
    {"BE - Beton", "Betonkanal"},
    {"DF - Dämmung, flexibel (Wolle, Schütt-)", ""},
    {"DL - Dämmung, stehender Luftspalt", ""},
    {"DS - Dämmung, starr (Schalen, Platten)", ""},
    {"EF - Edelstahl, flexibel", "FLEX-Rohr"},
    {"ES - Edelstahl, starr", "Edelstahlrohr"},
    {"FZ - Faserzement", ""},
    {"FS - Fibersilikat", ""},
    {"GI - Gips", ""},
    {"GL - Glas", "Glasrohr"},
    {"KE - Keramik/Schamotte", "Keramikrohr"},
    {"KF - Kunststoff, flexibel", "FLEX-Rohr"},
    {"KS - Kunststoff, starr", "Kunstoff (PVDF)"},
    {"MW - Mauerwerk", "Mauerwerk d>=11,5 cm"},
    {"SB - Stahlblech, beschichtet", "Stahlrohr"},
    {"SK - Schamotte/Keramik", "Keramikrohr"},
    {"ST - Stahlblech, schwarz", "Stahlrohr"},
};

double IniDouble(const zv::profile::IniFile& ini, const char* sektion, const char* schluessel) {
  return zv::text::parseDouble(ini.getString(sektion, schluessel, "0.0"));
}

constexpr std::uint16_t kZentimeter = 0x0502;
}  // namespace

std::string MaterialBauart(const std::string& code) {
  for (const auto& zeile : kMaterialCodes)
    if (code == zeile[0]) return zeile[1];
  return {};
}

std::string CRohr::LeseUebergabeQuerschnitt(const zv::profile::IniFile& ini, const char* s, const char* laenge) {
  const std::string form = ini.getString(s, "Querschnittsform");
  Dh.AnzeigeEinheit = SeiteA.AnzeigeEinheit = SeiteB.AnzeigeEinheit = kZentimeter;
  const std::string a = ini.getString(s, laenge), b = ini.getString(s, "Breite");
  if (form == "Rund" || form == "Quadratisch") {
    QForm.Wert = form == "Rund" ? 0 : 1;
    Dh.SetWertText(a);
  } else if (form == "Rechteckig" || form == "Oval") {
    QForm.Wert = form == "Rechteckig" ? 2 : 3;
    SeiteA.SetWertText(a);
    SeiteB.SetWertText(b);
  }
  Wanddicke.Status = Rauhigkeit.Status = RauhigkeitAussen.Status = RauhigkeitSchacht.Status = 2;
  std::string name = MaterialBauart(ini.getString(s, "Material"));
  if (name.empty()) GetDefBauArt(name, 8, false);
  Schichten.LadeSystemSchichtNachName(name, 0, Rauhigkeit.Wert, RauhigkeitAussen.Wert, RauhigkeitSchacht.Wert, 0);
  Bauweise.Wert = 6;
  Waermewiderstand.Status = 3;
  return form;
}

void CSchorn::LeseAbgasanlage(const std::string& pfad) {
  const auto ini = zv::profile::IniFile::load(pfad);
  const char* const s = "Abgasanlage";
  Laenge.Wert = IniDouble(ini, s, "GestreckteLänge");
  WirksameHoehe.Wert = IniDouble(ini, s, "WirksameHöhe");
  if (Laenge.Wert != WirksameHoehe.Wert) WirksameHoehe.Status = 0;
  const std::string form = LeseUebergabeQuerschnitt(ini, s, "Länge");
  // An imported oval keeps its shape; the side rule makes rectangles and
  // squares of the other shapes.
  if (form != "Oval") {
    const double s1 = SeiteA.Wert, s2 = SeiteB.Wert;
    if (s1 != 0 && s2 != 0) {
      QForm.Wert = 2;
    } else if (s1 == 0 && s2 != 0) {
      SeiteA.Wert = s2;
      SeiteB.Wert = 0;
      QForm.Wert = 1;
    } else if (s1 != 0 && s2 == 0) {
      QForm.Wert = 1;
    }
  }
  BerechneGeometrie();
  double a = IniDouble(ini, "Verbindungsstück-1", "EintrittsWinkel");
  if (a < 45) a = 45;
  if (a > 90) a = 90;
  WinkelUebernehmen = 1;
  if (Formstuecke.FuegeWiderstandEin(CZeta::Abzweig, a, 0, 4, 1, "") >= 0) Eintrittswinkel.Wert = a;
  const int b30 = ini.getInt(s, "AnzahlBögen30", 0), b45 = ini.getInt(s, "AnzahlBögen45", 0),
            b90 = ini.getInt(s, "AnzahlBögen90", 0);
  if (b30 > 0) Formstuecke.FuegeWiderstandEin(2, 30.0, 0, 1, b30, "");
  if (b45 > 0) Formstuecke.FuegeWiderstandEin(2, 45.0, 0, 1, b45, "");
  if (b90 > 0) Formstuecke.FuegeWiderstandEin(6, 90.0, 0, 1, b90, "");
  std::string meldung;
  EingabeStatus = PruefeAlleGrenzen(meldung, nullptr) ? 2 : 1;
}

void CSchorn::LeseSchnelldaten(const CRohr& q) {
  struct Wahl {
    const char* Schluessel;
    int Vorgabe;
    bool Luftschicht;
  };
  static const Wahl kWahl[21] = {
      {nullptr, 0, false}, {"Sys1", 13, false},  {"Sys2", 14, false},  {"Sys3", 13, false},
      {"Sys4", 14, false}, {"Sys5", 9, false},   {"Sys6", 9, false},   {"Sys7", 15, false},
      {"Sys8", 12, false}, {"Sys9", 17, false},  {nullptr, 0, false},  {"Sys10", 1, false},
      {"Sys11", 3, false}, {"Sys12", 2, false},  {"Sys13", 1, true},   {"Sys14", 3, true},
      {nullptr, 0, false}, {"Sys15", 1, false},  {"Sys16", 1, false},  {"Sys17", 9, false},
      {"Sys18", 9, false}};
  int system = 0;
  bool luftschicht = false;
  if (q.Wert7 >= 1 && q.Wert7 <= 20 && kWahl[q.Wert7].Schluessel != nullptr) {
    system = ProfilLeseInt("QuickSpeed", kWahl[q.Wert7].Schluessel, kWahl[q.Wert7].Vorgabe);
    luftschicht = kWahl[q.Wert7].Luftschicht;
  }
  Wandaufbau.Wert = 1;
  Bauweise.Wert = 6;
  Schichten.LadeSystemSchicht(system, 0, Rauhigkeit.Wert, RauhigkeitAussen.Wert, RauhigkeitSchacht.Wert, 0);
  if (GetLuftfuehrung() != 0) {
    double r1 = 0, r2 = 0;
    Schichten.LadeSystemSchicht(ProfilLeseInt("QuickSpeed", "Sys19", 16), 4, r1, r2, RauhigkeitSchacht.Wert, 0);
    if (luftschicht) Schichten.SetzeMaterial(1, ProfilLeseInt("QuickSpeed", "Sys20", 36), 0.02);
  }
  Laenge.Wert = q.Laenge.Wert;
  WirksameHoehe.Wert = q.WirksameHoehe.Wert;
  Prozent1.Wert = q.Prozent1.Wert;
  WertGeaendert(&Prozent1);
  QForm.Wert = q.QForm.Wert;
  Dh.Wert = q.Dh.Wert;
  SeiteA.Wert = QForm.Wert == 1 ? q.Dh.Wert : q.SeiteA.Wert;
  SeiteB.Wert = q.SeiteB.Wert;
  BerechneGeometrie();
  const CZetaEintrag& e = q.Formstuecke.Eintrag[0];
  Formstuecke.FuegeWiderstandEin(e.Art, e.Winkel.Wert, 0, 0xFFFF, e.Anzahl.Wert, "");
  if (GetLuftfuehrung() != 0) {
    QFormS.Wert = 1;
    FlaecheS.Wert = 2.5 * Flaeche.Wert;
    const double seite = Runden(std::sqrt(FlaecheS.Wert), 1000);
    DhS.Wert = SeiteAS.Wert = seite;
    UmfangS.Wert = 4 * seite;
    PruefeLuftspalt();
    for (const CZetaEintrag& l : q.Luftformstuecke.Eintrag)
      Luftformstuecke.FuegeWiderstandEin(l.Art, l.Winkel.Wert, 0, 0xFFFF, l.Anzahl.Wert, "");
  }
  std::string meldung;
  EingabeStatus = PruefeAlleGrenzen(meldung, nullptr) ? 2 : 1;
}
