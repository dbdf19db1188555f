#include "calc/shell/berechnungsdatei.h"

#include <stdexcept>

#include "calc/document/zorvanedoc.h"
#include "platform/archive/archive.h"

namespace zv::shell {

namespace {
constexpr int kAktuelleVersion = 118;
}

std::string SchreibeBerechnungsdatei(CZorvaneDoc& doc) {
  doc.SetzeAktuell();
  if (doc.WaermeListe.empty() || doc.VerbListe.empty() || doc.SchornListe.empty())
    throw std::invalid_argument("Die Anlage braucht einen Wärmeerzeuger, ein Verbindungsstück und einen Schornstein.");
  g_DateiVersion = kAktuelleVersion;
  zv::archive::ArchiveWriter ar;
  ar.i32(kAktuelleVersion);
  ar.string("");
  ar.string("");
  doc.Bemerkung.Serialize(ar);
  doc.Aufbau.Serialize(ar);
  doc.AufRaum.Serialize(ar);
  doc.WaermeListe.front()->Serialize(ar);
  doc.VerbListe.front()->Serialize(ar);
  doc.SchornListe.front()->Serialize(ar);
  doc.Projekt.Serialize(ar);
  doc.SKopf.Serialize(ar);
  return ar.data();
}

bool ImportiereBerechnungsdatei(CZorvaneDoc& doc, const std::string& daten, std::string& fehler) {
  doc.SetzeAktuell();
  CAufBauE aufbau;
  CAufRaum raum;
  CWaerme waerme;
  CVerb verb;
  CSchorn schorn;
  CSKopf kopf;
  CProjekt projekt;
  CWString bemerkung;
  try {
    zv::archive::ArchiveReader ar(daten);
    const int v = ar.i32();
    if (v < 1 || v > kAktuelleVersion) throw zv::archive::ArchiveError("Unbekannte Version der Berechnungsdatei.");
    g_DateiVersion = v;
    (void)ar.string();
    (void)ar.string();
    bemerkung.Serialize(ar);
    aufbau.Serialize(ar, v);
    raum.Serialize(ar, v);
    waerme.Serialize(ar, v, false);
    verb.Serialize(ar, v);
    schorn.Serialize(ar, v);
    projekt.Serialize(ar, v);
    kopf.Serialize(ar, v);
    if (!ar.atEnd()) throw zv::archive::ArchiveError("Die Berechnungsdatei ist länger als ihre Daten.");
  } catch (const std::exception& e) {
    // Nothing of a damaged file reaches the plant.
    fehler = std::string("Fehler beim Laden der Berechnung.\n") + e.what();
    return false;
  }
  doc.Bemerkung = bemerkung;
  CAufBauE neu = doc.Aufbau;
  neu.UebernimmAufbau(aufbau);
  neu.SetzeSystemArt(schorn.Wert7);
  doc.UebernimmAufbau(neu, 1, true);
  // Without a window nobody confirms the structure and the basic data:
  // the import marks them entered, as the other imports do.
  doc.Aufbau.m_Status = 1;
  doc.Aufbau.m_Grunddaten.m_Status = 1;
  doc.AufRaum.Zuluftart = raum.Zuluftart;
  doc.AufRaum.Foerderdruck = raum.Foerderdruck;
  doc.AufRaum.EingabeStatus = raum.EingabeStatus;
  doc.Projekt = projekt;
  if (doc.WaermeListe.empty() || doc.VerbListe.empty() || doc.SchornListe.empty()) {
    fehler = "Die Berechnungsdatei ergibt keine Anlage mit Wärmeerzeuger, Verbindungsstück und Schornstein.";
    return false;
  }
  CWaerme& w = *doc.WaermeListe.front();
  w.m_Hersteller.Text = waerme.m_Hersteller.Text;
  w.m_Typ.Text = waerme.m_Typ.Text;
  w.m_Brennstoff.Wert = waerme.m_Brennstoff.Wert;
  w.m_Baujahr.Text = waerme.m_Baujahr.Text;
  w.m_QnVL.Wert = waerme.m_QnVL.Wert;
  w.SucheInDatenbank();
  doc.VerbListe.front()->LeseSchnelldaten(verb);
  doc.SchornListe.front()->LeseSchnelldaten(schorn);
  std::string meldungen;
  doc.SKopf.EingabeStatus = doc.SKopf.PruefeAlleGrenzen(meldungen, nullptr) != 0 ? 2 : 1;
  doc.SetModifiedFlag(1);
  return true;
}

}  // namespace zv::shell
