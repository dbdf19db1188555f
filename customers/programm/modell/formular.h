// CKundenForm: the rules of the customer form, below its window: loading a
// customer and moving through the table, the change tracking behind the
// save question, the number proposal, saving with its checks, deleting with
// everything that hangs on the customer, the address take-over into the
// exchange file, adding to the pool, the clipboard text and the default
// country. The window (fenster/kundenview.h) implements FormAnsicht: it
// moves the control texts into the customer object and back, puts the
// focus, shows the progress and runs the open tab page.
//
// Save question. It is asked whenever the customer shown is new or one of
// its fields differs from what was loaded, before anything replaces it:
// navigation, new, the overview, ending, the take-over and closing. A save
// the user asked for but the checks refused keeps the form where it is, so
// nothing typed is lost without the user's "Nein".
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "customers/programm/modell/befehlszeile.h"
#include "customers/programm/modell/datenbank.h"
#include "customers/programm/modell/kunde.h"

namespace kunde {

class FormAnsicht {
 public:
  virtual ~FormAnsicht() = default;
  virtual void WerteHolen() = 0;   // control texts into the customer object
  virtual void WerteZeigen() = 0;  // the customer object into the controls
  virtual void Fokus(int controlId) = 0;
  virtual void NummerLabel(const std::string& text) = 0;  // static 1214
  virtual void LoeschenAktiv(bool an) = 0;
  // Save progress: 0..100 shows the bar (and hides the pool buttons), -1
  // hides it again.
  virtual void Fortschritt(int prozent) = 0;
  virtual void Statuszeile(const std::string& text) = 0;
  // The open page shows the customer loaded now.
  virtual void SeiteNeu() = 0;
  // The contact-person page, when open, stores its changes.
  virtual void SeiteSpeichern() = 0;
  virtual void Beenden() = 0;  // ends the program
  // Select the entry of the salutation / key-sign list that begins with text.
  virtual void AnredeWaehlen(const std::string& text) = 0;
  virtual void SchluesselWaehlen(const std::string& key) = 0;
  virtual void OrteZeigen(const std::vector<std::string>& orte) = 0;
};

enum class Frage {
  NichtGefragt,  // nothing to save
  Nein,          // the user dropped the changes
  Gespeichert,
  Abgelehnt,     // the user wanted to save, the checks refused: stay
};

enum class Schritt { Anfang, Ende, Zurueck, Vor };

// The button arrangement of a mode.
struct Knoepfe {
  bool pool = true;  // 1174, 1171, 1172 enabled
  bool loeschen = true, beenden = true;
  bool empfaenger = false, standort = false, uebernahme = false, adressat = false, lieferanschrift = false;
};
Knoepfe KnoepfeFuer(const Befehlszeile& bz);

// A customer number is valid when, without the blanks at both ends, it is
// not empty and holds no blank.
bool GueltigeNummer(const std::string& nummer);

class CKundenForm {
 public:
  CKundenForm(CDatenbank& db, CKunde& k, const Befehlszeile& bz);
  ~CKundenForm();
  CKundenForm(const CKundenForm&) = delete;
  CKundenForm& operator=(const CKundenForm&) = delete;
  void SetzeAnsicht(FormAnsicht* a) { m_pAnsicht = a; }

  // The first load by the mode: normal the first customer, hand-in the
  // handed-in address (no number), fetch the customer KDNR. True when the
  // contact-person page is to be shown (hand-in with a contact person).
  bool ErsteLadung();

  // Loads the customer whose number is in the customer object.
  void Laden();
  void Navigieren(Schritt s);
  void FormLeeren();
  // The default country into an empty country (and into the stored record,
  // unless the save that follows writes the record whole with it).
  void LandVorgabe(bool insGespeicherte = true);

  // Change tracking: whether a tracked field (by control id) differs from
  // what was loaded, and whether any does.
  bool FeldGeaendert(int controlId) const;
  bool Geaendert() const;
  void AllesUnveraendert();

  void Neu();
  bool Speichern();
  void Loeschen();
  Frage Sicherungsfrage();
  void Ende();
  void Uebernehmen(const std::string& kennung);
  // "Hinzufügen" of the pool group: the customer shown into the pool (the
  // status line tells whether it was added or was there already). Nothing
  // for a number that is not valid.
  bool PoolAufnehmen();
  std::optional<std::string> ZwischenablageText();
  // Closing the window: in hand-in mode the number shown goes into the
  // exchange file.
  void Schliessen();

  // The value layer's notices: postcode (place list), number (load or offer
  // to create).
  void PlzGeaendert();
  void NummerGeaendert();

  // Before the overview: remembers the number; afterwards loads the chosen
  // one (ok) or the remembered one.
  bool VorUebersicht();
  void NachUebersicht(bool ok, const std::string& gewaehlt);

  bool IstNeu() const { return m_bNeu; }
  CKunde& Kunde() { return m_K; }
  CDatenbank& Db() { return m_Db; }
  const Befehlszeile& Bz() const { return m_Bz; }

 private:
  std::map<int, std::string> Aktuell() const;
  FormAnsicht& A();
  // Message 57612: overwrite the customer of the number typed?
  bool UeberschreibenFragen();

  CDatenbank& m_Db;
  CKunde& m_K;
  const Befehlszeile& m_Bz;
  FormAnsicht* m_pAnsicht = nullptr;
  bool m_bNeu = false;
  bool m_bErsteLadung = true;
  std::map<int, std::string> m_Geladen;
  // The customer as stored when it was loaded: the save keeps what another
  // program changed since in the fields this form did not change.
  KundenStand m_Stand;
  // The number "Neu" proposed (empty when none is shown): the save takes
  // the next free one when another program took it meanwhile.
  std::string m_sVorschlag;
  std::string m_sUebersichtNr;
};

}  // namespace kunde
