// The structure take-over: the component lists and the component tree are
// rebuilt from the plant structure, never patched; a changed structure is
// applied so that entered components survive where they still fit.
#include <algorithm>
#include <utility>

#include "calc/document/zorvanedoc.h"
#include "calc/plant/supply/aufraum.h"
#include "kwxlib/core/globals.h"

namespace {

// Air-routing mode of a chimney section by kind code (-1: unchanged).
int ModusNachArt(std::uint32_t art, int index, int belegung, bool mehrfach) {
  // Codes are compared whole, so a code that differs in a single digit ends in the default. With
  // 0x10000220 a multiple occupancy goes by the section's number (0 for number 1, else 2) and a
  // single one by its place in the list (0 at index 0, else 2); 0x20001220 goes by the place in
  // both.
  switch (art) {
    case 0x10000000u: case 0x20001000u: case 0x20001230u: case 0x20003000u:
    case 0x20010000u: case 0x20010230u: case 0x20012000u:
      return 0;
    case 0x10000110u: case 0x20001110u: case 0x20003110u: case 0x20012110u:
      return 1;
    case 0x10000120u: case 0x20001120u: case 0x20003120u: case 0x20012120u:
      return 2;
    case 0x10000210u:
      if (mehrfach) return belegung != 1 ? 2 : 0;
      return index == 0 ? 0 : 1;
    case 0x20001210u:
      return index == 0 ? 0 : 1;
    case 0x10000220u:
      if (mehrfach) return belegung != 1 ? 2 : 0;
      return index == 0 ? 0 : 2;
    case 0x20001220u:
      return index == 0 ? 0 : 2;
    case 0x20001130u: case 0x20010130u:
      return 3;
    default:
      return -1;
  }
}

}  // namespace

// Layers and calculation list are emptied together, so that no list is left over from layers that
// are gone.
void LeereSchichten(CWdw& wdw) {
  for (auto& s : wdw.Schicht) s = SCHICHT{};
  wdw.Rechenliste.clear();
}

// The links are plain pointers into lists and members that own the modules. They must be cut
// before a component is erased or the lists are rebuilt, or a neighbour would still point at a
// destroyed one. The junctions in AbzweigListe are not touched here; the list builders clear them.
void CZorvaneDoc::LoeseBaum() {
  SKopf.LoeseVerkettung();
  for (auto& s : SchornListe) s->Zulauf = s->Zweig = nullptr;
  for (auto& v : VerbListe) v->Zulauf = v->Zweig = nullptr;
  for (auto& w : WaermeListe) w->Zulauf = w->Zweig = nullptr;
  NebenLuft.Zulauf = NebenLuft.Zweig = nullptr;
  AbgasAbluft.Zulauf = AbgasAbluft.Zweig = nullptr;
  WTauscher.Zulauf = WTauscher.Zweig = nullptr;
  HosenSt.Zulauf = HosenSt.Zweig = nullptr;
  Wurzel = nullptr;
}

// Call it for the sections from index 0 upwards with the same `offen`. Where the kind fits 0x30 as
// well as 0x200, the first section handled gets mode 3 and closes `offen`, and the later ones take
// their mode from the code table. Without 0x200 it stays open and every section handled gets mode
// 3.
void CZorvaneDoc::SetzeLuftfuehrung(bool& offen, int i) {
  CSchorn& s = *SchornListe[static_cast<std::size_t>(i)];
  const int anzahl = static_cast<int>(SchornListe.size());
  // Sections are numbered from 1 at the bottom, so the one whose number equals the list size is
  // the topmost: with an Aufsatz it keeps the mode it has.
  if (Aufbau.Aufsatz() != 0 && s.Belegung == anzahl) return;
  const int alt = s.Luftfuehrung;
  if (Aufbau.PasstSystemArt(0x30) && offen) {
    s.Luftfuehrung = 3;
    s.ErzeugeVerbLuft(&Aufbau);
    if (Aufbau.PasstSystemArt(0x200)) offen = false;
  } else {
    if (Aufbau.PasstSystemArt(0x2000) || Aufbau.PasstSystemArt(0x3000) ||
        (!Mehrfachbelegung && Aufbau.AbsVerb() == -1 && Aufbau.PasstSystemArt(0x1000)))
      s.ErzeugeVerbLuft(&Aufbau);
    const int modus = ModusNachArt(static_cast<std::uint32_t>(Aufbau.m_Systemart.Wert), i, s.Belegung,
                                   Mehrfachbelegung != 0);
    if (modus >= 0) s.Luftfuehrung = modus;
  }
  // Only a section that already has an input status is marked 3 by a changed mode; one at 0 stays
  // at 0.
  if (s.Luftfuehrung != alt && s.EingabeStatus != 0) s.EingabeStatus = 3;
}

// Hangs NebenLuft in next to piece `index` if the structure's place code belongs there: codes 0, 3
// and 4 go with index 0, 1 and 5 with index 1, 2 and 6 with index 2. The caller tells the two
// lists apart, asking for chimney sections with codes above 2 and for connecting pieces with 0 to
// 2. Returns false and inserts nothing when the code does not fit.
bool CZorvaneDoc::PlatziereNebenluft(int index, CModul::Einfueger& einfuegen, CModul* ort) {
  static constexpr int kOrte[3][2] = {{0, 4}, {1, 5}, {2, 6}};
  const int code = Aufbau.NebenluftOrt();
  bool passt = index == 0 && code == 3;
  if (index >= 0 && index < 3) passt = passt || code == kOrte[index][0] || code == kOrte[index][1];
  if (!passt) return false;
  (void)ort;
  // The junction goes in before NebenLuft, which hangs on it. AbzweigListe owns it through a
  // pointer, so its address stays valid while the list grows.
  AbzweigListe.push_back(std::make_unique<CAbzweige>());
  einfuegen(AbzweigListe.back().get());
  einfuegen(&NebenLuft);
  return true;
}

// Needs the finished tree, since the list is collected from the root; without a root it stays
// empty.
void CZorvaneDoc::SammleNavigation() {
  NavListe.clear();
  if (Wurzel) Wurzel->SammleModule(NavListe);
}

// Takes the last list entry as the top section, so the list must already run from the bottom up.
// The mark is cleared on every section first, because a section that was once on top may now be
// further down.
void CZorvaneDoc::SetzeAufsatzVorgaben() {
  if (SchornListe.empty()) return;
  for (auto& s : SchornListe) s->Aufsatz = 0;
  if (Aufbau.Aufsatz() == 0) return;
  CSchorn& oben = *SchornListe.back();
  oben.Aufsatz = 1;
  for (CWerte* w : std::initializer_list<CWerte*>{&oben.QForm, &oben.Dh, &oben.SeiteA, &oben.SeiteB,
                                                   &oben.Material, &oben.Waermewiderstand})
    w->Status = 2;
  for (CWDouble* w : {&oben.Laenge, &oben.WirksameHoehe, &oben.Gesamthoehe, &oben.Laenge1, &oben.LUES})
    w->Wert = 0.0;
  oben.Prozent1.Wert = 100.0;
  oben.Hersteller = ProfilLeseInt("Global", "HerstellerSysA", 0);
}

// Builds the plant of a single occupancy from Aufbau: first the counts are corrected, then the
// lists are brought to size and numbered, then the modules are hung into the tree, and last come
// the values that depend on the finished tree. The reader calls it before it reads the component
// records, the structure take-over after it has removed what no longer fits.
void CZorvaneDoc::BaueListenEinfach() {
  RaumListeMF.clear();
  LoeseBaum();
  NavListe.clear();
  AbzweigListe.clear();

  // The parts that split a pipe need two pieces to sit between.
  const int hosen = Aufbau.Hosenstueck();
  // A place of -1 matches none of the comparisons below, so an absent NebenLuft neither raises a
  // count nor is inserted.
  const int nlOrt = Aufbau.m_Nebenluft.Wert != 0 ? Aufbau.NebenluftOrt() : -1;
  const int wtOrt = Aufbau.WaermetauscherOrt();
  // Both fields count one less than the pieces they stand for: a value of 0 is one piece, and
  // raising it to 1 gives the two pieces needed. The raised count is written back into the
  // structure itself.
  if ((hosen == 2 && Aufbau.ErsterNachHosenstueck() == 0) || nlOrt == 5 || wtOrt == 2)
    Aufbau.m_AbsSchorn.Wert = std::max<std::int16_t>(Aufbau.m_AbsSchorn.Wert, 1);
  if (hosen == 1 || nlOrt == 1 || wtOrt == 1)
    Aufbau.m_AbsVerb.Wert = std::max<std::int16_t>(Aufbau.m_AbsVerb.Wert, 1);

  const int anzWrz = std::max(0, static_cast<int>(Aufbau.m_AnzWrz.Wert));
  SetzeAnzahl(WaermeListe, anzWrz + 1, false, -1);
  for (std::size_t i = 0; i < WaermeListe.size(); ++i) {
    CWaerme& w = *WaermeListe[i];
    w.SetzeAufbau(&Aufbau);
    w.Belegung = 1;
    w.Position = static_cast<std::int32_t>(i) + 1;
    if (Aufbau.Strukturcode(1) != 0) w.m_PwuStattPw = 1;
  }

  const int absVerb = Aufbau.AbsVerb();
  // With absVerb 0 and two heat generators (anzWrz 1) this gives 0 + 2 + 1 = 3: one trunk piece
  // and one piece for each generator. With absVerb -1 and a single generator it gives none.
  SetzeAnzahl(VerbListe, absVerb + 2 * anzWrz + 1, false, -1);
  for (std::size_t i = 0; i < VerbListe.size(); ++i) {
    CVerb& v = *VerbListe[i];
    v.Aufbau = &Aufbau;
    v.Belegung = 1;
    v.Position = static_cast<std::int32_t>(i) + 1;
    if (Aufbau.PasstSystemArt(0x10000)) {
      v.Luftfuehrung = 3;
      v.ErzeugeVerbLuft(&Aufbau);
    } else {
      // Mode 3 belongs to kinds that fit 0x10000. A piece that still has it from an earlier
      // structure goes back to 0, and if it was entered it is marked 3.
      if (v.Luftfuehrung == 3) {
        v.Luftfuehrung = 0;
        if (v.EingabeStatus != 0) v.EingabeStatus = 3;
      }
      if (Aufbau.PasstSystemArt(0x1000) || Aufbau.PasstSystemArt(0x3000)) v.ErzeugeVerbLuft(&Aufbau);
    }
  }

  // The Aufsatz and the additional section of a 0x200 kind are not contained in m_AbsSchorn. A
  // value of 1 with an Aufsatz gives 1 + 1 + 1 = 3 sections.
  int nSchorn = std::max(0, static_cast<int>(Aufbau.m_AbsSchorn.Wert));
  if (Aufbau.Aufsatz() != 0) ++nSchorn;
  if (Aufbau.PasstSystemArt(0x200)) ++nSchorn;
  ++nSchorn;
  SetzeAnzahl(SchornListe, nSchorn, false, -1);
  bool offen = true;
  for (std::size_t i = 0; i < SchornListe.size(); ++i) {
    CSchorn& s = *SchornListe[i];
    s.Aufbau = &Aufbau;
    s.Belegung = static_cast<std::int32_t>(i) + 1;
    s.Position = 1;
    SetzeLuftfuehrung(offen, static_cast<int>(i));
  }

  // The tree, from the chimney head against the flow.
  CModul* wurzel = &SKopf;
  Wurzel = wurzel;
  CModul::Einfueger einfuegen(wurzel);
  // Insertion starts at the top section. A part inserted at i == 1 comes after section 1 and
  // before section 0, and so sits between the two; this is why the counts were raised to two
  // pieces above.
  for (int i = static_cast<int>(SchornListe.size()) - 1; i >= 0; --i) {
    einfuegen(SchornListe[static_cast<std::size_t>(i)].get());
    if (nlOrt > 2) PlatziereNebenluft(i, einfuegen, SchornListe[static_cast<std::size_t>(i)].get());
    if (i == 1 && wtOrt == 2) einfuegen(&WTauscher);
    if (i == 1 && hosen == 2 && Aufbau.ErsterNachHosenstueck() == 0) einfuegen(&HosenSt);
    if (i == 0 && Aufbau.AbgasAbluftAnlage() != 0) {
      AbzweigListe.push_back(std::make_unique<CAbzweige>());
      einfuegen(AbzweigListe.back().get());
      einfuegen(&AbgasAbluft);
    }
  }
  // Pieces 0 to absVerb are the trunk shared by the heat generators; the pieces behind them in the
  // list lead to single generators. With absVerb -1 there is no trunk and the loop does not run.
  const int trunk = std::min(absVerb, static_cast<int>(VerbListe.size()) - 1);
  for (int i = trunk; i >= 0; --i) {
    einfuegen(VerbListe[static_cast<std::size_t>(i)].get());
    if (nlOrt >= 0 && nlOrt <= 2) PlatziereNebenluft(i, einfuegen, VerbListe[static_cast<std::size_t>(i)].get());
    if (i == 1 && wtOrt == 1) einfuegen(&WTauscher);
    if (i == 1 && hosen == 1) einfuegen(&HosenSt);
  }
  if (!VerbListe.empty()) VerbListe[0]->AbzweigMerkmal = WaermeListe.size() > 1 ? 1 : 0;
  if (WaermeListe.size() == 1) {
    einfuegen(WaermeListe[0].get());
  } else {
    for (std::size_t i = 0; i < WaermeListe.size(); ++i) {
      AbzweigListe.push_back(std::make_unique<CAbzweige>());
      einfuegen(AbzweigListe.back().get());
      // The generators' own pieces follow the trunk in the list: with trunk 1, generator 0 takes
      // piece 2 and generator 1 takes piece 3. A generator without such a piece is hung directly
      // on its junction.
      const std::size_t v = static_cast<std::size_t>(trunk + 1) + i;
      if (v < VerbListe.size()) einfuegen(VerbListe[v].get());
      einfuegen(WaermeListe[i].get());
    }
  }

  SammleNavigation();
  Aufbau.m_Grunddaten.SetzeVorgabenSatz(SchornListe.empty() ? 0 : SchornListe[0]->Luftfuehrung);
  SetzeAufsatzVorgaben();
  VerbindeKomponenten();
  // Not while a file or an undo step is being read: Serialisiert is set then, and the pieces get
  // their values from their records after this build, so there is nothing to divide yet.
  if (!Serialisiert) {
    if (hosen == 1) TeileRohr(1, false, true);
    if (hosen == 2 && Aufbau.ErsterNachHosenstueck() == 0) TeileRohr(1, true, true);
  }
}

// ---- Take-over of old components into rebuilt lists ----

void CZorvaneDoc::UebernimmWaerme(std::size_t index, const std::vector<std::unique_ptr<CWaerme>>& alte) {
  // An old heat generator is recognised by occupancy and position, and the first match is copied
  // whole. That also copies its links and its group, so the caller must set these again
  // afterwards. Without a match the new one keeps its defaults.
  CWaerme& w = *WaermeListe.at(index);
  for (const auto& a : alte)
    if (a && a->Belegung == w.Belegung && a->Position == w.Position) {
      w = *a;
      return;
    }
}

void CZorvaneDoc::UebernimmVerb(std::size_t index, const std::vector<std::unique_ptr<CVerb>>& alte) {
  CVerb& v = *VerbListe.at(index);
  for (const auto& a : alte)
    if (a && a->Belegung == v.Belegung && a->Position == v.Position) {
      const auto abzweig = v.AbzweigMerkmal;
      const auto gruppe = v.Gruppe;
      v = *a;
      // What the structure gave this place stays: the junction mark and
      // the group of the occupancy's table.
      v.AbzweigMerkmal = abzweig;
      v.Gruppe = gruppe;
      // The copy has just brought back the old piece's selection, so it must be cleared again on a
      // piece that carries the junction mark.
      if (abzweig) v.Formstuecke.KlappeAuswahl.Wert = 0;
      break;
    }
  // The copied links point into the old tree, whose modules are about to go; the new tree sets its
  // own.
  v.Zulauf = v.Zweig = nullptr;
}

void CZorvaneDoc::UebernimmSchorn(std::size_t index, const std::vector<std::unique_ptr<CSchorn>>& alte) {
  // The number alone identifies a section, since every section has position 1. The old list is
  // only read, so its entries stay intact for later lookups.
  CSchorn& s = *SchornListe.at(index);
  for (const auto& a : alte)
    if (a && a->Belegung == s.Belegung) {
      s = *a;
      break;
    }
  s.Zulauf = s.Zweig = nullptr;
}

void CZorvaneDoc::UebernimmRaum(std::size_t index, const CAufRaumListe& alte) {
  // Only these three values are taken over; occupancy, position and room number stay those of the
  // new record. Two appliances with the same room number therefore end up with equal values, even
  // if their old records differed.
  CAufRaum_MF& r = *RaumListeMF.at(index);
  // The room's values belong to the room, not to the place of the
  // appliance: the first old record of the same room gives them.
  for (const auto& a : alte)
    if (a && a->RaumNummer == r.RaumNummer) {
      r.Art = a->Art;
      r.Exponent = a->Exponent;
      r.Foerderdruck = a->Foerderdruck;
      return;
    }
}

void CZorvaneDoc::SetzeSchornZustand(std::size_t index) {
  // Runs after the old section was copied in, which may have brought an Aufsatz mark with it.
  // SetzeAufsatzVorgaben later marks the top section anew.
  CSchorn& s = *SchornListe.at(index);
  s.Aufbau = &Aufbau;
  s.Aufsatz = 0;
}

void CZorvaneDoc::SetzeVerbLuftZustand(std::size_t index, bool ringspalt) {
  // Runs after UebernimmVerb, because it judges the Luftfuehrung that the copy brought along. A
  // piece leaving mode 3 is marked 3 only if it was entered before.
  CVerb& v = *VerbListe.at(index);
  if (ringspalt) {
    v.Luftfuehrung = 3;
    v.ErzeugeVerbLuft(&Aufbau);
  } else if (v.Luftfuehrung == 3) {
    v.Luftfuehrung = 0;
    if (v.EingabeStatus != 0) v.EingabeStatus = 3;
  } else if (Aufbau.PasstSystemArt(0x1000) || Aufbau.PasstSystemArt(0x3000)) {
    v.ErzeugeVerbLuft(&Aufbau);
  }
}

namespace {
// A group table's value, 0 (no group) outside the table.
int Tabellenwert(const CWShortTabelle& t, int zeile, int spalte) {
  if (zeile < 0 || spalte < 0 || zeile >= t.Zeilen() || spalte >= t.Spalten()) return 0;
  return t.At(zeile, spalte).Wert;
}
}  // namespace

// `belegung` counts from 0, the stored number from 1. `position` belongs to the caller and drops
// with each piece, so an occupancy with three pieces numbers them 3, 2, 1 in the order they are
// built.
void CZorvaneDoc::SetzeVerbMF(std::size_t index, bool abzweig, int belegung, int& position, int spalte) {
  if (VerbListe.size() < index + 1) SetzeAnzahl(VerbListe, static_cast<int>(index) + 1, true, -1);
  CVerb& v = *VerbListe[index];
  v.Aufbau = &Aufbau;
  v.AbzweigMerkmal = abzweig ? 1 : 0;
  v.Belegung = belegung + 1;
  v.Position = position--;
  // A column outside the table leaves the piece's group as it is.
  if (spalte >= 0 && spalte < Aufbau.m_VerbGruppe.Spalten() && belegung < Aufbau.m_VerbGruppe.Zeilen())
    v.Gruppe = Aufbau.m_VerbGruppe.At(belegung, spalte).Wert;
  if (abzweig) v.Formstuecke.KlappeAuswahl.Wert = 0;
}

void CZorvaneDoc::BaueListenMF() {
  // Unlike the single occupancy, all components are made new and the old lists are kept only as a
  // source of values. They live until the end of this method, and entered values return by
  // occupancy and position. An appliance whose numbers match nothing old starts with defaults.
  auto alteW = std::move(WaermeListe);
  auto alteV = std::move(VerbListe);
  auto alteS = std::move(SchornListe);
  auto alteR = std::move(RaumListeMF);
  WaermeListe.clear();
  VerbListe.clear();
  SchornListe.clear();
  RaumListeMF.clear();
  SKopf.LoeseVerkettung();
  Wurzel = nullptr;
  AbzweigListe.clear();
  NavListe.clear();
  // The sketch draws the head in the style the profile chooses.
  KopfZeichenstil = ProfilLeseInt("Global", "NavigateNeu", 0) != 0 ? 1 : 0;

  // The clamp keeps the index into the per-occupancy tables within their limit and turns a count
  // of 0 into one occupancy.
  const int belegungen = std::clamp<int>(Aufbau.m_AnzBelegungen.Wert, 1, Aufbau.Belegungsgrenze());
  const int oben = std::max(0, static_cast<int>(Aufbau.m_AbsSchorn.Wert));
  // With three occupancies, one further section and an Aufsatz there are 3 + 1 + 1 = 5 sections:
  // numbers 1 to 3 each serve the occupancy of that number, 4 and 5 lie above them.
  const int nSchorn = belegungen + oben + (Aufbau.Aufsatz() != 0 ? 1 : 0);

  // Chimney sections from the top; their numbers count down.
  bool offen = true;
  for (int k = nSchorn; k >= 1; --k) {
    SchornListe.push_back(std::make_unique<CSchorn>());
    SchornListe.back()->Belegung = k;
    SchornListe.back()->Position = 1;
    UebernimmSchorn(SchornListe.size() - 1, alteS);
    SetzeSchornZustand(SchornListe.size() - 1);
  }
  // The list runs from the bottom section up, as in single occupancy.
  std::reverse(SchornListe.begin(), SchornListe.end());
  // Only possible once the list is turned round: the mode depends on the index counted from the
  // bottom, and `offen` has to pass from the lowest section upwards.
  for (std::size_t i = 0; i < SchornListe.size(); ++i) SetzeLuftfuehrung(offen, static_cast<int>(i));

  const bool ringspalt = Aufbau.PasstSystemArt(0x10000);
  CModul* wurzel = &SKopf;
  Wurzel = wurzel;
  CModul::Einfueger einfuegen(wurzel);
  for (int k = nSchorn; k >= 1; --k) {
    // Section number k stands at index k - 1, which holds because the list was reversed above.
    einfuegen(SchornListe[static_cast<std::size_t>(k - 1)].get());
    if (k > belegungen) continue;
    const int o = k - 1;
    const int n = std::max(1, static_cast<int>(Aufbau.m_FstJeBelegung[static_cast<std::size_t>(o)].Wert));
    const bool extra = n > 1 && Aufbau.m_VerbJeBelegung[static_cast<std::size_t>(o)].Wert == 1;
    // One appliance needs one piece. Three need 2 * 3 - 1 = 5: one to the first tee, one between
    // the two tees and one to each appliance. `extra` puts one more in front of the first tee.
    const int nBasis = 2 * n - 1 + (extra ? 1 : 0);
    // A connecting piece divided into further sections (its entry of the
    // sections table above 1) gets one more piece per further section.
    const auto abschnitte = [&](int spalte) { return Aufbau.VerbAbschnitteAn(o, spalte); };
    const int nVerb = Aufbau.VerbindungsstueckeDerBelegung(o);
    AbzweigListe.push_back(std::make_unique<CAbzweige>());
    CAbzweige* belegungsAbzweig = AbzweigListe.back().get();
    einfuegen(belegungsAbzweig);

    // The branch of the occupancy is built on its own and then hung in.
    CModul* zweig = nullptr;
    // `zweig` starts out null and is read again below as the head of the branch, so the first
    // module inserted here must end up in it.
    CModul::Einfueger anZweig(zweig);
    int position = nVerb;
    int basis = nBasis;  // the piece's place in the occupancy's tables, counted down
    // Each call uses up one column of the occupancy's tables, from nBasis - 1 down to 0, and makes
    // as many pieces as that column has sections. With three sections only the first piece made
    // carries the junction mark. Copying comes after SetzeVerbMF, because the old piece is looked
    // up by the numbers set there.
    const auto neuerVerb = [&](bool abzweig) {
      const int spalte = --basis;
      for (int t = abschnitte(spalte); t > 0; --t) {
        const std::size_t i = VerbListe.size();
        SetzeVerbMF(i, abzweig && t == abschnitte(spalte), o, position, spalte);
        UebernimmVerb(i, alteV);
        SetzeVerbLuftZustand(i, ringspalt);
        anZweig(VerbListe[i].get());
      }
    };
    // Heat generator and room record are added in pairs, so both have the same index in their
    // lists. Each is appended before its values are taken over, as those methods address the new
    // entry by index.
    const auto neueWaerme = [&](int p) {
      auto w = std::make_unique<CWaerme>(&Aufbau);
      w->Belegung = k;
      w->Position = p;
      WaermeListe.push_back(std::move(w));
      auto r = std::make_unique<CAufRaum_MF>();
      r->Belegung = static_cast<std::uint32_t>(k);
      r->Position = static_cast<std::uint32_t>(p);
      // The appliance keeps the room it stood in.
      for (auto& a : alteR)
        if (a && a->Belegung == r->Belegung && a->Position == r->Position) {
          *r = *a;
          break;
        }
      RaumListeMF.push_back(std::move(r));
      // The record of the same place was copied first, because it brings the room number by which
      // the room's shared values are now looked up.
      UebernimmRaum(RaumListeMF.size() - 1, alteR);
      UebernimmWaerme(WaermeListe.size() - 1, alteW);
      CWaerme& neu = *WaermeListe.back();
      // The groups of the structure's tables: heat generators and their
      // rooms by occupancy and position.
      neu.Gruppe = Tabellenwert(Aufbau.m_VerbSchalter1, o, p - 1);
      RaumListeMF.back()->Gruppe = Tabellenwert(Aufbau.m_VerbSchalter2, o, p - 1);
      // Structure pointer, links and group are set after UebernimmWaerme, whose copy would
      // otherwise overwrite them with those of the old heat generator.
      neu.SetzeAufbau(&Aufbau);
      neu.Zulauf = neu.Zweig = nullptr;
      anZweig(&neu);
    };
    if (n > 1) neuerVerb(false);  // from the occupancy's junction to its first tee
    if (extra) neuerVerb(false);
    // For three appliances the order is: piece 4, tee, piece 3, appliance 1, piece 2, tee, piece
    // 1, appliance 2, piece 0, appliance 3, with the pieces named by table column. The last
    // appliance has no tee of its own, and the piece leading to the last tee is made at the end of
    // the round before.
    for (int p = 1; p <= n; ++p) {
      if (p < n) {
        AbzweigListe.push_back(std::make_unique<CAbzweige>());
        anZweig(AbzweigListe.back().get());
      }
      neuerVerb(p < n);
      neueWaerme(p);
      if (p < n - 1) neuerVerb(true);
    }
    // The branch can be hung in only now that its first module is known.
    belegungsAbzweig->Zulauf = zweig;
    belegungsAbzweig->Bedient = 1;
  }
  // A chimney section of an occupancy takes that occupancy's group; the
  // sections above the occupancies are in none.
  for (auto& sch : SchornListe)
    sch->Gruppe = sch->Belegung <= belegungen ? Tabellenwert(Aufbau.m_VerbSchalter3, sch->Belegung - 1, 0) : 0;
  SammleNavigation();
  Aufbau.m_Grunddaten.SetzeVorgabenSatz(SchornListe.empty() ? 0 : SchornListe[0]->Luftfuehrung);
  SetzeAufsatzVorgaben();
  // One room for all, or a room per appliance: the installation room and
  // the records are kept in step when that changes.
  GleicheAufRaeumeAb(AufRaum, RaumListeMF);
  // Read after the rooms were brought into step, since that may change the records; the first
  // record speaks for the whole plant.
  if (!RaumListeMF.empty()) GemeinsamerRaum = RaumListeMF.front()->GemeinsamerRaum != 0 ? 1 : 0;
  VerknuepfeRaeume();
  VerbindeKomponenten();
}

void CZorvaneDoc::UebernimmAufbau(const CAufBauE& vorgabe, int modus, bool still) {
  // The joins below lower the section counts of the structure being applied.
  CAufBauE neu = vorgabe;
  UebernimmAufbau(std::move(neu), modus, still);
}

// Only mode 1 applies the structure; -1 and 3 report an error and other modes do nothing. Each
// step up to the assignment compares `neu` with the old Aufbau to find what changed, so Aufbau
// must not be replaced earlier. `still` suppresses the message to the view and the follow-up
// command.
void CZorvaneDoc::UebernimmAufbau(CAufBauE&& neu, int modus, bool still) {
  if (modus == -1 || modus == 3) {
    Dialoge().Meldung("Fehler beim Öffnen des Eingabedialoges");
    return;
  }
  if (modus != 1) return;
  // Teilungen[1] may hold a command waiting to be posted; 40001 is posted if it is 0. It is
  // cleared so that it runs once. A silent take-over leaves it waiting.
  const auto folgebefehl = [&] {
    if (still) return;
    Dialoge().PosteBefehl(Teilungen[1] == 0 ? 40001 : Teilungen[1]);
    Teilungen[1] = 0;
  };
  // An equal structure leaves the plant as it stands, unless its lists
  // were never built (a document that an import fills from scratch): the
  // take-over always ends in the plant of its structure.
  const bool gebaut = !WaermeListe.empty() && !SchornListe.empty();
  if (neu == Aufbau && gebaut) {
    Aufbau.SetzeVorgaben();
    folgebefehl();
    return;
  }
  if (!still) SendeAnAnsicht(KWXDlgCloseMessage(), 1, -1);
  if (neu.Strukturcode(1) != Aufbau.Strukturcode(1)) {
    SetzePwuAlle(neu.Strukturcode(1) != 0);
    for (auto& s : SchornListe)
      if (s->EingabeStatus != 0) s->EingabeStatus = 2;
    for (auto& v : VerbListe)
      if (v->EingabeStatus != 0) v->EingabeStatus = 2;
  }
  if (neu.GetSystemStufe() == 0 && Aufbau.GetSystemStufe() != 0) SchachtUmschalten(0, 0);
  if (neu.GetSystemStufe() != 0 && Aufbau.GetSystemStufe() == 0) SchachtUmschalten(1, neu.PasstSystemArt(0x200) ? 1 : 0);
  // Leaving an 0x10000 kind resets mode 3 and empties the layers here. For the opposite change it
  // is enough to mark the entered pieces, because BaueListenEinfach sets mode 3 itself.
  if (Aufbau.PasstSystemArt(0x10000) && !neu.PasstSystemArt(0x10000)) {
    for (auto& v : VerbListe) {
      if (v->Luftfuehrung == 3) v->Luftfuehrung = 0;
      if (v->EingabeStatus != 0) v->EingabeStatus = 3;
      LeereSchichten(v->Schichten);
    }
  } else if (!Aufbau.PasstSystemArt(0x10000) && neu.PasstSystemArt(0x10000)) {
    for (auto& v : VerbListe)
      if (v->EingabeStatus != 0) v->EingabeStatus = 3;
  }
  // Another appliance kind has other fuel rows.
  if (neu.FeuerstaettenArt() != Aufbau.FeuerstaettenArt() && !WaermeListe.empty())
    LadeBrennstoffe(neu.FeuerstaettenArt());
  // A part that split two pieces is gone: join them again.
  const auto verlaesst = [&](int altOrt, int neuOrt, int stelle) { return altOrt == stelle && neuOrt != stelle; };
  // Places 1 and 5 are those for which BaueListenEinfach demands two pieces. Going from 5 to -1
  // (removed) or to any other place makes the two chimney sections one again.
  const int nlAlt = Aufbau.m_Nebenluft.Wert ? Aufbau.NebenluftOrt() : -1;
  const int nlNeu = neu.m_Nebenluft.Wert ? neu.NebenluftOrt() : -1;
  struct Teil {
    int art;
    bool verbind, schorn;
  };
  const Teil teile[] = {
      {0, verlaesst(nlAlt, nlNeu, 1), verlaesst(nlAlt, nlNeu, 5)},
      {1, verlaesst(Aufbau.Hosenstueck(), neu.Hosenstueck(), 1), verlaesst(Aufbau.Hosenstueck(), neu.Hosenstueck(), 2)},
      {2, verlaesst(Aufbau.WaermetauscherOrt(), neu.WaermetauscherOrt(), 1),
       verlaesst(Aufbau.WaermetauscherOrt(), neu.WaermetauscherOrt(), 2)}};
  for (const Teil& t : teile) {
    // Piece 1 is erased only if the join succeeded, and the tree is cut first because it still
    // points at that piece.
    if (t.verbind && VerbListe.size() >= 2 &&
        VereinigeRohre(t.art, 0, *VerbListe[1], *VerbListe[0], neu.m_AbsVerb, EditVerb)) {
      LoeseBaum();
      VerbListe.erase(VerbListe.begin() + 1);
    }
    if (t.schorn && SchornListe.size() >= 2 &&
        VereinigeRohre(t.art, 1, *SchornListe[1], *SchornListe[0], neu.m_AbsSchorn, EditSchorn)) {
      LoeseBaum();
      SchornListe.erase(SchornListe.begin() + 1);
    }
  }
  if (Aufbau.Aufsatz() != 0 && neu.Aufsatz() != Aufbau.Aufsatz()) {
    LoeseBaum();
    // Searched from the top end of the list, and only one section is removed; the loop must stop
    // there, as erasing invalidates the iterator. If the new structure has an Aufsatz too, the
    // rebuild creates its section again.
    for (auto it = SchornListe.end(); it != SchornListe.begin();) {
      --it;
      if ((*it)->Aufsatz) {
        SchornListe.erase(it);
        break;
      }
    }
  }
  if (neu.AbsSchorn() < Aufbau.AbsSchorn()) {
    LoeseBaum();
    // The highest numbers go first: from 3 down to 1 the sections numbered 4 and 3 are removed.
    // They are looked up by number, not by index, and a number that is not found is passed over.
    for (int k = Aufbau.AbsSchorn() + 1, n = Aufbau.AbsSchorn() - neu.AbsSchorn(); n > 0; --k, --n) {
      auto it = std::find_if(SchornListe.begin(), SchornListe.end(), [k](auto& s) { return s->Belegung == k; });
      if (it != SchornListe.end()) SchornListe.erase(it);
    }
  }
  LoeseBaum();
  // The components hold the address of Aufbau, so assigning into it changes the structure they all
  // see without setting their pointers again.
  Aufbau = neu;
  SetModifiedFlag(1);
  BaueListenEinfach();
  Aufbau.SetzeVorgaben();
  folgebefehl();
}

void CZorvaneDoc::UebernimmAufbauMF(const CAufBauE& neu, int modus) {
  if (modus != 1) return;
  // An equal structure returns early only if it already has an input status; otherwise the lists
  // are built even though nothing differs.
  if (neu == Aufbau && Aufbau.GetEingabeStatus() != 0) {
    Aufbau.SetzeVorgaben();
    return;
  }
  if (neu.Strukturcode(1) != 0 && Aufbau.Strukturcode(1) != 0) {
    SetzePwuAlle(neu.Strukturcode(1) != 0);
    for (auto& s : SchornListe)
      if (s->EingabeStatus != 0) s->EingabeStatus = 2;
    for (auto& v : VerbListe)
      if (v->EingabeStatus != 0) v->EingabeStatus = 2;
  }
  if (neu.GetSystemStufe() == 0 && Aufbau.GetSystemStufe() != 0) SchachtUmschalten(0, 0);
  if (neu.GetSystemStufe() != 0 && Aufbau.GetSystemStufe() == 0) SchachtUmschalten(1, 0);
  if (Aufbau.PasstSystemArt(0x10000) != neu.PasstSystemArt(0x10000))
    for (auto& v : VerbListe)
      if (v->EingabeStatus == 1) v->EingabeStatus = 3;
  // Both run while Aufbau still holds the old structure. They must come before the rebuild, which
  // matches old components to new places by number alone and could otherwise give a removed
  // appliance's values to another one.
  EntferneGeraete(neu);
  EntferneBelegungen(neu);
  if (Aufbau.Aufsatz() != 0 && neu.Aufsatz() != Aufbau.Aufsatz() && !SchornListe.empty()) {
    LoeseBaum();
    SchornListe.erase(SchornListe.begin());
  }
  LoeseBaum();
  Aufbau = neu;
  SetModifiedFlag(1);
  BaueListenMF();
  Aufbau.SetzeVorgaben();
}
