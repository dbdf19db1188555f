#include "quote/document/import/anlagenimport.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "DLLs/qebtarvelin/plugin_api.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/xmlelement.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"

namespace {

constexpr int kIdOk = 1;
constexpr const char* kBibliothek = "libqebtarvelin.so";
#ifndef ZV_PLUGIN_INSTALLIERT
#define ZV_PLUGIN_INSTALLIERT "../lib/zorvane"
#endif

std::string Klein(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

CTarvelinPlugin::~CTarvelinPlugin() {
  if (!m_pHandle) return;
  // The sheet belongs to the program: the library must not keep it.
  if (m_pBlatt) reinterpret_cast<FnOptionenBlatt>(m_pOptionenBlatt)(nullptr);
  dlclose(m_pHandle);
}

std::string CTarvelinPlugin::StandardPfad() {
  const std::string neben = zv::sys::programDir() + "/" + kBibliothek;
  std::error_code ec;
  if (std::filesystem::exists(neben, ec)) return neben;
  // The installation keeps the library in its private library folder.
  const std::string installiert = zv::sys::programDir() + "/" ZV_PLUGIN_INSTALLIERT "/" + kBibliothek;
  if (std::filesystem::exists(installiert, ec)) return installiert;
  return neben;
}

bool CTarvelinPlugin::Lade(const std::string& pfad, CDLLDatabase* db, CQEBApp* app, std::string& meldung) {
  const std::string datei = pfad.empty() ? StandardPfad() : pfad;
  void* h = dlopen(datei.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* grund = dlerror();
    meldung = "Die Systembibliothek " + datei + " kann nicht geladen werden" + (grund ? std::string(":\n") + grund : ".");
    return false;
  }
  auto setPointers = reinterpret_cast<FnSetPointers>(dlsym(h, kSymSetPointers));
  void* opt = dlsym(h, kSymGetOptionen);
  void* zorva = dlsym(h, kSymZorva);
  void* vorlage = dlsym(h, kSymTemplate);
  auto umgebung = reinterpret_cast<FnUmgebung>(dlsym(h, kSymUmgebung));
  void* blatt = dlsym(h, kSymOptionenBlatt);
  if (!setPointers || !opt || !zorva || !vorlage || !umgebung || !blatt) {
    dlclose(h);
    meldung = "Die Systembibliothek " + datei + " ist unvollständig.";
    return false;
  }
  // The library works on the program's quotation and catalogue only when
  // the program exports its symbols; otherwise it would build into copies
  // of its own and the quotation would stay empty.
  if (umgebung() != &QebUmgebung()) {
    dlclose(h);
    meldung = "Die Systembibliothek " + datei + " erreicht das Angebot des Programms nicht (das Programm "
              "exportiert seine Schnittstelle nicht).";
    return false;
  }
  if (m_pHandle) dlclose(m_pHandle);
  m_pHandle = h;
  m_pGetOptionen = opt;
  m_pZorva = zorva;
  m_pTemplate = vorlage;
  m_pOptionenBlatt = blatt;
  m_pApp = app;
  setPointers(db, app);
  if (m_pBlatt) reinterpret_cast<FnOptionenBlatt>(m_pOptionenBlatt)(m_pBlatt);
  return true;
}

void CTarvelinPlugin::SetzeOptionenBlatt(COptionenBlatt* blatt) {
  m_pBlatt = blatt;
  if (m_pOptionenBlatt) reinterpret_cast<FnOptionenBlatt>(m_pOptionenBlatt)(blatt);
}

void CTarvelinPlugin::GetOptionen(int modus, const std::string& daten, std::string& optionen, int& ergebnis,
                                  int schornSystem, int verbSystem) const {
  const CQebUebernahmeLaeuft laeuft;  // the option sheet is open meanwhile
  char puffer[512] = {0};
  if (m_pGetOptionen)
    reinterpret_cast<FnGetOptionen>(m_pGetOptionen)(schornSystem, verbSystem, modus, daten.c_str(), puffer,
                                                    sizeof puffer, &ergebnis);
  optionen = puffer;
}

void CTarvelinPlugin::vGetZorvaString(const std::string& text, const std::string& optionen) const {
  const CQebUebernahmeLaeuft laeuft;  // the converter may ask its questions
  if (!m_pZorva) return;
  if (!m_pApp) {
    reinterpret_cast<FnKonvertiere>(m_pZorva)(text.c_str(), optionen.c_str());
    return;
  }
  m_pApp->m_pDoc->Uebernahmehinweise.clear();
  // The rebuild flag tells whether the converter emptied the quotation and
  // built it anew (a refused text leaves the quotation as it was).
  const bool neuAufbau = m_pApp->m_bNeuAufbau;
  m_pApp->m_bNeuAufbau = false;
  reinterpret_cast<FnKonvertiere>(m_pZorva)(text.c_str(), optionen.c_str());
  const bool gebaut = m_pApp->m_bNeuAufbau;
  m_pApp->m_bNeuAufbau = gebaut || neuAufbau;
  MeldeUebernahme(*m_pApp->m_pDoc, gebaut);
}

void MeldeUebernahme(CQEBDoc& doc, bool gebaut) {
  std::vector<std::string> saetze = std::move(doc.Uebernahmehinweise);
  doc.Uebernahmehinweise.clear();
  for (const auto& a : doc.Abschnitte) {
    // The blank section the quotation keeps when it has no other is no
    // section of the plant.
    if (!gebaut || a->Bezeich.Text.empty()) continue;
    const bool leer = std::none_of(a->ArtikelListe.begin(), a->ArtikelListe.end(),
                                   [](const auto& z) { return z->Anzahl.Wert != 0.0; });
    if (leer) saetze.push_back(zv::text::format(kTextKeineArtikel, a->Bezeich.Text.c_str()));
  }
  if (saetze.empty()) return;
  std::string text;
  for (const std::string& s : saetze) text += (text.empty() ? "" : "\n") + s;
  kwx::messages().messageBox(text, "", kwx::Buttons::Ok, kwx::Icon::Warning);
}

void CTarvelinPlugin::vGetTemplateString(const std::string& text, const std::string& optionen) const {
  const CQebUebernahmeLaeuft laeuft;
  if (m_pTemplate) reinterpret_cast<FnKonvertiere>(m_pTemplate)(text.c_str(), optionen.c_str());
}

ImportErgebnis KonvertiereAnlagenText(CQEBDoc& doc, const CTarvelinPlugin& plugin, const std::string& text) {
  CXmlElement tag;
  int pos = 0;
  if (tag.LeseTag(text, pos) && !tag.IstEndeTag() && tag.GetName() == "ABGASANLAGE") {
    std::string erzeuger;
    tag.LeseAttribut("ERZEUGER", erzeuger);
    if (erzeuger.empty()) {
      kwx::messages().messageBox(kTextUebertragungsfehler, "", kwx::Buttons::Ok, kwx::Icon::Warning);
      return ImportErgebnis::KeinProjekt;
    }
  }
  std::string optionen;
  int ergebnis = kIdOk;
  plugin.GetOptionen(0, text, optionen, ergebnis);
  ImportErgebnis e = ImportErgebnis::Abgebrochen;
  if (ergebnis == kIdOk) {
    plugin.vGetZorvaString(text, optionen);
    doc.SetModifiedFlag(true);
    e = ImportErgebnis::Uebernommen;
  }
  doc.Berechnungsmarke = 1;
  return e;
}

namespace {

// Steps of the command on a chosen file: extension, start tag, generator
// key, options and converter.
ImportErgebnis LeseKwqDatei(CQEBDoc& doc, const CTarvelinPlugin& plugin, const std::string& pfad) {
  const std::string endung = Klein(std::filesystem::path(pfad).extension().string());
  if (!endung.empty() && endung != ".kwq") {
    kwx::messages().messageBox(kTextFalscherDateityp, "", kwx::Buttons::Ok, kwx::Icon::Warning);
    return ImportErgebnis::FalscherDateityp;
  }
  const auto roh = zv::sys::readFile(pfad);
  if (!roh) return ImportErgebnis::NichtLesbar;
  const std::string text = zv::text::cp1252ToUtf8(*roh);
  CXmlElement tag;
  int pos = 0;
  // The text must begin with the plant's start tag: no declaration, no
  // byte-order mark before it.
  const std::size_t erstes = text.find_first_not_of(" \t\r\n");
  const bool anfang = erstes != std::string::npos && text[erstes] == '<';
  if (!anfang || !tag.LeseTag(text, pos) || tag.IstEndeTag() || tag.GetName() != "ABGASANLAGE") {
    kwx::messages().messageBox(kTextFalscherDateityp, "", kwx::Buttons::Ok, kwx::Icon::Warning);
    return ImportErgebnis::FalscherDateityp;
  }
  std::string erzeuger;
  tag.LeseAttribut("ERZEUGER", erzeuger);
  erzeuger = Klein(erzeuger);
  bool bekannt = false;
  for (const char* wort : {"4705", "zorvane", "dremtok", "13384"})
    if (erzeuger.find(wort) != std::string::npos) bekannt = true;
  // A text of another program goes to the air-flue handler, which only
  // notes it: dropped without a message.
  if (!bekannt) return ImportErgebnis::FremdeDaten;
  std::string optionen;
  int ergebnis = kIdOk;
  plugin.GetOptionen(0, text, optionen, ergebnis);
  if (ergebnis != kIdOk) return ImportErgebnis::Abgebrochen;
  plugin.vGetZorvaString(text, optionen);
  doc.SetModifiedFlag(true);
  doc.Berechnungsmarke = 1;
  return ImportErgebnis::Uebernommen;
}

// Step 2 and 3 of the command: false when the user cancels.
bool NeuesAngebot(CQEBDoc& doc) {
  if (doc.IsModified()) {
    if (doc.Projekt.Text(CQebProjekt::NUMMER).empty()) doc.Projekt.Text(CQebProjekt::NUMMER) = "OhneName";
    if (!doc.SaveModified()) return false;
    doc.SetModifiedFlag(false);
  }
  doc.OnNewDocument();
  return true;
}

}  // namespace

ImportErgebnis ImportiereKwqDatei(CQEBDoc& doc, CQEBApp& app, const CTarvelinPlugin& plugin,
                                  const std::string& pfad) {
  if (!NeuesAngebot(doc)) return ImportErgebnis::Abgebrochen;
  const CQebUebernahmeLaeuft laeuft;
  const ImportErgebnis e = LeseKwqDatei(doc, plugin, pfad);
  app.m_bNeuAufbau = false;
  return e;
}

void CZorvaData::OnData(std::string& text, bool bEmpfangen) {
  // A request for the quotation program's own plant is not served.
  if (!bEmpfangen) {
    text.clear();
    return;
  }
  m_nImportStatus = 1;
  m_Ergebnis = KonvertiereAnlagenText(m_Doc, m_Plugin, text);
}

ImportErgebnis OnDdeZorvane(CQEBDoc& doc, CQEBApp& app, const CTarvelinPlugin& plugin, CZorvaData& thema,
                            const std::function<std::optional<std::string>()>& dateiWaehlen) {
  if (!NeuesAngebot(doc)) return ImportErgebnis::Abgebrochen;
  // From the new quotation on, until the plant is in it.
  const CQebUebernahmeLaeuft laeuft;
  thema.m_nImportStatus = 0;
  // A running calculation program answers with its plant, which is
  // converted by the topic's handler before the request returns.
  thema.Request("BERECHNUNGEN");
  ImportErgebnis e = thema.m_Ergebnis;
  if (thema.m_nImportStatus == 0) {
    const std::optional<std::string> pfad = dateiWaehlen ? dateiWaehlen() : std::nullopt;
    e = pfad ? LeseKwqDatei(doc, plugin, *pfad) : ImportErgebnis::Abgebrochen;
  }
  app.m_bNeuAufbau = false;
  return e;
}
