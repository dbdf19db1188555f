/*
 * Turns a quotation document into a printed, previewed or exported report. Drucken leads the run:
 * it picks a form for the document type, has OpenJob declare the names a form may use, prints an
 * introduction record, sets the summary fields, prints the sections with their article lines and
 * closes the table. Values reach the form as named variables and fields, and a row takes the
 * fields as they stand when ZeileDrucken prints it, so fields must be set first. The job, the
 * counters and the purchase sums are members shared during a run, while the print extras, the
 * sketch painter and the sketch flag belong to the whole process. The project surcharge in the
 * document may be set to 0 for the run and is put back at its end.
 */
#include "quote/druck/qebprint.h"

#include <algorithm>
#include <filesystem>

#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"
#include "platform/report/report_job.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/druck/ausgabe.h"
#include "platform/system/datadirs.h"
#include "platform/system/paths.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/text/string_table.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebtexte.h"
#include "quote/document/qebumgebung.h"
#include "quote/druck/druck_texte.h"
#include "quote/druck/druckzusatz.h"
#include "quote/projects/prj_tabellen.h"

namespace qdruck {

using zv::report::Destination;
using zv::report::NoticeAnswer;
using zv::report::ObjectNotice;
using zv::report::ReportJob;
using zv::report::RowResult;
using zv::report::ValueType;

namespace {

// The forms' type codes: amounts and numbers, switches, picture files;
// plain texts take the define call without a type.
constexpr ValueType ZAHL = ValueType::Number;
constexpr ValueType SCHALTER = ValueType::Boolean;
constexpr ValueType BILD = ValueType::Picture;
constexpr ValueType TEXT = ValueType::Text;

const char* const kVersion = "QEB 6.0";
const char* const kStriche = "__________";   // amounts of a tender without prices
const char* const kSchraeg = "///////";      // totals of an alternative

// Built at first use, so the painter can be stored whatever the start-up order of the program's
// other statics. Benachrichtigung tests it before calling it, and with no painter set the sketch
// is left undrawn.
SkizzenZeichner& Zeichner() {
  static SkizzenZeichner z;
  return z;
}

// Process-wide state of the running print, read by the object callback.
bool g_bSkizzeGezeichnet = false;

// One set of print extras for the whole process. The functions here read it at the moment they
// need a value and keep no copy, so what was set before Drucken starts is what the run prints.
DruckZusatz& Zusatz() {
  static DruckZusatz z;
  return z;
}

zv::profile::IniFile& Profil() { return QebUmgebung().Profil; }
int ProfilInt(const char* sektion, const char* key, int def) { return Profil().getInt(sektion, key, def); }
std::string ProfilText(const char* sektion, const char* key, const std::string& def = {}) {
  return Profil().getString(sektion, key, def);
}

// GetWertText writes into a string it is given; this wrapper makes the text usable inside an
// expression. The parameter is a non-const reference, so a calculated amount needs a named value
// object first, which is what Betrag builds.
std::string Txt(CWerte& w) {
  std::string t;
  w.GetWertText(t);
  return t;
}
// A computed amount as the value type shows it: a value object in the
// money unit of the quotation's amounts (two decimals).
constexpr std::uint16_t kEinheitGeld = 0xB000;
std::string Betrag(double x) {
  CWDouble w(x);
  w.AnzeigeEinheit = w.RechenEinheit = kEinheitGeld;
  return Txt(w);
}
// Plain digits without a separator. It also passes on switches that the document keeps as int, and
// builds numbered names such as "FirmenBank" + Nr(1).
std::string Nr(int n) { return zv::text::format("%d", n); }
std::string Eins(bool b) { return b ? "1" : "0"; }
double r2(double x) { return RundeCent(x); }

// Printed amounts carry the desktop's decimal separator (as the value texts do).
std::string Komma(std::string s) { return MitDezimalTrenner(std::move(s)); }
// For a text that holds several amounts, such as the purchase list "280.00\n20.50\n". It replaces
// each point in the text, so it must not be given anything where a point means something other
// than the decimal separator.
std::string AlleKommas(std::string s) {
  std::replace(s.begin(), s.end(), '.', DezimalZeichen());
  return s;
}

const std::string& P(const CQEBDoc& d, int i) { return d.Projekt.Text(i); }

// The project number as the paper names the project: none for a quotation
// that was never named (stored under the placeholder "OhneName").
std::string ProjektNr(const CQEBDoc& d) {
  const std::string& nr = P(d, CQebProjekt::NUMMER);
  return nr == zv::text::loadString(IDS_QEB_OHNENAME) ? std::string() : nr;
}

// Today as dd.mm.yyyy (the project tables' today).
std::string Heute() {
  // The text is cut by position: the year is at 0 to 3, the month at 4 and 5, the day at 6 and 7.
  // A text of fewer than eight characters gives an empty date, because substr throws when its
  // start lies behind the end.
  const std::string t = HeuteAlsText();
  return t.size() < 8 ? std::string() : t.substr(6, 2) + "." + t.substr(4, 2) + "." + t.substr(0, 4);
}

// The enum value itself is the index, so the order of BelegArt and the order of the entries in
// Belege have to stay the same.
const CQEBDoc::Beleg& BelegVon(const CQEBDoc& d, CQEBDoc::BelegArt art) {
  return d.Belege[static_cast<std::size_t>(art)];
}

// The date a document carries: an order, delivery note or invoice the date
// it was given its number, any other the project's date; today when there
// is none (a plant just taken over has no date of its own).
std::string DruckDatum(const CQEBDoc& d, int auswahl) {
  std::string datum;
  if (auswahl == DA_BESTELLUNG) datum = BelegVon(d, CQEBDoc::BELEG_BESTELLUNG).Datum;
  if (auswahl == DA_LIEFERSCHEIN) datum = BelegVon(d, CQEBDoc::BELEG_LIEFERSCHEIN).Datum;
  if (auswahl == DA_RECHNUNG) datum = BelegVon(d, CQEBDoc::BELEG_RECHNUNG).Datum;
  if (datum.empty()) datum = P(d, CQebProjekt::DATUM);
  return datum.empty() ? Heute() : datum;
}
// The blank is put in even when a part is empty, so two empty parts give a text of one blank and
// not an empty one.
std::string PlzOrt(const std::string& plz, const std::string& ort) { return plz + " " + ort; }

std::string PdfVorschlag(const CQEBDoc& doc) {
  return kwxdruck::PdfVorschlag(doc.GetPathName(), P(doc, CQebProjekt::NUMMER), "Angebot");
}

// A negative value in the print extras means that nothing was chosen there, and the profile
// decides, with 0 where it has no entry. A value of 0 or more overrides the profile: with 0 in the
// extras the result is false even if the profile holds 1.
bool LiefernMontieren() {
  const int z = Zusatz().LiefernMontieren;
  return (z < 0 ? ProfilInt("LUL", "LiefernundMontieren", 0) : z) == 1;
}

// The surcharge is taken out of the totals during a run and put back after it.
void SummenNeu(CQEBDoc& doc) {
  // The document sums first and the view is told afterwards, so that the view finds the new
  // totals. There may be no view at all, hence the test of the pointer.
  doc.BerechneGesamt();
  if (CQebAnsicht* a = QebUmgebung().Ansicht) a->SummenGeaendert();
}

}  // namespace

// Replaces the whole set of extras at once; whoever wants to change a single one takes
// DruckZusatzSchreiben, which hands out the same object for writing.
void SetzeDruckZusatz(const DruckZusatz& zusatz) { Zusatz() = zusatz; }
const DruckZusatz& GetDruckZusatz() { return Zusatz(); }
DruckZusatz& DruckZusatzSchreiben() { return Zusatz(); }

void SetzeSkizzenZeichner(SkizzenZeichner zeichner) { Zeichner() = std::move(zeichner); }
// Tells whether the painter has drawn in the current or the last run. Drucken clears the flag at
// its start, so the answer lasts until the next run begins.
bool SkizzeGezeichnet() { return g_bSkizzeGezeichnet; }

// Gives the document type to print. A value of 0 or more in DruckAuswahlAktuell goes before the
// stored DruckAuswahl, a negative one means that the stored one counts. The methods below ask here
// instead of reading the two members, so that form, fields and line filters agree on the type.
int Auswahl(const CQEBDoc& doc) { return doc.DruckAuswahlAktuell >= 0 ? doc.DruckAuswahlAktuell : doc.DruckAuswahl; }

// The print mode counts only for a tender: an invoice prints its prices even if AusschrDruckModus
// still stands at 2. Mode 1 hides the prices, mode 2 is the blank tender, which also leaves the
// quantities open (see DefineArtikelFelder).
bool OhnePreise(const CQEBDoc& doc) {
  return Auswahl(doc) == DA_AUSSCHREIBUNG && (doc.AusschrDruckModus == 1 || doc.AusschrDruckModus == 2);
}

// Registers the texts here so that loadString finds the IDS_DRUCK ids in whatever method is called
// on the object next.
CQEBPrint::CQEBPrint() { RegistriereDruckTexte(); }
CQEBPrint::~CQEBPrint() = default;

// Line feeds stay, so "\r\n" becomes a blank and a line break. The length of the text does not
// change.
std::string CQEBPrint::ReplaceCR(std::string text) {
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

// ------------------------------------------------------------- form table

std::string CQEBPrint::GetFormularDatei(const CQEBDoc& doc) {
  // An entry in the profile goes before the file name given here; the name only fills in for a key
  // the profile does not hold.
  auto f = [](const char* key, const char* def) { return ProfilText("LuL", key, def); };
  const std::string standard = f("Formular1", "qeb.LST");
  const bool ohneArtikel = doc.Artikeldruck != 1;
  const bool mwst = doc.MwstEPDruck == 1;
  const bool artPreise = doc.Artikelpreise == 1;
  // Quotation, tender and invoice print article prices only if the document is not limited to its
  // end amount. Order, delivery note and material slip test artPreise alone, so NurEndbetrag has
  // no influence on their form.
  const bool preise = artPreise && !doc.NurEndbetrag;
  // These switches choose the short form of a document type. Drucken reads the same keys to decide
  // on the page break after the introduction, so a key changed here has to be changed there too,
  // or form and break no longer fit together.
  auto kurz = [](const char* key) { return ProfilInt("LUL", key, 0) != 0; };
  // Within a case the first test that holds wins, so their order is the order of precedence. A
  // quotation with Artikeldruck 1, MwstEPDruck 0, Artikelpreise 1, NurEndbetrag off and
  // Kurzangebot 1 passes the first two tests and takes FormularKurzAng. With Artikeldruck 0 it
  // would take Formular1oArt, whatever the other settings say.
  switch (Auswahl(doc)) {
    case DA_ANGEBOT: {
      const bool k = kurz("Kurzangebot");
      if (ohneArtikel) return f("Formular1oArt", "qeboa.LST");
      if (mwst) return f("Formular1Mwst", "qebmw.LST");
      if (preise && k) return f("FormularKurzAng", "qebkurz.LST");
      if (preise) return f("Formular1", "qeb.LST");
      if (k) return f("FormularKurzAngoAP", "qebkurzo.LST");
      return f("Formular2", "qeboap.LST");
    }
    case DA_AUSSCHREIBUNG:
      if (ohneArtikel) return f("FormularAusoArt", "qebausoa.lst");
      if (mwst) return f("FormularAusMwst", "qebausmw.LST");
      if (preise) return f("FormularAus", "qebaus.lst");
      return f("FormularAus2", "qebaus2.lst");
    // An order without articles and an order with VAT prices share one form, so these two
    // conditions are tested together and before the short form.
    case DA_BESTELLUNG: {
      const bool k = kurz("Kurzbestellung");
      if (ohneArtikel || mwst) return f("FormularBestMwst", "qebbemw.lst");
      if (artPreise && k) return f("FormularBestKurz", "qebbekurz.LST");
      if (artPreise) return f("FormularBest", "qebbe.lst");
      if (k) return f("FormularBestoAPKurz", "qebbeoapkurz.LST");
      return f("FormularBestoAP", "qebbeoap.lst");
    }
    // A delivery note looks neither at the article switch nor at the VAT switch; only the article
    // prices and the short form choose here.
    case DA_LIEFERSCHEIN: {
      const bool k = kurz("Kurzliefrschein");
      if (artPreise && k) return f("FormularLieferKurz", "qeblieferkurz.lst");
      if (artPreise) return f("FormularLiefer", "qebliefer.lst");
      if (k) return f("FormularLieferoAPKurz", "qeblioapkurz.lst");
      return f("FormularLieferoAP", "qeblioap.lst");
    }
    case DA_RECHNUNG: {
      const bool k = kurz("Kurzrechnung");
      if (ohneArtikel) return f("FormularRechoArt", "qebrechoa.LST");
      if (mwst) return f("FormularRechMwst", "qebrechmw.LST");
      if (preise && k) return f("FormularKurzRech", "qebrechkurz.LST");
      if (preise) return f("FormularRech", "qebrech.LST");
      if (k) return f("FormularKurzRechAP", "qebkurzrecho.LST");
      return f("FormularRechoAP", "qebrechoap.LST");
    }
    case DA_MATERIALSCHEIN:
      if (artPreise) return f("FormularMatSchein", "matschei.lst");
      return f("FormularMatScheinoAP", "matscheioap.lst");
    case DA_SKIZZE:
      return f("FormularSkiz", "qebskizz.lst");
    default:
      return standard;
  }
}

namespace {
// An installation that keeps QEB's profile beside it shares its forms too.
bool GemeinsameFormulare() { return zv::sys::sharedInstallation(ProgrammProfil()); }
}  // namespace

// Finds a form for reading. An empty name or one with a slash comes back unchanged, a file in the
// current directory comes next, then the program's own search. If that finds nothing the bare name
// is returned, so a missing form shows only when it is opened. A path found this way can be passed
// in again without harm, which Drucken and OpenJob rely on: the first resolves the name and the
// second does so once more for the designer.
std::string CQEBPrint::FormularPfad(const std::string& name) {
  namespace fs = std::filesystem;
  if (name.empty() || name.find('/') != std::string::npos) return name;
  std::error_code ec;
  // The overloads with an error code do not throw; a file that cannot be examined counts as not
  // there, and the search goes on.
  if (fs::exists(name, ec)) return (fs::current_path(ec) / name).string();
  const std::string f = zv::sys::findEditableFile(zv::sys::programDir(), "QEB", name, GemeinsameFormulare());
  return f.empty() ? name : f;
}

// The counterpart of FormularPfad for writing. The first two steps are the same, but the last one
// asks for a copy that may be changed. Its result can be empty, and DruckerDefinieren and
// SchreibeSeitenraender then skip the form.
std::string CQEBPrint::FormularZumAendern(const std::string& name) {
  namespace fs = std::filesystem;
  if (name.empty() || name.find('/') != std::string::npos) return name;
  std::error_code ec;
  if (fs::exists(name, ec)) return (fs::current_path(ec) / name).string();
  return zv::sys::editableFileForWriting(zv::sys::programDir(), "QEB", name, GemeinsameFormulare());
}

// ------------------------------------------------------------- the job

std::unique_ptr<ReportJob> CQEBPrint::OpenJob(CQEBDoc& doc, const std::string& formular) {
  // The designer is opened at the very end of this method, after all the names below have been
  // declared, so that the job knows them by then. Whoever adds a name for the forms has to put it
  // before that point.
  const bool design = ProfilInt("LuL", "Designer", 0) != 0;
  auto job = std::make_unique<ReportJob>();
  if (Protokoll) job->setCallLog(Protokoll);
  // The window and document title is what the printout is headed with: the
  // document's heading, else the form's own title ("Ausschreibung",
  // "Lieferschein" …); a sketch is always titled by its form.
  if (!doc.Ueberschrift.Text.empty() && Auswahl(doc) != DA_SKIZZE) job->setTitle(doc.Ueberschrift.Text);
  job->setAuthor(QebUmgebung().Anwender.Name1);
  ReportJob* j = job.get();
  // The callback keeps this object and the document by reference, so both must live for as long as
  // the job can send notices.
  job->setObjectCallback([this, &doc](ObjectNotice& n) { return Benachrichtigung(doc, n); });
  CQEBApp app(doc);
  job->setPreviewFolder(app.GetTempPath());

  DefineVariablen(*j, doc);

  const int auswahl = Auswahl(doc);
  const bool ausschreibung = auswahl == DA_AUSSCHREIBUNG;
  j->setVariable("Beschreibung", "Beschreibung");
  // TabBeginn stays 0 until Drucken has printed the introduction record, and TabEnde stays 0 until
  // the last section is through. With these two a form can tell the introduction, the table and
  // its closing part from each other.
  j->setVariable("TabBeginn", "0", ZAHL);
  j->setVariable("TabEnde", "0", SCHALTER);
  j->setVariable("SkizzDrawn", "0", SCHALTER);
  j->setVariable("NurEndbetrag", "0", SCHALTER);
  // Without articles one row per section is handed over: the forms that
  // serve both cases tell them apart.
  j->setVariable("Artikeldruck", Eins(doc.Artikeldruck == 1), SCHALTER);
  // Without LogoDrucken neither logo variable is set here. One picture path in the profile stands
  // for both logos; without it each takes its own file in the database folder, or in the current
  // directory when no folder is set.
  if (Zusatz().LogoDrucken) {
    const std::string pfad = ProfilText("Logo", "Pfad");
    const std::string root = QebUmgebung().Profil.getString("Datenbank", "Root", "");
    // The shared database folder holds the standard logos.
    const std::string wurzel = root.empty() ? std::string(".") : root;
    j->setVariable("FirmenLogo", pfad.empty() ? wurzel + "/Tarvelin_Logo.bmp" : pfad, BILD);
    j->setVariable("HalvecLogo", pfad.empty() ? wurzel + "/Halvec_Logo.bmp" : pfad, BILD);
  }
  // This rule is wider than OhnePreise(): a tender in mode 0 with ArtikelErgaenzungDruck set gives
  // 1 here. The value serves as the start value for the designer; Drucken sets the field again
  // from OhnePreise() once the job has begun.
  const bool ohnePreise = ausschreibung && (doc.AusschrDruckModus > 0 ||
                                            (doc.AusschrDruckModus == 0 && doc.ArtikelErgaenzungDruck != 0));
  j->setField("OhnePreise", Eins(ohnePreise), SCHALTER);
  j->setVariable("ABSCHNRABBTE", Eins(doc.AbschnittMitRabatt), SCHALTER);
  j->setVariable("LZ_Separat", "0", SCHALTER);
  j->setVariable("NETTOANGEBOT", Eins(Zusatz().NettoAngebot), SCHALTER);
  j->setField("DruckGesamtLZ", "0", SCHALTER);

  // Every field the forms may use, with its sample content.
  for (const char* n :
       {"AUSSCHRSDR", "ArtPreis", "ArtBez", "Durchm", "System", "BemerkungFlex", "Bemerkung", "UeberPos",
        "UeberPos2", "UeberPos3", "PosBez", "Schachtinnenmass", "PosAnrmekung", "PosAnrmekung2", "Position", "LVNR",
        "ArtNr", "IdentNr", "B2BArtNr", "Matchcode", "Bezeichnung", "ArtBezeichnung", "ArtErgaenzung", "Anz",
        "EPreis", "EPreisMwst", "ListVHTAbschnPreis", "ArtikelRabattgruppe", "GPreis", "GPreisMwst", "SysBez", "SysD",
        "AbschnittDimension", "AusschrTxtAbs", "AbschnittArt", "BruttoAbs", "BruttoAbsMwst", "SummeAbs",
        "SummeAbsMwst", "TXT_ALTERNATIV", "ZuschlagArt", "ArtikelGewicht", "AbschnittGewicht", "LZ_Position",
        "LZ_PreisBezeichnung", "LZ_Bezeichnung", "LZ_GPreis", "LZ_ARTNR", "StrRabattAbs", "StrFolgeRabattAbs",
        "SummeGesMwst", "SummeGes", "ListAbschnUeberschrift", "ListAbschnBez", "ListAbschnPreis", "ListAbschnPos",
        "ListAbschnWaehrung", "ListAbschnZusatz", "ListAbschnPreisMwst", "FieldAnwName1", "PreisHinweis", "LIEFERN",
        "GesZwSummenText", "MaterialSumme", "Waehrung", "Landeswaehrung", "Fusstext", "SkontoText", "StdFusstext",
        "WGRabattProz", "Warengruppe", "WGRabattWert", "ListSysWaehrung", "ListSysText", "ListSysWGText",
        "ListSysBezeichnung", "ListDoppelpunkt", "Artikelergaenzung", "ArtErgPreis", "Abschnittart", "AbschnWG",
        "WGTZProz", "TZWarengruppe", "WGTZWert", "ListTZSysWaehrung", "ListTZSysBezeichnung", "ListTZSysText",
        "ListTZSysWGText", "TZGRUPPE", "LAGRUPPE", "WGLAProz", "LAWarengruppe", "WGLAWert", "ListLASysWaehrung",
        "ListLASysText", "ListLASysWGText", "LieferName1", "LieferName2", "LieferAnrede", "LieferAnsprech",
        "LieferStr", "LieferPLZOrt", "LieferTel", "LieferFax", "LieferHandy"})
    j->setField(n, n);
  j->setField("ListLaSysBezeichnung", "ListLASysBezeichnung");
  for (const char* n :
       {"ART_VHT_BEST_E_PREIS", "ART_VHT_BEST_G_PREIS", "VHT_ABSCHN_PREIS", "VHT_END_PREIS", "Rabatt",
        "ArtikelFolgerabatt", "RabattAbs", "GesARKUM_ZuschlWert", "PrjPreisOhneZuschlag", "FRACHTKOSTEN",
        "ZWSUMME_MIT_FRACHTKOSTEN", "AbschnOhneFarbzuschlag", "AbschnFarbzuschlagWert", "AbschnFarbzuschlagProzent",
        "ZuschlagAbs", "PRJZuschlag", "PRJZuschlagBetrag", "MatpreisMitZuschlag", "MatpreisOhneZuschlag",
        "AbsInclZuschlag", "AbsFolgerabatt", "AbsFolgerabattBetrag", "AbsFolgerabatt2", "AbsFolgerabatt3",
        "AbsFolgerabatt4", "AbsFolgerabatt5", "AbsFolgerabattBetrag2", "AbsFolgerabattBetrag3",
        "AbsFolgerabattBetrag4", "AbsFolgerabattBetrag5", "LZAbschnitt", "LZAbschnittBetrag", "ZwischensummeTZ",
        "ZwischensummeFolgeRab", "RabattAbsMwst", "RabttBetragAbs", "ZwischenSummeAbschnitt", "ZuschlagBetragAbs",
        "RabttBetragAbsMwst", "GesRabattProz", "GesRabattWert", "GesRabattWertMwst", "GesFolgeRabattProz",
        "GesFolgeRabattWert", "Endbetrag", "Mwst", "Legierungszuschlag", "BauteileZumNetto", "GesMaterialpreis",
        "GesRabattMaterialpreis", "GesMaterialRabatt", "MwstProz", "Laenge", "PreisOhneTZ", "PreisOhneLA"})
    j->setField(n, n, ZAHL);
  for (const char* n : {"NettoGesPreis", "NettoGesPreisEuro", "NettoGesPreisDM"}) j->setField(n, n, ZAHL);
  j->setField("AbschnittPreisOhneRabatt", "AbschnittPreiOhneRabatt", ZAHL);
  j->setField("VORSCHUB_VORJEDER_SEITE", "1", ZAHL);
  for (const char* n : {"V_System", "V_Durchm", "Auschreibungen"}) j->setVariable(n, n);
  // These switches start with a real value and not with their own name as the text fields do, so
  // that a condition in a form has a defined result from the start.
  for (const char* n : {"bAUSSCHRSDR", "SonstKost", "KleineSicke", "ArtikelAlternativ", "Textbaustein",
                        "AbschnittAlternativ", "NETTOBAUTEIL"})
    j->setField(n, "0", SCHALTER);
  j->setField("PRINT_RABATTE", "1", SCHALTER);
  j->setField("AbschnittImArtikel", "AbschnittImArtikel", SCHALTER);
  j->setField("Mit_PRJZuschlag", "Mit_PRJZuschlag", SCHALTER);
  j->setVariable("LaengenDruck", "1", SCHALTER);
  for (const char* n : {"PrintLvNr", "Schacht", "AuschrTextDruck", "BermerkungtDruck", "LiefernBeiJedemAbschnitt",
                        "AUSSCHREIB_OHNE_ART_GESPREIS", "LIEFER_UND_MONTIEREN", "LIEFER_UND_MONTIEREN_PRO_ARTIKEL",
                        "MISCHKAL", "ARTZUSATZ", "AdresseRechtsDrucken", "B_ABSCHNRABATT"})
    j->setVariable(n, "0", SCHALTER);
  j->setVariable("SystembezeichnungenDrucken", "1", SCHALTER);
  j->setVariable("LZ_HinweisDrucken", "1", SCHALTER);

  // The switches that follow the document.
  j->setVariable("MISCHKAL", Eins(doc.MischkalkulationAktiv != 0), SCHALTER);
  // ARTZUSATZ, MISCHKAL and LiefernBeiJedemAbschnitt already stand at 0 from the loop further up,
  // and setting them again replaces that value. This block therefore has to stay below the loop,
  // or the document's settings would be overwritten with 0.
  const bool artZusatz = doc.ArtikelErgaenzungDruck != 0 && ausschreibung;
  j->setVariable("ARTZUSATZ", Eins(artZusatz), SCHALTER);
  if (artZusatz && doc.LieferungProArtikel == 1) j->setVariable("LiefernBeiJedemAbschnitt", "1", SCHALTER);
  j->setField("DEMPrint", Eins(ProfilInt("LUL", "PrintDEM", 0) != 0), SCHALTER);
  j->setField("EUROPrint", Eins(ProfilInt("LUL", "PrintEuro", 0) != 0), SCHALTER);
  j->setField("TabEnde", "0", SCHALTER);
  j->setField("LastRecord", "0", SCHALTER);
  j->setField("GesPreis", Nr(doc.GesamtsummeDruck), SCHALTER);
  j->setField("MwstDrk", Nr(doc.MitMwstDruck), SCHALTER);
  j->setField("AbschnPrDrk", Nr(doc.AbschnittspreiseDruck), SCHALTER);

  // If the designer reports a failure the user gets a message, but the job is returned all the
  // same. Callers can therefore use the result without testing it for null.
  if (design && !j->design(FormularPfad(formular)))
    kwx::messages().messageBox("Error by calling LlDefineLayout", {}, kwx::Buttons::Ok, kwx::Icon::Warning);
  return job;
}

// Sets the values that belong to the document as a whole: user, firm, project, addresses and
// document numbers. OpenJob calls it once, and the values are those of that moment; what changes
// later in the run has to be set again. The names are the link to the forms, so a renamed variable
// no longer reaches a form that uses the old name.
void CQEBPrint::DefineVariablen(ReportJob& job, CQEBDoc& doc) {
  auto v = [&](const char* n, const std::string& t, ValueType typ = TEXT) { job.setVariable(n, t, typ); };
  const QebAnwender& a = QebUmgebung().Anwender;
  v("AnwName1", a.Name1);
  v("AnwName2", a.Name2);
  v("AnwStr", a.Strasse);
  v("AnwPLZOrt", a.PLZOrt);
  v("AnwTel", a.TEL);
  v("AnwFax", a.FAX);
  v("Version", kVersion);
  v("AnwEMail", a.eMail);
  v("AnwUrl", ProfilText("Anwender", "WWW"));
  v("AnwHandy", ProfilText("Anwender", "Handy"));

  const DruckZusatz& z = Zusatz();
  v("FirmenName1", z.FirmenName1);
  v("FirmenName2", z.FirmenName2);
  v("FirmenStr", z.FirmenStr);
  v("FirmenPLZ", z.FirmenPLZ);
  v("FirmenOrt", z.FirmenOrt);
  v("FirmenTel", z.FirmenTel);
  v("FirmenFax", z.FirmenFax);
  v("FirmenURL", z.FirmenURL);
  v("FirmenEMail", z.FirmenEMail);
  v("FirmenGeschaeftsfuehrer", z.FirmenGeschaeftsfuehrer);
  v("FirmenGericht", z.FirmenGericht);
  // The seller's tax number and VAT identification number, which an
  // invoice names, are the user's (Anwender.dat).
  v("FirmenUstIdNr", a.UStIdNr);
  v("FirmenSteuerNr", a.Steuernummer);
  // The arrays count from 0 and the names from 1: FirmenIBAN[0] goes out as FirmenIBAN1,
  // FirmenIBAN[1] as FirmenIBAN2.
  for (int i = 0; i < 2; ++i) {
    const std::string k = Nr(i + 1);
    job.setVariable("FirmenBank" + k, z.FirmenBank[i]);
    job.setVariable("FirmenBLZ" + k, z.FirmenBLZ[i]);
    job.setVariable("FirmenKontoNr" + k, z.FirmenKontoNr[i]);
    job.setVariable("FirmenIBAN" + k, z.FirmenIBAN[i]);
    job.setVariable("FirmenBIC" + k, z.FirmenBIC[i]);
  }

  using W = CQebProjekt;
  const int auswahl = Auswahl(doc);
  v("PrNr", ProjektNr(doc));
  // A document without a file shows its project number instead of a path. The number is taken as
  // stored here, without the test for the placeholder that PrNr goes through.
  v("DatPath", doc.GetPathName().empty() ? P(doc, W::NUMMER) : doc.GetPathName());
  v("Bearbeiter", P(doc, W::BEARBEITER));
  v("Datum", DruckDatum(doc, auswahl));

  v("EmpName1", P(doc, W::ENAME1));
  v("EmpName2", P(doc, W::ENAME2));
  v("EmpName3", P(doc, W::ENAME3));
  v("EmpAnrede", P(doc, W::EANREDE));
  v("EmpAnsprech", P(doc, W::EANSPRECH));
  v("EmpStr", P(doc, W::ESTRASSE));
  v("EmpPLZOrt", PlzOrt(P(doc, W::EPLZ), P(doc, W::EORT)));
  v("EmpTel", P(doc, W::ETEL));
  v("EmpFax", P(doc, W::EFAX));
  v("EmpHandy", P(doc, W::EHANDY));
  v("EmpEMAIL", P(doc, W::EEMAIL));

  v("StoName1", P(doc, W::SNAME1));
  v("StoName2", P(doc, W::SNAME2));
  v("StoAnrede", P(doc, W::SANREDE));
  v("StoAnsprech", P(doc, W::SANSPRECH));
  v("StoStr", P(doc, W::SSTRASSE));
  v("StoPLZOrt", PlzOrt(P(doc, W::SPLZ), P(doc, W::SORT)));
  v("StoTelefon", P(doc, W::STEL));
  v("StoHandy", P(doc, W::SHANDY));

  v("Kopfdruck", Nr(doc.Kopfdruck), SCHALTER);
  v("Absenderdruck", Nr(doc.Absenderdruck), SCHALTER);
  v("Anwenderdruck", Nr(doc.Anwenderdruck), SCHALTER);
  v("Firmadruck", Nr(doc.Firmadruck), SCHALTER);

  v("Bemerkung", "Bemerkung");
  v("UEBERSCHRIFT", doc.Ueberschrift.Text);
  v("Bauvorhaben1", doc.Bauvorhaben1.Text);
  v("Bauvorhaben2", doc.Bauvorhaben2.Text);

  // Address blocks: name 1, name 2, street, postcode, town, customer number,
  // match code, salutation, telephone, fax, mobile, e-mail, web, contact, country.
  auto blockText = [](CQEBKunde& k, int i) -> const std::string& { return k.Werte[i].Text; };
  // The indices count the order above from 0, so 7 is the salutation, 13 the contact and 14 the
  // country. Inserting an entry in the middle of a block would shift all indices behind it, here
  // and for the recipient further down.
  CQEBKunde& l = doc.Lieferung;
  v("LieferName1", blockText(l, 0));
  v("LieferName2", blockText(l, 1));
  v("LieferAnrede", blockText(l, 7));
  v("LieferAnsprech", blockText(l, 13));
  v("LieferStr", blockText(l, 2));
  v("LieferPLZOrt", PlzOrt(blockText(l, 3), blockText(l, 4)));
  v("LieferTel", blockText(l, 8));
  v("LieferFax", blockText(l, 9));
  v("LieferHandy", blockText(l, 10));
  CQEBKunde& ad = doc.Adressat;
  v("AdressatName1", blockText(ad, 0));
  v("AdressatName2", blockText(ad, 1));
  v("AdressatAnrede", blockText(ad, 7));
  v("AdressatAnsprech", blockText(ad, 13));
  v("AdressatStr", blockText(ad, 2));
  v("AdressatPLZOrt", PlzOrt(blockText(ad, 3), blockText(ad, 4)));
  v("AdressatPLZ", blockText(ad, 3));
  v("AdressatLand", blockText(ad, 14));
  v("AdressatDummy", blockText(ad, 15));
  v("AdressatOrt", blockText(ad, 4));
  v("AdressatTel", blockText(ad, 8));
  v("AdressatFax", blockText(ad, 9));
  v("AdressatHandy", blockText(ad, 10));
  v("AdressatEMail", blockText(ad, 11));

  // The numbers of the sale's documents, kept with the project. The
  // quotation is numbered by its project; an invoice names the delivery
  // date, which is the delivery note's when one was printed.
  const CQEBDoc::Beleg& rechnung = BelegVon(doc, CQEBDoc::BELEG_RECHNUNG);
  const CQEBDoc::Beleg& lieferschein = BelegVon(doc, CQEBDoc::BELEG_LIEFERSCHEIN);
  const CQEBDoc::Beleg& bestellung = BelegVon(doc, CQEBDoc::BELEG_BESTELLUNG);
  // Number and date of an invoice go out only on the invoice itself, so a quotation printed after
  // it does not carry them. Number and date of the delivery note and the number of the order are
  // handed over on any document, empty if there are none. An invoice without a delivery note names
  // its own date as the delivery date.
  v("Rechnungsnummer", auswahl == DA_RECHNUNG ? rechnung.Nummer : std::string());
  v("Rechnungsdatum", auswahl == DA_RECHNUNG ? DruckDatum(doc, auswahl) : std::string());
  v("Angebotsnummer", ProjektNr(doc));
  v("Gutschriftnummer", "");
  v("Lieferscheinnummer", lieferschein.Nummer);
  v("Lieferscheindatum", lieferschein.Datum);
  v("Lieferdatum", lieferschein.Datum.empty() ? DruckDatum(doc, auswahl) : lieferschein.Datum);
  v("Bestellnummer", bestellung.Nummer);
}

// ------------------------------------------------------------- article lines

void CQEBPrint::ZeileDrucken(ReportJob& job) {
  // The fields keep their values when a row does not fit, so after the page change the same row is
  // simply tried again and nothing is lost. A result other than DidNotFit ends the loop. The row
  // has to fit on some fresh page, since the loop sets no limit of its own.
  RowResult r = job.printRow();
  while (r == RowResult::DidNotFit) {
    job.printPage();
    r = job.printRow();
  }
}

// Fills the fields of one article line, adds its purchase price to the section's sum and prints
// the row if articles are printed. DruckeAbschnitt calls it for lines that get no row as well,
// because the purchase sum needs them. It must have advanced m_nArtikelZaehler before the call, as
// the position of a blank tender is taken from it.
void CQEBPrint::DefineArtikelFelder(ReportJob& job, CQEBDoc& doc, CQebAbschnitt& abschnitt, CQebArtikel& z) {
  auto f = [&](const char* n, const std::string& t, ValueType typ = TEXT) { job.setField(n, t, typ); };
  const int auswahl = Auswahl(doc);
  // Mode 2 meets both conditions, so a blank tender gets strokes for its prices and for its
  // quantity; mode 1 leaves the quantity printed.
  const bool blanko = auswahl == DA_AUSSCHREIBUNG && doc.AusschrDruckModus == 2;
  const bool ohnePreise = auswahl == DA_AUSSCHREIBUNG && doc.AusschrDruckModus > 0;

  f("ArtikelAlternativ", Eins(z.Alternativ != 0), SCHALTER);
  f("Textbaustein", Eins(z.PosArt == 1), SCHALTER);
  f("NETTOBAUTEIL", Eins(z.NettoBauteil || abschnitt.Art == 3), SCHALTER);
  // The line's number is its position as the sections page shows it: the
  // document numbers the lines with a quantity whenever it sums a section
  // (after a load too), whichever tab was opened and whether the overview
  // was on. A line without a position (a text block) prints none.
  std::string pos;
  // A blank tender also prints lines without a quantity, which the document does not number, so
  // the lines are counted here. Otherwise a set Positionsmodus takes the position text of the
  // line, and without it the number is put together: section 3 and position 12 give " 3.12", the
  // section being padded to two places.
  if (blanko)
    pos = zv::text::format("%2d.%d", static_cast<int>(abschnitt.AbschnNr.Wert), m_nArtikelZaehler);
  else if (doc.Positionsmodus != 0)
    pos = z.PosNr.Text;
  else if (z.PosZahl.Wert > 0)
    pos = zv::text::format("%2d.%d", static_cast<int>(abschnitt.AbschnNr.Wert), static_cast<int>(z.PosZahl.Wert));
  f("Position", pos);
  // The article number field carries the match code (the forms print that).
  f("ArtNr", z.Match.Text);
  f("IdentNr", z.IdentNr.Text);
  f("Matchcode", z.Match.Text);
  if (LiefernMontieren() && auswahl == DA_AUSSCHREIBUNG)
    f("Artikelergaenzung", zv::text::loadString(IDS_DRUCK_LIEFERN_MONTIEREN));
  // The line break goes in only with a second text, so a line with one text does not take up an
  // empty second row.
  f("Bezeichnung", z.Bezeich2.Text.empty() ? z.Bezeich1.Text : z.Bezeich1.Text + "\n" + z.Bezeich2.Text);
  f("Anz", blanko ? "_____" : Txt(z.Anzahl));
  f("ArtBezeichnung", z.Bezeich1.Text);
  f("ArtErgaenzung", z.Bezeich2.Text);
  f("ArtikelGewicht", Txt(z.Gewicht));
  // The price fields are texts and can carry strokes to write on. Rabatt and ArtikelFolgerabatt
  // are declared as numbers and get a zero instead.
  if (ohnePreise) {
    for (const char* n : {"EPreis", "EPreisMwst", "GPreis", "GPreisMwst"}) f(n, kStriche);
    f("Rabatt", Komma("0.00"), ZAHL);
    f("ArtikelFolgerabatt", Komma("0.00"), ZAHL);
    f("NettoEPreis", kStriche);
    f("NettoEPreisMwst", kStriche);
  } else {
    // The unit price before the line's discount, the discount, the net
    // unit price and the line's total: quantity × net unit price.
    f("EPreis", Txt(z.EPreis));
    f("EPreisMwst", Txt(z.EPreisMwst));
    f("NettoEPreis", Txt(z.Netto));
    f("NettoEPreisMwst", Txt(z.NettoMwst));
    // An alternative keeps its unit prices but shows slashes for its totals, so that nobody adds
    // them up with the other lines.
    f("GPreis", z.Alternativ == 1 ? std::string(kSchraeg) : Txt(z.Summe));
    f("GPreisMwst", z.Alternativ == 1 ? std::string(kSchraeg) : Txt(z.SummeMwst));
    // A net part takes no discount, whatever its discount field holds.
    f("Rabatt", z.NettoBauteil ? std::string("0") : Txt(z.Rabatt), ZAHL);
    f("ArtikelFolgerabatt", Txt(z.Folgerabatt), ZAHL);
  }

  // Purchase price: the catalogue unit price less the rate group's percentage.
  m_dEPreisVHT = m_dGPreisVHT = 0;
  // The rate group of the line names the profile entry: group 3 reads R3 in section BM. With 12.5
  // there and a list price of 80.00 the unit price is 80.00 × 0.875 = 70.00, and four pieces make
  // 280.00. A group without an entry counts as 0 percent, which leaves the full list price.
  const std::string proz =
      ProfilText("BM", zv::text::format("R%d", static_cast<int>(z.TzGr.Wert)).c_str(), "0.00");
  // The profile keeps "." whatever the desktop's separator.
  const double p = zv::text::parseDouble(proz);
  // The unit price is rounded before it is multiplied, so that the line's total agrees with the
  // printed unit price: 9.99 less 12.5 percent is 8.74125, rounded to 8.74, and 100 pieces cost
  // 874.00 instead of 874.125.
  m_dEPreisVHT = r2(z.Listenpreis.Wert * (1.0 - p / 100.0));
  m_dGPreisVHT = m_dEPreisVHT * z.Anzahl.Wert;
  // The section's purchase sum collects the printed lines.
  m_dAbschnittVHT += m_dGPreisVHT;
  f("ART_VHT_BEST_E_PREIS", Komma(zv::text::format("%f", m_dEPreisVHT)), ZAHL);
  f("ART_VHT_BEST_G_PREIS", Komma(zv::text::format("%f", m_dGPreisVHT)), ZAHL);

  if (doc.Artikeldruck == 1) ZeileDrucken(job);
}

// ------------------------------------------------------------- sections

void CQEBPrint::DruckeAbschnitt(ReportJob& job, CQEBDoc& doc, CQebAbschnitt& a) {
  // The section's fields are set once, ahead of its lines, and stay as they are while
  // DefineArtikelFelder prints the rows. Any row of the section can therefore show them, and a
  // section field set after the loop would come too late for the lines.
  auto f = [&](const char* n, const std::string& t, ValueType typ = TEXT) { job.setField(n, t, typ); };
  const bool ohnePreise = OhnePreise(doc);
  const bool rabatte = doc.RabatteDruck == 1;
  ++m_nAbschnittZaehler;
  // Serves as a flag although it is a number: it notes that a section with a discount was printed.
  // Drucken turns it into B_ABSCHNRABATT after the last section.
  if (a.Rabatt.Wert != 0.0) m_dAbschnittsrabattGesehen = 1.0;

  f("AbschnittAlternativ", Eins(a.Alternativ == 1), SCHALTER);
  // A section without a diameter (other costs, parts without a system) has
  // no dimension to print: neither "0" nor the sign alone.
  const bool ohneMass = a.Durchm.Wert == 0;
  f("AbschnittDimension", ohneMass ? std::string() : a.Kennung5 == 5 ? " quadr." : " ø");
  f("UeberPos", Txt(a.Betrag1));
  f("AbschnittArt", Nr(a.Art));
  f("TXT_ALTERNATIV", "");
  f("AusschrTxtAbs", a.MitText == 1 ? (a.Kennung2 == 1 ? a.AusschrText : a.AusschrText2) : std::string());
  f("Schachtinnenmass", a.Schachtinnenmass.Text);
  f("AbschnittGewicht", Txt(a.Gewicht));
  job.setVariable("AuschrTextDruck", "0", SCHALTER);
  f("Abschnittart", Nr(a.Art));
  f("AbschnWG", a.Warengruppe.Text);
  f("AbschnittImArtikel", Eins(a.Kennung12), SCHALTER);

  // Product-group discounts, only where no other discount applies.
  std::string proz, text, bez, wgText, wg, dp, wert;
  if (doc.GesRabattProz.Wert == 0.0 && a.Rabatt.Wert == 0.0 && rabatte) {
    // All the lists grow together by one line for a product group, so that the n-th line of one
    // belongs to the n-th line of the others. A group without a sum is skipped before anything is
    // added; skipping it in one list alone would shift the columns against each other.
    for (auto& e : a.SystemListe) {
      if (e->Systemsumme.Wert == 0.0) continue;
      const double pr = e->RabattProzent.Wert;
      proz += (pr > 0.0 ? "-" : "+") + Komma(zv::text::format("%6.2f", pr)) + "\n";
      text += zv::text::loadString(IDS_DRUCK_PROZ_AUF) + "\n";
      bez += e->Anzeigename.Text + " in " + doc.Waehrung.Text + "\n";
      // This text opens a bracket that the entry in wg closes behind the group's name, so the two
      // columns belong side by side on the paper.
      wgText += zv::text::loadString(IDS_DRUCK_WARENGRUPPE) + "\n";
      wg += e->Warengruppe.Text + ")\n";
      dp += ":\n";
      wert += Txt(e->Rabattbetrag) + "\n";
    }
  }
  // The entries end with a line break, and the one behind the last entry is taken off so that the
  // column does not close with an empty line. An empty list stays empty.
  auto ohneLetztes = [](std::string s) {
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  };
  f("WGRabattProz", ohneLetztes(proz));
  f("Warengruppe", ohneLetztes(wg));
  f("WGRabattWert", ohneLetztes(wert));
  f("ListSysWaehrung", "");
  f("ListSysBezeichnung", ohneLetztes(bez));
  f("ListDoppelpunkt", ohneLetztes(dp));
  f("ListSysText", ohneLetztes(text));
  f("ListSysWGText", ohneLetztes(wgText));

  const int nr = static_cast<int>(a.AbschnNr.Wert);
  f("PosBez", a.Bezeich.Text.empty() ? zv::text::format(zv::text::loadString(IDS_QEB_ABSCHNITT_NR).c_str(), nr)
                                     : a.Bezeich.Text);
  f("PosAnrmekung", a.Anmerk.Text);
  f("PosAnrmekung2", a.Anmerk2.Text);
  if (ProfilInt("LUL", "SystembezeichnungDrucken", 1) != 0) f("SysBez", a.System.Text);
  f("SysD", ohneMass ? std::string() : Txt(a.Durchm));
  f("Laenge", Txt(a.Laenge), ZAHL);
  f("BruttoAbs", ohnePreise ? std::string(kStriche) : Txt(a.Brutto));
  f("BruttoAbsMwst", ohnePreise ? std::string(kStriche) : Txt(a.SummeMwst));
  auto lz = [&] {
    f("LZAbschnitt", Txt(a.LzProzent), ZAHL);
    f("LZAbschnittBetrag", Txt(a.LzBetrag), ZAHL);
  };
  if (ohnePreise) {
    for (const char* n : {"RabattAbs", "ZuschlagAbs", "RabattAbsMwst", "AbsInclZuschlag", "LZAbschnitt",
                          "LZAbschnittBetrag"})
      f(n, "", ZAHL);
  } else {
    f("RabattAbs", Txt(a.Rabatt), ZAHL);
    std::string zu;
    a.Zuschlag.GetDruckText(zu, false);
    f("ZuschlagAbs", zu, ZAHL);
    f("RabattAbsMwst", Txt(a.RabattMwst), ZAHL);
    f("AbsInclZuschlag", Betrag(0.0), ZAHL);
    lz();
  }
  f("StrRabattAbs", ohnePreise ? std::string(kStriche) : Txt(a.Rabatt));

  // The amounts behind the section's sums: before its discount, discounted,
  // list price and sum with VAT.
  const double vorRabatt = a.Materialpreis.Wert + a.RabattWert;
  const double rabattiert = a.Materialpreis.Wert;
  if (ohnePreise) {
    for (const char* n : {"RabttBetragAbs", "RabttBetragAbsMwst", "ZuschlagBetragAbs", "LZAbschnitt",
                          "LZAbschnittBetrag"})
      f(n, "", ZAHL);
    if (rabatte)
      for (const char* n : {"AbsFolgerabatt", "AbsFolgerabatt2", "AbsFolgerabatt3", "AbsFolgerabatt4",
                            "AbsFolgerabatt5", "AbsFolgerabattBetrag", "AbsFolgerabattBetrag2",
                            "AbsFolgerabattBetrag3", "AbsFolgerabattBetrag4", "AbsFolgerabattBetrag5"})
        f(n, "", ZAHL);
  } else {
    f("RabttBetragAbs", rabatte ? Betrag(vorRabatt - rabattiert) : Komma("0.00"), ZAHL);
    // The section's surcharge on its lines, as the section's sum took it.
    f("ZuschlagBetragAbs", Betrag(a.ZuschlagWert), ZAHL);
    f("RabttBetragAbsMwst", Betrag(a.SummeMwst.Wert - a.SummeMwstRab.Wert), ZAHL);
    if (rabatte) {
      f("AbsFolgerabatt", Txt(a.Folgerabatt[0]), ZAHL);
      f("StrFolgeRabattAbs", Txt(a.Folgerabatt[0]));
      // The first follow-up discount has a name without a number, which is why index 0 is handled
      // apart. Index 1 goes out as AbsFolgerabatt2, index 4 as AbsFolgerabatt5; the amounts below
      // follow the same pattern.
      for (int i = 1; i < 5; ++i) job.setField("AbsFolgerabatt" + Nr(i + 1), Txt(a.Folgerabatt[i]), ZAHL);
      f("AbsFolgerabattBetrag", Txt(a.FolgerabattBetrag[0]), ZAHL);
      for (int i = 1; i < 5; ++i)
        job.setField("AbsFolgerabattBetrag" + Nr(i + 1), Txt(a.FolgerabattBetrag[i]), ZAHL);
    }
    lz();
  }
  f("ZwischenSummeAbschnitt", Betrag(vorRabatt - a.ZwRabatt), ZAHL);
  // The case without prices is tested first, so an alternative section in such a tender shows the
  // strokes of an open amount and not the slashes of an alternative.
  if (ohnePreise) {
    f("SummeAbs", kStriche);
    f("SummeAbsMwst", kStriche);
  } else if (a.Alternativ == 1) {
    f("SummeAbs", kSchraeg);
    f("SummeAbsMwst", kSchraeg);
  } else {
    // With discounts printed this is the sum after the section's discount. Without them it is
    // Brutto, because the paper then does not explain the difference.
    f("SummeAbs", rabatte ? Txt(a.Materialpreis) : Txt(a.Brutto));
    f("SummeAbsMwst", Txt(a.SummeMwstRab));
  }

  // What the section adds to its lines or takes off them as a whole: the
  // forms print it below the section's last line, so that the lines and
  // these amounts make the section's sum.
  const bool mitPreisen = !ohnePreise && rabatte && a.Alternativ != 1;
  f("AbschnittMitZuschlag", Eins(mitPreisen && a.ZuschlagWert != 0.0), SCHALTER);
  f("AbschnittMitRabatt", Eins(mitPreisen && a.RabattWert != 0.0), SCHALTER);

  std::vector<CQebArtikel*> zeilen;
  // The lines to print are gathered first because the last printed one has to be known while
  // printing: the last entry of ArtikelListe may be one that is filtered out. The pointers refer
  // to the document's own lines, so ArtikelListe must not change before the loop below is done. If
  // nothing is left the loop does not run, and back() is not called on an empty list.
  for (auto& zp : a.ArtikelListe)
    if (ZeileWirdGedruckt(doc, *zp)) zeilen.push_back(zp.get());
  m_nArtikelZaehler = 0;
  for (CQebArtikel* z : zeilen) {
    ++m_nArtikelZaehler;
    f("AbschnittEnde", Eins(z == zeilen.back()), SCHALTER);
    DefineArtikelFelder(job, doc, a, *z);
  }
  // Without article rows the section gets its single row here, and that row is its end as well. It
  // comes after the loop because the loop has added up the purchase prices by then. The article
  // fields still hold the values of the last line gathered.
  f("AbschnittEnde", Eins(doc.Artikeldruck != 1), SCHALTER);
  if (doc.Artikeldruck != 1) ZeileDrucken(job);
}

// A section needs a heading or some content to be printed, and an order leaves alternatives out.
// Drucken asks here both when it looks for line discounts and when it prints, so a section that
// stays off the paper cannot switch on the discount columns.
bool CQEBPrint::AbschnittWirdGedruckt(const CQEBDoc& doc, const CQebAbschnitt& a) {
  if (a.Bezeich.Text.empty() && !a.HatInhalt) return false;
  return !(Auswahl(doc) == DA_BESTELLUNG && a.Alternativ == 1);
}

// A line is printed if it has both a quantity and a first text, if it is a text block (PosArt 1),
// or if the tender is blank, where all lines appear. A named line with quantity 0 is therefore
// seen only in mode 2. An order drops alternative lines, text blocks included.
bool CQEBPrint::ZeileWirdGedruckt(const CQEBDoc& doc, const CQebArtikel& z) {
  const int auswahl = Auswahl(doc);
  const bool blanko = auswahl == DA_AUSSCHREIBUNG && doc.AusschrDruckModus == 2;
  const bool inhalt = (z.Anzahl.Wert != 0.0 && !z.Bezeich1.Text.empty()) || z.PosArt == 1 || blanko;
  return inhalt && !(auswahl == DA_BESTELLUNG && z.Alternativ != 0);
}

// ------------------------------------------------------------- summary

void CQEBPrint::DefineSummenFelder(ReportJob& job, CQEBDoc& doc) {
  // Runs before the first section row, so the summary fields are already set while the sections
  // print. It takes the document's totals as they were last formed, and a change to the surcharge
  // has to be summed up beforehand, as Drucken does.
  auto f = [&](const char* n, const std::string& t, ValueType typ = TEXT) { job.setField(n, t, typ); };
  const bool ohnePreise = OhnePreise(doc);
  const bool rabatte = doc.RabatteDruck == 1;
  const bool bestellung = Auswahl(doc) == DA_BESTELLUNG;
  // L collects the sections' amounts for the material total, G those for SummeGes and H the sums
  // with VAT. Alternatives enter none of them. With discounts printed L and G are equal. Without
  // them L includes the section surcharges: Brutto 1000.00 and a surcharge of 50.00 add 1050.00 to
  // L and 1000.00 to G.
  double L = 0, G = 0, H = 0;
  std::string pos, namen, preise, preiseMwst, waehrung;
  for (auto& ap : doc.Abschnitte) {
    CQebAbschnitt& a = *ap;
    // A section that has only a heading is printed by DruckeAbschnitt but gets no line in this
    // list, as it has no amount to contribute.
    if (!a.HatInhalt || (bestellung && a.Alternativ != 0)) continue;
    const bool alt = a.Alternativ == 1;
    const int nr = static_cast<int>(a.AbschnNr.Wert);
    if (!pos.empty()) pos += "\n";
    pos += Nr(nr);
    // One line per section, so that the lists stand side by side.
    if (!namen.empty()) namen += "\n";
    namen += a.Bezeich.Text.empty() ? zv::text::format(zv::text::loadString(IDS_QEB_ABSCHNITT_NR).c_str(), nr)
                                    : a.Bezeich.Text;
    std::string t = kSchraeg;
    // An alternative shows slashes in the price columns but keeps its line, so that its number,
    // name and currency still stand beside them.
    if (!alt) {
      const double betrag = rabatte ? a.Materialpreis.Wert : a.Brutto.Wert + a.ZuschlagWert;
      L += betrag;
      t = ohnePreise ? std::string(kStriche) : Komma(zv::text::format("%.2f", betrag));
    }
    preise += t + "\n";
    std::string tm = kSchraeg;
    if (!alt) tm = ohnePreise ? std::string(kStriche) : Komma(zv::text::format("%.2f", a.SummeMwstRab.Wert));
    preiseMwst += tm + "\n";
    if (!alt) {
      G += rabatte ? a.Materialpreis.Wert : a.Brutto.Wert;
      H += a.SummeMwstRab.Wert;
    }
    if (!waehrung.empty()) waehrung += "\n";
    waehrung += doc.Waehrung.Text;
  }

  // With the discounts printed the summary shows the amounts the quotation's
  // totals took off and added, each once: the material discount and the
  // follow-up discount (both only for a positive material discount; a
  // negative one is in the lines as their surcharge), the TZ surcharge and
  // the freight. Materialpreis less the one plus the others is the net total.
  double Pm = L, N = 0, folge = 0;
  // The project surcharge as a percentage of the section sum: 5 percent on 1050.00 are 52.50. This
  // value stays only if discounts are not printed; otherwise the amount the document itself has
  // calculated replaces it below.
  double R = r2(doc.PRJZuschlag.Wert / 100.0 * Pm);
  if (rabatte) {
    if (doc.GesRabattProz.Wert > 0.0) {
      N = doc.GesRabattWert.Wert;
      folge = doc.GesFolgeRabattWert.Wert;
    }
    // The discounts come off before the surcharge goes on. A sum of 1000.00 with a material
    // discount of 100.00, a follow-up discount of 45.00 and a surcharge of 42.75 gives Pm = 855.00
    // and Q = 897.75.
    Pm = L - N - folge;
    R = doc.PRJZuschlagBetrag;
  }
  const double Q = Pm + R;
  const bool euro = IstEuroWaehrung(doc.Waehrung.Text);
  // The rate passes through float before it is multiplied, and that rounding is part of the
  // printed amount. Without the inner cast a large total could come out differently in its last
  // digits.
  const double dm = euro ? static_cast<double>(static_cast<float>(kUmrechnungskurs)) * doc.NettoGesPreis.Wert : 0.0;

  f("ZWSUMME_MIT_FRACHTKOSTEN", Txt(doc.ZWSUMME_MIT_FRACHTKOSTEN), ZAHL);
  f("FRACHTKOSTEN", Txt(doc.FRACHTKOSTEN), ZAHL);
  f("PRJZuschlag", Txt(doc.PRJZuschlag), ZAHL);
  f("PRJZuschlagBetrag", Betrag(R), ZAHL);
  f("MatpreisOhneZuschlag", Betrag(Pm), ZAHL);
  f("GesMaterialpreis", Betrag(L), ZAHL);
  f("MatpreisMitZuschlag", Betrag(Q), ZAHL);
  f("GesRabattMaterialpreis", Betrag(rabatte ? Pm : Q), ZAHL);
  f("GesMaterialRabatt", Betrag(N), ZAHL);
  // Which of the summary's lines the forms show.
  f("MitGesRabatt", Eins(!ohnePreise && N != 0.0), SCHALTER);
  f("MitFolgeRabatt", Eins(!ohnePreise && folge != 0.0), SCHALTER);
  f("Mit_PRJZuschlag", Eins(!ohnePreise && R != 0.0), SCHALTER);
  f("MitFrachtkosten", Eins(!ohnePreise && doc.FRACHTKOSTEN.Wert != 0.0), SCHALTER);
  f("ListAbschnBez", namen);
  f("ListAbschnPreis", preise);
  f("ListAbschnPreisMwst", preiseMwst);
  f("ListAbschnWaehrung", waehrung);
  f("ListAbschnPos", pos);
  f("ListAbschnZusatz", "");
  if (!ohnePreise) {
    f("AbsFolgerabatt", "AbsFolgerabatt", ZAHL);
    f("AbsFolgerabattBetrag", "AbsFolgerabattBetrag", ZAHL);
  }
  f("SummeGes", ohnePreise ? std::string(kStriche) : Betrag(G));
  f("SummeGesMwst", ohnePreise ? std::string(kStriche) : Betrag(H));
  f("NettoGesPreis", ohnePreise ? std::string() : rabatte ? Txt(doc.NettoGesPreis) : Txt(doc.SummeBrutto), ZAHL);
  // At most one of the two converted amounts has content: a quotation in euro shows the DM value,
  // one in another currency shows the euro value. Without prices both stay empty.
  f("NettoGesPreisEuro", ohnePreise || euro ? std::string() : Txt(doc.GesNettoEuro), ZAHL);
  f("NettoGesPreisDM", ohnePreise || !euro ? std::string() : Betrag(dm), ZAHL);
  // Puts the strokes in place of an amount at one spot for all the fields that follow, so a new
  // discount or tax amount should go through here too.
  auto sp = [&](const char* n, const std::string& t) { f(n, ohnePreise ? std::string(kStriche) : t, ZAHL); };
  sp("GesRabattProz", rabatte ? Txt(doc.GesRabattProz) : Komma("0.00"));
  sp("GesRabattProzMwst", Txt(doc.Prozentwert));
  sp("GesFolgeRabattProz", rabatte ? Txt(doc.GesFolgeRabattProz) : Komma("0.00"));
  if (ohnePreise || rabatte) sp("GesFolgeRabattWert", Betrag(folge));
  sp("GesRabattWert", Txt(doc.GesRabattWert));
  sp("GesRabattWertMwst", Betrag(doc.SummeBruttoMwst.Wert - doc.GesBruttoNational));
  sp("MwstProz", Txt(doc.MwstProz));
  sp("Mwst", Betrag(doc.MwstBetrag));
  sp("Endbetrag", Txt(doc.Endbetrag));
  f("Waehrung", doc.Waehrung.Text);
  f("Landeswaehrung", doc.Landeswaehrung.Text);
  // Carriage returns are replaced before the placeholders are filled in, so the text a placeholder
  // brings along is left as it is.
  f("Fusstext", doc.ErsetzePlatzhalter(ReplaceCR(doc.Fusstext.Text)));
  f("StdFusstext", doc.ErsetzePlatzhalter(Zusatz().StdFusstext));
  f("SkontoText", doc.Zahlungsbedingung);
}

// ------------------------------------------------------------- callback

NoticeAnswer CQEBPrint::Benachrichtigung(CQEBDoc& doc, ObjectNotice& n) {
  // The job calls this for objects of the form, which are told apart by name; a name not handled
  // here passes through unchanged. The sketch is drawn once in a run even if its object turns up
  // again on a later page, and the process-wide flag keeps count of that.
  if (n.object == "Skizze") {
    if (n.beforeDrawing && !g_bSkizzeGezeichnet && Zeichner()) {
      Zeichner()(doc, n.canvas, n.rect);
      g_bSkizzeGezeichnet = true;
      // m_pJob is still empty while OpenJob is running, for instance with the designer open,
      // because Drucken assigns it only when OpenJob returns. The job of DruckerDefinieren does
      // not go into this member at all.
      if (m_pJob) m_pJob->setVariable("SkizzDrawn", "1", SCHALTER);
    }
    return NoticeAnswer::Continue;
  }
  if (n.object == "FUSS") {
    // The footer line is drawn completely by this code, ahead of the object itself, and Handled at
    // the end tells the job so.
    if (!n.beforeDrawing) return NoticeAnswer::Continue;
    std::string text = QebUmgebung().Anwender.Name1 + zv::text::loadString(IDS_DRUCK_PROJEKT) + ProjektNr(doc) +
                       zv::text::loadString(IDS_DRUCK_BAUVORHABEN) + doc.Bauvorhaben1.Text + " " +
                       doc.Bauvorhaben2.Text;
    // Font and pen are changed below, and restore brings back the old state for what is drawn
    // next. No return may be put between the two calls.
    n.canvas.save();
    zv::report::FontSpec font;
    font.family = "Arial";
    // A point measures 0.3528 mm, so 4 mm are about 11.34 points.
    font.sizePt = 4.0 / 0.3528;  // 4 mm high
    n.canvas.setFont(font);
    // The line stays within the object, and so within the page's margins:
    // a longer text is set smaller, down to 6 points, and what is still too
    // long is cut with "…".
    const double breite = n.canvas.textWidth(text);
    if (breite > n.rect.w && breite > 0.0) {
      // The size shrinks in proportion to the width, with 2 percent in reserve because text does
      // not scale exactly. In an object 180 wide, a text 240 wide goes from 11.34 to about 8.33
      // points. A text 400 wide would need about 5 points, stays at 6 and is cut below.
      font.sizePt = std::max(6.0, font.sizePt * n.rect.w / breite * 0.98);
      n.canvas.setFont(font);
    }
    if (n.canvas.textWidth(text) > n.rect.w) {
      const std::string ende = "…";
      // Characters are counted and not bytes, so that an umlaut is not cut in half. One character
      // after the other is dropped until the rest fits together with the "…"; if nothing fits,
      // only the "…" remains.
      std::size_t zeichen = zv::text::charCount(text);
      while (zeichen > 0 && n.canvas.textWidth(zv::text::leftChars(text, zeichen) + ende) > n.rect.w) --zeichen;
      text = zv::text::leftChars(text, zeichen) + ende;
    }
    n.canvas.setPen({}, 0);
    n.canvas.drawText({n.rect.x, n.rect.bottom()}, text, zv::report::HAlign::Left, zv::report::VAlign::Bottom);
    n.canvas.restore();
    return NoticeAnswer::Handled;
  }
  if (n.object == "Huf") {
    // The object reaches from where it stood down to 270.7 mm.
    n.rect.y = n.rect.bottom();
    // The height is measured from the new upper edge, so y has to be moved first. An object that
    // ended at 200 mm gets a height of 70.7 mm, and one that ended below 270.7 mm gets 0 instead
    // of a negative height.
    n.rect.h = std::max(0.0, 270.7 - n.rect.y);
    return NoticeAnswer::Continue;
  }
  return NoticeAnswer::Continue;
}

// ------------------------------------------------------------- the run

void CQEBPrint::Fehler(const char* schritt, int ort, long ergebnis) {
  // The arguments follow the placeholders of IDS_DRUCK_FEHLER, and ort is widened to long because
  // the text asks for %ld. The message is kept in m_sMeldung besides being shown, since Drucken
  // judges by that member whether the run succeeded.
  m_sMeldung = zv::text::format(zv::text::loadString(IDS_DRUCK_FEHLER).c_str(), ergebnis, schritt,
                                static_cast<long>(ort), "QEBPrint");
  if (m_pJob && !m_pJob->lastError().empty()) m_sMeldung += "\n" + m_pJob->lastError();
  kwx::messages().messageBox(m_sMeldung, {}, kwx::Buttons::Ok, kwx::Icon::None);
}

// Runs one complete print. art 1 to 3 go to a printer, 5 to the preview, and other values ask the
// user; a medium that is not empty overrides this and writes a file without asking. Afterwards
// m_bGedruckt tells whether it worked and m_sMeldung holds the reason if it did not. If the user
// cancels, the first is false and the second normally empty.
void CQEBPrint::Drucken(int art, CQEBDoc& doc, std::string medium, std::string datei, std::string ordner) {
  m_bGedruckt = false;
  m_sMeldung.clear();
  // The surcharge has to be noted before it may be set to 0 below; the guard further down puts
  // back this value.
  const double zuschlag = doc.PRJZuschlag.Wert;
  m_dEPreisVHT = m_dGPreisVHT = m_dAbschnittVHT = m_dGesamtVHT = 0;
  g_bSkizzeGezeichnet = false;
  const std::string flex = ReplaceCR(Zusatz().BemerkungFlex);

  const bool ohneZuschlag = doc.ZuschlagDruck == 0;
  if (ohneZuschlag) {
    // This happens before the job is opened because the variables and the summary fields are read
    // from the finished totals. Setting the percentage alone would leave the old amounts in the
    // document.
    doc.PRJZuschlag.Wert = 0.0;
    SummenNeu(doc);
  }
  // Every way out puts the surcharge back and refreshes the totals.
  struct Zurueck {
    CQEBDoc& d;
    double z;
    // The value is put back before the totals are formed, or they would be formed once more
    // without the surcharge. If nothing was taken out, this only repeats the sum with the same
    // value.
    ~Zurueck() {
      d.PRJZuschlag.Wert = z;
      SummenNeu(d);
    }
  } zurueck{doc, zuschlag};

  const std::string formular = FormularPfad(GetFormularDatei(doc));
  // The job of an earlier run is released before the new one is opened, so the two do not exist
  // side by side, and the callback finds no old job while the new one is being set up.
  m_pJob.reset();
  m_pJob = OpenJob(doc, formular);
  ReportJob& job = *m_pJob;

  Destination ziel = Destination::Export;
  bool dialog = false;
  if (art >= 1 && art <= 3) ziel = Destination::Printer;
  else if (art == 5) ziel = Destination::Preview;
  else dialog = true;

  // A format name that is not known gives None and ends the run with a message before the job has
  // begun. Otherwise file, folder and format are given by the caller, and the choice made from art
  // is overridden, the dialog included.
  if (!medium.empty()) {
    const auto format = zv::report::exportFormatFromName(medium);
    job.setExportParameter("Export.File", datei);
    job.setExportParameter("Export.Path", ordner);
    job.setExportParameter("Export.Quiet", "1");
    job.setExportParameter("Picture.BitsPerPixel", "1");
    if (medium == "PDF") job.setExportParameter("PDF.FontMode", "1");
    if (format == zv::report::ExportFormat::None) {
      Fehler("LlPrintStart", 1016, -1);
      return;
    }
    job.setExportFormat(format);
    ziel = Destination::Export;
    dialog = false;
  }
  if (!job.begin(formular, ziel)) {
    // The step has the same name as the failure above; the place number tells the two apart in the
    // message.
    Fehler("LlPrintStart", 1090, -1);
    return;
  }
  std::string beschreibung;
  CQEBApp app(doc);
  // The file name has to be the one DruckerDatei builds, since DruckerDefinieren writes the
  // printer settings there. The path also serves as the text handed to the form later as
  // Beschreibung.
  if (art == ART_DRUCKER1 || art == ART_DRUCKER2) {
    // The printer files of the printer definition; a missing one leaves the form's printer.
    beschreibung = app.GetTempPath() + "QEB" + (art == ART_DRUCKER1 ? "_PRT_1.prt" : "_PRT_2.prt");
    job.restorePrinterConfiguration(beschreibung);
  } else if (art == ART_VORSCHAU && medium.empty()) {
    job.setPrinterToDefault();
  }
  if (dialog) {
    beschreibung = zv::text::loadString(IDS_DRUCK_DRUCKPARAMETER);
    if (!job.chooseOutput(beschreibung)) {
      // An error text is what tells a failed choice from a cancelled one. It is kept for the
      // caller but not shown here.
      if (!job.lastError().empty()) m_sMeldung = job.lastError();
      return;  // cancelled: nothing printed, no message
    }
  }

  const int auswahl = Auswahl(doc);
  const bool ohnePreise = OhnePreise(doc);
  // From here on the start values of OpenJob give way to the values of this run.
  job.setField("OhnePreise", Eins(ohnePreise), SCHALTER);
  job.setVariable("AUSSCHREIB_OHNE_ART_GESPREIS",
                  Eins(doc.ArtikelErgaenzungDruck == 1 && doc.LieferArtikelpreise == 1), SCHALTER);
  job.setVariable("LIEFER_UND_MONTIEREN", Eins(doc.ArtikelErgaenzungDruck == 1), SCHALTER);
  job.setVariable("LIEFER_UND_MONTIEREN_PRO_ARTIKEL",
                  Eins(doc.ArtikelErgaenzungDruck == 1 && doc.LieferungProArtikel == 1), SCHALTER);
  job.setVariable("NurEndbetrag", Eins(doc.NurEndbetrag), SCHALTER);
  job.setVariable("AdresseRechtsDrucken", Eins(ProfilInt("LUL", "AdresseRechts", 0) != 0), SCHALTER);
  job.setVariable("SystembezeichnungenDrucken", Eins(ProfilInt("LUL", "SystembezeichnungDrucken", 1) != 0),
                  SCHALTER);
  job.setVariable("LZ_HinweisDrucken", Eins(ProfilInt("LUL", "LZ_HinweisDrucken", 1) != 0), SCHALTER);
  job.setVariable("Beschreibung", beschreibung);
  job.setVariable("PrintLvNr", "0", SCHALTER);
  job.setField("PRINT_RABATTE", Eins(doc.RabatteDruck == 1), SCHALTER);

  // The remark belongs to the introduction record, so it has to be set before that row is printed.
  // The page is started first, because a row needs a page to stand on.
  job.setField("Bemerkung", doc.ErsetzePlatzhalter(doc.Bemerkung.Text));
  job.printPage();
  ZeileDrucken(job);  // the introduction record
  job.setVariable("TabBeginn", "1", ZAHL);
  job.setVariable("LaengenDruck", Nr(ProfilInt("LUL", "Laengendruck", 1)), SCHALTER);

  auto kurz = [](const char* key) { return ProfilInt("LUL", key, 0) != 0; };
  // After the introduction the positions start on a new page, except for the short forms and the
  // types not named here, which go on below it. A quotation with Kurzangebot 1, for example, stays
  // on the same page.
  const bool umbruch = (auswahl == DA_ANGEBOT && !kurz("Kurzangebot")) ||
                       (auswahl == DA_BESTELLUNG && !kurz("Kurzbestellung")) ||
                       (auswahl == DA_RECHNUNG && !kurz("Kurzrechnung")) ||
                       (auswahl == DA_LIEFERSCHEIN && !kurz("Kurzliefrschein")) || auswahl == DA_AUSSCHREIBUNG ||
                       auswahl == 7 || auswahl == 5 || auswahl == 6 || auswahl == DA_SKIZZE;
  if (umbruch) job.printPage();

  job.setVariable("TabBeginn", "1", ZAHL);
  // Drops the field contents of the introduction, sample texts included, so that none of them gets
  // into the table. For that reason the switches set in OpenJob are repeated below; a field the
  // sections need has to be set after this line.
  job.clearFields();
  job.setField("TabEnde", "0", SCHALTER);
  job.setField("LastRecord", "0", SCHALTER);
  job.setField("GesPreis", Nr(doc.GesamtsummeDruck), SCHALTER);
  job.setField("MwstDrk", Nr(doc.MitMwstDruck), SCHALTER);
  job.setField("AbschnPrDrk", Nr(doc.AbschnittspreiseDruck), SCHALTER);
  job.setField("DEMPrint", Eins(ProfilInt("LUL", "PrintDEM", 0) != 0), SCHALTER);
  job.setField("EUROPrint", Eins(ProfilInt("LUL", "PrintEuro", 0) != 0), SCHALTER);
  job.setField("VORSCHUB_VORJEDER_SEITE", Eins(Zusatz().VorschubJederSeite == 1), ZAHL);
  job.setVariable("ARTZUSATZ", Eins(LiefernMontieren() && auswahl == DA_AUSSCHREIBUNG), SCHALTER);

  // Placeholders are replaced only in the remark itself. The addition for a quotation or a tender
  // is appended afterwards and printed as it stands.
  std::string bemFlex = doc.ErsetzePlatzhalter(flex);
  if (auswahl == DA_ANGEBOT) bemFlex += Zusatz().ZusatzAngebot;
  if (auswahl == DA_AUSSCHREIBUNG) bemFlex += Zusatz().ZusatzAusschreibung;
  job.setField("BemerkungFlex", bemFlex);
  job.setField("OhnePreise", Eins(ohnePreise));
  job.setField("FieldAnwName1", QebUmgebung().Anwender.Name1);
  // Where a printed line has a discount, the forms show each line's
  // discount and net unit price beside its unit price.
  bool zeilenRabatt = false;
  // The answer is needed before the first row, since it concerns the columns of the whole table,
  // hence a pass of its own over the document. It applies the same filters as the printing.
  // Alternatives and net parts do not count, so a discount that stands only in such a line does
  // not open the columns.
  for (const auto& ap : doc.Abschnitte) {
    if (ohnePreise || !AbschnittWirdGedruckt(doc, *ap)) continue;
    for (const auto& z : ap->ArtikelListe)
      if (ZeileWirdGedruckt(doc, *z) && z->Rabatt.Wert != 0.0 && z->Alternativ != 1 && !z->NettoBauteil)
        zeilenRabatt = true;
  }
  job.setVariable("ZeilenRabatt", Eins(zeilenRabatt), SCHALTER);

  DefineSummenFelder(job, doc);

  job.setField("SonstKost", "0", SCHALTER);
  m_nAbschnittZaehler = 0;
  std::string summen;
  for (auto& ap : doc.Abschnitte) {
    CQebAbschnitt& a = *ap;
    if (!AbschnittWirdGedruckt(doc, a)) continue;
    // DefineArtikelFelder only adds to this sum, so it has to start at 0 for each section. Two
    // sections of 280.00 and 20.50 leave 300.50 in the total and "280.00\n20.50\n" in the list.
    m_dAbschnittVHT = 0.0;
    DruckeAbschnitt(job, doc, a);
    m_dGesamtVHT += m_dAbschnittVHT;
    summen += zv::text::format("%.2f\n", m_dAbschnittVHT);
  }

  // Whether a section had a discount is known only now, so this switch can serve the closing part
  // of the table but not the rows already printed.
  job.setVariable("B_ABSCHNRABATT", Eins(m_dAbschnittsrabattGesehen != 0.0), SCHALTER);
  job.setField("VHT_END_PREIS", Komma(zv::text::format("%.2f", m_dGesamtVHT)), ZAHL);
  job.setField("ListVHTAbschnPreis", AlleKommas(summen));
  job.setField("MaterialSumme", "Print");
  // Both switches are set before finishTable, so that the closing lines are printed with them.
  // What does not fit at the end goes on to further pages until the table is finished.
  job.setField("TabEnde", "1", SCHALTER);
  job.setField("LastRecord", "1", SCHALTER);
  while (job.finishTable() == RowResult::DidNotFit) job.printPage();
  // Without a printer the user may take the document as a PDF; a file
  // written is named to him.
  const bool ok = job.end();
  // Erledigt lets the run go on. Gesagt means that the user already knows about the problem, so
  // the text is only kept and no second message appears. Fehler has still to be reported.
  switch (kwxdruck::NachDemDruck(job, ok, PdfVorschlag(doc))) {
    case kwxdruck::Ausgang::Erledigt:
      break;
    case kwxdruck::Ausgang::Gesagt:
      m_sMeldung = job.lastError();
      return;
    case kwxdruck::Ausgang::Fehler:
      Fehler("LlPrintEnd", 0, -1);
      return;
  }
  // The job is asked for its destination, not the variable ziel, because the output may have been
  // chosen in the dialog. The preview files are deleted even if they could not be shown.
  if (job.destination() == Destination::Preview) {
    if (!job.showPreview()) Fehler("LlPreviewDisplay", 2674, -1);
    job.deletePreviewFiles();
  }
  // The run counts as successful if no message has come up. A preview that failed does not return
  // early, but it has set the message through Fehler and so gives false here.
  m_bGedruckt = m_sMeldung.empty();
}

}  // namespace qdruck
