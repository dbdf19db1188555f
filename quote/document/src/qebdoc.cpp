/*
 * Runs the quotation as a whole: it sets up a new one, owns the sections with their lines, copies,
 * sorts and trims them, and keeps the totals in step. An ordinary document registers itself in
 * QebUmgebung(), where the lines find its VAT rate, currency and numbering; one built with Stumm
 * does not. AktAbschnitt and AktArtikel point into Abschnitte without owning anything, so code
 * that removes or replaces sections or lines has to reset them. Most changes end in SummenNeu,
 * which sums the current section, then the document, and then informs the view.
 */
#include "quote/document/qebdoc.h"

#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebtexte.h"
#include "quote/document/qebumgebung.h"
#include "quote/document/src/beschreibung.h"

namespace {

std::tm Jetzt() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  // Fills the local structure instead of the static buffer that localtime shares between callers.
  localtime_r(&t, &tm);
  return tm;
}

std::string AktuellerOrdner() {
  std::error_code ec;
  // With the error code the call does not throw for an unreadable current folder; "." then takes
  // its place.
  auto p = std::filesystem::current_path(ec);
  return ec ? std::string(".") : p.string();
}

}  // namespace

CQEBDoc::CQEBDoc() {
  RegistriereQebTexte();
  Beschreibe();
  const std::tm jetzt = Jetzt();
  // tm_year counts from 1900, so 125 gives "2025".
  Projektjahr = AktuellesJahr = zv::text::format("%04d", jetzt.tm_year + 1900);
  CQebUmgebung& u = QebUmgebung();
  // From here on lines and sections find this document through the environment. A document built
  // later takes the place over, which is why the destructor compares before it clears the entry.
  u.Dokument = this;
  if (u.Katalog && !u.Katalog->IstOffen()) u.Katalog->Open();
}

// Leaves the environment alone, so that the registered quotation stays the one the lines refer to,
// and opens no catalogue.
CQEBDoc::CQEBDoc(Stumm) {
  Beschreibe();
  Formularansicht = false;
}

CQEBDoc::~CQEBDoc() {
  CQebUmgebung& u = QebUmgebung();
  // Only the registered document stores its project surcharge; a silent one would otherwise
  // overwrite the user's value when it goes.
  if (u.Dokument == this) {
    std::string tz;
    {
      const DezimalPunkt punkt;  // the profile keeps "."
      PRJZuschlag.GetWertText(tz);
    }
    QebProfilSchreiben("PROJEKTDATEN", "TZ", tz);
  }
  // The sections go before the registration is withdrawn, because removing them calls the view,
  // which may still ask for the document.
  AbschnitteLoeschen();
  if (u.Dokument == this) u.Dokument = nullptr;
}

// Gives the fields their control ids, types, units and ranges. Amounts use the positive type UD,
// most percentages the signed SD; KostenRabatt even has a range that reaches down to -999.
// PruefeAlleGrenzen checks only the fields it lists itself.
void CQEBDoc::Beschreibe() {
  constexpr std::int16_t T = KWX_TYP_TEXT, UD = KWX_TYP_DEZIMAL_POSITIV, SD = KWX_TYP_DEZIMAL;
  constexpr std::uint16_t G = kEinheitGeld, P = IDS_QEB_BEREICH_PREIS, R = IDS_QEB_BEREICH_RABATT;
  ::Beschreibe(GesPreisInclMwst, 1250, 0, UD, G, P, 0.0, 999999.99);
  ::Beschreibe(ZWSUMME_MIT_FRACHTKOSTEN, 0, 111, UD, G, P, 0.0, 999999.99);
  ::Beschreibe(FRACHTKOSTEN, 1056, 111, UD, G, P, 0.0, 999999.99);
  ::Beschreibe(Farbzuschlag, 0, 111, UD, G, P, 0.0, 999999.99);
  ::Beschreibe(Bauvorhaben1, 1264, 112, T);
  ::Beschreibe(Bauvorhaben2, 1218, 112, T);
  ::Beschreibe(StatusBemerkung, 0, 0, T);
  ::Beschreibe(Wiedervorlage, 1262, 110, T);
  ::Beschreibe(KostenPreis, 1053, 0, UD, G, P, 0.0, 9999.99);
  ::Beschreibe(KostenBetrag2, 0, 0, UD, G, 0, 0.0, 9999.99);
  ::Beschreibe(KostenRabatt, 1023, 0, SD, 0, R, -999.0, 100.0);
  ::Beschreibe(MwstProz, 1081, 32, UD, kEinheitProzent, R, 0.0, 100.0);
  ::Beschreibe(Waehrung, 1069, 31, T);
  ::Beschreibe(Landeswaehrung, 1258, 0, T);
  ::Beschreibe(Lieferzeit, 1002, 0, KWX_TYP_GANZ_POSITIV, 0, IDS_QEB_BEREICH_ANZAHL, 0.0, 999.0);
  ::Beschreibe(GesRabattProz, 1163, 30, SD, 0, R, 0.0, 100.0);
  ::Beschreibe(GesFolgeRabattProz, 1165, 0, SD, 0, R, 0.0, 100.0);
  ::Beschreibe(Prozentwert, 0, 0, SD, 0, R, 0.0, 100.0);
  ::Beschreibe(Endbetrag, 1003, 31, UD, G, P, 0.0, 999999.99);
  ::Beschreibe(SummeBruttoMwst, 0, 0, UD, G, 0, 0.0, 999999.99);
  ::Beschreibe(NettoGesPreis, 0, 0, UD, G, 0, 0.0, 9999.99);
  ::Beschreibe(Reservebetrag, 0, 0, UD, G, 0, 0.0, 999999.99);
  ::Beschreibe(SummeMaterialpreis, 1244, 0, UD, G, P, 0.0, 999999.99);
  ::Beschreibe(SummeBrutto, 0, 0, UD, G);
  ::Beschreibe(GesRabattWert, 0, 0, SD);
  ::Beschreibe(GesFolgeRabattWert, 0, 0, SD);
  ::Beschreibe(GesNettoNational, 0, 0, UD, G, P, 0.0, 9999.99);
  ::Beschreibe(GesNettoEuro, 0, 0, UD, G, P, 0.0, 9999.99);
  ::Beschreibe(PRJZuschlag, 1320, 0, SD, 0, R);
  for (CWDouble* w : {&Prozentwert1, &Prozentwert2, &Prozentwert3, &LzProzent, &LzProzentPartner})
    ::Beschreibe(*w, 0, 0, SD);
}

const std::string& CQEBDoc::GetSektion() {
  static const std::string s = "QEBDoc";
  return s;
}

// Checks every listed field even after a violation, so that the joined messages name them all, and
// returns how many there were.
int CQEBDoc::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int fehler = 0;
  std::string m;
  for (CWerte* w : std::initializer_list<CWerte*>{&GesRabattProz, &GesFolgeRabattProz, &MwstProz, &FRACHTKOSTEN,
                                                  &Lieferzeit}) {
    int f = 0;
    w->PruefeGrenzen(m, fehlerIds, &f);
    meldungen += m;
    fehler += f;
  }
  return fehler;
}

// ------------------------------------------------------------ new document

std::string CQEBDoc::NeuerPfadName() const {
  // With the data folder "/daten/" and the number "123" the result is "/daten/123.QEB"; without a
  // number it is "/daten/unbenann.qeb". If the profile names no folder, the current one is used.
  std::string ordner = QebUmgebung().Profil.getString("Global", "DatPfad");
  if (ordner.empty()) ordner = AktuellerOrdner();
  while (ordner.size() > 1 && ordner.back() == '/') ordner.pop_back();
  const std::string& nr = Projekt.Text(CQebProjekt::NUMMER);
  return ordner + "/" + (nr.empty() ? std::string("unbenann.qeb") : nr + ".QEB");
}

// Three switches decide what survives: VorlageAktiv keeps the project data and texts of the head,
// Zusammenfuehren keeps the filled sections and their totals, and NummerBehalten set to false
// drops the project number. VAT rate, currency and the other profile values are set anew in every
// case.
bool CQEBDoc::OnNewDocument() {
  CQebUmgebung& u = QebUmgebung();
  const zv::profile::IniFile& ini = u.Profil;
  NeuesDokumentLaeuft = true;
  KeineKundenrabatte = false;
  GespeichertAls.clear();
  GespeichertIn.clear();
  GespeicherteKopfzeile = 0;
  if (!NummerBehalten) {
    // Dropping the number is a one-time request: the switch returns to true by itself.
    NummerBehalten = true;
    Projekt.Text(CQebProjekt::NUMMER).clear();
  }
  if (!u.VorlageAktiv) {
    Gespeichert = false;
    u.DatenAktuell = true;
    Bauvorhaben1.Text.clear();
    Bauvorhaben2.Text.clear();
    Wiedervorlage.Text.clear();
    Zahlungsbedingung.clear();
    StatusIndex = 0;
    Lieferzeit.Wert = 0;
    PRJZuschlag.Wert = 0;
    const std::tm jetzt = Jetzt();
    // The project tables go to the business year the new quotation belongs
    // to; a save in it replaces nothing of another year.
    AktuellesJahr = u.InsGeschaeftsjahr ? u.InsGeschaeftsjahr(*this) : zv::text::format("%04d", jetzt.tm_year + 1900);
    Projektjahr = AktuellesJahr;
    Datenstand = u.Datenstand;
    StatusBemerkung.Text.clear();
    Sortiermodus = 0;
    ReserveNachZahlung = 0;
    // The version is shared by the whole program and may still be that of an older file read
    // before.
    QebArchivVersion() = kQebArchivVersion;
    Bemerkung.Text.clear();
    BemerkungKopie.Text.clear();
    Fusstext.Text.clear();
    Projekt.Leeren();
    Belege = {};
    Adressat.Leeren();
    Lieferung.Leeren();
    // The text values 0 to 22 outlast the quotation; only those from 23 on belong to it.
    for (std::size_t i = 23; i < Textwerte.size(); ++i) Textwerte[i].Text.clear();
    EingabeNational = EingabeEuro = 0;
    GesPreisInclMwst.Wert = FRACHTKOSTEN.Wert = ZWSUMME_MIT_FRACHTKOSTEN.Wert = 0;
    MischkalkulationAktiv = 0;
    Berechnungsmarke = 0;
    // The position numbering is the quotation's own, as stored with its
    // project: a new one starts with the default numbering, not with the
    // free input or the prefix and steps of the last one.
    Positionsmodus = 0;
    PosPrefix.clear();
    PosSchritt = PosStart = 0;
    NummerJeAbschnitt = PositionJeAbschnitt = false;
    // Date and time have to follow Projekt.Leeren, which would wipe them again. The path name
    // comes last because it is built from the project number.
    Projekt.Text(CQebProjekt::DATUM) =
        zv::text::format("%02d.%02d.%04d", jetzt.tm_mday, jetzt.tm_mon + 1, jetzt.tm_year + 1900);
    Projekt.Text(CQebProjekt::ZEIT) = zv::text::format("%02d.%02d.%02d", jetzt.tm_hour, jetzt.tm_min, jetzt.tm_sec);
    m_strPathName = NeuerPfadName();
  }
  if (Formularansicht && (SchalterA == 0 || SchalterB == 0)) SchalterA = 1;

  // Poland has a profile entry of its own; 23 and 19 percent apply only where the profile has no
  // entry.
  const std::string mwst = u.Laenderkennung == "PL" ? ini.getString("QEB", "PLMwst", "23.00")
                                                     : ini.getString("QEB", "Mwst", "19.00");
  MwstProz.Wert = TextNachDouble(mwst);
  // Remembers the starting rate, since MwstProz can be changed in the form.
  MwstBeiErstellung = MwstProz.Wert;
  Waehrung.Text = QebEuroName();
  Landeswaehrung.Text = ini.getString("QEB", "Landeswaehrung");
  LzProzent.Wert = TextNachDouble(ini.getString("QEB", "ProzLZ", "0.00"));
  LzProzentPartner.Wert = TextNachDouble(ini.getString("QEB", "ProzLZPlivent", "0.00"));
  Farbzuschlag.Wert = 0;
  AktivesLand = ini.getInt("Land", "Aktive", 0);

  // When merging, the sections stay up to the first one without name, system and diameter; that
  // one and all behind it are cut off. The loop must end there, because the cut has destroyed the
  // section a refers to.
  if (Zusammenfuehren) {
    for (std::size_t i = 0; i < Abschnitte.size(); ++i) {
      const CQebAbschnitt& a = *Abschnitte[i];
      if (a.Bezeich.Text.empty() && a.System.Text.empty() && a.Durchm.Wert == 0) {
        AbschnitteAbschneiden(i);
        break;
      }
    }
  } else {
    AbschnitteLoeschen();
    GesRabattProz.Wert = GesFolgeRabattProz.Wert = Prozentwert.Wert = 0;
    Nettobetrag = PRJZuschlagBetrag = 0;
    Endbetrag.Wert = SummeMaterialpreis.Wert = GesRabattWert.Wert = GesFolgeRabattWert.Wert = 0;
    MwstBetrag = 0;
    // Every other total of the last quotation too: the form shows them (its
    // project price is the net total) before anything is computed, for
    // instance while the option sheet of a plant taken over is open.
    NettobetragMwst = SummeMaterialpreisMwst = 0;
    NettoGesPreis.Wert = SummeBrutto.Wert = SummeBruttoMwst.Wert = 0;
    SummeNational = SummeEuro = GesBruttoNational = GesBruttoEuro = 0;
    GesNettoNational.Wert = GesNettoEuro.Wert = 0;
    GesLaenge = 0;
    AbschnittMitRabatt = false;
    m_dEuroFaktor = TextNachDouble(ini.getString("QEB", "Faktor", "1.00"));
    // The profile sets the size of the empty form. Without entries it has 10 sections of 30 lines
    // each, so 300 lines are created.
    const int n = ini.getInt("Abschnitte", "Anzahl", 10);
    for (int i = 0; i < n; ++i) {
      auto a = std::make_unique<CQebAbschnitt>();
      a->Kennung7 = i;
      const int m = ini.getInt("Elemente", "Menge", 30);
      for (int j = 1; j <= m; ++j) {
        CQebArtikel* z = a->NeueZeile();
        // Six digits with leading zeros, "000001" to "000030" for 30 lines, keep the order even in
        // a plain text comparison.
        z->Sort.Text = zv::text::format("%06d", j);
        z->ZeilenNr = j;
      }
      // The pointer stays valid after the move below, since only the ownership moves and not the
      // section. After the loop it points to the last section.
      AktAbschnitt = a.get();
      Abschnitte.push_back(std::move(a));
    }
    ErsterAusschrText.clear();
    for (auto& t : SystemTexte) t.clear();
    Fusstext.Text.clear();
    Bemerkung.Text.clear();
    BemerkungKopie.Text.clear();
    for (auto& t : Textreserven) t.clear();
    ReserveVorSysNr = -1;
    ErsteSysNr = -1;
    Ganzzahlreserve = 0;
  }
  const std::string datPfad = ini.getString("Global", "DatPfad");
  // This changes the working folder of the whole process, so relative paths and AktuellerOrdner
  // refer to the data folder from then on.
  if (!datPfad.empty() && ::chdir(datPfad.c_str()) != 0) {
    // A data folder that does not exist leaves the current folder as it is.
  }
  Aufbau.Boden = Aufbau.Innen = Aufbau.Schacht = Aufbau.Aufsatz = true;
  Aufbau.Eintritt = 0;
  // Reset before the view is called, so that it draws the finished document and not one under
  // construction.
  NeuesDokumentLaeuft = false;
  if (u.Ansicht) u.Ansicht->ZeigeAbschnitt(1, 0);
  return true;
}

// True means that the caller may go on and give up the document: nothing was changed, it was
// saved, or the user declined saving. Cancelling returns false.
bool CQEBDoc::SaveModified() {
  // A value still being typed is a change as well.
  if (auto* v = QebUmgebung().Ansicht) v->EingabenUebernehmen();
  if (!IsModified()) return true;
  std::string& nr = Projekt.Text(CQebProjekt::NUMMER);
  // nr refers to the project's own entry, so the substitute name is not just for the question but
  // stays in the project and is there when it is saved.
  if (nr.empty()) nr = zv::text::loadString(IDS_QEB_OHNENAME);
  const std::string frage = zv::text::format(zv::text::loadString(IDS_QEB_AENDERUNGEN_SPEICHERN).c_str(), nr.c_str());
  switch (kwx::messages().messageBox(frage, {}, kwx::Buttons::YesNoCancel, kwx::Icon::Question)) {
    // If no save function is set, the answer counts as a failed save and the document is kept.
    case kwx::Answer::Yes: return ProjektSpeichern ? ProjektSpeichern(*this) : false;
    case kwx::Answer::No: return true;
    default: return false;
  }
}

// ---------------------------------------------------------------- sections

void CQEBDoc::AbschnitteLoeschen() {
  AbschnitteAbschneiden(0);
  AktAbschnitt = nullptr;
  AktArtikel = nullptr;
}

// Removes the sections from index ab to the end; 0 removes all of them, and an index at or past
// the end none.
void CQEBDoc::AbschnitteAbschneiden(std::size_t ab) {
  for (std::size_t i = ab; i < Abschnitte.size(); ++i) {
    CQebAbschnitt* a = Abschnitte[i].get();
    // The view is told while the section still exists, so that it can let go of it before resize
    // destroys it.
    if (auto* v = QebUmgebung().Ansicht) v->AbschnittEntfaellt(a);
    if (AktAbschnitt == a) AktAbschnitt = nullptr;
    for (const auto& z : a->ArtikelListe)
      if (AktArtikel == z.get()) AktArtikel = nullptr;
  }
  // The test keeps resize from growing the list, which would fill it with null pointers.
  if (ab < Abschnitte.size()) Abschnitte.resize(ab);
}

void CQEBDoc::LeereAbschnitteEntfernen() {
  // Only empty sections at the end go. Of the five sections full, empty, full, empty, empty the
  // first three remain, so no section in use changes its place.
  std::size_t ab = Abschnitte.size();
  while (ab > 0 && !Abschnitte[ab - 1]->HatInhalt) --ab;
  AbschnitteAbschneiden(ab);
  if (auto* v = QebUmgebung().Ansicht) v->ZeigeAbschnitt(1, 0);
  SummenNeu();
}

// The number is the new count: after four sections the new one gets 5. The document keeps
// ownership, and the returned pointer is good until the section is removed.
CQebAbschnitt* CQEBDoc::NeuerAbschnitt() {
  auto a = std::make_unique<CQebAbschnitt>();
  a->AbschnNr.Wert = static_cast<int>(Abschnitte.size()) + 1;
  Abschnitte.push_back(std::move(a));
  return Abschnitte.back().get();
}

// Searches by section number and not by index; the result is null if no section has that number.
CQebAbschnitt* CQEBDoc::Abschnitt(int nr) {
  for (auto& a : Abschnitte)
    if (a->AbschnNr.Wert == nr) return a.get();
  return nullptr;
}

// Expects the new currency in Waehrung already and the former one as argument. Towards euro the
// lines take PreisEuro, and away from euro PreisNational. Between two other currencies they stay
// unchanged, as there is only one national price to choose from.
void CQEBDoc::WaehrungUmstellen(const std::string& vorherige) {
  const bool euro = IstEuroWaehrung(Waehrung.Text);
  const bool warEuro = IstEuroWaehrung(vorherige);
  for (auto& a : Abschnitte) {
    for (auto& z : a->ArtikelListe) {
      if (euro)
        z->Preis.Wert = z->PreisEuro;
      else if (warEuro)
        z->Preis.Wert = z->PreisNational;
      else
        continue;
      z->BerechnePreise();
    }
    // Every section has to be summed here, because SummenNeu further down renews only the current
    // one.
    a->GetSumme();
  }
  if (auto* v = QebUmgebung().Ansicht) v->ZeigeAbschnitt(1, 0);
  SummenNeu();
  SetModifiedFlag(true);
}

// Sorts the lines of each section by PosSchluessel and puts those without a number at the end in
// their former order: the numbers 3, 0, 1, 2 become 1, 2, 3, 0.
void CQEBDoc::SortiereArtikel() {
  const std::string ohne(20, '0');
  for (auto& a : Abschnitte) {
    std::vector<CQebArtikel*> arbeit;
    for (auto& zp : a->ArtikelListe) {
      CQebArtikel* z = zp.get();
      if (z->PosSchluessel == ohne) {
        arbeit.push_back(z);
        continue;
      }
      auto it = arbeit.begin();
      // The second condition stops in front of the unnumbered lines. Their key is the smallest of
      // all, so the first condition alone would run past them and append the line behind.
      for (; it != arbeit.end(); ++it)
        if ((*it)->PosSchluessel >= z->PosSchluessel || (*it)->PosSchluessel == ohne) break;
      arbeit.insert(it, z);
    }
    std::vector<std::unique_ptr<CQebArtikel>> neu;
    int zaehler = 0;
    for (CQebArtikel* z : arbeit) {
      // The lines are rebuilt as copies in the new order. The old ones have to live until the list
      // is replaced below, since arbeit points to them.
      auto kopie = std::make_unique<CQebArtikel>();
      *kopie = *z;
      z->KopiereWerte(*kopie);
      // Neither operator= nor KopiereWerte carries Zusatz and AusCad.
      kopie->Zusatz = z->Zusatz;
      kopie->AusCad = z->AusCad;
      // Lines with a quantity are counted afresh from 1 in each section; the visible PosNr stays
      // as it is.
      if (kopie->Anzahl.Wert > 0.0) kopie->PosZahl.Wert = ++zaehler;
      neu.push_back(std::move(kopie));
    }
    // The old lines are destroyed by the next step, and the pointer would be left dangling.
    AktArtikel = nullptr;
    a->ArtikelListe = std::move(neu);
  }
  Sortiermodus = 1;
  if (auto* v = QebUmgebung().Ansicht) v->ZeigeAbschnitt(1, 0);
}

// A line chooses its control when it is built, so those created under another numbering mode have
// to be switched to the free input here.
void CQEBDoc::PosNrFreiBinden() {
  for (auto& a : Abschnitte)
    for (auto& z : a->ArtikelListe) z->PosNr.ControlId = 1310;
}

// Outside the form view EinSchornstein alone decides. In the form view there must also be a
// section with a name and a system number of 0 or more.
bool CQEBDoc::HatSkizzeninhalt() const {
  if (!Formularansicht) return EinSchornstein;
  if (!EinSchornstein) return false;
  for (const auto& a : Abschnitte)
    if (!a->Bezeich.Text.empty() && a->SysNr.Wert >= 0) return true;
  return false;
}

int CQEBDoc::ResetDruckAuswahl() {
  DruckAuswahlAktuell = DruckAuswahl;
  return 1;
}

// Months 1 to 3 give 1, and month 12 gives 11 / 3 + 1 = 4 in whole numbers. A month outside 1 to
// 12 counts as the first quarter.
int CQEBDoc::AktuellesQuartal(int monat) {
  if (monat < 1 || monat > 12) return 1;
  return (monat - 1) / 3 + 1;
}

// tm_mon counts from 0, hence the added 1.
int CQEBDoc::AktuellesQuartal() const { return AktuellesQuartal(Jetzt().tm_mon + 1); }

// Copies the current section, or the one numbered andererNr, into the first empty section or, if
// there is none, into a new one at the end. The copy then becomes the current section.
bool CQEBDoc::OnAbschnittKopieren(bool aktuellen, int andererNr) {
  CQebAbschnitt* quelle = nullptr;
  std::size_t start = 0;
  if (aktuellen) {
    quelle = AktAbschnitt;
  } else {
    if (andererNr < 1 || andererNr > static_cast<int>(Abschnitte.size()) || !(quelle = Abschnitt(andererNr))) {
      kwx::messages().messageBox(zv::text::loadString(IDS_QEB_UNGUELTIGER_ABSCHNITT), {}, kwx::Buttons::Ok,
                                 kwx::Icon::Warning);
      return false;
    }
    // For a section chosen by number the search for a target begins right behind it; for the
    // current one it begins at the front.
    for (std::size_t i = 0; i < Abschnitte.size(); ++i)
      if (Abschnitte[i].get() == quelle) start = i + 1;
  }
  if (!quelle) {
    SetModifiedFlag(true);
    return false;
  }
  // The source itself is never the target: an empty current section would
  // otherwise lose its lines while they are copied.
  CQebAbschnitt* ziel = nullptr;
  for (std::size_t i = start; i < Abschnitte.size() && !ziel; ++i) {
    CQebAbschnitt* a = Abschnitte[i].get();
    if (a != quelle && a->System.Text.empty() && !a->HatInhalt) ziel = a;
  }
  if (!ziel) ziel = NeuerAbschnitt();
  // The assignment may bring the source's number along, so the target's own is kept and put back.
  const int nr = ziel->AbschnNr.Wert;
  *ziel = *quelle;
  ziel->AbschnNr.Wert = nr;
  ziel->PosPrefix = quelle->PosPrefix;
  ziel->Kennung5 = quelle->Kennung5;
  ziel->Kennung6 = quelle->Kennung6;
  ziel->Kennung8 = quelle->Kennung8;
  ziel->Kennung9 = quelle->Kennung9;
  ziel->Kennung10 = quelle->Kennung10;
  ziel->Kennung11 = quelle->Kennung11;
  ziel->Warengruppe = quelle->Warengruppe;
  ziel->HatInhalt = quelle->HatInhalt;
  // An empty section may still hold its blank form lines; without this step the copies would be
  // appended behind them.
  ziel->DeleteArtList();
  const bool euro = IstEuroWaehrung(Waehrung.Text);
  for (const auto& q : quelle->ArtikelListe) {
    CQebArtikel* z = ziel->NeueZeile();
    *z = *q;
    // Assignment alone would lose the line's Zuschlag, EPreis and Folgerabatt, and Zusatz and
    // AusCad need the two steps that follow.
    q->KopiereWerte(*z);
    z->Zusatz = q->Zusatz;
    z->AusCad = q->AusCad;
    // The unit price of the document's own currency.
    z->Preis.Wert = euro ? q->PreisEuro : q->PreisNational;
  }
  if (auto* v = QebUmgebung().Ansicht) v->ZeigeAbschnitt(nr, 0);
  // Has to come before SummenNeu, which sums only the section set here; the copy would otherwise
  // be missing its new total.
  AktAbschnitt = ziel;
  SummenNeu();
  SetModifiedFlag(true);
  return true;
}

// The section comes first because the document total builds on the section sums. Only the current
// section is renewed, so code that changes lines in others calls GetSumme on them itself, as
// WaehrungUmstellen does.
void CQEBDoc::SummenNeu() {
  if (AktAbschnitt) AktAbschnitt->GetSumme();
  BerechneGesamt();
  if (auto* v = QebUmgebung().Ansicht) v->SummenGeaendert();
}

// Marks the document as modified for whatever value is passed, then returns 1 if the change was
// dealt with and 0 otherwise.
int CQEBDoc::WertGeaendert(CWerte* wert) {
  SetModifiedFlag(true);
  if (wert == &PRJZuschlag || wert == &FRACHTKOSTEN) {
    SummenNeu();
    return 1;
  }
  if (wert == &Bauvorhaben1) {
    // The project record keeps its own copy of the two building project lines, which has to follow
    // each edit.
    Projekt.Text(CQebProjekt::SNAME1) = Bauvorhaben1.Text;
    return 1;
  }
  if (wert == &Bauvorhaben2) {
    Projekt.Text(CQebProjekt::SNAME2) = Bauvorhaben2.Text;
    return 1;
  }
  if (wert == &GesRabattProz || wert == &GesFolgeRabattProz) {
    // The new rates have to be applied before the document is totalled, or the view would show
    // sums with the old discount.
    WendeKundenrabatteAn();
    BerechneGesamt();
    if (auto* v = QebUmgebung().Ansicht) v->SummenGeaendert();
    return 1;
  }
  return wert == &MwstProz ? 1 : 0;
}
