// The parameter sets of the computations, read from the form fields at the moment a
// command runs: nothing is cached outside the fields.
#pragma once
#include <string>

#include "analysis/interpolation.h"
#include "analysis/polynomial_listing.h"
#include "circuit/netlist_reader.h"
#include "responses/noise_parameters.h"
#include "responses/transient_response.h"
#include "roots/root_finder.h"

namespace zolk {

struct Program;

MosfetParameters CurrentMosfetParameters(const Program& program);
AnalysisParameters CurrentAnalysisParameters(const Program& program);
NumeratorSelection CurrentNumeratorSelection(const Program& program);
RootParameters CurrentRootParameters(const Program& program);
// TransientForm with the numerator selection.
TransientParameters CurrentTransientParameters(const Program& program);
// The title line of a plot after "ZOLK - ": the circuit's name (the netlist's file name up
// to its first '.', without a directory) and the numerator label.
std::string PlotTitle(const Program& program, const NumeratorSelection& numerator);
// Deviations are computed and drawn when "Do sensitivity analysis" is "yes", for a normal
// network with a sampled input, and when the adjoint network is excited at the plotted
// output node ("Output node for sensitivity" equals the numerator's "Output node").
bool DeviationsEnabledFor(const Program& program, const NumeratorSelection& numerator);
// "Noise Parameters".
NoiseParameters CurrentNoiseParameters(const Program& program);
// "Minimum non zero value".
Extended CurrentMinimum(const Program& program);

}  // namespace zolk
