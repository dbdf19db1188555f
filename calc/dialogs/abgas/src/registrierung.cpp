#include "calc/dialogs/abgas/registrierung.h"

#include "calc/dialogs/abgas/bauart.h"
#include "calc/dialogs/abgas/geometrie.h"
#include "calc/dialogs/abgas/muendung.h"
#include "calc/dialogs/abgas/widerstaende.h"
#include "calc/dialogs/basis/seitenregister.h"
#include "calc/physics/components/anlage.h"
#include "calc/physics/components/rohr.h"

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
  RegistriereBasisSeiten();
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
