// Controls bound to a value object: the edit CParsedEdit, the button
// CMyButton and the combo box CMyComboBox with its display twin CComboEdit.
// The mix-in CDlgItem knows the bound value, shows its context menu, turns
// the function keys into requests to the dialog, shows the value's hint in
// the hint line, and can swap the control with a companion window.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "kwxlib/core/werte.h"

class CKWXDialogBasis;
class QMenu;

// Menu commands of the value's context menu.
enum KwxMenueBefehl : int {
  ID_VOREINSTELLUNG = 0x8004,
  ID_HILFE = 0x8005,
  ID_VORSCHLAG = 0x8007,
  ID_MASSEINHEIT = 0x8008,
  ID_EINGABE = 0x800B,
  ID_AUSWAHL = 0x800D,
  ID_HISTORIE = 40002,
  ID_EDIT_RUECKGAENGIG = 199,
  ID_EDIT_AUSSCHNEIDEN = 768,
  ID_EDIT_KOPIEREN = 769,
  ID_EDIT_EINFUEGEN = 770,
  ID_EDIT_LOESCHEN = 771,
  ID_EDIT_ALLES = 1063,
};

class CDlgItem {
 public:
  virtual ~CDlgItem() = default;

  void SetWert(CWerte* wert) { Wert = wert; }
  // Shows the companion instead of the control (F6).
  virtual void ZeigeBegleiter();
  // The context menu at the control's top-right corner.
  void ZeigeKontextmenue(bool mitEditBefehlen);
  // The menu as it would open (each action's data is its command); null
  // when the value offers no context functions.
  QMenu* BaueKontextmenue(bool mitEditBefehlen, QWidget* parent);
  // Carries out one request (a function-key bit); the dialog's answer or 1.
  int FuehreAus(int bit, CKWXDialogBasis* dialog);
  // Key-up handling of the function keys (Qt key codes).
  void OnTaste(int key);
  void ZeigeHinweis(CKWXDialogBasis* dialog);
  // A menu command or the command of a function key.
  virtual void Befehl(int befehl);
  // The history dialog for the value (F7); true when an entry was taken.
  bool OeffneHistorie();
  // The help id the control answers the help hit test with.
  int HilfeId() const;
  CKWXDialogBasis* Dialog() const;

  QWidget* Begleiter = nullptr;
  bool TauschSperre = false;
  CWerte* Wert = nullptr;
  QWidget* Steuerfenster = nullptr;
  bool Bereichsfehler = false;
  // Set while the field holds a text that is no number of its kind: the
  // field is painted as faulty and its value was not changed.
  bool Syntaxfehler = false;
  bool ErsterFokus = true;
  bool MeldeVerlassen = true;
  bool MeldeAenderung = true;
  bool MeldeTasten = true;
  bool TabstopEntfernt = false;

  // Set by Shift pressed in buttons and combo boxes, cleared when Shift is
  // released anywhere; while set only F1 acts.
  static bool s_Umschalt;

 protected:
  // The text shown in the control (for the history and the edit commands).
  virtual void SetzeSteuertext(const std::string& text);
  virtual void NachHistorie() {}
};

class CParsedEdit : public QLineEdit, public CDlgItem {
  Q_OBJECT
 public:
  explicit CParsedEdit(QWidget* parent = nullptr);

  // Binds the value; the edit takes the value's control id.
  bool SubclassWert(CWerte* wert, CKWXDialogBasis* dialog);
  void SetAktiv(bool on);
  void SetzeNurLesen(bool on);
  // One spin step: 0 up (+1), 1 down (-1).
  void Blaettern(int richtung);
  // 1 when the text is a number of the input type's kind (kwxlib/core's
  // LeseZahlEingabe). Else the edit is painted as faulty and, with
  // `melden`, the reason (SyntaxMeldung) goes to the hint line with its
  // beep (a beep alone without one); the value stays as it was.
  int PruefeSyntax(bool melden = true);
  // Takes the text into the value and returns its range message; a text
  // that is no number leaves the value alone and returns why.
  std::string PruefeWert();
  std::string SyntaxMeldung;
  // 4711 when the value is set by the program, else 0 (message 0x414).
  int WertVomProgramm() const;
  // Whether a character belongs to the value's input type. A decimal field
  // takes both "," and "."; the whole text decides (PruefeSyntax). Another
  // character beeps; a number field keeps it (what was typed is never
  // shortened), turns faulty and says why in the hint line until the text
  // holds only characters of its kind again.
  static bool ZeichenErlaubt(int eingabeTyp, QChar c);
  // The hint-line text for such a character.
  static std::string ZeichenMeldung(int eingabeTyp, QChar c);

  void Befehl(int befehl) override;

  bool MeldeZeichen = true;
  std::string ElternKlasse;

 protected:
  virtual void Piepen();
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void SetzeSteuertext(const std::string& text) override;
  void NachHistorie() override { setModified(true); }

 private:
  void fokusZurueck(const std::string& warnung = {});
  bool NurZeichenDerArt() const;
};

class CMyButton : public QPushButton, public CDlgItem {
  Q_OBJECT
 public:
  explicit CMyButton(const QString& text = {}, QWidget* parent = nullptr);
  bool Verbinden(int controlId, CWerte* wert, CKWXDialogBasis* dialog);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

class CMyComboBox;

// The display twin of a combo box: shown while the combo box has no focus.
class CComboEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CComboEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}
  CMyComboBox* Combo = nullptr;
  CWerte* Wert = nullptr;

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

class CMyComboBox : public QComboBox, public CDlgItem {
  Q_OBJECT
 public:
  explicit CMyComboBox(QWidget* parent = nullptr);
  ~CMyComboBox() override;

  // Binds the value. twinMode 0: no twin (swap locked); 2: a free-input
  // edit is made at the box's place; any other number: the id of a dialog
  // edit used as display twin. listMode 1 shows the list, 0 free input.
  virtual bool SubclassWert(CWerte* wert, CKWXDialogBasis* dialog, int twinMode = 0, int listMode = 1,
                            int hinweisId = 0, int funktionen = 0, bool eigenerStil = false);
  virtual std::string LeseText() const;
  virtual void SetzeText(int, const std::string& text);
  virtual std::string GetEintragText(int index) const;

  void FokusSetzen();
  void SetAktiv(bool on);
  void ZeigeEingabe(bool sperre);
  void ZeigeListe(bool sperre);
  void SetTauschSperre(bool sperre);
  bool SetzeNurLesen(bool on);
  void Zeigen(bool zeigen);
  void ZeigeZwilling(bool on);
  void AddStringId(int stringId);
  void ListeLeeren();
  void WaehleIndex(int index);
  void WaehleText(int start, const std::string& text);

  CParsedEdit* FreieEingabe() const { return eigenesEdit_; }
  CComboEdit* Zwilling() const { return zwilling_; }

  // At least as wide as the chosen entry, so a closed list shows it whole;
  // a layout short of room does not squeeze it below that either.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The least width of the list whatever its entry (a fixed minimum width
  // set on the widget would take the place of the chosen entry's).
  int Mindestbreite = 0;

  int AuswahlHoehe = -1;
  bool EntfLoescht = false;
  int ZwillingModus = 0;
  int ListenModus = 1;
  int EigeneEditId = 0;
  bool Melde408 = true;
  bool Melde40A = true;
  bool BreiteAusstehend = true;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void SetzeSteuertext(const std::string& text) override;

 private:
  void breiteAnpassen();

  CWString textWert_;  // the value the inner or free-input edit is bound to
  // Whether the layout keeps the box's place while it is hidden (its
  // free-input edit lies there).
  void BehaltePlatz(bool behalten);
  CParsedEdit* eigenesEdit_ = nullptr;
  CParsedEdit* innenEdit_ = nullptr;
  CComboEdit* zwilling_ = nullptr;
};

// The font of lists whose lines are columns padded to fixed widths: "Courier
// New" (its metric twin where it is missing) at normal weight, derived from
// the dialog's font.
QFont Listenschrift(const QFont& basis);
