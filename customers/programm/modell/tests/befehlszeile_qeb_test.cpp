// The command line (GETADR, SETADR, VARNKUNDE, the dropped first
// character, closing tags), the exchange file, and opening a customer in
// QEB: over the message service when a QEB serves "FROMKUNDE", else by
// starting it (a script standing in for QEB records its arguments).
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "customers/programm/modell/befehlszeile.h"
#include "customers/programm/modell/einstellungen.h"
#include "customers/programm/modell/hilfe.h"
#include "customers/programm/modell/qeb.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/dde/ddesrv.h"
#include "platform/profile/inifile.h"

using namespace kunde;

namespace {

std::string TempOrdner() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "kundebzXXXXXX").string();
  return ::mkdtemp(tmpl.data());
}

TEST(Befehlszeile, Faelle) {
  struct Fall {
    const char* text;
    bool modus, einreichen;
    int adrModus;
    const char* kdnr;
  } const faelle[] = {
      {"", false, false, 0, ""},
      {" <GETADR MODUS=1 KDNR=\"  42\" UDATEI=\"/tmp/x.ini\">", true, false, 1, "  42"},
      // The calling programs' leading character is dropped; a text that
      // begins with the tag keeps it.
      {"<GETADR MODUS=2 KDNR=7>", true, false, 2, "7"},
      {"x<GETADR MODUS=2 KDNR=7>", true, false, 2, "7"},
      {" <VARNKUNDE FORMAT=1 ERZEUGER=\"Fremd\">", true, false, 0, ""},
      // A later element overrides; a closing tag ends the reading.
      {" <GETADR KDNR=1 MODUS=1><GETADR KDNR=2>", true, false, 1, "2"},
      {" <GETADR KDNR=1></GETADR><GETADR KDNR=2>", true, false, 0, "1"},
      {" <UNBEKANNT>", true, false, 0, ""},
      {" kein Tag", false, false, 0, ""},
  };
  for (const Fall& f : faelle) {
    const Befehlszeile b = LeseBefehlszeile(f.text);
    EXPECT_EQ(b.befehlsModus, f.modus) << f.text;
    EXPECT_EQ(b.einreichen, f.einreichen) << f.text;
    EXPECT_EQ(b.modus, f.adrModus) << f.text;
    EXPECT_EQ(b.kdnr, f.kdnr) << f.text;
  }
  EXPECT_EQ(LeseBefehlszeile(" <GETADR UDATEI=\"/tmp/a b.ini\">").udatei, "/tmp/a b.ini");
  EXPECT_TRUE(LeseBefehlszeile(" <VARNKUNDE>").Abholen());
  EXPECT_EQ(BefehlszeilenText({"<GETADR", "KDNR=1>"}), "<GETADR KDNR=1>");
}

TEST(Hilfe, KontexteWerdenUebersetzt) {
  const std::pair<int, int> faelle[] = {{0, 1},       {0x1E100, 31}, {0x1E103, 29}, {0x1E140, 40}, {100566, 40},
                                        {100543, 25}, {100544, 24},  {100545, 26},  {100546, 27},  {100549, 30},
                                        {100559, 28}, {131200, 1},   {0x4000A, 1},  {387099, 1},   {4711, 4711}};
  for (auto [k, t] : faelle) EXPECT_EQ(HilfeThema(k), t) << k;
}

TEST(Befehlszeile, SetadrLiestDieAustauschdatei) {
  const std::string dir = TempOrdner();
  const std::string datei = dir + "/tausch.ini";
  zv::profile::IniFile f;
  f.setString("VarnKunde", "Name1", "Bäckerei Öztürk");
  f.setString("VarnKunde", "Ort", "Köln");
  f.setString("VarnKunde", "Ansprech", "Herr Groß");
  f.save(datei);
  Befehlszeile b = LeseBefehlszeile(" <SETADR MODUS=0 UDATEI=\"" + datei + "\">");
  ASSERT_TRUE(b.einreichen && b.kunde);
  EXPECT_EQ(b.kunde->m_Name1.Text, "Bäckerei Öztürk");
  EXPECT_EQ(b.kunde->m_Ort.Text, "Köln");
  EXPECT_EQ(b.kunde->m_Ansprech.Text, "Herr Groß");
  EXPECT_EQ(b.kunde->m_Strasse.Text, "");
  // A missing file: an empty address, and the number still written back.
  const std::string fehlt = dir + "/neu.ini";
  b = LeseBefehlszeile(" <SETADR UDATEI=\"" + fehlt + "\">");
  ASSERT_TRUE(b.einreichen);
  EXPECT_EQ(b.kunde->m_Name1.Text, "");
  SchreibeKundenNr(fehlt, "77");
  EXPECT_EQ(zv::profile::readProfileString(fehlt, "VarnKunde", "KundenNr", ""), "77");
  std::filesystem::remove_all(dir);
}

// A value is read to at most 255 characters of the file (one byte each in
// its code page): 300 "ä" (600 bytes in memory) come in as 255 whole "ä",
// and what GETADR writes of them reads back the same.
TEST(Befehlszeile, LangeWerteWerdenInZeichenGekuerzt) {
  const std::string dir = TempOrdner();
  const std::string datei = dir + "/tausch.ini";
  std::string lang;
  for (int i = 0; i < 300; ++i) lang += "ä";
  zv::profile::IniFile f;
  f.setString("VarnKunde", "Name1", lang);
  f.setString("VarnKunde", "Ort", "x" + lang);
  f.save(datei);
  {  // In the file's code page: one byte 0xE4 each.
    std::ifstream in(datei, std::ios::binary);
    const std::string roh((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(std::count(roh.begin(), roh.end(), '\xE4'), 600);
  }
  Befehlszeile b = LeseBefehlszeile(" <SETADR UDATEI=\"" + datei + "\">");
  ASSERT_TRUE(b.kunde);
  std::string erwartet;
  for (int i = 0; i < 255; ++i) erwartet += "ä";
  EXPECT_EQ(b.kunde->m_Name1.Text, erwartet);
  EXPECT_EQ(b.kunde->m_Ort.Text, "x" + erwartet.substr(0, 254 * 2));
  Uebernahme u;
  u.name1 = b.kunde->m_Name1.Text;
  u.ort = b.kunde->m_Ort.Text;
  SchreibeUebernahme(datei, u);
  CKunde wieder;
  LeseAustausch(datei, wieder);
  EXPECT_EQ(wieder.m_Name1.Text, erwartet);
  EXPECT_EQ(wieder.m_Ort.Text, u.ort);
  std::filesystem::remove_all(dir);
}

// Control characters in a value of the exchange file (a carriage return
// inside the line or at its start, NUL and tab bytes) come in as blanks,
// and blanks that end up at either end, as after a cut at 255 characters,
// are dropped: what the take-over
// writes of the address reads back the same.
TEST(Befehlszeile, SteuerzeichenImAustauschWerdenLeerzeichen) {
  const std::string dir = TempOrdner();
  const std::string datei = dir + "/tausch.ini";
  {
    std::ofstream out(datei, std::ios::binary);
    out << "[VarnKunde]\r\nName1=" << std::string(254, 'x') << "\ryy\r\nOrt=A" << std::string(1, '\0')
        << "B\tC\x0b\r\nHandy=\r0171 2\r\n";
  }
  Befehlszeile b = LeseBefehlszeile(" <SETADR UDATEI=\"" + datei + "\">");
  ASSERT_TRUE(b.kunde);
  EXPECT_EQ(b.kunde->m_Name1.Text, std::string(254, 'x'));
  EXPECT_EQ(b.kunde->m_Ort.Text, "A B C");
  EXPECT_EQ(b.kunde->m_Handy.Text, "0171 2");
  Uebernahme u;
  u.name1 = b.kunde->m_Name1.Text;
  u.ort = b.kunde->m_Ort.Text;
  u.handy = b.kunde->m_Handy.Text;
  SchreibeUebernahme(datei, u);
  CKunde wieder;
  LeseAustausch(datei, wieder);
  EXPECT_EQ(wieder.m_Name1.Text, u.name1);
  EXPECT_EQ(wieder.m_Ort.Text, u.ort);
  EXPECT_EQ(wieder.m_Handy.Text, u.handy);
  std::filesystem::remove_all(dir);
}

// QEB serving "FROMKUNDE" in a child process: it takes "AKTIVATE", and the
// load command when told so, or refuses it (with `grund` as its reason when
// one is given), or is busy for `bedenkzeit` ms before it takes it; every
// command is written to a file.
class Qeb : public CDDEData {
 public:
  Qeb(std::string datei, bool ladenOk, int bedenkzeit, std::string grund = {})
      : datei_(std::move(datei)), ladenOk_(ladenOk), bedenkzeit_(bedenkzeit), grund_(std::move(grund)) {}
  void OnExecute(const std::string& befehl) override {
    std::ofstream(datei_, std::ios::app) << befehl << "\n";
    if (befehl == "AKTIVATE") return;
    std::this_thread::sleep_for(std::chrono::milliseconds(bedenkzeit_));
    if (ladenOk_) return;
    if (!grund_.empty()) throw CDDEerrAbgelehnt(grund_);
    throw std::runtime_error("abgelehnt");
  }

 private:
  std::string datei_;
  bool ladenOk_;
  int bedenkzeit_;
  std::string grund_;
};

class QebProzess {
 public:
  QebProzess(const std::string& ordner, const std::string& datei, bool ladenOk, int bedenkzeit = 0,
             const std::string& grund = {}) {
    int bereit[2], halt[2];
    if (::pipe(bereit) != 0 || ::pipe(halt) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(bereit[0]);
      ::close(halt[1]);
      Qeb thema(datei, ladenOk, bedenkzeit, grund);
      DDESetSocketDir(ordner);
      DDEServerStarten();
      DDETopicAnmelden(kThema, &thema, &thema, &thema);
      (void)!::write(bereit[1], "R", 1);
      for (;;) {
        pollfd fds[2] = {{DDEWatchFd(), POLLIN, 0}, {halt[0], POLLIN, 0}};
        ::poll(fds, 2, -1);
        if (fds[1].revents) break;
        DDEHandlePending();
      }
      DDEServerBeenden();
      ::_exit(0);
    }
    ::close(bereit[1]);
    ::close(halt[0]);
    halt_ = halt[1];
    char c = 0;
    bereit_ = ::read(bereit[0], &c, 1) == 1;
    ::close(bereit[0]);
  }
  ~QebProzess() {
    ::close(halt_);
    ::waitpid(pid_, nullptr, 0);
  }
  bool bereit() const { return bereit_; }

 private:
  pid_t pid_ = -1;
  int halt_ = -1;
  bool bereit_ = false;
};

std::string LiesDatei(const std::string& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Waits for a file the started program writes.
std::string Warte(const std::string& p) {
  for (int i = 0; i < 100; ++i) {
    const std::string s = LiesDatei(p);
    if (!s.empty() && s.back() == '\n') return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return LiesDatei(p);
}

class ZuQeb : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TempOrdner();
    sockets = dir + "/ipc";
    ::mkdir(sockets.c_str(), 0700);
    SetzeProfilDatei(dir + "/VarnKunde.ini");
    // The stand-in for QEB writes its arguments, one per line, and puts the
    // file in place whole: a reader never sees only the first lines.
    skript = dir + "/qeb-start";
    std::ofstream(skript) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << dir
                          << "/argumente.neu\"\nmv \"" << dir << "/argumente.neu\" \"" << dir
                          << "/argumente\"\n";
    ::chmod(skript.c_str(), 0755);
    SchreibeProfil("QEB", "Pfad", dir + "/");
    SchreibeProfil("QEB", "Programm", "qeb-start");
    DDESetSocketDir(sockets);
  }
  // The own topic, started after any child process: a forked child must
  // not inherit this process's server.
  void Starten() { DdeStarten(dde); }
  void TearDown() override {
    DdeBeenden();
    DDESetSocketDir({});
    SetzeProfilDatei({});
    std::filesystem::remove_all(dir);
  }
  std::string dir, sockets, skript;
  CQEBDDE dde;
};

TEST_F(ZuQeb, UeberDenNachrichtendienst) {
  QebProzess qeb(sockets, dir + "/befehle", true);
  ASSERT_TRUE(qeb.bereit());
  Starten();
  EXPECT_EQ(KundeInQebOeffnen(dde, "        42"), QebWeg::Dde);
  EXPECT_EQ(LiesDatei(dir + "/befehle"), "AKTIVATE\nLOADKNR=\"        42\"\n");
  EXPECT_FALSE(std::filesystem::exists(dir + "/argumente"));
}

// A running QEB that refuses the customer: no second QEB is started, and
// the user reads why, in QEB's words when it gave a reason.
TEST_F(ZuQeb, AbgelehntesLadenZeigtDenGrund) {
  const std::pair<std::string, std::string> faelle[] = {
      {"", "QEB hat den Kunden \"42\" nicht übernommen."},
      {"QEB übernimmt gerade eine Anlage.", "QEB übernimmt gerade eine Anlage."},
  };
  for (const auto& [grund, meldung] : faelle) {
    kwx::HeadlessMessages meldungen;
    kwx::setMessages(&meldungen);
    std::filesystem::remove(dir + "/befehle");
    {
      QebProzess qeb(sockets, dir + "/befehle", false, 0, grund);
      ASSERT_TRUE(qeb.bereit());
      Starten();
      EXPECT_EQ(KundeInQebOeffnen(dde, "        42"), QebWeg::Abgelehnt);
      DdeBeenden();
    }
    ASSERT_EQ(meldungen.requests().size(), 1u) << grund;
    EXPECT_EQ(meldungen.requests()[0].text, meldung);
    EXPECT_EQ(LiesDatei(dir + "/befehle"), "AKTIVATE\nLOADKNR=\"        42\"\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(std::filesystem::exists(dir + "/argumente"));
    kwx::setMessages(nullptr);
  }
}

// A QEB that takes "AKTIVATE" but answers the load only after the time-out
// (busy with its user) has not refused: no second QEB is started, and the
// user is told that QEB waits for an answer.
TEST_F(ZuQeb, ZoegerndesQebIstKeineAblehnung) {
  kwx::HeadlessMessages meldungen;
  kwx::setMessages(&meldungen);
  DDESetTimeout(300);
  QebProzess qeb(sockets, dir + "/befehle", true, 1000);
  ASSERT_TRUE(qeb.bereit());
  Starten();
  EXPECT_EQ(KundeInQebOeffnen(dde, "        42"), QebWeg::KeineAntwort);
  DDESetTimeout(4000);
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(meldungen.requests()[0].text,
            "QEB wartet auf eine Antwort, etwa ob das geänderte Angebot gespeichert werden soll.\n"
            "Beantworten Sie die Frage in QEB; danach übernimmt QEB den Kunden \"42\".");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(std::filesystem::exists(dir + "/argumente"));
  EXPECT_EQ(LiesDatei(dir + "/befehle"), "AKTIVATE\nLOADKNR=\"        42\"\n");
  kwx::setMessages(nullptr);
}

TEST_F(ZuQeb, OhneQebWirdGestartet) {
  Starten();
  EXPECT_EQ(KundeInQebOeffnen(dde, "         7"), QebWeg::Gestartet);
  EXPECT_EQ(Warte(dir + "/argumente"), "AUTO\nLOADKNR=\"         7\"\n");
  // A quote in the number would end the value early: nothing is sent.
  std::filesystem::remove(dir + "/argumente");
  EXPECT_EQ(KundeInQebOeffnen(dde, "  7\" X=\"1"), QebWeg::Fehlgeschlagen);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(dir + "/argumente"));
  const QebStart s = QebStartAus(ProjektBefehl("P-1", "2026"));
  EXPECT_EQ(s.programm, dir + "/qeb-start");
  EXPECT_EQ(s.argumente, (std::vector<std::string>{"AUTO", "LOADPRJ=\"P-1\" JAHR=\"2026\""}));
}

// No installation writes the section "QEB": without "Pfad" QEB is the one
// installed beside the tool, as the other programs of the suite find it.
TEST_F(ZuQeb, OhneEinstellungStartetDasQebNebenDemProgramm) {
  zv::profile::deleteProfileSection(ProfilDatei(), "QEB");
  const std::string neben = dir + "/bin";
  std::filesystem::create_directories(neben);
  std::filesystem::copy_file(skript, neben + "/QEB");
  const QebStart s = QebStartAus(KundenBefehl("         7"), neben);
  EXPECT_EQ(s.programm, neben + "/QEB");
  EXPECT_EQ(s.ordner, "");
  EXPECT_EQ(s.argumente, (std::vector<std::string>{"AUTO", "LOADKNR=\"         7\""}));
}

}  // namespace
