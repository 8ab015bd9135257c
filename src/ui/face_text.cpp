// Text on faces, with a solid backing on two-colour displays.
#include "ui/face_text.h"

#include "platform/graphics_state_saver.h"

namespace zolk {
namespace {

int Other(const Ui& ui, int colour) { return colour == ui.scheme.black ? ui.scheme.white : ui.scheme.black; }

// The colour of text in ink on a face of a two-colour display, its backing the other
// one: over a pressed face they swap, so selected options and title bars read as reversed.
int TwoColourText(const Ui& ui, int ink, Pressed face) {
  return face == Pressed::Yes ? Other(ui, ink) : ink;
}

}  // namespace

void TextBacking(Ui& ui, int x1, int y1, int x2, int y2, int ink, Pressed face) {
  if (!ui.scheme.twoColour) return;
  GraphicsStateSaver saver(ui.graphics);
  ui.graphics.SetFillStyle(SolidFill, Other(ui, TwoColourText(ui, ink, face)));
  ui.graphics.Bar(x1, y1, x2, y2);
}

void FaceText(Ui& ui, int x, int y, const std::string& text, int ink, Pressed face, int margin) {
  Graphics& g = ui.graphics;
  int colour = ink;
  if (ui.scheme.twoColour && !text.empty()) {
    colour = TwoColourText(ui, ink, face);
    TextBacking(ui, x - margin, y - margin, x + g.TextWidth(text) - 1 + margin,
                y + g.TextHeight(text) - 1 + margin, ink, face);
  }
  g.SetColour(colour);
  g.OutTextXY(x, y, text);
}

}  // namespace zolk
