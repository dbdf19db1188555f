#include "start/startzentrale.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "kwxlib/core/messages.h"
#include "kwxlib/dde/ddedata.h"
#include "platform/profile/inifile.h"
#include "platform/profile/settings.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "quote/projects/handel_ini.h"
#include "platform/text/cformat.h"
#include "start/jahrwechsel.h"

namespace zv::start {

std::string ProfilDatei() { return zv::profile::registryFile("Software\\TarvelinVarnSTART\\VarnSTART"); }

std::string BaueLadetext(const std::string& projekt, const std::string& jahr) {
  // The quotation program takes each value up to the next double quote and
  // the year as a folder name: a value that would end early or leave the
  // database folder is not sent at all.
  if (projekt.find('"') != std::string::npos) return {};
  if (!jahr.empty() && !CJahrwechsel::IstJahr(jahr)) return {};
  return "LOADPRJ=\"" + projekt + "\" JAHR=\"" + jahr + "\"";
}

CStartZentrale::CStartZentrale(std::string profilDatei, CFensterDienst& fenster, CDDEData& dde)
    : m_strProfil(std::move(profilDatei)), m_Fenster(fenster), m_DDE(dde) {}

std::string CStartZentrale::ButtonText(int n, const std::string& titel) {
  return zv::text::format("&%d - %s", n, titel.c_str());
}

std::vector<CProgrammEintrag> StandardEintraege(const std::string& ordner) {
  struct Programm {
    const char *titel, *name, *exec;
  };
  // The programs a user works with, in the order of the old installation's
  // buttons; "Name" is what the program's main window shows in its title.
  // The two database utilities are run by the set-up with their command
  // lines, not from here.
  static const Programm kProgramme[] = {
      {"Angebote erstellen", "QEB", "QEB"},
      {"Abgasberechnung EN 13384", "Tarvelin 13384", "Tarvelin13384"},
      {"Kundendaten", "VarnKunde", "VarnKunde"},
      {"Projekte", "VarnPROJEKT", "VarnPROJEKT"},
  };
  const char* home = std::getenv("HOME");
  std::vector<CProgrammEintrag> eintraege;
  for (const Programm& p : kProgramme) {
    const std::string datei = zv::sys::joinPath(ordner, p.exec);
    struct stat st {};
    if (::stat(datei.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(datei.c_str(), X_OK) != 0) continue;
    CProgrammEintrag e;
    e.Titel = p.titel;
    e.Name = p.name;
    e.Exec = p.exec;
    e.PrgPfad = ordner;
    e.WorkPfad = home && *home == '/' ? home : ordner;
    eintraege.push_back(std::move(e));
  }
  return eintraege;
}

void CStartZentrale::LadeButtons() {
  m_Eintraege.clear();
  const auto profil = zv::profile::IniFile::load(m_strProfil);
  if (!profil.value("Buttons", "Anzahl")) {
    // Nothing configured yet: a button for each program installed beside
    // the start centre.
    m_Eintraege = StandardEintraege(zv::sys::programDir());
    if (m_Eintraege.size() > static_cast<size_t>(kMaxButtons)) m_Eintraege.resize(kMaxButtons);
    return;
  }
  int anzahl = profil.getInt("Buttons", "Anzahl", 0);
  // The window has seven program buttons; entries beyond them have none.
  if (anzahl > kMaxButtons) anzahl = kMaxButtons;
  for (int n = 1; n <= anzahl; ++n) {
    CProgrammEintrag temp;
    temp.Temporaer = true;
    temp.Laden(profil, n);
    CProgrammEintrag eintrag = temp;
    eintrag.Temporaer = false;
    m_Eintraege.push_back(std::move(eintrag));
  }
}

std::string CStartZentrale::Versionstext() const {
  const auto profil = zv::profile::IniFile::load(m_strProfil);
  // Without an entry of its own the profile shows the suite's version.
  return "Version : " + profil.getString("Version", "Nr", ZV_VERSION) + " vom " +
         profil.getString("Version", "Datum", ZV_VERSION_DATUM) +
         "\nZorvane Software für Abgastechnik";
}

std::string CStartZentrale::AktuellesJahr() const {
  // A year change cut short is finished first: the year shown is then the
  // one "VarnHANDEL.ini" names.
  SchliesseJahrwechselAb(m_strProfil);
  // Before the first year change the year is the trade database's own.
  return zv::profile::readProfileString(m_strProfil, "Jahre", "Aktuell", GetIniJahr());
}

bool CStartZentrale::StarteEintrag(int index) {
  if (index < 0 || index >= static_cast<int>(m_Eintraege.size())) return false;
  return m_Eintraege[static_cast<size_t>(index)].Starten({}, m_Fenster);
}

bool CStartZentrale::StarteProgrammNachName(const std::string& name, const std::string& argument) {
  for (auto& e : m_Eintraege) {
    if (e.Name == name) return e.Starten(argument, m_Fenster);
  }
  return false;
}

void CStartZentrale::OeffneProjekt(const std::string& projekt, const std::string& jahr) {
  const std::string text = BaueLadetext(projekt, jahr);
  if (text.empty()) {
    kwx::messages().messageBox("Das Projekt \"" + projekt + "\" (Jahr \"" + jahr +
                                   "\") kann nicht an QEB übergeben werden:\nProjektnummer oder Jahr enthalten "
                                   "unzulässige Zeichen.",
                               "VarnSTART", kwx::Buttons::Ok, kwx::Icon::Warning);
    return;
  }
  // A QEB that does not answer in time runs and is busy, mostly with a
  // question to its user: no refusal, and no second QEB on the same tables.
  const DDEAntwort aktiviert = m_DDE.Ausfuehren(kThema, "AKTIVATE");
  if (aktiviert == DDEAntwort::KeineAntwort) {
    kwx::messages().messageBox("QEB antwortet nicht; es wartet vielleicht auf eine Antwort.\nDas Projekt \"" +
                                   projekt + "\" wurde nicht übergeben. Versuchen Sie es danach noch einmal.",
                               "VarnSTART", kwx::Buttons::Ok, kwx::Icon::Information);
    return;
  }
  if (aktiviert != DDEAntwort::Angenommen) {
    StarteProgrammNachName("QEB", "AUTO " + text);
    return;
  }
  switch (m_DDE.Ausfuehren(kThema, text)) {
    case DDEAntwort::Angenommen:
      return;
    case DDEAntwort::KeineAntwort:
      kwx::messages().messageBox("QEB wartet auf eine Antwort, etwa ob das geänderte Angebot gespeichert werden "
                                 "soll.\nBeantworten Sie die Frage in QEB; danach lädt QEB das Projekt \"" +
                                     projekt + "\".",
                                 "VarnSTART", kwx::Buttons::Ok, kwx::Icon::Information);
      return;
    default:
      // QEB runs and refused the load: a second QEB on the same tables
      // would not help, so none is started.
      kwx::messages().messageBox("QEB hat das Laden des Projekts \"" + projekt + "\" abgelehnt.", "VarnSTART",
                                 kwx::Buttons::Ok, kwx::Icon::Warning);
  }
}

void CStartZentrale::SchliesseProgramme() {
  for (auto& e : m_Eintraege) e.BitteSchliessen(m_Fenster);
}

}  // namespace zv::start
