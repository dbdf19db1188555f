// What a screen reader reads of a window laid out as the suite's dialogs
// are: fields named by the label beside them, by the row's label and the
// column's heading where they share one, by their group where two groups
// hold the same fields; symbol buttons by their tool tips.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/testbasis/namen.h"
#include "kwxlib/ui/vorlesen.h"

namespace {

QString Vorgelesen(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

template <class W>
W* Neu(QWidget* eltern, int id) {
  auto* w = new W(eltern);
  kwxui::SetzeId(w, id);
  return w;
}

QLineEdit* Feld(QWidget* d, int id) { return qobject_cast<QLineEdit*>(kwxui::GetDlgItem(d, id)); }

// A page as the input pages are built: a table of firing data with a row
// label, three columns and a unit, a period "von ... bis", two groups of
// the same address fields, a form, a field in a box of its cell, a
// symbol button with its tip and one the program names.
struct Seite : QDialog {
  Seite() {
    auto* haupt = new QVBoxLayout(this);
    auto* daten = new QGroupBox(QStringLiteral("Feuerungstechnische Daten"), this);
    auto* g = new QGridLayout(daten);
    g->addWidget(new QLabel(QStringLiteral("Volllast"), daten), 0, 1);
    g->addWidget(new QCheckBox(QStringLiteral("Tei&llast"), daten), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Einstellwert"), daten), 0, 3);
    auto* zeile = new QLabel(QStringLiteral("&Nennwärmeleistung"), daten);
    kwxui::SetzeId(zeile, 1036);
    g->addWidget(zeile, 1, 0);
    for (int s = 0; s < 3; ++s) g->addWidget(Neu<QLineEdit>(daten, s == 0 ? 1035 : s == 1 ? 124 : 130), 1, 1 + s);
    g->addWidget(new QLabel(QStringLiteral("kW"), daten), 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Abgas&temperatur"), daten), 2, 0);
    g->addWidget(Neu<QLineEdit>(daten, 112), 2, 1);
    g->addWidget(new QLabel(QStringLiteral("°C"), daten), 2, 4);
    // A list in a row of its own: its label, not the entry it shows.
    g->addWidget(new QLabel(QStringLiteral("B&rennstoffart"), daten), 4, 0);
    auto* brennstoff = Neu<QComboBox>(daten, 123);
    brennstoff->addItems({QStringLiteral("Erdgas E"), QStringLiteral("Heizöl EL")});
    g->addWidget(brennstoff, 4, 1, 1, 3);
    // "Kundennummer von [ ] bis [ ]" in one grid row.
    g->addWidget(new QLabel(QStringLiteral("Kundennummer"), daten), 3, 0);
    g->addWidget(new QLabel(QStringLiteral("von"), daten), 3, 1);
    g->addWidget(Neu<QLineEdit>(daten, 1018), 3, 2);
    g->addWidget(new QLabel(QStringLiteral("bis"), daten), 3, 3);
    g->addWidget(Neu<QLineEdit>(daten, 1006), 3, 4);
    haupt->addWidget(daten);

    // Two fields with a label each in one grid row, and a period of two
    // fields a side under headings: each reads its own label, never the
    // label of the field before it.
    auto* adresse = new QGroupBox(QStringLiteral("Empfänger"), this);
    auto* a = new QGridLayout(adresse);
    a->addWidget(new QLabel(QStringLiteral("Name 1"), adresse), 0, 0);
    a->addWidget(Neu<QLineEdit>(adresse, 1207), 0, 1);
    a->addWidget(new QLabel(QStringLiteral("Name 2"), adresse), 0, 2);
    a->addWidget(Neu<QLineEdit>(adresse, 1208), 0, 3);
    a->addWidget(new QLabel(QStringLiteral("Straße"), adresse), 1, 0);
    a->addWidget(Neu<QLineEdit>(adresse, 1209), 1, 1);
    a->addWidget(new QLabel(QStringLiteral("PLZ"), adresse), 1, 2);
    a->addWidget(Neu<QLineEdit>(adresse, 1544), 1, 3);
    haupt->addWidget(adresse);
    auto* zeitraum = new QGroupBox(QStringLiteral("Zeitraum"), this);
    auto* z = new QGridLayout(zeitraum);
    for (int s : {1, 4}) {
      z->addWidget(new QLabel(QStringLiteral("M"), zeitraum), 0, s);
      z->addWidget(new QLabel(QStringLiteral("JJJJ"), zeitraum), 0, s + 1);
      z->addWidget(new QLabel(s == 1 ? QStringLiteral("von") : QStringLiteral("bis"), zeitraum), 1, s - 1);
      z->addWidget(Neu<QLineEdit>(zeitraum, 1010 + s), 1, s);
      z->addWidget(Neu<QLineEdit>(zeitraum, 1011 + s), 1, s + 1);
    }
    haupt->addWidget(zeitraum);

    for (const char* titel : {"Berechnungsempfänger", "Standort der Anlage"}) {
      auto* gruppe = new QGroupBox(QString::fromUtf8(titel), this);
      auto* f = new QFormLayout(gruppe);
      f->addRow(QStringLiteral("Name &1"), Neu<QLineEdit>(gruppe, titel[0] == 'B' ? 1227 : 1217));
      // A field with its button in a box of the form's cell.
      auto* box = new QHBoxLayout;
      box->addWidget(Neu<QLineEdit>(gruppe, titel[0] == 'B' ? 1564 : 1545));
      auto* pfeil = Neu<QPushButton>(gruppe, titel[0] == 'B' ? 1553 : 1554);
      pfeil->setText(titel[0] == 'B' ? QStringLiteral("▼") : QStringLiteral("▲"));
      pfeil->setToolTip(titel[0] == 'B' ? QStringLiteral("Empfänger als Standort übernehmen.")
                                        : QStringLiteral("Standort als Empfänger übernehmen."));
      box->addWidget(pfeil);
      f->addRow(QStringLiteral("PLZ Ort:"), box);
      haupt->addWidget(gruppe);
    }
    // A field placed by coordinates, its label left of it on its line.
    auto* frei = new QWidget(this);
    frei->setMinimumSize(400, 60);
    auto* l = new QLabel(QStringLiteral(" Match&code"), frei);
    l->setGeometry(0, 10, 90, 20);
    Neu<QLineEdit>(frei, 1002)->setGeometry(100, 8, 120, 24);
    auto* einheit = new QLabel(QStringLiteral("€"), frei);
    einheit->setGeometry(224, 10, 20, 20);
    auto* rabatt = new QLabel(QStringLiteral("Materialrabatt"), frei);
    rabatt->setGeometry(250, 10, 90, 20);
    Neu<QLineEdit>(frei, 1163)->setGeometry(342, 8, 50, 24);
    haupt->addWidget(frei);
    // A proof laid out in tables, read through the text interface.
    auto* nachweis = Neu<QTextBrowser>(this, 1500);
    nachweis->setHtml(QStringLiteral("<p>Funktionsnachweis</p><table><tr><td>Tiob</td><td>15,5 °C</td></tr>"
                                     "<tr><td>Tg</td><td>0 °C</td></tr></table>"));
    kwxui::SetzeVorlesename(nachweis, QStringLiteral("Nachweis"));
    haupt->addWidget(nachweis);
    auto* knoepfe = new QHBoxLayout;
    auto* zurueck = Neu<QPushButton>(this, 1016);
    zurueck->setText(QStringLiteral("<<<"));
    kwxui::SetzeVorlesename(zurueck, QStringLiteral("Voriger Kunde"));
    knoepfe->addWidget(zurueck);
    knoepfe->addWidget(Neu<QPushButton>(this, 1));
    haupt->addLayout(knoepfe);
    static_cast<QPushButton*>(kwxui::GetDlgItem(this, 1))->setText(QStringLiteral("&Weiter"));
  }
};

TEST(UiVorlesen, FelderHeissenNachIhrerBeschriftung) {
  Seite d;
  d.show();
  QApplication::processEvents();
  const std::pair<int, const char*> erwartet[] = {
      {1035, "Nennwärmeleistung, Volllast"},
      {124, "Nennwärmeleistung, Teillast"},
      {130, "Nennwärmeleistung, Einstellwert"},
      {112, "Abgastemperatur"},
      {123, "Brennstoffart"},
      {1018, "Kundennummer von"},
      {1006, "Kundennummer bis"},
      {1208, "Name 2"},
      {1544, "PLZ"},
      {1011, "von"},
      {1012, "von, JJJJ"},
      {1014, "bis"},
      {1015, "bis, JJJJ"},
      {1227, "Name 1, Berechnungsempfänger"},
      {1217, "Name 1, Standort der Anlage"},
      {1564, "PLZ Ort, Berechnungsempfänger"},
      {1545, "PLZ Ort, Standort der Anlage"},
      {1553, "Empfänger als Standort übernehmen"},
      {1554, "Standort als Empfänger übernehmen"},
      {1002, "Matchcode"},
      {1163, "Materialrabatt"},
      {1016, "Voriger Kunde"},
      {1, "Weiter"},
  };
  for (auto [id, name] : erwartet)
    EXPECT_EQ(Vorgelesen(kwxui::GetDlgItem(&d, id)), QString::fromUtf8(name)) << id;
  EXPECT_TRUE(kwxui::test::Vorlesbar(&d));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(kwxui::GetDlgItem(&d, 123))->text(QAccessible::Value),
            QStringLiteral("Erdgas E"));
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(kwxui::GetDlgItem(&d, 1500))->textInterface();
  ASSERT_NE(text, nullptr);
  // Each character of the document as one to read, the frames' marks and
  // the paragraph ends as line ends.
  const auto* browser = static_cast<QTextBrowser*>(kwxui::GetDlgItem(&d, 1500));
  EXPECT_EQ(text->characterCount(), browser->document()->characterCount() - 1);
  const QString gelesen = text->text(0, text->characterCount());
  EXPECT_TRUE(gelesen.startsWith(QStringLiteral("Funktionsnachweis\n"))) << gelesen.toStdString();
  EXPECT_TRUE(gelesen.contains(QStringLiteral("Tiob\n15,5 °C\nTg\n0 °C"))) << gelesen.toStdString();

  // A row label the program changes is read anew once the field takes the
  // focus.
  static_cast<QLabel*>(kwxui::GetDlgItem(&d, 1036))->setText(QStringLiteral("Normvolume&nstrom"));
  d.activateWindow();
  (void)QTest::qWaitForWindowActive(&d);
  Feld(&d, 124)->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Vorgelesen(Feld(&d, 124)), QStringLiteral("Normvolumenstrom, Teillast"));
  EXPECT_EQ(Vorgelesen(Feld(&d, 1035)), QStringLiteral("Normvolumenstrom, Volllast"));
}

// The check of the test base finds what a screen reader cannot read.
TEST(UiVorlesen, PruefungFindetWasNichtVorlesbarIst) {
  QDialog d;
  d.setWindowTitle(QStringLiteral("Probe"));
  auto* l = new QVBoxLayout(&d);
  auto* gruppe = new QGroupBox(QStringLiteral("Aufbau"), &d);
  auto* gl = new QVBoxLayout(gruppe);
  auto* a = Neu<QLineEdit>(gruppe, 10);
  auto* b = Neu<QLineEdit>(gruppe, 11);
  gl->addWidget(a);
  gl->addWidget(b);
  l->addWidget(gruppe);
  auto* ohne = Neu<QComboBox>(&d, 12);
  ohne->addItem(QStringLiteral("140"));
  l->addWidget(ohne);
  auto* punkte = Neu<QPushButton>(&d, 13);
  punkte->setText(QStringLiteral("..."));
  l->addWidget(punkte);
  // A field read with the label of the field before it.
  auto* reihe = new QHBoxLayout;
  reihe->addWidget(new QLabel(QStringLiteral("Straße"), &d));
  reihe->addWidget(Neu<QLineEdit>(&d, 14));
  reihe->addWidget(new QLabel(QStringLiteral("PLZ"), &d));
  kwxui::SetzeVorlesename(Neu<QLineEdit>(&d, 15), QStringLiteral("Straße PLZ"));
  reihe->addWidget(kwxui::GetDlgItem(&d, 15));
  l->addLayout(reihe);
  d.show();
  QApplication::processEvents();
  // Nothing names them: the toolkit reads the group's title on both
  // fields, the box's entry and the dots.
  const auto z = kwxui::test::ZaehleNamensFehler(kwxui::test::NamensFehler(&d));
  EXPECT_EQ(z.count("kein Name") ? z.at("kein Name") : 0, 1);  // the combo box reads its entry only
  EXPECT_EQ(z.count("Symbol") ? z.at("Symbol") : 0, 1);
  EXPECT_EQ(z.count("Gruppentitel") ? z.at("Gruppentitel") : 0, 2);
  EXPECT_EQ(z.count("doppelt") ? z.at("doppelt") : 0, 1);
  EXPECT_EQ(z.count("verbunden") ? z.at("verbunden") : 0, 1);
}

}  // namespace
