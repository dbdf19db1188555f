// The program as a planner uses it with the mouse and the keys: a click into
// a field the program fills puts the cursor there and what is typed next
// changes nothing; such a field looks like the page around it; the hint line
// never starts with a bare ", "; walking a calculated plant page by page
// without changing anything neither asks about a changed construction nor
// throws its results away. Around the master: the plant trees, the plant
// text for the quotation, the tool bar at 1280 pixels, the file dialogs and
// the recent files, the outlet designs, the separator lines of the info
// texts and lists that show their chosen entry whole.
#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QStyleOption>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "calc/dialogs/basis/master.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/components/rohr_tabellen.h"
#include "calc/document/run/beispielanlage.h"
#include "calc/shell/fenster/dialoge/ergebnisinfo.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/rahmen.h"
#include "fenster_umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/prompt.h"
#include "kwxlib/ui/testbasis/layout.h"
#include "platform/system/files.h"

namespace fenster_test {
namespace {

using namespace zv::fenster;
namespace fs = std::filesystem;
using zv::dlg::CZvnMasterDLG;

class PlanerwegTest : public FensterTest {
 protected:
  CPlanDokument* Oeffne(const std::string& datei) {
    Starte();
    app->HauptRahmen()->showMaximized();
    CPlanDokument* d = app->OeffneDokument(datei);
    QApplication::processEvents();
    return d;
  }
  template <class T = QWidget>
  static T* Feld(QWidget* in, int id) {
    return qobject_cast<T*>(kwxui::GetDlgItem(in, id));
  }
  static void Weiter(CZvnMasterDLG* m) {
    qobject_cast<QPushButton*>(kwxui::GetDlgItem(m, 1))->click();
    QApplication::processEvents();
    QApplication::processEvents();
  }
  static void Zurueck(CZvnMasterDLG* m) {
    qobject_cast<QPushButton*>(kwxui::GetDlgItem(m, 3))->click();
    QApplication::processEvents();
    QApplication::processEvents();
  }
  // What the page's fields hold, without the mark of a value the program
  // set (shown only while the field has no focus).
  static std::map<int, QString> Inhalte(QWidget* seite) {
    std::map<int, QString> t;
    for (QLineEdit* e : seite->findChildren<QLineEdit*>()) {
      const int id = kwxui::GetId(e);
      if (id == 0) continue;
      QString s = e->text();
      if (s.endsWith(QLatin1Char('*'))) s.chop(1);
      t[id] = s;
    }
    return t;
  }
  static void Klicke(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
    QApplication::processEvents();
    QApplication::processEvents();
  }
  static void Tippe(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QApplication::processEvents();
  }
};

// Every page of the input master of both kinds of plant, from the project
// data to the calculation: each read-only field takes the cursor on a click
// and keeps every value as it was while digits are typed; it has the page's
// window's colour; every field clicked shows a hint that starts with its text.
TEST_F(PlanerwegTest, GetippteZeichenLandenImAngeklicktenFeld) {
  for (const bool mehrfach : {false, true}) {
    SCOPED_TRACE(mehrfach ? "Mehrfachbelegung" : "Einfachbelegung");
    CPlanDokument* d = Oeffne(mehrfach ? MehrfachDatei(true) : EinfachDatei(true));
    ASSERT_NE(d, nullptr);
    Befehl(32783);  // "Projektdaten"
    CZvnMasterDLG* m = Master(d);
    ASSERT_NE(m, nullptr);
    auto* zeile = m->findChild<CPromptMessage*>();
    ASSERT_NE(zeile, nullptr);
    int nurLesen = 0;
    for (int schritt = 0; schritt < 60 && m->isVisible(); ++schritt) {
      zv::dlg::CZvnDialog* s = m->AktuelleSeite();
      ASSERT_NE(s, nullptr);
      SCOPED_TRACE(m->Titelband()->text().toStdString() + " " + s->metaObject()->className());
      for (QLineEdit* e : s->findChildren<QLineEdit*>()) {
        const int id = kwxui::GetId(e);
        // Focus traps have no size: nobody clicks them.
        if (id == 0 || !e->isVisible() || !e->isEnabled() || e->focusPolicy() == Qt::NoFocus || e->width() < 2)
          continue;
        SCOPED_TRACE(id);
        const auto vorher = Inhalte(s);
        Klicke(e);
        EXPECT_EQ(QApplication::focusWidget(), e);
        EXPECT_NE(zeile->AktuellerText().rfind(", ", 0), 0u) << zeile->AktuellerText();
        if (!e->isReadOnly()) continue;
        ++nurLesen;
        EXPECT_EQ(e->palette().color(QPalette::Base), e->parentWidget()->palette().color(QPalette::Window));
        Tippe(QStringLiteral("100"));
        EXPECT_EQ(Inhalte(s), vorher);
      }
      Weiter(m);
    }
    EXPECT_FALSE(m->isVisible());
    EXPECT_GT(nurLesen, 10);
  }
}

// The basic data after "Weiter >" and "< Zurück": a click into a lower field
// puts the cursor there, whether the presets make the field the program's
// (read-only) or the user's; the site height keeps its value.
TEST_F(PlanerwegTest, GrunddatenNachWeiterUndZurueck) {
  for (const int tuev : {1, 0}) {
    SCOPED_TRACE(tuev);
    ProfilSchreibeString("Global", "Tuev", std::to_string(tuev));
    CPlanDokument* d = Oeffne(EinfachDatei(false));
    ASSERT_NE(d, nullptr);
    Befehl(40001);  // "&Grunddaten..."
    CZvnMasterDLG* m = Master(d);
    ASSERT_NE(m, nullptr);
    Weiter(m);
    Zurueck(m);
    zv::dlg::CZvnDialog* s = m->AktuelleSeite();
    ASSERT_EQ(m->Titelband()->text().toStdString(), "Grunddaten der Berechnung");
    auto* hoehe = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(s, 1064));
    auto* aussen = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(s, 1072));
    ASSERT_NE(hoehe, nullptr);
    ASSERT_NE(aussen, nullptr);
    EXPECT_EQ(aussen->isReadOnly(), tuev == 1);
    Klicke(hoehe);
    const QString h = hoehe->text();
    Klicke(aussen);
    EXPECT_EQ(QApplication::focusWidget(), aussen);
    QTest::keyClick(aussen, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(aussen, QStringLiteral("-12"));
    Klicke(hoehe);
    EXPECT_EQ(hoehe->text(), h);
    Bild(m, tuev ? "planerweg/grunddaten_vorgaben" : "planerweg/grunddaten_frei");
    Weiter(m);
    EXPECT_DOUBLE_EQ(d->Doc().Aufbau.m_Grunddaten.m_Aussentemperatur[0].Wert, tuev ? -15.0 : -12.0);
  }
}

// The installation room in the plant tree of the main window and of the
// input master: a room with an opening has no duct item; switched to the
// supply through a combustion-air duct it has one, in both trees.
TEST_F(PlanerwegTest, VerbrennungsluftleitungNurBeiRaumMitLeitung) {
  CPlanDokument* d = Oeffne(EinfachDatei(true));
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Doc().AufRaum.Zuluftart.Wert, 0);
  CSplitterFrame* r = RahmenVon(app->HauptRahmen()->FensterVon(d));
  ASSERT_NE(r, nullptr);
  auto raumZweig = [](QTreeWidget* baum) {
    QStringList kinder;
    for (int i = 0; i < baum->topLevelItemCount(); ++i)
      if (QTreeWidgetItem* t = baum->topLevelItem(i); t->text(0) == QStringLiteral("Aufstellraum"))
        for (int k = 0; k < t->childCount(); ++k) kinder << t->child(k)->text(0);
    return kinder.join(QLatin1Char(';')).toStdString();
  };
  EXPECT_EQ(raumZweig(r->Anlage()->Baum()), "");
  Befehl(40006);  // "Aufstell&raum..."
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  auto* masterBaum = qobject_cast<QTreeWidget*>(kwxui::GetDlgItem(m, 1637));
  ASSERT_NE(masterBaum, nullptr);
  EXPECT_EQ(raumZweig(masterBaum), "");
  auto* leitung = qobject_cast<QAbstractButton*>(kwxui::GetDlgItem(m->AktuelleSeite(), 1126));
  ASSERT_NE(leitung, nullptr);
  leitung->click();
  QApplication::processEvents();
  EXPECT_EQ(raumZweig(masterBaum), "Verbrennungsluftleitung");
  Weiter(m);  // the duct's page
  Weiter(m);  // taken over
  EXPECT_EQ(d->Doc().AufRaum.Zuluftart.Wert, 3);
  r->Aktualisiere();
  EXPECT_EQ(raumZweig(r->Anlage()->Baum()), "Verbrennungsluftleitung");
  EXPECT_EQ(raumZweig(masterBaum), "Verbrennungsluftleitung");
}

// A chimney entered as rear-ventilated ("hinterlüftet") on the structure
// page, for dry or wet operation: the plant text saved beside the plant for
// QEB says so.
TEST_F(PlanerwegTest, HinterlueftetImAnlagentextFuerQEB) {
  for (const int feucht : {0, 1}) {
    SCOPED_TRACE(feucht);
    const std::string datei = EinfachDatei(true);
    CPlanDokument* d = Oeffne(datei);
    ASSERT_NE(d, nullptr);
    Befehl(32777);  // "&Aufbau..."
    CZvnMasterDLG* m = Master(d);
    ASSERT_NE(m, nullptr);
    zv::dlg::CZvnDialog* s = m->AktuelleSeite();
    // A chimney for negative pressure, dry or wet, fed with room air.
    for (auto [id, index] : {std::pair{1666, 0}, std::pair{1667, feucht}, std::pair{1668, 0}}) {
      auto* c = Feld<QComboBox>(s, id);
      ASSERT_NE(c, nullptr) << id;
      c->setCurrentIndex(index);
      QApplication::processEvents();
    }
    auto* anordnung = qobject_cast<QTreeWidget*>(kwxui::GetDlgItem(s, 1671));
    ASSERT_NE(anordnung, nullptr);
    const auto treffer = anordnung->findItems(QString::fromUtf8("hinterlüftet"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(treffer.isEmpty());
    anordnung->setCurrentItem(treffer.front());
    // Past the structure's pages: the plant takes it over.
    for (int i = 0; i < 8 && m->Titelband()->text() == QString::fromUtf8("Aufbau Feuerungsanlage"); ++i) Weiter(m);
    ASSERT_EQ(d->Doc().Aufbau.m_Feucht.Wert, feucht);
    Feld<QPushButton>(m, 2)->click();  // "Abbruch"
    Befehl(57603);  // "S&peichern"
    const auto text = zv::sys::readFile(datei.substr(0, datei.size() - 3) + "KWQ");
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find(feucht ? "TYP=\"FU\"" : "TYP=\"KONV\""), std::string::npos) << *text;
    EXPECT_NE(text->find("HINTERLUFT=\"JA\""), std::string::npos) << *text;
  }
}

// The main window at 1280 pixels with each kind of plant open, with and
// without the hand-over to QEB: every button of the tool bar is shown (none
// behind its arrow, the layout check's rule), "Angebot" the last.
TEST_F(PlanerwegTest, JederKnopfDerSymbolleisteSichtbar) {
  for (const int qeb : {0, 1})
    for (const bool mehrfach : {false, true}) {
      SCOPED_TRACE(std::to_string(qeb) + (mehrfach ? " Mehrfachbelegung" : " Einfachbelegung"));
      ProfilSchreibeString("QEB", "QEB", std::to_string(qeb));
      CPlanDokument* d = Oeffne(mehrfach ? MehrfachDatei(true) : EinfachDatei(true));
      ASSERT_NE(d, nullptr);
      CMainFrame* rahmen = app->HauptRahmen();
      EXPECT_EQ(rahmen->Knopf(40017) != nullptr && rahmen->Knopf(40017)->isVisible(), qeb == 1);
      Bild(rahmen, std::string("planerweg/symbolleiste_") + (qeb ? "angebot_" : "") + (mehrfach ? "mehrfach" : "einfach"));
    }
}

// The demo's plant of three storeys: its chimney sections are of the
// maker's insulated double-walled system, as a plant built in code or by
// the batch mode holds them (the layers never went through a page's check).
std::string DemoMehrfachDatei(const std::string& pfad) {
  CZorvaneDoc doc;
  zv::run::BaueBeispielMehrfamilienhaus(doc);
  const RohrTabellen* tabellen = GetRohrTabellen();
  constexpr int kDoppelwandig = 51744;
  for (auto& sch : doc.SchornListe) {
    sch->Schichten.LadeSystemSchicht(kDoppelwandig, 0, sch->Rauhigkeit.Wert, sch->RauhigkeitAussen.Wert,
                                     sch->RauhigkeitSchacht.Wert, 0);
    sch->Hersteller = tabellen ? static_cast<std::int32_t>(tabellen->SystemHersteller(kDoppelwandig)) : 0;
    sch->Bauweise.Wert = 6;  // the wall by its layers
    sch->Wanddicke.Status = 2;
    sch->Dh.Wert = 0.25;
    sch->BerechneGeometrie();
  }
  std::string fehler;
  EXPECT_TRUE(doc.OnSaveDocument(pfad, &fehler)) << fehler;
  return pfad;
}

// "Bearbeiten > Schornstein..." and "Weiter >" through its three pages: a
// section whose construction nobody touched asks nothing and leaves the
// other sections as they are; a layer changed on the construction page asks
// whether the others have the same construction.
TEST_F(PlanerwegTest, BauartFrageNurNachGeaenderterBauart) {
  const std::string frage =
      "Sie haben die Bauart eines Schornsteinabschnittes geändert. Haben alle andere Schornsteinabschnitte die "
      "gleiche Bauart ?";
  for (const bool aendern : {false, true}) {
    SCOPED_TRACE(aendern);
    Starte();
    CPlanDokument* d = Oeffne(DemoMehrfachDatei(Pfad("demo.zq3")));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Doc().SchornListe.size(), 3u);
    Meldungen().clear();
    Befehl(32785);  // "&Schornstein..."
    CZvnMasterDLG* m = Master(d);
    ASSERT_NE(m, nullptr);
    if (aendern) {
      // Another material for the first insulation layer.
      auto* material = Feld<QComboBox>(m->AktuelleSeite(), 1084);
      ASSERT_NE(material, nullptr);
      ASSERT_GT(material->count(), 1);
      material->setCurrentIndex(1);
      emit material->activated(1);
      QApplication::processEvents();
    }
    for (int i = 0; i < 3; ++i) Weiter(m);
    const auto fragen = Fragen();
    EXPECT_EQ(std::count(fragen.begin(), fragen.end(), frage), aendern ? 1 : 0);
  }
}

// Passing the project data with "Weiter >" and leaving with "Abbruch": the
// texts the page fills in (the date of an undated plant) and those the user
// types go into the plant, which the title marks as changed; its results stay,
// for no value of the calculation is among them.
TEST_F(PlanerwegTest, ProjektdatenBehaltenDieErgebnisse) {
  for (const bool tippen : {false, true}) {
    SCOPED_TRACE(tippen ? "Name getippt" : "nichts getippt");
    CPlanDokument* d = Oeffne(EinfachDatei(true));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->ErgebnisGueltig());
    CSplitterFrame* r = RahmenVon(app->HauptRahmen()->FensterVon(d));
    ASSERT_NE(r, nullptr);
    Befehl(32783);  // "Projektdaten"
    CZvnMasterDLG* m = Master(d);
    ASSERT_NE(m, nullptr);
    if (tippen) {
      auto* name = Feld<QLineEdit>(m->AktuelleSeite(), 1207);
      ASSERT_NE(name, nullptr);
      Klicke(name);
      QTest::keyClicks(name, "Neu");
    }
    Weiter(m);
    ASSERT_EQ(m->Titelband()->text(), QString::fromUtf8("Aufbau Feuerungsanlage"));
    Feld<QPushButton>(m, 2)->click();  // "Abbruch"
    QApplication::processEvents();
    EXPECT_TRUE(d->ErgebnisGueltig());
    if (tippen) {
      EXPECT_TRUE(d->Doc().IsModified());
    }
    EXPECT_EQ(r->windowTitle().endsWith(QLatin1Char('*')), d->Doc().IsModified()) << r->windowTitle().toStdString();
    EXPECT_EQ(app->HauptRahmen()->FensterVon(d)->windowTitle(), r->windowTitle());
  }
}

// The file dialogs start where the planner's plants are, not in the folder
// the program was started from: in the documents while no plant was used,
// then in the folder of the plant used last. The plants opened and saved are
// offered after a restart, in the file menu and in the start dialog.
TEST_F(PlanerwegTest, DateidialogeBeginnenBeiDenAnlagen) {
  const fs::path heim = Pfad("heim"), dokumente = heim / "Documents", projekte = Pfad("projekte");
  fs::create_directories(dokumente);
  fs::create_directories(projekte);
  struct Umgebungsvariable {
    const char* name;
    std::optional<std::string> alt;
    Umgebungsvariable(const char* n, const std::string& wert) : name(n) {
      if (const char* a = std::getenv(n)) alt = a;
      setenv(n, wert.c_str(), 1);
    }
    ~Umgebungsvariable() { alt ? setenv(name, alt->c_str(), 1) : unsetenv(name); }
  } home("HOME", heim.string()), xdg("XDG_CONFIG_HOME", (heim / ".config").string());
  auto ordnerBeiSpeichern = [this] {
    Befehl(57600);  // a new plant, no file yet
    Befehl(57604);  // "Speichern unter...", cancelled
    return fs::path(wahl.LetzterVorschlag).parent_path();
  };
  auto ordnerBeiOeffnen = [this] {
    Befehl(57601);  // cancelled
    return fs::path(wahl.LetzterOrdner);
  };

  Starte();
  EXPECT_EQ(ordnerBeiSpeichern(), dokumente);
  EXPECT_EQ(ordnerBeiOeffnen(), dokumente);

  const fs::path efh = projekte / "efh.zq1";
  fs::copy_file(EinfachDatei(true), efh);
  wahl.Antworten.push_back(efh.string());
  Befehl(57601);
  ASSERT_NE(app->AktivesDokument(), nullptr);
  ASSERT_EQ(app->AktivesDokument()->Doc().GetPathName(), efh.string());
  EXPECT_EQ(ordnerBeiSpeichern(), projekte);
  EXPECT_EQ(ordnerBeiOeffnen(), projekte);
  // A new plant saved elsewhere is the one used last.
  wahl.Antworten.push_back((dokumente / "neu.zq1").string());
  Befehl(57603);
  EXPECT_EQ(ordnerBeiOeffnen(), dokumente);

  // The next day, after a normal end: both plants in the file menu's list ...
  app->ExitInstance();
  Starte();
  QMenu* zuletzt = nullptr;
  for (QAction* m : app->HauptRahmen()->menuBar()->actions())
    if (m->menu())
      for (QAction* a : m->menu()->actions())
        if (a->menu() && a->text() == QString::fromUtf8("Zuletzt geöffnete Dateien")) zuletzt = a->menu();
  ASSERT_NE(zuletzt, nullptr);
  EXPECT_TRUE(zuletzt->menuAction()->isEnabled());
  ASSERT_EQ(zuletzt->actions().size(), 2);
  EXPECT_TRUE(zuletzt->actions()[1]->isEnabled());
  EXPECT_TRUE(zuletzt->actions()[1]->text().endsWith(QString::fromStdString(efh.string())));
  // ... and in the start dialog, which opens the one chosen.
  QStringList angeboten;
  BeiDialog([&angeboten](QWidget* dlg) {
    auto* liste = qobject_cast<QListWidget*>(kwxui::GetDlgItem(dlg, 1011));
    if (!liste) return;
    for (int i = 0; i < liste->count(); ++i) angeboten << liste->item(i)->text();
    liste->setCurrentRow(2);
    qobject_cast<QPushButton*>(kwxui::GetDlgItem(dlg, kwxui::IDOK))->click();
  });
  Starte(true);
  ASSERT_EQ(angeboten.size(), 3);
  EXPECT_TRUE(angeboten[2].endsWith(QLatin1String("efh.zq1")));
  EXPECT_TRUE(Fragen().empty());
  ASSERT_EQ(app->Dokumente().size(), 1u);
  EXPECT_EQ(app->Dokumente().front()->Doc().GetPathName(), efh.string());
}

// The outlet page of the master offers outlet designs in its "Gestaltung"
// list and inlet designs in its combustion-air list: no fitting of the
// catalogue's bends and tees.
TEST_F(PlanerwegTest, MuendungBietetNurGestaltungenAn) {
  CPlanDokument* d = Oeffne(EinfachDatei(true));
  ASSERT_NE(d, nullptr);
  Befehl(32783);
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  for (int schritt = 0; schritt < 40 && m->isVisible(); ++schritt) {
    if (QString(m->AktuelleSeite()->metaObject()->className()).endsWith(QLatin1String("CDlgMuendung"))) break;
    Weiter(m);
  }
  ASSERT_TRUE(m->isVisible());
  zv::dlg::CZvnDialog* s = m->AktuelleSeite();
  ASSERT_TRUE(QString(s->metaObject()->className()).endsWith(QLatin1String("CDlgMuendung")));
  auto eintraege = [s](int id) {
    std::vector<std::string> t;
    auto* c = Feld<QComboBox>(s, id);
    for (int i = 0; c && i < c->count(); ++i) t.push_back(c->itemText(i).toStdString());
    return t;
  };
  // After the catalogue's designs the one the example stores, which the
  // catalogue does not list.
  EXPECT_EQ(eintraege(1654),
            (std::vector<std::string>{"Mündung ohne Aufsatz", "Mündung mit Regenhaube", "Offene Mündung"}));
  EXPECT_EQ(eintraege(1667), std::vector<std::string>{"Zuluftöffnung am Mündungsaufsatz"});
  auto* gestaltung = Feld<QComboBox>(s, 1654);
  gestaltung->showPopup();
  QApplication::processEvents();
  Bild(gestaltung->view()->window(), "planerweg/muendung_gestaltung");
  gestaltung->hidePopup();
}

// The info texts close each paragraph with a line of 50 "=": in the result
// information and in the legend it stays one line.
TEST_F(PlanerwegTest, TrennlinienBrechenNicht) {
  auto trennlinien = [](QWidget* dlg) {
    auto* text = dlg->findChild<QPlainTextEdit*>();
    int n = 0;
    if (!text) return n;
    for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next())
      if (b.text() == QString(50, QLatin1Char('='))) {
        ++n;
        EXPECT_EQ(b.layout()->lineCount(), 1) << "Absatz " << b.blockNumber();
      }
    return n;
  };
  CPlanDokument* d = Oeffne(EinfachDatei(false));
  ASSERT_NE(d, nullptr);
  Befehl(40005);  // the example fails: the result information opens by itself
  ASSERT_TRUE(d->ErgebnisGueltig());
  auto* info = RahmenVon(app->HauptRahmen()->FensterVon(d))->findChild<zv::fensterdlg::CDlgInfo*>();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->isVisible());
  QApplication::processEvents();
  EXPECT_GT(trennlinien(info), 0);
  Bild(info, "planerweg/ergebnisinfo");

  int inLegende = 0;
  BeiDialog([&](QWidget* dlg) {
    QApplication::processEvents();
    inLegende = trennlinien(dlg);
    Bild(dlg, "planerweg/legende");
    qobject_cast<QDialog*>(dlg)->accept();
  });
  Befehl(41536);  // "&Legende"
  EXPECT_GT(inLegende, 0);
}

// The lists of a window whose chosen entry does not fit the box, with the
// sizes: the text of an editable list against its edit.
std::vector<std::string> AbgeschnitteneListen(QWidget* fenster) {
  std::vector<std::string> fehler;
  for (QComboBox* c : fenster->findChildren<QComboBox*>()) {
    if (!c->isVisible() || c->currentText().isEmpty()) continue;
    const int text = c->fontMetrics().horizontalAdvance(c->currentText());
    int platz = 0;
    if (QLineEdit* e = c->lineEdit()) {
      platz = e->width() - e->textMargins().left() - e->textMargins().right() - 4;
    } else {
      QStyleOptionComboBox opt;
      opt.initFrom(c);
      platz = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
    }
    if (text > platz)
      fehler.push_back(std::to_string(kwxui::GetId(c)) + " \"" + c->currentText().toStdString() + "\" " +
                       std::to_string(text) + " > " + std::to_string(platz));
  }
  return fehler;
}

// Every page of the master of both kinds of plant, and the combustion-air
// compound: a list shows its chosen entry whole (the editor's name typed on a
// first day, the occupancy's "Kaskade", the connecting piece's maker and
// type), a text of the compound's balance (its "Brennstoff :") is not cut,
// and each window passes the layout check.
TEST_F(PlanerwegTest, ListenZeigenIhrenEintragGanz) {
  for (const bool mehrfach : {false, true}) {
    SCOPED_TRACE(mehrfach ? "Mehrfachbelegung" : "Einfachbelegung");
    const std::string art = mehrfach ? "mehrfach" : "einfach";
    CPlanDokument* d = Oeffne(mehrfach ? MehrfachDatei(true) : EinfachDatei(true));
    ASSERT_NE(d, nullptr);
    Befehl(32783);
    CZvnMasterDLG* m = Master(d);
    ASSERT_NE(m, nullptr);
    std::map<std::string, int> gesehen;
    for (int schritt = 0; schritt < 60 && m->isVisible(); ++schritt) {
      zv::dlg::CZvnDialog* s = m->AktuelleSeite();
      ASSERT_NE(s, nullptr);
      const std::string klasse = s->metaObject()->className();
      SCOPED_TRACE(m->Titelband()->text().toStdString() + " " + klasse);
      if (schritt == 0) {
        auto* bearbeiter = Feld<QComboBox>(s, 1215);
        ASSERT_NE(bearbeiter, nullptr);
        Klicke(bearbeiter->lineEdit());
        // The second plant's page already offers the name the first took:
        // typed over it, as a user replaces a marked text.
        QTest::keyClick(bearbeiter->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(bearbeiter->lineEdit(), QString::fromUtf8("Maximilian Mustermann-Schulz"));
      }
      EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(m));
      EXPECT_EQ(AbgeschnitteneListen(s), std::vector<std::string>{});
      // A picture of the first page of each kind named above.
      std::string bild = schritt == 0 ? "projektdaten" : "";
      if (klasse.ends_with("CPInitBeleg")) bild = "belegung";
      if (klasse.ends_with("CDlgBauart")) bild = "bauart";
      if (!bild.empty() && gesehen[bild]++ == 0) Bild(m, "planerweg/listen_" + art + "_" + bild);
      Weiter(m);
    }
    BeiDialog([&art](QWidget* dlg) {
      EXPECT_EQ(AbgeschnitteneListen(dlg), std::vector<std::string>{});
      Bild(dlg, "planerweg/listen_" + art + "_verbrennungsluftverbund");
      qobject_cast<QDialog*>(dlg)->reject();
    });
    Befehl(41039);
  }
}

}  // namespace
}  // namespace fenster_test
