// A rectangle drawn in exclusive-or that follows the pointer: the outline of a window
// being moved or resized, the zoom box of a plot. Drawing it twice erases it, so the
// screen under it is never saved. Every drawing restores the caller's drawing state.
#pragma once
#include "platform/graphics.h"

namespace zolk {

struct RubberBand {
  bool dragging = false;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the corners, in the caller's viewport

  // Both corners at (x, y); nothing is drawn (a point-sized rectangle would show).
  void Start(int x, int y);
  // Draws the rectangle (x0, y0)-(x1, y1) in XOR in `colour`; a second call erases it.
  void Toggle(Graphics& g, int colour) const;
  // Erases the rectangle, moves the second corner, draws it again.
  void MoveCorner(Graphics& g, int colour, int x, int y);
  // Erases the rectangle and ends the drag.
  void Finish(Graphics& g, int colour);
  // A box with x0 < x1 and y0 < y1; a click or a backward drag gives none.
  bool NonEmpty() const { return x0 < x1 && y0 < y1; }
};

}  // namespace zolk
