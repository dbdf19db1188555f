// The running numbers of a sale's documents in the trade database: one
// sequence per kind and year, kept with the project, never one number
// twice, also when the program is killed while it gives one.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/profile/inifile.h"
#include "quote/druck/belegnummern.h"
#include "quote/projects/prj_ablage.h"
#include "quote/projects/prj_tabellen.h"
#include "quote/projects/tests/umfeld.h"
#include "tools/absturz/absturz.h"

namespace {

class Belegnummern : public prjtest::Umfeld {
 protected:
  // The quotation K-1 stored as a project; `doc` is it, as loaded.
  void Gespeichert() {
    prjtest::FuelleAngebot(doc, "K-1");
    QebUmgebung().Dokument = &doc;
    ASSERT_TRUE(SaveProjekt(doc));
    ASSERT_EQ(doc.GespeichertAls, "K-1");
  }
  void TearDown() override {
    QebUmgebung().Dokument = nullptr;
    Umfeld::TearDown();
  }
  // What the stored project and the counter say.
  std::pair<std::string, int> Stand() {
    g_PrjDatenbank.Oeffnen();
    std::string nr;
    if (g_PrjDatenbank.m_pPrjDruck->SeekProjekt("K-1") == kGefunden)
      nr = g_PrjDatenbank.m_pPrjDruck->LiesBeleg(CQEBDoc::BELEG_RECHNUNG).first;
    g_PrjDatenbank.SchliesseAlle();
    return {nr, zv::profile::readProfileInt(root + "/Belegnummern.ini", "Rechnung", jahr, 0)};
  }
  CQEBDoc doc;
};

// Each kind counts on its own, per year; a project keeps its number, also
// when it is stored again and loaded; a printed number is taken from the
// stored row, not given anew.
TEST_F(Belegnummern, JedeArtZaehltFuerSichUndDasProjektBehaeltSeine) {
  Gespeichert();
  EXPECT_EQ(qdruck::VergibBelegnummer(doc, CQEBDoc::BELEG_LIEFERSCHEIN), 0);
  EXPECT_EQ(qdruck::VergibBelegnummer(doc, CQEBDoc::BELEG_RECHNUNG), 0);
  EXPECT_EQ(doc.Belege[CQEBDoc::BELEG_LIEFERSCHEIN].Nummer, jahr + "-0001");
  EXPECT_EQ(doc.Belege[CQEBDoc::BELEG_RECHNUNG].Nummer, jahr + "-0001");
  const std::string heute = HeuteAlsText();
  EXPECT_EQ(doc.Belege[CQEBDoc::BELEG_RECHNUNG].Datum,
            heute.substr(6, 2) + "." + heute.substr(4, 2) + "." + heute.substr(0, 4));
  EXPECT_EQ(qdruck::NaechsteBelegnummer(root, CQEBDoc::BELEG_RECHNUNG, 2031), "2031-0001");
  // Stored again (another program's view of the row) and loaded.
  doc.SetModifiedFlag(true);
  ASSERT_TRUE(SaveProjekt(doc));
  CQEBDoc geladen;
  QebUmgebung().Dokument = &geladen;
  ASSERT_TRUE(LoadProjekt(geladen, "K-1"));
  EXPECT_EQ(geladen.Belege, doc.Belege);
  // A copy of the quotation that does not know the number yet gets the stored one.
  geladen.Belege = {};
  EXPECT_EQ(qdruck::VergibBelegnummer(geladen, CQEBDoc::BELEG_RECHNUNG), 0);
  EXPECT_EQ(geladen.Belege[CQEBDoc::BELEG_RECHNUNG].Nummer, jahr + "-0001");
  EXPECT_EQ(Stand().second, 1);
  // Another quotation: the next number.
  CQEBDoc zweite;
  prjtest::FuelleAngebot(zweite, "K-2");
  QebUmgebung().Dokument = &zweite;
  g_PrjDatenbank.Oeffnen();
  ASSERT_TRUE(SaveProjekt(zweite));
  EXPECT_EQ(qdruck::VergibBelegnummer(zweite, CQEBDoc::BELEG_RECHNUNG), 0);
  EXPECT_EQ(zweite.Belege[CQEBDoc::BELEG_RECHNUNG].Nummer, jahr + "-0002");
}

// Four programs giving invoice numbers at the same time: each number once.
TEST_F(Belegnummern, GleichzeitigeProgrammeBekommenNieDieselbeNummer) {
  constexpr int kProgramme = 4, kJe = 25;
  const std::string liste = root + "/vergeben";
  std::filesystem::create_directory(liste);
  std::vector<pid_t> kinder;
  for (int p = 0; p < kProgramme; ++p) {
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      std::string nummern;
      for (int i = 0; i < kJe; ++i) nummern += qdruck::NaechsteBelegnummer(root, CQEBDoc::BELEG_RECHNUNG, 2031) + "\n";
      std::FILE* f = std::fopen((liste + "/" + std::to_string(p)).c_str(), "w");
      if (f) std::fputs(nummern.c_str(), f), std::fclose(f);
      ::_exit(f ? 0 : 1);
    }
    kinder.push_back(kind);
  }
  for (const pid_t kind : kinder) {
    int status = 0;
    ::waitpid(kind, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<std::string> alle;
  for (int p = 0; p < kProgramme; ++p) {
    std::FILE* f = std::fopen((liste + "/" + std::to_string(p)).c_str(), "r");
    ASSERT_TRUE(f);
    char zeile[64];
    while (std::fgets(zeile, sizeof zeile, f)) EXPECT_TRUE(alle.insert(zeile).second) << zeile;
    std::fclose(f);
  }
  EXPECT_EQ(alle.size(), static_cast<std::size_t>(kProgramme * kJe));
  EXPECT_EQ(zv::profile::readProfileInt(root + "/Belegnummern.ini", "Rechnung", "2031", 0), kProgramme * kJe);
}

// Killed at every moment while it gives the invoice its number: the
// project has no number and the counter at most one more (a number left
// unused), or the project has the number the counter gave last. Never a
// number the counter has not counted, which the next invoice would get too.
TEST_F(Belegnummern, AbgebrochenNieZweimalDieselbe) {
  namespace fs = std::filesystem;
  Gespeichert();
  g_PrjDatenbank.SchliesseAlle();
  const std::string vorlage = root + ".vorlage";
  fs::copy(root, vorlage, fs::copy_options::recursive);
  absturz::Lauf lauf;
  lauf.ordner = root;
  lauf.vorbereiten = [&] {
    fs::remove_all(root);
    fs::copy(vorlage, root, fs::copy_options::recursive);
  };
  lauf.kindStart = [] { g_PrjDatenbank.Oeffnen(); };
  lauf.speichern = [this] {
    CQEBDoc d;
    d.Projekt.Text(CQebProjekt::NUMMER) = d.GespeichertAls = "K-1";
    qdruck::VergibBelegnummer(d, CQEBDoc::BELEG_RECHNUNG);
  };
  lauf.pruefen = [&] {
    const auto [nr, zaehler] = Stand();
    if (nr.empty() && zaehler <= 1) return absturz::Befund{absturz::Stand::Alt, {}};
    if (nr == jahr + "-0001" && zaehler == 1) return absturz::Befund{absturz::Stand::Neu, {}};
    return absturz::Befund{absturz::Stand::Kaputt, "Nummer \"" + nr + "\", Zähler " + std::to_string(zaehler)};
  };
  const absturz::Ergebnis e = absturz::JederPunkt(lauf);
  fs::remove_all(vorlage);
  std::printf("[          ] Belegnummer: %s\n", e.Zusammenfassung().c_str());
  EXPECT_EQ(e.kaputt, 0) << (e.befunde.empty() ? std::string() : e.befunde.front());
  EXPECT_TRUE(e.vollendet);
  EXPECT_GT(e.punkte, 1);
}

}  // namespace
