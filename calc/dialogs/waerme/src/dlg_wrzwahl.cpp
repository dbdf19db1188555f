#include "calc/dialogs/waerme/dlg_wrzwahl.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "calc/plant/umfeld.h"
#include "calc/plant/waerme.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "platform/text/cformat.h"

namespace zv::dlg::waerme {

void VertauscheWaermeerzeuger(CWaerme& j, CWaerme& k, const CWaerme& bearbeitet) {
  if (&j == &k) return;
  CWaerme tmp;
  tmp = j;
  const auto bj = j.Belegung, pj = j.Position;
  const auto bk = k.Belegung, pk = k.Position;
  // The edited copy, not the stored heat generator: what the page holds so
  // far moves with the appliance instead of being dropped.
  j = bearbeitet;
  j.Belegung = bj;
  j.Position = pj;
  k = tmp;
  k.Belegung = bk;
  k.Position = pk;
  zv::plant::Abfrage().SetzeGeaendert(0);
}

CDlgWrzWahl::CDlgWrzWahl(QWidget* parent) : CZvnDialog(354, parent, nullptr, KeinPrompt) {
  setWindowTitle(QStringLiteral("Feuerstätte tauschen"));
  Titel = "Feuerstätte tauschen";
  auto* l = new QVBoxLayout(this);
  auto* g1 = new QGroupBox(QStringLiteral("Hinweis"), this);
  kwxui::SetzeId(g1, 1310);
  auto* l1 = new QVBoxLayout(g1);
  auto* hinweis = new QLabel(QStringLiteral("Wählen Sie aus der Liste den Wärme-\nerzeuger aus, dessen Daten Sie "
                                            "übernehmen wollen.\n\nWählen Sie Vertauschen, um den aktuellen "
                                            "Wärmeerzeuger mit dem ausgewählten zu vertauschen."),
                             g1);
  kwxui::SetzeId(hinweis, 1396);
  QPalette p = hinweis->palette();
  p.setColor(QPalette::WindowText, QColor(128, 0, 0));
  hinweis->setPalette(p);
  l1->addWidget(hinweis);
  l->addWidget(g1);
  auto* g2 = new QGroupBox(QStringLiteral("Belegung"), this);
  kwxui::SetzeId(g2, 1311);
  auto* l2 = new QVBoxLayout(g2);
  l2->addWidget(new QLabel(QStringLiteral("    Hersteller            Typ             Leistung [kW]"), g2));
  liste_ = new QListWidget(g2);
  kwxui::SetzeId(liste_, 1395);
  liste_->setFont(Listenschrift(liste_->font()));
  l2->addWidget(liste_);
  l->addWidget(g2, 1);
  auto* knoepfe = new QHBoxLayout;
  auto* uebernahme = new QPushButton(QStringLiteral("Über&nahme"), this);
  kwxui::SetzeId(uebernahme, 1614);
  auto* tausch = new QPushButton(QStringLiteral("&Vertauschen"), this);
  kwxui::SetzeId(tausch, 1437);
  knoepfe->addWidget(uebernahme);
  knoepfe->addWidget(tausch);
  knoepfe->addStretch();
  knoepfe->addWidget(ErzeugeKnopf(QStringLiteral("Abbruch"), kwxui::IDCANCEL));
  l->addLayout(knoepfe);
  SetBlauerText(1310);
  SetBlauerText(1311);
  connect(uebernahme, &QPushButton::clicked, this, [this] { OnUebernahme(); });
  connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { OnUebernahme(); });
  connect(tausch, &QPushButton::clicked, this, [this] { OnVertauschen(); });
  resize(470, 400);
}

void CDlgWrzWahl::OnInitDialog() {
  CZvnDialog::OnInitDialog();
  waerme_ = zv::plant::Abfrage().Waermeerzeuger();
  FuelleListe();
}

void CDlgWrzWahl::FuelleListe() {
  liste_->clear();
  aktIndex_ = -1;
  for (std::size_t i = 0; i < waerme_.size(); ++i) {
    CWaerme* w = waerme_[i];
    if (Aktuell != nullptr && w->Belegung == Aktuell->Belegung && w->Position == Aktuell->Position) {
      aktIndex_ = static_cast<int>(i);
      continue;
    }
    auto* z = new QListWidgetItem(QString::fromStdString(zv::text::format(
        "%d.%d\t%s\t%s\t%.1f", w->Belegung, w->Position, w->m_Hersteller.Text.c_str(), w->m_Typ.Text.c_str(),
        w->m_QnVL.Wert)));
    z->setData(Qt::UserRole, static_cast<int>(i));
    liste_->addItem(z);
  }
  if (liste_->count() > 0) liste_->setCurrentRow(liste_->count() - 1);
}

void CDlgWrzWahl::OnUebernahme() {
  if (QListWidgetItem* z = liste_->currentItem()) Aktuell = waerme_.at(static_cast<std::size_t>(z->data(Qt::UserRole).toInt()));
  FuelleListe();
  done(1);
}

void CDlgWrzWahl::OnVertauschen() {
  QListWidgetItem* z = liste_->currentItem();
  if (z == nullptr || aktIndex_ < 0 || Aktuell == nullptr) {
    FuelleListe();
    done(1);
    return;
  }
  const auto j = static_cast<std::size_t>(z->data(Qt::UserRole).toInt());
  const auto k = static_cast<std::size_t>(aktIndex_);
  VertauscheWaermeerzeuger(*waerme_[j], *waerme_[k], *Aktuell);
  Aktuell = waerme_[k];
  FuelleListe();
  done(1);
}

}  // namespace zv::dlg::waerme
