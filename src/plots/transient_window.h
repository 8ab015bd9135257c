// The transient window: the plot area of TransientWindow. It draws the frame of the run's
// time window, the saved references under the curve and the input and output of the run
// step by step as the simulation stores them; it moves the cursor with its read-out and
// turns the plot keys into new limits for the transient form.
#pragma once
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "responses/curve_arrays.h"
#include "responses/plot_colours.h"
#include "responses/transient_response.h"
#include "ui/events.h"
#include "ui/ui_object.h"

namespace zolk {

// A saved transient reference: its stored points 0..lastIndex.
struct TransientReferenceCurve {
  int lastIndex = -1;
  const double* time = nullptr;
  const double* output = nullptr;
};

// What the plot shows besides the run itself.
struct TransientPlot {
  double minimumVoltage = -1, maximumVoltage = 3;
  bool plotInput = true;  // the "Plot" choice: the input curve is drawn too
  std::string title;      // after "ZOLK - ": base name, a blank, the numerator label
  std::vector<TransientReferenceCurve> references;  // reference r is references[r - 1]
  PlotColourTable colours{0, 15, 14, 7, 10, 11, 12};
};

// Empty when the plot can be drawn, else the "* " line that refuses it: a vertical range
// of no height has no mapping.
std::string TransientPlotRefusal(const TransientPlot& plot);

// Draws everything into the area, whose interior the viewport is set to: the frame, the
// references, then the run, each step as soon as it is stored. The mappings and a reset
// cursor go into state.view. Returns false when a key stopped the run.
bool DrawTransient(Graphics& g, const UiObject& area, const TransientPlot& plot, TransientRun& run,
                   CurveArrays& curves, TransientState& state, bool& grid,
                   const Progress& progress = {});

// The values the plot keys change; in the program they are the transient form's fields
// and the grid flag of every plot.
struct TransientLimits {
  int firstPhaseStep = 0, phaseSteps = 79;
  Extended minimumVoltage = -1, maximumVoltage = 3;
  bool grid = true;
};

enum class TransientKeyEffect {
  None,           // not a key of the plot, or a cursor move that cannot go further
  Redraw,         // the vertical range or the grid changed
  NewTimeWindow,  // the shown steps changed: the stored points are stale, redraw
  MoveCursor,     // state.view.cursorIndex changed
};

// Applies one key of the plot to the limits or to the cursor index.
TransientKeyEffect ApplyTransientKey(const UiEvent& event, TransientLimits& limits,
                                     TransientState& state);

// The point index under the pointer column x, limited to 0..lastStored.
int CursorIndexAt(const TransientView& view, int x, int lastStored);

// The read-out of a point, "t:" time " p:" phase " Vo:" output " Vi:" input, in at most
// `room` characters: the numbers lose their padding, then a decimal each, before the
// line would run past the area's edge; each keeps two significant digits.
std::string TransientReadoutText(double time, int phase, double output, double input, int room);

// Moves the cursor line to point `index` (XOR in `cursorColour`, so the old line goes)
// and writes the read-out of that point over the title line.
void MoveTransientCursor(Graphics& g, const UiObject& area, const CurveArrays& curves,
                         TransientState& state, const PlotColourTable& colours, int cursorColour,
                         int index);

}  // namespace zolk
