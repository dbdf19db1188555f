#include "customers/programm/auswahl/pool.h"

#include "customers/programm/auswahl/auswahl.h"
#include "customers/programm/modell/set_basis.h"
#include "platform/xbase/error.h"

namespace kunde::auswahl {

std::vector<PoolZeile> PoolListe(CRecSet& db, int zeichensatz) {
  std::vector<PoolZeile> v;
  if (!db.Pool() || !db.Pool()->IstOffen()) return v;
  try {
    auto& p = db.Pool()->Tabelle();
    p.selectTag("KUNDENNR");
    auto t = [&](const char* f) {
      std::string s = p.fieldOrThrow(f).text();
      return zeichensatz == 0 ? VonOem(s) : s;
    };
    for (bool ok = p.top(); ok; ok = p.skip(1))
      if (!p.deleted()) v.push_back({p.recno(), Trim(t("KUNDENNR")), t("NAME1"), t("NAME2")});
  } catch (const zv::xbase::Error& e) {
    ZeigeTabellenFehler(e.message());
  }
  return v;
}

bool PoolEntfernen(CRecSet& db, long satz) {
  try {
    auto& p = db.Pool()->Tabelle();
    if (!p.go(satz)) return false;
    p.setDeleted(true);
    p.flush();
    PackeWennMoeglich(p);
    return true;
  } catch (const zv::xbase::Error& e) {
    ZeigeTabellenFehler(e.message());
    return false;
  }
}

void LeereDenPool(zv::xbase::Table& pool) {
  for (long satz = 1, n = pool.recordCount(); satz <= n; ++satz) {
    if (!pool.go(satz) || pool.deleted()) continue;
    pool.setDeleted(true);
    pool.flush();
  }
  PackeWennMoeglich(pool);
}

bool PoolLeeren(CRecSet& db) {
  try {
    LeereDenPool(db.Pool()->Tabelle());
    return true;
  } catch (const zv::xbase::Error& e) {
    ZeigeTabellenFehler(e.message());
    return false;
  }
}

}  // namespace kunde::auswahl
