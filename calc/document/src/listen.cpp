// The structure take-over: the component lists and the component tree are
// rebuilt from the plant structure, never patched; a changed structure is
// applied so that entered components survive where they still fit.
#include <algorithm>

#include "calc/document/zorvanedoc.h"
#include "kwxlib/core/globals.h"

namespace {

// Air-routing mode of a chimney section by kind code (-1: unchanged).
int ModusNachArt(std::uint32_t art, int index, int belegung, bool mehrfach) {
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

void LeereSchichten(CWdw& wdw) {
  for (auto& s : wdw.Schicht) s = SCHICHT{};
  wdw.Rechenliste.clear();
}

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

void CZorvaneDoc::SetzeLuftfuehrung(bool& offen, int i) {
  CSchorn& s = *SchornListe[static_cast<std::size_t>(i)];
  const int anzahl = static_cast<int>(SchornListe.size());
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
  if (s.Luftfuehrung != alt && s.EingabeStatus != 0) s.EingabeStatus = 3;
}

bool CZorvaneDoc::PlatziereNebenluft(int index, CModul*& slot, CModul* ort) {
  static constexpr int kOrte[3][2] = {{0, 4}, {1, 5}, {2, 6}};
  const int code = Aufbau.NebenluftOrt();
  bool passt = index == 0 && code == 3;
  if (index >= 0 && index < 3) passt = passt || code == kOrte[index][0] || code == kOrte[index][1];
  if (!passt) return false;
  (void)ort;
  AbzweigListe.push_back(std::make_unique<CAbzweige>());
  CModul::FuegeEin(slot, AbzweigListe.back().get());
  CModul::FuegeEin(slot, &NebenLuft);
  return true;
}

void CZorvaneDoc::SammleNavigation() {
  NavListe.clear();
  if (Wurzel) Wurzel->SammleModule(NavListe);
}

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

void CZorvaneDoc::BaueListenEinfach() {
  RaumListeMF.clear();
  LoeseBaum();
  NavListe.clear();
  AbzweigListe.clear();

  // The parts that split a pipe need two pieces to sit between.
  const int hosen = Aufbau.Hosenstueck();
  const int nlOrt = Aufbau.m_Nebenluft.Wert != 0 ? Aufbau.NebenluftOrt() : -1;
  const int wtOrt = Aufbau.WaermetauscherOrt();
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
      if (v.Luftfuehrung == 3) {
        v.Luftfuehrung = 0;
        if (v.EingabeStatus != 0) v.EingabeStatus = 3;
      }
      if (Aufbau.PasstSystemArt(0x1000) || Aufbau.PasstSystemArt(0x3000)) v.ErzeugeVerbLuft(&Aufbau);
    }
  }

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
  for (int i = static_cast<int>(SchornListe.size()) - 1; i >= 0; --i) {
    CModul::FuegeEin(wurzel, SchornListe[static_cast<std::size_t>(i)].get());
    if (nlOrt > 2) PlatziereNebenluft(i, wurzel, SchornListe[static_cast<std::size_t>(i)].get());
    if (i == 1 && wtOrt == 2) CModul::FuegeEin(wurzel, &WTauscher);
    if (i == 1 && hosen == 2 && Aufbau.ErsterNachHosenstueck() == 0) CModul::FuegeEin(wurzel, &HosenSt);
    if (i == 0 && Aufbau.AbgasAbluftAnlage() != 0) {
      AbzweigListe.push_back(std::make_unique<CAbzweige>());
      CModul::FuegeEin(wurzel, AbzweigListe.back().get());
      CModul::FuegeEin(wurzel, &AbgasAbluft);
    }
  }
  const int trunk = std::min(absVerb, static_cast<int>(VerbListe.size()) - 1);
  for (int i = trunk; i >= 0; --i) {
    CModul::FuegeEin(wurzel, VerbListe[static_cast<std::size_t>(i)].get());
    if (nlOrt >= 0 && nlOrt <= 2) PlatziereNebenluft(i, wurzel, VerbListe[static_cast<std::size_t>(i)].get());
    if (i == 1 && wtOrt == 1) CModul::FuegeEin(wurzel, &WTauscher);
    if (i == 1 && hosen == 1) CModul::FuegeEin(wurzel, &HosenSt);
  }
  if (!VerbListe.empty()) VerbListe[0]->AbzweigMerkmal = WaermeListe.size() > 1 ? 1 : 0;
  if (WaermeListe.size() == 1) {
    CModul::FuegeEin(wurzel, WaermeListe[0].get());
  } else {
    for (std::size_t i = 0; i < WaermeListe.size(); ++i) {
      AbzweigListe.push_back(std::make_unique<CAbzweige>());
      CModul::FuegeEin(wurzel, AbzweigListe.back().get());
      const std::size_t v = static_cast<std::size_t>(trunk + 1) + i;
      if (v < VerbListe.size()) CModul::FuegeEin(wurzel, VerbListe[v].get());
      CModul::FuegeEin(wurzel, WaermeListe[i].get());
    }
  }

  SammleNavigation();
  Aufbau.m_Grunddaten.SetzeVorgabenSatz(SchornListe.empty() ? 0 : SchornListe[0]->Luftfuehrung);
  SetzeAufsatzVorgaben();
  VerbindeKomponenten();
  if (!Serialisiert) {
    if (hosen == 1) TeileRohr(1, false, true);
    if (hosen == 2 && Aufbau.ErsterNachHosenstueck() == 0) TeileRohr(1, true, true);
  }
}

void CZorvaneDoc::BaueListenMF() {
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

  const int belegungen = std::clamp<int>(Aufbau.m_AnzBelegungen.Wert, 1, Aufbau.Belegungsgrenze());
  const int oben = std::max(0, static_cast<int>(Aufbau.m_AbsSchorn.Wert));
  const int nSchorn = belegungen + oben + (Aufbau.Aufsatz() != 0 ? 1 : 0);

  // Chimney sections from the top; their numbers count down.
  bool offen = true;
  for (int k = nSchorn; k >= 1; --k) {
    auto s = std::make_unique<CSchorn>();
    s->Belegung = k;
    s->Position = 1;
    for (auto& a : alteS)
      if (a && a->Belegung == k) {
        *s = *a;
        break;
      }
    s->Aufbau = &Aufbau;
    s->Zulauf = s->Zweig = nullptr;
    SchornListe.push_back(std::move(s));
  }
  // The list runs from the bottom section up, as in single occupancy.
  std::reverse(SchornListe.begin(), SchornListe.end());
  for (std::size_t i = 0; i < SchornListe.size(); ++i) SetzeLuftfuehrung(offen, static_cast<int>(i));

  CModul* wurzel = &SKopf;
  Wurzel = wurzel;
  for (int k = nSchorn; k >= 1; --k) {
    CModul::FuegeEin(wurzel, SchornListe[static_cast<std::size_t>(k - 1)].get());
    if (k > belegungen) continue;
    const int o = k - 1;
    const int n = std::max(1, static_cast<int>(Aufbau.m_FstJeBelegung[static_cast<std::size_t>(o)].Wert));
    const bool extra = n > 1 && Aufbau.m_VerbJeBelegung[static_cast<std::size_t>(o)].Wert == 1;
    const int nVerb = 2 * n - 1 + (extra ? 1 : 0);
    AbzweigListe.push_back(std::make_unique<CAbzweige>());
    CAbzweige* belegungsAbzweig = AbzweigListe.back().get();
    CModul::FuegeEin(wurzel, belegungsAbzweig);

    // The branch of the occupancy is built on its own and then hung in.
    CModul* zweig = nullptr;
    int position = nVerb;
    const auto neuerVerb = [&](bool abzweig) {
      auto v = std::make_unique<CVerb>();
      v->Belegung = k;
      v->Position = position--;
      for (auto& a : alteV)
        if (a && a->Belegung == v->Belegung && a->Position == v->Position) {
          *v = *a;
          break;
        }
      v->Aufbau = &Aufbau;
      v->Zulauf = v->Zweig = nullptr;
      v->AbzweigMerkmal = abzweig ? 1 : 0;
      const int spalte = std::max(0, v->Position - 1);
      if (spalte < Aufbau.m_VerbGruppe.Spalten()) v->Gruppe = Aufbau.m_VerbGruppe.At(o, spalte).Wert;
      if (abzweig) v->Formstuecke.KlappeAuswahl.Wert = 0;
      CModul::FuegeEin(zweig, v.get());
      VerbListe.push_back(std::move(v));
    };
    const auto neueWaerme = [&](int p) {
      auto w = std::make_unique<CWaerme>(&Aufbau);
      w->Belegung = k;
      w->Position = p;
      for (auto& a : alteW)
        if (a && a->Belegung == k && a->Position == p) {
          *w = *a;
          break;
        }
      w->SetzeAufbau(&Aufbau);
      auto r = std::make_unique<CAufRaum_MF>();
      r->Belegung = static_cast<std::uint32_t>(k);
      r->Position = static_cast<std::uint32_t>(p);
      for (auto& a : alteR)
        if (a && a->Belegung == r->Belegung && a->Position == r->Position) {
          *r = *a;
          break;
        }
      RaumListeMF.push_back(std::move(r));
      CModul::FuegeEin(zweig, w.get());
      WaermeListe.push_back(std::move(w));
    };
    if (n > 1) neuerVerb(false);  // from the occupancy's junction to its first tee
    if (extra) neuerVerb(false);
    for (int p = 1; p <= n; ++p) {
      if (p < n) {
        AbzweigListe.push_back(std::make_unique<CAbzweige>());
        CModul::FuegeEin(zweig, AbzweigListe.back().get());
      }
      neuerVerb(p < n);
      neueWaerme(p);
      if (p < n - 1) neuerVerb(true);
    }
    belegungsAbzweig->Zulauf = zweig;
    belegungsAbzweig->Bedient = 1;
  }
  SammleNavigation();
  Aufbau.m_Grunddaten.SetzeVorgabenSatz(SchornListe.empty() ? 0 : SchornListe[0]->Luftfuehrung);
  SetzeAufsatzVorgaben();
  VerknuepfeRaeume();
  VerbindeKomponenten();
}

void CZorvaneDoc::UebernimmAufbau(const CAufBauE& vorgabe, int modus, bool still) {
  // The joins below lower the section counts of the structure being applied.
  CAufBauE neu = vorgabe;
  if (modus == -1 || modus == 3) {
    Dialoge().Meldung("Fehler beim Öffnen des Eingabedialoges");
    return;
  }
  if (modus != 1) return;
  const auto folgebefehl = [&] {
    if (still) return;
    Dialoge().PosteBefehl(Teilungen[1] == 0 ? 40001 : Teilungen[1]);
    Teilungen[1] = 0;
  };
  if (neu == Aufbau) {
    Aufbau.SetzeVorgaben();
    folgebefehl();
    return;
  }
  if (!still) Dialoge().SchliesseEingabe(1, -1);
  if (neu.Strukturcode(1) != Aufbau.Strukturcode(1)) {
    SetzePwuAlle(neu.Strukturcode(1) != 0);
    for (auto& s : SchornListe)
      if (s->EingabeStatus != 0) s->EingabeStatus = 2;
    for (auto& v : VerbListe)
      if (v->EingabeStatus != 0) v->EingabeStatus = 2;
  }
  if (neu.GetSystemStufe() == 0 && Aufbau.GetSystemStufe() != 0) SchachtUmschalten(0, 0);
  if (neu.GetSystemStufe() != 0 && Aufbau.GetSystemStufe() == 0) SchachtUmschalten(1, neu.PasstSystemArt(0x200) ? 1 : 0);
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
    for (int k = Aufbau.AbsSchorn() + 1, n = Aufbau.AbsSchorn() - neu.AbsSchorn(); n > 0; --k, --n) {
      auto it = std::find_if(SchornListe.begin(), SchornListe.end(), [k](auto& s) { return s->Belegung == k; });
      if (it != SchornListe.end()) SchornListe.erase(it);
    }
  }
  LoeseBaum();
  Aufbau = neu;
  SetModifiedFlag(1);
  BaueListenEinfach();
  Aufbau.SetzeVorgaben();
  folgebefehl();
}

void CZorvaneDoc::UebernimmAufbauMF(const CAufBauE& neu, int modus) {
  if (modus != 1) return;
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
