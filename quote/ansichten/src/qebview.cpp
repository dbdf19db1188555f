/*
 * Shows a quotation as a form: a project header, a tab bar with the sections, one page that is
 * reused for whichever section is chosen, and buttons that open helper dialogs. Binden ties the
 * header fields to values of the document; an exchange with true moves input into the values, one
 * with false shows the values. Changes mostly follow one path: take over open input, alter the
 * document, refill the grid, then recalculate through SummenAktualisieren. The first show event
 * sets the form up and queues the open step, which ends with section 1 on display.
 */
#include "quote/ansichten/qebview.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "platform/text/cformat.h"
#include "quote/ansichten/abschnittseite.h"
#include "quote/ansichten/ansichten.h"
#include "quote/ansichten/ansichttexte.h"
#include "quote/ansichten/artikelzeile.h"
#include "quote/ansichten/dlgopen.h"
#include "quote/ansichten/kwxgrid.h"
#include "quote/ansichten/preispflege.h"
#include "quote/ansichten/schnellauswahl.h"
#include "quote/ansichten/sonderbauteile.h"
#include "quote/ansichten/sonstigekosten.h"
#include "quote/ansichten/zeilendialoge.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebabschnitt.h"
#include "quote/ansichten/formmasse.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"

using qansicht::Umgebung;

namespace {
constexpr std::uint16_t kEinheitGeld = 0xB000;

// Only labels that are looked up again later, such as those for the currency, get an id.
QLabel* Beschriftung(QWidget* eltern, const QString& text, int x, int y, int b, int id = -1) {
  auto* l = new QLabel(text, eltern);
  l->setGeometry(x, y, b, 20);
  if (id > 0) kwxui::SetzeId(l, id);
  return l;
}

// The id is what ties the field to its value: Binden looks the control up by the ControlId of the
// value.
CParsedEdit* Feld(QWidget* eltern, int id, int x, int y, int b, bool nurLesen = false) {
  auto* e = new CParsedEdit(eltern);
  e->setGeometry(x, y, b, 22);
  kwxui::SetzeId(e, id);
  if (nurLesen) e->SetzeNurLesen(true);
  return e;
}

}  // namespace

CQEBView::CQEBView(CQEBDoc& doc, QWidget* parent)
    : CKWXFormView(IDD, parent, nullptr, EigenerPrompt), doc_(doc) {
  HilfeId = HILFE_ID;
  // The project price: the quotation's grand total, shown in money format.
  projektpreis_.SetBeschreibung(1053, 0, 0, 0, KWX_TYP_DEZIMAL_POSITIV, kEinheitGeld, kEinheitGeld, 0, 0, 0, 0.0,
                                999999.99);
  // Without a profile entry the view starts with the overview off.
  uebersicht_ = QebUmgebung().Profil.getInt("Global", "Uebersicht", 0);
  Bauen();
  QebUmgebung().Ansicht = this;
}

CQEBView::~CQEBView() {
  Abbau = true;
  // The frame makes the next view itself; no stale view stays registered.
  if (QebUmgebung().Ansicht == this) QebUmgebung().Ansicht = nullptr;
}

// Gives null when the id belongs to no push button. The callers use the result unchecked, so they
// may only ask for buttons that Bauen creates.
QPushButton* CQEBView::Knopf(int id) const { return qobject_cast<QPushButton*>(GetDlgItem(id)); }

// Lays the form out in fixed pixels for a screen 1024 wide; Anpassen scales the result for other
// screens. Fields get their values later, in Binden.
void CQEBView::Bauen() {
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(10);
  setFont(f);
  gruppe_ = new QGroupBox(this);
  gruppe_->setGeometry(4, 2, 1000, 136);
  kwxui::SetzeId(gruppe_, 1018);
  QWidget* g = gruppe_;
  Beschriftung(g, QStringLiteral("Preis"), 8, 22, 90);
  Feld(g, 1244, 100, 20, 96, true);
  // Created empty, like 1240, 1241 and 1242; Waehrungstexte writes the currency into these four.
  Beschriftung(g, QString(), 200, 22, 40, 1248);
  Beschriftung(g, QStringLiteral("Materialrabatt"), 250, 22, 100);
  Feld(g, 1163, 352, 20, 60);
  Beschriftung(g, QStringLiteral("%"), 414, 22, 16);
  Beschriftung(g, QStringLiteral("Folgerabatt"), 440, 22, 80);
  Feld(g, 1165, 522, 20, 60);
  Beschriftung(g, QStringLiteral("%"), 584, 22, 16);
  Beschriftung(g, QStringLiteral("TZ"), 610, 22, 30);
  Feld(g, 1320, 642, 20, 60);
  Beschriftung(g, QStringLiteral("%"), 704, 22, 16);

  Beschriftung(g, QStringLiteral("Projektpreis"), 8, 50, 90);
  Feld(g, 1053, 100, 48, 96, true);
  Beschriftung(g, QString(), 200, 50, 40, 1240);
  Beschriftung(g, QStringLiteral("Prj.-Preis (incl.)"), 250, 50, 110);
  Feld(g, 1003, 362, 48, 96, true);
  Beschriftung(g, QString(), 462, 50, 40, 1241);
  Beschriftung(g, QStringLiteral("Fracht"), 510, 50, 50);
  Feld(g, 1056, 562, 48, 80);
  Beschriftung(g, QString(), 646, 50, 40, 1242);
  Beschriftung(g, QStringLiteral("Lieferzeit"), 700, 50, 70);
  Feld(g, 1002, 772, 48, 50);
  Beschriftung(g, QStringLiteral("Tage"), 826, 50, 40);

  Beschriftung(g, QStringLiteral("Status"), 8, 78, 90);
  status_ = new QComboBox(g);
  status_->setGeometry(100, 76, 120, 22);
  kwxui::SetzeId(status_, 1261);
  Beschriftung(g, QStringLiteral("Wiedervorlage"), 250, 78, 100);
  // Ten characters are exactly one date of the form TT.MM.JJJJ.
  Feld(g, 1262, 352, 76, 96)->setMaxLength(10);
  Beschriftung(g, QStringLiteral("(TT.MM.JJJJ)"), 452, 78, 90);
  Beschriftung(g, QStringLiteral("Bauvorhaben"), 8, 106, 90);
  Feld(g, 1264, 100, 104, 300);
  Feld(g, 1218, 404, 104, 300);
  Beschriftung(g, QStringLiteral("Kunde"), 560, 78, 50);
  Feld(g, 1207, 612, 76, 300, true);
  Feld(g, 1208, 716, 104, 196, true);

  reiter_ = new QTabBar(this);
  reiter_->setGeometry(4, 142, 820, 26);
  reiter_->setExpanding(false);
  kwxui::SetzeId(reiter_, 1020);
  // The tab bar has no pages of its own. This frame holds the one section page, which
  // OnInitialUpdate creates.
  seitenRahmen_ = new QWidget(this);
  seitenRahmen_->setGeometry(4, 168, 820, 460);

  const std::pair<int, const char*> knoepfe[] = {{1027, "Sonderbau&teile"}, {1054, "Misch&kalkulation"},
                                                 {1055, "&Übersicht"},      {1004, "Schne&llauswahl"},
                                                 {1028, "liefern/m&ontieren"}, {1005, "Preisp&flege"}};
  int y = 172;
  for (auto [id, text] : knoepfe) {
    auto* k = new QPushButton(QString::fromUtf8(text), this);
    // Buttons 28 high at steps of 34 leave a gap of 6: the first stands at 172, the second at 206,
    // the sixth at 342.
    k->setGeometry(834, y, 170, 28);
    kwxui::SetzeId(k, id);
    y += 34;
  }
  // OnInitialUpdate decides by the profile whether this button appears.
  Knopf(1005)->hide();
  // "Sonderbau&teile" keeps Alt+T: Alt+R belongs to the menu's
  // "Artik&elergänzung\tALT+R".
  connect(Knopf(1027), &QPushButton::clicked, this, [this] { OnSonderbauteil(); });
  connect(Knopf(1054), &QPushButton::clicked, this, [this] { OnMischkalkulation(); });
  connect(Knopf(1055), &QPushButton::clicked, this, [this] { OnUebersicht(); });
  connect(Knopf(1004), &QPushButton::clicked, this, [this] { OnSchnellauswahl(); });
  connect(Knopf(1005), &QPushButton::clicked, this, [this] { OnPreispflege(); });
  connect(Knopf(1028), &QPushButton::clicked, this, [this] { OnLiefernMontieren(); });
  // activated reports only a choice by the user, so setting the index in OnInitialUpdate does not
  // mark the quotation as changed.
  connect(status_, &QComboBox::activated, this, [this](int i) {
    UpdateWerte(true);
    doc_.StatusIndex = i;
    doc_.SetModifiedFlag(true);
  });
  // The lock keeps tab changes made by the code itself from being taken for a change of section.
  connect(reiter_, &QTabBar::currentChanged, this, [this](int i) {
    if (!reiterSperre_) AbschnittGewechselt(i);
  });
  // eventFilter acts when one of these fields loses the focus.
  for (int id : {1264, 1218, 1320})
    if (QWidget* w = GetDlgItem(id)) w->installEventFilter(this);
  resize(1010, 640);
  qansicht::MasseNachInhalt(this);
}

// Ties the header values to their fields by ControlId. The old registrations are dropped first, so
// that running it again registers nothing twice.
void CQEBView::Binden() {
  AlleWerteAbmelden();
  // The customer lines are the project's recipient name lines.
  doc_.Projekt.Werte[CQebProjekt::ENAME1].ControlId = 1207;
  doc_.Projekt.Werte[CQebProjekt::ENAME2].ControlId = 1208;
  CWerte* werte[] = {&projektpreis_,       &doc_.GesRabattProz, &doc_.Endbetrag,         &doc_.GesFolgeRabattProz,
                     &doc_.SummeMaterialpreis, &doc_.Bauvorhaben1, &doc_.Bauvorhaben2,
                     &doc_.Projekt.Werte[CQebProjekt::ENAME1], &doc_.Projekt.Werte[CQebProjekt::ENAME2],
                     &doc_.Wiedervorlage,  &doc_.PRJZuschlag,   &doc_.FRACHTKOSTEN,      &doc_.Lieferzeit};
  for (CWerte* w : werte) {
    // A value without a matching input field is still registered with the form.
    if (auto* e = dynamic_cast<CParsedEdit*>(GetDlgItem(w->ControlId))) e->SubclassWert(w, this);
    WertAnmelden(w);
  }
}

void CQEBView::showEvent(QShowEvent* event) {
  CKWXFormView::showEvent(event);
  // OnInitialUpdate clears the flag, so later show events do not set the form up again.
  if (ersteAktualisierung_) OnInitialUpdate();
}

// The first call sets up bindings, tabs and page; a later call only goes back to section 1. The
// lines after both branches bring the texts, the status and the optional buttons up to date each
// time.
void CQEBView::OnInitialUpdate() {
  if (ersteAktualisierung_) {
    // Cleared before anything else, so that a show event arriving during the setup does not start
    // it a second time.
    ersteAktualisierung_ = 0;
    Objekt = &doc_;
    Binden();
    status_->clear();
    // The order of the entries gives StatusIndex its meaning, 0 to 2, so it must not be changed on
    // its own.
    for (int id : {qansicht::IDS_OFFEN, qansicht::IDS_ERLEDIGT, qansicht::IDS_TARVELIN})
      status_->addItem(QString::fromStdString(qansicht::Text(id)));
    if (CDaBa* db = QebUmgebung().Katalog) db->GetSystemListe(doc_.SystemListe, true);
    if (doc_.Abschnitte.empty()) doc_.Zeichnen(0);
    for (std::size_t i = 0; i < doc_.Abschnitte.size(); ++i) doc_.Abschnitte[i]->AbschnNr.Wert = int(i) + 1;
    ReiterNeu();
    seite_ = new CDlgPageAbschnitte(seitenRahmen_, doc_,
                                    doc_.Abschnitte.empty() ? nullptr : doc_.Abschnitte.front().get(),
                                    &doc_.SystemListe, this);
    seite_->move(0, 0);
    seitenRahmen_->resize(seite_->size());
    seite_->show();
    // Tab from the section tabs goes into the page, from the page's last
    // field on to the buttons (Shift+Tab back the same way).
    QWidget* vorher = reiter_;
    // Each control is linked behind the one before it. Controls Tab does not reach, separate
    // windows and the grid itself are left out of the chain.
    for (QWidget* w : seite_->findChildren<QWidget*>()) {
      if (!(w->focusPolicy() & Qt::TabFocus) || w->isWindow() || qobject_cast<CKWXGrid*>(w)) continue;
      QWidget::setTabOrder(vorher, w);
      vorher = w;
    }
    QWidget::setTabOrder(vorher, Knopf(1027));
    // Queued, so that the modal question comes after this show event has been handled. A view made
    // by switching back skips it, since its project is already open.
    if (!ErzeugtDurchUmschalten) QTimer::singleShot(0, this, [this] { OnDateiOeffnen(); });
  } else {
    ShowAbschnitt(1, 0);
  }
  if (ErzeugtDurchUmschalten) {
    // The view made anew when the user comes back from the sketch is
    // adapted to the screen as the first one was.
    Anpassen();
    gridUnterdrueckt_ = 0;
    ShowAbschnitt(1, 0);
  }
  Waehrungstexte();
  // A stored index outside the three entries is pulled to the nearest one: 7 selects entry 2.
  status_->setCurrentIndex(std::clamp(doc_.StatusIndex, 0, 2));
  UpdateWerte(false);
  // The button names the mode a click leads to, not the one in force.
  Knopf(1055)->setText(QString::fromStdString(qansicht::Text(uebersicht_ ? qansicht::IDS_AUSWAHL : qansicht::IDS_UEBERSICHT)));
  // The two defaults differ: price maintenance needs the entry set to 1, while the mixed
  // calculation shows unless its entry is 0.
  Knopf(1005)->setVisible(QebUmgebung().Profil.getInt("User", "Chef", 0) == 1);
  Knopf(1054)->setVisible(QebUmgebung().Profil.getInt("Global", "Mischkal", 1) != 0);
  if (Umgebung().BauteilleisteZeigen) Umgebung().BauteilleisteZeigen(false);
}

void CQEBView::Waehrungstexte() {
  const QString w = QString::fromStdString(doc_.Waehrung.Text);
  for (int id : {1248, 1240, 1241, 1242})
    if (auto* l = qobject_cast<QLabel*>(GetDlgItem(id))) l->setText(w);
  // The page may not exist yet, for instance while the form is still being set up.
  if (seite_) seite_->SetzeWaehrung(w);
}

// Rebuilds the tabs from the section list and renumbers the sections from 1 on the way. Removing
// and adding tabs emits currentChanged, and without the lock each of those would run
// AbschnittGewechselt.
void CQEBView::ReiterNeu() {
  reiterSperre_ = true;
  while (reiter_->count() > 0) reiter_->removeTab(0);
  for (std::size_t i = 0; i < doc_.Abschnitte.size(); ++i) {
    doc_.Abschnitte[i]->AbschnNr.Wert = int(i) + 1;
    reiter_->addTab(QString::fromStdString(zv::text::format(qansicht::Text(qansicht::IDS_ABSCHNITT).c_str(), int(i) + 1)));
  }
  reiterSperre_ = false;
}

// A project without a number gets the text for unknown in the title.
void CQEBView::ProjektUeberschrift() {
  const std::string& nr = doc_.Projekt.Text(CQebProjekt::NUMMER);
  const std::string t = qansicht::Text(qansicht::IDS_PROJEKT) + " " + (nr.empty() ? qansicht::Text(qansicht::IDS_UNBEKANNT) : nr);
  gruppe_->setTitle(QString::fromStdString(t));
}

// Brings a section and a row to the front after the document has changed. n counts from 1, zeile
// from 0, and both are pulled into range. The tabs are rebuilt on every call, so the current tab
// has to be set again afterwards.
void CQEBView::ShowAbschnitt(int n, int zeile) {
  ReiterNeu();
  projektpreis_.Wert = doc_.NettoGesPreis.Wert;
  if (!doc_.Abschnitte.empty()) {
    const CQebAbschnitt& erster = *doc_.Abschnitte.front();
    // The document keeps a copy of the first section's system number and texts, renewed here
    // whichever section is shown.
    doc_.ErsteSysNr = erster.SysNr.Wert;
    doc_.SystemTexte[0] = erster.System.Text;
    doc_.SystemTexte[1] = erster.Bezeich.Text;
  }
  if (doc_.Abschnitte.empty() || !seite_) {
    // With no section left, the page must not hold on to the one it showed last.
    if (seite_) seite_->Loslassen();
    ProjektUeberschrift();
    UpdateWerte(false);
    return;
  }
  // With three sections, n = 5 gives index 2 and n = 0 gives index 0.
  const int index = std::clamp(n, 1, int(doc_.Abschnitte.size())) - 1;
  CQebAbschnitt* a = doc_.Abschnitte[std::size_t(index)].get();
  doc_.AktAbschnitt = a;
  seite_->SetAbschnitt(a);
  seite_->ZeigeAbschnitt();
  if (isVisible()) {
    // The page already shows this section, so the tab change must not run AbschnittGewechselt.
    reiterSperre_ = true;
    reiter_->setCurrentIndex(index);
    reiterSperre_ = false;
    aktuellerReiter_ = reiter_->currentIndex();
  }
  CKWXGrid* grid = seite_->Grid();
  auto setzeZeile = [&] {
    // In a grid of four rows, a wanted row 9 becomes row 3; an empty grid gets no current row.
    if (grid->GetZeilenAnzahl() > 0) grid->SetAktZeile(std::clamp(zeile, 0, grid->GetZeilenAnzahl() - 1));
  };
  PositionsspalteAbgleichen();
  setzeZeile();
  seite_->WerteAustauschen(false);
  ProjektUeberschrift();
  setzeZeile();
  UpdateWerte(false);
}

// Renews only the tab texts and leaves number and selection alone. Sections with Kennung12 set
// carry a star. Updates are held back meanwhile, so that the bar is painted once.
void CQEBView::AbschnittTabsNeu() {
  reiter_->setUpdatesEnabled(false);
  for (std::size_t i = 0; i < doc_.Abschnitte.size() && int(i) < reiter_->count(); ++i) {
    const CQebAbschnitt& a = *doc_.Abschnitte[i];
    std::string t = zv::text::format(qansicht::Text(qansicht::IDS_ABSCHNITT).c_str(), a.AbschnNr.Wert);
    if (a.Kennung12) t += " *";
    // The section number picks the tab, number 1 being tab 0. If it lies beyond the last tab, the
    // place in the list is used instead.
    reiter_->setTabText(a.AbschnNr.Wert - 1 < reiter_->count() ? a.AbschnNr.Wert - 1 : int(i), QString::fromStdString(t));
  }
  reiter_->setUpdatesEnabled(true);
}

// An index without a tab is ignored.
void CQEBView::SetzeAbschnittReiter(int index, const std::string& text) {
  if (index >= 0 && index < reiter_->count()) reiter_->setTabText(index, QString::fromStdString(text));
}

// To be called before a section is deleted: if the page shows it, the page drops its pointer. For
// other sections nothing happens.
void CQEBView::AbschnittEntfaellt(const CQebAbschnitt* abschnitt) {
  if (seite_ && seite_->Abschnitt() == abschnitt) seite_->Loslassen();
}

void CQEBView::Einblenden(bool zeigen) {
  if (seite_) seite_->setVisible(zeigen);
}

// Runs when the user picks another tab. Input and sums are settled while the page and AktAbschnitt
// still stand for the old section; only then do both move on. In the other order the old section's
// sum would not be recalculated.
void CQEBView::AbschnittGewechselt(int index) {
  if (!seite_ || index < 0 || index >= int(doc_.Abschnitte.size())) return;
  CQebAbschnitt* alt = seite_->Abschnitt();
  const bool mitZeilen = alt && !alt->ArtikelListe.empty();
  const bool warUebersicht = uebersicht_ && mitZeilen;
  // The overview is switched off while the input is taken over and the section changes. It comes
  // back before Neuanzeige, so that the new section appears in the same mode.
  if (warUebersicht) uebersicht_ = 0;
  seite_->Grid()->WerteAustauschen(true);
  seite_->WerteAustauschen(true);
  SummenAktualisieren();
  CQebAbschnitt* neu = doc_.Abschnitte[std::size_t(index)].get();
  doc_.AktAbschnitt = neu;
  seite_->SetAbschnitt(neu);
  aktuellerReiter_ = index;
  if (warUebersicht) uebersicht_ = 1;
  seite_->Neuanzeige();
}

// The recalculation used after most changes. Header input comes first, because discounts typed
// there enter the sums; the current section follows, then the total, then the display.
int CQEBView::SummenAktualisieren() {
  UpdateWerte(true);
  if (doc_.AktAbschnitt) doc_.AktAbschnitt->GetSumme();
  doc_.BerechneGesamt();
  SummenGeaendert();
  return 1;
}

void CQEBView::EingabenUebernehmen() {
  // A field keeps what was typed into it until it is left (the cursor is
  // still there): it is taken as leaving it takes it, so that its change
  // is reported (the quotation counts as changed, its sums follow).
  for (CParsedEdit* feld : findChildren<CParsedEdit*>()) {
    CKWXDialogBasis* d = feld->Dialog();
    // Skipped are fields nobody typed into, fields without a value or dialog, and input that fails
    // the syntax check, which stays in its field.
    if (!feld->isModified() || !feld->Wert || !d || !feld->PruefeSyntax(false)) continue;
    feld->Wert->SetWertText(feld->text().toStdString());
    feld->setModified(false);
    // The change goes to the dialog that owns the field, which need not be this form.
    d->OnWertGeaendert(feld->Wert->ControlId, feld->Wert);
  }
  if (seite_) {
    seite_->Grid()->WerteAustauschen(true);
    seite_->WerteAustauschen(true);
  }
  SummenAktualisieren();
}

// Shows sums that are already calculated; nothing is computed here. The project price is copied
// over because its field is bound to a value of the view, not of the document.
void CQEBView::SummenGeaendert() {
  projektpreis_.Wert = doc_.NettoGesPreis.Wert;
  if (seite_) {
    seite_->WerteAustauschen(false);
    seite_->Grid()->viewport()->update();
  }
  UpdateWerte(false);
}

// Sets the mode and the button text without refilling the grid, unlike OnUebersicht.
void CQEBView::UebersichtAus() {
  uebersicht_ = 0;
  Knopf(1055)->setText(QString::fromStdString(qansicht::Text(qansicht::IDS_UEBERSICHT)));
}

void CQEBView::OnUebersicht() {
  uebersicht_ = uebersicht_ ? 0 : 1;
  if (seite_) seite_->GridFuellen();
  Knopf(1055)->setText(QString::fromStdString(qansicht::Text(uebersicht_ ? qansicht::IDS_AUSWAHL : qansicht::IDS_UEBERSICHT)));
}

void CQEBView::UebersichtUmschalten() {
  OnUebersicht();
  if (seite_) seite_->WerteAustauschen(false);
  UpdateWerte(false);
}

// Refills the grid and makes the given line current. If the grid does not contain it, the last row
// is taken: row 4 of five. The pointer is only compared.
void CQEBView::ZeileNeuAnzeigen(const CQebArtikel* zeile) {
  if (!seite_) return;
  seite_->GridFuellen();
  SummenAktualisieren();
  CKWXGrid* grid = seite_->Grid();
  const int n = grid->GetZeilenAnzahl();
  if (n == 0) return;
  int reihe = n - 1;
  for (int i = 0; i < n; ++i)
    if (grid->Zeile(i) == zeile) reihe = i;
  grid->SetAktZeile(reihe);
  // The focus is set once the event loop runs again. With the grid as context, the call is dropped
  // if the grid is destroyed before that.
  QTimer::singleShot(0, grid, [grid] { grid->setFocus(); });
}

void CQEBView::OnSonderbauteil() {
  if (!doc_.AktAbschnitt) return;
  CSonderbau dlg(this);
  // Stays true for just as long as the modal dialog is running.
  dialogAktiv_ = true;
  const int ergebnis = dlg.exec();
  dialogAktiv_ = false;
  if (ergebnis == kwxui::IDOK) SonderbauteilUebernehmen(dlg.Teil);
}

// Puts the part into the first line with neither description, so that blank lines are filled
// before a new one is made. The part is copied, and the caller keeps its own.
void CQEBView::SonderbauteilUebernehmen(const CQebArtikel& teil) {
  CQebAbschnitt* a = doc_.AktAbschnitt;
  if (!a) return;
  const std::string sort = a->NeuerSortSchluessel();
  CQebArtikel* ziel = nullptr;
  for (auto& z : a->ArtikelListe)
    if (z->Bezeich1.Text.empty() && z->Bezeich2.Text.empty()) {
      ziel = z.get();
      break;
    }
  if (!ziel) {
    ziel = a->NeueZeile();
    ziel->ZeilenNr = int(a->ArtikelListe.size());
  }
  // The copy must not move the line: its number is saved across KopiereWerte, and the fresh sort
  // key is set only afterwards.
  const int nr = ziel->ZeilenNr;
  teil.KopiereWerte(*ziel);
  ziel->ZeilenNr = nr;
  ziel->Sort.Text = sort;
  ziel->BerechnePreise();
  if (seite_) seite_->GridFuellen();
  SummenAktualisieren();
  if (seite_) {
    CKWXGrid* grid = seite_->Grid();
    if (grid->GetZeilenAnzahl() > 0) grid->SetAktZeile(std::clamp(ziel->ZeilenNr - 1, 0, grid->GetZeilenAnzahl() - 1));
    QTimer::singleShot(0, grid, [grid] { grid->setFocus(); });
  }
  doc_.SetModifiedFlag(true);
  if (seite_ && seite_->ZeilenDialog()) seite_->ZeilenDialog()->WerteAustauschen(false);
}

void CQEBView::OnMischkalkulation() {
  CMischDlg dlg(this, doc_.Waehrung.Text);
  dialogAktiv_ = true;
  const int ergebnis = dlg.exec();
  dialogAktiv_ = false;
  if (ergebnis != kwxui::IDOK) return;
  // The document may turn the mixed price down; display, flag and changed state are then left as
  // they were.
  if (doc_.Mischkalkulation(dlg.Mischpreis.Wert)) {
    const int n = doc_.AktAbschnitt ? doc_.AktAbschnitt->AbschnNr.Wert : 1;
    ShowAbschnitt(n, 0);
    doc_.MischkalkulationAktiv = 1;
    doc_.SetModifiedFlag(true);
  }
}

void CQEBView::OnMischkalkulationRueckgaengig() {
  doc_.MischkalkulationRueckgaengig();
  const int n = doc_.AktAbschnitt ? doc_.AktAbschnitt->AbschnNr.Wert : 1;
  SummenAktualisieren();
  // Keeps section and row where they were. The row is limited to 0 from below for a grid that has
  // no current row.
  ShowAbschnitt(n, seite_ ? std::max(0, seite_->Grid()->GetAktZeile()) : 0);
}

void CQEBView::OnSchnellauswahl() {
  if (!seite_ || !seite_->Abschnitt()) return;
  seite_->Grid()->WerteAustauschen(true);
  CQebAbschnitt& a = *seite_->Abschnitt();
  // True when the section lacks a system number or a diameter; a new section with system number -1
  // is such a case.
  const bool ohne = a.SysNr.Wert <= 0 || a.Durchm.Wert == 0;
  CDlgSchnellAuswahl2 dlg(this, &a, ohne);
  // Called by the dialog with a line, so that the form behind it shows that line while the dialog
  // is still open.
  dlg.Neuanzeige = [this](CQebArtikel* z) { ZeileNeuAnzeigen(z); };
  const int hilfe = HilfeId;
  // Help requests belong to the quick selection while it runs; the form's own id is put back
  // afterwards.
  HilfeId = CDlgSchnellAuswahl2::HILFE;
  dlg.exec();
  HilfeId = hilfe;
  // The row the last take-over made current stays current.
  CKWXGrid* grid = seite_->Grid();
  // Read before the grid is refilled, and set again only if that row still exists.
  const int reihe = grid->GetAktZeile();
  seite_->GridFuellen();
  SummenAktualisieren();
  if (reihe >= 0 && reihe < grid->GetZeilenAnzahl()) grid->SetAktZeile(reihe);
}

void CQEBView::OnPreispflege() {
  CDlgPreis dlg(this);
  dialogAktiv_ = true;
  dlg.exec();
  dialogAktiv_ = false;
}

void CQEBView::OnLiefernMontieren() {
  CDlgLiefernMontieren dlg(this, doc_.Waehrung.Text);
  dialogAktiv_ = true;
  const int ergebnis = dlg.exec();
  dialogAktiv_ = false;
  if (ergebnis == kwxui::IDOK) LiefernMontieren(dlg.Zeile.Preis.Wert);
}

// Books the amount as one line in a section of other costs. It looks for a usable section, then
// for a usable line in it, and creates whichever is missing. The section's sum comes before the
// total.
void CQEBView::LiefernMontieren(double betrag) {
  const std::string name = qansicht::Text(qansicht::IDS_SONSTIGE_KOSTEN);
  const std::string text = qansicht::Text(qansicht::IDS_LIEFERN_MONTIEREN);
  doc_.SetModifiedFlag(true);
  // The first empty section or the first section of other costs. A blank
  // section carries no system number (0, or -1 as a new one has it).
  CQebAbschnitt* ziel = nullptr;
  for (auto& a : doc_.Abschnitte) {
    // Kinds 2, 3 and 4 are passed over even when they look blank, so their sections are not turned
    // into other costs.
    const bool leer = a->Bezeich.Text.empty() && a->System.Text.empty() && a->SysNr.Wert <= 0 && a->Art != 2 &&
                      a->Art != 3 && a->Art != 4;
    // The first match in list order wins: a blank section standing before an existing section of
    // kind 1 is used.
    if (leer || a->Art == 1) {
      ziel = a.get();
      break;
    }
  }
  if (!ziel) {
    CQEBApp app(doc_);
    ziel = app.GetAbschnZeiger(app.AbschnittAnleg(-1));
  }
  if (!ziel) return;
  ziel->Bezeich.Text = name;
  ziel->Art = 1;
  const std::string sort = ziel->NeuerSortSchluessel();
  CQebArtikel* zeile = nullptr;
  for (auto& z : ziel->ArtikelListe)
    if (z->Bezeich1.Text.empty()) {
      zeile = z.get();
      break;
    }
  if (!zeile) {
    CQEBApp app(doc_);
    const int m = app.ArtikelAnleg(ziel->AbschnNr.Wert);
    zeile = app.GetArtikelZeiger(ziel->AbschnNr.Wert, m);
  }
  zeile->Bezeich1.Text = text;
  zeile->Anzahl.Wert = 1.0;
  zeile->SetzeGetipptenPreis(betrag);
  zeile->Sort.Text = sort;
  zeile->BerechnePreise();
  // Taken after BerechnePreise, so that the original prices agree with the line's calculated
  // prices in both currencies.
  zeile->DemOrg = zeile->PreisNational;
  zeile->EuroOrg = zeile->PreisEuro;
  ziel->GetSumme();
  doc_.BerechneGesamt();
  ShowAbschnitt(ziel->AbschnNr.Wert, 0);
}

void CQEBView::OnSonstigeKosten() {
  if (seite_) seite_->Grid()->WerteAustauschen(true);
  // The dialog starts without the price and discount of the last booking, which the document would
  // otherwise still hold.
  doc_.KostenPreis.Wert = 0.0;
  doc_.KostenRabatt.Wert = 0.0;
  CDlgSonstige dlg(this, doc_);
  dialogAktiv_ = true;
  const int ergebnis = dlg.exec();
  dialogAktiv_ = false;
  if (ergebnis != kwxui::IDOK || dlg.Kostentext.empty()) return;
  // Only in change mode 1 is an existing line passed on; in other modes the booking gets no line
  // to change. A cancelled dialog or an empty text has already returned above.
  doc_.SonstigeKostenBuchen(dlg.Kostentext, dlg.Anzahl.Wert, dlg.Aenderungsmodus == 1 ? dlg.AktZeile : nullptr);
  SummenGeaendert();
}

// Hands the command to the row editor, which works on the current line. Without a page or an
// editor nothing happens; the two methods below work the same way.
void CQEBView::OnArtikelbezeichnungAendern() {
  if (seite_ && seite_->ZeilenDialog()) seite_->ZeilenDialog()->BezeichnungBearbeiten();
}

void CQEBView::OnArtikelpreisAendern() {
  if (seite_ && seite_->ZeilenDialog()) seite_->ZeilenDialog()->PreisBearbeiten();
}

void CQEBView::OnArtikelnummerAendern() {
  if (seite_ && seite_->ZeilenDialog()) seite_->ZeilenDialog()->ArtikelnummerBearbeiten();
}

void CQEBView::OnArtikelergaenzung() {
  if (!seite_ || !seite_->ZeilenDialog() || !seite_->ZeilenDialog()->Artikel()) return;
  CKWXGrid* grid = seite_->Grid();
  grid->WerteAustauschen(true);
  const int reihe = grid->GetAktZeile();
  CQebArtikel& zeile = *seite_->ZeilenDialog()->Artikel();
  // The dialog works on the line itself, so its result is not asked for. Comparing the text before
  // and after tells whether the quotation has changed.
  const std::string vorher = zeile.Bezeich2.Text;
  CDlgArtErgaenzung dlg(this, zeile);
  dialogAktiv_ = true;
  dlg.exec();
  dialogAktiv_ = false;
  if (zeile.Bezeich2.Text != vorher) doc_.SetModifiedFlag(true);
  if (reihe >= 0) grid->SetAktZeile(reihe);
}

// Deletes the current line after a question. The order matters: open input is taken over, the grid
// lets go, the document's own pointer is cleared, and only then is the line erased and the rest
// renumbered.
void CQEBView::OnArtikelLoeschen() {
  CQebAbschnitt* a = seite_ ? seite_->Abschnitt() : nullptr;
  CListDlgArtikel* zeile = seite_ ? seite_->ZeilenDialog() : nullptr;
  CQebArtikel* z = zeile ? zeile->Artikel() : nullptr;
  if (!a || !z) return;
  CKWXGrid* grid = seite_->Grid();
  grid->WerteAustauschen(true);
  // A line without a description is named by its article number in the question.
  const std::string name = !z->Bezeich1.Text.empty() ? z->Bezeich1.Text : z->ArtNr.Text;
  dialogAktiv_ = true;
  const kwx::Answer antwort = kwx::messages().messageBox(
      zv::text::format("Soll der Artikel \"%s\" aus dem Abschnitt %d gelöscht werden?", name.c_str(),
                       a->AbschnNr.Wert),
      {}, kwx::Buttons::YesNoDefaultNo, kwx::Icon::Question);
  dialogAktiv_ = false;
  if (antwort != kwx::Answer::Yes) return;
  // Has to be read before AllesLeeren, since the emptied grid no longer knows the row.
  const int reihe = grid->GetAktZeile();
  // The row editor and the grid let go of the line before it goes.
  grid->AllesLeeren();
  if (doc_.AktArtikel == z) doc_.AktArtikel = nullptr;
  auto& liste = a->ArtikelListe;
  liste.erase(std::remove_if(liste.begin(), liste.end(), [z](const auto& p) { return p.get() == z; }), liste.end());
  int nr = 0;
  for (auto& l : liste) l->ZeilenNr = ++nr;
  doc_.SetModifiedFlag(true);
  seite_->GridFuellen();
  SummenAktualisieren();
  // The row below moves up into the selection. After the last of four lines, row 3, is deleted,
  // row 2 becomes current.
  if (grid->GetZeilenAnzahl() > 0) grid->SetAktZeile(std::clamp(reihe, 0, grid->GetZeilenAnzahl() - 1));
}

// Brings the position column of the row editor in line with the document's mode. It switches only
// when the two differ, so it can be called at any time.
void CQEBView::PositionsspalteAbgleichen() {
  CListDlgArtikel* z = seite_ ? seite_->ZeilenDialog() : nullptr;
  if (!z) return;
  const bool frei = doc_.Positionsmodus == 2;
  if (frei && !z->FreieEingabe()) z->FreiePositionsnummer();
  if (!frei && z->FreieEingabe()) z->AutomatischePositionsnummer();
}

void CQEBView::OnPositionsnummerFrei() {
  // Takes over the line being edited while the old numbering mode still holds.
  if (seite_) seite_->Grid()->WerteAustauschen(true);
  doc_.Positionsmodus = 2;
  doc_.PosNrFreiBinden();
  PositionsspalteAbgleichen();
  if (seite_) seite_->Grid()->viewport()->update();
}

void CQEBView::OnPositionsnummerVorgabe() {
  if (seite_) seite_->Grid()->WerteAustauschen(true);
  // The old mode decides how much is left to do: from 0 nothing more, from any other mode the
  // lines are renumbered and the section is shown anew, and from 2 the column is switched back as
  // well.
  const int alt = doc_.Positionsmodus;
  doc_.Positionsmodus = 0;
  if (alt == 2) {
    PositionsspalteAbgleichen();
    doc_.NummeriereArtikel();
  }
  if (alt != 0) {
    doc_.NummeriereArtikel();
    ShowAbschnitt(doc_.AktAbschnitt ? doc_.AktAbschnitt->AbschnNr.Wert : 1, 0);
  }
}

// Asks for the print options and carries them into the document. Returns 0 when no options dialog
// is installed, IDCANCEL when the user gives up, and IDOK otherwise; Drucken goes on only with
// IDOK. Open input is taken over in each of these cases.
int CQEBView::DruckOptionenSchritt() {
  UpdateWerte(true);
  if (seite_) {
    seite_->Grid()->WerteAustauschen(true);
    seite_->WerteAustauschen(true);
  }
  if (!Umgebung().DruckOptionenDialog) return 0;
  SummenAktualisieren();
  qansicht::DruckOptionen v;
  v.Auswahl = doc_.DruckAuswahl;
  v.AusschrModus = doc_.AusschrDruckModus;
  v.Kopfdruck = doc_.Kopfdruck;
  v.Absenderdruck = doc_.Absenderdruck;
  v.Artikeldruck = doc_.Artikeldruck;
  v.MwstEPDruck = doc_.MwstEPDruck;
  v.Anwenderdruck = doc_.Anwenderdruck;
  v.Firmadruck = doc_.Firmadruck;
  // Here only the value 1 counts as on; whatever else the document holds reaches the dialog as 0.
  v.Abschnittspreise = doc_.AbschnittspreiseDruck == 1 ? 1 : 0;
  v.Gesamtsumme = doc_.GesamtsummeDruck == 1 ? 1 : 0;
  v.MitMwst = doc_.MitMwstDruck == 1 ? 1 : 0;
  dialogAktiv_ = true;
  const std::optional<qansicht::DruckOptionen> e = Umgebung().DruckOptionenDialog(doc_, v, this);
  dialogAktiv_ = false;
  // Until this point the options have changed only in the copy v, so the document keeps its old
  // ones on cancel.
  if (!e) return kwxui::IDCANCEL;
  doc_.DruckAuswahl = e->Auswahl;
  doc_.AusschrDruckModus = e->AusschrModus;
  doc_.Kopfdruck = e->Kopfdruck;
  doc_.Absenderdruck = e->Absenderdruck;
  doc_.Artikeldruck = e->Artikeldruck;
  doc_.MwstEPDruck = e->MwstEPDruck;
  doc_.Anwenderdruck = e->Anwenderdruck;
  doc_.Firmadruck = e->Firmadruck;
  doc_.AbschnittspreiseDruck = e->Abschnittspreise;
  doc_.GesamtsummeDruck = e->Gesamtsumme;
  doc_.MitMwstDruck = e->MitMwst;
  doc_.NurEndbetrag = e->Weiterer != 0;
  // These six choices are also kept in the profile. The keys are stored names and have to stay as
  // they are spelled, even the one that looks different.
  const std::pair<const char*, int> lul[] = {{"Kopfdruck", e->Kopfdruck},         {"Absenderdruck", e->Absenderdruck},
                                             {"Artikeldruck", e->Artikeldruck},   {"m_nMwStEPdruck", e->MwstEPDruck},
                                             {"Anwenderdruck", e->Anwenderdruck}, {"Firmadruck", e->Firmadruck}};
  for (auto [k, w] : lul) QebProfilSchreiben("LUL", k, std::to_string(w));
  doc_.NurMontieren = e->LiefernMontieren ? 1 : 0;
  // A text already entered is not replaced. Choice 1 takes std_aussch, choice 0 takes std_angebo,
  // and other choices leave the text empty.
  if (doc_.Textwerte[0].Text.empty() && Umgebung().Standardtext) {
    const char* schluessel = doc_.DruckAuswahl == 1 ? "std_aussch" : (doc_.DruckAuswahl == 0 ? "std_angebo" : nullptr);
    if (schluessel) doc_.Textwerte[0].Text = Umgebung().Standardtext(schluessel);
  }
  return kwxui::IDOK;
}

void CQEBView::Drucken(int art) {
  const bool vorher = doc_.Gespeichert;
  (void)vorher;
  if (DruckOptionenSchritt() != kwxui::IDOK) return;
  // Prints only if the document answers 1 and a print function is installed; art is passed on
  // unchanged.
  if (doc_.ResetDruckAuswahl() == 1 && Umgebung().Drucken) Umgebung().Drucken(doc_, art, this);
}

// Tells whether a command may be used now; commands not listed are active. OnBefehl asks again
// before printing to a fixed printer or deleting a line.
bool CQEBView::BefehlAktiv(int befehl) const {
  switch (befehl) {
    // Each of the two printer commands needs its printer entered in the profile.
    case qansicht::ID_DRUCKER1: return !QebUmgebung().Profil.getString("LuL", "Drucker1").empty();
    case qansicht::ID_DRUCKER2: return !QebUmgebung().Profil.getString("LuL", "Drucker2").empty();
    // The editing commands need current catalogue data: a project of an
    // older catalogue is open for viewing until it is converted.
    case 32788: case 32790: case 32799: case 32801: case 32805: return QebUmgebung().DatenAktuell;
    // A line that holds an article (an empty one is nothing to delete).
    case qansicht::ID_ARTIKEL_LOESCHEN: {
      const CQebArtikel* z = seite_ && seite_->ZeilenDialog() ? seite_->ZeilenDialog()->Artikel() : nullptr;
      return QebUmgebung().DatenAktuell && z && (!z->ArtNr.Text.empty() || !z->Bezeich1.Text.empty());
    }
    case 32816: return false;
    default: return true;
  }
}

// Returns 1 for a command handled here, even when it was inactive or its hook is not installed.
// Everything else goes to the base class.
int CQEBView::OnBefehl(int befehl) {
  switch (befehl) {
    case qansicht::ID_DRUCKER1: if (BefehlAktiv(befehl)) Drucken(1); return 1;
    case qansicht::ID_DRUCKER2: if (BefehlAktiv(befehl)) Drucken(2); return 1;
    case qansicht::ID_DRUCKEN_EXPORT: Drucken(4); return 1;
    case qansicht::ID_SEITENANSICHT: Drucken(5); return 1;
    case qansicht::ID_DRUCKER_DEFINIEREN:
      if (Umgebung().DruckerDefinieren) Umgebung().DruckerDefinieren(doc_, this);
      return 1;
    case qansicht::ID_PROJEKTDATEN:
      if (Umgebung().Projektdaten) Umgebung().Projektdaten(doc_);
      return 1;
    case qansicht::ID_SONSTIGE_KOSTEN: OnSonstigeKosten(); return 1;
    case qansicht::ID_MISCHKALKULATION_ZURUECK: OnMischkalkulationRueckgaengig(); return 1;
    case qansicht::ID_BEZEICHNUNG_AENDERN: OnArtikelbezeichnungAendern(); return 1;
    case qansicht::ID_PREIS_AENDERN: OnArtikelpreisAendern(); return 1;
    case qansicht::ID_ARTIKELNUMMER_AENDERN: OnArtikelnummerAendern(); return 1;
    case qansicht::ID_ARTIKELERGAENZUNG: OnArtikelergaenzung(); return 1;
    case qansicht::ID_POSITION_FREI: OnPositionsnummerFrei(); return 1;
    case qansicht::ID_POSITION_VORGABE: OnPositionsnummerVorgabe(); return 1;
    case qansicht::ID_ARTIKEL_LOESCHEN: if (BefehlAktiv(befehl)) OnArtikelLoeschen(); return 1;
    default: return CKWXFormView::OnBefehl(befehl);
  }
}

// Scales the form from its 1024 by 768 layout to the primary screen. Sizes are multiplied by the
// factors, so a second pass would enlarge them again; angepasst_ prevents that. A screen 1024 wide
// is left alone whatever its height.
void CQEBView::Anpassen() {
  if (angepasst_) return;
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect g = s->geometry();
  if (g.width() == 1024) return;
  angepasst_ = true;
  const double dpi = s->logicalDotsPerInchY() > 0 ? s->logicalDotsPerInchY() : 96.0;
  // A screen of 1920 by 1080 at 96 dpi gives fx = 1.875 and fy = 1.40625; at 120 dpi fx falls to
  // 1.5, because the larger dpi is divided out.
  const double fx = g.width() / 1024.0 * 96.0 / dpi;
  const double fy = 96.0 / dpi * g.height() / 768.0;
  QFont f = font();
  // Cut to whole points: 10 * 1.40625 becomes 14.
  if (f.pointSizeF() > 0) f.setPointSizeF(int(f.pointSizeF() * fy));
  // Every control of the form, also those inside the project group (they
  // are the form's controls, the group only frames them); the page scales
  // its own.
  auto skaliere = [&](QWidget* c) {
    c->setFont(f);
    const QRect r = c->geometry();
    const int left = int(r.left() * fx), top = int(r.top() * fy);
    // The right edge is reckoned from the already rounded left one. With fx = 1.875, a field at
    // 100 with width 96 gets left 187 and right 367, so it is 180 wide.
    const int right = int(r.width() * fx + left);
    // A combo box keeps its height; a field is never lower than its grown
    // font needs, so that no row pushes the rows below out of line.
    const bool combo = qobject_cast<QComboBox*>(c) != nullptr;
    int bottom = combo ? top + r.height() : int(r.height() * fy + top);
    if (combo || qobject_cast<QLineEdit*>(c)) bottom = std::max(bottom, top + c->minimumSizeHint().height());
    // Right and bottom lie just outside the control.
    c->setGeometry(left, top, right - left, bottom - top);
  };
  // Only direct children are taken, as the inner parts of a control follow the control itself.
  // Names starting with qt_ mark widgets that Qt creates for its own use.
  for (QWidget* c : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    skaliere(c);
    if (qobject_cast<QGroupBox*>(c))
      for (QWidget* k : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!k->objectName().startsWith(QLatin1String("qt_"))) skaliere(k);
  }
  resize(int(width() * fx), int(height() * fy));
  if (seite_) {
    seite_->Skalieren(fx, fy);
    // The page is laid anew into its grown frame: it takes the frame's width
    // (less the margin every form keeps), and its rows with it; the frame
    // is as tall as the page.
    seite_->resize(std::max(seite_->width(), seitenRahmen_->width() - 4), seite_->height());
    seitenRahmen_->resize(std::max(seitenRahmen_->width(), seite_->width() + 4),
                          std::max(seitenRahmen_->height(), seite_->height()));
  }
  qansicht::MasseNachInhalt(this);
}

// The open step after the first show. It asks what to open unless the start has already settled
// that, and ends in either case by showing the first section.
void CQEBView::OnDateiOeffnen() {
  Anpassen();
  CDlgOpen dlg(this);
  const bool sonder = Umgebung().SonderStartmodus && Umgebung().SonderStartmodus();
  if (!sonder) {
    std::string zeile = Umgebung().Befehlszeile ? Umgebung().Befehlszeile() : std::string();
    // Quotes around a path would keep the file from being found.
    zeile.erase(std::remove(zeile.begin(), zeile.end(), '"'), zeile.end());
    std::error_code ec;
    // The form with an error code throws nothing on an unreadable path; such a path simply does
    // not count as a file.
    const bool datei = !zeile.empty() && std::filesystem::exists(zeile, ec);
    const bool eigene = Umgebung().EigeneStartanforderung && Umgebung().EigeneStartanforderung();
    // The question is left out when the command line contains AUTO or names an existing file, or
    // when the program has a start request of its own.
    if (zeile.find("AUTO") == std::string::npos && !datei && !eigene) {
      const int ergebnis = dlg.exec();
      auto befehl = [](int id) {
        if (Umgebung().Befehl) Umgebung().Befehl(id);
      };
      switch (ergebnis) {
        // The choice counts from 1, so entry 1 gives the first id of the recently used files.
        case CDlgOpen::ERG_ZULETZT: befehl(qansicht::ID_FILE_MRU_FIRST + dlg.Auswahl() - 1); break;
        case CDlgOpen::ERG_OEFFNEN: befehl(qansicht::ID_FILE_OPEN); break;
        case CDlgOpen::ERG_NEU: OnBefehl(qansicht::ID_PROJEKTDATEN); break;
        case CDlgOpen::ERG_ANLAGE:
          if (Umgebung().AnlageImportieren) Umgebung().AnlageImportieren();
          break;
        default: break;
      }
    }
  }
  // The end of the open step (also when no question was asked): the grid is
  // shown and section 1 at row 0.
  gridUnterdrueckt_ = 0;
  ShowAbschnitt(1, 0);
}

bool CQEBView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    const int id = kwxui::GetId(qobject_cast<QWidget*>(watched));
    if (id == 1264 || id == 1218) DialogSchliessen();
    if (id == 1320) {
      // The typed value must be in PRJZuschlag before its text is read for the profile.
      UpdateWerte(true);
      std::string t;
      {
        const DezimalPunkt punkt;  // the profile keeps "."
        doc_.PRJZuschlag.GetWertText(t);
      }
      QebProfilSchreiben("PROJEKTDATEN", "TZ", t);
    }
  }
  // The event is passed on in every case; the field still handles its loss of focus itself.
  return CKWXFormView::eventFilter(watched, event);
}

// Notes that Shift was pressed and tells the page as well; the key then goes on to the base class
// like any other.
void CQEBView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Shift) {
    umschalt_ = true;
    if (seite_) seite_->SetzeUmschalt(true);
  }
  CKWXFormView::keyPressEvent(event);
}
