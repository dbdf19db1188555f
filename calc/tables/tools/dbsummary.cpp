// zv_dbsummary [database-folder]
//
// Opens a database folder (default: the database the build wrote from
// data/) as the calculation program does and prints its tables with their
// record counts and the fuel table of every appliance kind (fuel number,
// row, name id) with the coefficients of the first fuel row.
#include <cstdio>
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

}  // namespace

int main(int argc, char** argv) {
  KonsolenMeldungen meldungen;
  kwx::setMessages(&meldungen);
  const std::string ordner = argc > 1 ? argv[1] : StandardDatenbankPfad();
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
