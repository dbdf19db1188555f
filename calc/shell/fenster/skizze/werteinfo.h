// CWndWerteInfo: the value popup of the sketch. A child window of the
// plant view that asks the component under the pointer for its display
// rows (name, value, unit), places itself beside the component's drawing
// (left of a tall one with the pointer on the right, above a wide one with
// the pointer below) and paints itself as a cyan balloon.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "calc/shell/fenster/skizze/navigate.h"

namespace zv::skizze {

class CWndWerteInfo : public QWidget, public WerteInfo {
 public:
  explicit CWndWerteInfo(QWidget* eltern);
  // WerteInfo
  void Verberge() override { hide(); }
  bool Sichtbar() const override { return isVisible(); }
  void ZeigeWerte(CKWXBase* quelle, int breite, int spalte, std::uint32_t fall, const Rechteck& rect, int art,
                  int ex, int ey) override;

  const std::vector<std::string>& Namen() const { return m_Namen; }
  const std::vector<std::string>& Werte() const { return m_Werte; }
  const std::vector<std::string>& Einheiten() const { return m_Einheiten; }
  int Seite() const { return m_Seite; }     // 0 above (pointer down), 1 left (pointer right)
  int Versatz() const { return m_Versatz; }
  int Zeilenhoehe() const { return m_Zeile; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void ZeichneZeilen(class QPainter& p);
  int m_Zeile = 14;
  std::vector<std::string> m_Namen, m_Werte, m_Einheiten;
  int m_Fall = 0;
  int m_Spalte = 222;
  int m_Seite = 0;
  int m_Art = 0;
  int m_Versatz = 0;
};

}  // namespace zv::skizze
