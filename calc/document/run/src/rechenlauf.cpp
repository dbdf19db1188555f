#include "calc/document/run/rechenlauf.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "calc/document/zorvanedoc.h"
#include "calc/physics/calc_exeption.h"
#include "calc/physics/rechnen.h"
#include "calc/plant/abgaszustand.h"
#include "calc/results/ergebnis.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/grenzpruefung.h"
#include "kwxlib/core/messages.h"
#include "platform/archive/archive.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace zv::run {

namespace {

constexpr int kEingabeFehlerhaft = 186;
constexpr int kKeineSichereLoesung = 57350;
constexpr int kKeineLoesung = 10876;
constexpr int kKeineQuerschnitte = 10376;

void Zeige(int id) {
  const std::string text = zv::text::loadString(id);
  kwx::messages().messageBox(text, {}, kwx::Buttons::Ok, kwx::Icon::Warning);
}

// What the input check tells about the object it stops at: the standard
// sentence, then the object and each of its values out of range with the
// bound and the value ("gestreckte Länge: 0,0 <= Lv <= 200,0 m – Wert:
// 300 m"). The object's own range check runs on a copy where the object
// has one (the check rounds what it looks at) and without a message window
// (it may warn as its page would).
template <class T>
std::string Fehlerbericht(T& objekt, const std::string& name) {
  std::string text = zv::text::loadString(kEingabeFehlerhaft);
  const kwx::OhneMeldungsfenster still;
  const GrenzmeldungMitWert mitWert;
  std::string meldungen;
  if constexpr (std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>) {
    T kopie;
    kopie = objekt;
    kopie.PruefeAlleGrenzen(meldungen, nullptr);
  } else {
    objekt.PruefeAlleGrenzen(meldungen, nullptr);
  }
  meldungen = LesbareGrenzmeldungen(meldungen);
  if (!meldungen.empty()) text += "\n\n" + name + ":\n" + meldungen;
  return text;
}

}  // namespace

CRechenlauf::CRechenlauf(CZorvaneDoc& doc) : D(doc) {}
CRechenlauf::~CRechenlauf() = default;

void CRechenlauf::LoescheLaufListen() {
  OptiSchritteE.clear();
  OptiSchritteMF.clear();
}

void CRechenlauf::KeineLoesung() {
  LetzterFehler = KEINE_LOESUNG;
  D.ErgebnisGueltig = 0;
  ErgebnisseVorhanden = false;
  D.Optimieren = 0;
  D.Abbruch = 0;
  Zeige(kKeineLoesung);
}

double CRechenlauf::MittelLufttemperatur(double a, double b) const {
  switch (static_cast<std::uint32_t>(D.Aufbau.m_Systemart.Wert)) {
    case 0x20001130u: case 0x20001230u: case 0x20010000u: case 0x20010130u:
    case 0x20010230u: case 0x20012000u: case 0x20012110u: case 0x20012120u:
      return (a + b) * 0.5;
    default:
      return b;
  }
}

// ---- Product designations ----

void CRechenlauf::BildeKennzeichnungen() {
  const bool mf = D.Mehrfachbelegung != 0;
  // Single occupancy: the fuel of the first heat generator and the
  // available draught of the first result. Multiple occupancy: a
  // connecting piece takes the fuel of the heat generator feeding it; the
  // chimney sections take the fuel of the heat generator whose fuel group
  // is the most demanding (query 4: 2 solid and oil, 1 gas).
  int brennstoffPlant = D.WaermeListe.empty() ? 0 : D.WaermeListe[0]->m_Brennstoff.Wert;
  if (mf) {
    std::intptr_t hoechste = -1;
    for (std::size_t i = 0; i < D.WaermeListe.size(); ++i) {
      const CWaerme& w = *D.WaermeListe[i];
      const std::intptr_t g = D.Abfrage(4, w.Belegung, w.Position);
      if (g > hoechste) {
        hoechste = g;
        brennstoffPlant = w.m_Brennstoff.Wert;
      }
    }
  }
  const double zugSO = D.SKopf.AnzahlErgebnisse() > 0 && D.SKopf.Ergebnisse[0] ? D.SKopf.Ergebnisse[0]->Pz : 0.0;
  const int slotT = m_Slot[6];
  auto kennzeichne = [&](CRohr& r, bool verb) {
    if (r.ZustaendeA.empty() || r.ZustaendeB.empty() || !r.ZustaendeA[0] || !r.ZustaendeB[0]) return;
    const CRechnen* a = r.ZustaendeA[0].get();
    if (mf && slotT >= 0 && slotT < static_cast<int>(r.ZustaendeA.size()) && r.ZustaendeA[static_cast<std::size_t>(slotT)])
      a = r.ZustaendeA[static_cast<std::size_t>(slotT)].get();
    const CRechnen& b = *r.ZustaendeB[0];
    int brennstoff = brennstoffPlant;
    if (mf && verb)
      if (const auto* w = dynamic_cast<const CWaerme*>(r.GetZulauf(MODUL_WAERME, -1, -1)))
        brennstoff = w->m_Brennstoff.Wert;
    r.Kennzeichnung.BildeKennzeichnung(*a, b, mf ? b.Druck2 : zugSO, brennstoff, verb);
  };
  for (auto& v : D.VerbListe) kennzeichne(*v, true);
  for (auto& s : D.SchornListe) kennzeichne(*s, false);
}

// ---- Command 40005 ----

void CRechenlauf::OnBerechnen() {
  D.SendeAnAnsicht(KWXDlgCloseMessage(), 1, -1);
  if (D.ErgebnisGueltig) return;
  // The settings stand as they are when the command starts: the components
  // read them once per calculation instead of asking the file every step.
  ProfilFesthalten profilHalten;
  // The plant's case records belong to inputs that have changed since; the
  // run builds them anew. Without them the plant is stored once: for the
  // recovery file and for the undo step of this calculation.
  std::string eingaben;
  if (Wiederherstellung || Schnappschuss) {
    D.VerwerfeErgebnisse();
    try {
      eingaben = D.SpeichereFuerWiederherstellung();
    } catch (const std::exception&) {
      D.Serialisiert = 0;  // a record that cannot be written: no recovery file, no undo step
    }
  }
  if (Wiederherstellung && !eingaben.empty())
    CZorvaneDoc::SchreibeWiederherstellung(eingaben);  // a file that cannot be written is skipped
  if (!PruefeEingaben()) return;
  const bool optimierung = D.Optimieren != 0;
  if (!optimierung) D.UndoAktiv = 1;
  D.Auswahl = -1;
  LetzterFehler = 0;
  try {
    if (D.Mehrfachbelegung)
      BerechneMehrfachbelegung();
    else
      BerechneEinfachbelegung();
  } catch (int fehler) {
    // The components end a run without solution with the integer 1; the
    // program goes on with the results invalid.
    if (m_Fortschritt) m_Fortschritt->Ende();
    LetzterFehler = fehler;
    D.ErgebnisGueltig = 0;
    ErgebnisseVorhanden = false;
    D.Optimieren = 0;
    D.Abbruch = 0;
    if (fehler == KEINE_LOESUNG) Zeige(kKeineLoesung);
  } catch (const std::invalid_argument&) {
    // The head step refuses a state it cannot turn into a finite result.
    KeineLoesung();
  } catch (const std::runtime_error&) {
    // A section whose physics gives no finite number.
    KeineLoesung();
  }
  // The combustion-air ducts of a complete room-air compound.
  if (D.LuftVerbund.EingabeStatus == 1 && D.LuftVerbund.Wurzel) D.LuftVerbund.Wurzel->BerechneZuluftLeitungen();
  // The value types show a calculated value only while the process-wide
  // flag says the results are valid; the run sets it as it finishes (a plant
  // view mirrors it too, but the automatic modes and their prints have none:
  // there every calculated value printed as "*", read back as 0).
  ErgebnisseGueltig = D.ErgebnisGueltig != 0 ? 1 : 0;
  // The step of this calculation: its inputs, to be calculated again when
  // it is restored. A cross-section optimisation changes the sizes as it
  // goes: its step is the plant as it left it, with its results.
  if (D.UndoAktiv && Schnappschuss && (optimierung || !eingaben.empty())) {
    CUndoSchritt schritt;
    if (optimierung) {
      schritt = D.SchrittJetzt();
    } else {
      schritt.Archiv = std::move(eingaben);
      schritt.Nachrechnen = D.ErgebnisGueltig != 0;
    }
    schritt.Saugermodus = SaugerModusGelaufen;
    D.MerkeBerechnung(std::move(schritt));
  }
  if (Automatisch && !Debug) {
    Dialoge().PosteBefehl(1065);
    Dialoge().PosteBefehl(57665);
  }
}

// ---- Input check ----

int CRechenlauf::PruefeEingaben() {
  // The message names the faulty values; the posted command opens the
  // object's pages at the first of them.
  auto fehler = [&](int befehl, const std::string& bericht) {
    kwx::messages().messageBox(bericht, {}, kwx::Buttons::Ok, kwx::Icon::Warning);
    Dialoge().PosteBefehl(befehl);
    return 0;
  };
  CAufBauE& a = D.Aufbau;
  if (a.GetEingabeStatus() != 1) return fehler(32777, Fehlerbericht(a, "Aufbau Feuerungsanlage"));
  if (a.m_Grunddaten.GetEingabeStatus() != 1)
    return fehler(40001, Fehlerbericht(a.m_Grunddaten, "Grunddaten der Berechnung"));
  const bool mf = D.Mehrfachbelegung != 0;
  const bool las = a.m_Zuluft.Wert != 0;
  if (mf && !las && !D.GemeinsamerRaum) {
    for (const auto& r : D.RaumListeMF)
      if (r && r->GetEingabeStatus() != 1) return fehler(40006, Fehlerbericht(*r, "Aufstellraum"));
  } else if (!las && D.AufRaum.GetEingabeStatus() != 1) {
    return fehler(40006, Fehlerbericht(D.AufRaum, "Aufstellraum"));
  }
  for (int i = static_cast<int>(D.WaermeListe.size()) - 1; i >= 0; --i) {
    CWaerme& w = *D.WaermeListe[static_cast<std::size_t>(i)];
    if (w.GetEingabeStatus() != 1) {
      D.EditWaerme = i;
      return fehler(32771, Fehlerbericht(w, w.GetBezeichnung()));
    }
  }
  if (mf && !D.WaermeListe.empty()) {
    const int letzte = D.WaermeListe.back()->BrauchtZuluftpruefung();
    for (int i = 0; i + 1 < static_cast<int>(D.WaermeListe.size()); ++i) {
      if (D.WaermeListe[static_cast<std::size_t>(i)]->BrauchtZuluftpruefung() == letzte) continue;
      if (!kwx::messages().askYesNo(zv::text::loadString(1065))) {
        D.EditWaerme = i;
        Dialoge().PosteBefehl(32771);
        return 0;
      }
    }
  }
  for (std::size_t i = 0; i < D.VerbListe.size(); ++i) {
    CVerb& v = *D.VerbListe[i];
    v.PruefeLuftspalt();
    v.GrenzWdwErreicht = v.PruefeGrenzWDW();
    if (v.GetEingabeStatus() != 1) {
      D.EditVerb = static_cast<int>(i);
      return fehler(32780, Fehlerbericht(v, v.GetBezeichnung()));
    }
  }
  double laenge = 0.0;
  const int hoechste = static_cast<int>(D.Abfrage(48, 0, 0));
  for (std::size_t i = 0; i < D.SchornListe.size(); ++i) {
    CSchorn& s = *D.SchornListe[i];
    if (s.Belegung != hoechste || s.Luftfuehrung == 0) s.SetzeZusatzwert(0.0);
    laenge += s.Laenge.Wert;
    s.PruefeLuftspalt();
    s.GrenzWdwErreicht = s.PruefeGrenzWDW();
    if (s.GetEingabeStatus() != 1) {
      D.EditSchorn = static_cast<int>(i);
      return fehler(32785, Fehlerbericht(s, s.GetBezeichnung()));
    }
  }
  const bool kopfInBenutzung = laenge > 0.0 && !D.SchornListe.empty();
  if (kopfInBenutzung && D.SKopf.GetEingabeStatus() == 2) return fehler(40003, Fehlerbericht(D.SKopf, "Mündung"));
  if (a.m_Nebenluft.Wert != 0 && D.NebenLuft.GetEingabeStatus() != 1)
    return fehler(40004, Fehlerbericht(D.NebenLuft, "Nebenluftvorrichtung"));
  if (a.m_Waermetauscher.Wert != 0 && D.WTauscher.GetEingabeStatus() != 1)
    return fehler(41538, Fehlerbericht(D.WTauscher, "Wärmetauscher"));
  if (!mf && a.m_AbgasAbluft.Wert != 0 && D.AbgasAbluft.GetEingabeStatus() != 1)
    return fehler(41035, Fehlerbericht(D.AbgasAbluft, "Abluftöffnung"));

  // Flow safety coefficient.
  CWDouble& sf = a.m_Grunddaten.m_Se;
  if (sf.Status != 0) {
    if (a.Strukturcode(1) != 0) {
      if (!D.WaermeListe.empty()) {
        const CWaerme& w = *D.WaermeListe[0];
        const bool teillast = w.m_Teillast.Wert != 0 && w.m_Kennlinie.m_Art <= 0;
        sf.Wert = (w.m_PwVL.Wert >= 0.0 || (teillast && w.m_PwTL.Wert >= 0.0)) ? 1.5 : 1.2;
      }
    } else if (!las) {
      sf.Wert = 1.5;
    } else {
      sf.Wert = 1.2;
      for (const auto& w : D.WaermeListe)
        if (w->BrauchtZuluftpruefung()) sf.Wert = 1.5;
    }
  }
  if (CModul* wurzel = D.GetWurzel()) {
    int i0 = 0;
    double d0 = 0.0, d1 = 0.0;
    wurzel->UebergabeKette(&i0, &d0, &d1);
    wurzel->VerteileAbzweigMerkmal(0);
  }
  LoescheLaufListen();
  return 1;
}

}  // namespace zv::run
