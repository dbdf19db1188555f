// The import command with a calculation program running beside it: the
// plant arrives as the answer of the request on "BERECHNUNGEN" and becomes
// the quotation without a file dialog; a calculation program without a
// plant answers a text without generator key (message 57672, no file
// dialog); without a calculation program the file dialog is offered.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "kwxlib/dde/ddedata.h"
#include "kwxlib/dde/ddesrv.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/import/anlagenimport.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/import/tests/import_umfeld.h"

namespace {

// The calculation program's topic: a request gets its plant text.
class Berechnung : public CDDEData {
 public:
  explicit Berechnung(std::string t) : text(std::move(t)) {}
  void OnData(std::string& t, bool empfangen) override {
    if (!empfangen) t = text;
  }
  std::string text;
};

// The calculation program in a child process, serving until it is let go.
class Berechnungsprogramm {
 public:
  Berechnungsprogramm(const std::string& ordner, const std::string& antwort) {
    int bereit[2], halt[2];
    if (::pipe(bereit) != 0 || ::pipe(halt) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(bereit[0]);
      ::close(halt[1]);
      Berechnung thema(antwort);
      DDESetSocketDir(ordner);
      DDEServerStarten();
      DDETopicAnmelden("BERECHNUNGEN", &thema, &thema, &thema);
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
  ~Berechnungsprogramm() {
    ::close(halt_);
    ::waitpid(pid_, nullptr, 0);
  }
  bool bereit() const { return bereit_; }

 private:
  pid_t pid_ = -1;
  int halt_ = -1;
  bool bereit_ = false;
};

class DdeImport : public importtest::Import {
 protected:
  void SetUp() override {
    Import::SetUp();
    if (HasFatalFailure()) return;
    thema = std::make_unique<CZorvaData>(*doc, plugin);
    DDESetSocketDir(sockets.pfad());
    DDESetTimeout(2000);
    const auto roh = zv::sys::readFile(Fixture("einfamilienhaus.kwq"));
    ASSERT_TRUE(roh);
    anlage = zv::text::cp1252ToUtf8(*roh);
  }
  void TearDown() override {
    DDEServerBeenden();
    DDESetSocketDir({});
    DDESetTimeout(4000);
    thema.reset();
    Import::TearDown();
  }
  // QEB's own server with its topic; after the calculation program was
  // started, which must not inherit it.
  void StarteQeb() {
    DDEServerStarten();
    DDETopicAnmelden("BERECHNUNGEN", thema.get(), thema.get(), thema.get());
  }
  int Positionen() const {
    int n = 0;
    for (const auto& a : doc->Abschnitte)
      for (const auto& z : a->ArtikelListe) n += z->Anzahl.Wert != 0.0;
    return n;
  }

  qebtest::Ordner sockets;
  std::unique_ptr<CZorvaData> thema;
  std::string anlage;
};

TEST_F(DdeImport, AnlageKommtVomLaufendenBerechnungsprogramm) {
  Berechnungsprogramm b(sockets.pfad(), anlage);
  ASSERT_TRUE(b.bereit());
  StarteQeb();
  int dialoge = 0;
  EXPECT_EQ(OnDdeZorvane(*doc, *app, plugin, *thema, [&] { return ++dialoge, std::optional<std::string>(); }),
            ImportErgebnis::Uebernommen);
  EXPECT_EQ(dialoge, 0);
  EXPECT_EQ(doc->Abschnitte.size(), 2u);
  EXPECT_EQ(Positionen(), 10);  // the single-occupancy example's lines
  EXPECT_EQ(doc->Berechnungsmarke, 1);
  EXPECT_TRUE(Meldungen().empty());
}

TEST_F(DdeImport, BerechnungsprogrammOhneAnlage) {
  Berechnungsprogramm b(sockets.pfad(), "<ABGASANLAGE FORMAT=0></ABGASANLAGE>");
  ASSERT_TRUE(b.bereit());
  StarteQeb();
  int dialoge = 0;
  EXPECT_EQ(OnDdeZorvane(*doc, *app, plugin, *thema, [&] { return ++dialoge, std::optional<std::string>(); }),
            ImportErgebnis::KeinProjekt);
  EXPECT_EQ(dialoge, 0);
  EXPECT_EQ(Meldungen(), std::vector<std::string>{kTextUebertragungsfehler});
  EXPECT_TRUE(doc->Abschnitte.empty());
}

TEST_F(DdeImport, OhneBerechnungsprogrammDieDatei) {
  StarteQeb();
  int dialoge = 0;
  EXPECT_EQ(OnDdeZorvane(*doc, *app, plugin, *thema, [&] { return ++dialoge, std::optional<std::string>(); }),
            ImportErgebnis::Abgebrochen);
  EXPECT_EQ(dialoge, 1);
  EXPECT_TRUE(doc->Abschnitte.empty());
  const std::string datei = std::string(ZV_PLUGIN_FIXTURES) + "/einfamilienhaus.kwq";
  EXPECT_EQ(OnDdeZorvane(*doc, *app, plugin, *thema, [&] { return std::optional<std::string>(datei); }),
            ImportErgebnis::Uebernommen);
  EXPECT_EQ(Positionen(), 10);
  EXPECT_FALSE(app->m_bNeuAufbau);
}

}  // namespace
