// The pole-zero plot as the screen objects call it: "Plot" of PoleZeroForm and the draw
// and event procedures of PoleZeroPlotArea.
#pragma once
#include "ui/ui_object.h"

namespace zolk {

struct Program;

// "Plot" of PoleZeroForm: the roots are computed and drawn.
void PlotRootsCommand(Program& program);
// Draw procedure of PoleZeroPlotArea (caller: the area; "* No roots computed" is then
// not written) and the redraw of its keys and of "Plot" (caller nullptr).
void DrawPoleZeroArea(Program& program, UiObject* caller);
// Event procedure: keys, cursor read-outs and zoom boxes.
void PoleZeroAreaEvents(Program& program);

}  // namespace zolk
