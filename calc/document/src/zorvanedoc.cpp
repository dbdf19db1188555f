// The plant document's lifecycle: construction, the modified flag, the
// copy of a whole plant, undo and redo, and the adapter through which the
// component modules reach the current document.
#include "calc/document/zorvanedoc.h"

#include <algorithm>
#include <stdexcept>

#include "calc/physics/components/anlage.h"
#include "calc/physics/devices/umfeld.h"
#include "calc/plant/parts/teile_umfeld.h"
#include "calc/plant/supply/rohrteile.h"
#include "calc/plant/supply/umfeld.h"
#include "calc/plant/umfeld.h"
#include "calc/results/kopfumfeld.h"
#include "kwxlib/core/globals.h"
#include "platform/text/cformat.h"

int g_LetztesLadenVollstaendig = 1;
std::string g_AbfrageText;
double g_AbfrageWert = 0.0;
int g_Kopiermodus = -1;
bool g_Druckmodus = false;
bool g_RSVarianteEN13384_2 = false;
StartModus g_StartModus;

namespace {

DokumentDialoge g_OhneDialoge;
DokumentDialoge* g_Dialoge = nullptr;
CZorvaneDoc* g_Aktuell = nullptr;

// The seams of the component modules, answered by the current document.
// The chimney head's wall as the sections' exit calculation reads it.
class KopfwandAnbindung : public KopfWand {
 public:
  CZorvaneDoc* D = nullptr;
  bool HatWanddaten() const override { return D->SKopf.Verkleidung.Wert != VERKLEIDUNG_KEINE; }
  bool KopfwandRechnen() const override { return D->SKopf.MitSchichten != 0; }
  void BerechneKopfwand(double dh, double da, double t, double alphaA, double rz, double alphaI) override {
    D->SKopf.BerechneKopfwand(dh, da, t, alphaA, rz, alphaI);
  }
  void UebernehmeKopfwand(double) override { D->SKopf.UebernehmeKopfwand(); }
  double Zusatzwiderstand() const override { return D->SKopf.WdwAnrechenbar.Wert; }
  double AussendurchmesserMuendung(double da) const override { return D->SKopf.AussendurchmesserMuendung(da); }
};

class Anbindung : public ModulDokument,
                  public zv::devices::GeraeteDokument,
                  public zv::plant::PlantAbfrage,
                  public zv::results::KopfDokument,
                  public zv::parts::TeileDokument,
                  public zv::supply::ZuluftAbfrage {
 public:
  CZorvaneDoc* D = nullptr;

  // Shared by several seams.
  bool MehrfachBelegung() const override { return D->Mehrfachbelegung != 0; }
  bool ErgebnisseGueltig() const override { return D->ErgebnisGueltig != 0; }
  CAufBauE* Aufbau() const override { return &D->Aufbau; }
  void SetzeGeaendert() override { D->SetModifiedFlag(1); }
  void SetzeGeaendert(int flag) override { D->Abfrage(21, flag, 0); }

  // ModulDokument
  // Query 64: the outlet's loss coefficient belongs to the topmost chimney
  // section's resistance sum.
  const double* ZusatzZeta(const CModul& abschnitt) const override {
    const auto a = reinterpret_cast<std::intptr_t>(&abschnitt);
    return D->Abfrage(64, a, 0) != 0 ? &D->SKopf.Muendung.ZetaAustritt.Wert : nullptr;
  }
  // Query 65: the air inlet's loss coefficient at the outlet belongs to the
  // air side of the topmost section.
  const double* LuftZusatzZeta(const CModul& abschnitt) const override {
    return D->IstObersterSchorn(&abschnitt, true) ? &D->SKopf.Muendung.ZetaEintritt.Wert : nullptr;
  }
  double MaxStueckLaenge() const override { return *reinterpret_cast<double*>(D->Abfrage(74, 0, 0)); }
  // Query 75: the combustion air an annular gap delivers to the appliance
  // becomes the appliance's air temperature of the next walk.
  void MeldeLuftAustritt(int serie, double temperatur) override {
    D->Abfrage(75, serie, reinterpret_cast<std::intptr_t>(&temperatur));
  }
  bool DinKorrektur() const override { return D->DinKorrektur; }
  int TeillaengenModus() const override { return static_cast<int>(D->Abfrage(14, 0, 0)); }
  bool KondensationErlaubt() const override { return D->Kondensat != 0; }
  int HoechsteSchornBelegung() const override { return static_cast<int>(D->Abfrage(48, 0, 0)); }
  bool FeuchtSpalte() const override { return D->Gaskonstante != 0; }
  double Zonenlaengen() const override { return *reinterpret_cast<double*>(D->Abfrage(68, 0, 0)); }
  bool LasWandregelAus() const override { return D->Schichten != 0; }
  bool HatVierteZone(int belegung) const override { return D->Abfrage(81, belegung, 0) != 0; }
  bool PwuStattPw() const override { return !D->WaermeListe.empty() && D->WaermeListe[0]->m_PwuStattPw != 0; }
  int AnzahlSchornsteine() const override { return static_cast<int>(D->SchornListe.size()); }
  int AnzahlVerbindungsstuecke() const override { return static_cast<int>(D->VerbListe.size()); }
  CModul* Wurzel() const override { return D->Wurzel; }
  KopfWand* Kopfwand() const override {
    kopfwand.D = D;
    return &kopfwand;
  }
  mutable KopfwandAnbindung kopfwand;
  void SetzeAktAbschnitt(CModul* a) override {
    if (a && a->IsKindOf(modulklasse::CSchorn)) D->SetAktSchorn(static_cast<CSchorn*>(a));
    if (a && a->IsKindOf(modulklasse::CVerb)) D->SetAktVerb(static_cast<CVerb*>(a));
  }
  bool QuerschnittGeaendert(const CModul& a, const CModul& k) const override {
    auto* s = dynamic_cast<const CSchorn*>(&a);
    auto* t = dynamic_cast<const CSchorn*>(&k);
    return s && t && D->QuerschnittGeaendert(*s, *t);
  }
  bool BauartGeaendert(const CModul& a, const CModul& k) const override {
    auto* s = dynamic_cast<const CSchorn*>(&a);
    auto* t = dynamic_cast<const CSchorn*>(&k);
    return s && t && D->BauartGeaendert(*s, *t);
  }
  void QuerschnittAufAlle(CModul& a) override {
    if (auto* s = dynamic_cast<CSchorn*>(&a)) D->QuerschnittAufAlle(*s);
  }
  void BauartAufAlle(CModul& a) override {
    if (auto* s = dynamic_cast<CSchorn*>(&a)) D->BauartAufAlle(*s);
  }
  // Sections of one group in a multiple-occupancy plant are one part:
  // an entry in one reaches the others (as for connecting pieces).
  bool GruppenKopie() const override { return D->Mehrfachbelegung != 0; }
  void AufGruppe(CModul& a) override {
    if (auto* s = dynamic_cast<CSchorn*>(&a)) D->SchornAufGruppe(*s);
    else if (auto* v = dynamic_cast<CVerb*>(&a)) D->VerbAufGruppe(*v);
  }
  void EintrittswinkelWeitergeben() override { D->Abfrage(47, 0, 0); }

  // GeraeteDokument
  // Query 49: the section at the secondary-air place code.
  bool NebenluftAbschnitt(int ort, int& bauart, double& flaeche) const override {
    const CRohr* r = D->GetAbschnitt(ort);
    if (r == nullptr) return false;
    bauart = r->Bauweise.Wert;
    flaeche = r->Flaeche.Wert;
    return true;
  }
  // The place a device page chose goes into the structure; a changed place
  // changes the plant's pieces, so the plant is rebuilt from it (the merge
  // question of a part leaving a split included). True when it was.
  bool UebernehmeNebenluftOrt(int ort) override {
    if (ort < 0 || ort > 6 || ort == D->Aufbau.m_NebenluftOrt.Wert) return false;
    CAufBauE neu = D->Aufbau;
    neu.m_NebenluftOrt.Wert = static_cast<std::int16_t>(ort);
    if (D->Mehrfachbelegung)
      D->UebernimmAufbauMF(neu, 1);
    else
      D->UebernimmAufbau(neu, 1, true);
    return true;
  }
  // The heat exchanger's place; only a single-occupancy plant is rebuilt.
  bool UebernehmeWaermetauscherOrt(int ort) override {
    if (ort < 1 || ort > 2 || ort == D->Aufbau.m_Waermetauscher.Wert) return false;
    if (D->Mehrfachbelegung) {
      D->Aufbau.m_Waermetauscher.Wert = static_cast<std::int16_t>(ort);
      D->SetModifiedFlag(1);
      return false;
    }
    CAufBauE neu = D->Aufbau;
    neu.m_Waermetauscher.Wert = static_cast<std::int16_t>(ort);
    D->UebernimmAufbau(neu, 1, true);
    return true;
  }
  bool ErsterErzeugerMitTeillast() const override {
    return !D->WaermeListe.empty() && D->WaermeListe[0]->m_Teillast.Wert != 0;
  }

  // PlantAbfrage
  bool HatBrennerOhneGeblaese() const override { return D->Abfrage(0, 0, 0) != 0; }
  int Durchlauf() const override { return D->LaufWert; }
  void* Ergebnisse() const override { return &D->SKopf; }
  bool OhneSauger() const override { return D->Abfrage(50, 0, 0) == 0; }
  void* Aufstellraum() const override { return D->Mehrfachbelegung ? nullptr : &D->AufRaum; }
  // Queries 63 and 70 on the heat generator, a component of the tree.
  bool VerbindungsstueckZu(const CWaerme& w) const override {
    return D->Abfrage(63, reinterpret_cast<std::intptr_t>(static_cast<const CModul*>(&w)), 0) != 0;
  }
  bool VerbindungsstueckDanach(const CWaerme& w) const override {
    return D->Abfrage(70, reinterpret_cast<std::intptr_t>(static_cast<const CModul*>(&w)), 0) != 0;
  }
  double Verbrennungslufttemperatur(int durchlauf) const override {
    return durchlauf == 1 ? D->IterTemp1 : D->IterTemp2;
  }
  double TemperaturAmAbschnitt(int lastfall, int, const CWaerme&) const override {
    const double a = (lastfall & 0xFFFF) == 1 ? D->IterTemp1 : D->IterTemp2;
    return a == -999.0 ? D->IterTemp2 : a;
  }
  int AnzahlWaermeerzeuger() const override { return static_cast<int>(D->WaermeListe.size()); }
  std::vector<CWaerme*> Waermeerzeuger() const override {
    std::vector<CWaerme*> liste;
    for (auto& w : D->WaermeListe) liste.push_back(w.get());
    return liste;
  }
  void SetzeAktWaerme(const CWaerme* w) override { D->SetAktWaerme(w); }
  void WaermeAufGruppe(const CWaerme& w) override { D->WaermeAufGruppe(w); }
  // A heat generator taken over tells the heat exchanger whether it has
  // part-load values, which the exchanger then calculates with.
  void SetzeWaermetauscherTeillast(int teillast) override { D->WTauscher.MitTeillast = teillast != 0 ? 1 : 0; }
  void WirdMehrfachBelegung() override { D->Mehrfachbelegung = 1; }
  void WirdEinfachBelegung() override { D->Abfrage(84, 0, 0); }
  void UebernimmAufbau(CAufBauE& ziel, const CAufBauE& neu, bool mehrfach) override {
    if (&ziel != &D->Aufbau) {
      ziel = neu;
      return;
    }
    if (mehrfach)
      D->UebernimmAufbauMF(neu, 1);
    else
      D->UebernimmAufbau(neu, 1, false);
  }

  // KopfDokument
  double SummeSchornHoehen() const override { return *reinterpret_cast<double*>(D->Abfrage(68, 0, 0)); }
  bool Einstellwert() const override { return D->Abfrage(83, 0, 0) != 0; }
  // The head step's plant values: the structure's switches for case-code
  // bit 3, the resistance transfer and the tee factor; the first heat
  // generator's transfer mark and draught share (the head step needs a
  // heat generator for both).
  bool NebenluftBitFalten() const override { return D->Aufbau.m_NebenluftBitFalten != 0; }
  int UebertragungsSchalter() const override { return D->Aufbau.m_UebertragungsSchalter; }
  double AbzweigFaktor() const override { return D->Aufbau.m_AbzweigFaktor; }
  bool UebertragMarke() const override { return ErsterWaermeerzeuger().m_UebertragMarke != 0; }
  double ZugAnteil(int fall, int fallcode, double d) override {
    return ErsterWaermeerzeuger().ZugAnteil(fall, fallcode, d);
  }
  CWaerme& ErsterWaermeerzeuger() const {
    if (D->WaermeListe.empty() || !D->WaermeListe[0])
      throw std::invalid_argument("Kopfschritt: die Anlage hat keinen Wärmeerzeuger");
    return *D->WaermeListe[0];
  }
  double ZuluftDruckverlust(const CAbgasZustand& s) override { return D->AufRaum.GetDruckverlust(s, &D->Aufbau); }
  // A plant on the building or free-standing stands outside ("AUSSEN" of
  // the plant text); the further sections are the structure's chimney
  // sections above the occupancies.
  bool AnlageImFreien() const override { return D->Aufbau.GetLage() != 0; }
  int WeitereAbschnitte() const override { return D->Aufbau.m_AbsSchorn.Wert; }
  double KleinsterAbschnittWert(int fall) override { return D->KleinsterAbschnittWert(fall); }
  double VerschiebeZusatzWiderstand(int fall) override { return D->VerschiebeZusatzWiderstand(fall); }
  double UebertrageWiderstand(int schalter, int fall, double& wert) override {
    return D->UebertrageWiderstand(schalter, fall, wert);
  }
  // Display rows and proof of function.
  bool BrennstoffGruppe135() const override { return D->Abfrage(0, 0, 0) != 0; }
  bool SaugerNachDIN18160() const override { return D->Sauger.m_Wert1 == 0 && D->Sauger.m_DIN18160.Wert != 0; }
  bool SaugerHinweis() const override { return D->Abfrage(50, 0, 0) != 0; }
  bool NachEN13384() const override { return D->Abfrage(62, 0, 0) != 0; }
  bool WaermeerzeugerKlasseGeprueft() const override { return D->Abfrage(72, 0, 0) != 0; }
  // The rows are drawn for a plant without heat generator too.
  bool MaxUnterdruckSchalter() const override { return !D->WaermeListe.empty() && D->Abfrage(90, 0, 0) != 0; }

  // TeileDokument
  void SetzeVerbrennungslufttemperatur(bool erster, double t) override {
    D->Abfrage(75, erster ? 1 : 2, reinterpret_cast<std::intptr_t>(&t));
  }
  double ZuluftExponent() const override { return *reinterpret_cast<double*>(D->Abfrage(10, 0, 0)); }
  // The junction's walk keeps the windows live as the sections' walks do.
  void PumpeMeldung() override { ::PumpeMeldung(); }

  // ZuluftAbfrage
  // Queries 17 and 61: the supply-air pressure of the last full-load and
  // part-load result.
  const double* ZuluftdruckVolllast() const override {
    auto* e = reinterpret_cast<CErgebnis*>(D->Abfrage(17, 0, 0));
    return e != nullptr ? &e->PZuluft : nullptr;
  }
  const double* ZuluftdruckTeillast() const override {
    auto* e = reinterpret_cast<CErgebnis*>(D->Abfrage(61, 0, 0));
    return e != nullptr ? &e->PZuluft : nullptr;
  }
  const double* ExponentZuluft() const override { return reinterpret_cast<double*>(D->Abfrage(10, 0, 0)); }
  double MassenstromErsterWaermeerzeuger() const override {
    return D->WaermeListe.empty() ? 0.0 : D->WaermeListe[0]->m_MassenstromVL.Wert;
  }
};

Anbindung g_Anbindung;

// What the section formulas and the designation read of the plant: with
// multiple occupancy a tee's loss is the junction formulas' and the inner
// heat transfer has its floor.
class PhysikAnbindung : public zv::physics::Anlagenabfrage {
 public:
  CZorvaneDoc* D = nullptr;
  bool MehrfachBelegung() const override { return D->Mehrfachbelegung != 0; }
  bool HatNebenluftgeraet() const override { return D->Aufbau.m_Nebenluft.Wert != 0; }
  int FeuerstaettenArt() const override { return D->Aufbau.FeuerstaettenArt(); }
  bool Feuchtbetrieb() const override { return D->Aufbau.Feucht() != 0; }
  int HosenstueckNachZvh() const override { return D->Aufbau.m_HosenstueckNachZvh; }
};
PhysikAnbindung g_Anlagenabfrage;

void Registriere(CZorvaneDoc* d) {
  g_Anbindung.D = d;
  g_Anlagenabfrage.D = d;
  ModulDokument* m = d ? static_cast<ModulDokument*>(&g_Anbindung) : nullptr;
  SetzeDokument(m);
  zv::devices::SetzeGeraeteDokument(d ? &g_Anbindung : nullptr);
  zv::plant::SetzeAbfrage(d ? &g_Anbindung : nullptr);
  zv::results::SetzeKopfDokument(d ? &g_Anbindung : nullptr);
  zv::parts::SetzeTeileDokument(d ? &g_Anbindung : nullptr);
  zv::supply::SetzeZuluftAbfrage(d ? &g_Anbindung : nullptr);
  zv::physics::SetzeAnlagenabfrage(d ? &g_Anlagenabfrage : nullptr);
}

}  // namespace

void SetzeDokumentDialoge(DokumentDialoge* dialoge) { g_Dialoge = dialoge; }
DokumentDialoge& Dialoge() { return g_Dialoge ? *g_Dialoge : g_OhneDialoge; }

// ---- CZorvaneDoc ----

CZorvaneDoc::CZorvaneDoc() {
  RegistriereWaermeNebenluft();
  SKopf.Aufbau = &Aufbau;
  SKopf.Raum = &AufRaum;
  SKopf.Dokument = this;
  NebenLuft.Aufbau = &Aufbau;
  NebenLuft.Raum = nullptr;
  AbgasAbluft.Aufbau = &Aufbau;
  WTauscher.Aufbau = &Aufbau;
  HosenSt.Aufbau = &Aufbau;
  StartIndex = ProfilLeseInt("VERB", "StartIndex", 0);
  Kondensat = ProfilLeseInt("Kondensation", "Kondensat", 0);
  Gaskonstante = ProfilLeseInt("Gaskonstante", "R", 0);
  Schichten = ProfilLeseInt("WDW", "Schichten", 1);
  MaxDistance = zv::text::parseDouble(ProfilLeseString("Global", "MaxDistance", ".3"));
  IterationMax = ProfilLeseInt("Global", "IterationMax", 5);
  DinKorrektur = ProfilLeseInt("Global", "DinKorrektur", 1) != 0;
  MaxIteration = ProfilLeseInt("Global", "MaxIteration", 500);
  // The 2012 revision of the standard is a preset of the program: every new
  // or opened plant reads it again (the preset dialog writes it).
  zv::physics::g_EN13384A3 = ProfilLeseInt("Global", "EN13384A3", 0) != 0;
}

CZorvaneDoc::~CZorvaneDoc() {
  if (g_Aktuell == this) {
    g_Aktuell = nullptr;
    Registriere(nullptr);
  }
  LoeseBaum();
  // Remember the plant for the start dialog's "last plant".
  if (!m_Pfad.empty() && m_Pfad.find('*') == std::string::npos) ProfilSchreibeString("Global", "LstPrj", m_Pfad);
  // The web library is told that the document is done before it is let go.
  if (WebBibliothekStopp) WebBibliothekStopp();
}

std::unique_ptr<CZorvaneDoc> CZorvaneDoc::NeuesObjekt() const { return std::make_unique<CZorvaneDoc>(); }

void CZorvaneDoc::SetzeAktuell() {
  g_Aktuell = this;
  Registriere(this);
}

CZorvaneDoc* CZorvaneDoc::Aktuell() { return g_Aktuell; }

void CZorvaneDoc::SetModifiedFlag(int geaendert) {
  if (geaendert != 0) {
    ErgebnisseGueltig = 0;
    ErgebnisGueltig = 0;
  }
  m_Geaendert = geaendert != 0;
}

void CZorvaneDoc::SetzeGeaendertOhneRechnung() { m_Geaendert = true; }

void CZorvaneDoc::KopiereVon(const CZorvaneDoc& q) {
  if (&q == this) return;
  Mehrfachbelegung = q.Mehrfachbelegung;
  Kondensat = q.Kondensat;
  Wmin = q.Wmin;
  Gaskonstante = q.Gaskonstante;
  Schichten = q.Schichten;
  Aufbau = q.Aufbau;
  ErgebnisGueltig = q.ErgebnisGueltig;
  Serialisiert = 1;
  if (Mehrfachbelegung)
    BaueListenMF();
  else
    BaueListenEinfach();
  Serialisiert = 0;
  AufRaum = q.AufRaum;
  const auto kopiere = [](auto& ziel, const auto& quelle) {
    const std::size_t n = std::min(ziel.size(), quelle.size());
    for (std::size_t i = 0; i < n; ++i) *ziel[i] = *quelle[i];
  };
  kopiere(WaermeListe, q.WaermeListe);
  const unsigned modus = g_RohrKopiermodus;
  g_RohrKopiermodus = ROHR_KOPIE_ALLES;
  kopiere(VerbListe, q.VerbListe);
  kopiere(SchornListe, q.SchornListe);
  g_RohrKopiermodus = modus;
  kopiere(RaumListeMF, q.RaumListeMF);
  VerbindeKomponenten();
  if (Mehrfachbelegung) VerknuepfeRaeume();
  NebenLuft = q.NebenLuft;
  AbgasAbluft = q.AbgasAbluft;
  SKopf.KopiereVon(q.SKopf);
  HosenSt = q.HosenSt;
  if (q.LuftVerbund.EingabeStatus != 0) LuftVerbund = q.LuftVerbund;  // only a compound in use
  Sauger = q.Sauger;
  WTauscher = q.WTauscher;
  OberflTemp = q.OberflTemp;
  VerbindeKomponenten();
}

// The components keep pointers into their own document; a copy brings
// the source's pointers along, so every copy and rebuild binds them here.
void CZorvaneDoc::VerbindeKomponenten() {
  SKopf.Aufbau = &Aufbau;
  SKopf.Raum = &AufRaum;
  SKopf.Dokument = this;
  NebenLuft.Aufbau = &Aufbau;
  NebenLuft.Raum = nullptr;
  AbgasAbluft.Aufbau = &Aufbau;
  AbgasAbluft.Raum = nullptr;
  WTauscher.Aufbau = &Aufbau;
  HosenSt.Aufbau = &Aufbau;
  AufRaum.Leitung.Aufbau = &Aufbau;
  AufRaum.Leitung.Grunddaten = &Aufbau.m_Grunddaten;
  for (auto& w : WaermeListe) {
    w->SetzeAufbau(&Aufbau);
    if (!Mehrfachbelegung) w->m_Aufstellraum = nullptr;
  }
  // A section's combustion-air duct and exhaust-air valves ask the
  // structure for the pressure mode and the basic data; a copy (the load
  // takes the plant over from the document it read) brings the source's
  // along, which may no longer exist.
  const auto bindeTeile = [this](CRohr& r) {
    r.Aufbau = &Aufbau;
    if (auto* kanal = dynamic_cast<zv::supply::VerbLuftAdapter*>(r.VerbLuft.get())) kanal->Leitung.SetzeBezug(&Aufbau);
    if (auto* ventile = dynamic_cast<zv::supply::AbluftVentilAdapter*>(r.AbluftVentile.get()))
      ventile->Ventile.SetzeAufbau(&Aufbau);
  };
  for (auto& v : VerbListe) bindeTeile(*v);
  for (auto& c : SchornListe) bindeTeile(*c);
}

// ---- Undo and redo ----

CUndoListe::CUndoListe() { Tiefe = ProfilLeseInt("Global", "UndoBuffer", 10); }
CUndoListe::~CUndoListe() = default;

void CUndoListe::Anhaengen(std::deque<CUndoSchritt>& liste, CUndoSchritt schritt, int tiefe) {
  if (tiefe < 1) tiefe = 1;
  while (static_cast<int>(liste.size()) >= tiefe) liste.pop_front();
  liste.push_back(std::move(schritt));
}

void CUndoListe::Merken(CUndoSchritt schritt) { Anhaengen(m_Undo, std::move(schritt), Tiefe); }

void CUndoListe::AllesLoeschen() {
  m_Undo.clear();
  m_Redo.clear();
}

std::optional<CUndoSchritt> CUndoListe::Schritt(std::deque<CUndoSchritt>& von, std::deque<CUndoSchritt>& nach,
                                                CUndoSchritt jetzt, int tiefe) {
  if (von.empty()) return std::nullopt;
  Anhaengen(nach, std::move(jetzt), tiefe);
  CUndoSchritt letzter = std::move(von.back());
  von.pop_back();
  return letzter;
}

std::optional<CUndoSchritt> CUndoListe::Rueckgaengig(CUndoSchritt jetzt) {
  return Schritt(m_Undo, m_Redo, std::move(jetzt), Tiefe);
}
std::optional<CUndoSchritt> CUndoListe::WiederholeSchritt(CUndoSchritt jetzt) {
  return Schritt(m_Redo, m_Undo, std::move(jetzt), Tiefe);
}

void CZorvaneDoc::MerkeBerechnung(CUndoSchritt schritt) {
  // The step of the previous calculation goes onto the list; the first
  // calculation of a document only takes its own.
  if (UndoAktiv && LetzteBerechnung) Undo.Merken(std::move(*LetzteBerechnung));
  LetzteBerechnung = std::move(schritt);
}

CUndoSchritt CZorvaneDoc::SchrittJetzt() {
  // Storing a plant marks what a file written from it is (its version, its
  // plant text, the method); a step is no file: the plant and the process
  // stay as they were.
  const int version = g_DateiVersion, vollstaendig = g_LetztesLadenVollstaendig;
  const std::int32_t kwq = KwqSchreiben, en = EN13384;
  CUndoSchritt s;
  try {
    s.Archiv = SpeichereFuerWiederherstellung();
  } catch (const std::exception&) {
    Serialisiert = 0;  // a record that cannot be written: an empty step, which restores nothing
  }
  g_DateiVersion = version;
  g_LetztesLadenVollstaendig = vollstaendig;
  KwqSchreiben = kwq;
  EN13384 = en;
  s.MitErgebnissen = true;
  // A plant's results came from its last calculation, of its fan mode.
  s.Saugermodus = LetzteBerechnung && LetzteBerechnung->Saugermodus;
  return s;
}

void CZorvaneDoc::VerwerfeErgebnisse() {
  // The bulk: a record per case for every pipe section and heat generator,
  // which the next run builds anew from its first case. The head keeps its
  // results: the run reads the statistic rows it holds.
  for (auto& r : VerbListe) r->VerwerfeFaelle();
  for (auto& r : SchornListe) r->VerwerfeFaelle();
  for (auto& w : WaermeListe) {
    w->m_FaelleA.clear();
    w->m_FaelleB.clear();
    w->m_LetzterFall = -1;
    w->m_Residuen.clear();
    w->m_Versuche.clear();
  }
}

void CZorvaneDoc::OnRueckgaengig() {
  if (!KannRueckgaengig()) return;
  SendeAnAnsicht(KWXDlgCloseMessage(), 1, -3);
  std::optional<CUndoSchritt> s = Undo.Rueckgaengig(SchrittJetzt());
  if (!s) return;
  StelleHer(*s);
  LetzteBerechnung = std::move(s);
  Auswahl = -1;
  // The step may be of another appliance kind.
  LadeBrennstoffe(Aufbau.FeuerstaettenArt());
}

void CZorvaneDoc::OnWiederherstellen() {
  if (!KannWiederherstellen()) return;
  SendeAnAnsicht(KWXDlgCloseMessage(), 1, -3);
  std::optional<CUndoSchritt> s = Undo.WiederholeSchritt(SchrittJetzt());
  if (!s) return;
  StelleHer(*s);
  LetzteBerechnung = std::move(s);
  Auswahl = -1;
  // The step may be of another appliance kind.
  LadeBrennstoffe(Aufbau.FeuerstaettenArt());
}

// ---- Project data ----

namespace {
// A project number becomes a file name: nothing in it may leave the folder.
std::string SichererName(const std::string& nummer) {
  std::string name;
  for (char c : nummer) name += (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) ? '_' : c;
  if (name.find_first_not_of('.') == std::string::npos) name.clear();
  return name;
}
}  // namespace

void CZorvaneDoc::UebernimmProjekt(const CProjekt& kopie) {
  // The heights of the places reach the calculation (through the basic
  // data); the texts only the print. A filled-in date or a changed address
  // keeps the results.
  const bool hoehen =
      kopie.HoeheEmpfaenger != Projekt.HoeheEmpfaenger || kopie.HoeheStandort != Projekt.HoeheStandort;
  if (hoehen)
    SetModifiedFlag(1);
  else if (kopie != Projekt || kopie.Schornsteinfeger != Projekt.Schornsteinfeger)
    SetzeGeaendertOhneRechnung();
  Projekt = kopie;
  std::string meldungen;
  Projekt.Status = Projekt.PruefeAlleGrenzen(meldungen, nullptr) == 0 ? 1 : 2;
  if (m_Pfad.empty()) {
    // The proposed number ends in a blank ("2026 000 "): the name does not.
    const std::string& text = Projekt.Text(CProjekt::NUMMER);
    const auto anfang = text.find_first_not_of(' ');
    const std::string nummer =
        anfang == std::string::npos ? std::string()
                                    : SichererName(text.substr(anfang, text.find_last_not_of(' ') - anfang + 1));
    m_Vorschlag = nummer.empty() ? "Unbenann" : nummer;
  }
  if (Projekt.Status == 1) Aufbau.m_Grunddaten.UebernimmOrtshoehe(Projekt.HoeheEmpfaenger, Projekt.HoeheStandort);
}

std::string CZorvaneDoc::VorgeschlagenerDateiname() const {
  if (m_Vorschlag.empty()) return {};
  return m_Vorschlag + (Mehrfachbelegung ? ".ZQ3" : ".ZQ1");
}
