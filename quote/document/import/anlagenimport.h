// The take-over of a calculated plant into the quotation program: the
// system-rules library qebtarvelin loaded at run time, and the import of a
// plant tag text (the answer of the calculation program, or its KWQ file)
// into a new quotation. Plain C++; the program's command and its DDE
// handler call these steps, the batch tool zv_kwqangebot runs them on a
// file.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kwxlib/dde/ddedata.h"

class CDLLDatabase;
class COptionenBlatt;
class CQEBApp;
class CQEBDoc;

// The loaded plug-in with its four entry points. Loading hands it the
// catalogue wrapper and the application object (SetPointers).
class CTarvelinPlugin {
 public:
  CTarvelinPlugin() = default;
  ~CTarvelinPlugin();
  CTarvelinPlugin(const CTarvelinPlugin&) = delete;
  CTarvelinPlugin& operator=(const CTarvelinPlugin&) = delete;

  // Loads the library from `pfad` (empty: beside the program, else where
  // the build put it); false with the German reason in `meldung`.
  bool Lade(const std::string& pfad, CDLLDatabase* db, CQEBApp* app, std::string& meldung);
  bool Geladen() const { return m_pHandle != nullptr; }

  // The option sheet: `ergebnis` is preset by the caller and written by
  // the plug-in; the options come back as tag text.
  // The option text for a plant (mode 0) or a chimney template (mode 2,
  // with the chimney's and the connecting piece's system numbers).
  void GetOptionen(int modus, const std::string& daten, std::string& optionen, int& ergebnis, int schornSystem = 0,
                   int verbSystem = 0) const;
  // Converts a plant into the application's quotation, then tells what the
  // take-over has to tell (MeldeUebernahme).
  void vGetZorvaString(const std::string& text, const std::string& optionen) const;
  void vGetTemplateString(const std::string& text, const std::string& optionen) const;
  // The option sheet the library shows: a program with windows hands its
  // own (the library has none); nullptr goes back to the headless sheet.
  // Kept for a library loaded later and handed over again by Lade.
  void SetzeOptionenBlatt(COptionenBlatt* blatt);

  // Where Lade looks when no path is given.
  static std::string StandardPfad();

 private:
  void* m_pHandle = nullptr;
  void* m_pGetOptionen = nullptr;
  void* m_pZorva = nullptr;
  void* m_pTemplate = nullptr;
  void* m_pOptionenBlatt = nullptr;
  COptionenBlatt* m_pBlatt = nullptr;
  CQEBApp* m_pApp = nullptr;
};

// After a plant's conversion: the notes the plug-in left and, when it
// built the quotation anew (`gebaut`), a sentence for every section that
// holds no article with a quantity ("Für … enthält der Katalog keine
// Artikel.": the catalogue has nothing for its system and diameter), in
// one message; the notes are emptied.
void MeldeUebernahme(CQEBDoc& doc, bool gebaut);

// Outcome of an import.
enum class ImportErgebnis {
  Uebernommen,        // the plant became the new quotation
  Abgebrochen,        // the save question or the option sheet was cancelled
  FalscherDateityp,   // "Falscher Dateityp!" was shown
  NichtLesbar,        // the file could not be opened (no message)
  FremdeDaten,        // a text of another program: dropped without message
  KeinProjekt,        // the answer carried no generator key (message 57672)
};

inline constexpr const char* kTextFalscherDateityp = "Falscher Dateityp!";  // 57671
inline constexpr const char* kTextUebertragungsfehler =                     // 57672
    "Bei der Datenübertragung ist ein Fehler aufgetreten.\nÜberprüfen Sie ob im Berechnungsprogramm ein Projekt "
    "aktiv ist.";

// The conversion of a plant text that arrived from the calculation
// program: options, then the converter; the document is marked as holding
// a calculated plant.
ImportErgebnis KonvertiereAnlagenText(CQEBDoc& doc, const CTarvelinPlugin& plugin, const std::string& text);

// The import command on a KWQ file: asks about the changed quotation,
// starts a new one, reads the file (Windows-1252) and converts it.
ImportErgebnis ImportiereKwqDatei(CQEBDoc& doc, CQEBApp& app, const CTarvelinPlugin& plugin,
                                  const std::string& pfad);

// QEB's handler of its topic "BERECHNUNGEN": a text poked to it, or the
// answer of its own request, is a plant of the calculation program and is
// converted into the open quotation. The program registers it at start
// (DDETopicAnmelden with the handler for all three operations).
class CZorvaData : public CDDEData {
 public:
  CZorvaData(CQEBDoc& doc, const CTarvelinPlugin& plugin) : m_Doc(doc), m_Plugin(plugin) {}
  void OnData(std::string& text, bool bEmpfangen) override;

  int m_nImportStatus = 0;  // 1 once a text arrived
  ImportErgebnis m_Ergebnis = ImportErgebnis::NichtLesbar;

 private:
  CQEBDoc& m_Doc;
  const CTarvelinPlugin& m_Plugin;
};

// The whole import command ("Daten von &Querschnittsberechnung"): the
// changed quotation is asked about, a new one started, the plant requested
// from a running calculation program; without an answer `dateiWaehlen`
// offers the KWQ file (nothing: cancelled, the quotation stays new and
// empty).
ImportErgebnis OnDdeZorvane(CQEBDoc& doc, CQEBApp& app, const CTarvelinPlugin& plugin, CZorvaData& thema,
                            const std::function<std::optional<std::string>()>& dateiWaehlen);
