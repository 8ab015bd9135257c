// The noise commands: the "List" button of "Noise Parameters" (the rms of every selected
// output phase and the share of every noisy element, in the message log), the noise
// density curve of the frequency plot, and the report's "Output noise" block.
#pragma once
#include <string>

#include "responses/noise_analysis.h"

namespace zolk {

struct Program;

// The noise of the circuit at the numerator form's output with the noise form's
// parameters; false, with the refusal in the log, when it cannot be computed.
bool ComputeNoise(Program& program, NoiseAnalysis& noise);

void NoiseListCommand(Program& program);

// The density of the current curve's function at its points 0..lastComputed into
// program.noiseCurve; noiseCurveLast -1 when the noise was refused (said in the log
// unless `quiet`: the plot area's own redrawing says nothing).
void ComputeNoiseCurve(Program& program, bool quiet);

// The "Output noise" block for the frequency table in the report; empty (the refusal in
// the log) when the noise cannot be computed.
std::string NoiseReportBlock(Program& program);

}  // namespace zolk
