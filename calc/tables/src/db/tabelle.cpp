#include "calc/tables/tabelle.h"

#include "calc/tables/datenbank.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/relation.h"

using zv::xbase::Error;
using zv::xbase::Table;

std::string GleichText(std::string_view feld, std::string_view text) {
  return std::string(feld) + "==" + zv::xbase::quote(text);
}

void CSpalte::Binde(Table& tabelle) { m_Feld = tabelle.field(m_Name); }

std::string CSpalte::Text() const { return m_Feld ? m_Feld->text() : std::string(); }
double CSpalte::Zahl() const { return m_Feld ? m_Feld->number() : 0.0; }
long CSpalte::Ganz() const { return m_Feld ? m_Feld->integer() : 0; }
bool CSpalte::Logisch() const {
  if (!m_Feld) return false;
  const std::string t = m_Feld->text();
  return !t.empty() && t[0] == 'T';
}
std::string CSpalte::Memo() const { return m_Feld ? m_Feld->memo() : std::string(); }
void CSpalte::SetzeText(std::string_view text) {
  if (m_Feld) m_Feld->setText(text);
}
void CSpalte::SetzeZahl(double wert) {
  if (m_Feld) m_Feld->setNumber(wert);
}
void CSpalte::SetzeLogisch(bool wert) {
  if (m_Feld) m_Feld->setText(wert ? "T" : "F");
}
void CSpalte::SetzeMemo(std::string_view text) {
  if (m_Feld) m_Feld->setMemo(text);
}

CTabelle::CTabelle(CDatenbank& db) : m_Db(db) {}

CTabelle::~CTabelle() { Schliesse(); }

void CTabelle::Schliesse() {
  m_pRelation.reset();
  for (auto& s : m_Spalten) s->Loese();
  if (m_pTabelle) {
    try {
      m_pTabelle->close();
    } catch (const Error& e) {
      Melde(e);
    }
    m_pTabelle.reset();
  }
}

void CTabelle::Melde(const Error& fehler) { m_Db.MeldeFehler(fehler.message()); }

int CTabelle::OeffneOderErzeuge(const std::string& pfad, const FeldListe& felder, const TagListe& tags) {
  Schliesse();
  m_Spalten.clear();
  for (const auto& f : felder) {
    switch (f.type) {
      case 'N': case 'F': m_Spalten.push_back(std::make_unique<CNumericCol>(f.name.c_str())); break;
      case 'L': m_Spalten.push_back(std::make_unique<CBoolCol>(f.name.c_str())); break;
      case 'M': m_Spalten.push_back(std::make_unique<CMemoCol>(f.name.c_str())); break;
      default: m_Spalten.push_back(std::make_unique<CCharCol>(f.name.c_str())); break;
    }
  }
  m_bIndexNeu = false;
  try {
    if (auto geprueft = m_Db.NimmGeprueft(pfad)) {
      // Its structure check opened it a moment ago, shared, as here.
      m_pTabelle = std::move(geprueft);
    } else if (Table::exists(pfad)) {
      m_pTabelle = Table::open(pfad, zv::xbase::Access::Shared);
    } else {
      // A table just created has no index yet: it is built below.
      try {
        m_pTabelle = Table::create(pfad, felder, {}, false);
      } catch (const Error& e) {
        // Another program of the suite created it a moment ago: use that one.
        if (e.code() != zv::xbase::ErrorCode::Create || !Table::exists(pfad)) throw;
        m_pTabelle = Table::open(pfad, zv::xbase::Access::Shared);
      }
    }
    if (!tags.empty()) m_bIndexNeu = m_pTabelle->openIndex(tags);
  } catch (const Error& e) {
    Melde(e);
    m_pTabelle.reset();
    return e.number();
  }
  for (auto& s : m_Spalten) s->Binde(*m_pTabelle);
  return 0;
}

CSpalte& CTabelle::Spalte(std::string_view name) {
  // The table code names its columns as the layout spells them: an exact
  // match first, the case-insensitive compare only for other spellings
  // (column look-ups run for every field of every record read). A record's
  // fields are mostly read in the layout's order, so the search starts
  // behind the column found last.
  const std::size_t n = m_Spalten.size();
  const char erstes = name.empty() ? '\0' : name.front();
  for (std::size_t k = 0, i = m_NaechsteSpalte < n ? m_NaechsteSpalte : 0; k < n; ++k, i = i + 1 < n ? i + 1 : 0)
    if (const char* spalte = m_Spalten[i]->Name(); spalte[0] == erstes && name == spalte) {
      m_NaechsteSpalte = i + 1;
      return *m_Spalten[i];
    }
  for (auto& s : m_Spalten)
    if (zv::text::equalsNoCase(s->Name(), name)) return *s;
  static CSpalte ungebunden("");
  ungebunden.Loese();
  return ungebunden;
}

CMemoCol& CTabelle::MemoSpalte(std::string_view name) {
  if (auto* m = dynamic_cast<CMemoCol*>(&Spalte(name))) return *m;
  static CMemoCol ungebunden("");
  ungebunden.Loese();
  return ungebunden;
}

bool CTabelle::HatFeld(std::string_view name) { return m_pTabelle && m_pTabelle->fieldIndex(name) >= 0; }

bool CTabelle::GeheZu(long recno) {
  if (!m_pTabelle) return false;
  try {
    return m_pTabelle->go(recno);
  } catch (const Error& e) {
    Melde(e);
    return false;
  }
}

long CTabelle::AnzahlSaetze() {
  if (!m_pTabelle) return 0;
  try {
    return m_pTabelle->recordCount();
  } catch (const Error& e) {
    Melde(e);
    return 0;
  }
}

bool CTabelle::Schreibe() {
  if (!m_pTabelle) return false;
  try {
    m_pTabelle->flush();
    return true;
  } catch (const Error& e) {
    Melde(e);
    return false;
  }
}

void CTabelle::ErzeugeRelation() {
  m_pRelation.reset();
  if (!m_pTabelle) {
    m_Db.MeldeFehler(zv::text::format("Strukturfehler: Relation ohne geöffnete Tabelle (%d)",
                                      kFehlerRelationOhneTabelle));
    return;
  }
  m_pRelation = std::make_unique<zv::xbase::Relation>(*m_pTabelle);
}

void CTabelle::Waehle(const char* tag) {
  if (!m_pTabelle) return;
  if (auto t = m_pTabelle->tag(tag)) m_pTabelle->select(t);
}

void CTabelle::SetFilter(std::string_view query, std::string_view sort) {
  if (!m_pRelation) return;
  try {
    m_pRelation->setQuery(query);
    m_pRelation->setSort(sort);
  } catch (const Error& e) {
    Melde(e);
    try {
      m_pRelation->setQuery({});
    } catch (const Error&) {
    }
  }
}

void CTabelle::Packe() {
  if (!m_pTabelle) return;
  try {
    m_pTabelle->pack();
  } catch (const Error& e) {
    Melde(e);
  }
}
