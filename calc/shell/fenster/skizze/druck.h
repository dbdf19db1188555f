// The printed sketches for the report: registers the sketch module with
// the report (SkizzenDrucker of zvnprint), so that the report objects
// "FunktionSkizze" and "FunktionSkizzeMF" and the picture variable
// "SkizzeMETA" show the plant's sketch drawn by its drawer tree.
#pragma once

#include <functional>
#include <string>

class CZorvaneDoc;
class QPainter;
struct KwxRechteck;
namespace zv::report {
struct RectMm;
class Canvas;
}  // namespace zv::report

namespace zv::skizze {

// Once at start (the windows and the automatic print modes).
void RegistriereSkizzenDruck();

// The three pictures, as the report calls them.
void DruckeSkizzeAuf(zv::report::Canvas& c, const zv::report::RectMm& r, CZorvaneDoc& doc, int index);
void DruckeFunktionsskizzeAuf(zv::report::Canvas& c, const zv::report::RectMm& r, CZorvaneDoc& doc);
// A PNG file in the private temporary folder (mode 0600), 300 dots per
// inch over the rectangle; empty when it could not be written.
std::string SkizzeAlsBild(const zv::report::RectMm& r, CZorvaneDoc& doc, int index);
// A curve diagram into the report's rectangle: drawn into a picture of
// eight dots per millimetre, placed from a private temporary file that is
// deleted when the report run is over. False when it could not be made.
bool DruckeDiagrammAuf(zv::report::Canvas& c, const zv::report::RectMm& r,
                       const std::function<void(QPainter&, const KwxRechteck&)>& zeichne);
// Deletes the picture files of the diagrams placed so far (the report calls
// it through BerichtFertig once its run is over).
void LoescheDiagrammbilder();

}  // namespace zv::skizze
