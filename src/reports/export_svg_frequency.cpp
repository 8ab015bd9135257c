// The frequency-response figure: the gain panel with the deviation band, then the phase
// and the group-delay panels when they are shown, over one frequency axis.
#include <algorithm>

#include "common/number_text.h"
#include "reports/export_svg.h"
#include "reports/svg_axes.h"

namespace zolk {

namespace {

constexpr double kWidth = 340;
constexpr double kLeft = 50, kRight = 12;
constexpr double kGainHeight = 140, kSideHeight = 80, kGap = 10;
constexpr double kBottom = 34;  // tick labels and the axis label under the last panel

struct Panels {
  SvgPanel gain, phase, delay;
  double height = 0;  // of the whole figure
};

Panels Layout(const FrequencyFigure& f, double top) {
  const SvgAxis frequency{f.minimumFrequency, f.maximumFrequency, f.logarithmic};
  Panels p;
  double y = top;
  p.gain = {kLeft, y, kWidth - kLeft - kRight, kGainHeight, frequency,
            {f.minimumGain, f.maximumGain, false}};
  y += kGainHeight + kGap;
  if (f.showPhase) {
    p.phase = {kLeft, y, p.gain.width, kSideHeight, frequency, {-180, 180, false, 90}};
    y += kSideHeight + kGap;
  }
  if (f.showDelay) {
    p.delay = {kLeft, y, p.gain.width, kSideHeight, frequency,
               {f.minimumDelay, f.maximumDelay, false}};
    y += kSideHeight + kGap;
  }
  p.height = y - kGap + kBottom;
  return p;
}

std::vector<LegendEntry> Legend(const FrequencyFigure& f) {
  std::vector<LegendEntry> entries;
  if (f.references.empty() && !f.band) return entries;
  entries.push_back({f.current.label, CurrentCurveStroke(), LegendEntry::Mark::Line});
  if (f.band) entries.push_back({f.bandLabel, {}, LegendEntry::Mark::Band});
  for (std::size_t r = 0; r < f.references.size(); ++r)
    entries.push_back({f.references[r].label, ReferenceStroke(static_cast<int>(r) + 1),
                       LegendEntry::Mark::Line});
  return entries;
}

// A curve of one quantity: the references first, dashed, then the current curve on top.
enum class Quantity { Gain, Phase, Delay };

const double* Values(const ResponseCurve& c, Quantity q) {
  return q == Quantity::Gain ? c.gain : q == Quantity::Phase ? c.phase : c.delay;
}

void DrawQuantity(SvgFigure& svg, const FrequencyFigure& f, const SvgPanel& panel, Quantity q,
                  const std::string& clip, const std::string& name) {
  // The delay of point 0 is no difference quotient; principal phases wrap at ±180.
  const int first = q == Quantity::Delay ? 1 : 0;
  const double wrap = q == Quantity::Phase ? 180 : 0;
  for (std::size_t r = 0; r < f.references.size(); ++r) {
    const ResponseCurve& c = f.references[r];
    if (Values(c, q) == nullptr) continue;
    DrawCurve(svg, panel, clip, CurvePieces(panel, f.frequencies, Values(c, q), first, c.count, wrap),
              ReferenceStroke(static_cast<int>(r) + 1),
              "class=\"reference" + std::to_string(r + 1) + "-" + name + "\"");
  }
  const ResponseCurve& c = f.current;
  if (Values(c, q) == nullptr) return;
  DrawCurve(svg, panel, clip, CurvePieces(panel, f.frequencies, Values(c, q), first, c.count, wrap),
            CurrentCurveStroke(), "class=\"current-" + name + "\"");
}

}  // namespace

std::string FrequencyFigureSvg(const FrequencyFigure& f) {
  const std::vector<std::string> lines = TitleLines(f.title);
  const std::vector<LegendEntry> legend = Legend(f);
  // The height depends on the legend's rows: lay out once on a scratch figure.
  double top = 13 + 11 * static_cast<double>(lines.size());
  if (!legend.empty()) {
    SvgFigure scratch(kWidth, 100);
    top = DrawLegend(scratch, kLeft, top, kWidth - kLeft - kRight, legend) + 2;
  }
  const Panels p = Layout(f, top);
  SvgFigure svg(kWidth, p.height);
  DrawTitle(svg, lines);
  if (!legend.empty()) DrawLegend(svg, kLeft, 13 + 11 * static_cast<double>(lines.size()),
                                  kWidth - kLeft - kRight, legend);

  const std::string axis = "Frequency (" + f.unitText + ")";
  const bool phaseLast = f.showPhase && !f.showDelay;
  const bool gainLast = !f.showPhase && !f.showDelay;

  const std::string gainClip = svg.ClipRect(p.gain.x, p.gain.y, p.gain.width, p.gain.height);
  if (f.band && f.current.count > 0) {
    DrawBand(svg, p.gain, gainClip, f.frequencies, f.gainLow.data(), f.gainHigh.data(),
             std::min<int>(f.current.count, static_cast<int>(f.gainLow.size())), kBandFill);
  }
  DrawPanel(svg, p.gain, {"gain-panel", "Gain (dB)", gainLast ? axis : "", gainLast});
  DrawQuantity(svg, f, p.gain, Quantity::Gain, gainClip, "gain");

  if (f.showPhase) {
    const std::string clip = svg.ClipRect(p.phase.x, p.phase.y, p.phase.width, p.phase.height);
    if (f.band && f.current.count > 0 && !f.phaseLow.empty()) {
      DrawBand(svg, p.phase, clip, f.frequencies, f.phaseLow.data(), f.phaseHigh.data(),
               std::min<int>(f.current.count, static_cast<int>(f.phaseLow.size())), kBandFill);
    }
    DrawPanel(svg, p.phase, {"phase-panel", "Phase (deg)", phaseLast ? axis : "", phaseLast});
    DrawQuantity(svg, f, p.phase, Quantity::Phase, clip, "phase");
  }
  if (f.showDelay) {
    const std::string clip = svg.ClipRect(p.delay.x, p.delay.y, p.delay.width, p.delay.height);
    DrawPanel(svg, p.delay, {"delay-panel", "Group delay (s)", axis, true});
    DrawQuantity(svg, f, p.delay, Quantity::Delay, clip, "delay");
  }
  return svg.Document();
}

std::vector<std::string> TitleLines(const FigureTitle& t) {
  std::string second = t.samplingMode + ", fs = " + FormatReal(t.samplingFrequency) + " Hz";
  if (!t.note.empty()) second += ", " + t.note;
  return {t.circuit + "  " + t.numeratorLabel, second};
}

}  // namespace zolk
