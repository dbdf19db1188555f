// The variables of the calculation report: user, project, recipient, site,
// plant, makers, results, secondary-air device and first heat generator;
// the letter placeholders and the cross-section texts.
#include <algorithm>
#include <ctime>
#include <utility>

#include "calc/document/exchange/texte.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/components/rohr_tabellen.h"
#include "calc/plant/umfeld.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "kwxlib/core/einheit.h"
#include "kwxlib/core/globals.h"
#include "platform/profile/inidienste.h"
#include "platform/system/paths.h"
#include "platform/text/codepage.h"
#include "platform/text/cformat.h"
#include "platform/text/rtf.h"

using zv::report::ReportJob;
using zv::report::ValueType;

namespace {

const char* const kVersion = "6.27";

std::string Einheit(std::uint16_t id) { return EinheitListe().GetName(id); }
// GetDruckText writes into an out-parameter and the value is passed as non-const, so these helpers
// need a mutable document even though they only format.
std::string Druck(CWDouble& w) {
  std::string t;
  w.GetDruckText(t);
  return t;
}
std::string WertText(CWerte& w) {
  std::string t;
  w.GetWertText(t);
  return t;
}
std::string OderStrich(const std::string& t) { return t.empty() ? "-" : t; }
// A value with its unit as the report prints it: no mark of a value the
// program set, no blanks for trailing zeros.
std::string Zahl(CWDouble& w) {
  std::string t = Druck(w);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}
// The unit is the display unit of the value, matching the number that Zahl gives; trailing blanks
// are cut first so that exactly one blank stands between the two.
std::string MitEinheit(CWDouble& w) { return Zahl(w) + " " + Einheit(w.AnzeigeEinheit); }

std::string Anwender(const char* schluessel) {
  std::string text;
  zv::profile::IniLeseString("Anwender", schluessel, text, CZvnPrint::AnwenderDatei(), "");
  return text;
}

// Sections of the chimney that are not the attachment on top.
std::vector<CSchorn*> Abschnitte(CZorvaneDoc& doc, bool aufsatz) {
  // With `aufsatz` true the result holds the attachments, with false the other sections, both in
  // document order. The pointers are borrowed from SchornListe and must not outlive its entries.
  // Null entries are left out, so an index into the result need not be an index into SchornListe.
  std::vector<CSchorn*> v;
  for (auto& s : doc.SchornListe)
    if (s && (s->Aufsatz != 0) == aufsatz) v.push_back(s.get());
  return v;
}

// The maker of a pipe: the one chosen for it; else the maker of the
// product system its wall was taken from (a plant built from a system, as
// the batch plant is, carries no maker number of its own); else the free
// maker text (control 1084).
std::string HerstellerName(CRohr& r) {
  // Maker numbers below 1 mean that none is chosen. The step through the product system also runs
  // when a number is set but gave no name, and is skipped when the pipe tables are not loaded. The
  // result can still be empty, which callers turn into a dash or into a description of the pipe.
  std::string name;
  if (r.Hersteller >= 1) r.GetHerstellerName(name);
  const RohrTabellen* t = GetRohrTabellen();
  if (name.empty() && t) {
    const long system = t->SystemHersteller(r.GetSystemNr());
    if (system >= 1) name = t->HerstellerName(system);
  }
  return name.empty() ? r.Text3.Text : name;
}

// The product of a pipe: the product (first wall layer) as the listing's
// "Bauart" row names it; else the construction type texts (liner, then
// shaft).
std::string TypText(CRohr& r) {
  const std::string& produkt = r.Schichten.Schicht[0].Bezeichnung.Text;
  if (!produkt.empty()) return produkt;
  return r.Material.Text.empty() ? r.Text4.Text : r.Material.Text;
}

// Maker and type of a pipe for the proof's heading line "<maker>, <type>".
// A pipe of no maker is named by what it has: its construction (product or
// type, else its wall) and its cross section.
std::pair<std::string, std::string> HerstellerUndTyp(CRohr& r, bool mitHersteller) {
  // With `mitHersteller` false the maker is a dash and only the type is shown. Otherwise the first
  // part is the maker or, lacking one, the construction, and the second part is the type or the
  // cross section, so the heading line does not start with an empty name.
  const std::string hersteller = HerstellerName(r), typ = TypText(r);
  if (!mitHersteller) return {"-", OderStrich(typ)};
  if (!hersteller.empty()) return {hersteller, OderStrich(typ)};
  const std::string art =
      !typ.empty() ? typ : "Wand " + MitEinheit(r.Wanddicke) + " (" + MitEinheit(r.Waermewiderstand) + ")";
  return {art, CZvnPrint::QuerschnittText(r)};
}

// The date of the project, or, when none was entered, the day the report
// is printed, so that no proof leaves the press undated.
std::string DruckDatum(const CProjekt& p) {
  const std::string& datum = p.Text(CProjekt::DATUM);
  if (!datum.empty()) return datum;
  const std::time_t jetzt = std::time(nullptr);
  std::tm t{};
  localtime_r(&jetzt, &t);
  // tm_mon counts from 0 and tm_year from 1900: month 2 and year 125 on day 5 print as 05.03.2025.
  return zv::text::format("%02d.%02d.%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
}

// Label and value of the first heat generator's size.
void WrzGroesse(CZorvaneDoc& doc, std::string& label, std::string& wert) {
  // Both texts are cleared first, so an empty `wert` tells the caller that no size is known: no
  // generator, or a value that was not entered. DefiniereWaermeerzeugerVariablen relies on this to
  // fall back to the mass flow.
  label.clear();
  wert.clear();
  if (doc.WaermeListe.empty() || !doc.WaermeListe.front()) return;
  CWaerme& w = *doc.WaermeListe.front();
  if (doc.Aufbau.FeuerstaettenArt() == 1) {
    label = "- Feuerraumöffnung :";
    // The unit is written once, after the height; the width is printed as a bare number.
    wert = Zahl(w.m_OeffnungBreite) + " x " + MitEinheit(w.m_OeffnungHoehe);
    return;
  }
  CWDouble* v = &w.m_QnVL;
  std::string name = "Nennwärmeleistung";
  // Modes 1 and 2 read the same field m_VolVL and differ only in the label; other modes keep the
  // heat output set above.
  if (w.m_QnModus == 1) name = "Normvolumenstrom", v = &w.m_VolVL;
  else if (w.m_QnModus == 2) name = "Betriebsvolumenstrom", v = &w.m_VolVL;
  // A placeholder (value not entered) is no size of the appliance.
  if (v->Aktiv == 0) return;
  label = "- " + name + " :";
  wert = MitEinheit(*v);
}

}  // namespace

std::string& CZvnPrint::AnwenderDatei() {
  // The file is looked up on the first call only and the path is kept for the life of the program.
  // The reference is not const, so assigning to it redirects all later reads of the user data.
  static std::string datei = zv::sys::findSuiteFile("Anwender.dat");
  return datei;
}

std::string CZvnPrint::FormText(int form) {
  switch (form) {
    case 0: return "rund";
    case 1: return "quadratisch";
    case 2: return "rechteckig";
    case 3: return "oval";
    default: return {};
  }
}

// Which dimensions count depends on the shape: the diameter Dh for round, SeiteA alone for square,
// both sides for rectangular and oval. Sides A and B of a rectangle read as "A * B unit
// (rechteckig)". An unknown shape gives an empty text.
std::string CZvnPrint::QuerschnittText(CRohr& r) {
  const int form = r.QForm.Wert;
  switch (form) {
    case 0: return MitEinheit(r.Dh) + " (" + FormText(0) + ")";
    case 1: return MitEinheit(r.SeiteA) + " (" + FormText(1) + ")";
    case 2:
    case 3: return Zahl(r.SeiteA) + " * " + MitEinheit(r.SeiteB) + " (" + FormText(form) + ")";
    default: return {};
  }
}

// Changes `text` in place and expects plain text: both callers strip the rich-text codes first,
// since codes inside a placeholder would hide it from the search.
void CZvnPrint::ErsetzeBriefPlatzhalter(std::string& text, const CZorvaneDoc& doc) {
  const CProjekt& p = doc.Projekt;
  const std::string anrede = p.Text(CProjekt::ANREDE);
  const std::string name = p.Text(CProjekt::EANSPRECH);
  std::string gruss;
  // A personal greeting needs a salutation other than "-" and a contact name. If either is
  // missing, the general greeting is used.
  if (anrede != "-" && !anrede.empty() && !name.empty()) {
    if (anrede == "Herr") gruss = "Sehr geehrter " + anrede + " " + name;
    else if (anrede == "Frau") gruss = "Sehr geehrte " + anrede + " " + name;
  } else {
    // The table's text reads "Sehr geehrter Damen und Herren".
    gruss = "Sehr geehrte Damen und Herren";
  }
  const std::pair<const char*, std::string> ersatz[] = {
      {"@PRJNR@", p.Text(CProjekt::NUMMER)},
      {"@ANREDE@", anrede == "-" ? std::string() : anrede},
      {"@ANREDENAME@", name},
      {"@BEGRUESSUNG@", gruss},
      {"@BEARBEITER@", p.Text(CProjekt::BEARBEITER)},
  };
  // Replaces the first occurrence of each placeholder, in any mix of upper and lower case: @PrjNr@
  // is found as @PRJNR@. The upper-case copy is built anew in each round because the previous
  // replacement may have shifted the positions.
  for (const auto& [platzhalter, neu] : ersatz) {
    // Only ASCII letters are folded, so byte positions stay those of `text`.
    std::string gross = text;
    for (char& c : gross)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const auto byte = gross.find(platzhalter);
    if (byte == std::string::npos) continue;
    text = text.substr(0, byte) + neu + text.substr(byte + std::string(platzhalter).size());
  }
  std::replace(text.begin(), text.end(), '\r', ' ');
}

void CZvnPrint::DefiniereKopfVariablen(ReportJob& job, CZorvaneDoc& doc) {
  // Drops all variables set so far, so this method has to run before the other methods that set
  // variables on the same job.
  job.clearVariables();
  auto v = [&](const char* n, const std::string& t, ValueType typ = ValueType::Text) { job.setVariable(n, t, typ); };
  // Table 1: user and program.
  v("AnwName1", Anwender("Name1"));
  v("AnwName2", Anwender("Name2"));
  v("AnwName3", Anwender("Name3"));
  v("AnwStr", Anwender("Strasse"));
  v("AnwPLZOrt", Anwender("PLZOrt"));
  v("AnwTel", Anwender("TEL"));
  v("AnwFax", Anwender("FAX"));
  v("AnwHandy", Anwender("Handy"));
  v("eMail", Anwender("eMail"));
  v("WWW", Anwender("WWW"));
  v("Version", kVersion);
  // The place table has no logo column here: no logo, no supplier.
  v("GasLogo", "", ValueType::Picture);
  v("GasLieferant", "");

  // Table 2: project, recipient and site.
  const CProjekt& p = doc.Projekt;
  auto t = [&](CProjekt::Wert w) { return p.Text(w); };
  v("PrNr", t(CProjekt::NUMMER));
  v("Bearbeiter", t(CProjekt::BEARBEITER));
  v("Datum", DruckDatum(p));
  v("EmpName1", t(CProjekt::ENAME1));
  v("EmpName2", t(CProjekt::ENAME2));
  // A salutation of "-" stands for none and is left out. An empty one leaves a leading blank from
  // the joining, which the erase below removes; a text of blanks alone becomes empty.
  std::string ansprech =
      t(CProjekt::ANREDE) == "-" ? t(CProjekt::EANSPRECH) : t(CProjekt::ANREDE) + " " + t(CProjekt::EANSPRECH);
  ansprech.erase(0, ansprech.find_first_not_of(' ') == std::string::npos ? ansprech.size()
                                                                          : ansprech.find_first_not_of(' '));
  v("EmpAnsprech", ansprech);
  v("EmpStr", t(CProjekt::ESTR));
  v("EmpTel", t(CProjekt::ETEL));
  v("EmpFax", t(CProjekt::EFAX));
  // Only the numbers that exist are named, with a blank between the two parts: both set gives
  // "Kundentelefon : 12 Kundenfax : 34", fax alone gives "Kundenfax : 34".
  std::string telfax;
  if (!t(CProjekt::ETEL).empty()) telfax = "Kundentelefon : " + t(CProjekt::ETEL);
  if (!t(CProjekt::EFAX).empty()) {
    if (!telfax.empty()) telfax += " ";
    telfax += "Kundenfax : " + t(CProjekt::EFAX);
  }
  v("EmpTelFaxf", telfax);
  v("EmpEMail", t(CProjekt::EEMAIL));
  v("EmpURL", t(CProjekt::EURL));
  v("EmpHandy", t(CProjekt::EHANDY));
  v("EmpPLZOrt", t(CProjekt::EPLZ) + " " + t(CProjekt::EORT));
  v("StoName1", t(CProjekt::SNAME1));
  v("StoName2", t(CProjekt::SNAME2));
  v("StoStr", t(CProjekt::SSTR));
  v("StoPLZOrt", t(CProjekt::SPLZ) + " " + t(CProjekt::SORT));
  v("Kopfdruck", ProfilLeseString(kSektion, "Kopfdruck", "1"));
  v("Absenderdruck", ProfilLeseString(kSektion, "Absenderdruck", "1"));
  // The rich text is reduced to plain text before the placeholders are filled, so that formatting
  // codes cannot split a placeholder name.
  std::string bemerkung = zv::text::rtf::KlarText(doc.Bemerkung.Text);
  ErsetzeBriefPlatzhalter(bemerkung, doc);
  v("Bemerkung", bemerkung);

  // Table 3: plant.
  CAufBauE& a = doc.Aufbau;
  v("Flag_OffKam", a.FeuerstaettenArt() == 1 ? "1" : "0");
  std::string gLabel, gWert;
  WrzGroesse(doc, gLabel, gWert);
  v("WrzGroesse", gLabel);
  v("WrzGroesseE", gWert);
  v("PzminFlag", "0");
  // Stays true for single occupancy. With multiple occupancy each generator needs a full-load
  // output of at least 0, or part load switched on with a part-load output of at least 0; one
  // generator with neither turns the flag to 0.
  bool normKonform = true;
  if (doc.Mehrfachbelegung) {
    for (auto& w : doc.WaermeListe) {
      if (!w) continue;
      const bool nutzbar = w->m_QnVL.Wert >= 0.0 || (w->m_Teillast.Wert != 0 && w->m_QnTL.Wert >= 0.0);
      if (!nutzbar) normKonform = false;
    }
  }
  v("NormKonform", normKonform ? "1" : "0");
  v("Anordnung", zv::exchange::AnlagenArtText(doc, 1));
  v("Verlauf", zv::exchange::AnlagenArtText(doc, 2));
  v("Abgasleitung", a.Strukturcode(1) != 0 ? "1" : "0");
  v("AnordValue", WertText(a.m_Anordnung), ValueType::Number);
  v("VerlaufValue", WertText(a.m_Lage), ValueType::Number);
  v("Sanierung", WertText(a.m_Sanierung));
  // Hosenstueck gives 0 for none and 1 for one in the connecting piece; any other value is
  // reported as in the chimney. The cross-section texts below use the same number to place their
  // "2 x ".
  const int hosen = a.Hosenstueck();
  v("HosenSt", hosen == 0 ? "0" : "1");
  v("HosenStOrt", hosen == 0 ? "" : hosen == 1 ? "im Verbindungsstück" : "im Schornstein");
  v("PrgModus", zv::plant::g_Restriktiv != 0 ? "Restriktiv, Hausschornsteine+TÜV-Vorgaben" : "keine Einschränkungen");
  v("Aufsatz", a.Strukturcode(6) != 0 ? "1" : "0");
  const int herstSchorn = ProfilLeseInt(kSektion, "PrintHrstSchorn", 1);
  const auto aufsaetze = Abschnitte(doc, true);
  // Only the first attachment is reported. Without one the three variables are still set, so the
  // form finds them defined; the maker is then a dash if printing makers is switched off, else
  // empty.
  if (!aufsaetze.empty()) {
    CSchorn& s = *aufsaetze.front();
    v("AufSatzHerst", herstSchorn == 0 ? "-" : OderStrich(HerstellerName(s)));
    v("AufSatzBauart", OderStrich(TypText(s)));
    v("AufSatzQuerS", QuerschnittText(s));
  } else {
    v("AufSatzHerst", herstSchorn == 0 ? "-" : "");
    v("AufSatzBauart", "");
    v("AufSatzQuerS", "");
  }
  // The connecting pieces are joined by "/". With hosen 1 the pieces after the first are doubled:
  // A and B read as "A/2 x B".
  std::string querVerb;
  for (std::size_t i = 0; i < doc.VerbListe.size(); ++i) {
    if (!doc.VerbListe[i]) continue;
    if (i > 0) {
      querVerb += "/";
      if (hosen == 1) querVerb += "2 x ";
    }
    querVerb += QuerschnittText(*doc.VerbListe[i]);
  }
  v("QuerVerb", doc.VerbListe.empty() ? "-" : querVerb);
  std::string querSchorn;
  const auto abschnitte = Abschnitte(doc, false);
  // For hosen 2 this decides which sections are doubled. With sections A and B, a nonzero value
  // gives "2 x A/B" and zero gives "A/ 2 x B".
  const bool variante = a.ErsterNachHosenstueck() != 0;
  for (std::size_t i = 0; i < abschnitte.size(); ++i) {
    if (i != 0) querSchorn += "/";
    if (hosen == 2) {
      if (i == 0 && variante) querSchorn = "2 x ";
      if (i != 0 && !variante) querSchorn += " 2 x ";
    }
    querSchorn += QuerschnittText(*abschnitte[i]);
  }
  // With hosen 1 the prefix is put once before the whole chain, not before each section: "2 x
  // A/B".
  if (hosen == 1) querSchorn = "2 x " + querSchorn;
  v("QuerSchorn", querSchorn);
  // True when m_Wert1 is nonzero, and MitSauger is "1" in just that case. MitSauger18160 needs
  // m_DIN18160 to be nonzero as well.
  const bool keinSauger = doc.Sauger.m_Wert1 != 0;
  v("MitSauger", keinSauger ? "1" : "0");
  v("MitSauger18160", keinSauger && doc.Sauger.m_DIN18160.Wert != 0 ? "1" : "0");
}

// Names only the first chimney section that is no attachment and the first connecting piece. The
// two profile switches default to 1 and decide separately for chimney and connecting piece whether
// the maker is shown; a missing pipe gives dashes for both maker and type.
void CZvnPrint::DefiniereHerstellerVariablen(ReportJob& job, CZorvaneDoc& doc) {
  const auto abschnitte = Abschnitte(doc, false);
  const bool sHerst = ProfilLeseInt(kSektion, "PrintHrstSchorn", 1) != 0;
  const bool vHerst = ProfilLeseInt(kSektion, "PrintHrstVerb", 1) != 0;
  if (abschnitte.empty()) {
    job.setVariable("S_Herst_1", "-");
    job.setVariable("S_Typ_1", "-");
  } else {
    const auto [hersteller, typ] = HerstellerUndTyp(*abschnitte.front(), sHerst);
    job.setVariable("S_Herst_1", hersteller);
    job.setVariable("S_Typ_1", typ);
  }
  if (doc.VerbListe.empty() || !doc.VerbListe.front()) {
    job.setVariable("V_Herst_1", "-");
    job.setVariable("V_Typ_1", "-");
  } else {
    const auto [hersteller, typ] = HerstellerUndTyp(*doc.VerbListe.front(), vHerst);
    job.setVariable("V_Herst_1", hersteller);
    job.setVariable("V_Typ_1", typ);
  }
}

void CZvnPrint::DefiniereErgebnisVariablen(CZorvaneDoc& doc, ReportJob& job) {
  // Without valid results nothing is set here, not even FunktionOK, so a form cannot count on
  // these variables being defined.
  if (doc.ErgebnisGueltig == 0) return;
  job.setVariable("FunktionOK", zv::text::format("%d", doc.SKopf.NachweisErfuellt()));
  // ErgebnisGroesse is called with the same cursor until it returns false. The names it delivers
  // are used directly as variable names, so a new result quantity reaches the form without a
  // change here.
  int cursor = 0;
  std::string wert, name;
  while (doc.SKopf.ErgebnisGroesse(cursor, wert, name)) job.setVariable(name, wert);
}

void CZvnPrint::DefiniereNebenluftVariablen(CZorvaneDoc& doc, ReportJob& job) {
  const int vorhanden = doc.Aufbau.m_Nebenluft.Wert != 0 ? 1 : 0;
  CNebenLuft& n = doc.NebenLuft;
  job.setVariable("NLV_vorhanden", zv::text::format("%d", vorhanden));
  job.setVariable("NLV_Hrst", n.Text1.Text == "freie Eingabe" ? n.Text2.Text : n.Text1.Text + " - " + n.Text2.Text);
  static const char* const kNamen[] = {"NLV_Ort", "NLV_Grp", "NLV_PLEr", "NLV_m", "NLV_a0", "NLV_T",
                                       "NLV_Tb", "NLV_m_tl", "NLV_a0_tl", "NLV_T_tl", "NLV_Tb_tl"};
  // All names are set to empty first, so they are defined even when the plant has no secondary-air
  // device and the method returns below. A name added for a later line belongs in this list too.
  for (const char* k : kNamen) job.setVariable(k, "");
  if (!vorhanden) return;
  static const char* const kOrte[] = {"Hinter Abgasstutzen",
                                      "Verbindungsstück",
                                      "Zwischen Verbindungsstück und Schornstein",
                                      "Schornstein Abschnitt 1",
                                      "Zwischen Schornstein Abschnitt 1 und 2",
                                      "Schornstein Abschnitt 2",
                                      "Zwischen Schornstein Abschnitt 2 und 3"};
  const int ort = doc.Aufbau.NebenluftOrt();
  // The place is an index into kOrte, valid from 0 to 6; any other value prints as empty and is
  // not used to read the table.
  job.setVariable("NLV_Ort", ort >= 0 && ort < 7 ? kOrte[ort] : "");
  // The group is stored counting from 0 and printed counting from 1: a stored 0 shows as "1".
  job.setVariable("NLV_Grp", zv::text::format("%ld", static_cast<long>(n.Gruppe.Wert) + 1));
  job.setVariable("NLV_PLEr", Druck(n.Exponent));
  // Sets the four values of one operating point. The suffix must match the names in kNamen: none
  // for full load, "_tl" for part load.
  auto punkt = [&](bool voll, const char* suffix) {
    double a0 = 0, m = 0, t = 0, tb = 0;
    n.GetBetriebspunkt(voll, a0, m, t, tb);
    auto text = [](double x) {
      // A value of exactly 0 prints as a dash, not as a number. Other values go through a
      // temporary CWDouble to get the usual print format.
      if (x == 0.0) return std::string("-     ");
      CWDouble w;
      w.Wert = x;
      std::string s;
      w.GetDruckText(s);
      return s;
    };
    job.setVariable(std::string("NLV_m") + suffix, text(m));
    job.setVariable(std::string("NLV_a0") + suffix, text(a0));
    job.setVariable(std::string("NLV_T") + suffix, text(t));
    job.setVariable(std::string("NLV_Tb") + suffix, text(tb));
  };
  punkt(true, "");
  punkt(false, "_tl");
}

void CZvnPrint::DefiniereWaermeerzeugerVariablen(CZorvaneDoc& doc, ReportJob& job) {
  // Without a first generator none of these variables is set.
  if (doc.WaermeListe.empty() || !doc.WaermeListe.front()) return;
  CWaerme& w = *doc.WaermeListe.front();
  auto v = [&](const std::string& n, const std::string& t) { job.setVariable(n, t); };
  v("Teillast_1", zv::text::format("%d", static_cast<int>(w.m_Teillast.Wert)));
  // Used only when both maker and type are empty. If just one is missing, it prints as a dash
  // beside the other.
  if (w.m_Hersteller.Text.empty() && w.m_Typ.Text.empty()) {
    // An appliance given by its flue-gas values alone: its kind and its
    // size (the output, else the flue-gas mass flow at full load).
    std::string art = w.GetGeraeteArtText();
    if (art.empty() || art == "unbekannt") art = "Feuerstätte";
    std::string label, groesse;
    WrzGroesse(doc, label, groesse);
    v("Hersteller_1", art);
    v("Typ_1", !groesse.empty() ? groesse : "Abgasmassenstrom " + MitEinheit(w.m_MassenstromVL));
  } else {
    v("Hersteller_1", OderStrich(w.m_Hersteller.Text));
    v("Typ_1", OderStrich(w.m_Typ.Text));
  }
  v("Baujahr_1", OderStrich(w.m_Baujahr.Text));
  v("Brennstoff_1", w.GetBrennstoffText());
  v("FeuerOeff", Druck(w.m_OeffnungBreite) + " x " + Druck(w.m_OeffnungHoehe));
  v("Feu_EinH_1", Einheit(w.m_OeffnungBreite.AnzeigeEinheit));
  v("Qn_1", Druck(w.m_QnEW));
  v("Q_EinH_1", Einheit(w.m_QnEW.AnzeigeEinheit));
  v("Flag_VOL_1", zv::text::format("%d", static_cast<int>(w.m_QnModus)));
  v("Flag_Qf_1", zv::text::format("%d", static_cast<int>(w.m_QfStattEta)));
  v("Flag_O2_1", zv::text::format("%d", static_cast<int>(w.m_O2StattCO2)));
  v("Flag_PWU_1", zv::text::format("%d", static_cast<int>(w.m_PwuStattPw)));
  // The opening size takes precedence over the volume flow and the output, whatever m_QnModus
  // says. These texts come from the EW values, while WrzGroesse reads the VL values, so WrzWertArt
  // and WrzGroesseE can differ.
  if (doc.Aufbau.FeuerstaettenArt() == 1) {
    v("WrzBezArt", "- Feuerraumöffnung :");
    v("WrzWertArt", Druck(w.m_OeffnungBreite) + " x " + Druck(w.m_OeffnungHoehe) + " " +
                        Einheit(w.m_OeffnungBreite.AnzeigeEinheit));
  } else if (w.m_QnModus != 0) {
    v("WrzBezArt", "Normvolumenstrom :");
    v("WrzWertArt", Druck(w.m_VolEW) + " " + Einheit(w.m_VolEW.AnzeigeEinheit));
  } else {
    v("WrzBezArt", "Nennwärmeleistung :");
    v("WrzWertArt", Druck(w.m_QnEW) + " " + Einheit(w.m_QnEW.AnzeigeEinheit));
  }
}

void CZvnPrint::DefiniereFelder(ReportJob& job) {
  job.clearFields();
  // Each text field gets its own name as content, which stands until real row data replaces it.
  for (const char* n : {"Info1", "Info2"}) job.setField(n, n);
  job.setField("InfoFlag", "1", ValueType::Number);
  for (const char* n : {"LineNummer", "Bezeichnung", "Einheit", "Wert1", "Wert2", "Wert3", "Wert4", "Wert5",
                        "Bemerkung", "Header"})
    job.setField(n, n);
  // The sketches are variables, not fields, so clearing the fields leaves them alone, but
  // DefiniereKopfVariablen would remove them if it ran after this method.
  job.setVariable("SkizzeMETA", "", ValueType::Picture);
  job.setVariable("SkizzeBMP", "", ValueType::Picture);
}
