/*
 * Edits the address table one record at a time and searches it by name or matchcode. An address
 * exists in three places: the table's current record, the dialog's string members and the
 * controls. ZeigeSatz and ZeigeFelder carry it towards the screen, LiesFelder and SpeichereSatz
 * back into the table. The searches work on the same table object as the editor, so they move its
 * current record; they hand back a record number in Gewaehlt, and the editor goes there and shows
 * the record anew. Code that changes single members calls LiesFelder first and ZeigeFelder last,
 * otherwise text typed but not yet saved would be overwritten.
 */
#include "calc/masterdata/adresse.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "calc/masterdata/orte.h"
#include "calc/tables/adresse_tabelle.h"
#include "calc/tables/plzort_tabelle.h"
#include "calc/tables/soundex.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/relation.h"

namespace zv::masterdata {

namespace {

void Melde(const char* text) { kwx::messages().messageBox(text, {}, kwx::Buttons::Ok, kwx::Icon::Information); }
bool Tipps() { return ProfilLeseInt("Global", "ToolTip", 1) != 0; }

// Makes a dialog button that does not become the default button when it gets the focus, so Enter
// in a field does not press it by accident. The tooltip is set unless profile "Global"/"ToolTip"
// is 0.
QPushButton* Knopf(CKWXDialog* d, const char* text, int id, const char* tipp) {
  QPushButton* k = d->ErzeugeKnopf(QString::fromUtf8(text), id);
  k->setAutoDefault(false);
  if (tipp && Tipps()) k->setToolTip(QString::fromUtf8(tipp));
  return k;
}

}  // namespace

// ---- CDlgAdr ----

CDlgAdr::CDlgAdr(int templateId, QWidget* eltern, CAdresseTabelle& tabelle)
    : CKWXDialog(templateId, eltern, nullptr, EigenerPrompt), m_Tabelle(tabelle) {
  kwxui::SetzeId(this, templateId);
  SetzeHilfeId(80);
  m_Grundfelder = new QGroupBox("Adressen", this);
  kwxui::SetzeId(m_Grundfelder, 1282);
  m_Form = new QFormLayout(m_Grundfelder);
  // The order of these calls is the order of the rows and of m_Felder; OnSuche relies on Name1
  // being the first entry.
  Feld("Name &1 :", 1042, 50, &Name1);
  Feld("Name &2 :", 1043, 50, &Name2);
  Feld("St&raße :", 1044, 50, &Strasse);
  Feld("PL&Z :", 1045, 5, &Plz);
  Feld("&Ort :", 1046, 50, &Ort);
  Feld("Land/Bezir&k :", 1047, 50, &Land);
  Feld("&Telefon :", 1048, 20, &Telefon);
  Feld("&Fax :", 1049, 20, &Fax);
  Feld("&Ansprechpartner :", 1050, 50, &Ansprech);
  Feld("&Bemerkung :", 1051, 250, &Bemerkung);
}

// Adds a labelled edit to the form and binds it to a string member. LiesFelder and ZeigeFelder
// walk these bindings, so a field made here needs no further code to move between control and
// member. The pointer must stay valid as long as the dialog. A length of 0 sets no limit of its
// own.
QLineEdit* CDlgAdr::Feld(const char* label, int id, int laenge, std::string* wert) {
  auto* e = new QLineEdit;
  kwxui::SetzeId(e, id);
  if (laenge > 0) e->setMaxLength(laenge);
  e->installEventFilter(this);
  auto* l = new QLabel(QString::fromUtf8(label));
  l->setBuddy(e);
  m_Form->addRow(l, e);
  m_Felder.push_back({e, wert});
  return e;
}

// Page up and page down inside an edit turn to the previous or next address. The key is swallowed,
// as OnBlaetterTaste returns 1; other events go on to the base class.
bool CDlgAdr::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(o)) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_PageUp || k == Qt::Key_PageDown) return OnBlaetterTaste(k) != 0;
  }
  return CKWXDialog::eventFilter(o, e);
}

void CDlgAdr::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  if (t && m_Tabelle.AnzahlSaetze() > 0 && t->top()) {
    // One step forward and one back should end on the first record again. If the table then still
    // reports one of its ends, top() is repeated, so that ZeigeSatz reads from a real record. An
    // empty table skips all this and leaves the fields as they are.
    t->skip(1);
    t->skip(-1);
    if (t->bof() || t->eof()) t->top();
    ZeigeSatz();
  }
}

void CDlgAdr::LiesFelder() {
  for (const Bindung& b : m_Felder) *b.wert = b.edit->text().toStdString();
}

void CDlgAdr::ZeigeFelder() {
  for (const Bindung& b : m_Felder) b.edit->setText(QString::fromStdString(*b.wert));
}

// Copies the columns of the current record into the members and then into the controls. Text typed
// into the controls since the last LiesFelder is replaced.
void CDlgAdr::ZeigeSatz() {
  CAdresseTabelle& t = m_Tabelle;
  Name1 = t.Spalte("NAME1").Text();
  Name2 = t.Spalte("NAME2").Text();
  Strasse = t.Spalte("STRASSE").Text();
  Ort = t.Spalte("ORT").Text();
  Land = t.Spalte("LAND").Text();
  Telefon = t.Spalte("TELEFON").Text();
  Fax = t.Spalte("TELEFAX").Text();
  Ansprech = t.Spalte("ANSPRECH").Text();
  Bemerkung = t.Spalte("BEMERKUNG").Memo();
  Plz = t.Spalte("PLZ").Text();
  ZeigeFelder();
}

// Writes the controls into the current record. The members are refreshed even when there is no
// record to write to (number 0 or end of table); in that case the table stays untouched.
void CDlgAdr::SpeichereSatz() {
  LiesFelder();
  zv::xbase::Table* tab = m_Tabelle.Tabelle();
  if (!tab || tab->recno() == 0 || tab->eof()) return;
  CAdresseTabelle& t = m_Tabelle;
  t.Spalte("NAME1").SetzeText(Name1);
  t.Spalte("NAME2").SetzeText(Name2);
  t.Spalte("STRASSE").SetzeText(Strasse);
  t.Spalte("ORT").SetzeText(Ort);
  t.Spalte("PLZ").SetzeText(Plz);
  t.Spalte("LAND").SetzeText(Land);
  t.Spalte("TELEFON").SetzeText(Telefon);
  t.Spalte("TELEFAX").SetzeText(Fax);
  t.Spalte("ANSPRECH").SetzeText(Ansprech);
  t.MemoSpalte("BEMERKUNG") = Bemerkung;
  // The phonetic key is derived from Name1 on every save, because the search in CDlgAdrSuche
  // compares this column and not the name itself.
  t.Spalte("NAME1_SOUN").SetzeText(BildeSoundex(Name1));
  t.Schreibe();
}

void CDlgAdr::DialogSchliessen() { done(kwxui::IDOK); }

// Ends the state begun by OnNeu, in which the button for a further new record is locked.
void CDlgAdr::OnSpeichern() {
  SpeichereSatz();
  if (m_Neu) m_Neu->setEnabled(true);
}

// Appends the blank record at once, so it is in the table before anything is typed; showing it
// empties the form, and SpeichereSatz later fills this same record. A missing table is raised as
// the same error a failed append gives, so both end in one message with the shown address
// unchanged.
void CDlgAdr::OnNeu() {
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  try {
    if (!t) throw zv::xbase::Error(zv::xbase::ErrorCode::Open, "ADRESSE");
    t->appendBlank();
  } catch (const zv::xbase::Error&) {
    Melde("Adressdatenbank kann nicht aktualisiert werden.");
    return;
  }
  ZeigeSatz();
  if (m_Neu) m_Neu->setEnabled(false);
}

void CDlgAdr::OnNaechster() {
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  if (!t) return;
  if (t->eof() || m_Tabelle.AnzahlSaetze() == 0) {
    Melde("Letzter Datensatz gelesen.");
    return;
  }
  const long vorher = t->recno();
  if (!t->skip(1)) {
    // The failed step has left the last record, so the table is put back on it; the form then
    // keeps showing the last address and a save still has a record to go to.
    t->go(vorher);
    Melde("Letzter Datensatz gelesen.");
  }
  ZeigeSatz();
}

void CDlgAdr::OnVorheriger() {
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  if (!t) return;
  if (t->bof() || m_Tabelle.AnzahlSaetze() == 0) {
    Melde("Erster Datensatz gelesen.");
    return;
  }
  if (!t->skip(-1)) {
    t->top();
    Melde("Erster Datensatz gelesen.");
  }
  ZeigeSatz();
}

// Returns 1 for any key, which tells the event filter that the key is used up.
int CDlgAdr::OnBlaetterTaste(int taste) {
  if (taste == Qt::Key_PageUp) OnVorheriger();
  if (taste == Qt::Key_PageDown) OnNaechster();
  return 1;
}

// Deletion has two stages: the mark is written first, then the pack removes the record physically.
// If the mark cannot be written, nothing else happens and the address stays on display.
void CDlgAdr::OnLoeschen() {
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  if (!t || t->recno() == 0 || t->eof()) return;
  t->setDeleted(true);
  if (!m_Tabelle.Schreibe()) return;
  // While another program has the table open the record stays marked
  // deleted (and is skipped) until a later pack.
  try {
    t->pack();
  } catch (const zv::xbase::Error&) {
  }
  // The pack renumbers records, so no earlier number is reused here; the display starts again with
  // the first record in PRIMARY order.
  t->selectTag("PRIMARY");
  if (t->top()) {
    ZeigeSatz();
  } else {
    for (const Bindung& b : m_Felder) b.wert->clear();
    ZeigeSatz();
  }
}

void CDlgAdr::OnSuche() {
  CDlgAdrSuche s(this, m_Tabelle);
  // OK can also arrive without a selected line, which the search reports as -1.
  if (s.exec() != kwxui::IDOK || s.Gewaehlt == -1) return;
  if (m_Tabelle.GeheZu(s.Gewaehlt)) {
    m_Felder.front().edit->setFocus();
    ZeigeSatz();
  }
}

// ---- CDlgAdrV2 ----

CDlgAdrV2::CDlgAdrV2(QWidget* eltern, CAdresseTabelle& tabelle, CPlzOrtTabelle* orte)
    : CDlgAdr(387, eltern, tabelle), m_Orte(orte) {
  setWindowTitle("Adressdatenbank");
  SetBlauerText(1282);
  m_Grundfelder->setStyleSheet("QGroupBox { color: #0000ff; }");
  m_Plz = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(this, 1045));
  // The place is edited in the combo box 1543; edit 1046 stays hidden.
  QLineEdit* ort = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(this, 1046));
  m_Ort = new QComboBox;
  kwxui::SetzeId(m_Ort, 1543);
  m_Ort->setEditable(true);
  // Text typed into the box stays out of its list, which OnPlzGeaendert fills from the places
  // table.
  m_Ort->setInsertPolicy(QComboBox::NoInsert);
  // The box and its inner edit are both watched, so that F4 starts the place search instead of
  // dropping down the list, which is what a combo box does with that key.
  m_Ort->installEventFilter(this);
  m_Ort->lineEdit()->installEventFilter(this);
  delete m_Form->replaceWidget(ort, m_Ort);  // the replaced item is ours
  ort->hide();
  // Without its binding the hidden edit no longer takes part in reading and showing; Ort now
  // travels through the combo box in LiesFelder and ZeigeFelder of this class.
  std::erase_if(m_Felder, [&](const Bindung& b) { return b.edit == ort; });
  // Postcode and matchcode each with their "..." button.
  auto mitKnopf = [&](QLineEdit* e, int id, const char* tipp) {
    auto* zeile = new QWidget;
    auto* h = new QHBoxLayout(zeile);
    h->setContentsMargins(0, 0, 0, 0);
    // The new row widget must take the edit's place in the form before the edit moves into the
    // row, since replaceWidget looks for the edit in the form's layout.
    delete m_Form->replaceWidget(e, zeile);
    h->addWidget(e);
    QPushButton* k = Knopf(this, "...", id, tipp);
    k->setFixedWidth(28);
    h->addWidget(k);
    return k;
  };
  QPushButton* orte_ = mitKnopf(m_Plz, 1538, "Liste alle erfasster Orte.");
  QObject::connect(orte_, &QPushButton::clicked, this, [this] { OnOrtListe(); });
  // The matchcode edit is made without Feld and so has no binding; LiesFelder and ZeigeFelder of
  // this class move its text.
  m_Match = new QLineEdit;
  kwxui::SetzeId(m_Match, 1061);
  m_Match->setMaxLength(10);
  m_Match->installEventFilter(this);
  auto* matchZeile = new QWidget;
  auto* mh = new QHBoxLayout(matchZeile);
  mh->setContentsMargins(0, 0, 0, 0);
  mh->addWidget(m_Match);
  QPushButton* mk = Knopf(this, "...", 1539, "Liste aller erfassten Adressen.");
  mk->setFixedWidth(28);
  mh->addWidget(mk);
  auto* ml = new QLabel("Match&code :");
  ml->setBuddy(m_Match);
  m_Form->insertRow(0, ml, matchZeile);
  QObject::connect(mk, &QPushButton::clicked, this, [this] { OnMatchcodeSuche(); });
  Feld("e&Mail :", 1059, 0, &Email);
  Feld("&Internet :", 1060, 0, &Url);
  Feld("&Handy :", 1063, 15, &Handy);
  // The discount group is kept in DUMMY and shown nowhere.

  auto* l = new QVBoxLayout(this);
  l->addWidget(m_Grundfelder);
  auto* pflege = new QHBoxLayout;
  m_Neu = Knopf(this, "&Neu", 1052, "Neuer Datensatz anlegen, Maske löschen.");
  QPushButton* loesch = Knopf(this, "&Lösch", 1053, "Aktuelle Adresse löschen.");
  QPushButton* speich = Knopf(this, "S&peich", 1057, "Adresse speichern.");
  QPushButton* suche = Knopf(this, "S&uche", 1056, "Adresse suchen.");
  QPushButton* zurueck = Knopf(this, "&<", 1054, "Vorherige Adresse bearbeiten.");
  QPushButton* vor = Knopf(this, "&>", 1055, "Nachfolgende Adresse bearbeiten.");
  for (QPushButton* b : {m_Neu, loesch, speich, suche, zurueck, vor}) pflege->addWidget(b);
  QObject::connect(m_Neu, &QPushButton::clicked, this, [this] { OnNeu(); });
  QObject::connect(loesch, &QPushButton::clicked, this, [this] { OnLoeschen(); });
  QObject::connect(speich, &QPushButton::clicked, this, [this] { OnSpeichern(); });
  QObject::connect(suche, &QPushButton::clicked, this, [this] { OnSuche(); });
  QObject::connect(zurueck, &QPushButton::clicked, this, [this] { OnVorheriger(); });
  QObject::connect(vor, &QPushButton::clicked, this, [this] { OnNaechster(); });
  l->addLayout(pflege);
  auto* unten = new QHBoxLayout;
  QPushButton* empf = Knopf(this, "&Empfänger", kAlsEmpfaenger, "Adresse nach Empfänger übernehmen.");
  QPushButton* stand = Knopf(this, "&Standort", kAlsStandort, "Adresse nach Standort übernehmen.");
  QPushButton* hilfe = Knopf(this, "Hilfe", 32773, "Hilfe über die Eingabemaske.");
  QPushButton* zu = Knopf(this, "Schließen", kwxui::IDCANCEL, "Eingabemaske verlassen, ohne Änderungen zu übernehmen.");
  // The two take-over buttons end with result codes of their own, so the caller can tell recipient
  // from site.
  QObject::connect(empf, &QPushButton::clicked, this, [this] { done(kAlsEmpfaenger); });
  QObject::connect(stand, &QPushButton::clicked, this, [this] { done(kAlsStandort); });
  for (QPushButton* b : {empf, stand, hilfe, zu}) unten->addWidget(b);
  l->addLayout(unten);

  // The activated signal comes from a choice by the user and not from setCurrentIndex, which is
  // why OnPlzGeaendert calls OnOrtGewaehlt itself.
  QObject::connect(m_Ort, &QComboBox::activated, this, [this] { OnOrtGewaehlt(); });
  // editingFinished also fires when the field is merely left. The comparison with m_PlzVorher
  // limits the look-up to a postcode that really differs from the last one shown or looked up.
  QObject::connect(m_Plz, &QLineEdit::editingFinished, this, [this] {
    if (m_Plz->text().toStdString() != m_PlzVorher) OnPlzGeaendert();
  });
}

void CDlgAdrV2::OnInitDialog() { CDlgAdr::OnInitDialog(); }

void CDlgAdrV2::LiesFelder() {
  CDlgAdr::LiesFelder();
  Ort = m_Ort->currentText().toStdString();
  Matchcode = m_Match->text().toStdString();
}

void CDlgAdrV2::ZeigeFelder() {
  CDlgAdr::ZeigeFelder();
  m_Ort->setEditText(QString::fromStdString(Ort));
  m_Match->setText(QString::fromStdString(Matchcode));
  // A postcode that was just shown counts as already looked up, so leaving the field after loading
  // a record does not touch the place.
  m_PlzVorher = Plz;
}

// The additional columns are read before the base call, because that call ends by showing the
// bound members, Email, Url and Handy among them.
void CDlgAdrV2::ZeigeSatz() {
  Matchcode = m_Tabelle.Spalte("MATCH").Text();
  Email = m_Tabelle.Spalte("EMAIL").Text();
  Url = m_Tabelle.Spalte("URL").Text();
  Rabattgruppe = m_Tabelle.Spalte("DUMMY").Memo();
  Handy = m_Tabelle.Spalte("HANDY").Text();
  CDlgAdr::ZeigeSatz();
}

// The base call writes the record, so the additional columns have to be set before it.
// Rabattgruppe goes back as ZeigeSatz read it.
void CDlgAdrV2::SpeichereSatz() {
  LiesFelder();
  zv::xbase::Table* tab = m_Tabelle.Tabelle();
  if (!tab || tab->recno() == 0 || tab->eof()) return;
  m_Tabelle.Spalte("MATCH").SetzeText(Matchcode);
  m_Tabelle.Spalte("EMAIL").SetzeText(Email);
  m_Tabelle.Spalte("URL").SetzeText(Url);
  m_Tabelle.MemoSpalte("DUMMY") = Rabattgruppe;
  m_Tabelle.Spalte("HANDY").SetzeText(Handy);
  CDlgAdr::SpeichereSatz();
}

// Offers the places belonging to a new postcode. Clearing and filling the box disturbs its edit
// text, so Ort is put back afterwards. If the look-up returns 1 and no place was entered before,
// the first entry is chosen and its Land fetched; a place already entered does not trigger this
// choice.
void CDlgAdrV2::OnPlzGeaendert() {
  LiesFelder();
  m_PlzVorher = Plz;
  if (!m_Orte) return;
  AuswahlListe liste;
  const bool vorher = Ort.empty();
  const int r = m_Orte->FuelleOrteZuPlz(Plz, Ort, liste);
  m_Ort->clear();
  for (const auto& e : liste.eintraege) m_Ort->addItem(QString::fromStdString(e.text));
  m_Ort->setEditText(QString::fromStdString(Ort));
  if (r == 1 && vorher) {
    m_Ort->setCurrentIndex(0);
    OnOrtGewaehlt();
  }
  ZeigeFelder();
}

// Takes over Land for the chosen place when the look-up gives a height above kHoeheUnbekannt.
// Otherwise the Land already entered stays.
void CDlgAdrV2::OnOrtGewaehlt() {
  LiesFelder();
  if (!m_Orte) return;
  std::string land;
  if (m_Orte->GeoHoeheZuOrt(Plz, m_Ort->currentText().toStdString(), &land) > kHoeheUnbekannt) {
    Ort = m_Ort->currentText().toStdString();
    Land = land;
    ZeigeFelder();
  }
}

void CDlgAdrV2::OnOrtListe() {
  if (!m_Orte) return;
  LiesFelder();
  CDlgOrte dlg(this, *m_Orte);
  if (dlg.exec() != kwxui::IDOK) return;
  Ort = dlg.Ort;
  Plz = dlg.Plz;
  Land = dlg.Land;
  ZeigeFelder();
}

void CDlgAdrV2::OnMatchcodeSuche() {
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  if (!t || m_Tabelle.AnzahlSaetze() == 0) return;
  // The search moves the table's current record while the user browses, so the number is noted
  // first; without a choice the table goes back to it.
  long satz = t->recno();
  CDlgAdrSucheV2 s(this, m_Tabelle);
  if (s.exec() == kwxui::IDOK && s.Gewaehlt != 0) satz = s.Gewaehlt;
  if (satz != 0) m_Tabelle.GeheZu(satz);
  ZeigeSatz();
}

// Opens the search that belongs to a field. The result 1 means the key is used up, even after a
// cancel; 0, for another field or without a places table, lets the key go on to the control. The
// warning about missing heights is requested only when the search starts from the place box.
int CDlgAdrV2::OnAuswahlFeld(int id) {
  if (id == 1061) {
    OnMatchcodeSuche();
    return 1;
  }
  if ((id != 1045 && id != 1543) || !m_Orte) return 0;
  LiesFelder();
  CDlgOrteSearch s(this, *m_Orte);
  s.HoehenWarnung = id == 1543;
  if (s.exec() == kwxui::IDOK && s.Gewaehlt > 0 && m_Orte->GeheZu(s.Gewaehlt)) {
    Ort = m_Orte->Spalte("ORT").Text();
    Plz = m_Orte->Spalte("PLZ").Text();
    Land = m_Orte->Spalte("LAND").Text();
  }
  ZeigeFelder();
  return 1;
}

bool CDlgAdrV2::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4) {
    if (o == m_Plz) return OnAuswahlFeld(1045) != 0;
    if (o == m_Ort || o == m_Ort->lineEdit()) return OnAuswahlFeld(1543) != 0;
    if (o == m_Match) return OnAuswahlFeld(1061) != 0;
  }
  return CDlgAdr::eventFilter(o, e);
}

// ---- CDlgAdrSuche ----

CDlgAdrSuche::CDlgAdrSuche(QWidget* eltern, CAdresseTabelle& tabelle)
    : CKWXDialog(177, eltern, nullptr, EigenerPrompt), m_Tabelle(tabelle) {
  kwxui::SetzeId(this, 177);
  setWindowTitle("Suche nach Adressen");
  SetzeHilfeId(ProfilLeseInt("DLLHelpID", "AdrDB_Suche", 1));
  auto* l = new QVBoxLayout(this);
  auto* hinweis = new QLabel(QString::fromUtf8(
      "Der Name wird im Feld Name1 gesucht. Die Suche ist eine Ähnlichkeitssuche, der Name muss also nicht "
      "genau geschrieben werden."));
  hinweis->setWordWrap(true);
  l->addWidget(hinweis);
  auto* form = new QFormLayout;
  m_Text = new QLineEdit;
  kwxui::SetzeId(m_Text, 1054);
  auto* lt = new QLabel("Such&begriff :");
  lt->setBuddy(m_Text);
  form->addRow(lt, m_Text);
  m_Liste = new QListWidget;
  kwxui::SetzeId(m_Liste, 1055);
  auto* lg = new QLabel("&Gefunden :");
  lg->setBuddy(m_Liste);
  form->addRow(lg, m_Liste);
  l->addLayout(form);
  auto* k = new QHBoxLayout;
  QPushButton* weiter = ErzeugeKnopf(QString::fromUtf8("&Weiter"), kwxui::IDOK);
  weiter->setDefault(true);
  QPushButton* suchen = ErzeugeKnopf("&Suchen", 4);
  // Enter stays with "Weiter" even while this button has the focus.
  suchen->setAutoDefault(false);
  QObject::connect(suchen, &QPushButton::clicked, this, [this] { OnSuchen(); });
  k->addWidget(weiter);
  k->addWidget(suchen);
  k->addWidget(ErzeugeKnopf("Hilfe", 32773));
  k->addWidget(ErzeugeKnopf("Abbruch", kwxui::IDCANCEL));
  l->addLayout(k);
  QObject::connect(m_Liste, &QListWidget::itemDoubleClicked, this, [this] { DialogSchliessen(); });
}

// Runs two passes into one list: first the phonetic one over NAME1_SOUN, then a plain text
// comparison. Each hit keeps its record number in the item data, since the displayed name does not
// identify the record.
void CDlgAdrSuche::OnSuchen() {
  const std::string such = m_Text->text().toStdString();
  m_Liste->clear();
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  if (!t) return;
  auto hinzu = [&] {
    auto* z = new QListWidgetItem(QString::fromStdString(m_Tabelle.Spalte("NAME1").Text()));
    z->setData(Qt::UserRole, static_cast<qlonglong>(t->recno()));
    m_Liste->addItem(z);
  };
  const std::string key = BildeSoundex(such);
  // The upper end of the phonetic range: a key M600, for example, becomes M699, so names with keys
  // from M600 to M699 are found. A key without a 0 stays equal to its upper end and is looked up
  // exactly through the index.
  std::string oben = key;
  for (char& c : oben)
    if (c == '0') c = '9';
  try {
    // Phonetic pass: a "0" of the key is a place the name did not fill, so
    // the range finds every name whose key begins with the filled places.
    t->selectTag("SOUND");
    if (key == oben) {
      for (auto r = t->seek(key); r == zv::xbase::SeekResult::Found; r = t->seekNext(key))
        if (!t->deleted()) hinzu();
    } else if (zv::xbase::Relation* rel = m_Tabelle.Relation()) {
      // The key comes from the user's text: quoted, never expression code.
      m_Tabelle.SetFilterAdresse("NAME1_SOUN>=" + zv::xbase::quote(key) + " .and. NAME1_SOUN<=" +
                                     zv::xbase::quote(oben) + " .and. .NOT. DELETED()",
                                 "");
      for (bool ok = rel->top(); ok; ok = rel->skip()) hinzu();
      // The filter belongs to the shared table object and is lifted again, so the steps that
      // follow see the other records too.
      m_Tabelle.SetFilterAdresse("", "");
    }
  } catch (const zv::xbase::Error& e) {
    // The pass ends where it got to; the engine's error is shown.
    kwx::messages().error(e.message(), zv::xbase::kErrorCaption);
  }
  // Text pass over every field of every record.
  const std::string gross = zv::text::toUpper(such);
  try {
    t->selectTag("PRIMARY");
    // Goes by record number, independent of any index order. Numbers that cannot be reached and
    // deleted records are passed over.
    for (long r = 1; r <= m_Tabelle.AnzahlSaetze(); ++r) {
      if (!t->go(r) || t->deleted()) continue;
      // Collects the raw columns of the record. Memo columns are left out, as a record holds just
      // a reference to their text. The bytes are in code page 1252 and are converted to UTF-8
      // before the comparison, because the search text is UTF-8. An empty search text is contained
      // in every string, so it lists each undeleted record.
      std::string satz;
      for (int i = 0; i < t->fieldCount(); ++i)
        if (t->field(i).type() != 'M') satz += t->field(i).raw();
      if (zv::text::toUpper(zv::text::cp1252ToUtf8(satz)).find(gross) != std::string::npos) hinzu();
    }
  } catch (const zv::xbase::Error& e) {
    kwx::messages().error(e.message(), zv::xbase::kErrorCaption);
  }
  // With the first hit selected, "Weiter" can take it without a further click.
  if (m_Liste->count() > 0) m_Liste->setCurrentRow(0);
}

void CDlgAdrSuche::DialogSchliessen() {
  QListWidgetItem* z = m_Liste->currentItem();
  Gewaehlt = z ? z->data(Qt::UserRole).toLongLong() : -1;
  done(kwxui::IDOK);
}

// ---- CDlgAdrSucheV2 ----

std::string AdressZeile(const std::string& match, const std::string& name1, const std::string& ort) {
  // Builds a list line. Without a matchcode the name after its first blank stands in, in capitals:
  // "Muster Bau" gives "BAU", while the single word "Muster" gives "MUSTER". Leading blanks are
  // removed, so a double blank in the name does no harm to the column.
  std::string m = match;
  if (m.empty()) {
    const std::size_t blank = name1.find(' ');
    m = zv::text::toUpper(blank == std::string::npos ? name1 : name1.substr(blank + 1));
  }
  while (!m.empty() && m.front() == ' ') m.erase(m.begin());
  const std::string mm = zv::text::fitWidth(zv::text::leftChars(m, 10), 10);
  const std::string n = zv::text::fitWidth(zv::text::leftChars(name1, 25), 25);
  const std::string o = zv::text::fitWidth(zv::text::leftChars(ort, 30), 30);
  return mm + " " + n + " " + o;
}

CDlgAdrSucheV2::CDlgAdrSucheV2(QWidget* eltern, CAdresseTabelle& tabelle)
    : CKWXDialog(1540, eltern, nullptr, EigenerPrompt), m_Tabelle(tabelle) {
  kwxui::SetzeId(this, 1540);
  setWindowTitle("Adresse suchen ");
  SetzeHilfeId(81);
  auto* l = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  m_Match = new QLineEdit;
  kwxui::SetzeId(m_Match, 1061);
  auto* lm = new QLabel("Match&code :");
  lm->setBuddy(m_Match);
  form->addRow(lm, m_Match);
  l->addLayout(form);
  m_Liste = new QListWidget;
  kwxui::SetzeId(m_Liste, 1062);
  m_Liste->setFont(Listenschrift(font()));
  m_Liste->setMinimumWidth(600);
  // Lines are sorted by their text, which begins with the matchcode. The row number therefore says
  // nothing about the record; its number is read from the item data.
  m_Liste->setSortingEnabled(true);
  l->addWidget(m_Liste, 1);
  auto* gruppe = new QGroupBox("Adresse");
  kwxui::SetzeId(gruppe, 1310);
  SetBlauerText(1310);
  gruppe->setStyleSheet("QGroupBox { color: #0000ff; }");
  auto* gf = new QFormLayout(gruppe);
  const int ids[4] = {1042, 1043, 1223, 1044};
  const char* texte[4] = {"Name 1 :", "Name 2 :", "PLZ Ort :", "Straße :"};
  for (int i = 0; i < 4; ++i) {
    m_Vorschau[i] = new QLineEdit;
    m_Vorschau[i]->setReadOnly(true);
    kwxui::SetzeId(m_Vorschau[i], ids[i]);
    gf->addRow(new QLabel(QString::fromUtf8(texte[i])), m_Vorschau[i]);
  }
  l->addWidget(gruppe);
  auto* k = new QHBoxLayout;
  QPushButton* weiter = ErzeugeKnopf(QString::fromUtf8("&Weiter"), kwxui::IDOK);
  weiter->setDefault(true);
  QPushButton* loesch = new QPushButton(QString::fromUtf8("&Löschen"));
  kwxui::SetzeId(loesch, 3);
  loesch->setAutoDefault(false);
  QObject::connect(loesch, &QPushButton::clicked, this, [this] { OnLoeschen(); });
  k->addWidget(weiter);
  k->addWidget(loesch);
  k->addWidget(ErzeugeKnopf(QString::fromUtf8("Schließen"), kwxui::IDCANCEL));
  k->addWidget(ErzeugeKnopf("Hilfe", 32773));
  l->addLayout(k);
  QObject::connect(m_Liste, &QListWidget::currentRowChanged, this, [this] { OnAuswahlGeaendert(); });
  QObject::connect(m_Liste, &QListWidget::itemDoubleClicked, this, [this] { OnDoppelklick(); });
  // Typing a matchcode selects the first line that begins with it.
  QObject::connect(m_Match, &QLineEdit::textEdited, this, [this](const QString& t) {
    for (int i = 0; i < m_Liste->count(); ++i)
      if (m_Liste->item(i)->text().startsWith(t, Qt::CaseInsensitive)) {
        // Selecting the row triggers OnAuswahlGeaendert, so preview and Gewaehlt follow the
        // typing.
        m_Liste->setCurrentRow(i);
        break;
      }
  });
  FuelleListe();
}

void CDlgAdrSucheV2::OnInitDialog() { CKWXDialog::OnInitDialog(); }

// Returns the preview edit with this control id, or null when the id belongs to none of them.
QLineEdit* CDlgAdrSucheV2::Vorschau(int id) const {
  for (QLineEdit* e : m_Vorschau)
    if (kwxui::GetDlgItem(this, id) == e) return e;
  return nullptr;
}

void CDlgAdrSucheV2::FuelleListe() {
  // Clearing a list with a selected line would raise currentRowChanged and run OnAuswahlGeaendert,
  // which changes Gewaehlt. The signals stay off until the list is complete; a table error is
  // caught below, so the release is still reached.
  m_Liste->blockSignals(true);
  m_Liste->clear();
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  if (t) {
    try {
      t->selectTag("PRIMARY");
      for (bool ok = t->top(); ok; ok = t->skip()) {
        if (t->deleted()) continue;
        // Presets the first undeleted record in PRIMARY order, so an OK without any selection
        // still has a result. A number already chosen is kept when the list is refilled.
        if (Gewaehlt == 0) Gewaehlt = t->recno();
        auto* z = new QListWidgetItem(QString::fromStdString(AdressZeile(
            m_Tabelle.Spalte("MATCH").Text(), m_Tabelle.Spalte("NAME1").Text(), m_Tabelle.Spalte("ORT").Text())));
        z->setData(Qt::UserRole, static_cast<qlonglong>(t->recno()));
        m_Liste->addItem(z);
      }
    } catch (const zv::xbase::Error& e) {
      kwx::messages().error(e.message(), zv::xbase::kErrorCaption);
    }
  }
  kwxui::ListeNachInhalt(m_Liste);
  m_Liste->blockSignals(false);
}

long CDlgAdrSucheV2::SatzDerZeile() const {
  QListWidgetItem* z = m_Liste->currentItem();
  return z ? z->data(Qt::UserRole).toLongLong() : -1;
}

void CDlgAdrSucheV2::OnAuswahlGeaendert() {
  // The preview is emptied first, so it does not keep showing the previous address when no line is
  // selected or the record cannot be reached.
  for (QLineEdit* e : m_Vorschau) e->clear();
  const long r = SatzDerZeile();
  if (r < 0) return;
  Gewaehlt = r;
  if (!m_Tabelle.GeheZu(r)) return;
  m_Vorschau[0]->setText(QString::fromStdString(m_Tabelle.Spalte("NAME1").Text()));
  m_Vorschau[1]->setText(QString::fromStdString(m_Tabelle.Spalte("NAME2").Text()));
  m_Vorschau[2]->setText(
      QString::fromStdString(m_Tabelle.Spalte("PLZ").Text() + " " + m_Tabelle.Spalte("ORT").Text()));
  m_Vorschau[3]->setText(QString::fromStdString(m_Tabelle.Spalte("STRASSE").Text()));
}

void CDlgAdrSucheV2::OnDoppelklick() {
  if (const long r = SatzDerZeile(); r >= 0) Gewaehlt = r;
  done(kwxui::IDOK);
}

// Deletes the address of the selected line and rebuilds the list, because the record numbers
// stored in its items may no longer fit after the pack.
void CDlgAdrSucheV2::OnLoeschen() {
  const long r = SatzDerZeile();
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  if (r < 0 || !t || !m_Tabelle.GeheZu(r)) return;
  // The count before the pack shows afterwards whether records were really removed. With Gewaehlt
  // 7 and record 4 deleted, a completed pack makes it 6; if the count has not dropped, the numbers
  // have not moved and 7 stays.
  const long vorher = m_Tabelle.AnzahlSaetze();
  t->setDeleted(true);
  if (!m_Tabelle.Schreibe()) return;
  try {
    t->pack();
  } catch (const zv::xbase::Error&) {
  }
  // The pack moves every record behind the deleted one up by one: the
  // chosen number follows its record.
  if (Gewaehlt == r) {
    // Back to 0, so FuelleListe presets the first remaining record.
    Gewaehlt = 0;
  } else if (Gewaehlt > r && m_Tabelle.AnzahlSaetze() < vorher) {
    --Gewaehlt;
  }
  FuelleListe();
  m_Match->setFocus();
}

}  // namespace zv::masterdata
