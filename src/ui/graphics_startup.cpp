// Starting the graphics mode, and the fills and boxes every control is drawn with.
#include "ui/graphics_startup.h"

#include <cstdlib>
#include <string>

#include "platform/console.h"

namespace zolk {
namespace {

// Rows alternating 10101010 and 01010101: every other pixel, so a two-colour display
// shows a face as a grey-looking half-tone.
constexpr FillPattern kHalfTone = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

}  // namespace

bool StartGraphics(Ui& ui, int driver, int mode) {
  Graphics& g = ui.graphics;
  // The directory of driver and font files: our library carries its drivers and fonts
  // inside, so the value is read and otherwise not needed.
  const char* fileDirectory = std::getenv("TPBGI");
  (void)fileDirectory;

  const int result = g.Start(driver, mode);
  if (result != GraphicsOk) {
    WriteConsoleLine(Graphics::ErrorMessage(result));
    return false;
  }

  ui.pointer.Start();
  AdaptColourScheme(ui.scheme, g.MaxColour());

  g.SetViewPort(0, 0, g.MaxX(), g.MaxY(), true);
  DesktopFill(ui);
  g.Bar(0, 0, g.MaxX(), g.MaxY());

  ui.insertMode = false;
  ui.topWindow = nullptr;
  return true;
}

void FaceFill(Ui& ui, int colour) {
  if (ui.scheme.twoColour)
    ui.graphics.SetFillPattern(kHalfTone, colour);
  else
    ui.graphics.SetFillStyle(SolidFill, colour);
}

void Box(Ui& ui, int x, int y, int w, int h, Pressed pressed, bool filled) {
  Graphics& g = ui.graphics;
  const bool down = pressed == Pressed::Yes;
  // Light falls from the top left: a raised box is bright there and dark at the bottom
  // right; a pressed box the other way round.
  const int topLeft = down ? ui.scheme.shadow : ui.scheme.highlight;
  const int bottomRight = down ? ui.scheme.highlight : ui.scheme.shadow;
  if (filled) {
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

void DesktopFill(Ui& ui) { ui.graphics.SetFillStyle(ui.scheme.desktopPattern, ui.scheme.desktop); }

}  // namespace zolk
