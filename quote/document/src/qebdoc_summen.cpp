// Document totals, the mixed calculation and the customer discounts.
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "platform/text/string_table.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebtexte.h"
#include "quote/document/qebumgebung.h"

namespace {

double r(double x) { return RundeCent(x); }

}  // namespace

double CQEBDoc::KundenRabatt(const std::string& warengruppe) const {
  CRabattQuelle* q = QebUmgebung().Rabatte;
  return q ? q->GetRabatt(Projekt.Text(CQebProjekt::KUNDENNR), warengruppe) : 0.0;
}

void CQEBDoc::WendeKundenrabatteAn() {
  CDaBa* db = QebUmgebung().Katalog;
  const CRabattLesegang lesegang(QebUmgebung().Rabatte);
  for (auto& a : Abschnitte)
    for (auto& z : a->ArtikelListe) {
      if (GesRabattProz.Wert == 0.0 && a->Rabatt.Wert == 0.0) {
        if (KeineKundenrabatte) {
          z->Rabatt.Wert = 0.0;
        } else {
          const std::string wg = db ? db->LoadWarengruppe(z->SysNr.Wert) : std::string();
          z->Rabatt.Wert = KundenRabatt(wg);
        }
      } else {
        z->Rabatt.Wert = 0.0;
      }
      z->BerechnePreise();
    }
}

void CQEBDoc::AktualisiereSystemRabatte() {
  const CRabattLesegang lesegang(QebUmgebung().Rabatte);
  for (auto& a : Abschnitte)
    for (auto& e : a->SystemListe) e->RabattProzent.Wert = KundenRabatt(e->Warengruppe.Text);
}

void CQEBDoc::BerechneGesamt() {
  Nettobetrag = NettobetragMwst = PRJZuschlagBetrag = 0;
  SummeMaterialpreis.Wert = 0;
  SummeMaterialpreisMwst = 0;
  SummeNational = SummeEuro = 0;
  SummeBrutto.Wert = 0;
  GesLaenge = 0;
  GesNettoNational.Wert = GesNettoEuro.Wert = 0;
  GesRabattWert.Wert = GesFolgeRabattWert.Wert = 0;
  GesBruttoNational = GesBruttoEuro = 0;
  EingabeNational = EingabeEuro = 0;
  AbschnittMitRabatt = false;

  WendeKundenrabatteAn();

  const double D = GesRabattProz.Wert;
  for (auto& a : Abschnitte) {
    a->ProjektZuschlag = D < 0.0 ? -D : 0.0;
    if (a->Rabatt.Wert != 0.0 || a->Folgerabatt[0].Wert != 0.0) AbschnittMitRabatt = true;
    a->GetSumme();
    if (a->Alternativ == 1) continue;
    SummeMaterialpreis.Wert += a->Materialpreis.Wert;
    SummeMaterialpreisMwst += a->SummeMwstRab.Wert;
    GesLaenge += a->Laenge.Wert;
    SummeBrutto.Wert += a->Brutto.Wert;
    SummeNational += a->EndSumme;
    SummeEuro += a->EuroEnd;
  }
  SummeBruttoMwst.Wert = SummeBrutto.Wert;

  const bool euro = IstEuroWaehrung(Waehrung.Text);
  if (!euro)
    SummeEuro = r(SummeNational / kUmrechnungskurs);
  else
    SummeNational = r(SummeEuro * kUmrechnungskurs);

  // Each discount and surcharge is one amount, computed once: the amount
  // the print shows is the amount taken off or added.
  if (D > 0.0) {
    GesRabattWert.Wert = r(D * SummeMaterialpreis.Wert / 100.0);
    Nettobetrag = SummeMaterialpreis.Wert - GesRabattWert.Wert;
    NettobetragMwst = SummeMaterialpreisMwst - r(D * SummeMaterialpreisMwst / 100.0);
    GesNettoNational.Wert = SummeNational - r(D * SummeNational / 100.0);
    GesNettoEuro.Wert = SummeEuro - r(D * SummeEuro / 100.0);
    const double F = GesFolgeRabattProz.Wert;
    if (F != 0.0) {
      GesFolgeRabattWert.Wert = r(F * Nettobetrag / 100.0);
      for (double* w : {&Nettobetrag, &NettobetragMwst, &GesNettoNational.Wert, &GesNettoEuro.Wert})
        *w -= r(F * *w / 100.0);
    }
  } else {
    Nettobetrag = SummeMaterialpreis.Wert;
    NettobetragMwst = SummeMaterialpreisMwst;
    GesNettoNational.Wert = SummeNational;
    GesNettoEuro.Wert = SummeEuro;
  }

  PRJZuschlagBetrag = r(PRJZuschlag.Wert * Nettobetrag / 100.0);
  Nettobetrag = Nettobetrag + PRJZuschlagBetrag + FRACHTKOSTEN.Wert;
  ZWSUMME_MIT_FRACHTKOSTEN.Wert = Nettobetrag;

  MwstBetrag = r(Nettobetrag * MwstProz.Wert / 100.0);
  Endbetrag.Wert = MwstBetrag + Nettobetrag;
  NettoGesPreis.Wert = Nettobetrag;

  const double v = MwstProz.Wert / 100.0;
  SummeBruttoMwst.Wert = v * SummeBrutto.Wert + SummeBrutto.Wert;
  GesBruttoNational = v * GesNettoNational.Wert + GesNettoNational.Wert;
  GesBruttoEuro = r(GesBruttoNational / kUmrechnungskurs);

  if (!euro) {
    EingabeNational = GesPreisInclMwst.Wert;
    EingabeEuro = r(GesPreisInclMwst.Wert / kUmrechnungskurs);
  } else {
    EingabeEuro = GesPreisInclMwst.Wert;
    EingabeNational = r(GesPreisInclMwst.Wert * kUmrechnungskurs);
  }
}

bool CQEBDoc::Mischkalkulation(double ziel) {
  // The scale is relative to the net total, and the unit price is the net
  // price grossed up by the line discount: a net total of 0 or a counted
  // line with 100 % discount leave nothing to scale.
  bool moeglich = Nettobetrag != 0.0;
  for (const auto& a : Abschnitte)
    for (const auto& z : a->ArtikelListe)
      if (z->Anzahl.Wert != 0.0 && z->Rabatt.Wert == 100.0) moeglich = false;
  if (!moeglich) {
    kwx::messages().messageBox(zv::text::loadString(IDS_QEB_MISCHKALK_UNMOEGLICH), {}, kwx::Buttons::Ok,
                               kwx::Icon::Warning);
    return false;
  }
  const double p = (ziel - Nettobetrag) * 100.0 / Nettobetrag;
  const bool euro = IstEuroWaehrung(Waehrung.Text);
  for (auto& a : Abschnitte) {
    for (auto& zp : a->ArtikelListe) {
      CQebArtikel& z = *zp;
      if (z.Anzahl.Wert == 0.0) continue;
      z.Netto.Wert = z.Netto.Wert * p / 100.0 + z.Netto.Wert;
      z.Preis.Wert = r(z.Netto.Wert / (100.0 - z.Rabatt.Wert) * 100.0);
      (euro ? z.PreisEuro : z.PreisNational) = z.Preis.Wert;
      z.BerechnePreise();
    }
    a->GetSumme();
  }
  BerechneGesamt();
  return true;
}
