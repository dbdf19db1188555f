#include "calc/dialogs/waerme/waerme_datenbank.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "calc/plant/waerme.h"
#include "calc/plant/waerme_tabelle.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/herstell_tabelle.h"
#include "calc/tables/soundex.h"
#include "calc/tables/waermedb_tabelle.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/textformat.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/relation.h"
#include "platform/xbase/table.h"

namespace zv::dlg::waerme {

using zv::xbase::SeekResult;

namespace {

std::string Gross(std::string s) {
  // The type texts are Windows-1252 letters; the ASCII letters and the
  // umlauts that matter for designations are upper-cased alike.
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == 0xC3 && i + 1 < s.size()) {
      unsigned char d = static_cast<unsigned char>(s[i + 1]);
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) d = static_cast<unsigned char>(d - 0x20);
      out += static_cast<char>(c);
      out += static_cast<char>(d);
      ++i;
      continue;
    }
    out += static_cast<char>(std::toupper(c));
  }
  return out;
}

std::string FuelSchluessel(int nr) { return zv::text::format("%02d;", nr); }

}  // namespace

std::vector<ListenEintrag> HerstellerListe(CHerstellTabelle& herstell, int brennstoffNr) {
  std::vector<ListenEintrag> liste;
  zv::xbase::Table* h = herstell.Tabelle();
  if (h == nullptr) return liste;
  const std::string schluessel = FuelSchluessel(brennstoffNr);
  try {
    h->selectTag("KEY_V");
    for (SeekResult r = h->seek(1.0); r == SeekResult::Found; r = h->seekNext(1.0)) {
      if (brennstoffNr >= 0 && herstell.Spalte("BRST").Text().find(schluessel) == std::string::npos) continue;
      liste.push_back({herstell.Spalte("HERSTELLER").Text(), h->recno()});
    }
    h->selectTag("PRIMARY");
  } catch (const zv::xbase::Error&) {
    liste.clear();
  }
  return liste;
}

std::vector<ListenEintrag> TypListe(CWaermeDBTabelle& wdb, const std::string& hersteller, int brennstoffNr,
                                    bool offenerKamin) {
  std::vector<ListenEintrag> liste;
  zv::xbase::Table* w = wdb.Tabelle();
  if (w == nullptr) return liste;
  const std::string key = zv::text::fitWidth(hersteller, 50) + zv::text::format("%10d", brennstoffNr);
  try {
    w->selectTag("KEY_H_B_E");
    for (SeekResult r = w->seek(key, true); r == SeekResult::Found; r = w->seekNext(key)) {
      const double wert = offenerKamin ? wdb.Spalte("FEU_BR").Zahl() : wdb.Spalte("QN").Zahl();
      if (wert == 0.0) continue;
      liste.push_back({wdb.Spalte("TYP").Text(), w->recno()});
    }
    w->selectTag("KEY_H");
  } catch (const zv::xbase::Error&) {
    liste.clear();
  }
  return liste;
}

std::string SuchAusdruck(SuchKriterien& k) {
  using zv::xbase::quote;
  std::string a = kNurUngeloeschte;
  if (!k.hersteller.empty()) a += " .and. Hersteller = " + quote(k.hersteller);
  if (k.brennstoffNr > -1) a += zv::text::format(" .and. Brst = %ld", static_cast<long>(k.brennstoffNr));
  if (k.feuerstaettenArt != 0) {
    a += " .and. Qn = 0";
  } else {
    if (k.qnBis == 0.0) k.qnBis = k.qnVon;
    if (k.qnBis < k.qnVon) std::swap(k.qnVon, k.qnBis);
    const std::size_t vorher = a.size();
    if (k.qnVon != 0.0) a += zv::text::format(" .and. Qn >= %f", k.qnVon);
    if (k.qnBis != 0.0) a += zv::text::format(" .and. Qn <= %f", k.qnBis);
    if (a.size() == vorher) a += " .and. Qn > 0";
  }
  if (!k.baujahr.empty()) a += " .and. Baujahr = " + quote(k.baujahr);
  if (k.brennwert) a += " .and. PwuFlag = 1";
  if (!k.typ.empty() && k.typModus == 0) {
    const std::string key = BildeSoundex(k.typ);
    std::string key9 = key;
    std::replace(key9.begin(), key9.end(), '0', '9');
    a += " .and. (TYP=" + quote(k.typ) + " .or. (TYPSOUND>=" + quote(key) + " .and. TYPSOUND<=" + quote(key9) +
         "))";
  }
  return a;
}

bool TeilDerBezeichnung(const std::string& typ, const std::string& suche) {
  return Gross(typ).find(Gross(suche)) != std::string::npos;
}

std::string LeistungsText(bool teillast, double qnTL, double qn) {
  return teillast ? FormatiereText("%.1f - %.1f kW", {qnTL, qn}) : FormatiereText("%.1f kW", {qn});
}

Speichern SpeichereInDatenbank(CDatenbank& db, const CWaerme& w, int brennstoffNr,
                               const std::function<bool(const std::string& typ)>& ersetzen) {
  Speichern s;
  CWaermeDBTabelle* wdb = db.m_pWaermeDB.get();
  if (wdb == nullptr || wdb->Tabelle() == nullptr) {
    s.ergebnis = Speichern::Ergebnis::KeinNeuerSatz;
    return s;
  }
  zv::xbase::Table& t = *wdb->Tabelle();
  const std::string& h = w.m_Hersteller.Text;
  const std::string filter = "Hersteller = " + zv::xbase::quotePadded(h, 50) +
                             " .and. Typ = " + zv::xbase::quotePadded(w.m_Typ.Text, 50) +
                             zv::text::format(" .and. Brst = %ld", static_cast<long>(brennstoffNr));
  wdb->SetFilterWaermeDB(filter, {});
  long doppelt = 0;
  if (wdb->Relation() != nullptr && wdb->Relation()->top()) {
    doppelt = t.recno();
    if (!ersetzen || !ersetzen(wdb->Spalte("TYP").Text())) {
      wdb->SetFilterWaermeDB({}, {});
      return s;
    }
  }
  wdb->SetFilterWaermeDB({}, {});
  WaermeDBSatz satz = zv::plant::WaermeDBSatzAus(w);
  satz.brstnr = brennstoffNr;
  if (wdb->SchreibeWaermeDBSatz(satz, true) == 0) {
    s.ergebnis = Speichern::Ergebnis::Schreibfehler;
    return s;
  }
  s.neuerSatz = t.recno();
  s.ergebnis = Speichern::Ergebnis::Gespeichert;
  if (doppelt > 0) {
    try {
      if (t.go(doppelt)) {
        t.setDeleted(true);
        t.flush();
        s.ersetzt = true;
      }
      t.go(s.neuerSatz);
    } catch (const zv::xbase::Error&) {
      // The new record stands; the old one simply stays.
    }
  }

  // The maker: added, or its fuel list completed.
  CHerstellTabelle* ht = db.m_pHerstell.get();
  if (ht != nullptr && ht->Tabelle() != nullptr) {
    zv::xbase::Table& hs = *ht->Tabelle();
    const std::string fuel = FuelSchluessel(brennstoffNr);
    ht->SetFilterHersteller("VONWAS = 1 .and. " + GleichText("HERSTELLER", h), {});
    try {
      if (ht->Relation() != nullptr && ht->Relation()->top()) {
        std::string brst = ht->Spalte("BRST").Text();
        if (brst.find(fuel) == std::string::npos) {
          ht->Spalte("BRST").SetzeText(brst + fuel);
          hs.flush();
        }
      } else {
        long groesste = 0;
        const long n = hs.recordCount();
        for (long r = 1; r <= n; ++r)
          if (hs.go(r)) groesste = std::max(groesste, ht->Spalte("HNR").Ganz());
        hs.appendBlank();
        ht->Spalte("HNR").SetzeZahl(static_cast<double>(std::max(groesste + 1, 2000L)));
        ht->Spalte("VONWAS").SetzeZahl(1);
        ht->Spalte("HERSTELLER").SetzeText(h);
        ht->Spalte("BRST").SetzeText(fuel);
        hs.flush();
      }
    } catch (const zv::xbase::Error&) {
    }
    ht->SetFilterHersteller({}, {});
  }
  return s;
}

bool DatenbankVeraltet(const std::string& stand, std::time_t jetzt) {
  const std::size_t strich = stand.find('/');
  if (strich == std::string::npos) return false;
  int jahr = 0, monat = 0;
  const char* a = stand.data();
  if (std::from_chars(a, a + strich, jahr).ec != std::errc()) return false;
  if (std::from_chars(a + strich + 1, a + stand.size(), monat).ec != std::errc()) return false;
  if (jahr < 1900 || monat < 1 || monat > 12) return false;
  std::tm tm{};
  tm.tm_year = jahr - 1900;
  tm.tm_mon = monat - 1;
  tm.tm_mday = 1;
  tm.tm_isdst = -1;
  const std::time_t ab = std::mktime(&tm);
  if (ab == static_cast<std::time_t>(-1)) return false;
  const long long tage = static_cast<long long>(std::difftime(jetzt, ab)) / 86400;
  return tage >= 400;
}

std::string DatenbankStand() { return ProfilLeseString("Datenbank", "Stand_W", kMitgelieferterStand); }

std::string StandZumLesen(const std::string& stand) {
  const std::size_t strich = stand.find('/');
  if (strich != 4 || stand.size() < 6 || stand.size() > 7) return stand;
  for (std::size_t i = 0; i < stand.size(); ++i)
    if (i != strich && !std::isdigit(static_cast<unsigned char>(stand[i]))) return stand;
  std::string monat = stand.substr(strich + 1);
  if (monat.size() == 1) monat.insert(0, "0");
  return monat + "/" + stand.substr(0, strich);
}

long SatzNachPacken(CWaermeDBTabelle& wdb, long satz) {
  zv::xbase::Table* t = wdb.Tabelle();
  if (t == nullptr || satz <= 0) return 0;
  long davor = 0;
  try {
    for (long r = 1; r < satz; ++r)
      if (t->go(r) && t->deleted()) ++davor;
    if (!t->go(satz) || t->deleted()) return 0;
  } catch (const zv::xbase::Error&) {
    return 0;
  }
  return satz - davor;
}

}  // namespace zv::dlg::waerme
