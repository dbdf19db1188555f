#include "customers/programm/modell/datenbank.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

#include "customers/programm/modell/set_basis.h"
#include "platform/system/paths.h"
#include "platform/text/cformat.h"
#include "platform/xbase/error.h"
#include "quote/document/katalog_tabellen.h"

namespace kunde {

namespace {

// The names the form gives the fields, for the text that names a change.
const std::map<std::string, std::string>& Beschriftungen() {
  static const std::map<std::string, std::string> b = {
      {"NAME1", "Name 1"},         {"NAME2", "Name 2"},     {"STRASSE", "Straße"},  {"PLZ", "PLZ"},
      {"ORT", "Ort"},              {"PLZPF", "PLZ-PF"},     {"POSTFACH", "Postfach"}, {"LAND", "Land"},
      {"TELEFON", "Telefon"},      {"HANDY", "Handy"},      {"TELEFAX", "Telefax"}, {"EMAIL", "E-Mail"},
      {"URL", "Internet"},         {"MATCH", "Matchcode"},  {"FREEKEY", "Freier Schlüssel"},
      {"ANREDE", "Anrede"},        {"KUNDENKEY", "Kundenschlüssel"}};
  return b;
}

// Percentages as the table keeps them: two decimals.
double Prozent(double p) { return std::round(p * 100.0) / 100.0; }

std::string Wert(const std::map<std::string, std::string>& m, const std::string& k) {
  const auto it = m.find(k);
  return it == m.end() ? std::string() : it->second;
}

double Wert(const std::map<std::string, double>& m, const std::string& k) {
  const auto it = m.find(k);
  return it == m.end() ? 0.0 : Prozent(it->second);
}

std::string ProzentText(double p) {
  std::string t = zv::text::format("%.2f %%", p);
  for (char& c : t)
    if (c == '.') c = ',';
  return t;
}

// The form's values where the form changed them, the stored ones where only
// another program did. A field the form leaves empty where the save keeps
// the stored value (the country) counts as unchanged by the form.
struct Zusammengefuehrt {
  KundenStand stand;
  bool konflikt = false;
  bool uebernommen = false;
};

// One field's value: the form's where the form changed it, the stored one
// where only another program did; both changed it apart: a conflict.
template <class T>
T Waehle(const T& geladen, const T& jetzt, const T& eingabe, Zusammengefuehrt& z) {
  if (jetzt == geladen) return eingabe;
  if (eingabe == geladen) {
    z.uebernommen = true;
    return jetzt;
  }
  if (eingabe != jetzt) z.konflikt = true;
  return eingabe;
}

Zusammengefuehrt Fuehre(const KundenStand& geladen, const KundenStand& jetzt, const KundenStand& eingabe) {
  Zusammengefuehrt z;
  z.stand.da = true;
  std::set<std::string> felder;
  for (const auto* m : {&geladen.felder, &jetzt.felder, &eingabe.felder})
    for (const auto& [k, v] : *m) felder.insert(k);
  for (const std::string& f : felder) {
    const std::string g = Wert(geladen.felder, f);
    const std::string w = Waehle(g, Wert(jetzt.felder, f), eingabe.felder.count(f) ? Wert(eingabe.felder, f) : g, z);
    if (!(f == "LAND" && w.empty())) z.stand.felder[f] = w;
  }
  std::set<std::string> gruppen;
  for (const auto* m : {&geladen.rabatte, &jetzt.rabatte, &eingabe.rabatte})
    for (const auto& [k, v] : *m) gruppen.insert(k);
  for (const std::string& wg : gruppen) {
    // A group the form does not show (another user mode) is not changed by it.
    const double g = Wert(geladen.rabatte, wg);
    z.stand.rabatte[wg] = Waehle(g, Wert(jetzt.rabatte, wg), eingabe.rabatte.count(wg) ? Wert(eingabe.rabatte, wg) : g, z);
  }
  return z;
}

// The address and discount tables held whole for one look and save: no
// other program saves a customer meanwhile, none takes a number.
class Halten {
 public:
  Halten(CKundenTabelle* adr, CKundenTabelle* rab) {
    try {
      for (CKundenTabelle* t : {adr, rab}) {
        if (!t || !t->IstOffen()) continue;
        t->Tabelle().lockTable();
        m_Tabellen.push_back(&t->Tabelle());
      }
      m_bOk = true;
    } catch (const zv::xbase::Error& e) {
      Loslassen();
      ZeigeTabellenFehler(e.message());
    }
  }
  ~Halten() { Loslassen(); }
  Halten(const Halten&) = delete;
  Halten& operator=(const Halten&) = delete;
  bool Ok() const { return m_bOk; }
  void Loslassen() {
    for (auto* t : m_Tabellen) {
      try {
        t->unlockAll();
      } catch (const zv::xbase::Error& e) {
        ZeigeTabellenFehler(e.message());
      }
    }
    m_Tabellen.clear();
  }

 private:
  std::vector<zv::xbase::Table*> m_Tabellen;
  bool m_bOk = false;
};

}  // namespace

std::string AenderungsText(const std::string& nummer, const KundenStand& geladen, const KundenStand& gespeichert,
                           const KundenStand& eingabe) {
  if (geladen.da && !gespeichert.da)
    return "Der Kunde " + nummer +
           " wurde von einem anderen Programm gelöscht, seit er hier geladen wurde.\n\nSoll er mit Ihren Eingaben "
           "wieder gespeichert werden?";
  std::string zeilen;
  for (const auto& [f, name] : Beschriftungen()) {
    (void)name;
    const std::string g = Wert(geladen.felder, f), j = Wert(gespeichert.felder, f);
    if (!eingabe.felder.count(f)) continue;
    const std::string e = Wert(eingabe.felder, f);
    if (j != g && e != g && e != j)
      zeilen += Beschriftungen().at(f) + ": gespeichert \"" + j + "\", Ihre Eingabe \"" + e + "\"\n";
  }
  for (const auto& [wg, p] : eingabe.rabatte) {
    const double g = Wert(geladen.rabatte, wg), j = Wert(gespeichert.rabatte, wg), e = Prozent(p);
    if (j != g && e != g && e != j)
      zeilen += "Rabatt " + wg + ": gespeichert " + ProzentText(j) + ", Ihre Eingabe " + ProzentText(e) + "\n";
  }
  return "Der Kunde " + nummer + " wurde von einem anderen Programm geändert, seit er hier geladen wurde:\n\n" +
         zeilen + "\nSollen diese Angaben mit Ihren Eingaben überschrieben werden?\n(Was nur das andere Programm "
                  "geändert hat, bleibt erhalten.)";
}

CDatenbank::CDatenbank() = default;

bool CDatenbank::Oeffnen() {
  if (m_RecSet.m_sKatalog.empty()) m_RecSet.m_sKatalog = GelieferterKatalogOrdner(zv::sys::programDir());
  const bool weiter = m_RecSet.Pruefen();
  Binde();
  return weiter;
}

void CDatenbank::Binde() {
  m_Adr = CSetAdr(m_RecSet.Adressen());
  m_Ap = CSetAP(m_RecSet.Ansprechpartner());
  m_Info = CSetInfo(m_RecSet.Infos());
  m_Rabatt = CSetRabatt(m_RecSet.Rabatte());
  m_Wg = CSetWg(m_RecSet.Warengruppen());
  m_KuKey = CSetKuKey(m_RecSet.KundenKeys());
  m_Pool = CSetPool(m_RecSet.Pool());
  m_Pro = CSetPro(&m_RecSet);
  m_PlzOrt = CSetPlzOrt(m_RecSet.PlzOrt());
}

KundenStand CDatenbank::Stand(const std::string& nummer) {
  KundenStand s;
  s.felder = m_Adr.Gespeichert(nummer);
  s.da = !s.felder.empty();
  s.rabatte = m_Rabatt.Gespeichert(nummer);
  return s;
}

SpeicherErgebnis CDatenbank::SpeichereKunde(CKunde& k, const KundenStand& geladen, bool vorschlag, bool gefragt,
                                            SpeicherFragen& fragen) {
  SpeicherErgebnis e;
  KundenStand eingabe;
  eingabe.da = true;
  eingabe.felder = m_Adr.Felder(k);
  eingabe.rabatte = CSetRabatt::AusKunde(k, e.gekappt);
  // What the user agreed to write over (a changed or deleted customer).
  std::optional<KundenStand> bestaetigt;
  bool ueberschreiben = gefragt;
  // Each question lets the tables go; a few rounds settle even a customer
  // that another program keeps changing.
  for (int runde = 0; runde < 8; ++runde) {
    Halten halten(m_RecSet.Adressen(), m_RecSet.Rabatte());
    if (!halten.Ok()) return e;
    std::string nr = Trim(k.m_KundenNr.Text);
    KundenStand jetzt = Stand(nr);
    KundenStand basis = geladen;
    if (!geladen.da && jetzt.da) {
      if (vorschlag) {
        // The proposed number was taken meanwhile: the next free one.
        long n = std::atol(nr.c_str());
        e.vergeben = nr;
        do {
          nr = std::to_string(++n);
          jetzt = Stand(nr);
        } while (jetzt.da);
        k.m_KundenNr.Text = nr;
      } else if (!ueberschreiben) {
        halten.Loslassen();
        if (!fragen.Ueberschreiben(nr)) return e;
        ueberschreiben = true;
        continue;
      } else {
        // Agreed to overwrite that customer: the form's values are written
        // whole over it.
        basis = jetzt;
      }
    }
    // A customer deleted meanwhile is written again as the form holds it.
    const bool geloescht = geladen.da && !jetzt.da;
    if (geloescht) basis = jetzt;
    Zusammengefuehrt z = Fuehre(basis, jetzt, eingabe);
    if ((z.konflikt || geloescht) && !(bestaetigt && *bestaetigt == jetzt)) {
      halten.Loslassen();
      if (!fragen.Aenderungen(AenderungsText(nr, geladen, jetzt, eingabe))) return e;
      bestaetigt = jetzt;
      continue;
    }
    zv::xbase::Journal j;
    j.name = kKundenJournal;
    m_Adr.Speichern(nr, z.stand.felder, j);
    m_Rabatt.Speichern(nr, z.stand.rabatte, j);
    if (!SpeichereGemeinsam({m_RecSet.Adressen(), m_RecSet.Rabatte()}, j)) return e;
    halten.Loslassen();
    e.gespeichert = true;
    e.uebernommen = z.uebernommen;
    // The discounts the save deleted leave the file when no other program
    // has the table open.
    if (CKundenTabelle* r = m_RecSet.Rabatte(); r && r->IstOffen()) PackeWennMoeglich(r->Tabelle());
    return e;
  }
  ZeigeTabellenFehler("Der Kunde " + Trim(k.m_KundenNr.Text) +
                      " wird laufend von einem anderen Programm geändert und wurde nicht gespeichert.");
  return e;
}

void CDatenbank::Schliessen() {
  m_RecSet.SchliesseAlle();
  Binde();
}

}  // namespace kunde
