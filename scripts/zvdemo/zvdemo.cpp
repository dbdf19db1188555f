// Calculates the example plant the way the batch mode does and writes what
// a planner gets from it: the verdicts, the proof of function as HTML, the
// plant file and the printed report as PDF. Then the same for a
// multiple-occupancy example: three oil boilers of 25 kW, one per storey,
// on one chimney of three sections.
//
//   zvdemo <IN file> <output folder> [database folder]
#include <cctype>
#include <cstdio>
#include <string>

#include "calc/document/exchange/anlagentext.h"
#include "calc/document/run/beispielanlage.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/components/rohr_tabellen.h"
#include "calc/results/nachweis.h"
#include "calc/results/zvnprint/druck_nach_datei.h"
#include "calc/shell/fenster/skizze/druck.h"
#include "calc/shell/fenster/skizze2/stil2.h"
#include "calc/shell/planungsdaten.h"
#include "calc/shell/start.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/waermedb_tabelle.h"
#include "kwxlib/core/globals.h"
#include "platform/profile/settings.h"
#include "platform/system/files.h"

namespace {

// The maker's double-walled insulated system and the wall kind of a
// section built of a system's layers.
constexpr int kSystemDoppelwandig = 51744;
constexpr int kBauweiseSystem = 6;

// The appliance of a batch example as the planner names it: the batch
// input carries its flue-gas values only; the report names the entry of the
// heat-generator database with the same fuel and those values (maker,
// type, year, output). An appliance without such an entry keeps its
// placeholders.
void BenenneGeraet(CZorvaneDoc& doc, CDatenbank& db) {
  if (doc.WaermeListe.empty() || !doc.WaermeListe.front() || !db.m_pWaermeDB || !db.m_pWaermeDB->IstOffen()) return;
  CWaerme& w = *doc.WaermeListe.front();
  CWaermeDBTabelle& t = *db.m_pWaermeDB;
  for (long r = 1; r <= t.AnzahlSaetze(); ++r) {
    if (!t.GeheZu(r) || t.Tabelle()->deleted()) continue;
    const bool teillast = t.Spalte("TLFLAG").Ganz() != 0;
    if (t.Spalte("BRST").Ganz() != w.Brennstoffsatz().BRSTNR || t.Spalte("M").Zahl() != w.m_MassenstromVL.Wert || t.Spalte("TW").Zahl() != w.m_TwVL.Wert ||
        teillast != (w.m_Teillast.Wert != 0) || (teillast && t.Spalte("M_TL").Zahl() != w.m_MassenstromTL.Wert))
      continue;
    w.m_Hersteller.Text = t.Spalte("HERSTELLER").Text();
    w.m_Typ.Text = t.Spalte("TYP").Text();
    w.m_Baujahr.Text = t.Spalte("BAUJAHR").Text();
    // The output is not part of the calculation of an appliance given by
    // its flue-gas values; it is the planner's size of the appliance.
    w.m_QnVL.Wert = t.Spalte("QN").Zahl();
    w.m_QnVL.Aktiv = 1;
    if (teillast) {
      w.m_QnTL.Wert = t.Spalte("QN_TL").Zahl();
      w.m_QnTL.Aktiv = 1;
    }
    return;
  }
}

// The project of the single-occupancy example as the planner enters it.
void BenenneEinfamilienhaus(CZorvaneDoc& doc) {
  CProjekt& p = doc.Projekt;
  p.Text(CProjekt::NUMMER) = "EFH-1";
  p.Text(CProjekt::BEARBEITER) = "M. Mustermann";
  p.Text(CProjekt::ENAME1) = "Familie Beispiel";
  p.Text(CProjekt::ESTR) = "Birkenweg 3";
  p.Text(CProjekt::EPLZ) = "12345";
  p.Text(CProjekt::EORT) = "Musterstadt";
  p.Text(CProjekt::SNAME1) = "Einfamilienhaus";
}

// The multiple-occupancy example (its boilers carry their curves) with the
// project data a planner enters.
void BaueMehrfamilienhaus(CZorvaneDoc& doc) {
  zv::run::BaueBeispielMehrfamilienhaus(doc);
  CProjekt& p = doc.Projekt;
  p.Text(CProjekt::NUMMER) = "MFH-3";
  p.Text(CProjekt::ENAME1) = "Wohnungseigentümergemeinschaft";
  p.Text(CProjekt::ESTR) = "Lindenstraße 12";
  p.Text(CProjekt::EPLZ) = "12345";
  p.Text(CProjekt::EORT) = "Musterstadt";
  p.Text(CProjekt::SNAME1) = "Mehrfamilienhaus, drei Geschosse";
  doc.Bemerkung.Text = "Sehr geehrte Damen und Herren,\r\nanbei die Berechnung der gemeinsamen Abgasanlage.";
  p.Text(CProjekt::BEARBEITER) = "M. Mustermann";
  // An insulated chimney of 250 mm of the maker's double-walled system,
  // chosen as in the chimney page (maker, then product), carried 6 m above
  // the top storey's inlet. With the top boiler running alone the chimney
  // carries less flue gas from it than it gives off, which the proof shows.
  const RohrTabellen* tabellen = GetRohrTabellen();
  for (auto& s : doc.SchornListe) {
    s->Schichten.LadeSystemSchicht(kSystemDoppelwandig, 0, s->Rauhigkeit.Wert, s->RauhigkeitAussen.Wert,
                                   s->RauhigkeitSchacht.Wert, 0);
    s->Hersteller = tabellen ? static_cast<std::int32_t>(tabellen->SystemHersteller(kSystemDoppelwandig)) : 0;
    s->Bauweise.Wert = kBauweiseSystem;
    s->Wanddicke.Status = 2;
    s->Dh.Wert = 0.25;
    s->BerechneGeometrie();
  }
  CSchorn& oben = *doc.SchornListe.back();
  oben.Laenge.Wert = 6.0;
  oben.WirksameHoehe.Wert = 6.0;
  // The boilers' data sheet gives the largest draught their burners take
  // at the flue outlet, 50 Pa, which the planner enters on the appliance
  // page: the proof then checks each boiler's draught against it.
  for (auto& w : doc.WaermeListe) {
    w->m_UnterdruckGrenze.Wert = 1;
    w->m_UnterdruckMaxVL.Wert = w->m_UnterdruckMaxTL.Wert = 50.0;
  }
}

struct Ausgaben {
  std::string titel, anlage, nachweis, bericht;  // file names in the output folder
};

// Calculates `doc` and writes its plant file, proof of function and report
// into `ordner`; 0 when it was calculated and everything was written.
// `erfuellt` tells whether the proof holds.
int RechneUndSchreibe(CZorvaneDoc& doc, const std::string& ordner, const Ausgaben& aus, bool& erfuellt) {
  const std::string& titel = aus.titel;
  erfuellt = false;
  zv::run::CRechenlauf lauf(doc);
  lauf.Automatisch = true;
  lauf.OnBerechnen();
  if (doc.ErgebnisGueltig != 1) {
    std::fprintf(stderr, "%s: Es wurde keine rechnerische Lösung gefunden.\n", titel.c_str());
    return 1;
  }
  erfuellt = doc.SKopf.NachweisErfuellt() != 0;
  std::printf("%s: %s\n", titel.c_str(),
              erfuellt ? "Die Funktion der Abgasanlage ist nachgewiesen." : "Die Bedingungen sind nicht alle erfüllt.");
  int rc = 0;
  std::string meldung;
  const std::string anlage = zv::sys::joinPath(ordner, aus.anlage);
  if (doc.OnSaveDocument(anlage, &meldung)) {
    std::printf("  Anlagendatei:          %s\n", anlage.c_str());
  } else {
    std::fprintf(stderr, "%s\n", meldung.c_str());
    rc = 1;
  }
  const std::string html = zv::sys::joinPath(ordner, aus.nachweis);
  if (zv::sys::writeFileAtomic(html, zv::results::NachweisDokument(doc.SKopf, "Funktionsnachweis " + titel), &meldung)) {
    std::printf("  Funktionsnachweis:     %s\n", html.c_str());
  } else {
    std::fprintf(stderr, "%s\n", meldung.c_str());
    rc = 1;
  }
  const std::string pdf = zv::sys::joinPath(ordner, aus.bericht);
  const DruckStatus druck = DruckeNachDatei(doc, pdf, "PDF");
  if (druck.status == 0) {
    std::printf("  Berechnungsausdruck:   %s\n", pdf.c_str());
  } else {
    std::fprintf(stderr, "%s\n", druck.meldung.c_str());
    rc = 1;
  }
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Aufruf: zvdemo <Eingabedatei> <Ausgabeordner> [Datenbankordner [Eingabedatei...]]\n");
    return 2;
  }
  const std::string eingabe = argv[1];
  const std::string ordner = argv[2];
  const std::string datenbank = argc > 3 ? argv[3] : StandardDatenbankPfad();
  DezimalTrenner = zv::profile::decimalSeparator();
  // The report's sketches, as the program prints them (in the windows'
  // style).
  zv::skizze::RegistriereSkizzenDruck();
  zv::skizze::RegistriereZweitenStil();
  // A profile of the demo's own in the output folder, so that the reports
  // show what a fresh installation prints, whatever the user's profile says.
  const std::string profil = zv::sys::joinPath(ordner, "Tarvelin13384.ini");
  std::remove(profil.c_str());
  SetzeProgrammProfil(profil);

  CDatenbank db(datenbank);
  if (!zv::run::RichteRechenumgebungEin(db)) {
    std::fprintf(stderr, "Die Datenbank in %s kann nicht geöffnet werden.\n", datenbank.c_str());
    return 4;
  }
  // Every saved plant leaves its plant text (KWQ file) beside it.
  zv::exchange::RegistriereKwqDatei();
  const auto text = zv::sys::readFile(eingabe);
  if (!text || text->empty()) {
    std::fprintf(stderr, "Die Eingabedatei \"%s\" kann nicht gelesen werden.\n", eingabe.c_str());
    return 2;
  }
  zv::shell::CPlanungsDaten daten;
  daten.Lese(*text);
  if (!daten.Zahlfehler.empty()) {
    std::fprintf(stderr, "%s\n", daten.ZahlfehlerText().c_str());
    return 2;
  }
  CZorvaneDoc doc;
  const std::string fehler = zv::shell::BaueStapelAnlage(doc, daten);
  if (!fehler.empty()) {
    std::fprintf(stderr, "%s\n", fehler.c_str());
    return 1;
  }
  BenenneEinfamilienhaus(doc);
  BenenneGeraet(doc, db);
  bool erfuellt = false;
  int rc = RechneUndSchreibe(doc, ordner,
                             {"Einfamilienhaus", "einfamilienhaus.ZQ1", "funktionsnachweis.html", "berechnung.pdf"},
                             erfuellt);
  // The examples show the outputs of a calculated plant; a verdict "not
  // fulfilled" is one of them (the single-occupancy example fails its
  // temperature condition at part load). Their calculation decides the
  // demo's status, not their verdicts.
  (void)erfuellt;
  CZorvaneDoc mehrfach;
  BaueMehrfamilienhaus(mehrfach);
  bool mfErfuellt = false;
  if (RechneUndSchreibe(mehrfach, ordner,
                        {"Mehrfamilienhaus (Mehrfachbelegung)", "mehrfamilienhaus.ZQ3",
                         "funktionsnachweis_mehrfach.html", "berechnung_mehrfach.pdf"},
                        mfErfuellt) != 0)
    rc = 1;
  // Further single-occupancy examples, each under its own name:
  // <name>.ZQ1, funktionsnachweis_<name>.html, berechnung_<name>.pdf.
  for (int i = 4; i < argc; ++i) {
    const std::string weitere = argv[i];
    std::string name = weitere.substr(weitere.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    const auto t = zv::sys::readFile(weitere);
    zv::shell::CPlanungsDaten d;
    if (t && !t->empty()) d.Lese(*t);
    CZorvaneDoc beispiel;
    const std::string f = !t || t->empty()          ? "Die Eingabedatei \"" + weitere + "\" kann nicht gelesen werden."
                          : !d.Zahlfehler.empty() ? d.ZahlfehlerText()
                                                  : zv::shell::BaueStapelAnlage(beispiel, d);
    if (!f.empty()) {
      std::fprintf(stderr, "%s\n", f.c_str());
      rc = 1;
      continue;
    }
    BenenneGeraet(beispiel, db);
    std::string titel = name;
    if (!titel.empty()) titel[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(titel[0])));
    bool ok = false;
    if (RechneUndSchreibe(beispiel, ordner,
                          {titel, name + ".ZQ1", "funktionsnachweis_" + name + ".html", "berechnung_" + name + ".pdf"},
                          ok) != 0)
      rc = 1;
  }
  // The calculations ended: their recovery file goes, as at the program's
  // end, so that the next start of the program offers no recovery.
  zv::shell::BeendeProgramm();
  return rc;
}
