// The text listing of the pole and zero tables in the message log.
#pragma once
#include <functional>
#include <string>

#include "roots/root_finder.h"

namespace zolk {

// label + " roots in the z^(1/N) domain:", then "z(i):" with the real part and, when it
// exceeds the error tolerance in magnitude, the imaginary part with a "j".
void ListRoots(const RootTable&, const std::string& label, int phaseCount,
               Extended errorTolerance, MessageSink&);

// The "List" action of the poles-and-zeros form, after the caller's analysis check:
// ComputeRoots, then the listing of every table that is current.
void ListRootsCommand(RootsState&, Stages&, const RootParameters&, const NumeratorSelection&,
                      const Circuit&, const AnalysisResults&, Extended minimum, MessageSink&,
                      const std::function<bool()>& interrupted);

}  // namespace zolk
