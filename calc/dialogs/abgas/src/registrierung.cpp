#include "calc/dialogs/abgas/registrierung.h"

#include "calc/dialogs/abgas/bauart.h"
#include "calc/dialogs/abgas/geometrie.h"
#include "calc/dialogs/abgas/luftleitung.h"
#include "calc/dialogs/abgas/muendung.h"
#include "calc/dialogs/abgas/nebenluft.h"
#include "calc/dialogs/abgas/waermetauscher.h"
#include "calc/dialogs/abgas/widerstaende.h"
#include "calc/dialogs/abgas/zuluft.h"
#include "calc/dialogs/basis/seitenregister.h"
#include "calc/dialogs/raum/raumverbund.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/components/anlage.h"
#include "calc/physics/components/rohr.h"
#include "calc/physics/devices/nebenluft.h"
#include "calc/physics/devices/wtauscher.h"
#include "calc/plant/supply/aufraum.h"
#include "calc/plant/supply/rohrteile.h"

namespace zv::dlg {

void RegistriereAbgasSeiten() {
  static KopfSeiten kopf;
  zv::results::SetzeKopfSeitenFabrik(&kopf);
  // The pages of a section: the first (construction type) owns the
  // section's working copy, the others edit the same copy through it.
  for (int vorlage : {484, 489, 485, 506, 442, 445})
    RegistriereVorlage(vorlage, [](VorlagenAuftrag& a) -> CZvnDialog* {
      CRohr* rohr = dynamic_cast<CRohr*>(a.Kopie.get());
      if (!rohr && a.Partner) rohr = dynamic_cast<CRohr*>(a.Partner->Kopie());
      if (!rohr) return nullptr;
      std::unique_ptr<CAbgasSeite> seite = ErzeugeRohrSeite(a.Vorlage, *rohr, nullptr);
      if (!seite) return nullptr;
      if (a.Kopie) seite->UebernimmKopie(std::move(a.Kopie));
      else seite->SetzeKopie(rohr);
      return seite.release();
    });
  // The air-side pages of a section (and, for 507, of the installation
  // room): each edits a part of the working copy its first page holds.
  for (int vorlage : {507, 1539, 400})
    RegistriereVorlage(vorlage, [](VorlagenAuftrag& a) -> CZvnDialog* { return ErzeugeLuftseite(a); });
  // The room-air compound dimensions a supply-air duct in the dialog "Zuluft".
  CDlgRaumVerbund::SetzeZuluftDialog(DimensioniereZuluft);
  RegistriereGeraeteSeiten();
  RegistriereBasisSeiten();
}

CZvnDialog* ErzeugeLuftseite(VorlagenAuftrag& a) {
  CRohr* rohr = a.Partner ? dynamic_cast<CRohr*>(a.Partner->Kopie()) : nullptr;
  if (!rohr) rohr = dynamic_cast<CRohr*>(a.Kopie.get());
  switch (a.Vorlage) {
    case 507: {
      CVerbLuft* leitung = nullptr;
      int bild = 0;
      if (rohr) {
        if (auto* v = dynamic_cast<zv::supply::VerbLuftAdapter*>(rohr->VerbLuft.get())) leitung = &v->Leitung;
        bild = rohr->IstSchornstein() ? 64 : 63;
      } else if (auto* p = dynamic_cast<CZvnDialog*>(a.Partner)) {
        // The installation room: the duct of the room page's copy.
        if (auto* raum = dynamic_cast<CAufRaum*>(p->Objekt)) leitung = &raum->Leitung;
        bild = 62;
      }
      if (!leitung) return nullptr;
      leitung->Bildnummer = bild;
      return new CDlgVLuftLeitung(nullptr, leitung, rohr);
    }
    case 1539: {
      auto* u = rohr ? dynamic_cast<zv::supply::UeberStroemModul*>(rohr->Ueberstroem.get()) : nullptr;
      return u ? new CDlgUeberStroem(nullptr, &u->Oeffnung, rohr) : nullptr;
    }
    case 400: {
      auto* v = rohr ? dynamic_cast<zv::supply::AbluftVentilAdapter*>(rohr->AbluftVentile.get()) : nullptr;
      return v ? new CDlgAbluftventil(nullptr, &v->Ventile, rohr) : nullptr;
    }
    default: return nullptr;
  }
}

void RegistriereGeraeteSeiten() {
  // The device pages own the copy the device's opening hands them.
  RegistriereVorlage(157, [](VorlagenAuftrag& a) -> CZvnDialog* {
    std::unique_ptr<CNebenLuft> n(dynamic_cast<CNebenLuft*>(a.Kopie.get()));
    if (!n) return nullptr;
    a.Kopie.release();
    return new CDlgNLV(std::move(n));
  });
  RegistriereVorlage(428, [](VorlagenAuftrag& a) -> CZvnDialog* {
    std::unique_ptr<CWTauscher> w(dynamic_cast<CWTauscher*>(a.Kopie.get()));
    if (!w) return nullptr;
    a.Kopie.release();
    return new CDlgWTauscher(std::move(w));
  });
  // The split page as the device page's second page: embedded, with the
  // device's kind (0 secondary-air device, 2 heat exchanger) and title.
  RegistriereVorlage(450, [](VorlagenAuftrag& a) -> CZvnDialog* {
    auto* geraet = dynamic_cast<CGeraeteSeite*>(a.Partner);
    if (!geraet) return nullptr;
    auto* s = new CDlgSplittRohr(a.Wirt ? a.Wirt : static_cast<QWidget*>(geraet));
    s->Art = a.Modus;
    s->Seitentitel = geraet->Seitentitel;
    s->KopfFarbe = geraet->KopfFarbe;
    s->KopfTextFarbe = geraet->KopfTextFarbe;
    geraet->SetzeAufteilung(s);
    return s;
  });
  // Opened by the device itself; its take-over stores the place, and a
  // place that rebuilt the plant has the master fill its tree anew.
  const auto oeffne = [](SeitenKontext& k, EingabeSeiten& seiten) {
    if (!k.Fabrik) return;
    if (auto* n = dynamic_cast<CNebenLuft*>(k.Modul)) n->OeffneEingabe(seiten, *k.Fabrik);
    else if (auto* w = dynamic_cast<CWTauscher*>(k.Modul)) w->OeffneEingabe(seiten, *k.Fabrik);
  };
  const auto nimmZurueck = [](SeitenKontext& k, EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag e) {
    if (!k.Modul || seiten.empty()) return false;
    const CAufBauE& a = k.Doc.Aufbau;
    const int nl = a.NebenluftOrt(), wt = a.WaermetauscherOrt();
    const std::size_t teile = k.Doc.VerbListe.size() + k.Doc.SchornListe.size();
    k.Modul->UebernehmeEingabe(seiten, baum, e);
    return a.NebenluftOrt() != nl || a.WaermetauscherOrt() != wt ||
           k.Doc.VerbListe.size() + k.Doc.SchornListe.size() != teile;
  };
  RegistriereEingabe(Objektart::Nebenluft, Eingabe{oeffne, nimmZurueck});
  RegistriereEingabe(Objektart::WTauscher, Eingabe{oeffne, nimmZurueck});
}

std::unique_ptr<CAbgasSeite> ErzeugeRohrSeite(int vorlage, CRohr& kopie, QWidget* bereich) {
  const bool schorn = kopie.IstSchornstein() != 0;
  switch (vorlage) {
    case 484:
    case 489: return std::make_unique<CDlgBauart>(bereich, &kopie);
    case 485: return std::make_unique<CDlgGeomet>(bereich, &kopie);
    case 506: return std::make_unique<CDlgGeomet_V>(bereich, &kopie);
    case 442:
    case 445: {
      auto z = std::make_unique<CDlgZeta>(bereich, &kopie.Formstuecke, &kopie, vorlage);
      const AnlagenStruktur* a = kopie.GetAufbau();
      const bool abgasleitung = a != nullptr && a->Ueberdruck() != 0;
      z->Rohr = &kopie;
      z->Zusammen = vorlage == 445;
      if (schorn) {
        z->Maske = abgasleitung ? 25 : 26;
        z->Variante = abgasleitung ? 179 : 175;
        z->Schornstein = true;
        z->MaxWinkel = kopie.GetSystemWert();
      } else {
        z->Maske = 9;
        z->Variante = abgasleitung ? 180 : 176;
        // The flue-gas damper sits in the connecting piece.
        z->MitKlappe = true;
      }
      return z;
    }
    default: return nullptr;
  }
}

std::vector<std::unique_ptr<CAbgasSeite>> ErzeugeRohrSeiten(const std::vector<int>& vorlagen, CRohr& kopie,
                                                            QWidget* bereich) {
  std::vector<std::unique_ptr<CAbgasSeite>> seiten;
  for (int v : vorlagen)
    if (auto s = ErzeugeRohrSeite(v, kopie, bereich)) seiten.push_back(std::move(s));
  return seiten;
}

}  // namespace zv::dlg
