// The plant documents through the commands of the menu and the tool bar:
// new, open, save, save as, close with and without changes, calculate,
// undo, redo, and the recovery offer after an interrupted calculation.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextBrowser>
#include <filesystem>

#include "calc/document/zorvanedoc.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/rahmen.h"
#include "fenster_umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"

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

  // A changed plant, calculated from the tool bar's "Ergebnis".
  const double laenge = d->Doc().SchornListe.at(0)->Laenge.Wert;
  d->Doc().SchornListe.at(0)->Laenge.Wert = laenge + 1.0;
  d->Doc().ErgebnisGueltig = 0;
  KlickeKnopf(40005);
  EXPECT_TRUE(d->ErgebnisGueltig());
  ASSERT_TRUE(Aktiv(40018));

  KlickeKnopf(40018);  // "Rückgängig"
  EXPECT_DOUBLE_EQ(d->Doc().SchornListe.at(0)->Laenge.Wert, laenge);
  ASSERT_TRUE(Aktiv(40019));
  Befehl(40019);  // "Wieder&herstellen"
  EXPECT_DOUBLE_EQ(d->Doc().SchornListe.at(0)->Laenge.Wert, laenge + 1.0);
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
