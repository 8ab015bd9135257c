// The transient-response plot command.
#include "shell/commands.h"
#include "shell/program_state.h"

namespace zolk {

void TransientCommand(Program&) {}

}  // namespace zolk
