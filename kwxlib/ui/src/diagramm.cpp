/*
 * Draws a two-axis chart frame in a QWidget, with ticks, grid lines, labels and titles, and stores
 * its setup as archive data or XML text. Axis values pass through two steps: Offset turns a value
 * into a distance along the plot in design units, and WertZuPixel adds the margin and scales by Sx
 * or Sy to the output size. The diagram owns both axes and copies its rectangles into them, so a
 * change to bereich_ or diag_ must reach the axes and be followed by InitFlaeche. Logarithmic
 * ticks rely on the decades being set before Teilung runs. Painting starts in paintEvent, sets the
 * font on the painter, then draws X and Y.
 */
#include "kwxlib/ui/diagramm.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/ui/controlid.h"
#include "platform/archive/archive.h"
#include "platform/text/cformat.h"

namespace {

// Enough ticks for any real axis; a step far too small for its range stops
// here instead of looping for ever.
constexpr std::size_t kMaxTicks = 2000;

QString q(const std::string& s) { return QString::fromStdString(s); }

// One pass over the input, so the "&" of an entity just written is not escaped again. Both quote
// characters are covered because the result stands inside an attribute value. Bytes of multi-byte
// UTF-8 characters match no case and pass through unchanged.
std::string xmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

// ---- CKWXFont -------------------------------------------------------------

bool CKWXFont::ErzeugeFont(QPaintDevice* device, const std::string& face, int size, int width, int escapement,
                           int style, bool screenResolution) {
  double ppiX = 96, ppiY = 96;
  if (device) {
    if (screenResolution || device->widthMM() <= 0 || device->heightMM() <= 0) {
      ppiX = device->logicalDpiX();
      ppiY = device->logicalDpiY();
    } else {
      // Real pixels per inch from the physical size: 1920 pixels over 508 mm give 96. A device
      // that reports no size in millimetres takes the logical resolution above, which also avoids
      // dividing by zero.
      ppiX = device->width() * 25.4 / device->widthMM();
      ppiY = device->height() * 25.4 / device->heightMM();
    }
  }
  // size and width are in tenths of a point, so px and py are tenths of a pixel. A size of 120 at
  // 96 ppi gives py = 160 and a pixel size of 16.
  const int px = int(width * ppiX / 72);
  const int py = int(size * ppiY / 72);
  font_ = QFont(q(face.substr(0, 31)));
  font_.setStyleHint(QFont::TypeWriter);
  // QFont takes only pixel sizes above 0, so a size of 0 ends up as 1 pixel.
  font_.setPixelSize(std::max(1, int(std::abs(py) / 10.0 + 0.5)));
  font_.setBold(style & 1);
  font_.setItalic(style & 2);
  font_.setUnderline(style & 4);
  font_.setStrikeOut(style & 8);
  // The angle is only stored here. Turned text comes from rotating the painter, as
  // CKWX_Y_Achse::Zeichne does.
  escapement_ = escapement;
  // A width of 0 keeps the natural proportions, and py is the divisor below. With size 120 and
  // width 60 at 96 ppi, px = 80 and py = 160; a natural average of 10 gives wanted = 5 and a
  // stretch of 50 percent.
  if (width != 0 && py != 0) {
    // The wanted average character width against the font's natural one.
    QFontMetrics fm(font_);
    int average = fm.averageCharWidth();
    int wanted = int(std::abs(px) * double(average) / std::abs(py) + 0.5);
    if (average > 0 && wanted > 0) font_.setStretch(std::clamp(wanted * 100 / average, 1, 4000));
  }
  return true;
}

// ---- CKWXAchse ------------------------------------------------------------

double CKWXAchse::Sx() const { return Bereich.Breite() ? double(Ausgabe.Breite()) / Bereich.Breite() : 0.0; }
double CKWXAchse::Sy() const { return Bereich.Hoehe() ? double(Ausgabe.Hoehe()) / Bereich.Hoehe() : 0.0; }

// An axis without a defined scale (start equal to its end, or a logarithmic
// axis that does not start above 0) puts every value at its start.
int CKWXAchse::Offset(double wert) const {
  // Values beyond the axis are clamped to its nearer end, so nothing is placed outside the plot.
  // The bounds are sorted first because an axis may run downward. Linear 0 to 100 with L = 650
  // puts 25 at 162; logarithmic 1 to 1000 with L = 600 puts 10 at 200.
  const double L = GetLaenge();
  const double lo = std::min(Startwert, Endwert), hi = std::max(Startwert, Endwert);
  double v = std::clamp(wert, lo, hi);
  if (Startwert == Endwert) return 0;
  if (!Logarit) return int((v - Startwert) * L / (Endwert - Startwert));
  if (Startwert <= 0 || Endwert <= 0) return 0;
  return int((std::log10(v) - std::log10(Startwert)) * L / (std::log10(Endwert) - std::log10(Startwert)));
}

// Inverse of Offset, but without its clamping: an offset below 0 or beyond the length gives a
// value outside the axis. On a logarithmic axis from 1 to 1000 with L = 600, offset 200 gives 10.
// The early returns keep a zero length or an undefined scale from causing a division by zero or a
// logarithm of a non-positive number.
double CKWXAchse::WertVonOffset(int offset) const {
  const double L = GetLaenge();
  if (L == 0 || Startwert == Endwert) return Startwert;
  if (!Logarit) return Startwert + offset / (L / (Endwert - Startwert));
  if (Startwert <= 0 || Endwert <= 0) return Startwert;
  return std::pow(10.0, std::log10(Startwert) + offset / (L / (std::log10(Endwert) - std::log10(Startwert))));
}

// Rounds outward to whole powers of ten: 20 to 3000 gives decades 1 to 4. Teilung reads these
// fields instead of working them out, so this must run after each change to the ends of a
// logarithmic axis.
void CKWXAchse::BerechneDekaden() {
  if (Startwert <= 0 || Endwert <= 0) {
    Startdekade = Enddekade = 0;
    return;
  }
  Startdekade = int(std::floor(std::log10(Startwert)));
  Enddekade = int(std::ceil(std::log10(Endwert)));
}

std::vector<double> CKWXAchse::Teilung() const {
  std::vector<double> werte;
  if (!Logarit) {
    // On a linear axis Achsmasse holds the tick values themselves, returned unfiltered; one
    // outside the axis is drawn at its end through the clamping in Offset. On a logarithmic axis
    // the same list holds multiples applied to each decade.
    if (!Achsmasse.empty()) return Achsmasse;
    if (Step <= 0) return {Startwert};
    // A linear axis that runs downward gets no ticks from Step, since the start already lies above
    // the end.
    for (double v = Startwert; v <= Endwert && werte.size() < kMaxTicks; v += Step) werte.push_back(v);
    return werte;
  }
  if (Startwert <= 0 || Endwert <= 0) return werte;
  // Step counts in units of the decade's power of ten: Step 1 from 1 to 1000 gives 1, 2 and so on
  // to 10, then 10, 20 and so on to 100. The boundary value belongs to both decades and lands on
  // the same pixel.
  for (int d = Startdekade; d <= Enddekade && werte.size() < kMaxTicks; ++d) {
    const double p = std::pow(10.0, d);
    if (Achsmasse.empty()) {
      if (Step <= 0) break;
      // Values above the axis end would all be drawn onto its end with
      // their labels over each other, so the decade stops there.
      for (double v = p; v <= p * 10 && werte.size() < kMaxTicks; v += Step * p) {
        // The relative tolerance keeps a tick that rounding has pushed just past an end of the
        // axis.
        if (v > Endwert * (1 + 1e-12)) break;
        if (v >= Startwert * (1 - 1e-12)) werte.push_back(v);
      }
    } else {
      // The list must ascend, because the first value above the end stops the decade. Marks 1, 2
      // and 5 on an axis from 1 to 1000 give 1, 2, 5, 10, 20, 50, 100, 200, 500 and 1000; the last
      // decade contributes one tick at most.
      for (double m : Achsmasse) {
        double v = m * p;
        if (v < Startwert) continue;
        if (v > Endwert) break;
        werte.push_back(v);
        if (d == Enddekade) break;
      }
    }
  }
  return werte;
}

// Axis numbers are read by a person: the desktop's decimal separator.
std::string CKWXAchse::WertText(double wert) const { return MitDezimalTrenner(ZahlText(wert, Laenge, Nachkomma)); }

// The reader below takes the fields in exactly this order, so both must change together. FontSize
// and the rectangles are not written; the diagram supplies them.
void CKWXAchse::Serialize(zv::archive::ArchiveWriter& ar) const {
  ar.i32(Logarit ? 1 : 0);
  ar.f64(Startwert);
  ar.f64(Endwert);
  ar.f64(Step);
  ar.i32(Startdekade);
  ar.i32(Enddekade);
  ar.string(Beschriftung);
  ar.i32(XAchse ? 1 : 0);
  ar.i32(Grid ? 1 : 0);
  ar.i32(Sci ? 1 : 0);
  ar.i32(Laenge);
  ar.i32(Nachkomma);
  ar.i32(std::int32_t(Achsmasse.size()));
  for (double v : Achsmasse) ar.f64(v);
}

void CKWXAchse::Serialize(zv::archive::ArchiveReader& ar) {
  Logarit = ar.i32() != 0;
  Startwert = ar.f64();
  Endwert = ar.f64();
  Step = ar.f64();
  Startdekade = ar.i32();
  Enddekade = ar.i32();
  Beschriftung = ar.string();
  XAchse = ar.i32() != 0;
  Grid = ar.i32() != 0;
  Sci = ar.i32() != 0;
  Laenge = ar.i32();
  Nachkomma = ar.i32();
  std::int32_t n = ar.i32();
  // The count is checked before the list is touched, at 8 bytes for each f64. If this throws,
  // Achsmasse still has its old content while the fields above are already replaced.
  if (n < 0) throw zv::archive::ArchiveError("negative Anzahl der Achsmaße");
  ar.requireCount(std::uint64_t(n), 8);
  Achsmasse.clear();
  for (std::int32_t i = 0; i < n; ++i) Achsmasse.push_back(ar.f64());
}

void CKWXAchse::SchreibeXml(std::string& xml) const {
  const char* tag = XAchse ? "XAchse" : "YAchse";
  xml += zv::text::format("<%s>", tag);
  // The title is escaped, so that a title with quotes or "<" keeps the form
  // well-formed.
  xml += zv::text::format(
      "<Attribute Logarit=\"%d\" Startwert=\"%.1f\" Endwert=\"%.1f\" Step=\"%.1f\" Startdekade=\"%d\" "
      "Enddekade=\"%d\" Beschriftung=\"%s\" XAchse=\"%d\" Grid=\"%d\" Sci=\"%d\" Laenge=\"%d\" Nachkomma=\"%d\"/>",
      Logarit ? 1 : 0, Startwert, Endwert, Step, Startdekade, Enddekade, xmlEscape(Beschriftung).c_str(),
      XAchse ? 1 : 0, Grid ? 1 : 0, Sci ? 1 : 0, Laenge, Nachkomma);
  // The marks are written with six decimals, but the ends and Step above with one, so a start of
  // 12.34 appears as 12.3. The archive form keeps the full doubles.
  xml += zv::text::format("<Achsmasse Anz=\"%d\">", int(Achsmasse.size()));
  for (double v : Achsmasse) xml += zv::text::format("<Wert>%f</Wert>", v);
  xml += "</Achsmasse>";
  xml += zv::text::format("</%s>", tag);
}

// ---- X axis ---------------------------------------------------------------

int CKWX_X_Achse::WertZuPixel(double wert) const { return Ausgabe.left + int((PlotLinks + Offset(wert)) * Sx()); }

// pixel counts from the left edge of the output area. Rounding up works against the truncation in
// WertZuPixel: with Bereich 800 wide, output 400 wide and PlotLinks 125, offset 325 is drawn at
// pixel 225, and 225 leads back to 450 - 125 = 325.
double CKWX_X_Achse::PixelZuWert(int pixel) const {
  const int ow = Ausgabe.Breite();
  if (ow == 0) return Startwert;
  int offset = int(std::ceil(double(pixel) * Bereich.Breite() / ow)) - PlotLinks;
  return WertVonOffset(offset);
}

void CKWX_X_Achse::Zeichne(QPainter& painter) {
  painter.save();
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  // yA is the axis line and yT the top of the plot, both measured up from the bottom edge because
  // pixel rows grow downward.
  const int yA = Ausgabe.bottom - int(RandUnten * Sy());
  const int yT = Ausgabe.bottom - int((Diag.Hoehe() + RandUnten) * Sy());
  painter.drawLine(WertZuPixel(Startwert), yA, WertZuPixel(Endwert), yA);
  QFontMetrics fm(painter.font());
  // Grid switches tick marks and numbers along with the grid lines; without it only the axis line
  // and the title remain.
  if (Grid) {
    for (double v : Teilung()) {
      const int x = WertZuPixel(v);
      painter.drawLine(x, yA, x, yT);
      painter.drawLine(x, yA - 5, x, yA + 5);
      QString text = q(WertText(v));
      int w = fm.horizontalAdvance(text), h = fm.height();
      QRect r(QPoint(x - w / 2 - 10, yA + h / 2), QPoint(x + w / 2 + 10, yA + h / 2 + h));
      painter.drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
    }
  }
  QString title = q(Beschriftung);
  int w = fm.horizontalAdvance(title), h = fm.height();
  int left = Ausgabe.left + Ausgabe.Breite() / 2 - w / 2;
  // The title starts halfway down the bottom margin, which leaves the upper half to the numbers.
  int top = Ausgabe.bottom - int(Sy() * int(RandUnten / 2));
  painter.drawText(QRect(left, top, w, h), Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, title);
  painter.restore();
}

// ---- Y axis ---------------------------------------------------------------

int CKWX_Y_Achse::WertZuPixel(double wert) const { return Ausgabe.bottom - int((RandUnten + Offset(wert)) * Sy()); }

// pixel counts down from the top, so it is turned into a height above the bottom first. With an
// output 400 high, Bereich 800 high and RandUnten 125, pixel 175 gives 225 * 2 - 125 = 325.
double CKWX_Y_Achse::PixelZuWert(int pixel) const {
  const int oh = Ausgabe.Hoehe();
  if (oh == 0) return Startwert;
  int offset = int(std::ceil(double(oh - pixel) * Bereich.Hoehe() / oh)) - RandUnten;
  return WertVonOffset(offset);
}

void CKWX_Y_Achse::Zeichne(QPainter& painter) {
  painter.save();
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  const int xA = Ausgabe.left + int(PlotLinks * Sx());
  const int xR = Ausgabe.left + int((Diag.Breite() + PlotLinks) * Sx());
  painter.drawLine(xA, WertZuPixel(Startwert), xA, WertZuPixel(Endwert));
  // The numbers use the font the diagram put on the painter; the title font is set only after
  // them.
  QFontMetrics fm(painter.font());
  if (Grid) {
    for (double v : Teilung()) {
      const int y = WertZuPixel(v);
      painter.drawLine(xA, y, xR, y);
      painter.drawLine(xA - 5, y, xA + 5, y);
      QString text = q(WertText(v));
      int w = fm.horizontalAdvance(text), h = fm.height();
      QRect r(xA - w - 5, int(y - h / 2.0), w, h);
      painter.drawText(r, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
    }
  }
  // The title reads upward beside the axis.
  font_.ErzeugeFont(painter.device(), "Courier New", FontSize, 0, 900, 0, true);
  painter.setFont(font_.Font());
  QFontMetrics tfm(font_.Font());
  QString title = q(Beschriftung);
  int w = tfm.horizontalAdvance(title), h = tfm.height();
  int top = Ausgabe.bottom - int(Ausgabe.Hoehe() / 2.0 + w / 2.0);
  // The origin moves to the lower end of the title before the turn by -90 degrees, so text running
  // right in local coordinates runs up the widget. With an output 400 high and a title 100 long it
  // spans 150 to 250 above the bottom, which centres it. The closing restore undoes the move, the
  // turn and the font.
  painter.translate(Ausgabe.left, top + w);
  painter.rotate(-90);
  painter.drawText(QRect(0, 0, w, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, title);
  painter.restore();
}

// ---- CKWXDiagramm ---------------------------------------------------------

CKWXDiagramm::CKWXDiagramm(QWidget* parent) : QWidget(parent) {
  const int dx = ProfilLeseInt("Diagramm", "DiagX", 800);
  const int dy = ProfilLeseInt("Diagramm", "DiagY", 800);
  bereich_ = {0, 0, dx, dy};
  // The four settings are margins, turned here into the edges of the plot. The defaults give left
  // 125, top 50, right 775 and bottom 675, a plot of 650 by 625 design units.
  diag_ = {ProfilLeseInt("Diagramm", "BeschriftL", 125), ProfilLeseInt("Diagramm", "BeschriftO", 50),
           dx - ProfilLeseInt("Diagramm", "BeschriftR", 25), dy - ProfilLeseInt("Diagramm", "BeschriftU", 125)};
  for (CKWXAchse* a : {static_cast<CKWXAchse*>(&x_), static_cast<CKWXAchse*>(&y_)}) {
    a->Diag = diag_;
    a->Bereich = bereich_;
  }
  // Qt fills the background with the Window colour before paintEvent, so the drawing code does not
  // clear the area itself.
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  InitFlaeche();
}

// Takes over the place of a placeholder control in the dialog. Its rectangle is read in dialog
// coordinates before it is hidden, and deleteLater defers its destruction to the event loop.
// Without a placeholder the chart gets an empty rectangle, and the result is still true.
bool CKWXDiagramm::ErzeugeAnStelle(QWidget* dialog, int placeholderId) {
  QWidget* placeholder = kwxui::GetDlgItem(dialog, placeholderId);
  QRect r = placeholder ? QRect(placeholder->mapTo(dialog, QPoint(0, 0)), placeholder->size()) : QRect();
  if (placeholder) {
    placeholder->hide();
    placeholder->deleteLater();
  }
  // The dialog now owns the widget. Changing the parent hides a widget in Qt, so show is needed
  // below.
  setParent(dialog);
  setGeometry(r);
  setWindowTitle(QStringLiteral("DIAG"));
  show();
  InitFlaeche();
  return true;
}

// Refreshes the output rectangle and the two margins derived from the design rectangles. Bereich
// and Diag are not copied here; the constructor and the archive reader do that.
void CKWXDiagramm::SetBereich(const KwxRechteck& ausgabe) {
  for (CKWXAchse* a : {static_cast<CKWXAchse*>(&x_), static_cast<CKWXAchse*>(&y_)}) {
    a->Ausgabe = ausgabe;
    a->PlotLinks = diag_.left;
    a->RandUnten = bereich_.bottom - diag_.bottom;
  }
}

void CKWXDiagramm::InitFlaeche() { SetBereich({0, 0, width(), height()}); }

void CKWXDiagramm::setAchse(CKWXAchse& a, int fontSize, bool logarit, double start, double ende, double step,
                            std::vector<double>* achsmasse, const std::string& beschriftung, bool grid, bool sci,
                            int laenge, int nachkomma) {
  a.Logarit = logarit;
  a.Startwert = start;
  a.Endwert = ende;
  a.Step = step;
  // The caller's list is moved out and left empty. A null pointer keeps the marks the axis already
  // has, so clearing them takes an empty list.
  if (achsmasse) {
    a.Achsmasse = std::move(*achsmasse);
    achsmasse->clear();
  }
  a.Beschriftung = beschriftung;
  a.Grid = grid;
  a.Sci = sci;
  a.Laenge = laenge;
  a.Nachkomma = nachkomma;
  a.FontSize = fontSize;
  // Has to follow the assignment of both ends, from which the decades are derived. No repaint is
  // requested here; new settings show at the next paint.
  if (logarit) a.BerechneDekaden();
}

void CKWXDiagramm::SetXAchse(bool logarit, double start, double ende, double step, std::vector<double>* achsmasse,
                             const std::string& beschriftung, bool grid, bool sci, int laenge, int nachkomma) {
  setAchse(x_, FontSize, logarit, start, ende, step, achsmasse, beschriftung, grid, sci, laenge, nachkomma);
}

void CKWXDiagramm::SetYAchse(bool logarit, double start, double ende, double step, std::vector<double>* achsmasse,
                             const std::string& beschriftung, bool grid, bool sci, int laenge, int nachkomma) {
  setAchse(y_, FontSize, logarit, start, ende, step, achsmasse, beschriftung, grid, sci, laenge, nachkomma);
}

// The order is left, right, top, bottom, unlike the order of the brace initialisers, and the
// reader depends on it. The axes are not included and have their own Serialize.
void CKWXDiagramm::Serialize(zv::archive::ArchiveWriter& ar) const {
  for (int v : {bereich_.left, bereich_.right, bereich_.top, bereich_.bottom, diag_.left, diag_.right, diag_.top,
                diag_.bottom})
    ar.i32(v);
}

void CKWXDiagramm::Serialize(zv::archive::ArchiveReader& ar) {
  // Reading into locals first means that an exception halfway leaves the current rectangles
  // intact.
  KwxRechteck b, d;
  b.left = ar.i32();
  b.right = ar.i32();
  b.top = ar.i32();
  b.bottom = ar.i32();
  d.left = ar.i32();
  d.right = ar.i32();
  d.top = ar.i32();
  d.bottom = ar.i32();
  bereich_ = b;
  diag_ = d;
  // The axes map through the same rectangles.
  for (CKWXAchse* a : {static_cast<CKWXAchse*>(&x_), static_cast<CKWXAchse*>(&y_)}) {
    a->Diag = diag_;
    a->Bereich = bereich_;
  }
  // The margins held by the axes depend on the rectangles just read, so they are derived again.
  InitFlaeche();
}

void CKWXDiagramm::SchreibeXml(std::string& xml) const {
  x_.SchreibeXml(xml);
  y_.SchreibeXml(xml);
  xml += "<Diagramm>";
  xml += zv::text::format("<Bereich Left=\"%d\" Top=\"%d\" Width=\"%d\" Height=\"%d\"/>", bereich_.left,
                          bereich_.top, bereich_.Breite(), bereich_.Hoehe());
  xml += zv::text::format("<Diag Left=\"%d\" Top=\"%d\" Width=\"%d\" Height=\"%d\"/>", diag_.left, diag_.top,
                          diag_.Breite(), diag_.Hoehe());
  xml += "</Diagramm>";
}

// The font is built for the painter's own device, so its size follows that device's resolution.
// The axes measure and draw their numbers with it, so it must be set before they run.
void CKWXDiagramm::Zeichne(QPainter& painter) {
  QFont old = painter.font();
  font_.ErzeugeFont(painter.device(), "Courier New", FontSize, 0, 0, 0, true);
  painter.setFont(font_.Font());
  x_.Zeichne(painter);
  y_.Zeichne(painter);
  painter.setFont(old);
}

void CKWXDiagramm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Zeichne(painter);
}

// Only the output size changes; the design rectangles stay, so plot and margins scale together
// while the font keeps its size.
void CKWXDiagramm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  InitFlaeche();
}
