// The document's small operations on its components: finding them by their
// numbers, copying an edited component to its group or to all sections,
// removing occupancies and appliances, joining and splitting pipe pieces
// and moving a chimney section's data between its pipe and its shaft.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/document/zorvanedoc.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/kleine_tabellen.h"
#include "calc/plant/umfeld.h"
#include "platform/text/string_table.h"
#include "kwxlib/core/globals.h"

namespace {

// Only components with input status 1 count, so one that exists but is not yet entered gives -1
// just like a missing one. FindeKomponente below ignores the status.
template <class L>
int Finde(const L& liste, int position, int belegung) {
  for (std::size_t i = 0; i < liste.size(); ++i)
    if (liste[i]->Belegung == belegung && liste[i]->Position == position && liste[i]->GetEingabeStatus() == 1)
      return static_cast<int>(i);
  return -1;
}

// Assignment that keeps the target's numbers and its place in the tree.
template <class T>
void WeiseZu(T& ziel, const T& quelle) {
  // The numbers are taken as values before the assignment and written back after it; otherwise a
  // group member would take over the occupancy and position of its source and could no longer be
  // found by its own.
  const auto belegung = ziel.Belegung, position = ziel.Position;
  // Only types derived from CModul are handled with the links Zulauf and Zweig. The branch is
  // chosen at compile time, so the template also compiles for types without these members.
  if constexpr (std::is_base_of_v<CModul, T>) {
    CModul* zulauf = ziel.Zulauf;
    CModul* zweig = ziel.Zweig;
    ziel = quelle;
    ziel.Zulauf = zulauf;
    ziel.Zweig = zweig;
  } else {
    ziel = quelle;
  }
  ziel.Belegung = belegung;
  ziel.Position = position;
}

// Group 0 means "no group" and copies nothing. The source is recognised by its address: if a
// working copy outside the list is passed, the list's own original receives the data as well.
template <class T>
void AufGruppe(std::vector<std::unique_ptr<T>>& liste, const T& bearbeitet, int gruppe) {
  if (gruppe == 0) return;
  for (auto& k : liste)
    if (k.get() != &bearbeitet && k->Gruppe == gruppe) WeiseZu(*k, bearbeitet);
}

// Compares addresses, not numbers. A component that is not in the list gives index 0, which the
// caller can't tell from the first entry.
template <class L, class T>
void SetzeIndex(const L& liste, const T* k, std::int32_t& index) {
  index = 0;
  for (std::size_t i = 0; i < liste.size(); ++i)
    if (liste[i].get() == k) index = static_cast<std::int32_t>(i);
}

}  // namespace

int CZorvaneDoc::FindeWaerme(const std::vector<std::unique_ptr<CWaerme>>& l, int position, int belegung) {
  return Finde(l, position, belegung);
}
int CZorvaneDoc::FindeVerb(const std::vector<std::unique_ptr<CVerb>>& l, int position, int belegung) {
  return Finde(l, position, belegung);
}
int CZorvaneDoc::FindeSchorn(const std::vector<std::unique_ptr<CSchorn>>& l, int position, int belegung) {
  return Finde(l, position, belegung);
}

// Returns the component whatever its input status. The head exists once, so for MODUL_SKOPF the
// occupancy and position are ignored. An unknown kind gives null, as does a number pair that is
// not in the list.
CKWXBase* CZorvaneDoc::FindeKomponente(int art, int belegung, int position) {
  const auto suche = [&](auto& liste) -> CKWXBase* {
    for (auto& k : liste)
      if (k->Belegung == belegung && k->Position == position) return k.get();
    return nullptr;
  };
  switch (art) {
    case MODUL_WAERME: return suche(WaermeListe);
    case MODUL_SCHORN: return suche(SchornListe);
    case MODUL_VERB: return suche(VerbListe);
    case MODUL_SKOPF: return &SKopf;
    default: return nullptr;
  }
}

// The choices 0 to 2 lead to connecting pieces and 3 to 6 to chimney sections. Two failures must
// be told apart: an unknown choice returns null, a known choice whose section does not exist
// throws.
CRohr* CZorvaneDoc::GetAbschnitt(int auswahl) {
  const auto bei = [](auto& liste, std::size_t i) -> CRohr* {
    if (i >= liste.size()) throw std::invalid_argument("Abschnitt nicht vorhanden");
    return liste[i].get();
  };
  switch (auswahl) {
    case 0: return bei(VerbListe, 0);
    // With a single piece the second choice falls back to the first one. An empty list still asks
    // for index 1 and therefore throws.
    case 1: return bei(VerbListe, VerbListe.size() == 1 ? 0 : 1);
    case 2: return bei(VerbListe, 2);
    case 3: case 4: return bei(SchornListe, 0);
    case 5: return bei(SchornListe, SchornListe.size() == 1 ? 0 : 1);
    case 6: return bei(SchornListe, 2);
    default: return nullptr;
  }
}

void CZorvaneDoc::SetAktWaerme(const CWaerme* w) { SetzeIndex(WaermeListe, w, EditWaerme); }
void CZorvaneDoc::SetAktVerb(const CVerb* v) { SetzeIndex(VerbListe, v, EditVerb); }
void CZorvaneDoc::SetAktSchorn(const CSchorn* s) { SetzeIndex(SchornListe, s, EditSchorn); }

// Switching on also resets the status of both pressure inputs; switching off leaves them as they
// are. Every heat generator with a status other than 0 ends at 2, while one at 0 stays there.
void CZorvaneDoc::SetzePwuAlle(bool pwu) {
  for (auto& w : WaermeListe) {
    w->m_PwuStattPw = pwu ? 1 : 0;
    if (pwu) {
      w->m_PwVL.Status = 0;
      w->m_PwuVL.Status = 0;
    }
    if (w->m_Status != 0) w->m_Status = 2;
  }
}

// The two copy modes are globals that stay set for all assignments in the loop. Afterwards the
// pipe mode gets its previous value back, while g_Kopiermodus goes to -1 whatever it was before.
void CZorvaneDoc::QuerschnittAufAlle(const CSchorn& bearbeitet) {
  g_Kopiermodus = 2;
  const unsigned alt = g_RohrKopiermodus;
  g_RohrKopiermodus = ROHR_KOPIE_Q;
  for (std::size_t i = 0; i < SchornListe.size(); ++i) {
    CSchorn& s = *SchornListe[i];
    if (&s == &bearbeitet || s.Aufsatz) continue;
    // When Hosenstueck() is 2 the first chimney section keeps its own cross-section; the remaining
    // sections still receive the edited one.
    if (i == 0 && Aufbau.Hosenstueck() == 2) continue;
    WeiseZu(s, bearbeitet);
  }
  g_RohrKopiermodus = alt;
  g_Kopiermodus = -1;
}

// Works like QuerschnittAufAlle with the same exceptions, but under copy mode 1 and ROHR_KOPIE_B.
void CZorvaneDoc::BauartAufAlle(const CSchorn& bearbeitet) {
  g_Kopiermodus = 1;
  const unsigned alt = g_RohrKopiermodus;
  g_RohrKopiermodus = ROHR_KOPIE_B;
  for (std::size_t i = 0; i < SchornListe.size(); ++i) {
    CSchorn& s = *SchornListe[i];
    if (&s == &bearbeitet || s.Aufsatz) continue;
    if (i == 0 && Aufbau.Hosenstueck() == 2) continue;
    WeiseZu(s, bearbeitet);
  }
  g_RohrKopiermodus = alt;
  g_Kopiermodus = -1;
}

void CZorvaneDoc::WaermeAufGruppe(const CWaerme& b) { AufGruppe(WaermeListe, b, b.Gruppe); }
void CZorvaneDoc::VerbAufGruppe(const CVerb& b) { AufGruppe(VerbListe, b, b.Gruppe); }
void CZorvaneDoc::SchornAufGruppe(const CSchorn& b) { AufGruppe(SchornListe, b, b.Gruppe); }

// Each heat generator gets a bare pointer into data owned by its room, so the links must be set
// again whenever the rooms in RaumListeMF are replaced.
void CZorvaneDoc::VerknuepfeRaeume() {
  const std::size_t n = std::min(WaermeListe.size(), RaumListeMF.size());
  for (std::size_t i = 0; i < WaermeListe.size(); ++i) {
    CWaerme& w = *WaermeListe[i];
    // The room at the same index only supplies the number; the room used is the first one with
    // that number. With room numbers 1, 1, 2 the second heat generator is linked to the first
    // room. Beyond the end of the room list the number searched for is 0.
    const std::uint32_t nummer = i < n ? RaumListeMF[i]->RaumNummer : 0;
    CAufRaum_MF* raum = nullptr;
    if (GemeinsamerRaum && !RaumListeMF.empty()) {
      raum = RaumListeMF[0].get();
    } else {
      for (auto& r : RaumListeMF)
        if (r->RaumNummer == nummer) {
          raum = r.get();
          break;
        }
    }
    // A heat generator without a matching room keeps its previous one.
    if (raum) w.m_Aufstellraum = const_cast<zv::plant::AufstellraumDaten*>(&raum->Daten());
  }
}

// Compares the new structure with the one still held in Aufbau, so it has to run before the new
// one is taken over. The tree is detached first because components it links may be destroyed here.
void CZorvaneDoc::EntferneBelegungen(const CAufBauE& neu) {
  LoeseBaum();
  const int altB = Aufbau.m_AnzBelegungen.Wert, neuB = neu.m_AnzBelegungen.Wert;
  const auto loesche = [](auto& liste, auto bedingung) {
    liste.erase(std::remove_if(liste.begin(), liste.end(), [&](auto& k) { return bedingung(*k); }), liste.end());
  };
  if (neu.AbsSchorn() < Aufbau.AbsSchorn())
    for (int k = 0; k < Aufbau.AbsSchorn() - neu.AbsSchorn(); ++k) {
      // With 4 occupancies before and after and AbsSchorn() falling from 3 to 1, k = 0 and k = 1
      // give the numbers 7 and 6, the two topmost sections.
      const int nummer = neuB - k + Aufbau.AbsSchorn();
      loesche(SchornListe, [&](const CSchorn& s) { return s.Belegung == nummer; });
    }
  // Runs only when the number of occupancies falls; going from 5 to 3 removes numbers 4 and 5 from
  // all three lists.
  for (int o = neuB + 1; o <= altB; ++o) {
    loesche(SchornListe, [&](const CSchorn& s) { return s.Belegung == o; });
    loesche(WaermeListe, [&](const CWaerme& w) { return w.Belegung == o; });
    loesche(VerbListe, [&](const CVerb& v) { return v.Belegung == o; });
  }
  // Only a status of 1 is turned into 3. Components that were never completed keep their status.
  const auto geaendert = [](auto& liste) {
    for (auto& k : liste)
      if (k->GetEingabeStatus() == 1) k->EingabeStatus = 3;
  };
  // Chimney sections are marked on any change of either count. Connecting pieces and heat
  // generators are marked only when occupancies are added.
  if (neuB != altB || neu.AbsSchorn() != Aufbau.AbsSchorn()) geaendert(SchornListe);
  if (neuB > altB) {
    geaendert(VerbListe);
    for (auto& w : WaermeListe)
      if (w->m_Status == 1) w->m_Status = 3;
  }
}

// Looks only at occupancies that exist both before and after the change; those dropped altogether
// are the business of EntferneBelegungen. Aufbau must still hold the old numbers here too.
void CZorvaneDoc::EntferneGeraete(const CAufBauE& neu) {
  const int b = std::min<int>(Aufbau.m_AnzBelegungen.Wert, neu.m_AnzBelegungen.Wert);
  for (int o = 0; o < b; ++o) {
    const int n = neu.m_FstJeBelegung[static_cast<std::size_t>(o)].Wert;
    if (n >= Aufbau.m_FstJeBelegung[static_cast<std::size_t>(o)].Wert) continue;
    // The table of appliances per occupancy counts from 0, the components' Belegung from 1.
    const int belegung = o + 1;
    LoeseBaum();
    WaermeListe.erase(std::remove_if(WaermeListe.begin(), WaermeListe.end(),
                                     [&](auto& w) { return w->Belegung == belegung && w->Position > n; }),
                      WaermeListe.end());
    // Connecting pieces above those of the remaining appliances go too.
    const int ab = 2 * n;
    // With n = 2 remaining appliances the pieces from position 4 upwards go and those up to 3
    // stay. With n = 0 this step removes no connecting piece.
    VerbListe.erase(std::remove_if(VerbListe.begin(), VerbListe.end(),
                                   [&](auto& v) { return v->Belegung == belegung && v->Position >= ab && n > 0; }),
                    VerbListe.end());
  }
}

// The inner-wall temperature at the exit of every chimney section below the
// top one, for the temperature condition of the case; the head checks the
// top section's outlet itself. With a head built of layers the sections'
// values of the second series take part too. A section through which no
// flue gas flowed in the case has no value; a wall below 0 °C is a value
// (the limit of wet operation is 0 °C).
double CZorvaneDoc::KleinsterAbschnittWert(int fall) {
  // This start value is also the result when no section took part, for example with a single
  // chimney section or when no flue gas flowed below the top one.
  double kleinster = 9999.0;
  const bool beide = SKopf.MitSchichten == 1 || SKopf.MitSchichten == 2;
  const auto nimm = [&](const CRohr& r, bool reiheA) {
    // The state may be dereferenced only after HatFall has confirmed the case for this series.
    if (!r.HatFall(fall, reiheA)) return;
    const CRechnen& c = reiheA ? *r.ZustaendeA[static_cast<std::size_t>(fall)] : *r.ZustaendeB[static_cast<std::size_t>(fall)];
    if (c.Massenstrom > 0.0) kleinster = std::min(kleinster, c.TempInnenwandMuendung.Wert);
  };
  // Written as i + 1 < size() because size() - 1 would wrap around for an empty list. The last
  // entry is the top section and stays out.
  for (std::size_t i = 0; i + 1 < SchornListe.size(); ++i) {
    nimm(*SchornListe[i], true);
    if (beide) nimm(*SchornListe[i], false);
  }
  return kleinster;
}

// Compares the edited copy with the section in the document. The numbers are compared exactly, so
// even the smallest difference counts as a change.
bool CZorvaneDoc::QuerschnittGeaendert(const CSchorn& neu, const CSchorn& alt) const {
  if (Aufbau.Hosenstueck() == 2 || neu.Aufsatz) return false;
  if (neu.EingabeStatus != 1 && neu.EingabeStatus != 3) return false;
  if (neu.QForm.Wert != alt.QForm.Wert || neu.Dh.Wert != alt.Dh.Wert || neu.SeiteA.Wert != alt.SeiteA.Wert ||
      neu.SeiteB.Wert != alt.SeiteB.Wert)
    return true;
  // The shaft's dimensions count only if the edited section has an air duct; without one,
  // differences in them are ignored.
  if (neu.Luftfuehrung != 0)
    return neu.QFormS.Wert != alt.QFormS.Wert || neu.DhS.Wert != alt.DhS.Wert ||
           neu.SeiteAS.Wert != alt.SeiteAS.Wert || neu.SeiteBS.Wert != alt.SeiteBS.Wert;
  return false;
}

bool CZorvaneDoc::BauartGeaendert(const CSchorn& neu, const CSchorn& alt) const {
  if (neu.Aufsatz || alt.Aufsatz) return false;
  if (neu.EingabeStatus != 1 && neu.EingabeStatus != 3) return false;
  // The construction is the layers; whether they were range-checked is not.
  // The pages check the working copy when they close, so the copy of a
  // section whose layers were never checked (built by the structure, taken
  // from a file of the batch mode) differs from it in that mark alone.
  CWdw gepruefteAlt = alt.Schichten;
  // The mark is aligned on a local copy, so the section in the document keeps its own.
  gepruefteAlt.EingabeStatus = neu.Schichten.EingabeStatus;
  return neu.Schichten.IstVerschieden(gepruefteAlt);
}

// Joins the second piece into the first and returns true only if that succeeded. The second piece
// itself is left untouched; only the count is lowered.
bool CZorvaneDoc::VereinigeRohre(int teil, int ort, CRohr& zweiter, CRohr& erster, CWShort& anzahl,
                                 std::int32_t& editIndex) {
  if (anzahl.Wert <= 0) return false;
  // Saved before anything is altered, because both LoescheHosenstueck and a transfer that fails
  // halfway change the first piece's fittings. The failure path restores them from here.
  const CZeta sicherung = erster.Formstuecke;
  if (!Dialoge().FrageZusammenfuehren(teil, ort)) return false;
  if (teil == 1) erster.Formstuecke.LoescheHosenstueck();
  if (!erster.Formstuecke.UebernehmeEintraege(zweiter.Formstuecke)) {
    Dialoge().Meldung(
        "Zusammenführung der Abschnitte fehlgeschlagen!\nEs können nicht alle Einzelwiderstände zusammengefasst "
        "werden.");
    erster.Formstuecke = sicherung;
    return false;
  }
  // Lengths and effective heights add up: 2.0 and 1.5 become 3.5. WertGeaendert has to follow the
  // new values, and the limits are checked last, on the joined piece.
  erster.Laenge.Wert += zweiter.Laenge.Wert;
  erster.WirksameHoehe.Wert += zweiter.WirksameHoehe.Wert;
  erster.WertGeaendert(&erster.Laenge);
  erster.WertGeaendert(&erster.WirksameHoehe);
  std::string meldungen;
  // A non-zero result of the check means a limit is violated and gives status 2; otherwise the
  // joined piece counts as entered with status 1.
  erster.EingabeStatus = erster.PruefeAlleGrenzen(meldungen, nullptr) ? 2 : 1;
  anzahl.Wert = static_cast<std::int16_t>(anzahl.Wert - 1);
  editIndex = 0;
  return true;
}

// Splits the first piece of a list into the first and second. There is no return value: success
// shows only in Teilungen[0] = 1, which the caller must clear beforehand.
void CZorvaneDoc::TeileRohr(int art, bool imSchornstein, bool nurNeu) {
  CRohr* a = nullptr;
  CRohr* b = nullptr;
  if (imSchornstein) {
    if (SchornListe.size() < 2) return;
    a = SchornListe[0].get();
    b = SchornListe[1].get();
  } else {
    if (VerbListe.size() < 2) return;
    a = VerbListe[0].get();
    b = VerbListe[1].get();
  }
  std::int32_t& index = imSchornstein ? EditSchorn : EditVerb;
  const int folge = imSchornstein ? 32785 : 32780;
  // The first piece must be completely entered. With nurNeu the second must still be empty, so
  // that no data already entered is split again.
  if (a->EingabeStatus != 1 || (b->EingabeStatus != 0 && nurNeu)) return;
  DokumentDialoge::Teilung t;
  t.Art = art;
  t.ImSchornstein = imSchornstein;
  if (art == 1) {
    if (b->EingabeStatus == 0) {
      // Diameter of a circle with half the area of the first piece, from pi * d * d / 4 = A / 2.
      // For A = 0.0314 this gives 0.1414, rounded to three decimals 0.141.
      const double d = std::sqrt(2.0 * a->Flaeche.Wert / 3.141592654);
      b->Dh.Wert = std::round(d * 1000.0) / 1000.0;
    }
    // If the fitting can't be added, the split ends before the dialog. Teilungen[0] stays as it
    // was, so OnLageHosenstueck reports no change.
    if (!a->Formstuecke.FuegeHosenZetaEin()) {
      index = 0;
      Teilungen[1] = folge;
      Teilungen[2] = 1;
      return;
    }
  }
  // The dialog works on copies. Lengths and heights reach the two pieces only after it has been
  // confirmed.
  t.ZetaA = a->Formstuecke;
  t.ZetaB = b->Formstuecke;
  t.LaengeA = a->Laenge.Wert;
  t.LaengeB = b->Laenge.Wert;
  t.HoeheA = a->WirksameHoehe.Wert;
  t.HoeheB = b->WirksameHoehe.Wert;
  t.FormB = b->QForm.Wert;
  t.DhB = b->Dh.Wert;
  t.SeiteAB = b->SeiteA.Wert;
  t.SeiteBB = b->SeiteB.Wert;
  if (!Dialoge().ZeigeTeilung(t)) return;
  a->Laenge.Wert = t.LaengeA;
  b->Laenge.Wert = t.LaengeB;
  a->WirksameHoehe.Wert = t.HoeheA;
  b->WirksameHoehe.Wert = t.HoeheB;
  a->Formstuecke = t.ZetaA;
  b->Formstuecke = t.ZetaB;
  b->AbzweigMerkmal = 0;
  // Only this kind of split lets the dialog set the second piece's cross-section. The geometry is
  // recomputed after all four values are in place.
  if (art == 1) {
    b->QForm.Wert = static_cast<std::int16_t>(t.FormB);
    b->Dh.Wert = t.DhB;
    b->SeiteA.Wert = t.SeiteAB;
    b->SeiteB.Wert = t.SeiteBB;
    b->BerechneGeometrie();
    index = 1;
    Teilungen[1] = folge;
  }
  // If the second piece was not yet entered, the first loses its status as well and regains 1 only
  // by passing the limit check below.
  if (b->EingabeStatus != 1) a->EingabeStatus = 0;
  std::string meldungen;
  for (CRohr* r : {a, b}) {
    r->WertGeaendert(&r->Laenge);
    r->WertGeaendert(&r->WirksameHoehe);
    if (r->PruefeAlleGrenzen(meldungen, nullptr) == 0) r->EingabeStatus = 1;
  }
  if (art == 0 && NebenLuft.EingabeStatus == 0 && Aufbau.m_NebenluftOrt.Wert == -1) NebenLuft.EingabeStatus = 1;
  Teilungen[0] = 1;
}

// Direction 1 moves the pipe's data into the shaft, direction 0 moves it back. Switched sections
// get status 3, and only those with status 1 are switched, so a second call passes over them until
// they have been confirmed again.
void CZorvaneDoc::SchachtUmschalten(int richtung, int ab) {
  // A negative start is raised to 0 before the cast, as it would otherwise become a huge index and
  // no section would be switched.
  for (std::size_t i = static_cast<std::size_t>(std::max(0, ab)); i < SchornListe.size(); ++i) {
    CSchorn& s = *SchornListe[i];
    if (s.EingabeStatus != 1) continue;
    // The air duct decides whether there is a shaft to move from. In the other direction it keeps
    // an existing shaft from being overwritten by the pipe's data.
    if (richtung == 0 && s.GetLuftfuehrung() != 0) {
      LeereSchichten(s.Schichten);
      s.Material = s.Text4;
      s.QForm = s.QFormS;
      s.Dh = s.DhS;
      s.SeiteA = s.SeiteAS;
      s.SeiteB = s.SeiteBS;
      s.Rauhigkeit = s.RauhigkeitSchacht;
      s.Wanddicke = s.WanddickeSchacht;
      s.Bauweise = s.BauweiseSchacht;
      s.Waermewiderstand = s.WaermewiderstandSchacht;
      s.Hersteller = s.HerstellerS;
      // The shaft's fields are cleared only after everything has been copied into the pipe's.
      s.Text4.Text.clear();
      for (CWDouble* w : {&s.DhS, &s.SeiteAS, &s.SeiteBS, &s.RauhigkeitSchacht, &s.WanddickeSchacht,
                          &s.WaermewiderstandSchacht})
        w->Wert = 0.0;
      s.QFormS.Wert = 0;
      s.BauweiseSchacht.Wert = 0;
      s.HerstellerS = 1;
      s.BauartIndex2 = -1;
      s.Daemmdicke.Wert = 0.0;
      s.BauartIndex1 = -1;
      s.EingabeStatus = 3;
    } else if (richtung == 1 && s.GetLuftfuehrung() == 0) {
      LeereSchichten(s.Schichten);
      s.Text4 = s.Material;
      s.QFormS = s.QForm;
      s.DhS = s.Dh;
      s.SeiteAS = s.SeiteA;
      s.SeiteBS = s.SeiteB;
      s.RauhigkeitSchacht = s.Rauhigkeit;
      s.WanddickeSchacht = s.Wanddicke;
      s.BauweiseSchacht = s.Bauweise;
      s.WaermewiderstandSchacht = s.Waermewiderstand;
      s.HerstellerS = s.Hersteller;
      s.QForm.Wert = 0;
      // The pipe is emptied once the shaft holds its data, leaving room for a new inner pipe as
      // SaniereSchornstein enters it.
      for (CWDouble* w : {&s.Dh, &s.SeiteA, &s.SeiteB, &s.Rauhigkeit, &s.Wanddicke})
        w->Wert = 0.0;
      s.SeiteA.Status = 2;
      s.SeiteB.Status = 2;
      s.Bauweise.Wert = 0;
      s.Waermewiderstand.Wert = 0.0;
      s.Hersteller = 1;
      s.BauartIndex1 = -1;
      s.EingabeStatus = 3;
    }
  }
}

void CZorvaneDoc::SaniereSchornstein() {
  // Has to come first: the old flue's dimensions and wall must be in the shaft fields before the
  // liner overwrites the pipe fields.
  SchachtUmschalten(1, 0);
  // The liner size: in single occupancy the heat generator's outlet; in
  // multiple occupancy the product size of the liner's system for the sum
  // of the flue-gas mass flows (below, once the system is known).
  const int form = 0;
  // Outlet size and mass flow are collected as plain values before the lists are rebuilt, so
  // nothing below depends on heat generators the rebuild may replace.
  double dh = 0.0, a = 0.0, b = 0.0, flaeche = 0.0, umfang = 0.0;
  double summe = 0.0;
  if (!Mehrfachbelegung) {
    if (!WaermeListe.empty()) {
      const CWaerme& w = *WaermeListe.front();
      dh = w.m_Durchmesser.Wert;
      flaeche = w.m_Flaeche.Wert;
      umfang = w.m_Umfang.Wert;
      a = w.m_Seite1.Wert;
      b = w.m_Seite2.Wert;
    }
  } else {
    for (const auto& w : WaermeListe) summe += w->m_MassenstromVL.Wert;
  }
  // Sets the two bits of 0x110 and keeps all others. It must precede the rebuilding of the lists,
  // which then works with the new system kind.
  Aufbau.m_Systemart.Wert = static_cast<std::int32_t>(static_cast<std::uint32_t>(Aufbau.m_Systemart.Wert) | 0x110u);
  if (Mehrfachbelegung)
    BaueListenMF();
  else
    BaueListenEinfach();
  const std::string bauart = ProfilLeseString("SCHORN", "DefBauArt16", "");
  for (auto& p : SchornListe) {
    CSchorn& s = *p;
    s.QForm.Wert = static_cast<std::int16_t>(form);
    s.Dh.Wert = dh;
    s.Flaeche.Wert = flaeche;
    s.Umfang.Wert = umfang;
    s.SeiteA.Wert = a;
    s.SeiteB.Wert = b;
    s.SeiteA.Status = 2;
    s.SeiteB.Status = 2;
    s.Bauweise.Wert = 0;
    s.Waermewiderstand.Wert = 0.0;
    s.Wanddicke.Wert = 0.0;
    s.Material.Text = bauart;
    // The old flue keeps its own roughness as the shaft.
    double rauhigkeitSchacht = 0.0;
    s.Schichten.LadeSystemSchichtNachName(bauart, 0, s.Rauhigkeit.Wert, s.RauhigkeitAussen.Wert, rauhigkeitSchacht,
                                          0);
    // Layer 0 is the inner pipe, layers 1 and 2 together are the insulation and layer 4 is the
    // shaft wall. Layers 1 and 2 of 0.02 and 0.03 give an insulation of 0.05.
    s.WanddickeInnenrohr.Wert = s.Schichten.Schicht[0].Dicke.Wert;
    s.WanddickeSchacht.Wert = s.Schichten.Schicht[4].Dicke.Wert;
    s.Daemmdicke.Wert = s.Schichten.Schicht[1].Dicke.Wert + s.Schichten.Schicht[2].Dicke.Wert;
    s.Wandaufbau.Wert = 1;
    s.Bauweise.Wert = 6;
    if (Mehrfachbelegung) {
      // Possible only now that the layers of the system are loaded. It replaces the zero sizes
      // entered above, since no single outlet was taken in multiple occupancy.
      s.QuerschnittNachSystem(form, summe, &s.Dh.Wert, &s.SeiteA.Wert, &s.SeiteB.Wert, &s.Flaeche.Wert,
                              &s.Umfang.Wert);
    }
    s.BerechneGeometrie();
    s.BerechneSchachtGeometrie();
    // A liner that does not fit into the old flue steps down through the
    // sizes of its system until a gap is left or no smaller size exists.
    while (s.BerechneRingspalt() <= 0.0) {
      double d1 = s.Dh.Wert, a1 = s.SeiteA.Wert, b1 = s.SeiteB.Wert;
      s.SucheQuerschnitt(1, s.QForm.Wert, &d1, &b1, &a1, false);
      // An unchanged size means the system has nothing smaller. Without this exit the loop would
      // never end for a flue that is too narrow.
      if (d1 == s.Dh.Wert && a1 == s.SeiteA.Wert && b1 == s.SeiteB.Wert) break;
      s.Dh.Wert = d1;
      s.SeiteA.Wert = a1;
      s.SeiteB.Wert = b1;
    }
    // Repeated because the loop may have changed the size since the first calculation.
    s.BerechneGeometrie();
    s.PruefeMindestRingspalt();
    std::string meldungen;
    if (s.PruefeAlleGrenzen(meldungen, nullptr) == 0) s.EingabeStatus = 1;
  }
}

unsigned KWXDlgCloseMessage() {
  // The first number of the range the message service hands out for named
  // messages: the name is registered once per process.
  static const unsigned nummer = 0xC000;
  return nummer;
}

// Only the close message is handled, with both parameters narrowed to int; every other message is
// answered with 0.
std::intptr_t DokumentDialoge::SendeAnAnsicht(unsigned nachricht, std::intptr_t wParam, std::intptr_t lParam) {
  if (nachricht == KWXDlgCloseMessage()) return SchliesseEingabe(static_cast<int>(wParam), static_cast<int>(lParam));
  return 0;
}

void CZorvaneDoc::PosteAnAnsicht(unsigned nachricht, std::intptr_t wParam, std::intptr_t lParam) {
  Dialoge().PosteAnAnsicht(nachricht, wParam, lParam);
}

std::intptr_t CZorvaneDoc::SendeAnAnsicht(unsigned nachricht, std::intptr_t wParam, std::intptr_t lParam) {
  return Dialoge().SendeAnAnsicht(nachricht, wParam, lParam);
}

// The result says whether the command is known, not whether it changed anything: a cancelled
// dialog still gives true.
bool CZorvaneDoc::OnBefehl(int befehl) {
  switch (befehl) {
    case 40018: OnRueckgaengig(); return true;
    case 40019: OnWiederherstellen(); return true;
    case 41027: OnLageHosenstueck(); return true;
    case 41043: OnDruckverhaeltnisse(); return true;
    default: return false;
  }
}

// Three-valued: 1 and 0 for available or not, -1 for a command the document does not judge.
int CZorvaneDoc::Befehlszustand(int befehl) const {
  switch (befehl) {
    case 32780: return KannVerbindungsstueck();
    case 40018: return KannRueckgaengig();
    case 40019: return KannWiederherstellen();
    case 41027: return KannHosenstueckLage();
    case 41033: return KannSauger();
    case 41043: return KannDruckverhaeltnisse();
    case 57612: return KannEmail();
    default: return -1;
  }
}

// False only when a fan value is set while the feature is switched off or no valid result exists.
// With m_Wert1 = 0 the answer is true regardless of the profile.
bool CZorvaneDoc::KannSauger() const {
  const bool aktiv = ProfilLeseInt("Sauger", "Aktiv", 0) != 0 && ErgebnisGueltig != 0;
  return !(Sauger.m_Wert1 != 0 && !aktiv);
}

// Confirming the dialog is not enough: the document is marked as changed and the follow-up command
// posted only if something was installed.
bool CZorvaneDoc::OnDruckverhaeltnisse() {
  bool eingebaut = false;
  if (!Dialoge().ZeigeDruckverhaeltnisse(*this, eingebaut) || !eingebaut) return false;
  SetModifiedFlag(1);
  Dialoge().PosteBefehl(40005);
  return true;
}

bool CZorvaneDoc::OnLageHosenstueck() {
  // TeileRohr reports success only through this entry, so a value left from an earlier split would
  // look like a new one.
  Teilungen[0] = 0;
  // Hosenstueck() = 1 splits the connecting pieces, any other value the chimney. Passing false for
  // nurNeu allows a second piece that is already entered to be divided anew.
  TeileRohr(1, Aufbau.Hosenstueck() != 1, false);
  if (Teilungen[0] == 0) return false;
  SetModifiedFlag(1);
  Dialoge().PosteBefehl(40005);
  return true;
}

void CZorvaneDoc::SetzeBemerkung(const std::string& text) {
  // Compared before the text is replaced; an identical remark leaves the document unmarked.
  if (text != Bemerkung.Text) SetzeGeaendertOhneRechnung();
  Bemerkung.Text = text;
}

bool CZorvaneDoc::KannHosenstueckLage() const {
  const int p = Aufbau.Hosenstueck();
  if (p == 2 && Aufbau.ErsterNachHosenstueck() != 0) return false;
  return p != 0;
}

void CZorvaneDoc::PruefeDruckVerh() {
  if (!Mehrfachbelegung || !ErgebnisGueltig || WaermeListe.empty()) return;
  // Only heat generators that push their flue gas in all their loads
  // (query 72) can drive flue gas back into a room whose appliance stands
  // still: with them a failed pressure condition shows where positive
  // pressure reigns and offers the shut-off devices. Appliances that need
  // draught are judged by the pressure condition alone.
  if (Abfrage(72, 0, 0) == 0) return;
  // Posts the command that OnBefehl turns into OnDruckverhaeltnisse. Without a result for multiple
  // occupancy nothing is posted.
  if (SKopf.ErgebnisMF && !SKopf.ErgebnisMF->PruefeGesamt(8)) Dialoge().PosteBefehl(41043);
}

// Works on a copy of LuftVerbund and returns it; the document's own one stays unchanged.
CLuftVerbund CZorvaneDoc::BereiteRaumVerbundVor() const {
  CLuftVerbund v = LuftVerbund;
  if (Mehrfachbelegung) {
    // This plant's tables may be larger than the maxima of the file loaded last.
    const int bis = std::max(g_MaxBelegungen, Aufbau.Belegungsgrenze());
    for (int o = Aufbau.m_AnzBelegungen.Wert + 1; o <= bis; ++o) v.EntferneRaum(static_cast<std::uint32_t>(o));
    // All entries are cleared first, so an appliance that has since been removed does not linger
    // in the copy.
    for (auto& f : v.Feuerstaetten) f.Gesetzt = 0;
    int letzte = -1;
    for (std::size_t i = WaermeListe.size(); i-- > 0;) {
      const CWaerme& w = *WaermeListe[i];
      // The occupancy is set up once per run of equal numbers. This relies on WaermeListe being
      // grouped by occupancy; a number that reappeared later would be set up again.
      if (w.Belegung != letzte) v.LegeBelegungAn(static_cast<std::uint32_t>(w.Belegung));
      letzte = w.Belegung;
      const double druck = i < RaumListeMF.size() ? RaumListeMF[i]->Foerderdruck.Wert : 0.0;
      // Belegung counts from 1, the index passed here from 0. A heat generator without a room at
      // its index is entered with a pressure of 0.
      v.SetzeFeuerstaette(w.Belegung - 1, static_cast<std::uint32_t>(w.Brennstoffsatz().BRSTNR), false, druck,
                          w.m_QnVL.Wert, w.m_OeffnungFlaeche.Wert, w.m_Typ.Text, static_cast<std::uint32_t>(w.Nummer),
                          nullptr);
    }
  } else if (!WaermeListe.empty()) {
    const CWaerme& w = *WaermeListe[0];
    for (auto& f : v.Feuerstaetten) f.Gesetzt = 0;
    v.SetzeFeuerstaette(0, static_cast<std::uint32_t>(w.Brennstoffsatz().BRSTNR), Aufbau.FeuerstaettenArt() != 0,
                        AufRaum.Foerderdruck.Wert, w.m_QnVL.Wert, w.m_OeffnungFlaeche.Wert, w.m_Typ.Text,
                        0xFFFFFFFFu, &AufRaum.Leitung);
  }
  return v;
}

// The number alone decides how the untyped pointer is read, so it must match the type of the copy.
// True means that data was taken over and the document marked as changed.
bool CZorvaneDoc::UebernimmDialog(int dialogId, const void* kopie) {
  if (!kopie) return false;
  switch (dialogId) {
    case 101: {
      const auto& s = *static_cast<const CSauger*>(kopie);
      if (s == Sauger) return false;
      Sauger = s;
      break;
    }
    case 392:
      // Taken over without a comparison, so unlike the other two this dialog marks the document as
      // changed even if nothing differs.
      LuftVerbund = *static_cast<const CLuftVerbund*>(kopie);
      break;
    case 453: {
      const auto& o = *static_cast<const COberflTemp*>(kopie);
      if (o == OberflTemp) return false;
      OberflTemp = o;
      break;
    }
    default:
      return false;
  }
  SetModifiedFlag(1);
  return true;
}

std::string CZorvaneDoc::LiesInfoText(int nummer) {
  CDatenbank* db = zv::plant::Datenbank();
  if (!db || !db->m_pInfoDB) return {};
  std::string memo = db->m_pInfoDB->LiesInfo(nummer);
  if (memo.empty()) return {};
  std::string text = memo + "\r\n" + std::string(50, '=') + "\r\n";
  // Without a %s the text is returned as it stands, and a %% in it then remains doubled.
  if (text.find("%s") == std::string::npos) return text;
  std::string name = zv::text::loadString(128);
  if (name.empty()) name = "Tarvelin 13384";
  std::string aus;
  // Replaces %s by the name and %% by a single percent sign: "5 %% %s" becomes "5 % " and the
  // name. Any other character after a percent sign is copied unchanged.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == '%')) {
      aus += text[i + 1] == 's' ? name : "%";
      ++i;
    } else {
      aus += text[i];
    }
  }
  return aus;
}

// ---- Resistance moves of the head step ----

double CZorvaneDoc::VerschiebeZusatzWiderstand(int fall) {
  if (SchornListe.empty() || VerbListe.empty())
    throw std::invalid_argument("Abzweige/ImVerb: kein Schornsteinabschnitt oder Verbindungsstück");
  // The tee where the flue gas enters the chimney is counted in the last
  // connecting piece instead of the first chimney section. Both sections
  // must hold the case before anything moves.
  CRohr& nach = *VerbListe.back();
  (void)nach.Fall(false, fall);
  double x = 0.0;
  SchornListe.front()->AbzugZusatzWiderstand(fall, x);
  nach.AddiereDruck(fall, x);
  return x;
}

// A negative switch moves nothing, 0 moves from the first chimney section to the first connecting
// piece, a positive one from the second connecting piece to the first. In each case it moves only
// if the receiving piece has the smaller area.
double CZorvaneDoc::UebertrageWiderstand(int schalter, int fall, double& wert) {
  wert = 0.0;
  if (schalter < 0) return 0.0;
  if (schalter == 0) {
    if (SchornListe.empty() || VerbListe.empty())
      throw std::invalid_argument("Widerstandsübertragung: kein Schornsteinabschnitt oder Verbindungsstück");
    CRohr& von = *SchornListe.front();
    CRohr& nach = *VerbListe.front();
    if (nach.GetFlaeche() >= von.GetFlaeche()) return 0.0;
    double anteil = 0.0, faktor = 0.0;
    von.NimmWiderstand(fall, anteil, faktor, wert);
    nach.AddiereWiderstand(fall, anteil);
    return anteil * faktor;
  }
  if (VerbListe.size() < 2) throw std::invalid_argument("Widerstandsübertragung: weniger als zwei Verbindungsstücke");
  CRohr& von = *VerbListe[1];
  CRohr& nach = *VerbListe[0];
  const CRechnen& b = von.Fall(false, fall);
  // Set even when the areas allow no move. The difference NimmWiderstand reports below is dropped,
  // and this branch returns 0 in either case.
  wert = b.DruckSumme.Wert - b.DruckRuhe.Wert;
  if (nach.GetFlaeche() < von.GetFlaeche()) {
    double anteil = 0.0, faktor = 0.0, differenz = 0.0;
    von.NimmWiderstand(fall, anteil, faktor, differenz);
    nach.AddiereWiderstand(fall, anteil);
  }
  return 0.0;
}
