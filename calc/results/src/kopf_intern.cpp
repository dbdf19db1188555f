#include "calc/results/src/kopf_intern.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "calc/plant/aufbau.h"
#include "calc/results/kopfumfeld.h"
#include "calc/results/kopfschritt.h"
#include "calc/results/skopf.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/werte.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace zv::results {

namespace {

// Texts of the head step, the head's rows, the display rows and the proof
// of function. The HTML templates live here too, so that a translated text
// table changes the page without a code change.
constexpr zv::text::StringEntry kKopfTexte[] = {
    {137, "mit Kondensation"},
    {138, "NL aktiv"},
    {139, "VL/Einstellwert"},
    {140, "TL"},
    {141, "Wrz. aus"},
    {10003, "notwendiger Förderdruck Zuluft"},
    {10021, "Funktionsnachweis"},
    {10033, "Druckbedingung"},
    {10034, "Temperaturbedingung"},
    {10037, "erfüllt"},
    {10038, "nicht erfüllt"},
    {10048, "mittlere Abgasgeschwindigkeit"},
    {10067, "Druckbedingung : alle Wrz. Volllast"},
    {10069, "Druckbedingung : alle Wrz. Teillast"},
    {10077, "Alle Feuerstätten bei max. Leistung"},
    {10078, "Alle Feuerstätten bei min. Leistung"},
    {10125, "Austrittstemperatur"},
    {10127, "Abgasgeschwindigkeit Austritt"},
    {10140, "Förderdruck Zuluft"},
    {10176, "SCHICHTENAUFBAU"},
    {10177, "WLZ   "},
    {10178, "WDW   "},
    {10216, "Feuerstätte"},
    {10254, "notw. Unterdruck Abgaseinführung"},
    {10255, "Unterdruck Abgaseinführung"},
    {10271, "Funktionstechnische Bewertung"},
    {10272, "Die Bedingungen nach EN 13384 Teil 2 sind alle erfüllt !"},
    {10273, "Die Bedingungen nach EN 13384 Teil 2 sind NICHT erfüllt !"},
    {10274, "Mündung"},
    {10275, "Temperatur"},
    {10276, "Wärmeübergangskoeffizient, außen :"},
    {10277, "Wärmedurchgangskoeffizient :"},
    {10278, "Innenwandtemperatur :"},
    {10279, "Grenztemperatur :"},
    {10280, "Drücke"},
    {10281, "Unterdruck Abgaseinführung :"},
    {10282, "Überdruck Abgaseinführung :"},
    {10283, "notw. Unterdruck Abgaseinführung :"},
    {10284, "vorhand. Überdruck Abgaseinführung :"},
    {10290, "Pz - Pze"},
    {10291, "Pzoe - Pzo"},
    {10292, "Tiob - Tg"},
    {10296, "Pz - PB "},
    {10297, "Pz-(PB+Pfv2)"},
    {10298, "Volllast/Einstellwert"},
    {10299, "Teillast"},
    {10300, "/NLV"},
    {10301, "entfällt"},
    {10302, "Tiob"},
    {10303, "Tob"},
    {10304, "Tg"},
    {10305, "Pz"},
    {10306, "Pzo"},
    {10307, "Pze"},
    {10308, "Pzoe"},
    {10309, "Pzmin"},
    {10310, "wmin"},
    {10311, "PB"},
    {10312, "B%d.%d : %.2f "},
    {10313, "B%d : %.1f "},
    {10314, "S : %.1f "},
    {10315, "mtat  "},
    {10316, "m    "},
    {10317, "mtat-m "},
    {10318, "Einzelbetrieb mit max. Leistung"},
    {10319, "Einzelbetrieb mit min. Leistung"},
    {10320, "Unterdruck gegenüber Aufstellraum"},
    {10321, "Pz    "},
    {10322, "PB    "},
    {10323, "Pz - PB "},
    {10324, "Tiob   "},
    {10325, "Tg    "},
    {10326, "Tiob-Tg "},
    {10327, "Abschnitt %d"},
    {10351, "Im Freien"},
    {10352, "Im Freien und im Kaltbereich"},
    {10353, "Dicke Wärmedämmung"},
    {10354, "anrechenbarer Wärme.widerstand"},
    {10355, "d"},
    {10402, "Ergebnis"},
    {10420, "*) Für diese Betriebszustände ist eine Berechnung nach EN 13384 Teil 2 nicht möglich !"},
    {10503, "Belegung %d"},
    {10556,
     "Nach Herstellerangaben ist bei Einbau eines Rauchsaugers lt. Anlage die Funktionssicherheit der "
     "Abgasanlage gewährleistet !"},
    {10606, "Innenwandtemperatur Austritt"},
    {10673, "pL"},
    {10674, "RhoL"},
    {10730, "Tirb - Tg"},
    {10775, "DIN18160-1 (S.47,A.11.2)"},
    {10831, "Die Bedingungen sind alle erfüllt !"},
    {10832, "Die Bedingungen sind NICHT alle erfüllt !"},
    {10842, "Verkleidung im Freien"},
    {10843, "Verkleidung im Freien, Verkleidung hinterlüftet, Luftschichtdicke 1 bis 5 cm"},
    {10912, "Feuerstätte %d.%d"},
    {10913, "Druckbedingung : Einzelbetrieb, Volllast"},
    {10914, "keine rechnerische Lösung!"},
    {10930, "Druckbedingung : Einzelbetrieb, Teillast"},
    {10931, "Druckbedingung : max. Unterdruck, Volllast"},
    {10932, "Druckbedingung : max. Unterdruck, Teillast"},
    {10935, "Größter zulässiger Unterdruck"},
    {10936, "Kleinster zulässiger Überdruck"},
    {10937, "Pwcmax"},
    {10938, "Pwocmin"},
    {10939, "Pwmax"},
    {10940, "Pwomin"},
    {10943, "Druckbedingung : min. Überdruck, Volllast"},
    {10944, "Druckbedingung : min. Überdruck, Teillast"},
    {10947, "Druckbedingung : max. Betriebsdruck (DVGW)"},
    {10948, "Pzem - Pzm"},
    {10949, "Pzom - Pzoem"},
    {10970, "Achtung: Es wurden nicht alle Betriebszustände überprüft."},
    {10971, "Info Berechnungsgang"},
    {10972, "Iterationen"},
    {10973, "DIN-Flag"},
    {10974, "Abschnittslänge"},
    // An appliance without a largest permitted draught in the states of
    // the largest draught.
    {10975, "nicht geprüft: kein Pwmax angegeben"},
    {10976, "nicht geprüft: kein Pwomin angegeben"},
    {13001,
     R"(<table cellspacing="1" cellpadding="0" border="0" ><tr><td colspan="2" class="kopfzeile">%s</td></tr><tr><td>%s</td><td class="%s">%s</td></tr><tr><td>%s</td><td class="%s">%s</td></tr></table>)"},
    {13002, R"(<tr><td colspan="3" class="kopfzeile">%s</td></tr>)"},
    {13003, R"(<tr><td>%s</td><td style="width:70px">%s</td><td class="%s">%s</td></tr>)"},
    {13004, "P<sub>Z</sub> - P<sub>Ze</sub>"},
    {13005, "P<sub>Z</sub> - P<sub>B</sub>"},
    {13006, "T<sub>iob</sub> - T<sub>g</sub>"},
    {13007, "T<sub>irb</sub> - T<sub>g</sub>"},
    {13008, "P<sub>Z</sub>"},
    {13009, "P<sub>Ze</sub>"},
    {13010, "T<sub>ob</sub>"},
    {13011, "P<sub>B</sub>"},
    {13012, "T<sub>g</sub>"},
    {13013, "&omega;<sub>m</sub>"},
    {13014, "T<sub>iob</sub>"},
    {13015, "T<sub>irb</sub>"},
    {13016, "P<sub>ZOe</sub> - P<sub>ZO</sub>"},
    {13017, "P<sub>ZO</sub>"},
    {13018, "P<sub>ZOe</sub>"},
    {13019, "m<sub>Wc</sub> - m<sub>W</sub>"},
    {13020, R"(<table width="100%%" cellspacing="1" cellpadding="2" border="0" >)"},
    // The margin of the largest draught: what is permitted less what the
    // appliance gets, as every margin of the proof reads (not negative:
    // fulfilled).
    {13021, "P<sub>wmax</sub> - P<sub>wcmax</sub>"},
    {13022, "P<sub>wocmin</sub> - P<sub>womin</sub>"},
    {13023, "P<sub>zomax</sub> - P<sub>zo</sub>"},
    {13024, "P<sub>Zemax</sub> - P<sub>Zmax</sub>"},
    {13025, "P<sub>ZOmin</sub> - P<sub>ZOemin</sub>"},
    {13027, "&omega;<sub>o</sub>"},
    {13028, "P<sub>wmax</sub>"},
    {13029, "P<sub>wcmax</sub>"},
    {13030, "P<sub>wocmin</sub>"},
    {13031, "P<sub>womin</sub>"},
};

}  // namespace

void RegistriereKopfRechnung() {
  zv::text::registerStrings(kKopfTexte);
  SetzeKopfSchritt(&EinfachKopfSchritt);
}

namespace intern {

std::string T(int id) { return zv::text::loadString(id); }

std::string Fuelle(const std::string& vorlage, std::initializer_list<Arg> args) {
  std::string aus;
  auto naechstes = args.begin();
  for (std::size_t i = 0; i < vorlage.size(); ++i) {
    const char c = vorlage[i];
    if (c != '%' || i + 1 >= vorlage.size()) {
      aus += c;
      continue;
    }
    if (vorlage[i + 1] == '%') {
      aus += '%';
      ++i;
      continue;
    }
    // %[.N](s|d|f)
    std::size_t j = i + 1;
    int stellen = -1;
    if (vorlage[j] == '.') {
      std::size_t k = j + 1;
      int n = 0;
      while (k < vorlage.size() && std::isdigit(static_cast<unsigned char>(vorlage[k])) && n < 20)
        n = n * 10 + (vorlage[k++] - '0');
      stellen = n;
      j = k;
    }
    const char art = j < vorlage.size() ? vorlage[j] : '\0';
    if (art != 's' && art != 'd' && art != 'f') {
      aus += c;
      continue;
    }
    i = j;
    if (naechstes == args.end()) continue;
    const Arg& a = *naechstes++;
    const double zahl = a.art == Arg::ZAHL ? a.zahl : static_cast<double>(a.ganz);
    switch (art) {
      case 's':
        aus += a.art == Arg::TEXT ? a.text : zv::text::format("%g", zahl);
        break;
      case 'd':
        aus += a.art == Arg::TEXT ? a.text : zv::text::format("%ld", static_cast<long>(zahl));
        break;
      default:
        if (a.art == Arg::TEXT) aus += a.text;
        else aus += zv::text::format("%.*f", stellen < 0 ? 6 : stellen, zahl);
        break;
    }
  }
  return aus;
}

double R2(double x) { return Runden(x, 100.0); }
double R1(double x) { return Runden(x, 10.0); }
double R3(double x) { return Runden(x, 1000.0); }

bool Ueberdruck(const CAufBauE* s) { return s && s->Ueberdruck() != 0; }
bool Nebenluft(const CAufBauE* s) { return s && s->m_Nebenluft.Wert != 0; }
bool Feucht(const CAufBauE* s) { return s && s->Feucht() != 0; }
int FeuerstaettenArt(const CAufBauE* s) { return s ? s->FeuerstaettenArt() : 0; }
const CAufBauE* Struktur(const CSKopf& kopf) { return kopf.Aufbau ? kopf.Aufbau : Kopfdokument().Aufbau(); }

std::string WertText(double x) {
  CWDouble w;
  w.Wert = x + 0.0;  // no "-0"
  std::string t;
  w.GetWertText(t);
  return t;
}

std::string Html(const std::string& text) {
  std::string aus;
  aus.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': aus += "&amp;"; break;
      case '<': aus += "&lt;"; break;
      case '>': aus += "&gt;"; break;
      case '"': aus += "&quot;"; break;
      default: aus += c; break;
    }
  }
  return aus;
}

}  // namespace intern
}  // namespace zv::results
