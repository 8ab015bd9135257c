// Entry point: everything happens in the shell library, so tests can drive it too.
#include "shell/program.h"

int main(int argc, char** argv) { return zolk::RunProgram(argc, argv); }
