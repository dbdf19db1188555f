/*
 * Moves data between the controls of a window and the CWerte registered for it, colours the
 * controls by state, routes hints and warnings, and leads the user through faulty fields. Values
 * come in through WertAnmelden; the event methods then mostly follow one path:
 * WerteAustauschen(true) stores the typed text, Objekt does its work, WerteAustauschen(false)
 * shows the result. The checking methods fill FehlerIds, which FarbenAktualisieren turns into red
 * fields and OnWertPruefen works off with AktuellerFehler as its position. Initialisiere empties
 * these lists, so it has to run before values are registered.
 */
#include "kwxlib/ui/dialogbasis.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

#include "kwxlib/core/einheit.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxbase.h"
#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/prompt.h"
#include "kwxlib/ui/texte.h"
#include "platform/system/process.h"
#include "platform/text/string_table.h"

namespace {
// Control text beyond this many bytes is cut off before it reaches SetWertText.
constexpr std::size_t kMaxFeldText = 254;

// The property kwxFarbe records that the colour came from here. A null farbe therefore resets only
// widgets coloured by this function, and a palette set elsewhere survives.
void setzeHintergrund(QWidget* w, const QColor* farbe) {
  QPalette pal = w->palette();
  bool hatte = w->property("kwxFarbe").toBool();
  if (!farbe) {
    if (hatte) {
      w->setPalette(QPalette());
      w->setProperty("kwxFarbe", false);
    }
    return;
  }
  // Entry fields paint their background with Base and buttons with Button, so both roles get the
  // colour and the caller need not know the kind of control.
  pal.setColor(QPalette::Base, *farbe);
  pal.setColor(QPalette::Button, *farbe);
  w->setPalette(pal);
  w->setProperty("kwxFarbe", true);
}
}  // namespace

// Finds the nearest enclosing dialog. The search starts at the parent, so w itself is not a
// result, which lets OnMeldung climb outwards without meeting the same dialog again. Null goes in
// and out as null.
CKWXDialogBasis* DialogVon(const QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* d = dynamic_cast<CKWXDialogBasis*>(p)) return d;
  return nullptr;
}

// verbindung_ is the context object of the focus connection: deleting it in the destructor cuts
// the connection, so the lambda cannot run with a dead this.
CKWXDialogBasis::CKWXDialogBasis(QWidget* fenster, CKWXBase* objekt, int promptModus)
    : Objekt(objekt), Prompt(promptModus), fenster_(fenster), verbindung_(new QObject) {
  kwxui::VerfolgeFokus();
  kwxui::RichteHilfeTasteEin();
  if (qApp)
    QObject::connect(qApp, &QApplication::focusChanged, verbindung_, [this](QWidget* alt, QWidget* neu) {
      // Only a focus change inside this window changes its colours.
      if ((alt && fenster_->isAncestorOf(alt)) || (neu && fenster_->isAncestorOf(neu))) FarbenAktualisieren();
    });
}

CKWXDialogBasis::~CKWXDialogBasis() {
  // The window outlives this part of the object; its focus changes while
  // it is torn down must not reach it.
  delete verbindung_;
  AlleWerteAbmelden();
  werte_.clear();
  Meldungen.clear();
  FehlerIds.clear();
}

// Drops the registered values and the blue labels, so WertAnmelden and SetBlauerText belong after
// this call. The lists are emptied before LoescheFehler because that one already recolours the
// window.
void CKWXDialogBasis::Initialisiere() {
  VorschlaegeAn = 1;
  EckBitmapId = 0;
  Titel.clear();
  VoreinstellungsBefehl = 0;
  HilfeId = 0;
  werte_.clear();
  blau_.clear();
  LoescheFehler();
  Ergebnis = 1;
  AustauschSperre = false;
  SchliessParameter1 = SchliessParameter2 = 0;
}

// Null and repeated registration are ignored, so a value is exchanged once per pass. The list
// keeps bare pointers in order of registration and deletes none of them: a value must be signed
// off before it dies.
void CKWXDialogBasis::WertAnmelden(CWerte* wert) {
  if (wert && !IstAngemeldet(wert)) werte_.push_back(wert);
}
void CKWXDialogBasis::WertAbmelden(CWerte* wert) { werte_.erase(std::remove(werte_.begin(), werte_.end(), wert), werte_.end()); }
void CKWXDialogBasis::AlleWerteAbmelden() { werte_.clear(); }
bool CKWXDialogBasis::IstAngemeldet(const CWerte* wert) const {
  return std::find(werte_.begin(), werte_.end(), wert) != werte_.end();
}

// The id is kept rather than the label, so a label created later turns blue at the next
// FarbenAktualisieren.
void CKWXDialogBasis::SetBlauerText(int controlId) {
  blau_.push_back(controlId);
  FarbenAktualisieren();
}

QWidget* CKWXDialogBasis::GetDlgItem(int controlId) const { return kwxui::GetDlgItem(fenster_, controlId); }

bool CKWXDialogBasis::IstFehlerfeld(const QWidget* w) const {
  // An edit whose text is no number is faulty as a field out of range is.
  if (const auto* edit = dynamic_cast<const CParsedEdit*>(w); edit && edit->Syntaxfehler) return true;
  // Id 0 stands for a control without an id and must not match an entry of the list.
  int id = kwxui::GetId(w);
  return id != 0 && std::find(FehlerIds.begin(), FehlerIds.end(), id) != FehlerIds.end();
}

// Gives a control the first colour that applies: red for a fault, the dialog's own colour for
// read-only, cyan for the focus, green for a marked field, otherwise its normal look. A faulty
// field thus stays red even while it has the focus.
void CKWXDialogBasis::FarbenAktualisieren() {
  static const QColor rot(255, 0, 0), cyan(0, 255, 255), blau(0, 0, 255), gruen(0, 255, 0);
  for (int id : blau_)
    if (auto* l = qobject_cast<QLabel*>(GetDlgItem(id))) {
      QPalette pal = l->palette();
      pal.setColor(QPalette::WindowText, blau);
      l->setPalette(pal);
    }
  QWidget* fokus = QApplication::focusWidget();
  // The window's own controls; other windows (a dialog opened over this
  // one, perhaps being torn down just now) are not entered.
  std::vector<QWidget*> controls;
  std::vector<QWidget*> offen{fenster_};
  while (!offen.empty()) {
    QWidget* w = offen.back();
    offen.pop_back();
    for (QObject* o : w->children()) {
      auto* c = qobject_cast<QWidget*>(o);
      if (!c || c->isWindow()) continue;
      controls.push_back(c);
      offen.push_back(c);
    }
  }
  // A field the program fills looks like the dialog around it, so that
  // nobody takes it for an entry field, also while it has the focus.
  const QColor nurLesen = fenster_->palette().color(QPalette::Window);
  for (QWidget* w : controls) {
    // Labels and controls without an id keep their palette; the blue set above would otherwise be
    // lost.
    if (kwxui::GetId(w) == 0 || qobject_cast<QLabel*>(w)) continue;
    const auto* edit = qobject_cast<QLineEdit*>(w);
    if (IstFehlerfeld(w)) setzeHintergrund(w, &rot);
    else if (edit && edit->isReadOnly()) setzeHintergrund(w, &nurLesen);
    else if (edit && w == fokus) setzeHintergrund(w, &cyan);
    else if (IstMarkiert(w)) setzeHintergrund(w, &gruen);
    else setzeHintergrund(w, nullptr);
  }
}

// Can be called again: the tests on PromptFenster and Statusleiste_ keep the bottom margin from
// growing a second time.
void CKWXDialogBasis::Einrichten() {
  if (!Titel.empty()) fenster_->setWindowTitle(QString::fromStdString(Titel));
  if (Prompt == EigenerPrompt && !PromptFenster) {
    PromptFenster = new CPromptMessage(fenster_);
    // Room for the line below the dialog's own layout.
    if (QLayout* l = fenster_->layout()) {
      QMargins m = l->contentsMargins();
      m.setBottom(m.bottom() + PromptFenster->height());
      l->setContentsMargins(m);
      // A window already laid out grows by the line instead of letting it
      // cover its lowest row.
      l->activate();
      const QSize noetig = fenster_->sizeHint();
      if (fenster_->height() < noetig.height()) fenster_->resize(fenster_->width(), noetig.height());
    }
  } else if (Prompt == Statusleiste && !Statusleiste_) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* mw = qobject_cast<QMainWindow*>(top)) {
        // The first main window found wins, and statusBar() creates a bar if it has none. Without
        // a main window Statusleiste_ stays null and OnMeldung looks for another place.
        Statusleiste_ = mw->statusBar();
        break;
      }
  }
  FarbenAktualisieren();
}

// With speichern true text goes from the controls into the values, with false the other way.
// DatenAustausch runs first in both directions and supplies the result, unless a syntax error ends
// the storing with false. While AustauschSperre is set nothing moves and the call still reports
// true.
bool CKWXDialogBasis::WerteAustauschen(bool speichern) {
  if (AustauschSperre) return true;
  bool ergebnis = DatenAustausch(speichern);
  if (speichern) {
    for (CWerte* wert : werte_) {
      QWidget* w = GetDlgItem(wert->ControlId);
      if (!w) continue;
      if (auto* edit = dynamic_cast<CParsedEdit*>(w)) {
        // An edit the user has not touched is skipped, so its value is not rebuilt from the text
        // on display.
        if (!edit->isModified()) continue;
        if (!edit->PruefeSyntax()) return false;  // later values are not stored
      }
      std::string text;
      if (auto* combo = dynamic_cast<CMyComboBox*>(w)) text = combo->LeseText();
      else text = kwxui::FensterText(w);
      if (text.size() > kMaxFeldText) text.resize(kMaxFeldText);
      wert->SetWertText(text);
    }
  } else {
    bool farbenNeu = false;
    // Comes before the loop, so that changes the object makes to its values here are already shown
    // by this pass.
    if (Objekt) Objekt->VorAnzeige();
    for (CWerte* wert : werte_) {
      QWidget* w = GetDlgItem(wert->ControlId);
      // A value without its control cannot be shown; the others still are.
      if (!w) continue;
      std::string text;
      wert->GetWertText(text);
      if (auto* combo = dynamic_cast<CMyComboBox*>(w)) combo->SetzeText(0, text);
      else kwxui::SetzeFensterText(w, text);
      // The value's own text replaces a refused one.
      if (auto* edit = dynamic_cast<CParsedEdit*>(w); edit && edit->Syntaxfehler) {
        edit->Syntaxfehler = false;
        farbenNeu = true;
      }
      // With the new text selected, the next key typed replaces it.
      if (w->hasFocus())
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
      if (wert->EinheitLabelId)
        if (QWidget* label = GetDlgItem(wert->EinheitLabelId))
          kwxui::SetzeFensterText(label, EinheitListe().GetName(wert->AnzeigeEinheit));
    }
    // Values the program set are marked anew with every load.
    (void)farbenNeu;
    FarbenAktualisieren();
  }
  return ergebnis;
}

// Enter acts as Tab when EnterAlsTab is on, unless Alt, AltBeiEnter or a pressed left mouse button
// says otherwise. Enter in an entry field then moves on, while Enter on the IDOK control closes
// the dialog. With no focus at all the call ends without closing.
void CKWXDialogBasis::OnOK() {
  Ergebnis = 1;
  const bool alt = AltBeiEnter || (QGuiApplication::keyboardModifiers() & Qt::AltModifier);
  const bool maus = QGuiApplication::mouseButtons() & Qt::LeftButton;
  if (kwxui::EnterAlsTab() && !alt && !maus) {
    QWidget* fokus = QApplication::focusWidget();
    if (!fokus) return;
    if (kwxui::GetId(fokus) != kwxui::IDOK) {
      // The dialog's own Tab handling moves on to the next field.
      QCoreApplication::postEvent(fokus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
      return;
    }
  }
  DialogSchliessen();
}

void CKWXDialogBasis::OnAbbruch() {
  Ergebnis = 3;
  DialogSchliessen();
}

void CKWXDialogBasis::OnHilfe() { kwxui::ZeigeHilfe(HilfeId); }

// Stores first, so that the object bases its proposal on what has just been typed, then loads to
// show the proposal. 0 means that nothing was exchanged or proposed.
int CKWXDialogBasis::OnVorschlag(CWerte* wert) {
  if (!Objekt || !VorschlaegeAn) return 0;
  WerteAustauschen(true);
  Objekt->Vorschlag(wert);
  WerteAustauschen(false);
  NachVorschlag(wert);
  return 1;
}

int CKWXDialogBasis::OnVoreinstellung(CWerte*) {
  // Stands before the test on purpose of order: the typed text is stored even when the method then
  // returns 0.
  WerteAustauschen(true);
  if (!Objekt || !VorschlaegeAn) return 0;
  if (VoreinstellungsBefehl == 0) Objekt->SpeichereVoreinstellung();
  else kwxui::SendeBefehl(VoreinstellungsBefehl);
  return 1;
}

// The choice is made on a copy, so a cancelled selection leaves the value alone. The typed text is
// stored while the old unit still applies; after the change of AnzeigeEinheit the same digits
// would stand beside a different unit.
int CKWXDialogBasis::OnEinheit(CWerte* wert) {
  if (!wert || !IstAngemeldet(wert) || !Objekt) return 0;
  std::uint16_t einheit = wert->AnzeigeEinheit;
  if (!WaehleEinheit(einheit)) return 0;
  WerteAustauschen(true);
  wert->AnzeigeEinheit = einheit;
  Objekt->EinheitGeaendert(wert);
  WerteAustauschen(false);
  Objekt->SpeichereEinheit(*wert);
  return 1;
}

// Makes a full round trip: all registered values are stored, the object reacts, and all are loaded
// again, so fields that depend on the changed one are refreshed too.
int CKWXDialogBasis::OnWertGeaendert(int, CWerte* wert) {
  WerteAustauschen(true);
  int ergebnis = Objekt ? Objekt->WertGeaendert(wert) : 0;
  WerteAustauschen(false);
  return ergebnis;
}

// Tries the dialog's own line first, then the status bar, the enclosing dialog and last the main
// window around it. 1 means that a place was found, 0 that the message was not shown; art 1 is a
// warning and may beep.
int CKWXDialogBasis::OnMeldung(int art, const std::string* text) {
  if (PromptFenster) {
    PromptFenster->ZeigeMeldung(art, text);
    return 1;
  }
  if (!Statusleiste_) {
    // A page without a line of its own shows its hints and warnings in the
    // line of the dialog it lies in (the master of the calculation pages).
    if (CKWXDialogBasis* aussen = DialogVon(fenster_); aussen && aussen != this) return aussen->OnMeldung(art, text);
    // One that sits in a main window (a grid's row, a form view) does not
    // swallow a warning: a refused entry says why in the status bar.
    auto* mw = qobject_cast<QMainWindow*>(fenster_->window());
    // This last resort takes only warnings that have a text; a plain hint returns 0.
    if (art != 1 || !text || !mw || mw == fenster_) return 0;
    zv::sys::beep();
    mw->statusBar()->showMessage(QString::fromStdString(*text));
    return 1;
  }
  if (art == 1 && Statusleiste_->isVisible()) zv::sys::beep();
  if (text) {
    std::string t = *text;
    std::replace(t.begin(), t.end(), '\t', ' ');
    Statusleiste_->showMessage(QString::fromStdString(t));
  }
  return 1;
}

void CKWXDialogBasis::ZeigeWarnung(const std::string& text) { OnMeldung(1, &text); }

int CKWXDialogBasis::OnSchliessenOK(std::intptr_t p1, std::intptr_t p2) {
  SchliessParameter1 = p1;
  SchliessParameter2 = p2;
  // Deferred to the event loop, so the handler that asked for the closing can finish first. With
  // fenster_ as context the call lapses if the window is gone by then.
  QTimer::singleShot(0, fenster_, [this] { OnOK(); });
  return 1;
}

int CKWXDialogBasis::OnSchliessen(int ergebnis) {
  Ergebnis = ergebnis;
  DialogSchliessen();
  return 1;
}

void CKWXDialogBasis::PostAuswahl(CWerte* wert) {
  // wert is carried as a bare pointer and must still exist when the event loop gets to this call.
  QTimer::singleShot(0, fenster_, [this, wert] { OnAuswahl(wert); });
}

void CKWXDialogBasis::LoescheFehler() {
  Meldungen.clear();
  FehlerIds.clear();
  // -1 means that no walk through the faulty fields is under way.
  AktuellerFehler = -1;
  if (fenster_) FarbenAktualisieren();
}

void CKWXDialogBasis::MeldeGeaenderteWerte() {
  // Loops over a copy, because OnWertGeaendert runs code of the object that might register or sign
  // off values and so invalidate the iterators of werte_.
  for (CWerte* wert : std::vector<CWerte*>(werte_))
    if (auto* edit = dynamic_cast<CParsedEdit*>(GetDlgItem(wert->ControlId)))
      if (edit->isModified()) OnWertGeaendert(0, wert);
}

// Reports pending edits first, so the limits are checked against the typed values, and clears the
// old faults before the new ones are collected. Returns 2 with faults and 1 without.
int CKWXDialogBasis::PruefeWerte() {
  MeldeGeaenderteWerte();
  LoescheFehler();
  int fehler = Objekt ? Objekt->PruefeAlleGrenzen(Meldungen, &FehlerIds) : 0;
  FarbenAktualisieren();
  return fehler ? 2 : 1;
}

// Returns 1 when there is nothing to correct and 0 when the first faulty field has been given the
// focus. AktuellerFehler is then 0, which is where OnWertPruefen takes over.
int CKWXDialogBasis::NaechsteFalscheingabe() {
  if (!Objekt || Objekt->EingabeStatus != 2) return 1;
  MeldeGeaenderteWerte();
  LoescheFehler();
  Objekt->PruefeAlleGrenzen(Meldungen, &FehlerIds);
  if (FehlerIds.empty()) return 1;
  FarbenAktualisieren();
  AktuellerFehler = -1;
  QWidget* feld = GetDlgItem(FehlerIds.front());
  if (feld) {
    QCursor::setPos(feld->mapToGlobal(QPoint(feld->width() - 1, 0)));
    feld->setFocus();
    if (auto* edit = dynamic_cast<CParsedEdit*>(feld)) {
      std::string meldung = edit->PruefeWert();
      // The field finds no fault in its own entry, yet the object listed it, so the object's text
      // explains what is expected.
      if (meldung.empty()) Objekt->GetInfoText(meldung, FehlerIds.front());
      ZeigeWarnung(meldung + kwxui::Text(kwxui::IDS_NAECHSTE_FALSCH));
    }
  }
  AktuellerFehler = 0;
  return 0;
}

// Advances the walk through FehlerIds. A field still wrong gets its warning again and keeps its
// place; a corrected one is reported, the list is thinned and the walk restarts at 0. With ids 10,
// 11, 12 and only 10 corrected, 11 and 12 remain and 11 gets the focus. The dialog closes once no
// field is left.
int CKWXDialogBasis::OnWertPruefen(int, CWerte*) {
  if (FehlerIds.empty()) return 0;
  // Looked up afresh at each call, since both the list and the position change further down.
  auto aktuell = [this]() -> QWidget* {
    if (AktuellerFehler < 0 || AktuellerFehler >= int(FehlerIds.size())) return nullptr;
    return GetDlgItem(FehlerIds[std::size_t(AktuellerFehler)]);
  };
  if (AktuellerFehler < 0 || AktuellerFehler >= int(FehlerIds.size())) {
    DialogSchliessen();
    return 1;
  }
  auto* edit = dynamic_cast<CParsedEdit*>(aktuell());
  if (!edit) {
    ++AktuellerFehler;
  } else {
    std::string meldung = edit->PruefeWert();
    if (!meldung.empty()) {
      ZeigeWarnung(meldung + kwxui::Text(kwxui::IDS_NAECHSTE_FALSCH));
      return 1;
    }
    // Has to precede the thinning: the object may change other values, and the load shows them in
    // the fields tested next.
    OnWertGeaendert(edit->Wert ? edit->Wert->ControlId : 0, edit->Wert);
    // Every field that is right by now leaves the list.
    std::vector<int> bleiben;
    for (int id : FehlerIds) {
      auto* e = dynamic_cast<CParsedEdit*>(GetDlgItem(id));
      // An id that has no CParsedEdit cannot be tested here and stays in the list.
      if (e && e->PruefeWert().empty()) continue;
      bleiben.push_back(id);
    }
    FehlerIds = bleiben;
    AktuellerFehler = 0;
    FarbenAktualisieren();
    fenster_->update();
    if (FehlerIds.empty()) {
      DialogSchliessen();
      return 1;
    }
  }
  // After the step past a control that is no edit, the position may lie behind the end; aktuell()
  // then gives null and the dialog closes.
  QWidget* feld = aktuell();
  if (!feld) {
    DialogSchliessen();
    return 1;
  }
  // The focus first: its hint would otherwise replace the warning at once.
  feld->setFocus();
  if (auto* e = dynamic_cast<CParsedEdit*>(feld)) {
    std::string m;
    if (e->Wert) e->Wert->PruefeGrenzen(m);
    ZeigeWarnung(m + kwxui::Text(kwxui::IDS_NAECHSTE_FALSCH));
  }
  return 1;
}

int CKWXDialogBasis::OnZeigeFehler() {
  if (FehlerIds.empty() && Meldungen.empty()) return 0;
  {
    // The inner block destroys the list window before the focus is handed back to a field.
    CZeigFehler dlg(fenster_);
    dlg.SetzeText(Meldungen);
    dlg.exec();
  }
  if (!FehlerIds.empty()) {
    kwxui::FokusZurueck(GetDlgItem(FehlerIds.front()));
    AktuellerFehler = 1;
  }
  return 1;
}

void CKWXDialogBasis::SetzeHilfeId(int helpId) {
  for (CWerte* w : werte_) w->HelpId = std::uint16_t(helpId);
}

// Falls back to the string table under the same id when the window has no such control. Ampersands
// that mark the shortcut key are removed: "&Name" gives "Name".
std::string CKWXDialogBasis::GetControlText(int controlId) const {
  QWidget* w = GetDlgItem(controlId);
  std::string text = w ? kwxui::FensterText(w) : kwxui::Text(controlId);
  text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
  return text;
}

// Draws the picture in the lower right corner above the prompt line, with grey left and top edges
// and white right and bottom ones. A window of 300 x 200 with a line of 20 and a picture of 32 x
// 32 gives R = 296 and B = 176, so the picture starts at 264, 144.
void CKWXDialogBasis::ZeichneKopf(QPainter& p) {
  if (!EckBitmapId) return;
  QPixmap bild = kwxui::LadeBitmap(EckBitmapId);
  if (bild.isNull()) return;
  int unten = fenster_->height() - (PromptFenster ? PromptFenster->height() : 0);
  const int R = fenster_->width() - 4, B = unten - 4;
  const int w = bild.width(), h = bild.height();
  p.save();
  p.setPen(QPen(QColor(128, 128, 128), 1));
  p.drawLine(R - w - 1, B, R - w - 1, B - h - 1);
  p.drawLine(R - w - 1, B - h - 1, R, B - h - 1);
  p.setPen(QPen(Qt::white, 1));
  p.drawLine(R, B - h - 1, R, B);
  p.drawLine(R, B, R - w - 1, B);
  p.drawPixmap(std::max(R - w, 0), std::max(B - h, 0), bild);
  p.restore();
}

// Fits the window into the tab's area beside the tab strip with 4 pixels free all round. A tab
// widget of 400 x 300 with tabs 24 high on top gives x = 4, y = 28, width 392 and height 268.
void CKWXDialogBasis::AnTabAnpassen(int tabIndex) {
  if (tabIndex == -1) return;
  auto* tab = qobject_cast<QTabWidget*>(fenster_->parentWidget());
  if (!tab) return;
  const int W = tab->width(), H = tab->height();
  QRect item = tab->tabBar()->tabRect(tabIndex);
  const int n = 1;  // Qt tab bars have one row
  QRect r;
  if (tab->tabPosition() == QTabWidget::West || tab->tabPosition() == QTabWidget::East) {
    int iw = item.width();
    int x = tab->tabPosition() == QTabWidget::East ? 4 : n * iw + 4;
    r = QRect(x, 4, W - n * iw - 8, H - 8);
  } else {
    int ih = item.height();
    int y = tab->tabPosition() == QTabWidget::South ? 4 : n * ih + 4;
    r = QRect(4, y, W - 8, H - n * ih - 8);
  }
  fenster_->setGeometry(r);
}

void CKWXDialogBasis::PlatziereWie(QWidget* a, QWidget* b) {
  if (!a || !b || !a->parentWidget()) return;
  // The two widgets may have different parents, so the position goes through screen coordinates
  // into those of a's parent, which setGeometry expects.
  QPoint ziel = a->parentWidget()->mapFromGlobal(b->mapToGlobal(QPoint(0, 0)));
  a->setGeometry(QRect(ziel, b->size()));
}
