// The plant readers: entry, project and structure, the chimney-section
// walk, connecting pieces and resistances.
#include <algorithm>
#include <cmath>
#include <vector>

#include "DLLs/qebtarvelin/anlagenpruefung.h"
#include "DLLs/qebtarvelin/funktionen.h"
#include "DLLs/qebtarvelin/texte.h"
#include "DLLs/qebtarvelin/zorva2qeb.h"
#include "kwxlib/core/messages.h"
#include "platform/text/cformat.h"
#include "quote/document/export/qebapp.h"

namespace {

std::string Name() {
  std::string n;
  vTagName(n);
  return n;
}

bool IstOffen(const char* name) { return nIsEndTag() == 0 && Name() == name; }

std::string Text(const char* attribut) {
  std::string t;
  vGetTagOption(attribut, t);
  return t;
}

bool NahGleich(double a, double b) { return std::fabs(a - b) < 1e-9; }

// The option sheet offers no roof passage (0), a flat roof "0°" (1) and the
// pitch ranges "3° bis 15°" to "36° bis 45°" (2 to 5); the roof-passage rule
// counts the passages up to 15°, 25°, 35° and 45° (1 to 4). A flat roof
// takes the passage up to 15°, each range the one for its upper pitch.
double DachneigungsKlasse(double blattwert) { return blattwert <= 1 ? blattwert : blattwert - 1; }

}  // namespace

CVP_Zorva2QEB::CVP_Zorva2QEB() = default;

void CVP_Zorva2QEB::LeseOptionen(const std::string& optionen, bool mitBrennstoff) {
  double pos = 0;
  std::string name;
  // A value is taken only within the range the option sheet offers; any
  // other keeps the value the converter had. A missing one reads as 0.
  auto wert = [](const char* attribut, double min, double max, double& ziel) {
    const double v = nGetTagNumOption(attribut, 0);
    if (v >= min && v <= max) ziel = v;
  };
  while (nReadTag(optionen, pos) != 0) {
    vTagName(name);
    if (name == "ZWEITE_PRUEFOEFFNUNG")
      m_bPruefoeffnung2 = nGetTagNumOption("ZWEITE_PRUEFOEFFNUNG", 0) != 0;
    else if (name == "WANDABSTAND")
      wert("ABSTAND", 0, 600, m_nWandabstand);
    else if (name == "MONTAGE")
      wert("MONTAGE", 0, 2, m_nMontage);
    else if (name == "KRAGARM")
      wert("FREIESENDE", 0, kMaxLaengeMeter * 1000, m_nFreiesEnde);
    else if (name == "DAHCDURCHF") {
      double blatt = -1;
      wert("ART", 0, 5, blatt);
      if (blatt >= 0) m_nDachdurchfArt = DachneigungsKlasse(blatt);
    }
    else if (mitBrennstoff && name == "BRENNSTOFF")
      m_bFestbrennstoff = nGetTagNumOption("ART", 0) != 0;
    else
      break;
  }
}

void CVP_Zorva2QEB::vGetZorvaString(const std::string& text, const std::string& optionen) {
  // A damaged or hostile text changes nothing: it is checked whole first.
  std::string meldung;
  if (!PruefeAnlagenText(text, meldung)) {
    kwx::messages().messageBox(meldung, "", kwx::Buttons::Ok, kwx::Icon::Error);
    return;
  }
  vClearQEB();
  m_Ersatzantworten.clear();
  LeseOptionen(optionen, false);
  double pos = 0;
  if (nReadTag(text, pos) != 0 && IstOffen("ABGASANLAGE")) {
    (void)nGetTagNumOption("FORMAT", 1.0);
    (void)Text("ERZEUGER");
    // A plant whose proof failed is quoted only with that said on paper.
    if (Text("NACHWEIS") == kNachweisNichtErfuellt && g_pQEBApp) g_pQEBApp->Hinweis(kTextNachweisNichtErfuellt, true);
    nReadProjekt(text, pos);
    nReadAufbau(text, pos);
    nReadAbschnitte(text, pos);
  }
  while (nReadTag(text, pos) != 0) {
  }
  if (g_pQEBApp) {
    g_pQEBApp->Aufbaudaten(true, m_nAussen != 1, m_nSchacht == 1, m_nAufsatz == 1, static_cast<int>(m_nAufbauArt),
                           m_bAufbauFlag, m_bPruefoeffnung2, m_bEinfachBelegung, 0.0, 0.0);
    g_pQEBApp->Zeichnen(0);
  }
  // The free end above the limit of the base and head rules (system 3),
  // as the template build says it.
  ZeigeKragarmWarnung();
}

double CVP_Zorva2QEB::nReadProjekt(const std::string& text, double& pos) {
  if (nReadTag(text, pos) == 0 || Name() != "PROJEKT") return 0;
  static const char* const kFelder[24] = {"NUMMER", "BEARBEITER", "DATUM", "ENAME1", "ENAME2", "ESTR",
                                           "EPLZ", "EORT", "ETEL", "EFAX", "EHANDY", "EEMIAL",
                                           "EURL", "ANREDE", "EANSPRECH", "SNAME1", "SNAME2", "SSTR",
                                           "SPLZ", "SORT", "KDNR", "MATCHCODE", "VERTNR", "RABATT"};
  std::string t[24];
  for (int i = 0; i < 24; ++i) t[i] = Text(kFelder[i]);
  vProjektDaten(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10], t[11], t[12], t[13], t[14],
                t[15], t[16], t[17], t[18], t[19], t[20], t[21], t[22], t[23]);
  return 1;
}

double CVP_Zorva2QEB::nReadAufbau(const std::string& text, double& pos) {
  if (nReadTag(text, pos) == 0 || !IstOffen("AUFBAU")) return 0;
  m_bEinfachBelegung = nGetTagNumOption("BELEGUNGEN", 1) == 1;
  m_nAnzAbschnitte = nGetTagNumOption("ABSCHNITTE", 1);
  m_nBelegungen = nGetTagNumOption("BELEGUNGEN", 1);
  m_nTypAL = m_nTypFU = 0;
  const std::string typ = Text("TYP");
  if (typ == "AL") m_nTypAL = 1;
  if (typ == "FU") m_nTypFU = 1;
  m_nAussen = nGetTagNumOption("AUSSEN", 0);
  m_nAufsatz = nGetTagNumOption("AUFSATZ", 0);
  m_nSchacht = Text("SCHACHT") == "NEIN" ? 0 : 1;
  m_nNebenluft = nGetTagNumOption("NLV", 0);
  m_nNebenluftOrt = nGetTagNumOption("NLVORT", 0);
  while (nReadTag(text, pos) != 0) {
    const std::string n = Name();
    if (nIsEndTag() != 0) {
      if (n == "AUFBAU") break;
      continue;
    }
    if (n == "HOSE") m_nHoseEinbau = nGetTagNumOption("EINBAU", 0);
  }
  return 0;
}

double CVP_Zorva2QEB::nWiVeWrz(const std::string& text, double& pos) {
  double p = pos;
  if (nReadTag(text, p) == 0) return -1;
  const std::string n = Name();
  const bool ende = nIsEndTag() != 0;
  if (!ende && n == "WIDERSTAND") return 2;
  if (!ende && n == "VERBSTUECK") return 3;
  if (!ende && n == "WRZ") return 4;
  if (ende && n == "ABSCHNITT") return 1;
  if (ende && n == "VERBSTUECK") return 5;
  pos = p;  // an unknown tag is skipped
  return 0;
}

double CVP_Zorva2QEB::nTranslateSysNr(double sysNr, double, double, double, double) {
  if (!(sysNr >= 0 && sysNr < 1e9)) return -1;  // no system number at all
  switch (static_cast<long>(sysNr)) {
    case 72109:
      return 1;
    case 72101: case 72102: case 72103: case 72104: case 72113: case 72114: case 72115: case 72116:
      return 2;
    case 72105: case 72106: case 72107: case 72110: case 72111: case 72112:
      return 3;
    case 72108:
      return 4;
    // The maker's systems of the shipped default database, under the
    // numbers the calculation program carries them by (data/db/bauart.csv).
    case 51722:  // single-wall stainless steel
      return 2;
    case 51744:  // double-wall stainless steel, 25 mm insulation
      return 3;
    case 51745:  // double-wall stainless steel, 50 mm insulation
      return 1;
    case 51800:  // ceramic liner in a casing block
      return 4;
    default:
      return -1;
  }
}

void CVP_Zorva2QEB::vReadAbschnitteWRZ(const std::string& text, double& pos) {
  double p = pos;
  if (nReadTag(text, p) == 0 || Name() != "ABSCHNITT") return;
  for (;;) {
    const double w = nWiVeWrz(text, p);
    if (w == 4) {
      nReadWRZ(text, p);
      return;
    }
    if (w < 0) return;
    // A classified tag is only looked at: step over it.
    if (w != 0 && nReadTag(text, p) == 0) return;
  }
}

double CVP_Zorva2QEB::nReadWRZ(const std::string& text, double& pos) {
  if (nReadTag(text, pos) == 0 || !IstOffen("WRZ")) return 0;
  m_nWrzDurchm = nGetTagNumOption("DURCHM", 0) * 1000;
  (void)Text("PWU");
  const std::string brennstoff = Text("BRENNSTOFF");
  (void)nGetTagNumOption("TW", 0);
  m_bFestbrennstoff = false;
  for (const char* fest : {kTextKoks, kTextHolz, kTextKohle, kTextPellets, kTextKamin})
    if (brennstoff.find(fest) != std::string::npos) {
      m_bFestbrennstoff = true;
      break;
    }
  return 1;
}

double CVP_Zorva2QEB::nAbschnWiderstand(const std::string& text, double& pos) {
  if (nReadTag(text, pos) == 0 || !IstOffen("WIDERSTAND")) return 0;
  (void)Text("BEZEICHNUNG");
  (void)nGetTagNumOption("DURCHM", m_nDurchm);
  (void)nGetTagNumOption("DURCHM2", 0);
  return Text("TYP") == "ABZWEIGE" ? 1 : 0;
}

void CVP_Zorva2QEB::vReadVerbDurchm(const std::string& text, double& pos) {
  double p = pos;
  while (nReadTag(text, p) != 0) {
    if (Name() != "VERBSTUECK") continue;
    double art = nTranslateSysNr(nGetTagNumOption("SYSTEM", 0));
    double d = nGetTagNumOption("DURCHM", 0);
    (void)nGetTagNumOption("WA", 0);
    m_nVerbDurchm = nTranslateDurchm(art, d);
    return;
  }
}

double CVP_Zorva2QEB::nReadAbschnitte(const std::string& text, double& pos) {
  m_nOvalAbschnitt = 0;
  {
    double p = pos;
    vReadAbschnitteWRZ(text, p);
  }
  // The calculation program writes the sections from the chimney head
  // down; the quotation lists them as the plant stands, from the bottom
  // (position 1) up, each followed by its connecting pieces. Reading them
  // in that order also gives every section the one below it as its
  // "previous" section (reducer of the top section, reducers of the
  // connecting pieces). Sections do not nest (the plant check refuses it).
  struct Beginn {
    double pos;
    double position;
  };
  std::vector<Beginn> abschnitte;
  double p = pos;
  for (;;) {
    const double gemerkt = p;
    if (nReadTag(text, p) == 0 || !IstOffen("ABSCHNITT")) {
      p = gemerkt;
      break;
    }
    abschnitte.push_back({gemerkt, nGetTagNumOption("POS", 0)});
    bool geschlossen = false;
    while (!geschlossen && nReadTag(text, p) != 0) geschlossen = nIsEndTag() != 0 && Name() == "ABSCHNITT";
    if (!geschlossen) break;  // the text ends inside this section
  }
  std::stable_sort(abschnitte.begin(), abschnitte.end(),
                   [](const Beginn& a, const Beginn& b) { return a.position < b.position; });
  for (const Beginn& b : abschnitte) {
    double q = b.pos;
    if (LeseAbschnitt(text, q) < 0) {
      pos = static_cast<double>(text.size());
      return -1;
    }
  }
  pos = p;
  return 0;
}

bool CVP_Zorva2QEB::HatEigenenAbzweig(const std::string& text, double pos) {
  int tiefe = 0;
  while (nReadTag(text, pos) != 0) {
    const std::string n = Name();
    const bool ende = nIsEndTag() != 0;
    if (n == "ABSCHNITT" && ende) return false;
    if (n == "VERBSTUECK") tiefe += ende ? -1 : 1;
    else if (tiefe == 0 && !ende && n == "WIDERSTAND" && Text("TYP") == "ABZWEIGE") return true;
  }
  return false;
}

double CVP_Zorva2QEB::LeseAbschnitt(const std::string& text, double& pos) {
  const std::string abschnittName = kTextSchornsteinabschnitt;
  if (nReadTag(text, pos) == 0 || !IstOffen("ABSCHNITT")) return 0;
  double position = nGetTagNumOption("POS", 0);
  double sysNr = nGetTagNumOption("SYSTEM", 0);
  m_nSystemS = nGetTagNumOption("SYSTEM_S", -1);
  m_nLues = nGetTagNumOption("LUES", 0) * 1000;
  const double gestreckt = nGetTagNumOption("GESTRECKT", 0);
  double wirksam = nGetTagNumOption("WIRKSAM", 0);
  const std::string qform = Text("QFORM");
  if (qform == "OVAL") {
    m_nOval = 1;
    m_nOvalAbschnitt = 1;
  } else {
    m_nOvalAbschnitt = 0;
  }
  (void)Text("WDW");
  m_nWandAussen = nGetTagNumOption("WA", 0) * 1000;
  double d = nGetTagNumOption("DURCHM", 0);
  const double d2 = nGetTagNumOption("DURCHM2", 0);
  if (m_nOval == 1) d = (d + d2) / 2;
  (void)Text("ISOLIERUNG");

  m_nZuege = 1;
  if ((m_nHoseEinbau == 2 && position > 1) || m_nHoseEinbau == 1) m_nZuege = 2;
  double art = nTranslateSysNr(sysNr);
  double durchm = nTranslateDurchm(art, d);
  (void)sTranslateDurchm(art, durchm);

  m_nSysArtVorher = m_nSysArt;
  m_nSysArt = art;
  m_nDurchmVorher = m_nDurchm;
  m_nDurchm = durchm;
  m_nLaenge = m_nRestLaenge = gestreckt * 1000;

  double abschnitt = 0;
  if (m_bAbschnittAnlegen) {
    abschnitt = nNewAbschnitt();
    m_nAnzAngelegt += 1;
    const std::string name = abschnittName + sNum2Str(position, 2, 0);
    vSetAbschnitt(abschnitt, art, durchm, name, m_nOvalAbschnitt, 0.0);
    VermerkeDurchmesser(abschnitt, name, d * 1000, durchm);
    m_nAbschnIndex = abschnitt;
    m_nErsterAbschnitt = position == 1 ? 1 : 0;
  }
  if (position == m_nAnzAbschnitte) m_nSysArtVorher = art;
  m_nVerbZaehler = 0;
  m_nAnzElemente = 0;
  if (m_bAbschnittAnlegen && position == m_nAnzAbschnitte && m_nAufsatz != 1 && !NahGleich(durchm, m_nDurchmVorher))
    vInsertErwRed(abschnitt, m_nZuege, durchm, m_nDurchmVorher, art);

  {
    double p = pos;
    if (nWiVeWrz(text, p) == 2) {
      double q = pos;
      if (nAbschnWiderstand(text, q) == 1) {
        const bool anlegen = m_bAbschnittAnlegen;
        double r = pos;
        vReadVerbDurchm(text, r);
        m_bAbschnittAnlegen = anlegen;
      }
    }
  }

  // With multiple occupancy each occupancy's connecting piece joins the
  // chimney at a junction of the calculation, which the plant text does not
  // write: unless the section lists a branch of its own, the first
  // connecting piece of the section enters through a 90° branch.
  bool abzweigFehlt = !m_bEinfachBelegung && !HatEigenenAbzweig(text, pos);

  for (;;) {
    const double w = nWiVeWrz(text, pos);
    if (w == -1) return -1;
    if (w == 1) break;
    if (w == 2) {
      m_nVerbLaenge = 0;
      nReadWiderstand(text, pos, abschnitt, art, durchm);
    } else if (w == 3) {
      if (abzweigFehlt && m_bAbschnittAnlegen) vInsertAbzweige(abschnitt, 1, art, 90, durchm, 0);
      abzweigFehlt = false;
      const double elemente = m_nAnzElemente;
      const bool anlegen = m_bAbschnittAnlegen;
      nReadVerbStueck(text, pos);
      m_nAnzElemente = elemente;
      m_bAbschnittAnlegen = anlegen;
    } else if (w == 4) {
      nReadWRZ(text, pos);
    } else if (w == 5) {
      // A closing connecting piece without its opening: stepped over.
      nReadTag(text, pos);
    }
  }
  if (m_bAbschnittAnlegen) {
    Grundbau(abschnitt, position, art, durchm);
    nRohrEinfg(abschnitt, gestreckt / 100, m_nRestLaenge, wirksam, m_nVerbLaenge, 0.0, 1.0);
    vInsertDichtungen(abschnitt, art, durchm, m_nAnzElemente);
  }
  nReadTag(text, pos);  // the closing "ABSCHNITT"
  return 0;
}

void CVP_Zorva2QEB::Grundbau(double abschnitt, double pos, double art, double durchm) {
  if (art == 1.0) vGrundbauVOLDIRAN(abschnitt, pos, art, durchm);
  else if (art == 2.0) vGrundbauDOVEN_TRAS(abschnitt, pos, art, durchm);
  else if (art == 3.0) vGrundbauUWT(abschnitt, pos, art, durchm);
  else if (art == 4.0) vGrundbauMURVELAN(abschnitt, pos, art, durchm);
}

double CVP_Zorva2QEB::nReadVerbStueck(const std::string& text, double& pos) {
  const std::string verbName = kTextVerbindungsstueck;
  if (nReadTag(text, pos) == 0 || !IstOffen("VERBSTUECK")) return 0;
  const double position = nGetTagNumOption("POS", 0);
  const double belegung = nGetTagNumOption("BELEGUNG", 0);
  (void)nGetTagNumOption("WA", 0);
  const double sysNr = nGetTagNumOption("SYSTEM", 0);
  m_nOval = Text("QFORM") == "OVAL" ? 1 : 0;
  double art = nTranslateSysNr(sysNr);
  const double gestreckt = nGetTagNumOption("GESTRECKT", 0);
  const double wirksam = nGetTagNumOption("WIRKSAM", 0);
  double d = nGetTagNumOption("DURCHM", 0);
  (void)nGetTagNumOption("DURCHM2", 0);
  (void)Text("WDW");

  const double zuegeVorher = m_nZuege;
  m_nZuege = (m_nHoseEinbau == 1 && position > 1) ? 2 : 1;
  double durchm = nTranslateDurchm(art, d);
  const std::string name = verbName + sNum2Str(belegung, 2, 0) + "." + sNum2Str(position, 1, 0);

  if (art == -1) {
    vInsertUeberg(m_nAbschnIndex, 1, m_nSysArt, -1, m_nDurchm);
    // The piece gets no section: the quotation says that it is not in it.
    if (g_pQEBApp) g_pQEBApp->Hinweis(zv::text::format(kTextKeineArtikel, name.c_str()), false);
    // Everything up to the piece's own closing tag is skipped, nested
    // pieces with it.
    int tiefe = 1;
    while (tiefe > 0 && nReadTag(text, pos) != 0)
      if (Name() == "VERBSTUECK") tiefe += nIsEndTag() != 0 ? -1 : 1;
    m_nZuege = zuegeVorher;
    return 0;
  }

  double abschnitt = 0;
  if (m_bAbschnittAnlegen) {
    abschnitt = nNewAbschnitt();
    m_nAnzAngelegt += 1;
    vSetAbschnitt(abschnitt, art, durchm, name, m_nOvalAbschnitt, 0.0);
    VermerkeDurchmesser(abschnitt, name, d * 1000, durchm);
    m_nVerbZaehler += 1;
  }
  (void)sTranslateDurchm(art, durchm);
  const double laengeVorher = m_nLaenge;
  const double restVorher = m_nRestLaenge;
  m_nLaenge = m_nRestLaenge = gestreckt * 1000;
  m_nAnzElemente = 0;

  if (m_nNebenluft == 1 && m_bAbschnittAnlegen &&
      ((m_nNebenluftOrt == 0 && position == 1) || (m_nNebenluftOrt == 1 && position == 2) ||
       (m_nNebenluftOrt == 2 && position == 3)))
    vInsertNebenluft(abschnitt);
  if (m_nVerbZaehler != 1 && durchm < m_nDurchmVorher) vInsertErwRed(abschnitt, 1, durchm, m_nDurchmVorher, art);

  for (;;) {
    const double w = nWiVeWrz(text, pos);
    if (w < 2) break;
    if (w == 2) {
      m_nVerbLaenge = 0;
      const double erster = m_nErsterAbschnitt;
      m_nErsterAbschnitt = 0;
      nReadWiderstand(text, pos, abschnitt, art, durchm);
      m_nErsterAbschnitt = erster;
    } else if (w == 3) {
      const bool anlegen = m_bAbschnittAnlegen;
      nReadVerbStueck(text, pos);
      m_bAbschnittAnlegen = anlegen;
    } else if (w == 4) {
      nReadWRZ(text, pos);
    } else if (w == 5) {
      nReadTag(text, pos);  // the piece's closing tag
      if (m_bAbschnittAnlegen) {
        if (position == 1) vInsertErwRed(abschnitt, 1, m_nWrzDurchm, durchm, art);
        nRohrEinfg(abschnitt, gestreckt, m_nLaenge, wirksam, 0.0, 1.0, 0.0);
        vInsertDichtungen(abschnitt, art, durchm, m_nAnzElemente);
      }
      break;
    }
    // A refused diameter drops no tag here: every child has been read
    // whole by its own reader, so nothing of a sibling or of the piece's
    // closing tag may be swallowed.
  }
  m_nLaenge = laengeVorher;
  m_nRestLaenge = restVorher;
  m_nZuege = zuegeVorher;
  return 0;
}

double CVP_Zorva2QEB::nReadWiderstand(const std::string& text, double& pos, double& abschnitt, double& art,
                                      double& durchm) {
  if (nReadTag(text, pos) == 0 || !IstOffen("WIDERSTAND")) return 0;
  const double anzahl = nGetTagNumOption("ANZAHL", 0);
  const std::string typ = Text("TYP");
  const std::string bez = Text("BEZEICHNUNG");
  const double winkel = nGetTagNumOption("WINKEL", 0);
  if (!m_bAbschnittAnlegen) return 0;
  if (typ == "ABZWEIGE") vInsertAbzweige(abschnitt, anzahl, art, winkel, durchm, 0);
  else if (typ == "BOGEN") vInsertBogen(abschnitt, anzahl, art, winkel, durchm, 0, bez);
  else if (typ == "KNICK") vInsertKnick(abschnitt, anzahl, art, winkel, durchm, 0, bez);
  else if (typ == "UNBEKANNT" && (bez == kTextRegenhaubeNah || bez == kTextRegenhaubeWeit))
    vInsertRegenhaube(abschnitt, anzahl, art, durchm);
  else if (typ == "REGENHAUBE")
    // The calculation program names the rain cap on the outlet by its own
    // type; it is the same rain cap.
    vInsertRegenhaube(abschnitt, anzahl, art, durchm);
  return 0;
}
