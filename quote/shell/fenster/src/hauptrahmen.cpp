/*
 * Builds the application's main window and runs its commands by number. Menu entries, toolbar
 * buttons, shortcuts and posted calls all end in Befehl, which looks up the handler registered for
 * the id and runs it if BefehlAktiv agrees. Aktualisiere carries the same answer to the actions,
 * so what looks enabled and what runs follow one rule. The host supplies handlers, rules, ticks
 * and view factories from outside; the frame holds one view at a time, made by its factory at each
 * switch. Position and bars are read from the profile at the first activation and written back on
 * closing.
 */
#include "quote/shell/fenster/hauptrahmen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "kwxlib/ui/hilfe.h"
#include "quote/shell/startwerte.h"

namespace {
// The literals hold umlauts such as "Ö", so they are decoded as UTF-8; a Latin-1 conversion would
// garble the menu texts.
QString U(const char* s) { return QString::fromUtf8(s); }

// Menu texts carry the accelerator after a tab, as in the resource.
QString MenueText(const char* text) {
  QString t = U(text);
  const int tab = t.indexOf('\t');
  return tab < 0 ? t : t.left(tab);
}
// Takes the part after the tab and swaps the German key names for those Qt parses: "Aktuellen
// Artikel löschen\tALT+Entf" gives "Alt+Del". A text without a tab gives an empty sequence, so the
// action has no shortcut.
QKeySequence Kurzwahl(const char* text) {
  QString t = U(text);
  const int tab = t.indexOf('\t');
  if (tab < 0) return {};
  QString k = t.mid(tab + 1);
  k.replace(QStringLiteral("Strg"), QStringLiteral("Ctrl"));
  k.replace(QStringLiteral("ALT"), QStringLiteral("Alt"));
  k.replace(QStringLiteral("Entf"), QStringLiteral("Del"));
  return QKeySequence(k);
}

// ActivateFrame reads this profile section and SpeichereLage writes it; both must use the same
// name or the saved position is not found again.
constexpr const char* kSektion = "Window size";
}  // namespace

// The menus come first because BaueLeisten looks up its buttons among the actions they create.
// Built the other way round, the toolbar would make actions of its own for ids that the menu then
// adds a second time.
CMainFrame::CMainFrame(QWidget* eltern) : QMainWindow(eltern) {
  setWindowTitle(QStringLiteral("QEB"));
  BaueMenue();
  BaueLeisten();
  Aktualisiere();
}

CMainFrame::~CMainFrame() = default;

// Makes the action, ties it to Befehl and enters it under its id. Ids should be unique across the
// menus: a second action with the same id would still show and run, but Aktion and Aktualisiere
// would not reach it, so it would never be greyed or ticked.
QAction* CMainFrame::NeueAktion(QMenu* menue, int id, const char* text) {
  auto* a = new QAction(MenueText(text), this);
  a->setShortcut(Kurzwahl(text));
  a->setData(id);
  a->setProperty(kwxui::kIdProperty, id);
  connect(a, &QAction::triggered, this, [this, id] { Befehl(id); });
  menue->addAction(a);
  // The first action of an id is the one the toolbar shares.
  if (m_Aktionen.emplace(id, a).second) m_MenueFolge.push_back(id);
  return a;
}

// Creates the menus and registers the commands the frame handles itself: views, bars and closing.
// The other entries stay disabled until someone calls SetzeBefehl for their id, as
// HostRahmenVerdrahten does.
void CMainFrame::BaueMenue() {
  QMenuBar* mb = menuBar();
  QMenu* datei = mb->addMenu(U("&Datei"));
  // Kept because ZuletztMenueNeu later inserts the recent files into this menu.
  m_pDatei = datei;
  NeueAktion(datei, 57600, "&Neu\tStrg+N");
  NeueAktion(datei, 57601, "Ö&ffnen...\tStrg+O");
  NeueAktion(datei, 57603, "S&peichern\tStrg+S");
  NeueAktion(datei, 40006, "QEB-Datei exportieren ...");
  NeueAktion(datei, 40010, "QEB-Datei importieren ...");
  NeueAktion(datei, 40015, "Excel-Export (CSV) ...");
  datei->addSeparator();
  NeueAktion(datei, 32781, "&Drucken/Export...\tStrg+P");
  NeueAktion(datei, 41036, "D&rucker definieren...");
  NeueAktion(datei, 32782, "Sei&tenansicht ...");
  NeueAktion(datei, 32808, "Seitenrand...");
  datei->addSeparator();
  NeueAktion(datei, 57612, "&E-Mail senden ...");
  datei->addSeparator();
  NeueAktion(datei, 57616, "Letzte Datei");
  datei->addSeparator();
  NeueAktion(datei, 57665, "&Beenden");

  QMenu* bearb = mb->addMenu(U("&Bearbeiten"));
  NeueAktion(bearb, 32778, "A&nwender...");
  NeueAktion(bearb, 32779, "P&ROJEKTDATEN...\tStrg+R");
  NeueAktion(bearb, 32780, "&Bemerkungen...\tStrg+B");
  NeueAktion(bearb, 32786, "&Fußtext...\tStrg+F");
  NeueAktion(bearb, 40014, "Skontotext ...");
  QMenu* aus = bearb->addMenu(U("Ausschreibungs&text..."));
  NeueAktion(aus, 32785, "QEB...\tStrg+A");
  aus->addSeparator();
  NeueAktion(aus, 32791, "Write...");
  bearb->addSeparator();
  NeueAktion(bearb, 32777, "Daten von &Querschnittsberechnung\tStrg+Q");
  NeueAktion(bearb, 32804, "Daten von Varn&CAD\tStrg+D");
  NeueAktion(bearb, 32787, "Schornstein &erstellen...\tStrg+M");
  bearb->addSeparator();
  NeueAktion(bearb, 32788, "&Sonstige Kosten...\tStrg+K");
  bearb->addSeparator();
  NeueAktion(bearb, 32790, "&Abschnitt hinzufügen");
  NeueAktion(bearb, 32795, "Abschnitt löschen ...");
  NeueAktion(bearb, 32805, "Abschnitt kopieren...");
  NeueAktion(bearb, 32794, "&Projekte zusammenfassen ...");
  bearb->addSeparator();
  NeueAktion(bearb, 32793, "&GAEB ...");
  bearb->addSeparator();
  NeueAktion(bearb, 40012, "Mischkalkulation rückgängig");
  bearb->addSeparator();
  NeueAktion(bearb, 40017, "Aktuellen Artikel löschen\tALT+Entf");
  NeueAktion(bearb, 32819, "Bezirk ...");

  QMenu* vor = mb->addMenu(U("&Voreinstellungen"));
  NeueAktion(vor, 32784, "&Optionen...");
  NeueAktion(vor, 11766, "Logo ändern...");
  QMenu* pos = vor->addMenu(U("Positionsn&ummer"));
  NeueAktion(pos, 40007, "&QEB-Vorgabe");
  NeueAktion(pos, 40011, "&Freie Eingabe");

  QMenu* ansicht = mb->addMenu(U("&Ansicht"));
  NeueAktion(ansicht, 59392, "&Symbolleiste")->setCheckable(true);
  NeueAktion(ansicht, 59393, "S&tatusleiste")->setCheckable(true);
  NeueAktion(ansicht, ID_LISTE, "Liste")->setCheckable(true);
  NeueAktion(ansicht, ID_SKIZZE, "Skizze")->setCheckable(true);

  QMenu* eingabe = mb->addMenu(U("&Eingabe"));
  NeueAktion(eingabe, 32799, "Artikelbezeichnung&1 ändern\tALT+1");
  NeueAktion(eingabe, 32800, "Artikel&preis ändern\tALT+P");
  NeueAktion(eingabe, 32801, "Artikel&nummer ändern\tALT+N");
  NeueAktion(eingabe, 32811, "Matchcode ändern\tALT+M");
  NeueAktion(eingabe, 40003, "Artik&elergänzung\tALT+R");

  // The reorganisation has a command of its own here (the project tables
  // packed); sharing the sketch's id would switch the view instead.
  QMenu* extras = mb->addMenu(U("E&xtras"));
  NeueAktion(extras, ID_REORGANISIEREN, "Projektdatenbanken reorganisieren ...");

  QMenu* hilfe = mb->addMenu(U("&?"));
  NeueAktion(hilfe, 57666, "&Index");
  NeueAktion(hilfe, 57668, "&Hilfe verwenden");
  hilfe->addSeparator();
  NeueAktion(hilfe, 57664, "Inf&o über QEB...");

  // Connected before the loop below, and slots run in the order of connection: the recent files
  // are in place when VorMenue and Aktualisiere follow for the same menu.
  connect(datei, &QMenu::aboutToShow, this, [this] { ZuletztMenueNeu(); });
  for (QMenu* m : mb->findChildren<QMenu*>())
    connect(m, &QMenu::aboutToShow, this, [this] {
      if (VorMenue) VorMenue();
      Aktualisiere();
    });

  SetzeBefehl(ID_LISTE, [this] { AnsichtWechseln(ID_LISTE); });
  SetzeBefehl(ID_SKIZZE, [this] { AnsichtWechseln(ID_SKIZZE); });
  SetzeBefehl(59392, [this] { m_pToolBar->setVisible(!m_pToolBar->isVisible()); });
  SetzeBefehl(59393, [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
  SetzeBefehl(57665, [this] { close(); });
  // These ticks read the real state, so a checkable entry that Qt toggled on the click is put
  // right by the Aktualisiere at the end of Befehl.
  SetzeHaken(ID_LISTE, [this] { return m_nAktAnsicht == ID_LISTE; });
  SetzeHaken(ID_SKIZZE, [this] { return m_nAktAnsicht == ID_SKIZZE; });
  // The pointer is tested because registering a tick already evaluates it, and the toolbar is
  // built only after the menus. isHidden asks for the bar's own setting; isVisible would also be
  // false while the frame itself is not shown.
  SetzeHaken(59392, [this] { return m_pToolBar && !m_pToolBar->isHidden(); });
  SetzeHaken(59393, [this] { return !statusBar()->isHidden(); });

  // The idle update: toolbar buttons and shortcuts follow the rules while
  // no menu opens.
  auto* leerlauf = new QTimer(this);
  connect(leerlauf, &QTimer::timeout, this, [this] { Aktualisiere(); });
  leerlauf->start(250);
  // A shortcut follows its rule at the moment it is pressed: the idle
  // update may not have run since the current line changed (a dialog just
  // closed), and a disabled action would swallow the key without a word.
  qApp->installEventFilter(this);
}

// Sees the events of the whole application, yet only refreshes the actions and passes the event on
// unchanged, so the normal shortcut handling still follows.
bool CMainFrame::eventFilter(QObject* ziel, QEvent* e) {
  // The override is offered to the focus widget before the shortcut is
  // looked up; once per key, for a key that is one of the menu's shortcuts.
  if (e->type() == QEvent::ShortcutOverride && ziel == QApplication::focusWidget()) {
    const auto* w = static_cast<QWidget*>(ziel);
    const QKeySequence taste(static_cast<QKeyEvent*>(e)->keyCombination());
    // Keys pressed in a dialog or another top-level window are left alone.
    if (w->window() == this)
      for (const auto& [id, a] : m_Aktionen)
        if (a->shortcut() == taste) {
          Aktualisiere();
          break;
        }
  }
  return QMainWindow::eventFilter(ziel, e);
}

// Fills the toolbar from a list of ids in which 0 stands for a separator. A button shares the
// QAction of its menu entry, so enabling, ticks and shortcut hold for both places at once.
void CMainFrame::BaueLeisten() {
  m_pToolBar = addToolBar(QStringLiteral("Symbolleiste"));
  m_pToolBar->setObjectName(QStringLiteral("AFX_IDW_TOOLBAR"));
  m_pToolBar->setMovable(false);
  const int knoepfe[] = {57600, 57601, 57603, 0,     32779, 32780, 32786, 32788, 0,
                         32777, 32787, 0,     32781, 32782, 0,     57664, 57669};
  for (int id : knoepfe) {
    if (id == 0) {
      m_pToolBar->addSeparator();
      continue;
    }
    QAction* a = Aktion(id);
    if (!a) {  // context help has no menu entry
      a = new QAction(id == 57669 ? QStringLiteral("?") : QString::number(id), this);
      if (id == 57669) a->setToolTip(QStringLiteral("Direkthilfe"));
      a->setData(id);
      a->setProperty(kwxui::kIdProperty, id);
      connect(a, &QAction::triggered, this, [this, id] { Befehl(id); });
      // Entered so that Aktualisiere covers the button too, but not in m_MenueFolge, as it has no
      // menu entry.
      m_Aktionen.emplace(id, a);
    }
    m_pToolBar->addAction(a);
  }
  // The print button opens the printer drop-down beside its own command.
  if (auto* knopf = qobject_cast<QToolButton*>(m_pToolBar->widgetForAction(Aktion(ID_DRUCKEN)))) {
    knopf->setPopupMode(QToolButton::MenuButtonPopup);
    knopf->setMenu(DruckerMenue());
    // The menu is built once, by the call above; this later call at each opening reads the printer
    // names and the enabled state afresh.
    connect(knopf->menu(), &QMenu::aboutToShow, this, [this] { DruckerMenue(); });
  }
  // Every button shows its whole caption within the screen's width.
  const QScreen* schirm = QGuiApplication::primaryScreen();
  // Without a screen 1024 pixels are assumed, which leaves the bar 1008.
  kwxui::LeisteAufBreite(m_pToolBar, (schirm ? schirm->availableGeometry().width() : 1024) - 16);

  QStatusBar* sb = statusBar();
  sb->showMessage(U("Bereit"));
  for (const char* pane : {"UF", "NUM", "RF"}) sb->addPermanentWidget(new QLabel(U(pane), sb));

  m_pBauteilleiste = new QDockWidget(U("Bauteilleiste"), this);
  m_pBauteilleiste->setObjectName(QStringLiteral("Bauteilleiste"));
  m_pBauteilleiste->setProperty(kwxui::kIdProperty, static_cast<int>(ID_BAUTEILLEISTE));
  m_pBauteilleiste->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  // An empty widget holds the place until the host sets the real content. The dock starts hidden;
  // the host's NachAnsichtWechsel shows it with the sketch view and hides it with the list.
  m_pBauteilleiste->setWidget(new QWidget(m_pBauteilleiste));
  addDockWidget(Qt::RightDockWidgetArea, m_pBauteilleiste);
  m_pBauteilleiste->hide();
}

// Creates the menu on the first call and refreshes it on each one. Its two actions are not in
// m_Aktionen, so Aktualisiere does not reach them and their enabled state has to be set here.
QMenu* CMainFrame::DruckerMenue() {
  if (!m_pDrucker) {
    m_pDrucker = new QMenu(U("Drucker"), this);
    m_pDrucker->setProperty(kwxui::kIdProperty, 436);
    for (int id : {ID_DRUCKER1, ID_DRUCKER2}) {
      auto* a = m_pDrucker->addAction(U("undefiniert"));
      a->setData(id);
      a->setProperty(kwxui::kIdProperty, id);
      connect(a, &QAction::triggered, this, [this, id] { Befehl(id); });
    }
  }
  const char* schluessel[] = {"Drucker1", "Drucker2"};
  const auto aktionen = m_pDrucker->actions();
  for (int i = 0; i < 2 && i < aktionen.size(); ++i) {
    const std::string name = qeb::ProfilLesen("LuL", schluessel[i]);
    // An empty profile entry leaves the text as it is, so "undefiniert" stands until a name has
    // been stored.
    if (!name.empty()) aktionen[i]->setText(QString::fromStdString(name));
    aktionen[i]->setEnabled(BefehlAktiv(aktionen[i]->data().toInt()));
  }
  return m_pDrucker;
}

// Registers or replaces the handler of an id. It must not be empty: HatBefehl looks only for the
// entry, and Befehl would call it. To take a command away use EntferneBefehl.
void CMainFrame::SetzeBefehl(int id, std::function<void()> handler) {
  m_Befehle[id] = std::move(handler);
  Aktualisiere();
}

// An extra condition for an id. An empty function counts as no condition.
void CMainFrame::SetzeRegel(int id, std::function<bool()> aktiv) {
  m_Regeln[id] = std::move(aktiv);
  Aktualisiere();
}

void CMainFrame::SetzeHaken(int id, std::function<bool()> gesetzt) {
  if (QAction* a = Aktion(id)) a->setCheckable(true);
  m_Haken[id] = std::move(gesetzt);
  Aktualisiere();
}

// Decides both the greying and the running of a command. It needs a handler, and then neither the
// rule nor the current view may object; an id without a rule, or a frame without a view, passes
// those tests.
bool CMainFrame::BefehlAktiv(int id) const {
  if (!HatBefehl(id)) return false;
  // Switching to the view that is already shown has nothing to do: its
  // entry stays checked but greyed.
  if ((id == ID_LISTE || id == ID_SKIZZE) && m_pAnsicht && id == m_nAktAnsicht) return false;
  if (const auto r = m_Regeln.find(id); r != m_Regeln.end() && r->second && !r->second()) return false;
  if (AnsichtAktiv && m_pAnsicht && !AnsichtAktiv(m_pAnsicht, id)) return false;
  return true;
}

// The ids in the order their entries were created. Recent files added later stand at the end,
// although the menu shows them further up.
std::vector<int> CMainFrame::MenueBefehle() const { return m_MenueFolge; }

// The menu entry stays but is greyed, because BefehlAktiv asks for the handler first.
void CMainFrame::EntferneBefehl(int id) {
  m_Befehle.erase(id);
  Aktualisiere();
}

bool CMainFrame::HatBefehl(int id) const { return m_Befehle.count(id) != 0; }

// Returns true when the handler ran, whatever came of it, and false when there is none or the
// command is inactive. The check is repeated here because direct and posted calls do not pass
// through the action's enabled state.
bool CMainFrame::Befehl(int id) {
  const auto it = m_Befehle.find(id);
  if (it == m_Befehle.end() || !BefehlAktiv(id)) return false;
  const auto handler = it->second;  // the handler may replace itself
  {
    // A window the command opens without a help of its own has the
    // command's: its help context.
    const kwxui::HilfeKontextSolange hilfe(0x10000 + id);
    handler();
  }
  Aktualisiere();
  return true;
}

// Runs the command once control is back in the event loop, so a view can ask for one without being
// replaced in the middle of its own event handling. Whether it is active is decided then, and the
// result is lost. The timer is bound to the frame and does not fire after its end.
void CMainFrame::PostBefehl(int id) {
  QTimer::singleShot(0, this, [this, id] { Befehl(id); });
}

QAction* CMainFrame::Aktion(int id) const {
  const auto it = m_Aktionen.find(id);
  return it == m_Aktionen.end() ? nullptr : it->second;
}

// Runs every 250 ms as well as after each command and registration, so rules and ticks must be
// quick and without side effects. setChecked does not emit triggered, so setting a tick never
// starts a command.
void CMainFrame::Aktualisiere() {
  for (auto& [id, a] : m_Aktionen) a->setEnabled(BefehlAktiv(id));
  for (auto& [id, haken] : m_Haken)
    if (QAction* a = Aktion(id); a && haken) a->setChecked(haken());
}

// Fits the recent file entries to the current list. Actions are made when first needed and then
// kept: with three files the placeholder becomes the first entry and two more are inserted; if the
// list later shrinks to one, those two are only hidden and can be used again.
void CMainFrame::ZuletztMenueNeu() {
  const std::vector<std::string> liste = ZuletztListe ? ZuletztListe() : std::vector<std::string>{};
  QAction* vorige = Aktion(ID_ZULETZT);
  for (int i = 0; i < ZULETZT_ANZAHL; ++i) {
    const int id = ID_ZULETZT + i;
    const bool da = i < static_cast<int>(liste.size());
    QAction* a = Aktion(id);
    if (!a && da) {
      a = new QAction(this);
      a->setData(id);
      a->setProperty(kwxui::kIdProperty, id);
      connect(a, &QAction::triggered, this, [this, id] { Befehl(id); });
      // After the entry before it, in front of the separator.
      const auto alle = m_pDatei->actions();
      const int hinter = alle.indexOf(vorige);
      // If nothing follows the previous entry, the null pointer makes insertAction append at the
      // end.
      m_pDatei->insertAction(hinter + 1 < alle.size() ? alle[hinter + 1] : nullptr, a);
      m_Aktionen.emplace(id, a);
      m_MenueFolge.push_back(id);
    }
    if (!a) continue;
    // An empty list leaves the first entry as the disabled placeholder.
    if (da)
      a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
          QString::fromStdString(liste[std::size_t(i)]).replace(QLatin1Char('&'), QStringLiteral("&&"))));
    else if (i == 0)
      a->setText(U("Letzte Datei"));
    a->setVisible(da || i == 0);
    vorige = a;
  }
  Aktualisiere();
}

// Only stores the factory; the view is made by ErsteAnsicht or AnsichtWechseln.
void CMainFrame::SetzeAnsicht(int id, AnsichtFabrik fabrik) { m_Fabriken[id] = std::move(fabrik); }

// Makes the list view as the first one; does nothing when a view exists or no list factory is set.
// NachAnsichtWechsel is not called here.
void CMainFrame::ErsteAnsicht() {
  if (m_pAnsicht) return;
  const auto it = m_Fabriken.find(ID_LISTE);
  if (it == m_Fabriken.end()) return;
  // The member is still null while the factory runs. The host's list factory relies on this to
  // tell the first form view from one made by switching back.
  m_pAnsicht = it->second(this);
  m_pAnsicht->setProperty(kwxui::kIdProperty, 0xE900);  // first pane
  setCentralWidget(m_pAnsicht);
  m_nAktAnsicht = ID_LISTE;
  Aktualisiere();
}

// Replaces the current view by a newly made one, so nothing kept only in the old widget survives
// the switch. Direct callers bypass BefehlAktiv, hence the checks of its own: the view already
// shown, an id that is no view and a missing factory all leave everything as it is.
void CMainFrame::AnsichtWechseln(int id) {
  if (id == m_nAktAnsicht && m_pAnsicht) return;
  if (id != ID_LISTE && id != ID_SKIZZE) return;
  const auto it = m_Fabriken.find(id);
  if (it == m_Fabriken.end()) return;
  QWidget* alt = m_pAnsicht;
  // The old view gives up the pane id before the new one gets it, so that the two never carry it
  // together while both exist.
  if (alt) alt->setProperty(kwxui::kIdProperty, m_nAktAnsicht);
  QWidget* neu = it->second(this);
  neu->setProperty(kwxui::kIdProperty, 0xE900);
  // takeCentralWidget keeps the old view alive until the new one stands.
  if (alt) takeCentralWidget();
  setCentralWidget(neu);
  neu->show();
  m_pAnsicht = neu;
  // The old view may be running the command that switched: it goes later,
  // hidden and still a child of the frame, so that it never shows as a
  // window of its own and goes with the frame at the latest.
  if (alt) {
    alt->hide();
    alt->setParent(this);
    alt->deleteLater();
  }
  // Set before the hook and the update, which must already see the new view as the current one.
  m_nAktAnsicht = id;
  if (NachAnsichtWechsel) NachAnsichtWechsel(id, neu);
  Aktualisiere();
}

// The first call restores rectangle and bars from the profile, even when the frame is to stay
// hidden; later calls only hide it or show it and bring it to the front.
void CMainFrame::ActivateFrame(bool verborgen) {
  if (m_bErstesMal) {
    m_bErstesMal = false;
    qeb::Rechteck r;
    // A rectangle that is missing, unreadable or without a positive width and height falls back to
    // 1024 by 768.
    if (qeb::LiesRechteck(qeb::ProfilLesen(kSektion, "Rect"), r) && r.rechts > r.links && r.unten > r.oben)
      setGeometry(r.links, r.oben, r.rechts - r.links, r.unten - r.oben);
    else
      resize(1024, 768);
    const bool icon = qeb::ProfilLesenInt(kSektion, "icon", 0) != 0;
    m_pToolBar->setVisible(qeb::ProfilLesenInt(kSektion, "tool", 1) != 0);
    statusBar()->setVisible(qeb::ProfilLesenInt(kSektion, "status", 1) != 0);
    if (verborgen) {
      hide();
      return;
    }
    if (icon)
      setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);  // restores to maximized
    else
      setWindowState(Qt::WindowMaximized);
    show();
    return;
  }
  if (verborgen) {
    hide();
    return;
  }
  show();
  raise();
  activateWindow();
}

void CMainFrame::SpeichereLage() {
  // The normal geometry is the rectangle outside the maximized or minimized state, so the restored
  // size is saved and not that of the full screen.
  const QRect n = normalGeometry().isValid() ? normalGeometry() : geometry();
  // Right and bottom are one past the last pixel, unlike QRect::right(). With x 100 and width 800
  // the value 900 is stored, and ActivateFrame gets 900 - 100 = 800 back.
  qeb::Rechteck r{n.x(), n.y(), n.x() + n.width(), n.y() + n.height()};
  qeb::ProfilSchreiben(kSektion, "Rect", qeb::SchreibeRechteck(r));
  qeb::ProfilSchreiben(kSektion, "max", (windowState() & Qt::WindowMaximized) ? "1" : "0");
  qeb::ProfilSchreiben(kSektion, "tool", m_pToolBar->isHidden() ? "0" : "1");
  qeb::ProfilSchreiben(kSektion, "status", statusBar()->isHidden() ? "0" : "1");
  m_bLageGespeichert = true;
}

// The Beenden command arrives here too, through close(). A refusal by DarfSchliessen keeps the
// window open and saves nothing; without that hook the frame closes unasked.
void CMainFrame::closeEvent(QCloseEvent* e) {
  if (DarfSchliessen && !DarfSchliessen()) {
    e->ignore();
    return;
  }
  SpeichereLage();
  QMainWindow::closeEvent(e);
}
