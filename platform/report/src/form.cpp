#include "platform/report/form.h"

#include <cmath>
#include <map>

#include "condition.h"
#include "platform/system/files.h"
#include "platform/text/cformat.h"

namespace zv::report {

RectMm Form::headerBox() const {
  return {marginLeft + offsetX, marginTop + offsetY, pageWidthMm - marginLeft - marginRight, headerHeight};
}
RectMm Form::footerBox() const {
  return {marginLeft + offsetX, pageHeightMm - marginBottom - footerHeight + offsetY,
          pageWidthMm - marginLeft - marginRight, footerHeight};
}
RectMm Form::bodyBox() const {
  const double top = marginTop + headerHeight;
  return {marginLeft + offsetX, top + offsetY, pageWidthMm - marginLeft - marginRight,
          pageHeightMm - marginBottom - footerHeight - top};
}

namespace {

struct FormError {
  std::string message;
};

struct Statement {
  std::string keyword;
  std::map<std::string, std::string> attrs;
  std::vector<std::string> positional;
  int line = 0;
};

[[noreturn]] void fail(int line, const std::string& what) {
  throw FormError{"Zeile " + std::to_string(line) + ": " + what};
}

Statement splitLine(const std::string& text, int line) {
  Statement st;
  st.line = line;
  size_t i = 0;
  auto readValue = [&](std::string& out) {
    if (i < text.size() && text[i] == '"') {
      ++i;
      while (i < text.size() && text[i] != '"') {
        if (text[i] == '\\' && i + 1 < text.size()) {
          const char n = text[i + 1];
          out += n == 'n' ? '\n' : n;
          i += 2;
        } else {
          out += text[i++];
        }
      }
      if (i >= text.size()) fail(line, "Anführungszeichen nicht geschlossen");
      ++i;
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t') out += text[i++];
    }
  };
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
      ++i;
      continue;
    }
    if (text[i] == '#') break;
    std::string word;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '=' && text[i] != '"' &&
           text[i] != '\r')
      word += text[i++];
    if (i < text.size() && text[i] == '=') {
      ++i;
      std::string value;
      readValue(value);
      if (word.empty()) fail(line, "Name vor \"=\" fehlt");
      if (st.attrs.count(word)) fail(line, "\"" + word + "\" steht zweimal");
      st.attrs[word] = value;
    } else if (i < text.size() && text[i] == '"' && word.empty()) {
      std::string value;
      readValue(value);
      st.positional.push_back(value);
    } else if (st.keyword.empty()) {
      st.keyword = word;
    } else {
      st.positional.push_back(word);
    }
  }
  return st;
}

class Attrs {
 public:
  explicit Attrs(Statement& st) : st_(st) {}
  std::optional<std::string> take(const std::string& key) {
    auto it = st_.attrs.find(key);
    if (it == st_.attrs.end()) return std::nullopt;
    std::string v = it->second;
    st_.attrs.erase(it);
    return v;
  }
  double number(const std::string& key, double def) {
    auto v = take(key);
    if (!v) return def;
    size_t used = 0;
    const double d = zv::text::parseDouble(*v, &used);
    if (v->empty() || used != v->size()) fail(st_.line, "\"" + key + "\" ist keine Zahl: \"" + *v + "\"");
    return d;
  }
  bool flag(const std::string& key, bool def) {
    auto v = take(key);
    if (!v) return def;
    if (*v == "1" || *v == "ja" || *v == "yes") return true;
    if (*v == "0" || *v == "nein" || *v == "no") return false;
    fail(st_.line, "\"" + key + "\" muss 0 oder 1 sein");
  }
  Color color(const std::string& text) {
    auto hex = [&](size_t p) {
      const std::string h = text.substr(p, 2);
      long v = 0;
      for (char c : h) {
        v *= 16;
        if (c >= '0' && c <= '9') v += c - '0';
        else if (c >= 'a' && c <= 'f') v += c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v += c - 'A' + 10;
        else fail(st_.line, "Farbe \"" + text + "\" ist nicht #rrggbb");
      }
      return static_cast<std::uint8_t>(v);
    };
    if (text.size() != 7 || text[0] != '#') fail(st_.line, "Farbe \"" + text + "\" ist nicht #rrggbb");
    return Color{hex(1), hex(3), hex(5), 255};
  }
  std::shared_ptr<const Condition> condition() {
    auto v = take("if");
    if (!v) return nullptr;
    std::string err;
    auto c = Condition::parse(*v, &err);
    if (!c) fail(st_.line, err);
    return c;
  }
  void style(TextStyle& s) {
    if (auto v = take("font")) s.font.family = *v;
    s.font.sizePt = number("size", s.font.sizePt);
    if (s.font.sizePt <= 0 || s.font.sizePt > 400) fail(st_.line, "Schriftgröße außerhalb 0 bis 400");
    s.font.bold = flag("bold", s.font.bold);
    s.font.italic = flag("italic", s.font.italic);
    s.font.underline = flag("underline", s.font.underline);
    s.wrap = flag("wrap", s.wrap);
    if (auto v = take("align")) {
      if (*v == "left") s.align = HAlign::Left;
      else if (*v == "center") s.align = HAlign::Center;
      else if (*v == "right") s.align = HAlign::Right;
      else fail(st_.line, "align muss left, center oder right sein");
    }
    if (auto v = take("valign")) {
      if (*v == "top") s.valign = VAlign::Top;
      else if (*v == "middle") s.valign = VAlign::Middle;
      else if (*v == "bottom") s.valign = VAlign::Bottom;
      else fail(st_.line, "valign muss top, middle oder bottom sein");
    }
    if (auto v = take("color")) s.color = color(*v);
  }
  RectMm rect(bool needSize) {
    RectMm r;
    r.x = number("x", 0);
    r.y = number("y", 0);
    if (needSize && !st_.attrs.count("w")) fail(st_.line, "Breite (w=) fehlt");
    r.w = number("w", 0);
    r.h = number("h", 0);
    if (r.w < 0 || r.h < 0 || r.w > 5000 || r.h > 5000) fail(st_.line, "Größe außerhalb 0 bis 5000 mm");
    return r;
  }
  void done() {
    if (!st_.attrs.empty())
      fail(st_.line, "unbekannte Angabe \"" + st_.attrs.begin()->first + "\" bei \"" + st_.keyword + "\"");
    if (!st_.positional.empty()) fail(st_.line, "unerwartetes \"" + st_.positional.front() + "\"");
  }

 private:
  Statement& st_;
};

class FormParser {
 public:
  FormParser(const std::string& text, Form& form) : form_(form) {
    int n = 0;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      ++n;
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      Statement st = splitLine(line, n);
      if (!st.keyword.empty() || !st.attrs.empty() || !st.positional.empty()) {
        if (st.keyword.empty()) fail(n, "Zeile beginnt nicht mit einem Schlüsselwort");
        lines_.push_back(std::move(st));
      }
      start = end + 1;
    }
  }

  void parse() {
    if (lines_.empty() || lines_[0].keyword != "zvform")
      throw FormError{"die Datei ist kein Formular (erste Zeile \"zvform 1\" fehlt)"};
    if (lines_[0].positional.size() != 1 || lines_[0].positional[0] != "1")
      fail(lines_[0].line, "unbekannte Formularversion");
    pos_ = 1;
    while (pos_ < lines_.size()) {
      Statement& st = lines_[pos_++];
      Attrs a(st);
      const std::string& k = st.keyword;
      if (k == "form") {
        formStatement(a, st.line);
      } else if (k == "header" || k == "footer") {
        (k == "header" ? form_.headerHeight : form_.footerHeight) = a.number("height", 0);
        a.done();
        objects(k == "header" ? form_.header : form_.footer, st.line);
      } else if (k == "title" || k == "body") {
        a.done();
        objects(k == "title" ? form_.titlePage : form_.body, st.line);
      } else if (k == "table") {
        if (form_.table.present) fail(st.line, "ein Formular hat nur eine Tabelle");
        table(a, st.line);
      } else {
        fail(st.line, "unbekanntes Schlüsselwort \"" + k + "\"");
      }
    }
    const RectMm body = form_.bodyBox();
    if (body.w <= 10 || body.h <= 10) throw FormError{"Ränder, Kopf und Fuß lassen keinen Platz auf der Seite"};
  }

 private:
  void formStatement(Attrs& a, int line) {
    if (auto v = a.take("title")) form_.title = *v;
    if (auto v = a.take("paper")) {
      static const std::map<std::string, std::pair<double, double>> sizes = {
          {"A3", {297, 420}}, {"A4", {210, 297}}, {"A5", {148, 210}}, {"Letter", {215.9, 279.4}},
          {"Legal", {215.9, 355.6}}};
      auto it = sizes.find(*v);
      if (it == sizes.end()) fail(line, "unbekanntes Papierformat \"" + *v + "\"");
      form_.paper = *v;
      form_.pageWidthMm = it->second.first;
      form_.pageHeightMm = it->second.second;
    }
    if (auto v = a.take("orientation")) {
      if (*v == "landscape") form_.landscape = true;
      else if (*v != "portrait") fail(line, "orientation muss portrait oder landscape sein");
    }
    if (form_.landscape && form_.pageWidthMm < form_.pageHeightMm) std::swap(form_.pageWidthMm, form_.pageHeightMm);
    form_.pageWidthMm = a.number("width", form_.pageWidthMm);
    form_.pageHeightMm = a.number("height", form_.pageHeightMm);
    if (form_.pageWidthMm < 50 || form_.pageHeightMm < 50 || form_.pageWidthMm > 2000 || form_.pageHeightMm > 2000)
      fail(line, "Seitengröße außerhalb 50 bis 2000 mm");
    if (auto v = a.take("margins")) {
      double m[4];
      size_t p = 0;
      for (double& d : m) {
        while (p < v->size() && (*v)[p] == ' ') ++p;
        size_t used = 0;
        d = zv::text::parseDouble(std::string_view(*v).substr(p), &used);
        if (used == 0 || d < 0) fail(line, "margins braucht vier Zahlen: links oben rechts unten");
        p += used;
      }
      form_.marginLeft = m[0];
      form_.marginTop = m[1];
      form_.marginRight = m[2];
      form_.marginBottom = m[3];
    }
    if (auto v = a.take("font")) form_.font.family = *v;
    form_.font.sizePt = a.number("size", form_.font.sizePt);
    form_.offsetX = a.number("offset-x", 0);
    form_.offsetY = a.number("offset-y", 0);
    if (std::abs(form_.offsetX) > 100 || std::abs(form_.offsetY) > 100) fail(line, "Versatz außerhalb -100 bis 100 mm");
    a.done();
  }

  // Reads the objects of a block up to its "end".
  void objects(std::vector<FormObject>& out, int openLine) {
    while (true) {
      if (pos_ >= lines_.size()) fail(openLine, "\"end\" zum Block fehlt");
      Statement& st = lines_[pos_++];
      if (st.keyword == "end") return;
      Attrs a(st);
      FormObject o;
      o.line = st.line;
      o.style.font = form_.font;
      static const std::map<std::string, FormObject::Kind> kinds = {
          {"text", FormObject::Kind::Text},       {"line", FormObject::Kind::Line},
          {"rect", FormObject::Kind::Rect},       {"ellipse", FormObject::Kind::Ellipse},
          {"picture", FormObject::Kind::Picture}, {"drawing", FormObject::Kind::Drawing}};
      auto it = kinds.find(st.keyword);
      if (it == kinds.end()) fail(st.line, "unbekanntes Objekt \"" + st.keyword + "\"");
      o.kind = it->second;
      if (auto v = a.take("name")) o.name = *v;
      o.rect = a.rect(true);
      o.condition = a.condition();
      if (auto v = a.take("at")) {
        if (*v == "end") o.atEnd = true;
        else if (*v != "start") fail(st.line, "at muss start oder end sein");
      }
      if (o.kind == FormObject::Kind::Text) {
        if (auto v = a.take("value")) o.value = *v;
        else fail(st.line, "Text ohne value=");
        if (auto v = a.take("join")) o.join = *v;
      }
      if (o.kind == FormObject::Kind::Picture) {
        if (auto v = a.take("source")) o.source = *v;
        if (auto v = a.take("file")) o.file = *v;
        if (o.source.empty() && o.file.empty()) fail(st.line, "Bild ohne source= oder file=");
      }
      if (o.kind == FormObject::Kind::Drawing && o.name.empty()) fail(st.line, "Zeichnung ohne name=");
      o.style.wrap = o.kind == FormObject::Kind::Text;
      a.style(o.style);
      o.penMm = a.number("pen", o.penMm);
      if (auto v = a.take("pencolor")) o.pen = a.color(*v);
      if (auto v = a.take("fill")) o.fill = a.color(*v);
      a.done();
      out.push_back(std::move(o));
    }
  }

  void table(Attrs& a, int line) {
    FormTable& t = form_.table;
    t.present = true;
    if (auto v = a.take("name")) t.name = *v;
    t.rect = a.rect(true);
    if (auto v = a.take("first-y")) {
      size_t used = 0;
      t.firstY = zv::text::parseDouble(*v, &used);
      if (used != v->size() || *t.firstY < 0) fail(line, "first-y ist keine Zahl");
    }
    t.condition = a.condition();
    TextStyle base;
    base.font = form_.font;
    a.style(base);
    a.done();
    while (true) {
      if (pos_ >= lines_.size()) fail(line, "\"end\" zur Tabelle fehlt");
      Statement& st = lines_[pos_++];
      if (st.keyword == "end") break;
      if (st.keyword == "start") {
        Attrs sa(st);
        FormTable::Start start;
        if (!st.attrs.count("y")) fail(st.line, "start ohne y=");
        start.y = sa.number("y", 0);
        start.condition = sa.condition();
        sa.done();
        t.starts.push_back(std::move(start));
        continue;
      }
      std::vector<FormLine>* target = nullptr;
      if (st.keyword == "head") target = &t.head;
      else if (st.keyword == "group") target = &t.groups;
      else if (st.keyword == "row") target = &t.rows;
      else if (st.keyword == "foot") target = &t.foot;
      else if (st.keyword == "close") target = &t.close;
      else fail(st.line, "in einer Tabelle steht start, head, group, row, foot oder close, nicht \"" + st.keyword + "\"");
      target->push_back(tableLine(st, base, target == &t.groups));
    }
    if (t.rows.empty()) fail(line, "Tabelle ohne row-Zeile");
  }

  FormLine tableLine(Statement& st, const TextStyle& tableStyle, bool group) {
    Attrs a(st);
    FormLine l;
    if (auto v = a.take("name")) l.name = *v;
    l.condition = a.condition();
    if (group) {
      auto by = a.take("by");
      if (!by) fail(st.line, "group ohne by=");
      l.groupBy = *by;
      l.repeat = a.flag("repeat", false);
    }
    l.padMm = a.number("pad", l.padMm);
    TextStyle style = tableStyle;
    a.style(style);
    std::optional<Color> fill;
    if (auto v = a.take("fill")) fill = a.color(*v);
    const Border border = this->border(a, st.line, Border::None);
    a.done();
    const int openLine = st.line;
    while (true) {
      if (pos_ >= lines_.size()) fail(openLine, "\"end\" zur Tabellenzeile fehlt");
      Statement& cs = lines_[pos_++];
      if (cs.keyword == "end") break;
      if (cs.keyword != "cell") fail(cs.line, "in einer Tabellenzeile steht nur cell, nicht \"" + cs.keyword + "\"");
      Attrs ca(cs);
      FormCell c;
      c.style = style;
      c.fill = fill;
      if (!cs.attrs.count("w")) fail(cs.line, "Breite (w=) fehlt");
      c.widthMm = ca.number("w", 0);
      if (c.widthMm <= 0 || c.widthMm > 5000) fail(cs.line, "Breite außerhalb 0 bis 5000 mm");
      auto value = ca.take("value");
      auto field = ca.take("field");
      if (value && field) fail(cs.line, "value= und field= zugleich");
      if (value) c.value = *value;
      if (field) c.value = "{" + *field + "}";
      ca.style(c.style);
      if (auto v = ca.take("fill")) c.fill = ca.color(*v);
      c.border = this->border(ca, cs.line, border);
      ca.done();
      l.cells.push_back(std::move(c));
    }
    if (l.cells.empty()) fail(openLine, "Tabellenzeile ohne cell");
    return l;
  }

  Border border(Attrs& a, int line, Border def) {
    auto v = a.take("border");
    if (!v) return def;
    if (*v == "none") return Border::None;
    if (*v == "top") return Border::Top;
    if (*v == "bottom") return Border::Bottom;
    if (*v == "box") return Border::Box;
    fail(line, "border muss none, top, bottom oder box sein");
  }

  Form& form_;
  std::vector<Statement> lines_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<Form> parseForm(const std::string& text, const std::string& path, std::string* error) {
  Form form;
  form.path = path;
  try {
    FormParser p(text, form);
    p.parse();
  } catch (const FormError& e) {
    if (error) *error = "Das Formular \"" + path + "\" ist fehlerhaft: " + e.message;
    return std::nullopt;
  }
  return form;
}

namespace {

std::string quoteValue(const std::string& v) {
  if (!v.empty() && v.find_first_of(" \t\"\\#\n") == std::string::npos) return v;
  std::string out = "\"";
  for (char c : v) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace

bool setFormOffsets(const std::string& path, double offsetXMm, double offsetYMm, std::string* error) {
  auto text = zv::sys::readFile(path);
  if (!text) {
    if (error) *error = "Das Formular \"" + path + "\" kann nicht gelesen werden.";
    return false;
  }
  if (!parseForm(*text, path, error)) return false;
  const bool crlf = text->find("\r\n") != std::string::npos;
  const std::string eol = crlf ? "\r\n" : "\n";
  std::vector<std::string> lines;
  for (size_t start = 0; start <= text->size();) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string l = text->substr(start, end - start);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
    start = end + 1;
  }
  const bool endsWithNewline = !text->empty() && text->back() == '\n';
  if (endsWithNewline) lines.pop_back();
  auto render = [&](Statement st) {
    st.attrs["offset-x"] = zv::text::format("%g", offsetXMm);
    st.attrs["offset-y"] = zv::text::format("%g", offsetYMm);
    std::string out = "form";
    for (const auto& [k, v] : st.attrs) out += " " + k + "=" + quoteValue(v);
    return out;
  };
  bool done = false;
  bool seenHeader = false;
  size_t headerLine = 0;
  for (size_t i = 0; i < lines.size() && !done; ++i) {
    Statement st = splitLine(lines[i], static_cast<int>(i + 1));
    if (st.keyword.empty()) continue;
    if (!seenHeader) {
      seenHeader = true;
      headerLine = i;
      continue;
    }
    if (st.keyword == "form") {
      lines[i] = render(st);
      done = true;
    }
  }
  if (!done) lines.insert(lines.begin() + static_cast<long>(headerLine) + 1, render(Statement{}));
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += lines[i] + (i + 1 < lines.size() || endsWithNewline ? eol : "");
  return zv::sys::writeFileAtomic(path, out, error);
}

std::optional<Form> loadForm(const std::string& path, std::string* error) {
  auto text = zv::sys::readFile(path);
  if (!text) {
    if (error) *error = "Das Formular \"" + path + "\" kann nicht gelesen werden.";
    return std::nullopt;
  }
  if (text->size() > 4 * 1024 * 1024) {
    if (error) *error = "Das Formular \"" + path + "\" ist fehlerhaft: die Datei ist zu groß.";
    return std::nullopt;
  }
  return parseForm(*text, path, error);
}

}  // namespace zv::report
