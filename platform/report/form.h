// The form file of a report: page, header, footer, title page, body
// objects and the listing table, in the text format of FORMAT.md.
//
//   zvform 1
//   form title="Berechnung" paper=A4 orientation=portrait margins="20 15 15 15" font=Arial size=9
//   header height=18
//     text x=0 y=0 w=175 h=6 size=12 bold=1 value="Projekt {PrNr}"
//     line x=0 y=16 w=175 h=0 pen=0.3
//   end
//   footer height=10
//     drawing name=FUSS x=0 y=2 w=175 h=8
//   end
//   title                       # first page only
//     text x=0 y=0 w=90 h=30 wrap=1 value="{EmpName1}\n{EmpStr}"
//   end
//   body                        # every page
//     picture name=SkizzeMETA source=SkizzeMETA x=0 y=10 w=175 h=120 if="FktNW = 1"
//   end
//   table name=Liste x=0 y=0 w=175 first-y=60 if="FktNW = 0"
//     start y=90 if="RaumLuft = 1 and RaumLuftSeite1 = 0"
//     head bold=1 border=bottom
//       cell w=20 value="Nr."
//       cell w=155 value="Bezeichnung"
//     end
//     group by="{Header}" bold=1
//       cell w=175 value="{LineNummer} {Header}"
//     end
//     row if="InfoFlag = 0"
//       cell w=20 field=LineNummer
//       cell w=155 field=Bezeichnung
//     end
//     close
//       cell w=175 value="Ende der Liste"
//     end
//   end
//
// Coordinates and sizes are millimetres; header objects are placed from the
// top margin, footer objects from the top of the footer band, all others
// from the top of the body (below the header).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/report/canvas.h"

namespace zv::report {

class Condition;  // a parsed "if" expression (src/condition.h)

struct TextStyle {
  FontSpec font;
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool wrap = true;
  Color color;
};

enum class Border { None, Top, Bottom, Box };

struct FormObject {
  enum class Kind { Text, Line, Rect, Ellipse, Picture, Drawing };
  Kind kind = Kind::Text;
  std::string name;          // notified to the object callback when not empty
  RectMm rect;
  std::shared_ptr<const Condition> condition;
  bool atEnd = false;        // drawn when the page ends
  std::string value;         // text template: "{Name}" is a variable or field
  std::optional<std::string> join;  // text: the value's "|" parts, those with a text, joined by this
  std::string source;        // picture: a picture or drawing variable
  std::string file;          // picture: a file, relative to the form's folder
  TextStyle style;
  double penMm = 0.2;
  Color pen;
  std::optional<Color> fill;
  int line = 0;              // line in the form file, for messages
};

struct FormCell {
  double widthMm = 0;
  std::string value;         // template; field=Name is value "{Name}"
  TextStyle style;
  std::optional<Color> fill;
  Border border = Border::None;
};

struct FormLine {
  std::string name;          // notified to the object callback when not empty
  std::shared_ptr<const Condition> condition;
  std::string groupBy;       // group lines: template whose change prints the line
  bool repeat = false;       // group lines: again at the top of every page
  double padMm = 0.6;        // space above and below the text
  std::vector<FormCell> cells;
};

struct FormTable {
  bool present = false;
  std::string name;
  RectMm rect;               // h 0: down to the footer
  std::optional<double> firstY;  // top on the first page
  struct Start {
    std::shared_ptr<const Condition> condition;
    double y = 0;
  };
  std::vector<Start> starts;     // top on a page where the condition holds
  std::shared_ptr<const Condition> condition;
  std::vector<FormLine> head;    // at the top of the table on every page
  std::vector<FormLine> groups;  // before a row whose group value changed
  std::vector<FormLine> rows;    // every line whose condition holds
  std::vector<FormLine> foot;    // at the bottom of the table on every page
  std::vector<FormLine> close;   // once, after the last row
};

struct Form {
  std::string path;
  std::string title;
  double pageWidthMm = 210;
  double pageHeightMm = 297;
  std::string paper = "A4";
  bool landscape = false;
  double marginLeft = 20, marginTop = 15, marginRight = 15, marginBottom = 15;
  // The user's page margin: moves the whole page content, and shrinks it
  // so that it stays within the margins (see FORMAT.md).
  double offsetX = 0, offsetY = 0;
  FontSpec font;
  double headerHeight = 0;
  double footerHeight = 0;
  std::vector<FormObject> header, footer, titlePage, body;
  FormTable table;

  RectMm bodyBox() const;    // page area between header and footer
  RectMm headerBox() const;
  RectMm footerBox() const;
};

// Reads a form file (UTF-8). On failure returns nothing and, when `error`
// is given, a German message with the file and line.
std::optional<Form> loadForm(const std::string& path, std::string* error = nullptr);
std::optional<Form> parseForm(const std::string& text, const std::string& path, std::string* error = nullptr);

// Sets offset-x and offset-y (mm) of a form file. Only the "form" line is
// rewritten (or added after the first line); every other line stays as it
// was, and the file is replaced atomically. False with a German message
// when the file is missing, damaged or cannot be written.
bool setFormOffsets(const std::string& path, double offsetXMm, double offsetYMm, std::string* error = nullptr);

}  // namespace zv::report
