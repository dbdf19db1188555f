// The build-up drawing of a quotation's chimney: a house section with its
// floors, ground and roof line, the chimney as a run of simple symbols
// from foot to mouth (at the outside wall or inside the house), an
// optional outer casing, wall ties, and the parts of the first section.
// It is drawn in a space of 1250 × 1250 units with the y axis pointing up
// and the origin in the lower-left corner; the switches are the
// document's build-up data (CAufbau: foot, inside, casing, offset, bottom
// kind, upper element).
#pragma once

#include <QRectF>

#include <string>
#include <vector>

class CAufbau;
class CQEBDoc;
class QPainter;

namespace zv::report {
class Canvas;
struct RectMm;
}  // namespace zv::report

namespace qansicht {

inline constexpr int kAufbauRaum = 1250;

// Where the run and the casing stand for a set of switches.
struct AufbauLage {
  int StartX = 263, StartY = 10;
  int SchachtX = 254;
};
AufbauLage BerechneLage(const CAufbau& aufbau);

// The part lines under the heading "Bauteile": "%sx  %s" (quantity as
// shown, description) for each line of the first section with a quantity.
std::vector<std::string> Bauteilzeilen(CQEBDoc& doc);

// Draws into the painter's current 1250 × 1250 space (y up), which the
// caller has mapped: see ZeichneInRechteck.
void ZeichneAufbau(QPainter& p, const CAufbau& aufbau, CQEBDoc& doc, const QRectF& ziel);
// Maps the 1250 × 1250 space onto the rectangle (stretched, y up) and draws.
void ZeichneInRechteck(QPainter& p, CQEBDoc& doc, const QRectF& ziel);
// The same drawing of the document's build-up data on a page of the
// printed sketch (the form object "Skizze"), stretched into the rectangle.
void ZeichneAufbau(zv::report::Canvas& c, CQEBDoc& doc, const zv::report::RectMm& ziel);

}  // namespace qansicht
