// The basic-data chapter of the listing.
#include "calc/document/zorvanedoc.h"
#include "calc/plant/umfeld.h"
#include "calc/results/ausgabezeile.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "kwxlib/core/einheit.h"
#include "kwxlib/core/globals.h"

void GrunddatenAusgabeZeilen(CZorvaneDoc& doc, int& kapitel, CAusgabeListe& zeilen) {
  ++kapitel;
  CGrunddaten& g = doc.Aufbau.m_Grunddaten;
  const std::string nummer = zv::results::AusgabeNummer(kapitel, 0, 0);
  auto zeile = [&](const std::string& text, const std::string& einheit, std::initializer_list<CWDouble*> werte) {
    auto z = std::make_unique<CAusgabeZeile>();
    z->Bezeichnung = text;
    z->Einheit = einheit;
    z->Nummer = nummer;
    int k = 0;
    for (CWDouble* w : werte) w->GetDruckText(z->Wert[k++]);
    zeilen.push_back(std::move(z));
  };
  auto einheit = [](const CWDouble& w) { return EinheitListe().GetName(w.AnzeigeEinheit); };
  zeile("Grunddaten der Berechnung", "", {});
  zeile("geodätische Höhe", einheit(g.m_GeoHoehe), {&g.m_GeoHoehe});
  zeile("Strömungstechn. Sicherheitszahl", "", {&g.m_Se});
  // The restrictive calculation kind fixes these values, it does not make
  // them less part of the proof: a reviewer checks the design temperatures
  // and the air data of every calculation, so they are listed whatever the
  // calculation kind.
  zeile("Korrekturfaktor fehlende Beharrung", "", {&g.m_Sh});
  zeile("Außenlufttemperatur", einheit(g.m_Aussentemperatur[0]), {&g.m_Aussentemperatur[0]});
  zeile("Umgebungslufttemperaturen", "", {});
  CWDouble* muendung = doc.Aufbau.Strukturcode(2) != 0 ? g.m_TuoF : g.m_Tuo;
  zeile(" - an der Mündung", einheit(muendung[0]), {&muendung[0], &muendung[1], &muendung[2]});
  zeile(" - im Freien", einheit(g.m_Tul[0]), {&g.m_Tul[0], &g.m_Tul[1], &g.m_Tul[2]});
  zeile(" - im Kaltbereich", einheit(g.m_Tuu[0]), {&g.m_Tuu[0], &g.m_Tuu[1], &g.m_Tuu[2]});
  zeile(" - im Warmbereich", einheit(g.m_Tuh[0]), {&g.m_Tuh[0], &g.m_Tuh[1], &g.m_Tuh[2]});
  zeile(" - im Aufstellraum", einheit(g.m_Tub[0]), {&g.m_Tub[0], &g.m_Tub[1], &g.m_Tub[2]});
  // The air pressure in the unit its column names, to 0.01 Pa as every
  // pressure of the report.
  CWDouble luftdruck = g.m_Luftdruck[0];
  if ((luftdruck.RechenEinheit & 0xFF00) == 0x0300)
    luftdruck.Wert = EinheitListe().RechneUm(luftdruck.Wert, luftdruck.RechenEinheit, 0x0300);
  luftdruck.RechenEinheit = luftdruck.AnzeigeEinheit = 0x0300;
  zeile("Außenluftdruck", "Pa", {&luftdruck});
  zeile("Dichte Außenluft", "kg/m³", {&g.m_Luftdichte[0]});
  zeile("Dichte Außenluft (mit Nebenluft)", "kg/m³", {&g.m_Luftdichte[1]});
  zeile("Gaskonstante Außenluft", "J/(kg*K)", {&g.m_RL});
}
