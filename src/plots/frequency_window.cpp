/*
 * Draws the frequency-response plot and turns keys and pointer events into new axis ranges, curve
 * switches or cursor positions. DrawFrequencyFrame must run first: it stores the mapping in the
 * window state and resets the cursor, and the segment, cursor, value-box and zoom code read that
 * mapping. FrequencyEvents passes an event to a running zoom drag, the key handler or the pointer
 * code, and returns an effect that tells the caller what to do next. New ranges are built in a
 * copy, which replaces the current parameters if FrequencyPlotRefusal has nothing against it.
 */
#include "plots/frequency_window.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "common/stored_real.h"
#include "platform/graphics_state_saver.h"
#include "plots/deviation_band_area.h"

namespace zolk {

namespace {


// Joins point i-1 to point i, so i must be at least 1. With clipped false the rows are rounded but
// not held inside the plot.
void Segment(Graphics& g, const FrequencyWindowState& s, int i, const AxisMapping& rows,
             double from, double to, bool clipped) {
  const FrequencyMapping& m = s.mapping;
  const double y0 = rows(from), y1 = rows(to);
  if (clipped)
    g.Line(m.Column(i - 1), ClipRow(y0, m.H), m.Column(i), ClipRow(y1, m.H));
  else
    g.Line(m.Column(i - 1), Round(y0), m.Column(i), Round(y1));
}

// Relies on the caller having set XOR mode: drawing the same line a second time removes it and
// brings back the picture beneath.
void ToggleCursorLine(Graphics& g, const FrequencyWindowState& s) {
  g.Line(s.cursorColumn, kPlotTop, s.cursorColumn, s.mapping.H);
}

// The frequency-axis keys; false for any other key.
bool ChangeFrequencyRange(const UiEvent& e, SweepParameters& s) {
  const bool log = s.scale == FrequencyScale::Log;
  Extended& fmin = s.minimumFrequency;
  Extended& fmax = s.maximumFrequency;
  if (e.IsKey('L')) {
    s.scale = log ? FrequencyScale::Linear : FrequencyScale::Log;
  } else if (e.IsKey('R')) {
    // Doubles the visible span, on a log scale in decades: 10..1000 becomes 10..100000, or
    // 10..1990 when linear. The A key halves it again, and fmin stays put in both.
    fmax = log ? fmin * (fmax / fmin) * (fmax / fmin) : fmin + 2 * (fmax - fmin);
  } else if (e.IsKey('A')) {
    fmax = log ? fmin * std::sqrt(fmax / fmin) : fmin + (fmax - fmin) / 2;
  } else if (e.IsKey('>') || e.IsKey('.') || e.IsKey('<') || e.IsKey(',')) {
    const bool up = e.IsKey('>') || e.IsKey('.');
    if (log) {
      // The fourth root of the ratio is a quarter of the width on a log axis: 100..1600 has ratio
      // 16, so q = 2 and moving up gives 200..3200.
      const Extended q = std::sqrt(std::sqrt(fmax / fmin));
      fmin = up ? fmin * q : fmin / q;
      fmax = up ? fmax * q : fmax / q;
    } else {
      // Linear counterpart of the quarter step: 0..400 moves up to 100..500. q is taken before
      // either limit changes, so the span is kept.
      const Extended q = (fmax - fmin) / 4;
      fmin = up ? fmin + q : fmin - q;
      fmax = up ? fmax + q : fmax - q;
    }
  } else {
    return false;
  }
  return true;
}

// The gain-range keys; false for any other key.
bool ChangeGainRange(const UiEvent& e, FrequencyPlotParameters& p) {
  Extended& gmin = p.minimumGain;
  Extended& gmax = p.maximumGain;
  if (e.IsExtended(ScanUp) || e.IsExtended(ScanDown)) {
    // Shifts by a quarter of the span: -20..20 becomes -10..30 with the up arrow.
    const Extended q = (gmax - gmin) / 4;
    const Extended shift = e.IsExtended(ScanUp) ? q : -q;
    gmin += shift;
    gmax += shift;
  } else if (e.IsKey('-')) {
    // Doubles the span with the minimum fixed, -20..20 to -20..60; the plus key below halves it,
    // -20..20 to -20..0.
    gmax = 2 * gmax - gmin;
  } else if (e.IsKey('+')) {
    gmax = (gmax + gmin) / 2;
  } else {
    return false;
  }
  return true;
}

// Takes the changed parameters when they can be drawn.
bool Accept(FrequencyPlotParameters& parameters, const FrequencyPlotParameters& changed) {
  // All or nothing: after a refusal the old parameters stay exactly as they were.
  if (!FrequencyPlotRefusal(changed).empty()) return false;
  parameters = changed;
  return true;
}

// C: every curve in the ink colour, and back. Only a copy that was kept is put back: on
// a two-colour display every entry starts as the ink already, and there is none.
void ToggleMonochrome(PlotColourTable& colours, FrequencyWindowState& s, int ink) {
  // Entry 3 stands for the whole table: if it differs from the ink, the colours are saved before
  // entries 1 to 6 are overwritten. Entry 0 is left alone in both directions.
  if (colours[3] != ink) {
    s.keptColours = colours;
    s.coloursKept = true;
    for (int e = 1; e <= 6; ++e) colours[static_cast<std::size_t>(e)] = ink;
  } else if (s.coloursKept) {
    for (int e = 1; e <= 6; ++e) colours[static_cast<std::size_t>(e)] = s.keptColours[static_cast<std::size_t>(e)];
    s.coloursKept = false;
  }
}

// The range keys work on a copy of the parameters. A range key whose result is refused still ends
// here with Nothing, and is not tried as another key. A key that matches no case falls through to
// MoveCursor with the cursor unchanged.
FrequencyEffect Key(Graphics& g, const UiEvent& e, const FrequencyPlotStyle& style,
                    FrequencyWindowState& s, FrequencyEventContext& c) {
  FrequencyPlotParameters changed = c.parameters;
  if (ChangeFrequencyRange(e, changed.sweep))
    return Accept(c.parameters, changed) ? FrequencyEffect::Recompute : FrequencyEffect::Nothing;
  if (ChangeGainRange(e, changed))
    return Accept(c.parameters, changed) ? FrequencyEffect::Redraw : FrequencyEffect::Nothing;
  if (e.IsKey('G')) {
    c.grid = !c.grid;
    return FrequencyEffect::Redraw;
  }
  // F, T and N switch the phase, delay and noise curves on and off.
  struct CurveKey {
    char key;
    bool FrequencyWindowState::*shown;
  };
  // Pointers to members let one loop flip whichever flag belongs to the key; another curve switch
  // needs just a row here.
  static constexpr CurveKey kCurveKeys[] = {{'F', &FrequencyWindowState::showPhaseCurve},
                                            {'T', &FrequencyWindowState::showDelayCurve},
                                            {'N', &FrequencyWindowState::showNoiseCurve}};
  for (const CurveKey& k : kCurveKeys) {
    if (!e.IsKey(k.key)) continue;
    s.*k.shown = !(s.*k.shown);
    return FrequencyEffect::Redraw;
  }
  if (e.IsKey('C')) {
    ToggleMonochrome(c.colours, s, style.ink);
    return FrequencyEffect::Redraw;
  }
  if (e.IsKey('I')) return FrequencyEffect::InvertColours;
  if (e.IsKey('X')) {
    // The flag takes effect in DrawFrequencyFrame, which then leaves the old picture standing.
    s.retain = !s.retain;
    return FrequencyEffect::ToggleRetain;
  }
  if (e.IsKey('V')) {
    DrawGainValueBox(g, style, s, c.curves.GainCurve[static_cast<std::size_t>(s.cursor)]);
    return FrequencyEffect::MoveCursor;
  }
  // With deviations disabled, S falls through to the final return like an unknown key.
  if (e.IsKey('S') && c.deviationsEnabled) return FrequencyEffect::Sensitivities;
  if (e.IsKey('E')) return FrequencyEffect::Spectrum;
  if (e.IsKey('W')) return FrequencyEffect::SpectrumList;
  if (e.IsExtended(ScanLeft)) {
    // The two bounds keep an arrow key from stepping below 0 or past lastIndex; at an end the
    // cursor stays and MoveCursor is still returned.
    if (s.cursor >= 1) --s.cursor;
  } else if (e.IsExtended(ScanRight)) {
    if (s.cursor <= c.response.lastIndex - 1) ++s.cursor;
  }
  return FrequencyEffect::MoveCursor;
}

// While the zoom box is dragged. On the release a box with x0 < x1 and y0 < y1 becomes
// the frequency and gain ranges.
FrequencyEffect Drag(Graphics& g, const UiEvent& e, const FrequencyPlotStyle& style,
                     FrequencyWindowState& s, FrequencyEventContext& c) {
  RubberBand& box = s.zoom;
  // No button held means the drag is over. The band is finished before its corners are tested, so
  // an empty box ends the drag too, without changing a range.
  if (e.buttons == 0) {
    box.Finish(g, style.activeFace);
    if (!box.NonEmpty()) return FrequencyEffect::Nothing;
    // The corners are converted back through the mapping of the last frame, so it must still be
    // the one the user sees.
    const FrequencyMapping& m = s.mapping;
    FrequencyPlotParameters zoomed = c.parameters;
    zoomed.sweep.minimumFrequency = m.frequency.Inverse(box.x0);
    zoomed.sweep.maximumFrequency = m.frequency.Inverse(box.x1);
    // Rows grow downwards, so the larger row y1 gives the minimum gain and y0 the maximum.
    zoomed.minimumGain = m.gain.Inverse(box.y1);
    zoomed.maximumGain = m.gain.Inverse(box.y0);
    return Accept(c.parameters, zoomed) ? FrequencyEffect::Recompute : FrequencyEffect::Nothing;
  }
  if (e.code == kDragMoveEvent) {
    box.MoveCorner(g, style.activeFace, e.x, e.y);
    return FrequencyEffect::Nothing;
  }
  return FrequencyEffect::Recompute;  // another event with a button held
}

}  // namespace

// Returns the first objection found, in the order sweep, gain, delay; an empty string means the
// parameters can be drawn.
std::string FrequencyPlotRefusal(const FrequencyPlotParameters& p) {
  SweepParameters sweep = p.sweep;
  // Changes a local copy: the sweep is judged as linear, while the caller's scale stays as it is.
  if (NeedsLinearScale(sweep)) sweep.scale = FrequencyScale::Linear;
  std::string refusal = SweepRefusal(sweep);
  if (!refusal.empty()) return refusal;
  struct Range {
    Extended low, high;
    const char* lowName;
    const char* highName;
  };
  for (const Range& r : {Range{p.minimumGain, p.maximumGain, "Minimum gain", "Maximum gain"},
                         Range{p.minimumDelay, p.maximumDelay, "Minimum g. delay",
                               "Maximum g. delay"}}) {
    if (!FitsStoredReal(r.low)) return std::string("* ") + r.lowName + " out of range";
    if (!FitsStoredReal(r.high)) return std::string("* ") + r.highName + " out of range";
    // Compared as doubles because MapFrequencyPlot passes doubles on: two limits that differ only
    // in extended precision would leave an axis without a span. Only equality is refused, so a
    // minimum above the maximum gets through.
    if (static_cast<double>(r.low) == static_cast<double>(r.high))
      return std::string("* ") + r.lowName + " must differ from " + r.highName;
  }
  return "";
}

FrequencyMapping MapFrequencyPlot(const FrequencyPlotParameters& p, PlotGeometry geometry) {
  FrequencyMapping m;
  m.W = geometry.W;
  m.H = geometry.H;
  // Kept fractional so that rounding does not add up along the curve: 500 columns over 200
  // segments give 2.5. The segment count must not be zero.
  m.dx = static_cast<double>(m.W - kPlotLeft) / p.sweep.segments;
  m.gain = VerticalMapping(static_cast<double>(p.minimumGain), static_cast<double>(p.maximumGain), m.H);
  m.phase = VerticalMapping(-180, 180, m.H);
  m.delay = VerticalMapping(static_cast<double>(p.minimumDelay), static_cast<double>(p.maximumDelay), m.H);
  const Extended fmin = p.sweep.minimumFrequency, fmax = p.sweep.maximumFrequency;
  AxisMapping& f = m.frequency;
  f.logarithmic = p.sweep.scale == FrequencyScale::Log;
  // a and b are chosen so that a * f + b is W at fmax and kPlotLeft at fmin, with log f in place
  // of f on a log scale. For example, 10..1000 over 400 log columns gets 200 columns per decade.
  const Extended a = (m.W - kPlotLeft) / (f.logarithmic ? std::log(fmax / fmin) : fmax - fmin);
  f.a = static_cast<double>(a);
  f.b = static_cast<double>(m.W - a * (f.logarithmic ? std::log(fmax) : fmax));
  return m;
}

void DrawFrequencyFrame(Graphics& g, const FrequencyPlotStyle& style,
                        const FrequencyPlotParameters& p, FrequencyWindowState& s,
                        const std::string& title, const std::string& deviationTitle,
                        bool& grid) {
  // The mapping and cursor are renewed even when the old picture is retained, because the curves
  // drawn next are placed by them.
  s.mapping = MapFrequencyPlot(p, GeometryOf(style.areaWidth, style.areaHeight));
  s.cursor = 0;
  // Left of the plot, so the first erase in MoveFrequencyCursor does not toggle a line inside it.
  s.cursorColumn = -100;
  if (s.retain) return;
  GraphicsStateSaver saved(g);
  const FrequencyMapping& m = s.mapping;
  PlotFrame frame;
  frame.areaWidth = style.areaWidth;
  frame.areaHeight = style.areaHeight;
  frame.paper = style.paper;
  frame.xmin = static_cast<double>(p.sweep.minimumFrequency);
  frame.xmax = static_cast<double>(p.sweep.maximumFrequency);
  frame.ymin = static_cast<double>(p.minimumGain);
  frame.ymax = static_cast<double>(p.maximumGain);
  frame.W = m.W;
  frame.H = m.H;
  frame.logX = p.sweep.scale == FrequencyScale::Log;
  frame.title = title;
  DrawPlotFrame(g, frame, style.colours, grid);
  g.SetColour(style.colours[1]);
  // Has no coordinates of its own, so it depends on the text position at this point; drawing
  // something in between could move it.
  if (!deviationTitle.empty()) g.OutText(deviationTitle);
  // Names the units of the shown curves, "dB,deg,s" with both switches on. Noise adds none, since
  // it is drawn on the gain axis.
  std::string legend = "dB";
  if (s.showPhaseCurve) legend += ",deg";
  if (s.showDelayCurve) legend += ",s";
  g.OutTextXY(42, kPlotTop, legend);
  g.OutTextXY(m.W - 32, m.H - 8, UnitText(p.sweep.unit));
}

// Draws phase, then delay, then gain, so the gain curve ends on top where they cross. The arrays
// must hold entries i-1 and i.
void DrawFrequencySegments(Graphics& g, const FrequencyWindowState& s, int i, const double* gain,
                           const double* phase, const double* delay, CurveColours colours) {
  g.SetLineStyle(LineStyle::Solid);
  if (s.showPhaseCurve) {
    // Principal values as stored: a wrap shows as a steep line across the plot.
    g.SetColour(colours.phase);
    Segment(g, s, i, s.mapping.phase, phase[i - 1], phase[i], false);
  }
  // The delay curve starts with the segment from point 1 to point 2; delay[0] is not drawn.
  if (s.showDelayCurve && i > 1) {
    g.SetColour(colours.delay);
    Segment(g, s, i, s.mapping.delay, delay[i - 1], delay[i], true);
  }
  g.SetColour(colours.gain);
  Segment(g, s, i, s.mapping.gain, gain[i - 1], gain[i], true);
}

// Uses the gain mapping, so noise and gain can be compared on one axis. It reads noise[0] to
// noise[last], and draws nothing if last is below 1.
void DrawNoiseCurve(Graphics& g, const FrequencyWindowState& s, const double* noise, int last,
                    int colour) {
  g.SetLineStyle(LineStyle::Solid);
  g.SetColour(colour);
  for (int i = 1; i <= last; ++i) Segment(g, s, i, s.mapping.gain, noise[i - 1], noise[i], true);
}

void FrequencyPlotDrawing::DrawSegments(int i, const SweptCurve& curve) {
  DrawFrequencySegments(g_, state_, i, curve.gain, curve.phase, curve.delay, curve.colours);
}

// Draws nothing unless both deviation arrays are present. i must be at least 1, as k - 1 would
// wrap round for 0.
void FrequencyPlotDrawing::DrawDeviationBands(int i) {
  const DeviationBands& b = bands_;
  if (b.deviationGain == nullptr || b.deviationPhase == nullptr) return;
  const std::size_t k = static_cast<std::size_t>(i);
  BandSegment segment;
  segment.x0 = state_.mapping.Column(i - 1);
  segment.x1 = state_.mapping.Column(i);
  segment.gain0 = b.gain[k - 1];
  segment.gain1 = b.gain[k];
  segment.phase0 = b.phase[k - 1];
  segment.phase1 = b.phase[k];
  segment.devG0 = b.deviationGain[k - 1];
  segment.devG1 = b.deviationGain[k];
  segment.devP0 = b.deviationPhase[k - 1];
  segment.devP1 = b.deviationPhase[k];
  DeviationBandStyle style;
  // The same mappings as for the curves, so the bands line up with them.
  style.gain = state_.mapping.gain;
  style.phase = state_.mapping.phase;
  style.bottomRow = state_.mapping.H;
  style.variability = b.variability;
  style.statistical = b.statistical;
  style.showPhase = state_.showPhaseCurve;
  style.colour = bandColour_;
  ::zolk::DrawDeviationBands(g_, segment, style);
}

// k must be a valid index into all four arrays; it is not checked here.
std::string FrequencyReadoutText(const CurveArrays& curves, std::size_t k) {
  return "Fr:" + PlotNumberText(curves.FrequencyPoints[k], 10, 4, 10) +
         " Ga:" + GainText(curves.GainCurve[k], 10, 4) +
         " Ph:" + RealText(curves.PhaseCurve[k], 9, 4) +
         " Tg:" + RealText(curves.DelayCurve[k], 9, -1);
}

void MoveFrequencyCursor(Graphics& g, const FrequencyPlotStyle& style, FrequencyWindowState& s,
                         int cursor, const CurveArrays& curves, const FrequencyReadout& r) {
  GraphicsStateSaver saved(g);
  g.SetLineStyle(LineStyle::Solid);
  g.SetWriteMode(WriteMode::Xor);
  g.SetColour(style.activeFace);
  // Removes the old line, so it must come before cursorColumn changes and use the same colour as
  // when the line was drawn. If the cursor has not moved, the two toggles leave the line visible.
  ToggleCursorLine(g, s);
  s.cursor = cursor;
  s.cursorColumn = s.mapping.Column(cursor);
  ToggleCursorLine(g, s);
  // Back to plain copying, or the bar and text below would mix with the old readout instead of
  // replacing it.
  g.SetWriteMode(WriteMode::Copy);

  g.SetFillStyle(SolidFill, style.paper);
  // Clears both readout lines at once, so noise or deviation text from the previous point does not
  // linger when it is not written again.
  g.Bar(0, 0, style.areaWidth, 17);
  g.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
  g.SetTextJustify(HJustify::Left, VJustify::Top);
  const std::size_t k = static_cast<std::size_t>(cursor);
  g.SetColour(style.colours[1]);
  g.OutTextXY(1, 1, FrequencyReadoutText(curves, k));
  if (r.noise != nullptr) {
    g.SetColour(r.noiseColour);
    g.OutTextXY(1, 9, " No:" + RealText(r.noise[k], 9, 4));
  }
  if (!r.deviations) return;
  g.SetColour(style.colours[2]);
  // Shows the same product that offsets the bands: a deviation of 20 at variability 0.05 reads as
  // 1.
  g.OutTextXY(105, 9, " Dg:" + RealText(r.variability * curves.DevG[k], 10, 4) +
                          (r.discounted ? " (desc)" : "") +
                          " Dp:" + RealText(r.variability * curves.DevP[k], 9, 4));
}

void DrawGainValueBox(Graphics& g, const FrequencyPlotStyle& style, const FrequencyWindowState& s,
                      double gain) {
  const FrequencyMapping& m = s.mapping;
  const int y = ClipRow(m.gain(gain), m.H);
  // A gain at or below the bottom edge gets no box.
  if (y >= m.H) return;
  // Beside the column the cursor is about to show, also before it has first moved; on
  // its left where the right side would leave the plot.
  constexpr int kBoxWidth = 58;
  const int column = m.Column(s.cursor);
  // With W = 600, column 500 puts the bar at 501..558, while column 560 would reach 618 and so
  // gets 502..559.
  const int x = column + kBoxWidth > m.W ? column - kBoxWidth - 1 : column;
  GraphicsStateSaver saved(g);
  g.SetFillStyle(SolidFill, style.colours[6]);
  g.Bar(x + 1, y, x + kBoxWidth, y + 8);
  g.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
  g.SetTextJustify(HJustify::Left, VJustify::Top);
  g.SetColour(0);
  // Turns decibels into a plain ratio: 40 gives 100 and -20 gives 0.1. An unbounded gain is
  // written as text instead of going through the power.
  const std::string value = IsUnboundedGain(gain) ? "    inf" : RealText(std::pow(10.0, gain / 20), 7, 4);
  g.OutTextXY(x + 2, y + 1, value);
}

FrequencyEffect FrequencyEvents(Graphics& g, const UiEvent& e, const FrequencyPlotStyle& style,
                                FrequencyWindowState& s, FrequencyEventContext& c) {
  if (!c.curveValid) return FrequencyEffect::Nothing;
  GraphicsStateSaver saved(g);
  // Tested before the event kind, so during a drag keys also go to Drag and cannot change the
  // ranges under the box.
  if (s.zoom.dragging) return Drag(g, e, style, s, c);
  if (!e.IsPointer()) return Key(g, e, style, s, c);
  if (e.buttons == kMiddleButton) {
    // Picks the nearest sweep point: with dx = 2.5, a click 26 columns right of the plot's edge
    // gives 10.4, so point 10.
    int cursor = Round((e.x - kPlotLeft) / s.mapping.dx);
    // The inner max keeps the upper bound from falling below 0, where std::clamp would be
    // undefined.
    cursor = std::clamp(cursor, 0, std::max(0, c.response.lastComputed));
    s.cursor = cursor;
    return FrequencyEffect::MoveCursor;
  }
  // Starts the zoom box; the events that follow reach Drag until the button is released.
  if (e.IsLeftPress()) s.zoom.Start(e.x, e.y);
  return FrequencyEffect::Nothing;
}

}  // namespace zolk
