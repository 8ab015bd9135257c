// Puts the drawing state back when it goes out of scope: viewport, colour, fill style and
// pattern, line style and write mode. Code that draws in the middle of other drawing (the
// pointer, a plot callback, an XOR marker) holds one, so an exception can never leave
// XOR mode or a clip behind.
#pragma once
#include "platform/graphics.h"

namespace zolk {

class GraphicsStateSaver {
public:
  explicit GraphicsStateSaver(Graphics& g)
      : g_(g), viewPort_(g.GetViewPort()), colour_(g.GetColour()), fillStyle_(g.GetFillStyle()),
        fillColour_(g.GetFillColour()), fillPattern_(g.GetFillPattern()),
        lineStyle_(g.GetLineStyle()), writeMode_(g.GetWriteMode()) {}
  ~GraphicsStateSaver() {
    g_.SetViewPort(viewPort_);
    g_.SetColour(colour_);
    if (fillStyle_ == UserFill)
      g_.SetFillPattern(fillPattern_, fillColour_);
    else
      g_.SetFillStyle(fillStyle_, fillColour_);
    g_.SetLineStyle(lineStyle_);
    g_.SetWriteMode(writeMode_);
  }
  GraphicsStateSaver(const GraphicsStateSaver&) = delete;
  GraphicsStateSaver& operator=(const GraphicsStateSaver&) = delete;

private:
  Graphics& g_;
  ViewPort viewPort_;
  int colour_, fillStyle_, fillColour_;
  FillPattern fillPattern_;
  LineStyle lineStyle_;
  WriteMode writeMode_;
};

// The whole screen as the viewport, clipping on: for drawing in screen coordinates.
inline void WholeScreen(Graphics& g) { g.SetViewPort(0, 0, g.MaxX(), g.MaxY(), true); }

}  // namespace zolk
