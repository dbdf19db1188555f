// The construction options asked before every conversion: which pages the
// plant or template needs (the flag word), the values of the five pages,
// the option text handed to the converter, and the seam through which the
// sheet is shown. A program with windows registers the sheet of
// dialogs/optionsblatt.h; without one the headless sheet answers: OK with
// the values as they stand (or as a test scripted them).
#pragma once

#include <cstdint>
#include <string>

// Flag word: the pages besides the inspection opening.
inline constexpr std::uint32_t kSeiteBrennstoff = 1;
inline constexpr std::uint32_t kSeiteMontage = 2;
inline constexpr std::uint32_t kSeiteWandabstand = 4;
inline constexpr std::uint32_t kSeiteDach = 8;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

extern std::uint32_t g_nOptionFlags;

// The values of the pages, with their initial values.
struct COptionenWerte {
  int Pruefoeffnung = 0;   // 0 or 1
  int Brennstoff = 0;      // 0 oil or gas, 1 other
  int Montage = 0;         // 0 floor, 1 telescopic support, 2 wall
  int Wandabstand = 50;    // mm, 50 to 600
  double FreiesEnde = 0;   // mm
  int Dachdurchf = 0;      // 0 none, 1 flat roof, 2 to 5 the pitch ranges
};

class COptionenBlatt {
 public:
  virtual ~COptionenBlatt() = default;
  // Shows the pages the flag word asks for; kIdOk or kIdCancel.
  virtual int Zeige(std::uint32_t flags, COptionenWerte& werte) = 0;
};

// The sheet in use; nullptr goes back to the headless one.
void SetOptionenBlatt(COptionenBlatt* blatt);
COptionenBlatt& OptionenBlatt();

// The flag word of a plant text (modus 0) or a template (modus 2).
std::uint32_t OptionFlags(int modus, const std::string& daten);
// The option text, one tag per line, each introduced by a line feed.
std::string OptionenText(std::uint32_t flags, const COptionenWerte& w);

// Asks for the options and writes them to `optionen` (also after Cancel);
// `ergebnis` receives the sheet's answer.
void GetOptionen(int, int, int modus, const std::string& daten, std::string& optionen, int& ergebnis);
