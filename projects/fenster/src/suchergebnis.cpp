#include "projects/fenster/suchergebnis.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "platform/text/codepage.h"
#include "projects/druck/ergebnismail.h"
#include "projects/druck/ergebnisprint.h"
#include "projects/fenster/druckdialoge.h"
#include "projects/fenster/suchformular.h"
#include "projects/model/qeb_aufruf.h"
#include "projects/model/suchdokument.h"

namespace varnprj {
namespace {

struct Spalte {
  int id;
  const char* kopf;
  int breite;  // dialog units
  bool rechts;
};
// The columns in the order of the list.
const Spalte kSpalten[] = {
    {kSpalteProjektNr, "Projektnr.", 49, false},     {kSpalteKundenNr, "Kundennr.", 49, false},
    {kSpalteKundenName, "Kundenname1", 74, false},   {kSpalteBauvorhaben, "Bauvorhaben", 124, false},
    {kSpalteProjektpreis, "Projektpreis", 46, true}, {kSpalteAngebotspreis, "Angeb.-Preis", 46, true},
    {kSpalteStatus, "Status", 50, false},            {kSpalteAenderung, "letzte Änderung", 54, false},
};

const char* const kSortAusdruck[4] = {kSortProjektNr, kSortKundenNr, kSortKundenName, kSortBauvorhaben};

QPushButton* Knopf(QWidget* eltern, const char* text, int id) {
  auto* b = new QPushButton(QString::fromUtf8(text), eltern);
  kwxui::SetzeId(b, id);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

CDlgSuchergebnis::CDlgSuchergebnis(CVarnPROJEKTView& view, QWidget* eltern)
    : QDialog(eltern), m_View(view), m_Doc(view.Dokument()) {
  kwxui::SetzeId(this, 131);
  setWindowTitle("Suchergebnis");
  auto* haupt = new QVBoxLayout(this);

  auto* oben = new QHBoxLayout;
  auto* krit = new QGroupBox("Suchkriterien", this);
  kwxui::SetzeId(krit, 1034);
  krit->setStyleSheet("QGroupBox { color: blue; }");
  auto* kl = new QHBoxLayout(krit);
  m_pSortierung = new QButtonGroup(this);
  const std::pair<const char*, int> knoepfe[] = {
      {"&Projektnummer", 1025}, {"Kunden&nummer", 1030}, {"&Kundenname1", 1031}, {"Ba&uvorhaben", 1026}};
  for (int i = 0; i < 4; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(knoepfe[i].first), krit);
    kwxui::SetzeId(r, knoepfe[i].second);
    m_pSortierung->addButton(r, i);
    kl->addWidget(r);
  }
  m_pSortierung->button(0)->setChecked(true);
  m_pSuchtext = new QLineEdit(krit);
  kwxui::SetzeId(m_pSuchtext, 1033);
  m_pSuchtext->setAccessibleName(QStringLiteral("Suchbegriff"));
  kl->addWidget(m_pSuchtext, 1);
  oben->addWidget(krit, 1);
  auto* preise = new QLabel("Preise in", this);
  auto* waehrung = new QLabel(QString::fromStdString(m_Doc.Waehrung), this);
  kwxui::SetzeId(waehrung, 1069);
  oben->addWidget(preise);
  oben->addWidget(waehrung);
  haupt->addLayout(oben);

  // The list in the place of the placeholder 1000.
  m_pGrid = new QTableWidget(0, 8, this);
  m_pGrid->setAccessibleName(QStringLiteral("Gefundene Projekte"));
  kwxui::SetzeId(m_pGrid, 1000);
  m_pGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_pGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_pGrid->verticalHeader()->hide();
  // Dialog units: a quarter of the average character width across, an
  // eighth of the font's height down.
  const int zeichen = fontMetrics().averageCharWidth();
  const int zeile = fontMetrics().height();
  QHeaderView* koepfe = m_pGrid->horizontalHeader();
  int breite = 0;
  for (int i = 0; i < 8; ++i) {
    auto* kopf = new QTableWidgetItem(QString::fromUtf8(kSpalten[i].kopf));
    m_pGrid->setHorizontalHeaderItem(i, kopf);
    // A column never narrower than its head.
    const int b = std::max(kSpalten[i].breite * zeichen / 4 + 12,
                           koepfe->fontMetrics().horizontalAdvance(kopf->text()) + 4 * zeichen);
    m_pGrid->setColumnWidth(i, b);
    breite += b;
  }
  m_pGrid->setMinimumSize(std::max(518 * zeichen / 4, breite + 2 * m_pGrid->frameWidth()), 237 * zeile / 8);
  haupt->addWidget(m_pGrid, 1);

  auto* unten = new QHBoxLayout;
  auto* bearbeiten = Knopf(this, "&Bearbeiten", 1019);
  auto* vorschau = Knopf(this, "&Vorschau", 1028);
  auto* drucken = Knopf(this, "&Drucken", 1027);
  auto* mailen = Knopf(this, "&Mailen", 1029);
  auto* abbrechen = Knopf(this, "Abbre&chen", 2);
  for (auto* b : {bearbeiten, vorschau, drucken, mailen}) unten->addWidget(b);
  unten->addStretch(1);
  unten->addWidget(abbrechen);
  haupt->addLayout(unten);

  connect(bearbeiten, &QPushButton::clicked, this, [this] { LadeProjektInQEB(); });
  connect(vorschau, &QPushButton::clicked, this, [this] { OnVorschau(); });
  connect(drucken, &QPushButton::clicked, this, [this] { OnDrucken(); });
  connect(mailen, &QPushButton::clicked, this, [this] { OnMailen(); });
  connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_pSortierung, &QButtonGroup::idClicked, this, [this](int id) { Sortiere(id); });
  connect(m_pSuchtext, &QLineEdit::textChanged, this, [this] {
    if (!m_bFuellen) OnSuchtextGeaendert();
  });
  connect(m_pGrid, &QTableWidget::cellDoubleClicked, this, [this] { LadeProjektInQEB(); });

  FrageDruckoptionen = [this] {
    CDlgDrkOptionen dlg(m_Doc, this);
    return dlg.exec() == QDialog::Accepted;
  };
  Drucken = [this](int modus) {
    CErgebnisPrint druck;
    druck.Drucke(modus, m_Doc);
  };
  FuelleListe();
}

void CDlgSuchergebnis::FuelleListe() {
  m_pGrid->setRowCount(0);
  m_pGrid->setRowCount(static_cast<int>(m_Doc.Ergebnis.size()));
  for (int r = 0; r < static_cast<int>(m_Doc.Ergebnis.size()); ++r) {
    for (int c = 0; c < 8; ++c) {
      std::string text;
      m_Doc.Ergebnis[r]->GetText(kSpalten[c].id, text);
      auto* item = new QTableWidgetItem(QString::fromStdString(text));
      if (kSpalten[c].rechts) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      m_pGrid->setItem(r, c, item);
    }
  }
  if (m_pGrid->rowCount() > 0) m_pGrid->selectRow(0);
}

int CDlgSuchergebnis::AktuelleZeile() const {
  const auto sel = m_pGrid->selectionModel()->selectedRows();
  return sel.isEmpty() ? -1 : sel.first().row();
}

void CDlgSuchergebnis::Sortiere(int kriterium) {
  m_nKriterium = kriterium;
  m_bFuellen = true;
  m_pSuchtext->clear();
  m_bFuellen = false;
  m_pGrid->setRowCount(0);
  m_Doc.LeereErgebnisliste();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_Doc.SucheAusfuehren(m_View.Filter(), m_Doc.Kriterien.Schlagwort, m_View.ErsterJahr(), m_View.LetzterJahr(),
                        kSortAusdruck[kriterium]);
  QApplication::restoreOverrideCursor();
  FuelleListe();
}

void CDlgSuchergebnis::OnSuchtextGeaendert() {
  m_nKriterium = std::max(0, m_pSortierung->checkedId());
  const std::string such = zv::text::toUpper(m_pSuchtext->text().toStdString());
  const std::size_t laenge = zv::text::charCount(such);
  for (int r = 0; r < static_cast<int>(m_Doc.Ergebnis.size()); ++r) {
    const CPrjDaten& z = *m_Doc.Ergebnis[r];
    std::string text;
    switch (m_nKriterium) {
      case 1: text = z.KundenNr.substr(std::min(z.KundenNr.find_first_not_of(' '), z.KundenNr.size())); break;
      case 2: text = z.KundenName; break;
      case 3: text = z.Bauvorhaben; break;
      default: text = z.ProjektNr; break;
    }
    text = zv::text::toUpper(text);
    if (zv::text::charCount(text) < laenge) continue;  // a longer search text never matches
    if (zv::text::leftChars(text, laenge) == such) {
      m_pGrid->selectRow(r);
      m_pGrid->scrollToItem(m_pGrid->item(r, 0));
      return;
    }
  }
  kwx::messages().messageBox("Es konnte kein entsprechendes Projekt\nin der Liste gefunden werden.", "",
                             kwx::Buttons::Ok, kwx::Icon::Information);
}

void CDlgSuchergebnis::LadeProjektInQEB() {
  const int r = AktuelleZeile();
  if (r < 0 || r >= static_cast<int>(m_Doc.Ergebnis.size())) return;
  const CPrjDaten& z = *m_Doc.Ergebnis[r];
  // The year is the one whose table holds the project.
  OeffneProjektInQEB(DdeObjekt(), z.ProjektNr, z.Jahr);
}

void CDlgSuchergebnis::OnVorschau() {
  if (FrageDruckoptionen && FrageDruckoptionen() && Drucken) Drucken(5);
}

void CDlgSuchergebnis::OnDrucken() {
  if (FrageDruckoptionen && FrageDruckoptionen() && Drucken) Drucken(4);
}

void CDlgSuchergebnis::OnMailen() {
  if (!FrageDruckoptionen || !FrageDruckoptionen()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ErgebnisMail m = SendeErgebnisliste(m_Doc);
  QApplication::restoreOverrideCursor();
  if (!m.ok)
    kwx::messages().messageBox(m.meldung, "", kwx::Buttons::Ok, kwx::Icon::Warning);
  else if (m.senden.kind == zv::mail::SendResult::Kind::WrittenAsEml)
    // No mail program took it: the user learns where the message is.
    kwx::messages().messageBox(zv::mail::emlNotice(m.senden.emlPath), "", kwx::Buttons::Ok,
                               kwx::Icon::Information);
}

}  // namespace varnprj
