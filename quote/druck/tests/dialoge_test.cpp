// The print dialogs driven by their control ids, each with a picture in
// <build>/screenshots/quote_druck/.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QFontMetrics>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kwxlib/ui/testbasis/layout.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/druck/ausgabe.h"
#include "kwxlib/ui/controlid.h"
#include "platform/report/form.h"
#include "platform/report/report_job.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/druck/dialoge/druckdialoge.h"
#include "quote/druck/dialoge/matchcode.h"
#include "quote/druck/druck.h"
#include "quote/druck/druckeinstellungen.h"
#include "quote/projects/prj_datenbank.h"
#include "quote/projects/prj_tabellen.h"
#include "kwxlib/ui/testbasis/benutzer.h"

using namespace qdruck;

namespace {

// The widget application comes first, before the report engine would make one.
class QtUmgebung : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "quote_druck_tests";
    static char* argv[] = {name, nullptr};
    if (!qApp) {
      kwxui::test::BildschirmEinrichten();  // offscreen, one screen of 1280×1024
      new QApplication(argc, argv);
    }
  }
};
[[maybe_unused]] auto* const g_qt = ::testing::AddGlobalTestEnvironment(new QtUmgebung);

template <class T>
T* Id(QWidget* w, int id) {
  auto* c = qobject_cast<T*>(kwxui::GetDlgItem(w, id));
  EXPECT_NE(c, nullptr) << "control " << id;
  return c;
}

void Bild(QWidget* w, const std::string& name) {
  std::filesystem::create_directories(ZV_SHOTS);
  // Every picture of a window is also its layout check, shown as the user sees it.
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(w)) << name;
  w->grab().save(QString::fromStdString(std::string(ZV_SHOTS) + "/" + name + ".png"));
}

std::string Lies(const std::string& datei) {
  std::ifstream f(datei);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class Dialoge : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qdrdlgXXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
    RegistriereQebTexte();
    kwx::setMessages(&meldungen);
    QebUmgebung() = CQebUmgebung{};
    QebUmgebung().Profil.setString("Abschnitte", "Anzahl", "1");
    SetzeDruckZusatz({});
    doc = std::make_unique<CQEBDoc>();
    doc->OnNewDocument();
  }
  void TearDown() override {
    doc.reset();
    kwx::setMessages(nullptr);
    std::filesystem::remove_all(dir);
  }
  std::string Form(const std::string& name) {
    const std::string ziel = dir + "/" + name;
    std::filesystem::copy_file(ZV_FORMS "/qeb.LST", ziel);
    return ziel;
  }
  std::string dir;
  kwx::HeadlessMessages meldungen;
  std::unique_ptr<CQEBDoc> doc;
};

}  // namespace

TEST_F(Dialoge, DruckOptionenRegeln) {
  doc->DruckAuswahl = 1;
  doc->AusschrDruckModus = 2;
  doc->Artikeldruck = 0;
  doc->SetModifiedFlag(false);
  CDlgDrkOptionen dlg(*doc);
  EXPECT_FALSE(doc->IsModified());  // looking at the choices changes nothing
  EXPECT_TRUE(Id<QRadioButton>(&dlg, 1060)->isChecked());
  EXPECT_TRUE(Id<QRadioButton>(&dlg, 1064)->isEnabled());
  Bild(&dlg, "druckoptionen_ausschreibung");
  // Tender to quotation: tender mode back to "with prices", articles on.
  Id<QRadioButton>(&dlg, 1058)->click();
  EXPECT_EQ(dlg.m_nAusschrModus, 0);
  EXPECT_EQ(dlg.m_bArtikel, 1);
  EXPECT_TRUE(Id<QRadioButton>(&dlg, 1062)->isChecked());
  EXPECT_FALSE(Id<QRadioButton>(&dlg, 1063)->isEnabled());
  EXPECT_FALSE(Id<QCheckBox>(&dlg, 1053)->isEnabled());
  // Without letterhead neither user nor firm block, whatever "Anwender" said.
  Id<QCheckBox>(&dlg, 1208)->click();
  EXPECT_EQ(dlg.m_bAnwender, 0);
  EXPECT_EQ(dlg.m_bFirma, 0);
  EXPECT_FALSE(Id<QCheckBox>(&dlg, 1020)->isEnabled());
  // An order always prints VAT, section prices and the total.
  Id<QCheckBox>(&dlg, 1093)->setChecked(false);
  Id<QRadioButton>(&dlg, 1059)->click();
  EXPECT_EQ(dlg.m_bMwst, 1);
  EXPECT_TRUE(Id<QCheckBox>(&dlg, 1093)->isChecked());
  EXPECT_FALSE(Id<QCheckBox>(&dlg, 1094)->isEnabled());
  EXPECT_FALSE(Id<QCheckBox>(&dlg, 1209)->isEnabled());
  Bild(&dlg, "druckoptionen_bestellung");
  dlg.InsDokument();
  EXPECT_EQ(doc->DruckAuswahl, 2);
  EXPECT_EQ(doc->Kopfdruck, 0);
  EXPECT_EQ(doc->Firmadruck, 0);
  EXPECT_EQ(QebUmgebung().Profil.getString("LUL", "Kopfdruck", "?"), "0");
  EXPECT_EQ(QebUmgebung().Profil.getString("LUL", "Artikeldruck", "?"), "1");
  EXPECT_TRUE(doc->IsModified());
  // Every document of the form table is offered; a short form where the
  // form table has one, its profile switch written by OK. A print
  // selection the dialog does not offer opens as a quotation.
  doc->SetModifiedFlag(false);
  doc->DruckAuswahl = 4;
  QebUmgebung().Profil.setString("LUL", "Kurzrechnung", "1");
  {
    CDlgDrkOptionen d(*doc);
    EXPECT_TRUE(Id<QRadioButton>(&d, 1067)->isChecked());
    EXPECT_TRUE(Id<QCheckBox>(&d, 1069)->isChecked());
    EXPECT_FALSE(Id<QRadioButton>(&d, 1062)->isEnabled());
    Id<QRadioButton>(&d, 1066)->click();  // delivery note: no short form chosen yet
    EXPECT_FALSE(Id<QCheckBox>(&d, 1069)->isChecked());
    Id<QCheckBox>(&d, 1069)->click();
    Id<QRadioButton>(&d, 1068)->click();  // material note: none to choose
    EXPECT_FALSE(Id<QCheckBox>(&d, 1069)->isEnabled());
    EXPECT_FALSE(Id<QCheckBox>(&d, 1093)->isEnabled());
    Id<QRadioButton>(&d, 1066)->click();
    EXPECT_TRUE(Id<QCheckBox>(&d, 1069)->isChecked());
    Bild(&d, "druckoptionen_lieferschein");
    d.InsDokument();
  }
  EXPECT_EQ(doc->DruckAuswahl, 3);
  EXPECT_EQ(QebUmgebung().Profil.getString("LUL", "Kurzliefrschein", "?"), "1");
  EXPECT_EQ(QebUmgebung().Profil.getString("LUL", "Kurzrechnung", "?"), "1");
  EXPECT_TRUE(doc->IsModified());
  doc->DruckAuswahl = 7;
  CDlgDrkOptionen dlg2(*doc);
  EXPECT_TRUE(Id<QRadioButton>(&dlg2, 1058)->isChecked());
}

// Margins: read from the form when the profile has none; 2.0 is accepted
// and moves only the forms' offsets; 2.001 is refused, and "2,001" is no
// margin under "." (it may mean 2001).
TEST_F(Dialoge, Seitenrand) {
  const std::string f1 = Form("qeb.LST"), f2 = Form("aus.lst");
  ASSERT_TRUE(zv::report::setFormOffsets(f1, 3.0, 12.5));
  auto& p = QebUmgebung().Profil;
  p.setString("LUL", "Formular1", f1);
  p.setString("LUL", "FormularAus", f2);
  p.setString("LUL", "FormularBest", "");
  p.setString("LUL", "FormularSkiz", Form("skiz.lst"));
  p.setString("LuL", "RandOben", "0.000");  // counts as unset
  CDlgFormularKonf dlg;
  EXPECT_EQ(Id<QLineEdit>(&dlg, 1227)->text(), "1.25");
  EXPECT_EQ(Id<QLineEdit>(&dlg, 1226)->text(), "0.30");
  Bild(&dlg, "seitenrand");
  Id<QLineEdit>(&dlg, 1227)->setText("2,001");
  Id<QPushButton>(&dlg, 1)->click();
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(meldungen.requests()[0].text.rfind("„2,001“ ist nicht eindeutig", 0), 0u);
  Id<QLineEdit>(&dlg, 1227)->setText("2.001");
  Id<QPushButton>(&dlg, 1)->click();
  ASSERT_EQ(meldungen.requests().size(), 2u);
  EXPECT_EQ(meldungen.requests()[1].text, "Rand:    zwischen  0.0 und  2.0");
  EXPECT_EQ(p.getString("LuL", "RandOben", ""), "0.000");
  const std::string vorher = Lies(f2);
  Id<QLineEdit>(&dlg, 1227)->setText("2.0");
  Id<QLineEdit>(&dlg, 1226)->setText("0.5");
  Id<QPushButton>(&dlg, 1)->click();
  EXPECT_EQ(p.getString("LuL", "RandOben", ""), "2.000");
  EXPECT_EQ(p.getString("LuL", "RandLinks", ""), "0.500");
  const auto form = zv::report::loadForm(f2);
  ASSERT_TRUE(form);
  EXPECT_DOUBLE_EQ(form->offsetY, 20.0);
  EXPECT_DOUBLE_EQ(form->offsetX, 5.0);
  // Nothing else of the form changed; the form with an empty name is reported.
  auto ohneSeite = [](const std::string& text) {
    std::stringstream in(text);
    std::string zeile, rest;
    while (std::getline(in, zeile))
      if (zeile.rfind("form ", 0) != 0) rest += zeile + "\n";
    return rest;
  };
  EXPECT_EQ(ohneSeite(Lies(f2)), ohneSeite(vorher));
  ASSERT_EQ(meldungen.requests().size(), 3u);
  EXPECT_EQ(meldungen.requests()[2].text,
            "Fehler beim Schreiben der Seitenrandinformationen !\nFehler in Formular: ");
  EXPECT_DOUBLE_EQ(zv::report::loadForm(p.getString("LUL", "FormularSkiz", ""))->offsetY, 20.0);
}

// A profile without form keys: the margins are those of the forms the
// print takes, and setting them moves those four forms without a message.
TEST_F(Dialoge, SeitenrandOhneFormulareImProfil) {
  namespace fs = std::filesystem;
  const char* namen[] = {"qeb.LST", "qebaus.lst", "qebbe.lst", "qebskizz.lst"};
  for (const char* n : namen) fs::copy_file(fs::path(ZV_FORMS) / n, fs::path(dir) / n);
  ASSERT_TRUE(zv::report::setFormOffsets(dir + "/qeb.LST", 4.0, 8.0));
  // The form names without a folder are found in the working folder first.
  const fs::path vorher = fs::current_path();
  fs::current_path(dir);
  struct Zurueck {
    fs::path p;
    ~Zurueck() { fs::current_path(p); }
  } zurueck{vorher};
  CDlgFormularKonf dlg;
  EXPECT_EQ(Id<QLineEdit>(&dlg, 1227)->text(), "0.80");
  EXPECT_EQ(Id<QLineEdit>(&dlg, 1226)->text(), "0.40");
  Id<QLineEdit>(&dlg, 1227)->setText("1.5");
  Id<QPushButton>(&dlg, 1)->click();
  EXPECT_TRUE(meldungen.requests().empty());
  for (const char* n : namen) {
    const auto form = zv::report::loadForm(dir + "/" + n);
    ASSERT_TRUE(form) << n;
    EXPECT_DOUBLE_EQ(form->offsetY, 15.0) << n;
    EXPECT_DOUBLE_EQ(form->offsetX, 4.0) << n;
  }
}

TEST_F(Dialoge, DruckerDefinieren) {
  const std::string f1 = Form("qeb.LST");
  QebUmgebung().Profil.setString("LUL", "Formular1", f1);
  QebUmgebung().Profil.setString("LUL", "FormularSkiz", f1);
  CDlgDruckerDEF dlg(*doc);
  EXPECT_EQ(Id<QLabel>(&dlg, 1595)->text(), "Drucker 1");
  EXPECT_EQ(Id<QLabel>(&dlg, 1597)->text(), "Drucker 2");
  Bild(&dlg, "drucker_definieren");
  dlg.Waehler = [](QWidget*) { return std::optional<zv::report::PrinterSettings>(); };
  Id<QPushButton>(&dlg, 1598)->click();  // cancelled: nothing written
  EXPECT_EQ(QebUmgebung().Profil.getString("LuL", "Drucker2", "-"), "-");
  dlg.Waehler = [](QWidget*) {
    zv::report::PrinterSettings s;
    s.printerName = "Büro-Laser";
    s.duplex = 1;
    return std::optional<zv::report::PrinterSettings>(s);
  };
  Id<QPushButton>(&dlg, 1596)->click();
  EXPECT_EQ(QebUmgebung().Profil.getString("LuL", "Drucker1", ""), "Büro-Laser");
  EXPECT_EQ(Id<QLabel>(&dlg, 1595)->text(), "Büro-Laser");
  const auto formDrucker = zv::report::readPrinterFile(zv::report::formPrinterFile(f1));
  ASSERT_TRUE(formDrucker);
  EXPECT_EQ(formDrucker->printerName, "Büro-Laser");
  const auto datei = zv::report::readPrinterFile(DruckerDatei(1));
  ASSERT_TRUE(datei);
  EXPECT_EQ(datei->duplex, 1);
  EXPECT_TRUE(BefehlAktiv(ID_DRUCKER1));
  EXPECT_FALSE(BefehlAktiv(ID_DRUCKER2));
  std::filesystem::remove(DruckerDatei(1));
}

// The logo is copied into the database's logo folder; OK stores that path;
// a failed copy keeps the stored path, and so does OK without a choice.
// When the stored picture is gone, OK asks before it goes back to the
// standard logos. The dialog is wide enough for its title.
TEST_F(Dialoge, Logo) {
  QebUmgebung().Profil.setString("Datenbank", "Root", dir);
  const std::string quelle = dir + "/firma.png";
  QImage bild(120, 40, QImage::Format_RGB32);
  bild.fill(Qt::darkBlue);
  ASSERT_TRUE(bild.save(QString::fromStdString(quelle)));
  {
    dlgLogo dlg;
    dlg.DateiWaehler = [&](QWidget*) { return std::optional<std::string>(quelle); };
    Id<QPushButton>(&dlg, 1008)->click();
    EXPECT_EQ(Id<QLineEdit>(&dlg, 1007)->text().toStdString(), quelle);
    EXPECT_EQ(meldungen.requests().back().text, "Logo wurde aktualisiert!");
    Bild(&dlg, "logo");
    Id<QPushButton>(&dlg, 1)->click();
  }
  const std::string ziel = dir + "/Logo/firma.png";
  EXPECT_TRUE(std::filesystem::exists(ziel));
  EXPECT_EQ(QebUmgebung().Profil.getString("Logo", "Pfad", ""), ziel);
  {
    dlgLogo dlg;  // shows the stored logo
    EXPECT_EQ(Id<QLineEdit>(&dlg, 1007)->text().toStdString(), ziel);
    dlg.DateiWaehler = [&](QWidget*) { return std::optional<std::string>(dir + "/fehlt.bmp"); };
    Id<QPushButton>(&dlg, 1008)->click();
    EXPECT_EQ(meldungen.requests().back().text, "Fehler beim Kopieren des Bildes!");
    Id<QPushButton>(&dlg, 2)->click();
  }
  EXPECT_EQ(QebUmgebung().Profil.getString("Logo", "Pfad", ""), ziel);
  {
    dlgLogo dlg;
    const QFont titel = QApplication::font("QMdiSubWindowTitleBar");
    EXPECT_GT(dlg.minimumWidth(), QFontMetrics(titel).horizontalAdvance(dlg.windowTitle()));
    Id<QPushButton>(&dlg, 1)->click();
  }
  EXPECT_EQ(QebUmgebung().Profil.getString("Logo", "Pfad", "-"), ziel);
  std::filesystem::remove(ziel);
  const std::size_t vorher = meldungen.requests().size();
  for (kwx::Answer antwort : {kwx::Answer::No, kwx::Answer::Yes}) {
    meldungen.scriptAnswer(antwort);
    dlgLogo dlg;
    EXPECT_TRUE(Id<QLineEdit>(&dlg, 1007)->text().isEmpty());
    Id<QPushButton>(&dlg, 1)->click();
    EXPECT_EQ(QebUmgebung().Profil.getString("Logo", "Pfad", "-"), antwort == kwx::Answer::No ? ziel : "");
  }
  ASSERT_EQ(meldungen.requests().size(), vorher + 2);
  EXPECT_NE(meldungen.requests().back().text.find(ziel), std::string::npos) << meldungen.requests().back().text;
}

// Footer text and its text blocks in BEMERKUN.
TEST_F(Dialoge, FusstextUndTextbausteine) {
  g_PrjDatenbank.m_pBemerkungen = std::make_unique<CTabBemerkung>(dir + "/BEMERKUN");
  ASSERT_TRUE(g_PrjDatenbank.m_pBemerkungen->IstOffen());
  {
    CDlgFuss dlg("Lieferung frei Baustelle.");
    Bild(&dlg, "fusstext");
    // The match code dialog takes ten of the 22 characters typed.
    QTimer::singleShot(50, [] {
      auto* frage = qobject_cast<CDlgMatchCode*>(QApplication::activeModalWidget());
      ASSERT_NE(frage, nullptr);
      frage->Feld()->setText(QStringLiteral("lieferbedingungen_lang"));
      EXPECT_EQ(frage->Feld()->text(), QStringLiteral("lieferbedi"));
      frage->accept();
    });
    Id<QPushButton>(&dlg, 1098)->click();
  }
  g_PrjDatenbank.m_pBemerkungen = std::make_unique<CTabBemerkung>(dir + "/BEMERKUN");
  CTabBemerkung& tab = *g_PrjDatenbank.m_pBemerkungen;
  EXPECT_EQ(tab.SucheText("lieferbedi"), "Lieferung frei Baustelle.");
  ASSERT_EQ(tab.AppendBlank(), 0);
  tab.SetWert("MATCH", "skonto");
  tab.SetMemo("BEMERKUNG", "2 % Skonto bei Zahlung binnen 10 Tagen.");
  tab.Flush();
  {
    CDlgFussDBV2 dlg(tab);
    auto* liste = Id<QComboBox>(&dlg, 1142);
    ASSERT_EQ(liste->count(), 2);
    // The match code in ten places, then the first 50 characters.
    EXPECT_EQ(liste->itemText(0).toStdString(), "lieferbedi Lieferung frei Baustelle.");
    EXPECT_EQ(liste->itemText(1).toStdString(), "skonto     2 % Skonto bei Zahlung binnen 10 Tagen.");
    liste->setCurrentIndex(1);
    dlg.Auswahl();
    EXPECT_EQ(Id<QPlainTextEdit>(&dlg, 994)->toPlainText().toStdString(), "2 % Skonto bei Zahlung binnen 10 Tagen.");
    Bild(&dlg, "fusstexte");
    liste->setCurrentIndex(0);
    Id<QPushButton>(&dlg, 3)->click();
    EXPECT_EQ(liste->count(), 1);
  }
  // Deleted blocks are packed away when the dialog goes.
  EXPECT_EQ(tab.SucheText("lieferbedi"), "");
  {
    CDlgFuss dlg("Mit freundlichen Grüßen");
    dlg.Bausteinwahl = [](CTabBemerkung& t, QWidget*) { return std::optional<std::string>(t.SucheText("skonto")); };
    auto* edit = Id<QPlainTextEdit>(&dlg, 1110);
    edit->moveCursor(QTextCursor::End);
    Id<QPushButton>(&dlg, 1095)->click();
    Id<QPushButton>(&dlg, 1)->click();
    EXPECT_EQ(dlg.m_strText, "Mit freundlichen Grüßen2 % Skonto bei Zahlung binnen 10 Tagen.");
  }
  EXPECT_EQ(g_PrjDatenbank.m_pBemerkungen, nullptr);  // closed with the dialog
}

TEST_F(Dialoge, EMailFormat) {
  CDlgEMailFormat dlg;
  EXPECT_TRUE(Id<QRadioButton>(&dlg, 1245)->isChecked());
  EXPECT_TRUE(Id<QRadioButton>(&dlg, 1249)->isHidden());
  Id<QRadioButton>(&dlg, 1247)->click();
  Bild(&dlg, "email_format");
  Id<QPushButton>(&dlg, 1)->click();
  EXPECT_EQ(dlg.m_nFormat, 1);
}

namespace {

// Answers the next modal window: `was` gets it, then it is closed.
void BeimNaechstenFenster(std::function<void(QDialog*)> was) { kwxui::test::BeimNaechstenDialog<QDialog>(was); }

}  // namespace

// The print commands: printer 1 from its printer file (here a print-to-file
// printer), the print-options dialog cancelled (nothing printed, no message,
// the surcharge as before), and the preview chosen in that dialog.
TEST_F(Dialoge, DruckBefehle) {
  QebUmgebung().Profil.setString("LuL", "Formular1", ZV_FORMS "/qeb.LST");
  QebUmgebung().Profil.setString("LuL", "Drucker1", "Datei");
  doc->Abschnitte[0]->AbschnNr.Wert = 1;
  doc->Abschnitte[0]->Bezeich.Text = "Schornstein";
  zv::report::PrinterSettings p;
  p.outputFile = dir + "/drucker1.pdf";
  ASSERT_TRUE(zv::report::writePrinterFile(DruckerDatei(1), p));
  EXPECT_TRUE(BefehlAusfuehren(ID_DRUCKER1, *doc, nullptr));
  EXPECT_TRUE(std::filesystem::exists(dir + "/drucker1.pdf"));
  std::filesystem::remove(DruckerDatei(1));

  doc->PRJZuschlag.Wert = 5;
  doc->ZuschlagDruck = 0;
  bool gesehen = false;
  BeimNaechstenFenster([&](QDialog* d) {
    gesehen = true;
    Bild(d, "druckparameter");
    d->reject();
  });
  EXPECT_TRUE(BefehlAusfuehren(ID_DRUCKEN_EXPORT, *doc, nullptr));
  EXPECT_TRUE(gesehen);
  EXPECT_TRUE(meldungen.requests().empty());
  EXPECT_EQ(doc->PRJZuschlag.Wert, 5);

  // The preview chosen in the dialog; the preview window is closed again.
  int fenster = 0;
  BeimNaechstenFenster([&](QDialog* d) {
    ++fenster;
    auto* ziel = d->findChild<QComboBox*>();
    ASSERT_NE(ziel, nullptr);
    ziel->setCurrentIndex(ziel->findText("Vorschau"));
    BeimNaechstenFenster([&](QDialog* vorschau) {
      ++fenster;
      Bild(vorschau, "vorschau");
      vorschau->accept();
    });
    d->accept();
  });
  BefehlAusfuehren(ID_DRUCKEN_EXPORT, *doc, nullptr);
  EXPECT_EQ(fenster, 2);
  EXPECT_TRUE(meldungen.requests().empty());
}

// A file written by the print says where it went, and that this desktop
// (its opener finds no viewer) cannot show it; printer 1 gone from the
// system offers the document as a PDF instead.
TEST_F(Dialoge, DruckInEineDateiNenntSie) {
  QebUmgebung().Profil.setString("LuL", "Formular1", ZV_FORMS "/qeb.LST");
  doc->Abschnitte[0]->AbschnNr.Wert = 1;
  doc->Abschnitte[0]->Bezeich.Text = "Schornstein";
  std::filesystem::create_directories(dir + "/bin");
  std::ofstream(dir + "/bin/xdg-open") << "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
  std::filesystem::permissions(dir + "/bin/xdg-open", std::filesystem::perms::owner_all);
  const std::string pfad = std::getenv("PATH");
  ::setenv("PATH", (dir + "/bin:" + pfad).c_str(), 1);

  const std::string pdf = dir + "/angebot.pdf";
  BeimNaechstenFenster([&](QDialog* d) {
    auto* ziel = d->findChild<QComboBox*>();
    ziel->setCurrentIndex(ziel->findText("PDF-Datei"));
    d->findChild<QLineEdit*>()->setText(QString::fromStdString(pdf));
    d->accept();
  });
  BefehlAusfuehren(ID_DRUCKEN_EXPORT, *doc, nullptr);
  EXPECT_TRUE(std::filesystem::exists(pdf));
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(meldungen.requests()[0].text.rfind(std::string(kwxdruck::kGespeichert) + "\n" + pdf + "\n\n" +
                                                   kwxdruck::kNichtAnzeigbar,
                                               0),
            0u)
      << meldungen.requests()[0].text;

  meldungen.clear();
  QebUmgebung().Profil.setString("LuL", "Drucker1", "Weg");
  zv::report::PrinterSettings weg;
  weg.printerName = "Weg";
  ASSERT_TRUE(zv::report::writePrinterFile(DruckerDatei(1), weg));
  meldungen.scriptAnswer(kwx::Answer::Yes);
  meldungen.scriptFile(dir + "/statt drucker.pdf");
  EXPECT_TRUE(BefehlAusfuehren(ID_DRUCKER1, *doc, nullptr));
  ::setenv("PATH", pfad.c_str(), 1);
  std::filesystem::remove(DruckerDatei(1));
  ASSERT_EQ(meldungen.requests().size(), 3u);
  EXPECT_EQ(meldungen.requests()[0].text,
            "Der Drucker \"Weg\" ist nicht vorhanden.\n\n" + std::string(kwxdruck::kPdfStattDrucker));
  EXPECT_TRUE(std::filesystem::exists(dir + "/statt drucker.pdf"));
  EXPECT_EQ(meldungen.requests()[2].text.rfind(std::string(kwxdruck::kGespeichert) + "\n" + dir + "/statt drucker.pdf", 0), 0u);
}
