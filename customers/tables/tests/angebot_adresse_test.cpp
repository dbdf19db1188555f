// The address table as the quotation program creates it, brought to the
// customer tool's list: its own ANSPRECH column stays, and the customer
// numbers in KUNDENNR with it. And the table both programs use at once,
// with one index.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "customers/tables/recset.h"
#include "kwxlib/core/messages.h"
#include "platform/profile/inifile.h"
#include "platform/xbase/xbase.h"
#include "quote/projects/handel_ini.h"
#include "quote/projects/prj_layouts.h"
#include "quote/projects/prj_tabellen.h"

using zv::xbase::Table;

namespace {

// A trade database root of its own, named by the settings file.
class AngebotsAdresse : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kundenXXXXXX").string();
    root = ::mkdtemp(tmpl.data());
    const std::string ini = root + "/VarnHANDEL.ini";
    zv::profile::writeProfileString(ini, "Datenbank", "Root", root);
    zv::profile::writeProfileString(ini, "Datenbank", "Pfad", root);
    SetHandelIniPfad(ini);
    kwx::setMessages(&meldungen);
  }
  void TearDown() override {
    kwx::setMessages(nullptr);
    SetHandelIniPfad({});
    std::filesystem::remove_all(root);
  }
  std::string root;
  kwx::HeadlessMessages meldungen;
};

}  // namespace

TEST_F(AngebotsAdresse, BehaeltIhrAnsprechfeld) {
  const PrjLayout& qeb = ::AdresseLayout();
  {
    auto t = Table::create(root + "/ADRESSE", qeb.felder, qeb.tags);
    t->appendBlank();
    t->fieldOrThrow("KUNDENNR").setText("       777");
    t->fieldOrThrow("ANREDE").setText("Herrn");
    t->fieldOrThrow("ANSPRECH").setMemo("Herr Dürr, Lager");
  }
  {
    kunde::CRecSet rs;
    ASSERT_TRUE(rs.Pruefen());
    EXPECT_TRUE(meldungen.requests().empty());
    kunde::CKundenTabelle& adr = *rs.Adressen();
    const auto& felder = adr.Tabelle().fields();
    const auto& eigene = kunde::AdresseLayout().felder;
    ASSERT_EQ(felder.size(), eigene.size() + 1);
    for (size_t i = 0; i < eigene.size(); ++i) {
      EXPECT_EQ(felder[i].name, eigene[i].name);
      EXPECT_EQ(felder[i].length, eigene[i].length);  // ANREDE: C 5 became C 50
    }
    EXPECT_EQ(felder.back().name, "ANSPRECH");
    ASSERT_TRUE(adr.Tabelle().top());
    EXPECT_EQ(adr.Feld("KUNDENNR").raw(), "       777");
    EXPECT_EQ(adr.Feld("ANREDE").text(), "Herrn");
    EXPECT_EQ(adr.Tabelle().fieldOrThrow("ANSPRECH").memo(), "Herr Dürr, Lager");
  }
}

// Both programs open the shared table with one index: the quotation
// program finds no index the customer tool left outdated (it would renew
// every sound code), and what one saves the other finds by its match code
// while both have the table open.
TEST_F(AngebotsAdresse, EinIndexFuerBeideProgramme) {
  {
    kunde::CRecSet rs;
    ASSERT_TRUE(rs.Pruefen());
    zv::xbase::Table& kunden = rs.Adressen()->Tabelle();
    CTabAdresse angebot(root + "/ADRESSE");
    ASSERT_TRUE(angebot.IstOffen());
    EXPECT_FALSE(angebot.IndexNeu());
    EXPECT_EQ(angebot.Tabelle()->tagDefs().size(), kunden.tagDefs().size());

    // Saved by the quotation program, found by the customer tool.
    ASSERT_EQ(angebot.AppendBlank(), 0);
    angebot.SetWert("KUNDENNR", "         1");
    angebot.SetWert("MATCH", "MUELLER");
    angebot.SetWert("ORT", "Freiburg");
    ASSERT_EQ(angebot.Flush(), 0);
    kunden.selectTag("PRIMARY");
    ASSERT_EQ(kunden.seek("MUELLER"), zv::xbase::SeekResult::Found);
    EXPECT_EQ(kunden.fieldOrThrow("ORT").text(), "Freiburg");

    // Saved by the customer tool, found by the quotation program.
    kunden.appendBlank();
    kunden.fieldOrThrow("KUNDENNR").setText("         2");
    kunden.fieldOrThrow("MATCH").setText("SCHAEFER");
    kunden.fieldOrThrow("ORT").setText("Lahr");
    kunden.flush();
    ASSERT_EQ(angebot.Seek("PRIMARY", "SCHAEFER"), kGefunden);
    EXPECT_EQ(angebot.FeldTextGetrimmt("ORT"), "Lahr");
  }
  // A later start of either finds the index as it left it.
  EXPECT_FALSE(CTabAdresse(root + "/ADRESSE").IndexNeu());
  EXPECT_TRUE(meldungen.requests().empty());
}

