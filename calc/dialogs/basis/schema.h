// The plant structure's schematic the occupancy and measures pages show
// (the sketch module's CStrukturSchema): the chimney as a bar, one row per
// occupancy, its heat generators as boxes joined by their connecting
// pieces, numbered by mode; and the boxes of the heat generators for a
// click (position counted down: next to the chimney the highest number).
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
