#include "projects/fenster/anwendung.h"

#include <QApplication>
#include <QLabel>
#include <QSocketNotifier>
#include <memory>

#include "kwxlib/core/messages.h"
#include "kwxlib/dde/dde.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/anzeige.h"
#include "kwxlib/ui/auswahldialoge.h"
#include "kwxlib/ui/texte.h"
#include "kwxlib/ui/uebersetzung.h"
#include "platform/system/paths.h"
#include "projects/fenster/hauptfenster.h"
#include "projects/fenster/suchformular.h"
#include "projects/model/prj_einstellungen.h"
#include "projects/model/qeb_aufruf.h"
#include "projects/model/recset.h"
#include "projects/model/suchdokument.h"
#include "quote/projects/handel_ini.h"

namespace varnprj {

Anwendung& App() {
  static Anwendung a;
  return a;
}

namespace {

// The notice while a project table is brought up to date.
std::unique_ptr<QLabel>& Hinweisfenster() {
  static std::unique_ptr<QLabel> w;
  return w;
}

void ZeigeHinweis(const std::string& text) {
  auto& w = Hinweisfenster();
  if (text.empty()) {
    w.reset();
    return;
  }
  w = std::make_unique<QLabel>(QString::fromStdString(text));
  w->setWindowTitle("VarnPROJEKT");
  w->setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
  w->setMargin(20);
  w->show();
  QApplication::processEvents();
}

}  // namespace

bool InitInstance() {
  LiesEinstellungen();
  CRecSet& db = RecSet();
  db.Hinweis = ZeigeHinweis;
  db.StrukHooks.showStop = [](const std::string& text) {
    kwx::messages().messageBox(text, "", kwx::Buttons::Ok, kwx::Icon::Error);
  };
  bool beenden = false;
  db.StrukHooks.requestQuit = [&beenden] { beenden = true; };
  db.OeffneDatenbank();
  if (beenden) return false;  // another program holds a table that must be converted

  // Help requests through the program's one mapping: the main window's
  // context, and that of a window without one of its own (the user's
  // address, which the help finds by its title), on the main topic.
  kwxui::SetzeHilfeProgramm("VarnPROJEKT");
  kwxui::SetzeHilfeAbbildung(
      [](unsigned kontext) { return kontext == 0x20080 || kontext == 0 ? 4 : static_cast<int>(kontext); });
  kwxui::RichteHilfeTasteEin();
  static CVarnPROJEKTDoc doc;
  App().Doc = &doc;
  auto* fenster = new CMainFrame(doc);
  App().Fenster = fenster;
  LiesAnwenderdaten(false, [fenster] { fenster->OnAnwender(); });
  fenster->View()->OnInitialUpdate();

  DDEServerStarten();
  DDETopicAnmelden(kTopic, &DdeObjekt(), &DdeObjekt(), &DdeObjekt());
  if (DDEWatchFd() >= 0) {
    auto* melder = new QSocketNotifier(DDEWatchFd(), QSocketNotifier::Read, fenster);
    QObject::connect(melder, &QSocketNotifier::activated, [] { DDEHandlePending(); });
  }
  fenster->ActivateFrame();
  doc.LiesDruckflags();
  return true;
}

void ExitInstance() { DDEServerBeenden(); }

int StarteVarnPROJEKT(int argc, char** argv) {
  if (!kwxui::PruefeAnzeige("VarnPROJEKT", 3)) return 3;
  QApplication app(argc, argv);
  kwxui::AnzeigeGeoeffnet();
  QApplication::setApplicationName("VarnPROJEKT");
  kwxui::LadeQtUebersetzungen();
  kwxui::RegistriereTexte();
  kwxui::RegistriereQtMeldungen();
  // The first start of the suite gets a trade database of its own.
  if (std::string meldung; !RichteHandelsdatenbankEin(&meldung))
    kwx::messages().messageBox(meldung, "VarnPROJEKT", kwx::Buttons::Ok, kwx::Icon::Warning);
  if (!InitInstance()) return 0;
  const int r = app.exec();
  ExitInstance();
  delete App().Fenster;
  App().Fenster = nullptr;
  return r;
}

}  // namespace varnprj
