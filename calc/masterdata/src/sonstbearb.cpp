/*
 * Edits the text columns of five small reference tables in one dialog and deletes their records. A
 * radio button sets the group number, which selects table and column and fills the list. Each line
 * carries its record number; taking over or deleting goes to that record and writes at once.
 * Deleting only marks a record. Packing waits for OK, so it cannot renumber records under the open
 * list.
 */
#include "calc/masterdata/sonstbearb.h"

#include <QButtonGroup>
#include <QEvent>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "calc/plant/umfeld.h"
#include "calc/tables/bauart_tabelle.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/kleine_tabellen.h"
#include "calc/tables/material_tabelle.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/ui/controlid.h"
#include "platform/text/cformat.h"
#include "platform/xbase/error.h"

namespace zv::masterdata {

CDlgSonstBearb::CDlgSonstBearb(QWidget* eltern, CDatenbank& db) : QDialog(eltern), m_Db(db) {
  kwxui::SetzeId(this, 1537);
  setWindowTitle("Dialog");
  auto* l = new QHBoxLayout(this);
  auto* links = new QVBoxLayout;
  m_Liste = new QListWidget;
  kwxui::SetzeId(m_Liste, 1537);
  links->addWidget(m_Liste, 1);
  m_Text = new QPlainTextEdit;
  kwxui::SetzeId(m_Text, 1539);
  m_Text->setMaximumHeight(120);
  links->addWidget(m_Text);
  l->addLayout(links, 1);
  auto* rechts = new QVBoxLayout;
  auto* gruppe = new QButtonGroup(this);
  const char* namen[5] = {"Sonstiges", "Material", "Bauart", "Info-Texte", "Zusätze"};
  // The button id i is the group number that Tabelle() and Feld() switch on, so the names must
  // keep the order of their cases. Group 3, the info texts, gets control id 1618.
  for (int i = 0; i < 5; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(namen[i]));
    kwxui::SetzeId(r, 1615 + i);
    gruppe->addButton(r, i);
    rechts->addWidget(r);
  }
  gruppe->button(0)->setChecked(true);
  rechts->addStretch();
  auto knopf = [&](const char* text, int id) {
    auto* k = new QPushButton(QString::fromUtf8(text));
    kwxui::SetzeId(k, id);
    k->setAutoDefault(false);
    rechts->addWidget(k);
    return k;
  };
  QPushButton* ok = knopf("OK", kwxui::IDOK);
  ok->setDefault(true);
  QPushButton* ueber = knopf("Übernahme", 1538);
  QPushButton* loesch = knopf("Löschen", 3);
  l->addLayout(rechts);
  QObject::connect(ok, &QPushButton::clicked, this, [this] { accept(); });
  QObject::connect(ueber, &QPushButton::clicked, this, [this] { OnUebernahme(); });
  QObject::connect(loesch, &QPushButton::clicked, this, [this] { OnLoeschen(); });
  QObject::connect(gruppe, &QButtonGroup::idClicked, this, [this](int i) { OnTabelleGewaehlt(i); });
  QObject::connect(m_Liste, &QListWidget::currentRowChanged, this, [this] { OnAuswahl(); });
  resize(560, 420);
  // setChecked() does not emit idClicked, so the first list has to be filled by hand.
  OnTabelleGewaehlt(0);
}

CTabelle* CDlgSonstBearb::Tabelle(int g) const {
  switch (g) {
    case 0: return m_Db.m_pSonst.get();
    case 1: return m_Db.m_pMaterial.get();
    case 2: return m_Db.m_pBauart.get();
    case 3: return m_Db.m_pInfoDB.get();
    case 4: return m_Db.m_pZetaZub.get();
  }
  return nullptr;
}

const char* CDlgSonstBearb::Feld(int g) const {
  switch (g) {
    case 2: return "BEZEICHNUN";
    case 3: return "INFO";
    default: return "BEZ";
  }
}

void CDlgSonstBearb::OnTabelleGewaehlt(int g) {
  Gruppe = g;
  // Keeps the clear from calling OnAuswahl() while Gruppe already names the new table and the list
  // still holds old lines.
  m_Liste->blockSignals(true);
  m_Liste->clear();
  m_Liste->blockSignals(false);
  // The info texts are edited as whole memo texts, the names on one line.
  m_Text->setLineWrapMode(g == 3 ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  CTabelle* t = Tabelle(g);
  if (!t || !t->Tabelle()) return;
  const long n = t->AnzahlSaetze();
  for (long r = 1; r <= n; ++r) {
    if (!t->GeheZu(r)) continue;
    // Records marked deleted and not packed yet are listed too.
    const std::string text = g == 3 ? zv::text::format("%ld", t->Spalte("INFOID").Ganz()) : t->Spalte(Feld(g)).Text();
    auto* z = new QListWidgetItem(QString::fromStdString(text));
    // Row and record number can differ: if GeheZu(2) fails, row 1 holds record 3. Later steps
    // therefore use this number.
    z->setData(Qt::UserRole, static_cast<qlonglong>(r));
    m_Liste->addItem(z);
  }
}

void CDlgSonstBearb::OnAuswahl() {
  QListWidgetItem* z = m_Liste->currentItem();
  if (!z) return;
  CTabelle* t = Tabelle(Gruppe);
  if (Gruppe == 3 && t && t->GeheZu(z->data(Qt::UserRole).toLongLong()))
    m_Text->setPlainText(QString::fromStdString(t->Spalte("INFO").Memo()));
  else
    m_Text->setPlainText(z->text());
  m_Text->setFocus();
}

void CDlgSonstBearb::OnUebernahme() {
  QListWidgetItem* z = m_Liste->currentItem();
  CTabelle* t = Tabelle(Gruppe);
  if (!z || !t || !t->GeheZu(z->data(Qt::UserRole).toLongLong())) return;
  const std::string text = m_Text->toPlainText().toStdString();
  if (Gruppe == 3)
    t->MemoSpalte("INFO") = text;
  else
    t->Spalte(Feld(Gruppe)).SetzeText(text);
  if (!t->Schreibe()) return;
  // The line shows what the field now holds (cut to its width).
  if (Gruppe != 3) z->setText(QString::fromStdString(t->Spalte(Feld(Gruppe)).Text()));
  // Changing the row runs OnAuswahl(), which loads the next text for editing. After the last line
  // no item is current, so another click returns early.
  const int naechste = m_Liste->currentRow() + 1;
  if (naechste < m_Liste->count()) {
    m_Liste->setCurrentRow(naechste);
  } else {
    m_Liste->setCurrentRow(-1);
    m_Liste->clearSelection();
  }
}

void CDlgSonstBearb::OnLoeschen() {
  QListWidgetItem* z = m_Liste->currentItem();
  CTabelle* t = Tabelle(Gruppe);
  if (!z || !t || !t->GeheZu(z->data(Qt::UserRole).toLongLong())) return;
  t->Tabelle()->setDeleted(true);
  if (!t->Schreibe()) return;
  const int zeile = m_Liste->currentRow();
  // takeItem() gives up ownership, hence the delete. The following line moves up into this row and
  // is selected next.
  delete m_Liste->takeItem(zeile);
  if (zeile < m_Liste->count()) m_Liste->setCurrentRow(zeile);
}

// Packs the tables of all groups, since records may have been marked in several of them. Cancel
// does not come here, so marked records stay and are listed again.
void CDlgSonstBearb::accept() {
  for (int g = 0; g < 5; ++g)
    if (CTabelle* t = Tabelle(g)) t->Packe();
  QDialog::accept();
}

bool SonstigesBeiRechtsklick(QWidget* eltern, CDatenbank* db) {
  // Nothing opens without a database or while Translate is 0 or not set. True means the dialog was
  // shown, whether it ended with OK or Cancel.
  if (!db || ProfilLeseInt("Global", "Translate", 0) == 0) return false;
  CDlgSonstBearb dlg(eltern, *db);
  dlg.exec();
  return true;
}

namespace {

class Rechtsklick : public QObject {
 public:
  explicit Rechtsklick(QWidget* eltern) : QObject(eltern), m_Fenster(eltern) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
      SonstigesBeiRechtsklick(m_Fenster, zv::plant::Datenbank());
    // The base class returns false, so the watched widget still gets the click once the dialog has
    // closed.
    return QObject::eventFilter(o, e);
  }

 private:
  QWidget* m_Fenster;
};

}  // namespace

// The filter is a child of eltern and is deleted with it; the caller installs it with
// installEventFilter().
QObject* RechtsklickFilter(QWidget* eltern) { return new Rechtsklick(eltern); }

}  // namespace zv::masterdata
