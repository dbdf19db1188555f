// The table base of the trade database: the open-or-create protocol,
// field access, seeks by key that skip rows marked deleted.
#include <algorithm>
#include <ctime>
#include <optional>

#include "kwxlib/core/messages.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "quote/projects/prj_tabellen.h"

using zv::xbase::Error;
using zv::xbase::ErrorCode;
using zv::xbase::SeekResult;
using zv::xbase::Table;

void ZeigeDbFehler(const Error& fehler) {
  kwx::messages().messageBox(fehler.message(), zv::xbase::kErrorCaption, kwx::Buttons::Ok, kwx::Icon::Error);
}

// Stored keys and searched keys must have the same width of 50, so seeks, deletions and the
// journal's guard values all get their key from here.
std::string PrjSchluessel(const std::string& projektNr) { return zv::text::fitWidth(projektNr, 50); }

namespace {
// The static lives inside the function, so it is constructed on first use and can be set even
// during static initialisation. Empty means that no day is set.
std::string& HeuteOverride() {
  static std::string s;
  return s;
}
}  // namespace

namespace {
// A negative column stands for a field the table lacks. The empty optional lets readers fall back
// to a default and makes setters do nothing.
std::optional<zv::xbase::Field> FeldNr(Table& t, int spalte) {
  if (spalte < 0) return std::nullopt;
  return t.field(spalte);
}
}  // namespace

void SetzeHeute(const std::string& jjjjmmtt) { HeuteOverride() = jjjjmmtt; }

// A day set by SetzeHeute is returned unchecked, otherwise local time counts. tm_year starts at
// 1900 and tm_mon at 0, so year 124, month 2, day 5 gives 20240305.
std::string HeuteAlsText() {
  if (!HeuteOverride().empty()) return HeuteOverride();
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return zv::text::format("%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

CPrjTabelle::CPrjTabelle(const PrjLayout& layout, std::string pfad) : m_Layout(layout), m_strPfad(std::move(pfad)) {}

// The engine's table writes what is pending and closes on its own; at the
// program's end no message box may be asked for any more.
CPrjTabelle::~CPrjTabelle() = default;

// Runs f only on an open table; a closed one gives NotOpen without a message. An Error is shown
// and becomes its number, anything f returns passes through, so seek results and error numbers
// share one int.
template <class F>
int CPrjTabelle::Sicher(F&& f) {
  if (!m_pTabelle) return static_cast<int>(ErrorCode::NotOpen);
  try {
    return f();
  } catch (const Error& e) {
    ZeigeDbFehler(e);
    return e.number();
  }
}

int CPrjTabelle::open() {
  m_pTabelle.reset();
  // Cached column numbers belong to the table opened before and could point to other fields in the
  // new one.
  m_Spalten.clear();
  m_bErzeugt = false;
  try {
    if (Table::exists(m_strPfad)) {
      m_pTabelle = Table::open(m_strPfad, zv::xbase::Access::Shared);
    } else {
      try {
        // Created without tags; the index is set up by openIndex below, for new and existing
        // tables alike.
        m_pTabelle = Table::create(m_strPfad, m_Layout.felder, {}, false);
        m_bErzeugt = true;
      } catch (const Error& e) {
        // Another program created it a moment ago: use that one.
        if (e.code() != ErrorCode::Create || !Table::exists(m_strPfad)) throw;
        m_pTabelle = Table::open(m_strPfad, zv::xbase::Access::Shared);
      }
    }
    // The call must stay on the left: with m_bIndexNeu already true, || would otherwise skip it
    // and leave the index unopened. Once set, the flag survives later opens.
    m_bIndexNeu = m_pTabelle->openIndex(m_Layout.tags) || m_bIndexNeu;
  } catch (const Error& e) {
    ZeigeDbFehler(e);
    // The table may already be open when its index fails. Dropping it makes the other methods
    // treat it as closed.
    m_pTabelle.reset();
    return e.number();
  }
  return 0;
}

// Closing explicitly lets a failure be shown, which the destructor must not do. The table is
// released even if close throws.
void CPrjTabelle::SetTabelleSchliessen() {
  if (!m_pTabelle) return;
  try {
    m_pTabelle->close();
  } catch (const Error& e) {
    ZeigeDbFehler(e);
  }
  m_pTabelle.reset();
  m_Spalten.clear();
}

// Needs an open table, which callers check first. A negative result is cached too, so a missing
// field is searched for only once per open.
int CPrjTabelle::Spalte(const char* feld) {
  const std::string_view name(feld);
  if (const auto it = m_Spalten.find(name); it != m_Spalten.end()) return it->second;
  const int i = m_pTabelle->fieldIndex(name);
  m_Spalten.emplace(name, i);
  return i;
}


// Only the end is trimmed, leading blanks stay. The NUL test matters for memos, which FeldText
// returns uncut.
std::string CPrjTabelle::FeldTextGetrimmt(const char* feld) {
  std::string s = FeldText(feld);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

std::string CPrjTabelle::FeldText(const char* feld) {
  if (!m_pTabelle) return {};
  try {
    auto f = FeldNr(*m_pTabelle, Spalte(feld));
    if (!f) return {};
    if (zv::xbase::isMemoType(f->type())) return f->memo();
    std::string t = zv::text::cp1252ToUtf8(f->raw());
    // Text ends at the first NUL, whatever the rest of the fixed-width field holds. Trailing
    // blanks remain.
    const auto nul = t.find('\0');
    if (nul != std::string::npos) t.resize(nul);
    return t;
  } catch (const Error& e) {
    ZeigeDbFehler(e);
    return {};
  }
}

double CPrjTabelle::Zahl(const char* feld) {
  if (!m_pTabelle) return 0.0;
  auto f = FeldNr(*m_pTabelle, Spalte(feld));
  return f ? f->number() : 0.0;
}

// A closed table, a missing field and a value that cannot be read as an integer all give 0,
// without a message.
long CPrjTabelle::Ganz(const char* feld) {
  if (!m_pTabelle) return 0;
  auto f = FeldNr(*m_pTabelle, Spalte(feld));
  if (!f) return 0;
  try {
    return f->integer();
  } catch (const Error&) {
    return 0;
  }
}

void CPrjTabelle::SetWert(const char* feld, std::string_view text) {
  if (!m_pTabelle) return;
  if (auto f = FeldNr(*m_pTabelle, Spalte(feld))) f->setText(text);
}

void CPrjTabelle::SetZahl(const char* feld, double wert) {
  if (!m_pTabelle) return;
  if (auto f = FeldNr(*m_pTabelle, Spalte(feld))) f->setNumber(wert);
}

void CPrjTabelle::SetMemo(const char* feld, std::string_view text) {
  if (!m_pTabelle) return;
  if (auto f = FeldNr(*m_pTabelle, Spalte(feld))) f->setMemo(text);
}

int CPrjTabelle::AppendBlank() {
  return Sicher([&] {
    m_pTabelle->appendBlank();
    return 0;
  });
}

int CPrjTabelle::AppendVerborgen() {
  return Sicher([&] {
    m_pTabelle->appendBlank(true);
    return 0;
  });
}

// Values stand in field order, so the position in the vector is the field index SchreibeZeile
// relies on. Without a current record the result is empty.
std::vector<std::string> CPrjTabelle::LiesZeile() {
  std::vector<std::string> werte;
  if (!m_pTabelle || m_pTabelle->recno() <= 0) return werte;
  for (int i = 0; i < m_pTabelle->fieldCount(); ++i) {
    const zv::xbase::Field f = m_pTabelle->field(i);
    werte.push_back(zv::xbase::isMemoType(f.type()) ? f.memo() : f.text());
  }
  return werte;
}

void CPrjTabelle::SchreibeZeile(const std::vector<std::string>& werte) {
  if (!m_pTabelle || m_pTabelle->recno() <= 0) return;
  // The shorter side decides: with 12 fields and 10 values, fields 0 to 9 are written and the last
  // two keep their contents.
  const int n = std::min<int>(m_pTabelle->fieldCount(), static_cast<int>(werte.size()));
  for (int i = 0; i < n; ++i) {
    zv::xbase::Field f = m_pTabelle->field(i);
    if (zv::xbase::isMemoType(f.type()))
      f.setMemo(werte[static_cast<std::size_t>(i)]);
    else
      f.setText(werte[static_cast<std::size_t>(i)]);
  }
}

int CPrjTabelle::Flush() {
  return Sicher([&] {
    m_pTabelle->flush();
    return 0;
  });
}

bool CPrjTabelle::Geloescht() { return m_pTabelle && m_pTabelle->recno() > 0 && m_pTabelle->deleted(); }

int CPrjTabelle::Top() {
  return Sicher([&] { return m_pTabelle->top() ? 0 : kNichtGefunden; });
}

// Leaves the tag selected and the table on the row found, which SeekNaechsterSchluessel continues
// from.
int CPrjTabelle::Seek(const char* tag, const std::string& schluessel) {
  return Sicher([&] {
    m_pTabelle->selectTag(tag);
    SeekResult r = m_pTabelle->seek(schluessel);
    while (r == SeekResult::Found && m_pTabelle->deleted()) r = m_pTabelle->seekNext(schluessel);
    return r == SeekResult::Found ? kGefunden : kNichtGefunden;
  });
}

// Call it after Seek with the same key and no other tag selected in between.
int CPrjTabelle::SeekNaechsterSchluessel(const std::string& schluessel) {
  return Sicher([&] {
    SeekResult r = m_pTabelle->seekNext(schluessel);
    while (r == SeekResult::Found && m_pTabelle->deleted()) r = m_pTabelle->seekNext(schluessel);
    return r == SeekResult::Found ? kGefunden : kNichtGefunden;
  });
}

// Success returns kNichtGefunden, even if no row had the key, because the loop runs until none is
// left. Rows already marked are not written again.
int CPrjTabelle::LoescheSchluessel(const char* tag, const std::string& schluessel) {
  return Sicher([&] {
    m_pTabelle->selectTag(tag);
    SeekResult r = m_pTabelle->seek(schluessel);
    while (r == SeekResult::Found) {
      if (!m_pTabelle->deleted()) m_pTabelle->setDeleted(true);
      r = m_pTabelle->seekNext(schluessel);
    }
    m_pTabelle->flush();
    return kNichtGefunden;
  });
}

int CPrjTabelle::Packen(bool meldeBelegt) {
  if (!m_pTabelle) return static_cast<int>(ErrorCode::NotOpen);
  try {
    m_pTabelle->pack();
    return 0;
  } catch (const Error& e) {
    // With meldeBelegt false, failing to get exclusive use stays silent; the caller still gets the
    // error number.
    if (e.code() != ErrorCode::Exclusive || meldeBelegt) ZeigeDbFehler(e);
    return e.number();
  }
}

bool CPrjTabelle::HalbGeloescht() {
  long geloescht = 0, alle = 0;
  Sicher([&] {
    alle = m_pTabelle->recordCount();
    geloescht = m_pTabelle->deletedCount();
    return 0;
  });
  // Half is enough: 3 of 6 gives true, 2 of 5 gives false since 4 < 5. An empty table, or counts
  // that failed and stayed 0, must not qualify through 0 >= 0.
  return alle > 0 && 2 * geloescht >= alle;
}

// ------------------------------------------------------------ project tables

CPrjProjektTabelle::CPrjProjektTabelle(const PrjLayout& layout, std::string pfad, const char* primTag,
                                       const char* loeschTag)
    : CPrjTabelle(layout, std::move(pfad)), m_pPrimTag(primTag), m_pLoeschTag(loeschTag) {}

int CPrjProjektTabelle::SeekProjekt(const std::string& projektNr) {
  return Seek(m_pPrimTag, PrjSchluessel(projektNr));
}

// Collects record numbers in the order of the delete tag and moves the current record. After an
// error the rows found so far are returned.
std::vector<long> CPrjProjektTabelle::LebendeZeilen(const std::string& projektNr) {
  std::vector<long> zeilen;
  const std::string schluessel = PrjSchluessel(projektNr);
  Sicher([&] {
    m_pTabelle->selectTag(m_pLoeschTag);
    for (SeekResult r = m_pTabelle->seek(schluessel); r == SeekResult::Found; r = m_pTabelle->seekNext(schluessel))
      if (!m_pTabelle->deleted()) zeilen.push_back(m_pTabelle->recno());
    return 0;
  });
  return zeilen;
}

int CPrjProjektTabelle::LoescheProjekt(const std::string& projektNr) {
  return LoescheSchluessel(m_pLoeschTag, PrjSchluessel(projektNr));
}
