// The chimney section: limits, value descriptions, linked values, range
// check, product rules and captions.
#include "calc/physics/components/schorn.h"

#include <algorithm>
#include <cmath>

#include "calc/physics/components/anlage.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

using zv::text::format;
using zv::text::loadString;

// Gives a chimney section its input values with captions, units and limits, keeps linked values in
// step, checks them all against their ranges and names the products that fit. Construction runs
// SetzeWerte, which reads the shared limits once and copies them into the values of each section.
// Edits come in through WertGeaendert and EinheitGeaendert, which carry a change to the values
// tied to it. PruefeAlleGrenzen then tests the section as a whole, first renewing the maxima that
// depend on the length. GetProduktFilter and PasstProduktsatz state the product rules in two
// forms, as filter text and as a test of one record, so a change to one needs a look at the other.
CSchorn::Grenzen CSchorn::s_Grenzen;

namespace {
constexpr std::uint16_t kM = 0x0500, kProzent = 0x0600, kWdw = 0x0800;
}  // namespace

CSchorn::CSchorn() { SetzeWerte(); }

// Delegates to the default constructor first, so the descriptions and limits are in place before
// the values of the other section are copied in.
CSchorn::CSchorn(const CSchorn& other) : CSchorn() { KopiereVon(other, ROHR_KOPIE_ALLES); }

// Leaves the whole copy to CRohr. The group number is not carried over, so a caller who needs it
// sets it afterwards, as OeffneEingabe does.
CSchorn& CSchorn::operator=(const CSchorn& other) {
  CRohr::operator=(other);
  return *this;
}

const ModulKlasse* CSchorn::GetRuntimeClass() const { return &modulklasse::CSchorn; }

const std::string& CSchorn::GetSektion() {
  static const std::string sektion = "SCHORN";
  return sektion;
}

void CSchorn::SetzeWerte() {
  Grenzen& g = s_Grenzen;
  // An R_VOR of -1.0 marks limits that have not been read yet. The first section built reads them
  // for all, and later sections reuse the static object, so its values have to be in place before
  // the descriptions below copy them.
  if (g.R_VOR == -1.0) g.Lese(*this, "Schorn", "200.0", "0.0", "200.0");
  // Looks up the display unit by caption number. Values that pass the same number start with the
  // same unit, as Dh, SeiteA and SeiteB do with 1039, which matches the groups in
  // EinheitGeaendert.
  const auto e = [&g](int id) { return g.EinheitVon(id); };
  Rauhigkeit.Wert = g.R_VOR;
  Hersteller = ProfilLeseInt("Global", "HerstellerSysS", 0);
  HerstellerS = ProfilLeseInt("Global", "HerstellerSysS_S", 0);
  QForm.Wert = ProfilLeseInt("SCHORN", "QFORM", 0);
  QFormS.Wert = ProfilLeseInt("SCHORN", "QFORM_S", 1);

  const std::int16_t D = KWX_TYP_DEZIMAL, DP = KWX_TYP_DEZIMAL_POSITIV, T = KWX_TYP_TEXT;
  Laenge.SetBeschreibung(1036, 0, 58, 12, DP, e(1036), kM, 1192, 0, 59, g.Lmin, g.Lmax);
  // Hmax is only the starting maximum. WertGeaendert and PruefeAlleGrenzen replace it with the
  // current length, since the effective height is bounded by the section's length.
  WirksameHoehe.SetBeschreibung(1037, 0, 1081, 13, D, e(1036), kM, 1191, 2, 60, g.Hmin, g.Hmax);
  QForm.SetBeschreibung(1073, 0, 57, 10, D, 0, 0, 0, 0, 0, 0, 0);
  Dh.SetBeschreibung(1039, 0, 275, 45, D, e(1039), kM, 1189, 0, 63, g.Dhmin, g.Dhmax);
  SeiteB.SetBeschreibung(1186, 0, 62, 12, D, e(1039), kM, 1190, 0, 64, g.Dhmin, g.Dhmax);
  SeiteA.SetBeschreibung(1039, 0, 221, 44, D, e(1039), kM, 1189, 0, 65, g.Dhmin, g.Dhmax);
  Bauweise.SetBeschreibung(1075, 0, 143, 11, D, 0, 0, 0, 0, 0, 0, 0);
  Waermewiderstand.SetBeschreibung(1061, 0, 85, 9, DP, kWdw, kWdw, 0, 3, 67, 0, g.Wdwmax);
  Waermewiderstand.Status = 3;
  Wanddicke.SetBeschreibung(1196, 0, 68, 13, DP, e(1196), kM, 1197, 0, 69, g.Wamin, g.Wamax);
  WanddickeInnenrohr.SetBeschreibung(1088, 0, 68, 13, DP, e(1088), kM, 1103, 0, 69, g.Wamin, g.Wamax);
  Daemmdicke.SetBeschreibung(1089, 0, 68, 13, DP, e(1089), kM, 1229, 2, 69, g.Wamin, g.Wamax);
  Daemmdicke.Status = 2;
  // The percentages here and the lengths below describe the same zones in two ways, which is why
  // Prozent2 and Laenge2 share caption 1043. Each one is limited singly here; their sum is tested
  // in PruefeAlleGrenzen.
  Prozent2.SetBeschreibung(1043, 0, 234, 25, DP, kProzent, kProzent, 1194, 0, 70, 0, 100, 1);
  Prozent1.SetBeschreibung(1045, 0, 234, 25, DP, kProzent, kProzent, 1193, 0, 71, 0, 100, 1);
  Prozent3.SetBeschreibung(4712, 0, 77, 24, DP, kProzent, kProzent, 1647, 0, 71, 0, 100, 1);
  Prozent4.SetBeschreibung(1716, 0, 40, 8, DP, kProzent, kProzent, 1717, 0, 0, 0, 0);
  Laenge2.SetBeschreibung(1043, 0, 235, 29, DP, e(1043), kM, 1194, 0, 72, 0, 200, 1);
  Laenge1.SetBeschreibung(1045, 0, 235, 29, DP, e(1043), kM, 1193, 0, 71, 0, 200, 1);
  Laenge3.SetBeschreibung(4712, 0, 78, 28, DP, e(1043), kM, 1647, 0, 71, 0, 200, 1);
  Laenge4.SetBeschreibung(1716, 0, 40, 8, DP, e(1043), kM, 1717, 0, 0, 0, 0);
  Rauhigkeit.SetBeschreibung(1044, 0, 99, 45, DP, e(1044), kM, 1191, 0, 76, g.Rmin, g.Rmax);
  RauhigkeitAussen.SetBeschreibung(1159, 0, 99, 45, DP, e(1044), kM, 1202, 0, 76, g.Rmin, g.Rmax);
  ZetaSumme.SetBeschreibung(1059, 0, 40, 8, DP, 0, 0, 0, 3, 0, -10, 10);
  LUES.SetBeschreibung(1047, 0, 111, 13, DP, e(1047), kM, 1203, 0, 130, 0, 40);
  WaermewiderstandSchacht.SetBeschreibung(1218, 0, 40, 8, DP, kWdw, kWdw, 0, 2, 67, 0, g.Wdwmax);
  WaermewiderstandSchacht.Status = 2;
  BauweiseSchacht.SetBeschreibung(1217, 0, 143, 11, T, 0, 0, 0, 2, 0, 0, 0);
  BauweiseSchacht.Status = 2;
  QFormS.SetBeschreibung(1074, 0, 57, 10, D, 0, 0, 0, 0, 0, 0, 0);
  DhS.SetBeschreibung(1051, 0, 221, 44, D, e(1051), kM, 1184, 0, 63, g.Dhmin, g.Dhmax);
  SeiteAS.SetBeschreibung(1051, 0, 221, 44, D, e(1051), kM, 1184, 0, 65, g.Dhmin, g.Dhmax);
  SeiteBS.SetBeschreibung(1046, 0, 62, 12, D, e(1051), kM, 1253, 0, 64, g.Dhmin, g.Dhmax);
  RauhigkeitSchacht.SetBeschreibung(1058, 0, 99, 45, DP, e(1044), kM, 1192, 0, 76, g.Rmin, g.Rmax);
  WanddickeSchacht.SetBeschreibung(1198, 0, 68, 13, DP, e(1198), kM, 1199, 0, 69, g.Wamin, g.Wamax);
  Wert5.SetBeschreibung(1060, 0, 40, 8, DP, 0, 0, 0, 3, 0, -10, 10);
  Material.SetBeschreibung(1083, 0, 266, 8, T, 0, 0, 0, 0, 0, 0, 0);
  Text4.SetBeschreibung(1185, 0, 266, 8, T, 0, 0, 0, 0, 0, 0, 0);
  Eintrittswinkel.SetBeschreibung(1048, 0, 40, 8, DP, 0, 0, 0, 0, 91, 0, 0);
  Eintrittsart.SetBeschreibung(1158, 0, 40, 8, T, 0, 0, 0, 0, 0, 0, 0);
}

int CSchorn::GetSkizzenTyp() { return (Luftfuehrung == 1 || Luftfuehrung == 2) ? 9 : 1; }

// Builds the name in steps where a later match replaces an earlier one. The occupancy number
// appears only with several chimneys, and not when there are just two and the structure has an
// attachment: three chimneys give " (2)" for occupancy 2, two with an attachment give no number.
// An attachment's own text, and after it the overflow text, drop the number again.
std::string CSchorn::GetBezeichnung() {
  const ModulDokument& doc = Dokument();
  std::string text = loadString(145);
  const int n = doc.AnzahlSchornsteine();
  const bool aufsatzSchalter = Aufbau != nullptr && Aufbau->Aufsatz() != 0;
  if (n > 1 && !(n == 2 && aufsatzSchalter)) text += format(" (%d)", Belegung);
  if (Aufsatz) text = loadString(1072);
  if (HatUeberstroem) text = loadString(145) + " (" + loadString(10946) + ")";
  return text;
}

void CSchorn::GetAbschnittsTitel(std::string& text) {
  if (Aufsatz) {
    text = loadString(10196);
    return;
  }
  const int p = Aufbau != nullptr ? Aufbau->Ueberdruck() : 0;
  // This case has four titles of its own, chosen by pressure mode and position. With p at 1,
  // occupancy 1 and ErsterNachHosenstueck at 0 the text is 247. If the string table yields an
  // empty text, the general title below is used instead.
  if (Aufbau != nullptr && Aufbau->Hosenstueck() == 2) {
    const bool vor = Belegung == 1 && Aufbau->ErsterNachHosenstueck() == 0;
    text = loadString(p == 1 ? (vor ? 247 : 248) : (vor ? 249 : 250));
    if (!text.empty()) return;
  }
  const std::string basis = loadString(p == 1 ? 10198 : 10197);
  // The number is added for multiple occupancy or when AbsSchorn is not zero. String 10199 is used
  // as a format, so it must take a text first and an integer second.
  if (!Dokument().MehrfachBelegung() && (Aufbau == nullptr || Aufbau->AbsSchorn() == 0))
    text = basis;
  else
    text = format(loadString(10199).c_str(), basis.c_str(), Belegung);
}

// Proposes an insulation thickness from the annular gap. System kinds other than the three tested
// here are handed to WaehleSystemNachWiderstand and get no thickness from the gap.
void CSchorn::SetzeRingspaltVorgabe() {
  if (Aufbau == nullptr) return;
  if (!Aufbau->PasstSystemArt(0x120) && !Aufbau->PasstSystemArt(0x110) && !Aufbau->PasstSystemArt(0x130)) {
    WaehleSystemNachWiderstand();
    return;
  }
  const double g = BerechneRingspalt();
  double r;
  // Kind 0x130 needs a wider gap for the same thickness: a gap of 0.06 gives 0.015 here but 0.03
  // for the other two kinds. A gap below the smaller threshold returns early and leaves the
  // present values alone.
  if (Aufbau->PasstSystemArt(0x130)) {
    if (g >= 0.08) r = 0.03;
    else if (g >= 0.05) r = 0.015;
    else return;
  } else {
    if (g >= 0.03) r = 0.03;
    else if (g >= 0.015) r = 0.015;
    else return;
  }
  // The value and the layer are written together because UebernehmeEingabe can derive Daemmdicke
  // again from the layers, which would undo a change made only here.
  Daemmdicke.Wert = r;
  Schichten.SetzeMaterial(1, 43, r);
}

// Builds the filter expression for the product table. The second manufacturer m2 counts only for
// shaft products, and -1 means there is none.
void CSchorn::GetProduktFilter(std::string& text, bool schacht, long m, long m2) {
  const int p = Aufbau != nullptr ? Aufbau->Ueberdruck() : 0;
  const int f = Aufbau != nullptr ? Aufbau->Feucht() : 0;
  const int k = Luftfuehrung;
  if (schacht) {
    text = format(k == 3 ? "HERSTELLER=%ld .and. (SCHACHT=.T. .or. LAS_HL=.T.)" : "HERSTELLER=%ld .and. SCHACHT=.T.", m);
    if (m2 != -1) {
      // Swaps the first term for a bracketed pair by cutting at the first blank, so the templates
      // above must begin with a manufacturer term that holds no blank. With 5 and 7, "HERSTELLER=5
      // .and. SCHACHT=.T." becomes "(HERSTELLER=5 .or. HERSTELLER=7) .and. SCHACHT=.T.".
      const auto blank = text.find(' ');
      const std::string s = blank == std::string::npos ? text : text.substr(blank + 1);
      text = format("(HERSTELLER=%ld .or. HERSTELLER=%ld) %s", m, m2, s.c_str());
    }
    return;
  }
  const char* f0;
  // An attachment takes precedence over the air routing. Each template chosen from here on must
  // hold exactly one %ld, because the final format call passes the manufacturer alone.
  if (Aufsatz) {
    f0 = p == 1 ? "HERSTELLER=%ld .and. PUE=.T. .and. AUFSATZ=.T."
                : (f == 0 ? "HERSTELLER=%ld .and. AUFSATZ=.T."
                          : "HERSTELLER=%ld .and. (FU=.T. .or. PUE=.T.) .and. AUFSATZ=.T.");
  } else if (k != 0) {
    if (p == 0) f0 = f == 0 ? "HERSTELLER=%ld .and. EROHR=.T." : "HERSTELLER=%ld .and. EROHR=.T. .and. (FU=.T. .or. PUE=.T.)";
    else f0 = k != 3 ? "HERSTELLER=%ld .and. EROHR=.T. .and. PUE=.T." : "HERSTELLER=%ld .and. EROHR=.T. .and. PUE=.T. .and. LAS_HL=.F.";
  } else {
    if (p == 0) f0 = f == 0 ? "HERSTELLER=%ld .and. SCHORN=.T." : "HERSTELLER=%ld .and. SCHORN=.T. .and. (FU=.T. .or. PUE=.T.)";
    else f0 = "HERSTELLER=%ld .and. SCHORN=.T. .and. PUE=.T.";
  }
  text = format(f0, m);
}

bool CSchorn::IstProduktErlaubt(const BauartDatensatz&) { return true; }

// The record test agrees with the product filter: in humid
// negative-pressure operation a moisture-resistant (FU) or a
// positive-pressure (PUE) product fits, as the filter lists them.
bool CSchorn::PasstProduktsatz(const BauartDatensatz& satz) {
  const int p = Aufbau != nullptr ? Aufbau->Ueberdruck() : 0;
  const int f = Aufbau != nullptr ? Aufbau->Feucht() : 0;
  const bool feuchtFest = satz.Logisch("FU") || satz.Logisch("PUE");
  if (Aufsatz) {
    if (!satz.Logisch("AUFSATZ")) return false;
    // PUE counts as moisture-resistant too, so with humid operation and positive pressure together
    // a PUE product meets both conditions, while one with FU alone fails the second.
    bool passt = f == 1 ? feuchtFest : true;
    if (p == 1) passt = passt && satz.Logisch("PUE");
    return passt;
  }
  const char* art = Luftfuehrung != 0 ? "EROHR" : "SCHORN";
  bool passt;
  if (p == 0) passt = f == 0 ? satz.Logisch(art) : satz.Logisch(art) && feuchtFest;
  else passt = satz.Logisch(art) && satz.Logisch("PUE");
  // A set SHFT flag excludes the product for the matching air routing. The presence of SHFT_NH
  // decides for all three flags whether they are looked at, so tables without that field skip the
  // test.
  if (Luftfuehrung != 0 && passt && satz.HatFeld("SHFT_NH")) {
    if ((Luftfuehrung == 1 && satz.Logisch("SHFT_NH")) || (Luftfuehrung == 2 && satz.Logisch("SHFT_GLH")) ||
        (Luftfuehrung == 3 && satz.Logisch("SHFT_GEH")))
      passt = false;
  }
  return passt;
}

// Passes a new display unit on to the values of the same group and stores it for them, so Dh,
// SeiteA and SeiteB stay in one unit. The changed value itself is skipped, and a value in none of
// the groups goes to the layers.
void CSchorn::EinheitGeaendert(CWerte* wert) {
  const std::vector<std::vector<CWerte*>> gruppen = {
      {&Laenge, &WirksameHoehe}, {&Dh, &SeiteA, &SeiteB}, {&Laenge2, &Laenge1, &Laenge3},
      {&DhS, &SeiteAS, &SeiteBS}, {&Rauhigkeit, &RauhigkeitAussen, &RauhigkeitSchacht}};
  for (const auto& gruppe : gruppen) {
    if (std::find(gruppe.begin(), gruppe.end(), wert) == gruppe.end()) continue;
    for (CWerte* w : gruppe) {
      if (w == wert) continue;
      w->AnzeigeEinheit = wert->AnzeigeEinheit;
      SpeichereEinheit(*w);
    }
    return;
  }
  Schichten.EinheitGeaendert(wert);
}

int CSchorn::WertGeaendert(CWerte* wert) {
  if (wert == &Laenge) {
    WirksameHoehe.Maximum = Laenge.Wert;
    // Status 0 marks a typed value. With a new length of 12, a typed effective height of 8 stays,
    // while a zero or programme-set one becomes 12.
    if (WirksameHoehe.Wert == 0 || WirksameHoehe.Status != 0) WirksameHoehe.Wert = Laenge.Wert;
    if (Laenge1.Status != 0) CRohr::Vorschlag(&Laenge1);
    if (Laenge2.Status != 0) CRohr::Vorschlag(&Laenge2);
    CWDouble* const laengen[] = {&Laenge2, &Laenge1, &Laenge3};
    CWDouble* const anteile[] = {&Prozent2, &Prozent1, &Prozent3};
    // Wert6 decides which side leads: lengths if set, otherwise percentages. The base class is
    // called with the leading value, and both statuses are put back afterwards so that this
    // recalculation does not alter which values count as typed.
    for (int i = 0; i < 3; ++i) {
      CWDouble* w = Wert6 ? laengen[i] : anteile[i];
      CWDouble* partner = Wert6 ? anteile[i] : laengen[i];
      const std::uint16_t s1 = w->Status, s2 = partner->Status;
      CRohr::WertGeaendert(w);
      w->Status = s1;
      partner->Status = s2;
    }
    Kettensumme = Laenge.Wert;
    GleicheZonenAus();
    if (VerbLuft && Luftfuehrung != 3) VerbLuft->SetzeLaengeWennProgrammwert(Laenge.Wert);
    return 1;
  }
  if (wert == &WirksameHoehe || wert == &LUES) {
    // Marks the value as typed, which keeps a later change of length from overwriting the
    // effective height.
    wert->Status = 0;
    return 1;
  }
  return CRohr::WertGeaendert(wert);
}

// Runs through all parts without stopping at the first error, so meldungen, which is replaced and
// not appended to, holds every message. The result is a combination of flags to be tested for
// nonzero, and fehlerIds may be null. The check also changes the section: it marks a layer as
// used, renews a maximum and merges zones.
int CSchorn::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  std::string text;
  int fehler = 0;
  auto pruefe = [&](CWerte& w) {
    std::string m;
    int f = 0;
    w.PruefeGrenzen(m, fehlerIds, &f);
    text += m;
    fehler |= f;
  };
  auto pruefeTeil = [&](int ergebnis, const std::string& m) {
    text += m;
    fehler |= ergebnis != 0 ? 1 : 0;
  };
  // Has to come before the layer check so that the shaft wall, layer 4, counts as used there.
  if (Luftfuehrung != 0) Schichten.Schicht[4].Benutzt = 1;
  if (WandOhneSchichten()) {
    pruefe(Wanddicke);
  } else {
    std::string m;
    pruefeTeil(Schichten.PruefeAlleGrenzen(m, fehlerIds), m);
  }
  if (Luftfuehrung != 0) {
    switch (QFormS.Wert) {
      case 0: pruefe(DhS); break;
      case 1: pruefe(SeiteAS); break;
      case 2: pruefe(SeiteAS); pruefe(SeiteBS); break;
      default: break;
    }
    pruefe(LUES);
    pruefe(RauhigkeitSchacht);
    std::string m;
    fehler |= PruefeInnenrohrMitMassen(m, fehlerIds);
    text += m;
  }
  pruefe(Laenge);
  WirksameHoehe.Maximum = Laenge.Wert;
  pruefe(WirksameHoehe);
  switch (QForm.Wert) {
    case 0:
    case 1: pruefe(Dh); break;
    case 2: {
      pruefe(SeiteA);
      pruefe(SeiteB);
      const double a = SeiteA.Wert, b = SeiteB.Wert;
      // Only a notice that leaves the error flag alone. Sides of 0.30 and 0.18 have a ratio of
      // 1.67 and trigger it. The tests for positive sides also keep the divisions from meeting a
      // zero.
      if (ProfilLeseInt("Global", "Tuev", 1) != 0 && a > 0 && b > 0 && (a / b > 1.5 || b / a > 1.5))
        kwx::messages().messageBox(loadString(273), "", kwx::Buttons::Ok, kwx::Icon::None);
      break;
    }
    default: break;
  }
  FasseZone4Zusammen();
  if (Wert6) {
    pruefe(Laenge2);
    pruefe(Laenge1);
    pruefe(Laenge3);
    // The sum is checked through a copy of Laenge1, which lends its description, so the member
    // itself keeps its value and limits. Its maximum is the section's length.
    CWDouble summe = Laenge1;
    summe.Maximum = Laenge.Wert;
    summe.Status = 0;
    summe.Wert = Laenge2.Wert + Laenge1.Wert + Laenge3.Wert;
    pruefe(summe);
  } else {
    pruefe(Prozent2);
    pruefe(Prozent1);
    pruefe(Prozent3);
    // Same method for percentages: 50, 40 and 20 are each within range, but their sum of 110
    // exceeds the maximum of 100.
    CWDouble summe = Prozent1;
    summe.Maximum = 100;
    summe.Status = 0;
    summe.Wert = Prozent2.Wert + Prozent1.Wert + Prozent3.Wert;
    pruefe(summe);
  }
  pruefe(Rauhigkeit);
  {
    std::string m;
    pruefeTeil(Formstuecke.PruefeAlleGrenzen(m, fehlerIds), m);
    if (Luftfuehrung == 3) {
      pruefeTeil(Luftformstuecke.PruefeAlleGrenzen(m, fehlerIds), m);
    }
  }
  if (AbluftVentile && Dokument().MehrfachBelegung() && Aufbau != nullptr && Belegung <= Aufbau->Belegungsgrenze() &&
      Aufbau->AbgasAbluftAnlage() && Aufbau->AbluftVentilFuer(Belegung)) {
    std::string m;
    pruefeTeil(AbluftVentile->PruefeAlleGrenzen(m, fehlerIds), m);
  }
  if (Aufbau != nullptr && !Aufsatz &&
      (Aufbau->PasstSystemArt(0x2000) || Aufbau->PasstSystemArt(0x3000) ||
       (Aufbau->AbsVerb() == -1 && Aufbau->PasstSystemArt(0x1000))) &&
      VerbLuft) {
    std::string m;
    pruefeTeil(VerbLuft->PruefeAlleGrenzen(m, fehlerIds), m);
  }
  if (Ueberstroem) {
    std::string m;
    pruefeTeil(Ueberstroem->PruefeAlleGrenzen(m, fehlerIds), m);
  }
  meldungen = text;
  return fehler;
}
