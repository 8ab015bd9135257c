// The frequency-response figure: the gain panel with the deviation band, then the phase
// and the group-delay panels when they are shown, over one frequency axis.
#include <algorithm>

#include "common/number_text.h"
#include "reports/export_svg.h"
#include "reports/svg_axes.h"

namespace zolk {

namespace {

constexpr double kGainHeight = 140, kSideHeight = 80, kGap = 10;

// A hidden panel keeps its default value, so phase and delay may be used only when their show
// flags are set.
struct Panels {
  SvgPanel gain, phase, delay;
  double bottom = 0;  // of the whole figure
};

// Stacks the panels downwards from top, and a hidden one takes no room. From 0 with both side
// panels shown, they start at 0, 150 and 240, and bottom is 320 plus kAxisBelow.
Panels Layout(const FrequencyFigure& f, double top) {
  const SvgAxis frequency{f.minimumFrequency, f.maximumFrequency, f.logarithmic};
  Panels p;
  double y = top;
  p.gain = {kPanelLeft, y, kPanelWidth, kGainHeight, frequency,
            {f.minimumGain, f.maximumGain, false}};
  y += kGainHeight + kGap;
  if (f.showPhase) {
    p.phase = {kPanelLeft, y, p.gain.width, kSideHeight, frequency, {-180, 180, false, 90}};
    y += kSideHeight + kGap;
  }
  if (f.showDelay) {
    p.delay = {kPanelLeft, y, p.gain.width, kSideHeight, frequency,
               {f.minimumDelay, f.maximumDelay, false}};
    y += kSideHeight + kGap;
  }
  // Each panel added a gap after itself; the last one is taken back before the room for the axis
  // labels is added.
  p.bottom = y - kGap + kAxisBelow;
  return p;
}

std::vector<LegendEntry> Legend(const FrequencyFigure& f) {
  std::vector<LegendEntry> entries;
  // A lone curve needs no key, and an empty list tells StartFigure so.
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

// A null result means the curve has no data for this quantity; DrawQuantity then skips it.
const double* Values(const ResponseCurve& c, Quantity q) {
  return q == Quantity::Gain ? c.gain : q == Quantity::Phase ? c.phase : c.delay;
}

// SVG paints later elements over earlier ones, so the order of the calls here decides what stays
// visible where curves cross.
void DrawQuantity(SvgFigure& svg, const FrequencyFigure& f, const SvgPanel& panel, Quantity q,
                  const std::string& clip, const std::string& name) {
  // The delay of point 0 is no difference quotient; principal phases wrap at ±180.
  const int first = q == Quantity::Delay ? 1 : 0;
  const double wrap = q == Quantity::Phase ? 180 : 0;
  for (std::size_t r = 0; r < f.references.size(); ++r) {
    const ResponseCurve& c = f.references[r];
    if (Values(c, q) == nullptr) continue;
    // A retained curve may come from a sweep with other points, so its values must be paired with
    // its own frequencies; references without a grid use the figure's.
    const double* x = c.frequencies != nullptr ? c.frequencies : f.frequencies;
    // Numbering starts at 1, as for the stroke patterns: the first reference without an id gets
    // the class "reference1-gain" in the gain panel.
    const std::string id = c.id.empty() ? "reference" + std::to_string(r + 1) : c.id;
    DrawCurve(svg, panel, clip, CurvePieces(panel, x, Values(c, q), first, c.count, wrap),
              ReferenceStroke(static_cast<int>(r) + 1), "class=\"" + id + "-" + name + "\"");
  }
  const ResponseCurve& c = f.current;
  if (Values(c, q) == nullptr) return;
  // The current curve is drawn on the figure's grid; a grid of its own is not looked at.
  DrawCurve(svg, panel, clip, CurvePieces(panel, f.frequencies, Values(c, q), first, c.count, wrap),
            CurrentCurveStroke(), "class=\"current-" + name + "\"");
}

}  // namespace

std::string FrequencyFigureSvg(const FrequencyFigure& f) {
  double top = 0;
  // The height is needed before the position is known: this first layout from 0 serves only for
  // its bottom, and the one below places the panels at the top StartFigure hands back.
  SvgFigure svg = StartFigure(TitleLines(f.title), Legend(f), Layout(f, 0).bottom, top);
  const Panels p = Layout(f, top);
  // One row per panel, holding references and pointers into p, f and none, which must therefore
  // outlive the table.
  struct Shown {
    bool shown;
    Quantity quantity;
    const SvgPanel& panel;
    const char *id, *label, *name;
    const std::vector<double>*low, *high;  // the band, none when empty
  };
  const std::vector<double> none;
  const Shown panels[] = {
      {true, Quantity::Gain, p.gain, "gain-panel", "Gain (dB)", "gain", &f.gainLow, &f.gainHigh},
      {f.showPhase, Quantity::Phase, p.phase, "phase-panel", "Phase (deg)", "phase", &f.phaseLow,
       &f.phaseHigh},
      {f.showDelay, Quantity::Delay, p.delay, "delay-panel", "Group delay (s)", "delay", &none, &none},
  };
  // The frequency axis is labelled under the last panel shown.
  const Shown* last = &panels[0];
  // The gain panel is always shown, so there is a last panel even with phase and delay off; with
  // phase on and delay off it is the phase panel.
  for (const Shown& s : panels)
    if (s.shown) last = &s;
  const std::string axis = "Frequency (" + f.unitText + ")";
  for (const Shown& s : panels) {
    if (!s.shown) continue;
    const SvgPanel& panel = s.panel;
    const std::string clip = svg.ClipRect(panel.x, panel.y, panel.width, panel.height);
    // The shortest of the three lengths limits the band: 200 points with 150 values in either edge
    // give 150. The delay row has empty edges, so it comes to 0 and draws no band.
    const int banded = std::min({f.current.count, static_cast<int>(s.low->size()),
                                 static_cast<int>(s.high->size())});
    if (f.band && banded > 0)
      DrawBand(svg, panel, clip, f.frequencies, s.low->data(), s.high->data(), banded, kBandFill);
    // The band is already in the document here, so the axes and curves lie over it. Comparing
    // addresses finds the last row, the only one given the frequency label.
    DrawPanel(svg, panel, {s.id, s.label, &s == last ? axis : "", &s == last});
    DrawQuantity(svg, f, panel, s.quantity, clip, s.name);
  }
  return svg.Document();
}

// Returns two lines whatever the input; an empty note leaves no trailing comma on the second. The
// other figures use it too, so a change here shows in all of them.
std::vector<std::string> TitleLines(const FigureTitle& t) {
  std::string second = t.samplingMode + ", fs = " + FormatReal(t.samplingFrequency) + " Hz";
  if (!t.note.empty()) second += ", " + t.note;
  return {t.circuit + "  " + t.numeratorLabel, second};
}

}  // namespace zolk
