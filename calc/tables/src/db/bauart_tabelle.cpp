#include "calc/tables/bauart_tabelle.h"

#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "platform/xbase/error.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/relation.h"

using zv::xbase::Error;

std::string GetBauartPfad(const CDatenbank& db) { return db.TabellenPfad("B", "BAUART"); }

CBauartTabelle::CBauartTabelle(CDatenbank& db) : CTabelle(db) {
  Oeffne(db);
  Waehle("PRIMARY");
  ErzeugeRelation();
}

int CBauartTabelle::Oeffne(CDatenbank& db) {
  // "Global"/"WithDBPfad" = 0 opens a bare BAUART in the current folder.
  const bool mitPfad = ProfilLeseInt("Global", "WithDBPfad", 1) != 0;
  const std::string pfad = mitPfad ? GetBauartPfad(db) : std::string("BAUART");
  return OeffneOderErzeuge(pfad, GetBauartFelder(), GetBauartTags());
}

bool CBauartTabelle::GeheZuSystem(int sysnr) {
  if (!m_pTabelle) return false;
  bool gefunden = false;
  try {
    m_pTabelle->selectTag("KEY_SYS");
    gefunden = m_pTabelle->seek(static_cast<double>(sysnr)) == zv::xbase::SeekResult::Found;
  } catch (const Error& e) {
    Melde(e);
  }
  const long recno = m_pTabelle->recno();
  Waehle("PRIMARY");
  if (gefunden) m_pTabelle->go(recno);
  return gefunden;
}

double CBauartTabelle::BauartWA(int sysnr) { return GeheZuSystem(sysnr) ? Spalte("WA").Zahl() : 0.0; }

bool CBauartTabelle::IstLasSystem(int sysnr) {
  return GeheZuSystem(sysnr) && (Spalte("LAS_HL").Logisch() || Spalte("LAS_NHL").Logisch());
}

std::string CBauartTabelle::BauartBezeichnung(int sysnr) {
  return GeheZuSystem(sysnr) ? Spalte("BEZEICHNUN").Text() : std::string();
}

bool CBauartTabelle::SucheBauartName(std::string_view bezeichnung, long* recno) {
  if (!m_pRelation) return false;
  // The designation is quoted, so any character in it is searched as text.
  SetFilter(GleichText("BEZEICHNUN", bezeichnung), "");
  bool gefunden = false;
  try {
    gefunden = m_pRelation->top();
  } catch (const Error& e) {
    Melde(e);
  }
  if (recno) *recno = m_pTabelle->recno();
  return gefunden;
}

void CBauartTabelle::WandleVerwendung() {
  const long n = AnzahlSaetze();
  static const struct {
    int bit;
    const char* feld;
  } kBits[] = {{1, "VERB"}, {2, "SCHORN"}, {4, "SCHACHT"}, {8, "PUE"}, {16, "EROHR"}, {32, "FU"}};
  for (long r = 1; r <= n; ++r) {
    if (!GeheZu(r)) break;
    const long verwendung = Spalte("VERWENDUNG").Ganz();
    const long kat = Spalte("KATINDEX").Ganz();
    for (const auto& b : kBits) Spalte(b.feld).SetzeLogisch((verwendung & b.bit) != 0);
    if (kat == 1 || kat == 3 || kat == 5 || kat == 7 || kat == 11 || kat == 13) Spalte("FU").SetzeLogisch(true);
    if (kat == 4 || kat == 5 || (kat >= 8 && kat <= 11)) Spalte("AUFSATZ").SetzeLogisch(true);
    Spalte("VERWENDUNG").SetzeZahl(0);
    Spalte("KATINDEX").SetzeZahl(0);
    if (r % 10 == 0 || r == n) Schreibe();
  }
}
