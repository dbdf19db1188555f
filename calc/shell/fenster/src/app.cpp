#include "calc/shell/fenster/app.h"
#include "calc/shell/fenster/skizze/druck.h"
#include "calc/results/zvnprint/bericht_mail.h"

#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTextBrowser>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "calc/dialogs/abgas/fragen.h"
#include "calc/document/exchange/anlagentext.h"
#include "calc/masterdata/anwender.h"
#include "calc/masterdata/bemerkung.h"
#include "kwxlib/ui/controlid.h"
#include "calc/masterdata/orte.h"
#include "calc/masterdata/projekt_seite.h"
#include "calc/masterdata/schorndb.h"
#include "calc/tables/kleine_tabellen.h"
#include "calc/tables/plzort_tabelle.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/components/modul.h"
#include "calc/shell/fenster/dde_thema.h"
#include "calc/shell/onlinedienst.h"
#include "calc/shell/fenster/dialoge/befehle.h"
#include "calc/shell/fenster/dialoge/voreinstellung.h"
#include "calc/physics/umgebung.h"
#include "calc/shell/fenster/skizze2/stil2.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/druckereinrichtung.h"
#include "calc/shell/fenster/eingabe.h"
#include "calc/shell/fenster/fortschritt.h"
#include "calc/shell/fenster/rahmen.h"
#include "calc/shell/fenster/sprache.h"
#include "calc/shell/fenster/startbild.h"
#include "calc/shell/fenster/startdialog.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/dde/ddesrv.h"
#include "kwxlib/ui/auswahldialoge.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/texte.h"
#include "kwxlib/ui/uebersetzung.h"
#include "platform/profile/inidienste.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "platform/text/codepage.h"

namespace zv::fenster {

namespace fs = std::filesystem;

namespace {

CZorvaneApp* g_App = nullptr;

constexpr const char* kTitel = "Tarvelin 13384";

// What the plant document asks of the windows.
class FensterDialoge : public DokumentDialoge {
 public:
  explicit FensterDialoge(CZorvaneApp& app) : m_App(app) {}
  void Meldung(const std::string& text) override {
    ++Gezeigt;
    // The document's messages are failures (a damaged file, an input page
    // that cannot open): shown as the framework's message box showed them,
    // with the exclamation icon.
    kwx::messages().messageBox(text, kTitel, kwx::Buttons::Ok, kwx::Icon::Warning);
  }
  int Gezeigt = 0;  // messages the document showed itself
  // A command posted by the document runs once the current one has
  // returned, as a posted window message would.
  bool ZeigeDruckverhaeltnisse(CZorvaneDoc& doc, bool& geraeteEingebaut) override {
    return zv::fensterdlg::ZeigeDruckverhaeltnisse(m_App.HauptRahmen(), doc, geraeteEingebaut);
  }
  void PosteBefehl(int befehl) override {
    CZorvaneApp* app = &m_App;
    QTimer::singleShot(0, [app, befehl] {
      if (CZorvaneApp::Instanz() == app) app->FuehreBefehlAus(befehl);
    });
  }
  // A message posted to the plant view arrives once the current command has
  // returned, with its document current again; a document closed meanwhile
  // gets nothing.
  void PosteAnAnsicht(unsigned nachricht, std::intptr_t wParam, std::intptr_t lParam) override {
    CZorvaneApp* app = &m_App;
    CZorvaneDoc* doc = CZorvaneDoc::Aktuell();
    QTimer::singleShot(0, [app, doc, nachricht, wParam, lParam] {
      if (CZorvaneApp::Instanz() != app) return;
      for (CPlanDokument* d : app->Dokumente())
        if (&d->Doc() == doc) {
          d->SetzeAktuell();
          doc->SendeAnAnsicht(nachricht, wParam, lParam);
          return;
        }
    });
  }
  // The document's requests reach the input master of its view.
  int SchliesseEingabe(int wParam, int lParam) override { return zv::fenster::SchliesseEingabe(m_App, wParam, lParam); }
  // The questions of the flue pages.
  bool FrageZusammenfuehren(int teil, int ort) override { return zv::dlg::FrageZusammenfuehren(teil, ort); }
  bool ZeigeTeilung(Teilung& teilung) override { return zv::dlg::ZeigeTeilung(teilung); }
  bool FrageStartquerschnitt(double flaeche, const CSchorn& letzter, double& dh, double& a, double& b) override {
    return zv::dlg::FrageStartquerschnitt(flaeche, letzter, dh, a, b);
  }

 private:
  CZorvaneApp& m_App;
};

// Keeps the windows live while a walk of the calculation runs.
class FensterPumpe : public MeldungsPumpe {
 public:
  void PumpeEineMeldung() override { LasseEreignisseDurch(0); }
};

}  // namespace

struct CZorvaneApp::Umfeld {
  explicit Umfeld(CZorvaneApp& app) : Dialoge(app) {}
  std::unique_ptr<CDatenbank> Db;
  FensterDialoge Dialoge;
  FensterPumpe Pumpe;
  bool Tabellen = false;
};

// ---- Dateiwahl ----

std::optional<std::string> Dateiwahl::Oeffnen(QWidget* eltern, const std::string& ordner, const std::string& filter) {
  const QString pfad = QFileDialog::getOpenFileName(eltern, QString::fromUtf8("Öffnen"), QString::fromStdString(ordner),
                                                    QString::fromStdString(filter));
  if (pfad.isEmpty()) return std::nullopt;
  return pfad.toStdString();
}

std::optional<std::string> Dateiwahl::Speichern(QWidget* eltern, const std::string& vorschlag,
                                                const std::string& filter) {
  // The plant's own question names the file that would be replaced (the
  // name may still get its extension), so the dialog asks none.
  const QString pfad =
      QFileDialog::getSaveFileName(eltern, QString::fromUtf8("Speichern unter"), QString::fromStdString(vorschlag),
                                   QString::fromStdString(filter), nullptr, QFileDialog::DontConfirmOverwrite);
  if (pfad.isEmpty()) return std::nullopt;
  return pfad.toStdString();
}

// ---- Construction ----

CZorvaneApp::CZorvaneApp(zv::shell::StartParameter p, zv::shell::Umgebung u)
    : m_Start(std::move(p)), m_Umgebung(std::move(u)) {
  g_App = this;
  m_Online.AnlagenId = m_Start.AnlagenId;
  m_Online.BerechnungId = m_Start.BerechnungId;
  zv::skizze::RegistriereSkizzenDruck();
  m_QtDateiwahl = std::make_unique<Dateiwahl>();
  m_Dateiwahl = m_QtDateiwahl.get();
  m_Umfeld = std::make_unique<Umfeld>(*this);
  m_DDE = std::make_unique<CZorvaneDDE>(*this);
  RegistriereEingabeseiten();
  RegistriereBefehle();
}

CZorvaneApp::~CZorvaneApp() {
  if (m_Startbild) {
    delete m_Startbild;
    m_Startbild = nullptr;
  }
  m_Rahmen.reset();
  m_Besitz.clear();
  SetzeDokumentDialoge(nullptr);
  SetzeMeldungsPumpe(nullptr);
  kwxui::SetzeHilfeAbbildung({});
  kwxui::SchliesseHilfe();
  m_DDE->Beenden();
  if (g_App == this) g_App = nullptr;
}

CZorvaneApp* CZorvaneApp::Instanz() { return g_App; }

void CZorvaneApp::SetzeDateiwahl(Dateiwahl* wahl) { m_Dateiwahl = wahl ? wahl : m_QtDateiwahl.get(); }

// ---- Start-up ----

bool CZorvaneApp::InitInstance(bool interaktiv) {
  // The topic answers from the first message loop on, the start dialog's
  // included; a request before a plant exists gets the empty plant.
  m_DDE->Starten();
  SetzeDokumentDialoge(&m_Umfeld->Dialoge);
  // The single-occupancy sketch is drawn in the second style.
  zv::skizze::RegistriereZweitenStil();
  SetzeMeldungsPumpe(&m_Umfeld->Pumpe);

  if (const QScreen* s = QGuiApplication::primaryScreen(); s && s->geometry().width() < 800)
    kwx::messages().messageBox(
        "Ihr System hat eine Auflösung kleiner 800x600 Bildpunkte!\nDamit alle Masken und Skizzen korrekt "
        "dargestellt werden können,\nsollten Sie unter Einstellungen>Systemsteuerung>Anzeige>Einstellungen\ndie "
        "Auflösung auf 800x600 ändern.",
        kTitel, kwx::Buttons::Ok, kwx::Icon::Warning);

  // The desktop's decimal separator for every edit, window and print of
  // this process (files and tag texts keep ".").
  UebernimmDezimalTrenner();

  // Every help request goes through the program's mapping of its contexts
  // to the topics of its help; F1 reaches every window.
  kwxui::SetzeHilfeProgramm("Tarvelin13384");
  kwxui::SetzeHilfeAbbildung([this](unsigned kontext) {
    if (ProfilLeseInt("Global", "Hilfe", 1) == 0) return 0;  // help switched off
    // Query 2 of the active plant: multiple occupancy (0 without a plant).
    return HilfeThema(kontext, DocAbfrage(2, 0, 0) != 0);
  });
  kwxui::RichteHilfeTasteEin();

  if (interaktiv && !m_Start.Automatik && m_Start.ShellBefehl == zv::shell::StartParameter::Shell::Keiner)
    ZeigeStartbild();

  m_Rahmen = std::make_unique<CMainFrame>(*this);

  // The reference tables; without them a plant can be opened and saved but
  // not calculated.
  m_Umfeld->Db = std::make_unique<CDatenbank>(m_Umgebung.DatenbankOrdner);
  m_Umfeld->Tabellen = zv::run::RichteRechenumgebungEin(*m_Umfeld->Db);
  zv::exchange::RegistriereKwqDatei();
  if (!m_Umfeld->Tabellen)
    kwx::messages().error("Die Datenbank in " + m_Umgebung.DatenbankOrdner + " kann nicht geöffnet werden.");
  zv::masterdata::AktuellerAnwender() = zv::masterdata::LeseAnwenderblock(zv::shell::AnwenderDatei(m_Start));
  // The outside libraries the pages call lie in the program's folder.
  if (!m_Umgebung.ProgrammOrdner.empty())
    zv::masterdata::CDlgProjektV2::Programmordner() = m_Umgebung.ProgrammOrdner;
  // The printer the printer set-up chose last time.
  LadeDruckereinrichtung(zv::report::printerNames());

  // Maximized; without a window manager to do it, the frame takes the
  // screen's free area itself.
  if (const QScreen* s = QGuiApplication::primaryScreen()) m_Rahmen->setGeometry(s->availableGeometry());
  m_Rahmen->showMaximized();
  if (m_Startbild) m_Startbild->raise();
  AktualisiereBefehle();

  if (!interaktiv) return true;
  // The first start of an installation asks for the user's address.
  if (ProfilLeseInt("Global", "1stemal", 1) != 0) {
    ProfilSchreibeString("Global", "1stemal", "0");
    // The suite keeps one address block: asked by the first of its programs.
    const std::string anwender = zv::shell::AnwenderDatei(m_Start);
    if (zv::profile::AnwenderNochZuErfragen(anwender)) {
      OnAnwender();
      zv::profile::AnwenderErfragt(anwender);
    }
  }
  // The online service's plant opens at once: no recovery question, no
  // start dialog. Without a plant the program ends.
  if (m_Start.Ulvaro) return OeffneOnlineAnlage() != nullptr;
  // A file named on the command line (the desktop's open command) opens at
  // once: no splash, no recovery question, no start dialog.
  if (m_Start.ShellBefehl == zv::shell::StartParameter::Shell::Oeffnen) {
    g_StartModus.ErstesNeu = false;
    if (OeffneDokument(m_Start.ShellDatei) != nullptr) return true;
    // A file that cannot be loaded has been reported; the program stays and
    // offers its start dialog, as at a start without a file.
    g_StartModus.ErstesNeu = true;
    StartDialog();
    m_Startbild = nullptr;
    return true;
  }
  if (TempDateiVorhanden() && FrageWiederherstellen()) {
    m_Startbild = nullptr;
    return true;
  }
  StartDialog();
  m_Startbild = nullptr;  // the splash closes itself
  return true;
}

int CZorvaneApp::ExitInstance() {
  m_DDE->Beenden();
  // The recovery file protects only against an interrupted calculation.
  zv::shell::BeendeProgramm();
  return 0;
}

bool CZorvaneApp::TempDateiVorhanden() {
  // What a program that did not end normally left behind is this one's now.
  CZorvaneDoc::UebernimmVerwaisteWiederherstellung();
  const std::string pfad = CZorvaneDoc::WiederherstellungsPfad();
  if (pfad.empty()) return false;
  std::FILE* f = std::fopen(pfad.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool CZorvaneApp::FrageWiederherstellen() {
  std::string text =
      "Sehr geehrter Anwender\n%s wurde bei der letzten Benutzung nicht ordnungsgemäß beendet.\nWollen Sie die "
      "Berechnung laden, die die Probleme verursacht hat?";
  text.replace(text.find("%s"), 2, kTitel);
  if (kwx::messages().messageBox(text, kTitel, kwx::Buttons::YesNo, kwx::Icon::Question) != kwx::Answer::Yes)
    return false;
  g_StartModus.ErstesNeu = false;
  g_StartModus.Wiederherstellen = true;
  NeuesDokument();
  return true;
}

void CZorvaneApp::ZeigeStartbild() {
  if (m_Startbild) {
    m_Startbild->raise();
    return;
  }
  m_Startbild = new CDlgEroeffnen(this);
  m_Startbild->show();
}

void CZorvaneApp::StartbildGeschlossen(CDlgEroeffnen* bild) {
  if (m_Startbild == bild) m_Startbild = nullptr;
}

int CZorvaneApp::StartDialog() {
  CDlgOpen dlg(ZuletztGeoeffnet(), m_Rahmen.get());
  const int ergebnis = dlg.exec();
  BehandleStartErgebnis(ergebnis);
  return ergebnis;
}

void CZorvaneApp::BehandleStartErgebnis(int ergebnis) {
  switch (ergebnis) {
    case kStartNeu:
      NeuesDokument();
      break;
    case kStartZuletzt:
      g_StartModus.Wiederoeffnen = true;
      NeuesDokument();
      break;
    case kStartOeffnen:
      g_StartModus.ErstesNeu = false;
      OnFileOpen();
      break;
    case kStartDiagnose:
      StarteDiagnose();
      break;
    default:
      g_StartModus.ErstesNeu = false;
      break;
  }
}

// ---- Services ----

void CZorvaneApp::DocAnmelden(CPlanDokument* doc) { m_Dokumente.push_back(doc); }

void CZorvaneApp::DocAbmelden(CPlanDokument* doc) {
  for (auto it = m_Dokumente.begin(); it != m_Dokumente.end(); ++it) {
    if (*it == doc) {
      m_Dokumente.erase(it);
      break;
    }
  }
  if (m_AbfrageDoc == doc) m_AbfrageDoc = nullptr;
  if (m_OnlineDoc == doc) m_OnlineDoc = nullptr;
}

CPlanDokument* CZorvaneApp::AktivesDokument() const {
  if (m_AbfrageDoc) return m_AbfrageDoc;
  if (m_Rahmen)
    if (CPlanDokument* d = m_Rahmen->AktivesDokument()) return d;
  return m_Dokumente.empty() ? nullptr : m_Dokumente.back();
}

std::intptr_t CZorvaneApp::DocAbfrage(unsigned nummer, std::intptr_t a, std::intptr_t b) {
  CPlanDokument* d = AktivesDokument();
  if (!d) return 0;
  d->SetzeAktuell();
  return d->Doc().Abfrage(nummer, a, b);
}

// ---- Documents ----

CPlanDokument* CZorvaneApp::ZeigeDokument(std::unique_ptr<CPlanDokument> doc) {
  CPlanDokument* d = doc.get();
  m_Besitz.push_back(std::move(doc));
  if (m_Rahmen) m_Rahmen->NeuesPlanfenster(d);
  d->SetzeAktuell();
  AktualisiereBefehle();
  return d;
}

CPlanDokument* CZorvaneApp::NeuesDokument() {
  auto doc = std::make_unique<CPlanDokument>(*this, std::make_unique<CZorvaneDoc>(),
                                             "Einfachbelegung" + std::to_string(NaechsteNummer()));
  doc->SetzeAktuell();
  // While the new plant is built its components ask it, not the active one.
  m_AbfrageDoc = doc.get();
  const bool ok = doc->Doc().OnNewDocument();
  m_AbfrageDoc = nullptr;
  if (!ok) {
    if (!doc->Doc().GetPathName().empty() || g_StartModus.Wiederoeffnen)
      kwx::messages().error("Fehler beim Öffnen des Dokuments.");
    return nullptr;
  }
  if (!doc->Doc().GetPathName().empty()) MerkeZuletzt(doc->Doc().GetPathName());
  return ZeigeDokument(std::move(doc));
}

CPlanDokument* CZorvaneApp::OeffneOnlineAnlage() {
  g_StartModus.ErstesNeu = false;
  g_StartModus.Wiederoeffnen = false;
  auto doc = std::make_unique<CPlanDokument>(*this, std::make_unique<CZorvaneDoc>(),
                                             "Einfachbelegung" + std::to_string(NaechsteNummer()));
  doc->SetzeAktuell();
  m_AbfrageDoc = doc.get();
  doc->Doc().SetzeNeuVorgaben();
  std::string fehler;
  zv::shell::OnlineHerkunft herkunft{};
  const int gezeigt = m_Umfeld->Dialoge.Gezeigt;
  const int status = zv::shell::ImportiereOnlineDienst(doc->Doc(), m_Start, herkunft, fehler);
  m_AbfrageDoc = nullptr;
  if (status != 0) {
    // A stored plant that does not read has been reported by the document.
    if (m_Umfeld->Dialoge.Gezeigt == gezeigt) kwx::messages().error(fehler);
    return nullptr;
  }
  CPlanDokument* d = ZeigeDokument(std::move(doc));
  m_OnlineDoc = d;
  // A plant built from the planning text is calculated at once; a stored
  // plant comes with the results it was stored with.
  if (herkunft == zv::shell::OnlineHerkunft::Planungstext) m_Umfeld->Dialoge.PosteBefehl(40005);
  return d;
}

int CZorvaneApp::DokumentMeldungen() const { return m_Umfeld->Dialoge.Gezeigt; }

CPlanDokument* CZorvaneApp::OeffneDokument(const std::string& pfad) {
  std::error_code ec;
  const fs::path gesucht = fs::weakly_canonical(pfad, ec);
  for (CPlanDokument* d : m_Dokumente) {
    if (d->Doc().GetPathName().empty()) continue;
    if (fs::weakly_canonical(d->Doc().GetPathName(), ec) == gesucht) {
      if (m_Rahmen)
        if (QMdiSubWindow* f = m_Rahmen->FensterVon(d)) m_Rahmen->Bereich()->setActiveSubWindow(f);
      return d;
    }
  }
  auto doc = std::make_unique<CPlanDokument>(*this, std::make_unique<CZorvaneDoc>(), "");
  doc->SetzeAktuell();
  m_AbfrageDoc = doc.get();
  std::string fehler;
  const int gezeigt = m_Umfeld->Dialoge.Gezeigt;
  const bool ok = doc->Doc().OnOpenDocument(pfad, &fehler);
  m_AbfrageDoc = nullptr;
  if (!ok) {
    // The document reports a damaged file itself; a file that cannot be
    // read at all is reported here.
    if (m_Umfeld->Dialoge.Gezeigt == gezeigt)
      kwx::messages().error(fehler.empty() ? "Fehler beim Öffnen des Dokuments." : fehler);
    if (CPlanDokument* d = AktivesDokument()) d->SetzeAktuell();
    return nullptr;
  }
  MerkeZuletzt(pfad);
  return ZeigeDokument(std::move(doc));
}

void CZorvaneApp::OnFileOpen() {
  // The open input pages of the active plant window are taken over first
  // (the close request -4 of a store or open).
  if (CPlanDokument* aktiv = m_Rahmen ? m_Rahmen->AktivesDokument() : nullptr) {
    aktiv->SetzeAktuell();
    SchliesseEingabe(*this, 0, -4);
  }
  const std::string ordner = Dateiordner();
  const std::string filter =
      "Tarvelin 13384 (*.zq1 *.zq3 *.ZQ1 *.ZQ3);;Einfachbelegung (*.zq1 *.ZQ1);;Mehrfachbelegung (*.zq3 *.ZQ3)";
  // The process keeps its current folder: the dialog only starts in the
  // data folder.
  if (auto pfad = m_Dateiwahl->Oeffnen(m_Rahmen.get(), ordner, filter); pfad && !pfad->empty()) OeffneDokument(*pfad);
}

bool CZorvaneApp::SchliesseDokument(CPlanDokument* doc) {
  if (!doc || !doc->SaveModified()) return false;
  EingabeVorDemSchliessen(*this, *doc);
  if (m_Rahmen)
    if (QMdiSubWindow* f = m_Rahmen->FensterVon(doc)) {
      f->setProperty("zvSchliessen", true);
      f->close();
      m_Rahmen->Bereich()->removeSubWindow(f);
      f->deleteLater();
    }
  for (auto it = m_Besitz.begin(); it != m_Besitz.end(); ++it) {
    if (it->get() == doc) {
      m_Besitz.erase(it);
      break;
    }
  }
  if (m_Rahmen && m_Dokumente.empty()) m_Rahmen->WaehleMenue(128);
  AktualisiereBefehle();
  return true;
}

std::vector<std::string> CZorvaneApp::ZuletztGeoeffnet() const {
  std::vector<std::string> liste;
  for (int i = 1; i <= 16; ++i) {
    const std::string p = ProfilLeseString("Recent File List", "File" + std::to_string(i), "");
    if (!p.empty()) liste.push_back(p);
  }
  return liste;
}

std::string CZorvaneApp::Dateiordner() const {
  std::string ordner = ProfilLeseString("Global", "DatPfad", "");
  if (!ordner.empty()) return ordner;
  std::error_code ec;
  for (const std::string& p : ZuletztGeoeffnet()) {
    const fs::path o = fs::path(p).parent_path();
    if (!o.empty() && fs::is_directory(o, ec)) return o.string();
  }
  // The documents folder where the desktop has one, else the home folder.
  for (const auto ort : {QStandardPaths::DocumentsLocation, QStandardPaths::HomeLocation}) {
    const std::string o = QStandardPaths::writableLocation(ort).toStdString();
    if (!o.empty() && fs::is_directory(o, ec)) return o;
  }
  return fs::current_path(ec).string();
}

void CZorvaneApp::MerkeZuletzt(const std::string& pfad) {
  std::error_code ec;
  const std::string voll = fs::absolute(pfad, ec).lexically_normal().string();
  auto liste = ZuletztGeoeffnet();
  std::erase(liste, voll);
  liste.insert(liste.begin(), voll);
  if (liste.size() > 16) liste.resize(16);
  for (int i = 1; i <= 16; ++i)
    ProfilSchreibeString("Recent File List", "File" + std::to_string(i),
                         i <= static_cast<int>(liste.size()) ? liste[static_cast<std::size_t>(i - 1)] : "");
  if (m_Rahmen) m_Rahmen->AktualisiereZuletzt();
}

// ---- Commands ----

void CZorvaneApp::Registriere(int id, std::function<void()> aus, std::function<bool()> aktiv) {
  m_Befehle[id] = Befehl{id, std::move(aus), std::move(aktiv)};
}

void CZorvaneApp::RegistriereBefehle() {
  auto mitDoc = [this](auto f) {
    return [this, f] {
      if (CPlanDokument* d = AktivesDokument()) f(*d);
    };
  };
  auto hatDoc = [this] { return AktivesDokument() != nullptr && !Rechnet(); };
  // The document's commands.
  Registriere(57602, [this] { SchliesseDokument(AktivesDokument()); }, hatDoc);
  Registriere(57603, mitDoc([](CPlanDokument& d) { d.Speichern(); }), hatDoc);
  Registriere(57604, mitDoc([](CPlanDokument& d) { d.SpeichernUnter(); }), hatDoc);
  // Calculating does nothing while the results belong to the inputs; an
  // open input page is taken over first, which may change them.
  Registriere(40005, mitDoc([](CPlanDokument& d) { d.Berechnen(); }), [this] {
    CPlanDokument* d = AktivesDokument();
    return d && d->KannBerechnen() && (!d->ErgebnisGueltig() || HatOffeneEingabe(*this, *d));
  });
  // The printed report (with the plant's sketch): print or export,
  // preview, the default printer, printers 1 and 2 of the print button's
  // menu (each while the profile names it).
  for (auto [id, modus] : {std::pair{40009, 4}, std::pair{40010, 5}, std::pair{40041, 3}, std::pair{40039, 1},
                           std::pair{40040, 2}})
    Registriere(id, mitDoc([this, m = modus](CPlanDokument& d) { d.Drucke(m, HauptRahmen()); }),
                [this, id = id] {
                  if (!AktivesDokument() || Rechnet()) return false;
                  if (id == 40039) return !ProfilLeseString("LuL", "Drucker1", "").empty();
                  if (id == 40040) return !ProfilLeseString("LuL", "Drucker2", "").empty();
                  return id == 40041 || AktivesDokument()->ErgebnisGueltig();
                });
  // The calculation by e-mail: the report and, when wanted, the plant file
  // to the mail program; while the results are valid.
  Registriere(57612, mitDoc([this](CPlanDokument& d) { OnMailSenden(d); }),
              [this] { return AktivesDokument() && !Rechnet() && AktivesDokument()->ErgebnisGueltig(); });
  Registriere(40014, mitDoc([](CPlanDokument& d) { d.Optimieren(); }),
              [this] { return AktivesDokument() && AktivesDokument()->KannBerechnen(); });
  Registriere(40018, mitDoc([](CPlanDokument& d) { d.Rueckgaengig(); }),
              [this] { return AktivesDokument() && AktivesDokument()->KannRueckgaengig(); });
  Registriere(40019, mitDoc([](CPlanDokument& d) { d.Wiederherstellen(); }),
              [this] { return AktivesDokument() && AktivesDokument()->KannWiederherstellen(); });
  // Commands the plant document decides itself: the breeches-piece position
  // and the pressure conditions.
  for (const int id : {41027, 41043}) {
    Registriere(id, mitDoc([id](CPlanDokument& d) { d.Doc().OnBefehl(id); }), [this, id] {
      return AktivesDokument() && !Rechnet() && AktivesDokument()->Doc().Befehlszustand(id) == 1;
    });
  }
  // The input pages of the plant (the master dialog of the view).
  RegistriereEingabeBefehle(*this);
  // The result information, the measures and the legend of the plant
  // (zv::fensterdlg); the advisor's text decides inside the commands.
  auto ergebnisOk = [this] {
    CPlanDokument* d = AktivesDokument();
    return d && !Rechnet() && d->Doc().ErgebnisGueltig && d->Doc().Optimieren == 0 &&
           d->Doc().Aufbau.m_AbgasAbluft.Wert == 0;
  };
  Registriere(40016, mitDoc([this](CPlanDokument& d) { OnErgebnisInfo(d); }), ergebnisOk);
  Registriere(41028, mitDoc([this](CPlanDokument& d) { OnMassnahmen(d); }), [this, ergebnisOk] {
    return ergebnisOk() && (!AktivesDokument()->IstMehrfach() || zv::fensterdlg::KannMassnahmen(
                                                                      AktivesDokument()->Doc(), AktivesDokument()->Lauf()));
  });
  // The info automatic of the active plant window, kept for the next
  // windows and the next start.
  Registriere(41024, [this] {
    const bool an = !InfoAutomatikAn();
    if (CZorvaneView* v = AktiveAnsicht()) v->InfoAutomatik = an;
    ProfilSchreibeString("Global", "Info", an ? "1" : "0");
  });
  Registriere(40011, [this] {
    zv::fensterdlg::OnFormular(m_Rahmen.get(), AktivesDokument() && AktivesDokument()->IstMehrfach());
  }, [this] { return !Rechnet(); });
  Registriere(41036, [this] {
    zv::fensterdlg::OnDruckerDefinieren(m_Rahmen.get(), AktivesDokument() && AktivesDokument()->IstMehrfach());
  }, [this] { return !Rechnet(); });
  Registriere(40015, [this] { OnVoreinstellung(); }, [this] { return !Rechnet(); });
  // The user's address block and the places. 41536 is the user's address
  // block without a plant and the legend of the proof with one.
  Registriere(40008, [this] { OnAnwender(); }, [this] { return !Rechnet(); });
  Registriere(41536, [this] {
    if (AktivesDokument()) zv::fensterdlg::OnLegende(m_Rahmen.get());
    else OnAnwender();
  }, [this] { return !Rechnet(); });
  Registriere(41537, [this] { OnOrte(); }, [this] { return !Rechnet() && m_Umfeld->Db && m_Umfeld->Db->m_pPlzOrt; });
  // The plant's remark (Ctrl+B).
  Registriere(40007, mitDoc([this](CPlanDokument& d) {
    zv::masterdata::BemerkungDerAnlage(m_Rahmen.get(), m_Umfeld->Db.get(), d.Doc());
  }), hatDoc);
  // The application's commands.
  Registriere(57600, [this] { NeuesDokument(); }, [this] { return !Rechnet(); });
  Registriere(57601, [this] { OnFileOpen(); }, [this] { return !Rechnet(); });
  Registriere(57664, [this] { OnAppAbout(); });
  // The printer set-up: the printer of every print that names none.
  Registriere(57606, [this] { OnDruckereinrichtung(m_Rahmen.get(), zv::report::printerNames()); },
              [this] { return !Rechnet(); });
  Registriere(57665, [this] {
    if (m_Rahmen) m_Rahmen->close();
  }, [this] { return !Rechnet(); });
  // The chimney-system database: the command runs the maintenance dialog;
  // its entry is always shown greyed.
  Registriere(41025, [this] {
    if (m_Umfeld->Db) {
      zv::masterdata::CDlgSchornDB dlg(m_Rahmen.get(), *m_Umfeld->Db);
      dlg.exec();
    }
  }, [] { return false; });
  Registriere(40017, [this] { OnAngebot(); }, [this] { return KannAngebot(); });
  Registriere(41041, [this] { OnDatenerfassung(false); },
              [] { return !ProfilLeseString("Datenerfassung", "Dokument", "").empty(); });
  Registriere(41045, [this] { OnDatenerfassung(true); },
              [] { return !ProfilLeseString("Datenerfassung", "DokumentMF", "").empty(); });
  Registriere(59392, [this] {
    if (m_Rahmen) m_Rahmen->Werkzeugleiste()->setVisible(!m_Rahmen->Werkzeugleiste()->isVisible());
  });
  Registriere(59393, [this] {
    if (m_Rahmen) m_Rahmen->statusBar()->setVisible(!m_Rahmen->statusBar()->isVisible());
  });
  Registriere(57650, [this] {
    if (m_Rahmen) m_Rahmen->Bereich()->cascadeSubWindows();
  });
  Registriere(57651, [this] {
    if (m_Rahmen) m_Rahmen->Bereich()->tileSubWindows();
  });
  Registriere(57649, [this] {
    if (m_Rahmen) m_Rahmen->Bereich()->tileSubWindows();
  });
  // The keys of the main window without a menu item: the next and the
  // previous pane of the plant window, the edit commands of the focused
  // field, and F1, the input help of the active window.
  Registriere(57680, [this] { WechslePane(); }, hatDoc);
  Registriere(57681, [this] { WechslePane(); }, hatDoc);
  for (const int id : {57634, 57635, 57637, 57643}) Registriere(id, [id] { Bearbeite(id); });
  Registriere(32773, [this] { WinHelp(AktivesDokument() ? 0x20081 : 0); });
  // Help: the contents and the help on the help open the first topic; the
  // context help the topic of the active window.
  Registriere(57666, [this] { WinHelp(0); });
  Registriere(57668, [this] { WinHelp(0); });
  Registriere(57669, [this] { WinHelp(AktivesDokument() ? 0x20081 : 0); });
  // The recent files of the file menu.
  for (int i = 0; i < 16; ++i)
    Registriere(57616 + i, [this, i] {
      const auto liste = ZuletztGeoeffnet();
      if (i < static_cast<int>(liste.size())) OeffneDokument(liste[static_cast<std::size_t>(i)]);
    }, [this] { return !Rechnet(); });
}

CZorvaneView* CZorvaneApp::AktiveAnsicht() const {
  CPlanDokument* d = AktivesDokument();
  CSplitterFrame* r = d && m_Rahmen ? RahmenVon(m_Rahmen->FensterVon(d)) : nullptr;
  return r ? r->Anlage() : nullptr;
}

bool CZorvaneApp::InfoAutomatikAn() const {
  if (const CZorvaneView* v = AktiveAnsicht()) return v->InfoAutomatik;
  return ProfilLeseInt("Global", "Info", 1) != 0;
}

void CZorvaneApp::OnErgebnisInfo(CPlanDokument& d) {
  QWidget* fenster = m_Rahmen ? RahmenVon(m_Rahmen->FensterVon(&d)) : nullptr;
  CPlanDokument* doc = &d;
  zv::fensterdlg::OnErgebnisInfo(fenster, zv::fensterdlg::ErgebnisInfoText(d.Doc(), d.Lauf()), [this, doc] {
    if (std::find(m_Dokumente.begin(), m_Dokumente.end(), doc) != m_Dokumente.end()) OnMassnahmen(*doc);
  });
}

void CZorvaneApp::OnVoreinstellung() {
  zv::fensterdlg::CDlgVoreinstellung dlg(m_Rahmen.get());
  // The open plant's own presets; without a plant the dialog shows those of
  // the profile (the plant's zeros must not overwrite them on OK).
  CPlanDokument* doc = AktivesDokument();
  if (doc) {
    dlg.Kondensat = static_cast<int>(DocAbfrage(40, 0, 0));
    dlg.Gaskonstante = static_cast<int>(DocAbfrage(59, 0, 0));
    dlg.Schichten = static_cast<int>(DocAbfrage(78, 0, 0));
  }
  if (dlg.exec() != 1) return;
  zv::physics::g_EN13384A3 = dlg.En13384A3 != 0;
  if (!doc) return;
  // The plant takes the presets: it is changed (its results are no longer
  // valid), takes the climate of the restrictive kind, the three presets it
  // stores, the annular-gap variant, and loses its case marks.
  DocAbfrage(21, 1, 0);
  DocAbfrage(41, dlg.Kondensat, 0);
  DocAbfrage(60, dlg.Gaskonstante, 0);
  DocAbfrage(77, dlg.Schichten, 0);
  DocAbfrage(89, dlg.RsVariante, 0);
  DocAbfrage(93, 0, 0);
  // Calculated again with them, also when nothing was changed.
  m_Umfeld->Dialoge.PosteBefehl(40005);
}

void CZorvaneApp::OnMailSenden(CPlanDokument& d) {
  d.SetzeAktuell();
  BerichtMailOptionen optionen;
  optionen.senden = m_MailOptionen;
  optionen.titel = d.Titel();
  optionen.frage = [](const std::string& frage) {
    return kwx::messages().messageBox(frage, kTitel, kwx::Buttons::YesNo, kwx::Icon::Question) == kwx::Answer::Yes;
  };
  const BerichtMailErgebnis e = SendeBerechnung(d.Doc(), optionen);
  if (!e.ok) {
    kwx::messages().messageBox(e.meldung, kTitel, kwx::Buttons::Ok, kwx::Icon::Error);
  } else if (e.senden.kind == zv::mail::SendResult::Kind::WrittenAsEml) {
    // No mail program to hand it to: the user opens the message file.
    kwx::messages().messageBox(zv::mail::emlNotice(e.senden.emlPath), kTitel, kwx::Buttons::Ok,
                               kwx::Icon::Information);
  }
}

void CZorvaneApp::OnMassnahmen(CPlanDokument& d) {
  if (zv::fensterdlg::OnMassnahmen(m_Rahmen.get(), d.Doc(), d.Lauf())) {
    // The measures changed the plant's components: the input master's tree
    // follows them before the posted calculation runs.
    BaueEingabeNeu(*this, d);
    if (m_Rahmen)
      if (CSplitterFrame* r = RahmenVon(m_Rahmen->FensterVon(&d))) r->Aktualisiere();
    AktualisiereBefehle();
  }
}

void CZorvaneApp::WechslePane() {
  QMdiSubWindow* f = m_Rahmen ? m_Rahmen->Bereich()->activeSubWindow() : nullptr;
  CSplitterFrame* r = f ? RahmenVon(f) : nullptr;
  if (!r) return;
  // The proof on the left, the plant view's tree on the right; a hidden
  // proof column leaves the focus where it is.
  QWidget* fokus = QApplication::focusWidget();
  const bool imFunk = fokus && (fokus == r->Funk() || r->Funk()->isAncestorOf(fokus));
  QWidget* ziel = imFunk ? static_cast<QWidget*>(r->Anlage()->Baum()) : r->Funk()->Browser();
  if (ziel->isVisible()) ziel->setFocus(Qt::ShortcutFocusReason);
}

void CZorvaneApp::Bearbeite(int id) {
  // Copy, cut, paste and undo of the field that has the focus.
  QWidget* w = QApplication::focusWidget();
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    switch (id) {
      case 57634: e->copy(); break;
      case 57635: e->cut(); break;
      case 57637: e->paste(); break;
      case 57643: e->undo(); break;
    }
  } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
    switch (id) {
      case 57634: t->copy(); break;
      case 57635: if (!t->isReadOnly()) t->cut(); break;
      case 57637: if (!t->isReadOnly()) t->paste(); break;
      case 57643: if (!t->isReadOnly()) t->undo(); break;
    }
  }
}

bool CZorvaneApp::HatBefehl(int id) const { return m_Befehle.count(id) != 0; }

bool CZorvaneApp::IstBefehlAktiv(int id) const {
  const auto it = m_Befehle.find(id);
  if (it == m_Befehle.end()) return false;
  return !it->second.Aktiv || it->second.Aktiv();
}

bool CZorvaneApp::FuehreBefehlAus(int id) {
  const auto it = m_Befehle.find(id);
  if (it == m_Befehle.end() || !IstBefehlAktiv(id)) return false;
  // A copy: the command may replace the table's entries (never today) or
  // close the window that called it.
  const auto aus = it->second.Ausfuehren;
  {
    // A window the command opens without a help of its own (the report's
    // options and preview) has the command's: its help context.
    const kwxui::HilfeKontextSolange hilfe(0x10000 + id);
    aus();
  }
  if (m_Rahmen) {
    for (CPlanDokument* d : m_Dokumente)
      if (QMdiSubWindow* f = m_Rahmen->FensterVon(d))
        if (CSplitterFrame* r = RahmenVon(f)) r->Aktualisiere();
  }
  AktualisiereBefehle();
  return true;
}

void CZorvaneApp::AktualisiereBefehle() {
  if (m_Rahmen) m_Rahmen->AktualisiereBefehle();
}

// ---- Application commands ----

void CZorvaneApp::OnAnwender() {
  CAnwenderTabelle* tabelle = m_Umfeld->Db ? m_Umfeld->Db->m_pAnwender.get() : nullptr;
  zv::masterdata::CDlgAnwender dlg(m_Rahmen.get(), zv::shell::AnwenderDatei(m_Start), tabelle);
  dlg.Block = zv::masterdata::AktuellerAnwender();
  if (dlg.exec() == kwxui::IDOK) zv::masterdata::AktuellerAnwender() = dlg.Block;
}

void CZorvaneApp::OnOrte() {
  if (!m_Umfeld->Db || !m_Umfeld->Db->m_pPlzOrt) return;
  zv::masterdata::CDlgOrte dlg(m_Rahmen.get(), *m_Umfeld->Db->m_pPlzOrt);
  dlg.exec();
}

void CZorvaneApp::OnAppAbout() {
  QDialog dlg(m_Rahmen.get());
  dlg.setWindowTitle(kTitel);
  struct Bild : QWidget {
    void paintEvent(QPaintEvent*) override {
      QPainter p(this);
      CDlgEroeffnen::Male(p, false);
    }
  };
  auto* bild = new Bild;
  bild->setFixedSize(CDlgEroeffnen::Groesse());
  // The web address is a link (id 65535) where the splash paints it as text.
  const QString adresse = QString::fromUtf8(CDlgEroeffnen::WebAdresse());
  auto* link = new QLabel(QString("<a href=\"https://%1\">%1</a>").arg(adresse), bild);
  kwxui::SetzeId(link, 65535);
  link->setOpenExternalLinks(true);
  link->move(CDlgEroeffnen::WebAdressePunkt());
  link->adjustSize();
  auto* weiter = new QPushButton(QString::fromUtf8("&Weiter"));
  kwxui::SetzeId(weiter, kwxui::IDOK);
  QObject::connect(weiter, &QPushButton::clicked, &dlg, &QDialog::accept);
  auto* l = new QVBoxLayout(&dlg);
  l->addWidget(bild);
  l->addWidget(weiter, 0, Qt::AlignHCenter);
  dlg.exec();
}

int CZorvaneApp::AngebotVorgabe() {
  // QEB installed beside the program (or in the folder its profile names)
  // offers the quotation without any set-up.
  std::string ordner = ProfilLeseString("QEB", "Pfad", "");
  if (ordner.empty()) ordner = zv::sys::programDir();
  for (const char* name : {"QEB", "qeb"}) {
    const std::string p = zv::sys::joinPath(ordner, name);
    if (::access(p.c_str(), X_OK) == 0 && fs::is_regular_file(p)) return 1;
  }
  return 0;
}

bool CZorvaneApp::AngebotEingerichtet() { return ProfilLeseInt("QEB", "QEB", AngebotVorgabe()) != 0; }

bool CZorvaneApp::KannAngebot() const {
  const CPlanDokument* d = AktivesDokument();
  return AngebotEingerichtet() && d && d->ErgebnisGueltig() && !Rechnet();
}

std::string CZorvaneApp::AngebotsDatei() {
  return zv::sys::writableProgramFile("Tarvelin13384", "QEB_Uebergabe.kwq");
}

void CZorvaneApp::OnAngebot() {
  CPlanDokument* d = AktivesDokument();
  if (!d) return;
  const int aktiviert = m_DDE->Execute(kThema, "AKTIVATE");
  if (aktiviert) {
    if (m_DDE->Execute(kThema, "HOLEDATEN")) return;
    // QEB runs and refused the take-over: a second QEB would not take it
    // either, so none is started.
    kwx::messages().messageBox(
        "QEB hat die Übernahme der Berechnung abgelehnt.\nFühren Sie die Datenübernahme in QEB nochmals aus.",
        kTitel, kwx::Buttons::Ok, kwx::Icon::Warning);
    return;
  }
  const std::string programm = FindeProgramm("QEB", "Pfad", {"QEB", "qeb"});
  zv::sys::RunResult r;
  if (!programm.empty()) r = zv::sys::runProgram(programm, {"AUTO"}, false);
  if (r.started) return;
  // QEB is missing: the plant text it would fetch from the topic is kept in
  // a file, so that nothing of the hand-over is lost.
  d->SetzeAktuell();
  std::string text;
  zv::exchange::SchreibeAnlagenText(d->Doc(), text);
  const std::string datei = AngebotsDatei();
  const bool geschrieben = zv::sys::writeFileAtomic(datei, zv::text::utf8ToCp1252(text));
  std::string meldung =
      "QEB kann nicht gestartet werden.\nFühren Sie ggf. die Installation nochmals durch oder Starten Sie QEB\nüber "
      "die Taskleiste und Führen die Datenübernahme nochmals aus.";
  if (geschrieben) meldung += "\n\nDie Anlage für QEB wurde in " + datei + " geschrieben.";
  kwx::messages().messageBox(meldung, kTitel, kwx::Buttons::Ok, kwx::Icon::Warning);
}

std::string CZorvaneApp::FindeProgramm(const char* sektion, const char* schluessel,
                                       std::initializer_list<const char*> namen) const {
  std::string ordner = ProfilLeseString(sektion, schluessel, "");
  if (ordner.empty()) ordner = m_Umgebung.ProgrammOrdner;
  for (const char* name : namen) {
    const std::string p = zv::sys::joinPath(ordner, name);
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p;
  }
  return {};
}

void CZorvaneApp::StarteDiagnose() {
  const std::string programm = FindeProgramm("VarnDIAG", "PrgPfad", {"VarnDIAG", "VarnDIAG.EXE"});
  zv::sys::RunResult r;
  if (!programm.empty()) r = zv::sys::runProgram(programm, {}, false);
  if (r.started) {
    if (m_Rahmen) m_Rahmen->close();
    return;
  }
  char code[16];
  std::snprintf(code, sizeof code, "%X", programm.empty() ? 2u : 1u);
  std::string text = "VarnDIAG kann nicht gestartet werden (Fehler %0X).\n Installieren Sie die komplette Software neu.";
  text.replace(text.find("%0X"), 3, code);
  kwx::messages().messageBox(text, kTitel, kwx::Buttons::Ok, kwx::Icon::Error);
}

void CZorvaneApp::OnDatenerfassung(bool mehrfach) {
  const std::string datei = ProfilLeseString("Datenerfassung", mehrfach ? "DokumentMF" : "Dokument", "");
  if (!datei.empty()) zv::sys::openDocument(datei);
}

// ---- Help ----

int CZorvaneApp::HilfeThema(unsigned kontext, bool mehrfach) {
  struct Zeile {
    unsigned von, bis;
    int thema;
  };
  static const Zeile tabelle[] = {
      {0x104BF, 0x104BF, 222}, {0x18003, 0x18003, 130}, {0x18009, 0x18009, 30},  {0x1800A, 0x1800A, 47},
      {0x1800F, 0x1800F, 28},  {0x18011, 0x18011, 159}, {0x19C41, 0x19C41, 31},  {0x19C43, 0x19C43, 33},
      {0x19C44, 0x19C44, 34},  {0x19C45, 0x19C45, 42},  {0x19C46, 0x19C46, 32},  {0x19C47, 0x19C47, 29},
      {0x19C48, 0x19C48, 27},  {0x19C49, 0x19C49, 19},  {0x19C4A, 0x19C4A, 21},  {0x19C4B, 0x19C4B, 22},
      {0x19C4D, 0x19C4D, 159}, {0x19C4E, 0x19C4E, 43},  {0x19C4F, 0x19C4F, 47},  {0x19C50, 0x19C50, 44},
      {0x19C52, 0x19C53, 40},  {0x1A040, 0x1A040, 45},  {0x1A044, 0x1A044, 46},  {0x1A048, 0x1A048, 205},
      {0x1A049, 0x1A049, 216}, {0x1A04B, 0x1A04B, 36},  {0x1A04C, 0x1A04C, 20},  {0x1A053, 0x1A053, 254},
      {0x1A241, 0x1A241, 37},  {0x1A242, 0x1A242, 202}, {0x1A243, 0x1A243, 35},  {0x1E100, 0x1E100, 14},
      {0x1E101, 0x1E101, 15},  {0x1E102, 0x1E102, 16},  {0x1E103, 0x1E103, 17},  {0x1E104, 0x1E104, 18},
      {0x1E10C, 0x1E10C, 23},  {0x1E110, 0x1E113, 24},  {0x1E140, 0x1E140, 1},   {0x1E141, 0x1E141, 25},
      {0x1E145, 0x1E145, 52},  {0x1E800, 0x1E800, 49},  {0x1E801, 0x1E801, 50},  {0x20126, 0x20126, 44},
      {0x30271, 0x30271, 243}, {0x5E800, 0x5E800, 49},
  };
  long thema = static_cast<long>(kontext);
  if (kontext == 0x20081) {
    thema = mehrfach ? 229 : 221;
  } else {
    for (const Zeile& z : tabelle)
      if (kontext >= z.von && kontext <= z.bis) thema = z.thema;
  }
  const bool gueltig = (thema >= 1 && thema <= 182) || (thema >= 184 && thema <= 248) || thema == 254 ||
                       thema == 257 || thema == 259;
  return gueltig ? static_cast<int>(thema) : 1;
}

void CZorvaneApp::WinHelp(unsigned kontext) { kwxui::ZeigeHilfe(static_cast<int>(kontext)); }

// ---- The program with windows ----

int StarteFenster(const zv::shell::StartParameter& p, const zv::shell::Umgebung& u) {
  kwxui::RegistriereTexte();
  kwxui::RegistriereQtMeldungen();
  // The language the profile names, before any window is built.
  const Sprachwahl sprache = LadeSprache(ProfilLeseString("Global", "Sprache", ""));
  if (!sprache.Meldung.empty())
    kwx::messages().messageBox(sprache.Meldung, kTitel, kwx::Buttons::Ok, kwx::Icon::Warning);
  // Qt's own buttons and file dialogs in German with the German texts.
  if (!sprache.Fremd) kwxui::LadeQtUebersetzungen();
  zv::sys::setBeepHandler([] { QApplication::beep(); });
  int status = 0;
  {
    CZorvaneApp app(p, u);
    if (!app.InitInstance(true)) return 1;
    status = QApplication::exec();
    app.ExitInstance();
  }
  kwx::setMessages(nullptr);
  return status;
}

}  // namespace zv::fenster
