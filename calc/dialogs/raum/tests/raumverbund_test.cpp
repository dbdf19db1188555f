// The dialog "Verbrennungsluftverbund" with its room tree, driven by
// control id on a compound whose appliances the document would hand over.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "calc/dialogs/basis/custcombo.h"
#include "calc/dialogs/raum/bausteine.h"
#include "calc/dialogs/raum/raumbaum.h"
#include "calc/dialogs/raum/raumverbund.h"
#include "calc/dialogs/raum/raumvolumen.h"
#include "calc/plant/supply/umfeld.h"
#include "calc/tables/brennstoffe.h"
#include "seiten_umfeld.h"

namespace {

using namespace seiten_test;
using zv::dlg::CDlgErmRVolumen;
using zv::dlg::CDlgRaumVerbund;
using zv::dlg::CTreeLVerbund;
using zv::dlg::Sichtbar;

class RaumVerbundTest : public SeitenTest {
 protected:
  void SetUp() override {
    SeitenTest::SetUp();
    zv::supply::RegistriereZuluftTexte();
    // Fuel numbers 10 ... 13 are the rows of fuel groups 1 ... 4.
    g_Brennstoffe = CBrennstoffTabelle{};
    for (int i = 0; i < 4; ++i) {
      g_Brennstoffe.Zeilen[i].BRSTNR = 10 + i;
      g_Brennstoffe.Zeilen[i].GRUPPE = static_cast<std::uint16_t>(i + 1);
    }
    g_Brennstoffe.Letzte = 3;
  }
  void TearDown() override {
    g_Brennstoffe = CBrennstoffTabelle{};
    SeitenTest::TearDown();
  }
  // The two appliances of occupancy 1: a gas room heater of 11 kW, and an
  // oil stove of 5 kW that the compound puts into the installation room.
  void ZweiFeuerstaetten(CLuftVerbund& v) {
    v.SetzeFeuerstaette(0, 1, false, 4.0, 11.0, 0.0, "Gas-Raumheizer", 0xFFFFFFFFu, nullptr);
    v.SetzeFeuerstaette(0, 12, false, 4.0, 5.0, 0.0, "Ölofen", 0xFFFFFFFFu, nullptr);
  }
  static std::string Label(QWidget* d, int id) { return Id<QLabel>(d, id)->text().toStdString(); }
  static void Waehle(QComboBox* c, int index) {
    c->setCurrentIndex(index);
    QApplication::processEvents();
  }
  static void Waehle(CDlgRaumVerbund& d, CDlgRaumVerbund::Combo c, int index) { Waehle(d.Kombi(c), index); }
  static QTreeWidgetItem* Eintrag(CDlgRaumVerbund& d, const char* name) {
    const auto treffer = d.Baum()->findItems(QString::fromUtf8(name), Qt::MatchExactly | Qt::MatchRecursive);
    return treffer.isEmpty() ? nullptr : treffer.front();
  }
};

// The two-room, two-appliance compound, entered through the dialog: the
// installation room of 20 m³ with a window, a further room added with
// "Hinzufügen", renamed "Wohnzimmer", 30 m³ behind an open passage with a
// window. Volume: 50 m³ against 11 kW; demand 17.6 + 8.0 m³/h against the
// windows' 8.0 + 12.0 m³/h.
TEST_F(RaumVerbundTest, ZweiRaeumeZweiFeuerstaettenUeberDenDialog) {
  CDlgRaumVerbund d(nullptr, false, false);
  ZweiFeuerstaetten(d.Verbund);
  d.show();
  ASSERT_NE(d.Baum()->currentItem(), nullptr);
  EXPECT_EQ(d.Baum()->currentItem()->text(0), "Aufstellraum");
  EXPECT_EQ(Id<QGroupBox>(&d, 1470)->title(), "Aufstellraum");
  EXPECT_FALSE(Sichtbar(&d, 1217));  // no door row for the installation room
  EXPECT_EQ(d.Kombi(CDlgRaumVerbund::ZULUFT)->count(), 4);
  Tippe(&d, 1219, "20");
  Waehle(d, CDlgRaumVerbund::FENSTER, 1);

  Id<QPushButton>(&d, 1535)->click();
  QApplication::processEvents();
  QTreeWidgetItem* neu = d.Baum()->currentItem();
  ASSERT_NE(neu, nullptr);
  EXPECT_EQ(neu->text(0), "Sonstige");
  EXPECT_EQ(Id<QGroupBox>(&d, 1470)->title(), "Sonstige");
  EXPECT_TRUE(Sichtbar(&d, 1217));
  EXPECT_EQ(d.Kombi(CDlgRaumVerbund::ZULUFT)->count(), 3);  // no duct for a further room
  neu->setText(0, QStringLiteral("Wohnzimmer"));             // as the in-place edit ends
  EXPECT_EQ(Id<QGroupBox>(&d, 1470)->title(), "Wohnzimmer");
  Tippe(&d, 1219, "30");
  Waehle(d, CDlgRaumVerbund::TUER, 9);
  // The entries carry their bitmap after the visible text.
  auto* tuer = dynamic_cast<zv::dlg::CCustComboBox*>(d.Kombi(CDlgRaumVerbund::TUER));
  ASSERT_NE(tuer, nullptr);
  EXPECT_EQ(tuer->LeseText(), "Offener Durchgang");
  EXPECT_EQ(tuer->GetEintragText(9), "Offener Durchgang;@400");
  Waehle(d, CDlgRaumVerbund::FENSTER, 1);

  EXPECT_EQ(Label(&d, 1533), "39.0 m³ >> erfüllt");
  EXPECT_EQ(Label(&d, 1534), "-5.6 m³/h >> nicht erfüllt");
  EXPECT_EQ(Label(&d, 1520), "25.6");
  EXPECT_EQ(Label(&d, 1523), "12.0");  // the living room's own supply
  EXPECT_EQ(Label(&d, 1532), "Gas-Raumheizer");
  EXPECT_EQ(Label(&d, 1524), "11.0 kW");
  EXPECT_EQ(Label(&d, 1525), "4.0 Pa");
  EXPECT_TRUE(Id(&d, 1533)->styleSheet().contains("0,128,0"));
  EXPECT_TRUE(Id(&d, 1534)->styleSheet().contains("255,0,0"));
  Bild(&d, "raumverbund");

  d.DialogSchliessen();
  EXPECT_TRUE(d.Uebernommen());
  CLVRaum* aufstell = d.Verbund.Aufstellraum(1);
  ASSERT_NE(aufstell, nullptr);
  EXPECT_DOUBLE_EQ(aufstell->Raumvolumen.Wert, 20.0);
  EXPECT_EQ(aufstell->Fenster.Wert, 1);
  ASSERT_NE(aufstell->Unterraum, nullptr);
  EXPECT_EQ(aufstell->Unterraum->Name, "Wohnzimmer");
  EXPECT_EQ(aufstell->Unterraum->Tuer.Wert, 9);
  EXPECT_EQ(aufstell->Unterraum->Nummer, 1u);
  // With the window of the living room gone the balance is worse, and the
  // verdict of the volume stays.
  d.show();
  d.Baum()->setCurrentItem(Eintrag(d, "Wohnzimmer"));
  Waehle(d, CDlgRaumVerbund::FENSTER, 0);
  EXPECT_EQ(Label(&d, 1533), "39.0 m³ >> erfüllt");
  EXPECT_EQ(Label(&d, 1534), "-17.6 m³/h >> nicht erfüllt");
}

// The project node cannot be edited; an occupancy stands for its first room,
// an occupancy without rooms is refused like the project.
TEST_F(RaumVerbundTest, ProjektUndBelegungSindNichtZuBearbeiten) {
  CDlgRaumVerbund d(nullptr, false, false);
  ZweiFeuerstaetten(d.Verbund);
  d.Verbund.LegeBelegungAn(2);
  d.Verbund.Aufstellraum(2)->Name = "Keller";
  d.show();
  d.Baum()->setCurrentItem(Eintrag(d, "Belegung 2"));
  EXPECT_EQ(d.Baum()->currentItem()->text(0), "Keller");
  EXPECT_EQ(d.Verbund.AktuelleBelegung, 2);
  EXPECT_TRUE(Meldungen().empty());
  d.Baum()->setCurrentItem(Eintrag(d, "Projekt"));
  EXPECT_EQ(d.Baum()->currentItem()->text(0), "Keller");
  ASSERT_EQ(Meldungen().size(), 1u);
  EXPECT_EQ(Meldungen()[0], "Projekt und Belegung können nicht bearbeitet werden.");
  // An occupancy whose installation room is gone (the dialog shows another
  // room meanwhile: the model's room is removed behind its back).
  d.Baum()->setCurrentItem(Eintrag(d, "Belegung 1"));
  d.Verbund.Wurzel->FindeBelegung(2)->Unterraum.reset();
  d.Baum()->setCurrentItem(Eintrag(d, "Belegung 2"));
  EXPECT_EQ(Meldungen().size(), 2u);
}

// Supply and exhaust rows follow their kind; the additional appliance binds
// its edit to the power, the surface of a tiled stove or the firebox
// opening of an open fireplace, whose "..." computes it.
TEST_F(RaumVerbundTest, ZeilenFolgenDerAuswahl) {
  CDlgRaumVerbund d(nullptr, false, false);
  ZweiFeuerstaetten(d.Verbund);
  d.show();
  d.Baum()->Befehl(CTreeLVerbund::ID_RAUM_ERSTER + 3);  // "Küche"
  EXPECT_EQ(d.Baum()->currentItem()->text(0), QString::fromUtf8("Küche"));
  EXPECT_FALSE(Sichtbar(&d, 1223));
  Waehle(d, CDlgRaumVerbund::ZULUFT, 2);  // "Öffnung ins Freie"
  EXPECT_TRUE(Sichtbar(&d, 1223));
  EXPECT_TRUE(Sichtbar(&d, 1539));
  Waehle(d, CDlgRaumVerbund::ZULUFT, 1);  // "Gebläse ins Freie"
  EXPECT_TRUE(Sichtbar(&d, 1223));
  EXPECT_FALSE(Sichtbar(&d, 1539));
  EXPECT_FALSE(Sichtbar(&d, 1222));
  Waehle(d, CDlgRaumVerbund::ABLUFT, 1);
  EXPECT_TRUE(Sichtbar(&d, 1222));

  CLVRaum* kueche = d.Verbund.AktuellerRaum;
  Waehle(d, CDlgRaumVerbund::FEUERSTAETTE, 10);  // "Offener Kamin"
  EXPECT_EQ(Label(&d, 1530), "Feuerraum");
  EXPECT_TRUE(Sichtbar(&d, 1517));
  EXPECT_TRUE(d.IstAngemeldet(&kueche->Feuerraumoeffnung));
  BeimNaechstenDialog<zv::dlg::CDlgErmFraum>([](zv::dlg::CDlgErmFraum* f) {
    f->Breite.Wert = 0.6;
    f->Hoehe.Wert = 0.5;
    f->WerteAustauschen(false);
    Tippe(f, 1219, "0.5");
    f->DialogSchliessen();
  });
  Id<QPushButton>(&d, 1517)->click();
  EXPECT_NEAR(kueche->Feuerraumoeffnung.Wert, 0.3, 1e-12);
  EXPECT_EQ(kueche->Feuerraumoeffnung.Status, 2);
  Bild(&d, "raumverbund_kamin");
  Waehle(d, CDlgRaumVerbund::FEUERSTAETTE, 8);  // "Kaminofen"
  EXPECT_EQ(Label(&d, 1530), "Leistung");
  EXPECT_FALSE(Sichtbar(&d, 1517));
  EXPECT_TRUE(d.IstAngemeldet(&kueche->Leistung));
  EXPECT_FALSE(d.IstAngemeldet(&kueche->Feuerraumoeffnung));
  Waehle(d, CDlgRaumVerbund::FEUERSTAETTE, 9);  // "Kachelofen"
  EXPECT_EQ(Label(&d, 1530), "Oberfläche");
  Waehle(d, CDlgRaumVerbund::FEUERSTAETTE, 0);
  EXPECT_FALSE(Sichtbar(&d, 1218));
}

// The room-volume "..." seeds the dialog with the room's dimensions and
// takes the volume as a value set by the program.
TEST_F(RaumVerbundTest, RaumvolumenErmitteln) {
  CDlgRaumVerbund d(nullptr, false, false);
  ZweiFeuerstaetten(d.Verbund);
  d.Verbund.Aufstellraum(1)->Volumenhilfe = std::make_unique<CRaum>();
  d.Verbund.Aufstellraum(1)->Volumenhilfe->Laenge.Wert = 4.0;
  d.show();
  BeimNaechstenDialog<CDlgErmRVolumen>([](CDlgErmRVolumen* r) {
    EXPECT_DOUBLE_EQ(r->Raum.Laenge.Wert, 4.0);
    Tippe(r, 1219, "5");
    Tippe(r, 1222, "2.5");
    r->DialogSchliessen();
  });
  Id<QPushButton>(&d, 1518)->click();
  CLVRaum* raum = d.Verbund.Aufstellraum(1);
  EXPECT_DOUBLE_EQ(raum->Raumvolumen.Wert, 50.0);
  EXPECT_EQ(raum->Raumvolumen.Status, 2);
  ASSERT_NE(raum->Volumenhilfe, nullptr);
  EXPECT_DOUBLE_EQ(raum->Volumenhilfe->Grundflaeche.Wert, 20.0);
  EXPECT_EQ(Id<QLineEdit>(&d, 1219)->text(), "50*");
  EXPECT_EQ(Label(&d, 1533), "39.0 m³ >> erfüllt");
  // Typing a volume drops the dimensions.
  Tippe(&d, 1219, "10");
  EXPECT_EQ(raum->Volumenhilfe, nullptr);
  EXPECT_EQ(Label(&d, 1533), "-1.0 m³ >> nicht erfüllt");
  EXPECT_TRUE(Id(&d, 1533)->styleSheet().contains("255,0,0"));
}

// Inserting on an occupancy and deleting the installation room are refused;
// deleting the first of two further rooms keeps the second; the Insert and
// Delete keys act on the selected room; the menu lists the rooms.
TEST_F(RaumVerbundTest, RaumbaumEinfuegenUndLoeschen) {
  CDlgRaumVerbund d(nullptr, false, false);
  ZweiFeuerstaetten(d.Verbund);
  d.show();
  CTreeLVerbund* baum = d.Baum();
  QTreeWidgetItem* aufstell = baum->currentItem();
  baum->Befehl(CTreeLVerbund::ID_RAUM_LOESCHEN);
  ASSERT_EQ(Meldungen().size(), 1u);
  EXPECT_EQ(Meldungen()[0], "An dieser Stelle kann kein Raum gelöscht werden.");
  d.Verbund.AktuellerRaum = nullptr;
  {
    const QSignalBlocker sperre(baum);
    baum->setCurrentItem(Eintrag(d, "Belegung 1"));
  }
  baum->Befehl(CTreeLVerbund::ID_RAUM_ERSTER + 3);
  ASSERT_EQ(Meldungen().size(), 2u);
  EXPECT_EQ(Meldungen()[1], "An dieser Stelle kann kein Raum eingefügt werden.");

  baum->setCurrentItem(aufstell);
  baum->Befehl(CTreeLVerbund::ID_RAUM_ERSTER);  // 40027 "Wohzimmer" in the menu
  EXPECT_EQ(baum->currentItem()->text(0), "Wohnzimmer");
  baum->setCurrentItem(aufstell);
  baum->Befehl(CTreeLVerbund::ID_RAUM_ERSTER + 7);
  CLVRaum* raum = d.Verbund.Aufstellraum(1);
  ASSERT_NE(raum->Unterraum, nullptr);
  ASSERT_NE(raum->Unterraum->Naechster, nullptr);
  EXPECT_EQ(raum->Unterraum->Name, "Wohnzimmer");
  EXPECT_EQ(raum->Unterraum->Naechster->Name, "WC");
  EXPECT_EQ(raum->Unterraum->Naechster->Art, CLVRaum::RAUM);

  baum->setCurrentItem(Eintrag(d, "Wohnzimmer"));
  QTest::keyClick(baum, Qt::Key_Delete);
  QApplication::processEvents();
  ASSERT_NE(raum->Unterraum, nullptr);
  EXPECT_EQ(raum->Unterraum->Name, "WC");
  EXPECT_EQ(raum->Unterraum->Naechster, nullptr);
  EXPECT_EQ(Eintrag(d, "Wohnzimmer"), nullptr);
  EXPECT_EQ(baum->currentItem(), aufstell);
  EXPECT_EQ(d.Verbund.AktuellerRaum, raum);

  baum->setCurrentItem(Eintrag(d, "WC"));
  QTest::keyClick(baum, Qt::Key_Insert);
  QApplication::processEvents();
  EXPECT_EQ(baum->currentItem()->text(0), "Sonstige");
  EXPECT_EQ(raum->Unterraum->Unterraum->Name, "Sonstige");

  std::unique_ptr<QMenu> menue(baum->BaueKontextmenue(nullptr));
  ASSERT_FALSE(menue->actions().isEmpty());
  QMenu* einfuegen = menue->actions()[0]->menu();
  ASSERT_NE(einfuegen, nullptr);
  EXPECT_EQ(einfuegen->actions()[0]->text(), "Wohzimmer");
  EXPECT_EQ(einfuegen->actions()[0]->data().toInt(), 40027);
  EXPECT_EQ(menue->actions()[1]->text(), QString::fromUtf8("Raum löschen"));
}

// Multiple occupancy hides the duct switch; an open fireplace names the
// pressure a pressure difference; without a supply-duct dialog the duct
// "..." stays greyed and without pressure the dimensioning is refused.
TEST_F(RaumVerbundTest, MehrfachbelegungUndOffenerKamin) {
  CDlgRaumVerbund d(nullptr, true, true);
  ZweiFeuerstaetten(d.Verbund);
  d.Verbund.CalcWithVll = 1;
  d.show();
  EXPECT_EQ(d.Verbund.CalcWithVll, 0);
  EXPECT_FALSE(Sichtbar(&d, 1747));
  EXPECT_EQ(Label(&d, 1559), "Druckdifferenz :");
  EXPECT_FALSE(Id(&d, 1539)->isEnabled());

  CDlgRaumVerbund::SetzeZuluftDialog([](QWidget*, CVerbLuftTRGI&, double, double, double, bool, bool) { return false; });
  CDlgRaumVerbund e(nullptr, false, false);
  e.Verbund.SetzeFeuerstaette(0, 1, false, 0.0, 11.0, 0.0, "Therme", 0xFFFFFFFFu, nullptr);
  e.show();
  Waehle(e, CDlgRaumVerbund::ZULUFT, 3);
  EXPECT_TRUE(Id(&e, 1539)->isEnabled());
  Id<QPushButton>(&e, 1539)->click();
  ASSERT_FALSE(Meldungen().empty());
  EXPECT_EQ(Meldungen().back(),
            "Die Druckdifferenz ist nicht ausreichend.\nEine Zuluftleitung kann daher nicht dimensioniert werden.");
  CDlgRaumVerbund::SetzeZuluftDialog(nullptr);
}

// The remark button follows the remark dialog the program sets; the
// compound keeps what the dialog returns.
TEST_F(RaumVerbundTest, BemerkungUeberDenBemerkungsdialog) {
  {
    CDlgRaumVerbund d(nullptr, false, false);
    EXPECT_FALSE(kwxui::GetDlgItem(&d, 1630)->isEnabled());
  }
  std::string gesehen;
  CDlgRaumVerbund::SetzeBemerkungDialog([&](QWidget*, std::string& text) {
    gesehen = text;
    text = "Zuluft über Fenster";
    return true;
  });
  CDlgRaumVerbund d(nullptr, false, false);
  d.Verbund.Bemerkung = "alt";
  ASSERT_TRUE(kwxui::GetDlgItem(&d, 1630)->isEnabled());
  static_cast<QPushButton*>(kwxui::GetDlgItem(&d, 1630))->click();
  EXPECT_EQ(gesehen, "alt");
  EXPECT_EQ(d.Verbund.Bemerkung, "Zuluft über Fenster");
  CDlgRaumVerbund::SetzeBemerkungDialog(nullptr);
}

}  // namespace
