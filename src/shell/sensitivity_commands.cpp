// The group selection file and the output spectrum commands.
#include "shell/commands.h"
#include "shell/program_state.h"

namespace zolk {

void ReadSelection(Program&) {}
void WriteSelection(Program&) {}
std::unique_ptr<DeviationStep> CurrentDeviationStep(Program&) { return nullptr; }
void SpectrumCommand(Program&, bool) {}

}  // namespace zolk
