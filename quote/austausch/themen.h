// The six DDE topics QEB serves and their handler objects. Each handler
// serves poke, request and execute of its topic; all of them run inside the
// DDE callback on the user-interface thread. The message service answers
// only processes of the same user (platform/ipc), so the peers are the
// user's own programs.
#pragma once

#include <string>
#include <string_view>

#include "kwxlib/dde/ddedata.h"

class CXmlElement;

namespace qeb::austausch {

class CQebAustausch;

inline constexpr const char* kThemaCad = "VarnData";
inline constexpr const char* kThemaBerechnungen = "BERECHNUNGEN";
inline constexpr const char* kThemaLas = "BERECHNUNGENLAS";
inline constexpr const char* kThemaKunde = "FROMKUNDE";
inline constexpr const char* kThemaStart = "FROMSTART";
inline constexpr const char* kThemaProjekt = "FROMVARNPROJEKT";

// The value of `schluessel` in a load command: KEY="value", blanks allowed
// around "="; keywords are matched case-sensitively and only outside
// quoted values. Empty when the keyword, its "=", its opening or its
// closing quote is missing. `ende` receives the position behind the
// closing quote (npos when there is no value).
std::string LeseWert(std::string_view text, std::string_view schluessel, std::size_t* ende = nullptr);

// A year of a load command: four digits at most, 1 to 9999; 0 for anything
// else (no number, "0", a sign, letters).
int JahrAusText(const std::string& text);

// Reads the tag that begins at `pos` after blanks (blanks, tabs, line
// breaks); false when no tag begins there (text before the tag, a byte-
// order mark, a declaration counts as a tag of its own).
bool LeseTagDirekt(CXmlElement& tag, const std::string& text, int& pos);

// While a plant is taken over into a new quotation (QebUmgebung().Uebernahme)
// a command that would change the quotation is refused: throws
// CDDEerrAbgelehnt with a German reason for the sender's user, which names
// what was not done (`was`, a sentence). Nothing otherwise.
void AblehnenWaehrendUebernahme(const std::string& was);

// Base of the handlers: the exchange they work for.
class CAustauschThema : public CDDEData {
 public:
  explicit CAustauschThema(CQebAustausch& a) : m_A(a) {}

 protected:
  CQebAustausch& m_A;
};

// "BERECHNUNGEN": a poked plant text (or the answer of QEB's own request)
// is converted into the open quotation; "AKTIVATE" and "HOLEDATEN".
class CZorvaData : public CAustauschThema {
 public:
  using CAustauschThema::CAustauschThema;
  void OnData(std::string& text, bool bEmpfangen) override;
  void OnExecute(const std::string& command) override;
  // The outcome of the last text: true when the plug-in converted it.
  bool m_bUebernommen = false;
};

// "BERECHNUNGENLAS": air-flue data are noted, never converted.
class CLasData : public CAustauschThema {
 public:
  using CAustauschThema::CAustauschThema;
  void OnData(std::string& text, bool bEmpfangen) override;
  void OnExecute(const std::string& command) override;
};

// "VarnData": the bill of materials of an outside CAD program replaces the
// open quotation.
class CVarnCadData : public CAustauschThema {
 public:
  using CAustauschThema::CAustauschThema;
  void OnData(std::string& text, bool bEmpfangen) override;
};

// The three load topics of the customer tool, the start centre and the
// project tool: "AKTIVATE", else the command is a load command; a poke is
// one too. A request gets an empty answer and loads nothing.
class CLadeThema : public CAustauschThema {
 public:
  using CAustauschThema::CAustauschThema;
  void OnData(std::string& text, bool bEmpfangen) override;
  void OnExecute(const std::string& command) override;

 protected:
  virtual void Lade(const std::string& text) = 0;
};

// "FROMKUNDE": LOADKNR="<customer number>".
class CVarnKundeData : public CLadeThema {
 public:
  using CLadeThema::CLadeThema;

 protected:
  void Lade(const std::string& text) override;
};

// "FROMSTART": LOADPRJ="<project>" JAHR="<year>" (the year behind the number).
class CVarnStartData : public CLadeThema {
 public:
  using CLadeThema::CLadeThema;

 protected:
  void Lade(const std::string& text) override;
};

// "FROMVARNPROJEKT": LOADPRJ="<project>" JAHR="<year>" (anywhere).
class CVarnProjektData : public CLadeThema {
 public:
  using CLadeThema::CLadeThema;

 protected:
  void Lade(const std::string& text) override;
};

class CAustauschThemen {
 public:
  explicit CAustauschThemen(CQebAustausch& a) : Cad(a), Zorva(a), Las(a), Kunde(a), Start(a), Projekt(a) {}
  CVarnCadData Cad;
  CZorvaData Zorva;
  CLasData Las;
  CVarnKundeData Kunde;
  CVarnStartData Start;
  CVarnProjektData Projekt;
};

}  // namespace qeb::austausch
