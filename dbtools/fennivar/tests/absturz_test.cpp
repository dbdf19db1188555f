// An installation killed at every one of its file changes (the program as
// a setup starts it, without a display): at the next open the installed
// heat generators and manufacturers read whole, each as before or as
// installed, the manufacturers' notes with them; the backups of a replaced
// table read whole and hold what it was; the delivery is untouched; and
// the next run installs the delivery as a run without a kill does, removes
// the working folders the killed run left and keeps backups that read.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bestand.h"
#include "platform/xbase/error.h"
#include "tools/absturz/absturz.h"

using fnvtest::Bestand;
using fnvtest::Lies;
namespace fs = std::filesystem;

namespace {

// The records of a table as the next open reads them (memo texts
// included), or what the engine said.
std::string Inhalt(const std::string& pfad, const std::vector<const char*>& felder) {
  try {
    auto t = zv::xbase::Table::open(pfad, zv::xbase::Access::ReadOnly);
    std::string s;
    for (long r = 1; r <= t->recordCount(); ++r) {
      t->go(r);
      for (const char* f : felder) s += t->fieldOrThrow(f).text() + "|";
      s += "\n";
    }
    return s;
  } catch (const zv::xbase::Error& e) {
    return "UNLESBAR " + e.message();
  }
}

const std::vector<const char*> kWdb = {"HERSTELLER", "TYP", "QN", "HAND", "BRST", "WRZNR", "CENR"};
const std::vector<const char*> kHerst = {"HERSTELLER", "VONWAS", "HNR", "ORT", "INFO"};

// The backup of a table ("<file>.OLD" of each of its files) as a table of
// its own, read the same way.
std::string Sicherung(const std::string& ordner, const std::string& name, const std::vector<const char*>& felder) {
  const std::string kopie = ordner + "/sicherung";
  fs::remove_all(kopie);
  fs::create_directories(kopie);
  for (const char* e : {".DBF", ".DBT"})
    if (fs::exists(ordner + "/" + name + e + ".OLD"))
      fs::copy_file(ordner + "/" + name + e + ".OLD", kopie + "/" + name + e);
  const std::string s = Inhalt(kopie + "/" + name, felder);
  fs::remove_all(kopie);
  return s;
}

std::vector<std::string> Reste(const std::string& ordner) {
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(ordner)) {
    const std::string n = e.path().filename().string();
    if (n.rfind(".fennivar", 0) == 0 || n.find(".neu") != std::string::npos || n.find(".tmp") != std::string::npos)
      r.push_back(n);
  }
  return r;
}

int Fennivar(const Bestand& b) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int aus = ::open("/dev/null", O_WRONLY);
    ::dup2(aus, 1);
    ::dup2(aus, 2);
    std::string programm = ZV_FENNIVAR, befehl = b.Befehl();
    char* argv[] = {programm.data(), befehl.data(), nullptr};
    ::execv(programm.c_str(), argv);
    ::_exit(127);
  }
  int st = 0;
  ::waitpid(pid, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

}  // namespace

TEST(Absturz, JederPunktEinerEinspielung) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("QT_QPA_PLATFORM");
  Bestand b;
  b.Alles();
  const std::string vorlage = b.Wurzel() + "/vorlage";
  fs::create_directories(vorlage);
  fs::copy(b.Ziel(), vorlage + "/zv", fs::copy_options::recursive);
  fs::copy(b.Quelle(), vorlage + "/neu", fs::copy_options::recursive);
  auto zurueck = [&] {
    fs::remove_all(b.Ziel());
    fs::copy(vorlage + "/zv", b.Ziel(), fs::copy_options::recursive);
  };
  auto geliefert = [&] {
    std::string s;
    for (const auto& e : fs::directory_iterator(vorlage + "/neu"))
      s += Lies(e.path().string()) == Lies(b.Quelle() + "/" + e.path().filename().string()) ? "" : "geändert ";
    return s;
  };
  const std::string wdbAlt = Inhalt(b.Ziel() + "/WAERMEDB", kWdb);
  const std::string herstAlt = Inhalt(b.Ziel() + "/HERSTELL", kHerst);
  ASSERT_NE(herstAlt.find("selbst angelegt"), std::string::npos);
  ASSERT_EQ(Fennivar(b), 0);
  const std::string wdbNeu = Inhalt(b.Ziel() + "/WAERMEDB", kWdb);
  const std::string herstNeu = Inhalt(b.Ziel() + "/HERSTELL", kHerst);
  ASSERT_NE(wdbNeu, wdbAlt);
  ASSERT_NE(herstNeu, herstAlt);
  ASSERT_NE(herstNeu.find("Eigenbau|1.00000|9.00000|Ort von Eigenbau|selbst angelegt|"), std::string::npos) << herstNeu;
  ASSERT_EQ(Sicherung(b.Ziel(), "HERSTELL", kHerst), herstAlt);

  long naechsteLaeufe = 0;
  const auto e = absturz::JederPunkt(absturz::ProgrammLauf{
      .argv = {ZV_FENNIVAR, b.Befehl()},
      .umgebung = {},
      .ordner = b.Wurzel(),
      .arbeitsordner = b.Ziel(),
      .vorbereiten = zurueck,
      .pruefen =
          [&](int status) {
            const std::string wdb = Inhalt(b.Ziel() + "/WAERMEDB", kWdb);
            const std::string herst = Inhalt(b.Ziel() + "/HERSTELL", kHerst);
            std::string fehler;
            if (wdb != wdbAlt && wdb != wdbNeu) fehler += "Wärmeerzeuger:\n" + wdb;
            if (herst != herstAlt && herst != herstNeu) fehler += "Hersteller:\n" + herst;
            // The manufacturers go in after the heat generators.
            if (herst == herstNeu && wdb != wdbNeu) fehler += "Hersteller vor den Wärmeerzeugern eingespielt\n";
            if (herst == herstNeu && Sicherung(b.Ziel(), "HERSTELL", kHerst) != herstAlt)
              fehler += "Sicherung der Hersteller:\n" + Sicherung(b.Ziel(), "HERSTELL", kHerst);
            if (wdb == wdbNeu && Sicherung(b.Ziel(), "WAERMEDB", kWdb) != wdbAlt)
              fehler += "Sicherung der Wärmeerzeuger:\n" + Sicherung(b.Ziel(), "WAERMEDB", kWdb);
            if (!geliefert().empty()) fehler += "Lieferung verändert\n";
            const absturz::Stand stand =
                status == 0 || (wdb == wdbNeu && herst == herstNeu) ? absturz::Stand::Neu : absturz::Stand::Alt;
            // The next run, without a kill.
            if (status != 0) {
              ++naechsteLaeufe;
              if (const int s = Fennivar(b); s != 0) fehler += "nächster Lauf: Status " + std::to_string(s) + "\n";
              if (Inhalt(b.Ziel() + "/WAERMEDB", kWdb) != wdbNeu) fehler += "nach dem nächsten Lauf: Wärmeerzeuger\n";
              if (Inhalt(b.Ziel() + "/HERSTELL", kHerst) != herstNeu) fehler += "nach dem nächsten Lauf: Hersteller\n";
              for (const char* t : {"HERSTELL", "WAERMEDB"})
                if (Sicherung(b.Ziel(), t, t[0] == 'H' ? kHerst : kWdb).rfind("UNLESBAR", 0) == 0)
                  fehler += std::string("nach dem nächsten Lauf: Sicherung von ") + t + " unlesbar\n";
              for (const auto& r : Reste(b.Ziel())) fehler += "nach dem nächsten Lauf liegt " + r + "\n";
            }
            if (!fehler.empty()) return absturz::Befund{absturz::Stand::Kaputt, "\n" + fehler};
            return absturz::Befund{stand, {}};
          },
      .hoechstens = 2000,
      .kindSekunden = 60});
  std::cout << "[          ] " << e.Zusammenfassung() << " (" << naechsteLaeufe << " nächste Läufe)\n";
  EXPECT_EQ(e.kaputt, 0) << e.Zusammenfassung();
  EXPECT_TRUE(e.vollendet);
  EXPECT_GT(e.alt, 0);
  EXPECT_GT(e.neu, 0);
}
