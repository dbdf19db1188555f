// The dialogs driven by their control ids on the offscreen platform, with a
// picture of each in the build folder.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "customers/programm/auswahl/einstellungen.h"
#include "customers/programm/auswahl/fenster/auswahl_fenster.h"
#include "customers/programm/auswahl/tests/umgebung.h"
#include "customers/programm/modell/einstellungen.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/testbasis/layout.h"
#include "platform/report/form.h"

using namespace kunde::auswahl;
using kunde::test::Umgebung;

namespace {

QApplication* App() {
  static int argc = 1;
  static char name[] = "customers_auswahl_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    kwxui::test::BildschirmEinrichten();  // offscreen, 1280×1024
    return QApplication::instance() ? nullptr : new QApplication(argc, argv);
  }();
  return app;
}
// The widgets need a QApplication before the report engine (of the print
// tests in this program) would make its own bare one.
const bool kAppDa = (App(), true);

template <typename T = QWidget>
T* Id(QWidget* d, int id) {
  auto* w = qobject_cast<T*>(kwxui::GetDlgItem(d, id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}
// A click on the control of that id (as the button's own click, so a popup
// of the offscreen platform cannot catch it).
void Klick(QWidget* d, int id) {
  auto* b = Id<QAbstractButton>(d, id);
  ASSERT_TRUE(b->isEnabled()) << id;
  b->click();
}
void Bild(QWidget* d, const char* name) {
  d->show();
  QApplication::processEvents();
  std::filesystem::create_directories(ZV_SHOTS);
  // Every picture of a window is also its layout check, shown as the user sees it.
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(d)) << name;
  d->grab().save(QString(ZV_SHOTS) + "/" + name + ".png");
}
// The darkest grey of what the control draws: its text when it has any.
int Dunkelster(QWidget* w) {
  const QImage bild = w->grab().toImage();
  int min = 255;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) min = std::min(min, qGray(bild.pixel(x, y)));
  return min;
}
void Tippe(QWidget* d, int id, const QString& text) {
  QWidget* w = Id(d, id);
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    c->setEditText(text);
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->clear();
    QTest::keyClicks(e, text);
  }
}

class Fenster : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    u = std::make_unique<Umgebung>();
    u->Standard();
    umfeld.db = &u->Db();
    umfeld.aktuelleKundenNr = [] { return std::string("1"); };
    umfeld.aktuelleSeite = [] { return 1; };
    umfeld.mailOptionen.mailProgram = "";
    umfeld.mailOptionen.emlFolder = u->dir;
    umfeld.serienOeffner = [this](const std::string& p) {
      geoeffnet = p;
      return true;
    };
    umfeld.drucken = [this](int f, const std::vector<DruckZeile>& z, bool v) {
      gedruckt.push_back({f, z.size(), v});
      return true;
    };
    Zustand() = {};
  }
  void TearDown() override { u.reset(); }
  struct Druck {
    int formular;
    size_t zeilen;
    bool vorschau;
  };
  std::unique_ptr<Umgebung> u;
  Umfeld umfeld;
  std::string geoeffnet;
  std::vector<Druck> gedruckt;
};

}  // namespace

TEST_F(Fenster, MailDialogSelectsAndSends) {
  CDlgAuswahl d(Dialog::Mail, umfeld);
  EXPECT_EQ(d.windowTitle(), "Daten für E-mail Liste anlegen");
  // Opening runs the key-sign criterion: its list holds "alle"; the
  // conditions stay off without projects and log entries.
  EXPECT_TRUE(Id<QRadioButton>(&d, 1031)->isChecked());
  EXPECT_GE(Id<QComboBox>(&d, 1221)->findText("alle"), 0);
  EXPECT_FALSE(Id(&d, 1188)->isEnabled());
  EXPECT_FALSE(Id(&d, 1189)->isEnabled());
  EXPECT_FALSE(Id(&d, 1143)->isEnabled());
  // Help topics 91 to 96 of the mail dialog; a range shares one.
  EXPECT_EQ(Id(&d, 1221)->property(CDlgAuswahl::kHilfeId).toInt(), 91);
  EXPECT_EQ(Id(&d, 1146)->property(CDlgAuswahl::kHilfeId).toInt(), 92);
  EXPECT_EQ(Id(&d, 1182)->property(CDlgAuswahl::kHilfeId).toInt(), 96);
  Klick(&d, 1164);
  EXPECT_TRUE(Id(&d, 1143)->isEnabled());
  EXPECT_FALSE(Id(&d, 1221)->isEnabled());
  Tippe(&d, 1143, "42");
  Tippe(&d, 1144, "1");
  Bild(&d, "mail_liste");
  Klick(&d, 1155);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(u->PoolNummern(), (std::vector<std::string>{"1", "5", "17", "23", "42"}));
  bool eml = false;
  for (auto& e : std::filesystem::directory_iterator(u->dir)) eml = eml || e.path().extension() == ".eml";
  EXPECT_TRUE(eml);
  EXPECT_EQ(u->Meldungen().size(), 1u);  // the draft file named
}

TEST_F(Fenster, RegionCriterionAndCountryList) {
  CDlgAuswahl d(Dialog::Serie, umfeld);
  EXPECT_EQ(d.windowTitle(), "Daten für Serienbrief anlegen");
  Klick(&d, 1162);
  auto* l = Id<QListWidget>(&d, 1203);
  ASSERT_TRUE(l->isVisible() || !d.isVisible());
  auto sel = [&] {
    QStringList s;
    for (auto* i : l->selectedItems()) s << i->text();
    s.sort();
    return s;
  };
  EXPECT_EQ(sel(), QStringList{"< Alle >"});
  auto klick = [&](const QString& text) {
    auto* it = l->findItems(text, Qt::MatchExactly).front();
    it->setSelected(!it->isSelected());
    emit l->itemClicked(it);
  };
  klick("A");
  EXPECT_EQ(sel(), QStringList{"A"});
  EXPECT_EQ(Id<QComboBox>(&d, 1145)->count(), 1);  // 6020
  klick("CH");
  EXPECT_EQ(sel(), (QStringList{"A", "CH"}));
  klick("< Alle >");
  EXPECT_EQ(sel(), QStringList{"< Alle >"});
  klick("D");
  klick("D");  // the last country cleared: "< Alle >" again
  EXPECT_EQ(sel(), QStringList{"< Alle >"});
  Bild(&d, "serienbrief");
  // A postcode alone that is not in the list: message, the dialog stays.
  Tippe(&d, 1145, "99999");
  Klick(&d, 1155);
  ASSERT_EQ(u->Meldungen().size(), 1u);
  EXPECT_NE(u->Meldungen()[0].find("Serienbriefdatenbank"), std::string::npos);
  EXPECT_TRUE(geoeffnet.empty());
  // "aus Pool" on an empty pool: "Keine Daten gefunden!".
  u->meldungen.clear();
  Klick(&d, 1165);
  EXPECT_TRUE(Id<QRadioButton>(&d, 1165)->isChecked());
  EXPECT_FALSE(Id(&d, 1188)->isEnabled());
  Klick(&d, 1155);
  ASSERT_EQ(u->Meldungen().size(), 1u);
  EXPECT_EQ(u->Meldungen()[0], "Keine Daten gefunden!");
  // The region 10115 to 10117 then opens the letter.
  Klick(&d, 1162);
  Tippe(&d, 1145, "10115");
  Tippe(&d, 1146, "10117");
  std::ofstream(u->root + "/arkum.dot") << "x";
  Klick(&d, 1155);
  EXPECT_EQ(u->PoolNummern(), (std::vector<std::string>{"23", "42"}));
  EXPECT_EQ(geoeffnet, u->root + "/arkum.dot");
}

TEST_F(Fenster, PrintDialogStartsTheFormOrTheList) {
  u->NeueInfo("1", 1, "2026-01-01", "Besuch");
  {
    CDlgAuswahl d(Dialog::Druck, umfeld);
    EXPECT_EQ(d.windowTitle(), "Festlegung der zu druckenden Daten");
    EXPECT_TRUE(Id<QRadioButton>(&d, 1138)->isChecked());
    EXPECT_EQ(Id(&d, 1144)->property(CDlgAuswahl::kHilfeId).toInt(), 51);
    for (int id : {1150, 1151, 1152, 1153}) EXPECT_FALSE(Id(&d, id)->isEnabled()) << id;
    Bild(&d, "druck_auswahl");
    // And they look it: a disabled list kind or condition is drawn greyed,
    // not in the dark text of an enabled one.
    for (int id : {1151, 1188}) {
      QWidget* w = Id(&d, id);
      const int aus = Dunkelster(w);
      w->setEnabled(true);
      EXPECT_GT(aus, Dunkelster(w) + 40) << id;
      w->setEnabled(false);
    }
    // "&Weiter >>" at once: the form of the shown customer; the pool untouched.
    Klick(&d, 1127);
    ASSERT_EQ(gedruckt.size(), 1u);
    EXPECT_EQ(gedruckt[0].formular, 2);
    EXPECT_FALSE(gedruckt[0].vorschau);
    EXPECT_TRUE(u->PoolNummern().empty());
  }
  CDlgAuswahl d(Dialog::Druck, umfeld);
  Klick(&d, 1135);  // free key: the list kinds by the data present
  EXPECT_TRUE(Id(&d, 1150)->isEnabled());
  EXPECT_TRUE(Id(&d, 1151)->isEnabled());
  EXPECT_FALSE(Id(&d, 1152)->isEnabled());
  EXPECT_TRUE(Id(&d, 1189)->isEnabled());
  Id<QComboBox>(&d, 1148)->setCurrentText("X1");
  Klick(&d, 1156);
  EXPECT_EQ(Zustand().ansprechModus, 2);
  // The preview twice: the dialog stays open and the pool is built each time.
  Klick(&d, 1128);
  Klick(&d, 1128);
  ASSERT_EQ(gedruckt.size(), 3u);
  EXPECT_TRUE(gedruckt[2].vorschau);
  EXPECT_EQ(gedruckt[2].formular, 1);
  EXPECT_EQ(u->PoolNummern(), (std::vector<std::string>{"1", "23"}));
  EXPECT_EQ(d.result(), 0);
  // "aus Pool" prints the pool as it is, in the list kind chosen, and
  // "&Weiter >>" closes the dialog.
  Klick(&d, 1137);
  Klick(&d, 1151);
  Klick(&d, 1127);
  ASSERT_EQ(gedruckt.size(), 4u);
  EXPECT_EQ(gedruckt[3].formular, 1);
  EXPECT_EQ(gedruckt[3].zeilen, 12u);  // 1: 10, 1, 12, 13, 5, 2, 6; 23 (no contacts): 10, 1, 14, 15, 6
  EXPECT_EQ(Zustand().listenart, 1);
  EXPECT_EQ(u->PoolNummern(), (std::vector<std::string>{"1", "23"}));
  EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(Fenster, PoolListDialog) {
  AuswahlWerte w;
  w.kriterium = Kriterium::KundenKey;
  w.schluessel = "alle";
  AuswahlErstellen(u->Db(), Dialog::Mail, w, {});
  CDlgPoolList d(u->Db(), 1);
  auto* l = Id<QTreeWidget>(&d, 1175);
  EXPECT_EQ(l->topLevelItemCount(), 5);
  Bild(&d, "pool_liste");
  l->clearSelection();
  Klick(&d, 1021);
  ASSERT_EQ(u->Meldungen().size(), 1u);
  EXPECT_EQ(u->Meldungen()[0], "Kein gültiger Datensatz angegeben der gelöscht werden kann!");
  EXPECT_EQ(l->topLevelItemCount(), 5);
  l->topLevelItem(1)->setSelected(true);
  Klick(&d, 1021);
  EXPECT_EQ(l->topLevelItemCount(), 4);
  EXPECT_EQ(u->PoolNummern().size(), 4u);
  Klick(&d, 1180);
  EXPECT_EQ(l->topLevelItemCount(), 0);
  Klick(&d, 1180);  // an empty pool: no message
  EXPECT_EQ(u->Meldungen().size(), 1u);
}

TEST_F(Fenster, OverviewOrdersSearchDeleteAndTake) {
  CDlgKundenuebersicht d(u->Db());
  auto* v = Id<QTreeView>(&d, 1250);
  auto* l = v->model();
  const auto text = [&](int zeile, int spalte) { return l->index(zeile, spalte).data().toString(); };
  const auto marke = [&](int zeile) { return l->index(zeile, 0).data(Qt::CheckStateRole).toInt(); };
  const auto markiere = [&](int zeile) { l->setData(l->index(zeile, 0), Qt::Checked, Qt::CheckStateRole); };
  EXPECT_EQ(l->rowCount(), 5);
  Klick(&d, 1069);  // Name1
  EXPECT_EQ(text(0, 2), "Alpenkamin");
  EXPECT_EQ(kunde::auswahl::LeseSortierung(), 2);
  auto* such = Id<QLineEdit>(&d, 1253);
  such->setText("zü");
  emit such->textEdited(such->text());
  EXPECT_EQ(text(v->currentIndex().row(), 2), "Zürich Ofen");
  Klick(&d, 1068);  // the match code is typed in upper case
  such->setText("ber");
  emit such->textEdited(such->text());
  EXPECT_EQ(such->text(), "BER");
  EXPECT_EQ(text(v->currentIndex().row(), 1), "BERLIN");
  Klick(&d, 1069);
  such->setText("zü");
  emit such->textEdited(such->text());
  Bild(&d, "kundenuebersicht");
  // Changing the order empties the search and the marks.
  markiere(0);
  Klick(&d, 1067);
  EXPECT_EQ(Id<QLineEdit>(&d, 1253)->text(), "");
  EXPECT_EQ(marke(0), Qt::Unchecked);
  markiere(1);  // 5
  markiere(2);  // 17
  // Deleting asks with "Nein" as the default: Enter keeps the customers.
  Klick(&d, 1021);
  EXPECT_EQ(l->rowCount(), 5);
  EXPECT_EQ(u->meldungen.requests().back().buttons, kwx::Buttons::YesNoDefaultNo);
  u->meldungen.scriptAnswer(kwx::Answer::Yes);
  Klick(&d, 1021);
  EXPECT_EQ(l->rowCount(), 3);
  // The search seeks in the list as it stands after the deletion.
  such->setText("42");
  emit such->textEdited(such->text());
  EXPECT_EQ(text(v->currentIndex().row(), 0).trimmed(), "42");
  v->clearSelection();
  Klick(&d, kwxui::IDOK);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.Ergebnis(), "         1");  // the number as the list shows it
}

TEST_F(Fenster, ImportDialog) {
  CDlgPendraxoImport d(u->Db());
  Tippe(&d, 1001, "/nicht/da.csv");
  Klick(&d, 1003);
  ASSERT_EQ(u->Meldungen().size(), 1u);
  EXPECT_EQ(u->Meldungen()[0], "Datei nicht gefunden, bitte richtigen Namen eingeben.");
  Tippe(&d, 1001, QString(ZV_FIXTURES) + "/pendraxo.csv");
  Klick(&d, 1003);
  auto* l = Id<QTreeWidget>(&d, 1004);
  EXPECT_EQ(l->topLevelItemCount(), 4);
  EXPECT_EQ(l->topLevelItem(0)->text(6), "Einkauf");
  Bild(&d, "import");
  Klick(&d, kwxui::IDOK);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(u->Meldungen().back(), "Addresen wurden eingemischt");
  EXPECT_EQ(u->Db().Adressen()->Tabelle().recordCount(), 5 + 3);
}

TEST_F(Fenster, SettingsDialogs) {
  {
    CDlgLand d;
    EXPECT_EQ(Id<QLineEdit>(&d, 1202)->text(), "D");
    Tippe(&d, 1202, "D1");
    Klick(&d, kwxui::IDOK);
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(u->Meldungen().size(), 1u);
    Tippe(&d, 1202, "at");
    Bild(&d, "land");
    Klick(&d, kwxui::IDOK);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(LeseLand(), "AT");
  }
  {
    AuswahlWerte w;
    w.kriterium = Kriterium::KundenKey;
    w.schluessel = "alle";
    w.zeichensatz = 1;
    AuswahlErstellen(u->Db(), Dialog::Druck, w, {});
    int zeichensatz = 1;
    CDlgZeichen d(u->Db(), zeichensatz);
    EXPECT_TRUE(Id<QRadioButton>(&d, 1217)->isChecked());
    Klick(&d, 1216);
    EXPECT_EQ(zeichensatz, 0);
    Bild(&d, "zeichensatz");
    Klick(&d, kwxui::IDOK);
    EXPECT_EQ(LeseZeichensatz(), 0);
    EXPECT_EQ(u->PoolRoh("1", "NAME1").substr(0, 10), "M\x81ller Bau");
  }
  {
    const std::string f1 = u->dir + "/kunde.lst", f2 = u->dir + "/blatt.lst";
    std::filesystem::copy_file(std::string(ZV_FORMS) + "/kundenliste.LST", f1);
    std::filesystem::copy_file(std::string(ZV_FORMS) + "/kundenblatt.LST", f2);
    zv::profile::IniSchreibeString("LUL", "Formular1", f1, u->profil);
    zv::profile::IniSchreibeString("LUL", "Formular2", f2, u->profil);
    CDlgFormularKonf d;
    u->meldungen.clear();
    Tippe(&d, 1227, "2,5");
    Tippe(&d, 1226, "1,5");
    Klick(&d, kwxui::IDOK);
    ASSERT_EQ(u->Meldungen().size(), 1u);
    EXPECT_EQ(u->Meldungen()[0], "Rand:    zwischen  0.0 und  2.0");
    EXPECT_EQ(d.result(), 0);
    Tippe(&d, 1227, "1,5");
    Bild(&d, "seitenrand");
    Klick(&d, kwxui::IDOK);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(zv::report::loadForm(f2)->offsetX, 15.0);
    EXPECT_DOUBLE_EQ(zv::report::loadForm(f1)->offsetY, 15.0);
    EXPECT_TRUE(std::filesystem::exists(u->dir + "/kunde.ls"));
  }
}

#include "customers/programm/auswahl/fenster/registrierung.h"
#include "customers/programm/fenster/kundenview.h"
#include "customers/programm/fenster/rahmen.h"
#include "customers/programm/modell/datenbank.h"

TEST_F(Fenster, RegisteredOnTheCustomerForm) {
  u->db.reset();  // the program's own holder opens the tables
  kunde::CDatenbank db;
  ASSERT_TRUE(db.Oeffnen());
  kunde::CKunde k;
  kunde::Befehlszeile bz;
  kunde::CVarnKundeView view(db, k, bz);
  EXPECT_FALSE(view.BefehlAktiv(1172));
  RegistriereAuswahlDialoge(view, db, k);
  EXPECT_TRUE(view.BefehlAktiv(1172));
  EXPECT_TRUE(view.BefehlAktiv(1026));
  EXPECT_TRUE(view.HatUebersicht());

  // On the main frame its menu entries come on.
  kunde::CQEBDDE dde;
  kunde::CMainFrame rahmen(db, k, bz, dde);
  EXPECT_FALSE(rahmen.Aktion(35003)->isEnabled());
  RegistriereAuswahlDialoge(rahmen, db, k);
  for (int id : {57607, 35002, 35003, 35004, 35005, 40001, 35033, 35030, 35037, 32808})
    EXPECT_TRUE(rahmen.Aktion(id)->isEnabled()) << id;
  EXPECT_TRUE(rahmen.View()->BefehlAktiv(1172));
}
