// The output spectrum's command, "Plot" and "List" of SpectrumForm.
#pragma once

namespace zolk {

struct Program;

enum class SpectrumOutput { Plot, List };
// "Plot" and "List" of SpectrumForm.
void SpectrumCommand(Program& program, SpectrumOutput output);

}  // namespace zolk
