// The main form view and its sections page on a real quotation: a document
// built through its own operations over the sample catalogue, edited in
// the article grid, and one read back from an archive the test writes.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kwxlib/ui/testbasis/layout.h"
#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "quote/ansichten/abschnittseite.h"
#include "quote/ansichten/artikelzeile.h"
#include "quote/ansichten/kwxgrid.h"
#include "quote/ansichten/qebview.h"
#include "quote/document/tests/umfeld.h"

namespace {

void Bild(QWidget& w, const char* name) {
  QDir().mkpath(ZV_SHOTS);
  // Every picture of a window is also its layout check, shown as the user sees it.
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(&w)) << name;
  w.grab().save(QString::fromStdString(std::string(ZV_SHOTS) + "/" + name + ".png"));
}

class AnsichtTest : public qebtest::Umfeld {
 protected:
  void SetUp() override {
    Umfeld::SetUp();
    db.SetOrdner(std::string(ZV_BINARY_ROOT) + "/data/katalog");
    ASSERT_EQ(db.Open(), 0);
    QebUmgebung().Katalog = &db;
  }
  void TearDown() override {
    QebUmgebung().Ansicht = nullptr;
    Umfeld::TearDown();
  }
  // Section 1: VOLDIRAN DN 180 with the catalogue's standard lines, three
  // pipe elements VR1-18; section 2 stays empty.
  void Angebot(CQEBDoc& doc) {
    doc.OnNewDocument();
    CQebAbschnitt& a = *doc.Abschnitte[0];
    a.DeleteArtList();
    std::vector<CSystem> systeme;
    db.GetSystemListe(systeme, true);
    systeme[0].Text(a.System.Text, 0);
    a.SysNr.Wert = 1;
    a.Durchm.Wert = 180;
    a.Bezeich.Text = "Abgasanlage Haus";
    a.Search(1, 180);
    Zeile(a, "VR1-18")->Anzahl.Wert = 3;
    doc.Zeichnen(0);
  }
  static CQebArtikel* Zeile(CQebAbschnitt& a, const std::string& nr) {
    for (auto& z : a.ArtikelListe)
      if (z->ArtNr.Text == nr) return z.get();
    return nullptr;
  }
  static std::string Feldtext(QWidget& w, int id) {
    return kwxui::FensterText(kwxui::GetDlgItem(&w, id));
  }
  CDaBa db;
};

TEST_F(AnsichtTest, ZeigtDasAngebotMitReiternUndSummen) {
  CQEBDoc doc;
  Angebot(doc);
  CQEBView view(doc);
  view.ErzeugtDurchUmschalten = true;
  view.show();
  QApplication::processEvents();
  ASSERT_EQ(view.Reiter()->count(), 2);
  EXPECT_EQ(view.Reiter()->tabText(1).toStdString(), "Abschnitt 2");
  ASSERT_EQ(view.StatusCombo()->count(), 3);
  EXPECT_EQ(view.StatusCombo()->itemText(0).toStdString(), "offen");
  EXPECT_EQ(view.StatusCombo()->itemText(1).toStdString(), "erledigt");
  EXPECT_EQ(view.StatusCombo()->itemText(2).toStdString(), "TARVELIN");
  // The project price is the document's grand total; the material price
  // shows in the header.
  CQebArtikel& vr = *Zeile(*doc.Abschnitte[0], "VR1-18");
  EXPECT_GT(doc.NettoGesPreis.Wert, 0.0);
  EXPECT_DOUBLE_EQ(view.Projektpreis().Wert, doc.NettoGesPreis.Wert);
  std::string erwartet;
  doc.SummeMaterialpreis.GetWertText(erwartet);
  EXPECT_EQ(Feldtext(view, 1244), erwartet);
  EXPECT_EQ(kwxui::FensterText(kwxui::GetDlgItem(&view, 1018)), "Projekt: unbekannt");
  CDlgPageAbschnitte& seite = *view.Seite();
  EXPECT_EQ(seite.DurchmesserCombo()->currentText().toStdString(), "180");
  EXPECT_EQ(seite.SystemCombo()->currentText().toStdString().substr(0, 4), "  1:");
  EXPECT_EQ(seite.Grid()->GetZeilenAnzahl(), int(doc.Abschnitte[0]->ArtikelListe.size()));
  // Tab from the section tabs goes to the page's first field.
  EXPECT_EQ(view.Reiter()->nextInFocusChain(), seite.GetDlgItem(1003));
  Bild(view, "hauptansicht");

  // The quantity typed into the grid's row is recomputed through the line
  // and the document, and the header shows the new totals.
  CKWXGrid& grid = *seite.Grid();
  int reihe = -1;
  for (int i = 0; i < grid.GetZeilenAnzahl(); ++i)
    if (grid.Zeile(i) == &vr) reihe = i;
  ASSERT_GE(reihe, 0);
  grid.SetAktZeile(reihe);
  CListDlgArtikel& zeile = *seite.ZeilenDialog();
  ASSERT_EQ(zeile.Artikel(), &vr);
  auto* anzahl = dynamic_cast<CParsedEdit*>(zeile.GetDlgItem(1010));
  ASSERT_NE(anzahl, nullptr);
  const double vorher = doc.NettoGesPreis.Wert;
  anzahl->setText("5");
  anzahl->setModified(true);
  zeile.OnWertGeaendert(1010, &vr.Anzahl);
  EXPECT_EQ(vr.Anzahl.Wert, 5.0);
  // Two more pipe elements at the line's net unit price.
  EXPECT_NEAR(doc.NettoGesPreis.Wert - vorher, 2 * vr.Netto.Wert, 0.011);
  EXPECT_TRUE(doc.IsModified());
  std::string projektpreis;
  view.Projektpreis().GetWertText(projektpreis);
  EXPECT_EQ(Feldtext(view, 1053), projektpreis);
  EXPECT_DOUBLE_EQ(view.Projektpreis().Wert, doc.NettoGesPreis.Wert);
}

// Scaled to the 1280-pixel screen the page takes the frame's width: every
// system of the catalogue reads whole in the closed list (the numbered
// names are longer than the list's drawn width), and the column headings
// stand over their cells, the currency name at the end of its column
// (a heading grown with the font pushed the ones after it along), each
// heading's text apart from the next one's (the price's "Euro" ran into
// "Anz" and "Alt").
TEST_F(AnsichtTest, AngepasstAnDenBildschirmLesbar) {
  CQEBDoc doc;
  Angebot(doc);
  CQEBView view(doc);
  view.ErzeugtDurchUmschalten = true;
  view.show();
  QApplication::processEvents();
  view.Anpassen();
  QApplication::processEvents();
  CDlgPageAbschnitte& seite = *view.Seite();
  Bild(view, "hauptansicht_1280");
  QComboBox& system = *seite.SystemCombo();
  ASSERT_GT(system.count(), 1);
  const int gewaehlt = system.currentIndex();
  for (int i = 0; i < system.count(); ++i) {
    system.setCurrentIndex(i);
    EXPECT_TRUE(kwxui::test::LayoutLesbar(&view)) << system.itemText(i).toStdString();
  }
  system.setCurrentIndex(gewaehlt);

  CListDlgArtikel& zeile = *seite.ZeilenDialog();
  auto zelle = [&](int id) -> QWidget* {
    for (QWidget* w : zeile.findChildren<QWidget*>())
      if (kwxui::GetId(w) == id && w->isVisible()) return w;
    return nullptr;
  };
  auto kopf = [&](const QString& text) -> QLabel* {
    for (QLabel* l : seite.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (l->text() == text) return l;
    return nullptr;
  };
  const struct {
    const char* text;
    int zelle, waehrung;
  } spalten[] = {{"Pos", 1024, 0},      {"ArtikelNr.", 1022, 0}, {"Bezeichnung", 1008, 0}, {"EP", 1011, 1240},
                 {"Anz", 1010, 0},      {"GP", 1021, 1241},      {"Alt", 1087, 0}};
  // Where a label draws its text, from its first to its last pixel.
  auto gezeichnet = [](const QLabel* l) {
    const QRect c = l->contentsRect().translated(l->pos());
    const int b = l->fontMetrics().horizontalAdvance(l->text());
    const int x = (l->alignment() & Qt::AlignRight)     ? c.right() + 1 - b
                  : (l->alignment() & Qt::AlignHCenter) ? c.left() + (c.width() - b) / 2
                                                        : c.left();
    return std::pair{x, x + b - 1};
  };
  const int leer = seite.fontMetrics().horizontalAdvance(QLatin1Char(' '));
  int bisher = -1;  // where the texts so far end
  std::string vorher;
  for (const auto& sp : spalten) {
    QLabel* k = kopf(QString::fromUtf8(sp.text));
    QWidget* z = zelle(sp.zelle);
    ASSERT_TRUE(k && z) << sp.text;
    // A space and more after the previous column's texts; the currency a
    // space after its heading.
    const auto [von, bis] = gezeichnet(k);
    if (bisher >= 0) {
      EXPECT_GT(von - bisher, 2 * leer) << vorher << " | " << sp.text;
    }
    bisher = bis;
    vorher = sp.text;
    if (sp.waehrung) {
      auto* w = qobject_cast<QLabel*>(seite.GetDlgItem(sp.waehrung));
      ASSERT_NE(w, nullptr);
      const auto [wvon, wbis] = gezeichnet(w);
      EXPECT_GE(wvon - bis, leer) << sp.text;
      bisher = wbis;
    }
    const QRect r(z->mapTo(&seite, QPoint(0, 0)), z->size());
    EXPECT_EQ(k->x(), r.left() + 2) << sp.text;
    if (sp.waehrung) {
      auto* w = qobject_cast<QLabel*>(seite.GetDlgItem(sp.waehrung));
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->text().toStdString(), "Euro");
      EXPECT_GT(w->x(), k->geometry().right()) << sp.text;
      EXPECT_LE(w->geometry().right(), r.right()) << sp.text;
    }
  }
}

// The sections page scaled as the form view scales it for screens of many
// widths: the row editor takes the page's factors (its row a tenth lower,
// at 96 pixels per inch), its cells lie side by side inside it, the grid
// holds it beside its scroll bar, the page holds the grid, and every
// heading stands over its cell.
TEST_F(AnsichtTest, ZeilenDialogPasstBeiJederBreite) {
  CQEBDoc doc;
  Angebot(doc);
  const struct {
    int breite, hoehe;
  } schirme[] = {{800, 600}, {1152, 864}, {1280, 1024}, {1600, 1200}, {1920, 1080}, {2560, 1440}};
  for (const auto& b : schirme) {
    SCOPED_TRACE(std::to_string(b.breite) + "x" + std::to_string(b.hoehe));
    QWidget rahmen;
    CDlgPageAbschnitte seite(&rahmen, doc, doc.Abschnitte[0].get(), &doc.SystemListe, nullptr);
    rahmen.show();
    QApplication::processEvents();
    CListDlgArtikel& zeile = *seite.ZeilenDialog();
    CKWXGrid& grid = *seite.Grid();
    const QSize vorher = zeile.size();
    const double schrift = zeile.font().pointSizeF();
    const double fx = b.breite / 1024.0, fy = b.hoehe / 768.0;
    seite.Skalieren(fx, fy);
    QApplication::processEvents();
    EXPECT_EQ(zeile.width(), int(vorher.width() * fx));
    EXPECT_EQ(zeile.height(), int(vorher.height() * fy / 1.1));
    EXPECT_NEAR(zeile.font().pointSizeF(), schrift * fy / 1.1, 1e-6);
    EXPECT_EQ(grid.Zeilenhoehe(), zeile.height());
    EXPECT_LE(zeile.width(), grid.viewport()->width());
    EXPECT_LE(grid.geometry().right(), seite.width());
    int rechts = 0;
    for (int id : {4713, 1024, 1022, 1008, 1011, 1010, 1021, 1087}) {
      const QWidget* z = zeile.GetDlgItem(id);
      ASSERT_NE(z, nullptr) << id;
      EXPECT_GE(z->x(), rechts) << id;
      EXPECT_LE(z->geometry().right(), zeile.width() - 1) << id;
      EXPECT_LE(z->geometry().bottom(), zeile.height() - 1) << id;
      rechts = z->geometry().right();
    }
    for (const auto& [text, id] : {std::pair{"Pos", 1024}, {"Bezeichnung", 1008}, {"Anz", 1010}}) {
      QLabel* kopf = nullptr;
      for (QLabel* l : seite.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->text() == QString::fromUtf8(text)) kopf = l;
      ASSERT_NE(kopf, nullptr) << text;
      const QWidget* z = zeile.GetDlgItem(id);
      EXPECT_EQ(kopf->x(), z->mapTo(&seite, QPoint(0, 0)).x() + 2) << text;
    }
  }
}

TEST_F(AnsichtTest, NeuerDurchmesserBehaeltDieMengen) {
  CQEBDoc doc;
  Angebot(doc);
  Zeile(*doc.Abschnitte[0], "VR1-18")->Alternativ = 1;
  CQEBView view(doc);
  view.ErzeugtDurchUmschalten = true;
  view.show();
  QApplication::processEvents();
  CDlgPageAbschnitte& seite = *view.Seite();
  QComboBox& dn = *seite.DurchmesserCombo();
  const int i200 = dn.findText("200");
  ASSERT_GE(i200, 0);
  dn.setCurrentIndex(i200);
  seite.DurchmesserGewaehlt(i200);
  CQebAbschnitt& a = *doc.Abschnitte[0];
  EXPECT_EQ(a.Durchm.Wert, 200);
  EXPECT_EQ(Zeile(a, "VR1-18"), nullptr);
  ASSERT_NE(Zeile(a, "VR1-20"), nullptr);
  EXPECT_EQ(Zeile(a, "VR1-20")->Anzahl.Wert, 3.0);
  EXPECT_EQ(Zeile(a, "VR1-20")->Alternativ, 1);
  EXPECT_EQ(Zeile(a, "VR2-20")->Anzahl.Wert, 0.0);
  EXPECT_EQ(dn.currentText().toStdString(), "200");
  EXPECT_EQ(seite.Grid()->GetZeilenAnzahl(), int(a.ArtikelListe.size()));
}

TEST_F(AnsichtTest, NeuesSystemLaedtSeineStandardzeilen) {
  CQEBDoc doc;
  Angebot(doc);
  CQEBView view(doc);
  view.ErzeugtDurchUmschalten = true;
  view.show();
  QApplication::processEvents();
  CDlgPageAbschnitte& seite = *view.Seite();
  QComboBox& sys = *seite.SystemCombo();
  int i2 = -1;
  for (int i = 0; i < sys.count(); ++i)
    if (sys.itemText(i).startsWith("  2:")) i2 = i;
  ASSERT_GE(i2, 0);
  sys.setCurrentIndex(i2);
  seite.SystemGewaehlt(i2);
  CQebAbschnitt& a = *doc.Abschnitte[0];
  EXPECT_EQ(a.SysNr.Wert, 2);
  EXPECT_EQ(a.System.Text, "Tarvelin DOVEN_TRAS Edelstahl einwandig");
  EXPECT_EQ(doc.ErsteSysNr, 2);
  ASSERT_FALSE(a.ArtikelListe.empty());
  for (auto& z : a.ArtikelListe) EXPECT_EQ(z->SysNr.Wert, 2) << z->ArtNr.Text;
  EXPECT_EQ(Zeile(a, "VR1-18"), nullptr);  // the old system's lines are gone
  EXPECT_GE(seite.DurchmesserCombo()->findText("700"), 0);
  EXPECT_EQ(seite.DurchmesserCombo()->currentText().toStdString(), "180");
  EXPECT_NE(a.AusschrText.find("DOVEN_TRAS"), std::string::npos);
  EXPECT_EQ(seite.Grid()->GetZeilenAnzahl(), int(a.ArtikelListe.size()));
}

TEST_F(AnsichtTest, MaterialpreisWirdNachDemVerlassenSchreibgeschuetzt) {
  CQEBDoc doc;
  Angebot(doc);
  CQEBView view(doc);
  view.ErzeugtDurchUmschalten = true;
  view.show();
  QApplication::processEvents();
  CDlgPageAbschnitte& seite = *view.Seite();
  auto* feld = dynamic_cast<CParsedEdit*>(seite.GetDlgItem(1026));
  ASSERT_NE(feld, nullptr);
  EXPECT_FALSE(feld->isReadOnly());
  CQebAbschnitt& a = *doc.Abschnitte[0];
  a.Rabatt.Wert = 20.0;
  feld->setText("400");
  feld->setModified(true);
  seite.OnWertGeaendert(1026, &a.Materialpreis);
  // The section and the document recompute their sums from the lines.
  EXPECT_TRUE(doc.IsModified());
  EXPECT_DOUBLE_EQ(view.Projektpreis().Wert, doc.NettoGesPreis.Wert);
  // Leaving the field makes it read-only.
  QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(feld, &weg);
  EXPECT_TRUE(feld->isReadOnly());
}

TEST(NeueArtikelNr, TauschtNurDieDurchmesserstellen) {
  struct Fall {
    const char* nr;
    int alt, neu;
    const char* ergebnis;
  } faelle[] = {{"VR1-18", 180, 200, "VR1-20"},
                {"VR1-18", 180, 80, "VR1-08"},
                {"XH1-25", 180, 200, "XH1-25"},  // not of the old diameter
                {"8", 80, 100, "8"}};
  for (const Fall& f : faelle) EXPECT_EQ(CDlgPageAbschnitte::NeueArtikelNr(f.nr, f.alt, f.neu), f.ergebnis) << f.nr;
}

TEST_F(AnsichtTest, UebersichtOhneMengenZeigtKeinGrid) {
  CQEBDoc doc;
  Angebot(doc);
  Zeile(*doc.Abschnitte[0], "VR1-18")->Anzahl.Wert = 0;
  CQEBView view(doc);
  view.ErzeugtDurchUmschalten = true;
  view.show();
  QApplication::processEvents();
  view.OnUebersicht();
  EXPECT_TRUE(view.Uebersicht());
  EXPECT_EQ(view.Knopf(1055)->text().toStdString(), "Aus&wahl");
  EXPECT_EQ(view.Seite()->Grid()->GetZeilenAnzahl(), 0);
  EXPECT_FALSE(view.Seite()->Grid()->isVisible());
}

TEST_F(AnsichtTest, LiefernUndMontierenInSonstigeKosten) {
  CQEBDoc doc;
  Angebot(doc);
  CQEBView view(doc);
  view.ErzeugtDurchUmschalten = true;
  view.show();
  QApplication::processEvents();
  doc.Abschnitte[1]->ArtikelListe.front()->Sort.Text = "000120";
  view.LiefernMontieren(100.0);
  ASSERT_EQ(doc.Abschnitte.size(), 2u);  // the empty section is reused
  CQebAbschnitt& k = *doc.Abschnitte[1];
  EXPECT_EQ(k.Bezeich.Text, "Sonstige Kosten");
  EXPECT_EQ(k.Art, 1);
  const CQebArtikel& z = *k.ArtikelListe.front();
  EXPECT_EQ(z.Bezeich1.Text, "Liefern und Montieren");
  EXPECT_EQ(z.Anzahl.Wert, 1.0);
  EXPECT_EQ(z.Preis.Wert, 100.0);
  EXPECT_EQ(z.Sort.Text, "000130");
  // Euro quotation: DEM = 100 × 1.95583 (single precision) = 195.58299...
  // → 195.58 at whole cents.
  EXPECT_DOUBLE_EQ(z.PreisNational, 195.58);
  EXPECT_DOUBLE_EQ(z.PreisEuro, 100.0);
  EXPECT_EQ(view.Reiter()->currentIndex(), 1);
  // A second run finds the section of other costs again.
  view.LiefernMontieren(50.0);
  EXPECT_EQ(doc.Abschnitte.size(), 2u);
  EXPECT_EQ(doc.Abschnitte[1]->ArtikelListe[1]->Sort.Text, "000140");
}

TEST_F(AnsichtTest, AngebotAusDemArchiv) {
  qebtest::Ordner ordner;
  const std::string pfad = ordner.datei("angebot.qeb");
  double gesamt = 0;
  {
    CQEBDoc doc;
    Angebot(doc);
    doc.Projekt.Text(CQebProjekt::NUMMER) = "P-4711";
    doc.Bauvorhaben1.Text = "Neubau Lindenweg";
    gesamt = doc.NettoGesPreis.Wert;
    ASSERT_TRUE(doc.SpeichereDatei(pfad));
  }
  CQEBDoc doc;
  doc.OnNewDocument();
  ASSERT_TRUE(doc.LadeDatei(pfad));
  CQEBView view(doc);
  view.ErzeugtDurchUmschalten = true;
  view.show();
  QApplication::processEvents();
  EXPECT_EQ(view.Reiter()->count(), int(doc.Abschnitte.size()));
  EXPECT_EQ(Feldtext(view, 1264), "Neubau Lindenweg");
  EXPECT_EQ(kwxui::FensterText(kwxui::GetDlgItem(&view, 1018)), "Projekt: P-4711");
  EXPECT_NEAR(view.Projektpreis().Wert, gesamt, 1e-9);
  ASSERT_NE(Zeile(*doc.Abschnitte[0], "VR1-18"), nullptr);
  EXPECT_EQ(Zeile(*doc.Abschnitte[0], "VR1-18")->Anzahl.Wert, 3.0);
  // Typing into a header field goes into the document.
  auto* bv = dynamic_cast<CParsedEdit*>(kwxui::GetDlgItem(&view, 1264));
  bv->setText("Umbau");
  bv->setModified(true);
  view.DialogSchliessen();
  EXPECT_EQ(doc.Bauvorhaben1.Text, "Umbau");
  // The tab change shows section 2.
  view.Reiter()->setCurrentIndex(1);
  EXPECT_EQ(view.Seite()->Abschnitt(), doc.Abschnitte[1].get());
  EXPECT_EQ(doc.AktAbschnitt, doc.Abschnitte[1].get());
  // Opening the file again while the view shows the quotation: the page
  // and its grid move to the new sections.
  view.Seite()->Grid()->SetAktZeile(0);
  ASSERT_TRUE(doc.LadeDatei(pfad));
  EXPECT_EQ(view.Seite()->Abschnitt(), doc.Abschnitte[0].get());
  EXPECT_EQ(view.Seite()->Grid()->GetZeilenAnzahl(), int(doc.Abschnitte[0]->ArtikelListe.size()));
  EXPECT_EQ(view.Reiter()->currentIndex(), 0);
  EXPECT_EQ(Feldtext(view, 1264), "Neubau Lindenweg");
}

}  // namespace
