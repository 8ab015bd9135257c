// Starting the graphics mode and painting the desktop.
#include "ui/graphics_startup.h"

#include <cstdlib>
#include <string>

#include "platform/console.h"

namespace zolk {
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

void DesktopFill(Ui& ui) { ui.graphics.SetFillStyle(ui.scheme.desktopPattern, ui.scheme.desktop); }

}  // namespace zolk
