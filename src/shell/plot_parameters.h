// The view and sweep parameters of the two plots, read from their form fields when a
// plot is drawn and written back when a plot key or the zoom box changes them.
#pragma once
#include "plots/frequency_window.h"
#include "plots/pole_zero_window.h"

namespace zolk {

struct Program;

// A plot area's size and colours with the program's plot colours and XOR face.
PlotSurface PlotSurfaceOf(const Program& program, const UiObject& area);

// "Minimum frequency" .. "Segments" of FrequencyForm, with "Sampling frequency (Hz)".
FrequencyPlotParameters CurrentFrequencyPlotParameters(const Program& program);
// The frequency form's fields (the sampling frequency is never changed by the plot).
void StoreFrequencyPlotParameters(Program& program, const FrequencyPlotParameters& parameters);

// "Plot real minimum", "Plot imag minimum" and "Plot height" of PoleZeroForm.
PoleZeroView CurrentPoleZeroView(const Program& program);
void StorePoleZeroView(Program& program, const PoleZeroView& view);

}  // namespace zolk
