// CDlgEroeffnen: the splash window. Borderless, on top of the other
// windows, 10 one-second ticks to live; a click closes it at once, and so
// does every question of the program (a dialog or message box shown
// meanwhile), which it would otherwise cover. It paints the logo, the
// title, the description, the address block, the notice and the version
// line at the places of the original layout.
#pragma once

#include <QWidget>
#include <string>

class QTimer;

namespace zv::fenster {

class CZorvaneApp;

// "( V. 6.27 / 12  vom 16. Apr 2013 )" from the version, the heat-generator
// database's version and the compiler's build date ("Apr 16 2013"), the
// month in German ("Oct 16 2013" reads "16. Okt 2013").
std::string VersionsZeile(const std::string& version, int dbVersion, const std::string& bauDatum);
// The program's version text.
inline constexpr const char* kVersion = "6.27";

class CDlgEroeffnen : public QWidget {
 public:
  explicit CDlgEroeffnen(CZorvaneApp* app);
  ~CDlgEroeffnen() override;
  int SekundenUebrig() const { return m_nSekunden; }
  // One tick of the one-second timer (also for tests).
  void Tick();
  // The painting, also used by the About dialog.
  static void Male(QPainter& p, bool mitWebAdresse);
  static QSize Groesse();
  // The maker's web address (the last line of the address block) and where
  // the painting puts it.
  static const char* WebAdresse();
  static QPoint WebAdressePunkt();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // Closes once no window has the picture as its parent any more.
  void SchliesseNachDenFenstern();

  CZorvaneApp* m_App;
  QTimer* m_Timer;
  int m_nSekunden = 10;
};

}  // namespace zv::fenster
