#include "quote/austausch/themen.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "kwxlib/core/messages.h"
#include "kwxlib/core/xmlelement.h"
#include "kwxlib/dde/ddeobj.h"
#include "platform/profile/inifile.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"
#include "platform/xbase/table.h"
#include "quote/austausch/austausch.h"
#include "quote/document/import/anlagenimport.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/projects/handel_ini.h"
#include "quote/projects/prj_ablage.h"
#include "quote/projects/prj_datenbank.h"
#include "quote/projects/prj_texte.h"

namespace qeb::austausch {

namespace {

constexpr int kIdOk = 1;
constexpr const char* kAktivieren = "AKTIVATE";
constexpr const char* kHoleDaten = "HOLEDATEN";

bool IstLeer(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void AblehnenWaehrendUebernahme(const std::string& was) {
  if (QebUmgebung().Uebernahme == 0) return;
  throw CDDEerrAbgelehnt("QEB übernimmt gerade eine Anlage in ein neues Angebot.\n" + was +
                         " Schließen Sie die Übernahme in QEB ab und versuchen Sie es dann noch einmal.");
}

std::string LeseWert(std::string_view text, std::string_view schluessel, std::size_t* ende) {
  if (ende) *ende = std::string_view::npos;
  if (schluessel.empty()) return {};
  bool inWert = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      inWert = !inWert;
      continue;
    }
    if (inWert || text.compare(i, schluessel.size(), schluessel) != 0) continue;
    // Only a keyword that starts a word: "XLOADPRJ" is not "LOADPRJ".
    if (i > 0 && !IstLeer(text[i - 1])) continue;
    std::size_t p = i + schluessel.size();
    while (p < text.size() && IstLeer(text[p])) ++p;
    if (p >= text.size() || text[p] != '=') continue;
    ++p;
    while (p < text.size() && IstLeer(text[p])) ++p;
    if (p >= text.size() || text[p] != '"') return {};
    const std::size_t zu = text.find('"', p + 1);
    if (zu == std::string_view::npos) return {};
    if (ende) *ende = zu + 1;
    return std::string(text.substr(p + 1, zu - p - 1));
  }
  return {};
}

int JahrAusText(const std::string& text) {
  if (text.empty() || text.size() > 4) return 0;
  for (char c : text)
    if (c < '0' || c > '9') return 0;
  return std::atoi(text.c_str());
}

bool LeseTagDirekt(CXmlElement& tag, const std::string& text, int& pos) {
  std::size_t p = pos > 0 ? static_cast<std::size_t>(pos) : 0;
  while (p < text.size() && IstLeer(text[p])) ++p;
  if (p >= text.size() || text[p] != '<') return false;
  int q = static_cast<int>(p);
  if (!tag.LeseTag(text, q)) {
    pos = q;
    return false;
  }
  pos = q;
  return true;
}

// ---------------------------------------------------------------- BERECHNUNGEN

void CZorvaData::OnData(std::string& text, bool bEmpfangen) {
  CXmlElement tag;
  int pos = 0;
  const bool anlage = LeseTagDirekt(tag, text, pos) && !tag.IstEndeTag() && tag.GetName() == "ABGASANLAGE";
  std::string erzeuger;
  if (anlage) tag.LeseAttribut("ERZEUGER", erzeuger);
  // A calculation program without an active plant answers a plant without
  // generator key.
  if (anlage && erzeuger.empty()) {
    m_A.m_nImportStatus = 1;
    m_bUebernommen = false;
    kwx::messages().messageBox(kTextUebertragungsfehler, "", kwx::Buttons::Ok, kwx::Icon::Warning);
    return;
  }
  // QEB serves no plant of its own.
  if (!bEmpfangen) {
    text.clear();
    return;
  }
  // A plant poked from outside an import command replaces the quotation
  // too (the converter empties it): a changed one is asked about first.
  CQEBDoc& doc = m_A.Doc();
  if (!m_A.m_bImportLaeuft && doc.IsModified()) {
    if (!doc.SaveModified()) return;
    doc.SetModifiedFlag(false);
  }
  CAustauschRahmen& r = m_A.Rahmen();
  r.FormularAnsicht();
  m_A.m_nImportStatus = 1;
  // The conversion works in the selection mode of the form view.
  const bool uebersicht = r.UebersichtAktiv();
  if (uebersicht) r.UebersichtUmschalten();
  std::string optionen;
  int ergebnis = kIdOk;
  m_A.Plugin().GetOptionen(0, text, optionen, ergebnis);
  m_bUebernommen = ergebnis == kIdOk;
  if (m_bUebernommen) {
    r.Wartecursor(true);
    m_A.Plugin().vGetZorvaString(text, optionen);
    r.Wartecursor(false);
    m_A.Doc().SetModifiedFlag(true);
  }
  m_A.Doc().Berechnungsmarke = 1;
  if (uebersicht) r.UebersichtUmschalten();
}

void CZorvaData::OnExecute(const std::string& command) {
  if (command == kAktivieren)
    m_A.Rahmen().NachVorne();
  else if (command == kHoleDaten) {
    // A second plant would start its take-over inside the one that runs.
    AblehnenWaehrendUebernahme("Die Anlage wurde nicht übernommen.");
    // Posted: the import opens a conversation and dialogs of its own,
    // which it cannot do inside this transaction.
    m_A.Rahmen().PostBefehl(kIdDatenVonQuerschnitt);
  }
}

// ---------------------------------------------------------------- BERECHNUNGENLAS

void CLasData::OnData(std::string& text, bool bEmpfangen) {
  if (!bEmpfangen) {
    text.clear();
    return;
  }
  m_A.m_nImportStatus = 1;
}

void CLasData::OnExecute(const std::string& command) {
  if (command == kAktivieren)
    m_A.Rahmen().NachVorne();
  else if (command == kHoleDaten) {
    AblehnenWaehrendUebernahme("Die Daten wurden nicht übernommen.");
    m_A.Rahmen().PostBefehl(kIdDatenLas);
  }
}

// ---------------------------------------------------------------- load topics

void CLadeThema::OnData(std::string& text, bool bEmpfangen) {
  // A request gets an empty answer; nothing is loaded for it.
  if (!bEmpfangen) {
    text.clear();
    return;
  }
  Lade(text);
}

void CLadeThema::OnExecute(const std::string& command) {
  if (command == kAktivieren)
    m_A.Rahmen().NachVorne();
  else
    Lade(command);
}

void CVarnKundeData::Lade(const std::string& text) {
  const std::string nr = LeseWert(text, "LOADKNR");
  // A command without a customer number leaves the quotation as it is.
  if (nr.empty()) return;
  // The plant's customer would replace this one in the converted quotation.
  std::string kunde = nr;
  kunde.erase(0, kunde.find_first_not_of(' '));
  AblehnenWaehrendUebernahme("Der Kunde \"" + kunde + "\" wurde nicht übernommen.");
  LoadKunde(m_A.Doc(), nr);
  m_A.Doc().Projekt.Text(CQebProjekt::KUNDENNR) = nr;
  m_A.Rahmen().PostBefehl(kIdProjektdaten);
}

namespace {

// A year of the trade database: the current one of "VarnHANDEL.ini", one
// of its year list, or one whose folder the root holds.
bool JahrDerHandelsdatenbank(int jahr) {
  if (JahrAusText(GetIniJahr()) == jahr) return true;
  const std::string historie = zv::profile::readProfileString(HandelIniPfad(), "Datenbank", "Historie");
  for (std::size_t a = 0; a <= historie.size();) {
    const std::size_t komma = std::min(historie.find(',', a), historie.size());
    if (JahrAusText(historie.substr(a, komma - a)) == jahr) return true;
    a = komma + 1;
  }
  std::error_code ec;
  return std::filesystem::is_directory(CPrjDatenbank::Pfad(GetIniRoot(), zv::text::format("%d", jahr)), ec);
}

// Whether the project table of the year folder holds the project. The
// folder's table is only read (a folder without one has no project); the
// table of the year in use is the one the program has open.
bool ProjektVorhanden(const std::string& ordner, const std::string& nr) {
  CPrjDatenbank& db = g_PrjDatenbank;
  if (ordner == db.m_strPrjPfad && db.m_pProjekte && db.m_pProjekte->IstOffen())
    return db.m_pProjekte->SeekProjekt(nr) == kGefunden;
  const std::string tabelle = CPrjDatenbank::Pfad(ordner, "QEBPRJ");
  if (!zv::xbase::Table::exists(tabelle)) return false;
  CSetQebProjekte projekte(tabelle);
  return projekte.IstOffen() && projekte.SeekProjekt(nr) == kGefunden;
}

// Switches to the year (when it is one) and loads the project. A year the
// trade database does not have, or a project its year does not hold,
// changes nothing: no year folder is made, the working year and the open
// quotation stay as they are, and the user is told.
void LadeProjekt(CQEBDoc& doc, const std::string& nr, int jahr) {
  RegistrierePrjTexte();
  // The plant's quotation would replace the project as soon as it is
  // converted.
  AblehnenWaehrendUebernahme("Das Projekt \"" + nr + "\" wurde nicht geladen.");
  if (jahr > 0 && !JahrDerHandelsdatenbank(jahr)) {
    kwx::messages().messageBox(
        zv::text::format("Das Jahr %d ist in der Handelsdatenbank nicht vorhanden.\nÜberprüfen Sie die "
                         "Einstellungen in VarnSTART.",
                         jahr),
        "", kwx::Buttons::Ok, kwx::Icon::Warning);
    return;
  }
  const std::string ordner =
      jahr > 0 ? CPrjDatenbank::Pfad(GetIniRoot(), zv::text::format("%d", jahr)) : g_PrjDatenbank.m_strPrjPfad;
  if (!ProjektVorhanden(ordner, nr)) {
    kwx::messages().messageBox(zv::text::loadString(IDS_PRJ_NICHT_GEFUNDEN), "", kwx::Buttons::Ok,
                               kwx::Icon::Warning);
    return;
  }
  if (jahr > 0) SetJahr(doc, jahr);
  LoadProjekt(doc, nr);
}

}  // namespace

void CVarnStartData::Lade(const std::string& text) {
  std::size_t ende = 0;
  const std::string nr = LeseWert(text, "LOADPRJ", &ende);
  if (nr.empty()) return;
  // The year counts only behind the project number.
  const std::string rest = text.substr(ende);
  int jahr = JahrAusText(LeseWert(rest, "JAHR"));
  if (jahr == 0) jahr = JahrAusText(GetIniJahr());
  LadeProjekt(m_A.Doc(), nr, jahr);
}

void CVarnProjektData::Lade(const std::string& text) {
  CAustauschRahmen& r = m_A.Rahmen();
  const std::string nr = LeseWert(text, "LOADPRJ");
  if (nr.empty()) return;
  r.Wartecursor(true);
  // The year of the trade settings unless the command names one.
  int jahr = JahrAusText(LeseWert(text, "JAHR"));
  if (jahr == 0) jahr = JahrAusText(GetIniJahr());
  LadeProjekt(m_A.Doc(), nr, jahr);
  r.Wartecursor(false);
}

}  // namespace qeb::austausch
