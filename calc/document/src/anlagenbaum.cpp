#include "calc/document/anlagenbaum.h"

#include "calc/document/zorvanedoc.h"

void FuelleAnlagenBaum(CZorvaneDoc& doc, AnlagenBaumLeeren& baum) {
  doc.NavListe.clear();
  if (CModul* w = doc.GetWurzel()) w->SammleModule(doc.NavListe);
  baum.Leere();
  baum.NeuesKind(0, "Projektdaten", doc.Projekt.GetEingabeStatus(), kBaumProjekt);
  // The structure's own page items (occupancy table, components ...).
  const auto aufbau = baum.NeuesKind(0, "Aufbau Feuerungsanlage", doc.Aufbau.GetEingabeStatus(), kBaumAufbau);
  doc.Aufbau.FuelleBaumzweig(baum, aufbau);
  baum.NeuesKind(0, "Grunddaten der Berechnung", doc.Aufbau.m_Grunddaten.GetEingabeStatus(), kBaumGrunddaten);
  // With the supply-air switch on the rooms are entered with the supply.
  if (doc.Aufbau.m_Zuluft.Wert == 0) {
    // A multiple-occupancy plant whose heat generators stand in rooms of
    // their own lists those; sharing one room it has the installation room
    // as a single-occupancy plant has, with its supply duct only where the
    // room draws its air through one (a room with an opening has none to
    // check).
    const bool eigeneRaeume = doc.Mehrfachbelegung && !doc.GemeinsamerRaum && !doc.RaumListeMF.empty();
    if (eigeneRaeume) {
      baum.NeuesKind(0, "Aufstellraum", doc.RaumListeMF[0]->GetEingabeStatus(), kBaumRaumMF);
    } else {
      const auto e = baum.NeuesKind(0, "Aufstellraum", doc.AufRaum.GetEingabeStatus(), kBaumAufstellraum);
      if (doc.AufRaum.Zuluftart.Wert == 3) doc.AufRaum.FuelleBaumzweig(&baum, e);
    }
  }
  for (std::size_t i = 0; i < doc.NavListe.size(); ++i) {
    CModul* m = doc.NavListe[i];
    if (!m) continue;
    const auto e = baum.NeuesKind(0, m->GetBezeichnung(), m->GetEingabeStatus(), static_cast<int>(i));
    m->FuelleBaumzweig(&baum, e);
  }
}
