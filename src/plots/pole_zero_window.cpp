/*
 * Draws poles and zeros in the complex plane and turns keys, box drags and middle-button picks
 * into a new view or a read-out. DrawPoleZeroPlot has to run first: it leaves in the window state
 * the mapping with which PoleZeroEvents converts pointer pixels back into plane coordinates. An
 * event changes the view only after PoleZeroViewRefusal accepts an altered copy, and then answers
 * Redraw so that the caller draws again. The pick marker and the zoom box go straight over the
 * picture in XOR, so they need no redraw.
 */
#include "plots/pole_zero_window.h"

#include <cmath>

#include "common/number_text.h"
#include "common/stored_real.h"
#include "platform/graphics_state_saver.h"

namespace zolk {

namespace {


// The root tables count from 1. A table is drawn only when its stage is complete.
void DrawRoots(Graphics& g, const PoleZeroMapping& m, const RootsState& roots,
               const Stages& stages) {
  if (stages.Has(Stage::Poles)) {
    for (int i = 1; i <= roots.poles.count; ++i) {
      const Point p = m.At(roots.poles.re[static_cast<std::size_t>(i)],
                           roots.poles.im[static_cast<std::size_t>(i)]);
      g.Line(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
      g.Line(p.x - 2, p.y + 2, p.x + 2, p.y - 2);
    }
  }
  if (stages.Has(Stage::Zeros)) {
    for (int i = 1; i <= roots.zeros.count; ++i) {
      const Point p = m.At(roots.zeros.re[static_cast<std::size_t>(i)],
                           roots.zeros.im[static_cast<std::size_t>(i)]);
      g.Circle(p.x, p.y, 4);
    }
  }
}

// Drawing the same box twice in XOR restores the picture, so markerX, markerY and the colour must
// be unchanged between the call that shows the marker and the one that removes it.
void ToggleMarker(Graphics& g, const PoleZeroWindowState& s, int colour) {
  GraphicsStateSaver saved(g);
  g.SetLineStyle(LineStyle::Solid);
  g.SetWriteMode(WriteMode::Xor);
  g.SetColour(colour);
  g.Rectangle(s.markerX - 6, s.markerY - 6, s.markerX + 6, s.markerY + 6);
}

void ShowPickedRoot(Graphics& g, const PoleZeroPlot& plot, PoleZeroWindowState& s,
                    const PickedRoot& root) {
  {
    GraphicsStateSaver saved(g);
    g.SetFillStyle(SolidFill, plot.paper);
    g.Bar(0, 0, plot.areaWidth, 9);
  }
  g.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
  g.SetTextJustify(HJustify::Left, VJustify::Top);
  g.SetColour(plot.ink);
  g.OutTextXY(1, 1, std::string(root.pole ? "Pole" : "Zero") + " " + IntText(root.index) + ":" +
                        RealText(root.re, 8, 5) + RealText(root.im, 8, 5) + "j");
  // The old marker has to be removed before the position changes. With no root marked yet it lies
  // at -2000, and this call touches nothing visible.
  ToggleMarker(g, s, plot.activeFace);
  const Point p = s.mapping.At(root.re, root.im);
  s.markerX = p.x;
  s.markerY = p.y;
  ToggleMarker(g, s, plot.activeFace);
}

// The keys of the plot; false for a key without effect.
bool KeyChangesView(const UiEvent& e, PoleZeroView& v, bool& grid) {
  const Extended h = v.height;
  if (e.IsExtended(ScanUp)) {
    v.imagMinimum += h / 4;
  } else if (e.IsExtended(ScanDown)) {
    v.imagMinimum -= h / 4;
  } else if (e.IsExtended(ScanRight)) {
    v.realMinimum += h / 4;
  } else if (e.IsExtended(ScanLeft)) {
    v.realMinimum -= h / 4;
  } else if (e.IsKey('-')) {
    // Moving the minimum by half the height while doubling it keeps the vertical centre: -2 with
    // height 4 becomes -4 with height 8, still centred on 0. '+' does the reverse with a quarter:
    // -1 with height 2.
    v.imagMinimum -= h / 2;
    v.realMinimum -= h / 2;
    v.height = 2 * h;
  } else if (e.IsKey('+')) {
    v.imagMinimum += h / 4;
    v.realMinimum += h / 4;
    v.height = h / 2;
  } else if (e.IsKey('G')) {
    grid = !grid;
  } else {
    return false;
  }
  return true;
}

// While the zoom box is dragged: it stays square in plot units, its second corner on
// the pointer's row. On the release a box with x0 < x1 and y0 < y1 becomes the view.
PoleZeroEffect Drag(Graphics& g, const UiEvent& e, const PoleZeroPlot& plot, PoleZeroView& view,
                    PoleZeroWindowState& s) {
  RubberBand& box = s.zoom;
  const PoleZeroMapping& m = s.mapping;
  if (e.buttons == 0) {
    box.Finish(g, plot.activeFace);
    if (!box.NonEmpty()) return PoleZeroEffect::Nothing;
    PoleZeroView zoomed = view;
    // Rows grow downward, so the lower edge y1 gives the imaginary minimum. Both y0 - y1 and ay
    // are negative, which makes the height positive: rows 100 to 200 at ay = -50 give 2.
    zoomed.realMinimum = m.Re(box.x0);
    zoomed.imagMinimum = m.Im(box.y1);
    zoomed.height = (box.y0 - box.y1) / m.ay;
    if (!PoleZeroViewRefusal(zoomed).empty()) return PoleZeroEffect::Nothing;
    view = zoomed;
    return PoleZeroEffect::Redraw;
  }
  if (e.code == kDragMoveEvent) {
    // ax / ay is minus the aspect ratio, so the column follows from the rows moved and the
    // pointer's own column is ignored. At ratio 1, 30 rows down puts the corner 30 columns right.
    box.MoveCorner(g, plot.activeFace, box.x0 + Round((box.y0 - e.y) * m.ax / m.ay), e.y);
    return PoleZeroEffect::Nothing;
  }
  return PoleZeroEffect::Redraw;  // another event with a button held
}

}  // namespace

std::string PoleZeroViewRefusal(const PoleZeroView& v) {
  if (v.height == 0) return "* Plot height must not be 0";
  // A negative height would turn the view upside down: every root in one corner.
  if (v.height < 0) return "* Plot height must be positive";
  if (!FitsStoredReal(v.height) || !FitsStoredReal(v.imagMinimum + v.height))
    return "* Plot height out of range";
  if (!FitsStoredReal(v.realMinimum)) return "* Plot real minimum out of range";
  if (!FitsStoredReal(v.imagMinimum)) return "* Plot imag minimum out of range";
  return "";
}

Point PoleZeroMapping::At(double re, double im) const {
  return {ClipColumn(ax * re + bx, W), ClipRow(ay * im + by, H)};
}

// The height alone sets the scale; the real maximum is whatever the width then leaves room for.
// With H = 218, W = 340, both minima -2, height 4 and ratio 1: ay = -50, by = 118, ax = 50, bx =
// 140 and the real maximum is 4. The height must not be 0.
PoleZeroMapping MapPoleZeroPlot(const PoleZeroView& v, PlotGeometry geometry,
                                double aspectRatio) {
  PoleZeroMapping m;
  m.W = geometry.W;
  m.H = geometry.H;
  const double imin = static_cast<double>(v.imagMinimum);
  m.imagMaximum = static_cast<double>(v.imagMinimum + v.height);
  m.ay = (m.H - kPlotTop) / (imin - m.imagMaximum);
  m.by = m.H - m.ay * imin;
  m.ax = -m.ay * aspectRatio;
  m.bx = kPlotLeft - m.ax * static_cast<double>(v.realMinimum);
  m.realMaximum = (m.W - m.bx) / m.ax;
  return m;
}

void DrawPoleZeroPlot(Graphics& g, const PoleZeroPlot& plot, const PoleZeroView& view,
                      PoleZeroWindowState& s, bool& grid) {
  GraphicsStateSaver saved(g);
  const PlotGeometry geometry = GeometryOf(plot.areaWidth, plot.areaHeight);
  s.mapping = MapPoleZeroPlot(view, geometry, plot.aspectRatio);
  // The frame clears the area and the old marker with it; a kept position would make the next
  // toggle draw a stray box there.
  s.markerX = s.markerY = -2000;
  const PoleZeroMapping& m = s.mapping;

  const PlotFrame frame{.areaWidth = plot.areaWidth, .areaHeight = plot.areaHeight,
                        .paper = plot.paper,
                        .xmin = static_cast<double>(view.realMinimum), .xmax = m.realMaximum,
                        .ymin = static_cast<double>(view.imagMinimum), .ymax = m.imagMaximum,
                        .W = m.W, .H = m.H, .logX = false, .title = plot.title};
  DrawPlotFrame(g, frame, plot.colours, grid);

  g.SetColour(plot.colours[1]);
  g.OutTextXY(42, kPlotTop, "Im");
  g.OutTextXY(m.W - 16, m.H - 8, "Re");
  g.SetColour(plot.colours[2]);
  // The origin falls on (bx, by) and one unit spans ax columns. Unlike the roots, the circle is
  // not clipped to the plot's border.
  g.Circle(Round(m.bx), Round(m.by), Round(m.ax));
  g.SetColour(plot.colours[1]);
  if (plot.roots != nullptr) DrawRoots(g, m, *plot.roots, plot.stages);
  // A zoom box being dragged stays visible over the new picture.
  if (s.zoom.dragging) s.zoom.Toggle(g, plot.activeFace);
}

PickedRoot NearestRoot(const RootsState& roots, const Stages& stages, double re, double im) {
  PickedRoot best;
  Extended distance = 1e38L;
  auto search = [&](const RootTable& table, bool pole) {
    for (int i = 1; i <= table.count; ++i) {
      const double r = table.re[static_cast<std::size_t>(i)];
      const double j = table.im[static_cast<std::size_t>(i)];
      const Extended d = std::fabs(static_cast<Extended>(re) - r) +
                         std::fabs(static_cast<Extended>(im) - j);
      if (d < distance) {
        distance = d;
        best = {true, pole, i, r, j};
      }
    }
  };
  if (stages.Has(Stage::Poles)) search(roots.poles, true);
  if (stages.Has(Stage::Zeros)) search(roots.zeros, false);
  return best;
}

PoleZeroEffect PoleZeroEvents(Graphics& g, const UiEvent& e, const PoleZeroPlot& plot,
                              PoleZeroView& view, PoleZeroWindowState& s, bool& grid) {
  if (plot.roots == nullptr ||
      !(plot.stages.Has(Stage::Poles) || plot.stages.Has(Stage::Zeros)))
    return PoleZeroEffect::Nothing;
  GraphicsStateSaver saved(g);
  // A running drag takes every event, keys included, until the buttons are released.
  if (s.zoom.dragging) return Drag(g, e, plot, view, s);
  if (!e.IsPointer()) {
    PoleZeroView changed = view;
    bool changedGrid = grid;
    if (!KeyChangesView(e, changed, changedGrid)) return PoleZeroEffect::Nothing;
    // A view that cannot be drawn (halved to 0, doubled beyond range) is not taken.
    if (!PoleZeroViewRefusal(changed).empty()) return PoleZeroEffect::Nothing;
    view = changed;
    grid = changedGrid;
    return PoleZeroEffect::Redraw;
  }
  // The test is on the button state, not on a press, so moving with the middle button held keeps
  // picking the nearest root.
  if (e.buttons == kMiddleButton) {
    const PickedRoot root = NearestRoot(*plot.roots, plot.stages, s.mapping.Re(e.x), s.mapping.Im(e.y));
    if (root.found) ShowPickedRoot(g, plot, s, root);
  } else if (e.IsLeftPress()) {
    s.zoom.Start(e.x, e.y);
  }
  return PoleZeroEffect::Nothing;
}

}  // namespace zolk
