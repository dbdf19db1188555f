#include "calc/document/exchange/webportal.h"

#include <string>
#include <vector>

#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/components/querschnitte.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/waermedb_tabelle.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/xmlelement.h"
#include "platform/text/cformat.h"
#include "platform/xbase/relation.h"

namespace zv::exchange {

namespace {

constexpr int kBauweiseSystem = 6;
constexpr int kSystemSchacht = 17;
constexpr int kTStueck = 12;
constexpr int kEinfuehrung = 23;

void Anhaengen(std::string& fehler, const std::string& text) {
  if (text.empty()) return;
  if (!fehler.empty() && fehler.back() != '\n') fehler += '\n';
  fehler += text;
}

// Range check of a component: status 2 and its text on failure, else 1.
template <class T, class S>
void Pruefe(T& k, S& status, std::string& fehler) {
  std::string meldungen;
  if (k.PruefeAlleGrenzen(meldungen, nullptr) != 0) {
    status = 2;
    Anhaengen(fehler, meldungen.empty() ? std::string("Eingabewerte außerhalb der Grenzen") : meldungen);
  } else {
    status = 1;
  }
}

// The nominal width of the section's system nearest to `d`.
double Nennweite(const CRohr& r, double d) {
  std::vector<CRohr::Nennweite> groessen;
  if (const SystemQuerschnitte* q = GetSystemQuerschnitte())
    for (const SystemGroesse& g : q->Groessen(r.GetSystemNr(), 0)) groessen.push_back({g.Weite1, g.W1S});
  return r.NaechsteNennweite(d, nullptr, groessen);
}

// A pipe section with the first wall layer of a system, as the portal
// names it by its system number.
void SetzeSystemwand(CRohr& r, int system) {
  r.Wanddicke.Status = 2;
  r.Rauhigkeit.Status = r.RauhigkeitAussen.Status = r.RauhigkeitSchacht.Status = 2;
  r.Schichten.LadeSystemSchicht(system, 0, r.Rauhigkeit.Wert, r.RauhigkeitAussen.Wert, r.RauhigkeitSchacht.Wert, 0);
  r.Bauweise.Wert = kBauweiseSystem;
  r.Waermewiderstand.Status = 3;
}

// One element "VORUZIR": recipient, heat generator, room, connecting piece
// and chimney section. False (with the message box) when the heat
// generator is not in the table.
bool LeseVoruzir(CZorvaneDoc& doc, const CXmlElement& e, WebImport& erg) {
  CProjekt& p = doc.Projekt;
  std::string anrede, vorname, name, wert;
  e.LeseAttribut("ANREDE", anrede);
  e.LeseAttribut("VORNAME", vorname);
  e.LeseAttribut("NAME", name);
  std::string zeile1 = anrede != "-" ? anrede + " " : std::string();
  if (!vorname.empty()) zeile1 += vorname + " ";
  if (!name.empty()) zeile1 += name + " ";
  p.Text(CProjekt::ENAME1) = zeile1;
  const std::pair<const char*, CProjekt::Wert> felder[] = {
      {"FIRMA", CProjekt::ENAME2}, {"ANSCHRIFT", CProjekt::ESTR}, {"PLZ", CProjekt::EPLZ},
      {"ORT", CProjekt::EORT},     {"EMAIL", CProjekt::EEMAIL}};
  for (const auto& [attribut, feld] : felder) {
    wert.clear();
    e.LeseAttribut(attribut, wert);
    p.Text(feld) = wert;
  }
  p.Status = 1;

  // The heat generator by its number; the number enters the query as a
  // number, never as text.
  const long wrznr = e.LeseAttributInt("WRZNR", 0);
  const std::string filter = zv::text::format("WRZNR = %ld", wrznr);
  CDatenbank* db = zv::plant::Datenbank();
  CWaermeDBTabelle* t = db && db->m_pWaermeDB && db->m_pWaermeDB->IstOffen() ? db->m_pWaermeDB.get() : nullptr;
  zv::xbase::Relation* r = nullptr;
  if (t) {
    t->SetFilterWaermeDB(filter, "");
    r = t->Relation();
  }
  if (!t || !r || !r->top()) {
    if (t) t->SetFilterWaermeDB("", "");
    kwx::messages().info(filter + " Finde DB nicht");
    Anhaengen(erg.Fehler, filter + " Finde DB nicht");
    return false;
  }
  const bool pwu = t->Spalte("PWUFLAG").Ganz() != 0;

  CAufBauE neu = doc.Aufbau;
  if (pwu) neu.m_Ueberdruck.Wert = 1;
  neu.m_Feucht.Wert = 1;
  neu.m_Lage.Wert = static_cast<std::int16_t>(e.LeseAttributInt("LAGE", 0));
  const int art = e.LeseAttributInt("ART", 0);
  neu.m_Systemart.Wert = static_cast<std::int32_t>(art == 0 ? (pwu ? 0x10000120 : 0x10000110) : 0x10000000);
  neu.m_Variante.Text.clear();
  neu.m_Status = 1;
  neu.m_Grunddaten.m_Status = 1;
  doc.UebernimmAufbau(neu, 1, true);
  doc.Aufbau.m_Status = 1;
  doc.Aufbau.m_Grunddaten.m_Status = 1;
  if (doc.WaermeListe.empty() || doc.SchornListe.empty()) {
    t->SetFilterWaermeDB("", "");
    Anhaengen(erg.Fehler, "Die Anlage hat keinen Wärmeerzeuger oder keinen Schornstein.");
    return true;
  }
  CWaerme& w = *doc.WaermeListe.front();
  w.LadeAusDatenbank(*t);
  t->SetFilterWaermeDB("", "");
  Pruefe(w, w.m_Status, erg.Fehler);

  // Installation room: a small appliance sits in a ventilation compound.
  const bool klein = w.m_QnVL.Wert < 30.0;
  doc.AufRaum.Foerderdruck.Wert = klein ? 4.0 : 3.0;
  doc.AufRaum.Zuluftart.Wert = klein ? 1 : 0;
  Pruefe(doc.AufRaum, doc.AufRaum.EingabeStatus, erg.Fehler);

  double dAbgas = 0, a = 0, b = 0, dl = 0, al = 0, bl = 0;
  w.GetQuerschnitt(dAbgas, a, b, 0, dl, al, bl, 0);
  double dVerb = dAbgas;
  if (doc.Aufbau.AbsVerb() >= 0 && !doc.VerbListe.empty()) {
    CVerb& v = *doc.VerbListe.front();
    SetzeSystemwand(v, e.LeseAttributInt("SYSVERB", 0));
    v.Laenge.Wert = e.LeseAttributDouble("LV", 0.0);
    v.WirksameHoehe.Wert = e.LeseAttributDouble("HV", 0.0);
    v.QForm.Wert = 0;
    v.Dh.Wert = e.LeseAttributDouble("DHV", 0.0);
    if (v.Dh.Wert == 0.0) v.Dh.Wert = Nennweite(v, dAbgas);
    v.BerechneGeometrie();
    dVerb = v.Dh.Wert;
    Pruefe(v, v.EingabeStatus, erg.Fehler);
  }

  CSchorn& s = *doc.SchornListe.front();
  SetzeSystemwand(s, e.LeseAttributInt("SYSSCHORN", 0));
  s.Laenge.Wert = s.WirksameHoehe.Wert = e.LeseAttributDouble("HOEHE", 0.0);
  s.Gesamthoehe.Wert = e.LeseAttributDouble("HGES", 0.0);
  s.QForm.Wert = 0;
  s.Dh.Wert = e.LeseAttributDouble("DH", 0.0);
  if (s.Dh.Wert != 0.0) {
    s.Dh.Wert = Nennweite(s, dVerb);
    erg.DurchmesserAngepasst = true;
  }
  s.BerechneGeometrie();
  if (s.GetLuftfuehrung() != 0) {
    s.QFormS.Wert = static_cast<std::int16_t>(e.LeseAttributInt("QFORM_S", 0));
    s.DhS.Wert = s.SeiteAS.Wert = e.LeseAttributDouble("LW1_S", 0.0);
    s.SeiteBS.Wert = e.LeseAttributDouble("LW2_S", 0.0);
    s.BerechneSchachtGeometrie();
    double r1 = 0, r2 = 0, r3 = 0;
    s.Schichten.LadeSystemSchicht(kSystemSchacht, 4, r1, r2, r3, 0);
    s.WanddickeSchacht.Wert = 0.115;
  }
  s.WinkelUebernehmen = 1;
  s.Formstuecke.FuegeWiderstandEin(doc.Aufbau.m_Ueberdruck.Wert != 0 ? kTStueck : kEinfuehrung, 87.0, 0, 0xFFFF, 1,
                                   "");
  Pruefe(s, s.EingabeStatus, erg.Fehler);

  doc.SKopf.Muendung.SetzeStandard();
  doc.SKopf.EingabeStatus = 1;
  return true;
}

}  // namespace

WebImport ImportiereWebText(CZorvaneDoc& doc, const std::string& text) {
  WebImport erg;
  doc.SetzeAktuell();
  CXmlElement e;
  int pos = 0;
  while (e.LeseTag(text, pos)) {
    if (e.IstEndeTag() || e.GetName() != "VORUZIR") continue;
    if (!LeseVoruzir(doc, e, erg)) return erg;
  }
  if (!erg.Fehler.empty()) return erg;
  zv::run::CRechenlauf lauf(doc);
  if (lauf.PruefeEingaben() == 0) {
    erg.Fehler = "Die Eingaben der Anlage sind unvollständig oder fehlerhaft.";
    return erg;
  }
  // The structure taken over once more: its presets apply to the plant as
  // it now stands.
  const CAufBauE aufbau = doc.Aufbau;
  doc.UebernimmAufbau(aufbau, 1, true);
  doc.SetModifiedFlag(1);
  erg.Bereit = true;
  return erg;
}

WebImport ImportiereWebProjekt(CZorvaneDoc& doc, const WebPortalBibliothek& lib, const std::string& projektId) {
  WebImport erg;
  if (!lib.GetProjektDaten) {
    erg.Fehler = "Die Bibliothek des Web-Portals (_VoruZIR) ist nicht verfügbar.";
    return erg;
  }
  doc.WebBibliothekStopp = lib.StoppDAO;
  std::string text;
  if (!lib.GetProjektDaten(projektId, text)) {
    erg.KeinProjekt = true;
    erg.Fehler = "Das Web-Portal hat zum Projekt " + projektId + " keine Daten geliefert.";
    return erg;
  }
  return ImportiereWebText(doc, text);
}

}  // namespace zv::exchange
