// The article work of QEB as a user does it, in the program its own start
// function builds: the form view's buttons and the menu entries open the
// quick selection, the special parts with their catalogue dialogs, the
// other costs, the mixed calculation and its undo, delivery and assembly,
// the price maintenance with the article database editor, the article
// supplement and the in-place edits of the grid's current line; what is
// typed there survives the project save, a load in another process and
// the archive file.
//
// Prices are worked out by hand: the sample catalogue's article XH1-14
// ("Regenhaube", DN 140, system 1) costs 70.20 €; r(x) rounds to cents,
// K = 1.95583 DEM per euro, VAT 19 %.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kwxlib/core/zahltext.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/testbasis/befehle.h"
#include "platform/xbase/table.h"
#include "quote/ansichten/abschnittseite.h"
#include "quote/ansichten/ansichten.h"
#include "quote/ansichten/artikeldb.h"
#include "quote/ansichten/artikelwahl.h"
#include "quote/ansichten/artikelzeile.h"
#include "quote/ansichten/kwxgrid.h"
#include "quote/ansichten/preispflege.h"
#include "quote/ansichten/qebview.h"
#include "quote/ansichten/schnellauswahl.h"
#include "quote/ansichten/sonderbauteile.h"
#include "quote/ansichten/sonstigekosten.h"
#include "quote/ansichten/zeilendialoge.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/projects/prj_ablage.h"
#include "quote/shell/fenster/hauptrahmen.h"
#include "quote/druck/druck.h"
#include "quote/druck/dialoge/matchcode.h"
#include "quote/projects/prj_datenbank.h"
#include "kwxlib/ui/prompt.h"
#include "bedienung.h"
#include "umfeld.h"

namespace {

namespace fs = std::filesystem;
using qebtest::Beim;
using qebtest::Bild;
using qebtest::Feld;
using qebtest::Klick;
using qebtest::Tippen;
using qebtest::Umfeld;

constexpr double kCent = 1e-9;

// A number as the user types it: with the decimal separator of the edits.
std::string Zahl(const char* text) { return MitDezimalTrenner(text); }

// The program started without arguments, its start question answered with
// cancel, on a private copy of the sample catalogue.
struct Programm {
  Umfeld& u;
  std::unique_ptr<qebtest::Start> start;
  explicit Programm(Umfeld& umfeld) : u(umfeld) {
    start = std::make_unique<qebtest::Start>(u, "");
    QTest::qWait(300);  // the posted start question comes and is cancelled
    start->schliesser.stop();
    const fs::path kopie = u.ordner / "katalog";
    fs::copy(fs::path(ZV_BINARY_ROOT) / "data" / "katalog", kopie, fs::copy_options::recursive);
    CDaBa& db = *QebUmgebung().Katalog;
    db.Close();
    db.SetOrdner(kopie.string());
    EXPECT_EQ(db.Open(), 0);
    Doc().MwstProz.Wert = 19.0;
    Rahmen().activateWindow();
    (void)QTest::qWaitForWindowActive(&Rahmen());
  }
  CMainFrame& Rahmen() { return *start->programm.Rahmen(); }
  CQEBDoc& Doc() { return start->programm.Dokument(); }
  CQEBView& Ansicht() { return *dynamic_cast<CQEBView*>(Rahmen().Ansicht()); }
  CDlgPageAbschnitte& Seite() { return *Ansicht().Seite(); }
  CKWXGrid& Grid() { return *Seite().Grid(); }
  CListDlgArtikel& Zeile() { return *Seite().ZeilenDialog(); }
  CDaBa& Db() { return *QebUmgebung().Katalog; }
  CQebAbschnitt& Abschnitt(int i) { return *Doc().Abschnitte[std::size_t(i)]; }

  // Section 1 becomes a section of system 1 at DN 140 as the user picks
  // them in the page's two boxes: its lines are the catalogue's.
  void Abschnitt1System1Dn140() {
    qebtest::WaehleSystem(Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
    ASSERT_FALSE(Abschnitt(0).ArtikelListe.empty());
  }
  CQebArtikel* Linie(int abschnitt, const std::string& artNr) {
    for (auto& z : Abschnitt(abschnitt).ArtikelListe)
      if (z->ArtNr.Text == artNr) return z.get();
    return nullptr;
  }
  CQebArtikel* Linie(int abschnitt, const char* bezeich, bool) {
    for (auto& z : Abschnitt(abschnitt).ArtikelListe)
      if (z->Bezeich1.Text == bezeich) return z.get();
    return nullptr;
  }
  // The grid's row of a line made current, as a click on it does.
  void Waehle(const CQebArtikel* z) {
    for (int i = 0; i < Grid().GetZeilenAnzahl(); ++i)
      if (Grid().Zeile(i) == z) Grid().SetAktZeile(i);
    ASSERT_EQ(Zeile().Artikel(), z);
  }
};

// Quick selection from the catalogue: XH1-14 (match code XH114) twice
// into section 1 of system 1 at DN 140, whose line of it is found again:
//   first from the catalogue with 2: line total 2 × 70.20 = 140.40;
//   then from the section's own lines with 3: 3 × 70.20 = 210.60;
//   net of the quotation 210.60, VAT r(210.60 × 0.19) = r(40.014) = 40.01,
//   final amount 250.61.
// A key that names nothing is shown as a warning and changes nothing.
TEST(QebArtikelarbeit, SchnellauswahlUebernimmtMengeUndPreis) {
  Umfeld u;
  Programm p(u);
  p.Abschnitt1System1Dn140();
  CQebArtikel* haube = p.Linie(0, "XH1-14");
  ASSERT_NE(haube, nullptr);
  EXPECT_EQ(haube->Anzahl.Wert, 0.0);
  const std::size_t zeilen = p.Abschnitt(0).ArtikelListe.size();
  Beim<CDlgSchnellAuswahl2>([&](CDlgSchnellAuswahl2& d) {
    Klick(&d, CDlgSchnellAuswahl2::IDC_DATENBANK);
    Tippen(&d, CDlgSchnellAuswahl2::IDC_SCHLUESSEL, "XH114");
    EXPECT_EQ(d.Liste()->Text(d.Liste()->Aktuell(), 0), "XH114");
    Tippen(&d, CDlgSchnellAuswahl2::IDC_MENGE, "2");
    Klick(&d, CDlgSchnellAuswahl2::IDC_UEBERNAHME);
    EXPECT_EQ(haube->Anzahl.Wert, 2.0);
    EXPECT_NEAR(haube->Summe.Wert, 140.40, kCent);
    ASSERT_NE(d.PromptFenster, nullptr);
    EXPECT_EQ(d.PromptFenster->AktuellerText(), "Artikel wurde erfolgreich übernommen.");
    Bild(&d, "schnellauswahl");
    Klick(&d, CDlgSchnellAuswahl2::IDC_ABSCHNITT);
    Tippen(&d, CDlgSchnellAuswahl2::IDC_SCHLUESSEL, "XH114");
    EXPECT_EQ(d.Menge.Wert, 3.0);  // the line's quantity and one more
    Klick(&d, CDlgSchnellAuswahl2::IDC_UEBERNAHME);
    Tippen(&d, CDlgSchnellAuswahl2::IDC_SCHLUESSEL, "GIBTESNICHT");
    EXPECT_EQ(d.PromptFenster->AktuellerText(), "Es wurden keine entsprechenden Artikel gefunden.");
    EXPECT_EQ(d.PromptFenster->LetzteArt(), CPromptMessage::Warnung);
    Klick(&d, kwxui::IDCANCEL);
  });
  p.Ansicht().Knopf(1004)->click();
  // Escape in the grid's row closes nothing of the view.
  QTest::keyClick(Feld(&p.Zeile(), CListDlgArtikel::IDC_ANZAHL), Qt::Key_Escape);
  EXPECT_TRUE(p.Zeile().isVisible());
  EXPECT_TRUE(p.Seite().isVisible());
  EXPECT_EQ(p.Linie(0, "XH1-14"), haube);
  EXPECT_EQ(p.Abschnitt(0).ArtikelListe.size(), zeilen);  // no line added
  EXPECT_EQ(haube->Anzahl.Wert, 3.0);
  EXPECT_NEAR(haube->Summe.Wert, 210.60, kCent);
  EXPECT_NEAR(p.Doc().Nettobetrag, 210.60, kCent);
  EXPECT_NEAR(p.Doc().Endbetrag.Wert, 250.61, kCent);
  EXPECT_TRUE(p.Doc().IsModified());
  EXPECT_EQ(p.Zeile().Artikel(), haube);  // the changed line is the current row
}

// "Artikel immer anhängen": the section's own line of XH1-14 (2 pieces)
// taken over again appends a copy with the proposed 3 pieces at the end of
// the section, which becomes the current row. "Aktuellen Artikel löschen"
// (Alt+Entf) asks, naming it; No keeps it, Yes removes it: the section is
// as before, net 2 × 70.20 = 140.40, also after a save and a load.
TEST(QebArtikelarbeit, AngehaengteZeileWirdGeloescht) {
  Umfeld u;
  Programm p(u);
  p.Abschnitt1System1Dn140();
  CQebArtikel* haube = p.Linie(0, "XH1-14");
  ASSERT_NE(haube, nullptr);
  const std::size_t zeilen = p.Abschnitt(0).ArtikelListe.size();
  Beim<CDlgSchnellAuswahl2>([&](CDlgSchnellAuswahl2& d) {
    Klick(&d, CDlgSchnellAuswahl2::IDC_DATENBANK);
    Tippen(&d, CDlgSchnellAuswahl2::IDC_SCHLUESSEL, "XH114");
    Tippen(&d, CDlgSchnellAuswahl2::IDC_MENGE, "2");
    Klick(&d, CDlgSchnellAuswahl2::IDC_UEBERNAHME);
    Klick(&d, CDlgSchnellAuswahl2::IDC_ABSCHNITT);
    Klick(&d, CDlgSchnellAuswahl2::IDC_ANHAENGEN);
    Tippen(&d, CDlgSchnellAuswahl2::IDC_SCHLUESSEL, "XH114");
    EXPECT_EQ(d.Menge.Wert, 3.0);
    Klick(&d, CDlgSchnellAuswahl2::IDC_UEBERNAHME);
    Klick(&d, kwxui::IDCANCEL);
  });
  p.Ansicht().Knopf(1004)->click();
  ASSERT_EQ(p.Abschnitt(0).ArtikelListe.size(), zeilen + 1);
  CQebArtikel* kopie = p.Abschnitt(0).ArtikelListe.back().get();
  EXPECT_EQ(kopie->ArtNr.Text, "XH1-14");
  EXPECT_EQ(kopie->Anzahl.Wert, 3.0);
  ASSERT_EQ(p.Zeile().Artikel(), kopie);
  EXPECT_NEAR(p.Doc().Nettobetrag, 5 * 70.20, kCent);

  const std::string frage = "Soll der Artikel \"Regenhaube\" aus dem Abschnitt 1 gelöscht werden?";
  auto altEntf = [&] {
    p.Rahmen().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.Rahmen()));
    QWidget* menge = Feld(&p.Zeile(), CListDlgArtikel::IDC_ANZAHL);
    menge->setFocus();
    QTest::keyClick(menge, Qt::Key_Delete, Qt::AltModifier);
  };
  u.meldungen.scriptAnswer(kwx::Answer::No);
  altEntf();
  ASSERT_FALSE(u.meldungen.requests().empty());
  EXPECT_EQ(u.meldungen.requests().back().text, frage);
  EXPECT_EQ(p.Abschnitt(0).ArtikelListe.size(), zeilen + 1);
  u.meldungen.scriptAnswer(kwx::Answer::Yes);
  altEntf();
  EXPECT_EQ(u.meldungen.requests().back().text, frage);
  ASSERT_EQ(p.Abschnitt(0).ArtikelListe.size(), zeilen);
  EXPECT_EQ(p.Linie(0, "XH1-14"), haube);
  EXPECT_EQ(haube->Anzahl.Wert, 2.0);
  EXPECT_NEAR(p.Doc().Nettobetrag, 140.40, kCent);
  EXPECT_TRUE(p.Doc().IsModified());
  // The row editor shows a line of the section again.
  EXPECT_NE(p.Zeile().Artikel(), nullptr);

  ASSERT_TRUE(p.Rahmen().Befehl(57603));
  ASSERT_TRUE(LoadProjekt(p.Doc(), "OhneName"));
  int hauben = 0;
  for (const auto& z : p.Abschnitt(0).ArtikelListe) hauben += z->ArtNr.Text == "XH1-14";
  EXPECT_EQ(hauben, 1);
  EXPECT_NEAR(p.Doc().Nettobetrag, 140.40, kCent);
}

// "In Datenbank" stores a special part only with its number and first
// designation: without them it says which is missing, in the dialog's hint
// line as a warning, puts the cursor there and stores nothing.
TEST(QebArtikelarbeit, SonderbauteilOhneNummerOderBezeichnung) {
  Umfeld u;
  Programm p(u);
  const struct {
    const char *nr, *bezeich, *meldung;
    int feld;
  } faelle[] = {
      {"", "", "Für die Datenbank fehlen die Artikelnummer und die Bezeichnung 1.", CSonderbau::IDC_ARTNR},
      {"", "Wandhalter", "Für die Datenbank fehlt die Artikelnummer.", CSonderbau::IDC_ARTNR},
      {"SB-2", "", "Für die Datenbank fehlt die Bezeichnung 1.", CSonderbau::IDC_BEZEICH1},
  };
  Beim<CSonderbau>([&](CSonderbau& d) {
    for (const auto& f : faelle) {
      SCOPED_TRACE(f.meldung);
      for (auto [id, text] : {std::pair{int(CSonderbau::IDC_ARTNR), f.nr}, {int(CSonderbau::IDC_BEZEICH1), f.bezeich}}) {
        Feld<QLineEdit>(&d, id)->clear();
        Tippen(&d, id, text);
      }
      Klick(&d, CSonderbau::IDC_IN_DB);
      ASSERT_NE(d.PromptFenster, nullptr);
      EXPECT_EQ(d.PromptFenster->AktuellerText(), f.meldung);
      EXPECT_EQ(d.PromptFenster->LetzteArt(), CPromptMessage::Warnung);
      // The dialog's own focus: whether the window system has made the
      // dialog active yet is no matter of the dialog's.
      EXPECT_EQ(d.focusWidget(), Feld(&d, f.feld));
    }
    Klick(&d, kwxui::IDCANCEL);
  });
  p.Ansicht().Knopf(1027)->click();
  EXPECT_FALSE(p.Db().Sonderart()->Top("PRIMKEY"));  // the table holds no part
}

// A special part typed in, stored in the catalogue, taken back from it and
// put into the current section; a second one on a catalogue article.
//   SB-1: 3 × 48.50 € = 145.50; PreisNational r(48.50 × K) =
//   r(94.857755) = 94.86. From XH1-14 as template: 70.20 €, 1 piece.
//   Section total 145.50 + 70.20 = 215.70.
TEST(QebArtikelarbeit, SonderbauteileUeberDieDatenbank) {
  Umfeld u;
  Programm p(u);
  Beim<CSonderbau>([&](CSonderbau& d) {
    Tippen(&d, CSonderbau::IDC_ARTNR, "SB-1");
    Tippen(&d, CSonderbau::IDC_BEZEICH1, "Wandhalter Sonderanfertigung");
    Tippen(&d, CSonderbau::IDC_BEZEICH2, "verzinkt");
    Tippen(&d, CSonderbau::IDC_PREIS, Zahl("48.50"));
    Klick(&d, CSonderbau::IDC_IN_DB);
    Klick(&d, kwxui::IDCANCEL);
  });
  p.Ansicht().Knopf(1027)->click();
  ASSERT_EQ(p.Db().Sonderart()->Seek("PRIMKEY", "SB-1", true), 0);
  EXPECT_NEAR(p.Db().Sonderart()->Zahl("EURO"), 48.50, kCent);
  EXPECT_NEAR(p.Db().Sonderart()->Zahl("VKPREIS"), 94.86, kCent);
  EXPECT_EQ(p.Linie(0, "SB-1"), nullptr);  // cancelled: nothing in the quotation

  Beim<CSonderbau>([&](CSonderbau& d) {
    Beim<CSonderdlg>([&](CSonderdlg& liste) {
      ASSERT_EQ(liste.Zeilen().size(), 1u);
      EXPECT_EQ(liste.Zeilen()[0]->Bezeich1.Text, "Wandhalter Sonderanfertigung");
      Bild(&liste, "sonderbauteile_datenbank");
      Klick(&liste, kwxui::IDOK);
    });
    Klick(&d, CSonderbau::IDC_AUS_DB);
    EXPECT_EQ(Feld<QLineEdit>(&d, CSonderbau::IDC_BEZEICH1)->text(), QStringLiteral("Wandhalter Sonderanfertigung"));
    Tippen(&d, CSonderbau::IDC_ANZAHL, "3");
    Bild(&d, "sonderbauteil");
    Klick(&d, kwxui::IDOK);
  });
  p.Ansicht().Knopf(1027)->click();
  CQebArtikel* sb = p.Linie(0, "SB-1");
  ASSERT_NE(sb, nullptr);
  EXPECT_EQ(sb->Bezeich2.Text, "verzinkt");
  EXPECT_EQ(sb->SysNr.Wert, 99);
  EXPECT_EQ(sb->Anzahl.Wert, 3.0);
  EXPECT_NEAR(sb->Preis.Wert, 48.50, kCent);
  EXPECT_NEAR(sb->PreisNational, 94.86, kCent);
  EXPECT_NEAR(sb->Summe.Wert, 145.50, kCent);

  Beim<CSonderbau>([&](CSonderbau& d) {
    Beim<CDlgArtikel2>([&](CDlgArtikel2& wahl) {
      Tippen(&wahl, CDlgArtikel2::IDC_NUMMER, "XH1-14");
      EXPECT_EQ(wahl.Liste()->Text(wahl.Liste()->Aktuell(), 0), "XH1-14");
      Bild(&wahl, "artikelauswahl");
      Klick(&wahl, kwxui::IDOK);
    });
    Klick(&d, CSonderbau::IDC_ARTIKEL_DB);
    EXPECT_EQ(Feld<QLineEdit>(&d, CSonderbau::IDC_BEZEICH1)->text(), QStringLiteral("Regenhaube"));
    Tippen(&d, CSonderbau::IDC_ANZAHL, "1");
    Klick(&d, kwxui::IDOK);
  });
  p.Ansicht().Knopf(1027)->click();
  CQebArtikel* haube = p.Linie(0, "XH1-14");
  ASSERT_NE(haube, nullptr);
  EXPECT_EQ(haube->SysNr.Wert, 99);
  EXPECT_NEAR(haube->Preis.Wert, 70.20, kCent);
  EXPECT_NEAR(p.Abschnitt(0).SummeNetto.Wert, 215.70, kCent);
  EXPECT_NEAR(p.Doc().Nettobetrag, 215.70, kCent);
  EXPECT_TRUE(p.Doc().IsModified());
}

// Delivery and assembly, then other costs through the menu: both go into
// the first empty section, which becomes "Sonstige Kosten" (its 30 lines
// carry the sort keys 000001 … 000030, so the new lines get 000040 and
// 000050).
//   liefern/montieren 1 × 250.00; Kranmiete 2 × 12.50 = 25.00;
//   changed to 15.00: 2 × 15.00 = 30.00; net 280.00.
TEST(QebArtikelarbeit, LiefernMontierenUndSonstigeKosten) {
  Umfeld u;
  Programm p(u);
  Beim<CDlgLiefernMontieren>([&](CDlgLiefernMontieren& d) {
    EXPECT_EQ(Feld<QLabel>(&d, CDlgLiefernMontieren::IDC_WAEHRUNG)->text(), QStringLiteral("Euro"));
    Tippen(&d, CDlgLiefernMontieren::IDC_PREIS, Zahl("250.00"));
    Bild(&d, "liefern_montieren");
    Klick(&d, kwxui::IDOK);
  });
  p.Ansicht().Knopf(1028)->click();
  CQebAbschnitt& k = p.Abschnitt(0);
  EXPECT_EQ(k.Bezeich.Text, "Sonstige Kosten");
  CQebArtikel* lm = p.Linie(0, "Liefern und Montieren", true);
  ASSERT_NE(lm, nullptr);
  EXPECT_EQ(lm->Sort.Text, "000040");
  EXPECT_NEAR(lm->Summe.Wert, 250.00, kCent);

  const std::size_t meldungen = u.meldungen.requests().size();
  Beim<CDlgSonstige>([&](CDlgSonstige& d) {
    auto* text = Feld<QPlainTextEdit>(&d, CDlgSonstige::IDC_TEXT);
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("Kranmiete"));
    EXPECT_FALSE(Feld(&d, CDlgSonstige::IDC_RABATT)->isVisible());
    Tippen(&d, CDlgSonstige::IDC_ANZAHL, "2");
    // Without a price the dialog says so and stays open.
    Klick(&d, kwxui::IDOK);
    EXPECT_TRUE(d.isVisible());
    ASSERT_NE(d.PromptFenster, nullptr);
    EXPECT_EQ(d.PromptFenster->AktuellerText(), "Es muss ein Preis eingegeben werden!");
    Tippen(&d, CDlgSonstige::IDC_PREIS, Zahl("12.50"));
    Klick(&d, CDlgSonstige::IDC_IN_DB);
    Bild(&d, "sonstige_kosten");
    Klick(&d, kwxui::IDOK);
  });
  ASSERT_TRUE(p.Rahmen().Befehl(qansicht::ID_SONSTIGE_KOSTEN));
  Bild(&p.Rahmen(), "sonstige_kosten_abschnitt");
  EXPECT_EQ(u.meldungen.requests().size(), meldungen);
  CQebArtikel* kran = p.Linie(0, "Kranmiete", true);
  ASSERT_NE(kran, nullptr);
  EXPECT_EQ(kran->Sort.Text, "000050");
  EXPECT_EQ(kran->Anzahl.Wert, 2.0);
  EXPECT_NEAR(kran->Summe.Wert, 25.00, kCent);
  EXPECT_EQ(p.Db().KostenTexte(), (std::vector<std::string>{"Kranmiete"}));

  // The stored text comes back from the catalogue; then the change mode
  // gives the chosen line a new price and keeps its quantity.
  Beim<CDlgSonstige>([&](CDlgSonstige& d) {
    Beim<CDlgSonDb>([&](CDlgSonDb& db) {
      ASSERT_EQ(db.Liste()->count(), 1);
      db.Liste()->setCurrentRow(0);
      Bild(&db, "kosten_datenbank");
      Klick(&db, kwxui::IDOK);
    });
    Klick(&d, CDlgSonstige::IDC_AUS_DB);
    EXPECT_EQ(Feld<QPlainTextEdit>(&d, CDlgSonstige::IDC_TEXT)->toPlainText(), QStringLiteral("Kranmiete"));
    EXPECT_NEAR(p.Doc().KostenPreis.Wert, 12.50, kCent);
    Klick(&d, CDlgSonstige::IDC_AENDERN);
    auto* kosten = Feld<QComboBox>(&d, CDlgSonstige::IDC_KOSTEN);
    ASSERT_TRUE(kosten->isEnabled());
    const int i = kosten->findText(QStringLiteral("Kranmiete"));
    ASSERT_GE(i, 0);
    kosten->setCurrentIndex(i);
    emit kosten->activated(i);
    Tippen(&d, CDlgSonstige::IDC_PREIS, Zahl("15.00"));
    Klick(&d, kwxui::IDOK);
  });
  ASSERT_TRUE(p.Rahmen().Befehl(qansicht::ID_SONSTIGE_KOSTEN));
  EXPECT_EQ(p.Linie(0, "Kranmiete", true), kran);
  EXPECT_EQ(kran->Anzahl.Wert, 2.0);
  EXPECT_NEAR(kran->Preis.Wert, 15.00, kCent);
  EXPECT_NEAR(kran->Summe.Wert, 30.00, kCent);
  EXPECT_NEAR(p.Doc().Nettobetrag, 280.00, kCent);
}

// The mixed calculation scales every counted line to the typed net total,
// its undo brings back the catalogue prices.
//   XH1-14 × 2 typed into the grid: 140.40; target 150.00:
//   p = (150.00 − 140.40) × 100 / 140.40 = 6.8376 %, unit net
//   70.20 × 1.068376 = 75.00, so Preis 75.00 and the total 150.00.
//   Undo: 70.20 again, total 140.40.
TEST(QebArtikelarbeit, MischkalkulationUndRueckgaengig) {
  Umfeld u;
  Programm p(u);
  p.Abschnitt1System1Dn140();
  CQebArtikel* haube = p.Linie(0, "XH1-14");
  ASSERT_NE(haube, nullptr);
  p.Waehle(haube);
  Tippen(&p.Zeile(), CListDlgArtikel::IDC_ANZAHL, "2");
  QTest::keyClick(Feld(&p.Zeile(), CListDlgArtikel::IDC_ANZAHL), Qt::Key_Tab);
  EXPECT_EQ(haube->Anzahl.Wert, 2.0);
  EXPECT_NEAR(p.Doc().Nettobetrag, 140.40, kCent);
  Beim<CMischDlg>([&](CMischDlg& d) {
    Tippen(&d, CMischDlg::IDC_PREIS, Zahl("150.00"));
    Bild(&d, "mischkalkulation");
    Klick(&d, kwxui::IDOK);
  });
  p.Ansicht().Knopf(1054)->click();
  EXPECT_NEAR(haube->Preis.Wert, 75.00, kCent);
  EXPECT_NEAR(haube->PreisEuro, 75.00, kCent);
  EXPECT_NEAR(haube->Summe.Wert, 150.00, kCent);
  EXPECT_NEAR(p.Doc().Nettobetrag, 150.00, kCent);
  EXPECT_EQ(p.Doc().MischkalkulationAktiv, 1);
  ASSERT_TRUE(p.Rahmen().Befehl(qansicht::ID_MISCHKALKULATION_ZURUECK));
  EXPECT_NEAR(haube->Preis.Wert, 70.20, kCent);
  EXPECT_NEAR(haube->PreisNational, 137.30, kCent);
  EXPECT_NEAR(haube->Summe.Wert, 140.40, kCent);
  EXPECT_NEAR(p.Doc().Nettobetrag, 140.40, kCent);
  EXPECT_EQ(p.Doc().MischkalkulationAktiv, 0);
}

// The article supplement replaces the second description of the current
// line; cancel leaves it.
TEST(QebArtikelarbeit, Artikelergaenzung) {
  Umfeld u;
  Programm p(u);
  p.Abschnitt1System1Dn140();
  CQebArtikel* haube = p.Linie(0, "XH1-14");
  ASSERT_NE(haube, nullptr);
  p.Waehle(haube);
  Beim<CDlgArtErgaenzung>([&](CDlgArtErgaenzung& d) {
    EXPECT_EQ(Feld<QLabel>(&d, CDlgArtErgaenzung::IDC_BEZEICH)->text(), QStringLiteral("Regenhaube"));
    Tippen(&d, CDlgArtErgaenzung::IDC_ERGAENZUNG, "nichts");
    Klick(&d, kwxui::IDCANCEL);
  });
  ASSERT_TRUE(p.Rahmen().Befehl(qansicht::ID_ARTIKELERGAENZUNG));
  EXPECT_EQ(haube->Bezeich2.Text, "DN 140");
  Beim<CDlgArtErgaenzung>([&](CDlgArtErgaenzung& d) {
    Tippen(&d, CDlgArtErgaenzung::IDC_ERGAENZUNG, "DN 140, Farbe RAL 9005");
    Bild(&d, "artikelergaenzung");
    Klick(&d, kwxui::IDOK);
  });
  // Alt+R in the row's quantity field: the menu's key, not the button
  // "Sonderbau&teile".
  p.Rahmen().activateWindow();
  (void)QTest::qWaitForWindowActive(&p.Rahmen());
  Feld(&p.Zeile(), CListDlgArtikel::IDC_ANZAHL)->setFocus();
  QTest::keyClick(Feld(&p.Zeile(), CListDlgArtikel::IDC_ANZAHL), Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(haube->Bezeich2.Text, "DN 140, Farbe RAL 9005");
  EXPECT_TRUE(p.Doc().IsModified());
  // Alt+T is the button's: it opens the special parts, and types nothing.
  bool sonderbau = false;
  Beim<CSonderbau>([&](CSonderbau& d) {
    sonderbau = true;
    Klick(&d, kwxui::IDCANCEL);
  });
  auto* menge = qobject_cast<QLineEdit*>(Feld(&p.Zeile(), CListDlgArtikel::IDC_ANZAHL));
  ASSERT_NE(menge, nullptr);
  const QString vorher = menge->text();
  menge->setFocus();
  p.Rahmen().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p.Rahmen()));
  QTest::keyClick(menge, Qt::Key_T, Qt::AltModifier);
  // A mnemonic presses its button as a short animated click.
  for (int i = 0; i < 50 && !sonderbau; ++i) QTest::qWait(20);
  EXPECT_TRUE(sonderbau);
  EXPECT_EQ(menge->text(), vorher);
}

// The keyboard gets out of the article grid: Tab from the last field of
// the last row goes on to the control after the grid, Shift+Tab comes back
// into that row; Shift+Tab from the first field of the first row goes to
// the control before the grid, Tab back into the first row.
TEST(QebArtikelarbeit, TabVerlaesstDasRasterAnSeinenEnden) {
  Umfeld u;
  Programm p(u);
  p.Abschnitt1System1Dn140();
  const int letzte = p.Grid().GetZeilenAnzahl() - 1;
  ASSERT_GT(letzte, 0);
  p.Rahmen().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p.Rahmen()));
  auto imRaster = [&](QWidget* w) { return w && p.Grid().isAncestorOf(w); };
  struct Ende {
    int zeile;
    Qt::Key hinaus, zurueck;
  };
  for (const Ende& e : {Ende{letzte, Qt::Key_Tab, Qt::Key_Backtab}, Ende{0, Qt::Key_Backtab, Qt::Key_Tab}}) {
    SCOPED_TRACE(e.zeile);
    p.Grid().SetAktZeile(e.zeile);
    QWidget* feld = e.hinaus == Qt::Key_Tab ? p.Zeile().LetztesFeld() : p.Zeile().ErstesFeld();
    ASSERT_NE(feld, nullptr);
    feld->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), feld);
    auto mod = [](Qt::Key k) { return k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier; };
    QTest::keyClick(feld, e.hinaus, mod(e.hinaus));
    QWidget* draussen = QApplication::focusWidget();
    ASSERT_NE(draussen, nullptr);
    EXPECT_FALSE(imRaster(draussen));
    EXPECT_EQ(draussen->window(), &p.Rahmen());
    EXPECT_EQ(p.Grid().GetAktZeile(), e.zeile);
    QTest::keyClick(draussen, e.zurueck, mod(e.zurueck));
    EXPECT_EQ(QApplication::focusWidget(), feld);
    EXPECT_EQ(p.Grid().GetAktZeile(), e.zeile);
  }
}

// Price maintenance (a "Chef" user): the new price of XH1-14 goes into the
// catalogue in both currencies: 75.00 € and r(75.00 × K) = r(146.68725)
// = 146.69 DEM. The article database editor changes its second
// description, and makes new articles of system 1 at DN 140: XT-99 with
// the dimension set "Länge und Klemmband" (length 500), XT-98 with a new
// set "Wandhalter neu" whose first dimension is called "Abstand" (250).
TEST(QebArtikelarbeit, PreispflegeUndArtikeldatenbank) {
  Umfeld u;
  qeb::ProfilSchreiben("User", "Chef", "1");
  Programm p(u);
  ASSERT_TRUE(p.Ansicht().Knopf(1005)->isVisible());
  // F1 in both windows shows the window's own page, which explains each
  // of its fields.
  kwxui::SetzeHilfeOrdner(ZV_SOURCE_ROOT "/data/hilfe/QEB");
  auto hilfe = [](QWidget* fenster) {
    EXPECT_EQ(kwxui::test::HilfeFehlt(fenster), "") << fenster->windowTitle().toStdString();
    EXPECT_EQ(kwxui::test::UnerklaerteFelder(fenster), std::vector<std::string>{});
  };
  u.meldungen.scriptAnswer(kwx::Answer::Yes);  // "Preise … überschreiben! Fortfahren?"
  Beim<CDlgPreis>([&](CDlgPreis& d) {
    Tippen(&d, CDlgPreis::IDC_SUCHTEXT, "XH1-14");
    ASSERT_EQ(d.Zeilen().size(), 1u);
    auto* zeile = dynamic_cast<CDlgPreisArtikel*>(d.Grid()->ListDlg());
    ASSERT_NE(zeile, nullptr);
    EXPECT_EQ(zeile->Artikel(), d.Zeilen()[0].get());
    Tippen(zeile, 1011, Zahl("75.00"));
    Bild(&d, "preispflege");
    hilfe(&d);
    Klick(&d, CDlgPreis::IDC_SPEICHERN);
    Beim<CDlgDbBearbeiten>([&](CDlgDbBearbeiten& db) {
      EXPECT_EQ(Feld<QLineEdit>(&db, 1022)->text(), QStringLiteral("XH1-14"));
      hilfe(&db);
      Tippen(&db, 1009, "DN 140 verzinkt");
      Bild(&db, "artikel_bearbeiten");
      Klick(&db, kwxui::IDOK);
    });
    Klick(&d, CDlgPreis::IDC_BEARBEITEN);
    Beim<CDlgDbBearbeiten>([&](CDlgDbBearbeiten& db) {
      Tippen(&db, 1022, "XT-99");
      Tippen(&db, 1008, "Testrohr");
      Tippen(&db, 1011, Zahl("10.00"));
      Tippen(&db, CDlgDbBearbeiten::IDC_NAME, "Länge und Klemmband");
      QTest::keyClick(Feld(&db, CDlgDbBearbeiten::IDC_NAME), Qt::Key_Tab);
      EXPECT_EQ(Feld<QLabel>(&db, CDlgDbBearbeiten::kLabelIds[0])->text(), QStringLiteral("NL"));
      Tippen(&db, CDlgDbBearbeiten::kMassIds[0], "500");
      auto waehle = [](QListWidget* l, const QString& anfang) {
        for (int i = 0; i < l->count(); ++i)
          if (l->item(i)->text().contains(anfang)) l->item(i)->setSelected(true);
      };
      waehle(db.Systeme(), QStringLiteral("VOLDIRAN"));
      ASSERT_GT(db.Durchmesser()->count(), 0);
      waehle(db.Durchmesser(), QStringLiteral("140"));
      Bild(&db, "artikel_neu");
      Klick(&db, kwxui::IDOK);
    });
    Klick(&d, CDlgPreis::IDC_NEU);
    // A new dimension set: its name and its first caption typed in.
    Beim<CDlgDbBearbeiten>([&](CDlgDbBearbeiten& db) {
      Tippen(&db, 1022, "XT-98");
      Tippen(&db, 1008, "Wandhalter lang");
      Tippen(&db, CDlgDbBearbeiten::IDC_NAME, "Wandhalter neu");
      QTest::keyClick(Feld(&db, CDlgDbBearbeiten::IDC_NAME), Qt::Key_Tab);
      Klick(&db, CDlgDbBearbeiten::IDC_MASSBEZ);
      Tippen(&db, CDlgDbBearbeiten::kCaptionIds[0], "Abstand");
      Klick(&db, CDlgDbBearbeiten::IDC_MASSBEZ);
      EXPECT_EQ(Feld<QLabel>(&db, CDlgDbBearbeiten::kLabelIds[0])->text(), QStringLiteral("Abstand"));
      Tippen(&db, CDlgDbBearbeiten::kMassIds[0], "250");
      for (int i = 0; i < db.Systeme()->count(); ++i)
        db.Systeme()->item(i)->setSelected(db.Systeme()->item(i)->text().contains(QStringLiteral("VOLDIRAN")));
      for (int i = 0; i < db.Durchmesser()->count(); ++i)
        db.Durchmesser()->item(i)->setSelected(db.Durchmesser()->item(i)->text() == QStringLiteral("140"));
      Klick(&db, kwxui::IDOK);
    });
    Klick(&d, CDlgPreis::IDC_NEU);
    Klick(&d, kwxui::IDCANCEL);
  });
  p.Ansicht().Knopf(1005)->click();
  kwxui::SetzeHilfeOrdner("");
  CARTIKEL& a = *p.Db().Artikel();
  ASSERT_EQ(a.Seek("PRIMKEY", "XH1-14", true), 0);
  EXPECT_NEAR(a.Zahl("EURO"), 75.00, kCent);
  EXPECT_NEAR(a.Zahl("VKPREIS"), 146.69, kCent);
  EXPECT_EQ(a.Text("ARTBEZ2"), "DN 140 verzinkt");
  ASSERT_EQ(a.Seek("PRIMKEY", "XT-99", true), 0);
  EXPECT_EQ(a.Text("ARTBEZ1"), "Testrohr");
  EXPECT_NEAR(a.Zahl("EURO"), 10.00, kCent);
  ASSERT_EQ(p.Db().Sysarti()->Seek("PRIMKEY", "XT-99", true), 0);
  EXPECT_EQ(p.Db().Sysarti()->Zahl("SYSNR"), 1.0);
  EXPECT_EQ(p.Db().Sysarti()->Zahl("DURCHM"), 140.0);
  CArtikelMasz masz;
  ASSERT_TRUE(p.Db().LoadMasz("XT-99", masz));
  int zuord = 0;
  double laenge = 0.0;
  p.Db().GetArtikelMasz("XT-99", "NL", zuord, laenge);
  EXPECT_EQ(zuord, 1);
  EXPECT_NEAR(laenge, 500.0, kCent);
  // The new set gets the next number, 2, with its caption.
  CZuordnung satz;
  ASSERT_TRUE(p.Db().LoadZuordnung(2, satz));
  EXPECT_EQ(satz.Name.substr(0, 14), "Wandhalter neu");
  EXPECT_EQ(satz.Caption[0].substr(0, 7), "Abstand");
  double abstand = 0.0;
  p.Db().GetArtikelMasz("XT-98", "Abstand", zuord, abstand);
  EXPECT_EQ(zuord, 2);
  EXPECT_NEAR(abstand, 250.0, kCent);
  // The quotation itself is not touched.
  EXPECT_FALSE(p.Doc().IsModified());
  // The new articles are offered like the catalogue's own: in a section of
  // their system and diameter and in the quick selection.
  p.Abschnitt1System1Dn140();
  EXPECT_NE(p.Linie(0, "XT-99"), nullptr);
  EXPECT_NE(p.Linie(0, "XT-98"), nullptr);
  Beim<CDlgSchnellAuswahl2>([&](CDlgSchnellAuswahl2& d) {
    Klick(&d, CDlgSchnellAuswahl2::IDC_DATENBANK);
    bool angeboten = false;
    for (int i = 0; i < d.Liste()->Zeilen(); ++i) angeboten = angeboten || d.Liste()->Text(i, 2) == "Testrohr";
    EXPECT_TRUE(angeboten);
    Klick(&d, kwxui::IDCANCEL);
  });
  p.Ansicht().Knopf(1004)->click();
}

// The footer text maintenance stores a text block under a match code of at
// most ten characters.
TEST(QebArtikelarbeit, MatchcodeDesFusstexts) {
  Umfeld u;
  Programm p(u);
  Beim<QDialog>([&](QDialog& fuss) {
    auto* text = fuss.findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    text->setPlainText(QStringLiteral("Zahlbar innerhalb 14 Tagen."));
    Beim<qdruck::CDlgMatchCode>([&](qdruck::CDlgMatchCode& m) {
      Tippen(&m, qdruck::CDlgMatchCode::IDC_MATCHCODE, "zahlungsziel");
      EXPECT_EQ(m.Feld()->text(), QStringLiteral("zahlungszi"));
      Bild(&m, "matchcode");
      Klick(&m, kwxui::IDOK);
    });
    Klick(&fuss, 1098);
    // The remark table is open while the footer dialog is.
    CTabBemerkung* tab = g_PrjDatenbank.m_pBemerkungen.get();
    ASSERT_NE(tab, nullptr);
    bool gefunden = false;
    for (bool da = tab->Tabelle()->top(); da && !tab->Tabelle()->eof(); da = tab->Tabelle()->skip())
      if (tab->FeldTextGetrimmt("MATCH") == "zahlungszi") gefunden = true;
    EXPECT_TRUE(gefunden);
    fuss.reject();
  });
  ASSERT_TRUE(p.Rahmen().Befehl(qdruck::ID_FUSSTEXT));
}

// What the user types into the grid's current line survives: the unit
// price (Alt+P) in both currencies, the description (Alt+1), the article
// number (Alt+N) with its catalogue look-up and a free position number.
//   XH1-14 × 2 at a typed 185.80 €: PreisNational r(185.80 × K) =
//   r(363.393214) = 363.39; total 371.60. Line 1 of section 2 typed
//   "XH2-14": Regenhaube 70.20 €, quantity 1. Net 441.80, VAT
//   r(441.80 × 0.19) = r(83.942) = 83.94, final amount 525.74.
TEST(QebArtikelarbeit, GetippteWerteUeberlebenSpeichernUndLaden) {
  Umfeld u;
  Programm p(u);
  CQEBDoc& doc = p.Doc();
  p.Abschnitt1System1Dn140();
  CQebArtikel* haube = p.Linie(0, "XH1-14");
  ASSERT_NE(haube, nullptr);
  p.Waehle(haube);
  Tippen(&p.Zeile(), CListDlgArtikel::IDC_ANZAHL, "2");
  QTest::keyClick(Feld(&p.Zeile(), CListDlgArtikel::IDC_ANZAHL), Qt::Key_Tab);
  p.Waehle(haube);

  QTest::keyClick(Feld(&p.Zeile(), CListDlgArtikel::IDC_ANZAHL), Qt::Key_P, Qt::AltModifier);
  auto* preis = Feld<QLineEdit>(&p.Zeile(), CListDlgArtikel::IDC_PREIS_EDIT);
  ASSERT_TRUE(preis->isVisible());
  EXPECT_FALSE(Feld(&p.Zeile(), CListDlgArtikel::IDC_PREIS)->isVisible());
  Tippen(&p.Zeile(), CListDlgArtikel::IDC_PREIS_EDIT, Zahl("185.80"));
  QTest::keyClick(preis, Qt::Key_Tab);
  EXPECT_FALSE(preis->isVisible());
  EXPECT_NEAR(haube->Preis.Wert, 185.80, kCent);
  EXPECT_NEAR(haube->PreisEuro, 185.80, kCent);
  EXPECT_NEAR(haube->PreisNational, 363.39, kCent);
  EXPECT_NEAR(haube->Summe.Wert, 371.60, kCent);

  p.Waehle(haube);
  ASSERT_TRUE(p.Rahmen().Befehl(qansicht::ID_BEZEICHNUNG_AENDERN));
  Tippen(&p.Zeile(), CListDlgArtikel::IDC_BEZEICH_EDIT, "Regenhaube Sonderfarbe");
  QTest::keyClick(Feld(&p.Zeile(), CListDlgArtikel::IDC_BEZEICH_EDIT), Qt::Key_Tab);
  EXPECT_EQ(haube->Bezeich1.Text, "Regenhaube Sonderfarbe");

  // Free input of the position numbers: "7a" stays through a new count.
  p.Waehle(haube);
  ASSERT_TRUE(p.Rahmen().Befehl(qansicht::ID_POSITION_FREI));
  EXPECT_EQ(doc.Positionsmodus, 2);
  auto* pos = Feld<QLineEdit>(&p.Zeile(), CListDlgArtikel::IDC_POSNR_FREI);
  ASSERT_TRUE(pos->isVisible());
  Tippen(&p.Zeile(), CListDlgArtikel::IDC_POSNR_FREI, "7a");
  QTest::keyClick(pos, Qt::Key_Tab);
  EXPECT_EQ(haube->PosNr.Text, "7a");
  p.Ansicht().SummenAktualisieren();
  EXPECT_EQ(haube->PosNr.Text, "7a");

  // Section 2, line 1: the typed article number loads the article at
  // Enter.
  p.Ansicht().ShowAbschnitt(2, 0);
  CQebArtikel* neu = p.Abschnitt(1).ArtikelListe.front().get();
  p.Waehle(neu);
  ASSERT_TRUE(p.Rahmen().Befehl(qansicht::ID_ARTIKELNUMMER_AENDERN));
  Tippen(&p.Zeile(), CListDlgArtikel::IDC_ARTNR_EDIT, "XH2-14");
  QTest::keyClick(Feld(&p.Zeile(), CListDlgArtikel::IDC_ARTNR_EDIT), Qt::Key_Return);
  EXPECT_FALSE(Feld(&p.Zeile(), CListDlgArtikel::IDC_ARTNR_EDIT)->isVisible());
  EXPECT_EQ(neu->ArtNr.Text, "XH2-14");
  EXPECT_EQ(neu->Bezeich1.Text, "Regenhaube");
  EXPECT_NEAR(neu->Preis.Wert, 70.20, kCent);
  p.Waehle(neu);
  Tippen(&p.Zeile(), CListDlgArtikel::IDC_ANZAHL, "1");
  QTest::keyClick(Feld(&p.Zeile(), CListDlgArtikel::IDC_ANZAHL), Qt::Key_Tab);
  Bild(&p.Rahmen(), "getippte_werte");
  EXPECT_NEAR(doc.Nettobetrag, 441.80, kCent);
  EXPECT_NEAR(doc.Endbetrag.Wert, 525.74, kCent);

  // Saved as project 4712; another process loads it.
  doc.Projekt.Text(CQebProjekt::NUMMER) = "4712";
  ASSERT_TRUE(p.Rahmen().Befehl(57603));
  QProcess zeigen;
  zeigen.start(QStringLiteral(ZV_BINARY_ROOT "/quote/projects/tools/zv_qebprojekt"),
               {QStringLiteral("zeigen"), QString::fromStdString((u.ordner / "VarnHANDEL.ini").string()),
                QStringLiteral("4712")});
  ASSERT_TRUE(zeigen.waitForFinished(30000));
  const std::string felder = zeigen.readAllStandardOutput().toStdString();
  EXPECT_EQ(zeigen.exitCode(), 0) << zeigen.readAllStandardError().toStdString();
  auto wert = [&](const std::string& name) {
    const auto a = felder.find("\n" + name + "=");
    if (a == std::string::npos) return std::string("(fehlt)");
    const auto b = felder.find('\n', a + 1);
    return felder.substr(a + name.size() + 2, b - a - name.size() - 2);
  };
  EXPECT_EQ(wert("Position").substr(0, 2), "2 ");
  std::string zeile1, zahlen1;
  for (int i = 1; i < 40 && zeile1.empty(); ++i) {
    const std::string z = wert("Abschnitt1.Zeile" + std::to_string(i));
    if (z.find("|XH1-14|") != std::string::npos) {
      zeile1 = z;
      zahlen1 = wert("Abschnitt1.Zeile" + std::to_string(i) + ".Zahlen");
    }
  }
  EXPECT_EQ(zeile1.substr(0, zeile1.find("|XH1-14|") + 8), "7a|XH1-14|");
  EXPECT_NE(zeile1.find("|Regenhaube Sonderfarbe|"), std::string::npos) << zeile1;
  // PreisNational DemOrg PreisEuro EuroOrg Preis Anzahl …
  EXPECT_EQ(zahlen1.substr(0, zahlen1.find(" 0.0000")), "363.3900 137.3000 185.8000 70.2000 185.8000 2.0000")
      << zahlen1;
  // (free input: the new line keeps the position it had)
  EXPECT_EQ(wert("Abschnitt2.Zeile1").substr(0, 9), "0|XH2-14|") << wert("Abschnitt2.Zeile1");

  // The archive file keeps the same.
  const std::string datei = (u.ordner / "angebot.qeb").string();
  ASSERT_TRUE(doc.SpeichereDatei(datei));
  CQEBDoc geladen;
  geladen.OnNewDocument();
  ASSERT_TRUE(geladen.LadeDatei(datei));
  ASSERT_GE(geladen.Abschnitte.size(), 2u);
  const CQebArtikel* h = nullptr;
  for (auto& z : geladen.Abschnitte[0]->ArtikelListe)
    if (z->ArtNr.Text == "XH1-14") h = z.get();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->PosNr.Text, "7a");
  EXPECT_EQ(h->Bezeich1.Text, "Regenhaube Sonderfarbe");
  EXPECT_NEAR(h->Preis.Wert, 185.80, kCent);
  EXPECT_NEAR(h->PreisNational, 363.39, kCent);
  EXPECT_NEAR(h->PreisEuro, 185.80, kCent);
  EXPECT_EQ(geladen.Abschnitte[1]->ArtikelListe.front()->ArtNr.Text, "XH2-14");
  EXPECT_EQ(geladen.Positionsmodus, 2);
  geladen.BerechneGesamt();
  EXPECT_NEAR(geladen.Endbetrag.Wert, 525.74, kCent);
}


// The focused control, or the active window where none has the focus:
// where a key the user presses goes.
QWidget* ImFokus() {
  QWidget* f = QApplication::focusWidget();
  return f ? f : QApplication::activeWindow();
}
void Taste(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  QWidget* f = ImFokus();
  ASSERT_NE(f, nullptr);
  QTest::keyClick(f, k, mod);
  QApplication::processEvents();
}
void Schreibe(const std::string& text) {
  QWidget* f = ImFokus();
  ASSERT_NE(f, nullptr);
  QTest::keyClicks(f, QString::fromStdString(text));
  QApplication::processEvents();
}
bool WarteBis(const std::function<bool()>& bedingung) {
  QElapsedTimer uhr;
  uhr.start();
  while (!bedingung() && uhr.elapsed() < 10000) QTest::qWait(10);
  return bedingung();
}

// The trial's task by keyboard alone, keys only, through the main window
// the program's start builds: the start question closed with Escape, the
// article number of the first line with Alt+N, typed and taken with Enter
// (the quantity is next), the quantity typed, Tab out of the article grid
// on to "Materialrabatt" (the grid lets Tab leave it at its last field),
// 10 % typed, Ctrl+S. Saved: another process reads the line and the
// discount from the project table.
//   one XH1-14 of 70.20 €, two of them: 140.40; less 10 %: 126.36.
TEST(QebArtikelarbeit, ArtikelRabattUndSpeichernMitDerTastatur) {
  Umfeld u;
  bool gefragt = false;
  qebtest::Start start(u, "", [&gefragt](QDialog* d) {
    if (gefragt) return false;
    gefragt = true;
    QTest::keyClick(d->focusWidget() ? d->focusWidget() : static_cast<QWidget*>(d), Qt::Key_Escape);
    return true;
  });
  ASSERT_TRUE(WarteBis([&] { return gefragt && !QApplication::activeModalWidget(); }));
  start.schliesser.stop();
  const fs::path kopie = u.ordner / "katalog";
  fs::copy(fs::path(ZV_BINARY_ROOT) / "data" / "katalog", kopie, fs::copy_options::recursive);
  CDaBa& db = *QebUmgebung().Katalog;
  db.Close();
  db.SetOrdner(kopie.string());
  ASSERT_EQ(db.Open(), 0);
  CMainFrame& rahmen = *start.programm.Rahmen();
  CQEBDoc& doc = start.programm.Dokument();
  doc.MwstProz.Wert = 19.0;
  rahmen.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&rahmen));
  auto& ansicht = *dynamic_cast<CQEBView*>(rahmen.Ansicht());
  CListDlgArtikel& zeile = *ansicht.Seite()->ZeilenDialog();
  auto feld = [](QWidget* in, int id) { return kwxui::GetDlgItem(in, id); };

  Taste(Qt::Key_N, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), feld(&zeile, CListDlgArtikel::IDC_ARTNR_EDIT));
  Schreibe("XH1-14");
  Taste(Qt::Key_Return);
  CQebArtikel* linie = zeile.Artikel();
  ASSERT_NE(linie, nullptr);
  EXPECT_EQ(linie->ArtNr.Text, "XH1-14");
  EXPECT_EQ(linie->Bezeich1.Text, "Regenhaube");
  ASSERT_EQ(QApplication::focusWidget(), feld(&zeile, CListDlgArtikel::IDC_ANZAHL));
  Taste(Qt::Key_A, Qt::ControlModifier);
  Schreibe("2");
  QWidget* rabatt = feld(&ansicht, 1163);
  ASSERT_NE(rabatt, nullptr);
  for (int i = 0; i < 60 && QApplication::focusWidget() != rabatt; ++i) Taste(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), rabatt) << "Tab reaches \"Materialrabatt\"";
  Taste(Qt::Key_A, Qt::ControlModifier);
  Schreibe(Zahl("10"));
  Taste(Qt::Key_Tab);
  EXPECT_EQ(linie->Anzahl.Wert, 2.0);
  EXPECT_EQ(doc.GesRabattProz.Wert, 10.0);
  EXPECT_NEAR(doc.Nettobetrag, 126.36, kCent);

  Taste(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(WarteBis([&] { return !doc.IsModified(); }));
  const std::string nummer = doc.Projekt.Text(CQebProjekt::NUMMER);
  ASSERT_FALSE(nummer.empty());
  QProcess zeigen;
  zeigen.start(QStringLiteral(ZV_BINARY_ROOT "/quote/projects/tools/zv_qebprojekt"),
               {QStringLiteral("zeigen"), QString::fromStdString((u.ordner / "VarnHANDEL.ini").string()),
                QString::fromStdString(nummer)});
  ASSERT_TRUE(zeigen.waitForFinished(30000));
  const std::string felder = zeigen.readAllStandardOutput().toStdString();
  ASSERT_EQ(zeigen.exitCode(), 0) << zeigen.readAllStandardError().toStdString();
  // The line (number, match code, designation), its quantity of 2, the
  // discount and the net amount after it.
  EXPECT_NE(felder.find("\nAbschnitt1.Zeile1=1|XH1-14|XH114|Regenhaube|"), std::string::npos) << felder;
  EXPECT_NE(felder.find("\nAbschnitt1.Zeile1.Zahlen=137.3000 137.3000 70.2000 70.2000 70.2000 2.0000 "),
            std::string::npos)
      << felder;
  EXPECT_NE(felder.find("\nRabatt=10.0000\n"), std::string::npos) << felder;
  const auto summen = felder.find("\nSummen=");
  ASSERT_NE(summen, std::string::npos) << felder;
  const std::string s = felder.substr(summen, felder.find('\n', summen + 1) - summen);
  EXPECT_EQ(s.substr(s.rfind(' ') + 1), "126.3600") << s;
}

}  // namespace
