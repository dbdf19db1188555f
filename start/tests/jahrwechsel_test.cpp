// The year change: the year list from the profile, a new year, the
// activation written into "VarnHANDEL.ini" and the profile only once the
// year folder exists, and the deletion of a year folder whole or not at all.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <random>

#include "platform/system/process.h"
#include "start/jahrwechsel.h"
#include "start/tests/umfeld.h"
#include "tools/absturz/absturz.h"

namespace {

using namespace zv::start;
namespace fs = std::filesystem;

constexpr const char* kPython = "/usr/bin/python3";

bool HabePythonDbf() {
  struct stat st {};
  if (::stat(kPython, &st) != 0) return false;
  auto r = zv::sys::runProgram(kPython, {"-c", "import dbf"}, true);
  return r.started && r.exitCode == 0;
}

class Jahrwechsel : public starttest::Umfeld {
 protected:
  void SetUp() override {
    Umfeld::SetUp();
    SetzeIni("Datenbank", "Root", root);
    SetzeIni("Datenbank", "Pfad", root + "/2008");
    SetzeIni("Datenbank", "Jahr", "2008");
    SetzeIni("Datenbank", "Bezirk", "042");
    SetzeProfil("Jahre", "Aktuell", "2008");
    SetzeProfil("Jahre", "Historie", "2007,2008");
    auto t = ErzeugeTabelle(root + "/2008/QEBPRJ", QebPrjLayout());
    Zeile(*t, "2008 042 1", "Müllerstraße 4", "20081201");
  }
  std::string Ini() { return zv::sys::readFile(ini).value_or(""); }
  std::string Profil() { return zv::sys::readFile(profil).value_or(""); }
  std::string IniWert(const char* k) { return zv::profile::readProfileString(ini, "Datenbank", k); }
};

TEST_F(Jahrwechsel, TheListComesFromTheProfileHistory) {
  SetzeProfil("Jahre", "Historie", "2009,,2007,2008");
  CJahrwechsel j(profil, "2008");
  j.Init();
  // Every piece is an entry, the empty one too; years sort as numbers.
  EXPECT_EQ(j.Jahre(), (std::vector<std::string>{"", "2007", "2008", "2009"}));
  EXPECT_EQ(j.Auswahl(), 2);
  CJahrwechsel k(profil, "1999");
  k.Init();
  EXPECT_EQ(k.Auswahl(), -1);
}

TEST_F(Jahrwechsel, NewYear) {
  CJahrwechsel j(profil, "2008");
  j.Init();
  j.NeuesJahr(2026);
  EXPECT_EQ(j.Jahre().back(), "2009");
  EXPECT_EQ(j.Auswahl(), 2);
  SetzeProfil("Jahre", "Historie", "");
  CJahrwechsel leer(profil, "2008");
  leer.Init();
  leer.NeuesJahr(2026);
  EXPECT_EQ(leer.Jahre(), std::vector<std::string>{"2026"});
}

// A business year is four digits from 1990 to 2200; the list sorts the
// years as numbers (other entries before them) and "Neues Jahr" proposes
// one above the highest, never one the list has, never one outside.
TEST_F(Jahrwechsel, YearsAreFourDigitsInTheWindowAndSortAsNumbers) {
  const std::pair<const char*, bool> faelle[] = {
      {"2008", true},  {"1990", true},  {"2200", true}, {"1989", false}, {"2201", false}, {"0", false},
      {"100000", false}, {"02008", false}, {"", false},  {"20a8", false}, {" 2008", false}, {"999", false}};
  for (const auto& [text, jahr] : faelle) EXPECT_EQ(CJahrwechsel::IstJahr(text), jahr) << '"' << text << '"';

  SetzeProfil("Jahre", "Historie", "100000,2010,0,999,2008,100000");
  CJahrwechsel j(profil, "2008");
  j.Init();
  EXPECT_EQ(j.Jahre(), (std::vector<std::string>{"0", "100000", "100000", "999", "2008", "2010"}));
  ASSERT_TRUE(j.NeuesJahr(2026));
  EXPECT_EQ(j.Jahre().back(), "2011");
  ASSERT_TRUE(j.NeuesJahr(2026));
  EXPECT_EQ(j.Jahre().back(), "2012");
  EXPECT_EQ(j.Auswahl(), 7);
  // An entry that is no year is never activated, so it never gets a folder.
  for (const char* keins : {"0", "100000"}) {
    j.WaehleJahr(keins);
    EXPECT_FALSE(j.Aktivieren()) << keins;
    EXPECT_FALSE(fs::exists(root + "/" + keins)) << keins;
  }
  EXPECT_EQ(IniWert("Jahr"), "2008");

  // A list without years starts at the calendar year; past the window no
  // year is proposed.
  SetzeProfil("Jahre", "Historie", "0,100000");
  CJahrwechsel ohne(profil, "2008");
  ohne.Init();
  ASSERT_TRUE(ohne.NeuesJahr(2026));
  EXPECT_EQ(ohne.Jahre().back(), "2026");
  SetzeProfil("Jahre", "Historie", "2199,2200");
  CJahrwechsel voll(profil, "2199");
  voll.Init();
  meldungen.clear();
  EXPECT_FALSE(voll.NeuesJahr(2026));
  EXPECT_EQ(voll.Jahre(), (std::vector<std::string>{"2199", "2200"}));
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(meldungen.requests()[0].text,
            "Das Jahr 2201 liegt außerhalb der Geschäftsjahre 1990 bis 2200 und kann nicht angelegt werden.");
}

TEST_F(Jahrwechsel, ActivatingANewYearWritesTheSettingsAndMakesItsFolder) {
  const std::string profilVorher = Profil();
  CJahrwechsel j(profil, "2008");
  j.Init();
  j.NeuesJahr(2026);
  EXPECT_EQ(Profil(), profilVorher) << "nothing written before \"Aktivieren\"";
  ASSERT_TRUE(j.Aktivieren());
  EXPECT_TRUE(j.Geaendert());
  EXPECT_EQ(j.Jahr(), "2009");
  EXPECT_TRUE(fs::is_directory(root + "/2009"));
  EXPECT_TRUE(fs::is_empty(root + "/2009")) << "the year change copies nothing";
  EXPECT_EQ(IniWert("Pfad"), root + "/2009");
  EXPECT_EQ(IniWert("Jahr"), "2009");
  EXPECT_EQ(IniWert("Historie"), "2007,2008,2009");
  EXPECT_EQ(IniWert("Bezirk"), "042") << "other keys stay";
  EXPECT_EQ(zv::profile::readProfileString(profil, "Jahre", "Aktuell"), "2009");
  EXPECT_EQ(zv::profile::readProfileString(profil, "Jahre", "Historie"), "2007,2008,2009");
  EXPECT_TRUE(meldungen.requests().empty());
  // Every program reads the new year through the shared accessors.
  EXPECT_EQ(GetIniJahr(), "2009");
  EXPECT_EQ(GetIniPfad(), root + "/2009");

  // The old year's table is as it was, also for another dBASE reader.
  if (!HabePythonDbf()) GTEST_SKIP() << "python3-dbf missing";
  const std::string skript = "import dbf\nt = dbf.Table('" + root +
                             "/2008/QEBPRJ.DBF')\nt.open()\nassert len(t) == 1, len(t)\n"
                             "assert t[0].projektnr.rstrip() == '2008 042 1', repr(t[0].projektnr)\n"
                             "assert t[0].bauvor1.rstrip() == 'Müllerstraße 4', repr(t[0].bauvor1)\nt.close()\n";
  auto r = zv::sys::runProgram(kPython, {"-c", skript}, true);
  EXPECT_EQ(r.exitCode, 0);
}

// A new user's first year change: no program has written the start
// centre's settings yet, so neither the profile's folder nor the journal's
// is there; the start centre makes what it writes into.
TEST_F(Jahrwechsel, TheFirstYearChangeOfANewUserMakesTheFoldersItWritesInto) {
  fs::remove_all(ordner + "/config");
  CJahrwechsel j(ProfilDatei(), "2008");
  j.Init();
  ASSERT_TRUE(j.NeuesJahr(2026));
  ASSERT_TRUE(j.Aktivieren());
  EXPECT_TRUE(meldungen.requests().empty()) << meldungen.requests().front().text;
  EXPECT_EQ(IniWert("Jahr"), "2026");
  EXPECT_TRUE(fs::is_directory(root + "/2026"));
  EXPECT_EQ(zv::profile::readProfileString(ProfilDatei(), "Jahre", "Aktuell"), "2026");
  EXPECT_FALSE(fs::exists(ProfilDatei() + ".wechsel"));
}

TEST_F(Jahrwechsel, ActivatingTheCurrentYearWritesNothing) {
  const std::string iniVorher = Ini(), profilVorher = Profil();
  CJahrwechsel j(profil, "2008");
  j.Init();
  EXPECT_TRUE(j.Aktivieren());
  EXPECT_FALSE(j.Geaendert());
  EXPECT_EQ(Ini(), iniVorher);
  EXPECT_EQ(Profil(), profilVorher);
}

TEST_F(Jahrwechsel, AChangeThatFailsPartWayLeavesTheOldYearInForce) {
  // The year folder cannot be made: the root is a file.
  const std::string datei = ordner + "/keinordner";
  std::ofstream(datei) << "x";
  SetzeIni("Datenbank", "Root", datei);
  const std::string iniVorher = Ini(), profilVorher = Profil();
  CJahrwechsel j(profil, "2008");
  j.Init();
  j.NeuesJahr(2026);
  EXPECT_FALSE(j.Aktivieren());
  EXPECT_FALSE(j.Geaendert());
  EXPECT_EQ(j.Jahr(), "2008");
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(meldungen.requests()[0].caption, "Fehler");
  EXPECT_EQ(Ini(), iniVorher) << "no \"Pfad\" without its folder";
  EXPECT_EQ(Profil(), profilVorher);
}

TEST_F(Jahrwechsel, AnEntryThatIsNoYearIsNotActivated) {
  SetzeProfil("Jahre", "Historie", "2007,2008,../x");
  CJahrwechsel j(profil, "2008");
  j.Init();
  j.WaehleJahr("../x");
  EXPECT_FALSE(j.Aktivieren());
  EXPECT_EQ(IniWert("Jahr"), "2008");
  EXPECT_FALSE(fs::exists(ordner + "/x"));
}

TEST_F(Jahrwechsel, DeletingAYear) {
  SetzeProfil("Jahre", "Historie", "2006,2007,2008");
  fs::create_directories(root + "/2007/03");
  {
    auto t = ErzeugeTabelle(root + "/2007/QEBPRJ", QebPrjLayout());
    auto a = ErzeugeTabelle(root + "/2007/03/PRJABSCH", PrjAbschLayout());
  }
  CJahrwechsel j(profil, "2008");
  j.Init();

  // The current year is refused (107); a "No" keeps the year.
  j.WaehleJahr("2008");
  EXPECT_FALSE(j.Loeschen());
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(meldungen.requests()[0].text.substr(0, 63),
            "Das Jahr 2008 kann nicht gelöscht werden, da es sich um das ak");
  meldungen.clear();
  j.WaehleJahr("2007");
  meldungen.scriptAnswer(kwx::Answer::No);
  EXPECT_FALSE(j.Loeschen());
  EXPECT_EQ(meldungen.requests()[0].text, "Soll Jahr 2007 tatsächlich gelöscht werden ?");
  EXPECT_TRUE(fs::exists(root + "/2007/QEBPRJ.DBF"));

  // "Yes": the folder goes with the quotation program's month folders.
  meldungen.scriptAnswer(kwx::Answer::Yes);
  EXPECT_TRUE(j.Loeschen());
  EXPECT_FALSE(fs::exists(root + "/2007"));
  EXPECT_EQ(j.Jahre(), (std::vector<std::string>{"2006", "2008"}));
  EXPECT_EQ(j.Auswahl(), 1) << "the last entry is selected";
  EXPECT_EQ(zv::profile::readProfileString(profil, "Jahre", "Historie"), "2006,2008");
  EXPECT_EQ(IniWert("Historie"), "2006,2008");
  EXPECT_EQ(IniWert("Pfad"), root + "/2008") << "\"Pfad\" and \"Jahr\" stay";

  // A year without a folder only leaves the list, without a message.
  meldungen.clear();
  j.WaehleJahr("2006");
  meldungen.scriptAnswer(kwx::Answer::Yes);
  EXPECT_TRUE(j.Loeschen());
  EXPECT_EQ(meldungen.requests().size(), 1u) << "only the question";
  EXPECT_EQ(j.Jahre(), std::vector<std::string>{"2008"});
}

TEST_F(Jahrwechsel, AYearThatCannotGoWholeIsNotTouched) {
  struct Fall {
    const char* name;
    std::function<void()> vorbereiten;
  };
  SetzeProfil("Jahre", "Historie", "2007,2008");
  std::unique_ptr<zv::xbase::Table> offen;
  const Fall faelle[] = {
      {"a folder of its own inside", [&] { fs::create_directories(root + "/2007/Sicherung"); }},
      {"a table another program has open", [&] { offen = zv::xbase::Table::open(root + "/2007/QEBPRJ"); }},
  };
  for (const auto& f : faelle) {
    fs::remove_all(root + "/2007");
    { auto t = ErzeugeTabelle(root + "/2007/QEBPRJ", QebPrjLayout()); Zeile(*t, "2007 1", "x", "20070101"); }
    f.vorbereiten();
    meldungen.clear();
    CJahrwechsel j(profil, "2008");
    j.Init();
    j.WaehleJahr("2007");
    meldungen.scriptAnswer(kwx::Answer::Yes);
    EXPECT_FALSE(j.Loeschen()) << f.name;
    ASSERT_EQ(meldungen.requests().size(), 2u) << f.name;
    EXPECT_EQ(meldungen.requests()[1].text.rfind("Das Jahr 2007 konnte nicht vollständig gelöscht werden.\n", 0), 0u)
        << f.name;
    EXPECT_TRUE(fs::exists(root + "/2007/QEBPRJ.DBF")) << f.name << ": nothing deleted";
    EXPECT_EQ(j.Jahre().size(), 2u) << f.name;
    offen.reset();
  }
}

TEST_F(Jahrwechsel, AnEmptyEntryNeverDeletesTheRootsTables) {
  SetzeProfil("Jahre", "Historie", ",2008");
  { auto t = ErzeugeTabelle(root + "/WIEDERVO", WiedervoLayout()); }
  CJahrwechsel j(profil, "2008");
  j.Init();
  j.Waehle(0);
  meldungen.scriptAnswer(kwx::Answer::Yes);
  EXPECT_TRUE(j.Loeschen());
  EXPECT_TRUE(fs::exists(root + "/WIEDERVO.DBF"));
  EXPECT_EQ(j.Jahre(), std::vector<std::string>{"2008"});
}

}  // namespace

namespace {

// Answers every question with "Ja" (the deletion's question).
struct ImmerJa : kwx::HeadlessMessages {
  kwx::Answer messageBox(const std::string&, const std::string&, kwx::Buttons, kwx::Icon) override {
    return kwx::Answer::Yes;
  }
};

}  // namespace

// Year changes killed at random moments, 200 times: whatever the kill cut
// short, once the start centre reads its year again both files name the
// same year, the same year folder and the same list.
TEST_F(Jahrwechsel, KilledYearChangesLeaveBothFilesAgreeing) {
  SetzeIni("Datenbank", "Historie", "2007,2008");  // both files agree at the start
  std::mt19937 zufall(4711);
  const std::string journal = profil + ".wechsel";
  int mittendrin = 0;  // kills that fell inside a change (its journal still there)
  for (int i = 0; i < 200; ++i) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // A user who activates a new year, goes back to the old one and
      // deletes the new one again, over and over.
      ImmerJa ja;
      kwx::setMessages(&ja);
      auto aktuell = [&] {
        SchliesseJahrwechselAb(profil);
        return zv::profile::readProfileString(profil, "Jahre", "Aktuell");
      };
      for (;;) {
        CJahrwechsel neu(profil, aktuell());
        neu.Init();
        if (neu.WaehleJahr("2009") < 0) neu.NeuesJahr(2026);
        neu.Aktivieren();
        CJahrwechsel zurueck(profil, aktuell());
        zurueck.Init();
        zurueck.WaehleJahr("2008");
        zurueck.Aktivieren();
        CJahrwechsel weg(profil, aktuell());
        weg.Init();
        if (weg.WaehleJahr("2009") >= 0) weg.Loeschen();
      }
    }
    ::usleep(static_cast<useconds_t>(zufall() % 20000));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    if (fs::exists(journal)) ++mittendrin;
    SchliesseJahrwechselAb(profil);
    const std::string jahr = IniWert("Jahr");
    SCOPED_TRACE("kill " + std::to_string(i));
    ASSERT_EQ(zv::profile::readProfileString(profil, "Jahre", "Aktuell"), jahr);
    ASSERT_EQ(zv::profile::readProfileString(profil, "Jahre", "Historie"), IniWert("Historie"));
    ASSERT_EQ(IniWert("Pfad"), root + "/" + jahr);
    ASSERT_TRUE(jahr == "2008" || jahr == "2009") << jahr;
    ASSERT_FALSE(fs::exists(journal));
  }
  // The kills did fall inside changes, not only between them.
  EXPECT_GT(mittendrin, 0);
}

namespace {

// What the start centre finds at its next start: both files' year, folder
// and list (after it finished a journal), and every year folder with its
// files.
std::string Stand(const std::string& ini, const std::string& profil, const std::string& root) {
  SchliesseJahrwechselAb(profil);
  auto wert = [](const std::string& datei, const char* s, const char* k) {
    return zv::profile::readProfileString(datei, s, k, "(fehlt)");
  };
  std::string t = "ini: " + wert(ini, "Datenbank", "Jahr") + " " + wert(ini, "Datenbank", "Pfad") + " " +
                  wert(ini, "Datenbank", "Historie") + "\nprofil: " + wert(profil, "Jahre", "Aktuell") + " " +
                  wert(profil, "Jahre", "Historie") + "\n";
  std::vector<std::string> dateien;
  for (const auto& e : fs::recursive_directory_iterator(root))
    dateien.push_back(fs::relative(e.path(), root).string() + (e.is_directory() ? "/" : ""));
  std::sort(dateien.begin(), dateien.end());
  for (const auto& d : dateien) t += d + "\n";
  return t;
}

}  // namespace

// The year change killed at every one of its file changes (an activation of
// a new year, of an old one, the deletion of a year with its tables): at the
// next start both files name the same year, folder and list, and the year
// folders are those of the list, as before the change or as after it.
TEST_F(Jahrwechsel, JederAbsturzpunktLaesstDenAltenOderNeuenStand) {
  SetzeIni("Datenbank", "Historie", "2007,2008");
  fs::create_directories(root + "/2007/03");
  {
    auto t = ErzeugeTabelle(root + "/2007/QEBPRJ", QebPrjLayout());
    Zeile(*t, "2007 1", "Alter Bau", "20070101");
    auto a = ErzeugeTabelle(root + "/2007/03/PRJABSCH", PrjAbschLayout());
  }
  const std::string vorlage = ordner + "/vorlage";
  fs::create_directories(vorlage);
  for (const char* n : {"db", "config", "VarnHANDEL.ini"}) fs::copy(ordner + "/" + n, vorlage + "/" + n, fs::copy_options::recursive);
  auto zurueck = [&] {
    for (const char* n : {"db", "config", "VarnHANDEL.ini"}) {
      fs::remove_all(ordner + "/" + n);
      fs::copy(vorlage + "/" + n, ordner + "/" + n, fs::copy_options::recursive);
    }
  };
  struct Fall {
    const char* name;
    std::function<void()> wechsel;
  };
  const Fall faelle[] = {
      {"neues Jahr aktivieren",
       [&] {
         CJahrwechsel j(profil, "2008");
         j.Init();
         j.NeuesJahr(2026);
         j.Aktivieren();
       }},
      {"altes Jahr aktivieren",
       [&] {
         CJahrwechsel j(profil, "2008");
         j.Init();
         j.WaehleJahr("2007");
         j.Aktivieren();
       }},
      {"Jahr mit Tabellen löschen",
       [&] {
         ImmerJa ja;
         kwx::setMessages(&ja);
         CJahrwechsel j(profil, "2008");
         j.Init();
         j.WaehleJahr("2007");
         j.Loeschen();
       }},
  };
  for (const Fall& f : faelle) {
    zurueck();
    const std::string alt = Stand(ini, profil, root);
    f.wechsel();
    const std::string neu = Stand(ini, profil, root);
    ASSERT_NE(alt, neu) << f.name;
    const auto e = absturz::JederPunkt(absturz::Lauf{
        .ordner = ordner,
        .vorbereiten = zurueck,
        .kindStart = {},
        .speichern = f.wechsel,
        .pruefen =
            [&] {
              const std::string s = Stand(ini, profil, root);
              if (s == alt) return absturz::Befund{absturz::Stand::Alt, {}};
              if (s == neu) return absturz::Befund{absturz::Stand::Neu, {}};
              return absturz::Befund{absturz::Stand::Kaputt, "\n" + s + "statt vorher\n" + alt + "oder nachher\n" + neu};
            },
        .hoechstens = 500,
        .kindSekunden = 30});
    std::cout << "[          ] " << f.name << ": " << e.Zusammenfassung() << "\n";
    EXPECT_EQ(e.kaputt, 0) << f.name << ": " << e.Zusammenfassung();
    EXPECT_TRUE(e.vollendet) << f.name;
  }
}
