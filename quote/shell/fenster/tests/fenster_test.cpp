// QEB's windows on the offscreen platform: the start picture, the settings,
// district and About dialogs, the main frame with its menus, toolbar,
// printer drop-down, view exchange and placement, and the start sequence
// of the application for the command lines of the other programs.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QDialog>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "calc/masterdata/anwender.h"
#include "kwxlib/ui/testbasis/layout.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/tests/desktop_umfeld.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/prompt.h"
#include "kwxlib/ui/controlid.h"
#include "quote/ansichten/abschnittseite.h"
#include "quote/ansichten/ansichten.h"
#include "quote/ansichten/artikelzeile.h"
#include "quote/ansichten/kwxgrid.h"
#include "quote/ansichten/qebview.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebartikel.h"
#include "quote/projects/handel_ini.h"
#include "quote/projects/prj_ablage.h"
#include "quote/shell/fenster/dialoge.h"
#include "quote/shell/fenster/hauptrahmen.h"
#include "quote/shell/fenster/qebprogramm.h"
#include "quote/shell/startwerte.h"
#include "bedienung.h"
#include "umfeld.h"

namespace {

using namespace qebtest;
namespace fs = std::filesystem;

// --------------------------------------------------------- start picture

TEST(QebStartbild, SchliesstSichNachZweiTicksOderBeimKlick) {
  QPointer<CDlgStart> bild = new CDlgStart(nullptr);
  bild->show();
  QApplication::processEvents();
  Bild(bild, "startbild");
  EXPECT_TRUE(bild->windowFlags() & Qt::WindowStaysOnTopHint);
  QTest::qWait(1300);
  ASSERT_FALSE(bild.isNull());  // first tick: still there
  EXPECT_EQ(bild->Ticks(), 1);
  (void)QTest::qWaitFor([&] { return bild.isNull(); }, 3000);
  EXPECT_TRUE(bild.isNull());

  QPointer<CDlgStart> zweites = new CDlgStart(nullptr);
  zweites->show();
  QTest::mouseClick(zweites, Qt::LeftButton);
  (void)QTest::qWaitFor([&] { return zweites.isNull(); }, 500);
  EXPECT_TRUE(zweites.isNull());
}

// -------------------------------------------------------- settings dialog

TEST(QebEinstellungen, MwstUebernahmeUndUngueltigeWaehrung) {
  Umfeld u;
  CQEBDoc doc;
  doc.OnNewDocument();
  CEinstellungen dlg(nullptr, doc);
  dlg.m_strWaehrung = doc.Waehrung.Text;
  dlg.show();
  QApplication::processEvents();
  auto* mwst = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(&dlg, CEinstellungen::IDC_MWST));
  ASSERT_NE(mwst, nullptr);
  EXPECT_FALSE(kwxui::GetDlgItem(&dlg, CEinstellungen::IDC_UMRECHNUNG)->isVisible());
  Bild(&dlg, "voreinstellungen");
  mwst->selectAll();
  QTest::keyClicks(mwst, "16");
  // A blank currency text refuses OK and keeps the dialog open.
  doc.Waehrung.Text = "   ";
  qobject_cast<QPushButton*>(kwxui::GetDlgItem(&dlg, kwxui::IDOK))->click();
  ASSERT_EQ(u.meldungen.requests().size(), 1u);
  EXPECT_EQ(u.meldungen.requests()[0].text, "Ungültige Währungsbezeichnung!");
  EXPECT_TRUE(dlg.isVisible());
  doc.Waehrung.Text = "Euro";
  qobject_cast<QPushButton*>(kwxui::GetDlgItem(&dlg, kwxui::IDOK))->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(doc.MwstProz.Wert, 16.0);
}

TEST(QebEinstellungen, DatenpfadBleibtAuchNachAbbruch) {
  Umfeld u;
  CQEBDoc doc;
  doc.OnNewDocument();
  CEinstellungen dlg(nullptr, doc);
  dlg.m_strWaehrung = "DM";
  std::string titel;
  const std::string neu = (u.ordner / "root").string();
  dlg.OrdnerWaehlen = [&](QWidget*, const std::string& t) {
    titel = t;
    return neu;
  };
  dlg.show();
  qobject_cast<QPushButton*>(kwxui::GetDlgItem(&dlg, CEinstellungen::IDC_DATENPFAD))->click();
  EXPECT_EQ(titel, "Wählen Sie einen Standardordner aus.");
  qobject_cast<QPushButton*>(kwxui::GetDlgItem(&dlg, kwxui::IDCANCEL))->click();
  EXPECT_EQ(dlg.result(), kwxui::IDCANCEL);
  EXPECT_EQ(ProfilLeseString("Global", "DatPfad"), neu);
  EXPECT_EQ(fs::current_path(), fs::path(neu));
  EXPECT_EQ(doc.Waehrung.Text, "DM");  // the kept currency text put back
}

// ------------------------------------------------- district and About box

TEST(QebDialoge, BezirkUndAbout) {
  CDlgBezirk bezirk(nullptr, "7");
  bezirk.show();
  auto* edit = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(&bezirk, CDlgBezirk::IDC_BEZIRK));
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, "1234");
  EXPECT_EQ(bezirk.Bezirk(), "123");  // at most three characters
  // The question says what the district is for.
  auto* wozu = qobject_cast<QLabel*>(kwxui::GetDlgItem(&bezirk, CDlgBezirk::IDC_ERKLAERUNG));
  ASSERT_NE(wozu, nullptr);
  EXPECT_TRUE(wozu->text().contains(QString::fromUtf8("Projektnummer"))) << wozu->text().toStdString();
  Bild(&bezirk, "bezirk");
  CAboutDlg about(nullptr);
  about.show();
  auto* stempel = qobject_cast<QLabel*>(kwxui::GetDlgItem(&about, CAboutDlg::IDC_STEMPEL));
  ASSERT_NE(stempel, nullptr);
  EXPECT_TRUE(stempel->text().startsWith("from "));
  EXPECT_EQ(about.windowTitle(), "About QEB");
  Bild(&about, "about");
}

// ------------------------------------------------------------- main frame

QAction* Menueeintrag(CMainFrame& f, const QString& text) {
  for (QAction* a : f.findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

TEST(QebHauptrahmen, MenuesLeisteUndDruckerauswahl) {
  Umfeld u;
  CMainFrame f;
  ASSERT_NE(Menueeintrag(f, "Liste"), nullptr);
  EXPECT_EQ(Menueeintrag(f, "Liste")->data().toInt(), 40001);
  EXPECT_EQ(Menueeintrag(f, "Skizze")->data().toInt(), 40002);
  // The reorganisation runs its own command, not the sketch's.
  EXPECT_EQ(Menueeintrag(f, "Projektdatenbanken reorganisieren ...")->data().toInt(), 32846);
  // Nobody handles "Daten von Varn&CAD": shown disabled.
  EXPECT_FALSE(Menueeintrag(f, "Daten von Varn&CAD")->isEnabled());
  EXPECT_EQ(Menueeintrag(f, "Daten von &Querschnittsberechnung")->shortcut(), QKeySequence("Ctrl+Q"));
  // 17 entries, four of them separators.
  EXPECT_EQ(f.Werkzeugleiste()->actions().size(), 17);
  int trenner = 0;
  for (QAction* a : f.Werkzeugleiste()->actions()) trenner += a->isSeparator();
  EXPECT_EQ(trenner, 4);
  // The component bar starts hidden.
  EXPECT_TRUE(f.Bauteilleiste()->isHidden());

  QMenu* drucker = f.DruckerMenue();
  ASSERT_EQ(drucker->actions().size(), 2);
  EXPECT_EQ(drucker->actions()[0]->text(), "undefiniert");
  EXPECT_EQ(drucker->actions()[1]->text(), "undefiniert");
  qeb::ProfilSchreiben("LuL", "Drucker1", "Büro A4");
  f.DruckerMenue();
  EXPECT_EQ(drucker->actions()[0]->text(), "Büro A4");
  EXPECT_EQ(drucker->actions()[0]->data().toInt(), 40039);
  EXPECT_EQ(drucker->actions()[1]->text(), "undefiniert");
}

TEST(QebHauptrahmen, AnsichtWechselErzeugtNurBeiNeuerAnsicht) {
  Umfeld u;
  CMainFrame f;
  int listen = 0, skizzen = 0;
  f.SetzeAnsicht(CMainFrame::ID_LISTE, [&](QWidget* e) {
    ++listen;
    return static_cast<QWidget*>(new QLabel(QStringLiteral("Liste"), e));
  });
  f.SetzeAnsicht(CMainFrame::ID_SKIZZE, [&](QWidget* e) {
    ++skizzen;
    return static_cast<QWidget*>(new QLabel(QStringLiteral("Skizze"), e));
  });
  std::vector<int> gewechselt;
  f.NachAnsichtWechsel = [&](int id, QWidget*) { gewechselt.push_back(id); };
  f.ErsteAnsicht();
  EXPECT_EQ(listen, 1);
  EXPECT_TRUE(Menueeintrag(f, "Liste")->isChecked());
  f.Befehl(CMainFrame::ID_SKIZZE);
  f.Befehl(CMainFrame::ID_SKIZZE);  // the second time nothing happens
  EXPECT_EQ(skizzen, 1);
  EXPECT_EQ(f.AktAnsicht(), CMainFrame::ID_SKIZZE);
  EXPECT_TRUE(Menueeintrag(f, "Skizze")->isChecked());
  f.Befehl(CMainFrame::ID_LISTE);
  EXPECT_EQ(listen, 2);  // a new form view
  EXPECT_EQ(gewechselt, (std::vector<int>{CMainFrame::ID_SKIZZE, CMainFrame::ID_LISTE}));
  f.AnsichtWechseln(12345);  // ignored
  EXPECT_EQ(f.AktAnsicht(), CMainFrame::ID_LISTE);
}

TEST(QebHauptrahmen, FensterlageWirdGespeichertUndGelesen) {
  Umfeld u;
  {
    CMainFrame f;
    f.ActivateFrame(false);
    f.setWindowState(Qt::WindowNoState);
    f.setGeometry(10, 10, 790, 590);
    QApplication::processEvents();
    f.SpeichereLage();
  }
  const std::string rect = ProfilLeseString("Window size", "Rect");
  EXPECT_EQ(rect.size(), 19u);
  EXPECT_EQ(ProfilLeseString("Window size", "max"), "0");
  EXPECT_EQ(ProfilLeseString("Window size", "tool"), "1");
  EXPECT_EQ(ProfilLeseString("Window size", "status"), "1");
  qeb::ProfilSchreiben("Window size", "Rect", "0010 0010 0800 0600");
  qeb::ProfilSchreiben("Window size", "tool", "0");
  CMainFrame g;
  g.ActivateFrame(false);
  EXPECT_TRUE(g.windowState() & Qt::WindowMaximized);  // opens maximized
  EXPECT_TRUE(g.Werkzeugleiste()->isHidden());
  CMainFrame versteckt;
  versteckt.ActivateFrame(true);
  EXPECT_FALSE(versteckt.isVisible());
}

// ------------------------------------------------------ the start sequence

TEST(QebProgrammstart, OhneArgumenteStartbildUndLeeresAngebot) {
  Umfeld u;
  Start s(u, "");
  EXPECT_TRUE(s.programm.StartbildGezeigt());
  EXPECT_EQ(s.programm.StartAktion(), QebStartAktion::Keine);
  ASSERT_NE(s.programm.Rahmen(), nullptr);
  EXPECT_TRUE(s.programm.Rahmen()->isVisible());
  EXPECT_NE(s.programm.Rahmen()->Ansicht(), nullptr);
  EXPECT_FALSE(s.programm.Dokument().Abschnitte.empty());
  EXPECT_TRUE(s.programm.PluginGeladen());
  EXPECT_EQ(s.programm.Globale().Jahr, "2026");
  EXPECT_EQ(s.programm.Globale().Bezirk, "007");
  EXPECT_EQ(QebUmgebung().Dokument, &s.programm.Dokument());
  QTest::qWait(300);  // the posted start question comes and is cancelled
  Bild(s.programm.Rahmen(), "hauptfenster");
  EXPECT_TRUE(u.meldungen.requests().empty());
  // The sketch view with the component bar, and back to a new form view.
  // An empty quotation has nothing to draw: "Skizze" waits for a chimney
  // with a designation and a system.
  CMainFrame& r = *s.programm.Rahmen();
  QWidget* liste = r.Ansicht();
  EXPECT_FALSE(r.Befehl(CMainFrame::ID_SKIZZE));
  CQEBDoc& d = s.programm.Dokument();
  d.EinSchornstein = true;
  d.Abschnitte.front()->Bezeich.Text = "Schornstein Nord";
  d.Abschnitte.front()->SysNr.Wert = 51744;
  ASSERT_TRUE(r.Befehl(CMainFrame::ID_SKIZZE));
  EXPECT_EQ(r.AktAnsicht(), CMainFrame::ID_SKIZZE);
  EXPECT_FALSE(s.programm.Dokument().Formularansicht);
  EXPECT_FALSE(r.Bauteilleiste()->isHidden());
  QApplication::processEvents();
  Bild(&r, "skizze");
  ASSERT_TRUE(r.Befehl(CMainFrame::ID_LISTE));
  EXPECT_TRUE(s.programm.Dokument().Formularansicht);
  EXPECT_NE(r.Ansicht(), liste);
  EXPECT_TRUE(r.Bauteilleiste()->isHidden());
}

// "QEB kaputt.qeb" in the folder of a damaged quotation file, as a shell
// or the desktop hands it over: the damaged-file message comes with no
// start picture over it and no start question before it (the start moves
// to the database root, where the relative name names nothing), and the
// quotation stays empty.
TEST(QebProgrammstart, BeschaedigteStartdateiWirdGemeldet) {
  Umfeld u;
  struct Meldungen : kwx::HeadlessMessages {
    bool unterStartbild = false;
    kwx::Answer messageBox(const std::string& t, const std::string& c, kwx::Buttons b, kwx::Icon i) override {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && kwxui::GetId(w) == 996) unterStartbild = true;
      return HeadlessMessages::messageBox(t, c, b, i);
    }
  } meldungen;
  kwx::setMessages(&meldungen);
  fs::create_directories(u.ordner / "arbeit");
  std::ofstream(u.ordner / "arbeit" / "kaputt.qeb", std::ios::binary) << std::string("\x02\x00\x00\x00" "abc", 7);
  fs::current_path(u.ordner / "arbeit");
  {
    Start s(u, "kaputt.qeb");
    QTest::qWait(400);
    EXPECT_TRUE(s.programm.StartbildGezeigt());
    EXPECT_EQ(s.programm.StartDatei(), (u.ordner / "arbeit" / "kaputt.qeb").string());
    ASSERT_EQ(meldungen.requests().size(), 1u);
    EXPECT_EQ(meldungen.requests()[0].text, "Die Datei " + (u.ordner / "arbeit" / "kaputt.qeb").string() +
                                                " ist beschädigt oder unvollständig.\r\nSie wurde nicht geladen.");
    EXPECT_EQ(meldungen.requests()[0].icon, kwx::Icon::Error);
    EXPECT_FALSE(meldungen.unterStartbild);
    EXPECT_TRUE(s.modale.empty()) << s.modale.front().toStdString();
    EXPECT_EQ(s.programm.Dokument().Projekt.Text(CQebProjekt::NUMMER), "");
  }
  kwx::setMessages(&u.meldungen);
}

TEST(QebProgrammstart, AutomatischeAktionen) {
  Umfeld u;
  {
    Start s(u, "AUTO LAS");
    EXPECT_EQ(s.programm.StartAktion(), QebStartAktion::Luftabgas);
    EXPECT_FALSE(s.programm.StartbildGezeigt());
  }
  {
    Start s(u, "\"<VORUZIR FORMAT=1 PROJEKTID=\"w-9\"></VORUZIR>\"");
    EXPECT_EQ(s.programm.StartAktion(), QebStartAktion::AnlageHolen);
    EXPECT_FALSE(s.programm.Rahmen()->isVisible());
    EXPECT_EQ(s.programm.m_strWebProjektID, "w-9");
  }
  {
    Start s(u, "AUTO LOADKNR=\"  123\"");
    EXPECT_EQ(s.programm.StartAktion(), QebStartAktion::KundeLaden);
    EXPECT_EQ(s.programm.Dokument().Projekt.Text(CQebProjekt::KUNDENNR), "123");
  }
  {
    // A stored project 4711 of the working year.
    Start s(u, "CAD");
    CQEBDoc& doc = s.programm.Dokument();
    doc.Projekt.Text(CQebProjekt::NUMMER) = "4711";
    doc.Abschnitte.front()->Bezeich.Text = "Schornstein Nord";
    CQebArtikel& zeile = *doc.Abschnitte.front()->ArtikelListe.front();
    zeile.ArtNr.Text = "A-100";
    zeile.Bezeich1.Text = "Rohr";
    zeile.Anzahl.Wert = 2;
    doc.SetModifiedFlag();
    ASSERT_TRUE(SaveProjekt(doc));
  }
  {
    // Year "0": the year of "VarnHANDEL.ini"; the project is loaded.
    Start s(u, "AUTO LOADPRJ=\"4711\" JAHR=\"0\"");
    EXPECT_EQ(s.programm.StartAktion(), QebStartAktion::ProjektLaden);
    EXPECT_EQ(s.programm.Dokument().Projektjahr, "2026");
    EXPECT_EQ(s.programm.Dokument().Projekt.Text(CQebProjekt::NUMMER), "4711");
    ASSERT_FALSE(s.programm.Dokument().Abschnitte.empty());
    EXPECT_EQ(s.programm.Dokument().Abschnitte.front()->Bezeich.Text, "Schornstein Nord");
    EXPECT_TRUE(s.programm.StartbildGezeigt());
  }
  {
    // The year 2013 first: its folder, and no such project there (the
    // document's message; the emptied quotation is shown again).
    const std::size_t vorher = u.meldungen.requests().size();
    Start s(u, "AUTO LOADPRJ=\"4711\" JAHR=\"2013\"");
    EXPECT_EQ(s.programm.Dokument().Projektjahr, "2013");
    EXPECT_TRUE(fs::is_directory(u.ordner / "root" / "2013"));
    EXPECT_EQ(u.meldungen.requests().size(), vorher + 1);
    QTest::qWait(100);
  }
}

TEST(QebProgrammstart, ErsterStartZeigtDenAnwenderdialogNurInteraktiv) {
  Umfeld u;
  qeb::ProfilSchreiben("Global", "1stemal", "1");
  {
    Start s(u, "AUTO");  // automatic: no dialog, the flag turns 0 all the same
  }
  EXPECT_EQ(ProfilLeseInt("Global", "1stemal", 1), 0);
}

// "Bearbeiten > Anwender...": "Anwender hinzufügen" stores the typed
// address as a user of the trade database, "Anwender Übersicht..." lists
// the stored users and takes the chosen one into the dialog.
TEST(QebProgrammstart, AnwenderdatenSpeichernUndAusDerUebersichtHolen) {
  Umfeld u;
  Start s(u, "");
  s.Bereit();
  bool gesehen = false;
  Beim<zv::masterdata::CDlgAnwender>([&](zv::masterdata::CDlgAnwender& d) {
    gesehen = true;
    Tippen(&d, 1038, "Kaminbau Lindner");
    Tippen(&d, 1041, "12345 Musterstadt");
    const std::size_t vorher = u.meldungen.requests().size();
    Klick(&d, 1731);
    ASSERT_EQ(u.meldungen.requests().size(), vorher + 1);
    EXPECT_EQ(u.meldungen.requests().back().text, "Anwenderdaten erfolgreich gespeichert.");
    Tippen(&d, 1038, "anders");
    Tippen(&d, 1041, "");
    bool liste = false;
    Beim<zv::masterdata::CDlgMandanten>([&](zv::masterdata::CDlgMandanten& m) {
      liste = true;
      EXPECT_EQ(m.windowTitle().toStdString(), "Übersicht Anwender");
      ASSERT_EQ(m.Liste()->topLevelItemCount(), 1);
      EXPECT_EQ(m.Liste()->topLevelItem(0)->text(0).toStdString(), "Kaminbau Lindner");
      Bild(&m, "anwender_uebersicht");
      m.Liste()->setCurrentItem(m.Liste()->topLevelItem(0));
      m.OnOK();
    });
    Klick(&d, 1733);
    EXPECT_TRUE(liste);
    EXPECT_EQ(Feld<QLineEdit>(&d, 1038)->text().toStdString(), "Kaminbau Lindner");
    EXPECT_EQ(Feld<QLineEdit>(&d, 1041)->text().toStdString(), "12345 Musterstadt");
    Bild(&d, "anwenderdaten");
    // Tab from the last field follows the buttons as the screen shows them.
    Feld(&d, 1052)->setFocus();  // "USt-IdNr.", the last field
    for (int id : {1731, 1733, kwxui::IDOK, kwxui::IDCANCEL}) {
      QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(d.focusWidget(), Feld(&d, id)) << id;
    }
    d.reject();
  });
  ASSERT_TRUE(s.programm.Rahmen()->Befehl(32778));
  EXPECT_TRUE(gesehen);
}

TEST(QebProgrammstart, KehrbibliothekFehltEineMeldung) {
  Umfeld u;
  std::ofstream(u.ordner / "root" / "kehr.ini") << "[Kehrbezirk]\r\nKehrSW=1\r\nKehrSW_DLL=fehlt.so\r\n";
  Start s(u, "CAD");
  ASSERT_EQ(u.meldungen.requests().size(), 1u);
  EXPECT_EQ(u.meldungen.requests()[0].text, "Fehler beim laden der Kehrbezirksschnittstelle");
  EXPECT_FALSE(s.programm.Rahmen()->isVisible());  // CAD keeps the window hidden
}

// ------------------------------------------------- numbers of the grid

// The unit price of the quotation's first line typed in the grid of the
// started program (opened with the price command), on a German desktop and
// on one with ".": taken, or kept as typed in the open edit, marked and
// explained in the status bar with the line's price unchanged. The start takes the desktop's separator each time (nothing in
// the profile the first start wrote pins it).
TEST(DezimalkommaQeb, EinzelpreisImRaster) {
  if (!zv_test::DesktopUmfeld::GibtEs("de_DE.UTF-8")) GTEST_SKIP() << "no German locale on this system";
  struct Fall {
    const char* text;
    bool genommen;
    double wert;
  };
  const Fall faelle[] = {
      {"0,0045", true, 0.0045}, {"0.0045", true, 0.0045}, {"1.234,5", false, 0}, {"12abc", false, 0}, {"", false, 0},
  };
  Umfeld u;
  const std::filesystem::path desktopOrdner = u.ordner / "desktop";
  fs::create_directories(desktopOrdner);
  for (const char* locale : {"de_DE.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    const bool komma = locale[0] != 'C';
    zv_test::DesktopUmfeld desktop(locale, desktopOrdner);
    Start s(u, "");
    QTest::qWait(300);  // the posted start question comes and is cancelled
    EXPECT_EQ(DezimalTrenner, komma ? "," : ".");
    EXPECT_EQ(s.programm.Globale().Dezimal, DezimalTrenner);
    auto* view = qobject_cast<CQEBView*>(s.programm.Rahmen()->Ansicht());
    ASSERT_NE(view, nullptr);
    CKWXGrid* grid = view->Seite()->Grid();
    ASSERT_GT(grid->GetZeilenAnzahl(), 0);
    grid->SetAktZeile(0);
    QApplication::processEvents();
    auto* zeile = dynamic_cast<CListDlgArtikel*>(grid->ListDlg());
    ASSERT_NE(zeile, nullptr);
    ASSERT_NE(zeile->Artikel(), nullptr);
    auto* anzeige = qobject_cast<QLabel*>(kwxui::GetDlgItem(zeile, CListDlgArtikel::IDC_PREIS));
    auto* preis = qobject_cast<CParsedEdit*>(kwxui::GetDlgItem(zeile, CListDlgArtikel::IDC_PREIS_EDIT));
    ASSERT_NE(anzeige, nullptr);
    ASSERT_NE(preis, nullptr);
    CWDouble& wert = zeile->Artikel()->Preis;
    const QString alt = komma ? "12,50" : "12.50";
    for (const Fall& f : faelle) {
      SCOPED_TRACE(f.text);
      wert.Wert = 12.5;
      zeile->WerteAustauschen(false);
      EXPECT_EQ(anzeige->text(), alt);
      // Alt+P opens the price of the current line for typing.
      QApplication::setActiveWindow(s.programm.Rahmen());
      ASSERT_TRUE(s.programm.Rahmen()->Befehl(qansicht::ID_PREIS_AENDERN));
      QApplication::processEvents();
      ASSERT_TRUE(preis->isVisible());
      ASSERT_EQ(QApplication::focusWidget(), preis);
      EXPECT_EQ(preis->text(), alt);
      preis->selectAll();
      QTest::keyClick(preis, Qt::Key_Backspace);
      QTest::keyClicks(preis, QString::fromUtf8(f.text));
      QTest::keyClick(preis, Qt::Key_Tab);
      QApplication::processEvents();
      if (f.genommen) {
        EXPECT_DOUBLE_EQ(wert.Wert, f.wert);
        EXPECT_FALSE(preis->Syntaxfehler);
        EXPECT_FALSE(preis->isVisible());
      } else {
        // The edit stays open with the text as typed; the price is kept.
        EXPECT_DOUBLE_EQ(wert.Wert, 12.5);
        EXPECT_TRUE(preis->isVisible());
        EXPECT_EQ(preis->text().toStdString(), f.text);
        EXPECT_TRUE(preis->Syntaxfehler);
        EXPECT_TRUE(zeile->IstFehlerfeld(preis));
        QTest::qWait(20);  // the warning follows the focus back
        // The row editor says why in the main window's status bar.
        const std::string hinweis = s.programm.Rahmen()->statusBar()->currentMessage().toStdString();
        EXPECT_NE(hinweis.find(*f.text ? "ist keine Zahl" : "Bitte eine Zahl eingeben."), std::string::npos)
            << hinweis;
        EXPECT_EQ(QApplication::focusWidget(), preis);
        // A price typed then closes it.
        preis->setFocus(Qt::OtherFocusReason);
        preis->selectAll();
        QTest::keyClicks(preis, alt);
        QTest::keyClick(preis, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(preis->isVisible());
        EXPECT_DOUBLE_EQ(wert.Wert, 12.5);
      }
    }
    Bild(s.programm.Rahmen(), komma ? "dezimalkomma_raster_komma" : "dezimalkomma_raster_punkt");
  }
}

}  // namespace

int main(int argc, char** argv) {
  kwxui::test::BildschirmEinrichten();  // offscreen, one screen of 1280×1024
  kwxui::test::EigeneLaufzeit("qeb_fenster_rt");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
