#include <memory>
#include <vector>

#include "calc/dialogs/anlage/anlage.h"
#include "calc/dialogs/anlage/aufbau_seiten.h"
#include "calc/dialogs/anlage/belegung_seiten.h"
#include "calc/dialogs/anlage/grunddaten_seite.h"
#include "calc/dialogs/basis/seitenregister.h"
#include "calc/document/zorvanedoc.h"

namespace zv::dlg {

namespace {

// The kind of plant and the appliance counts of the document before the
// structure's pages opened.
struct Belegungsstand {
  int Mehrfach = 0;
  int Anzahl = 1;
  std::vector<int> Fst;
};
// What the structure's pages share: the copy and the document's state
// before they opened.
struct AufbauArbeit {
  explicit AufbauArbeit(const CAufBauE& a) : Kopie(a) {}
  CAufBauE Kopie;
  Belegungsstand Vorher;
};

// The structure: six pages on one shared copy, in the order of their page
// indexes (the item data of the structure's page items).
void OeffneAufbau(SeitenKontext& k, EingabeSeiten& seiten) {
  CAufBauE& a = k.Doc.Aufbau;
  a.VorbereitenZurEingabe();
  auto kopie = std::make_shared<AufbauArbeit>(a);
  // What the occupancy page may hand to the document at once; a cancel
  // puts it back (Verwerfen).
  kopie->Vorher.Mehrfach = k.Doc.Mehrfachbelegung;
  kopie->Vorher.Anzahl = a.m_AnzBelegungen.Wert;
  for (const CWShort& w : a.m_FstJeBelegung) kopie->Vorher.Fst.push_back(w.Wert);
  CAufBauE* c = &kopie->Kopie;
  auto neu = [&](CZvnDialog* s, int vorlage) {
    s->GeteilteKopie = kopie;
    s->ErzeugeSeite(vorlage, k.Wirt);
    seiten.push_back(s);
  };
  neu(new CDlgAufbau(k.Wirt, c), IDD_AUFBAU);
  neu(new CPInitBeleg(k.Wirt, c), IDD_BELEGUNG);
  neu(new PInitGruppe(k.Wirt, c), IDD_GRUPPE);
  neu(new PInitAnzVerb(k.Wirt, c), IDD_ANZVERB);
  // The components page sees "ohne Verbindungsstück" as its fourth entry
  // and the breeches piece after the rule as the fourth position.
  if (c->m_AbsVerb.Wert == -1) c->m_AbsVerb.Wert = 3;
  if (c->m_HosenstueckZusatz.Wert) c->m_Hosenstueck.Wert = 3;
  neu(new CDlgKomponenten(k.Wirt, c), IDD_KOMPONENTEN);
  neu(new PInitFSTBerech(k.Wirt, c), IDD_FSTBERECH);
}

// A cancel of the structure's pages leaves the plant as it was: the switch
// between single and multiple occupancy that the occupancy page made at once
// goes back with the rest of the copy.
void VerwirfAufbau(SeitenKontext& k, EingabeSeiten& seiten) {
  auto* erste = seiten.empty() ? nullptr : dynamic_cast<CZvnDialog*>(seiten[0]);
  if (!erste || !erste->GeteilteKopie) return;
  const Belegungsstand& s = static_cast<AufbauArbeit*>(erste->GeteilteKopie.get())->Vorher;
  k.Doc.Mehrfachbelegung = s.Mehrfach;
  k.Doc.Aufbau.m_AnzBelegungen.Wert = s.Anzahl;
  for (std::size_t o = 0; o < s.Fst.size() && o < k.Doc.Aufbau.m_FstJeBelegung.size(); ++o)
    k.Doc.Aufbau.m_FstJeBelegung[o].Wert = s.Fst[o];
}

bool NimmAufbauZurueck(SeitenKontext& k, EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag e) {
  auto* erste = seiten.empty() ? nullptr : dynamic_cast<CZvnDialog*>(seiten[0]);
  CAufBauE* kopie = AufbauKopie(erste);
  if (!kopie) return false;
  // The occupancy page may have switched the kind of plant already.
  const bool umgebaut = k.Doc.Aufbau.UebernehmeEingabe(*kopie);
  if (umgebaut) k.Doc.SetModifiedFlag(1);
  if (!umgebaut && baum && e) baum->SetzeBild(e, k.Doc.Aufbau.GetEingabeStatus());
  return umgebaut;
}

void OeffneGrunddaten(SeitenKontext& k, EingabeSeiten& seiten) {
  CGrunddaten& g = k.Doc.Aufbau.m_Grunddaten;
  if (k.Doc.Projekt.Status == 1) g.UebernimmOrtshoehe(k.Doc.Projekt.HoeheEmpfaenger, k.Doc.Projekt.HoeheStandort);
  auto* s = new CDlgGrunddaten(g, k.Wirt);
  // The secondary-air temperature is hidden for arrangement 2.
  s->NebenluftVerbergen = k.Doc.Aufbau.m_Anordnung.Wert == 2;
  s->ErzeugeSeite(IDD_GRUNDDATEN, k.Wirt);
  seiten.push_back(s);
}

bool NimmGrunddatenZurueck(SeitenKontext& k, EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag e) {
  auto* s = seiten.empty() ? nullptr : dynamic_cast<CDlgGrunddaten*>(seiten[0]);
  if (!s) return false;
  bool geaendert = false;
  CGrunddaten& g = k.Doc.Aufbau.m_Grunddaten;
  g.UebernehmeEingabe(s->Arbeitskopie, geaendert);
  if (geaendert) k.Doc.SetModifiedFlag(1);
  if (baum && e) baum->SetzeBild(e, g.GetEingabeStatus());
  return false;
}

}  // namespace

CAufBauE* AufbauKopie(const CZvnDialog* seite) {
  if (!seite || !seite->GeteilteKopie) return nullptr;
  const bool aufbau = dynamic_cast<const CDlgAufbau*>(seite) || dynamic_cast<const CInitSeite*>(seite) ||
                      dynamic_cast<const CDlgKomponenten*>(seite);
  if (!aufbau) return nullptr;
  return &static_cast<AufbauArbeit*>(seite->GeteilteKopie.get())->Kopie;
}

void RegistriereAnlagenSeiten() {
  RegistriereAnlagenTexte();
  RegistriereBasisSeiten();
  RegistriereEingabe(Objektart::Aufbau, {OeffneAufbau, NimmAufbauZurueck, {}, VerwirfAufbau});
  RegistriereEingabe(Objektart::Grunddaten, {OeffneGrunddaten, NimmGrunddatenZurueck, {}, {}});
}

}  // namespace zv::dlg
