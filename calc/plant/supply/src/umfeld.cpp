#include "calc/plant/supply/umfeld.h"


#include "platform/text/string_table.h"

namespace zv::supply {

namespace {

const ZuluftAbfrage* g_Abfrage = nullptr;

// The texts of the installation room, the ducts, the room-air compound,
// the room dimensions and the overflow opening.
constexpr zv::text::StringEntry kTexte[] = {
    {23, "Nennwärmeleistung:\t\t%.1f <= Qn <=%.1f"},
    {36, "lichte Weite:\t\t\tWert von %.3f bis %.3f"},
    {40, "F1 = Hilfe"},
    {47, "F1 = Hilfe, F5 = Maßeinheit"},
    {51, "F1 = Hilfe, F5 = Maßeinheit"},
    {57, "F1 = Hilfe, F2 = als Vorschlag, F4 = Auswahlfenster"},
    {63, "Durchmesser:\t\t\tWert von %.3f bis %.3f"},
    {64, "lichte Weite:\t\t\tWert von %.3f bis %.3f"},
    {65, "lichte Weite:\t\t\tWert von %.3f bis %.3f"},
    {74, "F1 = Hilfe, F5 = Maßeinheit"},
    {76, "mittlere Rauhigkeit:\t\t\t%.4f <= r <= %.4f"},
    {85, "F1 = Hilfe, F3 = Vorschlag"},
    {92, "Widerstandbeiwert:\t\t\t%.2f <= ZETA <= %.2f"},
    {111, "F1 = Hilfe, F3 = Vorschlag, F5 = Maßeinheit"},
    {113, "Strömungstechnische Sicherheitszahl : Wert von %.1f bis %.2f"},
    {148, "notwendiger Förderdruck Zuluft: Wert von %.1f bis %.1f"},
    {196, "rund"},
    {197, "quadratisch"},
    {198, "rechteckig"},
    {199, "oval"},
    {221, "F1 = Hilfe, F4 = Auswahl, F5 = Maßeinheit"},
    {231, "Zulufttemperatur: Wert von %.1f bis %.1f"},
    {232, "gestreckte Länge : Wert von %.1f bis %.1f"},
    {252, "ja"},
    {253, "nein"},
    {262, "Heizraum"},
    {263, "Lüftungsverbund"},
    {264, "-"},
    {265, "Belüftung über Verbrennungsluftleitung"},
    {266, "F1 = Hilfe, F4 = Auswahl"},
    {10000, "Aufstellraum"},
    {10002, "Verbrennungsluft über Ringspalt/Verbrennungsluftleitung"},
    {10003, "notwendiger Förderdruck Zuluft"},
    {10004, "Exponent"},
    {10037, "erfüllt"},
    {10038, "nicht erfüllt"},
    {10097, "Strömungstechn. Sicherheitszahl"},
    {10144, "gestreckte Länge"},
    {10149, "mittlere Rauhigkeit"},
    {10157, "Querschnittsform"},
    {10158, "- Durchmesser"},
    {10159, "- Kantenlänge/hyd.Durchmesser"},
    {10160, "- lichte Weite 1"},
    {10161, "- lichte Weite 2"},
    {10162, "- hydraulischer Durchmesser"},
    {10168, "EINZELWIDERSTANDSZAHLEN"},
    {10169, "Anzahl "},
    {10170, "Winkel "},
    {10171, "Zeta"},
    {10188, "L"},
    {10190, "Dh"},
    {10191, "lw1"},
    {10192, "lw2"},
    {10216, "Feuerstätte"},
    {10220, "ZETA-Wert"},
    {10301, "entfällt"},
    {10337, "Brennstoff"},
    {10342, "Nennwärmeleistung"},
    {10356, "Verbrennungsluftleitung"},
    {10357, "Zulufttemperatur"},
    {10382, "r"},
    {10383, "Tl"},
    {10384, "Zeta"},
    {10471, "keine Tür/Öffnung"},
    {10472, "Innentür ohne Dichtung"},
    {10473, "Innentür ohne Dichtung 1cm gekürzt"},
    {10474, "Innentür mit Dichtung"},
    {10475, "Innentür mit Dichtung 1cm gekürzt"},
    {10476, "Innentür mit Dichtung 1,5cm gekürzt"},
    {10477, "Öffnung 150 cm²"},
    {10478, "Öffnung 2x150 cm²"},
    {10479, "Öffnung 300 cm²"},
    {10480, "Offener Durchgang"},
    {10481, "Feuerraumöffnung"},
    {10482, "Kein Fenster"},
    {10483, "Fenster mit Dichtung"},
    {10484, "Fenster ohne Dichtung"},
    {10485, "Gebläse ins Freie"},
    {10486, "Öffnung ins Freie"},
    {10487, "Kanal ins Freie"},
    {10488, "Keine Öffnung ins Freie"},
    {10489, "Raumheizer"},
    {10490, "Voratsheizerr"},
    {10491, "Kombiheizer"},
    {10492, "Umlauf-/Durchlaufwasserheizer"},
    {10493, "Gasheizkessel"},
    {10494, "Ölofen"},
    {10495, "Kaminofen"},
    {10496, "Kachelofen"},
    {10497, "Offener Kamin"},
    {10498, "Gebläsebrenner"},
    {10499, "nicht vorhanden"},
    {10500, "Raumvolumen:\t\t\tzwischen %.1f und %.1f m³."},
    {10501, "Volumenstrom:\t\t\tzwischen %.1f und %.1f m³/h."},
    {10503, "Belegung %d"},
    {10504, "Projekt"},
    {10505, "Aufstellraum"},
    {10506, "Nachweis Verbrennungsluft"},
    {10507, "Schutzziel 1"},
    {10508, "vorhand."},
    {10509, "benötigt"},
    {10510, "Bilanz"},
    {10511, "(Verdünnungsraum)"},
    {10512, "Schutzziel 2"},
    {10513, "Verbrennungsluft"},
    {10514, "Raumvolumen"},
    {10515, "Fenster"},
    {10516, "Zuluft"},
    {10517, "Volumenstrom"},
    {10518, "Abluft"},
    {10519, "zusätzliche Feuerstätte"},
    {10520, "Oberfläche"},
    {10521, "anrechenbarer Volumenstrom"},
    {10522, "Tür/Öffnung"},
    {10523, "F1 = Hilfe, F3 = Vorschlag"},
    {10558, "F1 = Hilfe, F2 = Ermitteln"},
    {10559, "Raum - Länge:\t\t\tzwischen %.1f und %.1f m."},
    {10560, "Raum - Breite:\t\t\tzwischen %.1f und %.1f m."},
    {10561, "Raum - Höhe:\t\t\tzwischen %.1f und %.1f m."},
    {10562, "Raum - Grundfläche:\t\t\tzwischen %.1f und %.1f m²."},
    {10563, "Überprüfen Sie bitte die eingegebenen Werte."},
    {10565, "Summe Zetawert"},
    {10570, "Vorgabe (nach TRGI)"},
    {10571, "Vorgabe (nach ZVSHKI)"},
    {10573, "Leistung"},
    {10574, "Oberfläche"},
    {10575, "Feuerraum"},
    {10576, "Oberfläche:\t\t\tzwischen %.4f und %.4f m²"},
    {10577, "Feuerraumöffnung:\t\t\tzwischen %.4f und %.4f m²"},
    {10578, "F1 = Hilfe, F2 = Ermitteln, F5 = Maßeinheit"},
    {10580, "Die Druckdifferenz ist nicht ausreichend.\nEine Zuluftleitung kann daher nicht dimensioniert werden."},
    {10867, "Verbrennungsluftmassenstrom"},
    {10875, "Überströmöffnung"},
    {10876, "Für die eingegebene Anlage wird keine rechnerische Lösung gefunden.\nVerändern sie verschiedene "
            "Kennwerte der Feuerungsanlage und wiederholen sie die Berechnung."},
    {10878, "Verbrennungslufttemperatur"},
    {10879, "mittlere Dichte Ringspalt"},
    {10880, "Dichte Überströmöffnung"},
    {10881, "Unterdruck Überströmöffnung"},
    {10882, "Widerstandsdruck Ringspalt"},
    {10883, "Widerstandsdruck Überströmöffnung"},
    {10893, "Zuluftmassenstrom"},
    {10894, "Zuluftvolumenstrom"},
};

}  // namespace

void SetzeZuluftAbfrage(const ZuluftAbfrage* abfrage) { g_Abfrage = abfrage; }

const ZuluftAbfrage& Zuluft() {
  static const ZuluftAbfrage keine;
  return g_Abfrage ? *g_Abfrage : keine;
}

void RegistriereZuluftTexte() { zv::text::registerStrings(kTexte); }

std::string ListenText(int id) {
  std::string t = zv::text::loadString(id);
  const auto p = t.find(';');
  if (p != std::string::npos) t.resize(p);
  return t;
}

}  // namespace zv::supply
