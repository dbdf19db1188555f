// A quotation stored as a project and loaded back: in this process and in
// another one, saved again, two processes at once, the group lock, the year
// conversion, the folders of old projects.
#include <sys/stat.h>

#include <thread>

#include "platform/system/process.h"
#include "platform/text/string_table.h"
#include "quote/projects/prj_ablage.h"
#include "quote/projects/prj_texte.h"
#include "umfeld.h"

using prjtest::FuelleAngebot;
using prjtest::Zeilen;

namespace {

const char* const kTabellen[] = {"QEBPRJ", "QEBPRJLI", "PRJDRUCK"};

class Ablage : public prjtest::Umfeld {
 protected:
  std::string JahrPfad(const std::string& name) const { return root + "/" + jahr + "/" + name; }
  std::string MonatPfad(const std::string& name) const {
    return root + "/" + jahr + "/" + HeuteAlsText().substr(4, 2) + "/" + name;
  }
  // Every live row the save writes, by table.
  std::map<std::string, std::vector<std::string>> AlleZeilen() const {
    std::map<std::string, std::vector<std::string>> z;
    for (const char* t : kTabellen) z[t] = Zeilen(JahrPfad(t));
    z["PRJABSCH"] = Zeilen(MonatPfad("PRJABSCH"));
    z["PRJARTIK"] = Zeilen(MonatPfad("PRJARTIK"));
    z["WIEDERVO"] = Zeilen(root + "/WIEDERVO");
    return z;
  }
  // Runs the tool; its messages go to `fehler`.
  int Werkzeug(const std::vector<std::string>& args, const std::string& fehler) {
    std::string cmd = "'" + prjtest::Werkzeug() + "'";
    for (const auto& a : args) cmd += " '" + a + "'";
    cmd += " 2>'" + fehler + "'";
    auto r = zv::sys::runProgram("/bin/sh", {"-c", cmd}, true);
    EXPECT_TRUE(r.started) << r.error;
    return r.exitCode;
  }
  static std::string Lies(const std::string& pfad) {
    std::ifstream f(pfad);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
};

void GleicheZeilen(const std::map<std::string, std::vector<std::string>>& a,
                   const std::map<std::string, std::vector<std::string>>& b) {
  for (const auto& [tabelle, zeilen] : a) {
    SCOPED_TRACE(tabelle);
    ASSERT_EQ(zeilen.size(), b.at(tabelle).size());
    for (std::size_t i = 0; i < zeilen.size(); ++i) EXPECT_EQ(zeilen[i], b.at(tabelle)[i]);
  }
}

// A listing as lines, so that a difference names its field.
std::vector<std::string> Felder(const std::string& liste) {
  std::vector<std::string> z;
  std::size_t a = 0;
  for (std::size_t e; (e = liste.find("\n", a)) != std::string::npos; a = e + 1) z.push_back(liste.substr(a, e - a));
  return z;
}

}  // namespace

TEST_F(Ablage, InAnderemProzessGeladenGleichtFeldFuerFeldUndGibtDieselbenZeilen) {
  ASSERT_FALSE(std::filesystem::exists(root + "/" + jahr + "/" + HeuteAlsText().substr(4, 2)));
  CQEBDoc doc;
  VerbindeProjektAblage(doc);
  FuelleAngebot(doc, "2026 017 Müller");
  ASSERT_TRUE(SaveProjekt(doc)) << ::testing::PrintToString(Meldungen());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(doc.Gespeichert);
  const auto erste = AlleZeilen();
  EXPECT_EQ(erste.at("QEBPRJ").size(), 1u);
  EXPECT_EQ(erste.at("PRJABSCH").size(), 3u);
  EXPECT_EQ(erste.at("PRJARTIK").size(), 7u);  // six lines and the euro-factor row
  EXPECT_EQ(erste.at("WIEDERVO").size(), 1u);

  // Another process loads it and lists every value it keeps: the same as
  // the quotation that was stored.
  const std::string liste = tmp + "/felder.txt", fehler = tmp + "/fehler.txt";
  std::string cmd = "'" + prjtest::Werkzeug() + "' zeigen '" + ini + "' '2026 017 Müller' >'" + liste + "' 2>'" + fehler + "'";
  ASSERT_EQ(zv::sys::runProgram("/bin/sh", {"-c", cmd}, true).exitCode, 0) << Lies(fehler);
  const auto geladen = Felder(Lies(liste)), gespeichert = Felder(ProjektFelder(doc));
  ASSERT_EQ(geladen.size(), gespeichert.size());
  for (std::size_t i = 0; i < geladen.size(); ++i) EXPECT_EQ(geladen[i], gespeichert[i]);
  // And in an archive written there, the long designation is the line's
  // designation (not also its additional text), the additional text stays
  // with its line.
  const std::string archiv = tmp + "/geladen.qeb";
  ASSERT_EQ(Werkzeug({"laden", ini, "2026 017 Müller", archiv}, fehler), 0) << Lies(fehler);
  CQEBDoc zurueck;
  ASSERT_TRUE(zurueck.LadeDatei(archiv));
  const auto& zeilen = zurueck.Abschnitte[0]->ArtikelListe;
  ASSERT_EQ(zeilen.size(), 4u);
  EXPECT_EQ(zeilen[2]->Bezeich1.Text,
            "Längenelement 1000 mm, doppelwandig, mit Klemmband und Dichtung, für Überdruck geeignet");
  EXPECT_EQ(zeilen[2]->Zusatz, "");

  // Saved again (overwriting), by this process and from the loaded copy:
  // the same live rows.
  doc.SetModifiedFlag(true);
  ASSERT_TRUE(SaveProjekt(doc));
  GleicheZeilen(AlleZeilen(), erste);
  CQEBDoc wieder;
  wieder.OnNewDocument();
  ASSERT_TRUE(LoadProjekt(wieder, "2026 017 Müller"));
  wieder.SetModifiedFlag(true);
  ASSERT_TRUE(SaveProjekt(wieder));
  GleicheZeilen(AlleZeilen(), erste);
}

TEST_F(Ablage, GruppensperreEinesAnderenWirdGemeldetUndDerNaechsteVersuchGelingt) {
  CQEBDoc doc;
  FuelleAngebot(doc, "A-1");
  const std::string archiv = tmp + "/a1.qeb", fehler = tmp + "/fehler.txt";
  ASSERT_TRUE(doc.SpeichereDatei(archiv));

  ASSERT_EQ(g_PrjDatenbank.LockProjektTabellen(), 0);
  EXPECT_EQ(Werkzeug({"speichern", ini, archiv}, fehler), 1);
  EXPECT_NE(Lies(fehler).find("Die Projektdatenbanken sind zur Zeit durch eine andere Programminstanz gesperrt."),
            std::string::npos)
      << Lies(fehler);
  g_PrjDatenbank.UnlockProjektTabellen();
  EXPECT_TRUE(Zeilen(root + "/" + jahr + "/QEBPRJ").empty());

  EXPECT_EQ(Werkzeug({"speichern", ini, archiv}, fehler), 0) << Lies(fehler);
  EXPECT_EQ(g_PrjDatenbank.m_pProjekte->SeekProjekt("A-1"), kGefunden);
  // The other side's lock is gone with its program; ours works again.
  EXPECT_EQ(g_PrjDatenbank.LockProjektTabellen(), 0);
  g_PrjDatenbank.UnlockProjektTabellen();
}

TEST_F(Ablage, ZweiProzesseSpeichernZugleichUndNichtsGehtVerloren) {
  std::vector<std::string> archive;
  for (const char* nr : {"P-1", "P-2"}) {
    CQEBDoc doc;
    FuelleAngebot(doc, nr);
    archive.push_back(tmp + "/" + nr + ".qeb");
    ASSERT_TRUE(doc.SpeichereDatei(archive.back()));
  }
  // While they run, this process holds the lock a moment too.
  ASSERT_EQ(g_PrjDatenbank.LockProjektTabellen(), 0);
  int rc[2] = {-1, -1};
  std::vector<std::thread> laeufe;
  for (int i = 0; i < 2; ++i)
    laeufe.emplace_back([&, i] {
      rc[i] = Werkzeug({"speichern", ini, archive[i], "--versuche", "300"}, tmp + "/f" + std::to_string(i));
    });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  g_PrjDatenbank.UnlockProjektTabellen();
  for (auto& t : laeufe) t.join();
  ASSERT_EQ(rc[0], 0) << Lies(tmp + "/f0");
  ASSERT_EQ(rc[1], 0) << Lies(tmp + "/f1");
  for (const char* nr : {"P-1", "P-2"}) {
    CQEBDoc doc;
    ASSERT_TRUE(LoadProjekt(doc, nr)) << nr << ::testing::PrintToString(Meldungen());
    ASSERT_EQ(doc.Abschnitte.size(), 3u);
    EXPECT_EQ(doc.Abschnitte[0]->ArtikelListe.size(), 4u);
    EXPECT_EQ(doc.Abschnitte[2]->ArtikelListe.size(), 1u);
  }
  EXPECT_EQ(Zeilen(root + "/" + jahr + "/QEBPRJ").size(), 2u);
  EXPECT_EQ(Zeilen(root + "/WIEDERVO").size(), 2u);
}

TEST_F(Ablage, PruefeDatum) {
  const std::pair<const char*, int> faelle[] = {
      {"29.02.2012", 1}, {"29.02.2011", 0}, {"31.04.2012", 0}, {"01.01.2038", 0}, {"31.12.1899", 0},
      {"31.12.2037", 1}, {"01.01.1900", 1}, {"1.2.2010", 0},   {"01-02-2010", 0}, {"32.01.2010", 0},
      {"01.13.2010", 0}, {"", 0},           {"aa.bb.cccc", 0},
  };
  for (auto [text, gut] : faelle) EXPECT_EQ(PruefeDatum(text), gut) << text;
}

TEST_F(Ablage, FalschesDatumSchreibtNichts) {
  CQEBDoc doc;
  FuelleAngebot(doc, "D-1");
  doc.Wiedervorlage.Text = "31.02.2027";
  EXPECT_FALSE(SaveProjekt(doc));
  EXPECT_TRUE(Gemeldet("Fomartfehler beim Wiedervorlagedatum."));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(Zeilen(root + "/" + jahr + "/QEBPRJ").empty());
}

TEST_F(Ablage, LeereNummerUndUeberschreibenAbgelehnt) {
  CQEBDoc doc;
  FuelleAngebot(doc, "");
  doc.Wiedervorlage.Text.clear();
  ASSERT_TRUE(SaveProjekt(doc));
  EXPECT_EQ(doc.Projekt.Text(CQebProjekt::NUMMER), "OhneName");
  EXPECT_TRUE(Zeilen(root + "/WIEDERVO").empty());
  // The project it was saved as is saved again without a question.
  doc.Abschnitte[0]->ArtikelListe[0]->Anzahl.Wert = 9;
  doc.SetModifiedFlag(true);
  meldungen.clear();
  ASSERT_TRUE(SaveProjekt(doc));
  EXPECT_TRUE(Meldungen().empty()) << ::testing::PrintToString(Meldungen());

  // Another quotation under the same number: the stored one is named with
  // its customer and day, and the next free number proposed. Cancel, and
  // keeping the number without confirming, write nothing.
  CQEBDoc andere;
  FuelleAngebot(andere, "OhneName");
  andere.Projekt.Text(CQebProjekt::ENAME1) = "Bäckerei Groß";
  const auto vorher = Zeilen(root + "/" + jahr + "/" + doc.Monatsordner + "/PRJARTIK");
  const std::string heute = HeuteAlsText();
  const std::string name = "Unter der Projektnummer \"OhneName\" ist im Jahr " + jahr +
                           " schon ein anderes Projekt gespeichert:\nEs gehört zu Kunde Bauherr Müller (4711), "
                           "gespeichert am " + heute.substr(6, 2) + "." + heute.substr(4, 2) + "." + heute.substr(0, 4) +
                           ".\nUnter welcher Projektnummer soll dieses Angebot gespeichert werden?";
  for (const bool behalten : {false, true}) {
    meldungen.clear();
    if (behalten) {
      meldungen.scriptText("OhneName");
      meldungen.scriptAnswer(kwx::Answer::No);
    }
    EXPECT_FALSE(SaveProjekt(andere));
    ASSERT_FALSE(meldungen.requests().empty());
    EXPECT_EQ(meldungen.requests()[0].kind, kwx::HeadlessMessages::Kind::Text);
    EXPECT_EQ(meldungen.requests()[0].text, name);
    EXPECT_EQ(meldungen.requests()[0].choices, std::vector<std::string>{VorschlagProjektNr(GetIniBezirk()) + "1"});
    EXPECT_EQ(meldungen.requests().size(), behalten ? 2u : 1u);
    if (behalten) {
      EXPECT_TRUE(Gemeldet("Projektnummer schon vorhanden! Überschreiben?"));
    }
    EXPECT_TRUE(andere.IsModified());
    EXPECT_EQ(Zeilen(root + "/" + jahr + "/" + doc.Monatsordner + "/PRJARTIK"), vorher);
  }
  // An outdated data state may not overwrite, not even its own project.
  doc.Datenstand = "01.2019";
  QebUmgebung().Datenstand = "03.2026";
  doc.SetModifiedFlag(true);
  EXPECT_FALSE(SaveProjekt(doc));
  EXPECT_TRUE(Gemeldet("Enthaltene Datenstände sind veraltet."));
  // A data state longer than its column comes back cut to 8 characters and
  // still counts as the catalogue's own.
  QebUmgebung().Datenstand = "Katalog 2026-03";
  CQEBDoc lang;
  FuelleAngebot(lang, "LANG");
  lang.Datenstand = QebUmgebung().Datenstand;
  ASSERT_TRUE(SaveProjekt(lang));
  meldungen.clear();
  CQEBDoc zurueck;
  zurueck.OnNewDocument();
  ASSERT_TRUE(LoadProjekt(zurueck, "LANG"));
  EXPECT_EQ(zurueck.Datenstand, "Katalog");  // trailing blank trimmed
  EXPECT_FALSE(Gemeldet("Artikeldaten sind veraltet"));
  zurueck.SetModifiedFlag(true);
  EXPECT_TRUE(SaveProjekt(zurueck));
}

// The sections an overwrite replaces stay hidden in PRJABSCH until they
// make up half of it; then the save packs them away (the table never holds
// more than twice its live rows).
TEST_F(Ablage, ErsetzteAbschnitteGehenSobaldSieDieHaelfteSind) {
  CQEBDoc a, b;
  VerbindeProjektAblage(a);
  VerbindeProjektAblage(b);
  FuelleAngebot(a, "P-1");
  FuelleAngebot(b, "P-2");
  ASSERT_TRUE(SaveProjekt(a));
  ASSERT_TRUE(SaveProjekt(b));
  auto saetze = [&] { return zv::xbase::Table::open(MonatPfad("PRJABSCH"), zv::xbase::Access::ReadOnly)->recordCount(); };
  EXPECT_EQ(saetze(), 6);
  const auto vorher = AlleZeilen();
  for (long erwartet : {9L, 6L}) {  // 3 of 9 replaced; then 6 of 12: packed
    a.SetModifiedFlag(true);
    ASSERT_TRUE(SaveProjekt(a));
    EXPECT_EQ(saetze(), erwartet);
    GleicheZeilen(AlleZeilen(), vorher);
  }
}

TEST_F(Ablage, WiedervorlageWirdEntferntWennDasDatumFehlt) {
  CQEBDoc doc;
  FuelleAngebot(doc, "W-1");
  doc.Projekt.Text(CQebProjekt::EANREDE) = "Sehr geehrter Herr Professor";
  doc.Projekt.Text(CQebProjekt::KUNDENNR) = std::string(50, '7');
  SetzeHeute("20090112");
  doc.Wiedervorlage.Text = "05.11.2008";
  ASSERT_TRUE(SaveProjekt(doc));
  {
    auto t = zv::xbase::Table::open(root + "/WIEDERVO", zv::xbase::Access::ReadOnly);
    ASSERT_TRUE(t->top());
    EXPECT_EQ(t->fieldOrThrow("WIEDERVORL").text(), "20081105");
    EXPECT_EQ(t->fieldOrThrow("SAVEYEAR").text(), "2009");
    EXPECT_EQ(t->fieldOrThrow("EMPANREDE").text(), "Sehr geehr");
    EXPECT_EQ(t->fieldOrThrow("KUNDENNR").text(), "7777777777");
    EXPECT_EQ(t->fieldOrThrow("ANLEGDATUM").text(), "20090112");
  }
  const std::string kopf = Zeilen(root + "/" + jahr + "/QEBPRJ").at(0);
  EXPECT_NE(kopf.find("|Sehr geehrter Herr Professor|"), std::string::npos);
  EXPECT_NE(kopf.find("|20090112|"), std::string::npos);  // created
  doc.Wiedervorlage.Text.clear();
  doc.SetModifiedFlag(true);
  SetzeHeute("20090212");
  ASSERT_TRUE(SaveProjekt(doc));
  EXPECT_TRUE(Zeilen(root + "/WIEDERVO").empty());
  // The creation date stays, the change date moves; the sections went to
  // the folder of the month of the change. (The replaced header row stays
  // behind, deleted, until the tables are reorganised.)
  auto t = zv::xbase::Table::open(root + "/" + jahr + "/QEBPRJ", zv::xbase::Access::ReadOnly);
  ASSERT_TRUE(t->top());
  while (t->deleted()) ASSERT_TRUE(t->skip());
  EXPECT_EQ(t->fieldOrThrow("ANLEGDATUM").text(), "20090112");
  EXPECT_EQ(t->fieldOrThrow("AENDERUNG").text(), "20090212");
  EXPECT_EQ(g_PrjDatenbank.m_pProjekte->GetAenderungsMonat("W-1"), "02");
  EXPECT_EQ(Zeilen(root + "/" + jahr + "/02/PRJABSCH").size(), 3u);
  EXPECT_TRUE(Zeilen(root + "/" + jahr + "/01/PRJABSCH").empty());
  // Loaded back, it is found in that month's folder.
  CQEBDoc zurueck;
  ASSERT_TRUE(LoadProjekt(zurueck, "W-1"));
  EXPECT_EQ(zurueck.Projekt.Text(CQebProjekt::DATUM), "12.02.2009");
  EXPECT_EQ(zurueck.Monatsordner, "02");
  EXPECT_EQ(zurueck.Abschnitte.size(), 3u);
}

TEST_F(Ablage, AbschnitteAlterProjekteImJahresordner) {
  // A project stored before month folders: its sections lie in the year
  // folder, its header carries no DBVERS.
  CQEBDoc doc;
  FuelleAngebot(doc, "ALT-7");
  ASSERT_TRUE(SaveProjekt(doc));
  const std::string monat = doc.Monatsordner;
  g_PrjDatenbank.SchliesseAlle();
  for (const char* t : {"PRJABSCH", "PRJARTIK"})
    for (const char* e : {".DBF", ".DBT", ".ZVX"}) {
      std::error_code ec;
      std::filesystem::rename(root + "/" + jahr + "/" + monat + "/" + t + e, root + "/" + jahr + "/" + t + e, ec);
    }
  g_PrjDatenbank.m_strMonatsordner.clear();
  g_PrjDatenbank.Oeffnen();
  {
    CPrjTabelle& p = *g_PrjDatenbank.m_pProjekte;
    ASSERT_EQ(g_PrjDatenbank.m_pProjekte->SeekProjekt("ALT-7"), kGefunden);
    p.Tabelle()->fieldOrThrow("DBVERS").clear();
    p.Tabelle()->flush();
  }
  CQEBDoc zurueck;
  ASSERT_TRUE(LoadProjekt(zurueck, "ALT-7")) << ::testing::PrintToString(Meldungen());
  EXPECT_EQ(zurueck.Monatsordner, "");
  ASSERT_EQ(zurueck.Abschnitte.size(), 3u);
  // The euro-factor row is no line; the first section has its four lines.
  EXPECT_EQ(zurueck.Abschnitte[0]->ArtikelListe.size(), 4u);
  EXPECT_NEAR(zurueck.m_dEuroFaktor, 1.95583, 1e-6);
  EXPECT_TRUE(zurueck.EinSchornstein);  // two sections named "Schornstein", one is the alternative
  EXPECT_EQ(zurueck.Abschnitte[0]->ArtikelListe[0]->PosSchluessel, std::string(18, '0') + "10");
}

TEST_F(Ablage, NichtGefundenUndAbbruchLassenDasAngebot) {
  {
    CQEBDoc gespeichert;
    FuelleAngebot(gespeichert, "D-1");
    ASSERT_TRUE(SaveProjekt(gespeichert));
  }
  CQEBDoc doc;
  FuelleAngebot(doc, "N-1");
  // Cancel on the save question: the open quotation stays as it is.
  meldungen.scriptAnswer(kwx::Answer::Cancel);
  EXPECT_FALSE(LoadProjekt(doc, "D-1"));
  EXPECT_EQ(doc.Abschnitte.size(), 3u);
  EXPECT_TRUE(doc.IsModified());
  // A save that fails (bad date) keeps the quotation: nothing entered is lost.
  doc.Projekt.Text(CQebProjekt::DATUM) = "30.02.2026";
  meldungen.scriptAnswer(kwx::Answer::Yes);
  EXPECT_FALSE(LoadProjekt(doc, "D-1"));
  EXPECT_EQ(doc.Abschnitte.size(), 3u);
  EXPECT_TRUE(doc.IsModified());
  // A project that is not there changes nothing: no save question, the
  // sections, the header and the modified flag stay, the view is not asked
  // to show anything.
  struct Ansicht : CQebAnsicht {
    std::vector<std::string> rufe;
    void SummenGeaendert() override { rufe.push_back("Summen"); }
    void ZeigeAbschnitt(int nr, int) override { rufe.push_back("Zeige " + std::to_string(nr)); }
  } ansicht;
  QebUmgebung().Ansicht = &ansicht;
  meldungen.clear();
  EXPECT_FALSE(LoadProjekt(doc, "gibt es nicht"));
  QebUmgebung().Ansicht = nullptr;
  EXPECT_TRUE(ansicht.rufe.empty());
  EXPECT_EQ(doc.Abschnitte.size(), 3u);
  EXPECT_EQ(doc.Projekt.Text(CQebProjekt::NUMMER), "N-1");
  EXPECT_EQ(doc.Projekt.Text(CQebProjekt::ENAME1), "Bauherr Müller");
  EXPECT_TRUE(doc.IsModified());
  ASSERT_EQ(Meldungen().size(), 1u);
  EXPECT_TRUE(Gemeldet("Das Projekt konnte im aktuell eingestellten Jahr nicht gefunden werden."));
  EXPECT_EQ(g_PrjDatenbank.LockProjektTabellen(), 0);  // nothing left locked
  g_PrjDatenbank.UnlockProjektTabellen();
}

// The current year is the trade database's, as the start centre's year
// change sets it. A project of last year, loaded and saved again, is asked
// about: No keeps it in its own year, Yes moves it into the current one,
// where it stands before it leaves the old one.
TEST_F(Ablage, JahresumstellungVerschiebtDasProjektErstNachDemSpeichern) {
  // The project lies in last year's tables, while that year was current.
  const std::string vorjahr = std::to_string(std::stoi(jahr) - 1);
  zv::profile::writeProfileString(ini, "Datenbank", "Pfad", root + "/" + vorjahr);
  zv::profile::writeProfileString(ini, "Datenbank", "Jahr", vorjahr);
  CQEBDoc doc;
  VerbindeProjektAblage(doc);
  LeseHandelsEinstellungen(doc);
  FuelleAngebot(doc, "J-1");
  ASSERT_TRUE(SaveProjekt(doc));
  EXPECT_TRUE(Meldungen().empty()) << ::testing::PrintToString(Meldungen());
  ASSERT_EQ(Zeilen(root + "/" + vorjahr + "/QEBPRJ").size(), 1u);
  // The year change.
  zv::profile::writeProfileString(ini, "Datenbank", "Pfad", root + "/" + jahr);
  zv::profile::writeProfileString(ini, "Datenbank", "Jahr", jahr);

  CQEBDoc geladen;
  SetJahr(geladen, std::stoi(vorjahr));
  ASSERT_TRUE(LoadProjekt(geladen, "J-1"));
  EXPECT_EQ(geladen.Projektjahr, vorjahr);
  // No: the project stays where it was, with the change.
  geladen.Bemerkung.Text = "geändert";
  geladen.SetModifiedFlag(true);
  meldungen.scriptAnswer(kwx::Answer::No);
  ASSERT_TRUE(SaveProjekt(geladen)) << ::testing::PrintToString(Meldungen());
  EXPECT_TRUE(Gemeldet("Das Projekt wurde aus dem Jahr " + vorjahr + " geladen."));
  EXPECT_EQ(geladen.Projektjahr, vorjahr);
  EXPECT_EQ(Zeilen(root + "/" + vorjahr + "/QEBPRJ").size(), 1u);
  EXPECT_TRUE(Zeilen(root + "/" + jahr + "/QEBPRJ").empty());
  // Another instance holds the tables of the current year: nothing moves,
  // the old rows stay, and the next save asks again.
  {
    CPrjDatenbank andere;
    andere.m_strRoot = root;
    andere.m_strPrjPfad = root + "/" + jahr;
    andere.OeffneProjektTabellen();
    ASSERT_EQ(andere.LockProjektTabellen(), 0);
    geladen.SetModifiedFlag(true);
    meldungen.scriptAnswer(kwx::Answer::Yes);
    EXPECT_FALSE(SaveProjekt(geladen));
    EXPECT_EQ(Zeilen(root + "/" + vorjahr + "/QEBPRJ").size(), 1u);
    EXPECT_EQ(geladen.Projektjahr, vorjahr);
    EXPECT_EQ(g_PrjDatenbank.m_strPrjPfad, root + "/" + vorjahr);
  }
  // Yes once the tables are free: it stands in the current year, and
  // only then leaves the old one.
  meldungen.clear();
  meldungen.scriptAnswer(kwx::Answer::Yes);
  ASSERT_TRUE(SaveProjekt(geladen)) << ::testing::PrintToString(Meldungen());
  EXPECT_TRUE(Gemeldet("Das Projekt wurde aus dem Jahr " + vorjahr + " geladen."));
  EXPECT_EQ(geladen.Projektjahr, jahr);
  EXPECT_EQ(Zeilen(root + "/" + jahr + "/QEBPRJ").size(), 1u);
  EXPECT_TRUE(Zeilen(root + "/" + vorjahr + "/QEBPRJ").empty());
  EXPECT_TRUE(Zeilen(root + "/" + vorjahr + "/QEBPRJLI").empty());
  EXPECT_EQ(Zeilen(root + "/" + jahr + "/" + geladen.Monatsordner + "/PRJABSCH").size(), 3u);
  // From now on it is a project of the current year: saved without a question.
  meldungen.clear();
  geladen.SetModifiedFlag(true);
  ASSERT_TRUE(SaveProjekt(geladen));
  EXPECT_TRUE(Meldungen().empty()) << ::testing::PrintToString(Meldungen());
}

// A project made with an older catalogue, converted on load: offered lines
// take the old quantities, a line the catalogue still has but no longer
// offers in the section is rebuilt from its row, a line it lost is dropped.
TEST_F(Ablage, VeralteteArtikeldatenWerdenKonvertiert) {
  prjtest::Ordner katalogOrdner;
  CDaBa katalog;
  katalog.SetOrdner(katalogOrdner.pfad());
  ASSERT_EQ(katalog.Open(), 0);
  auto artikel = [&](const std::string& nr, int sys, int dn, const std::string& bez, double euro, bool angeboten) {
    CARTIKEL* a = katalog.Artikel();
    a->NeueZeile();
    a->Setze("ARTNR", nr);
    a->SetzeZahl("SYSNR", sys);
    a->SetzeZahl("DURCHM", dn);
    a->Setze("ARTBEZ1", bez);
    a->SetzeZahl("EURO", euro);
    a->SetzeZahl("ENABLE", 1);
    a->Schreibe();
    if (!angeboten) return;
    CSYSARTI* s = katalog.Sysarti();
    s->NeueZeile();
    s->SetzeZahl("SYSNR", sys);
    s->Setze("ARTNR", nr);
    s->SetzeZahl("DURCHM", dn);
    s->Schreibe();
  };
  artikel("44-100-130", 51744, 130, "Wandfutter neu", 13.00, true);
  artikel("44-110-130", 51744, 130, "Grundplatte neu", 47.00, false);
  QebUmgebung().Katalog = &katalog;
  QebUmgebung().Datenstand = "03.2026";

  CQEBDoc doc;
  FuelleAngebot(doc, "K-1");
  doc.Datenstand = "01.2020";
  ASSERT_TRUE(SaveProjekt(doc));
  CQEBDoc geladen;
  geladen.OnNewDocument();
  meldungen.scriptAnswer(kwx::Answer::Yes);  // "Sollen Daten konvertiert werden?"
  ASSERT_TRUE(LoadProjekt(geladen, "K-1"));
  EXPECT_TRUE(Gemeldet("Achtung, Artikeldaten sind veraltet."));
  EXPECT_EQ(geladen.Datenstand, "03.2026");
  const auto& zeilen = geladen.Abschnitte[0]->ArtikelListe;
  ASSERT_EQ(zeilen.size(), 2u);
  EXPECT_EQ(zeilen[0]->ArtNr.Text, "44-100-130");
  EXPECT_EQ(zeilen[0]->Bezeich1.Text, "Wandfutter neu");
  EXPECT_DOUBLE_EQ(zeilen[0]->Anzahl.Wert, 2.0);
  EXPECT_EQ(zeilen[1]->ArtNr.Text, "44-110-130");
  EXPECT_EQ(zeilen[1]->Bezeich1.Text, "Grundplatte neu");
  EXPECT_DOUBLE_EQ(zeilen[1]->Anzahl.Wert, 1.0);
  EXPECT_DOUBLE_EQ(zeilen[1]->Preis.Wert, 47.00);
  QebUmgebung().Katalog = nullptr;
}

TEST_F(Ablage, AndererMehrwertsteuersatzWirdErfragt) {
  CQEBDoc doc;
  FuelleAngebot(doc, "M-1");
  doc.MwstProz.Wert = 16.0;
  doc.Abschnitte[0]->NeueZeile();  // an empty line: stored, never loaded
  ASSERT_TRUE(SaveProjekt(doc));
  EXPECT_EQ(Zeilen(root + "/" + jahr + "/" + doc.Monatsordner + "/PRJARTIK").size(), 8u);
  for (auto [antwort, satz] : {std::pair{kwx::Answer::No, 16.0}, std::pair{kwx::Answer::Yes, 19.0}}) {
    CQEBDoc geladen;
    geladen.OnNewDocument();  // preset 19.00
    meldungen.clear();
    meldungen.scriptAnswer(antwort);
    ASSERT_TRUE(LoadProjekt(geladen, "M-1"));
    EXPECT_EQ(Meldungen().at(0),
              "Im Projekt wurde ein Mehrwertsteuersatz von 16,00 % hinterlegt.\nVoreingestellt  sind 19,00 %.\nSoll "
              "das Projekt auf den Voreingestellten Satz umgestellt werden?");
    EXPECT_DOUBLE_EQ(geladen.MwstProz.Wert, satz);
    ASSERT_EQ(geladen.Abschnitte.size(), 3u);
    EXPECT_EQ(geladen.Abschnitte[0]->ArtikelListe.size(), 4u);
  }
}

// The load moves the section tables into the project's month folder under
// its lock; when another instance holds them there, the load stops with the
// lock message and holds nothing.
TEST_F(Ablage, GesperrterMonatsordnerBeimLaden) {
  CQEBDoc doc;
  FuelleAngebot(doc, "S-1");
  ASSERT_TRUE(SaveProjekt(doc));
  const std::string monat = doc.Monatsordner;
  g_PrjDatenbank.SchliesseAbschnittsTabellen();
  g_PrjDatenbank.m_strMonatsordner.clear();
  g_PrjDatenbank.OeffneAbschnittsTabellen();
  CPrjDatenbank andere;
  andere.m_pAbschnitte = std::make_unique<CSetQebPrjAbschnitte>(root + "/" + jahr + "/" + monat + "/PRJABSCH");
  ASSERT_EQ(andere.LockProjektTabellen(), 0);
  CQEBDoc geladen;
  geladen.OnNewDocument();
  EXPECT_FALSE(LoadProjekt(geladen, "S-1"));
  EXPECT_TRUE(Gemeldet("durch eine andere Programminstanz gesperrt"));
  EXPECT_FALSE(g_PrjDatenbank.Gesperrt());
  andere.UnlockProjektTabellen();
  meldungen.clear();
  ASSERT_TRUE(LoadProjekt(geladen, "S-1"));
  EXPECT_EQ(geladen.Abschnitte.size(), 3u);
}

// A section without designation, system (0) and diameter is not stored, nor
// its empty lines; one whose lines hold something is stored with them. The
// currency row goes with a stored section 1 only.
TEST_F(Ablage, LeereAbschnitteUndEuroFaktorZeile) {
  CQEBDoc doc;
  FuelleAngebot(doc, "E-1");
  for (auto& a : doc.Abschnitte) a->AbschnNr.Wert += 1;  // no section 1 any more
  CQebAbschnitt* leer = doc.NeuerAbschnitt();
  leer->SysNr.Wert = 0;
  leer->NeueZeile();
  CQebAbschnitt* getippt = doc.NeuerAbschnitt();
  getippt->SysNr.Wert = 0;
  getippt->NeueZeile()->Bezeich1.Text = "Kranstellung";
  ASSERT_TRUE(SaveProjekt(doc));
  const std::string ordner = root + "/" + jahr + "/" + doc.Monatsordner;
  EXPECT_EQ(Zeilen(ordner + "/PRJABSCH").size(), 4u);
  const auto zeilen = Zeilen(ordner + "/PRJARTIK");
  EXPECT_EQ(zeilen.size(), 7u);  // the six lines and "Kranstellung", no currency row
  for (const auto& z : zeilen) EXPECT_EQ(z.find("m_dEuroFaktor"), std::string::npos);
  // Without it the factor comes from the first line's two prices (by SORT,
  // the base plate: 89.19 / 45.60); a first line without a euro price would
  // give the fixed rate instead of a division by zero.
  CQEBDoc geladen;
  geladen.OnNewDocument();
  ASSERT_TRUE(LoadProjekt(geladen, "E-1"));
  EXPECT_DOUBLE_EQ(geladen.m_dEuroFaktor, 89.19 / 45.60);
  ASSERT_EQ(geladen.Abschnitte.size(), 4u);
  EXPECT_EQ(geladen.Abschnitte[3]->ArtikelListe.at(0)->Bezeich1.Text, "Kranstellung");
}
