// Second base class of every model object that a dialog edits: the contract
// between the object and the dialog bases (proposal, preset, unit change,
// value change, range test, sketch rows, information), and the display unit
// of each field kept per class in the program profile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CWerte;

class CKWXBase {
 public:
  virtual ~CKWXBase() = default;

  // 1. Fill in the proposal for this value (F3 "Vorschlag").
  virtual void Vorschlag(CWerte* wert) = 0;
  // 2. Store the current values as the defaults of the class (F2).
  virtual void SpeichereVoreinstellung() = 0;
  // 3. The user changed the display unit of the value.
  virtual void EinheitGeaendert(CWerte* wert) = 0;
  // 4. A value was changed; the result goes back to the dialog.
  virtual int WertGeaendert(CWerte* wert) = 0;
  // 5. Called before the values are shown.
  virtual void VorAnzeige() = 0;
  // 6. Profile section of the class (one text per class), e.g. "RAUMVERBUND".
  virtual const std::string& GetSektion() = 0;
  // 7. Empties `meldungen`, range-checks every value with one shared error
  //    flag and appends each message; returns the flag.
  virtual int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) = 0;
  // 8. One row (label, value, unit) of the texts the sketch shows beside the
  //    object per call; `position` is the caller's cursor, 0 on the first
  //    call. Nonzero while a row was produced; with `ende` set it only
  //    releases and returns 0. Default: no rows.
  virtual int GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit,
                              int index, bool ende);
  // 9. Explanation of a field, used when its own message is empty.
  virtual void GetInfoText(std::string& text, int controlId);

  // Writes the value's display unit under its control id into the class's
  // section: key "0x%04X", text "%d # 0x%04X".
  void SpeichereEinheit(const CWerte& wert);
  // The display unit stored for a control id, else `vorgabe` (such as
  // "768 # 0x0300"); the leading decimal number, 0 when there is none.
  std::uint16_t LeseEinheit(int controlId, const std::string& vorgabe);

  // 0 new, 1 input complete, 2 input faulty.
  std::int32_t EingabeStatus = 0;
};
