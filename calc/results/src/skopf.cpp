#include "calc/results/skopf.h"

#include <stdexcept>

#include "calc/plant/aufbau.h"
#include "calc/results/kopfumfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace {

constexpr const char* kSektion = "SKOPF";
constexpr std::uint16_t kMeter = 0x0500;
constexpr std::uint16_t kWdwEinheit = 0x0800;  // m2 K/W
constexpr int kTextMuendung = 1084;
constexpr int kTextDaemmung = 10350;
constexpr int kMaxKopfwandRunden = 50;

KopfGrenzen g_Grenzen;
bool g_GrenzenGelesen = false;

double ProfilZahl(const char* schluessel, const char* vorgabe) {
  return zv::text::parseDouble(ProfilLeseString(kSektion, schluessel, vorgabe));
}

std::string Text(int id, const char* ersatz) {
  std::string t = zv::text::loadString(id);
  return t.empty() ? std::string(ersatz) : t;
}

}  // namespace

const KopfGrenzen& GetKopfGrenzen() { return g_Grenzen; }
void VergissKopfGrenzen() {
  g_Grenzen = KopfGrenzen();
  g_GrenzenGelesen = false;
}

CSKopf::CSKopf() {
  if (!g_GrenzenGelesen) {
    g_Grenzen.Wdw = ProfilZahl("Wdw", "10");
    g_Grenzen.DickeMin = ProfilZahl("Dicke_min", "0.001");
    g_Grenzen.DickeMax = ProfilZahl("Dicke_max", "0.5");
    g_Grenzen.DickenEinheit = LeseEinheit(1102, "1280 # 0x0500");
    g_GrenzenGelesen = true;
  }
  Beschreibe();
  Daemmwiderstand.Wert = 0.1;
  Daemmdicke.Wert = 0.05;
}

CSKopf::~CSKopf() = default;

void CSKopf::Beschreibe() {
  const KopfGrenzen& g = g_Grenzen;
  Verkleidung.SetBeschreibung(4711, 0, 40, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0.0, 0.0);
  Daemmwiderstand.SetBeschreibung(1105, 0, 150, 11, KWX_TYP_DEZIMAL_POSITIV, kWdwEinheit, kWdwEinheit, 0, 0, 67,
                                  0.0, g.Wdw);
  Daemmdicke.SetBeschreibung(1102, 0, 74, 12, KWX_TYP_DEZIMAL_POSITIV, g.DickenEinheit, kMeter, 1106, 0, 69,
                             g.DickeMin, g.DickeMax);
  WdwAnrechenbar.SetBeschreibung(1096, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, kWdwEinheit, kWdwEinheit, 0, 0, 67, 0.0,
                                 g.Wdw);
}

const ModulKlasse* CSKopf::GetRuntimeClass() const { return &modulklasse::CSKopf; }

const CAufBauE* CSKopf::Struktur() const { return Aufbau ? Aufbau : zv::results::Kopfdokument().Aufbau(); }

std::string CSKopf::GetBezeichnung() { return Text(kTextMuendung, "Mündung"); }

// ---------------------------------------------------------------- calculation walks

CAbgasZustand* CSKopf::BerechneModul(CAbgasZustand* zulauf, int lastfall, int fallindex, CAbgasZustand*,
                                     int extra) {
  // One state for the whole run of the program, as the walk expects.
  static CAbgasZustand s_Zustand;
  if (zulauf) s_Zustand = *zulauf;
  const bool start = static_cast<std::int16_t>(fallindex) == -1;
  if (!zv::results::Kopfdokument().MehrfachBelegung()) {
    if (zv::results::KopfSchrittFunktion schritt = zv::results::GetKopfSchritt())
      return schritt(*this, s_Zustand, lastfall, fallindex, extra);
    Zustand = s_Zustand;
    return &Zustand;
  }
  // The result takes the sizes of this plant's structure: the process-wide
  // maxima change with every file loaded.
  if (start) {
    const CAufBauE* s = Struktur();
    ErgebnisMF = s ? std::make_unique<CErgebnis_MF>(s->Belegungsgrenze(), s->m_FstAlleVolllast.Spalten()) : std::make_unique<CErgebnis_MF>();
  }
  return &s_Zustand;
}

CAbgasZustand* CSKopf::BerechneSchritt(CAbgasZustand*, int lastfall, int, int) {
  Zustand = CAbgasZustand();
  if (const CAufBauE* s = Struktur()) {
    const CGrunddaten& g = s->m_Grunddaten;
    if (ZweiterFall) {
      Zustand.TLuft = g.m_Aussentemperatur[1].Wert;
      Zustand.RhoLuft = g.m_Luftdichte[1].Wert;
    } else {
      Zustand.TLuft = g.m_TlAktuell;
      Zustand.RhoLuft = g.m_RhoAktuell;
    }
  }
  // A maximum-draught companion is calculated without the wind pressure.
  Zustand.Druck.PVerfuegbar = (lastfall & FALL_MAXZUG) ? 0.0 : -Muendung.Winddruck.Wert;
  Zustand.Erfuellt = 1;
  Zustand.Abzweig.Durchlauf = static_cast<std::uint32_t>(ZweiterFall);
  return &Zustand;
}

int CSKopf::BerechneKopfwand(double dh, double da, double t, double alphaA, double rz, double alphaI) {
  double tu = 0.0;
  if (const CAufBauE* s = Struktur()) {
    const int lage = s->Aufsatz() != 0 ? 0 : s->GetSystemStufe();
    tu = s->m_Grunddaten.GetUmgebungsTemperatur(lage, s->Feucht() != 0,
                                                 zv::results::Kopfdokument().SummeSchornHoehen());
  }
  double r = 0.0, dicke = 0.0;
  double k = 1.0 / (1.0 / alphaI + rz + dh / (da + 2.0 * dicke) / alphaA);
  double ti = t - k / alphaI * (t - tu);
  double tb = ti - (t - tu) * rz * k;
  int runden = 0;
  while (true) {
    ++runden;
    const bool ok = Schichten.BerechneWiderstand(dh, da, Form, t, k, tu, tb, 1.0, 0) != 0;
    r = Schichten.Widerstand.Wert;
    dicke = Schichten.Dicke.Wert;
    k = 1.0 / (r + 1.0 / alphaI + rz + dh / (2.0 * dicke + da) / alphaA);
    const double tiNeu = t - k / alphaI * (t - tu);
    tb = tiNeu - rz * k * (t - tu);
    const bool gleich = Runden(ti, 1000.0) == Runden(tiNeu, 1000.0);
    ti = tiNeu;
    if (gleich || !ok || runden >= kMaxKopfwandRunden) break;
  }
  Daemmwiderstand.Wert = r;
  Daemmdicke.Wert = dicke;
  return runden;
}

// ---------------------------------------------------------------- cases of a run

void CSKopf::VerwerfeLetztenFall() {
  if (AktFall < 0) return;
  if (AktFall < AnzahlErgebnisse()) Ergebnisse.erase(Ergebnisse.begin() + AktFall);
  --AktFall;
}

void CSKopf::UebernehmeAlsFall(int n) {
  if (n < 0) throw std::invalid_argument("CSKopf::UebernehmeAlsFall: negative case number");
  // The newest case is already case n when n is the newest: nothing to move.
  // (Destroying result n first would destroy the newest result itself.)
  if (n >= AktFall) return;
  if (AktFall >= AnzahlErgebnisse()) throw std::out_of_range("CSKopf::UebernehmeAlsFall: no newest result");
  Ergebnisse.at(static_cast<std::size_t>(n)) = std::move(Ergebnisse[static_cast<std::size_t>(AktFall)]);
  Ergebnisse.erase(Ergebnisse.begin() + AktFall);
  --AktFall;
}

// ---------------------------------------------------------------- input

void CSKopf::Vorschlag(CWerte* wert) {
  if (wert == &Daemmwiderstand && Daemmwiderstand.Status == KWX_STATUS_EINGABE) {
    Daemmwiderstand.Wert = 0.1;
    Daemmwiderstand.Status = KWX_STATUS_ERGEBNIS;
    MitSchichten = 0;
  }
}

int CSKopf::WertGeaendert(CWerte* wert) {
  if (wert == &Daemmwiderstand) {
    Daemmwiderstand.Status = KWX_STATUS_EINGABE;
    Daemmdicke.Status = KWX_STATUS_EINGABE;
    MitSchichten = 0;
    return 1;
  }
  for (SCHICHT& s : Schichten.Schicht)
    if (wert == &s.Dicke || wert == &s.Waermeleitzahl || wert == &s.Waermedurchlasswiderstand) {
      wert->Status = KWX_STATUS_EINGABE;
      break;
    }
  return 0;
}

const std::string& CSKopf::GetSektion() {
  static const std::string sektion = kSektion;
  return sektion;
}

int CSKopf::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  int fehler = 0;
  std::string m1, m2;
  Daemmwiderstand.PruefeGrenzen(m1, fehlerIds, &fehler);
  Daemmdicke.PruefeGrenzen(m2, fehlerIds, &fehler);
  meldungen = m1 + m2;
  return fehler;
}

void CSKopf::UebernehmeEingabe(EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) {
  if (seiten.empty()) throw std::invalid_argument("CSKopf::UebernehmeEingabe: no input page");
  zv::results::KopfDokument& doc = zv::results::Kopfdokument();
  if (seiten.size() >= 2 && seiten[1]) {
    if (const auto* kopie = dynamic_cast<const CSKopf*>(seiten[1]->Kopie())) {
      if (!IstGleich(*kopie)) doc.SetzeGeaendert();
      KopiereVon(*kopie);
    }
  }
  if (auto* seite = dynamic_cast<zv::results::MuendungsSeite*>(seiten[0])) {
    if (seite->Arbeitskopie() != Muendung) doc.SetzeGeaendert();
    Muendung = seite->Arbeitskopie();
  }
  Muendung.EingabeStatus = 1;
  EingabeStatus = 1;
  std::string meldungen;
  if (Muendung.PruefeAlleGrenzen(meldungen, nullptr) > 0) Muendung.EingabeStatus = 2;
  const int art = Verkleidung.Wert;
  if ((art == VERKLEIDUNG_FREI || art == VERKLEIDUNG_FREI_KALT) && PruefeAlleGrenzen(meldungen, nullptr) > 0)
    EingabeStatus = 2;
  if (Muendung.EingabeStatus == 2) EingabeStatus = 2;
  if (baum && eintrag) {
    baum->SetzeBild(eintrag, EingabeStatus);
    if (AnlagenBaum::Eintrag kind = baum->ErstesKind(eintrag)) baum->SetzeBild(kind, EingabeStatus);
  }
}

void CSKopf::FuelleBaumzweig(AnlagenBaum* baum, AnlagenBaum::Eintrag eltern) {
  if (!baum || baum->ErstesKind(eltern)) return;
  baum->NeuesKind(eltern, Text(kTextDaemmung, "Zusätzliche Wärmedämmung"), EingabeStatus, 1);
}

void CSKopf::OeffneEingabe(EingabeSeiten& seiten, void* eltern) {
  zv::results::KopfSeitenFabrik* fabrik = zv::results::Kopfseitenfabrik();
  if (!fabrik) return;
  if (EingabeSeite* seite = fabrik->NeueMuendungsSeite(Muendung, Zulauf, eltern)) seiten.push_back(seite);
  auto kopie = std::make_unique<CSKopf>();
  kopie->KopiereVon(*this);
  if (EingabeSeite* seite = fabrik->NeueKopfSeite(std::move(kopie), eltern)) seiten.push_back(seite);
}

// ---------------------------------------------------------------- copy and comparison

void CSKopf::KopiereVon(const CSKopf& o) {
  if (this == &o) return;
  EingabeStatus = o.EingabeStatus;
  Verkleidung = o.Verkleidung;
  Daemmwiderstand = o.Daemmwiderstand;
  Daemmdicke = o.Daemmdicke;
  WdwAnrechenbar = o.WdwAnrechenbar;
  AlphaAussen = o.AlphaAussen;
  Schichten = o.Schichten;
  MitSchichten = o.MitSchichten;
  Flaeche = o.Flaeche;
  Form = o.Form;
  Raum = o.Raum;
  Aufbau = o.Aufbau;
  Reserve = o.Reserve;
  Muendung = o.Muendung;
  AktFall = o.AktFall;
  Ergebnisse.clear();
  for (const auto& e : o.Ergebnisse) {
    if (!e) {
      Ergebnisse.push_back(nullptr);
      continue;
    }
    auto kopie = std::make_unique<CErgebnis>();
    kopie->KopiereVon(*e);
    Ergebnisse.push_back(std::move(kopie));
  }
  if (o.ErgebnisMF) {
    if (!ErgebnisMF) ErgebnisMF = std::make_unique<CErgebnis_MF>(*o.ErgebnisMF);
    else ErgebnisMF->KopiereVon(*o.ErgebnisMF);
  }
}

bool CSKopf::IstGleich(const CSKopf& o) const {
  return Daemmwiderstand.Wert == o.Daemmwiderstand.Wert && Daemmdicke.Wert == o.Daemmdicke.Wert &&
         WdwAnrechenbar.Wert == o.WdwAnrechenbar.Wert && AlphaAussen.Wert == o.AlphaAussen.Wert &&
         Flaeche == o.Flaeche && Reserve == o.Reserve && Muendung == o.Muendung &&
         Schichten.IstGleich(o.Schichten) && Form == o.Form && MitSchichten == o.MitSchichten &&
         Verkleidung.Wert == o.Verkleidung.Wert && EingabeStatus == o.EingabeStatus;
}
