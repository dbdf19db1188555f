#include "calc/tables/sauger_tabelle.h"

#include <cctype>
#include <cmath>

#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"
#include "platform/xbase/error.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/relation.h"

using zv::xbase::Error;

namespace {
double TextZahl(const std::string& t) { return zv::text::parseDouble(t); }
}  // namespace

CSaugerTabelle::CSaugerTabelle(CDatenbank& db) : CTabelle(db) {
  Oeffne(db);
  ErzeugeRelation();
  Waehle("PRIMARY");
}

int CSaugerTabelle::Oeffne(CDatenbank& db) {
  return OeffneOderErzeuge(db.TabellenPfad("", "SAUGER"), GetSaugerFelder(), GetSaugerTags());
}

double CSaugerTabelle::SaugerKennlinie(double v) {
  const double a = TextZahl(Spalte("A").Text()), b = TextZahl(Spalte("B").Text());
  const double c = TextZahl(Spalte("C").Text()), d = TextZahl(Spalte("D").Text());
  return a * v * v * v + b * v * v + c * v + d;
}

void CSaugerTabelle::SaugerDiagrammBereich(double& druckBereich, double& volumenBereich) {
  volumenBereich = 500.0 * std::trunc((Spalte("VOLMAX").Zahl() + 500.0) / 500.0);
  druckBereich = 50.0 * std::trunc((TextZahl(Spalte("D").Text()) + 50.0) / 50.0);
}

bool CSaugerTabelle::LiesSaugerDaten(long recno, SaugerDaten& d) {
  if (!GeheZu(recno)) return false;
  d.a = TextZahl(Spalte("A").Text());
  d.b = TextZahl(Spalte("B").Text());
  d.c = TextZahl(Spalte("C").Text());
  d.d = TextZahl(Spalte("D").Text());
  d.volmin = Spalte("VOLMIN").Zahl();
  d.volmax = Spalte("VOLMAX").Zahl();
  d.bmp = Spalte("BMP").Text();
  d.omega = Spalte("OMEGA").Zahl();
  return true;
}

int CSaugerTabelle::FuelleSaugerListe(AuswahlListe& liste, double v, double druck, std::string& vorschlag,
                                      int hersteller, std::string& aktuell, int einsatzMaske, double dichte) {
  liste.Leere();
  vorschlag.clear();
  double bester = 9999999999999.0;
  const std::string land = ProfilLeseString("Sauger", "Land", "D");
  const std::string filter =
      ProfilLeseString("Sauger", zv::text::format("%d_%d", hersteller, einsatzMaske), "");
  if (m_pRelation) {
    // The country comes from the profile: quoted like any outside text.
    SetFilter(zv::text::format("HERSTELLER=%d .and. LAND=", hersteller) + zv::xbase::quotePadded(land, 4),
              "STR(VOLMAX)");
    // The usage filter is skipped for one company (the maker's own
    // installation, which sees every fan).
    const bool alle = m_AnwenderFirma == "roruruvu a/s";
    try {
      for (bool ok = m_pRelation->top(); ok; ok = m_pRelation->skip()) {
        if (!alle && (Spalte("EINSATZ").Ganz() & einsatzMaske) == 0) continue;
        const std::string bez = Spalte("BEZEICHNUN").Text(), typ = Spalte("TYP").Text();
        const std::string text = typ.empty() ? bez : bez + " (" + typ + ")";
        liste.Fuege(text, m_pTabelle->recno());
        if (Spalte("VOLMAX").Zahl() > v) {
          const double p = (dichte / 1.2) * SaugerKennlinie(v);
          const bool passt = filter.empty() || text.empty() || text.find(filter) != std::string::npos;
          if (passt && druck <= p && p <= bester) {
            bester = p;
            vorschlag = text;
          }
        }
      }
    } catch (const Error& e) {
      Melde(e);
    }
  }
  if (auto tab = aktuell.find('\t'); tab != std::string::npos) aktuell.erase(tab);
  while (!aktuell.empty() && std::isspace(static_cast<unsigned char>(aktuell.back()))) aktuell.pop_back();
  if (!aktuell.empty()) {
    if (int i = liste.Finde(aktuell); i >= 0) liste.auswahl = i;
    return 1;
  }
  aktuell = vorschlag;
  const int i = vorschlag.empty() ? -1 : liste.Finde(vorschlag);
  if (i < 0) {
    vorschlag = zv::text::hasString(10531) ? zv::text::loadString(10531) : "Keinen passenden Rauchsauger gefunden.";
    return 0;
  }
  liste.auswahl = i;
  return 1;
}
