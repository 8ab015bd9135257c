// The group selection file and the output spectrum commands.
#include "shell/commands.h"
#include "shell/program_state.h"

namespace zolk {

void ReadSelection(Program&) {}
void WriteSelection(Program&) {}
void SpectrumCommand(Program&, bool) {}

}  // namespace zolk
