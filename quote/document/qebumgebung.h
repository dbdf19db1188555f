// What the quotation document needs of the program around it: the program
// profile, the country code, the user mode of the trade settings, the
// catalogue's current data state, the user's own address block, the
// customer-discount source, the catalogue object and the main view. The
// program fills it at start; the tests fill it with their own fixtures.
// Model code reaches the user only through kwx::messages().
#pragma once

#include <functional>
#include <string>

#include "kwxlib/core/kwxfunc.h"
#include "platform/profile/inifile.h"

class CDaBa;
class CQEBDoc;
class CQebAbschnitt;

// The format version the quotation archive is written in.
inline constexpr int kQebArchivVersion = 84;
// National currency units (DEM) per euro.
inline constexpr double kUmrechnungskurs = 1.95583;

// An amount rounded to whole cents, halves away from zero, as the amount
// reads in decimals: 2.5 × 16.33 lies just below 40.825 in binary floating
// point and is still 40.83, as the customer reckons it from the paper. The
// nudge (10⁻⁸) stays below what a cent price times a quantity of three
// decimals or a percentage of two can carry, and above the floating-point
// error of amounts up to ten million.
inline double RundeCent(double betrag) { return Runden(betrag + (betrag < 0.0 ? -1e-8 : 1e-8), 100.0); }

// The process-wide archive version that every versioned record reader of
// the quotation program compares with: 84, except while an archive is read.
int& QebArchivVersion();

// Customer discounts of the trade database (table RABATT): the percent of a
// customer for a goods group, 0 when there is no row.
class CRabattQuelle {
 public:
  virtual ~CRabattQuelle() = default;
  virtual double GetRabatt(const std::string& kundenNr, const std::string& warengruppe) = 0;
  // A pass of lookups over a whole quotation (its lines, its systems):
  // what the source does to be ready for reading it does once for the
  // pass, and every lookup of the pass reads the same state.
  virtual void BeginneLesegang() {}
  virtual void EndeLesegang() {}
};

// Holds a pass of discount lookups open while it lives.
class CRabattLesegang {
 public:
  explicit CRabattLesegang(CRabattQuelle* q) : m_Quelle(q) {
    if (m_Quelle) m_Quelle->BeginneLesegang();
  }
  ~CRabattLesegang() {
    if (m_Quelle) m_Quelle->EndeLesegang();
  }
  CRabattLesegang(const CRabattLesegang&) = delete;
  CRabattLesegang& operator=(const CRabattLesegang&) = delete;

 private:
  CRabattQuelle* m_Quelle;
};

// The main form view as the document sees it.
class CQebAnsicht {
 public:
  virtual ~CQebAnsicht() = default;
  // The sums changed: take the form's values, redraw the totals.
  virtual void SummenGeaendert() {}
  // What is typed into the form goes into the document, also the text of
  // a field still being edited (a save or an export by the menu, the
  // toolbar or a shortcut leaves the cursor where it is), and the totals
  // follow it.
  virtual void EingabenUebernehmen() {}
  // Shows the section with the given number and grid row.
  virtual void ZeigeAbschnitt(int /*abschnNr*/, int /*zeile*/) {}
  // The section is about to be deleted: nothing the view shows or binds
  // may refer to it or its lines any more.
  virtual void AbschnittEntfaellt(const CQebAbschnitt* /*abschnitt*/) {}
  // True while a modal dialog rather than the main frame has the input.
  virtual bool DialogAktiv() { return false; }
  // Writes a section's caption into its tab.
  virtual void SetzeAbschnittReiter(int /*index*/, const std::string& /*text*/) {}
  // Shows or hides the sections page with its grid (form view only).
  virtual void Einblenden(bool /*zeigen*/) {}
  // The quotation's currency changed: the currency labels show it.
  virtual void WaehrungGeaendert() {}
};

// The user's own address block ("Anwender.dat", section "Anwender"), with
// the tax number and the VAT identification number an invoice names.
struct QebAnwender {
  std::string Name1, Name2, Strasse, PLZOrt, TEL, FAX, eMail;
  std::string Steuernummer, UStIdNr;
};

struct CQebUmgebung {
  zv::profile::IniFile Profil;       // the program profile
  std::string Laenderkennung;        // "CH", "A", "PL", "GB" or another
  int Benutzermodus = 0;             // "VarnHANDEL.ini" [User] "Modus"
  std::string Datenstand;            // catalogue stand text of the program
  QebAnwender Anwender;
  CRabattQuelle* Rabatte = nullptr;  // none: no customer discounts are known
  CDaBa* Katalog = nullptr;          // the global catalogue object
  CQebAnsicht* Ansicht = nullptr;    // the main form view, none in batch modes
  CQEBDoc* Dokument = nullptr;       // the one document (it registers itself)
  bool VorlageAktiv = false;         // set by the chimney-from-template command
  // Whether the catalogue data of the open quotation count as current: a
  // project built with an older catalogue is open for viewing only (its
  // editing commands are disabled) until it is converted.
  bool DatenAktuell = true;
  // The business year a new quotation belongs to, with its project tables
  // open: the trade database's current year as the start centre sets it
  // ("VarnHANDEL.ini" [Datenbank] "Jahr"), not the calendar's. Registered
  // by the project tables; without it (batch tools, tests) the calendar
  // year, and the tables stay where they are.
  std::function<std::string(CQEBDoc&)> InsGeschaeftsjahr;
  // Nonzero while a calculated plant or a chimney template is taken over
  // into a new quotation: from the new quotation the take-over starts,
  // through the request, the file choice, the option sheet and the
  // converter's questions, to the converted quotation. What another
  // program hands over meanwhile (a customer, a project, another plant)
  // would be taken into that quotation and lost with it: it is refused.
  int Uebernahme = 0;
  // The GAEB 90 export (phase 0 ".d81", 1 ".d83"; character set 1 = DOS),
  // which asks for its file name itself; none: no export is written.
  std::function<void(CQEBDoc&, int phase, int zeichensatz)> GaebExport;
};

CQebUmgebung& QebUmgebung();

// Marks a take-over while it lives (CQebUmgebung::Uebernahme).
class CQebUebernahmeLaeuft {
 public:
  CQebUebernahmeLaeuft() { ++QebUmgebung().Uebernahme; }
  ~CQebUebernahmeLaeuft() { --QebUmgebung().Uebernahme; }
  CQebUebernahmeLaeuft(const CQebUebernahmeLaeuft&) = delete;
  CQebUebernahmeLaeuft& operator=(const CQebUebernahmeLaeuft&) = delete;
};

// Writes a profile key into the program's profile file and into the
// profile the program reads (QebUmgebung().Profil), so that the value holds
// now and after a restart.
void QebProfilSchreiben(const std::string& sektion, const std::string& schluessel, const std::string& wert);

// The euro name of the program (string 16 "Euro").
std::string QebEuroName();
// A quotation works in euro when its currency is the euro name or empty.
bool IstEuroWaehrung(const std::string& waehrung);
// Whether the open quotation (CQebUmgebung::Dokument) works in euro; without
// one the euro counts.
bool DokumentInEuro();

// A unit price in the quotation's currency as the two catalogue prices a
// line keeps: the price itself in its own currency and the other one at the
// fixed rate, rounded to cents. Lines are priced from these when a project
// is loaded, so every price a user types must reach both.
struct QebPreispaar {
  double National = 0.0;
  double Euro = 0.0;
};
QebPreispaar PreisInBeidenWaehrungen(double preis, bool inEuro);
// Registers the texts of the quotation program in the string table.
void RegistriereQebTexte();
