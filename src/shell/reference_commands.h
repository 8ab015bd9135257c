// Reference curves: the plot menu's "save as reference" and "delete reference" with the
// window on top.
#pragma once

namespace zolk {

struct Program;

void SaveReference(Program& program);
void DeleteReference(Program& program);

}  // namespace zolk
