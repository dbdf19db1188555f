// Pictures of the pages: a picture of the program's picture table drawn
// into the rectangle of a (hidden) placeholder control.
#pragma once

class QPainter;
class QWidget;

namespace zv::dlg {

// Draws picture `bild` of the picture table scaled into the rectangle of
// control `controlId` of `seite`; nothing when the control, the table or
// the picture is missing, or the picture cannot be read.
void ZeichneBild(QPainter& p, QWidget* seite, int controlId, int bild);

}  // namespace zv::dlg
