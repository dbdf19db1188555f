#include "quote/austausch/austausch.h"

#include <algorithm>
#include <filesystem>

#include "kwxlib/core/messages.h"
#include "kwxlib/core/xmlelement.h"
#include "kwxlib/dde/ddesrv.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"
#include "platform/text/string_table.h"
#include "quote/austausch/themen.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/import/anlagenimport.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebtexte.h"
#include "quote/document/qebumgebung.h"

namespace qeb::austausch {

namespace {

constexpr int kIdOk = 1;
constexpr const char* kFilterKwq = "Tarvelin Querschnittsberechnug (*.kwq) | *.kwq||";
constexpr const char* kFilterZvn = "LAS (*.zvn) | *.zvn||";

std::string Klein(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The data folder of the import dialogs: "Global"/"DatPfad", else the
// current folder. The dialog starts there; the process's current folder
// is left alone.
std::string Datenordner() {
  std::string ordner = QebUmgebung().Profil.getString("Global", "DatPfad");
  if (ordner.empty()) {
    std::error_code ec;
    ordner = std::filesystem::current_path(ec).string();
  }
  return ordner;
}

// A plant or air-flue file as text; the calculation program writes its
// files in Windows-1252.
std::optional<std::string> LeseText(const std::string& pfad) {
  const auto roh = zv::sys::readFile(pfad);
  if (!roh) return std::nullopt;
  return zv::text::cp1252ToUtf8(*roh);
}

// The first tag of the text when it is the start tag of a plant, with its
// generator key; nothing otherwise.
std::optional<std::string> Erzeuger(const std::string& text) {
  CXmlElement tag;
  int pos = 0;
  if (!LeseTagDirekt(tag, text, pos) || tag.IstEndeTag() || tag.GetName() != "ABGASANLAGE") return std::nullopt;
  std::string erzeuger;
  tag.LeseAttribut("ERZEUGER", erzeuger);
  return erzeuger;
}

}  // namespace

bool CAustauschRahmen::NeuesDokument() {
  if (!Dokument) return false;
  if (!Dokument->SaveModified()) return false;
  Dokument->OnNewDocument();
  Dokument->SetModifiedFlag(false);
  return true;
}

std::optional<std::string> CAustauschRahmen::DateiOeffnen(const std::string&, const std::string&,
                                                          const std::string&, const std::string&) {
  return std::nullopt;
}

CQebAustausch::CQebAustausch(CQEBDoc& doc, CQEBApp& app, const CTarvelinPlugin& plugin)
    : m_Doc(doc), m_App(app), m_Plugin(plugin), m_pThemen(std::make_unique<CAustauschThemen>(*this)) {
  m_StandardRahmen.Dokument = &doc;
}

CQebAustausch::~CQebAustausch() {
  if (m_bGestartet) Beenden();
}

void CQebAustausch::SetzeRahmen(CAustauschRahmen* rahmen) {
  m_pRahmen = rahmen ? rahmen : &m_StandardRahmen;
  m_pRahmen->Dokument = &m_Doc;
}

CAustauschRahmen& CQebAustausch::Rahmen() { return *m_pRahmen; }

void CQebAustausch::Starten() {
  DDEServerStarten();
  m_bGestartet = true;
  CAustauschThemen& t = *m_pThemen;
  DDETopicAnmelden(kThemaCad, &t.Cad, &t.Cad, &t.Cad);
  DDETopicAnmelden(kThemaBerechnungen, &t.Zorva, &t.Zorva, &t.Zorva);
  DDETopicAnmelden(kThemaLas, &t.Las, &t.Las, &t.Las);
  DDETopicAnmelden(kThemaKunde, &t.Kunde, &t.Kunde, &t.Kunde);
  DDETopicAnmelden(kThemaStart, &t.Start, &t.Start, &t.Start);
  DDETopicAnmelden(kThemaProjekt, &t.Projekt, &t.Projekt, &t.Projekt);
}

void CQebAustausch::Beenden() {
  if (DDEServer()) DDEServerBeenden();
  m_bGestartet = false;
}

void CQebAustausch::OnDdeZorvane() {
  CAustauschRahmen& r = Rahmen();
  if (m_Doc.IsModified()) {
    std::string& nr = m_Doc.Projekt.Text(CQebProjekt::NUMMER);
    if (nr.empty()) nr = zv::text::loadString(IDS_QEB_OHNENAME);
    // Cancel, or a save that did not succeed: the old quotation stays.
    if (!m_Doc.SaveModified()) return;
    m_Doc.SetModifiedFlag(false);
  }
  if (!r.NeuesDokument()) return;
  // From the new quotation on, until the plant is in it (the request, the
  // file dialog, the option sheet): hand-overs of the other programs wait
  // for the end.
  const CQebUebernahmeLaeuft laeuft;
  const std::string ordner = Datenordner();

  // A running calculation program answers with its plant, which the
  // topic's handler converts before the request returns.
  m_nImportStatus = 0;
  m_bImportLaeuft = true;
  m_pThemen->Zorva.Request(kThemaBerechnungen);
  m_bImportLaeuft = false;
  bool dateiGelesen = false;
  if (m_nImportStatus == 0) {
    const std::optional<std::string> pfad = r.DateiOeffnen(ordner, "*.kwq", kFilterKwq, "KWQ");
    if (!pfad) return;  // cancelled: the quotation stays new and empty
    r.FormularAnsicht();
    const std::string endung = Klein(std::filesystem::path(*pfad).extension().string());
    if (!endung.empty() && endung != ".kwq") {
      kwx::messages().messageBox(kTextFalscherDateityp, "", kwx::Buttons::Ok, kwx::Icon::Warning);
      return;
    }
    const std::optional<std::string> text = LeseText(*pfad);
    if (!text) return;
    const std::optional<std::string> erzeuger = Erzeuger(*text);
    if (!erzeuger) {
      kwx::messages().messageBox(kTextFalscherDateityp, "", kwx::Buttons::Ok, kwx::Icon::Warning);
      return;
    }
    const std::string schluessel = Klein(*erzeuger);
    bool bekannt = false;
    for (const char* wort : {"4705", "zorvane", "dremtok", "13384"})
      if (schluessel.find(wort) != std::string::npos) bekannt = true;
    if (!bekannt) {
      // A text of another program: the air-flue topic notes it, nothing
      // is converted.
      std::string kopie = *text;
      m_pThemen->Las.OnData(kopie, true);
      return;
    }
    dateiGelesen = true;
    std::string optionen;
    int ergebnis = kIdOk;
    m_Plugin.GetOptionen(0, *text, optionen, ergebnis);
    if (ergebnis == kIdOk) {
      r.Wartecursor(true);
      m_Plugin.vGetZorvaString(*text, optionen);
      r.Wartecursor(false);
      m_Doc.SetModifiedFlag(true);
      m_Doc.Berechnungsmarke = 1;
    }
  }
  m_bOhneBerechnung = m_nImportStatus == 0 && !dateiGelesen;
  m_App.m_bNeuAufbau = false;
}

void CQebAustausch::OnDdeLas() {
  CAustauschRahmen& r = Rahmen();
  // The new-document command asks about a changed quotation itself; when
  // the user keeps it, nothing is imported into it.
  if (!r.NeuesDokument()) return;
  const CQebUebernahmeLaeuft laeuft;
  const std::string ordner = Datenordner();
  m_nImportStatus = 0;
  r.Wartecursor(true);
  m_pThemen->Las.Request(kThemaLas);
  r.Wartecursor(false);
  // Air-flue data that arrived are only noted.
  if (m_nImportStatus != 0) return;
  const std::optional<std::string> pfad = r.DateiOeffnen(ordner, "*.zvn", kFilterZvn, "ZVN");
  if (!pfad) return;
  std::optional<std::string> text = LeseText(*pfad);
  if (!text) return;
  // Only the content decides: a plant text of the calculation program
  // whose generator key holds its number.
  const std::optional<std::string> erzeuger = Erzeuger(*text);
  if (!erzeuger || erzeuger->find("4705") == std::string::npos) return;
  m_bImportLaeuft = true;
  m_pThemen->Zorva.OnData(*text, true);
  m_bImportLaeuft = false;
}

}  // namespace qeb::austausch
