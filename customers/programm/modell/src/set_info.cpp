/*
 * Keeps the numbered contact entries of a customer: it lists them, loads a chosen one into the
 * form fields, saves, deletes and renumbers. ListeFuellen yields the rows, Auswahl or Loeschen
 * takes the chosen row's number into m_nAktuelleNr, and Speichern overwrites that entry unless
 * m_bNeuerEintrag asks for a new one. Checks in Speichern leave their outcome in flags on the
 * customer, from which Meldung picks the text to show. Methods select the tag they need before
 * searching, since they share one table and its position.
 */
#include "customers/programm/modell/set_info.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "customers/programm/modell/set_basis.h"
#include "kwxlib/core/messages.h"

namespace kunde {

namespace {

std::string Key(const CKunde& k) { return Rechts(Trim(k.m_KundenNr.Text)); }

// Customer number followed by the entry number padded to two places: "4711" and 7 give "      4711
// 7", while 12 fills both places.
std::string PrimKey(const CKunde& k, int nr) {
  char b[16];
  std::snprintf(b, sizeof b, "%2d", nr);
  return Key(k) + b;
}

bool Leer(const std::string& s) { return s.empty() || s == "0"; }

// "5" → "05", " 3" → "03".
std::string Zweistellig(const std::string& s) {
  if (s.size() == 1) return "0" + s;
  if (!s.empty() && s[0] == ' ') return "0" + s.substr(s.size() - 1);
  return s;
}

}  // namespace

// Returns 0 for a month outside 1 to 12, which also keeps the array index in range. February has
// 29 days in 2024 and 2000, but 28 in 1900, as full centuries need to be divisible by 400.
int TageImMonat(int monat, int jahr) {
  static const int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (monat < 1 || monat > 12) return 0;
  const bool schalt = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
  return tage[monat - 1] + (monat == 2 && schalt ? 1 : 0);
}

// The count includes records marked deleted, so true does not promise a live entry.
bool CSetInfo::HatDatensaetze() {
  auto* t = OffeneTabelle(m_pTab);
  return t && t->recordCount() > 0;
}

void CSetInfo::AlleLoeschen(const std::string& nummer) {
  if (auto* t = OffeneTabelle(m_pTab)) LoescheAlle(*t, "KUNDENNR", Rechts(Trim(nummer)));
}

// One step of a walk whose position is the kind in m_sLaufKontaktart: empty starts at the front,
// otherwise the step goes to the kind after it. m_bWeitere turns false at the end, or when the
// last kind can no longer be found.
void CSetInfo::NaechsteKontaktart(CKunde& k) {
  auto* t = OffeneTabelle(m_pTab);
  if (!t) {
    k.m_bWeitere = false;
    return;
  }
  t->selectTag("KONTART");
  bool da;
  if (k.m_sLaufKontaktart.empty()) {
    da = Anfang(*t);
  } else {
    // From the last entry of the kind listed last: each kind once.
    da = false;
    if (t->seek(k.m_sLaufKontaktart, true) == zv::xbase::SeekResult::Found) {
      // The number of the last match is kept because the step must start there, after seekNext has
      // run out of matches. Marked records count here too; Schritt passes over them afterwards.
      long letzte = t->recno();
      while (t->seekNext(k.m_sLaufKontaktart) == zv::xbase::SeekResult::Found) letzte = t->recno();
      t->go(letzte);
      da = Schritt(*t, 1);
    }
  }
  if (!da) {
    k.m_bWeitere = false;
    return;
  }
  k.m_sLaufKontaktart = m_pTab->Feld("KONTART").text();
}

// Runs the walk from the front and resets its state before and after, so a later
// NaechsteKontaktart starts afresh.
std::vector<std::string> CSetInfo::Kontaktarten(CKunde& k) {
  std::vector<std::string> arten;
  k.m_sLaufKontaktart.clear();
  k.m_bWeitere = true;
  for (;;) {
    NaechsteKontaktart(k);
    if (!k.m_bWeitere) break;
    if (!Trim(k.m_sLaufKontaktart).empty() && (arten.empty() || arten.back() != k.m_sLaufKontaktart))
      arten.push_back(k.m_sLaufKontaktart);
  }
  k.m_sLaufKontaktart.clear();
  k.m_bWeitere = true;
  return arten;
}

// Leaves the table on the entry found and the PRIMKEY tag selected; m_InfoText keeps its old text
// when nothing is found.
bool CSetInfo::TextLesen(CKunde& k, int nr) {
  auto* t = OffeneTabelle(m_pTab);
  if (!t || t->recordCount() <= 0) return false;
  t->selectTag("PRIMKEY");
  if (!SucheErsten(*t, PrimKey(k, nr))) return false;
  k.m_InfoText.Text = m_pTab->Feld("INFO").memo();
  return true;
}

void CSetInfo::ListeFuellen(CKunde& k, InfoListe& l) {
  l.zeilen.clear();
  l.gewaehlt = -1;
  auto* t = OffeneTabelle(m_pTab);
  if (!t || t->recordCount() <= 0) return;
  t->selectTag("KUNDENNR");
  for (bool da = SucheErsten(*t, Key(k)); da; da = SucheNaechsten(*t, Key(k))) {
    // DATE "YYYY-MM-DD" shown as "DD-MM-YYYY".
    const std::string d = m_pTab->Feld("DATE").text();
    std::string datum = d;
    if (d.size() >= 10 && d[4] == '-' && d[7] == '-') datum = d.substr(8, 2) + "-" + d.substr(5, 2) + "-" + d.substr(0, 4);
    l.zeilen.push_back({datum, m_pTab->Feld("KONTART").text(), std::to_string(m_pTab->Feld("INFONR").integer())});
  }
  // A single entry is chosen at once and its text loaded. This waits until the loop is over
  // because TextLesen changes the tag and the position.
  if (l.zeilen.size() == 1) {
    l.gewaehlt = 0;
    TextLesen(k, std::atoi(l.zeilen[0].nr.c_str()));
  }
}

// Splits the row's date at its dashes: in "05-03-2024" they stand at 2 and 5, giving day "05",
// month "03" and the last four characters "2024" as year. Without a dash the whole text becomes
// the day and the month stays empty.
void CSetInfo::Auswahl(CKunde& k, const InfoListe& l) {
  if (l.gewaehlt < 0 || l.gewaehlt >= static_cast<int>(l.zeilen.size())) return;
  const InfoZeile& z = l.zeilen[l.gewaehlt];
  m_nAktuelleNr = std::atoi(z.nr.c_str());
  const auto a = z.datum.find('-');
  const auto b = a == std::string::npos ? std::string::npos : z.datum.find('-', a + 1);
  k.m_KontaktTag.Text = z.datum.substr(0, a);
  k.m_KontaktMonat.Text = a == std::string::npos ? std::string() : z.datum.substr(a + 1, b - a - 1);
  k.m_KontaktJahr.Text = z.datum.size() >= 4 ? z.datum.substr(z.datum.size() - 4) : z.datum;
  k.m_KontaktArt.Text = z.art;
  TextLesen(k, m_nAktuelleNr);
  k.m_KontaktText.Text = k.m_InfoText.Text;
}

bool CSetInfo::Loeschen(CKunde& k, const InfoListe& l) {
  auto* t = OffeneTabelle(m_pTab);
  if (!t || l.gewaehlt < 0 || l.gewaehlt >= static_cast<int>(l.zeilen.size())) {
    kwx::messages().messageBox("Kein gültiger Datensatz angegeben der gelöscht werden kann!", {}, kwx::Buttons::Ok,
                               kwx::Icon::Error);
    return false;
  }
  // Taken over before the question, so the number stays current even if the user answers no.
  m_nAktuelleNr = std::atoi(l.zeilen[l.gewaehlt].nr.c_str());
  if (kwx::messages().messageBox("Soll der aktuelle Datensatz gelöscht werden?", {}, kwx::Buttons::YesNoDefaultNo,
                                 kwx::Icon::Question) != kwx::Answer::Yes)
    return false;
  // The selected row's entry, sought by its number (not whatever entry was
  // read last).
  t->selectTag("PRIMKEY");
  if (!SucheErsten(*t, PrimKey(k, m_nAktuelleNr))) return false;
  t->setDeleted(true);
  t->flush();
  // Must come before the record numbers are collected below, since packing moves records to new
  // numbers.
  PackeWennMoeglich(*t);
  if (Trim(k.m_KundenNr.Text).empty()) return true;
  t->selectTag("KUNDENNR");
  // Closes the gap in the numbering: after deleting 2 from 1, 2, 3, 4, the entries 3 and 4 become
  // 2 and 3. The records are collected first and changed afterwards, so the walk is finished
  // before any record is rewritten.
  std::vector<long> saetze;
  for (bool da = SucheErsten(*t, Key(k)); da; da = SucheNaechsten(*t, Key(k)))
    if (m_pTab->Feld("INFONR").integer() > m_nAktuelleNr) saetze.push_back(t->recno());
  for (long r : saetze) {
    t->go(r);
    m_pTab->Feld("INFONR").setInteger(m_pTab->Feld("INFONR").integer() - 1);
    t->flush();
  }
  return true;
}

// Each failed check clears the flag of its field and returns false through the same assignment,
// before the table is changed.
bool CSetInfo::Speichern(CKunde& k) {
  auto* t = OffeneTabelle(m_pTab);
  if (!t) return false;
  // 1. Something entered in each part.
  if (Leer(k.m_KontaktTag.Text)) return k.m_bTagOk = false;
  if (Leer(k.m_KontaktMonat.Text)) return k.m_bMonatOk = false;
  if (Leer(k.m_KontaktJahr.Text)) return k.m_bJahrOk = false;
  if (Trim(k.m_KontaktArt.Text).empty()) return k.m_bArtOk = false;
  // Clears failures left from an earlier attempt before the values themselves are checked.
  k.m_bTagOk = k.m_bMonatOk = k.m_bJahrOk = k.m_bArtOk = true;
  const std::time_t jetzt = std::time(nullptr);
  std::tm heute{};
  localtime_r(&jetzt, &heute);
  const int jahrHeute = heute.tm_year + 1900, monatHeute = heute.tm_mon + 1, tagHeute = heute.tm_mday;
  const int jahr = std::atoi(k.m_KontaktJahr.Text.c_str());
  const int monat = std::atoi(k.m_KontaktMonat.Text.c_str());
  const int tag = std::atoi(k.m_KontaktTag.Text.c_str());
  // 2. A date from 1990 to today.
  if (jahr > jahrHeute || jahr < 1990) return k.m_bJahrOk = false;
  if (monat > 12 || monat < 1) return k.m_bMonatOk = false;
  char jahrText[16];
  std::snprintf(jahrText, sizeof jahrText, "%04d", jahrHeute);
  // Only the current year needs the comparison with month and day, as later years are already
  // refused. On 15 January 2026, February 2026 fails on the month and 16 January on the day.
  if (Trim(k.m_KontaktJahr.Text) == jahrText) {
    if (monat > monatHeute) return k.m_bMonatOk = false;
    if (monat == monatHeute && tag > tagHeute) return k.m_bTagOk = false;
  }
  // The month is known to be valid here, so the limit is a real month length: 30 February fails.
  if (tag < 1 || tag > TageImMonat(monat, jahr)) return k.m_bTagOk = false;
  const std::string t2 = Zweistellig(k.m_KontaktTag.Text), m2 = Zweistellig(k.m_KontaktMonat.Text);
  const std::string datum = Trim(k.m_KontaktJahr.Text) + "-" + m2 + "-" + t2;

  // The new number is one above the customer's highest live one: 1, 2, 3 lead to 4, and a customer
  // without entries starts at 1.
  if (k.m_bNeuerEintrag) {
    int hoechste = 0;
    t->selectTag("KUNDENNR");
    for (bool da = SucheErsten(*t, Key(k)); da; da = SucheNaechsten(*t, Key(k)))
      hoechste = std::max<int>(hoechste, static_cast<int>(m_pTab->Feld("INFONR").integer()));
    t->appendBlank();
    m_pTab->Feld("KUNDENNR").setText(Key(k));
    m_pTab->Feld("INFO").setMemo(k.m_KontaktText.Text);
    m_pTab->Feld("KONTART").setText(k.m_KontaktArt.Text);
    m_pTab->Feld("INFONR").setInteger(hoechste + 1);
    m_pTab->Feld("DATE").setText(datum);
    t->flush();
    k.m_bNeuGespeichert = true;
    m_nAktuelleNr = hoechste + 1;
  } else {
    t->selectTag("PRIMKEY");
    if (!SucheErsten(*t, PrimKey(k, m_nAktuelleNr))) return false;
    if (kwx::messages().messageBox("Soll vorhandener Datensatz überschrieben werden?", {}, kwx::Buttons::YesNo,
                                   kwx::Icon::Question) != kwx::Answer::Yes)
      return false;
    // Writes to the record SucheErsten stopped on. Customer and entry number stay as they are, so
    // the entry is still found under the same key.
    m_pTab->Feld("INFO").setMemo(k.m_KontaktText.Text);
    m_pTab->Feld("KONTART").setText(k.m_KontaktArt.Text);
    m_pTab->Feld("DATE").setText(datum);
    t->flush();
  }
  // The form takes back what the table now holds. With m_bNeuerEintrag cleared, saving again
  // overwrites this entry through m_nAktuelleNr.
  k.m_InfoText.Text = m_pTab->Feld("INFO").memo();
  k.m_KontaktText.Text = k.m_InfoText.Text;
  k.m_KontaktArt.Text = m_pTab->Feld("KONTART").text();
  k.m_KontaktTag.Text = t2;
  k.m_KontaktMonat.Text = m2;
  k.m_bNeuerEintrag = false;
  return true;
}

std::string CSetInfo::Meldung(const CKunde& k) {
  if (!k.m_bArtOk) return "Es wurde keine Kontaktart angegeben!";
  if (!k.m_bJahrOk) return "Es wurde kein gültiges Jahr angegeben!";
  if (!k.m_bMonatOk) return "Es wurde kein gültiger Monat angegeben!";
  if (!k.m_bTagOk) return "Es wurde kein gültiger Tag angegeben!";
  return "Datensatz wurde gespeichert!";
}

}  // namespace kunde
