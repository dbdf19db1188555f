// The resubmission list from the project table of the current year, or
// from the central table WIEDERVO when "Wiedervorlage" is set.
#include "quote/projects/tests/speichern_absturz.h"
#include "start/tests/umfeld.h"
#include "start/wiedervorlage.h"

namespace {

using namespace zv::start;
namespace fs = std::filesystem;

class Wiedervorlage : public starttest::Umfeld {};

std::vector<std::string> Projekte(const std::vector<WiedervorlageZeile>& z) {
  std::vector<std::string> v;
  for (const auto& r : z) v.push_back(r.Projekt);
  return v;
}

TEST_F(Wiedervorlage, DueOpenProjectsOfTheYearLatestFirst) {
  SetzeIni("Datenbank", "Root", root);
  SetzeIni("Datenbank", "Pfad", root + "/2009");
  {
    auto t = ErzeugeTabelle(root + "/2009/QEBPRJ", QebPrjLayout());
    Zeile(*t, "2009 000 1", "Einfamilienhaus Berg", "20090310");
    Zeile(*t, "2009 000 2", "heute fällig", "20090415");
    Zeile(*t, "2009 000 3", "morgen", "20090416");
    Zeile(*t, "2009 000 4", "erledigt", "20090301", 1);
    Zeile(*t, "2009 000 5", "gelöscht", "20090301", 0, true);
    Zeile(*t, "2009 000 6", "zu alt", "18991231");
    Zeile(*t, "2009 000 7", "ohne Datum", "");
    Zeile(*t, "2009 000 8", "Status 2", "20090101", 2);
    Zeile(*t, "2009 000 9", "Januar", "20090102");
  }
  CSetWiedervorlage set;
  ASSERT_EQ(set.Oeffnen(), 0);
  std::vector<WiedervorlageZeile> z;
  ASSERT_TRUE(set.FuelleListe(z, "20090415"));
  EXPECT_EQ(Projekte(z), (std::vector<std::string>{"2009 000 2", "2009 000 1", "2009 000 9"}));
  EXPECT_EQ(z[0].Datum, "15.04.2009");
  EXPECT_EQ(z[1].Bauvorhaben, "Einfamilienhaus Berg");
  EXPECT_EQ(z[0].Jahr, "") << "QEBPRJ has no SAVEYEAR";
  set.Schliessen();
  EXPECT_FALSE(set.FuelleListe(z));
  EXPECT_TRUE(z.empty());
}

TEST_F(Wiedervorlage, TheCentralTableGivesTheYearOfEachProject) {
  SetzeIni("Datenbank", "Root", root);
  SetzeIni("Datenbank", "Pfad", root + "/2009");
  SetzeIni("Datenbank", "Wiedervorlage", "1");
  {
    auto t = ErzeugeTabelle(root + "/WIEDERVO", WiedervoLayout());
    Zeile(*t, "2008 000 4", "Altbau", "20081201", 0, false, "2008");
    Zeile(*t, "2009 000 1", "Neubau", "20090105", 0, false, "2009");
  }
  EXPECT_EQ(CSetWiedervorlage::TabellenPfad(), root + "/WIEDERVO");
  CSetWiedervorlage set;
  ASSERT_EQ(set.Oeffnen(), 0);
  std::vector<WiedervorlageZeile> z;
  ASSERT_TRUE(set.FuelleListe(z, "20090415"));
  ASSERT_EQ(z.size(), 2u);
  EXPECT_EQ(z[0].Projekt, "2009 000 1");
  EXPECT_EQ(z[0].Jahr, "2009");
  EXPECT_EQ(z[1].Jahr, "2008");
  EXPECT_EQ(z[1].Datum, "01.12.2008");
}

TEST_F(Wiedervorlage, NoTableGivesAnEmptyListWithoutAMessage) {
  CSetWiedervorlage set;
  std::vector<WiedervorlageZeile> z;
  // No settings: an empty "Pfad" is no folder (never the file system's root).
  EXPECT_EQ(CSetWiedervorlage::TabellenPfad(), "");
  EXPECT_NE(set.Oeffnen(), 0);
  EXPECT_FALSE(set.FuelleListe(z));
  // A year folder without its table.
  SetzeIni("Datenbank", "Pfad", root + "/2010");
  EXPECT_NE(set.Oeffnen(), 0);
  EXPECT_FALSE(set.Offen());
  EXPECT_TRUE(meldungen.requests().empty());
  EXPECT_FALSE(fs::exists(root + "/2010")) << "the start centre creates nothing";
}

TEST_F(Wiedervorlage, TheQuotationProgramsIndexIsLeftAsItWas) {
  SetzeIni("Datenbank", "Pfad", root + "/2009");
  {
    auto t = ErzeugeTabelle(root + "/2009/QEBPRJ", QebPrjLayout());
    Zeile(*t, "2009 000 1", "Berg", "20090310");
  }
  CSetWiedervorlage set;
  ASSERT_EQ(set.Oeffnen(), 0);
  std::vector<WiedervorlageZeile> z;
  EXPECT_TRUE(set.FuelleListe(z, "20090415"));
  set.Schliessen();
  // The quotation program's next open finds the index of its own tag list.
  auto t = zv::xbase::Table::open(root + "/2009/QEBPRJ");
  EXPECT_FALSE(t->openIndex(QebPrjLayout().tags));
}

// A project save of the quotation program killed at every crash point,
// beside the list of the year's table and beside that of the central one:
// the list shows the project once, with its old date or its new one.
TEST_F(Wiedervorlage, AKilledProjectSaveShowsTheOldOrTheNewProject) {
  const std::string jahr = "2026";
  SetzeIni("Datenbank", "Root", root);
  SetzeIni("Datenbank", "Pfad", root + "/" + jahr);
  SetzeIni("Datenbank", "Jahr", jahr);
  SetzeIni("Datenbank", "Historie", jahr);
  SetzeHeute("20260115");
  for (const char* zentral : {"0", "1"}) {
    SCOPED_TRACE(std::string("Wiedervorlage=") + zentral);
    fs::remove_all(root);
    fs::create_directories(root);
    SetzeIni("Datenbank", "Wiedervorlage", zentral);
    const absturz::Ergebnis e = prjtest::JederPunktEinesProjektSpeicherns(root, [] {
      CSetWiedervorlage set;
      std::vector<WiedervorlageZeile> z;
      if (set.Oeffnen() == 0) set.FuelleListe(z, "20271231");
      set.Schliessen();
      std::string v;
      for (const auto& r : z) v += r.Datum + " " + r.Projekt + " " + r.Bauvorhaben + " " + r.Jahr + "\n";
      return v;
    });
    EXPECT_TRUE(e.vollendet);
    EXPECT_EQ(e.kaputt, 0) << e.Zusammenfassung();
  }
  SetzeHeute({});
}

}  // namespace
