// The hint line, the combo box with its twins, the link, the sketch strip
// and the page guards.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QAbstractItemView>
#include <QPushButton>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "kwxlib/ui/auswahldialoge.h"
#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/ordner.h"
#include "kwxlib/ui/prompt.h"
#include "kwxlib/ui/statics.h"
#include "kwxlib/ui/tabs.h"
#include "platform/system/process.h"
#include "testdialog.h"

namespace {

TEST(UiPromptTest, KeepsThePreviousTextAndShowsOneLine) {
  zv::sys::setBeepHandler([] {});
  QWidget dialog;
  dialog.resize(300, 120);
  CPromptMessage prompt(&dialog);
  EXPECT_EQ(prompt.width(), 300);
  EXPECT_EQ(prompt.y() + prompt.height(), 120);  // docked at the bottom
  prompt.ZeigeMeldung(0, "Erster");
  prompt.ZeigeMeldung(1, "Zweiter\r\nTeil\tzwei");
  EXPECT_EQ(prompt.AktuellerText(), "Zweiter  Teil zwei");
  prompt.ZeigeMeldung(1, "Zweiter\r\nTeil\tzwei");  // the same text again
  EXPECT_EQ(prompt.VorherigerText(), "Erster");
  prompt.ZeigeMeldung(0, nullptr);
  EXPECT_EQ(prompt.AktuellerText(), "Erster");
  EXPECT_EQ(CPromptMessage::Hintergrund(1), QColor(255, 0, 0));
  EXPECT_EQ(CPromptMessage::Hintergrund(3), QColor(0, 0, 255));
  zv::sys::setBeepHandler(nullptr);
}

TEST(UiComboTest, TwinsFreeInputAndHeadings) {
  testui::TestModell modell;
  testui::TestDialog dlg(&modell);
  auto* combo = new CMyComboBox(&dlg);
  combo->addItems({QStringLiteral("@Stahl"), QStringLiteral("Edelstahl"), QStringLiteral("Keramik")});
  CWString material;
  material.SetBeschreibung(1300, 0, 0, KWX_F_EINGABE, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_TRUE(combo->SubclassWert(&material, &dlg, 2, 1));
  ASSERT_NE(combo->FreieEingabe(), nullptr);
  EXPECT_EQ(combo->EigeneEditId, 65534);
  EXPECT_TRUE(combo->FreieEingabe()->isReadOnly());
  combo->SetzeText(0, "Keramik");
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_EQ(combo->FreieEingabe()->text().toStdString(), "Keramik");
  combo->WaehleText(0, "Edel");
  EXPECT_EQ(combo->currentIndex(), 1);
  // F6 swaps to the free input, whose text is then read.
  dlg.show();
  combo->ZeigeEingabe(false);
  combo->FreieEingabe()->setText(QStringLiteral("Schamotte"));
  EXPECT_EQ(combo->LeseText(), "Schamotte");
  combo->ZeigeListe(false);
  EXPECT_FALSE(combo->isHidden());

  // A display twin shows the text while the box has no focus.
  auto* zweite = new CMyComboBox(&dlg);
  zweite->addItems({QStringLiteral("rund"), QStringLiteral("eckig")});
  CWString form;
  form.SetBeschreibung(1301, 0, 0, 0, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_TRUE(zweite->SubclassWert(&form, &dlg, 1400, 1));
  ASSERT_NE(zweite->Zwilling(), nullptr);
  EXPECT_TRUE(zweite->isHidden());
  zweite->WaehleIndex(1);
  EXPECT_EQ(zweite->Zwilling()->text().toStdString(), "eckig");
  zweite->EntfLoescht = true;
  zweite->show();
  QTest::keyClick(zweite, Qt::Key_Delete);
  EXPECT_EQ(zweite->currentIndex(), -1);
  EXPECT_EQ(zweite->Zwilling()->text().toStdString(), "");
}

TEST(UiComboTest, HeadingsAreDrawnCentredBlueOnGreen) {
  CMyComboBox combo;
  combo.addItems({QStringLiteral("@Rund"), QStringLiteral("Rund 130")});
  QImage bild(120, 20, QImage::Format_RGB32);
  bild.fill(Qt::white);
  {
    QPainter p(&bild);
    QStyleOptionViewItem option;
    option.rect = bild.rect();
    option.widget = combo.view();
    combo.itemDelegate()->paint(&p, option, combo.model()->index(0, 0));
  }
  EXPECT_EQ(bild.pixelColor(2, 2), QColor(0, 255, 0));
  // The text is blue, centred, and drawn without the "@".
  int links = bild.width(), rechts = -1;
  for (int x = 0; x < bild.width(); ++x)
    for (int y = 0; y < bild.height(); ++y)
      if (bild.pixelColor(x, y) != QColor(0, 255, 0)) {
        links = std::min(links, x);
        rechts = std::max(rechts, x);
      }
  ASSERT_GE(rechts, 0);
  EXPECT_NEAR((links + rechts) / 2.0, bild.width() / 2.0, 3);
  EXPECT_LT(rechts - links, QFontMetrics(combo.font()).horizontalAdvance(QStringLiteral("@Rund")));
}

TEST(UiSpinTest, TheSpinWindowStepsItsEdit) {
  QWidget dialog;
  CWShort wert;
  wert.SetBeschreibung(1600, 0, 0, 0, KWX_TYP_GANZ, 0, 0, 0, 0, 0, 0, 3);
  CParsedEdit edit(&dialog);
  edit.SubclassWert(&wert, nullptr);
  edit.setText(QStringLiteral("2"));
  CSpinFenster spin(&dialog, QRect(100, 0, 16, 24), 1601);
  spin.Verbinde(&edit);
  emit spin.Schritt(0);
  EXPECT_EQ(edit.text(), QStringLiteral("3"));
  emit spin.Schritt(1);
  EXPECT_EQ(edit.text(), QStringLiteral("2"));
  EXPECT_TRUE(edit.isModified());
}

TEST(UiHomePageTest, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* adresse;
    const char* geoeffnet;  // nullptr: refused
  };
  const Case cases[] = {
      {"http://www.beispiel.de/kontakt", "http://www.beispiel.de/kontakt"},
      {"www.beispiel.de", "http://www.beispiel.de"},
      {"https://www.beispiel.de", "https://www.beispiel.de"},
      {"/usr/bin/xterm", nullptr},
      {"file:///etc/passwd", nullptr},
  };
  for (const Case& c : cases) {
    auto ziel = CHomePage::OeffnungsAdresse(c.adresse);
    if (c.geoeffnet) {
      ASSERT_TRUE(ziel) << c.adresse;
      EXPECT_EQ(*ziel, c.geoeffnet);
    } else {
      EXPECT_FALSE(ziel) << c.adresse;
    }
  }
}

class ZweiTeile : public CKWXSkizze {
 public:
  bool IstMehrfachbelegung() const override { return mehrfach; }
  void Zeichne(QPainter&, const QRect&) override {}
  QPoint NachSkizze(const QPoint& p) const override { return p; }
  std::optional<Treffer> Suche(const QPoint& p) const override {
    for (const Treffer& t : teile)
      if (t.rechteck.contains(p)) return t;
    return std::nullopt;
  }
  int GetZustand(int, int a, int) const override { return a == 2 ? 1 : 0; }
  bool mehrfach = false;
  std::vector<Treffer> teile;
};

TEST(UiSkizzeTest, HintsAndClicksOfTheSketchStrip) {
  QWidget dialog;
  auto* platzhalter = new QLabel(&dialog);
  kwxui::SetzeId(platzhalter, 1500);
  platzhalter->setGeometry(10, 10, 200, 100);
  ZweiTeile skizze;
  CKWXSkizze::Treffer rohr;
  rohr.rechteck = QRect(0, 0, 50, 50);
  rohr.textId = testui::IDS_HINWEIS_TEMPERATUR;
  rohr.zusatz = " 1";
  rohr.nachricht = 0x500;
  rohr.nummer1 = 3;
  skizze.teile = {rohr};
  CKWXStatic::VergissRechteck();
  CKWXStatic strip(&skizze, &dialog, 1500);
  EXPECT_EQ(strip.geometry(), QRect(10, 10, 200, 100));
  bool ueber = false;
  EXPECT_EQ(strip.HinweisBei({5, 5}, &ueber), "F1 = Hilfe, F3 = Vorschlag, F5 = Maßeinheit 1");
  EXPECT_TRUE(ueber);
  EXPECT_EQ(strip.HinweisBei({8, 9}, &ueber), "");  // the same part: no new hint
  EXPECT_EQ(strip.HinweisBei({150, 90}, &ueber), "F1 = Hilfe");
  EXPECT_FALSE(ueber);
  EXPECT_EQ(strip.HinweisBei({150, 80}), "F1 = Hilfe");  // every move off the parts

  QSignalSpy nav(&strip, &CKWXStatic::Navigation);
  QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(nav.count(), 1);
  EXPECT_EQ(nav.at(0).at(2).toInt(), 2);  // the drawer's number minus 1
  skizze.mehrfach = true;
  skizze.teile[0].nummer1 = 2;  // a part the sketch reports as not available
  QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(nav.count(), 1);
}

TEST(UiTabTest, FocusIntoTheTabControlGoesToTheFirstOrLastField) {
  QWidget dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* tab = new CKWXCtrlTab(&dialog);
  auto* seite = new QWidget;
  auto* erstes = new QLineEdit(seite);
  auto* letztes = new QLineEdit(seite);
  auto* seitenLayout = new QVBoxLayout(seite);
  seitenLayout->addWidget(erstes);
  seitenLayout->addWidget(letztes);
  tab->addTab(seite, QStringLiteral("Seite"));
  layout->addWidget(tab);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  tab->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), erstes);
  tab->setFocus(Qt::BacktabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), letztes);
}

TEST(UiTabTest, AGuardOnAPageWithOneFieldAsksForAnotherPage) {
  kwxui::VerfolgeFokus();
  QWidget dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* davor = new QLineEdit(&dialog);
  auto* seite = new QWidget(&dialog);
  auto* feld = new QLineEdit(seite);
  auto* waechter = new CSteuerTabControl(seite);
  waechter->Seitenwechsel = 1;
  layout->addWidget(davor);
  layout->addWidget(seite);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QSignalSpy naechste(waechter, &CSteuerTabControl::NaechsteSeite);
  QSignalSpy vorige(waechter, &CSteuerTabControl::VorigeSeite);
  feld->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), feld);
  waechter->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), waechter);
  EXPECT_EQ(naechste.count(), 1);
  feld->setFocus();
  QApplication::processEvents();
  waechter->setFocus(Qt::BacktabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(vorige.count(), 1);
  (void)davor;
}

}  // namespace

namespace {

TEST(UiQtMeldungenTest, MessageBoxesAnswerWithThePressedButton) {
  kwxui::QtMeldungen meldungen;
  std::vector<std::string> knoepfe;
  QTimer::singleShot(20, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* b : box->buttons()) knoepfe.push_back(b->text().toStdString());
    for (QAbstractButton* b : box->buttons())
      if (b->text() == QStringLiteral("&Nein")) b->click();
  });
  EXPECT_EQ(meldungen.messageBox("Speichern?", "Frage", kwx::Buttons::YesNoCancel, kwx::Icon::Question),
            kwx::Answer::No);
  std::sort(knoepfe.begin(), knoepfe.end());
  EXPECT_EQ(knoepfe, (std::vector<std::string>{"&Ja", "&Nein", "Abbrechen"}));
  // The history dialog lists the entries given and ends with the chosen one.
  QTimer::singleShot(20, [] {
    auto* d = qobject_cast<CDlgHistorie*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle().toStdString(), "Historie");
    EXPECT_EQ(d->Liste()->currentRow(), 0);
    d->OnOK();
  });
  EXPECT_EQ(meldungen.chooseHistoryEntry({"30", "", "20"}), std::optional<std::string>("30"));
  EXPECT_EQ(meldungen.chooseHistoryEntry({}), std::nullopt);  // nothing to choose: no dialog
}

}  // namespace

namespace {

TEST(UiQtMeldungenTest, UnitDialogListsTheGroupAndGivesTheChosenId) {
  kwxui::RegistriereQtMeldungen();
  EXPECT_NE(dynamic_cast<kwxui::QtMeldungen*>(&kwx::messages()), nullptr);
  struct Case {
    const char* name;
    int zeile;  // the line chosen, -1 for none
    bool weiter;
    std::optional<std::uint16_t> einheit;
  };
  const Case cases[] = {
      {"Torr chosen", 5, true, std::uint16_t(0x0305)},
      {"no line chosen keeps the unit", -1, true, std::uint16_t(0x0302)},
      {"Abbruch", 5, false, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<std::string> namen;
    int markiert = -2;
    QTimer::singleShot(20, [&] {
      auto* d = qobject_cast<CDlgEinheit*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->windowTitle().toStdString(), "Auswahl Maßeinheit");
      for (int i = 0; i < d->Liste()->count(); ++i) namen.push_back(d->Liste()->item(i)->text().toStdString());
      markiert = d->Liste()->currentRow();
      d->Liste()->setCurrentRow(c.zeile);
      if (c.weiter) d->OnOK();
      else d->reject();
    });
    std::uint16_t einheit = 0x0302;
    const bool ok = WaehleEinheit(einheit);
    EXPECT_EQ(namen, (std::vector<std::string>{"Pa", "mbar", "at", "mm Ws", "atm", "Torr"})) << c.name;
    EXPECT_EQ(markiert, 2) << c.name;  // "at"
    EXPECT_EQ(ok, c.einheit.has_value()) << c.name;
    EXPECT_EQ(einheit, c.einheit.value_or(0x0302)) << c.name;
  }
  // The batch modes and tests go back to the headless service.
  kwx::setMessages(nullptr);
  EXPECT_NE(dynamic_cast<kwx::HeadlessMessages*>(&kwx::messages()), nullptr);
}

TEST(UiOrdnerTest, FolderPickerGivesThePathOrNothing) {
  const QString name = QStringLiteral("kwx_ordner_%1").arg(QCoreApplication::applicationPid());
  const QString ordner = QDir(QDir::tempPath()).absoluteFilePath(name);
  ASSERT_TRUE(QDir().mkpath(ordner));
  for (bool annehmen : {true, false}) {
    QTimer::singleShot(50, [&] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->windowTitle(), QStringLiteral("Ordner wählen"));
      if (annehmen) {
        // Typed into the name field: the directory model loads on its own
        // time, so a selection in the view would race with it.
        auto* feld = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(feld, nullptr);
        feld->setText(ordner);
        static_cast<QDialog*>(d)->accept();
      } else {
        d->reject();
      }
    });
    std::string pfad = "alt";
    CFolderBrowse browse;
    EXPECT_EQ(browse.Auswaehlen(nullptr, "Ordner wählen", 0, pfad), annehmen);
    EXPECT_EQ(pfad, annehmen ? ordner.toStdString() : std::string());
  }
  QDir().rmdir(ordner);
}

TEST(UiOrdnerTest, ShiftingComboBoxMovesUpWhileOpen) {
  QWidget dialog;
  dialog.resize(300, 200);
  CComboSize combo(&dialog);
  combo.addItems({QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")});
  combo.NormalRechteck = QRect(20, 120, 150, 24);
  combo.setGeometry(combo.NormalRechteck);
  combo.Oeffnen();
  EXPECT_TRUE(combo.Offen);
  EXPECT_EQ(combo.geometry(), QRect(20, 80, 150, 24 + 55));
  combo.setCurrentIndex(2);
  combo.Schliessen();
  EXPECT_FALSE(combo.Offen);
  EXPECT_EQ(combo.geometry(), combo.NormalRechteck);
}

}  // namespace
