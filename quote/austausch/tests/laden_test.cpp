// The load commands of the customer tool, the start centre and the project
// tool on a scratch trade database: a customer into the quotation, a stored
// project of a year folder loaded back.
#include <gtest/gtest.h>

#include <filesystem>

#include "quote/austausch/austausch.h"
#include "quote/austausch/themen.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/import/anlagenimport.h"
#include "quote/projects/prj_ablage.h"
#include "quote/projects/prj_tabellen.h"
#include "quote/projects/tests/umfeld.h"

namespace {

using namespace qeb::austausch;

class Frame : public CAustauschRahmen {
 public:
  void NachVorne() override { log.push_back("NachVorne"); }
  void PostBefehl(int id) override { log.push_back("Post " + std::to_string(id)); }
  void Wartecursor(bool an) override { warten += an ? 1 : -1; }
  std::vector<std::string> log;
  int warten = 0;
};

class Laden : public prjtest::Umfeld {
 protected:
  void SetUp() override {
    prjtest::Umfeld::SetUp();
    doc = std::make_unique<CQEBDoc>();
    VerbindeProjektAblage(*doc);
    app = std::make_unique<CQEBApp>(*doc);
    austausch = std::make_unique<CQebAustausch>(*doc, *app, plugin);
    austausch->SetzeRahmen(&frame);
  }
  void TearDown() override {
    austausch.reset();
    app.reset();
    doc.reset();
    prjtest::Umfeld::TearDown();
  }
  // A project stored in the year folder of VarnHANDEL.ini; the document is
  // then a new, empty quotation.
  void Gespeichert(const std::string& nr) {
    prjtest::FuelleAngebot(*doc, nr);
    ASSERT_TRUE(SaveProjekt(*doc)) << ::testing::PrintToString(Meldungen());
    doc->OnNewDocument();
    doc->AbschnitteLoeschen();
    doc->SetModifiedFlag(false);
  }
  void Sende(CLadeThema& thema, const std::string& text, bool alsExecute) {
    if (alsExecute) {
      thema.OnExecute(text);
    } else {
      std::string t = text;
      thema.OnData(t, true);
    }
  }
  bool Geladen(const std::string& nr) const {
    return doc->Projekt.Text(CQebProjekt::NUMMER) == nr && doc->Abschnitte.size() == 3u;
  }
  // Year folders in the root.
  std::vector<std::string> Jahresordner() const {
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator(root))
      if (e.is_directory()) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }

  CTarvelinPlugin plugin;  // not loaded: the load commands do not convert
  Frame frame;
  std::unique_ptr<CQEBDoc> doc;
  std::unique_ptr<CQEBApp> app;
  std::unique_ptr<CQebAustausch> austausch;
};

TEST_F(Laden, KundeDesKundenprogramms) {
  g_PrjDatenbank.OeffneAdressen(true);
  {
    CTabAdresse& a = *g_PrjDatenbank.m_pAdressen;
    a.AppendBlank();
    a.SetWert("KUNDENNR", "      4711");
    a.SetWert("NAME1", "Heizungsbau Maier");
    a.SetWert("ORT", "Freising");
    a.Flush();
  }
  g_PrjDatenbank.OeffneAdressen(false);
  CVarnKundeData& kunde = austausch->Themen().Kunde;
  kunde.OnExecute("AKTIVATE");
  Sende(kunde, "LOADKNR = \"4711\"", true);  // blanks around "="
  using W = CQebProjekt;
  EXPECT_EQ(doc->Projekt.Text(W::ENAME1), "Heizungsbau Maier");
  EXPECT_EQ(doc->Projekt.Text(W::EORT), "Freising");
  EXPECT_EQ(doc->Projekt.Text(W::KUNDENNR), "4711");
  EXPECT_EQ(frame.log, (std::vector<std::string>{"NachVorne", "Post 32779"}));
  // Without its closing quote, or lower-case "aktivate": no customer, no
  // dialog, the quotation's customer stays.
  frame.log.clear();
  Sende(kunde, "LOADKNR=\"4712", false);
  kunde.OnExecute("aktivate");
  EXPECT_EQ(doc->Projekt.Text(W::KUNDENNR), "4711");
  EXPECT_TRUE(frame.log.empty());
}

TEST_F(Laden, ProjektDesStartzentrumsUndDesProjektprogramms) {
  Gespeichert("2026 017 Müller");
  const std::string nr = "LOADPRJ=\"2026 017 Müller\"";
  struct Fall {
    CLadeThema* thema;
    std::string text;
    bool execute;
  };
  CVarnStartData* start = &austausch->Themen().Start;
  CVarnProjektData* projekt = &austausch->Themen().Projekt;
  const std::vector<Fall> faelle = {
      {start, nr + " JAHR=\"" + jahr + "\"", true},
      {start, nr + " JAHR=\"0\"", false},             // 0: the year of VarnHANDEL.ini
      {start, nr + " JAHR=\"\"", true},               // empty: the same
      {start, "JAHR=\"1999\" " + nr, true},           // the year only behind the number
      {projekt, nr + " JAHR=\"" + jahr + "\"", true},
      {projekt, "JAHR=\"" + jahr + "\" " + nr, false},  // anywhere
      {projekt, nr, true},                            // none: the year of VarnHANDEL.ini
      {projekt, nr + " JAHR=\"../x\"", true},         // no year: the same
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    doc->OnNewDocument();
    doc->AbschnitteLoeschen();
    doc->SetModifiedFlag(false);
    Sende(*f.thema, f.text, f.execute);
    EXPECT_TRUE(Geladen("2026 017 Müller")) << doc->Projekt.Text(CQebProjekt::NUMMER);
    EXPECT_EQ(frame.warten, 0);
  }
  // No year folder was made up from a command.
  EXPECT_EQ(Jahresordner(), std::vector<std::string>{jahr});
  EXPECT_TRUE(Meldungen().empty()) << ::testing::PrintToString(Meldungen());
}

TEST_F(Laden, ProjektEinesAnderenJahres) {
  Gespeichert("2026 017 Müller");
  // A second year with a project of its own, saved while it was the
  // current year; then known by its folder only.
  zv::profile::writeProfileString(ini, "Datenbank", "Jahr", "2005");
  zv::profile::writeProfileString(ini, "Datenbank", "Pfad", root + "/2005");
  Gespeichert("2005 001 Schmidt");
  zv::profile::writeProfileString(ini, "Datenbank", "Jahr", jahr);
  zv::profile::writeProfileString(ini, "Datenbank", "Pfad", root + "/" + jahr);
  SetJahr(*doc, std::stoi(jahr));
  const std::string pfadVorher = g_PrjDatenbank.m_strPrjPfad;
  std::string t = "LOADPRJ=\"2005 001 Schmidt\" JAHR=\"2005\"";
  austausch->Themen().Projekt.OnData(t, true);
  EXPECT_TRUE(doc->Projekt.Text(CQebProjekt::NUMMER) == "2005 001 Schmidt" && doc->Abschnitte.size() == 3u);
  EXPECT_EQ(doc->Projektjahr, "2005");
  SetJahr(*doc, std::stoi(jahr));
  EXPECT_TRUE(Meldungen().empty()) << ::testing::PrintToString(Meldungen());

  // Requests that name no year of the trade database or no project of the
  // year change nothing: no folder, no tables, the working year and the
  // open quotation's sections stay; the user is told.
  struct Fall {
    CLadeThema* thema;
    std::string text, meldung;
  };
  CVarnStartData* start = &austausch->Themen().Start;
  CVarnProjektData* projekt = &austausch->Themen().Projekt;
  const std::vector<Fall> faelle = {
      {projekt, "LOADPRJ=\"2026 017 Müller\" JAHR=\"1999\"", "Das Jahr 1999 ist in der Handelsdatenbank nicht vorhanden."},
      {start, "LOADPRJ=\"2026 017 Müller\" JAHR=\"9999\"", "Das Jahr 9999 ist in der Handelsdatenbank nicht vorhanden."},
      {projekt, "LOADPRJ=\"2026 017 Müller\" JAHR=\"2005\"", "Das Projekt konnte im aktuell eingestellten Jahr"},
      {start, "LOADPRJ=\"gibt es nicht\" JAHR=\"" + jahr + "\"", "Das Projekt konnte im aktuell eingestellten Jahr"},
      {projekt, "LOADPRJ=\"gibt es nicht\"", "Das Projekt konnte im aktuell eingestellten Jahr"},
  };
  prjtest::FuelleAngebot(*doc, "Offenes Angebot");
  doc->SetModifiedFlag(false);
  ASSERT_EQ(doc->Abschnitte.size(), 3u);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    meldungen.clear();
    Sende(*f.thema, f.text, true);
    EXPECT_EQ(doc->Projekt.Text(CQebProjekt::NUMMER), "Offenes Angebot");
    EXPECT_EQ(doc->Abschnitte.size(), 3u);
    EXPECT_EQ(g_PrjDatenbank.m_strPrjPfad, pfadVorher);
    ASSERT_EQ(Meldungen().size(), 1u);
    EXPECT_EQ(Meldungen()[0].find(f.meldung), 0u) << Meldungen()[0];
  }
  EXPECT_EQ(Jahresordner(), (std::vector<std::string>{"2005", jahr}));
  // Without a project number nothing happens, not even the year switch.
  t = "JAHR=\"2032\"";
  austausch->Themen().Start.OnData(t, true);
  EXPECT_FALSE(std::filesystem::exists(root + "/2032"));
}

}  // namespace
