#include "calc/plant/supply/raum.h"

#include "kwxlib/core/einheit.h"
#include "kwxlib/core/grenzpruefung.h"
#include "platform/archive/archive.h"

CRaum::CRaum() {
  Laenge.SetBeschreibung(1218, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M, EINHEIT_M, 0, 0, 10559, 0.1, 50.0);
  Breite.SetBeschreibung(1219, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M, EINHEIT_M, 0, 0, 10560, 0.1, 50.0);
  Grundflaeche.SetBeschreibung(1220, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M2, EINHEIT_M2, 0, 0, 10562, 0.01,
                               2500.0);
  Hoehe.SetBeschreibung(1222, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M, EINHEIT_M, 0, 0, 10561, 0.1, 10.0);
  Volumen.SetBeschreibung(1221, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M3, EINHEIT_M3, 0, 0, 10500, 0.001,
                          25000.0);
}

CRaum& CRaum::operator=(const CRaum& o) {
  if (this == &o) return *this;
  Laenge = o.Laenge;
  Breite = o.Breite;
  Grundflaeche = o.Grundflaeche;
  Hoehe = o.Hoehe;
  Volumen = o.Volumen;
  Flaechenvorgabe = o.Flaechenvorgabe;
  return *this;
}

const std::string& CRaum::GetSektion() {
  static const std::string kSektion = "RAUMVERBUND";
  return kSektion;
}

int CRaum::WertGeaendert(CWerte*) {
  if (Flaechenvorgabe) {
    Laenge.Wert = 0.0;
    Breite.Wert = 0.0;
  } else {
    Grundflaeche.Wert = Laenge.Wert * Breite.Wert;
  }
  Volumen.Wert = Hoehe.Wert * Grundflaeche.Wert;
  return 1;
}

int CRaum::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int fehler = 0;
  auto pruefe = [&](CWerte& w) { fehler += PruefeUndSammle(w, meldungen, fehlerIds); };
  if (Flaechenvorgabe == 0) {
    pruefe(Laenge);
    pruefe(Breite);
  }
  pruefe(Hoehe);
  pruefe(Volumen);
  EingabeStatus = fehler ? 2 : 1;
  return fehler;
}

void CRaum::Serialize(zv::archive::ArchiveWriter& ar) const {
  Laenge.Serialize(ar);
  Breite.Serialize(ar);
  Grundflaeche.Serialize(ar);
  Hoehe.Serialize(ar);
  Volumen.Serialize(ar);
  ar.u32(Flaechenvorgabe);
}

void CRaum::Serialize(zv::archive::ArchiveReader& ar) {
  Laenge.Serialize(ar);
  Breite.Serialize(ar);
  Grundflaeche.Serialize(ar);
  Hoehe.Serialize(ar);
  Volumen.Serialize(ar);
  Flaechenvorgabe = ar.u32();
}
