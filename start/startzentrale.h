// The start centre below its window: the program buttons of the profile,
// the version and year texts, the double click on a resubmission that opens
// the project in the quotation program, and asking the buttons' programs to
// close at the end.
//
// Profile: the start centre's registry key "TarvelinVarnSTART", here the
// INI file of zv::profile::registryFile (ProfilDatei()).
#pragma once

#include <string>
#include <vector>

#include "start/programmeintrag.h"

class CDDEData;

namespace zv::start {

inline constexpr const char* kThema = "FROMSTART";
// The template has seven program buttons.
inline constexpr int kMaxButtons = 7;

// The profile file of the start centre.
std::string ProfilDatei();

// "LOADPRJ=\"<projekt>\" JAHR=\"<jahr>\"", or empty when a value would
// change the request: a double quote in either, or a year that is not a
// plain number (the quotation program makes a folder name of it).
std::string BaueLadetext(const std::string& projekt, const std::string& jahr);

// A button for each of the suite's working programs (QEB, Tarvelin13384,
// VarnKunde, VarnPROJEKT) that is installed in `ordner`, in that order:
// what the start centre shows while its profile names no buttons
// ("Buttons"/"Anzahl" missing).
std::vector<CProgrammEintrag> StandardEintraege(const std::string& ordner);

class CStartZentrale {
 public:
  // `dde` sends the executes on topic "FROMSTART" (registered by the
  // window); `fenster` finds the programs' windows.
  CStartZentrale(std::string profilDatei, CFensterDienst& fenster, CDDEData& dde);

  // "Buttons"/"Anzahl" entries from "Button_1" on, at most kMaxButtons;
  // without that key, StandardEintraege of the start centre's folder.
  void LadeButtons();
  const std::string& Profil() const { return m_strProfil; }
  const std::vector<CProgrammEintrag>& Eintraege() const { return m_Eintraege; }
  // "&<n> - <Titel>"
  static std::string ButtonText(int n, const std::string& titel);

  // "Version : <Nr> vom <Datum>" and the software house's line; the
  // suite's version and date where the profile has none.
  std::string Versionstext() const;
  // "Jahre"/"Aktuell", else the year of "VarnHANDEL.ini".
  std::string AktuellesJahr() const;

  // Button n (from 0): starts its program with no argument.
  bool StarteEintrag(int index);
  // The first entry whose Name is exactly `name`; false when there is none.
  bool StarteProgrammNachName(const std::string& name, const std::string& argument);

  // Opens a project in the quotation program: "AKTIVATE", then the load
  // text over the message service; when no QEB takes "AKTIVATE", the button
  // entry "QEB" is started with "AUTO " and the load text. A QEB that
  // refuses the load is reported as such; one that does not answer in time
  // is busy with its user, and the user is told so (no second QEB).
  void OeffneProjekt(const std::string& projekt, const std::string& jahr);

  // Asks every entry's program to close (the window's end).
  void SchliesseProgramme();

 private:
  std::string m_strProfil;
  CFensterDienst& m_Fenster;
  CDDEData& m_DDE;
  std::vector<CProgrammEintrag> m_Eintraege;
};

}  // namespace zv::start
