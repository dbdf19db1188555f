// The customer form and its pages driven by their control ids on a
// temporary trade database: navigation and saving through the buttons,
// the buttons of the command-line modes, the take-over, the hand-in, each
// tab page (contact log with its entry dialog, projects with the start of
// QEB, contact persons, discounts), the main frame's commands. Every window
// is also saved as a picture in the build folder.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

#include "customers/programm/fenster/kundenview.h"
#include "customers/programm/fenster/rahmen.h"
#include "customers/programm/modell/set_basis.h"
#include "customers/programm/modell/tests/umfeld.h"
#include "tools/absturz/absturz.h"
#include "kwxlib/core/tests/desktop_umfeld.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/zahlfeld.h"
#include "platform/profile/settings.h"
#include "platform/text/cformat.h"
#include "kwxlib/ui/testbasis/layout.h"

using namespace kunde;

namespace {

template <class W>
W* Id(QWidget* w, int id) {
  auto* x = qobject_cast<W*>(kwxui::GetDlgItem(w, id));
  EXPECT_NE(x, nullptr) << "Control " << id;
  return x;
}

void Bild(QWidget* w, const char* name) {
  QDir().mkpath(ZV_SHOTS);
  w->resize(w->sizeHint().expandedTo(QSize(900, 600)));
  QApplication::processEvents();
  // Every picture of a window is also its layout check, shown as the user sees it.
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(w)) << name;
  EXPECT_TRUE(w->grab().save(QString(ZV_SHOTS) + "/" + name + ".png"));
}

void Tippe(QWidget* w, int id, const QString& text) {
  auto* e = Id<QLineEdit>(w, id);
  e->setFocus();
  e->selectAll();
  // Typed as the user does; text beyond ASCII is put in as the input
  // method does (QTest types ASCII keys only).
  bool ascii = true;
  for (QChar c : text) ascii = ascii && c.unicode() < 128;
  if (ascii) {
    if (text.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  } else {
    e->insert(text);
    e->setModified(true);
  }
}

class Fenster : public kundetest::Umfeld {
 protected:
  void SetUp() override {
    Umfeld::SetUp();
    Kunde("1", "Äpfel & Söhne", "Öhringen");
    Kunde("2", "Zweite GmbH", "Köln");
  }
  std::unique_ptr<CVarnKundeView> Form(const Befehlszeile& b) {
    auto v = std::make_unique<CVarnKundeView>(db, k, b);
    v->m_Beenden = [this] { beendet = true; };
    v->show();
    v->Einrichten();
    return v;
  }
  CKunde k;
  Befehlszeile bz;
  bool beendet = false;
};

TEST_F(Fenster, BlaetternUndSpeichernUeberDieKnoepfe) {
  auto v = Form(bz);
  EXPECT_EQ(Id<QLineEdit>(v.get(), 1043)->text(), "1");
  EXPECT_EQ(Id<QLineEdit>(v.get(), 1004)->text(), "Äpfel & Söhne");
  EXPECT_EQ(v->AktuellerTab(), 1);  // "Info"
  // Stored without a salutation: shown without one.
  EXPECT_EQ(Id<QComboBox>(v.get(), 1023)->currentText(), "");
  Bild(v.get(), "kundenform");
  QTest::mouseClick(Id<QPushButton>(v.get(), 1017), Qt::LeftButton);
  EXPECT_EQ(Id<QLineEdit>(v.get(), 1043)->text(), "2");
  EXPECT_EQ(Id<QLineEdit>(v.get(), 1008 == 0 ? 0 : 1004)->text(), "Zweite GmbH");
  // ">>>" on the last one: the message, the customer stays.
  QTest::mouseClick(Id<QPushButton>(v.get(), 1017), Qt::LeftButton);
  EXPECT_EQ(Texte().back(), "Letzter Datensatz erreicht!");
  EXPECT_EQ(Id<QLineEdit>(v.get(), 1043)->text(), "2");
  // A change saved with "&Speichern".
  Tippe(v.get(), 1005, "Öfen und Herde");
  QTest::mouseClick(Id<QPushButton>(v.get(), 1020), Qt::LeftButton);
  CKunde g;
  g.m_KundenNr.Text = "2";
  ASSERT_TRUE(db.m_Adr.KundeSuchen(g));
  db.m_Adr.Lesen(g);
  EXPECT_EQ(g.m_Name2.Text, "Öfen und Herde");
  // "&Neu" proposes the next free number.
  QTest::mouseClick(Id<QPushButton>(v.get(), 1024), Qt::LeftButton);
  EXPECT_EQ(Id<QLineEdit>(v.get(), 1043)->text(), "3");
  EXPECT_EQ(Id<QLabel>(v.get(), 1214)->text(), "KundnNr Vorschlag");
  EXPECT_FALSE(Id<QPushButton>(v.get(), 1021)->isEnabled());
  EXPECT_EQ(Id<QLineEdit>(v.get(), 1004)->text(), "");
  // Enter moves to the next field.
  auto* name = Id<QLineEdit>(v.get(), 1004);
  name->setFocus();
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), name);
}

// "&Neu" proposes 3; before the user saves, another customer tool (a
// process of its own) stores its new customer as 3. The form's save takes
// the next free number, says so, and shows it.
TEST_F(Fenster, VorgeschlageneNummerInzwischenVergeben) {
  auto v = Form(bz);
  QTest::mouseClick(Id<QPushButton>(v.get(), 1024), Qt::LeftButton);
  ASSERT_EQ(Id<QLineEdit>(v.get(), 1043)->text(), "3");
  {
    absturz::Zweiter anderes({}, [this](const std::string&) {
      CDatenbank d;
      d.Oeffnen();
      CKunde n;
      n.m_KundenNr.Text = "3";
      n.m_Name1.Text = "Vom anderen Programm";
      n.m_Strasse.Text = "Hauptstraße 1";
      n.m_Plz.Text = "80331";
      n.m_Ort.Text = "München";
      bool gekappt = false;
      return kundetest::Speichere(d, n, gekappt) ? std::string("ok") : std::string("nein");
    });
    ASSERT_EQ(anderes.Sende("speichern"), "ok");
  }
  Tippe(v.get(), 1004, "Neukunde KG");
  Tippe(v.get(), 1006, "Lindenweg 3");
  Tippe(v.get(), 1007, "90402");
  Id<QComboBox>(v.get(), 1008)->setEditText("Nürnberg");
  meldungen.clear();
  QTest::mouseClick(Id<QPushButton>(v.get(), 1020), Qt::LeftButton);
  ASSERT_FALSE(Texte().empty());
  EXPECT_EQ(Texte().front(), "Die Kundennummer 3 wurde inzwischen von einem anderen Programm vergeben.\nDer Kunde "
                             "wurde unter der Nummer 4 gespeichert.");
  EXPECT_EQ(Id<QLineEdit>(v.get(), 1043)->text(), "4");
  EXPECT_EQ(Id<QLabel>(v.get(), 1214)->text(), "Kundennu&mmer");
  for (auto [nr, name] : {std::pair{"3", "Vom anderen Programm"}, {"4", "Neukunde KG"}}) {
    CKunde g;
    g.m_KundenNr.Text = nr;
    ASSERT_TRUE(db.m_Adr.KundeSuchen(g)) << nr;
    db.m_Adr.Lesen(g);
    EXPECT_EQ(g.m_Name1.Text, name);
  }
}

// A save that is refused or declined leaves no "saved" in the status line
// of the main frame from the save before it.
TEST_F(Fenster, AbgelehntesSpeichernMeldetKeinenErfolg) {
  db.Schliessen();
  CVarnKundeApp app;
  ASSERT_TRUE(app.InitInstance({}));
  CVarnKundeView* v = app.Rahmen()->View();
  ASSERT_NE(v, nullptr);
  auto status = [&] { return app.Rahmen()->statusBar()->currentMessage().toStdString(); };
  const std::string gespeichert = "Datensatz wurde gespeichert!";
  struct Fall {
    const char* was;
    std::function<void()> vorher;
    const char* frage;
  };
  const std::vector<Fall> faelle = {
      {"no name", [&] { Tippe(v, 1004, ""); }, "Der Datensatz kann nicht gespeichert werden, da kein Name eingegeben wurde!"},
      // Another program changed the telephone the form changes too; the
      // user keeps the other's value.
      {"declined overwrite",
       [&] {
         absturz::Zweiter anderes({}, [](const std::string&) {
           CDatenbank d;
           d.Oeffnen();
           CKunde n;
           n.m_KundenNr.Text = "1";
           if (!d.m_Adr.KundeSuchen(n)) return std::string("fehlt");
           d.m_Adr.Lesen(n);
           n.m_Telefon.Text = "0711 1";
           bool gekappt = false;
           return kundetest::Speichere(d, n, gekappt) ? std::string("ok") : std::string("nein");
         });
         ASSERT_EQ(anderes.Sende("speichern"), "ok");
         Tippe(v, 1009, "0711 2");
       },
       "Der Kunde 1 wurde von einem anderen Programm geändert"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    ASSERT_EQ(Id<QLineEdit>(v, 1043)->text(), "1");
    Tippe(v, 1004, "Äpfel & Söhne");
    Tippe(v, 1011, std::string(f.was).substr(0, 2).c_str() + QString("@example.de"));
    QTest::mouseClick(Id<QPushButton>(v, 1020), Qt::LeftButton);  // "&Speichern"
    ASSERT_EQ(status(), gespeichert);
    f.vorher();
    meldungen.clear();
    meldungen.scriptAnswer(kwx::Answer::No);
    QTest::mouseClick(Id<QPushButton>(v, 1020), Qt::LeftButton);
    ASSERT_FALSE(Texte().empty());
    EXPECT_EQ(Texte().front().rfind(f.frage, 0), 0u) << Texte().front();
    EXPECT_NE(status(), gespeichert);
  }
  app.Rahmen()->close();
  app.ExitInstance();
}

TEST_F(Fenster, AbholenMitModus0) {
  bz = LeseBefehlszeile(" <GETADR MODUS=0 KDNR=\"2\" UDATEI=\"" + dir + "/tausch.ini\">");
  auto v = Form(bz);
  EXPECT_EQ(Id<QLineEdit>(v.get(), 1043)->text(), "2");
  for (int id : {1030, 1031}) EXPECT_FALSE(Id<QPushButton>(v.get(), id)->isHidden()) << id;
  for (int id : {1021, 1050, 1028, 1029, 1032}) EXPECT_TRUE(Id<QPushButton>(v.get(), id)->isHidden()) << id;
  EXPECT_FALSE(Id<QPushButton>(v.get(), 1171)->isEnabled());
  Bild(v.get(), "kundenform_abholen");
  QTest::mouseClick(Id<QPushButton>(v.get(), 1030), Qt::LeftButton);
  EXPECT_TRUE(beendet);
  EXPECT_EQ(zv::profile::readProfileString(dir + "/tausch.ini", "VarnKunde", "Kennung", ""), "0");
  EXPECT_EQ(zv::profile::readProfileString(dir + "/tausch.ini", "VarnKunde", "Name1", ""), "Zweite GmbH");
}

TEST_F(Fenster, EinreichenMitAnsprechpartner) {
  const std::string datei = dir + "/neu.ini";
  zv::profile::writeProfileString(datei, "VarnKunde", "Name1", "Neukunde Müller");
  zv::profile::writeProfileString(datei, "VarnKunde", "Ansprech", "Herr Weiß");
  bz = LeseBefehlszeile(" <SETADR UDATEI=\"" + datei + "\">");
  {
    auto v = Form(bz);
    EXPECT_EQ(v->AktuellerTab(), 3);  // the contact-person page
    EXPECT_EQ(Id<QLineEdit>(v.get(), 1004)->text(), "Neukunde Müller");
    EXPECT_EQ(Id<QLineEdit>(v.get(), 1229)->text(), "Herr Weiß");
    EXPECT_EQ(Id<QLineEdit>(v.get(), 1043)->text(), "");
    Bild(v.get(), "kundenform_einreichen");
    Tippe(v.get(), 1043, "77");
  }
  // Closed: the number shown goes back.
  EXPECT_EQ(zv::profile::readProfileString(datei, "VarnKunde", "KundenNr", ""), "77");
}

TEST_F(Fenster, KontaktlogSeite) {
  auto v = Form(bz);
  auto* seite = dynamic_cast<CDlgInfo*>(v->Seite());
  ASSERT_NE(seite, nullptr);
  seite->m_Ausfuehren = [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Kontaktinformation");
    Tippe(&d, 1089, "");  // no kind: refused with its message
    QTest::mouseClick(Id<QPushButton>(&d, 1020), Qt::LeftButton);
    EXPECT_EQ(Texte().back(), "Es wurde keine Kontaktart angegeben!");
    EXPECT_EQ(d.focusWidget(), kwxui::GetDlgItem(&d, 1089));
    Tippe(&d, 1089, "Besuch");
    Tippe(&d, 1092, "3");
    Tippe(&d, 1095, "2");
    Tippe(&d, 1094, "2025");
    Id<QPlainTextEdit>(&d, 1046)->setPlainText("Angebot für den Schornstein besprochen");
    Bild(&d, "kontaktinfo");
    QTest::mouseClick(Id<QPushButton>(&d, 1020), Qt::LeftButton);
    EXPECT_EQ(Texte().back(), "Datensatz wurde gespeichert!");
  };
  QTest::mouseClick(Id<QPushButton>(seite, 1086), Qt::LeftButton);
  ASSERT_EQ(seite->Liste()->topLevelItemCount(), 1);
  EXPECT_EQ(seite->Liste()->topLevelItem(0)->text(0), "03-02-2025");
  EXPECT_EQ(seite->Liste()->topLevelItem(0)->text(1), "Besuch");
  EXPECT_EQ(Id<QPlainTextEdit>(seite, 1022)->toPlainText(), "Angebot für den Schornstein besprochen");
  Bild(v.get(), "seite_info");
  // A typed customer that is not stored cannot get an entry.
  QTest::mouseClick(Id<QPushButton>(v.get(), 1024), Qt::LeftButton);
  seite = dynamic_cast<CDlgInfo*>(v->Seite());
  QTest::mouseClick(Id<QPushButton>(seite, 1086), Qt::LeftButton);
  EXPECT_EQ(Texte().back(), "Kein Güliger Kunde angewählt!");
}

TEST_F(Fenster, ProjektSeiteStartetQeb) {
  auto* p = db.m_RecSet.Projekte();
  for (auto [nr, eurmrab, end, eing, st] : {std::tuple{"2026-017", 0.0, 1234.5, 0.0, 0}, {"2026-018", 80.0, 90.0, 70.0, 3}}) {
    p->Tabelle().appendBlank();
    p->Feld("PROJEKTNR").setText(nr);
    p->Feld("EMKUNDENR").setText("         1");
    p->Feld("KUNDENNR").setText("         1");
    p->Feld("EURMRAB").setNumber(eurmrab);
    p->Feld("EURO_END").setNumber(end);
    p->Feld("EINGPREEUR").setNumber(eing);
    p->Feld("STATUS").setInteger(st);
    p->Feld("AENDERUNG").setText("20260412");
    p->Feld("BAUVOR1").setText("Neubau Fürstenhof");
    p->Tabelle().flush();
  }
  const std::string skript = dir + "/qeb-start";
  // The stand-in QEB writes its working folder and its arguments.
  std::ofstream(skript) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"" << dir
                        << "/argumente.tmp\"\nmv \"" << dir << "/argumente.tmp\" \"" << dir << "/argumente\"\n";
  ::chmod(skript.c_str(), 0755);
  std::filesystem::create_directories(dir + "/arbeit");
  SchreibeProfil("QEB", "Pfad", dir);
  SchreibeProfil("QEB", "Programm", "qeb-start");
  SchreibeProfil("QEB", "WorkPfad", dir + "/arbeit");
  auto v = Form(bz);
  QTest::mouseClick(v->findChild<QTabBar*>(), Qt::LeftButton, {},
                    v->findChild<QTabBar*>()->tabRect(2).center());
  ASSERT_EQ(v->AktuellerTab(), 2);
  auto* seite = dynamic_cast<CDlgPRJ*>(v->Seite());
  ASSERT_NE(seite, nullptr);
  auto* l = seite->Liste();
  ASSERT_EQ(l->topLevelItemCount(), 2);
  EXPECT_EQ(l->topLevelItem(0)->text(1), "12-04-2026");
  EXPECT_EQ(l->topLevelItem(0)->text(2), "1234.50");  // no offer price: the project price
  EXPECT_EQ(l->topLevelItem(0)->text(3), "1234.50");  // EURMRAB 0: EURO_END
  EXPECT_EQ(l->topLevelItem(0)->text(4), "offen");
  EXPECT_EQ(l->topLevelItem(1)->text(4), "");  // status 3
  Bild(v.get(), "seite_projekte");
  seite->ProjektOeffnen();  // nothing selected: nothing started
  l->setCurrentItem(l->topLevelItem(1));
  seite->ProjektOeffnen();
  std::string args;
  for (int i = 0; i < 100 && args.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(dir + "/argumente");
    args.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(args, std::filesystem::canonical(dir + "/arbeit").string() + "\nAUTO\nLOADPRJ=\"2026-018\" JAHR=\"2026\"\n");
  // A working folder that is missing: message 70 with the system's number
  // of that failure (ENOENT 2); a program that may not run: EACCES (D).
  SchreibeProfil("QEB", "WorkPfad", dir + "/fehlt");
  seite->ProjektOeffnen();
  ASSERT_FALSE(Texte().empty());
  EXPECT_EQ(Texte().back(),
            "Modul \"QEB\" kann nicht gestartet werden (Fehler 2).\n Installieren Sie die komplette Software neu.");
  SchreibeProfil("QEB", "WorkPfad", dir + "/arbeit");
  ::chmod(skript.c_str(), 0644);
  seite->ProjektOeffnen();
  EXPECT_EQ(Texte().back(),
            "Modul \"QEB\" kann nicht gestartet werden (Fehler D).\n Installieren Sie die komplette Software neu.");
}

TEST_F(Fenster, AnsprechpartnerSeite) {
  auto v = Form(bz);
  v->TabWaehlen(3);
  auto* seite = dynamic_cast<CDlgAnsprech*>(v->Seite());
  ASSERT_NE(seite, nullptr);
  EXPECT_TRUE(Id<QLabel>(seite, 1251)->isVisibleTo(seite));  // red: no name yet
  for (auto [name, tel] : {std::pair{"Frau Käthe Groß", "0711 1"}, {"Herr Jörg Ernst", "0711 2"}}) {
    Tippe(seite, 1229, name);
    Tippe(seite, 1025, tel);
    QTest::mouseClick(Id<QPushButton>(v.get(), 1020), Qt::LeftButton);  // saved with the customer
  }
  ASSERT_EQ(seite->Liste()->topLevelItemCount(), 2);
  EXPECT_EQ(seite->Liste()->topLevelItem(1)->checkState(0), Qt::Checked);  // the newest is active
  EXPECT_EQ(Id<QLineEdit>(seite, 1229)->text(), "");  // fields empty after saving
  Bild(v.get(), "seite_ansprechpartner");
  // Deleting the checked person checks the first one.
  seite->Liste()->setCurrentItem(seite->Liste()->topLevelItem(1));
  QTest::mouseClick(Id<QPushButton>(seite, 1239), Qt::LeftButton);
  ASSERT_EQ(seite->Liste()->topLevelItemCount(), 1);
  EXPECT_EQ(seite->Liste()->topLevelItem(0)->checkState(0), Qt::Checked);
  std::string n, t;
  db.m_Ap.ErsterAktiver(n, t, Rechts("1"));
  EXPECT_EQ(n, "Frau Käthe Groß");
  // A telephone only, then "new": asked; "Ja" refuses without a name.
  QTest::mouseClick(Id<QPushButton>(seite, 1117), Qt::LeftButton);
  Tippe(seite, 1025, "0711 3");
  meldungen.scriptAnswer(kwx::Answer::Yes);
  QTest::mouseClick(Id<QPushButton>(seite, 1117), Qt::LeftButton);
  EXPECT_EQ(Texte().back(), "Ansprechpartner kann nicht gespeichert werden!\nEs wurde kein Name eingegeben!");
}

// Salutations the lists lack ("Dr." of the customer, "Prof." of the
// contact person), as another program or an older version stored them:
// after the program's own start the form shows them and a save keeps them,
// and the next customer's list holds only its own entries again.
TEST_F(Fenster, GespeicherteAnredeBleibt) {
  for (auto [nr, anrede] : {std::pair{"1", "Dr."}, {"2", "Frau"}}) {
    CKunde k;
    k.m_KundenNr.Text = nr;
    k.m_Name1.Text = std::string("Kunde ") + nr;
    k.m_Strasse.Text = "Hauptstraße 1";
    k.m_Plz.Text = "80331";
    k.m_Ort.Text = "München";
    k.m_Anrede.Text = anrede;
    bool gekappt = false;
    ASSERT_TRUE(kundetest::Speichere(db, k, gekappt));
  }
  CKundenTabelle& ap = *db.m_RecSet.Ansprechpartner();
  ap.Tabelle().appendBlank();
  ap.Feld("KUNDENNR").setText(Rechts("1"));
  ap.Feld("ID").setText("1");
  ap.Feld("NAME").setText("Elke Brandt");
  ap.Feld("ANREDE").setText("Prof.");
  ap.Feld("AKTIV").setInteger(1);
  ap.Tabelle().flush();
  db.Schliessen();

  CVarnKundeApp app;
  ASSERT_TRUE(app.InitInstance({}));
  CVarnKundeView* v = app.Rahmen()->View();
  ASSERT_NE(v, nullptr);
  auto* anrede = Id<QComboBox>(v, 1023);
  EXPECT_EQ(Id<QLineEdit>(v, 1043)->text(), "1");
  EXPECT_EQ(anrede->currentText(), "Dr.");
  QTest::mouseClick(Id<QPushButton>(v, 1017), Qt::LeftButton);  // ">>>"
  EXPECT_EQ(anrede->currentText(), "Frau");
  EXPECT_EQ(anrede->findText("Dr."), -1);
  QTest::mouseClick(Id<QPushButton>(v, 1016), Qt::LeftButton);  // "<<<"
  EXPECT_EQ(anrede->currentText(), "Dr.");
  v->TabWaehlen(3);
  auto* seite = dynamic_cast<CDlgAnsprech*>(v->Seite());
  ASSERT_NE(seite, nullptr);
  ASSERT_EQ(seite->Liste()->topLevelItemCount(), 1);
  seite->Liste()->setCurrentItem(nullptr);
  seite->Liste()->setCurrentItem(seite->Liste()->topLevelItem(0));
  EXPECT_EQ(Id<QLineEdit>(seite, 1229)->text(), "Elke Brandt");
  EXPECT_EQ(Id<QComboBox>(seite, 1247)->currentText(), "Prof.");
  Tippe(v, 1009, "089 123");
  QTest::mouseClick(Id<QPushButton>(v, 1020), Qt::LeftButton);  // "&Speichern"
  app.Rahmen()->close();
  app.ExitInstance();

  ASSERT_TRUE(db.Oeffnen());
  CKunde g;
  g.m_KundenNr.Text = "1";
  ASSERT_TRUE(db.m_Adr.KundeSuchen(g));
  db.m_Adr.Lesen(g);
  EXPECT_EQ(g.m_Telefon.Text, "089 123");
  EXPECT_EQ(g.m_Anrede.Text, "Dr.");
  std::string name, tel;
  db.m_Ap.ErsterAktiver(name, tel, Rechts("1"));
  EXPECT_EQ(name, "Elke Brandt");
  CKundenTabelle& ap2 = *db.m_RecSet.Ansprechpartner();
  ASSERT_TRUE(Anfang(ap2.Tabelle()));
  EXPECT_EQ(ap2.Feld("ANREDE").text(), "Prof.");
}

TEST_F(Fenster, RabattSeite) {
  auto* wg = db.m_RecSet.Warengruppen();
  for (auto [code, bez] : {std::pair{"A10", "Edelstahlrohre"}, {"B20", "Keramikschächte"}}) {
    wg->Tabelle().appendBlank();
    wg->Feld("WG").setText(code);
    wg->Feld("BEZEICH").setText(bez);
    wg->Feld("ENABLE").setInteger(1);
    wg->Tabelle().flush();
  }
  auto v = Form(bz);
  v->TabWaehlen(0);
  auto* seite = dynamic_cast<CDlgRabatteSicht*>(v->Seite());
  ASSERT_NE(seite, nullptr);
  auto* g = seite->Gitter();
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->item(1, 2)->text(), "Keramikschächte");
  EXPECT_FALSE(g->item(0, 0)->flags() & Qt::ItemIsEditable);
  g->item(1, 1)->setText(QString::fromStdString("12" + zv::profile::decimalSeparator() + "5"));
  Bild(v.get(), "seite_rabatte");
  QTest::mouseClick(Id<QPushButton>(v.get(), 1020), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(db.m_Rabatt.Prozent(Rechts("1"), "B20"), 12.5);
}

// A discount typed into its cell as the user does (the cell's editor, then
// Return), on a German desktop and on one with ".": taken, or kept as
// typed in the marked cell with the customer's discount unchanged.
TEST_F(Fenster, DezimalkommaRabattImGitter) {
  if (!zv_test::DesktopUmfeld::GibtEs("de_DE.UTF-8")) GTEST_SKIP() << "no German locale on this system";
  auto* wg = db.m_RecSet.Warengruppen();
  wg->Tabelle().appendBlank();
  wg->Feld("WG").setText("A10");
  wg->Feld("BEZEICH").setText("Edelstahlrohre");
  wg->Feld("ENABLE").setInteger(1);
  wg->Tabelle().flush();
  struct Fall {
    const char* text;
    bool genommen;
    double wert;
  };
  const Fall faelle[] = {
      {"0,0045", true, 0.0045}, {"0.0045", true, 0.0045}, {"1.234,5", false, 0}, {"12abc", false, 0}, {"", false, 0},
  };
  for (const char* locale : {"de_DE.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    zv_test::DesktopUmfeld desktop(locale);
    UebernimmDezimalTrenner();  // as the program's start does
    auto v = Form(bz);
    v->TabWaehlen(0);
    auto* seite = dynamic_cast<CDlgRabatteSicht*>(v->Seite());
    ASSERT_NE(seite, nullptr);
    auto* g = Id<QTableWidget>(seite, 1028);
    ASSERT_EQ(g->rowCount(), 1);
    ASSERT_EQ(k.m_Rabatte.size(), 1u);
    CWDouble& rabatt = k.m_Rabatte[0]->m_Rabatt;
    for (const Fall& f : faelle) {
      SCOPED_TRACE(f.text);
      rabatt.Wert = 2.5;
      g->setCurrentCell(0, 1);
      g->editItem(g->item(0, 1));
      QApplication::processEvents();
      auto* editor = g->viewport()->findChild<QLineEdit*>();
      ASSERT_NE(editor, nullptr);
      editor->selectAll();
      QTest::keyClick(editor, Qt::Key_Backspace);
      QTest::keyClicks(editor, QString::fromUtf8(f.text));
      QTest::keyClick(editor, Qt::Key_Return);
      QApplication::processEvents();
      if (f.genommen) {
        EXPECT_DOUBLE_EQ(rabatt.Wert, f.wert);
        EXPECT_FALSE(kwxui::ZahlZelleFalsch(g->item(0, 1)));
      } else {
        EXPECT_DOUBLE_EQ(rabatt.Wert, 2.5);
        EXPECT_EQ(g->item(0, 1)->text().toStdString(), f.text);
        EXPECT_TRUE(kwxui::ZahlZelleFalsch(g->item(0, 1)));
        ASSERT_FALSE(Texte().empty());
        const std::string erwartet = *f.text ? std::string("„") + f.text + "“ ist keine Zahl" : "Bitte eine Zahl eingeben.";
        EXPECT_EQ(Texte().back().rfind(erwartet, 0), 0u) << Texte().back();
      }
    }
  }
}

TEST_F(Fenster, RahmenUndBefehlszeilenModus) {
  CQEBDDE dde;
  bz = LeseBefehlszeile(" <VARNKUNDE FORMAT=1>");
  CMainFrame f(db, k, bz, dde);
  f.show();
  f.View()->Einrichten();
  for (int id : {57607, 35001, 35002, 35003, 35004, 35005, 35013, 35025}) {
    ASSERT_NE(f.Aktion(id), nullptr) << id;
    EXPECT_FALSE(f.Aktion(id)->isEnabled()) << id;
  }
  EXPECT_TRUE(f.Aktion(57600)->isEnabled());
  // A dialog of the second part registered: its entries come on, except
  // where the command-line mode keeps them off.
  int gerufen = 0;
  f.SetzeDialog(35033, [&] { ++gerufen; });
  f.SetzeDialog(57607, [&] { ++gerufen; });
  EXPECT_TRUE(f.Aktion(35033)->isEnabled());
  EXPECT_TRUE(f.Aktion(35030)->isEnabled());
  EXPECT_FALSE(f.Aktion(57607)->isEnabled());
  f.Aktion(35033)->trigger();
  EXPECT_EQ(gerufen, 1);
  Bild(&f, "hauptfenster");
  EXPECT_EQ(CAboutDlg::BuildText("Mar  7 2026", "09:15:02"), "from  7. Mar 2026   09:15:02");
  EXPECT_EQ(LiesRechteck(""), QRect(QPoint(10, 10), QPoint(500, 400)));
  EXPECT_EQ(LiesRechteck(SchreibeRechteck(QRect(QPoint(20, 30), QPoint(820, 630)))),
            QRect(QPoint(20, 30), QPoint(820, 630)));
}

}  // namespace

namespace {

// The start sequence as main runs it: the year folder made, the tables
// opened, the command line read, the frame shown with the first customer.
TEST(Programm, StartMitBefehlszeile) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "varnkundeappXXXXXX").string();
  const std::string dir = ::mkdtemp(tmpl.data());
  const std::string ini = dir + "/VarnHANDEL.ini";
  zv::profile::writeProfileString(ini, "Datenbank", "Root", dir + "/db");
  zv::profile::writeProfileString(ini, "Datenbank", "Pfad", dir + "/db/2027");
  zv::profile::writeProfileString(ini, "User", "Modus", "1");
  std::filesystem::create_directories(dir + "/db");
  SetHandelIniPfad(ini);
  SetzeProfilDatei(dir + "/VarnKunde.ini");
  kwx::HeadlessMessages m;
  kwx::setMessages(&m);
  {
    CVarnKundeApp app;
    ASSERT_TRUE(app.InitInstance({"<GETADR", "MODUS=1", "UDATEI=\"" + dir + "/x.ini\">"}));
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/db/2027"));
    EXPECT_TRUE(app.Bz().Abholen());
    EXPECT_EQ(app.Bz().modus, 1);
    EXPECT_EQ(GlobalerModus(), 1);
    ASSERT_NE(app.Rahmen(), nullptr);
    EXPECT_FALSE(kwxui::GetDlgItem(app.Rahmen()->View(), 1028)->isHidden());  // "Empfänger"
    EXPECT_TRUE(std::filesystem::exists(dir + "/db/ADRESSE.DBF"));
    app.Rahmen()->close();
    app.ExitInstance();
  }
  // The window's placement is kept in the profile.
  EXPECT_FALSE(zv::profile::readProfileString(dir + "/VarnKunde.ini", "Window size", "Rect", "").empty());
  kwx::setMessages(nullptr);
  SetHandelIniPfad({});
  SetzeProfilDatei({});
  SetzeGlobalenModus(0);
  std::filesystem::remove_all(dir);
}

// The start on an empty desktop, then on the one the first start left, in
// turn German and ".": the separator comes from the desktop each time.
TEST(Programm, DezimalkommaStartNimmtDenTrennerDesDesktops) {
  if (!zv_test::DesktopUmfeld::GibtEs("de_DE.UTF-8")) GTEST_SKIP() << "no German locale on this system";
  std::string tmpl = (std::filesystem::temp_directory_path() / "varnkundedezXXXXXX").string();
  const std::string dir = ::mkdtemp(tmpl.data());
  const std::string ini = dir + "/VarnHANDEL.ini";
  zv::profile::writeProfileString(ini, "Datenbank", "Root", dir + "/db");
  zv::profile::writeProfileString(ini, "Datenbank", "Pfad", dir + "/db/2027");
  std::filesystem::create_directories(dir + "/db");
  std::filesystem::create_directories(dir + "/config");
  SetHandelIniPfad(ini);
  SetzeProfilDatei(dir + "/VarnKunde.ini");
  kwx::HeadlessMessages m;
  kwx::setMessages(&m);
  for (const char* locale : {"de_DE.UTF-8", "C", "de_DE.UTF-8"}) {
    SCOPED_TRACE(locale);
    zv_test::DesktopUmfeld desktop(locale, dir + "/config");
    CVarnKundeApp app;
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(DezimalTrenner, locale[0] == 'C' ? "." : ",");
    EXPECT_EQ(zv::text::format("%.1f", 0.5), "0.5");
    char c[8];
    std::snprintf(c, sizeof c, "%.1f", 0.5);
    EXPECT_STREQ(c, "0.5");  // the C run time keeps "." for the files
    app.Rahmen()->close();
    app.ExitInstance();
  }
  EXPECT_TRUE(std::filesystem::exists(dir + "/VarnKunde.ini"));
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file() || e.path().extension() != ".ini") continue;
    std::ifstream f(e.path());
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("sDecimal"), std::string::npos) << e.path();
  }
  kwx::setMessages(nullptr);
  SetHandelIniPfad({});
  SetzeProfilDatei({});
  SetzeGlobalenModus(0);
  std::filesystem::remove_all(dir);
}

}  // namespace
