#include "calc/shell/start.h"

#include <cctype>
#include <filesystem>
#include <memory>

#include "calc/document/exchange/anlagentext.h"
#include "calc/document/exchange/bibliotheken.h"
#include "calc/document/exchange/uebergabe.h"
#include "calc/document/exchange/webportal.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/shell/berechnungsdatei.h"
#include "calc/shell/onlinedienst.h"
#include "calc/shell/planungsdaten.h"
#include "calc/tables/bindings/tabellen_bindung.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "platform/profile/inidienste.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace zv::shell {

namespace fs = std::filesystem;

namespace {

StartErgebnis Fehler(int status, std::string meldung) {
  StartErgebnis e;
  e.Status = status;
  e.Meldung = std::move(meldung);
  return e;
}

bool IstDatei(const std::string& pfad) {
  std::error_code ec;
  return !pfad.empty() && fs::is_regular_file(pfad, ec);
}

// An output file must name a file in an existing folder.
bool IstZielDatei(const std::string& pfad) {
  if (pfad.empty()) return false;
  std::error_code ec;
  if (fs::is_directory(pfad, ec)) return false;
  const fs::path ordner = fs::path(pfad).parent_path();
  return ordner.empty() || fs::is_directory(ordner, ec);
}

// The plant of a print project in the first folder that holds it: the
// name with ".ZQ1" or ".ZQ3" (either case), or the name itself when it
// already ends in one of them.
std::string SuchePlanDatei(const std::vector<std::string>& ordner, const std::string& projekt) {
  std::vector<std::string> namen;
  std::string endung = fs::path(projekt).extension().string();
  for (char& c : endung) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (endung == ".ZQ1" || endung == ".ZQ3") namen.push_back(projekt);
  for (const char* ext : {".ZQ1", ".zq1", ".ZQ3", ".zq3"}) namen.push_back(projekt + ext);
  for (const std::string& o : ordner)
    for (const std::string& name : namen)
      if (const std::string kandidat = zv::sys::joinPath(o, name); IstDatei(kandidat)) return kandidat;
  return {};
}

StartErgebnis Drucken(const StartParameter& p, const Umgebung& u) {
  if (!u.Drucke) return Fehler(kNichtVerfuegbar, "Der Druck in eine Datei ist in dieser Fassung nicht verfügbar.");
  if (!IstEinfacherName(p.Projekt))
    return Fehler(kFehlerParameter, "Ungültiger Projektname \"" + p.Projekt + "\" im Druckauftrag.");
  if (!IstZielDatei(p.Datei))
    return Fehler(kFehlerParameter, "Ungültige Ausgabedatei \"" + p.Datei + "\" im Druckauftrag.");
  // The plant folder of the profile; without one the working folder, as
  // for every name of the command line, and then the program folder, where
  // an installation in one folder keeps its plants.
  std::vector<std::string> ordner;
  if (std::string datPfad = ProfilLeseString("Global", "DatPfad", ""); !datPfad.empty()) {
    ordner.push_back(std::move(datPfad));
  } else {
    std::error_code ec;
    ordner.push_back(fs::current_path(ec).string());
    if (!u.ProgrammOrdner.empty() && !fs::equivalent(ordner.front(), u.ProgrammOrdner, ec))
      ordner.push_back(u.ProgrammOrdner);
  }
  const std::string anlage = SuchePlanDatei(ordner, p.Projekt);
  if (anlage.empty()) {
    std::string wo = ordner.front();
    for (std::size_t i = 1; i < ordner.size(); ++i) wo += (i + 1 < ordner.size() ? ", " : " und ") + ordner[i];
    return Fehler(kFehlerJob, "Die Berechnung " + p.Projekt + " wurde " + (ordner.size() > 1 ? "in den Ordnern " : "im Ordner ") +
                                  wo + " nicht gefunden.");
  }
  std::string meldung;
  if (!u.Drucke(anlage, p.Datei, p.Format, meldung))
    return Fehler(kFehlerJob, meldung.empty() ? "Der Druck ist fehlgeschlagen." : meldung);
  return {};
}

// A run of a mode without a window: the program ends after it, so there is
// no one to undo it and nothing to recover at the next start. It takes no
// undo snapshot and writes no recovery file.
void OhneFenster(zv::run::CRechenlauf& lauf) {
  lauf.Schnappschuss = false;
  lauf.Wiederherstellung = false;
}

// Why a run left no valid results: its input check stopped it (no error
// of the run itself), or the calculation found no solution.
std::string OhneErgebnis(const zv::run::CRechenlauf& lauf) {
  if (lauf.LetzterFehler == 0) return "Die Eingaben der Anlage sind unvollständig oder fehlerhaft.";
  return "Es wurde keine rechnerische Lösung gefunden.";
}

// A plant file is calculated and stored again; a calculation exchange file
// becomes a plant that is stored beside it under the extension ".ZQ1".
StartErgebnis Berechnen(const StartParameter& p) {
  if (!IstDatei(p.Datei)) return Fehler(kFehlerParameter, "Die Berechnungsdatei \"" + p.Datei + "\" fehlt.");
  const auto daten = zv::sys::readFile(p.Datei);
  if (!daten) return Fehler(kFehlerParameter, "Die Berechnungsdatei \"" + p.Datei + "\" kann nicht gelesen werden.");
  CZorvaneDoc doc;
  std::string fehler, ziel = p.Datei;
  if (!doc.LadeAusDaten(*daten, p.Datei, &fehler)) {
    std::string fehlerImport;
    if (!ImportiereBerechnungsdatei(doc, *daten, fehlerImport)) return Fehler(kFehlerJob, fehlerImport);
    ziel = fs::path(p.Datei).replace_extension(".ZQ1").string();
  }
  doc.SetzeAktuell();
  doc.ErgebnisGueltig = 0;
  zv::run::CRechenlauf lauf(doc);
  OhneFenster(lauf);
  lauf.OnBerechnen();
  if (doc.ErgebnisGueltig != 1) return Fehler(kFehlerJob, OhneErgebnis(lauf));
  if (!doc.OnSaveDocument(ziel, &fehler))
    return Fehler(kFehlerJob, fehler.empty() ? "Die Berechnung konnte nicht gespeichert werden." : fehler);
  StartErgebnis e;
  if (ziel != p.Datei) e.Hinweise.push_back("Die Berechnung wurde in " + ziel + " gespeichert.");
  return e;
}

StartErgebnis OnlineDienst(const StartParameter& p) {
  CZorvaneDoc doc;
  std::string fehler;
  OnlineHerkunft herkunft{};
  if (const int status = ImportiereOnlineDienst(doc, p, herkunft, fehler); status != 0)
    return Fehler(status, fehler);
  std::string ziel = ProfilLeseString("Global", "DatPfad", "");
  if (ziel.empty()) ziel = fs::current_path().string();
  doc.SetzeAktuell();
  zv::run::CRechenlauf lauf(doc);
  OhneFenster(lauf);
  lauf.OnBerechnen();
  // Without a window the plant would be lost at the end of the program: it
  // is stored under its path name, calculated or not.
  const std::string pfad = doc.GetPathName().empty() ? zv::sys::joinPath(ziel, "Unbenann.ZQ1") : doc.GetPathName();
  if (!doc.OnSaveDocument(pfad, &fehler))
    return Fehler(kFehlerJob, fehler.empty() ? "Die Berechnung konnte nicht gespeichert werden." : fehler);
  if (doc.ErgebnisGueltig != 1) return Fehler(kFehlerJob, OhneErgebnis(lauf));
  StartErgebnis e;
  e.Hinweise.push_back("Die Berechnung wurde in " + pfad + " gespeichert.");
  return e;
}

// The web mode ("VORUZIR", also "AUTO" alone with an empty project id): the
// portal's project becomes a plant, which is calculated and handed back
// through the portal's library with its proof rows, then to QEB.
StartErgebnis WebPortalLauf(const StartParameter& p, const Umgebung& u,
                            const zv::exchange::WebPortalBibliothek& portal) {
  zv::exchange::Uebergabe ue;
  ue.ProjektId = p.Projekt;
  ue.ProgrammOrdner = u.ProgrammOrdner;
  ue.Befehlszeile = u.Argumente;
  ue.Portal = &portal;
  CZorvaneDoc doc;
  const zv::exchange::WebImport im = zv::exchange::ImportiereWebProjekt(doc, portal, p.Projekt);
  if (!im.Bereit) {
    if (!im.KeinProjekt) zv::exchange::MeldeWarnung(ue, im.Fehler);
    return Fehler(kFehlerJob, im.Fehler);
  }
  zv::run::CRechenlauf lauf(doc);
  OhneFenster(lauf);
  lauf.Automatisch = true;
  lauf.OnBerechnen();
  if (doc.ErgebnisGueltig != 1) {
    const std::string m = OhneErgebnis(lauf);
    zv::exchange::MeldeWarnung(ue, m);
    return Fehler(kFehlerJob, m);
  }
  // The proof rows of the chimney head, one by one.
  int position = 0, nummer = 0;
  const zv::exchange::ErgebnisZeilenQuelle zeilen = [&](zv::exchange::ErgebnisZeile& z) {
    if (doc.SKopf.GetAnzeigeZeile(position, z.Label, z.Wert, z.Einheit, 1 << 16, false) == 0) return false;
    z.Nummer = nummer++;
    return true;
  };
  const auto st = zv::exchange::ErgebnisUebergeben(doc, ue, zeilen, {});
  StartErgebnis e;
  if (!st.Hinweis.empty()) e.Hinweise.push_back(st.Hinweis);
  return e;
}

}  // namespace

void BeendeProgramm() { CZorvaneDoc::LoescheWiederherstellung(); }

std::string ProfilDatei() {
  const std::string lng = zv::sys::findProgramFile("Tarvelin13384", "ZvnLng.ini");
  std::string sprache;
  if (zv::sys::fileExists(lng)) zv::profile::IniLeseString("Global", "Sprache", sprache, lng, "");
  if (sprache.size() > 32) sprache.clear();
  for (const unsigned char c : sprache)
    if (!std::isalnum(c) && c != '_' && c != '-') {
      sprache.clear();
      break;
    }
  return zv::sys::findProgramFile("Tarvelin13384",
                                  sprache.empty() ? "Tarvelin13384.INI" : "Tarvelin13384_" + sprache + ".INI");
}

bool IstEinfacherName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const unsigned char c : name)
    if (c < 0x20 || c == '/' || c == '\\' || c == ':') return false;
  return name.find("..") == std::string::npos;
}

// The batch files of a relative name are those of the working folder, as
// for every command-line program (a caller that starts the program in its
// own folder finds them there as before).
StartErgebnis StapelLauf(const StartParameter& eingabe, const Umgebung& u) {
  StartParameter p = eingabe;
  // A plant file named without an extension is a single-occupancy plant.
  if (!p.AnlageDatei.empty() && !fs::path(p.AnlageDatei).has_extension()) p.AnlageDatei += ".ZQ1";
  if (p.Debug) kwx::messages().info(p.EinDatei);
  zv::exchange::Uebergabe ue;
  ue.Stapel = true;
  ue.InDatei = p.EinDatei;
  ue.OutDatei = p.AusDatei;
  ue.ProgrammOrdner = u.ProgrammOrdner;
  ue.Befehlszeile = u.Argumente;
  // QEB follows the result only where the user's profile asks for it
  // (QEB/"QEB"): a batch run from the command line or a script must not
  // wait for a window that someone has to close.
  ue.QebStarten = ProfilLeseInt("QEB", "QEB", 0) != 0;
  if (!IstZielDatei(p.AusDatei))
    return Fehler(kFehlerParameter, "Ungültige Ausgabedatei \"" + p.AusDatei + "\" für den Stapellauf.");
  if (!p.AnlageDatei.empty() && !IstZielDatei(p.AnlageDatei))
    return Fehler(kFehlerParameter, "Ungültige Anlagendatei \"" + p.AnlageDatei + "\" für den Stapellauf.");
  // A missing or empty input file is reported to the caller in the OUT file
  // as well, so that it does not wait for results that never come.
  std::optional<std::string> text;
  if (IstDatei(p.EinDatei)) text = zv::sys::readFile(p.EinDatei);
  if (!text) {
    const std::string m = "Die Eingabedatei \"" + p.EinDatei + "\" kann nicht gelesen werden.";
    zv::exchange::MeldeWarnung(ue, m);
    return Fehler(kFehlerParameter, m);
  }
  if (text->empty()) {
    const std::string m = "Die Eingabedatei \"" + p.EinDatei + "\" ist leer.";
    zv::exchange::MeldeWarnung(ue, m);
    return Fehler(kFehlerParameter, m);
  }
  if (p.Debug) kwx::messages().info(*text);
  CPlanungsDaten daten;
  daten.Lese(*text);
  // A value that is no number is named with its key; no plant is built
  // from the number the C library would have made of it.
  if (!daten.Zahlfehler.empty()) {
    const std::string m = daten.ZahlfehlerText();
    zv::exchange::MeldeWarnung(ue, m);
    return Fehler(kFehlerJob, m);
  }
  CZorvaneDoc doc;
  std::string fehler = BaueStapelAnlage(doc, daten);
  zv::run::CRechenlauf lauf(doc);
  OhneFenster(lauf);
  lauf.Automatisch = true;
  lauf.Debug = p.Debug != 0;
  if (fehler.empty() && lauf.PruefeEingaben() == 0) fehler = "Die Eingaben der Anlage sind unvollständig oder fehlerhaft.";
  if (!fehler.empty()) {
    zv::exchange::MeldeWarnung(ue, fehler);
    return Fehler(kFehlerJob, fehler);
  }
  lauf.OnBerechnen();
  // The calculated plant, for the print job and the windows; also when its
  // proof fails, which its report then shows.
  if (!p.AnlageDatei.empty()) {
    std::string grund;
    if (!doc.OnSaveDocument(p.AnlageDatei, &grund)) {
      const std::string m = grund.empty() ? "Die Anlage konnte nicht in " + p.AnlageDatei + " gespeichert werden." : grund;
      zv::exchange::MeldeWarnung(ue, m);
      return Fehler(kFehlerJob, m);
    }
  }
  zv::exchange::StapelWerte werte;
  werte.Abgastemperaturen[0] = daten.Brst1.TWVL;
  werte.Abgastemperaturen[1] = daten.Brst1.TWTL;
  werte.Abgastemperaturen[2] = daten.Brst2.TWVL;
  werte.Abgastemperaturen[3] = daten.Brst2.TWTL;
  const bool geloest = doc.ErgebnisGueltig == 1 && doc.SKopf.NachweisErfuellt() != 0;
  const bool eingabeDa = IstDatei(p.EinDatei);
  const auto st = zv::exchange::SchreibeStapelErgebnis(doc, ue, werte);
  if (!geloest) return Fehler(kFehlerJob, "Es wurde keine rechnerische Lösung gefunden.");
  if (!eingabeDa || st.Fehlgeschlagen) return Fehler(kFehlerJob, st.Hinweis);
  StartErgebnis e;
  if (!st.Hinweis.empty()) e.Hinweise.push_back(st.Hinweis);
  return e;
}

void RichteOrdnerEin(const StartParameter& p, Umgebung& u) {
  if (!p.CDStart) return;
  DatenbankImProgrammordner = 1;
  u.DatenbankOrdner = GetDatenbankPfad();
}

std::string AnwenderDatei(const StartParameter& p) {
  if (p.CDStart) return zv::sys::joinPath(zv::sys::programDir(), "Anwender.dat");
  const std::string name = ProfilLeseString("Global", "AnwenderDAT", "Anwender.dat");
  if (name.empty() || name == "Anwender.dat") return zv::profile::AnwenderDatei();
  if (fs::path(name).has_parent_path()) return name;
  return zv::sys::findSuiteFile(name);
}

bool IstShellDruck(const StartParameter& p) {
  return !p.Automatik && (p.ShellBefehl == StartParameter::Shell::Drucken ||
                          p.ShellBefehl == StartParameter::Shell::DruckenAuf);
}

namespace {

// The desktop's print command: the named plant file on the default printer
// or on the one named.
StartErgebnis ShellDrucken(const StartParameter& p, const Umgebung& u) {
  if (!u.DruckeAufDrucker) return Fehler(kNichtVerfuegbar, "Der Druck ist in dieser Fassung nicht verfügbar.");
  if (!IstDatei(p.ShellDatei))
    return Fehler(kFehlerParameter, "Die Datei \"" + p.ShellDatei + "\" ist nicht vorhanden.");
  std::string meldung;
  if (!u.DruckeAufDrucker(p.ShellDatei, p.ShellDrucker, meldung))
    return Fehler(kFehlerJob, meldung.empty() ? "Der Druck ist fehlgeschlagen." : meldung);
  return {};
}

}  // namespace

StartErgebnis FuehreAus(const StartParameter& p, const Umgebung& u) {
  if (!p.Automatik && !IstShellDruck(p))
    return Fehler(kNichtVerfuegbar,
                  "Ohne Startauftrag (PRINT, BERECHNUNG, VEZIDEZ ...) wird das Programm mit Fenster gestartet; "
                  "diese Fassung läuft nur ohne Fenster.");
  // An automatic job takes the settings as they stand at its start, as a
  // calculation does: the reads of the tables, the plant and the run no
  // longer look at the file each time (the job's own writes still count).
  ProfilFesthalten profilHalten;
  CDatenbank db(u.DatenbankOrdner);
  // A job reads a few tables, mostly a record or two: each is opened (and
  // its index built) only when the job first reaches for it.
  db.m_bBeiBedarf = true;
  // ... and reads the fitting catalogue once for its whole run.
  db.m_bKatalogHalten = true;
  // The table bindings point at this database: they let go of it before it
  // goes, so that nothing called after the job reaches a closed database.
  struct Loese {
    ~Loese() { zv::bindings::RegistriereTabellen(nullptr); }
  } loese;
  if (!zv::run::RichteRechenumgebungEin(db))
    return Fehler(kFehlerUmgebung, "Die Datenbank in " + u.DatenbankOrdner + " kann nicht geöffnet werden.");
  zv::exchange::RegistriereKwqDatei();
  if (IstShellDruck(p)) return ShellDrucken(p, u);
  if (p.Drucken) return Drucken(p, u);
  if (p.Berechnung) return Berechnen(p);
  if (p.Ulvaro) return OnlineDienst(p);
  if (p.Vezidez) return StapelLauf(p, u);
  // The web mode (also "AUTO" alone). The project id names the ".JER" file
  // and goes onto QEB's command line: it is checked before anything else.
  if (p.VoruZir && !zv::exchange::IstGueltigeProjektId(p.Projekt))
    return Fehler(kFehlerParameter, "Ungültige Projektnummer \"" + p.Projekt + "\" im Start des Web-Portals.");
  const zv::exchange::WebPortalBibliothek portal =
      u.WebPortal ? *u.WebPortal
                  : (u.LadeWebPortal ? u.LadeWebPortal(u.ProgrammOrdner) : zv::exchange::WebPortalBibliothek{});
  if (!portal.GetProjektDaten)
    return Fehler(kNichtVerfuegbar, "Die Bibliothek des Web-Portals (_VoruZIR) ist nicht verfügbar.");
  return WebPortalLauf(p, u, portal);
}

}  // namespace zv::shell
