#include "calc/dialogs/basis/schema.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <string>

#include "calc/plant/aufbau.h"

namespace zv::dlg {

namespace {

int Belegungen(const CAufBauE& a) {
  return std::clamp(a.m_AnzBelegungen.Wert, 1, static_cast<int>(a.m_FstJeBelegung.size()));
}

std::string Label(int a, int b) {
  char puffer[32];
  if (b > 0) std::snprintf(puffer, sizeof puffer, "%d.%d", a, b);
  else std::snprintf(puffer, sizeof puffer, "%d", a);
  return puffer;
}

}  // namespace

int VerbindungsstueckeDerBelegung(const CAufBauE& a, int o) {
  const int n = a.m_FstJeBelegung[static_cast<std::size_t>(o)].Wert;
  if (n <= 0) return 0;
  const int k = a.m_VerbJeBelegung[static_cast<std::size_t>(o)].Wert == 1 && n > 1 ? 2 : 1;
  return 2 * n + k - 2;
}

std::vector<SchemaBereich> SchemaBereiche(const QRect& f, const CAufBauE& a) {
  std::vector<SchemaBereich> b;
  const int n = Belegungen(a);
  const int schornX = f.right() - 40;
  const int zeile = std::max(24, (f.height() - 20) / std::max(1, n));
  for (int o = 0; o < n; ++o) {
    const int y = f.bottom() - 14 - o * zeile;
    const int fst = a.m_FstJeBelegung[static_cast<std::size_t>(o)].Wert;
    const int breite = std::max(18, (schornX - f.left() - 20) / std::max(1, fst + 1));
    for (int q = 0; q < fst; ++q) b.push_back({QRect(f.left() + 8 + q * breite, y - 16, breite - 8, 14), o + 1, q + 1});
  }
  return b;
}

void ZeichneSchema(QPainter& p, const QRect& f, const CAufBauE& a, int modus) {
  p.save();
  p.fillRect(f, Qt::white);
  p.setRenderHint(QPainter::Antialiasing, true);
  const int n = Belegungen(a);
  const int schornX = f.right() - 40;
  const int zeile = std::max(24, (f.height() - 20) / std::max(1, n));
  QFont schrift = p.font();
  schrift.setPixelSize(10);
  p.setFont(schrift);
  // The chimney with one section per occupancy.
  p.setPen(QPen(QColor(120, 60, 30), 2));
  p.drawRect(schornX, f.top() + 6, 18, f.height() - 12);
  for (int o = 0; o < n; ++o) {
    const int y = f.bottom() - 14 - o * zeile;
    const int fst = a.m_FstJeBelegung[static_cast<std::size_t>(o)].Wert;
    if (modus == 4) {
      p.setPen(Qt::black);
      p.drawText(QRect(schornX + 20, y - 8, 20, 16), Qt::AlignCenter, QString::number(o + 1));
    }
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawLine(f.left() + 6, y, schornX, y);
    const int breite = std::max(18, (schornX - f.left() - 20) / std::max(1, fst + 1));
    for (int q = 0; q < fst; ++q) {
      const QRect kessel(f.left() + 8 + q * breite, y - 16, breite - 8, 14);
      p.setPen(QPen(QColor(0, 0, 160), 1));
      p.setBrush(QColor(220, 230, 255));
      p.drawRect(kessel);
      p.setPen(Qt::black);
      if (modus == 1) p.drawText(kessel, Qt::AlignCenter, QString::fromStdString(Label(o + 1, q + 1)));
    }
    if (modus == 2) {
      const int stuecke = VerbindungsstueckeDerBelegung(a, o);
      for (int s = 0; s < stuecke; ++s)
        p.drawText(QRect(f.left() + 8 + s * (schornX - f.left() - 16) / std::max(1, stuecke), y, 30, 12),
                   Qt::AlignLeft, QString::fromStdString(Label(o + 1, s + 1)));
    }
  }
  p.restore();
}

}  // namespace zv::dlg
