/*
 * Prints root tables to the message sink, one line per root. The command lets ComputeRoots bring
 * the tables up to date, then reads the stage flags, so a table is printed only when its stage is
 * set.
 */
#include "roots/roots_listing.h"

#include <cmath>

#include "common/number_text.h"

namespace zolk {

void ListRoots(const RootTable& table, const std::string& label, int phaseCount,
               Extended errorTolerance, MessageSink& sink) {
  sink.WriteMessage(label + " roots in the z^(1/" + IntText(phaseCount) + ") domain:");
  for (int i = 1; i <= table.count; ++i) {
    double re = table.re[static_cast<std::size_t>(i)];
    double im = table.im[static_cast<std::size_t>(i)];
    // With a tolerance of 1e-11, an imaginary part of -1e-12 is left off the line and one of -1e-3
    // is printed; the table keeps both.
    std::string line = "z(" + IntText(i) + "):" + RealText(re, 21, -1);
    // Imaginary parts within the tolerance are rounding residue of real roots.
    if (std::fabs(static_cast<Extended>(im)) > errorTolerance)
      line += " " + RealText(im, 21, -1) + "j";
    sink.WriteMessage(line);
  }
}

void ListRootsCommand(RootsState& state, Stages& stages, const RootParameters& parameters,
                      const NumeratorSelection& s, const Circuit& c, const AnalysisResults& r,
                      Extended minimum, MessageSink& sink,
                      const std::function<bool()>& interrupted) {
  ComputeRoots(state, stages, parameters, s, c, r, minimum, sink, interrupted);
  // Each stage is tested by itself: poles that are complete are still listed when the zeros are
  // not.
  if (stages.Has(Stage::Poles))
    ListRoots(state.poles, "Denominator", c.phaseCount, parameters.errorTolerance, sink);
  if (stages.Has(Stage::Zeros))
    ListRoots(state.zeros, NumeratorLabel(s, c), c.phaseCount, parameters.errorTolerance, sink);
}

}  // namespace zolk
