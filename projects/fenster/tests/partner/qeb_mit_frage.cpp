// QEB as a user has it open while another program hands it a project: the
// real program (its start, its topics, its load with the question whether
// the changed quotation is to be saved), with a quotation changed and not
// saved. The user answers every question of QEB after `bedenkzeit` ms,
// "Nein" where there is one, and closes any other window. What happens is
// written to the log, a line each: "zu: <title of a window closed>",
// "bereit", "frage: <text>", "nein", "geladen <projekt>". Before it is
// ready it saves the project `projekt` (a section with one article, to be
// seen again today) in the year of the trade database, as its user did
// earlier.
//
//   qeb_mit_frage <profil> <VarnHANDEL.ini> <socket folder> <log> <bedenkzeit ms> <projekt>
#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <string>

#include "kwxlib/dde/ddesrv.h"
#include "kwxlib/ui/auswahldialoge.h"
#include "kwxlib/ui/texte.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/projects/handel_ini.h"
#include "quote/projects/prj_ablage.h"
#include "quote/shell/fenster/qebprogramm.h"

int main(int argc, char** argv) {
  if (argc != 7) return 2;
  const std::string log = argv[4];
  const int bedenkzeit = std::atoi(argv[5]);
  auto schreibe = [&log](const std::string& zeile) {
    std::ofstream(log, std::ios::app) << zeile << "\n" << std::flush;
  };
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  kwxui::RegistriereTexte();
  kwxui::RegistriereQtMeldungen();
  SetHandelIniPfad(argv[2]);
  DDESetSocketDir(argv[3]);

  // The user at the screen.
  QTimer benutzer;
  QElapsedTimer seit;
  QWidget* offen = nullptr;
  QObject::connect(&benutzer, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    auto* frage = qobject_cast<QMessageBox*>(w);
    if (!frage) {
      if (auto* d = qobject_cast<QDialog*>(w)) {
        schreibe("zu: " + d->windowTitle().toStdString());
        d->reject();
      }
      return;
    }
    if (w != offen) {
      offen = w;
      seit.start();
      schreibe("frage: " + frage->text().toStdString());
      return;
    }
    if (seit.elapsed() < bedenkzeit) return;
    offen = nullptr;
    // The program's boxes carry their own German buttons.
    for (QAbstractButton* knopf : frage->buttons())
      if (frage->buttonRole(knopf) == QMessageBox::NoRole) {
        schreibe("nein");
        knopf->click();
        return;
      }
    frage->accept();
  });
  benutzer.start(20);

  CQebProgramm programm;
  programm.ProfilDatei = argv[1];
  programm.InitInstance("");
  CQEBDoc& doc = programm.Dokument();
  // The project saved earlier, into the section the window shows.
  if (doc.Abschnitte.empty()) doc.NeuerAbschnitt();
  CQebAbschnitt& abschnitt = *doc.Abschnitte.front();
  abschnitt.Bezeich.Text = "Schornstein Haus 1";
  CQebArtikel* zeile = abschnitt.NeueZeile();
  zeile->ArtNr.Text = "44-100-130";
  zeile->Bezeich1.Text = "Wandfutter";
  zeile->Anzahl.Wert = 1;
  zeile->PreisEuro = zeile->Preis.Wert = 12.34;
  doc.Projekt.Text(CQebProjekt::NUMMER) = argv[6];
  doc.Wiedervorlage.Text = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
  if (!SaveProjekt(doc)) schreibe("nicht gespeichert");
  // Changed by the user and not saved.
  doc.Projekt.Text(CQebProjekt::NUMMER) = "Entwurf";
  doc.SetModifiedFlag(true);
  schreibe("bereit");

  QTimer beobachter;
  std::string zuletzt = "Entwurf";
  QObject::connect(&beobachter, &QTimer::timeout, [&] {
    const std::string nr = doc.Projekt.Text(CQebProjekt::NUMMER);
    if (nr == zuletzt) return;
    zuletzt = nr;
    schreibe("geladen " + nr);
  });
  beobachter.start(20);
  const int status = app.exec();
  programm.ExitInstance();
  return status;
}
