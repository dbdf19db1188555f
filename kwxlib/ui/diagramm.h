// The diagram window: a two-axis chart frame (linear or logarithmic scales,
// grid lines, ticks, value labels, titles) laid out in design units and
// mapped onto any output rectangle, a window's client area or a print
// rectangle. The curve diagrams of the results derive from CKWXDiagramm and
// draw their curves into the frame.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QPaintDevice;
class QPainter;
namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

// A rectangle as left, top, right, bottom (right and bottom exclusive).
struct KwxRechteck {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Breite() const { return right - left; }
  int Hoehe() const { return bottom - top; }
};

// Fonts by size in points for a device. Qt fonts are Unicode, so the
// character set of the user's language needs no font of its own; the
// rotation (escapement) is kept for the caller, who rotates the painter.
class CKWXFont {
 public:
  // style: 1 bold, 2 italic, 4 underline, 8 strike-out. Sizes in tenths of a
  // point, escapement in tenths of a degree.
  bool ErzeugeFont(QPaintDevice* device, const std::string& face, int size, int width, int escapement, int style,
                   bool screenResolution);
  const QFont& Font() const { return font_; }
  int Escapement() const { return escapement_; }

 private:
  QFont font_;
  int escapement_ = 0;
};

class CKWXAchse {
 public:
  virtual ~CKWXAchse() = default;

  virtual void Serialize(zv::archive::ArchiveWriter& ar) const;
  virtual void Serialize(zv::archive::ArchiveReader& ar);
  virtual void Zeichne(QPainter& painter) = 0;
  // Device position of a value, and the value at a device position.
  virtual int WertZuPixel(double wert) const = 0;
  virtual double PixelZuWert(int pixel) const = 0;
  // Length of the plot along the axis, in design units.
  virtual int GetLaenge() const = 0;

  void SchreibeXml(std::string& xml) const;
  void BerechneDekaden();
  // The values that get a grid line and a tick, in drawing order.
  std::vector<double> Teilung() const;

  bool Logarit = false;
  double Startwert = 0.0;
  double Endwert = 10.0;
  double Step = 1.0;
  std::vector<double> Achsmasse;
  std::string Beschriftung;
  bool Grid = true;
  bool Sci = true;
  int Laenge = 0;
  int Nachkomma = 0;
  KwxRechteck Diag;
  KwxRechteck Bereich;
  KwxRechteck Ausgabe;
  int PlotLinks = 0;   // pl, design units
  int RandUnten = 0;   // bm, design units
  int FontSize = 100;  // tenths of a point
  bool XAchse = false;
  int Startdekade = 0;
  int Enddekade = 0;

 protected:
  // Offset of a value along the plot (clamped to the axis), design units.
  int Offset(double wert) const;
  double WertVonOffset(int offset) const;
  double Sx() const;
  double Sy() const;
  std::string WertText(double wert) const;
};

class CKWX_X_Achse : public CKWXAchse {
 public:
  CKWX_X_Achse() { XAchse = true; }
  void Zeichne(QPainter& painter) override;
  int WertZuPixel(double wert) const override;
  double PixelZuWert(int pixel) const override;  // from the output's left edge
  int GetLaenge() const override { return Diag.Breite(); }
};

class CKWX_Y_Achse : public CKWXAchse {
 public:
  void Zeichne(QPainter& painter) override;
  int WertZuPixel(double wert) const override;
  double PixelZuWert(int pixel) const override;  // from the output's top edge
  int GetLaenge() const override { return Diag.Hoehe(); }

 private:
  CKWXFont font_;
};

class CKWXDiagramm : public QWidget {
  Q_OBJECT
 public:
  // Area and plot from the profile section "Diagramm".
  explicit CKWXDiagramm(QWidget* parent = nullptr);

  // Takes the place of the placeholder control with that id in the dialog.
  bool ErzeugeAnStelle(QWidget* dialog, int placeholderId);
  void SetBereich(const KwxRechteck& ausgabe);
  void InitFlaeche();
  void SetXAchse(bool logarit, double start, double ende, double step, std::vector<double>* achsmasse,
                 const std::string& beschriftung, bool grid, bool sci, int laenge, int nachkomma);
  void SetYAchse(bool logarit, double start, double ende, double step, std::vector<double>* achsmasse,
                 const std::string& beschriftung, bool grid, bool sci, int laenge, int nachkomma);

  virtual void Serialize(zv::archive::ArchiveWriter& ar) const;
  virtual void Serialize(zv::archive::ArchiveReader& ar);
  virtual void Zeichne(QPainter& painter);
  virtual void SchreibeXml(std::string& xml) const;

  CKWX_X_Achse& X() { return x_; }
  CKWX_Y_Achse& Y() { return y_; }
  const KwxRechteck& Diag() const { return diag_; }
  const KwxRechteck& Bereich() const { return bereich_; }

  int FontSize = 100;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  static void setAchse(CKWXAchse& a, int fontSize, bool logarit, double start, double ende, double step,
                       std::vector<double>* achsmasse, const std::string& beschriftung, bool grid, bool sci,
                       int laenge, int nachkomma);
  CKWX_X_Achse x_;
  CKWX_Y_Achse y_;
  KwxRechteck diag_;
  KwxRechteck bereich_;
  CKWXFont font_;
};
