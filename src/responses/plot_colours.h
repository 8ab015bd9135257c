// The six colours the plots draw with (entries 1 to 6; entry 0 is unused), chosen at
// start-up from the driver named on the command line and the colours of the display.
#pragma once
#include <array>

namespace zolk {

using PlotColourTable = std::array<int, 7>;

// commandLineDriver: the driver number given on the command line (0 when none);
// maxColour: the largest colour number of the started display.
PlotColourTable PlotColoursFor(int commandLineDriver, int maxColour);

}  // namespace zolk
