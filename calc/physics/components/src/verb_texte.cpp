// The connecting piece's exchange texts, its exchange-file import and the
// remedial measures the advisor applies to it.
#include <cmath>
#include <cstring>

#include "calc/physics/components/anlage.h"
#include "calc/physics/components/verb.h"
#include "calc/physics/tabellen.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/profile/inifile.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

using zv::text::format;

namespace {
constexpr double kPi = 3.141592654;
// Truncates rather than rounds, so a wall of 0.0006 m is written as 0 mm.
int Mm(double m) { return static_cast<int>(m * 1000); }
}  // namespace

// Sketch type 2 gives the piece as one length. Otherwise the length is split into the effective
// height and the rest: 2.0 m with 0.5 m of height gives L1 500 and L3 1500.
std::string CVerb::GetMasseXml() {
  if (GetSkizzenTyp() == 2)
    return format("<Masse><L1>%d</L1><DAEMM>%d</DAEMM></Masse>", Mm(Laenge.Wert), Mm(Wanddicke.Wert));
  // Stays at 90 degrees when there is no root module or its search yields no CRohr for this
  // occupancy.
  int winkel = 90;
  if (CModul* wurzel = Dokument().Wurzel())
    if (auto* s = dynamic_cast<CRohr*>(wurzel->SucheModul(MODUL_SCHORN, Belegung, 0)))
      winkel = static_cast<int>(s->Formstuecke.Eintrag[0].Winkel.Wert);
  return format("<Masse><L1>%d</L1><L3>%d</L3><DAEMM>%d</DAEMM><WINKEL>%d</WINKEL></Masse>",
                Mm(WirksameHoehe.Wert), Mm(Laenge.Wert - WirksameHoehe.Wert), Mm(Wanddicke.Wert), winkel);
}

// Appends to text without clearing it. The supply and then the branch are written after the
// closing tag, so they follow this element instead of lying inside it.
void CVerb::SchreibeXml(std::string& text, int) {
  bool kond = false;
  // One case of series A with its exit wall below the dew point is enough; empty slots are
  // skipped.
  for (const auto& z : ZustaendeA)
    if (z && z->TempInnenwandMuendung.Wert < z->Get(CStoff::Taupunkt)) kond = true;
  // Only 0 to 3 may reach GetQFormText; any other form is written as an empty word.
  const int form = QForm.Wert;
  const char* wort = (form >= 0 && form <= 3) ? GetQFormText(form) : "";
  text += format(
      "<VERBSTUECK BELEGUNG=%d POS=%d SYSTEM=%d GESTRECKT=%.2f WIRKSAM=%.2f QFORM=\"%s\" DURCHM=%.3f "
      "DURCHM2=%.3f ISOLIERUNG=\"%s\" PWU=\"%s\" WA=%f KOND=\"%s\">",
      Belegung == 0 ? 1 : Belegung, Position == 0 ? 1 : Position, GetSystemNr(), Laenge.Wert + LUES.Wert,
      WirksameHoehe.Wert, wort, form == 0 ? Dh.Wert : SeiteA.Wert, SeiteB.Wert,
      Waermewiderstand.Wert > 0 ? "JA" : "NEIN", Dokument().PwuStattPw() ? "JA" : "NEIN", Wanddicke.Wert,
      kond ? "JA" : "NEIN");
  SchreibeWiderstandXml(text);
  // The resistances of a CWaerme supply belong inside this element, hence before the closing tag.
  if (Zulauf != nullptr && std::strcmp(Zulauf->KlassenName(), "CWaerme") == 0) Zulauf->SchreibeWiderstandXml(text);
  text += "</VERBSTUECK>";
  if (Zulauf != nullptr) Zulauf->SchreibeXml(text, 0);
  if (Zweig != nullptr) Zweig->SchreibeXml(text, 0);
}

// Missing keys read as 0. Lengths, cross-section and bends must be in place before the geometry is
// calculated, and the limits are checked last: a violation sets EingabeStatus to 2, otherwise it
// becomes 1.
void CVerb::LeseTextblock(const std::string& pfad) {
  const auto ini = zv::profile::IniFile::load(pfad);
  const char* const s = "Verbindungsstück-1";
  Laenge.Wert = zv::text::parseDouble(ini.getString(s, "Länge", "0.0"));
  WirksameHoehe.Wert = zv::text::parseDouble(ini.getString(s, "WirksameHöhe", "0.0"));
  LeseUebergabeQuerschnitt(ini, s, "Durchmesser");
  const int b30 = ini.getInt(s, "AnzahlBögen30", 0), b45 = ini.getInt(s, "AnzahlBögen45", 0),
            b90 = ini.getInt(s, "AnzahlBögen90", 0);
  if (b30 > 0) Formstuecke.FuegeWiderstandEin(2, 30.0, 0, 1, b30, "");
  if (b45 > 0) Formstuecke.FuegeWiderstandEin(2, 45.0, 0, 1, b45, "");
  if (b90 > 0) Formstuecke.FuegeWiderstandEin(6, 90.0, 0, 1, b90, "");
  BerechneGeometrie();
  std::string meldung;
  EingabeStatus = PruefeAlleGrenzen(meldung, nullptr) ? 2 : 1;
}

void CVerb::LeseSchnelldaten(const CRohr& q) {
  // Key 8 is used for overpressure; key 1 applies otherwise, also when no Aufbau is set.
  const int k = (Aufbau != nullptr && Aufbau->Ueberdruck() == 1) ? 8 : 1;
  std::string name;
  GetDefBauArt(name, k, false);
  Schichten.LadeSystemSchichtNachName(name, 0, Rauhigkeit.Wert, RauhigkeitAussen.Wert, RauhigkeitSchacht.Wert, 0);
  if (Luftfuehrung != 0) {
    GetDefBauArt(name, k, true);
    double r1 = 0, r2 = 0;
    Schichten.LadeSystemSchichtNachName(name, 4, r1, r2, RauhigkeitSchacht.Wert, 0);
  }
  Laenge.Wert = q.Laenge.Wert;
  WirksameHoehe.Wert = q.WirksameHoehe.Wert;
  QForm.Wert = q.QForm.Wert;
  Dh.Wert = q.Dh.Wert;
  BerechneGeometrie();
  const CZetaEintrag& e = q.Formstuecke.Eintrag[0];
  Formstuecke.FuegeWiderstandEin(e.Art, e.Winkel.Wert, 0, 0xFFFF, e.Anzahl.Wert, "");
  if (Luftfuehrung != 0) {
    QFormS.Wert = 0;
    // Needs the Flaeche calculated above. For Dh 0.2 m, 0.0314 m² becomes 0.0785 m² and the
    // diameter rounds to 0.316 m; the area keeps its unrounded value.
    FlaecheS.Wert = 2.5 * Flaeche.Wert;
    DhS.Wert = Runden(std::sqrt(4 * FlaecheS.Wert / kPi), 1000);
    UmfangS.Wert = DhS.Wert * kPi;
    PruefeLuftspalt();
    for (const CZetaEintrag& l : q.Luftformstuecke.Eintrag)
      Luftformstuecke.FuegeWiderstandEin(l.Art, l.Winkel.Wert, 0, 0xFFFF, l.Anzahl.Wert, "");
    Luftformstuecke.FuegeWiderstandEin(6, 90.0, 0, 0xFFFF, 2, "");
  }
  std::string meldung;
  EingabeStatus = PruefeAlleGrenzen(meldung, nullptr) ? 2 : 1;
}

void CVerb::SetzeRingspaltVorgabe() {
  if (Luftfuehrung != 0) {
    // The annular gap is filled with insulation (layer 2): the gap counts
    // as measured, so that no product lookup sets the shaft again.
    const double spalt = BerechneRingspalt();
    if (spalt < 0.015) return;
    SCHICHT& daemmung = Schichten.Schicht[2];
    daemmung.Dicke.Wert = spalt;
    // Without a record for material 43 the layer keeps its old name.
    if (auto satz = zv::physics::Tabellen().Material(43)) daemmung.Bezeichnung.Text = satz->BEZ;
    Daemmdicke.Wert = spalt;
    Wert8 = 1;
    return;
  }
  // A layered wall of its own: no construction type, no product system.
  Wandaufbau.Wert = 1;
  Material.Text.clear();
  Rauhigkeit.Status = 0;
  Hersteller = 0;
  BauartAktiv1 = 0;
  Bauweise.Wert = 6;
  Waermewiderstand.Status = 3;
  Schichten.SetzeMaterial(1, 3, 0.001);
  Schichten.LadeMaterialwerte(1, 3);
  Schichten.SetzeMaterial(2, 36, 0.03);
  Schichten.LadeMaterialwerte(2, 36);
}

void CVerb::SetzeAbgasklappe() {
  Formstuecke.KlappeAuswahl.Wert = 3;
  Formstuecke.Vorschlag(&Formstuecke.KlappeAuf);
  Formstuecke.Vorschlag(&Formstuecke.KlappeZu);
  Formstuecke.KlappeTyp.Text.clear();
  Formstuecke.KlappeHersteller.Text = "vorhanden, nach DIN3388-4/thermisch";
}

// Raises the effective height to half the length: 0.4 m of 2.0 m becomes 1.0 m. A zero length
// leaves first, before the division, and a share of exactly 0.5 is left alone.
void CVerb::BegrenzeAnteil() {
  if (Laenge.Wert == 0 || WirksameHoehe.Wert / Laenge.Wert >= 0.5) return;
  WirksameHoehe.Wert = 0.5 * Laenge.Wert;
  WinkelVorgabe = 1;
  Dokument().EintrittswinkelWeitergeben();
}

void CVerb::PasseQuerschnittAn(double massenstrom, const std::vector<double>& groessen) {
  QForm.Wert = 0;
  const double a = 0.24 * std::pow(massenstrom, 0.7);
  double d = std::sqrt(4 * a / kPi);
  // The neighbouring sizes of the system: the next above and below d.
  double oben = -1, unten = -1;
  // The list may be in any order; a size equal to d counts as both neighbours.
  for (double g : groessen) {
    if (g >= d && (oben < 0 || g < oben)) oben = g;
    if (g <= d && (unten < 0 || g > unten)) unten = g;
  }
  // A tie goes to the smaller size. With a neighbour on one side only, that one is taken, and an
  // empty list keeps the calculated d.
  if (unten >= 0 && (oben < 0 || std::fabs(d - unten) <= std::fabs(d - oben))) d = unten;
  else if (oben >= 0) d = oben;
  Dh.Wert = d;
  SeiteA.Wert = SeiteB.Wert = 0;
  BerechneQuerschnittInnen(Dh.Wert, 0, 0, 0, &Flaeche.Wert, &Umfang.Wert, &Dh.Wert);
}
