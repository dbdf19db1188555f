// The project overview, the places search and the project data dialog,
// driven by their control ids over a scratch trade database.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "kwxlib/ui/testbasis/layout.h"
#include "kwxlib/ui/controlid.h"
#include "platform/xbase/table.h"
#include <QApplication>
#include <QTimer>

#include "customers/programm/modell/einstellungen.h"
#include "customers/programm/modell/formular.h"
#include "kwxlib/core/messages.h"
#include "quote/gaeb/projektdialoge/adressbibliothek.h"
#include "quote/gaeb/projektdialoge/orte_suche.h"
#include "quote/gaeb/projektdialoge/projekt_uebersicht.h"
#include "quote/gaeb/projektdialoge/projektdaten.h"
#include "quote/projects/prj_ablage.h"
#include "quote/projects/prj_tabellen.h"
#include "quote/projects/tests/umfeld.h"
#include "tools/absturz/absturz.h"

namespace {

template <class T = QWidget>
T* Item(QWidget* dlg, int id) {
  return qobject_cast<T*>(kwxui::GetDlgItem(dlg, id));
}

void Bild(QWidget& w, const char* name) {
  QDir().mkpath(ZV_SHOTS);
  // Every picture of a window is also its layout check, shown as the user sees it.
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(&w)) << name;
  w.grab().save(QString(ZV_SHOTS) + "/" + name + ".png");
}

class Dialoge : public prjtest::Umfeld {
 protected:
  // Customer 41 in the address table.
  void Albers() {
    g_PrjDatenbank.OeffneAdressen(true);
    CTabAdresse& adr = *g_PrjDatenbank.m_pAdressen;
    ASSERT_EQ(adr.AppendBlank(), 0);
    adr.SetWert("KUNDENNR", "        41");
    adr.SetWert("NAME1", "Albers");
    ASSERT_EQ(adr.Flush(), 0);
  }
  void SetUp() override {
    Umfeld::SetUp();
    doc = std::make_unique<CQEBDoc>();
    doc->OnNewDocument();
  }
  void TearDown() override {
    doc.reset();
    Umfeld::TearDown();
  }
  // A header row of QEBPRJ written straight into the table.
  void Projekt(const std::string& nr, const std::string& kunde, const std::string& name, const std::string& aend,
               const std::string& bau1, const std::string& bau2, double euroEnd, double eingPreEur) {
    CSetQebProjekte& p = *g_PrjDatenbank.m_pProjekte;
    ASSERT_EQ(p.AppendBlank(), 0);
    p.SetWert("PROJEKTNR", nr);
    p.SetWert("KUNDENNR", kunde);
    p.SetWert("EMPNAME1", name);
    p.SetWert("AENDERUNG", aend);
    p.SetWert("BAUVOR1", bau1);
    p.SetWert("BAUVOR2", bau2);
    p.SetZahl("EURO_END", euroEnd);
    p.SetZahl("EINGPREEUR", eingPreEur);
    p.SetZahl("END_SUMME", 999);
    ASSERT_EQ(p.Flush(), 0);
  }
  std::vector<std::string> Spalte(QTableWidget* t, int s) {
    std::vector<std::string> v;
    for (int i = 0; i < t->rowCount(); ++i) v.push_back(t->item(i, s)->text().toStdString());
    return v;
  }
  std::unique_ptr<CQEBDoc> doc;
};

}  // namespace

TEST_F(Dialoge, OverviewListsSortsAndFinds) {
  Projekt("2026 B", "  0012", "Zander", "20150402", "Haus", "Nord", 1234.5, 0);
  Projekt("2026 A", "4711", "Albers", "20261217", "", "Nord", 10, 8.5);
  Projekt("2026 C", "0099", "Meier", "20260101", "Halle", "", 20, 19);
  g_PrjDatenbank.m_pProjekte->LoescheProjekt("2026 C");  // marked deleted: not listed
  QebUmgebung().Profil.setString("PrjUebersicht", "Sort", "2");  // by customer name
  {
    qgaeb::CDlgVProjekte dlg(nullptr, *doc);
    dlg.show();
    QTableWidget* t = dlg.Liste();
    ASSERT_EQ(t->rowCount(), 2);
    EXPECT_TRUE(Item<QAbstractButton>(&dlg, 1031)->isChecked());
    EXPECT_EQ(Spalte(t, 0), (std::vector<std::string>{"2026 A", "2026 B"}));
    EXPECT_EQ(Spalte(t, 3), (std::vector<std::string>{"Nord", "Haus Nord"}));
    EXPECT_EQ(Spalte(t, 7), (std::vector<std::string>{"17.12.2026", "02.04.2015"}));
    EXPECT_EQ(t->item(1, 5)->text(), t->item(1, 4)->text());  // no offer price: the project price
    EXPECT_EQ(t->item(1, 6)->text(), "");
    EXPECT_EQ(t->horizontalHeaderItem(7)->text(), QString::fromUtf8("Änderung"));
    EXPECT_EQ(dlg.m_strProjektNr, "2026 A");  // row 0 selected
    Bild(dlg, "vorhandene_projekte");

    // By customer number; "00" finds " 0012" once its leading blanks are gone.
    Item<QAbstractButton>(&dlg, 1030)->click();
    EXPECT_EQ(Spalte(t, 0), (std::vector<std::string>{"2026 B", "2026 A"}));
    QTest::keyClicks(Item<QLineEdit>(&dlg, 1033), "00");
    EXPECT_EQ(t->currentRow(), 0);
    EXPECT_EQ(dlg.m_strProjektNr, "2026 B");
    EXPECT_TRUE(meldungen.requests().empty());
    QTest::keyClicks(Item<QLineEdit>(&dlg, 1033), "9");
    EXPECT_EQ(Meldungen(), std::vector<std::string>{
                               "Es konnte kein entsprechendes Projekt\nin der Liste gefunden werden."});
    dlg.reject();
  }
  // Cancelling still keeps the criterion chosen last.
  EXPECT_EQ(QebUmgebung().Profil.getString("PrjUebersicht", "Sort"), "1");
}

TEST_F(Dialoge, OverviewDeletesAProjectWithItsRows) {
  CQEBDoc a;
  prjtest::FuelleAngebot(a, "2026 EINS");
  ASSERT_TRUE(SaveProjekt(a));
  const std::string abschnitte = g_PrjDatenbank.AbschnittsOrdner() + "/PRJABSCH";
  const std::size_t vorher = prjtest::Zeilen(abschnitte).size();
  ASSERT_GT(vorher, 0u);
  qgaeb::CDlgVProjekte dlg(nullptr, *doc);
  dlg.show();
  ASSERT_EQ(dlg.Liste()->rowCount(), 1);
  meldungen.scriptAnswer(kwx::Answer::No);
  Item<QAbstractButton>(&dlg, 3)->click();
  EXPECT_EQ(dlg.Liste()->rowCount(), 1);
  meldungen.scriptAnswer(kwx::Answer::Yes);
  Item<QAbstractButton>(&dlg, 3)->click();
  EXPECT_EQ(meldungen.requests().back().text, "Soll das Projekt \"2026 EINS\"\nunwiderruflich gelöscht werden?");
  EXPECT_EQ(dlg.Liste()->rowCount(), 0);
  EXPECT_FALSE(Item<QAbstractButton>(&dlg, kwxui::IDOK)->isEnabled());
  EXPECT_FALSE(Item<QAbstractButton>(&dlg, 3)->isEnabled());
  EXPECT_TRUE(prjtest::Zeilen(abschnitte).empty());
  EXPECT_TRUE(prjtest::Zeilen(g_PrjDatenbank.m_strPrjPfad + "/QEBPRJ").empty());
  EXPECT_TRUE(prjtest::Zeilen(g_PrjDatenbank.m_strPrjPfad + "/QEBPRJLI").empty());
  EXPECT_TRUE(prjtest::Zeilen(root + "/WIEDERVO").empty());
}

TEST_F(Dialoge, PlacesSearch) {
  CTabPlzOrt& orte = *g_PrjDatenbank.m_pPlzOrt;
  auto ort = [&](const std::string& plz, const std::string& name) {
    ASSERT_EQ(orte.AppendBlank(), 0);
    orte.SetWert("PLZ", plz);
    orte.SetWert("ORT", name);
    ASSERT_EQ(orte.Flush(), 0);
  };
  ort("93047", "Regensburg");
  ort("90402", "Nürnberg");
  ort("80331", "München");
  ort("93049", "Regensburg-West");
  ort("85748", "Mainburg an der Abens mit einem sehr langen Namen");  // 48 characters
  qgaeb::CDlgOrteSearch dlg(nullptr, orte);
  dlg.m_nSortierung = 0;
  dlg.show();
  auto* text = Item<QLineEdit>(&dlg, 1551);
  QTest::keyClicks(text, "9");
  ASSERT_EQ(dlg.Liste()->count(), 3);
  EXPECT_EQ(dlg.Liste()->item(0)->text().toStdString(), qgaeb::OrtsZeile(true, "90402", "Nürnberg", 2));
  QTest::keyClicks(text, "3");  // "93": the first line beginning with it, no new filling
  EXPECT_EQ(dlg.Liste()->count(), 3);
  EXPECT_EQ(dlg.m_nGewaehlt, 1);

  Item<QAbstractButton>(&dlg, 1541)->click();  // place names: list emptied
  EXPECT_EQ(dlg.Liste()->count(), 0);
  text->clear();
  QTest::keyClicks(text, "m");
  ASSERT_EQ(dlg.Liste()->count(), 2);  // in the order of the index: by first letter
  const std::string lang = dlg.Liste()->item(1)->text().toStdString();
  EXPECT_EQ(lang, qgaeb::OrtsZeile(false, "85748", "Mainburg an der Abens mit einem sehr langen Namen", 5));
  EXPECT_EQ(lang.substr(0, 41), "Mainburg an der Abens mit einem sehr lan ");  // cut to 40
  Bild(dlg, "orte_suche");
  Item<QAbstractButton>(&dlg, kwxui::IDOK)->click();
  EXPECT_EQ(dlg.result(), kwxui::IDOK);

  qgaeb::CDlgOrteSearch leer(nullptr, orte);
  leer.show();
  Item<QAbstractButton>(&leer, kwxui::IDOK)->click();
  EXPECT_EQ(leer.m_nGewaehlt, 0);
}

TEST_F(Dialoge, ProjectDataShowsCopiesAndKeepsEditors) {
  using P = CQebProjekt;
  doc->Projekt.Text(P::NUMMER) = "2026 X";
  doc->Projekt.Text(P::ENAME1) = "Bauherr Müller";
  doc->Projekt.Text(P::EPLZ) = "80331";
  doc->Projekt.Text(P::EWEB) = "www.mueller.example";
  doc->Projekt.Text(P::KUNDENNR) = "4711";
  doc->Berechnungsmarke = 1;
  QebUmgebung().Profil.setString("Bearbeiter", "0", "Brandt");
  QebUmgebung().Profil.setString("Bearbeiter", "Letzter", "Brandt");
  qgaeb::CDlgProjektV4 dlg(nullptr, *doc);
  dlg.show();
  EXPECT_EQ(Item<QLineEdit>(&dlg, 1207)->text(), QString::fromUtf8("Bauherr Müller"));
  EXPECT_TRUE(Item<QLineEdit>(&dlg, 1203)->isReadOnly());  // from a calculated plant
  EXPECT_EQ(Item<QComboBox>(&dlg, 1145)->currentText(), "Brandt");
  EXPECT_FALSE(Item<QWidget>(&dlg, 1442)->isVisible());
  EXPECT_TRUE(Item<QWidget>(&dlg, 1441)->isVisible());
  Item<QAbstractButton>(&dlg, 1553)->click();  // recipient to site, hidden values too
  EXPECT_EQ(Item<QLineEdit>(&dlg, 1217)->text(), QString::fromUtf8("Bauherr Müller"));
  EXPECT_EQ(dlg.m_Projekt.Text(P::SWEB), "www.mueller.example");
  EXPECT_EQ(dlg.m_Projekt.Text(P::SKUNDENNR), "4711");
  Item<QLineEdit>(&dlg, 1218)->setText("Baustelle");
  Item<QAbstractButton>(&dlg, 1554)->click();  // and back
  EXPECT_EQ(Item<QLineEdit>(&dlg, 1208)->text(), "Baustelle");
  Bild(dlg, "projektdaten");
  Item<QComboBox>(&dlg, 1145)->setEditText("Neumann");
  Item<QAbstractButton>(&dlg, kwxui::IDOK)->click();
  EXPECT_EQ(dlg.result(), 1);
  EXPECT_EQ(dlg.m_Projekt.Text(P::BEARBEITER), "Neumann");
  EXPECT_EQ(QebUmgebung().Profil.getString("Bearbeiter", "0"), "Brandt");
  EXPECT_EQ(QebUmgebung().Profil.getString("Bearbeiter", "1"), "Neumann");
  EXPECT_EQ(QebUmgebung().Profil.getString("Bearbeiter", "Letzter"), "Neumann");
}

TEST_F(Dialoge, ProjectDataPostcodeLookup) {
  CTabPlzOrt& orte = *g_PrjDatenbank.m_pPlzOrt;
  for (const char* o : {"Adorf", "Bedorf", "Cedorf"}) {
    ASSERT_EQ(orte.AppendBlank(), 0);
    orte.SetWert("PLZ", "12345");
    orte.SetWert("ORT", o);
    ASSERT_EQ(orte.Flush(), 0);
  }
  qgaeb::CDlgProjektV4 dlg(nullptr, *doc);
  dlg.show();
  auto* plz = Item<QLineEdit>(&dlg, 1545);
  plz->setFocus();
  QTest::keyClicks(plz, "12345");
  emit plz->editingFinished();  // leaving the field
  auto* ort = Item<QComboBox>(&dlg, 1220);
  ASSERT_EQ(ort->count(), 3);
  EXPECT_EQ(ort->currentText(), "Adorf");
  EXPECT_EQ(Item<QComboBox>(&dlg, 1210)->count(), 0);  // the recipient's block is untouched
}

// The address library: the search key, the block the answer fills, a mode
// that fills none, and the messages when the library is not there.
TEST_F(Dialoge, ProjectDataAddressLibrary) {
  using P = CQebProjekt;
  doc->Projekt.Text(P::SKUNDENNR) = "S-17";
  qgaeb::CDlgProjektV4 dlg(nullptr, *doc);
  dlg.show();
  Item<QAbstractButton>(&dlg, 1170)->click();
  EXPECT_EQ(Meldungen(), std::vector<std::string>{"Kann Adressdatenbank nicht initalisieren (LoadLibary)!"});
  Item<QAbstractButton>(&dlg, 1441)->click();
  EXPECT_EQ(Meldungen().back(), "Kann Adressdatenbank nicht initalisieren !");

  std::string gesucht, modus = "1";
  dlg.GetAdresse = [&](std::string (&f)[15]) {
    gesucht = f[1];
    f[0] = modus;
    f[1] = "K-9";
    f[4] = "Schmidt GmbH";
    f[13] = "www.schmidt.example";
    return true;
  };
  Item<QAbstractButton>(&dlg, 1170)->click();
  EXPECT_EQ(gesucht, "S-17");  // the site's number when the recipient has none
  EXPECT_EQ(Item<QLineEdit>(&dlg, 1217)->text(), "Schmidt GmbH");
  EXPECT_EQ(dlg.m_Projekt.Text(P::SKUNDENNR), "K-9");
  EXPECT_TRUE(doc->IsModified());
  modus = "0";
  Item<QAbstractButton>(&dlg, 1170)->click();
  EXPECT_EQ(gesucht, "K-9");  // the site's number as it is now
  EXPECT_EQ(Item<QLineEdit>(&dlg, 1207)->text(), "Schmidt GmbH");
  EXPECT_EQ(dlg.m_Projekt.Text(P::KUNDENNR), "K-9");
  modus = "2";
  Item<QLineEdit>(&dlg, 1207)->setText("bleibt");
  Item<QAbstractButton>(&dlg, 1170)->click();
  EXPECT_EQ(gesucht, "K-9");
  EXPECT_EQ(Item<QLineEdit>(&dlg, 1207)->text(), "bleibt");

  std::vector<std::string> gespeichert;
  dlg.SetAdresse = [&](std::string (&f)[15]) {
    gespeichert.assign(f, f + 15);
    f[1] = "K-10";
    f[9] = "0941 999";  // kept from another program's change
    return true;
  };
  Item<QLineEdit>(&dlg, 1216)->setText("Herr");
  Item<QAbstractButton>(&dlg, 1441)->click();
  ASSERT_EQ(gespeichert.size(), 15u);
  EXPECT_EQ(gespeichert[0], "1");
  EXPECT_EQ(gespeichert[1], "K-9");  // the recipient's own number
  EXPECT_EQ(gespeichert[3], "Herr");
  EXPECT_EQ(gespeichert[4], "bleibt");
  EXPECT_EQ(dlg.m_Projekt.Text(P::KUNDENNR), "K-10");
  EXPECT_EQ(dlg.m_Projekt.Text(P::ETEL), "0941 999");
}

TEST_F(Dialoge, ProjectDataStoresTheSiteInTheAddressTable) {
  using P = CQebProjekt;
  doc->Projekt.Text(P::SNAME1) = "Müller";
  doc->Projekt.Text(P::SORT) = "Garching";
  qgaeb::CDlgProjektV4 dlg(nullptr, *doc);
  dlg.show();
  dlg.OnStandortInDatenbank();
  g_PrjDatenbank.OeffneAdressen(false);
  auto t = zv::xbase::Table::open(root + "/ADRESSE", zv::xbase::Access::ReadOnly);
  ASSERT_TRUE(t->top());
  EXPECT_EQ(t->fieldOrThrow("NAME1").text(), "Müller");
  EXPECT_EQ(t->fieldOrThrow("ORT").text(), "Garching");
  EXPECT_FALSE(t->fieldOrThrow("NAME1_SOUN").text().empty());
}

// The address library over ADRESSE: a stored recipient gets the next free
// customer number, a second store updates its row, and the choice dialog
// gives the row back for the block chosen.
TEST_F(Dialoge, AddressLibraryOverTheAddressTable) {
  Albers();

  qgaeb::AdressFunktion speichern = qgaeb::AdressbibliothekSpeichern();
  std::string f[15] = {"1", "", "", "Herr", "Zander", "", "Hauptstr. 1", "93047", "Regensburg",
                       "0941 1", "", "", "z@example.org", "", "Frau Zander"};
  ASSERT_TRUE(speichern(f));
  EXPECT_EQ(f[1], "42");
  f[8] = "Regensburg-West";
  ASSERT_TRUE(speichern(f));
  EXPECT_EQ(prjtest::Zeilen(root + "/ADRESSE").size(), 2u);

  QTimer::singleShot(0, [] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    auto* liste = qobject_cast<QTableWidget*>(kwxui::GetDlgItem(d, 1000));
    ASSERT_EQ(liste->rowCount(), 2);
    EXPECT_EQ(liste->currentRow(), 1);  // the row of the number asked for, in name order
    Bild(*d, "adresse_waehlen");
    qobject_cast<QAbstractButton*>(kwxui::GetDlgItem(d, 1011))->click();
  });
  std::string g[15] = {"1", "42"};
  ASSERT_TRUE(qgaeb::AdressbibliothekHolen(nullptr)(g));
  EXPECT_EQ(g[0], "1");  // the site
  EXPECT_EQ(g[1], "42");
  EXPECT_EQ(g[4], "Zander");
  EXPECT_EQ(g[8], "Regensburg-West");
  EXPECT_EQ(g[14], "Frau Zander");
}

// The quotation program's address library and the customer tool, each a
// process of its own, both taking a number for a new customer: the customer
// tool proposed 42 when "Neu" was pressed, the library takes 42 for its
// recipient before the tool saves. The tool's customer gets 43, the user is
// told, and both customers are stored.
TEST_F(Dialoge, AddressLibraryAndCustomerToolNeverShareANumber) {
  Albers();
  g_PrjDatenbank.OeffneAdressen(false);

  struct Werkzeug {
    kwx::HeadlessMessages meldungen;
    kunde::CDatenbank d;
    kunde::Befehlszeile bz;
    kunde::CKunde k;
    std::unique_ptr<kunde::CKundenForm> f;
  };
  std::unique_ptr<Werkzeug> w;
  absturz::Zweiter kundenverwaltung(
      [&] {
        w = std::make_unique<Werkzeug>();
        kwx::setMessages(&w->meldungen);
        w->d.Oeffnen();
        w->f = std::make_unique<kunde::CKundenForm>(w->d, w->k, w->bz);
        kunde::SetzeProfilDatei(root + "/VarnKunde.ini");
        kunde::SetzeLetzteNummer("41");
        w->f->Neu();
        w->k.m_Name1.Text = "Neukunde";
        w->k.m_Strasse.Text = "Lindenweg 3";
        w->k.m_Plz.Text = "90402";
        w->k.m_Ort.Text = "Nürnberg";
      },
      [&](const std::string& befehl) -> std::string {
        if (befehl == "vorschlag") return w->k.m_KundenNr.Text;
        const bool ok = w->f->Speichern();
        const std::string text = w->meldungen.requests().empty() ? "" : w->meldungen.requests().back().text;
        return (ok ? "gespeichert " : "nicht gespeichert ") + w->k.m_KundenNr.Text + "\n" + text;
      });
  ASSERT_EQ(kundenverwaltung.Sende("vorschlag"), "42");
  std::string f[15] = {"1", "", "", "Herr", "Zander", "", "Hauptstr. 1", "93047", "Regensburg",
                       "0941 1", "", "", "z@example.org", "", ""};
  ASSERT_TRUE(qgaeb::AdressbibliothekSpeichern()(f));
  EXPECT_EQ(f[1], "42");
  g_PrjDatenbank.OeffneAdressen(false);
  EXPECT_EQ(kundenverwaltung.Sende("speichern"),
            "gespeichert 43\nDie Kundennummer 42 wurde inzwischen von einem anderen Programm vergeben.\nDer Kunde "
            "wurde unter der Nummer 43 gespeichert.");
  EXPECT_EQ(kundenverwaltung.Ende(), 0);
  std::vector<std::string> namen;
  auto t = zv::xbase::Table::open(root + "/ADRESSE", zv::xbase::Access::ReadOnly);
  for (long r = 1; r <= t->recordCount(); ++r)
    if (t->go(r) && !t->deleted())
      namen.push_back(t->fieldOrThrow("KUNDENNR").text() + " " + t->fieldOrThrow("NAME1").text());
  EXPECT_EQ(namen, (std::vector<std::string>{"        41 Albers", "        42 Zander", "        43 Neukunde"}));
}

// A recipient stored from a quotation while another program (a process of
// its own, with the address table open) changes the same customer: what
// only the other program changed stays, a column both changed is named with
// both texts and written only when the user agrees, and a customer the
// library never read here is not written over without being asked.
TEST_F(Dialoge, AddressLibraryNoticesWhatAnotherProgramChanged) {
  Albers();
  g_PrjDatenbank.OeffneAdressen(false);
  absturz::Zweiter anderes(
      [] {},
      [&](const std::string& befehl) -> std::string {
        // "SPALTE=Text": customer 42's column as another program writes it.
        const auto gleich = befehl.find('=');
        auto t = zv::xbase::Table::open(root + "/ADRESSE", zv::xbase::Access::Shared);
        for (bool ok = t->top(); ok; ok = t->skip())
          if (t->fieldOrThrow("KUNDENNR").text() == "        42") {
            t->lockRecord(t->recno());
            t->fieldOrThrow(befehl.substr(0, gleich)).setText(befehl.substr(gleich + 1));
            t->flush();
            t->unlockAll();
            return "ok";
          }
        return "fehlt";
      });
  qgaeb::AdressFunktion speichern = qgaeb::AdressbibliothekSpeichern();
  std::string f[15] = {"1", "", "", "Herr", "Zander", "", "Hauptstr. 1", "93047", "Regensburg",
                       "0941 1", "", "", "z@example.org", "", ""};
  ASSERT_TRUE(speichern(f));
  ASSERT_EQ(f[1], "42");
  auto spalte = [&](const char* name) {
    auto t = zv::xbase::Table::open(root + "/ADRESSE", zv::xbase::Access::ReadOnly);
    for (bool ok = t->top(); ok; ok = t->skip())
      if (t->fieldOrThrow("KUNDENNR").text() == "        42") return t->fieldOrThrow(name).text();
    return std::string("?");
  };

  // Only the other program changed the phone: it stays beside the user's town.
  ASSERT_EQ(anderes.Sende("TELEFON=0941 999"), "ok");
  f[8] = "Regensburg-West";
  ASSERT_TRUE(speichern(f));
  EXPECT_TRUE(Meldungen().empty());
  EXPECT_EQ(spalte("TELEFON"), "0941 999");
  EXPECT_EQ(f[9], "0941 999");  // handed back: the dialog shows what the library holds
  EXPECT_EQ(spalte("ORT"), "Regensburg-West");

  // Both changed the street: named, kept on "Nein", written on "Ja".
  ASSERT_EQ(anderes.Sende("STRASSE=Domplatz 2"), "ok");
  f[6] = "Hauptstr. 10";
  meldungen.scriptAnswer(kwx::Answer::No);
  ASSERT_TRUE(speichern(f));
  ASSERT_EQ(Meldungen().size(), 1u);
  EXPECT_EQ(Meldungen()[0],
            "Der Kunde 42 wurde von einem anderen Programm geändert, seit er hier geladen wurde:\n\nStraße: "
            "gespeichert \"Domplatz 2\", Ihre Eingabe \"Hauptstr. 10\"\n\nSollen diese Angaben mit Ihren Eingaben "
            "überschrieben werden?\n(Was nur das andere Programm geändert hat, bleibt erhalten.)");
  EXPECT_EQ(spalte("STRASSE"), "Domplatz 2");
  meldungen.clear();
  meldungen.scriptAnswer(kwx::Answer::Yes);
  ASSERT_TRUE(speichern(f));
  EXPECT_EQ(Meldungen().size(), 1u);
  EXPECT_EQ(spalte("STRASSE"), "Hauptstr. 10");
  EXPECT_EQ(spalte("TELEFON"), "0941 999");
  EXPECT_EQ(anderes.Ende(), 0);

  // Customer 41 was never read by the library here: its row is shown and
  // only replaced when the user says so.
  meldungen.clear();
  std::string g[15] = {"1", "41", "", "", "Albers-Neu"};
  meldungen.scriptAnswer(kwx::Answer::No);
  ASSERT_TRUE(speichern(g));
  ASSERT_EQ(Meldungen().size(), 1u);
  EXPECT_EQ(Meldungen()[0],
            "Der Kunde 41 ist in der Adressdatenbank schon mit anderen Angaben gespeichert:\n\nName 1: gespeichert "
            "\"Albers\", Ihre Eingabe \"Albers-Neu\"\n\nSollen diese Angaben mit Ihren Eingaben überschrieben "
            "werden?");
  EXPECT_EQ(prjtest::Zeilen(root + "/ADRESSE").size(), 2u);
  auto t = zv::xbase::Table::open(root + "/ADRESSE", zv::xbase::Access::ReadOnly);
  ASSERT_TRUE(t->top());
  EXPECT_EQ(t->fieldOrThrow("NAME1").text(), "Albers");
}
