// The measures of a window's frame, named once: the client area sits inside a frame of
// `border` pixels with the title bar above it, and the resize notches mark the corners.
#pragma once

namespace zolk {

struct WindowMetrics {
  int border = 5;            // frame width on the left, right and bottom; title bar inset
  int titleBarHeight = 12;   // the pressed bar at (border, border)
  int clientTop = 22;        // from the window's top to its client area
  int resizeCorner = 10;     // a press this close to two edges resizes both
  // The client area's size for a window's frame size.
  int ClientWidth(int windowWidth) const { return windowWidth - 2 * border; }
  int ClientHeight(int windowHeight) const { return windowHeight - clientTop - border; }
};

inline constexpr WindowMetrics kWindowMetrics{};

}  // namespace zolk
