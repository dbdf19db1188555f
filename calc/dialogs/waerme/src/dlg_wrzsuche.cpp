/*
 * Searches the heat generator database by criteria and leaves the number of the chosen record in
 * GewaehlterSatz. OnSuchen turns the controls into a filter, walks the filtered relation and adds
 * a row for each hit, with the record number as its user data. Selecting a row moves the shared
 * table to that record, fills the info window beside the list and decides whether deleting is
 * offered. Deleting only marks a record; done packs the table and works out the new number of the
 * chosen record before that.
 */
#include "calc/dialogs/waerme/dlg_wrzsuche.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "calc/dialogs/waerme/waerme_datenbank.h"
#include "calc/dialogs/waerme/wrztyp.h"
#include "calc/plant/aufbau.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/herstell_tabelle.h"
#include "calc/tables/waermedb_tabelle.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"
#include "platform/xbase/relation.h"
#include "platform/xbase/table.h"

namespace zv::dlg::waerme {

namespace {
// Null without a database, without the table or while the table is not open. It is fetched anew at
// each use, so callers test it every time.
CWaermeDBTabelle* Wdb() {
  CDatenbank* db = zv::plant::Datenbank();
  return db && db->m_pWaermeDB && db->m_pWaermeDB->IstOffen() ? db->m_pWaermeDB.get() : nullptr;
}
// The first entry of the manufacturer list; OnSuchen takes index 0, like no selection, as no
// restriction.
const QString kAlle = QStringLiteral("----- alle");
}  // namespace

CdlgWrzSuche::CdlgWrzSuche(QWidget* parent) : CKWXDialog(487, parent, nullptr, EigenerPrompt) {
  setWindowTitle(QStringLiteral("Suche nach Feuerstätten"));
  Titel = "Suche nach Feuerstätten";
  HilfeId = 158;
  // The four values are only described here, by the ids of their fields; OnInitDialog ties them to
  // the fields made below.
  von_.SetBeschreibung(1138, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 0, 0, 0.0, 0.0);
  bis_.SetBeschreibung(1139, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 0, 0, 0.0, 0.0);
  jahr_.SetBeschreibung(1040, 0, 40, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0.0, 0.0);
  typ_.SetBeschreibung(1220, 0, 40, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0.0, 0.0);

  auto* haupt = new QVBoxLayout(this);
  auto* g = new QGroupBox(QStringLiteral("Suchkriterien"), this);
  kwxui::SetzeId(g, 1310);
  auto* l = new QGridLayout(g);
  brennstoff_ = new QComboBox(g);
  kwxui::SetzeId(brennstoff_, 1140);
  hersteller_ = new QComboBox(g);
  kwxui::SetzeId(hersteller_, 1647);
  auto edit = [&](int id) {
    auto* e = new CParsedEdit(g);
    kwxui::SetzeId(e, id);
    return e;
  };
  l->addWidget(new QLabel(QStringLiteral("Brennstoffart"), g), 0, 0);
  l->addWidget(brennstoff_, 0, 1, 1, 3);
  l->addWidget(new QLabel(QStringLiteral("Hersteller"), g), 1, 0);
  l->addWidget(hersteller_, 1, 1, 1, 3);
  l->addWidget(new QLabel(QStringLiteral("Nennwärmeleistung von"), g), 2, 0);
  l->addWidget(edit(1138), 2, 1);
  l->addWidget(new QLabel(QStringLiteral("bis"), g), 2, 2);
  auto* bisZeile = new QHBoxLayout;
  bisZeile->addWidget(edit(1139));
  bisZeile->addWidget(new QLabel(QStringLiteral("kW"), g));
  l->addLayout(bisZeile, 2, 3);
  l->addWidget(new QLabel(QStringLiteral("Erfassungsjahr"), g), 3, 0);
  l->addWidget(edit(1040), 3, 1);
  brennwert_ = new QCheckBox(QStringLiteral("Brennwertgeräte"), g);
  kwxui::SetzeId(brennwert_, 1152);
  l->addWidget(brennwert_, 3, 3);
  l->addWidget(new QLabel(QStringLiteral("Typenbezeichnung"), g), 4, 0);
  l->addWidget(edit(1220), 4, 1, 1, 3);
  aehnlich_ = new QRadioButton(QStringLiteral("Ähnliche Bezeichnung"), g);
  kwxui::SetzeId(aehnlich_, 1745);
  teil_ = new QRadioButton(QStringLiteral("Teil der Bezeichnung"), g);
  kwxui::SetzeId(teil_, 1746);
  aehnlich_->setChecked(true);
  l->addWidget(aehnlich_, 5, 1);
  l->addWidget(teil_, 5, 2, 1, 2);
  auto* suchen = new QPushButton(QStringLiteral("Suchen"), g);
  kwxui::SetzeId(suchen, 1239);
  l->addWidget(suchen, 0, 4, 2, 1);
  haupt->addWidget(g);

  liste_ = new QTreeWidget(this);
  kwxui::SetzeId(liste_, 1395);
  liste_->setColumnCount(4);
  liste_->setHeaderLabels({QStringLiteral("Hersteller"), QStringLiteral("Typ"), QStringLiteral("Brennstoff"),
                           QStringLiteral("Leistung")});
  liste_->headerItem()->setTextAlignment(3, Qt::AlignRight);
  liste_->setRootIsDecorated(false);
  liste_->setSelectionMode(QAbstractItemView::SingleSelection);
  liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
  liste_->setSortingEnabled(true);
  liste_->sortByColumn(0, Qt::AscendingOrder);
  // Keeps the list sorted by manufacturer: a click on a heading does not change the order.
  liste_->header()->setSectionsClickable(false);
  liste_->setMinimumHeight(160);
  haupt->addWidget(liste_, 1);

  auto* unten = new QHBoxLayout;
  unten->addWidget(new QLabel(QStringLiteral("Anzahl Feuerstätten"), this));
  anzahl_ = new QLineEdit(this);
  kwxui::SetzeId(anzahl_, 1041);
  anzahl_->setReadOnly(true);
  anzahl_->setMaximumWidth(60);
  unten->addWidget(anzahl_);
  unten->addStretch();
  // Id 3 deletes a fireplace entered by hand here, it does not abort.
  loeschen_ = ErzeugeEigenenKnopf(QStringLiteral("&Löschen"), 3);
  loeschen_->hide();
  unten->addWidget(loeschen_);
  for (auto [text, id] : {std::pair{"Export", 1730}, std::pair{"Duplikate...", 1778}, std::pair{"Check...", 1438}}) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    kwxui::SetzeId(b, id);
    b->hide();
  }
  unten->addWidget(ErzeugeKnopf(QStringLiteral("Über&nehmen"), kwxui::IDOK));
  unten->addWidget(ErzeugeKnopf(QStringLiteral("Abbrechen"), kwxui::IDCANCEL));
  auto* hilfe = new QPushButton(QStringLiteral("Hilfe"), this);
  kwxui::SetzeId(hilfe, 32773);
  connect(hilfe, &QPushButton::clicked, this, [this] { OnHilfe(); });
  unten->addWidget(hilfe);
  haupt->addLayout(unten);
  resize(590, 520);

  SetBlauerText(1310);
  connect(brennstoff_, qOverload<int>(&QComboBox::activated), this, [this] { FuelleHerstellerListe(); });
  connect(suchen, &QPushButton::clicked, this, [this] { OnSuchen(); });
  connect(loeschen_, &QPushButton::clicked, this, [this] { OnLoeschen(); });
  connect(liste_, &QTreeWidget::currentItemChanged, this, [this] { OnAuswahlGeaendert(); });
  connect(liste_, &QTreeWidget::itemDoubleClicked, this, [this] { DialogSchliessen(); });
}

// info_ is created without a parent, so Qt does not delete it along with the dialog.
CdlgWrzSuche::~CdlgWrzSuche() { delete info_; }

// Index 0 is the entry for all fuels and -1 means no selection; both give -1.
int CdlgWrzSuche::BrennstoffNr() const {
  const int i = brennstoff_->currentIndex();
  return i > 0 ? brennstoff_->itemData(i).toInt() : -1;
}

void CdlgWrzSuche::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  for (auto [v, id] : {std::pair<CWerte*, int>{&von_, 1138}, {&bis_, 1139}, {&jahr_, 1040}, {&typ_, 1220}}) {
    if (auto* e = dynamic_cast<CParsedEdit*>(GetDlgItem(id))) e->SubclassWert(v, this);
    WertAnmelden(v);
  }
  {
    const QSignalBlocker sperre(brennstoff_);
    brennstoff_->addItem(QString::fromStdString(zv::text::loadString(10780).empty() ? "alle"
                                                                                    : zv::text::loadString(10780)),
                         -1);
    // Letzte is the last index in use, not a count; the second test keeps the loop within
    // kMaxBrennstoffe.
    for (int i = 0; i <= g_Brennstoffe.Letzte && i < kMaxBrennstoffe; ++i) {
      const int nr = static_cast<int>(g_Brennstoffe.Zeilen[i].BRSTNR);
      brennstoff_->addItem(QString::fromStdString(zv::text::loadString(g_Brennstoffe.Zeilen[i].NameId)), nr);
      if (nr == VorgabeBrennstoff) brennstoffIndex_ = brennstoff_->count() - 1;
    }
  }
  info_ = new CDlgWrzInfo(nullptr);
  info_->hide();
  // Selects the default fuel noted in brennstoffIndex_. It has to come before
  // FuelleHerstellerListe, which begins with a store: the other way round, the first entry of the
  // list would replace the default.
  WerteAustauschen(false);
  FuelleHerstellerListe();
}

bool CdlgWrzSuche::DatenAustausch(bool speichern) {
  if (speichern) {
    brennstoffIndex_ = brennstoff_->currentIndex();
  } else {
    const QSignalBlocker sperre(brennstoff_);
    if (brennstoffIndex_ >= 0 && brennstoffIndex_ < brennstoff_->count()) brennstoff_->setCurrentIndex(brennstoffIndex_);
  }
  return true;
}

void CdlgWrzSuche::FuelleHerstellerListe() {
  WerteAustauschen(true);
  const int nr = BrennstoffNr();
  // Read before clear() empties the list, so the chosen manufacturer survives a change of fuel if
  // the new list has it too. Otherwise findText gives -1 and nothing is selected, which searches
  // all manufacturers. VorgabeHersteller counts only while nothing was selected before.
  const QString vorher = hersteller_->currentIndex() >= 0 ? hersteller_->currentText() : QString();
  hersteller_->clear();
  hersteller_->addItem(kAlle, 0);
  CDatenbank* db = zv::plant::Datenbank();
  std::vector<ListenEintrag> liste;
  if (db && db->m_pHerstell && db->m_pHerstell->IstOffen()) liste = HerstellerListe(*db->m_pHerstell, nr);
  std::sort(liste.begin(), liste.end(), [](const ListenEintrag& a, const ListenEintrag& b) { return a.text < b.text; });
  for (const ListenEintrag& e : liste)
    hersteller_->addItem(QString::fromStdString(e.text), QVariant::fromValue<qlonglong>(e.satz));
  const QString wahl = vorher.isEmpty() ? QString::fromStdString(VorgabeHersteller) : vorher;
  const int i = wahl.isEmpty() ? -1 : hersteller_->findText(wahl, Qt::MatchExactly | Qt::MatchCaseSensitive);
  hersteller_->setCurrentIndex(i);
}

void CdlgWrzSuche::OnSuchen() {
  info_->hide();
  WerteAustauschen(true);
  CWaermeDBTabelle* wdb = Wdb();
  liste_->hide();
  liste_->clear();
  // Each way out after the list is hidden has to run this, or the list stays invisible and the
  // count is the old one.
  auto ende = [this] {
    liste_->show();
    anzahl_->setText(QString::number(liste_->topLevelItemCount()));
  };
  SuchKriterien k;
  k.brennstoffNr = BrennstoffNr();
  if (hersteller_->currentIndex() > 0) k.hersteller = hersteller_->currentText().toStdString();
  k.qnVon = von_.Wert;
  k.qnBis = bis_.Wert;
  k.baujahr = jahr_.Text;
  k.brennwert = brennwert_->isChecked();
  k.typ = typ_.Text;
  k.typModus = teil_->isChecked() ? 1 : 0;
  CAufBauE* aufbau = zv::plant::Abfrage().Aufbau();
  k.feuerstaettenArt = aufbau ? aufbau->FeuerstaettenArt() : 0;
  ausdruck_ = SuchAusdruck(k);
  // Takes the limits back from k once SuchAusdruck has worked with it, so the fields show those of
  // the search at the next WerteAustauschen(false).
  von_.Wert = k.qnVon;
  bis_.Wert = k.qnBis;
  // The bare filter for undeleted records means that no criterion was entered; only a Yes goes on
  // to list everything.
  if (ausdruck_ == kNurUngeloeschte &&
      kwx::messages().messageBox("Sie haben keine Suchkriterien eingegeben!\nWenn Sie auf <JA> klicken, werden alle "
                                 "Feuerstätten angezeigt. Dies kann je nach Leistung des Computers einige Minuten "
                                 "dauern.\nWählen Sie <NEIN> um Suchkriterien einzugeben.",
                                 {}, kwx::Buttons::YesNo, kwx::Icon::Question) != kwx::Answer::Yes) {
    brennstoff_->setFocus();
    ende();
    return;
  }
  if (wdb == nullptr || wdb->Relation() == nullptr) {
    ende();
    return;
  }
  // Override cursors are stacked, so from here on each way out has to restore this one.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  wdb->Tabelle()->selectTag("PRIM_E");
  wdb->SetFilterWaermeDB(ausdruck_, {});
  zv::xbase::Relation& rel = *wdb->Relation();
  if (!rel.top()) {
    QApplication::restoreOverrideCursor();
    kwx::messages().messageBox("Es wurden keine passenden Feuerstättendaten gefunden.", {}, kwx::Buttons::Ok,
                               kwx::Icon::Information);
    ende();
    WerteAustauschen(false);
    return;
  }
  // With sorting on, rows would be put in order again while they are being filled; it is switched
  // back on after the last one.
  liste_->setSortingEnabled(false);
  do {
    const std::string typ = wdb->Spalte("TYP").Text();
    // In a do loop, continue goes on to rel.skip(), so a record left out here still leads to the
    // next one. The count shown later is that of the rows, without these records.
    if (k.typModus == 1 && !TeilDerBezeichnung(typ, k.typ)) continue;
    const int brst = static_cast<int>(wdb->Spalte("BRST").Ganz());
    // The record holds only the number of the fuel; one that g_Brennstoffe does not have leaves
    // the column blank.
    std::string fuel;
    for (int i = 0; i <= g_Brennstoffe.Letzte && i < kMaxBrennstoffe; ++i)
      if (static_cast<int>(g_Brennstoffe.Zeilen[i].BRSTNR) == brst) {
        fuel = zv::text::loadString(g_Brennstoffe.Zeilen[i].NameId);
        break;
      }
    auto* zeile = new QTreeWidgetItem(liste_);
    zeile->setText(0, QString::fromStdString(wdb->Spalte("HERSTELLER").Text()));
    zeile->setText(1, QString::fromStdString(typ));
    zeile->setText(2, QString::fromStdString(fuel));
    zeile->setText(3, QString::fromStdString(LeistungsText(wdb->Spalte("TLFLAG").Zahl() != 0.0,
                                                           wdb->Spalte("QN_TL").Zahl(), wdb->Spalte("QN").Zahl())));
    zeile->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    // Ties the row to its record whatever the sort order; selecting, deleting and taking over all
    // read it. OnLoeschen sets it to 0 for a deleted row.
    zeile->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(wdb->Tabelle()->recno()));
  } while (rel.skip());
  liste_->setSortingEnabled(true);
  liste_->sortByColumn(0, Qt::AscendingOrder);
  wdb->Tabelle()->selectTag("KEY_H");
  QApplication::restoreOverrideCursor();
  ende();
  WerteAustauschen(false);
  // A quarter of the list each, wider where a name needs it: the list then
  // grows to show all four whole.
  const int breite = liste_->viewport()->width() / 4;
  // The list is visible again by now, so its width can be used: a viewport of 560 gives each
  // column 140.
  for (int c = 0; c < 4; ++c) liste_->setColumnWidth(c, breite);
  kwxui::ListeNachInhalt(liste_);
}

void CdlgWrzSuche::OnAuswahlGeaendert() {
  QTreeWidgetItem* z = liste_->currentItem();
  CWaermeDBTabelle* wdb = Wdb();
  // No current row, as in an emptied list, leaves nothing to show.
  if (z == nullptr || wdb == nullptr) return;
  const long satz = z->data(0, Qt::UserRole).toLongLong();
  // The order of the tests counts: GeheZu moves the table, and deleted() speaks of the record the
  // table then stands on. The lines below read from that same record.
  if (satz <= 0 || !wdb->GeheZu(satz) || wdb->Tabelle()->deleted()) {
    loeschen_->hide();
    return;
  }
  info_->ZeigeWaermeerzeuger(*wdb);
  const QPoint oben = liste_->mapToGlobal(QPoint(liste_->width(), 0));
  info_->move(oben);
  // While the dialog itself is not visible the info window stays hidden, so it cannot appear
  // alone.
  if (isVisible() && info_->isHidden()) info_->show();
  loeschen_->setVisible(wdb->Spalte("HAND").Logisch());
}

void CdlgWrzSuche::OnLoeschen() {
  QTreeWidgetItem* z = liste_->currentItem();
  CWaermeDBTabelle* wdb = Wdb();
  if (z == nullptr || wdb == nullptr) return;
  if (kwx::messages().messageBox("Soll die Feuerstätte tatsächlich gelöscht werden ?", {}, kwx::Buttons::YesNoDefaultNo,
                                 kwx::Icon::Question) != kwx::Answer::Yes)
    return;
  const long satz = z->data(0, Qt::UserRole).toLongLong();
  if (satz > 0 && wdb->GeheZu(satz)) {
    // Only sets the mark: the record keeps its place until done packs the table, so the numbers in
    // the other rows remain right.
    wdb->Tabelle()->setDeleted(true);
    wdb->Tabelle()->flush();
  }
  // The row stays in the list, but with 0 it leads to no record any more, and taking it over gives
  // 0.
  z->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(0));
  z->setText(1, QStringLiteral("*"));
  info_->hide();
  loeschen_->hide();
  geloescht_ = true;
}

void CdlgWrzSuche::DialogSchliessen() {
  // The current row need not be selected; GewaehlterSatz then keeps the value it had.
  if (QTreeWidgetItem* z = liste_->currentItem(); z != nullptr && z->isSelected())
    GewaehlterSatz = z->data(0, Qt::UserRole).toLongLong();
  Ergebnis = 1;
  done(1);
}

void CdlgWrzSuche::done(int r) {
  info_->hide();
  // Records deleted here go for good now; packing renumbers the records,
  // so the record taken over is counted anew first.
  if (geloescht_)
    if (CWaermeDBTabelle* wdb = Wdb()) {
      // With records 3 and 7 deleted, record 10 is number 8 in the packed table, and the old
      // number would lead to a different heat generator. r is not looked at: deletions are carried
      // out whatever the result of the dialog.
      GewaehlterSatz = SatzNachPacken(*wdb, GewaehlterSatz);
      zv::plant::Datenbank()->PackeTabelle(*wdb);
      // Keeps a further call from packing the table again.
      geloescht_ = false;
    }
  CKWXDialog::done(r);
}

}  // namespace zv::dlg::waerme
