#include "calc/shell/fenster/fortschritt.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <chrono>
#include <cstdio>

#include "calc/document/zorvanedoc.h"
#include "calc/results/ergebnis.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/ui/controlid.h"

namespace zv::fenster {

namespace {

std::string Mass(double v) { return ZahlAnzeige(v, 3); }

// One frame of the running light: a flame that grows and shrinks.
QPixmap Flamme(int bild) {
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter m(&p);
  m.setRenderHint(QPainter::Antialiasing);
  m.setPen(Qt::NoPen);
  const int h = 10 + 3 * (bild < 3 ? bild : 5 - bild);
  m.setBrush(QColor(230, 120, 20));
  m.drawEllipse(QRect(16 - h / 3, 30 - 2 * h, 2 * h / 3, 2 * h));
  m.setBrush(QColor(250, 210, 60));
  m.drawEllipse(QRect(16 - h / 6, 30 - h, h / 3, h));
  return p;
}

// The six frames, drawn once for every run's window.
const std::array<QPixmap, 6>& Flammen() {
  static const std::array<QPixmap, 6> bilder = [] {
    std::array<QPixmap, 6> b;
    for (int i = 0; i < 6; ++i) b[static_cast<std::size_t>(i)] = Flamme(i);
    return b;
  }();
  return bilder;
}

}  // namespace

std::string GroessenText(int form, double dh, double a, double b) {
  switch (form) {
    case 0:
      return "rund : " + Mass(dh) + " m";
    case 1:
      return "quadratisch : " + Mass(a) + " m";
    case 2:
      return "rechteckig : " + Mass(a) + " x " + Mass(b) + " m";
    case 3:
      return "oval : " + Mass(a) + " x " + Mass(b) + " m";
    default:
      return {};
  }
}

CDlgBStatusMF::CDlgBStatusMF(int dialogId, QWidget* eltern) : QDialog(eltern), m_Id(dialogId) {
  setObjectName("CDlgBStatusMF");
  kwxui::SetzeId(this, dialogId);
  setWindowTitle(QString::fromUtf8("Berechne..."));
  // The run keeps the program live through this window: nothing else may
  // be used until it ends.
  setWindowModality(Qt::ApplicationModal);
  m_Bereich = ProfilLeseInt("Global", "MaxIteration", 500);

  m_Text = new QLabel;
  kwxui::SetzeId(m_Text, 1397);
  // Blue text through the label's palette: a style sheet would be parsed
  // and its style built each time a run opens the window.
  QPalette blau = m_Text->palette();
  blau.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xff));
  m_Text->setPalette(blau);
  m_Text->setWordWrap(true);
  m_Text->setMinimumWidth(260);
  auto* licht = new QWidget;
  auto* ll = new QGridLayout(licht);
  ll->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 6; ++i) {
    m_Licht[i] = new QLabel;
    m_Licht[i]->setPixmap(Flammen()[static_cast<std::size_t>(i)]);
    kwxui::SetzeId(m_Licht[i], 1398 + i);
    ll->addWidget(m_Licht[i], 0, 0);  // all at one place
    m_Licht[i]->setVisible(i == 0);
  }
  m_Balken = new QProgressBar;
  kwxui::SetzeId(m_Balken, 1723);
  m_Balken->setRange(0, m_Bereich);
  m_Balken->setValue(0);
  m_Balken->setTextVisible(false);
  m_Abbrechen = new QPushButton(QString::fromUtf8("&Abbrechen"));
  kwxui::SetzeId(m_Abbrechen, kwxui::IDCANCEL);
  QObject::connect(m_Abbrechen, &QPushButton::clicked, this, [this] { OnAbbrechen(); });

  auto* oben = new QHBoxLayout;
  oben->addWidget(licht);
  oben->addWidget(m_Text, 1);
  auto* l = new QVBoxLayout(this);
  l->addLayout(oben);
  if (dialogId == 376) {
    m_Liste = new QListWidget;
    kwxui::SetzeId(m_Liste, 1495);
    l->addWidget(m_Liste, 1);
    auto* gruppe = new QGroupBox(QString::fromUtf8("Optimierungsmodus"));
    kwxui::SetzeId(gruppe, 1499);
    gruppe->setStyleSheet("QGroupBox { color: #0000ff; }");
    auto* gl = new QVBoxLayout(gruppe);
    m_Warten = new QCheckBox(QString::fromUtf8("Nach jedem &Querschnitt warten"));
    kwxui::SetzeId(m_Warten, 1496);
    m_Warten->setChecked(true);
    gl->addWidget(m_Warten);
    auto* legende = new QLabel(QString::fromUtf8("\"+\" erfüllt, \"-\" nicht erfüllt P = Druckbedingung, "
                                                 "T=Temperaturbedingung, w=min. Geschwindigkeit, S=max.Schlankheit"));
    legende->setWordWrap(true);
    gl->addWidget(legende);
    m_Weiter = new QPushButton(QString::fromUtf8("&Weiter"));
    kwxui::SetzeId(m_Weiter, 1498);
    m_Weiter->setVisible(false);
    QObject::connect(m_Weiter, &QPushButton::clicked, this, [this] { m_Wartet = false; });
    m_WeiterText = new QLabel(QString::fromUtf8("Klicken Sie auf Weiter um mit dem Optimieren fortzufahren."));
    kwxui::SetzeId(m_WeiterText, 1500);
    m_WeiterText->setStyleSheet("color: #ff0080;");
    m_WeiterText->setVisible(false);
    gl->addWidget(m_Weiter, 0, Qt::AlignLeft);
    gl->addWidget(m_WeiterText);
    l->addWidget(gruppe);
  }
  l->addWidget(m_Balken);
  l->addWidget(m_Abbrechen, 0, Qt::AlignHCenter);

  m_Timer = new QTimer(this);
  QObject::connect(m_Timer, &QTimer::timeout, this, [this] {
    // The running light pauses while the window waits.
    if (m_Wartet) return;
    m_Licht[m_Indikator]->setVisible(false);
    m_Indikator = (m_Indikator + 1) % 6;
    m_Licht[m_Indikator]->setVisible(true);
  });
  m_Timer->start(500);
}

CDlgBStatusMF::~CDlgBStatusMF() = default;

// The steps only count: a bar given a new value paints itself at once,
// which at every step of a run cost more than the step. It is shown when
// the run lets the events through (ZeigeBalken).
void CDlgBStatusMF::SchrittVor() { ++m_Position; }

// A position below 0 is kept; the bar shows its minimum.
void CDlgBStatusMF::SchrittZurueck(int anzahl) { m_Position -= anzahl; }

void CDlgBStatusMF::FortschrittNull() { m_Position = 0; }

void CDlgBStatusMF::ZeigeBalken() { m_Balken->setValue(std::clamp(m_Position, 0, m_Bereich)); }

void CDlgBStatusMF::ZeigeIteration(const std::string& text, bool optimierung, int form, double dh, double a,
                                   double b) {
  FortschrittNull();
  if (m_StoppGezeigt) {
    m_Text->setText(QString::fromUtf8("Warte auf Abbruch..."));
    return;
  }
  m_Optimierung = optimierung;
  std::string t = text;
  if (optimierung) t += "\n(" + GroessenText(form, dh, a, b) + ")";
  m_Text->setText(QString::fromStdString(t));
}

void CDlgBStatusMF::OnAbbrechen() {
  m_Abbruch = true;
  if (m_Optimierung || m_Id == 376) {
    // The optimisation finishes its pass and ends with the sizes so far.
    m_Abbrechen->setVisible(false);
    m_StoppGezeigt = true;
    m_Wartet = false;  // a wait ends
  }
}

namespace {
// When the pending events were last let through; none yet: the epoch.
std::chrono::steady_clock::time_point g_LetzteRunde{};
// The run's progress whose window is not open yet.
CFortschrittBeiBedarf* g_Wartend = nullptr;

bool EreignisseFaellig() { return std::chrono::steady_clock::now() - g_LetzteRunde >= std::chrono::milliseconds(50); }

void LasseJetztDurch(int hoechstensMs) {
  // A run's first pass opens its window, which then lets the events
  // through itself.
  if (g_Wartend) {
    g_Wartend->Oeffne();
    return;
  }
  g_LetzteRunde = std::chrono::steady_clock::now();
  QApplication::processEvents(QEventLoop::AllEvents, hoechstensMs);
}
}  // namespace

void LasseEreignisseDurch(int hoechstensMs) {
  if (EreignisseFaellig()) LasseJetztDurch(hoechstensMs);
}

void CDlgBStatusMF::Pumpe() {
  if (!EreignisseFaellig()) return;
  ZeigeBalken();
  LasseJetztDurch(5);
}

void CDlgBStatusMF::Beginne(int) {
  FortschrittNull();
  m_Basis = m_Gesamt = 0;
  // The window is seen as the run begins, whenever the last one ended.
  ZeigeBalken();
  LasseJetztDurch(5);
}

void CDlgBStatusMF::Schritt(int erreicht) {
  // The run counts its rounds over all states; the bar shows the rounds of
  // the state being computed.
  m_Gesamt = erreicht;
  m_Position = erreicht - m_Basis - 1;
  SchrittVor();
  Pumpe();
}

void CDlgBStatusMF::Text(const std::string& text) {
  m_Basis = m_Gesamt;
  ZeigeZustand(text);
  Pumpe();
}

void CDlgBStatusMF::ZeigeZustand(const std::string& text) {
  const CSchorn* s = m_Anlage && !m_Anlage->SchornListe.empty() ? m_Anlage->SchornListe.front().get() : nullptr;
  if (s)
    ZeigeIteration(text, m_Id == 376, s->QForm.Wert, s->Dh.Wert, s->SeiteA.Wert, s->SeiteB.Wert);
  else
    ZeigeIteration(text, m_Id == 376, 0, 0, 0, 0);
}

void CDlgBStatusMF::Uebernimm(int basis, int gesamt, const std::string* text) {
  m_Basis = basis;
  m_Gesamt = gesamt;
  if (text) ZeigeZustand(*text);
  m_Position = gesamt - basis;
  ZeigeBalken();
  LasseJetztDurch(5);
}

bool CDlgBStatusMF::Abbrechen() {
  Pumpe();
  return m_Abbruch;
}

void CDlgBStatusMF::Variante(const CErgebnis_MF& variante) {
  if (!m_Liste) return;
  m_Liste->addItem(QString::fromStdString(variante.QuerschnittText()));
  m_Liste->setCurrentRow(m_Liste->count() - 1);
  Pumpe();
  if (!m_Warten || !m_Warten->isChecked() || m_StoppGezeigt) return;
  // The run stops after this size until "Weiter" (or cancel).
  QApplication::beep();
  ZeigeBalken();
  m_Weiter->setVisible(true);
  m_WeiterText->setVisible(true);
  m_Wartet = true;
  while (m_Wartet && isVisible()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  m_Wartet = false;
  m_Weiter->setVisible(false);
  m_WeiterText->setVisible(false);
}

void CDlgBStatusMF::Ende() { m_Timer->stop(); }

// ---- CFortschrittBeiBedarf ----

CFortschrittBeiBedarf::CFortschrittBeiBedarf(int dialogId, QWidget* eltern, const CZorvaneDoc* anlage)
    : m_Id(dialogId), m_Eltern(eltern), m_Anlage(anlage) {}

CFortschrittBeiBedarf::~CFortschrittBeiBedarf() {
  if (g_Wartend == this) g_Wartend = nullptr;
}

void CFortschrittBeiBedarf::Oeffne() {
  if (m_Fenster) return;
  if (g_Wartend == this) g_Wartend = nullptr;
  m_Fenster = std::make_unique<CDlgBStatusMF>(m_Id, m_Eltern);
  m_Fenster->SetzeAnlage(m_Anlage);
  m_Fenster->show();
  if (!m_Begonnen) return;
  m_Fenster->Uebernimm(m_Basis, m_Gesamt, m_MitText ? &m_Text : nullptr);
}

bool CFortschrittBeiBedarf::OffenWennFaellig() {
  if (!m_Fenster && EreignisseFaellig()) Oeffne();
  return m_Fenster != nullptr;
}

void CFortschrittBeiBedarf::Beginne(int schritte) {
  if (m_Fenster) {
    m_Fenster->Beginne(schritte);
    return;
  }
  m_Begonnen = true;
  m_Basis = m_Gesamt = 0;
  // The 50 ms count from the run's start.
  g_LetzteRunde = std::chrono::steady_clock::now();
  g_Wartend = this;
}

void CFortschrittBeiBedarf::Schritt(int erreicht) {
  m_Gesamt = erreicht;
  if (OffenWennFaellig()) m_Fenster->Schritt(erreicht);
}

void CFortschrittBeiBedarf::Text(const std::string& text) {
  m_Basis = m_Gesamt;
  m_Text = text;
  m_MitText = true;
  if (OffenWennFaellig()) m_Fenster->Text(text);
}

bool CFortschrittBeiBedarf::Abbrechen() { return OffenWennFaellig() && m_Fenster->Abbrechen(); }

void CFortschrittBeiBedarf::Variante(const CErgebnis_MF& variante) {
  // The optimisation lists every size it tried and may wait for the user.
  Oeffne();
  m_Fenster->Variante(variante);
}

void CFortschrittBeiBedarf::Ende() {
  if (g_Wartend == this) g_Wartend = nullptr;
  if (m_Fenster) m_Fenster->Ende();
}

}  // namespace zv::fenster
