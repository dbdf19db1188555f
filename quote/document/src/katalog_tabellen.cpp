#include "quote/document/katalog_tabellen.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/dbstruk/modify_db_struk.h"
#include "platform/profile/inifile.h"
#include "platform/system/datadirs.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/text/string_table.h"
#include "platform/xbase/error.h"
#include "platform/xbase/relation.h"
#include "platform/xbase/table.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebtexte.h"
#include "quote/document/qebumgebung.h"

using zv::xbase::Error;
using zv::xbase::SeekResult;
using zv::xbase::Table;

void ZeigeKatalogFehler(const Error& fehler) {
  kwx::messages().messageBox(fehler.message(), zv::xbase::kErrorCaption, kwx::Buttons::Ok, kwx::Icon::Error);
}

namespace {

std::string Trim(std::string s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// A whole number of cents from a row price: × 100, rounded to the nearest.
int Cent(double preis) { return static_cast<int>(std::llround(preis * 100.0)); }

// The journal of a change of several catalogue rows.
constexpr const char* kAenderung = "KATALOG";

// Article numbers: padded with blanks on the right to `breite` characters.
std::string Gepolstert(const std::string& artNr, std::size_t breite) {
  return zv::text::fitWidth(artNr, breite);
}

}  // namespace

// ------------------------------------------------------------ table base

CKatalogTabelle::CKatalogTabelle(const KatalogLayout& layout) : m_Layout(layout) {}

CKatalogTabelle::~CKatalogTabelle() { Close(); }

void CKatalogTabelle::LoeseRelationen() { m_Relationen.clear(); }

void CKatalogTabelle::Close() {
  m_Relationen.clear();
  if (!m_pTabelle) return;
  try {
    m_pTabelle->close();
  } catch (const Error& e) {
    ZeigeKatalogFehler(e);
  }
  m_pTabelle.reset();
}

int CKatalogTabelle::Open(CDaBa& db) {
  Close();
  const std::string pfad = db.TabellenPfad(m_Layout.name);
  const auto zugriff = Eigene() || db.InPflege() ? zv::xbase::Access::Shared : zv::xbase::Access::ReadOnly;
  try {
    if (Table::exists(pfad)) {
      m_pTabelle = Table::open(pfad, zugriff);
    } else {
      // A missing table comes back empty with its layout; its index is
      // built right after.
      try {
        m_pTabelle = Table::create(pfad, m_Layout.felder, {}, false);
      } catch (const Error& e) {
        // Another program created it a moment ago: use that one.
        if (e.code() != zv::xbase::ErrorCode::Create || !Table::exists(pfad)) throw;
        m_pTabelle = Table::open(pfad, zugriff);
      }
    }
    m_pTabelle->openIndex(m_Layout.EngineTags());
  } catch (const Error& e) {
    ZeigeKatalogFehler(e);
    m_pTabelle.reset();
    return e.number();
  }
  return 0;
}

int CKatalogTabelle::Wechsle(CDaBa& db) {
  long satz = 0;
  std::string tag;
  if (m_pTabelle) {
    satz = m_pTabelle->recno();
    if (const auto t = m_pTabelle->selectedTag()) tag = t->name();
  }
  if (const int r = Open(db); r != 0) return r;
  try {
    if (!tag.empty()) m_pTabelle->selectTag(tag);
    if (satz > 0) m_pTabelle->go(satz);
  } catch (const Error& e) {
    ZeigeKatalogFehler(e);
  }
  return 0;
}

std::vector<std::pair<std::string, std::string>> CKatalogTabelle::Abfragen() const {
  std::vector<std::pair<std::string, std::string>> a;
  for (const auto& r : m_Relationen) a.emplace_back(r->query(), r->sort());
  return a;
}

void CKatalogTabelle::SetzeAbfragen(const std::vector<std::pair<std::string, std::string>>& abfragen) {
  for (std::size_t i = 0; i < abfragen.size() && i < m_Relationen.size(); ++i) {
    try {
      m_Relationen[i]->setSort(abfragen[i].second);
      m_Relationen[i]->setQuery(abfragen[i].first);
    } catch (const Error& e) {
      ZeigeKatalogFehler(e);
    }
  }
}

std::string CKatalogTabelle::Text(const char* feld) {
  if (!m_pTabelle) return {};
  auto f = m_pTabelle->field(feld);
  return f ? f->text() : std::string();
}

std::string CKatalogTabelle::Breit(const char* feld) {
  if (!m_pTabelle) return {};
  auto f = m_pTabelle->field(feld);
  if (!f) return {};
  std::string t = zv::text::cp1252ToUtf8(f->raw());
  const auto nul = t.find('\0');
  if (nul != std::string::npos) t.resize(nul);
  return t;
}

double CKatalogTabelle::Zahl(const char* feld) {
  if (!m_pTabelle) return 0.0;
  auto f = m_pTabelle->field(feld);
  return f ? f->number() : 0.0;
}

std::string CKatalogTabelle::Memo(const char* feld) {
  if (!m_pTabelle) return {};
  auto f = m_pTabelle->field(feld);
  return f ? f->memo() : std::string();
}

bool CKatalogTabelle::Logisch(const char* feld) {
  const std::string t = Text(feld);
  return !t.empty() && t[0] == 'T';
}

template <class Setzen>
void CKatalogTabelle::SetzeFeld(const char* feld, const std::function<std::string()>& alsText, Setzen setzen) {
  if (!m_pTabelle) return;
  auto f = m_pTabelle->field(feld);
  if (!f) return;
  if (m_pFelder)
    m_pFelder->push_back({f->name(), alsText()});
  else
    try {
      setzen(*f);
    } catch (const Error& e) {
      // A write outside the catalogue's maintenance meets a table open for
      // reading: the engine's message, and the row stays as it was.
      ZeigeKatalogFehler(e);
    }
}

void CKatalogTabelle::Setze(const char* feld, std::string_view text) {
  SetzeFeld(feld, [&] { return std::string(text); }, [&](zv::xbase::Field& f) { f.setText(text); });
}

void CKatalogTabelle::SetzeZahl(const char* feld, double wert) {
  // "%.17g" reads back as the same double.
  SetzeFeld(feld, [&] { return zv::text::format("%.17g", wert); }, [&](zv::xbase::Field& f) { f.setNumber(wert); });
}

void CKatalogTabelle::SetzeMemo(const char* feld, std::string_view text) {
  SetzeFeld(feld, [&] { return std::string(text); }, [&](zv::xbase::Field& f) { f.setMemo(text); });
}

std::vector<zv::xbase::JournalField> CKatalogTabelle::Felder(const std::function<void()>& schreiben) {
  std::vector<zv::xbase::JournalField> felder;
  m_pFelder = &felder;
  schreiben();
  m_pFelder = nullptr;
  return felder;
}

int CKatalogTabelle::Seek(const char* tag, std::string_view schluessel, bool genau) {
  if (!m_pTabelle) return 2;
  try {
    m_pTabelle->selectTag(tag);
    return m_pTabelle->seek(schluessel, genau) == SeekResult::Found ? 0 : 1;
  } catch (const Error& e) {
    ZeigeKatalogFehler(e);
    return 2;
  }
}

int CKatalogTabelle::SeekNext(std::string_view schluessel) {
  if (!m_pTabelle) return 2;
  try {
    return m_pTabelle->seekNext(schluessel) == SeekResult::Found ? 0 : 1;
  } catch (const Error& e) {
    ZeigeKatalogFehler(e);
    return 2;
  }
}

bool CKatalogTabelle::Top(const char* tag) {
  if (!m_pTabelle) return false;
  try {
    m_pTabelle->selectTag(tag);
    return m_pTabelle->top();
  } catch (const Error& e) {
    ZeigeKatalogFehler(e);
    return false;
  }
}

bool CKatalogTabelle::Skip(long anzahl) {
  if (!m_pTabelle) return false;
  try {
    return m_pTabelle->skip(anzahl);
  } catch (const Error& e) {
    ZeigeKatalogFehler(e);
    return false;
  }
}

void CKatalogTabelle::NeueZeile() {
  if (!m_pTabelle) return;
  try {
    m_pTabelle->appendBlank();
  } catch (const Error& e) {
    ZeigeKatalogFehler(e);
  }
}

bool CKatalogTabelle::Schreibe() {
  if (!m_pTabelle) return false;
  try {
    m_pTabelle->flush();
    return true;
  } catch (const Error& e) {
    ZeigeKatalogFehler(e);
    return false;
  }
}

void CKatalogTabelle::LoescheUndPacke() {
  if (!m_pTabelle) return;
  try {
    m_pTabelle->setDeleted(true);
    m_pTabelle->flush();
    m_pTabelle->pack();
  } catch (const Error& e) {
    ZeigeKatalogFehler(e);
  }
}

// ---------------------------------------------------------------- SYSTEMS

CSYSTEMS::CSYSTEMS() : CKatalogTabelle(SystemsLayout()) {}

void CSYSTEMS::ReadRow(CSystem& s) {
  s.SysNr = static_cast<int>(Zahl("SYSNR"));
  s.Hersteller.assign(Trim(Text("HERST")));
  s.Name.assign(Trim(Text("BEZEICH")));
  s.Durchmesser.assign(Trim(Memo("DURCHM")));
  s.Verbindung = Logisch("VERB");
  s.Schornstein = Logisch("SCHORN");
}

std::string CSYSTEMS::GetBezeichnung(int sysNr) {
  // The first system of that number in key order: a seek of the whole key.
  return Seek("PRIMKEY", zv::text::format("%10d", sysNr), true) == 0 ? Text("BEZEICH") : std::string();
}

std::string CSYSTEMS::GetHersteller(int sysNr) {
  return Seek("PRIMKEY", zv::text::format("%10d", sysNr)) == 0 ? Text("HERST") : std::string();
}

std::string CSYSTEMS::GetWarengruppe(int sysNr) {
  return Seek("PRIMKEY", zv::text::format("%10d", sysNr)) == 0 ? Text("WG") : std::string();
}

int CSYSTEMS::FirstByWarengruppe() { return Top("WG") ? 0 : 1; }

int CSYSTEMS::Skip(int anzahl) { return CKatalogTabelle::Skip(anzahl) ? 0 : 1; }

void CSYSTEMS::ReadName(std::string& name, std::string& wg, int& sysNr) {
  name = Text("BEZEICH");
  wg = Text("WG");
  sysNr = static_cast<int>(Zahl("SYSNR"));
}

// ---------------------------------------------------------------- ARTIKEL

CARTIKEL::CARTIKEL() : CKatalogTabelle(ArtikelLayout()) {}

void CARTIKEL::SetRelations(CDaBa& db) {
  m_Relationen.clear();
  if (!m_pTabelle) return;
  struct Slave {
    CKatalogTabelle* tabelle;
    const char* ausdruck;
  };
  for (Slave s : {Slave{db.Masze(), "ARTNR"}, Slave{db.Systems(), "STR (SYSNR, 10, 0)"}, Slave{db.Sysarti(), "ARTNR"}}) {
    if (!s.tabelle) continue;
    try {
      auto rel = std::make_unique<zv::xbase::Relation>(*m_pTabelle);
      rel->addSlave(*s.tabelle->Tabelle(), s.ausdruck, "PRIMKEY");
      m_Relationen.push_back(std::move(rel));
    } catch (const Error& e) {
      ZeigeKatalogFehler(e);
    }
  }
}

void CARTIKEL::ReadRow(CVCArtikel& a) {
  a.ArtNr.assign(Trim(Text("ARTNR")));
  a.IdentNr.assign(Text("IDENTNR"));
  a.SysNr = static_cast<int>(Zahl("SYSNR"));
  a.Match.assign(Trim(Text("MATCH")));
  a.Durchm = static_cast<int>(Zahl("DURCHM"));
  a.Sort.assign(Trim(Text("SORT")));
  a.Bezeich1.assign(Trim(Text("ARTBEZ1")));
  a.Bezeich2.assign(Trim(Text("ARTBEZ2")));
  a.ArtGruppe = static_cast<int>(Zahl("ARTGR"));
  a.Mengeneinheit = static_cast<int>(Zahl("ME"));
  a.Preiseinheit = static_cast<int>(Zahl("PE"));
  a.DemCent = Cent(Zahl("VKPREIS"));
  a.EuroCent = Cent(Zahl("EURO"));
  a.MaszNr = static_cast<int>(Zahl("MASZNR"));
  a.Zusatz.assign(Trim(Memo("ZUSATZ")));
  a.Gewicht = Zahl("GEWICHT");
}

void CARTIKEL::ReadRow(CQebArtikel& z) {
  z.ArtNr.Text = Text("ARTNR");
  z.IdentNr.Text = Text("IDENTNR");
  z.Match.Text = Text("MATCH");
  z.Sort.Text = Text("SORT");
  z.Zusatz = Memo("ZUSATZ");
  z.Bezeich1.Text = Text("ARTBEZ1");
  if (z.Bezeich1.Text.empty()) z.Bezeich1.Text = z.Zusatz;
  z.Bezeich2.Text = Text("ARTBEZ2");
  z.ArtGruppe.Wert = static_cast<int>(Zahl("ARTGR"));
  z.MaszNr = static_cast<int>(Zahl("MASZNR"));
  z.Durchm.Wert = static_cast<int>(Zahl("DURCHM"));
  z.SysNr.Wert = static_cast<int>(Zahl("SYSNR"));
  z.Gewicht.Wert = Zahl("GEWICHT");
  z.PreisEuro = z.EuroOrg = Zahl("EURO");
  // The national price always follows from the euro price.
  z.PreisNational = z.DemOrg = Runden(z.PreisEuro * kUmrechnungskurs, 100.0);
}

void CARTIKEL::WriteRow(const CVCArtikel& a) {
  Setze("ARTNR", a.ArtNr);
  SetzeZahl("SYSNR", a.SysNr);
  Setze("MATCH", a.Match);
  SetzeZahl("DURCHM", a.Durchm);
  Setze("SORT", a.Sort);
  Setze("ARTBEZ1", a.Bezeich1);
  Setze("ARTBEZ2", a.Bezeich2);
  SetzeZahl("ARTGR", a.ArtGruppe);
  Setze("ME", zv::text::format("%d", a.Mengeneinheit));
  Setze("PE", zv::text::format("%d", a.Preiseinheit));
  SetzeZahl("VKPREIS", a.DemCent / 100.0);
  SetzeZahl("EURO", a.EuroCent / 100.0);
  SetzeZahl("MASZNR", a.MaszNr);
}

int CARTIKEL::SeekArtNr(const std::string& artNr) {
  if (artNr.empty()) return -1;
  return Seek("PRIMKEY", artNr);
}

int CARTIKEL::SeekMatch(const std::string& match) { return Seek("MATCH", match); }

std::string CARTIKEL::GetVersionText() { return Seek("PRIMKEY", "XXX") == 0 ? Text("ARTBEZ1") : std::string(); }

bool CARTIKEL::Angeboten(int benutzermodus) {
  const int e = static_cast<int>(Zahl("ENABLE"));
  return e == 1 || (e == 2 && benutzermodus == 1);
}

// ---------------------------------------------------------------- SYSARTI

CSYSARTI::CSYSARTI() : CKatalogTabelle(SysartiLayout()) {}

void CSYSARTI::SetRelations(CDaBa& db) {
  m_Relationen.clear();
  if (!m_pTabelle || !db.Artikel()) return;
  try {
    auto rel = std::make_unique<zv::xbase::Relation>(*m_pTabelle);
    rel->addSlave(*db.Artikel()->Tabelle(), "ARTNR", "PRIMKEY");
    m_Relationen.push_back(std::move(rel));
  } catch (const Error& e) {
    ZeigeKatalogFehler(e);
  }
}

int CSYSARTI::QueryRelation(std::string_view abfrage, std::string_view sortierung) {
  auto* rel = Relation();
  if (!rel) return 2;
  try {
    m_pTabelle->selectTag("SEARCH");
    rel->setSort(sortierung);
    rel->setQuery(abfrage);
    return rel->top() ? 0 : 1;
  } catch (const Error& e) {
    ZeigeKatalogFehler(e);
    return 2;
  }
}

int CSYSARTI::SkipRelation(long anzahl) {
  auto* rel = Relation();
  if (!rel) return 2;
  try {
    return rel->skip(anzahl) ? 0 : 1;
  } catch (const Error& e) {
    ZeigeKatalogFehler(e);
    return 2;
  }
}

int CSYSARTI::SeekArtNr(const std::string& artNr) { return Seek("PRIMKEY", artNr); }

// The first assignment in article-number order whose number begins with the
// given one — what the query "ARTNR='...'" finds — sought on the key, so
// that no text of an article number becomes part of an expression.
int CSYSARTI::GetSysNr(const std::string& artNr) {
  return Seek("PRIMKEY", artNr) == 0 ? static_cast<int>(Zahl("SYSNR")) : -1;
}

int CSYSARTI::GetDurchm(const std::string& artNr) {
  return Seek("PRIMKEY", artNr) == 0 ? static_cast<int>(Zahl("DURCHM")) : -1;
}

// ------------------------------------------------------- ZUORD and MASZE

CZUORD::CZUORD() : CKatalogTabelle(ZuordLayout()) {}

void CZUORD::ReadRow(CZuordnung& z) {
  z.ZuordNr = static_cast<int>(Zahl("ZUORDNR"));
  z.Name.assign(Breit("BEZEICH"));
  for (int i = 0; i < 10; ++i) z.Caption[i].assign(Breit(("M" + std::to_string(i + 1)).c_str()));
}

void CZUORD::WriteRow(const CZuordnung& z) {
  SetzeZahl("ZUORDNR", z.ZuordNr);
  Setze("BEZEICH", z.Name);
  for (int i = 0; i < 10; ++i) Setze(("M" + std::to_string(i + 1)).c_str(), z.Caption[i]);
}

CMASZE::CMASZE() : CKatalogTabelle(MaszeLayout()) {}

void CMASZE::SetRelations(CDaBa& db) {
  m_Relationen.clear();
  if (!m_pTabelle || !db.Zuord()) return;
  try {
    auto rel = std::make_unique<zv::xbase::Relation>(*m_pTabelle);
    rel->addSlave(*db.Zuord()->Tabelle(), "STR (ZUORDNR, 3, 0)", "PRIMKEY");
    m_Relationen.push_back(std::move(rel));
  } catch (const Error& e) {
    ZeigeKatalogFehler(e);
  }
}

void CMASZE::ReadRow(CArtikelMasz& m) {
  m.Text = Text("ARTNR");
  m.ZuordNr = static_cast<int>(Zahl("ZUORDNR"));
  for (int i = 0; i < 10; ++i) m.Masz[i].Wert = Zahl(("M" + std::to_string(i + 1)).c_str());
}

void CMASZE::WriteRow(const CArtikelMasz& m) {
  Setze("ARTNR", m.Text);
  SetzeZahl("ZUORDNR", m.ZuordNr);
  for (int i = 0; i < 10; ++i) SetzeZahl(("M" + std::to_string(i + 1)).c_str(), m.Masz[i].Wert);
}

// --------------------------------------------------------------- SONDERAR

CSONDERART::CSONDERART() : CKatalogTabelle(SonderarLayout()) {}

int CSONDERART::Open(CDaBa& db) {
  // Special parts are the users' own data: an older file is converted to
  // the layout before it is opened (the result is not evaluated).
  const std::string pfad = db.TabellenPfad(m_Layout.name);
  if (Table::exists(pfad)) {
    CModifyDBStruk umbau;
    umbau.Ausfuehren(pfad, m_Layout.felder, m_Layout.EngineTags());
  }
  return CKatalogTabelle::Open(db);
}

void CSONDERART::WriteRow(const CVCArtikel& a) {
  Setze("ARTNR", a.ArtNr);
  SetzeZahl("SYSNR", a.SysNr);
  Setze("MATCH", a.Match);
  SetzeZahl("DURCHM", a.Durchm);
  Setze("SORT", a.Sort);
  Setze("ARTBEZ1", a.Bezeich1);
  Setze("ARTBEZ2", a.Bezeich2);
  SetzeZahl("ARTGR", a.ArtGruppe);
  Setze("ME", zv::text::format("%d", a.Mengeneinheit));
  Setze("PE", zv::text::format("%d", a.Preiseinheit));
  SetzeZahl("VKPREIS", a.DemCent / 100.0);
  SetzeZahl("EURO", a.EuroCent / 100.0);
  SetzeZahl("MASZNR", a.MaszNr);
  SetzeZahl("GEWICHT", a.Gewicht);
}

void CSONDERART::ReadRow(CQebArtikel& z) {
  z.ArtNr.Text = Text("ARTNR");
  z.IdentNr.Text = z.ArtNr.Text;
  z.Match.Text = Text("MATCH");
  z.Sort.Text = Text("SORT");
  z.Bezeich1.Text = Text("ARTBEZ1");
  z.Bezeich2.Text = Text("ARTBEZ2");
  z.Gewicht.Wert = Zahl("GEWICHT");
  z.PreisNational = z.DemOrg = Zahl("VKPREIS");
  z.PreisEuro = z.EuroOrg = Zahl("EURO");
}

int CSONDERART::SeekArtNr(const std::string& artNr) {
  if (artNr.empty()) return -1;
  return Seek("PRIMKEY", artNr);
}

CEXTRA::CEXTRA() : CKatalogTabelle(ExtraLayout()) {}

// ------------------------------------------------------------------ CDaBa

std::string LiesKatalogOrdner(const std::string& programmOrdner) {
  const auto ini = zv::profile::IniFile::load(programmOrdner + "/qebD.ini");
  return zv::text::leftChars(ini.getString("Datenbank", "Pfad"), 255);
}

std::string GelieferterKatalogOrdner(const std::string& programmOrdner) {
  const std::string eingetragen = LiesKatalogOrdner(programmOrdner);
  return eingetragen.empty() ? zv::sys::findDataPath("katalog") : eingetragen;
}

CDaBa::CDaBa() = default;

CDaBa::~CDaBa() { Close(); }

std::string CDaBa::TabellenPfad(const char* name) const { return m_strOrdner + "/" + name; }

int CDaBa::Open() {
  // Seven tables with their memo files stay open: ask for room for them.
  rlimit lim{};
  if (getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < 100 && lim.rlim_max >= 100) {
    lim.rlim_cur = 100;
    setrlimit(RLIMIT_NOFILE, &lim);
  }
  Close();
  if (!m_bOrdnerGesetzt) m_strOrdner = LiesKatalogOrdner(GetProgrammPfad());
  m_pSonderart = std::make_unique<CSONDERART>();
  m_pSystems = std::make_unique<CSYSTEMS>();
  m_pSysarti = std::make_unique<CSYSARTI>();
  m_pZuord = std::make_unique<CZUORD>();
  m_pMasze = std::make_unique<CMASZE>();
  m_pArtikel = std::make_unique<CARTIKEL>();
  m_pExtra = std::make_unique<CEXTRA>();
  CKatalogTabelle* tabellen[] = {m_pSonderart.get(), m_pSystems.get(), m_pSysarti.get(), m_pZuord.get(),
                                 m_pMasze.get(),     m_pArtikel.get(), m_pExtra.get()};
  for (auto* t : tabellen)
    if (const int r = t->Open(*this); r != 0) return r;
  for (auto* t : tabellen) t->SetRelations(*this);
  m_bOffen = true;
  // A change a killed program left half written was finished by the table
  // engine as the tables opened, so no lookup meets an article without its
  // links.
  return 0;
}

std::vector<CKatalogTabelle*> CDaBa::Tabellen() const {
  return {m_pSonderart.get(), m_pSystems.get(), m_pSysarti.get(), m_pZuord.get(),
          m_pMasze.get(),     m_pArtikel.get(), m_pExtra.get()};
}

void CDaBa::ZeilenSchritt(CKatalogTabelle& t, const std::vector<std::string>& nummern,
                          const std::function<void()>& schreiben, zv::xbase::Journal& aenderung) {
  if (!t.Tabelle() || t.Tabelle()->recno() <= 0) return;
  zv::xbase::JournalStep s;
  s.table = t.Tabelle()->path();
  s.record = t.Tabelle()->recno();
  s.guard = "ARTNR";
  s.guardValues = nummern;
  s.fields = t.Felder(schreiben);
  aenderung.steps.push_back(std::move(s));
}

bool CDaBa::SchreibeAenderung(const zv::xbase::Journal& aenderung) {
  if (aenderung.steps.empty()) return true;
  // The change writes the maker's tables: only under their maintenance lock
  // (the engine has said why when that cannot be had).
  const CKatalogPflege pflege(this);
  if (!pflege.Ok()) return false;
  std::string fehler;
  zv::xbase::Journal j = aenderung;
  j.name = kAenderung;
  std::vector<Table*> tabellen;
  for (CKatalogTabelle* t : Tabellen())
    if (t && t->IstOffen()) tabellen.push_back(t->Tabelle());
  if (zv::xbase::commitJournal(j, tabellen, &fehler)) return true;
  kwx::messages().messageBox(fehler, zv::xbase::kErrorCaption, kwx::Buttons::Ok, kwx::Icon::Error);
  return false;
}

bool CDaBa::PflegeWechsel(bool schreiben) {
  const std::vector<CKatalogTabelle*> alle = Tabellen();
  CKatalogTabelle* hersteller[] = {m_pSystems.get(), m_pSysarti.get(), m_pZuord.get(), m_pMasze.get(),
                                   m_pArtikel.get()};
  std::vector<std::vector<std::pair<std::string, std::string>>> abfragen;
  // Relations before the tables they join.
  for (CKatalogTabelle* t : alle) {
    abfragen.push_back(t ? t->Abfragen() : decltype(abfragen)::value_type{});
    if (t) t->LoeseRelationen();
  }
  bool ok = true;
  for (CKatalogTabelle* t : hersteller) {
    if (!t || t->Wechsle(*this) != 0) {
      ok = false;
      continue;
    }
    if (!schreiben || !ok) continue;
    try {
      if (t->Tabelle()->access() != zv::xbase::Access::Shared)
        throw Error(zv::xbase::ErrorCode::Write, "Die Tabelle ist nur zum Lesen geöffnet.", t->Tabelle()->path());
      t->Tabelle()->lockTable();
    } catch (const Error& e) {
      ZeigeKatalogFehler(e);
      ok = false;
    }
  }
  for (std::size_t i = 0; i < alle.size(); ++i) {
    if (!alle[i]) continue;
    alle[i]->SetRelations(*this);
    alle[i]->SetzeAbfragen(abfragen[i]);
  }
  return ok;
}

CKatalogPflege::CKatalogPflege(CDaBa* db) : m_pDb(db) {
  if (!db || !db->IstOffen()) {
    m_pDb = nullptr;
    return;
  }
  if (db->m_nPflege++ > 0) {
    m_bOk = true;
    return;
  }
  m_bOk = db->PflegeWechsel(true);
  if (!m_bOk) {
    db->m_nPflege = 0;
    db->PflegeWechsel(false);
    m_pDb = nullptr;
    return;
  }
  // A change another program was killed in lies before every change made
  // now: the table engine finished it as the tables were locked, so it
  // cannot later write its older rows over them.
}

CKatalogPflege::~CKatalogPflege() {
  if (m_pDb && --m_pDb->m_nPflege == 0 && m_pDb->IstOffen()) m_pDb->PflegeWechsel(false);
}

void CDaBa::Close() {
  m_bOffen = false;
  // Relations before the tables they join.
  for (CKatalogTabelle* t : Tabellen())
    if (t) t->LoeseRelationen();
  m_pArtikel.reset();
  m_pSysarti.reset();
  m_pMasze.reset();
  m_pSonderart.reset();
  m_pSystems.reset();
  m_pZuord.reset();
  m_pExtra.reset();
}

bool CDaBa::SucheSystem(int sysNr, CSystem& system) {
  if (!Systems() || Systems()->Seek("PRIMKEY", zv::text::format("%10d", sysNr)) != 0) return false;
  Systems()->ReadRow(system);
  return true;
}

void CDaBa::GetSystemListe(std::vector<CSystem>& liste, bool nurAngebotene) {
  liste.clear();
  if (!Systems()) return;
  const int modus = QebUmgebung().Benutzermodus;
  for (bool ok = Systems()->Top("POS"); ok; ok = Systems()->CKatalogTabelle::Skip(1)) {
    const int e = static_cast<int>(Systems()->Zahl("ENABLE"));
    if (nurAngebotene && !(e == 1 || (e == 2 && modus == 1))) continue;
    CSystem s;
    Systems()->ReadRow(s);
    liste.push_back(s);
  }
}

int CDaBa::FindSystemNr(const std::string& text) {
  std::vector<CSystem> liste;
  GetSystemListe(liste, true);
  return SucheSystemNr(liste, text);
}

void CDaBa::LiesAusschrText(int sysNr, int art, std::string& text) {
  if (!Systems() || Systems()->Seek("PRIMKEY", zv::text::format("%10d", sysNr)) != 0) return;
  text = Systems()->Memo(art == 0 ? "AUS_LANG" : "AUS_KURZ");
}

std::string CDaBa::LoadWarengruppe(int sysNr) { return Systems() ? Systems()->GetWarengruppe(sysNr) : std::string(); }

bool CDaBa::LoadArtikel(const std::string& artNr, CVCArtikel& artikel) {
  if (!Artikel() || Artikel()->Seek("PRIMKEY", Gepolstert(artNr, 14)) != 0) return false;
  Artikel()->ReadRow(artikel);
  return true;
}

bool CDaBa::LoadArtikelByMatch(const std::string& match, CVCArtikel& artikel) {
  if (!Artikel() || Artikel()->SeekMatch(match) != 0) return false;
  Artikel()->ReadRow(artikel);
  return true;
}

// The first row whose match code equals the code whole: 1 when found.
int CDaBa::LoadArtikelByMatchExact(const std::string& match, CVCArtikel& artikel, std::string&, int) {
  if (!Artikel() || match.empty() || Artikel()->Seek("MATCH", match, true) != 0) return 0;
  Artikel()->ReadRow(artikel);
  return 1;
}

namespace {

// An article row of the article or the special-part table, found by its
// number padded to the key's width: an existing row is overwritten once the
// user agrees, a new one appended when asked.
template <class Tabelle>
void SpeichereArtikelZeile(Tabelle* t, CVCArtikel& artikel, std::size_t breite, bool anhaengen) {
  if (!t) return;
  if (t->Seek("PRIMKEY", Gepolstert(artikel.ArtNr, breite)) == 0) {
    if (!kwx::messages().askYesNo(zv::text::loadString(IDS_QEB_ARTIKEL_EXISTIERT))) return;
  } else {
    if (!anhaengen) return;
    t->NeueZeile();
  }
  t->WriteRow(artikel);
  t->Schreibe();
}

// Only the row of exactly this number is deleted: a prefix would reach the
// rows of every longer number that begins with it.
template <class Tabelle>
void LoescheArtikelZeile(Tabelle* t, const std::string& artNr) {
  if (!t || artNr.empty()) return;
  if (t->Seek("PRIMKEY", artNr, true) == 0) t->LoescheUndPacke();
}

}  // namespace

void CDaBa::SaveArtikel(CVCArtikel& artikel, bool anhaengen) {
  const CKatalogPflege pflege(this);
  SpeichereArtikelZeile(Artikel(), artikel, 15, anhaengen);
}

namespace {

// The key of a link in the tag SEARCHART.
std::string VerknuepfungsSchluessel(int sysNr, const std::string& artNr, int durchm) {
  return zv::text::format("%10d", sysNr) + Gepolstert(artNr, 15) + zv::text::format("%4d", durchm);
}

// Every row of the whole key in the tag deleted, as a step of the change.
void LoeschSchritt(CKatalogTabelle& t, const char* tag, std::string schluessel, zv::xbase::Journal& aenderung) {
  zv::xbase::JournalStep s;
  s.kind = zv::xbase::JournalStep::Kind::Exact;
  s.table = t.Tabelle()->path();
  s.tag = tag;
  s.key = std::move(schluessel);
  aenderung.steps.push_back(std::move(s));
}

// The deleted rows of the table leave it, as the last step of the change.
void PackSchritt(CKatalogTabelle& t, zv::xbase::Journal& aenderung) {
  zv::xbase::JournalStep s;
  s.kind = zv::xbase::JournalStep::Kind::Pack;
  s.table = t.Tabelle()->path();
  aenderung.steps.push_back(std::move(s));
}

}  // namespace

void CDaBa::DeleteArtikel(const std::string& artNr) {
  if (!Artikel() || artNr.empty()) return;
  zv::xbase::Journal aenderung;
  LoeschSchritt(*Artikel(), "PRIMKEY", Gepolstert(artNr, 15), aenderung);
  PackSchritt(*Artikel(), aenderung);
  SchreibeAenderung(aenderung);
}

std::vector<long> CDaBa::Verknuepfungen(const std::string& artNr) {
  std::vector<long> saetze;
  CSYSARTI* sa = Sysarti();
  if (!sa || artNr.empty()) return saetze;
  for (int r = sa->SeekArtNr(artNr); r == 0; r = sa->SeekNext(artNr))
    if (sa->Text("ARTNR") == artNr) saetze.push_back(sa->Tabelle()->recno());
  return saetze;
}

bool CDaBa::LoescheVerknuepfungen(const std::string& artNr, const std::vector<long>& saetze) {
  CSYSARTI* sa = Sysarti();
  if (!sa || artNr.empty()) return true;
  // The rows are read and the change written under one maintenance lock:
  // no other maintainer's pack moves them in between.
  const CKatalogPflege pflege(this);
  if (!pflege.Ok()) return false;
  auto schluessel = [&] { return VerknuepfungsSchluessel(int(sa->Zahl("SYSNR")), artNr, int(sa->Zahl("DURCHM"))); };
  zv::xbase::Journal aenderung;
  // A step deletes every row of its key: one step a key.
  std::vector<std::string> weg;
  for (long satz : saetze) {
    if (!sa->Tabelle()->go(satz) || sa->Text("ARTNR") != artNr) continue;
    const std::string k = schluessel();
    if (std::find(weg.begin(), weg.end(), k) != weg.end()) continue;
    weg.push_back(k);
    LoeschSchritt(*sa, "SEARCHART", k, aenderung);
  }
  bool uebrig = false;
  for (long satz : Verknuepfungen(artNr)) {
    sa->Tabelle()->go(satz);
    uebrig = uebrig || std::find(weg.begin(), weg.end(), schluessel()) == weg.end();
  }
  if (!weg.empty()) PackSchritt(*sa, aenderung);
  if (!uebrig && Artikel()) {
    LoeschSchritt(*Artikel(), "PRIMKEY", Gepolstert(artNr, 15), aenderung);
    PackSchritt(*Artikel(), aenderung);
  }
  return SchreibeAenderung(aenderung);
}

namespace {

// A row sought by its whole key in the tag: written over when `aendern`,
// else left; added when there is none by the time the change is carried out.
void ZeileSchritt(CKatalogTabelle* t, const char* tag, std::string schluessel, bool aendern,
                  const std::function<void()>& schreiben, zv::xbase::Journal& aenderung) {
  if (!t) return;
  zv::xbase::JournalStep s;
  s.kind = zv::xbase::JournalStep::Kind::Upsert;
  s.table = t->Tabelle()->path();
  s.tag = tag;
  s.key = std::move(schluessel);
  s.change = aendern;
  s.fields = t->Felder(schreiben);
  aenderung.steps.push_back(std::move(s));
}

}  // namespace

void CDaBa::NeuerArtikel(const CVCArtikel& artikel, zv::xbase::Journal& aenderung) {
  CARTIKEL* a = Artikel();
  // A new article is offered in the quick selection like the catalogue's own.
  ZeileSchritt(a, "PRIMKEY", Gepolstert(artikel.ArtNr, 15), false, [&] {
    a->WriteRow(artikel);
    a->SetzeZahl("ENABLE", 1);
  }, aenderung);
}

void CDaBa::AddSysArti(const std::string& artNr, int sysNr, int durchm, const std::string& sort,
                       zv::xbase::Journal& aenderung) {
  CSYSARTI* sa = Sysarti();
  ZeileSchritt(sa, "SEARCHART", VerknuepfungsSchluessel(sysNr, artNr, durchm), false, [&] {
    sa->SetzeZahl("SYSNR", sysNr);
    sa->Setze("ARTNR", artNr);
    sa->SetzeZahl("DURCHM", durchm);
    sa->Setze("SORT", sort);
  }, aenderung);
}

bool CDaBa::SavePreis(const std::string& artNr, double dem, double euro) {
  const CKatalogPflege pflege(this);
  if (!Artikel() || artNr.empty() || Artikel()->Seek("PRIMKEY", artNr, true) != 0) return false;
  Artikel()->SetzeZahl("VKPREIS", dem);
  Artikel()->SetzeZahl("EURO", euro);
  return Artikel()->Schreibe();
}

bool CDaBa::LoadMasz(const std::string& artNr, CArtikelMasz& masz) {
  if (!Masze() || artNr.empty() || Masze()->Seek("PRIMKEY", artNr) != 0) return false;
  Masze()->ReadRow(masz);
  return true;
}

void CDaBa::SaveMasz(const std::string& artNr, const CArtikelMasz& masz, zv::xbase::Journal& aenderung) {
  CMASZE* m = Masze();
  ZeileSchritt(m, "PRIMKEY", Gepolstert(artNr, 15), true, [&] { m->WriteRow(masz); }, aenderung);
}

bool CDaBa::LoadZuordnung(int zuordNr, CZuordnung& z) {
  if (!Zuord() || Zuord()->Seek("PRIMKEY", zv::text::format("%3d", zuordNr)) != 0) return false;
  Zuord()->ReadRow(z);
  return true;
}

void CDaBa::SaveZuordnung(int zuordNr, const CZuordnung& z, zv::xbase::Journal& aenderung) {
  CZUORD* t = Zuord();
  ZeileSchritt(t, "PRIMKEY", zv::text::format("%3d", zuordNr), true, [&] { t->WriteRow(z); }, aenderung);
}

void CDaBa::GetArtikelMasz(const std::string& artNr, const std::string& name, int& zuordNr, double& wert) {
  wert = 0.0;
  if (artNr.empty() || !Masze()) return;
  CArtikelMasz masz;
  LoadMasz(artNr, masz);
  CZuordnung z;
  LoadZuordnung(masz.ZuordNr, z);
  zuordNr = masz.ZuordNr;
  if (name == "Zuordnung") {
    wert = masz.ZuordNr;
    return;
  }
  // The captions keep their column's full width; a name matches the
  // caption without its trailing blanks.
  for (int i = 0; i < 10; ++i)
    if (z.Caption[i].substr(0, z.Caption[i].find_last_not_of(' ') + 1) == name) {
      wert = masz.Masz[i].Wert;
      return;
    }
}

void CDaBa::SaveSonderArtikel(CVCArtikel& artikel, bool anhaengen) {
  SpeichereArtikelZeile(Sonderart(), artikel, 14, anhaengen);
}

void CDaBa::DeleteSonderArtikel(const std::string& artNr) { LoescheArtikelZeile(Sonderart(), artNr); }

void CDaBa::GetKostenTexte(std::string& texte) {
  texte.clear();
  if (!Extra()) return;
  for (bool ok = Extra()->Top("PRIMKEY"); ok; ok = Extra()->Skip(1)) texte += Extra()->Memo("BEZEICH") + "|";
}

std::vector<std::string> CDaBa::KostenTexte() {
  std::vector<std::string> texte;
  if (!Extra()) return texte;
  for (bool ok = Extra()->Top("PRIMKEY"); ok; ok = Extra()->Skip(1)) texte.push_back(Extra()->Memo("BEZEICH"));
  return texte;
}

bool CDaBa::LoadKosten(int nummer, std::string& text, double& dem, double& euro) {
  if (!Extra() || Extra()->Seek("PRIMKEY", zv::text::format("%3d", nummer)) != 0) return false;
  text = Extra()->Memo("BEZEICH");
  dem = Extra()->Zahl("PREIS");
  euro = Extra()->Zahl("EURO");
  return true;
}

void CDaBa::SaveKosten(int nummer, const std::string& text, const double* dem, const double* euro) {
  if (!Extra()) return;
  if (Extra()->Seek("PRIMKEY", zv::text::format("%3d", nummer)) != 0) {
    const long n = Extra()->Tabelle()->recordCount();
    Extra()->NeueZeile();
    Extra()->SetzeZahl("NUMMER", static_cast<double>(n + 1));
  }
  Extra()->SetzeMemo("BEZEICH", text);
  Extra()->SetzeZahl("PREIS", dem ? *dem : 0.0);
  Extra()->SetzeZahl("EURO", euro ? *euro : 0.0);
  Extra()->Schreibe();
}

void CDaBa::DeleteKosten(int nummer) {
  if (!Extra()) return;
  if (Extra()->Seek("PRIMKEY", zv::text::format("%3d", nummer)) == 0) Extra()->LoescheUndPacke();
  // Renumbered 1, 2, 3 … in key order: collect the rows first, since every
  // new number moves the row in the key order.
  std::vector<long> saetze;
  for (bool ok = Extra()->Top("PRIMKEY"); ok; ok = Extra()->Skip(1)) saetze.push_back(Extra()->Tabelle()->recno());
  long n = 0;
  for (long s : saetze) {
    Extra()->Tabelle()->go(s);
    Extra()->SetzeZahl("NUMMER", static_cast<double>(++n));
    Extra()->Schreibe();
  }
}
