// "Read" of NetlistForm: the netlist reader wired to the forms.
#pragma once

namespace zolk {

struct Program;

void ReadNetlistCommand(Program& program);

}  // namespace zolk
