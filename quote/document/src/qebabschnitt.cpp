#include "quote/document/qebabschnitt.h"

#include <cmath>
#include <cstdlib>

#include "kwxlib/core/kwxfunc.h"
#include "platform/archive/archive.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebtexte.h"
#include "quote/document/qebumgebung.h"
#include "quote/document/src/beschreibung.h"

using zv::archive::ArchiveReader;
using zv::archive::ArchiveWriter;

namespace {

double r(double x) { return RundeCent(x); }
double r1(double x) { return Runden(x, 1.0); }

CQEBDoc* Dok() { return QebUmgebung().Dokument; }
bool InEuro() { return !Dok() || IstEuroWaehrung(Dok()->Waehrung.Text); }

}  // namespace

COntRabattSys::COntRabattSys() {
  ::Beschreibe(RabattProzent, 0, 0, KWX_TYP_DEZIMAL, kEinheitGeld);
  ::Beschreibe(Rabattbetrag, 0, 0, KWX_TYP_DEZIMAL_POSITIV, kEinheitGeld);
  ::Beschreibe(Betrag1, 0, 0, KWX_TYP_DEZIMAL_POSITIV, kEinheitGeld);
  ::Beschreibe(Betrag2, 0, 0, KWX_TYP_DEZIMAL_POSITIV, kEinheitGeld);
}

CQebAbschnitt::CQebAbschnitt() {
  RegistriereQebTexte();
  SysNr.Wert = -1;
  Beschreibe();
  BaueSystemListe();
}

CQebAbschnitt::CQebAbschnitt(const CQebAbschnitt&) : CKWXBase() {
  SysNr.Wert = -1;
  Laenge.Status = 2;
}

CQebAbschnitt::~CQebAbschnitt() {
  DeleteArtList();
  DeleteSystemList();
}

void CQebAbschnitt::Beschreibe() {
  constexpr std::int16_t T = KWX_TYP_TEXT, UD = KWX_TYP_DEZIMAL_POSITIV, SD = KWX_TYP_DEZIMAL;
  ::Beschreibe(AbschnNr, 1006, 9, T);
  ::Beschreibe(System, 1013, 12, T);
  ::Beschreibe(Durchm, 1005, 13, T);
  ::Beschreibe(Materialpreis, 1026, 14, UD, kEinheitGeld, IDS_QEB_BEREICH_PREIS, 0.0, 9999.99);
  for (CWDouble* w : {&SummeMwstRab, &SummeNetto, &SummeMwst})
    ::Beschreibe(*w, 0, 14, UD, kEinheitGeld, IDS_QEB_BEREICH_PREIS, 0.0, 9999.99);
  ::Beschreibe(Brutto, 0, 14, UD, kEinheitGeld);
  ::Beschreibe(Rabatt, 1025, 0, SD, 0, IDS_QEB_BEREICH_RABATT, -999.0, 100.0);
  ::Beschreibe(RabattMwst, 0, 0, SD, 0, IDS_QEB_BEREICH_RABATT, -999.0, 100.0);
  ::Beschreibe(Bezeich, 1003, 10, T);
  ::Beschreibe(Anmerk, 1257, 11, T);
  ::Beschreibe(Anmerk2, 0, 0, T);
  ::Beschreibe(Laenge, 1092, 15, UD, kEinheitMeter);
  Laenge.Status = 2;
  for (auto& f : Folgerabatt) ::Beschreibe(f, 0, 0, UD, 0, IDS_QEB_BEREICH_RABATT, 0.0, 100.0);
  for (CWString* w : {&Schachtinnenmass, &Text2, &Warengruppe}) ::Beschreibe(*w, 0, 0, T);
  ::Beschreibe(LzProzent, 0, 0, UD, kEinheitGeld, IDS_QEB_BEREICH_RABATT, -999.0, 100.0);
  ::Beschreibe(Gewicht, 0, 0, T);
}

// One customer-discount entry per catalogue system, in goods-group order.
void CQebAbschnitt::BaueSystemListe() {
  CDaBa* db = QebUmgebung().Katalog;
  if (!db || !db->Systems()) return;
  CSYSTEMS& sys = *db->Systems();
  const CRabattLesegang lesegang(QebUmgebung().Rabatte);
  for (int r0 = sys.FirstByWarengruppe(); r0 == 0; r0 = sys.Skip(1)) {
    auto e = std::make_unique<COntRabattSys>();
    int nr = 0;
    sys.ReadName(e->Name.Text, e->Warengruppe.Text, nr);
    e->SysNr.Wert = nr;
    e->Anzeigename.Text = e->Name.Text;
    if (Dok()) e->RabattProzent.Wert = Dok()->KundenRabatt(e->Warengruppe.Text);
    SystemListe.push_back(std::move(e));
  }
}

void CQebAbschnitt::KopiereEinstellungen(const CQebAbschnitt& o) {
  AbschnNr = o.AbschnNr;
  SysNr = o.SysNr;
  System = o.System;
  Durchm = o.Durchm;
  Materialpreis = o.Materialpreis;
  SummeNetto = o.SummeNetto;
  Zuschlag = o.Zuschlag;
  Rabatt = o.Rabatt;
  Bezeich = o.Bezeich;
  Laenge = o.Laenge;
  Alternativ = o.Alternativ;
  MitText = o.MitText;
  Kennung1 = o.Kennung1;
  Kennung2 = o.Kennung2;
  Kennung3 = o.Kennung3;
  AusschrText = o.AusschrText;
  AusschrText2 = o.AusschrText2;
  for (int i = 0; i < 5; ++i) Folgerabatt[i] = o.Folgerabatt[i];
  Wert8 = o.Wert8;
  Kennung7 = o.Kennung7;
  Anmerk = o.Anmerk;
  Anmerk2 = o.Anmerk2;
  LzProzent = o.LzProzent;
  Gewicht = o.Gewicht;
  HatSonderartikel = o.HatSonderartikel;
  Text2 = o.Text2;
  Schachtinnenmass = o.Schachtinnenmass;
  Art = o.Art;
  Wert3 = o.Wert3;
  Wert4 = o.Wert4;
  HatRabatt = o.HatRabatt;
  Kennung12 = o.Kennung12;
  Wert5 = o.Wert5;
  MitFarbZu = o.MitFarbZu;
  TzModus = o.TzModus;
}

CQebAbschnitt& CQebAbschnitt::operator=(const CQebAbschnitt& other) {
  if (this != &other) KopiereEinstellungen(other);
  return *this;
}

CQebAbschnitt& CQebAbschnitt::operator=(const CQebAbschnitt* other) {
  if (other && other != this) KopiereEinstellungen(*other);
  return *this;
}

void CQebAbschnitt::DeleteArtList() { ArtikelListe.clear(); }
void CQebAbschnitt::DeleteSystemList() { SystemListe.clear(); }

void CQebAbschnitt::LeereArtikelLoeschen() {
  std::erase_if(ArtikelListe, [](const auto& z) { return z->Bezeich1.Text.empty() && z->ArtNr.Text.empty(); });
}

CQebArtikel* CQebAbschnitt::NeueZeile() {
  ArtikelListe.push_back(std::make_unique<CQebArtikel>());
  return ArtikelListe.back().get();
}

void CQebAbschnitt::Search(int sysNr, int durchm) {
  HatSonderartikel = 0;
  CDaBa* db = QebUmgebung().Katalog;
  if (!db) return;
  Warengruppe.Text = db->LoadWarengruppe(SysNr.Wert);
  CSYSARTI* sa = db->Sysarti();
  CARTIKEL* art = db->Artikel();
  if (!sa || !art) return;
  const std::string abfrage =
      zv::text::format("(SYSARTI->SYSNR=%10d).AND.(SYSARTI->DURCHM=%4d)", sysNr, durchm);
  for (int t = sa->QueryRelation(abfrage, "SYSARTI->SORT+ARTIKEL->ARTBEZ1+ARTIKEL->ARTBEZ2"); t == 0;
       t = sa->SkipRelation(1)) {
    if (!art->Angeboten(QebUmgebung().Benutzermodus)) continue;
    const std::string sort = sa->Text("SORT");
    auto z = std::make_unique<CQebArtikel>();
    z->Durchm = Durchm;
    z->SysNr = SysNr;
    z->System = System;
    z->LadeKatalogArtikel(SysNr.Wert, true);
    z->SysNr.Wert = SysNr.Wert;
    z->Sort.Text = sort;
    if (z->Bezeich1.Text.empty()) continue;
    if (z->SonderAk == 1) HatSonderartikel = 1;
    ArtikelListe.push_back(std::move(z));
  }
}

void CQebAbschnitt::AbschnBezInTab() {
  CQebAnsicht* ansicht = QebUmgebung().Ansicht;
  if (!ansicht || !Dok() || !Dok()->Formularansicht) return;
  const std::string text =
      Bezeich.Text.empty() ? zv::text::format(zv::text::loadString(IDS_QEB_ABSCHNITT_NR).c_str(), AbschnNr.Wert)
                           : Bezeich.Text;
  ansicht->SetzeAbschnittReiter(AbschnNr.Wert - 1, text);
}

namespace {

// The clamp bands of the catalogue: the article number is prefix, the
// diameter in three digits and the suffix. Catalogue data of the maker,
// delivered with the sample catalogue (data/katalog).
struct Klemmband {
  int sysNr;
  const char* praefix;
  const char* suffix;
};
constexpr Klemmband kKlemmbaender[] = {
    {1, "XKB", "01"}, {2, "XKB", "02"}, {3, "XKB", "03"}, {4, "XKM", "40"}};
// Articles that need one clamp band whatever their quantity: the
// telescopic support "XT-1" (fixed beginning "XT", fixed end "T-1").
constexpr const char* kEinmalAnfang = "XT";
constexpr const char* kEinmalEnde = "T-1";

bool EinmalGezaehlt(const std::string& artNr) {
  return artNr.size() >= 4 && artNr.compare(0, 2, kEinmalAnfang) == 0 &&
         artNr.compare(artNr.size() - 3, 3, kEinmalEnde) == 0;
}

}  // namespace

void CQebAbschnitt::SetKlemmbaender() {
  CDaBa* db = QebUmgebung().Katalog;
  double anzahl = 0;
  if (db) {
    for (auto& z : ArtikelListe) {
      if (z->ArtNr.Text.empty()) continue;
      double wert = 0.0;
      db->GetArtikelMasz(z->ArtNr.Text, "MIT_KLB", z->ZordNr, wert);
      if (wert != 1.0) continue;
      anzahl = std::trunc(anzahl + (EinmalGezaehlt(z->ArtNr.Text) ? 1.0 : z->Anzahl.Wert));
    }
  }
  const Klemmband* k = nullptr;
  for (const auto& e : kKlemmbaender)
    if (e.sysNr == SysNr.Wert) k = &e;
  if (!k) return;
  const std::string nr = zv::text::format("%s-%03d-%s", k->praefix, Durchm.Wert, k->suffix);
  for (auto& z : ArtikelListe)
    if (z->ArtNr.Text == nr) {
      z->Anzahl.Wert = anzahl;
      return;
    }
}

std::string CQebAbschnitt::GetHighestSort() const {
  std::string h;
  for (const auto& z : ArtikelListe)
    if (CQebArtikel::VergleicheSort(z->Sort.Text, h) > 0) h = z->Sort.Text;
  return h;
}

std::string CQebAbschnitt::NeuerSortSchluessel() const {
  const long hoechster = std::atol(GetHighestSort().c_str());
  return zv::text::format("%06ld", hoechster + 10);
}

// ------------------------------------------------------------------ totals

void CQebAbschnitt::GetSumme() {
  CQEBDoc* doc = Dok();
  const double D = doc ? doc->GesRabattProz.Wert : 0.0;
  ZuschlagWert = 0;
  Gewicht.Wert = 0;
  HatInhalt = false;
  Materialpreis.Wert = 0;
  HatSonderartikel = 0;
  SummeNetto.Wert = SummeMwstRab.Wert = SummeMwst.Wert = Brutto.Wert = 0;
  ZwSumme = EuroZw = EndSumme = EuroEnd = ZwRabatt = EuroZwRabatt = 0;
  Wert6 = Wert7 = 0;
  RabattWert = RabattWertMwst = 0;
  for (auto& f : FolgerabattBetrag) f.Wert = 0;
  const bool laengeBerechnet = Laenge.Status == 2;
  if (laengeBerechnet) Laenge.Wert = 0;
  if (Rabatt.Wert != 0.0 || Folgerabatt[0].Wert != 0.0) HatRabatt = true;
  RabattMwst.Wert = Rabatt.Wert;
  // Numbering that runs over the whole quotation is the document's.
  const bool nummerieren = !(doc && doc->Positionsmodus == 1 && !doc->NummerJeAbschnitt);
  int zaehler = 0;
  for (auto& zp : ArtikelListe) {
    CQebArtikel& z = *zp;
    if (z.SonderAk == 1) HatSonderartikel = 1;
    if (z.Anzahl.Wert != 0.0 || z.PosArt == 1) HatInhalt = true;
    if (z.Alternativ != 1 && z.Anzahl.Wert != 0.0) {
      // A negative section discount is a surcharge on the lines, and a
      // document surcharge (negative material discount) compounds with it.
      z.AbschnZuschlag = Rabatt.Wert > 0.0 ? 0.0 : -Rabatt.Wert;
      if (D <= 0.0) z.AbschnZuschlag = z.AbschnZuschlag - (z.AbschnZuschlag / 100.0 + 1.0) * D;
      z.BerechnePreise();
      Gewicht.Wert += z.Gewicht.Wert * z.Anzahl.Wert;
      SummeNetto.Wert += z.Summe.Wert;
      SummeMwst.Wert += z.SummeMwst.Wert;
      Brutto.Wert += z.GPreis.Wert;
      if (laengeBerechnet) Laenge.Wert += z.Laenge.Wert * z.Anzahl.Wert;
      ZwSumme += z.EndSumme;
      EuroZw += z.EuroEnd;
    }
    if (nummerieren) z.SetzePosNr(zaehler);
  }
  if (Rabatt.Wert >= 0.0) {
    RabattWert = r(Rabatt.Wert * SummeNetto.Wert / 100.0);
    RabattWertMwst = r(RabattMwst.Wert * SummeMwst.Wert / 100.0);
    ZwRabatt = r(ZwSumme * Rabatt.Wert / 100.0);
    EuroZwRabatt = r(Rabatt.Wert * EuroZw / 100.0);
  }
  SummeMwstRab.Wert = r(SummeMwst.Wert - RabattWertMwst);
  GetSystemPreise();
}

void CQebAbschnitt::GetSystemPreise() {
  CQEBDoc* doc = Dok();
  const double D = doc ? doc->GesRabattProz.Wert : 0.0;
  const bool keineKundenrabatte = doc && doc->KeineKundenrabatte;
  // The material price is the sum of the counted lines' totals, each line
  // with its own discount and surcharges (the customer's discount of its
  // goods group among them, set by the quotation's totals), so that the
  // lines as printed add up to it. What belongs to the section as a whole
  // comes on top once: its surcharge on each line's total, then its
  // discount on the sum. A negative section discount is no discount here:
  // the lines carry it as their surcharge.
  double M = 0.0;
  ZuschlagWert = 0.0;
  for (auto& e : SystemListe)
    e->Systemsumme.Wert = e->Rabattbetrag.Wert = e->Nettobetrag.Wert = e->LetzterWert.Wert = 0.0;
  for (const auto& zp : ArtikelListe) {
    const CQebArtikel& z = *zp;
    // Only the lines GetSumme has just priced count; an alternative adds nothing.
    if (z.Alternativ == 1 || z.Anzahl.Wert == 0.0) continue;
    const bool allgemein = z.SysNr.Wert == 0 || z.SysNr.Wert == 99;
    const double s = allgemein && Art == 1 ? 0.0 : r(Zuschlag.Wert * z.Summe.Wert / 100.0);
    M += z.Summe.Wert + s;
    ZuschlagWert += s;
    if (allgemein) continue;
    for (auto& e : SystemListe) {
      if (e->SysNr.Wert != z.SysNr.Wert) continue;
      e->Systemsumme.Wert += z.GPreis.Wert + r(Zuschlag.Wert * z.GPreis.Wert / 100.0);
      e->Nettobetrag.Wert += z.Summe.Wert + s;
      break;
    }
  }
  // The system entries say what the customer's discount came to per system.
  const bool kundenrabatte = D == 0.0 && Rabatt.Wert == 0.0 && !keineKundenrabatte;
  for (auto& e : SystemListe) {
    if (kundenrabatte)
      e->Rabattbetrag.Wert = r(e->Systemsumme.Wert - e->Nettobetrag.Wert);
    else
      e->Nettobetrag.Wert = e->Systemsumme.Wert;
  }
  const double d = Rabatt.Wert > 0.0 ? r(Rabatt.Wert * M / 100.0) : 0.0;
  RabattWert = d;
  RabattBetrag.Wert = d;
  M -= d;
  Materialpreis.Wert = r(M);
  const double faktor = doc ? doc->m_dEuroFaktor : 1.0;
  if (InEuro()) {
    EuroEnd = Materialpreis.Wert;
    EndSumme = r(faktor * Materialpreis.Wert);
  } else {
    EndSumme = Materialpreis.Wert;
    EuroEnd = r(Materialpreis.Wert / faktor);
  }
}

bool CQebAbschnitt::Mischkal(double ziel) {
  // The scale needs a material price, and the unit price is the net price
  // grossed up by the line discount: 0 and 100 % leave nothing to scale.
  if (Materialpreis.Wert == 0.0) return false;
  for (const auto& z : ArtikelListe)
    if (z->Anzahl.Wert != 0.0 && z->Rabatt.Wert == 100.0) return false;
  const double p = (ziel - Materialpreis.Wert) * 100.0 / Materialpreis.Wert;
  const bool euro = InEuro();
  for (auto& zp : ArtikelListe) {
    CQebArtikel& z = *zp;
    if (z.Anzahl.Wert == 0.0) continue;
    z.Netto.Wert = z.Netto.Wert * p / 100.0 + z.Netto.Wert;
    z.Preis.Wert = r(z.Netto.Wert / (100.0 - z.Rabatt.Wert) * 100.0);
    (euro ? z.PreisEuro : z.PreisNational) = z.Preis.Wert;
    z.BerechnePreise();
  }
  GetSumme();
  return true;
}

void CQebAbschnitt::CalcTZ_EP(int modus) {
  if (Art != 0) return;
  const double Z = Dok() ? Dok()->PRJZuschlag.Wert : 0.0;
  TzModus = modus;
  Zuschlag.Wert = Z;
  const bool euro = InEuro();
  for (auto& zp : ArtikelListe) {
    CQebArtikel& z = *zp;
    const int s = z.SysNr.Wert;
    if (s == 41 || s == 55 || s == 56) continue;
    if (z.ArtNr.Text.size() < 3 || z.ArtNr.Text[2] != '-') continue;
    // The catalogue price of the document's own currency: the euro price
    // in a euro quotation, the national one otherwise.
    const double org = euro ? z.EuroOrg : z.DemOrg;
    z.Preis.Wert = modus == 1 ? r1(org * (Z / 100.0 + 1.0) - 0.1) : org;
    (euro ? z.PreisEuro : z.PreisNational) = z.Preis.Wert;
  }
}

// --------------------------------------------------------------- grid row

int CQebAbschnitt::GetValue(int id, std::string& text) {
  switch (id) {
    case 1003: text = Bezeich.Text; return 1;
    case 1005: Durchm.GetWertText(text); return 1;
    case 1006: AbschnNr.GetWertText(text); return 1;
    case 1013: text = System.Text; return 1;
    case 1025: Rabatt.GetWertText(text); return 1;
    case 1026:
      if (Alternativ == 1)
        text = "///////";
      else
        Materialpreis.GetWertText(text);
      return 1;
    case 1087: text = zv::text::format("%d", Alternativ); return 1;
    case 1088: text = zv::text::format("%d", MitText); return 1;
    case 1092: Laenge.GetWertText(text); return 1;
    default: return 0;
  }
}

int CQebAbschnitt::CompareItem(const CQebAbschnitt& other) const {
  if (AbschnNr.Wert < other.AbschnNr.Wert) return -1;
  return AbschnNr.Wert > other.AbschnNr.Wert ? 1 : 0;
}

int CQebAbschnitt::WertGeaendert(CWerte* wert) {
  CQEBDoc* doc = Dok();
  if (doc) doc->SetModifiedFlag(true);
  if (wert == &Rabatt || wert == &Zuschlag) {
    if (doc) doc->SummenNeu();
    return 1;
  }
  if (wert == &Materialpreis || wert == &Folgerabatt[0]) {
    // A discount of -100 % has no net sum to go back to.
    if (Rabatt.Wert != -100.0) SummeNetto.Wert = Materialpreis.Wert / (Rabatt.Wert + 100.0) * 100.0;
    if (doc) doc->SummenNeu();
    return 1;
  }
  if (wert == &Laenge) {
    Laenge.Status = 0;
    return 1;
  }
  return 0;
}

void CQebAbschnitt::Vorschlag(CWerte* wert) {
  if (wert == &Laenge) {
    double summe = 0.0;
    for (const auto& z : ArtikelListe) summe += z->Laenge.Wert * z->Anzahl.Wert;
    Laenge.Wert = summe;
    Laenge.Status = 2;
  }
  if (Dok()) Dok()->SetModifiedFlag(true);
}

const std::string& CQebAbschnitt::GetSektion() {
  static const std::string s = "QebAbschnitt";
  return s;
}

int CQebAbschnitt::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int fehler = 0;
  Rabatt.PruefeGrenzen(meldungen, fehlerIds, &fehler);
  return fehler;
}

// ------------------------------------------------------------ the archive

void CQebAbschnitt::Serialize(ArchiveWriter& ar) const {
  AbschnNr.Serialize(ar);
  SysNr.Serialize(ar);
  System.Serialize(ar);
  Durchm.Serialize(ar);
  Materialpreis.Serialize(ar);
  SummeNetto.Serialize(ar);
  Rabatt.Serialize(ar);
  Bezeich.Serialize(ar);
  Laenge.Serialize(ar);
  Anmerk.Serialize(ar);
  Anmerk2.Serialize(ar);
  ar.string(AusschrText);
  ar.string(AusschrText2);
  ar.i32(Alternativ);
  ar.i32(static_cast<std::int32_t>(ArtikelListe.size()));
  for (const auto& z : ArtikelListe) z->Serialize(ar);
  ar.i32(Kennung3);
  Zuschlag.Serialize(ar);
  ar.i32(MitText);
  ar.i32(Art);
  ar.i32(Kennung5);
  ar.i32(Kennung9);
  ar.i32(Kennung8);
  ar.i32(Kennung10);
  ar.i32(Kennung11);
  ar.i32(Kennung6);
  ar.string(PosPrefix);
  ar.i32(Kennung1);
  ar.i32(Kennung2);
  ar.i32(MitFarbZu);
  Folgerabatt[0].Serialize(ar);
  Anmerk.Serialize(ar);
  Anmerk2.Serialize(ar);
  for (int i = 1; i < 5; ++i) Folgerabatt[i].Serialize(ar);
  LzProzent.Serialize(ar);
}

void CQebAbschnitt::Serialize(ArchiveReader& ar) {
  const int v = QebArchivVersion();
  AbschnNr.Serialize(ar);
  SysNr.Serialize(ar);
  System.Serialize(ar);
  Durchm.Serialize(ar);
  Materialpreis.Serialize(ar);
  SummeNetto.Serialize(ar);
  Rabatt.Serialize(ar);
  Bezeich.Serialize(ar);
  Laenge.Serialize(ar);
  if (v >= 25) Anmerk.Serialize(ar);
  if (v >= 59) Anmerk2.Serialize(ar);
  AusschrText = ar.string();
  if (v >= 25) AusschrText2 = ar.string();
  Alternativ = ar.i32();
  const std::int32_t anzahl = ar.i32();
  // A line record holds at least its integers and six value objects.
  if (anzahl > 0) ar.requireCount(static_cast<std::uint64_t>(anzahl), 16);
  for (std::int32_t i = 0; i < anzahl; ++i) {
    auto z = std::make_unique<CQebArtikel>();
    z->Serialize(ar);
    if (z->Sort.Text.empty()) z->Sort.Text = zv::text::format("%d", i);
    ArtikelListe.push_back(std::move(z));
  }
  if (v >= 6) Kennung3 = ar.i32();
  if (v >= 10) Zuschlag.Serialize(ar);
  if (v >= 11) MitText = ar.i32();
  if (v >= 28) Art = ar.i32();
  if (v >= 36) Kennung5 = ar.i32();
  if (v >= 37) {
    Kennung9 = ar.i32();
    Kennung8 = ar.i32();
    Kennung10 = ar.i32();
    Kennung11 = ar.i32();
  }
  if (v >= 41) Kennung6 = ar.i32();
  if (v >= 45) PosPrefix = ar.string();
  if (v >= 53) {
    Kennung1 = ar.i32();
    Kennung2 = ar.i32();
  }
  if (v >= 83) MitFarbZu = ar.i32();
  if (v >= 24) {
    Folgerabatt[0].Serialize(ar);
    Anmerk.Serialize(ar);
  }
  if (v >= 59) Anmerk2.Serialize(ar);
  if (v >= 31)
    for (int i = 1; i < 5; ++i) Folgerabatt[i].Serialize(ar);
  if (v >= 52) LzProzent.Serialize(ar);
  NachDemArchiv();
  if (CDaBa* db = QebUmgebung().Katalog) Warengruppe.Text = db->LoadWarengruppe(SysNr.Wert);
}

void CQebAbschnitt::NachDemArchiv() {
  if (SysNr.Wert > 0) Art = 0;
}
