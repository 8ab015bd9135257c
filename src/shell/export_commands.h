// Results that leave the program as files: with --export DIR every response computed
// writes its CSV tables, its SVG figure and the network function's JSON into DIR; the
// plot menu's "export" writes the files of the plot on top (into DIR, or beside the
// report when no --export was given) and says in the log what it wrote. Each file is
// written whole through a temporary file; a failed write is said in the log (and so on
// standard error in a run nobody watches) and remembered for the exit code.
#pragma once
#include "responses/output_spectrum.h"
#include "responses/sensitivity.h"

namespace zolk {

struct Program;

// With --export: function.json of the current numerator (with the roots when computed).
void ExportFunction(Program& program);
// With --export: function.json and the frequency files of the curve just plotted.
void ExportFrequencyResponse(Program& program);
// With --export: the transient files of the run just made.
void ExportTransient(Program& program);
// With --export: function.json and pole-zero.svg of the roots just drawn.
void ExportPoleZero(Program& program);
// With --export: the spectrum just computed.
void ExportSpectrum(Program& program, const SpectrumParameters& parameters,
                    const SpectrumResult& spectrum);
// With --export: the [s] listing just made.
void ExportSensitivities(Program& program, const SensitivityListing& listing);

// Before a frequency plot: with retain on, the curve now on the screen stays under the
// new one and is kept for the figure (at most kRetainedCurves, the oldest go first); with
// retain off the kept curves go.
constexpr std::size_t kRetainedCurves = 8;
void KeepRetainedCurve(Program& program);

// The plot menu's "export".
void ExportPlotOnTop(Program& program);

}  // namespace zolk
