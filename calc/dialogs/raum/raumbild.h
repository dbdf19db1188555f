// The pictures of the installation-room page: one per kind of air supply,
// kept in the picture table (ZVNPICT) of the database. The shipped table
// holds them as SVG; any other picture format Qt reads (PNG, JPEG, BMP) is
// drawn as well.
#pragma once

class QPainter;
class QWidget;

namespace zv::dlg {

// The picture of a kind of air supply: 60 room with an opening to the
// outside, 61 ventilation compound, 62 combustion-air duct; 0 (none) for the
// manual pressure and for a kind outside 0 to 3.
int RaumBildNummer(int zuluftart);

// Draws picture `bild` of the picture table into the rectangle of control
// `controlId` of `seite`, centred with its proportions kept. False, and
// nothing drawn, when the control, the table or the picture is missing or
// the picture cannot be read (an old metafile, for instance).
bool ZeichneTabellenBild(QPainter& p, QWidget* seite, int controlId, int bild);

}  // namespace zv::dlg
