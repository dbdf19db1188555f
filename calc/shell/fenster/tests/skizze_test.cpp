// The plant view's sketch in the program's windows: the sketch of every
// structure kind before and after the calculation, a click on each element
// reaching the view with its kind and position, the value popup after the
// pointer rests, the sketch tool bar and the letter keys.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <functional>

#include "kwxlib/core/zahlen.h"
#include "calc/document/run/beispielanlage.h"
#include "calc/document/zorvanedoc.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/rahmen.h"
#include "calc/shell/fenster/skizze/ansicht.h"
#include "calc/shell/fenster/skizze/werteinfo.h"
#include "calc/shell/fenster/skizze/zeichner.h"
#include "calc/shell/planungsdaten.h"
#include "fenster_umfeld.h"
#include "platform/system/files.h"
#include "platform/text/cformat.h"
#include "calc/shell/fenster/skizze/varianten.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/dialogs/basis/master.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/statics.h"
#include <QAbstractButton>
#include <QPointer>
#include <set>

using namespace fenster_test;
using namespace zv::fenster;
using namespace zv::skizze;

namespace {

CSplitterFrame* Aktiver(CZorvaneApp& app) { return RahmenVon(app.HauptRahmen()->Bereich()->activeSubWindow()); }

// The pixel of a sketch point of the single-occupancy sketch.
QPoint Pixel(const QWidget* w, int x, int y) { return QPoint(x * w->width() / 1250, w->height() - y * w->height() / 1250); }
QPoint PixelMF(const QWidget* w, int e, int x, int y) { return QPoint(x * w->width() / e, y * w->height() / e); }

void Sammle(CNavigate* d, std::vector<CNavigate*>& alle) {
  for (; d; d = d->Naechster.get()) {
    alle.push_back(d);
    if (d->Zweig) Sammle(d->Zweig.get(), alle);
  }
}

std::vector<int> Arten(CNavigate* w) {
  std::vector<CNavigate*> alle;
  Sammle(w, alle);
  std::vector<int> arten;
  for (CNavigate* d : alle) arten.push_back(d->Art);
  std::sort(arten.begin(), arten.end());
  arten.erase(std::unique(arten.begin(), arten.end()), arten.end());
  return arten;
}

// A pointer movement straight to the view (whatever window lies on top
// of it on the offscreen screen).
void Bewege(QWidget* w, QPoint p) {
  QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
  QApplication::processEvents();
}

}  // namespace

class SkizzeTest : public FensterTest {
 protected:
  // The example plant with its structure changed by `aendere`, calculated
  // or not, as a file.
  std::string Variante(const std::string& name, const std::function<void(CZorvaneDoc&)>& aendere, bool rechnen) {
    const std::string quelle = EinfachDatei(rechnen);
    CZorvaneDoc doc;
    std::string fehler;
    EXPECT_TRUE(doc.OnOpenDocument(quelle, &fehler)) << fehler;
    doc.SetzeAktuell();
    aendere(doc);
    doc.BaueListenEinfach();
    const std::string pfad = Pfad(name + ".zq1");
    EXPECT_TRUE(doc.OnSaveDocument(pfad, &fehler)) << fehler;
    return pfad;
  }
  // Screenshots into the sketch's own folder.
  static void Foto(QWidget* w, const std::string& name) {
    QDir().mkpath(ZV_SHOTS "/skizze");
    Bild(w, "skizze/" + name);
  }
  CSkizzenAnsicht* Oeffne(const std::string& pfad) {
    Starte();
    EXPECT_NE(app->OeffneDokument(pfad), nullptr);
    QApplication::processEvents();
    CSplitterFrame* r = Aktiver(*app);
    EXPECT_NE(r, nullptr);
    if (!r) return nullptr;
    CSkizzenAnsicht* s = r->Anlage()->Skizze();
    s->repaint();
    QApplication::processEvents();
    return s;
  }
};

TEST_F(SkizzeTest, SketchOfEveryStructureKind) {
  struct Fall {
    const char* name;
    std::function<void(CZorvaneDoc&)> aendere;
    std::vector<int> arten;  // the kinds of the drawer tree
  };
  const std::vector<Fall> faelle = {
      {"einfach", [](CZorvaneDoc&) {}, {ART_WAERME, ART_SCHORN, ART_VERB, ART_KOPF}},
      {"ohne_verbindungsstueck", [](CZorvaneDoc& d) { d.Aufbau.m_AbsVerb.Wert = -1; },
       {ART_WAERME, ART_SCHORN, ART_KOPF}},
      {"nebenluft",
       [](CZorvaneDoc& d) {
         d.Aufbau.m_Nebenluft.Wert = 1;
         d.Aufbau.m_NebenluftOrt.Wert = 4;
       },
       {ART_ABZWEIGE, ART_WAERME, ART_NEBENLUFT, ART_SCHORN, ART_VERB, ART_KOPF}},
      {"waermetauscher", [](CZorvaneDoc& d) { d.Aufbau.m_Waermetauscher.Wert = 1; },
       {ART_WAERME, ART_SCHORN, ART_VERB, ART_KOPF, ART_WTAUSCHER}},
  };
  for (const Fall& f : faelle)
    for (bool gerechnet : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (gerechnet ? " gerechnet" : ""));
      const std::string pfad = Variante(f.name, f.aendere, gerechnet);
      CSkizzenAnsicht* s = Oeffne(pfad);
      ASSERT_NE(s, nullptr);
      ASSERT_NE(s->Wurzel(), nullptr);
      EXPECT_EQ(Arten(s->Wurzel()), f.arten);
      // Every drawn element has its hit rectangle.
      std::vector<CNavigate*> alle;
      Sammle(s->Wurzel(), alle);
      for (CNavigate* d : alle) {
        if (d->Nachricht == 0) continue;
        EXPECT_FALSE(d->Treffer.Leer()) << d->Klasse() << d->Nummer;
      }
      Foto(s, std::string("skizze_") + f.name + (gerechnet ? "_gerechnet" : ""));
    }
}

TEST_F(SkizzeTest, ClickOnEachElementReachesTheViewWithKindAndPosition) {
  CSkizzenAnsicht* s = Oeffne(EinfachDatei(true));
  ASSERT_NE(s, nullptr);
  std::vector<CNavigate*> alle;
  Sammle(s->Wurzel(), alle);
  int geklickt = 0;
  for (CNavigate* d : alle) {
    if (d->Nachricht == 0) continue;
    const QPoint p = Pixel(s, (d->Treffer.left + d->Treffer.right) / 2, (d->Treffer.top + d->Treffer.bottom) / 2);
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, p);
    QApplication::processEvents();
    EXPECT_EQ(s->LetzteMeldung().Nachricht, kNachrichtEingabe) << d->Klasse();
    EXPECT_EQ(s->LetzteMeldung().WParam, d->Art) << d->Klasse();
    EXPECT_EQ(s->LetzteMeldung().LParam, d->Nummer - 1) << d->Klasse();
    ++geklickt;
  }
  EXPECT_GE(geklickt, 4);
  // The click selected the component: a chimney section's click sets the
  // document's current section and selects its item in the plant tree.
  CSplitterFrame* r = Aktiver(*app);
  for (CNavigate* d : alle)
    if (d->Art == ART_SCHORN) {
      QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier,
                        Pixel(s, (d->Treffer.left + d->Treffer.right) / 2, (d->Treffer.top + d->Treffer.bottom) / 2));
      QApplication::processEvents();
      EXPECT_EQ(r->Dokument().Doc().EditSchorn, d->Nummer - 1);
      ASSERT_NE(r->Anlage()->Baum()->currentItem(), nullptr);
      const int i = r->Anlage()->Baum()->currentItem()->data(0, Qt::UserRole).toInt();
      ASSERT_GE(i, 0);
      EXPECT_EQ(r->Dokument().Doc().NavListe[static_cast<std::size_t>(i)], d->Modul);
      break;
    }
  // Outside every element nothing reaches the view.
  const unsigned vorher = s->LetzteMeldung().WParam;
  QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, Pixel(s, 1240, 20));
  QApplication::processEvents();
  EXPECT_EQ(static_cast<unsigned>(s->LetzteMeldung().WParam), vorher);
}

TEST_F(SkizzeTest, MultipleOccupancyClicksCarryOccupancyAndNumber) {
  CSkizzenAnsicht* s = Oeffne(MehrfachDatei(true));
  ASSERT_NE(s, nullptr);
  CNavigate* w = s->Wurzel();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->MFWurzel, 1);
  ASSERT_FALSE(w->Hotspots.empty());
  const int e = SkizzenAusdehnungMF(3);
  int waerme = 0, schorn = 0;
  std::vector<CNavPosM> spots;
  for (auto& h : w->Hotspots) spots.push_back(*h);
  for (const CNavPosM& h : spots) {
    // The view draws 200 to the right of the hot spots (narrow layout).
    const QPoint p = PixelMF(s, e, (h.Rect.left + h.Rect.right) / 2 + 200, (h.Rect.top + h.Rect.bottom) / 2);
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, p);
    QApplication::processEvents();
    // An overlapping hot spot earlier in the list may take the click; the
    // message must name the spot hit first at that point.
    int versatz = -200;
    int x = p.x(), y = p.y();
    SkizzeDPtoLPMF(s->width(), s->height(), 3, x, y);
    CNavPosM* erster = w->SucheHotspot(x, y, versatz);
    ASSERT_NE(erster, nullptr);
    EXPECT_EQ(s->LetzteMeldung().WParam, erster->Art);
    EXPECT_EQ(s->LetzteMeldung().LParam, (erster->Belegung & 0xFFFF) | (erster->Nummer << 16));
    if (h.Art == ART_WAERME) ++waerme;
    if (h.Art == ART_SCHORN) ++schorn;
  }
  EXPECT_EQ(waerme, 3);
  EXPECT_GE(schorn, 3);
  // A heat generator's click selects it by occupancy and number.
  for (const CNavPosM& h : spots)
    if (h.Art == ART_WAERME && h.Belegung == 2) {
      s->OeffneEingabe(ART_WAERME, (2 & 0xFFFF) | (h.Nummer << 16));
      CZorvaneDoc& doc = Aktiver(*app)->Dokument().Doc();
      ASSERT_GE(doc.EditWaerme, 0);
      EXPECT_EQ(doc.WaermeListe[static_cast<std::size_t>(doc.EditWaerme)]->Belegung, 2);
    }
  Foto(s, "skizze_mehrfach_gerechnet");
}

TEST_F(SkizzeTest, ValuePopupAfterThreeTicks) {
  CSkizzenAnsicht* s = Oeffne(EinfachDatei(true));
  ASSERT_NE(s, nullptr);
  std::vector<CNavigate*> alle;
  Sammle(s->Wurzel(), alle);
  CNavigate* schorn = nullptr;
  for (CNavigate* d : alle)
    if (d->Art == ART_SCHORN) schorn = d;
  ASSERT_NE(schorn, nullptr);
  const QPoint p = Pixel(s, (schorn->Treffer.left + schorn->Treffer.right) / 2,
                         (schorn->Treffer.top + schorn->Treffer.bottom) / 2);
  Bewege(s, p);
  ASSERT_TRUE(s->Schwebt());
  ASSERT_NE(s->Popup(), nullptr);
  EXPECT_FALSE(s->Popup()->isVisible());
  s->Tick();
  s->Tick();
  EXPECT_FALSE(s->Popup()->isVisible());
  s->Tick();
  EXPECT_TRUE(s->Popup()->isVisible());
  EXPECT_FALSE(s->Popup()->Namen().empty());
  // The status bar names the element.
  const QString status = app->HauptRahmen()->StatusFelder().front()->text();
  EXPECT_TRUE(status.startsWith(QString::fromUtf8("linke Maustaste -> Eingabe Schornstein"))) << status.toStdString();
  // A chimney section is drawn taller than wide: the balloon stands at its
  // left with the pointer to the right.
  EXPECT_EQ(s->Popup()->Seite(), 1);
  Foto(app->HauptRahmen(), "wertepopup");
  // Leaving every element hides the popup and shows the idle prompt.
  Bewege(s, Pixel(s, 1230, 1230));
  EXPECT_FALSE(s->Popup()->isVisible());
  EXPECT_EQ(app->HauptRahmen()->StatusFelder().front()->text().toStdString(), "Drücken Sie F1, um Hilfe zu erhalten.");
}

TEST_F(SkizzeTest, SketchBarListsTheCasesAndTheLastViewEmptiesIt) {
  CSkizzenAnsicht* s = Oeffne(EinfachDatei(true));
  ASSERT_NE(s, nullptr);
  CdlgSkizzeBar* bar = app->HauptRahmen()->Skizzenleiste();
  ASSERT_NE(bar, nullptr);
  const CZorvaneDoc& doc = Aktiver(*app)->Dokument().Doc();
  EXPECT_EQ(bar->Auswahl()->count(), doc.SKopf.AnzahlErgebnisse());
  EXPECT_TRUE(bar->Auswahl()->isEnabled());
  EXPECT_EQ(bar->Auswahl()->itemText(0).toStdString(), "Skizze : Volllast/Einstellwert");
  EXPECT_FALSE(bar->Text()->text().isEmpty());
  EXPECT_EQ(bar->FuegeHinzu(4711), -1);
  // Choosing the part-load entry labels the sketch with that case.
  for (int i = 0; i < bar->Auswahl()->count(); ++i)
    if (bar->Auswahl()->itemText(i).startsWith("Skizze : Teillast")) {
      bar->Auswahl()->setCurrentIndex(i);
      emit bar->Auswahl()->activated(i);
      QApplication::processEvents();
      EXPECT_EQ(doc.Auswahl, i);
      EXPECT_EQ(s->Fallkennung() & 0xFFFF, static_cast<unsigned>(i));
      EXPECT_TRUE((s->Fallkennung() >> 16) & 2);
    }
  Foto(app->HauptRahmen(), "skizzenleiste");
  Befehl(57602);
  QApplication::processEvents();
  EXPECT_EQ(bar->Auswahl()->count(), 0);
  EXPECT_FALSE(bar->Auswahl()->isEnabled());
}

TEST_F(SkizzeTest, LetterKeyECalculatesAnUncalculatedPlant) {
  CSkizzenAnsicht* s = Oeffne(EinfachDatei(false));
  ASSERT_NE(s, nullptr);
  CSplitterFrame* r = Aktiver(*app);
  EXPECT_FALSE(r->Dokument().ErgebnisGueltig());
  s->setFocus();
  QTest::keyClick(s, Qt::Key_E);
  for (int i = 0; i < 20 && !r->Dokument().ErgebnisGueltig(); ++i) QTest::qWait(20);
  EXPECT_TRUE(r->Dokument().ErgebnisGueltig());
}

// A multiple-occupancy plant not calculated yet: the proof pane says so,
// and the proof of its first calculation replaces that note whole.
TEST_F(SkizzeTest, ProofReplacesTheNoteOfAPlantNotCalculated) {
  CSkizzenAnsicht* s = Oeffne(MehrfachDatei(false));
  ASSERT_NE(s, nullptr);
  CSplitterFrame* r = Aktiver(*app);
  r->Aktualisiere();
  const QString hinweis = QString::fromUtf8("nicht berechnet");
  ASSERT_TRUE(r->Funk()->Browser()->toPlainText().contains(hinweis));
  Befehl(40005);
  for (int i = 0; i < 300 && !r->Dokument().ErgebnisGueltig(); ++i) QTest::qWait(20);
  ASSERT_TRUE(r->Dokument().ErgebnisGueltig());
  r->Aktualisiere();
  const QString nachweis = r->Funk()->Browser()->toPlainText();
  EXPECT_FALSE(nachweis.contains(hinweis)) << nachweis.left(200).toStdString();
  EXPECT_EQ(r->Funk()->Koerper().rfind("<DIV style=\"margin:3px;\"><table", 0), 0u) << r->Funk()->Koerper().substr(0, 80);
}

TEST_F(SkizzeTest, ProofViewShowsTheHeadsTablesInThePageTemplate) {
  CSkizzenAnsicht* s = Oeffne(EinfachDatei(true));
  ASSERT_NE(s, nullptr);
  CSplitterFrame* r = Aktiver(*app);
  r->Aktualisiere();
  r->Aktualisiere();
  // One opening division, the head's tables once, however often repainted.
  const std::string k = r->Funk()->Koerper();
  EXPECT_EQ(k.rfind("<DIV style=\"margin:3px;\">", 0), 0u) << k.substr(0, 80);
  EXPECT_NE(k.find("<table"), std::string::npos);
  EXPECT_EQ(k.find("<TABLE"), std::string::npos);
  EXPECT_EQ(k.find("</div>"), k.size() - 6);
  EXPECT_FALSE(r->Funk()->Browser()->toPlainText().isEmpty());
  // The pointer over the proof pane while it has the focus hands the focus
  // back to the sketch.
  r->Funk()->Browser()->setFocus();
  Bewege(r->Funk()->Browser()->viewport(), QPoint(20, 20));
  EXPECT_TRUE(s->hasFocus() || !r->Funk()->Browser()->hasFocus());
  r->Funk()->resize(420, 700);
  Foto(r->Funk(), "nachweisansicht");
}

TEST_F(SkizzeTest, VariantTableOffersTheSizesOfTheOptimisation) {
  CSkizzenAnsicht* s = Oeffne(EinfachDatei(true));
  ASSERT_NE(s, nullptr);
  CSplitterFrame* r = Aktiver(*app);
  CZorvaneDoc& doc = r->Dokument().Doc();
  const double alt = doc.SchornListe.front()->Dh.Wert;
  Befehl(40014);
  QApplication::processEvents();
  ASSERT_TRUE(doc.ErgebnisGueltig);
  CDlgQTab* t = r->Anlage()->Varianten().Fenster();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isVisible());
  const auto& schritte = r->Dokument().Lauf().OptiSchritteE;
  ASSERT_GE(schritte.size(), 2u);
  ASSERT_EQ(t->Zeilen(), static_cast<int>(schritte.size()));
  // Each row: the size, then per case "VL"/"TL" with its mark.
  EXPECT_EQ(t->Zeile(0).rfind("Dh = " + ZahlAnzeige(schritte[0]->Dh, 3) + " m", 0), 0u) << t->Zeile(0);
  EXPECT_NE(t->Zeile(0).find("VL"), std::string::npos);
  EXPECT_NE(t->AlterQuerschnitt()->text().toStdString().find("Alter Querschnitt : "), std::string::npos);
  // The row taken over is the one the views show: the proof beside the
  // sketch is that of the plant as it stands now, not of the size tried last.
  const std::string koerper = r->Funk()->Koerper();
  r->Funk()->Aktualisiere();
  EXPECT_EQ(r->Funk()->Koerper(), koerper);
  Foto(t, "variantentabelle");
  // Choosing a row takes that variant over: its size stands in the
  // sections and its records are the head's, with no empty slot.
  const int zeile = static_cast<int>(schritte.size()) - 1;
  t->WaehleZeile(-1);
  r->Anlage()->Varianten().UebernimmVariante(zeile);
  EXPECT_DOUBLE_EQ(doc.SchornListe.front()->Dh.Wert, schritte[static_cast<std::size_t>(zeile)]->Dh);
  EXPECT_EQ(doc.SKopf.Ergebnisse.size(), schritte[static_cast<std::size_t>(zeile)]->Ergebnisse.size());
  for (const auto& e : doc.SKopf.Ergebnisse) EXPECT_NE(e, nullptr);
  // "Abbruch" puts the old cross section back and calculates anew.
  t->Schliesse(true);
  for (int i = 0; i < 50 && (r->Anlage()->Varianten().Fenster() || !doc.ErgebnisGueltig); ++i) QTest::qWait(20);
  EXPECT_EQ(r->Anlage()->Varianten().Fenster(), nullptr);
  EXPECT_DOUBLE_EQ(doc.SchornListe.front()->Dh.Wert, alt);
  EXPECT_EQ(doc.Optimieren, 0);
  EXPECT_TRUE(doc.ErgebnisGueltig);
}

TEST_F(SkizzeTest, HeadOfAPlantWithAFanOpensTheFanInput) {
  CSkizzenAnsicht* s = Oeffne(EinfachDatei(true));
  ASSERT_NE(s, nullptr);
  CZorvaneDoc& doc = Aktiver(*app)->Dokument().Doc();
  CNavigate* kopf = s->Wurzel();
  ASSERT_EQ(kopf->Art, ART_KOPF);
  QPoint p = Pixel(s, (kopf->Treffer.left + kopf->Treffer.right) / 2, (kopf->Treffer.top + kopf->Treffer.bottom) / 2);
  // Without a fan the head's click reaches the view as kind 7.
  QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, p);
  QApplication::processEvents();
  EXPECT_EQ(s->LetzteMeldung().WParam, ART_KOPF);
  // With a fan fitted the click opens the fan input instead, and the
  // status bar says so.
  doc.Sauger.m_Wert1 = 0;
  s->Aktualisiere();
  // The sketch is built anew (in the style the program registered): the
  // head's place is taken again.
  kopf = s->Wurzel();
  ASSERT_EQ(kopf->Art, ART_KOPF);
  p = Pixel(s, (kopf->Treffer.left + kopf->Treffer.right) / 2, (kopf->Treffer.top + kopf->Treffer.bottom) / 2);
  const auto vorher = s->LetzteMeldung();
  int gepostet = 0;
  s->PosteBefehl = [&gepostet](int befehl) { gepostet = befehl; };
  QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, p);
  QApplication::processEvents();
  EXPECT_EQ(gepostet, 41033);
  EXPECT_EQ(s->LetzteMeldung().LParam, vorher.LParam);
  Bewege(s, Pixel(s, 1240, 1240));
  kopf = s->Wurzel();
  p = Pixel(s, (kopf->Treffer.left + kopf->Treffer.right) / 2, (kopf->Treffer.top + kopf->Treffer.bottom) / 2);
  Bewege(s, p);
  EXPECT_EQ(app->HauptRahmen()->StatusFelder().front()->text().toStdString(), "linke Maustaste -> Eingabe Rauchsauger");
}

namespace {

CNavigate* Zeichner(CNavigate* wurzel, int art, int nummer) {
  std::vector<CNavigate*> alle;
  Sammle(wurzel, alle);
  for (CNavigate* d : alle)
    if (d->Art == art && d->Nummer == nummer) return d;
  return nullptr;
}

// The states of all drawers other than `ausser`.
int AndereMarken(CNavigate* wurzel, const CNavigate* ausser) {
  std::vector<CNavigate*> alle;
  Sammle(wurzel, alle);
  int n = 0;
  for (CNavigate* d : alle)
    if (d != ausser && d->Zustand != 0) ++n;
  return n;
}

}  // namespace

// The input master's "Navigieren" frame shows the plant's sketch: the
// component being edited is marked there and in the plant view, the mark
// follows the component, a click in the strip takes another component, and
// cancel leaves no mark.
TEST_F(SkizzeTest, EingabemasterMarkiertDieKomponenteInDerNavigationsskizze) {
  CSkizzenAnsicht* s = Oeffne(EinfachDatei(true));
  ASSERT_NE(s, nullptr);
  CSplitterFrame* r = Aktiver(*app);
  Befehl(32771);  // "Feuerstätte"
  zv::dlg::CZvnMasterDLG* m = r->Anlage()->m_Master;
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->isVisible());
  CKWXStatic* leiste = m->Navigationsleiste();
  ASSERT_NE(leiste, nullptr);
  EXPECT_TRUE(leiste->isVisible());
  EXPECT_GE(leiste->width(), 200);
  EXPECT_GE(leiste->height(), 150);
  // Inside the "Navigieren" frame.
  QWidget* rahmen = kwxui::GetDlgItem(m, zv::dlg::IDC_RAHMEN_NAVIGATION);
  ASSERT_NE(rahmen, nullptr);
  EXPECT_TRUE(rahmen->isAncestorOf(leiste));

  CNavigate* waerme = Zeichner(s->Wurzel(), ART_WAERME, 1);
  ASSERT_NE(waerme, nullptr);
  EXPECT_EQ(waerme->Zustand, 1);
  EXPECT_EQ(AndereMarken(s->Wurzel(), waerme), 0);
  // The strip draws the sketch with the element marked (inverted on white).
  leiste->repaint();
  const QImage bild = leiste->grab().toImage();
  ASSERT_FALSE(waerme->Treffer.Leer());
  const QPoint mitte = Pixel(leiste, (waerme->Treffer.left + waerme->Treffer.right) / 2,
                             (waerme->Treffer.top + waerme->Treffer.bottom) / 2);
  std::set<QRgb> farben;
  for (int y = 0; y < bild.height(); y += 3)
    for (int x = 0; x < bild.width(); x += 3) farben.insert(bild.pixel(x, y));
  EXPECT_GT(farben.size(), 3u) << "the strip stays empty";
  Foto(m, "master_navigation_feuerstaette");
  s->repaint();
  Foto(s, "ansicht_feuerstaette_markiert");

  // The chimney section's pages: the mark moves with them.
  Befehl(32785);
  CZorvaneDoc& doc = r->Dokument().Doc();
  ASSERT_GE(doc.EditSchorn, 0);
  CNavigate* schorn = Zeichner(s->Wurzel(), ART_SCHORN, doc.EditSchorn + 1);
  ASSERT_NE(schorn, nullptr);
  EXPECT_EQ(schorn->Zustand, 1);
  EXPECT_EQ(waerme->Zustand, 0);
  EXPECT_EQ(AndereMarken(s->Wurzel(), schorn), 0);

  // A click on the heat generator in the strip shows its pages.
  QTest::mouseClick(leiste, Qt::LeftButton, Qt::NoModifier, mitte);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(m->AktuelleArt(), zv::dlg::Objektart::Waerme);
  EXPECT_EQ(waerme->Zustand, 1);
  EXPECT_EQ(schorn->Zustand, 0);
  // Its hint names the part as the plant view does.
  EXPECT_NE(leiste->HinweisBei(QPoint(mitte.x() + 1, mitte.y())).find("Feuerst"), std::string::npos);

  qobject_cast<QAbstractButton*>(kwxui::GetDlgItem(m, 2))->click();  // "Abbruch"
  QApplication::processEvents();
  EXPECT_FALSE(m->isVisible());
  EXPECT_EQ(AndereMarken(s->Wurzel(), nullptr), 0);
}

// Multiple occupancy: the root names the edited heat generator by kind,
// occupancy and position; the strip draws the green mark the plant view
// leaves out; a click on another appliance's hot spot takes it.
TEST_F(SkizzeTest, EingabemasterMarkiertDieFeuerstaetteDerMehrfachbelegung) {
  CSkizzenAnsicht* s = Oeffne(MehrfachDatei(true));
  ASSERT_NE(s, nullptr);
  CSplitterFrame* r = Aktiver(*app);
  CZorvaneDoc& doc = r->Dokument().Doc();
  Befehl(32771);
  zv::dlg::CZvnMasterDLG* m = r->Anlage()->m_Master;
  ASSERT_NE(m, nullptr);
  CKWXStatic* leiste = m->Navigationsleiste();
  ASSERT_NE(leiste, nullptr);
  ASSERT_GE(doc.EditWaerme, 0);
  const CWaerme& w = *doc.WaermeListe[static_cast<std::size_t>(doc.EditWaerme)];
  CNavigate* wurzel = s->Wurzel();
  EXPECT_EQ(wurzel->GetZustand(ART_WAERME, w.Belegung, w.Position), 1);
  leiste->repaint();
  const QImage bild = leiste->grab().toImage();
  bool gruen = false;
  for (int y = 0; y < bild.height() && !gruen; ++y)
    for (int x = 0; x < bild.width() && !gruen; ++x) gruen = bild.pixel(x, y) == qRgb(0, 255, 0);
  EXPECT_TRUE(gruen) << "no mark in the strip";
  Foto(m, "master_navigation_mehrfach");

  // Another occupancy's heat generator, by its hot spot in the strip.
  const int e = SkizzenAusdehnungMF(doc.Aufbau.m_AnzBelegungen.Wert);
  // The strip searches its hot spots with the offset -1.
  int versatz = -1;
  wurzel->SucheHotspot(0, 0, versatz);
  CNavPosM ziel;
  for (auto& h : wurzel->Hotspots)
    if (h->Art == ART_WAERME && h->Belegung != w.Belegung) ziel = *h;
  ASSERT_EQ(ziel.Art, ART_WAERME);
  const QPoint p = PixelMF(leiste, e, (ziel.Rect.left + ziel.Rect.right) / 2 - versatz,
                           (ziel.Rect.top + ziel.Rect.bottom) / 2);
  QTest::mouseClick(leiste, Qt::LeftButton, Qt::NoModifier, p);
  QApplication::processEvents();
  QApplication::processEvents();
  const CWaerme& neu = *doc.WaermeListe[static_cast<std::size_t>(doc.EditWaerme)];
  EXPECT_EQ(neu.Belegung, ziel.Belegung);
  EXPECT_EQ(wurzel->GetZustand(ART_WAERME, ziel.Belegung, ziel.Nummer), 1);
  qobject_cast<QAbstractButton*>(kwxui::GetDlgItem(m, 2))->click();
  QApplication::processEvents();
  EXPECT_EQ(wurzel->Zustand, 0);
}

// "Global"/"Navigate" 0 leaves the frame without a sketch.
TEST_F(SkizzeTest, OhneNavigationKeineSkizzeImEingabemaster) {
  const std::string datei = EinfachDatei(false);
  Starte();
  ProfilSchreibeString("Global", "Navigate", "0");
  ASSERT_NE(app->OeffneDokument(datei), nullptr);
  QApplication::processEvents();
  Befehl(32771);
  zv::dlg::CZvnMasterDLG* m = Aktiver(*app)->Anlage()->m_Master;
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Navigationsleiste(), nullptr);
}

// A plant closed while its input master shows: the master hides and lets
// its sketch go before the plant goes, so nothing draws the closed plant.
TEST_F(SkizzeTest, SchliessenDerAnlageNimmtDemEingabemasterDieSkizze) {
  ASSERT_NE(Oeffne(EinfachDatei(true)), nullptr);
  Befehl(32771);
  QPointer<zv::dlg::CZvnMasterDLG> m = Aktiver(*app)->Anlage()->m_Master;
  ASSERT_TRUE(m && m->isVisible() && m->Navigationsleiste());
  Befehl(57602);  // "Schließen"
  if (m) {
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(m->Navigationsleiste(), nullptr);
  }
  QApplication::processEvents();
}
