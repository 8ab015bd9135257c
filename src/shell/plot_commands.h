// The draw and event procedures of the pole-zero and frequency-response plot areas
// (their "Plot" commands are in commands.h).
#pragma once
#include "ui/ui_object.h"

namespace zolk {

struct Program;

// Draw procedure of PoleZeroPlotArea (caller: the area; "* No roots computed" is then
// not written) and the redraw of its keys and of "Plot" (caller nullptr).
void DrawPoleZeroArea(Program& program, UiObject* caller);
// Event procedures: keys, cursor read-outs and zoom boxes.
void PoleZeroAreaEvents(Program& program);
void FrequencyAreaEvents(Program& program);

}  // namespace zolk
