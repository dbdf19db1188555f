#include "calc/tables/datenbank.h"

#include <cstdio>
#include <filesystem>
#include <type_traits>

#include "calc/tables/adresse_tabelle.h"
#include "calc/tables/bauart_tabelle.h"
#include "calc/tables/brst_tabelle.h"
#include "calc/tables/herstell_tabelle.h"
#include "calc/tables/importe.h"
#include "calc/tables/kleine_tabellen.h"
#include "calc/tables/layouts.h"
#include "calc/tables/material_tabelle.h"
#include "calc/tables/tabelle.h"
#include "calc/tables/plzort_tabelle.h"
#include "calc/tables/querschn_tabelle.h"
#include "calc/tables/sauger_tabelle.h"
#include "calc/tables/waermedb_tabelle.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/system/datadirs.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/relation.h"
#include "platform/xbase/quote.h"
#ifdef ZV_TABLES_MIT_DBSTRUK
#include "kwxlib/dbstruk/modify_db_struk.h"
#endif

using zv::xbase::Error;

std::string StandardDatenbankPfad() {
  // The user's own copy of the shipped tables; the shipped ones themselves
  // where the installation keeps the program's profile beside it.
  const std::string ordner = zv::sys::userDataFolder("db", zv::sys::sharedInstallation(ProgrammProfil()));
  return ordner.empty() ? "." : ordner;
}

template <class T>
CTabellenPlatz<T>::~CTabellenPlatz() = default;

template <class T>
CTabellenPlatz<T>& CTabellenPlatz<T>::operator=(std::unique_ptr<T> tabelle) {
  m_pDb = nullptr;
  m_p = std::move(tabelle);
  return *this;
}

template <class T>
void CTabellenPlatz<T>::reset() {
  m_pDb = nullptr;
  m_p.reset();
}

template <class T>
void CTabellenPlatz<T>::Vormerken(CDatenbank& db, const TabellenLayout* layout, std::string pfad) {
  m_p.reset();
  m_pDb = &db;
  m_pLayout = layout;
  m_Pfad = std::move(pfad);
}

template <class T>
void CTabellenPlatz<T>::Oeffne() const {
  CDatenbank* db = m_pDb;
  m_pDb = nullptr;  // once, even when the open fails (it said why)
  if (m_pLayout) {
    if (!db->PruefeStruktur(m_Pfad, *m_pLayout, &db->m_pGeprueft)) {
      db->m_bFehler = 1;
      return;
    }
    db->m_GeprueftPfad = m_Pfad;
  }
  m_p = std::make_unique<T>(*db);
  // Not taken (the table object opened another file): closed now.
  db->m_pGeprueft.reset();
}

template class CTabellenPlatz<CBauartTabelle>;
template class CTabellenPlatz<CMaterialTabelle>;
template class CTabellenPlatz<CMatKennwTabelle>;
template class CTabellenPlatz<CHerstellTabelle>;
template class CTabellenPlatz<CWaermeDBTabelle>;
template class CTabellenPlatz<CQuerschnTabelle>;
template class CTabellenPlatz<CAdresseTabelle>;
template class CTabellenPlatz<CBemerkungTabelle>;
template class CTabellenPlatz<CInfoDBTabelle>;
template class CTabellenPlatz<CSonstTabelle>;
template class CTabellenPlatz<CPlzOrtTabelle>;
template class CTabellenPlatz<CSaugerTabelle>;
template class CTabellenPlatz<CZetaZubTabelle>;
template class CTabellenPlatz<CBildTabelle>;
template class CTabellenPlatz<CVarianteTabelle>;
template class CTabellenPlatz<CBrstTabelle>;
template class CTabellenPlatz<CAnwenderTabelle>;

CDatenbank::CDatenbank(std::string ordner) : m_Ordner(std::move(ordner)) {}

CDatenbank::~CDatenbank() { SchliesseDatenbanken(); }

std::string CDatenbank::Verzeichnis(std::string_view schluessel) const {
  if (!m_Ordner.empty()) return m_Ordner;
  if (!schluessel.empty()) {
    const std::string p = ProfilLeseString("Datenbank", "Pfad_" + std::string(schluessel), "");
    if (!p.empty()) return p;
  }
  const std::string p = ProfilLeseString("Datenbank", "Pfad", "");
  return p.empty() ? StandardDatenbankPfad() : p;
}

std::string CDatenbank::GlobalVerzeichnis(std::string_view schluessel) const {
  const std::string p = ProfilLeseString("Global", "GlobalDBPfad", "");
  return p.empty() ? Verzeichnis(schluessel) : p;
}

std::string CDatenbank::TabellenPfad(std::string_view schluessel, std::string_view name) const {
  return zv::sys::joinPath(Verzeichnis(schluessel), name);
}

void CDatenbank::MeldeFehler(const std::string& text) {
  kwx::messages().messageBox(text, zv::xbase::kErrorCaption, kwx::Buttons::Ok, kwx::Icon::Error);
}

bool CDatenbank::PruefeStruktur(const std::string& pfad, const TabellenLayout& layout,
                                std::unique_ptr<zv::xbase::Table>* geprueft) {
#ifdef ZV_TABLES_MIT_DBSTRUK
  if (!zv::xbase::Table::exists(pfad)) return true;  // created with its layout when opened
  CModifyDBStruk pruefung;
  pruefung.Ausfuehren(pfad, layout.felder, layout.tags);
  if (pruefung.failed() || pruefung.blocked()) {
    if (!pruefung.errorText().empty()) MeldeFehler(pruefung.errorText());
    return false;
  }
  if (geprueft) *geprueft = pruefung.NimmGeprueft();
  return true;
#else
  (void)pfad;
  (void)layout;
  (void)geprueft;
  return true;
#endif
}

std::unique_ptr<zv::xbase::Table> CDatenbank::NimmGeprueft(const std::string& pfad) {
  if (!m_pGeprueft || pfad != m_GeprueftPfad) return nullptr;
  return std::move(m_pGeprueft);
}

void CDatenbank::OeffneDatenbanken() {
  const bool beiBedarf = m_bBeiBedarf;
  m_bVarnKunde = ProfilLeseInt("Global", "VarnKunde", 0);
  auto layout = [](const char* name) -> const TabellenLayout& { return *FindeTabellenLayout(name); };
  // The structure checks come before any table is open; on demand, before
  // the first open of the table checked.
  if (!beiBedarf) {
    if (m_bVarnKunde == 0 && !PruefeStruktur(GetAdressePfad(*this), layout("ADRESSE"))) {
      m_bFehler = 1;
      return;
    }
    if (!PruefeStruktur(GetBauartPfad(*this), layout("BAUART")) ||
        !PruefeStruktur(GetBemerkungPfad(*this), layout("BEMERKUN"))) {
      m_bFehler = 1;
      return;
    }
  }
  auto oeffne = [&](auto& platz, const char* geprueft = nullptr, std::string pfad = {}) {
    using T = typename std::remove_reference_t<decltype(*platz.get())>;
    if (beiBedarf) platz.Vormerken(*this, geprueft ? &layout(geprueft) : nullptr, std::move(pfad));
    else platz = std::make_unique<T>(*this);
  };
  oeffne(m_pBauart, "BAUART", GetBauartPfad(*this));
  oeffne(m_pMaterial);
  oeffne(m_pMatKennw);
  oeffne(m_pHerstell);
  oeffne(m_pQuerschn);
  oeffne(m_pInfoDB);
  oeffne(m_pPlzOrt);
  oeffne(m_pSauger);
  if (m_bVarnKunde == 0) oeffne(m_pAdresse, "ADRESSE", GetAdressePfad(*this));
  oeffne(m_pBemerkung, "BEMERKUN", GetBemerkungPfad(*this));
  if (ProfilLeseInt("Global", "WDBPreOpen", 1) != 0) oeffne(m_pWaermeDB);
  oeffne(m_pSonst);
  oeffne(m_pZetaZub);
  oeffne(m_pBild);
  oeffne(m_pVariante);
  oeffne(m_pBrst);
  if (ProfilLeseInt("Datenbank", "WDBNeu", 0) != 0) {
    // The maintenance needs WAERMEDB: open it for the time when it was not
    // opened at start, and clear the flag only once it has run.
    const bool eigens = !m_pWaermeDB;
    if (eigens) m_pWaermeDB = std::make_unique<CWaermeDBTabelle>(*this);
    if (m_pHerstell->ErneuereHerstellerBrennstoffe()) ProfilSchreibeString("Datenbank", "WDBNeu", "0");
    if (eigens) m_pWaermeDB.reset();
  }
  if (beiBedarf) {
    oeffne(m_pAnwender, "ZVNANWENDER", GetAnwenderPfad(*this));
    return;
  }
  if (!PruefeStruktur(GetAnwenderPfad(*this), layout("ZVNANWENDER"))) m_bFehler = 1;
  oeffne(m_pAnwender);
}

void CDatenbank::SchliesseDatenbanken() {
  m_pBauart.reset();
  m_pMaterial.reset();
  m_pMatKennw.reset();
  m_pHerstell.reset();
  m_pWaermeDB.reset();
  m_pQuerschn.reset();
  m_pAdresse.reset();
  m_pBemerkung.reset();
  m_pInfoDB.reset();
  m_pSonst.reset();
  m_pPlzOrt.reset();
  m_pSauger.reset();
  m_pZetaZub.reset();
  m_pBild.reset();
  m_pVariante.reset();
  m_pBrst.reset();
  m_pAnwender.reset();
}

void CDatenbank::WaermeDBOeffnen(bool oeffnen) {
  if (ProfilLeseInt("Global", "WDBPreOpen", 1) != 0) return;
  if (oeffnen) {
    if (m_bBeiBedarf && !m_pWaermeDB.Geoeffnet()) {
      m_pWaermeDB.Vormerken(*this);
    } else if (!m_pWaermeDB) {
      m_pWaermeDB = std::make_unique<CWaermeDBTabelle>(*this);
      if (!m_pWaermeDB->IstOffen()) m_bFehler = 1;
    }
  } else {
    m_pWaermeDB.reset();
  }
}

void CDatenbank::BemerkungenOeffnen(bool oeffnen) {
  if (oeffnen) {
    if (!m_pBemerkung) {
      m_pBemerkung = std::make_unique<CBemerkungTabelle>(*this);
      if (!m_pBemerkung->IstOffen()) m_bFehler = 1;
    }
  } else {
    m_pBemerkung.reset();
  }
}

void CDatenbank::AdresseOeffnen(bool oeffnen) {
  if (!oeffnen) {
    m_pAdresse.reset();
    return;
  }
  if (!m_pAdresse) {
    m_pAdresse = std::make_unique<CAdresseTabelle>(*this);
    if (!m_pAdresse->IstOffen()) {
      m_bFehler = 1;
      return;
    }
  }
  if (m_pAdresse->m_bIndexNeuAufgebaut) {
    m_pAdresse->m_bIndexNeuAufgebaut = 0;
    ErneuereAdressSoundex(*this);
  }
}

namespace {
// The heat-generator file as the table engine finds it: names without
// regard to case ("waermedb.dbf" is the same table).
std::string WaermeDBDatei(const CDatenbank& db) {
  const std::string genau = db.TabellenPfad("W", "WAERMEDB.DBF");
  std::error_code ec;
  if (std::filesystem::exists(genau, ec)) return genau;
  for (const auto& e : std::filesystem::directory_iterator(db.Verzeichnis("W"), ec))
    if (zv::text::equalsNoCase(e.path().filename().string(), "WAERMEDB.DBF")) return e.path().string();
  return genau;
}
}  // namespace

int CDatenbank::LiesWaermeDBVersion() {
  if (m_nWaermeDBVersion != -1) return m_nWaermeDBVersion;
  const auto bytes = zv::sys::readFile(WaermeDBDatei(*this));
  if (!bytes || bytes->size() < 32) return -1;
  const auto lo = static_cast<unsigned char>((*bytes)[12]), hi = static_cast<unsigned char>((*bytes)[13]);
  m_nWaermeDBVersion = static_cast<std::int16_t>(lo | (hi << 8));
  return m_nWaermeDBVersion;
}

// The engine writes the table anew with the version word and renames it
// into place, so that a crash leaves the old header or the new one (a
// write in place could also put back a record count another program had
// just changed).
bool CDatenbank::StempleWaermeDBVersion() {
  const std::string wort("\x21\x00", 2);  // 33, little endian
  try {
    if (zv::xbase::Table* offen = m_pWaermeDB ? m_pWaermeDB->Tabelle() : nullptr) {
      offen->setReservedBytes(12, wort);
    } else {
      const std::string pfad = WaermeDBDatei(*this);
      std::error_code ec;
      if (!std::filesystem::exists(pfad, ec)) return false;
      zv::xbase::Table::open(pfad)->setReservedBytes(12, wort);
    }
  } catch (const zv::xbase::Error&) {
    return false;
  }
  m_nWaermeDBVersion = 33;
  return true;
}

void CDatenbank::PackeTabelle(CTabelle& tabelle) { tabelle.Packe(); }

bool CDatenbank::HaengeTabelleAn(CTabelle& ziel, std::string_view andere) {
  if (!ziel.Tabelle()) return false;
  try {
    auto quelle = zv::xbase::Table::open(TabellenPfad("", andere), zv::xbase::Access::Exclusive);
    quelle->pack();
    zv::xbase::Table& z = *ziel.Tabelle();
    // Field by field by name: the two layouts need not agree byte for byte.
    std::vector<std::pair<int, int>> paare;
    for (int i = 0; i < quelle->fieldCount(); ++i) {
      const int j = z.fieldIndex(quelle->fields()[i].name);
      if (j >= 0) paare.emplace_back(i, j);
    }
    quelle->select(std::nullopt);
    for (bool ok = quelle->top(); ok; ok = quelle->skip()) {
      z.appendBlank();
      for (auto [i, j] : paare) z.field(j).assign(quelle->field(i));
      z.flush();
    }
    z.pack();
  } catch (const Error& e) {
    MeldeFehler(e.message());
    return false;
  }
  return true;
}

bool CDatenbank::ErsetzeFeldText(CTabelle& tabelle, std::string_view wert, std::string_view neu,
                                 std::string_view feld) {
  if (!tabelle.Tabelle()) return false;
  try {
    zv::xbase::Relation rel(*tabelle.Tabelle());
    rel.setQuery(GleichText(feld, wert));
    if (!rel.top()) return false;
    tabelle.Tabelle()->fieldOrThrow(feld).setText(neu);
    tabelle.Tabelle()->flush();
    return true;
  } catch (const Error& e) {
    MeldeFehler(e.message());
    return false;
  }
}

namespace {
std::string ImportOrdner(const CDatenbank& db) {
  const std::string p = ProfilLeseString("Datenbank", "ImportPfad", "");
  return p.empty() ? db.Verzeichnis("") : p;
}
}  // namespace

int CDatenbank::ImportiereGeoHoehen() {
  if (!m_pPlzOrt) return 0;
  const auto text = zv::sys::readFile(zv::sys::joinPath(ImportOrdner(*this), "geoname.txt"));
  if (!text) return 0;
  int n = 0;
  for (const std::string& zeile : TeileZeilen(*text))
    if (auto g = LiesGeoNameZeile(zeile)) n += m_pPlzOrt->TrageGeoHoeheNachOrtEin(g->ort, g->hoehe);
  return n;
}

int CDatenbank::ImportiereTextUebersetzung() {
  const std::string ordner = ImportOrdner(*this);
  const auto text = zv::sys::readFile(zv::sys::joinPath(ordner, "dbTexte.txt"));
  if (!text) return 0;
  std::string log;
  int n = 0;
  for (const std::string& zeile : TeileZeilen(*text)) {
    const auto t = LiesTextUebersetzung(zeile);
    if (!t) {
      log += "Nicht gefunden: " + zv::text::cp1252ToUtf8(zeile);
      continue;
    }
    const std::pair<CTabelle*, const char*> ziele[] = {{m_pBauart.get(), "BEZEICHNUN"},
                                                       {m_pMaterial.get(), "BEZ"},
                                                       {m_pSonst.get(), "BEZ"},
                                                       {m_pZetaZub.get(), "BEZ"}};
    bool ersetzt = false;
    for (auto [tab, feld] : ziele)
      if (tab && (ersetzt = ErsetzeFeldText(*tab, t->alt, t->neu, feld))) break;
    if (ersetzt) ++n;
    else log += "Nicht zugeord.: " + t->alt;
  }
  zv::sys::writeFileAtomic(zv::sys::joinPath(ordner, "dbTexte.log"), zv::text::utf8ToCp1252(log));
  return n;
}
