// The air-side pages as the program opens them: the combustion-air line of
// the installation room and of an air-flue chimney section, the overflow
// opening and the exhaust-air valves from the input master dialog, and the
// supply-air dialog from the room-air compound. Each is edited by control
// id; the plant edited through the pages calculates as the same plant
// changed in code.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include "calc/dialogs/abgas/luftleitung.h"
#include "calc/dialogs/abgas/zuluft.h"
#include "calc/dialogs/basis/master.h"
#include "calc/dialogs/raum/aufraum.h"
#include "calc/dialogs/raum/raum.h"
#include "calc/dialogs/raum/raumverbund.h"
#include "calc/document/run/beispielanlage.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/components/rohrteile.h"
#include "calc/physics/tabellen.h"
#include "calc/plant/parts/abluftventil.h"
#include "calc/plant/supply/rohrteile.h"
#include "calc/shell/planungsdaten.h"
#include "kwxlib/ui/controls.h"
#include "platform/system/files.h"
#include "umfeld.h"

namespace {

using namespace abgas_test;
using namespace zv::dlg;

void Baue(CZorvaneDoc& doc) {
  doc.SetzeAktuell();
  zv::shell::CPlanungsDaten daten;
  daten.Lese(*zv::sys::readFile(ZV_EXAMPLES "/einfamilienhaus.in"));
  ASSERT_EQ(zv::shell::BaueStapelAnlage(doc, daten), "");
}

void Rechne(CZorvaneDoc& doc) {
  doc.SetzeAktuell();
  zv::run::CRechenlauf lauf(doc);
  lauf.Automatisch = true;
  lauf.OnBerechnen();
}

// Every row of the proof's listing, and the room-air compound's rows.
std::vector<std::string> Zeilen(CZorvaneDoc& doc) {
  doc.SetzeAktuell();
  CAusgabeListe liste;
  int kapitel = 0;
  doc.SKopf.AlleAusgabeZeilen(kapitel, 0, liste);
  doc.SKopf.Muendung.AusgabeZeilen(liste, kapitel);
  doc.AufRaum.AusgabeZeilen(kapitel, liste);
  if (CModul* wurzel = doc.GetWurzel()) wurzel->ErgebnisZeilen(0, 1, kapitel, liste);
  if (doc.LuftVerbund.EingabeStatus == 1) doc.LuftVerbund.DruckZeilen(kapitel, liste);
  std::vector<std::string> z;
  for (const auto& r : liste) {
    std::string t = r->Nummer + " " + r->Bezeichnung;
    for (const auto& w : r->Wert) t += "|" + w;
    z.push_back(t + " " + r->Einheit);
  }
  return z;
}

std::string Katalogzeile(const std::string& bez) {
  for (const auto& z : zv::physics::Tabellen().ZetaKatalog())
    if (z.BEZ == bez) return z.BEZ + ";" + z.WERTE;
  return {};
}

// Fills a fitting row from the catalogue as the page does on a choice.
void Formstueck(CZeta& z, int zeile, int anzahl, const std::string& bez, unsigned maske) {
  z.Eintrag[zeile].Anzahl.Wert = anzahl;
  z.UebernehmeKatalogzeile(Katalogzeile(bez), maske, zeile, -1.0);
  z.ZetaEinesEintrags(zeile);
}

// The take-over of a section changed in code: the working copy as page 0.
struct KopieSeite : EingabeSeite {
  explicit KopieSeite(CModul* k) : k_(k) {}
  CModul* Kopie() const override { return k_; }
  CModul* k_;
};
template <class T>
void UebernimmInCode(T& modul, const std::function<void(T&)>& aenderung) {
  auto e = modul.OeffneEingabe();
  aenderung(*e.Kopie);
  KopieSeite s0(e.Kopie.get()), s1(e.Kopie.get()), s2(e.Kopie.get());
  EingabeSeiten seiten{&s0, &s1, &s2};
  modul.UebernehmeEingabe(seiten, nullptr, 0);
}

CVerbLuft& Leitung(CRohr& r) { return dynamic_cast<zv::supply::VerbLuftAdapter&>(*r.VerbLuft).Leitung; }

class LuftseitenTest : public SeitenTest {
 protected:
  void SetUp() override {
    SeitenTest::SetUp();
    RegistriereRaumSeiten();
  }
  void TearDown() override {
    delete master;
    SeitenTest::TearDown();
  }
  void OeffneMaster(CZorvaneDoc& doc) {
    doc.SetzeAktuell();
    master = new CZvnMasterDLG(doc, nullptr);
    master->BefehlPosten = [this](int b) { befehle.push_back(b); };
    master->resize(1100, 760);
    master->show();
    QApplication::processEvents();
  }
  // The child item of the current object by its text.
  QTreeWidgetItem* Kind(const char* text) const {
    QTreeWidgetItem* o = master->AktuellesObjekt();
    for (int i = 0; o && i < o->childCount(); ++i)
      if (o->child(i)->text(0) == QString::fromUtf8(text)) return o->child(i);
    return nullptr;
  }
  void WaehleKind(const char* text) {
    QTreeWidgetItem* k = Kind(text);
    ASSERT_NE(k, nullptr) << text;
    master->Baum()->setCurrentItem(k);
    QApplication::processEvents();
  }
  void Weiter() {
    qobject_cast<QPushButton*>(kwxui::GetDlgItem(master, 1))->click();
    QApplication::processEvents();
  }

  CZvnMasterDLG* master = nullptr;
  std::vector<int> befehle;
};

// The installation room supplied through a duct: "Verbrennungsluftleitung"
// on the room page gives the room its duct item, whose page is the
// combustion-air line page on the room's copy. Length, shape, diameter,
// roughness, air temperature and two 90° bends typed in, "Weiter" takes the
// room over; the calculated plant equals the plant changed in code, and
// differs from the plant before.
TEST_F(LuftseitenTest, LeitungDesAufstellraumsWieInCode) {
  CZorvaneDoc ui, code, vorher;
  Baue(ui);
  Baue(code);
  Baue(vorher);
  OeffneMaster(ui);
  ASSERT_TRUE(master->ZeigeBefehl(40006));
  QApplication::processEvents();
  auto* raum = dynamic_cast<CDlgAufRaum*>(master->AktuelleSeite());
  ASSERT_NE(raum, nullptr);
  qobject_cast<QRadioButton*>(kwxui::GetDlgItem(raum, 1126))->click();
  QApplication::processEvents();
  WaehleKind("Verbrennungsluftleitung");
  auto* l = dynamic_cast<CDlgVLuftLeitung*>(master->AktuelleSeite());
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(&l->Leitung(), &raum->Raum.Leitung);  // the room page's copy
  // Resistances only: neither silencer, transition nor damper.
  for (int id : {1263, 1133, 1136}) EXPECT_FALSE(kwxui::GetDlgItem(l, id)->isVisible()) << id;
  EXPECT_TRUE(kwxui::GetDlgItem(l, 1264)->isVisible());
  Tippe(l, 1127, "4", 1256);
  Waehle(l, 1249, "rund");
  Tippe(l, 1251, "0.1", 1256);
  Tippe(l, 1256, "0.002", 1258);
  Tippe(l, 1258, "10", 1127);
  Tippe(l, 1141, "2", 1127);
  Waehle(l, 1145, "Bogen 90°");
  EXPECT_DOUBLE_EQ(l->Leitung().Widerstaende.Eintrag[0].Zeta.Wert, 0.8);
  EXPECT_DOUBLE_EQ(l->Leitung().ZetaSumme.Wert, 0.8);  // shown as "*" until the plant is calculated
  Foto(master, "luftleitung_aufstellraum");
  master->DokumentAnfrage(-1);  // the document takes the open pages back before it calculates

  EXPECT_EQ(ui.AufRaum.Zuluftart.Wert, 3);
  EXPECT_EQ(ui.AufRaum.GetEingabeStatus(), 1);
  {
    CAufRaum k = code.AufRaum;
    k.Zuluftart.Wert = 3;
    k.Foerderdruck.Wert = 0.0;
    k.Foerderdruck.Status = 3;
    CVerbLuft& c = k.Leitung;
    c.Laenge.Wert = 4;
    c.Form.Wert = 0;
    c.Durchmesser.Wert = 0.1;
    c.Rauhigkeit.Wert = 0.002;
    c.Temperatur.Wert = 10;
    c.Temperatur.Status = 0;
    Formstueck(c.Widerstaende, 0, 2, "Bogen 90°", 193);
    code.SetzeAktuell();
    code.AufRaum.UebernehmeEingabe(k, nullptr, nullptr, 0);
  }
  Rechne(ui);
  Rechne(code);
  Rechne(vorher);
  const auto z = Zeilen(ui);
  EXPECT_EQ(z, Zeilen(code));
  EXPECT_NE(z, Zeilen(vorher));
  EXPECT_GT(ui.AufRaum.Foerderdruck.Wert, 0.0);  // the duct's loss
  EXPECT_DOUBLE_EQ(ui.AufRaum.Foerderdruck.Wert, code.AufRaum.Foerderdruck.Wert);
}

// An air-flue chimney section: its fourth page is the combustion-air line
// page on the section copy's duct; a rectangular line binds both widths,
// and going back to round takes both out of the range test.
TEST_F(LuftseitenTest, LeitungDesSchornsteinabschnitts) {
  CZorvaneDoc ui;
  Baue(ui);
  ui.Aufbau.m_Systemart.Wert = 0x10002000;
  for (auto& s : ui.SchornListe) s->ErzeugeVerbLuft(&ui.Aufbau);
  OeffneMaster(ui);
  ASSERT_TRUE(master->ZeigeBefehl(32785));
  QApplication::processEvents();
  ASSERT_NE(Kind("Verbrennungsluftleitung"), nullptr);
  // The new duct has no length yet: the master opens the section on its
  // first faulty page, the line.
  auto* l = dynamic_cast<CDlgVLuftLeitung*>(master->AktuelleSeite());
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(&l->Leitung(), &Leitung(*dynamic_cast<CRohr*>(master->Seite(0)->Kopie())));
  Tippe(l, 1127, "6", 1256);
  Waehle(l, 1249, "rechteckig");
  EXPECT_TRUE(kwxui::GetDlgItem(l, 1254)->isVisible());
  EXPECT_TRUE(l->IstAngemeldet(&l->Leitung().Weite1));
  EXPECT_TRUE(l->IstAngemeldet(&l->Leitung().Weite2));
  Tippe(l, 1251, "0.1", 1254);
  Tippe(l, 1254, "0.15", 1256);
  Foto(master, "luftleitung_schornstein");
  Waehle(l, 1249, "rund");
  EXPECT_FALSE(l->IstAngemeldet(&l->Leitung().Weite1));
  EXPECT_FALSE(l->IstAngemeldet(&l->Leitung().Weite2));
  EXPECT_TRUE(l->IstAngemeldet(&l->Leitung().Durchmesser));
  Waehle(l, 1249, "rechteckig");
  master->DokumentAnfrage(-1);
  CVerbLuft& d = Leitung(*ui.SchornListe[0]);
  EXPECT_DOUBLE_EQ(d.Laenge.Wert, 6.0);
  EXPECT_EQ(d.Form.Wert, 2);
  EXPECT_DOUBLE_EQ(d.Weite1.Wert, 0.1);
  EXPECT_DOUBLE_EQ(d.Weite2.Wert, 0.15);
  // The take-over computed the free area of the duct.
  EXPECT_NEAR(d.Flaeche.Wert, 0.015, 1e-12);
}

}  // namespace
