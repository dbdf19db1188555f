#include "calc/tables/waermedb_tabelle.h"

#include <map>
#include <tuple>

#include "calc/tables/brennstoffe.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/importe.h"
#include "calc/tables/soundex.h"
#include "kwxlib/core/globals.h"
#include "platform/system/files.h"
#include "platform/xbase/error.h"
#include "platform/xbase/relation.h"
#ifdef ZV_TABLES_MIT_DBSTRUK
#include "kwxlib/dbstruk/modify_db_struk.h"
#endif

using zv::xbase::Error;

namespace {

// Largest number in use, then the last one handed out: one per table, for
// the whole process, so a number is never handed out twice in a run.
int g_LetzteWrzNr = 0;
int g_LetzteWrzBttNr = 0;

int NaechsteNummer(CTabelle& t, int& cache) {
  if (cache == 0 && t.Tabelle()) {
    zv::xbase::Table& tab = *t.Tabelle();
    const long vorher = tab.recno();
    const long n = t.AnzahlSaetze();
    for (long r = 1; r <= n; ++r) {
      if (!t.GeheZu(r)) break;
      const int nr = static_cast<int>(t.Spalte("WRZNR").Ganz());
      if (nr > cache) cache = nr;
    }
    if (vorher > 0) t.GeheZu(vorher);
  }
  return ++cache;
}

// A write that fails half-way must not leave a blank or half-filled
// appliance in the table: the appended record is dropped (marked deleted,
// removed at the next pack).
void VerwirfAngehaengten(CTabelle& t) {
  try {
    t.Tabelle()->revert();
    t.Tabelle()->setDeleted(true);
    t.Tabelle()->flush();
  } catch (const Error&) {
  }
}

}  // namespace

CWaermeDBTabelle::CWaermeDBTabelle(CDatenbank& db) : CTabelle(db) {
  Oeffne(db);
  Waehle("KEY_H");
  ErzeugeRelation();
  if (ProfilLeseInt("Datenbank", "WDBNeu", 0) != 0) WandleBrennstoffCodes();
}

int CWaermeDBTabelle::Oeffne(CDatenbank& db) {
  return OeffneOderErzeuge(db.TabellenPfad("W", "WAERMEDB"), GetWaermeDBFelder(), GetWaermeDBTags());
}

void CWaermeDBTabelle::WandleBrennstoffCodes() {
  if (!m_pRelation) return;
  SetFilter("HAND=.T. .and. BRENNSTOFF <> -1", "");
  int offen = 0;
  try {
    for (bool ok = m_pRelation->top(); ok; ok = m_pRelation->skip()) {
      const int code = static_cast<int>(Spalte("BRENNSTOFF").Ganz());
      if (code >= 0 && code <= 13) Spalte("BRST").SetzeZahl(NeueBrennstoffNr(code));
      if (++offen == 10) {
        m_pTabelle->flush();
        offen = 0;
      }
    }
    if (offen) m_pTabelle->flush();
    m_pTabelle->reindex();
  } catch (const Error& e) {
    Melde(e);
  }
  SetFilter("", "");
}

int CWaermeDBTabelle::NeueWrzNr() { return NaechsteNummer(*this, g_LetzteWrzNr); }

int CWaermeDBTabelle::SchreibeWaermeDBSatz(const WaermeDBSatz& s, bool neueNummer) {
  if (!m_pTabelle) return 0;
  try {
    m_pTabelle->appendBlank();
  } catch (const Error& e) {
    Melde(e);
    return 0;
  }
  auto z = [&](const char* feld, double wert) { Spalte(feld).SetzeZahl(wert); };
  try {
    z("BRST", s.brstnr);
    z("BRENNSTOFF", -1);
    z("QN", s.qn); z("QF", s.qf); z("QF_F", s.qfF); z("ETA", s.eta); z("ETA_F", s.etaF);
    z("CO2", s.co2); z("CO2_F", s.co2F); z("M", s.m); z("M_F", s.mF); z("TW", s.tw);
    z("PW", s.pw); z("PW_F", s.pwF); z("PWU", s.pwu);
    z("TLFLAG", s.teillast ? 1 : 0);
    if (s.teillast) {
      z("QN_TL", s.qnTL); z("QF_TL", s.qfTL); z("QF_F_TL", s.qfFTL); z("ETA_TL", s.etaTL);
      z("ETA_F_TL", s.etaFTL); z("CO2_TL", s.co2TL); z("CO2_F_TL", s.co2FTL); z("M_TL", s.mTL);
      z("M_F_TL", s.mFTL); z("TW_TL", s.twTL); z("PW_TL", s.pwTL); z("PW_F_TL", s.pwFTL);
      z("PWU_TL", s.pwuTL);
    }
    z("QFORM", s.qform); z("DHW", s.dhw); z("L1", s.l1); z("L2", s.l2);
    if (HatFeld("DHA")) z("DHA", s.dha);
    z("FEU_BR", s.feuBr); z("FEU_H", s.feuH);
    Spalte("HERSTELLER").SetzeText(s.hersteller);
    Spalte("TYPSOUND").SetzeText(BildeSoundex(s.typ));
    Spalte("TYP").SetzeText(s.typ);
    Spalte("BAUJAHR").SetzeText(s.baujahr);
    z("VOLFLAG", s.volflag); z("VOLO2", s.volo2); z("PWUFLAG", s.pwuflag);
    Spalte("HAND").SetzeLogisch(true);
    if (HatFeld("BETA")) {
      z("BETA", s.beta); z("KONZ", s.konz);
      Spalte("CENR").SetzeText(s.cenr);
      if (neueNummer) z("WRZNR", NeueWrzNr());
    }
    if (HatFeld("PFMAX")) z("PFMAX", s.pfmax);
    m_pTabelle->flush();
  } catch (const Error& e) {
    Melde(e);
    VerwirfAngehaengten(*this);
    return 0;
  }
  return 1;
}

int CWaermeDBTabelle::ErneuereLuftverhaeltnisse(const std::function<double(CWaermeDBTabelle&)>& luftverhaeltnis) {
  if (!m_pTabelle) return 0;
  const long n = AnzahlSaetze();
  long r = 1;
  try {
    for (; r <= n; ++r) {
      if (!m_pTabelle->go(r)) break;
      Spalte("BETA").SetzeZahl(luftverhaeltnis(*this));
      if (r % 100 == 0) m_pTabelle->flush();
    }
    m_pTabelle->flush();
  } catch (const Error& e) {
    Melde(e);
    m_pTabelle->revert();
  }
  return static_cast<int>(r - 1);
}

namespace {
const WaermeDBRechnung* g_Rechnung = nullptr;
}  // namespace

void SetzeWaermeDBRechnung(const WaermeDBRechnung* rechnung) { g_Rechnung = rechnung; }
const WaermeDBRechnung* GetWaermeDBRechnung() { return g_Rechnung; }

int CWaermeDBTabelle::ErneuereLuftverhaeltnisse() {
  if (!g_Rechnung || !g_Rechnung->luftverhaeltnis) return 0;
  return ErneuereLuftverhaeltnisse(g_Rechnung->luftverhaeltnis);
}

int CWaermeDBTabelle::ImportiereSortimentserweiterung(const std::string& datei) {
  if (!g_Rechnung || !g_Rechnung->sortimentGeraet) return 0;
  return ImportiereSortimentserweiterung(datei, g_Rechnung->sortimentGeraet);
}

int CWaermeDBTabelle::ImportiereSortimentserweiterung(
    const std::string& datei,
    const std::function<std::optional<WaermeDBSatz>(const std::vector<std::string>& felder)>& geraet) {
  if (!m_pTabelle) return 0;
  const auto text = zv::sys::readFile(datei);
  if (!text) return 0;
  int n = 0;
  for (const std::string& zeile : TeileZeilen(*text)) {
    const auto felder = LiesSortimentZeile(zeile);
    if (!felder) continue;
    if (const auto satz = geraet(*felder)) n += SchreibeWaermeDBSatz(*satz, false);
  }
  return n;
}

namespace {

// The record as stored (Windows-1252), for the duplicate report.
std::string SatzText(zv::xbase::Table& t) {
  std::string text;
  for (int i = 0; i < t.fieldCount(); ++i) text += t.field(i).raw();
  return text;
}

}  // namespace

int CWaermeDBTabelle::EntferneDoppelteWaermeDB(const std::string& berichtOrdner) {
  if (!m_pTabelle) return 0;
  // Duplicates are found by comparing the values themselves: a query built
  // from record texts could match records that differ (a name with a quote).
  using Schluessel = std::tuple<std::string, std::string, long, double, double, double, double,
                                double, long>;
  struct Gruppe {
    long erster;
    long wrznr;
    bool berichtet;
  };
  std::map<Schluessel, Gruppe> gruppen;
  std::string bericht;
  int entfernt = 0;
  const long n = AnzahlSaetze();
  try {
    for (long r = 1; r <= n; ++r) {
      if (!m_pTabelle->go(r) || m_pTabelle->deleted()) continue;
      const Schluessel k{Spalte("HERSTELLER").Text(), Spalte("TYP").Text(), Spalte("BRST").Ganz(),
                         Spalte("QN").Zahl(), Spalte("M").Zahl(), Spalte("TW").Zahl(), Spalte("PW").Zahl(),
                         Spalte("QN_TL").Zahl(), Spalte("TLFLAG").Ganz()};
      const long wrznr = Spalte("WRZNR").Ganz();
      auto [it, neu] = gruppen.emplace(k, Gruppe{r, wrznr, false});
      // Only a record of another heat-generator number repeats the first.
      if (neu || wrznr == it->second.wrznr) continue;
      if (!it->second.berichtet) {
        m_pTabelle->go(it->second.erster);
        bericht += "\r\n" + SatzText(*m_pTabelle) + "\r\n";
        m_pTabelle->go(r);
        it->second.berichtet = true;
      }
      bericht += SatzText(*m_pTabelle) + "\r\n";
      m_pTabelle->setDeleted(true);
      m_pTabelle->flush();
      ++entfernt;
    }
    if (entfernt) m_pTabelle->pack();
  } catch (const Error& e) {
    Melde(e);
  }
  zv::sys::writeFileAtomic(zv::sys::joinPath(berichtOrdner, "wdbdoppel.txt"), bericht);
  return entfernt;
}

std::string GetWrzBttPfad(const CDatenbank& db) { return db.TabellenPfad("W", "WrzBTT"); }

CWrzBttTabelle::CWrzBttTabelle(CDatenbank& db) : CTabelle(db) {
  Oeffne(db);
  Waehle("KEY_H_B");
  ErzeugeRelation();
}

int CWrzBttTabelle::Oeffne(CDatenbank& db) {
  return OeffneOderErzeuge(GetWrzBttPfad(db), GetWrzBttFelder(), GetWrzBttTags());
}

int CWrzBttTabelle::NeueWrzBttNr() { return NaechsteNummer(*this, g_LetzteWrzBttNr); }

bool CWrzBttTabelle::SchreibeWrzBttSatz(const WrzBttSatz& w, bool neueNummer) {
  if (!m_pTabelle) return false;
  try {
    m_pTabelle->appendBlank();
  } catch (const Error& e) {
    Melde(e);
    return false;
  }
  const WaermeDBSatz& s = w.geraet;
  auto z = [&](const char* feld, double wert) { Spalte(feld).SetzeZahl(wert); };
  try {
    z("BRST", s.brstnr);
    z("QN", s.qn); z("QF", s.qf); z("ETA", s.eta); z("CO2", s.co2); z("M", s.m); z("TW", s.tw);
    z("PW", s.pw); z("PWU", s.pwu);
    z("B0", w.b0); z("B2", w.b2); z("Y1", w.y1); z("Y2", w.y2);
    z("TLFLAG", s.teillast ? 1 : 0);
    if (s.teillast) {
      z("QN_TL", s.qnTL); z("QF_TL", s.qfTL); z("ETA_TL", s.etaTL); z("CO2_TL", s.co2TL);
      z("M_TL", s.mTL); z("TW_TL", s.twTL); z("PW_TL", s.pwTL); z("PWU_TL", s.pwuTL);
      z("B0_TL", w.b0TL); z("B2_TL", w.b2TL); z("Y1_TL", w.y1TL); z("Y2_TL", w.y2TL);
      z("PFMAX_TL", w.pfmaxTL);
    }
    z("QFORM", s.qform); z("DHW", s.dhw); z("L1", s.l1); z("L2", s.l2); z("DHA", s.dha);
    z("PWUFLAG", s.pwuflag);
    Spalte("HERSTELLER").SetzeText(s.hersteller);
    Spalte("TYP").SetzeText(s.typ);
    Spalte("BAUJAHR").SetzeText(s.baujahr);
    Spalte("CENR").SetzeText(s.cenr);
    Spalte("HAND").SetzeLogisch(true);
    z("BETA", s.beta); z("KONZ", s.konz); z("PFMAX", s.pfmax); z("TGB", w.tgb);
    if (neueNummer) z("WRZNR", NeueWrzBttNr());
    m_pTabelle->flush();
  } catch (const Error& e) {
    Melde(e);
    VerwirfAngehaengten(*this);
    return false;
  }
  return true;
}

bool CWrzBttTabelle::PruefeWrzBttStruktur() {
  const TabellenLayout* l = FindeTabellenLayout("WrzBTT");
  if (!l || !zv::xbase::Table::exists(GetWrzBttPfad(m_Db))) return true;
#ifdef ZV_TABLES_MIT_DBSTRUK
  CModifyDBStruk pruefung;
  pruefung.Ausfuehren(GetWrzBttPfad(m_Db), l->felder, l->tags);
  if (pruefung.failed() || pruefung.blocked()) {
    if (!pruefung.errorText().empty()) m_Db.MeldeFehler(pruefung.errorText());
    return false;
  }
#endif
  return true;
}
