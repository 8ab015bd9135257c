// The frequency-response window: the plot area of MainWindow that draws the curves as
// the sweep computes them, with the cursor read-out, the plot keys and the zoom box.
// Gain, phase and group delay share one plot; only the gain range is labelled. The
// state here is kept by the program between drawings (the spectrum plot reads the
// mappings); the shell runs the commands the events ask for.
#pragma once
#include <string>

#include "platform/graphics.h"
#include "responses/curve_arrays.h"
#include "responses/frequency_response.h"
#include "plots/plot_area.h"
#include "ui/events.h"
#include "ui/rubber_band.h"

namespace zolk {

// The fields of the frequency-response form, with the sampling frequency.
struct FrequencyPlotParameters {
  SweepParameters sweep;
  Extended minimumGain = -80, maximumGain = 10;    // gmin, gmax (dB)
  Extended minimumDelay = -10, maximumDelay = 40;  // dmin, dmax (s)
};

// SweepRefusal, then the gain and delay ranges, which the mappings divide by.
std::string FrequencyPlotRefusal(const FrequencyPlotParameters&);

// Columns of point indices and of frequencies, rows of gain, phase and delay. The plot
// is columns 40..W and rows 18..H.
struct FrequencyMapping {
  int W = 0, H = 0;
  double dx = 1;           // (W − 40)/S: the column depends only on the point index
  AxisMapping gain;        // gmin on row H, gmax on row 18
  AxisMapping phase;       // −180° on row H, +180° on row 18
  AxisMapping delay;       // dmin on row H, dmax on row 18
  AxisMapping frequency;   // fmin on column 40, fmax on column W (ln f on a log scale)
  int Column(int i) const { return Round(i * dx + kPlotLeft); }
};
FrequencyMapping MapFrequencyPlot(const FrequencyPlotParameters&, PlotGeometry);

struct FrequencyWindowState {
  bool showPhaseCurve = true;
  bool showDelayCurve = true;
  bool showNoiseCurve = false;  // N: the output noise density on the gain axis
  bool retain = false;  // a new plot is drawn over the old one instead of clearing it
  RubberBand zoom;
  FrequencyMapping mapping;  // of the last drawing
  int cursor = 0;            // point index of the cursor
  int cursorColumn = -100;   // off the plot until the cursor first moves
  PlotColourTable keptColours{};  // PlotColours while C shows every curve in the ink
  bool coloursKept = false;       // keptColours holds a copy for the next C to put back
};

// Everything a drawing of the window reads besides its state.
using FrequencyPlotStyle = PlotSurface;

// The frame, unless retain is on: title with "+stat dev" / "+det dev" when deviations
// are drawn, the curve legend "dB,deg,s" and the unit text. Resets the cursor.
void DrawFrequencyFrame(Graphics&, const FrequencyPlotStyle&, const FrequencyPlotParameters&,
                        FrequencyWindowState&, const std::string& title,
                        const std::string& deviationTitle, bool& grid);

// Deviation bands: dotted around the gain (and phase) curve at ± V·DevG (V·DevP); a
// deterministic deviation keeps its sign and has one band.
struct DeviationBands {
  bool statistical = true;
  double variability = 0.05;
  const double* deviationGain = nullptr;
  const double* deviationPhase = nullptr;
  const double* gain = nullptr;   // the current curve
  const double* phase = nullptr;
};

// The sweep's drawing into the plot: the segments of every curve and the deviation
// bands of the current one.
class FrequencyPlotDrawing : public SweepDrawing {
public:
  FrequencyPlotDrawing(Graphics& g, const FrequencyWindowState& state, int bandColour,
                       DeviationBands bands)
      : g_(g), state_(state), bandColour_(bandColour), bands_(bands) {}
  void DrawSegments(int i, const SweptCurve& curve) override;
  void DrawDeviationBands(int i) override;

private:
  Graphics& g_;
  const FrequencyWindowState& state_;
  int bandColour_;
  DeviationBands bands_;
};

// The output noise density (dB re 1 V/sqrt(Hz)) of points 0..last on the gain axis,
// clipped to the plot as the gain is.
void DrawNoiseCurve(Graphics&, const FrequencyWindowState&, const double* noise, int last,
                    int colour);

// The segments from point i−1 to point i: phase (unclipped), delay from point 2 on, gain.
void DrawFrequencySegments(Graphics&, const FrequencyWindowState&, int i, const double* gain,
                           const double* phase, const double* delay, CurveColours colours);

// The read-out of the cursor point.
struct FrequencyReadout {
  bool deviations = false;  // " Dg:" and " Dp:" from DevG and DevP times the variability
  double variability = 0.05;
  bool discounted = false;  // " (desc)": the gain deviation has the [s] discount
  const double* noise = nullptr;  // " No:" at the start of the second line, when shown
  int noiseColour = 0;
};

// Moves the XOR cursor line to point `cursor` and writes the read-out in rows 0..17.
// The first read-out line at point k: "Fr:", "Ga:" (or "unbounded" at a pole on the
// unit circle), "Ph:" and "Tg:".
std::string FrequencyReadoutText(const CurveArrays&, std::size_t k);
void MoveFrequencyCursor(Graphics&, const FrequencyPlotStyle&, FrequencyWindowState&,
                         int cursor, const CurveArrays&, const FrequencyReadout&);

// The linear gain of the cursor point in a box beside the cursor; none when the gain
// lies on or below the bottom row.
void DrawGainValueBox(Graphics&, const FrequencyPlotStyle&, const FrequencyWindowState&,
                      double gain);

// What an event asks of the shell, after the window has done its own part.
enum class FrequencyEffect {
  Nothing,
  Recompute,      // the frequency axis changed: compute the curve again
  Redraw,         // only the drawing changed: draw again from the stored points
  MoveCursor,     // move the cursor to state.cursor (refreshes the read-out)
  ToggleRetain,   // retain was toggled: say so
  InvertColours,  // swap ink and paper of the plot areas, PlotColours e -> max − e
  Sensitivities,  // [s]: list the sensitivities at the cursor
  Spectrum,       // E: plot the output spectrum
  SpectrumList,   // W: list it
};

// The state the event procedure changes besides its own.
struct FrequencyEventContext {
  FrequencyPlotParameters& parameters;  // written back to the form by the shell
  PlotColourTable& colours;
  bool& grid;
  const FrequencyResponseState& response;
  const CurveArrays& curves;
  bool deviationsEnabled = false;
  bool curveValid = false;  // Stage::FrequencyResponse: without a curve the events do nothing
};

// The keys and pointer of the plot area. Changed parameters that FrequencyPlotRefusal
// refuses are not taken (the effect is then Nothing).
FrequencyEffect FrequencyEvents(Graphics&, const UiEvent&, const FrequencyPlotStyle&,
                                FrequencyWindowState&, FrequencyEventContext&);

}  // namespace zolk
