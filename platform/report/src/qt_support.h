// The toolkit side of the engine: the offscreen application, font metrics,
// the recording canvas and the painting of laid-out pages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "page.h"
#include "platform/report/canvas.h"

class QPainter;
class QImage;

namespace zv::report {

struct Form;
struct PrinterSettings;

// Creates a QGuiApplication for the offscreen platform when the process
// has none, so that fonts and painting work without a display.
void ensureGuiApplication();

// Drops what the faces measured and shaped for the reports so far: a
// program keeps none of it between its reports.
void forgetTexts();

// Font metrics in millimetres.
double textWidthMm(const FontSpec& font, std::string_view text);
double lineHeightMm(const FontSpec& font);
double ascentMm(const FontSpec& font);
double descentMm(const FontSpec& font);

// Splits a text into the lines that fit `widthMm` (breaks at blanks, long
// words by characters, "\n" always). Without wrap only "\n" breaks.
std::vector<std::string> wrapText(const FontSpec& font, std::string_view text, double widthMm, bool wrap);

// Canvas that appends to a page.
class RecordingCanvas final : public Canvas {
 public:
  explicit RecordingCanvas(Page& page) : page_(page) {}
  void setPen(Color color, double widthMm) override;
  void setNoPen() override;
  void setBrush(Color color) override;
  void setNoBrush() override;
  void setFont(const FontSpec& font) override;
  void drawLine(PointMm from, PointMm to) override;
  void drawRect(const RectMm& rect) override;
  void drawEllipse(const RectMm& rect) override;
  void drawPolyline(const std::vector<PointMm>& points) override;
  void drawPolygon(const std::vector<PointMm>& points) override;
  void drawText(PointMm anchor, std::string_view text, HAlign h, VAlign v) override;
  void drawImageFile(const RectMm& rect, const std::string& path) override;
  double textWidth(std::string_view text) override;
  double lineHeight() override;
  void save() override;
  void restore() override;

 private:
  struct State {
    Color pen;
    double penMm = 0.2;
    bool hasPen = true;
    Color brush;
    bool hasBrush = false;
    FontSpec font;
  };
  Prim base(Prim::Kind kind) const;
  Page& page_;
  State state_;
  std::vector<State> saved_;
};

// Paints prims [begin, end) of a page; `pxPerMm` device pixels per mm, the
// page's (0,0) at `originPx`.
void paintPrims(QPainter& painter, const Page& page, size_t begin, size_t end, double pxPerMm, double originXPx,
                double originYPx, int pageCount);
QImage renderPage(const Form& form, const Page& page, int pageCount, double dotsPerInch);
QImage renderArea(const Page& page, size_t begin, size_t end, const RectMm& area, int pageCount, double dotsPerInch);

// Outputs; each returns false with a German message in `error`.
// The PDF is PDF/A-1b (fonts embedded, sRGB output intent, metadata in an
// XMP packet) with the title and the author in its document information.
bool writePdf(const Form& form, const std::vector<Page>& pages, const std::string& path, const std::string& title,
              const std::string& author, std::string* error);
bool writeRtf(const std::vector<Page>& pages, const std::string& path, std::string* error);
bool writeHtml(const std::vector<Page>& pages, const std::string& path, const std::string& title,
               std::string* error);
// Whether the printer of the settings is there: the named one, or without
// a name the system's default printer (a print to a file always is).
bool printerAvailable(const PrinterSettings& printer);
bool printPages(const Form& form, const std::vector<Page>& pages, const PrinterSettings& printer, int copies,
                const std::string& title, std::string* error);
// Modal preview window; false with a message when there is no widget
// application.
bool previewPages(const Form& form, const std::vector<Page>& pages, const std::string& title, std::string* error);

struct OutputChoice {
  int kind = 0;  // 0 printer, 1 preview, 2 export file
  std::string printerName;
  int exportFormat = 0;  // ExportFormat as int
  std::string exportFile;
  int copies = 1;
};
// The modal print-options dialog; nothing when cancelled (error empty) or
// when there is no widget application (error set).
std::optional<OutputChoice> runOptionsDialog(const std::string& title, const std::string& currentPrinter,
                                             std::string* error);

}  // namespace zv::report
