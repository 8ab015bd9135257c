// Drawing a window: the raised frame, the pressed title bar, the resize notches at the
// corners, and the children inside the client area.
#include <string>

#include "ui/face_box.h"
#include "ui/face_text.h"
#include "ui/graphics_startup.h"
#include "ui/objects.h"
#include "ui/window_metrics.h"
#include "ui/window_stack.h"

namespace zolk {
namespace {

// Each corner gets two 5-pixel steps cut into the frame. The edge colours follow the
// light: where a step faces up or left it is bright, where it faces down or right dark.
void DrawNotches(Ui& ui, const UiObject& w) {
  Graphics& g = ui.graphics;
  const int W = w.width;
  const int H = w.height;
  const int hi = ui.scheme.highlight;
  const int sh = ui.scheme.shadow;
  auto step = [&](int colour, int dx, int dy) {
    g.SetColour(colour);
    g.LineRel(dx, dy);
  };
  g.MoveTo(W - 9, H);  // bottom right
  step(hi, 0, -4);
  step(hi, 5, 0);
  step(hi, 0, -5);
  step(hi, 4, 0);
  g.MoveTo(W - 9, 0);  // top right
  step(hi, 0, 4);
  step(sh, 5, 0);
  step(hi, 0, 5);
  step(sh, 4, 0);
  g.MoveTo(9, 0);  // top left
  step(sh, 0, 4);
  step(sh, -5, 0);
  step(sh, 0, 5);
  step(sh, -4, 0);
  g.MoveTo(9, H);  // bottom left
  step(sh, 0, -4);
  step(hi, -5, 0);
  step(sh, 0, -5);
  step(hi, -4, 0);
}

}  // namespace

void DrawTitleBar(Ui& ui, const UiObject& w) {
  Graphics& g = ui.graphics;
  g.SetViewPort(w.x, w.y, w.x + w.width, w.y + w.height, true);
  const WindowMetrics& m = kWindowMetrics;
  Box(ui, m.border, m.border, m.ClientWidth(w.width), m.titleBarHeight, Pressed::Yes, BoxFill::Face);
  const int fit = m.ClientWidth(w.width) / 8;
  const std::string title = w.title.substr(0, fit > 0 ? static_cast<std::size_t>(fit) : 0);
  g.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
  g.SetTextJustify(HJustify::Left, VJustify::Top);
  // Centred on the bar's middle column, as centred text would be placed.
  FaceText(ui, w.width / 2 - g.TextWidth(title) / 2, 8, title, w.ink, Pressed::Yes);
}

void DrawWindow(Ui& ui, UiObject& w) {
  Graphics& g = ui.graphics;
  ui.pointer.Hide();
  g.SetWriteMode(WriteMode::Copy);
  g.SetLineStyle(LineStyle::Solid);
  g.SetViewPort(0, 0, g.MaxX(), g.MaxY(), true);
  Box(ui, w.x, w.y, w.width, w.height, Pressed::No, BoxFill::Face);
  DrawTitleBar(ui, w);
  if (w.frame.resizable) DrawNotches(ui, w);
  w.frame.clientViewport = ClientArea(w);
  g.SetViewPort(w.frame.clientViewport);
  for (UiObject* child = w.frame.firstChild; child != nullptr; child = child->next) DrawWithLabel(ui, *child);
}

}  // namespace zolk
