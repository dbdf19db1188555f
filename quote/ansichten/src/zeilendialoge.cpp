#include "quote/ansichten/zeilendialoge.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/vorlesen.h"

namespace {
constexpr std::uint16_t kEinheitGeld = 0xB000;

// The one row of the price dialogs: label, price edit, currency name.
CParsedEdit* PreisZeile(QWidget* d, QBoxLayout* l, const char* text, int id, const std::string& waehrung) {
  auto* zeile = new QHBoxLayout;
  auto* label = new QLabel(QString::fromUtf8(text), d);
  auto* preis = new CParsedEdit(d);
  kwxui::SetzeId(preis, id);
  preis->setAlignment(Qt::AlignRight);
  label->setBuddy(preis);
  zeile->addWidget(label);
  zeile->addWidget(preis);
  auto* name = new QLabel(QString::fromStdString(waehrung), d);
  kwxui::SetzeId(name, 1069);
  zeile->addWidget(name);
  l->addLayout(zeile);
  return preis;
}

// OK and Cancel at the bottom of a dialog.
void Knoepfe(CKWXDialog* d, QBoxLayout* l, const char* ok, const char* abbruch) {
  auto* k = new QHBoxLayout;
  k->addStretch();
  QPushButton* b = d->ErzeugeKnopf(QString::fromUtf8(ok), kwxui::IDOK);
  b->setDefault(true);
  k->addWidget(b);
  k->addWidget(d->ErzeugeKnopf(QString::fromUtf8(abbruch), kwxui::IDCANCEL));
  l->addLayout(k);
}
}  // namespace

// ------------------------------------------------------------ CMischDlg

CMischDlg::CMischDlg(QWidget* eltern, const std::string& waehrung)
    : CKWXDialog(IDD, eltern, nullptr, EigenerPrompt) {
  Objekt = this;
  setWindowTitle(QStringLiteral("Mischkalkulation"));
  Mischpreis.SetBeschreibung(IDC_PREIS, 0, 0, 0, KWX_TYP_DEZIMAL_POSITIV, kEinheitGeld, kEinheitGeld, 0, 0, 0, 0.0,
                             0.0);
  auto* l = new QVBoxLayout(this);
  preis_ = PreisZeile(this, l, "&Mischpreis", IDC_PREIS, waehrung);
  Knoepfe(this, l, "Über&nahme", "Abbruch");
}

void CMischDlg::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  preis_->SubclassWert(&Mischpreis, this);
  WertAnmelden(&Mischpreis);
  WerteAustauschen(false);
  preis_->setFocus();
}

const std::string& CMischDlg::GetSektion() {
  static const std::string s = "Mischkalkulation";
  return s;
}

int CMischDlg::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int fehler = 0;
  Mischpreis.PruefeGrenzen(meldungen, fehlerIds, &fehler);
  return fehler;
}

// ------------------------------------------------- CDlgLiefernMontieren

CDlgLiefernMontieren::CDlgLiefernMontieren(QWidget* eltern, const std::string& waehrung)
    : CKWXDialog(IDD, eltern, nullptr, EigenerPrompt) {
  setWindowTitle(QStringLiteral("Liefern und Montieren"));
  auto* l = new QVBoxLayout(this);
  preis_ = PreisZeile(this, l, "&Preis", IDC_PREIS, waehrung);
  Knoepfe(this, l, "Über&nahme", "Abbrechen");
}

void CDlgLiefernMontieren::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  preis_->SubclassWert(&Zeile.Preis, this);
  WertAnmelden(&Zeile.Preis);
  WerteAustauschen(false);
  preis_->setFocus();
}

// ---------------------------------------------------- CDlgArtErgaenzung

CDlgArtErgaenzung::CDlgArtErgaenzung(QWidget* eltern, CQebArtikel& zeile)
    : CKWXDialog(IDD, eltern, nullptr, EigenerPrompt), zeile_(zeile) {
  setWindowTitle(QStringLiteral("Artikelergänzung"));
  auto* l = new QVBoxLayout(this);
  bezeich_ = new QLabel(this);
  kwxui::SetzeId(bezeich_, IDC_BEZEICH);
  bezeich_->setMinimumWidth(360);
  l->addWidget(bezeich_);
  ergaenzung_ = new CParsedEdit(this);
  kwxui::SetzeId(ergaenzung_, IDC_ERGAENZUNG);
  ergaenzung_->setMaxLength(64);
  // The text above it is the article's first description, not a label:
  // the field is named by what it holds.
  kwxui::SetzeVorlesename(ergaenzung_, QStringLiteral("Ergänzung"));
  l->addWidget(ergaenzung_);
  Knoepfe(this, l, "Über&nahme", "Abbrechen");
}

void CDlgArtErgaenzung::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  bezeich_->setText(QString::fromStdString(zeile_.Bezeich1.Text));
  Ergaenzung = zeile_.Bezeich2.Text;
  ergaenzung_->setText(QString::fromStdString(Ergaenzung));
  ergaenzung_->setFocus();
  ergaenzung_->selectAll();
}

void CDlgArtErgaenzung::DialogSchliessen() {
  Ergaenzung = ergaenzung_->text().toStdString();
  if (Ergebnis == kwxui::IDOK) zeile_.Bezeich2.Text = Ergaenzung;
  done(Ergebnis);
}
