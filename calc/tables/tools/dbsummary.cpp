// zv_dbsummary [database-folder]
//
// Opens a database folder (default: the program's database folder) as the
// calculation program does and prints its tables with their
// record counts and the fuel table of every appliance kind (fuel number,
// row, name id) with the coefficients of the first fuel row, and counts by
// class: construction types by use with their sizes, makers by kind, heat
// generators by fuel with their part-load and largest-draught figures.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "calc/tables/adresse_tabelle.h"
#include "calc/tables/bauart_tabelle.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/brst_tabelle.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/herstell_tabelle.h"
#include "calc/tables/kleine_tabellen.h"
#include "calc/tables/material_tabelle.h"
#include "calc/tables/plzort_tabelle.h"
#include "calc/tables/querschn_tabelle.h"
#include "calc/tables/sauger_tabelle.h"
#include "calc/tables/waermedb_tabelle.h"
#include "kwxlib/core/messages.h"
#include "platform/text/codepage.h"

namespace {

// Engine errors go to standard error here, with their caption.
class KonsolenMeldungen : public kwx::Messages {
 public:
  kwx::Answer messageBox(const std::string& text, const std::string& caption, kwx::Buttons buttons,
                         kwx::Icon) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    ++fehler;
    return kwx::defaultAnswer(buttons);
  }
  int fehler = 0;
};

void Zeile(const char* name, const char* inhalt, CTabelle* t) {
  const std::string text = zv::text::fitWidth(inhalt, 30);
  if (t && t->IstOffen())
    std::printf("  %-12s %s %5ld Datensätze\n", name, text.c_str(), t->AnzahlSaetze());
  else
    std::printf("  %-12s %s nicht geöffnet\n", name, text.c_str());
}

// Opening a folder creates the tables it lacks; a summary must not leave
// an empty database behind where none was, so it looks for the
// construction types' table first (any case of the name).
bool HaeltDatenbank(const std::string& ordner) {
  std::error_code fehler;
  for (const auto& e : std::filesystem::directory_iterator(ordner, fehler)) {
    std::string name = e.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name == "BAUART.DBF") return true;
  }
  return false;
}

bool Lebend(CTabelle& t, long r) { return t.GeheZu(r) && !t.Tabelle()->deleted(); }

// Construction types with the uses they are offered for and the sizes of
// each system.
void Bauarten(CDatenbank& db) {
  if (!db.m_pBauart || !db.m_pBauart->IstOffen()) return;
  CBauartTabelle& b = *db.m_pBauart;
  std::map<long, int> groessen;
  if (db.m_pQuerschn && db.m_pQuerschn->IstOffen()) {
    CQuerschnTabelle& q = *db.m_pQuerschn;
    for (long r = 1; r <= q.AnzahlSaetze(); ++r)
      if (Lebend(q, r)) ++groessen[q.Spalte("SYSNR").Ganz()];
  }
  struct Verwendung {
    const char* feld;
    const char* text;
    int anzahl = 0;
  } verwendungen[] = {{"SCHORN", "als Schornstein"},       {"EROHR", "als Innenrohr im Schacht"},
                      {"SCHACHT", "als Schacht"},          {"VERB", "als Verbindungsstück"},
                      {"LAS_HL", "als Luft-Abgas-System"}, {"FU", "feuchteunempfindlich"},
                      {"PUE", "für Überdruck"}};
  std::printf("Bauarten nach Verwendung:\n");
  for (long r = 1; r <= b.AnzahlSaetze(); ++r) {
    if (!Lebend(b, r)) continue;
    for (Verwendung& v : verwendungen)
      if (b.Spalte(v.feld).Logisch()) ++v.anzahl;
  }
  for (const Verwendung& v : verwendungen)
    std::printf("  %s %3d\n", zv::text::fitWidth(v.text, 26).c_str(), v.anzahl);
  std::printf("Bauarten mit ihren Querschnitten:\n");
  for (long r = 1; r <= b.AnzahlSaetze(); ++r) {
    if (!Lebend(b, r)) continue;
    const long sysnr = b.Spalte("SYSNR").Ganz();
    std::printf("  %5ld %s %3d Querschnitte\n", sysnr, zv::text::fitWidth(b.Spalte("BEZEICHNUN").Text(), 60).c_str(),
                groessen[sysnr]);
  }
}

void Hersteller(CDatenbank& db) {
  if (!db.m_pHerstell || !db.m_pHerstell->IstOffen()) return;
  CHerstellTabelle& h = *db.m_pHerstell;
  std::map<long, int> arten;
  for (long r = 1; r <= h.AnzahlSaetze(); ++r)
    if (Lebend(h, r)) ++arten[h.Spalte("VONWAS").Ganz()];
  std::printf("Hersteller nach Art: Abgassysteme %d, Wärmeerzeuger %d, Rauchsauger %d\n", arten[0], arten[1],
              arten[3]);
}

// Heat generators per fuel number: how many, how many with part load, how
// many with a largest permitted draught, and the range of nominal outputs.
void Waermeerzeuger(CDatenbank& db) {
  if (!db.m_pWaermeDB || !db.m_pWaermeDB->IstOffen()) return;
  CWaermeDBTabelle& w = *db.m_pWaermeDB;
  struct Summe {
    int anzahl = 0, teillast = 0, zugbegrenzt = 0;
    double qmin = 0.0, qmax = 0.0;
  };
  std::map<long, Summe> je;
  std::map<long, std::string> namen;
  if (db.m_pBrst && db.m_pBrst->IstOffen()) {
    CBrstTabelle& b = *db.m_pBrst;
    for (long r = 1; r <= b.AnzahlSaetze(); ++r)
      if (Lebend(b, r)) namen[b.Spalte("BRSTNR").Ganz()] = b.Spalte("BRST").Text();
  }
  for (long r = 1; r <= w.AnzahlSaetze(); ++r) {
    if (!Lebend(w, r)) continue;
    Summe& s = je[w.Spalte("BRST").Ganz()];
    const double qn = w.Spalte("QN").Zahl();
    s.qmin = s.anzahl == 0 ? qn : std::min(s.qmin, qn);
    s.qmax = s.anzahl == 0 ? qn : std::max(s.qmax, qn);
    ++s.anzahl;
    if (w.Spalte("TLFLAG").Ganz() != 0) ++s.teillast;
    if (w.Spalte("PFMAX").Zahl() != 0.0) ++s.zugbegrenzt;
  }
  std::printf("Wärmeerzeuger nach Brennstoff-Nr.:\n");
  for (const auto& [nr, s] : je)
    std::printf("  %2ld %s %2d %s %6.1f bis %6.1f kW, %2d mit Teillast, %2d mit größtem Förderdruck\n", nr,
                zv::text::fitWidth(namen[nr], 24).c_str(), s.anzahl, s.anzahl == 1 ? "Gerät, " : "Geräte,", s.qmin, s.qmax, s.teillast, s.zugbegrenzt);
}

}  // namespace

int main(int argc, char** argv) {
  KonsolenMeldungen meldungen;
  kwx::setMessages(&meldungen);
  const std::string ordner = argc > 1 ? argv[1] : StandardDatenbankPfad();
  if (!HaeltDatenbank(ordner)) {
    std::fprintf(stderr, "In %s liegt keine Datenbank (BAUART.DBF fehlt).\n", ordner.c_str());
    kwx::setMessages(nullptr);
    return 2;
  }
  int rc = 0;
  {
    CDatenbank db(ordner);
    db.OeffneDatenbanken();
    std::printf("Datenbank: %s\n", ordner.c_str());
    Zeile("BAUART", "Bauarten (Abgassysteme)", db.m_pBauart.get());
    Zeile("QUERSCHN", "Querschnitte", db.m_pQuerschn.get());
    Zeile("MATERIAL", "Materialien", db.m_pMaterial.get());
    Zeile("MATKENNW", "Materialkennwerte", db.m_pMatKennw.get());
    Zeile("HERSTELL", "Hersteller", db.m_pHerstell.get());
    Zeile("WAERMEDB", "Wärmeerzeuger", db.m_pWaermeDB.get());
    Zeile("BRST", "Brennstoffe", db.m_pBrst.get());
    Zeile("PLZORT", "Orte mit geodätischer Höhe", db.m_pPlzOrt.get());
    Zeile("SAUGER", "Rauchsauger", db.m_pSauger.get());
    Zeile("SONST", "Wertelisten", db.m_pSonst.get());
    Zeile("ZETAZUB", "Zubehör", db.m_pZetaZub.get());
    Zeile("ZVNPICT", "Bilder", db.m_pBild.get());
    Zeile("VARIANTE", "Varianten", db.m_pVariante.get());
    Zeile("INFODB", "Infotexte", db.m_pInfoDB.get());
    Zeile("ADRESSE", "Adressen", db.m_pAdresse.get());
    Zeile("BEMERKUN", "Bemerkungen", db.m_pBemerkung.get());
    Zeile("ZVNANWENDER", "Anwender", db.m_pAnwender.get());
    std::printf("  Versionswort WAERMEDB: %d\n", db.LiesWaermeDBVersion());
    Bauarten(db);
    Hersteller(db);
    Waermeerzeuger(db);
    // Fuel number, row and name id per appliance kind; variant 0 last, so
    // that the table stays loaded as the program starts with it.
    static const char* const kArten[] = {"Feuerstätten", "offene Kamine", "Abluftanlagen", "Variante 3"};
    for (unsigned v : {1u, 2u, 3u, 0u}) {
      if (db.m_pBrst) db.m_pBrst->LadeBrennstoffe(v);
      std::printf("Brennstofftabelle (%s): %d Zeilen\n", kArten[v], g_Brennstoffe.Letzte + 1);
      for (int i = 0; i <= g_Brennstoffe.Letzte; ++i) {
        const CBrennstoffSatz& b = g_Brennstoffe.Zeilen[i];
        std::printf("  Zeile %2d: Brennstoff-Nr. %2d, Text-Id %5d, Gruppe %u\n", i, b.BRSTNR, b.NameId, b.GRUPPE);
      }
    }
    if (g_Brennstoffe.Letzte >= 0) {
      const CBrennstoffSatz& b = g_Brennstoffe.Zeilen[0];
      std::printf("Zeile 0 der Feuerstätten:\n");
      std::printf("  CO2max %.2f %%, fm1 %.2f, fm2 %.3f, fR %.4f / %.4f, fw %.0f, Hu %.2f kWh/kg\n", b.CO2max,
                  b.FM1, b.FM2, b.FR_OK, b.FR_MK, b.FW, b.HU);
      std::printf("  cp-Koeffizienten fc0..fc3: %.1f %.3f %.6f %.4f\n", b.FC0, b.FC1, b.FC2, b.FC3);
    }
    if (db.m_bFehler || meldungen.fehler) rc = 1;
  }
  kwx::setMessages(nullptr);
  return rc;
}
