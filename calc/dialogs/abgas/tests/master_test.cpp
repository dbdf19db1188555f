// The flue pages as the program opens them: from the input master dialog
// over the example plant, through the page register.
#include <QPushButton>
#include <QTreeWidget>

#include "calc/dialogs/abgas/bauart.h"
#include "calc/dialogs/abgas/geometrie.h"
#include "calc/dialogs/abgas/muendung.h"
#include "calc/dialogs/abgas/widerstaende.h"
#include "calc/dialogs/basis/master.h"
#include "calc/document/zorvanedoc.h"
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

}  // namespace
