#include "quote/ansichten/sonderbauteile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/prompt.h"
#include "quote/ansichten/ansichttexte.h"
#include "quote/ansichten/artikelwahl.h"
#include "quote/ansichten/artikelzeile.h"
#include "quote/ansichten/kwxgrid.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

CQEBDoc* Dok() { return QebUmgebung().Dokument; }
std::string Waehrung() { return Dok() ? Dok()->Waehrung.Text : std::string(); }

QLabel* WaehrungsLabel(QWidget* eltern) {
  auto* l = new QLabel(Q(Waehrung()), eltern);
  kwxui::SetzeId(l, 1069);
  return l;
}

// An amount in whole cents as the catalogue stores it.
int Cent(double betrag) { return static_cast<int>(std::lround(betrag * 100.0)); }
}  // namespace

// ------------------------------------------------------------ CSonderbau

CSonderbau::CSonderbau(QWidget* eltern) : CKWXDialog(IDD, eltern, nullptr, EigenerPrompt) {
  Objekt = &Teil;
  HilfeId = HILFE;
  setWindowTitle(QStringLiteral("Sonderbauteil einfügen"));
  auto* l = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  const struct {
    const char* text;
    int id, limit;
  } zeilen[] = {{"Artikel N&r", IDC_ARTNR, 16},        {"&Matchcode", IDC_MATCH, 15},
                {"Bezeichnung &1", IDC_BEZEICH1, 64},  {"Bezeichnung &2", IDC_BEZEICH2, 64},
                {"Preis", IDC_PREIS, 8},               {"Anzah&l", IDC_ANZAHL, 3}};
  int r = 0;
  for (const auto& z : zeilen) {
    auto* label = new QLabel(QString::fromUtf8(z.text), this);
    auto* e = new CParsedEdit(this);
    kwxui::SetzeId(e, z.id);
    e->setMaxLength(z.limit);
    label->setBuddy(e);
    g->addWidget(label, r, 0);
    if (z.id == IDC_PREIS || z.id == IDC_ANZAHL) {
      e->setAlignment(Qt::AlignRight);
      e->setMaximumWidth(110);
      // The currency stands right beside the price.
      auto* zeile = new QHBoxLayout;
      zeile->addWidget(e);
      if (z.id == IDC_PREIS) zeile->addWidget(WaehrungsLabel(this));
      zeile->addStretch(1);
      g->addLayout(zeile, r, 1);
    } else {
      e->setMinimumWidth(z.limit > 20 ? 360 : 160);
      g->addWidget(e, r, 1);
    }
    felder_.push_back(e);
    ++r;
  }
  l->addLayout(g);
  auto* k = new QHBoxLayout;
  QPushButton* ok = ErzeugeKnopf(QStringLiteral("Über&nahme"), kwxui::IDOK);
  ok->setDefault(true);
  k->addWidget(ok);
  QPushButton* aus = ErzeugeKnopf(QStringLiteral("&Aus Datenbank"), IDC_AUS_DB);
  QPushButton* in = ErzeugeKnopf(QStringLiteral("&In Datenbank"), IDC_IN_DB);
  k->addWidget(aus);
  k->addWidget(in);
  k->addWidget(ErzeugeKnopf(QStringLiteral("&Hilfe"), kwxui::ID_HILFE));
  QPushButton* db = ErzeugeKnopf(QStringLiteral("Artikel&DB"), IDC_ARTIKEL_DB);
  k->addWidget(db);
  k->addWidget(ErzeugeKnopf(QStringLiteral("Abbruch"), kwxui::IDCANCEL));
  l->addLayout(k);
  connect(aus, &QPushButton::clicked, this, [this] { AusDatenbank(); });
  connect(in, &QPushButton::clicked, this, [this] { InDatenbank(); });
  connect(db, &QPushButton::clicked, this, [this] { ArtikelDb(); });
}

CSonderbau::~CSonderbau() { Abbau = true; }

void CSonderbau::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  CWerte* werte[] = {&Teil.ArtNr, &Teil.Match, &Teil.Bezeich1, &Teil.Bezeich2, &Teil.Preis, &Teil.Anzahl};
  for (std::size_t i = 0; i < felder_.size(); ++i) {
    const int limit = felder_[i]->maxLength();
    felder_[i]->SubclassWert(werte[i], this);
    felder_[i]->setMaxLength(limit);
    WertAnmelden(werte[i]);
  }
  WerteAustauschen(false);
  felder_.front()->setFocus();
}

void CSonderbau::PreiseAusPreis() {
  const QebPreispaar p = PreisInBeidenWaehrungen(Teil.Preis.Wert, DokumentInEuro());
  Teil.PreisNational = p.National;
  Teil.PreisEuro = p.Euro;
}

void CSonderbau::DialogSchliessen() {
  if (!WerteAustauschen(true)) return;
  const bool gueltig = PruefeWerte() != 2;
  PreiseAusPreis();
  Teil.DemOrg = Teil.PreisNational;
  Teil.EuroOrg = Teil.PreisEuro;
  Teil.System.Text.clear();
  Teil.SysNr.Wert = 99;
  Teil.Sort.Text = "999999";
  if (!gueltig) return;  // the base shows the faulty fields
  done(Teil.Bezeich1.Text.empty() ? kwxui::IDCANCEL : kwxui::IDOK);
}

void CSonderbau::AusDatenbank() {
  CSonderdlg dlg(this);
  if (dlg.exec() == kwxui::IDOK && dlg.Gewaehlt) {
    const CQebArtikel& z = *dlg.Gewaehlt;
    Teil.ArtNr.Text = z.ArtNr.Text;
    Teil.IdentNr.Text = z.IdentNr.Text;
    Teil.Match.Text = z.Match.Text;
    Teil.Bezeich1.Text = z.Bezeich1.Text;
    Teil.Bezeich2.Text = z.Bezeich2.Text;
    Teil.Gewicht.Wert = z.Gewicht.Wert;
    Teil.PreisNational = z.PreisNational;
    Teil.PreisEuro = z.PreisEuro;
    Teil.Preis.Wert = DokumentInEuro() ? z.PreisEuro : z.PreisNational;
    Teil.Listenpreis.Wert = Teil.Preis.Wert;
  }
  if (QWidget* a = GetDlgItem(IDC_ANZAHL)) a->setFocus();
  WerteAustauschen(false);
}

void CSonderbau::ArtikelDb() {
  CDlgArtikel2 dlg(this);
  if (dlg.exec() == kwxui::IDOK) {
    const CQebArtikel& z = *dlg.Artikel;
    Teil.Bezeich1.Text = z.Bezeich1.Text;
    Teil.Bezeich2.Text = z.Bezeich2.Text;
    Teil.ArtNr.Text = z.ArtNr.Text;
    Teil.IdentNr.Text = z.IdentNr.Text;
    Teil.Match.Text = z.Match.Text;
    for (auto [ziel, quelle] : {std::pair{&Teil.Preis, &z.Preis}, {&Teil.Rabatt, &z.Rabatt}, {&Teil.Summe, &z.Summe},
                                {&Teil.Anzahl, &z.Anzahl}, {&Teil.Netto, &z.Netto}, {&Teil.Laenge, &z.Laenge},
                                {&Teil.GPreis, &z.GPreis}, {&Teil.Gewicht, &z.Gewicht}})
      ziel->Wert = quelle->Wert;
    Teil.Reserve2.Wert = z.Reserve2.Wert;
    Teil.Durchm.Wert = z.Durchm.Wert;
    Teil.ArtGruppe.Wert = 0;
    Teil.System.Text.clear();
    Teil.SysNr.Wert = 0;
  }
  if (QWidget* a = GetDlgItem(IDC_ANZAHL)) a->setFocus();
  WerteAustauschen(false);
}

void CSonderbau::InDatenbank() {
  if (!WerteAustauschen(true) || PruefeWerte() == 2) return;
  // A stored special part is found by its number and shown by its first
  // designation: without them nothing is stored, and the user is told which
  // is missing, with the cursor in that field.
  const bool ohneNr = Teil.ArtNr.Text.empty(), ohneText = Teil.Bezeich1.Text.empty();
  if (ohneNr || ohneText) {
    // The field first: its own hint would replace the warning.
    if (QWidget* feld = GetDlgItem(ohneNr ? IDC_ARTNR : IDC_BEZEICH1)) feld->setFocus();
    ZeigeWarnung(ohneNr && ohneText ? "Für die Datenbank fehlen die Artikelnummer und die Bezeichnung 1."
                 : ohneNr           ? "Für die Datenbank fehlt die Artikelnummer."
                                    : "Für die Datenbank fehlt die Bezeichnung 1.");
    return;
  }
  CDaBa* db = QebUmgebung().Katalog;
  if (!db) return;
  CVCArtikel a;
  a.ArtNr = Teil.ArtNr.Text;
  a.IdentNr = Teil.IdentNr.Text;
  a.Match = Teil.Match.Text;
  a.Bezeich1 = Teil.Bezeich1.Text;
  a.Bezeich2 = Teil.Bezeich2.Text;
  a.Gewicht = Teil.Gewicht.Wert;
  a.Weitere1 = Teil.TzGr.Wert;
  a.Weitere2 = Teil.Reserve4.Wert;
  a.ArtGruppe = Teil.ArtGruppe.Wert;
  a.SysNr = 99;
  a.Sort = "999998";
  const QebPreispaar p = PreisInBeidenWaehrungen(Teil.Preis.Wert, DokumentInEuro());
  a.DemCent = Cent(p.National);
  a.EuroCent = Cent(p.Euro);
  db->SaveSonderArtikel(a, true);
  const std::string t = qansicht::Text(qansicht::IDS_UEBERNOMMEN);
  OnMeldung(CPromptMessage::Hinweis, &t);
}

// ------------------------------------------------------------ CSonderdlg

CSonderdlg::CSonderdlg(QWidget* eltern) : CKWXDialog(IDD, eltern, nullptr, EigenerPrompt) {
  HilfeId = HILFE;
  setWindowTitle(QStringLiteral("Sonderbauteile aus Datenbank"));
  auto* l = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  auto* filterLabel = new QLabel(QStringLiteral("&Art.-Nr."), this);
  kwxui::SetzeId(filterLabel, 1250);
  auto* filter = new QLineEdit(this);
  kwxui::SetzeId(filter, IDC_FILTER);
  filterLabel->setBuddy(filter);
  oben->addWidget(filterLabel);
  oben->addWidget(filter);
  oben->addStretch();
  oben->addWidget(WaehrungsLabel(this));
  l->addLayout(oben);
  grid_ = new CKWXGrid(this);
  kwxui::SetzeId(grid_, IDC_GRID);
  auto* zeile = new CListDlgSonder;
  grid_->SetListDlg(zeile, 5);
  grid_->setFixedSize(zeile->width() + 24 + 2 * grid_->frameWidth(), 5 * zeile->height() + 2 * grid_->frameWidth());
  l->addWidget(grid_);
  auto* k = new QHBoxLayout;
  QPushButton* ok = ErzeugeKnopf(QStringLiteral("Über&nahme"), kwxui::IDOK);
  ok->setDefault(true);
  k->addWidget(ok);
  QPushButton* loeschen = ErzeugeKnopf(QStringLiteral("Löschen"), IDC_LOESCHEN);
  k->addWidget(loeschen);
  k->addWidget(ErzeugeKnopf(QStringLiteral("Abbruch"), kwxui::IDCANCEL));
  l->addLayout(k);
  connect(loeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
  // The filter by number prefix is offered only where it is shown.
  connect(filter, &QLineEdit::textEdited, this, [this](const QString& t) {
    CDaBa* db = QebUmgebung().Katalog;
    if (t.isEmpty() || !db || !db->Sonderart()) {
      Fuellen();
      return;
    }
    grid_->AllesLeeren();
    zeilen_.clear();
    CSONDERART& s = *db->Sonderart();
    const std::string f = t.toStdString();
    for (int r = s.SeekArtNr(f); r == 0; r = s.SeekNext(f)) {
      auto z = std::make_unique<CQebArtikel>();
      z->LadeSonderteil();
      z->Anzahl.Wert = 0;
      zeilen_.push_back(std::move(z));
    }
    for (auto& z : zeilen_) grid_->AddZeile(z.get());
    if (!zeilen_.empty()) grid_->SetAktZeile(0);
  });
  filterLabel->hide();
  filter->hide();
}

CSonderdlg::~CSonderdlg() {
  Abbau = true;
  grid_->AllesLeeren();
}

void CSonderdlg::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  if (!Fuellen()) {
    kwx::messages().messageBox(qansicht::Text(qansicht::IDS_KEINE_SONDERTEILE), {}, kwx::Buttons::Ok,
                               kwx::Icon::Information);
    QTimer::singleShot(0, this, [this] { done(kwxui::IDCANCEL); });
  }
}

bool CSonderdlg::Fuellen() {
  grid_->hide();
  grid_->AllesLeeren();
  zeilen_.clear();
  CDaBa* db = QebUmgebung().Katalog;
  CSONDERART* s = db ? db->Sonderart() : nullptr;
  if (!s || !s->Top("PRIMKEY")) return false;
  do {
    auto z = std::make_unique<CQebArtikel>();
    z->LadeSonderteil();
    z->Anzahl.Wert = 0;
    zeilen_.push_back(std::move(z));
  } while (s->Skip(1));
  for (auto& z : zeilen_) grid_->AddZeile(z.get());
  grid_->show();
  grid_->SetAktZeile(0);
  return true;
}

void CSonderdlg::OnOK() {
  const int r = grid_->GetAktZeile();
  if (r < 0 || r >= int(zeilen_.size())) return;
  Gewaehlt = zeilen_[std::size_t(r)].get();
  done(kwxui::IDOK);
}

void CSonderdlg::Loeschen() {
  const int r = grid_->GetAktZeile();
  CDaBa* db = QebUmgebung().Katalog;
  if (r < 0 || r >= int(zeilen_.size()) || !db) return;
  db->DeleteSonderArtikel(zeilen_[std::size_t(r)]->ArtNr.Text);
  grid_->AllesLeeren();
  zeilen_.clear();
  done(kwxui::IDCANCEL);
}
