#include "customers/programm/modell/formular.h"

#include <cstdio>
#include <cstdlib>

#include "customers/programm/modell/einstellungen.h"
#include "kwxlib/core/messages.h"
#include "platform/text/codepage.h"

namespace kunde {

namespace {

kwx::Answer Box(const std::string& text, kwx::Buttons b, kwx::Icon i) {
  return kwx::messages().messageBox(text, {}, b, i);
}
void Stopp(const std::string& text) { Box(text, kwx::Buttons::Ok, kwx::Icon::Error); }

constexpr const char* kLeer = "! Achtung ! Es können keine Daten angezeigt werden, da die Datenbank leer ist!";
// What a new user reads at the start, instead of the warning above: an
// empty customer table is how every installation begins.
constexpr const char* kErsterKunde =
    "Die Kundendatenbank enthält noch keinen Kunden.\n\n"
    "So legen Sie den ersten Kunden an:\n"
    "1. \"Neu\" wählen (Strg+N); eine freie Kundennummer wird vorgeschlagen.\n"
    "2. Name, Anschrift und Telefon eintragen.\n"
    "3. Mit \"Speichern\" (Strg+S) sichern.";

}  // namespace

bool GueltigeNummer(const std::string& s) {
  const std::string t = Trim(s);
  return !t.empty() && t.find(' ') == std::string::npos;
}

Knoepfe KnoepfeFuer(const Befehlszeile& bz) {
  Knoepfe k;
  if (!bz.Abholen()) return k;
  k.pool = false;
  k.loeschen = k.beenden = false;
  if (bz.modus == 0) {
    k.adressat = k.lieferanschrift = true;
  } else {
    k.empfaenger = k.standort = true;
  }
  return k;
}

CKundenForm::CKundenForm(CDatenbank& db, CKunde& k, const Befehlszeile& bz) : m_Db(db), m_K(k), m_Bz(bz) {
  m_K.m_nZeichensatz = Zeichensatz();
  // The value layer's notices of the customer shown.
  m_K.m_BeiAenderung = [this](CWerte* w) {
    if (w == &m_K.m_Plz) PlzGeaendert();
    if (w == &m_K.m_KundenNr) NummerGeaendert();
  };
  AllesUnveraendert();
}

CKundenForm::~CKundenForm() { m_K.m_BeiAenderung = nullptr; }

FormAnsicht& CKundenForm::A() {
  static struct Leer : FormAnsicht {
    void WerteHolen() override {}
    void WerteZeigen() override {}
    void Fokus(int) override {}
    void NummerLabel(const std::string&) override {}
    void LoeschenAktiv(bool) override {}
    void Fortschritt(int) override {}
    void Statuszeile(const std::string&) override {}
    void SeiteNeu() override {}
    void SeiteSpeichern() override {}
    void Beenden() override {}
    void AnredeWaehlen(const std::string&) override {}
    void SchluesselWaehlen(const std::string&) override {}
    void OrteZeigen(const std::vector<std::string>&) override {}
  } leer;
  return m_pAnsicht ? *m_pAnsicht : leer;
}

// --- change tracking

std::map<int, std::string> CKundenForm::Aktuell() const {
  const CKunde& k = m_K;
  return {{1043, Trim(k.m_KundenNr.Text)},
          {1002, k.m_Match.Text},
          {1221, zv::text::leftChars(k.m_KundenKey.Text, 2)},
          {1004, k.m_Name1.Text},
          {1005, k.m_Name2.Text},
          {1006, k.m_Strasse.Text},
          {1007, k.m_Plz.Text},
          {1008, k.m_Ort.Text},
          {1013, k.m_PlzPf.Text},
          {1039, k.m_Postfach.Text},
          {1038, k.m_Land.Text},
          {1009, k.m_Telefon.Text},
          {1027, k.m_Handy.Text},
          {1010, k.m_Fax.Text},
          {1011, k.m_Email.Text},
          {1012, k.m_Url.Text},
          {1022, k.m_FreeKey.Text}};
}

void CKundenForm::AllesUnveraendert() { m_Geladen = Aktuell(); }

bool CKundenForm::FeldGeaendert(int id) const {
  const auto jetzt = Aktuell();
  const auto a = jetzt.find(id);
  const auto b = m_Geladen.find(id);
  if (a == jetzt.end() || b == m_Geladen.end()) return false;
  // Trailing blanks are not stored: they change nothing.
  const std::string x = Trim(a->second), y = Trim(b->second);
  if (x == y) return false;
  return !m_bNeu || !x.empty();
}

bool CKundenForm::Geaendert() const {
  for (const auto& [id, w] : m_Geladen)
    if (FeldGeaendert(id)) return true;
  return false;
}

// --- loading and moving

void CKundenForm::LandVorgabe(bool insGespeicherte) {
  if (!Trim(m_K.m_Land.Text).empty()) return;
  const std::string land = StandardLand();
  if (insGespeicherte) m_Db.m_Adr.LandSetzen(m_K, land);
  m_K.m_Land.Text = land;
  // Filling in the default is no change by the user.
  m_Geladen[1038] = land;
  A().WerteZeigen();
}

bool CKundenForm::ErsteLadung() {
  bool ansprech = false;
  m_Db.m_Adr.LandAuffuellen(StandardLand());
  if (m_Bz.einreichen && m_Bz.kunde) {
    const CKunde& h = *m_Bz.kunde;
    m_K.m_Name1.Text = h.m_Name1.Text;
    m_K.m_Name2.Text = h.m_Name2.Text;
    m_K.m_Strasse.Text = h.m_Strasse.Text;
    m_K.m_Plz.Text = h.m_Plz.Text;
    m_K.m_Ort.Text = h.m_Ort.Text;
    m_K.m_Telefon.Text = h.m_Telefon.Text;
    m_K.m_Fax.Text = h.m_Fax.Text;
    m_K.m_Handy.Text = h.m_Handy.Text;
    m_K.m_Email.Text = h.m_Email.Text;
    m_K.m_ApName.Text = h.m_Ansprech.Text;
    m_Db.m_Wg.RabattListeBauen(m_K, &m_Db.m_Rabatt, GlobalerModus());
    ansprech = !Trim(h.m_Ansprech.Text).empty();
    // A handed-in address is a new customer that is not stored yet.
    m_bNeu = true;
    m_Geladen.clear();
    for (auto& [id, w] : Aktuell()) m_Geladen[id] = std::string();
    A().WerteZeigen();
  } else if (m_Bz.Abholen() && !Trim(m_Bz.kdnr).empty()) {
    m_K.m_KundenNr.Text = Trim(m_Bz.kdnr);
    Laden();
  } else {
    Navigieren(Schritt::Anfang);
  }
  m_bErsteLadung = false;
  A().Fokus(1043);
  A().WerteZeigen();
  return ansprech;
}

void CKundenForm::Laden() {
  // The number is in the customer object already (the callers took the
  // form's values or set it).
  m_K.m_KundenNr.Text = Trim(m_K.m_KundenNr.Text);
  m_sVorschlag.clear();
  m_Db.m_Wg.RabattListeBauen(m_K, &m_Db.m_Rabatt, GlobalerModus());
  m_Stand = {};
  if (m_Db.m_Adr.KundeSuchen(m_K)) {
    m_Db.m_Adr.Lesen(m_K);
    m_Stand = m_Db.Stand(m_K.m_KundenNr.Text);
    m_bNeu = false;
    A().AnredeWaehlen(m_K.m_Anrede.Text);
    A().SchluesselWaehlen(m_K.m_sKey);
    AllesUnveraendert();
  }
  A().WerteZeigen();
  A().SeiteNeu();
}

void CKundenForm::FormLeeren() {
  A().WerteHolen();
  m_K.AdresseLeeren();
  m_K.m_KundenKey.Text.clear();
  m_K.m_sKey.clear();
  m_K.m_Anrede.Text = "Firma";
  A().SchluesselWaehlen({});
  A().AnredeWaehlen("Firma");
  A().WerteZeigen();
  AllesUnveraendert();
}

void CKundenForm::Navigieren(Schritt s) {
  A().WerteHolen();
  if (!m_Db.m_Adr.HatDatensaetze()) {
    if (s == Schritt::Anfang && m_bErsteLadung)
      Box(kErsterKunde, kwx::Buttons::Ok, kwx::Icon::Information);
    else
      Box(kLeer, kwx::Buttons::Ok, s == Schritt::Anfang ? kwx::Icon::None : kwx::Icon::Error);
    if (s == Schritt::Anfang) m_Db.m_Wg.RabattListeBauen(m_K, &m_Db.m_Rabatt, GlobalerModus());
    return;
  }
  if (!m_bErsteLadung) {
    const Frage f = Sicherungsfrage();
    if (f == Frage::Abgelehnt) return;
  }
  if (s != Schritt::Anfang || !m_bErsteLadung) {
    LandVorgabe();
    m_K.RabatteVerwerfen();
  }
  const std::string vorher = Trim(m_K.m_KundenNr.Text);
  m_bNeu = false;
  FormLeeren();
  m_K.m_KundenNr.Text = vorher;
  bool ok = true;
  switch (s) {
    case Schritt::Anfang: ok = m_Db.m_Adr.Erster(m_K); break;
    case Schritt::Ende: ok = m_Db.m_Adr.Letzter(m_K); break;
    case Schritt::Zurueck: ok = m_Db.m_Adr.Vorheriger(m_K); break;
    case Schritt::Vor: ok = m_Db.m_Adr.Naechster(m_K); break;
  }
  if (!ok && (s == Schritt::Zurueck || s == Schritt::Vor)) {
    Box(s == Schritt::Zurueck ? "Erster Datensatz erreicht!" : "Letzter Datensatz erreicht!", kwx::Buttons::Ok,
        kwx::Icon::Information);
    // The form keeps the customer it showed.
    m_K.m_KundenNr.Text = vorher;
  }
  Laden();
  A().NummerLabel(s == Schritt::Anfang ? " Kundennu&mmer" : "Kundennu&mmer");
  A().LoeschenAktiv(true);
  A().Fokus(1043);
}

// --- new, save, delete

void CKundenForm::Neu() {
  A().Fokus(1043);
  A().WerteHolen();
  if (Sicherungsfrage() == Frage::Abgelehnt) return;
  LandVorgabe();
  m_K.RabatteVerwerfen();
  FormLeeren();
  m_bNeu = true;
  Laden();
  // Proposal: one above the last number saved, the first one not taken.
  long n = std::atol(LetzteNummer().c_str());
  char b[32];
  do {
    ++n;
    std::snprintf(b, sizeof b, "%10ld", n);
    m_K.m_KundenNr.Text = b;
  } while (m_Db.m_Adr.KundeSuchen(m_K));
  m_K.m_KundenNr.Text = Trim(b);
  m_sVorschlag = m_K.m_KundenNr.Text;
  A().NummerLabel("KundnNr Vorschlag");
  A().LoeschenAktiv(false);
  A().Fokus(1043);
  A().WerteZeigen();
}

bool CKundenForm::Speichern() {
  A().Fokus(1043);
  A().WerteHolen();
  // The status line says saved only after this save: an earlier one's
  // word must not stand beside a save that was refused or declined.
  A().Statuszeile("");
  if (Trim(m_K.m_KundenNr.Text).empty()) {
    Stopp("Kein gültiger Datensatz angegeben, der gespeichert werden kann!\n\n(z.B. fehlende KundenNr)");
    A().Fokus(1043);
    return false;
  }
  m_K.m_sFreeKeyKopie = m_K.m_FreeKey.Text;
  if (!GueltigeNummer(m_K.m_KundenNr.Text)) {
    Stopp("! Achtung ! Ungültige Eingabe!\n(Es dürfen keine Leerzeichen in der Kundennummer vorkommen!)");
    A().Fokus(1043);
    return false;
  }
  if (Trim(m_K.m_Name1.Text).empty()) {
    Stopp("Der Datensatz kann nicht gespeichert werden, da kein Name eingegeben wurde!");
    A().Fokus(1004);
    return false;
  }
  const bool strasse = !Trim(m_K.m_Strasse.Text).empty() && !Trim(m_K.m_Plz.Text).empty() &&
                       !Trim(m_K.m_Ort.Text).empty();
  const bool postfach = !Trim(m_K.m_PlzPf.Text).empty() && !Trim(m_K.m_Postfach.Text).empty();
  if (!strasse && !postfach) {
    Box("Die Adressdaten sind nicht komplett!\nAdressdaten bestehen entweder aus:\n\nStraße, PLZ, Ort\n\noder\n\n"
        "PLZ-PF, Postfach !",
        kwx::Buttons::Ok, kwx::Icon::Warning);
    return false;
  }
  if (!GueltigeNummer(m_K.m_sFreeKeyKopie)) m_K.m_sFreeKeyKopie = "...";
  // A proposed number is taken at the save (the next free one when another
  // program took it meanwhile); a typed one that names another customer is
  // asked about.
  const bool vorschlag = m_bNeu && !m_sVorschlag.empty() && Trim(m_K.m_KundenNr.Text) == m_sVorschlag;
  bool gefragt = false;
  if (!vorschlag && FeldGeaendert(1043) && m_Db.m_Adr.KundeSuchen(m_K)) {
    if (!UeberschreibenFragen()) {
      A().Fokus(1043);
      return false;
    }
    gefragt = true;
  }
  A().Fortschritt(20);
  // The country goes into the stored record with the rest of the save, in
  // the same step.
  LandVorgabe(false);
  A().Fortschritt(40);
  A().WerteHolen();
  m_K.m_KundenNr.Text = Trim(m_K.m_KundenNr.Text);
  // The address and the discounts as one change: cut off at any moment,
  // the customer is found as it was or as saved. Against what is stored
  // now: another program's changes since the load stay where this form
  // changed nothing, and where both changed a field the user is asked.
  const bool geladen = !m_bNeu && m_Stand.da && m_K.m_KundenNr.Text == Trim(m_Geladen[1043]);
  struct Fragen : SpeicherFragen {
    CKundenForm& f;
    explicit Fragen(CKundenForm& form) : f(form) {}
    bool Ueberschreiben(const std::string&) override { return f.UeberschreibenFragen(); }
    bool Aenderungen(const std::string& text) override {
      return Box(text, kwx::Buttons::YesNo, kwx::Icon::Question) == kwx::Answer::Yes;
    }
  } fragen(*this);
  const std::string vorgeschlagen = m_K.m_KundenNr.Text;
  const SpeicherErgebnis ergebnis = m_Db.SpeichereKunde(m_K, geladen ? m_Stand : KundenStand{}, vorschlag, gefragt, fragen);
  if (!ergebnis.gespeichert) {
    A().Fortschritt(-1);
    A().WerteZeigen();
    A().Fokus(1043);
    return false;
  }
  const bool gekappt = ergebnis.gekappt;
  if (!ergebnis.vergeben.empty()) {
    A().WerteZeigen();
    Box("Die Kundennummer " + vorgeschlagen + " wurde inzwischen von einem anderen Programm vergeben.\n"
        "Der Kunde wurde unter der Nummer " + Trim(m_K.m_KundenNr.Text) + " gespeichert.",
        kwx::Buttons::Ok, kwx::Icon::Information);
  }
  A().Fortschritt(60);
  m_bNeu = false;
  m_K.m_bRabatteGeaendert = false;
  A().SeiteSpeichern();
  A().Fortschritt(80);
  A().Fortschritt(100);
  A().Fortschritt(-1);
  A().Fokus(1043);
  SetzeLetzteNummer(m_K.m_KundenNr.Text);
  A().NummerLabel("Kundennu&mmer");
  A().LoeschenAktiv(true);
  A().Statuszeile("Datensatz wurde gespeichert!");
  if (gekappt)
    Box("                                  ! Achtung !\n\nEs wurde mindestens ein Rabatt über 100% gesetzt!\n\n"
        "Diese wuden automatisch auf 100% gesetzt!\nBitte vergewissern Sie sich ob diese Angaben korrekt sind!",
        kwx::Buttons::Ok, kwx::Icon::None);
  // What is stored now is shown: the cut discounts, and what another
  // program changed beside this form's changes.
  if (gekappt || ergebnis.uebernommen) {
    const std::string nr = m_K.m_KundenNr.Text;
    m_K.RabatteVerwerfen();
    FormLeeren();
    m_K.m_KundenNr.Text = nr;
    Laden();
  }
  // What is stored is what was loaded now.
  m_Geladen = Aktuell();
  m_Geladen[1022] = m_K.m_FreeKey.Text;
  m_Stand = m_Db.Stand(m_K.m_KundenNr.Text);
  A().WerteZeigen();
  return true;
}

void CKundenForm::Loeschen() {
  A().Fokus(1043);
  A().WerteHolen();
  if (Trim(m_K.m_KundenNr.Text).empty() || !m_Db.m_Adr.KundeSuchen(m_K)) {
    Stopp("Kein gültiger Datensatz angegeben der gelöscht werden kann!");
    A().Fokus(1043);
    return;
  }
  if (Box("Soll der aktuelle Datensatz gelöscht werden?", kwx::Buttons::YesNoDefaultNo, kwx::Icon::Question) !=
      kwx::Answer::Yes)
    return;
  const std::string nr = Trim(m_K.m_KundenNr.Text);
  m_Db.m_Adr.Loeschen(m_K);
  m_Db.m_Rabatt.AlleLoeschen(m_K);
  m_Db.m_Info.AlleLoeschen(nr);
  m_Db.m_Ap.AlleLoeschen(nr);
  // Nothing of the deleted customer is left to save.
  m_bNeu = false;
  FormLeeren();
  m_bErsteLadung = true;  // no question for the gone customer
  if (m_Db.m_Adr.HatDatensaetze()) {
    Navigieren(Schritt::Anfang);
  } else {
    Laden();
  }
  m_bErsteLadung = false;
  A().Fokus(1043);
  A().WerteZeigen();
}

bool CKundenForm::UeberschreibenFragen() {
  return Box("! Achtung ! Es existiert bereits ein Kunde unter dieser Nummer!\nSoll dieser überschrieben werden?",
             kwx::Buttons::YesNo, kwx::Icon::Question) == kwx::Answer::Yes;
}

Frage CKundenForm::Sicherungsfrage() {
  A().WerteHolen();
  // A new customer of which only the proposed number stands has nothing
  // to lose.
  bool etwas = false;
  for (const auto& [id, w] : m_Geladen)
    if (id != 1043 && FeldGeaendert(id)) etwas = true;
  if (!etwas && !(FeldGeaendert(1043) && !m_bNeu)) return Frage::NichtGefragt;
  const char* text = m_bNeu ? "Der zur Zeit aktive Kunde wurde neu angelegt und nicht gespeichert.\n\n Soll dieser "
                              "jetzt gespeichert werden? "
                            : "Der zur Zeit aktive Kunde wurde verändert und nicht gespeichert.\n\n Soll die "
                              "Veränderung jetzt gespeichert werden? ";
  if (Box(text, kwx::Buttons::YesNo, kwx::Icon::None) != kwx::Answer::Yes) return Frage::Nein;
  if (!Speichern()) return Frage::Abgelehnt;
  AllesUnveraendert();
  return Frage::Gespeichert;
}

void CKundenForm::Ende() {
  A().Fokus(1043);
  A().WerteHolen();
  const Frage f = Sicherungsfrage();
  // After a save the program stays open to show it; a refused save too.
  if (f == Frage::Gespeichert || f == Frage::Abgelehnt) return;
  LandVorgabe();
  m_K.RabatteVerwerfen();
  AllesUnveraendert();
  m_bNeu = false;
  A().Beenden();
}

void CKundenForm::Uebernehmen(const std::string& kennung) {
  A().WerteHolen();
  if (Sicherungsfrage() == Frage::Abgelehnt) return;
  LandVorgabe();
  m_K.RabatteVerwerfen();
  const std::string nr = Rechts(Trim(m_K.m_KundenNr.Text));
  A().SeiteSpeichern();
  ApDaten ap;
  m_Db.m_Ap.LetzterAktiver(ap, nr);
  if (ap.tel.empty()) ap.tel = m_K.m_Telefon.Text;
  if (ap.fax.empty()) ap.fax = m_K.m_Fax.Text;
  if (ap.handy.empty()) ap.handy = m_K.m_Handy.Text;
  if (ap.mail.empty()) ap.mail = m_K.m_Email.Text;
  if (ap.anrede.empty()) ap.anrede = m_K.m_Anrede.Text;
  Uebernahme u;
  u.kundenNr = nr;
  u.kennung = kennung;
  u.ort = m_K.m_Ort.Text;
  u.plz = m_K.m_Plz.Text;
  u.str = m_K.m_Strasse.Text;
  u.url = m_K.m_Url.Text;
  u.email = ap.mail;
  u.handy = ap.handy;
  u.name1 = m_K.m_Name1.Text;
  u.name2 = m_K.m_Name2.Text;
  u.anrede = ap.anrede;
  u.fax = ap.fax;
  u.tel = ap.tel;
  u.match = m_K.m_Match.Text;
  u.ansprech = ap.name;
  SchreibeUebernahme(m_Bz.udatei, u);
  AllesUnveraendert();
  m_bNeu = false;
  A().Beenden();
}

bool CKundenForm::PoolAufnehmen() {
  A().WerteHolen();
  if (!GueltigeNummer(m_K.m_KundenNr.Text)) return false;
  LandVorgabe();
  const bool neu = m_Db.m_Pool.KundeAufnehmen(m_K, &m_Db.m_Ap);
  A().Statuszeile(neu ? "Der Kunde wurde in den Pool aufgenommen."
                      : (m_K.m_bImPool ? "Der Kunde ist bereits im Pool." : std::string()));
  return neu;
}

std::optional<std::string> CKundenForm::ZwischenablageText() {
  A().WerteHolen();
  if (Trim(m_K.m_KundenNr.Text).empty()) {
    Stopp("Kein gültiger Kunde angegeben, der in die Zwischenablage genommen werden kann!");
    return std::nullopt;
  }
  const CKunde& k = m_K;
  return k.m_Anrede.Text + "\n" + k.m_Name1.Text + "\n" + k.m_Name2.Text + "\n" + k.m_Strasse.Text + "\n" +
         k.m_Land.Text + "-" + k.m_Plz.Text + " " + k.m_Ort.Text + "\n";
}

void CKundenForm::Schliessen() {
  if (m_Bz.einreichen) SchreibeKundenNr(m_Bz.udatei, Trim(m_K.m_KundenNr.Text));
}

void CKundenForm::PlzGeaendert() {
  A().WerteHolen();
  m_K.m_Plz.Text = Trim(m_K.m_Plz.Text);
  std::vector<std::string> orte;
  m_Db.m_PlzOrt.OrteZuPlz(m_K.m_Plz.Text, m_K.m_Ort.Text, orte);
  A().OrteZeigen(orte);
  A().WerteZeigen();
}

void CKundenForm::NummerGeaendert() {
  A().WerteHolen();
  const std::string nr = Trim(m_K.m_KundenNr.Text);
  if (nr.empty()) return;
  if (!m_Db.m_Adr.KundeSuchen(m_K)) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "Kunden mit Kundennummer '%s' nicht vorhanden.\nSoll einer neuer Kunde mit dieser Nummer angelegt "
                  "werden?",
                  nr.c_str());
    if (Box(text, kwx::Buttons::YesNo, kwx::Icon::None) == kwx::Answer::Yes) Speichern();
    A().WerteZeigen();
    return;
  }
  // Another customer's number: the shown one's changes are offered first.
  const std::string gesucht = nr;
  if (Trim(m_Geladen[1043]) != gesucht) {
    m_K.m_KundenNr.Text = m_Geladen[1043];
    if (Sicherungsfrage() == Frage::Abgelehnt) return;
    m_K.m_KundenNr.Text = gesucht;
  }
  Laden();
}

bool CKundenForm::VorUebersicht() {
  A().WerteHolen();
  if (!m_Db.m_Adr.HatDatensaetze()) {
    Stopp(kLeer);
    return false;
  }
  if (Sicherungsfrage() == Frage::Abgelehnt) return false;
  LandVorgabe();
  m_bNeu = false;
  m_sUebersichtNr = Trim(m_K.m_KundenNr.Text);
  m_K.RabatteVerwerfen();
  return true;
}

void CKundenForm::NachUebersicht(bool ok, const std::string& gewaehlt) {
  FormLeeren();
  m_K.m_KundenNr.Text = ok ? gewaehlt : m_sUebersichtNr;
  Laden();
  A().NummerLabel(" Kundennu&mmer");
  A().LoeschenAktiv(true);
}

}  // namespace kunde
