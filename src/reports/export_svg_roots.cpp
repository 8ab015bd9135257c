// The pole-zero figure: the w = z^(1/N) plane with equal units on both axes, the unit
// circle, poles as crosses and zeros as circles. As on the screen, a root outside the
// view is drawn on its border.
#include <algorithm>

#include "reports/export_svg.h"
#include "reports/svg_axes.h"

namespace zolk {

namespace {

constexpr double kLeft = 56, kSide = 262;
constexpr double kMark = 3.5;

std::string PlaneName(int phaseCount) {
  return phaseCount <= 1 ? "z" : "z^(1/" + std::to_string(phaseCount) + ")";
}

SvgPoint Clipped(const SvgPanel& p, const RootValue& r) {
  return {std::clamp(p.X(r.re), p.x, p.x + p.width), std::clamp(p.Y(r.im), p.y, p.y + p.height)};
}

}  // namespace

std::string PoleZeroFigureSvg(const PoleZeroFigure& f) {
  const SvgStroke mark{"#000000", 1, ""};
  const SvgStroke circle{"#606060", 0.8, ""};
  std::vector<LegendEntry> legend{{"unit circle", circle, LegendEntry::Mark::Line}};
  if (f.poles) legend.push_back({"poles", mark, LegendEntry::Mark::Cross});
  if (f.zeros) legend.push_back({"zeros", mark, LegendEntry::Mark::Circle});
  double top = 0;
  SvgFigure svg = StartFigure(TitleLines(f.title), legend, kSide + kAxisBelow, top);
  const double h = f.height > 0 ? f.height : 4;
  const SvgPanel p{kLeft, top, kSide, kSide, {f.realMinimum, f.realMinimum + h, false},
                   {f.imagMinimum, f.imagMinimum + h, false}};
  const std::string plane = PlaneName(f.phaseCount);
  DrawPanel(svg, p, {"pole-zero-panel", "Im " + plane, "Re " + plane, true});
  const std::string clip = svg.ClipRect(p.x, p.y, p.width, p.height);
  svg.Circle(p.At(0, 0), kSide / h, circle, "none", clip, "class=\"unit-circle\"");
  if (f.poles) {
    for (const RootValue& r : *f.poles) DrawCross(svg, Clipped(p, r), kMark, mark);
  }
  if (f.zeros) {
    for (const RootValue& r : *f.zeros) svg.Circle(Clipped(p, r), kMark, mark, "none");
  }
  return svg.Document();
}

}  // namespace zolk
