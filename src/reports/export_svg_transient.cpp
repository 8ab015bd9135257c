// The transient figure: the output (solid), the input (grey) and the kept outputs of the
// references (dashed) over the shown phase steps.
#include "reports/export_svg.h"
#include "reports/svg_axes.h"

namespace zolk {

namespace {

constexpr double kHeight = 180;

const SvgStroke kInputStroke{"#808080", 0.9, ""};

}  // namespace

// Legend entries are collected first, because StartFigure needs them, with the title and panel
// height, to settle where the panel begins. The curves follow from back to front: references,
// input, output.
std::string TransientFigureSvg(const TransientFigure& f) {
  std::vector<LegendEntry> legend{{f.output.label, CurrentCurveStroke(), LegendEntry::Mark::Line}};
  if (f.showInput) legend.push_back({f.input.label, kInputStroke, LegendEntry::Mark::Line});
  // Number r + 1 picks the stroke here and again when the curve is drawn; the two must agree or
  // the legend shows the wrong dash.
  for (std::size_t r = 0; r < f.references.size(); ++r)
    legend.push_back({f.references[r].label, ReferenceStroke(static_cast<int>(r) + 1),
                      LegendEntry::Mark::Line});
  double top = 0;
  SvgFigure svg = StartFigure(TitleLines(f.title), legend, kHeight + kAxisBelow, top);
  // top is still 0 until StartFigure has run, so the panel can be built only after it.
  const SvgPanel p{kPanelLeft, top, kPanelWidth, kHeight, {f.startTime, f.endTime, false},
                   {f.minimumVoltage, f.maximumVoltage, false}};
  DrawPanel(svg, p, {"transient-panel", "Voltage (V)", "Time (s)", true});
  const std::string clip = svg.ClipRect(p.x, p.y, p.width, p.height);
  for (std::size_t r = 0; r < f.references.size(); ++r) {
    const TransientCurve& c = f.references[r];
    DrawCurve(svg, p, clip, CurvePieces(p, c.time, c.value, 0, c.count),
              ReferenceStroke(static_cast<int>(r) + 1),
              "class=\"reference" + std::to_string(r + 1) + "\"");
  }
  // The input needs both its flag and at least one point. It is drawn before the output, so the
  // output stays on top where they coincide.
  if (f.showInput && f.input.count > 0) {
    DrawCurve(svg, p, clip, CurvePieces(p, f.input.time, f.input.value, 0, f.input.count),
              kInputStroke, "class=\"input\"");
  }
  if (f.output.count > 0) {
    DrawCurve(svg, p, clip, CurvePieces(p, f.output.time, f.output.value, 0, f.output.count),
              CurrentCurveStroke(), "class=\"output\"");
  }
  return svg.Document();
}

}  // namespace zolk
