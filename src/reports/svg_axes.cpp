/*
 * Turns axis ranges into ticks and grid lines, samples into polylines and bands, and titles and
 * legends into rows above the panels. StartFigure has to run first: it fixes the figure's height
 * and hands back in `top` where the body begins. Ticks, curves and bands all get their positions
 * from the panel's X and Y, so they agree as long as they are drawn with the same panel. Curves
 * pass through CurvePieces, which decides where a line is interrupted, before DrawCurve or
 * DrawBand draws them.
 */
#include "reports/svg_axes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "reports/export_number.h"

namespace zolk {

namespace {

constexpr double kTickLength = 3;
constexpr double kTickFont = 7;
constexpr double kLabelFont = 8;
// Rows beyond this many panel heights outside the panel are limited to it.
constexpr double kFarOutside = 4;

// A tick value with the decimals its step needs; exponent form for the very large and
// very small.
std::string TickLabel(double v, double step) {
  // An axis that starts at 0 makes LinearTicks begin at ceil(-1e-9), which is minus zero and would
  // be printed as "-0".
  if (std::fabs(v) < step * 1e-9) v = 0;
  const double magnitude = std::max(std::fabs(v), step);
  char buffer[48];
  std::to_chars_result r;
  // Past this test the fixed form has a magnitude below 1e6 and at most 5 decimals, so it fits the
  // buffer easily.
  if (magnitude >= 1e6 || step < 1e-5) {
    r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
  } else {
    // A step of 0.05 gives ceil(1.30) = 2 decimals; a step of 20 gives a negative count, raised to
    // 0. The 1e-9 keeps a rounding error in log10 from adding a decimal at a power of ten.
    const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
    r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
  }
  return std::string(buffer, r.ptr);
}

std::string RangeText(const SvgAxis& a) { return ExportReal(a.min) + " " + ExportReal(a.max); }

void DrawTicks(SvgFigure& f, const SvgPanel& p, const PanelLabels& labels) {
  const SvgStroke grid{kGridColour, 0.5, ""};
  const SvgStroke tick{"#000000", 0.6, ""};
  const double bottom = p.y + p.height;
  const auto horizontal = p.horizontal.logarithmic ? LogTicks(p.horizontal.min, p.horizontal.max)
                                                   : LinearTicks(p.horizontal.min, p.horizontal.max,
                                                                 p.horizontal.tickStep);
  for (const AxisTick& t : horizontal) {
    const double x = p.X(t.value);
    f.Line({x, p.y}, {x, bottom}, grid);
    // Ticks without a label, which come from LogTicks alone, are drawn half as long.
    f.Line({x, bottom}, {x, bottom - (t.label.empty() ? kTickLength / 2 : kTickLength)}, tick);
    if (labels.horizontalTickLabels && !t.label.empty())
      f.Text({x, bottom + kTickFont + 2}, t.label, {kTickFont, SvgAnchor::Middle});
  }
  const auto vertical = p.vertical.logarithmic ? LogTicks(p.vertical.min, p.vertical.max)
                                               : LinearTicks(p.vertical.min, p.vertical.max,
                                                             p.vertical.tickStep);
  for (const AxisTick& t : vertical) {
    const double y = p.Y(t.value);
    f.Line({p.x, y}, {p.x + p.width, y}, grid);
    f.Line({p.x, y}, {p.x + kTickLength, y}, tick);
    // The y of an SVG text is its baseline, so about a third of the font size is added to centre
    // the digits on the tick.
    if (!t.label.empty()) f.Text({p.x - 2, y + kTickFont * 0.35}, t.label, {kTickFont, SvgAnchor::End});
  }
}

}  // namespace

// The position along the axis: 0 at min, 1 at max, outside 0..1 beyond them. On a logarithmic axis
// from 10 to 1000, 100 gives 1 / 2 = 0.5. The limits must differ, and on a logarithmic axis v and
// both limits must be positive.
double SvgAxis::Fraction(double v) const {
  if (logarithmic) return std::log10(v / min) / std::log10(max / min);
  return (v - min) / (max - min);
}

std::vector<AxisTick> LinearTicks(double min, double max, double step) {
  std::vector<AxisTick> ticks;
  const double span = max - min;
  // Written as a negated comparison so that a NaN span is caught too.
  if (!(span > 0) || !std::isfinite(span)) return ticks;
  if (!(step > 0) || span / step > 100) {
    // Replaces a step that is not positive or makes more than 100 intervals. The first of 1, 2, 5
    // and 10 times the power that makes at most 10 intervals is taken: a span of 45 has the power
    // 1, where steps 1 and 2 make 45 and 22.5 intervals and 5 makes 9.
    const double power = std::pow(10.0, std::floor(std::log10(span / 5)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
      step = m * power;
      if (span / step <= 10) break;
    }
  }
  // k counts whole steps, so each value is a product and rounding errors don't add up along the
  // axis. The 1e-9 margins keep a tick that falls on min or max.
  const double first = std::ceil(min / step - 1e-9);
  for (double k = first; k * step <= max + step * 1e-9; k += 1)
    ticks.push_back({k * step, TickLabel(k * step, step)});
  return ticks;
}

std::vector<AxisTick> LogTicks(double min, double max) {
  std::vector<AxisTick> ticks;
  if (!(min > 0) || !(max > min) || !std::isfinite(max)) return ticks;
  const int first = static_cast<int>(std::floor(std::log10(min)));
  const int last = static_cast<int>(std::ceil(std::log10(max)));
  if (last - first > 60) return ticks;
  // Counts the powers of ten within the range. With fewer than two, the multiples 2 to 9 are
  // labelled as well; otherwise an axis from 200 to 800 would have no label at all.
  int decades = 0;
  for (int e = first; e <= last; ++e) {
    const double d = std::pow(10.0, e);
    if (d >= min * (1 - 1e-12) && d <= max * (1 + 1e-12)) ++decades;
  }
  for (int e = first; e <= last; ++e) {
    const double d = std::pow(10.0, e);
    for (int m = 1; m <= 9; ++m) {
      const double v = m * d;
      if (v < min * (1 - 1e-12) || v > max * (1 + 1e-12)) continue;
      const bool labelled = m == 1 || decades < 2;
      // The decade serves as the step, so each label gets the decimals of its own decade: 0.02
      // belongs to 0.01 and gets two.
      ticks.push_back({v, labelled ? TickLabel(v, d) : ""});
    }
  }
  return ticks;
}

void DrawPanel(SvgFigure& f, const SvgPanel& p, const PanelLabels& labels) {
  DrawTicks(f, p, labels);
  const std::string data =
      "id=\"" + labels.id + "\" data-x-range=\"" + RangeText(p.horizontal) + "\" data-x-scale=\"" +
      (p.horizontal.logarithmic ? "log" : "linear") + "\" data-y-range=\"" + RangeText(p.vertical) +
      "\"";
  // The fill "none" leaves the grid, drawn just before, visible inside the frame.
  f.Rect(p.x, p.y, p.width, p.height, {"#000000", 0.8, ""}, "none", data);
  if (!labels.verticalLabel.empty()) {
    SvgTextStyle style{kLabelFont, SvgAnchor::Middle, -90};
    f.Text({p.x - 30, p.y + p.height / 2}, labels.verticalLabel, style);
  }
  if (!labels.horizontalLabel.empty()) {
    f.Text({p.x + p.width / 2, p.y + p.height + kTickFont + kLabelFont + 6},
           labels.horizontalLabel, {kLabelFont, SvgAnchor::Middle});
  }
}

// Splits the samples into runs that are each drawn as one line. A run ends at a value that is not
// finite, at an x of 0 or less on a logarithmic axis, or where y changes by more than breakStep; a
// breakStep of 0 turns that last test off. With 180, the values 170, 179, -179 give the pieces
// {170, 179} and {-179}. The result has at least one piece, and the last one may be empty.
std::vector<std::vector<SvgPoint>> CurvePieces(const SvgPanel& p, const double* x, const double* y,
                                               int first, int count, double breakStep) {
  std::vector<std::vector<SvgPoint>> pieces(1);
  const double far = kFarOutside * p.height;
  for (int i = std::max(first, 0); i < count; ++i) {
    const bool finite = std::isfinite(x[i]) && std::isfinite(y[i]) &&
                        (!p.horizontal.logarithmic || x[i] > 0);
    const bool jump = breakStep > 0 && i > first && std::isfinite(y[i - 1]) &&
                      std::fabs(y[i] - y[i - 1]) > breakStep;
    // A new piece starts only when the current one has points, so several bad samples in a row
    // make one gap and no empty pieces between.
    if ((!finite || jump) && !pieces.back().empty()) pieces.emplace_back();
    if (!finite) continue;
    const double row = std::clamp(p.Y(y[i]), p.y - far, p.y + p.height + far);
    pieces.back().push_back({p.X(x[i]), row});
  }
  return pieces;
}

void DrawCurve(SvgFigure& f, const SvgPanel&, const std::string& clip,
               const std::vector<std::vector<SvgPoint>>& pieces, const SvgStroke& stroke,
               const std::string& attributes) {
  for (const auto& piece : pieces) f.Polyline(piece, stroke, clip, attributes);
}

void DrawBand(SvgFigure& f, const SvgPanel& p, const std::string& clip, const double* x,
              const double* low, const double* high, int count, const std::string& fill) {
  const auto lower = CurvePieces(p, x, low, 0, count);
  const auto upper = CurvePieces(p, x, high, 0, count);
  if (lower.size() != upper.size()) return;  // the two edges break at the same points
  for (std::size_t k = 0; k < lower.size(); ++k) {
    // The edges are cut separately, so equal numbers of pieces can still differ in length when the
    // edges have gaps at different samples; such a pair can't form an outline.
    if (lower[k].size() != upper[k].size()) continue;
    // The outline runs forward along the upper edge and back along the lower one, so its sides
    // don't cross.
    std::vector<SvgPoint> outline = upper[k];
    outline.insert(outline.end(), lower[k].rbegin(), lower[k].rend());
    f.Polygon(outline, fill, clip);
  }
}

SvgStroke CurrentCurveStroke() { return {"#000000", 1.2, ""}; }

// References count from 1, and a smaller number is treated as 1. Reference 5 has k = 4 and gets
// the first pattern in grey.
SvgStroke ReferenceStroke(int reference) {
  static const char* const kDashes[] = {"5,2.5", "1.5,1.5", "7,2,1.5,2", "3,3"};
  // Beyond four the patterns come again in grey.
  const int k = std::max(reference, 1) - 1;
  return {k < 4 ? "#000000" : "#707070", 0.9, kDashes[k % 4]};
}

// Places the entries from left to right, wraps within `width`, and returns the y one row below the
// last one used. Label widths are estimated from the character count: 10 characters need 16 + 3 +
// 42 = 61.
double DrawLegend(SvgFigure& f, double x, double y, double width,
                  const std::vector<LegendEntry>& entries) {
  constexpr double kSample = 16, kGap = 10, kRow = 11, kCharWidth = 4.2;
  double at = x;
  double row = y;
  for (const LegendEntry& e : entries) {
    const double needed = kSample + 3 + kCharWidth * static_cast<double>(e.label.size());
    // The test at > x leaves an entry wider than the whole row where it is; wrapping it would only
    // leave an empty row above.
    if (at > x && at + needed > x + width) {
      at = x;
      row += kRow;
    }
    const double mid = row - 2.5;
    switch (e.mark) {
      case LegendEntry::Mark::Line: f.Line({at, mid}, {at + kSample, mid}, e.stroke); break;
      case LegendEntry::Mark::Band: f.Rect(at, mid - 3, kSample, 6, {"", 0, ""}, kBandFill); break;
      case LegendEntry::Mark::Cross: DrawCross(f, {at + kSample / 2, mid}, 3, e.stroke); break;
      case LegendEntry::Mark::Circle:
        f.Circle({at + kSample / 2, mid}, 3, e.stroke, "#ffffff");
        break;
    }
    f.Text({at + kSample + 3, row}, e.label, {7, SvgAnchor::Start});
    at += needed + kGap;
  }
  return row + kRow;
}

// Returns the y of the row after the titles: 13 without lines, 35 after two.
double DrawTitle(SvgFigure& f, const std::vector<std::string>& lines) {
  double y = 13;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    f.Text({f.Width() / 2, y}, lines[k], {k == 0 ? 9.0 : 8.0, SvgAnchor::Middle, 0, k == 0});
    y += 11;
  }
  return y;
}

SvgFigure StartFigure(const std::vector<std::string>& titleLines,
                      const std::vector<LegendEntry>& legend, double bodyHeight, double& top) {
  // The legend's rows decide where the body starts: lay it out on a scratch figure first.
  SvgFigure scratch(kFigureWidth, 100);
  const double legendTop = DrawTitle(scratch, titleLines);
  top = legend.empty() ? legendTop : DrawLegend(scratch, kPanelLeft, legendTop, kPanelWidth, legend) + 2;
  // The height is passed at construction, so title and legend had to be measured before. The real
  // drawing below must use the same arguments as the scratch one, or the legend would no longer
  // fit the space above `top`.
  SvgFigure figure(kFigureWidth, top + bodyHeight);
  DrawTitle(figure, titleLines);
  if (!legend.empty()) DrawLegend(figure, kPanelLeft, legendTop, kPanelWidth, legend);
  return figure;
}

void DrawCross(SvgFigure& f, SvgPoint c, double h, const SvgStroke& stroke) {
  f.Line({c.x - h, c.y - h}, {c.x + h, c.y + h}, stroke);
  f.Line({c.x - h, c.y + h}, {c.x + h, c.y - h}, stroke);
}

}  // namespace zolk
