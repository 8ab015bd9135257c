// The pole-zero plot of the z^(1/N) plane: the unit circle, poles as crosses and zeros
// as small circles, with equal units on both axes; the keys that shift and zoom the
// view, the square zoom box, and the read-out of the root nearest to the pointer.
#pragma once
#include <string>

#include "platform/graphics.h"
#include "plots/plot_area.h"
#include "roots/root_finder.h"
#include "ui/events.h"
#include "ui/rubber_band.h"

namespace zolk {

// The view fields of the poles-and-zeros form.
struct PoleZeroView {
  Extended realMinimum = -2;   // "Plot real minimum"
  Extended imagMinimum = -2;   // "Plot imag minimum"
  Extended height = 4;         // "Plot height"
};

// Empty when the view can be drawn; otherwise the "* " line that refuses it (a height of
// 0 divides the mappings by zero; values beyond the 8-byte range cannot be drawn).
std::string PoleZeroViewRefusal(const PoleZeroView&);

// Equal units on both axes: a_x = −a_y · aspectRatio, so the unit circle is round and
// the zoom box square on the screen.
struct PoleZeroMapping {
  int W = 0, H = 0;
  double ax = 1, bx = 0, ay = -1, by = 0;
  double realMaximum = 0, imagMaximum = 0;
  // The clipped pixel of a point: roots outside the view are drawn on its border.
  Point At(double re, double im) const;
  double Re(int x) const { return (x - bx) / ax; }
  double Im(int y) const { return (y - by) / ay; }
};
PoleZeroMapping MapPoleZeroPlot(const PoleZeroView&, PlotGeometry, double aspectRatio);

// Kept by the program between drawings and events.
struct PoleZeroWindowState {
  PoleZeroMapping mapping;
  int markerX = -2000, markerY = -2000;  // the marked root's box; off the plot when none
  RubberBand zoom;
};

// What a drawing of the plot needs.
struct PoleZeroPlot : PlotSurface {
  std::string title;          // the circuit's base name, a blank, the numerator label
  const RootsState* roots = nullptr;
  Stages stages;  // which of the root tables are complete
  double aspectRatio = 1;
};

// Frame, unit circle and the current tables; forgets the marked root. The view has
// passed PoleZeroViewRefusal.
void DrawPoleZeroPlot(Graphics&, const PoleZeroPlot&, const PoleZeroView&,
                      PoleZeroWindowState&, bool& grid);

struct PickedRoot {
  bool found = false;
  bool pole = true;
  int index = 0;
  double re = 0, im = 0;
};
// The root with the smallest |re − re[i]| + |im − im[i]|, poles before zeros; on a tie
// the first one found.
PickedRoot NearestRoot(const RootsState&, const Stages&, double re, double im);

enum class PoleZeroEffect { Nothing, Redraw };

// The event procedure of the plot area. Keys and the zoom box change `view` (the caller
// writes it back to the form and redraws when asked); G toggles `grid`.
PoleZeroEffect PoleZeroEvents(Graphics&, const UiEvent&, const PoleZeroPlot&,
                              PoleZeroView& view, PoleZeroWindowState&, bool& grid);

}  // namespace zolk
