#include "quote/gaeb/projektdialoge/orte_suche.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "quote/projects/prj_tabellen.h"

namespace qgaeb {

std::string OrtsZeile(bool nachPlz, const std::string& plz, const std::string& ort, long recno) {
  const std::string p = zv::text::fitWidth(plz, 10);
  const std::string o = zv::text::fitWidth(zv::text::leftChars(ort, 40), 50);
  return (nachPlz ? p + " " + o : o + " " + p) + std::string(29, ' ') + std::to_string(recno);
}

CDlgOrteSearch::CDlgOrteSearch(QWidget* eltern, CTabPlzOrt& tabelle)
    : CKWXDialog(1542, eltern, nullptr, 0), m_Tabelle(tabelle) {
  kwxui::SetzeId(this, 1542);
  setWindowTitle("Suche nach Orten/Postleitzahlen");
  auto* l = new QVBoxLayout(this);
  m_Text = new QLineEdit;
  kwxui::SetzeId(m_Text, 1551);
  l->addWidget(m_Text);
  m_Liste = new QListWidget;
  kwxui::SetzeId(m_Liste, 1539);
  m_Liste->setMinimumWidth(560);
  l->addWidget(m_Liste, 1);
  auto* sortiert = new QHBoxLayout;
  sortiert->addWidget(new QLabel("Liste sortiert nach :"));
  m_NachPlz = new QRadioButton("&Postleitzahlen");
  kwxui::SetzeId(m_NachPlz, 1540);
  m_NachOrt = new QRadioButton("&Ortsnamen");
  kwxui::SetzeId(m_NachOrt, 1541);
  sortiert->addWidget(m_NachPlz);
  sortiert->addWidget(m_NachOrt);
  sortiert->addStretch();
  l->addLayout(sortiert);
  auto* hinweis = new QLabel;
  kwxui::SetzeId(hinweis, 1552);
  hinweis->setStyleSheet("color: #ff0000;");
  hinweis->setVisible(false);
  l->addWidget(hinweis);
  auto* knoepfe = new QHBoxLayout;
  QPushButton* weiter = ErzeugeKnopf("&Weiter", kwxui::IDOK);
  weiter->setDefault(true);
  knoepfe->addWidget(weiter);
  knoepfe->addWidget(ErzeugeKnopf("Hilfe", 32773));
  knoepfe->addWidget(ErzeugeKnopf("Abbrechen", kwxui::IDCANCEL));
  l->addLayout(knoepfe);

  connect(m_Text, &QLineEdit::textChanged, this, [this] { OnTextGeaendert(); });
  for (QRadioButton* r : {m_NachPlz, m_NachOrt}) connect(r, &QRadioButton::clicked, this, [this] { OnSortierung(); });
  connect(m_Liste, &QListWidget::currentRowChanged, this, [this] { OnAuswahl(); });
  connect(m_Liste, &QListWidget::itemDoubleClicked, this, [this] { DialogSchliessen(); });
}

void CDlgOrteSearch::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  // A fixed-pitch font of the dialog's size, so the columns line up.
  QFont f = font();
  f.setFamily("Courier New");
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setWeight(QFont::Normal);
  m_Liste->setFont(f);
  // Every line has the same width: the list is as wide as one, so that the
  // places are read whole without scrolling sideways.
  m_Liste->addItem(QString::fromStdString(OrtsZeile(true, "", "", 9999999)));
  kwxui::ListeNachInhalt(m_Liste);
  m_Liste->clear();
  (m_nSortierung == 0 ? m_NachPlz : m_NachOrt)->setChecked(true);
}

void CDlgOrteSearch::OnTextGeaendert() {
  const std::string text = zv::text::toUpper(m_Text->text().toStdString());
  if (text.empty()) return;
  const std::string erster = zv::text::leftChars(text, 1);
  if (erster != m_strBuchstabe) {
    m_strBuchstabe = erster;
    FuelleListe();
    return;
  }
  const QString t = QString::fromStdString(text);
  for (int i = 0; i < m_Liste->count(); ++i)
    if (m_Liste->item(i)->text().startsWith(t, Qt::CaseInsensitive)) {
      m_Liste->setCurrentRow(i);
      break;
    }
  OnAuswahl();
}

void CDlgOrteSearch::FuelleListe() {
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_nSortierung = m_NachPlz->isChecked() ? 0 : 1;
  m_Liste->clear();
  if (t) {
    const bool nachPlz = m_nSortierung == 0;
    try {
      t->selectTag(nachPlz ? "PLZ" : "KEYORT");
      for (auto r = t->seek(m_strBuchstabe); r == zv::xbase::SeekResult::Found; r = t->seekNext(m_strBuchstabe)) {
        if (t->deleted()) continue;
        m_Liste->addItem(QString::fromStdString(
            OrtsZeile(nachPlz, m_Tabelle.FeldTextGetrimmt("PLZ"), m_Tabelle.FeldTextGetrimmt("ORT"), t->recno())));
      }
      t->selectTag("PLZ");
    } catch (const zv::xbase::Error& e) {
      ZeigeDbFehler(e);
    }
  }
  QApplication::restoreOverrideCursor();
}

void CDlgOrteSearch::OnAuswahl() {
  QListWidgetItem* z = m_Liste->currentItem();
  if (!z) return;
  const QString text = z->text().trimmed();
  m_nGewaehlt = text.mid(text.lastIndexOf(' ') + 1).toLong();
}

void CDlgOrteSearch::OnSortierung() {
  m_nSortierung = m_NachPlz->isChecked() ? 0 : 1;
  m_Liste->clear();
  m_strBuchstabe.clear();
  m_Text->setFocus();
}

void CDlgOrteSearch::DialogSchliessen() {
  OnAuswahl();
  done(kwxui::IDOK);
}

}  // namespace qgaeb
