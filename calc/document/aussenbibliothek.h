// Outside libraries that the calculation program calls by name: the
// web portal's "_VoruZIR.dll" and the district chimney-sweep look-up
// "VEREvavuz.dll". Neither is part of the suite; where one is installed it
// lies in the program folder under that file name, as a shared library of
// this platform with the C entry points below. A missing library or entry
// point makes that one operation unavailable, never the program.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

// The entry points as the program calls them (C linkage). Texts cross as
// zero-terminated Windows-1252 texts; a plant document crosses as the bytes
// of the plant file.
extern "C" {
// Web portal. "GetProjektDaten": the project's tag text (element VORUZIR)
// in a block the library allocates with malloc and the caller frees with
// free; a null block: no project.
using ZvGetProjektDaten = void (*)(const char* projektId, char** block);
// "WriteBerechnug": the calculated plant; the library copies what it keeps.
using ZvWriteBerechnug = void (*)(const char* projektId, const unsigned char* block, std::size_t laenge);
// "WriteErgebnis": one proof row; 0 stops the rows.
using ZvWriteErgebnis = int (*)(const char* projektId, const char* nummer, const char* titel, const char* label,
                                const char* wert, int flag);
// "StoppDAO": before the library is let go.
using ZvStoppDAO = void (*)();
// Chimney sweep. "GetAdresseBSM": the responsible district chimney sweep
// for postcode, place and street, into `antwort` (kAntwortBSM characters
// and the terminating zero); its result is not used.
using ZvGetAdresseBSM = int (*)(char* plz, char* ort, char* strasse, char* antwort);
}

namespace zv::exchange {

inline constexpr const char* kWebPortalDatei = "_VoruZIR.dll";
inline constexpr const char* kBsmDatei = "VEREvavuz.dll";
inline constexpr std::size_t kAntwortBSM = 1024;

// One loaded outside library. It stays loaded while a copy of its handle
// lives, so an entry point taken from it is kept together with the handle.
class AussenBibliothek {
 public:
  // The library `datei` of `ordner`; null when `datei` is not a plain
  // file name (a name from a profile or a table never reaches another
  // folder), when the file is missing or does not load.
  static std::shared_ptr<AussenBibliothek> Lade(const std::string& ordner, const std::string& datei);
  ~AussenBibliothek();
  AussenBibliothek(const AussenBibliothek&) = delete;
  AussenBibliothek& operator=(const AussenBibliothek&) = delete;

  // The entry point `name`, or null when the library does not export it.
  template <class F>
  F Eintrag(const char* name) const {
    return reinterpret_cast<F>(Adresse(name));
  }

 private:
  explicit AussenBibliothek(void* handle) : m_Handle(handle) {}
  void* Adresse(const char* name) const;
  void* m_Handle;
};

// The chimney-sweep look-up of "VEREvavuz.dll" in `programmOrdner` for
// postcode, place and street (UTF-8): the library's answer up to its first
// zero byte, at most kAntwortBSM characters; nothing when the library or
// its entry point is missing. The library is loaded for the one call.
bool SucheBSM(const std::string& programmOrdner, const std::string& plz, const std::string& ort,
              const std::string& strasse, std::string& antwort);

}  // namespace zv::exchange
