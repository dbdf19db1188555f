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
#include "calc/dialogs/abgas/querschnittdialoge.h"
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
#include "kwxlib/ui/testbasis/benutzer.h"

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

using kwxui::test::BeimNaechstenDialog;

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
  Waehle(l, 1145, "Segmentbogen 90°");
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
    Formstueck(c.Widerstaende, 0, 2, "Segmentbogen 90°", 193);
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
  // F4 on the roughness: the roughness list; the chosen row's figure.
  BeimNaechstenDialog<CDlgRauhAus>([](CDlgRauhAus* r) {
    for (int i = 0; i < r->Liste()->count(); ++i)
      if (r->Liste()->item(i)->text().startsWith("Mauerwerk")) r->Liste()->setCurrentRow(i);
    r->DialogSchliessen();
  });
  auto* rauh = kwxui::GetDlgItem(l, 1256);
  rauh->setFocus();
  QTest::keyClick(rauh, Qt::Key_F4);
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  EXPECT_DOUBLE_EQ(l->Leitung().Rauhigkeit.Wert, 0.005);
  master->DokumentAnfrage(-1);
  CVerbLuft& d = Leitung(*ui.SchornListe[0]);
  EXPECT_DOUBLE_EQ(d.Laenge.Wert, 6.0);
  EXPECT_EQ(d.Form.Wert, 2);
  EXPECT_DOUBLE_EQ(d.Weite1.Wert, 0.1);
  EXPECT_DOUBLE_EQ(d.Weite2.Wert, 0.15);
  // The take-over computed the free area of the duct.
  EXPECT_NEAR(d.Flaeche.Wert, 0.015, 1e-12);
  EXPECT_DOUBLE_EQ(d.Rauhigkeit.Wert, 0.005);
}

// The room-air compound dimensions the installation room's supply duct:
// "Kanal ins Freie" shows the "..." of the supply air, which opens the
// dialog "Zuluft" over the room's duct (a new one with its supply
// opening). The line is typed in, two 90° bends go into the tab (the sum
// follows at once), the square proposal is taken over with "Vorgabe", and
// "Übernahme" gives the room its duct and the duct's volume flow as supply
// air. The calculated plant equals the compound changed in code.
TEST_F(LuftseitenTest, ZuluftleitungDesVerbunds) {
  CZorvaneDoc ui, code;
  Baue(ui);
  Baue(code);
  ui.SetzeAktuell();
  double summeNachBoegen = -1.0, volumenstrom = -1.0;
  BeimNaechstenDialog<CDlgRaumVerbund>([&](CDlgRaumVerbund* d) {
    Waehle(d, 1220, "Kanal ins Freie");
    ASSERT_TRUE(kwxui::GetDlgItem(d, 1539)->isVisible());
    ASSERT_TRUE(kwxui::GetDlgItem(d, 1539)->isEnabled());
    BeimNaechstenDialog<CDlgZuluftLeitung>([&](CDlgZuluftLeitung* z) {
      EXPECT_EQ(z->Leitung.Vorgabe, 1u);  // the installation room is dimensioned
      EXPECT_TRUE(kwxui::GetDlgItem(z, 1555)->isEnabled());
      EXPECT_EQ(z->Leitung.Widerstaende.Eintrag[0].Art, 28);  // the new duct's supply opening
      Tippe(z, 1127, "3", 1256);
      Tippe(z, 1251, "0.1", 1256);
      CDlgZetaZuluft* tab = z->Seite();
      ASSERT_NE(tab, nullptr);
      ASSERT_TRUE(tab->isVisible());
      const double vorher = z->Leitung.ZetaSumme.Wert;
      Tippe(tab, 1142, "2", 1141);
      Waehle(tab, 1146, "Segmentbogen 90°");
      QApplication::processEvents();
      summeNachBoegen = z->Leitung.ZetaSumme.Wert;
      EXPECT_NEAR(summeNachBoegen - vorher, 0.8, 1e-9);
      Waehle(z, 1263, "quadratisch");
      EXPECT_FALSE(kwxui::GetDlgItem(z, 1264)->isEnabled());
      EXPECT_FALSE(kwxui::GetDlgItem(z, 1280)->isVisible());
      EXPECT_GT(z->Leitung.MinQuerschnitt.Wert, 0.0);
      EXPECT_GT(z->Leitung.VorgabeDurchmesser.Wert, 0.0);
      Foto(z, "zuluft_vorgabe");
      qobject_cast<QPushButton*>(kwxui::GetDlgItem(z, 1555))->click();
      EXPECT_EQ(z->Leitung.Form.Wert, 1);
      EXPECT_DOUBLE_EQ(z->Leitung.Weite1.Wert, z->Leitung.VorgabeDurchmesser.Wert);
      volumenstrom = z->Leitung.Luftvolumenstrom.Wert;
      EXPECT_GT(volumenstrom, 0.0);
      Foto(z, "zuluft");
      qobject_cast<QPushButton*>(kwxui::GetDlgItem(z, 1))->click();
    });
    qobject_cast<QPushButton*>(kwxui::GetDlgItem(d, 1539))->click();
    QApplication::processEvents();
    Foto(d, "verbund_zuluftleitung");
    d->DialogSchliessen();
  });
  ASSERT_TRUE(OeffneRaumVerbund(ui, nullptr));
  CLVRaum* r = ui.LuftVerbund.Aufstellraum(1);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->Leitung, nullptr);
  EXPECT_DOUBLE_EQ(r->Zuluft.Wert, volumenstrom);
  EXPECT_EQ(r->Zuluft.Status, 2);
  EXPECT_EQ(r->Leitung->Form.Wert, 1);

  // The same in code.
  code.SetzeAktuell();
  CLuftVerbund v = code.BereiteRaumVerbundVor();
  CLVRaum* c = v.Aufstellraum(1);
  ASSERT_NE(c, nullptr);
  c->ZuluftArt.Wert = 3;
  CLuftVerbund::ErgebnisTexte texte;
  v.BildeErgebnisTexte(texte);
  CLVFeuerstaette* f = v.Feuerstaette(1);
  ASSERT_NE(f, nullptr);
  CVerbLuftTRGI l;
  l.Widerstaende.FuegeWiderstandEin(28, 90.0, 0, 64, 1, "");
  l.SetzeBezug(&code.Aufbau);
  l.Foerderdruck.Wert = f->Foerderdruck.Wert;
  l.Leistung = v.SummeVerbrennungsluft();
  const double fehl = std::fabs(f->Angebot - f->Bedarf) - c->Zuluft.Wert;
  if (fehl > 0.0) l.Volumenstrom = fehl;
  l.Vorgabe = 1;
  l.NachTrgi = 1;
  l.Laenge.Wert = 3;
  l.Durchmesser.Wert = 0.1;
  Formstueck(l.Widerstaende, 1, 2, "Segmentbogen 90°", 193);
  l.WertGeaendert(&l.ZetaSumme);
  EXPECT_DOUBLE_EQ(l.ZetaSumme.Wert, summeNachBoegen);
  l.VorgabeForm = 1;
  l.BerechneAbmessungen();
  l.Form.Wert = 1;
  l.Durchmesser.Wert = l.Weite1.Wert = l.VorgabeDurchmesser.Wert;
  l.Weite2.Wert = l.VorgabeWeite2.Wert;
  l.WertGeaendert(&l.ZetaSumme);
  EXPECT_DOUBLE_EQ(l.Luftvolumenstrom.Wert, volumenstrom);
  c->Leitung = std::make_unique<CVerbLuftTRGI>(l);
  c->Zuluft.Wert = l.Luftvolumenstrom.Wert;
  c->Zuluft.Status = 2;
  code.UebernimmDialog(CDlgRaumVerbund::IDD, &v);
  code.LuftVerbund.EingabeStatus = 1;

  Rechne(ui);
  Rechne(code);
  EXPECT_EQ(Zeilen(ui), Zeilen(code));
}

// Without dimensioning (a further room of the compound) the proposal
// cannot be used, but the line and its resistances are still taken over;
// "Abbrechen" leaves the duct as it was.
TEST_F(LuftseitenTest, ZuluftOhneVorgabeUndAbbruch) {
  CZorvaneDoc doc;
  Baue(doc);
  CVerbLuftTRGI leitung;
  leitung.Laenge.Wert = 2;
  leitung.Durchmesser.Wert = 0.1;
  BeimNaechstenDialog<CDlgZuluftLeitung>([](CDlgZuluftLeitung* z) {
    for (int id : {1263, 1264, 1555, 1272}) EXPECT_FALSE(kwxui::GetDlgItem(z, id)->isEnabled()) << id;
    Tippe(z, 1127, "5", 1256);
    qobject_cast<QPushButton*>(kwxui::GetDlgItem(z, 1))->click();
  });
  EXPECT_TRUE(DimensioniereZuluft(nullptr, leitung, 4.0, 11.0, 10.0, false, true));
  EXPECT_DOUBLE_EQ(leitung.Laenge.Wert, 5.0);
  EXPECT_EQ(leitung.Vorgabe, 0u);
  BeimNaechstenDialog<CDlgZuluftLeitung>([](CDlgZuluftLeitung* z) {
    Tippe(z, 1127, "7", 1256);
    qobject_cast<QPushButton*>(kwxui::GetDlgItem(z, 2))->click();
  });
  EXPECT_FALSE(DimensioniereZuluft(nullptr, leitung, 4.0, 11.0, 10.0, false, true));
  EXPECT_DOUBLE_EQ(leitung.Laenge.Wert, 5.0);
}

// The second rule (an open fireplace) sizes by the sum of coefficients:
// the field is labelled "Summe Zetawert", has no unit and takes 2 to 100
// only; the first rule takes any length.
TEST_F(LuftseitenTest, ZuluftZweiteRegel) {
  CZorvaneDoc doc;
  Baue(doc);
  CVerbLuftTRGI leitung;
  leitung.Laenge.Wert = 2;
  leitung.Durchmesser.Wert = 0.1;
  BeimNaechstenDialog<CDlgZuluftLeitung>([](CDlgZuluftLeitung* z) {
    EXPECT_EQ(qobject_cast<QLabel*>(kwxui::GetDlgItem(z, 1558))->text(), "Summe Zetawert");
    EXPECT_FALSE(kwxui::GetDlgItem(z, 1268)->isVisible());
    EXPECT_DOUBLE_EQ(z->Leitung.AequivalenteLaenge.Minimum, 2.0);
    EXPECT_DOUBLE_EQ(z->Leitung.AequivalenteLaenge.Maximum, 100.0);
    Foto(z, "zuluft_summe_zeta");
    qobject_cast<QPushButton*>(kwxui::GetDlgItem(z, 2))->click();
  });
  EXPECT_FALSE(DimensioniereZuluft(nullptr, leitung, 4.0, 11.0, 10.0, true, false));
  BeimNaechstenDialog<CDlgZuluftLeitung>([](CDlgZuluftLeitung* z) {
    EXPECT_DOUBLE_EQ(z->Leitung.AequivalenteLaenge.Minimum, 0.0);
    EXPECT_DOUBLE_EQ(z->Leitung.AequivalenteLaenge.Maximum, 0.0);
    qobject_cast<QPushButton*>(kwxui::GetDlgItem(z, 2))->click();
  });
  EXPECT_FALSE(DimensioniereZuluft(nullptr, leitung, 4.0, 11.0, 10.0, true, true));
}

// The overflow opening of a chimney section: its item and page follow the
// section's fixed pages; a rectangular opening binds its second width. The
// section takes the edited opening over.
TEST_F(LuftseitenTest, UeberstroemoeffnungImMaster) {
  CZorvaneDoc ui;
  Baue(ui);
  CSchorn& s = *ui.SchornListe.at(0);
  s.HatUeberstroem = 1;
  s.Ueberstroem = TeileFabrik()->NeuesUeberStroem();
  OeffneMaster(ui);
  ASSERT_TRUE(master->ZeigeBefehl(32785));
  QApplication::processEvents();
  QTreeWidgetItem* k = Kind("Überströmöffnung");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->data(0, Qt::UserRole).toInt(), 3);  // its page's index
  WaehleKind("Einzelwiderstände");
  Weiter();  // from the resistances on to the opening
  auto* u = dynamic_cast<CDlgUeberStroem*>(master->AktuelleSeite());
  ASSERT_NE(u, nullptr);
  EXPECT_FALSE(kwxui::GetDlgItem(u, 1194)->isVisible());
  Waehle(u, 1724, "rechteckig");
  EXPECT_TRUE(kwxui::GetDlgItem(u, 1194)->isVisible());
  EXPECT_TRUE(u->IstAngemeldet(&u->Oeffnung().Weite2));
  Tippe(u, 1726, "0.1", 1195);
  Tippe(u, 1194, "0.2", 1195);
  Tippe(u, 1195, "2.5", 1726);
  Foto(master, "ueberstroemoeffnung");
  master->DokumentAnfrage(-1);
  auto& o = dynamic_cast<zv::supply::UeberStroemModul&>(*s.Ueberstroem).Oeffnung;
  EXPECT_EQ(o.Form.Wert, 2);
  EXPECT_DOUBLE_EQ(o.Weite1.Wert, 0.1);
  EXPECT_DOUBLE_EQ(o.Weite2.Wert, 0.2);
  EXPECT_DOUBLE_EQ(o.Zeta.Wert, 2.5);
}

// The exhaust-air valves of a flue-gas/exhaust-air plant of multiple
// occupancy: the page lists the valve catalogue, takes bounds and
// connection diameter from the chosen entry, keeps a typed designation in
// free input with the bounds 0.1 to 1000, and locks the second valve
// without clearing it. The calculated plant equals the plant changed in
// code, and the valves' rows appear in its listing.
TEST_F(LuftseitenTest, AbluftventileImMasterWieInCode) {
  CZorvaneDoc ui, code, ohne;
  for (CZorvaneDoc* d : {&ui, &code, &ohne}) {
    d->SetzeAktuell();
    zv::run::BaueBeispielMehrfamilienhaus(*d);
    d->Aufbau.m_AbgasAbluft.Wert = 1;
    d->Aufbau.m_AbluftJeBelegung.at(0).Wert = 1;
    // The example's sections carry their wall as a thickness only; the
    // construction-type page derives it from the first layer.
    for (auto& s : d->SchornListe) s->Schichten.Schicht[0].Dicke.Wert = s->Wanddicke.Wert;
  }
  // The plant in code has been through the section's pages as well (they
  // take the section over as they found it), and gets the valves in code.
  for (CZorvaneDoc* d : {&code, &ohne}) {
    OeffneMaster(*d);
    ASSERT_TRUE(master->ZeigeBefehl(32785));
    QApplication::processEvents();
    master->DokumentAnfrage(-1);
    delete master;
    master = nullptr;
  }
  OeffneMaster(ui);
  ASSERT_TRUE(master->ZeigeBefehl(32785));
  QApplication::processEvents();
  ASSERT_NE(Kind("Abluftventil"), nullptr);
  WaehleKind("Abluftventil");
  auto* v = dynamic_cast<CDlgAbluftventil*>(master->AktuelleSeite());
  ASSERT_NE(v, nullptr);
  auto* c1 = qobject_cast<QComboBox*>(kwxui::GetDlgItem(v, 1215));
  ASSERT_EQ(c1->count(), 3);
  EXPECT_EQ(v->Katalog()->count(), 3);
  EXPECT_FALSE(v->Katalog()->isVisible());
  EXPECT_EQ(c1->currentText(), "Abluftventil DN 80");  // an empty designation takes entry 0
  EXPECT_FALSE(kwxui::GetDlgItem(v, 1220)->isEnabled());
  Waehle(v, 1215, "Abluftventil DN 100");
  CAbluftVentil& a = v->Ventile();
  EXPECT_DOUBLE_EQ(a.m_Zeta1.Minimum, 20.0);
  EXPECT_DOUBLE_EQ(a.m_Zeta1.Maximum, 400.0);
  EXPECT_DOUBLE_EQ(a.m_Zeta1.Wert, 20.0);  // the proposal is the lower bound
  EXPECT_DOUBLE_EQ(a.m_Durchmesser1, 0.1);
  Tippe(v, 1219, "35", 1218);
  Tippe(v, 1218, "60", 1221);
  qobject_cast<QCheckBox*>(kwxui::GetDlgItem(v, 1008))->click();
  EXPECT_TRUE(kwxui::GetDlgItem(v, 1220)->isEnabled());
  Waehle(v, 1216, "Abluftventil DN 125");
  EXPECT_DOUBLE_EQ(a.m_Durchmesser2, 0.125);
  // F6 on valve 2: free input, the bounds 0.1 to 1000.
  auto* c2 = kwxui::GetDlgItem(v, 1216);
  c2->setFocus();
  QTest::keyClick(c2, Qt::Key_F6);
  QApplication::processEvents();
  EXPECT_EQ(a.m_AusListe2, 0u);
  EXPECT_DOUBLE_EQ(a.m_Zeta2.Minimum, 0.1);
  EXPECT_DOUBLE_EQ(a.m_Zeta2.Maximum, 1000.0);
  Tippe(v, 1220, "500", 1218);
  Foto(master, "abluftventil");
  qobject_cast<QCheckBox*>(kwxui::GetDlgItem(v, 1008))->click();
  EXPECT_FALSE(kwxui::GetDlgItem(v, 1220)->isEnabled());
  EXPECT_DOUBLE_EQ(a.m_Zeta2.Wert, 500.0);  // locked, not cleared
  qobject_cast<QCheckBox*>(kwxui::GetDlgItem(v, 1008))->click();
  master->DokumentAnfrage(-1);
  CSchorn& s = *ui.SchornListe.at(0);
  ASSERT_NE(s.AbluftVentile, nullptr);
  EXPECT_EQ(s.AbluftVentile->GetEingabeStatus(), 1);

  UebernimmInCode<CSchorn>(*code.SchornListe.at(0), [](CSchorn& k) {
    auto& w = dynamic_cast<zv::supply::AbluftVentilAdapter&>(*k.AbluftVentile).Ventile;
    w.m_Ventil1.Text = "Abluftventil DN 100";
    w.m_Zeta1.Wert = 35.0;
    w.m_Zeta1.Minimum = 20.0;
    w.m_Zeta1.Maximum = 400.0;
    w.m_Zeta1.Status = 0;
    w.m_Durchmesser1 = 0.1;
    w.m_Volumenstrom.Wert = 60.0;
    w.m_Volumenstrom.Status = 0;
    w.m_ZweitesVentil = 1;
    w.m_Ventil2.Text = "Abluftventil DN 125";
    w.m_AusListe2 = 0;
    w.m_Zeta2.Wert = 500.0;
    w.m_Zeta2.Minimum = 0.1;
    w.m_Zeta2.Maximum = 1000.0;
    w.m_Zeta2.Status = 0;
    w.m_Durchmesser2 = 0.125;
  });
  Rechne(ui);
  Rechne(code);
  const auto z = Zeilen(ui);
  EXPECT_EQ(z, Zeilen(code));
  EXPECT_NE(z, Zeilen(ohne));
  // The valves were calculated: their loss is the same as in code.
  const double verlust = ui.SchornListe[0]->AbluftVentile->GetDruckverlust(false);
  EXPECT_GT(verlust, 0.0);
  EXPECT_DOUBLE_EQ(verlust, code.SchornListe[0]->AbluftVentile->GetDruckverlust(false));
  bool ventil = false;
  for (const auto& zeile : z) ventil = ventil || zeile.find("Abluftventil DN 100") != std::string::npos;
  EXPECT_TRUE(ventil);
}

// A catalogue line sets bounds and diameter; a line without ";" keeps the
// bounds, one without "#" keeps the diameter.
TEST(Ventilzeile, FehlendeTeileBleiben) {
  struct Fall {
    const char* zeile;
    double unten, oben, d;
  };
  for (const Fall& f : {Fall{"20;400#0.100", 20, 400, 0.1}, Fall{"20;400", 20, 400, 9}, Fall{"#0.08", 1, 2, 0.08},
                        Fall{"", 1, 2, 9}, Fall{"x;y#z", 1, 2, 9}}) {
    double u = 1, o = 2, d = 9;
    LeseVentilzeile(f.zeile, u, o, d);
    EXPECT_DOUBLE_EQ(u, f.unten) << f.zeile;
    EXPECT_DOUBLE_EQ(o, f.oben) << f.zeile;
    EXPECT_DOUBLE_EQ(d, f.d) << f.zeile;
  }
}

}  // namespace
