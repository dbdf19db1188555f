#include "customers/tables/recset.h"

#include "kwxlib/core/messages.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "quote/projects/handel_ini.h"
#include "quote/projects/prj_warengruppen.h"

using zv::xbase::Access;
using zv::xbase::Error;
using zv::xbase::FieldDef;
using zv::xbase::Table;

namespace kunde {

namespace {

std::string OhneTrenner(std::string s) {
  while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
  return s;
}

// The layout's fields, then every stored field the layout does not name.
std::vector<FieldDef> MitFremdenFeldern(const std::vector<FieldDef>& eigene, const std::vector<FieldDef>& gespeichert) {
  std::vector<FieldDef> alle = eigene;
  for (const FieldDef& s : gespeichert) {
    bool bekannt = false;
    for (const FieldDef& e : eigene) bekannt |= zv::text::equalsNoCase(e.name, s.name);
    if (!bekannt) alle.push_back(s);
  }
  return alle;
}

}  // namespace

Struktur PruefeStruktur(const std::string& pfad, const KundenLayout& layout, const DbStrukHooks& hooks) {
  if (!Table::exists(pfad)) return Struktur::Passt;  // the open creates it
  std::vector<FieldDef> gespeichert;
  try {
    auto t = Table::open(pfad, Access::ReadOnly);
    gespeichert = t->fields();
  } catch (const Error&) {
    return Struktur::Passt;  // the open reports what is wrong with it
  }
  if (CModifyDBStruk::Vergleiche(gespeichert, layout.felder)) return Struktur::Passt;
  CModifyDBStruk umbau(hooks);
  if (umbau.Ausfuehren(pfad, MitFremdenFeldern(layout.felder, gespeichert), layout.tags)) return Struktur::Konvertiert;
  if (umbau.blocked()) return Struktur::Gesperrt;
  if (umbau.failed()) ZeigeTabellenFehler(umbau.errorText());
  return Struktur::Fehler;
}

CRecSet::CRecSet() = default;

CRecSet::~CRecSet() { SchliesseAlle(); }

void CRecSet::SchliesseAlle() {
  m_pAdr.reset();
  m_pRabatt.reset();
  m_pInfo.reset();
  m_pAp.reset();
  m_pWg.reset();
  m_pKuKey.reset();
  m_pPro.reset();
  m_pPool.reset();
  m_pPlzOrt.reset();
}

std::string CRecSet::Pfad(const KundenLayout& layout) const {
  return (layout.ordner == Ordner::Jahr ? m_sJahr : m_sRoot) + "/" + layout.name;
}

std::unique_ptr<CKundenTabelle> CRecSet::Oeffne(const KundenLayout& layout) {
  auto t = std::make_unique<CKundenTabelle>(layout);
  t->Oeffnen(Pfad(layout));
  return t;
}

bool CRecSet::Pruefen() {
  SchliesseAlle();
  m_sRoot = OhneTrenner(GetIniRoot());
  m_sJahr = OhneTrenner(GetIniPfad());
  if (m_sRoot.empty()) {
    kwx::messages().messageBox(
        "In der Datei \"VarnHANDEL.ini\" ist kein Ordner der Handelsdatenbank eingetragen "
        "(Abschnitt \"Datenbank\", Schlüssel \"Root\").\nDie Kundendaten können nicht geöffnet werden.",
        {}, kwx::Buttons::Ok, kwx::Icon::Error);
    return false;
  }
  auto pruefe = [&](const KundenLayout& l) { return PruefeStruktur(Pfad(l), l, m_StrukHooks) != Struktur::Gesperrt; };

  if (!pruefe(AdresseLayout())) return false;
  m_pAdr = Oeffne(AdresseLayout());
  if (!pruefe(RabattLayout())) return false;
  m_pRabatt = Oeffne(RabattLayout());
  m_pInfo = Oeffne(InfoLayout());
  if (!pruefe(ApAdrLayout())) return false;
  if (!pruefe(WgLayout())) return false;
  // The contact persons' index is built from the tag list at every open
  // (the engine keeps no index file of its own to go stale).
  m_pAp = Oeffne(ApAdrLayout());
  m_pKuKey = Oeffne(KuKeyLayout());
  // A fresh database starts with the catalogue's goods groups, and a
  // catalogue with a new one adds it: the discounts page offers them.
  UebernimmWarengruppen(m_sRoot, m_sKatalog);
  m_pWg = Oeffne(WgLayout());
  if (m_sJahr.empty()) {
    kwx::messages().messageBox(
        "In der Datei \"VarnHANDEL.ini\" ist kein Ordner des Geschäftsjahres eingetragen "
        "(Abschnitt \"Datenbank\", Schlüssel \"Pfad\").\nDie Projekte der Kunden können nicht angezeigt werden.",
        {}, kwx::Buttons::Ok, kwx::Icon::Warning);
  } else {
    if (!pruefe(QebPrjLayout())) return false;
    m_pPro = Oeffne(QebPrjLayout());
  }
  m_pPool = std::make_unique<CKundenTabelle>(AdrPoolLayout());
  m_pPool->OeffneLeer(Pfad(AdrPoolLayout()));
  m_pPlzOrt = Oeffne(PlzOrtLayout());
  return true;
}

}  // namespace kunde
