#include "quote/ansichten/dlgopen.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <filesystem>

#include "kwxlib/ui/controlid.h"
#include "quote/ansichten/ansichttexte.h"
#include "quote/document/qebumgebung.h"

namespace {
// Dialog units of template 995 ("MS Sans Serif" 8) to pixels.
QRect DU(int x, int y, int w, int h) { return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8); }
}  // namespace

CDlgOpen::CDlgOpen(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromStdString(qansicht::Text(qansicht::IDS_QEB)));
  setFixedSize(DU(0, 0, 217, 143).size());
  auto* gruppe = new QGroupBox(QStringLiteral("Neuer Massenauszug"), this);
  gruppe->setGeometry(DU(10, 6, 199, 97));
  const QStyle::StandardPixmap bilder[] = {QStyle::SP_ComputerIcon, QStyle::SP_FileIcon, QStyle::SP_DirOpenIcon};
  const int bildIds[] = {1038, 1035, 1034};
  const int bildY[] = {20, 48, 76};
  for (int i = 0; i < 3; ++i) {
    auto* bild = new QLabel(this);
    bild->setGeometry(DU(15, bildY[i], 20, 20));
    bild->setPixmap(style()->standardIcon(bilder[i]).pixmap(28, 28));
    kwxui::SetzeId(bild, bildIds[i]);
  }
  const std::pair<int, const char*> radios[] = {{1015, "Projekt aus &Querschnittsberechnung"},
                                                {1013, "&neues Projekt"},
                                                {1012, "Bestehende &Projekt öffnen"}};
  // Wider than the template's boxes: the texts are drawn larger here.
  const QRect lagen[] = {DU(43, 26, 164, 8), DU(43, 52, 164, 8), DU(43, 82, 164, 8)};
  auto* gruppeKnoepfe = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    radio_[i] = new QRadioButton(QString::fromUtf8(radios[i].second), this);
    radio_[i]->setGeometry(lagen[i].adjusted(0, -4, 0, 6));
    kwxui::SetzeId(radio_[i], radios[i].first);
    gruppeKnoepfe->addButton(radio_[i], i);
    connect(radio_[i], &QRadioButton::clicked, this, [this] { OnAuswahl(); });
  }
  radio_[2]->setChecked(true);
  // The project list: created without the visible style, as the template has it.
  liste_ = new QListWidget(this);
  liste_->setGeometry(DU(199, 110, 10, 10));
  kwxui::SetzeId(liste_, 1011);
  liste_->hide();
  connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  auto* weiter = new QPushButton(QStringLiteral("&Weiter"), this);
  weiter->setGeometry(DU(50, 110, 50, 14));
  weiter->setDefault(true);
  kwxui::SetzeId(weiter, 1);
  connect(weiter, &QPushButton::clicked, this, &CDlgOpen::accept);
  auto* abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
  abbruch->setGeometry(DU(114, 110, 50, 14));
  kwxui::SetzeId(abbruch, 2);
  connect(abbruch, &QPushButton::clicked, this, [this] { done(ERG_ABBRUCH); });

  // The list: "Weitere Projekte..." and the recent projects, relative to
  // the current folder.
  std::error_code ec;
  std::string ordner = std::filesystem::current_path(ec).string();
  if (ordner.empty() || ordner.back() != '/') ordner += '/';
  liste_->addItem(QString::fromStdString(qansicht::Text(qansicht::IDS_WEITERE_PROJEKTE)));
  const auto& profil = QebUmgebung().Profil;
  for (int i = 1; i <= 16; ++i) {
    const std::string pfad = profil.getString("Recent File List", "File" + std::to_string(i));
    if (pfad.empty()) continue;
    zuletzt_.push_back(pfad);
    liste_->addItem(QString::fromStdString(Anzeigename(pfad, ordner)));
  }
  liste_->setCurrentRow(0);
  OnAuswahl();
}

std::string CDlgOpen::Anzeigename(const std::string& pfad, const std::string& ordner) {
  if (!ordner.empty() && pfad.size() > ordner.size() && pfad.compare(0, ordner.size(), ordner) == 0 &&
      pfad.find('/', ordner.size()) == std::string::npos)
    return pfad.substr(ordner.size());
  return pfad;
}

int CDlgOpen::Wahl() const {
  for (int i = 0; i < 3; ++i)
    if (radio_[i]->isChecked()) return i;
  return -1;
}

void CDlgOpen::OnAuswahl() { liste_->setEnabled(Wahl() >= 2); }

void CDlgOpen::accept() {
  auswahl_ = liste_->currentRow() < 0 ? 0 : liste_->currentRow();
  int ergebnis = ERG_ABBRUCH;
  switch (Wahl()) {
    case 0: ergebnis = ERG_ANLAGE; break;
    case 1: ergebnis = ERG_NEU; break;
    case 2:
      if (auswahl_ != 0 && auswahl_ - 1 < int(zuletzt_.size())) {
        QebProfilSchreiben("Global", "LstPrj", zuletzt_[std::size_t(auswahl_ - 1)]);
        ergebnis = ERG_ZULETZT;
      } else {
        ergebnis = ERG_OEFFNEN;
      }
      break;
    default: break;
  }
  done(ergebnis);
}
