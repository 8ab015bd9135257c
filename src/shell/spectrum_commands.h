// The output spectrum's command, "Plot" and "List" of SpectrumForm.
#pragma once

namespace zolk {

struct Program;

// "Plot" (listMode false) and "List" (true) of SpectrumForm.
void SpectrumCommand(Program& program, bool listMode);

}  // namespace zolk
