// A trade database in a temporary folder with a few customers, contact
// persons, contact-log entries, projects, product groups and discounts, and
// a private profile of the tool.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "customers/programm/auswahl/auswahl.h"
#include "customers/tables/recset.h"
#include "kwxlib/core/messages.h"
#include "platform/profile/inidienste.h"
#include "platform/system/process.h"
#include "quote/projects/handel_ini.h"

namespace kunde::test {

// Builds a throwaway database and profile for one test and takes both down again. The constructor
// lays out the folder and points process-wide settings at it; the record writers then fill the
// tables through the one connection that Db() opens on first use, with Kunde carrying the values
// of a customer row. The code under test runs on that same connection, and the pool readers and
// the message list let the test check what it left behind.
struct Kunde {
  // Standard() fills these by position, so a changed order would put values into the wrong columns
  // without a compile error.
  std::string nr, match, name1, name2, strasse, plz, ort, plzpf, postfach, land, key, freekey, email;
  // The defaults let an initializer list stop after email.
  std::string tel = "", fax = "";
};

// Environment variables, the message sink and the ini path belong to the whole process, so two
// living instances would overwrite each other's settings.
class Umgebung {
 public:
  Umgebung() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kundeauswahlXXXXXX").string();
    // mkdtemp replaces the six X in tmpl's own buffer, hence the writable string; dir takes a copy
    // of the result.
    dir = ::mkdtemp(tmpl.data());
    root = dir + "/db";
    jahr = root + "/2026";
    std::filesystem::create_directories(jahr);
    ini = dir + "/VarnHANDEL.ini";
    zv::profile::IniSchreibeString("Datenbank", "Root", root, ini);
    zv::profile::IniSchreibeString("Datenbank", "Pfad", jahr, ini);
    SetHandelIniPfad(ini);
    profil = dir + "/VarnKunde.ini";
    auswahl::SetzeProfilDatei(profil);
    kwx::setMessages(&meldungen);
    // The user's folders of the run: the tool's own copies of files and
    // the suite's data of this user stay in the test's folder.
    for (const char* n : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
      const char* alt = std::getenv(n);
      // The old value is copied before setenv, which may invalidate the pointer getenv returned.
      // nullopt records that the variable was not set at all, as distinct from set but empty.
      vorher.emplace_back(n, alt ? std::optional<std::string>(alt) : std::nullopt);
      ::setenv(n, (dir + (n[4] == 'C' ? "/config" : "/data")).c_str(), 1);
    }
  }
  ~Umgebung() {
    for (const auto& [n, alt] : vorher) alt ? (void)::setenv(n, alt->c_str(), 1) : (void)::unsetenv(n);
    // Members are destroyed only after this body, so without the reset the database object would
    // outlive its folder.
    db.reset();
    // The sink is a member and is about to die, so it must be unregistered here.
    kwx::setMessages(nullptr);
    SetHandelIniPfad({});
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(dir, ec);
  }

  // Opens on first use and then returns the same object. A test may reset db to let go of the
  // tables, for example before another program reads them; the next call opens them anew.
  CRecSet& Db() {
    if (!db) {
      db = std::make_unique<CRecSet>();
      if (!db->Pruefen()) throw std::runtime_error("Pruefen");
    }
    return *db;
  }

  // Right-aligns the number in ten places, the form in which the tables are searched: "17" becomes
  // eight blanks and "17". Longer input is not cut to ten, and the width counts bytes, not
  // characters.
  static std::string K10(const std::string& n) {
    char b[32];
    std::snprintf(b, sizeof b, "%10s", n.c_str());
    return b;
  }

  void NeuerKunde(const Kunde& k) {
    auto& a = Db().Adressen()->Tabelle();
    a.appendBlank();
    auto s = [&](const char* f, const std::string& v) { a.fieldOrThrow(f).setText(v); };
    s("KUNDENNR", K10(k.nr)), s("MATCH", k.match), s("NAME1", k.name1), s("NAME2", k.name2);
    s("STRASSE", k.strasse), s("PLZ", k.plz), s("ORT", k.ort), s("PLZPF", k.plzpf), s("POSTFACH", k.postfach);
    s("LAND", k.land), s("KUNDENKEY", k.key), s("FREEKEY", k.freekey), s("EMAIL", k.email);
    s("TELEFON", k.tel), s("TELEFAX", k.fax);
    a.flush();
  }
  void NeuerAnsprech(const std::string& nr, const std::string& id, const std::string& name, int aktiv,
                     const std::string& tel = "") {
    auto& t = Db().Ansprechpartner()->Tabelle();
    t.appendBlank();
    t.fieldOrThrow("KUNDENNR").setText(K10(nr));
    t.fieldOrThrow("ID").setText(id);
    t.fieldOrThrow("NAME").setText(name);
    t.fieldOrThrow("TEL").setText(tel);
    t.fieldOrThrow("AKTIV").setInteger(aktiv);
    t.flush();
  }
  void NeueInfo(const std::string& nr, int infonr, const std::string& datum, const std::string& art) {
    auto& t = Db().Infos()->Tabelle();
    t.appendBlank();
    t.fieldOrThrow("KUNDENNR").setText(K10(nr));
    t.fieldOrThrow("INFONR").setInteger(infonr);
    t.fieldOrThrow("DATE").setText(datum);
    t.fieldOrThrow("KONTART").setText(art);
    t.flush();
  }
  void NeuesProjekt(const std::string& nr, const std::string& prj, double eurmrab, double euroEnd,
                    double eingpreeur, int status, const std::string& aenderung, const std::string& bauvor) {
    auto& t = Db().Projekte()->Tabelle();
    t.appendBlank();
    // The column holds more than the number here: the ten places of K10 and then further text, so
    // an exact comparison with the bare number does not match.
    t.fieldOrThrow("KUNDENNR").setText(K10(nr) + " Zusatz");
    t.fieldOrThrow("PROJEKTNR").setText(prj);
    t.fieldOrThrow("EURMRAB").setNumber(eurmrab);
    t.fieldOrThrow("EURO_END").setNumber(euroEnd);
    t.fieldOrThrow("EINGPREEUR").setNumber(eingpreeur);
    t.fieldOrThrow("STATUS").setInteger(status);
    t.fieldOrThrow("AENDERUNG").setText(aenderung);
    t.fieldOrThrow("BAUVOR1").setText(bauvor);
    t.flush();
  }
  void NeueGruppe(const std::string& wg, const std::string& bez, int pos, int enable) {
    auto& t = Db().Warengruppen()->Tabelle();
    t.appendBlank();
    t.fieldOrThrow("WG").setText(wg);
    t.fieldOrThrow("BEZEICH").setText(bez);
    t.fieldOrThrow("POS").setInteger(pos);
    t.fieldOrThrow("ENABLE").setInteger(enable);
    t.flush();
  }
  void NeuerRabatt(const std::string& nr, const std::string& wg, double r) {
    auto& t = Db().Rabatte()->Tabelle();
    t.appendBlank();
    t.fieldOrThrow("KUNDENNR").setText(K10(nr));
    t.fieldOrThrow("WARENGRU").setText(wg);
    t.fieldOrThrow("RABATT").setNumber(r);
    t.flush();
  }
  void NeuerKey(const std::string& k, const std::string& bez) {
    auto& t = Db().KundenKeys()->Tabelle();
    t.appendBlank();
    t.fieldOrThrow("KUNDENKEY").setText(k);
    t.fieldOrThrow("BEZ").setText(bez);
    t.flush();
  }

  // The standard customers of the tests.
  void Standard() {
    NeuerKey("AB", "Architekten");
    NeuerKey("HA", "Händler");
    NeuerKunde({"1", "MUELLER", "Müller Bau", "GmbH", "Hauptstr. 1", "80331", "München", "", "", "D", "AB", "X1",
                "info@mueller.example", "089 1", "089 2"});
    NeuerKunde({"17", "ALPEN", "Alpenkamin", "", "Ring 4", "6020", "Innsbruck", "", "", "A", "HA", "X2",
                "office@alpen.example"});
    NeuerKunde({"5", "ZUERI", "Zürich Ofen", "AG", "Gasse 2", "8001", "Zürich", "", "", "CH", "AB", "", ""});
    NeuerKunde({"23", "", "Postfach Kunde", "", "", "", "", "10117", "4711", "D", "HA", "X1", "pf@kunde.example"});
    NeuerKunde({"42", "BERLIN", "Berliner O'Kamin", "", "Allee 9", "10115", "Berlin", "", "", "D", "AB", "Y",
                "o.kamin@berlin.example"});
  }

  // Removed rows can remain as records marked deleted, so they are passed over here.
  std::vector<std::string> PoolNummern() {
    std::vector<std::string> v;
    auto& p = Db().Pool()->Tabelle();
    p.selectTag("");
    for (bool ok = p.top(); ok; ok = p.skip(1))
      if (!p.deleted()) v.push_back(auswahl::Trim(p.fieldOrThrow("KUNDENNR").text()));
    return v;
  }
  // The marker for a customer not found keeps that case apart from an empty field.
  std::string PoolFeld(const std::string& nr, const char* feld) {
    auto& p = Db().Pool()->Tabelle();
    p.selectTag("");
    for (bool ok = p.top(); ok; ok = p.skip(1))
      if (!p.deleted() && auswahl::Trim(p.fieldOrThrow("KUNDENNR").text()) == nr) return p.fieldOrThrow(feld).text();
    return "<fehlt>";
  }
  // Returns the stored bytes without conversion, so a test can tell the character sets apart: "ü"
  // is 0x81 in one and 0xFC in the other. Records marked deleted are matched too.
  std::string PoolRoh(const std::string& nr, const char* feld) {
    auto& p = Db().Pool()->Tabelle();
    p.selectTag("");
    for (bool ok = p.top(); ok; ok = p.skip(1))
      if (auswahl::Trim(p.fieldOrThrow("KUNDENNR").text()) == nr) return p.fieldOrThrow(feld).raw();
    return "<fehlt>";
  }

  std::vector<std::string> Meldungen() const {
    std::vector<std::string> v;
    for (const auto& r : meldungen.requests()) v.push_back(r.text);
    return v;
  }

  static bool PythonDbf() {
    auto r = zv::sys::runProgram("/usr/bin/python3", {"-c", "import dbf"}, true);
    return r.started && r.exitCode == 0;
  }
  // The file name goes last on the command line, and the program must leave its result beside it:
  // for "a.dbf" that is "a.dbf.txt". A failed start or a nonzero exit code gives "<Fehler>"; a
  // missing result file gives an empty string.
  static std::string Ausgabe(const std::string& programm, const std::vector<std::string>& args,
                             const std::string& datei) {
    std::vector<std::string> a = args;
    a.push_back(datei);
    auto r = zv::sys::runProgram(programm, a, true);
    if (!r.started || r.exitCode != 0) return "<Fehler>";
    std::ifstream in(datei + ".txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string dir, root, jahr, ini, profil;
  kwx::HeadlessMessages meldungen;
  // What the tool said, in order.
  std::vector<std::string> Texte() const {
    std::vector<std::string> t;
    for (const auto& r : meldungen.requests()) t.push_back(r.text);
    return t;
  }
  std::unique_ptr<CRecSet> db;
  // The names point at string literals, so the bare pointers stay valid until the destructor
  // restores the values.
  std::vector<std::pair<const char*, std::optional<std::string>>> vorher;
};

}  // namespace kunde::test
