#include "quote/austausch/fenster/austausch_fenster.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include "kwxlib/dde/ddesrv.h"
#include "kwxlib/ui/dateidialog.h"

namespace qeb::austausch {

namespace {

// "Name (*.kwq) | *.kwq||" becomes Qt's "Name (*.kwq)".
QString QtFilter(const std::string& filter) {
  const std::size_t strich = filter.find('|');
  std::string name = filter.substr(0, strich);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return QString::fromStdString(name);
}

}  // namespace

CAustauschFenster::CAustauschFenster(QWidget* hauptfenster) : m_pHaupt(hauptfenster) {}

CAustauschFenster::~CAustauschFenster() {
  delete m_pMelder;
  while (m_nWarten > 0) Wartecursor(false);
}

void CAustauschFenster::ServiereDDE() {
  const int fd = DDEWatchFd();
  if (fd < 0 || m_pMelder) return;
  m_pMelder = new QSocketNotifier(fd, QSocketNotifier::Read);
  QObject::connect(m_pMelder, &QSocketNotifier::activated, [] { DDEHandlePending(); });
}

void CAustauschFenster::NachVorne() {
  // To the top only: a minimised window stays an icon.
  if (!m_pHaupt) return;
  m_pHaupt->raise();
  m_pHaupt->activateWindow();
}

void CAustauschFenster::PostBefehl(int id) {
  if (!Befehl) return;
  // Runs from the event loop once the DDE transaction has ended.
  auto befehl = Befehl;
  QTimer::singleShot(0, qApp, [befehl, id] { befehl(id); });
}

void CAustauschFenster::FormularAnsicht() {
  if (AnsichtFormular) AnsichtFormular();
}

bool CAustauschFenster::UebersichtAktiv() { return IstUebersicht ? IstUebersicht() : false; }

void CAustauschFenster::UebersichtUmschalten() {
  if (Umschalten) Umschalten();
}

bool CAustauschFenster::NeuesDokument() { return NeuesDok ? NeuesDok() : CAustauschRahmen::NeuesDokument(); }

std::optional<std::string> CAustauschFenster::DateiOeffnen(const std::string& ordner, const std::string& muster,
                                                           const std::string& filter, const std::string& endung) {
  // While the wait cursor is on, the dialog shows the normal one.
  const int warten = m_nWarten;
  for (int i = 0; i < warten; ++i) QApplication::restoreOverrideCursor();
  QFileDialog dlg(m_pHaupt, QString(), QString::fromStdString(ordner), QtFilter(filter));
  dlg.setObjectName("DateiOeffnen");
  dlg.setWindowTitle(QStringLiteral("Öffnen"));
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  dlg.setOption(QFileDialog::ReadOnly, true);
  dlg.setDefaultSuffix(QString::fromStdString(endung).toLower());
  dlg.selectFile(QString::fromStdString(muster));
  kwxui::OrdnerpfadGanz(&dlg);
  std::optional<std::string> pfad;
  if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
    pfad = dlg.selectedFiles().front().toStdString();
  for (int i = 0; i < warten; ++i) QApplication::setOverrideCursor(Qt::WaitCursor);
  return pfad;
}

void CAustauschFenster::Wartecursor(bool an) {
  if (an) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_nWarten;
  } else if (m_nWarten > 0) {
    QApplication::restoreOverrideCursor();
    --m_nWarten;
  }
}

}  // namespace qeb::austausch
