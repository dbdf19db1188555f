// The plant structure's schematic the first-entry and measures pages show:
// one row per occupancy on the chimney, its heat generators as boxes,
// numbered by mode; and the regions of the heat generators for a click.
#pragma once

#include <QRect>

#include <vector>

class CAufBauE;
class QPainter;

namespace zv::dlg {

// `modus`: 0 no numbers, 1 the heat generators, 2 the connecting pieces,
// 4 the chimney sections.
void ZeichneSchema(QPainter& p, const QRect& flaeche, const CAufBauE& a, int modus);
// The number of connecting pieces of occupancy o (0-based): 2a + k - 2,
// k = 2 for two or more heat generators on a collector, else 1.
int VerbindungsstueckeDerBelegung(const CAufBauE& a, int o);

struct SchemaBereich {
  QRect Rechteck;
  int Belegung;  // from 1
  int Position;  // from 1
};
// The boxes of the heat generators as ZeichneSchema draws them.
std::vector<SchemaBereich> SchemaBereiche(const QRect& flaeche, const CAufBauE& a);

}  // namespace zv::dlg
