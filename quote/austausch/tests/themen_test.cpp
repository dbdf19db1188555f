// The topics as the other programs of the suite reach them: the value
// syntax of the load commands, and "AKTIVATE", "HOLEDATEN", pokes and
// requests sent by a second process over the message service.
#include <gtest/gtest.h>

#include "austausch_umfeld.h"
#include "kwxlib/core/xmlelement.h"

namespace austauschtest {
namespace {

TEST(LeseWert, WerteDerLadebefehle) {
  struct Fall {
    const char* text;
    const char* schluessel;
    const char* wert;
  };
  const Fall faelle[] = {
      {"LOADKNR=\"4711\"", "LOADKNR", "4711"},
      {"LOADKNR = \"4711\"", "LOADKNR", "4711"},       // blanks around "="
      {"LOADKNR=  \"47 11\"", "LOADKNR", "47 11"},     // blanks inside the value stay
      {"LOADKNR=\"4711", "LOADKNR", ""},               // closing quote missing
      {"LOADKNR=4711", "LOADKNR", ""},                 // opening quote missing
      {"KNR=\"4711\"", "LOADKNR", ""},                 // keyword missing: empty, not the text up to a quote
      {"loadknr=\"4711\"", "LOADKNR", ""},             // case-sensitive
      {"LOADPRJ=\"2026 JAHR=1\" JAHR=\"2025\"", "JAHR", "2025"},  // not inside a value
      {"XJAHR=\"1\" JAHR=\"2025\"", "JAHR", "2025"},   // a keyword starts a word
      {"LOADPRJ=\"A\" JAHR=\"2024\"", "LOADPRJ", "A"},
      {"", "LOADPRJ", ""},
  };
  for (const Fall& f : faelle) EXPECT_EQ(LeseWert(f.text, f.schluessel), f.wert) << f.text;
  std::size_t ende = 0;
  EXPECT_EQ(LeseWert("LOADPRJ=\"A\" JAHR=\"2024\"", "LOADPRJ", &ende), "A");
  EXPECT_EQ(ende, 11u);
}

TEST(LeseWert, Jahre) {
  EXPECT_EQ(JahrAusText("2024"), 2024);
  EXPECT_EQ(JahrAusText("99"), 99);
  for (const char* kein : {"", "0", "-5", "20x4", "12345", " 2024", "../1"}) EXPECT_EQ(JahrAusText(kein), 0) << kein;
}

TEST(LeseWert, TagAmAnfang) {
  CXmlElement t;
  int pos = 0;
  EXPECT_TRUE(LeseTagDirekt(t, " \r\n<ABGASANLAGE ERZEUGER=\"4705\">", pos));
  EXPECT_EQ(t.GetName(), "ABGASANLAGE");
  for (const char* kein : {"\xEF\xBB\xBF<ABGASANLAGE>", "x<ABGASANLAGE>", ""}) {
    pos = 0;
    EXPECT_FALSE(LeseTagDirekt(t, kein, pos)) << kein;
  }
  pos = 0;
  ASSERT_TRUE(LeseTagDirekt(t, "<?xml version=\"1.0\"?><ABGASANLAGE>", pos));
  EXPECT_NE(t.GetName(), "ABGASANLAGE");
}

// A second program of the user: connects to QEB's topics and sends.
class Themen : public Umfeld {
 protected:
  // Runs `arbeit` in a child process as a client while this process serves
  // its topics; the child's lines come back. The child is forked before
  // the topics are registered: a copy of the server would serve its own
  // transactions while it waits for them.
  std::string AlsKlient(const std::function<std::string()>& arbeit) {
    int p[2], los[2];
    if (::pipe(p) != 0 || ::pipe(los) != 0) std::abort();
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(p[0]);
      ::close(los[1]);
      char c = 0;
      if (::read(los[0], &c, 1) != 1) ::_exit(1);
      std::string out;
      try {
        out = arbeit();
      } catch (const CDDEerr& e) {
        out = std::string("Fehler ") + e.what();
      }
      (void)!::write(p[1], out.data(), out.size());
      ::_exit(0);
    }
    ::close(p[1]);
    ::close(los[0]);
    austausch->Starten();
    (void)!::write(los[1], "L", 1);
    ::close(los[1]);
    std::string out;
    for (;;) {
      pollfd fds[2] = {{DDEWatchFd(), POLLIN, 0}, {p[0], POLLIN, 0}};
      ::poll(fds, 2, 10000);
      if (fds[0].revents) DDEHandlePending();
      if (fds[1].revents) {
        char buf[512];
        const ssize_t n = ::read(p[0], buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
      }
    }
    ::close(p[0]);
    ::waitpid(pid, nullptr, 0);
    return out;
  }
};

TEST_F(Themen, AktivierenUndHoledatenVonEinemZweitenProgramm) {
  const std::string aus = AlsKlient([] {
    std::string out;
    for (const char* thema : {kThemaBerechnungen, kThemaLas}) {
      CDDEConn c(DDEServiceName(), thema);
      for (const char* befehl : {"AKTIVATE", "aktivate", "HOLEDATEN", "Unbekannt"})
        out += std::string(thema) + " " + befehl + " " + (c.Execute(befehl) ? "1" : "0") + "\n";
    }
    return out;
  });
  // Every command is acknowledged; only the two known ones act.
  EXPECT_EQ(aus,
            "BERECHNUNGEN AKTIVATE 1\nBERECHNUNGEN aktivate 1\nBERECHNUNGEN HOLEDATEN 1\nBERECHNUNGEN Unbekannt 1\n"
            "BERECHNUNGENLAS AKTIVATE 1\nBERECHNUNGENLAS aktivate 1\nBERECHNUNGENLAS HOLEDATEN 1\n"
            "BERECHNUNGENLAS Unbekannt 1\n");
  EXPECT_EQ(rahmen.log, (std::vector<std::string>{"NachVorne", "Post 32777", "NachVorne", "Post 32815"}));
  EXPECT_TRUE(doc->Abschnitte.empty());  // the import runs later, from the posted command
}

// While a plant is taken over into a new quotation, what would change the
// quotation is refused, with the reason for the sender's user; bringing
// QEB to the front is still done.
TEST_F(Themen, WaehrendEinerUebernahmeWirdAbgelehnt) {
  doc->Projekt.Text(CQebProjekt::KUNDENNR) = "17";
  const CQebUebernahmeLaeuft laeuft;
  const std::string aus = AlsKlient([] {
    std::string out;
    const std::pair<const char*, const char*> faelle[] = {
        {kThemaKunde, "AKTIVATE"},
        {kThemaKunde, "LOADKNR=\"      4711\""},
        {kThemaStart, "LOADPRJ=\"P-1\" JAHR=\"2026\""},
        {kThemaProjekt, "LOADPRJ=\"P-2\" JAHR=\"2026\""},
        {kThemaBerechnungen, "HOLEDATEN"},
        {kThemaLas, "HOLEDATEN"},
    };
    for (const auto& [thema, befehl] : faelle) {
      CDDEConn c(DDEServiceName(), thema);
      std::string grund;
      const bool ok = c.Execute(befehl, &grund);
      out += std::string(thema) + " " + (ok ? "1" : "0") + " " + grund + "|";
    }
    return out;
  });
  auto grund = [](const char* was) {
    return std::string("QEB übernimmt gerade eine Anlage in ein neues Angebot.\n") + was +
           " Schließen Sie die Übernahme in QEB ab und versuchen Sie es dann noch einmal.|";
  };
  EXPECT_EQ(aus, "FROMKUNDE 1 |FROMKUNDE 0 " + grund("Der Kunde \"4711\" wurde nicht übernommen.") +
                     "FROMSTART 0 " + grund("Das Projekt \"P-1\" wurde nicht geladen.") + "FROMVARNPROJEKT 0 " +
                     grund("Das Projekt \"P-2\" wurde nicht geladen.") + "BERECHNUNGEN 0 " +
                     grund("Die Anlage wurde nicht übernommen.") + "BERECHNUNGENLAS 0 " +
                     grund("Die Daten wurden nicht übernommen."));
  EXPECT_EQ(rahmen.log, std::vector<std::string>{"NachVorne"});
  EXPECT_EQ(doc->Projekt.Text(CQebProjekt::KUNDENNR), "17");
  EXPECT_TRUE(Meldungen().empty());
}

TEST_F(Themen, AnfragenWerdenLeerBeantwortetUndAendernNichts) {
  doc->Projekt.Text(CQebProjekt::KUNDENNR) = "17";
  const std::string aus = AlsKlient([] {
    std::string out;
    for (const char* thema : {kThemaCad, kThemaBerechnungen, kThemaLas, kThemaKunde, kThemaStart, kThemaProjekt}) {
      CDDEConn c(DDEServiceName(), thema);
      const std::string a = c.Request();
      out += std::string(thema) + "=[" + std::string(a.c_str()) + "]\n";
    }
    return out;
  });
  EXPECT_EQ(aus, "VarnData=[]\nBERECHNUNGEN=[]\nBERECHNUNGENLAS=[]\nFROMKUNDE=[]\nFROMSTART=[]\nFROMVARNPROJEKT=[]\n");
  EXPECT_TRUE(rahmen.log.empty());
  EXPECT_EQ(doc->Projekt.Text(CQebProjekt::KUNDENNR), "17");
  EXPECT_EQ(austausch->m_nImportStatus, 0);
  EXPECT_TRUE(Meldungen().empty());
}

TEST_F(Themen, AirFlueDatenWerdenNurVermerkt) {
  const std::string aus = AlsKlient([] {
    CDDEConn c(DDEServiceName(), kThemaLas);
    std::string out = c.Poke("<LAS irgendwas>") ? "1" : "0";
    CDDEConn cad(DDEServiceName(), kThemaCad);
    out += cad.Execute("Irgendwas") ? "1" : "0";  // does nothing
    return out;
  });
  EXPECT_EQ(aus, "11");
  EXPECT_EQ(austausch->m_nImportStatus, 1);
  EXPECT_TRUE(doc->Abschnitte.empty());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(rahmen.log.empty());
}

// A poke of a plant on "BERECHNUNGEN" converts it in the form view's
// selection mode and gives the overview back afterwards.
TEST_F(Themen, AnlageAlsPokeImAuswahlmodus) {
  rahmen.uebersicht = true;
  const std::string anlage = LiesText(Fixture("einfamilienhaus.kwq"));
  AlsKlient([&] {
    CDDEConn c(DDEServiceName(), kThemaBerechnungen);
    c.Poke(anlage);
    return std::string();
  });
  EXPECT_EQ(rahmen.log, (std::vector<std::string>{"Formular", "Auswahl", "Uebersicht"}));
  EXPECT_EQ(Positionen(), 10);
  EXPECT_EQ(doc->Berechnungsmarke, 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(rahmen.warten, 0);
  EXPECT_TRUE(Meldungen().empty());
}

// Unasked, into a quotation the user changed: the save question first;
// Cancel keeps it.
TEST_F(Themen, AnlageAlsPokeInEinGeaendertesAngebot) {
  doc->NeuerAbschnitt()->Bezeich.Text = "Eigene Arbeit";
  doc->SetModifiedFlag(true);
  meldungen.scriptAnswer(kwx::Answer::Cancel);
  const std::string anlage = LiesText(Fixture("einfamilienhaus.kwq"));
  AlsKlient([&] {
    CDDEConn c(DDEServiceName(), kThemaBerechnungen);
    c.Poke(anlage);
    return std::string();
  });
  EXPECT_EQ(Meldungen().size(), 1u);
  ASSERT_EQ(doc->Abschnitte.size(), 1u);
  EXPECT_EQ(doc->Abschnitte[0]->Bezeich.Text, "Eigene Arbeit");
  EXPECT_TRUE(rahmen.log.empty());
}

}  // namespace
}  // namespace austauschtest
