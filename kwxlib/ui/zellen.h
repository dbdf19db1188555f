// A control that paints a table of text cells itself (the in-house grid of
// the quotation program) tells which text it draws into which rectangle,
// so that a cell too narrow for its text is found as in Qt's own lists.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <vector>

namespace kwxui {

struct GemalteZelle {
  QRect Rechteck;  // where the text is drawn, in the control's co-ordinates
  QString Text;
  QFont Schrift;
};

class GemalteZellen {
 public:
  virtual ~GemalteZellen() = default;
  // The cells of the rows shown now, each with the text it holds.
  virtual std::vector<GemalteZelle> SichtbareZellen() const = 0;
};

}  // namespace kwxui
