// The program's topic "BERECHNUNGEN" as a second program sees it: the
// active plant's tag text, the empty plant without one, and no answer for
// a program of another user. And the hand-over to QEB while QEB is
// missing.
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QProcess>
#include <cstdio>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

#include "calc/document/exchange/anlagentext.h"
#include "calc/document/zorvanedoc.h"
#include "calc/shell/fenster/dde_thema.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/rahmen.h"
#include "fenster_umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"

using namespace zv::fenster;

namespace fenster_test {

kwx::HeadlessMessages& Meldungen();

namespace {

struct Antwort {
  int status = -1;
  std::string text;
};

// Runs the second program while this one serves its topic from its event
// loop, as the program does.
Antwort Frage(const QStringList& argumente) {
  QProcess p;
  p.start(ZV_DDE_ANFRAGE, argumente);
  EXPECT_TRUE(p.waitForStarted(5000));
  QElapsedTimer uhr;
  uhr.start();
  while (p.state() != QProcess::NotRunning && uhr.elapsed() < 20000) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    p.waitForFinished(5);
  }
  Antwort a;
  a.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  a.text = p.readAllStandardOutput().toStdString();
  return a;
}

std::string Anlagentext(CPlanDokument& d) {
  d.SetzeAktuell();
  std::string t;
  zv::exchange::SchreibeAnlagenText(d.Doc(), t);
  return t;
}

}  // namespace

TEST_F(FensterTest, SecondProgramGetsTheActivePlantsTagText) {
  Starte();
  // No plant: the empty element.
  Antwort a = Frage({kThema});
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.text, "<ABGASANLAGE FORMAT=0></ABGASANLAGE>");

  CPlanDokument* erste = app->OeffneDokument(EinfachDatei(true));
  CPlanDokument* zweite = app->OeffneDokument(MehrfachDatei(true));
  ASSERT_TRUE(erste && zweite);
  a = Frage({kThema});
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.text.rfind("<ABGASANLAGE", 0), 0u) << a.text.substr(0, 80);
  EXPECT_EQ(a.text, Anlagentext(*zweite));

  // The plant of the window the user activates.
  app->HauptRahmen()->Bereich()->setActiveSubWindow(app->HauptRahmen()->FensterVon(erste));
  a = Frage({kThema});
  EXPECT_EQ(a.text, Anlagentext(*erste));
  EXPECT_NE(a.text, Anlagentext(*zweite));
}

TEST_F(FensterTest, ProgramOfAnotherUserGetsNoAnswer) {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root and a user 'nobody'";
  Starte();
  ASSERT_NE(app->OeffneDokument(EinfachDatei(true)), nullptr);
  const Antwort fremd = Frage({"--als", "nobody", kThema});
  EXPECT_EQ(fremd.status, 1);
  EXPECT_TRUE(fremd.text.empty());
  // The same program of the own user is answered.
  EXPECT_EQ(Frage({kThema}).status, 0);
}

TEST_F(FensterTest, HandOverWithoutQebWritesThePlantTextAndSaysSo) {
  ProfilSchreibeString("QEB", "QEB", "1");
  ProfilSchreibeString("QEB", "Pfad", ordner);  // no QEB there
  Starte();
  CPlanDokument* d = app->OeffneDokument(EinfachDatei(true));
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(Aktiv(40017));
  Meldungen().clear();
  KlickeKnopf(40017);
  ASSERT_EQ(Fragen().size(), 1u);
  EXPECT_EQ(Fragen()[0].rfind("QEB kann nicht gestartet werden.", 0), 0u);
  EXPECT_NE(Fragen()[0].find(CZorvaneApp::AngebotsDatei()), std::string::npos);
  const auto datei = zv::sys::readFile(CZorvaneApp::AngebotsDatei());
  ASSERT_TRUE(datei);
  EXPECT_EQ(zv::text::cp1252ToUtf8(*datei), Anlagentext(*d));
  // Without valid results there is nothing to hand over.
  d->Doc().ErgebnisGueltig = 0;
  EXPECT_FALSE(Aktiv(40017));
}

}  // namespace fenster_test

namespace fenster_test {

// QEB running: the hand-over sends "AKTIVATE" and "HOLEDATEN" and starts
// nothing. When QEB accepts "AKTIVATE" but refuses "HOLEDATEN", a second
// QEB would not take the plant either: none is started and the user is
// told.
TEST_F(FensterTest, HandOverToARunningQebStartsNoSecondOne) {
  // A program "QEB" in the folder of QEB/"Pfad" that would leave a mark.
  const std::string qeb = Pfad("QEB");
  {
    std::FILE* f = std::fopen(qeb.c_str(), "w");
    std::fprintf(f, "#!/bin/sh\ntouch '%s'\n", Pfad("gestartet").c_str());
    std::fclose(f);
    std::filesystem::permissions(qeb, std::filesystem::perms::owner_all);
  }
  ProfilSchreibeString("QEB", "QEB", "1");
  ProfilSchreibeString("QEB", "Pfad", ordner);
  Starte();
  ASSERT_NE(app->OeffneDokument(EinfachDatei(true)), nullptr);
  for (const bool annehmen : {true, false}) {
    SCOPED_TRACE(annehmen);
    QProcess dienst;
    dienst.start(ZV_DDE_ANFRAGE, {"--qeb", annehmen ? "annehmen" : "ablehnen", kThema});
    ASSERT_TRUE(dienst.waitForReadyRead(10000));
    ASSERT_EQ(dienst.readLine().trimmed().toStdString(), "bereit");
    Meldungen().clear();
    KlickeKnopf(40017);
    ASSERT_TRUE(dienst.waitForFinished(20000));
    EXPECT_EQ(dienst.readAllStandardOutput().toStdString(), "AKTIVATE\nHOLEDATEN\n");
    EXPECT_FALSE(std::filesystem::exists(Pfad("gestartet")));
    if (annehmen) {
      EXPECT_TRUE(Fragen().empty());
    } else {
      ASSERT_EQ(Fragen().size(), 1u);
      EXPECT_EQ(Fragen()[0].rfind("QEB hat die Übernahme der Berechnung abgelehnt.", 0), 0u);
    }
  }
}

}  // namespace fenster_test
