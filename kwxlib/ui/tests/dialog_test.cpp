#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QStatusBar>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/auswahldialoge.h"
#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/prompt.h"
#include "platform/profile/inifile.h"
#include "platform/system/process.h"
#include "testdialog.h"
#include "kwxlib/ui/testbasis/benutzer.h"

using namespace testui;

namespace {

// The handler closes the dialog it is given.
using kwxui::test::BeimNaechstenDialog;

class UiDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DezimalTrenner = ",";
    ErgebnisseGueltig = 1;
    kwxui::SetzeEnterAlsTab(false);
    zv::sys::setBeepHandler([this] { ++beeps; });
    profil = QDir::tempPath().toStdString() + "/kwxlib_ui_profil_" + std::to_string(QCoreApplication::applicationPid()) + ".ini";
    std::remove(profil.c_str());
    SetzeProgrammProfil(profil);
    dlg = std::make_unique<TestDialog>(&modell);
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
  }
  void TearDown() override {
    dlg.reset();
    kwx::setMessages(nullptr);
    zv::sys::setBeepHandler(nullptr);
    SetzeProgrammProfil({});
    std::remove(profil.c_str());
    DezimalTrenner = ".";
  }
  // Gives a field the focus the way the user does.
  void fokus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w);
  }
  void tippe(QWidget* w, const char* text) {
    fokus(w);
    QTest::keyClicks(w, QString::fromUtf8(text));
  }
  void verlasse(QWidget* w) {
    QTest::keyClick(w, Qt::Key_Tab);
    QApplication::processEvents();
    QApplication::processEvents();
  }
  std::string text(QLineEdit* e) { return e->text().toStdString(); }
  const std::string& hinweis() { return dlg->PromptFenster->AktuellerText(); }

  TestModell modell;
  std::unique_ptr<TestDialog> dlg;
  int beeps = 0;
  std::string profil;
};

// A character outside the input type beeps; a number field keeps it (what
// was typed is never shortened into another number), is painted as faulty
// and says why until the character is gone.
TEST_F(UiDialogTest, TypedCharactersOutsideTheInputTypeMarkTheField) {
  struct Case {
    const char* feld;
    CParsedEdit* edit;
    const char* getippt;
    int refused;
    const char* hinweis;  // the last refused character's message, or none
  };
  const Case cases[] = {
      {"signed decimal", dlg->temperatur, "-1a2,5x",
       2, "„x“ gehört nicht in dieses Feld: hier gehen nur Ziffern, das Dezimalzeichen „,“ und „-“."},
      {"unsigned whole number", dlg->anzahl, "a.5,-", 4,
       "„-“ gehört nicht in dieses Feld: hier gehen nur Ziffern."},
      {"decimal with the other separator", dlg->temperatur, "0.5", 0, nullptr},
      {"text", dlg->name, "Öl-Kessel 2,5", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feld);
    c.edit->clear();
    beeps = 0;
    tippe(c.edit, c.getippt);
    EXPECT_EQ(text(c.edit), c.getippt);
    EXPECT_EQ(beeps, c.refused);
    EXPECT_EQ(c.edit->Syntaxfehler, c.hinweis != nullptr);
    EXPECT_EQ(dlg->IstFehlerfeld(c.edit), c.hinweis != nullptr);
    if (c.hinweis) {
      EXPECT_EQ(hinweis(), c.hinweis);
    }
    QTest::keyClick(c.edit, Qt::Key_Backspace);  // always accepted
    EXPECT_EQ(c.edit->text().size(), QString::fromUtf8(c.getippt).size() - 1);
    dlg->WerteAustauschen(false);  // the values shown again: no field is faulty
    EXPECT_FALSE(c.edit->Syntaxfehler);
    c.edit->setModified(false);
  }
  // Once the faulty characters are gone the mark goes and the hint is back.
  fokus(dlg->anzahl);
  fokus(dlg->temperatur);
  const std::string normal = hinweis();
  QTest::keyClick(dlg->temperatur, Qt::Key_End);
  QTest::keyClicks(dlg->temperatur, "12a");
  ASSERT_TRUE(dlg->temperatur->Syntaxfehler);
  ASSERT_NE(hinweis(), normal);
  QTest::keyClick(dlg->temperatur, Qt::Key_Backspace);
  EXPECT_FALSE(dlg->temperatur->Syntaxfehler);
  EXPECT_EQ(hinweis(), normal);
}

TEST_F(UiDialogTest, SyntaxCheckOfDecimalAndWholeNumbers) {
  struct Case {
    std::int16_t typ;
    const char* text;
    int gut;
  };
  const Case cases[] = {
      {KWX_TYP_DEZIMAL, "1,5", 1},   {KWX_TYP_DEZIMAL, "1,5,", 0},    {KWX_TYP_DEZIMAL, "1.5,2", 0},
      {KWX_TYP_DEZIMAL, "-1,5", 1},  {KWX_TYP_DEZIMAL, "1-5", 0},     {KWX_TYP_GANZ, "-15", 1},
      {KWX_TYP_GANZ, "1-5", 0},      {KWX_TYP_GANZ, "--15", 0},       {KWX_TYP_DEZIMAL_POSITIV, ",", 0},
      {KWX_TYP_TEXT, "1,,5--", 1},
  };
  CWDouble wert;
  CParsedEdit edit;
  edit.SetWert(&wert);
  for (const Case& c : cases) {
    wert.EingabeTyp = c.typ;
    edit.setText(QString::fromUtf8(c.text));
    EXPECT_EQ(edit.PruefeSyntax(), c.gut) << c.text;
  }
  // A save exchange stops at an edit with two separators; values after it
  // keep what they held.
  fokus(dlg->temperatur);
  dlg->temperatur->setText(QStringLiteral("1,2,3"));
  dlg->temperatur->setModified(true);
  dlg->name->setText(QStringLiteral("Neu"));
  dlg->name->setModified(true);
  EXPECT_FALSE(dlg->WerteAustauschen(true));
  EXPECT_EQ(modell.Name.Text, "Kessel");
  EXPECT_DOUBLE_EQ(modell.Temperatur.Wert, 20.0);
}

TEST_F(UiDialogTest, DisplayFollowsUnitAndDecimalSeparator) {
  EXPECT_EQ(text(dlg->temperatur), "20");
  EXPECT_EQ(dlg->einheit->text().toStdString(), "°C");
  modell.Temperatur.Wert = 20.5;
  modell.Temperatur.AnzeigeEinheit = EINHEIT_K;
  dlg->WerteAustauschen(false);
  EXPECT_EQ(text(dlg->temperatur), "293,65");
  EXPECT_EQ(dlg->einheit->text().toStdString(), "K");
  // Typed in the display unit, held in the calculation unit.
  tippe(dlg->temperatur, "300,15");
  verlasse(dlg->temperatur);
  EXPECT_NEAR(modell.Temperatur.Wert, 27.0, 1e-9);
  EXPECT_EQ(text(dlg->temperatur), "300,15");
  ASSERT_FALSE(modell.geaendert.empty());
  EXPECT_EQ(modell.geaendert.back(), &modell.Temperatur);
}

TEST_F(UiDialogTest, F5ChangesTheUnitAndConvertsTheShownValue) {
  kwxui::RegistriereQtMeldungen();
  std::vector<std::string> gelistet;
  BeimNaechstenDialog<CDlgEinheit>([&](CDlgEinheit* d) {
    for (int i = 0; i < d->Liste()->count(); ++i) gelistet.push_back(d->Liste()->item(i)->text().toStdString());
    EXPECT_EQ(d->Liste()->currentRow(), 0);
    d->Liste()->setCurrentRow(2);  // °F
    QTest::keyClick(d, Qt::Key_Return);
  });
  fokus(dlg->temperatur);
  QTest::keyClick(dlg->temperatur, Qt::Key_F5);
  EXPECT_EQ(gelistet, (std::vector<std::string>{"°C", "K", "°F", "°R"}));
  EXPECT_EQ(modell.Temperatur.AnzeigeEinheit, EINHEIT_GRAD_F);
  EXPECT_EQ(text(dlg->temperatur), "68");
  EXPECT_EQ(dlg->einheit->text().toStdString(), "°F");
  EXPECT_DOUBLE_EQ(modell.Temperatur.Wert, 20.0);
  EXPECT_EQ(modell.einheitGeaendert, 1);
  // The choice is kept per class and field in the profile.
  EXPECT_EQ(zv::profile::IniFile::load(profil).getString("TESTDIALOG", "0x03E9"), "514 # 0x0202");

  // Cancel leaves the unit; a value that is not bound opens nothing.
  BeimNaechstenDialog<CDlgEinheit>([](CDlgEinheit* d) { QTest::keyClick(d, Qt::Key_Escape); });
  QTest::keyClick(dlg->temperatur, Qt::Key_F5);
  EXPECT_EQ(modell.Temperatur.AnzeigeEinheit, EINHEIT_GRAD_F);
  CWDouble fremd;
  EXPECT_EQ(dlg->OnEinheit(&fremd), 0);
  EXPECT_EQ(modell.einheitGeaendert, 1);
}

TEST_F(UiDialogTest, F7StepsBackThroughTheHistory) {
  kwxui::RegistriereQtMeldungen();
  tippe(dlg->temperatur, "30");
  verlasse(dlg->temperatur);
  tippe(dlg->temperatur, "40");
  verlasse(dlg->temperatur);
  EXPECT_DOUBLE_EQ(modell.Temperatur.Wert, 40.0);
  ASSERT_TRUE(modell.Temperatur.HatHistorie());

  std::vector<std::string> zeilen;
  BeimNaechstenDialog<CDlgHistorie>([&](CDlgHistorie* d) {
    for (int i = 0; i < d->Liste()->count(); ++i) zeilen.push_back(d->Liste()->item(i)->text().toStdString());
    d->Liste()->setCurrentRow(1);
    QTest::keyClick(d, Qt::Key_Return);
  });
  fokus(dlg->temperatur);
  QTest::keyClick(dlg->temperatur, Qt::Key_F7);
  EXPECT_EQ(zeilen, (std::vector<std::string>{"30", "20"}));  // newest first
  EXPECT_EQ(text(dlg->temperatur), "20");
  EXPECT_TRUE(dlg->temperatur->isModified());
  verlasse(dlg->temperatur);
  EXPECT_DOUBLE_EQ(modell.Temperatur.Wert, 20.0);

  // Alt+Backspace steps back one entry at a time without the dialog,
  // newest first; the value taken from the list was not typed, so it added
  // no entry.
  fokus(dlg->temperatur);
  QTest::keyClick(dlg->temperatur, Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(text(dlg->temperatur), "30");
  QTest::keyClick(dlg->temperatur, Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(text(dlg->temperatur), "20");
}

TEST_F(UiDialogTest, OutOfRangeValueIsWarnedOnceAndListed) {
  tippe(dlg->temperatur, "900");
  verlasse(dlg->temperatur);
  const std::string meldung = "Die Temperatur muss zwischen -20,0 und 500,0 liegen °C\r\n";
  EXPECT_EQ(dlg->PromptFenster->LetzteArt(), CPromptMessage::Warnung);
  EXPECT_EQ(hinweis(), "Die Temperatur muss zwischen -20,0 und 500,0 liegen °C  ");
  EXPECT_EQ(QApplication::focusWidget(), dlg->temperatur);  // the focus came back
  EXPECT_TRUE(modell.geaendert.empty());
  // Leaving it again accepts the value and reports the change.
  verlasse(dlg->temperatur);
  EXPECT_EQ(QApplication::focusWidget(), dlg->anzahl);
  ASSERT_EQ(modell.geaendert.size(), 1u);

  // The range check collects the message; the error list shows it and the
  // focus goes to the faulty field, which is drawn red.
  EXPECT_EQ(dlg->PruefeWerte(), 2);
  EXPECT_EQ(dlg->FehlerIds, std::vector<int>{IDC_TEMPERATUR});
  EXPECT_EQ(dlg->temperatur->palette().color(QPalette::Base), QColor(255, 0, 0));
  std::string liste;
  BeimNaechstenDialog<CZeigFehler>([&](CZeigFehler* d) {
    liste = d->Text();
    EXPECT_EQ(d->windowTitle().toStdString(), "Eingabefehler");
    d->accept();
  });
  EXPECT_EQ(dlg->OnZeigeFehler(), 1);
  EXPECT_EQ(liste, "Die Temperatur muss zwischen -20,0 und 500,0 liegen °C\n");
  EXPECT_EQ(QApplication::focusWidget(), dlg->temperatur);
  (void)meldung;
}

TEST_F(UiDialogTest, LeavingTowardsCancelOrAnotherWindowChecksNothing) {
  QWidget anderes;
  auto* fremd = new QLineEdit(&anderes);
  for (QWidget* ziel : {static_cast<QWidget*>(dlg->abbruch), static_cast<QWidget*>(fremd)}) {
    dlg->temperatur->clear();
    tippe(dlg->temperatur, "900");
    if (ziel == fremd) anderes.show();
    QApplication::setActiveWindow(ziel->window());
    ziel->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_NE(dlg->PromptFenster->LetzteArt(), CPromptMessage::Warnung);
    EXPECT_TRUE(modell.geaendert.empty());
    EXPECT_DOUBLE_EQ(modell.Temperatur.Wert, 20.0);  // not taken over either
    EXPECT_FALSE(dlg->temperatur->Bereichsfehler);
  }
}

// Typed, then a look at another window and back: the value is still taken
// over on OK (it used to count as untouched and was dropped).
TEST_F(UiDialogTest, TypedValueSurvivesAVisitToAnotherWindow) {
  tippe(dlg->temperatur, "25");
  QWidget anderes;
  anderes.show();
  QApplication::setActiveWindow(&anderes);
  QApplication::processEvents();
  QApplication::setActiveWindow(dlg.get());
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), dlg->temperatur);
  EXPECT_TRUE(dlg->WerteAustauschen(true));
  EXPECT_DOUBLE_EQ(modell.Temperatur.Wert, 25.0);
}

TEST_F(UiDialogTest, F8WalksThroughTheFaultyFieldsAndClosesAfterTheLast) {
  modell.Temperatur.Wert = 900;
  modell.Anzahl.Wert = 50;
  modell.EingabeStatus = 2;
  dlg->WerteAustauschen(false);
  EXPECT_EQ(dlg->NaechsteFalscheingabe(), 0);
  EXPECT_EQ(QApplication::focusWidget(), dlg->temperatur);
  EXPECT_EQ(hinweis(), "Die Temperatur muss zwischen -20,0 und 500,0 liegen °C   (F8 = nächste Falscheingabe)");
  // F8 on the field that is still wrong repeats its message.
  QTest::keyClick(dlg->temperatur, Qt::Key_F8);
  EXPECT_EQ(dlg->FehlerIds.size(), 2u);
  EXPECT_EQ(QApplication::focusWidget(), dlg->temperatur);
  // Corrected, F8 drops it and moves on to the next faulty field.
  dlg->temperatur->setText(QStringLiteral("100"));
  QTest::keyClick(dlg->temperatur, Qt::Key_F8);
  QApplication::processEvents();
  EXPECT_EQ(dlg->FehlerIds, std::vector<int>{IDC_ANZAHL});
  EXPECT_EQ(QApplication::focusWidget(), dlg->anzahl);
  EXPECT_EQ(hinweis(), "Die Anzahl muss zwischen 1 und 10 liegen  (F8 = nächste Falscheingabe)");
  dlg->anzahl->setText(QStringLiteral("5"));
  QTest::keyClick(dlg->anzahl, Qt::Key_F8);
  QApplication::processEvents();
  EXPECT_FALSE(dlg->isVisible());  // closed through DialogSchliessen
  EXPECT_EQ(dlg->result(), 1);
  EXPECT_EQ(modell.Anzahl.Wert, 5);
}

TEST_F(UiDialogTest, EnterMovesOnAsTabAndClosesOnTheOkButton) {
  kwxui::SetzeEnterAlsTab(true);
  fokus(dlg->temperatur);
  QTest::keyClick(dlg->temperatur, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), dlg->anzahl);
  EXPECT_TRUE(dlg->isVisible());
  fokus(dlg->ok);
  QTest::keyClick(dlg->ok, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->result(), 1);
}

TEST_F(UiDialogTest, AltEnterClosesWithEnterAsTab) {
  kwxui::SetzeEnterAlsTab(true);
  fokus(dlg->temperatur);
  QTest::keyClick(dlg->temperatur, Qt::Key_Return, Qt::AltModifier);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->result(), kwxui::IDOK);
}

TEST_F(UiDialogTest, EnterOnTheCancelButtonCancels) {
  kwxui::SetzeEnterAlsTab(true);
  fokus(dlg->abbruch);
  QTest::keyClick(dlg->abbruch, Qt::Key_Return);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->result(), kwxui::IDCANCEL);
}

TEST_F(UiDialogTest, EnterClosesAndSavesWhenTheOptionIsOff) {
  fokus(dlg->name);
  tippe(dlg->name, "Therme");
  QTest::keyClick(dlg->name, Qt::Key_Return);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(modell.Name.Text, "Therme");  // closing saves the values
}

TEST_F(UiDialogTest, HintsProposalAndContextMenu) {
  fokus(dlg->temperatur);
  EXPECT_EQ(hinweis(), "F1 = Hilfe, F3 = Vorschlag, F5 = Maßeinheit");
  EXPECT_EQ(dlg->PromptFenster->LetzteArt(), CPromptMessage::Hinweis);
  EXPECT_EQ(dlg->temperatur->palette().color(QPalette::Base), QColor(0, 255, 255));
  modell.Anzahl.Status = 2;
  fokus(dlg->anzahl);
  EXPECT_EQ(hinweis(), "F1 = Hilfe, (Wert wird vom Programm gesetzt)");
  EXPECT_EQ(dlg->anzahl->WertVomProgramm(), 4711);

  fokus(dlg->temperatur);
  QTest::keyClick(dlg->temperatur, Qt::Key_F3);
  EXPECT_EQ(text(dlg->temperatur), "120");

  auto eintraege = [](QMenu* m) {
    std::vector<int> befehle;
    for (QAction* a : m->actions())
      if (!a->isSeparator()) befehle.push_back(a->data().toInt());
    delete m;
    return befehle;
  };
  EXPECT_EQ(eintraege(dlg->temperatur->BaueKontextmenue(false, nullptr)),
            (std::vector<int>{ID_VORSCHLAG, ID_MASSEINHEIT, ID_HILFE}));
  EXPECT_EQ(eintraege(dlg->anzahl->BaueKontextmenue(false, nullptr)), std::vector<int>{ID_HILFE});
  EXPECT_EQ(dlg->name->BaueKontextmenue(true, nullptr), nullptr);  // no context functions
  EXPECT_EQ(eintraege(dlg->anzahl->BaueKontextmenue(true, nullptr)).size(), 7u);
}

// F1 shows the page of the field's own help id, else the dialog's; the
// program's mapping turns contexts into topics; a plain window takes its
// own context or the command's; a topic not written opens the first page.
TEST_F(UiDialogTest, HelpShowsTheTopicOfTheFieldOrTheWindow) {
  kwx::HeadlessMessages meldungen;
  kwx::setMessages(&meldungen);
  kwxui::SetzeHilfeOrdner(ZV_FIXTURES "/hilfe/Testprogramm");
  // F1 on `w`; the page's title, the help window then closed, its window
  // active again.
  const auto f1 = [](QWidget* w) {
    kwxui::SchliesseHilfe();
    QTest::keyClick(w, Qt::Key_F1);
    QApplication::processEvents();
    std::string titel = "(keine)";
    for (const kwxui::HilfeThema& t : kwxui::AlleThemen())
      if (kwxui::HilfeFenster() && QFileInfo(QString::fromStdString(t.Seite)).canonicalFilePath().toStdString() ==
                                       kwxui::GezeigteSeite())
        titel = t.Titel;
    kwxui::SchliesseHilfe();
    QApplication::setActiveWindow(w->window());
    return titel;
  };
  modell.Temperatur.HelpId = 4100;
  dlg->HilfeId = 4000;
  fokus(dlg->temperatur);
  EXPECT_EQ(f1(dlg->temperatur), "Die Temperatur");
  EXPECT_EQ(kwxui::GefragtesThema(), 4100);
  fokus(dlg->anzahl);
  EXPECT_EQ(f1(dlg->anzahl), "Der Testdialog");  // the dialog's when the value has none
  // The window shows the page, under its title.
  kwxui::ZeigeHilfe(4000);
  EXPECT_EQ(kwxui::HilfeFenster()->windowTitle(), QStringLiteral("Hilfe – Der Testdialog"));
  kwxui::SchliesseHilfe();

  kwxui::SetzeHilfeAbbildung([](unsigned k) { return k == 4000 ? 4002 : static_cast<int>(k); });
  kwxui::ZeigeHilfe(4000);
  EXPECT_EQ(kwxui::GezeigtesThema(), 4002);  // a page of two topics keeps the one asked for
  EXPECT_EQ(f1(dlg->anzahl), "Anzahl");
  kwxui::SetzeHilfeAbbildung([](unsigned) { return 0; });  // help switched off
  EXPECT_EQ(f1(dlg->anzahl), "(keine)");
  kwxui::SetzeHilfeAbbildung({});
  dlg->HilfeId = 9999;
  EXPECT_EQ(f1(dlg->anzahl), "Das Testprogramm");
  EXPECT_EQ(kwxui::GefragtesThema(), 9999);
  kwxui::ZeigeHilfe(9999);
  EXPECT_EQ(kwxui::GezeigtesThema(), 1);

  // Plain windows: their own context, else that of the command running.
  QDialog eigen, ohne;
  kwxui::SetzeHilfeKontext(&eigen, 4001);
  eigen.show();
  ohne.show();
  EXPECT_EQ(f1(&eigen), "Anzahl");
  EXPECT_EQ(f1(&ohne), "Das Testprogramm");
  {
    const kwxui::HilfeKontextSolange befehl(4100);
    EXPECT_EQ(f1(&ohne), "Die Temperatur");
    EXPECT_EQ(f1(&eigen), "Anzahl");
  }
  // A window with a page of its own gets it where its topic is shared
  // with other windows or not written: the mapping may give a whole group
  // of windows one number.
  QDialog zaehlen;
  zaehlen.setWindowTitle("Zählen 3");
  zaehlen.show();
  for (const int kontext : {4000, 9999}) {
    kwxui::SetzeHilfeKontext(&zaehlen, kontext);
    EXPECT_EQ(f1(&zaehlen), "Anzahl") << kontext;
  }
  zaehlen.hide();
  kwxui::SchliesseHilfe();
  EXPECT_TRUE(meldungen.requests().empty());

  // Without the help installed the user is told so.
  kwxui::SetzeHilfeOrdner("/nonexistent/hilfe");
  EXPECT_EQ(f1(&ohne), "(keine)");
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_NE(meldungen.requests()[0].text.find("nicht installiert"), std::string::npos);
  kwxui::SetzeHilfeOrdner({});
}

// The help window's contents, index and search, and its place above a
// modal window.
TEST_F(UiDialogTest, HelpWindowHasContentsIndexAndSearch) {
  kwxui::SetzeHilfeOrdner(ZV_FIXTURES "/hilfe/Testprogramm");
  kwxui::ZeigeHilfeThema(1);
  QWidget* h = kwxui::HilfeFenster();
  ASSERT_NE(h, nullptr);
  auto* inhalt = h->findChild<QTreeWidget*>();
  ASSERT_NE(inhalt, nullptr);
  ASSERT_EQ(inhalt->topLevelItemCount(), 2);
  EXPECT_EQ(inhalt->topLevelItem(0)->text(0), QStringLiteral("Das Testprogramm"));
  ASSERT_EQ(inhalt->topLevelItem(0)->childCount(), 2);
  EXPECT_EQ(inhalt->topLevelItem(0)->child(0)->child(0)->text(0), QStringLiteral("Die Temperatur"));
  EXPECT_EQ(inhalt->topLevelItem(1)->text(0), QStringLiteral("Ihre Daten"));
  // A click on an entry shows its page, the shared ones too.
  inhalt->itemClicked(inhalt->topLevelItem(1), 0);
  EXPECT_EQ(kwxui::GezeigteSeite(), QFileInfo(ZV_FIXTURES "/hilfe/gemeinsam/daten.md").canonicalFilePath().toStdString());

  // The index: every heading, in German order ("Ä" with "A").
  QListWidget* index = nullptr;
  QListWidget* treffer = nullptr;
  for (QListWidget* l : h->findChildren<QListWidget*>())
    (l->accessibleName() == QStringLiteral("Index") ? index : treffer) = l;
  ASSERT_TRUE(index && treffer);
  QStringList eintraege;
  for (int i = 0; i < index->count(); ++i) eintraege << index->item(i)->text();
  EXPECT_EQ(eintraege, (QStringList{"Anzahl", "Ärger vermeiden (Der Testdialog)", "Betrieb (Das Testprogramm)",
                                    "Das Testprogramm", "Der Testdialog", "Die Temperatur", "Ihre Daten"}));
  index->itemClicked(index->item(2));
  EXPECT_EQ(kwxui::GezeigtesThema(), 1);

  // The search: the pages with every word, whatever their case and marks.
  QLineEdit* such = nullptr;
  for (QLineEdit* e : h->findChildren<QLineEdit*>())
    if (e->accessibleName() == QStringLiteral("Suchbegriffe")) such = e;
  ASSERT_NE(such, nullptr);
  such->setText(QStringLiteral("temperatur TASTE"));
  QTest::keyClick(such, Qt::Key_Return);
  ASSERT_EQ(treffer->count(), 1);
  EXPECT_EQ(treffer->item(0)->text(), QStringLiteral("Die Temperatur"));
  treffer->itemClicked(treffer->item(0));
  EXPECT_EQ(kwxui::GezeigtesThema(), 4100);
  such->setText(QStringLiteral("temperatur"));
  QTest::keyClick(such, Qt::Key_Return);
  EXPECT_EQ(treffer->count(), 2);
  such->setText(QStringLiteral("Schornsteinfeger"));
  QTest::keyClick(such, Qt::Key_Return);
  ASSERT_EQ(treffer->count(), 1);
  EXPECT_EQ(treffer->item(0)->flags(), Qt::NoItemFlags);

  // Above a modal window the help is a window of it, so it takes input.
  QDialog modal;
  QWidget* besitzer = nullptr;
  QTimer::singleShot(0, &modal, [&] {
    kwxui::ZeigeHilfeThema(4000);
    besitzer = kwxui::HilfeFenster() ? kwxui::HilfeFenster()->parentWidget() : nullptr;
    modal.reject();
  });
  modal.exec();
  EXPECT_EQ(besitzer, &modal);
  kwxui::SchliesseHilfe();
  kwxui::SetzeHilfeOrdner({});
}

TEST_F(UiDialogTest, FunctionKeysPresetChoiceAndFreeInput) {
  kwx::HeadlessMessages meldungen;
  kwx::setMessages(&meldungen);
  modell.Anzahl.Funktionstasten = KWX_F_VOREINSTELLUNG | KWX_F_AUSWAHL | KWX_F_EINGABE;
  fokus(dlg->anzahl);
  QTest::keyClick(dlg->anzahl, Qt::Key_F2);
  EXPECT_EQ(modell.voreinstellungen, 1);
  QTest::keyClick(dlg->anzahl, Qt::Key_F4);
  EXPECT_TRUE(dlg->auswahl.empty());  // posted: it comes after the key
  QApplication::processEvents();
  EXPECT_EQ(dlg->auswahl, std::vector<CWerte*>{&modell.Anzahl});
  // F6 swaps to the companion window and tells the dialog.
  CParsedEdit frei(dlg.get());
  dlg->anzahl->Begleiter = &frei;
  QTest::keyClick(dlg->anzahl, Qt::Key_F6);
  EXPECT_EQ(dlg->gewechselt, std::vector<int>{IDC_ANZAHL});
  EXPECT_TRUE(dlg->anzahl->isHidden());
  EXPECT_EQ(QApplication::focusWidget(), &frei);
  // A locked swap says why through the menu command; the key does nothing.
  dlg->anzahl->show();
  fokus(dlg->anzahl);
  dlg->anzahl->TauschSperre = true;
  QTest::keyClick(dlg->anzahl, Qt::Key_F6);
  EXPECT_TRUE(meldungen.requests().empty());
  dlg->anzahl->Befehl(ID_EINGABE);
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(meldungen.requests()[0].text.substr(0, 28), "Bei ermitteln WDW kann die B");
  // Keys a value does not offer do nothing.
  modell.Anzahl.Funktionstasten = 0;
  QTest::keyClick(dlg->anzahl, Qt::Key_F2);
  EXPECT_EQ(modell.voreinstellungen, 1);
}

TEST_F(UiDialogTest, StatusBarAsHintLine) {
  QMainWindow hauptfenster;
  hauptfenster.statusBar()->show();
  hauptfenster.show();
  TestModell m;
  CKWXDialog zeile(0, nullptr, &m, CKWXDialogBasis::Statusleiste);
  zeile.show();
  ASSERT_EQ(zeile.Statusleiste_, hauptfenster.statusBar());
  beeps = 0;
  const std::string warnung = "Wert\tzu groß";
  EXPECT_EQ(zeile.OnMeldung(1, &warnung), 1);
  EXPECT_EQ(hauptfenster.statusBar()->currentMessage().toStdString(), "Wert zu groß");
  EXPECT_EQ(beeps, 1);
  hauptfenster.hide();
  zeile.OnMeldung(1, &warnung);
  EXPECT_EQ(beeps, 1);  // no beep while the bar is not shown
  zeile.OnMeldung(0, nullptr);
  EXPECT_EQ(hauptfenster.statusBar()->currentMessage().toStdString(), "Wert zu groß");
}

TEST_F(UiDialogTest, SpinStepsStayWithinTheWholeLimits) {
  CWDouble wert;
  wert.SetBeschreibung(1010, 0, 0, 0, KWX_TYP_DEZIMAL, 0, 0, 0, 0, 0, 0.9, 5.7);
  CParsedEdit edit(dlg.get());
  edit.SubclassWert(&wert, dlg.get());
  edit.show();
  edit.setText(QStringLiteral("4"));
  edit.Blaettern(0);
  EXPECT_EQ(edit.text(), QStringLiteral("5"));
  beeps = 0;
  edit.Blaettern(0);
  EXPECT_EQ(edit.text(), QStringLiteral("5"));
  EXPECT_EQ(beeps, 1);
  edit.setText(QStringLiteral("1"));
  edit.Blaettern(1);
  EXPECT_EQ(edit.text(), QStringLiteral("0"));
  edit.setText(QStringLiteral("x"));
  edit.Blaettern(1);
  EXPECT_EQ(beeps, 2);
}

}  // namespace

// A dialog a test waits for that never comes fails the test soon, naming
// the class it waited for and the window that came instead, and that
// window is closed: the call that opened it returns and the test ends
// instead of hanging. The wait after it is one of its own.
TEST(TestBasis, EinAusbleibenderDialogScheitertStattZuHaengen) {
  EXPECT_NONFATAL_FAILURE(
      {
        kwxui::test::BeimNaechstenDialog<CDlgEinheit>([](CDlgEinheit* d) { d->reject(); }, 300);
        QDialog anderer;
        anderer.setWindowTitle("Anderer");
        anderer.exec();
      },
      "Der Dialog CDlgEinheit kam nicht binnen 300 ms; offen stand stattdessen QDialog \"Anderer\", er wird "
      "geschlossen");
  bool gesehen = false;
  kwxui::test::Beim<QDialog>([&](QDialog& d) {
    gesehen = d.windowTitle() == "Erwartet";
    d.accept();
  });
  QDialog erwartet;
  erwartet.setWindowTitle("Erwartet");
  EXPECT_EQ(erwartet.exec(), QDialog::Accepted);
  EXPECT_TRUE(gesehen);
}

