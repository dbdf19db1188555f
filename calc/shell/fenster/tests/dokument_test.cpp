// The plant documents through the commands of the menu and the tool bar:
// new, open, save, save as, close with and without changes, calculate,
// undo, redo, and the recovery offer after an interrupted calculation.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextBrowser>
#include <filesystem>
#include <tuple>

#include "calc/dialogs/basis/master.h"
#include "calc/document/run/beispielanlage.h"
#include "calc/document/zorvanedoc.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/rahmen.h"
#include "fenster_umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "platform/system/files.h"

using namespace zv::fenster;
namespace fs = std::filesystem;

namespace fenster_test {

kwx::HeadlessMessages& Meldungen();

TEST_F(FensterTest, NewSaveSaveAsAndOpen) {
  Starte();
  KlickeKnopf(57600);
  ASSERT_EQ(app->Dokumente().size(), 1u);
  CPlanDokument* d = app->Dokumente().front();
  EXPECT_EQ(d->Titel(), "Einfachbelegung1");
  EXPECT_TRUE(d->Doc().IsModified());  // the first new plant after the start

  // Save without a path asks for one, with the file kind of the plant.
  wahl.Antworten.push_back(Pfad("anlage"));
  Befehl(57603);
  EXPECT_EQ(wahl.LetzterFilter, "Tarvelin 13384 einfach (*.zq1 *.ZQ1)");
  EXPECT_EQ(fs::path(wahl.LetzterVorschlag).filename(), "Einfachbelegung1.zq1");
  EXPECT_TRUE(fs::exists(Pfad("anlage.zq1")));
  EXPECT_FALSE(d->Doc().IsModified());
  EXPECT_EQ(d->Titel(), "anlage.zq1");

  // Save again: no dialog. Save as: always one.
  const int aufrufe = wahl.Aufrufe;
  KlickeKnopf(57603);
  EXPECT_EQ(wahl.Aufrufe, aufrufe);
  wahl.Antworten.push_back(Pfad("kopie.zq1"));
  Befehl(57604);
  EXPECT_TRUE(fs::exists(Pfad("kopie.zq1")));
  EXPECT_EQ(d->Doc().GetPathName(), Pfad("kopie.zq1"));
  // A cancelled save-as dialog stores nothing.
  Befehl(57604);
  EXPECT_EQ(d->Doc().GetPathName(), Pfad("kopie.zq1"));

  // Open: through the dialog; the same file again only activates its window.
  const std::string efh = EinfachDatei(true);
  wahl.Antworten.push_back(efh);
  KlickeKnopf(57601);
  ASSERT_EQ(app->Dokumente().size(), 2u);
  EXPECT_TRUE(app->AktivesDokument()->ErgebnisGueltig());
  EXPECT_EQ(app->AktivesDokument()->Doc().Projekt.Text(CProjekt::NUMMER), "EFH-1");
  wahl.Antworten.push_back(efh);
  Befehl(57601);
  EXPECT_EQ(app->Dokumente().size(), 2u);
  EXPECT_EQ(app->ZuletztGeoeffnet().front(), efh);

  // A file that is no plant opens nothing and says why.
  std::FILE* f = std::fopen(Pfad("kaputt.zq1").c_str(), "wb");
  std::fputs("keine Anlage", f);
  std::fclose(f);
  Meldungen().clear();
  wahl.Antworten.push_back(Pfad("kaputt.zq1"));
  Befehl(57601);
  EXPECT_EQ(app->Dokumente().size(), 2u);
  ASSERT_EQ(Fragen().size(), 1u);
  EXPECT_EQ(Fragen()[0], "Fehler beim Laden der Berechnung.\nLaden Sie die Berechnung erneut.");
}

// A save into a folder that cannot be written says so once, in German, and
// loses nothing: the plant keeps its file, its changed state and its window
// title, and the next save goes into its own file.
TEST_F(FensterTest, SpeichernInNichtBeschreibbarenOrdnerSagtEsEinmal) {
  CPlanDokument* d = Beispiel();
  ASSERT_NE(d, nullptr);
  const std::string eigene = d->Doc().GetPathName();
  d->Doc().SetModifiedFlag(1);
  // A file where the folder should be: not writable even for root.
  std::FILE* f = std::fopen(Pfad("kein_ordner").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  Meldungen().clear();
  wahl.Antworten.push_back(Pfad("kein_ordner/kopie.zq1"));
  Befehl(57604);
  ASSERT_EQ(Fragen().size(), 1u);
  EXPECT_EQ(Fragen()[0].rfind("Die Berechnung konnte nicht gespeichert werden:\n" + Pfad("kein_ordner/kopie.zq1"), 0), 0u)
      << Fragen()[0];
  EXPECT_EQ(d->Doc().GetPathName(), eigene);
  EXPECT_TRUE(d->Doc().IsModified());
  const auto vorher = fs::last_write_time(eigene);
  Meldungen().clear();
  Befehl(57603);
  EXPECT_TRUE(Fragen().empty());
  EXPECT_FALSE(d->Doc().IsModified());
  EXPECT_NE(fs::last_write_time(eigene), vorher);
}

// Two new plants of one day propose the same name (the project number of
// the project page); neither is saved over the other without a question
// that names the file, in the folder of the plant used last, not the one
// the program was started in. The file kind follows the occupancy at the
// save. Ended and started again, each file holds the plant saved into it.
TEST_F(FensterTest, ZweiNeueAnlagenErsetzenEinanderNichtOhneFrage) {
  Starte();
  fs::create_directories(Pfad("plaene"));
  app->MerkeZuletzt(Pfad("plaene/frueher.zq1"));
  auto projektdaten = [this](CPlanDokument* d) {
    Befehl(32783);
    zv::dlg::CZvnMasterDLG* m = Master(d);
    ASSERT_NE(m, nullptr);
    const auto* teil = m->AktuellesObjekt();
    for (int i = 0; i < 4 && m->isVisible() && m->AktuellesObjekt() == teil; ++i) {
      qobject_cast<QPushButton*>(kwxui::GetDlgItem(m, 1))->click();
      QApplication::processEvents();
    }
    if (m->isVisible()) qobject_cast<QPushButton*>(kwxui::GetDlgItem(m, 2))->click();
    QApplication::processEvents();
  };
  auto titel = [this](CPlanDokument* d) { return app->HauptRahmen()->FensterVon(d)->windowTitle().toStdString(); };

  KlickeKnopf(57600);
  CPlanDokument* a = app->AktivesDokument();
  projektdaten(a);
  const std::string nummer = a->Doc().Projekt.Text(CProjekt::NUMMER);
  ASSERT_FALSE(nummer.empty());
  ASSERT_EQ(nummer.back(), ' ');  // the proposal "<year> <district> "
  const std::string name = nummer.substr(0, nummer.size() - 1) + ".ZQ1";
  EXPECT_EQ(a->Doc().GetPathName(), "");
  const std::string datei = Pfad("plaene/" + name);

  // The first save asks, proposing the number's name in the last folder.
  wahl.Antworten.push_back(datei);
  Befehl(57603);
  EXPECT_EQ(wahl.LetzterVorschlag, datei);
  EXPECT_NE(fs::path(wahl.LetzterVorschlag).parent_path(), fs::current_path());
  ASSERT_TRUE(fs::exists(datei));
  const auto ersteDatei = zv::sys::readFile(datei);
  EXPECT_EQ(titel(a), name);

  // "Datei > Neu": a second plant with the same proposal and its own title.
  Befehl(57600);
  CPlanDokument* b = app->AktivesDokument();
  ASSERT_NE(b, a);
  projektdaten(b);
  EXPECT_EQ(b->Doc().VorgeschlagenerDateiname(), name);
  EXPECT_NE(titel(b), titel(a));
  b->Doc().SetzeBemerkung("die zweite Anlage");
  // Its save proposes the same file; replacing it is asked, "Nein" shows
  // the dialog again, and cancelling it writes nothing.
  Meldungen().clear();
  Meldungen().scriptAnswer(kwx::Answer::No);
  wahl.Antworten.push_back(datei);
  wahl.Antworten.push_back(std::nullopt);
  const int aufrufe = wahl.Aufrufe;
  Befehl(57603);
  EXPECT_EQ(wahl.LetzterVorschlag, datei);
  EXPECT_EQ(wahl.Aufrufe, aufrufe + 2);
  ASSERT_EQ(Fragen().size(), 1u);
  EXPECT_EQ(Fragen()[0], "Die Datei\n" + datei + "\ngibt es schon. Soll sie durch diese Berechnung ersetzt werden?");
  EXPECT_EQ(zv::sys::readFile(datei), ersteDatei);
  EXPECT_TRUE(b->Doc().IsModified());
  EXPECT_EQ(b->Doc().GetPathName(), "");

  // "Ja" replaces it; then the first plant's own file has changed: its
  // save asks, and "Nein" leads to "Speichern unter".
  Meldungen().clear();
  Meldungen().scriptAnswer(kwx::Answer::Yes);
  wahl.Antworten.push_back(datei);
  Befehl(57603);
  EXPECT_EQ(b->Doc().GetPathName(), datei);
  EXPECT_NE(zv::sys::readFile(datei), ersteDatei);
  app->HauptRahmen()->Bereich()->setActiveSubWindow(app->HauptRahmen()->FensterVon(a));
  QApplication::processEvents();
  ASSERT_EQ(app->AktivesDokument(), a);
  a->Doc().SetzeBemerkung("die erste Anlage");
  Meldungen().clear();
  Meldungen().scriptAnswer(kwx::Answer::No);
  const std::string zweiteDatei = Pfad("plaene/erste");
  wahl.Antworten.push_back(zweiteDatei);
  Befehl(57603);
  ASSERT_EQ(Fragen().size(), 1u);
  EXPECT_NE(Fragen()[0].find("wurde geändert, seit diese Berechnung sie geöffnet oder gespeichert hat"),
            std::string::npos);
  EXPECT_EQ(wahl.LetzterVorschlag, datei);
  EXPECT_EQ(a->Doc().GetPathName(), zweiteDatei + ".zq1");

  // A third plant becomes one of multiple occupancy after its project data
  // named it: title and file kind follow.
  Befehl(57600);
  CPlanDokument* c = app->AktivesDokument();
  projektdaten(c);
  zv::run::BaueBeispielMehrfamilienhaus(c->Doc());
  c->SetzeAktuell();
  EXPECT_EQ(c->Titel(), "Mehrfachbelegung3");
  wahl.Antworten.push_back(Pfad("plaene/mfh.zq1"));
  Befehl(57603);
  EXPECT_EQ(fs::path(wahl.LetzterVorschlag).filename(), nummer.substr(0, nummer.size() - 1) + ".ZQ3");
  EXPECT_EQ(wahl.LetzterFilter, "Tarvelin 13384 mehrfach (*.zq3 *.ZQ3)");
  EXPECT_EQ(c->Doc().GetPathName(), Pfad("plaene/mfh.zq3"));
  EXPECT_FALSE(fs::exists(Pfad("plaene/mfh.zq1")));

  // Ended and started again: each file opens with the plant saved into it.
  Starte();
  for (const auto& [pfad, bemerkung, mehrfach] :
       {std::tuple{datei, "die zweite Anlage", false}, std::tuple{zweiteDatei + ".zq1", "die erste Anlage", false},
        std::tuple{Pfad("plaene/mfh.zq3"), "", true}}) {
    CPlanDokument* d = app->OeffneDokument(pfad);
    ASSERT_NE(d, nullptr) << pfad;
    EXPECT_EQ(d->Doc().Bemerkung.Text, bemerkung) << pfad;
    EXPECT_EQ(d->IstMehrfach(), mehrfach) << pfad;
    EXPECT_EQ(d->Doc().Projekt.Text(CProjekt::NUMMER), nummer) << pfad;
  }
}

// The verdict a calculated plant's file brings along is shown only while
// its values pass the input check: with a chimney height of -10 m written
// into the file, the plant opens through the menu as not calculated, its
// chimney to be checked, and the message names the value.
TEST_F(FensterTest, AFileWithAnImpossibleValueShowsNoStoredVerdict) {
  const std::string efh = EinfachDatei(true);
  const std::string kaputt = Pfad("hoehe_minus_10.zq1");
  {
    CZorvaneDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(efh));
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    doc.SchornListe[0]->WirksameHoehe.Wert = -10.0;
    ASSERT_TRUE(doc.OnSaveDocument(kaputt));
  }
  const auto verdikt = [this](const std::string& pfad) {
    Meldungen().clear();
    wahl.Antworten.push_back(pfad);
    Befehl(57601);
    CPlanDokument* d = app->AktivesDokument();
    EXPECT_NE(d, nullptr);
    const auto* label = d ? app->HauptRahmen()->FensterVon(d)->findChild<QLabel*>("Ergebnis") : nullptr;
    EXPECT_NE(label, nullptr);
    return label ? label->text().toStdString() : std::string();
  };
  Starte();
  const std::string gut = verdikt(efh);
  EXPECT_TRUE(gut.find("nachgewiesen") != std::string::npos || gut.find("nicht alle erfüllt") != std::string::npos)
      << gut;
  EXPECT_TRUE(Fragen().empty());

  const std::string text = verdikt(kaputt);
  EXPECT_NE(text.find("Nicht berechnet."), std::string::npos) << text;
  EXPECT_EQ(text.find("nachgewiesen"), std::string::npos) << text;
  EXPECT_FALSE(app->AktivesDokument()->ErgebnisGueltig());
  EXPECT_EQ(app->AktivesDokument()->Doc().SchornListe[0]->EingabeStatus, 2);
  ASSERT_EQ(Fragen().size(), 1u);
  EXPECT_NE(Fragen()[0].find("Schornstein 1: wirksame Höhe: "), std::string::npos) << Fragen()[0];
}

TEST_F(FensterTest, CloseAsksOnlyForChangesAndKeepsThePlantOnCancel) {
  const std::string efh = EinfachDatei(false);
  Starte();
  // Unchanged: closes without a question.
  ASSERT_NE(app->OeffneDokument(efh), nullptr);
  Befehl(57602);
  EXPECT_TRUE(app->Dokumente().empty());
  EXPECT_TRUE(Fragen().empty());
  EXPECT_EQ(app->HauptRahmen()->MenuRessource(), 128);

  struct Fall {
    kwx::Answer antwort;
    bool bleibtOffen, gespeichert;
  };
  for (const Fall& f : {Fall{kwx::Answer::Cancel, true, false}, Fall{kwx::Answer::No, false, false},
                        Fall{kwx::Answer::Yes, false, true}}) {
    SCOPED_TRACE(static_cast<int>(f.antwort));
    CPlanDokument* d = app->OeffneDokument(efh);
    ASSERT_NE(d, nullptr);
    d->Doc().SetModifiedFlag(1);
    const auto vorher = fs::last_write_time(efh);
    Meldungen().clear();
    Meldungen().scriptAnswer(f.antwort);
    // Through the window's close box, as the user closes it.
    app->HauptRahmen()->FensterVon(d)->close();
    QApplication::processEvents();
    ASSERT_EQ(Fragen().size(), 1u);
    EXPECT_EQ(Fragen()[0], "Änderungen in einfamilienhaus_neu.zq1 speichern?");
    EXPECT_EQ(Meldungen().requests()[0].buttons, kwx::Buttons::YesNoCancel);
    EXPECT_EQ(app->Dokumente().size(), f.bleibtOffen ? 1u : 0u);
    EXPECT_EQ(fs::last_write_time(efh) != vorher, f.gespeichert);
    if (f.bleibtOffen) {
      d->Doc().SetModifiedFlag(0);
      Befehl(57602);
    }
  }
}

TEST_F(FensterTest, CalculateFromMenuAndToolBarThenUndoAndRedo) {
  const std::string efh = EinfachDatei(false);
  Starte();
  CPlanDokument* d = app->OeffneDokument(efh);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->ErgebnisGueltig());
  EXPECT_FALSE(Aktiv(40018));
  EXPECT_FALSE(Aktiv(40019));

  Befehl(40005);  // "&Berechnung durchführen"
  EXPECT_TRUE(d->ErgebnisGueltig());
  CSplitterFrame* r = RahmenVon(app->HauptRahmen()->FensterVon(d));
  EXPECT_TRUE(r->Funk()->Browser()->toHtml().contains("OK") || !r->Funk()->Browser()->toPlainText().isEmpty());
  // What the proof shows of a calculation: the head's figures and the pane.
  const auto nachweis = [&] {
    const auto* e = d->Doc().SKopf.AnzahlErgebnisse() > 0 ? d->Doc().SKopf.Ergebnisse[0].get() : nullptr;
    return std::make_tuple(d->ErgebnisGueltig(), e ? e->Pz : -1.0, e ? e->Tiob : -1.0,
                           r->Funk()->Browser()->toPlainText().toStdString());
  };
  const auto erster = nachweis();

  // A changed plant, calculated from the tool bar's "Ergebnis".
  const double laenge = d->Doc().SchornListe.at(0)->Laenge.Wert;
  d->Doc().SchornListe.at(0)->Laenge.Wert = laenge + 1.0;
  d->Doc().ErgebnisGueltig = 0;
  KlickeKnopf(40005);
  EXPECT_TRUE(d->ErgebnisGueltig());
  ASSERT_TRUE(Aktiv(40018));

  const auto zweiter = nachweis();
  ASSERT_NE(std::get<1>(erster), std::get<1>(zweiter));

  // Undo and redo bring back each calculation's plant with its results, as
  // the proof showed them.
  KlickeKnopf(40018);  // "Rückgängig"
  EXPECT_DOUBLE_EQ(d->Doc().SchornListe.at(0)->Laenge.Wert, laenge);
  EXPECT_EQ(nachweis(), erster);
  ASSERT_TRUE(Aktiv(40019));
  Befehl(40019);  // "Wieder&herstellen"
  EXPECT_DOUBLE_EQ(d->Doc().SchornListe.at(0)->Laenge.Wert, laenge + 1.0);
  EXPECT_EQ(nachweis(), zweiter);
  EXPECT_FALSE(Aktiv(40019));
}

TEST_F(FensterTest, InterruptedCalculationIsOfferedAtTheNextStart) {
  const std::string mfh = MehrfachDatei(false);
  Starte();
  {
    CPlanDokument* d = app->OeffneDokument(mfh);
    ASSERT_NE(d, nullptr);
    // The calculation writes the recovery file first; a program that dies
    // during the run leaves it behind (no exit routine here).
    d->Doc().SetzeAktuell();
    ASSERT_TRUE(d->Doc().SchreibeWiederherstellung());
  }
  ASSERT_TRUE(CZorvaneApp::TempDateiVorhanden());

  // "No" leads to the start dialog: not asked here, so it is answered
  // "Abbruch" at once by the scripted dialog path below.
  Meldungen().clear();
  Meldungen().scriptAnswer(kwx::Answer::No);
  Starte();
  EXPECT_FALSE(app->FrageWiederherstellen());
  EXPECT_TRUE(app->Dokumente().empty());

  // The full interactive start: the question comes before the start
  // dialog, "Ja" loads the plant and skips the dialog.
  Meldungen().clear();
  Meldungen().scriptAnswer(kwx::Answer::Yes);
  Starte(true);
  ASSERT_EQ(Fragen().size(), 1u);
  EXPECT_NE(Fragen()[0].find("Tarvelin 13384 wurde bei der letzten Benutzung nicht ordnungsgemäß beendet."),
            std::string::npos);
  ASSERT_EQ(app->Dokumente().size(), 1u);
  CPlanDokument* d = app->Dokumente().front();
  EXPECT_TRUE(d->IstMehrfach());
  EXPECT_EQ(d->Doc().Projekt.Text(CProjekt::NUMMER), "MFH-3");
  EXPECT_TRUE(d->Doc().IsModified());
  // A normal end removes the file: the next start asks nothing.
  app->ExitInstance();
  EXPECT_FALSE(CZorvaneApp::TempDateiVorhanden());
}

}  // namespace fenster_test
