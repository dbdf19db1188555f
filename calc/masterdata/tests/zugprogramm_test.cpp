// The draught-program hand-over: the parameter text and its job
// identifier, the exchange file there and back in the folder the program
// is started in, the program started with an argument list (folders with
// blanks are no problem), and a missing program reported without touching
// the exchange text.
#include "calc/masterdata/zugprogramm.h"

#include <sys/stat.h>

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "stamm_fixture.h"

using namespace zv::masterdata;

namespace {

TEST(Zugprogramm, ParameterUndAuftragskennung) {
  CDlgTovik t;
  t.OptionA = 0;
  t.OptionB = 1;
  t.Zeit.tm_year = 2024 - 1900;
  t.Zeit.tm_yday = 44;  // the 45th day
  t.Zeit.tm_hour = 9;
  t.Zeit.tm_min = 7;
  t.ZeitGesetzt = true;
  t.BildeParameter(1);
  EXPECT_EQ(t.Parameter, "01140440907");
  // A later hand-over keeps the first options and the identifier; only the
  // kind changes. An overlong identifier is cut to eight characters.
  t.OptionA = 1;
  t.OptionB = 0;
  t.BildeParameter(3);
  EXPECT_EQ(t.Parameter, "01340440907");
  t.Parameter = "1121234567890";
  t.BildeParameter(1);
  EXPECT_EQ(t.Parameter, "11112345678");
}

TEST_F(StammdatenTest, ZugprogrammUebergabe) {
  // The files of the hand-over lie beside the user's profile, never beside
  // the program.
  {
    CDlgTovik vorgabe;
    EXPECT_EQ(vorgabe.Ordner, ordner);
    EXPECT_EQ(vorgabe.Programm(), zv::sys::joinPath(zv::sys::programDir(), "movtan5.exe"));
  }
  const std::string programme = ordner + "/Programme mit Leerzeichen";
  const std::string austausch = ordner + "/Austausch mit Leerzeichen";
  fs::create_directories(programme);
  fs::create_directories(austausch);
  CDlgTovik t;
  t.Programmordner = programme;
  t.Ordner = austausch;
  t.Austausch = "eigene Daten\r\n";
  // Missing program: a message, state 2, the exchange text kept.
  t.SchreibeAustauschdatei();
  EXPECT_EQ(t.Zustand, 2);
  EXPECT_EQ(t.Austausch, "eigene Daten\r\n");
  ASSERT_FALSE(meldungen.requests().empty());
  EXPECT_NE(meldungen.requests().back().text.find("nicht eingerichtet"), std::string::npos);
  EXPECT_TRUE(fs::exists(austausch + "/zorvane.qlt"));  // written before the start, not deleted
  // A program that writes its arguments and what it got into its answer;
  // it finds the file by its name in the folder it is started in.
  const std::string prog = programme + "/movtan5.exe";
  std::ofstream(prog) << "#!/bin/sh\n"
                         "{ printf '%s|%s|' \"$1\" \"$2\"; cat zorvane.qlt; } > antwort\n"
                         "mv antwort zorvane.qlt\n";
  ::chmod(prog.c_str(), 0755);
  t.Parameter.clear();
  t.SchreibeAustauschdatei();
  EXPECT_EQ(t.Zustand, 1);
  ASSERT_EQ(t.Parameter.size(), 11u);
  EXPECT_EQ(t.Austausch, "Zorvane|" + t.Parameter + "|eigene Daten\r\n");
  EXPECT_FALSE(fs::exists(austausch + "/zorvane.qlt"));  // read back and deleted
  EXPECT_EQ(std::distance(fs::directory_iterator(programme), fs::directory_iterator()), 1) << "only the program";
  // A program that leaves no file empties the exchange text.
  std::ofstream(prog) << "#!/bin/sh\nrm -f zorvane.qlt\n";
  t.SchreibeAustauschdatei();
  EXPECT_EQ(t.Zustand, 1);
  EXPECT_EQ(t.Austausch, "");
}

}  // namespace
