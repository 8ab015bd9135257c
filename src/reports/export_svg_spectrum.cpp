// The output-spectrum figure: one vertical line per component from the bottom of the
// gain axis up to its gain, over the gain response in grey; the component at the input
// frequency itself (k = 0, s = +1) drawn heavier with an open circle.
#include <algorithm>
#include <cmath>

#include "reports/export_svg.h"
#include "reports/svg_axes.h"

namespace zolk {

namespace {

constexpr double kHeight = 180;

const SvgStroke kResponseStroke{"#a0a0a0", 0.9, ""};
const SvgStroke kLineStroke{"#000000", 0.9, ""};
const SvgStroke kInputStroke{"#000000", 1.6, ""};

bool IsInput(const SpectralComponent& c) { return c.k == 0 && c.sign > 0; }

}  // namespace

std::string SpectrumFigureSvg(const SpectrumFigure& f) {
  std::vector<LegendEntry> legend{{"input frequency", kInputStroke, LegendEntry::Mark::Circle},
                                  {"other components", kLineStroke, LegendEntry::Mark::Line}};
  if (f.count > 0) legend.push_back({"gain response", kResponseStroke, LegendEntry::Mark::Line});
  double top = 0;
  SvgFigure svg = StartFigure(TitleLines(f.title), legend, kHeight + kAxisBelow, top);
  const SvgPanel p{kPanelLeft, top, kPanelWidth, kHeight,
                   {f.minimumFrequency, f.maximumFrequency, f.logarithmic},
                   {f.minimumGain, f.maximumGain, false}};
  DrawPanel(svg, p, {"spectrum-panel", "Gain (dB)", "Frequency (" + f.unitText + ")", true});
  const std::string clip = svg.ClipRect(p.x, p.y, p.width, p.height);
  if (f.count > 0) {
    DrawCurve(svg, p, clip, CurvePieces(p, f.frequencies, f.gain, 0, f.count), kResponseStroke,
              "class=\"response\"");
  }
  const double bottom = p.y + p.height;
  for (const SpectralComponent& c : f.components) {
    if (!std::isfinite(c.gain) || (f.logarithmic && !(c.frequency > 0))) continue;
    const double x = p.X(c.frequency);
    const double y = std::clamp(p.Y(c.gain), p.y, bottom);
    const bool input = IsInput(c);
    svg.Line({x, bottom}, {x, y}, input ? kInputStroke : kLineStroke, clip);
    if (input) {
      svg.Circle({x, y}, 3, kInputStroke, "#ffffff", clip);
    } else {
      svg.Circle({x, y}, 1.6, kLineStroke, "#000000", clip);
    }
  }
  return svg.Document();
}

}  // namespace zolk
