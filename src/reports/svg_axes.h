// The parts every exported figure shares: a panel (a plot rectangle with its two axis
// ranges, linear or logarithmic), its ticks, grid and labels, the curves mapped into it
// and clipped to it, the title lines and the legend. Drawn for paper: black lines on
// white, grey grid and shading, dash patterns where the screen uses colours.
#pragma once
#include <string>
#include <vector>

#include "reports/svg_figure.h"

namespace zolk {

struct SvgAxis {
  double min = 0, max = 1;
  bool logarithmic = false;
  double tickStep = 0;  // a linear axis's tick step; 0 chooses one
  // The fraction 0..1 of the way from min to max (log10 on a logarithmic axis).
  double Fraction(double v) const;
};

struct SvgPanel {
  double x = 0, y = 0, width = 100, height = 100;  // the plot rectangle
  SvgAxis horizontal, vertical;
  double X(double v) const { return x + horizontal.Fraction(v) * width; }
  double Y(double v) const { return y + height - vertical.Fraction(v) * height; }
  SvgPoint At(double h, double v) const { return {X(h), Y(v)}; }
};

struct AxisTick {
  double value = 0;
  std::string label;  // empty for a minor tick
};
// Steps of 1, 2 or 5 times a power of ten, four to ten ticks inside min..max, unless a
// step is given.
std::vector<AxisTick> LinearTicks(double min, double max, double step = 0);
// Every decade inside the range, labelled; the 2..9 multiples as minor ticks (labelled
// too when fewer than two decades fall inside).
std::vector<AxisTick> LogTicks(double min, double max);

struct PanelLabels {
  std::string id;              // of the frame rectangle, with the ranges as data-* values
  std::string verticalLabel;   // "Gain (dB)"
  std::string horizontalLabel; // written below the panel when not empty
  bool horizontalTickLabels = true;
};

// Grid, frame, ticks and their labels. The frame rectangle carries data-x-range,
// data-y-range and data-x-scale, so a reader of the file finds the mapping.
void DrawPanel(SvgFigure& figure, const SvgPanel& panel, const PanelLabels& labels);

// The points i = first..count-1 of (x[i], y[i]) in the panel, as polylines: a point that
// is not finite ends a piece, and so does a step in y larger than `breakStep` (a phase
// wrap) when it is positive. Rows are limited far outside the panel so that the file
// stays small; the clip region hides what lies outside.
std::vector<std::vector<SvgPoint>> CurvePieces(const SvgPanel& panel, const double* x,
                                               const double* y, int first, int count,
                                               double breakStep = 0);
void DrawCurve(SvgFigure& figure, const SvgPanel& panel, const std::string& clip,
               const std::vector<std::vector<SvgPoint>>& pieces, const SvgStroke& stroke,
               const std::string& attributes = "");

// The region between two curves (a deviation band), one polygon per run of finite points.
void DrawBand(SvgFigure& figure, const SvgPanel& panel, const std::string& clip, const double* x,
              const double* low, const double* high, int count, const std::string& fill);

// The solid black line of the current curve and the dash patterns of curves 1, 2, ...
// (references, then retained curves): four patterns in black, then again in grey.
SvgStroke CurrentCurveStroke();
SvgStroke ReferenceStroke(int reference);
constexpr const char* kBandFill = "#c8c8c8";
constexpr const char* kGridColour = "#d0d0d0";

struct LegendEntry {
  enum class Mark { Line, Band, Cross, Circle };
  std::string label;
  SvgStroke stroke;
  Mark mark = Mark::Line;
};
// Entries side by side from (x, y), wrapping at `width`; returns the y below the last row.
double DrawLegend(SvgFigure& figure, double x, double y, double width,
                  const std::vector<LegendEntry>& entries);
// Title lines from the top; returns the y below them.
double DrawTitle(SvgFigure& figure, const std::vector<std::string>& lines);

// The figures' layout: a paper column wide (90 mm), panels between the margins for the
// vertical tick labels and axis label on the left, room below for the horizontal ones.
constexpr double kFigureWidth = 340;
constexpr double kPanelLeft = 50, kPanelRight = 12;
constexpr double kPanelWidth = kFigureWidth - kPanelLeft - kPanelRight;
constexpr double kAxisBelow = 34;

// A figure of kFigureWidth with the title lines and the legend (empty: none) on top and
// `bodyHeight` below them; `top` is where the body starts.
SvgFigure StartFigure(const std::vector<std::string>& titleLines,
                      const std::vector<LegendEntry>& legend, double bodyHeight, double& top);

// The marks of the pole-zero plot.
void DrawCross(SvgFigure& figure, SvgPoint at, double half, const SvgStroke& stroke);

}  // namespace zolk
