/*
 * Gives line edits, push buttons and list boxes a common layer over a value object: function keys,
 * context menu, help, hints and checks. Function keys are swallowed on press and act on release
 * through OnTaste, which like the menu leads through Befehl to the dialog. An edit judges
 * characters as they are typed; when the focus leaves, it parses the text, stores it and checks
 * the limits, calling the focus back on an error. A list box can trade places with a free-input
 * edit or a twin showing its text.
 */
#include "kwxlib/ui/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/dialogbasis.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/texte.h"
#include "platform/system/process.h"

// Shared by the controls: buttons and list boxes set it when Shift goes down, and OnTaste clears
// it when Shift comes up.
bool CDlgItem::s_Umschalt = false;

namespace {

// Control ids of free-input edits: one counter for the process, downward.
int g_naechsteEditId = 65534;

// "„,“" for the hint line.
std::string zeichenText(QChar c) { return "\xE2\x80\x9E" + QString(c).toStdString() + "\xE2\x80\x9C"; }

// The virtual-key number of a navigation key (0x20 to 0x2F), else 0.
int navigationsTaste(int key) {
  switch (key) {
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Select: return 0x29;
    case Qt::Key_Print: return 0x2A;
    case Qt::Key_Execute: return 0x2B;
    case Qt::Key_SysReq: return 0x2C;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Help: return 0x2F;
    default: return 0;
  }
}

// The command number travels in the action's data. No slot is connected; ZeigeKontextmenue reads
// the number back from the chosen action.
QAction* eintrag(QMenu* menu, const QString& text, int befehl, bool aktiv = true) {
  QAction* a = menu->addAction(text);
  a->setData(befehl);
  a->setEnabled(aktiv);
  return a;
}

// Entries beginning with "@" are headings: centred, blue on green, without
// the "@". The dialog may give an open list's entries texts of its own.
class KwxComboDelegate : public QStyledItemDelegate {
 public:
  // The combo box is the delegate's parent and so owns it, which keeps combo_ valid for the
  // delegate's lifetime.
  KwxComboDelegate(CMyComboBox* combo) : QStyledItemDelegate(combo), combo_(combo) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    if (CKWXDialogBasis* d = DialogVon(combo_))
      if (const std::string* t = d->GetEintragText(index.row(), combo_)) opt.text = QString::fromStdString(*t);
    // Tested after the dialog's replacement text is in, so a replacement can make an entry a
    // heading too: "@Holz" is drawn as "Holz".
    if (opt.text.startsWith('@')) {
      p->save();
      p->fillRect(opt.rect, QColor(0, 255, 0));
      p->setPen(QColor(0, 0, 255));
      p->drawText(opt.rect, Qt::AlignCenter | Qt::TextSingleLine, opt.text.mid(1));
      p->restore();
      return;
    }
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
  }

 private:
  CMyComboBox* combo_;
};

}  // namespace

// ---- CDlgItem -------------------------------------------------------------

CKWXDialogBasis* CDlgItem::Dialog() const { return DialogVon(Steuerfenster); }

// The value's own help page goes before the dialog's; 0 means that neither has one.
int CDlgItem::HilfeId() const {
  if (Wert && Wert->HelpId) return Wert->HelpId;
  CKWXDialogBasis* d = Dialog();
  return d ? d->HilfeId : 0;
}

// Swaps the control for its companion and moves the focus along. Without a companion, or while the
// swap is locked, nothing changes.
void CDlgItem::ZeigeBegleiter() {
  if (!Begleiter || TauschSperre || !Steuerfenster) return;
  Begleiter->show();
  Steuerfenster->hide();
  Begleiter->setFocus();
}

void CDlgItem::SetzeSteuertext(const std::string& text) { kwxui::SetzeFensterText(Steuerfenster, text); }

// Returns true when an older text was chosen and put into the control. NachHistorie runs once the
// text is in place, and the focus returns last because the choice may have taken it.
bool CDlgItem::OeffneHistorie() {
  if (!Wert || !Wert->HatHistorie()) return false;
  std::string text;
  if (!WaehleAusHistorie(Wert, text)) return false;
  SetzeSteuertext(text);
  NachHistorie();
  kwxui::FokusZurueck(Steuerfenster);
  return true;
}

// Builds the menu from the value's function bits, or returns null when it has none; the caller
// deletes the menu. A separator goes before the first entry of the middle group, not between its
// entries. With history, suggestion and help the result is history, separator, suggestion,
// separator, help.
QMenu* CDlgItem::BaueKontextmenue(bool mitEdit, QWidget* parent) {
  if (!Steuerfenster || !Wert || Wert->Funktionstasten == 0) return nullptr;
  const int f = Wert->Funktionstasten;
  auto* menu = new QMenu(parent);
  bool gruppe = false;
  auto trenner = [&] {
    if (!menu->isEmpty()) menu->addSeparator();
  };
  if (Wert->HatHistorie()) {
    eintrag(menu, QStringLiteral("&Rückgängig...\tF7"), ID_HISTORIE);
  }
  struct Teil {
    int bit;
    const char* text;
    int befehl;
  };
  const Teil teile[] = {{KWX_F_VOREINSTELLUNG, "&Voreinstellung...\tF2", ID_VOREINSTELLUNG},
                        {KWX_F_VORSCHLAG, "Vorschlag\tF3", ID_VORSCHLAG},
                        {KWX_F_AUSWAHL, "&Auswahl\tF4", ID_AUSWAHL},
                        {KWX_F_MASSEINHEIT, "&Maßeinheit...\tF5", ID_MASSEINHEIT}};
  for (const Teil& t : teile)
    if (f & t.bit) {
      if (!gruppe) trenner();
      gruppe = true;
      eintrag(menu, QString::fromUtf8(t.text), t.befehl);
    }
  if (f & KWX_F_EINGABE) {
    trenner();
    eintrag(menu, QStringLiteral("&Eingabe\tF6"), ID_EINGABE);
  }
  if (f & KWX_F_HILFE) {
    trenner();
    eintrag(menu, QStringLiteral("&Hilfe\tUmschalt+F1"), ID_HILFE);
  }
  if (mitEdit) {
    // The inner edit of a list box has the box as its Steuerfenster, so this cast fails there and
    // the clipboard entries are left out.
    if (auto* e = qobject_cast<QLineEdit*>(Steuerfenster)) {
      const bool auswahl = e->hasSelectedText();
      menu->addSeparator();
      eintrag(menu, QStringLiteral("Rückgängig"), ID_EDIT_RUECKGAENGIG, e->isUndoAvailable());
      menu->addSeparator();
      eintrag(menu, QStringLiteral("Ausschneiden"), ID_EDIT_AUSSCHNEIDEN, auswahl);
      eintrag(menu, QStringLiteral("Kopieren"), ID_EDIT_KOPIEREN, auswahl);
      eintrag(menu, QStringLiteral("Einfügen"), ID_EDIT_EINFUEGEN);
      eintrag(menu, QStringLiteral("Löschen"), ID_EDIT_LOESCHEN, auswahl);
      menu->addSeparator();
      eintrag(menu, QStringLiteral("Alles markieren"), ID_EDIT_ALLES, !e->text().isEmpty());
    }
  }
  return menu;
}

void CDlgItem::ZeigeKontextmenue(bool mitEdit) {
  if (!Steuerfenster || !Wert || Wert->Funktionstasten == 0) return;
  Steuerfenster->setFocus();
  QMenu* menu = BaueKontextmenue(mitEdit, Steuerfenster);
  if (!menu) return;
  // Blocks until the menu closes and gives null when nothing was chosen. The command is read
  // before the menu is deleted, because the action belongs to the menu.
  QAction* gewaehlt = menu->exec(Steuerfenster->mapToGlobal(QPoint(Steuerfenster->width(), 0)));
  int befehl = gewaehlt ? gewaehlt->data().toInt() : 0;
  delete menu;
  if (befehl) Befehl(befehl);
}

void CDlgItem::Befehl(int befehl) {
  CKWXDialogBasis* d = Dialog();
  switch (befehl) {
    case ID_VORSCHLAG: FuehreAus(KWX_F_VORSCHLAG, d); break;
    case ID_VOREINSTELLUNG: FuehreAus(KWX_F_VOREINSTELLUNG, d); break;
    case ID_MASSEINHEIT: FuehreAus(KWX_F_MASSEINHEIT, d); break;
    case ID_HILFE: FuehreAus(KWX_F_HILFE, d); break;
    case ID_EINGABE: FuehreAus(KWX_F_EINGABE, d); break;
    case ID_AUSWAHL: FuehreAus(KWX_F_AUSWAHL, d); break;
    case ID_HISTORIE: OeffneHistorie(); break;
    default: break;
  }
}

// Turns one function bit into the dialog's call and passes its answer on. Cases without an answer
// of their own return 1, also when there is no dialog. CParsedEdit::Befehl refreshes the field
// when the answer is not 0.
int CDlgItem::FuehreAus(int bit, CKWXDialogBasis* d) {
  if (!d) return 1;
  switch (bit) {
    case KWX_F_VORSCHLAG: return d->OnVorschlag(Wert);
    case KWX_F_VOREINSTELLUNG: return d->OnVoreinstellung(Wert);
    case KWX_F_MASSEINHEIT: {
      int antwort = d->OnEinheit(Wert);
      kwxui::FokusZurueck(Steuerfenster);
      return antwort;
    }
    case KWX_F_HILFE: kwxui::ZeigeHilfe(HilfeId()); return 1;
    case KWX_F_EINGABE:
      // The F6 key is silent while the swap is locked (see OnTaste), so this message is for the
      // menu entry.
      if (TauschSperre) {
        kwx::messages().messageBox(kwxui::Text(kwxui::IDS_KEIN_TAUSCH), {}, kwx::Buttons::Ok, kwx::Icon::Warning);
        return 1;
      }
      ZeigeBegleiter();
      return d->OnEingabeGewechselt(Wert ? Wert->ControlId : 0, Wert);
    case KWX_F_AUSWAHL: d->PostAuswahl(Wert); return 1;
    default: return 1;
  }
}

// Called on key release. F2 to F6 act when the value carries the matching function bit, F7 when it
// has a history, and F8 asks the dialog to check the value without needing a bit.
void CDlgItem::OnTaste(int key) {
  if (key == Qt::Key_Shift) {
    s_Umschalt = false;
    return;
  }
  if (!Wert) return;
  const int f = Wert->Funktionstasten;
  // F1 and Shift+F1 reach the help before the field (RichteHilfeTasteEin);
  // while Shift is down the other keys rest.
  const bool umschalt = s_Umschalt || (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
  if (umschalt) return;
  switch (key) {
    case Qt::Key_F2: if (f & KWX_F_VOREINSTELLUNG) Befehl(ID_VOREINSTELLUNG); break;
    case Qt::Key_F3: if (f & KWX_F_VORSCHLAG) Befehl(ID_VORSCHLAG); break;
    case Qt::Key_F4: if (f & KWX_F_AUSWAHL) Befehl(ID_AUSWAHL); break;
    case Qt::Key_F5: if (f & KWX_F_MASSEINHEIT) Befehl(ID_MASSEINHEIT); break;
    case Qt::Key_F6: if ((f & KWX_F_EINGABE) && !TauschSperre) Befehl(ID_EINGABE); break;
    case Qt::Key_F7: if (Wert->HatHistorie()) OeffneHistorie(); break;
    case Qt::Key_F8:
      if (CKWXDialogBasis* d = Dialog()) d->OnWertPruefen(Wert->ControlId, Wert);
      break;
    default: break;
  }
}

// Stays silent while the field is faulty, so that the reason for the fault is not replaced in the
// hint line. A nonzero Status appends the note for a value set by the program.
void CDlgItem::ZeigeHinweis(CKWXDialogBasis* d) {
  if (Bereichsfehler || Syntaxfehler || !Wert || !d) return;
  std::string text = Wert->HinweisId ? kwxui::Text(int(Wert->HinweisId)) : std::string();
  // A value whose own hint the string table lacks still offers the help.
  if (text.empty()) text = kwxui::Text(kwxui::IDS_HILFE);
  if (Wert->Status != 0) text += ", " + kwxui::Text(kwxui::IDS_PROGRAMMWERT);
  d->OnMeldung(0, &text);
}

// ---- CParsedEdit ----------------------------------------------------------

CParsedEdit::CParsedEdit(QWidget* parent) : QLineEdit(parent) { Steuerfenster = this; }

// Ties the field to its value and starts it as unmodified and without a fault. A ControlId of 0
// leaves the widget's id as it was. Returns false without a value.
bool CParsedEdit::SubclassWert(CWerte* wert, CKWXDialogBasis*) {
  if (!wert) return false;
  SetWert(wert);
  Syntaxfehler = false;
  if (wert->ControlId) kwxui::SetzeId(this, wert->ControlId);
  setModified(false);
  return true;
}

void CParsedEdit::SetAktiv(bool on) {
  setEnabled(on);
  if (Wert) Wert->Aktiv = on ? 1 : 0;
}

// Compares with the old read-only state before changing it, so a repeated call does nothing to the
// tab stop. A field that loses its tab stop here gets it back when it becomes writable; one that
// had none stays without.
void CParsedEdit::SetzeNurLesen(bool on) {
  if (on && !isReadOnly()) {
    TabstopEntfernt = focusPolicy() & Qt::TabFocus;
    if (TabstopEntfernt) setFocusPolicy(Qt::ClickFocus);
  } else if (!on && isReadOnly() && TabstopEntfernt) {
    setFocusPolicy(Qt::StrongFocus);
    TabstopEntfernt = false;
  }
  setReadOnly(on);
  if (CKWXDialogBasis* d = Dialog()) d->FarbenAktualisieren();
}

int CParsedEdit::WertVomProgramm() const { return Wert && Wert->Status != 0 ? 4711 : 0; }

void CParsedEdit::Piepen() { zv::sys::beep(); }

// Judges one character without its position: "1-2" passes for a whole number here and is left to
// LeseZahlEingabe. Point and comma both pass for decimals. An unknown type allows nothing.
bool CParsedEdit::ZeichenErlaubt(int typ, QChar c) {
  const bool ziffer = c >= '0' && c <= '9';
  const bool trenner = c == '.' || c == ',';
  switch (typ) {
    case KWX_TYP_TEXT: return true;
    case KWX_TYP_GANZ: return ziffer || c == '-';
    case KWX_TYP_GANZ_POSITIV: return ziffer;
    case KWX_TYP_DEZIMAL: return ziffer || trenner || c == '-';
    case KWX_TYP_DEZIMAL_POSITIV: return ziffer || trenner;
    default: return false;
  }
}

// Needs a value; the caller checks that. An empty text counts as clean.
bool CParsedEdit::NurZeichenDerArt() const {
  for (QChar c : text())  // blanks and the program's "*" mark the reader passes over
    if (c != ' ' && c != '*' && !ZeichenErlaubt(Wert->EingabeTyp, c)) return false;
  return true;
}

// Names the refused character and what the type allows. An "m" in a digits field gives „m“ gehört
// nicht in dieses Feld: hier gehen nur Ziffern.
std::string CParsedEdit::ZeichenMeldung(int typ, QChar c) {
  const std::string trenner = zeichenText(QChar(DezimalZeichen()));
  std::string erlaubt;
  switch (typ) {
    case KWX_TYP_GANZ: erlaubt = "nur ganze Zahlen (Ziffern und „-“)"; break;
    case KWX_TYP_GANZ_POSITIV: erlaubt = "nur Ziffern"; break;
    case KWX_TYP_DEZIMAL: erlaubt = "nur Ziffern, das Dezimalzeichen " + trenner + " und „-“"; break;
    case KWX_TYP_DEZIMAL_POSITIV: erlaubt = "nur Ziffern und das Dezimalzeichen " + trenner; break;
    default: erlaubt = "keine Eingabe"; break;
  }
  return zeichenText(c) + " gehört nicht in dieses Feld: hier gehen " + erlaubt + ".";
}

// Returns 1 when the text reads as the value's type. Text fields, and fields without a value, pass
// without parsing. The dialog's colours are refreshed just when the fault appears or goes away.
int CParsedEdit::PruefeSyntax(bool melden) {
  const int typ = Wert ? int(Wert->EingabeTyp) : int(KWX_TYP_TEXT);
  const bool vorher = Syntaxfehler;
  SyntaxMeldung.clear();
  if (IstZahlenTyp(typ)) SyntaxMeldung = LeseZahlEingabe(text().toStdString(), ZahlArtVon(typ)).Meldung;
  Syntaxfehler = !SyntaxMeldung.empty();
  CKWXDialogBasis* d = Dialog();
  if (d && Syntaxfehler != vorher) d->FarbenAktualisieren();
  if (!Syntaxfehler) return 1;
  // One beep for the refusal: a warning in the hint line beeps by itself.
  if (melden && !(d && d->OnMeldung(1, &SyntaxMeldung))) Piepen();
  return 0;
}

// Returns the reason why the text is not acceptable, or an empty string. A number that cannot be
// read leaves the value untouched; a readable one is stored first and then held against the
// limits.
std::string CParsedEdit::PruefeWert() {
  std::string meldung;
  if (!Wert) return meldung;
  if (IstZahlenTyp(Wert->EingabeTyp)) {
    const ZahlEingabe e = LeseZahlEingabe(text().toStdString(), ZahlArtVon(Wert->EingabeTyp));
    if (!e.Gueltig) return e.Meldung;
  }
  Wert->SetWertText(text().toStdString());
  Wert->PruefeGrenzen(meldung);
  return meldung;
}

void CParsedEdit::SetzeSteuertext(const std::string& t) { setText(QString::fromStdString(t)); }

void CParsedEdit::Befehl(int befehl) {
  switch (befehl) {
    case ID_EDIT_RUECKGAENGIG: undo(); return;
    case ID_EDIT_AUSSCHNEIDEN: cut(); return;
    case ID_EDIT_KOPIEREN: copy(); return;
    case ID_EDIT_EINFUEGEN: paste(); return;
    case ID_EDIT_LOESCHEN: del(); return;
    case ID_EDIT_ALLES: selectAll(); return;
    case ID_EINGABE: {
      CKWXDialogBasis* d = Dialog();
      // The dialog exchanges its data before the command and again afterwards, but the second time
      // only when the answer is not 0. The field is then marked as modified, so leaving it runs
      // the checks.
      if (d) d->DatenAustausch(true);
      if (FuehreAus(KWX_F_EINGABE, d)) {
        if (d) d->DatenAustausch(false);
        setModified(true);
        selectAll();
        if (isVisible()) ZeigeHinweis(d);
      }
      return;
    }
    default: CDlgItem::Befehl(befehl);
  }
}

// Called from focusOutEvent, while the focus is still on its way to the next widget, so the return
// has to wait for the event loop. The warning follows the focus, else the next field's hint would
// replace it. The lambda holds its own copy of the text, and the call is dropped if the field is
// destroyed first.
void CParsedEdit::fokusZurueck(const std::string& warnung) {
  QTimer::singleShot(0, this, [this, warnung] {
    setFocus(Qt::OtherFocusReason);
    if (warnung.empty()) return;
    if (CKWXDialogBasis* d = Dialog(); !(d && d->OnMeldung(1, &warnung))) Piepen();
  });
}

// Steps the value: 0 goes up, another direction goes down. A nonzero answer from OnBlaettern means
// the dialog has changed the value, and the field just shows it. Otherwise the text must be a
// whole number and is moved by one.
void CParsedEdit::Blaettern(int richtung) {
  CKWXDialogBasis* d = Dialog();
  setFocus();
  int antwort = d ? d->OnBlaettern(richtung, Wert) : 0;
  if (antwort == 0) {
    const std::string t = text().trimmed().toStdString();
    long n = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // The whole text has to be used up: "12" steps, while "12abc", "3,5", an empty field or a
    // number too large for long beep and stay as they are.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
      Piepen();
      selectAll();
      return;
    }
    n += richtung == 0 ? 1 : -1;
    // The limits lose their fraction first: with a Maximum of 12.7, stepping up from 12 gives 13,
    // which is above 12 and is refused.
    const double lo = Wert ? std::trunc(Wert->Minimum) : 0, hi = Wert ? std::trunc(Wert->Maximum) : 0;
    if (Wert && (n < lo || n > hi)) {
      Piepen();
      selectAll();
      return;
    }
    setText(QString::number(n));
    // setText clears the modified mark, so it is set again; without it, leaving the field would
    // skip the checks.
    setModified(true);
  } else if (Wert) {
    std::string t;
    Wert->GetWertText(t);
    setText(QString::fromStdString(t));
  }
  if (d && Wert) {
    d->OnTasteAngenommen(0, Wert);
    d->OnWertGeaendert(Wert->ControlId, Wert);
  }
  selectAll();
}

// The order of the tests matters: function keys first, then the read-only lock, then the step back
// in history, field movement, navigation notices and at last typed characters. What none of them
// takes goes to QLineEdit.
void CParsedEdit::keyPressEvent(QKeyEvent* e) {
  CKWXDialogBasis* d = Dialog();
  const int key = e->key();
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
    e->accept();  // acted on when released
    return;
  }
  // A field the program fills takes no typing: no character, no deletion,
  // no step back in its history; it is not marked as typed either.
  const QString zeichentext = e->text();
  if (isReadOnly() && (key == Qt::Key_Backspace || key == Qt::Key_Delete ||
                       (!zeichentext.isEmpty() && zeichentext[0] >= QChar(0x20) &&
                        !(e->modifiers() & Qt::ControlModifier)))) {
    e->accept();
    return;
  }
  // Alt+Backspace steps back in the value's history. With a history the key is used up even when
  // there is no earlier text; without one it reaches QLineEdit.
  if (key == Qt::Key_Backspace && (e->modifiers() & Qt::AltModifier)) {
    std::string t;
    if (Wert && Wert->HatHistorie()) {
      if (Wert->Rueckgaengig(t)) {
        setText(QString::fromStdString(t));
        setModified(true);
      }
      return;
    }
    QLineEdit::keyPressEvent(e);
    return;
  }
  // The inner edit of a list box has the box as its parent. There Up and Down belong to the list
  // and must not move to another field.
  auto* combo = qobject_cast<QComboBox*>(parentWidget());
  if (kwxui::EnterAlsTab() && !combo && (key == Qt::Key_Up || key == Qt::Key_Down)) {
    focusNextPrevChild(key == Qt::Key_Down);
    return;
  }
  // The dialog's answer replaces the flag, so after an answer of 0 it is not asked about
  // navigation keys again while the flag stays off. The other Melde flags that are assigned from
  // an answer work the same way. Space counts as a navigation key and as a character.
  if (int vk = navigationsTaste(key); vk && MeldeTasten && d && Wert) MeldeTasten = d->OnNavigationsTaste(vk, Wert) != 0;
  const QString t = e->text();
  const bool zeichen = !t.isEmpty() && t[0] >= QChar(0x20) && !(e->modifiers() & Qt::ControlModifier);
  if (key == Qt::Key_Backspace || zeichen) {
    if (zeichen && Wert && !ZeichenErlaubt(Wert->EingabeTyp, t[0])) {
      const std::string meldung = ZeichenMeldung(Wert->EingabeTyp, t[0]);
      // A text field allows every character, so a type that gets here without being a number type
      // takes no input at all. The character is refused instead of being kept as a fault.
      if (!IstZahlenTyp(Wert->EingabeTyp)) {
        if (!(d && d->OnMeldung(1, &meldung))) Piepen();
        return;
      }
      // A number field keeps what was typed ("0,08m" does not silently
      // become 0.08, "12abc" not 12): the field turns faulty at once.
      Wert->Getippt = 1;
      QLineEdit::keyPressEvent(e);
      setModified(true);
      SyntaxMeldung = meldung;
      if (!Syntaxfehler) {
        Syntaxfehler = true;
        if (d) d->FarbenAktualisieren();
      }
      // The beep comes with the warning in the hint line.
      if (!(d && d->OnMeldung(1, &SyntaxMeldung))) Piepen();
      return;
    }
    if (zeichen && Wert) Wert->Getippt = 1;
    QLineEdit::keyPressEvent(e);
    setModified(true);
    // Runs after the key has changed the text: "12m" with Backspace becomes "12" and the fault is
    // lifted at once.
    if (Syntaxfehler && Wert && NurZeichenDerArt()) {
      // The faulty characters are gone; leaving the field checks the rest.
      Syntaxfehler = false;
      SyntaxMeldung.clear();
      if (d) d->FarbenAktualisieren();
      ZeigeHinweis(d);
    }
    // Backspace is reported as 8, a character by its UTF-16 code.
    if (MeldeZeichen && d && Wert) d->OnTasteAngenommen(key == Qt::Key_Backspace ? 8 : t[0].unicode(), Wert);
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void CParsedEdit::keyReleaseEvent(QKeyEvent* e) {
  // Function keys act on release; without this test a held key would act with each repeat.
  if (e->isAutoRepeat()) return;
  OnTaste(e->key());
  QLineEdit::keyReleaseEvent(e);
}

void CParsedEdit::focusInEvent(QFocusEvent* e) {
  // A read-only field that the focus reaches by the program hands it back
  // to the field that had it. A click into it keeps it there: what is typed
  // next goes nowhere, never into the field clicked before.
  if (isReadOnly() && e->reason() != Qt::MouseFocusReason) {
    // The return waits for the event loop because this focus change is still under way. With the
    // earlier widget as context, nothing runs if it is destroyed in the meantime.
    if (QWidget* vorher = kwxui::VorherigerFokus(); vorher && vorher != this && vorher->isVisible()) {
      QTimer::singleShot(0, vorher, [vorher] { vorher->setFocus(); });
      return;
    }
  }
  QLineEdit::focusInEvent(e);
  if (ElternKlasse.empty() && parentWidget()) ElternKlasse = parentWidget()->metaObject()->className();
  selectAll();
  // The focus coming back with its window (the user looked at another one)
  // is no first entry: what was typed before stays to be taken over.
  if (ErsterFokus && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
    setModified(false);
  ZeigeHinweis(Dialog());
  // Counts typing since this entry; keyPressEvent sets it again with the first character.
  if (Wert) Wert->Getippt = 0;
}

// Checks and stores the text when the focus moves to another field of the same window. A text that
// cannot be read or lies outside the limits calls the focus back; otherwise the dialog hears of
// the change and of the leaving.
void CParsedEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  update();
  QWidget* neu = QApplication::focusWidget();
  CKWXDialogBasis* d = Dialog();
  if (!Wert || !d || d->Abbau || Wert->ControlId == 0 || Wert->ControlId != kwxui::GetId(this) || !neu) return;
  // Towards another window or the Cancel button nothing is checked.
  if (neu->window() != window() || kwxui::GetId(neu) == kwxui::IDCANCEL) {
    Bereichsfehler = false;
    return;
  }
  if (d->OnPruefungUeberspringen(neu)) {
    Bereichsfehler = false;
    return;
  }
  if (isModified()) {
    if (!PruefeSyntax(false)) {
      // The text stays as typed, the field red, the reason in the hint line
      // once the focus is back.
      fokusZurueck(SyntaxMeldung);
      return;
    }
    // Keeps focusInEvent from clearing the modified mark when the focus is called back after a
    // range warning. The second leaving needs that mark to get as far as accepting the value.
    ErsterFokus = false;
    const std::string hilfe = kwxui::Text(kwxui::IDS_HILFE);
    d->OnMeldung(0, &hilfe);
    Wert->SetWertText(text().toStdString());
    // Equal limits, such as 0 and 0, mean that there is no range, unless GleicheGrenzenPruefen
    // asks for the check.
    const bool hatBereich = Wert->Minimum != Wert->Maximum || Wert->GleicheGrenzenPruefen;
    std::string meldung;
    // With limits 0 and 10 and the text 15, the first leaving sets Bereichsfehler and returns the
    // focus. The second finds the flag set and skips the check, so the message stays empty, the
    // flag is cleared and the dialog is told of the change.
    if (hatBereich && !Bereichsfehler) Wert->PruefeGrenzen(meldung);
    if (!meldung.empty()) {
      // Warned once: leaving the field again accepts the value. The warning
      // follows the focus back, so the next field's hint cannot hide it.
      Bereichsfehler = true;
      fokusZurueck(meldung);
    } else {
      Bereichsfehler = false;
      if (MeldeAenderung) MeldeAenderung = d->OnWertGeaendert(Wert->ControlId, Wert) != 0;
    }
  }
  // Also reached by a field that was not modified; a pending range warning holds it back, since
  // the focus is about to return.
  if (MeldeVerlassen && !Bereichsfehler) MeldeVerlassen = d->OnFeldVerlassen(Wert->ControlId, neu) != 0;
}

void CParsedEdit::contextMenuEvent(QContextMenuEvent* e) {
  e->accept();
  ZeigeKontextmenue(true);
}

// ---- CMyButton ------------------------------------------------------------

CMyButton::CMyButton(const QString& text, QWidget* parent) : QPushButton(text, parent) { Steuerfenster = this; }

bool CMyButton::Verbinden(int controlId, CWerte* wert, CKWXDialogBasis*) {
  SetWert(wert);
  kwxui::SetzeId(this, controlId);
  return true;
}

// Function keys stop here and act in keyReleaseEvent; passing them on as well would let a parent
// see them too.
void CMyButton::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Shift) s_Umschalt = true;
  if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12) return;
  QPushButton::keyPressEvent(e);
}

void CMyButton::keyReleaseEvent(QKeyEvent* e) {
  if (!e->isAutoRepeat()) OnTaste(e->key());
  QPushButton::keyReleaseEvent(e);
}

void CMyButton::focusInEvent(QFocusEvent* e) {
  QPushButton::focusInEvent(e);
  ZeigeHinweis(Dialog());
}

void CMyButton::focusOutEvent(QFocusEvent* e) {
  QPushButton::focusOutEvent(e);
  CKWXDialogBasis* d = Dialog();
  if (MeldeVerlassen && d) MeldeVerlassen = d->OnFeldVerlassen(kwxui::GetId(this), QApplication::focusWidget()) != 0;
}

void CMyButton::contextMenuEvent(QContextMenuEvent* e) {
  e->accept();
  ZeigeKontextmenue(false);
}

// ---- CComboEdit -----------------------------------------------------------

void CComboEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (!Combo) return;
  hide();
  Combo->show();
  Combo->setFocus();
}

// ---- CMyComboBox ----------------------------------------------------------

CMyComboBox::CMyComboBox(QWidget* parent) : QComboBox(parent) {
  Steuerfenster = this;
  setItemDelegate(new KwxComboDelegate(this));
  // The size hint depends on the chosen entry, so the layout must ask again when the selection or
  // the text changes.
  connect(this, &QComboBox::currentIndexChanged, this, [this] { updateGeometry(); });
  connect(this, &QComboBox::currentTextChanged, this, [this] { updateGeometry(); });
}

namespace {
// The width of a closed list that shows its chosen entry whole.
int BreiteFuerEintrag(const QComboBox& c) {
  // Measures the text and, if there is one, the icon with a gap of 4 pixels, then lets the style
  // add its frame and arrow.
  QStyleOptionComboBox opt;
  opt.initFrom(&c);
  opt.editable = c.isEditable();
  opt.currentText = c.currentText();
  opt.currentIcon = c.itemIcon(c.currentIndex());
  opt.iconSize = c.iconSize();
  QSize inhalt(c.fontMetrics().horizontalAdvance(c.currentText()), c.fontMetrics().height());
  if (!opt.currentIcon.isNull()) inhalt.rwidth() += opt.iconSize.width() + 4;
  return c.style()->sizeFromContents(QStyle::CT_ComboBox, &opt, inhalt, &c).width();
}
}  // namespace

// A closed list asks for the base width up to 200 pixels, or more if its chosen entry or
// Mindestbreite needs it. With a base width of 350 and a chosen entry needing 120 it asks for 200;
// with one needing 260, for 260. An editable or empty box keeps the base width.
QSize CMyComboBox::sizeHint() const {
  QSize s = QComboBox::sizeHint();
  if (isEditable() || currentText().isEmpty()) {
    s.setWidth(std::max(s.width(), Mindestbreite));
    return s;
  }
  // The longest of the other entries shows in the opened list, which is as
  // wide as it; it does not make the closed box claim a row's room.
  s.setWidth(std::max({std::min(s.width(), 200), BreiteFuerEintrag(*this), Mindestbreite}));
  return s;
}

// Keeps the layout from squeezing a closed list below the width of its chosen entry.
QSize CMyComboBox::minimumSizeHint() const {
  QSize s = QComboBox::minimumSizeHint();
  s.setWidth(std::max(s.width(), Mindestbreite));
  if (!isEditable() && !currentText().isEmpty()) s.setWidth(std::max(s.width(), BreiteFuerEintrag(*this)));
  return s;
}

CMyComboBox::~CMyComboBox() = default;  // twin and edit are children of the dialog

namespace {
// The free-input edit lies where its list box lies: the layout places the
// box (which keeps its place while the edit stands in for it), and the edit
// follows each time the layout of their parent has placed its widgets.
class Platzfolger : public QObject {
 public:
  // The filter belongs to the box and dies with it, so box_ needs no guard. The edit belongs to
  // the dialog and may go first, hence its QPointer.
  Platzfolger(CMyComboBox* box, QWidget* edit) : QObject(box), box_(box), edit_(edit) {}
  bool eventFilter(QObject*, QEvent* e) override {
    const auto t = e->type();
    if (edit_ && (t == QEvent::Resize || t == QEvent::LayoutRequest || t == QEvent::Show))
      edit_->setGeometry(box_->geometry());
    return false;
  }

 private:
  CMyComboBox* box_;
  QPointer<QWidget> edit_;
};
}  // namespace

// Setting a size policy makes the layout work again, so an unchanged one is left alone.
void CMyComboBox::BehaltePlatz(bool behalten) {
  QSizePolicy p = sizePolicy();
  if (p.retainSizeWhenHidden() == behalten) return;
  p.setRetainSizeWhenHidden(behalten);
  setSizePolicy(p);
}

bool CMyComboBox::SubclassWert(CWerte* wert, CKWXDialogBasis* dialog, int twinMode, int listMode, int hinweisId,
                               int funktionen, bool eigenerStil) {
  if (!wert || !dialog) return false;
  ZwillingModus = twinMode;
  ListenModus = listMode;
  TauschSperre = twinMode == 0;
  SetWert(wert);
  kwxui::SetzeId(this, wert->ControlId);
  if (AuswahlHoehe != -1) setMinimumHeight(AuswahlHoehe);
  if (isEditable() && !innenEdit_) {
    // The inner edit acts for the combo box: menu, keys and help are its.
    textWert_.SetBeschreibung(0, wert->HelpId, wert->HinweisId, wert->Funktionstasten, KWX_TYP_TEXT, 0, 0, 0, 0, 0,
                              0, 0);
    innenEdit_ = new CParsedEdit(this);
    // The box takes ownership of the edit and deletes it.
    setLineEdit(innenEdit_);
    innenEdit_->SetWert(&textWert_);
    innenEdit_->Steuerfenster = this;
  }
  QWidget* eltern = parentWidget();
  if (twinMode == 2 && eltern) {
    eigenesEdit_ = new CParsedEdit(eltern);
    // Ids count down from 65534 for the whole process, so two such edits do not share one.
    EigeneEditId = g_naechsteEditId--;
    kwxui::SetzeId(eigenesEdit_, EigeneEditId);
    if (!eigenerStil) eigenesEdit_->setReadOnly(true);
    eigenesEdit_->setGeometry(geometry());
    eigenesEdit_->stackUnder(this);
    eigenesEdit_->setEnabled(isEnabled());
    textWert_.SetBeschreibung(std::uint16_t(wert->ControlId), wert->HelpId, std::uint16_t(hinweisId),
                              std::uint16_t(funktionen), KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
    eigenesEdit_->SetWert(&textWert_);
    // Each side names the other as its companion, so ZeigeBegleiter works from the list and from
    // the edit.
    eigenesEdit_->Begleiter = this;
    Begleiter = eigenesEdit_;
    eltern->installEventFilter(new Platzfolger(this, eigenesEdit_));
    // List mode 0 starts with the edit in view. The box reserves its place before it hides, else
    // the layout would close the gap in which the edit lies.
    if (listMode == 0) {
      BehaltePlatz(true);
      eigenesEdit_->show();
      hide();
    } else {
      eigenesEdit_->hide();
    }
  } else if (twinMode != 0 && twinMode != 2 && eltern) {
    // A twin that the dialog already has is used; otherwise one is made at the box's place. It is
    // read-only, since it just shows the choice until the focus brings the list back.
    zwilling_ = dynamic_cast<CComboEdit*>(dialog->GetDlgItem(twinMode));
    if (!zwilling_) {
      zwilling_ = new CComboEdit(eltern);
      kwxui::SetzeId(zwilling_, twinMode);
      zwilling_->setGeometry(geometry());
    }
    zwilling_->Combo = this;
    zwilling_->Wert = wert;
    zwilling_->setEnabled(isEnabled());
    zwilling_->setReadOnly(true);
    hide();
    zwilling_->show();
  }
  return true;
}

// Reads the part that holds the text: an editable box in view, then the free-input edit, then the
// twin, and last the list's choice. isHidden asks whether a widget was hidden itself, so the
// answer also holds before the dialog is shown.
std::string CMyComboBox::LeseText() const {
  if (!isHidden() && isEditable()) return currentText().toStdString();
  if (eigenesEdit_) return eigenesEdit_->text().toStdString();
  if (zwilling_) return zwilling_->text().toStdString();
  return currentText().toStdString();
}

// Selects the entry with exactly this text, if there is one. A text that is not in the list leaves
// the selection alone and still reaches the edit, the twin or the editable box.
void CMyComboBox::SetzeText(int, const std::string& text) {
  const QString t = QString::fromStdString(text);
  int i = findText(t, Qt::MatchExactly);
  if (i >= 0) setCurrentIndex(i);
  if (eigenesEdit_) eigenesEdit_->setText(t);
  else if (zwilling_) zwilling_->setText(t);
  else if (isEditable()) setEditText(t);
}

void CMyComboBox::SetzeSteuertext(const std::string& text) { SetzeText(0, text); }

std::string CMyComboBox::GetEintragText(int index) const { return itemText(index).toStdString(); }

void CMyComboBox::FokusSetzen() {
  if (eigenesEdit_ && !eigenesEdit_->isHidden()) eigenesEdit_->setFocus();
  else setFocus();
}

void CMyComboBox::SetAktiv(bool on) {
  setEnabled(on);
  if (eigenesEdit_) eigenesEdit_->setEnabled(on);
  if (zwilling_) zwilling_->setEnabled(on);
  if (Wert) Wert->Aktiv = on ? 1 : 0;
}

// The swap can start from either side, so both get the lock.
void CMyComboBox::SetTauschSperre(bool sperre) {
  TauschSperre = sperre;
  if (eigenesEdit_) eigenesEdit_->TauschSperre = sperre;
}

// Brings the edit into view in place of the list. The geometry is copied here because Platzfolger
// moves the edit just on events of the parent.
void CMyComboBox::ZeigeEingabe(bool sperre) {
  SetTauschSperre(sperre);
  if (eigenesEdit_ && eigenesEdit_->isHidden()) {
    BehaltePlatz(true);
    eigenesEdit_->setGeometry(geometry());
    eigenesEdit_->show();
    hide();
  }
  ListenModus = 0;
}

// Counterpart of ZeigeEingabe: the visible box takes its own place in the layout again, so the
// reserved one is given up.
void CMyComboBox::ZeigeListe(bool sperre) {
  SetTauschSperre(sperre);
  if (isHidden() && eigenesEdit_) {
    BehaltePlatz(false);
    show();
    eigenesEdit_->hide();
  }
  ListenModus = 1;
}

// Concerns the free-input edit alone; returns false when there is none or the list is in view.
bool CMyComboBox::SetzeNurLesen(bool on) {
  if (ListenModus == 1 || !eigenesEdit_) return false;
  eigenesEdit_->SetzeNurLesen(on);
  return true;
}

void CMyComboBox::Zeigen(bool zeigen) {
  // Hidden both, the box gives its place free; shown as its edit, the box
  // keeps the place the edit lies in.
  BehaltePlatz(zeigen && eigenesEdit_ && ListenModus == 0);
  if (!zeigen) {
    hide();
    if (eigenesEdit_) eigenesEdit_->hide();
    return;
  }
  if (eigenesEdit_ && ListenModus == 0) eigenesEdit_->show();
  else show();
}

// Switching off hides the list as well, so neither of the two remains; switching on shows the
// twin.
void CMyComboBox::ZeigeZwilling(bool on) {
  if (!zwilling_) return;
  if (on) {
    zwilling_->show();
  } else {
    hide();
    zwilling_->hide();
  }
}

void CMyComboBox::AddStringId(int stringId) {
  addItem(QString::fromStdString(kwxui::Text(stringId)));
  // Measuring the list waits for breiteAnpassen at the next focus-in, so many entries added in a
  // row are measured once.
  BreiteAusstehend = true;
}

void CMyComboBox::ListeLeeren() {
  clear();
  BreiteAusstehend = true;
}

// An index of -1 clears the selection and empties the twin.
void CMyComboBox::WaehleIndex(int index) {
  setCurrentIndex(index);
  if (zwilling_) zwilling_->setText(index >= 0 ? itemText(index) : QString());
}

// Finds the first entry from start on that begins with the text; a negative start counts as 0 and
// the search does not wrap. With "Ast", "Balken" and "Balken 2", searching "Balken" from 0 gives
// index 1 and from 2 gives index 2.
void CMyComboBox::WaehleText(int start, const std::string& text) {
  const QString t = QString::fromStdString(text);
  int gefunden = -1;
  for (int i = std::max(start, 0); i < count(); ++i)
    if (itemText(i).startsWith(t)) {
      gefunden = i;
      break;
    }
  if (gefunden >= 0) setCurrentIndex(gefunden);
  if (zwilling_) zwilling_->setText(gefunden >= 0 ? t : QString());
}

// Makes the opened list wide enough for its longest entry as drawn, with the dialog's replacement
// texts, plus frame and scroll bar. An empty list stays pending, so it is measured once it has
// entries.
void CMyComboBox::breiteAnpassen() {
  if (!BreiteAusstehend || count() == 0) return;
  CKWXDialogBasis* d = Dialog();
  int breit = 0;
  for (int i = 0; i < count(); ++i) {
    QString t = itemText(i);
    if (d)
      if (const std::string* ersatz = d->GetEintragText(i, this)) t = QString::fromStdString(*ersatz);
    breit = std::max(breit, fontMetrics().horizontalAdvance(t));
  }
  breit += 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  view()->setMinimumWidth(breit);
  BreiteAusstehend = false;
}

void CMyComboBox::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Shift) s_Umschalt = true;
  if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12) return;
  if (e->key() == Qt::Key_Delete && EntfLoescht) {
    WaehleIndex(-1);  // the selection change reaches the dialog as a signal
    return;
  }
  QComboBox::keyPressEvent(e);
}

void CMyComboBox::keyReleaseEvent(QKeyEvent* e) {
  if (!e->isAutoRepeat()) OnTaste(e->key());
  QComboBox::keyReleaseEvent(e);
}

// Brings the list out from behind its twin and tells the dialog which widget the focus came from.
// Arriving from another window or from the Cancel button is not reported.
void CMyComboBox::focusInEvent(QFocusEvent* e) {
  QComboBox::focusInEvent(e);
  CKWXDialogBasis* d = Dialog();
  ZeigeHinweis(d);
  if (zwilling_ && !zwilling_->isHidden()) {
    zwilling_->hide();
    show();
  }
  QWidget* vorher = kwxui::VorherigerFokus();
  if (d && Melde40A && vorher && vorher->window() == window() && kwxui::GetId(vorher) != kwxui::IDCANCEL)
    Melde40A = d->OnComboBetreten(vorher) != 0;
  breiteAnpassen();
}

void CMyComboBox::focusOutEvent(QFocusEvent* e) {
  QComboBox::focusOutEvent(e);
  if (e->reason() == Qt::PopupFocusReason) return;  // its own list opened
  QWidget* neu = QApplication::focusWidget();
  // The focus went to a part of the box itself, such as its inner edit, so the box has not been
  // left.
  if (neu && isAncestorOf(neu)) return;
  // The twin takes over the chosen text before it replaces the list.
  if (zwilling_) {
    zwilling_->setText(currentText());
    hide();
    zwilling_->show();
  }
  CKWXDialogBasis* d = Dialog();
  if (d && Melde408 && neu && neu->window() == window() && kwxui::GetId(neu) != kwxui::IDCANCEL)
    Melde408 = d->OnComboVerlassen(kwxui::GetId(this), neu) != 0;
}

void CMyComboBox::contextMenuEvent(QContextMenuEvent* e) {
  e->accept();
  ZeigeKontextmenue(false);
}

// Switches family and weight and keeps the rest, such as the size. The style hint lets the system
// pick another fixed-width font where the named one is not installed, so columns stay aligned.
QFont Listenschrift(const QFont& basis) {
  QFont f = basis;
  f.setFamily(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::Monospace);
  f.setWeight(QFont::Normal);
  return f;
}
