/*
 * Tracks a drag as two corners and an XOR outline; after Start the caller must Toggle once,
 * because MoveCorner and Finish erase by drawing again in the same colour.
 */
#include "ui/rubber_band.h"

#include "platform/graphics_state_saver.h"

namespace zolk {

void RubberBand::Start(int x, int y) {
  x0 = x1 = x;
  y0 = y1 = y;
  dragging = true;
}

void RubberBand::Toggle(Graphics& g, int colour) const {
  GraphicsStateSaver saved(g);
  g.SetLineStyle(LineStyle::Solid);
  g.SetWriteMode(WriteMode::Xor);
  g.SetColour(colour);
  g.Rectangle(x0, y0, x1, y1);
}

void RubberBand::MoveCorner(Graphics& g, int colour, int x, int y) {
  Toggle(g, colour);
  x1 = x;
  y1 = y;
  Toggle(g, colour);
}

void RubberBand::Finish(Graphics& g, int colour) {
  Toggle(g, colour);
  dragging = false;
}

}  // namespace zolk
