// The modes this framebuffer offers, by driver and mode number, and the texts of the
// result codes of starting one.
#include <string>

#include "platform/graphics_state.h"

namespace zolk {
namespace {

// Aspect factors for a 4:3 screen: xAspect / yAspect is a pixel's width over its height,
// so a circle of horizontal radius r spans r * xAspect / yAspect rows up and down.
//   640 x 480: (4/640) / (3/480) = 1        640 x 350: (4/640) / (3/350) = 0.7292
//   640 x 200: (4/640) / (3/200) = 0.4167   320 x 200: (4/320) / (3/200) = 0.8333
constexpr int kDriverFourColour = 1;
constexpr int kDriverEga = 3;
constexpr int kDriverVga = 9;


// Driver numbers 1..10 name real kinds of display hardware; those we do not offer are
// hardware that is not there. Any other number is no driver at all.
constexpr int kLastKnownDriver = 10;

}  // namespace

// Built on first use, not before main: an allocation there could not be answered with
// "Heap overflow".
const std::vector<ModeInfo>& Graphics::Modes() {
  static const std::vector<ModeInfo> kModes = {    {kDriverFourColour, 0, 320, 200, 3, 8333, 10000, "320 x 200, 4 colours, palette 0"},
      {kDriverFourColour, 1, 320, 200, 3, 8333, 10000, "320 x 200, 4 colours, palette 1"},
      {kDriverFourColour, 2, 320, 200, 3, 8333, 10000, "320 x 200, 4 colours, palette 2"},
      {kDriverFourColour, 3, 320, 200, 3, 8333, 10000, "320 x 200, 4 colours, palette 3"},
      {kDriverFourColour, 4, 640, 200, 1, 4167, 10000, "640 x 200, 2 colours"},
      {kDriverEga, 0, 640, 200, 15, 4167, 10000, "EGA 640 x 200, 16 colours"},
      {kDriverEga, 1, 640, 350, 15, 7292, 10000, "EGA 640 x 350, 16 colours"},
      {kDriverVga, 0, 640, 200, 15, 4167, 10000, "VGA 640 x 200, 16 colours"},
      {kDriverVga, 1, 640, 350, 15, 7292, 10000, "VGA 640 x 350, 16 colours"},
      {kDriverVga, 2, 640, 480, 15, 10000, 10000, "VGA 640 x 480, 16 colours"},
  };
  return kModes;
}

const ModeInfo* LookUpMode(int driver, int mode, int& result) {
  if (driver == 0) {
    driver = kDriverVga;
    mode = 2;
  }
  bool driverKnown = false;
  for (const ModeInfo& m : Graphics::Modes()) {
    if (m.driver != driver) continue;
    driverKnown = true;
    if (m.mode == mode) {
      result = GraphicsOk;
      return &m;
    }
  }
  if (driverKnown) result = GraphicsInvalidMode;
  else if (driver >= 1 && driver <= kLastKnownDriver) result = GraphicsNotDetected;
  else result = GraphicsInvalidDriver;
  return nullptr;
}

std::string Graphics::ErrorMessage(int code) {
  switch (code) {
    case GraphicsOk: return "No error";
    case GraphicsNotInitialised: return "Graphics not initialised";
    case GraphicsNotDetected: return "Graphics hardware not detected";
    case GraphicsInvalidDriver: return "Invalid graphics driver";
    case GraphicsInvalidMode: return "Invalid graphics mode for selected driver";
    default: return "Graphics error (" + std::to_string(code) + ")";
  }
}

}  // namespace zolk
