// The devices' show commands of "Bearbeiten" after the plant's structure
// changed in "Aufbau...": each opens the page of the device the plant has
// now, over that device's own values, and what is entered there is what
// the plant keeps, also after a save and a new start.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <functional>

#include "calc/dialogs/basis/master.h"
#include "calc/dialogs/basis/zvndialog.h"
#include "calc/document/zorvanedoc.h"
#include "calc/plant/aufbau.h"
#include "calc/shell/fenster/dokument.h"
#include "fenster_umfeld.h"
#include "kwxlib/ui/controlid.h"

using namespace fenster_test;
using namespace zv::fenster;
using zv::dlg::CZvnMasterDLG;
using zv::dlg::Objektart;

namespace {

// Answers every question a change of the structure asks (whether the
// pieces a removed device split are joined) with "Ja", while it lives.
class JaAufFragen {
 public:
  JaAufFragen() {
    QObject::connect(&m_Takt, &QTimer::timeout, [] {
      if (auto* q = qobject_cast<QDialog*>(QApplication::activeModalWidget()); q && q->isVisible()) q->accept();
    });
    m_Takt.start(20);
  }

 private:
  QTimer m_Takt;
};

// The device switches of the structure as its pages offer them: the
// flue-gas/exhaust-air system on the first page, the secondary-air device
// and the heat exchanger on the components page. The example plant works
// with overpressure, which has no secondary-air device: these plants draw.
struct Geraete {
  int abgasAbluft = 0;     // list 1320, "nein"/"ja"
  int nebenluft = 0;       // list 1682, "nicht vorhanden"/"vorhanden"
  int waermetauscher = 0;  // place code of list 1679 (1: in the connecting pieces)
};
const Geraete kNebenluftUndWaermetauscher{0, 1, 1}, kAbgasAbluft{1, 0, 0};

class UmbauTest : public FensterTest {
 protected:
  // The structure's pages opened by "Aufbau..." and their lists set as the
  // user sets them; the master still shows the structure.
  CZvnMasterDLG* StelleUm(CPlanDokument* d, const Geraete& g) {
    Befehl(32777);
    CZvnMasterDLG* m = Master(d);
    if (!m || !Warte([m] { return m->isVisible() && m->AktuelleSeite(); })) return nullptr;
    EXPECT_EQ(m->AktuelleArt(), Objektart::Aufbau);
    auto liste = [m](int id) -> QComboBox* {
      for (std::size_t i = 0; i < m->Seiten().size(); ++i)
        if (auto* c = qobject_cast<QComboBox*>(kwxui::GetDlgItem(m->Seite(static_cast<int>(i)), id))) return c;
      return nullptr;
    };
    // Each list while its page is shown, as the pages refill their lists
    // when they appear; "Weiter" walks through the structure's pages.
    for (int i = 0; i < 12; ++i) {
      if (QComboBox* c = liste(1666); c && c->isVisible()) c->setCurrentIndex(0);  // "Unterdruck"
      if (QComboBox* c = liste(1320); c && c->isVisible()) c->setCurrentIndex(g.abgasAbluft);
      if (QComboBox* c = liste(1682); c && c->isVisible()) c->setCurrentIndex(g.nebenluft);
      if (QComboBox* c = liste(1679); c && c->isVisible()) {
        c->setCurrentIndex(c->findData(g.waermetauscher));
        break;  // the components page is the structure's last that has devices
      }
      m->OnNaechsteSeite(false);
      QApplication::processEvents();
    }
    return m;
  }
  // The structure switched and taken over by "Weiter" past its last page;
  // the questions the change asks (whether the pieces a removed device
  // split are joined) answered with "Ja".
  void BaueUm(CPlanDokument* d, const Geraete& g) {
    JaAufFragen ja;
    CZvnMasterDLG* m = StelleUm(d, g);
    ASSERT_NE(m, nullptr);
    for (int i = 0; i < 12 && m->AktuelleArt() == Objektart::Aufbau; ++i) {
      QTest::mouseClick(kwxui::GetDlgItem(m, kwxui::IDOK), Qt::LeftButton);
      QApplication::processEvents();
    }
    ASSERT_NE(m->AktuelleArt(), Objektart::Aufbau);
    const CAufBauE& a = d->Doc().Aufbau;
    ASSERT_EQ(a.m_AbgasAbluft.Wert, g.abgasAbluft);
    ASSERT_EQ(a.m_Nebenluft.Wert, g.nebenluft);
    ASSERT_EQ(a.m_Waermetauscher.Wert, g.waermetauscher);
  }
  // The command's pages in the master: the kind and the first page's template.
  void PruefeSeite(CPlanDokument* d, int befehl, Objektart art, int vorlage) {
    ASSERT_TRUE(Aktiv(befehl));
    Befehl(befehl);
    CZvnMasterDLG* m = Master(d);
    ASSERT_TRUE(Warte([m] { return m->isVisible() && m->AktuelleSeite(); }));
    EXPECT_EQ(m->AktuelleArt(), art);
    ASSERT_NE(m->Seite(0), nullptr);
    EXPECT_EQ(m->Seite(0)->Vorlage(), vorlage);
  }
};

struct Fall {
  Geraete vorher, nachher;
  int befehl;
  Objektart art;
  int vorlage;
};
// Both directions: the devices a switch brings, each by its own command,
// the master still open on the page where the switch left it and closed.
const Fall kFaelle[] = {
    {kNebenluftUndWaermetauscher, kAbgasAbluft, 41035, Objektart::AbgasAbluft, 434},
    {kAbgasAbluft, kNebenluftUndWaermetauscher, 40004, Objektart::Nebenluft, 157},
    {kAbgasAbluft, kNebenluftUndWaermetauscher, 41538, Objektart::WTauscher, 428},
};

TEST_F(UmbauTest, GeraetebefehleZeigenNachDemUmbauDasNeueGeraet) {
  CPlanDokument* d = Beispiel();
  ASSERT_NE(d, nullptr);
  for (const bool offen : {true, false}) {
    for (const Fall& f : kFaelle) {
      SCOPED_TRACE(testing::Message() << f.befehl << (offen ? " master open" : " master closed"));
      BaueUm(d, f.vorher);
      // Every device of the old plant had its page open before the switch.
      for (int b : {40004, 41538, 41035})
        if (Aktiv(b)) Befehl(b);
      BaueUm(d, f.nachher);
      if (!offen) {
        QTest::keyClick(Master(d), Qt::Key_Escape);
        QApplication::processEvents();
      }
      PruefeSeite(d, f.befehl, f.art, f.vorlage);
      QTest::keyClick(Master(d), Qt::Key_Escape);
      QApplication::processEvents();
    }
  }
}

// The command of a device the switch on the structure's pages removes,
// chosen before the switch is taken over (it is still offered then): the
// structure is taken over and the master starts over, and no page of the
// removed device is shown.
TEST_F(UmbauTest, BefehlDesEntferntenGeraetsZeigtEsNichtMehr) {
  CPlanDokument* d = Beispiel();
  ASSERT_NE(d, nullptr);
  for (const Fall& f : kFaelle) {
    const int alt = f.befehl == 41035 ? 40004 : 41035;
    SCOPED_TRACE(alt);
    BaueUm(d, f.vorher);
    JaAufFragen ja;
    CZvnMasterDLG* m = StelleUm(d, f.nachher);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(Aktiv(alt));
    Befehl(alt);
    ASSERT_TRUE(Warte([m] { return m->AktuelleArt() != Objektart::Aufbau && m->AktuelleSeite(); }));
    EXPECT_EQ(d->Doc().Aufbau.m_AbgasAbluft.Wert, f.nachher.abgasAbluft);
    EXPECT_EQ(d->Doc().Aufbau.m_Nebenluft.Wert, f.nachher.nebenluft);
    EXPECT_NE(m->AktuelleArt(), zv::dlg::ArtDesBefehls(alt));
    EXPECT_FALSE(Aktiv(alt));
    QTest::keyClick(m, Qt::Key_Escape);
    QApplication::processEvents();
  }
}

// What the user types on the ventilation opening's page after the switch
// is the opening's, in the plant, after a save and a new start, and on the
// page again.
TEST_F(UmbauTest, LueftungsoeffnungBehaeltDieEingabe) {
  CPlanDokument* d = Beispiel();
  ASSERT_NE(d, nullptr);
  BaueUm(d, kNebenluftUndWaermetauscher);
  BaueUm(d, kAbgasAbluft);
  PruefeSeite(d, 41035, Objektart::AbgasAbluft, 434);
  CZvnMasterDLG* m = Master(d);
  auto* weite = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(m->Seite(0), 1590));
  ASSERT_NE(weite, nullptr);
  weite->setFocus();
  weite->selectAll();
  QTest::keyClicks(weite, "0,12");
  QTest::keyClick(weite, Qt::Key_Tab);
  // "Weiter" to the end of the opening's pages and on: taken over.
  for (int i = 0; i < 4 && m->AktuelleArt() == Objektart::AbgasAbluft; ++i) {
    QTest::mouseClick(kwxui::GetDlgItem(m, kwxui::IDOK), Qt::LeftButton);
    QApplication::processEvents();
  }
  ASSERT_NE(m->AktuelleArt(), Objektart::AbgasAbluft);
  EXPECT_DOUBLE_EQ(d->Doc().AbgasAbluft.m_Weite1.Wert, 0.12);
  QTest::keyClick(m, Qt::Key_Escape);
  QApplication::processEvents();
  const std::string datei = d->Doc().GetPathName();
  Befehl(57603);
  ASSERT_FALSE(d->Doc().IsModified());

  Starte();
  d = app->OeffneDokument(datei);
  ASSERT_NE(d, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(d->Doc().Aufbau.m_AbgasAbluft.Wert, 1);
  EXPECT_DOUBLE_EQ(d->Doc().AbgasAbluft.m_Weite1.Wert, 0.12);
  PruefeSeite(d, 41035, Objektart::AbgasAbluft, 434);
  weite = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(Master(d)->Seite(0), 1590));
  ASSERT_NE(weite, nullptr);
  // In the decimal sign the user types (the test's locale's).
  EXPECT_EQ(weite->text(), QLocale().toString(0.12));
  QTest::keyClick(Master(d), Qt::Key_Escape);
  QApplication::processEvents();
}

}  // namespace
