#include "calc/shell/fenster/rahmen.h"

#include <QAction>
#include <QScrollBar>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "calc/document/zorvanedoc.h"
#include "calc/masterdata/sonstbearb.h"
#include "calc/shell/fenster/anlagenbaum.h"
#include "calc/shell/fenster/app.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/dialoge/befehle.h"
#include "calc/shell/fenster/skizze/ansicht.h"
#include "calc/shell/fenster/skizze/nachweisdokument.h"
#include "calc/shell/fenster/skizze/nachweisseite.h"
#include "calc/shell/fenster/skizze/varianten.h"
#include "calc/document/run/rechenlauf.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "kwxlib/ui/vorlesen.h"

namespace zv::fenster {

namespace {

// The right mouse button released over a component of the single-occupancy
// sketch shows the plant's internal values.
class InterneWerteFilter : public QObject {
 public:
  InterneWerteFilter(CPlanDokument& doc, zv::skizze::CSkizzenAnsicht* ansicht)
      : QObject(ansicht), m_Doc(doc), m_Ansicht(ansicht) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != m_Ansicht || e->type() != QEvent::MouseButtonRelease) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() != Qt::RightButton || m_Doc.IstMehrfach() || !m_Doc.ErgebnisGueltig() || !m_Ansicht->Wurzel())
      return false;
    int x = static_cast<int>(m->position().x()), y = static_cast<int>(m->position().y());
    zv::skizze::SkizzeDPtoLP(m_Ansicht->width(), m_Ansicht->height(), x, y);
    const zv::skizze::CNavigate* d = m_Ansicht->Wurzel()->SucheKnoten(x, y);
    if (!d || !d->Komponente) return false;
    m_Doc.SetzeAktuell();
    zv::fensterdlg::ZeigeInterneWerte(m_Ansicht->window(), m_Doc.Doc());
    return true;
  }

 private:
  CPlanDokument& m_Doc;
  zv::skizze::CSkizzenAnsicht* m_Ansicht;
};

// One menu item: id (0 separator, -1 the recent files) and text.
struct Eintrag {
  int Id;
  const char* Text;
};
struct Menue {
  const char* Titel;
  std::vector<Eintrag> Eintraege;
};

const std::vector<Menue>& Menue128() {
  static const std::vector<Menue> m = {
      {"&Datei",
       {{57600, "&Neu\tStrg+N"}, {57601, "Ö&ffnen...\tStrg+O"}, {57606, "Drucker&einrichtung"}, {0, nullptr},
        {-1, nullptr}, {0, nullptr}, {57665, "&Beenden"}}},
      {"&Bearbeiten", {{41536, "A&nwender..."}}},
      {"&Ansicht", {{59392, "&Symbolleiste"}, {59393, "S&tatusleiste"}}},
      {"&?", {{57666, "&Inhalt"}, {57668, "&Hilfe verwenden"}, {0, nullptr}, {57664, "Inf&o über Tarvelin 13384..."}}},
  };
  return m;
}

const std::vector<Menue>& Menue129() {
  static const std::vector<Menue> m = {
      {"&Datei",
       {{57600, "&Neu\tStrg+N"}, {57601, "Ö&ffnen...\tStrg+O"}, {57602, "&Schließen"},
        {57603, "S&peichern\tStrg+S"}, {57604, "Speichern &unter..."}, {0, nullptr},
        {40009, "&Drucken/Export...\tStrg+P"}, {41036, "D&rucker definieren..."}, {40010, "Sei&tenansicht"},
        {40011, "F&ormular..."}, {0, nullptr}, {57612, "&Email senden..."}, {0, nullptr}, {-1, nullptr},
        {0, nullptr}, {57665, "&Beenden"}}},
      {"&Bearbeiten",
       {{40008, "A&nwender..."}, {32783, "&Projektdaten...\tStrg+R"}, {40007, "Bemerkungen...\tStrg+B"},
        {0, nullptr}, {32777, "&Aufbau...\tStrg+A"}, {40001, "&Grunddaten...\tStrg+G"},
        {40006, "Aufste&llraum...\tStrg+M"}, {41039, "Verbrennungsluftverbund..."}, {0, nullptr}, {32771, "&Wärmeerzeuger...\tStrg+W"},
        {32780, "&Verbindungsstück...\tStrg+I"}, {32785, "&Schornstein...\tStrg+T"},
        {40003, "Schornstein&kopf...\tStrg+K"}, {40004, "Nebenl&uftvorrichtung\tStrg+L"},
        {41538, "Wärmetauscher..."}, {41035, "Lüftungsöffnung..."}, {0, nullptr}, {41027, "Lage Hosenstück..."},
        {0, nullptr}, {41537, "Ortsnamen, PLZ..."}, {0, nullptr}, {41033, "Rauchsauger..."}, {0, nullptr},
        {40018, "&Rückgängig\tStrg+Z"}, {40019, "Wieder&herstellen\tStrg+Y"}}},
      {"B&erechnung",
       {{40005, "&Berechnung durchführen\tStrg+E"}, {40014, "&Querschnitt optimieren"},
        {41037, "&Oberflächentemperatur..."}, {0, nullptr}, {40016, "&Info zum Funktionsnachweis..."},
        {41028, "&Maßnahmen..."}, {41024, "Info&automatik"}}},
      {"&Voreinstellung", {{40015, "&Allgemeine Voreinstellungen..."}, {41025, "&Schornsteindatenbank..."}}},
      {"Die&nste",
       {{41041, "&Datenerfassungsbogen Einfachbelegung..."}, {41045, "Datenerfassungsbogen Mehrfachbelegung..."}}},
      {"&Ansicht", {{59392, "&Symbolleiste"}, {59393, "S&tatusleiste"}}},
      {"&Fenster", {{57650, "Über&lappend"}, {57651, "Ne&beneinander"}, {57649, "&Symbole anordnen"}}},
      {"&?",
       {{57666, "&Inhalt"}, {57668, "&Hilfe verwenden"}, {41536, "&Legende"}, {0, nullptr},
        {57664, "Inf&o über Tarvelin 13384..."}}},
  };
  return m;
}

// The keys of the accelerator table, first match first.
struct Taste {
  const char* Folge;
  int Id;
};
const std::vector<Taste>& Tasten() {
  static const std::vector<Taste> t = {
      {"Ctrl+A", 32777}, {"Ctrl+B", 40007}, {"Ctrl+E", 40005}, {"Ctrl+G", 40001}, {"Ctrl+I", 32780},
      {"Ctrl+K", 40003}, {"Ctrl+L", 40004}, {"Ctrl+M", 40006}, {"Ctrl+N", 57600}, {"Ctrl+O", 57601},
      {"Ctrl+P", 40009}, {"Ctrl+Q", 40014}, {"Ctrl+R", 32783}, {"Ctrl+S", 57603}, {"Ctrl+T", 32785},
      {"Ctrl+U", 40010}, {"Alt+Backspace", 57643}, {"Shift+Del", 57635}, {"F1", 32773}, {"Shift+F1", 32773},
      {"F6", 57680}, {"Shift+F6", 57681}, {"Ctrl+Ins", 57634}, {"Shift+Ins", 57637}, {"Ctrl+Tab", 57680},
      {"Ctrl+Shift+Tab", 57680}, {"Ctrl+W", 32771}, {"Ctrl+Y", 40019}, {"Ctrl+Z", 40018},
      // The table's second entries of F1 (57670) and Shift+F1 (57669) are
      // never reached: the first match applies.
  };
  return t;
}

// The pictures of the tool-bar buttons, in button order.
QStyle::StandardPixmap Bildchen(int id) {
  switch (id) {
    case 57600: return QStyle::SP_FileIcon;
    case 57601: return QStyle::SP_DialogOpenButton;
    case 57603: return QStyle::SP_DialogSaveButton;
    case 40005: return QStyle::SP_MediaPlay;
    case 40014: return QStyle::SP_ArrowUp;
    case 40006: return QStyle::SP_DirHomeIcon;
    case 40001: return QStyle::SP_FileDialogDetailedView;
    case 32777: return QStyle::SP_FileDialogListView;
    case 32783: return QStyle::SP_FileDialogInfoView;
    case 40007: return QStyle::SP_FileDialogContentsView;
    case 40004: return QStyle::SP_ArrowRight;
    case 40003: return QStyle::SP_TitleBarShadeButton;
    case 40041: return QStyle::SP_DriveFDIcon;
    case 40018: return QStyle::SP_ArrowBack;
    case 40019: return QStyle::SP_ArrowForward;
    case 57612: return QStyle::SP_MessageBoxInformation;
    case 57669: return QStyle::SP_DialogHelpButton;
    default: return QStyle::SP_DialogApplyButton;
  }
}

// The frame's texts in the program's language (context "CMainFrame").
QString T(const char* text) { return QCoreApplication::translate("CMainFrame", text); }

QString Ohne(const char* text) {
  // The tab of a menu text separates the key shown; Qt shows the shortcut
  // itself.
  QString t = T(text);
  const int tab = t.indexOf('\t');
  return tab < 0 ? t : t.left(tab);
}

}  // namespace

const std::vector<Knopf>& Knopftabelle() {
  static const std::vector<Knopf> t = {
      {57600, "Neu"},          {57601, "Öffnen"},     {57603, "Speichern"},        {0, nullptr},
      {40005, "Ergebnis"},     {40014, "Optimieren"}, {0, nullptr},                {40006, "Aufstellraum"},
      {40001, "Grunddaten"},   {32777, "Aufbau"},     {0, nullptr},                {32783, "Projekt"},
      {40007, "Bemerkung"},    {0, nullptr},          {40004, "Nebenluft"},        {40003, "Kopf"},
      {0, nullptr},            {40041, "Drucken"},    {0, nullptr},                {40018, "Rückgängig"},
      {40019, "Wiederherstellen"}, {0, nullptr},      {57612, "Email"},            {57669, "Hilfe"},
      {40017, "Angebot"},
  };
  return t;
}

int AnzahlEintraege(bool mitAngebot) { return mitAngebot ? 25 : 24; }

int Knopfbreite(int breite, bool mitAngebot) {
  const int n = AnzahlEintraege(mitAngebot);
  int knoepfe = 0;
  for (int i = 0; i < n; ++i)
    if (Knopftabelle()[static_cast<std::size_t>(i)].Id != 0) ++knoepfe;
  return breite / knoepfe + knoepfe - n;
}

namespace {

// The program's icon: a chimney on a roof with its flue gas, drawn at the
// sizes a desktop asks for.
QIcon Programmsymbol() {
  QIcon icon;
  for (int n : {16, 24, 32, 48, 64}) {
    QPixmap p(n, n);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.scale(n / 64.0, n / 64.0);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(120, 120, 130));
    QPainterPath dach;
    dach.moveTo(4, 60);
    dach.lineTo(32, 34);
    dach.lineTo(60, 60);
    dach.closeSubpath();
    g.drawPath(dach);
    g.setBrush(QColor(178, 58, 38));
    g.drawRect(36, 14, 14, 40);
    g.setBrush(QColor(70, 70, 70));
    g.drawRect(33, 10, 20, 6);
    g.setBrush(QColor(200, 200, 210, 220));
    g.drawEllipse(QPointF(40, 6), 6, 5);
    g.drawEllipse(QPointF(28, 5), 5, 4);
    icon.addPixmap(p);
  }
  return icon;
}

}  // namespace

// ---- CMainFrame ----

CMainFrame::CMainFrame(CZorvaneApp& app) : m_App(app) {
  setWindowTitle("Tarvelin 13384");
  setObjectName("CMainFrame");
  // The frame's icon is also that of its plant windows and dialogs.
  setWindowIcon(Programmsymbol());
  QApplication::setWindowIcon(windowIcon());
  m_Bereich = new QMdiArea(this);
  m_Bereich->setViewMode(QMdiArea::SubWindowView);
  setCentralWidget(m_Bereich);
  BaueMenues();
  BaueWerkzeugleiste();
  m_Skizzenleiste = new zv::skizze::CdlgSkizzeBar(this);
  // The sketch bar has a row of its own: the command bar takes the width.
  addToolBarBreak();
  addToolBar(m_Skizzenleiste);
  // The chosen case labels the sketch of the active plant.
  QObject::connect(m_Skizzenleiste->Auswahl(), QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    CPlanDokument* d = AktivesDokument();
    if (!d || i < 0) return;
    d->Doc().Auswahl = i;
    if (QMdiSubWindow* f = FensterVon(d))
      if (CSplitterFrame* r = RahmenVon(f)) r->Aktualisiere();
  });
  BaueStatusleiste();
  WaehleMenue(128);
  // The plant windows in turn by keyboard, as the desktop's windows of
  // several documents take them (Ctrl+Tab is the next pane of a plant
  // window): without it a second plant open could be reached only with
  // the mouse.
  for (const auto& [folge, weiter] : {std::pair{"Ctrl+F6", true}, std::pair{"Ctrl+Shift+F6", false}}) {
    auto* a = new QAction(this);
    a->setShortcut(QKeySequence(QString(folge)));
    QObject::connect(a, &QAction::triggered, this, [this, weiter = weiter] {
      if (weiter) m_Bereich->activateNextSubWindow();
      else m_Bereich->activatePreviousSubWindow();
    });
    addAction(a);
  }
  QObject::connect(m_Bereich, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* f) {
    // Only the active plant window shows its variant table.
    for (QMdiSubWindow* w : m_Bereich->subWindowList())
      if (CSplitterFrame* andere = RahmenVon(w))
        if (QWidget* t = andere->Anlage()->VariantenFenster()) t->setVisible(w == f);
    if (CSplitterFrame* r = RahmenVon(f)) {
      r->Dokument().SetzeAktuell();
      // The process-wide fuel rows are those of the active plant's kind.
      CZorvaneDoc::LadeBrennstoffe(r->Dokument().Doc().Aufbau.FeuerstaettenArt());
      r->Anlage()->Skizze()->FuelleSkizzenleiste();
    } else {
      // The last plant window closed: the bar is empty and disabled (asked
      // once the closing has taken the document from the list).
      QTimer::singleShot(0, this, [this] {
        if (!m_App.Dokumente().empty()) return;
        m_Skizzenleiste->Leere();
        m_Skizzenleiste->Aktiviere(false);
        m_Skizzenleiste->SetzeText({});
      });
    }
    WaehleMenue(m_App.Dokumente().empty() ? 128 : 129);
    if (RahmenVon(f)) PasseMenueAn();
    m_App.AktualisiereBefehle();
  });
  // The update handlers run when the program is idle, as the framework's
  // did; a quarter of a second keeps the enabled states current.
  auto* takt = new QTimer(this);
  QObject::connect(takt, &QTimer::timeout, this, [this] { AktualisiereBefehle(); });
  takt->start(250);
}

// The area's activation signal must not reach this frame while Qt takes its
// children down after this destructor has run.
CMainFrame::~CMainFrame() {
  if (m_Bereich) m_Bereich->disconnect(this);
}

QAction* CMainFrame::NeueAktion(int id, const QString& text) {
  if (auto it = m_Aktionen.find(id); it != m_Aktionen.end()) return it->second;
  auto* a = new QAction(text, this);
  a->setProperty(kwxui::kIdProperty, id);
  QObject::connect(a, &QAction::triggered, this, [this, id] { Ausloesen(id); });
  m_Aktionen[id] = a;
  return a;
}

void CMainFrame::Ausloesen(int id) {
  // A modal dialog blocks the main window for the mouse and the keys; an
  // assistive tool may still trigger its actions. Those wait as well: a
  // command run beneath a modal dialog would work on windows and pages that
  // are in the middle of their own step.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
    if (modal->windowModality() == Qt::ApplicationModal || modal->parentWidget() == nullptr ||
        modal->parentWidget()->window() == this)
      return;
  }
  m_App.FuehreBefehlAus(id);
}

QAction* CMainFrame::Aktion(int id) const {
  const auto it = m_Aktionen.find(id);
  return it == m_Aktionen.end() ? nullptr : it->second;
}

QWidget* CMainFrame::Knopf(int id) const {
  if (!m_Leiste) return nullptr;
  // The tool bar's own action where its caption differs from the menu's.
  if (auto it = m_Aktionen.find(-id); it != m_Aktionen.end()) return m_Leiste->widgetForAction(it->second);
  QAction* a = Aktion(id);
  return a ? m_Leiste->widgetForAction(a) : nullptr;
}

void CMainFrame::BaueMenues() {
  auto baue = [this](const std::vector<Menue>& tabelle, std::vector<QMenu*>& ziel, QMenu*& zuletzt) {
    for (const Menue& m : tabelle) {
      auto* menue = new QMenu(T(m.Titel), this);
      for (const Eintrag& e : m.Eintraege) {
        if (e.Id == 0) {
          menue->addSeparator();
        } else if (e.Id == -1) {
          zuletzt = menue->addMenu(T("Zuletzt geöffnete Dateien"));
        } else {
          QAction* a = NeueAktion(e.Id, Ohne(e.Text));
          menue->addAction(a);
        }
      }
      QObject::connect(menue, &QMenu::aboutToShow, this, [this] { AktualisiereBefehle(); });
      ziel.push_back(menue);
    }
  };
  baue(Menue128(), m_Menue128, m_Zuletzt128);
  baue(Menue129(), m_Menue129, m_Zuletzt129);
  // Command 41536 is the user dialog without a plant and the legend with
  // one: the same id, the text of the menu shown (set in WaehleMenue).
  // Keys of commands without a menu item (next pane, the edit commands of
  // the focused field, the input help) get an action of their own.
  std::map<int, QList<QKeySequence>> tasten;
  for (const Taste& t : Tasten()) tasten[t.Id].append(QKeySequence(QString(t.Folge)));
  for (auto& [id, folgen] : tasten) NeueAktion(id, QString())->setShortcuts(folgen);
  // The shortcuts work whichever menu is shown.
  for (auto& [id, a] : m_Aktionen) addAction(a);
  AktualisiereZuletzt();
}

void CMainFrame::AktualisiereZuletzt() {
  const auto liste = m_App.ZuletztGeoeffnet();
  for (QMenu* m : {m_Zuletzt128, m_Zuletzt129}) {
    if (!m) continue;
    m->clear();
    for (std::size_t i = 0; i < liste.size() && i < 16; ++i) {
      QAction* a = NeueAktion(57616 + static_cast<int>(i), QString());
      a->setText(QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(liste[i])));
      m->addAction(a);
    }
    m->setEnabled(!liste.empty());
  }
}

void CMainFrame::BaueWerkzeugleiste() {
  m_Leiste = addToolBar(T("Symbolleiste"));
  m_Leiste->setObjectName("CStandardToolBar");
  m_Leiste->setMovable(true);
  m_Leiste->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  m_Leiste->setIconSize(QSize(22, 22));
  const bool mitAngebot = CZorvaneApp::AngebotEingerichtet();
  const int n = AnzahlEintraege(mitAngebot);
  const QScreen* s = QGuiApplication::primaryScreen();
  const int maxBreite = Knopfbreite(s ? s->geometry().width() : 1024, mitAngebot);
  for (int i = 0; i < n; ++i) {
    const zv::fenster::Knopf& k = Knopftabelle()[static_cast<std::size_t>(i)];
    if (k.Id == 0) {
      m_Leiste->addSeparator();
      continue;
    }
    QAction* a = NeueAktion(k.Id, T(k.Text));
    QAction* knopf = a;
    // The tool bar shows its own caption on the menu's action.
    if (!a->text().isEmpty() && a->text() != T(k.Text)) {
      knopf = new QAction(T(k.Text), this);
      knopf->setProperty(kwxui::kIdProperty, k.Id);
      const int id = k.Id;
      QObject::connect(knopf, &QAction::triggered, this, [this, id] { Ausloesen(id); });
      m_Aktionen[-k.Id] = knopf;
    }
    knopf->setIcon(style()->standardIcon(Bildchen(k.Id)));
    m_Leiste->addAction(knopf);
    if (QWidget* w = m_Leiste->widgetForAction(knopf)) {
      kwxui::SetzeId(w, k.Id);
      if (auto* b = qobject_cast<QToolButton*>(w); b && k.Id == 40041) {
        b->setMenu(DruckerMenue());
        b->setPopupMode(QToolButton::MenuButtonPopup);
      }
    }
  }
  // The buttons share the screen's width; a caption longer than that share
  // widens its button, and none is ever narrower than its caption. The
  // captions get smaller until all the buttons fit the screen's width
  // together, the quotation's too.
  kwxui::LeisteAufBreite(m_Leiste, (s ? s->availableGeometry().width() : 1024) - 16, std::min(maxBreite, 50));
}

QMenu* CMainFrame::DruckerMenue() {
  // Menu 436 "Drucker": printing on printer 1 or 2, named after the printers
  // the print commands remember. A printer not yet defined has no item; the
  // definition of the printers ends the menu, so that it never offers
  // nothing but names of nothing.
  auto* m = new QMenu(T("Drucker"), this);
  kwxui::SetzeId(m, 436);
  for (const int id : {40039, 40040}) m->addAction(NeueAktion(id, T("undefiniert")));
  QAction* trenner = m->addSeparator();
  m->addAction(NeueAktion(41036, T("D&rucker definieren...")));
  auto zeige = [this, trenner] {
    bool einer = false;
    for (const auto& [id, schluessel] : {std::pair{40039, "Drucker1"}, std::pair{40040, "Drucker2"}}) {
      const std::string name = ProfilLeseString("LuL", schluessel, "");
      Aktion(id)->setText(name.empty() ? T("undefiniert") : QString::fromStdString(name));
      Aktion(id)->setVisible(!name.empty());
      einer = einer || !name.empty();
    }
    trenner->setVisible(einer);
    AktualisiereBefehle();
  };
  QObject::connect(m, &QMenu::aboutToShow, this, zeige);
  zeige();
  return m;
}

void CMainFrame::BaueStatusleiste() {
  auto* meldung = new QLabel(T("Bereit"));
  statusBar()->addWidget(meldung, 1);
  m_Felder.push_back(meldung);
  for (auto [id, text] : {std::pair{59137, "UF"}, std::pair{59138, "NUM"}, std::pair{59139, "RF"}}) {
    auto* f = new QLabel(text);
    kwxui::SetzeId(f, id);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Sunken);
    statusBar()->addPermanentWidget(f);
    m_Felder.push_back(f);
  }
}

void CMainFrame::WaehleMenue(int ressource) {
  if (m_Menue == ressource) return;
  m_Menue = ressource;
  menuBar()->clear();
  for (QMenu* m : ressource == 128 ? m_Menue128 : m_Menue129) menuBar()->addMenu(m);
  if (QAction* a = Aktion(41536)) a->setText(ressource == 128 ? T("A&nwender...") : T("&Legende"));
}

void CMainFrame::PasseMenueAn() {
  if (m_MenueAngepasst || m_Menue != 129) return;
  // The menu with the calculation first. The old frame counted the
  // maximised plant window's system menu as its first menu, so its third
  // and fifth menus are the ones before and after this one.
  for (std::size_t i = 1; i + 1 < m_Menue129.size(); ++i) {
    const QList<QAction*> eintraege = m_Menue129[i]->actions();
    if (eintraege.isEmpty() || eintraege.front()->property(kwxui::kIdProperty).toInt() != 40005) continue;
    m_MenueAngepasst = true;
    if (ProfilLeseInt("GLOBAL", "QEB", CZorvaneApp::AngebotVorgabe()) != 0) {
      m_Menue129[i - 1]->addSeparator();
      m_AngebotImMenue = m_Menue129[i - 1]->addAction(QStringLiteral("Angebo&t erstellen"));
      m_AngebotImMenue->setProperty(kwxui::kIdProperty, 40017);
      QObject::connect(m_AngebotImMenue, &QAction::triggered, this, [this] { Ausloesen(40017); });
    }
    for (QAction* a : m_Menue129[i + 1]->actions()) {
      const int id = a->property(kwxui::kIdProperty).toInt();
      if (id == 41025 || id == 41044) m_Menue129[i + 1]->removeAction(a);
    }
    return;
  }
}

void CMainFrame::AktualisiereBefehle() {
  for (auto& [id, a] : m_Aktionen) {
    const int befehl = id < 0 ? -id : id;
    a->setEnabled(m_App.IstBefehlAktiv(befehl));
  }
  if (m_AngebotImMenue) m_AngebotImMenue->setEnabled(m_App.IstBefehlAktiv(40017));
  // The info automatic of the active plant window carries a check mark.
  if (QAction* a = Aktion(41024)) {
    a->setCheckable(true);
    a->setChecked(m_App.InfoAutomatikAn());
  }
  // The hand-over item exists only with QEB/"QEB".
  if (QAction* a = Aktion(40017)) a->setVisible(CZorvaneApp::AngebotEingerichtet());
}

QMdiSubWindow* CMainFrame::FensterVon(const CPlanDokument* doc) const {
  for (QMdiSubWindow* f : m_Bereich->subWindowList())
    if (CSplitterFrame* r = RahmenVon(f); r && &r->Dokument() == doc) return f;
  return nullptr;
}

QMdiSubWindow* CMainFrame::NeuesPlanfenster(CPlanDokument* doc) {
  auto* rahmen = new CSplitterFrame(m_App, *doc);
  QMdiSubWindow* f = m_Bereich->addSubWindow(rahmen);
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->setWindowIcon(windowIcon());
  // Closing the window asks the document first.
  struct Waechter : QObject {
    Waechter(CZorvaneApp& app, CPlanDokument* doc, QObject* eltern) : QObject(eltern), App(app), Doc(doc) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Close && !o->property("zvSchliessen").toBool()) {
        e->ignore();
        CZorvaneApp* app = &App;
        CPlanDokument* doc = Doc;
        QTimer::singleShot(0, [app, doc] {
          for (CPlanDokument* d : app->Dokumente())
            if (d == doc) {
              app->SchliesseDokument(doc);
              break;
            }
        });
        return true;
      }
      return false;
    }
    CZorvaneApp& App;
    CPlanDokument* Doc;
  };
  f->installEventFilter(new Waechter(m_App, doc, f));
  // The window's own menu closes with Ctrl+F4 only: Ctrl+W is the heat
  // generator's key (32771), and two actions on one key would both wait.
  if (QMenu* m = f->systemMenu())
    for (QAction* a : m->actions()) {
      QList<QKeySequence> tasten = a->shortcuts();
      if (tasten.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0) a->setShortcuts(tasten);
    }
  WaehleMenue(129);
  f->showMaximized();
  m_Bereich->setActiveSubWindow(f);
  rahmen->Aktualisiere();
  return f;
}

CPlanDokument* CMainFrame::AktivesDokument() const {
  QMdiSubWindow* f = m_Bereich->activeSubWindow();
  if (!f) f = m_Bereich->currentSubWindow();
  CSplitterFrame* r = RahmenVon(f);
  return r ? &r->Dokument() : nullptr;
}

void CMainFrame::closeEvent(QCloseEvent* e) {
  // Every plant asks its question; one that stays open keeps the program.
  while (!m_App.Dokumente().empty()) {
    CPlanDokument* d = AktivesDokument();
    if (!d) d = m_App.Dokumente().back();
    if (!m_App.SchliesseDokument(d)) {
      e->ignore();
      return;
    }
  }
  e->accept();
}

// ---- Views ----

CFunkView::CFunkView(CPlanDokument& doc, QWidget* eltern)
    : QWidget(eltern), m_Doc(doc), m_Koerper(zv::skizze::NachweisLeererKoerper()) {
  setObjectName("CFunkView");
  m_Browser = new QTextBrowser(this);
  m_Browser->setReadOnly(true);
  kwxui::SetzeVorlesename(m_Browser, QString::fromUtf8("Funktionsnachweis"));
  {
    // The proof is Latin and Greek text, which needs no shaping: its glyphs
    // are looked up one by one, with the font's kerning. Shaping took a
    // third of laying the proof's tables out.
    QFont f = m_Browser->font();
    f.setStyleStrategy(QFont::PreferNoShaping);
    m_Browser->setFont(f);
  }
  m_Browser->viewport()->setMouseTracking(true);
  m_Browser->viewport()->installEventFilter(this);
  m_Seite = zv::skizze::NachweisVorlage();
  m_Browser->setHtml(QString::fromStdString(m_Seite));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(m_Browser);
}

bool CFunkView::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseMove && m_Rueckgabe && m_Browser->hasFocus()) m_Rueckgabe->setFocus();
  return QWidget::eventFilter(o, e);
}

void CFunkView::Aktualisiere() {
  m_Doc.SetzeAktuell();
  std::string html;
  m_Doc.Doc().SKopf.GetNachweisHtml(html);
  const bool ohneNachweis = html.empty();
  if (ohneNachweis)
    html = "<p>Die Anlage ist nicht berechnet.</p><p>Starten Sie die Berechnung mit "
           "<b>Berechnung&nbsp;durchführen</b> (Strg+E) oder <b>Ergebnis</b>.</p>";
  // The body keeps what stands before the proof's tables; the note of a
  // plant not calculated is no part of it and goes whole when the proof
  // comes (it stood above the proof's tables after the first calculation).
  const std::string alt = ohneNachweis || m_OhneNachweis ? zv::skizze::NachweisLeererKoerper() : m_Koerper;
  m_OhneNachweis = ohneNachweis;
  m_Koerper = zv::skizze::NeuerKoerper(zv::skizze::KoerperGelesen(alt), html);
  std::string seite = zv::skizze::NachweisSeite(m_Koerper);
  // Every command refreshes the views: a proof that reads as before stays
  // as it is shown (scrolled where the user left it), without being laid
  // out anew, which costs about as much as a calculation.
  if (seite == m_Seite && m_Browser->source().isEmpty()) return;
  m_Seite = std::move(seite);
  // The page is emptied before the new one is read in; the scroll bar it
  // showed stays over that moment, so that the proof is laid out once at
  // the width it is seen in, not once more when the bar comes back. The
  // proof's tables are longer than the pane: the first proof after the
  // short note comes with the bar at once, not laid out again when the bar
  // appears beneath it.
  QScrollBar* bar = m_Browser->verticalScrollBar();
  const bool mitBalken = bar->isVisible() || !ohneNachweis;
  m_Browser->setVerticalScrollBarPolicy(mitBalken ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // The proof's tables are read without the page's general reader, which
  // matched the style rules against every cell (zv::skizze::
  // LeseNachweisKoerper); anything else, the note among it, goes through
  // the general reader. Either way the new page is shown from its top.
  if (!ohneNachweis && zv::skizze::LeseNachweisKoerper(*m_Browser->document(), m_Koerper)) {
    m_Browser->verticalScrollBar()->setValue(0);
    m_Browser->horizontalScrollBar()->setValue(0);
  } else {
    m_Browser->setHtml(QString::fromStdString(m_Seite));
  }
  m_Browser->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

CZorvaneView::CZorvaneView(CZorvaneApp& app, CPlanDokument& doc, QWidget* eltern)
    : QWidget(eltern), m_App(app), m_Doc(doc) {
  setObjectName("CZorvaneView");
  InfoAutomatik = ProfilLeseInt("Global", "Info", 1) != 0;
  auto* teiler = new QSplitter(Qt::Vertical, this);
  m_Skizze = new zv::skizze::CSkizzenAnsicht(doc.Doc(), teiler);
  CZorvaneApp* a = &app;
  m_Skizze->PosteBefehl = [a](int befehl) { a->FuehreBefehlAus(befehl); };
  m_Skizze->Statustext = [a](const QString& text) {
    if (CMainFrame* f = a->HauptRahmen())
      if (!f->StatusFelder().empty()) f->StatusFelder().front()->setText(text);
  };
  m_Skizze->ZeigeKomponente = [this](CModul* k) { WaehleImBaum(k); };
  m_Skizze->installEventFilter(new InterneWerteFilter(doc, m_Skizze));
  m_Varianten = std::make_unique<zv::skizze::CVariantenTabelle>(doc.Doc(), doc.Lauf(), m_Skizze);
  m_Varianten->PosteBefehl = [a](int befehl) { a->FuehreBefehlAus(befehl); };
  CPlanDokument* pd = &doc;
  m_Varianten->AktualisiereAnsichten = [a, pd] {
    if (CMainFrame* f = a->HauptRahmen())
      if (QMdiSubWindow* w = f->FensterVon(pd))
        if (CSplitterFrame* r = RahmenVon(w)) r->Aktualisiere();
  };
  if (CMainFrame* f = app.HauptRahmen()) m_Skizze->SetzeSkizzenleiste(f->Skizzenleiste());
  m_Baum = new QTreeWidget(teiler);
  m_Baum->setHeaderLabels({QString::fromUtf8("Anlage"), QString::fromUtf8("Eingabe")});
  kwxui::SetzeVorlesename(m_Baum, QString::fromUtf8("Anlagenbaum"));
  m_Baum->header()->setStretchLastSection(false);
  m_Baum->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  m_Ergebnis = new QLabel(this);
  m_Ergebnis->setObjectName("Ergebnis");  // the plant's state and its verdict
  m_Ergebnis->setWordWrap(true);
  m_Ergebnis->setMargin(6);
  teiler->addWidget(m_Skizze);
  teiler->addWidget(m_Baum);
  teiler->setStretchFactor(0, 4);
  teiler->setStretchFactor(1, 1);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(m_Ergebnis);
  l->addWidget(teiler, 1);
  // A double-click on an item opens its input in the master dialog.
  connect(m_Baum, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { OeffneEingabe(item); });
  // The right button: the miscellaneous lists editor first, while the
  // profile asks for it ("Global"/"Translate").
  m_Baum->viewport()->installEventFilter(zv::masterdata::RechtsklickFilter(this));
}

CZorvaneView::~CZorvaneView() = default;

QWidget* CZorvaneView::VariantenFenster() const { return m_Varianten->Fenster(); }

bool CZorvaneView::WaehleImBaum(const CModul* komponente) {
  const auto& liste = m_Doc.Doc().NavListe;
  for (QTreeWidgetItemIterator it(m_Baum); *it; ++it) {
    const int i = (*it)->data(0, Qt::UserRole).toInt();
    if (i >= 0 && i < static_cast<int>(liste.size()) && liste[static_cast<std::size_t>(i)] == komponente &&
        !(*it)->parent()) {
      m_Baum->setCurrentItem(*it);
      return true;
    }
  }
  return false;
}

QString CZorvaneView::BaumStand() const {
  QString s;
  QTextStream t(&s);
  const QHeaderView* kopf = m_Baum->header();
  // The view measures all its rows up to the header's precision (1000,
  // more than a plant has), wherever it is scrolled and however high: the
  // viewport is no part of what the widths come from.
  t << m_Baum->minimumWidth() << ' ' << m_Baum->font().toString();
  // A stretched column takes the room there is; the fitting leaves it.
  for (int i = 0; i < kopf->count(); ++i)
    t << ' ' << (kopf->sectionResizeMode(i) == QHeaderView::Stretch ? -1 : kopf->sectionSize(i));
  for (QTreeWidgetItemIterator it(m_Baum); *it; ++it) {
    int tiefe = 0;
    for (const QTreeWidgetItem* e = (*it)->parent(); e; e = e->parent()) ++tiefe;
    t << '\n' << tiefe;
    for (int c = 0; c < m_Baum->columnCount(); ++c) t << '\t' << (*it)->text(c);
  }
  return s;
}

void CZorvaneView::Aktualisiere() {
  m_Doc.SetzeAktuell();
  SpeicherAnlagenBaum baum;
  FuelleAnlagenBaum(m_Doc.Doc(), baum);
  // The tree stands expanded after every refresh. Expanding lays out every
  // item anew: a tree that stayed as it was and is open throughout is left.
  const bool neu = baum.Uebertrage(*m_Baum);
  bool offen = !neu;
  for (QTreeWidgetItemIterator it(m_Baum); offen && *it; ++it)
    offen = (*it)->childCount() == 0 || (*it)->isExpanded();
  if (!offen) m_Baum->expandAll();
  // Fitting the columns measures every text of the tree, which costs more
  // than filling it; every command refreshes the view, mostly with the same
  // texts. Fitted again to the texts and widths they were fitted to, the
  // widths would come out as they stand.
  const QString stand = BaumStand();
  if (stand != m_BaumGemessen) {
    kwxui::ListeNachInhalt(m_Baum);
    m_BaumGemessen = BaumStand();
  }
  // The variant table opens with the variants of a new optimisation run;
  // later updates keep the row the user chose.
  if (m_Doc.Doc().ErgebnisGueltig) {
    const auto& e = m_Doc.Lauf().OptiSchritteE;
    const auto& mf = m_Doc.Lauf().OptiSchritteMF;
    const void* von = m_Doc.IstMehrfach() ? (mf.empty() ? nullptr : static_cast<const void*>(mf.front().get()))
                                          : (e.empty() ? nullptr : static_cast<const void*>(e.front().get()));
    m_Varianten->Aktualisiere(von != m_VariantenVon ? 1 : 0, false);
    m_VariantenVon = von;
  }
  m_Skizze->Aktualisiere();
  const CZorvaneDoc& d = m_Doc.Doc();
  QString text = QString::fromUtf8(d.Mehrfachbelegung ? "Mehrfachbelegung" : "Einfachbelegung");
  if (!d.Projekt.Text(CProjekt::NUMMER).empty())
    text += QString::fromUtf8(" – Projekt ") + QString::fromStdString(d.Projekt.Text(CProjekt::NUMMER));
  text += "<br>";
  if (d.ErgebnisGueltig != 1)
    text += QString::fromUtf8("Nicht berechnet.");
  else if (const_cast<CZorvaneDoc&>(d).SKopf.NachweisErfuellt())
    text += QString::fromUtf8("<span style='color:#006000'>Die Funktion der Abgasanlage ist nachgewiesen.</span>");
  else
    text += QString::fromUtf8("<span style='color:#c00000'>Die Bedingungen sind nicht alle erfüllt.</span>");
  m_Ergebnis->setText(text);

  // New results (a calculation, an undo back to a calculated plant, a file
  // that holds them): the result information opens by itself while the
  // info automatic is on, and a multiple-occupancy plant checks whether its
  // pressure conditions need the shut-off devices. Other updates (every
  // command refreshes the views) leave both alone, so that a window the
  // user closed stays closed.
  const bool gueltig = m_Doc.ErgebnisGueltig();
  if (!gueltig) {
    m_ErgebnisGesehen = false;
  } else if (!m_ErgebnisGesehen || m_LaufGesehen != m_Doc.Rechenlaeufe()) {
    m_ErgebnisGesehen = true;
    m_LaufGesehen = m_Doc.Rechenlaeufe();
    if (InfoAutomatik) m_App.OnErgebnisInfo(m_Doc);
    m_Doc.Doc().PruefeDruckVerh();
  }
}

// ---- CSplitterFrame ----

CSplitterFrame::CSplitterFrame(CZorvaneApp& app, CPlanDokument& doc, QWidget* eltern)
    : QWidget(eltern), m_App(app), m_Doc(doc) {
  setObjectName("CSplitterFrame");
  m_Teiler = new QSplitter(Qt::Horizontal, this);
  m_Funk = new CFunkView(doc, m_Teiler);
  m_Anlage = new CZorvaneView(app, doc, m_Teiler);
  m_Teiler->addWidget(m_Funk);
  m_Teiler->addWidget(m_Anlage);
  m_Teiler->setStretchFactor(1, 1);
  m_Funk->SetzeRueckgabe(m_Anlage->Skizze());
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(m_Teiler);
}

void CSplitterFrame::Aktualisiere() {
  setWindowTitle(QString::fromStdString(m_Doc.Titel()) + (m_Doc.Doc().IsModified() ? "*" : ""));
  // The plant view first: its variant table may take a variant over (the
  // first that passes after an optimisation), and the proof beside it shows
  // the results of that one, not those of the variant tried last.
  m_Anlage->Aktualisiere();
  m_Funk->Aktualisiere();
  if (CPlanDokument* aktiv = m_App.AktivesDokument()) aktiv->SetzeAktuell();
}

void CSplitterFrame::Verteile(int breite) {
  const int links = breite / 4;
  if (links < 10) {
    m_Teiler->setSizes({0, breite});
    return;
  }
  m_Teiler->setSizes({links, breite - links});
}

void CSplitterFrame::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // A quarter of the plant windows' area for the proof.
  const QWidget* bereich = parentWidget() && parentWidget()->parentWidget() ? parentWidget()->parentWidget() : this;
  Verteile(bereich->width());
}

CSplitterFrame* RahmenVon(QMdiSubWindow* fenster) {
  return fenster ? dynamic_cast<CSplitterFrame*>(fenster->widget()) : nullptr;
}

}  // namespace zv::fenster
