#include "quote/ansichten/sonstigekosten.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/prompt.h"
#include "quote/ansichten/ansichttexte.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebtexte.h"
#include "quote/document/qebumgebung.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The cost lines: the lines of the sections named "Sonstige Kosten".
template <class F>
void FuerKostenzeilen(CQEBDoc& doc, F f) {
  const std::string name = qansicht::Text(qansicht::IDS_SONSTIGE_KOSTEN);
  for (auto& a : doc.Abschnitte)
    if (a->Bezeich.Text == name)
      for (auto& z : a->ArtikelListe)
        if (f(*z)) return;
}

// A stored text as one list entry: every line break becomes one blank.
std::string EineZeile(std::string t) {
  std::string aus;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
      aus += ' ';
      ++i;
    } else if (t[i] == '\r' || t[i] == '\n') {
      aus += ' ';
    } else {
      aus += t[i];
    }
  }
  return aus;
}
}  // namespace

// ---------------------------------------------------------- CDlgSonstige

CDlgSonstige::CDlgSonstige(QWidget* eltern, CQEBDoc& doc)
    : CKWXDialog(IDD, eltern, nullptr, EigenerPrompt), doc_(doc) {
  HilfeId = HILFE;
  setWindowTitle(QStringLiteral("Sonstige Kosten"));
  Anzahl.SetBeschreibung(IDC_ANZAHL, 0, 0, 0, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 0, IDS_QEB_BEREICH_ANZAHL, 0.0,
                         999.0);
  auto* l = new QVBoxLayout(this);
  text_ = new QPlainTextEdit(this);
  kwxui::SetzeId(text_, IDC_TEXT);
  text_->setAccessibleName(QStringLiteral("Text der Kosten"));
  text_->setMinimumSize(420, 70);
  text_->setTabChangesFocus(true);
  text_->installEventFilter(this);
  l->addWidget(text_);
  auto* g = new QGridLayout;
  kosten_ = new QComboBox(this);
  kwxui::SetzeId(kosten_, IDC_KOSTEN);
  kosten_->setAccessibleName(QStringLiteral("Vorhandene Kosten"));
  kosten_->setEnabled(false);
  g->addWidget(kosten_, 0, 0, 1, 3);
  aendern_ = new QPushButton(QStringLiteral("Ändern"), this);
  kwxui::SetzeId(aendern_, IDC_AENDERN);
  g->addWidget(aendern_, 0, 3);
  auto feld = [&](const char* text, int id, int zeile, int labelId = 0) {
    auto* label = new QLabel(QString::fromUtf8(text), this);
    if (labelId) kwxui::SetzeId(label, labelId);
    auto* e = new CParsedEdit(this);
    kwxui::SetzeId(e, id);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(120);
    label->setBuddy(e);
    g->addWidget(label, zeile, 0);
    g->addWidget(e, zeile, 1);
    return e;
  };
  anzahl_ = feld("Anzahl", IDC_ANZAHL, 1);
  preis_ = feld("Preis", IDC_PREIS, 2);
  auto* waehrung = new QLabel(Q(doc.Waehrung.Text), this);
  kwxui::SetzeId(waehrung, 1069);
  g->addWidget(waehrung, 2, 2);
  rabatt_ = feld("Rabatt", IDC_RABATT, 3, 1162);
  auto* prozent = new QLabel(QStringLiteral("%"), this);
  kwxui::SetzeId(prozent, 1255);
  g->addWidget(prozent, 3, 2);
  l->addLayout(g);
  auto* k = new QHBoxLayout;
  QPushButton* weiter = ErzeugeKnopf(QStringLiteral("&Weiter"), kwxui::IDOK);
  weiter->setDefault(true);
  k->addWidget(weiter);
  ausDb_ = ErzeugeKnopf(QStringLiteral("&Aus Datenb."), IDC_AUS_DB);
  k->addWidget(ausDb_);
  QPushButton* inDb = ErzeugeKnopf(QStringLiteral("&In Datenb."), IDC_IN_DB);
  k->addWidget(inDb);
  k->addWidget(ErzeugeKnopf(QStringLiteral("Hilfe"), IDC_HILFE));
  k->addWidget(ErzeugeKnopf(QStringLiteral("Abbruch"), kwxui::IDCANCEL));
  l->addLayout(k);
  connect(aendern_, &QPushButton::clicked, this, [this] { Aendern(); });
  connect(kosten_, &QComboBox::activated, this, [this](int i) { KostenGewaehlt(i); });
  connect(ausDb_, &QPushButton::clicked, this, [this] { AusDatenbank(); });
  connect(inDb, &QPushButton::clicked, this, [this] { InDatenbank(); });
}

CDlgSonstige::~CDlgSonstige() { Abbau = true; }

void CDlgSonstige::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  for (QWidget* w : {GetDlgItem(1162), GetDlgItem(1255), static_cast<QWidget*>(rabatt_)}) w->hide();
  preis_->SubclassWert(&doc_.KostenPreis, this);
  rabatt_->SubclassWert(&doc_.KostenRabatt, this);
  anzahl_->SubclassWert(&Anzahl, this);
  for (CWerte* w : std::initializer_list<CWerte*>{&doc_.KostenPreis, &doc_.KostenRabatt, &Anzahl}) WertAnmelden(w);
  FuerKostenzeilen(doc_, [this](CQebArtikel& z) {
    AktZeile = &z;
    if (!z.Bezeich1.Text.empty()) kosten_->addItem(Q(z.Bezeich1.Text));
    return false;
  });
  kosten_->setCurrentIndex(-1);
  if (kosten_->count() == 0) aendern_->setEnabled(false);
  WerteAustauschen(false);
  text_->setFocus();
}

bool CDlgSonstige::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::FocusIn) {
    text_->selectAll();
    text_->ensureCursorVisible();
  }
  return CKWXDialog::eventFilter(watched, event);
}

bool CDlgSonstige::DatenAustausch(bool speichern) {
  if (speichern) {
    Kostentext = text_->toPlainText().toStdString();
    Combotext = kosten_->currentText().toStdString();
  } else {
    text_->setPlainText(Q(Kostentext));
  }
  return true;
}

void CDlgSonstige::Aendern() {
  Aenderungsmodus = Aenderungsmodus ? 0 : 1;
  kosten_->setEnabled(Aenderungsmodus == 1);
  ausDb_->setEnabled(Aenderungsmodus == 0);
}

void CDlgSonstige::KostenGewaehlt(int index) {
  if (index < 0) return;
  WerteAustauschen(true);
  const std::string t = kosten_->itemText(index).toStdString();
  FuerKostenzeilen(doc_, [&](CQebArtikel& z) {
    if (z.Bezeich1.Text != t) return false;
    AktZeile = &z;
    return true;
  });
  if (AktZeile && AktZeile->Bezeich1.Text == t) {
    Kostentext = AktZeile->Bezeich1.Text;
    doc_.KostenPreis.Wert = AktZeile->Preis.Wert;
    doc_.KostenRabatt.Wert = AktZeile->Rabatt.Wert;
  }
  aendern_->setEnabled(false);
  WerteAustauschen(false);
}

void CDlgSonstige::AusDatenbank() {
  CDlgSonDb dlg(this);
  if (dlg.exec() != kwxui::IDOK) return;
  WerteAustauschen(true);
  doc_.KostenPreis.Wert = IstEuroWaehrung(doc_.Waehrung.Text) ? dlg.Euro : dlg.Dem;
  Kostentext = dlg.Text;
  WerteAustauschen(false);
}

void CDlgSonstige::InDatenbank() {
  if (!WerteAustauschen(true)) return;
  CDaBa* db = QebUmgebung().Katalog;
  if (!db) return;
  const QebPreispaar p = PreisInBeidenWaehrungen(doc_.KostenPreis.Wert, IstEuroWaehrung(doc_.Waehrung.Text));
  db->SaveKosten(-1, Kostentext, &p.National, &p.Euro);
}

void CDlgSonstige::DialogSchliessen() {
  if (!WerteAustauschen(true)) return;
  if (Ergebnis != kwxui::IDOK) {
    done(Ergebnis);
    return;
  }
  if (doc_.KostenPreis.Wert > 0.0) {
    done(kwxui::IDOK);
    return;
  }
  // The focus first: the price field's own hint would replace the warning.
  preis_->setFocus();
  ZeigeWarnung(qansicht::Text(qansicht::IDS_PREIS_FEHLT));
}

// -------------------------------------------------------------- CDlgSonDb

CDlgSonDb::CDlgSonDb(QWidget* eltern) : CKWXDialog(IDD, eltern, nullptr, KeinPrompt) {
  setWindowTitle(QStringLiteral("Kosten"));
  auto* l = new QVBoxLayout(this);
  liste_ = new QListWidget(this);
  kwxui::SetzeId(liste_, IDC_LISTE);
  liste_->setMinimumSize(420, 200);
  l->addWidget(liste_);
  auto* k = new QHBoxLayout;
  QPushButton* weiter = ErzeugeKnopf(QStringLiteral("&Weiter"), kwxui::IDOK);
  weiter->setDefault(true);
  k->addWidget(weiter);
  k->addWidget(ErzeugeKnopf(QStringLiteral("Abbruch"), kwxui::IDCANCEL));
  auto* loeschen = new QPushButton(QStringLiteral("&Löschen"), this);
  kwxui::SetzeId(loeschen, IDC_LOESCHEN);
  connect(loeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
  k->addWidget(loeschen);
  l->addLayout(k);
  connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

void CDlgSonDb::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  CDaBa* db = QebUmgebung().Katalog;
  if (db)
    for (const std::string& t : db->KostenTexte()) liste_->addItem(Q(EineZeile(t)));
  if (liste_->count() > 0) liste_->setCurrentRow(0);
}

void CDlgSonDb::DialogSchliessen() {
  Auswahl = liste_->currentRow();
  if (Ergebnis == kwxui::IDOK && Auswahl >= 0 && liste_->currentItem() && liste_->currentItem()->isSelected())
    if (CDaBa* db = QebUmgebung().Katalog) db->LoadKosten(Auswahl + 1, Text, Dem, Euro);
  done(Ergebnis);
}

void CDlgSonDb::Loeschen() {
  const int i = liste_->currentRow();
  if (i < 0 || !liste_->currentItem() || !liste_->currentItem()->isSelected()) return;
  delete liste_->takeItem(i);
  // The entry before it; none after the first one.
  liste_->setCurrentRow(i - 1);
  if (i - 1 < 0) liste_->clearSelection();
  if (CDaBa* db = QebUmgebung().Katalog) db->DeleteKosten(i + 1);
}
