// The article database editor's save and delete killed at every crash
// point. The save: an article renumbered from AB-100 to AB-101 takes along
// its links in the selected system (Alpha, DN 80 and 100) and its
// dimensions, gains a link at DN 120, and leaves its link in the deselected
// system Beta on AB-100. The delete: every link of AB-100 and with them the
// article. After each kill the catalogue, opened as the next program opens
// it, holds all of that or none of it.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "kwxlib/ui/controlid.h"
#include "quote/ansichten/artikeldb.h"
#include "platform/xbase/src/journal_impl.h"
#include "platform/xbase/src/table_impl.h"
#include "quote/document/tests/umfeld.h"
#include "tools/absturz/absturz.h"

namespace {

namespace fs = std::filesystem;

// The rows of the tables an article's save writes, each as its fields,
// sorted: equal texts are equal catalogue states. Deleted rows count too:
// the lookups pass over none of them, so they are rows as the catalogue
// reads its tables.
std::string Zustand(CDaBa& db) {
  std::string z;
  for (CKatalogTabelle* t : {static_cast<CKatalogTabelle*>(db.Artikel()), static_cast<CKatalogTabelle*>(db.Sysarti()),
                             static_cast<CKatalogTabelle*>(db.Masze()), static_cast<CKatalogTabelle*>(db.Zuord())}) {
    std::vector<std::string> zeilen;
    zv::xbase::Table& tab = *t->Tabelle();
    for (long r = 1; r <= tab.recordCount(); ++r) {
      tab.go(r);
      std::string zeile = std::string(t->Layout().name) + ":";
      for (const auto& f : tab.fields()) zeile += " " + f.name + "=" + t->Text(f.name.c_str());
      zeilen.push_back(zeile);
    }
    std::sort(zeilen.begin(), zeilen.end());
    for (const auto& zeile : zeilen) z += zeile + "\n";
  }
  return z;
}

class ArtikelDbAbsturz : public qebtest::Umfeld {
 protected:
  // The catalogue before the save: systems Alpha (DN 80, 100, 120) and
  // Beta (DN 80, 100); AB-100 in Alpha at 80 and 100 and in Beta at 80,
  // with dimension set 1 "Rohr"; AB-200 beside it.
  void Vorlage(const std::string& ordner) {
    CDaBa db;
    db.SetOrdner(ordner);
    ASSERT_EQ(db.Open(), 0);
    struct {
      int nr;
      const char* name;
      const char* durchm;
    } systeme[] = {{1, "Alpha", "80|100|120"}, {2, "Beta", "80|100"}};
    for (const auto& s : systeme) {
      CSYSTEMS& t = *db.Systems();
      t.NeueZeile();
      t.SetzeZahl("SYSNR", s.nr);
      t.Setze("HERST", "Werk");
      t.Setze("BEZEICH", s.name);
      t.SetzeMemo("DURCHM", s.durchm);
      t.SetzeZahl("ENABLE", 1);
      t.SetzeZahl("POS", s.nr);
      t.Schreibe();
    }
    for (const char* nr : {"AB-100", "AB-200"}) {
      CARTIKEL& a = *db.Artikel();
      a.NeueZeile();
      a.Setze("ARTNR", nr);
      a.SetzeZahl("SYSNR", 1);
      a.SetzeZahl("DURCHM", 80);
      a.Setze("ARTBEZ1", "Rohr");
      a.SetzeZahl("EURO", 10.0);
      a.SetzeZahl("ENABLE", 1);
      a.Schreibe();
    }
    struct {
      const char* nr;
      int sys, dn;
    } links[] = {{"AB-100", 1, 80}, {"AB-100", 1, 100}, {"AB-100", 2, 80}, {"AB-200", 1, 80}};
    for (const auto& l : links) {
      CSYSARTI& sa = *db.Sysarti();
      sa.NeueZeile();
      sa.SetzeZahl("SYSNR", l.sys);
      sa.Setze("ARTNR", l.nr);
      sa.SetzeZahl("DURCHM", l.dn);
      sa.Schreibe();
    }
    db.Zuord()->NeueZeile();
    db.Zuord()->SetzeZahl("ZUORDNR", 1);
    db.Zuord()->Setze("BEZEICH", "Rohr");
    db.Zuord()->Setze("M1", "NL");
    db.Zuord()->Schreibe();
    db.Masze()->NeueZeile();
    db.Masze()->Setze("ARTNR", "AB-100");
    db.Masze()->SetzeZahl("ZUORDNR", 1);
    db.Masze()->SetzeZahl("M1", 500);
    db.Masze()->Schreibe();
  }

  // The editor opened for AB-100 as the price maintenance opens it, and
  // what the user does in it.
  static void ImEditor(const std::string& ordner, const std::function<void(CDlgDbBearbeiten&)>& tun) {
    CDaBa db;
    db.SetOrdner(ordner);
    ASSERT_EQ(db.Open(), 0);
    CQEBDoc doc;
    doc.OnNewDocument();
    db.GetSystemListe(doc.SystemListe, true);
    QebUmgebung().Katalog = &db;
    QebUmgebung().Dokument = &doc;
    CQebArtikel zeile;
    ASSERT_EQ(db.Artikel()->Seek("PRIMKEY", "AB-100", true), 0);
    db.Artikel()->ReadRow(zeile);
    zeile.Preis.Wert = zeile.PreisEuro;  // as the price maintenance opens it
    {
      CDlgDbBearbeiten d(nullptr);
      d.Oeffnen(zeile);
      d.OnInitDialog();
      tun(d);
    }
    QebUmgebung().Dokument = nullptr;
    QebUmgebung().Katalog = nullptr;
  }

  // The save as the user does it in the editor.
  // `vorher`: what happens to the folder after the editor opened it.
  static void Speichere(const std::string& ordner, const std::function<void()>& vorher = {}) {
    ImEditor(ordner, [&](CDlgDbBearbeiten& d) {
      if (vorher) vorher();
      ASSERT_EQ(d.Systeme()->selectedItems().size(), 2);
      for (int i = 0; i < d.Systeme()->count(); ++i)
        d.Systeme()->item(i)->setSelected(d.Systeme()->item(i)->text() == "Werk Alpha");
      for (int i = 0; i < d.Durchmesser()->count(); ++i) d.Durchmesser()->item(i)->setSelected(true);
      // Typed: the dialog takes over what the user changed.
      for (auto [id, text] : {std::pair{1022, "AB-101"}, {1009, "DN 80 bis 120"}}) {
        auto* e = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(&d, id));
        e->setText(QString::fromUtf8(text));
        e->setModified(true);
      }
      d.Ergebnis = kwxui::IDOK;
      d.DialogSchliessen();
    });
  }

  // "Löschen" with the systems of these texts and every diameter selected.
  static void Loesche(const std::string& ordner, const std::vector<QString>& systeme) {
    ImEditor(ordner, [&](CDlgDbBearbeiten& d) {
      for (int i = 0; i < d.Systeme()->count(); ++i) {
        QListWidgetItem* e = d.Systeme()->item(i);
        e->setSelected(std::find(systeme.begin(), systeme.end(), e->text()) != systeme.end());
      }
      d.SystemeGewaehlt();
      for (int i = 0; i < d.Durchmesser()->count(); ++i) d.Durchmesser()->item(i)->setSelected(true);
      qobject_cast<QPushButton*>(kwxui::GetDlgItem(&d, CDlgDbBearbeiten::IDC_LOESCHEN))->click();
      EXPECT_EQ(d.result(), kwxui::IDOK);
    });
  }

  // The links in the order of SEARCHART, as a section's lookup walks them.
  static std::vector<std::string> Links(CDaBa& db) {
    std::vector<std::string> links;
    for (bool ok = db.Sysarti()->Top("SEARCHART"); ok; ok = db.Sysarti()->Skip(1))
      links.push_back(db.Sysarti()->Text("ARTNR") + " " + db.Sysarti()->Text("SYSNR") + "/" +
                      db.Sysarti()->Text("DURCHM"));
    return links;
  }

  // The catalogue as the next program opens it.
  static std::string Geoeffnet(const std::string& ordner) {
    CDaBa db;
    db.SetOrdner(ordner);
    EXPECT_EQ(db.Open(), 0);
    return Zustand(db);
  }

  static void Kopiere(const std::string& von, const std::string& nach) {
    fs::remove_all(nach);
    fs::copy(von, nach, fs::copy_options::recursive);
  }

  // `tun` on a copy of `vorlage` killed at every crash point: after each
  // kill `lesen` finds `alt` or `neu`, and no change is left to finish.
  void ErwarteAltOderNeu(const std::string& vorlage, const std::string& ordner, const std::function<void()>& tun,
                         const std::function<std::string(const std::string&)>& lesen, const std::string& alt,
                         const std::string& neu) {
    absturz::Lauf lauf;
    lauf.ordner = ordner;
    lauf.vorbereiten = [&] { Kopiere(vorlage, ordner); };
    lauf.speichern = tun;
    lauf.pruefen = [&] {
      const std::string ist = lesen(ordner);
      if (zv::xbase::journalPending(ordner, "KATALOG")) return absturz::Befund{absturz::Stand::Kaputt, "ein Journal blieb liegen"};
      if (ist == alt) return absturz::Befund{absturz::Stand::Alt, {}};
      if (ist == neu) return absturz::Befund{absturz::Stand::Neu, {}};
      return absturz::Befund{absturz::Stand::Kaputt, ist};
    };
    const absturz::Ergebnis e = absturz::JederPunkt(lauf);
    RecordProperty("Absturzpunkte", e.Zusammenfassung());
    std::printf("%s\n", e.Zusammenfassung().c_str());
    EXPECT_TRUE(e.vollendet);
    EXPECT_GT(e.punkte, 3);
    EXPECT_EQ(e.kaputt, 0) << e.Zusammenfassung();
  }
};

TEST_F(ArtikelDbAbsturz, NummernwechselUndVerknuepfungenGehenZusammen) {
  qebtest::Ordner o;
  const std::string vorlage = o.datei("vorlage"), ordner = o.datei("katalog");
  fs::create_directory(vorlage);
  Vorlage(vorlage);
  const std::string alt = Geoeffnet(vorlage);

  // The save run through once: the state every killed save must reach or
  // leave alone.
  Kopiere(vorlage, ordner);
  Speichere(ordner);
  CDaBa db;
  db.SetOrdner(ordner);
  ASSERT_EQ(db.Open(), 0);
  const std::string neu = Zustand(db);
  ASSERT_EQ(db.Artikel()->Seek("PRIMKEY", "AB-101", true), 0) << neu;
  EXPECT_EQ(db.Artikel()->Text("ARTBEZ2"), "DN 80 bis 120");
  EXPECT_NE(db.Artikel()->Seek("PRIMKEY", "AB-100", true), 0);
  EXPECT_EQ(Links(db), (std::vector<std::string>{"AB-101 1/80", "AB-101 1/100", "AB-101 1/120", "AB-200 1/80",
                                                 "AB-100 2/80"}));
  CArtikelMasz masz;
  ASSERT_TRUE(db.LoadMasz("AB-101", masz));
  EXPECT_EQ(masz.ZuordNr, 1);
  EXPECT_EQ(masz.Masz[0].Wert, 500.0);
  db.Close();

  ErwarteAltOderNeu(vorlage, ordner, [&] { Speichere(ordner); }, Geoeffnet, alt, neu);
}

// "Löschen" deletes the links of the selected systems and diameters; the
// article goes with its last link, its dimensions stay.
TEST_F(ArtikelDbAbsturz, LoeschenNimmtDieGewaehltenVerknuepfungen) {
  const struct {
    const char* name;
    std::vector<QString> systeme;
    std::vector<std::string> links;
    bool artikelBleibt;
  } faelle[] = {
      {"nichts gewählt", {}, {"AB-100 1/80", "AB-100 1/100", "AB-200 1/80", "AB-100 2/80"}, true},
      {"ein System", {"Werk Alpha"}, {"AB-200 1/80", "AB-100 2/80"}, true},
      {"alle", {"Werk Alpha", "Werk Beta"}, {"AB-200 1/80"}, false},
  };
  for (const auto& f : faelle) {
    qebtest::Ordner o;
    const std::string ordner = o.datei("katalog");
    fs::create_directory(ordner);
    Vorlage(ordner);
    Loesche(ordner, f.systeme);
    CDaBa db;
    db.SetOrdner(ordner);
    ASSERT_EQ(db.Open(), 0);
    EXPECT_EQ(Links(db), f.links) << f.name;
    EXPECT_EQ(db.Artikel()->Seek("PRIMKEY", "AB-100", true) == 0, f.artikelBleibt) << f.name;
    EXPECT_EQ(db.Artikel()->Seek("PRIMKEY", "AB-200", true), 0) << f.name;
    CArtikelMasz masz;
    EXPECT_TRUE(db.LoadMasz("AB-100", masz)) << f.name;
    EXPECT_FALSE(zv::xbase::journalPending(ordner, "KATALOG")) << f.name;
  }
}

TEST_F(ArtikelDbAbsturz, LoeschenGehtGanzOderGarNicht) {
  qebtest::Ordner o;
  const std::string vorlage = o.datei("vorlage"), ordner = o.datei("katalog");
  fs::create_directory(vorlage);
  Vorlage(vorlage);
  const std::vector<QString> alle{"Werk Alpha", "Werk Beta"};
  const std::string alt = Geoeffnet(vorlage);
  Kopiere(vorlage, ordner);
  Loesche(ordner, alle);
  const std::string neu = Geoeffnet(ordner);
  ASSERT_NE(neu, alt);
  ASSERT_EQ(neu.find("ARTIKEL: ARTNR=AB-100"), std::string::npos) << neu;

  ErwarteAltOderNeu(vorlage, ordner, [&] { Loesche(ordner, alle); }, Geoeffnet, alt, neu);
}

// A change another program was killed in, left while this one had the
// catalogue open, is finished when this one's save takes the maintenance
// lock, before its own change: it is not left to the next open, where it
// would come after this save.
TEST_F(ArtikelDbAbsturz, EinLiegengebliebenesJournalKommtVorDemEigenenSpeichern) {
  qebtest::Ordner o;
  const std::string ordner = o.datei("katalog");
  fs::create_directory(ordner);
  Vorlage(ordner);
  Speichere(ordner, [&] {
    zv::xbase::StoredJournal fremd;
    fremd.tables = {{"ARTIKEL", -1}};
    zv::xbase::StoredJournal::Step s;
    s.record = 2;  // AB-200
    s.guard = "ARTNR";
    s.guardValues = {"AB-200"};
    s.fields = {{"ARTBEZ2", "vom anderen Programm"}};
    fremd.steps = {s};
    std::ofstream(ordner + "/KATALOG-x1y2z3.JNL") << zv::xbase::storedJournalText(fremd);
    // As the killed program did before its first change: the table's state
    // file tells every open of it to look again.
    auto t = zv::xbase::Table::open(ordner + "/ARTIKEL");
    t->impl().announceLook();
  });
  EXPECT_FALSE(zv::xbase::journalPending(ordner, "KATALOG"));
  CDaBa db;
  db.SetOrdner(ordner);
  ASSERT_EQ(db.Open(), 0);
  ASSERT_EQ(db.Artikel()->Seek("PRIMKEY", "AB-200", true), 0);
  EXPECT_EQ(db.Artikel()->Text("ARTBEZ2"), "vom anderen Programm");
  ASSERT_EQ(db.Artikel()->Seek("PRIMKEY", "AB-101", true), 0);
  EXPECT_EQ(db.Artikel()->Text("ARTBEZ2"), "DN 80 bis 120");
}

}  // namespace
