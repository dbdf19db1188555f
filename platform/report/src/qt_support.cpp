#include "qt_support.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPolygonF>
#include <QRawFont>
#include <QTextLayout>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/report/form.h"

namespace zv::report {

// Fonts are measured and drawn in hundredths of a millimetre, so a layout
// made with the metrics paints the same on every output resolution.
namespace {
constexpr double kUnitsPerMm = 100.0;

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The forms name the faces of the desktop they were drawn on ("Arial",
// "Courier New", "Times New Roman"). They are drawn with the metric-
// compatible Liberation faces, loaded from their files, so that a report
// lays out the same on every machine and its PDF embeds the same fonts.
// Without those files the name goes to the system's font matching.
struct Schriftersatz {
  const char* names[3];
  const char* files[4];  // regular, bold, italic, bold italic
};
const Schriftersatz kSchriften[] = {
    {{"Arial", "Helvetica", "Arial Narrow"},
     {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
      "LiberationSans-BoldItalic.ttf"}},
    {{"Courier New", "Courier", nullptr},
     {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
      "LiberationMono-BoldItalic.ttf"}},
    {{"Times New Roman", "Times", nullptr},
     {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
      "LiberationSerif-BoldItalic.ttf"}},
};
const char* const kSchriftordner[] = {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation"};

// The family loaded for each entry of kSchriften (empty: not available).
const std::vector<QString>& geladeneSchriften() {
  static const std::vector<QString> familien = [] {
    ensureGuiApplication();
    std::vector<QString> v;
    for (const Schriftersatz& s : kSchriften) {
      QString familie;
      for (const char* ordner : kSchriftordner) {
        for (const char* datei : s.files) {
          const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(ordner) + QLatin1Char('/') +
                                                           QString::fromUtf8(datei));
          const QStringList f = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
          if (!f.isEmpty() && familie.isEmpty()) familie = f.first();
        }
        if (!familie.isEmpty()) break;
      }
      v.push_back(familie);
    }
    return v;
  }();
  return familien;
}

QString schriftFamilie(const std::string& name) {
  const QString n = QString::fromStdString(name);
  const auto& familien = geladeneSchriften();
  for (std::size_t i = 0; i < std::size(kSchriften); ++i)
    for (const char* alias : kSchriften[i].names)
      if (alias && n.compare(QLatin1String(alias), Qt::CaseInsensitive) == 0 && !familien[i].isEmpty())
        return familien[i];
  return n;
}

QFont toQFont(const FontSpec& f) {
  QFont font(schriftFamilie(f.family));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.sizePt * 25.4 / 72.0 * kUnitsPerMm))));
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

// What a face measured or shaped, by text. A long report draws the same
// texts (article names, units, prices) on line after line, beside texts of
// its own (positions, sums). The cache is bounded by two generations: when
// the newer is full it becomes the older, and a text found in the older
// moves up, so the texts that recur stay while the one-off ones drop out.
template <typename T>
class Textcache {
 public:
  template <typename Make>
  const T& get(const QString& text, Make make) {
    if (auto it = neu_.constFind(text); it != neu_.constEnd()) return *it;
    if (neu_.size() >= kGeneration) {
      alt_ = std::move(neu_);
      neu_.clear();
    }
    if (auto it = alt_.constFind(text); it != alt_.constEnd()) return *neu_.insert(text, *it);
    return *neu_.insert(text, make());
  }

 private:
  static constexpr qsizetype kGeneration = 10000;
  QHash<QString, T> neu_, alt_;
};

// A face of a report with its metrics, the widths it measured and the
// glyphs it shaped: shaping a text is what layout and drawing cost.
struct Schrift {
  // A text shaped once: its glyphs, placed from the baseline's start.
  struct Gesetzt {
    QList<QGlyphRun> laeufe;
    qreal oberlaenge = 0;  // from the top of the line to its baseline
  };
  // A character of figures, amounts and positions: its glyph, its advance
  // and its glyph's place below the top of the line.
  struct Ziffer {
    quint32 glyph = 0;
    qreal vorschub = 0;
    qreal grundlinie = 0;
  };
  QFont font;
  QFontMetricsF fm;
  Textcache<qreal> breiten;
  Textcache<Gesetzt> gesetzt;
  explicit Schrift(const FontSpec& f) : font(toQFont(f)), fm(font) {}
  qreal breite(const QString& text) {
    if (const auto w = ziffernBreite(text)) return *w;
    return breiten.get(text, [&] { return fm.horizontalAdvance(text); });
  }
  // The glyphs of a text as the painter shapes them for drawText.
  const Gesetzt& glyphen(const QString& text) {
    return gesetzt.get(text, [&] { return setze(text); });
  }

  // Figures, amounts and positions ("12.3", "1.234,56", "44-100-130") are
  // most of a long report's texts, and nearly every one is new, so shaping
  // them would cost more than all else. Their characters stand each on its
  // own, with its own advance (kerning is off), so such a text is placed
  // from a table of the face's glyphs for them. The face gets the table only
  // when it places samples of those characters exactly as shaping does.
  //
  // The width of such a text (the report's own or the toolkit's string);
  // nothing when it holds any other character.
  template <typename Text>
  std::optional<qreal> ziffernBreite(const Text& text) {
    if (std::size(text) == 0) return std::nullopt;
    for (const auto c : text)
      if (!istZiffer(code(c))) return std::nullopt;
    if (!ziffernTabelle()) return std::nullopt;
    qreal w = 0;
    for (const auto c : text) w += ziffern_[code(c)].vorschub;
    return w;
  }
  static char16_t code(QChar c) { return c.unicode(); }
  static char16_t code(char c) { return static_cast<unsigned char>(c); }
  const Ziffer& ziffer(char c) const { return ziffern_[code(c)]; }
  const QRawFont& ziffernSchrift() const { return ziffernSchrift_; }
  qreal ziffernOberlaenge() const { return ziffernOberlaenge_; }

 private:
  static Gesetzt setze(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    Gesetzt g;
    g.laeufe = layout.glyphRuns();
    g.oberlaenge = line.ascent();
    return g;
  }
  Gesetzt setze(const QString& text) const { return setze(text, font); }

  bool ziffernTabelle() {
    if (tabelle_ == 0) tabelle_ = baueZiffern() ? 1 : -1;
    return tabelle_ > 0;
  }
  bool baueZiffern() {
    for (const char* z = kZeichen; *z; ++z) {
      const QString text{QLatin1Char(*z)};
      const Gesetzt g = setze(text);
      if (g.laeufe.size() != 1 || g.laeufe.front().glyphIndexes().size() != 1) return false;
      const QGlyphRun& lauf = g.laeufe.front();
      if (z == kZeichen) {
        ziffernSchrift_ = lauf.rawFont();
        ziffernOberlaenge_ = g.oberlaenge;
      } else if (lauf.rawFont() != ziffernSchrift_ || g.oberlaenge != ziffernOberlaenge_) {
        return false;
      }
      Ziffer& eintrag = ziffern_[code(*z)];
      eintrag = {lauf.glyphIndexes().front(), fm.horizontalAdvance(text), lauf.positions().front().y()};
      if (lauf.positions().front().x() != 0) return false;
    }
    // The samples, placed from the table, must come out as shaped.
    for (const char* probe : {" 1.234,56", "44-100-130", "(12) 3/4 + 5% : 6 7890 ", "  9.10"}) {
      const QString text = QString::fromLatin1(probe);
      const Gesetzt g = setze(text);
      if (g.laeufe.size() != 1 || g.laeufe.front().rawFont() != ziffernSchrift_ ||
          g.oberlaenge != ziffernOberlaenge_)
        return false;
      const QList<quint32> glyphen = g.laeufe.front().glyphIndexes();
      const QList<QPointF> orte = g.laeufe.front().positions();
      if (glyphen.size() != text.size() || orte.size() != text.size()) return false;
      qreal x = 0;
      for (qsizetype i = 0; i < text.size(); ++i) {
        const Ziffer& e = ziffern_[text[i].unicode()];
        if (glyphen[i] != e.glyph || orte[i] != QPointF(x, e.grundlinie)) return false;
        x += e.vorschub;
      }
      if (x != fm.horizontalAdvance(text)) return false;
    }
    return true;
  }

  static constexpr char kZeichen[] = " 0123456789.,-+%/:()";
  static bool istZiffer(char16_t c) { return c != 0 && c < 128 && std::strchr(kZeichen, static_cast<char>(c)); }
  int tabelle_ = 0;  // 0 not yet tried, 1 made, -1 the face places them otherwise
  std::array<Ziffer, 128> ziffern_{};
  QRawFont ziffernSchrift_;
  qreal ziffernOberlaenge_ = 0;
};

bool gleich(const FontSpec& a, const FontSpec& b) {
  return a.sizePt == b.sizePt && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
         a.family == b.family;
}

// A report uses a handful of faces; the last one asked for is asked for
// again most of the time.
std::vector<std::pair<FontSpec, std::unique_ptr<Schrift>>> schriften;
std::size_t zuletzt = 0;

Schrift& schrift(const FontSpec& f) {
  if (zuletzt < schriften.size() && gleich(schriften[zuletzt].first, f)) return *schriften[zuletzt].second;
  ensureGuiApplication();
  for (std::size_t i = 0; i < schriften.size(); ++i)
    if (gleich(schriften[i].first, f)) {
      zuletzt = i;
      return *schriften[i].second;
    }
  schriften.emplace_back(f, std::make_unique<Schrift>(f));
  zuletzt = schriften.size() - 1;
  return *schriften.back().second;
}

const QFontMetricsF& metrics(const FontSpec& f) { return schrift(f).fm; }

QColor toQColor(Color c) { return QColor(c.r, c.g, c.b, c.a); }

const QImage& cachedImage(const std::string& path) {
  static QHash<QString, QImage> cache;
  const QString key = QString::fromStdString(path);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.insert(key, QImage(key));
  return *it;
}

}  // namespace

void forgetTexts() {
  schriften.clear();
  zuletzt = 0;
}

void ensureGuiApplication() {
  if (QCoreApplication::instance()) return;
  // A report run of a batch program or a test: no display is needed.
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "zvreport";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
  // Qt switched the process to the user's locale: the C run time's number
  // texts of the files written around the report stay "C" ("." ).
  std::setlocale(LC_NUMERIC, "C");
}

// Texts are laid out without tab stops: a tab stands for two blanks, both
// when a text is measured and when it is drawn, so right-aligned texts with
// tabs end where their box ends.
static QString untab(QString text) {
  text.replace(QLatin1Char('\t'), QStringLiteral("  "));
  return text;
}

double textWidthMm(const FontSpec& font, std::string_view text) {
  Schrift& sf = schrift(font);
  if (const auto w = sf.ziffernBreite(text)) return *w / kUnitsPerMm;
  return sf.breite(untab(qs(text))) / kUnitsPerMm;
}
double lineHeightMm(const FontSpec& font) { return metrics(font).lineSpacing() / kUnitsPerMm; }
double ascentMm(const FontSpec& font) { return metrics(font).ascent() / kUnitsPerMm; }
double descentMm(const FontSpec& font) { return metrics(font).descent() / kUnitsPerMm; }

std::vector<std::string> wrapText(const FontSpec& font, std::string_view text, double widthMm, bool wrap) {
  std::vector<std::string> out;
  Schrift& sf = schrift(font);
  const QFontMetricsF& fm = sf.fm;
  const double limit = widthMm * kUnitsPerMm;
  // Most cells of a long table are one figure that fits.
  if (const auto w = sf.ziffernBreite(text); w && (!wrap || *w <= limit)) {
    out.emplace_back(text);
    return out;
  }
  const QStringList paragraphs = untab(qs(text)).split(QLatin1Char('\n'));
  for (QString para : paragraphs) {
    if (para.endsWith(QLatin1Char('\r'))) para.chop(1);
    if (!wrap || sf.breite(para) <= limit) {
      out.push_back(para.toStdString());
      continue;
    }
    QString current;
    const QStringList words = para.split(QLatin1Char(' '));
    for (const QString& word : words) {
      QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
      if (sf.breite(candidate) <= limit) {
        current = candidate;
        continue;
      }
      if (!current.isEmpty()) out.push_back(current.toStdString());
      current = word;
      // A word longer than the line is broken by characters.
      while (fm.horizontalAdvance(current) > limit && current.size() > 1) {
        int n = 1;
        while (n < current.size() && fm.horizontalAdvance(current.left(n + 1)) <= limit) ++n;
        out.push_back(current.left(n).toStdString());
        current = current.mid(n);
      }
    }
    out.push_back(current.toStdString());
  }
  return out;
}

// --- recording canvas ------------------------------------------------------

Prim RecordingCanvas::base(Prim::Kind kind) const {
  Prim p;
  p.kind = kind;
  p.pen = state_.pen;
  p.penMm = state_.penMm;
  p.hasPen = state_.hasPen;
  p.brush = state_.brush;
  p.hasBrush = state_.hasBrush;
  p.font = state_.font;
  return p;
}
void RecordingCanvas::setPen(Color color, double widthMm) {
  state_.pen = color;
  state_.penMm = std::max(0.0, widthMm);
  state_.hasPen = true;
}
void RecordingCanvas::setNoPen() { state_.hasPen = false; }
void RecordingCanvas::setBrush(Color color) {
  state_.brush = color;
  state_.hasBrush = true;
}
void RecordingCanvas::setNoBrush() { state_.hasBrush = false; }
void RecordingCanvas::setFont(const FontSpec& font) { state_.font = font; }
void RecordingCanvas::drawLine(PointMm from, PointMm to) {
  Prim p = base(Prim::Kind::Line);
  p.points = {from, to};
  page_.prims.push_back(std::move(p));
}
void RecordingCanvas::drawRect(const RectMm& rect) {
  Prim p = base(Prim::Kind::Rect);
  p.rect = rect;
  page_.prims.push_back(std::move(p));
}
void RecordingCanvas::drawEllipse(const RectMm& rect) {
  Prim p = base(Prim::Kind::Ellipse);
  p.rect = rect;
  page_.prims.push_back(std::move(p));
}
void RecordingCanvas::drawPolyline(const std::vector<PointMm>& points) {
  Prim p = base(Prim::Kind::Polyline);
  p.points = points;
  page_.prims.push_back(std::move(p));
}
void RecordingCanvas::drawPolygon(const std::vector<PointMm>& points) {
  Prim p = base(Prim::Kind::Polygon);
  p.points = points;
  page_.prims.push_back(std::move(p));
}
void RecordingCanvas::drawText(PointMm anchor, std::string_view text, HAlign h, VAlign v) {
  Prim p = base(Prim::Kind::Text);
  p.points = {anchor};
  p.text = std::string(text);
  p.halign = h;
  p.valign = v;
  page_.prims.push_back(std::move(p));
}
void RecordingCanvas::drawImageFile(const RectMm& rect, const std::string& path) {
  Prim p = base(Prim::Kind::Image);
  p.rect = rect;
  p.text = path;
  page_.prims.push_back(std::move(p));
}
double RecordingCanvas::textWidth(std::string_view text) { return textWidthMm(state_.font, text); }
double RecordingCanvas::lineHeight() { return lineHeightMm(state_.font); }
void RecordingCanvas::save() { saved_.push_back(state_); }
void RecordingCanvas::restore() {
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
}

// --- painting --------------------------------------------------------------

namespace {
// The texts that follow one another in a page's drawings (the cells of a
// row, the rows of a table), gathered into one glyph run per face and
// colour: the PDF writer then opens and closes one text object and sets
// the face and the colour once for all of them, not for every cell. Every
// glyph keeps the place it would have had drawn alone, so the paper reads
// the same. Anything else drawn between two texts ends the run first, so
// fills and lines stay below or above the texts as they were drawn.
class Textzug {
 public:
  explicit Textzug(QPainter& painter) : painter_(painter) {}
  Textzug(const Textzug&) = delete;
  Textzug& operator=(const Textzug&) = delete;
  ~Textzug() { zeichne(); }

  // Glyphs of `schrift` in `farbe` follow.
  void mit(const QRawFont& schrift, const QColor& farbe) {
    if (!indexe_.isEmpty() && (farbe != farbe_ || schrift != schrift_)) zeichne();
    if (indexe_.isEmpty()) {
      schrift_ = schrift;
      farbe_ = farbe;
    }
  }
  void glyphe(quint32 glyph, QPointF ort) {
    indexe_.append(glyph);
    orte_.append(ort);
  }
  void dazu(const QGlyphRun& lauf, QPointF at, const QColor& farbe) {
    const QList<quint32> glyphen = lauf.glyphIndexes();
    if (glyphen.isEmpty()) return;
    mit(lauf.rawFont(), farbe);
    const QList<QPointF> orte = lauf.positions();
    indexe_.append(glyphen);
    for (const QPointF& o : orte) orte_.append(at + o);
  }

  void zeichne() {
    if (indexe_.isEmpty()) return;
    QGlyphRun lauf;
    lauf.setRawFont(schrift_);
    lauf.setGlyphIndexes(indexe_);
    lauf.setPositions(orte_);
    painter_.setPen(QPen(farbe_));
    painter_.drawGlyphRun(QPointF(0, 0), lauf);
    indexe_.clear();
    orte_.clear();
  }

 private:
  QPainter& painter_;
  QRawFont schrift_;
  QColor farbe_;
  QList<quint32> indexe_;
  QList<QPointF> orte_;
};
}  // namespace

void paintPrims(QPainter& painter, const Page& page, size_t begin, size_t end, double pxPerMm, double originXPx,
                double originYPx, int pageCount) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.translate(originXPx, originYPx);
  painter.scale(pxPerMm / kUnitsPerMm, pxPerMm / kUnitsPerMm);
  auto pt = [](PointMm p) { return QPointF(p.x * kUnitsPerMm, p.y * kUnitsPerMm); };
  auto rc = [](const RectMm& r) {
    return QRectF(r.x * kUnitsPerMm, r.y * kUnitsPerMm, r.w * kUnitsPerMm, r.h * kUnitsPerMm);
  };
  const QString countText = QString::number(pageCount);
  const Schrift* gesetzt = nullptr;  // the face the painter holds
  Textzug zug(painter);
  for (size_t i = begin; i < end && i < page.prims.size(); ++i) {
    const Prim& p = page.prims[i];
    if (p.kind == Prim::Kind::Text) {
      // A text is drawn with its colour alone; pen width and brush play
      // no part in it.
      if (p.points.empty()) continue;
      Schrift& sf = schrift(p.font);
      // A figure is placed straight from the report's text; any other
      // text goes through the toolkit's string.
      const std::optional<qreal> ziffern = p.font.underline ? std::nullopt : sf.ziffernBreite(p.text);
      QString text;
      if (!ziffern) {
        text = untab(QString::fromStdString(p.text));
        if (text.contains(QLatin1Char(kPageCountMark[0]))) text.replace(QString::fromLatin1(kPageCountMark), countText);
      }
      const QColor farbe = toQColor(p.pen);
      const QFontMetricsF& fm = sf.fm;
      QPointF at = pt(p.points[0]);
      if (p.halign != HAlign::Left) {
        const double w = ziffern ? *ziffern : sf.breite(text);
        at.rx() -= p.halign == HAlign::Center ? w / 2 : w;
      }
      if (p.valign == VAlign::Top) at.ry() += fm.ascent();
      else if (p.valign == VAlign::Middle) at.ry() += (fm.ascent() - fm.descent()) / 2;
      else if (p.valign == VAlign::Bottom) at.ry() -= fm.descent();
      if (p.font.underline) {
        zug.zeichne();
        if (gesetzt != &sf) {
          painter.setFont(sf.font);
          gesetzt = &sf;
        }
        painter.setPen(QPen(farbe));
        painter.drawText(at, text);
      } else if (ziffern) {
        zug.mit(sf.ziffernSchrift(), farbe);
        const QPointF oben = at - QPointF(0, sf.ziffernOberlaenge());
        qreal x = 0;
        for (const char c : p.text) {
          const Schrift::Ziffer& z = sf.ziffer(c);
          zug.glyphe(z.glyph, oben + QPointF(x, z.grundlinie));
          x += z.vorschub;
        }
      } else {
        // Drawn from its glyphs, shaped once for the whole report.
        const Schrift::Gesetzt& g = sf.glyphen(text);
        for (const QGlyphRun& lauf : g.laeufe) zug.dazu(lauf, at - QPointF(0, g.oberlaenge), farbe);
      }
      continue;
    }
    zug.zeichne();
    QPen pen(toQColor(p.pen));
    pen.setWidthF(p.penMm * kUnitsPerMm);
    pen.setCosmetic(p.penMm <= 0);
    if (p.penMm <= 0) pen.setWidthF(0);
    painter.setPen(p.hasPen ? pen : QPen(Qt::NoPen));
    painter.setBrush(p.hasBrush ? QBrush(toQColor(p.brush)) : QBrush(Qt::NoBrush));
    switch (p.kind) {
      case Prim::Kind::Text:
        break;
      case Prim::Kind::Line:
        if (p.points.size() == 2) painter.drawLine(pt(p.points[0]), pt(p.points[1]));
        break;
      case Prim::Kind::Rect:
        painter.drawRect(rc(p.rect));
        break;
      case Prim::Kind::Ellipse:
        painter.drawEllipse(rc(p.rect));
        break;
      case Prim::Kind::Polyline:
      case Prim::Kind::Polygon: {
        QPolygonF poly;
        for (const PointMm& q : p.points) poly << pt(q);
        if (p.kind == Prim::Kind::Polyline) painter.drawPolyline(poly);
        else painter.drawPolygon(poly);
        break;
      }
      case Prim::Kind::Image: {
        const QImage& img = cachedImage(p.text);
        if (img.isNull() || img.width() == 0 || img.height() == 0) break;
        QRectF target = rc(p.rect);
        const double scale = std::min(target.width() / img.width(), target.height() / img.height());
        const QSizeF size(img.width() * scale, img.height() * scale);
        target = QRectF(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
        painter.drawImage(target, img);
        break;
      }
    }
  }
  zug.zeichne();
  painter.restore();
}

QImage renderPage(const Form& form, const Page& page, int pageCount, double dotsPerInch) {
  ensureGuiApplication();
  const double pxPerMm = dotsPerInch / 25.4;
  QImage img(static_cast<int>(std::ceil(form.pageWidthMm * pxPerMm)),
             static_cast<int>(std::ceil(form.pageHeightMm * pxPerMm)), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter painter(&img);
  paintPrims(painter, page, 0, page.prims.size(), pxPerMm, 0, 0, pageCount);
  painter.end();
  return img;
}

QImage renderArea(const Page& page, size_t begin, size_t end, const RectMm& area, int pageCount,
                  double dotsPerInch) {
  ensureGuiApplication();
  const double pxPerMm = dotsPerInch / 25.4;
  QImage img(std::max(1, static_cast<int>(std::ceil(area.w * pxPerMm))),
             std::max(1, static_cast<int>(std::ceil(area.h * pxPerMm))), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter painter(&img);
  paintPrims(painter, page, begin, end, pxPerMm, -area.x * pxPerMm, -area.y * pxPerMm, pageCount);
  painter.end();
  return img;
}

// --- PDF -------------------------------------------------------------------

namespace {
// A temporary file beside the target, so that the finished file can be
// renamed over the target in one step.
std::string tempBeside(const std::string& target) {
  std::string tmpl = target + ".XXXXXX";
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return {};
  // The finished file gets the mode any new file of the user would get.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  return tmpl;
}
}  // namespace

namespace {

QString xmlText(const std::string& text) { return qs(text).toHtmlEscaped(); }

// The XMP packet of a PDF/A-1b file. Every entry of the document
// information that the writer fills (title, creator, producer, dates) has
// its equal here, as the archive format asks; the author is dc:creator.
QByteArray xmpPaket(const std::string& title, const std::string& author, const QString& datum) {
  const QString producer = QStringLiteral("Qt " QT_VERSION_STR);
  QString x;
  x += QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n");
  x += QStringLiteral("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n");
  x += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n");
  x += QStringLiteral("<dc:format>application/pdf</dc:format>\n");
  x += QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">") + xmlText(title) +
       QStringLiteral("</rdf:li></rdf:Alt></dc:title>\n");
  if (!author.empty())
    x += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>") + xmlText(author) + QStringLiteral("</rdf:li></rdf:Seq></dc:creator>\n");
  x += QStringLiteral("</rdf:Description>\n");
  x += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n");
  x += QStringLiteral("<xmp:CreatorTool>Zorvane</xmp:CreatorTool>\n<xmp:CreateDate>") + datum +
       QStringLiteral("</xmp:CreateDate>\n<xmp:ModifyDate>") + datum + QStringLiteral("</xmp:ModifyDate>\n<xmp:MetadataDate>") +
       datum + QStringLiteral("</xmp:MetadataDate>\n</rdf:Description>\n");
  x += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n<pdf:Producer>") +
       producer + QStringLiteral("</pdf:Producer>\n</rdf:Description>\n");
  x += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                      "<pdfaid:part>1</pdfaid:part>\n<pdfaid:conformance>B</pdfaid:conformance>\n</rdf:Description>\n");
  x += QStringLiteral("</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>");
  return x.toUtf8();
}

}  // namespace

bool writePdf(const Form& form, const std::vector<Page>& pages, const std::string& path, const std::string& title,
              const std::string& author, std::string* error) {
  ensureGuiApplication();
  const std::string tmp = tempBeside(path);
  if (tmp.empty()) {
    if (error) *error = "Die Datei \"" + path + "\" kann nicht angelegt werden.";
    return false;
  }
  bool ok = true;
  {
    QPdfWriter writer(QString::fromStdString(tmp));
    writer.setResolution(600);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setTitle(QString::fromStdString(title));
    writer.setCreator(QStringLiteral("Zorvane"));
    writer.setPageSize(QPageSize(QSizeF(form.pageWidthMm, form.pageHeightMm), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // The writer dates its document information when painting begins; the
    // packet, which it takes at that moment too, carries the same second.
    const QDateTime jetzt = QDateTime::currentDateTime();
    writer.setDocumentXmpMetadata(
        xmpPaket(title, author, jetzt.toOffsetFromUtc(jetzt.offsetFromUtc()).toString(Qt::ISODate)));
    QPainter painter;
    if (!painter.begin(&writer)) {
      ok = false;
    } else {
      const double pxPerMm = writer.resolution() / 25.4;
      for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) writer.newPage();
        paintPrims(painter, pages[i], 0, pages[i].prims.size(), pxPerMm, 0, 0, static_cast<int>(pages.size()));
      }
      ok = painter.end();
    }
  }
  if (ok) ok = QFileInfo(QString::fromStdString(tmp)).size() > 0;
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    std::remove(tmp.c_str());
    if (error) *error = "Die PDF-Datei \"" + path + "\" kann nicht geschrieben werden.";
  }
  return ok;
}

}  // namespace zv::report
