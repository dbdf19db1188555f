#include "kwxlib/ui/prompt.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/texte.h"
#include "platform/system/process.h"

namespace {
QFont promptFont() {
  // 12 pixels on a screen 768 pixels high, scaled with the screen.
  int screenHeight = 768;
  if (QScreen* s = QGuiApplication::primaryScreen()) screenHeight = s->geometry().height();
  QFont f(QStringLiteral("Arial"));
  f.setWeight(QFont::Normal);
  f.setPixelSize(std::max(8, 12 * screenHeight / 768));
  return f;
}
}  // namespace

CPromptMessage::CPromptMessage(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFont(promptFont());
  setFixedHeight(fontMetrics().height() + 8);
  setFocusPolicy(Qt::NoFocus);
  if (parent) parent->installEventFilter(this);
  andocken();
  show();
}

void CPromptMessage::andocken() {
  if (QWidget* p = parentWidget()) {
    setGeometry(0, p->height() - height(), p->width(), height());
    raise();
  }
}

bool CPromptMessage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) andocken();
  return QFrame::eventFilter(watched, event);
}

QColor CPromptMessage::Hintergrund(int art) {
  switch (art) {
    case Warnung: return QColor(255, 0, 0);
    case Hinweis:
    case Information: return QColor(0, 0, 255);
    default: return QColor(0, 0, 0);
  }
}

void CPromptMessage::ZeigeMeldung(int art, const std::string* text) {
  if (text) {
    std::string t = *text;
    for (char& c : t)
      if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    if (t != current_) previous_ = current_;
    current_ = t;
  } else {
    current_ = previous_;
  }
  if (art == Warnung) zv::sys::beep();
  art_ = art;
  update();
}

void CPromptMessage::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  QRect r = contentsRect().adjusted(1, 1, -1, -1);
  p.fillRect(r, Hintergrund(art_));
  if (art_ == Hinweis || art_ == Warnung || art_ == Information) p.setPen(Qt::white);
  std::string text = current_.empty() ? kwxui::Text(kwxui::IDS_HILFE) : current_;
  p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             QString::fromStdString(text));
}

CZeigFehler::CZeigFehler(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Eingabefehler"));
  edit_ = new QPlainTextEdit(this);
  edit_->setReadOnly(true);
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  kwxui::SetzeId(edit_, 1050);
  auto* weiter = new QPushButton(QStringLiteral("&Weiter"), this);
  weiter->setDefault(true);
  kwxui::SetzeId(weiter, kwxui::IDOK);
  auto* hilfe = new QPushButton(QStringLiteral("Hilfe"), this);
  kwxui::SetzeId(hilfe, 0x8005);
  connect(weiter, &QPushButton::clicked, this, &QDialog::accept);
  connect(hilfe, &QPushButton::clicked, this, [] { kwxui::ZeigeHilfe(0); });
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(weiter);
  buttons->addWidget(hilfe);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(edit_, 1);
  layout->addLayout(buttons);
  resize(485, 245);
}

void CZeigFehler::SetzeText(const std::string& text) { edit_->setPlainText(QString::fromStdString(text)); }
std::string CZeigFehler::Text() const { return edit_->toPlainText().toStdString(); }
