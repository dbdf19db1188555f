// The chimney section's input cycle, model side: the working copy with its
// prefill from the neighbours, the take-over of the edited copy with the
// copy-to-all questions, and the section's branch of the plant tree.
#include <cmath>
#include <stdexcept>

#include "calc/physics/components/anlage.h"
#include "calc/physics/components/schorn.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "platform/text/string_table.h"

using zv::text::loadString;

namespace {
// Item data of the child items: each optional item keeps its own number,
// so that the take-over finds the status an item shows whichever of the
// optional items are present.
constexpr int kBaumLuft = 3, kBaumUeberstroem = 4, kBaumAbluft = 5;

bool LuftleitungSeite(const AnlagenStruktur* a) {
  return a != nullptr &&
         (a->PasstSystemArt(0x2000) || a->PasstSystemArt(0x3000) || (a->AbsVerb() == -1 && a->PasstSystemArt(0x1000)));
}
}  // namespace

CSchorn::Eingabe CSchorn::OeffneEingabe() {
  const int s0 = EingabeStatus;
  Dokument().SetzeAktAbschnitt(this);
  Eingabe e;
  e.Kopie = std::make_unique<CSchorn>();
  CSchorn& c = *e.Kopie;
  c = *this;
  c.Gruppe = Gruppe;  // the copy operation leaves the group number

  auto* n = dynamic_cast<CRohr*>(GetZulauf(MODUL_VERB, -1, -1));
  if (n == nullptr && Zulauf != nullptr) n = dynamic_cast<CRohr*>(Zulauf->GetZulauf(MODUL_VERB, -1, -1));
  if (n == nullptr) n = dynamic_cast<CRohr*>(GetZweig(MODUL_VERB, -1, -1));
  if (n != nullptr) {
    c.DhVorschlag = n->Dh.Wert;
    if (s0 == 0 && c.Dh.Wert == 0.0)
      n->GetQuerschnitt(c.Dh.Wert, c.SeiteA.Wert, c.SeiteB.Wert, 0, c.DhS.Wert, c.SeiteAS.Wert, c.SeiteBS.Wert, 0);
  }

  auto* m = dynamic_cast<CSchorn*>(GetZulauf(MODUL_SCHORN, -1, -1));
  if (m == nullptr && Zweig != nullptr) m = dynamic_cast<CSchorn*>(GetZweig(MODUL_SCHORN, -1, -1));
  if (m == nullptr && Zulauf != nullptr) m = dynamic_cast<CSchorn*>(Zulauf->GetZweig(MODUL_SCHORN, -1, -1));
  if (m != nullptr && s0 == 0 && !c.Aufsatz && m->EingabeStatus == 1 && m->Luftfuehrung == Luftfuehrung) {
    const int belegung = c.Belegung, position = c.Position, gruppe = c.Gruppe, luft = c.Luftfuehrung;
    const int winkel = c.WinkelUebernehmen;
    c = *m;
    c.Belegung = belegung;
    c.Position = position;
    c.Gruppe = gruppe;
    c.Luftfuehrung = luft;
    c.Aufsatz = 0;
    if (c.WinkelUebernehmen && !winkel)
      for (int i = 0; i < 4; ++i)
        if (c.Formstuecke.Eintrag[i].Art == CZeta::Abzweig) c.Formstuecke.LoescheEintrag(i);
    c.WinkelUebernehmen = winkel;
    if (winkel && c.HatAbzweigFormstueck() == 0) {
      c.EingabeStatus = 0;
      c.SetzeStandardEintritt();
      c.EingabeStatus = m->EingabeStatus;
    }
    if (c.Belegung != 0 && c.Ueberstroem) {
      c.Ueberstroem.reset();
      c.HatUeberstroem = 0;
    }
  }

  if (Aufbau != nullptr && Aufbau->Hosenstueck() == 2) {
    const CRohr* quelle = nullptr;
    if (Belegung == 2 && Aufbau->ErsterNachHosenstueck() == 0) quelle = m;
    else if (Belegung == 1 && Aufbau->ErsterNachHosenstueck() != 0) quelle = n;
    if (quelle != nullptr) {
      const double d = Runden(std::sqrt(2 * quelle->Flaeche.Wert / 3.141592654), 1000);
      c.DhVorschlag = d;
      if (s0 == 0) c.Dh.Wert = d;
    }
  }

  e.Vorlagen.push_back(Luftfuehrung != 0 ? 484 : 489);
  e.Vorlagen.push_back(506);
  c.SetzeStandardEintritt();
  e.Vorlagen.push_back(WinkelUebernehmen ? 445 : 442);
  if (LuftleitungSeite(Aufbau) && !c.Aufsatz) {
    if (c.VerbLuft) c.VerbLuft->SetzeSeitencode(64);
    e.Vorlagen.push_back(507);
  }
  if (Dokument().MehrfachBelegung() && Belegung <= ProfilLeseInt("Global", "Belegung", 0) && Aufbau != nullptr &&
      Aufbau->AbgasAbluftAnlage() && Aufbau->AbluftVentilFuer(Belegung))
    e.Vorlagen.push_back(400);
  if (HatUeberstroem) e.Vorlagen.push_back(1539);
  return e;
}

void CSchorn::UebernehmeEingabe(EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) {
  if (seiten.size() < 3) throw std::invalid_argument("UebernehmeEingabe: zu wenige Seiten");
  auto* e = dynamic_cast<CSchorn*>(seiten[0]->Kopie());
  if (e == nullptr) throw std::invalid_argument("UebernehmeEingabe: keine Arbeitskopie");
  ModulDokument& doc = Dokument();
  const bool geaendert = *this != *e;
  bool b = false, q = false;
  if (geaendert) {
    b = doc.BauartGeaendert(*this, *e);
    q = doc.QuerschnittGeaendert(*this, *e);
    doc.SetzeGeaendert();
    *this = *e;
    if (seiten[2]->Auswahl() >= 0) Eintrittsart.Wert = seiten[2]->Auswahl();
  }
  EingabeStatus = 1;
  Bauweise.Wert = Wandaufbau.Wert != 0 ? 6 : 5;
  if (Luftfuehrung != 0) {
    WanddickeInnenrohr.Wert = Schichten.Schicht[0].Dicke.Wert;
    Daemmdicke.Wert = Schichten.Schicht[2].Dicke.Wert + Schichten.Schicht[1].Dicke.Wert;
    WanddickeSchacht.Wert = Schichten.Schicht[4].Dicke.Wert;
  }
  BerechneGeometrie();
  if (Luftfuehrung != 0) {
    BerechneSchachtGeometrie();
    PruefeMindestRingspalt();
  }
  std::string meldung;
  if (PruefeAlleGrenzen(meldung, nullptr)) EingabeStatus = 2;
  if (EingabeStatus == 1 && geaendert) {
    const bool tuev = ProfilLeseInt("Global", "Tuev", 1) != 0;
    const int anzahl = doc.AnzahlSchornsteine();
    if (tuev && q) {
      doc.QuerschnittAufAlle(*this);
    } else if (!tuev && q && anzahl > 1) {
      if (kwx::messages().messageBox(loadString(1061), "", kwx::Buttons::YesNo, kwx::Icon::Question) ==
          kwx::Answer::Yes)
        doc.QuerschnittAufAlle(*this);
    }
    const bool aufsatz = Aufbau != nullptr && Aufbau->Aufsatz() != 0;
    if (anzahl > 1 && !(anzahl == 2 && aufsatz) && (Aufbau == nullptr || Aufbau->Hosenstueck() != 2) &&
        (Aufbau == nullptr || !Aufbau->PasstSystemArt(0x200)) && b && !e->Aufsatz) {
      if (kwx::messages().messageBox(loadString(1062), "", kwx::Buttons::YesNo, kwx::Icon::Question) ==
          kwx::Answer::Yes)
        doc.BauartAufAlle(*this);
    }
  }
  if (LuftleitungSeite(Aufbau) && VerbLuft) {
    VerbLuft->BerechneGeometrie();
  } else if (Luftfuehrung == 3) {
    SetzeRingspaltKanal();
  }
  if (doc.GruppenKopie()) doc.AufGruppe(*this);
  if (baum == nullptr) return;
  baum->SetzeBild(eintrag, EingabeStatus);
  int bild = EingabeStatus;
  for (AnlagenBaum::Eintrag k = baum->ErstesKind(eintrag); k != 0; k = baum->NaechstesGeschwister(k)) {
    switch (baum->Daten(k)) {
      case 1: bild = EingabeStatus; break;
      case 2: bild = Formstuecke.EingabeStatus; break;
      case kBaumLuft:
        if (Luftfuehrung == 3) {
          Luftformstuecke = Formstuecke;
          bild = Luftformstuecke.EingabeStatus;
        } else if (VerbLuft) {
          bild = VerbLuft->GetEingabeStatus();
        }
        break;
      case kBaumUeberstroem:
        if (Ueberstroem) bild = Ueberstroem->GetEingabeStatus();
        break;
      case kBaumAbluft:
        if (AbluftVentile) bild = AbluftVentile->GetEingabeStatus();
        break;
      default: break;
    }
    baum->SetzeBild(k, bild);
  }
}

void CSchorn::FuelleBaumzweig(AnlagenBaum* baum, AnlagenBaum::Eintrag eltern) {
  if (baum == nullptr) return;
  baum->NeuesKind(eltern, loadString(10710), EingabeStatus, 1);
  baum->NeuesKind(eltern, loadString(10648), Formstuecke.EingabeStatus, 2);
  if (LuftleitungSeite(Aufbau) && !Aufsatz && VerbLuft)
    baum->NeuesKind(eltern, loadString(10356), VerbLuft->GetEingabeStatus(), kBaumLuft);
  if (HatUeberstroem && Ueberstroem)
    baum->NeuesKind(eltern, loadString(10875), Ueberstroem->GetEingabeStatus(), kBaumUeberstroem);
  if (Dokument().MehrfachBelegung() && Belegung <= ProfilLeseInt("Global", "Belegung", 0) && Aufbau != nullptr &&
      Aufbau->AbgasAbluftAnlage() && Aufbau->AbluftVentilFuer(Belegung) && AbluftVentile)
    baum->NeuesKind(eltern, loadString(10677), AbluftVentile->GetEingabeStatus(), kBaumAbluft);
}
