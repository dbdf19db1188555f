// Value objects: every input and result field of a model object is one of
// these. A value carries its payload (always in the calculation unit) and
// its own description for the user interface: control ids, hint text,
// context functions, input type, state, display and calculation unit, the
// valid range with its message, and a short history of earlier entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

// Bits of CWerte::Funktionstasten: the context functions a field offers.
enum KwxFunktion : std::uint16_t {
  KWX_F_VORSCHLAG = 1,        // "Vorschlag" (F3)
  KWX_F_VOREINSTELLUNG = 2,   // "Voreinstellung..." (F2)
  KWX_F_MASSEINHEIT = 4,      // "Maßeinheit..." (F5)
  KWX_F_HILFE = 8,            // "Hilfe" (Shift+F1)
  KWX_F_EINGABE = 16,         // "Eingabe" (F6)
  KWX_F_AUSWAHL = 32,         // "Auswahl" (F4)
};

// Values of CWerte::EingabeTyp.
enum KwxEingabeTyp : std::int16_t {
  KWX_TYP_TEXT = -1,
  KWX_TYP_GANZ = 1,             // signed whole number
  KWX_TYP_GANZ_POSITIV = 2,     // unsigned whole number
  KWX_TYP_DEZIMAL = 4,          // signed decimal
  KWX_TYP_DEZIMAL_POSITIV = 8,  // unsigned decimal
};

// State word: 0 entered by the user, other values set by the program,
// 3 a calculation result.
inline constexpr std::uint16_t KWX_STATUS_EINGABE = 0;
inline constexpr std::uint16_t KWX_STATUS_ERGEBNIS = 3;

// One history entry.
class CUndoBuffer {
 public:
  std::string Text;
};

class CWerte {
 public:
  CWerte();
  CWerte(const CWerte& other);
  CWerte& operator=(const CWerte& other);
  virtual ~CWerte();

  // The whole description in one call (note: units before the unit label
  // id and the state).
  void SetBeschreibung(std::uint16_t controlId, std::uint16_t helpId, std::uint16_t hinweisId,
                       std::uint16_t funktionsTasten, std::int16_t eingabeTyp, std::uint16_t anzeigeEinheit,
                       std::uint16_t rechenEinheit, std::uint16_t einheitLabelId, std::uint16_t status,
                       std::uint16_t grenzMeldungId, double minimum, double maximum,
                       std::uint32_t gleicheGrenzenPruefen = 0);

  // The record in the plant file: payload, u16 state, u16 display unit,
  // u32 active flag. Reading replaces payload and these three fields.
  virtual void Serialize(zv::archive::ArchiveWriter& ar) const;
  virtual void Serialize(zv::archive::ArchiveReader& ar);

  // The value as display text; `inRechenEinheit` shows a decimal value in
  // its calculation unit instead of the display unit.
  virtual void GetWertText(std::string& text, bool inRechenEinheit = false) = 0;
  // Takes an entered text.
  virtual void SetWertText(const std::string& text) = 0;
  // Range check: `meldung` is empty when the value is in range; otherwise
  // the control id goes into `fehlerIds` and `*fehler` becomes 1.
  virtual void PruefeGrenzen(std::string& meldung, std::vector<int>* fehlerIds = nullptr,
                             int* fehler = nullptr) = 0;

  // Text of the hint line while the field has the focus: the hint text
  // (string 40 "F1 = Hilfe" for id 0), for a program-set value followed by
  // ", " and string 90 "(Wert wird vom Programm gesetzt)".
  std::string GetHinweisText() const;

  // Name of the display unit.
  void GetEinheitName(std::string& name) const;
  std::string GetEinheitName() const;

  // Input history (depth HistorienTiefe(), newest entry last).
  void MerkeText(const std::string& text);
  bool Rueckgaengig(std::string& text);  // beeps and returns false when empty
  bool HatHistorie() const;
  // Enumerates the entries for the history dialog through one process-wide
  // position: `vonNeuestem` starts at the newest entry.
  bool LeseHistorie(std::string& text, bool vonNeuestem);

  // Description (public: model code reads and writes state and units).
  std::uint16_t ControlId = 0;
  std::uint16_t HelpId = 0;
  std::uint16_t HinweisId = 0;  // 0: string 40 "F1 = Hilfe"
  std::uint16_t Funktionstasten = 0;
  std::int16_t EingabeTyp = KWX_TYP_TEXT;
  std::uint16_t Status = 0;
  std::uint16_t EinheitLabelId = 0;
  std::uint16_t AnzeigeEinheit = 0;
  std::uint16_t RechenEinheit = 0;
  std::uint16_t GrenzMeldungId = 0;  // 0: never report a range violation
  double Minimum = 0.0;              // in the calculation unit
  double Maximum = 0.0;
  std::uint32_t Aktiv = 1;
  std::uint32_t Getippt = 0;  // set by the edit control; not copied
  std::uint32_t GleicheGrenzenPruefen = 0;
  std::vector<CUndoBuffer> Historie;
  std::int32_t HistorienCursor = -1;

 protected:
  // Pushes the current display text into the history when the user typed
  // since the last store (the first step of every SetWertText).
  void MerkeGetipptenText();
  void SerializeBasis(zv::archive::ArchiveWriter& ar) const;
  void SerializeBasis(zv::archive::ArchiveReader& ar);
};

class CWDouble : public CWerte {
 public:
  CWDouble() = default;
  explicit CWDouble(double wert) : Wert(wert) {}
  CWDouble(const CWDouble&) = default;
  CWDouble& operator=(const CWDouble& other);
  CWDouble& operator=(double wert) {
    Wert = wert;
    return *this;
  }

  void Serialize(zv::archive::ArchiveWriter& ar) const override;
  void Serialize(zv::archive::ArchiveReader& ar) override;
  void GetWertText(std::string& text, bool inRechenEinheit = false) override;
  void SetWertText(const std::string& text) override;
  void PruefeGrenzen(std::string& meldung, std::vector<int>* fehlerIds = nullptr, int* fehler = nullptr) override;

  // Fixed four-decimal text for printed lists: trailing zeros become
  // blanks so that columns stay aligned; empty for 0.0 when asked.
  void GetDruckText(std::string& text, bool leerBeiNull = false);

  double Wert = 0.0;         // in the calculation unit
  double AnzeigeWert = 0.0;  // last number entered or shown, display unit
};

class CWShort : public CWerte {
 public:
  CWShort() = default;
  explicit CWShort(std::int32_t wert) : Wert(wert) {}
  CWShort(const CWShort&) = default;
  CWShort& operator=(const CWShort& other);
  CWShort& operator=(std::int32_t wert) {
    Wert = wert;
    return *this;
  }

  void Serialize(zv::archive::ArchiveWriter& ar) const override;
  void Serialize(zv::archive::ArchiveReader& ar) override;
  void GetWertText(std::string& text, bool inRechenEinheit = false) override;
  void SetWertText(const std::string& text) override;
  void PruefeGrenzen(std::string& meldung, std::vector<int>* fehlerIds = nullptr, int* fehler = nullptr) override;
  void GetDruckText(std::string& text, bool leerBeiNull = false);

  std::int32_t Wert = 0;  // units only label it
};

class CWString : public CWerte {
 public:
  CWString() = default;
  explicit CWString(std::string text) : Text(std::move(text)) {}
  CWString(const CWString&) = default;
  CWString& operator=(const CWString& other);
  CWString& operator=(const std::string& text) {
    Text = text;
    return *this;
  }

  void Serialize(zv::archive::ArchiveWriter& ar) const override;
  void Serialize(zv::archive::ArchiveReader& ar) override;
  void GetWertText(std::string& text, bool inRechenEinheit = false) override;
  void SetWertText(const std::string& text) override;
  void PruefeGrenzen(std::string& meldung, std::vector<int>* fehlerIds = nullptr, int* fehler = nullptr) override;

  std::string Text;  // UTF-8
};

// While an object of this class lives, a range message also tells the
// value it refused (" – Wert: 300 m"): the report of an input that stops a
// calculation names the field, its value and the bound. Scopes nest.
class GrenzmeldungMitWert {
 public:
  GrenzmeldungMitWert();
  ~GrenzmeldungMitWert();
  GrenzmeldungMitWert(const GrenzmeldungMitWert&) = delete;
  GrenzmeldungMitWert& operator=(const GrenzmeldungMitWert&) = delete;
  static bool Aktiv();
};

// History dialog "Historie" (through kwx::messages()): lists every
// non-empty entry, newest first. True with the chosen entry in `ergebnis`
// ("&Weiter"); false for "Abbruch", no value or no entries.
bool WaehleAusHistorie(CWerte* wert, std::string& ergebnis);
// The lines the history dialog shows.
std::vector<std::string> HistorienZeilen(CWerte& wert);
