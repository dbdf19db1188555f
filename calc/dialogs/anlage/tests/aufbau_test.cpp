// The structure pages in the master: the arrangement trees and their kind
// codes, the overflow-opening row, the named variants in the variant table,
// the component lists without a connecting piece, and the occupancy table
// that switches the plant between single and multiple occupancy.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "anlage_umfeld.h"
#include "calc/dialogs/anlage/aufbau_seiten.h"
#include "calc/dialogs/anlage/belegung_seiten.h"
#include "calc/dialogs/basis/custcombo.h"
#include "calc/plant/umfeld.h"

namespace anlage_test {
namespace {

using namespace zv::dlg;

class AufbauTest : public AnlageTest {
 protected:
  void SetUp() override {
    AnlageTest::SetUp();
    ASSERT_TRUE(master->ZeigeBefehl(32777));
    QApplication::processEvents();
    seite = dynamic_cast<CDlgAufbau*>(master->AktuelleSeite());
    ASSERT_NE(seite, nullptr);
    kopie = AufbauKopie(seite);
  }
  CDlgAufbau* seite = nullptr;
  CAufBauE* kopie = nullptr;
};

TEST_F(AufbauTest, VerbrennungsluftWechseltDenBaumUndSeineArt) {
  EXPECT_EQ(master->Titelband()->text().toStdString(), "Aufbau Feuerungsanlage");
  EXPECT_EQ(Kinder(), QStringList({"Belegungstabelle", "Komponenten"}));
  Bild(master, "aufbau");
  // Room-air dependent: "ohne Schacht" is selectable itself.
  QTreeWidget* baum = seite->Baum();
  ASSERT_EQ(baum->topLevelItemCount(), 3);
  EXPECT_EQ(baum->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 0x10000000);
  baum->setCurrentItem(baum->topLevelItem(1)->child(1));
  EXPECT_EQ(kopie->m_Systemart.Wert, 0x10000110);
  baum->setCurrentItem(baum->topLevelItem(0));
  EXPECT_EQ(baum->currentItem(), baum->topLevelItem(0));
  EXPECT_EQ(kopie->m_Systemart.Wert, 0x10000000);

  Waehle(Feld<QComboBox>(seite, 1668), 1);  // "raumluftunabhängig"
  EXPECT_EQ(kopie->m_Zuluft.Wert, 1);
  EXPECT_EQ(baum->topLevelItemCount(), 6);
  EXPECT_EQ(kopie->m_Systemart.Wert, 0x20010130);
  // The code is set although the item is highlighted by the load only.
  baum->setCurrentItem(baum->topLevelItem(4));  // a group: its first child
  EXPECT_EQ(baum->currentItem(), baum->topLevelItem(4)->child(0));
  EXPECT_EQ(kopie->m_Systemart.Wert, 0x20012110);
  // The overflow opening exists with room-sealed supply at negative pressure.
  EXPECT_TRUE(Feld(seite, 1321)->isVisible());
  Waehle(Feld<QComboBox>(seite, 1321), 1);
  seite->WerteAustauschen(true);
  EXPECT_EQ(kopie->m_Ueberstroem.Wert, 1);
  Bild(master, "aufbau_raumluftunabhaengig");
  Waehle(Feld<QComboBox>(seite, 1666), 1);  // "Überdruck"
  EXPECT_FALSE(Feld(seite, 1321)->isVisible());
  EXPECT_EQ(kopie->m_Ueberstroem.Wert, 0);
}

TEST_F(AufbauTest, VariantenWerdenGespeichertAngewandtUndGeloescht) {
  Waehle(Feld<QComboBox>(seite, 1668), 1);
  seite->Baum()->setCurrentItem(seite->Baum()->topLevelItem(1)->child(1));  // 0x20001130
  Waehle(Feld<QComboBox>(seite, 1669), 2);                                  // "freistehend"
  CDlgAufbau::FrageName() = [](QWidget*, std::string& n) {
    n = "Kellerzentrale";
    return true;
  };
  Feld<QPushButton>(seite, 1672)->click();
  EXPECT_EQ(seite->Varianten()->currentText().toStdString(), "Kellerzentrale");
  EXPECT_EQ(kopie->m_Variante.Text, "Kellerzentrale");
  // Changing "Aufsatz" clears the variant; "Abschnitte" keeps it.
  Waehle(Feld<QComboBox>(seite, 1674), 1);
  EXPECT_EQ(kopie->m_Variante.Text, "Kellerzentrale");
  Waehle(Feld<QComboBox>(seite, 1675), 1);
  EXPECT_TRUE(kopie->m_Variante.Text.empty());
  EXPECT_EQ(seite->Varianten()->currentIndex(), -1);

  // A new structure (check state 0) takes the first variant of the table.
  Feld<QPushButton>(master, 2)->click();
  QApplication::processEvents();
  ASSERT_TRUE(master->ZeigeBefehl(32777));
  auto* neu = dynamic_cast<CDlgAufbau*>(master->AktuelleSeite());
  ASSERT_NE(neu, nullptr);
  auto* k2 = AufbauKopie(neu);
  EXPECT_EQ(k2->m_Variante.Text, "Kellerzentrale");
  EXPECT_EQ(k2->m_Systemart.Wert, 0x20001130);
  EXPECT_EQ(k2->m_Lage.Wert, 2);
  EXPECT_EQ(k2->m_Zuluft.Wert, 1);

  meldungen.scriptAnswer(kwx::Answer::Yes);
  Feld<QPushButton>(neu, 1537)->click();
  EXPECT_EQ(neu->Varianten()->count(), 0);
  EXPECT_NE(meldungen.requests().back().text.find("\"Kellerzentrale\""), std::string::npos);
  CDlgAufbau::FrageName() = [](QWidget* e, std::string& n) {
    CDlgVariante d(e);
    if (d.exec() != QDialog::Accepted) return false;
    n = d.Name;
    return true;
  };
}

TEST_F(AufbauTest, KomponentenOhneVerbindungsstueck) {
  ASSERT_TRUE(WaehleSeite("Komponenten"));
  auto* k = dynamic_cast<CDlgKomponenten*>(master->AktuelleSeite());
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(master->AktuellerSeitenIndex(), 4);
  kopie->m_Waermetauscher.Wert = 1;
  k->WerteAustauschen(false);
  Waehle(Feld<QComboBox>(k, 1682), 1);  // secondary-air device "vorhanden"
  EXPECT_TRUE(Feld(k, 1683)->isVisible());
  Waehle(Feld<QComboBox>(k, 1678), 3);  // "ohne Verbindungsstück"
  auto codes = [&](int id) {
    QList<int> l;
    auto* c = Feld<QComboBox>(k, id);
    for (int i = 0; i < c->count(); ++i) l << c->itemData(i).toInt();
    return l;
  };
  EXPECT_EQ(codes(1683), QList<int>({0, 5}));
  EXPECT_EQ(codes(1679), QList<int>({0, 2}));
  EXPECT_EQ(codes(1680), QList<int>({0, 2, 3}));
  // The heat exchanger in the connecting piece moves to the vertical section.
  EXPECT_EQ(kopie->m_Waermetauscher.Wert, 2);
  Bild(master, "komponenten");
}

TEST_F(AufbauTest, BelegungstabelleSchaltetMehrfachbelegung) {
  ASSERT_TRUE(WaehleSeite("Belegungstabelle"));
  auto* b = dynamic_cast<CPInitBeleg*>(master->AktuelleSeite());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Anzahl()->count(), g_MaxBelegungen);
  ASSERT_EQ(b->Liste()->count(), 1);
  // One row with one heat generator: "Kaskade"/"Sammler" is disabled.
  CListDialog* zeile = b->Liste()->Zeile(0);
  EXPECT_FALSE(Feld(zeile, 1217)->isEnabled());
  EXPECT_FALSE(Feld(zeile, 1218)->isEnabled());  // no flue-gas/exhaust-air plant

  Waehle(b->Anzahl(), 2);
  ASSERT_EQ(b->Liste()->count(), 3);
  EXPECT_EQ(Feld<QLineEdit>(b->Liste()->Zeile(2), 1763)->text(), "3");
  EXPECT_EQ(kopie->m_FstJeBelegung[2].Wert, 1);
  EXPECT_EQ(doc->Mehrfachbelegung, 1);
  // A new plant calculates restrictively: no calculation-case page.
  EXPECT_EQ(Kinder(), QStringList({"Belegungstabelle", "Gruppierungen", "Anzahl Verbindungsstücke"}));
  Bild(master, "belegungstabelle");

  Waehle(b->Anzahl(), 0);
  EXPECT_EQ(b->Liste()->count(), 1);
  EXPECT_EQ(kopie->m_FstJeBelegung[2].Wert, 0);
  EXPECT_EQ(doc->Mehrfachbelegung, 0);
  EXPECT_EQ(Kinder(), QStringList({"Belegungstabelle", "Komponenten"}));

  // One occupancy with two heat generators is multiple occupancy.
  zeile = b->Liste()->Zeile(0);
  Waehle(Feld<QComboBox>(zeile, 1216), 1);
  EXPECT_TRUE(Feld(zeile, 1217)->isEnabled());
  EXPECT_EQ(doc->Mehrfachbelegung, 1);
  // Cancel leaves the plant as it was, the switch the occupancy page made
  // at once included.
  Waehle(b->Anzahl(), 3);
  EXPECT_EQ(doc->Aufbau.m_AnzBelegungen.Wert, 4);
  Feld<QPushButton>(master, 2)->click();
  QApplication::processEvents();
  EXPECT_EQ(doc->Mehrfachbelegung, 0);
  EXPECT_EQ(doc->Aufbau.m_AnzBelegungen.Wert, 1);
  EXPECT_EQ(doc->Aufbau.m_FstJeBelegung[0].Wert, 1);
  EXPECT_EQ(master->Baum()->topLevelItem(1)->childCount(), 2);  // "Belegungstabelle", "Komponenten"

  // Escape on the section-count page cancels the master too.
  ASSERT_TRUE(master->ZeigeBefehl(32777));
  ASSERT_TRUE(WaehleSeite("Belegungstabelle"));
  Waehle(dynamic_cast<CPInitBeleg*>(master->AktuelleSeite())->Anzahl(), 1);
  ASSERT_TRUE(WaehleSeite("Anzahl Verbindungsstücke"));
  QTest::keyClick(master->AktuelleSeite(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(master->isVisible());
  EXPECT_EQ(doc->Mehrfachbelegung, 0);
}

TEST_F(AufbauTest, GruppenZeilenNachAnschlussart) {
  zv::plant::g_Restriktiv = 0;  // "keine Einschränkungen": the calculation-case page too
  ASSERT_TRUE(WaehleSeite("Belegungstabelle"));
  auto* b = dynamic_cast<CPInitBeleg*>(master->AktuelleSeite());
  Waehle(b->Anzahl(), 1);
  Waehle(Feld<QComboBox>(b->Liste()->Zeile(0), 1216), 1);  // 2 heat generators in occupancy 1
  Waehle(Feld<QComboBox>(b->Liste()->Zeile(0), 1217), 1);  // on a collector
  auto labels = [&](CInitSeite* s) {
    QStringList l;
    for (int i = 0; i < s->Liste()->count(); ++i) l << Feld<QLineEdit>(s->Liste()->Zeile(i), 1218)->text();
    return l;
  };
  ASSERT_TRUE(WaehleSeite("Anzahl Verbindungsstücke"));
  auto* v = dynamic_cast<PInitAnzVerb*>(master->AktuelleSeite());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(labels(v), QStringList({"1.1", "1.2", "1.3", "1.4", "2.1"}));
  EXPECT_EQ(Feld<QLabel>(v->Liste()->Zeile(0), 1765)->text(), "Anzahl :");
  Waehle(Feld<QComboBox>(v->Liste()->Zeile(1), 1215), 1);
  EXPECT_EQ(kopie->m_VerbAbschnitte.At(0, 1).Wert, 2);
  Bild(master, "anzahl_verbindungsstuecke");
  ASSERT_TRUE(WaehleSeite("Belegungstabelle"));
  Waehle(Feld<QComboBox>(b->Liste()->Zeile(0), 1217), 0);  // cascade
  ASSERT_TRUE(WaehleSeite("Anzahl Verbindungsstücke"));
  EXPECT_EQ(labels(v), QStringList({"1.1", "1.2", "1.3", "2.1"}));

  ASSERT_TRUE(WaehleSeite("Gruppierungen"));
  auto* g = dynamic_cast<PInitGruppe*>(master->AktuelleSeite());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(labels(g), QStringList({"1.1", "1.2", "2.1"}));
  Waehle(Feld<QComboBox>(g, 1215), 2);  // chimney sections
  EXPECT_EQ(labels(g), QStringList({"1", "2"}));
  EXPECT_EQ(g->Schemamodus, 4);
  Waehle(Feld<QComboBox>(g->Liste()->Zeile(1), 1215), 98);
  EXPECT_EQ(kopie->m_VerbSchalter3.At(1, 0).Wert, 98);
  Waehle(Feld<QComboBox>(g->Liste()->Zeile(1), 1215), 0);  // "-"
  EXPECT_EQ(kopie->m_VerbSchalter3.At(1, 0).Wert, 0);
  Bild(master, "gruppierungen");

  ASSERT_TRUE(WaehleSeite("Berechnungsnachweis"));
  auto* f = dynamic_cast<PInitFSTBerech*>(master->AktuelleSeite());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(labels(f), QStringList({"1.1", "1.2", "2.1"}));
  Waehle(Feld<QComboBox>(f->Liste()->Zeile(2), 1786), 1);  // "Aus" for the temperature condition
  EXPECT_EQ(kopie->m_FstTemperatur.At(1, 0).Wert, 1);
  Bild(master, "berechnungsnachweis");
}

// The row dialog of the calculation-case page on its own.
TEST_F(AnlageTest, BerechnungsnachweisZeileZeigtUndSpeichertIhreSechsWahlen) {
  CWShort w[6] = {CWShort(0), CWShort(1), CWShort(2), CWShort(0), CWShort(1), CWShort(0)};
  CWShort* faelle[6] = {&w[0], &w[1], &w[2], &w[3], &w[4], &w[5]};
  CDlfFSTNachweis zeile;
  zeile.SetzeZeile("1.2", faelle);
  zeile.show();
  EXPECT_EQ(Feld<QLineEdit>(&zeile, 1218)->text(), "1.2");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Feld<QComboBox>(&zeile, 1782 + i)->currentIndex(), w[i].Wert) << i;
  EXPECT_EQ(Feld<QComboBox>(&zeile, 1782)->itemText(2), "-");
  Waehle(Feld<QComboBox>(&zeile, 1785), 1);  // each alone at part load: "Aus"
  EXPECT_EQ(w[3].Wert, 1);
  Bild(&zeile, "fst_nachweis");

  // Without all six switches only the label is exchanged.
  CWShort a(1);
  CWShort* halb[6] = {&a, nullptr, nullptr, nullptr, nullptr, nullptr};
  CDlfFSTNachweis teil;
  teil.SetzeZeile("2.1", halb);
  EXPECT_EQ(Feld<QComboBox>(&teil, 1782)->currentIndex(), 0);
  Waehle(Feld<QComboBox>(&teil, 1782), 2);
  EXPECT_EQ(a.Wert, 1);
  EXPECT_EQ(Feld<QLineEdit>(&teil, 1218)->text(), "2.1");
}

TEST_F(AnlageTest, VariantennameHoechstens50ZeichenAbbrechenLaesstIhnLeer) {
  CDlgVariante d;
  d.show();
  QTest::keyClicks(d.Feld(), QString(60, QChar('x')));
  EXPECT_EQ(d.Feld()->text().size(), 50);
  Bild(&d, "variante");
  d.reject();
  EXPECT_TRUE(d.Name.empty());
  d.accept();
  EXPECT_EQ(d.Name, std::string(50, 'x'));
}

TEST(CustComboTest, SichtbarerTeilBildUndTippen) {
  CCustComboBox c;
  c.NeuerEintrag("Bogen 90°;|3");
  c.NeuerEintrag("Unterdruck;@485");
  c.NeuerEintrag("@Formstücke");
  c.NeuerEintrag("Bogen 45°");
  EXPECT_EQ(CCustComboBox::Zerlege("Bogen 90°;|3").Nummer, 150);
  EXPECT_EQ(CCustComboBox::Zerlege("Bogen 90°;|3").TextAb, 40);
  EXPECT_EQ(CCustComboBox::Zerlege("Unterdruck;@485").Nummer, 485);
  EXPECT_EQ(CCustComboBox::Zerlege("@Formstücke").Art, 3);
  c.setCurrentIndex(0);
  EXPECT_EQ(c.LeseText(), "Bogen 90°");
  c.SetzeText(0, "Unterdruck");
  EXPECT_EQ(c.currentIndex(), 1);
  c.SetzeText(0, "gibt es nicht");
  EXPECT_EQ(c.currentIndex(), -1);
  c.SetzeText(0, "");
  EXPECT_EQ(c.currentIndex(), -1);
  QTest::keyClick(&c, Qt::Key_B);
  EXPECT_EQ(c.currentIndex(), 0);
  QTest::keyClick(&c, Qt::Key_B);
  EXPECT_EQ(c.currentIndex(), 3);
  QTest::keyClick(&c, Qt::Key_B);
  EXPECT_EQ(c.currentIndex(), 0);
}

}  // namespace
}  // namespace anlage_test
