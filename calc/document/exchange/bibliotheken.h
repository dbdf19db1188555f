// The two outside libraries that carry plants and results between the
// calculation program and outside services: the online-service library and
// the web-portal library. Each is a set of optional entry points, and an
// empty entry point is a missing export: the caller skips that one
// operation, exactly as with a library that could not be loaded. Plant
// documents cross as the bytes of the plant file; texts here are UTF-8 (the
// loader converts them to and from the libraries' code page).
#pragma once

#include <functional>
#include <string>

namespace zv::exchange {

struct WebPortalBibliothek {
  // "GetProjektDaten" (project id, out tag text with element VORUZIR):
  // false when it delivered nothing.
  std::function<bool(const std::string& projektId, std::string& tagText)> GetProjektDaten;
  // "WriteBerechnug" (project id, plant document block).
  std::function<void(const std::string& projektId, const std::string& block)> WriteBerechnug;
  // "WriteErgebnis" (project id, row number, title, label, value, flag):
  // non-zero to go on, 0 to stop sending rows.
  std::function<int(const std::string& projektId, const std::string& nummer, const std::string& titel,
                    const std::string& label, const std::string& wert, int flag)>
      WriteErgebnis;
  // "StoppDAO": called before the library is let go.
  std::function<void()> StoppDAO;

  bool Geladen() const { return GetProjektDaten || WriteBerechnug || WriteErgebnis || StoppDAO; }
};

struct OnlineBibliothek {
  // "ReadBerechnung" (calculation id, out plant document block): true when
  // the block holds a plant.
  std::function<bool(long berechnungId, std::string& block)> ReadBerechnung;
  // "WriteBerechnung" (plant id, in/out integer, in/out calculation id,
  // block, two proof texts, two proof flags).
  std::function<void(long anlagenId, long& wert, long& berechnungId, const std::string& block,
                     const std::string& textDruck, const std::string& textTemperatur, int druckOk, int tempOk)>
      WriteBerechnung;

  bool Geladen() const { return ReadBerechnung || WriteBerechnung; }
};

// The web-portal library "_VoruZIR.dll" of the program folder (see
// calc/document/aussenbibliothek.h), with the entry points it exports.
// Without the library the answer has no entry points, which the web import
// treats as a failed start and the hand-over skips call by call.
WebPortalBibliothek LadeWebPortal(const std::string& programmOrdner);

// The process-wide online-service library: empty at start and never loaded
// by the calculation program itself, so "ReadBerechnung" delivers no plant
// and "WriteBerechnung" sends nothing until a caller installs one.
OnlineBibliothek& OnlineDienst();

// Calls with the missing-export behaviour of the calling code.
// "ReadBerechnung": false (no plant) when missing.
bool LeseBerechnung(const OnlineBibliothek& lib, long berechnungId, std::string& block);
// "WriteBerechnung": false when nothing was sent (the export is missing);
// a caller must then keep the plant marked modified.
bool SchreibeBerechnung(const OnlineBibliothek& lib, long anlagenId, long& wert, long& berechnungId,
                        const std::string& block, const std::string& textDruck, const std::string& textTemperatur,
                        int druckOk, int tempOk);

}  // namespace zv::exchange
