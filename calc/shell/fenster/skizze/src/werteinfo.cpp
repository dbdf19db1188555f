/*
 * Places and paints a balloon that lists rows of name, value and unit next to a symbol of the
 * sketch. ZeigeWerte pulls the rows from the source into three parallel lists, turns the symbol's
 * rectangle into parent pixels and sets the geometry, side and shift. paintEvent rebuilds the
 * outline from these members and ZeichneZeilen lays out the rows. The 40 pixels kept free for the
 * pointer must agree in all three. Showing the widget is left to the caller.
 */
#include "calc/shell/fenster/skizze/werteinfo.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "kwxlib/core/kwxbase.h"

namespace zv::skizze {

namespace {
// A value of nothing but blanks comes out empty here, which makes ZeichneZeilen treat its row as a
// heading.
std::string Rechts(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}
QFont Ballonschrift() {
  QFont f("Arial");
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(11);  // height 110 in tenths of a point at the screen's resolution
  return f;
}
}  // namespace

CWndWerteInfo::CWndWerteInfo(QWidget* eltern) : QWidget(eltern) {
  setObjectName("CWndWerteInfo");
  setProperty("kwxId", 65534);
  setGeometry(0, 0, 200, 200);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
  // Measured once, so painting has to use the same font: balloon height and row steps both build
  // on it.
  m_Zeile = QFontMetrics(Ballonschrift()).height();
}

void CWndWerteInfo::ZeigeWerte(CKWXBase* quelle, int breite, int spalte, std::uint32_t fall, const Rechteck& rect,
                               int art, int ex, int ey) {
  m_Art = art;
  // The width on which the column positions are based; the fallback also keeps ZeichneZeilen from
  // dividing by zero.
  m_Spalte = spalte > 0 ? spalte : 222;
  m_Fall = static_cast<int>(fall);
  m_Namen.clear();
  m_Werte.clear();
  m_Einheiten.clear();
  if (quelle) {
    int position = 0;
    std::string n, w, e;
    // The head's rows take the whole case word; the other components take
    // the index of the case (its low half).
    const int kontext = art == ART_KOPF ? m_Fall : (m_Fall & 0xFFFF);
    // A walk ends after a bounded number of rows, whatever the source does.
    for (int runde = 0; runde < 1000 && quelle->GetAnzeigeZeile(position, n, w, e, kontext, false); ++runde) {
      // The chimney head shows only its rows from position 100 on.
      if (art == ART_KOPF && position - 1000 < 100) {
        position = 1000 + 99;
        continue;
      }
      if (n.empty() && w.empty() && e.empty()) continue;
      m_Namen.push_back(Rechts(n));
      m_Werte.push_back(Rechts(w));
      m_Einheiten.push_back(Rechts(e));
    }
  }
  const QWidget* p = parentWidget();
  const int cw = p ? p->width() : 1250, ch = p ? p->height() : 1250;
  const int exx = ex > 0 ? ex : 1250, eyy = ey > 0 ? ey : 1250;
  int l = rect.left * cw / exx, r = rect.right * cw / exx;
  // Sketch y runs upwards, widget y downwards. With a parent 600 high and ey 1250, top 340 becomes
  // 600 - 163 = 437 and bottom 200 becomes 504.
  int t = ch - rect.top * ch / eyy, b = ch - rect.bottom * ch / eyy;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  const int wi = r - l, hi = b - t;
  const int n = static_cast<int>(m_Namen.size()), h = m_Zeile, w = breite;
  int left, top, right, bottom;
  // Tall or square symbols get the balloon on their left, wide ones above, with the pointer's tip
  // at the symbol's edge.
  if (hi >= wi) {
    m_Seite = 1;
    right = l;
    left = l - w - 40;
    top = t + (hi / 2 - n * h / 2);
    // The one row beyond n leaves room for a heading that is split in two.
    bottom = top + (n + 1) * h;
  } else {
    m_Seite = 0;
    left = l + (wi / 2 - w / 2);
    right = left + w;
    bottom = t;
    top = t - (n + 1) * h - 40;
  }
  m_Versatz = 0;
  if (top < 0) {
    m_Versatz = -top;
    // Bottom moves along with top, so the height stays enough for the rows.
    bottom += m_Versatz;
    top = 0;
  }
  setGeometry(left, top, right - left, bottom - top);
}

void CWndWerteInfo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width(), h = height();
  QPainterPath koerper, zeiger;
  if (m_Seite == 0) {
    koerper.addRoundedRect(QRectF(0, 0, w, h - 40), 15, 15);
    // The base overlaps the body by one pixel, so that united() yields one joined shape.
    zeiger.addPolygon(QPolygonF({QPointF(w / 2 - 10, h - 41), QPointF(w / 2, h), QPointF(w / 2 + 10, h - 41)}));
  } else {
    koerper.addRoundedRect(QRectF(0, 0, w - 40, h), 15, 15);
    const int c = (h - m_Versatz) / 2;
    zeiger.addPolygon(QPolygonF({QPointF(w - 41, c - 10), QPointF(w, c), QPointF(w - 41, c + 10)}));
  }
  p.fillPath(koerper.united(zeiger), QColor(0, 255, 255));
  p.setFont(Ballonschrift());
  p.setPen(Qt::black);
  ZeichneZeilen(p);
}

void CWndWerteInfo::ZeichneZeilen(QPainter& p) {
  const int w = m_Seite == 1 ? width() - 40 : width();
  const int r = m_Spalte;
  // Columns scale with the width: at w = r = 222 they lie at 85, 90, 180 and 182, at w = 444 at
  // twice that.
  const int x1 = w * 85 / r, x2 = w * 90 / r, x3 = w * 180 / r, x4 = w * 182 / r;
  const QFontMetrics fm(p.font());
  int y = 0;
  for (std::size_t i = 0; i < m_Namen.size(); ++i, y += m_Zeile) {
    const QString name = QString::fromStdString(m_Namen[i]);
    if (m_Werte[i].empty()) {
      // A heading: centred; one wider than the balloon is split at its
      // last blank into two rows.
      const int blank = name.lastIndexOf(' ');
      if (fm.horizontalAdvance(name) > w && blank > 0) {
        p.drawText(QRect(0, y, w, m_Zeile), Qt::AlignHCenter | Qt::AlignVCenter, name.left(blank));
        // This extra step pushes the rows that follow down by one.
        y += m_Zeile;
        p.drawText(QRect(0, y, w, m_Zeile), Qt::AlignHCenter | Qt::AlignVCenter, name.mid(blank + 1));
      } else if (fm.horizontalAdvance(name) > w) {
        // Without a blank to split at, left alignment keeps the start of the text visible.
        p.drawText(QRect(0, y, w, m_Zeile), Qt::AlignLeft | Qt::AlignVCenter, name);
      } else {
        p.drawText(QRect(0, y, w, m_Zeile), Qt::AlignHCenter | Qt::AlignVCenter, name);
      }
      continue;
    }
    p.drawText(QRect(0, y, x1, m_Zeile), Qt::AlignRight | Qt::AlignVCenter, name);
    p.drawText(QRect(x1, y, x2 - x1 + 4, m_Zeile), Qt::AlignLeft | Qt::AlignVCenter, "=");
    p.drawText(QRect(x2, y, x3 - x2, m_Zeile), Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(m_Werte[i]));
    p.drawText(QRect(x4, y, std::max(0, w - x4), m_Zeile), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromStdString(m_Einheiten[i]));
  }
}

}  // namespace zv::skizze
