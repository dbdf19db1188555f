#include "start/fenster/dlg_infomapi.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/controlid.h"
#include "start/mapiinfo.h"

namespace zv::start {

CDlgInfoMapi::CDlgInfoMapi(QWidget* eltern) : QDialog(eltern) {
  Aufbauen(BaueMapiInfo(StandardMailProgramm(), MailBibliothekVersion()));
}

CDlgInfoMapi::CDlgInfoMapi(const std::string& text, QWidget* eltern) : QDialog(eltern) { Aufbauen(text); }

void CDlgInfoMapi::Aufbauen(const std::string& text) {
  kwxui::SetzeId(this, 134);
  setWindowTitle(QString::fromUtf8("Informationen über MAPI (EMail)"));
  kwxui::SetzeHilfeKontext(this, 0x20000 + 134);
  auto* l = new QVBoxLayout(this);
  m_Text = new QPlainTextEdit;
  kwxui::SetzeId(m_Text, 1020);
  m_Text->setReadOnly(true);
  m_Text->setLineWrapMode(QPlainTextEdit::NoWrap);
  QString anzeige = QString::fromStdString(text);
  anzeige.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (anzeige.endsWith('\n')) anzeige.chop(1);
  m_Text->setPlainText(anzeige);
  l->addWidget(m_Text, 1);
  auto* hinweis =
      new QLabel(QString::fromUtf8("Diese Informationen befinden sich auch in der Zwischenablage zur weiteren Verwendung."));
  hinweis->setWordWrap(true);
  l->addWidget(hinweis);
  auto* ok = new QPushButton(QStringLiteral("OK"));
  kwxui::SetzeId(ok, kwxui::IDOK);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, this, [this] { accept(); });
  auto* zeile = new QHBoxLayout;
  zeile->addStretch(1);
  zeile->addWidget(ok);
  l->addLayout(zeile);
  // The same text for a support request.
  if (!text.empty()) {
    if (QClipboard* c = QApplication::clipboard()) c->setText(QString::fromStdString(text));
  }
  resize(560, 380);
}

CAboutDlg::CAboutDlg(QWidget* eltern) : QDialog(eltern) {
  kwxui::SetzeId(this, 100);
  setWindowTitle(QString::fromUtf8("Info über VarnSTART"));
  kwxui::SetzeHilfeKontext(this, 0x20000 + 100);
  auto* l = new QHBoxLayout(this);
  auto* bild = new QLabel;
  bild->setPixmap(QIcon(QStringLiteral(":/start/varnstart.svg")).pixmap(48, 48));
  l->addWidget(bild, 0, Qt::AlignTop);
  auto* texte = new QVBoxLayout;
  texte->addWidget(new QLabel(QStringLiteral("VarnSTART Version 1.2")));
  texte->addWidget(new QLabel(QString::fromUtf8("© Zorvane Software für Abgastechnik")));
  l->addLayout(texte, 1);
  auto* ok = new QPushButton(QStringLiteral("OK"));
  kwxui::SetzeId(ok, kwxui::IDOK);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, this, [this] { accept(); });
  l->addWidget(ok, 0, Qt::AlignTop);
}

}  // namespace zv::start
