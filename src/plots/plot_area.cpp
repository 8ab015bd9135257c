#include "plots/plot_area.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/number_text.h"

namespace zolk {

namespace {

constexpr double kLn10 = 2.302585092994045684;
// A grid never has more lines than this: a range far below the resolution of its
// values would otherwise add steps that do not move.
constexpr int kMaxGridLines = 2000;

double DecimalStep(double span, double offset) {
  return std::exp(kLn10 * Round(std::log(span) / kLn10 - offset));
}

std::string WithoutLeadingBlanks(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

// A label shows the value when it carries two significant digits, or the value itself.
bool KeepsValue(const std::string& text, double value) {
  if (value == 0) return true;
  if (std::strtod(text.c_str(), nullptr) == value) return true;
  int significant = 0;
  bool leading = true;
  for (char c : text) {
    if (c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (c != '0') leading = false;
    if (!leading) ++significant;
  }
  return significant >= 2;
}

// "1.0E-4": two significant digits, the exponent without its padding zeros.
std::string ShortExponentText(double value) {
  std::string text = WithoutLeadingBlanks(RealText(value, 10, -1));
  const std::size_t e = text.find('E');
  if (e == std::string::npos || e + 2 >= text.size()) return text;
  std::size_t digits = e + 2;
  while (digits + 1 < text.size() && text[digits] == '0') ++digits;
  const char sign = text[e + 1];
  return text.substr(0, e + 1) + (sign == '-' ? "-" : "") + text.substr(digits);
}

void DrawGrid(Graphics& g, const PlotFrame& f, const AxisMapping& x, const AxisMapping& y,
              const PlotColourTable& colours) {
  g.SetLineStyle(LineStyle::Dotted);
  g.SetColour(colours[3]);
  // Vertical lines. On a log axis the step grows tenfold at every decade line, which is
  // drawn in the second colour.
  const double span = (f.logX && f.xmax - f.xmin > f.xmin) ? f.xmin : f.xmax - f.xmin;
  double step = DecimalStep(span, 0.499999);
  double v = Round(f.xmin / step + 0.5) * step;
  for (int n = 0; v < f.xmax && n < kMaxGridLines; ++n) {
    if (f.logX && Round(v / step) == 10) {
      step *= 10;
      g.SetColour(colours[2]);
    }
    const int column = Round(x(v));
    g.Line(column, kPlotTop, column, f.H);
    const double next = v + step;
    if (!(next > v)) break;
    v = next;
    if (f.logX) g.SetColour(colours[3]);
  }
  // Horizontal lines.
  const double yStep = DecimalStep(f.ymax - f.ymin, 0.5);
  double w = Round(f.ymin / yStep + 0.5) * yStep;
  for (int n = 0; w < f.ymax && n < kMaxGridLines; ++n) {
    const int row = Round(y(w));
    g.Line(kPlotLeft, row, f.W, row);
    const double next = w + yStep;
    if (!(next > w)) break;
    w = next;
  }
  g.SetLineStyle(LineStyle::Solid);
}

}  // namespace

std::string PlotNumberText(double value, int width, int decimals, int room) {
  constexpr int kMostDecimals = 17;
  // Texts are compared without their padding, and padded again to the width that fits.
  const std::string asked = RealText(value, width, decimals);
  if (static_cast<int>(asked.size()) <= room && KeepsValue(asked, value)) return asked;
  std::vector<std::string> candidates{WithoutLeadingBlanks(asked)};
  for (int d = decimals - 1; d >= 0; --d)
    candidates.push_back(WithoutLeadingBlanks(RealText(value, width, d)));
  for (int d = std::max(decimals + 1, 0); d <= kMostDecimals; ++d)
    candidates.push_back(WithoutLeadingBlanks(RealText(value, width, d)));
  candidates.push_back(ShortExponentText(value));
  const std::string* shortest = nullptr;
  for (const std::string& c : candidates) {
    if (!KeepsValue(c, value)) continue;
    if (static_cast<int>(c.size()) <= room) {
      const int pad = std::min(width, room) - static_cast<int>(c.size());
      return std::string(static_cast<std::size_t>(std::max(0, pad)), ' ') + c;
    }
    if (shortest == nullptr || c.size() < shortest->size()) shortest = &c;
  }
  return shortest != nullptr ? *shortest : candidates.front();
}

int Round(double x) {
  // Beyond the int range the pixel is off every screen; keep it there without overflow.
  if (!(x > -1e9)) return -1000000000;
  if (!(x < 1e9)) return 1000000000;
  return static_cast<int>(std::nearbyint(x));
}

double AxisMapping::operator()(double v) const {
  return a * (logarithmic ? std::log(v) : v) + b;
}

double AxisMapping::Inverse(double pixel) const {
  const double u = (pixel - b) / a;
  return logarithmic ? std::exp(u) : u;
}

AxisMapping VerticalMapping(double ymin, double ymax, int H) {
  AxisMapping m;
  m.a = (H - kPlotTop) / (ymin - ymax);
  m.b = H - m.a * ymin;
  return m;
}

AxisMapping HorizontalMapping(double xmin, double xmax, int W, bool logX) {
  AxisMapping m;
  m.logarithmic = logX;
  if (logX) {
    m.a = (W - kPlotLeft) / std::log(xmax / xmin);
    m.b = kPlotLeft - m.a * std::log(xmin);
  } else {
    m.a = (W - kPlotLeft) / (xmax - xmin);
    m.b = kPlotLeft - m.a * xmin;
  }
  return m;
}

int ClipRow(double row, int H) {
  return Round(std::clamp(row, static_cast<double>(kPlotTop), static_cast<double>(H)));
}

int ClipColumn(double column, int W) {
  return Round(std::clamp(column, static_cast<double>(kPlotLeft), static_cast<double>(W)));
}

PlotGeometry GeometryOf(int areaWidth, int areaHeight) {
  return {areaWidth - 2, areaHeight - 11};
}

void DrawPlotFrame(Graphics& g, const PlotFrame& f, const PlotColourTable& colours,
                   bool& grid) {
  g.SetFillStyle(SolidFill, f.paper);
  g.Bar(0, 0, f.areaWidth, f.areaHeight);
  g.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
  g.SetTextJustify(HJustify::Left, VJustify::Top);
  const bool nonEmpty = f.xmax > f.xmin && f.ymax > f.ymin && (!f.logX || f.xmin > 0);
  if (!nonEmpty) grid = false;
  if (grid) {
    DrawGrid(g, f, HorizontalMapping(f.xmin, f.xmax, f.W, f.logX),
             VerticalMapping(f.ymin, f.ymax, f.H), colours);
  }
  g.SetLineStyle(LineStyle::Solid);
  g.SetColour(colours[1]);
  g.Line(0, f.H, f.W, f.H);
  // The vertical axis runs to the bottom of the screen; the area's viewport cuts it.
  g.Line(kPlotLeft, kPlotTop, kPlotLeft, g.MaxY());
  // The vertical labels have the five characters left of the axis, the right label
  // the eight before the area's last column; the left one what lies between.
  constexpr int kCharacter = 8;
  const int sideRoom = kPlotLeft / kCharacter;
  g.OutTextXY(0, kPlotTop, PlotNumberText(f.ymax, 5, 1, sideRoom));
  g.OutTextXY(0, f.H - 8, PlotNumberText(f.ymin, 5, 1, sideRoom));
  const int rightX = f.W - 64;
  const std::string right = PlotNumberText(f.xmax, 8, 3, (f.W + 1 - rightX) / kCharacter);
  const int rightStart = std::min(rightX, f.W + 1 - g.TextWidth(right));
  const int leftStart = 42;
  const int leftRoom = (rightStart - leftStart) / kCharacter - 1;  // a blank before the right one
  g.OutTextXY(leftStart, f.H + 2, WithoutLeadingBlanks(PlotNumberText(f.xmin, 8, 3, leftRoom)));
  g.OutTextXY(rightStart, f.H + 2, right);
  g.MoveTo(1, 1);
  g.OutText("ZOLK - " + f.title);
}

}  // namespace zolk
