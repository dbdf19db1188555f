/*
 * Builds the start dialog and turns the user's choice into the result code with which the dialog
 * ends. The constructor lays out three radio buttons and the list of recent files, whose display
 * names come from Anzeigename. m_nAuswahl holds the index of the chosen button: OnAuswahl takes it
 * from the buttons and enables the list to match, and OnOK calls OnAuswahl before it picks the
 * result. For a recent file, OnOK also writes the path to the profile before the dialog ends.
 */
#include "calc/shell/fenster/startdialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <filesystem>

#include "calc/shell/fenster/app.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/ui/controlid.h"

namespace zv::fenster {

namespace fs = std::filesystem;

std::string CDlgOpen::Anzeigename(const std::string& pfad, const std::string& ordner) {
  std::string name = pfad;
  // The size test keeps a path equal to the folder whole instead of emptying it. The folder must
  // end in a slash: "/a/b/" cuts "/a/b/x" to "x" and leaves "/a/bc/x" alone.
  if (!ordner.empty() && name.size() > ordner.size() && name.compare(0, ordner.size(), ordner) == 0)
    name = name.substr(ordner.size());
  if (name.size() <= 30) return name;
  // As the file menu shortens a path: the start, "...", and the end, the
  // file name always whole.
  const std::string datei = fs::path(pfad).filename().string();
  // From 26 bytes on the file name stands alone, even when it is longer than 30 bytes itself.
  if (datei.size() + 4 >= 30) return datei;
  const std::size_t vorne = std::min<std::size_t>(3, name.size());
  const std::size_t rest = 30 - vorne - 3;
  // With a 10-byte file name the end is max(24, 10) = 24 bytes, so 3 + 3 + 24 = 30. The name has
  // more than 30 bytes here, so the subtraction cannot wrap.
  return name.substr(0, vorne) + "..." + name.substr(name.size() - std::max(rest, datei.size()));
}

CDlgOpen::CDlgOpen(const std::vector<std::string>& zuletzt, QWidget* eltern) : QDialog(eltern), m_Pfade(zuletzt) {
  setObjectName("CDlgOpen");
  kwxui::SetzeId(this, 1547);
  setWindowTitle("Tarvelin 13384");
  auto icon = [this](QStyle::StandardPixmap p, int id) {
    auto* l = new QLabel;
    l->setPixmap(style()->standardIcon(p).pixmap(32, 32));
    kwxui::SetzeId(l, id);
    return l;
  };

  auto* neu = new QGroupBox(QString::fromUtf8("Neue Abgasanlage berechnen"));
  m_Knopf[0] = new QRadioButton(QString::fromUtf8("&Einfach- oder Mehrfachbelegung"));
  m_Knopf[1] = new QRadioButton(QString::fromUtf8("&VarnDIAG (Querschnittsabschätzung)"));
  kwxui::SetzeId(m_Knopf[0], 1015);
  kwxui::SetzeId(m_Knopf[1], 1016);
  auto* g1 = new QVBoxLayout(neu);
  auto* z1 = new QHBoxLayout;
  z1->addWidget(icon(QStyle::SP_FileIcon, 1035));
  z1->addWidget(icon(QStyle::SP_FileDialogNewFolder, 1037));
  z1->addWidget(m_Knopf[0], 1);
  auto* z2 = new QHBoxLayout;
  z2->addSpacing(36);
  z2->addWidget(icon(QStyle::SP_ComputerIcon, 435));
  z2->addWidget(m_Knopf[1], 1);
  g1->addLayout(z1);
  g1->addLayout(z2);

  auto* alt = new QGroupBox;
  m_Knopf[2] = new QRadioButton(QString::fromUtf8("Bestehende &Projekt öffnen"));
  kwxui::SetzeId(m_Knopf[2], 1012);
  m_lstProjekte = new QListWidget;
  kwxui::SetzeId(m_lstProjekte, 1011);
  auto* g2 = new QVBoxLayout(alt);
  auto* z3 = new QHBoxLayout;
  z3->addSpacing(36);
  z3->addWidget(icon(QStyle::SP_DialogOpenButton, 1034));
  z3->addWidget(m_Knopf[2], 1);
  g2->addLayout(z3);
  g2->addWidget(m_lstProjekte);

  // The radio buttons sit in two group boxes, and Qt by itself makes only siblings exclusive; the
  // button group joins all three. Its ids equal the indexes in m_Knopf and the values of
  // m_nAuswahl.
  auto* gruppe = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) gruppe->addButton(m_Knopf[i], i);
  QObject::connect(gruppe, &QButtonGroup::idClicked, this, [this](int) { OnAuswahl(); });

  auto* weiter = new QPushButton(QString::fromUtf8("&Weiter"));
  auto* abbruch = new QPushButton(QString::fromUtf8("Abbruch"));
  kwxui::SetzeId(weiter, kwxui::IDOK);
  kwxui::SetzeId(abbruch, kwxui::IDCANCEL);
  weiter->setDefault(true);
  QObject::connect(weiter, &QPushButton::clicked, this, [this] { OnOK(); });
  QObject::connect(abbruch, &QPushButton::clicked, this, [this] { done(2); });
  QObject::connect(m_lstProjekte, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(weiter);
  knoepfe->addSpacing(20);
  knoepfe->addWidget(abbruch);
  knoepfe->addStretch();

  auto* l = new QVBoxLayout(this);
  l->addWidget(neu);
  l->addWidget(alt, 1);
  l->addLayout(knoepfe);
  resize(460, 440);

  // The list: "Weitere Projekte..." and the recent files, the first
  // selected.
  std::error_code ec;
  // With the error_code a failing call gives an empty path rather than an exception, and
  // Anzeigename then cuts nothing off.
  std::string ordner = fs::current_path(ec).string();
  if (!ordner.empty() && ordner.back() != '/') ordner += '/';
  m_lstProjekte->addItem(QString::fromUtf8("Weitere Projekte..."));
  for (const auto& p : m_Pfade) {
    const std::string n = Anzeigename(p, ordner);
    if (!n.empty()) m_lstProjekte->addItem(QString::fromStdString(n));
  }
  m_lstProjekte->setCurrentRow(0);
  m_Knopf[m_nAuswahl]->setChecked(true);
  // idClicked reports clicks but not setChecked, so the list's state has to be set here as well.
  m_lstProjekte->setEnabled(m_nAuswahl == 2);
  if (ProfilLeseInt("VarnDIAG", "Install", 0) == 0) m_Knopf[1]->setEnabled(false);
}

void CDlgOpen::OnAuswahl() {
  for (int i = 0; i < 3; ++i)
    if (m_Knopf[i]->isChecked()) m_nAuswahl = i;
  m_lstProjekte->setEnabled(m_nAuswahl >= 2);
}

void CDlgOpen::OnOK() {
  OnAuswahl();
  const int index = m_lstProjekte->currentRow();
  switch (m_nAuswahl) {
    case 0:
      done(kStartNeu);
      return;
    case 1:
      done(kStartDiagnose);
      return;
    case 2:
      // Row 0 and -1, the value for no current row, fail this test and end in kStartOeffnen.
      if (index > 0 && index - 1 < static_cast<int>(m_Pfade.size())) {
        ProfilSchreibeString("Global", "LstPrj", m_Pfade[static_cast<std::size_t>(index - 1)]);
        done(kStartZuletzt);
      } else {
        done(kStartOeffnen);
      }
      return;
    default:
      done(2);
  }
}

}  // namespace zv::fenster
