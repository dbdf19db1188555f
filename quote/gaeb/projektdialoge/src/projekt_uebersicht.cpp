#include "quote/gaeb/projektdialoge/projekt_uebersicht.h"

#include <QApplication>
#include <QButtonGroup>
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
#include <cstring>

#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/text/string_table.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/gaeb/projektdialoge/projekt_texte.h"
#include "quote/projects/prj_datenbank.h"
#include "quote/projects/prj_texte.h"

namespace qgaeb {

namespace {
constexpr std::uint16_t kGeld = 0xB000;

void Geld(CWDouble& w, std::uint16_t id) {
  w.ControlId = id;
  w.AnzeigeEinheit = w.RechenEinheit = kGeld;
}
}  // namespace

CListPrjData::CListPrjData() {
  ProjektNr.ControlId = 1001;
  KundenNr.ControlId = 999;
  KundenName.ControlId = 1004;
  Status.ControlId = 1021;
  Geld(Projektpreis, 1003);
  Geld(Angebotspreis, 1250);
  Aenderung.ControlId = 1022;
  Bauvorhaben.ControlId = 1024;
}

int CListPrjData::GetValue(int controlId, std::string& text) {
  for (CWString* s : {&ProjektNr, &KundenNr, &KundenName, &Status, &Aenderung, &Bauvorhaben})
    if (s->ControlId == controlId) {
      text = s->Text;
      return 1;
    }
  for (CWDouble* d : {&Projektpreis, &Angebotspreis})
    if (d->ControlId == controlId) {
      d->GetWertText(text);
      return 1;
    }
  return 0;
}

int CListPrjData::CompareItem(const CListPrjData& other) const {
  const int c = std::strcmp(ProjektNr.Text.c_str(), other.ProjektNr.Text.c_str());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

const std::string* CListPrjData::Feld(int kriterium) const {
  switch (kriterium) {
    case 0: return &ProjektNr.Text;
    case 1: return &KundenNr.Text;
    case 2: return &KundenName.Text;
    case 3: return &Bauvorhaben.Text;
    default: return nullptr;
  }
}

int Vergleiche(const CListPrjData* a, const CListPrjData* b, int kriterium) {
  if (!a || !b) return 0;
  const std::string* fa = a->Feld(kriterium);
  const std::string* fb = b->Feld(kriterium);
  if (!fa || !fb) return 0;
  const int c = std::strcmp(fa->c_str(), fb->c_str());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

CDlgVProjekte::CDlgVProjekte(QWidget* eltern, CQEBDoc& doc)
    : CKWXDialog(1042, eltern, nullptr, 0), m_Doc(doc) {
  RegistriereProjektdialogTexte();
  kwxui::SetzeId(this, 1042);
  setWindowTitle("Vorhandene Projekte");
  auto* l = new QVBoxLayout(this);
  auto* kriterien = new QGroupBox("Suchkriterien");
  kwxui::SetzeId(kriterien, 1034);
  auto* kl = new QHBoxLayout(kriterien);
  m_Suche = new QLineEdit;
  kwxui::SetzeId(m_Suche, 1033);
  m_Suche->setAccessibleName(QStringLiteral("Suchbegriff"));
  kl->addWidget(m_Suche, 1);
  m_Sortierung = new QButtonGroup(this);
  const struct {
    const char* text;
    int id;
  } radios[] = {{"&Projektnummer", 1025}, {"Kunden&nummer", 1030}, {"&Kundenname1", 1031}, {"&Bauvorhaben", 1026}};
  for (int i = 0; i < 4; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(radios[i].text));
    kwxui::SetzeId(r, radios[i].id);
    m_Sortierung->addButton(r, i);
    kl->addWidget(r);
  }
  l->addWidget(kriterien);
  l->addWidget(new QLabel("Vorhandene Berechnungen"));
  m_Liste = new QTableWidget;
  kwxui::SetzeId(m_Liste, 1000);
  m_Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_Liste->setSelectionMode(QAbstractItemView::SingleSelection);
  m_Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_Liste->setShowGrid(true);
  m_Liste->verticalHeader()->setVisible(false);
  m_Liste->setMinimumSize(980, 300);
  l->addWidget(m_Liste, 1);
  // Why the list is empty, shown only then.
  m_Leer = new QLabel;
  kwxui::SetzeId(m_Leer, kIdLeer);
  m_Leer->setVisible(false);
  l->addWidget(m_Leer);
  auto* knoepfe = new QHBoxLayout;
  QPushButton* laden = ErzeugeKnopf("&Laden", kwxui::IDOK);
  laden->setDefault(true);
  knoepfe->addWidget(laden);
  // Id 3 is this dialog's delete button, not an abort.
  QPushButton* loeschen = ErzeugeEigenenKnopf(QString::fromUtf8("L&öschen"), 3);
  knoepfe->addWidget(loeschen);
  knoepfe->addWidget(ErzeugeKnopf("Hilfe", kwxui::ID_HILFE));
  knoepfe->addWidget(ErzeugeKnopf("Abbruch", kwxui::IDCANCEL));
  l->addLayout(knoepfe);
  SetBlauerText(1034);

  connect(loeschen, &QPushButton::clicked, this, [this] { OnLoeschen(); });
  connect(m_Sortierung, &QButtonGroup::idClicked, this, [this] { OnSortierung(); });
  connect(m_Suche, &QLineEdit::textEdited, this, [this] { OnSuchen(); });
  connect(m_Liste, &QTableWidget::currentCellChanged, this, [this](int zeile) { OnAuswahl(zeile); });
  connect(m_Liste, &QTableWidget::cellDoubleClicked, this, [this] { DialogSchliessen(); });
}

CDlgVProjekte::~CDlgVProjekte() {
  QebProfilSchreiben("PrjUebersicht", "Sort", std::to_string(m_nSortierung));
}

void CDlgVProjekte::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  SpaltenAnlegen();
  m_nSortierung = QebUmgebung().Profil.getInt("PrjUebersicht", "Sort", 0);
  WerteAustauschen(false);
  Fuellen();
  WerteAustauschen(false);
}

bool CDlgVProjekte::DatenAustausch(bool speichern) {
  if (speichern) {
    m_strSuche = m_Suche->text().toStdString();
    m_nSortierung = m_Sortierung->checkedId();
  } else {
    if (m_Suche->text().toStdString() != m_strSuche) m_Suche->setText(QString::fromStdString(m_strSuche));
    if (QAbstractButton* b = m_Sortierung->button(m_nSortierung)) b->setChecked(true);
  }
  return true;
}

void CDlgVProjekte::SpaltenAnlegen() {
  const struct {
    int id, breite;
    bool rechts;
  } spalten[] = {{59402, 90, false},  {59403, 80, false}, {59404, 213, false}, {59405, 213, false},
                 {59406, 80, true},   {59407, 80, true},  {59408, 60, false},  {59409, 70, false}};
  m_Liste->setColumnCount(8);
  for (int i = 0; i < 8; ++i) {
    auto* kopf = new QTableWidgetItem(QString::fromStdString(zv::text::loadString(spalten[i].id)));
    kopf->setTextAlignment((spalten[i].rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    m_Liste->setHorizontalHeaderItem(i, kopf);
    m_Liste->setColumnWidth(i, spalten[i].breite);
  }
}

namespace {
void Zeile(QTableWidget* liste, int zeile, CListPrjData& d) {
  const int ids[8] = {1001, 999, 1004, 1024, 1003, 1250, 1021, 1022};
  for (int s = 0; s < 8; ++s) {
    std::string text;
    d.GetValue(ids[s], text);
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    if (s == 4 || s == 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    liste->setItem(zeile, s, item);
  }
}
}  // namespace

void CDlgVProjekte::Fuellen() {
  WerteAustauschen(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_bFuellt = true;
  m_Liste->setVisible(false);
  m_Liste->setRowCount(0);
  m_Items.clear();

  CPrjDatenbank& db = g_PrjDatenbank;
  if (db.LockProjektTabellen() != 0) {
    m_bFuellt = false;
    QApplication::restoreOverrideCursor();
    kwx::messages().messageBox(zv::text::loadString(IDS_PRJ_GESPERRT), {}, kwx::Buttons::Ok, kwx::Icon::Warning);
    // Ended from the event loop: the filling runs while the dialog is being
    // shown, before its modal loop has started.
    QMetaObject::invokeMethod(this, [this] { done(kwxui::IDCANCEL); }, Qt::QueuedConnection);
    return;
  }
  CSetQebProjekte* prj = db.m_pProjekte.get();
  zv::xbase::Table* t = prj ? prj->Tabelle() : nullptr;
  const bool euro = IstEuroWaehrung(m_Doc.Waehrung.Text);
  if (t) {
    try {
      const long anzahl = t->recordCount();
      for (long rec = 1; rec <= anzahl; ++rec) {
        if (!t->go(rec) || t->deleted()) continue;
        auto d = std::make_unique<CListPrjData>();
        d->ProjektNr.Text = prj->FeldTextGetrimmt("PROJEKTNR");
        d->KundenNr.Text = prj->FeldTextGetrimmt("KUNDENNR");
        d->KundenName.Text = prj->FeldTextGetrimmt("EMPNAME1");
        const std::string a = prj->FeldTextGetrimmt("AENDERUNG");  // YYYYMMDD
        if (a.size() == 8) d->Aenderung.Text = a.substr(6, 2) + "." + a.substr(4, 2) + "." + a.substr(0, 4);
        d->Projektpreis.Wert = prj->Zahl(euro ? "EURO_END" : "END_SUMME");
        d->Angebotspreis.Wert = prj->Zahl(euro ? "EINGPREEUR" : "EINGPRE");
        if (d->Angebotspreis.Wert == 0.0) d->Angebotspreis.Wert = d->Projektpreis.Wert;
        const std::string b1 = prj->FeldTextGetrimmt("BAUVOR1"), b2 = prj->FeldTextGetrimmt("BAUVOR2");
        d->Bauvorhaben.Text = b1;
        if (!b2.empty()) d->Bauvorhaben.Text = b1.empty() ? b2 : b1 + " " + b2;
        d->RecNo = rec;
        m_Items.push_back(std::move(d));
      }
    } catch (const zv::xbase::Error& e) {
      ZeigeDbFehler(e);
    }
  }
  db.UnlockProjektTabellen();

  const bool leer = m_Items.empty();
  GetDlgItem(kwxui::IDOK)->setEnabled(!leer);
  GetDlgItem(3)->setEnabled(!leer);
  // An empty year keeps the list with its headings, and says what it shows
  // and where another year is chosen.
  m_Liste->setVisible(true);
  m_Leer->setText(QString::fromStdString(zv::text::format(
      "Im Jahr %s sind keine Projekte gespeichert.\nDas Jahr, dessen Projekte QEB zeigt, wählen Sie in VarnSTART "
      "mit \"Wechsel...\".",
      m_Doc.Projektjahr.c_str())));
  m_Leer->setVisible(leer);
  // No heading and no entry cut.
  kwxui::ListeNachInhalt(m_Liste);
  if (!leer) {
    WerteAustauschen(true);
    m_strSuche.clear();
    Sortieren();
    WerteAustauschen(false);
    WaehleZeile(0);
    m_Liste->setFocus();
  }
  m_bFuellt = false;
  if (!leer) OnAuswahl(0);
  QApplication::restoreOverrideCursor();
  WerteAustauschen(false);
}

void CDlgVProjekte::Sortieren() {
  const int k = m_nSortierung;
  std::stable_sort(m_Items.begin(), m_Items.end(),
                   [k](const auto& a, const auto& b) { return Vergleiche(a.get(), b.get(), k) < 0; });
  const bool vorher = m_bFuellt;
  m_bFuellt = true;
  m_Liste->setRowCount(static_cast<int>(m_Items.size()));
  for (std::size_t i = 0; i < m_Items.size(); ++i) Zeile(m_Liste, static_cast<int>(i), *m_Items[i]);
  // The columns keep their widths unless the screen's font needs more for
  // a date or an amount.
  for (int s = 0; s < m_Liste->columnCount(); ++s) {
    const int breite = m_Liste->columnWidth(s);
    m_Liste->resizeColumnToContents(s);
    if (m_Liste->columnWidth(s) < breite) m_Liste->setColumnWidth(s, breite);
  }
  m_bFuellt = vorher;
}

void CDlgVProjekte::WaehleZeile(int zeile) {
  m_Liste->setCurrentCell(zeile, 0);
  m_Liste->selectRow(zeile);
  if (QTableWidgetItem* it = m_Liste->item(zeile, 0)) m_Liste->scrollToItem(it);
  // The row under the selection may have changed without the current cell
  // moving (after a new sort): take it as the selection either way.
  OnAuswahl(zeile);
}

void CDlgVProjekte::OnSortierung() {
  WerteAustauschen(true);
  m_strSuche.clear();
  Sortieren();
  if (!m_Items.empty()) WaehleZeile(0);
  WerteAustauschen(false);
}

void CDlgVProjekte::OnAuswahl(int zeile) {
  if (m_bFuellt) return;
  WerteAustauschen(true);
  if (zeile >= 0 && zeile < static_cast<int>(m_Items.size())) {
    m_strProjektNr = m_Items[zeile]->ProjektNr.Text;
    m_nRecNo = m_Items[zeile]->RecNo;
  }
  WerteAustauschen(false);
}

void CDlgVProjekte::OnSuchen() {
  WerteAustauschen(true);
  const std::string suche = zv::text::toLower(m_strSuche);
  const std::size_t n = zv::text::charCount(suche);
  for (std::size_t i = 0; i < m_Items.size(); ++i) {
    const std::string* f = m_Items[i]->Feld(m_nSortierung);
    if (!f) break;
    std::string wert = *f;
    wert.erase(0, wert.find_first_not_of(' ') == std::string::npos ? wert.size() : wert.find_first_not_of(' '));
    if (zv::text::leftChars(zv::text::toLower(wert), n) == suche) {
      WaehleZeile(static_cast<int>(i));
      WerteAustauschen(false);
      return;
    }
  }
  kwx::messages().messageBox(zv::text::loadString(59394), {}, kwx::Buttons::Ok, kwx::Icon::Information);
  WerteAustauschen(false);
}

void CDlgVProjekte::OnLoeschen() {
  WerteAustauschen(true);
  const std::string frage = zv::text::format(zv::text::loadString(30377).c_str(), m_strProjektNr.c_str());
  if (kwx::messages().messageBox(frage, {}, kwx::Buttons::YesNoDefaultNo, kwx::Icon::Warning) != kwx::Answer::Yes) return;
  CPrjDatenbank& db = g_PrjDatenbank;
  if (db.LockProjektTabellen() != 0) {
    kwx::messages().messageBox(zv::text::loadString(IDS_PRJ_GESPERRT), {}, kwx::Buttons::Ok, kwx::Icon::Warning);
    return;
  }
  const std::string nr = m_strProjektNr;
  // The project's sections and lines lie in the folder of the month of its
  // last change.
  const std::string monat = db.m_pProjekte ? db.m_pProjekte->GetAenderungsMonat(nr) : std::string();
  if (monat != m_Doc.Monatsordner || !db.m_pAbschnitte || !db.m_pArtikel) {
    db.SchliesseAbschnittsTabellen();
    m_Doc.Monatsordner = monat;
    db.m_strMonatsordner = monat;
    if (!db.Monatsordner().empty()) CPrjDatenbank::ErzeugeOrdner(db.AbschnittsOrdner());
    db.OeffneAbschnittsTabellen();
  }
  if (db.m_pProjekte) db.m_pProjekte->LoescheProjekt(nr);
  if (db.m_pAbschnitte) db.m_pAbschnitte->LoescheProjekt(nr);
  if (db.m_pArtikel) db.m_pArtikel->LoescheProjekt(nr);
  if (db.m_pLiefer) db.m_pLiefer->LoescheProjekt(nr);
  if (db.m_pWiedervorlagen) db.m_pWiedervorlagen->LoescheProjekt(nr);
  db.UnlockProjektTabellen();
  Fuellen();
}

}  // namespace qgaeb
