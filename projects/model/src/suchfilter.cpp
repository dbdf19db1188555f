#include "projects/model/suchfilter.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>

#include "platform/text/codepage.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/table.h"

namespace varnprj {
namespace {

// "%10s": right-aligned to 10 characters, a longer text unchanged.
std::string Rechts(const std::string& s, std::size_t breite) {
  const std::size_t n = zv::text::charCount(s);
  return n >= breite ? s : std::string(breite - n, ' ') + s;
}
// "%-50s": left-aligned to 50 characters, a longer text unchanged.
std::string Links(const std::string& s, std::size_t breite) {
  const std::size_t n = zv::text::charCount(s);
  return n >= breite ? s : s + std::string(breite - n, ' ');
}

std::string Zahl6(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%f", v);
  std::string s = buf;
  for (char& c : s)
    if (c == ',') c = '.';
  return s;
}

// Two digits, "0" in front while shorter.
std::string Zweistellig(const std::string& s) { return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s; }

int VergleicheTexte(const std::string& a, const std::string& b) {
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : ' ';
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : ' ';
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

std::string Feld(zv::xbase::Table& t, const std::string& name) {
  auto f = t.field(name);
  return f ? zv::text::utf8ToCp1252(f->text()) : std::string();
}

double FeldZahl(zv::xbase::Table& t, const std::string& name) {
  auto f = t.field(name);
  return f ? f->number() : 0.0;
}

}  // namespace

bool CPrjFilter::Passt(zv::xbase::Table& t) const {
  for (const Filterterm& term : m_Terme) {
    switch (term.art) {
      case Filterterm::Art::TextAb:
        if (VergleicheTexte(Feld(t, term.feld), zv::text::utf8ToCp1252(term.text)) < 0) return false;
        break;
      case Filterterm::Art::TextBis:
        if (VergleicheTexte(Feld(t, term.feld), zv::text::utf8ToCp1252(term.text)) > 0) return false;
        break;
      case Filterterm::Art::ZahlAb:
        if (!(FeldZahl(t, term.feld) >= term.zahl || FeldZahl(t, term.feld2) >= term.zahl)) return false;
        break;
      case Filterterm::Art::ZahlBis: {
        // An offer price the quotation program left at 0 is no sum: it would
        // meet every upper bound. The project's sum counts then.
        const double zweite = FeldZahl(t, term.feld2);
        if (!(FeldZahl(t, term.feld) <= term.zahl || (zweite != 0.0 && zweite <= term.zahl))) return false;
        break;
      }
      case Filterterm::Art::Gleich:
        if (FeldZahl(t, term.feld) != term.zahl) return false;
        break;
    }
  }
  return true;
}

std::string CPrjFilter::Text() const {
  std::string s;
  for (const Filterterm& term : m_Terme) {
    std::string t;
    switch (term.art) {
      case Filterterm::Art::TextAb: t = term.feld + " >= " + zv::xbase::quote(term.text); break;
      case Filterterm::Art::TextBis: t = term.feld + " <= " + zv::xbase::quote(term.text); break;
      case Filterterm::Art::ZahlAb:
        t = "(" + term.feld + " >= " + Zahl6(term.zahl) + " .or. " + term.feld2 + " >= " + Zahl6(term.zahl) + ")";
        break;
      case Filterterm::Art::ZahlBis:
        t = "(" + term.feld + " <= " + Zahl6(term.zahl) + " .or. (" + term.feld2 + " <> 0 .and. " + term.feld2 +
            " <= " + Zahl6(term.zahl) + "))";
        break;
      case Filterterm::Art::Gleich: t = term.feld + " = " + std::to_string(static_cast<long>(term.zahl)); break;
    }
    s += s.empty() ? t : " .and. " + t;
  }
  return s;
}

std::string PruefePeriode(const Suchkriterien& k, int ersterJahr, int letzterJahr, std::vector<int>* fehlerIds) {
  std::string meldung;
  auto pruefe = [&](int wert, int min, int max, const char* art, int id) {
    if (wert >= min && wert <= max) return;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s:\t\tWert von %d bis %d", art, min, max);
    if (!meldung.empty()) meldung += "\r\n";
    meldung += buf;
    if (fehlerIds) fehlerIds->push_back(id);
  };
  // In the order of the check: month from, year from, month to, year to.
  pruefe(k.MonatVon, 1, 12, "Monat", 1011);
  pruefe(k.JahrVon, ersterJahr, letzterJahr, "Jahr", 1013);
  pruefe(k.MonatBis, 1, 12, "Monat", 1014);
  pruefe(k.JahrBis, ersterJahr, letzterJahr, "Jahr", 1015);
  return meldung;
}

bool PeriodeDesJahres(Suchkriterien& k) {
  if (k.Monat >= 0 || k.MonatVon != 0 || k.JahrVon != 0 || k.MonatBis != 0 || k.JahrBis != 0) return false;
  const std::string& j = k.JahrText;
  if (j.size() < 4 || !std::all_of(j.begin(), j.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const int jahr = std::stoi(j.substr(0, 4));
  k.MonatVon = 1;
  k.JahrVon = jahr;
  k.MonatBis = 12;
  k.JahrBis = jahr;
  return true;
}

std::string EinzeiligeMeldung(const std::string& meldung) {
  std::string aus;
  for (const char c : meldung) {
    if (c == '\t' || c == '\r' || c == '\n') {
      if (!aus.empty() && aus.back() != ' ') aus += ' ';
    } else {
      aus += c;
    }
  }
  return aus;
}

bool OrdneGrenzen(Suchkriterien& k) {
  bool getauscht = false;
  auto ordne = [&](std::string& von, std::string& bis) {
    if (!bis.empty() && zv::text::utf8ToCp1252(bis) < zv::text::utf8ToCp1252(von)) {
      std::swap(von, bis);
      getauscht = true;
    }
  };
  ordne(k.KundenVon, k.KundenBis);
  ordne(k.ProjektVon, k.ProjektBis);
  if (k.SummeBis != 0.0 && k.SummeBis < k.SummeVon) {
    std::swap(k.SummeVon, k.SummeBis);
    getauscht = true;
  }
  return getauscht;
}

Suchplan BaueSuchplan(const Suchkriterien& k, bool euro) {
  using Art = Filterterm::Art;
  Suchplan p;
  if (!k.KundenVon.empty()) p.Filter.Hinzu({Art::TextAb, "KUNDENNR", "", Rechts(k.KundenVon, 10)});
  if (!k.KundenBis.empty()) p.Filter.Hinzu({Art::TextBis, "KUNDENNR", "", Rechts(k.KundenBis, 10)});
  if (!k.ProjektVon.empty()) p.Filter.Hinzu({Art::TextAb, "PROJEKTNR", "", Links(k.ProjektVon, 50)});
  if (!k.ProjektBis.empty()) p.Filter.Hinzu({Art::TextBis, "PROJEKTNR", "", Links(k.ProjektBis, 50)});

  if (k.Monat >= 0) {
    const std::string mm = Zweistellig(std::to_string(k.Monat + 1));
    p.L = k.JahrText + mm + "01";
    p.H = k.JahrText + mm + "31";
    p.ErsterJahr = p.LetzterJahr = std::atoi(k.JahrText.c_str());
  } else {
    p.L = std::to_string(k.JahrVon) + Zweistellig(std::to_string(k.MonatVon)) + "01";
    p.H = std::to_string(k.JahrBis) + Zweistellig(std::to_string(k.MonatBis)) + "31";
    p.ErsterJahr = k.JahrVon;
    p.LetzterJahr = k.JahrBis;
  }
  p.Filter.Hinzu({Art::TextAb, "AENDERUNG", "", p.L});
  p.Filter.Hinzu({Art::TextBis, "AENDERUNG", "", p.H});
  auto periode = [](const std::string& s) {
    return (s.size() > 4 ? s.substr(4, 2) : std::string()) + "." + s.substr(0, 4);
  };
  p.PeriodeVon = periode(p.L);
  p.PeriodeBis = periode(p.H);

  const char* s1 = euro ? "EURO_END" : "END_SUMME";
  const char* s2 = euro ? "EINGPREEUR" : "EINGPRE";
  if (k.SummeVon != 0.0) p.Filter.Hinzu({Art::ZahlAb, s1, s2, "", k.SummeVon});
  if (k.SummeBis != 0.0) p.Filter.Hinzu({Art::ZahlBis, s1, s2, "", k.SummeBis});
  if (k.StatusPos > 0) p.Filter.Hinzu({Art::Gleich, "STATUS", "", "", static_cast<double>(k.StatusPos - 1)});
  return p;
}

}  // namespace varnprj
