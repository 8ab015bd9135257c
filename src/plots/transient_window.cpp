/*
 * Maps time and voltage linearly onto the plot's columns and rows, draws a run through that
 * mapping and moves an XOR cursor over the result. DrawTransient leaves the mapping and a reset
 * cursor in state.view, where MoveTransientCursor and CursorIndexAt read them, so a draw has to
 * come first. ApplyTransientKey draws nothing: it changes the limits or the cursor index and
 * returns what its caller has to do next. TransientPlotRefusal belongs before a draw, since the
 * mapping divides by the voltage range.
 */
#include "plots/transient_window.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "platform/graphics_state_saver.h"
#include "plots/plot_area.h"

namespace zolk {

namespace {

constexpr int kInt16Max = 32767, kInt16Min = -32768;

// Holds a reference, not a copy, so the view must outlive it and be filled in before the first
// Column or Row call.
struct Mapping {
  const TransientView& view;
  int Column(double t) const { return ClipColumn(view.ax * t + view.bx, view.W); }
  int Row(double v) const { return ClipRow(view.ay * v + view.by, view.H); }
};

// A polyline through the points from..to; a single point is drawn as a dot.
void Polyline(Graphics& g, const Mapping& m, const double* time, const double* value, int from,
              int to) {
  g.MoveTo(m.Column(time[from]), m.Row(value[from]));
  // The loop below does not run for a single point, and a move alone paints nothing.
  if (from == to) g.LineTo(g.GetX(), g.GetY());
  for (int i = from + 1; i <= to; ++i) g.LineTo(m.Column(time[i]), m.Row(value[i]));
}

// Saturates instead of wrapping: 20000 steps doubled are 40000 and become 32767.
int ToInt16(long v) { return static_cast<int>(std::clamp<long>(v, kInt16Min, kInt16Max)); }

}  // namespace

std::string TransientPlotRefusal(const TransientPlot& plot) {
  // The range labels and the vertical mapping need both ends as 8-byte reals.
  if (!std::isfinite(plot.minimumVoltage)) return "* Minimum voltage out of range";
  if (!std::isfinite(plot.maximumVoltage)) return "* Maximum voltage out of range";
  // Equal ends would make the divisor vmin - vmax in DrawTransient zero.
  if (plot.minimumVoltage == plot.maximumVoltage)
    return "* Minimum and maximum voltage are equal";
  return "";
}

bool DrawTransient(Graphics& g, const UiObject& area, const TransientPlot& plot, TransientRun& run,
                   CurveArrays& curves, TransientState& state, bool& grid,
                   const Progress& progress) {
  GraphicsStateSaver saved(g);
  const PlotGeometry geometry = GeometryOf(area.width, area.height);
  const TransientParameters& p = run.Parameters();
  const double dt = static_cast<double>(run.PhaseStep());
  const double vmin = plot.minimumVoltage, vmax = plot.maximumVoltage;

  TransientView& view = state.view;
  view.W = geometry.W;
  view.H = geometry.H;
  // Rows grow downwards, so the slope is negative for vmin < vmax. With -1 and 3 the divisor is
  // -4; vmin lands on row H and vmax on kPlotTop.
  view.ay = (geometry.H - kPlotTop) / (vmin - vmax);
  view.by = geometry.H - vmin * view.ay;
  view.ax = (geometry.W - kPlotLeft) / (p.phaseSteps * dt);
  // Puts the time of firstPhaseStep on kPlotLeft; phaseSteps later the column is W.
  view.bx = kPlotLeft - view.ax * dt * p.firstPhaseStep;
  view.pointsPerStep = run.PointsPerStep();
  view.phaseCount = run.PhaseCount();
  view.firstPhaseStep = p.firstPhaseStep;
  view.stepsPerSecond = static_cast<double>(p.samplingFrequency * run.PhaseCount());
  view.cursorIndex = 0;
  // Left of the area, because the first MoveTransientCursor call XORs a line at the old column
  // before it draws the new one.
  view.cursorColumn = -10;

  const PlotFrame frame{.areaWidth = area.width, .areaHeight = area.height, .paper = area.paper,
                        .xmin = p.firstPhaseStep * dt,
                        .xmax = (p.firstPhaseStep + p.phaseSteps) * dt, .ymin = vmin,
                        .ymax = vmax, .W = geometry.W, .H = geometry.H, .logX = false,
                        .title = plot.title};
  DrawPlotFrame(g, frame, plot.colours, grid);
  g.SetColour(plot.colours[1]);
  g.OutTextXY(42, kPlotTop, "Vi,Vo(V)");
  g.OutTextXY(geometry.W - 32, geometry.H - 8, "t(s)");

  const Mapping m{view};
  const int references = std::min<int>(static_cast<int>(plot.references.size()), 6);
  for (int r = 1; r <= references; ++r) {
    const TransientReferenceCurve& ref = plot.references[static_cast<std::size_t>(r - 1)];
    const int last = std::min(ref.lastIndex, kCurvePoints - 1);
    if (last < 0 || ref.time == nullptr || ref.output == nullptr) continue;
    // Reference 1 takes entry 6 and reference 6 takes entry 1; the cap of six keeps the index
    // above 0.
    g.SetColour(plot.colours[static_cast<std::size_t>(7 - r)]);
    Polyline(g, m, ref.time, ref.output, 0, last);
  }

  // Each step's new points, joined to the point before them.
  auto drawStep = [&](int first, int last) {
    // New points 4 to 5 are drawn from point 3; point 0 has no predecessor.
    const int from = first == 0 ? 0 : first - 1;
    if (plot.plotInput) {
      g.SetColour(plot.colours[2]);
      Polyline(g, m, curves.TimePoints.data(), curves.InputCurve.data(), from, last);
    }
    g.SetColour(plot.colours[1]);
    Polyline(g, m, curves.TimePoints.data(), curves.OutputCurve.data(), from, last);
  };
  return run.Simulate(curves, state, progress, drawStep);
}

TransientKeyEffect ApplyTransientKey(const UiEvent& e, TransientLimits& limits,
                                     TransientState& state) {
  TransientLimits& l = limits;
  if (e.IsKey('<') || e.IsKey(',')) {
    l.firstPhaseStep = ToInt16(static_cast<long>(l.firstPhaseStep) - l.phaseSteps / 4);
    return TransientKeyEffect::NewTimeWindow;
  }
  if (e.IsKey('>') || e.IsKey('.')) {
    l.firstPhaseStep = ToInt16(static_cast<long>(l.firstPhaseStep) + l.phaseSteps / 4);
    return TransientKeyEffect::NewTimeWindow;
  }
  if (e.IsKey('R')) {
    l.phaseSteps = ToInt16(2L * l.phaseSteps);
    return TransientKeyEffect::NewTimeWindow;
  }
  if (e.IsKey('A')) {
    l.phaseSteps /= 2;
    return TransientKeyEffect::NewTimeWindow;
  }
  // From -1 to 3 the quarter is 1, so Up gives 0 to 4: the height stays and the curve sinks on the
  // screen.
  const Extended quarter = (l.maximumVoltage - l.minimumVoltage) / 4;
  if (e.IsExtended(ScanUp) || e.IsExtended(ScanDown)) {
    const Extended shift = e.IsExtended(ScanUp) ? quarter : -quarter;
    l.minimumVoltage += shift;
    l.maximumVoltage += shift;
    return TransientKeyEffect::Redraw;
  }
  if (e.IsKey('-')) {
    // The minimum stays and the height doubles: -1 to 3 becomes -1 to 7. The '+' key goes back, (7
    // - 1) / 2 = 3.
    l.maximumVoltage = 2 * l.maximumVoltage - l.minimumVoltage;
    return TransientKeyEffect::Redraw;
  }
  if (e.IsKey('+')) {
    l.maximumVoltage = (l.maximumVoltage + l.minimumVoltage) / 2;
    return TransientKeyEffect::Redraw;
  }
  if (e.IsKey('G')) {
    l.grid = !l.grid;
    return TransientKeyEffect::Redraw;
  }
  int& cursor = state.view.cursorIndex;
  if (e.IsExtended(ScanLeft) && cursor >= 1) {
    --cursor;
    return TransientKeyEffect::MoveCursor;
  }
  if (e.IsExtended(ScanRight) && cursor <= state.lastStored - 1) {
    ++cursor;
    return TransientKeyEffect::MoveCursor;
  }
  return TransientKeyEffect::None;
}

int CursorIndexAt(const TransientView& view, int x, int lastStored) {
  // Inverts column = ax * t + bx, then turns the time into phase steps. With 2 points per step and
  // first step 10, a column at step 12.5 gives point (12.5 - 10) * 2 = 5.
  const double step = (x - view.bx) / view.ax * view.stepsPerSecond;
  const int index = Round((step - view.firstPhaseStep) * view.pointsPerStep);
  // The inner max keeps the upper bound at 0 or more when lastStored is negative; std::clamp needs
  // ordered bounds.
  return std::clamp(index, 0, std::max(lastStored, 0));
}

std::string TransientReadoutText(double time, int phase, double output, double input, int room) {
  std::string text;
  for (int stage = 0; stage <= 4; ++stage) {
    const bool padded = stage == 0;
    const int shrink = std::max(0, stage - 1);
    auto number = [&](double v, int width) {
      const std::string t = PlotNumberText(v, width, 5, width - shrink);
      // For an all-blank text the search gives npos; the min turns that into the length, so substr
      // returns an empty string instead of throwing.
      return padded ? t : t.substr(std::min(t.find_first_not_of(' '), t.size()));
    };
    text = "t:" + number(time, 9) + " p:" + IntText(phase) + " Vo:" + number(output, 8) +
           " Vi:" + number(input, 8);
    if (static_cast<int>(text.size()) <= room) break;
  }
  return text;
}

void MoveTransientCursor(Graphics& g, const UiObject& area, const CurveArrays& curves,
                         TransientState& state, const PlotColourTable& colours, int cursorColour,
                         int index) {
  if (index < 0 || index > state.lastStored) return;
  GraphicsStateSaver saved(g);
  TransientView& view = state.view;
  view.cursorIndex = index;
  const auto i = static_cast<std::size_t>(index);
  const double time = curves.TimePoints[i];
  g.SetLineStyle(LineStyle::Solid);
  g.SetWriteMode(WriteMode::Xor);
  g.SetColour(cursorColour);
  // Drawing the same line a second time in XOR restores the pixels under it. This works only while
  // cursorColumn is the column last drawn and the colour has not changed.
  g.Line(view.cursorColumn, kPlotTop, view.cursorColumn, view.H);
  view.cursorColumn = Round(view.ax * time + view.bx);
  g.Line(view.cursorColumn, kPlotTop, view.cursorColumn, view.H);
  // The bar and the text below must replace the old read-out, not be combined with it.
  g.SetWriteMode(WriteMode::Copy);

  g.SetFillStyle(SolidFill, area.paper);
  g.Bar(0, 0, area.width, kPlotTop - 1);
  g.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
  g.SetTextJustify(HJustify::Left, VJustify::Top);
  g.SetColour(colours[1]);
  const int phase = (index / view.pointsPerStep) % view.phaseCount + 1;
  // From column 1, eight pixels a character, up to the plot's last column W.
  g.OutTextXY(1, 1, TransientReadoutText(time, phase, curves.OutputCurve[i], curves.InputCurve[i],
                                         view.W / 8));
}

}  // namespace zolk
