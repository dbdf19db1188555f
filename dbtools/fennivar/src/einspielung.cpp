#include "dbtools/fennivar/einspielung.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include "calc/tables/layouts.h"
#include "dbtools/fennivar/dateien.h"
#include "kwxlib/core/messages.h"
#include "platform/profile/inifile.h"
#include "platform/system/datadirs.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/cformat.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"

namespace fs = std::filesystem;
using zv::xbase::Access;
using zv::xbase::Error;
using zv::xbase::ErrorCode;
using zv::xbase::Table;

namespace zv::fennivar {

namespace {

constexpr size_t kFelderFennivar = 51;
constexpr size_t kTagsFennivar = 7;

// Engine errors inside a table operation go to the engine's error box; the
// step decides whether it can go on.
void Melde(const Error& e) {
  kwx::messages().messageBox(e.message(), zv::xbase::kErrorCaption, kwx::Buttons::Ok, kwx::Icon::Error);
}

// The tags a heat-generator table is indexed with: the calculation
// program's whole list when the table has its fields, else the list
// Fennivar creates tables with.
std::vector<zv::xbase::TagDef> WdbTagsFuer(const Table& t) {
  if (t.fieldIndex("BRST") >= 0 && t.fieldIndex("WRZNR") >= 0) return GetWaermeDBTags();
  return WdbTagsFennivar();
}

// Opens a heat-generator table, or creates it empty with the 51-field list
// and no tags when there is none. An existing table that cannot be opened
// is never replaced.
std::unique_ptr<Table> OeffneOderErzeuge(const std::string& pfad) {
  if (Table::exists(pfad)) return Table::open(pfad, Access::Shared);
  return Table::create(pfad, WdbFelderFennivar(), {});
}

// Builds every tag of the open table from its records.
void BaueIndex(Table& t, const std::vector<zv::xbase::TagDef>& tags) {
  if (!t.openIndex(tags)) t.reindex();
}

// The tables a copied value comes from and goes to, as the messages name
// them: the installed one and the delivered one (the copy is made in a
// working folder, whose path would tell the user nothing).
struct Herkunft {
  std::string installiert, geliefert;
};

// A value of an installed record that the delivered table's field cannot
// hold as it is: a number too wide or with more decimals than the field
// has, a text longer than the field, a value the field's type refuses.
// Copied anyway it would arrive blanked, rounded or cut while the run
// reports success, so the step fails with this text instead.
struct PasstNicht {
  std::string text;
};

std::string Feldformat(const zv::xbase::Field& f) {
  switch (f.type()) {
    case 'C':
      return zv::text::format("die Breite %d", f.length());
    case 'N':
    case 'F':
      return zv::text::format("die Breite %d mit %d Nachkommastellen", f.length(), f.decimals());
    default:
      return zv::text::format("den Typ %c", f.type());
  }
}

// Whether `ziel` holds what `quelle` held: a text the same characters, a
// number the same value. Other types have fixed widths and are converted
// by their meaning; memo texts go over byte for byte.
bool HaeltDenWert(const zv::xbase::Field& quelle, const zv::xbase::Field& ziel) {
  if (quelle.isEmpty()) return true;
  switch (ziel.type()) {
    case 'C': {
      std::string q = quelle.text();
      q.erase(q.find_last_not_of(' ') + 1);
      return ziel.text() == q;
    }
    case 'N':
    case 'F':
      return ziel.number() == quelle.number();
    default:
      return true;
  }
}

// Carries the value of `quelle` into `ziel` (by its meaning, see
// Field::assign); throws PasstNicht when `ziel` does not hold it as it is.
// Other engine errors (a damaged memo, a failed write) go on as they are.
void Uebertrage(const zv::xbase::Field& quelle, zv::xbase::Field ziel, const Herkunft& herkunft) {
  bool passt = false;
  try {
    ziel.assign(quelle);
    passt = HaeltDenWert(quelle, ziel);
  } catch (const Error& e) {
    if (e.code() != ErrorCode::Field) throw;
  }
  if (passt) return;
  throw PasstNicht{zv::text::format(
      "Der Wert \"%s\" im Feld %s der installierten Tabelle %s passt nicht in die gelieferte Tabelle %s: dort "
      "hat das Feld %s %s.\nDie installierte Tabelle bleibt unverändert.",
      quelle.text().c_str(), quelle.name().c_str(), herkunft.installiert.c_str(), herkunft.geliefert.c_str(),
      ziel.name().c_str(), Feldformat(ziel).c_str())};
}

// Appends a copy of the current record of `von` to `nach`, field by field
// by name (a field `nach` lacks is left out, one `von` lacks stays blank),
// with its deletion mark. A byte copy of the record image would shift
// every field behind the first one that differs between the two layouts.
// A value that does not fit throws PasstNicht.
void HaengeKopieAn(Table& von, Table& nach, const Herkunft& herkunft) {
  nach.appendBlank();
  for (int i = 0; i < nach.fieldCount(); ++i) {
    const zv::xbase::Field ziel = nach.field(i);
    const auto quelle = von.field(ziel.name());
    if (quelle) Uebertrage(*quelle, ziel, herkunft);
  }
  if (von.deleted()) nach.setDeleted(true);
  nach.flush();
}

Herkunft HerkunftVon(const std::string& installiert, const std::string& geliefert) {
  return {VollerPfad(TabellenDatei(installiert, ".DBF")), VollerPfad(TabellenDatei(geliefert, ".DBF"))};
}

// The files of a delivered table copied into the working folder under the
// installed table's name; false with a log line when a copy failed.
bool HoleIns(const std::string& quelle, const std::string& arbeitsTabelle, std::string& fehler) {
  for (const std::string& e : {std::string(".DBF"), std::string(".DBT"), std::string(".MDX")}) {
    if (!TabellenDateiDa(quelle, e)) continue;
    if (!KopiereDatei(TabellenDatei(quelle, e), arbeitsTabelle + e, &fehler)) return false;
  }
  return true;
}

// True when no other program has the table open.
bool FreiFuerErsetzen(const std::string& tabelle, std::string& fehler) {
  try {
    auto t = Table::open(tabelle, Access::Exclusive);
    t->close();
    return true;
  } catch (const Error& e) {
    if (e.code() == ErrorCode::Exclusive)
      fehler = "Die Datenbank " + VollerPfad(tabelle) + " wird von einem anderen Programm benutzt.";
    else
      fehler = e.message();
    return false;
  }
}

std::string Basisname(const std::string& tabelle) { return fs::path(tabelle).filename().string(); }

// Reads every field of every record, memo texts included (a memo read
// follows its reference into the memo file); throws the engine's error
// where the table does not read.
void LiesGanz(Table& t) {
  const long n = t.recordCount();
  for (long r = 1; r <= n; ++r) {
    if (!t.go(r)) break;
    for (int i = 0; i < t.fieldCount(); ++i) {
      const zv::xbase::Field f = t.field(i);
      (void)(f.type() == 'M' ? f.memoBytes() : f.text());
    }
  }
}

// Before an installed table is backed up: it must read whole, or its
// backup of the last run (the last good state) would be replaced by it
// and the records it still holds would be lost with the new data.
bool InstallierteLiestSich(const std::string& tabelle, const std::function<void(const std::string&)>& log) {
  try {
    auto t = Table::open(tabelle, Access::ReadOnly);
    LiesGanz(*t);
    return true;
  } catch (const Error& e) {
    log("Die installierte Datenbank " + VollerPfad(TabellenDatei(tabelle, ".DBF")) +
        " kann nicht gelesen werden; ihre Sicherung (.OLD) bleibt, wie sie ist.");
    Melde(e);
    return false;
  }
}

// What a run that was cut off left beside an installed table: a switch of
// its files that the table's next open finishes, working folders and
// copies.
void VollendeAbgebrochenenLauf(const std::string& tabelle) {
  if (Table::exists(tabelle)) {
    try {
      Table::open(tabelle, Access::ReadOnly);
    } catch (const Error&) {
      // Reported where the run opens it.
    }
  }
  const fs::path p(tabelle);
  RaeumeAuf(p.has_parent_path() ? p.parent_path().string() : std::string("."));
}

}  // namespace

std::vector<zv::xbase::FieldDef> WdbFelderFennivar() {
  const auto& alle = GetWaermeDBFelder();
  return {alle.begin(), alle.begin() + static_cast<long>(kFelderFennivar)};
}

std::vector<zv::xbase::TagDef> WdbTagsFennivar() {
  const auto& alle = GetWaermeDBTags();
  return {alle.begin(), alle.begin() + static_cast<long>(kTagsFennivar)};
}

std::string FortschrittText(long anzahl, long gesamt) {
  if (gesamt <= 0) gesamt = 1;
  return zv::text::format("%d %c", static_cast<int>(anzahl * 100 / gesamt), '%');
}

int FortschrittBreite(int breite, long anzahl, long gesamt) {
  if (gesamt <= 0) gesamt = 1;
  return static_cast<int>(static_cast<long long>(breite) * anzahl / gesamt);
}

std::string FehlendeDateiMeldung(const std::string& datei, const std::string& datenbank) {
  // There is no set-up program to run again: the message says where a
  // delivery goes and how the installation is started with it.
  std::string text = zv::text::format(
      "Installation kann nicht durchgeführt werden.\nDie Datei %s wurde nicht gefunden.\n\n"
      "Fennivar spielt eine gelieferte Wärmeerzeugerdatenbank in die Datenbank der Abgasberechnung ein. "
      "Legen Sie die Dateien der Lieferung (WAERMEDB.DBF und herstell.DBF mit ihren .MDX- und .DBT-Dateien) "
      "in einen Ordner und starten Sie Fennivar mit diesem Ordner (>S) und dem Datenbankordner der "
      "Abgasberechnung (>T), zum Beispiel:\nFennivar '>S/media/lieferung' '>T%s'",
      datei.c_str(), datenbank.c_str());
  std::error_code ec;
  if (!fs::is_directory(datenbank, ec))
    text += "\n\nDen Datenbankordner legt die Abgasberechnung (Tarvelin13384) bei ihrem ersten Start an.";
  return text;
}

std::string FehlendeDateiMeldung(const std::string& datei) {
  return FehlendeDateiMeldung(datei, DatenbankOrdnerVorschlag());
}

std::string DatenbankOrdnerVorschlag() {
  const std::string kopie = zv::sys::joinPath(zv::sys::suiteDataHome(), "db");
  std::error_code ec;
  if (fs::is_directory(kopie, ec)) return kopie;
  const std::string geliefert = zv::sys::findDataPath("db");
  if (!geliefert.empty() && ::access(geliefert.c_str(), W_OK) == 0) return geliefert;
  return kopie;
}

Auftrag AuftragFuerLieferung(const std::string& lieferung) {
  Auftrag a = LeseBefehlszeile(">S\"" + lieferung + "\" >T\"" + DatenbankOrdnerVorschlag() + "\"");
  a.lieferungGewaehlt = true;
  return a;
}

bool MarkiereNeueWdb(const Auftrag& auftrag) {
  if (auftrag.iniDatei.empty()) return false;
  return zv::profile::writeProfileString(auftrag.iniDatei, "Datenbank", "WDBNeu", "1");
}

CWaermeDBEinspielung::CWaermeDBEinspielung(Auftrag auftrag, Rueckmeldung& rueck)
    : a_(std::move(auftrag)), rueck_(rueck) {}

std::string CWaermeDBEinspielung::FehlendeDatei() const {
  std::vector<std::string> tabellen;
  if (!a_.nurHersteller) {
    tabellen.push_back(a_.quelleWdb);
    tabellen.push_back(a_.zielWdb);
  }
  tabellen.push_back(a_.quelleHerst);
  tabellen.push_back(a_.zielHerst);
  for (const std::string& t : tabellen)
    if (!TabellenDateiDa(t, ".DBF")) return VollerPfad(TabellenDatei(t, ".DBF"));
  return {};
}

bool CWaermeDBEinspielung::FehltInDerLieferung() const {
  const std::string fehlt = FehlendeDatei();
  return !fehlt.empty() && (fehlt == VollerPfad(TabellenDatei(a_.quelleWdb, ".DBF")) ||
                            fehlt == VollerPfad(TabellenDatei(a_.quelleHerst, ".DBF")));
}

std::string CWaermeDBEinspielung::FehlendeDateiText(const std::string& datei) const {
  if (!a_.lieferungGewaehlt) return FehlendeDateiMeldung(datei);
  const std::string text =
      zv::text::format("Installation kann nicht durchgeführt werden.\nDie Datei %s wurde nicht gefunden.", datei.c_str());
  if (FehltInDerLieferung())
    return text +
           "\n\nWählen Sie den Ordner, in dem die Dateien der Lieferung liegen (WAERMEDB.DBF und herstell.DBF mit "
           "ihren .MDX- und .DBT-Dateien).";
  std::error_code ec;
  if (!fs::is_directory(fs::path(a_.zielWdb).parent_path(), ec))
    return text + "\n\nDen Datenbankordner legt die Abgasberechnung (Tarvelin13384) bei ihrem ersten Start an.";
  return text;
}

std::string CWaermeDBEinspielung::VerzeichnisText() const {
  if (a_.quelleGegeben) return VollerPfad(a_.zielWdb);
  std::error_code ec;
  return fs::current_path(ec).string();
}

void CWaermeDBEinspielung::Log(const std::string& zeile) { rueck_.Protokoll(zeile); }

void CWaermeDBEinspielung::Aktualisiere() { rueck_.Fortschritt(anzahl_, gesamt_); }

void CWaermeDBEinspielung::MeldeFehler(const std::string& text) {
  Log(text);
  kwx::messages().messageBox(text, zv::xbase::kErrorCaption, kwx::Buttons::Ok, kwx::Icon::Error);
}

CWaermeDBEinspielung::Ausgang CWaermeDBEinspielung::Durchfuehren() {
  if (laeuft_) {
    laeuft_ = false;
    rueck_.Knopftext("Durchführen");
    Log("Datenübernahme abbrechen...");
    return Ausgang::Abbruchwunsch;
  }
  laeuft_ = true;
  rueck_.Knopftext("Abbrechen");
  endText_.clear();
  if (!a_.nurHersteller) VollendeAbgebrochenenLauf(a_.zielWdb);
  VollendeAbgebrochenenLauf(a_.zielHerst);
  if (a_.nurIndex) {
    if (!BaueIndexWDB()) return Ausgang::Fehlschlag;
    endText_ = "Index wurde erfolgreich aufgebaut !";
    return Ausgang::Erfolg;
  }
  Log("Starte Datenübernahme...");
  // A cancel pressed at a log line of a step stops the run before the
  // next step; the steps themselves stop at their next record.
  bool ok = PruefeLieferung();
  if (ok && !a_.nurHersteller) ok = SichereAlteWDB() && !Abgebrochen() && ErstelleNeueWDB();
  ok = ok && !Abgebrochen() && AktualisiereHersteller();
  if (!ok) {
    Log("Datenübernahme abgebrochen");
    return Ausgang::Fehlschlag;
  }
  endText_ = "Datenbank wurde erfolgreich eingespielt !";
  return Ausgang::Erfolg;
}

bool CWaermeDBEinspielung::PruefeLieferung() {
  // The fields the installation goes by: a heat generator is known by its
  // maker and type and marked as entered by hand; a manufacturer is merged
  // by name and product kind and keeps its number. A delivery without one
  // of them (or with another type) would install a table in which the
  // records entered by hand, or the numbers of the installed
  // manufacturers, are lost.
  struct Pflicht {
    const char* name;
    char typ;
  };
  static const Pflicht kWdb[] = {{"HERSTELLER", 'C'}, {"TYP", 'C'}, {"HAND", 'L'}};
  static const Pflicht kHerst[] = {{"HERSTELLER", 'C'}, {"VONWAS", 'N'}, {"HNR", 'N'}};
  struct Lieferung {
    std::string pfad;
    const Pflicht* felder;
    std::size_t anzahl;
  };
  std::vector<Lieferung> tabellen;
  if (!a_.nurHersteller) tabellen.push_back({a_.quelleWdb, kWdb, std::size(kWdb)});
  tabellen.push_back({a_.quelleHerst, kHerst, std::size(kHerst)});
  for (const auto& [pfad, pflicht, pflichtAnzahl] : tabellen) {
    try {
      auto t = Table::open(pfad, Access::ReadOnly);
      for (std::size_t i = 0; i < pflichtAnzahl; ++i) {
        const auto f = t->field(pflicht[i].name);
        if (f && f->type() == pflicht[i].typ) continue;
        const std::string text = zv::text::format(
            "Die gelieferte Tabelle %s ist unvollständig: das Feld %s (Typ %c) fehlt.\nEs wird nichts eingespielt.",
            VollerPfad(TabellenDatei(pfad, ".DBF")).c_str(), pflicht[i].name, pflicht[i].typ);
        MeldeFehler(text);
        return false;
      }
      LiesGanz(*t);
      t->close();
    } catch (const Error& e) {
      Melde(e);
      return false;
    }
  }
  return true;
}

bool CWaermeDBEinspielung::SichereAlteWDB() {
  Log("Sicherer alte WDB-Datenbank...");
  Aktualisiere();
  // Without its backup the installed table is not touched.
  if (!InstallierteLiestSich(a_.zielWdb, [this](const std::string& z) { Log(z); })) return false;
  std::string fehler;
  if (!SichereTabelle(a_.zielWdb, {".DBF", ".MDX", ".ZVX"}, &fehler)) {
    Log(fehler);
    return false;
  }
  try {
    auto ziel = Table::open(a_.zielWdb, Access::Shared);
    if (ziel->fieldIndex("HAND") < 0) {
      // A table of an old layout without hand-entered records: the new data
      // goes into an empty table of the current list.
      ziel->close();
      ziel = Table::create(a_.zielWdb, WdbFelderFennivar(), {}, true);
      BaueIndex(*ziel, WdbTagsFennivar());
    }
    ziel->close();
  } catch (const Error& e) {
    Melde(e);
  }
  Log("Alte WDB-Datenbank gesichert.");
  Aktualisiere();
  return true;
}

bool CWaermeDBEinspielung::ErstelleNeueWDB() {
  std::unique_ptr<Table> ziel;
  try {
    ziel = Table::open(a_.zielWdb, Access::ReadOnly);
  } catch (const Error& e) {
    // Without the installed table its hand-entered records could not be
    // carried over: nothing is installed.
    Melde(e);
    return false;
  }

  Log("Index neue Datenbank erstellen...");
  Aktualisiere();
  Arbeitsordner arbeit(a_.zielWdb);
  if (!arbeit.ok()) {
    Log(arbeit.fehler());
    return false;
  }
  const std::string neuPfad = (fs::path(arbeit.pfad()) / Basisname(a_.zielWdb)).string();
  std::string fehler;
  if (!HoleIns(a_.quelleWdb, neuPfad, fehler)) {
    Log(fehler);
    return false;
  }
  std::unique_ptr<Table> neu;
  try {
    neu = OeffneOderErzeuge(neuPfad);
  } catch (const Error& e) {
    Melde(e);
    return false;
  }
  try {
    BaueIndex(*neu, WdbTagsFuer(*neu));
  } catch (const Error& e) {
    Melde(e);
  }
  Log("Index neue Datenbank erstellt.");

  Log("Kopiere manuell erfasste WDB-Daten...");
  Aktualisiere();
  const Herkunft herkunft = HerkunftVon(a_.zielWdb, a_.quelleWdb);
  bool abgebrochen = false, fehlgeschlagen = false;
  try {
    const long n = ziel->recordCount();
    std::vector<long> hand;
    const auto handFeld = ziel->field("HAND");
    for (long r = 1; handFeld && r <= n; ++r)
      if (ziel->go(r) && handFeld->boolean()) hand.push_back(r);
    gesamt_ = static_cast<long>(hand.size());
    anzahl_ = 0;
    for (const long r : hand) {
      ++anzahl_;
      Aktualisiere();
      if (Abgebrochen()) {
        abgebrochen = true;
        break;
      }
      ziel->go(r);
      HaengeKopieAn(*ziel, *neu, herkunft);
    }
  } catch (const Error& e) {
    // A record entered by hand that did not arrive, or arrived changed,
    // would be lost with the installed table: nothing is installed.
    Melde(e);
    fehlgeschlagen = true;
  } catch (const PasstNicht& p) {
    MeldeFehler(p.text);
    fehlgeschlagen = true;
  }
  // The log ends with the reason: the lines of a copy done would say
  // otherwise. The working copy goes with its folder.
  if (fehlgeschlagen) return false;
  Log("Manuell erfasste WDB-Daten kopiert.");
  Aktualisiere();
  try {
    neu->close();
    ziel->close();
  } catch (const Error& e) {
    Melde(e);
    return false;
  }
  Log("Erstelle neue Datenbank...");
  Aktualisiere();
  // A cancelled copy would install a table that lacks some of the records
  // entered by hand: the installed table stays. So it does after a cancel
  // at one of the log lines.
  if (abgebrochen || Abgebrochen()) return false;
  if (!FreiFuerErsetzen(a_.zielWdb, fehler) || !SetzeTabelleEin(neuPfad, a_.zielWdb, &fehler)) {
    Log(fehler);
    return false;
  }
  Log("Neue Datenbank erstellt.");
  Aktualisiere();
  return true;
}

bool CWaermeDBEinspielung::AktualisiereHersteller() {
  // The installed manufacturers pass their numbers and notes on: a table
  // that does not read whole would lose them, and its backup with them.
  if (!InstallierteLiestSich(a_.zielHerst, [this](const std::string& z) { Log(z); })) return false;
  Arbeitsordner arbeit(a_.zielHerst);
  if (!arbeit.ok()) {
    Log(arbeit.fehler());
    return false;
  }
  const std::string neuPfad = (fs::path(arbeit.pfad()) / Basisname(a_.zielHerst)).string();
  std::string fehler;
  if (!HoleIns(a_.quelleHerst, neuPfad, fehler)) {
    Log(fehler);
    return false;
  }
  std::unique_ptr<Table> neu, ziel;
  try {
    neu = Table::open(neuPfad, Access::Shared);
    ziel = Table::open(a_.zielHerst, Access::ReadOnly);
  } catch (const Error& e) {
    Melde(e);
    return false;
  }
  Log("Hersteller Datenbank aktualisieren...");
  const Herkunft herkunft = HerkunftVon(a_.zielHerst, a_.quelleHerst);
  bool abgebrochen = false, fehlgeschlagen = false;
  try {
    gesamt_ = ziel->recordCount();
    anzahl_ = 0;
    // The first delivered record (in record order) of each name and product
    // kind; records appended on the way count as delivered ones.
    std::map<std::pair<std::string, double>, long> geliefert;
    const auto nName = neu->fieldOrThrow("HERSTELLER");
    const auto nVonwas = neu->fieldOrThrow("VONWAS");
    const long m = neu->recordCount();
    for (long r = 1; r <= m; ++r)
      if (neu->go(r)) geliefert.emplace(std::make_pair(nName.text(), nVonwas.number()), r);
    const auto zName = ziel->fieldOrThrow("HERSTELLER");
    const auto zVonwas = ziel->fieldOrThrow("VONWAS");
    for (long r = 1; r <= gesamt_; ++r) {
      ++anzahl_;
      Aktualisiere();
      if (Abgebrochen()) {
        abgebrochen = true;
        break;
      }
      if (!ziel->go(r)) break;
      const auto schluessel = std::make_pair(zName.text(), zVonwas.number());
      const auto it = geliefert.find(schluessel);
      if (it == geliefert.end()) {
        HaengeKopieAn(*ziel, *neu, herkunft);
        geliefert.emplace(schluessel, neu->recno());
      } else {
        neu->go(it->second);
        Uebertrage(ziel->fieldOrThrow("HNR"), neu->fieldOrThrow("HNR"), herkunft);
        neu->flush();
      }
    }
  } catch (const Error& e) {
    // An installed manufacturer not merged, or merged with another number,
    // would lose its number or its record: nothing is installed.
    Melde(e);
    fehlgeschlagen = true;
  } catch (const PasstNicht& p) {
    MeldeFehler(p.text);
    fehlgeschlagen = true;
  }
  if (fehlgeschlagen) return false;  // as in step 2: the reason ends the log
  Log("Hersteller Datenbank aktualisiert");
  Aktualisiere();
  Log("Index Hersteller-Daten neu aufbauen...");
  Aktualisiere();
  try {
    BaueIndex(*neu, GetHerstellTags());
  } catch (const Error& e) {
    Melde(e);
  }
  Log("Index Hersteller-Daten neu aufbaut");
  Aktualisiere();
  try {
    neu->close();
    ziel->close();
  } catch (const Error& e) {
    Melde(e);
    return false;
  }
  // A cancelled merge would lose the manufacturers not yet added: the
  // installed table stays.
  if (abgebrochen || Abgebrochen()) return false;
  if (!FreiFuerErsetzen(a_.zielHerst, fehler) ||
      !SichereTabelle(a_.zielHerst, {".DBF", ".MDX", ".DBT", ".ZVX"}, &fehler) ||
      !SetzeTabelleEin(neuPfad, a_.zielHerst, &fehler)) {
    Log(fehler);
    return false;
  }
  return true;
}

bool CWaermeDBEinspielung::BaueIndexWDB() {
  Log("Index WDB-Daten aufbauen...");
  try {
    auto t = OeffneOderErzeuge(a_.zielWdb);
    BaueIndex(*t, WdbTagsFuer(*t));
    t->close();
  } catch (const Error& e) {
    Melde(e);
    return false;
  }
  Log("Index WDB-Daten aufgebaut.");
  return true;
}

}  // namespace zv::fennivar
