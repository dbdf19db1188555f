// CVP_Zorva2QEB: the maker's system rules. One converter object turns one
// plant tag text of the calculation program (element "ABGASANLAGE"), or one
// chimney template of the quotation program (element "SCHORNTEMPLATE"),
// into sections and priced article lines of the open quotation. Everything
// it creates it creates through the application object and the catalogue
// wrapper handed over by SetPointers (funktionen.h); it owns nothing of the
// quotation. Lengths and diameters are mm, read from the tag text in metres.
// Numbers are doubles, as the plug-in's interface carries them.
#pragma once

#include <map>
#include <string>
#include <utility>

class CVP_Zorva2QEB {
 public:
  CVP_Zorva2QEB();

  // Converts a plant; the options are the tag lines GetOptionen wrote.
  void vGetZorvaString(const std::string& text, const std::string& optionen);
  // Builds a chimney and its connector from a template text.
  void vGetTemplateString(const std::string& text, const std::string& optionen);

  // --- readers of the plant text (position: a character offset)
  double nReadProjekt(const std::string& text, double& pos);
  double nReadAufbau(const std::string& text, double& pos);
  double nWiVeWrz(const std::string& text, double& pos);
  double nTranslateSysNr(double sysNr, double = 0, double = 0, double = 0, double = 0);
  double nReadAbschnitte(const std::string& text, double& pos);
  void vReadAbschnitteWRZ(const std::string& text, double& pos);
  double nReadWRZ(const std::string& text, double& pos);
  double nAbschnWiderstand(const std::string& text, double& pos);
  void vReadVerbDurchm(const std::string& text, double& pos);
  double nReadVerbStueck(const std::string& text, double& pos);
  double nReadWiderstand(const std::string& text, double& pos, double& abschnitt, double& art, double& durchm);

  // --- catalogue keys and standard diameters
  std::string sTranslateDurchm(double art, double durchm) const;
  std::string sTranslateDurchmAussen(double art, double durchm) const;
  std::string strGetBlechKenn(int art, int durchm) const;
  // The standard diameter of the kind for a plant's diameter (m). A
  // replacement is asked about once per diameter and conversion (the
  // section walk meets a connecting piece's diameter more than once); with
  // nobody to answer it follows the rule and says so.
  double nTranslateDurchm(double& art, double& durchmMeter);
  // Catalogue insertion, then the effective length ("NL") times the count
  // off the remaining length and the count onto the element counter.
  void Platziere(double abschnitt, const std::string& schluessel, double anzahl);

  // --- pipe runs
  void vOptLaengen(double gesamt, double l1, double l2, double l3, double l4, double l5, double l6, double& c1,
                   double& c2, double& c3, double& c4, double& c5, double& c6);
  double nRohrEinfg(double abschnitt, double, double laenge, double, double, double, double letzter);
  void vInsertRohr(double& abschnitt, double& anzahl, double& art, double& durchm, double& laenge, double&);
  void vSetStatik(double, double, double, double) {}

  // --- base and head constructions
  void vGrundbauVOLDIRAN(double& abschnitt, double& pos, double& art, double& durchm);
  void vGrundbauDOVEN_TRAS(double& abschnitt, double& pos, double& art, double& durchm);
  void vGrundbauUWT(double& abschnitt, double& pos, double& art, double& durchm);
  void vGrundbauMURVELAN(double& abschnitt, double& pos, double& art, double& durchm);

  // --- fittings
  void vInsertBogen(double abschnitt, double anzahl, double art, double winkel, double durchm, double,
                    std::string name);
  void vInsertKnick(double abschnitt, double anzahl, double art, double winkel, double durchm, double x,
                    std::string name);
  void vInsertAbzweige(double abschnitt, double anzahl, double art, double winkel, double durchm, double);
  void vInsertUeberg(double abschnitt, double anzahl, double linie1, double linie2, double durchm);
  void vInsertErwRed(double abschnitt, double anzahl, double durchmA, double durchmB, double art);
  void vInsertRegenhaube(double abschnitt, double anzahl, double art, double durchm);
  void vInsertNebenluft(double) {}

  // --- fixings
  void vInsertWandbefestigung(double& abschnitt, double& art, double& durchm, double& hoehe);
  void vInsertZwischentuetzte(double abschnitt, double art, double durchm, double anzahl);
  void vInsertAbstandhalter(double& abschnitt, double& art, double& durchm, double& hoehe);
  void vInsertWandbefestigungByAnzahl(double, double, double, double) {}
  void vInsertWandkonsole(double& abschnitt, double& art, double& durchm, double anzahl);

  // --- roof, collar, silicone, seals
  void vInsertDachdurchfuehrnug(double abschnitt, double art, double durchm, double anzahl);
  void vInsertRegenkragen(double abschnitt, double art, double durchm, double anzahl);
  void vInsertSilikon(double abschnitt, double art, double durchm, double& laenge);
  void vInsertDichtungen(double abschnitt, double art, double durchm, double anzahl);
  void vInsertKlemmband(double abschnitt, double art, double durchm, double anzahl);

  // --- template
  void vTemplateSchorn(double& art, double& durchm, double& laenge, double&, double&);
  void vTemplateVerbind(double& art, double& durchm, double& laenge, double& schornArt, double& schornDurchm);

  // Members, in the order of the converter's description.
  double m_nAnzAbschnitte = 0;
  double m_nBelegungen = 0;
  double m_nHoseEinbau = 0;
  double m_nSysArt = 0;
  double m_nTypAL = 0;
  double m_nTypFU = 0;
  double m_nZuege = 0;
  double m_nDurchm = 0;
  double m_nLaenge = 0;
  double m_nRestLaenge = 0;
  double m_nVerbLaenge = 0;
  double m_nSysArtVorher = 0;
  double m_nDurchmVorher = 0;
  double m_nVerbZaehler = 0;
  double m_nAussen = 0;
  double m_nNebenluft = 0;
  double m_nNebenluftOrt = 0;
  double m_nAufbauArt = 0;
  double m_nErsterAbschnitt = 0;
  double m_nMontage = 0;
  bool m_bPruefoeffnung2 = false;
  double m_nSchacht = 0;
  double m_nWandAussen = 0;
  double m_nOval = 0;
  double m_nOvalAbschnitt = 0;
  double m_nAbschnIndex = 0;
  double m_nAnzElemente = 0;
  double m_nAufsatz = 0;
  double m_nWrzDurchm = 0;
  double m_nVerbDurchm = 0;
  double m_nLues = 0;
  double m_nSystemS = 0;
  double m_nAnzAngelegt = 0;
  bool m_bAbschnittAnlegen = true;
  bool m_bAufbauFlag = false;
  bool m_bEinfachBelegung = true;
  double m_nWandabstand = 50.0;
  double m_nFreiesEnde = 0;
  // Roof passage: 0 none, 1 to 4 the passage up to 15°, 25°, 35°, 45°
  // (read from the option sheet's choice, see LeseOptionen).
  double m_nDachdurchfArt = 0;
  double m_nLaengen[6] = {0, 0, 0, 0, 0, 0};
  bool m_bFestbrennstoff = false;
  bool m_bKragarmWarnung = false;

 private:
  // The answers to the replacement question, by the requested and the
  // standard diameter (whole mm, as the question shows them).
  std::map<std::pair<long, long>, bool> m_Ersatzantworten;

  // A section created with another diameter than the plant's: its remark
  // says the calculated one, the quotation's remark both.
  void VermerkeDurchmesser(double abschnitt, const std::string& name, double berechnetMm, double angebotenMm);
  void ZeigeKragarmWarnung() const;
  // One chimney section from its opening tag to its closing one; -1 when
  // the text ends inside it.
  double LeseAbschnitt(const std::string& text, double& pos);
  // Whether the section from `pos` on lists a branch itself (not one of
  // its connecting pieces).
  static bool HatEigenenAbzweig(const std::string& text, double pos);
  // The option tags of the sheet, read until the first other tag.
  void LeseOptionen(const std::string& optionen, bool mitBrennstoff);
  void Grundbau(double abschnitt, double pos, double art, double durchm);
  // The kind and diameter of a section the quotation holds; false (kind
  // and diameter 0) for a number it does not hold.
  bool AbschnittDaten(double abschnitt, double& art, double& durchm) const;
};
