#include "quote/shell/fenster/qebprogramm.h"

#include <QApplication>
#include <QFileDialog>
#include <QSocketNotifier>
#include <QTimer>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "calc/masterdata/anwender.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/kleine_tabellen.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/dde/ddesrv.h"
#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/hilfe.h"
#include "platform/profile/inidienste.h"
#include "platform/profile/inifile.h"
#include "platform/system/datadirs.h"
#include "platform/system/paths.h"
#include "platform/text/string_table.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/import/anlagenimport.h"
#include "quote/document/katalog_records.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/projects/handel_ini.h"
#include "quote/projects/prj_ablage.h"
#include "quote/projects/prj_datenbank.h"
#include "quote/projects/prj_texte.h"
#include "quote/projects/prj_warengruppen.h"
#include "quote/shell/datensicherung.h"
#include "quote/shell/fenster/dialoge.h"
#include "quote/shell/fenster/dokumentbefehle.h"
#include "quote/shell/fenster/hauptrahmen.h"
#include "quote/shell/fenster/hostteile.h"

namespace {
CQebProgramm* g_pProgramm = nullptr;

std::string OhneFuehrendeBlanks(const std::string& s) {
  const auto p = s.find_first_not_of(' ');
  return p == std::string::npos ? std::string() : s.substr(p);
}

// The folder of the catalogue: the one "qebD.ini" of the program folder
// names (the installation's shared catalogue), else the user's own copy of
// the shipped catalogue, so that a user's prices and special parts are his;
// the shipped one itself where the installation keeps QEB's profile beside
// the program.
std::string KatalogOrdner() {
  std::string ordner = LiesKatalogOrdner(zv::sys::programDir());
  if (ordner.empty()) ordner = zv::sys::userDataFolder("katalog", zv::sys::sharedInstallation(ProgrammProfil()));
  return ordner;
}
}  // namespace

CQebProgramm* CQebProgramm::Instanz() { return g_pProgramm; }

CQebProgramm::CQebProgramm() { g_pProgramm = this; }

CQebProgramm::~CQebProgramm() {
  if (g_PrjDatenbank.Hinweis) g_PrjDatenbank.Hinweis = nullptr;
  m_pHinweis.reset();
  // The frame and its views go before the document they show.
  m_pRahmen.reset();
  m_pTeile.reset();
  m_pKehr.reset();  // "StoppDAO"
  if (g_pProgramm == this) g_pProgramm = nullptr;
}

bool CQebProgramm::PluginGeladen() const { return m_pPlugin && m_pPlugin->Geladen(); }

namespace {

// The file the desktop hands over ("QEB <file>"): the whole command line
// names an existing file; a relative name is taken from the folder QEB
// was started in (the start moves to the database root).
std::string DateiDerBefehlszeile(const std::string& befehlszeile) {
  if (befehlszeile.empty()) return {};
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::absolute(befehlszeile, ec);
  if (ec || !std::filesystem::is_regular_file(p, ec)) return {};
  return p.string();
}

bool HatEndung(const std::string& datei, const char* endung) {
  std::string e = std::filesystem::path(datei).extension().string();
  for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return e == endung;
}

}  // namespace

bool CQebProgramm::InitInstance(const std::string& befehlszeile) {
  const std::string startDatei = DateiDerBefehlszeile(befehlszeile);
  // Current year from the clock.
  {
    const std::time_t t = std::time(nullptr);
    std::tm lokal{};
    char puffer[16] = "0000";
    if (localtime_r(&t, &lokal)) std::snprintf(puffer, sizeof puffer, "%04d", lokal.tm_year + 1900);
    m_Glob.Jahr = puffer;
  }
  m_bLoadPrj = m_bLoadInterneNr = m_bNeuAufbau = m_nImportStatus = 0;

  // The profile, QEB_tarvelin.INI.
  qeb::RichteProfilEin(ProfilDatei.empty() ? qeb::ProfilPfad() : ProfilDatei);
  RegistriereQebTexte();
  kwxui::LeseBedienung();
  CQebUmgebung& u = QebUmgebung();

  // No language library exists beside the program: its own texts stay.
  m_Glob.Waehrung = {QebEuroName(), std::string()};
  m_Glob.SprachKZ = qeb::ProfilLesen("Global", "SprachKZ");
  u.Laenderkennung = m_Glob.SprachKZ;

  m_Glob.DatenbankRoot = GetIniRoot();
  m_Glob.Bezirk = GetIniBezirk();
  SetPrjPath();
  m_Glob.Modus = GetIniModus();
  u.Benutzermodus = m_Glob.Modus;
  // The desktop's decimal separator for every edit and display of QEB.
  UebernimmDezimalTrenner();
  m_Glob.Dezimal = DezimalTrenner;
  m_Glob.Bedienung = qeb::ProfilLesenInt("Global", "Bedienung", 0);
  m_nGSA = qeb::ProfilLesenInt("Global", "GSA", 0);

  // Command line.
  m_Befehl = LeseQebBefehlszeile(befehlszeile);
  m_bTolv = m_Befehl.Tolv;
  m_bCAD = m_Befehl.Cad;
  m_bLoadPrj = m_Befehl.LoadPrj;
  m_bLoadInterneNr = m_Befehl.LoadInterneNr;
  m_bVoruZir = m_Befehl.VoruZir;
  m_strWebProjektID = m_Befehl.WebProjektID;

  // Project database (reports its own failures); a structure update or a
  // reorganisation shows its notice while it runs.
  g_PrjDatenbank.Hinweis = [this](const std::string& text) {
    m_pHinweis.reset();
    if (text.empty()) return;
    const bool reorg = text == zv::text::loadString(IDS_PRJ_REORGANISATION);
    m_pHinweis = std::make_unique<CDlgDbHinweis>(reorg ? CDlgDbHinweis::IDD_REORG : CDlgDbHinweis::IDD_UPDATE, text);
  };
  g_PrjDatenbank.Oeffnen();

  AnwenderInit(m_Befehl.Auto);
  if (m_Glob.Bezirk.empty()) OnBearbeitenBezirk();

  if (ZeigeStartbild(m_Befehl)) {
    m_bStartbild = true;
    auto* bild = new CDlgStart(nullptr);
    bild->show();
    m_pStartbild = bild;
  }

  if (!m_Glob.DatenbankRoot.empty()) {
    std::error_code ec;
    std::filesystem::current_path(m_Glob.DatenbankRoot, ec);
  }

  // Catalogue, document, frame and view.
  m_pKatalog = std::make_unique<CDaBa>();
  m_pKatalog->SetOrdner(KatalogOrdner());
  if (m_pKatalog->Open() != 0)
    std::cerr << "QEB: der Katalog in " << m_pKatalog->Ordner() << " kann nicht geöffnet werden.\n";
  u.Katalog = m_pKatalog.get();
  if (m_pKatalog->IstOffen()) m_Glob.KatalogStand = m_pKatalog->Artikel()->GetVersionText();
  u.Datenstand = m_Glob.KatalogStand;
  // The trade database's product groups follow the catalogue: the
  // customers' discounts are given for its goods groups.
  if (m_pKatalog->IstOffen()) UebernimmWarengruppen(m_Glob.DatenbankRoot, m_pKatalog->Ordner());

  m_pDoc = std::make_unique<CQEBDoc>();
  m_pApp = std::make_unique<CQEBApp>(*m_pDoc);
  m_pPlugin = std::make_unique<CTarvelinPlugin>();  // loaded below
  VerbindeProjektAblage(*m_pDoc);
  LeseHandelsEinstellungen(*m_pDoc);
  m_pDoc->OnNewDocument();
  m_pDoc->SetModifiedFlag(false);
  RichteRahmenEin();
  m_pRahmen->ActivateFrame(FensterVerbergen());
  // The start picture stays in front of the main window until it closes.
  if (m_pStartbild) m_pStartbild->raise();

  m_pKehr = std::make_unique<qeb::KehrBezirk>();
  m_pKehr->Lade(m_Glob.DatenbankRoot, zv::sys::programDir());

  m_pDoc->Datenstand = m_Glob.KatalogStand;
  const std::string iniJahr = GetIniJahr();
  if (!iniJahr.empty()) m_Glob.Jahr = iniJahr;

  // The plug-in gets the catalogue wrapper and the application object.
  m_pDLLDatabase = std::make_unique<CDLLDatabase>(m_pKatalog.get());
  std::string meldung;
  if (!m_pPlugin->Lade("", m_pDLLDatabase.get(), m_pApp.get(), meldung))
    std::cerr << "QEB: " << meldung << '\n';

  m_Glob.NaechstesQuartal = qeb::ProfilLesenInt("QUARTALZUSCHLAG", "PrintNextQuartal", 0) != 0;

  StarteDde();

  m_Glob.Lul = qeb::LiesLulSchalter();
  qeb::WendeLulSchalterAn(m_Glob.Lul, *m_pDoc);
  WendeKundenrabatteAn();
  m_pDoc->KlemmbaenderBerechnen = qeb::ProfilLesenInt("Klemmbaender", "Berechnen", 1);

  Automatik();
  if (m_Aktion == QebStartAktion::Keine && !m_bTolv && !startDatei.empty()) {
    m_strStartDatei = startDatei;
    QTimer::singleShot(0, this, [this, startDatei] { OeffneStartdatei(startDatei); });
  }
  if (m_bTolv) {
    HostTolvStart(*m_pTeile, *this);
    m_pRahmen->ActivateFrame(FensterVerbergen());
  }
  return true;
}

void CQebProgramm::WendeKundenrabatteAn() { m_pDoc->WendeKundenrabatteAn(); }

bool CQebProgramm::FensterVerbergen() const { return FensterVerborgen(m_Befehl, m_nTolvStatus); }

void CQebProgramm::Automatik() {
  m_Aktion = BestimmeStartAktion(m_Befehl);
  switch (m_Aktion) {
    case QebStartAktion::Keine:
      break;
    case QebStartAktion::Luftabgas:
      m_pRahmen->PostBefehl(32815);
      break;
    case QebStartAktion::ProjektLaden: {
      const std::string jahr = StartJahr(m_Befehl, GetIniJahr());
      int j = 0;
      std::sscanf(jahr.c_str(), "%d", &j);
      SetJahr(*m_pDoc, j);
      LoadProjekt(*m_pDoc, m_Befehl.ProjektNr);
      HostAnsichtZeigen(*m_pTeile, *this);
      break;
    }
    case QebStartAktion::KundeLaden:
      LoadKunde(*m_pDoc, m_Befehl.KundenNr);
      m_pDoc->Projekt.Text(CQebProjekt::KUNDENNR) = OhneFuehrendeBlanks(m_Befehl.KundenNr);
      m_pRahmen->PostBefehl(32779);
      break;
    case QebStartAktion::AnlageHolen:
      m_pRahmen->PostBefehl(32777);
      break;
  }
}

void CQebProgramm::StarteDde() {
  m_pZorvaData = std::make_unique<CZorvaData>(*m_pDoc, *m_pPlugin);
  HostDdeAnmelden(*m_pTeile, *this, m_pZorvaData.get());
}

void CQebProgramm::ServiereDde() {
  const int fd = DDEWatchFd();
  if (fd >= 0 && !m_pDdeMelder) {
    m_pDdeMelder = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_pDdeMelder, &QSocketNotifier::activated, this, [] { DDEHandlePending(); });
  }
}

int CQebProgramm::ExitInstance() {
  if (m_pKatalog) m_pKatalog->Close();
  g_PrjDatenbank.SchliesseAlle();
  delete m_pDdeMelder;
  m_pDdeMelder = nullptr;
  if (m_pTeile) HostDdeBeenden(*m_pTeile);
  QebUmgebung().Katalog = nullptr;
  QebUmgebung().InsGeschaeftsjahr = nullptr;
  m_pDLLDatabase.reset();
  return 0;
}

void CQebProgramm::RichteRahmenEin() {
  m_pRahmen = std::make_unique<CMainFrame>();
  m_pTeile = HostTeileErzeugen(*this);
  CMainFrame& r = *m_pRahmen;
  r.SetzeBefehl(57600, [this] { OnFileNew(); });
  r.SetzeBefehl(57601, [this] { OnFileOpen(); });
  r.SetzeBefehl(57603, [this] { SaveProjekt(*m_pDoc); });
  r.SetzeBefehl(32777, [this] { OnDdeZorvane(); });
  r.SetzeBefehl(32778, [this] { OnBearbeitenAnwender(); });
  r.SetzeBefehl(32819, [this] { OnBearbeitenBezirk(); });
  r.SetzeBefehl(57664, [this] { OnAppAbout(); });
  r.SetzeBefehl(CMainFrame::ID_REORGANISIEREN, [this] { OnProjektTabellenPacken(*m_pDoc); });
  // Help: the framework's help contexts on the help file's topics, every
  // request through the program's mapping.
  kwxui::SetzeHilfeProgramm("QEB");
  kwxui::SetzeHilfeAbbildung([](unsigned kontext) { return static_cast<int>(qeb::HilfeThema(kontext)); });
  kwxui::RichteHilfeTasteEin();
  r.SetzeBefehl(57666, [] { kwxui::ZeigeHilfe(0); });
  r.SetzeBefehl(57668, [] { kwxui::ZeigeHilfe(0); });
  // The tool bar's context help: the help of the main window.
  r.SetzeBefehl(57669, [] { kwxui::ZeigeHilfe(0x40002); });
  // F1 in a view is the view's help (its help id, a dialog's while one
  // runs); elsewhere in the main window the window's.
  kwxui::SetzeHilfeKontext(m_pRahmen.get(), 0x40002);
  r.DarfSchliessen = [this] { return m_pDoc->SaveModified(); };
  DokumentRegelnSetzen(*this, r);
  DokumentBefehleSetzen(*this, r);
  HostRahmenVerdrahten(*m_pTeile, *this, r);
  r.ZuletztMenueNeu();
  r.ErsteAnsicht();
}

// ----------------------------------------------------------- file commands

void CQebProgramm::OnFileNew() {
  if (!m_pDoc->SaveModified()) return;
  m_pDoc->OnNewDocument();
  m_pDoc->SetModifiedFlag(false);
  m_pDoc->Zeichnen(0);
}

void CQebProgramm::OnFileOpen() {
  if (m_pRahmen->AktAnsicht() == CMainFrame::ID_SKIZZE) m_pRahmen->AnsichtWechseln(CMainFrame::ID_LISTE);
  std::error_code ec;
  const auto vorher = std::filesystem::current_path(ec);
  std::string ordner = qeb::ProfilLesen("Global", "DatPfad");
  if (ordner.empty())
    ordner = vorher.string();
  else
    std::filesystem::current_path(ordner, ec);
  const std::string anfang = ordner + (ordner.empty() || ordner.back() == '/' ? "" : "/") + "*.qeb";
  std::string datei;
  if (DateiOeffnenDialog)
    datei = DateiOeffnenDialog(m_pRahmen.get(), anfang);
  else
    datei = QFileDialog::getOpenFileName(m_pRahmen.get(), QString(), QString::fromStdString(ordner),
                                         QStringLiteral("QEB (*.qeb *.QEB)"))
                .toStdString();
  if (!datei.empty()) OpenDocumentFile(datei);
  std::filesystem::current_path(vorher, ec);
}

bool CQebProgramm::OpenDocumentFile(const std::string& datei) {
  if (m_pRahmen && m_pRahmen->AktAnsicht() == CMainFrame::ID_SKIZZE)
    m_pRahmen->AnsichtWechseln(CMainFrame::ID_LISTE);
  if (!m_pDoc->SaveModified()) return false;
  if (!m_pDoc->LadeDatei(datei)) return false;
  m_pDoc->SetPathName(datei);
  m_pDoc->Zeichnen(0);
  return true;
}

// ----------------------------------------------------- user data, district

void CQebProgramm::AnwenderInit(bool automatisch) {
  m_Glob.Anwender = qeb::LeseAnwenderDat(qeb::AnwenderDatPfad());
  QebAnwender& a = QebUmgebung().Anwender;
  a = {m_Glob.Anwender.Name1, m_Glob.Anwender.Name2,        m_Glob.Anwender.Strasse,
       m_Glob.Anwender.PLZOrt, m_Glob.Anwender.TEL,          m_Glob.Anwender.FAX,
       m_Glob.Anwender.eMail,  m_Glob.Anwender.Steuernummer, m_Glob.Anwender.UStIdNr};
  if (qeb::ProfilLesenInt("Global", "1stemal", 1) != 0 && !m_bCAD && !m_bTolv && !m_bVoruZir) {
    qeb::ProfilSchreiben("Global", "1stemal", "0");
    // The suite keeps one address block: asked by the first of its programs.
    const std::string datei = qeb::AnwenderDatPfad();
    if (!automatisch && zv::profile::AnwenderNochZuErfragen(datei)) {
      OnBearbeitenAnwender();
      zv::profile::AnwenderErfragt(datei);
    }
  }
}

void CQebProgramm::OnBearbeitenAnwender() {
  const std::string datei = qeb::AnwenderDatPfad();
  // The stored users, which "Anwender hinzufügen" and "Anwender
  // Übersicht..." work on: table ZVNANWENDER in the root of the trade
  // database, where the project database keeps it.
  std::unique_ptr<CDatenbank> db;
  std::unique_ptr<CAnwenderTabelle> benutzer;
  if (!g_PrjDatenbank.m_strRoot.empty()) {
    db = std::make_unique<CDatenbank>(g_PrjDatenbank.m_strRoot);
    benutzer = std::make_unique<CAnwenderTabelle>(*db);
  }
  zv::masterdata::CDlgAnwender dlg(m_pRahmen.get(), datei, benutzer.get());
  const qeb::AnwenderDaten& g = m_Glob.Anwender;
  dlg.Block = zv::masterdata::LeseAnwenderblock(datei);
  dlg.Block.Name1 = g.Name1;
  dlg.Block.Name2 = g.Name2;
  dlg.Block.Strasse = g.Strasse;
  dlg.Block.PLZOrt = g.PLZOrt;
  dlg.Block.TEL = g.TEL;
  dlg.Block.FAX = g.FAX;
  dlg.Block.Handy = g.Handy;
  dlg.Block.eMail = g.eMail;
  dlg.Block.WWW = g.WWW;
  dlg.Block.Steuernummer = g.Steuernummer;
  dlg.Block.UStIdNr = g.UStIdNr;
  if (dlg.exec() != 1) return;
  const auto& b = dlg.Block;
  m_Glob.Anwender = {b.Name1, b.Name2, b.Strasse, b.PLZOrt, b.TEL, b.FAX, b.eMail, b.WWW, b.Handy, b.Steuernummer, b.UStIdNr};
  QebUmgebung().Anwender = {b.Name1, b.Name2, b.Strasse, b.PLZOrt, b.TEL, b.FAX, b.eMail, b.Steuernummer, b.UStIdNr};
}

void CQebProgramm::SetPrjPath() {
  m_Glob.PrjPfad = GetIniPfad();
  if (m_Glob.PrjPfad.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(m_Glob.PrjPfad, ec);
}

void CQebProgramm::OnBearbeitenBezirk() {
  CDlgBezirk dlg(m_pRahmen.get(), m_Glob.Bezirk);
  if (dlg.exec() != QDialog::Accepted) return;
  m_Glob.Bezirk = qeb::BezirkAuffuellen(dlg.Bezirk());
  SetIniBezirk(m_Glob.Bezirk);
}

void CQebProgramm::OnAppAbout() {
  CAboutDlg dlg(m_pRahmen.get());
  dlg.exec();
}

void CQebProgramm::vCheckLastDasi() {
  qeb::PruefeLetzteDatensicherung(zv::sys::programDir(), GetIniRoot(), std::time(nullptr));
}

// -------------------------------------------------------------- plant import

void CQebProgramm::OeffneStartdatei(const std::string& datei) {
  // The user asked for the file: what its opening says (a damaged file, the
  // import's questions) must not lie under the start picture.
  if (m_pStartbild) m_pStartbild->close();
  if (HatEndung(datei, ".kwq")) {
    // A plant text of the calculation program: taken over as from the
    // file dialog of the plant import;
    // the running calculation program is not asked for its plant.
    ImportiereKwqDatei(*m_pDoc, *m_pApp, *m_pPlugin, datei);
    m_bNeuAufbau = 0;
    m_pApp->m_bNeuAufbau = false;
    m_pDoc->Zeichnen(0);
    return;
  }
  OpenDocumentFile(datei);
}

void CQebProgramm::OnDdeZorvane() {
  auto datei = KwqDateiDialog ? KwqDateiDialog : [this]() -> std::optional<std::string> {
    std::string ordner = qeb::ProfilLesen("Global", "DatPfad");
    const QString f = QFileDialog::getOpenFileName(m_pRahmen.get(), QString(), QString::fromStdString(ordner),
                                                   QString::fromUtf8("Tarvelin Querschnittsberechnug (*.kwq)"));
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
  };
  m_nImportStatus = 0;
  ::OnDdeZorvane(*m_pDoc, *m_pApp, *m_pPlugin, *m_pZorvaData, datei);
  m_nImportStatus = m_pZorvaData->m_nImportStatus;
  m_bNeuAufbau = 0;
  m_pApp->m_bNeuAufbau = false;
  m_pDoc->Zeichnen(0);
}
