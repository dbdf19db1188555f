#include "start/fenster/dlg_varnstart.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "kwxlib/core/messages.h"
#include "kwxlib/dde/ddesrv.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/controlid.h"
#include "start/fenster/dlg_infomapi.h"
#include "start/fenster/dlg_jahrwechsel.h"
#include "start/wiedervorlage.h"

// The picture resources live in a static library: register them before use.
static void InitBilder() { Q_INIT_RESOURCE(bilder); }

namespace zv::start {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The maker's address block (1018).
constexpr const char* kAdresse =
    "Tarvelin Schornsteinsysteme GmbH\n"
    "Industriestraße 12\n"
    "12345 Musterstadt\n"
    "Tel. 01234 5678-0   Fax 01234 5678-99\n"
    "info@tarvelin.example   www.tarvelin.example";

void Faerbe(QWidget* w, int r, int g, int b) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, QColor(r, g, b));
  w->setPalette(p);
}

}  // namespace

CVarnSTARTDlg::CVarnSTARTDlg(CFensterDienst& fenster, std::string profil, QWidget* eltern)
    : QDialog(eltern), m_Zentrale(std::move(profil), fenster, m_DDE) {
  InitBilder();
  kwxui::SetzeId(this, 102);
  setWindowTitle(QStringLiteral("VarnSTART"));
  // F1: the help of dialog 102.
  kwxui::RichteHilfeTasteEin();
  kwxui::SetzeHilfeKontext(this, 0x20000 + 102);
  setWindowIcon(QIcon(QStringLiteral(":/start/varnstart.svg")));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  QFont schrift(QStringLiteral("Arial"));
  schrift.setPointSize(9);
  setFont(schrift);

  auto* oben = new QVBoxLayout(this);
  // What the system menu offered: the mail-system information first.
  auto* menue = new QMenuBar(this);
  auto* hilfe = menue->addMenu(QStringLiteral("&?"));
  QObject::connect(hilfe->addAction(QStringLiteral("Info über &MAPI (Email)...")), &QAction::triggered, this,
                   [this] { OnInfoMapi(); });
  QObject::connect(hilfe->addAction(QStringLiteral("Inf&o über VarnSTART...")), &QAction::triggered, this,
                   [this] { OnInfo(); });
  oben->setMenuBar(menue);

  auto* spalten = new QHBoxLayout;
  oben->addLayout(spalten);

  // Left: the program buttons, hidden until the profile names them, and
  // the end button.
  auto* links = new QVBoxLayout;
  static const char* const kVorlage[kMaxButtons] = {
      "&1 - Angebote erstellen", "&2 - DIN 4705 / 1 und 3", "&3 - Kundendaten", "&4 - Projekte",
      "&5 - Ablage",             "&6 - Statistik",          "&7 - Extras"};
  for (int i = 0; i < kMaxButtons; ++i) {
    auto* k = new QPushButton(QString::fromUtf8(kVorlage[i]));
    kwxui::SetzeId(k, 1000 + i);
    k->setMinimumSize(225, 47);
    k->setAutoDefault(false);
    k->hide();
    QObject::connect(k, &QPushButton::clicked, this, [this, i] { m_Zentrale.StarteEintrag(i); });
    links->addWidget(k);
    m_Programm[i] = k;
  }
  links->addStretch(1);
  auto* ende = new QPushButton(QStringLiteral("&0 - Ende"));
  kwxui::SetzeId(ende, 1007);
  ende->setMinimumSize(225, 47);
  ende->setAutoDefault(false);
  QObject::connect(ende, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  links->addWidget(ende);
  spalten->addLayout(links);

  // Right: logo, resubmissions, year, address and version.
  auto* rechts = new QVBoxLayout;
  auto* logo = new QLabel;
  kwxui::SetzeId(logo, 1009);
  logo->setPixmap(QIcon(QStringLiteral(":/start/varnstart.svg")).pixmap(72, 72));
  auto* logoZeile = new QHBoxLayout;
  logoZeile->addWidget(logo);
  auto* marke = new QLabel(QStringLiteral("TARVELIN"));
  QFont markeSchrift = font();
  markeSchrift.setPointSize(22);
  markeSchrift.setWeight(QFont::Black);
  marke->setFont(markeSchrift);
  Faerbe(marke, 0, 0, 128);
  logoZeile->addWidget(marke);
  logoZeile->addStretch(1);
  rechts->addLayout(logoZeile);

  auto* gruppe = new QGroupBox(QStringLiteral("&Projekte zur Wiedervorlage"));
  kwxui::SetzeId(gruppe, 1016);
  Faerbe(gruppe, 0, 0, 255);
  auto* gl = new QVBoxLayout(gruppe);
  m_Liste = new QTreeWidget;
  kwxui::SetzeId(m_Liste, 1017);
  m_Liste->setRootIsDecorated(false);
  m_Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_Liste->setHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Projekt"), QStringLiteral("Bauvorhaben"),
                            QStringLiteral("Jahr")});
  m_Liste->setColumnWidth(0, 120);
  m_Liste->setColumnWidth(1, 120);
  m_Liste->setColumnWidth(2, 344);
  m_Liste->setColumnHidden(3, true);
  m_Liste->setPalette(QPalette());
  QObject::connect(m_Liste, &QTreeWidget::itemDoubleClicked, this,
                   [this](QTreeWidgetItem* z, int) { OnDblclkWiedervorlage(z); });
  gl->addWidget(m_Liste);
  rechts->addWidget(gruppe, 1);

  auto* unten = new QHBoxLayout;
  auto* jahrGruppe = new QGroupBox(QStringLiteral("Aktuelles Jahr"));
  kwxui::SetzeId(jahrGruppe, 1010);
  Faerbe(jahrGruppe, 0, 0, 255);
  auto* jl = new QVBoxLayout(jahrGruppe);
  m_Jahr = new QLabel(QStringLiteral("2000"));
  kwxui::SetzeId(m_Jahr, 1012);
  m_Jahr->setAlignment(Qt::AlignCenter);
  QFont jahrSchrift = font();
  jahrSchrift.setPointSizeF(font().pointSizeF() * 3);
  jahrSchrift.setWeight(QFont::Black);
  m_Jahr->setFont(jahrSchrift);
  Faerbe(m_Jahr, 0, 128, 0);
  jl->addWidget(m_Jahr);
  auto* wechsel = new QPushButton(QStringLiteral("&Wechsel..."));
  kwxui::SetzeId(wechsel, 1013);
  wechsel->setAutoDefault(false);
  wechsel->setPalette(QPalette());
  QObject::connect(wechsel, &QPushButton::clicked, this, [this] { OnWechsel(); });
  jl->addWidget(wechsel);
  unten->addWidget(jahrGruppe);

  auto* texte = new QVBoxLayout;
  auto* adresse = new QLabel(QString::fromUtf8(kAdresse));
  kwxui::SetzeId(adresse, 1018);
  Faerbe(adresse, 0, 0, 128);
  texte->addWidget(adresse);
  auto* version = new QLabel(Q(m_Zentrale.Versionstext()));
  kwxui::SetzeId(version, 1019);
  texte->addWidget(version);
  texte->addStretch(1);
  unten->addLayout(texte, 1);
  rechts->addLayout(unten);
  spalten->addLayout(rechts, 1);

  m_strJahr = m_Zentrale.AktuellesJahr();
  ZeigeJahr();

  // The topic "FROMSTART": served with the library's defaults, and the
  // topic the executes to the quotation program go out on.
  DDEServerStarten();
  DDETopicAnmelden(kThema, &m_DDE, &m_DDE, &m_DDE);
  if (const int fd = DDEWatchFd(); fd >= 0) {
    m_Melder = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    QObject::connect(m_Melder, &QSocketNotifier::activated, [] { DDEHandlePending(); });
  }

  LadeButtons();
  FuelleWiedervorlagen();
}

CVarnSTARTDlg::~CVarnSTARTDlg() {
  // The buttons' programs are asked to close with the start centre.
  m_Zentrale.SchliesseProgramme();
  delete m_Melder;
  m_Melder = nullptr;
  if (DDEServer()) DDEServerBeenden();
}

void CVarnSTARTDlg::LadeButtons() {
  m_Zentrale.LadeButtons();
  const auto& e = m_Zentrale.Eintraege();
  for (size_t n = 0; n < e.size(); ++n) {
    m_Programm[n]->setText(Q(CStartZentrale::ButtonText(static_cast<int>(n) + 1, e[n].Titel)));
    m_Programm[n]->show();
  }
}

void CVarnSTARTDlg::ZeigeJahr() { m_Jahr->setText(Q(m_strJahr)); }

void CVarnSTARTDlg::FuelleWiedervorlagen() {
  m_Liste->clear();
  m_Liste->hide();
  CSetWiedervorlage set;
  std::vector<WiedervorlageZeile> zeilen;
  if (set.Oeffnen() == 0) set.FuelleListe(zeilen);
  set.Schliessen();
  for (const auto& z : zeilen)
    new QTreeWidgetItem(m_Liste, {Q(z.Datum), Q(z.Projekt), Q(z.Bauvorhaben), Q(z.Jahr)});
  if (!zeilen.empty()) m_Liste->show();
}

void CVarnSTARTDlg::OnDblclkWiedervorlage(QTreeWidgetItem* zeile) {
  if (!zeile) {
    const auto auswahl = m_Liste->selectedItems();
    if (auswahl.isEmpty()) return;
    zeile = auswahl.first();
  }
  m_Zentrale.OeffneProjekt(zeile->text(1).toStdString(), zeile->text(3).toStdString());
}

void CVarnSTARTDlg::OnWechsel() {
  CDlgJahrwechsel dlg(m_Zentrale.Profil(), m_strJahr, this);
  if (dlg.exec() != QDialog::Accepted || !dlg.Modell().Geaendert()) return;
  m_strJahr = dlg.Modell().Jahr();
  ZeigeJahr();
  // The list of the new year's table.
  FuelleWiedervorlagen();
  kwx::messages().messageBox(
      "Sie haben einen Jahreswechsel durchgeführt.\nDamit QEB, VarnKunde und VarnPROJEKT den Jahreswechsel "
      "berücksichtigen können, müssen diese Programme neu gestartet werden.",
      "VarnSTART", kwx::Buttons::Ok, kwx::Icon::None);
}

void CVarnSTARTDlg::OnInfo() {
  CAboutDlg dlg(this);
  dlg.exec();
}

void CVarnSTARTDlg::OnInfoMapi() {
  CDlgInfoMapi dlg(this);
  dlg.exec();
}

void CVarnSTARTDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!m_bLayout) {
    // The start centre fills the screen; the layouts spread the controls.
    m_bLayout = true;
    QTimer::singleShot(0, this, [this] { showMaximized(); });
  }
}

void CVarnSTARTDlg::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() != QEvent::WindowStateChange || !m_bLayout) return;
  const auto s = windowState();
  if (!(s & Qt::WindowMinimized) && !(s & Qt::WindowMaximized))
    QTimer::singleShot(0, this, [this] { showMaximized(); });
}

}  // namespace zv::start
