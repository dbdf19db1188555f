#include "customers/programm/auswahl/uebersicht.h"

#include <algorithm>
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

std::vector<UebersichtZeile> UebersichtListe(CRecSet& db, int ordnung) {
  std::vector<UebersichtZeile> v;
  if (!db.Adressen() || !db.Adressen()->IstOffen()) return v;
  try {
    auto& a = db.Adressen()->Tabelle();
    a.selectTag(UebersichtTag(ordnung));
    static const char* const felder[] = {"KUNDENNR", "MATCH", "NAME1", "NAME2", "STRASSE", "PLZ", "ORT"};
    // The fields are looked up once, not by name for every record.
    zv::xbase::Field f[7];
    for (int i = 0; i < 7; ++i) f[i] = a.fieldOrThrow(felder[i]);
    v.reserve(static_cast<size_t>(std::max(0L, a.recordCount())));
    // One read of the table for the whole list, not one a customer.
    a.walk([&] {
      if (a.deleted()) return true;
      UebersichtZeile& z = v.emplace_back();
      for (int i = 0; i < 7; ++i) z.spalten[i] = f[i].text();
      return true;
    });
  } catch (const zv::xbase::Error& e) {
    ZeigeTabellenFehler(e.message());
  }
  return v;
}

UebersichtSuche::UebersichtSuche(const std::vector<UebersichtZeile>& zeilen, int ordnung) {
  const int sp = UebersichtSuchspalte(ordnung);
  const bool gross = Gueltig(ordnung) != 0;
  m_Schluessel.reserve(zeilen.size());
  for (const auto& z : zeilen) {
    std::string t = Trim(z.spalten[sp]);
    if (gross) t = zv::text::toUpper(t);
    if (!m_Schluessel.empty() && t < m_Schluessel.back()) m_bAufsteigend = false;
    m_Schluessel.push_back(std::move(t));
  }
}

int UebersichtSuche::Suchen(const std::string& suchtext) const {
  const std::string such = zv::text::toUpper(Trim(suchtext));
  const auto beginnt = [&such](const std::string& t) { return t.compare(0, such.size(), such) == 0; };
  if (m_bAufsteigend) {
    const auto it = std::lower_bound(m_Schluessel.begin(), m_Schluessel.end(), such);
    return it != m_Schluessel.end() && beginnt(*it) ? static_cast<int>(it - m_Schluessel.begin()) : 0;
  }
  for (size_t i = 0; i < m_Schluessel.size(); ++i)
    if (beginnt(m_Schluessel[i])) return static_cast<int>(i);
  return 0;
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
