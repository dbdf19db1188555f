// The pipe section's cross sections: setting them, the annular gap of an
// air-flue section, the default inlet fitting and the reaction to edited
// values.
#include <cmath>

#include "calc/physics/components/anlage.h"
#include "calc/physics/components/rohr.h"
#include "calc/physics/tabellen.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/text/cformat.h"

void CRohr::BerechneGeometrie() {
  BerechneQuerschnitt(Dh.Wert, SeiteA.Wert, SeiteB.Wert, Wanddicke.Wert, QForm.Wert, &Flaeche.Wert, &Umfang.Wert,
                      &Dh.Wert, &UmfangAussen.Wert, &DhAussen.Wert);
}

void CRohr::BerechneSchachtGeometrie() {
  BerechneQuerschnitt(DhS.Wert, SeiteAS.Wert, SeiteBS.Wert, WanddickeSchacht.Wert, QFormS.Wert, &FlaecheS.Wert,
                      &UmfangS.Wert, &DhS.Wert, &WertS2.Wert, &WertS1.Wert);
}

bool CRohr::SetzeQuerschnitt(double d, double a, double b, int form, double dS, double aS, double bS,
                             int formS) {
  Dh.Wert = d;
  SeiteA.Wert = a;
  SeiteB.Wert = b;
  QForm.Wert = form;
  BerechneGeometrie();
  if (Luftfuehrung != 0) {
    DhS.Wert = dS;
    QFormS.Wert = formS;
    SeiteAS.Wert = aS;
    SeiteBS.Wert = bS;
  }
  return PruefeLuftspalt();
}

bool CRohr::PruefeLuftspalt() {
  if (Luftfuehrung == 0) return true;
  // A shaft that is not entered by hand takes the size the product system
  // gives for the inner pipe.
  if (IstProduktSystem() && Wert8 == 0 && LeseSystemQuerschnitt()) BerechneSchachtGeometrie();
  if (BerechneRingspalt() - Daemmdicke.Wert < 0) return false;
  PruefeMindestRingspalt();
  if (Bauweise.Wert == 6) return true;
  if (Luftfuehrung != 2)
    Wanddicke.Wert = (DhS.Wert - Dh.Wert) * 0.5 + WanddickeSchacht.Wert;
  else
    Wanddicke.Wert = WanddickeInnenrohr.Wert + Daemmdicke.Wert;
  return true;
}

// Width of the annular gap between the inner pipe and the shaft. The two
// structure switches double the pipe dimension; for rectangular and oval
// shafts they double the pipe term too (the shaft term stays as it is).
double CRohr::BerechneRingspalt() const {
  const bool doppelt = IstVerbindungsstueck == 0 && Aufbau != nullptr && Aufbau->RingspaltSchalter1() != 0 &&
                       Aufbau->RingspaltSchalter2() == 0;
  const double f = doppelt ? 2.0 : 1.0;
  const double w = WanddickeInnenrohr.Wert;
  const double a = SeiteA.Wert, b = SeiteB.Wert, d = Dh.Wert;
  const int rohr = QForm.Wert;
  double breite2 = 0.0;
  switch (QFormS.Wert) {
    case 0:
      if (rohr == 0) breite2 = DhS.Wert - f * d - 2 * w;
      else if (rohr == 1) breite2 = DhS.Wert - f * std::sqrt(2 * a * a) - 2 * w;
      else if (rohr == 2) breite2 = DhS.Wert - f * std::sqrt(a * a + b * b) - 2 * w;
      else if (rohr == 3) breite2 = DhS.Wert - f * std::max(a, b) - 2 * w;
      break;
    case 1:
      if (rohr == 0 || rohr == 1) breite2 = SeiteAS.Wert - f * d - 2 * w;
      else if (rohr == 2 || rohr == 3) breite2 = SeiteAS.Wert - f * std::max(a, b) - 2 * w;
      break;
    case 2:
    case 3:
      if (rohr == 0 || rohr == 1) breite2 = std::min(SeiteAS.Wert, SeiteBS.Wert) - f * d - 2 * w;
      else if (rohr == 2 || rohr == 3)
        breite2 = std::min(SeiteAS.Wert - f * a, SeiteBS.Wert - f * b) - 2 * w;
      break;
    default:
      break;
  }
  return 0.5 * breite2;
}

void CRohr::PruefeMindestRingspalt() {
  const int m = ProfilLeseInt("Material", "Luft", 40);
  const double rest = BerechneRingspalt() - Daemmdicke.Wert;
  if (rest > 0)
    Schichten.SetzeMaterial(3, m, rest);
  else
    Schichten.Schicht[3].Dicke.Wert = 0;
}

// The gap is coupled to the flue unless the profile switches the coupling
// off ("Global"/"RingSpalt" not 0): the heat the combustion air takes up in
// the gap belongs to the proof of an air-flue system (EN 13384-1 5.11.3).
// With several appliances on one air-flue chimney as with one.
bool CRohr::PruefeGrenzWDW() const {
  if (ProfilLeseInt("Global", "RingSpalt", 0) != 0 || Luftfuehrung != 3) return false;
  CWdw wand = Schichten;
  wand.BerechneWiderstand(Dh.Wert, Dh.Wert, QForm.Wert, 400.0, 0, 0, 200.0, 1.0, 3);
  const double grenze = zv::text::parseDouble(ProfilLeseString("WDW", "GrenzWDW", "0.65"));
  return wand.Widerstand.Wert <= grenze;
}

double CRohr::InnenrohrDicke() const {
  if (Bauweise.Wert != 6) return WanddickeInnenrohr.Wert + Daemmdicke.Wert;
  // Layers 3 and 4 of an air-flue section are the gap and the shaft's wall;
  // an air layer ends the inner pipe before that too.
  const auto& tab = zv::physics::Tabellen();
  double dicke = 0.0;
  for (int i = 0; i < 3; ++i) {
    const SCHICHT& s = Schichten.Schicht[i];
    if (s.Luftschicht) break;
    // A layer standing for a whole air-flue product (not spread over the
    // layers) holds the gap and the outer pipe in its thickness: of it the
    // positions before the product's air layer count.
    const auto satzNr = s.Systemnummer > 0 && Schichten.LasVerteilung == 0 ? tab.SucheSystem(s.Systemnummer)
                                                                          : std::nullopt;
    const auto satz = satzNr ? tab.Bauart(*satzNr) : std::nullopt;
    if (satz && satz->LAS_HL) {
      for (int p = 0; p < 5; ++p) {
        const auto m = tab.Material(satz->S[p]);
        if (!m) continue;
        if (m->LUFT) return dicke;
        dicke += satz->W[p];
      }
      return dicke;
    }
    dicke += s.Dicke.Wert;
  }
  return dicke;
}

void CRohr::SetzeRingspaltKanal() {
  if (!VerbLuft) return;
  const double t = InnenrohrDicke();
  double aa = 0, ua = 0, dh = 0;
  BerechneQuerschnittInnen(Dh.Wert + 2 * t, SeiteA.Wert + 2 * t, SeiteB.Wert + 2 * t, QForm.Wert, &aa, &ua, &dh);
  const double frei = FlaecheS.Wert - aa;
  const double umfang = UmfangS.Wert + ua;
  VerbLuft->SetzeKanal(Laenge.Wert, QFormS.Wert, std::max(RauhigkeitAussen.Wert, RauhigkeitSchacht.Wert), frei,
                       umfang, umfang != 0 ? 4 * frei / umfang : 0.0);
}

bool CRohr::SetzeLasWand() {
  if (Luftfuehrung != 1 || Dokument().LasWandregelAus() || Schichten.LasVerteilung != 0) return false;
  double summe = 0;
  for (const SCHICHT& s : Schichten.Schicht) summe += s.Dicke.Wert;
  Wanddicke.Wert = summe;
  DhAussen.Wert = Dh.Wert + 2 * Wanddicke.Wert;
  const double r = Schichten.Widerstand.Wert, d = Daemmdicke.Wert;
  if (r >= 0.4) Waermewiderstand.Wert = r;
  else if (r > 0.12) Waermewiderstand.Wert = d >= 0.015 ? 0.4 : r;
  else Waermewiderstand.Wert = d >= 0.03 ? 0.4 : (d >= 0.015 ? 0.22 : r);
  return true;
}

void CRohr::SetzeStandardEintritt() {
  if (EingabeStatus != 0 || !WinkelUebernehmen || (Aufbau != nullptr && Aufbau->AbsVerb() < 0)) return;
  Eintrittswinkel.Wert = 90.0;
  Formstuecke.KlappeAuswahl.Wert = 0;
  CZetaEintrag& e = Formstuecke.Eintrag[0];
  e.Winkel.Wert = 90.0;
  // The marks of an inlet the program puts in: its coefficient follows
  // from the angle, the row is shown as the inlet, and it was inserted by
  // the program.
  e.WinkelAbhaengig = 1;
  e.Sichtbar = 3;
  e.Automatisch = 1;
  auto setze = [&](std::int16_t art, const char* text, double w1, double w2) {
    e.Art = art;
    e.Bezeichnung.Text = text;
    e.Wert1 = w1;
    e.Wert2 = w2;
    // The inlet stands at right angles: its angle may be nothing else.
    e.Winkel.Minimum = 90.0;
    e.Winkel.Maximum = 90.0;
    e.Anzahl.Wert = 1;
  };
  switch (Eintrittsart.Wert) {
    case 0: setze(12, "Abzweige", 0.0, 0.0); break;
    case 1:
      setze(1, "Knick (Ld/Dh >=30)", 10.0, 0.0);
      Formstuecke.ZetaEinesEintrags(0);
      break;
    case 2:
      setze(5, "Bogen (mittel) (Ld/Dh >=30)", 60.0, 60.0);
      Formstuecke.ZetaEinesEintrags(0);
      break;
    default: break;
  }
}

double CRohr::NaechsteNennweite(double d, double* zweiter, const std::vector<Nennweite>& groessen) const {
  if (d == -1) d = Dh.Wert;
  double p = 999999.99, pW1S = 0.0, letzte = d;
  for (const Nennweite& g : groessen) {
    const double w = g.Weite1;
    letzte = w;
    if (w == d) {
      if (zweiter) *zweiter = g.W1S;
      return d;
    }
    if (w > d) {
      if (w == 0) return 0;
      if (std::fabs(d - p) <= w - d) {
        if (zweiter) *zweiter = pW1S;
        return p;
      }
      if (zweiter) *zweiter = g.W1S;
      return w;
    }
    p = w;
    pW1S = g.W1S;
  }
  return letzte;
}

// An air-flue product spread over the layers (the pipe, the gap and the
// outer pipe each in its own layer) gives the section's sizes as much as a
// product standing for the whole wall in the first layer.
bool CRohr::IstProduktSystem() const {
  return Schichten.Schicht[0].Systemschicht != 0 || (Schichten.LasVerteilung != 0 && GetSystemNr() > 0);
}

int CRohr::GetSystemNr() const {
  const int n = Schichten.Schicht[0].Systemnummer;
  return n >= 1 ? n : -1;
}

int CRohr::GetSystemNrS() const {
  const int n = Schichten.Schicht[4].Systemnummer;
  return n >= 1 ? n : -1;
}

void CRohr::PruefeInnenrohr(std::string& text, std::vector<int>* fehlerIds, int* fehler) {
  text.clear();
  if (Luftfuehrung == 0 || BerechneRingspalt() - Daemmdicke.Wert >= 0) return;
  text = "Innenrohr paßt nicht in den Schacht !!\r\n";
  if (fehler) *fehler = 1;
  if (fehlerIds) fehlerIds->push_back(QForm.Wert != 0 ? SeiteA.ControlId : Dh.ControlId);
}

void CRohr::GetInfoText(std::string& text, int controlId) {
  text.clear();
  if (controlId != Dh.ControlId && controlId != SeiteA.ControlId) return;
  if (Luftfuehrung != 0 && BerechneRingspalt() - Daemmdicke.Wert < 0) text = "Innenrohr paßt nicht in den Schacht !!\r\n";
}

int CRohr::WertGeaendert(CWerte* wert) {
  auto ringspalt = [&](bool mitLuftTest) {
    if ((!mitLuftTest || Luftfuehrung != 0) && Daemmdicke.Status != 0 && BauartIndex3 > 0)
      Daemmdicke.Wert = BerechneRingspalt();
  };
  if (wert == &Dh || wert == &SeiteA || wert == &SeiteB) {
    BerechneGeometrie();
    ringspalt(true);
    LUES.Maximum = (Luftfuehrung != 0 && Belegung == Dokument().HoechsteSchornBelegung()) ? 3 * Dh.Wert : 9999.0;
  } else if (wert == &Waermewiderstand) {
    Waermewiderstand.Status = 0;
    Bauweise.Wert = 5;
    Bauweise.Status = 0;
  } else if (wert == &Wanddicke || wert == &RauhigkeitAussen || wert == &WanddickeSchacht ||
             wert == &RauhigkeitSchacht || wert == &Daemmdicke) {
    static_cast<CWerte*>(wert)->Status = 0;
  } else if (wert == &WanddickeInnenrohr) {
    WanddickeInnenrohr.Status = 0;
    ringspalt(false);
  } else if (wert == &Rauhigkeit) {
    Rauhigkeit.Status = 0;
    if (RauhigkeitAussen.Status != 0) RauhigkeitAussen.Wert = Rauhigkeit.Wert;
  } else if (wert == &Prozent1 || wert == &Prozent2 || wert == &Prozent3) {
    CWDouble& p = *static_cast<CWDouble*>(wert);
    CWDouble& l = wert == &Prozent1 ? Laenge1 : (wert == &Prozent2 ? Laenge2 : Laenge3);
    p.Status = l.Status = 0;
    l.Wert = p.Wert * Laenge.Wert / 100;
    GleicheZonenAus();
  } else if (wert == &Laenge1 || wert == &Laenge2 || wert == &Laenge3) {
    CWDouble& l = *static_cast<CWDouble*>(wert);
    CWDouble& p = wert == &Laenge1 ? Prozent1 : (wert == &Laenge2 ? Prozent2 : Prozent3);
    p.Status = l.Status = 0;
    if (Laenge.Wert != 0) p.Wert = l.Wert * 100 / Laenge.Wert;
    GleicheZonenAus();
  } else if (wert == &DhS || wert == &SeiteAS || wert == &SeiteBS) {
    BerechneSchachtGeometrie();
    ringspalt(true);
  } else if (wert == &Eintrittswinkel) {
    Formstuecke.Eintrag[0].Winkel.Wert = Eintrittswinkel.Wert;
  } else {
    return Schichten.WertGeaendert(wert);
  }
  return 1;
}

void CRohr::Vorschlag(CWerte* wert) {
  const CBauart* b1 = (BauartAktiv1 && BauartIndex1 >= 0 && BauartIndex1 < static_cast<int>(Bauarten1.size()))
                          ? Bauarten1[BauartIndex1].get()
                          : nullptr;
  const CBauart* b2 = (BauartAktiv2 && BauartIndex2 >= 0 && BauartIndex2 < static_cast<int>(Bauarten2.size()))
                          ? Bauarten2[BauartIndex2].get()
                          : nullptr;
  auto markiere = [](CWerte& w) { w.Status = 2; };
  if (wert == &WirksameHoehe) {
    WirksameHoehe.Wert = Laenge.Wert;
    markiere(WirksameHoehe);
  } else if (wert == &Dh) {
    Dh.Wert = DhVorschlag;
    markiere(Dh);
  } else if (wert == &Rauhigkeit && b1) {
    Rauhigkeit.Wert = b1->RauhigkeitInnen;
    markiere(Rauhigkeit);
  } else if (wert == &RauhigkeitAussen) {
    if (b1) RauhigkeitAussen.Wert = b1->RauhigkeitAussen;
    if (BauartAktiv1) RauhigkeitAussen.Wert = Rauhigkeit.Wert;
    markiere(RauhigkeitAussen);
  } else if (wert == &Bauweise && b1) {
    markiere(Bauweise);
  } else if (wert == &BauweiseSchacht && b1 && BauartAktiv2) {
    markiere(Bauweise);
    markiere(BauweiseSchacht);
  } else if (wert == &WanddickeSchacht && b2) {
    WanddickeSchacht.Wert = b2->Wanddicke;
    markiere(WanddickeSchacht);
  } else if (wert == &RauhigkeitSchacht && b2) {
    RauhigkeitSchacht.Wert = b2->RauhigkeitInnen;
    markiere(RauhigkeitSchacht);
  } else if ((wert == &Laenge1 || wert == &Prozent1) &&
             ((Aufbau != nullptr && Aufbau->Strukturcode(3) != 0) || Aufsatz)) {
    Laenge1.Wert = Laenge.Wert;
    Prozent1.Wert = 100.0;
    markiere(Laenge1);
    markiere(Prozent1);
  }
  Schichten.Vorschlag(wert);
}

const std::string& CRohr::GetSektion() {
  static const std::string leer;
  return leer;
}
