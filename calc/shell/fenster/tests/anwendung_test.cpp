// The application's own services: the printer set-up and the next print,
// the language of the texts, the e-mail of a calculation, and the command
// table of the menus and the tool bar.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdlib.h>

#include "calc/results/zvnprint/zvnprint.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/druckereinrichtung.h"
#include "calc/shell/fenster/rahmen.h"
#include "calc/shell/fenster/sprache.h"
#include "fenster_umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/druck/ausgabe.h"
#include "kwxlib/ui/controlid.h"
#include "platform/report/report_job.h"
#include "platform/system/files.h"
#include "platform/text/string_table.h"

using namespace fenster_test;
using namespace zv::fenster;

namespace {

namespace fs = std::filesystem;

template <class W = QWidget>
W* Id(QWidget* d, int id) {
  auto* w = qobject_cast<W*>(kwxui::GetDlgItem(d, id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

bool EnthaeltFrage(const std::vector<std::string>& fragen, const std::string& teil) {
  for (const std::string& f : fragen)
    if (f.find(teil) != std::string::npos) return true;
  return false;
}

// ---- a Qt translation file, written as its format lays it out ----
//
// Magic, then blocks of tag byte, 32-bit big-endian length and content:
// the hash table (0x42: pairs of the ELF hash of source text + comment and
// the message's offset, sorted by hash) and the messages (0x69: per message
// the translation (tag 3, UTF-16BE), the source text (6), the context (7),
// the comment (8), then the end tag 1).
struct Eintrag {
  std::string kontext, quelle, kommentar, uebersetzung;
};

void Wort(std::string& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b += static_cast<char>((v >> s) & 0xFF);
}

std::uint32_t ElfHash(const std::string& t) {
  std::uint32_t h = 0;
  for (const unsigned char c : t) {
    h = (h << 4) + c;
    const std::uint32_t g = h & 0xF0000000u;
    if (g != 0) h ^= g >> 24;
    h &= ~g;
  }
  return h ? h : 1;
}

std::string QmDatei(const std::vector<Eintrag>& eintraege) {
  std::string nachrichten;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> hashes;
  for (const Eintrag& e : eintraege) {
    hashes.push_back({ElfHash(e.quelle + e.kommentar), static_cast<std::uint32_t>(nachrichten.size())});
    const QString u = QString::fromStdString(e.uebersetzung);
    nachrichten += '\x03';
    Wort(nachrichten, static_cast<std::uint32_t>(u.size() * 2));
    for (const QChar c : u) {
      nachrichten += static_cast<char>(c.unicode() >> 8);
      nachrichten += static_cast<char>(c.unicode() & 0xFF);
    }
    for (auto [tag, text] : {std::pair{'\x06', &e.quelle}, std::pair{'\x07', &e.kontext}, std::pair{'\x08', &e.kommentar}}) {
      nachrichten += tag;
      Wort(nachrichten, static_cast<std::uint32_t>(text->size()));
      nachrichten += *text;
    }
    nachrichten += '\x01';
  }
  std::sort(hashes.begin(), hashes.end());
  std::string tabelle;
  for (auto [h, o] : hashes) {
    Wort(tabelle, h);
    Wort(tabelle, o);
  }
  std::string qm = "\x3c\xb8\x64\x18\xca\xef\x9c\x95\xcd\x21\x1c\xbf\x60\xa1\xbd\xdd";
  qm += '\x42';
  Wort(qm, static_cast<std::uint32_t>(tabelle.size()));
  qm += tabelle;
  qm += '\x69';
  Wort(qm, static_cast<std::uint32_t>(nachrichten.size()));
  qm += nachrichten;
  return qm;
}

// The report's forms in the test's folder, as the program folder's, for
// the length of a test; the program's default printer back to the system's.
struct Formulare {
  explicit Formulare(const std::string& ordner) : alt(CZvnPrint::Programmordner()) {
    for (const char* f : {"zvn1.LST", "zvn_MF2.LST"})
      fs::copy_file(std::string(ZV_SOURCE_ROOT "/data/forms/") + f, ordner + "/" + f);
    CZvnPrint::Programmordner() = ordner;
  }
  ~Formulare() {
    CZvnPrint::Programmordner() = alt;
    zv::report::setDefaultPrinter({});
  }
  std::string alt;
};

// XDG_CONFIG_HOME of the test's folder for the length of a test.
struct Benutzerordner {
  explicit Benutzerordner(const std::string& ordner) {
    if (const char* v = getenv("XDG_CONFIG_HOME")) alt = v, gesetzt = true;
    setenv("XDG_CONFIG_HOME", ordner.c_str(), 1);
  }
  ~Benutzerordner() {
    if (gesetzt) setenv("XDG_CONFIG_HOME", alt.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
  }
  std::string alt;
  bool gesetzt = false;
};

}  // namespace

// 57606: the printer chosen in the set-up is the printer of the next print
// that names none, and is kept for the next start.
TEST_F(FensterTest, DruckereinrichtungWaehltDenDruckerDesNaechstenDrucks) {
  Formulare formulare(ordner);
  const std::string einfach = EinfachDatei(true);
  Starte();
  ASSERT_EQ(app->HauptRahmen()->MenuRessource(), 128);
  ASSERT_TRUE(Aktiv(57606));
  EXPECT_EQ(app->HauptRahmen()->Aktion(57606)->text().toStdString(), "Drucker&einrichtung");

  // From the menu, over the system's printers (none on the test machine):
  // the system's default printer, both sides on the long edge, no colour.
  bool gezeigt = false;
  BeiDialog([&gezeigt](QWidget* dlg) {
    gezeigt = true;
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Druckereinrichtung");
    auto* name = Id<QComboBox>(dlg, CDlgDruckereinrichtung::kIdDrucker);
    EXPECT_EQ(name->count(), static_cast<int>(zv::report::printerNames().size()) + 1);
    EXPECT_EQ(name->currentIndex(), 0);
    Id<QComboBox>(dlg, CDlgDruckereinrichtung::kIdBeidseitig)->setCurrentIndex(1);
    Id<QCheckBox>(dlg, CDlgDruckereinrichtung::kIdFarbe)->click();
    QTest::mouseClick(Id<QPushButton>(dlg, kwxui::IDOK), Qt::LeftButton);
  });
  Befehl(57606);
  EXPECT_TRUE(gezeigt);
  EXPECT_EQ(zv::report::defaultPrinter().printerName, "");
  EXPECT_EQ(zv::report::defaultPrinter().duplex, 1);
  EXPECT_FALSE(zv::report::defaultPrinter().color);
  auto gespeichert = zv::report::readPrinterFile(DruckereinrichtungsDatei());
  ASSERT_TRUE(gespeichert.has_value());
  EXPECT_EQ(fs::path(DruckereinrichtungsDatei()).filename().string(), "Tarvelin 13384_PRT_0.prt");
  EXPECT_EQ(gespeichert->duplex, 1);

  // Cancel changes nothing.
  const std::vector<std::string> drucker = {"Büro", "Keller"};
  BeiDialog([](QWidget* dlg) {
    Id<QComboBox>(dlg, CDlgDruckereinrichtung::kIdDrucker)->setCurrentIndex(1);
    QTest::mouseClick(Id<QPushButton>(dlg, kwxui::IDCANCEL), Qt::LeftButton);
  });
  EXPECT_FALSE(OnDruckereinrichtung(app->HauptRahmen(), drucker));
  EXPECT_EQ(zv::report::defaultPrinter().printerName, "");

  // A printer by name; the dialog starts from the choice so far.
  BeiDialog([](QWidget* dlg) {
    EXPECT_EQ(Id<QComboBox>(dlg, CDlgDruckereinrichtung::kIdBeidseitig)->currentIndex(), 1);
    EXPECT_FALSE(Id<QCheckBox>(dlg, CDlgDruckereinrichtung::kIdFarbe)->isChecked());
    Id<QComboBox>(dlg, CDlgDruckereinrichtung::kIdDrucker)->setCurrentIndex(2);
    FensterTest::Bild(dlg, "anwendung/druckereinrichtung");
    QTest::mouseClick(Id<QPushButton>(dlg, kwxui::IDOK), Qt::LeftButton);
  });
  EXPECT_TRUE(OnDruckereinrichtung(app->HauptRahmen(), drucker));
  EXPECT_EQ(zv::report::defaultPrinter().printerName, "Keller");
  EXPECT_EQ(zv::report::readPrinterFile(DruckereinrichtungsDatei())->printerName, "Keller");

  // The print button's default print goes to it: here the system has no
  // printer of that name. The print says so and offers the report as a
  // PDF beside the plant's file; taken, the PDF holds the proof, and the
  // message says where it went and that this desktop cannot show it.
  ASSERT_NE(app->OeffneDokument(einfach), nullptr);
  const fs::path bin = fs::path(ordner) / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string pfad = std::getenv("PATH");
  setenv("PATH", (bin.string() + ":" + pfad).c_str(), 1);
  Meldungen().clear();
  Meldungen().scriptAnswer(kwx::Answer::Yes);
  const std::string pdf = ordner + "/als pdf.pdf";
  Meldungen().scriptFile(ordner + "/als pdf");
  KlickeKnopf(40041);
  setenv("PATH", pfad.c_str(), 1);
  const auto& anfragen = Meldungen().requests();
  ASSERT_EQ(anfragen.size(), 3u) << ::testing::PrintToString(Fragen());
  EXPECT_EQ(anfragen[0].text, "Der Drucker \"Keller\" ist nicht vorhanden.\n\n" + std::string(kwxdruck::kPdfStattDrucker));
  EXPECT_EQ(anfragen[1].choices, std::vector<std::string>{fs::path(einfach).replace_extension(".pdf").string()});
  EXPECT_EQ(anfragen[2].text.rfind(std::string(kwxdruck::kGespeichert) + "\n" + pdf + "\n\n" + kwxdruck::kNichtAnzeigbar, 0), 0u)
      << anfragen[2].text;
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(30000));
  EXPECT_TRUE(text.readAllStandardOutput().contains("Funktionsnachweis"));

  // The next start takes the choice up again; a printer the system no
  // longer has gives way to its default printer, the rest is kept.
  zv::report::setDefaultPrinter({});
  LadeDruckereinrichtung(drucker);
  EXPECT_EQ(zv::report::defaultPrinter().printerName, "Keller");
  Starte();
  EXPECT_EQ(zv::report::defaultPrinter().printerName, "");
  EXPECT_EQ(zv::report::defaultPrinter().duplex, 1);
}

// Global/"Sprache": the texts of the named language, German without one,
// and a clear message when its file is missing.
TEST_F(FensterTest, SpracheDerTexteAusDemProfil) {
  Benutzerordner benutzer(ordner);
  struct Zurueck {
    ~Zurueck() { LadeSprache(""); }
  } zurueck;
  const std::string datei = SprachDatei("EN");
  ASSERT_EQ(fs::path(datei).filename().string(), "Tarvelin13384_EN.qm");
  // A string-table text by its id, and two menu texts of the main frame.
  static const zv::text::StringEntry kText[] = {{990001, "Abbrechen"}};
  zv::text::registerStrings(kText);
  const std::string warnung = zv::text::loadString(990001);
  ASSERT_TRUE(zv::sys::writeFileAtomic(datei, QmDatei({{"Texte", warnung, "990001", "Cancel"},
                                                       {"CMainFrame", "&Datei", "", "&File"},
                                                       {"CMainFrame", "Drucker&einrichtung", "", "Print &Setup..."}})));

  Sprachwahl w = LadeSprache("EN");
  EXPECT_TRUE(w.Fremd);
  EXPECT_EQ(w.Meldung, "");
  EXPECT_EQ(zv::text::loadString(990001), "Cancel");
  Starte();
  QList<QAction*> menues = app->HauptRahmen()->menuBar()->actions();
  ASSERT_FALSE(menues.empty());
  EXPECT_EQ(menues[0]->text().toStdString(), "&File");
  EXPECT_EQ(app->HauptRahmen()->Aktion(57606)->text().toStdString(), "Print &Setup...");
  // Untranslated texts stay German.
  EXPECT_EQ(menues[1]->text().toStdString(), "&Bearbeiten");
  Bild(app->HauptRahmen(), "anwendung/hauptfenster_englisch");

  // German, by any of its names, and no language: the built-in texts.
  for (const char* deutsch : {"", "DE", "deutsch", "German"}) {
    w = LadeSprache(deutsch);
    EXPECT_FALSE(w.Fremd) << deutsch;
    EXPECT_EQ(w.Meldung, "") << deutsch;
    EXPECT_EQ(zv::text::loadString(990001), warnung) << deutsch;
  }
  // A named language without its file, or a name that is no plain name.
  w = LadeSprache("FR");
  EXPECT_FALSE(w.Fremd);
  EXPECT_NE(w.Meldung.find("Tarvelin13384_FR.qm"), std::string::npos) << w.Meldung;
  EXPECT_NE(w.Meldung.find("deutschen Texte"), std::string::npos) << w.Meldung;
  EXPECT_EQ(zv::text::loadString(990001), warnung);
  w = LadeSprache("../EN");
  EXPECT_FALSE(w.Fremd);
  EXPECT_EQ(w.Datei, "");
  EXPECT_NE(w.Meldung.find("kein gültiger Name"), std::string::npos) << w.Meldung;
}

// 57612 from the tool bar: the report and, on request, the plant file as a
// message (here written as an .eml file: no mail program is set up).
TEST_F(FensterTest, BerechnungAlsEmailVomWerkzeugknopf) {
  Formulare formulare(ordner);
  const std::string einfach = EinfachDatei(true);
  const std::string neu = EinfachDatei(false);
  Starte();
  app->MailOptionen().mailProgram.clear();
  app->MailOptionen().emlFolder = ordner;
  ASSERT_NE(app->OeffneDokument(neu), nullptr);
  EXPECT_FALSE(Aktiv(57612));  // no valid results
  ASSERT_NE(app->OeffneDokument(einfach), nullptr);
  ASSERT_TRUE(Aktiv(57612));
  Meldungen().clear();
  Meldungen().scriptAnswer(kwx::Answer::Yes);  // the plant file too
  KlickeKnopf(57612);
  const auto fragen = Fragen();
  EXPECT_TRUE(EnthaeltFrage(fragen, "Soll die Projektdatei ebenfalls versendet werden ?"));
  EXPECT_TRUE(EnthaeltFrage(fragen, "Die Nachricht wurde in " + ordner)) << ::testing::PrintToString(fragen);
  std::string eml;
  for (const auto& e : fs::directory_iterator(ordner))
    if (e.path().extension() == ".eml") eml = *zv::sys::readFile(e.path().string());
  ASSERT_FALSE(eml.empty());
  EXPECT_NE(eml.find("einfamilienhaus.PDF"), std::string::npos);
  EXPECT_NE(eml.find("einfamilienhaus.ZQ1"), std::string::npos);
}

// Every item of menus 128 and 129 and every tool-bar button leads to a
// command of the program.
TEST_F(FensterTest, JederMenuepunktUndKnopfHatSeinenBefehl) {
  const std::string einfach = EinfachDatei(true);
  Starte();
  auto pruefe = [this](const char* menue) {
    for (QAction* titel : app->HauptRahmen()->menuBar()->actions()) {
      if (!titel->menu()) continue;
      for (QAction* a : titel->menu()->actions()) {
        const int id = a->property(kwxui::kIdProperty).toInt();
        if (a->isSeparator() || a->menu()) continue;
        EXPECT_TRUE(app->HatBefehl(id)) << menue << " " << a->text().toStdString() << " " << id;
      }
    }
  };
  pruefe("128");
  ASSERT_NE(app->OeffneDokument(einfach), nullptr);
  ASSERT_EQ(app->HauptRahmen()->MenuRessource(), 129);
  pruefe("129");
  for (const Knopf& k : Knopftabelle()) {
    if (k.Id != 0) {
      EXPECT_TRUE(app->HatBefehl(k.Id)) << k.Text;
    }
  }
}

// 57664: the About dialog paints the splash's picture; the web address is a
// link in place of its text.
TEST_F(FensterTest, InfoDialogMitDemLinkDerWebAdresse) {
  Starte();
  bool gezeigt = false;
  BeiDialog([&gezeigt](QWidget* dlg) {
    gezeigt = true;
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Tarvelin 13384");
    auto* link = Id<QLabel>(dlg, 65535);
    EXPECT_TRUE(link->text().contains("www.tarvelin.example"));
    EXPECT_TRUE(link->openExternalLinks());
    FensterTest::Bild(dlg, "anwendung/info");
    Id<QPushButton>(dlg, kwxui::IDOK)->click();
  });
  Befehl(57664);
  EXPECT_TRUE(gezeigt);
}
