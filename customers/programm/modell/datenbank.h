// CDatenbank: the customer tool's tables (kunde::CRecSet) with one record
// set over each, for the whole run. The program builds it once at start;
// the form, the pages and the dialogs reach every record set through it.
//
// Two programs may hold one customer at once (two VarnKunde, or VarnKunde
// and the quotation program's address library). A customer's save is
// therefore made while the address and discount tables are held whole, and
// against what is stored at that moment, not what the form once loaded:
//  - a new customer's number is taken then: a proposed number that another
//    program took meanwhile gives way to the next free one, and the form
//    tells the user which;
//  - a loaded customer that another program changed since it was loaded
//    keeps the other's change in every field this form did not change
//    (address fields and discount groups alike); where both changed one
//    field differently, the form names each such field and asks before it
//    replaces the other's value;
//  - a customer another program deleted meanwhile is saved again only when
//    the user says so.
// The questions are asked with the tables let go; the save then looks
// again, so that it always writes over what it asked about.
#pragma once

#include <map>
#include <string>

#include "customers/programm/modell/set_adr.h"
#include "customers/programm/modell/set_ap.h"
#include "customers/programm/modell/set_info.h"
#include "customers/programm/modell/set_klein.h"
#include "customers/programm/modell/set_rabatt.h"
#include "customers/tables/recset.h"

namespace kunde {

// A customer as stored: the address fields the form writes and the
// percentages of its discount groups.
struct KundenStand {
  bool da = false;
  std::map<std::string, std::string> felder;
  std::map<std::string, double> rabatte;
  bool operator==(const KundenStand&) const = default;
};

// What a save asks the user (the form answers; the tables are not held
// meanwhile). True: go on.
class SpeicherFragen {
 public:
  virtual ~SpeicherFragen() = default;
  // The number belongs to another customer: overwrite it?
  virtual bool Ueberschreiben(const std::string& nummer) = 0;
  // The stored customer changed since it was loaded (or was deleted):
  // `text` names what; replace it with the form's values?
  virtual bool Aenderungen(const std::string& text) = 0;
};

struct SpeicherErgebnis {
  bool gespeichert = false;
  bool gekappt = false;       // a discount above 100 % was stored as 100
  std::string vergeben;       // a proposed number taken meanwhile; the customer got another
  bool uebernommen = false;   // another program's changes were kept beside the form's
};

class CDatenbank {
 public:
  CDatenbank();
  // The start-up check of the tables (CRecSet::Pruefen), then the record
  // sets over what is open.
  bool Oeffnen();
  void Schliessen();

  // The stored state of a customer number now.
  KundenStand Stand(const std::string& nummer);

  // The customer's save: its address and its discounts as one change; the
  // next open sees both as they were or both as saved. `geladen` is what
  // the form loaded for this number (nothing for a new customer);
  // `vorschlag`: the number was proposed, not typed (a new customer);
  // `gefragt`: the user has already agreed to overwrite the customer of this
  // number. The customer's number is the one it got. Not saved: the user
  // said no, or the engine's error was shown.
  SpeicherErgebnis SpeichereKunde(CKunde& k, const KundenStand& geladen, bool vorschlag, bool gefragt,
                                  SpeicherFragen& fragen);

  CRecSet m_RecSet;
  CSetAdr m_Adr{nullptr};
  CSetAP m_Ap{nullptr};
  CSetInfo m_Info{nullptr};
  CSetRabatt m_Rabatt{nullptr};
  CSetWg m_Wg{nullptr};
  CSetKuKey m_KuKey{nullptr};
  CSetPool m_Pool{nullptr};
  CSetPro m_Pro{nullptr};
  CSetPlzOrt m_PlzOrt{nullptr};

 private:
  void Binde();
};

// The text that names the changes another program made: the fields where
// `gespeichert` differs from `geladen` and the form (`eingabe`) differs
// from both.
std::string AenderungsText(const std::string& nummer, const KundenStand& geladen, const KundenStand& gespeichert,
                           const KundenStand& eingabe);

}  // namespace kunde
