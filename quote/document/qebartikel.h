// CQebArtikel: one article line of a quotation section — a catalogue
// article or special part with its texts, quantity, unit price, surcharge
// and discount, and every price derived from them, net and with VAT, in the
// document currency, in the national currency and in euro. The plug-in
// writes quantity, system number and length straight into the members, so
// their names and kinds are part of its interface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

class CARTIKEL;
class CQebAbschnitt;
class CSONDERART;

class CQebArtikel : public CKWXBase {
 public:
  CQebArtikel();
  // A blank line (every member in its default state, without descriptions);
  // it serves as a plain copy target.
  CQebArtikel(const CQebArtikel& other);
  // Copies the members the line's identity and prices consist of; the
  // derived amounts are computed again by BerechnePreise.
  CQebArtikel& operator=(const CQebArtikel& other);
  ~CQebArtikel() override;

  // Copies into `ziel` what a take-over of this line keeps, including the
  // surcharge, the second percentage and the printed unit price.
  void KopiereWerte(CQebArtikel& ziel) const;

  // The derived amounts from P, Q, Z, R, the section surcharge and the
  // document's VAT rate.
  void BerechnePreise();
  // Position number from the running counter by the document's mode.
  void SetzePosNr(int& zaehler);
  // Fills the line from the article row the catalogue stands on.
  void LadeKatalogArtikel(int sysNr, bool mitLaenge);
  // Fills the line from the special-part row the catalogue stands on.
  void LadeSonderteil();
  // A unit price the user gave in the quotation's currency: Preis and the
  // price being edited take it, and both catalogue prices follow (a load
  // prices the line from them again).
  void SetzeGetipptenPreis(double preis);
  // The catalogue article of exactly that number into the line, as a typed
  // article number asks: quantity, position, sort key, discounts,
  // surcharge and the alternative flag stay, and the line takes the
  // section's system when the catalogue assigns the article to it. Without
  // such an article only the number changes and the answer is false.
  bool LadeNachArtikelnummer(const std::string& artNr, const CQebAbschnitt* abschnitt);

  // The grid-row protocol: the text of a column; 0 and "FEHLER" for an
  // unknown id.
  int GetValue(int controlId, std::string& text);
  int SetValue(int, const std::string&) { return 0; }
  int CompareItem(const CQebArtikel& other) const;

  // The line record of the quotation archive.
  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar);
  // The rules after the fields in both directions: a discount above 1000
  // becomes 0, GPreis = quantity × unit price, system and diameter
  // completed from the catalogue.
  void NachDemArchiv();

  // CKWXBase.
  void Vorschlag(CWerte*) override {}
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;

  std::int32_t KwxInt = 0;  // the integer of the second base
  CWString Bezeich1, Bezeich2, ArtNr, IdentNr, Match;
  CWDouble Preis;        // P: unit price in the document currency
  CWDouble Listenpreis;  // unit price as filled from the catalogue
  CWDouble PreisMwst;    // G: unit price with VAT
  CWDouble EPreis;       // unit price with surcharges, before the discount
  CWDouble EPreisMwst;
  CWDouble Rabatt;       // R: line discount in percent
  CWDouble Folgerabatt;
  CWDouble Zuschlag;     // Z: line surcharge in percent
  CWDouble Netto;        // N: net unit price
  CWDouble NettoMwst;    // NG: net unit price with VAT
  CWDouble Summe;        // T: line total, net
  CWDouble SummeMwst;    // TG: line total with VAT
  CWShort ArtGruppe;
  CWString Reserve1;
  CWShort Reserve2;
  CWDouble Anzahl;       // Q
  CWString PosNr;
  std::string PosSchluessel;  // PosNr left-padded with "0" to 20
  CWShort PosZahl;
  CWShort Durchm;
  CWString System;
  CWShort SysNr;
  CWDouble Laenge;       // m
  double PreisNational = 0, PreisEuro = 0;  // PD, PE: catalogue unit prices
  double ZwSumme = 0, EuroZw = 0, EndSumme = 0, EuroEnd = 0;
  double DemOrg = 0, EuroOrg = 0;            // PD and PE as filled
  double NettoNational = 0, NettoEuro = 0;   // NPD, NPE
  double AbschnZuschlag = 0;                 // Z2: set by the section totals
  double LaengeAlt = 0;
  CWDouble GPreis;       // Q × (P + line surcharge)
  double SummePreisMwst = 0;
  std::int32_t Alternativ = 0;
  std::int32_t ZeilenNr = -1;
  std::int32_t MaszNr = -1;
  std::int32_t ZordNr = 0;
  std::int32_t SonderAk = 0;
  double Reserve3 = 0;
  bool NettoBauteil = false;  // no surcharge, no discount
  bool AusCad = false;
  CWDouble Gewicht;
  CWShort TzGr;
  CWShort Reserve4;
  std::int32_t PosArt = 0;
  std::int32_t Reserve5 = 0;
  std::string BezOrtf;
  CWString Sort;
  std::string Zusatz;

  // PosNr left-padded with "0" to at least 20 characters.
  static std::string Schluessel(const std::string& posNr);
  // The order of two sort keys (-1, 0, 1). The keys are whole numbers of
  // any width ("70" from the catalogue, "000130" of a new line, "999998"
  // of the plant rules, "1000008" after it), so they compare as numbers;
  // an empty key comes first and a key that is no number after every
  // number, in text order.
  static int VergleicheSort(const std::string& a, const std::string& b);

 private:
  void Beschreibe();
  void KopiereGemeinsame(CQebArtikel& ziel) const;
};
