// The flue pages as the program opens them: from the input master dialog
// over the example plant, through the page register.
#include <QPushButton>
#include <QTreeWidget>

#include "abschnitt_eingabe.h"
#include "calc/dialogs/abgas/bauart.h"
#include "calc/dialogs/abgas/geometrie.h"
#include "calc/dialogs/abgas/muendung.h"
#include "calc/dialogs/abgas/widerstaende.h"
#include "calc/dialogs/basis/master.h"
#include "calc/document/zorvanedoc.h"
#include "calc/plant/umfeld.h"
#include "calc/shell/planungsdaten.h"
#include "platform/system/files.h"
#include "umfeld.h"

namespace {

using namespace abgas_test;
using namespace zv::dlg;

class MasterTest : public SeitenTest {
 protected:
  void SetUp() override {
    SeitenTest::SetUp();
    doc = std::make_unique<CZorvaneDoc>();
    doc->SetzeAktuell();
    zv::shell::CPlanungsDaten daten;
    daten.Lese(*zv::sys::readFile(ZV_EXAMPLES "/einfamilienhaus.in"));
    ASSERT_EQ(zv::shell::BaueStapelAnlage(*doc, daten), "");
    master = new CZvnMasterDLG(*doc, nullptr);
    master->BefehlPosten = [this](int b) { befehle.push_back(b); };
    master->resize(1100, 720);
    master->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    delete master;
    doc.reset();
    SeitenTest::TearDown();
  }
  void Weiter() {
    qobject_cast<QPushButton*>(kwxui::GetDlgItem(master, 1))->click();
    QApplication::processEvents();
  }

  std::unique_ptr<CZorvaneDoc> doc;
  CZvnMasterDLG* master = nullptr;
  std::vector<int> befehle;
};

// The chimney section's command opens construction type, geometry and
// resistances on one working copy; "Weiter" walks them, and leaving the
// section takes the copy into the document.
TEST_F(MasterTest, SchornsteinSeitenImMaster) {
  ASSERT_TRUE(master->ZeigeBefehl(32785));
  QApplication::processEvents();
  auto* bauart = dynamic_cast<CDlgBauart*>(master->AktuelleSeite());
  ASSERT_NE(bauart, nullptr);
  Foto(master, "master_schornstein_bauart");
  Weiter();
  auto* geo = dynamic_cast<CDlgGeomet_V*>(master->AktuelleSeite());
  ASSERT_NE(geo, nullptr);
  EXPECT_EQ(&geo->Rohr(), bauart->Kopie());
  Tippe(geo, 1036, "10", 1037);
  Tippe(geo, 1037, "10", 1036);
  Foto(master, "master_schornstein_geometrie");
  Weiter();
  auto* zeta = dynamic_cast<CDlgZeta*>(master->AktuelleSeite());
  ASSERT_NE(zeta, nullptr);
  EXPECT_DOUBLE_EQ(doc->SchornListe[0]->Laenge.Wert, 8.0);  // not before the section is left
  Weiter();
  EXPECT_DOUBLE_EQ(doc->SchornListe[0]->Laenge.Wert, 10.0);
  EXPECT_DOUBLE_EQ(doc->SchornListe[0]->WirksameHoehe.Wert, 10.0);
}

// The head: outlet page first, the insulation page as its child item.
TEST_F(MasterTest, KopfSeitenImMaster) {
  ASSERT_TRUE(master->ZeigeBefehl(40003));
  QApplication::processEvents();
  auto* m = dynamic_cast<CDlgMuendung*>(master->AktuelleSeite());
  ASSERT_NE(m, nullptr);
  Waehle(m, 1654, "Mündung mit Regenhaube");
  Foto(master, "master_muendung");
  QTreeWidgetItem* kopf = master->AktuellesObjekt();
  ASSERT_NE(kopf, nullptr);
  ASSERT_GE(kopf->childCount(), 1);
  EXPECT_EQ(kopf->child(0)->text(0).toStdString(), "Zusätzliche Wärmedämmung");
  master->Baum()->setCurrentItem(kopf->child(0));
  QApplication::processEvents();
  EXPECT_NE(dynamic_cast<CDlgSKopf*>(master->AktuelleSeite()), nullptr);
  Foto(master, "master_kopfdaemmung");
  // Past the last object the master asks for the calculation; the
  // document's request before it runs takes the pages back.
  Weiter();
  EXPECT_EQ(befehle, std::vector<int>{40005});
  master->DokumentAnfrage(-1);
  EXPECT_EQ(doc->SKopf.Muendung.GetAufsatzArt(), 13);
  EXPECT_DOUBLE_EQ(doc->SKopf.Muendung.ZetaAustritt.Wert, 1.5);
}

// The shape lists of the geometry page show the section's shape and give
// the one picked back to it, on an air-flue plant before a product is
// chosen: the chimney's inner pipe (round) and shaft (square unless chosen
// otherwise), the concentric connecting piece's shaft (round).
TEST_F(MasterTest, QuerschnittsformenDerGeometrieseite) {
  struct Fall {
    int befehl;   // the section's input command
    int liste;    // 1073 inner pipe, 1074 shaft
    int vorher;   // the shape the section has
    int gewaehlt;
  };
  const Fall faelle[] = {{32785, 1073, 0, 1}, {32785, 1074, 1, 0}, {32780, 1074, 0, 1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.befehl << " " << f.liste);
    CZorvaneDoc d;
    BaueAnlage(d, *zv::plant::Datenbank()->m_pWaermeDB, kLasKonzentrisch, true, true,
               "Condora 24 K (Gas-Brennwertkessel)");
    CZvnMasterDLG m(d, nullptr);
    m.BefehlPosten = [](int) {};
    m.resize(1100, 720);
    m.show();
    QApplication::processEvents();
    ASSERT_TRUE(m.ZeigeBefehl(f.befehl));
    QApplication::processEvents();
    CRohr* rohr = f.befehl == 32785 ? static_cast<CRohr*>(d.SchornListe.at(0).get()) : d.VerbListe.at(0).get();
    auto form = [&] { return f.liste == 1073 ? rohr->QForm.Wert : rohr->QFormS.Wert; };
    ASSERT_EQ(form(), f.vorher);
    auto weiter = [&] {
      qobject_cast<QPushButton*>(kwxui::GetDlgItem(&m, 1))->click();
      QApplication::processEvents();
    };
    weiter();
    auto* geo = dynamic_cast<CDlgGeomet*>(m.AktuelleSeite());
    ASSERT_NE(geo, nullptr);
    auto* liste = qobject_cast<QComboBox*>(kwxui::GetDlgItem(geo, f.liste));
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->currentIndex(), f.vorher);
    Querschnittsform(geo, f.liste, f.gewaehlt);
    // Leaving the section after its resistances takes the pages over.
    weiter();
    weiter();
    EXPECT_EQ(form(), f.gewaehlt);
    m.DokumentAnfrage(-1);
    EXPECT_EQ(form(), f.gewaehlt);
  }
}

}  // namespace
