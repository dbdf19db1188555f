#include "quote/projects/prj_warengruppen.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "quote/projects/prj_layouts.h"

using zv::xbase::Access;
using zv::xbase::Error;
using zv::xbase::ErrorCode;
using zv::xbase::Table;

namespace {

constexpr std::size_t kBezeichBreite = 25;  // BEZEICH C 25

struct Gruppe {
  std::string code;
  std::string name;   // of its first system in the catalogue's order
  long pos = 0;       // that system's position
  int enable = 0;     // 1 shown, 2 shown in user mode 1, 0 hidden
};

// The visibility of a group from one of its systems: a system offered to
// everyone (ENABLE 1) shows the group to everyone, one offered in user
// mode 1 (ENABLE 2) in that mode; a system not offered hides nothing.
int Sichtbarer(int bisher, long systemEnable) {
  if (systemEnable == 1 || bisher == 1) return 1;
  if (systemEnable == 2 || bisher == 2) return 2;
  return 0;
}

std::string Verbinde(const std::string& ordner, const char* name) {
  return !ordner.empty() && ordner.back() == '/' ? ordner + name : ordner + "/" + name;
}

// The catalogue's goods groups in the order of their first system (POS,
// then system number as the table holds them).
std::vector<Gruppe> KatalogGruppen(const std::string& katalogOrdner) {
  std::vector<Gruppe> gruppen;
  std::unique_ptr<Table> systeme;
  try {
    systeme = Table::open(Verbinde(katalogOrdner, "SYSTEMS"), Access::ReadOnly);
    const auto wg = systeme->field("WG"), name = systeme->field("BEZEICH"), pos = systeme->field("POS"),
               enable = systeme->field("ENABLE");
    if (!wg || !name) return {};
    std::map<std::string, std::size_t> index;
    for (bool da = systeme->top(); da; da = systeme->skip()) {
      if (systeme->deleted()) continue;
      const std::string code = wg->text();
      if (code.empty()) continue;
      const long p = pos ? pos->integer() : 0;
      const long e = enable ? enable->integer() : 1;
      auto [it, neu] = index.try_emplace(code, gruppen.size());
      if (neu) gruppen.push_back({code, name->text(), p, 0});
      Gruppe& g = gruppen[it->second];
      if (!neu && p < g.pos) {
        g.name = name->text();
        g.pos = p;
      }
      g.enable = Sichtbarer(g.enable, e);
    }
  } catch (const Error&) {
    return {};
  }
  std::stable_sort(gruppen.begin(), gruppen.end(), [](const Gruppe& a, const Gruppe& b) { return a.pos < b.pos; });
  return gruppen;
}

std::unique_ptr<Table> OeffneOderErzeuge(const std::string& pfad) {
  const PrjLayout& l = WgLayout();
  if (!Table::exists(pfad)) {
    try {
      return Table::create(pfad, l.felder, l.tags);
    } catch (const Error& e) {
      // Another program created it a moment before: it is opened.
      if (e.code() != ErrorCode::Create || !Table::exists(pfad)) throw;
    }
  }
  auto t = Table::open(pfad, Access::Shared);
  t->openIndex(l.tags);
  return t;
}

}  // namespace

std::string WarengruppenBezeichnung(const std::string& systemName) {
  if (zv::text::charCount(systemName) <= kBezeichBreite) return systemName;
  std::string t = zv::text::leftChars(systemName, kBezeichBreite);
  // The character after the cut: a blank there means the cut ends a word.
  const bool wortEnde = zv::text::leftChars(systemName, kBezeichBreite + 1).back() == ' ';
  const std::size_t blank = t.rfind(' ');
  if (!wortEnde && blank != std::string::npos && blank > 0) t.resize(blank);
  while (!t.empty() && (t.back() == ' ' || t.back() == ',' || t.back() == '-')) t.pop_back();
  return t;
}

int UebernimmWarengruppen(const std::string& root, const std::string& katalogOrdner) {
  if (root.empty() || katalogOrdner.empty()) return 0;
  const std::vector<Gruppe> gruppen = KatalogGruppen(katalogOrdner);
  if (gruppen.empty()) return 0;
  int neu = 0;
  try {
    auto wg = OeffneOderErzeuge(Verbinde(root, "WG"));
    auto code = wg->field("WG"), bez = wg->field("BEZEICH"), pos = wg->field("POS"),
               enable = wg->field("ENABLE");
    if (!code || !bez || !pos || !enable) return 0;
    // Locked whole while it is read and added to: a second program doing
    // the same waits and then finds the groups this one added.
    wg->lockTable();
    wg->selectTag("");
    std::map<std::string, bool> vorhanden;
    long letztePos = 0;
    for (bool da = wg->top(); da; da = wg->skip()) {
      if (wg->deleted()) continue;
      vorhanden[code->text()] = true;
      letztePos = std::max(letztePos, pos->integer());
    }
    for (const Gruppe& g : gruppen) {
      if (vorhanden.count(g.code) != 0) continue;
      wg->appendBlank();
      code->setText(g.code);
      bez->setText(WarengruppenBezeichnung(g.name));
      pos->setInteger(std::min(++letztePos, 999L));
      enable->setInteger(g.enable);
      wg->flush();
      ++neu;
    }
    wg->unlockAll();
  } catch (const Error&) {
    // A table that cannot be read or written stays as it is; the tool that
    // opens it reports why.
  }
  return neu;
}
