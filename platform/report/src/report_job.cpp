/*
 * Lays a form out into pages of drawing primitives, row by row, and passes the finished pages to a
 * printer, a preview or an export file. The caller sets variables and fields, calls begin, then
 * printPage and printRow in turn, finishTable and at last end. The public methods are mostly thin
 * wrappers round one state object, which holds settings, values, pages and the table position
 * between calls. A row that answers DidNotFit is to be handed in again after printPage; the state
 * remembers whether that was already tried and how far a split row got. Finished pages stay in
 * memory after end, so they can still be previewed, written or saved as images.
 */
#include "platform/report/report_job.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "condition.h"
#include "page.h"
#include "platform/report/form.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "qt_support.h"

namespace zv::report {

// Folds a to z to capitals by subtracting 32, so "pdf" and "Pdf" both match and other bytes stay
// as they are. An unknown name gives None, which end and writeTo turn into an error message.
ExportFormat exportFormatFromName(std::string_view name) {
  std::string n;
  for (char c : name) n += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  if (n == "PDF") return ExportFormat::Pdf;
  if (n == "RTF") return ExportFormat::Rtf;
  if (n == "HTML" || n == "HTM") return ExportFormat::Html;
  return ExportFormat::None;
}

namespace {

// Holds a text or a drawing: the drawing setters leave `text` empty, and store clears `draw`.
// Looked up as text, a drawing therefore reads as empty.
struct Value {
  std::string text;
  ValueType type = ValueType::Text;
  DrawFunction draw;
};

// Every row looks up its fields and the conditions' names anew, among the
// few hundred names a program defines: by hash, and by a name's view
// without a copy of it.
struct NameHash {
  using is_transparent = void;
  // The is_transparent mark here and std::equal_to<> in the map go together: without both, find
  // would not accept a string_view.
  std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};
using ValueMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;

// The names of a map in their order, for what is listed or compared.
std::vector<const ValueMap::value_type*> sorted(const ValueMap& values) {
  // The pointers lead into the map itself, so they hold until an entry is erased or the map is
  // cleared; use the list before changing the values.
  std::vector<const ValueMap::value_type*> out;
  out.reserve(values.size());
  for (const auto& entry : values) out.push_back(&entry);
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->first < b->first; });
  return out;
}

// Sets a value in place: a row sets the same fields again and again.
void store(ValueMap& values, std::string_view name, std::string_view text, ValueType type) {
  // assign can reuse the room the string already has. Resetting `draw` matters because drawObject
  // prefers a drawing over the text, so a leftover one would hide the new value.
  if (auto it = values.find(name); it != values.end()) {
    it->second.text.assign(text);
    it->second.type = type;
    it->second.draw = nullptr;
  } else {
    values.emplace(std::string(name), Value{std::string(text), type, {}});
  }
}

// A table line laid out with the current values.
struct LaidLine {
  // Points into the loaded form, so a laid line must not outlive it or a new begin.
  const FormLine* line = nullptr;
  // One entry per cell in the form's order; printLaid reads it by the same index. Cells may have
  // different numbers of lines.
  std::vector<std::vector<std::string>> cellLines;
  // The tallest font among the cells, used for all of them so that their text lines stay level.
  double lineHeight = 0;
  size_t textLines = 1;
  // Three lines of 4 mm with a padMm of 0.5 make 3 * 4 + 2 * 0.5 = 13 mm.
  double heightOf(size_t lines) const { return static_cast<double>(lines) * lineHeight + 2 * line->padMm; }
  double height() const { return heightOf(textLines); }
};

}  // namespace

// Settings and values last over several runs, while begin resets the run's state and openPage the
// table position of a page. Lengths are millimetres in page coordinates.
struct ReportJob::Impl {
  ObjectCallback callback;
  std::string title;
  std::string author;
  std::string previewFolder;
  // 0 means not set by the caller: end then takes the number from the printer settings.
  int copies = 0;
  int firstPageNumber = 1;
  std::map<std::string, std::string, std::less<>> exportParams;
  ExportFormat format = ExportFormat::None;
  ValueMap vars, fields;
  PrinterSettings printer;
  std::string error;
  // Not owned: the list has to live as long as it is set here. Null switches the log off.
  std::vector<std::string>* callLog = nullptr;
  void note(std::string step) {
    if (callLog) callLog->push_back(std::move(step));
  }

  std::optional<Form> form;
  Destination destination = Destination::Export;
  bool printerMissing = false;
  std::string shownFile;
  zv::sys::ShowResult shown;
  // True from begin to end; printPage, printRow, finishTable and end refuse to work outside it.
  bool running = false;
  // Set by end once the last page is closed; writeTo and showPreview require it.
  bool ended = false;
  std::vector<Page> pages;
  // Whether the last page still takes content. printRow and finishTable open a page themselves
  // when this is false.
  bool pageOpen = false;

  // Table state of the current page.
  bool tableVisible = false;
  // The lowest y table lines may reach. The foot's height is not yet taken off; printRow and
  // finishTable subtract it.
  double tableBottom = 0;
  // The y at which the next table line starts; printLaid moves it on.
  double cursor = 0;
  // Counts rows and parts of split rows. At 0 the table is still empty on this page: no foot is
  // printed, and the checks for room let content through that would otherwise have to wait.
  int rowsOnPage = 0;
  bool headPrinted = false;
  // Stays set across page changes until begin, so a second finishTable prints the closing lines no
  // second time.
  bool closed = false;
  // Set when the last attempt answered DidNotFit. The next attempt then knows that moving to
  // another page was already tried, which stops a caller from turning pages without end.
  bool notFitPending = false;
  // The value each group line was last reckoned with, by index; empty until the first time. It is
  // kept over page changes, so a group does not count as changed just because a page begins.
  std::vector<std::optional<std::string>> lastGroup;
  // A row split over pages: its fields and how far it got.
  bool hasContinuation = false;
  // The split row's names and texts, by which printRow recognises the same row when it is handed
  // in again.
  std::string continuationKey;
  // Where the split row goes on: the index among its laid lines and the first text line of that
  // one not yet printed.
  size_t contLine = 0, contText = 0;

  Page& page() { return pages.back(); }
  // 0 before the first page is opened, since there is no page to ask.
  int pageNumber() const { return pages.empty() ? 0 : pages.back().number; }

  // Fields hide variables of the same name, and both hide the built-in Page and Seite. An unknown
  // name gives nothing, as distinct from a known but empty value.
  std::optional<std::string> lookup(std::string_view name) const {
    if (auto it = fields.find(name); it != fields.end()) return it->second.text;
    if (auto it = vars.find(name); it != vars.end()) return it->second.text;
    if (name == "Page" || name == "Seite") return std::to_string(pageNumber());
    return std::nullopt;
  }
  NameLookup lookupFn() const {
    // Captures this object and reads the maps at the time of the call, so conditions see the
    // values current then.
    return [this](std::string_view n) { return lookup(n); };
  }
  // Searches in the same order as lookup, but returns the whole value, as a picture needs its type
  // and drawing. The pointer lasts until the entry is removed.
  const Value* valueOf(std::string_view name) const {
    if (auto it = fields.find(name); it != fields.end()) return &it->second;
    if (auto it = vars.find(name); it != vars.end()) return &it->second;
    return nullptr;
  }

  // "{Name}" → value; "{{" and "}}" are braces; "{Pages}" the page count.
  // `names` counts the names met, `filled` those with a text that is not
  // blank.
  std::string expand(std::string_view tmpl, int* names = nullptr, int* filled = nullptr) const {
    // With Name set to "Ada", "{{x}} {Name}" becomes "{x} Ada": the doubled braces give one each,
    // the single ones are looked up.
    std::string out;
    for (size_t i = 0; i < tmpl.size(); ++i) {
      const char c = tmpl[i];
      // Has to come before the test for a name, or "{{" would start one. A single "}" falls
      // through to the last branch and is copied.
      if ((c == '{' || c == '}') && i + 1 < tmpl.size() && tmpl[i + 1] == c) {
        out += c;
        ++i;
      } else if (c == '{') {
        const size_t close = tmpl.find('}', i);
        // A brace that is never closed is no name: it and the rest of the text are copied
        // unchanged.
        if (close == std::string_view::npos) {
          out += tmpl.substr(i);
          break;
        }
        const std::string_view name = tmpl.substr(i + 1, close - i - 1);
        if (names) ++*names;
        if (name == "Pages" || name == "Seiten") {
          // The total is unknown while pages are still being laid out, so a mark goes in its
          // place. It counts as filled, so a joined part such as "of {Pages}" is kept.
          out += kPageCountMark;
          if (filled) ++*filled;
        } else {
          // An unknown name prints as nothing; it counts as met but not as filled.
          const std::string v = lookup(name).value_or("");
          if (filled && v.find_first_not_of(" \t") != std::string::npos) ++*filled;
          out += v;
        }
        i = close;
      } else {
        out += c;
      }
    }
    return out;
  }

  // The parts of a value separated by "|", joined by `sep`: a part whose
  // names are all empty is left out with its own text, so an address block
  // of which only some parts were entered reads without stray separators
  // and labels, and one of which nothing was entered prints nothing.
  std::string expandJoined(std::string_view tmpl, std::string_view sep) const {
    std::string out;
    bool first = true;
    // Has no end condition because the part after the last bar must still be handled; a template
    // without a bar is one part.
    for (size_t begin = 0;;) {
      const size_t bar = tmpl.find('|', begin);
      const std::string_view part = tmpl.substr(begin, bar == std::string_view::npos ? bar : bar - begin);
      int names = 0, filled = 0;
      const std::string text = expand(part, &names, &filled);
      // With ", " as separator, "{Street}|Tel. {Phone}" and an empty Phone, the second part has
      // one name and none filled, so just the street remains, without "Tel." and comma. A part
      // without names stays if it has any text.
      if (names == 0 ? !text.empty() : filled > 0) {
        if (!first) out += sep;
        out += text;
        first = false;
      }
      if (bar == std::string_view::npos) break;
      begin = bar + 1;
    }
    return out;
  }

  // --- objects ---------------------------------------------------------------

  void drawObject(const FormObject& o, const RectMm& box) {
    // An object whose condition fails is skipped altogether, so the program gets no notice of it
    // either.
    if (!holds(o.condition, lookupFn())) return;
    // Object positions are relative to the box of their section.
    RectMm rect{box.x + o.rect.x, box.y + o.rect.y, o.rect.w, o.rect.h};
    Page& pg = page();
    RecordingCanvas canvas(pg);
    // Taken before the first notice, so that what the program draws in its callback counts as part
    // of a picture too.
    const size_t primBegin = pg.prims.size();
    bool ownContent = true;
    if (!o.name.empty() && callback) {
      ObjectNotice notice{o.name, true, canvas, rect, pg.number};
      ownContent = callback(notice) != NoticeAnswer::Handled;
    }
    // Set after the first notice, since the callback shares this canvas and may have changed its
    // pen or brush.
    canvas.setPen(o.pen, o.penMm);
    if (o.fill) canvas.setBrush(*o.fill);
    if (ownContent) {
      switch (o.kind) {
        case FormObject::Kind::Text: {
          const std::string text = o.join ? expandJoined(o.value, *o.join) : expand(o.value);
          const auto lines = wrapText(o.style.font, text, rect.w, o.style.wrap);
          const double lh = lineHeightMm(o.style.font);
          size_t shown = lines.size();
          // A height of 10 mm with lines of 4 mm shows 2 lines; the rest is cut off. At least one
          // line is shown even in a lower box, and a height of 0 sets no limit. The 1e-6 keeps an
          // exact fit from losing a line to rounding.
          if (rect.h > 0) shown = std::min(shown, std::max<size_t>(1, static_cast<size_t>(rect.h / lh + 1e-6)));
          double y = rect.y;
          const double used = static_cast<double>(shown) * lh;
          // One 4 mm line in a 10 mm box moves down by 3 mm for Middle and 6 mm for Bottom. With a
          // height of 0 the text is centred on rect.y or ends there.
          if (o.style.valign == VAlign::Middle) y += (rect.h - used) / 2;
          else if (o.style.valign == VAlign::Bottom) y += rect.h - used;
          // Recorded before the text so that the text lies on top, and without a pen so that the
          // background gets no frame.
          if (o.fill) {
            canvas.setNoPen();
            canvas.drawRect(rect);
          }
          drawLines(pg, lines, 0, shown, o.style, rect.x, rect.w, y, lh);
          // Besides the placed lines, the page's flow gets the same text as one paragraph, cut to
          // the lines shown. Empty text adds nothing.
          FlowItem f;
          f.kind = FlowItem::Kind::Paragraph;
          f.x = rect.x;
          f.y = rect.y;
          for (size_t i = 0; i < shown; ++i) f.text += (i ? "\n" : "") + lines[i];
          f.font = o.style.font;
          f.align = o.style.align;
          if (!f.text.empty()) pg.flow.push_back(std::move(f));
          break;
        }
        case FormObject::Kind::Line:
          canvas.drawLine({rect.x, rect.y}, {rect.right(), rect.bottom()});
          break;
        case FormObject::Kind::Rect:
          // The callback may have left a brush set, which would fill a shape the form wants
          // hollow.
          if (!o.fill) canvas.setNoBrush();
          canvas.drawRect(rect);
          break;
        case FormObject::Kind::Ellipse:
          if (!o.fill) canvas.setNoBrush();
          canvas.drawEllipse(rect);
          break;
        case FormObject::Kind::Picture: {
          // The source is chosen in this order: a drawing function, then a picture value's file,
          // then the file named in the form. An empty or missing value thus falls back to the
          // form's picture.
          const Value* v = o.source.empty() ? nullptr : valueOf(o.source);
          if (v && v->draw) {
            // Keeps pen, brush and font set by the drawing function from reaching the notice that
            // follows.
            canvas.save();
            v->draw(canvas, rect);
            canvas.restore();
          } else if (v && !v->text.empty() && v->type == ValueType::Picture) {
            canvas.drawImageFile(rect, v->text);
          } else if (!o.file.empty()) {
            std::string path = o.file;
            // A relative file is looked for beside the form, not in the working directory. A form
            // path without a slash leaves it as it stands.
            if (path.front() != '/') {
              const size_t slash = form->path.rfind('/');
              if (slash != std::string::npos) path = zv::sys::joinPath(form->path.substr(0, slash), o.file);
            }
            canvas.drawImageFile(rect, path);
          }
          break;
        }
        // Has no content of its own; whatever appears here comes from the callback.
        case FormObject::Kind::Drawing:
          break;
      }
    }
    if (!o.name.empty() && callback) {
      // Sent even when the first notice was answered with Handled; this answer is ignored.
      ObjectNotice notice{o.name, false, canvas, rect, pg.number};
      callback(notice);
    }
    const bool picture = o.kind == FormObject::Kind::Picture || o.kind == FormObject::Kind::Drawing;
    // The flow item covers the prims from primBegin up to primEnd, callback drawings included. If
    // nothing was recorded there is no picture to point to.
    if (picture && pg.prims.size() > primBegin) {
      FlowItem f;
      f.kind = FlowItem::Kind::Picture;
      f.x = rect.x;
      f.y = rect.y;
      f.rect = rect;
      f.primBegin = primBegin;
      f.primEnd = pg.prims.size();
      pg.flow.push_back(std::move(f));
    }
  }

  // Text lines [from, to) of `lines`, the first at `top`.
  static void drawLines(Page& pg, const std::vector<std::string>& lines, size_t from, size_t to,
                        const TextStyle& style, double x, double w, double top, double lh) {
    // `to` may exceed the cell's own number of lines, because the range is that of the tallest
    // cell; hence the second bound.
    for (size_t i = from; i < to && i < lines.size(); ++i) {
      // An empty line records nothing but keeps its height, as the position follows from the
      // index.
      if (lines[i].empty()) continue;
      Prim p;
      p.kind = Prim::Kind::Text;
      p.font = style.font;
      p.pen = style.color;
      p.halign = style.align;
      p.valign = VAlign::Top;
      double ax = x;
      // The anchor is the point the alignment refers to: for x = 20 and w = 30 it is 35 when
      // centred and 50 when right-aligned.
      if (style.align == HAlign::Center) ax = x + w / 2;
      else if (style.align == HAlign::Right) ax = x + w;
      p.points = {{ax, top + static_cast<double>(i - from) * lh}};
      p.text = lines[i];
      pg.prims.push_back(std::move(p));
    }
  }

  void drawObjects(const std::vector<FormObject>& objects, const RectMm& box, bool atEnd) {
    // Sections are drawn in two passes, one when the page opens and one when it closes. Objects
    // marked atEnd therefore see the values current at closing, such as totals added up on the
    // page.
    for (const FormObject& o : objects)
      if (o.atEnd == atEnd) drawObject(o, box);
  }

  // --- pages -----------------------------------------------------------------

  void openPage() {
    Page pg;
    // Pushed before anything is drawn, because page() and {Page} both refer to the last page in
    // the list.
    pg.number = firstPageNumber + static_cast<int>(pages.size());
    pages.push_back(std::move(pg));
    pageOpen = true;
    const bool first = pages.size() == 1;
    drawObjects(form->header, form->headerBox(), false);
    if (first) drawObjects(form->titlePage, form->bodyBox(), false);
    drawObjects(form->body, form->bodyBox(), false);

    const FormTable& t = form->table;
    // Decided once for the page, with the values current as it opens; later changes do not show or
    // hide the table until the next page.
    tableVisible = t.present && holds(t.condition, lookupFn());
    const RectMm body = form->bodyBox();
    // The first start whose condition holds wins over both firstY and the table's own position.
    double top = first && t.firstY ? *t.firstY : t.rect.y;
    for (const FormTable::Start& s : t.starts)
      if (holds(s.condition, lookupFn())) {
        top = s.y;
        break;
      }
    cursor = body.y + top;
    // Measured from the table's own y, not from the chosen start. With body.y 20, y 30 and h 100
    // the bottom is 150; a start at 50 puts the cursor at 70 and leaves 80 mm. A height of 0 means
    // down to the end of the body.
    tableBottom = t.rect.h > 0 ? body.y + t.rect.y + t.rect.h : body.bottom();
    tableBottom = std::min(tableBottom, body.bottom());
    rowsOnPage = 0;
    // Makes the head lines print again on this page.
    headPrinted = false;
  }

  void closePage() {
    // Makes a second call harmless: the foot and the closing objects are added once, and the page
    // is scaled once.
    if (!pageOpen) return;
    const RectMm body = form->bodyBox();
    // The foot follows directly below the last line at the cursor. printRow kept its height free;
    // a page without rows gets none.
    if (tableVisible && rowsOnPage > 0) {
      for (const FormLine& l : form->table.foot)
        if (holds(l.condition, lookupFn())) {
          LaidLine laid = layLine(l);
          printLaid(laid, 0, laid.textLines, true, true);
        }
    }
    drawObjects(form->header, form->headerBox(), true);
    if (pages.size() == 1) drawObjects(form->titlePage, body, true);
    drawObjects(form->body, body, true);
    // The footer has both its passes here, so all of it uses the values current at closing.
    drawObjects(form->footer, form->footerBox(), false);
    drawObjects(form->footer, form->footerBox(), true);
    // Has to come after the last object, or what is drawn later would keep its unscaled place.
    keepWithinMargins(page());
    // A long report keeps a thousand pages until it ends: without the
    // room their lists grew into.
    page().prims.shrink_to_fit();
    page().flow.shrink_to_fit();
    pageOpen = false;
  }

  // The form's offset is the user's page margin: it moves the content, and
  // the content shrinks by as much as the margin takes from the printable
  // width or height, so nothing runs past the right or bottom margin. The
  // page is laid out as without the margin, then every drawing is scaled
  // about the shifted top left corner, texts and pens with it.
  void keepWithinMargins(Page& pg) const {
    const double width = form->pageWidthMm - form->marginLeft - form->marginRight;
    const double height = form->pageHeightMm - form->marginTop - form->marginBottom;
    if (width <= 0 || height <= 0) return;
    // One factor serves both directions, so proportions stay. A page 210 wide with margins of 20
    // and 15 has 175 mm; an offsetX of 7 gives 168 / 175 = 0.96. A point at 202 then moves to 27 +
    // 175 * 0.96 = 195, the right margin. Negative offsets count as 0.
    const double s = std::min({1.0, (width - std::max(0.0, form->offsetX)) / width,
                               (height - std::max(0.0, form->offsetY)) / height});
    // No offset needs no work; an offset as large as the printable area leaves no usable factor,
    // and the page stays as it is.
    if (s >= 1.0 || s <= 0.0) return;
    const double ox = form->marginLeft + form->offsetX, oy = form->marginTop + form->offsetY;
    auto x = [&](double v) { return ox + (v - ox) * s; };
    auto y = [&](double v) { return oy + (v - oy) * s; };
    auto rect = [&](RectMm& r) { r = {x(r.x), y(r.y), r.w * s, r.h * s}; };
    for (Prim& p : pg.prims) {
      for (PointMm& q : p.points) q = {x(q.x), y(q.y)};
      rect(p.rect);
      p.font.sizePt *= s;
      p.penMm *= s;
    }
    // The flow repeats positions, fonts and cell widths, so it is scaled by the same factor to
    // agree with the prims.
    for (FlowItem& f : pg.flow) {
      f.x = x(f.x);
      f.y = y(f.y);
      rect(f.rect);
      f.font.sizePt *= s;
      for (FlowCell& c : f.cells) c.widthMm *= s;
    }
  }

  // --- table lines -------------------------------------------------------------

  double tableX() const { return form->bodyBox().x + form->table.rect.x; }

  LaidLine layLine(const FormLine& l) const {
    LaidLine laid;
    laid.line = &l;
    laid.textLines = 1;
    for (const FormCell& c : l.cells) {
      // 0.8 mm stay free at each side, so a 30 mm cell wraps at 28.4. printLaid places the text
      // with the same inset; change both together. The lower limit keeps a very narrow cell from a
      // zero or negative width.
      const double inner = std::max(1.0, c.widthMm - 2 * 0.8);
      auto lines = wrapText(c.style.font, expand(c.value), inner, c.style.wrap);
      // Gives an empty cell one empty line.
      if (lines.empty()) lines.push_back("");
      laid.textLines = std::max(laid.textLines, lines.size());
      laid.lineHeight = std::max(laid.lineHeight, lineHeightMm(c.style.font));
      laid.cellLines.push_back(std::move(lines));
    }
    return laid;
  }

  double heightOf(const std::vector<FormLine>& lines) const {
    // Lays the lines out with the present values just to measure them, skipping those whose
    // condition fails, as printing them does.
    double h = 0;
    for (const FormLine& l : lines)
      if (holds(l.condition, lookupFn())) h += layLine(l).height();
    return h;
  }

  // Prints text lines [from, to) of a laid line at the cursor.
  void printLaid(const LaidLine& laid, size_t from, size_t to, bool padTop, bool padBottom) {
    Page& pg = page();
    const double pad = laid.line->padMm;
    // A split line has padding just at its real top and bottom. Its last three lines of 4 mm with
    // a pad of 0.5 take 3 * 4 + 0.5 = 12.5 mm.
    const double height = static_cast<double>(to - from) * laid.lineHeight + (padTop ? pad : 0) + (padBottom ? pad : 0);
    double x = tableX();
    // A named line is offered to the program first; it may draw the line
    // itself and say how high it became.
    if (!laid.line->name.empty() && callback) {
      double width = 0;
      for (const FormCell& c : laid.line->cells) width += c.widthMm;
      RectMm rect{x, cursor, width, height};
      RecordingCanvas canvas(pg);
      ObjectNotice before{laid.line->name, true, canvas, rect, pg.number};
      // When the program handled the line, neither cells nor a flow row are recorded, and the
      // second notice follows at once.
      if (callback(before) == NoticeAnswer::Handled) {
        ObjectNotice after{laid.line->name, false, canvas, rect, pg.number};
        callback(after);
        // The height the callback left in rect decides how far the cursor moves, limited to the
        // room in the table: with 30 mm left, 50 counts as 30 and a negative height as 0.
        cursor += std::clamp(rect.h, 0.0, std::max(0.0, tableBottom - cursor));
        return;
      }
    }
    FlowItem row;
    row.kind = FlowItem::Kind::Row;
    row.x = x;
    row.y = cursor;
    for (size_t c = 0; c < laid.line->cells.size(); ++c) {
      const FormCell& cell = laid.line->cells[c];
      const RectMm box{x, cursor, cell.widthMm, height};
      RecordingCanvas canvas(pg);
      // The fill comes first so that borders and text lie over it.
      if (cell.fill) {
        canvas.setNoPen();
        canvas.setBrush(*cell.fill);
        canvas.drawRect(box);
        canvas.setNoBrush();
      }
      // Borders take the cell's text colour. A line split over pages gets them round each part,
      // since the box has the part's height.
      canvas.setPen(cell.style.color, 0.2);
      if (cell.border == Border::Top || cell.border == Border::Box) canvas.drawLine({box.x, box.y}, {box.right(), box.y});
      if (cell.border == Border::Bottom || cell.border == Border::Box)
        canvas.drawLine({box.x, box.bottom()}, {box.right(), box.bottom()});
      if (cell.border == Border::Box) {
        canvas.drawLine({box.x, box.y}, {box.x, box.bottom()});
        canvas.drawLine({box.right(), box.y}, {box.right(), box.bottom()});
      }
      const auto& lines = laid.cellLines[c];
      drawLines(pg, lines, from, to, cell.style, x + 0.8, cell.widthMm - 1.6, cursor + (padTop ? pad : 0),
                laid.lineHeight);
      FlowCell fc;
      // The flow cell gets the same range of lines as the page, so a split line is not repeated in
      // full on both pages.
      for (size_t i = from; i < to && i < lines.size(); ++i) {
        if (i > from) fc.text += '\n';
        fc.text += lines[i];
      }
      fc.widthMm = cell.widthMm;
      fc.bold = cell.style.font.bold;
      fc.align = cell.style.align;
      row.cells.push_back(std::move(fc));
      x += cell.widthMm;
    }
    pg.flow.push_back(std::move(row));
    if (!laid.line->name.empty() && callback) {
      // By now x stands behind the last cell, so x - tableX() is the full width. The cursor has
      // not moved yet and still marks the top of this line.
      RectMm rect{tableX(), cursor, x - tableX(), height};
      RecordingCanvas canvas(pg);
      ObjectNotice after{laid.line->name, false, canvas, rect, pg.number};
      callback(after);
    }
    cursor += height;
  }

  void printWhole(const std::vector<LaidLine>& lines) {
    for (const LaidLine& l : lines) printLaid(l, 0, l.textLines, true, true);
  }

  std::vector<LaidLine> layAll(const std::vector<FormLine>& defs) const {
    std::vector<LaidLine> out;
    // Conditions and values are applied now; the result does not follow later changes of the
    // fields.
    for (const FormLine& l : defs)
      if (holds(l.condition, lookupFn())) out.push_back(layLine(l));
    return out;
  }

  static double total(const std::vector<LaidLine>& lines) {
    double h = 0;
    for (const LaidLine& l : lines) h += l.height();
    return h;
  }

  std::string fieldKey() const {
    std::string key;
    // The hash map has no fixed order, so the names are sorted to make equal fields give equal
    // keys. The two control characters keep name and text apart: "a" with "bc" differs from "ab"
    // with "c".
    for (const auto* entry : sorted(fields)) key += entry->first + '\x1F' + entry->second.text + '\x1E';
    return key;
  }

  RowResult hiddenTable() {
    // The first time the caller is sent to the next page, where the table's condition may hold. If
    // the table is hidden there too, the row fails instead of asking for page after page.
    if (notFitPending) {
      error = "Die Tabelle des Formulars ist auf Seite " + std::to_string(pageNumber()) +
              " ausgeblendet; die Zeile kann nicht gedruckt werden.";
      return RowResult::Failed;
    }
    notFitPending = true;
    return RowResult::DidNotFit;
  }

  RowResult printRow() {
    if (!running) {
      error = "Es läuft kein Druck.";
      return RowResult::Failed;
    }
    if (!form->table.present) {
      error = "Das Formular \"" + form->path + "\" hat keine Tabelle.";
      return RowResult::Failed;
    }
    if (!pageOpen) openPage();
    if (!tableVisible) return hiddenTable();

    // Only a row split over pages needs its fields compared.
    const bool continuing = hasContinuation && fieldKey() == continuationKey;
    // Comes after the check for a hidden table, so a page without the table does not lose the
    // continuation. Handing in other fields drops the unprinted rest.
    hasContinuation = false;

    // Group lines whose value changed, or repeated at the top of a new page.
    const auto& groups = form->table.groups;
    // Adds empty entries on the first row of a run; later calls leave the values alone.
    lastGroup.resize(groups.size());
    std::vector<LaidLine> groupLines;
    // Works on a copy that replaces lastGroup when the lines are printed. A row that did not fit
    // must find its group still changed at the next attempt, or its heading would be missing.
    std::vector<std::optional<std::string>> newGroup = lastGroup;
    if (!continuing) {
      for (size_t g = 0; g < groups.size(); ++g) {
        if (!holds(groups[g].condition, lookupFn())) continue;
        const std::string value = expand(groups[g].groupBy);
        const bool changed = !lastGroup[g] || *lastGroup[g] != value;
        // A group line that is set to repeat also comes at the top of a page, though its value is
        // the same. A continued row skips this loop and gets no group lines.
        if (changed || (rowsOnPage == 0 && groups[g].repeat)) groupLines.push_back(layLine(groups[g]));
        newGroup[g] = value;
      }
    }
    const std::vector<LaidLine> rowLines = layAll(form->table.rows);
    if (rowLines.empty() && groupLines.empty()) return RowResult::Printed;  // no line of the form shows it
    const std::vector<LaidLine> headLines = headPrinted ? std::vector<LaidLine>{} : layAll(form->table.head);
    // Keeps room for the foot that closePage prints below the last row.
    const double bottom = tableBottom - heightOf(form->table.foot);

    double need = total(headLines) + total(groupLines);
    size_t startLine = 0, startText = 0;
    if (continuing) {
      // For a continued row, just the part still to print is counted, from the stored line and
      // text line on.
      startLine = contLine;
      startText = contText;
      for (size_t i = startLine; i < rowLines.size(); ++i)
        need += i == startLine ? rowLines[i].heightOf(rowLines[i].textLines - std::min(startText, rowLines[i].textLines))
                               : rowLines[i].height();
    } else {
      need += total(rowLines);
    }

    // The small tolerance lets a row that fills the table exactly stay on the page despite
    // rounding.
    if (cursor + need <= bottom + 1e-6) {
      printWhole(headLines);
      // A head whose condition no row met yet (the introduction before the
      // table's lines) still comes above the first row that meets it.
      if (!headLines.empty()) headPrinted = true;
      printWhole(groupLines);
      for (size_t i = startLine; i < rowLines.size(); ++i) {
        // A continued line starts at its stored text line, limited to the present number of lines
        // in case it now wraps differently; the lines after it start at 0.
        const size_t from = i == startLine ? std::min(startText, rowLines[i].textLines) : 0;
        printLaid(rowLines[i], from, rowLines[i].textLines, from == 0, true);
      }
      lastGroup = newGroup;
      ++rowsOnPage;
      notFitPending = false;
      return RowResult::Printed;
    }
    // Nothing has been printed so far, so the row can move to the next page whole.
    if (rowsOnPage > 0) {
      notFitPending = true;
      return RowResult::DidNotFit;
    }
    // Not even one text line fits below a low table start: try the next
    // page first, and print regardless when that one has no room either.
    if (!notFitPending && !continuing && !rowLines.empty() &&
        cursor + total(headLines) + total(groupLines) + 2 * rowLines.front().line->padMm +
                rowLines.front().lineHeight > bottom + 1e-6) {
      notFitPending = true;
      return RowResult::DidNotFit;
    }
    // Taller than the whole empty table: print what fits, the rest follows
    // on the next page when the caller hands the same row again.
    printWhole(headLines);
    if (!headLines.empty()) headPrinted = true;
    printWhole(groupLines);
    lastGroup = newGroup;
    for (size_t i = startLine; i < rowLines.size(); ++i) {
      const LaidLine& l = rowLines[i];
      size_t from = i == startLine ? std::min(startText, l.textLines) : 0;
      const double pad = l.line->padMm;
      // The room for text if the line ends here: the bottom pad is needed, the top pad just when
      // the line begins here.
      const double roomWhole = bottom - cursor - (from == 0 ? pad : 0) - pad;
      const size_t rest = l.textLines - from;
      if (static_cast<double>(rest) * l.lineHeight <= roomWhole + 1e-6) {
        printLaid(l, from, l.textLines, from == 0, true);
        continue;
      }
      // A line that goes on has no bottom pad here, so that room serves for text: 10 mm with lines
      // of 4 mm take 2.
      const double room = bottom - cursor - (from == 0 ? pad : 0);
      size_t fit = room > 0 ? static_cast<size_t>(room / l.lineHeight + 1e-6) : 0;
      if (fit == 0 && rowsOnPage == 0) fit = 1;  // always make progress
      fit = std::min(fit, rest);
      // The part is left open at the bottom, without its padding, because the line continues.
      printLaid(l, from, from + fit, from == 0, false);
      // Counts the part as a row, so that closePage prints the foot on this page too.
      ++rowsOnPage;
      hasContinuation = true;
      continuationKey = fieldKey();
      contLine = i;
      contText = from + fit;
      // The text fitted but the bottom pad did not. The next part then starts with the following
      // line, not with an empty piece of this one.
      if (contText >= l.textLines) {
        contLine = i + 1;
        contText = 0;
      }
      notFitPending = true;
      return RowResult::DidNotFit;
    }
    // Reached when no line had to be split, for instance when just group lines were due or the
    // program drew a named line lower than it was laid out.
    ++rowsOnPage;
    notFitPending = false;
    return RowResult::Printed;
  }

  RowResult finishTable() {
    if (!running) {
      error = "Es läuft kein Druck.";
      return RowResult::Failed;
    }
    if (!pageOpen) openPage();
    // A form without a table, or one hidden on this page, counts as finished without its closing
    // lines.
    if (closed || !form->table.present || !tableVisible) {
      closed = true;
      return RowResult::Printed;
    }
    const std::vector<LaidLine> closeLines = layAll(form->table.close);
    const double bottom = tableBottom - heightOf(form->table.foot);
    // On a page without rows the lines are printed even if too tall, since another empty page
    // would offer no more room and the caller would go on forever.
    if (cursor + total(closeLines) > bottom + 1e-6 && rowsOnPage > 0) {
      notFitPending = true;
      return RowResult::DidNotFit;
    }
    printWhole(closeLines);
    closed = true;
    notFitPending = false;
    return RowResult::Printed;
  }

  // "a.pdf" with the folder "/tmp/out" is joined to a path in that folder; a file starting with
  // "/" ignores the folder. Without a file name the result is empty, which end reports.
  std::string exportPath() const {
    auto get = [&](const char* k) {
      auto it = exportParams.find(k);
      return it == exportParams.end() ? std::string() : it->second;
    };
    const std::string file = get("Export.File"), folder = get("Export.Path");
    if (file.empty()) return {};
    if (file.front() == '/' || folder.empty()) return file;
    return zv::sys::joinPath(folder, file);
  }
  bool quiet() const {
    // Just the exact text "1" counts; without it end opens the written file.
    auto it = exportParams.find("Export.Quiet");
    return it != exportParams.end() && it->second == "1";
  }
};

ReportJob::ReportJob() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
ReportJob::~ReportJob() = default;

void ReportJob::setObjectCallback(ObjectCallback callback) { impl_->callback = std::move(callback); }
void ReportJob::setTitle(std::string title) { impl_->title = std::move(title); }
void ReportJob::setAuthor(std::string author) { impl_->author = std::move(author); }
void ReportJob::setPreviewFolder(std::string folder) { impl_->previewFolder = std::move(folder); }
void ReportJob::setCopies(int copies) {
  // Zero and negative numbers leave the earlier setting in place.
  if (copies > 0) impl_->copies = copies;
}
void ReportJob::setFirstPageNumber(int number) {
  if (number >= 0) impl_->firstPageNumber = number;  // negative: leave as set up
}
void ReportJob::setExportParameter(std::string_view key, std::string_view value) {
  impl_->note("export " + std::string(key) + "=" + std::string(value));
  // Keys are stored unchecked. Those read in the layout and output code here are Export.File,
  // Export.Path and Export.Quiet.
  impl_->exportParams[std::string(key)] = std::string(value);
}
void ReportJob::setExportFormat(ExportFormat format) {
  // Indexed by the enum's number, so the order must follow ExportFormat.
  static const char* const names[] = {"none", "PDF", "RTF", "HTML"};
  impl_->note(std::string("format ") + names[static_cast<int>(format)]);
  impl_->format = format;
}
ExportFormat ReportJob::exportFormat() const { return impl_->format; }

void ReportJob::clearVariables() { impl_->vars.clear(); }
void ReportJob::setVariable(std::string_view name, std::string_view text, ValueType type) {
  store(impl_->vars, name, text, type);
}
void ReportJob::setVariableDrawing(std::string_view name, DrawFunction draw) {
  // Replaces the whole value, an earlier text included.
  impl_->vars[std::string(name)] = Value{{}, ValueType::Drawing, std::move(draw)};
}
void ReportJob::clearFields() { impl_->fields.clear(); }
void ReportJob::setField(std::string_view name, std::string_view text, ValueType type) {
  store(impl_->fields, name, text, type);
}
void ReportJob::setFieldDrawing(std::string_view name, DrawFunction draw) {
  impl_->fields[std::string(name)] = Value{{}, ValueType::Drawing, std::move(draw)};
}
std::optional<std::string> ReportJob::variable(std::string_view name) const {
  // Looks among the variables alone, without the fields or page number that lookup would consider.
  auto it = impl_->vars.find(name);
  if (it == impl_->vars.end()) return std::nullopt;
  return it->second.text;
}
std::optional<std::string> ReportJob::field(std::string_view name) const {
  auto it = impl_->fields.find(name);
  if (it == impl_->fields.end()) return std::nullopt;
  return it->second.text;
}

void ReportJob::setPrinter(const PrinterSettings& settings) { impl_->printer = settings; }
const PrinterSettings& ReportJob::printer() const { return impl_->printer; }
namespace {
PrinterSettings& programDefaultPrinter() {
  // One setting shared by all jobs of the program, created on first use. Jobs copy it in
  // setPrinterToDefault, so a later change does not reach them by itself.
  static PrinterSettings settings;
  return settings;
}
}  // namespace
void setDefaultPrinter(const PrinterSettings& settings) { programDefaultPrinter() = settings; }
PrinterSettings defaultPrinter() { return programDefaultPrinter(); }
void ReportJob::setPrinterToDefault() {
  impl_->note("printer default");
  impl_->printer = programDefaultPrinter();
}
bool ReportJob::storePrinterConfiguration(const std::string& file) {
  return writePrinterFile(file, impl_->printer, &impl_->error);
}
bool ReportJob::restorePrinterConfiguration(const std::string& file) {
  // Logs the file name without its folder, so the entry does not depend on where the file lies.
  impl_->note("printer restore " + std::filesystem::path(file).filename().string());
  auto s = readPrinterFile(file, &impl_->error);
  // On failure the job keeps the printer it had, and the reason is in error.
  if (!s) return false;
  impl_->printer = *s;
  return true;
}

bool ReportJob::begin(const std::string& formFile, Destination destination) {
  Impl& d = *impl_;
  d.note(destination == Destination::Printer   ? "begin Printer"
         : destination == Destination::Preview ? "begin Preview"
                                               : "begin Export");
  d.form = loadForm(formFile, &d.error);
  if (!d.form) return false;
  d.destination = destination;
  // Clears what the last run left. Variables, fields, title and export parameters stay, since they
  // are usually set before begin.
  d.pages.clear();
  d.pageOpen = false;
  d.running = true;
  d.ended = false;
  d.closed = false;
  d.notFitPending = false;
  d.hasContinuation = false;
  d.lastGroup.clear();
  if (d.title.empty()) d.title = d.form->title;
  // The form's own printer, unless the caller chose one before.
  if (d.printer.printerName.empty() && d.printer.outputFile.empty()) {
    const std::string prt = formPrinterFile(formFile);
    if (zv::sys::fileExists(prt)) {
      // The form's printer file is optional: if it cannot be read, the run goes on with the
      // present settings and lastError is not touched.
      std::string ignored;
      if (auto s = readPrinterFile(prt, &ignored)) d.printer = *s;
    }
  }
  // Text is measured as soon as a page is laid out, so the application has to exist before the
  // first openPage.
  ensureGuiApplication();
  return true;
}

int ReportJob::printPage() {
  Impl& d = *impl_;
  if (!d.running) return 0;
  // The old page is finished first, so its foot and footer still carry its own number and the
  // values current now.
  d.closePage();
  d.openPage();
  d.note("page " + std::to_string(d.pageNumber()));
  return d.pageNumber();
}

RowResult ReportJob::printRow() {
  const RowResult r = impl_->printRow();
  impl_->note(r == RowResult::Printed ? "row" : r == RowResult::DidNotFit ? "row did not fit" : "row failed");
  return r;
}
RowResult ReportJob::finishTable() {
  const RowResult r = impl_->finishTable();
  impl_->note(r == RowResult::Printed     ? "table end"
              : r == RowResult::DidNotFit ? "table end did not fit"
                                          : "table end failed");
  return r;
}

bool ReportJob::end() {
  Impl& d = *impl_;
  d.note("end");
  if (!d.running) {
    d.error = "Es läuft kein Druck.";
    return false;
  }
  // A report without any rows still gives one page with its header and footer.
  if (d.pages.empty()) d.openPage();
  d.closePage();
  d.running = false;
  // Must be set before the output below, because writeTo refuses pages of a run that has not
  // ended.
  d.ended = true;
  d.printerMissing = false;
  d.shownFile.clear();
  d.shown = {};
  // Drops the measured texts on leaving this method, whichever return is taken, and so after the
  // pages were printed or written.
  struct Vergessen {
    ~Vergessen() { forgetTexts(); }
  } vergessen;
  switch (d.destination) {
    case Destination::Preview:
      // Nothing is shown yet: the pages wait for showPreview.
      return true;
    case Destination::Printer: {
      const bool ok = printPages(*d.form, d.pages, d.printer, d.copies > 0 ? d.copies : d.printer.copies, d.title,
                                 &d.error);
      // Asked after a failure, so the caller can tell a missing printer from another error.
      if (!ok) d.printerMissing = !printerAvailable(d.printer);
      return ok;
    }
    case Destination::Export: {
      const std::string path = d.exportPath();
      if (path.empty()) {
        d.error = "Für die Ausgabe in eine Datei ist kein Dateiname angegeben.";
        return false;
      }
      if (d.format == ExportFormat::None) {
        d.error = "Kein Ausgabeformat gewählt.";
        return false;
      }
      if (!writeTo(d.format, path)) return false;
      if (!d.quiet()) {
        d.shownFile = path;
        d.shown = zv::sys::showDocument(path);
      }
      return true;
    }
  }
  return false;
}

bool ReportJob::writeTo(ExportFormat format, const std::string& path) {
  Impl& d = *impl_;
  // Works any number of times after end, also for a second format, as the pages are kept.
  if (!d.ended || !d.form) {
    d.error = "Es gibt keine Seiten zum Schreiben.";
    return false;
  }
  switch (format) {
    case ExportFormat::Pdf:
      return writePdf(*d.form, d.pages, path, d.title, d.author, &d.error);
    case ExportFormat::Rtf:
      return writeRtf(d.pages, path, &d.error);
    case ExportFormat::Html:
      return writeHtml(d.pages, path, d.title, &d.error);
    case ExportFormat::None:
      break;
  }
  d.error = "Kein Ausgabeformat gewählt.";
  return false;
}

bool ReportJob::printerMissing() const { return impl_->printerMissing; }
const std::string& ReportJob::shownFile() const { return impl_->shownFile; }
const zv::sys::ShowResult& ReportJob::shown() const { return impl_->shown; }

bool ReportJob::chooseOutput(const std::string& title) {
  Impl& d = *impl_;
  d.note("dialog");
  // An empty error after a false result means the user cancelled, so an old message must not
  // remain.
  d.error.clear();
  auto choice = runOptionsDialog(title, d.printer.printerName, &d.error);
  if (!choice) return false;
  if (choice->kind == 0) {
    // begin overwrites the destination with its own argument, so a choice made before it has to be
    // passed on from destination().
    d.destination = Destination::Printer;
    d.printer.printerName = choice->printerName;
    // A file left from earlier settings would otherwise stay beside the printer just chosen.
    d.printer.outputFile.clear();
    d.copies = choice->copies;
  } else if (choice->kind == 1) {
    d.destination = Destination::Preview;
  } else {
    d.destination = Destination::Export;
    d.format = static_cast<ExportFormat>(choice->exportFormat);
    d.exportParams["Export.File"] = choice->exportFile;
    // The chosen file is to stand by itself; an older folder would be put in front of a relative
    // name.
    d.exportParams.erase("Export.Path");
  }
  return true;
}

Destination ReportJob::destination() const { return impl_->destination; }

int ReportJob::currentPage() const { return impl_->pageNumber(); }
int ReportJob::pageCount() const { return static_cast<int>(impl_->pages.size()); }

bool ReportJob::showPreview() {
  Impl& d = *impl_;
  d.note("preview");
  if (!d.ended || !d.form) {
    d.error = "Es gibt keine Seiten für die Vorschau.";
    return false;
  }
  return previewPages(*d.form, d.pages, d.title, &d.error);
}

void ReportJob::deletePreviewFiles() {
  // With another destination the pages stay and can still be written or saved as images.
  impl_->note("preview deleted");
  // The preview is kept in memory; releasing it is all there is to delete.
  if (impl_->destination == Destination::Preview) impl_->pages.clear();
}

bool ReportJob::savePageImage(int index, const std::string& pngFile, double dotsPerInch) {
  Impl& d = *impl_;
  // The index counts from 0 and is not the page number. Pages can be saved before end as well; the
  // count passed on is then the number of pages so far.
  if (!d.form || index < 0 || index >= static_cast<int>(d.pages.size())) return false;
  return renderPage(*d.form, d.pages[index], static_cast<int>(d.pages.size()), dotsPerInch)
      .save(QString::fromStdString(pngFile), "PNG");
}

bool ReportJob::design(const std::string& formFile) {
  Impl& d = *impl_;
  d.note("design");
  if (!zv::sys::fileExists(formFile)) {
    // A new form: a page with a title and a table, and the names the
    // program defines, so that the editor shows what can be placed.
    std::string text =
        "zvform 1\n"
        "# Neues Formular. Aufbau: siehe FORMAT.md des Druckmoduls.\n"
        "form title=\"" + d.title + "\" paper=A4 orientation=portrait margins=\"20 15 15 15\" font=Arial size=9\n"
        "header height=12\n"
        "  text x=0 y=0 w=175 h=6 size=12 bold=1 value=\"" + d.title + "\"\n"
        "end\n"
        "footer height=8\n"
        "  text x=0 y=2 w=175 h=5 align=right value=\"Seite {Page} von {Pages}\"\n"
        "end\n";
    text += "# Variablen:\n";
    // Listed as comments in sorted order, so the same names give the same file.
    for (const auto* entry : sorted(d.vars)) text += "#   {" + entry->first + "}\n";
    if (!d.fields.empty()) {
      const auto fields = sorted(d.fields);
      text += "# Felder:\n";
      for (const auto* entry : fields) text += "#   {" + entry->first + "}\n";
      text += "table x=0 y=0 w=175\n  row\n";
      // At most six columns share the 175 mm: three fields get 58 mm each and six get 29, as the
      // fraction is cut off below.
      const double w = 175.0 / static_cast<double>(std::min<size_t>(d.fields.size(), 6));
      size_t n = 0;
      for (const auto* entry : fields) {
        // Stops after six cells, the first six names in sorted order; the others are still listed
        // in the comments above.
        if (n++ == 6) break;
        text += "    cell w=" + std::to_string(static_cast<int>(w)) + " field=" + entry->first + "\n";
      }
      text += "  end\nend\n";
    }
    if (!zv::sys::writeFileAtomic(formFile, text, &d.error)) return false;
  }
  // An existing form is opened as it is; the template is written just when there is no file.
  if (!zv::sys::openDocument(formFile)) {
    d.error = "Das Formular \"" + formFile + "\" kann nicht im Editor geöffnet werden.";
    return false;
  }
  return true;
}

const std::string& ReportJob::lastError() const { return impl_->error; }
void ReportJob::setCallLog(std::vector<std::string>* log) { impl_->callLog = log; }

}  // namespace zv::report
