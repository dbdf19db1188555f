// What the other programs hand over to QEB, and what one quotation leaves
// to the next. The calculation program, the customer tool and the project
// tool run as child processes with their own hand-over code; QEB is the
// real program from its own start. While QEB takes over a plant (its
// option sheet open) the customer and the project that arrive are refused
// with a reason that the sending program shows, and nothing of them ends up
// in the plant's quotation; the new quotation shows no figure of the last
// one, starts with the default position numbering, and a project opened
// from another program shows its lines priced.
#include <QLabel>
#include <QTest>

#include <string>

#include <gtest/gtest.h>

#include "customers/programm/modell/qeb.h"
#include "kwxlib/core/messages.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"
#include "projects/model/qeb_aufruf.h"
#include "quote/ansichten/ansichten.h"
#include "quote/shell/fenster/qebprogramm.h"
#include "sitzung.h"

namespace {

using namespace qebtest;

// The calculation program with a plant open: its topic "BERECHNUNGEN"
// answers QEB's request with the plant's tag text; an order "HOLEDATEN"
// executes "AKTIVATE" and "HOLEDATEN" on QEB's topic ("1" when both were
// taken).
struct Rechenprogramm : CDDEData {
  std::string anlage;
  void OnData(std::string& text, bool bEmpfangen) override {
    if (!bEmpfangen) text = anlage;
  }
};

std::string HoleDaten(const std::string&) {
  try {
    CDDEConn conn(DDEServiceName(), "BERECHNUNGEN");
    return conn.Execute("AKTIVATE") && conn.Execute("HOLEDATEN") ? "1" : "0";
  } catch (const CDDEerr&) {
    return "0";
  }
}

// What a sending program showed its user: the last message, "" for none.
std::string Gezeigt(const kwx::HeadlessMessages& m) { return m.requests().empty() ? "" : m.requests().back().text; }

kwx::HeadlessMessages& MeldungenDesKinds() {
  static kwx::HeadlessMessages m;
  return m;
}

// Runs `schritt` while QEB's event loop runs, until `fertig` or 20 s.
void Warte(const std::function<bool()>& fertig) {
  QElapsedTimer uhr;
  uhr.start();
  while (!fertig() && uhr.elapsed() < 20000) QTest::qWait(20);
}

TEST(QebUebergabe, WaehrendDerUebernahmeWirdNichtsAnderesUebernommen) {
  Umfeld u;
  std::string preis;
  {
    Sitzung s(u);
    s.Reiter(1);
    WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
    s.Menge(2, "2");
    s.Projektnummer("A-1");
    s.Speichern();
    preis = s.Kopffeld(1053);
  }
  ASSERT_NE(preis, MitDezimalTrenner("0.00"));

  // The other programs, forked before QEB serves its topics.
  AnderesProgramm rechenprogramm(HoleDaten, [] {
    static Rechenprogramm thema;
    thema.anlage = zv::text::cp1252ToUtf8(zv::sys::readFile(Anlage("einfamilienhaus.kwq")).value_or(""));
    DDEServerStarten();
    DDETopicAnmelden("BERECHNUNGEN", &thema, &thema, &thema);
  });
  static kunde::CQEBDDE kundenDde;
  AnderesProgramm kundentool(
      [](const std::string& nr) {
        MeldungenDesKinds().clear();
        const kunde::QebWeg w = kunde::KundeInQebOeffnen(kundenDde, nr);
        return std::to_string(static_cast<int>(w)) + "\n" + Gezeigt(MeldungenDesKinds());
      },
      [] {
        kwx::setMessages(&MeldungenDesKinds());
        kunde::DdeStarten(kundenDde);
      });
  AnderesProgramm projekttool(
      [](const std::string& nr) {
        MeldungenDesKinds().clear();
        const varnprj::QebErgebnis e = varnprj::OeffneProjektInQEB(varnprj::DdeObjekt(), nr, 2026);
        return std::to_string(static_cast<int>(e)) + "\n" + Gezeigt(MeldungenDesKinds());
      },
      [] {
        kwx::setMessages(&MeldungenDesKinds());
        DDEServerStarten();
        DDETopicAnmelden(varnprj::kTopic, &varnprj::DdeObjekt(), &varnprj::DdeObjekt(), &varnprj::DdeObjekt());
      });

  Sitzung s(u);
  s.Laden("A-1");
  ASSERT_EQ(s.Kopffeld(1053), preis);
  // The calculation program hands its plant over; while QEB's option sheet
  // for it is open, the customer tool sends a customer and the project tool
  // a project.
  bool blatt = false;
  std::string preisImBlatt, kunde, projekt;
  Beim<CKWXPropSheet>([&](CKWXPropSheet& d) {
    blatt = true;
    preisImBlatt = s.Kopffeld(1053);
    kunde = kundentool.Sende("      4711");
    projekt = projekttool.Sende("A-1");
    Klick(&d, kwxui::IDOK);
  });
  ASSERT_EQ(rechenprogramm.Sende("HOLEDATEN"), "1");
  Warte([&] { return blatt && !QApplication::activeModalWidget(); });
  ASSERT_TRUE(blatt);
  // The new quotation shows none of the last one's figures.
  EXPECT_EQ(preisImBlatt, MitDezimalTrenner("0.00"));
  // Both senders were told why, and started no second QEB.
  const std::string grund = "QEB übernimmt gerade eine Anlage in ein neues Angebot.\n";
  const std::string spaeter = " Schließen Sie die Übernahme in QEB ab und versuchen Sie es dann noch einmal.";
  EXPECT_EQ(kunde, std::to_string(static_cast<int>(kunde::QebWeg::Abgelehnt)) + "\n" + grund +
                       "Der Kunde \"4711\" wurde nicht übernommen." + spaeter);
  EXPECT_EQ(projekt, std::to_string(static_cast<int>(varnprj::QebErgebnis::Abgelehnt)) + "\n" + grund +
                         "Das Projekt \"A-1\" wurde nicht geladen." + spaeter);
  // The quotation is the plant's, with nothing of the customer or the project.
  EXPECT_EQ(s.Doc().Berechnungsmarke, 1);
  EXPECT_TRUE(s.Doc().IsModified());
  EXPECT_EQ(s.Doc().Projekt.Text(CQebProjekt::KUNDENNR).find("4711"), std::string::npos);
  EXPECT_NE(s.Doc().Projekt.Text(CQebProjekt::NUMMER), "A-1");

  // Once the plant is taken over, the project tool's hand-over is carried
  // out (the plant's quotation is not kept).
  u.meldungen.scriptAnswer(kwx::Answer::No);
  EXPECT_EQ(projekttool.Sende("A-1"), std::to_string(static_cast<int>(varnprj::QebErgebnis::PerDde)) + "\n");
  EXPECT_EQ(s.Doc().Projekt.Text(CQebProjekt::NUMMER), "A-1");
  EXPECT_EQ(s.Kopffeld(1053), preis);
}

// "Freie Eingabe" of the position numbers belongs to its quotation: the
// next new quotation numbers its lines by default again, on screen and on
// paper.
TEST(QebUebergabe, FreieEingabeGiltNurFuerIhrAngebot) {
  Umfeld u;
  Sitzung s(u);
  s.Reiter(1);
  WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
  s.Menge(2, "2");
  ASSERT_TRUE(s.Rahmen().Befehl(qansicht::ID_POSITION_FREI));
  ASSERT_EQ(s.Doc().Positionsmodus, 2);
  u.meldungen.scriptAnswer(kwx::Answer::No);  // the changes of the first one are not kept
  ASSERT_TRUE(s.Rahmen().Befehl(57600));
  s.Rahmen().Aktualisiere();
  EXPECT_TRUE(s.Rahmen().Aktion(qansicht::ID_POSITION_VORGABE)->isChecked());
  EXPECT_FALSE(s.Rahmen().Aktion(qansicht::ID_POSITION_FREI)->isChecked());
  s.Reiter(1);
  WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
  CQebArtikel* a = s.Menge(2, "2");
  CQebArtikel* b = s.Menge(5, "1");
  EXPECT_EQ(s.PositionAufDemSchirm(a), "1");
  EXPECT_EQ(s.PositionAufDemSchirm(b), "2");
  const std::string pdf = s.Drucken("positionen.pdf", [](qdruck::CDlgDrkOptionen& d) { Klick(&d, 1058); });
  EXPECT_EQ(ErstesWort(DruckzeileVon(pdf, a->Match.Text)), "1.1") << pdf;
  EXPECT_EQ(ErstesWort(DruckzeileVon(pdf, b->Match.Text)), "1.2") << pdf;
}

// A project opened from the project tool or the start centre shows its
// first line with its total, as the overview's open does.
TEST(QebUebergabe, GeoeffnetesProjektZeigtSeineErsteZeileBerechnet) {
  Umfeld u;
  std::string gp;
  {
    Sitzung s(u);
    s.Reiter(1);
    WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
    s.Menge(0, "2");
    s.Grid().SetAktZeile(0);
    gp = Feld<QLabel>(&s.Zeile(), CListDlgArtikel::IDC_GPREIS)->text().toStdString();
    s.Projektnummer("G-1");
    s.Speichern();
  }
  ASSERT_NE(gp, MitDezimalTrenner("0.00"));
  ZweitesProgramm andere;
  Sitzung s(u);
  for (const char* thema : {"FROMVARNPROJEKT", "FROMSTART"}) {
    SCOPED_TRACE(thema);
    s.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(andere.Sende(thema, "LOADPRJ=\"G-1\" JAHR=\"2026\""));
    ASSERT_EQ(s.Doc().Projekt.Text(CQebProjekt::NUMMER), "G-1");
    EXPECT_EQ(s.Grid().GetAktZeile(), 0);
    EXPECT_EQ(Feld<QLabel>(&s.Zeile(), CListDlgArtikel::IDC_GPREIS)->text().toStdString(), gp);
  }
}

}  // namespace
