// The plant file: one archive whose first word is the format version,
// followed by the document words and the component records in a fixed
// order. The writer writes version 118; the reader reads every older
// version and fills what an old file lacks from the profile.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <random>

#include "calc/document/zorvanedoc.h"
#include "calc/plant/umfeld.h"
#include "calc/results/kopfumfeld.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/brst_tabelle.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/grenzpruefung.h"
#include "kwxlib/core/messages.h"
#include "platform/archive/archive.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

constexpr int kVersion = DATEI_VERSION_AKTUELL;  // 118
const char* const kFehlerLaden = "Fehler beim Laden der Berechnung.\nLaden Sie die Berechnung erneut.";
const char* const kFehlerOeffnen = "Fehler beim Öffnen des Dokuments.";

// The file name every record consults (the ".SPD" layout) for one load or
// store, and the current document, set for the duration of a serialisation.
class Serialisierung {
 public:
  Serialisierung(CZorvaneDoc& doc, const std::string& name) : m_Vorher(CZorvaneDoc::Aktuell()) {
    doc.Serialisiert = 1;
    doc.SetzeAktuell();
    g_ArchivDateiName = name;
    zv::results::SetzeArchivName(name);
  }
  ~Serialisierung() {
    g_ArchivDateiName.clear();
    zv::results::SetzeArchivName({});
    if (m_Vorher) m_Vorher->SetzeAktuell();
  }

 private:
  CZorvaneDoc* m_Vorher;
};

// The counts of the structure decide how many components the reader
// builds before it reads their records. A damaged structure must not build
// more than the pages could ever have entered, nor more than the rest of
// the file can hold records for.
//
// Limits: the structure page offers one to three chimney sections and up to
// three connecting-piece sections (-1: none); a few more are accepted from
// files of other origins. A single occupancy has at most the appliances of
// one occupancy; a multiple occupancy at most the per-occupancy maximum of
// the structure on each of its occupancies.
constexpr int kMaxZusatzAbschnitte = 10;
// No component record (heat generator, connecting piece, chimney section,
// room) is shorter than two value records in any version.
constexpr std::size_t kMinKomponentenBytes = 24;

void PruefeKomponentenzahl(const CAufBauE& a, bool mehrfach, int version, const zv::archive::ArchiveReader& ar) {
  const auto fehler = [](const char* was) {
    throw zv::archive::ArchiveError(std::string("Anlagenstruktur: ") + was + " außerhalb des Bereichs");
  };
  const int abs = a.m_AbsSchorn.Wert, verb = a.m_AbsVerb.Wert, wrz = a.m_AnzWrz.Wert;
  if (abs < 0 || abs > kMaxZusatzAbschnitte) fehler("Anzahl der Abschnitte");
  if (verb < -1 || verb > kMaxZusatzAbschnitte) fehler("Anzahl der Verbindungsstücke");
  std::uint64_t komponenten = 0;
  if (mehrfach) {
    const int belegungen = std::clamp<int>(a.m_AnzBelegungen.Wert, 1, a.Belegungsgrenze());
    for (int o = 0; o < belegungen; ++o) {
      const int n = a.m_FstJeBelegung[static_cast<std::size_t>(o)].Wert;
      if (n < 0 || n > a.Feuerstaettengrenze()) fehler("Anzahl der Feuerstätten einer Belegung");
      // A divided connecting piece becomes a piece per section: the table
      // of sections is bounded before it can size the plant.
      for (int q = 0; q < a.m_VerbAbschnitte.Spalten(); ++q)
        if (a.VerbAbschnitteAn(o, q) > kMaxZusatzAbschnitte) fehler("Abschnitte eines Verbindungsstücks");
      const std::uint64_t f = static_cast<std::uint64_t>(std::max(1, n));
      // heat generators with their rooms, and the connecting pieces
      komponenten += f * (version >= 10 ? 2 : 1) + static_cast<std::uint64_t>(a.VerbindungsstueckeDerBelegung(o));
    }
    komponenten += static_cast<std::uint64_t>(belegungen + abs + 1);
  } else {
    if (wrz < -1 || wrz > a.Feuerstaettengrenze() - 1) fehler("Anzahl der Wärmeerzeuger");
    const std::uint64_t w = static_cast<std::uint64_t>(std::max(0, wrz)) + 1;
    komponenten = w + static_cast<std::uint64_t>(std::max(0, verb + 1)) + 2 * w + static_cast<std::uint64_t>(abs + 3);
  }
  if (komponenten * kMinKomponentenBytes > ar.remaining()) fehler("Anzahl der Komponenten");
}

std::string Dateiname(const std::string& pfad) {
  const auto p = pfad.find_last_of("/\\");
  return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

// The range check of every heat generator, connecting piece and chimney
// section of `geprueft`, in that order; each component whose check reports
// an error gets input status 2 in `ziel`, the document loaded from the same
// bytes (the check rounds the values it looks at, so it works on the copy
// that is thrown away). One line per faulty component, naming it and its
// values, or nothing.
std::string PruefeGeladeneWerte(CZorvaneDoc& geprueft, CZorvaneDoc& ziel) {
  // A component's check may warn as its page would: not here.
  const kwx::OhneMeldungsfenster still;
  std::string zeilen;
  const GrenzmeldungMitWert mitWert;
  const auto melde = [&zeilen](const std::string& wer, std::size_t i, const std::string& m) {
    zeilen += wer + " " + std::to_string(i + 1) + ": " + LesbareGrenzmeldungen(m, "; ") + "\n";
  };
  const auto pruefe = [&](auto& liste, auto& zielListe, const char* wer, auto setzeStatus) {
    for (std::size_t i = 0; i < liste.size() && i < zielListe.size(); ++i) {
      std::string m;
      if (!liste[i]->PruefeAlleGrenzen(m, nullptr)) continue;
      setzeStatus(*zielListe[i]);
      melde(wer, i, m);
    }
  };
  pruefe(geprueft.WaermeListe, ziel.WaermeListe, "Feuerstätte", [](CWaerme& w) { w.m_Status = 2; });
  pruefe(geprueft.VerbListe, ziel.VerbListe, "Verbindungsstück", [](CVerb& v) { v.EingabeStatus = 2; });
  pruefe(geprueft.SchornListe, ziel.SchornListe, "Schornstein", [](CSchorn& c) { c.EingabeStatus = 2; });
  return zeilen;
}

}  // namespace

// The heat generators read their fuels by row, so the rows must be those of
// the plant's appliance kind before its heat generators are read.
void CZorvaneDoc::LadeBrennstoffe(int feuerstaettenArt) {
  CDatenbank* db = zv::plant::Datenbank();
  if (db && db->m_pBrst) db->m_pBrst->LadeBrennstoffe(static_cast<unsigned>(std::max(0, feuerstaettenArt)));
}

void CZorvaneDoc::Serialize(zv::archive::ArchiveWriter& ar) {
  const bool spd = CWaerme::IstSpdDatei(g_ArchivDateiName);
  KwqSchreiben = 1;
  g_DateiVersion = kVersion;
  ar.i32(kVersion);
  ar.i32(zv::plant::g_Restriktiv);
  ar.i32(GrenzModus);
  ar.i32(Mehrfachbelegung);
  ar.i32(Kondensat);
  ar.i32(Wmin);
  ar.i32(Gaskonstante);
  Aufbau.Serialize(ar);
  ar.i32(ErgebnisGueltig);
  Projekt.Serialize(ar);
  Bemerkung.Serialize(ar);
  AufRaum.Serialize(ar, spd);
  for (const auto& w : WaermeListe) w->Serialize(ar, spd);
  for (const auto& v : VerbListe) v->Serialize(ar);
  for (const auto& s : SchornListe) s->Serialize(ar);
  for (const auto& r : RaumListeMF) r->Serialize(ar);
  ar.i32(GemeinsamerRaum);
  NebenLuft.Serialize(ar);
  SKopf.Serialize(ar);
  HosenSt.Serialize(ar);
  LuftVerbund.Serialize(ar);
  Sauger.Serialize(ar);
  WTauscher.Serialize(ar);
  AbgasAbluft.Serialize(ar);
  OberflTemp.Serialize(ar);
  ar.i32(EN13384);
  ar.i32(Schichten);
  ar.i32(OrtId);
  ar.i32(StartIndex);
  ar.i32(Zusatzmerker);
  EN13384 = 1;
}

void CZorvaneDoc::Serialize(zv::archive::ArchiveReader& ar) {
  const bool spd = CWaerme::IstSpdDatei(g_ArchivDateiName);
  const int v = ar.i32();
  // A file of a later program would be misread field by field: refuse it.
  if (v > kVersion) throw zv::archive::ArchiveError("Die Datei wurde mit einer neueren Programmversion erstellt.");
  if (v < 1) throw zv::archive::ArchiveError("Die Datei ist keine Berechnung.");
  g_DateiVersion = v;
  m_AltesFormat = v < kVersion;
  if (v >= 3) {
    zv::plant::g_Restriktiv = ar.i32();
    GrenzModus = ar.i32();
  }
  Mehrfachbelegung = v >= 4 ? ar.i32() : 0;
  Kondensat = v >= 17 ? ar.i32() : ProfilLeseInt("Kondensation", "Kondensat", 0);
  Wmin = v >= 27 ? ar.i32() : ProfilLeseInt("Wmin", "Wmin", 0);
  Gaskonstante = v >= 43 ? ar.i32() : ProfilLeseInt("Gaskonstante", "R", 0);
  Aufbau.Serialize(ar, v);
  LadeBrennstoffe(Aufbau.FeuerstaettenArt());
  ErgebnisGueltig = ar.i32();
  m_ErgebnisseGespeichert = ErgebnisGueltig == 1;
  if (m_AltesFormat) ErgebnisGueltig = 0;
  PruefeKomponentenzahl(Aufbau, Mehrfachbelegung != 0, v, ar);
  if (Mehrfachbelegung)
    BaueListenMF();
  else
    BaueListenEinfach();
  Projekt.Serialize(ar, v);
  Bemerkung.Serialize(ar);
  AufRaum.Serialize(ar, v, spd);
  for (auto& w : WaermeListe) w->Serialize(ar, v, spd);
  for (auto& c : VerbListe) c->Serialize(ar, v);
  for (auto& s : SchornListe) s->Serialize(ar, v);
  if (v >= 10)
    for (auto& r : RaumListeMF) r->Serialize(ar, v);
  if (v >= 49)
    GemeinsamerRaum = ar.i32();
  else
    GemeinsamerRaum = RaumListeMF.empty() ? 0 : static_cast<std::int32_t>(RaumListeMF[0]->GemeinsamerRaum);
  if (Mehrfachbelegung) VerknuepfeRaeume();
  NebenLuft.Serialize(ar, v);
  SKopf.Serialize(ar, v);
  HosenSt.Serialize(ar, v);
  if (v >= 23) {
    CLuftVerbund gelesen;
    gelesen.Serialize(ar, v);
    if (gelesen.EingabeStatus != 0) LuftVerbund = gelesen;
  }
  if (v >= 24) Sauger.Serialize(ar, v);
  if (v >= 30) WTauscher.Serialize(ar, v);
  if (v >= 35) AbgasAbluft.Serialize(ar, v);
  if (v >= 45) OberflTemp.Serialize(ar, v);
  if (v >= 50) (void)ar.i32();
  EN13384 = 1;
  if (v < 53) {
    const auto pruefen = [](auto& liste) {
      for (auto& k : liste) k->EingabeStatus = k->GetEingabeStatus() > 0 ? 2 : 0;
    };
    for (auto& w : WaermeListe) w->m_Status = w->m_Status > 0 ? 2 : 0;
    pruefen(VerbListe);
    pruefen(SchornListe);
  }
  Schichten = v >= 81 ? ar.i32() : ProfilLeseInt("WDW", "Schichten", 1);
  OrtId = v >= 94 ? ar.i32() : 0;
  StartIndex = v >= 99 ? ar.i32() : 0;
  Zusatzmerker = v >= 103 ? ar.i32() : 1;
  // Nothing follows the last word; trailing bytes mean the records were
  // misread.
  if (!ar.atEnd()) throw zv::archive::ArchiveError("Unerwartete Daten am Ende der Datei.");
  ErgebnisseGueltig = ErgebnisGueltig;
}

std::string CZorvaneDoc::SpeichereInDaten(const std::string& name) {
  // A plant is stored again and again (the recovery file before every
  // calculation) at about the same size: the archive takes that room at once.
  static std::size_t letzteGroesse = 0;
  zv::archive::ArchiveWriter ar;
  ar.reserve(letzteGroesse + letzteGroesse / 8);
  {
    Serialisierung s(*this, name);
    Serialize(ar);
  }
  Serialisiert = 0;
  g_LetztesLadenVollstaendig = 1;
  letzteGroesse = ar.size();
  return ar.release();
}

bool CZorvaneDoc::OnSaveDocument(const std::string& pfad, std::string* fehler) {
  std::string daten, grund;
  bool ok = true;
  try {
    daten = SpeichereInDaten(Dateiname(pfad));
  } catch (const std::exception& e) {
    // A record that cannot be written: nothing reaches the disk.
    Serialisiert = 0;
    grund = e.what();
    ok = false;
  }
  if (!ok || !zv::sys::writeFileAtomic(pfad, daten, &grund)) {
    const std::string text = "Die Berechnung konnte nicht gespeichert werden:\n" + pfad + "\n" + grund;
    if (fehler) *fehler = text;
    Dialoge().Meldung(text);
    return false;
  }
  SetPathName(pfad);
  MerkeDatei(pfad, daten);
  SetModifiedFlag(0);
  return true;
}

// Reads into a fresh document first: a file that fails half-way leaves
// this plant untouched.
bool CZorvaneDoc::LadeAusDaten(const std::string& daten, const std::string& name, std::string* fehler) {
  SendeAnAnsicht(KWXDlgCloseMessage(), 0, -4);
  auto neu = NeuesObjekt();
  // The structure record sets the occupancy maxima of the installation; a
  // file that fails must not leave its maxima behind.
  const int maxBelegungen = g_MaxBelegungen, maxFst = g_MaxFstJeBelegung;
  // Nor the fuel rows of its appliance kind: the open plant's heat
  // generators address theirs by row.
  const CBrennstoffTabelle brennstoffe = g_Brennstoffe;
  try {
    zv::archive::ArchiveReader ar(daten);
    Serialisierung s(*neu, name);
    neu->Serialize(ar);
  } catch (const std::exception& e) {
    g_MaxBelegungen = maxBelegungen;
    g_MaxFstJeBelegung = maxFst;
    g_Brennstoffe = brennstoffe;
    std::string text;
    if (g_LetztesLadenVollstaendig) {
      text = kFehlerLaden;
      g_LetztesLadenVollstaendig = 0;
    } else {
      text = kFehlerOeffnen;
    }
    if (fehler) *fehler = text + std::string("\n") + e.what();
    Dialoge().Meldung(text);
    return false;
  }
  UebernimmGeladenes(*neu, daten, name);
  g_LetztesLadenVollstaendig = 1;
  return true;
}

// The copy of a plant leaves out what the last calculation derived (the
// air of the ambient cases, the heat generators' operating values); the
// file holds it. So once the file is known to read, the copy gives this
// document the loaded structure and lists, and the same bytes are then
// read into it, which brings every stored field over as read.
void CZorvaneDoc::UebernimmGeladenes(CZorvaneDoc& g, const std::string& daten, const std::string& name) {
  Serialisiert = 1;
  KopiereVon(g);
  Serialisiert = 0;
  try {
    zv::archive::ArchiveReader ar(daten);
    Serialisierung s(*this, name);
    Serialize(ar);
  } catch (const std::exception&) {
    // Cannot happen for bytes that have just been read; the copy stands.
  }
  Serialisiert = 0;
  Projekt = g.Projekt;
  Bemerkung = g.Bemerkung;
  OrtId = g.OrtId;
  StartIndex = g.StartIndex;
  Zusatzmerker = g.Zusatzmerker;
  GemeinsamerRaum = g.GemeinsamerRaum;
  EN13384 = 1;
  m_AltesFormat = g.m_AltesFormat;
  m_ErgebnisseGespeichert = g.m_ErgebnisseGespeichert;
  if (Mehrfachbelegung) VerknuepfeRaeume();
  SetzeAktuell();
  Undo.AllesLoeschen();
  ErgebnisseGueltig = ErgebnisGueltig;
  SetModifiedFlag(0);
  // Every file is checked, not only an old one, and before the print mode
  // takes it: a file may hold values no input page lets through (a
  // negative height, a diameter of 0, a heat output of a power station, a
  // value that is no number). Its components are marked to be checked, the
  // results stored with it do not count, and the user is told which values
  // they are.
  const std::string unzulaessig = PruefeGeladeneWerte(g, *this);
  if (!unzulaessig.empty()) {
    ErgebnisGueltig = 0;
    ErgebnisseGueltig = 0;
    Dialoge().Meldung("Die Berechnung enthält unzulässige Werte; ihre gespeicherten Ergebnisse gelten nicht.\n"
                      "Bitte prüfen Sie:\n" + unzulaessig);
  }
  if (g_Druckmodus) return;
  // The loaded plant as it stands is the last calculation's step: an undo
  // after the next calculation brings it back as it was read.
  LetzteBerechnung = SchrittJetzt();
  // An old file's results are recalculated at once.
  if (m_AltesFormat && m_ErgebnisseGespeichert) Dialoge().PosteBefehl(40005);
}

namespace {
CZorvaneDoc::Nachrechner g_Nachrechner = nullptr;
}  // namespace

void CZorvaneDoc::SetzeNachrechner(Nachrechner nachrechner) { g_Nachrechner = nachrechner; }

void CZorvaneDoc::StelleHer(const CUndoSchritt& schritt) {
  if (schritt.Archiv.empty()) return;
  // The step is read into a plant of its own and copied over, as a loaded
  // file is: the process-wide values a read sets stay as they were.
  auto neu = NeuesObjekt();
  const int restriktiv = zv::plant::g_Restriktiv, version = g_DateiVersion;
  const std::int32_t grenzModus = GrenzModus;
  {
    zv::archive::ArchiveReader ar(schritt.Archiv);
    Serialisierung s(*neu, kWiederherstellungsName);
    neu->Serialize(ar);
  }
  neu->Serialisiert = 0;
  zv::plant::g_Restriktiv = restriktiv;
  g_DateiVersion = version;
  KopiereVon(*neu);
  GrenzModus = grenzModus;
  if (schritt.MitErgebnissen) {
    ErgebnisseGueltig = ErgebnisGueltig;
    return;
  }
  ErgebnisGueltig = 0;
  ErgebnisseGueltig = 0;
  if (!schritt.Nachrechnen || g_Nachrechner == nullptr) return;
  CZorvaneDoc* vorher = Aktuell();
  SetzeAktuell();
  g_Nachrechner(*this, schritt.Saugermodus);
  if (vorher && vorher != this) vorher->SetzeAktuell();
}

bool CZorvaneDoc::OnOpenDocument(const std::string& pfad, std::string* fehler) {
  const auto daten = zv::sys::readFile(pfad);
  if (!daten) {
    if (fehler) *fehler = kFehlerOeffnen;
    Dialoge().Meldung(kFehlerOeffnen);
    return false;
  }
  if (daten->empty()) {
    SetModifiedFlag(0);
    return true;
  }
  if (!LadeAusDaten(*daten, Dateiname(pfad), fehler)) return false;
  SetPathName(pfad);
  MerkeDatei(pfad, *daten);
  return true;
}

namespace {
CZorvaneDoc::KwqSchreiber g_KwqSchreiber = nullptr;

// FNV-1a over a file's bytes: enough to tell whether the file still holds
// what this plant read or wrote.
std::uint64_t Pruefsumme(std::string_view inhalt) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : inhalt) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string AbsoluterPfad(const std::string& pfad) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(pfad, ec), ec);
  return ec ? pfad : p.string();
}
}  // namespace

void CZorvaneDoc::MerkeDatei(const std::string& pfad, const std::string& inhalt) {
  m_EigeneDatei = AbsoluterPfad(pfad);
  m_EigenePruefsumme = Pruefsumme(inhalt);
}

bool CZorvaneDoc::IstEigeneDatei(const std::string& pfad) const {
  if (m_EigeneDatei.empty() || AbsoluterPfad(pfad) != m_EigeneDatei) return false;
  const auto inhalt = zv::sys::readFile(pfad);
  return inhalt && Pruefsumme(*inhalt) == m_EigenePruefsumme;
}

void CZorvaneDoc::SetzeKwqSchreiber(KwqSchreiber schreiber) { g_KwqSchreiber = schreiber; }

void CZorvaneDoc::SetPathName(const std::string& pfad) {
  m_Pfad = pfad;
  // The writer clears the mark; it is set by every storing pass, so a plant
  // that was only opened writes nothing.
  if (g_KwqSchreiber != nullptr) g_KwqSchreiber(*this);
}

namespace {

constexpr std::string_view kWhVorsilbe = "ZvnTempCalc.";
constexpr std::string_view kWhEndung = ".$$$";

struct Instanz {
  std::string ordner, name;  // name: "<pid>-<random>"
  int sperre = -1;           // the lock held while the program runs
};

std::string WhDatei(const std::string& ordner, const std::string& name) {
  return zv::sys::joinPath(ordner, std::string(kWhVorsilbe) + name + std::string(kWhEndung));
}
std::string WhSperre(const std::string& ordner, const std::string& name) {
  return zv::sys::joinPath(ordner, std::string(kWhVorsilbe) + name + ".lock");
}

// The lock file `pfad` opened and locked without waiting; -1 when someone
// else holds it (or it cannot be opened).
int Sperre(const std::string& pfad) {
  const int fd = ::open(pfad.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  // Another program may have removed the file between the open and the
  // lock (a stale lock being cleared): a lock on a removed file guards
  // nothing.
  struct stat offen {}, jetzt {};
  if (::fstat(fd, &offen) != 0 || ::lstat(pfad.c_str(), &jetzt) != 0 || offen.st_ino != jetzt.st_ino ||
      offen.st_dev != jetzt.st_dev) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// This program's recovery instance as it stands, set up or not.
Instanz& InstanzDaten() {
  static Instanz i;
  return i;
}

// This program's recovery instance, set up (folder, name, lock) on first
// use.
Instanz& DieseInstanz() {
  Instanz& i = InstanzDaten();
  const std::string ordner = zv::sys::suiteStateDir();
  if (i.sperre >= 0 && i.ordner == ordner) return i;
  if (i.sperre >= 0) {
    // The state folder has changed under the program (its environment):
    // the lock of the old one goes.
    ::unlink(WhSperre(i.ordner, i.name).c_str());
    ::close(i.sperre);
    i.sperre = -1;
  }
  i.ordner = ordner;
  if (i.ordner.empty()) return i;
  std::random_device zufall;
  for (int versuch = 0; versuch < 8 && i.sperre < 0; ++versuch) {
    char name[48];
    std::snprintf(name, sizeof name, "%ld-%08x", static_cast<long>(::getpid()), static_cast<unsigned>(zufall()));
    i.name = name;
    // A name whose recovery file exists belongs to another program, alive
    // or not; it is not taken.
    if (zv::sys::fileExists(WhDatei(i.ordner, i.name))) continue;
    i.sperre = Sperre(WhSperre(i.ordner, i.name));
  }
  if (i.sperre < 0) i.ordner.clear();
  return i;
}

}  // namespace

std::string CZorvaneDoc::WiederherstellungsPfad() {
  const Instanz& i = DieseInstanz();
  return i.ordner.empty() ? std::string() : WhDatei(i.ordner, i.name);
}

bool CZorvaneDoc::UebernimmVerwaisteWiederherstellung() {
  namespace fs = std::filesystem;
  const Instanz& ich = DieseInstanz();
  if (ich.ordner.empty()) return false;
  struct Kandidat {
    std::string name;
    fs::file_time_type zeit;
  };
  std::vector<Kandidat> kandidaten;
  std::error_code ec;
  for (fs::directory_iterator it(ich.ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    const std::string datei = it->path().filename().string();
    // The lock of a program gone before it wrote a recovery file goes.
    if (datei.rfind(kWhVorsilbe, 0) == 0 && datei.size() > 5 && datei.compare(datei.size() - 5, 5, ".lock") == 0) {
      const std::string name = datei.substr(kWhVorsilbe.size(), datei.size() - kWhVorsilbe.size() - 5);
      if (name != ich.name && !zv::sys::fileExists(WhDatei(ich.ordner, name))) {
        const int fd = Sperre(it->path().string());
        if (fd >= 0) {
          ::unlink(it->path().c_str());
          ::close(fd);
        }
      }
      continue;
    }
    if (datei.size() <= kWhVorsilbe.size() + kWhEndung.size() || datei.rfind(kWhVorsilbe, 0) != 0 ||
        datei.compare(datei.size() - kWhEndung.size(), kWhEndung.size(), kWhEndung) != 0)
      continue;
    const std::string name = datei.substr(kWhVorsilbe.size(), datei.size() - kWhVorsilbe.size() - kWhEndung.size());
    if (name == ich.name || name.find('/') != std::string::npos) continue;
    std::error_code e2;
    if (!it->is_regular_file(e2)) continue;
    kandidaten.push_back({name, it->last_write_time(e2)});
  }
  std::sort(kandidaten.begin(), kandidaten.end(), [](const Kandidat& a, const Kandidat& b) { return a.zeit > b.zeit; });
  for (const Kandidat& k : kandidaten) {
    // Its program still runs while it holds the lock.
    const std::string sperre = WhSperre(ich.ordner, k.name);
    const int fd = Sperre(sperre);
    if (fd < 0) continue;
    const bool genommen = ::rename(WhDatei(ich.ordner, k.name).c_str(), WiederherstellungsPfad().c_str()) == 0;
    ::unlink(sperre.c_str());
    ::close(fd);
    if (genommen) return true;
  }
  return false;
}

void CZorvaneDoc::LoescheWiederherstellung() {
  // A program that never reached for its recovery file (an automatic job)
  // has no file and no lock to remove: none is made just to go again.
  Instanz& i = InstanzDaten();
  if (i.ordner.empty() || i.sperre < 0) return;
  ::unlink(WhDatei(i.ordner, i.name).c_str());
  ::unlink(WhSperre(i.ordner, i.name).c_str());
  ::close(i.sperre);
  i.sperre = -1;
  i.ordner.clear();
}

bool CZorvaneDoc::SchreibeWiederherstellung() {
  std::string archiv;
  try {
    archiv = SpeichereFuerWiederherstellung();
  } catch (const std::exception&) {
    Serialisiert = 0;
    return false;
  }
  return SchreibeWiederherstellung(archiv);
}

bool CZorvaneDoc::SchreibeWiederherstellung(const std::string& archiv) {
  const std::string pfad = WiederherstellungsPfad();
  // The file guards against a crash of the program, not of the machine: it
  // is written straight, without a temporary file and a flush.
  return !pfad.empty() && zv::sys::writeFileDirect(pfad, archiv);
}

bool CZorvaneDoc::LadeWiederherstellung() {
  const std::string pfad = WiederherstellungsPfad();
  if (pfad.empty()) return false;
  const auto daten = zv::sys::readFile(pfad);
  return daten && !daten->empty() && LadeAusDaten(*daten, kWiederherstellungsName);
}

void CZorvaneDoc::SetzeNeuVorgaben() {
  EN13384 = 1;
  LadeBrennstoffe(0);
  zv::plant::g_Restriktiv = 1;
  GrenzModus = 0;
}

bool CZorvaneDoc::OnNewDocument() {
  SetzeNeuVorgaben();
  if (g_StartModus.Wiederoeffnen) {
    g_StartModus.ErstesNeu = false;
    g_StartModus.Wiederoeffnen = false;
    const std::string pfad = ProfilLeseString("Global", "LstPrj", "");
    return !pfad.empty() && OnOpenDocument(pfad);
  }
  if (g_StartModus.ErstesNeu) {
    g_StartModus.ErstesNeu = false;
    SetModifiedFlag(1);
  } else {
    Mehrfachbelegung = 0;
    SetModifiedFlag(0);
  }
  if (g_StartModus.Wiederherstellen) {
    LadeWiederherstellung();
    g_StartModus.Wiederherstellen = false;
    SetModifiedFlag(1);
  }
  if (Mehrfachbelegung)
    BaueListenMF();
  else
    BaueListenEinfach();
  Dialoge().PosteBefehl(32783);
  return true;
}

bool CZorvaneDoc::OnDateiSpeichern(const std::string& pfad, std::string* fehler) {
  const std::int32_t alt = Dateiart;
  Dateiart = Mehrfachbelegung ? 2 : 1;
  const bool ok = OnSaveDocument(pfad, fehler);
  Dateiart = alt;
  return ok;
}
