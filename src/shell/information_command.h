// Main menu "informations": the sizes of the circuit and of the program's tables.
#pragma once

namespace zolk {

struct Program;

void InformationCommand(Program& program);

}  // namespace zolk
