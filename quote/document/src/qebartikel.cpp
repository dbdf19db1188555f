/*
 * Holds one article line of a quotation: it fills the line from the catalogue, prices it, numbers
 * it and carries it to and from the archive. Input arrives in WertGeaendert, which reprices the
 * line through BerechnePreise and asks the document for new totals when the line total has moved.
 * VAT rate, currency and numbering mode come from the document registered in QebUmgebung();
 * without one a line is priced with 0 % VAT in euro. PosSchluessel is derived from PosNr and has
 * to be renewed whenever that number changes, while Sort orders lines independently of both.
 */
#include "quote/document/qebartikel.h"

#include <algorithm>

#include "kwxlib/core/kwxfunc.h"
#include "platform/archive/archive.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/text/string_table.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebtexte.h"
#include "quote/document/qebumgebung.h"
#include "quote/document/src/beschreibung.h"

using zv::archive::ArchiveReader;
using zv::archive::ArchiveWriter;

namespace {

double r(double x) { return RundeCent(x); }

// May be null, so each use needs a test or a condition that implies a document.
CQEBDoc* Dok() { return QebUmgebung().Dokument; }

double Mwst() { return Dok() ? Dok()->MwstProz.Wert : 0.0; }

bool InEuro() { return !Dok() || IstEuroWaehrung(Dok()->Waehrung.Text); }

}  // namespace

// A new line carries the number "0"; its key of twenty zeros is what Schluessel("0") returns and
// what CQEBDoc::SortiereArtikel takes for "not numbered".
CQebArtikel::CQebArtikel() {
  RegistriereQebTexte();
  Beschreibe();
  PosNr.Text = "0";
  PosSchluessel = std::string(20, '0');
  Sort.Text = "000001";
}

// Takes nothing from its argument: the result is a blank line with the start numbers, and without
// the field descriptions Beschreibe would give it. Contents travel through operator= and
// KopiereWerte instead.
CQebArtikel::CQebArtikel(const CQebArtikel&) : CKWXBase() {
  PosNr.Text = "0";
  PosSchluessel = std::string(20, '0');
  Sort.Text = "000001";
}

CQebArtikel::~CQebArtikel() = default;

// Gives each field its control id (the first number), value type, unit and, where there is one,
// its permitted range. The ids of the fields on display are the ones GetValue answers to, so a
// changed id has to be changed in both places.
void CQebArtikel::Beschreibe() {
  constexpr std::int16_t T = KWX_TYP_TEXT, UD = KWX_TYP_DEZIMAL_POSITIV;
  ::Beschreibe(Bezeich1, 1008, 22, T);
  ::Beschreibe(Bezeich2, 1009, 22, T);
  ::Beschreibe(ArtNr, 1022, 20, T);
  ::Beschreibe(IdentNr, 0, 20, T);
  ::Beschreibe(Match, 1007, 21, T);
  ::Beschreibe(Preis, 1011, 24, UD, kEinheitGeld, IDS_QEB_BEREICH_PREIS, 0.0, 99999.99);
  ::Beschreibe(Listenpreis, 1302, 24, UD, kEinheitGeld, IDS_QEB_BEREICH_PREIS, 0.0, 99999.99);
  ::Beschreibe(PreisMwst, 0, 0, UD, kEinheitGeld, IDS_QEB_BEREICH_PREIS, 0.0, 9999.99);
  ::Beschreibe(EPreis, 0, 0, UD, kEinheitGeld);
  ::Beschreibe(EPreisMwst, 0, 0, UD, kEinheitGeld);
  ::Beschreibe(Rabatt, 1023, 27, UD, 0, IDS_QEB_BEREICH_RABATT, 0.0, 100.0);
  ::Beschreibe(Folgerabatt, 0, 0, UD, 0, IDS_QEB_BEREICH_RABATT, 0.0, 100.0);
  ::Beschreibe(Zuschlag, 1032, 0, UD);
  ::Beschreibe(Netto, 1021, 0, UD, kEinheitGeld);
  ::Beschreibe(NettoMwst, 0, 0, UD, kEinheitGeld);
  ::Beschreibe(Summe, 0, 26, UD, kEinheitGeld);
  ::Beschreibe(SummeMwst, 0, 0, UD, kEinheitGeld);
  ::Beschreibe(ArtGruppe, 1225, 0, T);
  ::Beschreibe(Reserve1, 0, 0, T);
  ::Beschreibe(Anzahl, 1010, 25, UD, 0, IDS_QEB_BEREICH_ANZAHL, 0.0, 999.0);
  // Mode 2 is the free input of position numbers, which has a control of its own. The mode is read
  // only while the line is being built; lines that exist already are rebound by
  // CQEBDoc::PosNrFreiBinden.
  const bool frei = Dok() && Dok()->Positionsmodus == 2;
  ::Beschreibe(PosNr, frei ? 1310 : 1024, 19, T);
  ::Beschreibe(PosZahl, 0, 0, T);
  ::Beschreibe(Durchm, 1155, 0, T);
  ::Beschreibe(System, 1154, 0, T);
  ::Beschreibe(Laenge, 1038, 0, UD, 0, 0, 0.0, 1000.0);
  ::Beschreibe(GPreis, 1021, 0, UD, kEinheitGeld);
  ::Beschreibe(Gewicht, 0, 0, UD, kEinheitGeld);
  ::Beschreibe(TzGr, 0, 40, T);
  ::Beschreibe(Reserve4, 0, 40, T);
  ::Beschreibe(Sort, 1224, 0, T);
}

namespace {

// Payload, state, unit and active flag: what a take-over carries of a value.
template <class W>
void KopiereWert(W& ziel, const W& quelle) {
  ziel = quelle;
}

}  // namespace

// The part that operator= and KopiereWerte have in common, copied from this line into z. A new
// field has to be listed here to survive both. Zusatz and AusCad are in neither, so callers who
// need them copy them by hand, as CQEBDoc::SortiereArtikel does.
void CQebArtikel::KopiereGemeinsame(CQebArtikel& z) const {
  // Three loops, because one braced list of pairs can hold only a single field type: first texts,
  // then decimals, then whole numbers.
  for (auto [zw, qw] : {std::pair{&z.Bezeich1, &Bezeich1}, {&z.Bezeich2, &Bezeich2}, {&z.ArtNr, &ArtNr},
                        {&z.IdentNr, &IdentNr}, {&z.Match, &Match}, {&z.Reserve1, &Reserve1}, {&z.PosNr, &PosNr},
                        {&z.System, &System}, {&z.Sort, &Sort}})
    KopiereWert(*zw, *qw);
  for (auto [zw, qw] : {std::pair{&z.Preis, &Preis}, {&z.Listenpreis, &Listenpreis}, {&z.Rabatt, &Rabatt},
                        {&z.Netto, &Netto}, {&z.Summe, &Summe}, {&z.Anzahl, &Anzahl}, {&z.Laenge, &Laenge},
                        {&z.GPreis, &GPreis}, {&z.Gewicht, &Gewicht}})
    KopiereWert(*zw, *qw);
  for (auto [zw, qw] : {std::pair{&z.ArtGruppe, &ArtGruppe}, {&z.Reserve2, &Reserve2}, {&z.PosZahl, &PosZahl},
                        {&z.Durchm, &Durchm}, {&z.SysNr, &SysNr}, {&z.TzGr, &TzGr}, {&z.Reserve4, &Reserve4}})
    KopiereWert(*zw, *qw);
  z.PosSchluessel = PosSchluessel;
  z.PreisNational = PreisNational;
  z.PreisEuro = PreisEuro;
  z.DemOrg = DemOrg;
  z.EuroOrg = EuroOrg;
  z.Alternativ = Alternativ;
  z.ZeilenNr = ZeilenNr;
  z.MaszNr = MaszNr;
  z.ZordNr = ZordNr;
  z.SonderAk = SonderAk;
  z.NettoBauteil = NettoBauteil;
  z.PosArt = PosArt;
  z.BezOrtf = BezOrtf;
}

// Leaves Folgerabatt, Zuschlag and EPreis of the target as they were. A caller who wants the
// complete price input calls KopiereWerte as well; otherwise the next BerechnePreise works with
// the target's old surcharge.
CQebArtikel& CQebArtikel::operator=(const CQebArtikel& other) {
  if (this == &other) return *this;
  KwxInt = other.KwxInt;
  other.KopiereGemeinsame(*this);
  Reserve3 = other.Reserve3;
  Reserve5 = other.Reserve5;
  return *this;
}

void CQebArtikel::KopiereWerte(CQebArtikel& ziel) const {
  KopiereGemeinsame(ziel);
  ziel.Folgerabatt = Folgerabatt;
  ziel.Zuschlag = Zuschlag;
  ziel.EPreis = EPreis;
}

// Pads with zeros on the left so that a plain text comparison orders numbers by value: "9" and
// "10" would compare the wrong way round, but "...09" comes before "...10". Text of 20 characters
// or more stays as it is.
std::string CQebArtikel::Schluessel(const std::string& posNr) {
  if (posNr.size() >= 20) return posNr;
  return std::string(20 - posNr.size(), '0') + posNr;
}

namespace {

// The order class of a sort key and the key without its blanks and leading
// zeros: 0 empty, 1 a whole number, 2 any other text.
int SortKlasse(const std::string& text, std::string& kern) {
  const std::size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) {
    kern.clear();
    return 0;
  }
  // Only the blanks at both ends go; an inner one stays and makes a key such as "1 2" a text of
  // class 2.
  kern = text.substr(a, text.find_last_not_of(' ') - a + 1);
  if (kern.find_first_not_of("0123456789") != std::string::npos) return 2;
  // The last digit always stays: "000120" becomes "120", and "000", where no other digit is found,
  // is cut to "0" instead of to nothing.
  kern.erase(0, std::min(kern.find_first_not_of('0'), kern.size() - 1));
  return 1;
}

}  // namespace

// Empty keys come before whole numbers and these before other text, for example "", "9", "000010",
// "A1". "000010" and "10" are equal.
int CQebArtikel::VergleicheSort(const std::string& a, const std::string& b) {
  std::string ka, kb;
  const int ca = SortKlasse(a, ka), cb = SortKlasse(b, kb);
  if (ca != cb) return ca < cb ? -1 : 1;
  // Whole numbers of any width: the longer one (without leading zeros) is
  // the greater, else the digits decide.
  if (ca == 1 && ka.size() != kb.size()) return ka.size() < kb.size() ? -1 : 1;
  // Digits of equal length compare as text just as they do as numbers; class 2 is compared
  // character by character.
  const int c = ka.compare(kb);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Computes the derived amounts of the line from Preis, Anzahl, Zuschlag, Rabatt and the section's
// AbschnZuschlag, side by side for the unit price, the price with VAT, and the national and euro
// prices. It has to run after any change to one of these inputs.
void CQebArtikel::BerechnePreise() {
  ZwSumme = EuroZw = EndSumme = EuroEnd = NettoNational = NettoEuro = 0.0;
  const double V = Mwst();
  const double P = Preis.Wert, Q = Anzahl.Wert, Z = Zuschlag.Wert, R = Rabatt.Wert, Z2 = AbschnZuschlag;
  // The price with VAT follows the unit price and the VAT rate every time;
  // kept from an earlier pass it would go stale after a new price or rate.
  PreisMwst.Wert = r((V / 100.0 + 1.0) * P);
  const double G = PreisMwst.Wert;
  // Every amount of the line is whole cents: a unit price rounded at each
  // surcharge and discount, a total the quantity times that unit price,
  // rounded once. The section and the quotation add these totals up, so
  // that each printed line multiplies out and the lines make the sums.
  if (NettoBauteil) {
    // A net component takes neither surcharge nor discount: its net price is the unit price
    // itself.
    Netto.Wert = P;
    NettoMwst.Wert = G;
    EPreis.Wert = P;
    EPreisMwst.Wert = G;
    NettoNational = PreisNational;
    NettoEuro = PreisEuro;
    // With Alternativ set, the line is offered but not counted: Summe is 0, while Netto and GPreis
    // are still filled.
    if (Alternativ == 0) {
      Summe.Wert = r(P * Q);
      SummeMwst.Wert = r(G * Q);
    } else {
      Summe.Wert = 0.0;
    }
    GPreis.Wert = r(Q * P);
  } else {
    // The steps build on each other, so their order matters. With P = 100, Z = 10, Z2 = 5 and R =
    // 20 the price goes to 110.00, then 115.50, and the discount of 23.10 leaves 92.40; a quantity
    // of 3 makes Summe 277.20.
    double N = P + r(P * Z / 100.0);
    double NG = G + r(G * Z / 100.0);
    double NPD = PreisNational + r(PreisNational * Z / 100.0);
    double NPE = PreisEuro + r(PreisEuro * Z / 100.0);
    N = N + r(Z2 * N / 100.0);
    NG = NG + r(Z2 * NG / 100.0);
    // Taken between surcharges and discount: EPreis is the unit price before the discount, 115.50
    // in the example.
    EPreis.Wert = N;
    EPreisMwst.Wert = NG;
    NPD = NPD + r(Z2 * NPD / 100.0);
    NPE = NPE + r(Z2 * NPE / 100.0);
    N = N - r(R * N / 100.0);
    NG = NG - r(R * NG / 100.0);
    NPD = NPD - r(R * NPD / 100.0);
    NPE = NPE - r(R * NPE / 100.0);
    Netto.Wert = N;
    NettoMwst.Wert = NG;
    NettoNational = NPD;
    NettoEuro = NPE;
    if (Alternativ == 0) {
      Summe.Wert = r(Q * N);
      SummeMwst.Wert = r(Q * NG);
    } else {
      Summe.Wert = 0.0;
    }
    // GPreis contains the line's own surcharge but neither the section's nor the discount: 3 times
    // 110.00 gives 330.00.
    GPreis.Wert = r((P + r(P * Z / 100.0)) * Q);
  }
  // These totals are formed whatever Alternativ says. ZwSumme and EuroZw use the prices before
  // surcharges and discount, EndSumme and EuroEnd those after them.
  SummePreisMwst = r(Q * G);
  ZwSumme = r(Q * PreisNational);
  EuroZw = r(Q * PreisEuro);
  EndSumme = r(Q * NettoNational);
  EuroEnd = r(Q * NettoEuro);
}

// The caller passes one counter through the lines in order. A line without quantity or first
// description gets PosZahl 0 and does not advance it, so the next filled line continues without a
// gap.
void CQebArtikel::SetzePosNr(int& zaehler) {
  if (Anzahl.Wert != 0.0 && !Bezeich1.Text.empty()) {
    ++zaehler;
    PosZahl.Wert = zaehler;
  } else {
    PosZahl.Wert = 0;
  }
  const int modus = Dok() ? Dok()->Positionsmodus : 0;
  // Any mode other than 0 and 1 keeps PosNr as it was entered; only its key is renewed below.
  if (modus == 0) {
    PosNr.Text = zv::text::format("%d", PosZahl.Wert);
  } else if (modus == 1) {
    // Mode 1 can only have come from a document, so Dok() needs no test here. With prefix "A." and
    // a step of 10 the third counted line becomes "A.30".
    if (Anzahl.Wert == 0.0)
      PosNr.Text = "0";
    else
      PosNr.Text = Dok()->PosPrefix + zv::text::format("%d", Dok()->PosSchritt * zaehler);
  }
  PosSchluessel = Schluessel(PosNr.Text);
}

// Reads the row the article table stands on, so the caller positions the table first, as
// LadeNachArtikelnummer does with Seek. Quantity and ZeilenNr are reset; whoever reloads an
// existing line has to save them before.
void CQebArtikel::LadeKatalogArtikel(int, bool mitLaenge) {
  CDaBa* db = QebUmgebung().Katalog;
  if (!db || !db->Artikel()) return;
  db->Artikel()->ReadRow(*this);
  const std::string alle = zv::text::loadString(IDS_QEB_ALLE);
  // The text for "all" names no real system and is treated like a missing one. The number has to
  // be settled before the name, which is looked up by it.
  if ((SysNr.Wert < 1 || System.Text == alle) && db->Sysarti()) SysNr.Wert = db->Sysarti()->GetSysNr(ArtNr.Text);
  if ((System.Text.empty() || System.Text == alle) && db->Systems())
    System.Text = db->Systems()->GetBezeichnung(SysNr.Wert);
  if (Durchm.Wert < 1 && db->Sysarti()) Durchm.Wert = db->Sysarti()->GetDurchm(ArtNr.Text);
  Preis.Wert = InEuro() ? PreisEuro : PreisNational;
  Listenpreis.Wert = Preis.Wert;
  PreisMwst.Wert = r((Mwst() / 100.0 + 1.0) * Preis.Wert);
  ZeilenNr = 1;
  Anzahl.Wert = 0.0;
  if (mitLaenge) {
    double wert = 0.0;
    db->GetArtikelMasz(ArtNr.Text, "NL", ZordNr, wert);
    // A measure of 2500 becomes a Laenge of 2.5; the start value 0 stands if the lookup sets
    // nothing.
    Laenge.Wert = wert / 1000.0;
  }
}

void CQebArtikel::LadeSonderteil() {
  CDaBa* db = QebUmgebung().Katalog;
  if (!db || !db->Sonderart()) return;
  db->Sonderart()->ReadRow(*this);
  Preis.Wert = InEuro() ? PreisEuro : PreisNational;
  // DemOrg and EuroOrg keep the prices as read, because a price typed later overwrites
  // PreisNational and PreisEuro.
  DemOrg = PreisNational;
  EuroOrg = PreisEuro;
  PreisMwst.Wert = r((1.0 + Mwst() / 100.0) * Preis.Wert);
  Anzahl.Wert = 0.0;
  ZeilenNr = 1;
}

// The typed price counts as one in the document's currency and is converted into the pair, so that
// a later currency switch finds both. Nothing is recomputed here; the totals follow with the next
// BerechnePreise.
void CQebArtikel::SetzeGetipptenPreis(double preis) {
  Preis.Wert = preis;
  Listenpreis.Wert = preis;
  const QebPreispaar paar = PreisInBeidenWaehrungen(preis, InEuro());
  PreisNational = paar.National;
  PreisEuro = paar.Euro;
}

// If the number is empty or unknown, or there is no catalogue, only ArtNr changes and the result
// is false; the rest of the line keeps its values.
bool CQebArtikel::LadeNachArtikelnummer(const std::string& artNr, const CQebAbschnitt* abschnitt) {
  CDaBa* db = QebUmgebung().Katalog;
  // The whole number: a prefix would take the first longer number.
  if (!db || !db->Artikel() || artNr.empty() || db->Artikel()->Seek("PRIMKEY", artNr, true) != 0) {
    ArtNr.Text = artNr;
    return false;
  }
  // Loading replaces these values, but the line has to keep its quantity and its place in the
  // section, so they are put back afterwards.
  const double anzahl = Anzahl.Wert;
  const int zeile = ZeilenNr;
  const std::string sort = Sort.Text;
  const std::string pos = PosNr.Text;
  System.Text.clear();  // the article's own system names it
  LadeKatalogArtikel(SysNr.Wert, true);
  Anzahl.Wert = anzahl;
  ZeilenNr = zeile;
  Sort.Text = sort;
  PosNr.Text = pos;
  PosSchluessel = Schluessel(PosNr.Text);
  if (abschnitt && abschnitt->SysNr.Wert > 0 && SysNr.Wert != abschnitt->SysNr.Wert && db->Sysarti()) {
    // Looks whether the article also exists in the section's system; only then does the line
    // change over to it. The key is the system number right-aligned in ten places, followed by the
    // article number at width 15, and has to match that index exactly.
    const std::string key =
        zv::text::format("%10d", abschnitt->SysNr.Wert) + zv::text::fitWidth(ArtNr.Text, 15);
    if (db->Sysarti()->Seek("ARTNRSYS", key) == 0) {
      SysNr.Wert = abschnitt->SysNr.Wert;
      System.Text = abschnitt->System.Text;
    }
  }
  BerechnePreise();
  return true;
}

int CQebArtikel::GetValue(int id, std::string& text) {
  switch (id) {
    case 1007: case 1300: text = Match.Text; return 1;
    case 1008: case 1301: text = Bezeich1.Text; return 1;
    case 1009: text = Bezeich2.Text; return 1;
    case 1010: Anzahl.GetWertText(text); return 1;
    case 1011: Preis.GetWertText(text); return 1;
    case 1021:
      // The slashes stand in for an amount that does not count towards the sum.
      if (Alternativ == 1)
        text = "///////";
      else
        GPreis.GetWertText(text);
      return 1;
    case 1022: case 1299: text = ArtNr.Text; return 1;
    case 1023: Rabatt.GetWertText(text); return 1;
    case 1024: case 1310: text = PosNr.Text; return 1;
    case 1032: Zuschlag.GetWertText(text); return 1;
    case 1087: text = zv::text::format("%d", Alternativ); return 1;
    case 1154: System.GetWertText(text); return 1;
    case 1155: text = zv::text::format("%d", Durchm.Wert); return 1;
    case 1302: Listenpreis.GetWertText(text); return 1;
    default: text = "FEHLER"; return 0;
  }
}

int CQebArtikel::CompareItem(const CQebArtikel& other) const { return VergleicheSort(Sort.Text, other.Sort.Text); }

// Returns 1 for a change dealt with here and 0 otherwise. The two descriptions mark the document
// as modified but still return 0.
int CQebArtikel::WertGeaendert(CWerte* wert) {
  CQEBDoc* doc = Dok();
  if (wert == &Anzahl || wert == &Rabatt || wert == &Zuschlag || wert == &Preis) {
    CQebAnsicht* ansicht = QebUmgebung().Ansicht;
    // While a dialog is active the change is acknowledged, but neither prices nor the modified
    // flag are touched.
    if (ansicht && ansicht->DialogAktiv()) return 1;
    if (doc) {
      doc->SetModifiedFlag(true);
      // A section marked this way survives LeereAbschnitteEntfernen and is no longer picked as a
      // target for a copied section. PosArt 1 counts as content even without a quantity.
      if ((Anzahl.Wert != 0.0 || PosArt == 1) && doc->AktAbschnitt) doc->AktAbschnitt->HatInhalt = true;
    }
    const double vorher = Summe.Wert;
    BerechnePreise();
    // Unchanged line totals spare the document a new summation; a price of 0 forces it in any
    // case.
    if ((Summe.Wert != vorher || Preis.Wert == 0.0) && doc) doc->SummenNeu();
    return 1;
  }
  if (wert == &PosNr) {
    if (PosNr.Text.empty()) PosNr.Text = "0";
    PosSchluessel = Schluessel(PosNr.Text);
    return 1;
  }
  if ((wert == &Bezeich1 || wert == &Bezeich2) && doc) doc->SetModifiedFlag(true);
  return 0;
}

const std::string& CQebArtikel::GetSektion() {
  static const std::string s = "QebArtikel";
  return s;
}

// Checks all four fields instead of stopping at the first violation, joins their messages and
// returns the number of violations.
int CQebArtikel::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int fehler = 0;
  std::string m;
  for (CWDouble* w : {&Anzahl, &Preis, &Listenpreis, &Rabatt}) {
    int f = 0;
    w->PruefeGrenzen(m, fehlerIds, &f);
    meldungen += m;
    fehler += f;
  }
  return fehler;
}

// ------------------------------------------------------------ the archive

void CQebArtikel::Serialize(ArchiveWriter& ar) const {
  // The order here is the file format: it has to match the reading side for the newest version,
  // and a new field needs a version step there. GPreis and PosSchluessel are not written, since
  // reading derives them again.
  ar.i32(Alternativ);
  ar.i32(ZeilenNr);
  ar.i32(MaszNr);
  ar.i32(ZordNr);
  ar.f64(Reserve3);
  ar.u8(NettoBauteil ? 1 : 0);
  ar.u8(AusCad ? 1 : 0);
  Laenge.Serialize(ar);
  for (const CWerte* w : std::initializer_list<const CWerte*>{&Bezeich1, &Bezeich2, &ArtNr, &Match, &Preis,
                                                              &Rabatt, &Netto, &Summe, &ArtGruppe, &SysNr,
                                                              &System, &Durchm, &Anzahl, &PosZahl, &PosNr,
                                                              &Zuschlag, &EPreis, &IdentNr, &Reserve1})
    w->Serialize(ar);
  ar.f64(PreisNational);
  ar.f64(PreisEuro);
  ar.f64(DemOrg);
  ar.f64(EuroOrg);
  ar.i32(PosArt);
  ar.string(BezOrtf);
  for (const CWerte* w : std::initializer_list<const CWerte*>{&Sort, &Gewicht, &TzGr, &Reserve4, &Folgerabatt})
    w->Serialize(ar);
}

void CQebArtikel::Serialize(ArchiveReader& ar) {
  // The version is global state and has to be set before a line is read. The stream carries no
  // field names, so one block read for the wrong version shifts everything after it.
  const int v = QebArchivVersion();
  Alternativ = ar.i32();
  // Up to version 3 the length stood here as a plain number; from version 4 it follows further
  // down as a full field.
  if (v < 4) {
    LaengeAlt = ar.f64();
    Laenge.Wert = LaengeAlt;
  }
  ZeilenNr = ar.i32();
  if (v >= 18) {
    MaszNr = ar.i32();
    ZordNr = ar.i32();
  } else {
    MaszNr = -1;
    ZordNr = -1;
  }
  // Versions 30 and 31 stored a whole number here, later ones a decimal.
  if (v >= 32)
    Reserve3 = ar.f64();
  else if (v >= 30)
    Reserve3 = ar.i32();
  if (v >= 38) {
    NettoBauteil = ar.u8() != 0;
    AusCad = ar.u8() != 0;
  } else if (v >= 35) {
    NettoBauteil = ar.i32() != 0;
  }
  if (v >= 4) Laenge.Serialize(ar);
  for (CWerte* w : std::initializer_list<CWerte*>{&Bezeich1, &Bezeich2, &ArtNr, &Match, &Preis, &Rabatt, &Netto,
                                                  &Summe, &ArtGruppe})
    w->Serialize(ar);
  if (v >= 54) {
    SysNr.Serialize(ar);
    System.Serialize(ar);
    Durchm.Serialize(ar);
  }
  if (v >= 2) {
    Anzahl.Serialize(ar);
  } else {
    // Before version 2 the quantity was kept in Reserve2.
    Reserve2.Serialize(ar);
    Anzahl.Wert = Reserve2.Wert;
  }
  PosZahl.Serialize(ar);
  if (v >= 40) {
    PosNr.Serialize(ar);
    PosSchluessel = Schluessel(PosNr.Text);
  }
  if (v >= 15) {
    Zuschlag.Serialize(ar);
    EPreis.Serialize(ar);
  }
  if (v >= 45) IdentNr.Serialize(ar);
  if (v >= 60) Reserve1.Serialize(ar);
  if (v >= 5) {
    PreisNational = ar.f64();
    PreisEuro = ar.f64();
  }
  if (v >= 29) {
    DemOrg = ar.f64();
    EuroOrg = ar.f64();
  }
  if (v >= 68) {
    PosArt = ar.i32();
    BezOrtf = ar.string();
  }
  // Without the clearing, every line of an older file would keep the constructor's "000001".
  if (v >= 21)
    Sort.Serialize(ar);
  else
    Sort.Text.clear();
  if (v >= 56) Gewicht.Serialize(ar);
  if (v >= 62) TzGr.Serialize(ar);
  if (v >= 67) Reserve4.Serialize(ar);
  if (v >= 76) Folgerabatt.Serialize(ar);
  // Files before version 5 and lines without catalogue prices take them
  // from the unit price.
  if (v < 5 || (PreisNational == 0.0 && PreisEuro == 0.0)) {
    PreisNational = Preis.Wert;
    PreisEuro = Runden(Preis.Wert / kUmrechnungskurs, 100.0);
  }
  NachDemArchiv();
}

void CQebArtikel::NachDemArchiv() {
  // Discounts above 1000 are discarded, not clipped.
  if (Rabatt.Wert > 1000.0) Rabatt.Wert = 0.0;
  // GPreis is not in the file. This first value leaves out the surcharge, which the next
  // BerechnePreise adds.
  GPreis.Wert = Anzahl.Wert * Preis.Wert;
  CDaBa* db = QebUmgebung().Katalog;
  if (!db || !db->Artikel() || ArtNr.Text.empty()) return;
  // Files before version 54 hold neither system nor diameter, so both are looked up by article
  // number. A value that was read is kept, and a failed lookup changes nothing.
  if (SysNr.Wert <= 0) {
    CVCArtikel a;
    if (db->LoadArtikel(ArtNr.Text, a)) {
      SysNr.Wert = a.SysNr;
      if (db->Systems()) System.Text = db->Systems()->GetBezeichnung(a.SysNr);
    }
  }
  if (Durchm.Wert == 0) {
    CVCArtikel a;
    if (db->LoadArtikel(ArtNr.Text, a)) Durchm.Wert = a.Durchm;
  }
}
