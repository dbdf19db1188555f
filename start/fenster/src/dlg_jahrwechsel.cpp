#include "start/fenster/dlg_jahrwechsel.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/controlid.h"

namespace zv::start {

CDlgJahrwechsel::CDlgJahrwechsel(const std::string& profil, const std::string& aktuellesJahr, QWidget* eltern)
    : QDialog(eltern), m_Modell(profil, aktuellesJahr) {
  kwxui::SetzeId(this, 132);
  setWindowTitle(QStringLiteral("Jahreswechsel"));
  kwxui::SetzeHilfeKontext(this, 0x20000 + 132);
  auto* haupt = new QHBoxLayout(this);
  auto* gruppe = new QGroupBox(QStringLiteral("&vorhandene Jahre"));
  kwxui::SetzeId(gruppe, 1019);
  QPalette p = gruppe->palette();
  p.setColor(QPalette::WindowText, QColor(0, 0, 255));
  gruppe->setPalette(p);
  auto* gl = new QVBoxLayout(gruppe);
  m_Liste = new QListWidget;
  kwxui::SetzeId(m_Liste, 1014);
  m_Liste->setPalette(QPalette());
  gl->addWidget(m_Liste);
  haupt->addWidget(gruppe, 1);

  auto* knoepfe = new QVBoxLayout;
  auto* neu = new QPushButton(QStringLiteral("Neues Jahr"));
  auto* aktivieren = new QPushButton(QStringLiteral("Aktivieren"));
  auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
  auto* loeschen = new QPushButton(QString::fromUtf8("&Löschen"));
  kwxui::SetzeId(neu, 1015);
  kwxui::SetzeId(aktivieren, kwxui::IDOK);
  kwxui::SetzeId(abbrechen, kwxui::IDCANCEL);
  kwxui::SetzeId(loeschen, 1021);
  aktivieren->setDefault(true);
  for (auto* k : {neu, aktivieren, abbrechen, loeschen}) knoepfe->addWidget(k);
  knoepfe->addStretch(1);
  haupt->addLayout(knoepfe);

  QObject::connect(neu, &QPushButton::clicked, this, [this] { OnNeuesJahr(); });
  QObject::connect(aktivieren, &QPushButton::clicked, this, [this] { OnOK(); });
  QObject::connect(abbrechen, &QPushButton::clicked, this, [this] { reject(); });
  QObject::connect(loeschen, &QPushButton::clicked, this, [this] { OnLoeschen(); });
  QObject::connect(m_Liste, &QListWidget::currentRowChanged, this, [this](int r) { m_Modell.Waehle(r); });

  m_Modell.Init();
  ZeigeListe();
  resize(320, 260);
}

void CDlgJahrwechsel::ZeigeListe() {
  QSignalBlocker sperre(m_Liste);
  m_Liste->clear();
  for (const auto& j : m_Modell.Jahre()) m_Liste->addItem(QString::fromStdString(j));
  m_Liste->setCurrentRow(m_Modell.Auswahl());
  if (m_Modell.Auswahl() < 0) m_Liste->clearSelection();
}

void CDlgJahrwechsel::OnNeuesJahr() {
  m_Modell.NeuesJahr(QDate::currentDate().year());
  ZeigeListe();
}

void CDlgJahrwechsel::OnOK() {
  if (m_Modell.Aktivieren()) accept();
}

void CDlgJahrwechsel::OnLoeschen() {
  if (m_Modell.Loeschen()) ZeigeListe();
}

}  // namespace zv::start
