// The transient plot as the screen objects call it: "Plot" of TransientForm and the
// draw and event procedures of TransientPlotArea.
#pragma once
#include "ui/ui_object.h"

namespace zolk {

struct Program;

// "Plot" of TransientForm.
void TransientCommand(Program& program);

// The draw procedure of TransientPlotArea: reads the fields, writes the corrected limits
// back into the form and runs the whole simulation, drawing it. Silent without an
// analysis (the area is only being redrawn then).
void RunTransient(Program& program, UiObject& area);
// The event procedure of TransientPlotArea: the plot keys and the cursor.
void TransientEvents(Program& program);

}  // namespace zolk
