#include "dbtools/zadedezid/zad_konvertierung.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "customers/tables/kunden_layouts.h"
#include "kwxlib/core/messages.h"
#include "platform/system/paths.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "quote/projects/handel_ini.h"
#include "platform/system/fehlertext.h"

namespace fs = std::filesystem;
using zv::xbase::Access;
using zv::xbase::Error;
using zv::xbase::ErrorCode;
using zv::xbase::FieldDef;
using zv::xbase::Table;

namespace zadedezid {

namespace {

// A table's file by a case-insensitive match ("adresse.dbt" for
// "ADRESSE.DBT"); the upper-case spelling when there is none.
std::string Datei(const std::string& tabelle, const std::string& endung) {
  const fs::path p(tabelle);
  const fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
  const std::string soll = p.filename().string() + endung;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (zv::text::equalsNoCase(e.path().filename().string(), soll)) return e.path().string();
  return (dir / soll).string();
}

bool Da(const std::string& pfad) {
  std::error_code ec;
  return fs::exists(pfad, ec);
}

bool Kopiere(const std::string& von, const std::string& nach, bool ueberschreiben, std::string* warum) {
  std::error_code ec;
  const auto opt = ueberschreiben ? fs::copy_options::overwrite_existing : fs::copy_options::none;
  if (fs::copy_file(von, nach, opt, ec)) {
    const int fd = ::open(nach.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
    return true;
  }
  *warum = "\"" + von + "\" konnte nicht nach \"" + nach + "\" kopiert werden: " + zv::sys::fehlertext(ec);
  return false;
}

std::string Gesperrt(const std::string& pfad) {
  return "Die Datenbank " + pfad + " muss konvertiert werden.\nDazu müssen alle Programme, die auf " + pfad +
         " zugreifen beendet werden.\nStarten Sie danach die Software nochmals.";
}

// Customer numbers stand right-aligned in 10 characters; a longer one is
// cut to its first 10 before it is checked against the numbers taken, so
// the number stored is the one checked.
std::string Kundennummer(const std::string& nr) {
  return zv::text::fitWidth(zv::text::leftChars(nr, 10), 10, zv::text::Align::Right);
}

std::string Trim(std::string s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

}  // namespace

Pfade Pfade::AusEinstellungen() { return Pfade{GetIniRoot()}; }

CDBStrukt::Befund CDBStrukt::Pruefe() const {
  std::vector<FieldDef> gespeichert;
  try {
    gespeichert = Table::open(m_Pfade.Adresse(), Access::ReadOnly)->fields();
  } catch (const Error&) {
    return Table::exists(m_Pfade.Adresse()) ? Befund::Unlesbar : Befund::Fehlt;
  }
  auto hat = [](const std::vector<FieldDef>& felder, const std::string& name) {
    for (const FieldDef& f : felder)
      if (zv::text::equalsNoCase(f.name, name)) return true;
    return false;
  };
  const auto& neu = kunde::AdresseLayout().felder;
  // A table that holds every field of the current list is in the current
  // layout, whatever else it carries: the quotation program creates ADRESSE
  // with a column ANSPRECH of its own, and such a table keeps its customer
  // numbers in KUNDENNR, not in DUMMY. Converting it would number every
  // customer anew.
  bool alleNeuen = true;
  for (const FieldDef& n : neu) alleNeuen &= hat(gespeichert, n.name);
  if (alleNeuen) return Befund::Aktuell;
  for (const FieldDef& s : gespeichert)
    if (!hat(neu, s.name)) return Befund::Alt;
  return Befund::Aktuell;
}

std::string CDBStrukt::NichtsZuTunText(Befund befund) const {
  const std::string tabelle = m_Pfade.Adresse() + ".DBF";
  // What the program is for, for a user who started it from the menu.
  const std::string wozu =
      "\n\nZadedezid stellt die Adresstabelle einer älteren Handelsdatenbank auf den Aufbau der "
      "Kundenverwaltung VarnKunde um. Die Handelsdatenbank nennt VarnHANDEL.ini (Abschnitt [Datenbank], "
      "Schlüssel Root).";
  switch (befund) {
    case Befund::Alt: return {};
    case Befund::Aktuell:
      return "Die Adresstabelle " + tabelle + " hat schon den Aufbau der Kundenverwaltung.\nEs ist nichts "
             "umzustellen.";
    case Befund::Fehlt:
      return "In der Handelsdatenbank " + m_Pfade.root + " gibt es keine Adresstabelle (ADRESSE.DBF).\nEs ist "
             "nichts umzustellen." + wozu;
    case Befund::Unlesbar:
      return "Die Adresstabelle " + tabelle + " kann nicht gelesen werden.\nEs wird nichts umgestellt." + wozu;
  }
  return {};
}

CRecSet::CRecSet(Pfade pfade) : m_Pfade(std::move(pfade)) {}

CRecSet::~CRecSet() {
  Schliesse();
  if (!m_sArbeit.empty()) {
    std::error_code ec;
    fs::remove_all(m_sArbeit, ec);
  }
}

void CRecSet::Schliesse() {
  // In the order of the program's exit: contact persons, new addresses,
  // old addresses.
  for (auto* t : {&m_pAp, &m_pNeu, &m_pApSperre, &m_pAlt}) {
    if (!*t) continue;
    try {
      (*t)->close();
    } catch (const Error&) {
    }
    t->reset();
  }
}

Ergebnis CRecSet::Fehlschlag(const std::string& text, bool engineFehler) {
  Schliesse();
  m_sFehler = text;
  kwx::messages().messageBox(text, engineFehler ? zv::xbase::kErrorCaption : std::string(), kwx::Buttons::Ok,
                             kwx::Icon::Error);
  return Ergebnis::Fehler;
}

Ergebnis CRecSet::Konvertiere(const Fortschritt& fortschritt) {
  Schliesse();
  m_sFehler.clear();
  const std::string alt = m_Pfade.Adresse();
  const std::string ap = m_Pfade.ApAdr();
  const auto& apLayout = kunde::ApAdrLayout();
  const auto& adrLayout = kunde::AdresseLayout();

  // The old table, for this program alone while it is converted.
  try {
    m_pAlt = Table::open(alt, Access::Exclusive);
  } catch (const Error& e) {
    if (e.code() == ErrorCode::Exclusive) {
      m_sFehler = Gesperrt(alt);
      kwx::messages().messageBox(m_sFehler, {}, kwx::Buttons::Ok, kwx::Icon::Error);
      return Ergebnis::Gesperrt;
    }
    m_bAltDa = false;
    if (!Table::exists(alt)) return Ergebnis::NichtDa;
    // There, but not to be had for the conversion (a damaged memo file,
    // no right to write): the user learns why nothing happened.
    return Fehlschlag(e.message(), true);
  }

  // The contact-person table: created with its lists when there is none.
  try {
    if (!Table::exists(ap)) Table::create(ap, apLayout.felder, apLayout.tags)->close();
    m_pApSperre = Table::open(ap, Access::Exclusive);
  } catch (const Error& e) {
    if (e.code() == ErrorCode::Exclusive) {
      Schliesse();
      m_sFehler = Gesperrt(ap);
      kwx::messages().messageBox(m_sFehler, {}, kwx::Buttons::Ok, kwx::Icon::Error);
      return Ergebnis::Gesperrt;
    }
    return Fehlschlag(e.message(), true);
  }

  // The work folder: our own, so that nobody can put a file in our way.
  if (m_sArbeit.empty()) {
    const std::string tmp = zv::sys::privateTempDir();
    std::string muster = (tmp.empty() ? std::string() : tmp + "/zadedezidXXXXXX");
    if (muster.empty() || !::mkdtemp(muster.data()))
      return Fehlschlag(std::string("Der temporäre Ordner kann nicht angelegt werden: ") + zv::sys::fehlertext(errno), false);
    m_sArbeit = muster;
  }
  const std::string neuAdr = m_sArbeit + "/ADRESSE";
  const std::string neuAp = m_sArbeit + "/APADR";

  std::string warum;
  if (!Kopiere(Datei(ap, ".DBF"), neuAp + ".DBF", true, &warum)) return Fehlschlag(warum, false);
  if (Da(Datei(ap, ".DBT")) && !Kopiere(Datei(ap, ".DBT"), neuAp + ".DBT", true, &warum))
    return Fehlschlag(warum, false);

  try {
    m_pNeu = Table::create(neuAdr, adrLayout.felder, adrLayout.tags, true);
    m_pAp = Table::open(neuAp, Access::Exclusive);
    m_pAp->openIndex(apLayout.tags);
    KopiereSaetze(fortschritt);
    m_pNeu->close();
    m_pNeu.reset();
    m_pAp->close();
    m_pAp.reset();
  } catch (const Error& e) {
    return Fehlschlag(e.message(), true);
  }

  if (!SetzeEin(&warum))
    return Fehlschlag("Die Adressdatenbank " + alt + " konnte nicht konvertiert werden; sie ist unverändert.\n" + warum,
                      false);
  Schliesse();
  return Ergebnis::Konvertiert;
}

void CRecSet::KopiereSaetze(const Fortschritt& f) {
  Table& alt = *m_pAlt;
  Table& neu = *m_pNeu;
  Table& ap = *m_pAp;
  auto einzel = [&](int n) {
    if (f.Einzel) f.Einzel(n);
  };
  const long anzahl = alt.recordCount();
  if (f.Gesamt) f.Gesamt(0, anzahl);
  alt.select(std::nullopt);
  neu.selectTag("KUNDENNR");

  // Fields that go across as they are: trailing blanks removed, cut to the
  // new width.
  static const char* const kFelder[] = {"NAME1", "NAME2",     "STRASSE", "PLZ",  "ORT",   "TELEFON",
                                        "TELEFAX", "EMAIL", "URL",     "NAME1_SOUN", "LAND", "HANDY"};
  auto text = [&](const char* name) {
    auto feld = alt.field(name);
    return feld ? feld->text() : std::string();
  };
  long zaehler = 0;
  long lfd = 1;
  for (bool weiter = alt.top(); weiter; weiter = alt.skip(), ++lfd) {
    // The customer number: the old DUMMY memo, else the next generated one;
    // a number already taken gives way to the next free generated one.
    auto dummy = alt.field("DUMMY");
    std::string nr = Trim(dummy ? dummy->memo() : std::string());
    if (nr.empty()) nr = std::to_string(++zaehler);
    nr = Kundennummer(nr);
    while (neu.seek(nr, true) == zv::xbase::SeekResult::Found) nr = Kundennummer(std::to_string(++zaehler));

    neu.appendBlank();
    neu.fieldOrThrow("KUNDENNR").setText(nr);
    einzel(0);
    neu.fieldOrThrow("MATCH").setText(zv::text::toUpper(text("MATCH")));
    int schritt = 0;
    for (const char* name : kFelder) {
      neu.fieldOrThrow(name).setText(text(name));
      einzel(++schritt);
    }
    const std::string ansprech = text("ANSPRECH");
    const std::string anrede = text("ANREDE");
    einzel(13);
    // The remarks go across too (the new layout has the same memo), and
    // the salutation stays with the address when there is no contact
    // person to take it: nothing the user entered is left behind.
    if (auto bem = alt.field("BEMERKUNG")) {
      const std::string bytes = bem->memoBytes();
      if (!bytes.empty()) neu.fieldOrThrow("BEMERKUNG").setMemoBytes(bytes);
    }
    if (ansprech.empty()) neu.fieldOrThrow("ANREDE").setText(anrede);
    // A deleted address stays deleted: the conversion brings back nothing
    // the user removed.
    const bool geloescht = alt.deleted();
    if (geloescht) neu.setDeleted(true);
    neu.flush();

    if (!ansprech.empty() && !geloescht) {
      ap.appendBlank();
      ap.fieldOrThrow("KUNDENNR").setText(nr);
      ap.fieldOrThrow("NAME").setText(ansprech);
      ap.fieldOrThrow("ANREDE").setText(anrede);
      ap.fieldOrThrow("AKTIV").setInteger(1);
      ap.fieldOrThrow("ID").setText("1");
      ap.flush();
    }
    einzel(14);
    if (f.Gesamt) f.Gesamt(lfd, anzahl);
    einzel(30);
  }
}

// The backups first, each whole or not at all and never over an older one
// (the oldest backup stays); then both finished tables in place of the
// stored ones as one step of the table engine. The old index files go with
// the old tables (the backup keeps ADRESSE's).
bool CRecSet::SetzeEin(std::string* warum) {
  const std::string alt = m_Pfade.Adresse();
  for (const char* endung : {".DBF", ".MDX", ".DBT"}) {
    const std::string d = Datei(alt, endung);
    const std::string sicherung = d + ".OLD";
    if (!Da(d) || Da(sicherung)) continue;
    const std::string teil = fs::path(d).parent_path().string() + "/." + fs::path(sicherung).filename().string() + ".neu";
    if (!Kopiere(d, teil, true, warum)) {
      ::unlink(teil.c_str());
      return false;
    }
    // A backup that appeared meanwhile stays: link() never replaces.
    const bool gesetzt = ::link(teil.c_str(), sicherung.c_str()) == 0 || errno == EEXIST;
    const int e = errno;
    ::unlink(teil.c_str());
    if (!gesetzt) {
      *warum = "\"" + sicherung + "\" konnte nicht angelegt werden: " + zv::sys::fehlertext(e);
      return false;
    }
  }
  try {
    zv::xbase::replaceTables({{m_sArbeit + "/ADRESSE", alt}, {m_sArbeit + "/APADR", m_Pfade.ApAdr()}}, {".MDX", ".ZVX"});
  } catch (const Error& e) {
    *warum = e.message();
    return false;
  }
  return true;
}

}  // namespace zadedezid
