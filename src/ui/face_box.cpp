// The two primitives that give every control its raised or pressed look.
#include "ui/face_box.h"

namespace zolk {
namespace {

// Rows alternating 10101010 and 01010101: every other pixel, so a two-colour display
// shows a face as a grey-looking half-tone.
constexpr FillPattern kHalfTone = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

}  // namespace

void FaceFill(Ui& ui, int colour) {
  if (ui.scheme.twoColour)
    ui.graphics.SetFillPattern(kHalfTone, colour);
  else
    ui.graphics.SetFillStyle(SolidFill, colour);
}

void Box(Ui& ui, int x, int y, int w, int h, Pressed pressed, BoxFill fill) {
  Graphics& g = ui.graphics;
  const bool down = pressed == Pressed::Yes;
  // Light falls from the top left: a raised box is bright there and dark at the bottom
  // right; a pressed box the other way round.
  const int topLeft = down ? ui.scheme.shadow : ui.scheme.highlight;
  const int bottomRight = down ? ui.scheme.highlight : ui.scheme.shadow;
  if (fill == BoxFill::Face) {
    FaceFill(ui, down ? ui.scheme.activeFace : ui.scheme.face);
    g.Bar(x + 1, y + 1, x + w - 1, y + h - 1);
  }
  g.SetColour(topLeft);
  g.Line(x, y + h, x, y);
  g.Line(x, y, x + w, y);
  g.SetColour(bottomRight);
  g.Line(x + w, y, x + w, y + h);
  g.Line(x + w, y + h, x, y + h);
}

}  // namespace zolk
