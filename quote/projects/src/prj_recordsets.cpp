// The row writers and readers of the project tables: how the quotation's
// header, addresses, sections, lines, follow-up and print settings map to
// columns and back.
#include <algorithm>
#include <cstdlib>

#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/text/string_table.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "quote/document/qebdoc.h"
#include "quote/projects/prj_tabellen.h"
#include "quote/projects/prj_texte.h"

using zv::xbase::Error;
using zv::xbase::SeekResult;

namespace {

// The conversion factor as the program held it: a float, whose double
// value is 1.9558299779891968.
constexpr float kFaktorF = 1.95583f;

// Scale 100 means two decimals, which is what the money columns of the layouts keep.
double r2(double x) { return Runden(x, 100.0); }

// DD.MM.YYYY to YYYYMMDD (characters 7-10, 4-5, 1-2); empty stays empty.
std::string DatumZuTabelle(const std::string& d) {
  // Takes year, month and day from offsets 6, 3 and 0. The result sorts by time as plain text,
  // which the date tags need. A text under 10 characters, such as one with a two-digit year, gives
  // an empty result; the characters themselves are not checked for being digits.
  if (d.size() < 10) return {};
  return d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2);
}

// YYYYMMDD to DD.MM.YYYY.
std::string DatumAusTabelle(const std::string& d) {
  // A blank date column arrives here trimmed to an empty text and stays empty instead of becoming
  // two lone dots.
  if (d.size() < 8) return {};
  return d.substr(6, 2) + "." + d.substr(4, 2) + "." + d.substr(0, 4);
}

using W = CQebProjekt;

// The document numbers and dates of PRJDRUCK, order, delivery note, invoice.
struct BelegSpalten {
  // Column of the document number, 20 characters wide in PRJDRUCK.
  const char* nummer;
  // Column of the document date, stored as eight digits with the year first.
  const char* datum;
};
// The position is the document kind: 0 order, 1 delivery note, 2 invoice. CQEBDoc::Belege and the
// argument of LiesBeleg use the same order, so entries must not be rearranged on one side alone.
constexpr BelegSpalten kBelegSpalten[3] = {{"BESTNR", "BESTDATUM"}, {"LIEFNR", "LIEFDATUM"}, {"RECHNR", "RECHDATUM"}};

// Fills the current row without flushing. The loop follows the size of Belege, which must not
// exceed the three column pairs above.
void SchreibeBelege(CPrjTabelle& t, const CQEBDoc& d) {
  for (std::size_t i = 0; i < d.Belege.size(); ++i) {
    t.SetWert(kBelegSpalten[i].nummer, d.Belege[i].Nummer);
    t.SetWert(kBelegSpalten[i].datum, DatumZuTabelle(d.Belege[i].Datum));
  }
}

// Reads the row the table stands on, so the caller has to find the project first.
void LiesBelege(CPrjTabelle& t, CQEBDoc& d) {
  for (std::size_t i = 0; i < d.Belege.size(); ++i) {
    d.Belege[i].Nummer = t.FeldTextGetrimmt(kBelegSpalten[i].nummer);
    d.Belege[i].Datum = DatumAusTabelle(t.FeldTextGetrimmt(kBelegSpalten[i].datum));
  }
}

// The header columns that are plain texts of the project header, in the
// order of the layout. (KUNDENNR is written right-aligned apart.)
struct TextSpalte {
  // Column name, the same in QEBPRJ and WIEDERVO.
  const char* feld;
  // Index for CQebProjekt::Text, which yields the text for writing and the place to store it when
  // reading.
  int wert;
};
// Serves both directions: SchreibeKopf writes through it and CSetQebProjekte::Laden reads through
// it, so an entry added here is saved and loaded at once. The customer number is loaded from
// EMKUNDENR; the right-aligned KUNDENNR is not read back.
const TextSpalte kKopfTexte[] = {
    {"PROJEKTNR", W::NUMMER}, {"BEARBEITER", W::BEARBEITER}, {"EMKUNDENR", W::KUNDENNR}, {"EMPMATCH", W::MATCHCODE},
    {"EMPNAME1", W::ENAME1},  {"EMPNAME2", W::ENAME2},       {"EMPNAME3", W::ENAME3},    {"EMPSTR", W::ESTRASSE},
    {"EMPLZ", W::EPLZ},       {"EMPORT", W::EORT},           {"EMPTEL", W::ETEL},        {"EMPFAX", W::EFAX},
    {"EMPHANDY", W::EHANDY},  {"EMPEMAIL", W::EEMAIL},       {"EMPURL", W::EWEB},        {"EMPANREDE", W::EANREDE},
    {"EMPANSPR", W::EANSPRECH}, {"STKUNDENR", W::SKUNDENNR}, {"STAMATCH", W::SMATCHCODE}, {"STANAME1", W::SNAME1},
    {"STANAME2", W::SNAME2},  {"STASTR", W::SSTRASSE},       {"STAPLZ", W::SPLZ},        {"STAORT", W::SORT},
    {"STATEL", W::STEL},      {"STAFAX", W::SFAX},           {"STAHANDY", W::SHANDY},    {"STAEMAIL", W::SEMAIL},
    {"STAURL", W::SWEB},      {"STAANREDE", W::SANREDE},     {"STAANSPR", W::SANSPRECH},
};

// The columns the header row and the follow-up row share, written from the
// document. The follow-up table has no EMPNAME3; SetWert ignores a column
// a table lacks and cuts a text to the width of the table's own field.
void SchreibeKopf(CPrjTabelle& t, CQEBDoc& doc) {
  const CQebProjekt& p = doc.Projekt;
  // The project number is stored in the form PrjSchluessel gives it, the same form the seeks use.
  // Writing the plain text instead could leave a row that its own key does not find.
  for (const TextSpalte& s : kKopfTexte)
    t.SetWert(s.feld, s.wert == W::NUMMER ? PrjSchluessel(p.Text(s.wert)) : p.Text(s.wert));
  // Right-aligned to 10 characters: "1234" is stored behind six blanks. WIEDERVO's column is
  // exactly that wide.
  t.SetWert("KUNDENNR", zv::text::fitWidth(p.Text(W::KUNDENNR), 10, zv::text::Align::Right));
  const CAufbau& a = doc.Aufbau;
  t.SetZahl("BODEN", a.Boden ? 1 : 0);
  t.SetZahl("INNEN", a.Innen ? 1 : 0);
  t.SetZahl("SCHACHT", a.Schacht ? 1 : 0);
  t.SetZahl("AUFSATZ", a.Aufsatz ? 1 : 0);
  t.SetZahl("VERSCHLEIF", a.Verschleiss ? 1 : 0);
  t.SetZahl("ZWEITPRUEF", a.Zweitpruefung ? 1 : 0);
  t.SetZahl("EINTRITT", a.Eintritt);
  t.SetMemo("BEMERKUNG", doc.Bemerkung.Text);
  t.SetMemo("FUSSTEXT", doc.Fusstext.Text);
  t.SetZahl("MWST", doc.MwstProz.Wert);
  t.SetWert("WAEHRUNG", doc.Waehrung.Text);
  t.SetZahl("RABATT", doc.GesRabattProz.Wert);
  t.SetWert("ARTSTAND", doc.Datenstand);
  t.SetZahl("STATUS", doc.StatusIndex);
  t.SetMemo("STATBEMERK", doc.StatusBemerkung.Text);
  t.SetWert("BAUVOR1", doc.Bauvorhaben1.Text);
  t.SetWert("BAUVOR2", doc.Bauvorhaben2.Text);
  // Stored year first, so that tag WIEDERVORL lists the follow-ups by time.
  t.SetWert("WIEDERVORL", DatumZuTabelle(doc.Wiedervorlage.Text));
  t.SetZahl("ZW_SUMME", doc.SummeNational);
  t.SetZahl("EURO_ZW", doc.SummeEuro);
  // The end total is the final amount of the printed quotation (freight,
  // surcharge and VAT included): the project lists of every program show it.
  const bool euroEnd = IstEuroWaehrung(doc.Waehrung.Text);
  const double end = doc.Endbetrag.Wert;
  // Endbetrag is in the quotation's own currency. That column takes the amount as it is, and the
  // other one is converted and rounded, so a euro quotation keeps its exact total in EURO_END and
  // gets a derived END_SUMME.
  t.SetZahl("END_SUMME", euroEnd ? r2(end * kUmrechnungskurs) : end);
  t.SetZahl("EURO_END", euroEnd ? end : r2(end / kUmrechnungskurs));
  t.SetZahl("SUMMRAB", doc.GesNettoNational.Wert);
  t.SetZahl("EURMRAB", doc.GesNettoEuro.Wert);
  // The entered price is kept in the quotation's currency and the other column is derived from it,
  // whatever the document holds there. With the factor 1.95583 an entry of 100 euros gives EINGPRE
  // 195.58, and a national entry of 100 gives EINGPREEUR 51.13. Laden repeats the same conversion,
  // so both places must use the same factor.
  if (IstEuroWaehrung(doc.Waehrung.Text)) {
    t.SetZahl("EINGPREEUR", doc.EingabeEuro);
    t.SetZahl("EINGPRE", r2(doc.EingabeEuro * static_cast<double>(kFaktorF)));
  } else {
    t.SetZahl("EINGPRE", doc.EingabeNational);
    t.SetZahl("EINGPREEUR", r2(doc.EingabeNational / static_cast<double>(kFaktorF)));
  }
  // Despite its name the column DIN carries the Berechnungsmarke, and Laden reads it back as such.
  t.SetZahl("DIN", doc.Berechnungsmarke);
  const std::string heute = HeuteAlsText();
  // The test looks at the row being written: a row saved again keeps its first date, while
  // AENDERUNG is replaced at each save. The caller must therefore stand on the project's row, or
  // on a blank one for a new project.
  if (t.FeldTextGetrimmt("ANLEGDATUM").empty()) t.SetWert("ANLEGDATUM", heute);
  t.SetWert("AENDERUNG", heute);
  t.SetZahl("POSNRMODUS", doc.Positionsmodus);
  t.SetZahl("POSSTART", doc.PosStart);
  t.SetZahl("POSSCHRITT", doc.PosSchritt);
  t.SetWert("POSPREFIX", doc.PosPrefix);
  t.SetZahl("POSNRABSCH", doc.NummerJeAbschnitt ? 1 : 0);
  t.SetZahl("POSABSCHN", doc.PositionJeAbschnitt ? 1 : 0);
  t.SetZahl("SORTFOLGE", doc.Sortiermodus);
  // Marks the row with the format version it was written in; Laden hands this number back to its
  // caller.
  t.SetZahl("DBVERS", kQebArchivVersion);
  t.SetZahl("ZU_ART", doc.ZuschlagArt);
  t.SetZahl("ZU_PROZ", doc.PRJZuschlag.Wert);
}

// A row writer ends with a flush; a row that could not be written is marked
// deleted, so that no half-written row stands for the project.
int FlushOderVerwerfen(CPrjTabelle& t) {
  // Returns the result of the first flush, even if the clean-up fails too, so the caller sees the
  // original cause.
  const int rc = t.Flush();
  if (rc != 0 && t.Tabelle()) {
    try {
      // The revert has to come first: it drops the refused values, which the second flush would
      // otherwise try to write again, and done later it would also drop the deletion mark.
      t.Tabelle()->revert();
      t.Tabelle()->setDeleted(true);
      t.Tabelle()->flush();
    } catch (const Error&) {
    }
  }
  return rc;
}

// Runs the column assignments of f on the current row and turns a table error into a return code:
// 0 for success, NotOpen for a closed table, otherwise the error's number. It does not flush, so 0
// means that the values were accepted, not that they are on disk.
template <class F>
int Schreibe(CPrjTabelle& t, F&& f) {
  if (!t.IstOffen()) return static_cast<int>(zv::xbase::ErrorCode::NotOpen);
  try {
    f();
  } catch (const Error& e) {
    ZeigeDbFehler(e);
    try {
      // Without the revert the columns assigned before the error would stay pending, and a later
      // flush could write a half-filled row.
      t.Tabelle()->revert();
    } catch (const Error&) {
    }
    return e.number();
  }
  return 0;
}

}  // namespace

// ----------------------------------------------------------------- QEBPRJ

CSetQebProjekte::CSetQebProjekte(std::string pfad)
    : CPrjProjektTabelle(QebPrjLayout(), std::move(pfad), "PRIMKEY", "PRIMKEY") {
  // The result of open is not kept. On a table that failed to open the writers return NotOpen,
  // because Schreibe asks IstOffen before touching it.
  open();
}

// Neither seeks nor appends: the row the table stands on is overwritten, so the caller must have
// positioned it. The flush follows only when all columns were accepted; otherwise the first error
// is returned.
int CSetQebProjekte::Speichern(CQEBDoc& doc) {
  const int rc = Schreibe(*this, [&] {
    SchreibeKopf(*this, doc);
    // From here on come the columns that QEBPRJ has and WIEDERVO lacks, which is why they are not
    // in SchreibeKopf.
    SetZahl("FRABATT", doc.GesFolgeRabattProz.Wert);
    // The column is of character type, so the number is written as digits, and Laden turns them
    // back with atol.
    SetWert("LIEFERZEIT", zv::text::format("%d", static_cast<int>(doc.Lieferzeit.Wert)));
    SetZahl("FRACHT", doc.FRACHTKOSTEN.Wert);
    SetZahl("NETTOPRJ", doc.KeineKundenrabatte ? 1 : 0);
    SetZahl("LZSEPARAT", doc.LzSeparat ? 1 : 0);
    SetZahl("LZINEP", doc.LzInEp ? 1 : 0);
    SetZahl("FARB_ZU", doc.Farbzuschlag.Wert);
  });
  return rc != 0 ? rc : FlushOderVerwerfen(*this);
}

// Fills the document from the current row and returns the row's DBVERS, not an error code. It can
// stop for a question to the user when the tax rates differ. The order matters in two places: the
// currency must be loaded before the entered price, and the tax question is settled before the
// remaining fields are filled.
int CSetQebProjekte::Laden(CQEBDoc& doc) {
  CQebProjekt& p = doc.Projekt;
  for (const TextSpalte& s : kKopfTexte) p.Text(s.wert) = FeldTextGetrimmt(s.feld);
  auto ja = [&](const char* f) { return Ganz(f) != 0; };
  doc.Aufbau.Boden = ja("BODEN");
  doc.Aufbau.Innen = ja("INNEN");
  doc.Aufbau.Schacht = ja("SCHACHT");
  doc.Aufbau.Aufsatz = ja("AUFSATZ");
  doc.Aufbau.Verschleiss = ja("VERSCHLEIF");
  doc.Aufbau.Zweitpruefung = ja("ZWEITPRUEF");
  doc.Aufbau.Eintritt = static_cast<std::int32_t>(Ganz("EINTRITT"));
  // Memos are read untrimmed, since blanks and line ends belong to the text. The copy is set to
  // the same text, so both agree right after loading.
  doc.Bemerkung.Text = FeldText("BEMERKUNG");
  doc.BemerkungKopie.Text = doc.Bemerkung.Text;
  doc.Fusstext.Text = FeldText("FUSSTEXT");

  const double mwst = Zahl("MWST");
  // At this point the document still holds its own rate and the row holds the saved one. Equal
  // rates need no question. The exact comparison suits whole rates such as 19, which doubles hold
  // exactly.
  if (mwst != doc.MwstProz.Wert) {
    // Shows a rate with two decimals and a comma: 19 becomes "19,00 %".
    auto prozent = [](double v) {
      std::string s = zv::text::format("%.2f", v);
      std::replace(s.begin(), s.end(), '.', ',');
      return s + " %";
    };
    // The text resource has to contain two %s places, first for the saved rate and then for the
    // document's rate.
    const std::string frage = zv::text::format(zv::text::loadString(IDS_PRJ_MWST_FRAGE).c_str(),
                                               prozent(mwst).c_str(), prozent(doc.MwstProz.Wert).c_str());
    // Behind the question the window shows the emptied quotation.
    doc.Zeichnen(0);
    // Yes keeps the document's rate; with any other answer the saved rate takes over.
    if (kwx::messages().messageBox(frage, {}, kwx::Buttons::YesNo, kwx::Icon::Question) != kwx::Answer::Yes)
      doc.MwstProz.Wert = mwst;
    if (auto* v = QebUmgebung().Ansicht) v->Einblenden(false);
    // The redraw may have made an empty section in the emptied quotation;
    // sections of a quotation being merged into stay.
    if (!doc.Zusammenfuehren) doc.AbschnitteLoeschen();
  }
  doc.Waehrung.Text = FeldTextGetrimmt("WAEHRUNG");
  doc.GesRabattProz.Wert = Zahl("RABATT");
  doc.Datenstand = FeldTextGetrimmt("ARTSTAND");
  doc.StatusIndex = static_cast<std::int32_t>(Ganz("STATUS"));
  doc.StatusBemerkung.Text = FeldText("STATBEMERK");
  doc.Bauvorhaben1.Text = FeldTextGetrimmt("BAUVOR1");
  doc.Bauvorhaben2.Text = FeldTextGetrimmt("BAUVOR2");
  doc.Wiedervorlage.Text = DatumAusTabelle(FeldTextGetrimmt("WIEDERVORL"));
  doc.SummeNational = Zahl("ZW_SUMME");
  doc.SummeEuro = Zahl("EURO_ZW");
  // Speichern wrote these two columns from Endbetrag; here they go to the GesBrutto pair, and
  // Endbetrag itself is not set.
  doc.GesBruttoNational = Zahl("END_SUMME");
  doc.GesBruttoEuro = Zahl("EURO_END");
  doc.GesNettoEuro.Wert = Zahl("EURMRAB");
  doc.GesNettoNational.Wert = Zahl("SUMMRAB");
  // Relies on Waehrung, loaded above. The column in the quotation's currency is read and the other
  // amount is calculated anew, so a differing value in the second column has no effect. The total
  // including tax starts from the same entered amount.
  if (IstEuroWaehrung(doc.Waehrung.Text)) {
    doc.EingabeEuro = Zahl("EINGPREEUR");
    doc.EingabeNational = r2(doc.EingabeEuro * static_cast<double>(kFaktorF));
    doc.GesPreisInclMwst.Wert = doc.EingabeEuro;
  } else {
    doc.EingabeNational = Zahl("EINGPRE");
    doc.EingabeEuro = r2(doc.EingabeNational / static_cast<double>(kFaktorF));
    doc.GesPreisInclMwst.Wert = doc.EingabeNational;
  }
  // The shown date is that of the last save, or the creation date if that is blank. With both
  // blank the header keeps the date it had.
  std::string datum = FeldTextGetrimmt("AENDERUNG");
  if (datum.empty()) datum = FeldTextGetrimmt("ANLEGDATUM");
  if (!datum.empty()) p.Text(W::DATUM) = DatumAusTabelle(datum);
  doc.Berechnungsmarke = static_cast<std::int32_t>(Ganz("DIN"));
  doc.Positionsmodus = static_cast<std::int32_t>(Ganz("POSNRMODUS"));
  doc.PosStart = static_cast<std::int32_t>(Ganz("POSSTART"));
  doc.PosSchritt = static_cast<std::int32_t>(Ganz("POSSCHRITT"));
  doc.PosPrefix = FeldTextGetrimmt("POSPREFIX");
  doc.NummerJeAbschnitt = ja("POSNRABSCH");
  doc.Sortiermodus = static_cast<std::int32_t>(Ganz("SORTFOLGE"));
  doc.PositionJeAbschnitt = ja("POSABSCHN");
  doc.ZuschlagArt = static_cast<std::int32_t>(Ganz("ZU_ART"));
  doc.PRJZuschlag.Wert = Zahl("ZU_PROZ");
  doc.KeineKundenrabatte = ja("NETTOPRJ");
  doc.LzSeparat = ja("LZSEPARAT");
  doc.LzInEp = ja("LZINEP");
  doc.Farbzuschlag.Wert = Zahl("FARB_ZU");
  doc.GesFolgeRabattProz.Wert = Zahl("FRABATT");
  // A blank or non-numeric column gives 0, as atol does.
  doc.Lieferzeit.Wert = static_cast<std::int32_t>(std::atol(FeldTextGetrimmt("LIEFERZEIT").c_str()));
  doc.FRACHTKOSTEN.Wert = Zahl("FRACHT");
  return static_cast<int>(Ganz("DBVERS"));
}

// Returns the month of the last change as two digits, "03" for March, or an empty text if the
// project is not found or its date is too short. The seek moves the table to the found row, so
// values of a previous row must be read before this call.
std::string CSetQebProjekte::GetAenderungsMonat(const std::string& projektNr) {
  if (SeekProjekt(projektNr) != kGefunden) return {};
  const std::string d = FeldTextGetrimmt("AENDERUNG");
  return d.size() >= 6 ? d.substr(4, 2) : std::string();
}

// --------------------------------------------------------------- QEBPRJLI

namespace {
// The position in this list is the index into CQEBKunde::Werte. Both lists must keep that order
// and their fourteen entries, since Speichern and Laden walk them with one counter.
const char* const kLSpalten[14] = {"LNAME1", "LNAME2", "LSTRASSE", "LPLZ", "LORT",   "LKDNR",  "LMATCH",
                                   "LANREDE", "LTEL",  "LFAX",     "LHANDY", "LEMAIL", "LURL", "LANSPR"};
// Same order as the L columns; the fax column breaks the pattern and is called ATFAX.
const char* const kASpalten[14] = {"ANAME1", "ANAME2", "ASTRASSE", "APLZ", "AORT",   "AKDNR",  "AMATCH",
                                   "AANREDE", "ATEL",  "ATFAX",    "AHANDY", "AEMAIL", "AURL", "AANSPR"};
}  // namespace

CSetQebPrjLiefer::CSetQebPrjLiefer(std::string pfad)
    : CPrjProjektTabelle(QebPrjLiLayout(), std::move(pfad), "PRIMKEY", "PRIMKEY") {
  open();
}

// Mind the order of the arguments: the addressee comes first and goes to the A columns, the
// delivery address second and goes to the L columns. Laden takes them in the same order.
int CSetQebPrjLiefer::Speichern(const std::string& projektNr, const CQEBKunde& adressat,
                                const CQEBKunde& lieferung) {
  const int rc = Schreibe(*this, [&] {
    SetWert("PRJNR", PrjSchluessel(projektNr));
    for (int i = 0; i < 14; ++i) {
      SetWert(kLSpalten[i], lieferung.Werte[i].Text);
      SetWert(kASpalten[i], adressat.Werte[i].Text);
    }
  });
  return rc != 0 ? rc : FlushOderVerwerfen(*this);
}

// Expects the table to stand on the project's row and overwrites all fourteen values of both
// addresses, with empty texts where a column is blank.
void CSetQebPrjLiefer::Laden(CQEBKunde& adressat, CQEBKunde& lieferung) {
  for (int i = 0; i < 14; ++i) {
    lieferung.Werte[i].Text = FeldTextGetrimmt(kLSpalten[i]);
    adressat.Werte[i].Text = FeldTextGetrimmt(kASpalten[i]);
  }
}

// --------------------------------------------------------------- PRJABSCH

CSetQebPrjAbschnitte::CSetQebPrjAbschnitte(std::string pfad)
    : CPrjProjektTabelle(PrjAbschLayout(), std::move(pfad), "PRIMKEY", "PROJEKTNR") {
  // Unlike in the tables with one row per project, PRIMKEY and PROJEKTNR are different keys here:
  // PRIMKEY also contains the section number.
  open();
}

// Fills the current row and returns without flushing, so the caller can write several sections and
// still has to see to the flush.
int CSetQebPrjAbschnitte::Speichern(const std::string& projektNr, const CQebAbschnitt& a) {
  return Schreibe(*this, [&] {
    SetWert("PROJEKTNR", PrjSchluessel(projektNr));
    SetZahl("ABSCHN_NR", a.AbschnNr.Wert);
    SetZahl("ALTERTNAT", a.Alternativ);
    SetZahl("MITTEXT", a.MitText);
    SetWert("BEZEICH", a.Bezeich.Text);
    SetWert("SYSTEM", a.System.Text);
    SetZahl("SYSNR", a.SysNr.Wert);
    SetZahl("DURCHM", a.Durchm.Wert);
    SetZahl("RABATT", a.Rabatt.Wert);
    SetMemo("AUSSCHRTXT", a.AusschrText);
    SetWert("ANMERK", a.Anmerk.Text);
    SetZahl("ZW_SUMME", a.ZwSumme);
    SetZahl("EURO_ZW", a.EuroZw);
    SetZahl("END_SUMME", a.EndSumme);
    SetZahl("EURO_END", a.EuroEnd);
    SetZahl("LAENGE", a.Laenge.Wert);
    SetZahl("LAENGEFLAG", a.Laenge.Status);
    SetZahl("ART", a.Art);
    // The column is numeric and two wide: a prefix of one or two digits is
    // stored, any other prefix leaves it blank rather than failing the row.
    const std::string& pp = a.PosPrefix;
    // "7" and "12" are stored as numbers, so "07" comes back as "7". "A1" and the three digits
    // "100" are left out. The length test also keeps atoi within the two digits the column holds.
    if (!pp.empty() && pp.size() <= 2 && pp.find_first_not_of("0123456789") == std::string::npos)
      SetZahl("POSPREFIX", std::atoi(pp.c_str()));
    SetZahl("ZUSCHLAG", a.Zuschlag.Wert);
    SetZahl("MITFARBZU", a.MitFarbZu);
  });
}

void CSetQebPrjAbschnitte::Laden(CQebAbschnitt& a) {
  a.AbschnNr.Wert = static_cast<std::int32_t>(Ganz("ABSCHN_NR"));
  a.Alternativ = static_cast<std::int32_t>(Ganz("ALTERTNAT"));
  a.MitText = static_cast<std::int32_t>(Ganz("MITTEXT"));
  a.Bezeich.Text = FeldTextGetrimmt("BEZEICH");
  a.System.Text = FeldTextGetrimmt("SYSTEM");
  a.SysNr.Wert = static_cast<std::int32_t>(Ganz("SYSNR"));
  a.Durchm.Wert = static_cast<std::int32_t>(Ganz("DURCHM"));
  a.Rabatt.Wert = Zahl("RABATT");
  a.AusschrText = FeldText("AUSSCHRTXT");
  a.Anmerk.Text = FeldTextGetrimmt("ANMERK");
  a.Art = static_cast<std::int32_t>(Ganz("ART"));
  a.ZwSumme = Zahl("ZW_SUMME");
  a.EuroZw = Zahl("EURO_ZW");
  a.EndSumme = Zahl("END_SUMME");
  a.EuroEnd = Zahl("EURO_END");
  a.PosPrefix = FeldTextGetrimmt("POSPREFIX");
  // The numeric column delivers a single digit right-aligned, as " 7"; the leading blanks are
  // removed here. If nothing but blanks is left, find_first_not_of returns npos and the whole text
  // is erased.
  a.PosPrefix.erase(0, a.PosPrefix.find_first_not_of(' ') == std::string::npos ? a.PosPrefix.size()
                                                                                 : a.PosPrefix.find_first_not_of(' '));
  a.Laenge.Wert = Zahl("LAENGE");
  a.Zuschlag.Wert = Zahl("ZUSCHLAG");
  a.MitFarbZu = static_cast<std::int32_t>(Ganz("MITFARBZU"));
  // A length of 0 sets status 2 whatever LAENGEFLAG says. It has to come after Laenge.Wert is
  // loaded, since it tests that value.
  a.Laenge.Status = a.Laenge.Wert == 0.0 ? 2 : static_cast<std::int16_t>(Ganz("LAENGEFLAG"));
}

// Searches PRIMKEY with the project number alone, the leading part of the key. As the section
// number follows it in the key, the first hit is the project's lowest section.
int CSetQebPrjAbschnitte::SeekErster(const std::string& projektNr) {
  if (Top() < 0) return -1;
  return Seek("PRIMKEY", PrjSchluessel(projektNr));
}

// Goes on from the row where SeekErster or the previous call left the table, so no other seek on
// this table may come in between.
int CSetQebPrjAbschnitte::SeekNaechster(const std::string& projektNr) {
  return SeekNaechsterSchluessel(PrjSchluessel(projektNr));
}

int CSetQebPrjAbschnitte::LoescheProjekt(const std::string& projektNr) {
  // The deletion's result is kept across the packing and returned; the packing does not change it.
  const int rc = CPrjProjektTabelle::LoescheProjekt(projektNr);
  // The group lock moves with the packed table to its new file.
  Packen();
  return rc;
}

// --------------------------------------------------------------- PRJARTIK

CSetQebPrjArtikel::CSetQebPrjArtikel(std::string pfad)
    : CPrjProjektTabelle(PrjArtikLayout(), std::move(pfad), "PRIMKEY", "PROJEKTNR") {
  open();
}

CSetQebPrjArtikel::~CSetQebPrjArtikel() = default;

// Like the section writer this does not flush. The section number comes as an argument, not from
// the line, so the caller decides to which section the line belongs.
int CSetQebPrjArtikel::Speichern(const std::string& projektNr, int abschnNr, const CQebArtikel& z) {
  return Schreibe(*this, [&] {
    SetWert("PROJEKTNR", PrjSchluessel(projektNr));
    SetZahl("ABSCHN_NR", abschnNr);
    SetWert("POSNR", z.PosNr.Text);
    SetWert("ARTNR", z.ArtNr.Text);
    SetWert("MATCH", z.Match.Text);
    // A first designation too long for its column goes whole into the memo.
    // Otherwise the memo keeps the line's own additional text, which the
    // load reads back from it.
    if (zv::text::utf8ToCp1252(z.Bezeich1.Text).size() <= 64) {
      // The length is measured in code page 1252, where an umlaut takes one byte, not in UTF-8,
      // where it takes two: 64 umlauts still fit the column.
      SetWert("BEZEICH1", z.Bezeich1.Text);
      if (!z.Zusatz.empty()) SetMemo("ZUSATZ", z.Zusatz);
    } else {
      // BEZEICH1 is deliberately left unwritten: Laden recognises a long designation by that
      // column being empty.
      SetMemo("ZUSATZ", z.Bezeich1.Text);
    }
    SetWert("BEZEICH2", z.Bezeich2.Text);
    SetZahl("EPREIS", z.PreisNational);
    SetZahl("DEM_ORG", z.DemOrg);
    SetZahl("EURO_EP", z.PreisEuro);
    SetZahl("EURO_ORG", z.EuroOrg);
    SetZahl("ANZAHL", z.Anzahl.Wert);
    SetZahl("RABATT", z.Rabatt.Wert);
    SetZahl("ZUSCHLAG", z.Zuschlag.Wert);
    SetZahl("ZW_SUMME", z.ZwSumme);
    SetZahl("EURO_ZW", z.EuroZw);
    SetZahl("END_SUMME", z.EndSumme);
    SetZahl("EURO_END", z.EuroEnd);
    SetZahl("LAENGE", z.Laenge.Wert);
    SetZahl("ALTERNAT", z.Alternativ);
    SetZahl("DURCHM", z.Durchm.Wert);
    SetWert("SYSTEM", z.System.Text);
    SetZahl("SYSNR", z.SysNr.Wert);
    SetZahl("ZORDNR", z.ZordNr);
    SetWert("SORT", z.Sort.Text);
    SetZahl("SONDERAK", z.SonderAk);
    // A value of 1 is stored as 1 and any other as 0, so other values do not survive a save and
    // load.
    SetZahl("MASZNR", z.MaszNr == 1 ? 1 : 0);
    SetZahl("GEWICHT", z.Gewicht.Wert);
    SetZahl("TZGR", z.TzGr.Wert);
    SetMemo("BEZORTF", z.BezOrtf);
    SetZahl("POSART", z.PosArt);
  });
}

// Keeps the project's euro factor in a row of its own among the lines, under article number KURS
// in section 1. The factor is stored as text with six decimals, 1.95583 as "1.955830".
// LadeAbschnitt does not filter this row out, because it has an article number, so whoever loads
// section 1 has to expect it.
int CSetQebPrjArtikel::SpeichereEuroFaktor(const std::string& projektNr, double faktor) {
  const int rc = Schreibe(*this, [&] {
    SetWert("PROJEKTNR", PrjSchluessel(projektNr));
    SetZahl("ABSCHN_NR", 1);
    SetWert("ARTNR", "KURS");
    SetWert("BEZEICH1", "m_dEuroFaktor");
    SetWert("BEZEICH2", zv::text::format("%f", faktor));
  });
  return rc != 0 ? rc : Flush();
}

// Reads one line from the current row without moving the table, which lets LadeAbschnitt call it
// in the middle of its key walk.
void CSetQebPrjArtikel::Laden(CQebArtikel& z) {
  z.PosNr.Text = FeldTextGetrimmt("POSNR");
  // atoi takes the leading digits: "12a" gives 12, and a number starting with a letter gives 0.
  z.PosZahl.Wert = std::atoi(z.PosNr.Text.c_str());
  z.ArtNr.Text = FeldTextGetrimmt("ARTNR");
  z.Match.Text = FeldTextGetrimmt("MATCH");
  z.Bezeich1.Text = FeldTextGetrimmt("BEZEICH1");
  // Has to be read before the test that follows, which moves this text into an empty designation.
  z.Zusatz = FeldText("ZUSATZ");
  // A designation too long for BEZEICH1 was stored in the memo: it is the
  // designation, not also an additional text of the line.
  if (z.Bezeich1.Text.empty()) z.Bezeich1.Text = std::move(z.Zusatz), z.Zusatz.clear();
  z.Bezeich2.Text = FeldTextGetrimmt("BEZEICH2");
  z.PreisNational = Zahl("EPREIS");
  z.DemOrg = Zahl("DEM_ORG");
  z.PreisEuro = Zahl("EURO_EP");
  z.EuroOrg = Zahl("EURO_ORG");
  z.Anzahl.Wert = Zahl("ANZAHL");
  z.Rabatt.Wert = Zahl("RABATT");
  z.Zuschlag.Wert = Zahl("ZUSCHLAG");
  z.ZwSumme = Zahl("ZW_SUMME");
  z.EuroZw = Zahl("EURO_ZW");
  z.EndSumme = Zahl("END_SUMME");
  z.EuroEnd = Zahl("EURO_END");
  z.Laenge.Wert = Zahl("LAENGE");
  z.Gewicht.Wert = Zahl("GEWICHT");
  z.Alternativ = static_cast<std::int32_t>(Ganz("ALTERNAT"));
  z.Durchm.Wert = static_cast<std::int32_t>(Ganz("DURCHM"));
  z.System.Text = FeldTextGetrimmt("SYSTEM");
  z.SysNr.Wert = static_cast<std::int32_t>(Ganz("SYSNR"));
  z.ZordNr = static_cast<std::int32_t>(Ganz("ZORDNR"));
  z.Sort.Text = FeldTextGetrimmt("SORT");
  z.SonderAk = static_cast<std::int32_t>(Ganz("SONDERAK"));
  z.TzGr.Wert = static_cast<std::int32_t>(Ganz("TZGR"));
  z.PosArt = static_cast<std::int32_t>(Ganz("POSART"));
  z.MaszNr = static_cast<std::int32_t>(Ganz("MASZNR"));
  z.BezOrtf = FeldText("BEZORTF");
}

// Returns the section's lines in print order and hands their ownership to the caller. A closed
// table gives an empty list. After a table error the message is shown, and the lines read up to
// then are still sorted and returned.
std::vector<std::unique_ptr<CQebArtikel>> CSetQebPrjArtikel::LadeAbschnitt(const std::string& projektNr,
                                                                          int abschnNr) {
  std::vector<std::unique_ptr<CQebArtikel>> zeilen;
  if (!m_pTabelle) return zeilen;
  // The rows of the section by key on tag SEARCH, each read where the key
  // walk stands; then ordered by SORT (rows with the same SORT keep their
  // key order). This is the query "PROJEKTNR = '…' .and. ABSCHN_NR = …"
  // sorted by SORT, without the project number ever becoming part of an
  // expression. A row is a line when it holds an article number, a
  // designation or an additional text.
  const std::string schluessel = PrjSchluessel(projektNr) + zv::text::format("%3d", abschnNr);
  // Keeps the untrimmed SORT text beside its line, because Laden trims the copy in the line and
  // the comparison is to work on the column's full content.
  std::vector<std::pair<std::string, std::unique_ptr<CQebArtikel>>> treffer;
  try {
    // The tag must be selected before the seek, since seek and seekNext follow the active one. The
    // search text ends in the section number as "%3d", so 7 becomes "  7", just as
    // STR(ABSCHN_NR,3,0) builds it in the index.
    m_pTabelle->selectTag("SEARCH");
    SeekResult r = m_pTabelle->seek(schluessel, true);
    while (r == SeekResult::Found) {
      if (!m_pTabelle->deleted() &&
          (!FeldTextGetrimmt("ARTNR").empty() || !FeldTextGetrimmt("BEZEICH1").empty() || !FeldText("ZUSATZ").empty())) {
        auto z = std::make_unique<CQebArtikel>();
        Laden(*z);
        treffer.emplace_back(FeldText("SORT"), std::move(z));
      }
      // Stands outside the condition, so that deleted and empty rows are stepped over as well;
      // inside it the loop would never leave such a row.
      r = m_pTabelle->seekNext(schluessel);
    }
  } catch (const Error& e) {
    ZeigeDbFehler(e);
  }
  std::stable_sort(treffer.begin(), treffer.end(), [](const auto& a, const auto& b) {
    return CQebArtikel::VergleicheSort(a.first, b.first) < 0;
  });
  zeilen.reserve(treffer.size());
  for (auto& t : treffer) zeilen.push_back(std::move(t.second));
  return zeilen;
}

// --------------------------------------------------------------- WIEDERVO

CSetQebWiedervorlage::CSetQebWiedervorlage(std::string pfad)
    : CPrjProjektTabelle(WiedervoLayout(), std::move(pfad), "PRIMKEY", "PRIMKEY") {
  open();
}

// Writes the same header as the project row through SchreibeKopf, so the two agree wherever both
// tables have the column. The current row is overwritten, and the caller positions it.
int CSetQebWiedervorlage::Speichern(CQEBDoc& doc) {
  const int rc = Schreibe(*this, [&] {
    SchreibeKopf(*this, doc);
    // HeuteAlsText has the year in front, as in the date columns, so its first four characters are
    // the year.
    SetWert("SAVEYEAR", HeuteAlsText().substr(0, 4));
  });
  return rc != 0 ? rc : FlushOderVerwerfen(*this);
}

// --------------------------------------------------------------- PRJDRUCK

CSetPrjDruck::CSetPrjDruck(std::string pfad)
    : CPrjProjektTabelle(PrjDruckLayout(), std::move(pfad), "PRIMKEY", "PRIMKEY") {
  open();
}

// Reverse of Speichern, column by column; a setting added in one must be added in the other. The
// table must stand on the project's row.
void CSetPrjDruck::Laden(CQEBDoc& d) {
  auto g = [&](const char* f) { return static_cast<std::int32_t>(Ganz(f)); };
  d.DruckAuswahl = g("WASDRUCKEN");
  d.Ueberschrift.Text = FeldTextGetrimmt("UEBERSCHR");
  d.Kopfdruck = g("KOPF");
  d.Absenderdruck = g("ABSENDER");
  d.Firmadruck = g("FIRMA");
  d.Artikeldruck = g("ARTIKEL");
  d.AusschrDruckModus = g("WIEAUSSCHR");
  d.Artikelpreise = g("UEBERARTPR");
  d.MitMwstDruck = g("MITMWST");
  d.AbschnittspreiseDruck = g("ABSCHNPR");
  d.GesamtsummeDruck = g("GESSUMME");
  // MWSTINART holds the discount switch in both directions. Tying the column to the tax setting
  // instead would misread the rows already stored.
  d.RabatteDruck = g("MWSTINART");
  d.ZuschlagDruck = g("ZUSCHLAG");
  d.ArtikelErgaenzungDruck = g("ARTERG");
  d.LieferungProArtikel = g("LIEFPROART");
  d.NurMontieren = g("NURMONTIER");
  d.LieferArtikelpreise = g("LIEFARTPR");
  d.NurEndbetrag = g("NURENDBETR") != 0;
  LiesBelege(*this, d);
}

int CSetPrjDruck::Speichern(CQEBDoc& d) {
  const int rc = Schreibe(*this, [&] {
    // The key is written here because this table does not go through SchreibeKopf, which sets it
    // for the header tables.
    SetWert("PROJEKTNR", PrjSchluessel(d.Projekt.Text(CQebProjekt::NUMMER)));
    SetZahl("WASDRUCKEN", d.DruckAuswahl);
    SetWert("UEBERSCHR", d.Ueberschrift.Text);
    SetZahl("KOPF", d.Kopfdruck);
    SetZahl("ABSENDER", d.Absenderdruck);
    SetZahl("FIRMA", d.Firmadruck);
    SetZahl("ARTIKEL", d.Artikeldruck);
    SetZahl("WIEAUSSCHR", d.AusschrDruckModus);
    SetZahl("UEBERARTPR", d.Artikelpreise);
    SetZahl("MITMWST", d.MitMwstDruck);
    SetZahl("ABSCHNPR", d.AbschnittspreiseDruck);
    SetZahl("GESSUMME", d.GesamtsummeDruck);
    SetZahl("MWSTINART", d.RabatteDruck);
    SetZahl("ZUSCHLAG", d.ZuschlagDruck);
    SetZahl("ARTERG", d.ArtikelErgaenzungDruck);
    SetZahl("LIEFPROART", d.LieferungProArtikel);
    SetZahl("NURMONTIER", d.NurMontieren);
    SetZahl("LIEFARTPR", d.LieferArtikelpreise);
    SetZahl("NURENDBETR", d.NurEndbetrag ? 1 : 0);
    // Belongs to the same Schreibe call as the settings, so an error in a document column also
    // reverts the settings assigned before it.
    SchreibeBelege(*this, d);
  });
  return rc != 0 ? rc : FlushOderVerwerfen(*this);
}

// Returns number and date of one document from the current row. art indexes kBelegSpalten directly
// and has to be 0, 1 or 2; a blank date comes back empty.
std::pair<std::string, std::string> CSetPrjDruck::LiesBeleg(int art) {
  const BelegSpalten& s = kBelegSpalten[art];
  return {FeldTextGetrimmt(s.nummer), DatumAusTabelle(FeldTextGetrimmt(s.datum))};
}

// Updates the six document columns of an existing row and leaves the print settings alone. It
// creates no row: if the project has none, the seek's result is returned and nothing is written.
int CSetPrjDruck::SpeichereBelege(const std::string& projektNr, const CQEBDoc& d) {
  const int gefunden = SeekProjekt(projektNr);
  if (gefunden != kGefunden) return gefunden;
  int rc = Schreibe(*this, [&] { SchreibeBelege(*this, d); });
  if (rc == 0) rc = Flush();
  // A row that could not be written keeps what it held: its other
  // settings are the project's.
  if (rc != 0 && Tabelle()) {
    // Needed when the flush failed, as Schreibe has already reverted after an error of its own.
    // FlushOderVerwerfen would not do here, because it marks the row deleted.
    try {
      Tabelle()->revert();
    } catch (const Error&) {
    }
  }
  return rc;
}

// ----------------------------------------------------------------- RABATT

CSetRabatt::CSetRabatt(std::string pfad) : CPrjTabelle(RabattLayout(), std::move(pfad)) { open(); }

// Looks the discount up under two spellings of the key. A closed table, a missing row and a table
// error all give 0.0, so the caller cannot tell them from a stored discount of 0.
double CSetRabatt::GetRabatt(const std::string& kundenNr, const std::string& warengruppe) {
  if (!m_pTabelle) return 0.0;
  using zv::text::Align;
  // Leaves the table on the row it found, which is why Zahl may be read straight after a true
  // result. Deleted rows with the same key are passed over.
  auto suche = [&](const std::string& schluessel) {
    try {
      m_pTabelle->selectTag("PRIMKEY");
      SeekResult r = m_pTabelle->seek(schluessel, true);
      while (r == SeekResult::Found && m_pTabelle->deleted()) r = m_pTabelle->seekNext(schluessel);
      return r == SeekResult::Found;
    } catch (const Error& e) {
      ZeigeDbFehler(e);
      return false;
    }
  };
  // First spelling: both parts left-aligned. Customer "1234" and group "007" are sought as "1234",
  // six blanks and "007".
  if (suche(zv::text::fitWidth(kundenNr, 10) + zv::text::fitWidth(warengruppe, 3))) return Zahl("RABATT");
  std::string wg = warengruppe;
  while (!wg.empty() && wg.front() == '0') wg.erase(0, 1);
  // Second spelling: the customer number right-aligned and the group without leading zeros, so the
  // same pair becomes six blanks, "1234", "7" and two blanks. A group of zeros alone becomes three
  // blanks.
  if (suche(zv::text::fitWidth(kundenNr, 10, Align::Right) + zv::text::fitWidth(wg, 3))) return Zahl("RABATT");
  return 0.0;
}

// ----------------------------------------------------------------- PLZORT

CTabPlzOrt::CTabPlzOrt(std::string pfad) : CPrjTabelle(PlzOrtLayout(), std::move(pfad)) {
  // A result of 0 means the table is open; the tag may be selected only then.
  if (open() == 0) {
    try {
      m_pTabelle->selectTag("PLZ");
    } catch (const Error& e) {
      ZeigeDbFehler(e);
    }
  }
}

// Collects the towns of a postcode in orte and returns 1 only if it also filled ort. A town
// already entered is kept: the list is filled, but the result is 0. With ort empty, the first town
// in key order is taken, even if there are several.
int CTabPlzOrt::FuelleOrteZuPlz(const std::string& plz, std::string& ort, std::vector<std::string>& orte) {
  orte.clear();
  if (!m_pTabelle) return 0;
  try {
    // Selected again for each search, so the result does not depend on the tag an earlier call
    // left active.
    m_pTabelle->selectTag("PLZ");
    SeekResult r = m_pTabelle->seek(plz);
    while (r == SeekResult::Found) {
      if (!m_pTabelle->deleted()) orte.push_back(FeldTextGetrimmt("ORT"));
      r = m_pTabelle->seekNext(plz);
    }
  } catch (const Error& e) {
    ZeigeDbFehler(e);
  }
  if (orte.empty() || !ort.empty()) return 0;
  ort = orte.front();
  return 1;
}

// ------------------------------------------------- address, remark and user tables

CTabAdresse::CTabAdresse(std::string pfad) : CPrjTabelle(AdresseLayout(), std::move(pfad)) { open(); }

CTabApAdr::CTabApAdr(std::string pfad) : CPrjTabelle(ApAdrLayout(), std::move(pfad)) { open(); }

CTabBemerkung::CTabBemerkung(std::string pfad) : CPrjTabelle(BemerkunLayout(), std::move(pfad)) { open(); }

// Walks the whole table and compares the trimmed MATCH exactly, including upper and lower case, so
// the key must be passed without trailing blanks. There is no early exit: with duplicate keys the
// last row in the walk wins. No match gives an empty text, as does a row with an empty remark.
std::string CTabBemerkung::SucheText(const std::string& schluessel) {
  std::string text;
  if (!m_pTabelle) return text;
  try {
    m_pTabelle->selectTag("");
    for (bool ok = m_pTabelle->top(); ok; ok = m_pTabelle->skip())
      if (!m_pTabelle->deleted() && FeldTextGetrimmt("MATCH") == schluessel) text = FeldText("BEMERKUNG");
  } catch (const Error& e) {
    ZeigeDbFehler(e);
  }
  return text;
}

// The first use of AnwenderLayout fixes the field and tag lists, so GetAnwenderFelder and
// GetAnwenderTags have to be ready by then.
CTabAnwender::CTabAnwender(std::string pfad) : CPrjTabelle(AnwenderLayout(), std::move(pfad)) { open(); }
