// The basic-data page in the master (the ambient sets, the binding
// proposals, the preset of the site height, the labels of multiple
// occupancy) and the steam boiler's mass-flow dialog.
#include <QLabel>
#include <QPushButton>

#include "anlage_umfeld.h"
#include "calc/dialogs/anlage/grunddaten_seite.h"
#include "calc/dialogs/anlage/massenstrom_dialog.h"
#include "calc/tables/plzort_tabelle.h"
#include "kwxlib/ui/controls.h"
#include "platform/profile/inifile.h"

namespace anlage_test {
namespace {

using namespace zv::dlg;

class GrunddatenTest : public AnlageTest {
 protected:
  CDlgGrunddaten* Oeffne() {
    EXPECT_TRUE(master->ZeigeBefehl(40001));
    QApplication::processEvents();
    return dynamic_cast<CDlgGrunddaten*>(master->AktuelleSeite());
  }
};

TEST_F(GrunddatenTest, SaetzeBehaltenIhreWerteUndWerdenBeschriftet) {
  ProfilSchreibeString("Global", "Tuev", "0");
  CDlgGrunddaten* s = Oeffne();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(master->Titelband()->text().toStdString(), "Grunddaten der Berechnung");
  Tippe(Feld<QLineEdit>(s, 1077), "-3");
  QTest::keyClick(Feld<QLineEdit>(s, 1077), Qt::Key_Tab);  // leaving the field: the user's value
  Waehle(Feld<QComboBox>(s, 1685), 2);
  EXPECT_DOUBLE_EQ(s->Arbeitskopie.m_Tuo[0].Wert, -3.0);
  EXPECT_EQ(Feld<QLabel>(s, 1687)->text().toStdString(), "- im &Freien (L<=5m)");
  EXPECT_TRUE(Feld(s, 1693)->isVisible());
  EXPECT_FALSE(Feld(s, 1090)->isVisible());
  Tippe(Feld<QLineEdit>(s, 1077), "-7");
  QTest::keyClick(Feld<QLineEdit>(s, 1077), Qt::Key_Tab);
  Bild(master, "grunddaten_satz2");
  Waehle(Feld<QComboBox>(s, 1685), 0);
  EXPECT_EQ(Feld<QLineEdit>(s, 1077)->text().toStdString(), "-3");
  EXPECT_DOUBLE_EQ(s->Arbeitskopie.m_Tuo[2].Wert, -7.0);
  EXPECT_EQ(Feld<QLabel>(s, 1689)->text().toStdString(), "- &Mündung (trocken)");
  EXPECT_FALSE(Feld(s, 1078)->isVisible());
  EXPECT_TRUE(Feld(s, 1686)->isVisible());
  // "Weiter" takes both sets back; the set shown last is not stored.
  Feld<QPushButton>(master, 1)->click();
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(doc->Aufbau.m_Grunddaten.m_Tuo[0].Wert, -3.0);
  EXPECT_DOUBLE_EQ(doc->Aufbau.m_Grunddaten.m_Tuo[2].Wert, -7.0);
}

TEST_F(GrunddatenTest, VorgabenSindVerbindlichUndDieHoeheWirdVoreinstellung) {
  CDlgGrunddaten* s = Oeffne();  // the standard values are on for a new plant
  ASSERT_NE(s, nullptr);
  Bild(master, "grunddaten");
  for (int id : {1077, 1092, 1072, 1074, 1069, 1079, 1080, 1085})
    EXPECT_TRUE(Feld<QLineEdit>(s, id)->isReadOnly()) << id;
  EXPECT_FALSE(Feld<QLineEdit>(s, 1064)->isReadOnly());
  EXPECT_FALSE(Feld<QLineEdit>(s, 1068)->isReadOnly());
  Tippe(Feld<QLineEdit>(s, 1064), "512");
  EXPECT_EQ(s->OnVoreinstellung(&s->Arbeitskopie.m_Aussentemperatur[0]), 0);
  EXPECT_EQ(s->OnVoreinstellung(&s->Arbeitskopie.m_GeoHoehe), 1);
  EXPECT_DOUBLE_EQ(std::stod(ProfilLeseString("Grunddaten", "GeoHoehe", "0")), 512.0);
  EXPECT_EQ(s->Arbeitskopie.m_GeoHoehe.Status, 2);
}

TEST_F(GrunddatenTest, OrtssucheSetztDieHoeheDesOrtes) {
  CPlzOrtTabelle& t = *db->m_pPlzOrt;
  long mitHoehe = 0, ohneHoehe = 0;
  for (long r = 1; r <= t.AnzahlSaetze() && (!mitHoehe || !ohneHoehe); ++r) {
    if (!t.GeheZu(r)) continue;
    const double h = t.Spalte("GEOH").Zahl();
    if (h == -99.0 && !ohneHoehe) ohneHoehe = r;
    if (h > 0 && !mitHoehe) mitHoehe = r;
  }
  ASSERT_GT(mitHoehe, 0);
  t.GeheZu(mitHoehe);
  const double erwartet = t.Spalte("GEOH").Zahl();
  long gewaehlt = mitHoehe;
  CDlgGrunddaten::OrtsSuche() = [&gewaehlt](QWidget*) { return gewaehlt; };
  CDlgGrunddaten* s = Oeffne();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->OnAuswahl(&s->Arbeitskopie.m_GeoHoehe), 1);
  EXPECT_DOUBLE_EQ(s->Arbeitskopie.m_GeoHoehe.Wert, erwartet);
  EXPECT_EQ(s->Arbeitskopie.m_GeoHoehe.Status, 2);
  // A place without a known height changes nothing.
  if (ohneHoehe) {
    gewaehlt = ohneHoehe;
    s->OnAuswahl(&s->Arbeitskopie.m_GeoHoehe);
    EXPECT_DOUBLE_EQ(s->Arbeitskopie.m_GeoHoehe.Wert, erwartet);
  }
  EXPECT_EQ(s->OnAuswahl(&s->Arbeitskopie.m_Aussentemperatur[0]), 0);  // F4 only for the height
  CDlgGrunddaten::OrtsSuche() = {};
}

TEST_F(GrunddatenTest, MehrfachbelegungBeschriftetDieAussentemperaturen) {
  doc->Abfrage(85, 1, 0);
  CDlgGrunddaten* s = Oeffne();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Feld<QLabel>(s, 1431)->text().toStdString(), "- für Druckbedingung");
  EXPECT_EQ(Feld<QLabel>(s, 1088)->text().toStdString(), "- für Temperaturbedingung");
  EXPECT_TRUE(Feld(s, 1074)->isVisible());
}

TEST_F(AnlageTest, MassenstromRechnetUndKopiertDieZeilen) {
  CDlgCalcMassenstrom d;
  d.Rechner.m_Modus = 4;
  d.Rechner.m_Dampfmenge.Wert = 1000;
  d.Rechner.m_Wirkungsgrad.Wert = 90;
  d.Rechner.m_Abgastemperatur.Wert = 180;
  d.Rechner.m_Dampftemperatur.Wert = 180;
  d.Rechner.m_Speisewassertemperatur.Wert = 100;
  d.Rechner.m_Heizwert.Wert = 10;
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(Feld<QLabel>(&d, 1751)->text().toStdString(), "m³n/h");
  // The calculator's results reach the read-only fields.
  EXPECT_GT(d.Rechner.m_Brennstoffmenge.Wert, 0.0);
  EXPECT_TRUE(Feld<QLineEdit>(&d, 1226)->isReadOnly());
  const std::string t = d.ZwischenablageText();
  EXPECT_EQ(t.rfind("Parameter\r\n", 0), 0u);
  // A row without a unit still ends its line.
  char zeile[100];
  std::snprintf(zeile, sizeof zeile, "%-30s:%10s \r\n", "Luftüberschusss", Feld<QLineEdit>(&d, 1225)->text().toStdString().c_str());
  EXPECT_NE(t.find(zeile), std::string::npos) << t;
  EXPECT_NE(t.find("\r\nErgebnis\r\n"), std::string::npos);
  EXPECT_NE(t.find("kWh/kg\r\n"), std::string::npos);  // the unit the calculator works in
  EXPECT_EQ(t.substr(t.size() - 4), "\r\n\r\n");
  Bild(&d, "massenstrom");
  // A changed input recalculates at once.
  const double vorher = d.Rechner.m_Brennstoffmenge.Wert;
  Tippe(Feld<QLineEdit>(&d, 1749), "2000");
  d.OnWertGeaendert(1749, &d.Rechner.m_Dampfmenge);
  EXPECT_NEAR(d.Rechner.m_Brennstoffmenge.Wert, 2 * vorher, 0.2);
}

}  // namespace
}  // namespace anlage_test
