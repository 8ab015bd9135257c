// The pole-zero plot and the frequency-response plot commands.
#include "shell/commands.h"
#include "shell/program_state.h"

namespace zolk {

void PlotRootsCommand(Program&) {}
void FrequencyResponseCommand(Program&, UiObject*) {}

}  // namespace zolk
