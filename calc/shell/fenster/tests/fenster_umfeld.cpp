/*
 * Gives each window test a real application on a throwaway folder and the means to drive it. SetUp
 * lays down a profile and copies of the databases there, Starte builds the application on that
 * folder, and the example builders save documents into it and can open them. Tests then act
 * through command ids, while file choices come from a queue and messages go to a shared collector
 * instead of a user. SetUp must run before Starte, and TearDown drops the application before it
 * removes the folder.
 */
#include "fenster_umfeld.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <stdlib.h>

#include "calc/document/run/beispielanlage.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/dialogs/basis/master.h"
#include "calc/shell/fenster/dialoge/druckverh.h"
#include "calc/shell/fenster/rahmen.h"
#include "calc/shell/planungsdaten.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/hilfe.h"
#include "platform/system/files.h"
#include "kwxlib/ui/testbasis/layout.h"

namespace fenster_test {

namespace fs = std::filesystem;

kwx::HeadlessMessages& Meldungen();

// Each call takes one answer from the front of the queue. An empty queue gives nullopt, but the
// call is still counted and its arguments are kept for the test to check.
std::optional<std::string> SkriptDateiwahl::Oeffnen(QWidget*, const std::string& ordner, const std::string& filter) {
  ++Aufrufe;
  LetzterFilter = filter;
  LetzterOrdner = ordner;
  if (Antworten.empty()) return std::nullopt;
  auto a = Antworten.front();
  Antworten.pop_front();
  return a;
}

std::optional<std::string> SkriptDateiwahl::Speichern(QWidget*, const std::string& vorschlag,
                                                      const std::string& filter) {
  ++Aufrufe;
  LetzterFilter = filter;
  LetzterVorschlag = vorschlag;
  if (Antworten.empty()) return std::nullopt;
  auto a = Antworten.front();
  Antworten.pop_front();
  return a;
}

// The function-local static outlives the single test, so what one test collected would show up in
// the next if SetUp did not clear it.
kwx::HeadlessMessages& Meldungen() {
  static kwx::HeadlessMessages m;
  return m;
}

// Polls every 10 ms, because a modal dialog blocks the code that opened it and only its own event
// loop still delivers timer ticks. The callback uses this, so the timer is held by m_Takt and ends
// with the object.
DruckverhaeltnisseAbbrechen::DruckverhaeltnisseAbbrechen() {
  auto* takt = new QTimer;
  m_Takt.reset(takt);
  QObject::connect(takt, &QTimer::timeout, [this] {
    // The cast lets only this one dialog type through; any other modal dialog stays open for
    // BeiDialog or the test itself.
    if (auto* d = dynamic_cast<zv::fensterdlg::CDlgDruckVerH*>(QApplication::activeModalWidget());
        d && d->isVisible()) {
      ++Gezeigt;
      d->accept();
    }
  });
  takt->start(10);
}

DruckverhaeltnisseAbbrechen::~DruckverhaeltnisseAbbrechen() = default;

void FensterTest::SetUp() {
  druckWaechter = std::make_unique<DruckverhaeltnisseAbbrechen>();
  // mkdtemp replaces the six X in place, so the template has to be a writable string and holds the
  // real folder name afterwards.
  std::string muster = (std::filesystem::temp_directory_path() / "zv_fenster_XXXXXX").string();
  ASSERT_NE(mkdtemp(muster.data()), nullptr);
  ordner = muster;
  SetzeProgrammProfil(ordner + "/Tarvelin13384.ini");
  // Not the first start (that asks for the user's address; its own test).
  ProfilSchreibeString("Global", "1stemal", "0");
  // The terms of the heat-generator database accepted and the database not
  // old (the heat-generator pages ask for both once; their own tests).
  ProfilSchreibeString("WRZ", "Haftung", "1");
  ProfilSchreibeString("Datenbank", "Anzeige_W", "1");
  Meldungen().clear();
  kwx::setMessages(&Meldungen());
  for (const auto& e : fs::directory_iterator(ZV_BINARY_ROOT "/data/db"))
    fs::copy_file(e.path(), ordner + "/" + e.path().filename().string());
  // These globals keep their values between tests in one process, so they are put back here.
  g_StartModus = StartModus{};
  g_LetztesLadenVollstaendig = 1;
  // The program's help as the package installs it.
  kwxui::SetzeHilfeOrdner(ZV_SOURCE_ROOT "/data/hilfe/Tarvelin13384");
}

void FensterTest::TearDown() {
  app.reset();
  druckWaechter.reset();
  QApplication::processEvents();
  for (QWidget* w : QApplication::topLevelWidgets()) w->deleteLater();
  QApplication::processEvents();
  kwx::setMessages(nullptr);
  SetzeProgrammProfil("");
  std::error_code ec;
  fs::remove(CZorvaneDoc::WiederherstellungsPfad(), ec);
  fs::remove_all(ordner, ec);
}

void FensterTest::Starte(bool interaktiv) { Starte(zv::shell::StartParameter{}, interaktiv); }

// The old application is destroyed before the new one is built; make_unique alone would have both
// alive for a moment. Pointers to windows or documents of the old one are dead after this call. A
// failed ASSERT leaves only this function, and the caller runs on.
void FensterTest::Starte(const zv::shell::StartParameter& p, bool interaktiv) {
  app.reset();
  zv::shell::Umgebung u;
  u.ProgrammOrdner = ordner;
  u.DatenbankOrdner = ordner;
  app = std::make_unique<zv::fenster::CZorvaneApp>(p, u);
  app->SetzeDateiwahl(&wahl);
  ASSERT_TRUE(app->InitInstance(interaktiv));
  app->HauptRahmen()->resize(1280, 800);
  QApplication::processEvents();
}

namespace {

// The example is calculated as the batch mode does, away from the program's
// windows: what the run posts (the end of an automatic run) does not reach
// them.
void Rechne(CZorvaneDoc& doc) {
  DokumentDialoge* fenster = &Dialoge();
  SetzeDokumentDialoge(nullptr);
  // Puts the dialogs back on every way out, also when the calculation throws. It is declared
  // before lauf, so lauf is destroyed while the dialogs are still detached.
  struct Zurueck {
    DokumentDialoge* d;
    ~Zurueck() { SetzeDokumentDialoge(d); }
  } zurueck{fenster};
  zv::run::CRechenlauf lauf(doc);
  lauf.Automatisch = true;
  lauf.OnBerechnen();
}

}  // namespace

// The single-occupancy example of the demo (the batch mode's input file).
std::string FensterTest::EinfachDatei(bool berechnet) {
  if (!app) Starte();
  // The two variants have different names, so one test can hold the calculated and the
  // uncalculated file side by side.
  const std::string pfad = Pfad(berechnet ? "einfamilienhaus.zq1" : "einfamilienhaus_neu.zq1");
  CZorvaneDoc doc;
  doc.SetzeAktuell();
  zv::shell::CPlanungsDaten daten;
  daten.Lese(*zv::sys::readFile(ZV_EXAMPLES "/einfamilienhaus.in"));
  EXPECT_EQ(zv::shell::BaueStapelAnlage(doc, daten), "");
  doc.Projekt.Text(CProjekt::NUMMER) = "EFH-1";
  if (berechnet) {
    Rechne(doc);
    EXPECT_EQ(doc.ErgebnisGueltig, 1);
  }
  std::string fehler;
  EXPECT_TRUE(doc.OnSaveDocument(pfad, &fehler)) << fehler;
  return pfad;
}

// Starte runs again after the file is written, so the document opens in a fresh application. The
// result belongs to that application's session and may be null, which is recorded as a failure.
zv::fenster::CPlanDokument* FensterTest::Beispiel() {
  const std::string datei = EinfachDatei(true);
  Starte();
  zv::fenster::CPlanDokument* d = app->OeffneDokument(datei);
  EXPECT_NE(d, nullptr);
  QApplication::processEvents();
  return d;
}

// The demo's three boilers on one chimney, with their curves.
std::string FensterTest::MehrfachDatei(bool berechnet) {
  if (!app) Starte();
  const std::string pfad = Pfad(berechnet ? "mehrfamilienhaus.zq3" : "mehrfamilienhaus_neu.zq3");
  CZorvaneDoc doc;
  zv::run::BaueBeispielMehrfamilienhaus(doc);
  // The curves have to be in place before Rechne, which calculates from the document as it stands.
  for (auto& w : doc.WaermeListe) zv::run::SetzeOelkesselKennlinien(*w);
  doc.Projekt.Text(CProjekt::NUMMER) = "MFH-3";
  if (berechnet) {
    Rechne(doc);
    EXPECT_EQ(doc.ErgebnisGueltig, 1);
  }
  std::string fehler;
  EXPECT_TRUE(doc.OnSaveDocument(pfad, &fehler)) << fehler;
  return pfad;
}

zv::dlg::CZvnMasterDLG* FensterTest::Master(zv::fenster::CPlanDokument* d) {
  if (!app || !app->HauptRahmen()) return nullptr;
  zv::fenster::CSplitterFrame* r = zv::fenster::RahmenVon(app->HauptRahmen()->FensterVon(d));
  return r ? r->Anlage()->m_Master : nullptr;
}

// Returns 0 only for an unknown id. A disabled action is recorded as a failure and still gives 1,
// though Qt ignores the trigger. If the command opens a modal dialog, trigger does not return
// until it closes, so BeiDialog has to be set up first.
int FensterTest::Befehl(int id) {
  QAction* a = app->HauptRahmen()->Aktion(id);
  EXPECT_NE(a, nullptr) << id;
  if (!a) return 0;
  app->AktualisiereBefehle();
  EXPECT_TRUE(a->isEnabled()) << id;
  a->trigger();
  QApplication::processEvents();
  return 1;
}

// Unlike Befehl, this stops at a disabled button and sends no click.
void FensterTest::KlickeKnopf(int id) {
  app->AktualisiereBefehle();
  QWidget* k = app->HauptRahmen()->Knopf(id);
  ASSERT_NE(k, nullptr) << id;
  ASSERT_TRUE(k->isEnabled()) << id;
  QTest::mouseClick(k, Qt::LeftButton);
  QApplication::processEvents();
}

bool FensterTest::Aktiv(int id) {
  app->AktualisiereBefehle();
  QAction* a = app->HauptRahmen()->Aktion(id);
  return a && a->isEnabled();
}

std::vector<std::string> FensterTest::Fragen() const {
  std::vector<std::string> t;
  for (const auto& r : Meldungen().requests()) t.push_back(r.text);
  return t;
}

void FensterTest::Bild(QWidget* w, const std::string& name) {
  const QString datei = QString(ZV_SHOTS) + "/" + QString::fromStdString(name) + ".png";
  // A name may name a folder of its own ("anlage/...").
  QDir().mkpath(QFileInfo(datei).absolutePath());
  // Every picture of a window is also its layout check, shown as the user sees it.
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(w)) << name;
  EXPECT_TRUE(w->grab().save(datei)) << datei.toStdString();
}

// Returns at once if the condition already holds, otherwise keeps events running for about 5
// seconds. The last check counts a condition that came true in the final pass.
bool Warte(const std::function<bool()>& bedingung) {
  QElapsedTimer uhr;
  uhr.start();
  while (!bedingung() && uhr.elapsed() < 5000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QTest::qWait(5);
  }
  return bedingung();
}

// Call this before the step that opens the dialog. After 5 seconds without a modal window the
// timer gives up, schritt never runs and no failure is recorded, so the test should check for the
// effect of schritt.
void BeiDialog(std::function<void(QWidget*)> schritt) {
  auto* timer = new QTimer;
  auto uhr = std::make_shared<QElapsedTimer>();
  uhr->start();
  QObject::connect(timer, &QTimer::timeout, [timer, schritt, uhr] {
    QWidget* d = QApplication::activeModalWidget();
    if ((d && d->isVisible()) || uhr->elapsed() > 5000) {
      // Stopped before schritt runs, since schritt may spin an event loop of its own and a further
      // tick would call it a second time. deleteLater is used because the timer is still emitting
      // its signal here.
      timer->stop();
      timer->deleteLater();
      if (d) schritt(d);
    }
  });
  timer->start(10);
}

}  // namespace fenster_test
