#include "quote/ansichten/artikelwahl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "kwxlib/ui/prompt.h"
#include "platform/text/cformat.h"
#include "platform/xbase/table.h"
#include "quote/ansichten/ansichttexte.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/document/schnelluebernahme.h"

namespace {
constexpr int kDatenRolle = Qt::UserRole + 1;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

CWarteCursor::CWarteCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
CWarteCursor::~CWarteCursor() { QApplication::restoreOverrideCursor(); }

// --------------------------------------------------------- CArtikelListe

CArtikelListe::CArtikelListe(QWidget* eltern) : CKWXListCtrl(eltern) {
  setSortingEnabled(false);
  header()->setSectionsClickable(false);
}

void CArtikelListe::Spalten(const std::vector<Spalte>& spalten) {
  clear();
  setColumnCount(int(spalten.size()));
  QStringList koepfe;
  for (const Spalte& s : spalten) koepfe << Q(qansicht::Text(s.TextId));
  setHeaderLabels(koepfe);
  for (int i = 0; i < int(spalten.size()); ++i) {
    setColumnWidth(i, spalten[std::size_t(i)].Breite);
    headerItem()->setTextAlignment(i, spalten[std::size_t(i)].Rechts ? Qt::AlignRight : Qt::AlignLeft);
  }
  AnInhaltAnpassen();
}

void CArtikelListe::AnInhaltAnpassen() { kwxui::ListeNachInhalt(this); }

void CArtikelListe::Leeren() { clear(); }

const std::string& CSystemNamen::Name(int sysNr) {
  if (sysNr != vorher_) {
    if (leer_) name_.clear();
    SystemNameZuNr(systeme_, sysNr, name_);
  }
  vorher_ = sysNr;
  return name_;
}

void CArtikelListe::HinzuKatalog(CItemData* d, const KatalogZeile& z, const std::string& schluessel,
                                 const std::string& systemName, bool mitTexten) {
  d->Texte[0] = schluessel;
  if (mitTexten) {
    d->Texte[1] = z.Bezeich;
    d->Texte[2] = z.Bezeich2;
  }
  d->Texte[3] = z.Match;
  d->Texte[4] = z.Sort;
  d->Anzahl = 1.0;
  d->SatzNr = int(z.Satz);
  Hinzu(d, {schluessel, z.Match, z.Bezeich, systemName, zv::text::format("%d", z.Durchm),
            KatalogPreisText(z.Euro, DokumentInEuro())});
}

void CArtikelListe::Hinzu(CItemData* daten, const std::vector<std::string>& texte) {
  auto* item = new QTreeWidgetItem(this);
  for (int i = 0; i < int(texte.size()); ++i) {
    item->setText(i, Q(texte[std::size_t(i)]));
    if (headerItem()->textAlignment(i) & Qt::AlignRight) item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
  }
  item->setData(0, kDatenRolle, QVariant::fromValue(static_cast<void*>(daten)));
}

void CArtikelListe::Sortieren(int schluessel) {
  std::vector<QTreeWidgetItem*> items;
  while (topLevelItemCount() > 0) items.push_back(takeTopLevelItem(0));
  auto daten = [](QTreeWidgetItem* i) { return static_cast<CItemData*>(i->data(0, kDatenRolle).value<void*>()); };
  std::stable_sort(items.begin(), items.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    return VergleicheZeilen(daten(a), daten(b), schluessel) < 0;
  });
  for (QTreeWidgetItem* i : items) addTopLevelItem(i);
  AnInhaltAnpassen();
}

int CArtikelListe::Zeilen() const { return topLevelItemCount(); }

CItemData* CArtikelListe::Daten(int zeile) const {
  QTreeWidgetItem* i = topLevelItem(zeile);
  return i ? static_cast<CItemData*>(i->data(0, kDatenRolle).value<void*>()) : nullptr;
}

std::string CArtikelListe::Text(int zeile, int spalte) const {
  QTreeWidgetItem* i = topLevelItem(zeile);
  return i ? i->text(spalte).toStdString() : std::string();
}

int CArtikelListe::Aktuell() const { return currentItem() ? indexOfTopLevelItem(currentItem()) : -1; }

void CArtikelListe::Waehle(int zeile) {
  QTreeWidgetItem* i = topLevelItem(zeile);
  if (!i) return;
  setCurrentItem(i);
  i->setSelected(true);
  scrollToItem(i);
}

int CArtikelListe::Suche(const std::string& anfang) const {
  const QString a = Q(anfang);
  for (int z = 0; z < Zeilen(); ++z)
    if (topLevelItem(z)->text(0).startsWith(a, Qt::CaseInsensitive)) return z;
  return -1;
}

bool CArtikelListe::Enthaelt(const std::string& text) const {
  const QString t = Q(text);
  for (int z = 0; z < Zeilen(); ++z)
    if (topLevelItem(z)->text(0).compare(t, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// ------------------------------------------------ CSystemDurchmesserWahl

QGridLayout* SchluesselUeberSystemwahl(QWidget* dialog, const QString& text, int labelId, int editId,
                                       std::vector<CSystem>* systeme, int durchmLabelId, QLabel*& label,
                                       QLineEdit*& edit, CSystemDurchmesserWahl*& wahl) {
  auto* felder = new QGridLayout;
  label = new QLabel(text, dialog);
  kwxui::SetzeId(label, labelId);
  edit = new QLineEdit(dialog);
  kwxui::SetzeId(edit, editId);
  label->setBuddy(edit);
  felder->addWidget(label, 0, 0);
  felder->addWidget(edit, 0, 1);
  wahl = new CSystemDurchmesserWahl(dialog, systeme, durchmLabelId);
  felder->addWidget(wahl->SystemLabel(), 1, 0);
  felder->addWidget(wahl->System(), 1, 1);
  felder->addWidget(wahl->DurchmesserLabel(), 2, 0);
  felder->addWidget(wahl->Durchmesser(), 2, 1);
  return felder;
}

CSystemDurchmesserWahl::CSystemDurchmesserWahl(QWidget* dialog, std::vector<CSystem>* systeme, int durchmLabelId)
    : QObject(dialog), systeme_(systeme) {
  systemLabel_ = new QLabel(QStringLiteral("&System"), dialog);
  kwxui::SetzeId(systemLabel_, 1173);
  system_ = new QComboBox(dialog);
  kwxui::SetzeId(system_, 1154);
  system_->setMinimumWidth(260);
  systemLabel_->setBuddy(system_);
  durchmLabel_ = new QLabel(QStringLiteral("&Durchmesser"), dialog);
  kwxui::SetzeId(durchmLabel_, durchmLabelId);
  durchm_ = new QComboBox(dialog);
  kwxui::SetzeId(durchm_, 1155);
  durchm_->setMinimumWidth(90);
  durchmLabel_->setBuddy(durchm_);
  system_->installEventFilter(this);
  durchm_->installEventFilter(this);
  // A choice from the list is final: the boxes act as when they are left
  // (the drop-down closing moves on to the next box).
  connect(system_, &QComboBox::activated, this, [this](int i) {
    SystemGewaehlt(i);
    SystemVerlassen();
  });
  connect(durchm_, &QComboBox::activated, this, [this](int) { DurchmesserVerlassen(); });
}

void CSystemDurchmesserWahl::Fuellen() {
  system_->clear();
  if (systeme_) {
    std::string t;
    for (const CSystem& s : *systeme_) {
      s.Text(t, 0);
      system_->addItem(Q(t));
    }
    system_->insertItem(0, Q(qansicht::Text(qansicht::IDS_ALLE)));
  }
  system_->setCurrentIndex(-1);
}

void CSystemDurchmesserWahl::Zeigen(bool zeigen) {
  for (QWidget* w : std::initializer_list<QWidget*>{system_, durchm_, systemLabel_, durchmLabel_}) w->setVisible(zeigen);
}

std::string CSystemDurchmesserWahl::SystemText() const {
  std::string t;
  CComboZugriff(system_).GetAuswahlText(t);
  return t;
}

std::string CSystemDurchmesserWahl::DurchmesserText() const {
  std::string t;
  CComboZugriff(durchm_).GetAuswahlText(t);
  return t;
}

void CSystemDurchmesserWahl::SystemGewaehlt(int index) {
  if (index < 0 || index >= system_->count()) return;
  QString neu = system_->itemText(index);
  if (neu.startsWith('@')) {
    // A group heading: the choice moves on in the direction it came from.
    auto erste = [this](const QString& anfang) {
      for (int i = 0; i < system_->count(); ++i)
        if (system_->itemText(i).startsWith(anfang, Qt::CaseInsensitive)) return i;
      return -1;
    };
    const int p = vorherSystem_.empty() ? -1 : erste(Q(vorherSystem_));
    const int c = erste(neu);
    const int ziel = (p >= 0 && c >= 0 && c < p && c != 0) ? index - 1 : index + 1;
    if (ziel >= 0 && ziel < system_->count()) {
      system_->setCurrentIndex(ziel);
      neu = system_->itemText(ziel);
    } else {
      // A heading at the end: the previous choice stays.
      const int alt = vorherSystem_.empty() ? -1 : system_->findText(Q(vorherSystem_));
      system_->setCurrentIndex(alt);
      neu = alt >= 0 ? system_->itemText(alt) : QString();
    }
  }
  vorherSystem_ = neu.toStdString();
}

void CSystemDurchmesserWahl::SystemVerlassen() {
  const std::string text = SystemText();
  if (NurBeiAenderung && text == letzterSystem_) return;
  letzterSystem_ = text;
  letzterDurchm_.clear();
  if (text.empty()) return;
  durchm_->clear();
  CDaBa* db = QebUmgebung().Katalog;
  CComboZugriff zugriff(durchm_);
  if (text == qansicht::Text(qansicht::IDS_ALLE)) {
    if (systeme_ && db)
      for (const CSystem& s : *systeme_) {
        std::string t;
        s.Text(t, 0);
        CSystem gelesen;
        if (db->SucheSystem(SucheSystemNr(*systeme_, t), gelesen))
          zugriff.FuelleUndWaehle(gelesen.Durchmesser, '|', true, false);
      }
  } else if (systeme_ && db) {
    CSystem gelesen;
    if (db->SucheSystem(SucheSystemNr(*systeme_, text), gelesen))
      zugriff.FuelleListe(gelesen.Durchmesser, '|', true, false);
  }
  durchm_->insertItem(0, Q(qansicht::Text(qansicht::IDS_ALLE)));
  durchm_->setCurrentIndex(-1);
  if (!DurchmesserText().empty() && Listenfuellung) Listenfuellung();
}

void CSystemDurchmesserWahl::DurchmesserVerlassen() {
  const std::string text = DurchmesserText();
  if (NurBeiAenderung) {
    if (text == letzterDurchm_) return;
    letzterDurchm_ = text;
    if (text.empty()) return;
  } else if (SystemText().empty()) {
    return;
  }
  if (Listenfuellung) Listenfuellung();
}

bool CSystemDurchmesserWahl::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == system_) SystemVerlassen();
    if (watched == durchm_) DurchmesserVerlassen();
  }
  return QObject::eventFilter(watched, event);
}

// ------------------------------------------------------------ CDlgArtikel2

namespace {
// The columns of the article lists in article-number order.
const std::vector<CArtikelListe::Spalte>& SpaltenNachNummer() {
  static const std::vector<CArtikelListe::Spalte> s{
      {qansicht::IDS_SP_ARTIKELNUMMER, 80, false}, {qansicht::IDS_SP_MATCHCODE, 70, false},
      {qansicht::IDS_SP_BEZEICHNUNG, 260, false},  {qansicht::IDS_SP_SYSTEM, 140, false},
      {qansicht::IDS_SP_DURCHMESSER, 60, true},    {qansicht::IDS_SP_PREIS, 60, true}};
  return s;
}

// The walk over the offered systems of the article selection, kept for
// the whole run of the program.
CSystemFolge& Folge() {
  static CSystemFolge folge;
  return folge;
}
}  // namespace

CDlgArtikel2::CDlgArtikel2(QWidget* eltern)
    : CKWXDialog(IDD, eltern, nullptr, EigenerPrompt), Artikel(std::make_unique<CQebArtikel>()) {
  setWindowTitle(QStringLiteral("Artikelwahl"));
  CQEBDoc* doc = QebUmgebung().Dokument;
  auto* l = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  auto* gruppe = new QGroupBox(QStringLiteral("Voreinstellungen"), this);
  kwxui::SetzeId(gruppe, 1002);
  auto* gl = new QVBoxLayout(gruppe);
  modus_ = new QButtonGroup(this);
  auto* r1 = new QRadioButton(QStringLiteral("Artikelnummer"), gruppe);
  kwxui::SetzeId(r1, IDC_MODUS_NR);
  auto* r2 = new QRadioButton(QStringLiteral("System / Durchmesser"), gruppe);
  kwxui::SetzeId(r2, IDC_MODUS_SYSTEM);
  modus_->addButton(r1, 0);
  modus_->addButton(r2, 1);
  r1->setChecked(true);
  gl->addWidget(r1);
  gl->addWidget(r2);
  oben->addWidget(gruppe);
  auto* felder = SchluesselUeberSystemwahl(this, QStringLiteral("&Artikelnummer"), 1187, IDC_NUMMER,
                                           doc ? &doc->SystemListe : nullptr, 1191, nummerLabel_, nummer_, wahl_);
  oben->addLayout(felder, 1);
  l->addLayout(oben);
  liste_ = new CArtikelListe(this);
  kwxui::SetzeId(liste_, IDC_LISTE);
  liste_->setMinimumSize(700, 300);
  l->addWidget(liste_, 1);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  ok_ = ErzeugeKnopf(QStringLiteral("Übernahme"), kwxui::IDOK);
  ok_->setDefault(true);
  knoepfe->addWidget(ok_);
  knoepfe->addWidget(ErzeugeKnopf(QStringLiteral("Abbruch"), kwxui::IDCANCEL));
  l->addLayout(knoepfe);

  connect(r1, &QRadioButton::clicked, this, [this] { ModusArtikelnummer(); });
  connect(r2, &QRadioButton::clicked, this, [this] { ModusSystem(); });
  connect(nummer_, &QLineEdit::textEdited, this, [this] { Schnellsuche(); });
  connect(liste_, &QTreeWidget::currentItemChanged, this, [this] { ListeAuswahl(); });
  connect(liste_, &QTreeWidget::itemDoubleClicked, this, [this] { OnOK(); });
  wahl_->Listenfuellung = [this] {
    FuelleArtikelListe();
    if (liste_->Zeilen() > 0) liste_->Waehle(0);
    liste_->setFocus();
  };
}

CDlgArtikel2::~CDlgArtikel2() { Abbau = true; }

void CDlgArtikel2::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  liste_->Spalten(SpaltenNachNummer());
  if (CDaBa* db = QebUmgebung().Katalog) systemNamen_ = LeseSysteme(*db);
  wahl_->Fuellen();
  ModusArtikelnummer();
  ersterLauf_ = false;
  nummer_->setFocus();
}

void CDlgArtikel2::ModusArtikelnummer() {
  const int neu = 0;
  if (Modus == neu && !ersterLauf_) return;
  Modus = neu;
  wahl_->Zeigen(false);
  nummerLabel_->show();
  nummer_->show();
  liste_->Leeren();
  ok_->setEnabled(false);
  FuelleAlleArtikel();
  if (liste_->Zeilen() > 0) {
    liste_->Waehle(0);
    ListeAuswahl();
  }
}

void CDlgArtikel2::ModusSystem() {
  if (Modus == 1) return;
  Modus = 1;
  wahl_->Zeigen(true);
  nummerLabel_->hide();
  nummer_->hide();
  liste_->Leeren();
  ok_->setEnabled(false);
}

void CDlgArtikel2::FuelleAlleArtikel() {
  CWarteCursor w;
  liste_->Leeren();
  ok_->setEnabled(false);
  CDaBa* db = QebUmgebung().Katalog;
  if (!db || !db->Artikel()) return;
  CARTIKEL& a = *db->Artikel();
  CSystemNamen namen(systemNamen_, false);
  for (bool ok = a.Top("PRIMKEY"); ok; ok = a.Skip(1)) {
    const KatalogZeile z = LiesKatalogZeile(a);
    if (z.Bezeich.empty() || z.ArtNr == "XXX") continue;
    daten_.push_back(std::make_unique<CItemData>());
    liste_->HinzuKatalog(daten_.back().get(), z, z.ArtNr, namen.Name(z.SysNr), true);
  }
  liste_->Sortieren(0);
  if (liste_->Zeilen() > 0) liste_->Waehle(0);
  ok_->setEnabled(liste_->Zeilen() > 0);
}

void CDlgArtikel2::FuelleArtikelListe() {
  CDaBa* db = QebUmgebung().Katalog;
  if (!db) return;
  CWarteCursor w;
  CQEBDoc* doc = QebUmgebung().Dokument;
  const std::string s = wahl_->SystemText(), d = wahl_->DurchmesserText();
  if (!s.empty() || !d.empty()) {
    liste_->Leeren();
    ok_->setEnabled(false);
  }
  CSystemNamen namen(systemNamen_, false);
  SucheNachSystemUndDurchmesser(*db, doc ? &doc->SystemListe : nullptr, s, d, Folge(), [&] {
    const KatalogZeile z = LiesKatalogZeile(*db->Artikel());
    if (z.Bezeich.empty() || z.ArtNr == "XXX" || liste_->Enthaelt(z.ArtNr)) return;
    daten_.push_back(std::make_unique<CItemData>());
    liste_->HinzuKatalog(daten_.back().get(), z, z.ArtNr, namen.Name(z.SysNr), false);
  });
  liste_->Sortieren(2);
  if (liste_->Zeilen() > 0) liste_->Waehle(0);
  ok_->setEnabled(liste_->Zeilen() > 0);
}

void CDlgArtikel2::Schnellsuche() {
  const int z = liste_->Suche(nummer_->text().toStdString());
  if (z < 0) {
    ZeigeWarnung(qansicht::Text(qansicht::IDS_KEINE_ARTIKEL));
    return;
  }
  liste_->Waehle(z);
  ListeAuswahl();
}

void CDlgArtikel2::ListeAuswahl() {
  const int z = liste_->Aktuell();
  CItemData* d = liste_->Daten(z);
  if (!d) return;
  GewaehlterSatz = d->SatzNr;
  if (PromptFenster) {
    const std::string& hinweis = d->Texte[2];
    PromptFenster->ZeigeMeldung(hinweis.empty() ? CPromptMessage::Hinweis : CPromptMessage::Information, hinweis);
  }
}

void CDlgArtikel2::OnOK() {
  const int z = liste_->Aktuell();
  if (z >= 0) {
    liste_->Waehle(z);
    if (CItemData* d = liste_->Daten(z)) GewaehlterSatz = d->SatzNr;
  }
  if (GewaehlterSatz > 0) UebernehmeArtikel(*Artikel, GewaehlterSatz, nullptr);
  CKWXDialog::OnOK();
}
