// The construction rules: catalogue keys and standard diameters, pipe
// runs, base and head constructions of the four systems, fittings,
// transitions, fixings, consoles, roof passages, collars and silicone.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "DLLs/qebtarvelin/funktionen.h"
#include "DLLs/qebtarvelin/texte.h"
#include "DLLs/qebtarvelin/zorva2qeb.h"
#include "kwxlib/core/messages.h"
#include "platform/text/cformat.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/qebabschnitt.h"

using zv::text::format;

namespace {

const std::vector<int>& Standarddurchmesser(int art) {
  static const std::vector<int> k1{140, 160, 180, 200, 250, 300, 400};
  static const std::vector<int> k2{80, 100, 113, 120, 130, 140, 150, 160, 180, 200,
                                   230, 250, 300, 350, 400, 450, 500, 550, 600, 700};
  static const std::vector<int> k3{80, 100, 130, 150, 180, 200, 250, 300, 350, 400, 450, 500, 550, 600, 700};
  static const std::vector<int> k4{120, 140, 160, 180, 200, 250, 300, 350, 400, 450, 500, 550, 600, 700};
  static const std::vector<int> keine;
  switch (art) {
    case 1: return k1;
    case 2: return k2;
    case 3: return k3;
    case 4: return k4;
    default: return keine;
  }
}

std::string Fmt(const char* muster, const std::string& a) { return format(muster, a.c_str()); }
std::string Fmt(const char* muster, const std::string& a, const std::string& b) {
  return format(muster, a.c_str(), b.c_str());
}

bool Gleich(double a, double b) { return a == b; }

}  // namespace

// ------------------------------------------------------------ keys, codes

std::string CVP_Zorva2QEB::sTranslateDurchm(double, double durchm) const {
  return format("%02d", static_cast<int>(durchm / 10));
}

std::string CVP_Zorva2QEB::sTranslateDurchmAussen(double, double durchm) const {
  return format("%d", static_cast<int>(durchm + 50));
}

std::string CVP_Zorva2QEB::strGetBlechKenn(int art, int durchm) const { return art == 2 && durchm >= 400 ? "1" : "0"; }

double CVP_Zorva2QEB::nTranslateDurchm(double& art, double& durchmMeter) {
  m_bAbschnittAnlegen = true;
  const double a = durchmMeter * 1000;
  double ergebnis = art == -1 ? a : 0;
  const int k = Gleich(art, 1) ? 1 : Gleich(art, 2) ? 2 : Gleich(art, 3) ? 3 : Gleich(art, 4) ? 4 : 0;
  if (k != 0 && a > 0) {
    const auto& liste = Standarddurchmesser(k);
    ergebnis = liste.front();
    for (int d : liste)
      if (d <= a) ergebnis = d;
  }
  if (ergebnis != a) {
    // One question per diameter: a connecting piece is met by the
    // look-ahead of its section and by its own reader, and several pieces
    // of one plant share their diameter.
    const auto [antwort, neu] = m_Ersatzantworten.try_emplace({qeb::round(a), qeb::round(ergebnis)}, true);
    if (neu && kwx::messages().unattended()) {
      kwx::messages().messageBox(format(kTextErsatzDurchmesserRegel, a, ergebnis), "", kwx::Buttons::Ok,
                                 kwx::Icon::Information);
    } else if (neu) {
      if (m_nAnzAngelegt <= 0) vQEBZeichnen();
      else vQEBEinblenden(false);
      antwort->second = kwx::messages().messageBox(format(kTextErsatzDurchmesser, a, ergebnis), "",
                                                   kwx::Buttons::YesNo, kwx::Icon::Question) == kwx::Answer::Yes;
      if (m_nAnzAngelegt <= 0) vClearQEB();
      else vQEBEinblenden(true);
    }
    m_bAbschnittAnlegen = antwort->second;
  }
  return ergebnis;
}

void CVP_Zorva2QEB::VermerkeDurchmesser(double abschnitt, const std::string& name, double berechnetMm,
                                        double angebotenMm) {
  if (!g_pQEBApp || !(berechnetMm > 0) || qeb::round(berechnetMm) == qeb::round(angebotenMm)) return;
  const int nr = qeb::round(abschnitt);
  if (nr >= 1 && nr <= g_pQEBApp->GetAbschnAnzahl())
    g_pQEBApp->GetAbschnZeiger(nr)->Anmerk.Text = format(kTextBerechnetMit, berechnetMm);
  g_pQEBApp->Hinweis(format(kTextDurchmesserAbweichung, name.c_str(), berechnetMm, angebotenMm), true);
}

void CVP_Zorva2QEB::ZeigeKragarmWarnung() const {
  if (m_bKragarmWarnung) kwx::messages().messageBox(kTextKragarm, "", kwx::Buttons::Ok, kwx::Icon::Warning);
}

void CVP_Zorva2QEB::Platziere(double abschnitt, const std::string& schluessel, double anzahl) {
  vArtikelFromDB(abschnitt, schluessel, anzahl);
  m_nRestLaenge -= nGetMasz(schluessel, "NL") * anzahl;
  m_nAnzElemente += anzahl;
}

bool CVP_Zorva2QEB::AbschnittDaten(double abschnitt, double& art, double& durchm) const {
  art = durchm = 0;
  const int nr = qeb::round(abschnitt);
  if (!g_pQEBApp || nr < 1 || nr > g_pQEBApp->GetAbschnAnzahl()) return false;
  const CQebAbschnitt* a = g_pQEBApp->GetAbschnZeiger(nr);
  art = a->SysNr.Wert;
  durchm = a->Durchm.Wert;
  return true;
}

// ------------------------------------------------------------ pipe runs

void CVP_Zorva2QEB::vOptLaengen(double gesamt, double l1, double l2, double l3, double l4, double l5, double l6,
                                double& c1, double& c2, double& c3, double& c4, double& c5, double& c6) {
  double rest = std::trunc(gesamt);
  const double l[6] = {l1, l2, l3, l4, l5, l6};
  double* c[6] = {&c1, &c2, &c3, &c4, &c5, &c6};
  for (int i = 0; i < 6; ++i) {
    if (!(l[i] > 0)) continue;
    const double q = rest / l[i];
    *c[i] = q;
    if (q > 0.5) {
      const double k = qeb::round(q);
      *c[i] = k;
      if (i < 5) rest = std::trunc(rest - l[i] * k);
    }
  }
}

double CVP_Zorva2QEB::nRohrEinfg(double abschnitt, double, double laenge, double, double, double, double letzter) {
  double c[6] = {0, 0, 0, 0, 0, 0};
  double art = 0, durchm = 0;
  AbschnittDaten(abschnitt, art, durchm);
  static const double kLaengen[4][6] = {
      {666, 331, 166, 0, 0, 0}, {950, 500, 250, 0, 0, 0}, {995, 445, 205, 155, 0, 0}, {1330, 665, 0, 0, 0, 0}};
  const int k = static_cast<int>(art);
  if (k >= 1 && k <= 4)
    for (int i = 0; i < 6; ++i) m_nLaengen[i] = kLaengen[k - 1][i];
  vOptLaengen(laenge, m_nLaengen[0], m_nLaengen[1], m_nLaengen[2], m_nLaengen[3], m_nLaengen[4], m_nLaengen[5], c[0],
              c[1], c[2], c[3], c[4], c[5]);
  for (int i = 0; i < 6; ++i) vInsertRohr(abschnitt, c[i], art, durchm, m_nLaengen[i], letzter);
  return 0;
}

void CVP_Zorva2QEB::vInsertRohr(double& abschnitt, double& anzahl, double& art, double& durchm, double& laenge,
                                double&) {
  const std::string s = strGetBlechKenn(static_cast<int>(art), static_cast<int>(durchm));
  if (anzahl < 1) return;
  const std::string d = sTranslateDurchm(art, durchm);
  int stelle = -1;
  for (int i = 0; i < 6; ++i)
    if (m_nLaengen[i] == laenge) {
      stelle = i;
      break;
    }
  std::string key;
  const int k = static_cast<int>(art);
  if (k == 1 && stelle >= 0 && stelle < 3) key = format("VR%d-", stelle + 1) + d;
  else if (k == 2 && stelle >= 0 && stelle < 3) key = format("DR%s%d-", s.c_str(), stelle + 1) + d;
  else if (k == 3 && stelle >= 0 && stelle < 4) key = format("UR%d-", stelle + 1) + d;
  else if (k == 4 && stelle >= 0 && stelle < 2) key = format("MR-%s-%d", d.c_str(), stelle + 1);
  if (key.empty()) return;
  vArtikelFromDB(abschnitt, key, anzahl * m_nZuege);
  m_nAnzElemente += anzahl * m_nZuege;
}

// ------------------------------------------------------------ base and head

void CVP_Zorva2QEB::vGrundbauVOLDIRAN(double& abschnitt, double& pos, double& art, double& durchm) {
  const std::string d = sTranslateDurchm(art, durchm);
  const double f = m_nZuege < 1 ? 1 : m_nZuege;
  const std::string revision = Fmt(m_bFestbrennstoff ? "VI-S-%s" : "VI-%s", d);
  if (pos == 1) {
    if (m_nMontage == 0) Platziere(abschnitt, Fmt("VF-%s", d), f);
    if (m_nMontage == 1) {
      vArtikelFromDB(abschnitt, "XT-1", f);
      Platziere(abschnitt, Fmt("VF2-%s", d), f);
    }
    if (m_nMontage == 2) {
      vInsertWandkonsole(abschnitt, art, durchm, 1);
      Platziere(abschnitt, Fmt("VF2-%s", d), f);
    }
    Platziere(abschnitt, revision, f);
  }
  if (pos == m_nAnzAbschnitte) {
    if (m_bPruefoeffnung2) Platziere(abschnitt, revision, f);
    Platziere(abschnitt, Fmt("VP-%s", d), f);
    if (m_nFreiesEnde > 1500) vArtikelFromDB(abschnitt, Fmt("VX-%s", d), 2 * f);
    if (m_nDachdurchfArt > 0) {
      vInsertDachdurchfuehrnug(abschnitt, art, durchm, f);
      vInsertRegenkragen(abschnitt, art, durchm, f);
    }
  }
  vInsertWandbefestigung(abschnitt, art, durchm, m_nLaenge);
  vInsertSilikon(abschnitt, art, durchm, m_nLaenge);
}

void CVP_Zorva2QEB::vGrundbauUWT(double& abschnitt, double& pos, double& art, double& durchm) {
  const std::string d = sTranslateDurchm(art, durchm);
  const double f = m_nZuege < 1 ? 1 : m_nZuege;
  const std::string revision = Fmt(durchm >= 130 && durchm <= 300 && m_nTypAL != 1 ? "UI-A-%s" : "UI-%s", d);
  if (pos == 1) {
    if (m_nMontage == 0) Platziere(abschnitt, Fmt(durchm <= 300 ? "UF1-%s" : "UF2-%s", d), f);
    if (m_nMontage == 1) {
      vArtikelFromDB(abschnitt, "UT-" + d, f);
      Platziere(abschnitt, Fmt("UF2-%s", d), f);
    }
    if (m_nMontage == 2) {
      vInsertWandkonsole(abschnitt, art, durchm, 1);
      Platziere(abschnitt, Fmt("UF2-%s", d), f);
    }
    Platziere(abschnitt, revision, f);
    vArtikelFromDB(abschnitt, Fmt("UF3-%s", d), f);
  }
  if (pos == m_nAnzAbschnitte) {
    if (m_bPruefoeffnung2) Platziere(abschnitt, revision, f);
    Platziere(abschnitt, Fmt("UP-%s", d), f);
    if (durchm <= 300 && m_nFreiesEnde > 1500) vArtikelFromDB(abschnitt, Fmt("UX-%s", d), 3 * f);
    if (m_nDachdurchfArt > 0) {
      vInsertDachdurchfuehrnug(abschnitt, art, durchm, f);
      vInsertRegenkragen(abschnitt, art, durchm, f);
    }
    const double grenze = durchm <= 200 ? 3000 : durchm <= 300 ? 2500 : 2000;
    if (m_nFreiesEnde > grenze) m_bKragarmWarnung = true;
  }
  vInsertWandbefestigung(abschnitt, art, durchm, m_nLaenge);
  vInsertSilikon(abschnitt, art, durchm, m_nLaenge);
}

void CVP_Zorva2QEB::vGrundbauMURVELAN(double& abschnitt, double& pos, double& art, double& durchm) {
  const std::string d = sTranslateDurchm(art, durchm);
  const double f = m_nZuege < 1 ? 1 : m_nZuege;
  const int dn = static_cast<int>(durchm);
  auto suffix = [dn](std::initializer_list<std::pair<int, const char*>> t) {
    for (const auto& [k, v] : t)
      if (k == dn) return std::string(v);
    return std::string();
  };
  const std::string b = suffix({{120, "1"}, {140, "6"}, {160, "6"}, {180, "7"}, {200, "7"}, {250, "7"}});
  const std::string c = suffix({{120, "05"}, {140, "06"}, {160, "07"}, {180, "08"}, {200, "09"}, {250, "11"}});
  const std::string dd = suffix({{120, "1"}, {140, "2"}, {160, "2"}, {180, "3"}, {200, "3"}, {250, "4"}});
  const std::string abzweig = dn == 250 ? std::string("MA-25-Q") : Fmt("MA-%s", d);
  const std::string revision = m_bFestbrennstoff ? (dn == 250 ? std::string("MI-S-L") : Fmt("MI-S-%s", d))
                                                 : (dn == 250 ? std::string("MI-L") : Fmt("MI-%s", d));
  const std::string a = dn == 120 ? "MG-1" : "MG-2";
  if (pos == 1) {
    Platziere(abschnitt, Fmt(dn == 250 ? "MF-%s" : "MFU-%s", d), f);
    vArtikelFromDB(abschnitt, a, f);
    vArtikelFromDB(abschnitt, abzweig, f);
    vArtikelFromDB(abschnitt, revision, f);
    vArtikelFromDB(abschnitt, "MC-" + b, f);
  }
  if (pos == m_nAnzAbschnitte) {
    if (m_bPruefoeffnung2) {
      vArtikelFromDB(abschnitt, abzweig, f);
      vArtikelFromDB(abschnitt, revision, f);
      vArtikelFromDB(abschnitt, "MC-" + b, f);
      vArtikelFromDB(abschnitt, "MD-" + c, f);
      vArtikelFromDB(abschnitt, a, f);
    }
    vArtikelFromDB(abschnitt, "MP2-" + dd, f);
    Platziere(abschnitt, Fmt("MP-%s", d), f);
  }
  vInsertSilikon(abschnitt, art, durchm, m_nLaenge);
}

void CVP_Zorva2QEB::vGrundbauDOVEN_TRAS(double& abschnitt, double& pos, double& art, double& durchm) {
  const std::string d = sTranslateDurchm(art, durchm);
  const std::string s = strGetBlechKenn(static_cast<int>(art), static_cast<int>(durchm));
  const double f = m_nZuege < 1 ? 1 : m_nZuege;
  const std::string revision = Fmt(durchm <= 150 ? "DI%s5-%s" : "DI%s6-%s", s, d);
  const std::string a = std::string(m_nTypFU == 1 ? "DC-A" : "DC-B") +
                        (durchm <= 150 ? d : durchm <= 200 ? "15" : durchm <= 350 ? "18" : "25");
  const std::string b = durchm <= 130 ? "DG-1" : "DG-2";
  const std::string c = durchm <= 130 ? "DG-3" : "DG-4";
  if (pos == 1) {
    Platziere(abschnitt, Fmt("DF%s-%s", s, d), f);
    Platziere(abschnitt, Fmt("DR%s4-%s", s, d), f);
    Platziere(abschnitt, revision, f);
    vArtikelFromDB(abschnitt, a, f);
    vArtikelFromDB(abschnitt, b, f);
    vArtikelFromDB(abschnitt, c, f);
  }
  if (pos == m_nAnzAbschnitte) {
    if (m_bPruefoeffnung2) {
      Platziere(abschnitt, revision, f);
      vArtikelFromDB(abschnitt, a, f);
      vArtikelFromDB(abschnitt, b, f);
      vArtikelFromDB(abschnitt, c, f);
    }
    const std::string kopf = durchm <= 113   ? std::string("DP-1")
                             : durchm <= 150 ? std::string("DP-2")
                             : durchm <= 300 ? std::string("DP-4")
                                             : format("DP-9-%d", static_cast<int>(durchm));
    vArtikelFromDB(abschnitt, kopf, f);
    if (durchm == 113) vArtikelFromDB(abschnitt, Fmt("XH1-%s", d), f);
    if (durchm >= 130 && durchm <= 300) vArtikelFromDB(abschnitt, Fmt("XH2-%s", d), f);
  }
  vInsertAbstandhalter(abschnitt, art, durchm, m_nLaenge);
}

// ------------------------------------------------------------ fittings

void CVP_Zorva2QEB::vInsertBogen(double abschnitt, double anzahl, double art, double winkel, double durchm, double,
                                 std::string name) {
  const std::string d = sTranslateDurchm(art, durchm);
  const std::string s = strGetBlechKenn(static_cast<int>(art), static_cast<int>(durchm));
  // A fitting of the calculation program's catalogue (a "KNICK" of a kind
  // without an angle table) arrives with the angle 0: it is no angle, and
  // only its designation tells the bend. Taken as an angle it would make
  // every such bend of systems 3 and 4 the flattest one.
  const bool mitWinkel = winkel > 0;
  std::string text;
  if (art == 2) {
    for (int w : {15, 30, 45, 85, 90})
      if (winkel == w || name == format("Segmentbogen %d°", w)) {
        text = format("DB%s%d-", s.c_str(), w);
        break;
      }
  } else if (art == 3) {
    for (int w : {15, 30, 45, 85, 90})
      if ((mitWinkel && winkel <= w) || name == format("Segmentbogen %d°", w)) {
        text = format("UB%d-", w);
        break;
      }
  } else if (art == 4) {
    if ((mitWinkel && winkel <= 30) || name == "Segmentbogen 15°" || name == "Segmentbogen 30°") {
      vArtikelFromDB(abschnitt, "MBS-" + d, anzahl);
      text = "MBV-";
    }
  }
  Platziere(abschnitt, text + d, anzahl);
}

void CVP_Zorva2QEB::vInsertKnick(double abschnitt, double anzahl, double art, double winkel, double durchm, double x,
                                 std::string name) {
  vInsertBogen(abschnitt, anzahl, art, winkel, durchm, x, std::move(name));
}

void CVP_Zorva2QEB::vInsertAbzweige(double abschnitt, double anzahl, double art, double winkel, double durchm,
                                    double) {
  const std::string d = sTranslateDurchm(art, durchm);
  const std::string s = strGetBlechKenn(static_cast<int>(art), static_cast<int>(durchm));
  const bool neunzig = winkel > 45;
  m_nErsterAbschnitt = 0;
  std::string key;
  if (art == 1) key = Fmt(neunzig ? "VA90-%s" : "VA45-%s", d);
  else if (art == 2) key = Fmt(neunzig ? "DA%s90-%s" : "DA%s45-%s", s, d);
  else if (art == 3) key = Fmt(neunzig ? "UA90-%s" : "UA45-%s", d);
  else if (art == 4) key = Fmt(neunzig ? "MA-%s" : "MA-%s-45", d);
  Platziere(abschnitt, key, anzahl);
}

void CVP_Zorva2QEB::vInsertUeberg(double abschnitt, double anzahl, double linie1, double linie2, double durchm) {
  const std::string d = sTranslateDurchm(0, durchm);
  auto linie = [](double n) {
    const long v = static_cast<long>(n);
    return n == v && v >= 880101 && v <= 880105 ? static_cast<int>(v - 880100) : 0;  // 1 = A ... 5 = E
  };
  const int a = linie(linie1), b = linie(linie2);
  struct Test {
    bool erste;  // the first side is the line, the second other
    int linie;
    const char* muster;
    bool zaehlt;
  };
  static const Test kTests[10] = {{true, 1, "XU1A-%s", true},  {false, 1, "XU1-%s", true},
                                  {true, 2, "XU2A-%s", true},  {false, 2, "XU2-%s", true},
                                  {false, 3, "XU3A-%s", true}, {true, 3, "XU1-%s", true},
                                  {false, 4, "XU4A-%s", true}, {true, 4, "XU4-%s", true},
                                  {false, 5, "XU5A-%s", false}, {true, 5, "XU5-%s", false}};
  for (const Test& t : kTests) {
    const bool trifft = t.erste ? (a == t.linie && b == 0) : (b == t.linie && a == 0);
    if (!trifft) continue;
    vArtikelFromDB(abschnitt, Fmt(t.muster, d), anzahl);
    if (t.zaehlt) m_nAnzElemente += anzahl;
  }
}

void CVP_Zorva2QEB::vInsertErwRed(double abschnitt, double anzahl, double durchmA, double durchmB, double art) {
  if (durchmA == 0 || durchmB == 0) return;
  if (art != 2) return;
  Platziere(abschnitt, "DE-" + sTranslateDurchm(art, durchmA) + sTranslateDurchm(art, durchmB), anzahl);
}

void CVP_Zorva2QEB::vInsertRegenhaube(double abschnitt, double anzahl, double art, double durchm) {
  const std::string d = sTranslateDurchm(art, durchm);
  std::string key;
  if (art == 1) key = "VHK-" + d;
  else if (art == 2 && durchm == 113) key = "XH1-" + d;
  else if (art == 2 && durchm >= 300) key = "XH2-" + d;
  else if (art == 3 && durchm >= 130 && durchm <= 300) key = "XH2-" + d;
  else if (art == 3 && durchm >= 350) key = "UH-" + d;
  else if (art == 4) key = "XH2-" + d;
  if (!key.empty()) Platziere(abschnitt, key, anzahl);
}

// ------------------------------------------------------------ fixings

void CVP_Zorva2QEB::vInsertWandbefestigung(double& abschnitt, double& art, double& durchm, double& hoehe) {
  const std::string d = sTranslateDurchm(art, durchm);
  const std::string o = sTranslateDurchmAussen(art, durchm);
  const double h = std::trunc(hoehe);
  double konsolen = 0;
  if (art == 3) {
    double intervall = 0;
    if (durchm <= 300) intervall = h >= 15000 ? 15000 : 0;
    else if (durchm <= 500) intervall = h >= 8000 ? 12000 : 0;
    else intervall = h >= 6000 ? 8000 : 0;
    if (intervall > 0) konsolen = std::floor(h / intervall + 1);
    vInsertWandkonsole(abschnitt, art, durchm, konsolen);
    vInsertZwischentuetzte(abschnitt, art, durchm, konsolen);
  }
  if (art != 1 && art != 3) return;
  double halter = 0;
  if (art == 1) {
    halter = std::floor(1 + (h - 2000) / 4000) - konsolen;
  } else {
    const double s = durchm <= 300 ? 4000 : 3000;
    halter = std::floor(2 + (h - s) / s) - konsolen;
  }
  if (halter < 1) halter = 1;
  const double w = m_nWandabstand;
  if (w >= 55) {
    auto leiterA = [w]() { return w <= 220 ? "L1" : w <= 370 ? "L2" : w <= 470 ? "L3" : "L4"; };
    const char* typ = nullptr;
    if (art == 1) typ = w <= 114 ? "W2" : leiterA();
    else if (durchm >= 80 && durchm <= 200) typ = w <= 100 ? "W1" : w <= 250 ? "L1" : w <= 440 ? "L2" : w <= 500 ? "L3" : "L4";
    else if (durchm >= 250 && durchm <= 300) typ = w <= 114 ? "W2" : leiterA();
    else typ = w <= 122 ? "W3" : w <= 160 ? "L1" : w <= 310 ? "L2" : w <= 410 ? "L3" : "L4";
    vArtikelFromDB(abschnitt, std::string("XW-") + typ, halter);
  }
  if (art == 1) {
    if (m_nFreiesEnde > 1500) {
      vArtikelFromDB(abschnitt, Fmt("VW-KR-%s", d), 1);
      halter -= 1;
    }
    vArtikelFromDB(abschnitt, Fmt("VW-%s", d), halter);
  } else {
    vArtikelFromDB(abschnitt, Fmt("UW-%s", o), halter);
  }
}

void CVP_Zorva2QEB::vInsertZwischentuetzte(double abschnitt, double art, double durchm, double anzahl) {
  if (anzahl > 0 && art == 3) vArtikelFromDB(abschnitt, "UZ-" + sTranslateDurchm(art, durchm), anzahl);
}

void CVP_Zorva2QEB::vInsertAbstandhalter(double& abschnitt, double& art, double& durchm, double& hoehe) {
  const double n = std::floor(hoehe / 4000);
  if (art == 2) vArtikelFromDB(abschnitt, "DS-" + sTranslateDurchm(art, durchm), n);
}

void CVP_Zorva2QEB::vInsertWandkonsole(double& abschnitt, double& art, double& durchm, double anzahl) {
  static const int kGroessen[9] = {325, 475, 570, 620, 720, 820, 1004, 1120, 1304};
  // One row per diameter: the upper limits of the wall distance for the
  // sizes from the first column on (-1: the row starts at a larger size);
  // beyond the last limit the last size.
  struct Zeile {
    int durchm;
    int grenzen[8];
  };
  static const Zeile kSystem1[] = {  // sizes 475 ... 1004
      {140, {187, 282, 332, 432, 532}}, {160, {165, 260, 310, 410, 510}}, {180, {145, 240, 290, 390, 490}},
      {200, {121, 216, 266, 366, 466}}, {250, {68, 163, 213, 313, 413}},  {300, {102, 152, 252, 352, 452}},
      {400, {-1, 50, 152, 252, 352}}};
  static const Zeile kSystem3[] = {  // sizes 325 ... 1304
      {80, {157, 307, 402, 452, 552, 652, 836, 952}},  {100, {137, 287, 382, 432, 532, 632, 816, 932}},
      {130, {107, 257, 352, 402, 502, 602, 786, 902}}, {150, {87, 237, 332, 382, 482, 582, 766, 882}},
      {180, {-1, 217, 312, 362, 462, 562, 746, 862}},  {200, {-1, 207, 302, 352, 452, 552, 736, 852}},
      {250, {-1, 157, 252, 302, 402, 502, 686, 802}},  {300, {-1, 107, 202, 252, 352, 452, 636, 752}},
      {350, {-1, -1, 152, 202, 302, 402, 586, 702}},   {400, {-1, -1, 102, 152, 252, 352, 536, 652}},
      {450, {-1, -1, -1, 102, 202, 302, 486, 602}},    {500, {-1, -1, -1, -1, 152, 252, 436, 552}},
      {550, {-1, -1, -1, -1, -1, 202, 386, 502}},      {600, {-1, -1, -1, -1, -1, 152, 336, 452}},
      {700, {-1, -1, -1, -1, -1, -1, 236, 352}}};
  const double w = m_nWandabstand;
  const std::string d = sTranslateDurchm(art, durchm);
  std::string key;
  auto waehle = [&](const Zeile* tabelle, std::size_t n, int ersteGroesse, int spalten) {
    for (std::size_t i = 0; i < n; ++i) {
      if (tabelle[i].durchm != durchm) continue;
      int groesse = kGroessen[ersteGroesse + spalten];  // beyond the last limit
      for (int s = 0; s < spalten; ++s) {
        const int g = tabelle[i].grenzen[s];
        if (g >= 0 && w <= g) {
          groesse = kGroessen[ersteGroesse + s];
          break;
        }
      }
      return format("XK-%04d", groesse);
    }
    return std::string();
  };
  if (art == 1) {
    key = w == 50 && durchm <= 200 ? Fmt("VK50-%s", d) : waehle(kSystem1, std::size(kSystem1), 1, 5);
  } else if (art == 3) {
    key = w == 50 ? Fmt("UK50-%s", d) : waehle(kSystem3, std::size(kSystem3), 0, 8);
  }
  if (!key.empty()) vArtikelFromDB(abschnitt, key, anzahl);
}

// ------------------------------------------------------------ roof, silicone

void CVP_Zorva2QEB::vInsertDachdurchfuehrnug(double abschnitt, double art, double durchm, double anzahl) {
  if (!(anzahl > 0)) return;
  const int dn = static_cast<int>(durchm);
  std::string groesse;
  if (durchm == dn) {
    if (art == 1) {
      switch (dn) {
        case 140: case 160: groesse = "350"; break;
        case 180: case 200: groesse = "400"; break;
        case 250: groesse = "450"; break;
        default: break;
      }
    } else if (art == 3) {
      switch (dn) {
        case 80: case 100: groesse = "200"; break;
        case 130: case 150: groesse = "250"; break;
        case 180: case 200: groesse = "300"; break;
        case 250: groesse = "350"; break;
        case 300: groesse = "400"; break;
        case 350: groesse = "450"; break;
        case 400: groesse = "500"; break;
        case 450: groesse = "550"; break;
        case 500: groesse = "600"; break;
        case 600: groesse = "700"; break;
        case 700: groesse = "800"; break;
        default: break;
      }
    }
  }
  const int dach = static_cast<int>(m_nDachdurchfArt);
  if (m_nDachdurchfArt != dach || dach < 1 || dach > 5) return;
  std::string text;
  if (art == 1) text = format("VD%d-", dach);
  else if (art == 3) text = format("UD%d-", dach);
  if (!text.empty()) vArtikelFromDB(abschnitt, text + groesse, anzahl);
}

void CVP_Zorva2QEB::vInsertRegenkragen(double abschnitt, double art, double durchm, double anzahl) {
  if (!(anzahl > 0)) return;
  if (art == 1) {
    std::string g;
    for (const auto& [dn, t] : std::initializer_list<std::pair<int, const char*>>{
             {140, "272"}, {160, "294"}, {180, "314"}, {200, "338"}, {250, "391"}})
      if (durchm == dn) g = t;
    vArtikelFromDB(abschnitt, "VC-" + g, anzahl);
  } else if (art == 3) {
    vArtikelFromDB(abschnitt, "UC-" + sTranslateDurchmAussen(art, durchm), anzahl);
  }
}

void CVP_Zorva2QEB::vInsertSilikon(double abschnitt, double art, double durchm, double& laenge) {
  static const int kDurchm[6] = {120, 140, 160, 180, 200, 250};
  static const double kVoldiran[6] = {0, 44, 60, 75, 93, 110};
  static const double kMurvelanAL[6] = {40, 55, 70, 85, 100, 145};
  static const double kMurvelan[6] = {44, 60, 75, 93, 110, 155};
  const double* faktoren = nullptr;
  const char* key = nullptr;
  if (art == 1) {
    faktoren = kVoldiran;
    key = "XL-1";
  } else if (art == 4 && m_nTypAL == 1) {
    faktoren = kMurvelanAL;
    key = "XL-0";
  } else if (art == 4) {
    faktoren = kMurvelan;
    key = "XL-1";
  }
  if (!key) return;
  double c = 0;
  for (int i = 0; i < 6; ++i)
    if (durchm == kDurchm[i]) c = faktoren[i];
  const double kartuschen = qeb::round(laenge / 1000 * c / 310);
  vArtikelFromDB(abschnitt, key, kartuschen);
}

// Seals and clamp bands would be an empty key text, the diameter code and
// an empty suffix: with no key text the rules add nothing.
void CVP_Zorva2QEB::vInsertDichtungen(double, double, double, double) {}
void CVP_Zorva2QEB::vInsertKlemmband(double, double, double, double) {}
