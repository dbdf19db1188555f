#include "customers/programm/auswahl/uebersicht.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "customers/programm/auswahl/auswahl.h"
#include "platform/profile/inidienste.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"

namespace kunde::auswahl {

namespace {

// Packs when the table can be had alone. While another program has it open
// the pack waits for a later one: the deletion marks are written already,
// and every reader leaves marked records out.
void PackWennMoeglich(zv::xbase::Table& t) {
  try {
    t.pack();
  } catch (const zv::xbase::Error& e) {
    if (e.code() != zv::xbase::ErrorCode::Exclusive) throw;
  }
}

const char* const kTags[] = {"KUNDENNR", "PRIMARY", "NAME1", "NAME2", "PLZ", "ORT"};
const int kSpalte[] = {0, 1, 2, 3, 5, 6};
int Gueltig(int o) { return o >= 0 && o < 6 ? o : 0; }

// Removes every record of `t` whose key in `tag` begins with `knr`; packs
// when one was removed.
void LoescheAbhaengige(CKundenTabelle* t, const char* tag, const std::string& knr) {
  if (!t || !t->IstOffen()) return;
  auto& tab = t->Tabelle();
  tab.selectTag(tag);
  bool weg = false;
  for (auto r = tab.seek(knr, true); r == zv::xbase::SeekResult::Found; r = tab.seekNext(knr)) {
    tab.setDeleted(true);
    tab.flush();
    weg = true;
  }
  if (weg) PackWennMoeglich(tab);
}
}  // namespace

const char* UebersichtTag(int o) { return kTags[Gueltig(o)]; }
int UebersichtSuchspalte(int o) { return kSpalte[Gueltig(o)]; }

namespace {

// Upper case of every Windows-1252 byte, as toUpperCp1252 makes it.
const std::array<unsigned char, 256>& GrossTafel() {
  static const std::array<unsigned char, 256> t = [] {
    std::array<unsigned char, 256> a{};
    for (int c = 0; c < 256; ++c) a[size_t(c)] = static_cast<unsigned char>(zv::text::toUpperCp1252(std::string(1, char(c)))[0]);
    return a;
  }();
  return t;
}

// A stored column trimmed as the overview compares it: blanks on both
// sides, and the NULs a foreign program may pad with at the end.
std::string_view Getrimmt(std::string_view v) {
  while (!v.empty() && (v.back() == ' ' || v.back() == '\0')) v.remove_suffix(1);
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  return v;
}

}  // namespace

UebersichtSuche::UebersichtSuche(std::vector<std::string_view> schluessel, bool gross)
    : m_Schluessel(std::move(schluessel)), m_bGross(gross) {
  const auto& g = GrossTafel();
  const auto z = [&](char c) { return m_bGross ? g[static_cast<unsigned char>(c)] : static_cast<unsigned char>(c); };
  for (size_t i = 0; i < m_Schluessel.size(); ++i) {
    m_Schluessel[i] = Getrimmt(m_Schluessel[i]);
    if (i == 0 || !m_bAufsteigend) continue;
    const std::string_view a = m_Schluessel[i - 1], b = m_Schluessel[i];
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                     [&](char x, char y) { return z(x) < z(y); }))
      m_bAufsteigend = false;
  }
}

int UebersichtSuche::Suchen(const std::string& suchtext) const {
  // The text in the table's code page: one with a character the table
  // cannot hold begins no key.
  const std::string getrimmt = Trim(suchtext);
  std::string such = zv::text::utf8ToCp1252(getrimmt);
  if (zv::text::cp1252ToUtf8(such) != getrimmt) return 0;
  // Upper case whatever the order (the keys of the customer number are
  // compared as stored): mapping it again leaves it as it is.
  such = zv::text::toUpperCp1252(such);
  const auto& g = GrossTafel();
  const auto z = [&](char c) { return m_bGross ? g[static_cast<unsigned char>(c)] : static_cast<unsigned char>(c); };
  const auto beginnt = [&](std::string_view t) {
    if (t.size() < such.size()) return false;
    for (size_t i = 0; i < such.size(); ++i)
      if (z(t[i]) != static_cast<unsigned char>(such[i])) return false;
    return true;
  };
  if (m_bAufsteigend) {
    const auto it = std::lower_bound(m_Schluessel.begin(), m_Schluessel.end(), such,
                                     [&](std::string_view t, const std::string& s) {
                                       return std::lexicographical_compare(
                                           t.begin(), t.end(), s.begin(), s.end(),
                                           [&](char x, char y) { return z(x) < z(y); });
                                     });
    return it != m_Schluessel.end() && beginnt(*it) ? static_cast<int>(it - m_Schluessel.begin()) : 0;
  }
  for (size_t i = 0; i < m_Schluessel.size(); ++i)
    if (beginnt(m_Schluessel[i])) return static_cast<int>(i);
  return 0;
}

UebersichtListe::UebersichtListe(CRecSet& db, int ordnung) {
  if (!db.Adressen() || !db.Adressen()->IstOffen()) return;
  try {
    auto& a = db.Adressen()->Tabelle();
    a.selectTag(UebersichtTag(ordnung));
    static const char* const felder[kSpalten] = {"KUNDENNR", "MATCH", "NAME1", "NAME2", "STRASSE", "PLZ", "ORT"};
    for (int i = 0; i < kSpalten; ++i) m_Feld[i] = a.fieldOrThrow(felder[i]).index();
    // One read of the table for the whole list, not one a customer.
    m_Zeilen = a.rows(std::vector<int>(m_Feld, m_Feld + kSpalten), false);
    const int feld = m_Feld[UebersichtSuchspalte(ordnung)];
    std::vector<std::string_view> schluessel(m_Zeilen.size());
    for (size_t i = 0; i < schluessel.size(); ++i) schluessel[i] = m_Zeilen.bytes(i, feld);
    m_Suche = UebersichtSuche(std::move(schluessel), Gueltig(ordnung) != 0);
  } catch (const zv::xbase::Error& e) {
    m_Zeilen = {};
    m_Suche = {};
    ZeigeTabellenFehler(e.message());
  }
}

std::string UebersichtListe::Text(std::size_t zeile, int spalte) const {
  return m_Zeilen.text(zeile, m_Feld[std::clamp(spalte, 0, kSpalten - 1)]);
}

int UebersichtLoeschen(CRecSet& db, const std::vector<std::string>& nummern) {
  int n = 0;
  try {
    auto& a = db.Adressen()->Tabelle();
    for (const auto& nr : nummern) {
      const std::string knr = Kundennummer10(Trim(nr));
      a.selectTag("KUNDENNR");
      if (a.seek(knr, true) != zv::xbase::SeekResult::Found) continue;
      a.setDeleted(true);
      a.flush();
      PackWennMoeglich(a);
      ++n;
      // What belongs to the customer goes with it: a later customer of the
      // same number must not inherit another's persons, log or discounts.
      LoescheAbhaengige(db.Ansprechpartner(), "KUNDENNR", knr);
      LoescheAbhaengige(db.Infos(), "KUNDENNR", knr);
      LoescheAbhaengige(db.Rabatte(), "KUNDENNR", knr);
    }
  } catch (const zv::xbase::Error& e) {
    ZeigeTabellenFehler(e.message());
  }
  return n;
}

std::string UebersichtLoeschFrage(std::size_t anzahl) {
  if (anzahl == 1)
    return "Soll der mit Löschmarke versehene Kunde gelöscht werden?\n\nSeine Ansprechpartner, Kontakte und "
           "Rabatte werden mit gelöscht.";
  return "Sollen die " + std::to_string(anzahl) +
         " mit Löschmarke versehenen Kunden gelöscht werden?\n\nIhre Ansprechpartner, Kontakte und Rabatte werden "
         "mit gelöscht.";
}

int LeseSortierung() {
  int n = 0;
  zv::profile::IniLeseInt("Sort", "NR", n, ProfilDatei(), 0);
  return Gueltig(n);
}
void SchreibeSortierung(int o) { zv::profile::IniSchreibeInt("Sort", "NR", o, ProfilDatei()); }

}  // namespace kunde::auswahl
