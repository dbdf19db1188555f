// The chimney section's input cycle, model side: the working copy with its
// prefill from the neighbours, the take-over of the edited copy with the
// copy-to-all questions, and the section's branch of the plant tree.
#include <cmath>
#include <stdexcept>

#include "calc/physics/components/anlage.h"
#include "calc/physics/components/rohrteile.h"
#include "calc/physics/components/schorn.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "platform/text/string_table.h"

using zv::text::loadString;

namespace {
// Carries a chimney section through one edit and shows its state in the plant tree. OeffneEingabe
// makes a working copy, prefills it from neighbouring sections and lists the page templates.
// UebernehmeEingabe takes the edited copy back, recomputes the geometry, checks the limits and may
// spread the cross-section or construction to other chimneys. Zusatzseiten settles the optional
// pages for these steps and for FuelleBaumzweig, so pages and tree items keep one order.
// EingabeStatus links the steps: 0 permits the prefill, 1 means accepted and 2 means a limit
// failed.
bool LuftleitungSeite(const AnlagenStruktur* a) {
  return a != nullptr &&
         (a->PasstSystemArt(0x2000) || a->PasstSystemArt(0x3000) || (a->AbsVerb() == -1 && a->PasstSystemArt(0x1000)));
}

// The occupancies whose sections may carry exhaust-air valves: the
// structure's limit (profile "Global"/"Belegung", at least 5).
bool AbluftventilSeite(const CSchorn& s, const AnlagenStruktur* a) {
  return Dokument().MehrfachBelegung() && a != nullptr && s.Belegung <= a->Belegungsgrenze() &&
         a->AbgasAbluftAnlage() && a->AbluftVentilFuer(s.Belegung);
}
}  // namespace

// The optional pages follow the three fixed ones in the order of the
// section's child items (air line, overflow opening, exhaust-air valves),
// each only when present; an item's data is its page's index, so the
// master shows the page of the item and "Weiter" walks them in order.
std::vector<CSchorn::Zusatzseite> CSchorn::Zusatzseiten() const {
  std::vector<Zusatzseite> z;
  if (LuftleitungSeite(Aufbau) && !Aufsatz && VerbLuft) z.push_back(Zusatzseite::Luftleitung);
  if (HatUeberstroem && Ueberstroem) z.push_back(Zusatzseite::Ueberstroem);
  // Unlike the two pages above, this one does not require its object to exist, so code that walks
  // the list has to test AbluftVentile before using it.
  if (AbluftventilSeite(*this, Aufbau)) z.push_back(Zusatzseite::Abluftventil);
  return z;
}

// Neighbour values go into the copy alone, so the section keeps its own until UebernehmeEingabe.
// Dimensions are prefilled only while the status was 0; on a later edit the neighbours affect just
// the proposal DhVorschlag.
CSchorn::Eingabe CSchorn::OeffneEingabe() {
  const int s0 = EingabeStatus;
  Dokument().SetzeAktAbschnitt(this);
  Eingabe e;
  e.Kopie = std::make_unique<CSchorn>();
  CSchorn& c = *e.Kopie;
  c = *this;
  c.Gruppe = Gruppe;  // the copy operation leaves the group number

  // Looks for the connecting pipe at the inlet, then at the inlet's own inlet, then at the branch.
  // A failed cast gives null and simply leads to the next attempt.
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
  // A first edit starts from a neighbouring chimney only if that one was accepted without limit
  // errors and has the same air routing. Attachments are left out.
  if (m != nullptr && s0 == 0 && !c.Aufsatz && m->EingabeStatus == 1 && m->Luftfuehrung == Luftfuehrung) {
    // The assignment from m overwrites the copy's place in the plant, so these values are saved
    // first and written back after it.
    const int belegung = c.Belegung, position = c.Position, gruppe = c.Gruppe, luft = c.Luftfuehrung;
    // Kept for comparison with the setting that comes from m. If only m had it set, the branch
    // fittings copied along with it are deleted from the four entries.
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
      // The standard inlet is set up with the status at 0, and the copy then gets the neighbour's
      // status back.
      c.EingabeStatus = 0;
      c.SetzeStandardEintritt();
      c.EingabeStatus = m->EingabeStatus;
    }
    if (c.Belegung != 0 && c.Ueberstroem) {
      // Pointer and flag are cleared together because Zusatzseiten tests both. Only occupancy 0
      // keeps an overflow opening taken from the neighbour.
      c.Ueberstroem.reset();
      c.HatUeberstroem = 0;
    }
  }

  if (Aufbau != nullptr && Aufbau->Hosenstueck() == 2) {
    const CRohr* quelle = nullptr;
    if (Belegung == 2 && Aufbau->ErsterNachHosenstueck() == 0) quelle = m;
    else if (Belegung == 1 && Aufbau->ErsterNachHosenstueck() != 0) quelle = n;
    if (quelle != nullptr) {
      // Gives the diameter of a circle with half the source's area. A source of diameter 0.2 has
      // an area of 0.0314, which leads to about 0.1414 before rounding.
      const double d = Runden(std::sqrt(2 * quelle->Flaeche.Wert / 3.141592654), 1000);
      c.DhVorschlag = d;
      if (s0 == 0) c.Dh.Wert = d;
    }
  }

  // The order of the templates fixes the page indices: three fixed pages come first, and
  // UebernehmeEingabe relies on index 2 being the inlet page when it reads the selection.
  e.Vorlagen.push_back(Luftfuehrung != 0 ? 484 : 489);
  e.Vorlagen.push_back(506);
  c.SetzeStandardEintritt();
  e.Vorlagen.push_back(WinkelUebernehmen ? 445 : 442);
  // Every chimney section owns its exhaust-air valves; a section made
  // before they were enabled gets them with its first edit.
  if (AbluftventilSeite(*this, Aufbau) && !c.AbluftVentile && TeileFabrik() != nullptr)
    c.AbluftVentile = TeileFabrik()->NeueAbluftVentile();
  for (Zusatzseite z : c.Zusatzseiten()) switch (z) {
      case Zusatzseite::Luftleitung:
        c.VerbLuft->SetzeSeitencode(64);
        e.Vorlagen.push_back(507);
        break;
      case Zusatzseite::Ueberstroem: e.Vorlagen.push_back(1539); break;
      case Zusatzseite::Abluftventil: e.Vorlagen.push_back(400); break;
    }
  return e;
}

// Needs at least the three fixed pages, with the first one holding the working copy; otherwise it
// throws before anything is changed. The tree may be null, in which case only the model is
// updated.
void CSchorn::UebernehmeEingabe(EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) {
  if (seiten.size() < 3) throw std::invalid_argument("UebernehmeEingabe: zu wenige Seiten");
  auto* e = dynamic_cast<CSchorn*>(seiten[0]->Kopie());
  if (e == nullptr) throw std::invalid_argument("UebernehmeEingabe: keine Arbeitskopie");
  ModulDokument& doc = Dokument();
  // Walking through the pages checks the copy and marks its parts as
  // entered; only what was typed or chosen there changes the section (and
  // drops the plant's results).
  const bool geaendert = EingabenGeaendert(*this, *e);
  bool b = false, q = false;
  if (geaendert) {
    // Both comparisons must run before the copy is assigned to the section, since afterwards there
    // would be no difference left to find.
    b = doc.BauartGeaendert(*this, *e);
    q = doc.QuerschnittGeaendert(*this, *e);
    doc.SetzeGeaendert();
    *this = *e;
    if (seiten[2]->Auswahl() >= 0) Eintrittsart.Wert = seiten[2]->Auswahl();
  } else {
    UebernimmGepruefteKopie(*e);
  }
  // Set to accepted first and lowered to 2 by the limit check below, which needs the values
  // derived in between.
  EingabeStatus = 1;
  Bauweise.Wert = Wandaufbau.Wert != 0 ? 6 : 5;
  if (Luftfuehrung != 0) {
    WanddickeInnenrohr.Wert = Schichten.Schicht[0].Dicke.Wert;
    // The insulation is the sum of layers 1 and 2, so 0.03 and 0.01 give 0.04. The layers are the
    // source here, and a differing Daemmdicke is overwritten.
    Daemmdicke.Wert = Schichten.Schicht[2].Dicke.Wert + Schichten.Schicht[1].Dicke.Wert;
    WanddickeSchacht.Wert = Schichten.Schicht[4].Dicke.Wert;
  }
  BerechneGeometrie();
  if (Luftfuehrung != 0) {
    BerechneSchachtGeometrie();
    PruefeMindestRingspalt();
  }
  std::string meldung;
  // Only the result counts here; the message text is dropped.
  if (PruefeAlleGrenzen(meldung, nullptr)) EingabeStatus = 2;
  if (EingabeStatus == 1 && geaendert) {
    const bool tuev = ProfilLeseInt("Global", "Tuev", 1) != 0;
    const int anzahl = doc.AnzahlSchornsteine();
    // With the profile entry "Tuev" on, a changed cross-section goes to all chimneys without a
    // question. With it off, the user is asked, provided there is more than one chimney.
    if (tuev && q) {
      doc.QuerschnittAufAlle(*this);
    } else if (!tuev && q && anzahl > 1) {
      if (kwx::messages().messageBox(loadString(1061), "", kwx::Buttons::YesNo, kwx::Icon::Question) ==
          kwx::Answer::Yes)
        doc.QuerschnittAufAlle(*this);
    }
    const bool aufsatz = Aufbau != nullptr && Aufbau->Aufsatz() != 0;
    // The question about copying the construction is left out where there is no equal partner: a
    // single chimney, two of which one is the attachment, a Hosenstueck value of 2, system kind
    // 0x200, or an edited attachment.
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
  const std::vector<Zusatzseite> zusatz = Zusatzseiten();
  for (AnlagenBaum::Eintrag k = baum->ErstesKind(eintrag); k != 0; k = baum->NaechstesGeschwister(k)) {
    const int daten = baum->Daten(k);
    if (daten == 1) {
      bild = EingabeStatus;
    } else if (daten == 2) {
      bild = Formstuecke.EingabeStatus;
    } else if (daten == 3 && Luftfuehrung == 3) {
      Luftformstuecke = Formstuecke;
      bild = Luftformstuecke.EingabeStatus;
    } else if (daten >= 3 && daten - 3 < static_cast<int>(zusatz.size())) {
      // Data 3 is the first optional page, hence the offset. The list is rebuilt after the
      // take-over, so it reflects the section as it now stands.
      switch (zusatz[static_cast<std::size_t>(daten - 3)]) {
        case Zusatzseite::Luftleitung: bild = VerbLuft->GetEingabeStatus(); break;
        case Zusatzseite::Ueberstroem: bild = Ueberstroem->GetEingabeStatus(); break;
        case Zusatzseite::Abluftventil:
          if (AbluftVentile) bild = AbluftVentile->GetEingabeStatus();
          break;
      }
    }
    baum->SetzeBild(k, bild);
  }
}

void CSchorn::FuelleBaumzweig(AnlagenBaum* baum, AnlagenBaum::Eintrag eltern) {
  if (baum == nullptr) return;
  baum->NeuesKind(eltern, loadString(10710), EingabeStatus, 1);
  baum->NeuesKind(eltern, loadString(10648), Formstuecke.EingabeStatus, 2);
  // Counts up only for pages that are present. Without an air line, the overflow opening gets 3
  // and the valves get 4, the same numbers that UebernehmeEingabe turns back into list positions.
  int daten = 3;
  for (Zusatzseite z : Zusatzseiten()) switch (z) {
      case Zusatzseite::Luftleitung:
        baum->NeuesKind(eltern, loadString(10356), VerbLuft->GetEingabeStatus(), daten++);
        break;
      case Zusatzseite::Ueberstroem:
        baum->NeuesKind(eltern, loadString(10875), Ueberstroem->GetEingabeStatus(), daten++);
        break;
      case Zusatzseite::Abluftventil:
        baum->NeuesKind(eltern, loadString(10677), AbluftVentile ? AbluftVentile->GetEingabeStatus() : 0, daten++);
        break;
    }
}
