/*
 * Reads, edits and stores the user's own address block, kept in the "Anwender" section of an ini
 * file. One list of fields, kFelder, drives reading, writing, the dialog's rows and the exchange
 * with the address table. The dialog works on its Block: Zeige copies it into the edits, Lies
 * copies it back, and DialogSchliessen writes it to the file. CDlgMandanten lists the table's
 * records and hands back a record number; both dialogs share the table and its current record, so
 * a record must be gone to before its columns are read.
 */
#include "calc/masterdata/anwender.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "calc/tables/kleine_tabellen.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "platform/profile/inidienste.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"

namespace zv::masterdata {

namespace {

// Key, dialog control, label, table column, in the order of the dialog.
struct Feld {
  const char* Schluessel;
  int Id;
  const char* Text;
  // nullptr where the address table has no column for the field; both transfers to and from the
  // table skip such a row.
  const char* Spalte;
  // Pointer to the member, so that one loop can reach any of the strings as block.*f.Wert.
  std::string Anwenderblock::*Wert;
};
// Sizes both lists and bounds the dialog's loops. A new field needs a row in kFelder and its key
// in kSchreibfolge: with the row alone it would be read and shown, but not written.
constexpr int kAnzahl = 12;
const Feld kFelder[kAnzahl] = {
    {"Name1", 1038, "Name &1 :", "NAME1", &Anwenderblock::Name1},
    {"Name2", 1039, "Name &2 :", "NAME2", &Anwenderblock::Name2},
    {"Name3", 1050, "Name &3 :", "NAME3", &Anwenderblock::Name3},
    {"Strasse", 1040, "&Straße :", "STRASSE", &Anwenderblock::Strasse},
    {"PLZOrt", 1041, "&PLZ Ort :", "PLZORT", &Anwenderblock::PLZOrt},
    {"TEL", 1042, "&Tel.:", "TEL", &Anwenderblock::TEL},
    {"FAX", 1043, "&FAX :", "FAX", &Anwenderblock::FAX},
    {"Handy", 1049, "&Handy :", "HANDY", &Anwenderblock::Handy},
    {"eMail", 1047, "&eMail :", "EMAIL", &Anwenderblock::eMail},
    {"WWW", 1048, "&Internet :", "WWW", &Anwenderblock::WWW},
    {"Steuernummer", 1051, "Steuer&nummer :", nullptr, &Anwenderblock::Steuernummer},
    {"UStIdNr", 1052, "&USt-IdNr. :", nullptr, &Anwenderblock::UStIdNr},
};
// The order in which the dialog writes the keys.
const char* const kSchreibfolge[kAnzahl] = {"Name1", "Name2", "Name3", "Strasse", "PLZOrt",       "FAX",
                                            "TEL",   "Handy", "eMail", "WWW",     "Steuernummer", "UStIdNr"};

}  // namespace

// A value longer than 49 characters is cut here: of 60 characters the first 49 reach the block,
// and writing that block back stores the short form.
Anwenderblock LeseAnwenderblock(const std::string& datei) {
  Anwenderblock b;
  // Each key is read into a buffer of 50 characters (49 and the end).
  for (const Feld& f : kFelder) {
    std::string text;
    zv::profile::IniLeseString("Anwender", f.Schluessel, text, datei, "");
    b.*f.Wert = zv::text::leftChars(text, 49);
  }
  return b;
}

// Walks the keys in file order and looks up the row of each in kFelder, which is in dialog order:
// FAX is written before TEL although the dialog shows TEL first. The keys are compared as text,
// not as pointers, since the two lists hold separate literals.
bool SchreibeAnwenderblock(const std::string& datei, const Anwenderblock& block) {
  // The write stands to the left of && below, so one failed key does not keep the later ones from
  // being written; the result is still false.
  bool ok = true;
  for (const char* k : kSchreibfolge)
    for (const Feld& f : kFelder)
      if (std::string_view(f.Schluessel) == k) ok = zv::profile::IniSchreibeString("Anwender", k, block.*f.Wert, datei) && ok;
  return ok;
}

// One block for the whole program, created at the first call and handed out by reference: a change
// made through it is seen by whoever asks next. Nothing is loaded from the file here.
Anwenderblock& AktuellerAnwender() {
  static Anwenderblock b;
  return b;
}

// ---- CDlgAnwender ----

CDlgAnwender::CDlgAnwender(QWidget* eltern, std::string datei, CAnwenderTabelle* tabelle)
    : CKWXDialog(178, eltern, nullptr, EigenerPrompt), m_Datei(std::move(datei)), m_Tabelle(tabelle) {
  kwxui::SetzeId(this, 178);
  setWindowTitle(QString::fromUtf8("Anwenderdaten"));
  SetzeHilfeId(23);
  auto* l = new QVBoxLayout(this);
  auto* gruss = new QLabel(QString::fromUtf8(
      "Sehr geehrter Anwender,\nergänzen Sie hier bitte Ihre Adresse ! Wollen Sie später erneut Ihre Adresse "
      "ändern, so können Sie diese Maske jederzeit über das Menü \"Bearbeiten\", Eintrag \"Anwender\" wieder "
      "aufrufen.\nDie Daten werden nur übernommen, wenn Sie die Maske mit \"WEITER\" verlassen."));
  gruss->setWordWrap(true);
  l->addWidget(gruss);
  auto* form = new QFormLayout;
  // Edit i belongs to row i of kFelder; Zeige and Lies rely on that same index. The row order is
  // therefore also the order on the screen.
  for (int i = 0; i < kAnzahl; ++i) {
    m_Feld[i] = new QLineEdit;
    kwxui::SetzeId(m_Feld[i], kFelder[i].Id);
    auto* label = new QLabel(QString::fromUtf8(kFelder[i].Text));
    // The buddy makes the letter after "&" in the label lead to the edit, for example Alt+1 to
    // "Name 1".
    label->setBuddy(m_Feld[i]);
    form->addRow(label, m_Feld[i]);
  }
  l->addLayout(form);
  auto* hinweis = new QLabel(QString::fromUtf8(
      "Bitte beachten Sie, dass Name 1 im Briefsichtfenster erscheint. Hierbei ist die Gesamtlänge aus Name 1, "
      "Straße und Ort maßgebend."));
  kwxui::SetzeId(hinweis, 1601);
  hinweis->setWordWrap(true);
  l->addWidget(hinweis);
  auto* knoepfe = new QHBoxLayout;
  // The buttons belong to the dialog from the start, so that Tab meets them
  // as the screen shows them: the two user buttons, then "Weiter" and
  // "Abbruch" (a button placed by the layout later would come last).
  auto* hinzu = new QPushButton(QString::fromUtf8("Anwender hinzufügen"), this);
  kwxui::SetzeId(hinzu, 1731);
  QObject::connect(hinzu, &QPushButton::clicked, this, [this] { OnAnwenderHinzufuegen(); });
  auto* uebersicht = new QPushButton(QString::fromUtf8("Anwender Übersicht..."), this);
  kwxui::SetzeId(uebersicht, 1733);
  QObject::connect(uebersicht, &QPushButton::clicked, this, [this] { OnAnwenderUebersicht(); });
  knoepfe->addWidget(hinzu);
  knoepfe->addWidget(uebersicht);
  knoepfe->addStretch();
  QPushButton* weiter = ErzeugeKnopf(QString::fromUtf8("&Weiter"), kwxui::IDOK);
  weiter->setDefault(true);
  knoepfe->addWidget(weiter);
  knoepfe->addWidget(ErzeugeKnopf(QString::fromUtf8("Abbruch"), kwxui::IDCANCEL));
  l->addLayout(knoepfe);
}

// Block has to be filled between the constructor and this call. Whoever changes it afterwards must
// call Zeige again, as OnAnwenderUebersicht does.
void CDlgAnwender::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  Zeige();
}

void CDlgAnwender::Zeige() {
  for (int i = 0; i < kAnzahl; ++i) m_Feld[i]->setText(QString::fromStdString(Block.*kFelder[i].Wert));
}

void CDlgAnwender::Lies() {
  for (int i = 0; i < kAnzahl; ++i) Block.*kFelder[i].Wert = m_Feld[i]->text().toStdString();
}

// The one place in this dialog that writes the ini file. The two user buttons change Block and the
// table, so a record taken from the overview reaches the file when the dialog is closed this way.
void CDlgAnwender::DialogSchliessen() {
  Lies();
  // A file that cannot be written leaves the block as it was on disk; the
  // program's block still takes the new texts, as it always has.
  SchreibeAnwenderblock(m_Datei, Block);
  done(kwxui::IDOK);
}

void CDlgAnwender::OnAnwenderHinzufuegen() {
  // Stands before the check of the table, so Block holds the typed texts even when there is no
  // table to add them to.
  Lies();
  if (!m_Tabelle || !m_Tabelle->Tabelle()) return;
  try {
    // The columns below act on the current record; without the new blank one they would overwrite
    // whichever record was current. Pressing the button twice adds two records.
    m_Tabelle->Tabelle()->appendBlank();
  } catch (const zv::xbase::Error&) {
    return;  // no record: nothing is written, as the engine has said why
  }
  // Ten of the twelve fields go into the table; Steuernummer and UStIdNr have no column.
  for (const Feld& f : kFelder)
    if (f.Spalte) m_Tabelle->Spalte(f.Spalte).SetzeText(Block.*f.Wert);
  if (!m_Tabelle->Schreibe())
    kwx::messages().messageBox("Fehler beim Speichern der Anwenderdaten.", {}, kwx::Buttons::Ok, kwx::Icon::Warning);
  else
    kwx::messages().messageBox("Anwenderdaten erfolgreich gespeichert.", {}, kwx::Buttons::Ok, kwx::Icon::Information);
}

void CDlgAnwender::OnAnwenderUebersicht() {
  if (!m_Tabelle || !m_Tabelle->Tabelle()) return;
  CDlgMandanten m(this, *m_Tabelle);
  if (m.exec() != kwxui::IDOK) return;
  // The overview moves the shared table while it fills its list, so the current record need not be
  // the chosen one and has to be gone to again before the columns are read.
  if (!m_Tabelle->GeheZu(m.Gewaehlt)) return;
  // What the table does not hold stays as it was typed.
  Lies();
  for (const Feld& f : kFelder)
    if (f.Spalte) Block.*f.Wert = m_Tabelle->Spalte(f.Spalte).Text();
  // An older table without NAME3: its column is unbound and reads empty.
  Zeige();
}

// ---- CDlgMandanten ----

CDlgMandanten::CDlgMandanten(QWidget* eltern, CAnwenderTabelle& tabelle) : QDialog(eltern), m_Tabelle(tabelle) {
  kwxui::SetzeId(this, 529);
  setWindowTitle(QString::fromUtf8("Übersicht Anwender"));
  auto* l = new QVBoxLayout(this);
  m_Liste = new QTreeWidget;
  kwxui::SetzeId(m_Liste, 1733);
  m_Liste->setRootIsDecorated(false);
  m_Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_Liste->setHeaderLabels({"Name 1", "Name 2", QString::fromUtf8("Straße"), "Ort"});
  m_Liste->setMinimumWidth(480);
  QObject::connect(m_Liste, &QTreeWidget::itemDoubleClicked, this, [this] { OnOK(); });
  l->addWidget(m_Liste);
  auto* knoepfe = new QHBoxLayout;
  auto* ok = new QPushButton(QString::fromUtf8("Übernehmen"));
  kwxui::SetzeId(ok, kwxui::IDOK);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  auto* ab = new QPushButton(QString::fromUtf8("Abbrechen"));
  kwxui::SetzeId(ab, kwxui::IDCANCEL);
  QObject::connect(ab, &QPushButton::clicked, this, [this] { done(kwxui::IDCANCEL); });
  auto* loe = new QPushButton(QString::fromUtf8("Löschen"));
  kwxui::SetzeId(loe, 1732);
  QObject::connect(loe, &QPushButton::clicked, this, [this] { OnLoeschen(); });
  knoepfe->addWidget(ok);
  knoepfe->addWidget(ab);
  knoepfe->addWidget(loe);
  l->addLayout(knoepfe);
  // Comes last, as it needs m_Liste with its minimum width already set.
  FuelleListe();
}

// Rebuilds the list from records 1 to AnzahlSaetze, leaving out those that cannot be reached or
// are marked deleted. It leaves the table on some other record than before.
void CDlgMandanten::FuelleListe() {
  m_Liste->clear();
  for (long n = 1; n <= m_Tabelle.AnzahlSaetze(); ++n) {
    if (!m_Tabelle.GeheZu(n)) continue;
    if (m_Tabelle.Tabelle()->deleted()) continue;
    auto* z = new QTreeWidgetItem(m_Liste);
    int spalte = 0;
    for (const char* s : {"NAME1", "NAME2", "STRASSE", "PLZORT"})
      z->setText(spalte++, QString::fromStdString(m_Tabelle.Spalte(s).Text()));
    // The row carries its record number because row and record drift apart: with record 2 deleted,
    // the second row stands for record 3.
    z->setData(0, Qt::UserRole, static_cast<qlonglong>(n));
  }
  // A quarter of the list each, wider where a name needs it: the list then
  // grows to show all four whole.
  const int viertel = (m_Liste->minimumWidth() - 2 * m_Liste->frameWidth()) / 4;
  // With a frame of 1 pixel this gives (480 - 2) / 4 = 119 pixels a column.
  for (int i = 0; i < 4; ++i) m_Liste->setColumnWidth(i, viertel);
  kwxui::ListeNachInhalt(m_Liste);
}

// Record numbers start at 1, so 0 can stand for "no row chosen". The dialog then ends as if
// cancelled, and a caller that sees IDOK can rely on Gewaehlt being a listed record.
void CDlgMandanten::OnOK() {
  QTreeWidgetItem* z = m_Liste->currentItem();
  Gewaehlt = z ? z->data(0, Qt::UserRole).toLongLong() : 0;
  done(Gewaehlt == 0 ? kwxui::IDCANCEL : kwxui::IDOK);
}

void CDlgMandanten::OnLoeschen() {
  QTreeWidgetItem* z = m_Liste->currentItem();
  const long n = z ? z->data(0, Qt::UserRole).toLongLong() : 0;
  if (n == 0 || !m_Tabelle.GeheZu(n)) return;
  m_Tabelle.Tabelle()->setDeleted(true);
  m_Tabelle.Tabelle()->flush();
  // Packing closes the gap, so later records move up: after record 3 is removed, the old 4 is the
  // new 3. The numbers kept in the rows are then stale, which is why the list is rebuilt rather
  // than losing one row.
  m_Tabelle.Packe();
  FuelleListe();
}

}  // namespace zv::masterdata
