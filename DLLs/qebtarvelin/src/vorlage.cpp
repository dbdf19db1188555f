// The chimney template: a chimney section with its branch, base, head and
// pipe run, and a connector section with transition, reducer and pipe run.
#include "DLLs/qebtarvelin/anlagenpruefung.h"
#include "DLLs/qebtarvelin/funktionen.h"
#include "DLLs/qebtarvelin/texte.h"
#include "DLLs/qebtarvelin/zorva2qeb.h"
#include "kwxlib/core/messages.h"
#include "quote/document/export/qebapp.h"

void CVP_Zorva2QEB::vGetTemplateString(const std::string& text, const std::string& optionen) {
  // A damaged template changes nothing: it is checked before the quotation
  // is emptied.
  std::string meldung;
  if (!PruefeVorlagenText(text, meldung)) {
    kwx::messages().messageBox(meldung, "", kwx::Buttons::Ok, kwx::Icon::Error);
    return;
  }
  m_nAnzAbschnitte = 1;
  m_nBelegungen = 1;
  m_nZuege = 1;
  vClearQEB();
  double pos = 0;
  std::string name;
  if (nReadTag(text, pos) != 0 && (vTagName(name), name == "SCHORNTEMPLATE") && nIsEndTag() == 0) {
    double sArt = 0, sDurchm = 0, sLaenge = 0, vArt = 0, vDurchm = 0, vLaenge = 0;
    while (nReadTag(text, pos) != 0) {
      vTagName(name);
      if (name == "SCHORN") {
        sArt = nGetTagNumOption("SYSTEM", 1);
        sDurchm = nGetTagNumOption("DURCHM", 200);
        sLaenge = nGetTagNumOption("LAENGE", 500);
      } else if (name == "VERBIND") {
        vArt = nGetTagNumOption("SYSTEM", 1);
        vDurchm = nGetTagNumOption("DURCHM", 200);
        vLaenge = nGetTagNumOption("LAENGE", 10);
      } else {
        break;
      }
    }
    LeseOptionen(optionen, true);
    m_nVerbDurchm = vDurchm;
    vTemplateSchorn(sArt, sDurchm, sLaenge, vArt, vDurchm);
    vTemplateVerbind(vArt, vDurchm, vLaenge, sArt, sDurchm);
  }
  if (g_pQEBApp) {
    g_pQEBApp->Aufbaudaten(m_nMontage == 0 || m_nMontage == 1, m_nAussen != 1, m_nSchacht == 1, m_nAufsatz == 1, 0,
                           false, m_bPruefoeffnung2, m_bEinfachBelegung, 0.0, 0.0);
    g_pQEBApp->Zeichnen(0);
  }
  ZeigeKragarmWarnung();
}

void CVP_Zorva2QEB::vTemplateSchorn(double& art, double& durchm, double& laenge, double&, double&) {
  const std::string name = kTextSchornsteinabschnitt;
  const double l = laenge * 1000;
  m_nLaenge = m_nRestLaenge = l;
  m_nAnzAbschnitte = 1;
  m_nSysArt = art;
  m_nDurchm = durchm;
  m_nLues = 1000;
  if (art == -1) return;
  double abschnitt = nNewAbschnitt();
  vSetAbschnitt(abschnitt, art, durchm, name + "1", 0, 0);
  vInsertAbzweige(abschnitt, 1, art, 90, durchm, 0);
  double pos = 1;
  if (art == 1) vGrundbauVOLDIRAN(abschnitt, pos, art, durchm);
  else if (art == 2) vGrundbauDOVEN_TRAS(abschnitt, pos, art, durchm);
  else if (art == 3) vGrundbauUWT(abschnitt, pos, art, durchm);
  else if (art == 4) vGrundbauMURVELAN(abschnitt, pos, art, durchm);
  nRohrEinfg(abschnitt, l / 100, m_nRestLaenge, l, m_nVerbLaenge, 0, 1);
  vInsertDichtungen(abschnitt, art, durchm, m_nAnzElemente);
}

void CVP_Zorva2QEB::vTemplateVerbind(double& art, double& durchm, double& laenge, double& schornArt,
                                     double& schornDurchm) {
  m_nAnzElemente = 0;
  const std::string name = kTextVerbindungsstueck;
  const double l = laenge * 1000;
  m_nLaenge = m_nRestLaenge = l;
  if (art == -1) {
    vInsertUeberg(1, 1, schornArt, -1, schornDurchm);
    return;
  }
  double abschnitt = nNewAbschnitt();
  vSetAbschnitt(abschnitt, art, durchm, name, 0, 1);
  if (schornArt != art) vInsertUeberg(abschnitt, 1, art, schornArt, durchm);
  if (schornDurchm != durchm) vInsertErwRed(abschnitt, 1, durchm, schornDurchm, art);
  nRohrEinfg(abschnitt, l / 100, m_nLaenge, l, m_nVerbLaenge, 1, 0);
  vInsertDichtungen(abschnitt, art, durchm, m_nAnzElemente);
}
