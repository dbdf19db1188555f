// The year change of the trade database: the list of business years, the
// activation of a year (written into "VarnHANDEL.ini" and the start
// centre's profile) and the deletion of a year's folder. The dialog
// (fenster/dlg_jahrwechsel.h) shows this object and calls it.
//
// Nothing half-done. A change reaches a folder and two files: the year
// folder below the root (made by an activation, removed by a deletion), the
// shared "VarnHANDEL.ini" ("Pfad", "Jahr", "Historie") and the start
// centre's profile ("Jahre": "Aktuell", "Historie"). So the whole change is
// first written into a journal beside the profile, then the folder is made
// or removed and each file written (each in one atomic save), and then the
// journal goes; a journal left by an interrupted change is carried out
// before the year or the list is next read (SchliesseJahrwechselAb): the
// folder of an activation is made and the year written, the rest of a
// deleted year's folder goes and the list without it is written (a folder
// that cannot go now keeps its year in the list). After any interruption
// both files therefore name the same year and list, the current year has
// its folder, and no year folder is left that the list does not name. A
// year is deleted only when its whole folder can go: its tables are not
// open in another program and it holds no folders other than the
// quotation program's month folders "01" … "12".
#pragma once

#include <string>
#include <vector>

namespace zv::start {

// Carries out the change a journal beside the profile names, when an
// interrupted year change left one: both files then name its year and
// list. The start centre runs it before it reads "Jahre".
void SchliesseJahrwechselAb(const std::string& profilDatei);

class CJahrwechsel {
 public:
  // The start centre's profile file and the year it shows as current.
  CJahrwechsel(std::string profilDatei, std::string aktuellesJahr);

  // Reads "Jahre"/"Historie" of the profile into the list and selects the
  // current year.
  void Init();

  // The list in display order: years ascending as numbers, entries that
  // are no year before them.
  const std::vector<std::string>& Jahre() const { return m_Jahre; }
  int Auswahl() const { return m_nAuswahl; }
  void Waehle(int index);
  // Selects the entry equal to `jahr`; -1 when there is none.
  int WaehleJahr(const std::string& jahr);

  // "Neues Jahr": the highest year + 1, or `kalenderjahr` for a list
  // without years; never a year the list has. Added and selected, nothing
  // written. False (message shown) when that year lies outside the window
  // of business years.
  bool NeuesJahr(int kalenderjahr);

  // "Aktivieren". Returns true when the dialog may close (with OK): the
  // year was activated, or it was current already. False when it failed
  // (message shown, nothing changed).
  bool Aktivieren();

  // "Löschen" of the selected year (asks first). True when it was deleted.
  bool Loeschen();

  // The list joined with ",", written to the profile and the settings file.
  std::string SpeichereHistorie();
  // The history text of the list.
  std::string Historie() const;

  bool Geaendert() const { return m_bGeaendert; }
  const std::string& Jahr() const { return m_strJahr; }

  // A business year: four digits, from kErstesJahr to kLetztesJahr. Only a
  // year becomes a folder name and the programs' current year.
  static bool IstJahr(const std::string& text);
  static constexpr int kErstesJahr = 1990;
  static constexpr int kLetztesJahr = 2200;

 private:
  int Einfuegen(const std::string& text);

  std::string m_strProfil;
  std::string m_strJahr;
  std::vector<std::string> m_Jahre;
  int m_nAuswahl = -1;
  bool m_bGeaendert = false;
};

}  // namespace zv::start
