#include "projects/model/recset.h"

#include <filesystem>

#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "projects/model/prj_einstellungen.h"
#include "quote/projects/prj_tabellen.h"

namespace varnprj {

const std::vector<zv::xbase::FieldDef>& ProjektFelder() {
  static const std::vector<zv::xbase::FieldDef> felder = [] {
    std::vector<zv::xbase::FieldDef> v;
    for (const auto& f : QebPrjLayout().felder)
      if (f.name != "FRACHT" && f.name != "FARB_ZU") v.push_back(f);
    return v;
  }();
  return felder;
}

const std::vector<zv::xbase::TagDef>& ProjektTags() { return QebPrjLayout().tags; }

int PruefeProjektStruktur(const std::string& tabellenPfad, const DbStrukHooks& hooks,
                          const std::function<void(const std::string&)>& hinweis) {
  std::vector<zv::xbase::FieldDef> gespeichert;
  try {
    if (!zv::xbase::Table::exists(tabellenPfad)) return 0;  // created by the open
    auto t = zv::xbase::Table::open(tabellenPfad, zv::xbase::Access::Shared);
    gespeichert = t->fields();
  } catch (const zv::xbase::Error&) {
    return 0;  // cannot be opened: left alone, as the open will tell
  }
  if (CModifyDBStruk::Vergleiche(gespeichert, ProjektFelder())) return 0;
  if (hinweis) hinweis(kUpdateHinweis);
  CModifyDBStruk struk(hooks);
  const int r = struk.Ausfuehren(tabellenPfad, QebPrjLayout().felder, QebPrjLayout().tags);
  if (hinweis) hinweis("");
  return r;
}

CRecSet::CRecSet() = default;
CRecSet::~CRecSet() = default;

std::string CRecSet::TabellenPfad() const {
  const std::string& pfad = Settings().Pfad;
  return pfad.empty() ? std::string() : pfad + "/QEBPRJ";
}

void CRecSet::OeffneDatenbank() {
  m_pProjekte.reset();
  m_bKonvertiert = false;
  const std::string pfad = TabellenPfad();
  // Without a data folder the table would land in the filesystem's root:
  // nothing is opened and searches find nothing.
  if (pfad.empty()) return;
  m_bKonvertiert = PruefeProjektStruktur(pfad, StrukHooks, Hinweis) != 0;
  m_pProjekte = std::make_unique<CSetQebProjekte>(pfad);
}

void CRecSet::SchliesseDatenbank() {
  if (m_pProjekte) m_pProjekte->SetTabelleSchliessen();
  m_pProjekte.reset();
}

CRecSet& RecSet() {
  static CRecSet holder;
  return holder;
}

void WechsleJahr(int jahr, bool anlegen) {
  const std::string text = std::to_string(jahr);
  RecSet().SchliesseDatenbank();
  const std::string root = DatenbankRoot();
  if (root.empty()) {  // no trade database: nothing is created at the filesystem's root
    Settings().Pfad.clear();
    return;
  }
  const std::string ordner = root + "/" + text;
  Settings().Pfad = ordner;
  std::error_code ec;
  if (anlegen) {
    std::filesystem::create_directories(ordner, ec);
  } else if (!zv::xbase::Table::exists(ordner + "/QEBPRJ")) {
    return;  // a year without projects stays closed
  }
  RecSet().OeffneDatenbank();
}

}  // namespace varnprj
