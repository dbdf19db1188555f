// The component base: defaults of the virtual operations, the tree and its
// walks, the value iteration, the shape geometry and the output rows.
#include "calc/physics/components/modul.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "calc/plant/abgaszustand.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/text/cformat.h"

namespace modulklasse {
const ModulKlasse CModul{"CModul", nullptr};
const ModulKlasse CAbzweige{"CAbzweige", &CModul};
const ModulKlasse CWaerme{"CWaerme", &CModul};
const ModulKlasse CNebenLuft{"CNebenLuft", &CModul};
const ModulKlasse CAbgasAbluft{"CAbgasAbluft", &CNebenLuft};
const ModulKlasse CRohr{"CRohr", &CModul};
const ModulKlasse CSchorn{"CSchorn", &CRohr};
const ModulKlasse CVerb{"CVerb", &CRohr};
const ModulKlasse CSKopf{"CSKopf", &CModul};
const ModulKlasse CWTauscher{"CWTauscher", &CModul};
const ModulKlasse CSauger{"CSauger", &CModul};
const ModulKlasse CUeberStroem{"CUeberStroem", &CModul};
const ModulKlasse CHosenSt{"CHosenSt", &CModul};
}  // namespace modulklasse

bool ModulKlasse::IstArtVon(const ModulKlasse& andere) const {
  for (const ModulKlasse* k = this; k != nullptr; k = k->Basis)
    if (k == &andere) return true;
  return false;
}

std::uint16_t g_Lastfall = 0;
std::uint16_t g_Fallindex = 0xFFFF;
int g_DateiVersion = DATEI_VERSION_AKTUELL;

namespace {
MeldungsPumpe* g_Pumpe = nullptr;
SkizzenAddItem g_AddItem = nullptr;
CAbgasZustand* g_Zustand = nullptr;  // the process-wide record of Rechenlauf
char g_QFormText[10] = "";

bool IstName(const CModul* m, const char* name) { return std::strcmp(m->KlassenName(), name) == 0; }

bool IstNebenluftName(const CModul* m) { return IstName(m, "CNebenLuft") || IstName(m, "CAbgasAbluft"); }

// The class a finder's kind code stands for; null for codes it refuses.
const ModulKlasse* FinderKlasse(int typ) {
  switch (typ) {
    case 1: return &modulklasse::CAbzweige;
    case 2: return &modulklasse::CWaerme;
    case 4: return &modulklasse::CSchorn;
    case 5: return &modulklasse::CVerb;
    default: return nullptr;
  }
}

bool Passt(const CModul* m, int typ, int belegung, int position) {
  const ModulKlasse* k = FinderKlasse(typ);
  if (m == nullptr || k == nullptr || !m->IsKindOf(*k)) return false;
  if (belegung >= 0 && m->Belegung != belegung) return false;
  if (position >= 0 && m->Position != position) return false;
  return true;
}

void Uebergeben(CModul& von, CModul& an) {
  an.SetzeFolgeFlaeche(von.GetFlaeche());
  an.SetzeLuftwert(von.GetLuftwert());
}
}  // namespace

void SetzeMeldungsPumpe(MeldungsPumpe* pumpe) { g_Pumpe = pumpe; }
MeldungsPumpe* Meldungspumpe() { return g_Pumpe; }
void PumpeMeldung() {
  if (g_Pumpe != nullptr) g_Pumpe->PumpeEineMeldung();
}
void SetzeSkizzenBibliothek(SkizzenAddItem addItem) { g_AddItem = addItem; }

// ---- Defaults of the virtual operations. ----

const ModulKlasse* CModul::GetRuntimeClass() const { return &modulklasse::CModul; }
CModul::~CModul() = default;
void CModul::Serialize(zv::archive::ArchiveWriter&) const {}
void CModul::Serialize(zv::archive::ArchiveReader&, int) {}
void CModul::GetLuftTemperaturen(int, int, double&, double&) {}
std::string CModul::GetMasseXml() { return {}; }
int CModul::GetSkizzenTyp() { return -1; }
void CModul::GetNachweisHtml(std::string&) {}
int CModul::GetLuftfuehrung() { return 0; }
bool CModul::ReserviertA(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                         std::uint32_t, std::uint32_t) {
  return false;
}
bool CModul::SetzeQuerschnitt(double, double, double, int, double, double, double, int) { return false; }
void CModul::ReserviertB(std::int32_t) {}
void CModul::UebernehmeEingabe(EingabeSeiten&, AnlagenBaum*, AnlagenBaum::Eintrag) {}
void CModul::FuelleBaumzweig(AnlagenBaum*, AnlagenBaum::Eintrag) {}
std::string CModul::GetBezeichnung() { return {}; }
double CModul::GetUmgebungsTemp(int) { return 20.0; }

void CModul::SetzeMassenstrom(int fall, double massenstrom) {
  if (Zulauf != nullptr) Zulauf->SetzeMassenstrom(fall, massenstrom);
  if (Zweig != nullptr) Zweig->SetzeMassenstrom(fall, massenstrom);
}

void CModul::SammleErzeugerWert(double& wert, int& modus, int fall) {
  if (Zulauf != nullptr) Zulauf->SammleErzeugerWert(wert, modus, fall);
  if (Zweig != nullptr) Zweig->SammleErzeugerWert(wert, modus, fall);
}

void CModul::SchreibeXml(std::string& text, int flag) {
  if (Zulauf != nullptr) Zulauf->SchreibeXml(text, flag);
  if (Zweig != nullptr) Zweig->SchreibeXml(text, flag);
}

void CModul::ReserviertC() {}

void CModul::AlleAusgabeZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen) {
  if (Zweig != nullptr) Zweig->AlleAusgabeZeilen(abschnitt, auswahl, zeilen);
  if (Zulauf != nullptr) Zulauf->AlleAusgabeZeilen(abschnitt, auswahl, zeilen);
  DatenZeilen(abschnitt, auswahl, zeilen);
}

void CModul::SchreibeWiderstandXml(std::string&) {}

void CModul::ErgebnisZeilen(int ersterFall, int endFall, int abschnitt, CAusgabeListe& zeilen) {
  if (Zweig != nullptr) Zweig->ErgebnisZeilen(ersterFall, endFall, abschnitt, zeilen);
  if (Zulauf != nullptr) Zulauf->ErgebnisZeilen(ersterFall, endFall, abschnitt, zeilen);
}

void CModul::UebergebeEintrittswinkel(double&) {}
void CModul::StoffwertZeilen(CAusgabeListe&, int&) {}
void CModul::DatenZeilen(int&, int, CAusgabeListe&) {}
void CModul::VerwerfeLetztenFall() {}
void CModul::UebernehmeAlsFall(int) {}
double CModul::GetAnschlussFlaeche() { return 0.0; }
CAbgasZustand* CModul::BerechneSchritt(CAbgasZustand*, int, int, int) { return nullptr; }
void CModul::UebergebeKettenwerte(int&, double&, double&) {}

void CModul::GetFallKennwerte(double& massenstrom, double& flaeche, double& luftwert, double& luftMassenstrom,
                              int) {
  massenstrom = flaeche = luftwert = luftMassenstrom = 0.0;
}

CAbgasZustand* CModul::Rechenlauf(CAbgasZustand* zustand, int extra) {
  PumpeMeldung();
  CAbgasZustand* t = BerechneSchritt(zustand, g_Lastfall, g_Fallindex, extra);
  if (t == nullptr) {
    if (g_Zustand == nullptr) g_Zustand = new CAbgasZustand();  // lives for the process
    if (zustand != nullptr) *g_Zustand = *zustand;
    return g_Zustand;
  }
  if (Zulauf != nullptr) {
    CAbgasZustand* u = Zulauf->Rechenlauf(t, extra);
    if (u == nullptr) u = t;
    t->Erfuellt = t->Erfuellt & u->Erfuellt;
    t->Druck.PErforderlich = u->Druck.PErforderlich;
    t->Druck.PLuft = u->Druck.PLuft;
  }
  if (Zweig != nullptr) {
    CAbgasZustand* v = Zweig->Rechenlauf(t, extra);
    if (v == nullptr) v = t;
    t->Erfuellt = t->Erfuellt & v->Erfuellt;
    t->Druck.PErforderlich = v->Druck.PErforderlich;
    t->Druck.PLuft = t->Druck.PLuft + v->Druck.PLuft;
  }
  return t;
}

// ---- Tree. ----

void CModul::FuegeEin(CModul*& slot, CModul* neu) {
  if (slot == nullptr) {
    slot = neu;
    return;
  }
  CModul* m = slot;
  for (;;) {
    if (!m->IsKindOf(modulklasse::CAbzweige)) {
      if (m->Zulauf == nullptr) {
        m->Zulauf = neu;
        return;
      }
      m = m->Zulauf;
    } else if (m->Bedient == 1) {
      if (m->Zweig == nullptr) {
        m->Zweig = neu;
        return;
      }
      m = m->Zweig;
    } else {
      FuegeEin(m->Zulauf, neu);
      if (neu->IsKindOf(modulklasse::CWaerme) || neu->IsKindOf(modulklasse::CNebenLuft))
        m->Bedient = 1;  // CAbgasAbluft is a kind of CNebenLuft
      return;
    }
  }
}

// The walk from the root to the insertion point passes nodes whose links
// the insertion never changes: a component with an upstream, a served
// junction with a branch, an unserved junction (the walk goes into its
// upstream). So the next walk takes the same way up to where this one
// ended, unless a junction on the way became served: then it leaves
// through that junction's branch.
void CModul::Einfueger::operator()(CModul* neu) {
  if (wurzel_ == nullptr) {
    wurzel_ = neu;
    ab_ = neu;
    offen_.clear();
    return;
  }
  CModul* m = ab_ != nullptr ? ab_ : wurzel_;
  if (ab_ == nullptr) offen_.clear();
  for (std::size_t i = 0; i < offen_.size(); ++i)
    if (offen_[i]->Bedient == 1) {
      m = offen_[i];
      offen_.resize(i);
      break;
    }
  for (;;) {
    if (!m->IsKindOf(modulklasse::CAbzweige)) {
      if (m->Zulauf == nullptr) {
        m->Zulauf = neu;
        break;
      }
      m = m->Zulauf;
    } else if (m->Bedient == 1) {
      if (m->Zweig == nullptr) {
        m->Zweig = neu;
        break;
      }
      m = m->Zweig;
    } else {
      offen_.push_back(m);
      if (m->Zulauf == nullptr) {
        m->Zulauf = neu;
        break;
      }
      m = m->Zulauf;
    }
  }
  ab_ = neu;
  if (!offen_.empty() && (neu->IsKindOf(modulklasse::CWaerme) || neu->IsKindOf(modulklasse::CNebenLuft))) {
    for (CModul* j : offen_) j->Bedient = 1;  // CAbgasAbluft is a kind of CNebenLuft
    ab_ = offen_.front();
    offen_.clear();
  }
}

void CModul::SetzeZulauf(CModul* zulauf) {
  Zulauf = zulauf;
  Bedient = 1;
}

void CModul::UebernehmePosition(const CModul& andere) {
  Belegung = andere.Belegung;
  Position = andere.Position;
}

void CModul::UeberbrueckeAbzweige() {
  for (CModul* m = this; m != nullptr; m = m->Zweig) {
    if (m->Zulauf != nullptr && m->Zulauf->IsKindOf(modulklasse::CAbzweige)) {
      CModul* j = m->Zulauf;
      m->Zweig = j->Zweig;
      m->Zulauf = j->Zulauf;
    }
    if (m->Zulauf != nullptr) m->Zulauf->UeberbrueckeAbzweige();
  }
}

void CModul::LoeseVerkettung() {
  if (Zulauf != nullptr) {
    Zulauf->LoeseVerkettung();
    Zulauf = nullptr;
  }
  if (Zweig != nullptr) {
    Zweig->LoeseVerkettung();
    Zweig = nullptr;
  }
}

CModul* CModul::GetZulauf(int typ, int belegung, int position) const {
  return Passt(Zulauf, typ, belegung, position) ? Zulauf : nullptr;
}

CModul* CModul::GetZweig(int typ, int belegung, int position) const {
  return Passt(Zweig, typ, belegung, position) ? Zweig : nullptr;
}

CModul* CModul::SucheModul(int typ, int belegung, int position) {
  const ModulKlasse* k = FinderKlasse(typ);
  if (k != nullptr && IsKindOf(*k) && Belegung == belegung && Position == position) return this;
  if (Zulauf != nullptr)
    if (CModul* m = Zulauf->SucheModul(typ, belegung, position)) return m;
  if (Zweig != nullptr)
    if (CModul* m = Zweig->SucheModul(typ, belegung, position)) return m;
  return nullptr;
}

int CModul::GetModulTyp() const {
  if (IsKindOf(modulklasse::CAbzweige)) return MODUL_ABZWEIGE;
  if (IsKindOf(modulklasse::CWaerme)) return MODUL_WAERME;
  if (IsKindOf(modulklasse::CNebenLuft)) return MODUL_NEBENLUFT;
  if (IsKindOf(modulklasse::CSchorn)) return MODUL_SCHORN;
  if (IsKindOf(modulklasse::CVerb)) return MODUL_VERB;
  if (IsKindOf(modulklasse::CSKopf)) return MODUL_SKOPF;
  if (IsKindOf(modulklasse::CWTauscher)) return MODUL_WTAUSCHER;
  if (IsKindOf(modulklasse::CSauger)) return MODUL_SAUGER;
  return MODUL_SONST;
}

void CModul::SammleModule(std::vector<CModul*>& liste) {
  if (Zweig != nullptr) Zweig->SammleModule(liste);
  if (Zulauf != nullptr) Zulauf->SammleModule(liste);
  if (IsKindOf(modulklasse::CAbzweige) || IsKindOf(modulklasse::CHosenSt)) return;
  if (Gruppe != 0) {
    for (const CModul* m : liste)
      if (m != this && m->Gruppe == Gruppe && std::strcmp(m->KlassenName(), KlassenName()) == 0) return;
  }
  liste.push_back(this);
}

// ---- Walks. ----

CAbgasZustand* CModul::BerechneKette() {
  CAbgasZustand* r = nullptr;
  if (Zweig != nullptr) {
    Uebergeben(*this, *Zweig);
    r = Zweig->BerechneKette();
  }
  if (Zulauf != nullptr) {
    Uebergeben(*this, *Zulauf);
    if (IstNebenluftName(Zulauf))
      r = Zulauf->BerechneModul(r, g_Lastfall, g_Fallindex, nullptr, 0);
    else
      r = Zulauf->BerechneKette();
  }
  return BerechneModul(r, g_Lastfall, g_Fallindex, nullptr, 0);
}

CAbgasZustand* CModul::BerechneKetteMitMeldungen(int extra) {
  PumpeMeldung();
  CAbgasZustand* r2 = nullptr;
  CAbgasZustand* r1 = nullptr;
  if (Zweig != nullptr) {
    Uebergeben(*this, *Zweig);
    r2 = Zweig->BerechneKetteMitMeldungen(extra);
  }
  if (Zulauf != nullptr) {
    Uebergeben(*this, *Zulauf);
    r1 = Zulauf->BerechneKetteMitMeldungen(extra);
  }
  return BerechneModul(r1, g_Lastfall, g_Fallindex, r2, extra);
}

void CModul::UebergabeKette(int* a, double* b, double* c) {
  for (CModul* m = this; m != nullptr; m = m->Zweig) {
    m->UebergebeKettenwerte(*a, *b, *c);
    const int ma = *a;
    const double mb = *b, mc = *c;
    if (m->Zulauf != nullptr) {
      m->Zulauf->UebergabeKette(a, b, c);
      *a = ma;
      *b = mb;
      *c = mc;
    }
  }
}

void CModul::VerteileAbzweigMerkmal(int wert) {
  int v = wert;
  for (CModul* m = this; m != nullptr; m = m->Zweig) {
    m->AbzweigMerkmal = v;
    v = 0;
    if (m->Zulauf == nullptr) continue;
    if (IstNebenluftName(m->Zulauf) && m->Zweig != nullptr) {
      v = m->HatAbzweigFormstueck();  // the secondary-air chain is not visited
      continue;
    }
    m->Zulauf->VerteileAbzweigMerkmal(m->HatAbzweigFormstueck());
  }
}

void CModul::ResetAlleKettensummen() {
  if (Zulauf != nullptr) Zulauf->ResetAlleKettensummen();
  if (Zweig != nullptr) Zweig->ResetAlleKettensummen();
  ResetKettensumme();
}

void CModul::KettensummenWeitergeben() {
  for (CModul* m = this; m != nullptr; m = m->Zweig) {
    CModul* u = m->Zulauf;
    if (u == nullptr) continue;
    const bool gleich = std::strcmp(u->KlassenName(), m->KlassenName()) == 0;
    if (gleich) u->AddiereKettensumme(m->GetKettensumme());
    u->KettensummenWeitergeben();
    if (gleich) m->SetzeKettensumme(u->GetKettensumme());
  }
}

void CModul::SummenAbgleich() {
  ResetAlleKettensummen();
  KettensummenWeitergeben();
}

void CModul::AlleStoffwerte(CAusgabeListe& zeilen, int& abschnitt) {
  if (Zweig != nullptr) Zweig->AlleStoffwerte(zeilen, abschnitt);
  if (Zulauf != nullptr) Zulauf->AlleStoffwerte(zeilen, abschnitt);
  StoffwertZeilen(zeilen, abschnitt);
}

void CModul::AlleLetztenVerwerfen() {
  if (Zulauf != nullptr) Zulauf->AlleLetztenVerwerfen();
  if (Zweig != nullptr) Zweig->AlleLetztenVerwerfen();
  VerwerfeLetztenFall();
}

void CModul::AlleAlsFallUebernehmen(int fall) {
  if (Zulauf != nullptr) Zulauf->AlleAlsFallUebernehmen(fall);
  if (Zweig != nullptr) Zweig->AlleAlsFallUebernehmen(fall);
  UebernehmeAlsFall(fall);
}

void CModul::AlleEintrittswerte(double* winkel) {
  if (Zweig != nullptr) Zweig->AlleEintrittswerte(winkel);
  if (Zulauf != nullptr) Zulauf->AlleEintrittswerte(winkel);
  UebergebeEintrittswinkel(*winkel);
}

double CModul::SummeAnschlussFlaechen() {
  if (Zulauf != nullptr && Zulauf->IsKindOf(modulklasse::CWaerme)) return GetAnschlussFlaeche();
  double summe = 0.0;
  if (Zulauf != nullptr) summe += Zulauf->SummeAnschlussFlaechen();
  if (Zweig != nullptr) summe += Zweig->SummeAnschlussFlaechen();
  return summe;
}

void CModul::VorschlagDurchmesser(double* durchmesser) {
  const double a = SummeAnschlussFlaechen();
  *durchmesser = Runden(std::sqrt(a * 0.8 * 4.0 / 3.141592654), 1000);
}

bool CModul::IterationsSchritt(bool& abgebrochen, double d, double& x, double& xp, double& dp, bool gueltig,
                               int& n, double s, double& g, bool daempfen) {
  if (n == 0) {
    BestesResiduum = std::fabs(d);
    BesterWert = x;
    Iterationen.clear();
  } else if (Iterationen.size() >= 25) {
    x = BesterWert;
    g = BestesResiduum + 0.01;
    Iterationen.clear();
    n = 0;
    return true;
  }
  Iterationen.push_back(x);
  if (std::fabs(d) < BestesResiduum) {
    BestesResiduum = std::fabs(d);
    BesterWert = x;
  }
  abgebrochen = false;
  if (std::fabs(d) <= g && gueltig) return false;
  if (d == dp && n > 0) {
    x = x + s;
    n = 0;
    return true;
  }
  if (!gueltig) {
    x = x * 1.05;
    if (x + 273.15 < 0) {
      x = 15.0;
    } else {
      x = std::fabs(x);
      if (x > 1000) x = 0.0;
    }
    n = 0;
    return true;
  }
  if (n >= 250) {
    abgebrochen = true;
    return false;
  }
  const double xm = x;
  if (n <= 0) x = d > 0 ? x - s : x + s;
  if (n > 0) x = SekantenSchritt(d, x, xp, dp, daempfen);
  if (x > 1500) {
    n = -n;
    x = xp - 15.0;
    dp = x;
  } else {
    dp = d;
  }
  xp = xm;
  n = n + 1;
  return true;
}

std::intptr_t CModul::SkizzeAufbauen() {
  if (g_AddItem == nullptr) return 0;
  const std::intptr_t i2 = Zweig != nullptr ? Zweig->SkizzeAufbauen() : 0;
  const std::intptr_t i1 = Zulauf != nullptr ? Zulauf->SkizzeAufbauen() : 0;
  return g_AddItem(KlassenName(), Belegung, Position, GetSkizzenTyp(), i2, i1);
}

// ---- Free functions. ----

CCalcExeption RechenFehler(const CModul& modul) {
  CCalcExeption e;
  e.Modul = zv::text::format("%s(%d.%d)", modul.KlassenName(), modul.Belegung, modul.Position);
  return e;
}

void BerechneQuerschnitt(double d, double a, double b, double t, int form, double* flaeche, double* umfang,
                         double* dh, double* umfangAussen, double* dhAussen) {
  constexpr double pi = 3.141592654;
  switch (form) {
    case 0:
      *flaeche = pi * d * d / 4.0;
      *umfang = pi * d;
      *dh = d;
      *umfangAussen = pi * (d + 2 * t);
      *dhAussen = d + 2 * t;
      break;
    case 1:
      *flaeche = a * a;
      *umfang = 4 * a;
      *dh = a;
      *umfangAussen = 4 * (a + 2 * t);
      *dhAussen = a + 2 * t;
      break;
    case 2:
      if (a == 0 || b == 0) return;
      *flaeche = a * b;
      *umfang = 2 * (a + b);
      *dh = 4 * *flaeche / *umfang;
      *umfangAussen = 2 * ((a + 2 * t) + (b + 2 * t));
      *dhAussen = 4 * (a + 2 * t) * (b + 2 * t) / *umfangAussen;
      break;
    case 3:
      if (a == 0 || b == 0) return;
      *flaeche = pi * a * b / 4.0;
      *umfang = pi * (a + b) / 2.0;
      *dh = 4 * *flaeche / *umfang;
      *umfangAussen = pi * ((a + 2 * t) + (b + 2 * t)) / 2.0;
      *dhAussen = 4 * (pi * (a + 2 * t) * (b + 2 * t) / 4.0) / *umfangAussen;
      break;
    default:
      break;
  }
}

void BerechneQuerschnittInnen(double d, double a, double b, int form, double* flaeche, double* umfang,
                              double* dh) {
  double ua = 0.0, dha = 0.0;
  BerechneQuerschnitt(d, a, b, 0.0, form, flaeche, umfang, dh, &ua, &dha);
}

const char* GetQFormText(int form) {
  static const char* const worte[] = {"RUND", "QUADRAT", "RECHTECK", "OVAL"};
  if (form >= 0 && form <= 3) std::strcpy(g_QFormText, worte[form]);
  return g_QFormText;
}

double SekantenSchritt(double d, double x, double xp, double dp, bool daempfen) {
  const double m = (dp - d) / (xp - x);
  double f = 1.0;
  if (daempfen) {
    if (m >= 500 && m < 1000) f = 0.5;
    else if (m >= 1000) f = 0.3;
  }
  return x - f * d / m;
}

int WaehleKoeffizientenSpalte(bool feucht, double w1, double w2) { return feucht && w2 > w1 ? 2 : 1; }

CAusgabeZeile* NeueAusgabeZeile(CAusgabeListe& liste, int a, int b, int c, int art) {
  auto zeile = std::make_unique<CAusgabeZeile>();
  zeile->Nummer = zv::text::format("%02d.%d.%d", a, b, c);
  zeile->Art = art;
  liste.push_back(std::move(zeile));
  return liste.back().get();
}

CAusgabeZeile* NeueAusgabeZeile(CAusgabeListe& liste, int a, int b, int c, int art, const std::string& bezeichnung) {
  CAusgabeZeile* z = NeueAusgabeZeile(liste, a, b, c, art);
  z->Bezeichnung = bezeichnung;
  return z;
}

void SetzeAusgabeWert(int& zaehler, CAusgabeZeile* zeile, double wert) {
  if (zaehler >= 0 && zaehler <= 4) zeile->Wert[zaehler] = zv::text::format("%.4f", wert);
  ++zaehler;
}
