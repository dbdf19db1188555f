// What a trader sets in QEB stays set: each setting is made in the program
// its own start function builds, through the dialog a user takes, the
// program is ended as a user ends it, started again, and the setting is
// found where the user looks for it. The program finds its profile itself,
// in the user's configuration folder, as on a user's desktop.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <optional>

#include "kwxlib/core/zahltext.h"
#include "kwxlib/ui/controlid.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "quote/ansichten/qebview.h"
#include "quote/ansichten/schnellauswahl.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/druck/dialoge/druckdialoge.h"
#include "quote/druck/druck.h"
#include "quote/gaeb/gaeb.h"
#include "quote/gaeb/modell/gaeb_export.h"
#include "quote/shell/fenster/hauptrahmen.h"
#include "umfeld.h"

namespace {

using namespace qebtest;

template <class W = QWidget>
W* Feld(QWidget* dialog, int id) {
  auto* w = qobject_cast<W*>(kwxui::GetDlgItem(dialog, id));
  EXPECT_NE(w, nullptr) << "Feld " << id;
  return w;
}

void Klick(QWidget* dialog, int id) {
  if (auto* k = Feld<QAbstractButton>(dialog, id)) k->click();
}

void Tippe(QWidget* feld, const QString& text) {
  feld->setFocus();
  if (auto* e = qobject_cast<QLineEdit*>(feld)) e->selectAll();
  QTest::keyClicks(feld, text);
}

// Runs `schritt` on the dialog a command opens and the command itself.
void ImDialog(CMainFrame& r, int befehl, std::function<void(QWidget*)> schritt) {
  bool gesehen = false;
  BeimNaechstenDialog([&](QWidget* d) {
    gesehen = true;
    schritt(d);
  });
  EXPECT_TRUE(r.Befehl(befehl)) << "Befehl " << befehl;
  EXPECT_TRUE(gesehen) << "Befehl " << befehl << " zeigte keinen Dialog";
}

struct Umgebungsvariable {
  const char* name;
  std::optional<std::string> alt;
  Umgebungsvariable(const char* n, const std::string& wert) : name(n) {
    if (const char* a = std::getenv(n)) alt = a;
    ::setenv(n, wert.c_str(), 1);
  }
  ~Umgebungsvariable() { alt ? (void)::setenv(name, alt->c_str(), 1) : (void)::unsetenv(name); }
};

// A section with lines, as the GAEB command asks for.
void FuelleAbschnitt(CQEBDoc& d) {
  CQebAbschnitt& a = *d.Abschnitte.at(0);
  a.Bezeich.Text = "Haus";
  a.System.Text = "Edelstahl doppelwandig";
  a.SysNr.Wert = 51744;
  a.Durchm.Wert = 130;
  CQebArtikel& z = *a.ArtikelListe.at(0);
  z.ArtNr.Text = "44-100-130";
  z.Bezeich1.Text = "Grundplatte";
  z.Preis.Wert = z.PreisEuro = 10.0;
  z.Anzahl.Wert = 2;
  a.GetSumme();
}

TEST(QebEinstellungen, JedeEinstellungBleibtNachDemNeustart) {
  Umfeld u;
  // The user's own configuration folder, where QEB makes its profile; the
  // four main forms are the shipped ones, whose margins and printers the
  // user sets in his own copies of them.
  const fs::path konfig = u.ordner / "konfig";
  Umgebungsvariable xdg("XDG_CONFIG_HOME", konfig.string());
  fs::create_directories(konfig / "QEB");
  const fs::path profil = konfig / "QEB" / "QEB_tarvelin.INI";
  std::ofstream(profil) << "[Global]\r\n1stemal=0\r\n[LUL]\r\nFormular1=qeb.LST\r\nFormularAus=qebaus.lst\r\n"
                           "FormularBest=qebbe.lst\r\nFormularSkiz=qebskizz.lst\r\n";
  u.startProfil.clear();
  const std::string geliefert = zv::sys::readFile(ZV_BINARY_ROOT "/quote/shell/qeb.LST").value_or("");
  const fs::path logo = u.ordner / "firma.png";
  QImage bild(40, 20, QImage::Format_RGB32);
  bild.fill(Qt::darkBlue);
  ASSERT_TRUE(bild.save(QString::fromStdString(logo.string())));
  const fs::path archiv = u.ordner / "Haus.qeb";
  std::optional<std::string> gaebDatei;

  {
    Start s(u, "");
    s.Bereit();
    ASSERT_EQ(ProgrammProfil(), profil.string()) << "QEB liest sein Profil nicht aus dem Ordner des Benutzers";
    CMainFrame& r = *s.programm.Rahmen();
    CQEBDoc& d = s.programm.Dokument();
    auto* ansicht = qobject_cast<CQEBView*>(r.Ansicht());
    ASSERT_NE(ansicht, nullptr);

    // "Was soll gedruckt werden ?": no letterhead, no sender line.
    ImDialog(r, qdruck::ID_DRUCKOPTIONEN, [](QWidget* w) {
      Feld<QCheckBox>(w, 1208)->click();
      Feld<QCheckBox>(w, 1209)->click();
      Klick(w, kwxui::IDOK);
    });
    // The two printers.
    ImDialog(r, qdruck::ID_DRUCKER_DEFINIEREN, [](QWidget* w) {
      auto* dlg = qobject_cast<qdruck::CDlgDruckerDEF*>(w);
      ASSERT_NE(dlg, nullptr);
      for (auto [knopf, name] : {std::pair{1596, "Büro Laser"}, std::pair{1598, "Lager Etiketten"}}) {
        dlg->Waehler = [name = std::string(name)](QWidget*) {
          zv::report::PrinterSettings p;
          p.printerName = name;
          return std::optional<zv::report::PrinterSettings>(p);
        };
        Klick(w, knopf);
      }
      Klick(w, kwxui::IDOK);
    });
    // The page margins, 1.5 cm at the top and 0.8 cm on the left.
    ImDialog(r, qdruck::ID_SEITENRAND, [](QWidget* w) {
      Tippe(Feld(w, 1227), QString::fromStdString(MitDezimalTrenner("1.5")));
      Tippe(Feld(w, 1226), QString::fromStdString(MitDezimalTrenner("0.8")));
      Klick(w, kwxui::IDOK);
    });
    // The firm's logo.
    ImDialog(r, qdruck::ID_LOGO, [&logo](QWidget* w) {
      auto* dlg = qobject_cast<qdruck::dlgLogo*>(w);
      ASSERT_NE(dlg, nullptr);
      dlg->DateiWaehler = [&logo](QWidget*) { return std::optional<std::string>(logo.string()); };
      Klick(w, 1008);
      Klick(w, kwxui::IDOK);
    });
    // "Artikel immer anhängen" of the quick selection, then closed.
    BeimNaechstenDialog([](QWidget* w) {
      Klick(w, CDlgSchnellAuswahl2::IDC_ANHAENGEN);
      Klick(w, kwxui::IDCANCEL);
    });
    ansicht->Knopf(1004)->click();
    // The project overview sorted by site, then closed.
    ImDialog(r, qgaeb::ID_PROJEKT_OEFFNEN, [](QWidget* w) {
      Klick(w, 1026);
      Klick(w, kwxui::IDCANCEL);
    });
    // The editor of the project data.
    ImDialog(r, qgaeb::ID_PROJEKTDATEN, [](QWidget* w) {
      auto* bearbeiter = Feld<QComboBox>(w, 1145);
      ASSERT_NE(bearbeiter, nullptr);
      bearbeiter->setEditText(QStringLiteral("Frau Köhler"));
      Klick(w, kwxui::IDOK);
    });
    // The GAEB exchange phase and character set, on a quotation with lines.
    SetGaebDateiwahl([&](const std::string&, const std::string& endung, const std::string&, const std::string&) {
      gaebDatei = (u.ordner / ("haus." + endung)).string();
      return *gaebDatei;
    });
    FuelleAbschnitt(d);
    d.Zeichnen(0);
    ImDialog(r, qgaeb::ID_GAEB, [](QWidget* w) {
      Klick(w, 1231);  // "Angebotsabgabe (84)"
      Klick(w, 1230);  // "DOS"
      Klick(w, kwxui::IDOK);
    });
    EXPECT_TRUE(gaebDatei && fs::exists(*gaebDatei));
    // The surcharge "TZ", left by the tab key.
    r.activateWindow();
    (void)QTest::qWaitForWindowActive(&r);
    QWidget* tz = Feld(ansicht, 1320);
    Tippe(tz, QString::fromStdString(MitDezimalTrenner("2.5")));
    QTest::keyClick(tz, Qt::Key_Tab);
    // The quotation exported as a file: the last project.
    s.programm.DateiSpeichernDialog = [&archiv](QWidget*, const std::string&) { return archiv.string(); };
    ASSERT_TRUE(r.Befehl(40006));
    // Ended as the user ends it: the main window closed, the quotation
    // saved no more.
    d.SetModifiedFlag(false);
    r.close();
  }

  Start s(u, "");
  s.Bereit();
  CMainFrame& r = *s.programm.Rahmen();
  CQEBDoc& d = s.programm.Dokument();
  const zv::profile::IniFile& p = QebUmgebung().Profil;  // read anew from the file

  EXPECT_EQ(d.Kopfdruck, 0);
  EXPECT_EQ(d.Absenderdruck, 0);
  for (auto [key, wert] : {std::pair{"Kopfdruck", "0"}, {"Absenderdruck", "0"}, {"Artikeldruck", "1"},
                           {"m_nMwStEPdruck", "0"}, {"Anwenderdruck", "0"}, {"Firmadruck", "0"}})
    EXPECT_EQ(p.getString("LUL", key, "fehlt"), wert) << key;
  ImDialog(r, qdruck::ID_DRUCKOPTIONEN, [](QWidget* w) {
    EXPECT_FALSE(Feld<QCheckBox>(w, 1208)->isChecked());
    EXPECT_FALSE(Feld<QCheckBox>(w, 1209)->isChecked());
    Klick(w, kwxui::IDCANCEL);
  });

  QMenu* drucker = r.DruckerMenue();
  ASSERT_EQ(drucker->actions().size(), 2);
  EXPECT_EQ(drucker->actions()[0]->text().toStdString(), "Büro Laser");
  EXPECT_EQ(drucker->actions()[1]->text().toStdString(), "Lager Etiketten");

  ImDialog(r, qdruck::ID_SEITENRAND, [](QWidget* w) {
    EXPECT_EQ(Feld<QLineEdit>(w, 1227)->text().toStdString(), MitDezimalTrenner("1.50"));
    EXPECT_EQ(Feld<QLineEdit>(w, 1226)->text().toStdString(), MitDezimalTrenner("0.80"));
    Klick(w, kwxui::IDCANCEL);
  });
  // The margins are the offsets of the user's own copy of each form; the
  // shipped form beside the program is as it was built.
  const std::string kopie = zv::sys::readFile((konfig / "QEB" / "qeb.LST").string()).value_or("");
  EXPECT_NE(kopie.find("offset-y=15"), std::string::npos) << kopie.substr(0, 300);
  EXPECT_NE(kopie.find("offset-x=8"), std::string::npos) << kopie.substr(0, 300);
  EXPECT_TRUE(zv::sys::readFile(ZV_BINARY_ROOT "/quote/shell/qeb.LST").value_or("") == geliefert)
      << "the shipped form beside the program was changed";

  const std::string logoPfad = p.getString("Logo", "Pfad");
  EXPECT_EQ(fs::path(logoPfad).filename(), "firma.png");
  EXPECT_TRUE(fs::exists(logoPfad)) << logoPfad;
  ImDialog(r, qdruck::ID_LOGO, [](QWidget* w) {
    EXPECT_FALSE(Feld<QLineEdit>(w, 1007)->text().isEmpty());
    Klick(w, kwxui::IDCANCEL);
  });

  auto* ansicht = qobject_cast<CQEBView*>(r.Ansicht());
  ASSERT_NE(ansicht, nullptr);
  BeimNaechstenDialog([](QWidget* w) {
    EXPECT_TRUE(Feld<QCheckBox>(w, CDlgSchnellAuswahl2::IDC_ANHAENGEN)->isChecked());
    Klick(w, kwxui::IDCANCEL);
  });
  ansicht->Knopf(1004)->click();

  ImDialog(r, qgaeb::ID_PROJEKT_OEFFNEN, [](QWidget* w) {
    EXPECT_TRUE(Feld<QRadioButton>(w, 1026)->isChecked());
    Klick(w, kwxui::IDCANCEL);
  });

  ImDialog(r, qgaeb::ID_PROJEKTDATEN, [](QWidget* w) {
    auto* bearbeiter = Feld<QComboBox>(w, 1145);
    ASSERT_NE(bearbeiter, nullptr);
    EXPECT_GE(bearbeiter->findText(QStringLiteral("Frau Köhler")), 0);
    Klick(w, kwxui::IDCANCEL);
  });

  FuelleAbschnitt(d);
  d.Zeichnen(0);
  ImDialog(r, qgaeb::ID_GAEB, [](QWidget* w) {
    EXPECT_TRUE(Feld<QRadioButton>(w, 1231)->isChecked());
    EXPECT_TRUE(Feld<QRadioButton>(w, 1230)->isChecked());
    Klick(w, kwxui::IDCANCEL);
  });

  EXPECT_EQ(p.getString("PROJEKTDATEN", "TZ"), "2.5");
  EXPECT_EQ(p.getString("Global", "LstPrj"), archiv.string());
  d.SetModifiedFlag(false);
}

}  // namespace
