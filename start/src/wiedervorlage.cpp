#include "start/wiedervorlage.h"

#include <algorithm>
#include <ctime>

#include "platform/profile/inifile.h"
#include "platform/text/cformat.h"
#include "start/jahrwechsel.h"
#include "platform/xbase/xbase.h"
#include "quote/projects/handel_ini.h"
#include "quote/projects/prj_datenbank.h"

namespace zv::start {

std::string HeuteAlsText() {
  const std::time_t jetzt = std::time(nullptr);
  std::tm t{};
  localtime_r(&jetzt, &t);
  return zv::text::format("%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

CSetWiedervorlage::CSetWiedervorlage() = default;
CSetWiedervorlage::~CSetWiedervorlage() = default;

std::string CSetWiedervorlage::TabellenPfad() {
  const bool zentral = GetIniWiedervorlage() != 0;
  const std::string ordner = zentral ? GetIniRoot() : GetIniPfad();
  if (ordner.empty()) return {};
  return CPrjDatenbank::Pfad(ordner, zentral ? "WIEDERVO" : "QEBPRJ");
}

int CSetWiedervorlage::Oeffnen() {
  const std::string pfad = TabellenPfad();
  if (pfad.empty()) {
    Schliessen();
    return -1;
  }
  return Oeffnen(pfad);
}

int CSetWiedervorlage::Oeffnen(const std::string& pfad) {
  Schliessen();
  try {
    auto t = zv::xbase::Table::open(pfad, zv::xbase::Access::ReadOnly);
    // Only the tag the list walks; the index of the quotation program's
    // own opens is left as it is.
    t->openIndex({zv::xbase::TagDef("WIEDERVORL", "WIEDERVORL")});
    t->selectTag("WIEDERVORL");
    m_pTabelle = std::move(t);
    return 0;
  } catch (const zv::xbase::Error& e) {
    return static_cast<int>(e.code()) == 0 ? -1 : static_cast<int>(e.code());
  }
}

void CSetWiedervorlage::Schliessen() { m_pTabelle.reset(); }

bool CSetWiedervorlage::FuelleListe(std::vector<WiedervorlageZeile>& zeilen, const std::string& heute) {
  zeilen.clear();
  if (!m_pTabelle) return false;
  zv::xbase::Table& t = *m_pTabelle;
  try {
    zv::xbase::Relation rel(t);
    // `heute` is eight digits made here, never outside text.
    rel.setQuery(zv::text::format(
        "DELETED() = .F. .and. WIEDERVORL <= '%s' .and. WIEDERVORL >= '19000101' .and. STATUS=0", heute.c_str()));
    auto projekt = t.field("PROJEKTNR");
    auto bau = t.field("BAUVOR1");
    auto datum = t.field("WIEDERVORL");
    auto jahr = t.field("SAVEYEAR");
    for (bool ok = rel.bottom(); ok; ok = rel.skip(-1)) {
      WiedervorlageZeile z;
      std::string d = datum ? datum->text() : std::string();
      if (d.size() != 8) d = heute;
      z.Datum = d.substr(6, 2) + "." + d.substr(4, 2) + "." + d.substr(0, 4);
      z.Projekt = projekt ? projekt->text() : std::string();
      z.Bauvorhaben = bau ? bau->text() : std::string();
      z.Jahr = jahr ? jahr->text() : std::string();
      zeilen.push_back(std::move(z));
    }
  } catch (const zv::xbase::Error&) {
    // A table without the fields of the query gives no list, as an
    // unreadable one does.
    zeilen.clear();
  }
  return !zeilen.empty();
}

}  // namespace zv::start
