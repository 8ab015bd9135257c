// The frequency-response plot as the screen objects call it: "Plot" of FrequencyForm
// and the draw and event procedures of FrequencyPlotArea.
#pragma once
#include "ui/ui_object.h"

namespace zolk {

struct Program;

// Draw procedure of FrequencyPlotArea and "Plot" of FrequencyForm; caller is the area
// when the area redraws itself (then "* No analysis made" is not written), else nullptr.
// True when the plot was drawn: MainWindow on top and the sweep run.
bool FrequencyResponseCommand(Program& program, UiObject* caller);
// Event procedure of FrequencyPlotArea: keys, cursor read-outs and zoom boxes.
void FrequencyAreaEvents(Program& program);

}  // namespace zolk
