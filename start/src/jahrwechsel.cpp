#include "start/jahrwechsel.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "kwxlib/core/messages.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "platform/text/cformat.h"
#include "platform/xbase/xbase.h"
#include "quote/projects/handel_ini.h"
#include "quote/projects/prj_datenbank.h"
#include "platform/system/fehlertext.h"

namespace fs = std::filesystem;

namespace zv::start {
namespace {

constexpr const char* kTitel = "Jahreswechsel";

std::string Format(const char* muster, const std::string& jahr) { return zv::text::format(muster, jahr.c_str()); }

// The list's order: years as numbers, ascending, so that the last entry is
// the highest year; entries that are no year (an empty piece of the
// history) before them, in case-blind text order.
bool Vor(const std::string& a, const std::string& b) {
  const bool ja = CJahrwechsel::IstJahr(a), jb = CJahrwechsel::IstJahr(b);
  if (ja != jb) return jb;
  if (ja) return std::stoi(a) < std::stoi(b);
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

bool IstMonatsordner(const std::string& name) {
  return name.size() == 2 && name >= "01" && name <= "12" && std::isdigit(static_cast<unsigned char>(name[0])) &&
         std::isdigit(static_cast<unsigned char>(name[1]));
}

// A table in `ordner` that another program has open (an exclusive open
// fails while any other open exists).
bool TabelleInBenutzung(const fs::path& ordner) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(ordner, ec)) {
    std::string ext = e.path().extension().string();
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (ext != ".DBF" || !e.is_regular_file()) continue;
    try {
      auto t = zv::xbase::Table::open(e.path().string(), zv::xbase::Access::Exclusive);
    } catch (const zv::xbase::Error& err) {
      if (err.code() == zv::xbase::ErrorCode::Exclusive) return true;
    }
  }
  return false;
}

// The journal of a change that writes both files.
std::string Journal(const std::string& profil) { return profil + ".wechsel"; }

struct Aenderung {
  bool mitJahr = false;  // an activation: "Pfad", "Jahr" and "Aktuell" too
  std::string jahr, pfad, historie;
  std::string anlegen;   // an activation: the year folder it makes
  std::string loeschen;  // a deletion: the year folder it removes
};

// Writes the change into both files; false with `fehler` when one of them
// could not be saved.
bool Anwenden(const std::string& profil, const Aenderung& a, std::string& fehler) {
  // Both files under their locks, read anew: the keys other programs write
  // into them meanwhile ("Wiedervorlage", "Bezirk" of the quotation
  // program) stay.
  const bool handel = zv::profile::updateProfile(
      HandelIniPfad(),
      [&](zv::profile::IniFile& ini) {
        if (a.mitJahr) {
          ini.setString("Datenbank", "Pfad", a.pfad);
          ini.setString("Datenbank", "Jahr", a.jahr);
        }
        ini.setString("Datenbank", "Historie", a.historie);
        return true;
      },
      &fehler);
  if (!handel) return false;
  return zv::profile::updateProfile(
      profil,
      [&](zv::profile::IniFile& p) {
        if (a.mitJahr) p.setString("Jahre", "Aktuell", a.jahr);
        p.setString("Jahre", "Historie", a.historie);
        return true;
      },
      &fehler);
}

bool SchreibeJournal(const std::string& profil, const Aenderung& a, std::string& fehler) {
  zv::profile::IniFile j;
  if (a.mitJahr) {
    j.setString("Jahrwechsel", "Jahr", a.jahr);
    j.setString("Jahrwechsel", "Pfad", a.pfad);
  }
  if (!a.anlegen.empty()) j.setString("Jahrwechsel", "Ordner", a.anlegen);
  if (!a.loeschen.empty()) j.setString("Jahrwechsel", "Loeschen", a.loeschen);
  j.setString("Jahrwechsel", "Historie", a.historie);
  return j.save(Journal(profil), &fehler);
}

void JournalWeg(const std::string& profil) {
  std::error_code ec;
  fs::remove(Journal(profil), ec);
}

// Both files as one: the journal stands while they are written. A change
// whose first file could not be written is dropped (the journal goes, both
// files stay as they were); one interrupted later is finished from the
// journal.
bool SchreibeBeide(const std::string& profil, const Aenderung& a, std::string& fehler) {
  auto handelVorher = zv::sys::readFile(HandelIniPfad());
  const bool ok = Anwenden(profil, a, fehler);
  if (ok || zv::sys::readFile(HandelIniPfad()) == handelVorher) JournalWeg(profil);
  return ok;
}

// Whether a year folder can be removed whole: it holds the quotation
// program's month folders "01" … "12" and nothing else below it, and none of
// its tables is open in another program. `ordnerListe` gets the folder and
// its month folders, deepest last.
bool KannWeg(const fs::path& ordner, std::vector<fs::path>& ordnerListe) {
  std::error_code ec;
  ordnerListe = {ordner};
  for (const auto& e : fs::directory_iterator(ordner, ec)) {
    if (e.is_symlink()) continue;
    if (e.is_directory()) {
      if (!IstMonatsordner(e.path().filename().string())) return false;
      for (const auto& u : fs::directory_iterator(e.path(), ec))
        if (u.is_directory() && !u.is_symlink()) return false;
      ordnerListe.push_back(e.path());
    }
  }
  if (ec) return false;
  for (const auto& o : ordnerListe)
    if (TabelleInBenutzung(o)) return false;
  return true;
}

// Removes the year folder with its month folders; false when something
// stayed.
bool Entferne(const std::vector<fs::path>& ordnerListe) {
  std::error_code ec;
  bool ok = true;
  for (auto o = ordnerListe.rbegin(); o != ordnerListe.rend(); ++o) {
    for (const auto& e : fs::directory_iterator(*o, ec)) {
      if (e.is_directory() && !e.is_symlink()) continue;
      if (!fs::remove(e.path(), ec)) ok = false;
    }
    if (!fs::remove(*o, ec)) ok = false;
  }
  return ok;
}

}  // namespace

void SchliesseJahrwechselAb(const std::string& profil) {
  const std::string journal = Journal(profil);
  if (!zv::sys::fileExists(journal)) return;
  const auto j = zv::profile::IniFile::load(journal);
  Aenderung a;
  a.mitJahr = j.value("Jahrwechsel", "Jahr").has_value();
  a.jahr = j.getString("Jahrwechsel", "Jahr");
  a.pfad = j.getString("Jahrwechsel", "Pfad");
  a.historie = j.getString("Jahrwechsel", "Historie");
  a.anlegen = j.getString("Jahrwechsel", "Ordner");
  a.loeschen = j.getString("Jahrwechsel", "Loeschen");
  // A journal that was not written whole changed nothing.
  if (!j.value("Jahrwechsel", "Historie")) {
    JournalWeg(profil);
    return;
  }
  std::error_code ec;
  if (!a.loeschen.empty() && fs::is_directory(a.loeschen, ec)) {
    // A deletion cut short: the rest of the folder goes, as the deletion
    // would have done; when it cannot go now the year stays in the list.
    std::vector<fs::path> ordnerListe;
    if (!KannWeg(a.loeschen, ordnerListe) || !Entferne(ordnerListe)) {
      JournalWeg(profil);
      return;
    }
  }
  // An activation cut short: its folder, then the year in both files.
  if (!a.anlegen.empty()) ::mkdir(a.anlegen.c_str(), 0777);
  std::string fehler;
  // A journal that cannot be carried out now stays for the next time.
  if (Anwenden(profil, a, fehler)) JournalWeg(profil);
}

CJahrwechsel::CJahrwechsel(std::string profilDatei, std::string aktuellesJahr)
    : m_strProfil(std::move(profilDatei)), m_strJahr(std::move(aktuellesJahr)) {}

bool CJahrwechsel::IstJahr(const std::string& text) {
  if (text.size() != 4 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const int jahr = std::stoi(text);
  return jahr >= kErstesJahr && jahr <= kLetztesJahr;
}

int CJahrwechsel::Einfuegen(const std::string& text) {
  auto pos = std::upper_bound(m_Jahre.begin(), m_Jahre.end(), text, Vor);
  const int index = static_cast<int>(pos - m_Jahre.begin());
  m_Jahre.insert(pos, text);
  return index;
}

void CJahrwechsel::Init() {
  SchliesseJahrwechselAb(m_strProfil);
  m_Jahre.clear();
  // Before the first year change the list is the trade database's own.
  const std::string historie = zv::profile::readProfileString(
      m_strProfil, "Jahre", "Historie", zv::profile::readProfileString(HandelIniPfad(), "Datenbank", "Historie", ""));
  // Every piece is an entry, also an empty one between two commas.
  if (!historie.empty()) {
    size_t start = 0;
    for (;;) {
      const size_t komma = historie.find(',', start);
      Einfuegen(historie.substr(start, komma == std::string::npos ? std::string::npos : komma - start));
      if (komma == std::string::npos) break;
      start = komma + 1;
    }
  }
  WaehleJahr(m_strJahr);
}

void CJahrwechsel::Waehle(int index) {
  m_nAuswahl = index >= 0 && index < static_cast<int>(m_Jahre.size()) ? index : -1;
}

int CJahrwechsel::WaehleJahr(const std::string& jahr) {
  const auto it = std::find(m_Jahre.begin(), m_Jahre.end(), jahr);
  m_nAuswahl = it == m_Jahre.end() ? -1 : static_cast<int>(it - m_Jahre.begin());
  return m_nAuswahl;
}

bool CJahrwechsel::NeuesJahr(int kalenderjahr) {
  // One above the highest year of the list; the calendar year for a list
  // without years. A year the list has is never proposed again.
  int hoechstes = 0;
  for (const auto& j : m_Jahre)
    if (IstJahr(j)) hoechstes = std::max(hoechstes, std::stoi(j));
  int jahr = hoechstes > 0 ? hoechstes + 1 : kalenderjahr;
  while (std::find(m_Jahre.begin(), m_Jahre.end(), zv::text::format("%d", jahr)) != m_Jahre.end()) ++jahr;
  if (jahr < kErstesJahr || jahr > kLetztesJahr) {
    kwx::messages().messageBox(zv::text::format("Das Jahr %d liegt außerhalb der Geschäftsjahre %d bis %d und kann "
                                                "nicht angelegt werden.",
                                                jahr, kErstesJahr, kLetztesJahr),
                               kTitel, kwx::Buttons::Ok, kwx::Icon::Information);
    return false;
  }
  m_nAuswahl = Einfuegen(zv::text::format("%d", jahr));
  return true;
}


std::string CJahrwechsel::Historie() const {
  std::string h;
  for (size_t i = 0; i < m_Jahre.size(); ++i) {
    if (i) h += ',';
    h += m_Jahre[i];
  }
  return h;
}

std::string CJahrwechsel::SpeichereHistorie() {
  Aenderung a;
  a.historie = Historie();
  std::string fehler;
  if (SchreibeJournal(m_strProfil, a, fehler)) SchreibeBeide(m_strProfil, a, fehler);
  return a.historie;
}

bool CJahrwechsel::Aktivieren() {
  if (m_nAuswahl < 0) return true;  // nothing chosen: nothing to change
  const std::string jahr = m_Jahre[static_cast<size_t>(m_nAuswahl)];
  if (jahr == m_strJahr && !m_bGeaendert) return true;

  // The year becomes a folder name and the programs' current year.
  if (!IstJahr(jahr)) {
    kwx::messages().messageBox(Format("\"%s\" ist keine Jahreszahl und kann nicht aktiviert werden.", jahr),
                               kTitel, kwx::Buttons::Ok, kwx::Icon::Information);
    return false;
  }
  const std::string root = GetIniRoot();
  if (root.empty()) {
    kwx::messages().messageBox(
        "In VarnHANDEL.ini ist kein Stammordner der Handelsdatenbank (\"Root\") eingetragen.\nDas Jahr kann nicht "
        "aktiviert werden.",
        "Fehler", kwx::Buttons::Ok, kwx::Icon::Information);
    return false;
  }
  const std::string ordner = CPrjDatenbank::Pfad(root, jahr);

  // The whole change first goes into the journal, then the folder is made
  // and both files are written: cut off at any moment, the next start
  // finishes it, and the settings never name a folder that is missing nor
  // is a folder left that the list does not name.
  Aenderung a;
  a.mitJahr = true;
  a.jahr = jahr;
  a.pfad = ordner;
  a.historie = Historie();
  a.anlegen = ordner;
  std::string fehler;
  if (!SchreibeJournal(m_strProfil, a, fehler)) {
    kwx::messages().messageBox("Der Jahreswechsel kann nicht vermerkt werden:\n" + fehler, "Fehler",
                               kwx::Buttons::Ok, kwx::Icon::Information);
    return false;
  }
  if (::mkdir(ordner.c_str(), 0777) != 0 && errno != EEXIST) {
    const int fehlerNr = errno;
    JournalWeg(m_strProfil);
    kwx::messages().messageBox("Der Ordner \"" + ordner + "\" kann nicht angelegt werden:\n" + zv::sys::fehlertext(fehlerNr),
                               "Fehler", kwx::Buttons::Ok, kwx::Icon::Information);
    return false;
  }
  std::error_code ec;
  if (!fs::is_directory(ordner, ec)) {
    JournalWeg(m_strProfil);
    kwx::messages().messageBox("\"" + ordner + "\" ist kein Ordner.", "Fehler", kwx::Buttons::Ok,
                               kwx::Icon::Information);
    return false;
  }
  if (!SchreibeBeide(m_strProfil, a, fehler)) {
    kwx::messages().messageBox("VarnHANDEL.ini kann nicht geschrieben werden:\n" + fehler, "Fehler",
                               kwx::Buttons::Ok, kwx::Icon::Information);
    return false;
  }

  m_strJahr = jahr;
  m_bGeaendert = true;
  return true;
}

bool CJahrwechsel::Loeschen() {
  if (m_nAuswahl < 0) return false;
  const std::string jahr = m_Jahre[static_cast<size_t>(m_nAuswahl)];
  if (jahr == m_strJahr) {
    kwx::messages().messageBox(
        Format("Das Jahr %s kann nicht gelöscht werden, da es sich um das aktuelle Jahr handelt !\nAktivieren Sie "
               "erst ein anderes Jahr und wiederholen Sie anschließend den Löschvorgang.",
               jahr),
        kTitel, kwx::Buttons::Ok, kwx::Icon::None);
    return false;
  }
  if (kwx::messages().messageBox(Format("Soll Jahr %s tatsächlich gelöscht werden ?", jahr), kTitel,
                                 kwx::Buttons::YesNo, kwx::Icon::Question) != kwx::Answer::Yes)
    return false;

  // The list without the year, as it is written when the folder is gone.
  std::vector<std::string> ohne = m_Jahre;
  ohne.erase(ohne.begin() + m_nAuswahl);
  Aenderung a;
  for (size_t i = 0; i < ohne.size(); ++i) a.historie += (i ? "," : "") + ohne[i];

  // Only a real year names a folder below the root: an entry that is no
  // year (an empty piece of the history) never reaches the root's own
  // tables, it only leaves the list.
  const std::string root = GetIniRoot();
  std::error_code ec;
  if (IstJahr(jahr) && !root.empty() && fs::is_directory(CPrjDatenbank::Pfad(root, jahr), ec)) {
    const fs::path ordner = CPrjDatenbank::Pfad(root, jahr);
    auto meldeFehler = [&] {
      kwx::messages().messageBox(
          Format("Das Jahr %s konnte nicht vollständig gelöscht werden.\n\nStellen Sie sicher, dass alle Programme "
                 "geschlossen sind und wiederholen Sie den Löschvorgang.",
                 jahr),
          kTitel, kwx::Buttons::Ok, kwx::Icon::Error);
      return false;
    };
    // The whole folder is checked before the first file goes: the year is
    // removed whole or not at all.
    std::vector<fs::path> ordnerListe;
    if (!KannWeg(ordner, ordnerListe)) return meldeFehler();
    // The deletion and the list without the year stand in the journal
    // before the first file goes: cut off, the next start finishes both.
    a.loeschen = ordner.string();
    std::string fehler;
    if (!SchreibeJournal(m_strProfil, a, fehler)) return meldeFehler();
    if (!Entferne(ordnerListe)) {
      JournalWeg(m_strProfil);
      return meldeFehler();
    }
  } else {
    std::string fehler;
    SchreibeJournal(m_strProfil, a, fehler);
  }

  m_Jahre = std::move(ohne);
  m_nAuswahl = m_Jahre.empty() ? -1 : static_cast<int>(m_Jahre.size()) - 1;
  std::string fehler;
  SchreibeBeide(m_strProfil, a, fehler);
  return true;
}

}  // namespace zv::start
