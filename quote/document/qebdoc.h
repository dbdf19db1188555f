// CQEBDoc: the one document of the quotation program. It holds a quotation:
// the project header, the two address blocks, the list of sections with
// their article lines, the document totals and discounts, the print,
// currency, VAT and position-numbering settings and the build-up data of
// the sketch. It is stored as an archive file (*.qeb, LadeDatei and
// SpeichereDatei) and, by the project code, in the trade database.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"
#include "quote/document/katalog_records.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebkopfdaten.h"

class CQEBDoc : public CKWXBase {
 public:
  // Registers itself as the program's document and opens the catalogue
  // when the program has one.
  CQEBDoc();
  ~CQEBDoc() override;
  CQEBDoc(const CQEBDoc&) = delete;
  CQEBDoc& operator=(const CQEBDoc&) = delete;

  // A new quotation from the profile: by default ten sections of thirty
  // empty lines, VAT 19.00 (23.00 for country "PL"), currency "Euro".
  bool OnNewDocument();
  // Before the quotation is replaced: true when the caller may go on. A
  // changed quotation asks "Änderungen in %s speichern ?"; Yes saves the
  // project through the registered project save.
  bool SaveModified();
  std::function<bool(CQEBDoc&)> ProjektSpeichern;  // the project save

  bool IsModified() const { return m_bModified; }
  void SetModifiedFlag(bool flag = true) { m_bModified = flag; }

  // --- the archive file (*.qeb)
  // Reads the file into the document. A newer, damaged or truncated file
  // is refused with its message and leaves the document as it was.
  bool LadeDatei(const std::string& pfad);
  // The same for archive bytes; `name` is the file name the messages show.
  bool LadeBytes(const std::string& bytes, const std::string& name);
  // Writes the document atomically in version 84; false after the message
  // when the file could not be written (the old file stays).
  bool SpeichereDatei(const std::string& pfad);
  // The archive bytes of the document (version 84).
  std::string ArchivBytes();
  // The path name a new quotation gets (folder "Global"/"DatPfad").
  const std::string& GetPathName() const { return m_strPathName; }
  void SetPathNameIntern(const std::string& pfad) { m_strPathName = pfad; }
  // The path name of a new quotation: its project number (or "unbenann")
  // in the data folder ("Global"/"DatPfad", else the current folder).
  std::string NeuerPfadName() const;

  // --- sections
  void AbschnitteLoeschen();
  // Deletes the sections from the one of that index on; the view lets go
  // of them first.
  void AbschnitteAbschneiden(std::size_t ab);
  void LeereAbschnitteEntfernen();
  void WaehrungUmstellen(const std::string& vorherigeWaehrung);
  void SortiereArtikel();
  void PosNrFreiBinden();
  int ResetDruckAuswahl();
  // Whether the sketch has something to draw: one chimney, and in the form
  // view a section with a designation and a system number of 0 or more.
  bool HatSkizzeninhalt() const;
  static int AktuellesQuartal(int monat);
  int AktuellesQuartal() const;
  CQebAbschnitt* NeuerAbschnitt();  // appended, numbered count + 1
  // Copies a section into the first empty section after the search start,
  // or into a new one at the end (command "Abschnitt kopieren...").
  // `andererNr` 0 copies the current section; otherwise the section with
  // that number. False after "Ungültiger Abschnitt!".
  bool OnAbschnittKopieren(bool aktuellen, int andererNr);
  // "&Abschnitt hinzufügen": a new section of 31 empty lines at the end
  // becomes the current one.
  void OnAbschnittHinzufuegen();
  // "Abschnitt löschen ...": the current section, or with `nachNummer` the
  // section of number `nr`. False after "Ungültiger Abschnitt!" (nothing
  // changed).
  bool AbschnittLoeschen(bool nachNummer, int nr);
  // Whether some section has lines with a quantity (its content flag).
  bool HatAbschnittMitInhalt() const;

  // --- project data
  // After the project data dialog was confirmed (its header is the
  // document's): the site's name lines become the construction project
  // (an empty line leaves its value), the customer discounts of every
  // section follow the customer, and the totals are computed again.
  void ProjektdatenUebernommen();

  // --- position numbers
  // Numbers every line with a quantity anew (per section, or on across the
  // sections in mode 1 without per-section numbering); others get "0".
  void NummeriereArtikel();
  // "&QEB-Vorgabe": mode 0; the lines are numbered anew when the mode was
  // another. Returns the mode before.
  int PositionsnummerVorgabe();
  // "&Freie Eingabe": mode 2, every position value bound to edit 1310.
  void PositionsnummerFrei();

  // --- settings ("&Optionen...")
  // What the settings dialog returns on OK.
  struct Optionen {
    double EuroFaktor = 1.0;
    bool KeineKundenrabatte = false;
    int PrintDem = 1;
    int EuroWahl = 1;  // no control of the dialog changes it
  };
  // The confirmed dialog: factor and discount switch taken, a changed VAT
  // rate, the print currencies, the currency and the national currency
  // written to the profile, the lines switched to the currency.
  void OptionenUebernehmen(const Optionen& o, const std::string& vorherigeWaehrung);
  // The dialog not confirmed: the VAT rate back to the one last written;
  // after Cancel also the currency.
  void OptionenVerwerfen(bool abgebrochen, const std::string& vorherigeWaehrung);
  // The profile key of the currency for the program's country code.
  static const char* WaehrungsSchluessel(const std::string& laenderkennung);

  // --- names and folders
  // The framework's path name, also written to "Global"/"LstPrj" and, with
  // `zuletzt`, put first in the list of recently used files.
  void SetPathName(const std::string& pfad, bool zuletzt = true);
  // The path the archive export proposes: "Global"/"DatPfad" (else the
  // current folder) and the title with ".qeb" unless it ends in ".QEB".
  std::string ArchivVorschlag() const;
  // The title: the file name of the path name.
  std::string Titel() const;

  // --- totals and discounts
  void BerechneGesamt();
  // False (nothing changed, message shown) when the net total is 0 or a
  // line with quantity carries a discount of 100 %.
  bool Mischkalkulation(double ziel);
  void WendeKundenrabatteAn();
  // Undo of the mixed calculation (command 40012): every line is priced
  // from the catalogue prices it was filled with again.
  void MischkalkulationRueckgaengig();
  // Books what the dialog "Sonstige Kosten" returned, with the document's
  // price and discount values KostenPreis and KostenRabatt: into `aendern`
  // when a cost line is changed, else into the first free line of the
  // section "Sonstige Kosten" (made from the first empty section, or
  // appended). The booked line, null for an empty text.
  CQebArtikel* SonstigeKostenBuchen(const std::string& text, double anzahl, CQebArtikel* aendern);

  // Sets the customer discount of every system entry of every section
  // again (after the customer changed).
  void AktualisiereSystemRabatte();
  double KundenRabatt(const std::string& warengruppe) const;

  // --- text placeholders
  std::string ErsetzePlatzhalter(const std::string& text) const;

  // CKWXBase.
  void Vorschlag(CWerte*) override {}
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;

  // Recomputes every line, section and the totals (creating one section of
  // 30 empty lines in an empty quotation in the form view) and shows the
  // section of the 0-based index.
  void Zeichnen(int index);

  // Recomputes the current section and the totals, then tells the view
  // (what the view's recalculation message does).
  void SummenNeu();

  // ---------------------------------------------------------------- members
  std::int32_t KwxInt = 0;
  CWDouble GesPreisInclMwst;
  CWDouble ZWSUMME_MIT_FRACHTKOSTEN;
  CWDouble FRACHTKOSTEN;
  CWDouble Farbzuschlag;
  std::string Projektjahr, AktuellesJahr, Monatsordner;
  CWString Bauvorhaben1, Bauvorhaben2;
  CWString StatusBemerkung;
  CQebAbschnitt* AktAbschnitt = nullptr;  // not owned
  CQebArtikel* AktArtikel = nullptr;      // not owned
  double GesLaenge = 0;
  std::int32_t AktivesLand = 0;
  std::int32_t SchalterA = 1, SchalterB = 1, SchalterC = 1, SchalterD = 0;
  bool NeuesDokumentLaeuft = false;
  bool LaedtArchiv = false;
  std::int32_t MischkalkulationAktiv = 0;
  std::int32_t KlemmbaenderBerechnen = 1;
  bool NummerBehalten = true;
  CWString Wiedervorlage;
  CQebProjekt Projekt;
  CWString Bemerkung;
  CWString BemerkungKopie;
  CWString Fusstext;
  CWDouble KostenPreis, KostenBetrag2, KostenRabatt;
  std::string Zahlungsbedingung;
  std::int32_t ReserveNachZahlung = 0;
  std::int32_t DruckAuswahl = 0;          // stored
  std::int32_t DruckAuswahlAktuell = -1;
  std::int32_t AusschrDruckModus = 0;
  std::int32_t Kopfdruck = 1, Absenderdruck = 1, Artikeldruck = 1;
  std::int32_t MwstEPDruck = 0;
  std::int32_t Anwenderdruck = 1, Firmadruck = 1;
  std::int32_t Artikelpreise = 1;         // print article prices
  std::int32_t BestellungMitPreisen = 1;
  std::int32_t RabatteDruck = 1, ZuschlagDruck = 1;
  std::int32_t ZuschlagArt = 0;
  bool NurEndbetrag = false;
  CWDouble MwstProz;
  double MwstBeiErstellung = 0;
  CWString Waehrung;
  CWString Landeswaehrung;
  std::int32_t AbschnittspreiseDruck = 1, GesamtsummeDruck = 1, MitMwstDruck = 1;
  std::string ErsterAusschrText;
  std::int32_t ReserveVorSysNr = -1;
  std::int32_t ErsteSysNr = -1;
  std::array<std::string, 20> SystemTexte;
  std::int32_t Zusammenfuehren = 0;  // merge flag
  std::int32_t Ganzzahlreserve = 0;
  bool Formularansicht = true;
  // From "Artikel&preis ändern" until the row editor takes the typed price.
  bool PreisEditAktiv = false;
  std::int32_t Berechnungsmarke = 0;
  // What the take-over of a calculated plant has to tell the user (the
  // plug-in's notes, the sections the catalogue left empty); the import
  // shows them once the conversion is done and empties the list. Not
  // stored.
  std::vector<std::string> Uebernahmehinweise;
  bool EinSchornstein = true;
  std::int32_t Sortiermodus = 0;
  double m_dEuroFaktor = 1.0;
  bool InAktuellenAbschnittLaden = false;
  std::array<std::string, 5> Textreserven;  // the last four are stored
  CWString Ueberschrift1, Ueberschrift;
  CWShort Lieferzeit;
  std::array<CWString, 28> Textwerte;  // the first seven are stored
  std::string PosPrefix;
  std::int32_t PosSchritt = 0, PosStart = 0;
  bool NummerJeAbschnitt = false, PositionJeAbschnitt = false;
  std::int32_t Positionsmodus = 0;  // 0 default, 1 continuous, 2 free input
  CQEBKunde Adressat;
  CQEBKunde Lieferung;
  std::vector<CSystem> SystemListe;
  std::vector<std::unique_ptr<CQebAbschnitt>> Abschnitte;
  double Nettobetrag = 0, NettobetragMwst = 0;
  CWDouble GesRabattProz;
  CWDouble GesFolgeRabattProz;
  CWDouble Prozentwert;
  CWDouble Endbetrag;
  CWDouble SummeBruttoMwst, NettoGesPreis, Reservebetrag;
  CWDouble SummeMaterialpreis;
  CWDouble SummeBrutto;
  double SummeNational = 0, SummeEuro = 0;
  CWDouble GesRabattWert, GesFolgeRabattWert;
  CWDouble GesNettoNational, GesNettoEuro;
  double GesBruttoNational = 0, GesBruttoEuro = 0, EingabeNational = 0, EingabeEuro = 0;
  std::int32_t StatusIndex = 0;
  CWDouble PRJZuschlag;
  double PRJZuschlagBetrag = 0;  // the TZ surcharge on the discounted sum
  CWDouble Prozentwert1, Prozentwert2, Prozentwert3;
  CWDouble LzProzent;         // "ProzLZ"
  CWDouble LzProzentPartner;  // "ProzLZPlivent"
  bool KeineKundenrabatte = false;
  double SummeMaterialpreisMwst = 0;
  double MwstBetrag = 0;
  CWString Textwert;
  std::string Datenstand;
  bool Gespeichert = false;
  // The project this quotation was loaded from or last saved as: its
  // number and the year folder of its tables; empty for a quotation not
  // yet stored. A save replaces this project without asking, any other
  // only after naming it.
  std::string GespeichertAls;
  std::string GespeichertIn;
  // The row of that project's header (QEBPRJ) as this quotation loaded or
  // saved it; 0 when unknown. Every save writes the header as a new row, so
  // another row there means another program saved the project since.
  long GespeicherteKopfzeile = 0;
  bool AbschnittMitRabatt = false;
  CAufbau Aufbau;
  // Print and price settings kept with a project (PRJDRUCK ARTERG,
  // LIEFPROART, LIEFARTPR, NURMONTIER; QEBPRJ LZSEPARAT, LZINEP).
  std::int32_t PrintDem = 1, PrintEuro = 0;  // "LUL"/"PrintDEM", "PrintEuro"
  std::int32_t ArtikelErgaenzungDruck = 0, LieferungProArtikel = 1;
  std::int32_t LieferArtikelpreise = 0, NurMontieren = 0;
  bool LzSeparat = true, LzInEp = false;
  // The running number and the date (dd.mm.yyyy) of the order, the
  // delivery note and the invoice of the sale, given when the document is
  // first printed and kept with the project (PRJDRUCK): every later print
  // carries the same.
  struct Beleg {
    std::string Nummer, Datum;
    bool operator==(const Beleg&) const = default;
  };
  enum BelegArt { BELEG_BESTELLUNG = 0, BELEG_LIEFERSCHEIN = 1, BELEG_RECHNUNG = 2 };
  std::array<Beleg, 3> Belege;

 private:
  // A scratch document that the program does not know (archive check).
  struct Stumm {};
  explicit CQEBDoc(Stumm);
  void Beschreibe();
  void SchreibeArchiv(zv::archive::ArchiveWriter& ar);
  void LiesArchiv(zv::archive::ArchiveReader& ar);
  void NachDemArchiv(bool geladen, const std::string& vorherigeWaehrung);
  CQebAbschnitt* Abschnitt(int nr);

  bool m_bModified = false;
  std::string m_strPathName;
};
