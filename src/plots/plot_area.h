// The frame every plot is drawn in: the area cleared to its paper colour, a dotted decimal
// grid, the axes, the range labels and the title line, with the mappings and the rounding
// and clipping rules that all plots share. The plot occupies columns 40..W and rows 18..H
// of its area; rows 0..17 hold the title and the read-outs.
#pragma once
#include <string>

#include "platform/graphics.h"
#include "responses/plot_colours.h"

namespace zolk {

constexpr int kPlotTop = 18;
constexpr int kPlotLeft = 40;

// The nearest integer, a half going to the even neighbour.
int Round(double x);

// value -> a·value + b; a logarithmic axis maps ln(value).
struct AxisMapping {
  double a = 1, b = 0;
  bool logarithmic = false;
  double operator()(double v) const;  // the unrounded pixel coordinate
  double Inverse(double pixel) const;  // the value at a pixel coordinate
};

// ymin lands on row H and ymax on row 18.
AxisMapping VerticalMapping(double ymin, double ymax, int H);
// xmin lands on column 40 and xmax on column W.
AxisMapping HorizontalMapping(double xmin, double xmax, int W, bool logX);

// A row limited to 18..H, a column to 40..W, before rounding.
int ClipRow(double row, int H);
int ClipColumn(double column, int W);

// A number for a label or a read-out in at most `room` characters that keeps what it
// says: RealText(value, width, decimals) when that shows two significant digits (or the
// value exactly) and fits; otherwise the first fixed form with fewer, then more
// decimals that does, then the exponent form "1.0E-4". When nothing fits, the shortest
// of those that keep the value; the caller places it inside the area.
std::string PlotNumberText(double value, int width, int decimals, int room);

// The plot geometry of an area: W = width − 2 (right column), H = height − 11 (bottom row).
struct PlotGeometry {
  int W = 0, H = 0;
};
PlotGeometry GeometryOf(int areaWidth, int areaHeight);

// The drawing area a plot goes into and its colours, as the program hands them over.
struct PlotSurface {
  int areaWidth = 0, areaHeight = 0;
  int paper = 0, ink = 15;
  int activeFace = 2;  // the XOR colour of the cursor, the marked root and the zoom box
  PlotColourTable colours{};
};

struct PlotFrame {
  int areaWidth = 0, areaHeight = 0;  // the area's size; the viewport is set to it
  int paper = 0;                      // the area's paper colour
  double xmin = 0, xmax = 1, ymin = 0, ymax = 1;
  int W = 0, H = 0;
  bool logX = false;
  std::string title;  // after "ZOLK - ": the circuit's base name, a blank, the numerator label
};

// Draws the frame. Clears `grid` when a range is empty (it stays off in every plot until
// the user turns it on again). Leaves the current position after the title, so a caller
// can append to the title line.
void DrawPlotFrame(Graphics& g, const PlotFrame& frame, const PlotColourTable& colours,
                   bool& grid);

}  // namespace zolk
