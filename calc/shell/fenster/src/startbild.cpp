#include "calc/shell/fenster/startbild.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "calc/shell/fenster/app.h"

namespace zv::fenster {

namespace {

// The maker's address block and the notice line are settings of the build.
const char* const kAdresse[7] = {
    "Tarvelin Abgastechnik", "Am Schornstein 1", "12345 Musterstadt", "Telefon 01234 5678-0",
    "Telefax 01234 5678-99", "E-Mail info@tarvelin.example", "www.tarvelin.example",
};
constexpr const char* kHinweis = "Berechnungsprogramm für Planer, Installateure und Fachhandel";

// The logo: a chimney on a roof in the maker's colours (368 x 189 pixels).
void MaleLogo(QPainter& p, const QRect& r) {
  p.save();
  p.fillRect(r, QColor(250, 250, 245));
  p.setPen(QPen(QColor(120, 20, 20), 3));
  QPainterPath dach;
  dach.moveTo(r.left() + 20, r.bottom() - 20);
  dach.lineTo(r.center().x(), r.top() + 60);
  dach.lineTo(r.right() - 20, r.bottom() - 20);
  p.setBrush(QColor(180, 40, 30));
  p.drawPath(dach);
  const QRect kamin(r.center().x() + 50, r.top() + 20, 36, 90);
  p.setBrush(QColor(90, 90, 90));
  p.drawRect(kamin);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(160, 160, 160, 160));
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPoint(kamin.center().x() + 10 + 14 * i, kamin.top() - 10 - 12 * i), 10 + 3 * i, 8 + 2 * i);
  p.setPen(QColor(120, 20, 20));
  QFont f("Sans Serif");
  f.setPixelSize(30);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(r.left() + 10, r.bottom() - 60, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, "TARVELIN");
  p.restore();
}

// The compiler writes the month in English ("Oct"); a German reader gets
// its German abbreviation ("Okt").
std::string DeutscherMonat(const std::string& monat) {
  static const char* const kMonate[12][2] = {{"Jan", "Jan"}, {"Feb", "Feb"}, {"Mar", "Mär"}, {"Apr", "Apr"},
                                             {"May", "Mai"}, {"Jun", "Jun"}, {"Jul", "Jul"}, {"Aug", "Aug"},
                                             {"Sep", "Sep"}, {"Oct", "Okt"}, {"Nov", "Nov"}, {"Dec", "Dez"}};
  for (const auto& m : kMonate)
    if (monat == m[0]) return m[1];
  return monat;
}

}  // namespace

std::string VersionsZeile(const std::string& version, int dbVersion, const std::string& bauDatum) {
  // The compiler's date: "Mmm dd yyyy", the day padded with a blank.
  const std::string monat = DeutscherMonat(bauDatum.size() >= 3 ? bauDatum.substr(0, 3) : "");
  const std::string tag = bauDatum.size() >= 6 ? bauDatum.substr(4, 2) : "";
  const std::string jahr = bauDatum.size() >= 11 ? bauDatum.substr(7, 4) : "";
  char kopf[64];
  std::snprintf(kopf, sizeof kopf, "( V. %s / %d", version.c_str(), dbVersion);
  return std::string(kopf) + "  vom " + tag + ". " + monat + " " + jahr + " )";
}

QSize CDlgEroeffnen::Groesse() { return {500, 445}; }

const char* CDlgEroeffnen::WebAdresse() { return kAdresse[6]; }
QPoint CDlgEroeffnen::WebAdressePunkt() { return QPoint(100, 371); }

void CDlgEroeffnen::Male(QPainter& p, bool mitWebAdresse) {
  MaleLogo(p, QRect(58, 10, 368, 189));
  p.setPen(QColor(0, 0, 0));
  QFont gross("Sans Serif");
  gross.setPixelSize(24);
  gross.setItalic(true);
  QFont klein("Sans Serif");
  klein.setPixelSize(12);
  const QFont alt = p.font();
  p.setFont(gross);
  p.drawText(QPoint(150, 215 + 20), "Tarvelin 13384");
  p.setFont(klein);
  const int unten = 10;  // the original places are the text's top edge
  p.drawText(QPoint(100, 245 + unten), QString::fromUtf8("Programm zur Bestimmung von Schornsteinquerschnitten nach"));
  p.drawText(QPoint(165, 259 + unten), "DIN EN 13384 Teil 1 und Teil 2");
  const int ys[7] = {287, 301, 315, 329, 343, 357, 371};
  for (int i = 0; i < (mitWebAdresse ? 7 : 6); ++i) p.drawText(QPoint(100, ys[i] + unten), QString::fromUtf8(kAdresse[i]));
  p.drawText(QPoint(100, 411 + unten), QString::fromUtf8(kHinweis));
  p.drawText(QPoint(100, 427 + unten), QString::fromStdString(VersionsZeile(kVersion, 12, __DATE__)));
  p.setFont(alt);
}

CDlgEroeffnen::CDlgEroeffnen(CZorvaneApp* app)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint),
      m_App(app) {
  setObjectName("CDlgEroeffnen");
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(Groesse());
  setAutoFillBackground(true);
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
  m_Timer = new QTimer(this);
  QObject::connect(m_Timer, &QTimer::timeout, this, [this] { Tick(); });
  m_Timer->start(1000);
  // Every window the program shows passes here first.
  qApp->installEventFilter(this);
}

CDlgEroeffnen::~CDlgEroeffnen() {
  if (m_App) m_App->StartbildGeschlossen(this);
}

void CDlgEroeffnen::Tick() {
  if (--m_nSekunden < 1) {
    m_Timer->stop();
    close();
    return;
  }
  // It stays above the other windows (the start dialog's included) while it
  // is open, whatever became active meanwhile.
  raise();
}

bool CDlgEroeffnen::eventFilter(QObject* o, QEvent* e) {
  // A question comes up (the user's address at the first start, the
  // recovery offer, the start dialog, a message): the picture gives way at
  // once, so that nothing the user must answer lies beneath it.
  if (e->type() == QEvent::Show && o != this && isVisible()) {
    if (const auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() && (qobject_cast<const QDialog*>(w) || w->isModal())) {
      hide();
      m_Timer->stop();
      SchliesseNachDenFenstern();
    }
  }
  return QWidget::eventFilter(o, e);
}

void CDlgEroeffnen::SchliesseNachDenFenstern() {
  // A message takes the active window as its parent, which may be the
  // picture; closing it would take the message along. It goes first.
  for (QObject* kind : children())
    if (auto* w = qobject_cast<QWidget*>(kind); w && w->isWindow()) {
      connect(w, &QObject::destroyed, this, [this] { SchliesseNachDenFenstern(); }, Qt::QueuedConnection);
      return;
    }
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void CDlgEroeffnen::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && !isActiveWindow()) raise();
}

void CDlgEroeffnen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  Male(p, true);
  p.setPen(QColor(120, 120, 120));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CDlgEroeffnen::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) close();
}

}  // namespace zv::fenster
