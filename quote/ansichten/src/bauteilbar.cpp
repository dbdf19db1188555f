#include "quote/ansichten/bauteilbar.h"

#include <QComboBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <cstdlib>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/vorlesen.h"
#include "platform/text/cformat.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"

namespace {
CDlgListBauteile* g_aktuelle = nullptr;
const char* const kBoegen = "Bögen / Winkel";
const char* const kOeffnungen = "Reiniguns-/Prüföffnungen";
}  // namespace

const std::vector<std::string>& CDlgListBauteile::Gruppennamen() {
  static const std::vector<std::string> namen{"Fußteile",      "T-Stücke",
                                              kBoegen,         "Längenelemente",
                                              kOeffnungen,     "Mündung",
                                              "Befestigungen", "Sonsitges"};
  return namen;
}

CDlgListBauteile* CDlgListBauteile::Aktuelle() { return g_aktuelle; }

CDlgListBauteile::CDlgListBauteile(CQEBDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSize(8);
  setFont(f);
  combo_ = new QComboBox(this);
  combo_->setGeometry(6, 6, 168, 22);
  kwxui::SetzeId(combo_, 1235);
  for (const std::string& n : Gruppennamen()) combo_->addItem(QString::fromStdString(n));
  liste_ = new QListWidget(this);
  liste_->setGeometry(6, 32, 168, 150);
  kwxui::SetzeId(liste_, 1236);
  kwxui::SetzeVorlesename(combo_, QStringLiteral("Bauteilgruppe"));
  kwxui::SetzeVorlesename(liste_, QStringLiteral("Bauteile"));
  auto* label = new QLabel(QStringLiteral("Anzah&l"), this);
  label->setGeometry(6, 190, 50, 20);
  anzahl_ = new QLineEdit(this);
  anzahl_->setGeometry(60, 188, 60, 22);
  anzahl_->setValidator(new QIntValidator(0, 99999, anzahl_));
  kwxui::SetzeId(anzahl_, 1238);
  label->setBuddy(anzahl_);
  setFixedSize(180, 218);
  connect(combo_, &QComboBox::currentIndexChanged, this, [this] {
    Speichern();
    TeileZeigen();
    Laden();
    if (liste_->count() > 0) liste_->setCurrentRow(0);
    Laden();
    AnzahlZeigen();
  });
  connect(liste_, &QListWidget::currentRowChanged, this, [this] { AnzahlZeigen(); });
  anzahl_->installEventFilter(this);
  GruppenAnlegen();
  Laden();
  g_aktuelle = this;
}

CDlgListBauteile::~CDlgListBauteile() {
  if (g_aktuelle == this) g_aktuelle = nullptr;
}

void CDlgListBauteile::GruppenAnlegen() {
  for (int i = 0; i < combo_->count(); ++i) {
    auto g = std::make_unique<CBauteilart>();
    g->Name = combo_->itemText(i).toStdString();
    g->Index = i;
    gruppen_.push_back(std::move(g));
  }
}

void CDlgListBauteile::GruppenLoeschen() {
  aktuell_ = nullptr;
  gruppen_.clear();
}

void CDlgListBauteile::SetzeAktuelleGruppe(int index) {
  aktuell_ = index >= 0 && index < int(gruppen_.size()) ? gruppen_[std::size_t(index)].get() : nullptr;
}

void CDlgListBauteile::SetzeAnzahl(double menge) {
  menge_ = menge;
  Laden();
}

void CDlgListBauteile::Speichern() {
  gruppentext_ = combo_->currentText().toStdString();
  teiltext_ = liste_->currentItem() ? liste_->currentItem()->text().toStdString() : std::string();
  menge_ = std::atof(anzahl_->text().toStdString().c_str());
}

void CDlgListBauteile::Laden() {
  anzahl_->setText(QString::fromStdString(zv::text::format("%g", menge_)));
}

std::string CDlgListBauteile::Teiltext(const CQebArtikel& zeile) {
  return zv::text::format("%-70s@%s", zeile.Bezeich1.Text.c_str(), zeile.ArtNr.Text.c_str());
}

std::string CDlgListBauteile::ArtikelNrAus(const std::string& teiltext) {
  const auto at = teiltext.find('@');
  return at == std::string::npos ? teiltext : teiltext.substr(at + 1);
}

void CDlgListBauteile::Fuellen() {
  gruppentext_.clear();
  teiltext_.clear();
  menge_ = 0.0;
  if (aktuell_ && !aktuell_->Teile.empty()) {
    GruppenLoeschen();
    GruppenAnlegen();
  }
  SetzeAktuelleGruppe(0);
  if (aktuell_ && !aktuell_->Teile.empty()) {
    teiltext_ = Teiltext(*aktuell_->Teile.front());
    menge_ = aktuell_->Teile.front()->Anzahl.Wert;
  } else if (!doc_.Abschnitte.empty() && !doc_.Abschnitte.front()->ArtikelListe.empty()) {
    const CQebArtikel& letzte = *doc_.Abschnitte.front()->ArtikelListe.back();
    teiltext_ = Teiltext(letzte);
    menge_ = letzte.Anzahl.Wert;
  }
  Laden();
}

void CDlgListBauteile::NachZeichnen() {
  combo_->setFocus();
  combo_->setCurrentIndex(0);
  Laden();
  TeileZeigen();
  if (liste_->count() > 0) liste_->setCurrentRow(0);
  Laden();
}

void CDlgListBauteile::TeileZeigen() {
  Speichern();
  aktuell_ = nullptr;
  for (auto& g : gruppen_)
    if (g->Name == gruppentext_) aktuell_ = g.get();
  liste_->clear();
  if (aktuell_)
    for (CQebArtikel* t : aktuell_->Teile) liste_->addItem(QString::fromStdString(Teiltext(*t)));
}

void CDlgListBauteile::AnzahlZeigen() {
  Speichern();
  const std::string nr = ArtikelNrAus(teiltext_);
  menge_ = 0.0;
  if (aktuell_)
    for (CQebArtikel* t : aktuell_->Teile)
      if (t->ArtNr.Text == nr) {
        menge_ = t->Anzahl.Wert;
        break;
      }
  Laden();
}

void CDlgListBauteile::AnzahlUebernehmen() {
  Speichern();
  const std::string nr = ArtikelNrAus(teiltext_);
  if (doc_.Abschnitte.empty() || !aktuell_) return;
  CQebAbschnitt& erster = *doc_.Abschnitte.front();
  CQebArtikel* zeile = nullptr;
  for (auto& z : erster.ArtikelListe)
    if (z->ArtNr.Text == nr) {
      zeile = z.get();
      break;
    }
  if (zeile) {
    aktuell_->Summe -= zeile->Anzahl.Wert;
    zeile->Anzahl.Wert = menge_;
    if (zeile->Preis.Wert > 0) aktuell_->Summe += menge_;
    CAufbau& aufbau = doc_.Aufbau;
    if (aktuell_->Name == kBoegen)
      aufbau.Verschleiss = aufbau.Eintritt == 0 && (aktuell_->Summe == 1.0 || aktuell_->Summe == 2.0);
    else if (aktuell_->Name == kOeffnungen)
      aufbau.Zweitpruefung = aktuell_->Summe > 1.0;
    zeile->BerechnePreise();
    erster.GetSumme();
    doc_.BerechneGesamt();
    doc_.SetModifiedFlag(true);
  }
  for (CQebArtikel* t : aktuell_->Teile)
    if (t->ArtNr.Text == nr) {
      t->Anzahl.Wert = menge_;
      break;
    }
  if (QWidget* w = window()) w->update();
  Laden();
}

bool CDlgListBauteile::eventFilter(QObject* watched, QEvent* event) {
  if (watched == anzahl_ && event->type() == QEvent::KeyPress && liste_->currentItem()) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_F9 || k->key() == Qt::Key_Tab) {
      AnzahlUebernehmen();
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      AnzahlUebernehmen();
      focusNextChild();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
