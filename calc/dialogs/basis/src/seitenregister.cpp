#include "calc/dialogs/basis/seitenregister.h"

#include <map>

#include "calc/dialogs/basis/zvndialog.h"
#include "calc/document/anlagenbaum.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/components/schorn.h"
#include "calc/physics/components/verb.h"
#include "calc/physics/devices/nebenluft.h"
#include "calc/physics/devices/wtauscher.h"
#include "calc/plant/parts/abgasabluft.h"
#include "calc/results/kopfumfeld.h"
#include "calc/results/skopf.h"

namespace zv::dlg {

namespace {

std::map<Objektart, Eingabe>& Eingaben() {
  static std::map<Objektart, Eingabe> m;
  return m;
}
std::map<int, VorlagenMacher>& Vorlagen() {
  static std::map<int, VorlagenMacher> m;
  return m;
}

// A component whose opening the model returns as a copy and a list of
// templates: the first page holds the copy, the others are its partners.
template <class T>
void OeffneUeberVorlagen(SeitenKontext& k, EingabeSeiten& seiten) {
  auto* m = dynamic_cast<T*>(k.Modul);
  if (!m || !k.Fabrik) return;
  typename T::Eingabe e = m->OeffneEingabe();
  EingabeSeite* erste = nullptr;
  for (std::size_t i = 0; i < e.Vorlagen.size(); ++i) {
    std::unique_ptr<CModul> kopie;
    if (i == 0) kopie = std::move(e.Kopie);
    EingabeSeite* s = k.Fabrik->NeueSeite(e.Vorlagen[i], std::move(kopie), 0, erste);
    if (!s) continue;
    if (!erste) erste = s;
    seiten.push_back(s);
  }
}

bool NimmModulZurueck(SeitenKontext& k, EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag e) {
  if (!k.Modul || seiten.empty()) return false;
  k.Modul->UebernehmeEingabe(seiten, baum, e);
  return false;
}

}  // namespace

void RegistriereEingabe(Objektart art, Eingabe eingabe) { Eingaben()[art] = std::move(eingabe); }

const Eingabe* FindeEingabe(Objektart art) {
  auto it = Eingaben().find(art);
  return it == Eingaben().end() ? nullptr : &it->second;
}

bool KannOeffnen(Objektart art) {
  const Eingabe* e = FindeEingabe(art);
  return e && e->Oeffnen && e->Uebernehmen && (!e->Bereit || e->Bereit());
}

Objektart ArtDesBefehls(int befehl) {
  switch (befehl) {
    case 32771: return Objektart::Waerme;
    case 32780: return Objektart::Verb;
    case 32785: return Objektart::Schorn;
    case 40001: return Objektart::Grunddaten;
    case 40003: return Objektart::SKopf;
    case 40006: return Objektart::Aufstellraum;
    case 32783: return Objektart::Projekt;
    case 40004: return Objektart::Nebenluft;
    case 32777: return Objektart::Aufbau;
    case 41538: return Objektart::WTauscher;
    case 41035: return Objektart::AbgasAbluft;
    default: return Objektart::Keine;
  }
}

void RegistriereVorlage(int vorlage, VorlagenMacher macher) { Vorlagen()[vorlage] = std::move(macher); }
bool HatVorlage(int vorlage) { return Vorlagen().count(vorlage) != 0; }

EingabeSeite* Seitenregister::NeueSeite(int vorlage, std::unique_ptr<CModul> kopie, int modus,
                                        EingabeSeite* partner) {
  auto it = Vorlagen().find(vorlage);
  if (it == Vorlagen().end()) return nullptr;
  VorlagenAuftrag a;
  a.Vorlage = vorlage;
  a.Kopie = std::move(kopie);
  a.Modus = modus;
  a.Partner = partner;
  a.Wirt = m_Wirt;
  CZvnDialog* seite = it->second(a);
  if (!seite) return nullptr;
  if (!seite->parentWidget() || seite->parentWidget() != m_Wirt) seite->ErzeugeSeite(vorlage, m_Wirt);
  return seite;
}

Objektart ArtDesModuls(CModul* m) {
  if (!m) return Objektart::Keine;
  const ModulKlasse* k = m->GetRuntimeClass();
  if (k->IstArtVon(modulklasse::CWaerme)) return Objektart::Waerme;
  if (k->IstArtVon(modulklasse::CVerb)) return Objektart::Verb;
  if (k->IstArtVon(modulklasse::CSchorn)) return Objektart::Schorn;
  if (k->IstArtVon(modulklasse::CSKopf)) return Objektart::SKopf;
  if (k->IstArtVon(modulklasse::CAbgasAbluft)) return Objektart::AbgasAbluft;
  if (k->IstArtVon(modulklasse::CNebenLuft)) return Objektart::Nebenluft;
  if (k->IstArtVon(modulklasse::CWTauscher)) return Objektart::WTauscher;
  return Objektart::Sonstige;
}

Baumobjekt ObjektDesEintrags(CZorvaneDoc& doc, int daten) {
  Baumobjekt b;
  switch (daten) {
    case kBaumProjekt: b.Art = Objektart::Projekt; b.Objekt = &doc.Projekt; return b;
    case kBaumAufbau: b.Art = Objektart::Aufbau; b.Objekt = &doc.Aufbau; return b;
    case kBaumGrunddaten: b.Art = Objektart::Grunddaten; b.Objekt = &doc.Aufbau.m_Grunddaten; return b;
    case kBaumAufstellraum: b.Art = Objektart::Aufstellraum; b.Objekt = &doc.AufRaum; return b;
    case kBaumRaumMF:
      b.Art = Objektart::AufstellraumMF;
      b.Objekt = doc.RaumListeMF.empty() ? nullptr : doc.RaumListeMF[0].get();
      if (!b.Objekt) b.Art = Objektart::Keine;
      return b;
    default: break;
  }
  if (daten >= 0 && daten < static_cast<int>(doc.NavListe.size())) {
    b.Modul = doc.NavListe[static_cast<std::size_t>(daten)];
    b.Objekt = b.Modul;
    b.Art = ArtDesModuls(b.Modul);
  }
  return b;
}

int BefehlDerArt(Objektart art, const CModul* m) {
  (void)m;
  switch (art) {
    case Objektart::Projekt: return 32783;
    case Objektart::Grunddaten: return 40001;
    case Objektart::Aufstellraum:
    case Objektart::AufstellraumMF: return 40006;
    case Objektart::Waerme: return 32771;
    case Objektart::Verb: return 32780;
    case Objektart::Schorn: return 32785;
    case Objektart::SKopf: return 40003;
    case Objektart::Nebenluft: return 40004;
    case Objektart::WTauscher: return 41538;
    default: return 0;
  }
}

void RegistriereBasisSeiten() {
  // Components whose opening is the model's own; their pages come from the
  // templates the page libraries register.
  auto ueberFabrik = [](SeitenKontext& k, EingabeSeiten& seiten) {
    if (!k.Fabrik) return;
    if (auto* a = dynamic_cast<CAbgasAbluft*>(k.Modul)) return a->OeffneEingabe(seiten, *k.Fabrik);
    if (auto* n = dynamic_cast<CNebenLuft*>(k.Modul)) return n->OeffneEingabe(seiten, *k.Fabrik);
    if (auto* w = dynamic_cast<CWTauscher*>(k.Modul)) return w->OeffneEingabe(seiten, *k.Fabrik);
  };
  auto vorlage = [](int v) { return [v] { return HatVorlage(v); }; };
  if (!FindeEingabe(Objektart::Nebenluft))
    RegistriereEingabe(Objektart::Nebenluft, Eingabe{ueberFabrik, NimmModulZurueck, vorlage(157)});
  if (!FindeEingabe(Objektart::WTauscher))
    RegistriereEingabe(Objektart::WTauscher, Eingabe{ueberFabrik, NimmModulZurueck, vorlage(428)});
  if (!FindeEingabe(Objektart::AbgasAbluft))
    RegistriereEingabe(Objektart::AbgasAbluft, Eingabe{ueberFabrik, NimmModulZurueck, vorlage(434)});
  if (!FindeEingabe(Objektart::SKopf))
    RegistriereEingabe(Objektart::SKopf,
                       Eingabe{[](SeitenKontext& k, EingabeSeiten& seiten) {
                                 if (auto* kopf = dynamic_cast<CSKopf*>(k.Modul)) kopf->OeffneEingabe(seiten, k.Wirt);
                               },
                               NimmModulZurueck, [] { return zv::results::Kopfseitenfabrik() != nullptr; }});
  auto rohr = [] { return HatVorlage(489) || HatVorlage(484); };
  if (!FindeEingabe(Objektart::Verb))
    RegistriereEingabe(Objektart::Verb, Eingabe{OeffneUeberVorlagen<CVerb>, NimmModulZurueck, rohr});
  if (!FindeEingabe(Objektart::Schorn))
    RegistriereEingabe(Objektart::Schorn, Eingabe{OeffneUeberVorlagen<CSchorn>, NimmModulZurueck, rohr});
}

}  // namespace zv::dlg
